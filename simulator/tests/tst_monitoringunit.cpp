/*
 * Exercises the monitoring side of a simulated unit: how it answers or refuses commands and
 * requests, which indications reach which clients, and how the supervision and setup UDP streams
 * number and fill their messages, including under failure modes, limit crossings, calibration,
 * error flags and a stalled event loop. Each test builds its own UnitSimulator through startUnit
 * into m_unit, which cleanup destroys again. Clients talk to it over ControlConnection, and tests
 * that read data first call configureClient so that a DataSocket receives the datagrams. Most
 * tests drive the stream by hand through emitMessages and then filter what arrived by the sub type
 * word at byte offset 2 of each frame or datagram.
 */
#include "SimulatorTestPeer.h"

#include "unitsim/MonitoringModel.h"
#include "unitsim/MonitoringStreamModel.h"
#include "unitsim/UnitSimulator.h"

#include "communication/DataMonitoring/DataMessage.h"
#include "communication/DataMonitoring/ErrorStatusMessage.h"
#include "communication/DataMonitoring/MonitoringParametersMessage.h"
#include "communication/DataMonitoring/MonitoringSetMessage.h"
#include "communication/DataMonitoring/MonitoringStatusMessage.h"
#include "communication/DataMonitoring/SetupDataMessage.h"
#include "communication/DataMonitoring/SwitchActiveMonitoringSetMessage.h"
#include "communication/general/ClientConfigurationMessage.h"
#include "testsupport/LoopbackBlock.h"
#include "testsupport/MemoryAppender.h"

#include <QSignalSpy>
#include <QTest>
#include <QThread>

using namespace quorix::Simulator;
using namespace quorix::Simulator::testing;
using namespace common_types::monitoring;
using namespace communication::DataMonitoring;
using communication::MessageHeader;

namespace {

// The one address of the simulated unit: testProfile puts it in the profile, and every client
// connects to it.
const QHostAddress UNIT_ADDRESS = quorix::testsupport::LoopbackBlock::forThisTest().address(1);

// Two modules, events only on command, messages only through emitMessages().
UnitProfile testProfile(int modules = 2) {
    UnitProfile profile = UnitProfile::forUnit(0);
    profile.address = UNIT_ADDRESS;
    profile.withBalancingInfo = false;
    profile.dataIntervalMs = 1000;
    // The module count is a parameter so that rows can build units with zero, one or two modules
    // and check the refusals for modules the unit lacks.
    profile.monitoringModules = modules;
    profile.monitoringIntervalMs = 0;
    profile.monitoringAutomaticEvents = false;
    return profile;
}

// Builds and encodes one message of any type from its base type, transaction id and record, so
// that rows can hold raw bytes and send them with sendRaw, including base types a typed helper
// would not produce.
template <class Message, class Record>
QByteArray messageOf(communication::TMessageBaseType baseType, quint16 transactionId, const Record& record) {
    Message message;
    message.setupCommonHeader(1, baseType, transactionId, 0);
    message.setData(record);
    return encoded(message);
}

// A set request carries only the module whose active set the unit should answer with.
MonitoringSet setRequest(int module) {
    MonitoringSet set;
    set.setActiveModule(uint8_t(module));
    return set;
}

// Bit n of startedMask names the module that answersAndRefusals passes as n to setStarted, so mask
// 3 covers both modules of a two-module unit.
MonitoringStatus statusWith(int state, int startedMask) {
    MonitoringStatus status;
    status.setState(uint8_t(state));
    status.setStartedMask(uint8_t(startedMask));
    return status;
}

// Names a stored set number and the module it should become active on.
SwitchActiveMonitoringSet switchTo(int number, int module) {
    SwitchActiveMonitoringSet target;
    target.setActiveSetNumber(uint8_t(number));
    target.setAssignedModule(uint8_t(module));
    return target;
}

// Only the hold time and the sensor type of channel 1 are set; the refusal rows vary exactly one
// of them.
ae::AEParameters parametersWith(int holdTime, int sensorType = ae::stpPassive) {
    ae::AEParameters parameters;
    parameters.setHoldTimeInMs(uint16_t(holdTime));
    parameters.setSensorType(1, uint8_t(sensorType));
    return parameters;
}

// The frames of one sub type, in order.
QList<QByteArray> framesOf(const ControlConnection& pc, quint16 subType) {
    QList<QByteArray> frames;
    for (const QByteArray& frame : pc.frames()) {
        if (wordAt(frame, 2) == subType)
            frames.append(frame);
    }
    return frames;
}

// Same filter as framesOf, applied to the UDP datagrams the DataSocket has received so far.
QList<QByteArray> datagramsOf(const DataSocket& socket, quint16 subType) {
    QList<QByteArray> datagrams;
    for (const QNetworkDatagram& datagram : socket.datagrams()) {
        if (wordAt(datagram.data(), 2) == subType)
            datagrams.append(datagram.data());
    }
    return datagrams;
}

// Returns whatever the message's own decoder reports, so a test can assert that malformed bytes,
// such as an oversize data message, fail to decode.
template <class Message>
bool decodeInto(const QByteArray& bytes, Message& message) {
    return message.decode(reinterpret_cast<const uint8_t*>(bytes.constData()), size_t(bytes.size()));
}

// The sequence number is two 16-bit words right after the header, the high word first: words
// 0x0010 and 0x0002 give 0x00100002, which is 1048578, the number (1 << 20) + 2.
QList<quint32> sequenceNumbers(const QList<QByteArray>& datagrams) {
    QList<quint32> numbers;
    for (const QByteArray& datagram : datagrams)
        numbers.append(quint32(wordAt(datagram, int(MessageHeader::SIZE))) << 16 |
                       wordAt(datagram, int(MessageHeader::SIZE) + 2));
    return numbers;
}

} // namespace

