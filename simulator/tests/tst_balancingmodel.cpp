/*
 * Tests BalancingModel without sockets or timers. Each case builds a Unit whose RecordingChannel
 * captures every message the model sends, drives simulated time with advance(), and checks the
 * module state, status flags, statistics, measured values and motor positions. Profiles from
 * Unit::exact() zero noise and drift, so readings can be compared exactly. Other profiles vary the
 * seed to check reproducibility and bounded drift. Many checks also compare the sequence of sub
 * types the model emits, so the order of indications is part of what is tested. Faults and run
 * errors are switched on by name, and the data tables list the flags and finalize reasons each
 * must produce.
 */
#include "unitsim/BalancingModel.h"
#include "unitsim/FailureInjector.h"
#include "unitsim/SystemTimeModel.h"
#include "unitsim/UnitChannel.h"
#include "unitsim/UnitProfile.h"

#include "communication/ProtocolMessage.h"
#include "testsupport/MemoryAppender.h"

#include <QSet>
#include <QTest>

#include <cmath>

using namespace quorix::Simulator;
using namespace common_types::balancing;

namespace {

// Turns a plane flag's bit index into its mask; for example, index 3 gives 0x8. The tables OR
// these masks together to state the full flag word expected for a plane.
constexpr quint32 flagBit(Status::PlaneFlag flag) {
    return 1u << flag;
}

// Keeps the sub type and base type of everything the model sends.
class RecordingChannel : public UnitChannel {
public:
    // One captured outgoing message: the header's base and sub types plus the complete encoded
    // bytes, so tests can check both order and contents.
    struct Sent {
        quint16 baseType;
        quint16 subType;
        QByteArray bytes;
    };

    void sendTcp(ClientSession&, const communication::ProtocolMessage& message) override { record(message); }
    // Error responses and pre-encoded datagrams are dropped, so messages and subTypes() list only
    // ProtocolMessage sends.
    void sendErrorResponse(ClientSession&, const IncomingMessage&) override {}
    void sendTcpToAll(const communication::ProtocolMessage& message) override { record(message); }
    void sendDatagram(const communication::ProtocolMessage& message, const QHostAddress&, quint16) override {
        record(message);
    }
    void sendEncodedDatagram(const QByteArray&, const QHostAddress&, quint16) override {}
    // With an empty list the model sees no connected clients.
    QList<ClientSession*> sessions() const override { return {}; }

    QList<quint16> subTypes() const {
        QList<quint16> subTypes;
        for (const Sent& sent : messages)
            subTypes.append(sent.subType);
        return subTypes;
    }

    QList<Sent> messages;

private:
    void record(const communication::ProtocolMessage& message) {
        // Encodes at send time, so the recorded bytes are those of the message as it was sent.
        const std::vector<uint8_t> bytes = message.encode();
        messages.append({message.getHeaderPointer()->getMessageBaseType(),
                         message.getHeaderPointer()->getMessageSubType(),
                         QByteArray(reinterpret_cast<const char*>(bytes.data()), qsizetype(bytes.size()))});
    }
};

// A balancing function without sockets or timers: advance() runs it.
struct Unit {
    // Members initialize in declaration order (profile, channel, failures, clock, model), not in
    // the order of this list. That order is why channel and failures exist before clock takes
    // them, and clock before model; reordering the fields would hand uninitialized objects to the
    // constructors.
    explicit Unit(const UnitProfile& unitProfile)
        : profile(unitProfile)
        , clock(1700000000, failures, channel)
        , model(profile, clock, channel) {}

    // Unit 0's profile with noise and drift zeroed, so readings equal the rotor unbalance exactly
    // and stay constant over time.
    static UnitProfile exact() {
        UnitProfile profile = UnitProfile::forUnit(0);
        profile.noisePercent = 0;
        profile.drift = 0;
        return profile;
    }

    // Runs until the run ends, at most maxMs.
    void runToEnd(int maxMs = 300000) {
        // Stops once the run ends or after maxMs of simulated time, whichever comes first. A run
        // that never ends therefore fails the later checks instead of looping forever.
        for (int elapsed = 0; model.isRunActive() && elapsed < maxMs; elapsed += BalancingModel::TICK_MS)
            model.advance(BalancingModel::TICK_MS);
    }

