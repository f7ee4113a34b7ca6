/*
 * Drives a UnitSimulator over its real network connection and checks, byte for byte, how its
 * balancing function answers requests and commands, which indications follow those answers, and
 * what it streams to a configured client. Each row starts from init(), which builds and starts a
 * unit from testProfile() on the test's loopback address. restartWith() swaps in a unit with
 * another profile, and prepare() puts the unit into a module state and switches on a named fault
 * before a ControlConnection sends the framed request. Expected answers are encoded from the same
 * record types the unit uses, so comparisons run on encoded bytes rather than decoded fields.
 * cleanup() destroys the unit after every row.
 */
#include "SimulatorTestPeer.h"

#include "unitsim/BalancingModel.h"
#include "unitsim/UnitSimulator.h"

#include "communication/balancing/BalancingAdditionalIdentificationMessage.h"
#include "communication/balancing/BalancingheadPositionsMessage.h"
#include "communication/balancing/DiagnosisValuesMessage.h"
#include "communication/balancing/ModuleParametersMessage.h"
#include "communication/balancing/ModuleStateMessage.h"
#include "communication/balancing/RPMMessage.h"
#include "communication/balancing/SenderStateMessage.h"
#include "communication/balancing/SetMessage.h"
#include "communication/balancing/StatsMessage.h"
#include "communication/balancing/StatusMessage.h"
#include "communication/balancing/StoredSetsMessage.h"
#include "communication/balancing/SwitchActiveSetMessage.h"
#include "communication/balancing/UnbalanceMessage.h"
#include "communication/balancing/XYValuesMessage.h"
#include "communication/general/ClientConfigurationMessage.h"
#include "communication/general/IdentificationMessage.h"
#include "testsupport/LoopbackBlock.h"
#include "testsupport/MemoryAppender.h"

#include <QSet>
#include <QTest>

#include <cmath>

using namespace quorix::Simulator;
using namespace quorix::Simulator::testing;
using namespace common_types::balancing;
using namespace communication::balancing;
using communication::MessageHeader;

namespace {

// Every connection in these tests goes to this address; profiles passed to restartWith() start
// from testProfile(), so a restarted unit listens here too.
const QHostAddress UNIT_ADDRESS = quorix::testsupport::LoopbackBlock::forThisTest().address(1);
// A single-bit mask: the bit whose index is Status::BALANCING_HEAD_GROUP_ERROR, which the
// sender-fault status row expects in the flags of both planes.
constexpr quint32 HEAD_GROUP = 1u << Status::BALANCING_HEAD_GROUP_ERROR;

// Exact values: no noise, no drift; the physics run only through advance().
UnitProfile testProfile() {
    // Starts from unit 0's profile and overrides only the address, the 20 ms data interval and the
    // two randomness settings; the data interval also feeds BalancingDefaults::moduleParameters in
    // the expectations.
    UnitProfile profile = UnitProfile::forUnit(0);
    profile.address = UNIT_ADDRESS;
    profile.dataIntervalMs = 20;
    profile.noisePercent = 0;
    profile.drift = 0;
    return profile;
}

// Base type (high word) and sub type of a message.
quint32 kindOf(const QByteArray& message) {
    // Puts the 16-bit word at byte offset 0 into the high half and the word at offset 2 into the
    // low half, so one quint32 compares both at once; kind() builds the same value from constants,
    // e.g. kind(2, 0x0900) is 0x00020900.
    return quint32(wordAt(message, 0)) << 16 | wordAt(message, 2);
}

constexpr quint32 kind(quint16 baseType, quint16 subType) {
    return quint32(baseType) << 16 | subType;
}

// Request whose record names the plane to ask about; planes count from 0, so 1 asks for plane 2
// and 2 asks for a third plane.
QByteArray senderStateRequest(quint8 plane) {
    SenderState record;
    record.setActivePlane(plane);
    return withRecord<SenderStateMessage>(communication::REQUEST, record);
}

// Same shape as senderStateRequest(), for the balancing head positions of one plane.
QByteArray positionsRequest(quint8 plane) {
    BalancingheadPositions record;
    record.setPlane(plane);
    return withRecord<BalancingheadPositionsMessage>(communication::REQUEST, record);
}

// Only the state is set; every other field keeps its default, so expectations built from it carry
// no sub-parameters.
ModuleState stateWith(quint8 state) {
    ModuleState record;
    record.setState(state);
    return record;
}

QByteArray moduleStateCommand(const ModuleState& record) {
    return withRecord<ModuleStateMessage>(communication::COMMAND, record);
}

// Manual-control state whose sub-parameters carry the sender's init command; used both as the
// command and as the expected echo in the answer.
ModuleState manualControlInit() {
    ModuleState record = stateWith(ModuleState::MANUAL_CONTROL);
    record.getSubParameters().emplace<ManualControlParameters>()->getSenderParameters()->setInitCommand();
    return record;
}

XYValues exactXY() {
    SpindleSettings settings;
    settings.noisePercent = 0;
    settings.driftUnitsPerMinute = 0;
    settings.driftDegreesPerMinute = 0;
    // The seed is the test unit's id, and noise and both drifts are 0, so the spindle's rotor
    // unbalance is fixed for this profile.
    settings.seed = testProfile().unitId();
    const SpindleModel spindle(settings);
    XYValues xy;
    // Each plane's complex rotor unbalance is rounded to the nearest integer, real part to X and
    // imaginary part to Y; a real part of 399.6, for example, becomes X = 400.
    xy.setX1(int16_t(std::lround(spindle.rotorUnbalance(0).real())));
    xy.setY1(int16_t(std::lround(spindle.rotorUnbalance(0).imag())));
    xy.setX2(int16_t(std::lround(spindle.rotorUnbalance(1).real())));
    xy.setY2(int16_t(std::lround(spindle.rotorUnbalance(1).imag())));
    xy.setPlane1Valid(true);
    xy.setPlane2Valid(true);
    return xy;
}

// Raw and reported values are set equal, matching a unit that has no noise or drift.
Unbalance unbalanceOf(quint16 plane1, quint16 plane2) {
    Unbalance unbalance;
    unbalance.setUnbalancePlane1(plane1);
    unbalance.setRawUnbalancePlane1(plane1);
    unbalance.setUnbalancePlane2(plane2);
    unbalance.setRawUnbalancePlane2(plane2);
    return unbalance;
}

} // namespace

