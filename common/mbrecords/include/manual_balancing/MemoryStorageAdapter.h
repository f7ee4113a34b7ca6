#ifndef MANUAL_BALANCING_MEMORYSTORAGEADAPTER_H
#define MANUAL_BALANCING_MEMORYSTORAGEADAPTER_H

#include "manual_balancing/Storage.h"

#include <array>

namespace manual_balancing {

// A storage in memory: two-plane default settings, the default fixed weights and new delta lists on
// both planes, zero results. A plane index other than 0 or 1 reads plane 1 and writes nothing. Setters
// and saves store and notify only on a change; saves return true.
class MBRECORDS_EXPORT MemoryStorageAdapter : public Storage {
public:
    MemoryStorageAdapter();
    ~MemoryStorageAdapter() override;

    const Settings& getSettings() const override;
    const FixedWeightsList& getFixedWeightsList(AffectedPlane plane) const override;
    const TestUnbalanceDeltaList& getTestUnbalanceDeltaList(AffectedPlane plane) const override;
    const CycleResults& getResults() const override;
    bool saveResults(const CycleResults& results) override;
    const WeightPositionsFromLastCycle& getWeightPositionsFromLastCycle() const override;
    bool saveWeightPositionsFromLastCycle(const WeightPositionsFromLastCycle& positions) override;

    void setSettings(const Settings& settings);
    void setFixedWeightsList(AffectedPlane plane, const FixedWeightsList& list);
    void setTestUnbalanceDeltaList(AffectedPlane plane, const TestUnbalanceDeltaList& list);

private:
    template <class T>
    void store(T& member, const T& value, int event);

    Settings m_settings;
    std::array<FixedWeightsList, 2> m_fixedWeights;
    std::array<TestUnbalanceDeltaList, 2> m_deltaLists;
    CycleResults m_results;
    WeightPositionsFromLastCycle m_positionsFromLastCycle;
};

} // namespace manual_balancing

#endif
