/*
 * Tests a simulated unit's manual-balancing answers. Each test starts a simulator on a loopback
 * address, prepares its module state, machine state and fault, sends one framed request over a
 * control connection and compares the frames that come back. Helpers in the anonymous namespace
 * build the requests and expected bodies: change-state commands, list requests, list commands with
 * a patched sub type, screw lists, weight positions and renamed settings. init builds and starts a
 * fresh UnitSimulator before every test function and data row, and cleanup releases it. prepare
 * must run before connecting so the answer reflects the prepared state.
 * unitWithoutBalancingEchoesEveryRow reuses the rows of answers on a unit built from another
 * article number.
 */
#include "SimulatorTestPeer.h"

#include "unitsim/BalancingModel.h"
#include "unitsim/ManualBalancingModel.h"
#include "unitsim/UnitSimulator.h"

#include "communication/balancing/ManualBalancingChangeStateMessage.h"
#include "communication/balancing/ManualBalancingCompensationResultsMessage.h"
#include "communication/balancing/ManualBalancingCycleResultsMessage.h"
#include "communication/balancing/ManualBalancingScrewListMessage.h"
#include "communication/balancing/ManualBalancingScrewListMetaDataMessage.h"
#include "communication/balancing/ManualBalancingSettingsMessage.h"
#include "communication/balancing/ManualBalancingSmoothedXYValuesMessage.h"
#include "communication/balancing/ManualBalancingStateMessage.h"
#include "communication/balancing/ManualBalancingStatusMessage.h"
#include "communication/balancing/ManualBalancingSwitchSettingsMessage.h"
#include "communication/balancing/ManualBalancingTestUnbalanceDeltaListMessage.h"
#include "communication/balancing/ManualBalancingTestUnbalanceDeltaListMetaDataMessage.h"
#include "communication/balancing/ManualBalancingWeightPositionsFromLastCycleMessage.h"
#include "communication/balancing/ManualBalancingWeightPositionsMessage.h"
#include "communication/balancing/ModuleStateMessage.h"
#include "testsupport/LoopbackBlock.h"
#include "testsupport/MemoryAppender.h"

#include <QTest>

#include <memory>

using namespace quorix::Simulator;
using namespace quorix::Simulator::testing;
using namespace manual_balancing;
using namespace communication::balancing;
using common_types::balancing::ModuleState;

