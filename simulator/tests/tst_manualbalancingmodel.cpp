/*
 * Drives the simulated manual balancing state machine with no sockets or timers. Unit wires a
 * profile, a recording channel, a failure injector, a clock, the balancing model and the manual
 * model together. It advances run-up and measurement states by fixed ticks and sends next-state
 * events through the operator states. Tests pick settings slots or custom settings, start
 * pre-balancing or re-balancing, inject faults or fitting errors, and check residuals against
 * targets, status flags, proposed positions and the order of sent messages. Event, settings and
 * position calls return a refusal, so success is asserted by negating them, while setModuleState
 * returns true when the state is taken.
 */
#include "unitsim/BalancingModel.h"
#include "unitsim/FailureInjector.h"
#include "unitsim/ManualBalancingModel.h"
#include "unitsim/SystemTimeModel.h"
#include "unitsim/UnitChannel.h"
#include "unitsim/UnitProfile.h"

#include <manual_balancing/ManualBalancingStateEvent.h>

#include "communication/MessageSubType.h"
#include "communication/ProtocolMessage.h"
#include "testsupport/MemoryAppender.h"

#include <QTest>

#include <functional>

using namespace quorix::Simulator;
using namespace manual_balancing;
using common_types::balancing::ModuleState;

namespace {

// Keeps the sub types of the indications.
class RecordingChannel : public UnitChannel {
public:
    // Both unicast and broadcast TCP messages are recorded into subTypes in send order; datagrams
    // and error responses are dropped, and the channel never has sessions.
    void sendTcp(ClientSession&, const communication::ProtocolMessage& message) override { record(message); }
    void sendErrorResponse(ClientSession&, const IncomingMessage&) override {}
    void sendTcpToAll(const communication::ProtocolMessage& message) override { record(message); }
    void sendDatagram(const communication::ProtocolMessage&, const QHostAddress&, quint16) override {}
    void sendEncodedDatagram(const QByteArray&, const QHostAddress&, quint16) override {}
    QList<ClientSession*> sessions() const override { return {}; }

    // Filled in send order; tests clear it before the step whose messages they compare.
    QList<quint16> subTypes;

private:
    void record(const communication::ProtocolMessage& message) {
        subTypes.append(message.getHeaderPointer()->getMessageSubType());
    }
};

// A unit's balancing and manual balancing without sockets or timers: advance() runs them.
struct Unit {
    // Members are built in declaration order, not in initializer order: channel and failures exist
    // before clock receives them, and clock exists before the models that take it, so reordering
    // the fields would hand unbuilt objects to the constructors.
    explicit Unit(const UnitProfile& unitProfile)
        : profile(unitProfile)
        , clock(1700000000, failures, channel)
        , balancing(profile, clock, channel)
        , manual(profile, balancing, clock, channel) {}

    // Noise and drift at zero, so a single compensation round is expected to land on target.
    static UnitProfile exact() {
        UnitProfile profile = UnitProfile::forUnit(0);
        profile.noisePercent = 0;
        profile.drift = 0;
        return profile;
    }

    // True when the balancing model takes the MANUAL_BALANCING module state; the manual machine
    // refuses to start pre-balancing before that.
    bool enterManualBalancing() {
        ModuleState state;
        state.setState(ModuleState::MANUAL_BALANCING);
        return balancing.setModuleState(state);
    }

    // Events and time until one of the states, at most maxSteps events or ticks. Nexts pass every
    // operator state; a run-up or measurement takes ticks.
    bool runUntil(std::initializer_list<int> states, int maxSteps = 2000) {
        // Each step either stops on a wanted state, advances a running state by one TICK_MS, or
        // sends NextState; a refused event, or 2000 steps without reaching a wanted state, gives
        // false.
        for (int step = 0; step < maxSteps; ++step) {
            if (std::find(states.begin(), states.end(), manual.state()) != states.end())
                return true;
            if (running())
                manual.advance(BalancingModel::TICK_MS);
            else if (manual.processEvent(mbsevNextState))
                return false;
        }
        return false;
    }

