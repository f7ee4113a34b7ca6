#ifndef COMMON_TYPES_MONITORING_MONITORINGSTATUS_H
#define COMMON_TYPES_MONITORING_MONITORINGSTATUS_H

#include "common_types/RecordFields.h"
#include "common_types/monitoring/TModuleAssignment.h"
#include "common_types/types_export.h"

namespace common_types::monitoring {

#define QX_MONITORING_STATUS_FIELDS(F)                                                                       \
    F(NUMBER, uint8_t, state, State, SUPERVISION, BLOCKED, SUPERVISION)                                      \
    F(NUMBER, uint8_t, startedMask, StartedMask, 0, 3, 0)                                                    \
    F(NUMBER, uint8_t, autoOffsetStartedMask, AutoOffsetStartedMask, 0, 3, 0)

// The unit's monitoring state and, per module, whether monitoring and the AE auto offset are started
// (bit 0 module 1, bit 1 module 2). In state BLOCKED the unit refuses supervision. Operations on
// MODULE_NONE (or any other module number) answer false and change nothing.
class TYPES_EXPORT MonitoringStatus {
    QX_RECORD(MonitoringStatus, QX_MONITORING_STATUS_FIELDS)

    enum State : uint8_t { SUPERVISION = 0, SETUP = 1, CALIBRATION = 2, BLOCKED = 3 };

    // "Supervision", "Setup", "Calibration", "Blocked", or "Invalid" for another number.
    const char* getStateAsString() const;

    bool isStarted(uint8_t module) const;
    bool isAnyStarted() const { return m_startedMask != 0; }
    bool areAllStarted() const { return m_startedMask == ALL_MODULES; }
    void startAll() { setStartedForAll(true); }
    void stopAll() { setStartedForAll(false); }
    void setStartedForAll(bool started) { m_startedMask = started ? ALL_MODULES : 0; }
    bool setStarted(uint8_t module, bool started);
    // In state SUPERVISION and started.
    bool isSupervisionStarted(uint8_t module) const;
    bool isSupervisionForAnyModuleStarted() const { return m_state == SUPERVISION && isAnyStarted(); }
    // In state SETUP and any module started.
    bool isSetupStarted() const { return m_state == SETUP && isAnyStarted(); }
    bool isAutoOffsetStarted(uint8_t module) const;
    bool setAutoOffsetStarted(uint8_t module, bool started);

private:
    static constexpr uint8_t ALL_MODULES = 0x03;
};

} // namespace common_types::monitoring

#endif
