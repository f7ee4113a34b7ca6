// quorix against units in network namespaces that tools/netns-run creates for this test: U1 has its SSH
// side (firmware update, backup, restore, host key), U2 sits in a subnet the pc has no address in.
#include "configlet/BackupFileNames.h"

#include "testsupport/MemoryAppender.h"
#include "testsupport/NetnsTopologies.h"
#include "testsupport/NetnsTopology.h"
#include "testsupport/NetworkNamespaceScope.h"
#include "testsupport/PseudoTerminal.h"
#include "testsupport/UnitSshFixture.h"
#include "unitsim/UnitSimulator.h"

#include <QFile>
#include <QFileInfo>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QProcess>
#include <QScopeGuard>
#include <QSemaphore>
#include <QTemporaryDir>
#include <QTest>
#include <QThread>

#include <csignal>
#include <memory>
#include <vector>

using quorix::Simulator::NetworkPolicy;
using quorix::Simulator::UnitProfile;
using quorix::Simulator::UnitSimulator;
using quorix::testsupport::NetnsTopologies;
using quorix::testsupport::NetnsTopology;
using quorix::testsupport::NetworkNamespaceScope;
using quorix::testsupport::PseudoTerminal;
using quorix::testsupport::UnitSshFixture;

namespace {

const QString u1Address = QStringLiteral("10.231.1.2");
const QString u2Address = QStringLiteral("192.168.50.10");
// Default wait for a whole quorix job in finish and run, also used for the QTRY waits on event
// output.
constexpr int jobMs = 90000;
// How long waitForUnitIdle keeps polling U1 before it gives up.
constexpr int idleMs = 30000;
// 20 MiB is 20971520 bytes, about 168 Mbit. On the 16 Mbit/s link that shapeLink sets, that takes
// about ten seconds, so there is time to interrupt the upload.
constexpr int bigBundleBytes = 20 * 1024 * 1024;

// What one run of quorix left.
struct Run {
    // Stays -1 when quorix did not exit normally, for example when finish killed it after a
    // timeout.
    int exitCode = -1;
    QByteArray out;
    QByteArray err;
};

// Splits the --json output into lines and parses each non-empty line as one JSON object. The
// empty-line check keeps the trailing newline from adding an event. A line that is not valid JSON
// gives an empty object, because a null QJsonDocument yields an empty object().
QList<QJsonObject> eventsOf(const QByteArray& out) {
    QList<QJsonObject> events;
    for (const QByteArray& line : out.split('\n')) {
        if (!line.isEmpty())
            events << QJsonDocument::fromJson(line).object();
    }
    return events;
}

// Collects key from each event whose "event" field equals event, in output order.
// toVariant().toString() turns JSON numbers into text, so a step of 1 becomes "1" and can be
// compared with a string list. An event without key contributes an empty string.
QStringList valuesOf(const QList<QJsonObject>& events, const QString& event, const QString& key) {
    QStringList values;
    for (const QJsonObject& object : events) {
        if (object.value(QStringLiteral("event")).toString() == event)
            values << object.value(key).toVariant().toString();
    }
    return values;
}

// A simulated unit on a thread of its own inside a unit namespace, where it binds the address it is given.
class UnitThread : public QThread {
public:
    // Only stores the settings; nothing runs until startUnit starts the thread.
    UnitThread(QString ns, UnitProfile profile, QString network, QString broadcast)
        : m_namespace(std::move(ns))
        , m_profile(std::move(profile))
        , m_network(std::move(network))
        , m_broadcast(std::move(broadcast)) {}

    // quit ends the event loop that run entered with exec, and wait blocks until run has returned,
    // so the simulator has been reset on its own thread before the members go away.
    ~UnitThread() override {
        quit();
        wait();
    }

    // False with the reason in errorString() when the unit did not start.
    bool startUnit() {
        start();
        m_ready.acquire();
        return m_errorString.isEmpty();
    }
    QString errorString() const { return m_errorString; }

    // A copy of the unit's profile as it is now.
    UnitProfile profile() {
        UnitProfile copy;
        // BlockingQueuedConnection runs the lambda on the unit's thread and blocks the caller
        // until it has finished, so copy is filled before it is returned. It must not be called
        // from the unit's own thread, since that would wait on itself.
        QMetaObject::invokeMethod(
            m_unit.get(), [this, &copy] { copy = m_unit->profile(); }, Qt::BlockingQueuedConnection);
        return copy;
    }

protected:
    // The scope is made on the unit's own thread and stays active for the whole of run, across
    // exec. Everything the simulator opens while it runs is therefore opened inside m_namespace.
    void run() override {
        NetworkNamespaceScope scope(m_namespace);
        NetworkPolicy policy;
        policy.allowNetwork(m_network);
        if (scope.isActive()) {
            m_unit = std::make_unique<UnitSimulator>(m_profile);
            m_unit->setNetworkPolicy(policy);
            // Short-circuit: listenBroadcast is only tried once start has succeeded, and either
            // failure takes the simulator's own error text.
            if (!m_unit->start() || !m_unit->listenBroadcast(QHostAddress(m_broadcast)))
                m_errorString = m_unit->errorString();
        } else {
            m_errorString = scope.errorString();
        }
        // Released only after m_errorString is final, which is what startUnit relies on.
        m_ready.release();
        // exec is only entered on success. On failure run returns at once and startUnit reports
        // the error.
        if (m_errorString.isEmpty())
            exec();
        // Destroyed on the thread that created it, before the namespace scope ends.
        m_unit.reset();
    }

private:
    const QString m_namespace;
    const UnitProfile m_profile;
    const QString m_network;
    const QString m_broadcast;
    std::unique_ptr<UnitSimulator> m_unit;
    // Starts with no permits; run releases exactly one, which the single acquire in startUnit
    // consumes.
    QSemaphore m_ready;
    QString m_errorString;
};

} // namespace

