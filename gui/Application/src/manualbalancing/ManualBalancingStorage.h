/*
 * Declares the abstract Qt face of a manual-balancing store: a QObject that is also a
 * manual_balancing::Storage, with a pure virtual slot for each operation and the signals that
 * deliver their results. A subclass implements the slots. Callers start with init(), read cached
 * settings, lists and meta data through the const getters, and ask for fresh data with the load,
 * change, switch, add, save and delete slots. Replies come back as Received, Changed, Added,
 * Deleted and Failed signals, and SyncState tells whether the held data matches the unit. The base
 * itself keeps only the application pointer and a logger.
 */
#ifndef APPLICATION_MANUALBALANCING_MANUALBALANCINGSTORAGE_H
#define APPLICATION_MANUALBALANCING_MANUALBALANCINGSTORAGE_H

#include "application/application_export.h"
#include "manualbalancing/ManualBalancingMetaTypes.h"

#include "manual_balancing/Storage.h"

#include <QObject>

#include <log4cxx/logger.h>

namespace quorix::Application {

class BalancingApplication;

// The PC side of a unit's manual-balancing store: the front end reads the cached values through the
// Storage operations and learns of arrivals, changes and failures through the signals. Operations that
// send return false when nothing left.
class APPLICATION_EXPORT ManualBalancingStorage : public QObject, public manual_balancing::Storage {
    Q_OBJECT

public:
    // The values are fixed explicitly because states are also handled as plain ints, as in
    // syncStateToString(int) and in log output.
    enum SyncState {
        eOutOfSync = 0,
        eSyncInProgress = 1,
        eSynchronized = 2,
    };
    // Registers SyncState with the meta-object system, so slots can return it and its value names
    // are available through QMetaEnum.
    Q_ENUM(SyncState)

    // The name of the state; "???" for any other value.
    static const char* syncStateToString(int state);

    // Stores the application pointer without taking ownership; the default destructor leaves it
    // alone.
    ManualBalancingStorage(BalancingApplication* balancingApplication, QObject* parent = nullptr);
    ~ManualBalancingStorage() override;

