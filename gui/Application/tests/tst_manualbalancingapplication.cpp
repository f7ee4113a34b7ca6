// A unit's manual balancing through the device's balancing application and its remote manual-balancing
// application, against a simulated unit with the physics twenty times faster and exact values.
#include "BalancingHarness.h"
#include "ManualBalancingSteps.h"
#include "SimulatedUnitTest.h"
#include "UnitClient.h"
#include "manualbalancing/ManualBalancingApplicationRemote.h"
#include "testsupport/MemoryAppender.h"
#include "unitsim/BalancingModel.h"
#include "unitsim/FailureMode.h"
#include "unitsim/ManualBalancingModel.h"
#include "unitsim/UnitSimulator.h"

#include <QSignalSpy>
#include <QTest>

#include <cmath>

using quorix::Application::Device;
using quorix::Application::ManualBalancingApplication;
using quorix::Application::ManualBalancingApplicationRemote;
using quorix::Application::ManualBalancingStorage;
using quorix::Simulator::BalancingFault;
using quorix::Simulator::FailureMode;
using quorix::Simulator::ManualBalancingFault;
using quorix::Simulator::ReceivedMessage;
using quorix::Simulator::UnitProfile;
namespace bal = common_messages::balancing;
namespace mb = manual_balancing;
namespace records = common_types::balancing;

namespace {

// Every wait in this file is bounded by the client's WAIT_MS.
constexpr int kWaitMs = UnitClient::WAIT_MS;
// inits() counts this INFO line on this logger to tell how many times the remote asked the unit
// for its state and data.
const std::string LOGGER = "quorix.Application.ManualBalancingApplicationRemote";
const std::string INIT_LINE = "requesting current state and data from manual balancing app running on device";

} // namespace

// Each test starts its own simulated unit and client through startExact, then reaches the
// manual-balancing side through remote() and storage().
class tst_ManualBalancingApplication : public SimulatedUnitTest {
    Q_OBJECT

public:
    tst_ManualBalancingApplication()
        : SimulatedUnitTest("MBA") {}

private Q_SLOTS:
    void initTestCase() {
        // Limits discovery to the loopback interface before any client starts. The meta-type
        // registration lets signal spies carry manual-balancing types such as cycle results and
        // state events.
        qputenv("QUORIX_DISCOVERY_INTERFACES", "lo");
        QVERIFY(quorix::Application::registerManualBalancingMetaTypes());
    }
    void init() {
        // INFO level lets the init line counted by inits() and the INFO storage lines reach the
        // appender; the received subtypes and the state list start empty for every test.
        m_log = quorix::testsupport::configureQuietLogging(log4cxx::Level::getInfo());
        m_received.clear();
        m_states.clear();
    }
    // Drops the client before the simulated unit it is connected to.
    void cleanup() {
        m_client.reset();
        m_unit.reset();
    }