// QtTest runs the private slots in declaration order, and the tests depend on that order. They
// share U1's knobs and installed bundle, and scanOverTwoNetworks replaces the topology that
// configMovesUnit then uses.
class tst_CliNetns : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void initTestCase();
    void cleanupTestCase();

    void foreignSubnetUpdate();
    void update();
    void updateOnTerminal();
    void updateDeclined();
    void updateFailures_data();
    void updateFailures();
    void changedHostKey();
    void backupAndRestore();
    void interruptDuringUpload();
    void interruptDuringInstall_data();
    void interruptDuringInstall();
    // last: it takes the SSH unit and its links away
    void scanOverTwoNetworks();
    // Uses the twoNetworks topology that scanOverTwoNetworks leaves in m_topology.
    void configMovesUnit();

private:
    // Starts quorix without waiting; finish collects the result.
    void startQuorix(QProcess& process, const QStringList& arguments);
    // Waits for its end with the event loop running (U2 lives on it); false after timeoutMs.
    bool finish(QProcess& process, Run* run, int timeoutMs = jobMs);
    // Uses a process of its own; *run is filled even when the wait times out.
    bool run(const QStringList& arguments, Run* run, int timeoutMs = jobMs);
    bool makeBundle(const QString& path, const QString& version);
    // Each entry is "name=value" to set a knob, or a bare name, which passes a null value. Stops
    // at the first failure and leaves the reason in m_error.
    bool setKnobs(const QStringList& knobs);
    // Returns the trimmed output, or on failure the fixture's error text, so a comparison against
    // expected output shows that error.
    QString onUnit(const QString& command);
    // Until no update runs on U1 any more.
    bool waitForUnitIdle();
    int updateCalls();
    // Adds or deletes a rate limit of 16 Mbit/s on the pc's link qxpc0.
    bool shapeLink(const QString& action);
    // A unit started inside ns that hears the search on broadcasts; false with the reason in m_error.
    bool startUnit(const QString& ns, UnitProfile profile, const QStringList& networks,
                   const QStringList& broadcasts);

    // Replaced by scanOverTwoNetworks; the units living in its namespaces must be released before
    // it.
    std::unique_ptr<NetnsTopology> m_topology;
    std::unique_ptr<QTemporaryDir> m_dir;
    std::unique_ptr<UnitSshFixture> m_unit;
    // U2 lives on the test's main thread and answers only while that thread's event loop runs,
    // which finish provides.
    std::unique_ptr<UnitSimulator> m_foreignUnit;
    // Units started by startUnit, kept alive until cleanupTestCase.
    std::vector<std::unique_ptr<UnitSimulator>> m_units;
    QString m_bundle;
    QString m_error;
};

// Steps run in a fixed order: the isolation check, the environment, the temporary folder and
// bundle, the topology and U1's address, the SSH fixture, and finally U2 inside U1's namespace.
void tst_CliNetns::initTestCase() {
    // Nothing is sent before this check: only in a namespace of its own may quorix see more than lo.
    QString reason;
    QVERIFY2(NetnsTopology::verifyIsolated(&reason), qPrintable(reason));
    // Child processes inherit this variable, so every quorix run searches only over qxpc0 unless
    // its arguments say otherwise.
    qputenv("QUORIX_DISCOVERY_INTERFACES", "qxpc0");
    quorix::testsupport::configureQuietLogging();
    m_dir = std::make_unique<QTemporaryDir>();
    QVERIFY2(m_dir->isValid(), qPrintable(m_dir->errorString()));
    // the host keys quorix pins stay in the test's folder
    qputenv("XDG_DATA_HOME", m_dir->filePath(QStringLiteral("data")).toLocal8Bit());
    m_bundle = m_dir->filePath(QStringLiteral("bundle.tar.gz"));
    // Its version 6.2.0 is the version the update tests expect after installing.
    QVERIFY2(makeBundle(m_bundle, QStringLiteral("6.2.0")), qPrintable(m_error));

    m_topology = std::make_unique<NetnsTopology>();
    QVERIFY2(NetnsTopologies::foreignSubnet(*m_topology), qPrintable(m_topology->errorString()));
    // value(0) yields an empty name when there are no unit namespaces, so the next ip call fails
    // with an error instead of crashing.
    const QString unitNs = m_topology->unitNamespaces().value(0);
    QVERIFY2(m_topology->ip(unitNs, {"addr", "add", u1Address + QStringLiteral("/24"), "dev", "qxu0"}),
             qPrintable(m_topology->errorString()));
    m_unit =
        std::make_unique<UnitSshFixture>(unitNs, UnitSshFixture::Addresses{QHostAddress(u1Address), {}, {}});
    QVERIFY2(m_unit->setKnob(QStringLiteral("autostart"), QStringLiteral("")),
             qPrintable(m_unit->errorString()));
    // With these knobs, U1 adds no delay per step and restarts after half a second. updateFailures
    // and interruptDuringInstall change them and set them back.
    QVERIFY2(setKnobs({"update.step-delay=0", "update.restart-delay=0.5", "daemon.restart-delay=0.5"}),
             qPrintable(m_error));
    QVERIFY2(m_unit->start(), qPrintable(m_unit->errorString()));

    // The scope lasts until initTestCase returns. U2 is created and started inside U1's namespace
    // and keeps the sockets it opened there.
    NetworkNamespaceScope scope(unitNs);
    QVERIFY2(scope.isActive(), qPrintable(scope.errorString()));
    UnitProfile foreign = UnitProfile::forUnit(1);
    foreign.address = QHostAddress(u2Address);
    foreign.prefixLength = 24;
    foreign.subnetMask = QStringLiteral("255.255.255.0");
    NetworkPolicy policy;
    policy.allowNetwork(QStringLiteral("10.231.1.0/24"));
    policy.allowNetwork(QStringLiteral("192.168.50.0/24"));
    m_foreignUnit = std::make_unique<UnitSimulator>(foreign);
    m_foreignUnit->setNetworkPolicy(policy);
    // quorix searches with the directed broadcast of its network
    QVERIFY2(m_foreignUnit->start() &&
                 m_foreignUnit->listenBroadcast(QHostAddress(QStringLiteral("10.231.1.255"))),
             qPrintable(m_foreignUnit->errorString()));
}

