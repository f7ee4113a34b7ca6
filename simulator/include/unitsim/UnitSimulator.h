#ifndef UNITSIM_UNITSIMULATOR_H
#define UNITSIM_UNITSIMULATOR_H

#include "unitsim/FailureInjector.h"
#include "unitsim/InputLogLimits.h"
#include "unitsim/NetworkPolicy.h"
#include "unitsim/ReceivedMessage.h"
#include "unitsim/SearchResponder.h"
#include "unitsim/UnitChannel.h"
#include "unitsim/UnitProfile.h"
#include "unitsim/UnitRole.h"

#include "communication/SerialPacketDeframer.h"

#include <QObject>
#include <QTcpServer>
#include <QTimer>
#include <QUdpSocket>

#include <log4cxx/logger.h>

#include <memory>
#include <vector>

namespace communication {
class MessageHeader;
}

namespace quorix::Simulator {

class BalancingModel;
class ClientSession;
class ConfigurationResponder;
class DataStreamModel;
class IdentificationModel;
class KeepAliveModel;
class LogMessageModel;
class ManualBalancingModel;
class MonitoringModel;
class MonitoringStreamModel;
class PanelLockModel;
class SystemTimeModel;
class UnitFunction;
class UnitStateFile;

// One simulated unit on its own address: control connection on TCP 42001, data socket on UDP 42001,
// configuration port UDP 42000. It runs on the event loop of the thread that owns it.
class UnitSimulator : public QObject, private UnitChannel {
    Q_OBJECT
public:
    static constexpr quint16 CONTROL_PORT = 42001;
    static constexpr quint16 DATA_PORT = 42001;
    static constexpr quint16 CONFIGURATION_PORT = 42000;
    // The received messages kept for receivedMessages(); older ones are only counted.
    static constexpr int KEPT_MESSAGES = 10000;
    // How long after the success answer a unit takes the static address it was given.
    static constexpr int ADDRESS_CHANGE_DELAY_MS = 200;

    explicit UnitSimulator(const UnitProfile& profile, QObject* parent = nullptr);
    ~UnitSimulator() override;

    // Binds the three ports; false (and nothing bound, the reason in errorString()) when the address is
    // not allowed or a port is taken.
    bool start();
    QString errorString() const { return m_errorString; }
    // Closes the ports and the control connections; safe from any slot, also one of a session's signal.
    void stop();
    bool isRunning() const { return m_running; }
    bool isListening() const { return m_server.isListening(); }

    const UnitProfile& profile() const { return m_profile; }
    quint32 unitId() const { return m_profile.unitId(); }
    // Which ports the unit binds (default all); set it before start().
    void setRole(UnitRole role) { m_role = role; }
    UnitRole role() const { return m_role; }
    // The file is read over the profile at start(); the roles with the configuration port write every
    // accepted change to it, the firmware role follows its changes. Set it before start().
    void setStateFile(const QString& path);
    // Decides where the unit may bind and whom it answers; set it before start().
    void setNetworkPolicy(const NetworkPolicy& policy) { m_policy = policy; }
    // Search requests on this unit's sockets are answered for profile too (a unit on 127.0.0.1 then
    // answers the loopback search for all simulated units).
    // failures, when given, is that unit's failure mode.
    void addSearchProfile(const UnitProfile* profile, const FailureInjector* failures = nullptr);
    // Also answers the searches sent to broadcast (its network's broadcast address, one the topology
    // routes to the unit, or 127.255.255.255), from the unit's own address: on 42001 (roles all and
    // firmware) and on 42000 with the configuration messages (roles all and maintenance); call after
    // start(), once per address. False (the reason in errorString()) when the policy does not allow it or
    // a bind fails.
    bool listenBroadcast(const QHostAddress& broadcast);
    // Logs every message received and sent over tcp and the configuration port at INFO instead of DEBUG.
    void setVerbose(bool verbose);

    FailureMode failureMode() const { return m_failures.mode(); }
    void setFailureMode(FailureMode mode);
    void resume() { setFailureMode(FailureMode::Normal); }
    // Closes every control connection once; the unit accepts new ones.
    void dropConnections();
    void setFaultSubType(quint16 subType) { m_failures.setFaultSubType(subType); }
    void setUnknownSubType(quint16 subType) { m_failures.setUnknownSubType(subType); }
    void setSplitDelayMs(int delayMs) { m_failures.setSplitDelayMs(delayMs); }
    void setSearchDelayMs(int delayMs) { m_failures.setSearchDelayMs(delayMs); }
    void setConfigDelayMs(int delayMs) { m_failures.setConfigDelayMs(delayMs); }
    // The IP assignment wire value of fetch answers; -1: the unit's own.
    void setConfigAssignment(int wireValue) { m_failures.setConfigAssignment(wireValue); }
    const FailureInjector& failures() const { return m_failures; }

    IdentificationModel& identification() { return *m_identification; }
    PanelLockModel& panelLock() { return *m_panelLock; }
    SystemTimeModel& systemTime() { return *m_systemTime; }
    DataStreamModel& dataStream() { return *m_dataStream; }
    LogMessageModel& logMessages() { return *m_logMessages; }
    KeepAliveModel& keepAlive() { return *m_keepAlive; }
    // The balancing function; without it (UnitProfile::hasBalancing()) the unit answers balancing messages
    // with error responses and streams no balancing data.
    BalancingModel& balancing() { return *m_balancing; }
    // The manual balancing that runs on the balancing function; refuses everything without it.
    ManualBalancingModel& manualBalancing() { return *m_manualBalancing; }
    // The monitoring function with its 0 to 2 modules, and its data streams.
    MonitoringModel& monitoring() { return *m_monitoring; }
    MonitoringStreamModel& monitoringStream() { return *m_monitoringStream; }

