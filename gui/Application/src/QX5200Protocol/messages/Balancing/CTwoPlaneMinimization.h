/*
 * Wraps a TwoPlaneMinimization record for Qt reflection. It has two integer properties, the
 * maximum balancing time and the switching difference, plus one CSinglePlaneMinimizationParameters
 * part per plane, each backed by a child wrapper. Validity, logging and equality are answered by
 * the held record.
 */
#ifndef QX5200PROTOCOL_MESSAGES_BALANCING_CTWOPLANEMINIMIZATION_H
#define QX5200PROTOCOL_MESSAGES_BALANCING_CTWOPLANEMINIMIZATION_H

#include "QX5200Protocol/messages/Balancing/CSinglePlaneMinimizationParameters.h"
#include "QX5200Protocol/messages/common/LazyChild.h"
#include "QX5200Protocol/messages/common/RecordHolder.h"
#include "QX5200Protocol/messages/common/ReflectProperties.h"
#include "QX5200Protocol/messages/common/Reflectable.h"
#include "application/application_export.h"

#include "common_types/balancing/TwoPlaneMinimization.h"

namespace common_messages::balancing {

// The two-plane minimization strategy of a set; a child of CSet.
class APPLICATION_EXPORT CTwoPlaneMinimization
    : public Reflectable,
      public qx::RecordHolder<common_types::balancing::TwoPlaneMinimization> {
    Q_OBJECT
    QX_STEP_INT_PROP(maxBalancingTime, MaxBalancingTime, 10)
    QX_STEP_INT_PROP(switchingDifference, SwitchingDifference, 10)
    QX_PART_PROP(common_messages::balancing::CSinglePlaneMinimizationParameters, minimizationParametersPlane1,
                 MinimizationParametersPlane1, Plane1)
    QX_PART_PROP(common_messages::balancing::CSinglePlaneMinimizationParameters, minimizationParametersPlane2,
                 MinimizationParametersPlane2, Plane2)

public:
    using RecordHolder::impl;
    using RecordHolder::ownsImpl;
    using RecordHolder::setImpl;

    explicit CTwoPlaneMinimization(QObject* parent = nullptr);
    // QObject cannot be copied, so the copy gets only the record and a parent chosen by
    // copyParent. The two lazy children are default-constructed rather than copied.
    CTwoPlaneMinimization(const CTwoPlaneMinimization& other);
    CTwoPlaneMinimization& operator=(const CTwoPlaneMinimization& other);

    bool isValid() const { return m_impl->isValid(); }
    void log() const { m_impl->log(); }

    // Compares the records' contents only; parents and the child wrappers play no part.
    bool operator==(const CTwoPlaneMinimization& other) const { return *m_impl == *other.m_impl; }
    bool operator!=(const CTwoPlaneMinimization& other) const { return !(*this == other); }

private:
    // There is one child per plane, matching the two QX_PART_PROP declarations. The children are
    // mutable because const members may change them.
    mutable qx::LazyChild<CSinglePlaneMinimizationParameters> m_minimizationParametersPlane1;
    mutable qx::LazyChild<CSinglePlaneMinimizationParameters> m_minimizationParametersPlane2;
};

} // namespace common_messages::balancing

#endif