    UnitProfile profile;
    RecordingChannel channel;
    FailureInjector failures;
    SystemTimeModel clock;
    BalancingModel model;
};

// Builds a MANUAL_CONTROL module state for one plane carrying a single sender command; passing it
// to setModuleState is how these tests drive the head by hand.
ModuleState manualControl(quint8 plane, const SenderParameters& command) {
    ModuleState state;
    state.setState(ModuleState::MANUAL_CONTROL);
    state.setActivePlane(plane);
    state.getSubParameters().emplace<ManualControlParameters>()->setSenderParameters(command);
    return state;
}

// Motor 1 goes to angle1 and motor 2 to angle2 (18000 by default). direction1 0 lets the model
// choose the shorter way; 1 and 2 force increasing or decreasing, as motorsTakeTheShorterWay
// shows.
SenderParameters moveTo(quint8 plane, quint16 angle1, int16_t direction1, quint16 angle2 = 18000) {
    SenderParameters command;
    command.setMoveMotorsToAngleCommand(quorix::types::Plane(plane), angle1, direction1, angle2, 0);
    return command;
}

// The per-plane error fields of a finalize reason: unbalance sensor, rotation speed, balancing head,
// balancing strategy, sensor overdrive, out of lock; plane 1 before plane 2.
QList<int> errorFields(const auto_balancing::FinalizeReasonStat& reason) {
    // Pair p occupies entries 2p and 2p+1, plane 1 then plane 2. For example, out-of-lock is pair
    // 5, entries 10 and 11. injectedErrorEndsTheRun relies on this order matching runErrorNames().
    return {reason.getUnbalanceSensorFailurePlane1(),   reason.getUnbalanceSensorFailurePlane2(),
            reason.getRotationSpeedFailurePlane1(),     reason.getRotationSpeedFailurePlane2(),
            reason.getBalancingHeadFailurePlane1(),     reason.getBalancingHeadFailurePlane2(),
            reason.getBalancingStrategyFailurePlane1(), reason.getBalancingStrategyFailurePlane2(),
            reason.getErrorSensorOverdrivePlane1(),     reason.getErrorSensorOverdrivePlane2(),
            reason.getErrorOutOfLockPlane1(),           reason.getErrorOutOfLockPlane2()};
}

} // namespace

class tst_BalancingModel : public QObject {
    Q_OBJECT

private Q_SLOTS:
    // Only warnings are logged, so the model's output does not flood the test log.
    void initTestCase() { quorix::testsupport::configureQuietLogging(log4cxx::Level::getWarn()); }
    void automaticRunEnds_data();
    void automaticRunEnds();
    void injectedErrorEndsTheRun_data();
    void injectedErrorEndsTheRun();
    void storedSetsAreValidAndDistinct();
    void statusFollowsActiveSetAndFaults_data();
    void statusFollowsActiveSetAndFaults();
    void valuesAreExactWithoutNoiseAndDrift();
    void speedRampsAndHolds_data();
    void speedRampsAndHolds();
    void measurementFollowsTheSquaredSpeed();
    void driftStaysBoundedOverAnHour_data();
    void driftStaysBoundedOverAnHour();
    void motorsTakeTheShorterWay_data();
    void motorsTakeTheShorterWay();
    void senderCommandsStopAndReturnToNeutral();
};

// Each row gives a fault active from the start, set overrides, an optional abort time and a fault
// switched on mid-run. It then gives the expected finalize reason, the flag word expected on both
// planes, the domain error bits and the profile seed.
void tst_BalancingModel::automaticRunEnds_data() {
    QTest::addColumn<QString>("fault");
    // 0: the set's own values
    QTest::addColumn<int>("turnOffThreshold");
    QTest::addColumn<int>("maxBalancingTime");
    QTest::addColumn<int>("abortAfterMs");
    // switched on half a second into the run
    QTest::addColumn<QString>("faultDuringRun");
    QTest::addColumn<int>("finalizeReason");
    QTest::addColumn<quint32>("planeFlags");
    QTest::addColumn<int>("domainErrors");
    QTest::addColumn<quint32>("seed");
    // Different seeds draw different rotor angles, so convergence is checked from several starting
    // unbalances.
    for (quint32 seed : {0u, 1u, 2u, 3u, 4u})
        QTest::addRow("converges, seed %u", seed)
            << QString() << 0 << 0 << 0 << QString() << int(ModuleState::SUCCESS)
            << flagBit(Status::TURN_OFF_THRESHOLD_REACHED) << 0 << seed;
    // With weights too light, the unbalance stays over both limits. Both planes therefore keep the
    // limit flags and the unbalance and domain group errors, and the domain errors name both
    // planes.
    QTest::newRow("weights too light")
        << QStringLiteral("weights-too-light") << 0 << 0 << 0 << QString() << int(ModuleState::ERROR)
        << (flagBit(Status::UNBALANCE_LIMIT1_EXCEEDED) | flagBit(Status::UNBALANCE_LIMIT2_EXCEEDED) |
            flagBit(Status::UNBALANCE_GROUP_ERROR) | flagBit(Status::BALANCING_DOMAIN_GROUP_ERROR))
        << int(Status::WEIGHTS_TOO_LIGHT_PLANE1 | Status::WEIGHTS_TOO_LIGHT_PLANE2) << 0u;
    QTest::newRow("unstable speed") << QStringLiteral("unstable-speed") << 0 << 0 << 0 << QString()
                                    << int(ModuleState::ERROR)
                                    << (flagBit(Status::ROTATION_SPEED_UNSTABLE) |
                                        flagBit(Status::ROTATION_SPEED_GROUP_ERROR))
                                    << 0 << 0u;
    // with noise the residual never reaches 0
    QTest::newRow("time exceeded") << QString() << 0 << 10 << 0 << QString() << int(ModuleState::ERROR)
                                   << (flagBit(Status::BALANCING_TIME_EXCEEDED) |
                                       flagBit(Status::BALANCING_DOMAIN_GROUP_ERROR))
                                   << 0 << 0u;
    // The abort comes 500 ms into the run. No plane flags remain and the reason is ABORTED.
    QTest::newRow("aborted") << QString() << 0 << 0 << 500 << QString() << int(ModuleState::ABORTED) << 0u
                             << 0 << 0u;
    // A sender fault switched on mid-run leaves only the head group error on each plane.
    QTest::newRow("sender fault during the run")
        << QString() << 0 << 0 << 0 << QStringLiteral("sender-fault") << int(ModuleState::ERROR)
        << flagBit(Status::BALANCING_HEAD_GROUP_ERROR) << 0 << 0u;
}

