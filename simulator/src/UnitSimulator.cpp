/*
 * Simulates one unit on its own IPv4 address, with a TCP control server, a UDP data socket and a
 * UDP configuration socket. The unit also acts as the UnitChannel through which its function
 * models send. Incoming TCP frames are recorded and handed to the first UnitFunction that handles
 * their sub type. Data datagrams go to the keep-alive model. Configuration datagrams go to the
 * ConfigurationResponder, whose changes are saved and may move the unit to a new address. The role
 * decides which ports bind: firmware the data and control ports, maintenance the configuration
 * port, any other role all three.
 */
#include "unitsim/UnitSimulator.h"

#include "unitsim/BalancingModel.h"
#include "unitsim/BalancingResponder.h"
#include "unitsim/ByteArrayConversion.h"
#include "unitsim/ClientConfigurationModel.h"
#include "unitsim/ClientSession.h"
#include "unitsim/ConfigurationResponder.h"
#include "unitsim/DataStreamModel.h"
#include "unitsim/IdentificationModel.h"
#include "unitsim/KeepAliveModel.h"
#include "unitsim/LogMessageModel.h"
#include "unitsim/ManualBalancingModel.h"
#include "unitsim/MessageDescription.h"
#include "unitsim/MonitoringModel.h"
#include "unitsim/MonitoringStreamModel.h"
#include "unitsim/PanelLockModel.h"
#include "unitsim/SystemTimeModel.h"
#include "unitsim/UnitFunction.h"
#include "unitsim/UnitStateFile.h"

#include "communication/ProtocolMessage.h"
#include "communication/SerialPacketDeframer.h"

#include <logtap/Log4CxxPrintWrapper.h>

#include <QNetworkDatagram>
#include <QNetworkProxy>
#include <QTcpSocket>
#include <QTimer>

