/*
 * Declares the Qt message that holds a manual_balancing::WeightPositionsFromLastCycle record
 * behind RecordHolder, alongside CProtocolMessage data. It has no value getters of its own beyond
 * the impl accessor made public from the holder. log and equality forward to the record.
 */
#ifndef QX5200PROTOCOL_MESSAGES_BALANCING_CMANUALBALANCINGWEIGHTPOSITIONSFROMLASTCYCLE_H
#define QX5200PROTOCOL_MESSAGES_BALANCING_CMANUALBALANCINGWEIGHTPOSITIONSFROMLASTCYCLE_H

#include "QX5200Protocol/CProtocolMessage.h"
#include "QX5200Protocol/messages/common/RecordHolder.h"
#include "application/application_export.h"

#include "manual_balancing/WeightPositionsFromLastCycle.h"

#include <QObject>

namespace common_messages::balancing {

// The positions the last saved cycle ended with and its settings.
class APPLICATION_EXPORT CManualBalancingWeightPositionsFromLastCycle
    : public QObject,
      public quorix::QX5200Protocol::CProtocolMessage,
      public qx::RecordHolder<manual_balancing::WeightPositionsFromLastCycle> {
    Q_OBJECT

public:
    using RecordHolder::impl;
    using RecordHolder::ownsImpl;

    explicit CManualBalancingWeightPositionsFromLastCycle(QObject* parent = nullptr);
    // Copies record; null gives a default record.
    explicit CManualBalancingWeightPositionsFromLastCycle(const Record* record, QObject* parent = nullptr);
    // Shows record without copying it; record must outlive the wrapper.
    CManualBalancingWeightPositionsFromLastCycle(Record* record, qx::AdoptRecord, QObject* parent = nullptr);
    CManualBalancingWeightPositionsFromLastCycle(const CManualBalancingWeightPositionsFromLastCycle& other);
    CManualBalancingWeightPositionsFromLastCycle&
    operator=(const CManualBalancingWeightPositionsFromLastCycle& other);

    void log() const { m_impl->log(); }

    // Compares record contents only, and protocol data is ignored. Wrappers with equal records are
    // equal even when one copies its record and the other shows it.
    bool operator==(const CManualBalancingWeightPositionsFromLastCycle& other) const {
        return *m_impl == *other.m_impl;
    }
    bool operator!=(const CManualBalancingWeightPositionsFromLastCycle& other) const {
        return !(*this == other);
    }
};

} // namespace common_messages::balancing

#endif
