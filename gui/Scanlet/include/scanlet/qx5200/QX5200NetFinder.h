#ifndef SCANLET_QX5200NETFINDER_H
#define SCANLET_QX5200NETFINDER_H

#include "scanlet/DeviceInfo.h"
#include "scanlet/NetworkAddressInfo.h"
#include "scanlet/ScanletInterface.h"
#include "scanlet/SearchResponseInfo.h"

#include "logtap/LogRateLimiter.h"

#include <log4cxx/logger.h>

#include <QByteArray>
#include <QHostAddress>
#include <QList>
#include <QTimer>

class QUdpSocket;

namespace quorix::Scanlet {

// Broadcast searches go to this port, directed refreshes to the configuration port.
constexpr quint16 QX5200_COMMUNICATION_UDP_PORT = 42001;
constexpr quint16 QX5200_DEVICE_CONFIGURATOR_UDP_PORT = 42000;

// Finds QX5200 units with one search datagram per local IPv4 network: to the network's directed
// broadcast address, or to 127.0.0.1 on loopback. Answers are collected while the search timer runs.
class SCANLET_EXPORT QX5200NetFinder : public ScanletInterface {
    Q_OBJECT
public:
    // Each search socket asks for this receive buffer, so that a plant's answers to one search fit.
    static constexpr int SEARCH_SOCKET_RECEIVE_BUFFER_BYTES = 1024 * 1024;
    // What Linux charges for one small datagram in a receive buffer.
    static constexpr int BUFFER_BYTES_PER_ANSWER = 832;
    // Bounds the found list against a peer flooding it with answers, unless set otherwise.
    static constexpr int MAX_FOUND_DEVICES = 10000;
    // Receive budget per turn of the event loop over all search sockets; the rest waits for the next.
    static constexpr int MAX_DATAGRAMS_PER_TURN = 256;

    explicit QX5200NetFinder(QObject* parent = nullptr);
    ~QX5200NetFinder() override;

    bool init() override;
    void done() override;
    bool isInitialized() const { return m_initialized; }

    // The datagram is long enough for a header and its sub type marks a search response.
    static bool isSearchResponse(const QByteArray& datagram);
    // The unit's record, or null when the datagram is not a decodable search response.
    static DeviceInfoPtr extractDeviceInfo(const QByteArray& datagram);

    // The receive buffer the kernel granted to each search socket, in bound order.
    QList<int> receiveBufferSizes() const;

    // Answers beyond this many records are dropped before a record is built.
    void setMaxFoundDevices(int maxFoundDevices) override;
    int maxFoundDevices() const { return m_maxFoundDevices; }

    using ScanletInterface::sendSearchRequest;

public Q_SLOTS:
    void sendSearchRequest(quint32 timeout) override;
    // Asks one unit directly; its answers are reported at once and no timer runs.
    virtual void sendSearchRequest(const QHostAddress& remoteAddress, quint16 remotePort);

Q_SIGNALS:
    void newDeviceFound(const quorix::Scanlet::DeviceInfoPtr& deviceInfo);

private Q_SLOTS:
    void readPendingDatagrams();
    void handleSearchRequestTimeout();

private:
    // Where the answers read from one search socket came in.
    struct SearchSocketOrigin {
        NetworkAddressInfo networkAddressInfo;
        SocketAddress localAddress;
    };

    static const QByteArray& searchRequest();
    void bindSearchSocket(const QHostAddress& address);
    void sendSearchRequestToSocket(QUdpSocket* socket, QHostAddress remote, quint16 port);
    void sendSearchRequestWithDirectedBroadcast();
    // Reads at most budget datagrams and takes what it read from budget.
    void readSocket(QUdpSocket* socket, const SearchSocketOrigin& origin, int& budget);
    bool hasPendingDatagrams() const;
    // Also gives the reason why a non-empty bundle version text did not parse.
    static DeviceInfoPtr extractDeviceInfo(const QByteArray& datagram, QString& bundleVersionError);
    void processSearchRequestDatagram(const QByteArray& datagram, const SearchResponseInfo& info);
    void addToFoundDevicesList(const DeviceInfoPtr& record);
    NetworkAddressInfo findNetworkAddressInfoFromSocket(const QUdpSocket* socket) const;
    static const log4cxx::LoggerPtr& getLogger();

    bool m_initialized = false;
    QList<QUdpSocket*> m_searchSockets;
    // Parallel to m_searchSockets.
    QList<SearchSocketOrigin> m_searchSocketOrigins;
    QList<NetworkAddressInfo> m_networkAddressInfos;
    DeviceInfoPtrList m_foundDevices;
    qsizetype m_lastFoundCount = 0;
    QTimer m_searchTimer;
    // Continues reading in the next turn when the budget of this one is spent.
    QTimer m_readContinuation;
    // The socket read first in the next turn, so that one flooded socket does not starve the others.
    qsizetype m_firstSocket = 0;
    // Reused for every datagram.
    QByteArray m_datagram;
    int m_maxFoundDevices = MAX_FOUND_DEVICES;
    bool m_broadcastSearch = false;
    // Lines that any peer can trigger with datagrams.
    log4cxx::helpers::LogRateLimiter m_lateLog{"late search answers"};
    log4cxx::helpers::LogRateLimiter m_foreignLog{"datagrams that are no search response"};
    log4cxx::helpers::LogRateLimiter m_undecodableLog{"undecodable search responses"};
    log4cxx::helpers::LogRateLimiter m_bundleLog{"unparseable bundle versions"};
    log4cxx::helpers::LogRateLimiter m_answerLog{"search responses", 1000};
    log4cxx::helpers::LogRateLimiter m_overflowLog{"search responses beyond the found list's bound"};
};

} // namespace quorix::Scanlet

#endif