namespace {

// The first address of the loopback block reserved for this test; the profile listens on it and
// every control connection connects to it.
const QHostAddress UNIT_ADDRESS = quorix::testsupport::LoopbackBlock::forThisTest().address(1);
const QString K4410 = QStringLiteral("R512T330701");

// Exact values; the physics run only through advance().
UnitProfile testProfile() {
    UnitProfile profile = UnitProfile::forUnit(0);
    // Every connection in the tests targets this address, so the simulator must be bound to it.
    profile.address = UNIT_ADDRESS;
    profile.noisePercent = 0;
    profile.drift = 0;
    return profile;
}

// Wraps a ChangeState record carrying the event into a COMMAND message; the rows use it for start,
// next, re-balancing, save-and-exit, exit and an event value the unit does not know.
QByteArray changeState(ManualBalancingStateEvent value) {
    ChangeState record;
    record.setEvent(value);
    return withRecord<ManualBalancingChangeStateMessage>(communication::COMMAND, record);
}

template <class Message>
QByteArray listRequest(int id) {
    // The list type is deduced from what Message::getData returns, so one template serves both
    // screw lists and delta lists; only the id is set, which asks the unit for the stored list
    // with that id.
    typename std::decay_t<decltype(std::declval<Message>().getData())> list;
    list.setId(storage::StorageListId(id));
    return withRecord<Message>(communication::REQUEST, list);
}

// A list command of the run's sub type: 1 add, 2 change, 3 delete.
template <class Message, class List>
QByteArray listCommand(int operation, const List& list) {
    // The record is first framed with the message's own sub type, then the sub type in header
    // bytes 2 and 3 is overwritten.
    QByteArray bytes = withRecord<Message>(communication::COMMAND, list);
    // The new sub type is the own sub type plus the operation, written big-endian: with own sub
    // type S and operation 3, byte 2 gets (S+3) >> 8 and byte 3 gets (S+3) & 0xFF.
    const quint16 subType = quint16(Message().getOwnSubType() + operation);
    bytes[2] = char(subType >> 8);
    bytes[3] = char(subType & 0xFF);
    return bytes;
}

// Builds a list named "brass" holding a single screw "M4" of the given weight; the rows use weight
// 0 to hit the weight check and id 0 for an add in which the unit assigns the id.
storage::ScrewList screwList(int id, double weight) {
    storage::ScrewList list;
    if (id != 0) // 0: no id
        list.setId(storage::StorageListId(id));
    list.setName("brass");
    storage::Screw screw;
    screw.setWeight(weight);
    screw.setName("M4");
    list.insertScrew(screw);
    return list;
}

// Two compensation weights on each plane, at 0 and at the given position; the default 180 is the
// layout answered in pre-balancing, 170 serves as a changed layout and 10 as one too close to be
// accepted.
WeightPositions initialPositions(unsigned second = 180) {
    WeightPositions positions;
    for (PlaneWeightPositions* plane : {positions.getPlane1(), positions.getPlane2()}) {
        plane->addPosition(WeightPosition(eWeightCompensation, 0));
        plane->addPosition(WeightPosition(eWeightCompensation, second));
    }
    return positions;
}

// Takes a slot from a default-constructed store and renames it, so the expected settings body is
// built independently of the unit's own store.
Settings renamedSlot(int slot, const char* name) {
    Settings settings = ManualBalancingStore().slot(slot);
    settings.setName(name);
    return settings;
}

// Used both for expected state bodies and for a state record sent with the wrong base type.
ManualBalancingStateRecord stateRecord(ManualBalancingState state) {
    ManualBalancingStateRecord record;
    record.setState(state);
    return record;
}

} // namespace

class tst_ManualBalancingUnit : public QObject {
    Q_OBJECT

private Q_SLOTS:
    // Log output is limited to warnings and above for the whole run.
    void initTestCase() { quorix::testsupport::configureQuietLogging(log4cxx::Level::getWarn()); }
    void init();
    // Dropping the simulator after every row means no state carries over; init builds the next
    // one.
    void cleanup() { m_unit.reset(); }
    void answers_data();
    void answers();
    // Shares every row of answers, so each request is also sent to a unit without balancing.
    void unitWithoutBalancingEchoesEveryRow_data() { answers_data(); }
    void unitWithoutBalancingEchoesEveryRow();
    void answersAreFollowedByIndications_data();
    void answersAreFollowedByIndications();
    void moduleStateGuardsManualBalancing();

private:
    // Module state 4 (manual balancing) or 0, the machine brought to state 5, 14 or 8, the fault on.
    void prepare(int moduleState, int state, const QString& fault);

    // Owned simulator: created in init, replaced in unitWithoutBalancingEchoesEveryRow, released
    // in cleanup.
    std::unique_ptr<UnitSimulator> m_unit;
};

void tst_ManualBalancingUnit::init() {
    m_unit = std::make_unique<UnitSimulator>(testProfile());
    // A failed start fails the test with the simulator's own error text.
    QVERIFY2(m_unit->start(), qPrintable(m_unit->errorString()));
    // After this, prepare moves the manual machine forward only through explicit advance calls.
    m_unit->balancing().setTimeScale(0);
}

