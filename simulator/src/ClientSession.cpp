/*
 * Wraps one accepted TCP connection and takes ownership of its socket. Incoming bytes are cut into
 * frames by a deframer and emitted one by one as frameReceived. Outgoing data is queued as chunks
 * that may carry a delay; writePendingChunks writes them in order, using a single-shot timer to
 * pause before a delayed chunk. m_closed gates both directions: once set, writes are ignored and
 * no more frames are emitted. A client that lets more than MAX_UNSENT_BYTES pile up is aborted.
 */
#include "unitsim/ClientSession.h"

#include "unitsim/ByteArrayConversion.h"
#include "unitsim/MessageDescription.h"

#include <logtap/Log4CxxPrintWrapper.h>

#include <QTcpSocket>

namespace quorix::Simulator {

ClientSession::ClientSession(QTcpSocket* socket, QObject* parent)
    : QObject(parent)
    , m_socket(socket)
    , m_peerAddress(socket->peerAddress())
    , m_peerPort(socket->peerPort())
    , m_deframer("quorix.Simulator.ClientSession") {
    // Makes the socket a child, deleted together with the session.
    m_socket->setParent(this);
    m_chunkTimer.setSingleShot(true);
    connect(&m_chunkTimer, &QTimer::timeout, this, &ClientSession::writePendingChunks);
    connect(m_socket, &QTcpSocket::readyRead, this, &ClientSession::onReadyRead);
    connect(m_socket, &QTcpSocket::disconnected, this, &ClientSession::onDisconnected);
}

ClientSession::~ClientSession() {
    // Cut the signals first so that abort() cannot call onDisconnected on a session being
    // destroyed.
    m_socket->disconnect(this);
    m_socket->abort();
}

void ClientSession::setClientPorts(quint16 supervisionPort, quint16 logPort) {
    m_supervisionPort = supervisionPort;
    m_logPort = logPort;
    m_configured = true;
    // Emitted on every call, not only the first.
    Q_EMIT configured(this);
}

void ClientSession::write(const QList<TcpChunk>& chunks) {
    if (m_closed)
        return;
    for (const TcpChunk& chunk : chunks)
        m_pendingChunks.enqueue(chunk);
    // A running timer means a delayed chunk is waiting; new chunks stay queued behind it so their
    // order is kept.
    if (!m_chunkTimer.isActive())
        writePendingChunks();
    if (m_socket->bytesToWrite() > MAX_UNSENT_BYTES)
        m_socket->flush(); // hand the kernel what it takes before judging the client
    // Counts the socket's buffer plus every queued chunk, so chunks held back by a delay count
    // toward the limit too.
    const qint64 unsent = unsentBytes();
    if (unsent <= MAX_UNSENT_BYTES)
        return;
    log4cxx::Log4CxxPrintWrapper::print(getLogger(), log4cxx::Level::getWarn(),
                                        "client %s does not read: %lld bytes unsent, closing the connection",
                                        describeEndpoint(m_peerAddress, m_peerPort).constData(),
                                        static_cast<long long>(unsent));
    m_pendingChunks.clear();
    m_chunkTimer.stop();
    m_socket->abort(); // disconnected() reports the session closed
}

// A graceful close: the socket sends what it has buffered first, and m_closed is left for
// onDisconnected to set.
void ClientSession::close() {
    m_pendingChunks.clear();
    m_chunkTimer.stop();
    m_socket->disconnectFromHost();
}

// Signals are cut before the socket is aborted, so this path never emits closed.
void ClientSession::abort() {
    m_closed = true;
    m_pendingChunks.clear();
    m_chunkTimer.stop();
    m_socket->disconnect(this);
    m_socket->abort();
}

qint64 ClientSession::unsentBytes() const {
    qint64 unsent = m_socket->bytesToWrite();
    for (const TcpChunk& chunk : m_pendingChunks)
        unsent += chunk.bytes.size();
    return unsent;
}

void ClientSession::onReadyRead() {
    const QByteArray chunk = m_socket->readAll();
    m_deframer.setChunk(reinterpret_cast<const uint8_t*>(chunk.constData()), size_t(chunk.size()));
    // a receiver may close or stop the session on any frame
    while (!m_closed && m_deframer.nextFrame())
        Q_EMIT frameReceived(this, toByteArray(m_deframer.frameData(), m_deframer.frameSize()));
}

void ClientSession::onDisconnected() {
    if (m_closed)
        return;
    m_closed = true;
    m_chunkTimer.stop();
    log4cxx::Log4CxxPrintWrapper::print(getLogger(), log4cxx::Level::getInfo(), "client %s disconnected",
                                        describeEndpoint(m_peerAddress, m_peerPort).constData());
    Q_EMIT closed(this);
}

void ClientSession::writePendingChunks() {
    while (!m_pendingChunks.isEmpty()) {
        TcpChunk& next = m_pendingChunks.head();
        // The delay is cleared once the timer starts, so when the timer fires the same chunk is
        // written at once; chunks dequeued while the socket is not connected are dropped.
        if (next.delayMs > 0) {
            m_chunkTimer.start(next.delayMs);
            next.delayMs = 0;
            return;
        }
        const QByteArray bytes = m_pendingChunks.dequeue().bytes;
        if (m_socket->state() == QAbstractSocket::ConnectedState)
            m_socket->write(bytes);
    }
}

log4cxx::LoggerPtr ClientSession::getLogger() {
    static const log4cxx::LoggerPtr logger = log4cxx::Logger::getLogger("quorix.Simulator.ClientSession");
    return logger;
}

} // namespace quorix::Simulator
