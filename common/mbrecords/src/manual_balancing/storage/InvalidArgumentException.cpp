/*
 * Storage error for arguments out of range; it passes its message on to StorageException.
 */
#include "manual_balancing/storage/InvalidArgumentException.h"

namespace manual_balancing::storage {

InvalidArgumentException::InvalidArgumentException(const std::string& what)
    : StorageException(what) {}

InvalidArgumentException::~InvalidArgumentException() = default;

} // namespace manual_balancing::storage
