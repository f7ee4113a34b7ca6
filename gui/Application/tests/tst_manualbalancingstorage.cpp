// The manual-balancing storage mirror on a real dispatcher and balancing sub-protocol without sockets.
#include "BalancingHarness.h"

#include "manualbalancing/ManualBalancingStorageRemote.h"
#include "testsupport/MemoryAppender.h"

#include "communication/balancing/ManualBalancingCycleResultsMessage.h"
#include "communication/balancing/ManualBalancingScrewListMetaDataMessage.h"
#include "communication/balancing/ManualBalancingSettingsMessage.h"
#include "communication/balancing/ManualBalancingTestUnbalanceDeltaListMetaDataMessage.h"
#include "communication/balancing/ManualBalancingWeightPositionsFromLastCycleMessage.h"

#include <QSignalSpy>
#include <QTest>
#include <QTimer>

#include <functional>
#include <memory>

using quorix::Application::Device;
using quorix::Application::ManualBalancingStorage;
using quorix::Application::ManualBalancingStorageRemote;
namespace mb = manual_balancing;
namespace msg = communication::balancing;
using Storage = ManualBalancingStorageRemote;

namespace {

// Name of the storage's own logger. hasLine and the timeout test keep only events from this
// logger, so lines that the harness or the protocol write under other loggers can never satisfy a
// check.
const std::string LOGGER = "quorix.Application.ManualBalancingStorageRemote";
// Short names for the message base types. answer() uses SUCCESS by default and passes base !=
// ERROR on to the harness, so only an ERROR answer turns that flag off.
constexpr auto SUCCESS = communication::SUCCESS_RESPONSE;
constexpr auto ERROR = communication::ERROR_RESPONSE;
constexpr auto INDICATION = communication::INDICATION;

// Builds meta data with one entry per id, named "list <id>". For example, {1, 2, 3} gives three
// entries. The names depend only on the ids, so a storage's cached meta data compares equal to a
// second call with the same ids.
mb::storage::StorageListMetaData metaData(std::initializer_list<int> ids) {
    mb::storage::StorageListMetaData data;
    for (int id : ids) {
        mb::storage::StorageListMetaDataEntry entry;
        *entry.getId() = mb::storage::StorageListId(id);
        entry.setName("list " + std::to_string(id));
        data.insertEntry(entry);
    }
    return data;
}

// Two planes with weights, delta lists 1 and 2.
mb::Settings twoPlaneWeights(int id = 1) {
    // Only plane 2's delta list id is set here. Plane 1 keeps the id that defaultSettings gives,
    // and the tests expect that id to be 1 (requests "09CB(1)" and "09CB(2)" after these
    // settings).
    mb::Settings settings = mb::defaultSettings(mb::eTwoPlaneBalancing);
    *settings.getId() = mb::SettingsId(id);
    settings.getPlane2()->getWeightCompensationSettings()->setTestUnbalanceDeltaListId(2);
    return settings;
}

// One plane with screws from list screwList.
mb::Settings singlePlaneScrews(int screwList, int id = 2) {
    // A screw list id of 0 stands for no list (see listIdZeroRequestsNothing). An id such as 7,
    // which is missing from metaData({1, 2}), is treated as stale meta data.
    mb::Settings settings = mb::defaultSettings(mb::eSinglePlaneBalancing);
    *settings.getId() = mb::SettingsId(id);
    settings.getPlane1()->getScrewCompensationSettings()->setScrewListId(quint16(screwList));
    return settings;
}

// Screws are inserted in the given order and duplicates are kept. For example, {0.5, 0.25, 0.5}
// holds three screws even though only two weights differ.
mb::storage::ScrewList screwList(int id, std::initializer_list<double> weights) {
    mb::storage::ScrewList list;
    *list.getId() = mb::storage::StorageListId(id);
    list.setName("screws " + std::to_string(id));
    for (double weight : weights) {
        mb::storage::Screw screw;
        screw.setWeight(weight);
        list.insertScrew(screw);
    }
    return list;
}

// Only entry 0 is set. With the default value of 30, deltaList(2) equals the list that
// initialize() loaded for plane 2, which cachedListIsUsedAfterInit relies on.
mb::TestUnbalanceDeltaList deltaList(int id, quint32 value = 30) {
    mb::TestUnbalanceDeltaList list;
    *list.getId() = mb::storage::StorageListId(id);
    list.setName("delta " + std::to_string(id));
    list.setEntry(0, value);
    return list;
}

// A line on the storage's logger, whatever its indentation.
bool hasLine(const quorix::testsupport::MemoryAppenderPtr& log, const std::string& level,
             const std::string& text) {
    // The message is compared after its leading spaces are stripped, so the indented lines of the
    // timeout report match without padding. find_first_not_of returns npos for an all-space
    // message, and std::min clamps that to the size, so substr yields an empty string instead of
    // throwing.
    for (const auto& event : log->events()) {
        if (event.logger == LOGGER && event.level == level &&
            event.message.substr(std::min(event.message.find_first_not_of(' '), event.message.size())) ==
                text)
            return true;
    }
    return false;
}

// A connected unit's storage with the harness's wire and the storage's signals in one trace.
struct Fixture {
    // The unit is connected before anything else. The requests that connecting may send are then
    // dropped, and only after that are the storage's signals traced, so each test starts with an
    // empty wire and an empty trace.
    Fixture() {
        harness.setConnectState(Device::eConnected);
        harness.takeSent();
        trace.watch(&storage);
    }