    BalancingApplication* balancingApplication() const { return m_balancingApplication; }

public Q_SLOTS:
    // Each operation is a pure virtual slot, so a subclass must define it, and it can also be
    // reached through signal connections or invokeMethod.
    virtual void init() = 0;
    virtual bool isInitialized() const = 0;
    virtual SyncState syncState() const = 0;
    virtual bool isSynchronized() const = 0;
    // The results of these requests arrive asynchronously through the signals below, not through
    // the return value.
    virtual bool synchronize() = 0;
    virtual bool loadCurrentStatus() = 0;
    virtual bool loadCurrentSettings() = 0;
    virtual bool changeCurrentSettings(const manual_balancing::Settings& settings) = 0;
    virtual bool switchCurrentSettings(manual_balancing::SettingsId id) = 0;
    virtual bool loadCurrentCycleResults() = 0;
    // The list getters return by value, so a caller holds a snapshot that later updates do not
    // alter.
    virtual manual_balancing::storage::StorageListMetaData screwListMetaData() const = 0;
    virtual bool loadScrewListMetaData() = 0;
    virtual bool loadScrewList(manual_balancing::storage::StorageListId id) = 0;
    virtual bool addScrewList(const manual_balancing::storage::ScrewList& list) = 0;
    virtual bool saveScrewList(const manual_balancing::storage::ScrewList& list) = 0;
    virtual bool deleteScrewList(manual_balancing::storage::StorageListId id) = 0;
    virtual manual_balancing::storage::ScrewList screwListPlane1() const = 0;
    virtual manual_balancing::storage::ScrewList screwListPlane2() const = 0;
    virtual manual_balancing::storage::StorageListMetaData testUnbalanceDeltaListMetaData() const = 0;
    virtual bool loadTestUnbalanceDeltaListMetaData() = 0;
    virtual bool loadTestUnbalanceDeltaList(manual_balancing::storage::StorageListId id) = 0;
    virtual bool addTestUnbalanceDeltaList(const manual_balancing::TestUnbalanceDeltaList& list) = 0;
    virtual bool saveTestUnbalanceDeltaList(const manual_balancing::TestUnbalanceDeltaList& list) = 0;
    virtual bool deleteTestUnbalanceDeltaList(manual_balancing::storage::StorageListId id) = 0;
    virtual manual_balancing::TestUnbalanceDeltaList testUnbalanceDeltaListPlane1() const = 0;
    virtual manual_balancing::TestUnbalanceDeltaList testUnbalanceDeltaListPlane2() const = 0;
    virtual bool loadWeightPositionsFromLastCycle() = 0;

Q_SIGNALS:
    // initDone reports the end of init(); synchronizationStateChanged carries no value, so
    // receivers read syncState() for the new state.
    void initDone();
    void initFailed(const QString& reason);
    void synchronizationStateChanged();
    void currentSettingsReceived(const manual_balancing::Settings& settings);
    void currentSettingsChanged(const manual_balancing::Settings& settings);
    void currentSettingsSwitched(const manual_balancing::SettingsId& id);
    // Each Failed signal carries the request's argument, where the request has one, plus a
    // readable reason text.
    void loadCurrentSettingsFailed(const QString& reason);
    void changeCurrentSettingsFailed(const manual_balancing::Settings& settings, const QString& reason);
    void switchCurrentSettingsFailed(const manual_balancing::SettingsId& id, const QString& reason);
    void currentCycleResultsReceived(const manual_balancing::CycleResults& results);
    void currentCycleResultsChanged(const manual_balancing::CycleResults& results);
    void loadCurrentCycleResultsFailed(const QString& reason);
    void screwListMetaDataReceived(const manual_balancing::storage::StorageListMetaData& metaData);
    void screwListReceived(const manual_balancing::storage::ScrewList& list);
    void screwListMetaDataChanged();
    void screwListAdded(const manual_balancing::storage::ScrewList& list);
    void screwListChanged(const manual_balancing::storage::ScrewList& list);
    void screwListDeleted(const manual_balancing::storage::StorageListId& id);
    void loadScrewListMetaDataFailed(const QString& reason);
    void loadScrewListFailed(const manual_balancing::storage::StorageListId& id, const QString& reason);
    void addScrewListFailed(const manual_balancing::storage::ScrewList& list, const QString& reason);
    void saveScrewListFailed(const manual_balancing::storage::ScrewList& list, const QString& reason);
    void deleteScrewListFailed(const manual_balancing::storage::StorageListId& id, const QString& reason);
    // usedScrewListsChanged and usedTestUnbalanceDeltaListsChanged carry no argument; read the
    // per-plane getters for the new lists.
    void usedScrewListsChanged();
    void
    testUnbalanceDeltaListMetaDataReceived(const manual_balancing::storage::StorageListMetaData& metaData);
    void testUnbalanceDeltaListReceived(const manual_balancing::TestUnbalanceDeltaList& list);
    void testUnbalanceDeltaListMetaDataChanged();
    void testUnbalanceDeltaListAdded(const manual_balancing::TestUnbalanceDeltaList& list);
    void testUnbalanceDeltaListChanged(const manual_balancing::TestUnbalanceDeltaList& list);
    void testUnbalanceDeltaListDeleted(const manual_balancing::storage::StorageListId& id);
    void loadTestUnbalanceDeltaListMetaDataFailed(const QString& reason);
    void loadTestUnbalanceDeltaListFailed(const manual_balancing::storage::StorageListId& id,
                                          const QString& reason);
    void addTestUnbalanceDeltaListFailed(const manual_balancing::TestUnbalanceDeltaList& list,
                                         const QString& reason);
    void saveTestUnbalanceDeltaListFailed(const manual_balancing::TestUnbalanceDeltaList& list,
                                          const QString& reason);
    void deleteTestUnbalanceDeltaListFailed(const manual_balancing::storage::StorageListId& id,
                                            const QString& reason);
    void usedTestUnbalanceDeltaListsChanged();
    void
    weightPositionsFromLastCycleReceived(const manual_balancing::WeightPositionsFromLastCycle& positions);
    void weightPositionsFromLastCycleChanged(const manual_balancing::WeightPositionsFromLastCycle& positions);
    void loadWeightPositionsFromLastCycleFailed(const QString& reason);
    // Some of these parameterless signals share their names with list-taking ones
    // (testUnbalanceDeltaListChanged, weightPositionsFromLastCycleChanged), so taking their
    // address needs qOverload to pick one.
    void settingsChanged();
    void fixedWeightsListChanged();
    void testUnbalanceDeltaListChanged();
    void cycleResultsChanged();
    void weightPositionsFromLastCycleChanged();

protected:
    // Static and protected, so subclasses can share the one logger that is looked up by name.
    static const log4cxx::LoggerPtr& getLogger();

    // Fixed at construction and never reseated; this object does not own it.
    BalancingApplication* const m_balancingApplication;
};

} // namespace quorix::Application

#endif
