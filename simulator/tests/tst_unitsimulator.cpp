/*
 * Runs a Qt Test suite against a simulated unit bound to a loopback address, talking to it over
 * UDP and TCP as a client would. Before each test function and each data row, init() builds a
 * fresh UnitSimulator from testProfile() and starts it, and cleanup() destroys it again. Tests
 * that need other settings call startUnit() themselves, which replaces the unit. A quiet in-memory
 * log appender, set up once in initTestCase(), is cleared on every start, so log checks see only
 * the current unit's events. The NetworkPolicy, EverydayLogLines and UnitProfile addressing tests
 * call those types directly, although the fixture unit is still running beside them.
 */
#include "SimulatorTestPeer.h"

#include "unitsim/DataStreamModel.h"
#include "unitsim/EverydayLogLines.h"
#include "unitsim/LogMessageModel.h"
#include "unitsim/MessageDescription.h"
#include "unitsim/NetworkPolicy.h"
#include "unitsim/PanelLockModel.h"
#include "unitsim/SystemTimeModel.h"
#include "unitsim/UnitSimulator.h"

#include "communication/SearchResponseMessage.h"
#include "communication/configlet/IPConfigurationMessage.h"
#include "communication/configlet/ModuleSettingsMessage.h"
#include "communication/general/AliveMessage.h"
#include "communication/general/ClientConfigurationMessage.h"
#include "communication/general/IdentificationMessage.h"
#include "communication/general/LockHMIMessage.h"
#include "communication/general/SystemTimeMessage.h"
#include "communication/logger/LogMessage.h"
#include "testsupport/LoopbackBlock.h"
#include "testsupport/MemoryAppender.h"

#include <QMap>
#include <QSet>
#include <QSignalSpy>
#include <QTcpServer>
#include <QTest>

using namespace quorix::Simulator;
using namespace quorix::Simulator::testing;
using communication::MessageHeader;

namespace {

using quorix::testsupport::LoopbackBlock;

// Every datagram and connection aimed at the unit uses this address, and answers are checked to
// come from it. startFailsWithTheReason takes address(2) instead, so its port-blocking sockets
// stay apart from the fixture unit running on this one.
const QHostAddress UNIT_ADDRESS = LoopbackBlock::forThisTest().address(1);
// Seconds since the epoch that the unit's clock starts from. The system-time tests expect the
// first reading to fall in [CLOCK_START, CLOCK_START + 60).
const qint64 CLOCK_START = 1500000000;

// Takes unit 0's generated profile and overrides its address, clock start and data interval, and
// turns additional identification off. It is the default for startUnit(), and
// configurationErrorResponseChangesNothing compares the unit's name with a second call to it, so
// that check relies on forUnit(0) giving the same name every time.
UnitProfile testProfile() {
    UnitProfile profile = UnitProfile::forUnit(0);
    profile.address = UNIT_ADDRESS;
    profile.clockStart = CLOCK_START;
    // A 20 ms data interval lets the three data datagrams that
    // clientConfigurationStartsDataAndLogMessages waits for arrive well within a QTRY wait.
    profile.dataIntervalMs = 20;
    profile.withAdditionalIdentification = false;
    return profile;
}

// Hands the raw bytes and their length to the message's own decode() and returns its result, so
// callers can wrap it in QVERIFY. The bytes must hold the message with its header at the start, as
// unframed UDP payloads and extracted control frames do.
template <class Message>
bool decodeMessage(const QByteArray& bytes, Message& message) {
    return message.decode(reinterpret_cast<const uint8_t*>(bytes.constData()), size_t(bytes.size()));
}

} // namespace

// Each private slot is one test function, and a matching _data slot supplies its rows. Qt Test
// calls init() and cleanup() around every row, so each row gets a newly started unit.
class tst_UnitSimulator : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void initTestCase() {
        // Debug level is needed because searchRequest looks for DEBUG refusal lines, which a
        // higher threshold would drop.
        m_appender = quorix::testsupport::configureQuietLogging(log4cxx::Level::getDebug());
    }
    void init();
    // Destroying the unit after each test means the next init() never starts a second unit while
    // an old one still exists on the same address and ports.
    void cleanup() { m_unit.reset(); }

    void searchRequest_data();
    void searchRequest();
    void aliveRequest_data();
    void aliveRequest();
    void controlRequest_data();
    void controlRequest();
    void identification_data();
    void identification();
    void systemTimeRequestAndCommand();
    void systemTimeCommandUnderClockFaults_data();
    void systemTimeCommandUnderClockFaults();
    void lockedAtStartAndEverydayLogLines();
    void everydayLogLinesFollowTheSeed();
    void panelLockIndication();
    void clientConfigurationStartsDataAndLogMessages();
    void countersKeepConnectionsAndMessagesInOrder();
    void configurationPort_data();
    void configurationPort();
    void moduleSettingsRenameTheUnit();
    void configurationErrorResponseChangesNothing();
    void profilesOfSeveralUnitsDiffer();
    void unitAddresses_data();
    void unitAddresses();
    void startFailsWithTheReason_data();
    void startFailsWithTheReason();
    void networkPolicy_data();
    void networkPolicy();
    void broadcastListenerPolicy_data();
    void broadcastListenerPolicy();
    void refusesAddressOutsideAllowedNetworks();

private:
    // With no argument the unit runs testProfile(). Tests that start with a changed profile go
    // through here too, so the appender clearing and the start check happen for them as well.
    void startUnit(const UnitProfile& profile = testProfile());

    // Shared by all tests and set once. It is cleared whenever a unit is started, and
    // refusesAddressOutsideAllowedNetworks also clears it by hand.
    quorix::testsupport::MemoryAppenderPtr m_appender;
    // Null only between cleanup() and the next init(). startUnit() replaces it.
    std::unique_ptr<UnitSimulator> m_unit;
};

