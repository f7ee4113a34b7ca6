// The receive and send path of one unit end to end: connection, dispatcher and device sub-protocol
// against a simulated unit on a loopback address, wired the way a device object wires them.
#include "UnitClient.h"
#include "testsupport/LoopbackBlock.h"
#include "testsupport/MemoryAppender.h"
#include "unitsim/LogMessageModel.h"
#include "unitsim/PanelLockModel.h"
#include "unitsim/UnitSimulator.h"

#include <QSignalSpy>
#include <QTest>

#include <memory>

using quorix::Application::Device;
using quorix::Application::DeviceConnection;
using quorix::QX5200Protocol::DeviceProtocol;
using quorix::QX5200Protocol::QX5200Protocol;
using quorix::Simulator::FailureMode;
using quorix::Simulator::UnitProfile;
using quorix::Simulator::UnitSimulator;

// Registered so FailureMode can be a QTest data column.
Q_DECLARE_METATYPE(FailureMode)

namespace {

// The same timeout the unit client uses, so every wait here lasts as long as the client's own
// waits.
constexpr int kWaitMs = UnitClient::WAIT_MS;
// hasLine only counts lines from this logger, which is the dispatcher's.
const char* const kDispatcherLogger = "quorix.QX5200Protocol.QX5200Protocol";

// A unit client that records what its device sub-protocol receives.
struct Client : UnitClient {
    // The device sub-protocol object is the context of all four connections, so the lambdas are
    // disconnected once it is destroyed. The lambdas capture this, so they rely on the device not
    // outliving this Client.
    explicit Client(const QHostAddress& address)
        : UnitClient(address) {
        QObject::connect(device, &DeviceProtocol::identificationMessageReceived, device,
                         [this](const common_messages::general::CIdentification& identification) {
                             // Reads the module name from a copy of the identification. A missing
                             // device info is recorded as an empty string, so the count of answers
                             // stays right.
                             common_messages::general::CIdentification kept(identification);
                             const auto* module = kept.getDeviceInfo();
                             identifiedNames << (module ? module->getModuleName() : QString());
                         });
        QObject::connect(device, &DeviceProtocol::lockHMIMessageReceived, device,
                         [this](const common_messages::general::CLockHMI& lock) {
                             lockStates << lock.isLocked();
                             // A lock message without a header is recorded as not an indication.
                             lockIndications << (lock.header() && lock.header()->isIndication());
                         });
        QObject::connect(
            device, &DeviceProtocol::logMessageReceived, device,
            [this](const common_messages::logging::CLogMessage& log) { logTexts << log.getMessage(); });
        QObject::connect(device, &DeviceProtocol::aliveMessageReceived, device,
                         [this](const common_messages::general::CAliveType& alive) {
                             aliveNumbers << alive.getTransactionId();
                         });
    }

    // Each list grows in arrival order; init() clears the lists after the connect round so tests
    // see only their own messages.
    QStringList identifiedNames;
    QList<bool> lockStates;
    QList<bool> lockIndications;
    QStringList logTexts;
    QList<int> aliveNumbers;
};

} // namespace

class tst_ProtocolPath : public QObject {
    Q_OBJECT

private Q_SLOTS:
    // Debug level is needed because some fault rows expect DEBUG lines from the dispatcher.
    void init() {
        m_log = quorix::testsupport::configureQuietLogging(log4cxx::Level::getDebug());
        UnitProfile profile = UnitProfile::forUnit(0);
        // a fresh address per test, so no connection of an earlier one lingers on it
        using quorix::testsupport::LoopbackBlock;
        // m_testCount outlives each test, so the host index steps forward per test and wraps after
        // LAST_HOST tests, starting again from FIRST_HOST.
        profile.address = LoopbackBlock::forThisTest().address(LoopbackBlock::FIRST_HOST +
                                                               m_testCount++ % LoopbackBlock::LAST_HOST);
        profile.name = QStringLiteral("PATH1");
        profile.dataIntervalMs = 60000;
        m_unit = std::make_unique<UnitSimulator>(profile);
        // If the simulator cannot listen, the test fails with the simulator's own error text.
        QVERIFY2(m_unit->start(), qPrintable(m_unit->errorString()));
        m_client = std::make_unique<Client>(profile.address);
        QVERIFY(m_client->connectToUnit());
        // The device's own round at connect: identification and panel lock; a test starts after it.
        QTRY_VERIFY_WITH_TIMEOUT(!m_client->identifiedNames.isEmpty() && !m_client->lockStates.isEmpty(),
                                 kWaitMs);
        // Clearing here makes later comparisons see only what the test itself caused.
        m_client->identifiedNames.clear();
        m_client->lockStates.clear();
        m_client->lockIndications.clear();
        // The client configuration went first.
        QCOMPARE(m_unit->receivedSubTypes(quorix::Simulator::ReceivedMessage::Control).value(0),
                 quint16(0x0802));
        // The unit's record of received messages is emptied, so tests compare only the sub types
        // they sent.
        m_unit->clearReceivedMessages();
    }

