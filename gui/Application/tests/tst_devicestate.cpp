/*
 * Tests a device's state handling without a live unit. OfflineDevice initializes a Device,
 * captures every byte the protocol dispatcher emits on sendTcpData, and splits those bytes into
 * frames with framesOf, decoding them into (sub type, base type) pairs. Tests set the connection
 * state directly and emit the device protocol's signals by hand. A table-driven test walks the
 * system time synchronizer through each state and answer kind, checking the resulting state, the
 * device signals, any SYSTEM_TIME command sent and the captured log line. Further tests cover
 * connection tracking, the bundle version gate, init guards, an uninitialized Device, the in-use
 * flag, renaming, identification merging and log labels.
 */
#include "SubProtocolProbe.h"

#include "QX5200Protocol/BalancingProtocol.h"
#include "QX5200Protocol/DeviceProtocol.h"
#include "QX5200Protocol/QX5200Protocol.h"
#include "QX5200Protocol/messages/Balancing/CBalAdditionalIdentification.h"
#include "QX5200Protocol/messages/general/CIdentification.h"
#include "QX5200Protocol/messages/general/CLockHMI.h"
#include "QX5200Protocol/messages/general/CSystemTime.h"
#include "QX5200Protocol/messages/logging/CLogMessage.h"
#include "device/Device.h"
#include "device/DeviceConnection.h"
#include "device/DeviceLogger.h"
#include "device/QX5200SystemTimeSynchronizer.h"
#include "testsupport/LoopbackBlock.h"
#include "testsupport/MemoryAppender.h"

#include "communication/MessageHeader.h"
#include "communication/MessageSubType.h"

#include <QDateTime>
#include <QSignalSpy>
#include <QTest>

#include <memory>

using quorix::Application::Device;
using quorix::Application::DeviceConnection;
using quorix::Application::DeviceLogger;
using quorix::Application::QX5200SystemTimeSynchronizer;
using quorix::Scanlet::DeviceInfoPtr;
using quorix::testsupport::LoopbackBlock;
using Synchronizer = QX5200SystemTimeSynchronizer;

namespace {

// Logger names the memory appender matches on; the log assertions compare them exactly.
const char* const SYNCHRONIZER_LOGGER = "quorix.Application.QX5200SystemTimeSynchronizer";
const char* const DEVICE_LOGGER = "quorix.Application.Device";

// Places the device on this test's loopback block, where nothing listens, so connection attempts
// cannot reach a real unit.
DeviceInfoPtr unitInfo(const QString& bundleVersion, const QString& name = QStringLiteral("SIM1")) {
    const DeviceInfoPtr info = DeviceInfoPtr::create();
    info->setDeviceIP(LoopbackBlock::forThisTest().address(1));
    info->setDeviceName(name);
    info->setBundleVersion(bundleVersion);
    return info;
}

enum class Kind { Indication, Success, Error };

// The base type decides how the device treats the message: an Indication, a success response, or
// any other kind as an error response.
QSharedPointer<communication::MessageHeader> headerOf(quint16 subType, Kind kind) {
    auto header = QSharedPointer<communication::MessageHeader>::create(subType);
    header->setMessageBaseType(kind == Kind::Indication ? communication::INDICATION
                               : kind == Kind::Success  ? communication::SUCCESS_RESPONSE
                                                        : communication::ERROR_RESPONSE);
    return header;
}

common_messages::general::CSystemTime systemTime(Kind kind, qint64 seconds) {
    common_messages::general::CSystemTime time;
    time.setSecondsSinceEpoche(seconds);
    time.setHeader(headerOf(communication::SYSTEM_TIME, kind));
    return time;
}

// Builds the time text the synchronizer logs: the ISO UTC form of the seconds followed by the raw
// seconds in parentheses.
QString timeText(qint64 seconds) {
    return QDateTime::fromSecsSinceEpoch(seconds, Qt::UTC).toString(Qt::ISODate) +
           QStringLiteral(" (%1)").arg(seconds);
}

// A device that believes it is connected, with everything it sends on TCP captured as sub types and
// base types.
class OfflineDevice {
public:
    // The capture lambda uses the device as its context, so the connection ends when the device is
    // destroyed.
    explicit OfflineDevice(const QString& bundleVersion)
        : device(std::make_unique<Device>()) {
        device->init(unitInfo(bundleVersion), nullptr);
        dispatcher = device->findChild<quorix::QX5200Protocol::QX5200Protocol*>();
        protocol = device->findChild<quorix::QX5200Protocol::DeviceProtocol*>();
        QObject::connect(dispatcher, &quorix::QX5200Protocol::QX5200Protocol::sendTcpData, device.get(),
                         [this](const QByteArray& bytes) { sent.append(bytes); });
    }
    ~OfflineDevice() { device->findChild<DeviceConnection*>()->done(); }

