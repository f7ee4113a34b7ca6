// DeviceConnection and its keep-alive supervision end to end against simulated units on loopback.
// Each unit gets a fresh address of the test's loopback block; nothing ever listens on the block's last
// address, so a connect there is refused and a datagram from there is foreign.
#include "device/DeviceConnection.h"
#include "device/SharedDataSocket.h"

#include "DispatcherTestMain.h"
#include "WireBytes.h"
#include "communication/MessageSubType.h"
#include "communication/SerialPacketFraming.h"
#include "communication/general/AliveMessage.h"
#include "communication/general/ClientConfigurationMessage.h"
#include "communication/general/IdentificationMessage.h"
#include "testsupport/LoopbackBlock.h"
#include "testsupport/MemoryAppender.h"
#include "unitsim/DataStreamModel.h"
#include "unitsim/KeepAliveModel.h"
#include "unitsim/UnitSimulator.h"

#include <QFile>
#include <QNetworkDatagram>
#include <QPointer>
#include <QRegularExpression>
#include <QSet>
#include <QSignalSpy>
#include <QTcpServer>
#include <QTcpSocket>
#include <QTest>
#include <QTimer>
#include <QUdpSocket>
#include <QtEndian>

#include <algorithm>
#include <functional>
#include <memory>

#include <arpa/inet.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

using quorix::Application::Device;
using quorix::Application::DeviceConnection;
using quorix::Application::KeepAliveHandler;
using quorix::Application::SharedDataSocket;
using quorix::Scanlet::DeviceInfoPtr;
using quorix::Simulator::FailureMode;
using quorix::Simulator::ReceivedMessage;
using quorix::Simulator::UnitProfile;
using quorix::Simulator::UnitSimulator;
using quorix::testsupport::LoopbackBlock;

namespace {

// Upper bound for every QTRY wait and blocking socket wait in these tests; a condition that holds
// earlier ends the wait at once, so this value only costs time when a test is about to fail
// anyway.
constexpr int kWaitMs = 10000;

// The control socket writes straight into the kernel; only what the kernel cannot take yet keeps a
// close pending.
QByteArray moreThanTheKernelTakes() {
    // Sixteen MiB of zero bytes; manualDisconnect and connectionLostDisconnectsOnce queue this and
    // then call disconnectDevice(false) to hold the control socket in ClosingState while they act.
    return QByteArray(16 * 1024 * 1024, '\0');
}

QHostAddress refusingAddress() {
    // Used as the peer for refused connects and as the bind address of foreign senders;
    // unitAddress() is meant to stay below it, so no unit of these tests owns it.
    return LoopbackBlock::forThisTest().address(LoopbackBlock::LAST_HOST);
}

// What the kernel grants a socket that asks for this receive buffer (twice the request, at most twice
// net.core.rmem_max).
int grantedReceiveBuffer(int asked) {
    // The doubling and the clamp to rmem_max are applied here by hand, so the result can be
    // compared with a receive-buffer size before any socket exists.
    QFile limit(QStringLiteral("/proc/sys/net/core/rmem_max"));
    // An unreadable limit file yields 0, which makes datagramFloodIsReadInBatches skip instead of
    // fail.
    if (!limit.open(QIODevice::ReadOnly))
        return 0;
    // A limit that does not parse as a number also yields 0. Example: asked 4000000 with rmem_max
    // 1000000 gives 2 * 1000000 = 2000000 bytes.
    return 2 * qMin(asked, limit.readAll().trimmed().toInt());
}

// A fresh unit address on each call, never the refusing one.
QHostAddress unitAddress() {
    // One counter for the whole test process, so consecutive tests and consecutive units within a
    // test get distinct addresses until the sequence wraps.
    static int index = 0;
    // The index wraps every LAST_HOST - 1 calls. Example, assuming FIRST_HOST 1 and LAST_HOST 10:
    // calls 0 to 8 yield hosts 1 to 9, and the tenth call yields host 1 again.
    return LoopbackBlock::forThisTest().address(LoopbackBlock::FIRST_HOST +
                                                index++ % (LoopbackBlock::LAST_HOST - 1));
}

// The name given here is the one the connection's log lines use, as with SILENT and LOST in the
// tests below.
DeviceInfoPtr deviceInfo(const QHostAddress& address, const QString& name) {
    const DeviceInfoPtr info = DeviceInfoPtr::create();
    info->setDeviceIP(address);
    info->setDeviceName(name);
    return info;
}

// Starts a simulated unit with the profile of unit 0 but at a fresh address, so units of different
// tests do not collide on one address and port.
std::unique_ptr<UnitSimulator> startUnit() {
    UnitProfile profile = UnitProfile::forUnit(0);
    profile.address = unitAddress();
    auto unit = std::make_unique<UnitSimulator>(profile);
    // A unit that cannot start gives nullptr; every caller checks it with QVERIFY before using it.
    if (!unit->start())
        return nullptr;
    return unit;
}

// What the device object does with a connection: answers its requests for the client configuration and
// for a sign of life with the messages the unit expects.
class Client {
public:
    // Both request handlers are connected before init() and before broken-connection detection is
    // enabled, so no request emitted during setup is missed. Using the connection itself as
    // context object disconnects them when it is deleted.
    explicit Client(const QHostAddress& address, const QString& name = QStringLiteral("UNIT"))
        : info(deviceInfo(address, name))
        , m_owned(std::make_unique<DeviceConnection>(info))
        , connection(*m_owned) {
        QObject::connect(&connection, &DeviceConnection::sendClientConfigurationMessage, &connection, [this] {
            communication::general::ClientConfigurationMessage message;
            message.setupCommonHeader(1, communication::COMMAND, 1, 0);
            // The unit reports both ports back through its clientConfigured signal, which
            // connectOrder checks against supervisionMessagesPort().
            message.getData().setSupervisionMessagesPort(connection.supervisionMessagesPort());
            message.getData().setLogMessagesPort(connection.logMessagesPort());
            // The configuration goes over the control connection, the alive request over the data
            // socket; the unit logs them as Control and Data messages respectively.
            connection.sendTcpDataToHost(framed(message));
        });
        QObject::connect(&connection, &DeviceConnection::sendAliveMessage, &connection, [this] {
            communication::general::AliveMessage message;
            message.setupCommonHeader(1, communication::REQUEST, 2, 0);
            // A fixed transaction number; the tests only check that an ALIVE message arrived and
            // was answered, not which number it carried.
            message.getData().setTransactionNumber(42);
            connection.sendUdpDataToHost(framed(message));
        });
        connection.init();
        connection.enableBrokenConnectionDetection(true);
    }
    // While the client still owns the connection it ends its work here; after release() m_owned is
    // empty and done() is left to whoever took the connection.
    ~Client() {
        if (m_owned)
            connection.done();
    }
    // Hands the connection over; the client must not be used afterwards but for its deletion.
    DeviceConnection* release() { return m_owned.release(); }

    // Returns the first QTcpSocket child found, or nullptr when the connection has none.
    QTcpSocket* controlSocket() { return connection.findChild<QTcpSocket*>(); }
    // Where the unit's datagrams go: the shared data socket listens on every local address.
    QHostAddress dataAddress() { return controlSocket()->localAddress(); }

