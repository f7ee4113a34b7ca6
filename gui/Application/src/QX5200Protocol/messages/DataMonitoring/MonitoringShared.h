/*
 * Supplies, as macros placed inside a Q_OBJECT class, the enumerations, constants and static
 * helpers that several monitoring wrappers share. Each class gets its own Q_ENUM-registered types,
 * while most values are taken from common_types::monitoring. Each macro opens with public:, so
 * class members that follow it stay public until another access specifier. Enumerations with an
 * int base accept any integer cast from a record field, and the wrappers pass such values through
 * toLocalEnum with a fallback such as sourceInvalid. QX_MONITORING_SHARED_FUNCTIONS names
 * TModuleAssignment, TFastLimit and TSingleActiveSensorSupplyState in its declarations, so their
 * macros must come earlier in the class, as in CSingleLimitConfiguration.
 */
#ifndef QX5200PROTOCOL_MESSAGES_DATAMONITORING_MONITORINGSHARED_H
#define QX5200PROTOCOL_MESSAGES_DATAMONITORING_MONITORINGSHARED_H

#include "common_types/monitoring/MonitoringEnumerations.h"

#include <QObject>
#include <QString>

#include <cstdint>

// Members shared by several monitoring wrappers. Each macro ends in "public:".

// The limits of thresholds and set numbers, in the records' raw units.
#define QX_MONITORING_LIMIT_CONSTANTS                                                                        \
public:                                                                                                      \
    static constexpr uint16_t THRESHOLDMAX = 1998;                                                           \
    static constexpr uint16_t THRESHOLDMIN = 0;                                                              \
    static constexpr uint16_t AE_TASK_MIN_SET_NR = 1;                                                        \
    static constexpr uint16_t AE_TASK_NUMBER_OF_SETS = 255;

// Full scale of a sample and the offset an automatic offset settles at.
#define QX_MONITORING_SCALE_CONSTANTS                                                                        \
public:                                                                                                      \
    static constexpr uint16_t monitorResolution = 1999;                                                      \
    static constexpr uint16_t AutoOffsetValue = 100;

// AE channel selection, with values copied from the common enumeration so that a raw record value
// converts with a plain cast. It has only the two AE channels and chsAEInvalid as the marker for
// no valid channel. Because the base type is int, a cast of any other integer still compiles and
// yields a value that matches no enumerator.
#define QX_MONITORING_ENUM_TCHANNELSELECTION                                                                 \
public:                                                                                                      \
    enum TChannelSelection : int {                                                                           \
        chsAECH1 = common_types::monitoring::chsAECH1,                                                       \
        chsAECH2 = common_types::monitoring::chsAECH2,                                                       \
        chsAEInvalid = common_types::monitoring::chsAEInvalid                                                \
    };                                                                                                       \
    Q_ENUM(TChannelSelection)

// Voltage channel selection, with values taken from the common enumeration. Besides the four
// channels it has vchsInvalid and vchsAll. CVoltageSettings::getVoltageChannelAssignment reads the
// record field through toLocalEnum with vchsInvalid as the fallback. Because Q_ENUM registers the
// type per class, a property of this type shows the keys vchsCH1 to vchsCH4, vchsInvalid and
// vchsAll by name in the meta-object system.
#define QX_MONITORING_ENUM_TVOLTAGECHANNELSELECTION                                                          \
public:                                                                                                      \
    enum TVoltageChannelSelection : int {                                                                    \
        vchsCH1 = common_types::monitoring::vchsCH1,                                                         \
        vchsCH2 = common_types::monitoring::vchsCH2,                                                         \
        vchsCH3 = common_types::monitoring::vchsCH3,                                                         \
        vchsCH4 = common_types::monitoring::vchsCH4,                                                         \
        vchsInvalid = common_types::monitoring::vchsInvalid,                                                 \
        vchsAll = common_types::monitoring::vchsAll                                                          \
    };                                                                                                       \
    Q_ENUM(TVoltageChannelSelection)

// The signal a limit watches. sourceInvalid marks a limit with no source:
// CSingleLimitConfiguration::setSignalSource clears the configured flag for it and then asks for
// the signalSource property to be selected. fillAssignedEnumSignalSource never restricts
// sourceInvalid, so it stays selectable. MappedCLimitConfiguration shows a limit in a channel when
// the int value of this enumerator equals the channel's stored source, so these numbers must match
// the numbers the channel views are built with.
#define QX_MONITORING_ENUM_TSIGNALSOURCE                                                                     \
public:                                                                                                      \
    enum TSignalSource : int {                                                                               \
        sourceAECh1 = common_types::monitoring::sourceAECh1,                                                 \
        sourceAECh2 = common_types::monitoring::sourceAECh2,                                                 \
        sourceViproCh1 = common_types::monitoring::sourceViproCh1,                                           \
        sourceViproCh2 = common_types::monitoring::sourceViproCh2,                                           \
        sourceVoltage1 = common_types::monitoring::sourceVoltage1,                                           \
        sourceVoltage2 = common_types::monitoring::sourceVoltage2,                                           \
        sourceVoltage3 = common_types::monitoring::sourceVoltage3,                                           \
        sourceVoltage4 = common_types::monitoring::sourceVoltage4,                                           \
        sourceCrashCh1 = common_types::monitoring::sourceCrashCh1,                                           \
        sourceCrashCh2 = common_types::monitoring::sourceCrashCh2,                                           \
        sourceInvalid = common_types::monitoring::sourceInvalid                                              \
    };                                                                                                       \
    Q_ENUM(TSignalSource)