void tst_ManualBalancingUnit::prepare(int moduleState, int state, const QString& fault) {
    ManualBalancingModel& manual = m_unit->manualBalancing();
    // The module state is set only when manual balancing is asked for; rows with 0 leave the unit
    // in the module state it started in.
    if (moduleState == ModuleState::MANUAL_BALANCING) {
        ModuleState record;
        record.setState(ModuleState::MANUAL_BALANCING);
        QString reason;
        // A refused module state fails the row and prints the reason the model wrote into the out
        // parameter.
        QVERIFY2(m_unit->balancing().setModuleState(record, &reason), qPrintable(reason));
    }
    // Any target other than Idle starts pre-balancing first; an accepted start gives false here,
    // as in the other direct calls below.
    if (state != Idle)
        QVERIFY(!manual.processEvent(mbsevStartPreBalancing));
    // At most 1000 steps: a next-state event that gives true advances the model by one tick before
    // the retry, one that gives false moves the machine on, until the target state is reached; for
    // Idle nothing runs if the machine is already idle, and QCOMPARE fails the row if the target
    // is never reached.
    for (int step = 0; step < 1000 && manual.state() != state; ++step) {
        if (manual.processEvent(mbsevNextState))
            manual.advance(BalancingModel::TICK_MS);
    }
    QCOMPARE(manual.state(), state);
    ManualBalancingFault named = ManualBalancingFault::None;
    // An empty name means no fault. Any other name, such as "refuse-events" or "refuse-storage",
    // must map to a known fault, and it is switched on only after the state is reached, so it
    // cannot disturb the walk.
    if (!fault.isEmpty()) {
        QVERIFY2(manualBalancingFaultFromName(fault, &named), qPrintable(fault));
        manual.setFault(named, true);
    }
}