// A run balances both planes of set 1 and ends with a module-state indication (idle and the finalize
// reason), the stopped sender states and the statistics; the flags it leaves show in the status.
void tst_BalancingModel::automaticRunEnds() {
    QFETCH(QString, fault);
    QFETCH(int, turnOffThreshold);
    QFETCH(int, maxBalancingTime);
    QFETCH(int, abortAfterMs);
    QFETCH(QString, faultDuringRun);
    QFETCH(int, finalizeReason);
    QFETCH(quint32, planeFlags);
    QFETCH(int, domainErrors);
    QFETCH(quint32, seed);
    UnitProfile profile = UnitProfile::forUnit(0);
    profile.seed = seed;
    Unit unit{profile};
    BalancingModel& model = unit.model;
    // Set 1 is rewritten only when a time limit is given, so turnOffThreshold takes effect only
    // together with maxBalancingTime. When both are 0, the stored set stays unchanged.
    if (maxBalancingTime > 0) {
        Set set = model.storedSet(1);
        set.getTwoPlaneDeterministic()->setMaxBalancingTime(quint16(maxBalancingTime));
        set.getUnbalanceSensor1()->setTurnOffThreshold(quint16(turnOffThreshold));
        set.getUnbalanceSensor2()->setTurnOffThreshold(quint16(turnOffThreshold));
        QVERIFY(model.storeSet(set));
    }
    BalancingFault named = BalancingFault::None;
    if (!fault.isEmpty()) {
        QVERIFY(balancingFaultFromName(fault, &named));
        model.setFault(named, true);
    }
    model.advance(2000); // the filter settles
    QString reason;
    QVERIFY2(model.startAutomaticBalancing(&reason), qPrintable(reason));
    QCOMPARE(model.moduleState().getState(), quint8(ModuleState::AUTOMATIC_BALANCING));
    // Clears what the start indicated, so the check on the run's last messages sees only traffic
    // from the run itself.
    unit.channel.messages.clear();
    if (abortAfterMs > 0) {
        model.advance(abortAfterMs);
        QVERIFY(model.isRunActive());
        // A default-constructed module state, set while the run is active, is what ends it as
        // ABORTED.
        QVERIFY(model.setModuleState(ModuleState(), &reason));
    }
    if (!faultDuringRun.isEmpty()) {
        model.advance(500);
        QVERIFY(model.isRunActive());
        QVERIFY(balancingFaultFromName(faultDuringRun, &named));
        model.setFault(named, true);
    }
    // The run gets up to 300 s of simulated time.
    unit.runToEnd();

    QVERIFY(!model.isRunActive());
    const ModuleState state = model.moduleState();
    QCOMPARE(state.getState(), quint8(ModuleState::IDLE));
    QCOMPARE(int(state.getFinalizeReason()), finalizeReason);
    const Status status = model.status();
    // Every row expects the same flag word on both planes.
    for (size_t plane = 0; plane < 2; ++plane)
        QCOMPARE(status.getPlaneFlags(plane), planeFlags);
    QCOMPARE(int(status.getDomainErrors()), domainErrors);
    QVERIFY(!model.head().isMoving(0) && !model.head().isMoving(1));

    const auto_balancing::StrategyStat statistics = model.lastStatistics();
    QCOMPARE(statistics.getStrategy(), int32_t(auto_balancing::StrategyStat::DETERMINISTIC));
    QVERIFY(statistics.getTimestamp1() > 0);
    QCOMPARE(statistics.getFinalizeReason()->getTurnOffThresholdReached(),
             finalizeReason == ModuleState::SUCCESS);
    // External termination is 1 only for an aborted run and 0 otherwise.
    QCOMPARE(statistics.getFinalizeReason()->getExternalTermination(),
             int32_t(finalizeReason == ModuleState::ABORTED));
    // Per-plane failure fields use 1 for raised and -1 for not raised, never 0; only the mid-run
    // sender fault raises the head failure on plane 1.
    QCOMPARE(statistics.getFinalizeReason()->getBalancingHeadFailurePlane1(),
             int16_t(faultDuringRun.isEmpty() ? -1 : 1));
    if (finalizeReason == ModuleState::SUCCESS) {
        // from 400 and 240 down to the threshold of 50 within 2 to 5 s
        QVERIFY(statistics.getStartUnbalanceAbsoluteValuePlane1() > 350);
        QVERIFY(statistics.getStartUnbalanceAbsoluteValuePlane2() > 200);
        QVERIFY(statistics.getFinalUnbalanceAbsoluteValuePlane1() <= 50);
        QVERIFY(statistics.getFinalUnbalanceAbsoluteValuePlane2() <= 50);
        const quint32 runMs = statistics.getInProcess()->getBalancingTime();
        QVERIFY2(runMs >= 2000 && runMs <= 5000, qPrintable(QString::number(runMs)));
        // Motor 2 starts at 18000, the position the init command returns it to in
        // senderCommandsStopAndReturnToNeutral.
        QCOMPARE(statistics.getStartPositionsAngleSensorPlane1()->getMotor2Position(), 18000);
        // The final positions in the statistics must agree with the head's actual position for
        // plane index 0, motor 0.
        QCOMPARE(statistics.getFinalPositionsAngleSensorPlane1()->getMotor1Position(),
                 model.head().position(0, 0));
        QVERIFY(statistics.getCompensatoryWeightPlane1()->getNormedAbsoluteValue() > 0);
    }

    // the run's end: state, then each plane's stopped sender state, then the statistics
    const QList<quint16> ending = unit.channel.subTypes().mid(unit.channel.subTypes().lastIndexOf(0x090A));
    // lastIndexOf(0x090A) finds the last module-state indication. It must be followed by exactly
    // one 0x0903 per plane and then 0x090C, with nothing else after.
    QCOMPARE(ending, (QList<quint16>{0x090A, 0x0903, 0x0903, 0x090C}));
}

