#ifndef APPLICATION_DEVICE_DEVICECONNECTION_H
#define APPLICATION_DEVICE_DEVICECONNECTION_H

#include "application/application_export.h"

#include "device/Device.h"
#include "device/KeepAliveHandler.h"
#include "logtap/LogRateLimiter.h"
#include "scanlet/DeviceInfo.h"

#include <QAbstractSocket>
#include <QBasicTimer>
#include <QByteArray>
#include <QObject>
#include <QSharedPointer>

#include <log4cxx/logger.h>

class QHostAddress;
class QTcpSocket;
class QUdpSocket;

namespace quorix::Application {

class SharedDataSocket;

// Transport of one unit: TCP control connection, the thread's shared UDP data socket (one per process in
// the common case, whatever the number of units), reconnect with growing delays after a loss, and the
// keep-alive supervision that can declare the link lost.
//
// Signals are emitted from the read paths and the socket handlers, which go on using the object after the
// emit. A receiver that tears the connection down from one of its slots deletes it with deleteLater(),
// never directly; done() from a slot is fine, reading stops at once.
class APPLICATION_EXPORT DeviceConnection : public QObject {
    Q_OBJECT

public:
    static const quint16 QX5200_TCP_COMMUNICATION_PORT = 42001;
    static const quint16 QX5200_UDP_COMMUNICATION_PORT = 42001;
    // Receive budget per turn of the event loop; more pending input is read in a following turn.
    static constexpr qint64 MAX_TCP_BYTES_PER_TURN = 64 * 1024;
    static constexpr int MAX_DATAGRAMS_PER_TURN = 256;
    static constexpr int DATA_SOCKET_RECEIVE_BUFFER_SIZE = 4 * 1024 * 1024;

    DeviceConnection(Scanlet::DeviceInfoPtr info, QObject* parent = nullptr);
    ~DeviceConnection() override;

    bool init();
    void done();

    void enableBrokenConnectionDetection(bool enable);

    Device::CONNECT_STATE getConnectState() const;
    void setConnectState(Device::CONNECT_STATE state);
    bool isConnected() const;
    bool isAlive() const;
    bool islocalHostAvailable() const;
    unsigned short supervisionMessagesPort() const;
    unsigned short logMessagesPort() const;
    void dumpSocketInfos();

    // Binds a data socket of its own, as connections made after setPerConnectionDataSocketsForTesting(true)
    // do: the given local address, a port of its own (no address sharing), a large receive buffer.
    static bool bindDataSocketTo(QUdpSocket& socket, const QHostAddress& localAddress);

    // Hands one datagram that arrived on the shared data socket from this connection's unit to the
    // receivers of newUdpDataReceived().
    void deliverDatagram(const char* data, int size);

    // Connections made after this call bind a data socket each instead of sharing one (for measuring the
    // difference only).
    static void setPerConnectionDataSocketsForTesting(bool perConnection);

    // A connect that neither completes nor fails within this time is given up; the back-off goes on.
    static constexpr int CONNECT_TIMEOUT_MS = 5000;
    // The back-off starts again from its initial delay only once a connection has stayed up this long.
    static constexpr int STABLE_CONNECTION_MS = 10000;
    // The operating system's probes on an idle control socket: a unit that restarted answers the first one
    // with a reset. A unit that is gone is found by the keep-alive handler long before the last probe.
    static constexpr int TCP_KEEPALIVE_IDLE_S = 4;
    static constexpr int TCP_KEEPALIVE_INTERVAL_S = 2;
    static constexpr int TCP_KEEPALIVE_COUNT = 10;

