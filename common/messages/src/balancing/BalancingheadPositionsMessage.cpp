/*
 * Defines the defaulted constructor and destructor of BalancingheadPositionsMessage.
 */
#include "communication/balancing/BalancingheadPositionsMessage.h"

namespace communication::balancing {

BalancingheadPositionsMessage::BalancingheadPositionsMessage() = default;

BalancingheadPositionsMessage::~BalancingheadPositionsMessage() = default;

} // namespace communication::balancing