    // The tests read the synchronizer's state right after this call, so the device must react to
    // the state change synchronously.
    void setConnectState(Device::CONNECT_STATE state) {
        device->findChild<DeviceConnection*>()->setConnectState(state);
    }
    // Returns null for bundles below 6.1.0, which get no synchronizer.
    Synchronizer* synchronizer() const { return device->findChild<Synchronizer*>(); }

    // (sub type, base type) of every frame sent since the last call.
    QList<QPair<int, int>> takeSent() {
        QList<QPair<int, int>> messages;
        // The captured bytes are wrapped in the argument shape framesOf expects; a frame whose
        // header does not decode is skipped.
        for (const std::vector<uint8_t>& frame : framesOf({{QVariant(sent)}})) {
            communication::MessageHeader header;
            if (header.decode(frame.data(), frame.size()))
                messages.append({header.getMessageSubType(), header.getMessageBaseType()});
        }
        // Cleared so that the next call reports only frames sent after this one.
        sent.clear();
        return messages;
    }

    std::unique_ptr<Device> device;
    quorix::QX5200Protocol::QX5200Protocol* dispatcher = nullptr;
    quorix::QX5200Protocol::DeviceProtocol* protocol = nullptr;
    QByteArray sent;
};

// A fetch goes out as a SYSTEM_TIME REQUEST, and a correction as a SYSTEM_TIME COMMAND.
const QPair<int, int> TIME_REQUEST{communication::SYSTEM_TIME, communication::REQUEST};
const QPair<int, int> TIME_COMMAND{communication::SYSTEM_TIME, communication::COMMAND};

} // namespace

// Registered so that Kind can serve as a QTest data column.
Q_DECLARE_METATYPE(Kind)

class tst_DeviceState : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void initTestCase();
    // Each test starts with an empty log, so its assertions see only its own events.
    void init() { m_log->clear(); }

    void synchronizerStates_data();
    void synchronizerStates();
    void synchronizerFollowsTheConnection();
    void synchronizerOnlyForNewEnoughBundles_data();
    void synchronizerOnlyForNewEnoughBundles();
    void synchronizerInitGuards();
    void changeSystemTimeOnlyWhenIdle();

    void queriesWithoutInfo();
    void initTwice();
    void inUseFlag_data();
    void inUseFlag();
    void sameNameEmitsNothing();
    void additionalBalancingIdentification();
    void unitLabelWithoutDevice();

private:
    quorix::testsupport::MemoryAppenderPtr m_log;
};

void tst_DeviceState::initTestCase() {
    m_log = quorix::testsupport::configureQuietLogging();
    // Pins the threshold to the ISO timestamp above, so that the boundary rows of the table test
    // exactly the edge of plausibility.
    QCOMPARE(QDateTime::fromString(QStringLiteral("2018-08-01T00:00:00Z"), Qt::ISODate).toSecsSinceEpoch(),
             Synchronizer::PLAUSIBLE_SYSTEM_TIME_THRESHOLD);
}

