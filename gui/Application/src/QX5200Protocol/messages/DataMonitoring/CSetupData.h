#ifndef QX5200PROTOCOL_MESSAGES_DATAMONITORING_CSETUPDATA_H
#define QX5200PROTOCOL_MESSAGES_DATAMONITORING_CSETUPDATA_H

#include "QX5200Protocol/messages/DataMonitoring/SampleBlock.h"

#include "common_types/monitoring/SetupData.h"

namespace common_messages::monitoring {

// A block of the setup stream.
struct CSetupData : SampleBlock<common_types::monitoring::SetupData> {};

} // namespace common_messages::monitoring

#endif