    // Delivers a record as the unit's reply of the given base type. subType stays 0 unless a test
    // must tell apart answers that share one record type.
    template <class Message>
    void answer(const typename Message::RecordType& record, communication::TMessageBaseType base = SUCCESS,
                quint16 subType = 0) {
        harness.receive<Message>(record, base, base != ERROR, subType);
    }

    // init() answered up to the settings; the lists and the rest still open.
    void answerUpToSettings(const mb::Settings& settings) {
        // Answers, in order, the three requests that init() sends and the delta meta data request
        // that follows. The settings come last. Cycle results, and any list that the settings
        // point to, remain unanswered, so a test can still check what the given settings asked
        // for.
        storage.init();
        answer<msg::ManualBalancingScrewListMetaDataMessage>(metaData({1, 2}));
        answer<msg::ManualBalancingTestUnbalanceDeltaListMetaDataMessage>(metaData({1, 2, 3}));
        answer<msg::ManualBalancingWeightPositionsFromLastCycleMessage>({});
        answer<msg::ManualBalancingSettingsMessage>(settings);
    }

    // A complete init() with two-plane weights.
    void initialize() {
        // Answers everything that two-plane settings with delta lists 1 and 2 request, then drops
        // the wire and the trace. Tests that call this see only what their own steps cause.
        answerUpToSettings(twoPlaneWeights());
        answer<msg::ManualBalancingCycleResultsMessage>({});
        answer<msg::ManualBalancingTestUnbalanceDeltaListMessage>(deltaList(1));
        answer<msg::ManualBalancingTestUnbalanceDeltaListMessage>(deltaList(2));
        harness.takeSent();
        trace.take();
    }

    // Returns the first QTimer child. timerFollowsEachInit checks that there is exactly one, so
    // this lookup cannot pick the wrong timer.
    QTimer* timer() const { return storage.findChild<QTimer*>(); }

    BalancingHarness harness;
    // Members are built in declaration order, so harness, and with it harness.application, exists
    // before storage takes its address.
    Storage storage{&harness.application};
    SignalTrace trace;
};

} // namespace

class tst_ManualBalancingStorage : public QObject {
    Q_OBJECT

private Q_SLOTS:
    // Limits discovery to the loopback interface through the environment before any test builds a
    // harness. The manual-balancing meta types are registered once for all tests.
    void initTestCase() {
        qputenv("QUORIX_DISCOVERY_INTERFACES", "lo");
        QVERIFY(quorix::Application::registerManualBalancingMetaTypes());
    }
    // Each test function gets a fresh memory appender at trace level, so DEBUG lines are captured
    // and one test's lines never leak into the next.
    void init() { m_log = quorix::testsupport::configureQuietLogging(log4cxx::Level::getTrace()); }

    void syncOrderAndInitDone();
    void initWhileInitializingDoesNothing();
    void singlePlaneSettingsSyncPlaneTwoWithoutRequest();
    void switchedSettingsResyncThroughOutOfSync();
    void valueChangeKeepsCycleResults();
    void equalScrewListUpdatesNothing();
    void listMissingFromMetaDataInvalidatesMetaData();
    void uncachedListIsRequestedAfterInit();
    void cachedListIsUsedAfterInit();
    void listIdZeroRequestsNothing();
    void errorAnswersChangeNothing_data();
    void errorAnswersChangeNothing();
    void timeoutResetsWithoutSignal();
    void timerFollowsEachInit();
    void editsSendOnlyWhatDiffers();
    void notSentWithoutProtocolOrConnection_data();
    void notSentWithoutProtocolOrConnection();

private:
    quorix::testsupport::MemoryAppenderPtr m_log;
};

