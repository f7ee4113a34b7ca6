/*
 * Declares the base of the storage exceptions: a std::runtime_error carrying the given message.
 */
#ifndef MANUAL_BALANCING_STORAGE_STORAGEEXCEPTION_H
#define MANUAL_BALANCING_STORAGE_STORAGEEXCEPTION_H

#include "mbrecords/mbrecords_export.h"

#include <stdexcept>
#include <string>

namespace manual_balancing::storage {

class MBRECORDS_EXPORT StorageException : public std::runtime_error {
public:
    explicit StorageException(const std::string& what);
    ~StorageException() override;
};

} // namespace manual_balancing::storage

#endif
