#ifndef COMMON_TYPES_MONITORING_STOREDMONITORINGSETS_H
#define COMMON_TYPES_MONITORING_STOREDMONITORINGSETS_H

#include "common_types/StoredSets.h"
#include "common_types/monitoring/TModuleAssignment.h"
#include "common_types/types_export.h"

namespace common_types::monitoring {

// The monitoring sets a unit has stored for a module (TModuleAssignment). A request names the module
// and carries no numbers.
class TYPES_EXPORT StoredMonitoringSets {
public:
    uint8_t getModule() const { return m_module; }
    void setModule(uint8_t module) { m_module = module; }
    StoredSets& sets() { return m_sets; }
    const StoredSets& sets() const { return m_sets; }

    bool operator==(const StoredMonitoringSets& other) const {
        return m_module == other.m_module && m_sets == other.m_sets;
    }
    bool operator!=(const StoredMonitoringSets& other) const { return !(*this == other); }

private:
    uint8_t m_module = MODULE_1;
    StoredSets m_sets;
};

} // namespace common_types::monitoring

#endif
