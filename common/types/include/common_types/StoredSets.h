#ifndef COMMON_TYPES_STOREDSETS_H
#define COMMON_TYPES_STOREDSETS_H

#include "common_types/types_export.h"

#include <array>
#include <cstddef>
#include <cstdint>

namespace common_types {

// The numbers of the sets a unit has stored: ascending, distinct, 1..255. Fixed storage, so a
// decoded list costs no allocation.
class TYPES_EXPORT StoredSets {
public:
    static constexpr size_t MAX_COUNT = 255;

    size_t count() const { return m_count; }
    bool isEmpty() const { return m_count == 0; }
    // 0 outside the list.
    uint8_t number(size_t index) const { return index < m_count ? m_numbers[index] : 0; }
    const uint8_t* begin() const { return m_numbers.data(); }
    const uint8_t* end() const { return m_numbers.data() + m_count; }

    // Appends number when it lies above the last one; refuses 0 and stores nothing then.
    bool append(uint8_t number);
    void clear() { m_count = 0; }

    bool operator==(const StoredSets& other) const;
    bool operator!=(const StoredSets& other) const { return !(*this == other); }

private:
    std::array<uint8_t, MAX_COUNT> m_numbers{};
    size_t m_count = 0;
};

} // namespace common_types

#endif
