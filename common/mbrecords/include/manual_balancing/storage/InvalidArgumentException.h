/*
 * Declares the storage exception for out-of-range arguments, such as SettingsId or StorageListId
 * numbers outside their ranges.
 */
#ifndef MANUAL_BALANCING_STORAGE_INVALIDARGUMENTEXCEPTION_H
#define MANUAL_BALANCING_STORAGE_INVALIDARGUMENTEXCEPTION_H

#include "manual_balancing/storage/StorageException.h"

namespace manual_balancing::storage {

class MBRECORDS_EXPORT InvalidArgumentException : public StorageException {
public:
    explicit InvalidArgumentException(const std::string& what);
    ~InvalidArgumentException() override;
};

} // namespace manual_balancing::storage

#endif