// Each slot starts its own unit, and data-driven slots start one per row, so no state carries over
// between rows.
class tst_MonitoringUnit : public QObject {
    Q_OBJECT

private Q_SLOTS:
    // Warnings only, so the simulator's routine logging stays out of the test output.
    void initTestCase() { quorix::testsupport::configureQuietLogging(log4cxx::Level::getWarn()); }
    // QtTest runs cleanup after every test function and every data row, so the unit of one row is
    // gone before the next row calls startUnit.
    void cleanup() { m_unit.reset(); }
    void answersAndRefusals_data();
    void answersAndRefusals();
    void indicationsToTheOtherClients_data();
    void indicationsToTheOtherClients();
    void streamsFollowTheStatus();
    void dataFailureModes_data();
    void dataFailureModes();
    void pacedStreamCountsOnward();
    void limitCrossingsFollowTheActiveSet();
    void pushedSamplesExceedTheLimit_data();
    void pushedSamplesExceedTheLimit();
    void crashSampleInsideOneMessage_data();
    void crashSampleInsideOneMessage();
    void calibrationStoresTheMeasuredFloor();
    void errorsAreIndicatedToAll();
    void stallSkipsMessagesWithTheirNumbers();
    void sequenceStep();

private:
    void startUnit(const UnitProfile& profile);
    // Connects pc and makes data its supervision port.
    void configureClient(ControlConnection& pc, DataSocket& data);

    // Owns the simulator of the running test; it is null between tests.
    std::unique_ptr<UnitSimulator> m_unit;
};

// On failure the QVERIFY2 returns only from this helper and records the unit's error string; the
// calling test then goes on with a unit that did not start.
void tst_MonitoringUnit::startUnit(const UnitProfile& profile) {
    m_unit = std::make_unique<UnitSimulator>(profile);
    QVERIFY2(m_unit->start(), qPrintable(m_unit->errorString()));
}

// Both the supervision and the log port point at the one DataSocket, so every datagram the unit
// sends to this client lands there. The spy is attached before the send, so a clientConfigured
// signal that fires quickly is not missed, and the test waits until exactly one has come.
void tst_MonitoringUnit::configureClient(ControlConnection& pc, DataSocket& data) {
    QVERIFY(pc.connectTo(UNIT_ADDRESS));
    auto configuration = commandOf<communication::general::ClientConfigurationMessage>(1);
    configuration.getData().setSupervisionMessagesPort(data.port());
    configuration.getData().setLogMessagesPort(data.port());
    QSignalSpy configured(m_unit.get(), &UnitSimulator::clientConfigured);
    pc.send(configuration);
    QTRY_COMPARE(configured.count(), 1);
}

