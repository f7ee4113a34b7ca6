#ifndef QX5200PROTOCOL_CPROTOCOLMESSAGE_H
#define QX5200PROTOCOL_CPROTOCOLMESSAGE_H

#include "application/application_export.h"

#include "communication/MessageHeader.h"

#include <QSharedPointer>

#include <optional>

namespace quorix::QX5200Protocol {

// Second base of the message wrappers: the header of the message a wrapper came with.
// Copies of a wrapper share the header object. A header stored as a copy stays inside the wrapper until
// header() or a copy asks for the shared object; assignment copies it again, so assigning a received
// wrapper to a kept one allocates nothing.
class APPLICATION_EXPORT CProtocolMessage {
public:
    CProtocolMessage() = default;
    CProtocolMessage(const CProtocolMessage& other);
    CProtocolMessage& operator=(const CProtocolMessage& other);
    virtual ~CProtocolMessage();

    virtual void setHeader(const QSharedPointer<communication::MessageHeader>& header);
    // Stores a copy of the header; null clears it.
    virtual void setHeader(const communication::MessageHeader* header);
    virtual QSharedPointer<communication::MessageHeader> header() const;
    // The header as it is stored, without sharing it; null when there is none.
    const communication::MessageHeader* headerData() const {
        return m_unshared ? &*m_unshared : m_header.data();
    }

private:
    mutable std::optional<communication::MessageHeader> m_unshared;
    mutable QSharedPointer<communication::MessageHeader> m_header;
};

} // namespace quorix::QX5200Protocol

#endif
