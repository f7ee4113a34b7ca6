/*
 * Wraps a TwoPlaneDeterministic record, and QX_DETERMINISTIC_BLOCK supplies its properties:
 * timings, rotation direction, test unbalance selection and a writable child holding two-plane
 * minimization parameters. Its rotation-direction property is named rotationDirectionPlane1.
 * Validity, logging and equality are answered by the held record.
 */
#ifndef QX5200PROTOCOL_MESSAGES_BALANCING_CTWOPLANEDETERMINISTIC_H
#define QX5200PROTOCOL_MESSAGES_BALANCING_CTWOPLANEDETERMINISTIC_H

#include "QX5200Protocol/messages/Balancing/CTwoPlaneMinimizationParameters.h"
#include "QX5200Protocol/messages/Balancing/DeterministicBlock.h"
#include "QX5200Protocol/messages/common/LazyChild.h"
#include "QX5200Protocol/messages/common/RecordHolder.h"
#include "QX5200Protocol/messages/common/Reflectable.h"
#include "application/application_export.h"

#include "common_types/balancing/TwoPlaneDeterministic.h"

namespace common_messages::balancing {

// The two-plane deterministic strategy of a set; a child of CSet.
class APPLICATION_EXPORT CTwoPlaneDeterministic
    : public Reflectable,
      public qx::RecordHolder<common_types::balancing::TwoPlaneDeterministic> {
    Q_OBJECT
    QX_DETERMINISTIC_BLOCK(rotationDirectionPlane1, RotationDirectionPlane1,
                           common_messages::balancing::CTwoPlaneMinimizationParameters)

public:
    using RecordHolder::impl;
    using RecordHolder::ownsImpl;
    using RecordHolder::setImpl;

    explicit CTwoPlaneDeterministic(QObject* parent = nullptr);
    CTwoPlaneDeterministic(const CTwoPlaneDeterministic& other);
    CTwoPlaneDeterministic& operator=(const CTwoPlaneDeterministic& other);

    // Gives QML the plane-1 name for the block's isRotationDirectionValid(), which asks the
    // record. Both calls always return the same result.
    Q_INVOKABLE bool isRotationDirectionPlane1Valid() const { return isRotationDirectionValid(); }

    bool isValid() const { return m_impl->isValid(); }
    void log() const { m_impl->log(); }

    bool operator==(const CTwoPlaneDeterministic& other) const { return *m_impl == *other.m_impl; }
    bool operator!=(const CTwoPlaneDeterministic& other) const { return !(*this == other); }

private:
    static const log4cxx::LoggerPtr& getLogger();

    // This is the child wrapper behind the block's minimizationParameters property. It is mutable
    // so that const members may change it.
    mutable qx::LazyChild<CTwoPlaneMinimizationParameters> m_minimizationParameters;
};

} // namespace common_messages::balancing

#endif