void tst_UnitSimulator::init() {
    startUnit();
}

void tst_UnitSimulator::startUnit(const UnitProfile& profile) {
    // Resetting first destroys the old unit before the new one is built, so the two never exist
    // together on the same address.
    m_unit.reset();
    m_unit = std::make_unique<UnitSimulator>(profile);
    // Cleared after construction and before start(), so events logged from start() onward belong
    // to this unit alone.
    m_appender->clear();
    // On failure the unit's errorString() is printed as the test message.
    QVERIFY2(m_unit->start(), qPrintable(m_unit->errorString()));
}

// Only the exact 19-character text is answered, and on both ports. A trailing NUL byte, left(18)
// (which drops the final 's') and the upper-case form are all refused.
void tst_UnitSimulator::searchRequest_data() {
    QTest::addColumn<quint16>("port");
    QTest::addColumn<QByteArray>("request");
    QTest::addColumn<bool>("answered");
    const QByteArray text = QByteArrayLiteral("find qx5200 devices");
    QTest::newRow("data port") << quint16(42001) << text << true;
    QTest::newRow("configuration port") << quint16(42000) << text << true;
    QTest::newRow("with terminator") << quint16(42001) << QByteArray(text + '\0') << false;
    QTest::newRow("truncated") << quint16(42001) << text.left(18) << false;
    QTest::newRow("other case") << quint16(42000) << text.toUpper() << false;
}

// The candidate goes first, an exact request after it; only answered candidates count.
void tst_UnitSimulator::searchRequest() {
    // The follower is the exact text and is always answered. The count is therefore 2 when the
    // candidate is answered and 1 otherwise, and the count of search requests and the count of
    // answers must agree.
    QFETCH(quint16, port);
    QFETCH(QByteArray, request);
    QFETCH(bool, answered);
    DataSocket pc;
    pc.send(request, UNIT_ADDRESS, port);
    pc.send(QByteArrayLiteral("find qx5200 devices"), UNIT_ADDRESS, port);
    const int expected = answered ? 2 : 1;
    QTRY_COMPARE(m_unit->searchRequests(), expected);
    QTRY_COMPARE(pc.datagrams().size(), expected);
    const std::string refusal = QStringLiteral("unit %1 refuses search text %2 from %3:")
                                    .arg(m_unit->profile().name, QLatin1String(describeText(request)),
                                         QHostAddress(QHostAddress::LocalHost).toString())
                                    .toStdString();
    // rfind(refusal, 0) == 0 is a starts-with test. Only DEBUG events count.
    const auto refused = [&] {
        for (const quorix::testsupport::LogEvent& event : m_appender->events()) {
            if (event.level == "DEBUG" && event.message.rfind(refusal, 0) == 0)
                return true;
        }
        return false;
    };
    // A refusal must be logged exactly when the candidate is not answered. The appender dump is
    // printed if that fails.
    QVERIFY2(refused() != answered, m_appender->dump().c_str());

    // The first answer belongs to the candidate when it was answered, otherwise to the follower.
    // Both carry the same record, so the checks below hold in either case.
    const QNetworkDatagram answer = pc.datagrams().constFirst();
    QCOMPARE(answer.senderAddress(), UNIT_ADDRESS);
    QCOMPARE(answer.senderPort(), int(port));
    communication::SearchResponseMessage response;
    QVERIFY(decodeMessage(answer.data(), response));
    const MessageHeader& header = *response.getHeaderPointer();
    QCOMPARE(header.getMessageSubType(), quint16(0x0801));
    QCOMPARE(header.getMessageBaseType(), communication::SUCCESS_RESPONSE);
    QCOMPARE(header.getTransactionID(), quint16(0));
    const common_types::SearchResponse& record = response.getData();
    const UnitProfile& profile = m_unit->profile();
    QCOMPARE(record.getModuleIp(), UNIT_ADDRESS.toIPv4Address());
    QCOMPARE(record.getNetmaskCIDR(), quint16(8));
    QCOMPARE(QString::fromStdString(record.getMacAddress()), profile.macAddress);
    QCOMPARE(QString::fromStdString(record.getModuleName()), profile.name);
    QCOMPARE(record.getModuleAddress(), quint32(profile.moduleAddress));
    QCOMPARE(record.getProfibusAddress(), profile.profibusAddress);
    QCOMPARE(record.getArticleNumber(), std::string("R512T330711"));
    QCOMPARE(QString::fromStdString(record.getSerialnumber()), profile.serialNumber);
    QCOMPARE(record.getBundleVersion(), std::string("6.1.0"));
    QCOMPARE(record.isIPAddressingStatic(), 1);
}

void tst_UnitSimulator::aliveRequest_data() {
    // A framed alive request is answered, and an unframed one is not.
    QTest::addColumn<bool>("framedRequest");
    QTest::addColumn<bool>("answered");
    QTest::newRow("framed") << true << true;
    QTest::newRow("unframed") << false << false;
}

