#include "common_types/StoredSets.h"

#include <algorithm>

namespace common_types {

bool StoredSets::append(uint8_t number) {
    if (number == 0 || (m_count != 0 && number <= m_numbers[m_count - 1]))
        return false;
    // a strictly rising u8 above 0 has at most 255 elements
    m_numbers[m_count++] = number;
    return true;
}

bool StoredSets::operator==(const StoredSets& other) const {
    return std::equal(begin(), end(), other.begin(), other.end());
}

} // namespace common_types
