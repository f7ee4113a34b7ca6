#ifndef COMMUNICATION_BALANCING_RPMMESSAGE_H
#define COMMUNICATION_BALANCING_RPMMESSAGE_H

#include "communication/MessageSubType.h"
#include "communication/RecordMessage.h"
#include "communication/messages_export.h"

#include <common_types/balancing/RPM.h>

namespace communication::balancing {

// Rotation speed of both planes, streamed over UDP.
class MESSAGES_EXPORT RPMMessage : public RecordMessage<common_types::balancing::RPM, RPM> {
public:
    RPMMessage();
    ~RPMMessage() override;
};

} // namespace communication::balancing

#endif
