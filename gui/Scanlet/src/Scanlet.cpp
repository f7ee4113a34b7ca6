/*
 * Wraps one device finder and turns its raw result lists into a sorted, duplicate-free found list,
 * plus the units added and removed since the previous search. Only one search runs at a time: a
 * request made while one is pending and before its deadline joins it, and the finder's result ends
 * the cycle. The previous list and its keys are kept so each result can be compared with the one
 * before.
 */
#include "scanlet/Scanlet.h"

#include "logtap/Log4CxxPrintWrapper.h"
#include "logtap/QtAssert.h"

#include <utility>

namespace quorix::Scanlet {

Scanlet::Scanlet(QObject* parent)
    : StatefulScanletInterface(parent) {}

Scanlet::~Scanlet() = default;

bool Scanlet::init() {
    if (!m_scanlet) {
        log4cxx::Log4CxxPrintWrapper::print(getLogger(), log4cxx::Level::getWarn(),
                                            "no device finder present");
        return false;
    }
    const char* className = m_scanlet->metaObject()->className();
    bool ok = true;
    // Connecting and initialising are both tried even when one fails, and each failure is logged.
    // The result is false if either step failed.
    if (!connect(m_scanlet, &ScanletInterface::searchResultReceived, this,
                 &Scanlet::onSearchResultReceived)) {
        log4cxx::Log4CxxPrintWrapper::print(getLogger(), log4cxx::Level::getWarn(),
                                            "device finder (%s) - connecting to signals failed", className);
        ok = false;
    }
    if (!m_scanlet->init()) {
        log4cxx::Log4CxxPrintWrapper::print(getLogger(), log4cxx::Level::getWarn(),
                                            "device finder (%s) - init failed", className);
        ok = false;
    }
    return ok;
}

void Scanlet::done() {
    if (!m_scanlet)
        return;
    // Every connection from the finder to this object is dropped before the finder shuts down, so
    // no late result reaches onSearchResultReceived.
    m_scanlet->disconnect(this);
    m_scanlet->done();
}

void Scanlet::sendSearchRequest(quint32 timeout) {
    QX_ASSERT_X(m_scanlet, "Scanlet::sendSearchRequest", "no device finder present");
    if (!m_scanlet)
        return;
    // The running search's result closes the cycle for both requests. A finder that never reports
    // does not hold later searches back beyond the deadline.
    if (m_searchRunning && !m_searchDeadline.hasExpired()) {
        log4cxx::Log4CxxPrintWrapper::print(getLogger(), log4cxx::Level::getDebug(),
                                            "search request joins the running search");
        return;
    }
    m_searchRunning = true;
    // The deadline allows twice the finder's timeout plus a grace period: a 3000 ms search may be
    // joined for 6000 ms plus SEARCH_RESULT_GRACE_MS.
    m_searchDeadline.setRemainingTime(qint64(timeout) * 2 + SEARCH_RESULT_GRACE_MS);
    m_previousDevices = std::move(m_foundDevices);
    // A moved-from list is valid but not necessarily empty; clearing it makes it empty.
    m_foundDevices.clear();
    // Swapping reuses the old key buffer's capacity for the new keys.
    std::swap(m_previousKeys, m_foundKeys);
    m_foundKeys.clear();
    m_scanlet->sendSearchRequest(timeout);
}

void Scanlet::setMaxFoundDevices(int maxFoundDevices) {
    if (m_scanlet)
        m_scanlet->setMaxFoundDevices(maxFoundDevices);
}

quint16 Scanlet::getNumberFoundDevices() const {
    return quint16(m_foundDevices.size());
}

DeviceInfoPtr Scanlet::getDeviceAt(quint16 index) {
    // An index out of range yields a null record.
    if (index >= m_foundDevices.size()) {
        log4cxx::Log4CxxPrintWrapper::print(getLogger(), log4cxx::Level::getError(), "impossible");
        return {};
    }
    return m_foundDevices.at(index);
}

DeviceInfoPtr Scanlet::getDevice(DeviceIdentification id) {
    // The search is linear, and the first record with this unique id wins.
    for (const DeviceInfoPtr& device : std::as_const(m_foundDevices)) {
        if (device->uniqueId() == id)
            return device;
    }
    return {};
}

void Scanlet::onSearchResultReceived(const DeviceInfoPtrList& foundDevices) {
    m_searchRunning = false;
    sortDistinctByUnit(foundDevices, m_foundDevices, m_foundKeys);
    // The same units as before: nothing came or went.
    if (m_foundKeys == m_previousKeys)
        return;
    // A slot may start the next search, which moves the found list away.
    const DeviceInfoPtrList devices = m_foundDevices;
    const DeviceInfoPtrList added = difference(m_foundDevices, m_foundKeys, m_previousKeys);
    const DeviceInfoPtrList removed = difference(m_previousDevices, m_previousKeys, m_foundKeys);
    // Removed records are marked invalid before listeners hear of them.
    for (const DeviceInfoPtr& device : removed)
        device->setValid(false);
    Q_EMIT foundDevicesChanged(added, removed);
    Q_EMIT searchResultReceived(devices);
}

const log4cxx::LoggerPtr& Scanlet::getLogger() {
    static const log4cxx::LoggerPtr logger = log4cxx::Logger::getLogger("quorix.Scanlet.Scanlet");
    return logger;
}

} // namespace quorix::Scanlet
