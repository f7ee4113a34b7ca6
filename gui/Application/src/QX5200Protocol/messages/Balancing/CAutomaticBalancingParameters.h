/*
 * Declares a QObject wrapper over an automatic-balancing parameter record; its accessors read and
 * write that record through m_impl, and equality compares record contents.
 */
#ifndef QX5200PROTOCOL_MESSAGES_BALANCING_CAUTOMATICBALANCINGPARAMETERS_H
#define QX5200PROTOCOL_MESSAGES_BALANCING_CAUTOMATICBALANCINGPARAMETERS_H

#include "QX5200Protocol/messages/common/RecordHolder.h"
#include "application/application_export.h"

#include "common_types/balancing/AutomaticBalancingParameters.h"

#include <QObject>

namespace common_messages::balancing {

// Sub-parameters of automatic balancing.
class APPLICATION_EXPORT CAutomaticBalancingParameters
    : public QObject,
      public qx::RecordHolder<common_types::balancing::AutomaticBalancingParameters> {
    Q_OBJECT

public:
    using RecordHolder::impl;
    using RecordHolder::ownsImpl;
    using RecordHolder::setImpl;

    explicit CAutomaticBalancingParameters(QObject* parent = nullptr);
    // Copies record.
    explicit CAutomaticBalancingParameters(const Record& record, QObject* parent = nullptr);
    CAutomaticBalancingParameters(const CAutomaticBalancingParameters& other);
    CAutomaticBalancingParameters& operator=(const CAutomaticBalancingParameters& other);
    // Adopts record by setImpl()'s rules: the caller keeps it alive for the wrapper's life.
    CAutomaticBalancingParameters& operator=(Record* record);

    // The flag setters write straight into the held record; the wrapper keeps no copy of its own
    // that would need syncing.
    void setStartFlag(bool set) { m_impl->setStartFlag(set); }
    bool isStartFlagSet() const { return m_impl->getStartFlag(); }
    void setClearMatrixCacheFlag(bool set) { m_impl->setClearMatrixCacheFlag(set); }
    bool isClearMatrixCacheFlagSet() const { return m_impl->getClearMatrixCacheFlag(); }

    // Logging is done by the record itself, so the wrapper adds nothing to the output.
    void log() const { m_impl->log(); }

    // Validity is decided by the record alone; the wrapper adds no checks of its own.
    bool isValid() const { return m_impl->isValid(); }

    // Compares the records' contents, not their addresses, so two wrappers over different but
    // equal records are equal; parent and object name play no part.
    bool operator==(const CAutomaticBalancingParameters& other) const { return *m_impl == *other.m_impl; }
    bool operator!=(const CAutomaticBalancingParameters& other) const { return !(*this == other); }
};

} // namespace common_messages::balancing

#endif
