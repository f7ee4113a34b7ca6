#ifndef APPLICATION_GUIABSTRACTION_BALANCING_CDATASTORAGE_H
#define APPLICATION_GUIABSTRACTION_BALANCING_CDATASTORAGE_H

#include "application/application_export.h"
#include "guiabstraction/balancing/cdatavalue.h"

#include <QSharedPointer>
#include <QVector>

namespace quorix::Application {

// A ring of the last capacity values with windowed reading. Copies and assignments share the values, so a
// value added through one is seen by all; count and positions stay with each object. Reset() gives this
// object fresh values and leaves its copies the old ones.
class APPLICATION_EXPORT CDataStorage {
public:
    explicit CDataStorage(unsigned int capacity);
    virtual ~CDataStorage();
    CDataStorage(const CDataStorage& other) = default;
    CDataStorage& operator=(const CDataStorage& other) = default;

    // A storage of capacity 0 stores nothing.
    void AddData(const CDataValue& value);
    void AddData(const QVector<CDataValue>& values);
    // The value at the read position, which advances; a default value for capacity 0.
    CDataValue GetData();
    // Up to n values from the start-th oldest on (start counted from 0); empty for a negative start or n.
    QVector<CDataValue> GetData(int start, int n);
    int count() const { return m_count; }
    virtual void Reset();

private:
    void CalculateNextPosition(int& position) const;

    unsigned int m_capacity;
    QSharedPointer<QVector<CDataValue>> m_values;
    int m_count = 0;
    int m_readPosition = 0;
    int m_writePosition = 0;
};

} // namespace quorix::Application

#endif