    // Declared before m_owned on purpose: members initialise in declaration order, so the
    // DeviceConnection is built from an already set info.
    DeviceInfoPtr info;

private:
    // Declared before connection, so the reference below binds to an object that already exists.
    std::unique_ptr<DeviceConnection> m_owned;

public:
    // Stays bound to the same object after release(); from then on its lifetime belongs to the
    // taker.
    DeviceConnection& connection;
};

// A unit that floods: a plain listener on the unit's control port, and a socket that sends datagrams from
// the unit's address.
class FloodingUnit {
public:
    // Each flooding unit takes its own fresh address, so two of them in one test are told apart by
    // their source address alone.
    FloodingUnit()
        : address(unitAddress()) {}
    bool start() {
        // Listens on the very port DeviceConnection connects to; the datagram socket takes an
        // ephemeral port on the unit's address, so its datagrams come from the unit's address but
        // not from any fixed port.
        return server.listen(address, DeviceConnection::QX5200_TCP_COMMUNICATION_PORT) &&
               datagrams.bind(address, 0);
    }
    // Both sockets' errors at once, because start() does not tell which of the two steps failed.
    QString errorString() const { return server.errorString() + QLatin1Char(' ') + datagrams.errorString(); }

    // Connects the client and returns the unit's end of the control connection.
    QTcpSocket* accept(Client& client) {
        // Activation comes first; the client's connect attempt is what the server then finds in
        // its queue.
        client.connection.activateDeviceConnection();
        if (!server.waitForNewConnection(kWaitMs))
            return nullptr;
        // The caller owns the returned socket; the tests wrap it in a unique_ptr.
        QTcpSocket* peer = server.nextPendingConnection();
        // Accepting is not enough: the client must have run its own connect handling too, or later
        // sends could race the connected state.
        if (!QTest::qWaitFor([&] { return client.connection.isConnected(); }, kWaitMs)) {
            // The accepted socket is deleted here because nullptr is returned and nobody else
            // holds it.
            delete peer;
            return nullptr;
        }
        return peer;
    }

    void sendDatagram(quint32 sequence, const QHostAddress& to, quint16 port) {
        // The payload is the sequence number as four big-endian bytes, e.g. 1 gives 00 00 00 01;
        // the receivers decode it with qFromBigEndian and check order.
        const quint32 bytes = qToBigEndian(sequence);
        datagrams.writeDatagram(reinterpret_cast<const char*>(&bytes), sizeof bytes, to, port);
    }

    QHostAddress address;
    QTcpServer server;
    QUdpSocket datagrams;
};

// A listener whose accept queue is full: the kernel drops further SYNs, so a connect there neither
// completes nor fails, as towards a silent routed address.
class SilentListener {
public:
    // Takes a fresh address so its port does not clash with a unit listener in the same test.
    SilentListener()
        : address(unitAddress()) {}
    // Closes the raw descriptor only if start() got one; -1 marks none.
    ~SilentListener() {
        if (m_fd >= 0)
            ::close(m_fd);
    }
    // Built with plain sockets rather than QTcpServer so the backlog can be set to 0 and nothing
    // ever accepts.
    bool start() {
        m_fd = ::socket(AF_INET, SOCK_STREAM, 0);
        sockaddr_in local{};
        local.sin_family = AF_INET;
        local.sin_port = htons(DeviceConnection::QX5200_TCP_COMMUNICATION_PORT);
        local.sin_addr.s_addr = htonl(address.toIPv4Address());
        // m_fd is tested first, so bind and listen run only on a valid descriptor; any failing
        // step makes start() return false.
        if (m_fd < 0 || ::bind(m_fd, reinterpret_cast<sockaddr*>(&local), sizeof local) != 0 ||
            ::listen(m_fd, 0) != 0)
            return false;
        // Never accepted: it fills the queue.
        m_filler.connectToHost(address, DeviceConnection::QX5200_TCP_COMMUNICATION_PORT);
        // The filler's handshake completes in the kernel although nothing accepts it; that
        // connection takes the single queue slot.
        return m_filler.waitForConnected(kWaitMs);
    }

    QHostAddress address;

private:
    // -1 until start() creates the socket, and stays -1 if socket() failed.
    int m_fd = -1;
    // A Qt socket rather than a raw one, so waitForConnected gives a bounded wait for the filling
    // connection.
    QTcpSocket m_filler;
};

// What arrived between two ticks of a zero-interval timer, that is in one turn of the event loop.
class TurnLog : public QObject {
public:
    // A zero-interval timer fires once per pass of the event loop, so each timeout opens a new
    // bucket and amounts[i] is what arrived in pass i.
    TurnLog() {
        connect(&m_timer, &QTimer::timeout, this, [this] { amounts.append(0); });
        // Started in the constructor, so the log must be created before the data it measures
        // starts to flow.
        m_timer.start(0);
    }
    // Adds to the bucket of the current pass; amounts starts with one entry, so a delivery before
    // the first tick still has a bucket.
    void add(qint64 amount) { amounts.last() += amount; }
    // amounts starts with one element and only grows, so max_element always has something to point
    // at.
    qint64 largest() const { return *std::max_element(amounts.cbegin(), amounts.cend()); }

    QList<qint64> amounts{0};

private:
    QTimer m_timer;
};

using States = QList<Device::CONNECT_STATE>;

// The connect states in the order they were entered, with the reconnect delay at each change.
class StateLog : public QObject {
public:
    // The lambda's context is the log itself, so the connection is dropped when the log goes; the
    // captured connection must outlive the log, which holds in the tests since each log is
    // declared after its Client.
    explicit StateLog(DeviceConnection& connection) {
        connect(&connection, &DeviceConnection::connectionStateChanged, this,
                [this, &connection](Device::CONNECT_STATE state) {
                    states.append(state);
                    // The delay is read at the moment of the change, so it is the delay already
                    // scheduled when a broken state is entered and the one in force when a connect
                    // attempt begins.
                    delays.append(connection.reconnectDelay());
                });
    }
    // Counts entries, not distinct runs: two separate broken phases count as two.
    int count(Device::CONNECT_STATE state) const { return int(states.count(state)); }
    // The delay in force at each connect attempt from the given change on.
    QList<int> attemptDelays(int from = 0) const {
        // Keeps the delays at eConnecting entries only. Example: states Connecting, Broken,
        // Connecting with delays 50, 50, 100 give 50, 100.
        QList<int> delaysAtAttempts;
        for (int i = from; i < states.size(); ++i) {
            if (states.at(i) == Device::eConnecting)
                delaysAtAttempts.append(delays.at(i));
        }
        return delaysAtAttempts;
    }

    // Parallel to delays: entry i of each belongs to the same change.
    States states;
    QList<int> delays;
};

} // namespace

class tst_DeviceConnection : public QObject {
    Q_OBJECT

private Q_SLOTS:
    // Runs once for the whole class, before any test function.
    void initTestCase();
    // Runs before each test function and each data row, so every log count below covers one test
    // run only.
    void init();

    void connectOrder();
    void periodicDatagramsReachUdpSignal();
    void silenceRescueBrokenLoss();
    void dropReconnectsAfterInitialDelay();
    void backOffDoubles();
    void silentConnectTimesOut();
    void instantCloseBacksOff();
    void backOffRestarts_data();
    void backOffRestarts();
    void manualDisconnect_data();
    void manualDisconnect();
    void connectionLostDisconnectsOnce_data();
    void connectionLostDisconnectsOnce();
    void foreignDatagramIsDropped();
    void foreignDatagramFloodIsLoggedSparingly();
    void repeatedErrorsWhileBroken();
    void dataSocketBinding();
    void dataSocketIsShared();
    void tcpFloodIsReadInSlices();
    void datagramFloodIsReadInBatches();
    void nestedEventLoopInAReceiverKeepsTheOrder();
    void doneStopsReading_data();
    void doneStopsReading();
    void deleteLaterFromSlot_data();
    void deleteLaterFromSlot();

private:
    // Collects every log event of the process; tests count events by level, logger and exact
    // message.
    quorix::testsupport::MemoryAppenderPtr m_log;
};