    // The run-up and measurement states of every phase: only these move on ticks rather than on
    // events.
    bool running() const {
        switch (manual.state()) {
        case InitialPosition_RPMStart:
        case InitialPosition_Measurement:
        case TestUnbalance_RPMStart:
        case TestUnbalance_Measurement:
        case Compensation_RPMStart:
        case Compensation_Measurement:
        case ReBalancing_RPMStart:
        case ReBalancing_Measurement:
            return true;
        default:
            return false;
        }
    }

    // A pre-balancing cycle up to the residual run, with further rounds while the target is missed.
    // The number of rounds it took; 0 when it never got there.
    int balance(int maxRounds) {
        // processEvent returns a refusal, so a truthy result means the start was not taken.
        if (!enterManualBalancing() || manual.processEvent(mbsevStartPreBalancing))
            return 0;
        for (int round = 1; round <= maxRounds; ++round) {
            // Every round ends at Compensation_RPMStop, where the status says whether the residual
            // met the target.
            if (!runUntil({Compensation_RPMStop}))
                return 0;
            if (manual.status().getTargetUnbalanceReached())
                return round;
            // NextState after a miss starts another compensation round, so balance(3) returns 2
            // when the first round misses and the second one reaches.
            if (manual.processEvent(mbsevNextState))
                return 0;
        }
        return 0;
    }

    double target(int plane) const {
        const Settings& settings = manual.store().current();
        // Index 0 reads plane 1's settings; any other index reads plane 2's.
        return (plane == 0 ? settings.getPlane1() : settings.getPlane2())->getTargetUnbalance();
    }
    // 2 only when the current settings are two-plane and the profile has more than one plane, so
    // the slot 1 row on a one-plane unit checks a single plane.
    int balancedPlanes() const { return manual.store().current().isTwoPlane() && profile.planes > 1 ? 2 : 1; }

    UnitProfile profile;
    RecordingChannel channel;
    FailureInjector failures;
    SystemTimeModel clock;
    BalancingModel balancing;
    ManualBalancingModel manual;
};

// Copies a slot from a fresh store and applies the change; nothing is stored, so the test decides
// whether the store accepts it.
Settings customised(int slot, const std::function<void(Settings&)>& change) {
    ManualBalancingStore store;
    Settings settings = store.slot(slot);
    change(settings);
    return settings;
}

} // namespace

class tst_ManualBalancingModel : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void initTestCase() { quorix::testsupport::configureQuietLogging(log4cxx::Level::getWarn()); }
    void oneRoundReachesTheTarget_data();
    void oneRoundReachesTheTarget();
    void noisyUnitsReachTheTargetWithinThreeRounds();
    void proposalsPassTheValidator_data();
    void proposalsPassTheValidator();
    void tooLightTestDoublesTheDelta();
    void misplacedFittingMissesThenNextRoundReaches();
    void tooMuchUnbalanceForTheWeights();
    void moduleStateGuardsTheMachine();
    void saveAndExitStoresTheCycle();
};

void tst_ManualBalancingModel::oneRoundReachesTheTarget_data() {
    // Every row runs an exact unit, so the table varies only the slot and the profile's rotor
    // unbalance.
    QTest::addColumn<int>("slot");
    QTest::addColumn<double>("unbalance");
    QTest::newRow("two planes, weights") << 1 << 400.0;
    QTest::newRow("one plane, screws") << 2 << 400.0;
    // the light screws reach 0.7 g
    QTest::newRow("mixed") << 3 << 100.0;
    QTest::newRow("two planes, weights, large unbalance") << 1 << 700.0;
}

void tst_ManualBalancingModel::oneRoundReachesTheTarget() {
    QFETCH(int, slot);
    QFETCH(double, unbalance);
    UnitProfile profile = Unit::exact();
    profile.unbalance = unbalance;
    Unit unit(profile);
    // switchSettings returns a refusal, so the negation asserts that the slot became current.
    QVERIFY(!unit.manual.store().switchSettings(slot));
    // On failure the message carries the model's description of its state.
    QVERIFY2(unit.balance(1) == 1, qPrintable(unit.manual.describe()));
    for (int plane = 0; plane < unit.balancedPlanes(); ++plane)
        QVERIFY2(unit.manual.residual(plane) <= unit.target(plane),
                 qPrintable(QStringLiteral("plane %1: %2").arg(plane + 1).arg(unit.manual.residual(plane))));
    QVERIFY(!unit.manual.status().getPlane1WeightsTooLight());
    // The overload case in tooMuchUnbalanceForTheWeights reports a capacity above 2.5; here it
    // must stay below 1.
    QVERIFY(unit.manual.results().getPlane1()->getRequiredCapacity() < 1);
}