// Checks the request order step by step. Three requests go out on init(), one more after the delta
// list meta data, and three after the settings, one per delta list id. initDone arrives only with
// the last list.
void tst_ManualBalancingStorage::syncOrderAndInitDone() {
    Fixture f;
    // Before any sync, plane 1's fixed weights are the default list.
    QCOMPARE(f.storage.getFixedWeightsList(mb::ePlane1), mb::FixedWeightsList::defaultList());
    f.storage.init();
    QCOMPARE(f.harness.takeSent(), (QStringList{"09C5", "09CA", "09D4"}));
    QCOMPARE(f.storage.syncState(), ManualBalancingStorage::eSyncInProgress);
    f.answer<msg::ManualBalancingScrewListMetaDataMessage>(metaData({1, 2}));
    QCOMPARE(f.harness.takeSent(), QStringList());
    f.answer<msg::ManualBalancingTestUnbalanceDeltaListMetaDataMessage>(metaData({1, 2, 3}));
    QCOMPARE(f.harness.takeSent(), (QStringList{"09CF"}));
    f.answer<msg::ManualBalancingWeightPositionsFromLastCycleMessage>({});
    f.answer<msg::ManualBalancingSettingsMessage>(twoPlaneWeights());
    QCOMPARE(f.harness.takeSent(), (QStringList{"09D2", "09CB(1)", "09CB(2)"}));
    f.answer<msg::ManualBalancingCycleResultsMessage>({});
    f.answer<msg::ManualBalancingTestUnbalanceDeltaListMessage>(deltaList(1, 40));
    // Plane 2's delta list is still missing, so init must not count as done after plane 1's list
    // alone.
    QVERIFY(!f.storage.isInitialized());
    f.trace.take();
    f.answer<msg::ManualBalancingTestUnbalanceDeltaListMessage>(deltaList(2, 50));
    // initDone comes after the list-related signals and before the overall sync state change.
    QCOMPARE(f.trace.take(),
             (QStringList{"testUnbalanceDeltaListReceived", "usedTestUnbalanceDeltaListsChanged", "initDone",
                          "synchronizationStateChanged"}));
    QVERIFY(f.storage.isInitialized());
    QVERIFY(f.storage.isSynchronized());
    QCOMPARE(f.storage.testUnbalanceDeltaListPlane1(), deltaList(1, 40));
    QCOMPARE(f.storage.testUnbalanceDeltaListPlane2(), deltaList(2, 50));
    QCOMPARE(f.storage.testUnbalanceDeltaListMetaData(), metaData({1, 2, 3}));
    QCOMPARE(f.storage.getSettings(), twoPlaneWeights());
    QCOMPARE(f.harness.takeSent(), QStringList());
}

void tst_ManualBalancingStorage::initWhileInitializingDoesNothing() {
    Fixture f;
    f.storage.init();
    f.harness.takeSent();
    // A second init() during initialization sends nothing and must not connect the handlers a
    // second time.
    f.storage.init();
    QCOMPARE(f.harness.takeSent(), QStringList());
    f.answer<msg::ManualBalancingScrewListMetaDataMessage>(metaData({1}));
    // one connection: one handler call
    QCOMPARE(f.trace.take().count("screwListMetaDataChanged"), 1);
}

void tst_ManualBalancingStorage::singlePlaneSettingsSyncPlaneTwoWithoutRequest() {
    Fixture f;
    // With single-plane settings, only screw list 2 is requested after the settings. Plane 2 and
    // both delta list items are set to synchronized without any request of their own.
    f.answerUpToSettings(singlePlaneScrews(2));
    QCOMPARE(f.harness.takeSent(), (QStringList{"09C5", "09CA", "09D4", "09CF", "09C6(2)", "09D2"}));
    QCOMPARE(f.storage.itemState(Storage::ItemScrewListPlane2), ManualBalancingStorage::eSynchronized);
    QCOMPARE(f.storage.itemState(Storage::ItemTestUnbalanceDeltaListPlane1),
             ManualBalancingStorage::eSynchronized);
    QCOMPARE(f.storage.itemState(Storage::ItemTestUnbalanceDeltaListPlane2),
             ManualBalancingStorage::eSynchronized);
    f.answer<msg::ManualBalancingCycleResultsMessage>({});
    // The list has three screws with two distinct weights.
    f.answer<msg::ManualBalancingScrewListMessage>(screwList(2, {0.5, 0.25, 0.5}));
    QVERIFY(f.storage.isInitialized());
    mb::FixedWeightsList weights;
    weights.addWeight(0.25);
    weights.addWeight(0.5);
    // The fixed weights derived from the list equal a list built by adding 0.25 and then 0.5, so
    // the repeated 0.5 does not appear twice.
    QCOMPARE(f.storage.getFixedWeightsList(mb::ePlane1), weights);
    // with one plane the received list fills plane 2's cache as well
    QCOMPARE(f.storage.screwListPlane2(), screwList(2, {0.5, 0.25, 0.5}));
}