void tst_DeviceConnection::initTestCase() {
    // Installs the memory appender as the log sink and keeps it for counting.
    m_log = quorix::testsupport::configureQuietLogging();
}

void tst_DeviceConnection::init() {
    // Empties the collected events; without this, counts from earlier tests would add up.
    m_log->clear();
}

void tst_DeviceConnection::connectOrder() {
    const std::unique_ptr<UnitSimulator> unit = startUnit();
    QVERIFY(unit);
    Client client(unit->profile().address);
    DeviceConnection& connection = client.connection;
    // Before activation no data socket is bound for this connection.
    QVERIFY(!connection.islocalHostAvailable());

    QStringList events;
    connect(&connection, &DeviceConnection::sendClientConfigurationMessage, this, [&] {
        // Records whether the data socket is already bound when the configuration is requested,
        // showing that binding happens before the configuration names its port.
        events << QStringLiteral("client configuration, data socket bound: %1")
                      .arg(connection.islocalHostAvailable());
    });
    connect(&connection, &DeviceConnection::deviceConnected, this,
            [&] { events << QStringLiteral("deviceConnected"); });
    connect(&connection, &DeviceConnection::connectionStateChanged, this,
            [&](Device::CONNECT_STATE state, quorix::Scanlet::DeviceIdentification id) {
                events << QStringLiteral("state %1").arg(state);
                // A failing QCOMPARE here records the failure and returns from the lambda only;
                // the test goes on and is reported as failed.
                QCOMPARE(id, unit->unitId());
            });
    QSignalSpy configured(unit.get(), &UnitSimulator::clientConfigured);

    connection.activateDeviceConnection();
    QTRY_COMPARE_WITH_TIMEOUT(connection.getConnectState(), Device::eConnected, kWaitMs);
    // The two state entries hold the enum's numeric values; the order shows the configuration
    // request and deviceConnected both fall between entering connecting and entering connected.
    QCOMPARE(events, QStringList({QStringLiteral("state 3"),
                                  QStringLiteral("client configuration, data socket bound: 1"),
                                  QStringLiteral("deviceConnected"), QStringLiteral("state 4")}));
    QVERIFY(connection.isConnected());

    QTRY_COMPARE_WITH_TIMEOUT(configured.count(), 1, kWaitMs);
    // The unit saw the client's configuration with the local address of the control connection,
    // the interface the client's data socket is reached on.
    QCOMPARE(configured.at(0).at(0).value<QHostAddress>(), client.controlSocket()->localAddress());
    QCOMPARE(configured.at(0).at(1).value<quint16>(), connection.supervisionMessagesPort());
    QCOMPARE(configured.at(0).at(2).value<quint16>(), connection.supervisionMessagesPort());
    // A zero port would mean no data socket was bound.
    QVERIFY(connection.supervisionMessagesPort() != 0);
    // The only control message the unit got during the connect is the client configuration.
    QCOMPARE(unit->receivedSubTypes(ReceivedMessage::Control),
             QList<quint16>({communication::CLIENT_CONFIGURATION}));

    // Connecting again is not needed; the id is the unit's unsigned IPv4 number.
    connection.connectDevice();
    // The id in the log line is the unit's own unitId(), formatted as a number next to the address
    // and the device name.
    QCOMPARE(m_log->count(
                 "DEBUG", "quorix.Application.DeviceConnection",
                 QStringLiteral("connecting device %1 (%2 - UNIT) not needed - device is already connected")
                     .arg(unit->profile().address.toString())
                     .arg(unit->unitId())
                     .toStdString()),
             1);
    QCOMPARE(connection.getConnectState(), Device::eConnected);
    // The extra connectDevice() opened no second connection.
    QCOMPARE(unit->acceptedConnections(), 1);
}

void tst_DeviceConnection::periodicDatagramsReachUdpSignal() {
    const std::unique_ptr<UnitSimulator> unit = startUnit();
    QVERIFY(unit);
    // A datagram every 20 ms lets three of them arrive well within the wait.
    unit->dataStream().setIntervalMs(20);
    Client client(unit->profile().address);
    QSignalSpy datagrams(&client.connection, &DeviceConnection::newUdpDataReceived);

    client.connection.activateDeviceConnection();
    QTRY_VERIFY_WITH_TIMEOUT(datagrams.count() >= 3, kWaitMs);
    // Each datagram handed out by the connection is whole: it decodes as a message header.
    for (const QList<QVariant>& arguments : std::as_const(datagrams)) {
        const QByteArray datagram = arguments.at(0).toByteArray();
        communication::MessageHeader header;
        QVERIFY(
            header.decode(reinterpret_cast<const uint8_t*>(datagram.constData()), size_t(datagram.size())));
    }
    // With datagrams flowing the keep-alive handler stays in eAlive without any alive exchange.
    QCOMPARE(client.connection.keepAliveHandler().aliveState(), KeepAliveHandler::eAlive);
}

void tst_DeviceConnection::silenceRescueBrokenLoss() {
    const std::unique_ptr<UnitSimulator> unit = startUnit();
    QVERIFY(unit);
    // With the stream stopped, the only signs of life are the unit's answers to alive requests.
    unit->dataStream().stop();
    Client client(unit->profile().address, QStringLiteral("SILENT"));
    DeviceConnection& connection = client.connection;
    KeepAliveHandler& handler = connection.keepAliveHandler();
    // No reconnect within the test.
    connection.setReconnectDelaysForTesting(60000, 60000);
    // A short interval makes silence noticed within about a tenth of a second.
    handler.setTimeoutIntervalForTesting(100);
    QList<KeepAliveHandler::State> states;
    // Records every handler state from the start, so the rescue and the recovery after it can both
    // be found in order.
    connect(&handler, &KeepAliveHandler::aliveStateChanged, this,
            [&] { states.append(handler.aliveState()); });

    connection.activateDeviceConnection();
    QTRY_COMPARE_WITH_TIMEOUT(connection.getConnectState(), Device::eConnected, kWaitMs);
    // Silence asks for a sign of life; the unit answers the alive request.
    QTRY_VERIFY_WITH_TIMEOUT(states.contains(KeepAliveHandler::eRescue), kWaitMs);
    QTRY_VERIFY_WITH_TIMEOUT(unit->keepAlive().answeredRequests() >= 1, kWaitMs);
    // Looks only at states after the first eRescue, so the initial eAlive does not satisfy the
    // check.
    QTRY_VERIFY_WITH_TIMEOUT(
        states.mid(states.indexOf(KeepAliveHandler::eRescue)).contains(KeepAliveHandler::eAlive), kWaitMs);
    // The alive request reached the unit over the data path.
    QVERIFY(unit->receivedSubTypes(ReceivedMessage::Data).contains(communication::ALIVE));

    // A silent unit is broken after two ticks and given up on the eleventh timeout since its last sign
    // of life.
    int timeouts = 0;
    // Counts handler timeouts since the last sign of life; the handler below resets it whenever
    // eAlive is entered.
    connect(&handler, &KeepAliveHandler::timeout, this, [&] { ++timeouts; });
    connect(&handler, &KeepAliveHandler::aliveStateChanged, this, [&] {
        if (handler.aliveState() == KeepAliveHandler::eAlive)
            timeouts = 0;
    });
    QSignalSpy disconnected(&connection, &DeviceConnection::deviceDisconnected);
    // Created after the connection is up, so it logs only the changes caused by the silence.
    StateLog log(connection);
    // From here the unit answers nothing, neither datagrams nor alive requests.
    unit->setFailureMode(FailureMode::Silent);
    // With 20 ms ticks the eleven timeouts take about 220 ms.
    handler.setTimeoutIntervalForTesting(20);
    QTRY_COMPARE_WITH_TIMEOUT(connection.getConnectState(), Device::eDisconnected_broken, kWaitMs);
    QCOMPARE(timeouts, 11);
    QCOMPARE(disconnected.count(), 1);
    // Only one state change: the 60 s reconnect delay keeps a reconnect out of the test.
    QCOMPARE(log.states, States({Device::eDisconnected_broken}));
    QVERIFY(states.contains(KeepAliveHandler::eBroken));
    // Matched verbatim, so any change to the message text breaks this count.
    QCOMPARE(m_log->count("DEBUG", "quorix.Application.DeviceConnection",
                          "try to reconnect to device to device after 10 timeouts"),
             1);
    QCOMPARE(m_log->count("ERROR", "quorix.Application.DeviceConnection",
                          QStringLiteral("connection to QX5200 device (SILENT, id: %1, ip: %2) has been lost")
                              .arg(unit->unitId())
                              .arg(unit->profile().address.toString())
                              .toStdString()),
             1);
    // The handler is off until the next connection.
    QTest::qWait(100);
    // Five intervals pass without a timeout: the handler stopped when the connection was given up.
    QCOMPARE(timeouts, 11);
    QCOMPARE(handler.aliveState(), KeepAliveHandler::eUnknown);
}

