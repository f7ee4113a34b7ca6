/*
 * Runs a Device against a UnitSimulator on its own loopback address and checks three things: the
 * control messages the simulator records, the signals the Device emits, and the lines caught by
 * the in-memory log appender. The tests cover what the PC sends on connecting, how the system time
 * synchronizer reads, corrects or reports a clock, how unit log lines and HMI lock changes reach
 * the log, and how reconnection, error answers, release, bursts and a missing link behave. Session
 * bundles one simulator with one Device, recording watched signal names in emission order and
 * connect states in order. Most waits use QTRY macros because the exchange runs over real sockets
 * in the event loop.
 */
#include "QX5200Protocol/BalancingProtocol.h"
#include "QX5200Protocol/messages/logging/CLogMessage.h"
#include "balancing/BalancingApplication.h"
#include "datamonitoring/DataMonitoringApplication.h"
#include "device/Device.h"
#include "device/DeviceConnection.h"
#include "device/DeviceLogger.h"
#include "device/QX5200SystemTimeSynchronizer.h"
#include "testsupport/LoopbackBlock.h"
#include "testsupport/MemoryAppender.h"
#include "unitsim/LogMessageModel.h"
#include "unitsim/PanelLockModel.h"
#include "unitsim/SystemTimeModel.h"
#include "unitsim/UnitSimulator.h"

#include "communication/MessageSubType.h"
#include "communication/general/ClientConfigurationMessage.h"
#include "communication/general/SystemTimeMessage.h"

#include <QDateTime>
#include <QSignalSpy>
#include <QTest>

#include <functional>
#include <memory>

using quorix::Application::BalancingApplication;
using quorix::Application::Device;
using quorix::Application::DeviceConnection;
using quorix::Application::DeviceLogger;
using quorix::Application::QX5200SystemTimeSynchronizer;
using quorix::Scanlet::DeviceInfoPtr;
using quorix::Simulator::FailureMode;
using quorix::Simulator::ReceivedMessage;
using quorix::Simulator::UnitProfile;
using quorix::Simulator::UnitSimulator;
using quorix::testsupport::LoopbackBlock;
using Synchronizer = QX5200SystemTimeSynchronizer;

namespace {

// This is the upper bound in milliseconds for waits on socket traffic, such as connecting and
// receiving the full request sequence.
const int WAIT_MS = 10000;
// These are the logger names the checks filter on: the Device's own lines, the lines relayed from
// the unit, and the synchronizer's clock lines.
const char* const DEVICE_LOGGER = "quorix.Application.Device";
const char* const UNIT_LOGGER = "quorix.Application.DeviceLogger";
const char* const SYNCHRONIZER_LOGGER = "quorix.Application.QX5200SystemTimeSynchronizer";

// What the PC asks for after every connection, before the system time.
const QList<quint16> CONNECT_SEQUENCE{communication::CLIENT_CONFIGURATION,
                                      communication::IDENTIFICATION,
                                      communication::LOCK_HMI,
                                      0x090A,
                                      0x0903,
                                      0x0903,
                                      0x0902,
                                      0x0904,
                                      0x0901,
                                      0x0900,
                                      0x090B,
                                      0x0908,
                                      0x090F,
                                      0x090C,
                                      0x0885,
                                      0x0880,
                                      0x0888,
                                      0x0883,
                                      0x0889,
                                      0x0883,
                                      0x0889};

// Each call hands out the next host of this test's loopback block, so every Session gets its own
// address. The static counter keeps growing across all tests in the run, so no address is used
// twice.
QHostAddress nextUnitAddress() {
    static int host = LoopbackBlock::FIRST_HOST;
    return LoopbackBlock::forThisTest().address(host++);
}

template <class Message>
bool decodeBytes(const QByteArray& bytes, Message& message) {
    // Adapts a QByteArray to the codec's byte-pointer-and-length interface and returns the
    // message's own decode result.
    return message.decode(reinterpret_cast<const uint8_t*>(bytes.constData()), size_t(bytes.size()));
}

// A simulated unit and one device object working with it, the device held as the device manager holds
// it. Every signal of interest is recorded by name, in order.
class Session {
public:
    // The profile gets a fresh address and a log interval of 0 before the simulator starts. The
    // simulator's system time is then set not running, so its seconds stay where the test sets
    // them. A knownName replaces the profile name in the device info; an empty one is kept as it
    // is, and only a null string falls back to the profile name.
    explicit Session(UnitProfile profile, const QString& knownName = QString()) {
        profile.address = nextUnitAddress();
        profile.logIntervalMs = 0;
        unit = std::make_unique<UnitSimulator>(profile);
        started = unit->start();
        unit->systemTime().setRunning(false);
        info = DeviceInfoPtr::create();
        info->setDeviceIP(profile.address);
        info->setDeviceName(knownName.isNull() ? profile.name : knownName);
        info->setBundleVersion(profile.bundleVersion);
        // The device is deleted with deleteLater, so its destruction waits for the event loop. The
        // short reconnect delays keep the reconnection tests within their waits.
        device = QSharedPointer<Device>(new Device, &QObject::deleteLater);
        device->init(info, nullptr);
        connection()->setReconnectDelaysForTesting(20, 160);
        // Each record call appends the signal's name to recorded when it fires. The device serves
        // as the connection's context, so these connections end when the device does.
        record(&Device::identificationChanged, "identificationChanged");
        record(&Device::identificationReceived, "identificationReceived");
        record(&Device::lockHMIStateChanged, "lockHMIStateChanged");
        record(&Device::lockHMIStateReceived, "lockHMIStateReceived");
        record(&Device::systemTimeChanged, "systemTimeChanged");
        record(&Device::systemTimeMessageRecevied, "systemTimeMessageRecevied");
        record(&Device::logMessageReceived, "logMessageReceived");
        QObject::connect(device.get(), &Device::onConnectionStateChanged, device.get(),
                         [this](Device::CONNECT_STATE state) { states.append(state); });
    }
    // The device is released first. Delivering DeferredDelete events then actually destroys it and
    // its children before the simulator member is destroyed.
    ~Session() {
        device.reset();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }

