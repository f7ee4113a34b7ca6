// The maintenance program's update on its own thread against a simulated unit's SSH side, inside network
// namespaces that tools/netns-run creates for this test.
#include "configlet/jobs/DeviceConfiguratorUpdater.h"
#include "configlet/ssh/HostKeyStore.h"
#include "configlet/ssh/SshClient.h"

#include "FileContents.h"
#include "JobEvents.h"

#include "testsupport/MemoryAppender.h"
#include "testsupport/NetnsTopology.h"
#include "testsupport/UnitSshFixture.h"

#include <QFile>
#include <QPointer>
#include <QTemporaryDir>
#include <QTest>
#include <QThread>

#include <algorithm>
#include <functional>
#include <memory>

using quorix::Configlet::DeviceConfiguratorUpdater;
using quorix::Configlet::HostKeyStore;
using quorix::Configlet::SshClient;
using quorix::testsupport::NetnsTopology;
using quorix::testsupport::UnitSshFixture;

namespace {

const QString unitAddress = QStringLiteral("10.231.10.2");
// An absolute path on the unit, where the job installs the program and where the test runs it; the
// test reads the same file from the host by putting the fixture's directory in front.
const QString program = QStringLiteral("/home/qx5200_deviceconfigurator");
// Only the input built by makeInput creates this file, and only when it starts as the daemon, so
// its presence after a run tells the new program from the old one.
const QString marker = QStringLiteral("/home/.sim/new-program");
// The logger that the logLines column is matched against; lines from other loggers do not count.
const std::string updaterLogger = "quorix.Configlet.DeviceConfiguratorUpdater";

// The local file chosen: the unit's program that also leaves a marker when it runs as the daemon, the same
// padded to 8 MiB (for transfers long enough to stop), or a directory.
enum class Input { Program, LargeProgram, Directory };
// How a row disturbs the run: NoLibrary points the library path variable at a missing file,
// ChangedHostKey hands the job a store pinning another fingerprint, the three Abort values call
// abort before the run, as the check starts or while the upload is frozen, and CutUpload kills the
// unit's receiving scp mid-transfer.
enum class Twist {
    None,
    NoLibrary,
    ChangedHostKey,
    AbortBeforeStart,
    AbortDuringCheck,
    AbortDuringUpload,
    CutUpload
};
// What the unit's program file is afterwards.
enum class Program { New, Old, Any };

} // namespace

// Each row of update_data prepares a fresh unit fixture and runs one update on m_worker. It then
// checks the job's events, the maintenance program's "-t" calls, the program file, whether the
// daemon runs and the updater's log lines.
class tst_DeviceConfiguratorUpdaterNetns : public QObject {
    Q_OBJECT

private Q_SLOTS:
    // Runs once. It refuses to go on outside an isolated namespace, moves the default host key
    // store into m_dataHome, builds the single link to the first unit namespace and starts the
    // worker thread that all rows share.
    void initTestCase();
    void cleanupTestCase();
    void init();
    void cleanup();

    void update_data();
    void update();

private:
    bool makeInput(Input input, QString* path);
    QString onUnit(const QString& command);

    // Captures every log event in memory; init clears it so each row sees only its own lines.
    quorix::testsupport::MemoryAppenderPtr m_log;
    // Lives for the whole test, while m_unit and m_dir are rebuilt for each row by init and
    // dropped by cleanup.
    std::unique_ptr<NetnsTopology> m_topology;
    std::unique_ptr<UnitSshFixture> m_unit;
    std::unique_ptr<QTemporaryDir> m_dir;
    // the default host key store lives here
    QTemporaryDir m_dataHome;
    // Started once in initTestCase and only quit and waited for in cleanupTestCase, so every row's
    // job runs on the same thread.
    QThread m_worker;
};