void tst_ManualBalancingModel::noisyUnitsReachTheTargetWithinThreeRounds() {
    // Twenty seeds of the default noisy profile must each reach the target within three rounds;
    // the seed goes into the message so a failure can be reproduced.
    for (quint32 seed = 1; seed <= 20; ++seed) {
        UnitProfile profile = UnitProfile::forUnit(0);
        profile.seed = seed;
        Unit unit(profile);
        QVERIFY2(unit.balance(3) > 0,
                 qPrintable(QStringLiteral("seed %1: %2").arg(seed).arg(unit.manual.describe())));
    }
}

void tst_ManualBalancingModel::proposalsPassTheValidator_data() {
    QTest::addColumn<Settings>("settings");
    QTest::addColumn<int>("planes");
    QTest::newRow("slot 1") << ManualBalancingStore().slot(1) << 2;
    // planes sets the profile's plane count, so the two-plane slot 1 runs here with only one
    // balanced plane.
    QTest::newRow("slot 1 on a one-plane unit") << ManualBalancingStore().slot(1) << 1;
    QTest::newRow("slot 2") << ManualBalancingStore().slot(2) << 2;
    QTest::newRow("slot 3") << ManualBalancingStore().slot(3) << 2;
    QTest::newRow("weights counter-clockwise, 90 degrees covered") << customised(1, [](Settings& settings) {
        settings.getPlane1()->getWeightCompensationSettings()->setScalingDirection(eCounterClockwise);
        settings.getPlane1()->getWeightCompensationSettings()->setAngleCoveredByWeight(90);
        settings.getPlane2()->getWeightCompensationSettings()->setAngleCoveredByWeight(120);
    }) << 2;
    QTest::newRow("36 holes, 2 light screws, counter-clockwise") << customised(2, [](Settings& settings) {
        ScrewCompensationSettings* screws = settings.getPlane1()->getScrewCompensationSettings();
        screws->setNumberOfHoles(36);
        screws->setNumberOfScrews(2);
        screws->setScrewListId(2);
        screws->setScalingDirection(eCounterClockwise);
    }) << 2;
    QTest::newRow("3 holes") << customised(2, [](Settings& settings) {
        settings.getPlane1()->getScrewCompensationSettings()->setNumberOfHoles(3);
    }) << 2;
}

// Every proposal the unit makes is one it would take back as a positions command.
void tst_ManualBalancingModel::proposalsPassTheValidator() {
    QFETCH(Settings, settings);
    QFETCH(int, planes);
    UnitProfile profile = Unit::exact();
    profile.planes = planes;
    Unit unit(profile);
    // changeSettings stores the record under its own id and makes it current; null means accepted.
    QVERIFY(!unit.manual.store().changeSettings(settings));
    QVERIFY(unit.enterManualBalancing());
    QVERIFY(!unit.manual.processEvent(mbsevStartPreBalancing));
    // Even the positions proposed before the first test run must be accepted back.
    QVERIFY(!unit.manual.applyPositions(unit.manual.positions()));
    // One test unbalance run per balanced plane, each stopping where the operator may customise
    // positions; the proposal is sent back unchanged, and NextState moves on.
    for (int test = 0; test < unit.balancedPlanes(); ++test) {
        QVERIFY(unit.runUntil({TestUnbalance_CustomizeWeightPositions}));
        const char* refusal = unit.manual.applyPositions(unit.manual.positions());
        QVERIFY2(!refusal, refusal);
        QVERIFY(!unit.manual.processEvent(mbsevNextState));
    }
    QVERIFY(unit.runUntil({Compensation}));
    const char* refusal = unit.manual.applyPositions(unit.manual.positions());
    QVERIFY2(!refusal, refusal);
}

