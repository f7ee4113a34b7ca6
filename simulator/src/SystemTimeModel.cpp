/*
 * Simulates the unit's clock as a start value in seconds plus a timer. While the clock runs, it
 * reports the start value plus the whole seconds elapsed; otherwise it reports the start value
 * unchanged. Requests get the current time, and commands set it unless the failure mode refuses or
 * ignores the change. sendIndication pushes the time to every session.
 */
#include "unitsim/SystemTimeModel.h"

#include "unitsim/FailureInjector.h"
#include "unitsim/UnitChannel.h"

#include "communication/general/SystemTimeMessage.h"

namespace quorix::Simulator {

SystemTimeModel::SystemTimeModel(qint64 startSecondsSinceEpoch, const FailureInjector& failures,
                                 UnitChannel& channel)
    : UnitFunction(channel)
    , m_failures(failures) {
    setClock(startSecondsSinceEpoch);
}

bool SystemTimeModel::handles(quint16 subType) const {
    return subType == communication::SYSTEM_TIME;
}

void SystemTimeModel::handle(const IncomingMessage& message, ClientSession& session) {
    communication::general::SystemTimeMessage reply;
    setupReply(reply, message.header, communication::SUCCESS_RESPONSE);
    switch (message.header.getMessageBaseType()) {
    case communication::REQUEST:
        break;
    // A command needs a record that decodes; without one, or under RefuseClock, it gets an error
    // response.
    case communication::COMMAND: {
        communication::general::SystemTimeMessage command;
        if (!message.header.hasRecord() || !message.decodeInto(command) ||
            m_failures.mode() == FailureMode::RefuseClock) {
            channel().sendErrorResponse(session, message);
            return;
        }
        // IgnoreClock still answers with success, carrying the unchanged time.
        if (m_failures.mode() != FailureMode::IgnoreClock)
            setClock(command.getData().getSecondsSinceEpoch());
        break;
    }
    default:
        // Other base types get no reply.
        return;
    }
    reply.getData().setSecondsSinceEpoch(currentSeconds());
    channel().sendTcp(session, reply);
}

qint64 SystemTimeModel::currentSeconds() const {
    // Elapsed milliseconds are cut to whole seconds: 1999 ms after the clock is set to 100, it
    // reports 101.
    return m_running ? m_startSeconds + m_sinceStart.elapsed() / 1000 : m_startSeconds;
}

void SystemTimeModel::setClock(qint64 secondsSinceEpoch) {
    m_startSeconds = secondsSinceEpoch;
    // Setting the clock restarts the timer, so elapsed time counts from this moment.
    m_sinceStart.start();
}

void SystemTimeModel::setRunning(bool running) {
    if (running == m_running)
        return;
    // The clock is rebased at its current value before the flag flips, so stopping freezes it and
    // starting resumes it without a jump.
    setClock(currentSeconds());
    m_running = running;
}

void SystemTimeModel::sendIndication() {
    communication::general::SystemTimeMessage indication;
    indication.setupCommonHeader(1, communication::INDICATION, 0, 0);
    indication.getData().setSecondsSinceEpoch(currentSeconds());
    channel().sendTcpToAll(indication);
}

} // namespace quorix::Simulator
