/*
 * Holds a Settings record as the body of a MANUAL_BALANCING_SETTINGS message; encode() gives
 * header plus body, or an empty vector when encoding fails.
 */
#ifndef COMMUNICATION_BALANCING_MANUALBALANCINGSETTINGSMESSAGE_H
#define COMMUNICATION_BALANCING_MANUALBALANCINGSETTINGSMESSAGE_H

#include "communication/MessageSubType.h"
#include "communication/RecordMessage.h"
#include "communication/messages_export.h"

#include <manual_balancing/Settings.h>

namespace communication::balancing {

// The unit's current manual-balancing settings.
class MESSAGES_EXPORT ManualBalancingSettingsMessage
    : public RecordMessage<::manual_balancing::Settings, MANUAL_BALANCING_SETTINGS> {
public:
    ManualBalancingSettingsMessage();
    ~ManualBalancingSettingsMessage() override;
};

} // namespace communication::balancing

#endif
