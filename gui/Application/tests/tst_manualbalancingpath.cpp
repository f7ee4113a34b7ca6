// A unit's manual balancing end to end: the balancing sub-protocol against a simulated unit that follows
// what is fitted, with the physics twenty times faster and exact values.
#include "ManualBalancingSteps.h"
#include "SimulatedUnitTest.h"
#include "UnitClient.h"
#include "manualbalancing/ManualBalancingApplication.h"
#include "testsupport/MemoryAppender.h"
#include "unitsim/BalancingModel.h"
#include "unitsim/ManualBalancingModel.h"
#include "unitsim/UnitSimulator.h"

#include <QTest>

#include <cmath>

using quorix::QX5200Protocol::BalancingProtocol;
using quorix::Simulator::ManualBalancingFault;
using quorix::Simulator::UnitProfile;
namespace bal = common_messages::balancing;
namespace mb = manual_balancing;
namespace records = common_types::balancing;

namespace {

// Every wait in this test uses this shared timeout, so a slow simulated step fails the wait rather
// than hanging the run.
constexpr int kWaitMs = UnitClient::WAIT_MS;
constexpr int SUCCESS = communication::SUCCESS_RESPONSE;
constexpr int ERROR = communication::ERROR_RESPONSE;
constexpr int INDICATION = communication::INDICATION;

// Everything the manual-balancing signals brought, in order, with the latest record of each kind.
struct Arrivals {
    // One entry per signal, in arrival order; a wrapper without a header is recorded as sub type 0
    // and base type -1.
    struct Arrival {
        quint16 subType;
        int baseType;
    };
    // The ordered list that count and subTypesFrom scan; the fields below keep only the latest
    // record of each kind.
    QList<Arrival> all;
    // The reported states, indications and answers.
    QList<int> states;
    mb::ManualBalancingStatus status;
    mb::WeightPositions positions;
    // Base types stay -1 until a record of that kind arrives, so a test can tell "never answered"
    // from any real base type.
    int positionsBaseType = -1;
    mb::CompensationResults results;
    mb::XYValues smoothed;
    mb::CycleResults cycle;
    mb::Settings settings;
    int settingsBaseType = -1;
    mb::storage::ScrewList screwList;
    mb::storage::StorageListMetaData screwMetaData;
    int changeStateBaseType = -1;

