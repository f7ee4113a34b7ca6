#ifndef QX5200PROTOCOL_MESSAGES_BALANCING_CMANUALBALANCINGSCREWLIST_H
#define QX5200PROTOCOL_MESSAGES_BALANCING_CMANUALBALANCINGSCREWLIST_H

#include "QX5200Protocol/CProtocolMessage.h"
#include "QX5200Protocol/messages/common/RecordHolder.h"
#include "application/application_export.h"

#include "manual_balancing/storage/ScrewList.h"

#include <QObject>

namespace common_messages::balancing {

// A stored screw list; the header's sub type tells fetch, add, change and delete apart.
class APPLICATION_EXPORT CManualBalancingScrewList
    : public QObject,
      public quorix::QX5200Protocol::CProtocolMessage,
      public qx::RecordHolder<manual_balancing::storage::ScrewList> {
    Q_OBJECT

public:
    using RecordHolder::impl;
    using RecordHolder::ownsImpl;

    explicit CManualBalancingScrewList(QObject* parent = nullptr);
    // Copies record; null gives a default record.
    explicit CManualBalancingScrewList(const Record* record, QObject* parent = nullptr);
    // Shows record without copying it; record must outlive the wrapper.
    CManualBalancingScrewList(Record* record, qx::AdoptRecord, QObject* parent = nullptr);
    CManualBalancingScrewList(const CManualBalancingScrewList& other);
    CManualBalancingScrewList& operator=(const CManualBalancingScrewList& other);

    bool operator==(const CManualBalancingScrewList& other) const { return *m_impl == *other.m_impl; }
    bool operator!=(const CManualBalancingScrewList& other) const { return !(*this == other); }
};

} // namespace common_messages::balancing

#endif
