/*
 * Gives tests the PC's end of the simulator's links. Free helpers turn protocol messages into raw
 * or framed byte arrays, patch or read big-endian words in them and decode their header.
 * ControlConnection owns a TCP socket: it writes framed messages and, on each readyRead, stores
 * every received byte in m_raw and passes the same chunk to a deframer that appends each complete
 * frame to m_frames. DataSocket binds a UDP socket to a free localhost port and queues every
 * datagram it reads. Both collect only when the Qt event loop delivers readyRead, so a test must
 * let the loop run before reading raw(), frames() or datagrams().
 */
#include "SimulatorTestPeer.h"

#include "communication/SerialPacketFraming.h"

#include <QNetworkProxy>

namespace quorix::Simulator::testing {

QByteArray encoded(const communication::ProtocolMessage& message) {
    const std::vector<uint8_t> bytes = message.encode();
    return QByteArray(reinterpret_cast<const char*>(bytes.data()), qsizetype(bytes.size()));
}

QByteArray framed(const communication::ProtocolMessage& message) {
    const std::vector<uint8_t> bytes = communication::SerialPacketFraming().prepareSendMessage(message);
    return QByteArray(reinterpret_cast<const char*>(bytes.data()), qsizetype(bytes.size()));
}

QByteArray framedBytes(const QByteArray& message) {
    const std::vector<uint8_t> bytes = communication::SerialPacketFraming::frame(
        reinterpret_cast<const uint8_t*>(message.constData()), size_t(message.size()));
    return QByteArray(reinterpret_cast<const char*>(bytes.data()), qsizetype(bytes.size()));
}

QByteArray withBaseType(QByteArray message, quint16 baseType) {
    // Overwrites the first two bytes, high byte first, so the message must already hold at least
    // two bytes; for example, 0x0102 gives bytes 0x01 then 0x02.
    message[0] = char(baseType >> 8);
    message[1] = char(baseType & 0xFF);
    return message;
}

quint16 wordAt(const QByteArray& bytes, int offset) {
    // The quint8 casts stop a negative char from sign-extending before the shift, so bytes 0xFF,
    // 0x01 give 0xFF01.
    return quint16(quint8(bytes.at(offset)) << 8 | quint8(bytes.at(offset + 1)));
}

bool decodeHeader(const QByteArray& message, communication::MessageHeader* header) {
    return header->decode(reinterpret_cast<const uint8_t*>(message.constData()), size_t(message.size()));
}

ControlConnection::ControlConnection()
    : m_deframer("quorix.Simulator.tests.ControlConnection") {
    // NoProxy keeps a system or environment proxy out of connections to the local simulator.
    m_socket.setProxy(QNetworkProxy::NoProxy);
    connect(&m_socket, &QTcpSocket::readyRead, this, &ControlConnection::onReadyRead);
    connect(&m_socket, &QTcpSocket::disconnected, this, [this] { m_disconnected = true; });
}

bool ControlConnection::connectTo(const QHostAddress& address, quint16 port) {
    m_socket.connectToHost(address, port);
    // Blocks for up to five seconds and returns false on refusal or timeout.
    return m_socket.waitForConnected(5000);
}

void ControlConnection::send(const communication::ProtocolMessage& message) {
    m_socket.write(framed(message));
}

void ControlConnection::onReadyRead() {
    const QByteArray chunk = m_socket.readAll();
    // m_raw keeps the bytes exactly as they arrived, so tests can check the wire as well as the
    // decoded frames.
    m_raw.append(chunk);
    m_deframer.processChunk(reinterpret_cast<const uint8_t*>(chunk.constData()), size_t(chunk.size()),
                            [this](const uint8_t* frame, size_t size) {
                                // Each frame is copied into m_frames so that it outlives the
                                // callback.
                                m_frames.append(
                                    QByteArray(reinterpret_cast<const char*>(frame), qsizetype(size)));
                            });
}

DataSocket::DataSocket() {
    m_socket.setProxy(QNetworkProxy::NoProxy);
    // Port 0 lets the system pick a free port; port() reports it so a test can tell the simulator
    // where to send.
    m_socket.bind(QHostAddress::LocalHost, 0);
    connect(&m_socket, &QUdpSocket::readyRead, this, &DataSocket::onReadyRead);
}

void DataSocket::send(const QByteArray& datagram, const QHostAddress& address, quint16 port) {
    m_socket.writeDatagram(datagram, address, port);
}

void DataSocket::onReadyRead() {
    // Drains every pending datagram in one call, because datagrams that are already queued may not
    // raise another readyRead.
    while (m_socket.hasPendingDatagrams())
        m_datagrams.append(m_socket.receiveDatagram());
}

} // namespace quorix::Simulator::testing