// The alive answer is unframed, carries tid and number and goes to the sending socket from the unit's port.
void tst_UnitSimulator::aliveRequest() {
    // The candidate carries tid 7 and the follower tid 8, and the follower is always framed. The
    // tid of the first answer therefore shows whether the candidate was answered. Both carry
    // transaction number 42, which the answer must echo either way.
    QFETCH(bool, framedRequest);
    QFETCH(bool, answered);
    DataSocket pc;
    auto candidate = commandOf<communication::general::AliveMessage>(7);
    // setupCommonHeader turns the message into a REQUEST with tid 7. This is the header the unit
    // answers to.
    candidate.setupCommonHeader(1, communication::REQUEST, 7, 0);
    candidate.getData().setTransactionNumber(42);
    pc.send(framedRequest ? framed(candidate) : encoded(candidate), UNIT_ADDRESS, 42001);
    // The copy keeps transaction number 42. Only the tid is changed, to 8.
    auto follower = candidate;
    follower.setupCommonHeader(1, communication::REQUEST, 8, 0);
    pc.send(framed(follower), UNIT_ADDRESS, 42001);

    QTRY_VERIFY(!pc.datagrams().isEmpty());
    const QNetworkDatagram answer = pc.datagrams().constFirst();
    QCOMPARE(answer.senderAddress(), UNIT_ADDRESS);
    QCOMPARE(answer.senderPort(), 42001);
    communication::general::AliveMessage alive;
    QVERIFY(decodeMessage(answer.data(), alive)); // unframed: the header is at byte 0
    QCOMPARE(alive.getHeaderPointer()->getMessageBaseType(), communication::SUCCESS_RESPONSE);
    QCOMPARE(alive.getHeaderPointer()->getMessageSubType(), quint16(0x0805));
    QCOMPARE(alive.getHeaderPointer()->getTransactionID(), quint16(answered ? 7 : 8));
    QCOMPARE(alive.getData().getTransactionNumber(), quint8(42));
}

void tst_UnitSimulator::controlRequest_data() {
    // The same identification request is sent with its subtype overwritten. The rows check that
    // the subtype and the tid (including the largest quint16, 0xFFFF) are echoed in a success
    // response with a record.
    QTest::addColumn<quint16>("subType");
    QTest::addColumn<quint16>("transactionId");
    QTest::newRow("identification") << quint16(0x0800) << quint16(1);
    QTest::newRow("panel lock") << quint16(0x0806) << quint16(0xFFFF);
    QTest::newRow("system time") << quint16(0x0807) << quint16(300);
}

void tst_UnitSimulator::controlRequest() {
    QFETCH(quint16, subType);
    QFETCH(quint16, transactionId);
    ControlConnection pc;
    QVERIFY(pc.connectTo(UNIT_ADDRESS));
    auto request = requestOf<communication::general::IdentificationMessage>(transactionId);
    request.getHeaderPointer()->setMessageSubType(subType);
    pc.sendRaw(framed(request));

    QTRY_COMPARE(pc.frames().size(), 1);
    // The raw TCP stream must start with byte 0x02 and end with 0x03 around the single frame.
    QCOMPARE(pc.raw().front(), char(0x02));
    QCOMPARE(pc.raw().back(), char(0x03));
    MessageHeader header;
    QVERIFY(decodeHeader(pc.frames().constFirst(), &header));
    QCOMPARE(header.getMessageBaseType(), communication::SUCCESS_RESPONSE);
    QCOMPARE(header.getMessageSubType(), subType);
    QCOMPARE(header.getTransactionID(), transactionId);
    QVERIFY(header.hasRecord());
}

void tst_UnitSimulator::identification_data() {
    // The balancing info and the monitoring-module info in the answer must each appear exactly
    // when the profile asks for them. Zero monitoring modules means there is no monitoring info.
    QTest::addColumn<bool>("withBalancingInfo");
    QTest::addColumn<int>("monitoringModules");
    QTest::newRow("with balancing info") << true << 2;
    QTest::newRow("without balancing info") << false << 2;
    QTest::newRow("one monitoring module") << true << 1;
    QTest::newRow("without monitoring modules") << true << 0;
}

void tst_UnitSimulator::identification() {
    QFETCH(bool, withBalancingInfo);
    QFETCH(int, monitoringModules);
    UnitProfile profile = testProfile();
    profile.withBalancingInfo = withBalancingInfo;
    profile.monitoringModules = monitoringModules;
    // Restarts the unit with the row's profile, replacing the one init() started.
    startUnit(profile);
    ControlConnection pc;
    QVERIFY(pc.connectTo(UNIT_ADDRESS));
    pc.send(requestOf<communication::general::IdentificationMessage>(5));

    QTRY_COMPARE(pc.frames().size(), 1);
    // Each row's identification frame must fit in 1023 bytes.
    QVERIFY(pc.frames().constFirst().size() <= 1023);
    communication::general::IdentificationMessage response;
    QVERIFY(decodeMessage(pc.frames().constFirst(), response));
    const common_types::general::Identification& identification = response.getData();
    QVERIFY(identification.hasDeviceInfo());
    const common_types::general::ModuleIdentification& module = *identification.getDeviceInfo();
    QCOMPARE(QString::fromStdString(module.getModuleName()), profile.name);
    QCOMPARE(QString::fromStdString(module.getSerialNumber()), profile.serialNumber);
    QCOMPARE(module.getArticleNumber(), std::string("R512T330711"));
    QCOMPARE(module.getBundleVersion(), std::string("6.1.0"));
    QCOMPARE(module.getModuleAddress(), profile.moduleAddress);
    QCOMPARE(module.getProfibusAddress(), profile.profibusAddress);
    QCOMPARE(identification.hasBalancingInfo(), withBalancingInfo);
    QCOMPARE(identification.hasAEInfo(), monitoringModules > 0);
}

