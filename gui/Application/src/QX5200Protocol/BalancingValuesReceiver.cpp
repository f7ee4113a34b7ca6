/*
 * Defines the abstract values receiver's defaulted virtual destructor out of line.
 */
#include "QX5200Protocol/BalancingValuesReceiver.h"

namespace quorix::QX5200Protocol {

BalancingValuesReceiver::~BalancingValuesReceiver() = default;

} // namespace quorix::QX5200Protocol
