#ifndef UNITSIM_DISCOVERYRESPONDER_H
#define UNITSIM_DISCOVERYRESPONDER_H

#include "unitsim/InputLogLimits.h"
#include "unitsim/NetworkPolicy.h"
#include "unitsim/SearchResponder.h"

#include <QObject>
#include <QUdpSocket>

#include <log4cxx/logger.h>

namespace quorix::Simulator {

// A loopback search target: on 127.0.0.1 and its port (42001 for the panels, 42000 for the configurator)
// it answers the discovery text with one search response per simulated unit, sent to the requesting socket.
class DiscoveryResponder : public QObject {
    Q_OBJECT
public:
    static constexpr quint16 SEARCH_PORT = 42001;
    static constexpr quint16 CONFIGURATION_SEARCH_PORT = 42000;

    explicit DiscoveryResponder(QObject* parent = nullptr);

    // failures, when given, is that unit's failure mode.
    void addProfile(const UnitProfile* profile, const FailureInjector* failures = nullptr) {
        m_responder.addProfile(profile, failures);
    }
    void setNetworkPolicy(const NetworkPolicy& policy) { m_policy = policy; }
    // False (the reason in errorString()) when the address is not allowed or the port is taken.
    bool start(const QHostAddress& address = QHostAddress::LocalHost, quint16 port = SEARCH_PORT);
    QString errorString() const { return m_errorString; }
    void stop() { m_socket.close(); }
    int searchRequests() const { return m_searchRequests; }

private Q_SLOTS:
    void onDatagrams();

private:
    static log4cxx::LoggerPtr getLogger();

    NetworkPolicy m_policy;
    SearchResponder m_responder;
    QUdpSocket m_socket;
    InputLogLimits m_logLimits;
    QString m_errorString;
    int m_searchRequests = 0;
};

} // namespace quorix::Simulator

#endif