    // Linear scan over every arrival, so a count covers the whole test, not only traffic since
    // some mark.
    int count(quint16 subType, int baseType) const {
        return int(std::count_if(all.begin(), all.end(), [&](const Arrival& arrival) {
            return arrival.subType == subType && arrival.baseType == baseType;
        }));
    }
    // Gives the sub types from a mark taken with all.size() before a request, so a test can
    // compare the exact sequence of replies; an index at or past the end gives an empty list.
    QList<quint16> subTypesFrom(int index) const {
        QList<quint16> subTypes;
        for (int i = index; i < all.size(); ++i)
            subTypes << all.at(i).subType;
        return subTypes;
    }
};

// Connects one protocol signal so that each emission is logged in arrivals.all and then passed to
// store with its base type; arrivals is captured by reference, so it must outlive the connection.
template <class Wrapper, class Store>
void track(BalancingProtocol* balancing, void (BalancingProtocol::*signal)(const Wrapper&),
           Arrivals& arrivals, Store store) {
    QObject::connect(balancing, signal, balancing, [&arrivals, store](const Wrapper& wrapper) {
        const auto header = wrapper.header();
        arrivals.all.append({header ? header->getMessageSubType() : quint16(0),
                             header ? int(header->getMessageBaseType()) : -1});
        // store runs after the append, so constLast() is the arrival just recorded and its base
        // type is -1 when the header was missing.
        store(wrapper, arrivals.all.constLast().baseType);
    });
}

// Errors are kept out of the state and position records but not out of settings or the other
// kinds, so a test can still compare the settings carried by a refused request.
void trackAll(BalancingProtocol* balancing, Arrivals& a) {
    track(balancing, &BalancingProtocol::manualBalancingStateReceived, a,
          [&a](const bal::CManualBalancingState& m, int base) {
              if (base != ERROR)
                  a.states << int(m.state());
          });
    track(balancing, &BalancingProtocol::manualBalancingStatusReceived, a,
          [&a](const bal::CManualBalancingStatus& m, int) { a.status = *m.impl(); });
    track(balancing, &BalancingProtocol::manualBalancingWeightPositionsReceived, a,
          [&a](const bal::CManualBalancingWeightPositions& m, int base) {
              a.positionsBaseType = base;
              if (base != ERROR)
                  a.positions = *m.impl();
          });
    track(balancing, &BalancingProtocol::manualBalancingCompensationResultsReceived, a,
          [&a](const bal::CManualBalancingCompensationResults& m, int) { a.results = *m.impl(); });
    track(balancing, &BalancingProtocol::manualBalancingSmoothedXYValuesReceived, a,
          [&a](const bal::CManualBalancingSmoothedXYValues& m, int) { a.smoothed = *m.impl(); });
    track(balancing, &BalancingProtocol::manualBalancingCycleResultsReceived, a,
          [&a](const bal::CManualBalancingCycleResults& m, int) { a.cycle = *m.impl(); });
    track(balancing, &BalancingProtocol::manualBalancingSettingsReceived, a,
          [&a](const bal::CManualBalancingSettings& m, int base) {
              a.settingsBaseType = base;
              a.settings = *m.impl();
          });
    track(balancing, &BalancingProtocol::manualBalancingScrewListReceived, a,
          [&a](const bal::CManualBalancingScrewList& m, int) { a.screwList = *m.impl(); });
    track(balancing, &BalancingProtocol::manualBalancingScrewListMetaDataReceived, a,
          [&a](const bal::CManualBalancingScrewListMetaData& m, int) { a.screwMetaData = *m.impl(); });
    track(balancing, &BalancingProtocol::manualBalancingChangeStateReceived, a,
          [&a](const bal::CManualBalancingChangeState&, int base) { a.changeStateBaseType = base; });
    // These two kinds only feed the ordered arrival list; their payloads are not kept.
    track(balancing, &BalancingProtocol::manualBalancingSwitchSettingsReceived, a,
          [](const bal::CManualBalancingSwitchSettings&, int) {});
    track(balancing, &BalancingProtocol::manualBalancingWeightPositionsFromLastCycleReceived, a,
          [](const bal::CManualBalancingWeightPositionsFromLastCycle&, int) {});
}

// Turns list metadata into its plain ids in entry order, e.g. two entries with ids 1 and 2 give
// {1, 2}, so lists can be compared directly.
QList<int> idsOf(const mb::storage::StorageListMetaData& metaData) {
    QList<int> ids;
    for (const auto& entry : metaData.getEntries())
        ids << entry.getId()->getId();
    return ids;
}

// Length of an (x, y) vector, e.g. (3, 4) gives 5; it is compared against each plane's target
// unbalance.
double magnitude(double x, double y) {
    return std::hypot(x, y);
}

} // namespace

class tst_ManualBalancingPath : public SimulatedUnitTest {
    Q_OBJECT

public:
    tst_ManualBalancingPath()
        : SimulatedUnitTest("MB") {}

private Q_SLOTS:
    // Logging is reconfigured for each test, and the arrivals are reset, so counts and records
    // never carry over between tests.
    void init() {
        m_log = quorix::testsupport::configureQuietLogging(log4cxx::Level::getWarn());
        m_arrivals = Arrivals();
    }
    // The client is released before the unit it talks to.
    void cleanup() {
        m_client.reset();
        m_unit.reset();
    }
    void moduleStateGuardsTheCycle();
    void preBalancingThenReBalancing();
    void storage();
    void outOfLockEndsInTheErrorState();
    void refusedEvents();
    void badIdsAreDropped();
    void errorResponseToMetaData();

private:
    // Each call takes the next host number, so each start gets a fresh profile; time runs twenty
    // times faster and noise and drift are zero, so the results can be compared as exact values.
    void startExact(ManualBalancingFault fault = ManualBalancingFault::None) {
        UnitProfile profile = profileFor(m_host++);
        profile.timeScale = 20;
        profile.noisePercent = 0;
        profile.drift = 0;
        profile.mbFaults = unsigned(fault);
        start(profile);
        // the test speaks for the PC itself: the device's manual-balancing application keeps quiet
        QObject* manual = m_client->balancingApplication->manualBalancing();
        // Drops every connection from the balancing application and the unit to the
        // manual-balancing object, so that only the test's own requests drive the cycle.
        QObject::disconnect(m_client->balancingApplication, nullptr, manual, nullptr);
        QObject::disconnect(m_client->unit.get(), nullptr, manual, nullptr);
        trackAll(balancing(), m_arrivals);
    }
    BalancingProtocol* balancing() const { return m_client->balancing; }
    void setModuleState(quint8 state) {
        records::ModuleState record;
        record.setState(state);
        balancing()->sendModuleState(bal::CModuleState(&record));
    }
    void send(mb::ManualBalancingStateEvent event) {
        mb::ChangeState record;
        record.setEvent(event);
        balancing()->changeManualBalancingState(bal::CManualBalancingChangeState(&record));
    }
    void sendPositions(const mb::WeightPositions& positions) {
        balancing()->sendManualBalancingWeightPositions(bal::CManualBalancingWeightPositions(&positions));
    }
    // Only the latest reported state counts: if the wanted state arrives and another follows
    // before the check, the wait keeps going until the timeout.
    bool waitForState(int state) {
        return QTest::qWaitFor(
            [&] { return !m_arrivals.states.isEmpty() && m_arrivals.states.constLast() == state; }, kWaitMs);
    }
    // Module state 4 and the machine idle.
    void enterManualBalancing() {
        setModuleState(records::ModuleState::MANUAL_BALANCING);
        QVERIFY(waitForState(mb::Idle));
    }
    // Answers each operator state with Next until the machine reports until; in state 8 of the first test
    // the plane-1 test weights are turned by 5 degrees, and a change of plane 2 is refused.
    void driveTo(int until);
    // Reads the target from the unit's current settings, not from the arrivals; plane 0 selects
    // plane 1 and any other value selects plane 2.
    double target(int plane) const {
        const mb::Settings& settings = m_unit->manualBalancing().store().current();
        return (plane == 0 ? settings.getPlane1() : settings.getPlane2())->getTargetUnbalance();
    }

