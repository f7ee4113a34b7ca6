#ifndef QX5200PROTOCOL_MESSAGES_DATAMONITORING_CMEASUREMENTDATA_H
#define QX5200PROTOCOL_MESSAGES_DATAMONITORING_CMEASUREMENTDATA_H

#include "QX5200Protocol/messages/DataMonitoring/SampleBlock.h"

#include "common_types/monitoring/Data.h"

namespace common_messages::monitoring {

// A block of the supervision stream.
struct CMeasurementData : SampleBlock<common_types::monitoring::Data> {};

} // namespace common_messages::monitoring

#endif