void tst_DeviceState::synchronizerStates_data() {
    QTest::addColumn<Synchronizer::State>("before");
    QTest::addColumn<Kind>("kind");
    QTest::addColumn<qint64>("seconds");
    QTest::addColumn<Synchronizer::State>("after");
    // Each of the two device signals is expected this many times; the test requires both counts to
    // match.
    QTest::addColumn<int>("signals"); // systemTimeChanged and systemTimeMessageRecevied each
    QTest::addColumn<bool>("commandSent");
    QTest::addColumn<QString>("level");
    QTest::addColumn<QString>("line"); // %1 the identifier string, %2 the time's text

    const qint64 plausible = 1600000000;
    // One second below the threshold; the threshold value itself counts as plausible, as the
    // "threshold answer" row shows.
    const qint64 lastImplausible = Synchronizer::PLAUSIBLE_SYSTEM_TIME_THRESHOLD - 1;
    QTest::newRow("fetching, plausible answer") << Synchronizer::FetchingSystemTime << Kind::Success
                                                << plausible << Synchronizer::Idle << 1 << false << "INFO"
                                                << "system time of device %1 is: %2";
    QTest::newRow("fetching, threshold answer")
        << Synchronizer::FetchingSystemTime << Kind::Success << Synchronizer::PLAUSIBLE_SYSTEM_TIME_THRESHOLD
        << Synchronizer::Idle << 1 << false << "INFO"
        << "system time of device %1 is: %2";
    // An implausible fetched time makes the synchronizer send a COMMAND and move to
    // UpdatingSystemTime.
    QTest::newRow("fetching, implausible answer")
        << Synchronizer::FetchingSystemTime << Kind::Success << lastImplausible
        << Synchronizer::UpdatingSystemTime << 1 << true << "INFO"
        << "system time of device %1 is: %2";
    QTest::newRow("fetching, error") << Synchronizer::FetchingSystemTime << Kind::Error << plausible
                                     << Synchronizer::Error << 0 << false << "ERROR"
                                     << "could not request current system time of device %1";
    // In every state tested, an indication reports the change but leaves the state as it is.
    QTest::newRow("fetching, indication") << Synchronizer::FetchingSystemTime << Kind::Indication << plausible
                                          << Synchronizer::FetchingSystemTime << 1 << false << "INFO"
                                          << "system time of device %1 changed to %2";
    QTest::newRow("updating, success") << Synchronizer::UpdatingSystemTime << Kind::Success << plausible
                                       << Synchronizer::Idle << 1 << false << "INFO"
                                       << "system time of device %1 was successfully set to %2";
    // A successful update whose time is still implausible ends in Error, with a warning.
    QTest::newRow("updating, success but still implausible")
        << Synchronizer::UpdatingSystemTime << Kind::Success << lastImplausible << Synchronizer::Error << 1
        << false << "WARN"
        << "system time of device %1 is still implausible after the update: %2";
    QTest::newRow("updating, error") << Synchronizer::UpdatingSystemTime << Kind::Error << plausible
                                     << Synchronizer::Error << 0 << false << "ERROR"
                                     << "could not update system time of device %1";
    QTest::newRow("updating, indication") << Synchronizer::UpdatingSystemTime << Kind::Indication << plausible
                                          << Synchronizer::UpdatingSystemTime << 1 << false << "INFO"
                                          << "system time of device %1 changed to %2";
    // In Idle or Error a success response still updates the cache and is logged, but sends no
    // command, even when the time is implausible.
    QTest::newRow("idle, answer to a caller's request")
        << Synchronizer::Idle << Kind::Success << plausible << Synchronizer::Idle << 1 << false << "INFO"
        << "system time of device %1 is: %2";
    QTest::newRow("error, answer to a caller's request")
        << Synchronizer::Error << Kind::Success << lastImplausible << Synchronizer::Error << 1 << false
        << "INFO"
        << "system time of device %1 is: %2";
    // An error response in Idle is dropped: no signals, no state change and nothing logged above
    // TRACE.
    QTest::newRow("idle, error ignored")
        << Synchronizer::Idle << Kind::Error << plausible << Synchronizer::Idle << 0 << false << ""
        << "";
    QTest::newRow("idle, indication") << Synchronizer::Idle << Kind::Indication << lastImplausible
                                      << Synchronizer::Idle << 1 << false << "INFO"
                                      << "system time of device %1 changed to %2";
}