    void cleanup() {
        // The client is destroyed before the unit it is connected to; init() builds both again for
        // the next test.
        m_client.reset();
        m_unit.reset();
    }

    // Both requests go out back to back; each answer is checked through the lists the Client
    // fills.
    void requestsAreAnswered() {
        m_client->device->requestIdentification();
        m_client->device->requestLockHMIState();
        QTRY_COMPARE_WITH_TIMEOUT(m_client->identifiedNames, QStringList{QStringLiteral("PATH1")}, kWaitMs);
        QTRY_COMPARE_WITH_TIMEOUT(m_client->lockStates, QList<bool>{false}, kWaitMs);
        // The lock answer to a request is a response, so it is not flagged as an indication.
        QCOMPARE(m_client->lockIndications, QList<bool>{false});
        const QList<quint16> received = m_unit->receivedSubTypes(quorix::Simulator::ReceivedMessage::Control);
        // The unit saw the two requests in the order they were sent: identification first, then
        // the panel-lock request.
        QCOMPARE(received, (QList<quint16>{0x0800, 0x0806}));
    }

    void unsolicitedMessagesArrive() {
        // Locking the unit's panel makes the unit send a lock message on its own; it must arrive
        // flagged as an indication.
        m_unit->panelLock().setLocked(true);
        QTRY_COMPARE_WITH_TIMEOUT(m_client->lockStates, QList<bool>{true}, kWaitMs);
        QCOMPARE(m_client->lockIndications, QList<bool>{true});
        m_unit->logMessages().send(QStringLiteral("[WARNG] spindle warm"));
        QTRY_COMPARE_WITH_TIMEOUT(m_client->logTexts, QStringList{QStringLiteral("[WARNG] spindle warm")},
                                  kWaitMs);
    }

    void silenceAsksForASignOfLife() {
        // A 100 ms keep-alive timeout with broken-connection detection on makes the client ask for
        // a sign of life soon after the line goes quiet.
        m_client->connection->keepAliveHandler().setTimeoutIntervalForTesting(100);
        m_client->connection->enableBrokenConnectionDetection(true);
        QTRY_VERIFY_WITH_TIMEOUT(!m_client->aliveNumbers.isEmpty(), kWaitMs);
        // The first alive answer must carry transaction id 42, and the unit must have received an
        // alive message (0x0805) on its data channel.
        QCOMPARE(m_client->aliveNumbers.first(), 42);
        QVERIFY(m_unit->receivedSubTypes(quorix::Simulator::ReceivedMessage::Data).contains(0x0805));
    }

    // Each row gives a failure mode of the simulated unit, the level and start of the dispatcher
    // line it should cause, and whether both identification answers still arrive. Stray bytes, bad
    // escapes and long frames give framing errors 1, 2 and 3. A split frame logs nothing. Short
    // frames and unknown sub types log at DEBUG, while a body length mismatch logs a WARN and
    // delivers nothing.
    void faultsOnTheStream_data() {
        QTest::addColumn<FailureMode>("mode");
        QTest::addColumn<QString>("level");
        QTest::addColumn<QString>("linePrefix");
        QTest::addColumn<bool>("delivered");
        QTest::newRow("stray byte") << FailureMode::GarbageBetweenFrames << "ERROR"
                                    << "error in packet framing occured: 1 => reset serial packet deframer"
                                    << true;
        QTest::newRow("invalid escape")
            << FailureMode::InvalidEscape << "ERROR"
            << "error in packet framing occured: 2 => reset serial packet deframer" << true;
        QTest::newRow("1024-byte frame")
            << FailureMode::FrameTooLong << "ERROR"
            << "error in packet framing occured: 3 => reset serial packet deframer" << true;
        QTest::newRow("split frame") << FailureMode::SplitFrame << QString() << QString() << true;
        QTest::newRow("short frames") << FailureMode::ShortFrame << "DEBUG"
                                      << "message too short (" << true;
        QTest::newRow("unknown sub type") << FailureMode::UnknownSubType << "DEBUG"
                                          << "SerialPacketFraming: Message identifier not found: " << true;
        QTest::newRow("body length mismatch") << FailureMode::BodyLengthMismatch << "WARN"
                                              << "could not decode message (sub type 0x0800, " << false;
    }

