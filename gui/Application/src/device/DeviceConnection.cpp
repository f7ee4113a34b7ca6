/*
 * Runs one unit's TCP control connection and its UDP data channel: connecting under a timeout,
 * reconnecting after a break with a doubling back-off up to a maximum, reading in bounded turns,
 * and sending. init() must come first: it creates the control socket, which most methods check for
 * null. Control bytes flow from the socket's readyRead through readDataFromTcpSocket to
 * newTcpDataReceived. Datagrams come either from a per-connection QUdpSocket through
 * readDataFromUdpSocket, or from a SharedDataSocket that calls deliverDatagram; both end in
 * newUdpDataReceived. Four timers (reconnect, connect, stable, read continuation) run one step
 * each through timerEvent. Every state change passes through setConnectState, and done() stops
 * them all before teardown.
 */
#include "device/DeviceConnection.h"

#include "device/SharedDataSocket.h"

#include "logtap/EscapedText.h"
#include "logtap/Log4CxxPrintWrapper.h"
#include "logtap/QtAssert.h"
#include "logtap/ScopedBlockIndentation.h"

#include <QHostAddress>
#include <QTcpSocket>
#include <QTimerEvent>
#include <QUdpSocket>

#include <cerrno>
#include <cstring>

#include <netinet/in.h>
#include <netinet/tcp.h>
#include <sys/socket.h>

using log4cxx::Level;
using log4cxx::Log4CxxPrintWrapper;