void tst_ManualBalancingStorage::switchedSettingsResyncThroughOutOfSync() {
    // Replaces two-plane settings with single-plane settings of a new id, 3, that use screw list
    // 1. The storage must drop out of sync, request what the new settings need, and return to
    // synchronized once those answers arrive.
    Fixture f;
    f.initialize();
    QList<int> states;
    // Records every sync state as it is emitted, so the exact sequence of states can be checked
    // rather than just the final one.
    connect(&f.storage, &ManualBalancingStorage::synchronizationStateChanged, this,
            [&] { states << f.storage.syncState(); });
    f.answer<msg::ManualBalancingSettingsMessage>(singlePlaneScrews(1, 3), INDICATION);
    // Only the first three signals are fixed here; further signals follow as the new lists are
    // requested.
    QCOMPARE(f.trace.take().mid(0, 3),
             (QStringList{"currentSettingsReceived", "currentSettingsSwitched", "currentSettingsChanged"}));
    QVERIFY(hasLine(m_log, "INFO", "current settings switched to 3"));
    // oldId=0 shows that the two-plane settings used no screw list on plane 1.
    QVERIFY(hasLine(m_log, "DEBUG", "used screw list in settings for plane 1 changed (oldId=0, newId=1)"));
    QCOMPARE(f.harness.takeSent(), (QStringList{"09C6(1)", "09D2"}));
    QCOMPARE(states,
             (QList<int>{ManualBalancingStorage::eOutOfSync, ManualBalancingStorage::eSyncInProgress}));
    f.answer<msg::ManualBalancingScrewListMessage>(screwList(1, {1.5}));
    f.answer<msg::ManualBalancingCycleResultsMessage>({});
    QCOMPARE(f.storage.syncState(), ManualBalancingStorage::eSynchronized);
    QVERIFY(f.trace.take().contains("usedScrewListsChanged"));
}

void tst_ManualBalancingStorage::valueChangeKeepsCycleResults() {
    // Same id 1 and only the measurement time differs. This counts as a value change: no switch
    // signal is emitted, nothing is requested again, and the settings cache takes the new values.
    Fixture f;
    f.initialize();
    mb::Settings changed = twoPlaneWeights();
    changed.setMeasurementTime(3000);
    f.answer<msg::ManualBalancingSettingsMessage>(changed, INDICATION);
    QCOMPARE(f.trace.take(), (QStringList{"currentSettingsReceived", "currentSettingsChanged"}));
    QVERIFY(hasLine(m_log, "INFO", "values of current settings changed (id=1)"));
    QCOMPARE(f.harness.takeSent(), QStringList());
    QCOMPARE(f.storage.getSettings(), changed);
}

void tst_ManualBalancingStorage::equalScrewListUpdatesNothing() {
    Fixture f;
    // Loads screw list 1 once, then synchronize() requests it again and the identical reply
    // arrives.
    f.answerUpToSettings(singlePlaneScrews(1));
    f.answer<msg::ManualBalancingScrewListMessage>(screwList(1, {0.5}));
    f.trace.take();
    f.storage.synchronize();
    f.answer<msg::ManualBalancingScrewListMessage>(screwList(1, {0.5}));
    // An answer equal to the cached list must not report the used screw lists as changed, but the
    // item is still marked synchronized.
    QCOMPARE(f.trace.take().count("usedScrewListsChanged"), 0);
    QCOMPARE(f.storage.itemState(Storage::ItemScrewListPlane1), ManualBalancingStorage::eSynchronized);
}

void tst_ManualBalancingStorage::listMissingFromMetaDataInvalidatesMetaData() {
    Fixture f;
    // Id 7 is not in metaData({1, 2}). Instead of requesting list 7, the storage marks both the
    // screw meta data and plane 1's list out of sync.
    f.answerUpToSettings(singlePlaneScrews(7));
    QVERIFY(hasLine(m_log, "DEBUG", "screw list meta data seems to be out of sync"));
    // No screw list request follows the settings.
    QCOMPARE(f.harness.takeSent(), (QStringList{"09C5", "09CA", "09D4", "09CF", "09D2"}));
    QCOMPARE(f.storage.itemState(Storage::ItemScrewListMetaData), ManualBalancingStorage::eOutOfSync);
    QCOMPARE(f.storage.itemState(Storage::ItemScrewListPlane1), ManualBalancingStorage::eOutOfSync);
    // the next step asks for the meta data again
    f.answer<msg::ManualBalancingCycleResultsMessage>({});
    QCOMPARE(f.harness.takeSent(), (QStringList{"09C5"}));
}

void tst_ManualBalancingStorage::uncachedListIsRequestedAfterInit() {
    // Plane 1 switches to delta list 3, which exists in the meta data {1, 2, 3} but is not cached,
    // so exactly one request goes out and its answer restores sync.
    Fixture f;
    f.initialize();
    mb::Settings settings = twoPlaneWeights();
    settings.getPlane1()->getWeightCompensationSettings()->setTestUnbalanceDeltaListId(3);
    f.answer<msg::ManualBalancingSettingsMessage>(settings, INDICATION);
    QCOMPARE(f.harness.takeSent(), (QStringList{"09CB(3)"}));
    f.answer<msg::ManualBalancingTestUnbalanceDeltaListMessage>(deltaList(3, 70));
    QVERIFY(f.storage.isSynchronized());
    QCOMPARE(f.storage.getTestUnbalanceDeltaList(mb::ePlane1), deltaList(3, 70));
}