// Each row is one raw message sent to a unit with a given module count and started mask, plus the
// base type and body expected in the single answer.
void tst_MonitoringUnit::answersAndRefusals_data() {
    QTest::addColumn<QByteArray>("message");
    QTest::addColumn<int>("modules");
    // the started mask of supervision before the message
    QTest::addColumn<int>("supervised");
    QTest::addColumn<int>("baseType");
    // for a success answer; an error answer is the message with the error base type
    QTest::addColumn<QByteArray>("body");
    const int success = communication::SUCCESS_RESPONSE;
    const int error = communication::ERROR_RESPONSE;
    const auto request = communication::REQUEST;
    const auto command = communication::COMMAND;

    // With no module started, a status request is answered with a default-constructed status
    // record.
    QTest::newRow("status") << messageOf<MonitoringStatusMessage>(request, 1, MonitoringStatus()) << 2 << 0
                            << success << bodyOf<MonitoringStatusMessage>(MonitoringStatus());
    QTest::newRow("parameters") << messageOf<MonitoringParametersMessage>(request, 2, ae::AEParameters()) << 2
                                << 0 << success << bodyOf<MonitoringParametersMessage>(ae::AEParameters());
    QTest::newRow("error status") << encoded(requestOf<ErrorStatusMessage>(3)) << 2 << 0 << success
                                  << bodyOf<ErrorStatusMessage>(ErrorStatus());
    QTest::newRow("set of module 1") << messageOf<MonitoringSetMessage>(request, 4, setRequest(MODULE_1)) << 2
                                     << 0 << success
                                     << bodyOf<MonitoringSetMessage>(
                                            MonitoringModel::defaultSet(MODULE_1, 1));
    // A request is still answered while both modules supervise (mask 3); the supervision rows
    // below refuse only changes.
    QTest::newRow("set of module 2") << messageOf<MonitoringSetMessage>(request, 5, setRequest(MODULE_2)) << 2
                                     << 3 << success
                                     << bodyOf<MonitoringSetMessage>(
                                            MonitoringModel::defaultSet(MODULE_2, 1));
    QTest::newRow("set of module 2 on a one-module unit")
        << messageOf<MonitoringSetMessage>(request, 6, setRequest(MODULE_2)) << 1 << 0 << error
        << QByteArray();
    // A set request with no record names no module and is refused.
    QTest::newRow("set request without a module")
        << encoded(requestOf<MonitoringSetMessage>(7)) << 2 << 0 << error << QByteArray();
    QTest::newRow("set request, unit without modules")
        << messageOf<MonitoringSetMessage>(request, 8, setRequest(MODULE_1)) << 0 << 0 << error
        << QByteArray();

    // A set that differs from the defaults in number, name and one threshold, so an echoed body
    // proves that each field passed through; the name holds non-ASCII UTF-8 bytes.
    MonitoringSet stored = MonitoringModel::defaultSet(MODULE_1, 2);
    stored.setSetNumber(200);
    stored.setSetName("Gr\xC3\xBCn");
    stored.getLimits()->getLimitConfiguration(1)->setThreshold(1000);
    QTest::newRow("new set stored") << messageOf<MonitoringSetMessage>(command, 9, stored) << 2 << 0
                                    << success << bodyOf<MonitoringSetMessage>(stored);
    // Mask 2 starts only the second module, and this set is for module 1, so storing it is
    // allowed.
    QTest::newRow("set of module 1 while module 2 supervises")
        << messageOf<MonitoringSetMessage>(command, 10, stored) << 2 << 2 << success
        << bodyOf<MonitoringSetMessage>(stored);
    // Mask 1 starts module 1, the module this set belongs to, so the command is refused.
    QTest::newRow("set while its module supervises")
        << messageOf<MonitoringSetMessage>(command, 11, stored) << 2 << 1 << error << QByteArray();
    // Set numbers 0 and 256 are refused while 200 above is accepted, so these rows bracket the
    // accepted numbers.
    MonitoringSet numberZero = stored;
    numberZero.setSetNumber(0);
    QTest::newRow("set number 0") << messageOf<MonitoringSetMessage>(command, 12, numberZero) << 2 << 0
                                  << error << QByteArray();
    MonitoringSet number256 = stored;
    number256.setSetNumber(256);
    QTest::newRow("set number 256") << messageOf<MonitoringSetMessage>(command, 13, number256) << 2 << 0
                                    << error << QByteArray();
    MonitoringSet invalidModule = stored;
    invalidModule.setActiveModule(MODULE_NONE);
    QTest::newRow("set of no module")
        << messageOf<MonitoringSetMessage>(command, 14, invalidModule) << 2 << 0 << error << QByteArray();
    MonitoringSet secondModule = MonitoringModel::defaultSet(MODULE_2, 1);
    QTest::newRow("set of a module the unit lacks")
        << messageOf<MonitoringSetMessage>(command, 15, secondModule) << 1 << 0 << error << QByteArray();
    // Limit 1 takes 1000 above, while limit 4 with 1999 is refused; the unit checks each limit's
    // threshold on its own.
    MonitoringSet badThreshold = stored;
    badThreshold.getLimits()->getLimitConfiguration(4)->setThreshold(1999);
    QTest::newRow("set with a threshold out of range")
        << messageOf<MonitoringSetMessage>(command, 16, badThreshold) << 2 << 0 << error << QByteArray();

    // A successful switch answers with the switch record itself, not with the set it activates.
    QTest::newRow("switch") << messageOf<SwitchActiveMonitoringSetMessage>(command, 17, switchTo(3, MODULE_2))
                            << 2 << 0 << success
                            << bodyOf<SwitchActiveMonitoringSetMessage>(switchTo(3, MODULE_2));
    // Set 5 of module 1 was never stored on this fresh unit, so the switch fails.
    QTest::newRow("switch to a set not stored")
        << messageOf<SwitchActiveMonitoringSetMessage>(command, 18, switchTo(5, MODULE_1)) << 2 << 0 << error
        << QByteArray();
    QTest::newRow("switch while the module supervises")
        << messageOf<SwitchActiveMonitoringSetMessage>(command, 19, switchTo(3, MODULE_2)) << 2 << 2 << error
        << QByteArray();
    QTest::newRow("switch for a module the unit lacks")
        << messageOf<SwitchActiveMonitoringSetMessage>(command, 20, switchTo(3, MODULE_2)) << 1 << 0 << error
        << QByteArray();
    QTest::newRow("switch for no module")
        << messageOf<SwitchActiveMonitoringSetMessage>(command, 21, switchTo(3, MODULE_NONE)) << 2 << 0
        << error << QByteArray();
    // A switch is accepted only as a command; the same record sent as a request is refused.
    QTest::newRow("switch as a request")
        << messageOf<SwitchActiveMonitoringSetMessage>(request, 22, switchTo(3, MODULE_1)) << 2 << 0 << error
        << QByteArray();

    // Hold time 150 is accepted, while 155 (not a multiple of 10), 0 and 2010 are refused in the
    // rows below.
    QTest::newRow("parameters changed")
        << messageOf<MonitoringParametersMessage>(command, 23, parametersWith(150)) << 2 << 0 << success
        << bodyOf<MonitoringParametersMessage>(parametersWith(150));
    QTest::newRow("hold time not a multiple of 10")
        << messageOf<MonitoringParametersMessage>(command, 24, parametersWith(155)) << 2 << 0 << error
        << QByteArray();
    QTest::newRow("hold time below range")
        << messageOf<MonitoringParametersMessage>(command, 25, parametersWith(0)) << 2 << 0 << error
        << QByteArray();
    QTest::newRow("hold time above range")
        << messageOf<MonitoringParametersMessage>(command, 26, parametersWith(2010)) << 2 << 0 << error
        << QByteArray();
    QTest::newRow("invalid sensor type")
        << messageOf<MonitoringParametersMessage>(command, 27, parametersWith(100, ae::stpInvalid)) << 2 << 0
        << error << QByteArray();

    // A supervision command is echoed with the state and started mask it asked for.
    QTest::newRow("supervision started")
        << messageOf<MonitoringStatusMessage>(command, 28, statusWith(MonitoringStatus::SUPERVISION, 3)) << 2
        << 0 << success << bodyOf<MonitoringStatusMessage>(statusWith(MonitoringStatus::SUPERVISION, 3));
    // Switching both supervising modules to setup for module 1 alone is accepted.
    QTest::newRow("setup started") << messageOf<MonitoringStatusMessage>(
                                          command, 29, statusWith(MonitoringStatus::SETUP, 1))
                                   << 2 << 3 << success
                                   << bodyOf<MonitoringStatusMessage>(statusWith(MonitoringStatus::SETUP, 1));
    // Mask 2 would start module 2, which a one-module unit lacks.
    QTest::newRow("status starting a module the unit lacks")
        << messageOf<MonitoringStatusMessage>(command, 30, statusWith(MonitoringStatus::SUPERVISION, 2)) << 1
        << 0 << error << QByteArray();
    // The blocked state can be reported but not commanded.
    QTest::newRow("status blocked") << messageOf<MonitoringStatusMessage>(
                                           command, 31, statusWith(MonitoringStatus::BLOCKED, 0))
                                    << 2 << 0 << error << QByteArray();
    // A status command with a header and no record has nothing to apply, so it is refused.
    MonitoringStatusMessage bareCommand;
    bareCommand.setupCommonHeader(0, communication::COMMAND, 32, 0);
    QTest::newRow("status without a record") << encoded(bareCommand) << 2 << 0 << error << QByteArray();
}

// Starts the unit, marks the modules of the supervised mask as started, then sends the message raw
// and inspects the single answer of its sub type.
void tst_MonitoringUnit::answersAndRefusals() {
    QFETCH(QByteArray, message);
    QFETCH(int, modules);
    QFETCH(int, supervised);
    QFETCH(int, baseType);
    QFETCH(QByteArray, body);
    startUnit(testProfile(modules));
    // Bit n of supervised goes to module n; bits above the module count are never applied.
    for (int module = 0; module < modules; ++module)
        m_unit->monitoring().setStarted(module, (supervised >> module & 1) != 0);
    ControlConnection pc;
    QVERIFY(pc.connectTo(UNIT_ADDRESS));
    pc.sendRaw(framedBytes(message));

    // Polls, with QTRY's default timeout, until one frame with the message's sub type has arrived.
    QTRY_COMPARE(framesOf(pc, wordAt(message, 2)).size(), 1);
    const QByteArray answer = framesOf(pc, wordAt(message, 2)).constFirst();
    QCOMPARE(int(wordAt(answer, 0)), baseType);
    // An error answer must equal the request from offset 2 onward, so only the base type word may
    // change.
    if (baseType == communication::ERROR_RESPONSE) {
        // the request unchanged but for the base type
        QCOMPARE(answer.mid(2), message.mid(2));
        return;
    }
    // The word at offset 4 must come back as sent; the body is compared as hex so a mismatch shows
    // readable bytes.
    QCOMPARE(wordAt(answer, 4), wordAt(message, 4));
    QCOMPARE(answer.mid(int(MessageHeader::SIZE)).toHex(), body.toHex());
}