// Releases the units before the topology whose namespaces they run in.
void tst_CliNetns::cleanupTestCase() {
    m_units.clear();
    m_foreignUnit.reset();
    m_unit.reset();
    m_topology.reset();
}

void tst_CliNetns::startQuorix(QProcess& process, const QStringList& arguments) {
    process.start(QStringLiteral(QUORIX_PROGRAM), arguments);
}

// qWaitFor keeps processing events while it waits, so U2 on this thread can still answer. On a
// timeout quorix is killed and given five seconds to end, exitCode then becomes -1, and m_error
// gets the stderr gathered so far.
bool tst_CliNetns::finish(QProcess& process, Run* run, int timeoutMs) {
    const bool ended = QTest::qWaitFor([&] { return process.state() == QProcess::NotRunning; }, timeoutMs);
    if (!ended) {
        process.kill();
        process.waitForFinished(5000);
    }
    run->exitCode = process.exitStatus() == QProcess::NormalExit ? process.exitCode() : -1;
    run->out = process.readAllStandardOutput();
    run->err = process.readAllStandardError();
    if (!ended)
        m_error = QStringLiteral("quorix did not end: ") + QString::fromLocal8Bit(run->err);
    return ended;
}

bool tst_CliNetns::run(const QStringList& arguments, Run* result, int timeoutMs) {
    QProcess process;
    startQuorix(process, arguments);
    return finish(process, result, timeoutMs);
}

// The bundle is whatever the make-bundle program writes to stdout for version. It fails, with its
// stderr in m_error, on a crash, a non-zero exit or a 30-second timeout.
bool tst_CliNetns::makeBundle(const QString& path, const QString& version) {
    QProcess process;
    process.setStandardOutputFile(path);
    process.start(QStringLiteral(QUORIX_MAKE_BUNDLE), {version});
    if (process.waitForFinished(30000) && process.exitStatus() == QProcess::NormalExit &&
        process.exitCode() == 0)
        return true;
    m_error = QStringLiteral("make-bundle failed: ") + QString::fromLocal8Bit(process.readAllStandardError());
    return false;
}

bool tst_CliNetns::setKnobs(const QStringList& knobs) {
    for (const QString& knob : knobs) {
        // section(u'=', 1) is everything after the first '='. "update.restart-delay=0.5" gives the
        // name "update.restart-delay" and the value "0.5", while "update.exit" has no '=' and
        // passes a null QString.
        const QString value = knob.section(u'=', 1);
        if (!m_unit->setKnob(knob.section(u'=', 0, 0), knob.contains(u'=') ? value : QString())) {
            m_error = m_unit->errorString();
            return false;
        }
    }
    return true;
}

QString tst_CliNetns::onUnit(const QString& command) {
    QString output;
    return m_unit->runOnUnit(command, &output) ? output.trimmed() : m_unit->errorString();
}

// The check prints three counts: running update processes (the [q] pattern keeps grep from
// counting itself), UDP sockets listening on U1's address at 42000, and UDP sockets with source
// port 42001. "0 1 1" is idle, while "1 1 1" and "0 1 0" are busy.
bool tst_CliNetns::waitForUnitIdle() {
    // no update running; the maintenance program on its port and the firmware on the search port
    const QString check =
        QStringLiteral("echo $(ps -eo args | grep -c '[q]x5200_deviceconfigurator --update') "
                       "$(ss -lunH src %1:42000 | wc -l) $(ss -lunH sport = :42001 | wc -l)")
            .arg(u1Address);
    QString state;
    const auto idle = [&] {
        state = onUnit(check);
        // An error text from onUnit never starts with "0 1 ", so a failing check keeps polling,
        // and the last text ends up in m_error.
        return state.startsWith(QLatin1String("0 1 ")) && !state.endsWith(QLatin1String(" 0"));
    };
    if (QTest::qWaitFor(idle, idleMs))
        return true;
    m_error = QStringLiteral("U1 stays busy (updates, configuration and search sockets): ") + state;
    return false;
}

int tst_CliNetns::updateCalls() {
    // A missing or unreadable log counts as zero calls.
    QFile log(m_unit->directory() + QStringLiteral("/home/.sim/calls.log"));
    if (!log.open(QIODevice::ReadOnly))
        return 0;
    // Counts every "--update" in the log; the tests only compare counts taken before and after a
    // run.
    return int(log.readAll().count("--update"));
}

