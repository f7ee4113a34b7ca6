#ifndef QX5200PROTOCOL_MESSAGES_BALANCING_CMODULESTATE_H
#define QX5200PROTOCOL_MESSAGES_BALANCING_CMODULESTATE_H

#include "QX5200Protocol/CProtocolMessage.h"
#include "QX5200Protocol/messages/Balancing/CAutomaticBalancingParameters.h"
#include "QX5200Protocol/messages/Balancing/CManualControlParameters.h"
#include "QX5200Protocol/messages/Balancing/CSenderDiagnosisParameters.h"
#include "QX5200Protocol/messages/Balancing/CTestParameters.h"
#include "QX5200Protocol/messages/common/LazyChild.h"
#include "QX5200Protocol/messages/common/Plane.h"
#include "QX5200Protocol/messages/common/RecordHolder.h"
#include "application/application_export.h"

#include "common_types/balancing/ModuleState.h"

#include <QObject>
#include <QString>

namespace common_messages::balancing {

// The state of the balancing module, how its last run ended and the sub-parameters of the state. Each
// sub-parameter getter is null unless the record holds sub-parameters of that kind.
class APPLICATION_EXPORT CModuleState : public QObject,
                                        public quorix::QX5200Protocol::CProtocolMessage,
                                        public qx::RecordHolder<common_types::balancing::ModuleState> {
    Q_OBJECT

public:
    enum State : int {
        IDLE = 0,
        AUTOMATIC_BALANCING = 1,
        MANUAL_CONTROL = 2,
        SENDER_DIAGNOSIS = 3,
        MANUAL_BALANCING = 4,
        TEST = 5,
        RESERVED = 6,
        INITIAL = 7,
        UNKNOWN = 8
    };
    Q_ENUM(State)

    using RecordHolder::impl;
    using RecordHolder::ownsImpl;
    using RecordHolder::setImpl;
    using Plane = quorix::Application::Plane;

    // A new record in state.
    explicit CModuleState(State state = IDLE, QObject* parent = nullptr);
    // Copies record.
    explicit CModuleState(const Record* record, QObject* parent = nullptr);
    // Shows record without copying it; record must outlive the wrapper.
    CModuleState(Record* record, qx::AdoptRecord, QObject* parent = nullptr);
    CModuleState(const CModuleState& other);
    CModuleState& operator=(const CModuleState& other);
    // Copies record's contents into this wrapper's record.
    CModuleState& operator=(const Record& record);

    // A number without key reads as UNKNOWN.
    State getModuleState() const;
    void setModuleState(State state) { m_impl->setState(quint8(state)); }
    bool isIdle() const { return m_impl->getState() == Record::IDLE; }
    bool isNotIdle() const { return !isIdle(); }
    bool isInStateManualBalancing() const { return m_impl->getState() == Record::MANUAL_BALANCING; }
    static QString moduleStateToString(quint8 state);

    Plane getActivePlane() const { return Plane::fromTypes(quorix::types::Plane(m_impl->getActivePlane())); }
    void setActivePlane(const Plane& plane) { m_impl->setActivePlane(plane.toTypes()); }
    quint8 getFinalizeReason() const { return m_impl->getFinalizeReason(); }
    void setFinalizeReason(quint8 reason) { m_impl->setFinalizeReason(reason); }
    static QString finalizeReasonToString(quint8 reason);

    CManualControlParameters* getManualControlParameters() const;
    CSenderDiagnosisParameters* getSenderDiagnosisParameters() const;
    CAutomaticBalancingParameters* getAutomaticBalancingParameters() const;
    CTestParameters* getTestParameters() const;
    // Of the manual-control sub-parameters when present, else of the diagnosis ones, else null.
    SenderParameters* getSenderParameters() const;

    bool isValid() const { return m_impl->isValid(); }
    void log() const { m_impl->log(); }

    bool operator==(const CModuleState& other) const { return *m_impl == *other.m_impl; }
    bool operator!=(const CModuleState& other) const { return !(*this == other); }

private:
    mutable qx::LazyChild<CManualControlParameters> m_manualControlParameters;
    mutable qx::LazyChild<CSenderDiagnosisParameters> m_senderDiagnosisParameters;
    mutable qx::LazyChild<CAutomaticBalancingParameters> m_automaticBalancingParameters;
    mutable qx::LazyChild<CTestParameters> m_testParameters;
};

} // namespace common_messages::balancing

#endif
