/*
 * Base of the storage errors: a std::runtime_error whose what() returns the given message.
 */
#include "manual_balancing/storage/StorageException.h"

namespace manual_balancing::storage {

StorageException::StorageException(const std::string& what)
    : std::runtime_error(what) {}

StorageException::~StorageException() = default;

} // namespace manual_balancing::storage