    quorix::testsupport::MemoryAppenderPtr m_log;
    Arrivals m_arrivals;
    int m_host = 20;
};

// Walks the states in order but acts only on the newest one: older states that are still queued
// are skipped, it returns at until or the error state, it waits again on states that do not wait
// for the operator, and it sends Next on the rest.
void tst_ManualBalancingPath::driveTo(int until) {
    int handled = 0;
    bool customised = false;
    while (true) {
        QVERIFY2(QTest::qWaitFor([&] { return m_arrivals.states.size() > handled; }, kWaitMs),
                 qPrintable(m_unit->manualBalancing().describe()));
        // handled is the count of states already consumed; the wait above fails with the
        // simulator's description if no new state comes in time.
        const int state = m_arrivals.states.at(handled++);
        if (handled < m_arrivals.states.size())
            continue;
        if (state == until || state == mb::ErrorState)
            return;
        if (!quorix::tests::waitsForOperator(state))
            continue;
        // The customisation runs once per call, guarded by customised, because the refusal check
        // below expects exactly one error answer in the whole test.
        if (state == mb::TestUnbalance_CustomizeWeightPositions && !customised) {
            customised = true;
            mb::WeightPositions turned = m_arrivals.positions;
            mb::PlaneWeightPositions plane1;
            // Each plane-1 position is turned by 5 degrees and wrapped at 360, e.g. 358 becomes 3,
            // and marked as a compensation weight.
            for (const mb::WeightPosition& weight : turned.getPlane1()->getPositions())
                plane1.addPosition(
                    mb::WeightPosition(mb::eWeightCompensation, (weight.getPosition() + 5) % 360));
            *turned.getPlane1() = plane1;
            // The success count is read before sending, so the wait below needs one more success
            // answer rather than any earlier one.
            const int answers = m_arrivals.count(0x09C3, SUCCESS);
            sendPositions(turned);
            QTRY_COMPARE_WITH_TIMEOUT(m_arrivals.count(0x09C3, SUCCESS), answers + 1, kWaitMs);
            QCOMPARE(m_arrivals.positions, turned);
            // The turned plane 1 is kept and only plane 2 is replaced with 0 and 170, so the
            // refusal below comes from the plane-2 change.
            mb::WeightPositions plane2Changed = turned;
            mb::PlaneWeightPositions plane2;
            plane2.addPosition(mb::WeightPosition(mb::eWeightCompensation, 0));
            plane2.addPosition(mb::WeightPosition(mb::eWeightCompensation, 170));
            *plane2Changed.getPlane2() = plane2;
            sendPositions(plane2Changed);
            QTRY_COMPARE_WITH_TIMEOUT(m_arrivals.count(0x09C3, ERROR), 1, kWaitMs);
        }
        send(mb::mbsevNextState);
    }
}

