// The configurator's jobs against a simulated unit's SSH side and maintenance program, found by the
// configurator's own search, inside network namespaces that tools/netns-run creates for this test.
#include "configlet/DeviceConfigurator.h"
#include "configlet/ssh/HostKeyStore.h"
#include "configlet/ssh/SshClient.h"

#include "testsupport/MemoryAppender.h"
#include "testsupport/NetnsTopologies.h"
#include "testsupport/NetnsTopology.h"
#include "testsupport/NetworkNamespaceScope.h"
#include "testsupport/UnitSshFixture.h"

#include "unitsim/UnitSimulator.h"

#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QRegularExpression>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTest>

#include <algorithm>
#include <functional>
#include <memory>

using quorix::Configlet::BackupCreator;
using quorix::Configlet::BackupRestorer;
using quorix::Configlet::DeviceConfigurator;
using quorix::Configlet::FirmwareUpdater;
using quorix::Configlet::HostKeyStore;
using quorix::Configlet::SshClient;
using quorix::Scanlet::DeviceInfoPtr;
using quorix::Simulator::NetworkPolicy;
using quorix::Simulator::UnitProfile;
using quorix::Simulator::UnitSimulator;
using quorix::testsupport::NetnsTopologies;
using quorix::testsupport::NetnsTopology;
using quorix::testsupport::NetworkNamespaceScope;
using quorix::testsupport::UnitSshFixture;

namespace {

const QString unitAddress = QStringLiteral("10.231.2.2");
const QString foreignAddress = QStringLiteral("192.168.50.10");
// The logger whose WARN and ERROR lines configuratorProblems collects.
const char* const configuratorLogger = "quorix.Configlet.DeviceConfigurator";
// Short enough for a test, long enough for an SSH connection under the sanitizers.
const int watchdogMs = 1000;

// The configurator's signals in the order they came, as text; upload and download progress separately.
class Recorder : public QObject {
public:
    // Connects every configurator signal the tests check and writes each one as a line in events;
    // for example, state 5 becomes "configurator 5". Transfer reports do not become events; they
    // update lastTransfer instead.
    explicit Recorder(DeviceConfigurator* configurator) {
        const auto add = [this](const QString& event) { events << event; };
        // stateChanged is overloaded; this picks the form with two states and records only the
        // first.
        connect(configurator,
                qOverload<DeviceConfigurator::State, DeviceConfigurator::State>(
                    &DeviceConfigurator::stateChanged),
                this, [add](DeviceConfigurator::State state) {
                    add(QStringLiteral("configurator %1").arg(int(state)));
                });
        connect(
            configurator, &DeviceConfigurator::firmwareUpdateStateChanged, this,
            [add](FirmwareUpdater::State state) { add(QStringLiteral("update state %1").arg(int(state))); });
        connect(
            configurator, &DeviceConfigurator::backupCreationStateChanged, this,
            [add](BackupCreator::State state) { add(QStringLiteral("create state %1").arg(int(state))); });
        connect(
            configurator, &DeviceConfigurator::backupRestorationStateChanged, this,
            [add](BackupRestorer::State state) { add(QStringLiteral("restore state %1").arg(int(state))); });
        // Returns a slot for one job; for example, step("update") turns (1, 4, "Unpacking") into
        // "update step 1/4 Unpacking".
        const auto step = [add](const char* job) {
            return [add, job](int step, int total, const QString& text) {
                add(QStringLiteral("%1 step %2/%3 %4")
                        .arg(QLatin1String(job))
                        .arg(step)
                        .arg(total)
                        .arg(text));
            };
        };
        connect(configurator, &DeviceConfigurator::firmwareUpdateInstallationProgressed, this,
                step("update"));
        connect(configurator, &DeviceConfigurator::backupCreationProgressed, this, step("create"));
        connect(configurator, &DeviceConfigurator::backupRestorationProgressed, this, step("restore"));
        const auto failed = [add](const char* job) {
            return [add, job](int code, const QString& text) {
                // Codes are printed in hexadecimal, so a code of 0x3001 shows as "failed 3001".
                add(QStringLiteral("%1 failed %2 %3").arg(QLatin1String(job)).arg(code, 0, 16).arg(text));
            };
        };
        connect(configurator, &DeviceConfigurator::firmwareUpdateFailed, this, failed("update"));
        connect(configurator, &DeviceConfigurator::backupCreationFailed, this, failed("create"));
        connect(configurator, &DeviceConfigurator::backupRestorationFailed, this, failed("restore"));
        connect(configurator, &DeviceConfigurator::firmwareUpdateFinished, this,
                [add] { add(QStringLiteral("update finished")); });
        connect(configurator, &DeviceConfigurator::backupCreationFinished, this,
                [add] { add(QStringLiteral("create finished")); });
        connect(configurator, &DeviceConfigurator::backupRestorationFinished, this,
                [add] { add(QStringLiteral("restore finished")); });
        connect(configurator, &DeviceConfigurator::firmwareUpdateTimedOut, this,
                [add] { add(QStringLiteral("update timed out")); });
        // Keeps the identity and the offered fingerprint, so changedHostKey can accept exactly
        // what was offered; the second argument is not used.
        connect(configurator, &DeviceConfigurator::hostKeyChanged, this,
                [this, add](const QString& identity, const QString&, const QString& offered) {
                    changedKey = {identity, offered};
                    add(QStringLiteral("hostKeyChanged"));
                });
        connect(configurator, &DeviceConfigurator::jobAvailabilityChanged, this,
                [add] { add(QStringLiteral("jobAvailabilityChanged")); });
        connect(configurator, &DeviceConfigurator::deviceInfoChanged, this,
                [add] { add(QStringLiteral("deviceInfoChanged")); });
        // Shared by all three transfer signals: keeps the (total, size) pair of the last report
        // and runs the test's hook.
        const auto transfer = [this](int, int total, int size) {
            lastTransfer = {total, size};
            if (onTransfer)
                onTransfer();
        };
        connect(configurator, &DeviceConfigurator::firmwareUpdateUploadProgressed, this, transfer);
        connect(configurator, &DeviceConfigurator::backupCreationDownloadProgressed, this, transfer);
        connect(configurator, &DeviceConfigurator::backupRestorationUploadProgressed, this, transfer);
    }

