#ifndef QX5200PROTOCOL_MESSAGES_BALANCING_CMANUALBALANCINGCOMPENSATIONRESULTS_H
#define QX5200PROTOCOL_MESSAGES_BALANCING_CMANUALBALANCINGCOMPENSATIONRESULTS_H

#include "QX5200Protocol/CProtocolMessage.h"
#include "QX5200Protocol/messages/common/RecordHolder.h"
#include "application/application_export.h"

#include "manual_balancing/CompensationResults.h"

#include <QObject>
#include <QString>

namespace common_messages::balancing {

// The unit's compensation proposal, one result per plane.
class APPLICATION_EXPORT CManualBalancingCompensationResults
    : public QObject,
      public quorix::QX5200Protocol::CProtocolMessage,
      public qx::RecordHolder<manual_balancing::CompensationResults> {
    Q_OBJECT

public:
    using RecordHolder::impl;
    using RecordHolder::ownsImpl;

    explicit CManualBalancingCompensationResults(QObject* parent = nullptr);
    // Copies record; null gives a default record.
    explicit CManualBalancingCompensationResults(const Record* record, QObject* parent = nullptr);
    // Shows record without copying it; record must outlive the wrapper.
    CManualBalancingCompensationResults(Record* record, qx::AdoptRecord, QObject* parent = nullptr);
    CManualBalancingCompensationResults(const CManualBalancingCompensationResults& other);
    CManualBalancingCompensationResults& operator=(const CManualBalancingCompensationResults& other);

    // Both planes' vectors, positions and capacity, numbers with 6 decimals.
    QString toString() const;

    bool operator==(const CManualBalancingCompensationResults& other) const {
        return *m_impl == *other.m_impl;
    }
    bool operator!=(const CManualBalancingCompensationResults& other) const { return !(*this == other); }
};

} // namespace common_messages::balancing

#endif
