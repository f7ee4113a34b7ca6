#ifndef COMMON_TYPES_MONITORING_MONITORINGENUMERATIONS_H
#define COMMON_TYPES_MONITORING_MONITORINGENUMERATIONS_H

#include <cstdint>

namespace common_types::monitoring {

// Enumerations shared by the monitoring records, which keep the raw u8 on the wire; the last key of each
// is its invalid value.

// The channel a limit watches; sourceInvalid assigns it to none.
enum TSignalSource : uint8_t {
    sourceAECh1 = 0,
    sourceAECh2 = 1,
    sourceViproCh1 = 2,
    sourceViproCh2 = 3,
    sourceVoltage1 = 4,
    sourceVoltage2 = 5,
    sourceVoltage3 = 6,
    sourceVoltage4 = 7,
    sourceCrashCh1 = 8,
    sourceCrashCh2 = 9,
    sourceInvalid = 10,
};

// The digital output that a limit switches at once, if any.
enum TFastLimit : uint8_t {
    NOFASTLIMIT = 0,
    DIGITAL_0_OUT = 1,
    DIGITAL_1_OUT = 2,
    DIGITAL_2_OUT = 3,
    DIGITAL_3_OUT = 4,
    FASTLIMITINVALID = 5,
};

enum TChannelSelection : uint8_t { chsAECH1 = 0, chsAECH2 = 1, chsAEInvalid = 2 };

// vchsAll (all four channels) lies beyond the invalid value.
enum TVoltageChannelSelection : uint8_t {
    vchsCH1 = 0,
    vchsCH2 = 1,
    vchsCH3 = 2,
    vchsCH4 = 3,
    vchsInvalid = 4,
    vchsAll = 5,
};

// Supply of an active AE sensor.
enum TSingleActiveSensorSupplyState : uint8_t {
    sssShorted = 0,
    sssOK = 1,
    sssNotConnected = 2,
    sssInvalid = 3
};

enum TSupervisionType : uint8_t { spvLimit = 0, spvEnvelope = 1, spvInvalid = 2 };

} // namespace common_types::monitoring

#endif
