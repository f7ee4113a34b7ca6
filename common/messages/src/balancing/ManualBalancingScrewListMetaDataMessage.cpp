/*
 * Gives the screw-list meta-data message a defaulted constructor and destructor, defined out of
 * line.
 */
#include "communication/balancing/ManualBalancingScrewListMetaDataMessage.h"

namespace communication::balancing {

ManualBalancingScrewListMetaDataMessage::ManualBalancingScrewListMetaDataMessage() = default;

ManualBalancingScrewListMetaDataMessage::~ManualBalancingScrewListMetaDataMessage() = default;

} // namespace communication::balancing
