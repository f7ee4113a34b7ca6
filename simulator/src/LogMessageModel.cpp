#include "unitsim/LogMessageModel.h"

#include "unitsim/ClientSession.h"
#include "unitsim/UnitChannel.h"

#include "communication/logger/LogMessage.h"

#include <QDateTime>

#include <iterator>

namespace quorix::Simulator {

namespace {

const char* const kSampleLines[] = {
    "[INFOM] spindle 2 run-up finished",      "[DEBUG] balancing head 1 motor current 0.42 A",
    "[WARNG] housing temperature 61 \u00b0C", "[TRACE] supervision cycle 1000 samples",
    "[NOTE ] service due in 12 days",         "[ERROR] sensor 2 signal out of range",
    "[FATAL] watchdog reset of module 2",
};

} // namespace

LogMessageModel::LogMessageModel(UnitChannel& channel)
    : m_channel(channel) {}

void LogMessageModel::send(const QString& text) {
    const qint64 now = QDateTime::currentMSecsSinceEpoch();
    communication::logger::LogMessage message;
    message.setupCommonHeader(1, communication::INDICATION, 0, 0);
    message.setTimestampSeconds(quint32(now / 1000));
    message.setTimestampMicroseconds(quint32(now % 1000) * 1000);
    message.setSequenceNumber(++m_sequenceNumber);
    message.setMessage(text.toLatin1().toStdString());
    for (ClientSession* session : m_channel.sessions()) {
        if (session->isConfigured())
            m_channel.sendDatagram(message, session->peerAddress(), session->logPort());
    }
}

void LogMessageModel::sendSampleLine() {
    send(QString::fromUtf8(kSampleLines[m_nextSampleLine]));
    m_nextSampleLine = (m_nextSampleLine + 1) % int(std::size(kSampleLines));
}

} // namespace quorix::Simulator
