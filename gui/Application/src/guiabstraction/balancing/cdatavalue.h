/*
 * Declares a plain value type whose members default to 0 and false, so a default-constructed value
 * is invalid.
 */
#ifndef APPLICATION_GUIABSTRACTION_BALANCING_CDATAVALUE_H
#define APPLICATION_GUIABSTRACTION_BALANCING_CDATAVALUE_H

#include "application/application_export.h"

namespace quorix::Application {

// An integer value with a validity flag.
class APPLICATION_EXPORT CDataValue {
public:
    CDataValue() = default;
    CDataValue(int value, bool valid);

    int getValue() const { return m_value; }
    void setValue(int value) { m_value = value; }
    bool getValid() const { return m_valid; }
    void setValid(bool valid) { m_valid = valid; }

    // Both the number and the flag must match, so an invalid 5 differs from a valid 5.
    bool operator==(const CDataValue& other) const;

private:
    int m_value = 0;
    bool m_valid = false;
};

} // namespace quorix::Application

#endif