    void enteringMirrorsTheStore();
    void preBalancingThenReBalancing();
    void settingsSwitches();
    void listEdits_data();
    void listEdits();
    void reconnection_data();
    void reconnection();
    void initTimeout();
    void errorAnswersLeaveTheMirror_data();
    void errorAnswersLeaveTheMirror();
    void refusedEvents();
    void badIdsLeaveTheStorage();
    void missingListStallsTheSync();

private:
    void startExact(ManualBalancingFault fault = ManualBalancingFault::None) {
        // m_host++ gives every start in the run its own profile index, beginning at 30.
        UnitProfile profile = profileFor(m_host++);
        profile.timeScale = 20;
        profile.noisePercent = 0;
        profile.drift = 0;
        // The manual-balancing faults form a bit set, and the chosen fault is cast into it.
        profile.mbFaults = unsigned(fault);
        start(profile);
        // Records the subtype of every control-channel message the unit receives, in arrival
        // order.
        QObject::connect(m_unit.get(), &quorix::Simulator::UnitSimulator::messageReceived, m_unit.get(),
                         [this](const ReceivedMessage& message) {
                             if (message.channel == ReceivedMessage::Control)
                                 m_received << message.subType;
                         });
        // Records every state the remote reports; driveTo walks this list.
        QObject::connect(remote(), &ManualBalancingApplication::stateChanged, remote(),
                         [this](mb::ManualBalancingState state) { m_states << int(state); });
    }
    ManualBalancingApplicationRemote* remote() const {
        // The static_cast takes the balancing application's manual-balancing object to be the
        // remote kind.
        return static_cast<ManualBalancingApplicationRemote*>(
            m_client->balancingApplication->manualBalancing());
    }
    ManualBalancingStorage* storage() const { return remote()->storage(); }
    int inits() const { return m_log->count("INFO", LOGGER, INIT_LINE); }
    void setModuleState(quint8 state) {
        // The CModuleState wraps this local record only for the duration of the call.
        records::ModuleState record;
        record.setState(state);
        QVERIFY(m_client->balancingApplication->switchModuleState(bal::CModuleState(&record)));
    }
    void enterManualBalancing() {
        // The spy is set up before the switch so a fast initDone is not missed; afterwards the
        // unit itself must report Idle.
        QSignalSpy initDone(storage(), &ManualBalancingStorage::initDone);
        setModuleState(records::ModuleState::MANUAL_BALANCING);
        QVERIFY(initDone.wait(kWaitMs));
        QTRY_COMPARE_WITH_TIMEOUT(m_unit->manualBalancing().state(), int(mb::Idle), kWaitMs);
    }
    // Next in every operator state until the unit reports until; in state 8 plane 1's test weights turn
    // by 5 degrees.
    void driveTo(int until);
    double target(int plane) const {
        const mb::Settings& settings = m_unit->manualBalancing().store().current();
        return (plane == 0 ? settings.getPlane1() : settings.getPlane2())->getTargetUnbalance();
    }
    int receivedCount(quint16 subType) const { return int(m_received.count(subType)); }

    quorix::testsupport::MemoryAppenderPtr m_log;
    QList<quint16> m_received;
    QList<int> m_states;
    int m_host = 30;
};

void tst_ManualBalancingApplication::driveTo(int until) {
    // handled counts how many entries of m_states have been looked at.
    int handled = 0;
    bool customised = false;
    while (true) {
        // Blocks until a state not yet looked at is reported; on time-out the failure message
        // carries the unit model's own description.
        QVERIFY2(QTest::qWaitFor([&] { return m_states.size() > handled; }, kWaitMs),
                 qPrintable(m_unit->manualBalancing().describe()));
        const int state = m_states.at(handled++);
        // Older states are skipped and only the newest state reported so far is acted on, so a
        // burst of states gets one answer.
        if (handled < m_states.size())
            continue;
        // Returns at the wanted state or when the unit reports its error state; the caller checks
        // which one it was.
        if (state == until || state == mb::ErrorState)
            return;
        // States that do not wait for the operator move on by themselves.
        if (!quorix::tests::waitsForOperator(state))
            continue;
        // Only the first visit to the customise state turns the weights; later visits just go on
        // with nextState.
        if (state == mb::TestUnbalance_CustomizeWeightPositions && !customised) {
            customised = true;
            mb::WeightPositions turned = remote()->weightPositions();
            mb::PlaneWeightPositions plane1;
            // Each position turns by 5 degrees modulo 360, so 358 becomes 3.
            for (const mb::WeightPosition& weight : turned.getPlane1()->getPositions())
                plane1.addPosition(
                    mb::WeightPosition(mb::eWeightCompensation, (weight.getPosition() + 5) % 360));
            *turned.getPlane1() = plane1;
            QVERIFY(remote()->validateWeightPositions(turned).isValid());
            // Cleared so the order check sees only what this step sent.
            m_received.clear();
            QVERIFY(remote()->nextStateWithWeightPositions(turned));
            QTRY_COMPARE_WITH_TIMEOUT(receivedCount(0x09C0), 1, kWaitMs);
            // The unit must get the positions, 0x09C3, before the next-state event, 0x09C0, and
            // each exactly once.
            QCOMPARE(m_received.mid(0, 2), (QList<quint16>{0x09C3, 0x09C0}));
            QCOMPARE(receivedCount(0x09C3), 1);
            // The remote now shows the turned positions.
            QCOMPARE(remote()->weightPositions(), turned);
            continue;
        }
        QVERIFY(remote()->nextState());
    }
}