namespace quorix::Simulator {

namespace {

// Names the channel in log lines; "?" covers values outside the enum.
const char* channelName(ReceivedMessage::Channel channel) {
    switch (channel) {
    case ReceivedMessage::Control:
        return "tcp";
    case ReceivedMessage::Data:
        return "udp";
    case ReceivedMessage::Configuration:
        return "configuration port";
    }
    return "?";
}

} // namespace

UnitSimulator::UnitSimulator(const UnitProfile& profile, QObject* parent)
    : QObject(parent)
    , m_profile(profile)
    , m_dataStream(new DataStreamModel(profile.dataIntervalMs, *this, this))
    , m_configuration(std::make_unique<ConfigurationResponder>(m_profile, m_failures))
    , m_messageLevel(log4cxx::Level::getDebug()) {
    UnitChannel& channel = *this;
    m_logMessages = std::make_unique<LogMessageModel>(channel, m_profile.effectiveSeed());
    m_keepAlive = std::make_unique<KeepAliveModel>(channel);
    auto identification = std::make_unique<IdentificationModel>(m_profile, channel);
    auto panelLock = std::make_unique<PanelLockModel>(profile.locked, channel);
    auto systemTime = std::make_unique<SystemTimeModel>(profile.clockStart, m_failures, channel);
    // These raw pointers stay valid after the moves into m_functions, because moving a unique_ptr
    // keeps the same object.
    m_identification = identification.get();
    m_panelLock = panelLock.get();
    m_systemTime = systemTime.get();
    // onFrameReceived searches m_functions in this order, so the first function that handles a sub
    // type answers it.
    m_functions.push_back(std::make_unique<ClientConfigurationModel>(channel));
    m_functions.push_back(std::move(identification));
    m_functions.push_back(std::move(panelLock));
    // BalancingModel needs m_systemTime, so this must come after systemTime is created and before
    // BalancingResponder and ManualBalancingModel use m_balancing.
    m_balancing = new BalancingModel(m_profile, *m_systemTime, channel, this);
    m_functions.push_back(std::move(systemTime));
    // Only units with balancing follow each identification answer with the additional
    // identification and stream balancing data.
    if (m_profile.hasBalancing()) {
        m_identification->setAfterAnswer(
            [this](ClientSession& session) { m_balancing->sendAdditionalIdentification(session); });
        m_dataStream->setSource(m_balancing);
    }
    m_functions.push_back(std::make_unique<BalancingResponder>(*m_balancing, m_profile, channel));
    auto manualBalancing =
        std::make_unique<ManualBalancingModel>(m_profile, *m_balancing, *m_systemTime, channel);
    m_manualBalancing = manualBalancing.get();
    m_functions.push_back(std::move(manualBalancing));
    auto monitoring = std::make_unique<MonitoringModel>(m_profile, m_failures, channel);
    m_monitoring = monitoring.get();
    m_monitoringStream = new MonitoringStreamModel(*m_monitoring, m_failures, m_profile.monitoringIntervalMs,
                                                   channel, this, m_profile.sequenceStep);
    m_functions.push_back(std::move(monitoring));
    // The unit answers searches for its own profile; addSearchProfile can add other profiles to
    // the same answers.
    m_searchResponder.addProfile(&m_profile, &m_failures);
    m_logTimer.setInterval(m_profile.logIntervalMs);
    connect(&m_logTimer, &QTimer::timeout, this, [this] { m_logMessages->sendSampleLine(); });

    // a unit's sockets never go through a proxy (and skip the system proxy lookup)
    m_server.setProxy(QNetworkProxy::NoProxy);
    m_dataSocket.setProxy(QNetworkProxy::NoProxy);
    m_configurationSocket.setProxy(QNetworkProxy::NoProxy);
    connect(&m_server, &QTcpServer::newConnection, this, &UnitSimulator::onNewConnection);
    connect(&m_dataSocket, &QUdpSocket::readyRead, this, &UnitSimulator::onDataDatagrams);
    connect(&m_configurationSocket, &QUdpSocket::readyRead, this,
            [this] { onConfigurationDatagrams(m_configurationSocket); });
}

UnitSimulator::~UnitSimulator() {
    stop();
}

bool UnitSimulator::start() {
    // Calling start on a running unit returns true and changes nothing.
    if (m_running)
        return true;
    m_errorString.clear();
    // A state file overrides the profile before any bind. The firmware role also watches the file
    // to follow later changes. A failed read or watch aborts the start.
    if (m_stateFile &&
        (!m_stateFile->read(&m_profile) || (m_role == UnitRole::Firmware && !m_stateFile->watch()))) {
        fail(m_stateFile->errorString());
        return false;
    }
    const QByteArray address = m_profile.address.toString().toLatin1();
    // The address is checked before any bind, so a refused address leaves no socket open.
    if (m_profile.address.protocol() != QAbstractSocket::IPv4Protocol ||
        !m_policy.isAllowed(m_profile.address)) {
        m_errorString =
            QStringLiteral("refusing to bind %1: allowed are %2")
                .arg(m_profile.address.toString(), m_policy.networks().join(QStringLiteral(", ")));
        log4cxx::Log4CxxPrintWrapper::print(getLogger(), log4cxx::Level::getError(), "%s",
                                            m_errorString.toUtf8().constData());
        return false;
    }
    // bindPorts closes everything it opened when it fails, and m_running stays false.
    if (!bindPorts())
        return false;
    m_running = true;
    m_dataStream->start();
    m_balancing->start();
    m_monitoringStream->start();
    if (m_profile.logIntervalMs > 0)
        m_logTimer.start();
    log4cxx::Log4CxxPrintWrapper::print(
        getLogger(), log4cxx::Level::getInfo(),
        "unit %s (id %u, %s, serial number %s, MAC %s, bundle %s) runs on %s, "
        "tcp %u, udp %u and %u",
        m_profile.name.toUtf8().constData(), unitId(), m_profile.articleNumber.toUtf8().constData(),
        m_profile.serialNumber.toUtf8().constData(), m_profile.macAddress.toLatin1().constData(),
        m_profile.bundleVersion.toUtf8().constData(), address.constData(), unsigned(CONTROL_PORT),
        unsigned(DATA_PORT), unsigned(CONFIGURATION_PORT));
    return true;
}

void UnitSimulator::stop() {
    // Stopping twice does nothing. Broadcast sockets are dropped too, so after a restart
    // listenBroadcast must be called again.
    if (!m_running)
        return;
    m_running = false;
    m_dataStream->stop();
    m_balancing->stop();
    m_monitoringStream->stop();
    m_logTimer.stop();
    m_server.close();
    closeSessions();
    m_dataSocket.close();
    m_configurationSocket.close();
    m_broadcastSockets.clear();
    log4cxx::Log4CxxPrintWrapper::print(getLogger(), log4cxx::Level::getInfo(), "unit %s stopped",
                                        m_profile.name.toUtf8().constData());
}

// A session may be the sender of the signal that led here: it goes once control is back.
void UnitSimulator::closeSessions() {
    // exchange empties m_sessions before any session is aborted, so nothing iterates or removes
    // from the list while it is being torn down.
    const QList<ClientSession*> sessions = std::exchange(m_sessions, {});
    for (ClientSession* session : sessions) {
        session->disconnect(this);
        session->abort();
        session->deleteLater();
    }
}

bool UnitSimulator::bindPorts() {
    // Firmware means any role other than Maintenance, and maintenance any role other than
    // Firmware, so a third role binds all three ports.
    const bool firmware = m_role != UnitRole::Maintenance;
    const bool maintenance = m_role != UnitRole::Firmware;
    if ((!firmware || bind(m_dataSocket, DATA_PORT)) &&
        (!maintenance || bind(m_configurationSocket, CONFIGURATION_PORT)) &&
        (!firmware || m_failures.mode() == FailureMode::Refuse || listen()))
        return true;
    // On any failure all three are closed, so a partial bind is not left behind.
    m_dataSocket.close();
    m_configurationSocket.close();
    m_server.close();
    return false;
}

void UnitSimulator::setStateFile(const QString& path) {
    // A new state file replaces the previous one along with its connection.
    m_stateFile = std::make_unique<UnitStateFile>(path);
    connect(m_stateFile.get(), &UnitStateFile::changed, this, &UnitSimulator::followStateFile);
}

bool UnitSimulator::mayMoveTo(const QHostAddress& address) const {
    // A move needs an IPv4 address that the policy allows and whose host byte is neither 0 nor
    // 255; otherwise it is logged and refused.
    if (address.protocol() == QAbstractSocket::IPv4Protocol && m_policy.isAllowed(address) &&
        UnitProfile::isUnitAddress(address))
        return true;
    log4cxx::Log4CxxPrintWrapper::print(
        getLogger(), log4cxx::Level::getWarn(), "unit %s keeps %s: %s is not in an allowed network",
        m_profile.name.toUtf8().constData(), m_profile.address.toString().toLatin1().constData(),
        address.toString().toLatin1().constData());
    return false;
}

void UnitSimulator::saveState() {
    // The firmware role only reads the state file; other roles write the profile after accepted
    // changes.
    if (m_stateFile && m_role != UnitRole::Firmware)
        m_stateFile->write(m_profile);
}

// The firmware role takes what the maintenance program or the unit's scripts wrote.
void UnitSimulator::followStateFile() {
    if (!m_running || m_role != UnitRole::Firmware)
        return;
    // The file is read into a copy, so a failed read leaves the profile untouched.
    UnitProfile updated = m_profile;
    if (!m_stateFile->read(&updated)) {
        log4cxx::Log4CxxPrintWrapper::print(
            getLogger(), log4cxx::Level::getWarn(), "unit %s keeps its settings: %s",
            m_profile.name.toUtf8().constData(), m_stateFile->errorString().toUtf8().constData());
        return;
    }
    const QHostAddress address = updated.address;
    // The address from the file is not taken directly. moveTo rebinds first, and it is stored only
    // once the move is allowed.
    updated.address = m_profile.address;
    m_profile = updated;
    log4cxx::Log4CxxPrintWrapper::print(getLogger(), log4cxx::Level::getInfo(), "unit %s follows %s",
                                        m_profile.name.toUtf8().constData(),
                                        m_stateFile->path().toUtf8().constData());
    if (address != m_profile.address && mayMoveTo(address))
        moveTo(address);
}

void UnitSimulator::scheduleAddressChange(const QHostAddress& address) {
    if (!mayMoveTo(address))
        return;
    const QByteArray name = m_profile.name.toUtf8();
    const QByteArray wanted = address.toString().toLatin1();
    log4cxx::Log4CxxPrintWrapper::print(getLogger(), log4cxx::Level::getInfo(),
                                        "network configuration of %s changed (address moves to %s in %d ms)",
                                        name.constData(), wanted.constData(), ADDRESS_CHANGE_DELAY_MS);
    // The address is captured by value. If the unit has stopped by the time the timer fires,
    // moveTo does nothing, and the timer is owned by this unit.
    QTimer::singleShot(ADDRESS_CHANGE_DELAY_MS, this, [this, address] { moveTo(address); });
}

// Rebinds every port on address; the connections of the old address end.
void UnitSimulator::moveTo(const QHostAddress& address) {
    // All sessions end and every port closes before rebinding on the new address.
    if (!m_running)
        return;
    const QHostAddress old = m_profile.address;
    closeSessions();
    m_server.close();
    m_dataSocket.close();
    m_configurationSocket.close();
    m_profile.address = address;
    const QPair<QHostAddress, int> network =
        QHostAddress::parseSubnet(address.toString() + QLatin1Char('/') + m_profile.subnetMask);
    if (network.second >= 0)
        m_profile.prefixLength = quint16(network.second);
    if (bindPorts()) {
        log4cxx::Log4CxxPrintWrapper::print(
            getLogger(), log4cxx::Level::getInfo(), "unit %s moved from %s to %s",
            m_profile.name.toUtf8().constData(), old.toString().toLatin1().constData(),
            address.toString().toLatin1().constData());
        saveState();
        return;
    }
    // If the new address does not bind, the old one is rebound; if that also fails, the unit
    // stops.
    m_profile.address = old;
    if (!bindPorts())
        stop();
}

void UnitSimulator::addSearchProfile(const UnitProfile* profile, const FailureInjector* failures) {
    m_searchResponder.addProfile(profile, failures);
}

bool UnitSimulator::listenBroadcast(const QHostAddress& broadcast) {
    // New sockets are collected locally and kept only after every port has bound, so a failure
    // keeps none of them.
    std::vector<std::unique_ptr<QUdpSocket>> sockets;
    for (const quint16 port : {DATA_PORT, CONFIGURATION_PORT}) {
        // The role skips ports the same way bindPorts does.
        if ((port == DATA_PORT && m_role == UnitRole::Maintenance) ||
            (port == CONFIGURATION_PORT && m_role == UnitRole::Firmware))
            continue;
        const QByteArray endpoint = describeEndpoint(broadcast, port);
        auto socket = std::make_unique<QUdpSocket>();
        socket->setProxy(QNetworkProxy::NoProxy);
        if (!m_running) {
            fail(QStringLiteral("cannot listen on udp %1: the unit is not running")
                     .arg(QLatin1String(endpoint)));
            return false;
        }
        if (!m_policy.isAllowedBroadcast(broadcast)) {
            fail(QStringLiteral("cannot listen on udp %1: not 127.255.255.255 or the broadcast address of %2")
                     .arg(QLatin1String(endpoint), m_policy.networks().join(QStringLiteral(", "))));
            return false;
        }
        if (!socket->bind(broadcast, port,
                          QAbstractSocket::ShareAddress | QAbstractSocket::ReuseAddressHint)) {
            fail(QStringLiteral("cannot listen on udp %1: %2")
                     .arg(QLatin1String(endpoint), socket->errorString()));
            return false;
        }
        // The lambdas hold a reference to the socket object. That object stays put when its
        // unique_ptr moves into m_broadcastSockets, and clearing that list in stop deletes the
        // sockets together with their connections.
        QUdpSocket& listener = *socket;
        if (port == DATA_PORT)
            connect(&listener, &QUdpSocket::readyRead, this,
                    [this, &listener] { onBroadcastDatagrams(listener); });
        else
            connect(&listener, &QUdpSocket::readyRead, this,
                    [this, &listener] { onConfigurationDatagrams(listener); });
        log4cxx::Log4CxxPrintWrapper::print(getLogger(), log4cxx::Level::getInfo(),
                                            "unit %s answers search requests sent to %s",
                                            m_profile.name.toUtf8().constData(), endpoint.constData());
        sockets.push_back(std::move(socket));
    }
    for (std::unique_ptr<QUdpSocket>& socket : sockets)
        m_broadcastSockets.push_back(std::move(socket));
    return true;
}

void UnitSimulator::setVerbose(bool verbose) {
    m_messageLevel = verbose ? log4cxx::Level::getInfo() : log4cxx::Level::getDebug();
}

void UnitSimulator::setFailureMode(FailureMode mode) {
    m_failures.setMode(mode);
    log4cxx::Log4CxxPrintWrapper::print(getLogger(), log4cxx::Level::getInfo(), "unit %s: failure mode %s",
                                        m_profile.name.toUtf8().constData(),
                                        failureModeName(mode).toLatin1().constData());
    // Drop closes the current sessions; onNewConnection closes new ones as they arrive.
    if (mode == FailureMode::Drop)
        dropConnections();
    // Leaving Refuse reopens the server if the unit is running.
    if (mode == FailureMode::Refuse)
        m_server.close();
    else if (m_running && !m_server.isListening())
        listen();
}

void UnitSimulator::dropConnections() {
    // A copy is iterated because closing a session can lead onSessionClosed to remove it from
    // m_sessions.
    const QList<ClientSession*> sessions = m_sessions;
    for (ClientSession* session : sessions)
        session->close();
}

// Only the last KEPT_MESSAGES messages are searched, in arrival order.
QList<quint16> UnitSimulator::receivedSubTypes(ReceivedMessage::Channel channel) const {
    QList<quint16> subTypes;
    for (const ReceivedMessage& message : m_receivedMessages) {
        if (message.channel == channel)
            subTypes.append(message.subType);
    }
    return subTypes;
}

void UnitSimulator::onNewConnection() {
    while (QTcpSocket* socket = m_server.nextPendingConnection()) {
        const QByteArray peer = describeEndpoint(socket->peerAddress(), socket->peerPort());
        // Peers outside the policy are aborted before any session exists; the warning is
        // rate-limited.
        if (!m_policy.isAllowed(socket->peerAddress())) {
            if (m_serverLog.refusedPeers.admit(getLogger(), log4cxx::Level::getWarn()))
                log4cxx::Log4CxxPrintWrapper::print(getLogger(), log4cxx::Level::getWarn(),
                                                    "connection from %s refused: not an allowed network",
                                                    peer.constData());
            socket->abort();
            socket->deleteLater();
            continue;
        }
        ++m_acceptedConnections;
        log4cxx::Log4CxxPrintWrapper::print(
            getLogger(), log4cxx::Level::getInfo(), "unit %s accepted connection %d from %s",
            m_profile.name.toUtf8().constData(), m_acceptedConnections, peer.constData());
        auto* session = new ClientSession(socket, this);
        connect(session, &ClientSession::frameReceived, this, &UnitSimulator::onFrameReceived);
        connect(session, &ClientSession::configured, this, &UnitSimulator::onSessionConfigured);
        connect(session, &ClientSession::closed, this, &UnitSimulator::onSessionClosed);
        m_sessions.append(session);
        // With the StaleModuleIndication fault, a balancing unit sends its module state as soon as
        // a client connects.
        if (m_profile.hasBalancing() &&
            hasFault(m_balancing->faults(), BalancingFault::StaleModuleIndication))
            m_balancing->sendModuleState(*session);
        Q_EMIT connectionAccepted();
        // Under Drop the session is still accepted, counted and announced, and then closed at
        // once.
        if (m_failures.mode() == FailureMode::Drop)
            session->close();
    }
}

void UnitSimulator::onFrameReceived(ClientSession* session, const QByteArray& frame) {
    IncomingMessage incoming;
    if (!record(ReceivedMessage::Control, frame, session->peerAddress(), session->peerPort(),
                session->logLimits(), &incoming))
        return;
    const quint16 subType = incoming.header.getMessageSubType();
    // Order of checks: silent modes and unanswered sub types get nothing, error sub types get an
    // error response, and any other sub type goes to the first function that handles it.
    if (m_failures.isSilent() || m_failures.leavesUnanswered(subType))
        return;
    if (m_failures.answersWithError(subType)) {
        sendErrorResponse(*session, incoming);
        return;
    }
    for (const std::unique_ptr<UnitFunction>& function : m_functions) {
        if (function->handles(subType)) {
            function->handle(incoming, *session);
            return;
        }
    }
    // Sub types that no function handles are only logged, rate-limited per session.
    if (session->logLimits().unanswered.admit(getLogger(), log4cxx::Level::getDebug()))
        log4cxx::Log4CxxPrintWrapper::print(getLogger(), log4cxx::Level::getDebug(),
                                            "unit %s does not answer sub type %#06x",
                                            m_profile.name.toUtf8().constData(), unsigned(subType));
}

void UnitSimulator::onSessionConfigured(ClientSession* session) {
    log4cxx::Log4CxxPrintWrapper::print(
        getLogger(), log4cxx::Level::getInfo(), "unit %s streams to %s (supervision port), log port %u",
        m_profile.name.toUtf8().constData(),
        describeEndpoint(session->peerAddress(), session->supervisionPort()).constData(),
        unsigned(session->logPort()));
    Q_EMIT clientConfigured(session->peerAddress(), session->supervisionPort(), session->logPort());
}

void UnitSimulator::onSessionClosed(ClientSession* session) {
    if (!m_sessions.removeOne(session))
        return;
    session->deleteLater();
    Q_EMIT clientDisconnected();
}

void UnitSimulator::onDataDatagrams() {
    while (m_dataSocket.hasPendingDatagrams()) {
        const QNetworkDatagram datagram = m_dataSocket.receiveDatagram();
        const QHostAddress sender = datagram.senderAddress();
        const quint16 senderPort = quint16(datagram.senderPort());
        if (!m_policy.isAllowed(sender))
            continue;
        const QByteArray bytes = datagram.data();
        // The exact search text is answered before the near-miss check, so only other "find" texts
        // are refused.
        if (SearchResponder::isSearchRequest(bytes)) {
            answerSearchRequest(m_dataSocket, sender, senderPort, m_dataLog);
            continue;
        }
        if (refuseSearchText(bytes, sender, senderPort, m_dataLog))
            continue;
        // A data datagram must start with the STX byte; anything else is logged, rate-limited, and
        // ignored.
        if (bytes.isEmpty() || quint8(bytes.at(0)) != communication::SerialPacketDeframer::STX) {
            if (m_dataLog.unframed.admit(getLogger(), log4cxx::Level::getDebug()))
                log4cxx::Log4CxxPrintWrapper::print(
                    getLogger(), log4cxx::Level::getDebug(), "unframed datagram of %d bytes from %s ignored",
                    int(bytes.size()), describeEndpoint(sender, senderPort).constData());
            continue;
        }
        // Each datagram is deframed on its own. reset discards leftover input from the previous
        // datagram, so a frame never spans datagrams.
        m_dataDeframer.reset();
        m_dataDeframer.processChunk(
            reinterpret_cast<const uint8_t*>(bytes.constData()), size_t(bytes.size()),
            [&](const uint8_t* frame, size_t size) {
                IncomingMessage incoming;
                if (!record(ReceivedMessage::Data, toByteArray(frame, size), sender, senderPort, m_dataLog,
                            &incoming) ||
                    m_failures.isSilent())
                    return;
                // Only the keep-alive model answers on the data channel; other messages are
                // logged.
                if (!m_keepAlive->answer(incoming, sender, senderPort) &&
                    m_dataLog.unanswered.admit(getLogger(), log4cxx::Level::getDebug()))
                    log4cxx::Log4CxxPrintWrapper::print(
                        getLogger(), log4cxx::Level::getDebug(), "unit %s does not answer %s on udp",
                        m_profile.name.toUtf8().constData(), describeMessage(incoming.header).constData());
            });
    }
}

// Answers go out from the unit's own configuration socket, also for what arrived on a broadcast socket.
void UnitSimulator::onConfigurationDatagrams(QUdpSocket& socket) {
    while (socket.hasPendingDatagrams()) {
        const QNetworkDatagram datagram = socket.receiveDatagram();
        const QHostAddress sender = datagram.senderAddress();
        const quint16 senderPort = quint16(datagram.senderPort());
        if (!m_policy.isAllowed(sender))
            continue;
        if (SearchResponder::isSearchRequest(datagram.data())) {
            // The search answer leaves from m_configurationSocket even when the request came in on
            // a broadcast socket.
            answerSearchRequest(m_configurationSocket, sender, senderPort, m_configurationLog);
            continue;
        }
        if (refuseSearchText(datagram.data(), sender, senderPort, m_configurationLog))
            continue;
        IncomingMessage incoming;
        if (!record(ReceivedMessage::Configuration, datagram.data(), sender, senderPort, m_configurationLog,
                    &incoming) ||
            m_failures.isSilent())
            continue;
        const QByteArray answer = m_configuration->answer(incoming);
        // The failure injector turns the answer into the datagrams to send, each with its own
        // delay.
        if (!answer.isEmpty())
            writeDatagrams(m_configurationSocket, m_failures.configurationAnswers(answer), sender,
                           senderPort);
        // The change is taken after every recorded message, also when no answer went out, and an
        // address change is then scheduled.
        const ConfigurationChange change = m_configuration->takeChange();
        if (change.accepted)
            saveState();
        if (!change.address.isNull())
            scheduleAddressChange(change.address);
    }
}

void UnitSimulator::sendTcp(ClientSession& session, const communication::ProtocolMessage& message) {
    const std::vector<uint8_t> bytes = message.encode();
    // A message whose encoding is empty is not sent.
    if (!bytes.empty())
        writeTcp(session, *message.getHeaderPointer(), bytes);
}

void UnitSimulator::sendErrorResponse(ClientSession& session, const IncomingMessage& request) {
    // The error response repeats the request's bytes with only the base type changed, so the
    // client sees its own transaction ID and sub type.
    communication::MessageHeader header = request.header;
    header.setMessageBaseType(communication::ERROR_RESPONSE);
    std::vector<uint8_t> bytes(request.data(), request.data() + request.size());
    if (header.encode(bytes.data(), bytes.size(), request.size() - communication::MessageHeader::SIZE))
        writeTcp(session, header, bytes);
}

void UnitSimulator::sendTcpToAll(const communication::ProtocolMessage& message) {
    // Each session gets its own encoding of the message through sendTcp.
    for (ClientSession* session : m_sessions)
        sendTcp(*session, message);
}

void UnitSimulator::sendDatagram(const communication::ProtocolMessage& message, const QHostAddress& address,
                                 quint16 port) {
    const std::vector<uint8_t> bytes = message.encode();
    if (!bytes.empty())
        sendEncodedDatagram(toByteArray(bytes), address, port);
}

void UnitSimulator::sendEncodedDatagram(const QByteArray& message, const QHostAddress& address,
                                        quint16 port) {
    // The header is decoded only to build the debug log line, and only when debug logging is on.
    if (log4cxx::Log4CxxPrintWrapper::isEnabled(getLogger(), log4cxx::Level::getDebug())) {
        communication::MessageHeader header;
        header.decode(reinterpret_cast<const uint8_t*>(message.constData()), size_t(message.size()));
        log4cxx::Log4CxxPrintWrapper::print(
            getLogger(), log4cxx::Level::getDebug(), "unit %s sends %s over udp to %s",
            m_profile.name.toUtf8().constData(), describeMessage(header).constData(),
            describeEndpoint(address, port).constData());
    }
    // Every data datagram leaves from the data socket, the unit's own address.
    writeDatagram(m_dataSocket, message, address, port);
}

bool UnitSimulator::listen() {
    if (m_server.listen(m_profile.address, CONTROL_PORT))
        return true;
    fail(QStringLiteral("cannot listen on tcp %1:%2: %3")
             .arg(m_profile.address.toString())
             .arg(CONTROL_PORT)
             .arg(m_server.errorString()));
    return false;
}

// No address sharing, so a second simulator on the same address fails instead of stealing datagrams.
bool UnitSimulator::bind(QUdpSocket& socket, quint16 port) {
    if (socket.bind(m_profile.address, port, QAbstractSocket::DontShareAddress))
        return true;
    fail(QStringLiteral("cannot bind udp %1:%2: %3")
             .arg(m_profile.address.toString())
             .arg(port)
             .arg(socket.errorString()));
    return false;
}

void UnitSimulator::fail(const QString& reason) {
    m_errorString = reason;
    log4cxx::Log4CxxPrintWrapper::print(getLogger(), log4cxx::Level::getError(), "unit %s: %s",
                                        m_profile.name.toUtf8().constData(), reason.toUtf8().constData());
}

bool UnitSimulator::refuseSearchText(const QByteArray& datagram, const QHostAddress& sender,
                                     quint16 senderPort, InputLogLimits& limits) {
    // Returns true for "find" texts that are not the exact search request; the caller then drops
    // them.
    if (!SearchResponder::looksLikeSearchRequest(datagram))
        return false;
    if (limits.refusedSearchTexts.admit(getLogger(), log4cxx::Level::getDebug()))
        log4cxx::Log4CxxPrintWrapper::print(
            getLogger(), log4cxx::Level::getDebug(), "unit %s refuses search text %s from %s",
            m_profile.name.toUtf8().constData(), describeText(datagram).constData(),
            describeEndpoint(sender, senderPort).constData());
    return true;
}

void UnitSimulator::writeTcp(ClientSession& session, const communication::MessageHeader& header,
                             const std::vector<uint8_t>& message) {
    // Once stopped, nothing goes out, including sends from timers still pending.
    if (!m_running)
        return;
    if (log4cxx::Log4CxxPrintWrapper::isEnabled(getLogger(), m_messageLevel))
        log4cxx::Log4CxxPrintWrapper::print(
            getLogger(), m_messageLevel, "unit %s sends %s over tcp to %s",
            m_profile.name.toUtf8().constData(), describeMessage(header).constData(),
            describeEndpoint(session.peerAddress(), session.peerPort()).constData());
    if (!m_failures.isSilent())
        session.write(m_failures.tcpChunks(message));
}

// Decodes the header and keeps the message; false (logged) when the header does not decode.
bool UnitSimulator::record(ReceivedMessage::Channel channel, const QByteArray& bytes,
                           const QHostAddress& sender, quint16 senderPort, InputLogLimits& limits,
                           IncomingMessage* incoming) {
    if (!m_running)
        return false;
    // The bytes are stored first because the header decodes from incoming's own buffer.
    incoming->bytes = bytes;
    if (!incoming->header.decode(incoming->data(), incoming->size())) {
        ++m_undecodableMessages;
        if (limits.undecodable.admit(getLogger(), log4cxx::Level::getWarn()))
            log4cxx::Log4CxxPrintWrapper::print(
                getLogger(), log4cxx::Level::getWarn(),
                "unit %s drops an undecodable message of %d bytes over %s from %s",
                m_profile.name.toUtf8().constData(), int(bytes.size()), channelName(channel),
                describeEndpoint(sender, senderPort).constData());
        return false;
    }
    ReceivedMessage message;
    message.channel = channel;
    message.baseType = incoming->header.getMessageBaseType();
    message.subType = incoming->header.getMessageSubType();
    message.transactionId = incoming->header.getTransactionID();
    message.bytes = bytes;
    message.sender = sender;
    message.senderPort = senderPort;
    // Only the last KEPT_MESSAGES messages are kept, while m_receivedMessageCount counts all of
    // them.
    if (m_receivedMessages.size() == KEPT_MESSAGES)
        m_receivedMessages.removeFirst();
    m_receivedMessages.append(message);
    ++m_receivedMessageCount;
    const log4cxx::LevelPtr& level =
        channel == ReceivedMessage::Data ? log4cxx::Level::getDebug() : m_messageLevel;
    if (log4cxx::Log4CxxPrintWrapper::isEnabled(getLogger(), level))
        log4cxx::Log4CxxPrintWrapper::print(
            getLogger(), level, "unit %s received %s over %s from %s", m_profile.name.toUtf8().constData(),
            describeMessage(incoming->header).constData(), channelName(channel),
            describeEndpoint(sender, senderPort).constData());
    Q_EMIT messageReceived(message);
    return true;
}

void UnitSimulator::onBroadcastDatagrams(QUdpSocket& socket) {
    while (socket.hasPendingDatagrams()) {
        const QNetworkDatagram datagram = socket.receiveDatagram();
        const QHostAddress sender = datagram.senderAddress();
        const quint16 senderPort = quint16(datagram.senderPort());
        if (!m_policy.isAllowed(sender))
            continue;
        // Broadcast search requests are answered from m_dataSocket, so the answer comes from the
        // unit's own address.
        if (SearchResponder::isSearchRequest(datagram.data()))
            answerSearchRequest(m_dataSocket, sender, senderPort, m_dataLog);
        else
            refuseSearchText(datagram.data(), sender, senderPort, m_dataLog);
    }
}

void UnitSimulator::answerSearchRequest(QUdpSocket& socket, const QHostAddress& sender, quint16 senderPort,
                                        InputLogLimits& limits) {
    ++m_searchRequests;
    if (limits.searchRequests.admit(getLogger(), log4cxx::Level::getInfo()))
        log4cxx::Log4CxxPrintWrapper::print(
            getLogger(), log4cxx::Level::getInfo(), "unit %s received a search request from %s",
            m_profile.name.toUtf8().constData(), describeEndpoint(sender, senderPort).constData());
    if (!m_failures.isSilent())
        writeDatagrams(socket, m_searchResponder.answers(), sender, senderPort);
}

void UnitSimulator::writeDatagrams(QUdpSocket& socket, const QList<SearchAnswer>& datagrams,
                                   const QHostAddress& address, quint16 port) {
    for (const SearchAnswer& answer : datagrams) {
        if (answer.delayMs == 0) {
            writeDatagram(socket, answer.datagram, address, port);
            continue;
        }
        // The timer belongs to this unit; writeDatagram drops the datagram if the unit has stopped
        // or gone silent by then.
        QTimer::singleShot(answer.delayMs, this, [this, &socket, answer, address, port] {
            writeDatagram(socket, answer.datagram, address, port);
        });
    }
}

void UnitSimulator::writeDatagram(QUdpSocket& socket, const QByteArray& datagram, const QHostAddress& address,
                                  quint16 port) {
    // Every outgoing datagram passes the silent, running and destination-policy checks here.
    if (m_failures.isSilent() || !m_running)
        return;
    if (!m_policy.isAllowed(address)) {
        log4cxx::Log4CxxPrintWrapper::print(
            getLogger(), log4cxx::Level::getWarn(), "unit %s does not send to %s: not an allowed network",
            m_profile.name.toUtf8().constData(), describeEndpoint(address, port).constData());
        return;
    }
    socket.writeDatagram(datagram, address, port);
}

log4cxx::LoggerPtr UnitSimulator::getLogger() {
    // The logger is looked up once, on the first call, and shared afterwards.
    static const log4cxx::LoggerPtr logger = log4cxx::Logger::getLogger("quorix.Simulator.UnitSimulator");
    return logger;
}

} // namespace quorix::Simulator