    // Test hooks: shorter reconnect delays and a view of the current one, shorter connect time-out and
    // stable time, the keep-alive handler.
    void setReconnectDelaysForTesting(int initialMilliseconds, int maximumMilliseconds);
    void setConnectTimeoutsForTesting(int connectMilliseconds, int stableMilliseconds);
    // Switches the operating system's keep-alive probes on the control socket (on by default); a connected
    // socket takes the change at once.
    void setTcpKeepAliveProbesForTesting(bool enabled);
    int reconnectDelay() const;
    KeepAliveHandler& keepAliveHandler();
    // Datagrams from this connection's unit since the connection object was made.
    quint64 datagramsReceived() const { return m_datagramsReceived; }

public Q_SLOTS:
    void connectDevice();
    void activateDeviceConnection();
    void disconnectDevice(bool manuallyDisconnecting);
    void connectionLost();
    // False when the link is not up or the bytes did not all leave.
    bool sendTcpDataToHost(const QByteArray& byteArray);
    bool sendUdpDataToHost(const QByteArray& byteArray);

Q_SIGNALS:
    void connectionStateChanged(quorix::Application::Device::CONNECT_STATE state,
                                quorix::Scanlet::DeviceIdentification id);
    void deviceConnected();
    void deviceDisconnected();
    void aliveStateChanged();
    void newTcpDataReceived(const QByteArray& data);
    void newUdpDataReceived(const QByteArray& data);
    void sendClientConfigurationMessage();
    void sendAliveMessage();

protected:
    void sendClientConfiguration();
    void timerEvent(QTimerEvent* event) override;

private Q_SLOTS:
    void socketConnected();
    void socketDisconnected();
    void socketStateChanged(QAbstractSocket::SocketState state);
    void bindDataSocket();
    void unbindDataSocket();
    void tryReconnect();
    void onKeepAliveTimeout();
    void onSocketError(QAbstractSocket::SocketError error);
    void readDataFromTcpSocket();
    void handleBrokenSocket();
    void readDataFromUdpSocket();
    void continueReading();
    void onConnectTimeout();

private:
    // Logs a write that did not take all its bytes (rate-limited); false.
    bool reportShortWrite(const char* what, qint64 written, qint64 size, const QString& reason);
    void scheduleReconnect(int delay);
    void restartBackOff();
    void scheduleReadContinuation();
    void applyTcpKeepAliveProbes();
    QByteArray nameBytes() const;
    QByteArray ipBytes() const;
    static const log4cxx::LoggerPtr& getLogger();

    bool m_manuallyDisconnecting = false;
    bool m_handlingDisconnection = false;
    QTcpSocket* m_controlSocket = nullptr;
    // Only with per-connection data sockets.
    QUdpSocket* m_dataSocket = nullptr;
    QSharedPointer<SharedDataSocket> m_sharedSocket;
    quint32 m_unitAddress = 0;
    Device::CONNECT_STATE m_connectState = Device::eDisconnected_initial;
    Scanlet::DeviceInfoPtr m_deviceInfo;
    int m_reconnectAttempts = 0;
    int m_initialReconnectDelay = 200;
    int m_reconnectDelay = 200;
    int m_maximumReconnectDelay = 30000;
    // Single shots, without a QObject each.
    QBasicTimer m_reconnectTimer;
    QBasicTimer m_connectTimer;
    QBasicTimer m_stableTimer;
    // Zero-delay continuation of reading while input is still pending.
    QBasicTimer m_readContinuation;
    int m_connectTimeout = CONNECT_TIMEOUT_MS;
    int m_stableTime = STABLE_CONNECTION_MS;
    // The data socket's read buffer, reused while no receiver keeps a datagram.
    // A read or write of the control socket failed; the handling is on its way.
    bool m_controlSocketBroken = false;
    bool m_tcpKeepAliveProbes = true;
    QByteArray m_datagram;
    quint64 m_datagramsReceived = 0;
    log4cxx::helpers::LogRateLimiter m_droppedDatagramLog{"dropped datagram"};
    log4cxx::helpers::LogRateLimiter m_socketErrorLog{"TcpSocket error"};
    log4cxx::helpers::LogRateLimiter m_writeErrorLog{"write error"};
    KeepAliveHandler m_keepAliveHandler;
};

} // namespace quorix::Application

#endif
