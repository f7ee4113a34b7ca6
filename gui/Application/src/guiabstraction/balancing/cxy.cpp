/*
 * Implements CXY arithmetic: sums and differences go through 32-bit unsigned helpers, and scaling
 * goes through one clamping helper, which logs when it saturates.
 */
#include "guiabstraction/balancing/cxy.h"

#include "logtap/Log4CxxPrintWrapper.h"

#include <cmath>
#include <cstdint>
#include <limits>

namespace quorix::Application {

namespace {

// Unsigned addition is defined to wrap, so this never hits signed overflow; on two's-complement
// platforms INT_MAX plus 1 comes back as INT_MIN.
int wrappedSum(int a, int b) {
    return int(uint32_t(a) + uint32_t(b));
}

int wrappedDifference(int a, int b) {
    return int(uint32_t(a) - uint32_t(b));
}

} // namespace

const log4cxx::LoggerPtr& CXY::getLogger() {
    static const log4cxx::LoggerPtr logger = log4cxx::Logger::getLogger("quorix.Application.CXY");
    return logger;
}

CXY CXY::operator+(const CXY& other) const {
    return CXY(wrappedSum(m_x, other.m_x), wrappedSum(m_y, other.m_y));
}

CXY CXY::operator-(const CXY& other) const {
    return CXY(wrappedDifference(m_x, other.m_x), wrappedDifference(m_y, other.m_y));
}

CXY& CXY::operator+=(const CXY& other) {
    return *this = *this + other;
}

CXY& CXY::operator-=(const CXY& other) {
    return *this = *this - other;
}

CXY CXY::operator*(double factor) const {
    return CXY(scaled(m_x, factor), scaled(m_y, factor));
}

CXY& CXY::operator*=(double factor) {
    return *this = *this * factor;
}

// Examples: 7 scaled by 0.5 gives 3, and -7 gives -3. Scaling 0 by infinity gives NaN and thus 0,
// while a large product is clamped to INT_MAX or INT_MIN.
int CXY::scaled(int value, double factor) {
    const double product = value * factor;
    if (std::isnan(product))
        return 0;
    constexpr double kMax = double(std::numeric_limits<int>::max());
    constexpr double kMin = double(std::numeric_limits<int>::min());
    // double(INT_MAX) is exact, and the comparison includes the bounds, so the int conversion
    // below is never out of range.
    if (product >= kMax || product <= kMin) {
        log4cxx::Log4CxxPrintWrapper::print(getLogger(), log4cxx::Level::getDebug(),
                                            "%d scaled by %g saturates", value, factor);
        return product >= kMax ? std::numeric_limits<int>::max() : std::numeric_limits<int>::min();
    }
    return int(product);
}

} // namespace quorix::Application