// The three messages are sent in order (read, set, read), so the three response frames follow the
// same order: the first reading is near CLOCK_START, the second near the commanded 1700000000, and
// the third is no earlier than the second.
void tst_UnitSimulator::systemTimeRequestAndCommand() {
    ControlConnection pc;
    QVERIFY(pc.connectTo(UNIT_ADDRESS));
    pc.send(requestOf<communication::general::SystemTimeMessage>(1));
    auto command = commandOf<communication::general::SystemTimeMessage>(2);
    command.getData().setSecondsSinceEpoch(1700000000);
    pc.send(command);
    pc.send(requestOf<communication::general::SystemTimeMessage>(3));

    QTRY_COMPARE(pc.frames().size(), 3);
    QList<qint64> seconds;
    for (const QByteArray& frame : pc.frames()) {
        communication::general::SystemTimeMessage response;
        QVERIFY(decodeMessage(frame, response));
        QCOMPARE(response.getHeaderPointer()->getMessageBaseType(), communication::SUCCESS_RESPONSE);
        seconds.append(response.getData().getSecondsSinceEpoch());
    }
    // the clock runs, so allow for the seconds the test takes
    QVERIFY(seconds[0] >= CLOCK_START && seconds[0] < CLOCK_START + 60);
    QVERIFY(seconds[1] >= 1700000000 && seconds[1] < 1700000000 + 60);
    QVERIFY(seconds[2] >= seconds[1] && seconds[2] < 1700000000 + 60);
}

void tst_UnitSimulator::systemTimeCommandUnderClockFaults_data() {
    // The mode name is turned into a FailureMode. With "normal" the command moves the clock to
    // 1700000000. With "refuse-clock" the answer is an error and the clock stays. With
    // "ignore-clock" the answer is a success but the clock still stays at CLOCK_START.
    QTest::addColumn<QString>("mode");
    QTest::addColumn<int>("baseType");
    QTest::addColumn<qint64>("clockAfter");
    QTest::newRow("normal") << "normal" << int(communication::SUCCESS_RESPONSE) << qint64(1700000000);
    QTest::newRow("refuse-clock") << "refuse-clock" << int(communication::ERROR_RESPONSE) << CLOCK_START;
    QTest::newRow("ignore-clock") << "ignore-clock" << int(communication::SUCCESS_RESPONSE) << CLOCK_START;
}

void tst_UnitSimulator::systemTimeCommandUnderClockFaults() {
    QFETCH(QString, mode);
    QFETCH(int, baseType);
    QFETCH(qint64, clockAfter);
    FailureMode failureMode = FailureMode::Normal;
    // failureModeFromName returns false for an unknown name, and that fails the row.
    QVERIFY(failureModeFromName(mode, &failureMode));
    m_unit->setFailureMode(failureMode);
    // Stopping the clock makes the exact equalities below hold regardless of how long the test
    // takes.
    m_unit->systemTime().setRunning(false);
    ControlConnection pc;
    QVERIFY(pc.connectTo(UNIT_ADDRESS));
    auto command = commandOf<communication::general::SystemTimeMessage>(2);
    command.getData().setSecondsSinceEpoch(1700000000);
    pc.send(command);

    QTRY_COMPARE(pc.frames().size(), 1);
    communication::general::SystemTimeMessage answer;
    QVERIFY(decodeMessage(pc.frames().constFirst(), answer));
    QCOMPARE(int(answer.getHeaderPointer()->getMessageBaseType()), baseType);
    // an error answer echoes the command, a success answer carries the clock
    QCOMPARE(answer.getData().getSecondsSinceEpoch(),
             baseType == communication::ERROR_RESPONSE ? qint64(1700000000) : clockAfter);
    QCOMPARE(m_unit->systemTime().currentSeconds(), clockAfter);
    m_unit->resume();
    // The test waits for the unit to count zero clients, so the next connection is a new client
    // rather than the old one.
    pc.socket().disconnectFromHost();
    QTRY_COMPARE(m_unit->connectedClients(), 0);
    // the clock is the unit's: a new connection sees it as it was left
    ControlConnection again;
    QVERIFY(again.connectTo(UNIT_ADDRESS));
    again.send(requestOf<communication::general::SystemTimeMessage>(3));
    QTRY_COMPARE(again.frames().size(), 1);
    QVERIFY(decodeMessage(again.frames().constFirst(), answer));
    QCOMPARE(answer.getData().getSecondsSinceEpoch(), clockAfter);
}

