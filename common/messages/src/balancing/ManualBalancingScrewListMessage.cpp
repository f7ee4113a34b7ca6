/*
 * Defines the screw-list message's defaulted constructor and destructor, and the range of header
 * sub types it accepts.
 */
#include "communication/balancing/ManualBalancingScrewListMessage.h"

namespace communication::balancing {

ManualBalancingScrewListMessage::ManualBalancingScrewListMessage() = default;

ManualBalancingScrewListMessage::~ManualBalancingScrewListMessage() = default;

bool ManualBalancingScrewListMessage::acceptsSubType(uint16_t subType) const {
    // The range is inclusive at both ends, so the change and delete variants decode into this same
    // class.
    return subType >= MANUAL_BALANCING_SCREW_LIST && subType <= MANUAL_BALANCING_SCREW_LIST_DELETE;
}

} // namespace communication::balancing
