/*
 * Defines the module-state message's constructor and destructor as defaulted.
 */
#include "communication/balancing/ModuleStateMessage.h"

namespace communication::balancing {

ModuleStateMessage::ModuleStateMessage() = default;

ModuleStateMessage::~ModuleStateMessage() = default;

} // namespace communication::balancing