// The profile is locked from the start. Log lines come every 5 ms, and the data interval is one
// hour, so the datagrams that reach the shared socket during the test are expected to be log
// messages, each of which must decode as one.
void tst_UnitSimulator::lockedAtStartAndEverydayLogLines() {
    UnitProfile profile = testProfile();
    profile.locked = true;
    profile.logIntervalMs = 5;
    profile.dataIntervalMs = 3600000;
    m_unit.reset();
    startUnit(profile);
    ControlConnection pc;
    DataSocket data;
    QVERIFY(pc.connectTo(UNIT_ADDRESS));
    pc.send(requestOf<communication::general::LockHMIMessage>(1));
    auto configuration = commandOf<communication::general::ClientConfigurationMessage>(2);
    // Supervision and log messages both go to the same test socket.
    configuration.getData().setSupervisionMessagesPort(data.port());
    configuration.getData().setLogMessagesPort(data.port());
    pc.send(configuration);

    // Only the lock response arrives on the control connection, because the client configuration
    // is not answered.
    QTRY_COMPARE(pc.frames().size(), 1);
    communication::general::LockHMIMessage lock;
    QVERIFY(decodeMessage(pc.frames().constFirst(), lock));
    QVERIFY(lock.getData().isLocked());

    // each block of 20 lines: 3 warnings, one unknown tag, the rest state texts
    constexpr int BLOCKS = 3;
    // Waits for at least 3 × 20 = 60 log datagrams.
    QTRY_VERIFY(data.datagrams().size() >= BLOCKS * EverydayLogLines::LINES_PER_BLOCK);
    // Keying by sequence number sorts the lines into send order whatever order the datagrams
    // arrived in. The first 60 values are then cut into blocks of 20.
    QMap<quint32, QByteArray> texts;
    for (const QNetworkDatagram& datagram : data.datagrams()) {
        communication::logger::LogMessage log;
        QVERIFY(decodeMessage(datagram.data(), log));
        texts.insert(log.getSequenceNumber(), QByteArray(log.getMessage()));
    }
    const QList<QByteArray> lines = texts.values().mid(0, BLOCKS * EverydayLogLines::LINES_PER_BLOCK);
    for (int block = 0; block < BLOCKS; ++block) {
        QMap<QByteArray, int> tags;
        for (const QByteArray& text :
             lines.mid(block * EverydayLogLines::LINES_PER_BLOCK, EverydayLogLines::LINES_PER_BLOCK)) {
            // The tag is the five characters after the opening bracket. For example, "[WARNG]
            // housing ..." gives "WARNG".
            const QByteArray tag = text.mid(1, 5);
            const bool known = tag == "INFOM" || tag == "WARNG";
            ++tags[known ? tag : QByteArray("unknown")];
            if (text.startsWith("[WARNG] housing"))
                QCOMPARE(text, QByteArray("[WARNG] housing temperature 61 \xb0"
                                          "C")); // Latin-1
        }
        QCOMPARE(tags, (QMap<QByteArray, int>{{"INFOM", 16}, {"WARNG", 3}, {"unknown", 1}}));
    }

    data.clear();
    // The degree sign reaches the wire as the Latin-1 byte 0xB0, and the euro sign, which has no
    // Latin-1 code, arrives as '?'.
    m_unit->logMessages().send(QStringLiteral("[INFOM] 20 \u00b0C, 3 \u20ac"));
    // Everyday lines keep arriving on the same socket, so all datagrams are searched for this one
    // instead of taking the first.
    QTRY_VERIFY(!data.datagrams().isEmpty());
    bool found = false;
    for (const QNetworkDatagram& datagram : data.datagrams()) {
        communication::logger::LogMessage log;
        QVERIFY(decodeMessage(datagram.data(), log));
        found = found || QByteArray(log.getMessage()) == QByteArray("[INFOM] 20 \xb0"
                                                                    "C, 3 ?");
    }
    QVERIFY(found);
}

void tst_UnitSimulator::everydayLogLinesFollowTheSeed() {
    // Draws two blocks (40 lines) from a generator with the given seed. The same seed must repeat
    // the lines, and a different seed must change them.
    const auto linesOf = [](quint32 seed) {
        EverydayLogLines generator(seed);
        QStringList lines;
        for (int i = 0; i < 2 * EverydayLogLines::LINES_PER_BLOCK; ++i)
            lines.append(generator.next());
        return lines;
    };
    QCOMPARE(linesOf(7), linesOf(7));
    QVERIFY(linesOf(7) != linesOf(8));
}

void tst_UnitSimulator::panelLockIndication() {
    ControlConnection pc;
    QVERIFY(pc.connectTo(UNIT_ADDRESS));
    // Waiting for the client to be counted first makes sure the lock indication has a connection
    // to go to.
    QTRY_COMPARE(m_unit->connectedClients(), 1);
    m_unit->panelLock().setLocked(true);
    pc.send(requestOf<communication::general::LockHMIMessage>(9));

    // The unsolicited INDICATION comes first and the response to tid 9 second, and both report the
    // panel as locked.
    QTRY_COMPARE(pc.frames().size(), 2);
    communication::general::LockHMIMessage indication;
    QVERIFY(decodeMessage(pc.frames().at(0), indication));
    QCOMPARE(indication.getHeaderPointer()->getMessageBaseType(), communication::INDICATION);
    QVERIFY(indication.getData().isLocked());
    communication::general::LockHMIMessage response;
    QVERIFY(decodeMessage(pc.frames().at(1), response));
    QCOMPARE(response.getHeaderPointer()->getMessageBaseType(), communication::SUCCESS_RESPONSE);
    QCOMPARE(response.getHeaderPointer()->getTransactionID(), quint16(9));
    QVERIFY(response.getData().isLocked());
}

void tst_UnitSimulator::clientConfigurationStartsDataAndLogMessages() {
    // Records each clientConfigured emission. Arguments 1 and 2 are checked against the two ports
    // sent below.
    QSignalSpy configured(m_unit.get(), &UnitSimulator::clientConfigured);
    ControlConnection pc;
    DataSocket data;
    QVERIFY(pc.connectTo(UNIT_ADDRESS));
    QTRY_COMPARE(m_unit->connectedClients(), 1);
    // Before any client is configured, this sends nothing, so the counter stays at 0.
    m_unit->dataStream().sendToConfiguredClients();
    QCOMPARE(m_unit->dataStream().sentDatagrams(), 0);

    auto command = commandOf<communication::general::ClientConfigurationMessage>(1);
    command.getData().setSupervisionMessagesPort(data.port());
    command.getData().setLogMessagesPort(data.port());
    pc.send(command);

    QTRY_COMPARE(configured.size(), 1);
    QCOMPARE(configured.constFirst().at(1).value<quint16>(), data.port());
    QCOMPARE(configured.constFirst().at(2).value<quint16>(), data.port());
    // At least three datagrams must come from the unit's address and port 42001, and each must
    // decode as a header without framing.
    QTRY_VERIFY(data.datagrams().size() >= 3);
    QVERIFY(pc.frames().isEmpty()); // the configuration is not answered
    for (const QNetworkDatagram& datagram : data.datagrams()) {
        QCOMPARE(datagram.senderAddress(), UNIT_ADDRESS);
        QCOMPARE(datagram.senderPort(), 42001);
        MessageHeader header;
        QVERIFY(decodeHeader(datagram.data(), &header)); // unframed and decodable
    }

    // The data stream is stopped and the socket cleared so that the next datagram counted is the
    // single log message sent below.
    m_unit->dataStream().stop();
    data.clear();
    m_unit->logMessages().send(QStringLiteral("[WARNG] spindle temperature high"));
    QTRY_COMPARE(data.datagrams().size(), 1);
    communication::logger::LogMessage log;
    QVERIFY(decodeMessage(data.datagrams().constFirst().data(), log));
    QCOMPARE(log.getHeaderPointer()->getMessageSubType(), quint16(0x0FFE));
    QCOMPARE(QByteArray(log.getMessage()), QByteArray("[WARNG] spindle temperature high"));
}

