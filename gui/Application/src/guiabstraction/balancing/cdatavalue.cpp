/*
 * Defines CDataValue's constructor and equality, which compares the number and the flag together.
 */
#include "guiabstraction/balancing/cdatavalue.h"

namespace quorix::Application {

CDataValue::CDataValue(int value, bool valid)
    : m_value(value)
    , m_valid(valid) {}

bool CDataValue::operator==(const CDataValue& other) const {
    return m_value == other.m_value && m_valid == other.m_valid;
}

} // namespace quorix::Application