void tst_DeviceConnection::dropReconnectsAfterInitialDelay() {
    const std::unique_ptr<UnitSimulator> unit = startUnit();
    QVERIFY(unit);
    Client client(unit->profile().address);
    DeviceConnection& connection = client.connection;
    connection.setReconnectDelaysForTesting(50, 400);
    connection.setConnectTimeoutsForTesting(5000, 100);
    StateLog log(connection);
    QSignalSpy disconnected(&connection, &DeviceConnection::deviceDisconnected);
    QSignalSpy configured(unit.get(), &UnitSimulator::clientConfigured);

    connection.activateDeviceConnection();
    QTRY_COMPARE_WITH_TIMEOUT(connection.getConnectState(), Device::eConnected, kWaitMs);
    // The unit has processed the first configuration before the drop.
    QTRY_COMPARE_WITH_TIMEOUT(configured.count(), 1, kWaitMs);
    // Up long enough: the back-off starts from the beginning.
    QTRY_COMPARE_WITH_TIMEOUT(connection.reconnectDelay(), 50, kWaitMs);
    // Closes the unit's side of every open control connection.
    unit->dropConnections();
    // The first two entries are the initial connect; the other three come from the drop and the
    // reconnect.
    QTRY_COMPARE_WITH_TIMEOUT(log.states.size(), 5, kWaitMs);
    // The peer's close gives an error and a disconnection, but one broken state.
    QCOMPARE(log.states, States({Device::eConnecting, Device::eConnected, Device::eDisconnected_broken,
                                 Device::eConnecting, Device::eConnected}));
    // The reconnect step was scheduled with, and ran at, the initial delay.
    QCOMPARE(log.delays.at(2), 50);
    // Index 2 is the broken state, where the step is scheduled; index 3 is the attempt that step
    // starts.
    QCOMPARE(log.delays.at(3), 50);
    QCOMPARE(disconnected.count(), 1);
    // The reconnect sent the configuration a second time.
    QTRY_COMPARE_WITH_TIMEOUT(configured.count(), 2, kWaitMs);

    // One chain of steps: no further attempt once connected.
    QTest::qWait(500);
    QCOMPARE(log.states.size(), 5);
    QCOMPARE(unit->acceptedConnections(), 2);
    QCOMPARE(connection.reconnectDelay(), 50);
}

void tst_DeviceConnection::backOffDoubles() {
    // Every attempt to this address is refused, so the back-off chain never ends by itself.
    Client client(refusingAddress());
    DeviceConnection& connection = client.connection;
    connection.setReconnectDelaysForTesting(50, 400);
    StateLog log(connection);

    connection.activateDeviceConnection();
    // Stop between two attempts, after the sixth refusal: the next attempt is 400 ms away.
    QTRY_VERIFY_WITH_TIMEOUT(log.count(Device::eDisconnected_broken) >= 6, kWaitMs);
    // The manual disconnect ends the chain; the captured delays are all from before it.
    connection.disconnectDevice(true);

    // The delay in force at each attempt: the initial one, then doubled up to the maximum.
    const QList<int> attemptDelays = log.attemptDelays();
    // Each refusal doubles the delay up to the maximum: 50, 100, 200, 400, then 400 again because
    // doubling is capped.
    QCOMPARE(attemptDelays.mid(0, 6), QList<int>({50, 100, 200, 400, 400, 400}));
    // Every refused attempt is one broken state.
    QCOMPARE(log.count(Device::eDisconnected_broken), log.count(Device::eConnecting));
}

void tst_DeviceConnection::silentConnectTimesOut() {
    SilentListener listener;
    QVERIFY2(listener.start(), "no listener with a full accept queue");
    Client client(listener.address, QStringLiteral("SILENT"));
    DeviceConnection& connection = client.connection;
    connection.setReconnectDelaysForTesting(50, 400);
    // A 300 ms connect time-out; the warning below names that value.
    connection.setConnectTimeoutsForTesting(300, 10000);
    StateLog log(connection);

    connection.activateDeviceConnection();
    // Each attempt is given up after the time-out and the back-off chain goes on.
    QTRY_VERIFY_WITH_TIMEOUT(log.count(Device::eConnecting) >= 3, kWaitMs);
    QVERIFY(log.count(Device::eDisconnected_broken) >= 2);
    // Each timed-out attempt logs a warning with the address and the time-out.
    QVERIFY(m_log->count("WARN", "quorix.Application.DeviceConnection",
                         QStringLiteral("connecting to %1 timed out after 300 ms")
                             .arg(listener.address.toString())
                             .toStdString()) >= 2);
    QVERIFY(!connection.isConnected());
    connection.disconnectDevice(true);
    // A manual disconnect ends the chain also while a connect is hanging.
    QCOMPARE(connection.getConnectState(), Device::eDisconnected_manual);
}

void tst_DeviceConnection::instantCloseBacksOff() {
    const std::unique_ptr<UnitSimulator> unit = startUnit();
    QVERIFY(unit);
    // The unit accepts each connection and then closes it at once.
    unit->setFailureMode(FailureMode::Drop);
    Client client(unit->profile().address);
    DeviceConnection& connection = client.connection;
    connection.setReconnectDelaysForTesting(20, 160);
    // A long connect time-out rules out time-outs as the cause of the broken states.
    connection.setConnectTimeoutsForTesting(5000, 60000);
    StateLog log(connection);

    connection.activateDeviceConnection();
    QTRY_VERIFY_WITH_TIMEOUT(log.count(Device::eConnecting) >= 6, kWaitMs);
    connection.disconnectDevice(true);
    // Connections that do not stay up do not restart the back-off.
    const QList<int> attemptDelays = log.attemptDelays();
    // A connection that closes right away leaves the delay doubling: 20, 40, 80, 160, 160, 160.
    QCOMPARE(attemptDelays.mid(0, 6), QList<int>({20, 40, 80, 160, 160, 160}));
}

void tst_DeviceConnection::backOffRestarts_data() {
    QTest::addColumn<bool>("disconnectFirst");

    // First row: the chain is ended by a manual disconnect and then activated anew.
    QTest::newRow("manual disconnect, then activation") << true;
    // Second row: activation while the chain is still running.
    QTest::newRow("activation during the chain") << false;
}