// Each data-driven slot runs once per row, and init() and cleanup() wrap every row, so each row
// gets a fresh unit whose time scale is 0.
class tst_BalancingUnit : public QObject {
    Q_OBJECT

private Q_SLOTS:
    // Only warnings and above are logged, which keeps the output of many rows short.
    void initTestCase() { quorix::testsupport::configureQuietLogging(log4cxx::Level::getWarn()); }
    void init();
    // Destroys the unit after each row so the next init() starts from a new one.
    void cleanup() { m_unit.reset(); }
    void answers_data();
    void answers();
    void answersAreFollowedByIndications_data();
    void answersAreFollowedByIndications();
    void additionalIdentification_data();
    void additionalIdentification();
    void unitWithoutBalancingAnswersWithErrors_data();
    void unitWithoutBalancingAnswersWithErrors();
    void valuesStreamAtTheDataRates_data();
    void valuesStreamAtTheDataRates();
    void diagnosisStreamsInSenderDiagnosis();
    void automaticRunOverTheConnection();

private:
    // Replaces the test's unit by one with this profile.
    bool restartWith(const UnitProfile& profile) {
        // The old unit is destroyed before the new one is built, so the two never exist at once;
        // the new unit keeps its default time scale, unlike the one from init().
        m_unit.reset();
        m_unit = std::make_unique<UnitSimulator>(profile);
        // Returns start()'s result so callers can report errorString() on failure.
        return m_unit->start();
    }
    // Puts the unit into the module state (0 idle, 1 a run that waits for advance(), 2 manual control)
    // and switches the fault on.
    void prepare(int state, const QString& fault);

    // Owned by the test class; empty only between cleanup() and the next init(), or briefly inside
    // restartWith().
    std::unique_ptr<UnitSimulator> m_unit;
};

void tst_BalancingUnit::init() {
    m_unit = std::make_unique<UnitSimulator>(testProfile());
    QVERIFY2(m_unit->start(), qPrintable(m_unit->errorString()));
    // Applied only here; rows that call restartWith() run with the new unit's own time scale.
    m_unit->balancing().setTimeScale(0);
}

void tst_BalancingUnit::prepare(int state, const QString& fault) {
    QString reason;
    // State 0 needs no call because a freshly started unit is taken to be idle; the run and manual
    // control are set through the model, not over the connection.
    if (state == ModuleState::AUTOMATIC_BALANCING)
        QVERIFY2(m_unit->balancing().startAutomaticBalancing(&reason), qPrintable(reason));
    if (state == ModuleState::MANUAL_CONTROL)
        QVERIFY2(m_unit->balancing().setModuleState(stateWith(ModuleState::MANUAL_CONTROL), &reason),
                 qPrintable(reason));
    BalancingFault named = BalancingFault::None;
    // An empty name leaves every fault off; an unknown name fails the verification with the name
    // as its message.
    if (!fault.isEmpty()) {
        QVERIFY2(balancingFaultFromName(fault, &named), qPrintable(fault));
        m_unit->balancing().setFault(named, true);
    }
}