void tst_DeviceConfiguratorUpdaterNetns::initTestCase() {
    QString reason;
    QVERIFY2(NetnsTopology::verifyIsolated(&reason), qPrintable(reason));
    QVERIFY2(m_dataHome.isValid(), qPrintable(m_dataHome.errorString()));
    // Set before the default store is first asked for, so the pins that jobs record land under the
    // temporary directory, which the next check confirms.
    qputenv("XDG_DATA_HOME", m_dataHome.path().toLocal8Bit());
    QVERIFY(HostKeyStore::defaultStore()->path().startsWith(m_dataHome.path()));
    m_log = quorix::testsupport::configureQuietLogging();
    m_topology = std::make_unique<NetnsTopology>();
    QVERIFY2(m_topology->link(1, m_topology->unitNamespaces().value(0), QStringLiteral("10.231.10.1/24"),
                              unitAddress + QStringLiteral("/24")),
             qPrintable(m_topology->errorString()));
    // Both time-outs are 10 s, far below the 60 s the test waits for a job to finish.
    SshClient::setDefaultTimeouts(10000, 10000);
    m_worker.start();
}

// The worker is stopped before the topology its unit lives in is removed.
void tst_DeviceConfiguratorUpdaterNetns::cleanupTestCase() {
    m_worker.quit();
    m_worker.wait();
    m_topology.reset();
}

// Each row gets a new temporary directory and a new unit fixture, so one row's input files and
// fixture are not reused by the next.
void tst_DeviceConfiguratorUpdaterNetns::init() {
    m_log->clear();
    m_dir = std::make_unique<QTemporaryDir>();
    QVERIFY2(m_dir->isValid(), qPrintable(m_dir->errorString()));
    m_unit = std::make_unique<UnitSshFixture>(m_topology->unitNamespaces().value(0),
                                              UnitSshFixture::Addresses{QHostAddress(unitAddress), {}, {}});
    // Set before start(); update() applies the row's own knobs after this and only then starts the
    // unit.
    QVERIFY2(m_unit->setKnob(QStringLiteral("autostart"), QStringLiteral("")),
             qPrintable(m_unit->errorString()));
    // every fixture has a host key of its own
    HostKeyStore::defaultStore()->forget(HostKeyStore::ipIdentity(unitAddress));
}

// Drops the library override that a NoLibrary row set, so the next row's job can load libssh2
// again; the fixture is reset before its temporary directory.
void tst_DeviceConfiguratorUpdaterNetns::cleanup() {
    qunsetenv("QUORIX_LIBSSH2_PATH");
    m_unit.reset();
    m_dir.reset();
}

// Returns the trimmed output, or the fixture's error text when the command could not run, so a
// failed QCOMPARE shows why.
QString tst_DeviceConfiguratorUpdaterNetns::onUnit(const QString& command) {
    QString output;
    return m_unit->runOnUnit(command, &output) ? output.trimmed() : m_unit->errorString();
}

// Builds the file the job uploads. Directory hands over the temporary directory itself, so the
// upload fails with nothing written. The other inputs copy the unit's current program with a
// marker step added. Returns false when the program has no daemon line or the copy cannot be
// written.
bool tst_DeviceConfiguratorUpdaterNetns::makeInput(Input input, QString* path) {
    if (input == Input::Directory) {
        *path = m_dir->path();
        return true;
    }
    // Read from the host through the fixture's directory, so the copy starts out byte for byte as
    // the program the unit already has.
    QByteArray contents = fileContents(m_unit->directory() + program);
    const QByteArray daemon("\nexport LD_LIBRARY_PATH");
    if (!contents.contains(daemon))
        return false;
    // For example "...\nexport LD_LIBRARY_PATH" becomes "...\ntouch /home/.sim/new-program\nexport
    // LD_LIBRARY_PATH", so the marker appears as soon as the daemon part starts.
    contents.replace(daemon, "\ntouch " + marker.toLatin1() + daemon);
    // the shell never reads past the program's exec
    if (input == Input::LargeProgram)
        contents += "# " + QByteArray(8 << 20, 'x') + '\n';
    *path = m_dir->filePath(QStringLiteral("qx5200_deviceconfigurator"));
    QFile file(*path);
    // A short write counts as a failure, so a truncated input cannot pass for the program.
    return file.open(QIODevice::WriteOnly) && file.write(contents) == contents.size();
}