void tst_DeviceConnection::backOffRestarts() {
    QFETCH(bool, disconnectFirst);
    Client client(refusingAddress());
    DeviceConnection& connection = client.connection;
    connection.setReconnectDelaysForTesting(20, 160);
    StateLog log(connection);

    connection.activateDeviceConnection();
    // Refused attempts push the delay to the maximum; act between two attempts.
    QTRY_VERIFY_WITH_TIMEOUT(connection.reconnectDelay() == 160 &&
                                 client.controlSocket()->state() == QAbstractSocket::UnconnectedState,
                             kWaitMs);
    if (disconnectFirst) {
        connection.disconnectDevice(true);
        // A manual disconnect resets the delay at once.
        QCOMPARE(connection.reconnectDelay(), 20);
    }
    // Index of the first change after the new activation; earlier attempts are not counted.
    const int before = int(log.states.size());
    connection.activateDeviceConnection();
    QTRY_VERIFY_WITH_TIMEOUT(log.states.mid(before).count(Device::eConnecting) >= 4, kWaitMs);
    connection.disconnectDevice(true);

    // A fresh chain: the attempts run at the initial delay and double from there.
    const QList<int> attemptDelays = log.attemptDelays(before);
    // In both rows the new chain starts from 20 ms, so activation also resets a raised delay.
    QCOMPARE(attemptDelays.mid(0, 4), QList<int>({20, 40, 80, 160}));
}

void tst_DeviceConnection::manualDisconnect_data() {
    QTest::addColumn<bool>("withUnit");
    QTest::addColumn<QAbstractSocket::SocketState>("socketState");

    // The three rows end a connection that is up, one whose close waits for queued bytes, and a
    // connect still in progress.
    QTest::newRow("connected") << true << QAbstractSocket::ConnectedState;
    QTest::newRow("close pending") << true << QAbstractSocket::ClosingState;
    QTest::newRow("refused connect in progress") << false << QAbstractSocket::ConnectingState;
}

void tst_DeviceConnection::manualDisconnect() {
    QFETCH(bool, withUnit);
    QFETCH(QAbstractSocket::SocketState, socketState);
    // The refused row runs without a unit, so its client connects to the refusing address.
    const std::unique_ptr<UnitSimulator> unit = withUnit ? startUnit() : nullptr;
    QVERIFY(!withUnit || unit);
    Client client(unit ? unit->profile().address : refusingAddress());
    DeviceConnection& connection = client.connection;
    connection.setReconnectDelaysForTesting(20, 160);
    // A 20 ms keep-alive interval would produce several alive requests within the 200 ms check if
    // supervision were still running.
    connection.keepAliveHandler().setTimeoutIntervalForTesting(20);
    StateLog log(connection);
    QSignalSpy disconnected(&connection, &DeviceConnection::deviceDisconnected);

    connection.activateDeviceConnection();
    if (unit)
        QTRY_COMPARE_WITH_TIMEOUT(connection.getConnectState(), Device::eConnected, kWaitMs);
    if (socketState == QAbstractSocket::ClosingState) {
        // A plain disconnect waits for the written bytes to leave.
        connection.sendTcpDataToHost(moreThanTheKernelTakes());
        connection.disconnectDevice(false);
    }
    // Checked right after activation without running the event loop, so in the refused row the
    // refusal has not been processed yet and the socket is still connecting.
    QCOMPARE(client.controlSocket()->state(), socketState);
    const int acceptedBefore = unit ? unit->acceptedConnections() : 0;
    connection.disconnectDevice(true);
    // A connected socket may first flush what is still to be written.
    QTRY_COMPARE_WITH_TIMEOUT(connection.getConnectState(), Device::eDisconnected_manual, kWaitMs);
    QCOMPARE(disconnected.count(), 1);
    // The manual disconnect also releases the data socket.
    QVERIFY(!connection.islocalHostAvailable());
    // The next activation starts from the initial delay.
    QCOMPARE(connection.reconnectDelay(), 20);

    // No reconnect, no supervision, and nothing arrives late from the aborted socket.
    QSignalSpy aliveRequests(&connection, &DeviceConnection::sendAliveMessage);
    const int changes = int(log.states.size());
    // 200 ms covers ten keep-alive intervals and exceeds the 160 ms maximum reconnect delay.
    QTest::qWait(200);
    QCOMPARE(log.states.size(), changes);
    QCOMPARE(connection.getConnectState(), Device::eDisconnected_manual);
    QCOMPARE(disconnected.count(), 1);
    QCOMPARE(aliveRequests.count(), 0);
    QCOMPARE(connection.keepAliveHandler().aliveState(), KeepAliveHandler::eUnknown);
    if (unit)
        QCOMPARE(unit->acceptedConnections(), acceptedBefore);

    // Activating clears the manual flag: attempts start again.
    connection.activateDeviceConnection();
    if (unit) {
        QTRY_COMPARE_WITH_TIMEOUT(connection.getConnectState(), Device::eConnected, kWaitMs);
        QCOMPARE(unit->acceptedConnections(), acceptedBefore + 1);
    } else {
        // Without a unit, three new attempts show the chain runs again.
        QTRY_VERIFY_WITH_TIMEOUT(log.count(Device::eConnecting) >= 3, kWaitMs);
    }
    // Ends the attempts so none outlives the test.
    connection.disconnectDevice(true);
}

void tst_DeviceConnection::connectionLostDisconnectsOnce_data() {
    QTest::addColumn<QAbstractSocket::SocketState>("socketState");

    // Connection loss is checked on a socket that is up and on one whose close is still pending.
    QTest::newRow("connected") << QAbstractSocket::ConnectedState;
    QTest::newRow("close pending") << QAbstractSocket::ClosingState;
}

void tst_DeviceConnection::connectionLostDisconnectsOnce() {
    QFETCH(QAbstractSocket::SocketState, socketState);
    const std::unique_ptr<UnitSimulator> unit = startUnit();
    QVERIFY(unit);
    Client client(unit->profile().address, QStringLiteral("LOST"));
    DeviceConnection& connection = client.connection;
    connection.setReconnectDelaysForTesting(20, 160);
    connection.activateDeviceConnection();
    QTRY_COMPARE_WITH_TIMEOUT(connection.getConnectState(), Device::eConnected, kWaitMs);
    // Created after the connect, so the log holds only the changes caused by the loss.
    StateLog log(connection);
    QSignalSpy disconnected(&connection, &DeviceConnection::deviceDisconnected);
    if (socketState == QAbstractSocket::ClosingState) {
        connection.sendTcpDataToHost(moreThanTheKernelTakes());
        connection.disconnectDevice(false);
    }
    QCOMPARE(client.controlSocket()->state(), socketState);

    // Called directly; the disconnection signal and the broken state follow before it returns.
    connection.connectionLost();
    QCOMPARE(disconnected.count(), 1);
    QCOMPARE(connection.getConnectState(), Device::eDisconnected_broken);
    // The info line names the device; the test counts exactly one.
    QCOMPARE(
        m_log->count("INFO", "quorix.Application.DeviceConnection", "disconnected from QX5200 device (LOST)"),
        1);
    // Lost is not manual: the connection comes back, after one scheduled step.
    QTRY_COMPARE_WITH_TIMEOUT(connection.getConnectState(), Device::eConnected, kWaitMs);
    // The reconnect runs through one connecting state: no second chain is started.
    QCOMPARE(log.states, States({Device::eDisconnected_broken, Device::eConnecting, Device::eConnected}));
    QCOMPARE(disconnected.count(), 1);
    // The lost connection and its replacement are the unit's two accepted connections.
    QCOMPARE(unit->acceptedConnections(), 2);
}