void tst_BalancingUnit::answers_data() {
    QTest::addColumn<QByteArray>("request");
    QTest::addColumn<int>("state");
    QTest::addColumn<QString>("fault");
    QTest::addColumn<int>("baseType");
    // for a success answer; an error answer is the request with the error base type
    QTest::addColumn<QByteArray>("body");
    // Rows list request, module state, fault, expected base type and expected body; error rows
    // leave the body empty because answers() compares them against the request itself.
    const int success = communication::SUCCESS_RESPONSE;
    const int error = communication::ERROR_RESPONSE;
    const QString none;
    // Default sets; sets[0] serves as the active set in the expectations below, and a change to
    // sets[1] is expected to be refused.
    const std::array<Set, BalancingDefaults::SET_COUNT> sets = BalancingDefaults::sets();

    // The unit's XY answer must equal exactXY() exactly, which holds only with the zero noise and
    // drift of testProfile().
    QTest::newRow("xy values") << bare<XYValuesMessage>(1) << 0 << none << success
                               << bodyOf<XYValuesMessage>(exactXY());
    QTest::newRow("unbalance") << bare<UnbalanceMessage>(2) << 0 << none << success
                               << bodyOf<UnbalanceMessage>(unbalanceOf(400, 240));
    // With the sensor-failure fault the answer is still a success, but plane 2 reads 0 while plane
    // 1 keeps 400.
    QTest::newRow("unbalance, sensor failure")
        << bare<UnbalanceMessage>(3) << 0 << QStringLiteral("sensor-failure") << success
        << bodyOf<UnbalanceMessage>(unbalanceOf(400, 0));
    QTest::newRow("status") << bare<StatusMessage>(4) << 0 << none << success
                            << bodyOf<StatusMessage>(Status());
    // Expected status under sender-fault: the head-group bit in the flags of both planes and head
    // status 1.
    Status senderFault;
    senderFault.setPlaneFlags(0, HEAD_GROUP);
    senderFault.setPlaneFlags(1, HEAD_GROUP);
    senderFault.setHeadStatus(1);
    QTest::newRow("status, sender fault") << bare<StatusMessage>(5) << 0 << QStringLiteral("sender-fault")
                                          << success << bodyOf<StatusMessage>(senderFault);
    RPM rpm;
    rpm.setRotationSpeedPlane1(3000);
    rpm.setRotationSpeedPlane2(3000);
    QTest::newRow("rpm") << bare<RPMMessage>(6) << 0 << none << success << bodyOf<RPMMessage>(rpm);

    SenderState plane2;
    plane2.setActivePlane(1);
    QTest::newRow("sender state of plane 2")
        << senderStateRequest(1) << 0 << none << success << bodyOf<SenderStateMessage>(plane2);
    // Plane index 2 names a third plane, which this unit lacks, so the request is echoed as an
    // error.
    QTest::newRow("sender state of a plane the unit lacks")
        << senderStateRequest(2) << 0 << none << error << QByteArray();
    QTest::newRow("sender state, sender fault")
        << senderStateRequest(0) << 0 << QStringLiteral("sender-fault") << error << QByteArray();
    // A bare request carries no record, so there is no plane to answer for.
    QTest::newRow("sender state without a plane")
        << bare<SenderStateMessage>(8) << 0 << none << error << QByteArray();
    // The values expected under the out-of-range fault: active plane 3 and motor direction 5 for
    // plane 0, still sent as a success.
    SenderState outOfRange;
    outOfRange.setActivePlane(3);
    outOfRange.setMotorDirection(0, 5);
    QTest::newRow("sender state, out of range")
        << senderStateRequest(0) << 0 << QStringLiteral("out-of-range") << success
        << bodyOf<SenderStateMessage>(outOfRange);

    // The active-set answer is the first default set unchanged.
    QTest::newRow("active set") << bare<SetMessage>(9) << 0 << none << success << bodyOf<SetMessage>(sets[0]);
    Set strange = sets[0];
    strange.getUnbalanceSensor1()->setSensorRange(9);
    strange.getTwoPlaneDeterministic()->setTestUnbalance(7);
    QTest::newRow("active set, out of range") << bare<SetMessage>(10) << 0 << QStringLiteral("out-of-range")
                                              << success << bodyOf<SetMessage>(strange);
    Set renamed = sets[0];
    // A non-ASCII name checks that the name's bytes come back in the answer unchanged.
    renamed.setSetName("Gr\xC3\xBCn");
    QTest::newRow("active set changed") << withRecord<SetMessage>(communication::COMMAND, renamed) << 0
                                        << none << success << bodyOf<SetMessage>(renamed);
    QTest::newRow("set change of another set")
        << withRecord<SetMessage>(communication::COMMAND, sets[1]) << 0 << none << error << QByteArray();
    // Removing the deterministic two-plane strategy makes the command fail even though the set
    // itself is the active one.
    Set withoutStrategy = sets[0];
    withoutStrategy.removeTwoPlaneDeterministic();
    QTest::newRow("set change without its strategy")
        << withRecord<SetMessage>(communication::COMMAND, withoutStrategy) << 0 << none << error
        << QByteArray();
    QTest::newRow("set change, refuse-parameters")
        << withRecord<SetMessage>(communication::COMMAND, renamed) << 0 << QStringLiteral("refuse-parameters")
        << error << QByteArray();

    SwitchActiveSet set3;
    set3.setActiveSetNumber(3);
    SwitchActiveSet set5;
    set5.setActiveSetNumber(5);
    // Switching succeeds for set 3 and fails for set 5, in line with the stored-sets answer
    // listing only sets 1 to 4.
    QTest::newRow("switch to set 3") << withRecord<SwitchActiveSetMessage>(communication::COMMAND, set3) << 0
                                     << none << success << bodyOf<SwitchActiveSetMessage>(set3);
    QTest::newRow("switch to set 5") << withRecord<SwitchActiveSetMessage>(communication::COMMAND, set5) << 0
                                     << none << error << QByteArray();
    // The same switch is refused while a run is active (state 1).
    QTest::newRow("switch during a run") << withRecord<SwitchActiveSetMessage>(communication::COMMAND, set3)
                                         << 1 << none << error << QByteArray();
    // A switch sent as a request rather than a command is refused.
    QTest::newRow("switch requested")
        << bare<SwitchActiveSetMessage>(11) << 0 << none << error << QByteArray();
    common_types::StoredSets oneToFour;
    for (uint8_t number = 1; number <= 4; ++number)
        oneToFour.append(number);
    QTest::newRow("stored sets") << bare<StoredSetsMessage>(40) << 0 << none << success
                                 << bodyOf<StoredSetsMessage>(oneToFour);

    // A default ModuleState record is what the idle unit reports, and the same record is sent
    // below as the command to go idle.
    QTest::newRow("module state") << bare<ModuleStateMessage>(12) << 0 << none << success
                                  << bodyOf<ModuleStateMessage>(ModuleState());
    QTest::newRow("module state, out of range")
        << bare<ModuleStateMessage>(13) << 0 << QStringLiteral("out-of-range") << success
        << bodyOf<ModuleStateMessage>(stateWith(9));
    // Moving from idle to manual control echoes the command's record, init command included.
    QTest::newRow("idle to manual control") << moduleStateCommand(manualControlInit()) << 0 << none << success
                                            << bodyOf<ModuleStateMessage>(manualControlInit());
    QTest::newRow("idle to reserved")
        << moduleStateCommand(stateWith(ModuleState::RESERVED)) << 0 << none << error << QByteArray();
    // From manual control (state 2) the unit refuses to go to automatic balancing directly.
    QTest::newRow("manual control to automatic balancing")
        << moduleStateCommand(stateWith(ModuleState::AUTOMATIC_BALANCING)) << 2 << none << error
        << QByteArray();
    // The sender fault blocks sender diagnosis but not the test state in the next row.
    QTest::newRow("idle to sender diagnosis, sender fault")
        << moduleStateCommand(stateWith(ModuleState::SENDER_DIAGNOSIS)) << 0 << QStringLiteral("sender-fault")
        << error << QByteArray();
    ModuleState test = stateWith(ModuleState::TEST);
    test.getSubParameters().emplace<TestParameters>();
    QTest::newRow("idle to test, sender fault")
        << moduleStateCommand(test) << 0 << QStringLiteral("sender-fault") << success
        << bodyOf<ModuleStateMessage>(test);
    // Sub-parameters of the wrong kind are dropped: the answer carries a plain manual-control
    // record.
    ModuleState foreignKind = stateWith(ModuleState::MANUAL_CONTROL);
    foreignKind.getSubParameters().emplace<AutomaticBalancingParameters>()->setStartFlag(true);
    QTest::newRow("manual control ignores automatic parameters")
        << moduleStateCommand(foreignKind) << 2 << none << success
        << bodyOf<ModuleStateMessage>(stateWith(ModuleState::MANUAL_CONTROL));
    // Going idle during a run answers with an idle record whose finalize reason is ABORTED.
    ModuleState aborted;
    aborted.setFinalizeReason(ModuleState::ABORTED);
    QTest::newRow("idle aborts a run")
        << moduleStateCommand(ModuleState()) << 1 << none << success << bodyOf<ModuleStateMessage>(aborted);

    // Defaults for the 20 ms data interval and two planes; the rows below change this same object
    // step by step, so their order matters.
    ModuleParameters parameters = BalancingDefaults::moduleParameters(testProfile().dataIntervalMs, 2);
    QTest::newRow("module parameters") << bare<ModuleParametersMessage>(14) << 0 << none << success
                                       << bodyOf<ModuleParametersMessage>(parameters);
    parameters.setDatarateXY(10);
    QTest::newRow("module parameters changed")
        << withRecord<ModuleParametersMessage>(communication::COMMAND, parameters) << 0 << none << success
        << bodyOf<ModuleParametersMessage>(parameters);
    QTest::newRow("module parameters, refuse-parameters")
        << withRecord<ModuleParametersMessage>(communication::COMMAND, parameters) << 0
        << QStringLiteral("refuse-parameters") << error << QByteArray();
    // A data rate of 60 is refused where 10 was accepted.
    parameters.setDatarateXY(60);
    QTest::newRow("module parameters with a data rate of 60")
        << withRecord<ModuleParametersMessage>(communication::COMMAND, parameters) << 0 << none << error
        << QByteArray();

    // Before any run the statistics record holds only defaults.
    QTest::newRow("statistics before the first run") << bare<StatsMessage>(15) << 0 << none << success
                                                     << bodyOf<StatsMessage>(auto_balancing::StrategyStat());
    // In manual control plane 0's positions are all default except motor 2 at 18000; the same
    // request is refused when idle, for a missing plane and under the sender fault.
    BalancingheadPositions neutral;
    neutral.setMotor2Position(18000);
    QTest::newRow("positions in manual control")
        << positionsRequest(0) << 2 << none << success << bodyOf<BalancingheadPositionsMessage>(neutral);
    QTest::newRow("positions when idle") << positionsRequest(0) << 0 << none << error << QByteArray();
    QTest::newRow("positions of a plane the unit lacks")
        << positionsRequest(2) << 2 << none << error << QByteArray();
    QTest::newRow("positions, sender fault")
        << positionsRequest(0) << 2 << QStringLiteral("sender-fault") << error << QByteArray();

    QTest::newRow("additional identification")
        << bare<BalancingAdditionalIdentificationMessage>(16) << 0 << none << success
        << bodyOf<BalancingAdditionalIdentificationMessage>(
               BalancingDefaults::additionalIdentification(testProfile().unitId(), 2));
    // A command carrying XY values is refused.
    QTest::newRow("command to xy values") << withRecord<XYValuesMessage>(communication::COMMAND, exactXY())
                                          << 0 << none << error << QByteArray();
}

