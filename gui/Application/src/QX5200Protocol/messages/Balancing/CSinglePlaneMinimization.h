/*
 * Declares the wrapper over a SinglePlaneMinimization record. QX_STEP_INT_PROP adds the
 * maxBalancingTime property. QX_MINIMIZATION_PLANE_BLOCK adds the same plane-block members that
 * CSinglePlaneMinimizationParameters gets from that macro. impl, ownsImpl and setImpl are public
 * so that a CSet can point it at its own sub-record. isValid, log and equality all forward to the
 * record.
 */
#ifndef QX5200PROTOCOL_MESSAGES_BALANCING_CSINGLEPLANEMINIMIZATION_H
#define QX5200PROTOCOL_MESSAGES_BALANCING_CSINGLEPLANEMINIMIZATION_H

#include "QX5200Protocol/messages/Balancing/MinimizationPlaneBlock.h"
#include "QX5200Protocol/messages/common/RecordHolder.h"
#include "QX5200Protocol/messages/common/Reflectable.h"
#include "application/application_export.h"

#include "common_types/balancing/SinglePlaneMinimization.h"

namespace common_messages::balancing {

// The single-plane minimization strategy of a set; a child of CSet.
class APPLICATION_EXPORT CSinglePlaneMinimization
    : public Reflectable,
      public qx::RecordHolder<common_types::balancing::SinglePlaneMinimization> {
    Q_OBJECT
    QX_STEP_INT_PROP(maxBalancingTime, MaxBalancingTime, 10)
    QX_MINIMIZATION_PLANE_BLOCK

public:
    using RecordHolder::impl;
    using RecordHolder::ownsImpl;
    using RecordHolder::setImpl;

    explicit CSinglePlaneMinimization(QObject* parent = nullptr);
    CSinglePlaneMinimization(const CSinglePlaneMinimization& other);
    // Replaces only the record; the object name and QObject parent stay those of this object.
    CSinglePlaneMinimization& operator=(const CSinglePlaneMinimization& other);

    bool isValid() const { return m_impl->isValid(); }
    void log() const { m_impl->log(); }

    bool operator==(const CSinglePlaneMinimization& other) const { return *m_impl == *other.m_impl; }
    bool operator!=(const CSinglePlaneMinimization& other) const { return !(*this == other); }

private:
    static const log4cxx::LoggerPtr& getLogger();
};

} // namespace common_messages::balancing

#endif