void tst_ManualBalancingApplication::enteringMirrorsTheStore() {
    startExact();
    // Connecting alone does not initialise; entering manual balancing asks exactly once.
    QCOMPARE(inits(), 0);
    enterManualBalancing();
    QCOMPARE(inits(), 1);
    QVERIFY(storage()->isInitialized());
    const quorix::Simulator::ManualBalancingStore& store = m_unit->manualBalancing().store();
    // After init the storage mirrors the unit store: slot 1 settings, its one-entry delta list for
    // plane 1 and the default fixed-weights list.
    QCOMPARE(storage()->getSettings(), store.current());
    QCOMPARE(storage()->getSettings().getId()->getId(), 1);
    QCOMPARE(storage()->getTestUnbalanceDeltaList(mb::ePlane1), *store.deltaList(1));
    QCOMPARE(storage()->getTestUnbalanceDeltaList(mb::ePlane1).getEntries().size(), size_t(1));
    QCOMPARE(storage()->getFixedWeightsList(mb::ePlane1), mb::FixedWeightsList::defaultList());
    QCOMPARE(remote()->state(), mb::Idle);
    // A further 200 ms must bring no second init.
    QTest::qWait(200);
    QCOMPARE(inits(), 1);
}

void tst_ManualBalancingApplication::preBalancingThenReBalancing() {
    startExact();
    enterManualBalancing();
    int invalid = 0;
    // Counts every reported set of weight positions that fails validation; none may fail during
    // the whole run.
    QObject::connect(remote(), &ManualBalancingApplication::weightPositionsChanged, remote(),
                     [&](const mb::WeightPositions& positions) {
                         invalid += !remote()->validateWeightPositions(positions).isValid();
                     });
    QVERIFY(remote()->startPreBalancing());
    driveTo(mb::Compensation_RPMStop);
    QCOMPARE(m_states.constLast(), int(mb::Compensation_RPMStop));
    QCOMPARE(invalid, 0);
    // Pre-balancing must end with the target unbalance reached.
    QTRY_VERIFY_WITH_TIMEOUT(remote()->status().getTargetUnbalanceReached(), kWaitMs);

    // The spies are set up before saveAndExit so the results and last-cycle positions it produces
    // are caught.
    QSignalSpy cycleResults(storage(), &ManualBalancingStorage::currentCycleResultsChanged);
    QSignalSpy lastPositions(remote(), &ManualBalancingApplication::weightPositionsFromLastCycleChanged);
    QVERIFY(remote()->saveAndExit());
    QTRY_COMPARE_WITH_TIMEOUT(remote()->state(), mb::Idle, kWaitMs);
    QTRY_VERIFY_WITH_TIMEOUT(cycleResults.count() >= 1 && lastPositions.count() >= 1, kWaitMs);
    // The saved cycle carries a non-zero calibration timestamp, and so do the storage's results
    // once rebalancing is possible.
    QVERIFY(cycleResults.constLast().at(0).value<mb::CycleResults>().getCalibrationTimestamp() != 0);
    QTRY_VERIFY_WITH_TIMEOUT(remote()->canRebalance(), kWaitMs);
    QVERIFY(storage()->getResults().getCalibrationTimestamp() != 0);

    // re-balancing after more unbalance on plane 1, from the last cycle's positions
    m_unit->manualBalancing().addUnbalance(0, 150, 40);
    QVERIFY(remote()->startReBalancing());
    QTRY_COMPARE_WITH_TIMEOUT(remote()->state(), mb::ReBalancing, kWaitMs);
    QTRY_VERIFY_WITH_TIMEOUT(remote()->canApplyWeightPositionsFromLastCycle(), kWaitMs);
    // Applying the last cycle's positions sends them to the unit once, as 0x09C3.
    m_received.clear();
    QVERIFY(remote()->applyWeightPositionsFromLastCycle());
    QTRY_COMPARE_WITH_TIMEOUT(receivedCount(0x09C3), 1, kWaitMs);
    driveTo(mb::Compensation_RPMStop);
    QCOMPARE(m_states.constLast(), int(mb::Compensation_RPMStop));
    QTRY_VERIFY_WITH_TIMEOUT(remote()->status().getTargetUnbalanceReached(), kWaitMs);
    QVERIFY(remote()->saveAndExit());
    QTRY_COMPARE_WITH_TIMEOUT(remote()->state(), mb::Idle, kWaitMs);

    // out of manual balancing the spindle runs with the fitted weights
    setModuleState(records::ModuleState::IDLE);
    // Once idle, the unit sends XY values with the fitted weights; three readings are awaited
    // before the remote's latest values are taken.
    QTRY_VERIFY_WITH_TIMEOUT(m_client->balancingApplication->getCachedModuleState().isIdle(), kWaitMs);
    QSignalSpy xy(m_client->balancingApplication,
                  &quorix::Application::BalancingApplication::XYValueReceived);
    QTRY_VERIFY_WITH_TIMEOUT(xy.count() >= 3, kWaitMs);
    const mb::XYValues values = remote()->xyValues();
    // Each plane's residual is hypot(x, y), so x 3 and y 4 give 5; it must not exceed that plane's
    // target unbalance in the unit's current settings.
    QVERIFY(std::hypot(values.getX1(), values.getY1()) <= target(0));
    QVERIFY(std::hypot(values.getX2(), values.getY2()) <= target(1));
}

