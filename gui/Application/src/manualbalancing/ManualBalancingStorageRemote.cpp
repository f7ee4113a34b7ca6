/*
 * Keeps a copy of a unit's manual-balancing store current over BalancingProtocol and answers the
 * Storage reads from that copy. init() connects the protocol's reply signals and starts a
 * synchronization in which each item in m_items goes from eOutOfSync to eSyncInProgress when its
 * request is sent, and to eSynchronized when its handler stores the reply. After each reply,
 * doNextSyncStep() sends only the requests whose dependencies are met: meta data and last weight
 * positions first, then settings, then the lists the settings use and the cycle results. The
 * overall state is derived from the items, and reaching eSynchronized during init emits initDone.
 */
#include "manualbalancing/ManualBalancingStorageRemote.h"

#include "QX5200Protocol/BalancingProtocol.h"
#include "balancing/BalancingApplication.h"
#include "device/Device.h"

#include "communication/MessageSubType.h"
#include "manual_balancing/MemoryStorageAdapter.h"

#include "logtap/Log4CxxPrintWrapper.h"
#include "logtap/ScopedBlockIndentation.h"

#include <algorithm>

using log4cxx::Level;
using log4cxx::Log4CxxPrintWrapper;
using log4cxx::helpers::ScopedBlockIndentation;
using quorix::QX5200Protocol::BalancingProtocol;
namespace bal = common_messages::balancing;
namespace mb = manual_balancing;
using mb::storage::ScrewList;
using mb::storage::StorageListId;
using mb::storage::StorageListMetaData;