// Start is refused before module state MANUAL_BALANCING, accepted after it, and once the cycle has
// left Idle the unit refuses to leave MANUAL_BALANCING.
void tst_ManualBalancingPath::moduleStateGuardsTheCycle() {
    startExact();
    send(mb::mbsevStartPreBalancing);
    QTRY_COMPARE_WITH_TIMEOUT(m_arrivals.changeStateBaseType, ERROR, kWaitMs);
    enterManualBalancing();
    send(mb::mbsevStartPreBalancing);
    QVERIFY(waitForState(mb::InitialPosition));
    // Connected only after entering manual balancing, so the earlier module-state answer is not in
    // this list and constFirst() is the answer to IDLE.
    QList<int> moduleStateAnswers;
    QObject::connect(balancing(), &BalancingProtocol::moduleStateReceived, balancing(),
                     [&moduleStateAnswers](const bal::CModuleState& state) {
                         moduleStateAnswers << int(state.header()->getMessageBaseType());
                     });
    setModuleState(records::ModuleState::IDLE);
    QTRY_VERIFY_WITH_TIMEOUT(!moduleStateAnswers.isEmpty(), kWaitMs);
    QCOMPARE(moduleStateAnswers.constFirst(), ERROR);
    QCOMPARE(m_unit->balancing().moduleState().getState(), quint8(records::ModuleState::MANUAL_BALANCING));
}

// Runs a full pre-balancing cycle and then a re-balancing cycle, checking the state sequence, the
// message order, the targets reached and then the live values.
void tst_ManualBalancingPath::preBalancingThenReBalancing() {
    startExact();
    enterManualBalancing();
    const int first = int(m_arrivals.states.size());
    send(mb::mbsevStartPreBalancing);
    driveTo(mb::Compensation_RPMStop);
    // The exact sequence of reported states after the start event, with the operator answering
    // Next each time and the plane-1 weights turned once.
    const QList<int> expected = {14, 1, 2, 19, 12, 8, 3, 4, 13, 6, 12, 8, 3, 4, 13, 6, 16, 9, 18, 11, 20};
    QCOMPARE(m_arrivals.states.mid(first), expected);
    // each proposal precedes its state
    int lastState = -1;
    // For each state indication, the number of earlier state indications is its index in states,
    // and any arrival of the checked sub type since the previous indication counts as its
    // proposal.
    for (int i = 0; i < m_arrivals.all.size(); ++i) {
        const Arrivals::Arrival& arrival = m_arrivals.all.at(i);
        if (arrival.subType != 0x09C1 || arrival.baseType != INDICATION)
            continue;
        const int index = int(
            std::count_if(m_arrivals.all.begin(), m_arrivals.all.begin() + i, [](const Arrivals::Arrival& a) {
                return a.subType == 0x09C1 && a.baseType == INDICATION;
            }));
        const int state = m_arrivals.states.at(index);
        if (state == mb::TestUnbalance || state == mb::Compensation) {
            bool proposed = false;
            for (int j = i - 1; j > lastState; --j)
                proposed = proposed || m_arrivals.all.at(j).subType == 0x09C3;
            QVERIFY2(proposed, qPrintable(QStringLiteral("state %1").arg(state)));
        }
        lastState = i;
    }
    QVERIFY(m_arrivals.status.getTargetUnbalanceReached());
    for (int plane = 0; plane < 2; ++plane) {
        const mb::PlaneCompensationResult* result = m_arrivals.results.getPlane(mb::AffectedPlane(plane));
        QVERIFY(result->getRequiredCapacity() < 1);
        QVERIFY2(m_unit->manualBalancing().residual(plane) <= target(plane),
                 qPrintable(m_unit->manualBalancing().describe()));
    }
    QVERIFY(magnitude(m_arrivals.smoothed.getX1(), m_arrivals.smoothed.getY1()) <= target(0));
    QVERIFY(magnitude(m_arrivals.smoothed.getX2(), m_arrivals.smoothed.getY2()) <= target(1));

    // Marks the arrival list so the save sequence below is compared on its own.
    const int beforeSave = int(m_arrivals.all.size());
    send(mb::mbsevSaveAndExit);
    QVERIFY(waitForState(mb::Idle));
    // Saving must give exactly these five messages in this order before the machine is back in
    // Idle.
    QCOMPARE(m_arrivals.subTypesFrom(beforeSave), (QList<quint16>{0x09C0, 0x09D2, 0x09D4, 0x09C2, 0x09C1}));
    QVERIFY(m_arrivals.cycle.getCalibrationTimestamp() != 0);
    QVERIFY(m_arrivals.status.getCanReBalance());

    // re-balancing after more unbalance on plane 1
    m_unit->manualBalancing().addUnbalance(0, 150, 40);
    // Marks the state list so only the states of the re-balancing cycle are compared.
    const int rebalancing = int(m_arrivals.states.size());
    send(mb::mbsevStartReBalancing);
    QVERIFY(waitForState(mb::ReBalancing));
    // Re-balancing starts from the positions saved from the last cycle, as the simulator stores
    // them.
    QCOMPARE(m_arrivals.positions,
             *m_unit->manualBalancing().store().positionsFromLastCycle().getPositions());
    QVERIFY(m_arrivals.status.getCanApplyPositionsFromLastCycle());
    driveTo(mb::Compensation_RPMStop);
    QCOMPARE(m_arrivals.states.mid(rebalancing), (QList<int>{15, 10, 7, 21, 16, 9, 18, 11, 20}));
    QVERIFY(m_arrivals.status.getTargetUnbalanceReached());
    send(mb::mbsevSaveAndExit);
    QVERIFY(waitForState(mb::Idle));

    // out of manual balancing the spindle runs with the fitted weights
    setModuleState(records::ModuleState::IDLE);
    QTRY_COMPARE_WITH_TIMEOUT(m_unit->balancing().moduleState().getState(),
                              quint8(records::ModuleState::IDLE), kWaitMs);
    QList<records::XYValues> streamed;
    QObject::connect(balancing(), &BalancingProtocol::XYValueReceived, balancing(),
                     [&streamed](const bal::CXYValues& values) { streamed << *values.impl(); });
    // At least three samples are needed, so that at least two are checked after the first one is
    // skipped.
    QTRY_VERIFY_WITH_TIMEOUT(streamed.size() >= 3, kWaitMs);
    for (const records::XYValues& values : streamed.mid(1)) {
        QVERIFY(magnitude(values.getX1(), values.getY1()) <= target(0));
        QVERIFY(magnitude(values.getX2(), values.getY2()) <= target(1));
    }
}

