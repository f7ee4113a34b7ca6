/*
 * Declares the message for the monitoring Data record, tying that record type to the
 * MONITORING_DATA sub type through the RecordMessage template.
 */
#ifndef COMMUNICATION_DATAMONITORING_DATAMESSAGE_H
#define COMMUNICATION_DATAMONITORING_DATAMESSAGE_H

#include "communication/MessageSubType.h"
#include "communication/RecordMessage.h"
#include "communication/messages_export.h"

#include <common_types/monitoring/Data.h>

namespace communication::DataMonitoring {

// A block of samples of the supervision stream.
class MESSAGES_EXPORT DataMessage : public RecordMessage<common_types::monitoring::Data, MONITORING_DATA> {
public:
    DataMessage();
    ~DataMessage() override;
};

} // namespace communication::DataMonitoring

#endif
