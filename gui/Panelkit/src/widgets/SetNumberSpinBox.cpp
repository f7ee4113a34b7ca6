#include "widgets/SetNumberSpinBox.h"

#include <algorithm>

namespace quorix::Panelkit {

namespace {

constexpr int FirstSet = 1;
constexpr int LastSet = 255;

} // namespace

SetNumberSpinBox::SetNumberSpinBox(QWidget* parent)
    : QSpinBox(parent) {
    setRange(FirstSet, LastSet);
}

void SetNumberSpinBox::setNumbers(const QList<int>& numbers) {
    if (numbers == m_numbers)
        return;
    m_numbers = numbers;
    if (m_numbers.isEmpty()) {
        setRange(FirstSet, LastSet);
        return;
    }
    // the value stays when listed, else it moves to the next listed number (or the last one)
    const auto next = std::lower_bound(m_numbers.cbegin(), m_numbers.cend(), value());
    const int shown = next != m_numbers.cend() ? *next : m_numbers.last();
    setRange(m_numbers.first(), m_numbers.last());
    setValue(shown);
}

void SetNumberSpinBox::stepBy(int steps) {
    if (m_numbers.isEmpty()) {
        QSpinBox::stepBy(steps);
        return;
    }
    // from the listed number at or above the value (a value set from outside may be unlisted)
    const auto at = std::lower_bound(m_numbers.cbegin(), m_numbers.cend(), value());
    qsizetype index = at - m_numbers.cbegin();
    if (steps < 0 || at == m_numbers.cend() || *at == value())
        index += steps;
    else
        index += steps - 1;
    setValue(m_numbers.at(std::clamp<qsizetype>(index, 0, m_numbers.size() - 1)));
    selectAll();
}

QValidator::State SetNumberSpinBox::validate(QString& input, int& pos) const {
    const QValidator::State state = QSpinBox::validate(input, pos);
    if (state != QValidator::Acceptable || m_numbers.isEmpty())
        return state;
    return std::binary_search(m_numbers.cbegin(), m_numbers.cend(), valueFromText(input))
               ? QValidator::Acceptable
               : QValidator::Intermediate;
}

} // namespace quorix::Panelkit