    // The events that start with prefix, in order.
    QStringList only(const QString& prefix) const {
        QStringList matching;
        for (const QString& event : events) {
            if (event.startsWith(prefix))
                matching << event;
        }
        return matching;
    }
    bool has(const QString& event) const { return events.contains(event); }

    QStringList events;
    // The (total, size) pair of the last transfer report; the report's first argument is dropped.
    QPair<int, int> lastTransfer;
    QPair<QString, QString> changedKey;
    // Optional; runs on each transfer report. stopping uses it to freeze the unit's scp
    // mid-transfer.
    std::function<void()> onTransfer;
};

// For example, numbered("configurator ", {5, 0}) gives {"configurator 5", "configurator 0"}.
QStringList numbered(const QString& prefix, const QList<int>& values) {
    QStringList lines;
    for (int value : values)
        lines << prefix + QString::number(value);
    return lines;
}

} // namespace

// The jobs run through a DeviceConfigurator that finds the unit by its own search. Each test first
// selects the SSH unit, then watches the relayed signals, the log and the unit's files.
class tst_JobControlNetns : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void initTestCase();
    void cleanupTestCase();
    void init();
    void cleanup();

    void update_data();
    void update();
    void watchdog_data();
    void watchdog();
    void backups();
    void backupFailures_data();
    void backupFailures();
    void changedHostKey();
    void stopping_data();
    void stopping();
    // last: its foreign unit stays
    void preconditions_data();
    void preconditions();

private:
    // A configurator with the SSH unit (or the foreign one) as its current unit; null on failure.
    std::unique_ptr<DeviceConfigurator> configuratorFor(const QString& address);
    // Once, for the rest of the test: the foreign subnet topology changes the PC's routing, and its unit
    // disturbed the answers of the SSH unit's restarted maintenance program.
    bool startForeignUnit();
    // Searches and makes the unit at address the current one.
    static bool selectUnit(DeviceConfigurator& configurator, const QString& address);
    // Runs the bundle tool named by the build, with version 6.2.0 and the extra arguments, and
    // writes the bundle to path.
    bool makeBundle(const QString& path, const QStringList& arguments = {});
    bool setKnobs(const QStringList& knobs);
    QString onUnit(const QString& command);
    // The configurator's WARN and ERROR lines as "LEVEL message".
    QStringList configuratorProblems() const;
    // pattern must match the whole message, with "*" standing for any text.
    bool logged(const QString& level, const QString& logger, const QString& pattern) const;

    quorix::testsupport::MemoryAppenderPtr m_log;
    std::unique_ptr<NetnsTopology> m_topology;
    // Started by the first ForeignUnit row and kept until cleanupTestCase.
    std::unique_ptr<UnitSimulator> m_foreignUnit;
    std::unique_ptr<UnitSshFixture> m_unit;
    std::unique_ptr<QTemporaryDir> m_dir;
    // Rebuilt in init for each row, because watchdog and stopping overwrite it with other step
    // counts.
    QString m_bundle;
    // The message of the last failing helper, printed by the QVERIFY2 that checks it.
    QString m_error;
};

void tst_JobControlNetns::initTestCase() {
    // Nothing is sent before this check: only in a namespace of its own may the configurator see more than
    // lo.
    QString reason;
    QVERIFY2(NetnsTopology::verifyIsolated(&reason), qPrintable(reason));
    // The temporary NetnsTopology here only counts the unit namespaces.
    QVERIFY2(NetnsTopology().unitNamespaces().size() >= 2, "needs two unit namespaces (--units 2)");
    qputenv("QUORIX_DISCOVERY_INTERFACES", QByteArray());
    // TRACE, so even the lowest-level lines reach the memory log.
    m_log = quorix::testsupport::configureQuietLogging(log4cxx::Level::getTrace());
    SshClient::setDefaultTimeouts(10000, 10000);
    m_topology = std::make_unique<NetnsTopology>();
    // the SSH unit on the second link; the first is for a unit in a foreign subnet
    QVERIFY2(m_topology->link(1, m_topology->unitNamespaces().value(1), QStringLiteral("10.231.2.1/24"),
                              unitAddress + QStringLiteral("/24")),
             qPrintable(m_topology->errorString()));
}

// The foreign unit goes before the topology its namespace belongs to.
void tst_JobControlNetns::cleanupTestCase() {
    m_foreignUnit.reset();
    m_topology.reset();
}

// For each row: a fresh temporary directory with a new bundle, and a new unit fixture whose knobs
// are set before it starts.
void tst_JobControlNetns::init() {
    m_log->clear();
    m_dir = std::make_unique<QTemporaryDir>();
    QVERIFY2(m_dir->isValid(), qPrintable(m_dir->errorString()));
    m_bundle = m_dir->filePath(QStringLiteral("bundle.tar.gz"));
    QVERIFY2(makeBundle(m_bundle), qPrintable(m_error));
    m_unit = std::make_unique<UnitSshFixture>(m_topology->unitNamespaces().value(1),
                                              UnitSshFixture::Addresses{QHostAddress(unitAddress), {}, {}});
    QVERIFY2(m_unit->setKnob(QStringLiteral("autostart"), QStringLiteral("")) &&
                 setKnobs({"update.step-delay=0"}),
             qPrintable(m_unit->errorString()));
    QVERIFY2(m_unit->start(), qPrintable(m_unit->errorString()));
}