void tst_ManualBalancingStorage::cachedListIsUsedAfterInit() {
    // Plane 1 switches to delta list 2, which plane 2 already holds. The storage copies it from
    // the cache, so no request is sent and sync holds immediately.
    Fixture f;
    f.initialize();
    mb::Settings settings = twoPlaneWeights();
    settings.getPlane1()->getWeightCompensationSettings()->setTestUnbalanceDeltaListId(2);
    f.answer<msg::ManualBalancingSettingsMessage>(settings, INDICATION);
    QVERIFY(hasLine(m_log, "DEBUG", "using test unbalance delta list (id=2) from cache (in use on plane 2)"));
    QCOMPARE(f.harness.takeSent(), QStringList());
    QVERIFY(f.storage.isSynchronized());
    QCOMPARE(f.storage.getTestUnbalanceDeltaList(mb::ePlane1), deltaList(2));
}

void tst_ManualBalancingStorage::listIdZeroRequestsNothing() {
    Fixture f;
    // Id 0 means no screw list, so none is requested and plane 1's item counts as synchronized at
    // once. The cycle results alone then complete init.
    f.answerUpToSettings(singlePlaneScrews(0));
    QVERIFY(hasLine(m_log, "DEBUG", "plane 1 uses no screw list"));
    QCOMPARE(f.harness.takeSent(), (QStringList{"09C5", "09CA", "09D4", "09CF", "09D2"}));
    QCOMPARE(f.storage.itemState(Storage::ItemScrewListPlane1), ManualBalancingStorage::eSynchronized);
    f.answer<msg::ManualBalancingCycleResultsMessage>({});
    QVERIFY(f.storage.isInitialized());
}

void tst_ManualBalancingStorage::errorAnswersChangeNothing_data() {
    // row indexes the sends array in errorAnswersChangeNothing. signal is the single failure
    // signal expected, or empty for none. reason is that signal's last argument, or empty to skip
    // the spy. warning is a WARN line expected on the storage's logger, or empty to skip that
    // check.
    QTest::addColumn<int>("row");
    QTest::addColumn<QString>("signal");
    QTest::addColumn<QString>("reason");
    QTest::addColumn<QString>("warning");
    QTest::newRow("settings") << 0 << "loadCurrentSettingsFailed"
                              << "could not fetch current settings"
                              << "could not change/fetch current settings";
    QTest::newRow("switch") << 1 << "switchCurrentSettingsFailed"
                            << "could not switch current settings to 2"
                            << "could not switch current settings to 2";
    QTest::newRow("cycle results") << 2 << "loadCurrentCycleResultsFailed"
                                   << "could not fetch current cycle results"
                                   << "";
    QTest::newRow("last positions") << 3 << "loadWeightPositionsFromLastCycleFailed"
                                    << "could not fetch weight positions from last cycle"
                                    << "";
    // Meta data errors emit no failure signal and only log a warning.
    QTest::newRow("screw meta data") << 4 << ""
                                     << ""
                                     << "could not fetch screw list meta data";
    QTest::newRow("delta meta data") << 5 << ""
                                     << ""
                                     << "could not fetch test unbalance delta list meta data";
    // The index step selects the same position in the verbs, the signal names, the rows and the
    // subtype offsets. For example, step 1 gives row 7, "screw list add", addScrewListFailed and
    // the reason "could not add screw list with id=2".
    const char* const verbs[] = {"fetch", "add", "change", "delete"};
    const char* const screwSignals[] = {"loadScrewListFailed", "addScrewListFailed", "saveScrewListFailed",
                                        "deleteScrewListFailed"};
    const char* const deltaSignals[] = {"loadTestUnbalanceDeltaListFailed", "addTestUnbalanceDeltaListFailed",
                                        "saveTestUnbalanceDeltaListFailed",
                                        "deleteTestUnbalanceDeltaListFailed"};
    for (int step = 0; step < 4; ++step) {
        QTest::addRow("screw list %s", verbs[step])
            << 6 + step << screwSignals[step]
            << QStringLiteral("could not %1 screw list with id=2").arg(verbs[step]) << "";
        QTest::addRow("delta list %s", verbs[step])
            << 10 + step << deltaSignals[step]
            << QStringLiteral("could not %1 test unbalance delta list with id=2").arg(verbs[step]) << "";
    }
}