void tst_ManualBalancingModel::tooLightTestDoublesTheDelta() {
    Unit unit(Unit::exact());
    // With this fault the first test run on plane 1 is reported too light.
    unit.manual.setFault(ManualBalancingFault::TestWeightTooLight, true);
    QVERIFY(unit.enterManualBalancing());
    QVERIFY(!unit.manual.processEvent(mbsevStartPreBalancing));
    QVERIFY(unit.runUntil({TestUnbalance}));
    // delta list 1: 30 degrees
    QCOMPARE(unit.manual.positions().getPlane1()->getPositions().front().getPosition(), 15u);
    QVERIFY(unit.runUntil({TestUnbalance_RPMStop}));
    QVERIFY(!unit.manual.processEvent(mbsevNextState));
    // A too-light test returns to TestUnbalance for the same plane instead of moving on, and the
    // delta is doubled: the first position goes from 15 to 30, and the last ends at 150.
    QCOMPARE(unit.manual.state(), int(TestUnbalance));
    QVERIFY(unit.manual.status().getPlane1TestUnbalanceTooLight());
    QCOMPARE(unit.manual.status().getActivePlane(), 0);
    const std::vector<WeightPosition>& doubled = unit.manual.positions().getPlane1()->getPositions();
    QCOMPARE(doubled.front().getPosition(), 30u);
    QCOMPARE(doubled.back().getPosition(), 150u);
    // the stronger test moves the plane: on to plane 2's test
    QVERIFY(unit.runUntil({TestUnbalance_RPMStop}));
    QVERIFY(!unit.manual.processEvent(mbsevNextState));
    QVERIFY(!unit.manual.status().getPlane1TestUnbalanceTooLight());
    QCOMPARE(unit.manual.status().getActivePlane(), 1);
}

void tst_ManualBalancingModel::misplacedFittingMissesThenNextRoundReaches() {
    Unit unit(Unit::exact());
    QVERIFY(unit.enterManualBalancing());
    QVERIFY(!unit.manual.processEvent(mbsevStartPreBalancing));
    QVERIFY(unit.runUntil({Compensation_SetWeights}));
    // Shifts plane 0's fitting by 40 after the weights are proposed, so the first round's residual
    // stays above target.
    unit.manual.misplace(0, 40);
    QVERIFY(unit.runUntil({Compensation_RPMStop}));
    QVERIFY(!unit.manual.status().getTargetUnbalanceReached());
    QVERIFY(unit.manual.residual(0) > unit.target(0));
    // NextState after the miss runs another compensation round, which brings both planes under
    // their targets.
    QVERIFY(!unit.manual.processEvent(mbsevNextState));
    QVERIFY(unit.runUntil({Compensation_RPMStop}));
    QVERIFY(unit.manual.status().getTargetUnbalanceReached());
    QVERIFY(unit.manual.residual(0) <= unit.target(0));
    QVERIFY(unit.manual.residual(1) <= unit.target(1));
}

// Three times what plane 1's weights reach: the proposal puts both weights together and says so.
void tst_ManualBalancingModel::tooMuchUnbalanceForTheWeights() {
    Unit unit(Unit::exact());
    unit.manual.setFault(ManualBalancingFault::WeightsTooLight, true);
    // With the fault set, plane 0's residual already exceeds 800 before any balancing starts.
    QVERIFY(unit.manual.residual(0) > 2 * 2 * 200);
    QVERIFY(unit.enterManualBalancing());
    QVERIFY(!unit.manual.processEvent(mbsevStartPreBalancing));
    QVERIFY(unit.runUntil({Compensation}));
    QVERIFY(unit.manual.status().getPlane1WeightsTooLight());
    const PlaneCompensationResult& result = *unit.manual.results().getPlane1();
    QVERIFY(result.getRequiredCapacity() > 2.5);
    const std::vector<WeightPosition>& weights = result.getPositions()->getPositions();
    // The first and last proposed weights are 20 apart, and applying this proposal is still
    // accepted.
    QCOMPARE(weights.back().getPosition() - weights.front().getPosition(), 20u);
    QVERIFY(!unit.manual.applyPositions(unit.manual.positions()));
    unit.manual.setFault(ManualBalancingFault::WeightsTooLight, false);
    // Once the fault is cleared, plane 0's rotor unbalance has the profile's magnitude again.
    QCOMPARE(std::abs(unit.balancing.spindle().rotorUnbalance(0)), unit.profile.unbalance);
}