void tst_BalancingModel::injectedErrorEndsTheRun_data() {
    QTest::addColumn<QString>("name");
    // the pair of per-plane fields errorFields() lists for it
    QTest::addColumn<int>("pair");
    QTest::addColumn<bool>("duringRun");
    // Each run error's index in runErrorNames() is used as its pair in errorFields(), so the two
    // lists must keep the same order.
    const QStringList names = runErrorNames();
    for (int pair = 0; pair < names.size(); ++pair)
        QTest::addRow("%s, next run", qPrintable(names.at(pair))) << names.at(pair) << pair << false;
    // Pair 5 is the out-of-lock fields, the last pair in errorFields().
    QTest::newRow("out-of-lock during the run") << QStringLiteral("out-of-lock") << 5 << true;
}

// The run ends in ERROR at its next step with the error on both planes and nothing else, once.
void tst_BalancingModel::injectedErrorEndsTheRun() {
    QFETCH(QString, name);
    QFETCH(int, pair);
    QFETCH(bool, duringRun);
    RunError error = RunError::SensorFailure;
    QVERIFY(runErrorFromName(name, &error));
    // A name that is not in the list must fail to parse.
    QVERIFY(!runErrorFromName(QStringLiteral("tired"), &error));
    Unit unit{Unit::exact()};
    BalancingModel& model = unit.model;
    model.advance(2000);
    // Injected before the start, the error waits for the run and ends it at its first step.
    if (!duringRun)
        model.failRun(error);
    QString reason;
    QVERIFY2(model.startAutomaticBalancing(&reason), qPrintable(reason));
    if (duringRun) {
        model.advance(500);
        QVERIFY(model.isRunActive());
        model.failRun(error);
    }
    // A single tick must be enough: the run ends at its next step after the error.
    model.advance(BalancingModel::TICK_MS);
    QVERIFY(!model.isRunActive());
    QCOMPARE(int(model.moduleState().getFinalizeReason()), int(ModuleState::ERROR));
    // All twelve fields are -1 except this error's pair. For example, pair 2 sets entries 4 and 5
    // (balancing head, both planes) to 1.
    QList<int> expected(12, -1);
    expected[2 * pair] = expected[2 * pair + 1] = 1;
    QCOMPARE(errorFields(*model.lastStatistics().getFinalizeReason()), expected);

    // the next run is a plain one again
    QVERIFY2(model.startAutomaticBalancing(&reason), qPrintable(reason));
    unit.runToEnd();
    QCOMPARE(int(model.moduleState().getFinalizeReason()), int(ModuleState::SUCCESS));
}

