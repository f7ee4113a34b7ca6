/*
 * Drives the configuration of one unit from the GUI. A broadcast search through the lazily made
 * finder fills m_foundDevices, keyed by serial number plus MAC, and a second find of the same unit
 * merges its search paths. setCurrentDevice picks the unit and binds the UDP socket to the local
 * address of its first search path. Requests for module settings and network configuration go out
 * as datagrams, each with a random transaction id, a pending entry and a single-shot timer; an
 * answer or a time-out removes both and returns to READY. Firmware, backup and restore jobs are
 * handed to DeviceConfiguratorJobs. The post-update wait keeps asking the updater until the unit
 * answers or the wait runs out.
 */
#include "configlet/DeviceConfigurator.h"

#include "ConfigurationAnswer.h"
#include "DeviceConfiguratorJobs.h"
#include "configlet/ssh/HostKeyStore.h"

#include "logtap/Log4CxxPrintWrapper.h"
#include "logtap/QtAssert.h"

#include <communication/configlet/IPConfigurationMessage.h>
#include <communication/configlet/ModuleSettingsMessage.h>
#include <scanlet/DeviceInfoUpdater.h>
#include <scanlet/qx5200/QX5200NetFinder.h>

#include <QMetaEnum>
#include <QNetworkDatagram>
#include <QRandomGenerator>
#include <QTimer>
#include <QUdpSocket>

using log4cxx::Level;
using log4cxx::Log4CxxPrintWrapper;
using quorix::Scanlet::DeviceInfoPtr;
using quorix::Scanlet::SearchResponseInfo;