// Each row sends one command from one client and states what a second client should see, and
// whether the sender also gets that indication.
void tst_MonitoringUnit::indicationsToTheOtherClients_data() {
    QTest::addColumn<QByteArray>("message");
    QTest::addColumn<FailureMode>("mode");
    // the sub type and body of the indication the other client gets (none for an empty body)
    QTest::addColumn<int>("subType");
    QTest::addColumn<QByteArray>("body");
    // whether the sender gets it too
    QTest::addColumn<bool>("toSender");
    const auto command = communication::COMMAND;
    // The default set of module 2 numbered 3 is also what a switch to set 3 of module 2 activates,
    // so the set and switch rows expect the same indication body.
    const MonitoringSet stored = MonitoringModel::defaultSet(MODULE_2, 3);

    QTest::newRow("set") << messageOf<MonitoringSetMessage>(command, 1, stored) << FailureMode::Normal
                         << int(communication::MONITORING_SET) << bodyOf<MonitoringSetMessage>(stored)
                         << false;
    // A switch is indicated as a MONITORING_SET indication with the newly active set, a different
    // sub type from the command, and the sender receives it as well.
    QTest::newRow("switch") << messageOf<SwitchActiveMonitoringSetMessage>(command, 2, switchTo(3, MODULE_2))
                            << FailureMode::Normal << int(communication::MONITORING_SET)
                            << bodyOf<MonitoringSetMessage>(stored) << true;
    QTest::newRow("parameters") << messageOf<MonitoringParametersMessage>(command, 3, parametersWith(40))
                                << FailureMode::Normal << int(communication::MONITORING_PARAMETERS)
                                << bodyOf<MonitoringParametersMessage>(parametersWith(40)) << false;
    const MonitoringStatus setup = statusWith(MonitoringStatus::SETUP, 2);
    QTest::newRow("status") << messageOf<MonitoringStatusMessage>(command, 4, setup) << FailureMode::Normal
                            << int(communication::MONITORING_STATUS) << bodyOf<MonitoringStatusMessage>(setup)
                            << false;
    // In NoIndication mode the command still succeeds, as the test checks, but no client receives
    // the indication.
    QTest::newRow("switch, no indication")
        << messageOf<SwitchActiveMonitoringSetMessage>(command, 5, switchTo(3, MODULE_2))
        << FailureMode::NoIndication << int(communication::MONITORING_SET) << QByteArray() << false;
    QTest::newRow("status, no indication")
        << messageOf<MonitoringStatusMessage>(command, 6, setup) << FailureMode::NoIndication
        << int(communication::MONITORING_STATUS) << QByteArray() << false;
}

// Both clients must count as connected before the command is sent, or the other client could miss
// the indication.
void tst_MonitoringUnit::indicationsToTheOtherClients() {
    QFETCH(QByteArray, message);
    QFETCH(FailureMode, mode);
    QFETCH(int, subType);
    QFETCH(QByteArray, body);
    QFETCH(bool, toSender);
    startUnit(testProfile());
    m_unit->setFailureMode(mode);
    ControlConnection sender, other;
    QVERIFY(sender.connectTo(UNIT_ADDRESS));
    QVERIFY(other.connectTo(UNIT_ADDRESS));
    QTRY_COMPARE(m_unit->connectedClients(), 2);
    sender.sendRaw(framedBytes(message));

    const quint16 commandSubType = wordAt(message, 2);
    // The sender's first frame of the command's sub type must be a success answer before the other
    // client is checked.
    QTRY_VERIFY(!framesOf(sender, commandSubType).isEmpty());
    QCOMPARE(wordAt(framesOf(sender, commandSubType).constFirst(), 0),
             quint16(communication::SUCCESS_RESPONSE));
    // a request after the command: its answer comes after any indication
    other.send(requestOf<ErrorStatusMessage>(9));
    // Once the other client has the error status answer, any indication sent before it has
    // arrived, so the checks that follow need no further wait.
    QTRY_COMPARE(framesOf(other, communication::MONITORING_ERROR_STATUS).size(), 1);
    const QList<QByteArray> indications = framesOf(other, quint16(subType));
    if (body.isEmpty()) {
        QVERIFY(indications.isEmpty());
        return;
    }
    QCOMPARE(indications.size(), 1);
    QCOMPARE(wordAt(indications.constFirst(), 0), quint16(communication::INDICATION));
    QCOMPARE(indications.constFirst().mid(int(MessageHeader::SIZE)).toHex(), body.toHex());
    // The sender also receives its own success answer under the same sub type, so only frames with
    // the indication base type are counted.
    const QList<QByteArray> atSender = framesOf(sender, quint16(subType));
    QCOMPARE(
        std::count_if(atSender.begin(), atSender.end(),
                      [](const QByteArray& frame) { return wordAt(frame, 0) == communication::INDICATION; }),
        toSender ? 1 : 0);
}