namespace quorix::Application {

// Everything fetched from the unit. The adapter holds the settings, the fixed weights derived from
// screw lists, the delta lists, the cycle results and the last weight positions; metaData and
// screwLists hold what the adapter has no place for. cache() creates it lazily.
struct ManualBalancingStorageRemote::Cache {
    mb::MemoryStorageAdapter adapter;
    // Screw lists, then test-unbalance delta lists.
    StorageListMetaData metaData[2];
    // The screw lists in use, indexed by plane 0 or 1; the adapter sees them only as fixed weights
    // built from their screws.
    ScrewList screwLists[2];
};

// What the two kinds of stored list share in synchronization.
struct ManualBalancingStorageRemote::ListKind {
    // Name of the list kind in log messages, such as the stale-meta-data line.
    const char* noun;
    // Compensation word used in the trace line logged when a plane uses another method.
    const char* compensation;
    // The compensation method a plane must use for this kind of list to matter; syncPlaneList
    // marks any other plane synchronized without a request.
    mb::CompensationMethod method;
    // Slot in Cache::metaData: 0 for screw lists and 1 for delta lists, in the order the Cache
    // comment gives.
    int metaDataIndex;
    Item metaDataItem;
    // Per-plane items: index 0 for plane 1 and index 1 for plane 2.
    Item planeItems[2];
    // Protocol calls that fetch the meta data, and one list by id; both the load slots and the
    // sync steps go through these.
    bool (BalancingProtocol::*requestMetaData)();
    bool (BalancingProtocol::*requestList)(StorageListId);
};

namespace {

using Remote = ManualBalancingStorageRemote;

// Screw lists use slot 0 of Cache::metaData and apply to planes with screw compensation.
const Remote::ListKind kScrewLists{"screw list",
                                   "screw",
                                   mb::eScrewCompensation,
                                   0,
                                   Remote::ItemScrewListMetaData,
                                   {Remote::ItemScrewListPlane1, Remote::ItemScrewListPlane2},
                                   &BalancingProtocol::requestManualBalancingScrewListMetaData,
                                   &BalancingProtocol::requestManualBalancingScrewList};
// Delta lists use slot 1 and apply to planes with weight compensation.
const Remote::ListKind kDeltaLists{
    "test unbalance delta list",
    "weight",
    mb::eWeightCompensation,
    1,
    Remote::ItemTestUnbalanceDeltaListMetaData,
    {Remote::ItemTestUnbalanceDeltaListPlane1, Remote::ItemTestUnbalanceDeltaListPlane2},
    &BalancingProtocol::requestManualBalancingTestUnbalanceDeltaListMetaData,
    &BalancingProtocol::requestManualBalancingTestUnbalanceDeltaList};

// Built on operator== alone, so the compared types need no operator!=.
template <class T>
bool differs(const T& a, const T& b) {
    return !(a == b);
}

// Numeric id of a settings object, the form in which switch, change and the settings handler
// compare ids.
int idOf(const mb::Settings& settings) {
    return settings.getId()->getId();
}

} // namespace

// The signals and texts of one kind of list message.
template <class List>
struct ManualBalancingStorageRemote::ListMessage {
    using Storage = ManualBalancingStorage;
    // Sub-type of a fetch message. listReceived reads a reply's offset from it as the operation: 0
    // fetch, 1 add, 2 change, 3 delete.
    quint16 fetchSubType;
    const char* noun;
    // Signals of ManualBalancingStorage to emit on success, called through member pointers.
    void (Storage::*received)(const List&);
    void (Storage::*added)(const List&);
    void (Storage::*changed)(const List&);
    void (Storage::*deleted)(const StorageListId&);
    // Failure signals, one per operation, each given a reason text built in listReceived.
    void (Storage::*loadFailed)(const StorageListId&, const QString&);
    void (Storage::*addFailed)(const List&, const QString&);
    void (Storage::*saveFailed)(const List&, const QString&);
    void (Storage::*deleteFailed)(const StorageListId&, const QString&);
    // Cache update that runs after a successful fetch or change, but not after an add or a delete.
    void (ManualBalancingStorageRemote::*receivedOrChanged)(const List&);
};

ManualBalancingStorageRemote::ManualBalancingStorageRemote(BalancingApplication* balancingApplication,
                                                           QObject* parent)
    : ManualBalancingStorage(balancingApplication, parent)
    , m_initTimer(this) {
    // Single-shot: one timeout per init(). init() starts it, and completion stops it.
    m_initTimer.setSingleShot(true);
    m_initTimer.setInterval(INIT_TIMEOUT_MS);
    // onInitTimeout ignores the timeout unless init is still in progress.
    connect(&m_initTimer, &QTimer::timeout, this, &ManualBalancingStorageRemote::onInitTimeout);
    // Every item starts out of sync until a synchronization fetches it.
    m_items.fill(eOutOfSync);
    // Registers the two log budgets with the device's log budget; without an application or a
    // device they stay unattached.
    if (balancingApplication && balancingApplication->device())
        balancingApplication->device()->logBudget().attach({&m_unitWarnings, &m_settingsLog});
}

ManualBalancingStorageRemote::~ManualBalancingStorageRemote() = default;

const log4cxx::LoggerPtr& ManualBalancingStorageRemote::getLogger() {
    static const log4cxx::LoggerPtr logger =
        log4cxx::Logger::getLogger("quorix.Application.ManualBalancingStorageRemote");
    return logger;
}

// Name of an init state for logs; any other value gives a marked placeholder.
const char* ManualBalancingStorageRemote::initStateToString(int state) {
    switch (state) {
    case eUninitialized:
        return "eUninitialized";
    case eInitializing:
        return "eInitializing";
    case eInitialized:
        return "eInitialized";
    default:
        return "???InitState???";
    }
}

const char* ManualBalancingStorageRemote::itemName(int item) {
    static const char* const names[ItemCount] = {"settings",
                                                 "cycleResults",
                                                 "screwListMetaData",
                                                 "screwListPlane1",
                                                 "screwListPlane2",
                                                 "testUnbalanceDeltaListMetaData",
                                                 "testUnbalanceDeltaListPlane1",
                                                 "testUnbalanceDeltaListPlane2",
                                                 "weightPositionsFromLastCycle"};
    return item >= 0 && item < ItemCount ? names[item] : "???";
}

// Overrides the INIT_TIMEOUT_MS interval set in the constructor.
void ManualBalancingStorageRemote::setInitTimeoutForTesting(int milliseconds) {
    m_initTimer.setInterval(milliseconds);
}

// Creates the Cache on first use. Every write path goes through here, so the Cache exists once
// anything has been stored.
ManualBalancingStorageRemote::Cache& ManualBalancingStorageRemote::cache() {
    if (!m_cache)
        m_cache = std::make_unique<Cache>();
    return *m_cache;
}

// Read path that never allocates. While no Cache exists it returns one shared default-constructed
// Cache, so reads before init() get default values.
const ManualBalancingStorageRemote::Cache& ManualBalancingStorageRemote::cachedValues() const {
    static const Cache defaults;
    return m_cache ? *m_cache : defaults;
}

// Storage ------------------------------------------------------------------------------------------------

const mb::Settings& ManualBalancingStorageRemote::getSettings() const {
    // All the Storage reads go through cachedValues(), so they reflect only what synchronization
    // or the save methods have stored.
    return cachedValues().adapter.getSettings();
}

const mb::FixedWeightsList& ManualBalancingStorageRemote::getFixedWeightsList(mb::AffectedPlane plane) const {
    return cachedValues().adapter.getFixedWeightsList(plane);
}

const mb::TestUnbalanceDeltaList&
ManualBalancingStorageRemote::getTestUnbalanceDeltaList(mb::AffectedPlane plane) const {
    return cachedValues().adapter.getTestUnbalanceDeltaList(plane);
}

const mb::CycleResults& ManualBalancingStorageRemote::getResults() const {
    return cachedValues().adapter.getResults();
}

// Writes only to the local cache; nothing is sent to the unit.
bool ManualBalancingStorageRemote::saveResults(const mb::CycleResults& results) {
    return cache().adapter.saveResults(results);
}

const mb::WeightPositionsFromLastCycle&
ManualBalancingStorageRemote::getWeightPositionsFromLastCycle() const {
    return cachedValues().adapter.getWeightPositionsFromLastCycle();
}

bool ManualBalancingStorageRemote::saveWeightPositionsFromLastCycle(
    const mb::WeightPositionsFromLastCycle& positions) {
    return cache().adapter.saveWeightPositionsFromLastCycle(positions);
}

// Getters ------------------------------------------------------------------------------------------------

bool ManualBalancingStorageRemote::isInitialized() const {
    // True only once a synchronization started by init() has reached eSynchronized; a new init()
    // makes it false again until that run completes.
    return m_initState == eInitialized;
}

// Returns the stored overall state, which setSyncState updates from doNextSyncStep and from the
// init timeout.
ManualBalancingStorage::SyncState ManualBalancingStorageRemote::syncState() const {
    return m_syncState;
}

bool ManualBalancingStorageRemote::isSynchronized() const {
    return m_syncState == eSynchronized;
}

// Returns a copy of the cached meta data, or the default value before the first meta data reply.
StorageListMetaData ManualBalancingStorageRemote::screwListMetaData() const {
    return cachedValues().metaData[kScrewLists.metaDataIndex];
}

StorageListMetaData ManualBalancingStorageRemote::testUnbalanceDeltaListMetaData() const {
    return cachedValues().metaData[kDeltaLists.metaDataIndex];
}

// The plane 1 screw list as last stored by screwListReceivedOrChanged, returned as a copy.
ScrewList ManualBalancingStorageRemote::screwListPlane1() const {
    return cachedValues().screwLists[0];
}

ScrewList ManualBalancingStorageRemote::screwListPlane2() const {
    return cachedValues().screwLists[1];
}

// Delta lists live in the adapter, so these read through getTestUnbalanceDeltaList.
mb::TestUnbalanceDeltaList ManualBalancingStorageRemote::testUnbalanceDeltaListPlane1() const {
    return getTestUnbalanceDeltaList(mb::ePlane1);
}

mb::TestUnbalanceDeltaList ManualBalancingStorageRemote::testUnbalanceDeltaListPlane2() const {
    return getTestUnbalanceDeltaList(mb::ePlane2);
}

// Sending ------------------------------------------------------------------------------------------------

BalancingProtocol* ManualBalancingStorageRemote::sendingProtocol(const char* operation) const {
    // Null when there is no application; otherwise whatever protocolForSending returns for the
    // operation name and this logger. Every caller checks for null.
    return m_balancingApplication ? m_balancingApplication->protocolForSending(operation, getLogger())
                                  : nullptr;
}

// False when no protocol is available or the protocol call itself reports failure; the reply comes
// later through the handlers that init() connects.
bool ManualBalancingStorageRemote::request(const char* operation, bool (BalancingProtocol::*call)()) {
    BalancingProtocol* protocol = sendingProtocol(operation);
    return protocol && (protocol->*call)();
}

// Same as request() for protocol calls that take a list id.
bool ManualBalancingStorageRemote::requestList(const char* operation, StorageListId id,
                                               bool (BalancingProtocol::*call)(StorageListId)) {
    BalancingProtocol* protocol = sendingProtocol(operation);
    return protocol && (protocol->*call)(id);
}

bool ManualBalancingStorageRemote::loadCurrentStatus() {
    return request("loadCurrentStatus", &BalancingProtocol::requestManualBalancingStatus);
}

bool ManualBalancingStorageRemote::loadCurrentSettings() {
    // The load slots send one request each and do not mark any item in progress; their replies
    // still update the cache and items through the same handlers as synchronization.
    return request("loadCurrentSettings", &BalancingProtocol::requestManualBalancingCurrentSettings);
}

bool ManualBalancingStorageRemote::loadCurrentCycleResults() {
    return request("loadCurrentCycleResults", &BalancingProtocol::requestManualBalancingCurrentCycleResults);
}

bool ManualBalancingStorageRemote::loadScrewListMetaData() {
    return request("loadScrewListMetaData", kScrewLists.requestMetaData);
}

bool ManualBalancingStorageRemote::loadTestUnbalanceDeltaListMetaData() {
    return request("loadTestUnbalanceDeltaListMetaData", kDeltaLists.requestMetaData);
}

bool ManualBalancingStorageRemote::loadWeightPositionsFromLastCycle() {
    return request("loadWeightPositionsFromLastCycle",
                   &BalancingProtocol::requestManualBalancingWeightPositionsFromLastCycle);
}

bool ManualBalancingStorageRemote::loadScrewList(StorageListId id) {
    return requestList("loadScrewList", id, kScrewLists.requestList);
}

bool ManualBalancingStorageRemote::loadTestUnbalanceDeltaList(StorageListId id) {
    return requestList("loadTestUnbalanceDeltaList", id, kDeltaLists.requestList);
}

// Uses the same requestList path as loading, with the protocol's delete call.
bool ManualBalancingStorageRemote::deleteScrewList(StorageListId id) {
    return requestList("deleteScrewList", id, &BalancingProtocol::sendManualBalancingStorageDeleteScrewList);
}

bool ManualBalancingStorageRemote::deleteTestUnbalanceDeltaList(StorageListId id) {
    return requestList("deleteTestUnbalanceDeltaList", id,
                       &BalancingProtocol::sendManualBalancingStorageDeleteTestUnbalanceDeltaList);
}

// Wraps the list in a protocol message built from its address and sends it; false only when no
// protocol exists or the send fails.
bool ManualBalancingStorageRemote::addScrewList(const ScrewList& list) {
    BalancingProtocol* protocol = sendingProtocol("addScrewList");
    return protocol &&
           protocol->sendManualBalancingStorageAddScrewList(bal::CManualBalancingScrewList(&list));
}

bool ManualBalancingStorageRemote::saveScrewList(const ScrewList& list) {
    BalancingProtocol* protocol = sendingProtocol("saveScrewList");
    return protocol &&
           protocol->sendManualBalancingStorageChangeScrewList(bal::CManualBalancingScrewList(&list));
}

bool ManualBalancingStorageRemote::addTestUnbalanceDeltaList(const mb::TestUnbalanceDeltaList& list) {
    BalancingProtocol* protocol = sendingProtocol("addTestUnbalanceDeltaList");
    return protocol && protocol->sendManualBalancingStorageAddTestUnbalanceDeltaList(
                           bal::CManualBalancingTestUnbalanceDeltaList(&list));
}

bool ManualBalancingStorageRemote::saveTestUnbalanceDeltaList(const mb::TestUnbalanceDeltaList& list) {
    BalancingProtocol* protocol = sendingProtocol("saveTestUnbalanceDeltaList");
    return protocol && protocol->sendManualBalancingStorageChangeTestUnbalanceDeltaList(
                           bal::CManualBalancingTestUnbalanceDeltaList(&list));
}

bool ManualBalancingStorageRemote::switchCurrentSettings(mb::SettingsId id) {
    Log4CxxPrintWrapper::print(getLogger(), Level::getTrace(), "switchCurrentSettings(%d) called",
                               int(id.getId()));
    // Returns false without sending when the id already equals the cached settings' id. For
    // example, switchCurrentSettings(4) sends nothing while the cached settings have id 4. Before
    // init() the comparison is made against default settings.
    if (int(id.getId()) == idOf(getSettings()))
        return false;
    BalancingProtocol* protocol = sendingProtocol("switchCurrentSettings");
    if (!protocol)
        return false;
    Log4CxxPrintWrapper::print(getLogger(), Level::getInfo(), "sending switch current settings to %d",
                               int(id.getId()));
    // The result shows only whether the message went out; the unit's answer is handled in
    // onManualBalancingSwitchSettingsReceived.
    return protocol->sendManualBalancingSwitchCurrentSettings(id);
}

bool ManualBalancingStorageRemote::changeCurrentSettings(const mb::Settings& settings) {
    Log4CxxPrintWrapper::print(getLogger(), Level::getTrace(), "changeCurrentSettings() called");
    // Compares with the cached settings through operator==, so unchanged settings send nothing and
    // return false.
    if (settings == getSettings())
        return false;
    BalancingProtocol* protocol = sendingProtocol("changeCurrentSettings");
    if (!protocol)
        return false;
    Log4CxxPrintWrapper::print(getLogger(), Level::getInfo(),
                               "sending change current settings (id=%d, name=%s, ...)", idOf(settings),
                               settings.getName().c_str());
    // Success here means the message was sent; the cache changes only when a settings message
    // comes back.
    return protocol->sendManualBalancingCurrentSettings(bal::CManualBalancingSettings(&settings));
}

// Start-up and synchronization -----------------------------------------------------------------------------

void ManualBalancingStorageRemote::init() {
    // A second call while initializing is ignored; a call in any other state, including after
    // completion, starts over.
    if (m_initState == eInitializing)
        return;
    BalancingProtocol* protocol = sendingProtocol("init");
    // Without a protocol, init stays in its current state and no timer runs.
    if (!protocol)
        return;
    // Creates the cache up front, so the handlers and the getters work on the same object.
    cache();
    m_initState = eInitializing;
    // Started before any request is sent, so the timeout covers the whole first synchronization.
    m_initTimer.start();
    // Drops the connections from an earlier init(), so each handler is connected once and runs
    // only once per message.
    disconnect(protocol, nullptr, this, nullptr);
    connect(protocol, &BalancingProtocol::manualBalancingSettingsReceived, this,
            &ManualBalancingStorageRemote::onManualBalancingSettingsReceived);
    connect(protocol, &BalancingProtocol::manualBalancingSwitchSettingsReceived, this,
            &ManualBalancingStorageRemote::onManualBalancingSwitchSettingsReceived);
    connect(protocol, &BalancingProtocol::manualBalancingCycleResultsReceived, this,
            &ManualBalancingStorageRemote::onManualBalancingCycleResultsReceived);
    connect(protocol, &BalancingProtocol::manualBalancingScrewListMetaDataReceived, this,
            &ManualBalancingStorageRemote::onManualBalancingScrewListMetaDataReceived);
    connect(protocol, &BalancingProtocol::manualBalancingScrewListReceived, this,
            &ManualBalancingStorageRemote::onManualBalancingScrewListReceived);
    connect(protocol, &BalancingProtocol::manualBalancingTestUnbalanceDeltaListMetaDataReceived, this,
            &ManualBalancingStorageRemote::onManualBalancingTestUnbalanceDeltaListMetaDataReceived);
    connect(protocol, &BalancingProtocol::manualBalancingTestUnbalanceDeltaListReceived, this,
            &ManualBalancingStorageRemote::onManualBalancingTestUnbalanceDeltaListReceived);
    connect(protocol, &BalancingProtocol::manualBalancingWeightPositionsFromLastCycleReceived, this,
            &ManualBalancingStorageRemote::onManualBalancingWeightPositionsFromLastCycleReceived);
    // Marks all items out of sync and sends the first requests; onSynchronizationStateChanged
    // detects completion.
    synchronize();
}

void ManualBalancingStorageRemote::onInitTimeout() {
    // A timeout that fires after completion or after a reset does nothing.
    if (m_initState != eInitializing)
        return;
    m_initTimer.stop();
    Log4CxxPrintWrapper::print(getLogger(), Level::getWarn(), "init() did not complete within 5 seconds");
    ScopedBlockIndentation indentation;
    logStateDump();
    // Disconnects the handlers so that late replies cannot change the reset state; a new init()
    // connects them again.
    if (BalancingProtocol* protocol = m_balancingApplication ? m_balancingApplication->protocol() : nullptr)
        disconnect(protocol, nullptr, this, nullptr);
    Log4CxxPrintWrapper::print(getLogger(), Level::getTrace(), "reset init state to eUninitialized");
    // Everything returns to its starting state, so isInitialized() is false and a new init() runs
    // a full synchronization.
    m_initState = eUninitialized;
    Log4CxxPrintWrapper::print(getLogger(), Level::getTrace(), "reset sync state(s) to eOutOfSync");
    // Resets the items before the overall state, so receivers of the state change already see the
    // items reset.
    setAllItems(eOutOfSync);
    setSyncState(eOutOfSync);
}

void ManualBalancingStorageRemote::logStateDump() const {
    Log4CxxPrintWrapper::print(getLogger(), Level::getTrace(), "init state: (%d) %s", int(m_initState),
                               initStateToString(m_initState));
    Log4CxxPrintWrapper::print(getLogger(), Level::getTrace(), "sync state: (%d) %s", int(m_syncState),
                               syncStateToString(m_syncState));
    // The per-item lines are built only when trace output is enabled.
    if (!Log4CxxPrintWrapper::isEnabled(getLogger(), Level::getTrace()))
        return;
    ScopedBlockIndentation indentation;
    for (int item = 0; item < ItemCount; ++item) {
        // Item name plus a colon, padded to 32 characters so the states line up in one column.
        const QString name =
            QString::fromLatin1(itemName(item)).append(QLatin1Char(':')).leftJustified(32, ' ');
        Log4CxxPrintWrapper::print(getLogger(), Level::getTrace(), "%s(%d) %s", qPrintable(name),
                                   int(m_items[item]), syncStateToString(m_items[item]));
    }
}

// Fails only when no protocol is available. Otherwise it returns true even if the first requests
// fail to send, because doNextSyncStep ignores their results.
bool ManualBalancingStorageRemote::synchronize() {
    if (!sendingProtocol("synchronize"))
        return false;
    Log4CxxPrintWrapper::print(getLogger(), Level::getDebug(),
                               "starting complete synchronization of current settings and dependencies");
    // Every item must be fetched again, even data the cache already holds.
    setAllItems(eOutOfSync);
    setSyncState(eSyncInProgress);
    doNextSyncStep();
    return true;
}

void ManualBalancingStorageRemote::setAllItems(SyncState state) {
    m_items.fill(state);
}

// Combines the item states: eSynchronized only when every item is synchronized, otherwise
// eSyncInProgress if any item is in progress, otherwise eOutOfSync. For example, all items
// synchronized but one out of sync gives eOutOfSync.
ManualBalancingStorage::SyncState ManualBalancingStorageRemote::aggregate() const {
    const auto all = [this](SyncState state) {
        return std::all_of(m_items.begin(), m_items.end(), [state](SyncState item) { return item == state; });
    };
    if (all(eSynchronized))
        return eSynchronized;
    if (std::find(m_items.begin(), m_items.end(), eSyncInProgress) != m_items.end())
        return eSyncInProgress;
    return eOutOfSync;
}

void ManualBalancingStorageRemote::setSyncState(SyncState state) {
    // Drops repeated states, so synchronizationStateChanged fires only on real changes.
    if (state == m_syncState)
        return;
    Log4CxxPrintWrapper::print(getLogger(), Level::getDebug(), "change state from %s(%d) to %s(%d)",
                               syncStateToString(m_syncState), int(m_syncState), syncStateToString(state),
                               int(state));
    m_syncState = state;
    // Runs before the signal, so initDone is emitted ahead of synchronizationStateChanged on the
    // completing transition.
    onSynchronizationStateChanged();
    Q_EMIT synchronizationStateChanged();
}

void ManualBalancingStorageRemote::onSynchronizationStateChanged() {
    // Acts only on the transition to eSynchronized during init; later synchronizations emit no
    // initDone.
    if (m_initState != eInitializing || m_syncState != eSynchronized)
        return;
    m_initState = eInitialized;
    m_initTimer.stop();
    Log4CxxPrintWrapper::print(getLogger(), Level::getDebug(), "initialization complete");
    Q_EMIT initDone();
}

void ManualBalancingStorageRemote::doNextSyncStep() {
    QX_LOG_TRACE(getLogger(), "doNextSyncStep() called");
    ScopedBlockIndentation indentation;
    // Without a protocol no step runs, and all item states stay as they are.
    BalancingProtocol* protocol = m_balancingApplication ? m_balancingApplication->protocol() : nullptr;
    if (!protocol)
        return;
    // Checked before anything is sent: when every item is done, the step only settles the overall
    // state.
    const bool allSynchronized =
        std::all_of(m_items.begin(), m_items.end(), [](SyncState item) { return item == eSynchronized; });
    // Nothing is left to do, and the state has already been reported.
    if (allSynchronized && m_syncState == eSynchronized) {
        QX_LOG_TRACE(getLogger(), "already syncrhonized -> return");
        return;
    }
    // The last reply of a synchronization lands here and moves the state to eSynchronized, which
    // also completes init.
    if (allSynchronized && m_syncState == eSyncInProgress) {
        Log4CxxPrintWrapper::print(getLogger(), Level::getDebug(), "synchronization complete");
        setSyncState(eSynchronized);
        return;
    }
    const bool anyInProgress = std::find(m_items.begin(), m_items.end(), eSyncInProgress) != m_items.end();
    const bool anyOutOfSync = std::find(m_items.begin(), m_items.end(), eOutOfSync) != m_items.end();
    // Some items are out of sync while nothing is pending and no round is marked running. The
    // state passes through eOutOfSync to eSyncInProgress, so listeners see a new round start.
    if (!anyInProgress && anyOutOfSync && m_syncState != eSyncInProgress) {
        setSyncState(eOutOfSync);
        setSyncState(eSyncInProgress);
    }
    // Meta data of both list kinds depends on nothing and is requested first, so that lists can
    // later be checked against it.
    for (const ListKind* kind : {&kScrewLists, &kDeltaLists}) {
        if (m_items[kind->metaDataItem] == eOutOfSync) {
            setItem(kind->metaDataItem, eSyncInProgress);
            (protocol->*kind->requestMetaData)();
            Log4CxxPrintWrapper::print(getLogger(), Level::getDebug(), "requesting %s meta data", kind->noun);
        }
    }
    // Weight positions depend on nothing else and are fetched in the same first round.
    if (m_items[ItemWeightPositionsFromLastCycle] == eOutOfSync) {
        setItem(ItemWeightPositionsFromLastCycle, eSyncInProgress);
        protocol->requestManualBalancingWeightPositionsFromLastCycle();
        Log4CxxPrintWrapper::print(getLogger(), Level::getDebug(),
                                   "requesting weight positions from last cycle");
    }
    // Settings wait for both meta data items, because syncPlaneList checks the settings' list ids
    // against that meta data.
    if (m_items[ItemSettings] == eOutOfSync && m_items[ItemScrewListMetaData] == eSynchronized &&
        m_items[ItemTestUnbalanceDeltaListMetaData] == eSynchronized) {
        setItem(ItemSettings, eSyncInProgress);
        protocol->requestManualBalancingCurrentSettings();
        Log4CxxPrintWrapper::print(getLogger(), Level::getDebug(), "requesting current settings");
    }
    // Screw lists need synchronized settings and synchronized screw meta data; syncListsOf returns
    // early otherwise.
    syncListsOf(kScrewLists);
    // Cycle results are fetched only once settings are synchronized, and again whenever a settings
    // switch marks them out of sync.
    if (m_items[ItemCycleResults] == eOutOfSync && m_items[ItemSettings] == eSynchronized) {
        setItem(ItemCycleResults, eSyncInProgress);
        protocol->requestManualBalancingCurrentCycleResults();
        Log4CxxPrintWrapper::print(getLogger(), Level::getDebug(), "requesting current cycle results");
    }
    // Delta lists come last, after the same settings and meta data checks.
    syncListsOf(kDeltaLists);
    // Recomputes the overall state from the items after the requests above, for example
    // eSyncInProgress while any request is pending.
    setSyncState(aggregate());
}

void ManualBalancingStorageRemote::syncListsOf(const ListKind& kind) {
    // Both the kind's meta data and the settings are needed to know which list each plane uses and
    // whether that list exists.
    if (m_items[kind.metaDataItem] != eSynchronized || m_items[ItemSettings] != eSynchronized)
        return;
    // Handles only out-of-sync planes; a plane in progress is already waiting for a reply.
    if (m_items[kind.planeItems[0]] == eOutOfSync) {
        Log4CxxPrintWrapper::print(getLogger(), Level::getDebug(), "synchronize used %s on plane 1",
                                   kind.noun);
        syncPlaneList(kind, 0);
    }
    if (m_items[kind.planeItems[1]] == eOutOfSync) {
        // With single-plane settings, plane 2 needs no list and is marked done at once.
        if (getSettings().isTwoPlane()) {
            Log4CxxPrintWrapper::print(getLogger(), Level::getDebug(), "synchronize used %s on plane 2",
                                       kind.noun);
            syncPlaneList(kind, 1);
        } else {
            setItem(kind.planeItems[1], eSynchronized);
        }
    }
}

void ManualBalancingStorageRemote::syncPlaneList(const ListKind& kind, int plane) {
    ScopedBlockIndentation indentation;
    const Item item = kind.planeItems[plane];
    const mb::Settings& settings = getSettings();
    const mb::PlaneSettings* planeSettings = plane == 0 ? settings.getPlane1() : settings.getPlane2();
    // Each early exit marks the plane item synchronized, because the plane needs no list of this
    // kind.
    if (!planeSettings) {
        QX_LOG_TRACE(getLogger(), "plane settings do not exist => return");
        setItem(item, eSynchronized);
        return;
    }
    // For example, a plane using weight compensation needs no screw list, so its screw item is
    // done.
    if (planeSettings->getCompensationMethod() != kind.method) {
        QX_LOG_TRACE(getLogger(), "plane does not use %s compensation => return", kind.compensation);
        setItem(item, eSynchronized);
        return;
    }
    // usedListId gives 0 when the plane has no compensation settings of this kind or when they
    // reference list 0.
    const int id = usedListId(kind, settings, plane);
    if (id == 0) {
        Log4CxxPrintWrapper::print(getLogger(), Level::getDebug(), "plane %d uses no %s", plane + 1,
                                   kind.noun);
        setItem(item, eSynchronized);
        return;
    }
    const StorageListId listId(id);
    // An id missing from the cached meta data means the meta data is stale. The meta data item
    // goes back to out of sync so the next step fetches it again, and the plane item stays out of
    // sync to be retried after that.
    if (!cachedValues().metaData[kind.metaDataIndex].contains(listId)) {
        Log4CxxPrintWrapper::print(getLogger(), Level::getDebug(), "%s meta data seems to be out of sync",
                                   kind.noun);
        setItem(kind.metaDataItem, eOutOfSync);
        return;
    }
    setItem(item, eSyncInProgress);
    // Once initialized, a list already cached for either plane with the same id is reused instead
    // of fetched, for example when plane 2 switches to the id plane 1 already holds. During init,
    // every list is fetched.
    if (m_initState == eInitialized) {
        for (int source : {0, 1}) {
            if (cachedListId(kind, source) == id) {
                Log4CxxPrintWrapper::print(getLogger(), Level::getDebug(),
                                           "using %s (id=%d) from cache (in use on plane %d)", kind.noun, id,
                                           source + 1);
                useCachedList(kind, source);
                return;
            }
        }
    }
    // The plane item stays in progress until the list reply passes through listReceived.
    Log4CxxPrintWrapper::print(getLogger(), Level::getDebug(), "requesting %s (id=%d)", kind.noun, id);
    (m_balancingApplication->protocol()->*kind.requestList)(listId);
}

// Id of the list a plane's settings use, or 0 when the plane or its compensation settings are
// absent. Plane index 1 counts only in two-plane settings, and the compensation method itself is
// not checked here.
int ManualBalancingStorageRemote::usedListId(const ListKind& kind, const mb::Settings& settings,
                                             int plane) const {
    const mb::PlaneSettings* planeSettings = plane == 0              ? settings.getPlane1()
                                             : settings.isTwoPlane() ? settings.getPlane2()
                                                                     : nullptr;
    if (!planeSettings)
        return 0;
    if (kind.method == mb::eScrewCompensation) {
        const mb::ScrewCompensationSettings* screws = planeSettings->getScrewCompensationSettings();
        return screws ? screws->getScrewListId() : 0;
    }
    const mb::WeightCompensationSettings* weights = planeSettings->getWeightCompensationSettings();
    return weights ? weights->getTestUnbalanceDeltaListId() : 0;
}

// Id of the list cached for a plane: screw lists come from screwLists, delta lists from the
// adapter.
int ManualBalancingStorageRemote::cachedListId(const ListKind& kind, int plane) const {
    const Cache& values = cachedValues();
    return kind.method == mb::eScrewCompensation
               ? values.screwLists[plane].getId()->getId()
               : values.adapter.getTestUnbalanceDeltaList(mb::AffectedPlane(plane)).getId()->getId();
}

// Feeds a cached list through the normal received path, which stores it for each plane that uses
// its id and marks those plane items synchronized.
void ManualBalancingStorageRemote::useCachedList(const ListKind& kind, int plane) {
    // copies: the handlers may replace the cached lists
    if (kind.method == mb::eScrewCompensation)
        screwListReceivedOrChanged(ScrewList(cache().screwLists[plane]));
    else
        deltaListReceivedOrChanged(cache().adapter.getTestUnbalanceDeltaList(mb::AffectedPlane(plane)));
}

// Received lists -----------------------------------------------------------------------------------------

void ManualBalancingStorageRemote::screwListReceivedOrChanged(const ScrewList& list) {
    // Applies a screw list to every plane whose settings use its id, and to plane 2 when the
    // settings are single-plane. Any other list leaves both the cache and the items untouched.
    const int id = list.getId()->getId();
    QX_LOG_TRACE(getLogger(), "screw list received/changed (id=%d, name=%s)", id, list.getName().c_str());
    Cache& values = cache();
    const mb::Settings& settings = values.adapter.getSettings();
    bool updated = false;
    for (int plane : {0, 1}) {
        const int used = usedListId(kScrewLists, settings, plane);
        if (!((used != 0 && used == id) || (plane == 1 && !settings.isTwoPlane())))
            continue;
        // Only a differing list replaces the cache, so identical fetches do not emit
        // usedScrewListsChanged.
        if (differs(values.screwLists[plane], list)) {
            Log4CxxPrintWrapper::print(getLogger(), Level::getDebug(),
                                       "screw list (id=%d, name=%s) is in use on plane %d but differs from "
                                       "cached one => updating cache",
                                       id, list.getName().c_str(), plane + 1);
            values.screwLists[plane] = list;
            // The adapter gets the screw weights, in screw order, as the plane's fixed weights
            // list, keeping both views of the list in step.
            mb::FixedWeightsList weights;
            for (const mb::storage::Screw& screw : list.getScrews())
                weights.addWeight(screw.getWeight());
            values.adapter.setFixedWeightsList(mb::AffectedPlane(plane), weights);
            updated = true;
        }
        // Marked synchronized even when unchanged, which ends the plane's pending request.
        setItem(kScrewLists.planeItems[plane], eSynchronized);
    }
    // One signal however many planes changed: a list used on both planes updates two caches and
    // emits once.
    if (updated)
        Q_EMIT usedScrewListsChanged();
}

void ManualBalancingStorageRemote::deltaListReceivedOrChanged(const mb::TestUnbalanceDeltaList& received) {
    // a copy: the list may be the cache's own
    const mb::TestUnbalanceDeltaList list(received);
    const int id = list.getId()->getId();
    QX_LOG_TRACE(getLogger(), "test unbalance delta list received/changed (id=%d, name=%s)", id,
                 list.getName().c_str());
    Cache& values = cache();
    // Same plane rule as for screw lists: planes that use the id, plus plane 2 when the settings
    // are single-plane.
    const bool twoPlane = values.adapter.getSettings().isTwoPlane();
    bool updated = false;
    for (int plane : {0, 1}) {
        const int used = usedListId(kDeltaLists, values.adapter.getSettings(), plane);
        if (!((used != 0 && used == id) || (plane == 1 && !twoPlane)))
            continue;
        const mb::AffectedPlane affected = mb::AffectedPlane(plane);
        if (differs(values.adapter.getTestUnbalanceDeltaList(affected), list)) {
            Log4CxxPrintWrapper::print(getLogger(), Level::getDebug(),
                                       "test unbalance delta list (id=%d, name=%s) is in use on plane %d but "
                                       "differs from cached one => updating cache",
                                       id, list.getName().c_str(), plane + 1);
            // The delta list is stored as received, with no derived form.
            values.adapter.setTestUnbalanceDeltaList(affected, list);
            updated = true;
        }
        setItem(kDeltaLists.planeItems[plane], eSynchronized);
    }
    // Emitted once per call if either plane changed.
    if (updated)
        Q_EMIT usedTestUnbalanceDeltaListsChanged();
}

// Handlers -----------------------------------------------------------------------------------------------

const communication::MessageHeader*
ManualBalancingStorageRemote::headerOf(const QX5200Protocol::CProtocolMessage& message) {
    // A message without a header is logged, subject to the warning budget, and returned as null;
    // each handler then drops the message.
    const communication::MessageHeader* header = message.headerData();
    if (!header && admitWarning())
        QX_LOG_LOCATED(getLogger(), Level::getWarn(), "message header is missing");
    return header;
}

// True when the unit-warning budget lets one more warning be logged now.
bool ManualBalancingStorageRemote::admitWarning() {
    return m_unitWarnings.admit(getLogger(), Level::getWarn());
}

// Handles a settings reply or indication: stores changed settings, invalidates whatever depends on
// changed values and continues the synchronization.
void ManualBalancingStorageRemote::onManualBalancingSettingsReceived(
    const bal::CManualBalancingSettings& message) {
    const communication::MessageHeader* header = headerOf(message);
    if (!header)
        return;
    // An error emits loadCurrentSettingsFailed and leaves the settings item as it was, so a
    // pending synchronization does not advance.
    if (header->isErrorResponse()) {
        if (admitWarning())
            Log4CxxPrintWrapper::print(getLogger(), Level::getWarn(),
                                       "could not change/fetch current settings");
        Q_EMIT loadCurrentSettingsFailed(QStringLiteral("could not fetch current settings"));
        return;
    }
    // Any other kind of reply is ignored.
    if (!header->isIndicationOrSuccessResponse())
        return;
    Log4CxxPrintWrapper::print(getLogger(), Level::getDebug(), "settings received (baseType=%s, subType=%s)",
                               header->getMessageBaseTypeAsString(), header->getMessageSubTypeAsString());
    const mb::Settings& received = *message.impl();
    // Emitted for every accepted message, even when the settings equal the cached ones.
    Q_EMIT currentSettingsReceived(received);
    Cache& values = cache();
    if (differs(received, values.adapter.getSettings())) {
        const mb::Settings& cached = values.adapter.getSettings();
        // A different id counts as a switch to other settings rather than an edit of the current
        // ones.
        const bool switched = idOf(received) != idOf(cached);
        for (const ListKind* kind : {&kScrewLists, &kDeltaLists}) {
            for (int plane : {0, 1}) {
                // Old and new list ids are compared per kind and plane before the cache is
                // overwritten, because the old settings are read from it. For example, a plane 1
                // screw list changing from 3 to 5 puts ItemScrewListPlane1 out of sync, and the
                // next step fetches list 5.
                const int oldId = usedListId(*kind, cached, plane);
                const int newId = usedListId(*kind, received, plane);
                if (oldId == newId)
                    continue;
                Log4CxxPrintWrapper::print(getLogger(), Level::getDebug(),
                                           "used %s in settings for plane %d changed (oldId=%d, newId=%d)",
                                           kind->noun, plane + 1, oldId, newId);
                setItem(kind->planeItems[plane], eOutOfSync);
            }
        }
        values.adapter.setSettings(received);
        if (switched) {
            if (m_settingsLog.admit(getLogger(), Level::getInfo()))
                Log4CxxPrintWrapper::print(getLogger(), Level::getInfo(), "current settings switched to %d",
                                           idOf(received));
            // The switch signal goes out before currentSettingsChanged, and both come after the
            // cache holds the new settings.
            Q_EMIT currentSettingsSwitched(*received.getId());
            Log4CxxPrintWrapper::print(getLogger(), Level::getDebug(), "invalidating cycle results");
            // New settings can mean other results, so the next step fetches the cycle results
            // again.
            setItem(ItemCycleResults, eOutOfSync);
        } else if (m_settingsLog.admit(getLogger(), Level::getInfo())) {
            Log4CxxPrintWrapper::print(getLogger(), Level::getInfo(),
                                       "values of current settings changed (id=%d)", idOf(received));
        }
        Q_EMIT currentSettingsChanged(received);
    }
    // Settings count as synchronized even when unchanged; doNextSyncStep then requests what was
    // invalidated above or what was waiting on settings.
    setItem(ItemSettings, eSynchronized);
    doNextSyncStep();
}

void ManualBalancingStorageRemote::onManualBalancingSwitchSettingsReceived(
    const bal::CManualBalancingSwitchSettings& message) {
    const communication::MessageHeader* header = headerOf(message);
    if (!header)
        return;
    // Id from the message, used in the failure text and in the comparison below.
    const int id = message.getId().getId();
    if (header->isErrorResponse()) {
        if (admitWarning())
            Log4CxxPrintWrapper::print(getLogger(), Level::getWarn(),
                                       "could not switch current settings to %d", id);
        // The failure signal carries the requested id, and the reason text names it too.
        Q_EMIT switchCurrentSettingsFailed(message.getId(),
                                           QStringLiteral("could not switch current settings to %1").arg(id));
        return;
    }
    if (!header->isIndicationOrSuccessResponse())
        return;
    Log4CxxPrintWrapper::print(getLogger(), Level::getDebug(),
                               "switch settings message received (baseType=%s, subType=%s)",
                               header->getMessageBaseTypeAsString(), header->getMessageSubTypeAsString());
    // Emits currentSettingsSwitched only for an id other than the cached one; this handler changes
    // neither the cache nor any item state.
    if (id != idOf(getSettings())) {
        if (m_settingsLog.admit(getLogger(), Level::getInfo()))
            Log4CxxPrintWrapper::print(getLogger(), Level::getInfo(), "current settings switched to %d", id);
        Q_EMIT currentSettingsSwitched(message.getId());
    }
}

void ManualBalancingStorageRemote::onManualBalancingCycleResultsReceived(
    const bal::CManualBalancingCycleResults& message) {
    const communication::MessageHeader* header = headerOf(message);
    if (!header)
        return;
    // An error emits the failure signal without a warning log and leaves the item state unchanged.
    if (header->isErrorResponse()) {
        Q_EMIT loadCurrentCycleResultsFailed(QStringLiteral("could not fetch current cycle results"));
        return;
    }
    if (!header->isIndicationOrSuccessResponse())
        return;
    Log4CxxPrintWrapper::print(getLogger(), Level::getDebug(), "cycle results received");
    const mb::CycleResults& results = *message.impl();
    // Emitted for every accepted reply, before the comparison with the cache.
    Q_EMIT currentCycleResultsReceived(results);
    Cache& values = cache();
    // Stores the results and emits currentCycleResultsChanged only when they differ from the
    // cache; the item is marked synchronized either way.
    if (differs(results, values.adapter.getResults())) {
        Log4CxxPrintWrapper::print(getLogger(), Level::getDebug(), "cycle results changed");
        values.adapter.saveResults(results);
        Q_EMIT currentCycleResultsChanged(results);
    }
    setItem(ItemCycleResults, eSynchronized);
    doNextSyncStep();
}

void ManualBalancingStorageRemote::onManualBalancingWeightPositionsFromLastCycleReceived(
    const bal::CManualBalancingWeightPositionsFromLastCycle& message) {
    const communication::MessageHeader* header = headerOf(message);
    if (!header)
        return;
    // Handled like cycle results: an error only emits the failure signal, and the item keeps its
    // state.
    if (header->isErrorResponse()) {
        Q_EMIT loadWeightPositionsFromLastCycleFailed(
            QStringLiteral("could not fetch weight positions from last cycle"));
        return;
    }
    if (!header->isIndicationOrSuccessResponse())
        return;
    Log4CxxPrintWrapper::print(getLogger(), Level::getDebug(), "weight positions from last cycle received");
    const mb::WeightPositionsFromLastCycle& positions = *message.impl();
    Q_EMIT weightPositionsFromLastCycleReceived(positions);
    Cache& values = cache();
    // Stored and announced only when they differ from the cached positions.
    if (differs(positions, values.adapter.getWeightPositionsFromLastCycle())) {
        Log4CxxPrintWrapper::print(getLogger(), Level::getDebug(),
                                   "weight positions from last cycle changed");
        values.adapter.saveWeightPositionsFromLastCycle(positions);
        Q_EMIT weightPositionsFromLastCycleChanged(positions);
    }
    setItem(ItemWeightPositionsFromLastCycle, eSynchronized);
    doNextSyncStep();
}

// Shared handler for both meta data kinds; changed is the parameterless signal to emit when the
// cached meta data is replaced.
void ManualBalancingStorageRemote::metaDataReceived(const ListKind& kind, const StorageListMetaData& metaData,
                                                    const QX5200Protocol::CProtocolMessage& message,
                                                    void (ManualBalancingStorage::*changed)()) {
    const communication::MessageHeader* header = headerOf(message);
    if (!header)
        return;
    // Error replies are only logged, and the meta data item keeps its state.
    if (header->isErrorResponse()) {
        if (admitWarning())
            Log4CxxPrintWrapper::print(getLogger(), Level::getWarn(), "could not fetch %s meta data",
                                       kind.noun);
        return;
    }
    if (!header->isIndicationOrSuccessResponse())
        return;
    // A reference into the cache, so the assignment below updates it in place.
    StorageListMetaData& cached = cache().metaData[kind.metaDataIndex];
    if (differs(metaData, cached)) {
        cached = metaData;
        QX_LOG_TRACE(getLogger(), "%s meta data changed", kind.noun);
        (this->*changed)();
    }
    // Marking it synchronized lets the next step request the settings or this kind's plane lists.
    setItem(kind.metaDataItem, eSynchronized);
    doNextSyncStep();
}

void ManualBalancingStorageRemote::onManualBalancingScrewListMetaDataReceived(
    const bal::CManualBalancingScrewListMetaData& message) {
    // Routes the screw meta data reply into the shared handler, with slot 0 and
    // screwListMetaDataChanged.
    metaDataReceived(kScrewLists, *message.impl(), message,
                     &ManualBalancingStorage::screwListMetaDataChanged);
}

void ManualBalancingStorageRemote::onManualBalancingTestUnbalanceDeltaListMetaDataReceived(
    const bal::CManualBalancingTestUnbalanceDeltaListMetaData& message) {
    metaDataReceived(kDeltaLists, *message.impl(), message,
                     &ManualBalancingStorage::testUnbalanceDeltaListMetaDataChanged);
}

// Shared handler for the list messages of one kind; it dispatches on the offset of the reply's
// sub-type from the fetch sub-type.
template <class List>
void ManualBalancingStorageRemote::listReceived(const ListMessage<List>& kind, const List& list,
                                                const QX5200Protocol::CProtocolMessage& message) {
    const communication::MessageHeader* header = headerOf(message);
    if (!header)
        return;
    // Id taken from the list in the message, used in the failure signals of all four operations.
    const StorageListId& id = *list.getId();
    // For example, a sub-type two above the fetch sub-type gives step 2, a change.
    const int step = header->getMessageSubType() - kind.fetchSubType;
    if (header->isErrorResponse()) {
        static const char* const verbs[] = {"fetch", "add", "change", "delete"};
        // Error replies whose offset falls outside the four operations are dropped without any
        // signal.
        if (step < 0 || step > 3)
            return;
        // Gives a reason such as "could not change screw list with id=7" for step 2 on list 7.
        const QString reason = QStringLiteral("could not %1 %2 with id=%3")
                                   .arg(QLatin1String(verbs[step]), QLatin1String(kind.noun))
                                   .arg(id.getId());
        // Only steps 0 to 3 reach this switch, so default stands for step 3, delete.
        switch (step) {
        case 0:
            (this->*kind.loadFailed)(id, reason);
            break;
        case 1:
            (this->*kind.addFailed)(list, reason);
            break;
        case 2:
            (this->*kind.saveFailed)(list, reason);
            break;
        default:
            (this->*kind.deleteFailed)(id, reason);
            break;
        }
        // After an error the sync step does not run again, so items waiting on this list keep
        // their state.
        return;
    }
    if (!header->isIndicationOrSuccessResponse())
        return;
    // Fetch and change update the cache after their signal; add and delete only emit, leaving the
    // cache and meta data as they are.
    switch (step) {
    case 0:
        (this->*kind.received)(list);
        (this->*kind.receivedOrChanged)(list);
        break;
    case 1:
        (this->*kind.added)(list);
        break;
    case 2:
        (this->*kind.changed)(list);
        (this->*kind.receivedOrChanged)(list);
        break;
    case 3:
        (this->*kind.deleted)(id);
        break;
    default:
        break;
    }
    // Runs after every accepted success reply, including offsets outside 0 to 3, so pending items
    // can move on.
    doNextSyncStep();
}

void ManualBalancingStorageRemote::onManualBalancingScrewListReceived(
    const bal::CManualBalancingScrewList& message) {
    // Built once, on the first call; it ties the screw list sub-type to the screw list signals and
    // the cache update.
    static const ListMessage<ScrewList> kind{communication::MANUAL_BALANCING_SCREW_LIST,
                                             "screw list",
                                             &ManualBalancingStorage::screwListReceived,
                                             &ManualBalancingStorage::screwListAdded,
                                             &ManualBalancingStorage::screwListChanged,
                                             &ManualBalancingStorage::screwListDeleted,
                                             &ManualBalancingStorage::loadScrewListFailed,
                                             &ManualBalancingStorage::addScrewListFailed,
                                             &ManualBalancingStorage::saveScrewListFailed,
                                             &ManualBalancingStorage::deleteScrewListFailed,
                                             &ManualBalancingStorageRemote::screwListReceivedOrChanged};
    listReceived(kind, *message.impl(), message);
}

void ManualBalancingStorageRemote::onManualBalancingTestUnbalanceDeltaListReceived(
    const bal::CManualBalancingTestUnbalanceDeltaList& message) {
    using List = mb::TestUnbalanceDeltaList;
    // qOverload picks the list-taking testUnbalanceDeltaListChanged, because a parameterless
    // signal of the same name also exists.
    static const ListMessage<List> kind{
        communication::MANUAL_BALANCING_TEST_UNBALANCE_DELTA_LIST,
        "test unbalance delta list",
        &ManualBalancingStorage::testUnbalanceDeltaListReceived,
        &ManualBalancingStorage::testUnbalanceDeltaListAdded,
        qOverload<const List&>(&ManualBalancingStorage::testUnbalanceDeltaListChanged),
        &ManualBalancingStorage::testUnbalanceDeltaListDeleted,
        &ManualBalancingStorage::loadTestUnbalanceDeltaListFailed,
        &ManualBalancingStorage::addTestUnbalanceDeltaListFailed,
        &ManualBalancingStorage::saveTestUnbalanceDeltaListFailed,
        &ManualBalancingStorage::deleteTestUnbalanceDeltaListFailed,
        &ManualBalancingStorageRemote::deltaListReceivedOrChanged};
    listReceived(kind, *message.impl(), message);
}

} // namespace quorix::Application
