#ifndef QX5200PROTOCOL_MESSAGES_BALANCING_CMANUALBALANCINGSMOOTHEDXYVALUES_H
#define QX5200PROTOCOL_MESSAGES_BALANCING_CMANUALBALANCINGSMOOTHEDXYVALUES_H

#include "QX5200Protocol/CProtocolMessage.h"
#include "QX5200Protocol/messages/common/RecordHolder.h"
#include "application/application_export.h"

#include "manual_balancing/balancing/XYValues.h"

#include <QObject>

#include <log4cxx/logger.h>

namespace common_messages::balancing {

// The running mean of X and Y per plane over a manual-balancing measurement.
class APPLICATION_EXPORT CManualBalancingSmoothedXYValues
    : public QObject,
      public quorix::QX5200Protocol::CProtocolMessage,
      public qx::RecordHolder<manual_balancing::balancing::XYValues> {
    Q_OBJECT

public:
    using RecordHolder::impl;
    using RecordHolder::ownsImpl;

    explicit CManualBalancingSmoothedXYValues(QObject* parent = nullptr);
    // Copies record; null gives a default record.
    explicit CManualBalancingSmoothedXYValues(const Record* record, QObject* parent = nullptr);
    // Shows record without copying it; record must outlive the wrapper.
    CManualBalancingSmoothedXYValues(Record* record, qx::AdoptRecord, QObject* parent = nullptr);
    CManualBalancingSmoothedXYValues(const CManualBalancingSmoothedXYValues& other);
    CManualBalancingSmoothedXYValues& operator=(const CManualBalancingSmoothedXYValues& other);

    // At DEBUG: per plane X, Y and their polar form.
    void log() const;

    bool operator==(const CManualBalancingSmoothedXYValues& other) const { return *m_impl == *other.m_impl; }
    bool operator!=(const CManualBalancingSmoothedXYValues& other) const { return !(*this == other); }

private:
    static const log4cxx::LoggerPtr& getLogger();
};

} // namespace common_messages::balancing

#endif