// Each row gives the request bytes, the module state (0 or manual balancing), the machine state to
// reach, the fault name, the expected base type and, for success, the expected body.
void tst_ManualBalancingUnit::answers_data() {
    QTest::addColumn<QByteArray>("request");
    QTest::addColumn<int>("moduleState");
    QTest::addColumn<int>("state");
    QTest::addColumn<QString>("fault");
    QTest::addColumn<int>("baseType");
    // for a success answer; an error answer is the request with the error base type
    QTest::addColumn<QByteArray>("body");
    const int success = communication::SUCCESS_RESPONSE;
    const int error = communication::ERROR_RESPONSE;
    const int manual = ModuleState::MANUAL_BALANCING;
    const QString none;
    // A default-constructed store supplies the expected meta data, lists and settings, so these
    // rows hold only while the unit starts with the same store contents.
    const ManualBalancingStore store;

    // Query rows: each asks for one record in idle or in pre-balancing and expects that record as
    // the body.
    QTest::newRow("state") << bare<ManualBalancingStateMessage>(1) << 0 << int(Idle) << none << success
                           << bodyOf<ManualBalancingStateMessage>(stateRecord(Idle));
    QTest::newRow("state in pre-balancing")
        << bare<ManualBalancingStateMessage>(2) << manual << int(InitialPosition) << none << success
        << bodyOf<ManualBalancingStateMessage>(stateRecord(InitialPosition));
    // Apart from a target speed of 3000 with a valid speed, the expected status is a default
    // record.
    ManualBalancingStatus status;
    status.setTargetRotationSpeed(3000);
    status.setRotationSpeedValid(true);
    QTest::newRow("status") << bare<ManualBalancingStatusMessage>(3) << 0 << int(Idle) << none << success
                            << bodyOf<ManualBalancingStatusMessage>(status);
    QTest::newRow("positions in pre-balancing")
        << bare<ManualBalancingWeightPositionsMessage>(4) << manual << int(InitialPosition) << none << success
        << bodyOf<ManualBalancingWeightPositionsMessage>(initialPositions());
    QTest::newRow("results") << bare<ManualBalancingCompensationResultsMessage>(5) << 0 << int(Idle) << none
                             << success
                             << bodyOf<ManualBalancingCompensationResultsMessage>(CompensationResults());
    QTest::newRow("screw list meta data")
        << bare<ManualBalancingScrewListMetaDataMessage>(6) << 0 << int(Idle) << none << success
        << bodyOf<ManualBalancingScrewListMetaDataMessage>(store.screwListMetaData());
    QTest::newRow("delta list meta data")
        << bare<ManualBalancingTestUnbalanceDeltaListMetaDataMessage>(7) << 0 << int(Idle) << none << success
        << bodyOf<ManualBalancingTestUnbalanceDeltaListMetaDataMessage>(store.deltaListMetaData());
    // List 2 is dereferenced straight from the store, so the default store must hold it.
    QTest::newRow("screw list 2") << listRequest<ManualBalancingScrewListMessage>(2) << 0 << int(Idle) << none
                                  << success << bodyOf<ManualBalancingScrewListMessage>(*store.screwList(2));
    // No list with id 7 exists, so the request is refused; the next row leaves out the id
    // altogether.
    QTest::newRow("unknown screw list")
        << listRequest<ManualBalancingScrewListMessage>(7) << 0 << int(Idle) << none << error << QByteArray();
    QTest::newRow("screw list without id")
        << bare<ManualBalancingScrewListMessage>(8) << 0 << int(Idle) << none << error << QByteArray();
    QTest::newRow("delta list 2") << listRequest<ManualBalancingTestUnbalanceDeltaListMessage>(2) << 0
                                  << int(Idle) << none << success
                                  << bodyOf<ManualBalancingTestUnbalanceDeltaListMessage>(
                                         *store.deltaList(2));
    QTest::newRow("settings") << bare<ManualBalancingSettingsMessage>(9) << 0 << int(Idle) << none << success
                              << bodyOf<ManualBalancingSettingsMessage>(store.current());
    QTest::newRow("cycle results") << bare<ManualBalancingCycleResultsMessage>(10) << 0 << int(Idle) << none
                                   << success << bodyOf<ManualBalancingCycleResultsMessage>(CycleResults());
    QTest::newRow("smoothed values") << bare<ManualBalancingSmoothedXYValuesMessage>(11) << 0 << int(Idle)
                                     << none << success
                                     << bodyOf<ManualBalancingSmoothedXYValuesMessage>(XYValues());
    QTest::newRow("positions from last cycle")
        << bare<ManualBalancingWeightPositionsFromLastCycleMessage>(12) << 0 << int(Idle) << none << success
        << bodyOf<ManualBalancingWeightPositionsFromLastCycleMessage>(WeightPositionsFromLastCycle());
    // A state record sent with base type INDICATION instead of as a request is refused.
    QTest::newRow("a request as an indication")
        << withRecord<ManualBalancingStateMessage>(communication::INDICATION, stateRecord(Idle)) << 0
        << int(Idle) << none << error << QByteArray();

    // The success body of a change-state command is the ChangeState record itself.
    ChangeState start;
    start.setEvent(mbsevStartPreBalancing);
    QTest::newRow("start") << changeState(mbsevStartPreBalancing) << manual << int(Idle) << none << success
                           << bodyOf<ManualBalancingChangeStateMessage>(start);
    // The same start is refused outside the manual-balancing module state, and also when the
    // refuse-events fault is on.
    QTest::newRow("start outside manual balancing")
        << changeState(mbsevStartPreBalancing) << 0 << int(Idle) << none << error << QByteArray();
    QTest::newRow("start, events refused") << changeState(mbsevStartPreBalancing) << manual << int(Idle)
                                           << QStringLiteral("refuse-events") << error << QByteArray();
    // Events that do not fit the current state are refused: next in idle, re-balancing before any
    // cycle, save-and-exit mid-cycle, exit in idle, and an event value of 9.
    QTest::newRow("next in idle") << changeState(mbsevNextState) << manual << int(Idle) << none << error
                                  << QByteArray();
    QTest::newRow("re-balancing without a cycle")
        << changeState(mbsevStartReBalancing) << manual << int(Idle) << none << error << QByteArray();
    QTest::newRow("save and exit mid-cycle")
        << changeState(mbsevSaveAndExit) << manual << int(InitialPosition) << none << error << QByteArray();
    QTest::newRow("exit in idle") << changeState(mbsevExit) << manual << int(Idle) << none << error
                                  << QByteArray();
    QTest::newRow("an unknown event") << changeState(ManualBalancingStateEvent(9)) << manual
                                      << int(InitialPosition) << none << error << QByteArray();

    const auto positionsCommand = [](const WeightPositions& positions) {
        return withRecord<ManualBalancingWeightPositionsMessage>(communication::COMMAND, positions);
    };
    // A positions command in pre-balancing is answered with the positions that were sent, here
    // weights at 0 and 170.
    QTest::newRow("positions in pre-balancing")
        << positionsCommand(initialPositions(170)) << manual << int(InitialPosition) << none << success
        << bodyOf<ManualBalancingWeightPositionsMessage>(initialPositions(170));
    QTest::newRow("positions in idle")
        << positionsCommand(initialPositions()) << manual << int(Idle) << none << error << QByteArray();
    // Weights 10 apart are refused, and so is a plane 2 holding a single weight at 90.
    QTest::newRow("positions closer than a weight covers")
        << positionsCommand(initialPositions(10)) << manual << int(InitialPosition) << none << error
        << QByteArray();
    WeightPositions oneWeight = initialPositions();
    oneWeight.getPlane2()->clear();
    oneWeight.getPlane2()->addPosition(WeightPosition(eWeightCompensation, 90));
    QTest::newRow("positions with one weight")
        << positionsCommand(oneWeight) << manual << int(InitialPosition) << none << error << QByteArray();
    // In the customize-positions state of the test unbalance, the same 170 layout that
    // pre-balancing accepts is refused.
    QTest::newRow("positions of the inactive plane changed")
        << positionsCommand(initialPositions(170)) << manual << int(TestUnbalance_CustomizeWeightPositions)
        << none << error << QByteArray();

    // The default store already holds ids 1 and 2, as the taken-id and list-2 rows show, so a list
    // added without an id comes back with id 3.
    storage::ScrewList added = screwList(3, 0.5);
    QTest::newRow("screw list added")
        << listCommand<ManualBalancingScrewListMessage>(1, screwList(0, 0.5)) << 0 << int(Idle) << none
        << success << bodyOf<ManualBalancingScrewListMessage>(added);
    QTest::newRow("screw list added, storage refused")
        << listCommand<ManualBalancingScrewListMessage>(1, screwList(0, 0.5)) << 0 << int(Idle)
        << QStringLiteral("refuse-storage") << error << QByteArray();
    // Adding with id 1 is refused because that id is taken; adding with a screw weight of 0 is
    // refused as well.
    QTest::newRow("screw list added with a taken id")
        << listCommand<ManualBalancingScrewListMessage>(1, screwList(1, 0.5)) << 0 << int(Idle) << none
        << error << QByteArray();
    QTest::newRow("screw list with a weight of 0")
        << listCommand<ManualBalancingScrewListMessage>(1, screwList(0, 0)) << 0 << int(Idle) << none << error
        << QByteArray();
    // A change of list 2 is answered with the list as sent; changing the unknown id 5 is refused.
    QTest::newRow("screw list changed")
        << listCommand<ManualBalancingScrewListMessage>(2, screwList(2, 0.5)) << 0 << int(Idle) << none
        << success << bodyOf<ManualBalancingScrewListMessage>(screwList(2, 0.5));
    QTest::newRow("unknown screw list changed")
        << listCommand<ManualBalancingScrewListMessage>(2, screwList(5, 0.5)) << 0 << int(Idle) << none
        << error << QByteArray();
    // Operation 3 deletes; list 1 is in use, so the delete is refused.
    QTest::newRow("screw list in use deleted")
        << listCommand<ManualBalancingScrewListMessage>(3, screwList(1, 0.5)) << 0 << int(Idle) << none
        << error << QByteArray();
    // The entries are cleared and only key 100 with value 30 is set, so the list lacks the key-0
    // entry and is refused.
    TestUnbalanceDeltaList withoutKey0;
    withoutKey0.clearEntries();
    withoutKey0.setEntry(100, 30);
    QTest::newRow("delta list without key 0")
        << listCommand<ManualBalancingTestUnbalanceDeltaListMessage>(1, withoutKey0) << 0 << int(Idle) << none
        << error << QByteArray();
    // Only the id is set; delta list 2 is in use, so deleting it is refused.
    TestUnbalanceDeltaList unusedDelta;
    unusedDelta.setId(storage::StorageListId(2));
    QTest::newRow("delta list in use deleted")
        << listCommand<ManualBalancingTestUnbalanceDeltaListMessage>(3, unusedDelta) << 0 << int(Idle) << none
        << error << QByteArray();

    const auto settingsCommand = [](const Settings& settings) {
        return withRecord<ManualBalancingSettingsMessage>(communication::COMMAND, settings);
    };
    // A renamed slot 4 is accepted in idle and answered with the settings as sent; the same change
    // mid-cycle is refused.
    QTest::newRow("settings changed")
        << settingsCommand(renamedSlot(4, "Spindle A")) << 0 << int(Idle) << none << success
        << bodyOf<ManualBalancingSettingsMessage>(renamedSlot(4, "Spindle A"));
    QTest::newRow("settings changed mid-cycle") << settingsCommand(renamedSlot(4, "Spindle A")) << manual
                                                << int(InitialPosition) << none << error << QByteArray();
    // Slot 4 stripped of plane 2 is refused.
    Settings twoPlanesWithoutPlane2 = renamedSlot(4, "broken");
    twoPlanesWithoutPlane2.removePlane2();
    QTest::newRow("settings without plane 2")
        << settingsCommand(twoPlanesWithoutPlane2) << 0 << int(Idle) << none << error << QByteArray();
    // Slot 3 with plane 1's screw compensation pointing at list 9, which the store does not hold,
    // is refused.
    Settings unknownList = ManualBalancingStore().slot(3);
    unknownList.getPlane1()->getScrewCompensationSettings()->setScrewListId(9);
    QTest::newRow("settings on an unknown list")
        << settingsCommand(unknownList) << 0 << int(Idle) << none << error << QByteArray();
    // Switching to settings 2 is answered with the SettingsId; it is refused mid-cycle and under
    // refuse-storage.
    const QByteArray switchTo2 =
        withRecord<ManualBalancingSwitchSettingsMessage>(communication::COMMAND, SettingsId(2));
    QTest::newRow("switch") << switchTo2 << 0 << int(Idle) << none << success
                            << bodyOf<ManualBalancingSwitchSettingsMessage>(SettingsId(2));
    QTest::newRow("switch mid-cycle")
        << switchTo2 << manual << int(InitialPosition) << none << error << QByteArray();
    QTest::newRow("switch, storage refused")
        << switchTo2 << 0 << int(Idle) << QStringLiteral("refuse-storage") << error << QByteArray();
}

