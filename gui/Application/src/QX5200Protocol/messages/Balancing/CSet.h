/*
 * Declares the balancing-set message as a Qt-reflectable wrapper over a Set record. It exposes the
 * set number, name and three mode enums as properties, four strategy parameter blocks as writable
 * children and three sensor blocks as read-only children. Each child lives in a lazily created
 * member and shows a sub-record of the wrapped record. The copy and assignment code in the
 * implementation keeps these children in step when the record is replaced. Equality, validity, the
 * changed flag and logging all forward to the record, so two wrappers compare equal whenever their
 * records do.
 */
#ifndef QX5200PROTOCOL_MESSAGES_BALANCING_CSET_H
#define QX5200PROTOCOL_MESSAGES_BALANCING_CSET_H

#include "QX5200Protocol/CProtocolMessage.h"
#include "QX5200Protocol/messages/Balancing/CRotationSpeedSensor.h"
#include "QX5200Protocol/messages/Balancing/CSinglePlaneDeterministic.h"
#include "QX5200Protocol/messages/Balancing/CSinglePlaneMinimization.h"
#include "QX5200Protocol/messages/Balancing/CTwoPlaneDeterministic.h"
#include "QX5200Protocol/messages/Balancing/CTwoPlaneMinimization.h"
#include "QX5200Protocol/messages/Balancing/CUnbalanceSensor.h"
#include "QX5200Protocol/messages/common/LazyChild.h"
#include "QX5200Protocol/messages/common/RecordHolder.h"
#include "QX5200Protocol/messages/common/ReflectProperties.h"
#include "QX5200Protocol/messages/common/Reflectable.h"
#include "application/application_export.h"

#include "common_types/balancing/Set.h"

