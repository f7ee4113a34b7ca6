/*
 * Declares the remote-backed manual-balancing storage. Its public overrides of
 * ManualBalancingStorage serve reads from a private Cache and turn loads and edits into
 * BalancingProtocol requests, while private slots take the unit's messages, one slot per stored
 * kind. Synchronization is tracked in three places: per Item in m_items, as one overall SyncState,
 * and as an InitState. m_initTimer bounds an init to INIT_TIMEOUT_MS unless a test changes it.
 * Screw lists and test unbalance delta lists share their sync steps through ListKind and
 * ListMessage. Warnings caused by the unit's answers and reported settings changes each go through
 * their own rate limiter.
 */
#ifndef APPLICATION_MANUALBALANCING_MANUALBALANCINGSTORAGEREMOTE_H
#define APPLICATION_MANUALBALANCING_MANUALBALANCINGSTORAGEREMOTE_H

#include "manualbalancing/ManualBalancingStorage.h"

#include "QX5200Protocol/messages/Balancing/CManualBalancingCycleResults.h"
#include "QX5200Protocol/messages/Balancing/CManualBalancingScrewList.h"
#include "QX5200Protocol/messages/Balancing/CManualBalancingScrewListMetaData.h"
#include "QX5200Protocol/messages/Balancing/CManualBalancingSettings.h"
#include "QX5200Protocol/messages/Balancing/CManualBalancingSwitchSettings.h"
#include "QX5200Protocol/messages/Balancing/CManualBalancingTestUnbalanceDeltaList.h"
#include "QX5200Protocol/messages/Balancing/CManualBalancingTestUnbalanceDeltaListMetaData.h"
#include "QX5200Protocol/messages/Balancing/CManualBalancingWeightPositionsFromLastCycle.h"

#include "logtap/LogRateLimiter.h"

#include <QTimer>

#include <array>
#include <memory>

namespace quorix::QX5200Protocol {
// Only pointers and references to these protocol types appear here, so forward declarations are
// enough.
class BalancingProtocol;
class CProtocolMessage;
} // namespace quorix::QX5200Protocol

namespace quorix::Application {

// Mirrors the unit's manual-balancing store: init() brings the cache into step in a fixed order
// (meta data and last positions, then the current settings, then the lists in use and the cycle
// results), indications keep it there, edits go to the unit and come back as indications. The cache
// is made by the first init(); before that the getters give the defaults.
class APPLICATION_EXPORT ManualBalancingStorageRemote : public ManualBalancingStorage {
    Q_OBJECT

public:
    // The values are explicit, so the number a log line or QVariant carries stays fixed even if
    // the enumerators are reordered.
    enum InitState {
        eUninitialized = 0,
        eInitializing = 1,
        eInitialized = 2,
    };
    // Registers InitState with Qt's meta-object system, so its values can travel in queued signals
    // and QVariant with their names.
    Q_ENUM(InitState)

    // The items in synchronization order.
    enum Item {
        ItemSettings,
        ItemCycleResults,
        ItemScrewListMetaData,
        ItemScrewListPlane1,
        ItemScrewListPlane2,
        ItemTestUnbalanceDeltaListMetaData,
        ItemTestUnbalanceDeltaListPlane1,
        ItemTestUnbalanceDeltaListPlane2,
        ItemWeightPositionsFromLastCycle,
        // Not an item. It counts the enumerators above and sizes m_items, so a new item must go
        // before it and in its place in the sync order.
        ItemCount
    };

    // Default for how long an init may run, in milliseconds, before onInitTimeout.
    // setInitTimeoutForTesting replaces it.
    static constexpr int INIT_TIMEOUT_MS = 5000;

    // "???InitState???" for any other value.
    static const char* initStateToString(int state);
    // "settings", "cycleResults", ...
    static const char* itemName(int item);

    ManualBalancingStorageRemote(BalancingApplication* balancingApplication, QObject* parent = nullptr);
    // Declared here and defined out of line because m_cache owns an incomplete Cache, and the
    // unique_ptr deleter needs the full type where it runs.
    ~ManualBalancingStorageRemote() override;

    InitState initState() const { return m_initState; }
    // Indexes m_items directly, so item must be below ItemCount.
    SyncState itemState(Item item) const { return m_items[item]; }
    void setInitTimeoutForTesting(int milliseconds);

