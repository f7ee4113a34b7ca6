/*
 * Drives one unit's DeviceConnection as the device object would and answers its callbacks. When
 * the connection asks for the client configuration or an alive message, the matching slot builds
 * the message, frames it and sends it over TCP or UDP. State and alive changes raise connected()
 * and becameAlive() or bump counters. resetCounters() with stayedAlive() lets a caller check that
 * the link held over a span.
 */
#include "UnitClient.h"

#include "communication/SerialPacketFraming.h"
#include "communication/general/AliveMessage.h"
#include "communication/general/ClientConfigurationMessage.h"

namespace {

QByteArray framed(const communication::ProtocolMessage& message) {
    // One framing object serves every message of every client in the process.
    static communication::SerialPacketFraming framing;
    const std::vector<uint8_t> bytes = framing.prepareSendMessage(message);
    return QByteArray(reinterpret_cast<const char*>(bytes.data()), qsizetype(bytes.size()));
}

quorix::Scanlet::DeviceInfoPtr deviceInfo(const QHostAddress& address) {
    const quorix::Scanlet::DeviceInfoPtr info = quorix::Scanlet::DeviceInfoPtr::create();
    info->setDeviceIP(address);
    // The address doubles as the device name.
    info->setDeviceName(address.toString());
    return info;
}

} // namespace

using quorix::Application::Device;
using quorix::Application::DeviceConnection;

UnitClient::UnitClient(const QHostAddress& address, QObject* parent)
    : QObject(parent)
    , m_connection(deviceInfo(address)) {
    // All connections exist before init(), so requests the connection makes while starting reach
    // their slots.
    connect(&m_connection, &DeviceConnection::sendClientConfigurationMessage, this,
            &UnitClient::sendClientConfiguration);
    connect(&m_connection, &DeviceConnection::sendAliveMessage, this, &UnitClient::sendAliveRequest);
    connect(&m_connection, &DeviceConnection::connectionStateChanged, this, &UnitClient::onStateChanged);
    connect(&m_connection, &DeviceConnection::aliveStateChanged, this, &UnitClient::onAliveStateChanged);
    connect(&m_connection, &DeviceConnection::newUdpDataReceived, this, [this] { ++m_datagrams; });
    m_connection.init();
    m_connection.enableBrokenConnectionDetection(true);
}

UnitClient::~UnitClient() {
    m_connection.done();
}

void UnitClient::resetCounters() {
    m_disconnects = 0;
    m_aliveLosses = 0;
    m_datagrams = 0;
    // A snapshot: stayedAlive() later requires the link to have been up at this moment as well.
    m_aliveAtReset = isConnected() && isAlive();
}

bool UnitClient::stayedAlive() const {
    return m_aliveAtReset && m_disconnects == 0 && m_aliveLosses == 0 && isConnected() && isAlive();
}

void UnitClient::sendClientConfiguration() {
    communication::general::ClientConfigurationMessage message;
    message.setupCommonHeader(1, communication::COMMAND, 1, 0);
    // The ports are taken from the connection itself, so the message names the ports this
    // connection uses for supervision and log messages.
    message.getData().setSupervisionMessagesPort(m_connection.supervisionMessagesPort());
    message.getData().setLogMessagesPort(m_connection.logMessagesPort());
    m_connection.sendTcpDataToHost(framed(message));
}

void UnitClient::sendAliveRequest() {
    communication::general::AliveMessage message;
    message.setupCommonHeader(1, communication::REQUEST, 2, 0);
    message.getData().setTransactionNumber(42);
    m_connection.sendUdpDataToHost(framed(message));
}

void UnitClient::onStateChanged(Device::CONNECT_STATE state) {
    if (state == Device::eConnected)
        Q_EMIT connected();
    else if (state == Device::eDisconnected_broken || state == Device::eDisconnected_manual)
        ++m_disconnects;
}

void UnitClient::onAliveStateChanged() {
    if (m_connection.isAlive())
        Q_EMIT becameAlive();
    else
        ++m_aliveLosses;
}
