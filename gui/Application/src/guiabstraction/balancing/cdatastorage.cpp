/*
 * Implements the value ring: writes go round the shared vector and overwrite the oldest value once
 * count reaches capacity. The window read GetData(start, n) sets the read position and then calls
 * GetData() n times.
 */
#include "guiabstraction/balancing/cdatastorage.h"

namespace quorix::Application {

CDataStorage::CDataStorage(unsigned int capacity)
    : m_capacity(capacity)
    , m_values(QSharedPointer<QVector<CDataValue>>::create(qsizetype(capacity))) {}

CDataStorage::~CDataStorage() = default;

void CDataStorage::AddData(const CDataValue& value) {
    if (m_capacity == 0)
        return;
    (*m_values)[m_writePosition] = value;
    // The write position wraps, and count stops at capacity, so a full ring reads as full from
    // then on.
    CalculateNextPosition(m_writePosition);
    if (unsigned(m_count) < m_capacity)
        ++m_count;
}

void CDataStorage::AddData(const QVector<CDataValue>& values) {
    for (const CDataValue& value : values)
        AddData(value);
}

CDataValue CDataStorage::GetData() {
    if (m_capacity == 0)
        return CDataValue();
    const CDataValue value = m_values->at(m_readPosition);
    CalculateNextPosition(m_readPosition);
    return value;
}

// Example with capacity 4 after six adds: the write position is 2, so the oldest value is in slot
// 2. Calling start 1, n 5 begins at slot 3 and is clipped to 4 - 1 = 3 values: the 4th, 5th and
// 6th added. A full ring with start at or past count clips n to 0 or less and returns nothing. The
// read position stays where the window ended.
QVector<CDataValue> CDataStorage::GetData(int start, int n) {
    QVector<CDataValue> values;
    if (start < 0 || n < 0 || m_capacity == 0)
        return values;
    const bool full = unsigned(m_count) >= m_capacity;
    if (!full && start >= m_count)
        return values;
    n = qMin(n, qMin(m_count, m_count - start));
    const int oldest = full ? m_writePosition : 0;
    m_readPosition = int((qint64(oldest) + start) % qint64(m_capacity));
    values.reserve(qMax(n, 0));
    for (int i = 0; i < n; ++i)
        values.append(GetData());
    return values;
}

void CDataStorage::Reset() {
    // A new vector, so copies made earlier keep the old values and see none added from now on.
    m_values = QSharedPointer<QVector<CDataValue>>::create(qsizetype(m_capacity));
    m_count = 0;
    m_readPosition = 0;
    m_writePosition = 0;
}

void CDataStorage::CalculateNextPosition(int& position) const {
    // Advances and wraps to 0 at capacity; the unsigned comparison matches the unsigned capacity.
    position = unsigned(position) + 1 < m_capacity ? position + 1 : 0;
}

} // namespace quorix::Application