void tst_ManualBalancingPath::storage() {
    startExact();
    balancing()->requestManualBalancingScrewListMetaData();
    // The unit starts with lists 1 and 2; list 2 is expected to be named "light".
    QTRY_COMPARE_WITH_TIMEOUT(idsOf(m_arrivals.screwMetaData), (QList<int>{1, 2}), kWaitMs);
    balancing()->requestManualBalancingScrewList(mb::storage::StorageListId(2));
    QTRY_COMPARE_WITH_TIMEOUT(m_arrivals.screwList.getName(), std::string("light"), kWaitMs);

    mb::storage::ScrewList added;
    added.setName("brass");
    mb::storage::Screw screw;
    screw.setWeight(0.5);
    added.insertScrew(screw);
    // The add must give exactly two replies in this order, and the new list gets the next id, 3.
    const int beforeAdd = int(m_arrivals.all.size());
    balancing()->sendManualBalancingStorageAddScrewList(bal::CManualBalancingScrewList(&added));
    QTRY_COMPARE_WITH_TIMEOUT(idsOf(m_arrivals.screwMetaData), (QList<int>{1, 2, 3}), kWaitMs);
    QCOMPARE(m_arrivals.subTypesFrom(beforeAdd), (QList<quint16>{0x09C7, 0x09C5}));
    QCOMPARE(m_arrivals.screwList.getId()->getId(), 3);
    // Deleting list 1 is expected to be answered with an error.
    balancing()->sendManualBalancingStorageDeleteScrewList(mb::storage::StorageListId(1));
    QTRY_COMPARE_WITH_TIMEOUT(m_arrivals.count(0x09C9, ERROR), 1, kWaitMs);

    mb::Settings renamed = m_unit->manualBalancing().store().slot(4);
    renamed.setName("Spindle A");
    balancing()->sendManualBalancingCurrentSettings(bal::CManualBalancingSettings(&renamed));
    QTRY_COMPARE_WITH_TIMEOUT(m_arrivals.count(0x09CF, INDICATION), 1, kWaitMs);
    QCOMPARE(m_arrivals.count(0x09CF, SUCCESS), 1);
    QCOMPARE(m_arrivals.settings, renamed);
    // Without plane 2 the settings are answered with an error, yet the settings record still holds
    // them, because the settings tracker stores errors too.
    mb::Settings invalid = renamed;
    invalid.removePlane2();
    balancing()->sendManualBalancingCurrentSettings(bal::CManualBalancingSettings(&invalid));
    QTRY_COMPARE_WITH_TIMEOUT(m_arrivals.settingsBaseType, ERROR, kWaitMs);
    QCOMPARE(m_arrivals.settings, invalid);

    // A switch outside the cycle gives exactly two replies, and the new current settings are the
    // ones named "One plane, screws".
    const int beforeSwitch = int(m_arrivals.all.size());
    balancing()->sendManualBalancingSwitchCurrentSettings(mb::SettingsId(2));
    QTRY_COMPARE_WITH_TIMEOUT(m_arrivals.subTypesFrom(beforeSwitch), (QList<quint16>{0x09D0, 0x09CF}),
                              kWaitMs);
    QCOMPARE(m_arrivals.settings.getName(), std::string("One plane, screws"));
    enterManualBalancing();
    send(mb::mbsevStartPreBalancing);
    QVERIFY(waitForState(mb::InitialPosition));
    // Once the cycle has left Idle, switching settings is answered with an error.
    balancing()->sendManualBalancingSwitchCurrentSettings(mb::SettingsId(1));
    QTRY_COMPARE_WITH_TIMEOUT(m_arrivals.count(0x09D0, ERROR), 1, kWaitMs);
}

