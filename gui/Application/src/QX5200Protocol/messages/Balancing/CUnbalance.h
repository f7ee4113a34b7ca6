/*
 * A read-only protocol message for measured unbalance. It is a QObject, a CProtocolMessage and the
 * holder of an Unbalance record. Its getters return the record's per-plane values, processed and
 * raw, unchanged. It exposes no setImpl, so its record is set only by construction or assignment.
 */
#ifndef QX5200PROTOCOL_MESSAGES_BALANCING_CUNBALANCE_H
#define QX5200PROTOCOL_MESSAGES_BALANCING_CUNBALANCE_H

#include "QX5200Protocol/CProtocolMessage.h"
#include "QX5200Protocol/messages/common/RecordHolder.h"
#include "application/application_export.h"

#include "common_types/balancing/Unbalance.h"

#include <QObject>

namespace common_messages::balancing {

// Unbalance per plane in 0.01 um, filtered and unfiltered.
class APPLICATION_EXPORT CUnbalance : public QObject,
                                      public quorix::QX5200Protocol::CProtocolMessage,
                                      public qx::RecordHolder<common_types::balancing::Unbalance> {
    Q_OBJECT

public:
    using RecordHolder::impl;
    using RecordHolder::ownsImpl;

    explicit CUnbalance(QObject* parent = nullptr);
    // Copies record.
    explicit CUnbalance(const Record* record, QObject* parent = nullptr);
    // Shows record without copying it; record must outlive the wrapper.
    CUnbalance(Record* record, qx::AdoptRecord, QObject* parent = nullptr);
    CUnbalance(const CUnbalance& other);
    CUnbalance& operator=(const CUnbalance& other);

    // Values are unsigned 16-bit. A reading of 150 therefore means 1.50 um, and negative unbalance
    // cannot be represented.
    quint16 getUnbalancePlane1() const { return m_impl->getUnbalancePlane1(); }
    quint16 getUnbalancePlane2() const { return m_impl->getUnbalancePlane2(); }
    quint16 getRawUnbalancePlane1() const { return m_impl->getRawUnbalancePlane1(); }
    quint16 getRawUnbalancePlane2() const { return m_impl->getRawUnbalancePlane2(); }

    void log() const { m_impl->log(); }

    // Only inequality is offered, and it uses the record's own operator!=.
    bool operator!=(const CUnbalance& other) const { return *m_impl != *other.m_impl; }
};

} // namespace common_messages::balancing

#endif
