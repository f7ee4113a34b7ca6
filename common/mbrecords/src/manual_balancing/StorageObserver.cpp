/*
 * Gives StorageObserver its defaulted destructor in this source file rather than in the header.
 */
#include "manual_balancing/StorageObserver.h"

namespace manual_balancing {

StorageObserver::~StorageObserver() = default;

} // namespace manual_balancing
