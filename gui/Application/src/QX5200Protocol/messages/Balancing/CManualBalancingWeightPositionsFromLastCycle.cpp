/*
 * Constructors and copy assignment for the wrapper of a
 * manual_balancing::WeightPositionsFromLastCycle record. They repeat the weight-positions
 * wrapper's pattern: the RecordHolder tag decides whether the record is copied or shown, and the
 * QObject base only ever receives a parent.
 */
#include "QX5200Protocol/messages/Balancing/CManualBalancingWeightPositionsFromLastCycle.h"

#include "QX5200Protocol/messages/common/CopyParent.h"

namespace common_messages::balancing {

CManualBalancingWeightPositionsFromLastCycle::CManualBalancingWeightPositionsFromLastCycle(QObject* parent)
    : QObject(parent) {}

CManualBalancingWeightPositionsFromLastCycle::CManualBalancingWeightPositionsFromLastCycle(
    const Record* record, QObject* parent)
    : QObject(parent)
    , RecordHolder(record, qx::copyRecord) {}

CManualBalancingWeightPositionsFromLastCycle::CManualBalancingWeightPositionsFromLastCycle(Record* record,
                                                                                           qx::AdoptRecord,
                                                                                           QObject* parent)
    : QObject(parent)
    , RecordHolder(record, qx::adoptRecord) {}

// QObject has no copy constructor, so the new QObject is only given a parent, via copyParent.
// CProtocolMessage and the record holder copy from other.
CManualBalancingWeightPositionsFromLastCycle::CManualBalancingWeightPositionsFromLastCycle(
    const CManualBalancingWeightPositionsFromLastCycle& other)
    : QObject(quorix::QX5200Protocol::copyParent(other))
    , CProtocolMessage(other)
    , RecordHolder(other) {}

CManualBalancingWeightPositionsFromLastCycle& CManualBalancingWeightPositionsFromLastCycle::operator=(
    const CManualBalancingWeightPositionsFromLastCycle& other) {
    // Assigns the holder before the protocol data; the QObject part keeps its own parent and name.
    RecordHolder::operator=(other);
    CProtocolMessage::operator=(other);
    return *this;
}

} // namespace common_messages::balancing