void tst_DeviceState::synchronizerStates() {
    QFETCH(Synchronizer::State, before);
    QFETCH(Kind, kind);
    QFETCH(qint64, seconds);
    QFETCH(Synchronizer::State, after);
    QFETCH(int, signals);
    QFETCH(bool, commandSent);
    QFETCH(QString, level);
    QFETCH(QString, line);

    // Each row starts from a fresh device; connecting sends one time REQUEST and enters
    // FetchingSystemTime.
    OfflineDevice unit(QStringLiteral("6.1.0"));
    Synchronizer* synchronizer = unit.synchronizer();
    QVERIFY(synchronizer);
    QCOMPARE(synchronizer->state(), Synchronizer::WaitingForDeviceConnection);
    unit.setConnectState(Device::eConnected);
    QCOMPARE(synchronizer->state(), Synchronizer::FetchingSystemTime);
    QCOMPARE(unit.takeSent(), (QList<QPair<int, int>>{TIME_REQUEST}));
    // Into the row's state through the unit's answers.
    if (before == Synchronizer::UpdatingSystemTime)
        Q_EMIT unit.protocol->systemTimeMessageReceived(systemTime(Kind::Success, 1500000000));
    else if (before == Synchronizer::Idle)
        Q_EMIT unit.protocol->systemTimeMessageReceived(systemTime(Kind::Success, 1600000000));
    else if (before == Synchronizer::Error)
        Q_EMIT unit.protocol->systemTimeMessageReceived(systemTime(Kind::Error, 0));
    // 1500000000 is below the threshold and leads to Updating, 1600000000 is above it and leads to
    // Idle, and an error response leads to Error; the Fetching rows need no answer at all.
    QCOMPARE(synchronizer->state(), before);
    // Discards the COMMAND sent on entering Updating and the setup's log lines, so that only the
    // row's own message is measured.
    unit.takeSent();
    m_log->clear();

    QSignalSpy changed(unit.device.get(), &Device::systemTimeChanged);
    QSignalSpy received(unit.device.get(), &Device::systemTimeMessageRecevied);
    const common_messages::general::CSystemTime message = systemTime(kind, seconds);
    Q_EMIT unit.protocol->systemTimeMessageReceived(message);

    QCOMPARE(synchronizer->state(), after);
    QCOMPARE(changed.size(), signals);
    QCOMPARE(received.size(), signals);
    // Only whether a COMMAND was sent matters, not the full list of frames.
    QCOMPARE(unit.takeSent().contains(TIME_COMMAND), commandSent);
    // Whenever the signals fire, the cached time holds the message's seconds.
    if (signals > 0)
        QCOMPARE(unit.device->getCachedSystemTime().getSecondsSinceEpoche(), seconds);
    const QString identifier = unit.device->deviceInfo()->getIdentifierString();
    // An empty expected line means nothing may be logged above TRACE; state transitions themselves
    // still log at TRACE.
    if (!line.isEmpty()) {
        const QString expected = line.arg(identifier, timeText(seconds));
        QVERIFY2(m_log->contains(level.toStdString(), SYNCHRONIZER_LOGGER, expected.toStdString()),
                 m_log->dump().c_str());
    } else {
        for (const auto& event : m_log->events())
            QCOMPARE(event.level, std::string("TRACE"));
    }
}

void tst_DeviceState::synchronizerFollowsTheConnection() {
    OfflineDevice unit(QStringLiteral("6.1.0"));
    Synchronizer* synchronizer = unit.synchronizer();
    unit.setConnectState(Device::eConnected);
    Q_EMIT unit.protocol->systemTimeMessageReceived(systemTime(Kind::Success, 1600000000));
    QCOMPARE(synchronizer->state(), Synchronizer::Idle);
    unit.takeSent();
    m_log->clear();

    // A broken connection returns the synchronizer to waiting, logged at TRACE with each state's
    // name and number.
    unit.setConnectState(Device::eDisconnected_broken);
    QCOMPARE(synchronizer->state(), Synchronizer::WaitingForDeviceConnection);
    QVERIFY2(m_log->contains("TRACE", SYNCHRONIZER_LOGGER,
                             "changing state from Idle (4) to WaitingForDeviceConnection (1)"),
             m_log->dump().c_str());
    // Connecting is not enough; fetching starts only on eConnected.
    unit.setConnectState(Device::eConnecting);
    QCOMPARE(synchronizer->state(), Synchronizer::WaitingForDeviceConnection);
    unit.setConnectState(Device::eConnected);
    QCOMPARE(synchronizer->state(), Synchronizer::FetchingSystemTime);
    QCOMPARE(unit.takeSent(), (QList<QPair<int, int>>{TIME_REQUEST}));
    // An out-of-range state maps to a placeholder string instead of failing.
    QCOMPARE(Synchronizer::stateToString(Synchronizer::State(6)), "????");
}