    // Counters for tests.
    int acceptedConnections() const { return m_acceptedConnections; }
    int connectedClients() const { return int(m_sessions.size()); }
    int searchRequests() const { return m_searchRequests; }
    // The last KEPT_MESSAGES received messages, and how many arrived in all.
    QList<ReceivedMessage> receivedMessages() const { return m_receivedMessages; }
    qint64 receivedMessageCount() const { return m_receivedMessageCount; }
    // Messages dropped because their header did not decode.
    qint64 undecodableMessages() const { return m_undecodableMessages; }
    // The sub types received on a channel, in order.
    QList<quint16> receivedSubTypes(ReceivedMessage::Channel channel) const;
    void clearReceivedMessages() { m_receivedMessages.clear(); }

Q_SIGNALS:
    void connectionAccepted();
    void clientDisconnected();
    void messageReceived(const quorix::Simulator::ReceivedMessage& message);
    void clientConfigured(const QHostAddress& address, quint16 supervisionPort, quint16 logPort);

private Q_SLOTS:
    void onNewConnection();
    void onFrameReceived(ClientSession* session, const QByteArray& frame);
    void onSessionConfigured(ClientSession* session);
    void onSessionClosed(ClientSession* session);
    void onDataDatagrams();

private:
    // UnitChannel
    void sendTcp(ClientSession& session, const communication::ProtocolMessage& message) override;
    void sendErrorResponse(ClientSession& session, const IncomingMessage& request) override;
    void sendTcpToAll(const communication::ProtocolMessage& message) override;
    void sendDatagram(const communication::ProtocolMessage& message, const QHostAddress& address,
                      quint16 port) override;
    void sendEncodedDatagram(const QByteArray& message, const QHostAddress& address, quint16 port) override;
    QList<ClientSession*> sessions() const override { return m_sessions; }

    void onConfigurationDatagrams(QUdpSocket& socket);
    void onBroadcastDatagrams(QUdpSocket& socket);
    bool listen();
    bool bind(QUdpSocket& socket, quint16 port);
    // Binds the unit's ports on its address; false (nothing bound) when one fails.
    bool bindPorts();
    void closeSessions();
    // An IPv4 address of the allowed networks; else logs that the unit keeps its own.
    bool mayMoveTo(const QHostAddress& address) const;
    // Takes address after ADDRESS_CHANGE_DELAY_MS when the policy allows it.
    void scheduleAddressChange(const QHostAddress& address);
    void saveState();
    void followStateFile();
    void moveTo(const QHostAddress& address);
    void fail(const QString& reason);
    // Logs a datagram that looks like a search request but is not one; true if it did.
    bool refuseSearchText(const QByteArray& datagram, const QHostAddress& sender, quint16 senderPort,
                          InputLogLimits& limits);
    // Logs the message and writes it as the failure mode has it.
    void writeTcp(ClientSession& session, const communication::MessageHeader& header,
                  const std::vector<uint8_t>& message);
    bool record(ReceivedMessage::Channel channel, const QByteArray& bytes, const QHostAddress& sender,
                quint16 senderPort, InputLogLimits& limits, IncomingMessage* incoming);
    void answerSearchRequest(QUdpSocket& socket, const QHostAddress& sender, quint16 senderPort,
                             InputLogLimits& limits);
    void writeDatagram(QUdpSocket& socket, const QByteArray& datagram, const QHostAddress& address,
                       quint16 port);
    void writeDatagrams(QUdpSocket& socket, const QList<SearchAnswer>& datagrams, const QHostAddress& address,
                        quint16 port);
    static log4cxx::LoggerPtr getLogger();

    UnitProfile m_profile;
    NetworkPolicy m_policy;
    FailureInjector m_failures;
    SearchResponder m_searchResponder;
    QTcpServer m_server;
    QUdpSocket m_dataSocket;
    QUdpSocket m_configurationSocket;
    // One socket per broadcast address the unit listens on.
    std::vector<std::unique_ptr<QUdpSocket>> m_broadcastSockets;
    QList<ClientSession*> m_sessions;
    UnitRole m_role = UnitRole::All;
    std::unique_ptr<UnitStateFile> m_stateFile;
    // The functions that answer the control connection, asked in order; the typed pointers below
    // point into it.
    std::vector<std::unique_ptr<UnitFunction>> m_functions;
    IdentificationModel* m_identification;
    PanelLockModel* m_panelLock;
    SystemTimeModel* m_systemTime;
    DataStreamModel* m_dataStream;
    BalancingModel* m_balancing;
    ManualBalancingModel* m_manualBalancing;
    MonitoringModel* m_monitoring;
    MonitoringStreamModel* m_monitoringStream;
    std::unique_ptr<LogMessageModel> m_logMessages;
    // Sends the unit's everyday log lines every profile.logIntervalMs.
    QTimer m_logTimer;
    std::unique_ptr<KeepAliveModel> m_keepAlive;
    std::unique_ptr<ConfigurationResponder> m_configuration;
    InputLogLimits m_serverLog;
    InputLogLimits m_dataLog;
    // Each datagram is a stream of its own; one deframer serves them all, so its error line stays limited.
    communication::SerialPacketDeframer m_dataDeframer{"quorix.Simulator.UnitSimulator"};
    InputLogLimits m_configurationLog;
    log4cxx::LevelPtr m_messageLevel;
    QString m_errorString;
    bool m_running = false;
    int m_acceptedConnections = 0;
    int m_searchRequests = 0;
    QList<ReceivedMessage> m_receivedMessages;
    qint64 m_receivedMessageCount = 0;
    qint64 m_undecodableMessages = 0;
};

} // namespace quorix::Simulator

#endif
