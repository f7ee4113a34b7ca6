/*
 * Defines the out-of-line virtual destructor of the CompensationSettings base.
 */
#include "manual_balancing/CompensationSettings.h"

namespace manual_balancing {

CompensationSettings::~CompensationSettings() = default;

} // namespace manual_balancing