void tst_ManualBalancingStorage::errorAnswersChangeNothing() {
    // Sends one error answer to a fully initialized storage. It must emit at most the expected
    // failure signal, leave every cache and item state as they were, and send nothing.
    QFETCH(int, row);
    QFETCH(QString, signal);
    QFETCH(QString, reason);
    QFETCH(QString, warning);
    Fixture f;
    f.initialize();
    using Send = std::function<void(Fixture&)>;
    // The subtype is 0x09C6 plus the step, so step 2 gives 0x09C8, the code that saveScrewList
    // sends in editsSendOnlyWhatDiffers. The record carries list 2 with a weight of 9.0, so a
    // wrongly applied error answer would change the cache.
    const auto screw = [](int step) -> Send {
        return [step](Fixture& x) {
            x.harness.receive<msg::ManualBalancingScrewListMessage>(screwList(2, {9.0}), ERROR, true,
                                                                    quint16(0x09C6 + step));
        };
    };
    const auto delta = [](int step) -> Send {
        // Same pattern from 0x09CB. For example, step 3 gives 0x09CE, and the record's value 99
        // differs from the cached 30.
        return [step](Fixture& x) {
            x.harness.receive<msg::ManualBalancingTestUnbalanceDeltaListMessage>(
                deltaList(2, 99), ERROR, true, quint16(0x09CB + step));
        };
    };
    const Send sends[] = {
        [](Fixture& x) { x.answer<msg::ManualBalancingSettingsMessage>({}, ERROR); },
        [](Fixture& x) {
            x.harness.receive<msg::ManualBalancingSwitchSettingsMessage>(mb::SettingsId(2), ERROR);
        },
        [](Fixture& x) { x.answer<msg::ManualBalancingCycleResultsMessage>({}, ERROR); },
        [](Fixture& x) { x.answer<msg::ManualBalancingWeightPositionsFromLastCycleMessage>({}, ERROR); },
        [](Fixture& x) { x.answer<msg::ManualBalancingScrewListMetaDataMessage>({}, ERROR); },
        [](Fixture& x) { x.answer<msg::ManualBalancingTestUnbalanceDeltaListMetaDataMessage>({}, ERROR); },
        screw(0),
        screw(1),
        screw(2),
        screw(3),
        delta(0),
        delta(1),
        delta(2),
        delta(3),
    };
    // Snapshot of the caches and every item state before the error, compared again at the end.
    const auto screwMeta = f.storage.screwListMetaData();
    const auto deltaMeta = f.storage.testUnbalanceDeltaListMetaData();
    const auto settings = f.storage.getSettings();
    const auto delta2 = f.storage.testUnbalanceDeltaListPlane2();
    // One entry per item, indexed by the Item enum's values from 0 to ItemCount - 1.
    std::array<ManualBalancingStorage::SyncState, Storage::ItemCount> items;
    for (int item = 0; item < Storage::ItemCount; ++item)
        items[item] = f.storage.itemState(Storage::Item(item));

    // The first delivery fixes which signals are emitted at all.
    sends[row](f);

    const QStringList emitted = f.trace.take();
    QCOMPARE(emitted, signal.isEmpty() ? QStringList() : QStringList{signal});
    if (!reason.isEmpty()) {
        // every failure signal carries the reason last
        const QMetaObject* meta = f.storage.metaObject();
        // Qt lists a class's own methods after those of its base classes. Searching back from the
        // last index therefore finds the storage's signal of that name before any base class
        // method with the same name.
        int index = meta->methodCount() - 1;
        while (index >= 0 && QString::fromLatin1(meta->method(index).name()) != signal)
            --index;
        QVERIFY2(index >= 0, qPrintable(signal));
        QSignalSpy spy(&f.storage, meta->method(index));
        // The same error answer is delivered a second time so the spy can see the signal's
        // arguments. The checks after this cover the state left by both deliveries.
        sends[row](f);
        QCOMPARE(spy.count(), 1);
        // The reason is read from the last argument, whatever comes before it.
        QCOMPARE(spy.at(0).constLast().toString(), reason);
    }
    if (!warning.isEmpty())
        QVERIFY2(hasLine(m_log, "WARN", warning.toStdString()), qPrintable(warning));
    QCOMPARE(f.storage.screwListMetaData(), screwMeta);
    QCOMPARE(f.storage.testUnbalanceDeltaListMetaData(), deltaMeta);
    QCOMPARE(f.storage.getSettings(), settings);
    QCOMPARE(f.storage.testUnbalanceDeltaListPlane2(), delta2);
    for (int item = 0; item < Storage::ItemCount; ++item)
        QCOMPARE(f.storage.itemState(Storage::Item(item)), items[item]);
    QCOMPARE(f.harness.takeSent(), QStringList());
}

