/*
 * Finds units on the local networks by UDP search. init binds one socket for each IPv4 address of
 * the allowed interfaces. sendSearchRequest then sends one request to each distinct directed
 * broadcast address and starts a single-shot timer. Each socket's readyRead runs
 * readPendingDatagrams, which reads the sockets in turn up to a per-turn budget and reschedules
 * itself through a zero-interval timer while datagrams remain. Each valid answer becomes a
 * DeviceInfo that is emitted at once and collected until the timer fires, when the whole list is
 * emitted and the collection starts empty again; init must run before any request is sent.
 */
#include "scanlet/qx5200/QX5200NetFinder.h"

#include "scanlet/DiscoveryInterfaces.h"

#include "logtap/Log4CxxPrintWrapper.h"
#include "logtap/ScopedBlockIndentation.h"

#include "communication/SearchResponseMessage.h"

#include <QNetworkProxy>
#include <QUdpSocket>

namespace quorix::Scanlet {

namespace {

// Bytes before the message body; the sub type sits at offsets 2 and 3 of this header.
constexpr int HEADER_SIZE = 10;
// A datagram counts as a search response when any of these bits is set in its sub type.
constexpr quint16 SEARCH_RESPONSE_SUB_TYPE_BITS = 0x801;
// Larger than any UDP datagram over IPv4.
constexpr qsizetype MAX_DATAGRAM_BYTES = 65536;

QString fromUtf8(const std::string& text) {
    return QString::fromUtf8(text.data(), qsizetype(text.size()));
}

SocketAddress localAddressOf(const QUdpSocket* socket) {
    return SocketAddress(socket->localAddress(), socket->localPort());
}

} // namespace

// The search timer ends one search window. The read continuation, with interval 0, fires on the
// next event loop turn, so a long burst of datagrams is read in slices with other events handled
// in between.
QX5200NetFinder::QX5200NetFinder(QObject* parent)
    : ScanletInterface(parent) {
    m_searchTimer.setSingleShot(true);
    connect(&m_searchTimer, &QTimer::timeout, this, &QX5200NetFinder::handleSearchRequestTimeout);
    m_readContinuation.setSingleShot(true);
    m_readContinuation.setInterval(0);
    connect(&m_readContinuation, &QTimer::timeout, this, &QX5200NetFinder::readPendingDatagrams);
}

QX5200NetFinder::~QX5200NetFinder() {
    if (m_initialized)
        done();
}

// Returns false on a second call. Only IPv4 entries are kept, and one socket is bound per kept
// entry; entries whose bind fails have no socket, so the socket list can be shorter than
// m_networkAddressInfos.
bool QX5200NetFinder::init() {
    if (m_initialized)
        return false;
    log4cxx::Log4CxxPrintWrapper::print(getLogger(), log4cxx::Level::getInfo(), "interfaces and addresses");
    {
        log4cxx::helpers::ScopedBlockIndentation indentation;
        const DiscoveryInterfaces allowed(getLogger());
        for (const QNetworkInterface& networkInterface : allowed.interfaces()) {
            for (const QNetworkAddressEntry& entry : networkInterface.addressEntries()) {
                if (entry.ip().protocol() == QAbstractSocket::IPv4Protocol)
                    m_networkAddressInfos.append(NetworkAddressInfo(networkInterface, entry));
            }
        }
        for (const NetworkAddressInfo& info : std::as_const(m_networkAddressInfos))
            bindSearchSocket(info.networkAddressEntry().ip());
    }
    m_initialized = true;
    return true;
}

// Port 0 lets the system choose a free port, so each socket gets its own source port and answers
// come back to it. NoProxy keeps any application proxy setting away from these datagrams.
void QX5200NetFinder::bindSearchSocket(const QHostAddress& address) {
    auto* socket = new QUdpSocket(this);
    socket->setProxy(QNetworkProxy::NoProxy);
    if (!socket->bind(address, 0)) {
        log4cxx::Log4CxxPrintWrapper::print(getLogger(), log4cxx::Level::getWarn(),
                                            "unable to bind searching udp socket to %s",
                                            address.toString().toUtf8().constData());
        delete socket;
        return;
    }
    const QByteArray local = socket->localAddress().toString().toUtf8();
    log4cxx::Log4CxxPrintWrapper::print(getLogger(), log4cxx::Level::getDebug(),
                                        "searching udp socket successfully bound to %s:%d", local.constData(),
                                        int(socket->localPort()));
    // Answers to one search arrive within milliseconds; the default buffer holds only about 256.
    socket->setSocketOption(QAbstractSocket::ReceiveBufferSizeSocketOption,
                            SEARCH_SOCKET_RECEIVE_BUFFER_BYTES);
    const int granted = socket->socketOption(QAbstractSocket::ReceiveBufferSizeSocketOption).toInt();
    const QByteArray socketText = localAddressOf(socket).toString().toUtf8();
    log4cxx::Log4CxxPrintWrapper::print(getLogger(), log4cxx::Level::getDebug(),
                                        "receive buffer of search socket %s: %d bytes",
                                        socketText.constData(), granted);
    // The system may grant less than was asked. The logged estimate is the granted bytes divided
    // by the bytes one answer takes, so half the requested size predicts half as many units.
    if (granted < SEARCH_SOCKET_RECEIVE_BUFFER_BYTES)
        log4cxx::Log4CxxPrintWrapper::print(
            getLogger(), log4cxx::Level::getInfo(),
            "receive buffer of search socket %s is %d bytes (asked for %d): searches with more than about %d "
            "units may lose answers; raise net.core.rmem_max",
            socketText.constData(), granted, SEARCH_SOCKET_RECEIVE_BUFFER_BYTES,
            granted / BUFFER_BYTES_PER_ANSWER);
    connect(socket, &QUdpSocket::readyRead, this, &QX5200NetFinder::readPendingDatagrams);
    // Both lists are appended together, so index i in each describes the same socket;
    // readPendingDatagrams depends on this pairing.
    m_searchSockets.append(socket);
    m_searchSocketOrigins.append({findNetworkAddressInfoFromSocket(socket), localAddressOf(socket)});
}

// Does nothing before init. Disconnecting first stops queued readyRead signals from reaching this
// finder. deleteLater defers the deletion, since this may run from within a slot called by one of
// these sockets. Stopping both timers means no timeout or continuation fires after teardown.
void QX5200NetFinder::done() {
    if (!m_initialized)
        return;
    for (QUdpSocket* socket : std::as_const(m_searchSockets)) {
        socket->disconnect(this);
        socket->close();
        socket->deleteLater();
    }
    m_searchSockets.clear();
    m_searchSocketOrigins.clear();
    m_networkAddressInfos.clear();
    m_foundDevices.clear();
    m_searchTimer.stop();
    m_readContinuation.stop();
}

// One entry per bound socket, in socket order, as currently reported by the system.
QList<int> QX5200NetFinder::receiveBufferSizes() const {
    QList<int> sizes;
    for (QUdpSocket* socket : m_searchSockets)
        sizes.append(socket->socketOption(QAbstractSocket::ReceiveBufferSizeSocketOption).toInt());
    return sizes;
}

const QByteArray& QX5200NetFinder::searchRequest() {
    static const QByteArray request = QByteArrayLiteral("find qx5200 devices");
    return request;
}

// Marks the search as a broadcast search, so readSocket drops answers that arrive after the timer
// has stopped. The timer starts before sending, so even the quickest answers fall inside the
// window.
void QX5200NetFinder::sendSearchRequest(quint32 timeout) {
    m_broadcastSearch = true;
    // The last search's count is a good guess for this one's, so the list does not grow in steps.
    m_foundDevices.reserve(m_lastFoundCount);
    m_searchTimer.start(int(timeout));
    sendSearchRequestWithDirectedBroadcast();
}

// Sends to one address from every socket. No timer is started here, and m_broadcastSearch is
// cleared, so answers are never dropped as late.
void QX5200NetFinder::sendSearchRequest(const QHostAddress& remoteAddress, quint16 remotePort) {
    m_broadcastSearch = false;
    for (QUdpSocket* socket : std::as_const(m_searchSockets))
        sendSearchRequestToSocket(socket, remoteAddress, remotePort);
}

void QX5200NetFinder::sendSearchRequestWithDirectedBroadcast() {
    const QHostAddress loopback(QHostAddress::LocalHost);
    QList<QHostAddress> usedBroadcasts;
    for (QUdpSocket* socket : std::as_const(m_searchSockets)) {
        for (const NetworkAddressInfo& info : std::as_const(m_networkAddressInfos)) {
            const QNetworkAddressEntry entry = info.networkAddressEntry();
            if (entry.ip() != socket->localAddress())
                continue;
            if (entry.ip() == loopback) {
                sendSearchRequestToSocket(socket, loopback, QX5200_COMMUNICATION_UDP_PORT);
                continue;
            }
            const QHostAddress broadcast = entry.broadcast();
            if (broadcast.isNull() || usedBroadcasts.contains(broadcast))
                continue;
            sendSearchRequestToSocket(socket, broadcast, QX5200_COMMUNICATION_UDP_PORT);
            usedBroadcasts.append(broadcast);
        }
    }
}

// remote is taken by value so it can be rewritten: a limited broadcast from a loopback socket goes
// to localhost instead. The send counts as done only when the whole request was written.
void QX5200NetFinder::sendSearchRequestToSocket(QUdpSocket* socket, QHostAddress remote, quint16 port) {
    if (socket->localAddress() == QHostAddress(QHostAddress::LocalHost) && remote == QHostAddress::Broadcast)
        remote = QHostAddress(QHostAddress::LocalHost);
    const qint64 written = socket->writeDatagram(searchRequest(), remote, port);
    const QByteArray local = socket->localAddress().toString().toUtf8();
    const QByteArray target = remote.toString().toUtf8();
    if (written == searchRequest().size())
        log4cxx::Log4CxxPrintWrapper::print(getLogger(), log4cxx::Level::getDebug(),
                                            "sent search request from %s:%d to %s:%d", local.constData(),
                                            int(socket->localPort()), target.constData(), int(port));
    else
        log4cxx::Log4CxxPrintWrapper::print(
            getLogger(), log4cxx::Level::getError(), "could not send search request from %s:%d to %s:%d",
            local.constData(), int(socket->localPort()), target.constData(), int(port));
}

// Copies of both lists keep index and socket paired even if a slot connected to newDeviceFound
// calls done() and clears the members. readSocket then stops on a socket that is no longer listed.
void QX5200NetFinder::readPendingDatagrams() {
    log4cxx::Log4CxxPrintWrapper::print(getLogger(), log4cxx::Level::getDebug(), "read pending datagrams");
    log4cxx::helpers::ScopedBlockIndentation indentation;
    // A slot of newDeviceFound may end the finder; work on a copy of the socket list.
    const QList<QUdpSocket*> sockets = m_searchSockets;
    const QList<SearchSocketOrigin> origins = m_searchSocketOrigins;
    const qsizetype count = sockets.size();
    int budget = MAX_DATAGRAMS_PER_TURN;
    // One budget is shared by all sockets in this turn. Reading starts at m_firstSocket and
    // advances it by one per call: with 3 sockets and m_firstSocket at 1, the order is 1, 2, 0,
    // and the next call starts at 2. This way one busy socket cannot use up every turn.
    for (qsizetype step = 0; step < count && budget > 0; ++step) {
        const qsizetype index = (m_firstSocket + step) % count;
        readSocket(sockets.at(index), origins.at(index), budget);
    }
    if (count > 0)
        m_firstSocket = (m_firstSocket + 1) % count;
    // Reschedules only when the budget ran out and data is still waiting, and only if no
    // continuation is already queued.
    if (budget == 0 && hasPendingDatagrams() && !m_readContinuation.isActive())
        m_readContinuation.start();
}

bool QX5200NetFinder::hasPendingDatagrams() const {
    for (QUdpSocket* socket : m_searchSockets) {
        if (socket->hasPendingDatagrams())
            return true;
    }
    return false;
}

// Reads until the shared budget is spent, the socket has no more datagrams, or the socket has left
// m_searchSockets. Each read uses one unit of budget, even when the datagram is then dropped.
void QX5200NetFinder::readSocket(QUdpSocket* socket, const SearchSocketOrigin& origin, int& budget) {
    const SocketAddress& searchSocket = origin.localAddress;
    if (log4cxx::Log4CxxPrintWrapper::isEnabled(getLogger(), log4cxx::Level::getDebug()))
        log4cxx::Log4CxxPrintWrapper::print(getLogger(), log4cxx::Level::getDebug(),
                                            "processing search socket %s",
                                            searchSocket.toString().toUtf8().constData());
    log4cxx::helpers::ScopedBlockIndentation indentation;
    // One 64 KiB buffer is allocated once and reused for every read.
    if (m_datagram.size() != MAX_DATAGRAM_BYTES)
        m_datagram.resize(MAX_DATAGRAM_BYTES);
    QHostAddress sender;
    quint16 senderPort = 0;
    while (budget > 0 && m_searchSockets.contains(socket) && socket->hasPendingDatagrams()) {
        --budget;
        const qint64 size = socket->readDatagram(m_datagram.data(), m_datagram.size(), &sender, &senderPort);
        if (size < 0)
            break;
        // fromRawData shares m_datagram's bytes without copying them, so this view is valid only
        // until the next readDatagram overwrites the buffer.
        const QByteArray datagram = QByteArray::fromRawData(m_datagram.constData(), qsizetype(size));
        const SocketAddress deviceSocket(sender, senderPort);
        // After a broadcast search window has closed, every datagram is dropped, whether or not it
        // is a response.
        if (m_broadcastSearch && !m_searchTimer.isActive()) {
            if (m_lateLog.admit(getLogger(), log4cxx::Level::getWarn()))
                log4cxx::Log4CxxPrintWrapper::print(getLogger(), log4cxx::Level::getWarn(),
                                                    "datagram from %s came in too late => ignore it because "
                                                    "devices did not respond within %d ms",
                                                    sender.toString().toUtf8().constData(),
                                                    m_searchTimer.interval());
            continue;
        }
        if (log4cxx::Log4CxxPrintWrapper::isEnabled(getLogger(), log4cxx::Level::getTrace()))
            log4cxx::Log4CxxPrintWrapper::print(getLogger(), log4cxx::Level::getTrace(),
                                                "datagram received from %s",
                                                deviceSocket.toString().toUtf8().constData());
        if (!isSearchResponse(datagram)) {
            if (m_foreignLog.admit(getLogger(), log4cxx::Level::getWarn()))
                log4cxx::Log4CxxPrintWrapper::print(
                    getLogger(), log4cxx::Level::getWarn(),
                    "received a message from %s on %s which is no search response",
                    deviceSocket.toString().toUtf8().constData(),
                    searchSocket.toString().toUtf8().constData());
            continue;
        }
        // Checked before a record is built: a flood beyond the bound costs no more than reading it.
        if (m_foundDevices.size() >= m_maxFoundDevices) {
            if (m_overflowLog.admit(getLogger(), log4cxx::Level::getWarn()))
                log4cxx::Log4CxxPrintWrapper::print(
                    getLogger(), log4cxx::Level::getWarn(),
                    "found list full (%d records): dropped the answer from %s", m_maxFoundDevices,
                    deviceSocket.toString().toUtf8().constData());
            continue;
        }
        processSearchRequestDatagram(
            datagram, SearchResponseInfo(origin.networkAddressInfo, searchSocket, deviceSocket));
    }
}

// The sub type is read as a big-endian 16-bit value. Bytes 0x08 0x01 give 0x0801 and match; bytes
// 0x02 0x00 give 0x0200, and 0x0200 & 0x0801 is 0, so they do not match.
bool QX5200NetFinder::isSearchResponse(const QByteArray& datagram) {
    if (datagram.size() < HEADER_SIZE)
        return false;
    // The sub type's bits alone decide here; the whole header is checked when the body is decoded.
    const quint16 subType = quint16((quint8(datagram.at(2)) << 8) | quint8(datagram.at(3)));
    return (subType & SEARCH_RESPONSE_SUB_TYPE_BITS) != 0;
}

// The same as the two-argument form, but the bundle version error text is dropped.
DeviceInfoPtr QX5200NetFinder::extractDeviceInfo(const QByteArray& datagram) {
    QString ignored;
    return extractDeviceInfo(datagram, ignored);
}

// Returns a null pointer when the datagram is not a search response, when its header does not
// decode, or when it carries no record or a body that does not decode. The body is decoded from
// offset HEADER_SIZE on. The error text is cleared first, so it is non-empty only when this call
// failed to parse the bundle version.
DeviceInfoPtr QX5200NetFinder::extractDeviceInfo(const QByteArray& datagram, QString& bundleVersionError) {
    bundleVersionError.clear();
    if (!isSearchResponse(datagram))
        return {};
    const auto* data = reinterpret_cast<const uint8_t*>(datagram.constData());
    communication::SearchResponseMessage message;
    if (!message.decodeNetworkHeader(data, size_t(datagram.size())))
        return {};
    // The codec takes a header without a body as complete; an answer without the record names no unit.
    if (!message.getHeaderPointer()->hasRecord() ||
        !message.decodeNetwork(data + HEADER_SIZE, size_t(datagram.size() - HEADER_SIZE)))
        return {};
    const common_types::SearchResponse& response = message.getData();
    DeviceInfoPtr record(new DeviceInfo(nullptr));
    record->setDeviceFamily(DeviceInfo::FamilyQX5200);
    record->setDeviceIP(QHostAddress(response.getModuleIp()));
    record->setNetworkPrefixLength(response.getNetmaskCIDR());
    record->setMacAddress(fromUtf8(response.getMacAddress()));
    record->setDeviceName(fromUtf8(response.getModuleName()));
    record->setDeviceAddress(quint16(response.getModuleAddress()));
    record->setProfibusAddress(response.getProfibusAddress());
    record->setArticleNumber(fromUtf8(response.getArticleNumber()));
    record->setSerialNumber(fromUtf8(response.getSerialnumber()));
    // A fresh record is at 0.0.0, so it takes unparseable text silently; the finder reports it.
    if (!response.getBundleVersion().empty()) {
        try {
            record->setBundleVersion(SemanticVersion::parse(fromUtf8(response.getBundleVersion())));
        } catch (const SemanticVersion::ParseException& error) {
            bundleVersionError = QString::fromUtf8(error.what());
        }
    }
    record->setStaticIpAddressAssignment(response.isIPAddressingStatic() != 0);
    record->setValid(true);
    return record;
}

// The address the record gives may differ from the datagram's sender; that difference is only
// logged at debug level and both are kept. newDeviceFound is emitted before the record joins the
// found list.
void QX5200NetFinder::processSearchRequestDatagram(const QByteArray& datagram,
                                                   const SearchResponseInfo& info) {
    QString bundleVersionError;
    const DeviceInfoPtr record = extractDeviceInfo(datagram, bundleVersionError);
    if (!bundleVersionError.isEmpty() && m_bundleLog.admit(getLogger(), log4cxx::Level::getWarn()))
        log4cxx::Log4CxxPrintWrapper::print(getLogger(), log4cxx::Level::getWarn(),
                                            "could not parse bundle verison: %s",
                                            bundleVersionError.toUtf8().constData());
    if (!record) {
        if (m_undecodableLog.admit(getLogger(), log4cxx::Level::getWarn()))
            log4cxx::Log4CxxPrintWrapper::print(
                getLogger(), log4cxx::Level::getWarn(),
                "device info could not be extracted from search response message");
        return;
    }
    if (m_answerLog.admit(getLogger(), log4cxx::Level::getInfo())) {
        const QNetworkAddressEntry entry = info.networkAddressInfo().networkAddressEntry();
        log4cxx::Log4CxxPrintWrapper::print(
            getLogger(), log4cxx::Level::getInfo(), "search response received: %s on %s",
            record->getIdentifierString().toUtf8().constData(),
            QStringLiteral("%1/%2 (%3)")
                .arg(entry.ip().toString())
                .arg(entry.prefixLength())
                .arg(info.networkAddressInfo().networkInterface().humanReadableName())
                .toUtf8()
                .constData());
    }
    if (record->getDeviceIP() != info.deviceSocket().ip() &&
        log4cxx::Log4CxxPrintWrapper::isEnabled(getLogger(), log4cxx::Level::getDebug()))
        log4cxx::Log4CxxPrintWrapper::print(getLogger(), log4cxx::Level::getDebug(),
                                            "search response from %s names the unit address %s",
                                            info.deviceSocket().toString().toUtf8().constData(),
                                            record->getDeviceIP().toString().toUtf8().constData());
    record->appendSearchResponseInfo(info);
    Q_EMIT newDeviceFound(record);
    addToFoundDevicesList(record);
}

void QX5200NetFinder::addToFoundDevicesList(const DeviceInfoPtr& record) {
    // Every answer is a new record, so each one is appended; a unit that answers through two
    // networks is listed twice, and the consumers merge by unit. The bound is checked on reading.
    m_foundDevices.append(record);
}

// Negative limits become 0; a limit of 0 makes readSocket drop every answer, because any list size
// is at least 0.
void QX5200NetFinder::setMaxFoundDevices(int maxFoundDevices) {
    m_maxFoundDevices = qMax(0, maxFoundDevices);
}

// Returns the first entry whose IP equals the socket's local address, or a default-constructed one
// when no entry matches.
NetworkAddressInfo QX5200NetFinder::findNetworkAddressInfoFromSocket(const QUdpSocket* socket) const {
    for (const NetworkAddressInfo& info : m_networkAddressInfos) {
        if (info.networkAddressEntry().ip() == socket->localAddress())
            return info;
    }
    return {};
}

// The found list is moved out and cleared before the signal, so a slot that starts a new search
// begins with an empty list. The count is kept so the next broadcast search can reserve space for
// about as many records.
void QX5200NetFinder::handleSearchRequestTimeout() {
    log4cxx::Log4CxxPrintWrapper::print(getLogger(), log4cxx::Level::getInfo(),
                                        "search request done => %d module(s) found within %d ms",
                                        int(m_foundDevices.size()), m_searchTimer.interval());
    const DeviceInfoPtrList found = std::move(m_foundDevices);
    m_foundDevices.clear();
    m_lastFoundCount = found.size();
    Q_EMIT searchResultReceived(found);
}

const log4cxx::LoggerPtr& QX5200NetFinder::getLogger() {
    // Created on the first call and shared by all finders.
    static const log4cxx::LoggerPtr logger = log4cxx::Logger::getLogger("quorix.Scanlet.QX5200NetFinder");
    return logger;
}

} // namespace quorix::Scanlet