// The answer to each manual-balancing request and command by module state, state and fault: a success
// answer carries the record, an error answer is the request with the error base type, byte for byte.
void tst_ManualBalancingUnit::answers() {
    QFETCH(QByteArray, request);
    QFETCH(int, moduleState);
    QFETCH(int, state);
    QFETCH(QString, fault);
    QFETCH(int, baseType);
    QFETCH(QByteArray, body);
    // The unit is prepared before the connection opens, so the first frame answers the prepared
    // state.
    prepare(moduleState, state, fault);
    ControlConnection pc;
    QVERIFY(pc.connectTo(UNIT_ADDRESS));
    pc.sendRaw(framedBytes(request));
    // QTRY_VERIFY keeps the event loop running until at least one frame has arrived or its timeout
    // fails the row.
    QTRY_VERIFY(!pc.frames().isEmpty());
    const QByteArray answer = pc.frames().constFirst();
    if (baseType == communication::ERROR_RESPONSE) {
        QCOMPARE(answer.toHex(' '), withBaseType(request, communication::ERROR_RESPONSE).toHex(' '));
        return;
    }
    // A success answer carries the success base type at offset 0 and the request's sub type at
    // offset 2.
    QCOMPARE(int(wordAt(answer, 0)), baseType);
    QCOMPARE(wordAt(answer, 2), wordAt(request, 2));
    // The two header bytes at offset 4 must come back unchanged from the request.
    QCOMPARE(answer.mid(4, 2), request.mid(4, 2));
    // The body after the header is compared as spaced hex, so a mismatch prints readable bytes.
    QCOMPARE(answer.mid(int(communication::MessageHeader::SIZE)).toHex(' '), body.toHex(' '));
}