    // The connection and synchronizer are looked up as children of the device. synchronizer()
    // returns nullptr when the device has none, which connectSequence checks against the bundle
    // version.
    DeviceConnection* connection() const { return device->findChild<DeviceConnection*>(); }
    Synchronizer* synchronizer() const { return device->findChild<Synchronizer*>(); }
    QList<quint16> controlSubTypes() const { return unit->receivedSubTypes(ReceivedMessage::Control); }
    // Filters the simulator's full list of received messages down to one sub type on the control
    // channel, keeping arrival order.
    QList<ReceivedMessage> controlMessages(quint16 subType) const {
        QList<ReceivedMessage> messages;
        for (const ReceivedMessage& message : unit->receivedMessages()) {
            if (message.channel == ReceivedMessage::Control && message.subType == subType)
                messages.append(message);
        }
        return messages;
    }
    int countOf(const QString& name) const { return int(recorded.count(name)); }
    QString identifier() const { return info->getIdentifierString(); }
    // Starts connecting and runs the event loop until the device reports connected or WAIT_MS
    // passes. A false result means the wait timed out.
    bool connectAndWait() {
        device->activateDeviceConnection();
        return QTest::qWaitFor([this] { return device->isConnected(); }, WAIT_MS);
    }

    std::unique_ptr<UnitSimulator> unit;
    bool started = false;
    DeviceInfoPtr info;
    QSharedPointer<Device> device;
    QStringList recorded;
    QList<int> states;

private:
    template <class Signal>
    void record(Signal signal, const char* name) {
        // The lambda takes no arguments, which Qt accepts for a signal of any signature, so one
        // helper serves every signal recorded.
        QObject::connect(device.get(), signal, device.get(),
                         [this, name] { recorded.append(QString::fromLatin1(name)); });
    }
};

int linesOn(const quorix::testsupport::MemoryAppender& log, const char* logger, const QString& prefix) {
    int lines = 0;
    for (const auto& event : log.events())
        lines += event.logger == logger && QString::fromStdString(event.message).startsWith(prefix);
    return lines;
}

UnitProfile unitProfile(const QString& bundleVersion, qint64 clock) {
    UnitProfile profile = UnitProfile::forUnit(0);
    profile.bundleVersion = bundleVersion;
    profile.clockStart = clock;
    // 3600000 ms is one hour, so the simulator's periodic data comes at most hourly during a test.
    // Automatic monitoring events are switched off. Every test starts from unit 0's profile with
    // only its version and clock chosen.
    profile.dataIntervalMs = 3600000;
    profile.monitoringAutomaticEvents = false;
    return profile;
}

} // namespace

using Burst = std::function<void(Session&)>;
// Burst is a table column type, so it must be registered as a metatype.
Q_DECLARE_METATYPE(Burst)

class tst_Device : public QObject {
    Q_OBJECT

private Q_SLOTS:
    // Logging is configured once for the whole run and cleared before each test, so counts in a
    // test cover only that test's lines.
    void initTestCase() { m_log = quorix::testsupport::configureQuietLogging(); }
    void init() { m_log->clear(); }

    void connectSequence_data();
    void connectSequence();
    void lockIndication();
    void unitLogLines_data();
    void unitLogLines();
    void clockCases_data();
    void clockCases();
    void clockWithoutAnswer();
    void ownSystemTimeRequest();
    void reconnectRestoresEverythingAndDoublesNothing();
    void errorAnswersKeepTheCaches_data();
    void errorAnswersKeepTheCaches();
    void releasedDevice();
    void unitWithoutBalancingIsNotAskedForIt();
    void sendsWithoutLinkFail_data();
    void sendsWithoutLinkFail();
    void burstsCannotFloodTheLog_data();
    void burstsCannotFloodTheLog();
    void networkTextIsEscaped();

private:
    quorix::testsupport::MemoryAppenderPtr m_log;
};

void tst_Device::connectSequence_data() {
    QTest::addColumn<QString>("bundle");
    QTest::addColumn<qint64>("clock");
    QTest::addColumn<bool>("synchronized");
    // Three bundle versions are crossed with two clocks, giving six rows. Only the 6.0.9 rows
    // expect no synchronizer. The second clock is the plausibility threshold itself.
    for (const char* bundle : {"6.0.9", "6.1.0-dev", "6.1.0"}) {
        for (const qint64 clock : {qint64(1500000000), Synchronizer::PLAUSIBLE_SYSTEM_TIME_THRESHOLD}) {
            QTest::addRow("%s, clock %lld", bundle, clock)
                << QString::fromLatin1(bundle) << clock << (QLatin1String(bundle) != QLatin1String("6.0.9"));
        }
    }
}

