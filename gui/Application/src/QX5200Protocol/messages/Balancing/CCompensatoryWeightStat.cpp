/*
 * Constructors and assignment for the compensating-weight wrapper; copies take their QObject
 * parent from copyParent, because QObject itself cannot be copied.
 */
#include "QX5200Protocol/messages/Balancing/CCompensatoryWeightStat.h"

#include "QX5200Protocol/messages/common/CopyParent.h"

namespace common_messages::balancing {

CCompensatoryWeightStat::CCompensatoryWeightStat(QObject* parent)
    : QObject(parent) {}

CCompensatoryWeightStat::CCompensatoryWeightStat(Record* part, QObject* parent)
    : QObject(parent)
    , RecordHolder(part, qx::adoptRecord) {}

CCompensatoryWeightStat::CCompensatoryWeightStat(const CCompensatoryWeightStat& other)
    : QObject(quorix::QX5200Protocol::copyParent(other))
    , RecordHolder(other) {}

// Assigns only the record part; this object's QObject parent and identity stay as they are.
CCompensatoryWeightStat& CCompensatoryWeightStat::operator=(const CCompensatoryWeightStat& other) {
    RecordHolder::operator=(other);
    return *this;
}

} // namespace common_messages::balancing
