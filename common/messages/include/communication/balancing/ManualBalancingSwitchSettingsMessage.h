/*
 * Sends a SettingsId under the MANUAL_BALANCING_SWITCH_SETTINGS sub type. Passing withRecord 0 to
 * setupCommonHeader gives a bare message with an empty body, and the sub type stays as it is.
 */
#ifndef COMMUNICATION_BALANCING_MANUALBALANCINGSWITCHSETTINGSMESSAGE_H
#define COMMUNICATION_BALANCING_MANUALBALANCINGSWITCHSETTINGSMESSAGE_H

#include "communication/MessageSubType.h"
#include "communication/RecordMessage.h"
#include "communication/messages_export.h"

#include <manual_balancing/SettingsId.h>

namespace communication::balancing {

// Which stored settings record is current.
class MESSAGES_EXPORT ManualBalancingSwitchSettingsMessage
    : public RecordMessage<::manual_balancing::SettingsId, MANUAL_BALANCING_SWITCH_SETTINGS> {
public:
    ManualBalancingSwitchSettingsMessage();
    ~ManualBalancingSwitchSettingsMessage() override;
};

} // namespace communication::balancing

#endif