void tst_JobControlNetns::cleanup() {
    qunsetenv("QUORIX_LIBSSH2_PATH");
    // Runs pending deleteLater deletions now, so objects scheduled for deletion are gone before
    // the unit fixture and the directory are removed.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    m_unit.reset();
    m_dir.reset();
}

// Calling it again is harmless: once the foreign unit runs, later calls return true at once.
bool tst_JobControlNetns::startForeignUnit() {
    if (m_foreignUnit)
        return true;
    if (!NetnsTopologies::foreignSubnet(*m_topology)) {
        m_error = m_topology->errorString();
        return false;
    }
    // The simulator is created while the first unit namespace is current, so its sockets belong to
    // that namespace; the scope holds that namespace until the function returns.
    NetworkNamespaceScope scope(m_topology->unitNamespaces().value(0));
    if (!scope.isActive()) {
        m_error = scope.errorString();
        return false;
    }
    // another serial number and MAC address than the SSH unit's
    UnitProfile profile = UnitProfile::forUnit(1);
    profile.address = QHostAddress(foreignAddress);
    // The prefix length and the mask describe the same /24.
    profile.prefixLength = 24;
    profile.subnetMask = QStringLiteral("255.255.255.0");
    NetworkPolicy policy;
    policy.allowNetwork(QStringLiteral("10.231.1.0/24"));
    policy.allowNetwork(QStringLiteral("192.168.50.0/24"));
    m_foreignUnit = std::make_unique<UnitSimulator>(profile);
    m_foreignUnit->setNetworkPolicy(policy);
    // Listens for broadcasts so the configurator's search can find it; if either step fails, the
    // simulator's error goes to m_error.
    if (m_foreignUnit->start() && m_foreignUnit->listenBroadcast(QHostAddress(QHostAddress::Broadcast)))
        return true;
    m_error = m_foreignUnit->errorString();
    return false;
}

bool tst_JobControlNetns::makeBundle(const QString& path, const QStringList& arguments) {
    QProcess process;
    process.setStandardOutputFile(path);
    process.start(QStringLiteral(QUORIX_MAKE_BUNDLE), QStringList{"6.2.0"} + arguments);
    // Success needs a normal exit with code 0 within 30 s; otherwise the tool's stderr becomes
    // m_error.
    if (process.waitForFinished(30000) && process.exitStatus() == QProcess::NormalExit &&
        process.exitCode() == 0)
        return true;
    m_error = QStringLiteral("make-bundle failed: ") + QString::fromLocal8Bit(process.readAllStandardError());
    return false;
}

bool tst_JobControlNetns::setKnobs(const QStringList& knobs) {
    for (const QString& knob : knobs) {
        // Each knob is split at the first '='; for example, "update.step-delay=0.3" sets
        // "update.step-delay" to "0.3". The loop stops at the first failure, and earlier knobs
        // stay applied.
        if (!m_unit->setKnob(knob.section(u'=', 0, 0), knob.section(u'=', 1))) {
            m_error = m_unit->errorString();
            return false;
        }
    }
    return true;
}

QString tst_JobControlNetns::onUnit(const QString& command) {
    QString output;
    // Returns the trimmed output, or the fixture's error text if the command did not run.
    return m_unit->runOnUnit(command, &output) ? output.trimmed() : m_unit->errorString();
}

std::unique_ptr<DeviceConfigurator> tst_JobControlNetns::configuratorFor(const QString& address) {
    auto configurator = std::make_unique<DeviceConfigurator>();
    // a new unit with a new host key, met for the first time
    configurator->setHostKeyStore(
        QSharedPointer<HostKeyStore>::create(m_dir->filePath(QStringLiteral("unit-host-keys"))));
    // On failure m_error carries the whole captured log, so a missed search can be examined.
    if (!selectUnit(*configurator, address)) {
        m_error = QStringLiteral("%1 not found\n%2").arg(address, QString::fromStdString(m_log->dump()));
        return nullptr;
    }
    return configurator;
}

bool tst_JobControlNetns::selectUnit(DeviceConfigurator& configurator, const QString& address) {
    // Starts a search, waits up to the search duration plus 2 s for the configurator to be ready,
    // then selects the first found record whose IP equals address.
    if (!configurator.findDevices() ||
        !QTest::qWaitFor([&] { return configurator.isReady(); }, DeviceConfigurator::searchDurationMs + 2000))
        return false;
    for (const DeviceInfoPtr& record : configurator.foundDevices()) {
        if (record->getDeviceIP().toString() == address) {
            configurator.setCurrentDevice(record);
            return true;
        }
    }
    return false;
}

QStringList tst_JobControlNetns::configuratorProblems() const {
    QStringList lines;
    // Keeps the order in which lines were logged, because preconditions compares the list exactly.
    for (const auto& event : m_log->events()) {
        if (event.logger == configuratorLogger && (event.level == "WARN" || event.level == "ERROR"))
            lines << QString::fromStdString(event.level + " " + event.message);
    }
    return lines;
}