// The answer to each balancing request and command, by module state and fault: a success answer carries
// the record, an error answer is the request with the error base type, byte for byte.
void tst_BalancingUnit::answers() {
    QFETCH(QByteArray, request);
    QFETCH(int, state);
    QFETCH(QString, fault);
    QFETCH(int, baseType);
    QFETCH(QByteArray, body);
    // Preparation runs before the connection is opened, and the first frame the connection
    // receives is taken as the answer.
    prepare(state, fault);
    ControlConnection pc;
    QVERIFY(pc.connectTo(UNIT_ADDRESS));
    // sendRaw() with framedBytes() sends the request's exact bytes, so the error echo can be
    // compared with them.
    pc.sendRaw(framedBytes(request));
    QTRY_VERIFY(!pc.frames().isEmpty());
    const QByteArray answer = pc.frames().constFirst();
    // An error answer must equal the request with only its base type replaced; the spaced hex
    // makes a mismatch readable in the failure output.
    if (baseType == communication::ERROR_RESPONSE) {
        QCOMPARE(answer.toHex(' '), withBaseType(request, communication::ERROR_RESPONSE).toHex(' '));
        return;
    }
    // A success answer keeps the request's sub type and transaction ID; only the bytes after the
    // header are compared with the expected body.
    QCOMPARE(int(wordAt(answer, 0)), baseType);
    QCOMPARE(wordAt(answer, 2), wordAt(request, 2));
    MessageHeader requestHeader;
    MessageHeader answerHeader;
    QVERIFY(decodeHeader(request, &requestHeader));
    QVERIFY(decodeHeader(answer, &answerHeader));
    QCOMPARE(answerHeader.getTransactionID(), requestHeader.getTransactionID());
    QCOMPARE(answer.mid(int(MessageHeader::SIZE)).toHex(' '), body.toHex(' '));
}