// Which fast output, if any, a limit drives. fastLimitFromInt accepts any value from NOFASTLIMIT
// to DIGITAL_3_OUT inclusive and maps everything outside that range to FASTLIMITINVALID. Because
// the test compares numbers, any integer between the bounds passes, whether or not an enumerator
// has that value. The parameter is a long, so wider integers are range-checked before the cast.
#define QX_MONITORING_ENUM_TFASTLIMIT                                                                        \
public:                                                                                                      \
    enum TFastLimit : int {                                                                                  \
        NOFASTLIMIT = common_types::monitoring::NOFASTLIMIT,                                                 \
        DIGITAL_0_OUT = common_types::monitoring::DIGITAL_0_OUT,                                             \
        DIGITAL_1_OUT = common_types::monitoring::DIGITAL_1_OUT,                                             \
        DIGITAL_2_OUT = common_types::monitoring::DIGITAL_2_OUT,                                             \
        DIGITAL_3_OUT = common_types::monitoring::DIGITAL_3_OUT,                                             \
        FASTLIMITINVALID = common_types::monitoring::FASTLIMITINVALID                                        \
    };                                                                                                       \
    Q_ENUM(TFastLimit)

// Local values, not taken from the common enumeration. Worked through the helpers:
// moduleFromInt(1) gives maModule2 and moduleFromInt(7) gives maInvalid. swapModule turns
// maModule1 into maModule2 and back, and turns maInvalid or any out-of-range value into maInvalid.
// moduleToString gives Module1, Module2, or Module invalid for everything else.
#define QX_MONITORING_ENUM_TMODULEASSIGNMENT                                                                 \
public:                                                                                                      \
    enum TModuleAssignment : int { maModule1 = 0, maModule2 = 1, maInvalid = 2 };                            \
    Q_ENUM(TModuleAssignment)

// Local values 0 to 3. singleSensorSuppyStateToString names the first three and returns Invalid
// for sssInvalid and for any other integer cast to this type, so the text it returns is never
// empty.
#define QX_MONITORING_ENUM_TSINGLEACTIVESENSORSUPPLYSTATE                                                    \
public:                                                                                                      \
    enum TSingleActiveSensorSupplyState : int {                                                              \
        sssShorted = 0,                                                                                      \
        sssOK = 1,                                                                                           \
        sssNotConnected = 2,                                                                                 \
        sssInvalid = 3                                                                                       \
    };                                                                                                       \
    Q_ENUM(TSingleActiveSensorSupplyState)

// The conversions shared by the limit and channel classes; they need the two enumerations above.
#define QX_MONITORING_SHARED_FUNCTIONS                                                                       \
public:                                                                                                      \
    static QString moduleToString(TModuleAssignment module) {                                                \
        switch (module) {                                                                                    \
        case maModule1:                                                                                      \
            return QStringLiteral("Module1");                                                                \
        case maModule2:                                                                                      \
            return QStringLiteral("Module2");                                                                \
        default:                                                                                             \
            return QStringLiteral("Module invalid");                                                         \
        }                                                                                                    \
    }                                                                                                        \
    static TModuleAssignment moduleFromInt(int value) {                                                      \
        return value == maModule1 || value == maModule2 ? TModuleAssignment(value) : maInvalid;              \
    }                                                                                                        \
    static TModuleAssignment swapModule(TModuleAssignment module) {                                          \
        return module == maModule1 ? maModule2 : module == maModule2 ? maModule1 : maInvalid;                \
    }                                                                                                        \
    static TFastLimit fastLimitFromInt(long value) {                                                         \
        return value >= NOFASTLIMIT && value <= DIGITAL_3_OUT ? TFastLimit(value) : FASTLIMITINVALID;        \
    }                                                                                                        \
    static QString singleSensorSuppyStateToString(TSingleActiveSensorSupplyState state) {                    \
        switch (state) {                                                                                     \
        case sssShorted:                                                                                     \
            return QStringLiteral("Shorted");                                                                \
        case sssOK:                                                                                          \
            return QStringLiteral("OK");                                                                     \
        case sssNotConnected:                                                                                \
            return QStringLiteral("NotConnected");                                                           \
        default:                                                                                             \
            return QStringLiteral("Invalid");                                                                \
        }                                                                                                    \
    }

// Positions of the limits in a list: AE_LIMIT_n is n - 1, so a limit's one-based index (1 to 10)
// minus one is its position. AE_MAX_LIMITS is the count, not a limit. MappedCLimitConfiguration
// uses it as its array size and loop bound, and casts each position 0..9 back to AELimits. Because
// the enum is registered with Q_ENUM, AE_MAX_LIMITS also appears among its keys, so a list built
// from the keys has eleven entries unless that key is skipped.
#define QX_MONITORING_ENUM_AELIMITS                                                                          \
public:                                                                                                      \
    enum AELimits : int {                                                                                    \
        AE_LIMIT_1 = 0,                                                                                      \
        AE_LIMIT_2 = 1,                                                                                      \
        AE_LIMIT_3 = 2,                                                                                      \
        AE_LIMIT_4 = 3,                                                                                      \
        AE_LIMIT_5 = 4,                                                                                      \
        AE_LIMIT_6 = 5,                                                                                      \
        AE_LIMIT_7 = 6,                                                                                      \
        AE_LIMIT_8 = 7,                                                                                      \
        AE_LIMIT_9 = 8,                                                                                      \
        AE_LIMIT_10 = 9,                                                                                     \
        AE_MAX_LIMITS = 10                                                                                   \
    };                                                                                                       \
    Q_ENUM(AELimits)

#endif
