/*
 * Finds QX4200 serial adapters over UDP on one local interface, reads an adapter's setup record
 * and moves an adapter to a new IP address. All work runs through one state machine in m_state
 * with one single-shot timer for retries and deadlines: the broadcast socket carries adapter
 * queries and their answers, the data socket the unicast setup record exchange with m_target. init
 * must succeed first, since every broadcast checks m_initialized, and ResetAll, QueryConfiguration
 * and SetIPAddress each start only from eIdle. Results leave through searchResultReceived and the
 * OnQuerySetupRecord and OnSetIPAddress methods; done stops all callbacks.
 */
#include "scanlet/qx4200/QX4200NetFinder.h"

#include "AdapterBytes.h"

#include "scanlet/DiscoveryInterfaces.h"

#include "logtap/Log4CxxPrintWrapper.h"
#include "logtap/QtAssert.h"

#include <QNetworkDatagram>
#include <QNetworkProxy>

namespace quorix::Scanlet {

namespace {

using log4cxx::Log4CxxPrintWrapper;

// Fixed datagrams whose byte 3 is the command; bytesOf sends whole arrays, so ADAPTER_QUERY is 6
// bytes, the setup record query and the acknowledgement 4, and CHANGE_IP_COMMAND 14, with no
// terminating zero.
constexpr char ADAPTER_QUERY[] = {0x00, 0x00, 0x00, 0x03, 'X', '7'};
constexpr char SETUP_RECORD_QUERY[] = {0x00, 0x00, 0x00, char(0xF8)};
constexpr char CONFIGURATION_ACKNOWLEDGEMENT[] = {0x00, 0x00, 0x00, char(0xFB)};
constexpr char CHANGE_IP_COMMAND[] = {0x00, 0x00, 0x00, char(0xFC), 'I', 'P',  '-',
                                      'S',  'E',  'T',  'U',        'P', 0x00, 0x00};
// Command byte of a setup record answer; the record itself starts right after the 4-byte header.
constexpr quint8 SETUP_RECORD_ANSWER_COMMAND = 0xF9;
constexpr qsizetype SETUP_RECORD_OFFSET = 4;
// The MAC bytes 5 and 6 name the adapter in a change-IP datagram.
constexpr size_t CHANGE_IP_MAC_BYTE = 4;

// The array refers to the bytes without copying them, so they must outlive it; the constants here
// have static storage.
QByteArray bytesOf(const char* bytes, qsizetype size) {
    return QByteArray::fromRawData(bytes, size);
}

// Takes the size from the array type, so every element, zero bytes included, is sent.
template <qsizetype N>
QByteArray bytesOf(const char (&bytes)[N]) {
    return bytesOf(bytes, N);
}

bool isWildcard(const QHostAddress& address) {
    return address.isNull() || address == QHostAddress(QHostAddress::AnyIPv4) ||
           address == QHostAddress(QHostAddress::Any);
}

// An adapter answers each query of a search; it is listed once.
quint64 macKey(const AdapterInformation& adapter) {
    // Packs the MAC bytes first byte highest: a six-byte 01-02-03-04-05-06 gives 0x010203040506,
    // which fits in 64 bits.
    quint64 key = 0;
    for (quint8 byte : adapter.MACAddress)
        key = key << 8 | byte;
    return key;
}

// Callers must first check that the datagram holds more than COMMAND_OFFSET bytes.
quint8 commandOf(const QByteArray& datagram) {
    return quint8(datagram.at(AdapterBytes::COMMAND_OFFSET));
}

} // namespace

QX4200NetFinder::QX4200NetFinder(int value1, const QHostAddress& networkAdapterAddress,
                                 const QHostAddress& address, int value2, unsigned long networkAdapterIndex,
                                 QObject* parent)
    : ScanletInterface(parent)
    , m_value1(value1)
    , m_networkAdapterAddress(networkAdapterAddress)
    , m_address(address)
    , m_value2(value2)
    , m_networkAdapterIndex(networkAdapterIndex)
    , m_broadcastAddress(networkAdapterAddress.isLoopback() ? QHostAddress(QStringLiteral("127.255.255.255"))
                                                            : QHostAddress(QHostAddress::Broadcast)) {
    m_timer.setSingleShot(true);
    connect(&m_timer, &QTimer::timeout, this, &QX4200NetFinder::onTimeout);
    // These zero-interval single-shot timers rerun a read slot on a later event loop pass after it
    // stopped at MAX_DATAGRAMS_PER_TURN datagrams.
    for (QTimer* continuation : {&m_broadcastContinuation, &m_dataContinuation}) {
        continuation->setSingleShot(true);
        continuation->setInterval(0);
    }
    connect(&m_broadcastContinuation, &QTimer::timeout, this, &QX4200NetFinder::udpBroadcastDataSlot);
    connect(&m_dataContinuation, &QTimer::timeout, this, &QX4200NetFinder::udpDataSlot);
    // NoProxy keeps an application-wide proxy setting from applying to these UDP sockets.
    m_broadcastSocket.setProxy(QNetworkProxy::NoProxy);
    m_dataSocket.setProxy(QNetworkProxy::NoProxy);
    // Children by name, so that a test finds their ports.
    m_broadcastSocket.setObjectName(QStringLiteral("broadcast"));
    m_broadcastSocket.setParent(this);
    m_dataSocket.setObjectName(QStringLiteral("data"));
    m_dataSocket.setParent(this);
}

QX4200NetFinder::~QX4200NetFinder() = default;

// Returns true again once it has succeeded, and fails after done. Both sockets bind to the adapter
// address, or to any IPv4 address when none is given, on ports the system picks.
bool QX4200NetFinder::init() {
    if (m_done) {
        m_errorString = QStringLiteral("the finder is done");
        return false;
    }
    if (m_initialized)
        return true;
    if (!isAllowedForDiscovery() || !bindSocket(m_broadcastSocket) || !bindSocket(m_dataSocket)) {
        // Closing both on any failure lets a later init call bind again from scratch.
        m_broadcastSocket.close();
        m_dataSocket.close();
        Log4CxxPrintWrapper::print(getLogger(), log4cxx::Level::getWarn(), "init failed: %s",
                                   qPrintable(m_errorString));
        return false;
    }
    // readyRead is connected only after both binds; a failed connect only warns and init still
    // succeeds.
    if (!connect(&m_dataSocket, &QUdpSocket::readyRead, this, &QX4200NetFinder::udpDataSlot) ||
        !connect(&m_broadcastSocket, &QUdpSocket::readyRead, this, &QX4200NetFinder::udpBroadcastDataSlot))
        QX_ASSERT_WARN("connect failed");
    m_initialized = true;
    return true;
}

// Stops every callback without closing the sockets: readyRead is disconnected and all three timers
// stop, so no pending timeout or continuation fires. m_state stays as it was, and m_done makes
// init fail from then on.
void QX4200NetFinder::done() {
    disconnect(&m_dataSocket, &QUdpSocket::readyRead, this, &QX4200NetFinder::udpDataSlot);
    disconnect(&m_broadcastSocket, &QUdpSocket::readyRead, this, &QX4200NetFinder::udpBroadcastDataSlot);
    m_broadcastContinuation.stop();
    m_dataContinuation.stop();
    m_timer.stop();
    m_done = true;
}

void QX4200NetFinder::sendSearchRequest(quint32 timeout) {
    Q_UNUSED(timeout)
}

// setTimer reads these values at each start, so a timer that is already running keeps its old
// interval.
void QX4200NetFinder::setTimeoutsForTesting(int shortMs, int temporaryIpMs) {
    m_shortTimeoutMs = shortMs;
    m_temporaryIpTimeoutMs = temporaryIpMs;
}

// Asks DiscoveryInterfaces whether the adapter address may be used; if not, m_errorString names
// the address, or its absence, and the current value of the environment variable named by
// DiscoveryInterfaces::VARIABLE_NAME.
bool QX4200NetFinder::isAllowedForDiscovery() {
    const DiscoveryInterfaces interfaces(getLogger());
    if (interfaces.allowsAddress(m_networkAdapterAddress))
        return true;
    const QString variable = qEnvironmentVariable(DiscoveryInterfaces::VARIABLE_NAME);
    if (isWildcard(m_networkAdapterAddress))
        m_errorString = QStringLiteral("no network adapter address given while discovery is restricted "
                                       "(%1=%2)")
                            .arg(QLatin1String(DiscoveryInterfaces::VARIABLE_NAME), variable);
    else
        m_errorString = QStringLiteral("network adapter address %1 is not on an interface allowed for "
                                       "discovery (%2=%3)")
                            .arg(m_networkAdapterAddress.toString(),
                                 QLatin1String(DiscoveryInterfaces::VARIABLE_NAME), variable);
    return false;
}

// Port 0 lets the system pick a free port; on failure m_errorString gets the address and the
// socket error.
bool QX4200NetFinder::bindSocket(QUdpSocket& socket) {
    const QHostAddress address =
        isWildcard(m_networkAdapterAddress) ? QHostAddress(QHostAddress::AnyIPv4) : m_networkAdapterAddress;
    if (socket.bind(address, 0, QAbstractSocket::DontShareAddress))
        return true;
    m_errorString = QStringLiteral("cannot bind udp %1: %2").arg(address.toString(), socket.errorString());
    return false;
}

// Starts an adapter search: from eIdle it clears the last results, broadcasts ADAPTER_QUERY and
// waits in eFindAdapters. In any other state it logs an error and returns, and when the broadcast
// fails it stays idle; in both cases no signal is emitted.
void QX4200NetFinder::ResetAll() {
    if (m_state != eIdle) {
        Log4CxxPrintWrapper::print(getLogger(), log4cxx::Level::getError(),
                                   "FindAdapters failed due invalid state");
        return;
    }
    m_adapters.clear();
    m_listedAdapters.clear();
    m_results.clear();
    if (!sendBroadcast(bytesOf(ADAPTER_QUERY)))
        return;
    m_state = eFindAdapters;
    m_retransmissions = ms_NumberRetransmisisons;
    setTimer(m_shortTimeoutMs);
}

// Returns 0 once the query is sent, with the result arriving later through OnQuerySetupRecord, or
// -1 when busy or when the send fails, and then no callback follows.
int QX4200NetFinder::QueryConfiguration(const QHostAddress& address) {
    if (m_state != eIdle) {
        QX_ASSERT_WARN("QuerySetupRecord failed due invalid state");
        return -1;
    }
    m_target = address;
    if (!sendSetupRecordQuery())
        return -1;
    m_state = eQuerySetupRecord;
    m_retransmissions = ms_NumberRetransmisisons;
    setTimer(m_shortTimeoutMs);
    return 0;
}

// Broadcasts the change-IP datagram, then waits m_temporaryIpTimeoutMs in eTemporaryIPSet before
// reading the setup record at the new address. Returns 0 once started, with the outcome later
// through OnSetIPAddress, or -1 when busy or when the broadcast fails. A null terminalName becomes
// empty, which keeps the adapter's own name.
int QX4200NetFinder::SetIPAddress(const AdapterInformation& adapter, const QHostAddress& newIp,
                                  const QHostAddress& subnetMask, const QHostAddress& gateway,
                                  quint16 tcpPort, const char* terminalName, int force) {
    if (m_state != eIdle) {
        Log4CxxPrintWrapper::print(getLogger(), log4cxx::Level::getError(),
                                   "SetIPAddress failed due invalid state");
        return -1;
    }
    m_changedAdapter = adapter;
    m_newIp = newIp;
    m_newSubnetMask = subnetMask;
    m_newGateway = gateway;
    m_newTcpPort = tcpPort;
    m_newTerminalName = terminalName ? QString::fromLatin1(terminalName) : QString();
    m_force = force;
    Log4CxxPrintWrapper::print(getLogger(), log4cxx::Level::getDebug(), "Setting temporary IP: %s",
                               qPrintable(newIp.toString()));
    if (!sendBroadcast(changeIPDatagram(newIp)))
        return -1;
    m_state = eTemporaryIPSet;
    setTimer(m_temporaryIpTimeoutMs);
    return 0;
}

// Sends to m_broadcastAddress on the adapter port and reports success only when every byte went
// out.
bool QX4200NetFinder::sendBroadcast(const QByteArray& datagram) {
    // An unbound socket would bind to every interface on its first write.
    if (!m_initialized || m_broadcastSocket.writeDatagram(datagram, m_broadcastAddress, AdapterBytes::PORT) !=
                              datagram.size()) {
        Log4CxxPrintWrapper::print(getLogger(), log4cxx::Level::getError(), "SendBroadcast failed");
        return false;
    }
    return true;
}

// Sends SETUP_RECORD_QUERY from the data socket to m_target; true only when the socket is
// initialized and all 4 bytes were written.
bool QX4200NetFinder::sendSetupRecordQuery() {
    Log4CxxPrintWrapper::print(getLogger(), log4cxx::Level::getDebug(),
                               "<-- SendQuerySetupRecordMessage to %s", qPrintable(m_target.toString()));
    const QByteArray query = bytesOf(SETUP_RECORD_QUERY);
    if (m_initialized && m_dataSocket.writeDatagram(query, m_target, AdapterBytes::PORT) == query.size())
        return true;
    Log4CxxPrintWrapper::print(getLogger(), log4cxx::Level::getError(),
                               "sending the setup record query to %s failed",
                               qPrintable(m_target.toString()));
    return false;
}

// Deadline handler for the current state; in eIdle a stray timeout is ignored.
void QX4200NetFinder::onTimeout() {
    switch (m_state) {
    case eIdle:
        break;
    case eFindAdapters:
        // The search broadcasts 1 + ms_NumberRetransmisisons times with a short timeout after
        // each; with a count of 2 the query goes out three times and the third timeout ends the
        // search. A failed resend is only logged and the timer still restarts.
        if (m_retransmissions > 0) {
            --m_retransmissions;
            sendBroadcast(bytesOf(ADAPTER_QUERY));
            setTimer(m_shortTimeoutMs);
        } else {
            finishAdapterSearch();
        }
        break;
    case eQuerySetupRecord:
        // A setup record query is not repeated: the first timeout reports -1 with a null
        // configuration.
        Log4CxxPrintWrapper::print(getLogger(), log4cxx::Level::getWarn(), "QueryConfiguration failed");
        m_state = eIdle;
        OnQuerySetupRecord(-1, nullptr, m_target);
        break;
    case eTemporaryIPSet:
        Log4CxxPrintWrapper::print(getLogger(), log4cxx::Level::getDebug(),
                                   "IP temporary changed timeout (now try to read configuration)");
        // Retargeting makes udpDataSlot accept answers from the new address and drop those from
        // the old one; if the query cannot be sent the change is undone.
        m_target = m_newIp;
        if (sendSetupRecordQuery()) {
            m_state = eQuerySetupRecordAfterIPChange;
            setTimer(m_shortTimeoutMs);
        } else {
            failAddressChange();
        }
        break;
    // No record from the new address or no acknowledgement of the new configuration:
    // failAddressChange undoes the change.
    case eQuerySetupRecordAfterIPChange:
    case eConfigurationSent:
        failAddressChange();
        break;
    }
}

// Only unit adapters become DeviceInfo results; proxy adapters stay in m_adapters and count only
// in the log. The signal is emitted even when no unit was found.
void QX4200NetFinder::finishAdapterSearch() {
    m_state = eIdle;
    for (const AdapterInformation& adapter : std::as_const(m_adapters)) {
        if (!adapter.isUnitAdapter())
            continue;
        DeviceInfoPtr device(new DeviceInfo);
        device->setValid(true);
        device->setDeviceAddress(0);
        device->setDeviceIP(adapter.AdapterIP);
        device->setDeviceFamily(DeviceInfo::FamilyQX4200);
        m_results.append(device);
    }
    Log4CxxPrintWrapper::print(getLogger(), log4cxx::Level::getInfo(),
                               "adapter search done => %d adapter(s), %d unit(s) found",
                               int(m_adapters.size()), int(m_results.size()));
    Q_EMIT searchResultReceived(m_results);
}

// Reads at most MAX_DATAGRAMS_PER_TURN datagrams per call, then starts m_broadcastContinuation to
// go on in a later event loop pass, so a flood of answers cannot hold the event loop.
void QX4200NetFinder::udpBroadcastDataSlot() {
    for (int read = 0; m_broadcastSocket.hasPendingDatagrams(); ++read) {
        if (read == MAX_DATAGRAMS_PER_TURN) {
            m_broadcastContinuation.start();
            return;
        }
        // Datagrams longer than ms_BufferSize are cut to that size.
        const QNetworkDatagram datagram = m_broadcastSocket.receiveDatagram(ms_BufferSize);
        const QByteArray data = datagram.data();
        const QHostAddress sender = datagram.senderAddress();
        const quint16 senderPort = quint16(datagram.senderPort());
        switch (m_state) {
        case eIdle:
            if (m_invalidStateLog.admit(log4cxx::getQtAssertLogger(), log4cxx::Level::getWarn()))
                QX_ASSERT_WARN("Broadcast data in Idle state received");
            break;
        case eFindAdapters:
            // At least five bytes before the command byte is read; decode then checks the exact
            // record size.
            if (data.size() > AdapterBytes::COMMAND_OFFSET + 1 &&
                commandOf(data) == AdapterInformation::ANSWER_COMMAND)
                onAdapterAnswer(data, sender);
            else
                logInvalidDatagram("invalid data received", sender, senderPort, data.size());
            break;
        default:
            logInvalidDatagram("Broadcast in invalid state received", sender, senderPort, data.size());
            break;
        }
    }
}

// Adds one adapter per MAC address, checking in this order: decode, duplicate, type, list size.
// Repeats from later queries return quietly; unknown types are logged and dropped without being
// remembered, so each repeat is judged again; once MAX_ADAPTERS are listed further answers are
// dropped. Each kept entry is tagged with this finder's adapter address, values and address.
void QX4200NetFinder::onAdapterAnswer(const QByteArray& datagram, const QHostAddress& sender) {
    AdapterInformation adapter;
    if (!AdapterInformation::decode(reinterpret_cast<const quint8*>(datagram.constData()), datagram.size(),
                                    sender, &adapter)) {
        logInvalidDatagram("invalid data received", sender, AdapterBytes::PORT, datagram.size());
        return;
    }
    if (m_listedAdapters.contains(macKey(adapter)))
        return;
    if (!adapter.isKnownType()) {
        if (m_adapterLog.admit(getLogger(), log4cxx::Level::getInfo()))
            Log4CxxPrintWrapper::print(getLogger(), log4cxx::Level::getInfo(),
                                       "answer from unknown device %s (type %s)",
                                       qPrintable(sender.toString()), qPrintable(adapter.SoftwareType));
        return;
    }
    if (m_adapters.size() >= MAX_ADAPTERS) {
        logInvalidDatagram("adapter list full, answer dropped", sender, AdapterBytes::PORT, datagram.size());
        return;
    }
    adapter.NetworkAdapterAddress = m_networkAdapterAddress;
    adapter.FinderValue1 = m_value1;
    adapter.FinderAddress = m_address;
    adapter.FinderValue2 = m_value2;
    m_adapters.append(adapter);
    m_listedAdapters.insert(macKey(adapter));
    // Logging is gated by m_adapterLog.admit, the same gate as the unknown-device message above.
    if (m_adapterLog.admit(getLogger(), log4cxx::Level::getInfo())) {
        Log4CxxPrintWrapper::print(getLogger(), log4cxx::Level::getInfo(), "adapter found: %s (type %s)",
                                   qPrintable(sender.toString()), qPrintable(adapter.SoftwareType));
        adapter.print(log4cxx::Level::getInfo());
    }
}

// Same batching as udpBroadcastDataSlot, with m_dataContinuation. In every state only datagrams
// whose sender address equals m_target are handled; the sender port is not checked.
void QX4200NetFinder::udpDataSlot() {
    for (int read = 0; m_dataSocket.hasPendingDatagrams(); ++read) {
        if (read == MAX_DATAGRAMS_PER_TURN) {
            m_dataContinuation.start();
            return;
        }
        const QNetworkDatagram datagram = m_dataSocket.receiveDatagram(ms_BufferSize);
        const QByteArray data = datagram.data();
        const QHostAddress sender = datagram.senderAddress();
        const quint16 senderPort = quint16(datagram.senderPort());
        if (sender != m_target) {
            if (m_invalidDatagramLog.admit(getLogger(), log4cxx::Level::getWarn()))
                Log4CxxPrintWrapper::print(getLogger(), log4cxx::Level::getWarn(),
                                           "UDP Data from unexpected IPAddress received: %s:%d %d bytes",
                                           qPrintable(sender.toString()), int(senderPort), int(data.size()));
            continue;
        }
        switch (m_state) {
        case eQuerySetupRecord:
            onSetupRecordAnswer(data);
            break;
        case eQuerySetupRecordAfterIPChange:
            onSetupRecordAfterIPChange(data);
            break;
        case eConfigurationSent:
            // Success needs exactly the 4-byte acknowledgement; anything else from the target is
            // logged and the deadline keeps running.
            if (data == bytesOf(CONFIGURATION_ACKNOWLEDGEMENT)) {
                m_timer.stop();
                m_state = eIdle;
                OnSetIPAddress(0);
            } else {
                logInvalidDatagram("invalid command received", sender, senderPort, data.size());
            }
            break;
        default:
            logInvalidDatagram("UDP data in invalid state received", sender, senderPort, data.size());
            break;
        }
    }
}

// A short or wrong answer is only logged and the deadline still runs. Otherwise the query ends
// here: the record after the 4-byte header is decoded and passed to OnQuerySetupRecord, which gets
// -1 and null when decoding fails. The configuration pointer refers to a local and holds only
// during that call.
void QX4200NetFinder::onSetupRecordAnswer(const QByteArray& datagram) {
    if (datagram.size() < SETUP_RECORD_OFFSET || commandOf(datagram) != SETUP_RECORD_ANSWER_COMMAND) {
        logInvalidDatagram("invalid command received", m_target, AdapterBytes::PORT, datagram.size());
        return;
    }
    m_timer.stop();
    m_state = eIdle;
    XPortConfiguration configuration;
    if (!XPortConfiguration::decode(reinterpret_cast<const quint8*>(datagram.constData()) +
                                        SETUP_RECORD_OFFSET,
                                    datagram.size() - SETUP_RECORD_OFFSET, &configuration)) {
        OnQuerySetupRecord(-1, nullptr, m_target);
        return;
    }
    configuration.print(log4cxx::Level::getDebug());
    OnQuerySetupRecord(0, &configuration, m_target);
}

// The record read from the new address decides whether the change stays: it does when forced, when
// a terminal name was given, or when the record has the quorix marker. Otherwise, and on a decode
// or send failure, failAddressChange moves the adapter back. An accepted record is sent back with
// the new address, mask, gateway, channel 1 port and, if given, terminal name.
void QX4200NetFinder::onSetupRecordAfterIPChange(const QByteArray& datagram) {
    if (datagram.size() < SETUP_RECORD_OFFSET || commandOf(datagram) != SETUP_RECORD_ANSWER_COMMAND) {
        logInvalidDatagram("invalid command received", m_target, AdapterBytes::PORT, datagram.size());
        return;
    }
    m_timer.stop();
    XPortConfiguration record;
    if (!XPortConfiguration::decode(reinterpret_cast<const quint8*>(datagram.constData()) +
                                        SETUP_RECORD_OFFSET,
                                    datagram.size() - SETUP_RECORD_OFFSET, &record)) {
        failAddressChange();
        return;
    }
    const bool accepted = m_force != 0 || !m_newTerminalName.isEmpty() || record.hasQuorixMarker();
    if (!accepted) {
        Log4CxxPrintWrapper::print(getLogger(), log4cxx::Level::getWarn(),
                                   "This is not a quorix device try undo :-)");
        failAddressChange();
        return;
    }
    XPortConfiguration changed = record;
    changed.ModuleIP = m_newIp;
    changed.SubnetMask = m_newSubnetMask;
    changed.GatewayIP = m_newGateway;
    changed.Channel1.OwnTCPPort = m_newTcpPort;
    if (!m_newTerminalName.isEmpty())
        changed.Channel1.TerminalName = m_newTerminalName;
    if (!ChangeConfiguration(changed)) {
        failAddressChange();
        return;
    }
    // The adapter must now acknowledge within the short timeout, or onTimeout undoes the change.
    m_state = eConfigurationSent;
    setTimer(m_shortTimeoutMs);
}

// False when encoding fails or not every byte is written; by this point m_target is the new
// address.
bool QX4200NetFinder::ChangeConfiguration(const XPortConfiguration& configuration) {
    Log4CxxPrintWrapper::print(getLogger(), log4cxx::Level::getDebug(), "Sending new Configuration to: %s",
                               qPrintable(m_target.toString()));
    QByteArray datagram;
    return configuration.encode(&datagram) &&
           m_dataSocket.writeDatagram(datagram, m_target, AdapterBytes::PORT) == datagram.size();
}

QByteArray QX4200NetFinder::changeIPDatagram(const QHostAddress& ip) const {
    QByteArray datagram = bytesOf(CHANGE_IP_COMMAND);
    datagram.append(char(m_changedAdapter.MACAddress[CHANGE_IP_MAC_BYTE]));
    datagram.append(char(m_changedAdapter.MACAddress[CHANGE_IP_MAC_BYTE + 1]));
    const quint32 address = ip.toIPv4Address();
    for (int shift = 24; shift >= 0; shift -= 8)
        datagram.append(char(quint8(address >> shift)));
    return datagram;
}

// Broadcasts a change-IP datagram with the address the adapter had in the search, whatever step
// the change reached and without checking the send, then reports -1.
void QX4200NetFinder::failAddressChange() {
    m_timer.stop();
    // The adapter must not stay on an address nobody confirmed.
    sendBroadcast(changeIPDatagram(m_changedAdapter.AdapterIP));
    Log4CxxPrintWrapper::print(getLogger(), log4cxx::Level::getWarn(), "Set IPAddress failed");
    m_state = eIdle;
    OnSetIPAddress(-1);
}

// Starting a running single-shot timer drops its pending timeout, so only the latest deadline is
// live.
void QX4200NetFinder::setTimer(int intervalMs) {
    m_timer.start(intervalMs);
}

// Output is gated by m_invalidDatagramLog.admit; the sender and size line appears only when debug
// level is enabled.
void QX4200NetFinder::logInvalidDatagram(const char* text, const QHostAddress& sender, quint16 senderPort,
                                         qsizetype size) {
    if (!m_invalidDatagramLog.admit(getLogger(), log4cxx::Level::getWarn()))
        return;
    Log4CxxPrintWrapper::print(getLogger(), log4cxx::Level::getWarn(), "%s", text);
    if (Log4CxxPrintWrapper::isEnabled(getLogger(), log4cxx::Level::getDebug()))
        Log4CxxPrintWrapper::print(getLogger(), log4cxx::Level::getDebug(),
                                   "the datagram came from %s:%d, %d bytes", qPrintable(sender.toString()),
                                   int(senderPort), int(size));
}

// Receives the outcome of a setup record query, 0 with the decoded configuration or -1 with null;
// the body here ignores it.
void QX4200NetFinder::OnQuerySetupRecord(int result, const XPortConfiguration* configuration,
                                         const QHostAddress& address) {
    Q_UNUSED(result)
    Q_UNUSED(configuration)
    Q_UNUSED(address)
}

// Receives 0 once the adapter acknowledged the new configuration, -1 after a failed change; the
// body here ignores it.
void QX4200NetFinder::OnSetIPAddress(int result) {
    Q_UNUSED(result)
}

// The logger is looked up once, on the first call.
const log4cxx::LoggerPtr& QX4200NetFinder::getLogger() {
    static const log4cxx::LoggerPtr logger = log4cxx::Logger::getLogger("quorix.Scanlet.QX4200NetFinder");
    return logger;
}

} // namespace quorix::Scanlet