void tst_ManualBalancingApplication::settingsSwitches() {
    startExact();
    enterManualBalancing();
    // SignalTrace collects the names of the storage's signals in order; take() returns them and
    // empties the trace.
    SignalTrace trace;
    trace.watch(storage());
    m_received.clear();
    QVERIFY(storage()->switchCurrentSettings(mb::SettingsId(2)));
    // Waits until the storage is synchronised and shows slot 2.
    QTRY_VERIFY_WITH_TIMEOUT(storage()->isSynchronized() && storage()->getSettings().getId()->getId() == 2,
                             kWaitMs);
    const QStringList names = trace.take();
    QVERIFY(names.indexOf("currentSettingsSwitched") >= 0);
    // The switch must be announced before the new settings are reported.
    QVERIFY(names.indexOf("currentSettingsSwitched") < names.indexOf("currentSettingsChanged"));
    QVERIFY(names.contains("usedScrewListsChanged"));
    // The switch to slot 2 makes the unit receive 0x09D2 and 0x09C6, and its fixed-weights list
    // has 14 weights.
    QVERIFY(m_received.contains(0x09D2));
    QVERIFY(m_received.contains(0x09C6));
    QCOMPARE(storage()->getFixedWeightsList(mb::ePlane1).getWeights().size(), size_t(14));
    QCOMPARE(storage()->getSettings(), m_unit->manualBalancing().store().current());

    m_received.clear();
    QVERIFY(storage()->switchCurrentSettings(mb::SettingsId(3)));
    QTRY_VERIFY_WITH_TIMEOUT(storage()->isSynchronized() && storage()->getSettings().getId()->getId() == 3,
                             kWaitMs);
    // Slot 3 brings 0x09CB. Plane 1 then uses screw list 2 of the unit store and plane 2 uses
    // delta list 2.
    QVERIFY(m_received.contains(0x09C6));
    QVERIFY(m_received.contains(0x09CB));
    QCOMPARE(storage()->screwListPlane1(), *m_unit->manualBalancing().store().screwList(2));
    QCOMPARE(storage()->getTestUnbalanceDeltaList(mb::ePlane2),
             *m_unit->manualBalancing().store().deltaList(2));

    mb::Settings changed = storage()->getSettings();
    changed.getPlane1()->setTargetUnbalance(15);
    // A target of 15 is taken over and logged for slot 3.
    QVERIFY(storage()->changeCurrentSettings(changed));
    QTRY_COMPARE_WITH_TIMEOUT(storage()->getSettings(), changed, kWaitMs);
    QVERIFY(m_log->contains("INFO", "quorix.Application.ManualBalancingStorageRemote",
                            "values of current settings changed (id=3)"));
    // A target of 0 is refused: the storage reports the failure and keeps the settings with 15.
    QSignalSpy failed(storage(), &ManualBalancingStorage::loadCurrentSettingsFailed);
    mb::Settings refused = changed;
    refused.getPlane1()->setTargetUnbalance(0);
    QVERIFY(storage()->changeCurrentSettings(refused));
    QVERIFY(failed.wait(kWaitMs));
    QCOMPARE(failed.at(0).at(0).toString(), QStringLiteral("could not fetch current settings"));
    QCOMPARE(storage()->getSettings(), changed);
}