// Only the request column is fetched; the unit is never prepared, so the module state, state and
// fault columns play no part here.
void tst_ManualBalancingUnit::unitWithoutBalancingEchoesEveryRow() {
    QFETCH(QByteArray, request);
    UnitProfile profile = testProfile();
    profile.articleNumber = K4410;
    // The unit from init is destroyed before the new one is built, so the two simulators never
    // exist at once on the same address.
    m_unit.reset();
    m_unit = std::make_unique<UnitSimulator>(profile);
    QVERIFY2(m_unit->start(), qPrintable(m_unit->errorString()));
    ControlConnection pc;
    QVERIFY(pc.connectTo(UNIT_ADDRESS));
    pc.sendRaw(framedBytes(request));
    QTRY_VERIFY(!pc.frames().isEmpty());
    // Every request, query or command alike, must come back byte for byte as itself with the error
    // base type.
    QCOMPARE(pc.frames().constFirst().toHex(' '),
             withBaseType(request, communication::ERROR_RESPONSE).toHex(' '));
}

// Each row gives the command, the fault, the sub types of all expected frames in order, and the
// body expected in the last frame.
void tst_ManualBalancingUnit::answersAreFollowedByIndications_data() {
    QTest::addColumn<QByteArray>("request");
    QTest::addColumn<QString>("fault");
    QTest::addColumn<QList<quint16>>("subTypes");
    QTest::addColumn<QByteArray>("lastBody");
    const QString none;
    // Expected settings indication for the missing-list row: slot 3 with plane 1 pointing at list
    // 9.
    Settings unknownList = ManualBalancingStore().slot(3);
    unknownList.getPlane1()->getScrewCompensationSettings()->setScrewListId(9);
    // The expected meta data is computed by adding the same list to a fresh store, so it follows
    // whatever the store reports after an add.
    QTest::newRow("list added") << listCommand<ManualBalancingScrewListMessage>(1, screwList(0, 0.5)) << none
                                << QList<quint16>{0x09C7, 0x09C5}
                                << bodyOf<ManualBalancingScrewListMetaDataMessage>([] {
                                       ManualBalancingStore store;
                                       storage::ScrewList list = screwList(0, 0.5);
                                       store.addScrewList(list);
                                       return store.screwListMetaData();
                                   }());
    // Two frames with the same sub type: the answer to the settings command, then the indication
    // carrying the renamed slot 4.
    QTest::newRow("settings changed")
        << withRecord<ManualBalancingSettingsMessage>(communication::COMMAND, renamedSlot(4, "Spindle A"))
        << none << QList<quint16>{0x09CF, 0x09CF}
        << bodyOf<ManualBalancingSettingsMessage>(renamedSlot(4, "Spindle A"));
    // A switch to 2 is answered first and is followed by an indication of slot 2's settings.
    QTest::newRow("switch") << withRecord<ManualBalancingSwitchSettingsMessage>(communication::COMMAND,
                                                                                SettingsId(2))
                            << none << QList<quint16>{0x09D0, 0x09CF}
                            << bodyOf<ManualBalancingSettingsMessage>(ManualBalancingStore().slot(2));
    QTest::newRow("switch, missing list")
        << withRecord<ManualBalancingSwitchSettingsMessage>(communication::COMMAND, SettingsId(3))
        << QStringLiteral("missing-list") << QList<quint16>{0x09D0, 0x09CF}
        << bodyOf<ManualBalancingSettingsMessage>(unknownList);
    // The bad-ids row expects three frames and a last body equal to slot 2's settings with the
    // first body byte set to 0.
    Settings withId0 = ManualBalancingStore().slot(2);
    QByteArray settingsWithId0 = bodyOf<ManualBalancingSettingsMessage>(withId0);
    settingsWithId0[0] = 0;
    QTest::newRow("switch, bad ids") << withRecord<ManualBalancingSwitchSettingsMessage>(
                                            communication::COMMAND, SettingsId(2))
                                     << QStringLiteral("bad-ids") << QList<quint16>{0x09D0, 0x09D0, 0x09CF}
                                     << settingsWithId0;
    // Starting pre-balancing gives three frames, the last one reporting the InitialPosition state.
    QTest::newRow("start") << changeState(mbsevStartPreBalancing) << none
                           << QList<quint16>{0x09C0, 0x09C3, 0x09C1}
                           << bodyOf<ManualBalancingStateMessage>(stateRecord(InitialPosition));
}

