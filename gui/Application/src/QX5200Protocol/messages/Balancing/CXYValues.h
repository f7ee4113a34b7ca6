/*
 * A writable protocol message holding signed X and Y values and a validity flag for each of two
 * planes. All of them are stored straight in the held XYValues record through m_impl. Values and
 * flags are written through separate calls, so setting values does not set a plane's flag.
 */
#ifndef QX5200PROTOCOL_MESSAGES_BALANCING_CXYVALUES_H
#define QX5200PROTOCOL_MESSAGES_BALANCING_CXYVALUES_H

#include "QX5200Protocol/CProtocolMessage.h"
#include "QX5200Protocol/messages/common/RecordHolder.h"
#include "application/application_export.h"

#include "common_types/balancing/XYValues.h"

#include <QObject>

namespace common_messages::balancing {

// The unbalance vector per plane as X and Y in 0.01 um.
class APPLICATION_EXPORT CXYValues : public QObject,
                                     public quorix::QX5200Protocol::CProtocolMessage,
                                     public qx::RecordHolder<common_types::balancing::XYValues> {
    Q_OBJECT

public:
    using RecordHolder::impl;
    using RecordHolder::ownsImpl;

    explicit CXYValues(QObject* parent = nullptr);
    // Copies record.
    explicit CXYValues(const Record* record, QObject* parent = nullptr);
    // Shows record without copying it; record must outlive the wrapper.
    CXYValues(Record* record, qx::AdoptRecord, QObject* parent = nullptr);
    CXYValues(const CXYValues& other);
    CXYValues& operator=(const CXYValues& other);

    // Writes plane 1, then plane 2. For example, setValues(120, -40, 0, 15) stores X1 120, Y1 -40,
    // X2 0 and Y2 15, that is 1.20 um and -0.40 um on plane 1.
    void setValues(qint16 x1, qint16 y1, qint16 x2, qint16 y2) {
        setPlane1Values(x1, y1);
        setPlane2Values(x2, y2);
    }
    void setPlane1Values(qint16 x, qint16 y) {
        m_impl->setX1(x);
        m_impl->setY1(y);
    }
    void setPlane2Values(qint16 x, qint16 y) {
        m_impl->setX2(x);
        m_impl->setY2(y);
    }
    // Each value is a signed 16-bit number, so an axis spans -32768 to 32767 hundredths of a um.
    qint16 getPlane1XValue() const { return m_impl->getX1(); }
    qint16 getPlane1YValue() const { return m_impl->getY1(); }
    qint16 getPlane2XValue() const { return m_impl->getX2(); }
    qint16 getPlane2YValue() const { return m_impl->getY2(); }
    // A plane's flag is kept apart from its X and Y and is read back with isPlane1Valid or
    // isPlane2Valid.
    void setPlane1Valid(bool valid) { m_impl->setPlane1Valid(valid); }
    bool isPlane1Valid() const { return m_impl->getPlane1Valid(); }
    void setPlane2Valid(bool valid) { m_impl->setPlane2Valid(valid); }
    bool isPlane2Valid() const { return m_impl->getPlane2Valid(); }

    void log() const { m_impl->log(); }

    // Equality is decided by the records' own operator==.
    bool operator==(const CXYValues& other) const { return *m_impl == *other.m_impl; }
    bool operator!=(const CXYValues& other) const { return !(*this == other); }
};

} // namespace common_messages::balancing

#endif
