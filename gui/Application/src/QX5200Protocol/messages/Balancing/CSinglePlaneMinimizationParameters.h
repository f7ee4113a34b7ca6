/*
 * Declares the wrapper over a SinglePlaneMinimizationParameters record, which
 * CSinglePlaneDeterministic holds as a lazy child. Its properties come only from
 * QX_MINIMIZATION_PLANE_BLOCK. impl, ownsImpl and setImpl are public so the owning wrapper can
 * point it at a sub-record of its own record. Validity, logging and equality forward to the
 * record, and copies take their parent from copyParent.
 */
#ifndef QX5200PROTOCOL_MESSAGES_BALANCING_CSINGLEPLANEMINIMIZATIONPARAMETERS_H
#define QX5200PROTOCOL_MESSAGES_BALANCING_CSINGLEPLANEMINIMIZATIONPARAMETERS_H

#include "QX5200Protocol/messages/Balancing/MinimizationPlaneBlock.h"
#include "QX5200Protocol/messages/common/RecordHolder.h"
#include "QX5200Protocol/messages/common/Reflectable.h"
#include "application/application_export.h"

#include "common_types/balancing/SinglePlaneMinimizationParameters.h"

namespace common_messages::balancing {

// Minimization parameters of one plane; a child pointed at its parent's sub-record.
class APPLICATION_EXPORT CSinglePlaneMinimizationParameters
    : public Reflectable,
      public qx::RecordHolder<common_types::balancing::SinglePlaneMinimizationParameters> {
    Q_OBJECT
    QX_MINIMIZATION_PLANE_BLOCK

public:
    using RecordHolder::impl;
    using RecordHolder::ownsImpl;
    using RecordHolder::setImpl;

    explicit CSinglePlaneMinimizationParameters(QObject* parent = nullptr);
    CSinglePlaneMinimizationParameters(const CSinglePlaneMinimizationParameters& other);
    // Replaces only the record; the QObject parent and name are kept.
    CSinglePlaneMinimizationParameters& operator=(const CSinglePlaneMinimizationParameters& other);

    bool isValid() const { return m_impl->isValid(); }
    void log() const { m_impl->log(); }

    bool operator==(const CSinglePlaneMinimizationParameters& other) const {
        return *m_impl == *other.m_impl;
    }
    bool operator!=(const CSinglePlaneMinimizationParameters& other) const { return !(*this == other); }

private:
    static const log4cxx::LoggerPtr& getLogger();
};

} // namespace common_messages::balancing

#endif