// One row per outcome: normal updates with and without a running daemon, refusals by the
// maintenance program, failed and cut uploads, host key and library failures, and aborts at three
// moments.
void tst_DeviceConfiguratorUpdaterNetns::update_data() {
    QTest::addColumn<Input>("input");
    QTest::addColumn<bool>("running");
    QTest::addColumn<QStringList>("knobs");
    QTest::addColumn<Twist>("twist");
    // Each entry is one recorder event, in order: numbered states, then "error" and "finished"
    // lines with their code and message.
    QTest::addColumn<QStringList>("events");
    // The state that the last numbered event shows; rows with no numbered state expect 0.
    QTest::addColumn<int>("finalState");
    // the maintenance program's "-t" calls, "|" after each
    QTest::addColumn<QString>("calls");
    QTest::addColumn<Program>("programAfter");
    // whether the maintenance program runs again at the end
    QTest::addColumn<bool>("runsAfter");
    // Lines "LEVEL message" the run must have logged.
    QTest::addColumn<QStringList>("logLines");

    // States 1 to 7 and back to 0, then a finish with code 0 and an empty message.
    const QStringList success{"1", "2", "3", "4", "5", "6", "7", "0", "finished 0 "};
    const QString started = "INFO installing/updating device configurator on " + unitAddress;
    const QStringList successLines{started, "INFO successfully connected to " + unitAddress,
                                   "INFO device configurator successfully uploaded",
                                   "INFO device configurator successfully activated"};
    // Ends after state 4 with code 2001, so the rows that use it expect final state 4.
    const QStringList uploadFailed{"1",
                                   "2",
                                   "3",
                                   "4",
                                   "error 2001 upload of device configurator failed",
                                   "finished 2001 upload of device configurator failed"};

    // The daemon is stopped during setup, so the job only has to call "-t on" after the upload.
    QTest::newRow("daemon stopped") << Input::Program << false << QStringList() << Twist::None << success << 0
                                    << "-t on|" << Program::New << true << successLines;
    // A running daemon is switched off before the upload and on again after it.
    QTest::newRow("daemon running") << Input::Program << true << QStringList() << Twist::None << success << 0
                                    << "-t off|-t on|" << Program::New << true << successLines;
    const QString refused = QStringLiteral("deactivating device configurator failed (2)");
    // The knob makes "-t off" exit with 2. The job stops in state 3 with code 3001, the old
    // program stays and keeps running, and the exit code and the program's output are logged.
    QTest::newRow("deactivation refused")
        << Input::Program << true << QStringList{"t-off.exit=2"} << Twist::None
        << QStringList{"1", "2", "3", "error 3001 " + refused, "finished 3001 " + refused} << 3 << "-t off|"
        << Program::Old << true
        << QStringList{"WARN deactivating device configurator failed: 2",
                       "TRACE deactivation output: error: deactivation failed\n"};
    const QString activationRefused = QStringLiteral("activating device configurator failed (3)");
    // Here "-t on" exits with 3 after the upload, so the new program is in place but the daemon
    // stays down, and the run ends in state 5.
    QTest::newRow("activation refused") << Input::Program << true << QStringList{"t-on.exit=3"} << Twist::None
                                        << QStringList{"1",
                                                       "2",
                                                       "3",
                                                       "4",
                                                       "5",
                                                       "error 3001 " + activationRefused,
                                                       "finished 3001 " + activationRefused}
                                        << 5 << "-t off|-t on|" << Program::New << false
                                        << QStringList{"WARN activating device configurator failed: 3",
                                                       "TRACE activation output: error: activation failed\n"};
    // A directory cannot be uploaded, so after "-t off" the job calls "-t on" on the untouched old
    // program and the old daemon comes back.
    QTest::newRow("nothing uploaded after deactivation")
        << Input::Directory << true << QStringList() << Twist::None << uploadFailed << 4 << "-t off|-t on|"
        << Program::Old << true
        << QStringList{"WARN upload of device configurator failed",
                       "WARN upload failed after deactivation - re-activating the device configurator on " +
                           unitAddress};
    // As in the row above, but the re-activation also exits with 3, so the daemon stays down and
    // an ERROR names the code.
    QTest::newRow("re-activation refused")
        << Input::Directory << true << QStringList{"t-on.exit=3"} << Twist::None << uploadFailed << 4
        << "-t off|-t on|" << Program::Old << false
        << QStringList{"ERROR re-activating the device configurator on " + unitAddress + " failed: 3"};
    // The scp receiving the large input is killed halfway. The program file may be partial, the
    // job does not call "-t on", and the ERROR asks for a new upload.
    QTest::newRow("upload cut") << Input::LargeProgram << true << QStringList() << Twist::CutUpload
                                << uploadFailed << 4 << "-t off|" << Program::Any << false
                                << QStringList{
                                       "ERROR the device configurator on " + unitAddress +
                                       " may be incomplete - upload it again before the unit restarts"};
    // The job's own store pins another fingerprint, so it stops while connecting, in state 2, with
    // a 1008 error followed by a 1001 error and no "-t" call at all.
    QTest::newRow("wrong host key pinned")
        << Input::Program << true << QStringList() << Twist::ChangedHostKey
        << QStringList{"1",
                       "2",
                       "hostKeyMismatch",
                       "error 1008 *",
                       "error 1001 connecting to host failed",
                       "finished 1008 *"}
        << 2 << "" << Program::Old << true << QStringList{"WARN could not connect to " + unitAddress};
    // Without the library the job fails before its first state with code 1, and nothing on the
    // unit changes.
    QTest::newRow("no ssh library") << Input::Program << true << QStringList() << Twist::NoLibrary
                                    << QStringList{"error 1 could not initialize ssh client",
                                                   "finished 1 could not initialize ssh client"}
                                    << 0 << "" << Program::Old << true
                                    << QStringList{started, "WARN init failed"};
    // Aborted before runUpdate is even queued, the job ends with 4001 and reports no state.
    QTest::newRow("abort before the start")
        << Input::Program << true << QStringList() << Twist::AbortBeforeStart
        << QStringList{"error 4001 job aborted", "finished 4001 job aborted"} << 0 << "" << Program::Old
        << true << QStringList{"INFO job aborted"};
    // Aborted as state 3 begins, the job ends there with 4001 and never calls the maintenance
    // program.
    QTest::newRow("abort during the check")
        << Input::Program << true << QStringList() << Twist::AbortDuringCheck
        << QStringList{"1", "2", "3", "error 4001 job aborted", "finished 4001 job aborted"} << 3 << ""
        << Program::Old << true << QStringList{"INFO job aborted"};
    // The abort arrives while the upload is frozen: the job still completes the whole update and
    // only logs that the abort came too late to stop it.
    QTest::newRow("abort during the upload")
        << Input::LargeProgram << true << QStringList() << Twist::AbortDuringUpload << success << 0
        << "-t off|-t on|" << Program::New << true
        << QStringList{"INFO abort requested while the unit is busy - the job runs to its end"};
}

