/*
 * Builds and copies the motor-position view. The record side goes through RecordHolder, while the
 * QObject side is rebuilt, because QObject cannot be copied.
 */
#include "QX5200Protocol/messages/Balancing/CAngleSensorPositionsStat.h"

#include "QX5200Protocol/messages/common/CopyParent.h"

namespace common_messages::balancing {

CAngleSensorPositionsStat::CAngleSensorPositionsStat(QObject* parent)
    : QObject(parent) {}

CAngleSensorPositionsStat::CAngleSensorPositionsStat(Record* part, QObject* parent)
    : QObject(parent)
    , RecordHolder(part, qx::adoptRecord) {}

CAngleSensorPositionsStat::CAngleSensorPositionsStat(const CAngleSensorPositionsStat& other)
    : QObject(quorix::QX5200Protocol::copyParent(other))
    , RecordHolder(other) {}

CAngleSensorPositionsStat& CAngleSensorPositionsStat::operator=(const CAngleSensorPositionsStat& other) {
    // Only the record is assigned; the parent and object name stay those of this object.
    RecordHolder::operator=(other);
    return *this;
}

} // namespace common_messages::balancing
