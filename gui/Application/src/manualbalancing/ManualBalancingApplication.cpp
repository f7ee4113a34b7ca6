/*
 * Defines the constructor, which only stores the balancing application pointer, and the logger
 * that subclasses share under one category name.
 */
#include "manualbalancing/ManualBalancingApplication.h"

namespace quorix::Application {

ManualBalancingApplication::ManualBalancingApplication(BalancingApplication* balancingApplication,
                                                       QObject* parent)
    : QObject(parent)
    , m_balancingApplication(balancingApplication) {}

ManualBalancingApplication::~ManualBalancingApplication() = default;

const log4cxx::LoggerPtr& ManualBalancingApplication::getLogger() {
    // A function-local static: created on the first call, and the same pointer is returned by
    // every later call.
    static const log4cxx::LoggerPtr logger =
        log4cxx::Logger::getLogger("quorix.Application.ManualBalancingApplication");
    return logger;
}

} // namespace quorix::Application
