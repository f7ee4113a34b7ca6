#ifndef APPLICATION_DEVICE_SHAREDDATASOCKET_H
#define APPLICATION_DEVICE_SHAREDDATASOCKET_H

#include "application/application_export.h"

#include "logtap/LogRateLimiter.h"

#include <QByteArray>
#include <QEnableSharedFromThis>
#include <QHash>
#include <QObject>
#include <QSharedPointer>
#include <QTimer>

#include <log4cxx/logger.h>

#include <memory>
#include <vector>

#include <netinet/in.h>
#include <sys/socket.h>

class QSocketNotifier;

namespace quorix::Application {

class DeviceConnection;

// The UDP data socket the connections of a thread share: bound once to any IPv4 address, read with
// recvmmsg() in batches of BATCH_SIZE, up to MAX_DATAGRAMS_PER_TURN per turn of the event loop, each
// datagram handed to the connection of its sender's address through a hash lookup. While data flows the
// socket is read every READ_PAUSE_MS (at once again after a full turn) and its notifier stays off, so the
// loop wakes once per pause whatever the number of units; the notifier wakes it for the first datagram
// after a silence. A second connection to the same unit address gets a socket of its own from the same
// pool, so every unit sees one data port per connection. The socket closes when the last connection lets
// go of it. Main-thread objects only, like the connections.
class APPLICATION_EXPORT SharedDataSocket : public QObject, public QEnableSharedFromThis<SharedDataSocket> {
    Q_OBJECT

public:
    static constexpr int BATCH_SIZE = 256;
    static constexpr int MAX_DATAGRAMS_PER_TURN = 4 * BATCH_SIZE;
    // Larger than the largest message (a 10-byte header and at most 1013 bytes of body).
    static constexpr int DATAGRAM_CAPACITY = 2048;
    static constexpr int RECEIVE_BUFFER_SIZE = 8 * 1024 * 1024;
    // After a turn the socket rests this long, so that datagrams arriving one by one are read in
    // batches too: the event loop wakes for the data at most this often, whatever the number of units.
    static constexpr int READ_PAUSE_MS = 5;

    ~SharedDataSocket() override;

    // A bound socket of this thread's pool on which unitAddress is not taken yet, with the connection
    // registered for it; null when no socket can be bound (the reason in errorString).
    static QSharedPointer<SharedDataSocket> attach(quint32 unitAddress, DeviceConnection* connection,
                                                   QString* errorString = nullptr);
    void detach(quint32 unitAddress, const DeviceConnection* connection);

    quint16 port() const { return m_port; }
    // False when the datagram did not leave whole.
    bool send(const QByteArray& datagram, quint32 address, quint16 port);

private:
    SharedDataSocket();
    bool bind(QString* errorString);
    void readPending();
    // The datagrams of one recvmmsg() call; 0 when none was pending.
    int receiveBatch();
    void deliver(int index);
    static const log4cxx::LoggerPtr& getLogger();

    int m_fd = -1;
    quint16 m_port = 0;
    QSocketNotifier* m_notifier = nullptr;
    QTimer m_resume;
    QHash<quint32, DeviceConnection*> m_receivers;
    // The batch being handed out and the next datagram of it; a receiver's nested event loop hands out
    // the rest before it reads into the buffers again.
    int m_batchCount = 0;
    int m_batchNext = 0;
    // One recvmmsg() batch, made once.
    // Left uninitialised: a page becomes resident only when a datagram lands in it.
    std::unique_ptr<char[]> m_buffers;
    std::vector<iovec> m_vectors;
    std::vector<sockaddr_in> m_senders;
    std::vector<mmsghdr> m_headers;
    log4cxx::helpers::LogRateLimiter m_foreignLog{"dropped datagram"};
    log4cxx::helpers::LogRateLimiter m_oversizeLog{"oversized datagram"};
};

} // namespace quorix::Application

#endif
