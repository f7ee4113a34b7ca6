#ifndef UNITSIM_MANUALBALANCINGSTORE_H
#define UNITSIM_MANUALBALANCINGSTORE_H

#include <manual_balancing/CycleResults.h>
#include <manual_balancing/FixedWeightsList.h>
#include <manual_balancing/Settings.h>
#include <manual_balancing/TestUnbalanceDeltaList.h>
#include <manual_balancing/WeightPositionsFromLastCycle.h>
#include <manual_balancing/storage/ScrewList.h>
#include <manual_balancing/storage/StorageListMetaData.h>

#include <array>
#include <map>

namespace quorix::Simulator {

// What a unit stores for manual balancing: 15 settings records (one current), screw lists, test-unbalance
// delta lists, the cycle results per settings record and the positions of the last cycle. Every change
// is checked first; a refusal returns its reason and changes nothing.
class ManualBalancingStore {
public:
    static constexpr int SLOT_COUNT = 15;

    ManualBalancingStore();

    const manual_balancing::Settings& current() const { return m_slots[size_t(m_current - 1)]; }
    int currentId() const { return m_current; }
    const manual_balancing::Settings& slot(int id) const { return m_slots[size_t(id - 1)]; }

    // Null when settings may be stored, else why not.
    const char* settingsRefusal(const manual_balancing::Settings& settings) const;
    // Stores a valid record into the slot of its id, which becomes current.
    const char* changeSettings(const manual_balancing::Settings& settings);
    const char* switchSettings(int id);

    manual_balancing::storage::StorageListMetaData screwListMetaData() const;
    manual_balancing::storage::StorageListMetaData deltaListMetaData() const;
    const manual_balancing::storage::ScrewList* screwList(int id) const;
    const manual_balancing::TestUnbalanceDeltaList* deltaList(int id) const;
    // Id 0 takes the lowest free id, a free id is kept; list gets the stored id.
    const char* addScrewList(manual_balancing::storage::ScrewList& list);
    const char* changeScrewList(const manual_balancing::storage::ScrewList& list);
    const char* deleteScrewList(int id);
    const char* addDeltaList(manual_balancing::TestUnbalanceDeltaList& list);
    const char* changeDeltaList(const manual_balancing::TestUnbalanceDeltaList& list);
    const char* deleteDeltaList(int id);
    // Whether a stored settings record refers to the list.
    bool isScrewListInUse(int id) const;
    bool isDeltaListInUse(int id) const;

    // The weights of a screw list as a fixed weights list; empty for an unknown id.
    manual_balancing::FixedWeightsList fixedWeightsOf(int screwListId) const;

    const manual_balancing::CycleResults& cycleResults(int settingsId) const {
        return m_results[size_t(settingsId - 1)];
    }
    void saveCycleResults(int settingsId, const manual_balancing::CycleResults& results) {
        m_results[size_t(settingsId - 1)] = results;
    }
    const manual_balancing::WeightPositionsFromLastCycle& positionsFromLastCycle() const { return m_last; }
    void savePositionsFromLastCycle(const manual_balancing::WeightPositionsFromLastCycle& last) {
        m_last = last;
    }

    // The plane-1 screw list of slot 3 when that plane takes screws (the missing-list fault moves it to an
    // id that is not stored).
    void setSlot3ScrewList(int id);

private:
    template <class List>
    static const char* addTo(std::map<int, List>& lists, List& list);

    std::array<manual_balancing::Settings, SLOT_COUNT> m_slots;
    int m_current = 1;
    std::map<int, manual_balancing::storage::ScrewList> m_screwLists;
    std::map<int, manual_balancing::TestUnbalanceDeltaList> m_deltaLists;
    std::array<manual_balancing::CycleResults, SLOT_COUNT> m_results;
    manual_balancing::WeightPositionsFromLastCycle m_last;
};

} // namespace quorix::Simulator

#endif