// "add" installs a token bucket filter as the root qdisc of qxpc0, and "del" removes the root
// qdisc with no further parameters. It is false when tc fails or takes longer than ten seconds.
bool tst_CliNetns::shapeLink(const QString& action) {
    QStringList arguments{"qdisc", action, "dev", "qxpc0", "root"};
    if (action == QLatin1String("add"))
        arguments << QStringList{"tbf", "rate", "16mbit", "burst", "64kb", "latency", "500ms"};
    QProcess tc;
    tc.start(QStringLiteral("tc"), arguments);
    return tc.waitForFinished(10000) && tc.exitStatus() == QProcess::NormalExit && tc.exitCode() == 0;
}

bool tst_CliNetns::startUnit(const QString& ns, UnitProfile profile, const QStringList& networks,
                             const QStringList& broadcasts) {
    // Unlike UnitThread, this scope ends when the function returns. The unit keeps what it opened
    // at start and then runs on the test's main thread.
    NetworkNamespaceScope scope(ns);
    if (!scope.isActive()) {
        m_error = scope.errorString();
        return false;
    }
    NetworkPolicy policy;
    for (const QString& network : networks)
        policy.allowNetwork(network);
    auto unit = std::make_unique<UnitSimulator>(profile);
    unit->setNetworkPolicy(policy);
    bool ok = unit->start();
    for (const QString& broadcast : broadcasts)
        ok = ok && unit->listenBroadcast(QHostAddress(broadcast));
    if (!ok) {
        m_error = unit->errorString();
        return false;
    }
    // Kept only on success; on failure the unique_ptr destroys the half-started unit.
    m_units.push_back(std::move(unit));
    return true;
}

// No job for a unit outside every local subnet: exit 5, naming its address.
void tst_CliNetns::foreignSubnetUpdate() {
    Run result;

    QVERIFY2(run({"update", UnitProfile::forUnit(1).name, m_bundle, "--yes"}, &result), qPrintable(m_error));
    QVERIFY2(result.exitCode == 5, result.err.constData());
    QCOMPARE(result.err, "quorix: update: no local address in the subnet of " +
                             UnitProfile::forUnit(1).name.toUtf8() + " (" + u2Address.toUtf8() + "/24)\n");
    QVERIFY(result.out.isEmpty());
}

// The whole update as JSON events: states in the job's order, the upload up to the bundle's size, four
// steps, and the result after the unit came back with the new bundle.
void tst_CliNetns::update() {
    // The order of steps matters here: this is the first update, so the unit still reports its
    // profile's bundle version before the run.
    Run result;
    QVERIFY2(run({"update", u1Address, m_bundle, "--yes", "--json"}, &result), qPrintable(m_error));
    QVERIFY2(result.exitCode == 0, result.err.constData());
    const QList<QJsonObject> events = eventsOf(result.out);
    QCOMPARE(valuesOf(events, "state", "state"),
             (QStringList{"STATE_INITIALIZED", "STATE_CONNECTING", "STATE_PREPARING_UPDATE",
                          "STATE_UPLOADING", "STATE_INSTALLING", "STATE_RESTARTING_CONFIGURATOR",
                          "STATE_UPDATE_FINISHED", "STATE_CLEANING_UP", "STATE_UNINITIALIZED"}));
    // The size as decimal text, because valuesOf returns numbers as strings.
    const QString size = QString::number(QFileInfo(m_bundle).size());
    const QStringList done = valuesOf(events, "transfer", "done");
    QVERIFY(!done.isEmpty());
    // Each transfer's done count must not be smaller than the one before it.
    for (qsizetype index = 1; index < done.size(); ++index)
        QVERIFY(done.at(index).toLongLong() >= done.at(index - 1).toLongLong());
    QCOMPARE(done.constLast(), size);
    QCOMPARE(valuesOf(events, "transfer", "total").constLast(), size);
    QCOMPARE(valuesOf(events, "step", "step"), (QStringList{"1", "2", "3", "4"}));
    QCOMPARE(valuesOf(events, "step", "totalSteps"), (QStringList{"4", "4", "4", "4"}));
    QCOMPARE(valuesOf(events, "step", "description"),
             (QStringList{"Unpacking", "Checking", "Installing", "Finishing"}));
    const QJsonObject last = events.constLast();
    QCOMPARE(last.value("event").toString(), QStringLiteral("result"));
    QCOMPARE(last.value("ok").toBool(), true);
    // Before this run, U1 is expected to report forUnit(0)'s bundle version.
    QCOMPARE(last.value("bundleVersionBefore").toString(), UnitProfile::forUnit(0).bundleVersion);
    QCOMPARE(last.value("bundleVersionAfter").toString(), QStringLiteral("6.2.0"));
}

