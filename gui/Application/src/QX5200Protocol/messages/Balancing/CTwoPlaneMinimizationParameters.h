/*
 * Wraps a TwoPlaneMinimizationParameters record for Qt reflection; CTwoPlaneDeterministic uses it
 * as its minimization-parameters child. It exposes a switching difference and, per plane, a
 * CSinglePlaneMinimizationParameters part backed by a child wrapper. Validity, logging and
 * equality go to the held record.
 */
#ifndef QX5200PROTOCOL_MESSAGES_BALANCING_CTWOPLANEMINIMIZATIONPARAMETERS_H
#define QX5200PROTOCOL_MESSAGES_BALANCING_CTWOPLANEMINIMIZATIONPARAMETERS_H

#include "QX5200Protocol/messages/Balancing/CSinglePlaneMinimizationParameters.h"
#include "QX5200Protocol/messages/common/LazyChild.h"
#include "QX5200Protocol/messages/common/RecordHolder.h"
#include "QX5200Protocol/messages/common/ReflectProperties.h"
#include "QX5200Protocol/messages/common/Reflectable.h"
#include "application/application_export.h"

#include "common_types/balancing/TwoPlaneMinimizationParameters.h"

namespace common_messages::balancing {

// Minimization parameters of both planes; a child pointed at its parent's sub-record.
class APPLICATION_EXPORT CTwoPlaneMinimizationParameters
    : public Reflectable,
      public qx::RecordHolder<common_types::balancing::TwoPlaneMinimizationParameters> {
    Q_OBJECT
    QX_STEP_INT_PROP(switchingDifference, SwitchingDifference, 10)
    QX_PART_PROP(common_messages::balancing::CSinglePlaneMinimizationParameters, minimizationParametersPlane1,
                 MinimizationParametersPlane1, Plane1)
    QX_PART_PROP(common_messages::balancing::CSinglePlaneMinimizationParameters, minimizationParametersPlane2,
                 MinimizationParametersPlane2, Plane2)

public:
    using RecordHolder::impl;
    using RecordHolder::ownsImpl;
    using RecordHolder::setImpl;

    explicit CTwoPlaneMinimizationParameters(QObject* parent = nullptr);
    // Copies the record and takes a parent from copyParent. The plane children are
    // default-constructed, not copied.
    CTwoPlaneMinimizationParameters(const CTwoPlaneMinimizationParameters& other);
    CTwoPlaneMinimizationParameters& operator=(const CTwoPlaneMinimizationParameters& other);

    // The answer comes from the record alone; the plane children are not consulted.
    bool isValid() const { return m_impl->isValid(); }
    void log() const { m_impl->log(); }

    // This is content equality of the two records, so both wrappers must hold a record.
    bool operator==(const CTwoPlaneMinimizationParameters& other) const { return *m_impl == *other.m_impl; }
    bool operator!=(const CTwoPlaneMinimizationParameters& other) const { return !(*this == other); }

private:
    // These are mutable so that const property reads may update them.
    mutable qx::LazyChild<CSinglePlaneMinimizationParameters> m_minimizationParametersPlane1;
    mutable qx::LazyChild<CSinglePlaneMinimizationParameters> m_minimizationParametersPlane2;
};

} // namespace common_messages::balancing

#endif