void tst_UnitSimulator::countersKeepConnectionsAndMessagesInOrder() {
    // The spies count signals across both connections and the data socket. received must end up at
    // 4 (one identification, a lock and a time request, then one alive).
    QSignalSpy accepted(m_unit.get(), &UnitSimulator::connectionAccepted);
    QSignalSpy received(m_unit.get(), &UnitSimulator::messageReceived);
    {
        ControlConnection first;
        QVERIFY(first.connectTo(UNIT_ADDRESS));
        first.send(requestOf<communication::general::IdentificationMessage>(1));
        QTRY_COMPARE(first.frames().size(), 1);
    }
    QTRY_COMPARE(m_unit->connectedClients(), 0);
    ControlConnection second;
    QVERIFY(second.connectTo(UNIT_ADDRESS));
    second.send(requestOf<communication::general::LockHMIMessage>(2));
    second.send(requestOf<communication::general::SystemTimeMessage>(3));
    QTRY_COMPARE(second.frames().size(), 2);
    DataSocket data;
    auto alive = commandOf<communication::general::AliveMessage>(4);
    alive.setupCommonHeader(1, communication::REQUEST, 4, 0);
    data.send(framed(alive), UNIT_ADDRESS, 42001);
    QTRY_COMPARE(data.datagrams().size(), 1);

    // Two connections have been accepted in total, even though only one is connected now.
    QCOMPARE(m_unit->acceptedConnections(), 2);
    QCOMPARE(accepted.size(), 2);
    QCOMPARE(received.size(), 4);
    // The last messageReceived signal carries the alive request from the data channel as its first
    // argument.
    QCOMPARE(received.constLast().constFirst().value<ReceivedMessage>().subType, quint16(0x0805));
    const QList<ReceivedMessage> messages = m_unit->receivedMessages();
    QCOMPARE(messages.size(), 4);
    const QList<QPair<ReceivedMessage::Channel, quint16>> expected = {{ReceivedMessage::Control, 0x0800},
                                                                      {ReceivedMessage::Control, 0x0806},
                                                                      {ReceivedMessage::Control, 0x0807},
                                                                      {ReceivedMessage::Data, 0x0805}};
    // Tids 1 to 4 were sent in this order, so position i must hold transaction id i + 1 on the
    // expected channel.
    for (int i = 0; i < expected.size(); ++i) {
        QCOMPARE(messages.at(i).channel, expected.at(i).first);
        QCOMPARE(messages.at(i).subType, expected.at(i).second);
        QCOMPARE(messages.at(i).transactionId, quint16(i + 1));
    }
    // Filtering by the control channel leaves the three control subtypes in arrival order and
    // drops the data-channel alive.
    QCOMPARE(m_unit->receivedSubTypes(ReceivedMessage::Control), (QList<quint16>{0x0800, 0x0806, 0x0807}));
    m_unit->clearReceivedMessages();
    QVERIFY(m_unit->receivedMessages().isEmpty());
}

void tst_UnitSimulator::configurationPort_data() {
    // A query with the unit's MAC is answered, and one with any other MAC is not.
    QTest::addColumn<bool>("matchingMac");
    QTest::addColumn<bool>("answered");
    QTest::newRow("the unit's MAC") << true << true;
    QTest::newRow("another MAC") << false << false;
}

// The candidate goes first, a matching query after it; the first answer's tid tells which was answered.
void tst_UnitSimulator::configurationPort() {
    // Both queries go to port 42000 unframed. The candidate uses tid 0x1234, and the follower uses
    // 0x5678 with the unit's own MAC, so the follower is always answered.
    QFETCH(bool, matchingMac);
    QFETCH(bool, answered);
    DataSocket configurator;
    communication::configlet::IPConfigurationMessage query;
    query.setupCommonHeader(1, communication::REQUEST, 0x1234, 0);
    query.setMAC(matchingMac ? m_unit->profile().macAddress.toStdString() : "02:00:00:00:00:99");
    configurator.send(encoded(query), UNIT_ADDRESS, 42000);
    query.setupCommonHeader(1, communication::REQUEST, 0x5678, 0);
    query.setMAC(m_unit->profile().macAddress.toStdString());
    configurator.send(encoded(query), UNIT_ADDRESS, 42000);

    QTRY_VERIFY(!configurator.datagrams().isEmpty());
    communication::configlet::IPConfigurationMessage answer;
    QVERIFY(decodeMessage(configurator.datagrams().constFirst().data(), answer));
    const MessageHeader& header = *answer.getHeaderPointer();
    QCOMPARE(header.getMessageType(), quint16(0x2500));
    QCOMPARE(header.getTransactionID(), quint16(answered ? 0x1234 : 0x5678));
    QCOMPARE(answer.getData().getIpAddress(), UNIT_ADDRESS.toString().toStdString());
    QCOMPARE(answer.getData().getSubnetMask(), std::string("255.0.0.0"));
    QCOMPARE(answer.getData().getIPconfig(), uint8_t(common_types::configlet::IPConfiguration::STATIC));
}