// On a terminal: the upload bar, then the step bar, then the versions.
void tst_CliNetns::updateOnTerminal() {
    // Waits for U1 to settle after the update of the previous test.
    QVERIFY2(waitForUnitIdle(), qPrintable(m_error));
    PseudoTerminal terminal;
    QVERIFY(terminal.start(QStringLiteral(QUORIX_PROGRAM), {"update", u1Address, m_bundle, "--yes"},
                           {"TERM=xterm"}));
    QVERIFY(terminal.waitForFinished(jobMs));
    const QByteArray output = terminal.output();
    QVERIFY2(terminal.exitCode() == 0, output.constData());
    // The size is shown in KiB with one decimal, for example a 51200-byte bundle gives "50.0" and
    // the bar ends "] 50.0/50.0 KiB".
    const QString size = QString::number(double(QFileInfo(m_bundle).size()) / 1024, 'f', 1);
    QVERIFY2(output.contains("\ruploading 100% [") &&
                 output.contains(("] " + size + "/" + size + " KiB").toUtf8()),
             output.constData());
    // \x1b[K erases the rest of the line, and the terminal turns each newline into \r\n.
    QVERIFY2(output.contains("\rinstalling step 4/4 Finishing\x1b[K\r\n"), output.constData());
    QVERIFY2(output.contains("\r\nbundle ") && output.endsWith(" -> 6.2.0\r\n"), output.constData());
}

// On a terminal the update asks first; "n" sends nothing and ends with 1, "aborted".
void tst_CliNetns::updateDeclined() {
    QVERIFY2(waitForUnitIdle(), qPrintable(m_error));
    const int calls = updateCalls();
    PseudoTerminal terminal;
    // No --yes, so quorix asks on the terminal.
    QVERIFY(terminal.start(QStringLiteral(QUORIX_PROGRAM), {"update", u1Address, m_bundle}, {"TERM=dumb"}));
    const QByteArray question =
        "Install " + m_bundle.toUtf8() + " on SIM1 (" + u1Address.toUtf8() + ", bundle 6.2.0)? [y/N] ";
    QVERIFY2(QTest::qWaitFor([&] { return terminal.output().contains(question); }, 30000),
             terminal.output().constData());
    // Declining here is expected to leave the update-call count unchanged, which shows that no
    // update ran on U1.
    QVERIFY(terminal.write("n\n"));
    QVERIFY(terminal.waitForFinished(30000));
    QCOMPARE(terminal.exitCode(), 1);
    QVERIFY2(terminal.output().endsWith("quorix: update: aborted\r\n"), terminal.output().constData());
    QCOMPARE(updateCalls(), calls);
}

// Selects, for each row of updateFailures, the knobs or environment that cause that failure.
enum class Failure { InstallExit, AlreadyRunning, Watchdog, NotBack };

void tst_CliNetns::updateFailures_data() {
    QTest::addColumn<Failure>("failure");
    QTest::addColumn<QByteArray>("message");
    QTest::newRow("install exits with 3")
        << Failure::InstallExit << QByteArray("installation of update failed (3) (error 0x3001)");
    QTest::newRow("an update already runs")
        << Failure::AlreadyRunning
        << QByteArray("Update failed: An update is already running on the device. (error 0x3001)");
    QTest::newRow("silent installer")
        << Failure::Watchdog
        << QByteArray("no progress for 1.5 s - the update may still be running on the unit");
    QTest::newRow("the unit stays away")
        << Failure::NotBack << QByteArray("SIM1 did not come back within 3 s after the firmware update");
}

// Each failure: exit 1 with one error line giving the job's text; a unit that stays away after the update
// exit 4.
void tst_CliNetns::updateFailures() {
    // environment starts as a copy of the test's own environment, and the extra variables below
    // reach only this quorix run.
    QFETCH(Failure, failure);
    QFETCH(QByteArray, message);
    QVERIFY2(waitForUnitIdle(), qPrintable(m_error));
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    switch (failure) {
    case Failure::InstallExit:
        QVERIFY2(setKnobs({"update.exit=3"}), qPrintable(m_error));
        break;
    case Failure::AlreadyRunning:
        // Hangs U1's updater for 60 seconds and starts one update by hand in the background, so
        // quorix finds an update already running. The echo confirms the shell returned, and
        // killRemote ends that update afterwards.
        QVERIFY2(setKnobs({"update.hang=60"}), qPrintable(m_error));
        QCOMPARE(onUnit(QStringLiteral(
                     "nohup /home/qx5200_deviceconfigurator --update >/dev/null 2>&1 & echo ok")),
                 QStringLiteral("ok"));
        break;
    case Failure::Watchdog:
        // The updater hangs for 3 seconds, while quorix is told to give up after 1500 ms without
        // progress, which its message shows as "1.5 s".
        QVERIFY2(setKnobs({"update.hang=3"}), qPrintable(m_error));
        environment.insert(QStringLiteral("QUORIX_TEST_JOB_TIMEOUT_MS"), QStringLiteral("1500"));
        break;
    case Failure::NotBack:
        // The unit restarts after 8 seconds, but quorix waits only 3000 ms for it to come back,
        // shown as "3 s". This case exits with 4 instead of 1.
        QVERIFY2(setKnobs({"update.restart-delay=8", "daemon.restart-delay=8"}), qPrintable(m_error));
        environment.insert(QStringLiteral("QUORIX_TEST_POST_UPDATE_WAIT_MS"), QStringLiteral("3000"));
        break;
    }
    QProcess process;
    process.setProcessEnvironment(environment);
    startQuorix(process, {"update", u1Address, m_bundle, "--yes", "-q"});
    Run result;
    QVERIFY2(finish(process, &result), qPrintable(m_error));
    QCOMPARE(result.exitCode, failure == Failure::NotBack ? 4 : 1);
    QCOMPARE(result.err, "quorix: update: " + message + "\n");
    QVERIFY(result.out.isEmpty());
    // Puts the restart delays back to the values from initTestCase.
    if (failure == Failure::NotBack)
        QVERIFY2(setKnobs({"update.restart-delay=0.5", "daemon.restart-delay=0.5"}), qPrintable(m_error));
    if (failure == Failure::AlreadyRunning)
        QVERIFY(m_unit->killRemote(QStringLiteral("qx5200_deviceconfigurator --update")));
    // Bare names clear both knobs for the next row.
    QVERIFY2(setKnobs({"update.exit", "update.hang"}), qPrintable(m_error));
}