// Commands that change the unit are answered first; the indications follow, the last one as given.
void tst_ManualBalancingUnit::answersAreFollowedByIndications() {
    QFETCH(QByteArray, request);
    QFETCH(QString, fault);
    QFETCH(QList<quint16>, subTypes);
    QFETCH(QByteArray, lastBody);
    // Every row starts in the manual-balancing module state with the machine idle.
    prepare(ModuleState::MANUAL_BALANCING, Idle, fault);
    ControlConnection pc;
    QVERIFY(pc.connectTo(UNIT_ADDRESS));
    pc.sendRaw(framedBytes(request));
    // Waits until as many frames have arrived as the row expects.
    QTRY_COMPARE(pc.frames().size(), subTypes.size());
    // The extra 50 ms lets any further frame arrive, so the sequence comparison also catches
    // frames beyond the expected ones.
    QTest::qWait(50);
    QList<quint16> received;
    for (const QByteArray& frame : pc.frames())
        received.append(wordAt(frame, 2));
    QCOMPARE(received, subTypes);
    // The first frame must be the success answer, not an indication.
    QCOMPARE(int(wordAt(pc.frames().constFirst(), 0)), int(communication::SUCCESS_RESPONSE));
    // Only the last frame's body is compared with the row's expected body.
    QCOMPARE(pc.frames().constLast().mid(int(communication::MessageHeader::SIZE)).toHex(' '),
             lastBody.toHex(' '));
}

