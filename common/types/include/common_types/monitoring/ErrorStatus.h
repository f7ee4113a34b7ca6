#ifndef COMMON_TYPES_MONITORING_ERRORSTATUS_H
#define COMMON_TYPES_MONITORING_ERRORSTATUS_H

#include "common_types/RecordFields.h"
#include "common_types/monitoring/MonitoringEnumerations.h"
#include "common_types/monitoring/TModuleAssignment.h"
#include "common_types/types_export.h"

namespace common_types::monitoring {

#define QX_ERROR_STATUS_FIELDS(F) F(ARRAY, uint16_t, 2, errorMask, ErrorMask, 0, UINT16_MAX, 0)

// The monitoring errors, one word per module (module 1 first). An error key is 16 × module + bit; bits
// 9 to 15 are reserved, carried unchanged and have no key.
class TYPES_EXPORT ErrorStatus {
    QX_RECORD(ErrorStatus, QX_ERROR_STATUS_FIELDS)

    // Bits of a module's word.
    enum ErrorBit : uint8_t {
        SYSTEM_CONTROL_BAD = 0,
        AE_CHANNEL1_SENSOR_ERROR = 1,
        AE_CHANNEL2_SENSOR_ERROR = 2,
        AE_CHANNEL1_SHORTED = 3,
        AE_CHANNEL2_SHORTED = 4,
        VOLTAGE1_BAD = 5,
        VOLTAGE2_BAD = 6,
        VOLTAGE3_BAD = 7,
        VOLTAGE4_BAD = 8,
    };
    static constexpr uint16_t KEYS_PER_MODULE = 16;
    enum ErrorKey : uint16_t {
        SYSTEM_CONTROL_BAD_M1 = SYSTEM_CONTROL_BAD,
        AE_CHANNEL1_SENSOR_ERROR_M1 = AE_CHANNEL1_SENSOR_ERROR,
        AE_CHANNEL2_SENSOR_ERROR_M1 = AE_CHANNEL2_SENSOR_ERROR,
        AE_CHANNEL1_SHORTED_M1 = AE_CHANNEL1_SHORTED,
        AE_CHANNEL2_SHORTED_M1 = AE_CHANNEL2_SHORTED,
        VOLTAGE1_BAD_M1 = VOLTAGE1_BAD,
        VOLTAGE2_BAD_M1 = VOLTAGE2_BAD,
        VOLTAGE3_BAD_M1 = VOLTAGE3_BAD,
        VOLTAGE4_BAD_M1 = VOLTAGE4_BAD,
        SYSTEM_CONTROL_BAD_M2 = KEYS_PER_MODULE + SYSTEM_CONTROL_BAD,
        AE_CHANNEL1_SENSOR_ERROR_M2 = KEYS_PER_MODULE + AE_CHANNEL1_SENSOR_ERROR,
        AE_CHANNEL2_SENSOR_ERROR_M2 = KEYS_PER_MODULE + AE_CHANNEL2_SENSOR_ERROR,
        AE_CHANNEL1_SHORTED_M2 = KEYS_PER_MODULE + AE_CHANNEL1_SHORTED,
        AE_CHANNEL2_SHORTED_M2 = KEYS_PER_MODULE + AE_CHANNEL2_SHORTED,
        VOLTAGE1_BAD_M2 = KEYS_PER_MODULE + VOLTAGE1_BAD,
        VOLTAGE2_BAD_M2 = KEYS_PER_MODULE + VOLTAGE2_BAD,
        VOLTAGE3_BAD_M2 = KEYS_PER_MODULE + VOLTAGE3_BAD,
        VOLTAGE4_BAD_M2 = KEYS_PER_MODULE + VOLTAGE4_BAD,
        INVALID = 2 * KEYS_PER_MODULE,
    };

    // The number of keys set for the module (0 for no module).
    uint16_t getNumberOfErrorKeysForModule(uint8_t module) const;
    // The position-th key set for the module, in ascending order; INVALID beyond the last.
    uint16_t getErrorKey(uint8_t module, uint16_t position) const;
    // False for a key without a bit.
    bool getError(uint16_t key) const;
    bool setError(uint16_t key, bool error);
    bool doesStatusKeyBelongToModule(uint16_t key, uint8_t module) const;
    // The channel tests look at both modules; vchsAll asks for any voltage channel.
    bool isChannelSensorError(uint8_t channel) const;
    bool isChannelSensorShorted(uint8_t channel) const;
    bool isVoltageBad(uint8_t voltageChannel) const;
    bool isSystemControlBad(uint8_t module) const;
    bool isAnySystemControlBad() const;

private:
    static constexpr uint16_t DEFINED_BITS = 0x01FF;
    // The bits set in either module's word.
    uint16_t eitherModule() const { return uint16_t(m_errorMask[0] | m_errorMask[1]); }
};

} // namespace common_types::monitoring

#endif
