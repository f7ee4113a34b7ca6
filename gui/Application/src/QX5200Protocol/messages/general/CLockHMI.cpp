/*
 * Wraps a LockHMI record as a QObject protocol message. The constructors either copy the record or
 * show the caller's. Copies take their parent from copyParent, and assignment replaces only the
 * record and the CProtocolMessage part, leaving the QObject side as it was.
 */
#include "QX5200Protocol/messages/general/CLockHMI.h"

#include "QX5200Protocol/messages/common/CopyParent.h"

namespace common_messages::general {

CLockHMI::CLockHMI(QObject* parent)
    : QObject(parent) {}

CLockHMI::CLockHMI(const Record* record, QObject* parent)
    : QObject(parent)
    , RecordHolder(record, qx::copyRecord) {}

CLockHMI::CLockHMI(Record* record, qx::AdoptRecord, QObject* parent)
    : QObject(parent)
    , RecordHolder(record, qx::adoptRecord) {}

CLockHMI::CLockHMI(const CLockHMI& other)
    : QObject(quorix::QX5200Protocol::copyParent(other))
    , CProtocolMessage(other)
    , RecordHolder(other) {}

CLockHMI& CLockHMI::operator=(const CLockHMI& other) {
    RecordHolder::operator=(other);
    CProtocolMessage::operator=(other);
    return *this;
}

} // namespace common_messages::general
