#ifndef QX5200PROTOCOL_MESSAGES_BALANCING_CMANUALBALANCINGTESTUNBALANCEDELTALIST_H
#define QX5200PROTOCOL_MESSAGES_BALANCING_CMANUALBALANCINGTESTUNBALANCEDELTALIST_H

#include "QX5200Protocol/CProtocolMessage.h"
#include "QX5200Protocol/messages/common/RecordHolder.h"
#include "application/application_export.h"

#include "manual_balancing/TestUnbalanceDeltaList.h"

#include <QObject>

namespace common_messages::balancing {

// A stored test-unbalance delta list; the header's sub type tells fetch, add, change and delete apart.
class APPLICATION_EXPORT CManualBalancingTestUnbalanceDeltaList
    : public QObject,
      public quorix::QX5200Protocol::CProtocolMessage,
      public qx::RecordHolder<manual_balancing::TestUnbalanceDeltaList> {
    Q_OBJECT

public:
    using RecordHolder::impl;
    using RecordHolder::ownsImpl;

    explicit CManualBalancingTestUnbalanceDeltaList(QObject* parent = nullptr);
    // Copies record; null gives a default record.
    explicit CManualBalancingTestUnbalanceDeltaList(const Record* record, QObject* parent = nullptr);
    // Shows record without copying it; record must outlive the wrapper.
    CManualBalancingTestUnbalanceDeltaList(Record* record, qx::AdoptRecord, QObject* parent = nullptr);
    CManualBalancingTestUnbalanceDeltaList(const CManualBalancingTestUnbalanceDeltaList& other);
    CManualBalancingTestUnbalanceDeltaList& operator=(const CManualBalancingTestUnbalanceDeltaList& other);

    bool operator==(const CManualBalancingTestUnbalanceDeltaList& other) const {
        return *m_impl == *other.m_impl;
    }
    bool operator!=(const CManualBalancingTestUnbalanceDeltaList& other) const { return !(*this == other); }
};

} // namespace common_messages::balancing

#endif