void tst_BalancingUnit::answersAreFollowedByIndications_data() {
    QTest::addColumn<QByteArray>("request");
    QTest::addColumn<int>("state");
    QTest::addColumn<QList<quint32>>("sent");
    // Each row lists, in order, the packed base type and sub type of every frame the connection
    // must receive; an extra, missing or reordered frame fails the comparison.
    const quint16 success = communication::SUCCESS_RESPONSE;
    const quint16 indication = communication::INDICATION;
    const std::array<Set, BalancingDefaults::SET_COUNT> sets = BalancingDefaults::sets();
    SwitchActiveSet set2;
    set2.setActiveSetNumber(2);
    QTest::newRow("identification") << bare<communication::general::IdentificationMessage>(1) << 0
                                    << QList<quint32>{kind(success, 0x0800), kind(indication, 0x090E)};
    QTest::newRow("set switch") << withRecord<SwitchActiveSetMessage>(communication::COMMAND, set2) << 0
                                << QList<quint32>{kind(success, 0x0909), kind(indication, 0x0908)};
    QTest::newRow("set change") << withRecord<SetMessage>(communication::COMMAND, sets[0]) << 0
                                << QList<quint32>{kind(success, 0x0908), kind(indication, 0x0908)};
    QTest::newRow("module parameters change")
        << withRecord<ModuleParametersMessage>(communication::COMMAND,
                                               BalancingDefaults::moduleParameters(20, 2))
        << 0 << QList<quint32>{kind(success, 0x090B), kind(indication, 0x090B)};
    // Aborting a run yields the answer followed by four indications, two of them with the same sub
    // type.
    QTest::newRow("run aborted") << moduleStateCommand(ModuleState()) << 1
                                 << QList<quint32>{kind(success, 0x090A), kind(indication, 0x090A),
                                                   kind(indication, 0x0903), kind(indication, 0x0903),
                                                   kind(indication, 0x090C)};
    // Starting manual control is answered with no indication after it.
    QTest::newRow("motors start") << moduleStateCommand(manualControlInit()) << 0
                                  << QList<quint32>{kind(success, 0x090A)};
}