// A client can switch to every stored set; each reads differently.
void tst_BalancingModel::storedSetsAreValidAndDistinct() {
    Unit unit{Unit::exact()};
    QSet<QByteArray> names;
    QSet<int> limits;
    // Sets are numbered from 1 to SET_COUNT. The sizes of the two QSets prove that all names and
    // all plane-1 limit1 values differ.
    for (int number = 1; number <= BalancingDefaults::SET_COUNT; ++number) {
        const Set set = unit.model.storedSet(number);
        QVERIFY2(set.isValid(), qPrintable(QString::number(number)));
        QCOMPARE(int(set.getSetNumber()), number);
        names.insert(QByteArray::fromStdString(set.getSetName()));
        limits.insert(set.getUnbalanceSensor1()->getLimit1());
    }
    QCOMPARE(names.size(), BalancingDefaults::SET_COUNT);
    QCOMPARE(limits.size(), BalancingDefaults::SET_COUNT);
    QCOMPARE(unit.model.activeSetNumber(), 1);
    // Set 1's plane-1 limit lies above the 400 unbalance, and set 2's plane-2 limit below 240.
    // That is why set 2 raises the limit flags in statusFollowsActiveSetAndFaults.
    QVERIFY(unit.model.storedSet(1).getUnbalanceSensor1()->getLimit1() > 400);
    QVERIFY(unit.model.storedSet(2).getUnbalanceSensor2()->getLimit1() < 240);
    QVERIFY(!unit.model.switchActiveSet(5));
    // The start comes with no reason pointer, so the call must accept a null reason.
    QVERIFY(unit.model.startAutomaticBalancing());
    QString reason;
    QVERIFY(!unit.model.switchActiveSet(2, &reason)); // not during a run
    QCOMPARE(reason, QStringLiteral("a run is active"));
}

void tst_BalancingModel::statusFollowsActiveSetAndFaults_data() {
    QTest::addColumn<int>("set");
    QTest::addColumn<QString>("fault");
    QTest::addColumn<quint32>("plane1");
    QTest::addColumn<quint32>("plane2");
    QTest::addColumn<int>("headStatus");
    // The limit-1 flags, expected on both planes when set 2's lower limits are active.
    const quint32 limit1 =
        flagBit(Status::UNBALANCE_LIMIT1_EXCEEDED) | flagBit(Status::UNBALANCE_GROUP_ERROR);
    const quint32 head = flagBit(Status::BALANCING_HEAD_GROUP_ERROR);
    QTest::newRow("set 1 above the unbalance") << 1 << QString() << 0u << 0u << 0;
    QTest::newRow("set 2 below it") << 2 << QString() << limit1 << limit1 << 0;
    QTest::newRow("sender fault") << 1 << QStringLiteral("sender-fault") << head << head << 1;
    // A sensor failure shows only on plane 2; plane 1 stays clear.
    QTest::newRow("sensor failure") << 1 << QStringLiteral("sensor-failure") << 0u
                                    << (flagBit(Status::UNBALANCE_SENSOR_FAILURE) |
                                        flagBit(Status::UNBALANCE_GROUP_ERROR))
                                    << 0;
    QTest::newRow("unstable speed")
        << 1 << QStringLiteral("unstable-speed")
        << (flagBit(Status::ROTATION_SPEED_UNSTABLE) | flagBit(Status::ROTATION_SPEED_GROUP_ERROR))
        << (flagBit(Status::ROTATION_SPEED_UNSTABLE) | flagBit(Status::ROTATION_SPEED_GROUP_ERROR)) << 0;
    QTest::newRow("out of range") << 1 << QStringLiteral("out-of-range") << 0u << 0u << 25;
}