void tst_Device::connectSequence() {
    QFETCH(QString, bundle);
    QFETCH(qint64, clock);
    QFETCH(bool, synchronized);
    Session session(unitProfile(bundle, clock));
    QVERIFY2(session.started, qPrintable(session.unit->errorString()));
    // These bounds bracket the connection, so the seconds sent in a clock command can be checked
    // to lie between them.
    const qint64 before = QDateTime::currentSecsSinceEpoch();
    QVERIFY(session.connectAndWait());

    QList<quint16> expected = CONNECT_SEQUENCE;
    // A synchronizing unit is first asked for its time with one SYSTEM_TIME request. Only a clock
    // below the threshold adds a second SYSTEM_TIME, the command. For example, a 6.1.0 unit whose
    // clock equals the threshold expects one extra entry, and a 6.0.9 unit expects none.
    const bool corrected = synchronized && clock < Synchronizer::PLAUSIBLE_SYSTEM_TIME_THRESHOLD;
    if (synchronized)
        expected << communication::SYSTEM_TIME;
    if (corrected)
        expected << communication::SYSTEM_TIME;
    // The whole list is compared, so any extra, missing or reordered request fails the row.
    QTRY_COMPARE_WITH_TIMEOUT(session.controlSubTypes(), expected, WAIT_MS);
    if (corrected)
        QTRY_COMPARE(session.synchronizer()->state(), Synchronizer::Idle);
    const qint64 after = QDateTime::currentSecsSinceEpoch();
    QTRY_VERIFY(session.recorded.contains(QStringLiteral("lockHMIStateReceived")));

    // The client configuration names the device's data socket twice.
    communication::general::ClientConfigurationMessage configuration;
    // On a single connection the first client configuration is the only one, and it must decode.
    QVERIFY(decodeBytes(session.controlMessages(communication::CLIENT_CONFIGURATION).constFirst().bytes,
                        configuration));
    QCOMPARE(configuration.getData().getSupervisionMessagesPort(),
             session.connection()->supervisionMessagesPort());
    QCOMPARE(configuration.getData().getLogMessagesPort(), session.connection()->supervisionMessagesPort());

    // Whether a synchronizer exists follows the version: there is none for 6.0.9 and one for both
    // 6.1.0 rows.
    QCOMPARE(session.synchronizer() != nullptr, synchronized);
    const QList<ReceivedMessage> times = session.controlMessages(communication::SYSTEM_TIME);
    if (synchronized)
        QCOMPARE(times.constFirst().baseType, quint16(communication::REQUEST));
    if (corrected) {
        QCOMPARE(times.constLast().baseType, quint16(communication::COMMAND));
        communication::general::SystemTimeMessage command;
        QVERIFY(decodeBytes(times.constLast().bytes, command));
        const qint64 sent = command.getData().getSecondsSinceEpoch();
        // The command carries the PC's current seconds, so the value must lie between before and
        // after. The simulator's clock, set not running in Session, must then read exactly that
        // value.
        QVERIFY2(sent >= before && sent <= after, qPrintable(QString::number(sent)));
        QCOMPARE(session.unit->systemTime().currentSeconds(), sent);
        // The three lines in order.
        QStringList lines;
        // Only the synchronizer's INFO lines are collected: the implausible reading with its raw
        // seconds in parentheses, the change, and the success confirmation.
        for (const auto& event : m_log->events()) {
            if (event.logger == SYNCHRONIZER_LOGGER && event.level == "INFO")
                lines << QString::fromStdString(event.message);
        }
        QCOMPARE(lines.size(), 3);
        const QString identifier = session.identifier();
        QVERIFY(lines[0].startsWith(QStringLiteral("system time of device %1 is: ").arg(identifier)));
        QVERIFY(lines[0].endsWith(QStringLiteral("(%1)").arg(clock)));
        QVERIFY(lines[1].startsWith(QStringLiteral("changing system time of device %1 to ").arg(identifier)));
        QVERIFY(lines[2].startsWith(
            QStringLiteral("system time of device %1 was successfully set to ").arg(identifier)));
    } else if (synchronized) {
        QTRY_COMPARE(session.synchronizer()->state(), Synchronizer::Idle);
    } else {
        // Without a synchronizer nothing fetches the time, so the cached system time still equals
        // a default-constructed CSystemTime.
        QCOMPARE(session.device->getCachedSystemTime().getSecondsSinceEpoche(),
                 common_messages::general::CSystemTime().getSecondsSinceEpoche());
    }

    // The device must pass exactly once from connecting to connected, with no disconnect state in
    // between.
    QCOMPARE(session.states, (QList<int>{Device::eConnecting, Device::eConnected}));
    // indexOf finds the first occurrence of each name. Each Changed signal must fire before its
    // matching Received signal.
    const int identificationChanged = int(session.recorded.indexOf(QStringLiteral("identificationChanged")));
    QVERIFY(identificationChanged >= 0);
    QVERIFY(identificationChanged < session.recorded.indexOf(QStringLiteral("identificationReceived")));
    QVERIFY(session.recorded.indexOf(QStringLiteral("lockHMIStateChanged")) <
            session.recorded.indexOf(QStringLiteral("lockHMIStateReceived")));
    // The cached identification must carry the simulator profile's name as its module name.
    QCOMPARE(session.device->getCachedIdentification().getDeviceInfo()->getModuleName(),
             session.unit->profile().name);
}

void tst_Device::lockIndication() {
    Session session(unitProfile(QStringLiteral("6.0.9"), 1600000000));
    QVERIFY(session.connectAndWait());
    QTRY_COMPARE(session.countOf(QStringLiteral("lockHMIStateReceived")), 1);
    session.recorded.clear();
    m_log->clear();
    const std::string line =
        QStringLiteral("hmi for device %1 has been locked").arg(session.identifier()).toStdString();

    // Locking the panel must give Changed, then Received, plus one INFO line naming the device.
    session.unit->panelLock().setLocked(true);
    QTRY_COMPARE(session.recorded, (QStringList{"lockHMIStateChanged", "lockHMIStateReceived"}));
    QVERIFY(session.device->isHMILocked());
    QCOMPARE(m_log->count("INFO", DEVICE_LOGGER, line), 1);

    // Locking again while already locked still gives both signals and a second identical INFO
    // line. Repeats are not filtered: four names are recorded and two lines logged.
    session.unit->panelLock().setLocked(true);
    QTRY_COMPARE(session.recorded.size(), 4);
    QCOMPARE(m_log->count("INFO", DEVICE_LOGGER, line), 2);
}