// Entering module state 4 is answered before the machine reports idle; leaving it waits for idle.
void tst_ManualBalancingUnit::moduleStateGuardsManualBalancing() {
    // Builds a module state command for the given state value.
    const auto moduleState = [](quint8 state) {
        ModuleState record;
        record.setState(state);
        return withRecord<ModuleStateMessage>(communication::COMMAND, record);
    };
    ControlConnection pc;
    QVERIFY(pc.connectTo(UNIT_ADDRESS));
    pc.sendRaw(framedBytes(moduleState(ModuleState::MANUAL_BALANCING)));
    // Waits until the last frame carries sub type 0x09C1, whose body must report the Idle state.
    QTRY_VERIFY(!pc.frames().isEmpty() && wordAt(pc.frames().constLast(), 2) == 0x09C1);
    // The answer to the module state command comes first, as a success with sub type 0x090A.
    QCOMPARE(wordAt(pc.frames().constFirst(), 0), quint16(communication::SUCCESS_RESPONSE));
    QCOMPARE(wordAt(pc.frames().constFirst(), 2), quint16(0x090A));
    QCOMPARE(pc.frames().constLast().mid(int(communication::MessageHeader::SIZE)),
             bodyOf<ManualBalancingStateMessage>(stateRecord(Idle)));

    // Starting pre-balancing directly on the model leaves the machine busy; the start must give
    // false.
    QVERIFY(!m_unit->manualBalancing().processEvent(mbsevStartPreBalancing));
    const int before = int(pc.frames().size());
    const QByteArray toIdle = moduleState(ModuleState::IDLE);
    // While the machine is busy, the request to leave manual balancing comes back as itself with
    // the error base type.
    pc.sendRaw(framedBytes(toIdle));
    QTRY_VERIFY(pc.frames().size() > before);
    QCOMPARE(pc.frames().constLast().toHex(' '),
             withBaseType(toIdle, communication::ERROR_RESPONSE).toHex(' '));
    // After exit, the same request succeeds and the balancing model's module state is IDLE.
    QVERIFY(!m_unit->manualBalancing().processEvent(mbsevExit));
    pc.sendRaw(framedBytes(toIdle));
    QTRY_COMPARE(wordAt(pc.frames().constLast(), 0), quint16(communication::SUCCESS_RESPONSE));
    QCOMPARE(m_unit->balancing().moduleState().getState(), quint8(ModuleState::IDLE));
}

QTEST_GUILESS_MAIN(tst_ManualBalancingUnit)
#include "tst_manualbalancingunit.moc"