void tst_DeviceState::synchronizerOnlyForNewEnoughBundles_data() {
    QTest::addColumn<QString>("bundle");
    QTest::addColumn<bool>("synchronized");
    // The gate passes from 6.1.0 upward, pre-release suffixes included, and rejects 6.0.9.
    QTest::newRow("6.0.9") << "6.0.9" << false;
    QTest::newRow("6.1.0-dev") << "6.1.0-dev" << true;
    QTest::newRow("6.1.0") << "6.1.0" << true;
    QTest::newRow("7.0.0") << "7.0.0" << true;
}

void tst_DeviceState::synchronizerOnlyForNewEnoughBundles() {
    QFETCH(QString, bundle);
    QFETCH(bool, synchronized);
    OfflineDevice unit(bundle);
    QCOMPARE(unit.synchronizer() != nullptr, synchronized);
    unit.setConnectState(Device::eConnected);
    QCOMPARE(unit.takeSent().contains(TIME_REQUEST), synchronized);
    // Without a synchronizer the cache keeps a default-constructed time, and changeSystemTime
    // refuses and sends nothing.
    if (!synchronized) {
        QCOMPARE(unit.device->getCachedSystemTime().getSecondsSinceEpoche(),
                 common_messages::general::CSystemTime().getSecondsSinceEpoche());
        QVERIFY(!unit.device->changeSystemTime(systemTime(Kind::Success, 1600000000)));
        QVERIFY(unit.takeSent().isEmpty());
    }
}

void tst_DeviceState::synchronizerInitGuards() {
    // Init with null arguments logs an error and leaves the synchronizer Uninitialized.
    Synchronizer lonely;
    lonely.init(nullptr, nullptr);
    QVERIFY(m_log->contains("ERROR", SYNCHRONIZER_LOGGER, "device and protocol must not be empty"));
    QCOMPARE(lonely.state(), Synchronizer::Uninitialized);

    OfflineDevice unit(QStringLiteral("6.1.0"));
    unit.setConnectState(Device::eConnected);
    unit.takeSent();
    // A second init changes nothing and sends nothing.
    unit.synchronizer()->init(unit.device.get(), unit.protocol);
    QCOMPARE(unit.synchronizer()->state(), Synchronizer::FetchingSystemTime);
    QVERIFY(unit.takeSent().isEmpty());

    // Started on a connected device, it fetches at once.
    Synchronizer late;
    // Init checks the device's connection state at once and, finding it connected, sends its own
    // REQUEST.
    late.init(unit.device.get(), unit.protocol);
    QCOMPARE(late.state(), Synchronizer::FetchingSystemTime);
    QCOMPARE(unit.takeSent(), (QList<QPair<int, int>>{TIME_REQUEST}));
}

