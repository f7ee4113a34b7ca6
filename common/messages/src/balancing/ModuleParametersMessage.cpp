/*
 * Defines the module-parameters message's constructor and destructor as defaulted.
 */
#include "communication/balancing/ModuleParametersMessage.h"

namespace communication::balancing {

ModuleParametersMessage::ModuleParametersMessage() = default;

ModuleParametersMessage::~ModuleParametersMessage() = default;

} // namespace communication::balancing