void tst_ManualBalancingApplication::listEdits_data() {
    QTest::addColumn<bool>("screws");
    QTest::newRow("screw lists") << true;
    QTest::newRow("delta lists") << false;
}

void tst_ManualBalancingApplication::listEdits() {
    QFETCH(bool, screws);
    startExact();
    enterManualBalancing();
    // Slot 3 uses list 2, which is why list 2 cannot be deleted later and edits to it change the
    // used lists.
    QVERIFY(storage()->switchCurrentSettings(mb::SettingsId(3)));
    QTRY_VERIFY_WITH_TIMEOUT(storage()->isSynchronized() && storage()->getSettings().getId()->getId() == 3,
                             kWaitMs);
    SignalTrace trace;
    trace.watch(storage());
    const quorix::Simulator::ManualBalancingStore& store = m_unit->manualBalancing().store();
    // inUse is list 2; added is the id the new list receives, 3.
    const mb::storage::StorageListId inUse(2);
    const mb::storage::StorageListId added(3);
    // Waits for a signal name without emptying the trace, so names pile up until take().
    const auto waitFor = [&trace](const QString& name) {
        return QTest::qWaitFor([&] { return trace.names.contains(name); }, kWaitMs);
    };
    if (screws) {
        mb::storage::ScrewList list;
        list.setName("new");
        mb::storage::Screw screw;
        screw.setWeight(0.5);
        list.insertScrew(screw);
        QVERIFY(storage()->addScrewList(list));
        QVERIFY(waitFor("screwListAdded"));
        QVERIFY(waitFor("screwListMetaDataChanged"));
        QVERIFY(storage()->screwListMetaData().contains(added));
        mb::storage::ScrewList changed = *store.screwList(2);
        changed.insertScrew(screw);
        // Emptied so the check after the save sees only signals caused by the save.
        trace.take();
        QVERIFY(storage()->saveScrewList(changed));
        QVERIFY(waitFor("usedScrewListsChanged"));
        QVERIFY(trace.names.contains("screwListChanged"));
        QCOMPARE(storage()->screwListPlane1(), changed);
        QSignalSpy failed(storage(), &ManualBalancingStorage::deleteScrewListFailed);
        QVERIFY(storage()->deleteScrewList(inUse));
        QVERIFY(failed.wait(kWaitMs));
        // The failure signal carries its message as its second argument.
        QCOMPARE(failed.at(0).at(1).toString(), QStringLiteral("could not delete screw list with id=2"));
        QVERIFY(storage()->deleteScrewList(added));
        QVERIFY(waitFor("screwListDeleted"));
    } else {
        mb::TestUnbalanceDeltaList list;
        list.setName("new");
        QVERIFY(storage()->addTestUnbalanceDeltaList(list));
        QVERIFY(waitFor("testUnbalanceDeltaListAdded"));
        QVERIFY(waitFor("testUnbalanceDeltaListMetaDataChanged"));
        QVERIFY(storage()->testUnbalanceDeltaListMetaData().contains(added));
        mb::TestUnbalanceDeltaList changed = *store.deltaList(2);
        changed.setEntry(500, 70);
        trace.take();
        QVERIFY(storage()->saveTestUnbalanceDeltaList(changed));
        QVERIFY(waitFor("usedTestUnbalanceDeltaListsChanged"));
        QVERIFY(trace.names.contains("testUnbalanceDeltaListChanged"));
        QCOMPARE(storage()->getTestUnbalanceDeltaList(mb::ePlane2), changed);
        QSignalSpy failed(storage(), &ManualBalancingStorage::deleteTestUnbalanceDeltaListFailed);
        QVERIFY(storage()->deleteTestUnbalanceDeltaList(inUse));
        QVERIFY(failed.wait(kWaitMs));
        QCOMPARE(failed.at(0).at(1).toString(),
                 QStringLiteral("could not delete test unbalance delta list with id=2"));
        QVERIFY(storage()->deleteTestUnbalanceDeltaList(added));
        QVERIFY(waitFor("testUnbalanceDeltaListDeleted"));
    }
}

void tst_ManualBalancingApplication::reconnection_data() {
    // Rows reconnect either through the plain module-state answer or with the unit reporting a
    // stale module indication.
    QTest::addColumn<bool>("staleIndication");
    QTest::newRow("module-state answer") << false;
    QTest::newRow("stale-module-indication") << true;
}