void tst_ManualBalancingStorage::timeoutResetsWithoutSignal() {
    // After init() and one answer, the timeout slot is called directly instead of waiting 5
    // seconds. The storage must go back to uninitialized and out of sync, emit only the sync state
    // change, and stop listening.
    Fixture f;
    f.storage.init();
    f.answer<msg::ManualBalancingScrewListMetaDataMessage>(metaData({1}));
    f.trace.take();
    f.harness.takeSent();
    // Clearing the log leaves only the timeout report for the comparison below.
    m_log->clear();
    // The slot is looked up by name through the meta object, so it must stay invokable under this
    // name.
    QVERIFY(QMetaObject::invokeMethod(&f.storage, "onInitTimeout"));
    QCOMPARE(f.storage.initState(), Storage::eUninitialized);
    QCOMPARE(f.storage.syncState(), ManualBalancingStorage::eOutOfSync);
    QCOMPARE(f.trace.take(), QStringList{"synchronizationStateChanged"});
    const std::vector<std::string> lines = {
        "init() did not complete within 5 seconds",
        "  init state: (1) eInitializing",
        "  sync state: (1) eSyncInProgress",
        "    settings:                       (0) eOutOfSync",
        "    cycleResults:                   (0) eOutOfSync",
        "    screwListMetaData:              (2) eSynchronized",
        "    screwListPlane1:                (0) eOutOfSync",
        "    screwListPlane2:                (0) eOutOfSync",
        "    testUnbalanceDeltaListMetaData: (1) eSyncInProgress",
        "    testUnbalanceDeltaListPlane1:   (0) eOutOfSync",
        "    testUnbalanceDeltaListPlane2:   (0) eOutOfSync",
        "    weightPositionsFromLastCycle:   (1) eSyncInProgress",
        "  reset init state to eUninitialized",
        "  reset sync state(s) to eOutOfSync",
    };
    std::vector<std::string> logged;
    for (const auto& event : m_log->events()) {
        if (event.logger == LOGGER)
            logged.push_back(event.message);
    }
    // Cuts the log to at most the expected lines, so later lines do no harm. A report that is too
    // short stays short and fails the comparison.
    logged.resize(std::min(logged.size(), lines.size()));
    QCOMPARE(logged, lines);
    // The timeout leaves the timer stopped.
    QVERIFY(!f.timer()->isActive());
    // no longer listening
    f.answer<msg::ManualBalancingSettingsMessage>(twoPlaneWeights(4), INDICATION);
    QCOMPARE(f.trace.take(), QStringList());
    QCOMPARE(f.harness.takeSent(), QStringList());
}

void tst_ManualBalancingStorage::timerFollowsEachInit() {
    Fixture f;
    // The storage creates its single-shot 5000 ms timer at construction, and the timer does not
    // run before init().
    QVERIFY(f.timer());
    QVERIFY(!f.timer()->isActive());
    f.storage.init();
    QVERIFY(f.timer()->isActive());
    QCOMPARE(f.timer()->interval(), 5000);
    QVERIFY(f.timer()->isSingleShot());
    f.initialize();
    QVERIFY(f.storage.isInitialized());
    // A completed init stops the timer.
    QVERIFY(!f.timer()->isActive());
    // a later init starts over with a fresh 5 s
    f.storage.init();
    QVERIFY(f.timer()->isActive());
    QVERIFY(f.timer()->remainingTime() > 4000);
    QCOMPARE(f.storage.findChildren<QTimer*>().size(), 1);
}

void tst_ManualBalancingStorage::editsSendOnlyWhatDiffers() {
    Fixture f;
    f.initialize();
    // Switching to the current id or sending unchanged settings returns false and sends nothing.
    QVERIFY(!f.storage.switchCurrentSettings(mb::SettingsId(1)));
    QVERIFY(!f.storage.changeCurrentSettings(twoPlaneWeights()));
    QCOMPARE(f.harness.takeSent(), QStringList());
    QVERIFY(f.storage.switchCurrentSettings(mb::SettingsId(3)));
    mb::Settings changed = twoPlaneWeights();
    changed.setName("renamed");
    QVERIFY(f.storage.changeCurrentSettings(changed));
    QVERIFY(f.storage.addScrewList(screwList(4, {0.5})));
    QVERIFY(f.storage.saveScrewList(screwList(2, {0.5})));
    QVERIFY(f.storage.deleteScrewList(mb::storage::StorageListId(2)));
    QVERIFY(f.storage.addTestUnbalanceDeltaList(deltaList(5)));
    QVERIFY(f.storage.saveTestUnbalanceDeltaList(deltaList(2)));
    QVERIFY(f.storage.deleteTestUnbalanceDeltaList(mb::storage::StorageListId(2)));
    // Each call that differs sends exactly one request with its id, in call order. The switch is
    // also followed by "09CF".
    QCOMPARE(f.harness.takeSent(), (QStringList{"09D0(3)", "09CF", "09C7(4)", "09C8(2)", "09C9(2)", "09CC(5)",
                                                "09CD(2)", "09CE(2)"}));
    QVERIFY(hasLine(m_log, "INFO", "sending change current settings (id=1, name=renamed, ...)"));
    // the cache changes only with the unit's answer
    QCOMPARE(f.storage.getSettings(), twoPlaneWeights());
}

