/*
 * Gives Storage its defaulted destructor in this source file rather than in the header.
 */
#include "manual_balancing/Storage.h"

namespace manual_balancing {

Storage::~Storage() = default;

} // namespace manual_balancing
