/*
 * Carries an XYValues record under the MANUAL_BALANCING_SMOOTHED_XY_VALUES sub type. decode()
 * reads the header and then the body; if the body is refused, the previous header stays and the
 * record falls back to its defaults.
 */
#ifndef COMMUNICATION_BALANCING_MANUALBALANCINGSMOOTHEDXYVALUESMESSAGE_H
#define COMMUNICATION_BALANCING_MANUALBALANCINGSMOOTHEDXYVALUESMESSAGE_H

#include "communication/MessageSubType.h"
#include "communication/RecordMessage.h"
#include "communication/messages_export.h"

#include <manual_balancing/balancing/XYValues.h>

namespace communication::balancing {

// The running mean of the X/Y values over a manual-balancing measurement.
class MESSAGES_EXPORT ManualBalancingSmoothedXYValuesMessage
    : public RecordMessage<::manual_balancing::balancing::XYValues, MANUAL_BALANCING_SMOOTHED_XY_VALUES> {
public:
    ManualBalancingSmoothedXYValuesMessage();
    ~ManualBalancingSmoothedXYValuesMessage() override;
};

} // namespace communication::balancing

#endif
