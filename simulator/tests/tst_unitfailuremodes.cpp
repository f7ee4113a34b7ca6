/*
 * Exercises the unit simulator's failure modes from the client side. Each test gets a fresh
 * UnitSimulator on a loopback address with a 20 ms data interval, switches it into a FailureMode,
 * and watches what a ControlConnection or DataSocket receives. Connection modes (Silent, Drop,
 * Refuse) are judged by socket state and the simulator's accepted and connected counters.
 * Frame-distorting modes are judged by the frames the peer's deframer yields, with responseIndex
 * finding the answer among any extra frames. Since cleanup destroys the simulator and init builds
 * a new one, a mode set by one test never reaches the next.
 */
#include "SimulatorTestPeer.h"

#include "unitsim/DataStreamModel.h"
#include "unitsim/UnitSimulator.h"

#include "communication/general/AliveMessage.h"
#include "communication/general/ClientConfigurationMessage.h"
#include "communication/general/IdentificationMessage.h"
#include "communication/general/LockHMIMessage.h"
#include "communication/general/SystemTimeMessage.h"
#include "testsupport/LoopbackBlock.h"
#include "testsupport/MemoryAppender.h"

#include <QSignalSpy>
#include <QTest>

using namespace quorix::Simulator;
using namespace quorix::Simulator::testing;
using communication::MessageHeader;

// Registers FailureMode with Qt's meta-type system so it can serve as a QTest data column and be
// read back with QFETCH.
Q_DECLARE_METATYPE(quorix::Simulator::FailureMode)

namespace {

// One address from the loopback block of forThisTest(); the unit binds there and every client in
// this file connects to it.
const QHostAddress UNIT_ADDRESS = quorix::testsupport::LoopbackBlock::forThisTest().address(1);

// Unit 0's profile, moved to UNIT_ADDRESS, with a 20 ms data interval so periodic ticks arrive
// quickly and additional identification turned off.
UnitProfile testProfile() {
    UnitProfile profile = UnitProfile::forUnit(0);
    profile.address = UNIT_ADDRESS;
    profile.dataIntervalMs = 20;
    profile.withAdditionalIdentification = false;
    return profile;
}

// The first frame whose header reads as a success response of the sub type, decodable or not.
int responseIndex(const QList<QByteArray>& frames, quint16 subType) {
    // Scans in order and returns the first match, so frames the unit sends ahead of the answer are
    // skipped; the size check keeps wordAt inside the frame for fragments such as the 0 and 5 byte
    // frames of the "short" row.
    for (int i = 0; i < frames.size(); ++i) {
        if (frames.at(i).size() >= int(MessageHeader::SIZE) && wordAt(frames.at(i), 0) == 0x2000 &&
            wordAt(frames.at(i), 2) == subType)
            return int(i);
    }
    // No match yet; frameFaults polls with QTRY until this turns non-negative.
    return -1;
}

// The body's transaction number is fixed; only the header's transaction id differs between
// requests, and that id is what the unit's answer carries back (checked as 5 in the silent test).
communication::general::AliveMessage aliveRequest(quint16 transactionId) {
    communication::general::AliveMessage request;
    request.setupCommonHeader(1, communication::REQUEST, transactionId, 0);
    request.getData().setTransactionNumber(42);
    return request;
}

} // namespace

class tst_UnitFailureModes : public QObject {
    Q_OBJECT

private Q_SLOTS:
    // Runs once for the whole class; the returned appender keeps log events in memory.
    void initTestCase() {
        m_appender = quorix::testsupport::configureQuietLogging(log4cxx::Level::getInfo());
    }
    void init();
    // Destroying the simulator after each test drops its mode, counters and recorded messages,
    // since init builds a new one.
    void cleanup() { m_unit.reset(); }