void tst_DeviceConnection::foreignDatagramIsDropped() {
    const std::unique_ptr<UnitSimulator> unit = startUnit();
    QVERIFY(unit);
    // Stops the unit's own datagrams so that only the two sent below can reach the connection.
    unit->dataStream().stop();
    Client client(unit->profile().address);
    client.connection.activateDeviceConnection();
    QTRY_COMPARE_WITH_TIMEOUT(client.connection.getConnectState(), Device::eConnected, kWaitMs);
    QSignalSpy datagrams(&client.connection, &DeviceConnection::newUdpDataReceived);

    QUdpSocket foreign;
    // Bound to the refusing address, so the sender is not the unit's address.
    QVERIFY(foreign.bind(refusingAddress(), 0));
    QUdpSocket unitPeer;
    QVERIFY(unitPeer.bind(unit->profile().address, 0));
    const QHostAddress dataAddress = client.dataAddress();
    const quint16 dataPort = client.connection.supervisionMessagesPort();
    // writeDatagram returns the number of bytes sent; all 7 left.
    QCOMPARE(foreign.writeDatagram(QByteArrayLiteral("foreign"), dataAddress, dataPort), 7);
    // From the unit's address, any port, is accepted; it also shows the foreign one was read first.
    QCOMPARE(unitPeer.writeDatagram(QByteArrayLiteral("unit"), dataAddress, dataPort), 4);

    QTRY_COMPARE_WITH_TIMEOUT(datagrams.count(), 1, kWaitMs);
    // Exactly one datagram was handed out and it is the unit's; the foreign one was dropped.
    QCOMPARE(datagrams.at(0).at(0).toByteArray(), QByteArrayLiteral("unit"));
}

void tst_DeviceConnection::foreignDatagramFloodIsLoggedSparingly() {
    const std::unique_ptr<UnitSimulator> unit = startUnit();
    QVERIFY(unit);
    unit->dataStream().stop();
    // Few enough to fit the receive buffer even where the kernel grants no more than its default maximum.
    constexpr int kForeign = 300;
    {
        // The client lives only in this block; leaving it ends the connection's work, which is
        // when the final suppression line is expected.
        Client client(unit->profile().address);
        client.connection.activateDeviceConnection();
        QTRY_COMPARE_WITH_TIMEOUT(client.connection.getConnectState(), Device::eConnected, kWaitMs);
        QSignalSpy datagrams(&client.connection, &DeviceConnection::newUdpDataReceived);
        QUdpSocket foreign;
        QVERIFY2(foreign.bind(refusingAddress(), 0), qPrintable(foreign.errorString()));
        QUdpSocket unitPeer;
        QVERIFY2(unitPeer.bind(unit->profile().address, 0), qPrintable(unitPeer.errorString()));
        const QHostAddress dataAddress = client.dataAddress();
        const quint16 dataPort = client.connection.supervisionMessagesPort();
        for (int i = 0; i < kForeign; ++i)
            QCOMPARE(foreign.writeDatagram(QByteArrayLiteral("foreign"), dataAddress, dataPort), 7);
        QCOMPARE(unitPeer.writeDatagram(QByteArrayLiteral("unit"), dataAddress, dataPort), 4);
        // The unit's datagram was sent after all 300 foreign ones; its arrival shows they were all
        // read.
        QTRY_COMPARE_WITH_TIMEOUT(datagrams.count(), 1, kWaitMs);
    }

    // Every dropped datagram is either logged or counted in a suppression line (the last one when the
    // connection goes).
    const std::string dropped =
        QStringLiteral("dropped datagram from %1 (7 bytes)").arg(refusingAddress().toString()).toStdString();
    // Counts the drops logged in full, each naming the sender and size.
    const int logged = m_log->count("DEBUG", "quorix.Application.SharedDataSocket", dropped);
    int suppressed = 0;
    // Matches the summary line and captures how many drops it stands for.
    const QRegularExpression suppression(
        QStringLiteral("^(\\d+) similar lines suppressed \\(dropped datagram\\)$"));
    for (const auto& event : m_log->events()) {
        const QRegularExpressionMatch match = suppression.match(QString::fromStdString(event.message));
        if (match.hasMatch() && event.logger == "quorix.Application.SharedDataSocket")
            suppressed += match.captured(1).toInt();
    }
    // Rate limiting allows between 10 and 30 full lines for 300 drops.
    QVERIFY2(logged >= 10 && logged <= 30, qPrintable(QString::number(logged)));
    // Every dropped datagram is accounted for once, either logged or summarised.
    QCOMPARE(logged + suppressed, kForeign);
}

void tst_DeviceConnection::repeatedErrorsWhileBroken() {
    Client client(refusingAddress());
    DeviceConnection& connection = client.connection;
    // A 60 s delay holds the connection in the broken state for the whole test.
    connection.setReconnectDelaysForTesting(60000, 60000);
    StateLog log(connection);

    connection.activateDeviceConnection();
    QTRY_COMPARE_WITH_TIMEOUT(connection.getConnectState(), Device::eDisconnected_broken, kWaitMs);
    QCOMPARE(log.states, States({Device::eConnecting, Device::eDisconnected_broken}));
    for (int i = 0; i < 100; ++i) {
        // Calls the error slot by name a hundred times; invokeMethod returns false if no invokable
        // with that signature exists.
        QVERIFY(QMetaObject::invokeMethod(
            &connection, "onSocketError", Qt::DirectConnection,
            Q_ARG(QAbstractSocket::SocketError, QAbstractSocket::ConnectionRefusedError)));
    }
    // The repeated errors add no state changes: the connection is already broken.
    QCOMPARE(log.states, States({Device::eConnecting, Device::eDisconnected_broken}));
    connection.disconnectDevice(true);
    // The error line is rate-limited: the first ones of the second, the rest counted.
    int errorLines = 0;
    // Counts warning lines from any logger that start with the socket-error prefix.
    for (const auto& event : m_log->events())
        errorLines +=
            event.level == "WARN" && QByteArray::fromStdString(event.message).startsWith("TcpSocket error: ");
    // The limit keeps the count between 10 and 20 out of the hundred and one errors, counting the
    // real refusal.
    QVERIFY2(errorLines >= 10 && errorLines <= 20, qPrintable(QString::number(errorLines)));
}

void tst_DeviceConnection::dataSocketBinding() {
    // Bound the connection's way on one address, every socket has a port of its own.
    constexpr int kSockets = 1000;
    const QHostAddress address = unitAddress();
    std::vector<std::unique_ptr<QUdpSocket>> sockets;
    QSet<quint16> ports;
    for (int i = 0; i < kSockets; ++i) {
        auto socket = std::make_unique<QUdpSocket>();
        // The static helper binds the way the connection binds its data socket, and reports
        // failure with the socket's own error string.
        QVERIFY2(DeviceConnection::bindDataSocketTo(*socket, address), qPrintable(socket->errorString()));
        QCOMPARE(socket->localAddress(), address);
        ports.insert(socket->localPort());
        sockets.push_back(std::move(socket));
    }
    // The set holds each port once, so its size equals the number of sockets only if no port was
    // handed out twice.
    QCOMPARE(int(ports.size()), kSockets);

    // The receive buffer is larger than a plain socket's, and the size granted is logged.
    QUdpSocket plain;
    QVERIFY2(plain.bind(address, 0), qPrintable(plain.errorString()));
    // Compares the first socket only; all were bound the same way.
    const int granted = sockets.front()->socketOption(QAbstractSocket::ReceiveBufferSizeSocketOption).toInt();
    QVERIFY2(granted > plain.socketOption(QAbstractSocket::ReceiveBufferSizeSocketOption).toInt(),
             qPrintable(QString::number(granted)));
    // The binding logs one line per socket with the granted and the requested buffer size.
    QCOMPARE(m_log->count("DEBUG", "quorix.Application.DeviceConnection",
                          QStringLiteral("UDP data socket receive buffer: %1 bytes (asked for %2)")
                              .arg(granted)
                              .arg(DeviceConnection::DATA_SOCKET_RECEIVE_BUFFER_SIZE)
                              .toStdString()),
             kSockets);
}