// pattern: the whole message, "*" for any text
bool tst_JobControlNetns::logged(const QString& level, const QString& logger, const QString& pattern) const {
    // Escaping turns "*" into "\*", which then becomes ".*"; for example, "asking again in * ms"
    // matches "asking again in 1500 ms". The anchored pattern must cover the whole message.
    const QRegularExpression message(QRegularExpression::anchoredPattern(
        QRegularExpression::escape(pattern).replace(QLatin1String("\\*"), QLatin1String(".*"))));
    const auto events = m_log->events();
    return std::any_of(events.cbegin(), events.cend(), [&](const quorix::testsupport::LogEvent& event) {
        return event.level == level.toStdString() && event.logger == logger.toStdString() &&
               message.match(QString::fromStdString(event.message)).hasMatch();
    });
}

// NoUnit clears the current unit, BusyState leaves a search running, ForeignUnit selects the unit
// in another subnet, and NoLibrary points the library path at a missing file.
enum class Setup { None, NoUnit, BusyState, ForeignUnit, NoLibrary };
// All tries each of the three jobs with valid inputs.
enum class Operation { Update, Create, Restore, All };

void tst_JobControlNetns::preconditions_data() {
    QTest::addColumn<Setup>("setup");
    QTest::addColumn<Operation>("operation");
    // in the temporary folder; "" for the folder itself
    QTest::addColumn<QString>("path");
    // "%1" stands for the path
    QTest::addColumn<QStringList>("lines");
    QTest::addColumn<bool>("canStart");

    const QStringList refused{"ERROR could not update firmware", "ERROR could not create backup",
                              "ERROR could not restore backup"};
    const QString noBundle =
        QStringLiteral("ERROR could not update firmware because path to update package is not valid (%1)");
    const QString noDirectory =
        QStringLiteral("ERROR could not create backup because destination directory does not exist (%1)");
    // These rows have a usable unit, so the configurator can start jobs and only the path is
    // refused.
    QTest::newRow("bundle missing") << Setup::None << Operation::Update << "nothing.tar.gz"
                                    << QStringList{noBundle} << true;
    QTest::newRow("bundle is a directory")
        << Setup::None << Operation::Update << "" << QStringList{noBundle} << true;
    QTest::newRow("destination directory missing")
        << Setup::None << Operation::Create << "missing/backup" << QStringList{noDirectory} << true;
    QTest::newRow("destination is a directory")
        << Setup::None << Operation::Create << "" << QStringList{noDirectory} << true;
    QTest::newRow("backup missing")
        << Setup::None << Operation::Restore << "nothing.tar.gz"
        << QStringList{"ERROR could not restore backup because file does not exist (%1)"} << true;
    // Here every job is refused because of the setup, with one ERROR line each.
    QTest::newRow("no current unit") << Setup::NoUnit << Operation::All << "" << refused << false;
    QTest::newRow("busy") << Setup::BusyState << Operation::All << "" << refused << false;
    QTest::newRow("foreign subnet") << Setup::ForeignUnit << Operation::All << "" << refused << false;
    QTest::newRow("no ssh library") << Setup::NoLibrary << Operation::All << "" << refused << false;
}

// A refused start must log only the expected lines, leave the state as it was and emit no signal.
void tst_JobControlNetns::preconditions() {
    QFETCH(Setup, setup);
    QFETCH(Operation, operation);
    QFETCH(QString, path);
    QFETCH(QStringList, lines);
    QFETCH(bool, canStart);

    if (setup == Setup::NoLibrary)
        qputenv("QUORIX_LIBSSH2_PATH", "/nonexistent/libssh2.so.1");
    if (setup == Setup::ForeignUnit)
        QVERIFY2(startForeignUnit(), qPrintable(m_error));
    // The foreign row selects the unit in the other subnet; every other row selects the SSH unit.
    std::unique_ptr<DeviceConfigurator> configurator =
        configuratorFor(setup == Setup::ForeignUnit ? foreignAddress : unitAddress);
    QVERIFY2(configurator, qPrintable(m_error));
    if (setup == Setup::NoUnit)
        configurator->setCurrentDevice({});
    // The new search keeps the configurator busy while the jobs are tried.
    if (setup == Setup::BusyState)
        QVERIFY(configurator->findDevices());
    QCOMPARE(configurator->canUpdateFirmware(), canStart);
    QCOMPARE(configurator->canCreateOrRestoreBackup(), canStart);
    // Taken after the setup, with the recorder and the log starting clean, so only the refusals
    // themselves are checked.
    const DeviceConfigurator::State state = configurator->state();
    Recorder recorder(configurator.get());
    m_log->clear();

    const QString target = m_dir->filePath(path);
    if (operation == Operation::Update || operation == Operation::All)
        QVERIFY(!configurator->updateFirmware(operation == Operation::All ? m_bundle : target));
    if (operation == Operation::Create || operation == Operation::All)
        QVERIFY(
            !configurator->createBackup(operation == Operation::All ? m_dir->filePath("backup") : target));
    if (operation == Operation::Restore || operation == Operation::All)
        QVERIFY(!configurator->restoreBackup(operation == Operation::All ? m_bundle : target));
    // Puts the row's path wherever a line has "%1".
    for (QString& line : lines)
        line.replace(QLatin1String("%1"), target);
    QCOMPARE(configuratorProblems(), lines);
    QCOMPARE(configurator->state(), state);
    // A refused job emits nothing.
    QCOMPARE(recorder.events, QStringList());
}

// The relays of a successful update, and the unit asked again while it restarts: found with its new
// version, or dropped once the wait is over.
void tst_JobControlNetns::update_data() {
    QTest::addColumn<QStringList>("knobs");
    QTest::addColumn<int>("waitMs");
    QTest::addColumn<bool>("comesBack");

    // The unit returns within the 30 s wait and shows the new bundle version.
    QTest::newRow("unit comes back") << QStringList() << 30000 << true;
    // The knob delays the restart beyond the 3000 ms wait, so the configurator gives up on the
    // unit.
    QTest::newRow("unit stays away") << QStringList{"daemon.restart-delay=10"} << 3000 << false;
}