void tst_DeviceState::changeSystemTimeOnlyWhenIdle() {
    OfflineDevice unit(QStringLiteral("6.1.0"));
    unit.setConnectState(Device::eConnected);
    unit.takeSent();
    const common_messages::general::CSystemTime wanted = systemTime(Kind::Success, 1700000000);
    // Refused with a warning while fetching; the Error state below does accept a change.
    QVERIFY(!unit.device->changeSystemTime(wanted));
    QVERIFY(
        m_log->contains("WARN", SYNCHRONIZER_LOGGER, "system time can not be changed - not in idle state"));
    QVERIFY(unit.takeSent().isEmpty());

    Q_EMIT unit.protocol->systemTimeMessageReceived(systemTime(Kind::Error, 0));
    QCOMPARE(unit.synchronizer()->state(), Synchronizer::Error);
    // An accepted change sends one COMMAND, moves the synchronizer to UpdatingSystemTime and logs
    // the target time.
    QVERIFY(unit.device->changeSystemTime(wanted));
    QCOMPARE(unit.takeSent(), (QList<QPair<int, int>>{TIME_COMMAND}));
    QCOMPARE(unit.synchronizer()->state(), Synchronizer::UpdatingSystemTime);
    const QString identifier = unit.device->deviceInfo()->getIdentifierString();
    QVERIFY(m_log->contains("INFO", SYNCHRONIZER_LOGGER,
                            QStringLiteral("changing system time of device %1 to %2")
                                .arg(identifier, timeText(1700000000))
                                .toStdString()));
}

void tst_DeviceState::queriesWithoutInfo() {
    // A Device without init has no info and no protocol dispatcher, so the queries return empty or
    // false values; the two applications exist from construction.
    Device device;
    QCOMPARE(device.deviceId(), 0u);
    QVERIFY(device.deviceName().isEmpty());
    QVERIFY(!device.deviceInfo());
    QVERIFY(!device.supportedProtocols());
    QVERIFY(!device.areProtocolsSupported(quorix::Scanlet::DeviceInfo::ProtocolBit0));
    QVERIFY(!device.isHMILocked());
    QVERIFY(!device.isConnected());
    QVERIFY(!device.isConnectionAlive());
    QVERIFY(device.isDisconnected());
    QCOMPARE(device.getConnectStateAsString(), QStringLiteral("eDisconnected_initial"));
    QVERIFY(device.balancing());
    QVERIFY(device.dataMonitoring());
    QVERIFY(!device.findChild<quorix::QX5200Protocol::QX5200Protocol*>());
    // A rename is ignored while there is no device info.
    device.setDeviceName(QStringLiteral("ignored"));
    QVERIFY(device.deviceName().isEmpty());
    // Nothing to forward to: a warning, no crash.
    device.connectDevice();
    device.requestIdentification();
    QVERIFY(!device.isInUse());
    // Two events from the device logger: one for each of the two forwarding calls that had nothing
    // to forward to.
    QCOMPARE(m_log->countOn(DEVICE_LOGGER), 2);
}

void tst_DeviceState::initTwice() {
    OfflineDevice unit(QStringLiteral("6.1.0"));
    // Child count before the second init, used to show that it creates no objects.
    const int children = unit.device->findChildren<QObject*>().size();
    // A second init returns false, logs a warning and keeps the first info, so the name stays
    // SIM1.
    QVERIFY(!unit.device->init(unitInfo(QStringLiteral("6.1.0"), QStringLiteral("OTHER")), nullptr));
    QVERIFY(m_log->contains("WARN", DEVICE_LOGGER,
                            QStringLiteral("device %1 has already been initialized")
                                .arg(unit.device->deviceInfo()->getIdentifierString())
                                .toStdString()));
    QCOMPARE(unit.device->deviceName(), QStringLiteral("SIM1"));
    QCOMPARE(unit.device->findChildren<QObject*>().size(), children);
}

void tst_DeviceState::inUseFlag_data() {
    QTest::addColumn<QString>("operation");
    QTest::addColumn<bool>("inUseBefore");
    QTest::addColumn<bool>("inUseAfter");
    QTest::newRow("connectDevice") << "connectDevice" << false << true;
    QTest::newRow("activateDeviceConnection") << "activateDeviceConnection" << false << true;
    // Among these rows, connecting sets the flag and only disconnectDevice(true) clears it.
    QTest::newRow("disconnectDevice(false)") << "disconnectDevice(false)" << true << true;
    QTest::newRow("disconnectDevice(true)") << "disconnectDevice(true)" << true << false;
}

