/*
 * Declares a Qt-object protocol message whose payload is a StorageListMetaData record held through
 * RecordHolder. The constructor chosen decides whether the record is copied, adopted or default.
 * Copies and assignments then follow the other message's header and record. RecordHolder's impl
 * and ownsImpl are made public, and equality looks at the records alone.
 */
#ifndef QX5200PROTOCOL_MESSAGES_BALANCING_CMANUALBALANCINGSCREWLISTMETADATA_H
#define QX5200PROTOCOL_MESSAGES_BALANCING_CMANUALBALANCINGSCREWLISTMETADATA_H

#include "QX5200Protocol/CProtocolMessage.h"
#include "QX5200Protocol/messages/common/RecordHolder.h"
#include "application/application_export.h"

#include "manual_balancing/storage/StorageListMetaData.h"

#include <QObject>

namespace common_messages::balancing {

// The screw lists a unit stores.
class APPLICATION_EXPORT CManualBalancingScrewListMetaData
    : public QObject,
      public quorix::QX5200Protocol::CProtocolMessage,
      public qx::RecordHolder<manual_balancing::storage::StorageListMetaData> {
    Q_OBJECT

public:
    using RecordHolder::impl;
    using RecordHolder::ownsImpl;

    // Leaves the RecordHolder part default-constructed.
    explicit CManualBalancingScrewListMetaData(QObject* parent = nullptr);
    // Copies record; null gives a default record.
    explicit CManualBalancingScrewListMetaData(const Record* record, QObject* parent = nullptr);
    // Shows record without copying it; record must outlive the wrapper.
    CManualBalancingScrewListMetaData(Record* record, qx::AdoptRecord, QObject* parent = nullptr);
    // Copies the header and record; the QObject parent comes from copyParent, since QObject has no
    // copy constructor.
    CManualBalancingScrewListMetaData(const CManualBalancingScrewListMetaData& other);
    CManualBalancingScrewListMetaData& operator=(const CManualBalancingScrewListMetaData& other);

    // Compares only the held records, so two messages whose headers differ still compare equal
    // when their records match.
    bool operator==(const CManualBalancingScrewListMetaData& other) const { return *m_impl == *other.m_impl; }
    bool operator!=(const CManualBalancingScrewListMetaData& other) const { return !(*this == other); }
};

} // namespace common_messages::balancing

#endif
