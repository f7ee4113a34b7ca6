/*
 * Refreshes one known unit by asking it directly and waiting for its answers. A request moves the
 * updater from Idle to Waiting and starts the search timer. The first matching answer moves it to
 * Collecting and restarts the timer with the collect window; further answers during that window
 * add their paths. When the timer fires, the updater reports the refreshed record with all
 * collected paths or, if nothing came, reports notFound.
 */
#include "scanlet/DeviceInfoUpdater.h"

#include "scanlet/qx5200/QX5200NetFinder.h"

#include "logtap/Log4CxxPrintWrapper.h"

#include <utility>

namespace quorix::Scanlet {

DeviceInfoUpdater::DeviceInfoUpdater(QX5200NetFinder* finder, QObject* parent)
    : QObject(parent)
    , m_finder(finder) {
    m_timer.setSingleShot(true);
    connect(&m_timer, &QTimer::timeout, this, &DeviceInfoUpdater::onTimeout);
    // Every record the finder reports arrives here, including those from broadcast searches, so
    // the MAC check in onDeviceInfoReceived has to sort out other units.
    connect(m_finder, &QX5200NetFinder::newDeviceFound, this, &DeviceInfoUpdater::onDeviceInfoReceived);
}

DeviceInfoUpdater::~DeviceInfoUpdater() = default;

void DeviceInfoUpdater::updateDeviceInfo(const DeviceInfoPtr& deviceInfo) {
    // A null request also cancels an update in progress, since the timer stops and the state
    // returns to Idle.
    if (!deviceInfo) {
        log4cxx::Log4CxxPrintWrapper::print(getLogger(), log4cxx::Level::getWarn(),
                                            "no device info to update");
        m_timer.stop();
        m_state = State::Idle;
        sendDeviceNotFoundError();
        return;
    }
    // A directed request needs the finder's search sockets to be bound.
    if (!m_finder->isInitialized())
        m_finder->init();
    m_deviceInfo = deviceInfo;
    m_deviceInfo->clearSearchResponseInfos();
    m_paths.clear();
    m_state = State::Waiting;
    m_timer.setInterval(SEARCH_TIMEOUT_IN_MS);
    // The finder reports answers to this directed request at once, without running its own timer.
    m_finder->sendSearchRequest(m_deviceInfo->getDeviceIP(), QX5200_DEVICE_CONFIGURATOR_UDP_PORT);
    m_timer.start();
}

void DeviceInfoUpdater::onDeviceInfoReceived(const DeviceInfoPtr& newDeviceInfo) {
    if (m_state == State::Idle || !newDeviceInfo)
        return;
    const QString heldMac = m_deviceInfo->getMacAddress();
    const QString newMac = newDeviceInfo->getMacAddress();
    // An answer is kept when either MAC address is empty; only two known and different addresses
    // rule it out.
    if (!heldMac.isEmpty() && !newMac.isEmpty() && heldMac != newMac) {
        if (m_otherUnitLog.admit(getLogger(), log4cxx::Level::getDebug()))
            log4cxx::Log4CxxPrintWrapper::print(getLogger(), log4cxx::Level::getDebug(),
                                                "ignored the answer of %s while refreshing %s: another unit",
                                                newDeviceInfo->getIdentifierString().toUtf8().constData(),
                                                m_deviceInfo->getIdentifierString().toUtf8().constData());
        return;
    }
    // The window starts with the first answer and is not stretched by later ones.
    if (m_state == State::Waiting) {
        m_state = State::Collecting;
        m_timer.start(COLLECT_RESULTS_TIMEOUT_IN_MS);
    }
    // The latest answer replaces the held record, so deviceInfoUpdated may carry a different
    // object than the one passed in.
    m_deviceInfo = newDeviceInfo;
    for (const SearchResponseInfo& path : newDeviceInfo->getSearchResponseInfos()) {
        // Paths beyond MAX_PATHS are dropped, and a path seen in several answers is kept once.
        if (m_paths.size() < MAX_PATHS && !m_paths.contains(path))
            m_paths.append(path);
    }
}

void DeviceInfoUpdater::onTimeout() {
    const State state = m_state;
    // Idle is set before any signal goes out, so a slot that starts a new update is not undone
    // when this method continues.
    m_state = State::Idle;
    if (state == State::Collecting) {
        // The paths of all answers, latest first.
        const QList<SearchResponseInfo> paths = std::exchange(m_paths, {});
        m_deviceInfo->clearSearchResponseInfos();
        for (auto path = paths.crbegin(); path != paths.crend(); ++path)
            m_deviceInfo->appendSearchResponseInfo(*path);
        sendDeviceInfoUpdated();
    } else if (state == State::Waiting) {
        sendDeviceNotFoundError();
    }
}

void DeviceInfoUpdater::sendDeviceInfoUpdated() {
    Q_EMIT deviceInfoUpdated(m_deviceInfo);
}

void DeviceInfoUpdater::sendDeviceNotFoundError() {
    Q_EMIT notFound();
}

const log4cxx::LoggerPtr& DeviceInfoUpdater::getLogger() {
    static const log4cxx::LoggerPtr logger = log4cxx::Logger::getLogger("quorix.Scanlet.DeviceInfoUpdater");
    return logger;
}

} // namespace quorix::Scanlet
