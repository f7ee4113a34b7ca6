/*
 * Wraps a balancing TestParameters record in a QObject that exposes no fields of its own. Logging,
 * validity and content equality are all forwarded to the held record through m_impl. Callers can
 * swap the record through setImpl or by assigning a pointer.
 */
#ifndef QX5200PROTOCOL_MESSAGES_BALANCING_CTESTPARAMETERS_H
#define QX5200PROTOCOL_MESSAGES_BALANCING_CTESTPARAMETERS_H

#include "QX5200Protocol/messages/common/RecordHolder.h"
#include "application/application_export.h"

#include "common_types/balancing/TestParameters.h"

#include <QObject>

namespace common_messages::balancing {

// Sub-parameters of the test state: none.
class APPLICATION_EXPORT CTestParameters : public QObject,
                                           public qx::RecordHolder<common_types::balancing::TestParameters> {
    Q_OBJECT

public:
    using RecordHolder::impl;
    using RecordHolder::ownsImpl;
    using RecordHolder::setImpl;

    explicit CTestParameters(QObject* parent = nullptr);
    // Copies record.
    explicit CTestParameters(const Record& record, QObject* parent = nullptr);
    CTestParameters(const CTestParameters& other);
    CTestParameters& operator=(const CTestParameters& other);
    // Adopts record by setImpl()'s rules: the caller keeps it alive for the wrapper's life.
    CTestParameters& operator=(Record* record);

    void log() const { m_impl->log(); }

    bool isValid() const { return m_impl->isValid(); }

    // Two wrappers are equal when their records compare equal, not when they share an address or a
    // parent. Both wrappers must hold a record, because both m_impl pointers are dereferenced.
    bool operator==(const CTestParameters& other) const { return *m_impl == *other.m_impl; }
    bool operator!=(const CTestParameters& other) const { return !(*this == other); }
};

} // namespace common_messages::balancing

#endif
