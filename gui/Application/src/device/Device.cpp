/*
 * Ties one device's connection, message dispatcher and applications together. init builds the
 * connection and the dispatcher, registers the device, balancing and data monitoring
 * sub-protocols, hands them to the applications, and routes TCP and UDP data into the dispatcher.
 * done detaches and frees them again, and the Device cannot be initialized afterwards. Requests
 * pass through checkNotReleased, which also ensures the protocols exist. On each connect the
 * current state is requested and the device protocol's answers are followed; answers that are not
 * error responses update the cached identification and HMI lock state, whose change signals fire
 * only when the value differs.
 */
#include "device/Device.h"

#include "QX5200Protocol/BalancingProtocol.h"
#include "QX5200Protocol/DataMonitoringProtocol.h"
#include "QX5200Protocol/DeviceProtocol.h"
#include "QX5200Protocol/QX5200Protocol.h"
#include "QX5200Protocol/messages/Balancing/CBalAdditionalIdentification.h"
#include "QX5200Protocol/messages/general/CAliveType.h"
#include "QX5200Protocol/messages/general/ClientConfiguration.h"
#include "QX5200Protocol/messages/logging/CLogMessage.h"
#include "balancing/BalancingApplication.h"
#include "datamonitoring/DataMonitoringApplication.h"
#include "device/DeviceConnection.h"
#include "device/DeviceFilter.h"
#include "device/DeviceLogger.h"
#include "device/QX5200SystemTimeSynchronizer.h"
#include "logtap/Log4CxxPrintWrapper.h"

#include <QMetaEnum>

using log4cxx::Level;
using log4cxx::Log4CxxPrintWrapper;

