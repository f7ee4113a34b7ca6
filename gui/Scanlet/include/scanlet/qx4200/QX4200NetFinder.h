#ifndef SCANLET_QX4200NETFINDER_H
#define SCANLET_QX4200NETFINDER_H

#include "scanlet/ScanletInterface.h"
#include "scanlet/qx4200/AdapterInformation.h"
#include "scanlet/qx4200/XPortConfiguration.h"

#include "logtap/LogRateLimiter.h"

#include <log4cxx/logger.h>

#include <QHostAddress>
#include <QList>
#include <QSet>
#include <QTimer>
#include <QUdpSocket>

namespace quorix::Scanlet {

// Finds the XPort adapters of older-family units over their own protocol on UDP 30718, reads an
// adapter's setup record and gives an adapter a new IP address. Both sockets are bound to the network
// adapter address given, so broadcasts leave through that interface only; from a loopback address they go
// to 127.255.255.255. sendSearchRequest() does nothing: ResetAll() starts an adapter search.
class SCANLET_EXPORT QX4200NetFinder : public ScanletInterface {
    Q_OBJECT
public:
    static constexpr int ms_BufferSize = 1024;
    static constexpr int ms_NumberRetransmisisons = 2;
    static constexpr int ms_msTimout = 500;
    // How long an adapter takes to come up on a temporary address.
    static constexpr int TEMPORARY_IP_TIMEOUT_MS = 8000;
    // Adapters kept per search; further answers are dropped.
    static constexpr int MAX_ADAPTERS = 1024;
    // Receive budget per socket and turn of the event loop; the rest waits for the next.
    static constexpr int MAX_DATAGRAMS_PER_TURN = 256;

    enum ECOMMAND_IN_PROGRESS {
        eIdle = 0,
        eFindAdapters = 1,
        eQuerySetupRecord = 2,
        eTemporaryIPSet = 3,
        eQuerySetupRecordAfterIPChange = 4,
        eConfigurationSent = 5
    };

    QX4200NetFinder(int value1, const QHostAddress& networkAdapterAddress, const QHostAddress& address,
                    int value2, unsigned long networkAdapterIndex, QObject* parent = nullptr);
    ~QX4200NetFinder() override;

    // Binds both sockets once; false (nothing bound, the reason in errorString()) when the address is not
    // allowed for discovery or cannot be bound, and after done().
    bool init() override;
    void done() override;
    QString errorString() const { return m_errorString; }

    // Starts an adapter search; the result comes with searchResultReceived() once the retransmissions
    // are spent.
    void ResetAll();
    // 0 when the query was sent, -1 when the state refuses it or the datagram could not be sent.
    int QueryConfiguration(const QHostAddress& address);
    // 0 when the temporary address was broadcast, -1 when the state refuses it or the datagram could not
    // be sent.
    int SetIPAddress(const AdapterInformation& adapter, const QHostAddress& newIp,
                     const QHostAddress& subnetMask, const QHostAddress& gateway, quint16 tcpPort,
                     const char* terminalName, int force);

    ECOMMAND_IN_PROGRESS GetState() const { return m_state; }
    unsigned long GetNetworkAdapterIndex() const { return m_networkAdapterIndex; }
    QHostAddress GetNetworkAdapterAddress() const { return m_networkAdapterAddress; }
    // The adapters of the latest search, proxies included.
    const QList<AdapterInformation>& adapters() const { return m_adapters; }

    // Shortens the 500 ms and 8000 ms waits.
    void setTimeoutsForTesting(int shortMs, int temporaryIpMs);

public Q_SLOTS:
    void sendSearchRequest(quint32 timeout) override;

private Q_SLOTS:
    void udpDataSlot();
    void udpBroadcastDataSlot();
    void onTimeout();

private:
    // A decoded setup record (result 0) or a failed query (result -1, no record).
    virtual void OnQuerySetupRecord(int result, const XPortConfiguration* configuration,
                                    const QHostAddress& address);
    // 0 on the adapter's acknowledgement, -1 when the address change failed.
    virtual void OnSetIPAddress(int result);

    bool isAllowedForDiscovery();
    bool bindSocket(QUdpSocket& socket);
    bool sendBroadcast(const QByteArray& datagram);
    bool sendSetupRecordQuery();
    void broadcastAdapterQuery();
    void finishAdapterSearch();
    void onAdapterAnswer(const QByteArray& datagram, const QHostAddress& sender);
    void onSetupRecordAnswer(const QByteArray& datagram);
    void onSetupRecordAfterIPChange(const QByteArray& datagram);
    bool ChangeConfiguration(const XPortConfiguration& configuration);
    QByteArray changeIPDatagram(const QHostAddress& ip) const;
    // Puts the adapter back on its previous address and reports the failed change.
    void failAddressChange();
    void setTimer(int intervalMs);
    void logInvalidDatagram(const char* text, const QHostAddress& sender, quint16 senderPort, qsizetype size);
    static const log4cxx::LoggerPtr& getLogger();

    const int m_value1;
    const QHostAddress m_networkAdapterAddress;
    const QHostAddress m_address;
    const int m_value2;
    const unsigned long m_networkAdapterIndex;
    QHostAddress m_broadcastAddress;

    int m_retransmissions = ms_NumberRetransmisisons;
    ECOMMAND_IN_PROGRESS m_state = eIdle;
    QTimer m_timer;
    // Continue reading a socket in the next turn when this turn's budget is spent.
    QTimer m_broadcastContinuation;
    QTimer m_dataContinuation;
    int m_shortTimeoutMs = ms_msTimout;
    int m_temporaryIpTimeoutMs = TEMPORARY_IP_TIMEOUT_MS;

    QUdpSocket m_broadcastSocket;
    QUdpSocket m_dataSocket;
    QHostAddress m_target;
    QList<AdapterInformation> m_adapters;
    QSet<quint64> m_listedAdapters;
    DeviceInfoPtrList m_results;
    bool m_initialized = false;
    bool m_done = false;
    QString m_errorString;

    // The address change in progress.
    AdapterInformation m_changedAdapter;
    QHostAddress m_newIp;
    QHostAddress m_newSubnetMask;
    QHostAddress m_newGateway;
    quint16 m_newTcpPort = 8000;
    QString m_newTerminalName;
    int m_force = 0;

    log4cxx::helpers::LogRateLimiter m_invalidDatagramLog{"invalid adapter datagrams"};
    log4cxx::helpers::LogRateLimiter m_adapterLog{"adapter answers"};
    log4cxx::helpers::LogRateLimiter m_invalidStateLog{"adapter datagrams while idle"};
};

} // namespace quorix::Scanlet

#endif