// One data socket for many units; a second connection to the same unit gets another one, and every
// datagram reaches the connection of its sender's address only.
void tst_DeviceConnection::dataSocketIsShared() {
    FloodingUnit first;
    FloodingUnit second;
    // Both units must be up; the error text shows which step failed.
    QVERIFY2(first.start() && second.start(), qPrintable(first.errorString() + second.errorString()));
    Client a(first.address);
    Client b(second.address);
    // A second client for the first unit's address.
    Client again(first.address);
    // Accepts run one after another, so each server's next pending connection belongs to the
    // client just activated.
    const std::unique_ptr<QTcpSocket> peerA(first.accept(a));
    const std::unique_ptr<QTcpSocket> peerB(second.accept(b));
    const std::unique_ptr<QTcpSocket> peerAgain(first.accept(again));
    QVERIFY(peerA && peerB && peerAgain);
    // Two different units share one data socket, so their clients report the same port.
    QCOMPARE(a.connection.supervisionMessagesPort(), b.connection.supervisionMessagesPort());
    // The second connection to the same unit gets a data socket of its own.
    QVERIFY(again.connection.supervisionMessagesPort() != a.connection.supervisionMessagesPort());
    QVERIFY(again.connection.supervisionMessagesPort() != 0);

    QSignalSpy toA(&a.connection, &DeviceConnection::newUdpDataReceived);
    QSignalSpy toB(&b.connection, &DeviceConnection::newUdpDataReceived);
    QSignalSpy toAgain(&again.connection, &DeviceConnection::newUdpDataReceived);
    first.sendDatagram(1, a.dataAddress(), a.connection.supervisionMessagesPort());
    second.sendDatagram(2, b.dataAddress(), b.connection.supervisionMessagesPort());
    first.sendDatagram(3, again.dataAddress(), again.connection.supervisionMessagesPort());
    QTRY_VERIFY_WITH_TIMEOUT(toA.size() == 1 && toB.size() == 1 && toAgain.size() == 1, kWaitMs);
    // Waits a little longer so a stray duplicate delivery would show up in the total.
    QTest::qWait(50);
    QCOMPARE(toA.size() + toB.size() + toAgain.size(), 3);
    // Reads the sequence number out of the first datagram a spy recorded.
    const auto sequence = [](const QSignalSpy& spy) {
        return qFromBigEndian<quint32>(spy.at(0).at(0).toByteArray().constData());
    };
    QCOMPARE(sequence(toA), 1u);
    QCOMPARE(sequence(toB), 2u);
    QCOMPARE(sequence(toAgain), 3u);

    // A connection that let go receives nothing more; the others go on.
    b.connection.disconnectDevice(true);
    // Sent from the second unit's address to the port a listens on; a accepts only its own unit's
    // address, so this one must be dropped.
    second.sendDatagram(4, a.dataAddress(), a.connection.supervisionMessagesPort());
    first.sendDatagram(5, a.dataAddress(), a.connection.supervisionMessagesPort());
    QTRY_COMPARE_WITH_TIMEOUT(toA.size(), 2, kWaitMs);
    // a's second datagram is the one from its own unit.
    QCOMPARE(qFromBigEndian<quint32>(toA.at(1).at(0).toByteArray().constData()), 5u);
    // b got nothing more after it let go.
    QCOMPARE(toB.size(), 1);
}

void tst_DeviceConnection::tcpFloodIsReadInSlices() {
    FloodingUnit unit;
    QVERIFY2(unit.start(), qPrintable(unit.errorString()));
    Client client(unit.address);
    const std::unique_ptr<QTcpSocket> peer(unit.accept(client));
    QVERIFY(peer);
    QByteArray received;
    qint64 largestChunk = 0;
    TurnLog turns;
    connect(&client.connection, &DeviceConnection::newTcpDataReceived, this, [&](const QByteArray& data) {
        received += data;
        largestChunk = qMax(largestChunk, qint64(data.size()));
        turns.add(data.size());
    });

    // Two million four-byte words: eight MiB, each word its own index, so any loss, duplication or
    // reordering shows in the comparison.
    constexpr int kWords = 2 * 1024 * 1024;
    QByteArray stream(kWords * 4, Qt::Uninitialized);
    for (int i = 0; i < kWords; ++i)
        qToBigEndian(quint32(i), stream.data() + 4 * i);
    // QTcpSocket buffers what the kernel cannot take yet, so write() takes the whole stream at
    // once.
    QCOMPARE(peer->write(stream), stream.size());
    QTRY_COMPARE_WITH_TIMEOUT(received.size(), stream.size(), kWaitMs);
    QVERIFY(received == stream);
    // At most one slice from the socket's notification and one from the continuation per turn.
    QVERIFY2(largestChunk <= DeviceConnection::MAX_TCP_BYTES_PER_TURN,
             qPrintable(QString::number(largestChunk)));
    // Two slices per turn: one from the socket's notification and one from the continuation.
    QVERIFY2(turns.largest() <= 2 * DeviceConnection::MAX_TCP_BYTES_PER_TURN,
             qPrintable(QString::number(turns.largest())));
}

void tst_DeviceConnection::datagramFloodIsReadInBatches() {
    FloodingUnit unit;
    QVERIFY2(unit.start(), qPrintable(unit.errorString()));
    Client client(unit.address);
    const std::unique_ptr<QTcpSocket> peer(unit.accept(client));
    QVERIFY(peer);
    QList<quint32> received;
    TurnLog turns;
    connect(&client.connection, &DeviceConnection::newUdpDataReceived, this, [&](const QByteArray& data) {
        // A datagram of any other size is recorded as the largest quint32 so that it fails the
        // order check.
        received.append(data.size() == 4 ? qFromBigEndian<quint32>(data.constData()) : quint32(-1));
        turns.add(1);
    });

    // Bursts far beyond one turn's batch, each wholly pending at once. A small datagram takes about 1 KiB
    // of the receive buffer.
    constexpr int kBursts = 10;
    constexpr int kBurst = 1000;
    // The flood needs the buffer the data socket asks for; what the kernel grants depends on its
    // limit.
    const int buffer = grantedReceiveBuffer(SharedDataSocket::RECEIVE_BUFFER_SIZE);
    // Two bursts of a thousand datagrams at about 1 KiB each need 2 048 000 bytes; below that the
    // test skips rather than fail on kernel drops.
    if (buffer < 2 * kBurst * 1024)
        QSKIP(qPrintable(
            QStringLiteral("receive buffer of %1 bytes: net.core.rmem_max is too small for the flood")
                .arg(buffer)));
    const QHostAddress dataAddress = client.dataAddress();
    const quint16 dataPort = client.connection.supervisionMessagesPort();
    quint32 sequence = 0;
    for (int burst = 0; burst < kBursts; ++burst) {
        // A whole burst is sent before the event loop runs, so it is all pending when the first
        // read happens.
        for (int i = 0; i < kBurst; ++i)
            unit.sendDatagram(sequence++, dataAddress, dataPort);
        // The next burst starts only after the last one has been delivered in full.
        QTRY_COMPARE_WITH_TIMEOUT(received.size(), int(sequence), kWaitMs);
    }
    for (int i = 0; i < received.size(); ++i)
        QCOMPARE(received.at(i), quint32(i));
    // One turn may carry at most two batches.
    QVERIFY2(turns.largest() <= 2 * SharedDataSocket::MAX_DATAGRAMS_PER_TURN,
             qPrintable(QString::number(turns.largest())));
}

