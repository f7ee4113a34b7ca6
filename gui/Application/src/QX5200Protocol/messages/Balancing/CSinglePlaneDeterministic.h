/*
 * Declares the wrapper over a SinglePlaneDeterministic record. QX_DETERMINISTIC_BLOCK adds the
 * rotationDirection property and ties it to CSinglePlaneMinimizationParameters, whose instance
 * lives in the lazily created member below. impl, ownsImpl and setImpl are public so that a parent
 * set can point the wrapper at one of its own sub-records. Validity, logging and equality forward
 * to the record alone.
 */
#ifndef QX5200PROTOCOL_MESSAGES_BALANCING_CSINGLEPLANEDETERMINISTIC_H
#define QX5200PROTOCOL_MESSAGES_BALANCING_CSINGLEPLANEDETERMINISTIC_H

#include "QX5200Protocol/messages/Balancing/CSinglePlaneMinimizationParameters.h"
#include "QX5200Protocol/messages/Balancing/DeterministicBlock.h"
#include "QX5200Protocol/messages/common/LazyChild.h"
#include "QX5200Protocol/messages/common/RecordHolder.h"
#include "QX5200Protocol/messages/common/Reflectable.h"
#include "application/application_export.h"

#include "common_types/balancing/SinglePlaneDeterministic.h"

namespace common_messages::balancing {

// The single-plane deterministic strategy of a set; a child of CSet.
class APPLICATION_EXPORT CSinglePlaneDeterministic
    : public Reflectable,
      public qx::RecordHolder<common_types::balancing::SinglePlaneDeterministic> {
    Q_OBJECT
    QX_DETERMINISTIC_BLOCK(rotationDirection, RotationDirection,
                           common_messages::balancing::CSinglePlaneMinimizationParameters)

public:
    using RecordHolder::impl;
    using RecordHolder::ownsImpl;
    using RecordHolder::setImpl;

    explicit CSinglePlaneDeterministic(QObject* parent = nullptr);
    // Takes its QObject parent from copyParent and copies the record through the holder.
    CSinglePlaneDeterministic(const CSinglePlaneDeterministic& other);
    // Replaces only the record; the object name, parent and child member stay as they were.
    CSinglePlaneDeterministic& operator=(const CSinglePlaneDeterministic& other);

    bool isValid() const { return m_impl->isValid(); }
    void log() const { m_impl->log(); }

    bool operator==(const CSinglePlaneDeterministic& other) const { return *m_impl == *other.m_impl; }
    bool operator!=(const CSinglePlaneDeterministic& other) const { return !(*this == other); }

private:
    static const log4cxx::LoggerPtr& getLogger();

    // The child is mutable so that const accessors can create or update it. The copy constructor
    // default-constructs it rather than copying it, and assignment does not touch it.
    mutable qx::LazyChild<CSinglePlaneMinimizationParameters> m_minimizationParameters;
};

} // namespace common_messages::balancing

#endif
