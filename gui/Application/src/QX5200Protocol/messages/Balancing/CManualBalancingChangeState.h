/*
 * Wraps a manual-balancing state-change record as a Qt protocol message carrying one
 * ManualBalancingStateEvent. Reading and writing the event, logging and equality all forward to
 * the record, so they reflect the record's contents rather than the wrapper.
 */
#ifndef QX5200PROTOCOL_MESSAGES_BALANCING_CMANUALBALANCINGCHANGESTATE_H
#define QX5200PROTOCOL_MESSAGES_BALANCING_CMANUALBALANCINGCHANGESTATE_H

#include "QX5200Protocol/CProtocolMessage.h"
#include "QX5200Protocol/messages/common/RecordHolder.h"
#include "application/application_export.h"

#include "manual_balancing/ChangeState.h"

#include <QObject>

namespace common_messages::balancing {

// An event the PC asks the unit's manual balancing to process.
class APPLICATION_EXPORT CManualBalancingChangeState
    : public QObject,
      public quorix::QX5200Protocol::CProtocolMessage,
      public qx::RecordHolder<manual_balancing::ChangeState> {
    Q_OBJECT

public:
    using RecordHolder::impl;
    using RecordHolder::ownsImpl;

    explicit CManualBalancingChangeState(QObject* parent = nullptr);
    // Copies record; null gives a default record.
    explicit CManualBalancingChangeState(const Record* record, QObject* parent = nullptr);
    // Shows record without copying it; record must outlive the wrapper.
    CManualBalancingChangeState(Record* record, qx::AdoptRecord, QObject* parent = nullptr);
    // Copies take a parent via copyParent; assignment keeps this object's parent.
    CManualBalancingChangeState(const CManualBalancingChangeState& other);
    CManualBalancingChangeState& operator=(const CManualBalancingChangeState& other);

    manual_balancing::ManualBalancingStateEvent stateEvent() const { return m_impl->getEvent(); }
    // Writes straight into the record, which is the caller's when adopted.
    void setStateEvent(manual_balancing::ManualBalancingStateEvent event) { m_impl->setEvent(event); }

    void log() const { m_impl->log(); }

    // Equal when the records compare equal, regardless of parent or ownership.
    bool operator==(const CManualBalancingChangeState& other) const { return *m_impl == *other.m_impl; }
    bool operator!=(const CManualBalancingChangeState& other) const { return !(*this == other); }
};

} // namespace common_messages::balancing

#endif
