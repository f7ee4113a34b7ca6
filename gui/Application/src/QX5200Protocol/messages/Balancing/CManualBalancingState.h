/*
 * Declares a Qt-object protocol message whose payload is a single ManualBalancingState kept in
 * m_state, with no RecordHolder. The Record alias lets it be built from a decoded
 * ManualBalancingStateRecord, but only the state is copied out. state and setState read and
 * replace the value, and equality compares it alone.
 */
#ifndef QX5200PROTOCOL_MESSAGES_BALANCING_CMANUALBALANCINGSTATE_H
#define QX5200PROTOCOL_MESSAGES_BALANCING_CMANUALBALANCINGSTATE_H

#include "QX5200Protocol/CProtocolMessage.h"
#include "QX5200Protocol/messages/common/RecordHolder.h"
#include "application/application_export.h"

#include "manual_balancing/ManualBalancingStateRecord.h"

#include <QObject>

#include <log4cxx/logger.h>

namespace common_messages::balancing {

// The unit's manual-balancing state, held as a value (5, Idle, when new).
class APPLICATION_EXPORT CManualBalancingState : public QObject,
                                                 public quorix::QX5200Protocol::CProtocolMessage {
    Q_OBJECT

public:
    using Record = manual_balancing::ManualBalancingStateRecord;

    // Leaves m_state at Idle.
    explicit CManualBalancingState(QObject* parent = nullptr);
    explicit CManualBalancingState(manual_balancing::ManualBalancingState state, QObject* parent = nullptr);
    // Copies the value; null gives Idle.
    explicit CManualBalancingState(const manual_balancing::ManualBalancingState* state,
                                   QObject* parent = nullptr);
    // Copies the value out of a decoded record.
    CManualBalancingState(Record* record, qx::AdoptRecord, QObject* parent = nullptr);
    // Copies the header and state; the QObject parent comes from copyParent.
    CManualBalancingState(const CManualBalancingState& other);
    CManualBalancingState& operator=(const CManualBalancingState& other);

    manual_balancing::ManualBalancingState state() const { return m_state; }
    void setState(manual_balancing::ManualBalancingState state) { m_state = state; }

    // "state: <n> (<name>)" at TRACE.
    void log() const;

    // Header and QObject parts are ignored, so two messages with the same state are equal.
    bool operator==(const CManualBalancingState& other) const { return m_state == other.m_state; }
    bool operator!=(const CManualBalancingState& other) const { return !(*this == other); }

private:
    static const log4cxx::LoggerPtr& getLogger();

    // Every constructor that gets no state, or a null one, keeps this value.
    manual_balancing::ManualBalancingState m_state = manual_balancing::Idle;
};

} // namespace common_messages::balancing

#endif