void tst_Device::unitLogLines_data() {
    QTest::addColumn<QString>("knownName");
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("level");
    QTest::addColumn<QString>("line"); // %1: the unit's id in decimal
    QTest::addColumn<bool>("unknownTag");

    // Each known five-character tag maps to a level: INFOM to INFO, WARNG to WARN, and the others
    // to the level of the same name. The logged line is "[device > name] " followed by the unit's
    // text unchanged.
    QTest::newRow("TRACE") << "SIM1"
                           << "[TRACE] tick"
                           << "TRACE"
                           << "[device > SIM1] [TRACE] tick" << false;
    QTest::newRow("DEBUG") << "SIM1"
                           << "[DEBUG] tock"
                           << "DEBUG"
                           << "[device > SIM1] [DEBUG] tock" << false;
    QTest::newRow("INFOM") << "SIM1"
                           << "[INFOM] ready"
                           << "INFO"
                           << "[device > SIM1] [INFOM] ready" << false;
    QTest::newRow("WARNG") << "SIM1"
                           << "[WARNG] fan speed low"
                           << "WARN"
                           << "[device > SIM1] [WARNG] fan speed low" << false;
    QTest::newRow("ERROR") << "SIM1"
                           << "[ERROR] sensor"
                           << "ERROR"
                           << "[device > SIM1] [ERROR] sensor" << false;
    QTest::newRow("FATAL") << "SIM1"
                           << "[FATAL] reset"
                           << "FATAL"
                           << "[device > SIM1] [FATAL] reset" << false;
    // An unrecognized tag is logged at WARN and preceded by a warning line. The four-character row
    // shows that a text too short for a full tag is treated the same way.
    QTest::newRow("unknown tag") << "SIM1"
                                 << "[NOTE ] service due"
                                 << "WARN"
                                 << "[device > SIM1] [NOTE ] service due" << true;
    QTest::newRow("four characters") << "SIM1"
                                     << "[WAR"
                                     << "WARN"
                                     << "[device > SIM1] [WAR" << true;
    // An empty known name is replaced in the line by the device id in decimal, which the test
    // fills in for %1.
    QTest::newRow("unnamed unit") << ""
                                  << "[INFOM] ready"
                                  << "INFO"
                                  << "[device > %1] [INFOM] ready" << false;
    // The device name and the message contain characters outside ASCII, and both must reach the
    // log unchanged.
    QTest::newRow("Latin-1 and a name beyond it")
        << QStringLiteral("Prüfstand 2") << QStringLiteral("[WARNG] housing 61 °C") << "WARN"
        << QStringLiteral("[device > Prüfstand 2] [WARNG] housing 61 °C") << false;
    // The line feed and carriage return must come out as \x0a and \x0d escapes, so the message
    // stays on one log line.
    QTest::newRow("embedded line feed") << "SIM1"
                                        << "[INFOM] one\ntwo\r"
                                        << "INFO"
                                        << "[device > SIM1] [INFOM] one\\x0atwo\\x0d" << false;
}

void tst_Device::unitLogLines() {
    QFETCH(QString, knownName);
    QFETCH(QString, text);
    QFETCH(QString, level);
    QFETCH(QString, line);
    QFETCH(bool, unknownTag);
    Session session(unitProfile(QStringLiteral("6.0.9"), 1600000000), knownName);
    QVERIFY(session.connectAndWait());
    // This waits until at least the whole connect sequence has arrived, so the log clear that
    // follows drops every connection-time line.
    QTRY_VERIFY(session.unit->receivedSubTypes(ReceivedMessage::Control).size() >= CONNECT_SEQUENCE.size());
    m_log->clear();

    session.unit->logMessages().send(text);
    QTRY_COMPARE(session.countOf(QStringLiteral("logMessageReceived")), 1);
    const std::vector<quorix::testsupport::LogEvent> events = [&] {
        std::vector<quorix::testsupport::LogEvent> onLogger;
        for (const auto& event : m_log->events()) {
            if (event.logger == UNIT_LOGGER)
                onLogger.push_back(event);
        }
        return onLogger;
    }();
    // An unknown tag gives two lines on the unit logger: the warning first, then the message
    // itself.
    QCOMPARE(int(events.size()), unknownTag ? 2 : 1);
    if (unknownTag) {
        QCOMPARE(events.front().level, std::string("WARN"));
        QCOMPARE(QString::fromStdString(events.front().message),
                 QStringLiteral("unknown log level received from device: ") + text.mid(1, 5));
    }
    QCOMPARE(QString::fromStdString(events.back().level), level);
    QCOMPARE(QString::fromStdString(events.back().message),
             line.contains(QLatin1String("%1")) ? line.arg(session.device->deviceId()) : line);
}

void tst_Device::clockCases_data() {
    QTest::addColumn<qint64>("clock");
    QTest::addColumn<QString>("failure");
    QTest::addColumn<Synchronizer::State>("state");
    QTest::addColumn<QString>("level");
    QTest::addColumn<QString>("line"); // begins with it; %1 the identifier string

    // The first two rows are one second apart. The lower clock is corrected and ends with a
    // success line; the higher is kept, and only its reading is logged.
    QTest::newRow("1533081599 corrected") << qint64(1533081599) << "normal" << Synchronizer::Idle << "INFO"
                                          << "system time of device %1 was successfully set to ";
    QTest::newRow("1533081600 kept") << qint64(1533081600) << "normal" << Synchronizer::Idle << "INFO"
                                     << "system time of device %1 is: 2018-08-01T00:00:00Z (1533081600)";
    // Both failure modes leave the synchronizer in Error. refuse-clock is expected to log ERROR,
    // while ignore-clock logs WARN with the reading that stays implausible.
    QTest::newRow("refuse-clock") << qint64(1500000000) << "refuse-clock" << Synchronizer::Error << "ERROR"
                                  << "could not update system time of device %1";
    QTest::newRow("ignore-clock") << qint64(1500000000) << "ignore-clock" << Synchronizer::Error << "WARN"
                                  << "system time of device %1 is still implausible after the update: "
                                     "2017-07-14T02:40:00Z (1500000000)";
}

