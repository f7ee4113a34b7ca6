/*
 * Binds the XYValues record to the XY_VALUES sub type by instantiating RecordMessage. Only
 * construction and destruction are declared here.
 */
#ifndef COMMUNICATION_BALANCING_XYVALUESMESSAGE_H
#define COMMUNICATION_BALANCING_XYVALUESMESSAGE_H

#include "communication/MessageSubType.h"
#include "communication/RecordMessage.h"
#include "communication/messages_export.h"

#include <common_types/balancing/XYValues.h>

namespace communication::balancing {

// X/Y values of both planes, streamed over UDP.
class MESSAGES_EXPORT XYValuesMessage : public RecordMessage<common_types::balancing::XYValues, XY_VALUES> {
public:
    XYValuesMessage();
    // Overrides the virtual base destructor.
    ~XYValuesMessage() override;
};

} // namespace communication::balancing

#endif