namespace quorix::Application {

namespace {

// Bundles of this version and later get a system time synchronizer in init; the version is parsed
// once, on first use.
const Scanlet::SemanticVersion& firstVersionWithSystemTime() {
    static const Scanlet::SemanticVersion version(QStringLiteral("6.1.0-dev"));
    return version;
}

} // namespace

// The applications exist from construction on, before init, and get their protocols only in init.
// The two rate limiters join the device's log budget.
Device::Device(QObject* parent)
    : QObject(parent)
    , m_balancing(new BalancingApplication(this, this))
    , m_dataMonitoring(new DataMonitoringApplication(this)) {
    m_logBudget.attach({&m_errorAnswerLog, &m_lockLog});
}

Device::~Device() = default;

const log4cxx::LoggerPtr& Device::getLogger() {
    static const log4cxx::LoggerPtr logger = log4cxx::Logger::getLogger("quorix.Application.Device");
    return logger;
}

// Used in log lines, so it yields a text even before init supplies device info.
QString Device::identifierString() const {
    return m_deviceInfo ? m_deviceInfo->getIdentifierString() : QStringLiteral("<without device info>");
}

// Only the first init takes effect; a second one, or one after done, is refused with a warning.
bool Device::init(Scanlet::DeviceInfoPtr info, DeviceInterface* app) {
    if (m_initialized || m_released) {
        Log4CxxPrintWrapper::print(
            getLogger(), Level::getWarn(),
            QStringLiteral("device %1 has already been initialized").arg(identifierString()));
        return false;
    }
    m_initialized = true;
    m_deviceInterface = app;
    m_deviceInfo = std::move(info);

    m_connection = new DeviceConnection(m_deviceInfo, this);
    // The connection's init result is returned, but the wiring below runs either way.
    const bool initialized = m_connection->init();
    m_connection->enableBrokenConnectionDetection(true);

    connect(m_connection, &DeviceConnection::connectionStateChanged, this, &Device::onConnectionStateChanged);
    connect(m_connection, &DeviceConnection::deviceConnected, this, &Device::onDeviceConnected);
    connect(m_connection, &DeviceConnection::deviceDisconnected, this, &Device::onDeviceDisconnected);
    connect(m_connection, &DeviceConnection::sendClientConfigurationMessage, this,
            &Device::sendClientConfiguration);
    connect(m_connection, &DeviceConnection::sendAliveMessage, this, &Device::sendAliveMessage);
    connect(m_connection, &DeviceConnection::aliveStateChanged, this, &Device::aliveConnectionStateChanged);

    // The sub-protocols are parented to the dispatcher. The applications get their protocol only
    // after all of them are registered.
    m_dispatcher = new QX5200Protocol::QX5200Protocol(this);
    m_dispatcher->setLogBudget(&m_logBudget);
    // A new TCP stream starts with a new connection: no half frame of the old one carries over.
    connect(m_connection, &DeviceConnection::deviceConnected, m_dispatcher,
            &QX5200Protocol::QX5200Protocol::resetTcpStream);
    connect(m_connection, &DeviceConnection::deviceDisconnected, m_dispatcher,
            &QX5200Protocol::QX5200Protocol::resetTcpStream);
    connect(m_connection, &DeviceConnection::newTcpDataReceived, m_dispatcher,
            &QX5200Protocol::QX5200Protocol::processTcpData);
    connect(m_connection, &DeviceConnection::newUdpDataReceived, m_dispatcher,
            &QX5200Protocol::QX5200Protocol::processUdpData);
    // Outgoing frames go through this Device, so sending returns false once done has cleared the
    // connection.
    m_dispatcher->setSenders([this](const QByteArray& data) { return sendDataToHost(data); },
                             [this](const QByteArray& data) { return sendUdpDataToHost(data); });

    m_deviceProtocol = new QX5200Protocol::DeviceProtocol(m_dispatcher);
    m_balancingProtocol = new QX5200Protocol::BalancingProtocol(m_dispatcher);
    m_dataMonitoringProtocol = new QX5200Protocol::DataMonitoringProtocol(m_dispatcher);
    m_dispatcher->registerSubProtocol(m_deviceProtocol);
    m_dispatcher->registerSubProtocol(m_balancingProtocol);
    m_dispatcher->registerSubProtocol(m_dataMonitoringProtocol);

    m_balancing->setProtocol(m_balancingProtocol);
    m_dataMonitoring->setProtocol(m_dataMonitoringProtocol);

    m_deviceLogger = new DeviceLogger(this);

    // Only devices with known info and a recent enough bundle get a synchronizer; without one,
    // hasClockService is false and changeSystemTime refuses.
    if (m_deviceInfo && m_deviceInfo->getBundleVersion() >= firstVersionWithSystemTime()) {
        m_timeSynchronizer = new QX5200SystemTimeSynchronizer(this);
        m_timeSynchronizer->init(this, m_deviceProtocol);
        connect(m_timeSynchronizer, &QX5200SystemTimeSynchronizer::systemTimeChanged, this,
                &Device::systemTimeChanged);
        connect(m_timeSynchronizer, &QX5200SystemTimeSynchronizer::systemTimeMessageRecevied, this,
                &Device::systemTimeMessageRecevied);
        connect(m_timeSynchronizer, &QX5200SystemTimeSynchronizer::systemTimeChangeRefused, this,
                &Device::systemTimeChangeRefused);
    }

    // Additional balancing identification is merged into the cached identification by its own
    // handler.
    connect(m_balancing, &BalancingApplication::additionalIdentificationDataReceived, this,
            &Device::onAdditionalBalancingIdentificationDataReceived);
    return initialized;
}

// Repeated calls do nothing. The applications are detached from their protocols first, so they
// cannot reach objects about to be deleted.
void Device::done() {
    if (m_released)
        return;
    m_released = true;
    m_balancing->setProtocol(nullptr);
    m_dataMonitoring->setProtocol(nullptr);
    if (m_timeSynchronizer)
        m_timeSynchronizer->detach();
    // deleteLater defers deletion to the event loop, so an object still inside a signal emission
    // is not freed under it. The pointers are then cleared, so slots that test them do nothing.
    for (QObject* part : std::initializer_list<QObject*>{
             m_deviceLogger, m_deviceProtocol, m_balancingProtocol, m_dataMonitoringProtocol, m_dispatcher}) {
        if (part)
            part->deleteLater();
    }
    m_deviceLogger = nullptr;
    m_deviceProtocol = nullptr;
    m_balancingProtocol = nullptr;
    m_dataMonitoringProtocol = nullptr;
    m_dispatcher = nullptr;
    if (m_connection) {
        // The connection is shut down before it is scheduled for deletion.
        m_connection->done();
        m_connection->deleteLater();
        m_connection = nullptr;
    }
}

// Distinguishes a released device from one never initialized. True also means the protocols exist,
// because init creates them with the connection and done sets m_released before clearing them.
bool Device::checkNotReleased(const char* operation) const {
    if (m_released) {
        Log4CxxPrintWrapper::print(getLogger(), Level::getWarn(),
                                   QStringLiteral("%1 ignored: device %2 has been released")
                                       .arg(QLatin1String(operation), identifierString()));
        return false;
    }
    if (!m_connection) {
        Log4CxxPrintWrapper::print(getLogger(), Level::getWarn(),
                                   QStringLiteral("%1 ignored: device %2 has not been initialized")
                                       .arg(QLatin1String(operation), identifierString()));
        return false;
    }
    return true;
}

bool Device::isConnected() const {
    return m_connection && m_connection->isConnected();
}

Device::CONNECT_STATE Device::getConnectState() const {
    // A released device reports a manual disconnect; before init it reports the initial state.
    if (m_released)
        return eDisconnected_manual;
    return m_connection ? m_connection->getConnectState() : eDisconnected_initial;
}

QString Device::getConnectStateAsString() const {
    return QString::fromLatin1(QMetaEnum::fromType<CONNECT_STATE>().valueToKey(getConnectState()));
}

// The connecting and connected states count as not disconnected.
bool Device::isDisconnected() const {
    const CONNECT_STATE state = getConnectState();
    return state == eDisconnected_initial || state == eDisconnected_manual || state == eDisconnected_broken;
}

bool Device::isConnecting() const {
    return getConnectState() == eConnecting;
}

bool Device::isConnectionAlive() const {
    return m_connection && m_connection->isAlive();
}

// Integer division truncates: 2999 silent milliseconds report 2 seconds.
int Device::silentSeconds() const {
    return m_connection ? m_connection->keepAliveHandler().silentMilliseconds() / 1000 : 0;
}

quint64 Device::datagramsReceived() const {
    return m_connection ? m_connection->datagramsReceived() : 0;
}

bool Device::isHMILocked() const {
    return m_cachedLockHMI.isLocked();
}

common_messages::general::CIdentification Device::getCachedIdentification() {
    return m_cachedIdentification;
}

common_messages::general::CLockHMI Device::getCachedLockHMIState() {
    return m_cachedLockHMI;
}

common_messages::general::CSystemTime Device::getCachedSystemTime() const {
    return m_timeSynchronizer ? m_timeSynchronizer->getSystemTime() : common_messages::general::CSystemTime();
}

Scanlet::DeviceIdentification Device::deviceId() const {
    return m_deviceInfo ? m_deviceInfo->uniqueId() : 0;
}

QString Device::deviceName() const {
    return m_deviceInfo ? m_deviceInfo->getDeviceName() : QString();
}

// Only a real change of existing device info emits deviceNameChanged.
void Device::setDeviceName(const QString& name) {
    if (!m_deviceInfo || name == m_deviceInfo->getDeviceName())
        return;
    m_deviceInfo->setDeviceName(name);
    Q_EMIT deviceNameChanged();
}

Scanlet::DeviceInfoPtr Device::deviceInfo() const {
    return m_deviceInfo;
}

Scanlet::DeviceInfo::SupportedProtocols Device::supportedProtocols() const {
    return m_deviceInfo ? m_deviceInfo->getSupportedProtocols() : Scanlet::DeviceInfo::SupportedProtocols();
}

bool Device::areProtocolsSupported(Scanlet::DeviceInfo::SupportedProtocols protocols) const {
    return m_deviceInfo && m_deviceInfo->areProtocolsSupported(protocols);
}

bool Device::matches(DeviceFilter* filter) {
    return !filter || filter->matches(this);
}

void Device::requestIdentification() {
    if (checkNotReleased("requestIdentification"))
        m_deviceProtocol->requestIdentification();
}

void Device::requestLockHMIState() {
    if (checkNotReleased("requestLockHMIState"))
        m_deviceProtocol->requestLockHMIState();
}

void Device::requestSystemTime() {
    if (checkNotReleased("requestSystemTime"))
        m_deviceProtocol->requestSystemTime();
}

bool Device::changeSystemTime(const common_messages::general::CSystemTime& time) {
    if (!checkNotReleased("changeSystemTime"))
        return false;
    if (!m_timeSynchronizer) {
        Log4CxxPrintWrapper::print(
            getLogger(), Level::getWarn(),
            QStringLiteral("device %1 has no system time synchronizer - system time not changed")
                .arg(identifierString()));
        return false;
    }
    return m_timeSynchronizer->changeSystemTime(time);
}

void Device::connectDevice() {
    if (!checkNotReleased("connectDevice"))
        return;
    // Starting a connection marks the device as in use.
    m_inUse = true;
    m_connection->connectDevice();
}

void Device::activateDeviceConnection() {
    if (!checkNotReleased("activateDeviceConnection"))
        return;
    m_inUse = true;
    m_connection->activateDeviceConnection();
}

void Device::disconnectDevice(bool manuallyDisconnecting) {
    if (!checkNotReleased("disconnectDevice"))
        return;
    // Only a manual disconnect ends the in-use state; a disconnect for a broken connection leaves
    // the device in use.
    if (manuallyDisconnecting)
        m_inUse = false;
    m_connection->disconnectDevice(manuallyDisconnecting);
}

void Device::connectionLost() {
    if (checkNotReleased("connectionLost"))
        m_connection->connectionLost();
}

bool Device::hasClockService() const {
    return !m_timeSynchronizer.isNull();
}

bool Device::hasBalancingFunction() const {
    // Empty protocol flags, as when no device info exists, count as having balancing; otherwise
    // ProtocolBit8 decides.
    const Scanlet::DeviceInfo::SupportedProtocols protocols = supportedProtocols();
    return !protocols || protocols.testFlag(Scanlet::DeviceInfo::ProtocolBit8);
}

void Device::requestCurrentStateAndData() {
    if (!checkNotReleased("requestCurrentStateAndData"))
        return;
    // Identification, HMI lock and data monitoring state are always requested; balancing data only
    // when the device has the function. The balancing application is told either way whether to
    // expect it.
    m_deviceProtocol->requestIdentification();
    m_deviceProtocol->requestLockHMIState();
    const bool balancing = hasBalancingFunction();
    m_balancing->setBalancingFunctionExpected(balancing);
    if (balancing)
        m_balancing->requestCurrentStateAndData();
    else
        Log4CxxPrintWrapper::print(
            getLogger(), Level::getDebug(),
            QStringLiteral("device %1 has no balancing function - no balancing data requested")
                .arg(identifierString()));
    m_dataMonitoring->requestCurrentStateAndData();
}

// Runs on every connect. Qt::UniqueConnection keeps a reconnect from attaching these slots a
// second time; after done the protocol is gone and the requests above are refused.
void Device::onDeviceConnected() {
    requestCurrentStateAndData();
    if (!m_deviceProtocol)
        return;
    connect(m_deviceProtocol, &QX5200Protocol::DeviceProtocol::logMessageReceived, this,
            &Device::onLogMessageReceived, Qt::UniqueConnection);
    connect(m_deviceProtocol, &QX5200Protocol::DeviceProtocol::identificationMessageReceived, this,
            &Device::onIdentificationMessageReceived, Qt::UniqueConnection);
    connect(m_deviceProtocol, &QX5200Protocol::DeviceProtocol::lockHMIMessageReceived, this,
            &Device::onLockHMIMessageRecevied, Qt::UniqueConnection);
}

void Device::onDeviceDisconnected() {}

// Tells the device which local UDP ports receive supervision and log messages; with no local host
// available it only warns. Socket details are dumped in both cases.
void Device::sendClientConfiguration() {
    if (!m_deviceProtocol) {
        Log4CxxPrintWrapper::print(
            getLogger(), Level::getError(),
            "could not send client configuration because there is no general device protocol available");
        return;
    }
    if (m_connection->islocalHostAvailable()) {
        common_messages::general::ClientConfiguration configuration;
        configuration.setSupervisionMessagesPort(m_connection->supervisionMessagesPort());
        configuration.setLogMessagesPort(m_connection->logMessagesPort());
        m_deviceProtocol->sendClientConfiguration(configuration);
        Log4CxxPrintWrapper::print(getLogger(), Level::getDebug(), "client configuration has been sent");
    } else {
        Log4CxxPrintWrapper::print(getLogger(), Level::getWarn(),
                                   "can't send client configuration (e.g. udp ports to use, ...) to device");
    }
    m_connection->dumpSocketInfos();
}

// Returns false without a connection, as after done.
bool Device::sendDataToHost(const QByteArray& data) {
    return m_connection && m_connection->sendTcpDataToHost(data);
}

bool Device::sendUdpDataToHost(const QByteArray& data) {
    return m_connection && m_connection->sendUdpDataToHost(data);
}

void Device::sendAliveMessage() {
    if (!m_deviceProtocol)
        return;
    Log4CxxPrintWrapper::print(getLogger(), Level::getTrace(), "sending keep alive request");
    common_messages::general::CAliveType alive;
    alive.setTransactionId(42);
    m_deviceProtocol->sendKeepAliveMessage(alive);
}

// Returns false for a message without a header or with a non-error header. For an error response
// it logs, rate limited, and returns true so the caller skips caching it.
bool Device::isErrorAnswer(const QX5200Protocol::CProtocolMessage& message, const char* request) {
    const communication::MessageHeader* header = message.headerData();
    if (!header || !header->isErrorResponse())
        return false;
    if (m_errorAnswerLog.admit(getLogger(), Level::getWarn()))
        Log4CxxPrintWrapper::print(getLogger(), Level::getWarn(),
                                   QStringLiteral("device %1 answered the %2 request with an error")
                                       .arg(identifierString(), QLatin1String(request)));
    return true;
}

void Device::onLogMessageReceived(const common_messages::logging::CLogMessage& logMessage) {
    if (m_deviceLogger)
        m_deviceLogger->onNewMessageReceived(logMessage);
    Q_EMIT logMessageReceived(logMessage);
}

void Device::onIdentificationMessageReceived(const common_messages::general::CIdentification& message) {
    // The cache and identificationChanged change only for a non-error answer that differs;
    // identificationReceived is emitted for every answer, error or not.
    if (!isErrorAnswer(message, "identification") && message != m_cachedIdentification) {
        m_cachedIdentification = message;
        Q_EMIT identificationChanged();
    }
    Q_EMIT identificationReceived(message);
}

void Device::onAdditionalBalancingIdentificationDataReceived(
    const common_messages::balancing::CBalAdditionalIdentification& additionalData) {
    // An error answer is dropped without any signal, unlike the other answer handlers.
    if (isErrorAnswer(additionalData, "additional balancing identification"))
        return;
    // Works on a copy, so the cache changes only if the merge yields a different identification.
    // Without balancing info in the cache, the additional data is dropped.
    common_messages::general::CIdentification identification(m_cachedIdentification);
    if (!identification.isBalancingInfoAvailable())
        return;
    identification.getBalancingInfo()->setAdditionalInfo(additionalData);
    if (identification != m_cachedIdentification) {
        m_cachedIdentification = identification;
        Q_EMIT identificationChanged();
    }
    Q_EMIT identificationReceived(identification);
}

void Device::onLockHMIMessageRecevied(const common_messages::general::CLockHMI& message) {
    // Same pattern as identification; the lock change is logged at INFO under its own rate
    // limiter.
    if (!isErrorAnswer(message, "hmi lock state") && message != m_cachedLockHMI) {
        m_cachedLockHMI = message;
        if (m_lockLog.admit(getLogger(), Level::getInfo()))
            Log4CxxPrintWrapper::print(getLogger(), Level::getInfo(),
                                       QStringLiteral("hmi for device %1 has been %2")
                                           .arg(identifierString(), m_cachedLockHMI.isLocked()
                                                                        ? QStringLiteral("locked")
                                                                        : QStringLiteral("unlocked")));
        Q_EMIT lockHMIStateChanged();
    }
    Q_EMIT lockHMIStateReceived(message);
}

} // namespace quorix::Application