namespace quorix::Configlet {

namespace {

// Copies the encoder's bytes into a QByteArray, so the result does not depend on the vector's
// lifetime.
QByteArray bytesOf(const std::vector<uint8_t>& encoded) {
    return QByteArray(reinterpret_cast<const char*>(encoded.data()), qsizetype(encoded.size()));
}

// A request to the unit with the MAC address: header, MAC and the record as fill leaves it.
template <class Message, class Fill>
QByteArray encodeRequest(communication::TMessageBaseType baseType, const QString& mac, quint16 transactionId,
                         Fill fill) {
    Message message;
    message.setupCommonHeader(1, baseType, 0, 0);
    message.setMAC(mac.toStdString());
    // This id is what readPendingDatagram later looks up in m_pendingTransactions to match the
    // answer to its request.
    message.getHeaderPointer()->setTransactionID(transactionId);
    fill(message.getData());
    return bytesOf(message.encode());
}

// Gives the enum key for logging, or "?" for a value the enum does not name, so a %s argument is
// never null.
template <class Enum>
const char* keyName(Enum value) {
    const char* key = QMetaEnum::fromType<Enum>().valueToKey(int(value));
    return key ? key : "?";
}

} // namespace

// The timers and the socket are children of this object and go with it; the jobs object is deleted
// explicitly in the destructor.
DeviceConfigurator::DeviceConfigurator(QObject* parent)
    : QObject(parent)
    , m_socket(new QUdpSocket(this))
    , m_idleTimer(new QTimer(this))
    , m_postUpdateTimer(new QTimer(this))
    , m_jobs(new DeviceConfiguratorJobs(this)) {
    // Each type is registered under both spellings, so a queued connection that names either one
    // can carry it.
    qRegisterMetaType<State>("State");
    qRegisterMetaType<State>("DeviceConfigurator::State");
    qRegisterMetaType<IpAssignment>("IpAssignment");
    qRegisterMetaType<NetworkConfiguration>("NetworkConfiguration");
    qRegisterMetaType<NetworkConfiguration>("DeviceConfigurator::NetworkConfiguration");
    m_idleTimer->setSingleShot(true);
    connect(m_idleTimer, &QTimer::timeout, this, &DeviceConfigurator::switchBackToIdle);
    m_postUpdateTimer->setSingleShot(true);
    connect(m_postUpdateTimer, &QTimer::timeout, this, &DeviceConfigurator::askAfterUpdate);
    connect(m_socket, &QUdpSocket::stateChanged, this, &DeviceConfigurator::socketStateChanged);
    connect(m_socket, &QUdpSocket::errorOccurred, this, &DeviceConfigurator::onSocketError);
    connect(m_socket, &QUdpSocket::readyRead, this, &DeviceConfigurator::readPendingDatagram);
}

// The post-update wait ends first, which stops its timer and disconnects the updater. The finder
// is told done() only when init() succeeded.
DeviceConfigurator::~DeviceConfigurator() {
    endPostUpdateWait();
    delete m_jobs;
    m_jobs = nullptr;
    if (m_finder && m_finder->isInitialized())
        m_finder->done();
    m_foundDevices.clear();
    m_pendingTransactions.clear();
}

// A function-local static: the logger is looked up once, on first use.
const log4cxx::LoggerPtr& DeviceConfigurator::getLogger() {
    static const log4cxx::LoggerPtr logger =
        log4cxx::Logger::getLogger("quorix.Configlet.DeviceConfigurator");
    return logger;
}

// An explicitly set store takes precedence; without one, every call returns the shared default
// store.
QSharedPointer<HostKeyStore> DeviceConfigurator::hostKeyStore() const {
    return m_hostKeyStore ? m_hostKeyStore : HostKeyStore::defaultStore();
}

void DeviceConfigurator::setHostKeyStore(const QSharedPointer<HostKeyStore>& store) {
    m_hostKeyStore = store;
}

bool DeviceConfigurator::acceptHostKey(const QString& identity, const QString& fingerprint) {
    return hostKeyStore()->accept(identity, fingerprint);
}

// Both checks are answered by the same m_jobs->canStart(), so a firmware update and a backup are
// allowed under the same conditions.
bool DeviceConfigurator::canUpdateFirmware() const {
    return m_jobs->canStart();
}

bool DeviceConfigurator::canCreateOrRestoreBackup() const {
    return m_jobs->canStart();
}

bool DeviceConfigurator::updateFirmware(const QString& pathToUpdate) {
    return m_jobs->start(DeviceConfiguratorJobs::Kind::FirmwareUpdate, pathToUpdate);
}

bool DeviceConfigurator::createBackup(const QString& destinationPath) {
    return m_jobs->start(DeviceConfiguratorJobs::Kind::BackupCreation, destinationPath);
}

bool DeviceConfigurator::restoreBackup(const QString& pathToBackupFile) {
    return m_jobs->start(DeviceConfiguratorJobs::Kind::BackupRestoration, pathToBackupFile);
}

bool DeviceConfigurator::abortJob() {
    return m_jobs->abort();
}

bool DeviceConfigurator::checkSshClientAvailability() {
    return m_jobs->checkSshClientAvailability();
}

void DeviceConfigurator::setFirmwareUpdateTimeoutForTesting(int milliseconds) {
    m_jobs->setFirmwareUpdateTimeout(milliseconds);
}

// The retry spacing and the total length of the post-update wait that notFoundAfterUpdate compares
// against.
void DeviceConfigurator::setPostUpdateWaitForTesting(int retryMilliseconds, int totalMilliseconds) {
    m_postUpdateRetryMs = retryMilliseconds;
    m_postUpdateWaitMs = totalMilliseconds;
}

// Setting the current state again emits nothing. Otherwise the signal with the new and old state
// comes first, then the one without arguments.
void DeviceConfigurator::setState(State state) {
    if (state == m_state)
        return;
    const State oldState = m_state;
    m_state = state;
    Q_EMIT stateChanged(state, oldState);
    Q_EMIT stateChanged();
}

// Fired by the single-shot idle timer that findDevices and refreshDeviceInfo start; askAfterUpdate
// stops it so the wait is not cut short.
void DeviceConfigurator::switchBackToIdle() {
    setState(READY);
}

// Serial number and MAC are concatenated without a separator. For example, "A17" and "00:1b" give
// "A1700:1b".
QString DeviceConfigurator::keyOf(const DeviceInfoPtr& record) {
    return record->getSerialNumber() + record->getMacAddress();
}

// Made, initialised and connected on the first call only, so later calls never add a second
// connection to onDeviceFound.
Scanlet::QX5200NetFinder* DeviceConfigurator::finder() {
    if (!m_finder) {
        m_finder = new Scanlet::QX5200NetFinder(this);
        m_finder->init();
        connect(m_finder, &Scanlet::QX5200NetFinder::newDeviceFound, this,
                &DeviceConfigurator::onDeviceFound);
    }
    return m_finder;
}

// Creating the updater also creates the finder, since the updater is built on it.
Scanlet::DeviceInfoUpdater* DeviceConfigurator::updater() {
    if (!m_updater)
        m_updater = new Scanlet::DeviceInfoUpdater(finder(), this);
    return m_updater;
}

// Only allowed in READY. The old list is dropped before the broadcast, so every unit that answers
// is announced again through newDeviceFound.
bool DeviceConfigurator::findDevices() {
    if (m_state != READY)
        return false;
    clearFoundDevices();
    finder()->sendSearchRequest(QHostAddress(QHostAddress::Broadcast), configurationPort);
    setState(SEARCHING);
    m_idleTimer->start(searchDurationMs);
    return true;
}

void DeviceConfigurator::clearFoundDevices() {
    m_foundDevices.clear();
}

// A new key is stored and announced. A repeat of a known key only merges its search paths into the
// stored record, without a signal.
void DeviceConfigurator::onDeviceFound(const DeviceInfoPtr& record) {
    if (!record)
        return;
    const QString key = keyOf(record);
    const auto stored = m_foundDevices.constFind(key);
    if (stored == m_foundDevices.constEnd()) {
        m_foundDevices.insert(key, record);
        Q_EMIT newDeviceFound(record);
        return;
    }
    mergeFoundRecord(*stored, record);
}

// The order of the search paths matters because rebindSocket binds to the first one. If the stored
// record already has a local address in the unit's subnet, the new paths go to the end and the
// working path stays first. Otherwise the new paths go to the front.
void DeviceConfigurator::mergeFoundRecord(const DeviceInfoPtr& stored, const DeviceInfoPtr& found) {
    if (stored->hasSearchResponseInfos()) {
        const SearchResponseInfo& first = stored->getSearchResponseInfos().constFirst();
        Log4CxxPrintWrapper::print(
            getLogger(), Level::getTrace(), "the device has already been found by %s",
            qPrintable(first.networkAddressInfo().networkInterface().humanReadableName()));
    }
    if (hasLocalIpInSameSubnet(stored)) {
        Log4CxxPrintWrapper::print(getLogger(), Level::getTrace(),
                                   "    which has already an ip address in the device's subnet => keep it "
                                   "but add search response infos");
        stored->appendSearchResponseInfos(found->getSearchResponseInfos());
    } else {
        Log4CxxPrintWrapper::print(
            getLogger(), Level::getTrace(),
            "    which had no ip address in the device's subnet yet => replace with new but "
            "attach old search response infos");
        stored->prependSearchResponseInfos(found->getSearchResponseInfos());
    }
}

bool DeviceConfigurator::hasLocalIpInSameSubnet(const DeviceInfoPtr& record) {
    if (!record->hasSearchResponseInfos()) {
        Log4CxxPrintWrapper::print(
            getLogger(), Level::getWarn(),
            "could not do subnet check - no search response info present for device %s (%s)",
            qPrintable(record->getDeviceName()), qPrintable(record->getDeviceIP().toString()));
        return true;
    }
    const QHostAddress device = record->getDeviceIP();
    const int devicePrefix = record->getNetworkPrefixLength();
    for (const SearchResponseInfo& info : record->getSearchResponseInfos()) {
        const QNetworkAddressEntry local = info.networkAddressInfo().networkAddressEntry();
        if (local.ip().isNull() || device.isNull() || local.prefixLength() < 0 || devicePrefix < 0)
            continue;
        if (device.isInSubnet(local.ip(), local.prefixLength()) &&
            local.ip().isInSubnet(device, devicePrefix))
            return true;
    }
    return false;
}

// Unicast to the unit when a local interface shares its subnet; otherwise broadcast, so a unit
// outside every local subnet can still hear the request.
QHostAddress DeviceConfigurator::requestTarget(const DeviceInfoPtr& record) {
    return hasLocalIpInSameSubnet(record) ? record->getDeviceIP() : QHostAddress(QHostAddress::Broadcast);
}

// Id 0 means "no id", so the search runs over 1..65535. It starts at a random value and walks
// forward, wrapping 65535 to 1. For example, with 7 and 8 pending, a draw of 7 gives 9. When all
// 65535 ids are pending, it returns 0.
quint16 DeviceConfigurator::nextTransactionId(const QMap<quint16, QByteArray>& pending) {
    if (pending.size() >= 65535)
        return 0;
    quint16 id = quint16(QRandomGenerator::global()->bounded(1, 65536));
    while (pending.contains(id))
        id = id == 65535 ? 1 : quint16(id + 1);
    return id;
}

// Any post-update wait ends here, even when the same unit is set again. If the wait had already
// asked, the state was REFRESH_CURRENT_DEVICE_INFO and is put back to READY.
void DeviceConfigurator::setCurrentDevice(const DeviceInfoPtr& record) {
    if (m_postUpdateClock.isValid()) {
        const bool asking = m_askedAfterUpdate;
        endPostUpdateWait();
        if (asking)
            setState(READY);
    }
    if (record == m_currentDevice)
        return;
    m_currentDevice = record;
    if (record) {
        Log4CxxPrintWrapper::print(getLogger(), Level::getInfo(), "current device changed to %s",
                                   qPrintable(record->getIdentifierString()));
        // A new unit may be reached through another interface, so the sending socket is rebound to
        // match its first search path.
        rebindSocket();
    } else {
        Log4CxxPrintWrapper::print(getLogger(), Level::getDebug(), "current device has been unset");
    }
    Q_EMIT currentDeviceChanged(record);
}

void DeviceConfigurator::rebindSocket() {
    if (!m_currentDevice)
        return;
    // Without a path there is no local address to send from: never the wildcard, which would reach
    // every interface.
    QHostAddress local;
    // The first search path decides the interface; mergeFoundRecord keeps the reachable one first.
    if (m_currentDevice->hasSearchResponseInfos())
        local = m_currentDevice->getSearchResponseInfos().constFirst().searchSocket().ip();
    // A socket bound to another address is closed, so the bind below can use the new one; a socket
    // already on the right address is kept.
    if (m_socket->state() == QAbstractSocket::BoundState && m_socket->localAddress() != local)
        m_socket->close();
    if (m_socket->state() == QAbstractSocket::BoundState)
        return;
    // Port 0 lets the system choose a free local port. A null or AnyIPv4 address is refused, and
    // so is a failed bind; both leave the socket unbound, so canSendRequest is false.
    if (!local.isNull() && local != QHostAddress(QHostAddress::AnyIPv4) && m_socket->bind(local, 0)) {
        Log4CxxPrintWrapper::print(getLogger(), Level::getInfo(), "sending socket bound to %s:%d",
                                   qPrintable(m_socket->localAddress().toString()),
                                   int(m_socket->localPort()));
    } else {
        Log4CxxPrintWrapper::print(getLogger(), Level::getError(), "could not bind sending socket");
    }
}

void DeviceConfigurator::socketStateChanged(QAbstractSocket::SocketState socketState) {
    Log4CxxPrintWrapper::print(getLogger(), Level::getTrace(), "socket state changed to: %s (%d)",
                               keyName(socketState), int(socketState));
}

void DeviceConfigurator::onSocketError(QAbstractSocket::SocketError socketError) {
    Log4CxxPrintWrapper::print(getLogger(), Level::getWarn(), "socket error occured: %s (%d)",
                               keyName(socketError), int(socketError));
}

// All requests need READY, a current unit and a bound socket; no request can start while another
// one is running.
bool DeviceConfigurator::canSendRequest() const {
    return m_state == READY && m_currentDevice && m_socket->state() == QAbstractSocket::BoundState;
}

// The idle timer brings the state back to READY after refreshDurationMs, whether or not the
// updater answered.
bool DeviceConfigurator::refreshDeviceInfo() {
    if (!canSendRequest())
        return false;
    askUpdater(&DeviceConfigurator::deviceInfoUpdated, &DeviceConfigurator::deviceNotFoundAnymore);
    setState(REFRESH_CURRENT_DEVICE_INFO);
    m_idleTimer->start(refreshDurationMs);
    return true;
}

// Old connections are dropped first, so exactly one pair of slots hears the answer. For example, a
// refresh goes to deviceInfoUpdated, and a post-update ask goes to answeredAfterUpdate.
void DeviceConfigurator::askUpdater(void (DeviceConfigurator::*found)(const DeviceInfoPtr&),
                                    void (DeviceConfigurator::*notFound)()) {
    Scanlet::DeviceInfoUpdater* const deviceUpdater = updater();
    disconnect(deviceUpdater, nullptr, this, nullptr);
    connect(deviceUpdater, &Scanlet::DeviceInfoUpdater::deviceInfoUpdated, this, found);
    connect(deviceUpdater, &Scanlet::DeviceInfoUpdater::notFound, this, notFound);
    deviceUpdater->updateDeviceInfo(m_currentDevice);
}

// The valid clock marks the wait as active. The first ask comes after postUpdateDelayMs, to give
// the unit time before it is asked again.
void DeviceConfigurator::startPostUpdateWait() {
    m_postUpdateClock.start();
    m_askedAfterUpdate = false;
    m_postUpdateTimer->start(postUpdateDelayMs);
}

// Does nothing when no wait is active. Disconnecting the updater keeps a late answer away from the
// post-update slots.
void DeviceConfigurator::endPostUpdateWait() {
    if (!m_postUpdateClock.isValid())
        return;
    m_postUpdateClock.invalidate();
    m_postUpdateTimer->stop();
    if (m_updater)
        disconnect(m_updater, nullptr, this, nullptr);
}

void DeviceConfigurator::askAfterUpdate() {
    // The first request is the refresh that follows every update: it needs a configurator at rest.
    if (!m_askedAfterUpdate && !canSendRequest()) {
        endPostUpdateWait();
        return;
    }
    // Later asks skip the readiness check, because the state is still REFRESH_CURRENT_DEVICE_INFO
    // from the previous ask. Stopping the idle timer keeps it from returning to READY in the
    // middle of the wait.
    m_askedAfterUpdate = true;
    m_idleTimer->stop();
    // Marks when this ask went out, so the next retry can be spaced from it rather than from the
    // answer.
    m_lastAsk.start();
    askUpdater(&DeviceConfigurator::answeredAfterUpdate, &DeviceConfigurator::notFoundAfterUpdate);
    setState(REFRESH_CURRENT_DEVICE_INFO);
}

void DeviceConfigurator::answeredAfterUpdate(const DeviceInfoPtr& record) {
    endPostUpdateWait();
    deviceInfoUpdated(record);
    setState(READY);
}

void DeviceConfigurator::notFoundAfterUpdate() {
    // The unit may still be restarting its firmware and maintenance program: keep it while there is time.
    const qint64 waited = m_postUpdateClock.elapsed();
    const QByteArray unit = m_currentDevice->getIdentifierString().toLocal8Bit();
    // Once the whole wait is used up, the unit is dropped from the list and the configurator
    // returns to READY.
    if (waited >= m_postUpdateWaitMs) {
        Log4CxxPrintWrapper::print(getLogger(), Level::getWarn(),
                                   "%s did not come back within %d s after the firmware update",
                                   unit.constData(), m_postUpdateWaitMs / 1000);
        endPostUpdateWait();
        deviceNotFoundAnymore();
        setState(READY);
        return;
    }
    // The next ask keeps the retry spacing from the last one, but never goes past the end of the
    // wait. For example, with retry 5000 ms, the last ask 1200 ms ago, and 58000 of 60000 ms
    // waited: min(3800, 2000) = 2000 ms. A negative value becomes 0.
    const int delay =
        int(qBound<qint64>(0, m_postUpdateRetryMs - m_lastAsk.elapsed(), m_postUpdateWaitMs - waited));
    Log4CxxPrintWrapper::print(getLogger(), Level::getInfo(),
                               "%s has not answered since the firmware update - asking again in %d ms",
                               unit.constData(), delay);
    m_postUpdateTimer->start(delay);
}

// The entry under the old key is replaced by the new record under its own key; a null record only
// removes the old one. This sets m_currentDevice directly, so currentDeviceChanged is not emitted
// and the socket is not rebound.
void DeviceConfigurator::deviceInfoUpdated(const DeviceInfoPtr& record) {
    if (m_currentDevice)
        m_foundDevices.remove(keyOf(m_currentDevice));
    if (record)
        m_foundDevices.insert(keyOf(record), record);
    m_currentDevice = record;
    Q_EMIT deviceInfoChanged();
}

void DeviceConfigurator::deviceNotFoundAnymore() {
    if (m_currentDevice)
        m_foundDevices.remove(keyOf(m_currentDevice));
    m_currentDevice.reset();
    Q_EMIT deviceInfoChanged();
}

// 0 means no request may go out now: the configurator is not ready or every id is pending. The id
// is only entered as pending when sendMessage writes it.
quint16 DeviceConfigurator::reserveTransactionId() const {
    return canSendRequest() ? nextTransactionId(m_pendingTransactions) : 0;
}

bool DeviceConfigurator::changeModuleSettings(const ModuleSettings& settings) {
    const quint16 id = reserveTransactionId();
    if (id == 0)
        return false;
    const QByteArray bytes = encodeRequest<communication::configlet::ModuleSettingsMessage>(
        communication::COMMAND, m_currentDevice->getMacAddress(), id,
        [&settings](common_types::configlet::ModuleSettings& record) {
            // The module name is sent as UTF-8 bytes.
            record.setModuleName(settings.moduleName.toUtf8().toStdString());
            record.setModuleAddress(settings.moduleAddress);
            record.setProfibusAddress(settings.profibusAddress);
        });
    return sendRequest(bytes, id, moduleSettingsTimeoutMs, CHANGING_MODULE_SETTINGS);
}

bool DeviceConfigurator::fetchNetworkConfiguration() {
    const quint16 id = reserveTransactionId();
    if (id == 0)
        return false;
    const QByteArray bytes = encodeRequest<communication::configlet::IPConfigurationMessage>(
        communication::REQUEST, m_currentDevice->getMacAddress(), id,
        [](common_types::configlet::IPConfiguration&) {});
    return sendRequest(bytes, id, fetchTimeoutMs, FETCHING_NETWORK_CONFIGURATION);
}

bool DeviceConfigurator::changeNetworkConfiguration(const NetworkConfiguration& configuration) {
    const quint16 id = reserveTransactionId();
    if (id == 0)
        return false;
    const QByteArray bytes = encodeRequest<communication::configlet::IPConfigurationMessage>(
        communication::COMMAND, m_currentDevice->getMacAddress(), id,
        [&configuration](common_types::configlet::IPConfiguration& record) {
            // A DHCP command carries no addresses. A static one sets only the addresses that are
            // not null, leaving the others unset in the record.
            if (configuration.ipAssignment == DHCP_ASSIGNMENT) {
                record.setIPconfig(common_types::configlet::IPConfiguration::DHCP);
                return;
            }
            record.setIPconfig(common_types::configlet::IPConfiguration::STATIC);
            if (!configuration.ipAddress.isNull())
                record.setIpAddress(configuration.ipAddress.toString().toStdString());
            if (!configuration.subnetMask.isNull())
                record.setSubnetMask(configuration.subnetMask.toString().toStdString());
            if (!configuration.gateway.isNull())
                record.setStandardGateWay(configuration.gateway.toString().toStdString());
        });
    return sendRequest(bytes, id, networkChangeTimeoutMs, CHANGING_NETWORK_CONFIGURATION);
}

// The state changes only after the datagram went out, so a failed send leaves the configurator in
// READY.
bool DeviceConfigurator::sendRequest(const QByteArray& bytes, quint16 transactionId, int timeoutMs,
                                     State state) {
    if (!sendMessage(bytes, transactionId, timeoutMs))
        return false;
    m_lastRequestTimedOut = false;
    setState(state);
    return true;
}

bool DeviceConfigurator::sendMessage(const QByteArray& bytes, quint16 transactionId, int timeoutMs) {
    // The id is entered as pending before the write and removed again if the write falls short.
    if (transactionId != 0)
        m_pendingTransactions.insert(transactionId, bytes);
    QHostAddress target = requestTarget(m_currentDevice);
    // A socket on loopback never sends a broadcast: that would leave through another interface.
    if (target == QHostAddress(QHostAddress::Broadcast) && m_socket->localAddress().isLoopback())
        target = m_currentDevice->getDeviceIP();
    const qint64 written = m_socket->writeDatagram(bytes, target, configurationPort);
    // A short write or -1 both count as failure; no timer is started in that case.
    if (written != bytes.size()) {
        m_pendingTransactions.remove(transactionId);
        Log4CxxPrintWrapper::print(
            getLogger(), Level::getError(),
            "new module settings could not be sent (expected to write %d bytes, %d bytes actually written)",
            int(bytes.size()), int(written));
        return false;
    }
    Log4CxxPrintWrapper::print(getLogger(), Level::getInfo(),
                               "module settings update message successfully sent - waiting for response ...");
    Log4CxxPrintWrapper::print(getLogger(), Level::getTrace(), "module settings transaction id: %d (%#04x)",
                               int(transactionId), unsigned(transactionId));
    if (transactionId != 0) {
        // One single-shot timer per transaction, owned by this object. The lambda captures the id,
        // so the time-out knows which request it ends.
        auto* timer = new QTimer(this);
        timer->setSingleShot(true);
        connect(timer, &QTimer::timeout, this,
                [this, transactionId] { onTransactionTimeout(transactionId); });
        m_transactionTimers.insert(transactionId, timer);
        timer->start(timeoutMs);
    }
    return true;
}

void DeviceConfigurator::stopTransactionTimer(quint16 transactionId) {
    // take() removes the entry from the map. deleteLater is used because this runs from inside the
    // timer's own timeout.
    if (QTimer* timer = m_transactionTimers.take(transactionId)) {
        timer->stop();
        timer->deleteLater();
    }
}

void DeviceConfigurator::readPendingDatagram() {
    // The loop reads until the socket is drained, so one readyRead handles every queued datagram.
    while (m_socket->hasPendingDatagrams()) {
        const QByteArray datagram = m_socket->receiveDatagram().data();
        // Only the first 64 bytes are written to the trace log.
        QX_LOG_TRACE(getLogger(), "datagram received (%d bytes): %s", int(datagram.size()),
                     datagram.left(64).toHex(' ').constData());
        const ConfigurationAnswer answer = ConfigurationAnswer::parse(datagram);
        if (answer.kind() == ConfigurationAnswer::Kind::TooShort) {
            Log4CxxPrintWrapper::print(
                getLogger(), Level::getTrace(),
                "no protocol message because datagram is shorter than the message header length");
            continue;
        }
        if (answer.kind() == ConfigurationAnswer::Kind::Unsupported) {
            Log4CxxPrintWrapper::print(getLogger(), Level::getTrace(),
                                       "unsupported protocol message received (type: %#04X)",
                                       unsigned(answer.messageType()));
            continue;
        }
        Log4CxxPrintWrapper::print(getLogger(), Level::getDebug(),
                                   "new protocol message received (type: %#04X)",
                                   unsigned(answer.messageType()));
        // A datagram without a known id is dropped; the ones behind it are still read, so a unit that sends
        // such datagrams cannot hold back the answer that follows.
        if (answer.transactionId() == 0) {
            if (m_missingIdLines.admit(getLogger(), Level::getWarn()))
                Log4CxxPrintWrapper::print(getLogger(), Level::getWarn(), "transaction id is missing");
            continue;
        }
        // For example, this catches an answer that arrives after its time-out has already removed
        // the id.
        if (!m_pendingTransactions.contains(answer.transactionId())) {
            if (m_unknownIdLines.admit(getLogger(), Level::getWarn()))
                Log4CxxPrintWrapper::print(getLogger(), Level::getWarn(),
                                           "transaction id is unknown / has no corresponding message: %#04X",
                                           unsigned(answer.transactionId()));
            continue;
        }
        handleAnswer(datagram, answer);
    }
}

void DeviceConfigurator::handleAnswer(const QByteArray& datagram, const ConfigurationAnswer& answer) {
    // The expected sub type follows from the request that is running. In any other state the
    // answer is ignored and its transaction stays pending.
    quint16 expectedSubType = 0;
    switch (m_state) {
    case CHANGING_MODULE_SETTINGS:
        expectedSubType = ConfigurationAnswer::moduleSettingsSubType;
        break;
    case FETCHING_NETWORK_CONFIGURATION:
    case CHANGING_NETWORK_CONFIGURATION:
        expectedSubType = ConfigurationAnswer::networkConfigurationSubType;
        break;
    default:
        QX_ASSERT_WARN("not implemented yet / unexpected messsage received");
        return;
    }
    // An answer of the wrong kind leaves the transaction pending: its time-out ends the operation.
    if (answer.subType() != expectedSubType) {
        if (m_wrongTypeLines.admit(getLogger(), Level::getWarn()))
            Log4CxxPrintWrapper::print(getLogger(), Level::getWarn(), "received message of wrong type");
        return;
    }
    // Once answered, the transaction is cleared, so its timer, if it still fires, finds nothing to
    // remove.
    m_pendingTransactions.remove(answer.transactionId());
    stopTransactionTimer(answer.transactionId());
    const bool success = answer.isSuccess();
    switch (m_state) {
    case CHANGING_MODULE_SETTINGS:
        if (success) {
            Log4CxxPrintWrapper::print(getLogger(), Level::getInfo(), "module settings changed successfully");
            Q_EMIT moduleSettingsChanged();
            // READY has to come first, because refreshDeviceInfo only starts when canSendRequest
            // holds.
            setState(READY);
            refreshDeviceInfo();
        } else {
            Log4CxxPrintWrapper::print(getLogger(), Level::getError(),
                                       "module settings could not be changed");
            Q_EMIT moduleSettingsChangeFailed();
            setState(READY);
        }
        return;
    case FETCHING_NETWORK_CONFIGURATION:
        if (success) {
            finishNetworkConfigurationFetch(datagram);
        } else {
            Log4CxxPrintWrapper::print(getLogger(), Level::getError(),
                                       "network configuration could not be fetched");
            Q_EMIT fetchingNetworkConfigurationFailed();
            setState(READY);
        }
        return;
    case CHANGING_NETWORK_CONFIGURATION:
        if (success) {
            Log4CxxPrintWrapper::print(getLogger(), Level::getInfo(),
                                       "network configuration changed successfully");
            Q_EMIT networkConfigurationChanged();
        } else {
            Log4CxxPrintWrapper::print(getLogger(), Level::getError(),
                                       "network configuration could not be changed");
            Q_EMIT networkConfigurationChangeFailed();
        }
        setState(READY);
        return;
    default:
        return;
    }
}

void DeviceConfigurator::finishNetworkConfigurationFetch(const QByteArray& datagram) {
    Log4CxxPrintWrapper::print(getLogger(), Level::getDebug(), "network configuration received");
    NetworkConfiguration configuration;
    common_types::configlet::IPConfiguration record;
    if (ConfigurationAnswer::decodeNetworkConfiguration(datagram, record)) {
        Log4CxxPrintWrapper::print(getLogger(), Level::getInfo(),
                                   "network configuration fetched successfully");
        // 0 maps to DHCP_ASSIGNMENT and every other value to STATIC_ASSIGNMENT; 2 and 3 are also
        // logged as unsupported.
        const int assignment = int(record.getIPconfig());
        // Anything but DHCP keeps the unit's addresses when sent back unchanged.
        configuration.ipAssignment = assignment == 0 ? DHCP_ASSIGNMENT : STATIC_ASSIGNMENT;
        if (assignment == 2 || assignment == 3)
            Log4CxxPrintWrapper::print(getLogger(), Level::getWarn(),
                                       "unsupported IP assignment type received (%d)", assignment);
        configuration.ipAddress = QHostAddress(QString::fromStdString(record.getIpAddress()));
        configuration.subnetMask = QHostAddress(QString::fromStdString(record.getSubnetMask()));
        configuration.gateway = QHostAddress(QString::fromStdString(record.getStandardGateWay()));
    } else {
        Log4CxxPrintWrapper::print(
            getLogger(), Level::getWarn(),
            "could not decode network configuration (maybe an old device configurator on "
            "QX5200 side is used)");
        Log4CxxPrintWrapper::print(getLogger(), Level::getInfo(),
                                   "using network configuration from search response");
        // The fallback takes the address and netmask from the search response. The gateway is
        // AnyIPv4, since the search gives none.
        configuration.ipAssignment = STATIC_ASSIGNMENT;
        configuration.ipAddress = m_currentDevice->getDeviceIP();
        configuration.subnetMask = m_currentDevice->getNetmask();
        configuration.gateway = QHostAddress(QHostAddress::AnyIPv4);
    }
    Q_EMIT networkConfigurationReceived(configuration);
    setState(READY);
}

void DeviceConfigurator::onTransactionTimeout(int transactionId) {
    // The id travels through the lambda as an int and is narrowed back to the 16-bit value it came
    // from.
    const quint16 id = quint16(transactionId);
    stopTransactionTimer(id);
    // An answer came first: its timer has nothing left to end.
    if (!m_pendingTransactions.remove(id))
        return;
    // Records that the last request ended by time-out; sendRequest clears it when the next request
    // goes out.
    m_lastRequestTimedOut = true;
    switch (m_state) {
    case CHANGING_MODULE_SETTINGS:
        Log4CxxPrintWrapper::print(getLogger(), Level::getError(), "module settings could not be changed");
        Q_EMIT moduleSettingsChangeFailed();
        break;
    case FETCHING_NETWORK_CONFIGURATION:
        Log4CxxPrintWrapper::print(getLogger(), Level::getError(),
                                   "network configuration could not be fetched");
        Q_EMIT fetchingNetworkConfigurationFailed();
        break;
    case CHANGING_NETWORK_CONFIGURATION:
        Log4CxxPrintWrapper::print(getLogger(), Level::getError(),
                                   "network configuration could not be changed");
        Q_EMIT networkConfigurationChangeFailed();
        break;
    default:
        QX_ASSERT_WARN("not implemented yet");
        break;
    }
    Log4CxxPrintWrapper::print(getLogger(), Level::getTrace(), "transaction (%#04X) timed out", unsigned(id));
    // Every time-out, in any state, ends with the configurator back in READY.
    setState(READY);
}

} // namespace quorix::Configlet