void tst_JobControlNetns::update() {
    QFETCH(QStringList, knobs);
    QFETCH(int, waitMs);
    QFETCH(bool, comesBack);

    QVERIFY2(setKnobs(knobs), qPrintable(m_error));
    std::unique_ptr<DeviceConfigurator> configurator = configuratorFor(unitAddress);
    QVERIFY2(configurator, qPrintable(m_error));
    // Shortens the waiting after the update; waitMs bounds how long the returning unit is asked
    // for, as the "within 3 s" message of the second row shows.
    configurator->setPostUpdateWaitForTesting(1500, waitMs);
    // Used in the expected log messages.
    const QString unit = configurator->currentDevice()->getIdentifierString();
    Recorder recorder(configurator.get());
    QVERIFY(configurator->canUpdateFirmware());
    QVERIFY(configurator->updateFirmware(m_bundle));
    // The configurator is busy at once and will not start a second update.
    QCOMPARE(configurator->state(), DeviceConfigurator::UPDATING_FIRMWARE);
    QVERIFY(!configurator->canUpdateFirmware());

    // the job's end and the unit's return do not wait for each other
    QTRY_VERIFY_WITH_TIMEOUT(recorder.has(QStringLiteral("deviceInfoChanged")) &&
                                 recorder.only(QStringLiteral("jobAvailabilityChanged")).size() == 2,
                             waitMs + 20000);
    // Job states 1 to 8, then 0.
    QCOMPARE(recorder.only(QStringLiteral("update state ")),
             numbered(QStringLiteral("update state "), {1, 2, 3, 4, 5, 6, 7, 8, 0}));
    // A four-step bundle reports each step once, in order.
    QCOMPARE(recorder.only(QStringLiteral("update step")),
             (QStringList{"update step 1/4 Unpacking", "update step 2/4 Checking",
                          "update step 3/4 Installing", "update step 4/4 Finishing"}));
    // installation steps only while installing
    const int installing = int(recorder.events.indexOf(QStringLiteral("update state 5")));
    QVERIFY(recorder.events.indexOf(QStringLiteral("update step 1/4 Unpacking")) > installing);
    QVERIFY(recorder.events.indexOf(QStringLiteral("update step 4/4 Finishing")) <
            recorder.events.indexOf(QStringLiteral("update state 6")));
    // The last transfer report shows the whole bundle as both total and size.
    const int size = int(QFileInfo(m_bundle).size());
    QCOMPARE(recorder.lastTransfer, qMakePair(size, size));
    // The prefix "update f" catches both finished and failed lines; only the finish may appear.
    QCOMPARE(recorder.only(QStringLiteral("update f")), QStringList{"update finished"});
    // READY at the end of the update, then the unit's record asked for until the end, without a return to
    // READY in between
    QCOMPARE(recorder.only(QStringLiteral("configurator ")),
             numbered(QStringLiteral("configurator "), {5, 0, 8, 0}));
    // The job's finish comes before the configurator reports ready.
    QVERIFY(recorder.events.indexOf(QStringLiteral("update finished")) <
            recorder.events.indexOf(QStringLiteral("configurator 0")));
    QVERIFY2(
        logged("INFO", configuratorLogger,
               unit + QStringLiteral(" has not answered since the firmware update - asking again in * ms")),
        m_log->dump().c_str());
    // The unit's record changes exactly once, whether the unit returns or is dropped.
    QCOMPARE(recorder.only(QStringLiteral("deviceInfoChanged")).size(), 1);
    QVERIFY(configurator->canUpdateFirmware() == comesBack);
    if (comesBack) {
        // The returning unit reports the bundle's version.
        QCOMPARE(configurator->currentDevice()->getBundleVersionString(), QStringLiteral("6.2.0"));
        QVERIFY(!logged("WARN", configuratorLogger, QStringLiteral("*did not come back*")));
    } else {
        // A unit that stays away is dropped as the current unit, and a WARN says so.
        QVERIFY(configurator->currentDevice().isNull());
        QVERIFY2(logged("WARN", configuratorLogger,
                        unit + QStringLiteral(" did not come back within 3 s after the firmware update")),
                 m_log->dump().c_str());
    }
}

// Progress keeps the update alive; a silent one times out, and the job that goes on keeps the worker until
// it ends, reported only in the log.
void tst_JobControlNetns::watchdog_data() {
    QTest::addColumn<int>("steps");
    QTest::addColumn<QStringList>("knobs");
    QTest::addColumn<bool>("timesOut");

    // Twenty steps, each one a progress report, keep the 1000 ms watchdog from firing.
    QTest::newRow("steady steps") << 20 << QStringList{"update.step-delay=0.1"} << false;
    // The hang knob keeps the four-step installer silent long enough for the watchdog to fire.
    QTest::newRow("silent installer") << 4 << QStringList{"update.hang=2"} << true;
}