void tst_BalancingUnit::answersAreFollowedByIndications() {
    QFETCH(QByteArray, request);
    QFETCH(int, state);
    QFETCH(QList<quint32>, sent);
    prepare(state, QString());
    ControlConnection pc;
    QVERIFY(pc.connectTo(UNIT_ADDRESS));
    // The request is sent only after the unit reports one connected client, so it cannot arrive
    // before the connection is counted.
    QTRY_COMPARE(m_unit->connectedClients(), 1);
    pc.sendRaw(framedBytes(request));
    // Waits for at least the expected count; the pause after it lets any extra frame arrive so the
    // exact comparison can catch it.
    QTRY_VERIFY(pc.frames().size() >= sent.size());
    QTest::qWait(50); // nothing else follows
    QList<quint32> kinds;
    for (const QByteArray& frame : pc.frames())
        kinds.append(kindOf(frame));
    QCOMPARE(kinds, sent);
}

void tst_BalancingUnit::additionalIdentification_data() {
    QTest::addColumn<int>("planes");
    QTest::addColumn<bool>("withAdditionalIdentification");
    QTest::newRow("two planes") << 2 << true;
    QTest::newRow("one plane") << 1 << true;
    QTest::newRow("without additional identification") << 2 << false;
}

// The identification answer is followed by the additional identification: plane 2 unavailable on a
// one-plane unit, plane 1's serial number with a Latin-1 byte.
void tst_BalancingUnit::additionalIdentification() {
    QFETCH(int, planes);
    QFETCH(bool, withAdditionalIdentification);
    // Changing the profile needs a new unit, so the one from init() is replaced.
    UnitProfile profile = testProfile();
    profile.planes = planes;
    profile.withAdditionalIdentification = withAdditionalIdentification;
    QVERIFY2(restartWith(profile), qPrintable(m_unit->errorString()));
    ControlConnection pc;
    QVERIFY(pc.connectTo(UNIT_ADDRESS));
    pc.send(requestOf<communication::general::IdentificationMessage>(1));
    pc.send(requestOf<SenderStateMessage>(2)); // a round trip: what follows the identification is there
    // Expected frames: the identification answer, the additional identification when enabled, and
    // the sender-state answer; the exact count after the wait rules out anything more.
    QTRY_VERIFY(pc.frames().size() >= (withAdditionalIdentification ? 3 : 2));
    QCOMPARE(pc.frames().size(), withAdditionalIdentification ? 3 : 2);
    if (!withAdditionalIdentification)
        return;
    BalancingAdditionalIdentificationMessage indication;
    // Index 1 is the frame between the two answers.
    const QByteArray frame = pc.frames().at(1);
    QVERIFY(indication.decode(reinterpret_cast<const uint8_t*>(frame.constData()), size_t(frame.size())));
    QVERIFY(indication.getHeaderPointer()->isIndication());
    const BalancingAdditionalIdentificationData& data = indication.getData();
    QVERIFY(data.getPlane1InfoAvailable());
    QCOMPARE(data.getPlane2InfoAvailable(), planes == 2);
    QCOMPARE(data.getSerialNumberWBHeadPlane2().empty(), planes == 1);
    const QString serial = QString::fromLatin1(data.getSerialNumberWBHeadPlane1().c_str());
    QVERIFY2(serial.startsWith(QStringLiteral("S\u00C4")), qPrintable(serial));
}

void tst_BalancingUnit::unitWithoutBalancingAnswersWithErrors_data() {
    QTest::addColumn<bool>("withBalancingInfo");
    QTest::addColumn<QString>("article");
    QTest::addColumn<QByteArray>("request");
    // Article number used by the rows named K4410; the last row uses another article and switches
    // the balancing information off instead.
    const QString k4410 = QStringLiteral("R512T330701");
    QTest::newRow("K4410, xy values") << true << k4410 << bare<XYValuesMessage>(1);
    QTest::newRow("K4410, rpm") << true << k4410 << bare<RPMMessage>(2);
    QTest::newRow("K4410, set") << true << k4410 << bare<SetMessage>(3);
    QTest::newRow("K4410, set change")
        << true << k4410 << withRecord<SetMessage>(communication::COMMAND, BalancingDefaults::sets()[1]);
    QTest::newRow("K4410, automatic balancing")
        << true << k4410 << moduleStateCommand(stateWith(ModuleState::AUTOMATIC_BALANCING));
    QTest::newRow("without balancing information, unbalance")
        << false << QStringLiteral("R512T330711") << bare<UnbalanceMessage>(4);
}