void tst_BalancingModel::statusFollowsActiveSetAndFaults() {
    QFETCH(int, set);
    QFETCH(QString, fault);
    QFETCH(quint32, plane1);
    QFETCH(quint32, plane2);
    QFETCH(int, headStatus);
    Unit unit{Unit::exact()};
    QVERIFY(unit.model.switchActiveSet(set));
    BalancingFault named = BalancingFault::None;
    if (!fault.isEmpty()) {
        QVERIFY(balancingFaultFromName(fault, &named));
        unit.model.setFault(named, true);
    }
    // One second of simulated time is enough for the set and the fault to show in the status.
    unit.model.advance(1000);
    const Status status = unit.model.status();
    QCOMPARE(status.getPlaneFlags(0), plane1);
    QCOMPARE(status.getPlaneFlags(1), plane2);
    QCOMPARE(int(status.getHeadStatus()), headStatus);
    // Switching the set is the only thing indicated: setting the fault and advancing sent no other
    // message.
    QCOMPARE(unit.channel.subTypes(), QList<quint16>{0x0908}); // the switch, indicated

    // Clearing the faults must drop the head status and the sensor failure bit within another
    // second.
    unit.model.clearFaults();
    unit.model.advance(1000);
    QCOMPARE(unit.model.status().getHeadStatus(), quint8(0));
    QCOMPARE(unit.model.status().getPlaneFlags(1) & flagBit(Status::UNBALANCE_SENSOR_FAILURE), 0u);
}

void tst_BalancingModel::valuesAreExactWithoutNoiseAndDrift() {
    Unit unit{Unit::exact()};
    const SpindleModel::Vector rotor1 = unit.model.spindle().rotorUnbalance(0);
    const SpindleModel::Vector rotor2 = unit.model.spindle().rotorUnbalance(1);
    // Unit 0's rotor unbalances have magnitudes 400 and 240, with their angles drawn from the
    // seed.
    QCOMPARE(std::lround(std::abs(rotor1)), 400L);
    QCOMPARE(std::lround(std::abs(rotor2)), 240L);
    // Without drift, a minute of simulated time leaves the rotor vector exactly unchanged.
    unit.model.advance(60000);
    QCOMPARE(unit.model.spindle().rotorUnbalance(0), rotor1);

    const XYValues xy = unit.model.xyValues();
    // Without noise, X and Y are the rotor vector's rounded real and imaginary parts, and both
    // filtered and raw unbalance equal its magnitude.
    QCOMPARE(int(xy.getX1()), int(std::lround(rotor1.real())));
    QCOMPARE(int(xy.getY1()), int(std::lround(rotor1.imag())));
    QCOMPARE(int(xy.getX2()), int(std::lround(rotor2.real())));
    QCOMPARE(int(xy.getY2()), int(std::lround(rotor2.imag())));
    QVERIFY(xy.getPlane1Valid() && xy.getPlane2Valid());
    const Unbalance unbalance = unit.model.unbalance();
    QCOMPARE(int(unbalance.getUnbalancePlane1()), 400);
    QCOMPARE(int(unbalance.getRawUnbalancePlane1()), 400);
    QCOMPARE(int(unbalance.getUnbalancePlane2()), 240);
    QCOMPARE(int(unbalance.getRawUnbalancePlane2()), 240);
    QCOMPARE(unit.model.rpm().getRotationSpeedPlane1(), 3000u);
    QCOMPARE(unit.model.rpm().getRotationSpeedPlane2(), 3000u);

    // the same seed draws the same angles; another seed others
    Unit twin{Unit::exact()};
    // The same profile gives the same vector, so the draw depends on the seed.
    QCOMPARE(twin.model.spindle().rotorUnbalance(0), rotor1);
    UnitProfile other = Unit::exact();
    other.seed = 7;
    Unit reseeded{other};
    QVERIFY(reseeded.model.spindle().rotorUnbalance(0) != rotor1);
}

void tst_BalancingModel::speedRampsAndHolds_data() {
    QTest::addColumn<double>("rampSeconds");
    QTest::addColumn<QList<int>>("speedsEachSecond");
    QTest::newRow("no ramp") << 0.0 << QList<int>{3000, 3000, 3000, 3000, 3000};
    // A 4 s ramp to 3000 rises by 750 per second, giving 750, 1500, 2250 and 3000, then holds.
    QTest::newRow("4 s ramp") << 4.0 << QList<int>{750, 1500, 2250, 3000, 3000};
}