namespace quorix::Application {

namespace {

// File-wide choice for init(): false attaches each connection to a shared data socket keyed by the
// unit's address; true gives each connection initialized afterwards a QUdpSocket of its own.
// Connections already initialized keep the kind they got.
bool perConnectionDataSockets = false;

// Names a QAbstractSocket state for trace logs; a value outside the listed states gives "?".
const char* socketStateName(int state) {
    switch (state) {
    case QAbstractSocket::UnconnectedState:
        return "UnconnectedState";
    case QAbstractSocket::HostLookupState:
        return "HostLookupState";
    case QAbstractSocket::ConnectingState:
        return "ConnectingState";
    case QAbstractSocket::ConnectedState:
        return "ConnectedState";
    case QAbstractSocket::BoundState:
        return "BoundState";
    case QAbstractSocket::ListeningState:
        return "ListeningState";
    case QAbstractSocket::ClosingState:
        return "ClosingState";
    default:
        return "?";
    }
}

// The heading is always logged. The details only appear for a non-null socket; open and valid
// flags are logged at trace level, the rest at debug.
void dumpSocket(const log4cxx::LoggerPtr& logger, const char* heading, const QAbstractSocket* socket) {
    Log4CxxPrintWrapper::print(logger, Level::getDebug(), QString::fromLatin1(heading));
    if (!socket)
        return;
    // Lives until the function returns, so every detail line is indented under the heading.
    log4cxx::helpers::ScopedBlockIndentation indentation;
    Log4CxxPrintWrapper::print(logger, Level::getDebug(),
                               QStringLiteral("local address: %1").arg(socket->localAddress().toString()));
    Log4CxxPrintWrapper::print(logger, Level::getDebug(),
                               QStringLiteral("local port: %1").arg(socket->localPort()));
    Log4CxxPrintWrapper::print(logger, Level::getDebug(),
                               QStringLiteral("peer address: %1").arg(socket->peerAddress().toString()));
    Log4CxxPrintWrapper::print(logger, Level::getDebug(),
                               QStringLiteral("peer port: %1").arg(socket->peerPort()));
    Log4CxxPrintWrapper::print(logger, Level::getDebug(),
                               QStringLiteral("socket state: %1").arg(int(socket->state())));
    Log4CxxPrintWrapper::print(logger, Level::getTrace(),
                               QStringLiteral("socket isOpen(): %1").arg(socket->isOpen() ? 1 : 0));
    Log4CxxPrintWrapper::print(logger, Level::getTrace(),
                               QStringLiteral("socket isValid(): %1").arg(socket->isValid() ? 1 : 0));
}

} // namespace

// Only stores the info; the sockets are created in init(), so until then m_controlSocket is null
// and the connect and send paths return early.
DeviceConnection::DeviceConnection(Scanlet::DeviceInfoPtr info, QObject* parent)
    : QObject(parent)
    , m_deviceInfo(std::move(info)) {}

// Detaching stops the shared socket from delivering to a destroyed object. After unbindDataSocket
// the pointer is already reset, so nothing is detached twice.
DeviceConnection::~DeviceConnection() {
    if (m_sharedSocket)
        m_sharedSocket->detach(m_unitAddress, this);
}

// Takes effect only in init() calls that follow.
void DeviceConnection::setPerConnectionDataSocketsForTesting(bool perConnection) {
    perConnectionDataSockets = perConnection;
}

const log4cxx::LoggerPtr& DeviceConnection::getLogger() {
    static const log4cxx::LoggerPtr logger =
        log4cxx::Logger::getLogger("quorix.Application.DeviceConnection");
    return logger;
}

// The escaped device name as local 8-bit text for "%s" log arguments; empty without device info.
// ipBytes below does the same for the address.
QByteArray DeviceConnection::nameBytes() const {
    return m_deviceInfo ? format::escapeControlCharacters(m_deviceInfo->getDeviceName()).toLocal8Bit()
                        : QByteArray();
}

QByteArray DeviceConnection::ipBytes() const {
    return m_deviceInfo ? m_deviceInfo->getDeviceIP().toString().toLocal8Bit() : QByteArray();
}

// Creates the control socket as a child and turns OS keep-alive off until applyTcpKeepAliveProbes
// decides after connecting. The && chain stops at the first failed connect, so later signals stay
// unwired and false is returned. readyRead of the data socket is wired only when a per-connection
// socket exists.
bool DeviceConnection::init() {
    m_controlSocket = new QTcpSocket(this);
    m_controlSocket->setSocketOption(QAbstractSocket::KeepAliveOption, 0);
    if (perConnectionDataSockets)
        m_dataSocket = new QUdpSocket(this);
    const bool connected =
        connect(m_controlSocket, &QTcpSocket::connected, this, &DeviceConnection::socketConnected) &&
        connect(m_controlSocket, &QTcpSocket::disconnected, this, &DeviceConnection::socketDisconnected) &&
        connect(m_controlSocket, &QTcpSocket::errorOccurred, this, &DeviceConnection::onSocketError) &&
        connect(m_controlSocket, &QTcpSocket::stateChanged, this, &DeviceConnection::socketStateChanged) &&
        connect(m_controlSocket, &QTcpSocket::readyRead, this, &DeviceConnection::readDataFromTcpSocket) &&
        (!m_dataSocket ||
         connect(m_dataSocket, &QUdpSocket::readyRead, this, &DeviceConnection::readDataFromUdpSocket));
    if (!connected) {
        const QByteArray identifier =
            m_deviceInfo ? m_deviceInfo->getIdentifierString().toLocal8Bit() : QByteArray();
        QX_LOG_LOCATED(getLogger(), Level::getWarn(),
                       "could not successfully initialize device connection (device: %s)",
                       identifier.constData());
    }
    return connected;
}

// Stops every timer so no step fires later. The socket's signals are cut from this object and from
// the keep-alive handler before abort(), so the abort's disconnected() neither schedules a
// reconnect nor touches the handler. The sockets stay children and die with this object.
void DeviceConnection::done() {
    m_reconnectTimer.stop();
    m_connectTimer.stop();
    m_stableTimer.stop();
    m_readContinuation.stop();
    if (m_controlSocket) {
        disconnect(m_controlSocket, nullptr, this, nullptr);
        disconnect(m_controlSocket, nullptr, &m_keepAliveHandler, nullptr);
        m_controlSocket->abort();
    }
    m_keepAliveHandler.reset();
    unbindDataSocket();
    if (m_dataSocket)
        disconnect(m_dataSocket, nullptr, this, nullptr);
}

// Emits only on a real change and only with device info, so onSocketError followed by
// socketDisconnected, both setting eDisconnected_broken, emits once.
void DeviceConnection::setConnectState(Device::CONNECT_STATE state) {
    if (!m_deviceInfo || state == m_connectState)
        return;
    m_connectState = state;
    Q_EMIT connectionStateChanged(state, m_deviceInfo->uniqueId());
}

Device::CONNECT_STATE DeviceConnection::getConnectState() const {
    return m_connectState;
}

bool DeviceConnection::isConnected() const {
    return m_connectState == Device::eConnected;
}

bool DeviceConnection::isAlive() const {
    return m_keepAliveHandler.isAlive();
}

// A shared socket always counts. A per-connection one counts only once it is bound to a non-null
// address with a non-zero port.
bool DeviceConnection::islocalHostAvailable() const {
    if (m_sharedSocket)
        return true;
    return m_dataSocket && m_dataSocket->isValid() && !m_dataSocket->localAddress().isNull() &&
           m_dataSocket->localPort() != 0;
}

// 0 when neither data socket exists, for example before the first connection or after a failed
// bind.
unsigned short DeviceConnection::supervisionMessagesPort() const {
    if (m_sharedSocket)
        return m_sharedSocket->port();
    return m_dataSocket ? m_dataSocket->localPort() : 0;
}

// Log messages arrive on the same port as supervision messages.
unsigned short DeviceConnection::logMessagesPort() const {
    return supervisionMessagesPort();
}

// The current delay is reset too, so the very next reconnect step already uses the new values.
void DeviceConnection::setReconnectDelaysForTesting(int initialMilliseconds, int maximumMilliseconds) {
    m_initialReconnectDelay = initialMilliseconds;
    m_reconnectDelay = initialMilliseconds;
    m_maximumReconnectDelay = maximumMilliseconds;
}

void DeviceConnection::setConnectTimeoutsForTesting(int connectMilliseconds, int stableMilliseconds) {
    m_connectTimeout = connectMilliseconds;
    m_stableTime = stableMilliseconds;
}

void DeviceConnection::setTcpKeepAliveProbesForTesting(bool enabled) {
    m_tcpKeepAliveProbes = enabled;
    if (m_controlSocket && m_controlSocket->state() == QAbstractSocket::ConnectedState)
        applyTcpKeepAliveProbes();
}

// Turns on SO_KEEPALIVE through Qt, then sets the idle time, the interval and the probe count on
// the native descriptor. Needs a connected socket with a valid descriptor. With probes off it only
// clears the option.
void DeviceConnection::applyTcpKeepAliveProbes() {
    m_controlSocket->setSocketOption(QAbstractSocket::KeepAliveOption, m_tcpKeepAliveProbes ? 1 : 0);
    if (!m_tcpKeepAliveProbes)
        return;
    const int descriptor = int(m_controlSocket->socketDescriptor());
    const int idle = TCP_KEEPALIVE_IDLE_S;
    const int interval = TCP_KEEPALIVE_INTERVAL_S;
    const int count = TCP_KEEPALIVE_COUNT;
    // Stops at the first setsockopt that fails; errno is saved at once, before logging can change
    // it.
    if (setsockopt(descriptor, IPPROTO_TCP, TCP_KEEPIDLE, &idle, sizeof idle) != 0 ||
        setsockopt(descriptor, IPPROTO_TCP, TCP_KEEPINTVL, &interval, sizeof interval) != 0 ||
        setsockopt(descriptor, IPPROTO_TCP, TCP_KEEPCNT, &count, sizeof count) != 0) {
        const int reason = errno;
        Log4CxxPrintWrapper::print(getLogger(), Level::getWarn(), "tcp keep-alive probes for %s not set: %s",
                                   ipBytes().constData(), std::strerror(reason));
        return;
    }
    Log4CxxPrintWrapper::print(getLogger(), Level::getDebug(),
                               "tcp keep-alive probes for %s: idle %d s, interval %d s, count %d",
                               ipBytes().constData(), idle, interval, count);
}

// Each timer is stopped before its step runs, so each start gives exactly one step. Ids this
// object does not own go to the base class.
void DeviceConnection::timerEvent(QTimerEvent* event) {
    const int id = event->timerId();
    if (id == m_reconnectTimer.timerId()) {
        m_reconnectTimer.stop();
        tryReconnect();
    } else if (id == m_connectTimer.timerId()) {
        m_connectTimer.stop();
        onConnectTimeout();
    } else if (id == m_stableTimer.timerId()) {
        m_stableTimer.stop();
        restartBackOff();
    } else if (id == m_readContinuation.timerId()) {
        m_readContinuation.stop();
        continueReading();
    } else {
        QObject::timerEvent(event);
    }
}

int DeviceConnection::reconnectDelay() const {
    return m_reconnectDelay;
}

KeepAliveHandler& DeviceConnection::keepAliveHandler() {
    return m_keepAliveHandler;
}

// Starts one connect attempt. It does nothing without device info or socket, when already
// eConnected, or while the socket is not unconnected, so a pending connect is never restarted.
void DeviceConnection::connectDevice() {
    if (!m_deviceInfo) {
        Log4CxxPrintWrapper::print(getLogger(), Level::getError(),
                                   "can't connect to device because device info is missing");
        return;
    }
    QX_ASSERT(m_controlSocket);
    if (!m_controlSocket)
        return;
    if (m_connectState == Device::eConnected) {
        Log4CxxPrintWrapper::print(getLogger(), Level::getDebug(),
                                   "connecting device %s (%u - %s) not needed - device is already connected",
                                   ipBytes().constData(), unsigned(m_deviceInfo->uniqueId()),
                                   nameBytes().constData());
        return;
    }
    if (m_controlSocket->state() != QAbstractSocket::UnconnectedState) {
        Log4CxxPrintWrapper::print(getLogger(), Level::getDebug(),
                                   "connecting device %s not started - socket is in state %d",
                                   ipBytes().constData(), int(m_controlSocket->state()));
        return;
    }
    Log4CxxPrintWrapper::print(getLogger(), Level::getInfo(), "try to connect to address: %s",
                               ipBytes().constData());
    // Unbuffered: the socket keeps no read or write buffer of its own (48 KiB per connection). What is
    // not read yet stays in the kernel, so a flooding unit is slowed down by TCP itself; a closed or
    // broken link shows at the next read.
    m_controlSocket->connectToHost(m_deviceInfo->getDeviceIP(), QX5200_TCP_COMMUNICATION_PORT,
                                   QIODevice::ReadWrite | QIODevice::Unbuffered);
    // If the socket is still connecting when this fires, onConnectTimeout aborts the attempt.
    m_connectTimer.start(m_connectTimeout, this);
    setConnectState(Device::eConnecting);
}

// A connect that finished or failed in the meantime has left the connecting states, so a late
// timeout does nothing.
void DeviceConnection::onConnectTimeout() {
    if (!m_controlSocket || (m_controlSocket->state() != QAbstractSocket::ConnectingState &&
                             m_controlSocket->state() != QAbstractSocket::HostLookupState))
        return;
    Log4CxxPrintWrapper::print(getLogger(), Level::getWarn(), "connecting to %s timed out after %d ms",
                               ipBytes().constData(), m_connectTimeout);
    {
        // Nothing was connected: no disconnected() follows the abort.
        const QSignalBlocker blocker(m_controlSocket);
        m_controlSocket->abort();
    }
    setConnectState(Device::eDisconnected_broken);
    // The back-off chain goes on; a connect started outside it tries again after the current delay.
    if (!m_manuallyDisconnecting && !m_reconnectTimer.isActive())
        scheduleReconnect(m_reconnectDelay);
}

// The entry point after a manual disconnect: clears the manual flag, restarts the back-off and
// tries at once instead of waiting.
void DeviceConnection::activateDeviceConnection() {
    if (!m_deviceInfo) {
        Log4CxxPrintWrapper::print(getLogger(), Level::getError(),
                                   "can't connect to device because device info is missing");
        return;
    }
    m_manuallyDisconnecting = false;
    restartBackOff();
    tryReconnect();
}

void DeviceConnection::scheduleReconnect(int delay) {
    // One chain of reconnect steps: scheduling again restarts it.
    m_reconnectTimer.start(delay, this);
}

void DeviceConnection::restartBackOff() {
    m_reconnectAttempts = 0;
    m_reconnectDelay = m_initialReconnectDelay;
}

// One step of the reconnect chain. A manual disconnect ends the chain. Otherwise the step connects
// if the socket is unconnected, then doubles the delay up to the maximum and schedules the next
// step. Example: initial 1000 ms, maximum 8000 ms gives next delays of 2000, 4000, 8000, 8000. The
// first wait after a step is therefore already doubled.
void DeviceConnection::tryReconnect() {
    if (!m_controlSocket || !m_deviceInfo)
        return;
    if (m_manuallyDisconnecting) {
        restartBackOff();
        m_reconnectTimer.stop();
        return;
    }
    // Connected: the chain ends; the back-off restarts once the connection has proved stable.
    if (m_controlSocket->state() == QAbstractSocket::ConnectedState) {
        m_reconnectTimer.stop();
        return;
    }
    if (m_controlSocket->state() == QAbstractSocket::UnconnectedState) {
        Log4CxxPrintWrapper::print(
            getLogger(), Level::getDebug(), "trying to reconnect to device %s (%u) => connecting to %s",
            nameBytes().constData(), unsigned(m_deviceInfo->uniqueId()), ipBytes().constData());
        connectDevice();
    }
    // Counted and doubled even when the socket was still connecting and connectDevice was not
    // called.
    ++m_reconnectAttempts;
    m_reconnectDelay =
        2 * m_reconnectDelay < m_maximumReconnectDelay ? 2 * m_reconnectDelay : m_maximumReconnectDelay;
    scheduleReconnect(m_reconnectDelay);
}

// Runs when the TCP connect completes. It ends the connect timeout, configures the socket, binds
// the data channel and only then announces the connection.
void DeviceConnection::socketConnected() {
    // A connect that completes after a close request must not bind or announce anything.
    if (!m_controlSocket || m_controlSocket->state() != QAbstractSocket::ConnectedState ||
        !m_controlSocket->isOpen())
        return;
    Log4CxxPrintWrapper::print(getLogger(), Level::getInfo(), "successfully connected to QX5200 device (%s)",
                               nameBytes().constData());
    {
        log4cxx::helpers::ScopedBlockIndentation indentation;
        Log4CxxPrintWrapper::print(getLogger(), Level::getDebug(), "remote tcp socket address: %s:%d",
                                   m_controlSocket->peerAddress().toString().toLocal8Bit().constData(),
                                   int(m_controlSocket->peerPort()));
        Log4CxxPrintWrapper::print(getLogger(), Level::getDebug(), "local tcp socket address: %s:%d",
                                   m_controlSocket->localAddress().toString().toLocal8Bit().constData(),
                                   int(m_controlSocket->localPort()));
    }
    m_connectTimer.stop();
    m_controlSocketBroken = false;
    applyTcpKeepAliveProbes();
    // Every message is one write of the unbuffered socket: without this, each request of a burst after the
    // first waits for the unit to acknowledge the one before.
    m_controlSocket->setSocketOption(QAbstractSocket::LowDelayOption, 1);
    // A unit that accepts and closes at once must not be reconnected at the initial delay forever.
    m_stableTimer.start(m_stableTime, this);
    // Binding first lets the client configuration, sent from inside bindDataSocket, carry a known
    // data port. So that signal fires before deviceConnected and before the state is eConnected.
    bindDataSocket();
    Q_EMIT deviceConnected();
    setConnectState(Device::eConnected);
}

// Only emits; whoever is connected to the signal builds and sends the message.
void DeviceConnection::sendClientConfiguration() {
    Q_EMIT sendClientConfigurationMessage();
}

// Unbinds first, so a reconnect never leaves an old attachment behind. The shared path attaches by
// the unit's IPv4 address taken from the TCP peer; the per-connection path binds to the local
// address of the TCP connection. On either failure no client configuration is sent, and
// supervisionMessagesPort stays 0 for a per-connection socket or falls to 0 without a shared one.
void DeviceConnection::bindDataSocket() {
    unbindDataSocket();
    if (!m_controlSocket)
        return;
    if (!m_dataSocket) {
        m_unitAddress = m_controlSocket->peerAddress().toIPv4Address();
        QString error;
        m_sharedSocket = SharedDataSocket::attach(m_unitAddress, this, &error);
        if (!m_sharedSocket) {
            Log4CxxPrintWrapper::print(
                getLogger(), Level::getWarn(),
                QStringLiteral("UDP data socket could not be bound to %1:%2 (%3)")
                    .arg(QHostAddress(QHostAddress::AnyIPv4).toString(), QStringLiteral("0"), error));
            return;
        }
        Log4CxxPrintWrapper::print(getLogger(), Level::getDebug(),
                                   QStringLiteral("UDP data socket successfully bound to %1:%2")
                                       .arg(QHostAddress(QHostAddress::AnyIPv4).toString(),
                                            QString::number(m_sharedSocket->port())));
        sendClientConfiguration();
        return;
    }
    const QHostAddress localAddress = m_controlSocket->localAddress();
    if (bindDataSocketTo(*m_dataSocket, localAddress)) {
        Log4CxxPrintWrapper::print(
            getLogger(), Level::getDebug(),
            QStringLiteral("UDP data socket successfully bound to %1:%2")
                .arg(m_dataSocket->localAddress().toString(), QString::number(m_dataSocket->localPort())));
        sendClientConfiguration();
    } else {
        Log4CxxPrintWrapper::print(getLogger(), Level::getWarn(),
                                   QStringLiteral("UDP data socket could not be bound to %1:%2")
                                       .arg(localAddress.toString(), QStringLiteral("0")));
        dumpSocketInfos();
    }
}

// Port 0 lets the kernel choose a free port. The receive buffer size is only a request: the kernel
// may grant a different size, so both values are logged.
bool DeviceConnection::bindDataSocketTo(QUdpSocket& socket, const QHostAddress& localAddress) {
    // Address sharing (SO_REUSEADDR) would let the kernel hand out a port another data socket holds.
    if (!socket.bind(localAddress, 0, QAbstractSocket::DefaultForPlatform))
        return false;
    socket.setSocketOption(QAbstractSocket::ReceiveBufferSizeSocketOption, DATA_SOCKET_RECEIVE_BUFFER_SIZE);
    Log4CxxPrintWrapper::print(getLogger(), Level::getDebug(),
                               "UDP data socket receive buffer: %d bytes (asked for %d)",
                               socket.socketOption(QAbstractSocket::ReceiveBufferSizeSocketOption).toInt(),
                               DATA_SOCKET_RECEIVE_BUFFER_SIZE);
    return true;
}

// The shared path detaches and forgets the socket. A per-connection socket is kept for the next
// bind and is only closed when actually bound.
void DeviceConnection::unbindDataSocket() {
    if (m_sharedSocket) {
        m_sharedSocket->detach(m_unitAddress, this);
        m_sharedSocket.reset();
        Log4CxxPrintWrapper::print(getLogger(), Level::getDebug(), "UDP data socket has been unbound");
        return;
    }
    if (!m_dataSocket)
        return;
    if (m_dataSocket->state() == QAbstractSocket::BoundState) {
        m_dataSocket->close();
        Log4CxxPrintWrapper::print(getLogger(), Level::getDebug(), "UDP data socket has been unbound");
    } else {
        Log4CxxPrintWrapper::print(
            getLogger(), Level::getDebug(),
            QStringLiteral("UDP data socket is in State: %1").arg(int(m_dataSocket->state())));
    }
}

// Central disconnect handling. Clearing the broken flag makes an already queued handleBrokenSocket
// do nothing. Stopping the stable timer means a connection that drops before the stable time does
// not reset the back-off.
void DeviceConnection::socketDisconnected() {
    // Closing the socket below can emit disconnected() again.
    if (m_handlingDisconnection)
        return;
    m_handlingDisconnection = true;
    m_controlSocketBroken = false;
    m_connectTimer.stop();
    m_stableTimer.stop();
    unbindDataSocket();
    // A close while connecting would only be pending: the connect would complete and disconnect again.
    if (m_controlSocket && m_controlSocket->isOpen())
        m_controlSocket->abort();
    Log4CxxPrintWrapper::print(getLogger(), Level::getInfo(), "disconnected from QX5200 device (%s)",
                               nameBytes().constData());
    // A manual disconnect ends with eDisconnected_manual and clears the flag. Any other one marks
    // the link broken and restarts the reconnect chain with the current, already grown delay.
    if (m_manuallyDisconnecting) {
        setConnectState(Device::eDisconnected_manual);
        m_manuallyDisconnecting = false;
    } else {
        setConnectState(Device::eDisconnected_broken);
        scheduleReconnect(m_reconnectDelay);
    }
    // Lowered before the signal, so a disconnect that a receiver triggers is handled again.
    m_handlingDisconnection = false;
    Q_EMIT deviceDisconnected();
}

// A manual call also stops the reconnect chain and resets the back-off; a non-manual call keeps
// the chain. With the socket already unconnected, the handling still runs directly, and for a
// non-manual call it schedules a reconnect again.
void DeviceConnection::disconnectDevice(bool manuallyDisconnecting) {
    m_manuallyDisconnecting = manuallyDisconnecting;
    if (manuallyDisconnecting) {
        m_reconnectTimer.stop();
        restartBackOff();
    }
    if (m_controlSocket && m_controlSocket->state() == QAbstractSocket::ConnectedState) {
        m_controlSocket->close();
        return;
    }
    // A close still flushing: drop the rest; its disconnected() drives the handling once.
    if (m_controlSocket && m_controlSocket->state() == QAbstractSocket::ClosingState) {
        m_controlSocket->abort();
        return;
    }
    // Connecting or looking up: a close would only be pending and no disconnected() might ever come.
    if (m_controlSocket) {
        const QSignalBlocker blocker(m_controlSocket);
        m_controlSocket->abort();
    }
    socketDisconnected();
}

void DeviceConnection::connectionLost() {
    // One arg() call: a name holding "%1" must not take the other values.
    Log4CxxPrintWrapper::print(
        getLogger(), Level::getError(),
        QStringLiteral("connection to QX5200 device (%1, id: %2, ip: %3) has been lost")
            .arg(m_deviceInfo ? format::escapeControlCharacters(m_deviceInfo->getDeviceName()) : QString(),
                 QString::number(m_deviceInfo ? m_deviceInfo->uniqueId() : 0),
                 m_deviceInfo ? m_deviceInfo->getDeviceIP().toString() : QString()));
    if (m_controlSocket && (m_controlSocket->state() == QAbstractSocket::ConnectedState ||
                            m_controlSocket->state() == QAbstractSocket::ClosingState)) {
        // The socket's disconnected() drives the handling once.
        m_controlSocket->abort();
        // Still eConnected means no disconnected() reached this object, for example after done()
        // cut the signals, so the handling runs here instead.
        if (m_connectState != Device::eConnected)
            return;
    }
    socketDisconnected();
}

// Marks the link broken even while connecting, and for a connected socket before its
// disconnected() arrives. The later setConnectState in socketDisconnected therefore emits nothing
// new.
void DeviceConnection::onSocketError(QAbstractSocket::SocketError error) {
    // A unit that accepts and closes at once brings one error per reconnect step.
    if (m_socketErrorLog.admit(getLogger(), Level::getWarn())) {
        Log4CxxPrintWrapper::print(getLogger(), Level::getWarn(),
                                   QStringLiteral("TcpSocket error: %1 - %2")
                                       .arg(int(error))
                                       .arg(m_controlSocket ? m_controlSocket->errorString() : QString()));
    }
    setConnectState(Device::eDisconnected_broken);
}

// Cuts all earlier wiring between the handler, this object and the socket in both directions
// first, so repeated calls never double a connection. Enabled: any TCP or UDP data resets the
// handler's timer, and the socket's connect and disconnect start and stop it. The last step
// matches the handler to the current socket state.
void DeviceConnection::enableBrokenConnectionDetection(bool enable) {
    disconnect(&m_keepAliveHandler, nullptr, this, nullptr);
    disconnect(this, nullptr, &m_keepAliveHandler, nullptr);
    if (m_controlSocket)
        disconnect(m_controlSocket, nullptr, &m_keepAliveHandler, nullptr);
    if (enable) {
        m_keepAliveHandler.reset();
        m_keepAliveHandler.setDeviceIdentifier(m_deviceInfo ? m_deviceInfo->getIdentifierString()
                                                            : QString());
        connect(this, &DeviceConnection::newTcpDataReceived, &m_keepAliveHandler,
                &KeepAliveHandler::resetTimer);
        connect(this, &DeviceConnection::newUdpDataReceived, &m_keepAliveHandler,
                &KeepAliveHandler::resetTimer);
        connect(&m_keepAliveHandler, &KeepAliveHandler::rescueFromTimeout, this,
                &DeviceConnection::sendAliveMessage);
        connect(&m_keepAliveHandler, &KeepAliveHandler::aliveStateChanged, this,
                &DeviceConnection::aliveStateChanged);
        connect(&m_keepAliveHandler, &KeepAliveHandler::timeout, this, &DeviceConnection::onKeepAliveTimeout);
        if (m_controlSocket) {
            connect(m_controlSocket, &QTcpSocket::connected, &m_keepAliveHandler, &KeepAliveHandler::start);
            connect(m_controlSocket, &QTcpSocket::disconnected, &m_keepAliveHandler, &KeepAliveHandler::stop);
        }
    }
    if (m_controlSocket && m_controlSocket->state() == QAbstractSocket::ConnectedState)
        m_keepAliveHandler.start();
    else
        m_keepAliveHandler.stop();
}

// Gives up only when the handler reports broken, the connection counts as eConnected and more than
// 10 timeouts have passed, that is from the 11th timeout on. Earlier timeouts are only logged.
void DeviceConnection::onKeepAliveTimeout() {
    Log4CxxPrintWrapper::print(getLogger(), Level::getWarn(),
                               "onKeepAliveTimeout(): timeouts: %d, state: %s (%d)",
                               m_keepAliveHandler.timeouts(), m_keepAliveHandler.aliveStateAsString(),
                               int(m_keepAliveHandler.aliveState()));
    if (m_keepAliveHandler.isBroken() && m_connectState == Device::eConnected &&
        m_keepAliveHandler.timeouts() > 10) {
        Log4CxxPrintWrapper::print(getLogger(), Level::getDebug(),
                                   "try to reconnect to device to device after 10 timeouts");
        connectionLost();
    }
}

// Reads at most MAX_TCP_BYTES_PER_TURN per call; anything left waits for a zero-delay continuation
// so other events get a turn. A negative read means the link failed and is handled at once. This
// is the read path, so no sender is on the stack.
void DeviceConnection::readDataFromTcpSocket() {
    if (!m_controlSocket || m_controlSocket->state() != QAbstractSocket::ConnectedState)
        return;
    // One buffer per thread; what a turn read is copied out before the receivers run.
    thread_local QByteArray buffer(MAX_TCP_BYTES_PER_TURN, Qt::Uninitialized);
    // Also read with nothing announced: the end of the stream shows only as a read.
    const qint64 received = m_controlSocket->read(buffer.data(), MAX_TCP_BYTES_PER_TURN);
    if (received < 0) {
        m_controlSocketBroken = true;
        handleBrokenSocket();
        return;
    }
    if (received == 0)
        return;
    Q_EMIT newTcpDataReceived(QByteArray(buffer.constData(), received));
    // The rest in a following turn; nothing is left when a receiver has closed the socket.
    if (m_controlSocket && m_controlSocket->state() == QAbstractSocket::ConnectedState &&
        m_controlSocket->bytesAvailable() > 0)
        scheduleReadContinuation();
}

// Per-connection socket only; a shared socket feeds deliverDatagram instead. After
// MAX_DATAGRAMS_PER_TURN datagrams the rest waits for the continuation. A failed read is skipped
// and the loop goes on.
void DeviceConnection::readDataFromUdpSocket() {
    if (!m_dataSocket || !m_controlSocket)
        return;
    const QHostAddress unit = m_controlSocket->peerAddress();
    QHostAddress sender;
    for (int read = 0; m_dataSocket->hasPendingDatagrams(); ++read) {
        if (read == MAX_DATAGRAMS_PER_TURN) {
            scheduleReadContinuation();
            return;
        }
        const qint64 size = m_dataSocket->pendingDatagramSize();
        // Reuses the buffer unless a receiver kept the previous datagram.
        m_datagram.resize(qMax<qint64>(size, 0));
        const qint64 received = m_dataSocket->readDatagram(m_datagram.data(), m_datagram.size(), &sender);
        if (received < 0)
            continue;
        m_datagram.resize(received);
        // Only the unit's own address may feed the data channel.
        if (unit.isNull() || !sender.isEqual(unit, QHostAddress::ConvertV4MappedToIPv4)) {
            if (m_droppedDatagramLog.admit(getLogger(), Level::getDebug())) {
                Log4CxxPrintWrapper::print(getLogger(), Level::getDebug(),
                                           "dropped datagram from %s (%d bytes)",
                                           sender.toString().toLocal8Bit().constData(), int(received));
            }
            continue;
        }
        // Held while the receivers run: a nested event loop in one of them reads into a buffer of its own.
        const QByteArray datagram = m_datagram;
        Q_EMIT newUdpDataReceived(datagram);
        // A receiver may have run done() or unbound the socket.
        if (!m_dataSocket || m_dataSocket->state() != QAbstractSocket::BoundState)
            return;
    }
}

// The shared socket's delivery entry point. It counts every datagram for datagramsReceived. size
// must not be negative, since it becomes the memcpy length.
void DeviceConnection::deliverDatagram(const char* data, int size) {
    ++m_datagramsReceived;
    // Reuses the buffer unless a receiver kept the previous datagram.
    m_datagram.resize(size);
    std::memcpy(m_datagram.data(), data, std::size_t(size));
    // Held while the receivers run: a nested event loop in one of them delivers into a buffer of its own.
    const QByteArray datagram = m_datagram;
    Q_EMIT newUdpDataReceived(datagram);
}

// At most one continuation is pending. It drains both TCP and UDP, so either reader can request it
// for both.
void DeviceConnection::scheduleReadContinuation() {
    if (!m_readContinuation.isActive())
        m_readContinuation.start(0, this);
}

void DeviceConnection::continueReading() {
    readDataFromTcpSocket();
    readDataFromUdpSocket();
}

// Only while connected. On the unbuffered socket a write that returns fewer bytes than given
// counts as a failure, but only a negative result marks the link broken.
bool DeviceConnection::sendTcpDataToHost(const QByteArray& byteArray) {
    if (!m_controlSocket || m_controlSocket->state() != QAbstractSocket::ConnectedState)
        return false;
    const qint64 written = m_controlSocket->write(byteArray);
    if (written == byteArray.size())
        return true;
    reportShortWrite("write", written, byteArray.size(), m_controlSocket->errorString());
    // The sender may be a receiver of this connection's data: the handling waits for the event loop.
    if (written < 0 && !m_controlSocketBroken) {
        m_controlSocketBroken = true;
        QMetaObject::invokeMethod(this, &DeviceConnection::handleBrokenSocket, Qt::QueuedConnection);
    }
    return false;
}

// Runs queued after a failed write, or directly after a failed read. It does nothing once the flag
// was cleared or the state left eConnected in the meantime.
void DeviceConnection::handleBrokenSocket() {
    // Cleared by a disconnection or a new connection meanwhile.
    if (!m_controlSocketBroken || !m_controlSocket || m_connectState != Device::eConnected)
        return;
    // An unbuffered socket whose write failed stays "connected"; one whose read failed is closed
    // already, and neither says disconnected().
    switch (m_controlSocket->state()) {
    case QAbstractSocket::ConnectedState:
        onSocketError(m_controlSocket->error());
        // The socket's disconnected() drives the handling once.
        m_controlSocket->abort();
        break;
    case QAbstractSocket::UnconnectedState:
        onSocketError(m_controlSocket->error());
        socketDisconnected();
        break;
    default:
        break;
    }
}

// Always returns false, so a caller can chain it after || and return its value. The log is
// rate-limited.
bool DeviceConnection::reportShortWrite(const char* what, qint64 written, qint64 size,
                                        const QString& reason) {
    if (m_writeErrorLog.admit(getLogger(), Level::getError()))
        Log4CxxPrintWrapper::print(getLogger(), Level::getError(), "%s to %s failed: %lld of %lld bytes (%s)",
                                   what, ipBytes().constData(), static_cast<long long>(written),
                                   static_cast<long long>(size), reason.toLocal8Bit().constData());
    return false;
}

// Needs a connected control socket on both paths. The shared path reports errno, with -1 as the
// written count. The per-connection path needs a bound socket and sends to the TCP peer at the
// fixed UDP port.
bool DeviceConnection::sendUdpDataToHost(const QByteArray& byteArray) {
    if (!m_controlSocket || m_controlSocket->state() != QAbstractSocket::ConnectedState)
        return false;
    if (m_sharedSocket) {
        return m_sharedSocket->send(byteArray, m_unitAddress, QX5200_UDP_COMMUNICATION_PORT) ||
               reportShortWrite("datagram", -1, byteArray.size(),
                                QString::fromLocal8Bit(std::strerror(errno)));
    }
    if (!m_dataSocket || m_dataSocket->state() != QAbstractSocket::BoundState)
        return false;
    const qint64 written =
        m_dataSocket->writeDatagram(byteArray, m_controlSocket->peerAddress(), QX5200_UDP_COMMUNICATION_PORT);
    return written == byteArray.size() ||
           reportShortWrite("datagram", written, byteArray.size(), m_dataSocket->errorString());
}

// Trace-level only; it reads no state beyond the log arguments.
void DeviceConnection::socketStateChanged(QAbstractSocket::SocketState state) {
    Log4CxxPrintWrapper::print(
        getLogger(), Level::getTrace(), "Socket state of device %s (%u) changed to \"%d - %s\"",
        nameBytes().constData(), m_deviceInfo ? unsigned(m_deviceInfo->uniqueId()) : 0u, int(state),
        socketStateName(state));
}

// Called only after a failed per-connection bind; a null data socket logs just its heading.
void DeviceConnection::dumpSocketInfos() {
    dumpSocket(getLogger(), "control socket (TCP)", m_controlSocket);
    dumpSocket(getLogger(), "data socket (UDP)", m_dataSocket);
}

} // namespace quorix::Application