void tst_DeviceState::inUseFlag() {
    QFETCH(QString, operation);
    QFETCH(bool, inUseBefore);
    QFETCH(bool, inUseAfter);
    OfflineDevice unit(QStringLiteral("6.1.0"));
    // No unit answers on this address: the connection attempts go nowhere.
    unit.device->findChild<DeviceConnection*>()->setReconnectDelaysForTesting(3600000, 3600000);
    unit.device->setInUse(inUseBefore);
    if (operation == QLatin1String("connectDevice"))
        unit.device->connectDevice();
    else if (operation == QLatin1String("activateDeviceConnection"))
        unit.device->activateDeviceConnection();
    else
        unit.device->disconnectDevice(operation.contains(QLatin1String("true")));
    QCOMPARE(unit.device->isInUse(), inUseAfter);
}

void tst_DeviceState::sameNameEmitsNothing() {
    OfflineDevice unit(QStringLiteral("6.1.0"));
    QSignalSpy renamed(unit.device.get(), &Device::deviceNameChanged);
    // Same name as in the device info, so no signal is emitted.
    unit.device->setDeviceName(QStringLiteral("SIM1"));
    QCOMPARE(renamed.size(), 0);
    unit.device->setDeviceName(QStringLiteral("Prüfstand 2"));
    QCOMPARE(renamed.size(), 1);
    // The deviceName property returns the new name, non-ASCII characters included.
    QCOMPARE(unit.device->property("deviceName").toString(), QStringLiteral("Prüfstand 2"));
}

void tst_DeviceState::additionalBalancingIdentification() {
    OfflineDevice unit(QStringLiteral("6.1.0"));
    // As when the TCP connection comes up: the device starts listening to the unit's messages.
    Q_EMIT unit.device->findChild<DeviceConnection*>()->deviceConnected();
    auto* balancingProtocol = unit.device->findChild<quorix::QX5200Protocol::BalancingProtocol*>();
    QSignalSpy changed(unit.device.get(), &Device::identificationChanged);
    QSignalSpy received(unit.device.get(), &Device::identificationReceived);
    common_messages::balancing::CBalAdditionalIdentification additional;
    // One indication is reused for both deliveries.
    additional.setHeader(headerOf(communication::BALANCING_ADDITIONAL_IDENTIFICATION, Kind::Indication));

    // The cached identification has no balancing information yet.
    Q_EMIT balancingProtocol->additionalIdentificationDataReceived(additional);
    QCOMPARE(changed.size(), 0);
    QCOMPARE(received.size(), 0);

    common_types::general::Identification record;
    record.addBalancingInfo();
    common_messages::general::CIdentification identification(&record);
    // A success response carrying a record with empty balancing info gives the cache somewhere to
    // merge the additional data into.
    identification.setHeader(headerOf(communication::IDENTIFICATION, Kind::Success));
    Q_EMIT unit.protocol->identificationMessageReceived(identification);
    QCOMPARE(changed.size(), 1);
    QCOMPARE(received.size(), 1);
    // The identification alone carries no additional balancing data.
    QVERIFY(!unit.device->getCachedIdentification().getBalancingInfo()->isAdditionalInfoAvailable());

    // Now the additional data merges into the cached identification, and both signals are emitted
    // again.
    Q_EMIT balancingProtocol->additionalIdentificationDataReceived(additional);
    QCOMPARE(changed.size(), 2);
    QCOMPARE(received.size(), 2);
    QVERIFY(unit.device->getCachedIdentification().getBalancingInfo()->isAdditionalInfoAvailable());
}

void tst_DeviceState::unitLabelWithoutDevice() {
    // A logger without a device labels its messages with a placeholder.
    DeviceLogger logger(nullptr);
    common_messages::logging::CLogMessage message;
    logger.onNewMessageReceived(message);
    const std::vector<quorix::testsupport::LogEvent> events = m_log->events();
    QVERIFY(!events.empty());
    // rfind with position 0 tests for a prefix: a result of 0 means the message starts with the
    // label.
    QCOMPARE(events.back().message.rfind("[unknown device] ", 0), size_t(0));
}

QTEST_GUILESS_MAIN(tst_DeviceState)
#include "tst_devicestate.moc"
