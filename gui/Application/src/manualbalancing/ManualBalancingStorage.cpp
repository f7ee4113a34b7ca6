/*
 * Holds the parts of ManualBalancingStorage that are not pure virtual: construction, the class
 * logger and the printable names of the sync states.
 */
#include "manualbalancing/ManualBalancingStorage.h"

namespace quorix::Application {

ManualBalancingStorage::ManualBalancingStorage(BalancingApplication* balancingApplication, QObject* parent)
    : QObject(parent)
    , m_balancingApplication(balancingApplication) {}

ManualBalancingStorage::~ManualBalancingStorage() = default;

const log4cxx::LoggerPtr& ManualBalancingStorage::getLogger() {
    // Function-local static, so the logger is looked up once, on the first call, and shared by
    // every later call.
    static const log4cxx::LoggerPtr logger =
        log4cxx::Logger::getLogger("quorix.Application.ManualBalancingStorage");
    return logger;
}

const char* ManualBalancingStorage::syncStateToString(int state) {
    switch (state) {
    case eOutOfSync:
        return "eOutOfSync";
    case eSyncInProgress:
        return "eSyncInProgress";
    case eSynchronized:
        return "eSynchronized";
    default:
        return "???";
    }
}

} // namespace quorix::Application
