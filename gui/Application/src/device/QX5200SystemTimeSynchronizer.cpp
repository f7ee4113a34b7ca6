/*
 * Reads a unit's clock when the unit connects and sets it from the host clock when it is earlier
 * than the plausibility threshold. init() connects the device's connection changes and the
 * protocol's system time messages to this object, then either fetches at once or waits for the
 * connection. Answers drive a small state machine. A fetch ends in Idle, Error or an update; an
 * update's answer ends in Idle or Error. A disconnect from any of these states goes back to
 * waiting. Indications are stored and signalled whatever the state. detach() cuts both connections
 * and returns to Uninitialized.
 */
#include "device/QX5200SystemTimeSynchronizer.h"

#include "QX5200Protocol/DeviceProtocol.h"
#include "device/Device.h"
#include "logtap/Log4CxxPrintWrapper.h"

#include <QDateTime>

using log4cxx::Level;
using log4cxx::Log4CxxPrintWrapper;

namespace quorix::Application {

QX5200SystemTimeSynchronizer::QX5200SystemTimeSynchronizer(QObject* parent)
    : QObject(parent) {}

QX5200SystemTimeSynchronizer::~QX5200SystemTimeSynchronizer() = default;

const log4cxx::LoggerPtr& QX5200SystemTimeSynchronizer::getLogger() {
    static const log4cxx::LoggerPtr logger =
        log4cxx::Logger::getLogger("quorix.Application.QX5200SystemTimeSynchronizer");
    return logger;
}

// Values outside the enumeration fall through the switch to a placeholder text.
const char* QX5200SystemTimeSynchronizer::stateToString(State state) {
    switch (state) {
    case Uninitialized:
        return "Uninitialized";
    case WaitingForDeviceConnection:
        return "WaitingForDeviceConnection";
    case FetchingSystemTime:
        return "FetchingSystemTime";
    case UpdatingSystemTime:
        return "UpdatingSystemTime";
    case Idle:
        return "Idle";
    case Error:
        return "Error";
    }
    return "????";
}

// This only logs and assigns; no signal reports state changes.
void QX5200SystemTimeSynchronizer::setState(State state) {
    Log4CxxPrintWrapper::print(getLogger(), Level::getTrace(), "changing state from %s (%d) to %s (%d)",
                               stateToString(m_state), int(m_state), stateToString(state), int(state));
    m_state = state;
}

QString QX5200SystemTimeSynchronizer::deviceIdentifier() const {
    // m_device is null before init(), so the log text then names an unknown device.
    const Scanlet::DeviceInfoPtr info = m_device ? m_device->deviceInfo() : Scanlet::DeviceInfoPtr();
    return info ? info->getIdentifierString() : QStringLiteral("<unknown device>");
}

// Runs once: later calls are ignored until detach() resets the state. With a null device or
// protocol, both are stored as given and the state stays Uninitialized, so a later init() may try
// again.
void QX5200SystemTimeSynchronizer::init(Device* device, QX5200Protocol::DeviceProtocol* protocol) {
    if (m_state != Uninitialized)
        return;
    m_device = device;
    m_protocol = protocol;
    if (!device || !protocol) {
        Log4CxxPrintWrapper::print(getLogger(), Level::getError(), "device and protocol must not be empty");
        return;
    }
    device->logBudget().attach({&m_indicationLog, &m_answerLog});
    connect(device, &Device::onConnectionStateChanged, this,
            &QX5200SystemTimeSynchronizer::onConnectionStateChanged);
    connect(protocol, &QX5200Protocol::DeviceProtocol::systemTimeMessageReceived, this,
            &QX5200SystemTimeSynchronizer::onSystemTimeMessageReceived);
    // A unit that is already connected is read at once, since no connection change need follow.
    if (device->isConnected())
        fetchSystemTime();
    else
        setState(WaitingForDeviceConnection);
}

void QX5200SystemTimeSynchronizer::detach() {
    // Removes every connection from the device and protocol to this object. m_device is kept, so
    // deviceIdentifier() still names the unit afterwards.
    if (m_device)
        disconnect(m_device, nullptr, this, nullptr);
    if (m_protocol)
        disconnect(m_protocol, nullptr, this, nullptr);
    m_protocol = nullptr;
    if (m_state != Uninitialized)
        setState(Uninitialized);
}

// Expects a non-null m_device; init() has checked it and onConnectionStateChanged() checks it.
void QX5200SystemTimeSynchronizer::fetchSystemTime() {
    setState(FetchingSystemTime);
    m_device->requestSystemTime();
}

common_messages::general::CSystemTime QX5200SystemTimeSynchronizer::getSystemTime() const {
    return m_systemTime;
}

// Only the waiting state starts a fetch. Every later state falls back to waiting on a disconnect,
// so each reconnect fetches again. A unit that is neither connected nor disconnected changes
// nothing.
void QX5200SystemTimeSynchronizer::onConnectionStateChanged() {
    if (!m_device)
        return;
    switch (m_state) {
    case WaitingForDeviceConnection:
        if (m_device->isConnected())
            fetchSystemTime();
        break;
    case FetchingSystemTime:
    case UpdatingSystemTime:
    case Idle:
    case Error:
        if (m_device->isDisconnected())
            setState(WaitingForDeviceConnection);
        break;
    case Uninitialized:
        break;
    }
}

void QX5200SystemTimeSynchronizer::storeSystemTime(const common_messages::general::CSystemTime& message) {
    // Received messages never equal the stored one: every answer counts as a change.
    if (message != m_systemTime)
        m_systemTime = message;
}

void QX5200SystemTimeSynchronizer::onSystemTimeMessageReceived(
    const common_messages::general::CSystemTime& message) {
    // Without a header the message kind (indication, success or error response) cannot be told, so
    // the message is dropped.
    const communication::MessageHeader* header = message.headerData();
    if (!header)
        return;
    // Indications are changes the unit reports by itself, so they are taken in any state;
    // m_indicationLog limits how often they are logged.
    if (header->isIndication()) {
        storeSystemTime(message);
        if (m_indicationLog.admit(getLogger(), Level::getInfo()))
            Log4CxxPrintWrapper::print(getLogger(), Level::getInfo(),
                                       QStringLiteral("system time of device %1 changed to %2")
                                           .arg(deviceIdentifier(), systemTimeLogString(message)));
        Q_EMIT systemTimeChanged();
        Q_EMIT systemTimeMessageRecevied(message);
        return;
    }
    // A response is matched to its request by the current state alone; no request identifier is
    // compared.
    switch (m_state) {
    case FetchingSystemTime:
        if (header->isSuccessResponse()) {
            Log4CxxPrintWrapper::print(getLogger(), Level::getInfo(),
                                       QStringLiteral("system time of device %1 is: %2")
                                           .arg(deviceIdentifier(), systemTimeLogString(message)));
            storeSystemTime(message);
            Q_EMIT systemTimeChanged();
            // Sending the update moves on to UpdatingSystemTime.
            if (isSystemTimeChangeRequired(message.getSecondsSinceEpoche()))
                updateSystemTime();
            else
                setState(Idle);
            // The message signal comes after the state has settled, so receivers see Idle or
            // UpdatingSystemTime.
            Q_EMIT systemTimeMessageRecevied(message);
        } else if (header->isErrorResponse()) {
            Log4CxxPrintWrapper::print(getLogger(), Level::getError(),
                                       "could not request current system time of device %s",
                                       qUtf8Printable(deviceIdentifier()));
            setState(Error);
        }
        break;
    case UpdatingSystemTime:
        if (header->isSuccessResponse()) {
            Log4CxxPrintWrapper::print(
                getLogger(), Level::getDebug(),
                QStringLiteral("response for system time update received from device %1 (%2)")
                    .arg(deviceIdentifier(), systemTimeLogString(message)));
            storeSystemTime(message);
            // A unit may acknowledge the command and keep its old clock.
            const bool stillImplausible = isSystemTimeChangeRequired(message.getSecondsSinceEpoche());
            if (stillImplausible)
                Log4CxxPrintWrapper::print(
                    getLogger(), Level::getWarn(),
                    QStringLiteral("system time of device %1 is still implausible after the update: %2")
                        .arg(deviceIdentifier(), systemTimeLogString(message)));
            else
                Log4CxxPrintWrapper::print(
                    getLogger(), Level::getInfo(),
                    QStringLiteral("system time of device %1 was successfully set to %2")
                        .arg(deviceIdentifier(), systemTimeLogString(message)));
            Q_EMIT systemTimeChanged();
            // An acknowledged update whose echoed time is still below the threshold ends in Error,
            // and no further update is sent.
            setState(stillImplausible ? Error : Idle);
            Q_EMIT systemTimeMessageRecevied(message);
        } else if (header->isErrorResponse()) {
            Log4CxxPrintWrapper::print(getLogger(), Level::getError(),
                                       "could not update system time of device %s",
                                       qUtf8Printable(deviceIdentifier()));
            setState(Error);
            // Only a refused update emits systemTimeChangeRefused(); a failed fetch does not.
            Q_EMIT systemTimeChangeRefused();
        }
        break;
    case Idle:
    case Error:
        // The answer to a caller's own request.
        if (header->isSuccessResponse()) {
            storeSystemTime(message);
            if (m_answerLog.admit(getLogger(), Level::getInfo()))
                Log4CxxPrintWrapper::print(getLogger(), Level::getInfo(),
                                           QStringLiteral("system time of device %1 is: %2")
                                               .arg(deviceIdentifier(), systemTimeLogString(message)));
            Q_EMIT systemTimeChanged();
            Q_EMIT systemTimeMessageRecevied(message);
        }
        break;
    // Responses are ignored before init() has wired the device, and while waiting for a
    // connection.
    case Uninitialized:
    case WaitingForDeviceConnection:
        break;
    }
}

// The comparison is strict, so a time exactly at PLAUSIBLE_SYSTEM_TIME_THRESHOLD counts as
// plausible and is left alone.
bool QX5200SystemTimeSynchronizer::isSystemTimeChangeRequired(qint64 secondsSinceEpoch) const {
    return secondsSinceEpoch < PLAUSIBLE_SYSTEM_TIME_THRESHOLD;
}

// Sends the host's current milliseconds since the epoch; the unit's echo is checked again in the
// UpdatingSystemTime branch.
void QX5200SystemTimeSynchronizer::updateSystemTime() {
    common_messages::general::CSystemTime now;
    now.setMillisecondsSinceEpoche(QDateTime::currentMSecsSinceEpoch());
    doChangeSystemTime(now);
}

// Refused with false and nothing sent while a fetch or update is pending, and before the first
// fetch has finished.
bool QX5200SystemTimeSynchronizer::changeSystemTime(const common_messages::general::CSystemTime& time) {
    if (m_state != Idle && m_state != Error) {
        Log4CxxPrintWrapper::print(getLogger(), Level::getWarn(),
                                   "system time can not be changed - not in idle state");
        return false;
    }
    doChangeSystemTime(time);
    return true;
}

// The state changes before sending, so an answer delivered while sendNewSystemTime() runs is
// already matched to the update.
void QX5200SystemTimeSynchronizer::doChangeSystemTime(const common_messages::general::CSystemTime& time) {
    Log4CxxPrintWrapper::print(getLogger(), Level::getInfo(),
                               QStringLiteral("changing system time of device %1 to %2")
                                   .arg(deviceIdentifier(), systemTimeLogString(time)));
    setState(UpdatingSystemTime);
    if (m_protocol)
        m_protocol->sendNewSystemTime(time);
}

// Combines two getters: the millisecond value formatted as ISO time in UTC, then the whole seconds
// in parentheses.
QString QX5200SystemTimeSynchronizer::systemTimeLogString(const common_messages::general::CSystemTime& time) {
    return QStringLiteral("%1 (%2)").arg(
        QDateTime::fromMSecsSinceEpoch(time.getMillisecondsSinceEpoche(), Qt::UTC).toString(Qt::ISODate),
        QString::number(time.getSecondsSinceEpoche()));
}

} // namespace quorix::Application
