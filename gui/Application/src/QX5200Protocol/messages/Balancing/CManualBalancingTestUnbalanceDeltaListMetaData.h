/*
 * Declares a Qt-object protocol message with a StorageListMetaData record held through
 * RecordHolder, the same record type the screw-list metadata message uses. The constructor chosen
 * fixes whether the record is copied or adopted. Copies then follow the other message's header and
 * record. RecordHolder's impl and ownsImpl are made public, and equality looks at the record
 * alone.
 */
#ifndef QX5200PROTOCOL_MESSAGES_BALANCING_CMANUALBALANCINGTESTUNBALANCEDELTALISTMETADATA_H
#define QX5200PROTOCOL_MESSAGES_BALANCING_CMANUALBALANCINGTESTUNBALANCEDELTALISTMETADATA_H

#include "QX5200Protocol/CProtocolMessage.h"
#include "QX5200Protocol/messages/common/RecordHolder.h"
#include "application/application_export.h"

#include "manual_balancing/storage/StorageListMetaData.h"

#include <QObject>

namespace common_messages::balancing {

// The test-unbalance delta lists a unit stores.
class APPLICATION_EXPORT CManualBalancingTestUnbalanceDeltaListMetaData
    : public QObject,
      public quorix::QX5200Protocol::CProtocolMessage,
      public qx::RecordHolder<manual_balancing::storage::StorageListMetaData> {
    Q_OBJECT

public:
    using RecordHolder::impl;
    using RecordHolder::ownsImpl;

    // Leaves the RecordHolder part default-constructed.
    explicit CManualBalancingTestUnbalanceDeltaListMetaData(QObject* parent = nullptr);
    // Copies record; null gives a default record.
    explicit CManualBalancingTestUnbalanceDeltaListMetaData(const Record* record, QObject* parent = nullptr);
    // Shows record without copying it; record must outlive the wrapper.
    CManualBalancingTestUnbalanceDeltaListMetaData(Record* record, qx::AdoptRecord,
                                                   QObject* parent = nullptr);
    // Copies the header and record; the QObject parent comes from copyParent, since QObject has no
    // copy constructor.
    CManualBalancingTestUnbalanceDeltaListMetaData(
        const CManualBalancingTestUnbalanceDeltaListMetaData& other);
    CManualBalancingTestUnbalanceDeltaListMetaData&
    operator=(const CManualBalancingTestUnbalanceDeltaListMetaData& other);

    // Dereferences both held records and compares their contents; headers and QObject parts play
    // no part.
    bool operator==(const CManualBalancingTestUnbalanceDeltaListMetaData& other) const {
        return *m_impl == *other.m_impl;
    }
    bool operator!=(const CManualBalancingTestUnbalanceDeltaListMetaData& other) const {
        return !(*this == other);
    }
};

} // namespace common_messages::balancing

#endif
