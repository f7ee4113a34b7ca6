/*
 * Wraps a log line record as a QObject protocol message. The constructors copy or show the record,
 * and copy and assignment handle the record and the CProtocolMessage part. The text is read from
 * the record's fixed buffer, and the search for its terminator is bounded by the buffer's declared
 * size.
 */
#include "QX5200Protocol/messages/logging/CLogMessage.h"

#include "QX5200Protocol/messages/common/CopyParent.h"

#include <QByteArray>

namespace common_messages::logging {

CLogMessage::CLogMessage(QObject* parent)
    : QObject(parent) {}

CLogMessage::CLogMessage(const Record* record, QObject* parent)
    : QObject(parent)
    , RecordHolder(record, qx::copyRecord) {}

CLogMessage::CLogMessage(Record* record, qx::AdoptRecord, QObject* parent)
    : QObject(parent)
    , RecordHolder(record, qx::adoptRecord) {}

CLogMessage::CLogMessage(const CLogMessage& other)
    : QObject(quorix::QX5200Protocol::copyParent(other))
    , CProtocolMessage(other)
    , RecordHolder(other) {}

CLogMessage& CLogMessage::operator=(const CLogMessage& other) {
    RecordHolder::operator=(other);
    CProtocolMessage::operator=(other);
    return *this;
}

QString CLogMessage::getMessage() const {
    // The buffer holds one byte more than the longest text.
    const size_t bufferSize = m_impl->getMessageMaxLengthInBytes() + 1;
    const char* const text = m_impl->getMessage();
    // qstrnlen stops at the first zero byte or after bufferSize bytes. With a maximum length of
    // 10, at most 11 bytes are read, and each byte becomes one Latin-1 character.
    return QString::fromLatin1(text, qsizetype(qstrnlen(text, bufferSize)));
}

} // namespace common_messages::logging