void tst_Device::clockCases() {
    QFETCH(qint64, clock);
    QFETCH(QString, failure);
    QFETCH(Synchronizer::State, state);
    QFETCH(QString, level);
    QFETCH(QString, line);
    Session session(unitProfile(QStringLiteral("6.1.0"), clock));
    FailureMode mode = FailureMode::Normal;
    // The simulator maps the failure name to a FailureMode, and the name must be one it knows.
    QVERIFY(quorix::Simulator::failureModeFromName(failure, &mode));
    session.unit->setFailureMode(mode);
    QVERIFY(session.connectAndWait());
    QTRY_COMPARE(session.synchronizer()->state(), state);
    const QString expected = line.arg(session.identifier());
    bool found = false;
    // Any line on the synchronizer logger at the row's level that starts with the expected text is
    // enough.
    for (const auto& event : m_log->events()) {
        found =
            found || (event.logger == SYNCHRONIZER_LOGGER && QString::fromStdString(event.level) == level &&
                      QString::fromStdString(event.message).startsWith(expected));
    }
    QVERIFY2(found, m_log->dump().c_str());
    if (state == Synchronizer::Error) {
        // From Error, the user may set the clock.
        session.unit->resume();
        common_messages::general::CSystemTime wanted;
        wanted.setSecondsSinceEpoche(1700000000);
        QVERIFY(session.device->changeSystemTime(wanted));
        QTRY_COMPARE(session.synchronizer()->state(), Synchronizer::Idle);
        QCOMPARE(session.unit->systemTime().currentSeconds(), qint64(1700000000));
    }
}

void tst_Device::clockWithoutAnswer() {
    Session session(unitProfile(QStringLiteral("6.1.0"), 1500000000));
    // Only SYSTEM_TIME goes unanswered. The synchronizer stays in FetchingSystemTime and refuses a
    // user change with a WARN.
    session.unit->setFaultSubType(communication::SYSTEM_TIME);
    session.unit->setFailureMode(FailureMode::NoAnswer);
    QVERIFY(session.connectAndWait());
    QTRY_VERIFY(session.controlSubTypes().contains(communication::SYSTEM_TIME));
    QCOMPARE(session.synchronizer()->state(), Synchronizer::FetchingSystemTime);
    common_messages::general::CSystemTime wanted;
    wanted.setSecondsSinceEpoche(1700000000);
    QVERIFY(!session.device->changeSystemTime(wanted));
    QVERIFY(
        m_log->contains("WARN", SYNCHRONIZER_LOGGER, "system time can not be changed - not in idle state"));
    QTest::qWait(50);
    // After 50 ms there is still only the one SYSTEM_TIME request, so nothing was retried in that
    // time.
    QCOMPARE(session.controlMessages(communication::SYSTEM_TIME).size(), 1);
}

void tst_Device::ownSystemTimeRequest() {
    Session session(unitProfile(QStringLiteral("6.1.0"), 1600000000));
    QVERIFY(session.connectAndWait());
    QTRY_COMPARE(session.synchronizer()->state(), Synchronizer::Idle);
    session.recorded.clear();
    // The simulator's clock moves 100 seconds ahead. A direct request must then refresh the cache
    // and emit both signals while the synchronizer stays Idle.
    session.unit->systemTime().setClock(1600000100);
    session.device->requestSystemTime();
    QTRY_COMPARE(session.recorded, (QStringList{"systemTimeChanged", "systemTimeMessageRecevied"}));
    QCOMPARE(session.device->getCachedSystemTime().getSecondsSinceEpoche(), qint64(1600000100));
    QCOMPARE(session.synchronizer()->state(), Synchronizer::Idle);
}

void tst_Device::reconnectRestoresEverythingAndDoublesNothing() {
    Session session(unitProfile(QStringLiteral("6.1.0"), 1500000000));
    QVERIFY(session.connectAndWait());
    QList<quint16> oneConnection = CONNECT_SEQUENCE;
    oneConnection << communication::SYSTEM_TIME;
    // The first connection adds the correcting command on top of the request. Later connections,
    // with the clock already set, add only the request.
    QTRY_COMPARE(session.controlSubTypes(), oneConnection + QList<quint16>{communication::SYSTEM_TIME});
    QTRY_COMPARE(session.synchronizer()->state(), Synchronizer::Idle);
    // The child count after the first connection is the baseline. Each reconnection must restore
    // it, so nothing gets created twice.
    const int children = int(session.device->findChildren<QObject*>().size());
    QList<quint16> expected = session.controlSubTypes();

    for (int reconnection = 1; reconnection <= 3; ++reconnection) {
        // Losses are counted per round, so each wait looks for a new eDisconnected_broken rather
        // than an earlier one.
        const int lossesBefore = int(session.states.count(Device::eDisconnected_broken));
        if (reconnection == 2) {
            // A change the PC cannot hear while it is away.
            session.unit->setFailureMode(FailureMode::Refuse);
            session.unit->dropConnections();
            QTRY_VERIFY(session.states.count(Device::eDisconnected_broken) > lossesBefore);
            session.unit->panelLock().setLocked(true);
            session.unit->resume();
        } else {
            session.unit->dropConnections();
            QTRY_VERIFY(session.states.count(Device::eDisconnected_broken) > lossesBefore);
        }
        QTRY_VERIFY_WITH_TIMEOUT(session.device->isConnected(), WAIT_MS);
        expected += oneConnection;
        QTRY_COMPARE_WITH_TIMEOUT(session.controlSubTypes(), expected, WAIT_MS);
        QTRY_COMPARE(session.synchronizer()->state(), Synchronizer::Idle);
        communication::general::ClientConfigurationMessage configuration;
        QVERIFY(decodeBytes(session.controlMessages(communication::CLIENT_CONFIGURATION).constLast().bytes,
                            configuration));
        QCOMPARE(configuration.getData().getSupervisionMessagesPort(),
                 session.connection()->supervisionMessagesPort());
        QCOMPARE(int(session.device->findChildren<QObject*>().size()), children);
        if (reconnection >= 2)
            QTRY_VERIFY(session.device->isHMILocked());
    }
    // Across all four connections, exactly one SYSTEM_TIME command must have been sent.
    int commands = 0;
    for (const ReceivedMessage& message : session.controlMessages(communication::SYSTEM_TIME))
        commands += message.baseType == communication::COMMAND ? 1 : 0;
    QCOMPARE(commands, 1);

    // One of each after the third reconnection.
    session.recorded.clear();
    m_log->clear();
    // Unlocking after three reconnections must give one pair of signals and one INFO line, so no
    // handler was connected twice.
    session.unit->panelLock().setLocked(false);
    QTRY_COMPARE(session.recorded, (QStringList{"lockHMIStateChanged", "lockHMIStateReceived"}));
    QCOMPARE(
        m_log->count(
            "INFO", DEVICE_LOGGER,
            QStringLiteral("hmi for device %1 has been unlocked").arg(session.identifier()).toStdString()),
        1);
    session.unit->logMessages().send(QStringLiteral("[INFOM] once"));
    QTRY_COMPARE(session.countOf(QStringLiteral("logMessageReceived")), 1);
    // Exactly one line for the one unit message also shows the log relay was not duplicated.
    QCOMPARE(m_log->countOn(UNIT_LOGGER), 1);
    session.recorded.clear();
    session.device->requestIdentification();
    // The answer, then the additional balancing identification that follows every answer.
    const QStringList pair{"identificationChanged", "identificationReceived"};
    QTRY_COMPARE(session.recorded, pair + pair);
    // Waiting 50 ms and still counting four names shows no further pair arrives late.
    QTest::qWait(50);
    QCOMPARE(session.recorded.size(), 4);
}