void tst_ManualBalancingStorage::notSentWithoutProtocolOrConnection_data() {
    QTest::addColumn<int>("operation");
    // The order of the names must follow the cases in notSentWithoutProtocolOrConnection: index 16
    // reaches the default branch. Each name doubles as the data tag that the disconnected warning
    // must start with.
    const char* const names[] = {"synchronize",
                                 "loadCurrentStatus",
                                 "loadCurrentSettings",
                                 "loadCurrentCycleResults",
                                 "loadScrewListMetaData",
                                 "loadTestUnbalanceDeltaListMetaData",
                                 "loadWeightPositionsFromLastCycle",
                                 "loadScrewList",
                                 "loadTestUnbalanceDeltaList",
                                 "addScrewList",
                                 "saveScrewList",
                                 "deleteScrewList",
                                 "addTestUnbalanceDeltaList",
                                 "saveTestUnbalanceDeltaList",
                                 "deleteTestUnbalanceDeltaList",
                                 "switchCurrentSettings",
                                 "changeCurrentSettings"};
    for (int operation = 0; operation < int(std::size(names)); ++operation)
        QTest::newRow(names[operation]) << operation;
}

void tst_ManualBalancingStorage::notSentWithoutProtocolOrConnection() {
    // Each operation is checked twice: once against an application without a protocol and once
    // against a disconnected unit. Both times it must return false, log the matching line and send
    // nothing.
    QFETCH(int, operation);
    const mb::storage::StorageListId id(2);
    // Maps the data row to one call. Cases 0 to 15 match the names in order, and the default
    // branch covers row 16.
    const auto call = [&](Storage& s) {
        switch (operation) {
        case 0:
            return s.synchronize();
        case 1:
            return s.loadCurrentStatus();
        case 2:
            return s.loadCurrentSettings();
        case 3:
            return s.loadCurrentCycleResults();
        case 4:
            return s.loadScrewListMetaData();
        case 5:
            return s.loadTestUnbalanceDeltaListMetaData();
        case 6:
            return s.loadWeightPositionsFromLastCycle();
        case 7:
            return s.loadScrewList(id);
        case 8:
            return s.loadTestUnbalanceDeltaList(id);
        case 9:
            return s.addScrewList(screwList(3, {0.5}));
        case 10:
            return s.saveScrewList(screwList(3, {0.5}));
        case 11:
            return s.deleteScrewList(id);
        case 12:
            return s.addTestUnbalanceDeltaList(deltaList(3));
        case 13:
            return s.saveTestUnbalanceDeltaList(deltaList(3));
        case 14:
            return s.deleteTestUnbalanceDeltaList(id);
        case 15:
            return s.switchCurrentSettings(mb::SettingsId(4));
        default:
            return s.changeCurrentSettings(twoPlaneWeights(5));
        }
    };
    // The data tag is the name that the storage is expected to use in its warning.
    const QString name = QString::fromLatin1(QTest::currentDataTag());

    // without protocol
    {
        // An application built from nullptr has no protocol. The block ends before the Fixture
        // below is built, so that application and storage are gone by then.
        quorix::Application::BalancingApplication application(nullptr);
        Storage storage(&application);
        QVERIFY(!call(storage));
        QVERIFY(hasLine(m_log, "ERROR", "protocol is not present"));
        // For synchronize the test also covers init(). Without a protocol it logs the error, stays
        // uninitialized and does not start its timer.
        if (operation == 0) {
            m_log->clear();
            storage.init();
            QVERIFY(hasLine(m_log, "ERROR", "protocol is not present"));
            QCOMPARE(storage.initState(), Storage::eUninitialized);
            QVERIFY(!storage.findChild<QTimer*>()->isActive());
        }
    }
    // disconnected
    Fixture f;
    // Only the disconnect happens after the connected setup. Dropping the requests sent so far and
    // clearing the log leave only what the call itself causes.
    f.harness.setConnectState(Device::eDisconnected_broken);
    f.harness.takeSent();
    m_log->clear();
    QVERIFY(!call(f.storage));
    // The expected warning names the operation and the device's identifier string.
    const QString line = QStringLiteral("%1 not sent - device %2 is not connected")
                             .arg(name, f.harness.device.deviceInfo()->getIdentifierString());
    QVERIFY2(hasLine(m_log, "WARN", line.toStdString()), qPrintable(line));
    QCOMPARE(f.harness.takeSent(), QStringList());
}

// Runs the tests with a core application and no GUI. The moc include that follows is needed
// because the Q_OBJECT class is declared in this source file.
QTEST_GUILESS_MAIN(tst_ManualBalancingStorage)
#include "tst_manualbalancingstorage.moc"
