/*
 * Declares a Qt message class that joins QObject, CProtocolMessage and a RecordHolder of a
 * manual_balancing::WeightPositions record. impl and ownsImpl are lifted to public from the
 * holder. log and the comparisons pass straight through to that record.
 */
#ifndef QX5200PROTOCOL_MESSAGES_BALANCING_CMANUALBALANCINGWEIGHTPOSITIONS_H
#define QX5200PROTOCOL_MESSAGES_BALANCING_CMANUALBALANCINGWEIGHTPOSITIONS_H

#include "QX5200Protocol/CProtocolMessage.h"
#include "QX5200Protocol/messages/common/RecordHolder.h"
#include "application/application_export.h"

#include "manual_balancing/WeightPositions.h"

#include <QObject>

namespace common_messages::balancing {

// The weight positions of both planes.
class APPLICATION_EXPORT CManualBalancingWeightPositions
    : public QObject,
      public quorix::QX5200Protocol::CProtocolMessage,
      public qx::RecordHolder<manual_balancing::WeightPositions> {
    Q_OBJECT

public:
    using RecordHolder::impl;
    using RecordHolder::ownsImpl;

    explicit CManualBalancingWeightPositions(QObject* parent = nullptr);
    // Copies record; null gives a default record.
    explicit CManualBalancingWeightPositions(const Record* record, QObject* parent = nullptr);
    // Shows record without copying it; record must outlive the wrapper.
    CManualBalancingWeightPositions(Record* record, qx::AdoptRecord, QObject* parent = nullptr);
    CManualBalancingWeightPositions(const CManualBalancingWeightPositions& other);
    CManualBalancingWeightPositions& operator=(const CManualBalancingWeightPositions& other);

    void log() const { m_impl->log(); }

    // Equality looks only at the records' contents, not at which record is held, the QObject
    // parent or the CProtocolMessage data. Two wrappers showing separate but equal records compare
    // equal.
    bool operator==(const CManualBalancingWeightPositions& other) const { return *m_impl == *other.m_impl; }
    bool operator!=(const CManualBalancingWeightPositions& other) const { return !(*this == other); }
};

} // namespace common_messages::balancing

#endif