// The spindle runs up from standstill at a steady rate, holds the speed, and follows a new speed alike.
void tst_BalancingModel::speedRampsAndHolds() {
    QFETCH(double, rampSeconds);
    QFETCH(QList<int>, speedsEachSecond);
    UnitProfile profile = Unit::exact();
    profile.rampSeconds = rampSeconds;
    Unit unit{profile};
    QCOMPARE(unit.model.rpm().getRotationSpeedPlane1(), rampSeconds > 0 ? 0u : 3000u);
    QList<int> speeds;
    for (int second = 0; second < speedsEachSecond.size(); ++second) {
        unit.model.advance(1000);
        speeds.append(int(unit.model.rpm().getRotationSpeedPlane1()));
    }
    QCOMPARE(speeds, speedsEachSecond);
    unit.model.setRpm(1500);
    unit.model.advance(1000);
    // A new speed is again reached over rampSeconds: from 3000 to 1500 in 4 s is 375 per second,
    // so one second gives 2625. Without a ramp the speed jumps straight to 1500.
    QCOMPARE(int(unit.model.rpm().getRotationSpeedPlane1()), rampSeconds > 0 ? 2625 : 1500);
}

// The measured unbalance grows with the square of the speed; a stopped spindle runs down to standstill
// at the ramp's rate and shows nothing, and comes back when it runs again.
void tst_BalancingModel::measurementFollowsTheSquaredSpeed() {
    UnitProfile profile = Unit::exact();
    profile.rampSeconds = 4;
    Unit unit{profile};
    unit.model.advance(2000);
    QCOMPARE(int(unit.model.rpm().getRotationSpeedPlane1()), 1500);
    // At 1500, half of 3000, the reading is 400 × (1/2)² = 100.
    QCOMPARE(int(unit.model.unbalance().getRawUnbalancePlane1()), 100);
    unit.model.advance(2000);
    QCOMPARE(int(unit.model.unbalance().getRawUnbalancePlane1()), 400);
    // Stopped from 3000, the spindle runs down at 750 per second. It reaches 1500 after 2 s and 0
    // after 4 s, which the further 3 s passes; at standstill it reads 0.
    unit.model.spindle().setRunning(false);
    unit.model.advance(2000);
    QCOMPARE(int(unit.model.rpm().getRotationSpeedPlane1()), 1500);
    unit.model.advance(3000);
    QCOMPARE(int(unit.model.rpm().getRotationSpeedPlane1()), 0);
    QCOMPARE(int(unit.model.unbalance().getRawUnbalancePlane1()), 0);
    unit.model.spindle().setRunning(true);
    // Restarting runs up over the full 4 s ramp, back to 3000 and the full 400.
    unit.model.advance(4000);
    QCOMPARE(int(unit.model.unbalance().getRawUnbalancePlane1()), 400);
}

void tst_BalancingModel::driftStaysBoundedOverAnHour_data() {
    QTest::addColumn<quint32>("seed");
    for (quint32 seed : {1u, 2u, 99u})
        QTest::addRow("seed %u", seed) << seed;
}

// The rotor unbalance wanders but returns towards where it started, so the unit's values stay
// plausible for hours.
void tst_BalancingModel::driftStaysBoundedOverAnHour() {
    QFETCH(quint32, seed);
    UnitProfile profile = UnitProfile::forUnit(0);
    profile.seed = seed;
    Unit unit{profile};
    // lowest starts high so that the first magnitude replaces it.
    double lowest = 1e9;
    double highest = 0;
    const double startAngle = std::arg(unit.model.spindle().rotorUnbalance(0));
    // 3600 one-second steps make up an hour. The magnitude must stay between 150 and 650 yet vary
    // by more than 30.
    for (int second = 0; second < 3600; ++second) {
        unit.model.advance(1000);
        const double magnitude = std::abs(unit.model.spindle().rotorUnbalance(0));
        lowest = std::min(lowest, magnitude);
        highest = std::max(highest, magnitude);
    }
    const QString range = QStringLiteral("%1 .. %2").arg(lowest).arg(highest);
    QVERIFY2(lowest > 150 && highest < 650, qPrintable(range));
    QVERIFY2(highest - lowest > 30, qPrintable(range)); // it does drift
    // The angle must also have moved from where it started.
    QVERIFY(std::arg(unit.model.spindle().rotorUnbalance(0)) != startAngle);
}

void tst_BalancingModel::motorsTakeTheShorterWay_data() {
    QTest::addColumn<int>("start");
    QTest::addColumn<int>("target");
    QTest::addColumn<int>("commandDirection");
    QTest::addColumn<int>("direction");
    QTest::addColumn<int>("afterHalfASecond");
    QTest::newRow("forward") << 0 << 9000 << 0 << 1 << 4500;
    // From 0 to 27000, forward is 27000 and backward 9000, so the motor goes backward; half a
    // second later it wraps from 0 to 31500.
    QTest::newRow("backward through zero") << 0 << 27000 << 0 << 2 << 31500;
    // From 33000 to 3000, forward is only 6000; 33000 + 4500 wraps to 1500.
    QTest::newRow("forward through zero") << 33000 << 3000 << 0 << 1 << 1500;
    QTest::newRow("backward as commanded") << 0 << 9000 << 2 << 2 << 31500;
    // A commanded direction overrides the shorter way: from 9000 to 0 forward, half a second gives
    // 13500.
    QTest::newRow("forward as commanded") << 9000 << 0 << 1 << 1 << 13500;
    // A tie at half a turn goes forward.
    QTest::newRow("half a turn forward") << 0 << 18000 << 0 << 1 << 4500;
}

