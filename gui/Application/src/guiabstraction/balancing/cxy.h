#ifndef APPLICATION_GUIABSTRACTION_BALANCING_CXY_H
#define APPLICATION_GUIABSTRACTION_BALANCING_CXY_H

#include "application/application_export.h"

#include <log4cxx/logger.h>

namespace quorix::Application {

// An integer X/Y point. Sums and differences wrap around at 32 bits; scaling truncates toward zero and
// saturates at the int range, NaN giving 0.
class APPLICATION_EXPORT CXY {
public:
    CXY() = default;
    CXY(int x, int y)
        : m_x(x)
        , m_y(y) {}

    void setXY(int x, int y) {
        m_x = x;
        m_y = y;
    }
    const int& x() const { return m_x; }
    const int& y() const { return m_y; }

    bool operator==(const CXY& other) const { return m_x == other.m_x && m_y == other.m_y; }
    bool operator!=(const CXY& other) const { return !(*this == other); }

    CXY operator+(const CXY& other) const;
    CXY operator-(const CXY& other) const;
    CXY& operator+=(const CXY& other);
    CXY& operator-=(const CXY& other);
    CXY operator*(double factor) const;
    CXY& operator*=(double factor);

private:
    static int scaled(int value, double factor);
    static const log4cxx::LoggerPtr& getLogger();

    int m_x = 0;
    int m_y = 0;
};

} // namespace quorix::Application

#endif
