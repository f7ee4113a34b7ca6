/*
 * Keeps a header either as an inline copy or as a shared pointer, never both at once. header()
 * turns an inline copy into a shared object the first time it is asked for, and keeps sharing that
 * object afterwards.
 */
#include "QX5200Protocol/CProtocolMessage.h"

namespace quorix::QX5200Protocol {

// other.header() promotes other's inline copy first, so afterwards both wrappers share one header
// object.
CProtocolMessage::CProtocolMessage(const CProtocolMessage& other)
    : m_header(other.header()) {}

CProtocolMessage& CProtocolMessage::operator=(const CProtocolMessage& other) {
    if (this == &other)
        return *this;
    // A stored copy is copied again rather than shared, which would allocate.
    m_unshared = other.m_unshared;
    m_header = other.m_header;
    return *this;
}

CProtocolMessage::~CProtocolMessage() = default;

void CProtocolMessage::setHeader(const QSharedPointer<communication::MessageHeader>& header) {
    m_unshared.reset();
    m_header = header;
}

void CProtocolMessage::setHeader(const communication::MessageHeader* header) {
    m_header.reset();
    if (header)
        m_unshared = *header;
    else
        m_unshared.reset();
}

QSharedPointer<communication::MessageHeader> CProtocolMessage::header() const {
    if (m_unshared) {
        m_header = QSharedPointer<communication::MessageHeader>::create(*m_unshared);
        m_unshared.reset();
    }
    return m_header;
}

} // namespace quorix::QX5200Protocol
