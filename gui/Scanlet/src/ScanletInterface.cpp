/*
 * Base QObject for scanlet finders with default behaviour: init succeeds at once, done and
 * setMaxFoundDevices do nothing, and the argument-free sendSearchRequest forwards
 * SEARCH_TIMEOUT_IN_MILLISECONDS to the overload that takes a timeout.
 */
#include "scanlet/ScanletInterface.h"

namespace quorix::Scanlet {

ScanletInterface::ScanletInterface(QObject* parent)
    : QObject(parent) {}

ScanletInterface::~ScanletInterface() = default;

bool ScanletInterface::init() {
    return true;
}

void ScanletInterface::done() {}

void ScanletInterface::sendSearchRequest() {
    sendSearchRequest(SEARCH_TIMEOUT_IN_MILLISECONDS);
}

void ScanletInterface::setMaxFoundDevices(int) {}

} // namespace quorix::Scanlet
