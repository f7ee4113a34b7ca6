/*
 * Constructors and copy assignment for the CRotationSpeed wrapper of a balancing RPM record. They
 * follow the same copy-or-show RecordHolder pattern as the other balancing messages.
 */
#include "QX5200Protocol/messages/Balancing/CRotationSpeed.h"

#include "QX5200Protocol/messages/common/CopyParent.h"

namespace common_messages::balancing {

CRotationSpeed::CRotationSpeed(QObject* parent)
    : QObject(parent) {}

CRotationSpeed::CRotationSpeed(const Record* record, QObject* parent)
    : QObject(parent)
    , RecordHolder(record, qx::copyRecord) {}

CRotationSpeed::CRotationSpeed(Record* record, qx::AdoptRecord, QObject* parent)
    : QObject(parent)
    , RecordHolder(record, qx::adoptRecord) {}

CRotationSpeed::CRotationSpeed(const CRotationSpeed& other)
    : QObject(quorix::QX5200Protocol::copyParent(other))
    , CProtocolMessage(other)
    , RecordHolder(other) {}

// Copies the two-plane speeds and the protocol data. Because equality is by identity, the target
// still compares unequal to other afterwards.
CRotationSpeed& CRotationSpeed::operator=(const CRotationSpeed& other) {
    RecordHolder::operator=(other);
    CProtocolMessage::operator=(other);
    return *this;
}

} // namespace common_messages::balancing
