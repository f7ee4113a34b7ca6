/*
 * Serves UDP search requests. start() binds the socket only to an address the network policy
 * allows. onDatagrams() drops senders the policy refuses and datagrams that are not search
 * requests. For each real search request it asks m_responder for answers and writes each one back
 * to the sender, either at once or after that answer's delay. Log lines for refused texts and for
 * search requests pass through separate rate limiters in m_logLimits.
 */
#include "unitsim/DiscoveryResponder.h"

#include "unitsim/MessageDescription.h"

#include <logtap/Log4CxxPrintWrapper.h>

#include <QNetworkDatagram>
#include <QNetworkProxy>
#include <QTimer>

namespace quorix::Simulator {

DiscoveryResponder::DiscoveryResponder(QObject* parent)
    : QObject(parent) {
    // With NoProxy the socket binds and sends directly, whatever the application proxy setting is.
    m_socket.setProxy(QNetworkProxy::NoProxy);
    connect(&m_socket, &QUdpSocket::readyRead, this, &DiscoveryResponder::onDatagrams);
}

// Returns false with m_errorString set when the policy refuses the address or the bind fails, and
// clears m_errorString on success. DontShareAddress keeps other sockets from binding the same
// address and port.
bool DiscoveryResponder::start(const QHostAddress& address, quint16 port) {
    const QByteArray endpoint = describeEndpoint(address, port);
    if (!m_policy.isAllowed(address))
        m_errorString = QStringLiteral("cannot bind udp %1: allowed are %2")
                            .arg(QLatin1String(endpoint), m_policy.networks().join(QStringLiteral(", ")));
    else if (!m_socket.bind(address, port, QAbstractSocket::DontShareAddress))
        m_errorString =
            QStringLiteral("cannot bind udp %1: %2").arg(QLatin1String(endpoint), m_socket.errorString());
    else
        m_errorString.clear();
    if (!m_errorString.isEmpty()) {
        log4cxx::Log4CxxPrintWrapper::print(getLogger(), log4cxx::Level::getError(), "discovery responder %s",
                                            m_errorString.toUtf8().constData());
        return false;
    }
    log4cxx::Log4CxxPrintWrapper::print(getLogger(), log4cxx::Level::getInfo(),
                                        "discovery responder answers search requests on %s",
                                        describeEndpoint(address, port).constData());
    return true;
}

void DiscoveryResponder::onDatagrams() {
    // Drains every queued datagram in one readyRead call, because a single signal can stand for
    // several datagrams.
    while (m_socket.hasPendingDatagrams()) {
        const QNetworkDatagram datagram = m_socket.receiveDatagram();
        const QHostAddress sender = datagram.senderAddress();
        const quint16 senderPort = quint16(datagram.senderPort());
        // Datagrams from disallowed senders are dropped without counting or logging.
        if (!m_policy.isAllowed(sender))
            continue;
        if (!SearchResponder::isSearchRequest(datagram.data())) {
            if (m_logLimits.refusedSearchTexts.admit(getLogger(), log4cxx::Level::getDebug()))
                log4cxx::Log4CxxPrintWrapper::print(getLogger(), log4cxx::Level::getDebug(),
                                                    "refused search text %s from %s",
                                                    describeText(datagram.data()).constData(),
                                                    describeEndpoint(sender, senderPort).constData());
            continue;
        }
        // Counts only datagrams that passed the policy and search-request checks.
        ++m_searchRequests;
        const QList<SearchAnswer> answers = m_responder.answers();
        if (m_logLimits.searchRequests.admit(getLogger(), log4cxx::Level::getInfo()))
            log4cxx::Log4CxxPrintWrapper::print(
                getLogger(), log4cxx::Level::getInfo(), "search request from %s: %d search response(s)",
                describeEndpoint(sender, senderPort).constData(), int(answers.size()));
        for (const SearchAnswer& answer : answers) {
            if (answer.delayMs == 0) {
                m_socket.writeDatagram(answer.datagram, sender, senderPort);
                continue;
            }
            // The lambda holds copies of the answer and the sender. Because the timer uses this
            // object as its context, a pending delayed answer is not sent once the responder is
            // destroyed.
            QTimer::singleShot(answer.delayMs, this, [this, answer, sender, senderPort] {
                m_socket.writeDatagram(answer.datagram, sender, senderPort);
            });
        }
    }
}

// The logger is looked up once, on the first call, and then kept in a function-local static.
log4cxx::LoggerPtr DiscoveryResponder::getLogger() {
    static const log4cxx::LoggerPtr logger =
        log4cxx::Logger::getLogger("quorix.Simulator.DiscoveryResponder");
    return logger;
}

} // namespace quorix::Simulator