void tst_UnitSimulator::moduleSettingsRenameTheUnit() {
    // Renames the unit over the configuration port. The change must show both in the unit's
    // profile and in a later search response.
    DataSocket configurator;
    communication::configlet::ModuleSettingsMessage command;
    command.setupCommonHeader(1, communication::COMMAND, 77, 0);
    command.setMAC(m_unit->profile().macAddress.toStdString());
    command.getData().setModuleName("RENAMED");
    command.getData().setModuleAddress(9);
    command.getData().setProfibusAddress(12);
    configurator.send(encoded(command), UNIT_ADDRESS, 42000);

    // Exactly one answer comes back, echoing tid 77.
    QTRY_COMPARE(configurator.datagrams().size(), 1);
    MessageHeader header;
    QVERIFY(decodeHeader(configurator.datagrams().constFirst().data(), &header));
    QCOMPARE(header.getMessageType(), quint16(0x2501));
    QCOMPARE(header.getTransactionID(), quint16(77));
    QCOMPARE(m_unit->profile().name, QStringLiteral("RENAMED"));

    // Search requests are also answered on the configuration port, so this answer reports the new
    // name and Profibus address.
    configurator.send(QByteArrayLiteral("find qx5200 devices"), UNIT_ADDRESS, 42000);
    QTRY_COMPARE(configurator.datagrams().size(), 2);
    communication::SearchResponseMessage response;
    QVERIFY(decodeMessage(configurator.datagrams().at(1).data(), response));
    QCOMPARE(response.getData().getModuleName(), std::string("RENAMED"));
    QCOMPARE(response.getData().getProfibusAddress(), quint16(12));
}

void tst_UnitSimulator::configurationErrorResponseChangesNothing() {
    // In ErrorResponse mode with this fault subtype, the answer's message type differs from the
    // 0x2501 that a successful settings command gets. The profile name must stay as it was.
    m_unit->setFaultSubType(0x0501);
    m_unit->setFailureMode(FailureMode::ErrorResponse);
    DataSocket configurator;
    communication::configlet::ModuleSettingsMessage command;
    command.setupCommonHeader(1, communication::COMMAND, 78, 0);
    command.setMAC(m_unit->profile().macAddress.toStdString());
    command.getData().setModuleName("RENAMED");
    configurator.send(encoded(command), UNIT_ADDRESS, 42000);

    QTRY_COMPARE(configurator.datagrams().size(), 1);
    MessageHeader header;
    QVERIFY(decodeHeader(configurator.datagrams().constFirst().data(), &header));
    QCOMPARE(header.getMessageType(), quint16(0x4501));
    QCOMPARE(header.getTransactionID(), quint16(78));
    QCOMPARE(m_unit->profile().name, testProfile().name);
}

void tst_UnitSimulator::profilesOfSeveralUnitsDiffer() {
    const QList<UnitProfile> profiles = {UnitProfile::forUnit(0), UnitProfile::forUnit(1),
                                         UnitProfile::forUnit(2)};
    QCOMPARE(profiles.at(0).unitId(), quint32(2130706434)); // 127.0.0.2
    QCOMPARE(profiles.at(2).address, QHostAddress(QStringLiteral("127.0.0.4")));
    QSet<QString> names, serialNumbers, macAddresses;
    for (const UnitProfile& profile : profiles) {
        names.insert(profile.name);
        serialNumbers.insert(profile.serialNumber);
        macAddresses.insert(profile.macAddress);
        QVERIFY(UnitProfile::articleNumbers().contains(profile.articleNumber));
    }
    QCOMPARE(names.size(), 3);
    QCOMPARE(serialNumbers.size(), 3);
    QCOMPARE(macAddresses.size(), 3);
    QVERIFY(profiles.at(0).articleNumber != profiles.at(1).articleNumber);
}

void tst_UnitSimulator::unitAddresses_data() {
    QTest::addColumn<QString>("first");
    QTest::addColumn<int>("index");
    QTest::addColumn<QString>("expected");
    QTest::newRow("first unit") << "127.0.0.2" << 0 << "127.0.0.2";
    QTest::newRow("last of the first network") << "127.0.0.2" << 252 << "127.0.0.254";
    QTest::newRow("skips .255 and .0") << "127.0.0.2" << 253 << "127.0.1.1";
    QTest::newRow("4000 units") << "127.0.0.2" << 3999 << "127.0.15.191";
    QTest::newRow("from a .1 address") << "127.1.0.1" << 254 << "127.1.1.1";
    QTest::newRow("across the third byte") << "127.0.255.254" << 1 << "127.1.0.1";
}

// Counting skips the network and broadcast host parts; the CLI and forUnit() count alike.
void tst_UnitSimulator::unitAddresses() {
    QFETCH(QString, first);
    QFETCH(int, index);
    QFETCH(QString, expected);
    const QHostAddress address = UnitProfile::unitAddress(QHostAddress(first), index);
    QCOMPARE(address.toString(), expected);
    QVERIFY(UnitProfile::isUnitAddress(address));
    if (first == QLatin1String("127.0.0.2"))
        QCOMPARE(UnitProfile::forUnit(index).address, address);
}

void tst_UnitSimulator::startFailsWithTheReason_data() {
    // The fixture unit already runs on address(1). Each row blocks one of the three ports on
    // address(2) before a second unit tries to start there.
    QTest::addColumn<QString>("protocol");
    QTest::addColumn<quint16>("takenPort");
    QTest::newRow("data port") << "udp" << quint16(42001);
    QTest::newRow("configuration port") << "udp" << quint16(42000);
    QTest::newRow("control port") << "tcp" << quint16(42001);
}

