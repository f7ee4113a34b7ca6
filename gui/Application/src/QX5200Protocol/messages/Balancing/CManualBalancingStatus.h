/*
 * Declares a Qt-object protocol message holding a ManualBalancingStatus record through
 * RecordHolder. The constructor chosen decides whether the record is copied or adopted, and impl
 * and ownsImpl are made public. Both log and equality act on the held record only.
 */
#ifndef QX5200PROTOCOL_MESSAGES_BALANCING_CMANUALBALANCINGSTATUS_H
#define QX5200PROTOCOL_MESSAGES_BALANCING_CMANUALBALANCINGSTATUS_H

#include "QX5200Protocol/CProtocolMessage.h"
#include "QX5200Protocol/messages/common/RecordHolder.h"
#include "application/application_export.h"

#include "manual_balancing/ManualBalancingStatus.h"

#include <QObject>

namespace common_messages::balancing {

// The unit's manual-balancing flags.
class APPLICATION_EXPORT CManualBalancingStatus
    : public QObject,
      public quorix::QX5200Protocol::CProtocolMessage,
      public qx::RecordHolder<manual_balancing::ManualBalancingStatus> {
    Q_OBJECT

public:
    using RecordHolder::impl;
    using RecordHolder::ownsImpl;

    explicit CManualBalancingStatus(QObject* parent = nullptr);
    // Copies record; null gives a default record.
    explicit CManualBalancingStatus(const Record* record, QObject* parent = nullptr);
    // Shows record without copying it; record must outlive the wrapper.
    CManualBalancingStatus(Record* record, qx::AdoptRecord, QObject* parent = nullptr);
    CManualBalancingStatus(const CManualBalancingStatus& other);
    CManualBalancingStatus& operator=(const CManualBalancingStatus& other);

    // Forwards to the record's own log, so the level and format are decided there.
    void log() const { m_impl->log(); }

    // Dereferences both records and compares their contents; the headers are not compared.
    bool operator==(const CManualBalancingStatus& other) const { return *m_impl == *other.m_impl; }
    bool operator!=(const CManualBalancingStatus& other) const { return !(*this == other); }
};

} // namespace common_messages::balancing

#endif