// Sets the row's knobs and starts the unit, brings the daemon into the wanted state and clears the
// calls log. It then builds the input, creates and configures the job, moves it to the worker and
// starts it, and waits for its end and its deletion before checking everything.
void tst_DeviceConfiguratorUpdaterNetns::update() {
    QFETCH(Input, input);
    QFETCH(bool, running);
    QFETCH(QStringList, knobs);
    QFETCH(Twist, twist);
    QFETCH(QStringList, events);
    QFETCH(int, finalState);
    QFETCH(QString, calls);
    QFETCH(Program, programAfter);
    QFETCH(bool, runsAfter);
    QFETCH(QStringList, logLines);

    // Each knob is "name=value"; for example "t-off.exit=2" sets knob "t-off.exit" to "2" before
    // the unit starts.
    for (const QString& knob : knobs)
        QVERIFY2(m_unit->setKnob(knob.section(u'=', 0, 0), knob.section(u'=', 1)),
                 qPrintable(m_unit->errorString()));
    QVERIFY2(m_unit->start(), qPrintable(m_unit->errorString()));
    const QString daemonRuns =
        QStringLiteral("pidof qx5200_deviceconfigurator >/dev/null && echo yes || echo no");
    // Waits up to 10 s for the started unit's daemon to appear.
    QTRY_COMPARE_WITH_TIMEOUT(onUnit(daemonRuns), QStringLiteral("yes"), 10000);
    // For the "daemon stopped" row, the daemon is switched off with the program itself, and the
    // test waits until it is gone.
    if (!running) {
        QVERIFY2(m_unit->runOnUnit(program + QStringLiteral(" -t off")), qPrintable(m_unit->errorString()));
        QTRY_COMPARE_WITH_TIMEOUT(onUnit(daemonRuns), QStringLiteral("no"), 10000);
    }
    // Empties the calls log, so the setup's own "-t off" is not counted among the job's calls.
    QVERIFY2(m_unit->runOnUnit(QStringLiteral(": >/home/.sim/calls.log")), qPrintable(m_unit->errorString()));
    // Kept so that Program::Old rows can show the file is byte for byte unchanged.
    const QByteArray oldProgram = fileContents(m_unit->directory() + program);
    QString path;
    QVERIFY(makeInput(input, &path));

    // Not deleted by the test: the job has to delete itself once it finishes, which the runner
    // pointer below detects.
    auto* job = new DeviceConfiguratorUpdater;
    jobevents::Recorder recorder;
    // Collects the transfer reports and, for each one, a state that must be the uploading one.
    recorder.watch(job, &DeviceConfiguratorUpdater::uploadProgressed);
    if (twist == Twist::ChangedHostKey) {
        // A store of its own in the row's directory, so pinning another fingerprint does not touch
        // the default store.
        const auto keys = QSharedPointer<HostKeyStore>::create(m_dir->filePath(QStringLiteral("host-keys")));
        QVERIFY(keys->accept(HostKeyStore::ipIdentity(unitAddress),
                             QStringLiteral("SHA256:notthekeythisunitofferswhateveritisxxxxxxxx")));
        job->setHostKeyStore(keys);
    }
    // Set before the run starts; cleanup removes it again.
    if (twist == Twist::NoLibrary)
        qputenv("QUORIX_LIBSSH2_PATH", "/nonexistent/libssh2.so.1");
    // Turns null once the job object is deleted, which the test waits for before it checks
    // anything.
    QPointer<DeviceConfiguratorUpdater> runner = job;
    // From here on the job's slots run on m_worker; the test reaches the job only through queued
    // calls and the shared control object.
    job->moveToThread(&m_worker);
    // Held by the test so that abort() can still be called after the job itself is gone.
    const QSharedPointer<quorix::Configlet::JobControl> control = job->control();

    // Makes the transfer hook act only once, and proves afterwards that the twist really happened.
    bool stopped = false;
    if (twist == Twist::CutUpload || twist == Twist::AbortDuringUpload) {
        // On each transfer report, tries to freeze the unit's receiving scp; if no such process
        // can be frozen yet, the next report tries again. Once it is frozen, CutUpload kills it,
        // while AbortDuringUpload requests the abort and thaws it so the transfer goes on.
        recorder.onTransfer = [&] {
            if (stopped || !m_unit->freezeRemote(QStringLiteral("scp -t")))
                return;
            stopped = true;
            if (twist == Twist::CutUpload) {
                m_unit->killRemote(QStringLiteral("scp -t"));
            } else {
                control->abort();
                m_unit->thawRemote(QStringLiteral("scp -t"));
            }
        };
    }
    // The abort comes before runUpdate is queued, so the job meets an already aborted control at
    // its start.
    if (twist == Twist::AbortBeforeStart)
        control->abort();
    // A direct connection with the job as context, so the abort is requested inside the state
    // change itself, before the job takes its next step.
    if (twist == Twist::AbortDuringCheck) {
        // on the job's thread, as the check begins
        connect(
            job, &DeviceConfiguratorUpdater::stateChanged, job,
            [control](DeviceConfiguratorUpdater::State state) {
                if (state == DeviceConfiguratorUpdater::STATE_PREPARING_UPDATE)
                    control->abort();
            },
            Qt::DirectConnection);
    }

    // Queued, so runUpdate runs on the worker thread; invokeMethod returns false if no slot takes
    // two QStrings.
    QVERIFY(QMetaObject::invokeMethod(job, "runUpdate", Qt::QueuedConnection, Q_ARG(QString, unitAddress),
                                      Q_ARG(QString, path)));
    // Waits up to 60 s for the finished event.
    QTRY_VERIFY_WITH_TIMEOUT(recorder.finishedCount > 0, 60000);
    QTRY_VERIFY(runner.isNull());
    // A late abort after the job is gone, followed by a short wait, must not bring a second
    // finished event.
    control->abort();
    QTest::qWait(50);
    QCOMPARE(recorder.finishedCount, 1);
    // Without this check, a row whose freeze never succeeded could pass without its twist.
    if (twist == Twist::CutUpload || twist == Twist::AbortDuringUpload)
        QVERIFY(stopped);

    QVERIFY2(jobevents::match(recorder.events, events), qPrintable(recorder.events.join(u'|')));
    // the run ends in the state of its failing step
    QCOMPARE(jobevents::lastState(recorder.events), finalState);
    // Every transfer report must have come while the job was uploading.
    for (int uploadedIn : recorder.transferStates)
        QCOMPARE(uploadedIn, int(DeviceConfiguratorUpdater::STATE_UPLOADING));
    // A line such as "INFO job aborted" is split into the level "INFO" and the message "job
    // aborted"; on a mismatch the whole captured log is printed.
    for (const QString& line : logLines)
        QVERIFY2(m_log->contains(line.section(u' ', 0, 0).toStdString(), updaterLogger,
                                 line.section(u' ', 1).toStdString()),
                 qPrintable(line + QStringLiteral("\n") + QString::fromStdString(m_log->dump())));
    const auto logged = m_log->events();
    // the re-activation belongs to a failed upload with nothing written only
    const bool reactivated = std::any_of(logged.cbegin(), logged.cend(), [](const auto& event) {
        return event.message.find("re-activating") != std::string::npos;
    });
    // Only the directory rows with a running daemon re-activate it.
    QCOMPARE(reactivated, input == Input::Directory && running);

    // Turns the calls log into one line and drops anything that does not start with "-t"; for
    // example "-t off\n-t on\n" becomes "-t off|-t on|", as in the calls column.
    QCOMPARE(onUnit(QStringLiteral("grep -- '^-t' /home/.sim/calls.log | tr '\\n' '|'")), calls);
    const QByteArray programNow = fileContents(m_unit->directory() + program);
    // The new program must equal the uploaded input byte for byte and have mode 755, and the last
    // transfer report must show the full size as both numbers.
    if (programAfter == Program::New) {
        QVERIFY(programNow == fileContents(path));
        QCOMPARE(onUnit(QStringLiteral("stat -c %a ") + program), QStringLiteral("755"));
        QCOMPARE(recorder.lastTransfer, qMakePair(int(programNow.size()), int(programNow.size())));
    } else if (programAfter == Program::Old) {
        QVERIFY(programNow == oldProgram);
    }
    if (runsAfter) {
        // the new program answers as the daemon; the old one comes back after a failed upload
        const QString expected =
            programAfter == Program::New ? QStringLiteral("yes new") : QStringLiteral("yes old");
        // The query prints two lines: whether the daemon runs, then whether the marker exists.
        // "yes new" becomes "yes\nnew" to match them.
        QTRY_COMPARE_WITH_TIMEOUT(onUnit(daemonRuns + QStringLiteral("; test -e ") + marker +
                                         QStringLiteral(" && echo new || echo old")),
                                  QString(expected).replace(u' ', u'\n'), 10000);
    } else {
        // Gives a late start one second to show before the daemon is declared absent.
        QTest::qWait(1000);
        QCOMPARE(onUnit(daemonRuns), QStringLiteral("no"));
    }
    // After a clean run, the default store holds the unit's fingerprint, recorded on first contact
    // because init forgot any earlier pin.
    if (twist == Twist::None && finalState == 0)
        QCOMPARE(HostKeyStore::defaultStore()->knownFingerprint(HostKeyStore::ipIdentity(unitAddress)),
                 m_unit->hostKeyFingerprint());
}

QTEST_GUILESS_MAIN(tst_DeviceConfiguratorUpdaterNetns)
#include "tst_deviceconfiguratorupdater_netns.moc"