    void failureModeNames_data();
    void failureModeNames();
    void silentKeepsTheConnectionAndSendsNothing();
    void dropConnectionsClosesOnce();
    void dropModeClosesEveryNewConnection();
    void refuseStopsListeningUntilResume();
    void frameFaults_data();
    void frameFaults();
    void unknownSubTypeIsConfigurable();
    void errorResponseEchoesTheRequestBody();
    void noAnswerLeavesTheFaultSubTypeUnanswered();

private:
    quorix::testsupport::MemoryAppenderPtr m_appender;
    std::unique_ptr<UnitSimulator> m_unit;
};

// Each test starts from a running unit in Normal mode; a failed start reports the simulator's own
// error text.
void tst_UnitFailureModes::init() {
    m_unit = std::make_unique<UnitSimulator>(testProfile());
    m_unit->setSplitDelayMs(20);
    QVERIFY2(m_unit->start(), qPrintable(m_unit->errorString()));
}

// Rows come from failureModeInfos, so every listed mode must parse from its name; "resume" parses
// to Normal, and an unknown name must report false.
void tst_UnitFailureModes::failureModeNames_data() {
    QTest::addColumn<QString>("name");
    QTest::addColumn<bool>("known");
    QTest::addColumn<FailureMode>("mode");
    for (const FailureModeInfo& info : failureModeInfos())
        QTest::newRow(info.name) << QString::fromLatin1(info.name) << true << info.mode;
    QTest::newRow("resume") << "resume" << true << FailureMode::Normal;
    QTest::newRow("unknown") << "sleepy" << false << FailureMode::Normal;
}

void tst_UnitFailureModes::failureModeNames() {
    QFETCH(QString, name);
    QFETCH(bool, known);
    QFETCH(FailureMode, mode);
    // Preset to Normal so the "unknown" row can check that a failed parse leaves the output
    // untouched.
    FailureMode parsed = FailureMode::Normal;
    QCOMPARE(failureModeFromName(name, &parsed), known);
    QCOMPARE(parsed, mode);
    // "resume" only parses; the name round trip is checked just for names from the table.
    if (known && name != QLatin1String("resume"))
        QCOMPARE(failureModeName(parsed), name);
}

// Silence stops responses, alive answers and the periodic data; the connection stays up and resume
// brings everything back.
void tst_UnitFailureModes::silentKeepsTheConnectionAndSendsNothing() {
    // the running numbers of the alive indication show the silent ticks; a unit with balancing
    // information streams its values instead
    UnitProfile profile = testProfile();
    profile.withBalancingInfo = false;
    // Replacing m_unit destroys the unit init started before this one starts on the same address.
    m_unit = std::make_unique<UnitSimulator>(profile);
    QVERIFY2(m_unit->start(), qPrintable(m_unit->errorString()));
    ControlConnection pc;
    DataSocket data;
    QVERIFY(pc.connectTo(UNIT_ADDRESS));
    auto configuration = commandOf<communication::general::ClientConfigurationMessage>(1);
    configuration.getData().setSupervisionMessagesPort(data.port());
    configuration.getData().setLogMessagesPort(data.port());
    pc.send(configuration);
    // The first datagram proves the configured stream runs before silence is switched on.
    QTRY_VERIFY(!data.datagrams().isEmpty());

    m_unit->setFailureMode(FailureMode::Silent);
    pc.send(requestOf<communication::general::IdentificationMessage>(2));
    data.send(framed(aliveRequest(3)), UNIT_ADDRESS, 42001);
    // Configuration, identification and alive request are all recorded even in silence; waiting
    // for three ensures both requests reached the unit before checking that nothing was answered.
    QTRY_COMPARE(m_unit->receivedMessages().size(), 3);
    m_unit->dataStream().sendToConfiguredClients(); // two data ticks in silence
    m_unit->dataStream().sendToConfiguredClients();
    QCOMPARE(pc.socket().state(), QAbstractSocket::ConnectedState);

    m_unit->resume();
    pc.send(requestOf<communication::general::IdentificationMessage>(4));
    data.send(framed(aliveRequest(5)), UNIT_ADDRESS, 42001);
    QTRY_COMPARE(pc.frames().size(), 1); // only the answer to tid 4
    // the alive answer, then periodic data again
    const auto dataAfterAliveAnswer = [&data] {
        bool answered = false;
        for (const QNetworkDatagram& datagram : data.datagrams()) {
            if (wordAt(datagram.data(), 0) == communication::SUCCESS_RESPONSE)
                answered = true;
            else if (answered)
                return true;
        }
        return false;
    };
    QTRY_VERIFY(dataAfterAliveAnswer());

    // The single control frame must be the answer to transaction 4, not a late answer to 2.
    MessageHeader header;
    QVERIFY(decodeHeader(pc.frames().at(0), &header));
    QCOMPARE(header.getTransactionID(), quint16(4));
    QList<int> runningNumbers;
    // Every datagram must decode as an AliveMessage: success responses must answer transaction 5,
    // and all others are indications whose running numbers are collected.
    for (const QNetworkDatagram& datagram : data.datagrams()) {
        communication::general::AliveMessage alive;
        QVERIFY(alive.decode(reinterpret_cast<const uint8_t*>(datagram.data().constData()),
                             size_t(datagram.data().size())));
        if (alive.getHeaderPointer()->isSuccessResponse())
            QCOMPARE(alive.getHeaderPointer()->getTransactionID(), quint16(5));
        else
            runningNumbers.append(alive.getData().getTransactionNumber());
    }
    // the ticks in silence sent nothing: the running numbers jump
    bool jumped = false;
    // The step is taken modulo 256 through quint8, so 255 followed by 0 counts as 1; 7 followed by
    // 10 gives 3, a jump left by the two silent ticks.
    for (int i = 1; i < runningNumbers.size(); ++i)
        jumped = jumped || quint8(runningNumbers.at(i) - runningNumbers.at(i - 1)) > 1;
    QVERIFY(jumped);
}