// A unit without the balancing function echoes every balancing message as an error response, and its
// identification carries no balancing card.
void tst_BalancingUnit::unitWithoutBalancingAnswersWithErrors() {
    QFETCH(bool, withBalancingInfo);
    QFETCH(QString, article);
    QFETCH(QByteArray, request);
    UnitProfile profile = testProfile();
    profile.withBalancingInfo = withBalancingInfo;
    profile.articleNumber = article;
    QVERIFY2(restartWith(profile), qPrintable(m_unit->errorString()));
    ControlConnection pc;
    QVERIFY(pc.connectTo(UNIT_ADDRESS));
    pc.sendRaw(framedBytes(request));
    // The identification request goes second, so its answer arrives after the unit has handled the
    // balancing request; exactly two frames are expected.
    pc.send(requestOf<communication::general::IdentificationMessage>(9));
    QTRY_COMPARE(pc.frames().size(), 2);
    QCOMPARE(pc.frames().at(0).toHex(' '), withBaseType(request, communication::ERROR_RESPONSE).toHex(' '));
    communication::general::IdentificationMessage identification;
    const QByteArray frame = pc.frames().at(1);
    QVERIFY(identification.decode(reinterpret_cast<const uint8_t*>(frame.constData()), size_t(frame.size())));
    QVERIFY(!identification.getData().getBalancingInfo());
}

void tst_BalancingUnit::valuesStreamAtTheDataRates_data() {
    QTest::addColumn<bool>("withBalancingInfo");
    QTest::addColumn<QString>("article");
    QTest::addColumn<QList<quint16>>("subTypes");
    const QString ka4410 = QStringLiteral("R512T330711");
    // Expected sub types are listed in ascending order to match the sorted output of streamed().
    QTest::newRow("balancing unit") << true << ka4410 << QList<quint16>{0x0900, 0x0901, 0x0902, 0x0904};
    QTest::newRow("without balancing information") << false << ka4410 << QList<quint16>{0x0805};
    QTest::newRow("K4410") << true << QStringLiteral("R512T330701") << QList<quint16>{0x0805};
}

// A configured client gets one unframed datagram per value at the module parameters' data rates; a
// data rate of 0 stops that value.
void tst_BalancingUnit::valuesStreamAtTheDataRates() {
    QFETCH(bool, withBalancingInfo);
    QFETCH(QString, article);
    QFETCH(QList<quint16>, subTypes);
    UnitProfile profile = testProfile();
    profile.withBalancingInfo = withBalancingInfo;
    profile.articleNumber = article;
    QVERIFY2(restartWith(profile), qPrintable(m_unit->errorString()));
    ControlConnection pc;
    DataSocket data;
    QVERIFY(pc.connectTo(UNIT_ADDRESS));
    // Supervision and log messages both go to the one data socket, so every stream lands in data.
    auto configuration = commandOf<communication::general::ClientConfigurationMessage>(1);
    configuration.getData().setSupervisionMessagesPort(data.port());
    configuration.getData().setLogMessagesPort(data.port());
    pc.send(configuration);
    // Collects the sub types of indication datagrams, once each and sorted, so the comparison
    // ignores how often and in what order each value arrived.
    const auto streamed = [&data] {
        QSet<quint16> seen;
        for (const QNetworkDatagram& datagram : data.datagrams()) {
            if (wordAt(datagram.data(), 0) == communication::INDICATION)
                seen.insert(wordAt(datagram.data(), 2));
        }
        QList<quint16> sorted = seen.values();
        std::sort(sorted.begin(), sorted.end());
        return sorted;
    };
    QTRY_COMPARE(streamed(), subTypes);
    // Units without balancing have no data rates to change.
    if (!profile.hasBalancing())
        return;

    ModuleParameters parameters = m_unit->balancing().moduleParameters();
    // Only the XY rate goes to 0; the others keep the values read back from the model.
    parameters.setDatarateXY(0);
    auto command = commandOf<ModuleParametersMessage>(2);
    command.setData(parameters);
    pc.send(command);
    // The success answer confirms the unit took the change before the earlier datagrams are
    // cleared.
    QTRY_VERIFY(!pc.frames().isEmpty());
    QCOMPARE(kindOf(pc.frames().constFirst()), kind(communication::SUCCESS_RESPONSE, 0x090B));
    data.clear();
    // Twenty datagrams after the clear give the other streams time to appear, so the absence of
    // 0x0900 shows that the XY stream has stopped.
    QTRY_VERIFY(data.datagrams().size() >= 20);
    QCOMPARE(streamed(), (QList<quint16>{0x0901, 0x0902, 0x0904}));
}