// Uses a one-module unit, so setStarted for module 2 fails and module 2's fields in each data
// message stay zero.
void tst_MonitoringUnit::streamsFollowTheStatus() {
    startUnit(testProfile(1));
    ControlConnection pc;
    DataSocket data;
    configureClient(pc, data);
    MonitoringStreamModel& stream = m_unit->monitoringStream();
    // With no module started, emitMessages sends nothing and reports 0.
    QCOMPARE(stream.emitMessages(3), 0);

    QVERIFY(m_unit->monitoring().setStarted(MODULE_1, true));
    QVERIFY(!m_unit->monitoring().setStarted(MODULE_2, true));
    // Starting a module directly on the model still sends a status indication to the connected
    // client.
    QTRY_COMPARE(framesOf(pc, communication::MONITORING_STATUS).size(), 1);
    MonitoringStatusMessage indication;
    QVERIFY(decodeInto(framesOf(pc, communication::MONITORING_STATUS).constFirst(), indication));
    QCOMPARE(indication.getHeaderPointer()->getMessageBaseType(), communication::INDICATION);
    QVERIFY(indication.getData().isSupervisionStarted(MODULE_1));

    QCOMPARE(stream.emitMessages(4), 4);
    // The gap skips numbers without sending: 4 messages take 0 to 3, the gap uses up 4 and 5, and
    // the next 2 take 6 and 7.
    stream.injectGap(2);
    QCOMPARE(stream.emitMessages(2), 2);
    QTRY_COMPARE(datagramsOf(data, communication::MONITORING_DATA).size(), 6);
    QCOMPARE(sequenceNumbers(datagramsOf(data, communication::MONITORING_DATA)),
             (QList<quint32>{0, 1, 2, 3, 6, 7}));
    // sentSamples holds one entry per sent message, so skipped numbers leave no entry and the six
    // entries line up with the six datagrams.
    const QList<MonitoringStreamModel::SentSamples> sent = stream.sentSamples(MODULE_1);
    QCOMPARE(sent.size(), 6);
    for (int i = 0; i < 6; ++i) {
        DataMessage message;
        QVERIFY(decodeInto(datagramsOf(data, communication::MONITORING_DATA).at(i), message));
        OutData samples;
        quint16 samplesPerMessage = 0;
        // Every data message carries 32 samples, and each decoded sample must match the AE and
        // crash values the stream recorded for module 1.
        QCOMPARE(message.getData().getData(samples, &samplesPerMessage), quint16(32));
        QCOMPARE(samplesPerMessage, quint16(32));
        QCOMPARE(message.getData().getSequenceNumber(), sent.at(i).sequenceNumber);
        QCOMPARE(sent.at(i).samples.size(), 32);
        for (int n = 0; n < 32; ++n) {
            QCOMPARE(samples.getAEModule1(size_t(n)), sent.at(i).samples.at(n).first);
            QCOMPARE(samples.getCrashModule1(size_t(n)), sent.at(i).samples.at(n).second);
            // the absent module sends zeros
            QCOMPARE(samples.getAEModule2(size_t(n)), quint16(0));
            QCOMPARE(samples.getVoltage3(size_t(n)), quint16(0));
        }
        // The first AE sample of every message is above zero, so the signal is not an all-zero
        // body.
        QVERIFY(samples.getAEModule1(0) > 0);
    }

    // setup: its own counter, and no more supervision data
    QVERIFY(m_unit->monitoring().setState(MonitoringStatus::SETUP));
    QCOMPARE(stream.stream(), MonitoringStreamModel::Stream::Setup);
    QCOMPARE(stream.emitMessages(3), 3);
    QTRY_COMPARE(datagramsOf(data, communication::MONITORING_SETUP_DATA).size(), 3);
    QCOMPARE(sequenceNumbers(datagramsOf(data, communication::MONITORING_SETUP_DATA)),
             (QList<quint32>{0, 1, 2}));
    SetupDataMessage setup;
    QVERIFY(decodeInto(datagramsOf(data, communication::MONITORING_SETUP_DATA).constFirst(), setup));
    QCOMPARE(setup.getData().getSampleCount(), quint16(32));
    QCOMPARE(datagramsOf(data, communication::MONITORING_DATA).size(), 6);

    // Once no module is started, emitMessages again sends nothing, even in setup.
    QVERIFY(m_unit->monitoring().setStarted(MODULE_1, false));
    QCOMPARE(stream.emitMessages(3), 0);
}

// Each row runs 200 messages in one failure mode and checks the count of datagrams and the numbers
// around the 100th message.
void tst_MonitoringUnit::dataFailureModes_data() {
    QTest::addColumn<FailureMode>("mode");
    QTest::addColumn<QList<quint32>>("around100");
    // datagrams more (or fewer) per 100 messages
    QTest::addColumn<int>("extraPerHundred");
    // sequence numbers of the datagrams, from the 98th on, of 200 messages
    QTest::newRow("normal") << FailureMode::Normal << QList<quint32>{97, 98, 99, 100, 101} << 0;
    // The gap mode skips one number per 100 messages: 99 is missing, and 200 messages give 198
    // datagrams.
    QTest::newRow("gap") << FailureMode::DataGap << QList<quint32>{97, 98, 100, 101, 102} << -1;
    // The repeat mode sends number 99 twice, one extra datagram per 100 messages.
    QTest::newRow("repeat") << FailureMode::DataRepeat << QList<quint32>{97, 98, 99, 99, 100} << 1;
    // The step back mode sends 94 where 99 was due, five numbers back, and counts on from there
    // without changing the datagram count.
    QTest::newRow("step back") << FailureMode::DataStepBack << QList<quint32>{97, 98, 94, 95, 96} << 0;
}

void tst_MonitoringUnit::dataFailureModes() {
    QFETCH(FailureMode, mode);
    QFETCH(QList<quint32>, around100);
    QFETCH(int, extraPerHundred);
    startUnit(testProfile());
    ControlConnection pc;
    DataSocket data;
    configureClient(pc, data);
    m_unit->setFailureMode(mode);
    // Module 2 alone supervises; the failure mode acts on the stream whichever module runs it.
    QVERIFY(m_unit->monitoring().setStarted(MODULE_2, true));
    // in batches, so the socket's buffer never overflows
    for (int sent = 10; sent <= 200; sent += 10) {
        QCOMPARE(m_unit->monitoringStream().emitMessages(10), 10);
        // Integer division adds the per-hundred change only from 100 on: in gap mode, 90 messages
        // give 90 datagrams, 100 give 99 and 200 give 198.
        QTRY_COMPARE(datagramsOf(data, communication::MONITORING_DATA).size(),
                     sent + sent / 100 * extraPerHundred);
    }
    // Indices 97 to 101 are the 98th to the 102nd datagrams, the ones around message 100.
    QCOMPARE(sequenceNumbers(datagramsOf(data, communication::MONITORING_DATA)).mid(97, 5), around100);
}

