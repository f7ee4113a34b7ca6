/*
 * Wraps a SystemTime record, which stores the clock in whole seconds, and adds millisecond views
 * on top. Reading milliseconds multiplies by 1000 after a range check. Writing divides by 1000, so
 * the part below a second is dropped.
 */
#include "QX5200Protocol/messages/general/CSystemTime.h"

#include "QX5200Protocol/messages/common/CopyParent.h"

#include <limits>

namespace common_messages::general {

namespace {

constexpr qint64 millisecondsPerSecond = 1000;

} // namespace

CSystemTime::CSystemTime(QObject* parent)
    : QObject(parent) {}

CSystemTime::CSystemTime(const Record* record, QObject* parent)
    : QObject(parent)
    , RecordHolder(record, qx::copyRecord) {}

CSystemTime::CSystemTime(Record* record, qx::AdoptRecord, QObject* parent)
    : QObject(parent)
    , RecordHolder(record, qx::adoptRecord) {}

CSystemTime::CSystemTime(const CSystemTime& other)
    : QObject(quorix::QX5200Protocol::copyParent(other))
    , CProtocolMessage(other)
    , RecordHolder(other) {}

CSystemTime& CSystemTime::operator=(const CSystemTime& other) {
    RecordHolder::operator=(other);
    CProtocolMessage::operator=(other);
    return *this;
}

// Comparing against the limits divided by 1000 catches overflow before the multiplication. For
// example, seconds equal to min / 1000 (which truncates toward zero) still multiply to a value in
// range, while one second less returns min.
qint64 CSystemTime::getMillisecondsSinceEpoche() const {
    constexpr qint64 max = std::numeric_limits<qint64>::max();
    constexpr qint64 min = std::numeric_limits<qint64>::min();
    const qint64 seconds = m_impl->getSecondsSinceEpoch();
    if (seconds > max / millisecondsPerSecond)
        return max;
    if (seconds < min / millisecondsPerSecond)
        return min;
    return seconds * millisecondsPerSecond;
}

void CSystemTime::setMillisecondsSinceEpoche(qint64 milliseconds) {
    // Integer division: 1999 ms stores 1 s and -1999 ms stores -1 s, so reading back gives 1000
    // and -1000.
    m_impl->setSecondsSinceEpoch(milliseconds / millisecondsPerSecond);
}

} // namespace common_messages::general
