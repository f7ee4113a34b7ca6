/*
 * Sends periodic datagrams from a QTimer to every configured client session of the UnitChannel.
 * With a DataStreamSource set, each tick hands the source the interval and a callback that
 * forwards each message it produces through sendToEachClient. The timer interval is then made to
 * follow the source's streamTickMs(). Without a source, each tick sends an alive indication with a
 * running transaction number. Datagrams go to each configured session's supervision port, and each
 * one is counted in m_sentDatagrams.
 */
#include "unitsim/DataStreamModel.h"

#include "unitsim/ClientSession.h"
#include "unitsim/DataStreamSource.h"
#include "unitsim/UnitChannel.h"

#include "communication/general/AliveMessage.h"

#include <algorithm>

namespace quorix::Simulator {

// The interval is only a starting value until a source is set. The constructor does not start the
// timer.
DataStreamModel::DataStreamModel(int intervalMs, UnitChannel& channel, QObject* parent)
    : QObject(parent)
    , m_channel(channel) {
    m_timer.setInterval(intervalMs);
    connect(&m_timer, &QTimer::timeout, this, &DataStreamModel::sendToConfiguredClients);
}

// Setting a null source switches ticks back to alive indications but keeps the interval the last
// source set.
void DataStreamModel::setSource(DataStreamSource* source) {
    m_source = source;
    if (m_source)
        m_timer.setInterval(m_source->streamTickMs());
}

void DataStreamModel::sendToConfiguredClients() {
    if (m_source) {
        // without a configured client the values are neither built nor sent
        const QList<ClientSession*> sessions = m_channel.sessions();
        // The interval passed to the source is the one that produced this tick, which is read
        // before it is adjusted below.
        if (std::any_of(sessions.begin(), sessions.end(),
                        [](const ClientSession* session) { return session->isConfigured(); }))
            m_source->sendDueMessages(
                m_timer.interval(),
                [this](const communication::ProtocolMessage& message) { sendToEachClient(message); });
        // The interval is adjusted after every tick, so a tick length the source changes takes
        // effect from the next tick.
        const int tickMs = m_source->streamTickMs();
        if (tickMs != m_timer.interval())
            m_timer.setInterval(tickMs);
        return;
    }
    communication::general::AliveMessage indication;
    indication.setupCommonHeader(1, communication::INDICATION, 0, 0);
    indication.getData().setTransactionNumber(m_runningNumber);
    sendToEachClient(indication);
    // Advanced after the send, so each indication carries the number current before its tick.
    ++m_runningNumber;
}

// Sessions that are not configured are skipped. The counter rises once per datagram, so three
// configured sessions add 3 per message.
void DataStreamModel::sendToEachClient(const communication::ProtocolMessage& message) {
    for (ClientSession* session : m_channel.sessions()) {
        if (!session->isConfigured())
            continue;
        m_channel.sendDatagram(message, session->peerAddress(), session->supervisionPort());
        ++m_sentDatagrams;
    }
}

} // namespace quorix::Simulator
