#ifndef QX5200PROTOCOL_MESSAGES_BALANCING_CMANUALBALANCINGCYCLERESULTS_H
#define QX5200PROTOCOL_MESSAGES_BALANCING_CMANUALBALANCINGCYCLERESULTS_H

#include "QX5200Protocol/CProtocolMessage.h"
#include "QX5200Protocol/messages/common/RecordHolder.h"
#include "application/application_export.h"

#include "manual_balancing/CycleResults.h"

#include <QObject>

#include <log4cxx/logger.h>

namespace common_messages::balancing {

// The results the last saved cycle left for the current settings.
class APPLICATION_EXPORT CManualBalancingCycleResults
    : public QObject,
      public quorix::QX5200Protocol::CProtocolMessage,
      public qx::RecordHolder<manual_balancing::CycleResults> {
    Q_OBJECT

public:
    using RecordHolder::impl;
    using RecordHolder::ownsImpl;

    explicit CManualBalancingCycleResults(QObject* parent = nullptr);
    // Copies record; null gives a default record.
    explicit CManualBalancingCycleResults(const Record* record, QObject* parent = nullptr);
    // Shows record without copying it; record must outlive the wrapper.
    CManualBalancingCycleResults(Record* record, qx::AdoptRecord, QObject* parent = nullptr);
    CManualBalancingCycleResults(const CManualBalancingCycleResults& other);
    CManualBalancingCycleResults& operator=(const CManualBalancingCycleResults& other);

    // The record's text form at WARN.
    void log() const;

    bool operator==(const CManualBalancingCycleResults& other) const { return *m_impl == *other.m_impl; }
    bool operator!=(const CManualBalancingCycleResults& other) const { return !(*this == other); }

private:
    static const log4cxx::LoggerPtr& getLogger();
};

} // namespace common_messages::balancing

#endif