void tst_ManualBalancingApplication::reconnection() {
    QFETCH(bool, staleIndication);
    startExact();
    // Short reconnect delays keep the reconnect within the waits.
    m_client->connection->setReconnectDelaysForTesting(20, 160);
    enterManualBalancing();
    QVERIFY(remote()->startPreBalancing());
    // The connection is dropped mid-guide, in the test-unbalance step.
    driveTo(mb::TestUnbalance);
    QCOMPARE(inits(), 1);
    if (staleIndication)
        m_unit->balancing().setFault(BalancingFault::StaleModuleIndication, true);
    m_unit->dropConnections();
    QTRY_VERIFY_WITH_TIMEOUT(m_client->unit->isDisconnected(), kWaitMs);
    QTRY_VERIFY_WITH_TIMEOUT(m_client->unit->isConnected(), kWaitMs);
    // Reconnecting must run exactly one more init, and the remote must pick up the unit's current
    // state rather than restart at Idle.
    QTRY_COMPARE_WITH_TIMEOUT(inits(), 2, kWaitMs);
    QTRY_VERIFY_WITH_TIMEOUT(storage()->isInitialized() && storage()->isSynchronized(), kWaitMs);
    QCOMPARE(int(remote()->state()), m_unit->manualBalancing().state());
    QCOMPARE(remote()->state(), mb::TestUnbalance);
    QTest::qWait(200);
    // Still two after 200 ms, so no further init follows.
    QCOMPARE(inits(), 2);
    // the guide goes on where the unit is
    QVERIFY(remote()->nextState());
    QTRY_VERIFY_WITH_TIMEOUT(remote()->state() != mb::TestUnbalance, kWaitMs);
}

void tst_ManualBalancingApplication::initTimeout() {
    startExact();
    // A 200 ms init timeout while the unit stays silent to 0x09C5, so init cannot finish.
    remote()->ownStorage()->setInitTimeoutForTesting(200);
    m_unit->setFaultSubType(0x09C5);
    m_unit->setFailureMode(FailureMode::NoAnswer);
    SignalTrace trace;
    trace.watch(storage());
    setModuleState(records::ModuleState::MANUAL_BALANCING);
    const std::string storageLogger = "quorix.Application.ManualBalancingStorageRemote";
    // The warning wording is matched exactly as logged.
    QTRY_VERIFY_WITH_TIMEOUT(
        m_log->contains("WARN", storageLogger, "init() did not complete within 5 seconds"), kWaitMs);
    // The storage falls back to uninitialised and emits neither initDone nor initFailed.
    QCOMPARE(remote()->ownStorage()->initState(),
             quorix::Application::ManualBalancingStorageRemote::eUninitialized);
    QVERIFY(!trace.names.contains("initDone"));
    QVERIFY(!trace.names.contains("initFailed"));
    // deaf now: a switch made by another client reaches the unit's clients, not the storage
    trace.take();
    QSignalSpy settings(m_client->balancing,
                        &quorix::QX5200Protocol::BalancingProtocol::manualBalancingSettingsReceived);
    // The switch goes out through the protocol directly. The unit's answer reaches the client's
    // protocol, while the uninitialised storage emits nothing and stays on slot 1.
    QVERIFY(m_client->balancing->sendManualBalancingSwitchCurrentSettings(mb::SettingsId(4)));
    QTRY_VERIFY_WITH_TIMEOUT(settings.count() >= 1, kWaitMs);
    QCOMPARE(trace.take(), QStringList());
    QCOMPARE(storage()->getSettings().getId()->getId(), 1);

    // Once the unit answers again, a fresh init completes and picks up slot 4.
    m_unit->resume();
    QSignalSpy initDone(storage(), &ManualBalancingStorage::initDone);
    remote()->init();
    QVERIFY(initDone.wait(kWaitMs));
    QCOMPARE(storage()->getSettings().getId()->getId(), 4);
}

void tst_ManualBalancingApplication::errorAnswersLeaveTheMirror_data() {
    QTest::addColumn<int>("subType");
    // Each row makes the unit answer one of these subtypes with an error.
    QTest::newRow("state") << 0x09C1;
    QTest::newRow("status") << 0x09C2;
    QTest::newRow("compensation results") << 0x09C4;
    QTest::newRow("smoothed xy") << 0x09D3;
}