// dropConnections acts once: it closes the current client, emits clientDisconnected once and
// leaves the mode at Normal, so the next connection is served and acceptedConnections counts both.
void tst_UnitFailureModes::dropConnectionsClosesOnce() {
    QSignalSpy disconnected(m_unit.get(), &UnitSimulator::clientDisconnected);
    ControlConnection first;
    QVERIFY(first.connectTo(UNIT_ADDRESS));
    QTRY_COMPARE(m_unit->connectedClients(), 1);
    m_unit->dropConnections();
    QTRY_VERIFY(first.isDisconnected());
    QTRY_COMPARE(disconnected.size(), 1);

    ControlConnection second;
    QVERIFY(second.connectTo(UNIT_ADDRESS));
    second.send(requestOf<communication::general::IdentificationMessage>(1));
    QTRY_COMPARE(second.frames().size(), 1);
    QVERIFY(!second.isDisconnected());
    QCOMPARE(m_unit->acceptedConnections(), 2);
    QCOMPARE(m_unit->failureMode(), FailureMode::Normal);
}

// Drop mode closes the open connection and each new one after accepting it; after resume a third
// connection stays up.
void tst_UnitFailureModes::dropModeClosesEveryNewConnection() {
    ControlConnection current;
    QVERIFY(current.connectTo(UNIT_ADDRESS));
    QTRY_COMPARE(m_unit->connectedClients(), 1);
    m_unit->setFailureMode(FailureMode::Drop);
    QTRY_VERIFY(current.isDisconnected());

    ControlConnection flapping;
    QVERIFY(flapping.connectTo(UNIT_ADDRESS)); // accepted, then closed
    QTRY_VERIFY(flapping.isDisconnected());
    // The flapping client was accepted at the TCP level before being closed, which is why its
    // connectTo succeeded and the count is 2.
    QCOMPARE(m_unit->acceptedConnections(), 2);

    m_unit->resume();
    ControlConnection stable;
    QVERIFY(stable.connectTo(UNIT_ADDRESS));
    stable.send(requestOf<communication::general::IdentificationMessage>(1));
    QTRY_COMPARE(stable.frames().size(), 1);
    QCOMPARE(m_unit->acceptedConnections(), 3);
}

