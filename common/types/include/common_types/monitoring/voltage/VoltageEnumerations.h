#ifndef COMMON_TYPES_MONITORING_VOLTAGE_VOLTAGEENUMERATIONS_H
#define COMMON_TYPES_MONITORING_VOLTAGE_VOLTAGEENUMERATIONS_H

#include <cstdint>

namespace common_types::monitoring::voltage {

// Gain of a voltage channel; vaInvalid is the invalid value.
enum TVoltageAmplification : uint8_t { va0dB = 0, va6dB = 1, va14dB = 2, va20dB = 3, vaInvalid = 4 };

} // namespace common_types::monitoring::voltage

#endif