void tst_ManualBalancingApplication::errorAnswersLeaveTheMirror() {
    QFETCH(int, subType);
    startExact();
    enterManualBalancing();
    QVERIFY(remote()->startPreBalancing());
    driveTo(mb::TestUnbalance);
    // Taken before the fault is set, to compare against after the failing init.
    const mb::ManualBalancingState state = remote()->state();
    const mb::ManualBalancingStatus status = remote()->status();
    const mb::CompensationResults results = remote()->compensationResults();
    const mb::XYValues smoothed = remote()->smoothedXYValues();
    m_unit->setFaultSubType(quint16(subType));
    m_unit->setFailureMode(FailureMode::ErrorResponse);
    SignalTrace trace;
    trace.watch(remote());
    // The protocol's smoothed-XY signal marks that answers to the init came back before anything
    // is compared.
    QSignalSpy answered(m_client->balancing,
                        &quorix::QX5200Protocol::BalancingProtocol::manualBalancingSmoothedXYValuesReceived);
    remote()->init();
    QVERIFY(answered.wait(kWaitMs));
    // The error answer changes nothing: state, status, results and smoothed values stay, and no
    // state or status signal is emitted.
    QCOMPARE(remote()->state(), state);
    QCOMPARE(remote()->status(), status);
    QCOMPARE(remote()->compensationResults(), results);
    QCOMPARE(remote()->smoothedXYValues(), smoothed);
    QVERIFY(!trace.names.contains("stateChanged"));
    QVERIFY(!trace.names.contains("statusChanged"));
}

void tst_ManualBalancingApplication::refusedEvents() {
    // With RefuseEvents the remote reports the start-pre-balancing event as refused and stays
    // Idle.
    startExact(ManualBalancingFault::RefuseEvents);
    enterManualBalancing();
    QSignalSpy refused(remote(), &ManualBalancingApplication::changeStateRefused);
    QVERIFY(remote()->startPreBalancing());
    QVERIFY(refused.wait(kWaitMs));
    QCOMPARE(refused.at(0).at(0).value<mb::ManualBalancingStateEvent>(), mb::mbsevStartPreBalancing);
    QCOMPARE(remote()->state(), mb::Idle);
}

void tst_ManualBalancingApplication::badIdsLeaveTheStorage() {
    startExact(ManualBalancingFault::BadIds);
    enterManualBalancing();
    const mb::Settings before = storage()->getSettings();
    // With BadIds the switch to slot 4 leaves the storage's settings untouched after 300 ms, and
    // the connection stays up.
    QVERIFY(storage()->switchCurrentSettings(mb::SettingsId(4)));
    QTest::qWait(300);
    QCOMPARE(storage()->getSettings(), before);
    QVERIFY(m_client->unit->isConnected());
}

void tst_ManualBalancingApplication::missingListStallsTheSync() {
    // With MissingList the switch to slot 3 updates the settings id, but the storage never becomes
    // synchronised.
    startExact(ManualBalancingFault::MissingList);
    enterManualBalancing();
    QVERIFY(storage()->switchCurrentSettings(mb::SettingsId(3)));
    QTRY_COMPARE_WITH_TIMEOUT(storage()->getSettings().getId()->getId(), 3, kWaitMs);
    QTest::qWait(300);
    QVERIFY(!storage()->isSynchronized());
    // with slot 3 current, an init() runs into the time-out
    remote()->ownStorage()->setInitTimeoutForTesting(200);
    // An init with slot 3 current times out back to uninitialised and logs the warning.
    remote()->init();
    QTRY_COMPARE_WITH_TIMEOUT(remote()->ownStorage()->initState(),
                              quorix::Application::ManualBalancingStorageRemote::eUninitialized, kWaitMs);
    QVERIFY(m_log->contains("WARN", "quorix.Application.ManualBalancingStorageRemote",
                            "init() did not complete within 5 seconds"));
}

// The class is declared in this .cpp file, so its moc output is included at the end.
QTEST_GUILESS_MAIN(tst_ManualBalancingApplication)
#include "tst_manualbalancingapplication.moc"