void tst_ManualBalancingPath::outOfLockEndsInTheErrorState() {
    startExact(ManualBalancingFault::OutOfLock);
    enterManualBalancing();
    send(mb::mbsevStartPreBalancing);
    driveTo(mb::ErrorState);
    QCOMPARE(m_arrivals.states.constLast(), int(mb::ErrorState));
    QVERIFY(m_arrivals.status.getOutOfLockActive());
    send(mb::mbsevExit);
    QVERIFY(waitForState(mb::Idle));
    QVERIFY(!m_arrivals.status.getOutOfLockActive());
}

void tst_ManualBalancingPath::refusedEvents() {
    startExact(ManualBalancingFault::RefuseEvents);
    enterManualBalancing();
    send(mb::mbsevStartPreBalancing);
    QTRY_COMPARE_WITH_TIMEOUT(m_arrivals.changeStateBaseType, ERROR, kWaitMs);
    QCOMPARE(m_unit->manualBalancing().state(), int(mb::Idle));
}

// Ids outside their ranges never reach a signal: the dispatcher drops both messages.
void tst_ManualBalancingPath::badIdsAreDropped() {
    startExact(ManualBalancingFault::BadIds);
    // Logging is reconfigured after the start, so the log check below sees only what the switch
    // request produces.
    m_log = quorix::testsupport::configureQuietLogging(log4cxx::Level::getWarn());
    balancing()->sendManualBalancingSwitchCurrentSettings(mb::SettingsId(2));
    QTRY_VERIFY_WITH_TIMEOUT(m_log->contains("WARN", "quorix.QX5200Protocol.QX5200Protocol",
                                             "could not decode message (sub type 0x09d0, 11 bytes)"),
                             kWaitMs);
    // Gives any late signal time to arrive before the zero counts are checked.
    QTest::qWait(100);
    QCOMPARE(m_arrivals.count(0x09D0, INDICATION), 0);
    QCOMPARE(m_arrivals.count(0x09CF, INDICATION), 0);
    // The success answer still arrives; only the two undecodable messages are missing.
    QCOMPARE(m_arrivals.count(0x09D0, SUCCESS), 1);
}

void tst_ManualBalancingPath::errorResponseToMetaData() {
    startExact();
    // The unit is set to answer only this request sub type with an error response.
    m_unit->setFaultSubType(0x09C5);
    m_unit->setFailureMode(quorix::Simulator::FailureMode::ErrorResponse);
    balancing()->requestManualBalancingScrewListMetaData();
    QTRY_COMPARE_WITH_TIMEOUT(m_arrivals.count(0x09C5, ERROR), 1, kWaitMs);
    // The metadata tracker stores error answers too, so this checks that the list stored from the
    // error answer has no entries.
    QVERIFY(m_arrivals.screwMetaData.getEntries().empty());
}

QTEST_GUILESS_MAIN(tst_ManualBalancingPath)
#include "tst_manualbalancingpath.moc"