void tst_JobControlNetns::watchdog() {
    QFETCH(int, steps);
    QFETCH(QStringList, knobs);
    QFETCH(bool, timesOut);

    QVERIFY2(setKnobs(knobs), qPrintable(m_error));
    std::unique_ptr<DeviceConfigurator> configurator = configuratorFor(unitAddress);
    QVERIFY2(configurator, qPrintable(m_error));
    configurator->setFirmwareUpdateTimeoutForTesting(watchdogMs);
    // Rebuilt with the row's step count.
    QVERIFY2(makeBundle(m_bundle, {QString::number(steps)}), qPrintable(m_error));
    Recorder recorder(configurator.get());
    QVERIFY(configurator->updateFirmware(m_bundle));
    // All steps arrive and no time-out is reported.
    if (!timesOut) {
        QTRY_VERIFY_WITH_TIMEOUT(recorder.has(QStringLiteral("update finished")), 30000);
        QCOMPARE(recorder.only(QStringLiteral("update step")).size(), steps);
        QVERIFY2(!recorder.has(QStringLiteral("update timed out")), qPrintable(recorder.events.join(u'|')));
        return;
    }

    QTRY_VERIFY_WITH_TIMEOUT(recorder.has(QStringLiteral("update timed out")), 30000);
    // After the time-out the configurator is ready, but both kinds of job stay unavailable while
    // the old job still runs.
    QVERIFY(configurator->isReady());
    QVERIFY(!configurator->canUpdateFirmware());
    QVERIFY(!configurator->canCreateOrRestoreBackup());
    m_log->clear();
    // A backup attempted meanwhile is refused, with a WARN about the job that is still running.
    QVERIFY(!configurator->createBackup(m_dir->filePath(QStringLiteral("backup"))));
    QCOMPARE(configuratorProblems(), (QStringList{"WARN the previous firmware update job has not ended yet",
                                                  "ERROR could not create backup"}));
    // The number of events so far; the next event marks the end of the late job.
    const qsizetype timedOut = recorder.events.size();
    QTRY_VERIFY_WITH_TIMEOUT(recorder.events.size() > timedOut, 30000);
    // the late job has ended: nothing of it but the log line and a free worker
    QCOMPARE(recorder.events.mid(timedOut), QStringList{"jobAvailabilityChanged"});
    QVERIFY2(
        m_log->contains("INFO", configuratorLogger, "the timed-out firmware update has ended (code 0: )"),
        m_log->dump().c_str());
    QVERIFY(configurator->canUpdateFirmware());
    QVERIFY(configurator->canCreateOrRestoreBackup());
    // The unit's state file shows the bundle's version, so the late install did complete.
    QCOMPARE(onUnit(QStringLiteral("sed -n 's/^bundle_version=//p' /home/.sim/unit-state")),
             QStringLiteral("6.2.0"));
    // No finish or failure is relayed for a timed-out job.
    QCOMPARE(recorder.only(QStringLiteral("update f")), QStringList());
    // The configurator went busy and ready once; the late end brings no second cycle.
    QCOMPARE(recorder.only(QStringLiteral("configurator ")),
             numbered(QStringLiteral("configurator "), {5, 0}));
}

// A backup made, the unit changed, the backup restored: the unit shows its old name again.
void tst_JobControlNetns::backups() {
    std::unique_ptr<DeviceConfigurator> configurator = configuratorFor(unitAddress);
    QVERIFY2(configurator, qPrintable(m_error));
    const QString name = configurator->currentDevice()->getDeviceName();
    Recorder recorder(configurator.get());
    const QString backup = m_dir->filePath(QStringLiteral("unit.backup"));
    // The backup goes to the row's directory, and the recorder sees every event of the run.
    QVERIFY(configurator->createBackup(backup));
    // The wait ends at the second availability change, as the creation ends.
    QTRY_VERIFY_WITH_TIMEOUT(recorder.has(QStringLiteral("jobAvailabilityChanged")) &&
                                 recorder.only(QStringLiteral("jobAvailabilityChanged")).size() == 2,
                             30000);
    // Creation states, the unit's two steps, and the finish reported before the last two states.
    QCOMPARE(recorder.only(QStringLiteral("create ")),
             (QStringList{"create state 1", "create state 2", "create state 3", "create step 1/2 Collecting",
                          "create step 2/2 Packing", "create state 4", "create state 5", "create finished",
                          "create state 6", "create state 0"}));
    QFile file(backup);
    QVERIFY(file.open(QIODevice::ReadOnly));
    // The downloaded file must equal /tmp/backup on the unit; base64 carries the binary data
    // through the text that onUnit returns.
    QCOMPARE(file.readAll().toBase64(), onUnit(QStringLiteral("base64 -w0 /tmp/backup")).toLatin1());
    // lastTransfer.first is the total, so it must be the whole file's size.
    QCOMPARE(recorder.lastTransfer.first, int(file.size()));
    QVERIFY(configurator->isReady());

    QSignalSpy changed(configurator.get(), &DeviceConfigurator::moduleSettingsChanged);
    // Renames the unit so that the restore has something to undo.
    QVERIFY(configurator->changeModuleSettings({QStringLiteral("CHANGED"), 21, 34}));
    QVERIFY(changed.wait(3000));
    const auto currentName = [&] {
        return configurator->currentDevice() ? configurator->currentDevice()->getDeviceName() : QString();
    };
    // The new name reaches the current record within 5 s.
    QTRY_COMPARE_WITH_TIMEOUT(currentName(), QStringLiteral("CHANGED"), 5000);
    QTRY_VERIFY(configurator->isReady());

    // Cleared so that only the restore's events are compared.
    recorder.events.clear();
    QVERIFY(configurator->restoreBackup(backup));
    QTRY_VERIFY_WITH_TIMEOUT(recorder.has(QStringLiteral("jobAvailabilityChanged")) &&
                                 recorder.only(QStringLiteral("jobAvailabilityChanged")).size() == 2,
                             30000);
    // Restoration states with the unit's three steps between states 4 and 5.
    QCOMPARE(
        recorder.only(QStringLiteral("restore ")),
        (QStringList{"restore state 1", "restore state 2", "restore state 3", "restore state 4",
                     "restore step 1/3 Unpacking", "restore step 2/3 Restoring", "restore step 3/3 Finishing",
                     "restore state 5", "restore finished", "restore state 6", "restore state 0"}));
    QCOMPARE(recorder.lastTransfer.first, int(file.size()));
    // grep prints "0" but exits 1 when nothing matches; "; true" keeps the command successful, so
    // "0" shows that the restore removed the changed name from the unit's state.
    QCOMPARE(onUnit(QStringLiteral("grep -c '^name=CHANGED' /home/.sim/unit-state; true")),
             QStringLiteral("0"));
    // the simulated maintenance program reads the state when it starts, as after the unit's restart
    QCOMPARE(onUnit(QStringLiteral("kill `pidof qx5200_deviceconfigurator`; echo $?")), QStringLiteral("0"));
    // a unit that is not found while it restarts is searched for again
    const auto refreshedName = [&] {
        // Waits for ready, refreshes the current unit or, if it was dropped, selects it anew, and
        // returns the name shown then; it returns an empty string on any failure.
        if (!QTest::qWaitFor([&] { return configurator->isReady(); }, 5000))
            return QString();
        if (configurator->currentDevice() ? !configurator->refreshDeviceInfo()
                                          : !selectUnit(*configurator, unitAddress))
            return QString();
        return QTest::qWaitFor([&] { return configurator->isReady(); }, 5000) ? currentName() : QString();
    };
    QElapsedTimer clock;
    clock.start();
    QString shown;
    // Retries for up to 30 s while the daemon restarts.
    while (shown != name && clock.elapsed() < 30000)
        shown = refreshedName();
    QCOMPARE(shown, name);
}

