#include "device/KeepAliveHandler.h"

#include "logtap/Log4CxxPrintWrapper.h"

using log4cxx::Level;
using log4cxx::Log4CxxPrintWrapper;

namespace quorix::Application {

KeepAliveHandler::KeepAliveHandler(QObject* parent)
    : QObject(parent)
    , m_timer(this) {
    m_timer.setInterval(TimeoutInterval);
    connect(&m_timer, &QTimer::timeout, this, &KeepAliveHandler::onTimeout);
    reset();
}

const log4cxx::LoggerPtr& KeepAliveHandler::getLogger() {
    static const log4cxx::LoggerPtr logger =
        log4cxx::Logger::getLogger("quorix.Application.KeepAliveHandler");
    return logger;
}

void KeepAliveHandler::reset() {
    Log4CxxPrintWrapper::print(getLogger(), Level::getTrace(), "reset called");
    m_timer.stop();
    m_aliveState = eUnknown;
    m_timeouts = 0;
    m_dataSinceTick = false;
}

void KeepAliveHandler::setDeviceIdentifier(const QString& identifier) {
    m_deviceIdentifier = identifier.toLocal8Bit();
}

KeepAliveHandler::State KeepAliveHandler::aliveState() const {
    return m_aliveState;
}

const char* KeepAliveHandler::aliveStateAsString() const {
    switch (m_aliveState) {
    case eUnknown:
        return "unknown";
    case eAlive:
        return "alive";
    case eRescue:
        return "rescue";
    case eBroken:
        return "broken";
    }
    QX_LOG_LOCATED(getLogger(), Level::getError(), "impossible");
    return "???";
}

bool KeepAliveHandler::isAlive() const {
    return m_aliveState != eBroken;
}

bool KeepAliveHandler::isBroken() const {
    return m_aliveState == eBroken;
}

int KeepAliveHandler::timeouts() const {
    return m_timeouts;
}

void KeepAliveHandler::setTimeoutIntervalForTesting(int milliseconds) {
    m_timer.setInterval(milliseconds);
}

void KeepAliveHandler::start() {
    m_timeouts = 0;
    m_dataSinceTick = false;
    setState(eUnknown);
    m_timer.start();
    Log4CxxPrintWrapper::print(getLogger(), Level::getDebug(), "STARTED keep alive timer (device: %s)",
                               m_deviceIdentifier.constData());
}

void KeepAliveHandler::stop() {
    m_timeouts = 0;
    setState(eUnknown);
    m_timer.stop();
    Log4CxxPrintWrapper::print(getLogger(), Level::getDebug(), "STOPPED keep alive timer (device: %s)",
                               m_deviceIdentifier.constData());
}

void KeepAliveHandler::resetTimer() {
    QX_LOG_TRACE(getLogger(), "RESET keep alive timer (device: %s)", m_deviceIdentifier.constData());
    // Runs per datagram: the timer is never restarted here, the next tick looks at the mark.
    m_dataSinceTick = true;
    m_timeouts = 0;
    if (m_aliveState != eAlive)
        setState(eAlive);
}

void KeepAliveHandler::onTimeout() {
    // Data within the last interval: the unit is alive, the next silent interval counts.
    if (m_dataSinceTick) {
        m_dataSinceTick = false;
        return;
    }
    switch (m_aliveState) {
    case eUnknown:
    case eAlive:
        Q_EMIT rescueFromTimeout();
        setState(eRescue);
        break;
    case eRescue:
        ++m_timeouts;
        setState(eBroken);
        Q_EMIT rescueFromTimeout();
        Q_EMIT timeout();
        break;
    case eBroken:
        ++m_timeouts;
        Q_EMIT rescueFromTimeout();
        Q_EMIT timeout();
        break;
    default:
        QX_LOG_LOCATED(getLogger(), Level::getError(), "impossible");
        break;
    }
    Log4CxxPrintWrapper::print(getLogger(), Level::getTrace(),
                               "timeout occured (new state: %s, timeouts: %d, device: %s)",
                               aliveStateAsString(), m_timeouts, m_deviceIdentifier.constData());
}

void KeepAliveHandler::setState(State state) {
    if (state == m_aliveState)
        return;
    m_aliveState = state;
    Log4CxxPrintWrapper::print(getLogger(), Level::getDebug(), "alive state changed to %s (%d)",
                               aliveStateAsString(), int(m_aliveState));
    Q_EMIT aliveStateChanged();
}

} // namespace quorix::Application