// A new host key on U1: refused with the offered fingerprint, still refused when another one is accepted,
// updated once the offered one is.
void tst_CliNetns::changedHostKey() {
    QVERIFY2(waitForUnitIdle(), qPrintable(m_error));
    // The fingerprint quorix has pinned from earlier runs, which replaceHostKey then makes out of
    // date.
    const QString known = m_unit->hostKeyFingerprint();
    QVERIFY2(m_unit->replaceHostKey(), qPrintable(m_unit->errorString()));
    const QString offered = m_unit->hostKeyFingerprint();
    QVERIFY(offered != known);
    QVERIFY2(waitForUnitIdle(), qPrintable(m_error));

    Run result;
    // Without --accept-host-key, quorix must refuse and name both fingerprints in exactly one
    // line.
    QVERIFY2(run({"update", u1Address, m_bundle, "--yes", "-q"}, &result), qPrintable(m_error));
    QCOMPARE(result.exitCode, 1);
    QVERIFY2(result.err.startsWith("quorix: update: host key of mac:") &&
                 result.err.contains(("(known " + known + ", offered " + offered + ")").toUtf8()) &&
                 result.err.endsWith((" - check the key on the unit, then repeat with --accept-host-key " +
                                      offered + " (error 0x1008)\n")
                                         .toUtf8()),
             result.err.constData());
    QCOMPARE(result.err.count('\n'), 1);

    // Accepting the old fingerprint does not help; the message still names the offered one.
    QVERIFY2(run({"update", u1Address, m_bundle, "--yes", "-q", "--accept-host-key", known}, &result),
             qPrintable(m_error));
    QCOMPARE(result.exitCode, 1);
    QVERIFY2(result.err.contains(("--accept-host-key " + offered).toUtf8()), result.err.constData());

    QVERIFY2(run({"update", u1Address, m_bundle, "--yes", "-q", "--accept-host-key", offered}, &result),
             qPrintable(m_error));
    QVERIFY2(result.exitCode == 0, result.err.constData());
    // Earlier tests already installed 6.2.0, so the update reports 6.2.0 on both sides of the
    // arrow.
    QCOMPARE(result.out, QByteArray("bundle 6.2.0 -> 6.2.0\n"));
}

// The backup lands under its normalised name with the unit's bytes, is not replaced without --force, and
// restores.
void tst_CliNetns::backupAndRestore() {
    QVERIFY2(waitForUnitIdle(), qPrintable(m_error));
    // Makes U1 produce a 300000-byte backup; the knob is cleared at the end of the test.
    QVERIFY2(setKnobs({"backup.size=300000"}), qPrintable(m_error));
    const QString typed = m_dir->filePath(QStringLiteral("visit"));
    // quorix saves under the normalised form of the typed name and prints that path on stdout.
    const QString saved = quorix::Configlet::BackupFileNames::normalised(typed);
    Run result;
    QVERIFY2(run({"backup", u1Address, typed, "-q"}, &result), qPrintable(m_error));
    QVERIFY2(result.exitCode == 0, result.err.constData());
    QCOMPARE(result.out, (saved + QLatin1Char('\n')).toUtf8());
    QFile file(saved);
    QVERIFY2(file.open(QIODevice::ReadOnly), qPrintable(saved));
    const QByteArray backup = file.readAll();
    file.close();
    // Compared as base64, because onUnit returns text; with -w0 the encoding has no whitespace for
    // trimmed() to remove.
    QCOMPARE(backup.toBase64(), onUnit(QStringLiteral("base64 -w0 /tmp/backup")).toLatin1());

    // A second backup to the same path without --force exits with 2 and leaves the file's bytes
    // unchanged.
    QVERIFY2(run({"backup", u1Address, saved}, &result), qPrintable(m_error));
    QCOMPARE(result.exitCode, 2);
    QCOMPARE(result.err,
             ("quorix: backup: " + saved + " exists (--force replaces it) - see 'quorix backup --help'\n")
                 .toUtf8());
    QVERIFY(file.open(QIODevice::ReadOnly));
    QVERIFY(file.readAll() == backup);
    file.close();

    // QProcess stdin is not a terminal, so without --yes the restore cannot ask and exits with 2.
    QVERIFY2(run({"restore", u1Address, saved}, &result), qPrintable(m_error));
    QCOMPARE(result.exitCode, 2);
    QVERIFY2(result.err.endsWith("(no terminal to ask on: repeat with --yes)\n"), result.err.constData());

    QVERIFY2(run({"restore", u1Address, saved, "--yes", "--json"}, &result), qPrintable(m_error));
    QVERIFY2(result.exitCode == 0, result.err.constData());
    QCOMPARE(valuesOf(eventsOf(result.out), "state", "state"),
             (QStringList{"STATE_INITIALIZED", "STATE_CONNECTING", "STATE_UPLOADING", "STATE_RESTORING",
                          "STATE_FINISHED"}));
    QCOMPARE(eventsOf(result.out).constLast().value("ok").toBool(), true);
    // The restore must have placed the exact backup bytes on U1.
    QCOMPARE(onUnit(QStringLiteral("base64 -w0 /tmp/qx5200_backup.tar.gz")).toLatin1(), backup.toBase64());
    QVERIFY2(setKnobs({"backup.size"}), qPrintable(m_error));
}

