/*
 * Carries an auto_balancing StrategyStat record under the STATS sub type, through RecordMessage.
 * Only its constructor and destructor are declared here.
 */
#ifndef COMMUNICATION_BALANCING_STATSMESSAGE_H
#define COMMUNICATION_BALANCING_STATSMESSAGE_H

#include "communication/MessageSubType.h"
#include "communication/RecordMessage.h"
#include "communication/messages_export.h"

#include <auto_balancing/StrategyStat.h>

namespace communication::balancing {

// Statistics of the last automatic balancing run.
class MESSAGES_EXPORT StatsMessage : public RecordMessage<::auto_balancing::StrategyStat, STATS> {
public:
    StatsMessage();
    // Overrides the virtual base destructor.
    ~StatsMessage() override;
};

} // namespace communication::balancing

#endif
