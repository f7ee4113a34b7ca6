/*
 * Keeps a per-thread pool of UDP sockets that device connections share. attach() hands out a
 * socket whose receiver table lacks the unit address, or binds a new one, and detach() drops an
 * entry only while it still belongs to the given connection. readPending() drains the socket in
 * recvmmsg() batches into buffers made once. It hands each datagram to the connection registered
 * for the sender's IPv4 address. The notifier and the single-shot pause timer take turns deciding
 * when it runs next, and m_batchCount/m_batchNext carry a half-delivered batch across nested
 * calls.
 */
#include "device/SharedDataSocket.h"

#include "device/DeviceConnection.h"

#include "logtap/Log4CxxPrintWrapper.h"

#include <QHostAddress>
#include <QList>
#include <QSocketNotifier>
#include <QWeakPointer>

#include <arpa/inet.h>
#include <cerrno>
#include <cstring>
#include <unistd.h>

using log4cxx::Level;
using log4cxx::Log4CxxPrintWrapper;

namespace quorix::Application {

namespace {

// The sockets of this thread; usually one, another only while two connections serve one unit.
thread_local QList<QWeakPointer<SharedDataSocket>> pool;

} // namespace

// One block of BATCH_SIZE * DATAGRAM_CAPACITY = 256 * 2048 = 524288 bytes; each header is wired
// once to its own 2048-byte slice and its own sender address, so receiveBatch() only resets
// lengths and flags.
SharedDataSocket::SharedDataSocket()
    : m_buffers(new char[std::size_t(BATCH_SIZE) * DATAGRAM_CAPACITY])
    , m_vectors(BATCH_SIZE)
    , m_senders(BATCH_SIZE)
    , m_headers(BATCH_SIZE) {
    // Single-shot, so each readPending() decides anew whether and when to come back.
    m_resume.setSingleShot(true);
    connect(&m_resume, &QTimer::timeout, this, &SharedDataSocket::readPending);
    for (int i = 0; i < BATCH_SIZE; ++i) {
        m_vectors[i] = {m_buffers.get() + std::size_t(i) * DATAGRAM_CAPACITY, DATAGRAM_CAPACITY};
        // Zeroing leaves msg_control null and the flags clear; only the fields set below are used.
        std::memset(&m_headers[i], 0, sizeof(mmsghdr));
        m_headers[i].msg_hdr.msg_iov = &m_vectors[i];
        m_headers[i].msg_hdr.msg_iovlen = 1;
        m_headers[i].msg_hdr.msg_name = &m_senders[i];
    }
}

// The notifier goes first, so it never watches a descriptor that has already been closed.
SharedDataSocket::~SharedDataSocket() {
    delete m_notifier;
    if (m_fd >= 0)
        ::close(m_fd);
}

const log4cxx::LoggerPtr& SharedDataSocket::getLogger() {
    static const log4cxx::LoggerPtr logger =
        log4cxx::Logger::getLogger("quorix.Application.SharedDataSocket");
    return logger;
}

// Example: connections to units A and B share the first socket; a second connection to A finds A
// taken there and moves on to another socket or binds a new one. On bind failure the new socket is
// dropped with its descriptor and an empty pointer is returned.
QSharedPointer<SharedDataSocket> SharedDataSocket::attach(quint32 unitAddress, DeviceConnection* connection,
                                                          QString* errorString) {
    // Entries whose socket has already been destroyed are swept here, so the scan below sees only
    // live sockets.
    pool.removeIf([](const QWeakPointer<SharedDataSocket>& entry) { return entry.isNull(); });
    for (const QWeakPointer<SharedDataSocket>& entry : std::as_const(pool)) {
        QSharedPointer<SharedDataSocket> socket = entry.toStrongRef();
        if (socket && !socket->m_receivers.contains(unitAddress)) {
            socket->m_receivers.insert(unitAddress, connection);
            return socket;
        }
    }
    QSharedPointer<SharedDataSocket> socket(new SharedDataSocket);
    if (!socket->bind(errorString))
        return {};
    socket->m_receivers.insert(unitAddress, connection);
    // The pool holds weak pointers only, so it never keeps a socket alive after its last
    // connection lets go.
    pool.append(socket);
    return socket;
}

// The connection check keeps a late detach by an old connection from removing a newer connection
// registered since for the same address.
void SharedDataSocket::detach(quint32 unitAddress, const DeviceConnection* connection) {
    const auto found = m_receivers.constFind(unitAddress);
    if (found != m_receivers.cend() && found.value() == connection)
        m_receivers.erase(found);
}

// Binds port 0 on any address, so the kernel picks the port, and getsockname() reads it back. On a
// failure after socket() the descriptor stays in m_fd until the destructor closes it.
bool SharedDataSocket::bind(QString* errorString) {
    const auto fail = [&](const char* what) {
        const QString reason =
            QStringLiteral("%1: %2").arg(QLatin1String(what), QString::fromLocal8Bit(std::strerror(errno)));
        if (errorString)
            *errorString = reason;
        Log4CxxPrintWrapper::print(getLogger(), Level::getWarn(), "UDP data socket could not be bound (%s)",
                                   reason.toLocal8Bit().constData());
        return false;
    };
    m_fd = ::socket(AF_INET, SOCK_DGRAM | SOCK_NONBLOCK | SOCK_CLOEXEC, 0);
    if (m_fd < 0)
        return fail("socket");
    sockaddr_in local{};
    local.sin_family = AF_INET;
    local.sin_addr.s_addr = htonl(INADDR_ANY);
    if (::bind(m_fd, reinterpret_cast<const sockaddr*>(&local), sizeof local) != 0)
        return fail("bind");
    socklen_t length = sizeof local;
    if (::getsockname(m_fd, reinterpret_cast<sockaddr*>(&local), &length) != 0)
        return fail("getsockname");
    m_port = ntohs(local.sin_port);
    // The setsockopt() result is not checked; the kernel may grant another size, so the size in
    // the log is read back.
    int size = RECEIVE_BUFFER_SIZE;
    ::setsockopt(m_fd, SOL_SOCKET, SO_RCVBUF, &size, sizeof size);
    length = sizeof size;
    ::getsockopt(m_fd, SOL_SOCKET, SO_RCVBUF, &size, &length);
    Log4CxxPrintWrapper::print(
        getLogger(), Level::getDebug(),
        "shared UDP data socket bound to port %d, receive buffer %d bytes (asked for %d)", int(m_port), size,
        RECEIVE_BUFFER_SIZE);
    // The notifier exists only once the socket is bound, and readPending() relies on it.
    m_notifier = new QSocketNotifier(m_fd, QSocketNotifier::Read);
    connect(m_notifier, &QSocketNotifier::activated, this, &SharedDataSocket::readPending);
    return true;
}

// Address and port are in host order. The socket is non-blocking, so a full send buffer yields -1
// at once, and that counts as false like a short send.
bool SharedDataSocket::send(const QByteArray& datagram, quint32 address, quint16 port) {
    sockaddr_in to{};
    to.sin_family = AF_INET;
    to.sin_port = htons(port);
    to.sin_addr.s_addr = htonl(address);
    const ssize_t sent = ::sendto(m_fd, datagram.constData(), std::size_t(datagram.size()), 0,
                                  reinterpret_cast<const sockaddr*>(&to), sizeof to);
    return sent == datagram.size();
}

// Example with 300 datagrams pending: the first pass receives 256, the second delivers them and
// receives 44, and the third delivers those and stops because the batch was short. The timer
// started here then brings the next turn 5 ms later.
void SharedDataSocket::readPending() {
    // A receiver may let go of the last connection, and so of this socket, while the batch is handed out.
    const QSharedPointer<SharedDataSocket> self = sharedFromThis();
    // A receiver's nested event loop reads on through the pause timer.
    m_notifier->setEnabled(false);
    // Started before anything is delivered, so a receiver's nested event loop, with the notifier
    // off, still comes back here after the pause.
    m_resume.start(READ_PAUSE_MS);
    int read = 0;
    for (;;) {
        // Taken before it is handed out: a nested call goes on with the next.
        while (m_batchNext < m_batchCount)
            deliver(m_batchNext++);
        // Stops after a full turn, or after a short batch, which means the socket has just been
        // drained.
        if (read >= MAX_DATAGRAMS_PER_TURN || (read > 0 && m_batchCount < BATCH_SIZE))
            break;
        // When nothing is pending, this returns 0 and the pass ends.
        m_batchCount = receiveBatch();
        m_batchNext = 0;
        if (m_batchCount == 0)
            break;
        read += m_batchCount;
    }
    if (read == 0) {
        // Silence: the notifier wakes the loop for the next datagram.
        m_resume.stop();
        m_notifier->setEnabled(true);
    } else if (read >= MAX_DATAGRAMS_PER_TURN) {
        // After a full turn of 1024 the rest is read on the next loop iteration instead of after
        // the pause, while other events still get their turn in between.
        m_resume.start(0);
    }
}

// recvmmsg() overwrites msg_namelen and msg_flags in each header, so both are reset before every
// call. MSG_DONTWAIT with no timeout returns at once, and -1 (nothing pending) becomes 0.
int SharedDataSocket::receiveBatch() {
    for (mmsghdr& header : m_headers) {
        header.msg_hdr.msg_namelen = sizeof(sockaddr_in);
        header.msg_hdr.msg_flags = 0;
    }
    return qMax(0, ::recvmmsg(m_fd, m_headers.data(), BATCH_SIZE, MSG_DONTWAIT, nullptr));
}

// The payload points into the shared buffer and is valid only until the next receiveBatch(). Both
// kinds of drop below are logged through rate limiters.
void SharedDataSocket::deliver(int index) {
    const mmsghdr& header = m_headers[index];
    const quint32 sender = ntohl(m_senders[index].sin_addr.s_addr);
    // A datagram longer than 2048 bytes arrives cut short and is dropped rather than delivered in
    // part.
    if (header.msg_hdr.msg_flags & MSG_TRUNC) {
        if (m_oversizeLog.admit(getLogger(), Level::getDebug()))
            Log4CxxPrintWrapper::print(getLogger(), Level::getDebug(), "dropped oversized datagram from %s",
                                       QHostAddress(sender).toString().toLocal8Bit().constData());
        return;
    }
    // An address with no registered connection yields null here.
    DeviceConnection* connection = m_receivers.value(sender);
    if (!connection) {
        if (m_foreignLog.admit(getLogger(), Level::getDebug()))
            Log4CxxPrintWrapper::print(getLogger(), Level::getDebug(), "dropped datagram from %s (%d bytes)",
                                       QHostAddress(sender).toString().toLocal8Bit().constData(),
                                       int(header.msg_len));
        return;
    }
    connection->deliverDatagram(static_cast<const char*>(header.msg_hdr.msg_iov->iov_base),
                                int(header.msg_len));
}

} // namespace quorix::Application
