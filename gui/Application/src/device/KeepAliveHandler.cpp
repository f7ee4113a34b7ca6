/*
 * Tracks whether a unit is alive by counting clock ticks. Each tick of the shared KeepAliveClock
 * raises m_ticks, and each piece of data sets m_lastData to the current count. A tick that finds
 * the two unequal marks a silent interval. Silent intervals move the state from unknown or alive
 * to rescue, then to broken, emitting rescueFromTimeout() and timeout() on the way. start() and
 * stop() join and leave the clock, which writes m_clock and m_clockIndex.
 */
#include "device/KeepAliveHandler.h"

#include "device/KeepAliveClock.h"

#include "logtap/Log4CxxPrintWrapper.h"

#include <QPointer>

#include <climits>

using log4cxx::Level;
using log4cxx::Log4CxxPrintWrapper;

namespace quorix::Application {

KeepAliveHandler::KeepAliveHandler(QObject* parent)
    : QObject(parent) {
    // Called from the constructor, reset() only sets the fields, because the handler is not on a
    // clock yet.
    reset();
}

// Leaving here stops the clock from calling onTimeout() on a destroyed handler.
KeepAliveHandler::~KeepAliveHandler() {
    leaveClock();
}

void KeepAliveHandler::leaveClock() {
    if (m_clock)
        m_clock->leave(this);
}

const log4cxx::LoggerPtr& KeepAliveHandler::getLogger() {
    static const log4cxx::LoggerPtr logger =
        log4cxx::Logger::getLogger("quorix.Application.KeepAliveHandler");
    return logger;
}

void KeepAliveHandler::reset() {
    Log4CxxPrintWrapper::print(getLogger(), Level::getTrace(), "reset called");
    leaveClock();
    m_aliveState = eUnknown;
    m_timeouts = 0;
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

int KeepAliveHandler::silentMilliseconds() const {
    // Whole silent intervals multiplied by the interval: with an interval of 1000 and 3 ticks
    // since data, the result is 3000. Capping the count at INT_MAX / m_interval keeps the product
    // within int.
    return m_clock ? int(qMin<quint64>(m_ticks - m_lastData, INT_MAX / m_interval)) * m_interval : 0;
}

// A running handler moves to the clock for the new interval at once; a stopped one picks it up at
// the next start().
void KeepAliveHandler::setTimeoutIntervalForTesting(int milliseconds) {
    m_interval = milliseconds;
    if (m_clock && m_clock->interval() != milliseconds) {
        leaveClock();
        KeepAliveClock::forInterval(m_interval)->join(this);
    }
}

void KeepAliveHandler::start() {
    m_timeouts = 0;
    // The clock's next tick may come at once: the interval of the start counts as one with data.
    m_lastData = m_ticks;
    setState(eUnknown);
    // A handler already on a clock keeps its slot; start() only rearms the counters.
    if (!m_clock)
        KeepAliveClock::forInterval(m_interval)->join(this);
    Log4CxxPrintWrapper::print(getLogger(), Level::getDebug(), "STARTED keep alive timer (device: %s)",
                               m_deviceIdentifier.constData());
}

void KeepAliveHandler::stop() {
    m_timeouts = 0;
    setState(eUnknown);
    leaveClock();
    Log4CxxPrintWrapper::print(getLogger(), Level::getDebug(), "STOPPED keep alive timer (device: %s)",
                               m_deviceIdentifier.constData());
}

void KeepAliveHandler::resetTimer() {
    QX_LOG_TRACE(getLogger(), "RESET keep alive timer (device: %s)", m_deviceIdentifier.constData());
    // Runs per datagram: only the stamp, the next tick compares it.
    m_lastData = m_ticks;
    m_timeouts = 0;
    // Only the first data after a silence or a start changes the state and emits
    // aliveStateChanged().
    if (m_aliveState != eAlive)
        setState(eAlive);
}

// Trace from start(): tick 1 finds the stamp equal, so nothing happens. Tick 2 is silent, so
// rescueFromTimeout() is emitted and the state becomes rescue. Tick 3 sets the state to broken
// with timeouts 1 and emits both signals. Each later silent tick adds one timeout.
void KeepAliveHandler::onTimeout() {
    // Data within the last interval: the unit is alive, the next silent interval counts.
    const bool heard = m_lastData == m_ticks;
    ++m_ticks;
    if (heard)
        return;
    // A receiver may delete this handler.
    const QPointer<KeepAliveHandler> guard(this);
    switch (m_aliveState) {
    case eUnknown:
    case eAlive:
        Q_EMIT rescueFromTimeout();
        if (guard)
            setState(eRescue);
        break;
    case eRescue:
        ++m_timeouts;
        // The state becomes broken before the signals, so receivers already see isBroken().
        setState(eBroken);
        if (guard)
            Q_EMIT rescueFromTimeout();
        if (guard)
            Q_EMIT timeout();
        break;
    case eBroken:
        ++m_timeouts;
        Q_EMIT rescueFromTimeout();
        if (guard)
            Q_EMIT timeout();
        break;
    default:
        QX_LOG_LOCATED(getLogger(), Level::getError(), "impossible");
        break;
    }
    // Once a receiver has deleted this handler, none of its members may be touched.
    if (!guard)
        return;
    Log4CxxPrintWrapper::print(getLogger(), Level::getTrace(),
                               "timeout occured (new state: %s, timeouts: %d, device: %s)",
                               aliveStateAsString(), m_timeouts, m_deviceIdentifier.constData());
}

// A repeated state emits nothing, so aliveStateChanged() marks only real transitions.
void KeepAliveHandler::setState(State state) {
    if (state == m_aliveState)
        return;
    m_aliveState = state;
    Log4CxxPrintWrapper::print(getLogger(), Level::getDebug(), "alive state changed to %s (%d)",
                               aliveStateAsString(), int(m_aliveState));
    Q_EMIT aliveStateChanged();
}

} // namespace quorix::Application