// In manual control MOVE_MOTORS_TO_ANGLE turns a plane's motors at 90 degrees per second; the sender
// state shows the direction (1 increasing, 2 decreasing) and positions wrap at 36000.
void tst_BalancingModel::motorsTakeTheShorterWay() {
    QFETCH(int, start);
    QFETCH(int, target);
    QFETCH(int, commandDirection);
    QFETCH(int, direction);
    QFETCH(int, afterHalfASecond);
    Unit unit{Unit::exact()};
    BalancingModel& model = unit.model;
    QString reason;
    QVERIFY2(model.setModuleState(manualControl(1, moveTo(1, quint16(start), 0)), &reason),
             qPrintable(reason));
    // Reaching any start takes at most 2 s on the shorter way, so 5 s always arrives; the
    // recording is then cleared to cover only the move under test.
    model.advance(5000);
    QCOMPARE(model.positions(1).getMotor1Position(), quint16(start));
    unit.channel.messages.clear();

    QVERIFY(model.setModuleState(manualControl(1, moveTo(1, quint16(target), int16_t(commandDirection)))));
    // The direction is chosen as soon as the command is set, before any time passes. Motor 2 is
    // already at 18000, so its direction is 0.
    QCOMPARE(int(model.senderState(1).getMotorDirection(0)), direction);
    QCOMPARE(int(model.senderState(1).getMotorDirection(1)), 0);
    model.advance(500);
    QCOMPARE(int(model.positions(1).getMotor1Position()), afterHalfASecond);
    QCOMPARE(int(model.positions(0).getMotor1Position()), 0); // the other plane stays
    // Five more seconds covers the longest move here: 27000 backward as commanded takes 3 s.
    model.advance(5000);
    QCOMPARE(int(model.positions(1).getMotor1Position()), target);
    QCOMPARE(int(model.positions(1).getMotor2Position()), 18000);
    QCOMPARE(int(model.senderState(1).getMotorDirection(0)), 0);
    // indicated: the new state, the motors starting and stopping
    QCOMPARE(unit.channel.subTypes(), (QList<quint16>{0x0903, 0x090A, 0x0903}));
}

void tst_BalancingModel::senderCommandsStopAndReturnToNeutral() {
    Unit unit{Unit::exact()};
    BalancingModel& model = unit.model;
    // Motor 1 heads from 0 to 9000 and motor 2 from 18000 to 27000; after 0.5 s they stand at 4500
    // and 22500.
    QVERIFY(model.setModuleState(manualControl(0, moveTo(0, 9000, 0, 27000))));
    model.advance(500);
    SenderParameters off;
    off.setSenderCommand(SenderParameters::POWER_AMPLIFIER_OFF);
    // Switching the power amplifier off stops the motors at once, and the further second leaves
    // them where they stopped.
    QVERIFY(model.setModuleState(manualControl(0, off)));
    QVERIFY(!model.head().isMoving(0));
    model.advance(1000);
    QCOMPARE(int(model.positions(0).getMotor1Position()), 4500);
    QCOMPARE(int(model.positions(0).getMotor2Position()), 22500);

    SenderParameters init;
    init.setInitCommand();
    // Init brings both motors back to 0 and 18000, about half a second away each, and leaves the
    // head with no compensation.
    QVERIFY(model.setModuleState(manualControl(0, init)));
    model.advance(3000);
    QCOMPARE(int(model.positions(0).getMotor1Position()), 0);
    QCOMPARE(int(model.positions(0).getMotor2Position()), 18000);
    QCOMPARE(std::abs(model.head().compensation(0)) < 1e-9, true);

    // a frozen head (sender fault) does not move
    model.setFault(BalancingFault::SenderFault, true);
    QVERIFY(model.setModuleState(manualControl(0, moveTo(0, 9000, 0))));
    model.advance(1000);
    // With the sender fault set, the motor stays at 0 even after a full second.
    QCOMPARE(int(model.positions(0).getMotor1Position()), 0);
}

QTEST_GUILESS_MAIN(tst_BalancingModel)
#include "tst_balancingmodel.moc"
