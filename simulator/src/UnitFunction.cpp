/*
 * Provides the base class for unit functions, which answer protocol messages through a shared
 * UnitChannel. It also decodes an incoming message into a typed message.
 */
#include "unitsim/UnitFunction.h"

#include "unitsim/UnitChannel.h"

#include "communication/ProtocolMessage.h"

namespace quorix::Simulator {

bool IncomingMessage::decodeInto(communication::ProtocolMessage& message) const {
    return message.decode(data(), size());
}

UnitFunction::UnitFunction(UnitChannel& channel)
    : m_channel(channel) {}

UnitFunction::~UnitFunction() = default;

void UnitFunction::setupReply(communication::ProtocolMessage& reply,
                              const communication::MessageHeader& request,
                              communication::TMessageBaseType baseType) {
    // The reply echoes the request's transaction ID and sub type, so the client can match the
    // answer to its request.
    reply.setupCommonHeader(1, baseType, request.getTransactionID(), 0);
    reply.getHeaderPointer()->setMessageSubType(request.getMessageSubType());
}

void UnitFunction::send(ClientSession& session, const communication::ProtocolMessage& message) const {
    m_channel.sendTcp(session, message);
}

} // namespace quorix::Simulator