enum class Failure { CreationFails, InitFails, UploadFails };

void tst_JobControlNetns::backupFailures_data() {
    QTest::addColumn<Failure>("failure");
    QTest::addColumn<QString>("expected");

    // The knob makes backup creation exit with 5, which appears in the message.
    QTest::newRow("creation fails") << Failure::CreationFails
                                    << "create failed 3001 creation of backup failed (5)";
    // the library went missing after the configurator probed it
    QTest::newRow("no ssh client") << Failure::InitFails << "create failed 1 could not initialize ssh client";
    // The directories created on the unit first make the restore's upload fail.
    QTest::newRow("upload fails") << Failure::UploadFails << "restore failed 2001 upload of backup failed";
}

void tst_JobControlNetns::backupFailures() {
    QFETCH(Failure, failure);
    QFETCH(QString, expected);

    std::unique_ptr<DeviceConfigurator> configurator = configuratorFor(unitAddress);
    QVERIFY2(configurator, qPrintable(m_error));
    Recorder recorder(configurator.get());
    switch (failure) {
    case Failure::CreationFails:
        QVERIFY2(setKnobs({"backup.exit=5"}), qPrintable(m_error));
        QVERIFY(configurator->createBackup(m_dir->filePath(QStringLiteral("backup"))));
        break;
    case Failure::InitFails:
        qputenv("QUORIX_LIBSSH2_PATH", "/nonexistent/libssh2.so.1");
        QVERIFY(configurator->createBackup(m_dir->filePath(QStringLiteral("backup"))));
        break;
    case Failure::UploadFails:
        QCOMPARE(onUnit(QStringLiteral("mkdir -p /tmp/qx5200_backup.tar.gz/qx5200_backup.tar.gz; echo ok")),
                 QStringLiteral("ok"));
        QVERIFY(configurator->restoreBackup(m_bundle));
        break;
    }
    QTRY_VERIFY_WITH_TIMEOUT(recorder.only(QStringLiteral("jobAvailabilityChanged")).size() == 2, 30000);
    // expected.section(' ', 0, 1) gives "create failed" or "restore failed"; exactly that one
    // failure line must be relayed.
    QCOMPARE(recorder.only(expected.section(u' ', 0, 1)), QStringList{expected});
    QVERIFY(configurator->isReady());
    // READY comes first, so a receiver of the Failed signal may start the next job
    QVERIFY(recorder.events.indexOf(QStringLiteral("configurator 0")) < recorder.events.indexOf(expected));
    // The failed job leaves backups available again.
    QVERIFY(configurator->canCreateOrRestoreBackup());
}

// A unit with another host key than the pinned one: the operator is told, accepts it, and the retry works.
void tst_JobControlNetns::changedHostKey() {
    std::unique_ptr<DeviceConfigurator> configurator = configuratorFor(unitAddress);
    QVERIFY2(configurator, qPrintable(m_error));
    // The identity the store uses for the unit's MAC.
    const QString identity = QStringLiteral("mac:") + configurator->currentDevice()->getMacAddress();
    // Pins the current key; the fixture then changes its key, so the next connection offers one
    // the store does not know.
    QVERIFY(configurator->acceptHostKey(identity, m_unit->hostKeyFingerprint()));
    QVERIFY2(m_unit->replaceHostKey(), qPrintable(m_unit->errorString()));
    Recorder recorder(configurator.get());
    QVERIFY(configurator->updateFirmware(m_bundle));
    QTRY_VERIFY_WITH_TIMEOUT(recorder.only(QStringLiteral("jobAvailabilityChanged")).size() == 2, 30000);
    const QStringList failed = recorder.only(QStringLiteral("update failed"));
    // A failure with 1008, followed by the connection failure 1001.
    QCOMPARE(failed.size(), 2);
    QVERIFY2(failed.at(0).startsWith(QLatin1String("update failed 1008 ")), qPrintable(failed.at(0)));
    QCOMPARE(failed.at(1), QStringLiteral("update failed 1001 connecting to host failed"));
    // The operator hears of the changed key before the failure is relayed.
    QVERIFY(recorder.events.indexOf(QStringLiteral("hostKeyChanged")) <
            recorder.events.indexOf(failed.at(0)));
    QCOMPARE(recorder.changedKey.first, identity);
    // The offered fingerprint is the fixture's new key.
    QCOMPARE(recorder.changedKey.second, m_unit->hostKeyFingerprint());
    QVERIFY(configurator->isReady());

    // Accepting exactly what was reported lets the retry connect.
    QVERIFY(configurator->acceptHostKey(recorder.changedKey.first, recorder.changedKey.second));
    recorder.events.clear();
    QVERIFY(configurator->updateFirmware(m_bundle));
    QTRY_VERIFY_WITH_TIMEOUT(recorder.has(QStringLiteral("update finished")), 30000);
    QCOMPARE(recorder.only(QStringLiteral("update failed")), QStringList());
}

