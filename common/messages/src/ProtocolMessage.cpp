/*
 * Base of the protocol messages; each instance holds a header and the one sub type it accepts.
 * decode parses the header, then decodeNetwork checks the body length and the sub type and hands
 * the body to the subclass's decodeBody, unless the message is bare and has no record. On the
 * encoding side, encodeBodyBytes runs the subclass's encodeBody through a WireWriter and rejects
 * inconsistent, over-limit or oversized bodies. encode then builds header and body in one vector,
 * while encodeNetworkHeader and encodeNetwork write each part into a caller buffer, and each of
 * them encodes the body again. Every encoding failure is logged and reported as 0 or an empty
 * vector.
 */
#include "communication/ProtocolMessage.h"

#include "communication/WireReader.h"
#include "communication/WireWriter.h"

#include <logtap/Log4CxxPrintWrapper.h>

#include <cstring>

namespace communication {

// The header starts out with the own sub type. The sub type is also kept apart because decoding
// overwrites the header.
ProtocolMessage::ProtocolMessage(uint16_t ownSubType)
    : m_header(ownSubType)
    , m_ownSubType(ownSubType) {}

ProtocolMessage::~ProtocolMessage() = default;

bool ProtocolMessage::decodeNetworkHeader(const uint8_t* data, size_t size) {
    return m_header.decode(data, size);
}

bool ProtocolMessage::decodeNetwork(const uint8_t* body, size_t size) {
    // The body length must match the header exactly; a header announcing 12 bytes followed by 13
    // body bytes is refused.
    if (size != m_header.getBodyLength() || !acceptsSubType(m_header.getMessageSubType()))
        return false;
    // A bare message reads nothing, so with a zero length announced an empty body is accepted.
    if (!m_header.hasRecord())
        return true;
    WireReader reader(body, size);
    return decodeBody(reader);
}

bool ProtocolMessage::decode(const uint8_t* data, size_t size) {
    // A copy of the header is kept so that a body rejected after a successful header decode leaves
    // the header as it was before the call.
    const MessageHeader previous = m_header;
    if (!decodeNetworkHeader(data, size))
        return false;
    if (decodeNetwork(data + MessageHeader::SIZE, size - MessageHeader::SIZE))
        return true;
    m_header = previous;
    return false;
}

// The body is encoded here only to learn its length, which the header must carry. Only the header
// is written, and SIZE or 0 is returned.
size_t ProtocolMessage::encodeNetworkHeader(uint8_t* buffer, size_t capacity) const {
    std::vector<uint8_t> body;
    if (!encodeBodyBytes(body))
        return 0;
    if (!m_header.encode(buffer, capacity, body.size())) {
        log4cxx::Log4CxxPrintWrapper::print(
            getLogger(), log4cxx::Level::getError(),
            "message header could not be encoded (base type %#06x, sub type %#06x, %zu bytes of %zu)",
            unsigned(m_header.getMessageBaseType()), unsigned(m_header.getMessageSubType()), body.size(),
            capacity);
        return 0;
    }
    return MessageHeader::SIZE;
}

// Writes only the body. It returns the body length, or 0 when the body cannot be encoded or does
// not fit; a bare message also yields 0 bytes.
size_t ProtocolMessage::encodeNetwork(uint8_t* buffer, size_t capacity) const {
    std::vector<uint8_t> body;
    if (!encodeBodyBytes(body))
        return 0;
    if (buffer == nullptr || body.size() > capacity) {
        log4cxx::Log4CxxPrintWrapper::print(
            getLogger(), log4cxx::Level::getError(),
            "message body of %zu bytes does not fit into %zu bytes (sub type %#06x)", body.size(), capacity,
            unsigned(m_header.getMessageSubType()));
        return 0;
    }
    // Calling memcpy with an empty vector's data pointer is avoided, because a null pointer is
    // undefined for memcpy even when the count is zero.
    if (!body.empty())
        std::memcpy(buffer, body.data(), body.size());
    return body.size();
}

std::vector<uint8_t> ProtocolMessage::encode() const {
    // Reserves SIZE bytes at the front for the header. The body is appended after them, and the
    // header is written over them once the body length is known: a 20-byte body gives a vector of
    // SIZE + 20 bytes with 20 in the header.
    std::vector<uint8_t> message(MessageHeader::SIZE);
    if (!encodeBodyBytes(message))
        return {};
    if (!m_header.encode(message.data(), MessageHeader::SIZE, message.size() - MessageHeader::SIZE)) {
        log4cxx::Log4CxxPrintWrapper::print(
            getLogger(), log4cxx::Level::getError(),
            "message header could not be encoded (base type %#06x, sub type %#06x)",
            unsigned(m_header.getMessageBaseType()), unsigned(m_header.getMessageSubType()));
        return {};
    }
    return message;
}

// The reserved argument is accepted and ignored; any nonzero withRecord marks the message as
// carrying a record.
void ProtocolMessage::setupCommonHeader(int withRecord, TMessageBaseType baseType,
                                        unsigned short transactionId, unsigned short reserved) {
    (void)reserved;
    m_header.setHasRecord(withRecord != 0);
    m_header.setMessageBaseType(baseType);
    m_header.setTransactionID(transactionId);
}

bool ProtocolMessage::acceptsSubType(uint16_t subType) const {
    // Only an exact match with the sub type given at construction is accepted.
    return subType == m_ownSubType;
}

// Appends the body to output; a bare message appends nothing.
bool ProtocolMessage::encodeBodyBytes(std::vector<uint8_t>& output) const {
    // A bare message appends nothing and still counts as encoded.
    if (!m_header.hasRecord())
        return true;
    // The body is measured from here, so header bytes already in output are not counted.
    const size_t start = output.size();
    WireWriter writer(output);
    encodeBody(writer);
    // A record that fails its consistency check is reported by name and aborts the encoding, even
    // when other bytes were written.
    if (writer.inconsistentRecord() != nullptr) {
        log4cxx::Log4CxxPrintWrapper::print(getLogger(), log4cxx::Level::getError(),
                                            "message body could not be encoded: %s fails its consistency "
                                            "check (sub type %#06x)",
                                            writer.inconsistentRecord(),
                                            unsigned(m_header.getMessageSubType()));
        return false;
    }
    if (!writer.ok()) {
        log4cxx::Log4CxxPrintWrapper::print(getLogger(), log4cxx::Level::getError(),
                                            "message body could not be encoded: a text or list exceeds its "
                                            "limit (sub type %#06x)",
                                            unsigned(m_header.getMessageSubType()));
        return false;
    }
    // If encoding fails, any bytes already appended stay in output; every caller discards the
    // buffer on false.
    const size_t bodyLength = output.size() - start;
    if (bodyLength > MessageHeader::MAX_BODY_LENGTH) {
        log4cxx::Log4CxxPrintWrapper::print(getLogger(), log4cxx::Level::getError(),
                                            "message body of %zu bytes exceeds the maximum of %zu bytes (sub "
                                            "type %#06x)",
                                            bodyLength, MessageHeader::MAX_BODY_LENGTH,
                                            unsigned(m_header.getMessageSubType()));
        return false;
    }
    return true;
}

// A function-local static is initialised once, on first use, and C++ makes that initialisation
// thread-safe.
const log4cxx::LoggerPtr& ProtocolMessage::getLogger() {
    static const log4cxx::LoggerPtr logger = log4cxx::Logger::getLogger("quorix.messages.ProtocolMessage");
    return logger;
}

} // namespace communication