// Diagnosis values stream only in the sender-diagnosis state, at their own data rate.
void tst_BalancingUnit::diagnosisStreamsInSenderDiagnosis() {
    ControlConnection pc;
    DataSocket data;
    QVERIFY(pc.connectTo(UNIT_ADDRESS));
    auto configuration = commandOf<communication::general::ClientConfigurationMessage>(1);
    configuration.getData().setSupervisionMessagesPort(data.port());
    configuration.getData().setLogMessagesPort(data.port());
    pc.send(configuration);
    // The diagnosis rate is set while idle; no diagnosis values may arrive until the state
    // changes.
    ModuleParameters parameters = m_unit->balancing().moduleParameters();
    parameters.setDatarateDiagnosis(25);
    pc.sendRaw(framedBytes(withRecord<ModuleParametersMessage>(communication::COMMAND, parameters)));
    // Waiting for twenty datagrams of any kind means the empty check below covers a stretch of
    // streaming.
    QTRY_VERIFY(data.datagrams().size() >= 20);
    const auto diagnosisDatagrams = [&data] {
        QList<QByteArray> found;
        for (const QNetworkDatagram& datagram : data.datagrams()) {
            // Matches on the sub type alone, whatever the base type.
            if (wordAt(datagram.data(), 2) == communication::DIAGNOSIS_VALUES)
                found.append(datagram.data());
        }
        return found;
    };
    QVERIFY(diagnosisDatagrams().isEmpty());

    ModuleState diagnosis = stateWith(ModuleState::SENDER_DIAGNOSIS);
    diagnosis.getSubParameters().emplace<SenderDiagnosisParameters>();
    // Sub-parameters are present but hold their defaults.
    pc.sendRaw(framedBytes(moduleStateCommand(diagnosis)));
    QTRY_VERIFY(diagnosisDatagrams().size() >= 3);
    DiagnosisValuesMessage values;
    const QByteArray datagram = diagnosisDatagrams().constFirst();
    QVERIFY(values.decode(reinterpret_cast<const uint8_t*>(datagram.constData()), size_t(datagram.size())));
    QCOMPARE(values.getData().getChannelData().size(), size_t(4)); // X and Y of both planes
    // The sample payload fits within the record's stated maximum.
    QVERIFY(values.getData().getSampleBytes() <= values.getData().getMaxNumberOfBytes());
}

// A command starts a run; when it ends the client learns the state, the stopped motors and the
// statistics, which show the run's start above its final unbalance.
void tst_BalancingUnit::automaticRunOverTheConnection() {
    ControlConnection pc;
    QVERIFY(pc.connectTo(UNIT_ADDRESS));
    ModuleState start = stateWith(ModuleState::AUTOMATIC_BALANCING);
    start.getSubParameters().emplace<AutomaticBalancingParameters>()->setStartFlag(true);
    pc.sendRaw(framedBytes(moduleStateCommand(start)));
    QTRY_VERIFY(!pc.frames().isEmpty());
    // The answer's body must equal the command's record, start flag included.
    QCOMPARE(pc.frames().constFirst().mid(int(MessageHeader::SIZE)), bodyOf<ModuleStateMessage>(start));
    QVERIFY(m_unit->balancing().isRunActive());

    // With time scale 0 the run moves only through advance(); this single call of 10000 is
    // expected to carry it to its end.
    m_unit->balancing().advance(10000);
    // Re-checked as frames arrive until the last one has the packed kind of the statistics
    // indication.
    QTRY_VERIFY(!pc.frames().isEmpty() &&
                kindOf(pc.frames().constLast()) == kind(communication::INDICATION, 0x090C));
    ModuleStateMessage state;
    StatsMessage statistics;
    // Frames sharing a kind overwrite earlier decodes, so state holds the last module-state
    // indication received.
    for (const QByteArray& frame : pc.frames()) {
        const auto* bytes = reinterpret_cast<const uint8_t*>(frame.constData());
        if (kindOf(frame) == kind(communication::INDICATION, 0x090A))
            QVERIFY(state.decode(bytes, size_t(frame.size())));
        if (kindOf(frame) == kind(communication::INDICATION, 0x090C))
            QVERIFY(statistics.decode(bytes, size_t(frame.size())));
    }
    QCOMPARE(state.getData().getState(), quint8(ModuleState::IDLE));
    QCOMPARE(state.getData().getFinalizeReason(), quint8(ModuleState::SUCCESS));
    const auto_balancing::StrategyStat& stat = statistics.getData();
    // The run must lower the unbalance in both planes, and plane 1 must end at 50 or below.
    QVERIFY(stat.getStartUnbalanceAbsoluteValuePlane1() > stat.getFinalUnbalanceAbsoluteValuePlane1());
    QVERIFY(stat.getStartUnbalanceAbsoluteValuePlane2() > stat.getFinalUnbalanceAbsoluteValuePlane2());
    QVERIFY(stat.getFinalUnbalanceAbsoluteValuePlane1() <= 50);
}

QTEST_GUILESS_MAIN(tst_BalancingUnit)
#include "tst_balancingunit.moc"
