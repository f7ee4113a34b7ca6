#ifndef UNITSIM_QX4200ADAPTERMODEL_H
#define UNITSIM_QX4200ADAPTERMODEL_H

#include "unitsim/AdapterFailureMode.h"
#include "unitsim/AdapterProfile.h"
#include "unitsim/NetworkPolicy.h"

#include <logtap/LogRateLimiter.h>

#include <QObject>
#include <QUdpSocket>

#include <log4cxx/logger.h>

#include <memory>
#include <vector>

namespace quorix::Simulator {

// An older-family unit's XPort adapter on UDP 30718: it answers the adapter query (and the generic query
// 00 00 00 F6 alike) and the setup record query and takes a temporary address from a change-IP datagram
// naming its MAC. It hears broadcasts on 127.255.255.255 (loopback adapters) or 255.255.255.255 (adapters
// in an allowed network) and answers from its current address.
class QX4200AdapterModel : public QObject {
    Q_OBJECT
public:
    static constexpr quint16 PORT = 30718;
    static constexpr int SETUP_RECORD_SIZE = 120;

    explicit QX4200AdapterModel(const AdapterProfile& profile, QObject* parent = nullptr);
    ~QX4200AdapterModel() override;

    void setNetworkPolicy(const NetworkPolicy& policy) { m_policy = policy; }
    // Binds the broadcast listener and the adapter's addresses; false (nothing bound, the reason in
    // errorString()) when an address is not allowed or taken.
    bool start();
    QString errorString() const { return m_errorString; }
    void stop();

    const AdapterProfile& profile() const { return m_profile; }
    QHostAddress currentAddress() const { return m_currentAddress; }
    AdapterFailureMode failureMode() const { return m_failureMode; }
    void setFailureMode(AdapterFailureMode mode) { m_failureMode = mode; }

    // Counters for tests.
    int adapterQueries() const { return m_adapterQueries; }
    int setupRecordQueries() const { return m_setupRecordQueries; }
    int addressChanges() const { return m_addressChanges; }

private Q_SLOTS:
    void onBroadcastDatagrams();
    void onUnicastDatagrams();

private:
    QUdpSocket* bindUnicast(const QHostAddress& address);
    QUdpSocket* socketFor(const QHostAddress& address) const;
    void answerAdapterQuery(const QHostAddress& sender, quint16 senderPort);
    void takeAddress(const QByteArray& datagram);
    void answerSetupRecordQuery(const QHostAddress& sender, quint16 senderPort);
    QByteArray adapterRecord() const;
    QByteArray setupRecordAnswer() const;
    static log4cxx::LoggerPtr getLogger();

    AdapterProfile m_profile;
    NetworkPolicy m_policy;
    AdapterFailureMode m_failureMode = AdapterFailureMode::Normal;
    QHostAddress m_currentAddress;
    QUdpSocket m_listener;
    std::vector<std::unique_ptr<QUdpSocket>> m_unicastSockets;
    QString m_errorString;
    log4cxx::helpers::LogRateLimiter m_refusedLog{"refused adapter datagrams"};
    int m_adapterQueries = 0;
    int m_setupRecordQueries = 0;
    int m_addressChanges = 0;
};

} // namespace quorix::Simulator

#endif