    const manual_balancing::Settings& getSettings() const override;
    const manual_balancing::FixedWeightsList&
    getFixedWeightsList(manual_balancing::AffectedPlane plane) const override;
    const manual_balancing::TestUnbalanceDeltaList&
    getTestUnbalanceDeltaList(manual_balancing::AffectedPlane plane) const override;
    const manual_balancing::CycleResults& getResults() const override;
    bool saveResults(const manual_balancing::CycleResults& results) override;
    const manual_balancing::WeightPositionsFromLastCycle& getWeightPositionsFromLastCycle() const override;
    bool saveWeightPositionsFromLastCycle(
        const manual_balancing::WeightPositionsFromLastCycle& positions) override;

public Q_SLOTS:
    void init() override;
    bool isInitialized() const override;
    SyncState syncState() const override;
    bool isSynchronized() const override;
    bool synchronize() override;
    bool loadCurrentStatus() override;
    bool loadCurrentSettings() override;
    bool changeCurrentSettings(const manual_balancing::Settings& settings) override;
    bool switchCurrentSettings(manual_balancing::SettingsId id) override;
    bool loadCurrentCycleResults() override;
    manual_balancing::storage::StorageListMetaData screwListMetaData() const override;
    bool loadScrewListMetaData() override;
    bool loadScrewList(manual_balancing::storage::StorageListId id) override;
    bool addScrewList(const manual_balancing::storage::ScrewList& list) override;
    bool saveScrewList(const manual_balancing::storage::ScrewList& list) override;
    bool deleteScrewList(manual_balancing::storage::StorageListId id) override;
    manual_balancing::storage::ScrewList screwListPlane1() const override;
    manual_balancing::storage::ScrewList screwListPlane2() const override;
    manual_balancing::storage::StorageListMetaData testUnbalanceDeltaListMetaData() const override;
    bool loadTestUnbalanceDeltaListMetaData() override;
    bool loadTestUnbalanceDeltaList(manual_balancing::storage::StorageListId id) override;
    bool addTestUnbalanceDeltaList(const manual_balancing::TestUnbalanceDeltaList& list) override;
    bool saveTestUnbalanceDeltaList(const manual_balancing::TestUnbalanceDeltaList& list) override;
    bool deleteTestUnbalanceDeltaList(manual_balancing::storage::StorageListId id) override;
    manual_balancing::TestUnbalanceDeltaList testUnbalanceDeltaListPlane1() const override;
    manual_balancing::TestUnbalanceDeltaList testUnbalanceDeltaListPlane2() const override;
    bool loadWeightPositionsFromLastCycle() override;

private Q_SLOTS:
    void onInitTimeout();
    void onSynchronizationStateChanged();
    void
    onManualBalancingSettingsReceived(const common_messages::balancing::CManualBalancingSettings& message);
    void onManualBalancingSwitchSettingsReceived(
        const common_messages::balancing::CManualBalancingSwitchSettings& message);
    void onManualBalancingCycleResultsReceived(
        const common_messages::balancing::CManualBalancingCycleResults& message);
    void onManualBalancingScrewListMetaDataReceived(
        const common_messages::balancing::CManualBalancingScrewListMetaData& message);
    void
    onManualBalancingScrewListReceived(const common_messages::balancing::CManualBalancingScrewList& message);
    void onManualBalancingTestUnbalanceDeltaListMetaDataReceived(
        const common_messages::balancing::CManualBalancingTestUnbalanceDeltaListMetaData& message);
    void onManualBalancingTestUnbalanceDeltaListReceived(
        const common_messages::balancing::CManualBalancingTestUnbalanceDeltaList& message);
    void onManualBalancingWeightPositionsFromLastCycleReceived(
        const common_messages::balancing::CManualBalancingWeightPositionsFromLastCycle& message);

private:
    // m_cache owns it by unique_ptr, so the header needs none of the cached types.
    struct Cache;

public:
    // What the two kinds of stored list share in synchronization.
    struct ListKind;

private:
    // Parameterized by the list type, so listReceived can treat screw lists and delta lists with
    // one body.
    template <class List>
    struct ListMessage;

    // The protocol when the bytes can leave now; otherwise null after logging why.
    QX5200Protocol::BalancingProtocol* sendingProtocol(const char* operation) const;
    // Takes the BalancingProtocol member to call, so every parameterless load shares one path.
    // operation is the text handed to sendingProtocol.
    bool request(const char* operation, bool (QX5200Protocol::BalancingProtocol::*call)());
    // Same as request, but for calls that name one stored list by id.
    bool
    requestList(const char* operation, manual_balancing::storage::StorageListId id,
                bool (QX5200Protocol::BalancingProtocol::*call)(manual_balancing::storage::StorageListId));
    Cache& cache();
    // Const path for the getters, which must give defaults while m_cache is still null. cache() is
    // the writable path.
    const Cache& cachedValues() const;
    // Null, after the located warning, for a message without header.
    const communication::MessageHeader* headerOf(const QX5200Protocol::CProtocolMessage& message);
    bool admitWarning();

    void setSyncState(SyncState state);
    // Writes only this item's entry and leaves m_syncState alone, so a caller that changes items
    // must also set the overall state.
    void setItem(Item item, SyncState state) { m_items[item] = state; }
    void setAllItems(SyncState state);
    SyncState aggregate() const;
    void doNextSyncStep();
    void syncListsOf(const ListKind& kind);
    void syncPlaneList(const ListKind& kind, int plane);
    int usedListId(const ListKind& kind, const manual_balancing::Settings& settings, int plane) const;
    int cachedListId(const ListKind& kind, int plane) const;
    void useCachedList(const ListKind& kind, int plane);
    void screwListReceivedOrChanged(const manual_balancing::storage::ScrewList& list);
    void deltaListReceivedOrChanged(const manual_balancing::TestUnbalanceDeltaList& list);
    // changed is a pointer to a ManualBalancingStorage member, so one body can emit whichever
    // change notification fits the list kind.
    void metaDataReceived(const ListKind& kind,
                          const manual_balancing::storage::StorageListMetaData& metaData,
                          const QX5200Protocol::CProtocolMessage& message,
                          void (ManualBalancingStorage::*changed)());
    template <class List>
    void listReceived(const ListMessage<List>& kind, const List& list,
                      const QX5200Protocol::CProtocolMessage& message);
    void logStateDump() const;
    static const log4cxx::LoggerPtr& getLogger();

    std::unique_ptr<Cache> m_cache;
    QTimer m_initTimer;
    InitState m_initState = eUninitialized;
    SyncState m_syncState = eOutOfSync;
    // Value-initialized, so every item starts at the SyncState enumerator whose value is zero.
    std::array<SyncState, ItemCount> m_items{};
    // The WARN lines that the unit's answers trigger.
    log4cxx::helpers::LogRateLimiter m_unitWarnings{"manual balancing storage warnings"};
    // The INFO lines of settings changes that the unit reports.
    log4cxx::helpers::LogRateLimiter m_settingsLog{"current settings changes"};
};

} // namespace quorix::Application

#endif