enum class Stop { Abort, Destroy };
enum class Phase { FrozenUpload, Install };

void tst_JobControlNetns::stopping_data() {
    QTest::addColumn<Stop>("stop");
    QTest::addColumn<Phase>("phase");

    QTest::newRow("abort during a frozen upload") << Stop::Abort << Phase::FrozenUpload;
    QTest::newRow("abort during the install") << Stop::Abort << Phase::Install;
    QTest::newRow("destroyed during a frozen upload") << Stop::Destroy << Phase::FrozenUpload;
    QTest::newRow("destroyed during the install") << Stop::Destroy << Phase::Install;
}

void tst_JobControlNetns::stopping() {
    QFETCH(Stop, stop);
    QFETCH(Phase, phase);

    std::unique_ptr<DeviceConfigurator> configurator = configuratorFor(unitAddress);
    QVERIFY2(configurator, qPrintable(m_error));
    // With no job running there is nothing to abort.
    QVERIFY(!configurator->abortJob());
    QString file = m_bundle;
    if (phase == Phase::FrozenUpload) {
        // large enough to be still on its way when frozen
        file = m_dir->filePath(QStringLiteral("large.bin"));
        QProcess head;
        head.setStandardOutputFile(file);
        // 33554432 bytes is 32 MiB of random data, uploaded as the update file.
        head.start(QStringLiteral("head"), {"-c", "33554432", "/dev/urandom"});
        QVERIFY(head.waitForFinished(30000) && head.exitCode() == 0);
    } else {
        // 3 s of steps after the first
        QVERIFY2(makeBundle(m_bundle, {"11"}) && setKnobs({"update.step-delay=0.3"}), qPrintable(m_error));
    }
    Recorder recorder(configurator.get());
    bool stopNow = false;
    // Freezes the unit's receiving scp at the first report where that works, and signals it
    // through stopNow.
    recorder.onTransfer = [&] {
        if (phase == Phase::FrozenUpload && !stopNow && m_unit->freezeRemote(QStringLiteral("scp -t")))
            stopNow = true;
    };
    QVERIFY(configurator->updateFirmware(file));
    // The install phase is reached with the first of its 11 steps.
    if (phase == Phase::Install)
        QTRY_VERIFY_WITH_TIMEOUT(recorder.has(QStringLiteral("update step 1/11 Unpacking")), 30000);
    else
        QTRY_VERIFY_WITH_TIMEOUT(stopNow, 30000);

    if (stop == Stop::Destroy) {
        QElapsedTimer clock;
        clock.start();
        // Destroys the configurator while its job still runs.
        configurator.reset();
        if (phase == Phase::FrozenUpload) {
            // far below the transfer's time-out
            QVERIFY2(clock.elapsed() < 5000, qPrintable(QString::number(clock.elapsed())));
            // Kills the frozen scp, so the unit is not left with it.
            QVERIFY(m_unit->killRemote(QStringLiteral("scp -t")));
        } else {
            // Destruction during the install is logged as a WARN instead of cutting the job off.
            QVERIFY(
                m_log->contains("WARN", configuratorLogger,
                                "the firmware update job is still running on the unit - waiting for it to "
                                "end"));
            // the install ran to its end before the destructor returned
            QCOMPARE(onUnit(QStringLiteral("grep -c -- --update /home/.sim/calls.log; "
                                           "sed -n 's/^bundle_version=//p' /home/.sim/unit-state")),
                     QStringLiteral("1\n6.2.0"));
        }
        return;
    }

    // The abort is accepted while a job runs and refused once the job has ended.
    QVERIFY(configurator->abortJob());
    QTRY_VERIFY_WITH_TIMEOUT(recorder.only(QStringLiteral("jobAvailabilityChanged")).size() == 2, 30000);
    QVERIFY(configurator->isReady());
    QVERIFY(!configurator->abortJob());
    if (phase == Phase::FrozenUpload) {
        // The frozen upload ends the job as aborted; the scp is killed afterwards.
        QCOMPARE(recorder.only(QStringLiteral("update f")), QStringList{"update failed 4001 job aborted"});
        QVERIFY(m_unit->killRemote(QStringLiteral("scp -t")));
    } else {
        // During the install the abort is logged under the updater job's logger, and the update
        // completes.
        QVERIFY(m_log->contains("INFO", "quorix.Configlet.FirmwareUpdater",
                                "abort requested while the unit is busy - the job runs to its end"));
        QCOMPARE(recorder.only(QStringLiteral("update f")), QStringList{"update finished"});
    }
}

QTEST_GUILESS_MAIN(tst_JobControlNetns)
#include "tst_jobcontrol_netns.moc"
