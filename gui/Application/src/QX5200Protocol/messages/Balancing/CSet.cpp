/*
 * Builds and copies the balancing-set wrapper and keeps its lazily created children tied to this
 * set's own record. The four strategy setters share assignPart, which copies a source wrapper's
 * record into the matching sub-record and then points the child at that sub-record. Copy
 * construction and assignment copy the record through the record holder. Assignment then refreshes
 * every child against the sub-records of the record as it stands afterwards. The property macros
 * at the end define the accessors that the matching header macros declare.
 */
#include "QX5200Protocol/messages/Balancing/CSet.h"

#include "QX5200Protocol/messages/common/ReflectMacros.h"

#include "QX5200Protocol/messages/common/CopyParent.h"

namespace common_messages::balancing {

namespace {

// Copies source's record into part and points child at it; reports a missing part or source.
template <class Child, class Part>
void assignPart(qx::LazyChild<Child>& child, Part* part, const Child* source, const char* operation) {
    // Nothing is copied when either pointer is null. The warning reads "no sub-record" whenever
    // the sub-record is missing, whatever source is, and "null parameters" only when the
    // sub-record exists but source is null.
    if (!part || !source) {
        QX_ASSERT_WARN("CSet::%s: %s", operation, part ? "null parameters" : "no sub-record");
        return;
    }
    *part = *source->impl();
    qx::showPart(child, part);
}

} // namespace

CSet::CSet(QObject* parent)
    : Reflectable(parent) {
    // Each constructor names the object "Set", and the copy constructor takes the name of the
    // object it copies, so the name is usable for lookups by object name.
    setObjectName(QStringLiteral("Set"));
}

CSet::CSet(Record* record, QObject* parent)
    : Reflectable(parent)
    , RecordHolder(record, qx::adoptRecord) {
    setObjectName(QStringLiteral("Set"));
}

// Delegates to the two-argument constructor, which already passes qx::adoptRecord, so the tagged
// and untagged forms build the same object.
CSet::CSet(Record* record, qx::AdoptRecord, QObject* parent)
    : CSet(record, parent) {}

// The lazy child members are not in the initializer list, so they are default-constructed rather
// than copied from other. None of them starts out pointing into other's record.
CSet::CSet(const CSet& other)
    : Reflectable(quorix::QX5200Protocol::copyParent(other))
    , CProtocolMessage(other)
    , RecordHolder(other) {
    setObjectName(other.objectName());
}

// The record is assigned before the children are refreshed, so that each refreshPart call receives
// the sub-record of the newly assigned record. The QObject parent and object name of this object
// are left unchanged.
CSet& CSet::operator=(const CSet& other) {
    RecordHolder::operator=(other);
    CProtocolMessage::operator=(other);
    // All seven children are refreshed here. A child added to the class has to be added to this
    // list too, or it keeps whatever sub-record it pointed at before the assignment.
    qx::refreshPart(m_twoPlaneDeterministicParameters, m_impl->getTwoPlaneDeterministic());
    qx::refreshPart(m_singlePlaneDeterministicParameters, m_impl->getSinglePlaneDeterministic());
    qx::refreshPart(m_twoPlaneMinimizationParameters, m_impl->getTwoPlaneMinimization());
    qx::refreshPart(m_singlePlaneMinimizationParameters, m_impl->getSinglePlaneMinimization());
    qx::refreshPart(m_rotationSpeedSensor, m_impl->getRotationSpeedSensor());
    qx::refreshPart(m_unbalanceSensor1, m_impl->getUnbalanceSensor1());
    qx::refreshPart(m_unbalanceSensor2, m_impl->getUnbalanceSensor2());
    return *this;
}

void CSet::setTwoPlaneDeterministicParameters(const CTwoPlaneDeterministic* source) {
    assignPart(m_twoPlaneDeterministicParameters, m_impl->getTwoPlaneDeterministic(), source,
               "setTwoPlaneDeterministicParameters");
}

void CSet::setSinglePlaneDeterministicParameters(const CSinglePlaneDeterministic* source) {
    assignPart(m_singlePlaneDeterministicParameters, m_impl->getSinglePlaneDeterministic(), source,
               "setSinglePlaneDeterministicParameters");
}

void CSet::setTwoPlaneMinimizationParameters(const CTwoPlaneMinimization* source) {
    assignPart(m_twoPlaneMinimizationParameters, m_impl->getTwoPlaneMinimization(), source,
               "setTwoPlaneMinimizationParameters");
}

void CSet::setSinglePlaneMinimizationParameters(const CSinglePlaneMinimization* source) {
    assignPart(m_singlePlaneMinimizationParameters, m_impl->getSinglePlaneMinimization(), source,
               "setSinglePlaneMinimizationParameters");
}

// The enum properties pass their *_INVALID enumerator as the last argument, matching the header
// declarations. The four strategy blocks are writable children, while the two unbalance sensors
// and the rotation-speed sensor are read-only children.
QX_DEFINE_INT_PROP(CSet, setNumber, SetNumber)
QX_DEFINE_TEXT_PROP(CSet, setName, SetName)
QX_DEFINE_ENUM_PROP(CSet, BalancingMode, balancingMode, BalancingMode, MODE_INVALID)
QX_DEFINE_ENUM_PROP(CSet, IndependentPlanesMode, independentPlanesMode, IndependentPlanesMode,
                    PLANES_MODE_INVALID)
QX_DEFINE_ENUM_PROP(CSet, BalancingStrategy, balancingStrategy, BalancingStrategy, STRATEGY_INVALID)
QX_DEFINE_WRITABLE_CHILD_PROP(CSet, common_messages::balancing::CTwoPlaneDeterministic,
                              twoPlaneDeterministicParameters, TwoPlaneDeterministicParameters,
                              TwoPlaneDeterministic)
QX_DEFINE_WRITABLE_CHILD_PROP(CSet, common_messages::balancing::CSinglePlaneDeterministic,
                              singlePlaneDeterministicParameters, SinglePlaneDeterministicParameters,
                              SinglePlaneDeterministic)
QX_DEFINE_WRITABLE_CHILD_PROP(CSet, common_messages::balancing::CTwoPlaneMinimization,
                              twoPlaneMinimizationParameters, TwoPlaneMinimizationParameters,
                              TwoPlaneMinimization)
QX_DEFINE_WRITABLE_CHILD_PROP(CSet, common_messages::balancing::CSinglePlaneMinimization,
                              singlePlaneMinimizationParameters, SinglePlaneMinimizationParameters,
                              SinglePlaneMinimization)
QX_DEFINE_CHILD_PROP(CSet, common_messages::balancing::CUnbalanceSensor, unbalanceSensor1, UnbalanceSensor1,
                     UnbalanceSensor1)
QX_DEFINE_CHILD_PROP(CSet, common_messages::balancing::CUnbalanceSensor, unbalanceSensor2, UnbalanceSensor2,
                     UnbalanceSensor2)
QX_DEFINE_CHILD_PROP(CSet, common_messages::balancing::CRotationSpeedSensor, rotationSpeedSensor,
                     RotationSpeedSensor, RotationSpeedSensor)

} // namespace common_messages::balancing