// Ctrl-C while the bundle travels: the job ends with 0x4001, exit 130, nothing installed.
void tst_CliNetns::interruptDuringUpload() {
    QVERIFY2(waitForUnitIdle(), qPrintable(m_error));
    const QString big = m_dir->filePath(QStringLiteral("big.tar.gz"));
    // A separate 6.3.0 bundle, padded with zeros so its upload is slow enough to interrupt.
    QVERIFY2(makeBundle(big, QStringLiteral("6.3.0")), qPrintable(m_error));
    QFile file(big);
    QVERIFY(file.open(QIODevice::Append));
    QVERIFY(file.write(QByteArray(bigBundleBytes, '\0')) == bigBundleBytes);
    file.close();
    const int calls = updateCalls();

    // the upload takes about ten seconds on the slowed link
    QVERIFY(shapeLink(QStringLiteral("add")));
    // The guard removes the shaping even when a check below fails and returns early.
    const auto unshaped = qScopeGuard([this] { shapeLink(QStringLiteral("del")); });
    QProcess process;
    startQuorix(process, {"update", u1Address, big, "--yes", "--json", "-q"});
    // peek does not consume stdout, so finish later still reads every event. The signal is sent as
    // soon as the first transfer event appears.
    QTRY_VERIFY_WITH_TIMEOUT(process.peek(1 << 20).contains("\"transfer\""), jobMs);
    ::kill(pid_t(process.processId()), SIGINT);
    Run result;
    QVERIFY2(finish(process, &result, 10000), qPrintable(m_error));
    // 130 is 128 plus SIGINT's number, 2.
    QVERIFY2(result.exitCode == 130, result.err.constData());
    QCOMPARE(result.err, QByteArray("quorix: update: job aborted (error 0x4001)\n"));
    const QJsonObject last = eventsOf(result.out).constLast();
    QCOMPARE(last.value("error").toInt(), 0x4001);
    QCOMPARE(last.value("ok").toBool(), false);
    // Waiting for idle first makes sure no update started late before the calls are counted again.
    QVERIFY2(waitForUnitIdle(), qPrintable(m_error));
    QCOMPARE(updateCalls(), calls);
}

void tst_CliNetns::interruptDuringInstall_data() {
    QTest::addColumn<QList<int>>("signalNumbers");
    QTest::addColumn<int>("exitCode");
    // Exit codes follow the rows: one SIGINT lets the job finish with 0, a second SIGINT gives 130
    // (128 + 2), and SIGTERM gives 143 (128 + 15).
    QTest::newRow("Ctrl-C: the job finishes") << QList<int>{SIGINT} << 0;
    QTest::newRow("Ctrl-C twice: quorix leaves") << QList<int>{SIGINT, SIGINT} << 130;
    QTest::newRow("SIGTERM: quorix leaves") << QList<int>{SIGTERM} << 143;
}

// Ctrl-C while the unit installs: a warning and the job's real end; a second Ctrl-C, or SIGTERM, leaves at
// once.
void tst_CliNetns::interruptDuringInstall() {
    QFETCH(QList<int>, signalNumbers);
    QFETCH(int, exitCode);
    QVERIFY2(waitForUnitIdle(), qPrintable(m_error));
    // One second per step keeps U1 installing long enough for the signals to arrive.
    QVERIFY2(setKnobs({"update.step-delay=1"}), qPrintable(m_error));
    QProcess process;
    startQuorix(process, {"update", u1Address, m_bundle, "--yes", "--json"});
    QTRY_VERIFY_WITH_TIMEOUT(process.peek(1 << 20).contains("\"STATE_INSTALLING\""), jobMs);
    const QByteArray warning = "quorix: update: warning: the update keeps running on the unit; quitting now "
                               "may interrupt it - press Ctrl-C again to quit without waiting\n";
    QByteArray err;
    for (const int signalNumber : std::as_const(signalNumbers)) {
        ::kill(pid_t(process.processId()), signalNumber);
        // Only the first SIGINT waits for the warning. The stderr read into err is consumed, so
        // result.err later holds only the rest, and the checks below use err + result.err.
        if (signalNumber == SIGINT && err.isEmpty())
            QVERIFY2(QTest::qWaitFor(
                         [&] { return (err += process.readAllStandardError()).contains(warning); }, 5000),
                     err.constData());
    }
    Run result;
    // A run that should finish gets the full job time; one that should leave gets five seconds.
    QVERIFY2(finish(process, &result, exitCode == 0 ? jobMs : 5000), qPrintable(m_error));
    QVERIFY2(result.exitCode == exitCode,
             qPrintable(QStringLiteral("exit code %1, stderr: %2, last event: %3")
                            .arg(result.exitCode)
                            .arg(QString::fromUtf8(err + result.err),
                                 QString::fromUtf8(result.out.trimmed().split('\n').constLast()))));
    // The warning is expected exactly when the first signal is SIGINT, so not in the SIGTERM row.
    QCOMPARE((err + result.err).contains(warning), signalNumbers.constFirst() == SIGINT);
    QCOMPARE(eventsOf(result.out).constLast().value("ok").toBool(), exitCode == 0);
    // quorix may have left while U1 still installs, so the delay is reset and the test waits for
    // U1 to finish.
    QVERIFY2(setKnobs({"update.step-delay=0"}), qPrintable(m_error));
    QVERIFY2(waitForUnitIdle(), qPrintable(m_error));
}