void tst_Device::errorAnswersKeepTheCaches_data() {
    QTest::addColumn<quint16>("subType");
    QTest::addColumn<QString>("request");
    QTest::addColumn<QString>("received");
    QTest::addColumn<QString>("changed");
    // The request text is the wording the device's warning uses for that sub type.
    QTest::newRow("lock") << quint16(communication::LOCK_HMI) << "hmi lock state"
                          << "lockHMIStateReceived"
                          << "lockHMIStateChanged";
    QTest::newRow("identification") << quint16(communication::IDENTIFICATION) << "identification"
                                    << "identificationReceived"
                                    << "identificationChanged";
}

void tst_Device::errorAnswersKeepTheCaches() {
    QFETCH(quint16, subType);
    QFETCH(QString, request);
    QFETCH(QString, received);
    QFETCH(QString, changed);
    UnitProfile profile = unitProfile(QStringLiteral("6.0.9"), 1600000000);
    // The unit starts locked, so losing the lock cache would show up as isHMILocked turning false.
    profile.locked = true;
    Session session(profile);
    QVERIFY(session.connectAndWait());
    QTRY_VERIFY(session.countOf(QStringLiteral("lockHMIStateReceived")) == 1 &&
                session.countOf(QStringLiteral("identificationReceived")) >= 1);
    session.recorded.clear();
    m_log->clear();

    // Only the row's sub type gets an error response. The device must still emit Received, never
    // emit Changed, keep both caches and log one WARN.
    session.unit->setFaultSubType(subType);
    session.unit->setFailureMode(FailureMode::ErrorResponse);
    if (subType == communication::LOCK_HMI)
        session.device->requestLockHMIState();
    else
        session.device->requestIdentification();
    QTRY_COMPARE(session.countOf(received), 1);
    QTest::qWait(50);
    QCOMPARE(session.countOf(changed), 0);
    QVERIFY(session.device->isHMILocked());
    QCOMPARE(session.device->getCachedIdentification().getDeviceInfo()->getModuleName(), profile.name);
    QVERIFY2(m_log->contains("WARN", DEVICE_LOGGER,
                             QStringLiteral("device %1 answered the %2 request with an error")
                                 .arg(session.identifier(), request)
                                 .toStdString()),
             m_log->dump().c_str());
}

void tst_Device::releasedDevice() {
    Session session(unitProfile(QStringLiteral("6.1.0"), 1600000000));
    QVERIFY(session.connectAndWait());
    QTRY_COMPARE(session.synchronizer()->state(), Synchronizer::Idle);
    // done is called twice. After the second call the device must still report a manual disconnect
    // and have neither protocol.
    session.device->done();
    session.device->done();
    QCOMPARE(session.device->getConnectState(), Device::eDisconnected_manual);
    QVERIFY(!session.device->isConnected());
    QVERIFY(!session.device->isConnectionAlive());
    QVERIFY(!session.device->balancing()->protocol());
    QVERIFY(!session.device->dataMonitoring()->protocol());
    m_log->clear();
    // Every operation after release is ignored, and each logs a WARN that names it and the device.
    session.device->connectDevice();
    session.device->requestIdentification();
    session.device->disconnectDevice(true);
    common_messages::general::CSystemTime wanted;
    QVERIFY(!session.device->changeSystemTime(wanted));
    for (const char* operation :
         {"connectDevice", "requestIdentification", "disconnectDevice", "changeSystemTime"}) {
        QVERIFY2(m_log->contains("WARN", DEVICE_LOGGER,
                                 QStringLiteral("%1 ignored: device %2 has been released")
                                     .arg(QLatin1String(operation), session.identifier())
                                     .toStdString()),
                 m_log->dump().c_str());
    }
    // Delivering deferred deletes must destroy the connection child, after which the simulator
    // sees no clients.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    QVERIFY(!session.device->findChild<DeviceConnection*>());
    QTRY_COMPARE(session.unit->connectedClients(), 0);
}