// A receiver that runs an event loop of its own while later datagrams are pending: they are read on,
// each handed out once and in order.
void tst_DeviceConnection::nestedEventLoopInAReceiverKeepsTheOrder() {
    FloodingUnit unit;
    QVERIFY2(unit.start(), qPrintable(unit.errorString()));
    Client client(unit.address);
    const std::unique_ptr<QTcpSocket> peer(unit.accept(client));
    QVERIFY(peer);
    const QHostAddress dataAddress = client.dataAddress();
    const quint16 dataPort = client.connection.supervisionMessagesPort();
    constexpr quint32 kBurst = 100;
    QList<quint32> received;
    connect(&client.connection, &DeviceConnection::newUdpDataReceived, this, [&](const QByteArray& data) {
        // Any size but four bytes is recorded as the largest quint32 and fails the order check.
        received.append(data.size() == 4 ? qFromBigEndian<quint32>(data.constData()) : quint32(-1));
        // Only the first delivery starts the second burst and the nested event loop.
        if (received.size() != 1)
            return;
        for (quint32 sequence = kBurst; sequence < 2 * kBurst; ++sequence)
            unit.sendDatagram(sequence, dataAddress, dataPort);
        // The nested wait spans ten read pauses, so reading goes on inside the receiver while it
        // has not returned.
        QTest::qWait(10 * SharedDataSocket::READ_PAUSE_MS);
    });
    for (quint32 sequence = 0; sequence < kBurst; ++sequence)
        unit.sendDatagram(sequence, dataAddress, dataPort);
    QTRY_VERIFY_WITH_TIMEOUT(received.size() >= int(2 * kBurst), kWaitMs);
    // The extra wait would catch a datagram delivered twice.
    QTest::qWait(50);
    // Exactly 200 deliveries: every datagram once.
    QCOMPARE(received.size(), int(2 * kBurst));
    for (int i = 0; i < received.size(); ++i)
        QCOMPARE(received.at(i), quint32(i));
}

void tst_DeviceConnection::doneStopsReading_data() {
    QTest::addColumn<bool>("datagrams");

    QTest::newRow("tcp stream") << false;
    QTest::newRow("datagrams") << true;
}

void tst_DeviceConnection::doneStopsReading() {
    QFETCH(bool, datagrams);
    FloodingUnit unit;
    QVERIFY2(unit.start(), qPrintable(unit.errorString()));
    Client client(unit.address);
    const std::unique_ptr<QTcpSocket> peer(unit.accept(client));
    QVERIFY(peer);
    DeviceConnection& connection = client.connection;
    // The first delivery ends the connection's work while more input is pending.
    int deliveries = 0;
    // Counts deliveries and ends the connection's work on the first one.
    const auto deliver = [&] {
        ++deliveries;
        connection.done();
    };
    connect(&connection, &DeviceConnection::newTcpDataReceived, this, deliver);
    connect(&connection, &DeviceConnection::newUdpDataReceived, this, deliver);
    if (datagrams) {
        const QHostAddress dataAddress = client.dataAddress();
        const quint16 dataPort = connection.supervisionMessagesPort();
        // Three times one turn's batch, so more datagrams are pending after the first delivery.
        for (int i = 0; i < 3 * SharedDataSocket::MAX_DATAGRAMS_PER_TURN; ++i)
            unit.sendDatagram(quint32(i), dataAddress, dataPort);
    } else {
        // Four times one turn's slice, so more TCP data is pending after the first delivery.
        peer->write(QByteArray(4 * DeviceConnection::MAX_TCP_BYTES_PER_TURN, 'x'));
    }
    QTRY_COMPARE_WITH_TIMEOUT(deliveries, 1, kWaitMs);
    QTest::qWait(100);
    // After 100 ms still one delivery: done() stopped the reading.
    QCOMPARE(deliveries, 1);
}

using Teardown = std::function<void(DeviceConnection*)>;
// Registers the function type with the meta-type system so QFETCH can hand it out as a column
// value.
Q_DECLARE_METATYPE(Teardown)

void tst_DeviceConnection::deleteLaterFromSlot_data() {
    QTest::addColumn<Teardown>("teardown");
    // Builds a teardown that, on the given signal, ends the connection's work and schedules its
    // deletion from within the slot.
    const auto on = [](auto signal) {
        return Teardown([signal](DeviceConnection* connection) {
            // The connection is also the context object, so this slot is removed when the
            // connection is deleted.
            QObject::connect(connection, signal, connection, [connection] {
                connection->done();
                connection->deleteLater();
            });
        });
    };
    QTest::newRow("TCP data") << Teardown([on](DeviceConnection* connection) {
        // The unit answers on the control connection what it is asked there.
        QObject::connect(connection, &DeviceConnection::deviceConnected, connection, [connection] {
            communication::general::IdentificationMessage request;
            request.setupCommonHeader(1, communication::REQUEST, 3, 0);
            connection->sendTcpDataToHost(framed(request));
        });
        // Then applies the common teardown on the TCP data signal.
        on (&DeviceConnection::newTcpDataReceived)(connection);
    });
    QTest::newRow("UDP data") << on(&DeviceConnection::newUdpDataReceived);
    QTest::newRow("connected") << on(&DeviceConnection::deviceConnected);
    QTest::newRow("state change") << on(&DeviceConnection::connectionStateChanged);
    // This row deletes from the disconnection signal without calling done() first.
    QTest::newRow("disconnected") << Teardown([](DeviceConnection* connection) {
        QObject::connect(connection, &DeviceConnection::deviceConnected, connection,
                         [connection] { connection->connectionLost(); });
        QObject::connect(connection, &DeviceConnection::deviceDisconnected, connection,
                         [connection] { connection->deleteLater(); });
    });
}

// The emitting paths go on after the emit; under AddressSanitizer a use after free fails the test.
void tst_DeviceConnection::deleteLaterFromSlot() {
    QFETCH(Teardown, teardown);
    const std::unique_ptr<UnitSimulator> unit = startUnit();
    QVERIFY(unit);
    // Datagrams every 5 ms make the UDP row fire soon.
    unit->dataStream().setIntervalMs(5);
    // On the heap because it is deleted only after the connection it released is gone.
    auto* client = new Client(unit->profile().address);
    // Takes the connection out of the client; QPointer becomes null when deleteLater runs.
    QPointer<DeviceConnection> connection(client->release());
    // Wires up the row's deletion before activation, so the deciding signal cannot come earlier.
    teardown(connection);
    connection->activateDeviceConnection();
    // The connection deleted itself, so the teardown's signal fired.
    QTRY_VERIFY_WITH_TIMEOUT(connection.isNull(), kWaitMs);
    // The client no longer owns a connection, so its destructor does not call done().
    delete client;
    // Nothing left that could still fire.
    QTest::qWait(50);
}

// Provides a main that runs the test class without a GUI.
QUORIX_TEST_GUILESS_MAIN(tst_DeviceConnection)
#include "tst_deviceconnection.moc"