// Runs the stream on its own timer instead of through emitMessages: superviseAtStart starts
// supervision when the unit starts, and the interval is nonzero.
void tst_MonitoringUnit::pacedStreamCountsOnward() {
    UnitProfile profile = testProfile();
    profile.monitoringIntervalMs = MonitoringStreamModel::MAX_CATCH_UP;
    profile.superviseAtStart = true;
    startUnit(profile);
    ControlConnection pc;
    DataSocket data;
    configureClient(pc, data);
    QTRY_VERIFY(datagramsOf(data, communication::MONITORING_DATA).size() >= 5);
    const QList<quint32> numbers = sequenceNumbers(datagramsOf(data, communication::MONITORING_DATA));
    // Paced messages number on by exactly one, with nothing skipped or repeated.
    for (int i = 1; i < numbers.size(); ++i)
        QCOMPARE(numbers.at(i), numbers.at(i - 1) + 1);

    // oversize: each message claims 40 samples in 530 bytes
    m_unit->setFailureMode(FailureMode::DataOversize);
    // Clearing the socket makes the first data datagram collected afterwards one sent in oversize
    // mode.
    data.clear();
    QTRY_VERIFY(!datagramsOf(data, communication::MONITORING_DATA).isEmpty());
    const QByteArray oversize = datagramsOf(data, communication::MONITORING_DATA).constFirst();
    QCOMPARE(oversize.size(), 530);
    // The word four bytes after the header, following the two words of the sequence number, is the
    // sample count the message claims, 40 here instead of 32.
    QCOMPARE(wordAt(oversize, int(MessageHeader::SIZE) + 4), quint16(40));
    DataMessage message;
    QVERIFY(!decodeInto(oversize, message));
}

// The counters are read from the model, so no data socket is configured; the control connection is
// used only to store sets.
void tst_MonitoringUnit::limitCrossingsFollowTheActiveSet() {
    startUnit(testProfile());
    ControlConnection pc;
    QVERIFY(pc.connectTo(UNIT_ADDRESS));
    MonitoringModel& monitoring = m_unit->monitoring();
    MonitoringStreamModel& stream = m_unit->monitoringStream();
    QVERIFY(monitoring.setStarted(MODULE_1, true));
    stream.emitMessages(10);
    // Ten messages of the plain signal cross neither limit.
    QCOMPARE(monitoring.limitCrossings(MODULE_1, 1), 0);
    QCOMPARE(monitoring.limitCrossings(MODULE_1, 2), 0);
    QVERIFY(monitoring.triggerEvent(MonitoringSignalGenerator::Event::Contact, MODULE_1));
    stream.emitMessages(10);
    // A contact event crosses limit 1 once; a crash event then crosses limit 2 once but not limit
    // 3, and nothing is counted for module 2.
    QCOMPARE(monitoring.limitCrossings(MODULE_1, 1), 1);
    QVERIFY(monitoring.triggerEvent(MonitoringSignalGenerator::Event::Crash, MODULE_1));
    stream.emitMessages(10);
    QCOMPARE(monitoring.limitCrossings(MODULE_1, 2), 1);
    QCOMPARE(monitoring.limitCrossings(MODULE_1, 3), 0);
    QCOMPARE(monitoring.limitCrossings(MODULE_2, 1), 0);
    monitoring.triggerEvent(MonitoringSignalGenerator::Event::Gap, MODULE_1);
    stream.emitMessages(10);

    // a set with limit 1 at 50 %, stored while the module stands still
    QVERIFY(monitoring.setStarted(MODULE_1, false));
    MonitoringSet raised = monitoring.activeSet(MODULE_1);
    raised.getLimits()->getLimitConfiguration(1)->setThreshold(1000);
    pc.sendRaw(framedBytes(messageOf<MonitoringSetMessage>(communication::COMMAND, 1, raised)));
    QTRY_COMPARE(framesOf(pc, communication::MONITORING_SET).size(), 1);
    // Storing a set for module 1 makes it module 1's active set.
    QCOMPARE(monitoring.activeSet(MODULE_1), raised);
    QVERIFY(monitoring.setStarted(MODULE_1, true));
    monitoring.triggerEvent(MonitoringSignalGenerator::Event::Contact, MODULE_1);
    stream.emitMessages(10);
    // The count stays 1: the new contact stays below the raised threshold, and the earlier
    // crossing is kept across the stop and the set change.
    QCOMPARE(monitoring.limitCrossings(MODULE_1, 1), 1);

    // lowered to 20 % under the ongoing contact: exceeded at once, then once per contact
    QVERIFY(monitoring.setStarted(MODULE_1, false));
    raised.getLimits()->getLimitConfiguration(1)->setThreshold(400);
    pc.sendRaw(framedBytes(messageOf<MonitoringSetMessage>(communication::COMMAND, 2, raised)));
    QTRY_COMPARE(framesOf(pc, communication::MONITORING_SET).size(), 2);
    QVERIFY(monitoring.setStarted(MODULE_1, true));
    stream.emitMessages(1);
    // The contact begun before the stop is still going, so one message at the lowered threshold
    // already adds a crossing.
    QCOMPARE(monitoring.limitCrossings(MODULE_1, 1), 2);
    monitoring.triggerEvent(MonitoringSignalGenerator::Event::Gap, MODULE_1);
    stream.emitMessages(10);
    // After the gap event ten messages add no crossing; the next contact adds exactly one, so a
    // contact counts once, not once per sample.
    QCOMPARE(monitoring.limitCrossings(MODULE_1, 1), 2);
    monitoring.triggerEvent(MonitoringSignalGenerator::Event::Contact, MODULE_1);
    stream.emitMessages(10);
    QCOMPARE(monitoring.limitCrossings(MODULE_1, 1), 3);
}

// Limit 1 lifts the AE value and limit 2 the crash value; liftedMessages is the number of
// 32-sample messages the pushed samples span.
void tst_MonitoringUnit::pushedSamplesExceedTheLimit_data() {
    QTest::addColumn<int>("modules");
    QTest::addColumn<int>("module");
    QTest::addColumn<int>("limit");
    QTest::addColumn<int>("samples");
    QTest::addColumn<bool>("accepted");
    // whole messages of 32 samples are lifted
    QTest::addColumn<int>("liftedMessages");
    // 40 samples span two messages of 32, since 40 is above 32 and at most 64.
    QTest::newRow("contact, AE 1, 40 samples") << 2 << int(MODULE_1) << 1 << 40 << true << 2;
    QTest::newRow("collision, crash 2, one sample") << 2 << int(MODULE_2) << 2 << 1 << true << 1;
    // Limits 4 and 11 are refused, as is a module the unit lacks; refused pushes end the test at
    // once.
    QTest::newRow("unconfigured limit") << 2 << int(MODULE_1) << 4 << 1 << false << 0;
    QTest::newRow("limit 11") << 2 << int(MODULE_1) << 11 << 1 << false << 0;
    QTest::newRow("missing module") << 1 << int(MODULE_2) << 1 << 1 << false << 0;
}