void tst_Device::burstsCannotFloodTheLog_data() {
    QTest::addColumn<Burst>("burst");
    QTest::addColumn<QString>("received"); // the signal each message brings
    QTest::addColumn<QString>("logger");
    QTest::addColumn<QString>("line"); // begins with it; %1 the identifier string
    QTest::addColumn<int>("perSecond");
    QTest::addColumn<QString>("summary"); // the count line's text after the count
    // Every row uses the rate limiter's default lines per second, except unit log lines, which use
    // DeviceLogger's own per-second limit.
    const int limit = log4cxx::helpers::LogRateLimiter::DEFAULT_LINES_PER_SECOND;
    QTest::newRow("unit log lines") << Burst([](Session& session) {
        session.unit->logMessages().send(QStringLiteral("[INFOM] busy"));
    }) << "logMessageReceived" << UNIT_LOGGER
                                    << "[device > " << int(DeviceLogger::DEFAULT_UNIT_LINES_PER_SECOND)
                                    << "unit log lines suppressed";
    QTest::newRow("unknown tags") << Burst([](Session& session) {
        session.unit->logMessages().send(QStringLiteral("[NOTE ] x"));
    }) << "logMessageReceived" << UNIT_LOGGER
                                  << "unknown log level received from device" << limit
                                  << "similar lines suppressed (unknown log levels)";
    QTest::newRow("lock indications")
        << Burst([](Session& session) { session.unit->panelLock().setLocked(true); })
        << "lockHMIStateReceived" << DEVICE_LOGGER << "hmi for device %1 has been locked" << limit
        << "similar lines suppressed (hmi lock changes)";
    QTest::newRow("system time indications")
        << Burst([](Session& session) { session.unit->systemTime().sendIndication(); })
        << "systemTimeMessageRecevied" << SYNCHRONIZER_LOGGER << "system time of device %1 changed to "
        << limit << "similar lines suppressed (system time indications)";
    // Calling requestSystemTime from the test produces answers the synchronizer did not ask for.
    QTest::newRow("unrequested system time answers")
        << Burst([](Session& session) { session.device->requestSystemTime(); }) << "systemTimeMessageRecevied"
        << SYNCHRONIZER_LOGGER << "system time of device %1 is: " << limit
        << "similar lines suppressed (unrequested system time answers)";
    // Each request draws an error answer, so the burst produces one warning per request.
    QTest::newRow("error answers") << Burst([](Session& session) {
        session.unit->setFaultSubType(communication::IDENTIFICATION);
        session.unit->setFailureMode(FailureMode::ErrorResponse);
        session.device->requestIdentification();
    }) << "identificationReceived" << DEVICE_LOGGER
                                   << "device %1 answered the identification request" << limit
                                   << "similar lines suppressed (error answers)";
}

// A burst of 200 messages of one kind: every one reaches the GUI, the log gets at most two seconds' worth
// of lines and the count of the rest.
void tst_Device::burstsCannotFloodTheLog() {
    QFETCH(Burst, burst);
    QFETCH(QString, received);
    QFETCH(QString, logger);
    QFETCH(QString, line);
    QFETCH(int, perSecond);
    QFETCH(QString, summary);
    Session session(unitProfile(QStringLiteral("6.1.0"), 1600000000));
    QVERIFY(session.connectAndWait());
    QTRY_COMPARE(session.synchronizer()->state(), Synchronizer::Idle);
    QTRY_VERIFY(session.countOf(QStringLiteral("identificationReceived")) >= 1 &&
                session.countOf(QStringLiteral("lockHMIStateReceived")) >= 1);
    session.recorded.clear();
    m_log->clear();
    // Every burst sends 200 messages.
    const int messages = 200;
    for (int i = 0; i < messages; ++i)
        burst(session);
    QTRY_COMPARE_WITH_TIMEOUT(session.countOf(received), messages, WAIT_MS);
    const QString prefix = line.contains(QLatin1String("%1")) ? line.arg(session.identifier()) : line;
    const std::string loggerName = logger.toStdString();
    const int lines = linesOn(*m_log, loggerName.c_str(), prefix);
    // Between 1 and twice the per-second limit of matching lines may be logged. For example, a
    // limit of n allows up to 2n lines.
    QVERIFY2(lines >= 1 && lines <= 2 * perSecond, m_log->dump().c_str());
    // The suppression summaries are read only after the device has been destroyed. Each summary
    // reads "<count> <summary>", and its count is taken from the first word.
    session.device.reset();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    int suppressed = 0;
    for (const auto& event : m_log->events()) {
        const QString message = QString::fromStdString(event.message);
        if (event.logger == loggerName && message.endsWith(QLatin1Char(' ') + summary))
            suppressed += message.section(QLatin1Char(' '), 0, 0).toInt();
    }
    // Every message must be accounted for, so logged lines plus suppressed counts must equal 200.
    // For example, 20 logged lines need summaries that add up to 180.
    QCOMPARE(lines + suppressed, messages);
}

// Names from the network reach the log with their control characters escaped.
void tst_Device::networkTextIsEscaped() {
    // The name holds a line feed and an escape character (0x1b). The text after the line feed
    // would start a new log line if the line feed went through.
    const QString name = QStringLiteral("evil\n2026-01-01 FATAL \x1b[2J");
    Session session(unitProfile(QStringLiteral("6.1.0"), 1600000000), name);
    QVERIFY(session.connectAndWait());
    QTRY_COMPARE(session.synchronizer()->state(), Synchronizer::Idle);
    session.unit->panelLock().setLocked(true);
    session.unit->logMessages().send(QStringLiteral("[INFOM] ready"));
    QTRY_COMPARE(session.countOf(QStringLiteral("logMessageReceived")), 1);
    QTRY_VERIFY(session.countOf(QStringLiteral("lockHMIStateChanged")) >= 1);
    // In the expected rendering, control characters become \xNN escapes and all other characters
    // stay unchanged.
    const QString escaped = QStringLiteral("evil\\x0a2026-01-01 FATAL \\x1b[2J");
    QVERIFY2(m_log->contains("INFO", UNIT_LOGGER, ("[device > " + escaped + "] [INFOM] ready").toStdString()),
             m_log->dump().c_str());
    int withName = 0;
    for (const auto& event : m_log->events()) {
        const QString message = QString::fromStdString(event.message);
        // No captured line of any logger may contain a raw line feed or escape character.
        QVERIFY2(!message.contains(QLatin1Char('\n')) && !message.contains(QLatin1Char('\x1b')),
                 event.message.c_str());
        withName += message.contains(escaped);
    }
    // the lock and clock lines of the device and the synchronizer name it too
    QVERIFY2(withName >= 3, m_log->dump().c_str());
}