// A taken port gives one reason naming it, and the unit keeps none of its other ports.
void tst_UnitSimulator::startFailsWithTheReason() {
    // The udp rows bind with DontShareAddress, so the unit cannot bind the same port. The tcp row
    // listens on the control port.
    QFETCH(QString, protocol);
    QFETCH(quint16, takenPort);
    const QHostAddress address = LoopbackBlock::forThisTest().address(2);
    QUdpSocket takenUdp;
    QTcpServer takenTcp;
    const bool taken = protocol == QLatin1String("udp")
                           ? takenUdp.bind(address, takenPort, QAbstractSocket::DontShareAddress)
                           : takenTcp.listen(address, takenPort);
    QVERIFY(taken);
    UnitProfile profile = testProfile();
    profile.address = address;
    UnitSimulator unit(profile);
    QVERIFY(!unit.start());
    QVERIFY(!unit.isRunning());
    // For a udp row the expected text starts "cannot bind udp <address>:42001: ", and for the tcp
    // row "cannot listen on tcp <address>:42001: ". The remainder must be a non-empty socket error
    // without a colon.
    const QString prefix =
        QStringLiteral("cannot %1 %2 %3:%4: ")
            .arg(protocol == QLatin1String("udp") ? "bind" : "listen on", protocol, address.toString())
            .arg(takenPort);
    QVERIFY2(unit.errorString().startsWith(prefix), qPrintable(unit.errorString()));
    const QString socketError = unit.errorString().mid(prefix.size());
    QVERIFY2(!socketError.isEmpty() && !socketError.contains(QLatin1Char(':')),
             qPrintable(unit.errorString()));

    takenUdp.close();
    takenTcp.close();
    // Once the blocking sockets are closed, the same UnitSimulator object must start.
    QVERIFY2(unit.start(), qPrintable(unit.errorString()));
}

void tst_UnitSimulator::networkPolicy_data() {
    QTest::addColumn<QString>("address");
    QTest::addColumn<bool>("allowedByDefault");
    QTest::addColumn<bool>("allowedWithExtraNetwork");
    QTest::newRow("127.0.0.1") << "127.0.0.1" << true << true;
    QTest::newRow("top of 127/8") << "127.255.255.254" << true << true;
    QTest::newRow("mapped loopback") << "::ffff:127.0.0.5" << true << true;
    QTest::newRow("128.0.0.1") << "128.0.0.1" << false << false;
    QTest::newRow("in the extra network") << "10.99.0.7" << false << true;
    QTest::newRow("next to the extra network") << "10.99.1.7" << false << false;
    QTest::newRow("IPv6 loopback") << "::1" << false << false;
}

void tst_UnitSimulator::networkPolicy() {
    QFETCH(QString, address);
    QFETCH(bool, allowedByDefault);
    QFETCH(bool, allowedWithExtraNetwork);
    NetworkPolicy policy;
    QCOMPARE(policy.isAllowed(QHostAddress(address)), allowedByDefault);
    QVERIFY(policy.allowNetwork(QStringLiteral("10.99.0.0/24")));
    QCOMPARE(policy.isAllowed(QHostAddress(address)), allowedWithExtraNetwork);
    QVERIFY(!policy.allowNetwork(QStringLiteral("fe80::/64")));
}

void tst_UnitSimulator::broadcastListenerPolicy_data() {
    QTest::addColumn<QString>("address");
    QTest::addColumn<bool>("allowedOnLoopbackOnly");
    QTest::addColumn<bool>("allowed"); // with 10.99.0.0/24 allowed

    QTest::newRow("loopback broadcast") << "127.255.255.255" << true << true;
    QTest::newRow("allowed network's broadcast") << "10.99.0.255" << false << true;
    QTest::newRow("a unicast address of it") << "10.99.0.7" << false << false;
    QTest::newRow("another network's broadcast") << "10.99.255.255" << false << false;
    QTest::newRow("limited broadcast") << "255.255.255.255" << false << true;
    QTest::newRow("wildcard") << "0.0.0.0" << false << false;
    QTest::newRow("IPv6 wildcard") << "::" << false << false;
}

void tst_UnitSimulator::broadcastListenerPolicy() {
    QFETCH(QString, address);
    QFETCH(bool, allowedOnLoopbackOnly);
    QFETCH(bool, allowed);
    NetworkPolicy policy;
    QCOMPARE(policy.isAllowedBroadcast(QHostAddress(address)), allowedOnLoopbackOnly);
    QVERIFY(policy.allowNetwork(QStringLiteral("10.99.0.0/24")));
    QCOMPARE(policy.isAllowedBroadcast(QHostAddress(address)), allowed);
}

void tst_UnitSimulator::refusesAddressOutsideAllowedNetworks() {
    UnitProfile profile = testProfile();
    profile.address = QHostAddress(QStringLiteral("192.0.2.1"));
    UnitSimulator outside(profile);
    m_appender->clear();
    QVERIFY(!outside.start());
    QVERIFY(!outside.isRunning());
    QCOMPARE(outside.errorString(), QStringLiteral("refusing to bind 192.0.2.1: allowed are 127.0.0.0/8"));
    QVERIFY(m_appender->contains("ERROR", "quorix.Simulator.UnitSimulator",
                                 "refusing to bind 192.0.2.1: allowed are 127.0.0.0/8"));
}

// Runs the tests on a QCoreApplication without a GUI. The QTRY macros process its events while
// they wait, which is what lets the sockets deliver.
QTEST_GUILESS_MAIN(tst_UnitSimulator)
#include "tst_unitsimulator.moc"