// A unit linked to the pc twice is one row with both paths; --interfaces keeps to one network.
void tst_CliNetns::scanOverTwoNetworks() {
    // U2 and the SSH fixture live in the old topology's namespaces, so they are released before
    // assigning the new topology destroys it.
    m_foreignUnit.reset();
    m_unit.reset();
    m_topology = std::make_unique<NetnsTopology>();
    QVERIFY2(NetnsTopologies::twoNetworks(*m_topology), qPrintable(m_topology->errorString()));
    const QStringList namespaces = m_topology->unitNamespaces();
    // the first unit namespace reaches the pc once more, over qxpc2
    QVERIFY2(m_topology->link(2, namespaces.at(0), QStringLiteral("10.231.3.1/24"),
                              QStringLiteral("10.231.3.2/24")),
             qPrintable(m_topology->errorString()));
    // This unit allows both of its networks and listens on both broadcasts, so it answers the
    // search over qxpc0 and over qxpc2.
    UnitProfile both = UnitProfile::forUnit(0);
    both.address = QHostAddress(QStringLiteral("10.231.1.2"));
    both.prefixLength = 24;
    QVERIFY2(startUnit(namespaces.at(0), both, {"10.231.1.0/24", "10.231.3.0/24"},
                       {"10.231.1.255", "10.231.3.255"}),
             qPrintable(m_error));
    UnitProfile second = UnitProfile::forUnit(1);
    second.address = QHostAddress(QStringLiteral("10.231.2.2"));
    second.prefixLength = 24;
    QVERIFY2(startUnit(namespaces.at(1), second, {"10.231.2.0/24"}, {"10.231.2.255"}), qPrintable(m_error));

    // Sorts the interface names of a unit's foundVia paths and joins them with spaces, so path
    // order does not matter; ["qxpc2", "qxpc0"] gives "qxpc0 qxpc2".
    const auto paths = [](const QJsonObject& unit) {
        QStringList interfaces;
        for (const QJsonValue& path : unit.value("foundVia").toArray())
            interfaces << path.toObject().value("interface").toString();
        interfaces.sort();
        return interfaces.join(u' ');
    };
    Run result;
    QVERIFY2(run({"scan", "--json", "--interfaces", "qxpc0,qxpc1,qxpc2"}, &result), qPrintable(m_error));
    QVERIFY2(result.exitCode == 0, result.err.constData());
    QJsonArray units = QJsonDocument::fromJson(result.out).array();
    // The unit reached twice still makes one row, and the rows are expected in this order.
    QCOMPARE(units.size(), 2);
    QCOMPARE(units.at(0).toObject().value("name").toString(), both.name);
    QCOMPARE(paths(units.at(0).toObject()), QStringLiteral("qxpc0 qxpc2"));
    QCOMPARE(units.at(1).toObject().value("name").toString(), second.name);
    QCOMPARE(paths(units.at(1).toObject()), QStringLiteral("qxpc1"));

    // Limited to qxpc0, only the first unit is found, and with only that one path.
    QVERIFY2(run({"scan", "--json", "--interfaces", "qxpc0"}, &result), qPrintable(m_error));
    QVERIFY2(result.exitCode == 0, result.err.constData());
    units = QJsonDocument::fromJson(result.out).array();
    QCOMPARE(units.size(), 1);
    QCOMPARE(units.at(0).toObject().value("name").toString(), both.name);
    QCOMPARE(paths(units.at(0).toObject()), QStringLiteral("qxpc0"));
}

// A static address for a plain unit: confirmed with --yes, sent, and found again at the new address.
void tst_CliNetns::configMovesUnit() {
    const QString ns = m_topology->unitNamespaces().value(0);
    const QString oldAddress = QStringLiteral("10.231.1.3");
    const QString newAddress = QStringLiteral("10.231.1.30");
    // Both addresses go on qxu0 before the unit starts, so the namespace already holds the address
    // the unit moves to.
    for (const QString& address : {oldAddress, newAddress})
        QVERIFY2(m_topology->ip(ns, {"addr", "add", address + QStringLiteral("/24"), "dev", "qxu0"}),
                 qPrintable(m_topology->errorString()));
    UnitProfile plain = UnitProfile::forUnit(2);
    plain.address = QHostAddress(oldAddress);
    plain.prefixLength = 24;
    plain.subnetMask = QStringLiteral("255.255.255.0");
    plain.applyNetworkConfiguration = true;
    // A UnitThread keeps its namespace scope active while the unit runs, across the change of
    // address that this test makes. Its destructor stops the unit when the test returns.
    UnitThread unit(ns, plain, QStringLiteral("10.231.1.0/24"), QStringLiteral("10.231.1.255"));
    QVERIFY2(unit.startUnit(), qPrintable(unit.errorString()));

    Run result;
    // The unit is named, not addressed, so quorix first finds it by search.
    QVERIFY2(run({"config", plain.name, "set", "ip=" + newAddress, "--yes"}, &result), qPrintable(m_error));
    QVERIFY2(result.exitCode == 0, result.err.constData());
    QVERIFY2(result.err.contains(("answers at " + newAddress + " as " + plain.name + "\n").toUtf8()),
             result.err.constData());
    // Read on the unit's thread through profile(), it shows that the unit took the new address.
    QCOMPARE(unit.profile().address, QHostAddress(newAddress));
}

QTEST_GUILESS_MAIN(tst_CliNetns)
#include "tst_cli_netns.moc"
