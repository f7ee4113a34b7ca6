/*
 * Wraps a client configuration record as a QObject. The constructors copy the record, and copy and
 * assignment go through RecordHolder only. The port setters do not call the record's setter
 * themselves; they hand the int to qx::setNarrow together with the record's setter and the field's
 * name.
 */
#include "QX5200Protocol/messages/general/ClientConfiguration.h"

#include "QX5200Protocol/messages/common/CopyParent.h"

#include "QX5200Protocol/messages/common/ReflectMacros.h"

namespace common_messages::general {

ClientConfiguration::ClientConfiguration(QObject* parent)
    : QObject(parent) {}

ClientConfiguration::ClientConfiguration(const Record* record, QObject* parent)
    : QObject(parent)
    , RecordHolder(record, qx::copyRecord) {}

ClientConfiguration::ClientConfiguration(const ClientConfiguration& other)
    : QObject(quorix::QX5200Protocol::copyParent(other))
    , RecordHolder(other) {}

ClientConfiguration& ClientConfiguration::operator=(const ClientConfiguration& other) {
    RecordHolder::operator=(other);
    return *this;
}

void ClientConfiguration::setSupervisionMessagesPort(int port) {
    qx::setNarrow(*m_impl, &Record::setSupervisionMessagesPort, port, "supervisionMessagesPort");
}

void ClientConfiguration::setLogMessagesPort(int port) {
    qx::setNarrow(*m_impl, &Record::setLogMessagesPort, port, "logMessagesPort");
}

} // namespace common_messages::general
