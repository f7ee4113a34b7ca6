/*
 * Sends a log record as a protocol message. The object is itself the record: it is encoded as the
 * whole body and decoded back into itself.
 */
#include "communication/logger/LogMessage.h"

#include "communication/RecordCodec.h"

#include <common_types/RecordLogger.h>

namespace communication::logger {

LogMessage::LogMessage()
    : ProtocolMessage(LOG_MESSAGE) {}

LogMessage::LogMessage(const LogMessage& other) = default;

LogMessage& LogMessage::operator=(const LogMessage& other) = default;

LogMessage::~LogMessage() = default;

void LogMessage::encodeBody(WireWriter& writer) const {
    encodeField(writer, *this);
}

// The record is the whole message; the header keeps what was received.
bool LogMessage::decodeBody(WireReader& reader) {
    // decodeRecord is given the whole object, so the received header is copied first and put back
    // afterwards, whether or not decoding succeeds.
    const MessageHeader header = *getHeaderPointer();
    const bool decoded = decodeRecord(reader, *this);
    *getHeaderPointer() = header;
    return decoded;
}

QX_RECORD_DEFINE_LOG(LogMessage, "quorix.messages.LogMessage")

} // namespace communication::logger
