/*
 * Simulates a serial-to-network adapter on one UDP port. A listener on the loopback or limited
 * broadcast address takes discovery queries and address-change commands. One unicast socket per
 * bound address answers queries and setup-record requests. start binds the listener plus unicast
 * sockets for the profile address, the other address and the assignable addresses. takeAddress
 * later adds a socket and moves m_currentAddress, which decides the only socket that answers.
 * Replies are fixed-layout byte records that m_failureMode can silence or deform. Senders outside
 * the network policy are ignored throughout.
 */
#include "unitsim/QX4200AdapterModel.h"

#include "unitsim/MessageDescription.h"

#include <logtap/Log4CxxPrintWrapper.h>

#include <QNetworkDatagram>
#include <QNetworkProxy>

namespace quorix::Simulator {

namespace {

using log4cxx::Log4CxxPrintWrapper;

const QByteArray ADAPTER_QUERY = QByteArray::fromHex("000000035837");
// The adapter protocol's generic query; adapters answer it as ADAPTER_QUERY.
const QByteArray GENERIC_QUERY = QByteArray::fromHex("000000F6");
const QByteArray SETUP_RECORD_QUERY = QByteArray::fromHex("000000F8");
// 00 00 00 FC "IP-SETUP" 00 00, then MAC bytes 5 and 6 and the new address.
const QByteArray CHANGE_IP_PREFIX = QByteArray::fromHex("000000FC49502D5345545550") + QByteArray(2, '\0');
// takeAddress reads the two MAC bytes at offsets 14 and 15 and the address at 16 to 19, so a valid
// command is exactly 20 bytes.
constexpr int CHANGE_IP_SIZE = 20;
constexpr quint8 ADAPTER_ANSWER = 0xF7;
constexpr quint8 SETUP_RECORD_ANSWER = 0xF9;
constexpr int ADAPTER_RECORD_SIZE = 30;
constexpr int CHANNEL_RECORD_SIZE = 48;
constexpr int TERMINAL_NAME_OFFSET = 32;
constexpr int TERMINAL_NAME_SIZE = 16;

void putAddress(QByteArray& bytes, int offset, const QHostAddress& address) {
    const quint32 number = address.toIPv4Address();
    for (int i = 0; i < 4; ++i)
        bytes[offset + i] = char(quint8(number >> (24 - 8 * i)));
}

// Writes the low byte first: 8080 (0x1F90) writes 0x90, then 0x1F.
void putLittleEndian16(QByteArray& bytes, int offset, quint16 value) {
    bytes[offset] = char(quint8(value));
    bytes[offset + 1] = char(quint8(value >> 8));
}

// Lays out one 48-byte channel record. Bytes 0 to 2 hold mode, speed and flow control, and byte 3
// stays zero. Both ports go little-endian at 4 and 6, the remote address at 8 and the mode bytes
// from 12. The terminal name, cut to 16 bytes, goes at 32. Unused bytes stay zero.
QByteArray channelRecord(const AdapterChannelProfile& channel) {
    QByteArray record(CHANNEL_RECORD_SIZE, '\0');
    record[0] = char(channel.interfaceMode);
    record[1] = char(channel.lineSpeed);
    record[2] = char(channel.flowControl);
    putLittleEndian16(record, 4, channel.ownTcpPort);
    putLittleEndian16(record, 6, channel.remoteTcpPort);
    putAddress(record, 8, channel.remoteIp);
    for (size_t i = 0; i < channel.modes.size(); ++i)
        record[12 + int(i)] = char(channel.modes[i]);
    const QByteArray name = channel.terminalName.left(TERMINAL_NAME_SIZE);
    record.replace(TERMINAL_NAME_OFFSET, name.size(), name);
    return record;
}

QHostAddress listenerAddress(const QHostAddress& address) {
    return address.isLoopback() ? QHostAddress(QStringLiteral("127.255.255.255"))
                                : QHostAddress(QHostAddress::Broadcast);
}

} // namespace

QX4200AdapterModel::QX4200AdapterModel(const AdapterProfile& profile, QObject* parent)
    : QObject(parent)
    , m_profile(profile)
    , m_currentAddress(profile.address) {
    m_listener.setProxy(QNetworkProxy::NoProxy);
    connect(&m_listener, &QUdpSocket::readyRead, this, &QX4200AdapterModel::onBroadcastDatagrams);
}

QX4200AdapterModel::~QX4200AdapterModel() = default;

// Returns false, with m_errorString set and nothing left bound, when any step fails.
bool QX4200AdapterModel::start() {
    const QHostAddress listener = listenerAddress(m_profile.address);
    QList<QHostAddress> addresses{m_profile.address};
    if (!m_profile.otherAddress.isNull())
        addresses.append(m_profile.otherAddress);
    addresses.append(m_profile.assignableAddresses);
    m_errorString.clear();
    // The profile address is checked against the policy before the listener binds. The listener
    // shares its port so several adapters can listen on one broadcast address.
    if (!m_policy.isAllowed(m_profile.address))
        m_errorString = QStringLiteral("cannot bind udp %1: allowed are %2")
                            .arg(QLatin1String(describeEndpoint(m_profile.address, PORT)),
                                 m_policy.networks().join(QStringLiteral(", ")));
    else if (!m_listener.bind(listener, PORT, QUdpSocket::ShareAddress | QUdpSocket::ReuseAddressHint))
        m_errorString = QStringLiteral("cannot bind udp %1: %2")
                            .arg(QLatin1String(describeEndpoint(listener, PORT)), m_listener.errorString());
    // Unicast binding stops at the first failure. Once m_errorString is set, the remaining
    // addresses are skipped, including those after a refused listener.
    for (const QHostAddress& address : std::as_const(addresses)) {
        if (m_errorString.isEmpty() && !bindUnicast(address))
            break;
    }
    // Any failure closes the listener and every unicast socket that did bind.
    if (!m_errorString.isEmpty()) {
        stop();
        Log4CxxPrintWrapper::print(getLogger(), log4cxx::Level::getError(), "adapter %s",
                                   qPrintable(m_errorString));
        return false;
    }
    // The log line reads channels[0], so the profile must hold at least one channel.
    Log4CxxPrintWrapper::print(
        getLogger(), log4cxx::Level::getInfo(), "adapter %s (type %s) on %s, listening on %s",
        m_profile.channels[0].terminalName.constData(), m_profile.type.constData(),
        describeEndpoint(m_currentAddress, PORT).constData(), qPrintable(listener.toString()));
    return true;
}

void QX4200AdapterModel::stop() {
    m_listener.close();
    m_unicastSockets.clear();
}

// If a socket is already bound to the address, that socket is returned, so repeating an address
// adds nothing. On a policy refusal or bind failure it sets m_errorString and returns null.
QUdpSocket* QX4200AdapterModel::bindUnicast(const QHostAddress& address) {
    if (QUdpSocket* bound = socketFor(address))
        return bound;
    if (!m_policy.isAllowed(address)) {
        m_errorString = QStringLiteral("cannot bind udp %1: allowed are %2")
                            .arg(QLatin1String(describeEndpoint(address, PORT)),
                                 m_policy.networks().join(QStringLiteral(", ")));
        return nullptr;
    }
    auto socket = std::make_unique<QUdpSocket>();
    socket->setProxy(QNetworkProxy::NoProxy);
    // Binding without sharing makes a second adapter on the same address fail instead of splitting
    // its datagrams.
    if (!socket->bind(address, PORT, QAbstractSocket::DontShareAddress)) {
        m_errorString = QStringLiteral("cannot bind udp %1: %2")
                            .arg(QLatin1String(describeEndpoint(address, PORT)), socket->errorString());
        return nullptr;
    }
    connect(socket.get(), &QUdpSocket::readyRead, this, &QX4200AdapterModel::onUnicastDatagrams);
    m_unicastSockets.push_back(std::move(socket));
    return m_unicastSockets.back().get();
}

QUdpSocket* QX4200AdapterModel::socketFor(const QHostAddress& address) const {
    for (const auto& socket : m_unicastSockets) {
        if (socket->localAddress() == address)
            return socket.get();
    }
    return nullptr;
}

void QX4200AdapterModel::onBroadcastDatagrams() {
    while (m_listener.hasPendingDatagrams()) {
        const QNetworkDatagram datagram = m_listener.receiveDatagram();
        if (!m_policy.isAllowed(datagram.senderAddress()))
            continue;
        // Both query forms get the same adapter record. Anything else that is not a well-formed
        // change-address command is only logged, rate-limited by m_refusedLog.
        if (datagram.data() == ADAPTER_QUERY || datagram.data() == GENERIC_QUERY)
            answerAdapterQuery(datagram.senderAddress(), quint16(datagram.senderPort()));
        else if (datagram.data().size() == CHANGE_IP_SIZE && datagram.data().startsWith(CHANGE_IP_PREFIX))
            takeAddress(datagram.data());
        else if (m_refusedLog.admit(getLogger(), log4cxx::Level::getDebug()))
            Log4CxxPrintWrapper::print(
                getLogger(), log4cxx::Level::getDebug(), "refused broadcast %s from %s",
                describeText(datagram.data()).constData(), qPrintable(datagram.senderAddress().toString()));
    }
}

void QX4200AdapterModel::onUnicastDatagrams() {
    auto* socket = qobject_cast<QUdpSocket*>(sender());
    while (socket && socket->hasPendingDatagrams()) {
        const QNetworkDatagram datagram = socket->receiveDatagram();
        // A socket bound to an address the adapter has since left still receives datagrams but
        // answers none, so only the current address responds.
        const bool toCurrentAddress = socket->localAddress() == m_currentAddress;
        if (!m_policy.isAllowed(datagram.senderAddress()) || !toCurrentAddress)
            continue;
        if (datagram.data() == SETUP_RECORD_QUERY)
            answerSetupRecordQuery(datagram.senderAddress(), quint16(datagram.senderPort()));
        else if (datagram.data() == ADAPTER_QUERY || datagram.data() == GENERIC_QUERY)
            answerAdapterQuery(datagram.senderAddress(), quint16(datagram.senderPort()));
    }
}

// The counter rises on every query, even a silent one. So AnswerSecondQueryOnly answers the second
// query only, and the reply always leaves from the current address's socket.
void QX4200AdapterModel::answerAdapterQuery(const QHostAddress& sender, quint16 senderPort) {
    ++m_adapterQueries;
    if (m_failureMode == AdapterFailureMode::Silent ||
        (m_failureMode == AdapterFailureMode::AnswerSecondQueryOnly && m_adapterQueries != 2))
        return;
    if (QUdpSocket* socket = socketFor(m_currentAddress))
        socket->writeDatagram(adapterRecord(), sender, senderPort);
}

void QX4200AdapterModel::takeAddress(const QByteArray& datagram) {
    // The command names its target by the last two MAC bytes; an adapter whose mac[4] and mac[5]
    // differ ignores it.
    if (quint8(datagram[14]) != m_profile.mac[4] || quint8(datagram[15]) != m_profile.mac[5])
        return;
    // Bytes 16 to 19 are read big-endian: 0A 00 00 05 gives 10.0.0.5.
    const QHostAddress address(quint32(quint8(datagram[16])) << 24 | quint32(quint8(datagram[17])) << 16 |
                               quint32(quint8(datagram[18])) << 8 | quint32(quint8(datagram[19])));
    // The new address must bind before it is taken. If binding fails, the adapter keeps its
    // current address and logs the reason from m_errorString.
    if (!bindUnicast(address)) {
        Log4CxxPrintWrapper::print(getLogger(), log4cxx::Level::getWarn(),
                                   "adapter %s refuses the address %s: %s",
                                   qPrintable(m_currentAddress.toString()), qPrintable(address.toString()),
                                   qPrintable(m_errorString));
        return;
    }
    Log4CxxPrintWrapper::print(getLogger(), log4cxx::Level::getInfo(), "adapter %s takes the address %s",
                               qPrintable(m_currentAddress.toString()), qPrintable(address.toString()));
    // The old socket stays open, but onUnicastDatagrams now ignores it because it no longer
    // matches m_currentAddress.
    m_currentAddress = address;
    ++m_addressChanges;
}

void QX4200AdapterModel::answerSetupRecordQuery(const QHostAddress& sender, quint16 senderPort) {
    ++m_setupRecordQueries;
    if (m_failureMode == AdapterFailureMode::Silent)
        return;
    // With AnswerFromOtherAddress the answer leaves from otherAddress. If no socket is bound
    // there, socketFor finds none and nothing is sent.
    const QHostAddress from = m_failureMode == AdapterFailureMode::AnswerFromOtherAddress
                                  ? m_profile.otherAddress
                                  : m_currentAddress;
    if (QUdpSocket* socket = socketFor(from))
        socket->writeDatagram(setupRecordAnswer(), sender, senderPort);
}

// The 30-byte record holds the answer code at byte 3, the type at 8 and 9, the proxy port
// little-endian at 10 and the MAC bytes from 24.
QByteArray QX4200AdapterModel::adapterRecord() const {
    QByteArray record(ADAPTER_RECORD_SIZE, '\0');
    record[3] = char(ADAPTER_ANSWER);
    // replace puts the whole type in place of two bytes, so the record grows if the type is
    // longer; left keeps the result to at most 30 bytes.
    record.replace(8, 2,
                   m_failureMode == AdapterFailureMode::UnknownType ? QByteArray("ZZ") : m_profile.type);
    putLittleEndian16(record, 10, m_profile.proxyPort);
    for (size_t i = 0; i < m_profile.mac.size(); ++i)
        record[24 + int(i)] = char(m_profile.mac[i]);
    return record.left(ADAPTER_RECORD_SIZE);
}

// Layout: current address at 0, flags at 5, host bits at 6 and gateway at 12. Two 48-byte channel
// records follow at 16 and 64, so the profile needs two channels.
QByteArray QX4200AdapterModel::setupRecordAnswer() const {
    QByteArray record(SETUP_RECORD_SIZE, '\0');
    putAddress(record, 0, m_currentAddress);
    record[5] = char(m_profile.flags);
    record[6] = char(m_profile.hostBits);
    putAddress(record, 12, m_profile.gateway);
    record.replace(16, CHANNEL_RECORD_SIZE, channelRecord(m_profile.channels[0]));
    record.replace(16 + CHANNEL_RECORD_SIZE, CHANNEL_RECORD_SIZE, channelRecord(m_profile.channels[1]));
    // SetupRecord119 makes the record one byte short and SetupRecord121 one zero byte long.
    if (m_failureMode == AdapterFailureMode::SetupRecord119)
        record.chop(1);
    else if (m_failureMode == AdapterFailureMode::SetupRecord121)
        record.append('\0');
    // The four bytes 00 00 00 F9 go in front of the record.
    return QByteArray::fromHex("000000") + char(SETUP_RECORD_ANSWER) + record;
}

log4cxx::LoggerPtr QX4200AdapterModel::getLogger() {
    // The logger is looked up once, on the first call, and shared afterwards.
    static const log4cxx::LoggerPtr logger =
        log4cxx::Logger::getLogger("quorix.Simulator.QX4200AdapterModel");
    return logger;
}

} // namespace quorix::Simulator