namespace common_messages::balancing {

// A balancing set. The children show the sub-records of this set's own record and are null while the
// record lacks them. The strategy setters copy into this record's sub-record.
class APPLICATION_EXPORT CSet : public Reflectable,
                                public quorix::QX5200Protocol::CProtocolMessage,
                                public qx::RecordHolder<common_types::balancing::Set> {
    Q_OBJECT

public:
    // Q_ENUM registers these enumerators with the meta-object system, so properties typed with
    // them can be read by name from Qt code. MODE_INVALID is passed to the balancingMode property
    // macro as its invalid value.
    enum BalancingMode : int {
        MODE_TWO_PLANE_DEPENDENT = 0,
        MODE_TWO_PLANE_INDEPENDENT = 1,
        MODE_INVALID = 2
    };
    Q_ENUM(BalancingMode)
    enum IndependentPlanesMode : int {
        PLANES_MODE_PLANE1 = 0,
        PLANES_MODE_PLANE2 = 1,
        PLANES_MODE_PLANE1_AND_PLANE2 = 2,
        PLANES_MODE_INVALID = 3
    };
    Q_ENUM(IndependentPlanesMode)
    enum BalancingStrategy : int {
        STRATEGY_DETERMINISTIC = 0,
        STRATEGY_MINIMIZATION = 1,
        STRATEGY_INVALID = 2
    };
    Q_ENUM(BalancingStrategy)

    QX_INT_PROP(setNumber, SetNumber)
    QX_TEXT_PROP(setName, SetName)
    QX_ENUM_PROP(BalancingMode, balancingMode, BalancingMode, MODE_INVALID)
    QX_ENUM_PROP(IndependentPlanesMode, independentPlanesMode, IndependentPlanesMode, PLANES_MODE_INVALID)
    QX_ENUM_PROP(BalancingStrategy, balancingStrategy, BalancingStrategy, STRATEGY_INVALID)
    QX_WRITABLE_CHILD_PROP(common_messages::balancing::CTwoPlaneDeterministic,
                           twoPlaneDeterministicParameters, TwoPlaneDeterministicParameters,
                           TwoPlaneDeterministic)
    QX_WRITABLE_CHILD_PROP(common_messages::balancing::CSinglePlaneDeterministic,
                           singlePlaneDeterministicParameters, SinglePlaneDeterministicParameters,
                           SinglePlaneDeterministic)
    QX_WRITABLE_CHILD_PROP(common_messages::balancing::CTwoPlaneMinimization, twoPlaneMinimizationParameters,
                           TwoPlaneMinimizationParameters, TwoPlaneMinimization)
    QX_WRITABLE_CHILD_PROP(common_messages::balancing::CSinglePlaneMinimization,
                           singlePlaneMinimizationParameters, SinglePlaneMinimizationParameters,
                           SinglePlaneMinimization)
    QX_CHILD_PROP(common_messages::balancing::CUnbalanceSensor, unbalanceSensor1, UnbalanceSensor1,
                  UnbalanceSensor1)
    QX_CHILD_PROP(common_messages::balancing::CUnbalanceSensor, unbalanceSensor2, UnbalanceSensor2,
                  UnbalanceSensor2)
    QX_CHILD_PROP(common_messages::balancing::CRotationSpeedSensor, rotationSpeedSensor, RotationSpeedSensor,
                  RotationSpeedSensor)

public:
    using RecordHolder::impl;
    using RecordHolder::ownsImpl;

    // Passes no record to the holder; only the QObject parent and the object name "Set" are set.
    explicit CSet(QObject* parent = nullptr);
    // Shows record, which the caller keeps alive for the wrapper's life; copies own their record.
    explicit CSet(Record* record, QObject* parent = nullptr);
    // Shows record without copying it; record must outlive the wrapper.
    CSet(Record* record, qx::AdoptRecord, QObject* parent = nullptr);
    // Copies the record, the protocol-message base and the object name, and takes the QObject
    // parent from copyParent. The children are not copied.
    CSet(const CSet& other);
    // Assigns the record and the protocol-message base, then re-points every existing child at the
    // new record's sub-records.
    CSet& operator=(const CSet& other);

    // Reads the raw mode from the record rather than the balancingMode property, so it compares
    // against the record's own enumerator, not this class's MODE_TWO_PLANE_INDEPENDENT.
    // Q_INVOKABLE makes it callable from Qt meta-object callers.
    Q_INVOKABLE bool isIndependentPlanesModeAvailable() const {
        return m_impl->getBalancingMode() == Record::MODE_TWO_PLANE_INDEPENDENT;
    }

    // Each copies source's record into this record's sub-record; a missing sub-record or a null source
    // changes nothing and is reported.
    void setTwoPlaneDeterministicParameters(const CTwoPlaneDeterministic* source);
    void setSinglePlaneDeterministicParameters(const CSinglePlaneDeterministic* source);
    void setTwoPlaneMinimizationParameters(const CTwoPlaneMinimization* source);
    void setSinglePlaneMinimizationParameters(const CSinglePlaneMinimization* source);

    // The changed flag is stored in the record, not in the wrapper, so it travels with the record
    // wherever the record holder copies it.
    bool isChanged() const { return m_impl->isChanged(); }
    void setChanged(bool changed) { m_impl->setChanged(changed); }
    bool isValid() const { return m_impl->isValid(); }
    void log() const { m_impl->log(); }

    // Only the records are compared; the QObject parent, object name and child members play no
    // part.
    bool operator==(const CSet& other) const { return *m_impl == *other.m_impl; }
    bool operator!=(const CSet& other) const { return !(*this == other); }

private:
    // The children are mutable so that const methods can create or update them. Each one shows a
    // sub-record of m_impl, not a record of its own.
    mutable qx::LazyChild<CTwoPlaneDeterministic> m_twoPlaneDeterministicParameters;
    mutable qx::LazyChild<CSinglePlaneDeterministic> m_singlePlaneDeterministicParameters;
    mutable qx::LazyChild<CTwoPlaneMinimization> m_twoPlaneMinimizationParameters;
    mutable qx::LazyChild<CSinglePlaneMinimization> m_singlePlaneMinimizationParameters;
    mutable qx::LazyChild<CRotationSpeedSensor> m_rotationSpeedSensor;
    mutable qx::LazyChild<CUnbalanceSensor> m_unbalanceSensor1;
    mutable qx::LazyChild<CUnbalanceSensor> m_unbalanceSensor2;
};

} // namespace common_messages::balancing

#endif