// The test hook lifts a limit's source above its threshold in whole stream messages: one crossing,
// the newest sample of each lifted message above the threshold, then the plain signal again.
void tst_MonitoringUnit::pushedSamplesExceedTheLimit() {
    QFETCH(int, modules);
    QFETCH(int, module);
    QFETCH(int, limit);
    QFETCH(int, samples);
    QFETCH(bool, accepted);
    QFETCH(int, liftedMessages);
    startUnit(testProfile(modules));
    ControlConnection pc;
    DataSocket data;
    configureClient(pc, data);
    MonitoringModel& monitoring = m_unit->monitoring();
    // The push is accepted before supervision starts and applies to the next messages the stream
    // sends.
    QCOMPARE(monitoring.pushSampleAbove(module, limit, samples), accepted);
    if (!accepted)
        return;
    QVERIFY(monitoring.setStarted(module, true));
    MonitoringStreamModel& stream = m_unit->monitoringStream();
    QCOMPARE(stream.emitMessages(4), 4);
    QTRY_COMPARE(datagramsOf(data, communication::MONITORING_DATA).size(), 4);
    // Two lifted messages in a row still count as a single crossing.
    QCOMPARE(monitoring.limitCrossings(module, limit), 1);
    const int threshold =
        monitoring.activeSet(module).getLimits()->getLimitConfiguration(uint8_t(limit))->getThreshold();
    const QList<MonitoringStreamModel::SentSamples> sent = stream.sentSamples(module);
    QCOMPARE(sent.size(), 4);
    for (int message = 0; message < sent.size(); ++message) {
        const auto newest = sent.at(message).samples.constLast();
        // Only limits 1 and 2 reach this point: limit 1 is checked on the AE value, the other on
        // the crash value.
        const int value = limit == 1 ? newest.first : newest.second;
        // For the 40-sample row the newest sample of messages 0 and 1 must be above the threshold,
        // and that of messages 2 and 3 must not.
        QVERIFY2(
            (value > threshold) == (message < liftedMessages),
            qPrintable(QStringLiteral("message %1: %2 against %3").arg(message).arg(value).arg(threshold)));
    }
}

// The missing module row expects the push to be refused, which ends the test before any message is
// sent.
void tst_MonitoringUnit::crashSampleInsideOneMessage_data() {
    QTest::addColumn<int>("modules");
    QTest::addColumn<int>("module");
    QTest::addColumn<bool>("accepted");
    QTest::newRow("module 1") << 2 << int(MODULE_1) << true;
    QTest::newRow("module 2") << 2 << int(MODULE_2) << true;
    QTest::newRow("missing module") << 1 << int(MODULE_2) << false;
}

// One sample in the middle of the next message lies above the crash limit; its neighbours, the newest
// sample and the following messages stay below.
void tst_MonitoringUnit::crashSampleInsideOneMessage() {
    QFETCH(int, modules);
    QFETCH(int, module);
    QFETCH(bool, accepted);
    startUnit(testProfile(modules));
    ControlConnection pc;
    DataSocket data;
    configureClient(pc, data);
    MonitoringModel& monitoring = m_unit->monitoring();
    // Accepted for any module the unit has; the crash sample goes into the next message the stream
    // sends.
    QCOMPARE(monitoring.pushCrashSample(module), accepted);
    if (!accepted)
        return;
    QVERIFY(monitoring.setStarted(module, true));
    MonitoringStreamModel& stream = m_unit->monitoringStream();
    QCOMPARE(stream.emitMessages(3), 3);
    QTRY_COMPARE(datagramsOf(data, communication::MONITORING_DATA).size(), 3);
    // The crash limit comes from the AE channel of the same number as the module in the active
    // set.
    const int crashLimit =
        monitoring.activeSet(module).getAEChannel(uint8_t(module))->getCrashLimitThreshold();
    const QList<MonitoringStreamModel::SentSamples> sent = stream.sentSamples(module);
    QCOMPARE(sent.size(), 3);
    QList<QList<int>> above;
    for (const MonitoringStreamModel::SentSamples& message : sent) {
        QList<int> indices;
        for (int i = 0; i < message.samples.size(); ++i) {
            if (message.samples.at(i).second > crashLimit)
                indices.append(i);
        }
        above.append(indices);
    }
    // With 32 samples per message the middle index is 16; only that sample of the first message
    // may be above the limit, and the two later messages have none.
    const int middle = int(sent.constFirst().samples.size()) / 2;
    QCOMPARE(above, (QList<QList<int>>{{middle}, {}, {}}));
}

// Stores a module 2 set with auto offset on and offset 0, then commands calibration for both
// modules and checks the offset the unit measures and stores.
void tst_MonitoringUnit::calibrationStoresTheMeasuredFloor() {
    startUnit(testProfile());
    ControlConnection pc;
    QVERIFY(pc.connectTo(UNIT_ADDRESS));
    MonitoringSet automatic = MonitoringModel::defaultSet(MODULE_2, 2);
    automatic.getAEChannel(MODULE_2)->setAEAutoOffset(true);
    automatic.getAEChannel(MODULE_2)->setAEOffset(0);
    pc.sendRaw(framedBytes(messageOf<MonitoringSetMessage>(communication::COMMAND, 1, automatic)));
    pc.sendRaw(framedBytes(messageOf<MonitoringStatusMessage>(communication::COMMAND, 2,
                                                              statusWith(MonitoringStatus::CALIBRATION, 3))));
    // The first status frame is the answer to the calibration command; its auto offset mask 2
    // shows that only module 2's channel calibrates.
    QTRY_COMPARE(framesOf(pc, communication::MONITORING_STATUS).size(), 1);
    MonitoringStatusMessage answer;
    QVERIFY(decodeInto(framesOf(pc, communication::MONITORING_STATUS).constFirst(), answer));
    QCOMPARE(answer.getData().getAutoOffsetStartedMask(), quint8(2));

    // the set indication with the measured floor, then setup
    QTRY_COMPARE_WITH_TIMEOUT(framesOf(pc, communication::MONITORING_STATUS).size(), 2,
                              2 * MonitoringModel::CALIBRATION_MS + 1000);
    MonitoringStatusMessage done;
    QVERIFY(decodeInto(framesOf(pc, communication::MONITORING_STATUS).constLast(), done));
    QCOMPARE(done.getData().getState(), quint8(MonitoringStatus::SETUP));
    QCOMPARE(done.getData().getAutoOffsetStartedMask(), quint8(0));
    // Two set frames: the answer to the set command and the indication that carries the measured
    // offset.
    QCOMPARE(framesOf(pc, communication::MONITORING_SET).size(), 2);
    MonitoringSetMessage indicated;
    QVERIFY(decodeInto(framesOf(pc, communication::MONITORING_SET).constLast(), indicated));
    const quint16 offset = indicated.getData().getAEChannel(MODULE_2)->getAEOffset();
    // The measured floor must lie between 95 and 105, and the unit's active set must equal the
    // indicated set.
    QVERIFY2(offset >= 95 && offset <= 105, qPrintable(QString::number(offset)));
    QCOMPARE(m_unit->monitoring().activeSet(MODULE_2), indicated.getData());
    // module 1's channel has no auto offset
    QCOMPARE(m_unit->monitoring().activeSet(MODULE_1), MonitoringModel::defaultSet(MODULE_1, 1));
}