// QTEST_GUILESS_MAIN only needs the class declared, so the member definitions after it still
// belong to this test.
QTEST_GUILESS_MAIN(tst_Device)
// A K4410 has no balancing function: it is not asked for balancing data, and what it refuses anyway is no
// warning.
void tst_Device::unitWithoutBalancingIsNotAskedForIt() {
    UnitProfile profile = unitProfile(QStringLiteral("6.1.0"), 1700000000);
    // With this article number, hasBalancing returns false, as the next line checks.
    profile.articleNumber = QStringLiteral("R512T330701");
    QVERIFY(!profile.hasBalancing());
    Session session(profile);
    QVERIFY2(session.started, qPrintable(session.unit->errorString()));
    // The device info gets the same article number, so the device side sees it too.
    session.info->setArticleNumber(profile.articleNumber);
    QVERIFY(session.connectAndWait());
    QTRY_VERIFY(session.recorded.contains(QStringLiteral("lockHMIStateReceived")));
    // Waiting 200 ms gives late requests time to arrive before the check that no sub type from
    // 0x0900 to 0x09FF was sent.
    QTest::qWait(200);
    for (const quint16 subType : session.controlSubTypes())
        QVERIFY2(subType < 0x0900 || subType > 0x09FF, qPrintable(QString::number(subType, 16)));
    // Asked anyway, twice: the refusal is expected.
    QSignalSpy answers(session.device->balancing(), &BalancingApplication::unbalanceValueReceived);
    // Explicit requests are still sent and each gets an answer signal. The two refusals must
    // produce only one DEBUG line and no WARN at all.
    QVERIFY(session.device->balancing()->requestUnbalance());
    QVERIFY(session.device->balancing()->requestUnbalance());
    QTRY_COMPARE(answers.count(), 2);
    QCOMPARE(m_log->count("DEBUG", "quorix.Application.BalancingApplication",
                          "error answer for sub type 0x0901 from a unit without balancing function"),
             1);
    // The device logs once at DEBUG that it skipped the balancing data requests.
    QCOMPARE(m_log->count("DEBUG", "quorix.Application.Device",
                          QStringLiteral("device %1 has no balancing function - no balancing data requested")
                              .arg(session.identifier())
                              .toStdString()),
             1);
    int warnings = 0;
    for (const auto& event : m_log->events())
        warnings += event.level == "WARN" && event.logger == "quorix.Application.BalancingApplication";
    QCOMPARE(warnings, 0);
}

using Send = std::function<bool(Device&)>;
Q_DECLARE_METATYPE(Send)

void tst_Device::sendsWithoutLinkFail_data() {
    QTest::addColumn<Send>("send");
    QTest::addColumn<QString>("line");
    // Each row's expected line is the method name followed by the same "not sent" text.
    QTest::newRow("balancing: switch set")
        << Send([](Device& device) { return device.balancing()->switchActiveSet(2); })
        << "switchActiveSet: not sent - the unit is not connected";
    QTest::newRow("balancing: module parameters") << Send([](Device& device) {
        return device.balancing()->sendModuleParameters(device.balancing()->getCachedModuleParameters());
    }) << "sendModuleParameters: not sent - the unit is not connected";
    QTest::newRow("monitoring: status request")
        << Send([](Device& device) { return device.dataMonitoring()->requestStatus(); })
        << "requestStatus: not sent - the unit is not connected";
    QTest::newRow("monitoring: switch set") << Send([](Device& device) {
        return device.dataMonitoring()->switchActiveSet(quorix::Application::Enums::MODULE1, 1);
    }) << "switchActiveSet: not sent - the unit is not connected";
    QTest::newRow("manual balancing: state event") << Send([](Device& device) {
        return device.balancing()->protocol()->changeManualBalancingState(
            common_messages::balancing::CManualBalancingChangeState());
    }) << "changeManualBalancingState: not sent - the unit is not connected";
    QTest::newRow("manual balancing: screw list request") << Send([](Device& device) {
        return device.balancing()->protocol()->requestManualBalancingScrewList(
            manual_balancing::storage::StorageListId(2));
    }) << "requestManualBalancingScrewList: not sent - the unit is not connected";
}

// A command for a unit that is not connected goes nowhere: the caller learns it, the log says it once.
void tst_Device::sendsWithoutLinkFail() {
    QFETCH(Send, send);
    QFETCH(QString, line);
    Session session(unitProfile(QStringLiteral("6.1.0"), 1700000000));
    QVERIFY2(session.started, qPrintable(session.unit->errorString()));
    // Thirty sends before connecting must all fail. The WARN must appear between 1 and 10 times,
    // so repeats are limited but the failure is still logged.
    for (int i = 0; i < 30; ++i)
        QVERIFY(!send(*session.device));
    int lines = 0;
    for (const auto& event : m_log->events())
        lines += event.level == "WARN" && QString::fromStdString(event.message) == line;
    QVERIFY2(lines >= 1 && lines <= 10, qPrintable(QString::number(lines)));

    // Once connected, the same send must succeed, and after a manual disconnect it must fail
    // again.
    QVERIFY(session.connectAndWait());
    QVERIFY(send(*session.device));
    session.device->disconnectDevice(true);
    QTRY_VERIFY(session.device->isDisconnected());
    QVERIFY(!send(*session.device));
}

#include "tst_device.moc"