// Refuse stops listening, so new connects fail with ConnectionRefusedError while the existing
// session keeps answering; resume listens again.
void tst_UnitFailureModes::refuseStopsListeningUntilResume() {
    ControlConnection existing;
    QVERIFY(existing.connectTo(UNIT_ADDRESS));
    QTRY_COMPARE(m_unit->connectedClients(), 1);
    m_unit->setFailureMode(FailureMode::Refuse);
    QVERIFY(!m_unit->isListening());

    ControlConnection refused;
    QVERIFY(!refused.connectTo(UNIT_ADDRESS));
    QCOMPARE(refused.socket().error(), QAbstractSocket::ConnectionRefusedError);
    QCOMPARE(m_unit->acceptedConnections(), 1);
    existing.send(requestOf<communication::general::IdentificationMessage>(1));
    QTRY_COMPARE(existing.frames().size(), 1); // the open connection is not affected

    m_unit->resume();
    QVERIFY(m_unit->isListening());
    ControlConnection again;
    QVERIFY(again.connectTo(UNIT_ADDRESS));
    QTRY_COMPARE(m_unit->acceptedConnections(), 2);
}

// Per mode: the first byte of the raw stream, the sizes of frames deframed before the answer,
// whether the answer decodes, and a lower bound on raw bytes (1026 for "too long", 0 meaning no
// bound).
void tst_UnitFailureModes::frameFaults_data() {
    QTest::addColumn<FailureMode>("mode");
    QTest::addColumn<int>("firstRawByte");
    QTest::addColumn<QList<int>>("precedingFrameSizes");
    QTest::addColumn<bool>("responseDecodes");
    QTest::addColumn<int>("minimumRawSize");
    QTest::newRow("normal") << FailureMode::Normal << 0x02 << QList<int>{} << true << 0;
    QTest::newRow("garbage") << FailureMode::GarbageBetweenFrames << 0x55 << QList<int>{} << true << 0;
    QTest::newRow("split") << FailureMode::SplitFrame << 0x02 << QList<int>{} << true << 0;
    QTest::newRow("short") << FailureMode::ShortFrame << 0x02 << QList<int>{0, 5} << true << 0;
    QTest::newRow("length mismatch") << FailureMode::BodyLengthMismatch << 0x02 << QList<int>{} << false << 0;
    QTest::newRow("unknown sub type") << FailureMode::UnknownSubType << 0x02 << QList<int>{10} << true << 0;
    QTest::newRow("too long") << FailureMode::FrameTooLong << 0x02 << QList<int>{} << true << 1026;
    QTest::newRow("invalid escape") << FailureMode::InvalidEscape << 0x02 << QList<int>{} << true << 0;
}

// What the PC's deframer makes of the unit's answer to an identification request in each mode.
void tst_UnitFailureModes::frameFaults() {
    QFETCH(FailureMode, mode);
    QFETCH(int, firstRawByte);
    QFETCH(QList<int>, precedingFrameSizes);
    QFETCH(bool, responseDecodes);
    QFETCH(int, minimumRawSize);
    m_unit->setFailureMode(mode);
    ControlConnection pc;
    QVERIFY(pc.connectTo(UNIT_ADDRESS));
    pc.send(requestOf<communication::general::IdentificationMessage>(11));

    // Polls until the answer has arrived, then takes one snapshot so index and sizes refer to the
    // same list.
    QTRY_VERIFY(responseIndex(pc.frames(), 0x0800) >= 0);
    const QList<QByteArray> frames = pc.frames();
    const int index = responseIndex(frames, 0x0800);
    // raw() is the byte stream as received, before deframing, so bytes ahead of the first frame
    // show here.
    QCOMPARE(quint8(pc.raw().at(0)), quint8(firstRawByte));
    QVERIFY(pc.raw().size() >= minimumRawSize);
    QList<int> sizes;
    for (int i = 0; i < index; ++i)
        sizes.append(int(frames.at(i).size()));
    QCOMPARE(sizes, precedingFrameSizes);
    communication::general::IdentificationMessage response;
    QCOMPARE(response.decode(reinterpret_cast<const uint8_t*>(frames.at(index).constData()),
                             size_t(frames.at(index).size())),
             responseDecodes);
    // The transaction id is read straight from header offset 4 because the length-mismatch answer
    // does not decode.
    QCOMPARE(wordAt(frames.at(index), 4), quint16(11));
}

