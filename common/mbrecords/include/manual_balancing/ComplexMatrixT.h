#ifndef MANUAL_BALANCING_COMPLEXMATRIXT_H
#define MANUAL_BALANCING_COMPLEXMATRIXT_H

#include <array>
#include <cstddef>

namespace manual_balancing {

// A fixed R x C matrix of values (complex numbers for the influence matrix), all zero when new. Row and
// column count from 0: a11 is at(0, 0).
template <class T, size_t R, size_t C>
class ComplexMatrixT {
public:
    static constexpr size_t ROWS = R;
    static constexpr size_t COLUMNS = C;

    T& at(size_t row, size_t column) { return m_values[row][column]; }
    const T& at(size_t row, size_t column) const { return m_values[row][column]; }

    bool operator==(const ComplexMatrixT& other) const { return m_values == other.m_values; }
    bool operator!=(const ComplexMatrixT& other) const { return !(*this == other); }

private:
    std::array<std::array<T, C>, R> m_values{};
};

} // namespace manual_balancing

#endif
