/*
 * Answers lock-state requests with the stored panel lock flag. Each call to setLocked stores the
 * flag and pushes an indication with it to every connected client, even when the value is
 * unchanged.
 */
#include "unitsim/PanelLockModel.h"

#include "unitsim/UnitChannel.h"

#include "communication/general/LockHMIMessage.h"

namespace quorix::Simulator {

PanelLockModel::PanelLockModel(bool locked, UnitChannel& channel)
    : UnitFunction(channel)
    , m_locked(locked) {}

bool PanelLockModel::handles(quint16 subType) const {
    return subType == communication::LOCK_HMI;
}

void PanelLockModel::handle(const IncomingMessage& message, ClientSession& session) {
    // Only requests are answered; commands and other base types of this sub type get no reply at
    // all.
    if (message.header.getMessageBaseType() != communication::REQUEST)
        return;
    communication::general::LockHMIMessage reply;
    setupReply(reply, message.header, communication::SUCCESS_RESPONSE);
    reply.getData().setLocked(m_locked);
    channel().sendTcp(session, reply);
}

void PanelLockModel::setLocked(bool locked) {
    m_locked = locked;
    communication::general::LockHMIMessage indication;
    // The indication gets transaction ID 0 because it answers no request.
    indication.setupCommonHeader(1, communication::INDICATION, 0, 0);
    indication.getData().setLocked(m_locked);
    channel().sendTcpToAll(indication);
}

} // namespace quorix::Simulator