// setUnknownSubType replaces the sub type of the extra frame; it arrives as an indication before
// the answer to the lock request, which sits at index 1.
void tst_UnitFailureModes::unknownSubTypeIsConfigurable() {
    m_unit->setFailureMode(FailureMode::UnknownSubType);
    m_unit->setUnknownSubType(0x0801);
    ControlConnection pc;
    QVERIFY(pc.connectTo(UNIT_ADDRESS));
    pc.send(requestOf<communication::general::LockHMIMessage>(1));
    QTRY_COMPARE(pc.frames().size(), 2);
    MessageHeader unknown;
    QVERIFY(decodeHeader(pc.frames().at(0), &unknown));
    QCOMPARE(unknown.getMessageSubType(), quint16(0x0801));
    QCOMPARE(unknown.getMessageBaseType(), communication::INDICATION);
    QCOMPARE(responseIndex(pc.frames(), 0x0806), 1);
}

// ErrorResponse applies only to the fault sub type: the command gets an error response with its
// own transaction id, while the identification request is answered normally.
void tst_UnitFailureModes::errorResponseEchoesTheRequestBody() {
    m_unit->setFaultSubType(0x0807);
    m_unit->setFailureMode(FailureMode::ErrorResponse);
    ControlConnection pc;
    QVERIFY(pc.connectTo(UNIT_ADDRESS));
    auto command = commandOf<communication::general::SystemTimeMessage>(5);
    command.getData().setSecondsSinceEpoch(1700000000);
    pc.send(command);
    pc.send(requestOf<communication::general::IdentificationMessage>(6));

    QTRY_COMPARE(pc.frames().size(), 2);
    const QByteArray sent = encoded(command);
    const QByteArray error = pc.frames().at(0);
    MessageHeader header;
    QVERIFY(decodeHeader(error, &header));
    QCOMPARE(header.getMessageBaseType(), communication::ERROR_RESPONSE);
    QCOMPARE(header.getMessageSubType(), quint16(0x0807));
    QCOMPARE(header.getTransactionID(), quint16(5));
    // Everything after the header must equal the command's encoded body byte for byte.
    QCOMPARE(error.mid(MessageHeader::SIZE), sent.mid(MessageHeader::SIZE));
    QCOMPARE(responseIndex(pc.frames(), 0x0800), 1); // other sub types are answered as usual
}

// NoAnswer records a request of the fault sub type but sends nothing back; after resume the same
// request is answered.
void tst_UnitFailureModes::noAnswerLeavesTheFaultSubTypeUnanswered() {
    m_unit->setFaultSubType(0x0806);
    m_unit->setFailureMode(FailureMode::NoAnswer);
    ControlConnection pc;
    QVERIFY(pc.connectTo(UNIT_ADDRESS));
    pc.send(requestOf<communication::general::LockHMIMessage>(1));
    pc.send(requestOf<communication::general::IdentificationMessage>(2));
    QTRY_COMPARE(pc.frames().size(), 1);
    QCOMPARE(responseIndex(pc.frames(), 0x0800), 0);
    // Received sub types are kept in arrival order and include the unanswered request.
    QCOMPARE(m_unit->receivedSubTypes(ReceivedMessage::Control), (QList<quint16>{0x0806, 0x0800}));

    m_unit->resume();
    pc.send(requestOf<communication::general::LockHMIMessage>(3));
    QTRY_COMPARE(pc.frames().size(), 2);
    QCOMPARE(responseIndex(pc.frames(), 0x0806), 1);
}

// Runs the test class without a GUI application.
QTEST_GUILESS_MAIN(tst_UnitFailureModes)
#include "tst_unitfailuremodes.moc"
