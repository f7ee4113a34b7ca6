/*
 * Declares a QObject wrapper for a common_types::balancing::ManualControlParameters record, with a
 * lazily kept SenderParameters child. Unlike the message wrappers it has no CProtocolMessage base.
 * It also makes setImpl public, so its record can be replaced from outside.
 */
#ifndef QX5200PROTOCOL_MESSAGES_BALANCING_CMANUALCONTROLPARAMETERS_H
#define QX5200PROTOCOL_MESSAGES_BALANCING_CMANUALCONTROLPARAMETERS_H

#include "QX5200Protocol/messages/Balancing/SenderParameters.h"
#include "QX5200Protocol/messages/common/LazyChild.h"
#include "QX5200Protocol/messages/common/RecordHolder.h"
#include "application/application_export.h"

#include "common_types/balancing/ManualControlParameters.h"

#include <QObject>

namespace common_messages::balancing {

// Sub-parameters of manual control: the sender command to run.
class APPLICATION_EXPORT CManualControlParameters
    : public QObject,
      public qx::RecordHolder<common_types::balancing::ManualControlParameters> {
    Q_OBJECT

public:
    using RecordHolder::impl;
    using RecordHolder::ownsImpl;
    using RecordHolder::setImpl;

    explicit CManualControlParameters(QObject* parent = nullptr);
    // Copies record.
    explicit CManualControlParameters(const Record& record, QObject* parent = nullptr);
    CManualControlParameters(const CManualControlParameters& other);
    CManualControlParameters& operator=(const CManualControlParameters& other);
    // Adopts record by setImpl()'s rules: the caller keeps it alive for the wrapper's life.
    CManualControlParameters& operator=(Record* record);

    SenderParameters* getSenderParameters() const;

    // The only virtual member here, so a subclass can change what is logged.
    virtual void log() const { m_impl->log(); }

    bool isValid() const { return m_impl->isValid(); }

    // Compares record contents; the cached sender child is not part of equality.
    bool operator==(const CManualControlParameters& other) const { return *m_impl == *other.m_impl; }
    bool operator!=(const CManualControlParameters& other) const { return !(*this == other); }

private:
    // Mutable so that the const getSenderParameters can fill or repoint it.
    mutable qx::LazyChild<SenderParameters> m_senderParameters;
};

} // namespace common_messages::balancing

#endif
