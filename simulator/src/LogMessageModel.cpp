/*
 * Sends log indications as datagrams to the log port of every configured client session. Each
 * message carries the current wall-clock time and a sequence number that rises by one per message.
 * sendSampleLine feeds send() with lines from EverydayLogLines seeded by the constructor's seed.
 */
#include "unitsim/LogMessageModel.h"

#include "unitsim/ClientSession.h"
#include "unitsim/UnitChannel.h"

#include "communication/logger/LogMessage.h"

#include <QDateTime>

namespace quorix::Simulator {

LogMessageModel::LogMessageModel(UnitChannel& channel, quint32 seed)
    : m_channel(channel)
    , m_everydayLines(seed) {}

void LogMessageModel::send(const QString& text) {
    const qint64 now = QDateTime::currentMSecsSinceEpoch();
    communication::logger::LogMessage message;
    message.setupCommonHeader(1, communication::INDICATION, 0, 0);
    // The millisecond clock is split into seconds and microseconds. For example 1234567 ms gives
    // 1234 s and 567000 µs.
    message.setTimestampSeconds(quint32(now / 1000));
    message.setTimestampMicroseconds(quint32(now % 1000) * 1000);
    // Pre-incremented, so the first message carries the initial value plus one. The number rises
    // even when no session is configured.
    message.setSequenceNumber(++m_sequenceNumber);
    // Characters outside Latin-1 cannot be represented after toLatin1().
    message.setMessage(text.toLatin1().toStdString());
    for (ClientSession* session : m_channel.sessions()) {
        if (session->isConfigured())
            m_channel.sendDatagram(message, session->peerAddress(), session->logPort());
    }
}

void LogMessageModel::sendSampleLine() {
    send(m_everydayLines.next());
}

} // namespace quorix::Simulator