void tst_ManualBalancingModel::moduleStateGuardsTheMachine() {
    Unit unit(Unit::exact());
    // Refused before the module is in manual balancing; the truthy return is the refusal.
    QVERIFY(unit.manual.processEvent(mbsevStartPreBalancing));
    QVERIFY(unit.enterManualBalancing());
    QCOMPARE(unit.manual.state(), int(Idle));
    QVERIFY(!unit.manual.processEvent(mbsevStartPreBalancing));
    ModuleState idle;
    idle.setState(ModuleState::IDLE);
    // While the pre-balancing cycle is active, leaving for IDLE is refused, SaveAndExit is refused
    // too, and only Exit brings the machine back to Idle.
    QVERIFY(!unit.balancing.setModuleState(idle));
    QVERIFY(unit.manual.processEvent(mbsevSaveAndExit));
    QVERIFY(!unit.manual.processEvent(mbsevExit));
    QCOMPARE(unit.manual.state(), int(Idle));
    QVERIFY(unit.balancing.setModuleState(idle));
    // After Exit, the change to IDLE is taken, and the spindle is still reported running.
    QVERIFY(unit.balancing.spindle().isRunning());
}

void tst_ManualBalancingModel::saveAndExitStoresTheCycle() {
    Unit unit(Unit::exact());
    QCOMPARE(unit.balance(1), 1);
    QVERIFY(!unit.manual.status().getCanReBalance());
    // Cleared so that the comparison sees only the messages SaveAndExit sends.
    unit.channel.subTypes.clear();
    QVERIFY(!unit.manual.processEvent(mbsevSaveAndExit));
    // SaveAndExit sends results, last-cycle positions, status and state in this order, and
    // afterwards re-balancing is allowed.
    const QList<quint16> expected = {communication::MANUAL_BALANCING_CYCLE_RESULTS,
                                     communication::MANUAL_BALANCING_WEIGHT_POSITIONS_FROM_LAST_CYCLE,
                                     communication::MANUAL_BALANCING_STATUS,
                                     communication::MANUAL_BALANCING_STATE};
    QCOMPARE(unit.channel.subTypes, expected);
    QVERIFY(unit.manual.status().getCanReBalance());
    // Slot 1's stored results carry the clock's current seconds as their calibration time.
    QCOMPARE(unit.manual.store().cycleResults(1).getCalibrationTimestamp(), unit.clock.currentSeconds());

    // re-balancing after more unbalance proposes the last positions and ends reached
    unit.manual.addUnbalance(0, 150, 40);
    // After the save, StartReBalancing is accepted, and the proposal equals the stored last-cycle
    // positions.
    QVERIFY(!unit.manual.processEvent(mbsevStartReBalancing));
    QCOMPARE(unit.manual.state(), int(ReBalancing));
    QVERIFY(unit.manual.status().getCanApplyPositionsFromLastCycle());
    QCOMPARE(unit.manual.positions(), *unit.manual.store().positionsFromLastCycle().getPositions());
    // Re-balancing with the old positions leaves the added unbalance above target; NextState then
    // runs a compensation round that reaches it.
    QVERIFY(unit.runUntil({ReBalancing_Idle}));
    QVERIFY(!unit.manual.status().getTargetUnbalanceReached());
    QVERIFY(!unit.manual.processEvent(mbsevNextState));
    QVERIFY(unit.runUntil({Compensation_RPMStop}));
    QVERIFY(unit.manual.status().getTargetUnbalanceReached());
}

QTEST_GUILESS_MAIN(tst_ManualBalancingModel)
#include "tst_manualbalancingmodel.moc"
