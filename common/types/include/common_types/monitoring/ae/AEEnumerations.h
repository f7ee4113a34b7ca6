#ifndef COMMON_TYPES_MONITORING_AE_AEENUMERATIONS_H
#define COMMON_TYPES_MONITORING_AE_AEENUMERATIONS_H

#include <cstdint>

namespace common_types::monitoring::ae {

// Enumerations of the AE channel and parameter records; the last key of each is its invalid value.

enum TAESensorSelection : uint8_t { aessSensor1 = 0, aessSensor2 = 1, aessInvalid = 2 };

enum TAEDampingSelection : uint8_t { dsDisabled = 0, dsMinus20dB = 1, dsInvalid = 2 };

enum TAELowPassSelection : uint8_t { lps3Hz = 0, lps10Hz = 1, lps30Hz = 2, lps100Hz = 3, lpsInvalid = 4 };

enum TAEBandPassSelection : uint8_t {
    bpsLow = 0,
    bpsMidLow = 1,
    bpsMid = 2,
    bpsMidHigh = 3,
    bpsHigh = 4,
    bpsInvalid = 5,
};

// How far the AE offset may reach, in percent of full scale.
enum TMonitoringOffsetRange : uint8_t {
    of0perCent = 0,
    of25perCent = 1,
    of50perCent = 2,
    of100perCent = 3,
    of150perCent = 4,
    of200perCent = 5,
    of400perCent = 6,
    ofperCentInvalid = 7,
};

enum TCrashFrequencyRange : uint8_t { cfrqLow = 0, cfrqHigh = 1, cfrqInvalid = 2 };

enum TCrashAmplification : uint8_t {
    ca35DB = 0,
    ca30DB = 1,
    ca25DB = 2,
    ca20DB = 3,
    ca15DB = 4,
    ca10DB = 5,
    ca5DB = 6,
    ca0DB = 7,
    caInvalid = 8,
};

// frqOtherChannel follows the other channel's range.
enum TFrequencyRange : uint8_t {
    frqLow = 0,
    frqMediumLow = 1,
    frqMedium = 2,
    frqMediumHigh = 3,
    frqHigh = 4,
    frqOtherChannel = 5,
    frqInvalid = 6,
};

enum TSensorType : uint8_t { stpPassive = 0, stpActive = 1, stpInvalid = 2 };

} // namespace common_types::monitoring::ae

#endif