// Runs on a one-module unit, so errors of module 2 are refused.
void tst_MonitoringUnit::errorsAreIndicatedToAll() {
    startUnit(testProfile(1));
    ControlConnection first, second;
    QVERIFY(first.connectTo(UNIT_ADDRESS));
    QVERIFY(second.connectTo(UNIT_ADDRESS));
    QTRY_COMPARE(m_unit->connectedClients(), 2);
    MonitoringModel& monitoring = m_unit->monitoring();
    // Three calls are accepted, two settings and one clearing, and each is indicated to both
    // clients, hence three error status frames per client; the refused calls add none.
    QVERIFY(monitoring.setError(ErrorStatus::AE_CHANNEL1_SHORTED_M1, true));
    QVERIFY(monitoring.setError(ErrorStatus::VOLTAGE2_BAD_M1, true));
    // module 2 is missing, and INVALID is no key
    QVERIFY(!monitoring.setError(ErrorStatus::SYSTEM_CONTROL_BAD_M2, true));
    QVERIFY(!monitoring.setError(ErrorStatus::INVALID, true));
    QVERIFY(monitoring.setError(ErrorStatus::AE_CHANNEL1_SHORTED_M1, false));

    for (ControlConnection* pc : {&first, &second}) {
        QTRY_COMPARE(framesOf(*pc, communication::MONITORING_ERROR_STATUS).size(), 3);
        ErrorStatusMessage last;
        QVERIFY(decodeInto(framesOf(*pc, communication::MONITORING_ERROR_STATUS).constLast(), last));
        QVERIFY(last.getHeaderPointer()->isIndication());
        // Word 0 of the mask holds module 1's bits; after the shorted channel is cleared only the
        // VOLTAGE2_BAD bit is left, and word 1 stays zero.
        QCOMPARE(last.getData().getErrorMask(0), quint16(1u << ErrorStatus::VOLTAGE2_BAD));
        QCOMPARE(last.getData().getErrorMask(1), quint16(0));
    }
    // The model's own error status matches what was indicated.
    QCOMPARE(monitoring.errorStatus().getErrorMask(0), quint16(1u << ErrorStatus::VOLTAGE2_BAD));
}

// A blocked event loop makes messages due faster than the catch-up limit sends them.
void tst_MonitoringUnit::stallSkipsMessagesWithTheirNumbers() {
    // A 32 ms interval with supervision from the start lets the stream run on its timer.
    UnitProfile profile = testProfile();
    profile.monitoringIntervalMs = 32;
    profile.superviseAtStart = true;
    startUnit(profile);
    ControlConnection pc;
    DataSocket data;
    configureClient(pc, data);
    QTRY_VERIFY(datagramsOf(data, communication::MONITORING_DATA).size() >= 3);
    const qsizetype before = datagramsOf(data, communication::MONITORING_DATA).size();
    // 100 messages due, at most 32 sent
    QThread::msleep(100 * 32);
    // After the stall the unit sends a burst of at most MAX_CATCH_UP messages; the wait asks for
    // that many plus two more.
    QTRY_VERIFY(datagramsOf(data, communication::MONITORING_DATA).size() >=
                before + MonitoringStreamModel::MAX_CATCH_UP + 2);
    const QList<quint32> numbers = sequenceNumbers(datagramsOf(data, communication::MONITORING_DATA));
    quint32 widest = 0;
    for (qsizetype i = 1; i < numbers.size(); ++i) {
        QVERIFY(numbers.at(i) > numbers.at(i - 1));
        // The numbers skipped between neighbours are the difference minus one; the check above
        // makes the difference at least 1, so this never wraps.
        widest = std::max(widest, numbers.at(i) - numbers.at(i - 1) - 1);
    }
    // With the 32 of the comment above, at least 100 - 32 - 2 = 66 numbers must be skipped in one
    // place; the 2 leaves room for timing.
    QVERIFY2(widest >= 100 - MonitoringStreamModel::MAX_CATCH_UP - 2, qPrintable(QString::number(widest)));
}

// A sequence step advances the supervision numbers by the step; setup data keeps counting by one.
void tst_MonitoringUnit::sequenceStep() {
    UnitProfile profile = testProfile(1);
    // Step 1 << 20 gives numbers 0, 1048576 and 2097152, that is high words 0, 16 and 32 with low
    // words 0.
    profile.sequenceStep = 1u << 20;
    startUnit(profile);
    ControlConnection pc;
    DataSocket data;
    configureClient(pc, data);
    QVERIFY(m_unit->monitoring().setStarted(MODULE_1, true));
    QCOMPARE(m_unit->monitoringStream().emitMessages(3), 3);
    QTRY_COMPARE(datagramsOf(data, communication::MONITORING_DATA).size(), 3);
    QCOMPARE(sequenceNumbers(datagramsOf(data, communication::MONITORING_DATA)),
             (QList<quint32>{0, 1u << 20, 2u << 20}));
    // Setup data counts 0 and 1 whatever the supervision step is.
    QVERIFY(m_unit->monitoring().setState(MonitoringStatus::SETUP));
    QCOMPARE(m_unit->monitoringStream().emitMessages(2), 2);
    QTRY_COMPARE(datagramsOf(data, communication::MONITORING_SETUP_DATA).size(), 2);
    QCOMPARE(sequenceNumbers(datagramsOf(data, communication::MONITORING_SETUP_DATA)),
             (QList<quint32>{0, 1}));
}

// A main without a GUI application runs the suite; the moc include is needed because the Q_OBJECT
// class is declared in this source file.
QTEST_GUILESS_MAIN(tst_MonitoringUnit)
#include "tst_monitoringunit.moc"
