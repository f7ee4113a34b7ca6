#ifndef QX5200PROTOCOL_MESSAGES_DATAMONITORING_MONITORINGSHARED_H
#define QX5200PROTOCOL_MESSAGES_DATAMONITORING_MONITORINGSHARED_H

#include "common_types/monitoring/MonitoringEnumerations.h"

#include <QObject>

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

#define QX_MONITORING_ENUM_TCHANNELSELECTION                                                                 \
public:                                                                                                      \
    enum TChannelSelection : int {                                                                           \
        chsAECH1 = common_types::monitoring::chsAECH1,                                                       \
        chsAECH2 = common_types::monitoring::chsAECH2,                                                       \
        chsAEInvalid = common_types::monitoring::chsAEInvalid                                                \
    };                                                                                                       \
    Q_ENUM(TChannelSelection)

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

#endif
