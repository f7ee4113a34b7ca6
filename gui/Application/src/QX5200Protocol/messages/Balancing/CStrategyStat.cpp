/*
 * Implements CStrategyStat's construction, copying and time arithmetic. Each constructor except
 * the copy stamps the local creation time from the record's two time stamps, while copies take the
 * source's time stamp unchanged.
 */
#include "QX5200Protocol/messages/Balancing/CStrategyStat.h"

#include "QX5200Protocol/messages/common/CopyParent.h"

namespace common_messages::balancing {

CStrategyStat::CStrategyStat(QObject* parent)
    : QObject(parent) {
    updateLocalCreationTimestamp();
}

CStrategyStat::CStrategyStat(const Record* record, QObject* parent)
    : QObject(parent)
    , RecordHolder(record, qx::copyRecord) {
    updateLocalCreationTimestamp();
}

CStrategyStat::CStrategyStat(Record* record, qx::AdoptRecord, QObject* parent)
    : QObject(parent)
    , RecordHolder(record, qx::adoptRecord) {
    updateLocalCreationTimestamp();
}

CStrategyStat::CStrategyStat(const CStrategyStat& other)
    : QObject(quorix::QX5200Protocol::copyParent(other))
    , CProtocolMessage(other)
    , RecordHolder(other)
    , m_creationTimestamp(other.m_creationTimestamp) {}

CStrategyStat& CStrategyStat::operator=(const CStrategyStat& other) {
    // The QObject base and its parent stay as they are; only the record, the protocol base and the
    // time stamp are assigned.
    RecordHolder::operator=(other);
    CProtocolMessage::operator=(other);
    m_creationTimestamp = other.m_creationTimestamp;
    return *this;
}

qint64 CStrategyStat::getAgeInSeconds() const {
    // Widening to qint64 before subtracting keeps the difference signed, e.g. stamps 100 and 160
    // give 60, reversed 0.
    return qMax<qint64>(0, qint64(m_impl->getTimestamp2()) - qint64(m_impl->getTimestamp1()));
}

qint64 CStrategyStat::timestampsBackwardsBy() const {
    return qMax<qint64>(0, qint64(m_impl->getTimestamp1()) - qint64(m_impl->getTimestamp2()));
}

void CStrategyStat::updateLocalCreationTimestamp() {
    // An age of 60 gives now minus 60 s; reversed stamps give age 0, so now.
    m_creationTimestamp = QDateTime::currentDateTime().addSecs(-getAgeInSeconds());
}

} // namespace common_messages::balancing