    void faultsOnTheStream() {
        QFETCH(FailureMode, mode);
        QFETCH(QString, level);
        QFETCH(QString, linePrefix);
        QFETCH(bool, delivered);
        m_unit->setFailureMode(mode);
        // Log lines from the connect round are dropped, so hasLine only sees lines this request
        // causes.
        m_log->clear();
        // Two requests, so delivery is checked on two answers in one stream and not just one.
        m_client->device->requestIdentification();
        m_client->device->requestIdentification();
        if (delivered) {
            QTRY_COMPARE_WITH_TIMEOUT(m_client->identifiedNames.size(), 2, kWaitMs);
        } else {
            QTRY_VERIFY_WITH_TIMEOUT(hasLine(level, linePrefix), kWaitMs);
            // After the expected log line appears, a further 100 ms gives any late answer time to
            // arrive before the list is checked for emptiness.
            QTest::qWait(100);
            QVERIFY(m_client->identifiedNames.isEmpty());
        }
        if (!linePrefix.isEmpty())
            QVERIFY2(hasLine(level, linePrefix), m_log->dump().c_str());
        // None of the faults may cost the connection.
        QCOMPARE(m_client->connection->getConnectState(), Device::eConnected);
    }

    // false drops the connection once; true puts the unit into Drop mode for 300 ms, so it also
    // drops the reconnect attempts made meanwhile.
    void frameCutByADroppedConnection_data() {
        QTest::addColumn<bool>("dropMode");
        QTest::newRow("connection dropped once") << false;
        QTest::newRow("unit dropping every connection for a while") << true;
    }

    // A new connection is a new stream: the frame the drop cut does not swallow the next answer.
    void frameCutByADroppedConnection() {
        QFETCH(bool, dropMode);
        // Reconnect delays of 50 and 200 ms let the client come back well within kWaitMs.
        m_client->connection->setReconnectDelaysForTesting(50, 200);
        // With a 2000 ms split delay, the frame's second half is still held back when the drop
        // happens.
        m_unit->setSplitDelayMs(2000);
        m_unit->setFailureMode(FailureMode::SplitFrame);
        QSignalSpy chunks(m_client->connection, &DeviceConnection::newTcpDataReceived);
        QSignalSpy disconnected(m_client->connection, &DeviceConnection::deviceDisconnected);
        m_client->device->requestIdentification();
        // Waiting for the first chunk makes sure the drop cuts a frame that has already begun.
        QVERIFY2(chunks.wait(kWaitMs), "the first piece of the frame did not arrive");
        if (dropMode) {
            m_unit->setFailureMode(FailureMode::Drop);
            QTest::qWait(300);
        } else {
            m_unit->dropConnections();
        }
        QTRY_VERIFY_WITH_TIMEOUT(!disconnected.isEmpty(), kWaitMs);

        // Cleared here, so the framing check at the end only sees lines from the new connection.
        m_log->clear();
        m_unit->resume();
        // The device's own round on the new connection, then a request of the test: each answered whole.
        // (A connection the unit was dropping may show "connected" for a moment, so the round comes first.)
        QTRY_COMPARE_WITH_TIMEOUT(m_client->identifiedNames, QStringList{QStringLiteral("PATH1")}, kWaitMs);
        QCOMPARE(m_client->connection->getConnectState(), Device::eConnected);
        m_client->device->requestIdentification();
        QTRY_COMPARE_WITH_TIMEOUT(m_client->identifiedNames,
                                  QStringList({QStringLiteral("PATH1"), QStringLiteral("PATH1")}), kWaitMs);
        // No framing error after the reconnect means the half frame from the old stream did not
        // mix with the new one.
        QVERIFY2(!hasLine(QStringLiteral("ERROR"), QStringLiteral("error in packet framing")),
                 m_log->dump().c_str());
    }

private:
    // A line matches when level, logger and message prefix all match; the message is compared only
    // at its start.
    bool hasLine(const QString& level, const QString& prefix) const {
        for (const quorix::testsupport::LogEvent& event : m_log->events()) {
            if (event.level == level.toStdString() && event.logger == kDispatcherLogger &&
                QString::fromStdString(event.message).startsWith(prefix))
                return true;
        }
        return false;
    }

    quorix::testsupport::MemoryAppenderPtr m_log;
    std::unique_ptr<UnitSimulator> m_unit;
    std::unique_ptr<Client> m_client;
    // Kept across tests, since QTest runs every test on one object; init() uses it to pick the
    // address.
    int m_testCount = 0;
};

// QTEST_GUILESS_MAIN runs the tests under a QCoreApplication with an event loop, which the QTRY_
// waits and signal spies need.
QTEST_GUILESS_MAIN(tst_ProtocolPath)
#include "tst_protocolpath.moc"
