/*
 * Fans each call out to a list of device finders and passes each finder's result on unchanged.
 * Results are not merged: one search yields one searchResultReceived per finder that reports, each
 * carrying only that finder's units.
 */
#include "scanlet/ScanletComposite.h"

#include "logtap/Log4CxxPrintWrapper.h"

namespace quorix::Scanlet {

ScanletComposite::ScanletComposite(QObject* parent)
    : ScanletInterface(parent) {}

ScanletComposite::~ScanletComposite() = default;

bool ScanletComposite::init() {
    // An empty list fails at once. Null entries count as failures but do not stop the other
    // finders from being set up.
    if (m_scanlets.isEmpty()) {
        log4cxx::Log4CxxPrintWrapper::print(getLogger(), log4cxx::Level::getWarn(),
                                            "no device finders present");
        return false;
    }
    bool ok = true;
    for (ScanletInterface* scanlet : std::as_const(m_scanlets)) {
        // A null entry appears as "null" in the log lines.
        const char* className = scanlet ? scanlet->metaObject()->className() : "null";
        if (!scanlet || !connect(scanlet, &ScanletInterface::searchResultReceived, this,
                                 &ScanletComposite::onSearchResultReceived)) {
            log4cxx::Log4CxxPrintWrapper::print(getLogger(), log4cxx::Level::getWarn(),
                                                "device finder (%s) - connecting to signals failed",
                                                className);
            ok = false;
        }
        if (!scanlet || !scanlet->init()) {
            log4cxx::Log4CxxPrintWrapper::print(getLogger(), log4cxx::Level::getWarn(),
                                                "device finder (%s) - init failed", className);
            ok = false;
        }
    }
    return ok;
}

void ScanletComposite::done() {
    for (ScanletInterface* scanlet : std::as_const(m_scanlets)) {
        if (!scanlet)
            continue;
        // Cutting the connections first means no result from a finder being shut down is
        // forwarded.
        scanlet->disconnect(this);
        scanlet->done();
    }
}

void ScanletComposite::sendSearchRequest(quint32 timeout) {
    for (ScanletInterface* scanlet : std::as_const(m_scanlets)) {
        // Null entries are skipped here, as in the other loops.
        if (scanlet)
            scanlet->sendSearchRequest(timeout);
    }
}

void ScanletComposite::setMaxFoundDevices(int maxFoundDevices) {
    for (ScanletInterface* scanlet : std::as_const(m_scanlets)) {
        if (scanlet)
            scanlet->setMaxFoundDevices(maxFoundDevices);
    }
}

void ScanletComposite::onSearchResultReceived(const DeviceInfoPtrList& foundDevices) {
    Q_EMIT searchResultReceived(foundDevices);
}

const log4cxx::LoggerPtr& ScanletComposite::getLogger() {
    static const log4cxx::LoggerPtr logger = log4cxx::Logger::getLogger("quorix.Scanlet.ScanletComposite");
    return logger;
}

} // namespace quorix::Scanlet
