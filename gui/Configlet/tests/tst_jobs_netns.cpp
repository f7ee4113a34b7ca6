// The three jobs on their own thread against a simulated unit's SSH side and maintenance program, inside
// network namespaces that tools/netns-run creates for this test.
#include "configlet/jobs/BackupCreator.h"
#include "configlet/jobs/BackupRestorer.h"
#include "configlet/jobs/FirmwareUpdater.h"
#include "configlet/ssh/HostKeyStore.h"
#include "configlet/ssh/SshClient.h"

#include "FileContents.h"
#include "JobEvents.h"

#include "testsupport/MemoryAppender.h"
#include "testsupport/NetnsTopology.h"
#include "testsupport/UnitSshFixture.h"

#include <QElapsedTimer>
#include <QFile>
#include <QPointer>
#include <QProcess>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <QTest>
#include <QThread>

#include <algorithm>
#include <functional>
#include <memory>

using quorix::Configlet::BackupCreator;
using quorix::Configlet::BackupRestorer;
using quorix::Configlet::FirmwareUpdater;
using quorix::Configlet::HostKeyStore;
using quorix::Configlet::RemoteTaskRunner;
using quorix::Configlet::SshClient;
using quorix::testsupport::NetnsTopology;
using quorix::testsupport::UnitSshFixture;

namespace {

const QString unitAddress = QStringLiteral("10.231.9.2");
// Key under which the host key store files the unit's fingerprint; `jobs()` and
// `afterPowerCycle()` both pass it to the job together with the store.
const QString unitIdentity = QStringLiteral("mac:00:1b:2c:3d:4e:09");

// Picks which job class `jobs()` creates and which slot it queues on the worker thread.
enum class Job { Update, Create, Restore };
// The local file a job gets: a bundle of version 6.2.0 (4 steps), a cut one, 32 MiB of random bytes, a
// backup holding "name=RESTORED", or a path in the temporary folder.
enum class Input { Bundle, DamagedBundle, LargeFile, Backup, Destination, DestinationDirectory };
// What a row does besides its knobs and unit command.
enum class Twist {
    // The row runs with no extra interference; only its knobs, unit command and input shape it.
    None,
    // The unit's root password is changed before the run, so the job's password authentication is
    // expected to fail with 1004.
    WrongPassword,
    // The store is pre-filled with a fingerprint the unit does not offer, so the job must see a
    // mismatch and never try a password.
    ChangedHostKey,
    // Points `QUORIX_LIBSSH2_PATH` at a file that does not exist, so the job fails before any
    // state event; `cleanup()` clears it again.
    NoLibrary,
    // A short file already sits at the download destination; the download is cut, and that file
    // must survive unchanged.
    OldBackupAtDestination,
    // The unit's `scp` is frozen and then killed once the transfer runs, and no partial file may
    // remain at the destination.
    CutDownload,
    // Abort is requested before the entry slot is even queued, so the job must stop at once with
    // 4001.
    AbortBeforeStart,
    // The unit's `scp` is frozen and abort is requested; the job must report finished within one
    // second of the abort.
    AbortFrozenUpload,
    // Abort is requested at install step 1; the job must ignore it, finish normally and log why.
    AbortDuringInstall
};

// The job's signals as the shared recorder takes them, and "step n/m text" for the command's progress.
class Recorder : public jobevents::Recorder {
public:
    // Works for any job type because all the signals used are declared on `RemoteTaskRunner`.
    template <class JobType>
    void watch(JobType* job) {
        // The shared recorder handles transfer progress itself, including the `onTransfer` hook
        // and `transferStates`/`lastTransfer` that `jobs()` reads.
        jobevents::Recorder::watch(job, &RemoteTaskRunner::transferProgressed);
        // With `this` as context and the job later moved to the worker thread, Qt delivers this
        // lambda queued into the test thread. That is where `events` is read.
        connect(job, &RemoteTaskRunner::commandProgressed, this,
                [this](int step, int total, const QString& text) {
                    // For example, `commandProgressed(2, 4, "Checking")` becomes "step 2/4
                    // Checking", the form used in `installSteps` in `jobs_data()`.
                    events << QStringLiteral("step %1/%2 %3").arg(step).arg(total).arg(text);
                });
    }
};

} // namespace

// Runs every job against one simulated unit in its own network namespace, on one worker thread
// shared by all rows.
class tst_JobsNetns : public QObject {
    Q_OBJECT

private Q_SLOTS:
    // Runs once: checks isolation, captures logging, builds the link and starts the worker thread.
    void initTestCase();
    // Runs once at the end: stops the worker before checking the log and tearing down the
    // namespaces.
    void cleanupTestCase();
    // Runs before each row: gives it an empty log, a fresh temporary folder and a fresh unit
    // fixture.
    void init();
    // Runs after each row: drops the row's unit and folder and clears the library override.
    void cleanup();

    void jobs_data();
    void jobs();
    // Needs its own started unit, because `init()` only creates the fixture and `jobs()` is the
    // one that starts it.
    void afterPowerCycle();

private:
    // Fills `path` with the row's input inside `m_dir`; returns false when the file cannot be
    // made.
    bool makeInput(Input input, QString* path);
    // Output goes to `outputFile` when one is given; on failure the reason is left in `m_error`
    // for the caller's message.
    bool runOnHost(const QString& program, const QStringList& arguments, const QString& outputFile = {});

    // Holds the log events of the current row; `init()` clears it.
    quorix::testsupport::MemoryAppenderPtr m_log;
    // Owns the namespaces for the whole run; it is reset only after the worker has stopped.
    std::unique_ptr<NetnsTopology> m_topology;
    // Recreated in `init()` for each row, so knobs, password and remote files never carry over
    // from one row to the next.
    std::unique_ptr<UnitSshFixture> m_unit;
    // Per-row folder holding the input files, the download destination and the host key store
    // file.
    std::unique_ptr<QTemporaryDir> m_dir;
    // One thread for all jobs. It runs from `initTestCase` to `cleanupTestCase`, and each job is
    // moved onto it and deletes itself there.
    QThread m_worker;
    // Set only by `runOnHost`; shown when `makeInput` fails.
    QString m_error;
};

void tst_JobsNetns::initTestCase() {
    QString reason;
    // Refuses to run outside the namespaces that `netns-run` creates, since the test adds links
    // and addresses.
    QVERIFY2(NetnsTopology::verifyIsolated(&reason), qPrintable(reason));
    m_log = quorix::testsupport::configureQuietLogging();
    m_topology = std::make_unique<NetnsTopology>();
    QVERIFY2(m_topology->link(1, m_topology->unitNamespaces().value(0), QStringLiteral("10.231.9.1/24"),
                              unitAddress + QStringLiteral("/24")),
             qPrintable(m_topology->errorString()));
    // Set once before any job exists, so the clients that every row's job creates get these
    // values.
    SshClient::setDefaultTimeouts(10000, 10000);
    // Started before any row, because jobs are only ever run by slots queued to this thread.
    m_worker.start();
}

void tst_JobsNetns::cleanupTestCase() {
    // `quit` and then `wait`, so no job is still running on the network when the namespaces go
    // away.
    m_worker.quit();
    m_worker.wait();
    // `init()` clears the log for each row, so this scan covers only what was logged since the
    // last `init()`.
    for (const auto& event : m_log->events())
        QVERIFY2(event.message.find(UnitSshFixture::defaultRootPassword) == std::string::npos,
                 event.message.c_str());
    // Reset last, after the thread has stopped and the unit fixture is gone.
    m_topology.reset();
}

void tst_JobsNetns::init() {
    // Cleared here so a row's `logLines` can only match what that row logged.
    m_log->clear();
    m_dir = std::make_unique<QTemporaryDir>();
    QVERIFY2(m_dir->isValid(), qPrintable(m_dir->errorString()));
    // Only the first address is set; the other two members are left empty.
    m_unit = std::make_unique<UnitSshFixture>(m_topology->unitNamespaces().value(0),
                                              UnitSshFixture::Addresses{QHostAddress(unitAddress), {}, {}});
    // Every row starts with `autostart` set to an empty value; rows set their own knobs later,
    // before `m_unit->start()`.
    QVERIFY2(m_unit->setKnob(QStringLiteral("autostart"), QStringLiteral("")),
             qPrintable(m_unit->errorString()));
}

void tst_JobsNetns::cleanup() {
    // Undoes the `NoLibrary` twist, so later rows load the SSH library normally.
    qunsetenv("QUORIX_LIBSSH2_PATH");
    // The unit goes before the folder that held its inputs.
    m_unit.reset();
    m_dir.reset();
}

bool tst_JobsNetns::runOnHost(const QString& program, const QStringList& arguments,
                              const QString& outputFile) {
    QProcess process;
    if (!outputFile.isEmpty())
        process.setStandardOutputFile(outputFile);
    process.start(program, arguments);
    // Counts as failure: not finishing within 30000 ms, crashing, or exiting with any nonzero
    // code.
    if (!process.waitForFinished(30000) || process.exitStatus() != QProcess::NormalExit ||
        process.exitCode() != 0) {
        // The message carries both `QProcess`'s own error text and whatever the program wrote to
        // stderr.
        m_error =
            QStringLiteral("%1 failed: %2 %3")
                .arg(program, process.errorString(), QString::fromLocal8Bit(process.readAllStandardError()));
        return false;
    }
    return true;
}

bool tst_JobsNetns::makeInput(Input input, QString* path) {
    // Path of the bundle generator, fixed at build time; its stdout is the bundle itself.
    const QString makeBundle = QStringLiteral(QUORIX_MAKE_BUNDLE);
    switch (input) {
    case Input::Bundle:
        *path = m_dir->filePath(QStringLiteral("bundle.tar.gz"));
        // Captured through stdout into `bundle.tar.gz`, so `runOnHost` succeeds only if the
        // generator exits 0.
        return runOnHost(makeBundle, {"6.2.0"}, *path);
    case Input::DamagedBundle:
        *path = m_dir->filePath(QStringLiteral("damaged.tar.gz"));
        return runOnHost(makeBundle, {"6.2.0", "--damaged"}, *path);
    case Input::LargeFile:
        *path = m_dir->filePath(QStringLiteral("large.bin"));
        // Random bytes, so the bundle or backup check can never accept this file.
        return runOnHost(QStringLiteral("head"), {"-c", "33554432", "/dev/urandom"}, *path);
    // Writes a state file with `name=RESTORED`, then packs it into a gzip tar.
    case Input::Backup: {
        QFile state(m_dir->filePath(QStringLiteral("unit-state")));
        if (!state.open(QIODevice::WriteOnly) || state.write("name=RESTORED\nbundle_version=5.9.1\n") < 0)
            return false;
        state.close();
        *path = m_dir->filePath(QStringLiteral("backup.tar.gz"));
        // `-C` into the folder makes the archive hold the entry `unit-state` with no folder path
        // in front.
        return runOnHost(QStringLiteral("tar"), {"-czf", *path, "-C", m_dir->path(), "unit-state"});
    }
    // No file is created; the job must write the backup here.
    case Input::Destination:
        *path = m_dir->filePath(QStringLiteral("backup"));
        return true;
    // The folder itself, so the job cannot create its backup file at that path.
    case Input::DestinationDirectory:
        *path = m_dir->path();
        return true;
    }
    // Reached only for a value outside the listed enumerators.
    return false;
}

void tst_JobsNetns::jobs_data() {
    QTest::addColumn<Job>("job");
    QTest::addColumn<Input>("input");
    QTest::addColumn<QStringList>("knobs");
    QTest::addColumn<QString>("unitSetup");
    QTest::addColumn<Twist>("twist");
    // Expected recorder events, in order: state numbers, "step n/m text" lines, error lines, and a
    // final "finished code message".
    QTest::addColumn<QStringList>("events");
    // State number that `jobevents::lastState` must find last in the events.
    QTest::addColumn<int>("finalState");
    // A shell command on the unit afterwards and its output (trimmed), or "" for none.
    QTest::addColumn<QString>("unitCheck");
    QTest::addColumn<QString>("unitExpected");
    // Lines "LEVEL logger-suffix message" the run must have logged.
    QTest::addColumn<QStringList>("logLines");

    // `grep -c` exits 1 when it counts 0, so `; true` keeps the command successful and its output
    // "0".
    const QString updates = QStringLiteral("grep -c -- --update /home/.sim/calls.log; true");
    const QString version = QStringLiteral("sed -n 's/^bundle_version=//p' /home/.sim/unit-state");
    // Prints 0 when the state file lacks the 6.2.0 line or does not exist; errors go to /dev/null.
    const QString notUpdated =
        QStringLiteral("cat /home/.sim/unit-state 2>/dev/null | grep -c '^bundle_version=6.2.0'; true");
    const QString name = QStringLiteral("sed -n 's/^name=//p' /home/.sim/unit-state");
    // States 1 to 4, which every update row that connects passes before its upload ends.
    const QStringList toUpload{"1", "2", "3", "4"};
    // State 5, the four install steps, then state 6.
    const QStringList installSteps{
        "5", "step 1/4 Unpacking", "step 2/4 Checking", "step 3/4 Installing", "step 4/4 Finishing", "6"};
    // No delay between simulated install steps, so rows run quickly.
    const QStringList fast{"update.step-delay=0"};

    // The full run ends at states 7, 8 and 0; "finished 0 " has a trailing space because its
    // message is empty.
    QTest::newRow("update: success")
        << Job::Update << Input::Bundle << fast << QString() << Twist::None
        << toUpload + installSteps + QStringList{"7", "8", "0", "finished 0 "} << 0 << version << "6.2.0"
        << QStringList{"INFO FirmwareUpdater installing/updating firmware on " + unitAddress,
                       "TRACE FirmwareUpdater currently no bundle update is running",
                       "INFO FirmwareUpdater firmware update successfully uploaded",
                       "INFO FirmwareUpdater update successfully installed",
                       "INFO FirmwareUpdater device configurator successfully restarted"};
    // The setup starts a background `--update` that hangs for 30, so the job finds it running in
    // state 3 and fails there.
    const QString running = QStringLiteral("Update failed: An update is already running on the device.");
    QTest::newRow("update: already running")
        << Job::Update << Input::Bundle << QStringList{"update.hang=30"}
        << "nohup /home/qx5200_deviceconfigurator --update >/dev/null 2>&1 &" << Twist::None
        << QStringList{"1", "2", "3", "error 3001 " + running, "finished 3001 " + running} << 3 << notUpdated
        << "0" << QStringList{"WARN FirmwareUpdater " + running};
    // The installer exits with 3 after step 1. The update was called once, and its output is
    // logged at TRACE.
    QTest::newRow("update: damaged bundle")
        << Job::Update << Input::DamagedBundle << fast << QString() << Twist::None
        << toUpload + QStringList{"5", "step 1/4 Unpacking", "error 3001 installation of update failed (3)",
                                  "finished 3001 installation of update failed (3)"}
        << 5 << updates << "1"
        << QStringList{
               "WARN FirmwareUpdater installation of update failed: 3",
               "TRACE FirmwareUpdater     output: Step 1 of 4: Unpacking\nerror: bundle is damaged\n"};
    // Exit code 137 is 128 + 9, the shell's code for a process killed by SIGKILL.
    QTest::newRow("update: killed installer")
        << Job::Update << Input::Bundle << QStringList{"update.signal=KILL"} << QString() << Twist::None
        << toUpload + QStringList{"5", "step 1/4 Unpacking", "error 3001 installation of update failed (137)",
                                  "finished 3001 installation of update failed (137)"}
        << 5 << notUpdated << "0" << QStringList{"WARN FirmwareUpdater installation of update failed: 137"};
    // The setup turns the maintenance program off. The install itself succeeds, so the version
    // reads 6.2.0, but the restart in state 6 fails with 2.
    QTest::newRow("update: maintenance program stopped")
        << Job::Update << Input::Bundle << fast << "/home/qx5200_deviceconfigurator -t off" << Twist::None
        << toUpload + installSteps +
               QStringList{"error 3001 restarting device configurator failed (2)",
                           "finished 3001 restarting device configurator failed (2)"}
        << 6 << version << "6.2.0"
        << QStringList{"WARN FirmwareUpdater failed to restart device configurator: 2"};
    // A directory at the upload path makes the upload fail in state 4, before the installer is
    // ever called.
    QTest::newRow("update: upload target is a directory")
        << Job::Update << Input::Bundle << fast << "mkdir -p /tmp/qx5200_bundle.tar.gz/qx5200_bundle.tar.gz"
        << Twist::None
        << toUpload + QStringList{"error 2001 firmware upload failed", "finished 2001 firmware upload failed"}
        << 4 << updates << "0" << QStringList{"WARN FirmwareUpdater firmware upload failed (0)"};
    // Two errors are emitted, but `finished` carries the first one, 1004.
    QTest::newRow("update: wrong password")
        << Job::Update << Input::Bundle << fast << QString() << Twist::WrongPassword
        << QStringList{"1", "2", "error 1004 authentication by password failed",
                       "error 1001 connecting to host failed",
                       "finished 1004 authentication by password failed"}
        << 2 << updates << "0" << QStringList{"WARN FirmwareUpdater could not connect to " + unitAddress};
    // No log line is required; the check at the end asserts that the sshd log never mentions a
    // password.
    QTest::newRow("update: changed host key")
        << Job::Update << Input::Bundle << fast << QString() << Twist::ChangedHostKey
        << QStringList{"1",
                       "2",
                       "hostKeyMismatch",
                       "error 1008 *",
                       "error 1001 connecting to host failed",
                       "finished 1008 *"}
        << 2 << updates << "0" << QStringList();
    // Fails before any state event, which is why `finalState` is 0.
    QTest::newRow("update: no ssh library")
        << Job::Update << Input::Bundle << fast << QString() << Twist::NoLibrary
        << QStringList{"error 1 could not initialize ssh client",
                       "finished 1 could not initialize ssh client"}
        << 0 << updates << "0" << QStringList{"WARN FirmwareUpdater init failed"};
    QTest::newRow("update: abort before the start")
        << Job::Update << Input::Bundle << fast << QString() << Twist::AbortBeforeStart
        << QStringList{"error 4001 job aborted", "finished 4001 job aborted"} << 0 << updates << "0"
        << QStringList{"INFO FirmwareUpdater job aborted"};
    // The 32 MiB file keeps the upload running long enough to freeze it in state 4.
    QTest::newRow("update: abort during a frozen upload")
        << Job::Update << Input::LargeFile << fast << QString() << Twist::AbortFrozenUpload
        << toUpload + QStringList{"error 4001 job aborted", "finished 4001 job aborted"} << 4 << updates
        << "0" << QStringList{"INFO FirmwareUpdater job aborted"};
    // A 0.3 step delay leaves time for the abort at step 1; the run still completes and logs that
    // the abort was not honoured.
    QTest::newRow("update: abort during the install")
        << Job::Update << Input::Bundle << QStringList{"update.step-delay=0.3"} << QString()
        << Twist::AbortDuringInstall << toUpload + installSteps + QStringList{"7", "8", "0", "finished 0 "}
        << 0 << version << "6.2.0"
        << QStringList{
               "INFO FirmwareUpdater abort requested while the unit is busy - the job runs to its end"};

    // States 1 to 3 followed by the unit's two backup steps.
    const QStringList creation{"1", "2", "3", "step 1/2 Collecting", "step 2/2 Packing"};
    // On success, the end of `jobs()` compares the downloaded file byte for byte with
    // `/tmp/backup` on the unit.
    QTest::newRow("create: success") << Job::Create << Input::Destination << QStringList{"backup.size=300000"}
                                     << QString() << Twist::None
                                     << creation + QStringList{"4", "5", "6", "0", "finished 0 "} << 0
                                     << QString() << QString()
                                     << QStringList{"INFO BackupCreator creating backup for " + unitAddress,
                                                    "INFO BackupCreator backup successfully created",
                                                    "INFO BackupCreator backup successfully downloaded"};
    // `backup.exit=5` fails the backup in state 3. `test -e` printing 1 shows that no
    // `/tmp/backup` was left on the unit.
    QTest::newRow("create: fails") << Job::Create << Input::Destination << QStringList{"backup.exit=5"}
                                   << QString() << Twist::None
                                   << QStringList{"1", "2", "3", "error 3001 creation of backup failed (5)",
                                                  "finished 3001 creation of backup failed (5)"}
                                   << 3 << "test -e /tmp/backup; echo $?"
                                   << "1"
                                   << QStringList{"WARN BackupCreator backup creation failed: 5",
                                                  "TRACE BackupCreator     output: error: backup failed\n"};
    // The unit program writes nothing, and the failure is reported with exit code 1.
    QTest::newRow("create: writes no file")
        << Job::Create << Input::Destination << QStringList{"backup.no-file=1"} << QString() << Twist::None
        << QStringList{"1", "2", "3", "error 3001 creation of backup failed (1)",
                       "finished 3001 creation of backup failed (1)"}
        << 3 << QString() << QString() << QStringList{"WARN BackupCreator backup creation failed: 1"};
    // The download fails in state 4. The log reason contains the local path, matched by "*".
    QTest::newRow("create: destination is a directory")
        << Job::Create << Input::DestinationDirectory << QStringList() << QString() << Twist::None
        << creation + QStringList{"4", "error 2001 download of backup failed",
                                  "finished 2001 download of backup failed"}
        << 4 << QString() << QString()
        << QStringList{"WARN BackupCreator download of backup failed (0)",
                       "WARN BackupCreator     reason: could not create backup file at \"*\" => check access "
                       "rights!"};
    // Shared by the two cut-download rows, which differ only in what must remain at the
    // destination.
    const QStringList cut = creation + QStringList{"4", "error 2001 download of backup failed",
                                                   "finished 2001 download of backup failed"};
    // 20971520 bytes keep the download running long enough for the freeze and kill.
    QTest::newRow("create: download cut, no file before")
        << Job::Create << Input::Destination << QStringList{"backup.size=20971520"} << QString()
        << Twist::CutDownload << cut << 4 << QString() << QString() << QStringList();
    // Same cut as above, but a file already exists at the destination and must keep its content.
    QTest::newRow("create: download cut, older backup kept")
        << Job::Create << Input::Destination << QStringList{"backup.size=20971520"} << QString()
        << Twist::OldBackupAtDestination << cut << 4 << QString() << QString() << QStringList();

    // Three restore steps run after the upload in state 4; the unit's name must then read
    // RESTORED.
    QTest::newRow("restore: success") << Job::Restore << Input::Backup << QStringList() << QString()
                                      << Twist::None << QStringList{"1",
                                                                    "2",
                                                                    "3",
                                                                    "4",
                                                                    "step 1/3 Unpacking",
                                                                    "step 2/3 Restoring",
                                                                    "step 3/3 Finishing",
                                                                    "5",
                                                                    "6",
                                                                    "0",
                                                                    "finished 0 "}
                                      << 0 << name << "RESTORED"
                                      << QStringList{"INFO BackupRestorer restoring backup to " + unitAddress,
                                                     "INFO BackupRestorer backup successfully uploaded",
                                                     "INFO BackupRestorer backup successfully restored"};
    // A bundle instead of a backup makes the restore exit with 4. The uploaded file on the unit
    // must still have mode 755.
    QTest::newRow("restore: not a backup")
        << Job::Restore << Input::Bundle << QStringList() << QString() << Twist::None
        << QStringList{"1",
                       "2",
                       "3",
                       "4",
                       "error 3001 restoring backup failed (4)",
                       "finished 3001 restoring backup failed (4)"}
        << 4 << "stat -c %a /tmp/qx5200_backup.tar.gz"
        << "755" << QStringList{"WARN BackupRestorer restoring backup failed: 4"};
    // A directory at the upload path fails the upload in state 3, so `--restore-backup` is never
    // called.
    QTest::newRow("restore: upload fails")
        << Job::Restore << Input::Backup << QStringList()
        << "mkdir -p /tmp/qx5200_backup.tar.gz/qx5200_backup.tar.gz" << Twist::None
        << QStringList{"1", "2", "3", "error 2001 upload of backup failed",
                       "finished 2001 upload of backup failed"}
        << 3 << "grep -c -- --restore-backup /home/.sim/calls.log; true"
        << "0" << QStringList{"WARN BackupRestorer upload of backup failed (0)"};
    // Restore uploads in state 3, so the abort lands there, and the restore program is never
    // called.
    QTest::newRow("restore: abort during a frozen upload")
        << Job::Restore << Input::LargeFile << QStringList() << QString() << Twist::AbortFrozenUpload
        << QStringList{"1", "2", "3", "error 4001 job aborted", "finished 4001 job aborted"} << 3
        << "grep -c -- --restore-backup /home/.sim/calls.log; true"
        << "0" << QStringList();
}

void tst_JobsNetns::jobs() {
    QFETCH(Job, job);
    QFETCH(Input, input);
    QFETCH(QStringList, knobs);
    QFETCH(QString, unitSetup);
    QFETCH(Twist, twist);
    QFETCH(QStringList, events);
    QFETCH(int, finalState);
    QFETCH(QString, unitCheck);
    QFETCH(QString, unitExpected);
    QFETCH(QStringList, logLines);

    // Each knob is split at its first '=', so "update.step-delay=0.3" sets `update.step-delay` to
    // "0.3"; any later '=' stays in the value.
    for (const QString& knob : knobs)
        QVERIFY2(m_unit->setKnob(knob.section(u'=', 0, 0), knob.section(u'=', 1)),
                 qPrintable(m_unit->errorString()));
    // Knobs are set before the start; the setup command needs a running unit.
    QVERIFY2(m_unit->start(), qPrintable(m_unit->errorString()));
    if (!unitSetup.isEmpty())
        QVERIFY2(m_unit->runOnUnit(unitSetup), qPrintable(m_unit->errorString()));
    QString path;
    QVERIFY2(makeInput(input, &path), qPrintable(m_error));
    const QByteArray olderBackup("an older backup");
    // Writes the older file that the cut download must not replace.
    if (twist == Twist::OldBackupAtDestination) {
        QFile older(path);
        QVERIFY(older.open(QIODevice::WriteOnly) && older.write(olderBackup) == olderBackup.size());
    }

    // The store file lies in the row's own folder, so each row starts with its own store.
    const auto keys = QSharedPointer<HostKeyStore>::create(m_dir->filePath(QStringLiteral("unit-host-keys")));
    // Puts a different fingerprint under the unit's identity before the first connection.
    if (twist == Twist::ChangedHostKey)
        QVERIFY(
            keys->accept(unitIdentity, QStringLiteral("SHA256:notthekeythisunitofferswhateveritisxxxxxxxx")));
    if (twist == Twist::WrongPassword)
        QVERIFY2(m_unit->setRootPassword(QStringLiteral("another one")), qPrintable(m_unit->errorString()));
    // Read by the job when it initialises SSH; `cleanup()` removes it.
    if (twist == Twist::NoLibrary)
        qputenv("QUORIX_LIBSSH2_PATH", "/nonexistent/libssh2.so.1");

    Recorder recorder;
    QPointer<RemoteTaskRunner> runner;
    const char* entry = nullptr;
    // Every transfer signal must arrive while the job is in this state: 4 for update and create, 3
    // for restore, as the upload-failure rows show.
    int transferState = 4;
    switch (job) {
    case Job::Update: {
        auto* updater = new FirmwareUpdater;
        recorder.watch(updater);
        runner = updater;
        entry = "runUpdate";
        break;
    }
    case Job::Create: {
        auto* creator = new BackupCreator;
        recorder.watch(creator);
        runner = creator;
        entry = "createBackup";
        break;
    }
    case Job::Restore: {
        auto* restorer = new BackupRestorer;
        recorder.watch(restorer);
        runner = restorer;
        entry = "restoreBackup";
        transferState = 3;
        break;
    }
    }
    // Called while the job still lives in the test thread, before it moves.
    runner->setHostKeyCheck(keys, unitIdentity);
    // From here on, slots on the job run on the worker thread, so the entry is invoked queued and
    // `runner` may only be checked, never used directly.
    runner->moveToThread(&m_worker);
    // what another thread may use to stop the job
    const QSharedPointer<quorix::Configlet::JobControl> control = runner->control();

    // Stops the unit's side of the transfer as soon as it runs; false until it does.
    const QString scp = job == Job::Create ? QStringLiteral("scp -p?f") : QStringLiteral("scp -t");
    // Started at the moment of the abort, so the one-second limit measures abort-to-finished time.
    QElapsedTimer abortClock;
    // Makes the freeze act only once, on the first transfer event where `freezeRemote` succeeds.
    bool stopped = false;
    // The hook runs in the test thread on each transfer event; it captures locals by reference,
    // which stay alive until the job has finished.
    if (twist == Twist::AbortFrozenUpload || twist == Twist::CutDownload ||
        twist == Twist::OldBackupAtDestination) {
        recorder.onTransfer = [&] {
            // If the unit's `scp` cannot be frozen yet, the next transfer event tries again.
            if (stopped || !m_unit->freezeRemote(scp))
                return;
            stopped = true;
            if (twist == Twist::AbortFrozenUpload) {
                abortClock.start();
                control->abort();
            } else {
                // Kills the frozen `scp`, so the job sees the transfer break instead of an abort.
                m_unit->killRemote(scp);
            }
        };
    }
    if (twist == Twist::AbortDuringInstall) {
        // The lambda takes only the step number, and runs in the test thread because `recorder` is
        // its context.
        connect(runner, &RemoteTaskRunner::commandProgressed, &recorder, [&](int step) {
            if (step == 1)
                control->abort();
        });
    }
    // Requested before the slot is queued, so the job sees the abort as soon as it starts.
    if (twist == Twist::AbortBeforeStart)
        control->abort();

    // The job starts only when the worker thread's event loop handles this call, with the address
    // and path as its arguments.
    QVERIFY(QMetaObject::invokeMethod(runner, entry, Qt::QueuedConnection, Q_ARG(QString, unitAddress),
                                      Q_ARG(QString, path)));
    // 60000 ms covers the slowest rows, such as the 32 MiB upload.
    QTRY_VERIFY_WITH_TIMEOUT(recorder.finishedCount > 0, 60000);
    // An invalid clock would mean the freeze never happened and no abort was sent.
    if (twist == Twist::AbortFrozenUpload)
        QVERIFY2(abortClock.isValid() && abortClock.elapsed() < 1000,
                 qPrintable(QString::number(abortClock.elapsed())));
    // the job is gone once its thread has run its deferred deletes
    QTRY_VERIFY(runner.isNull());
    // too late: nothing happens
    control->abort();
    // Gives any late queued signal time to arrive before counting.
    QTest::qWait(50);
    // Exactly one `finished`: the late abort must not produce a second one.
    QCOMPARE(recorder.finishedCount, 1);

    // On mismatch, the message shows the recorded events joined with '|'.
    QVERIFY2(jobevents::match(recorder.events, events), qPrintable(recorder.events.join(u'|')));
    // the run ends in the state of its failing step
    QCOMPARE(jobevents::lastState(recorder.events), finalState);
    // An empty `transferStates` passes, as in rows that never reach a transfer.
    for (int transferredIn : recorder.transferStates)
        QCOMPARE(transferredIn, transferState);
    // "*" in a log line stands for any text, such as a local path
    for (const QString& line : logLines) {
        // For "WARN FirmwareUpdater init failed": level WARN, logger
        // `quorix.Configlet.FirmwareUpdater`, message "init failed".
        const std::string level = line.section(u' ', 0, 0).toStdString();
        const std::string logger = "quorix.Configlet." + line.section(u' ', 1, 1).toStdString();
        // The message is escaped first, so only "*" becomes a wildcard, and it is anchored, so the
        // whole logged message must match.
        const QRegularExpression message(
            QRegularExpression::anchoredPattern(QRegularExpression::escape(line.section(u' ', 2))
                                                    .replace(QLatin1String("\\*"), QLatin1String(".*"))));
        const auto events = m_log->events();
        // Passes when any event matches level, logger and message together; on failure the whole
        // log is dumped.
        QVERIFY2(std::any_of(events.cbegin(), events.cend(),
                             [&](const quorix::testsupport::LogEvent& event) {
                                 return event.level == level && event.logger == logger &&
                                        message.match(QString::fromStdString(event.message)).hasMatch();
                             }),
                 qPrintable(line + QStringLiteral("\n") + QString::fromStdString(m_log->dump())));
    }

    // effects on the unit and on the PC
    if (!unitCheck.isEmpty()) {
        // Returns the command's error text on failure, so the comparison message shows why the
        // command failed.
        const auto onUnit = [&] {
            QString output;
            return m_unit->runOnUnit(unitCheck, &output) ? output.trimmed() : m_unit->errorString();
        };
        // Retried for up to 5000 ms, since the unit's state can change after the job reports
        // finished.
        QTRY_COMPARE_WITH_TIMEOUT(onUnit(), unitExpected, 5000);
    }
    switch (twist) {
    case Twist::ChangedHostKey:
        // Proves that after the key mismatch no password authentication reached the server.
        QVERIFY2(!m_unit->sshdLog().contains(QLatin1String("password")), qPrintable(m_unit->sshdLog()));
        break;
    case Twist::CutDownload:
        // The cut download must leave no partial file behind.
        QVERIFY(!QFile::exists(path));
        break;
    case Twist::OldBackupAtDestination:
        // The older backup must keep its exact bytes.
        QCOMPARE(fileContents(path), olderBackup);
        break;
    default:
        break;
    }
    // Matches the success row and the ignored-abort row, the two update runs that end with
    // "finished 0 ".
    if (job == Job::Update && finalState == 0 && events.last() == QLatin1String("finished 0 ")) {
        // The last transfer event must report the whole bundle size as both of its values.
        QCOMPARE(recorder.lastTransfer, qMakePair(int(QFileInfo(path).size()), int(QFileInfo(path).size())));
        // the maintenance program was killed and started again
        QString calls;
        // With newlines turned into '|', the calls log must read an empty line, "--update", then
        // another empty line; retried for up to 8000 ms.
        QTRY_VERIFY_WITH_TIMEOUT(
            (m_unit->runOnUnit(QStringLiteral("tr '\\n' '|' </home/.sim/calls.log"), &calls),
             calls == QLatin1String("|--update||")),
            8000);
    }
    if (job == Job::Create && events.last() == QLatin1String("finished 0 ")) {
        QString onUnit;
        // Base64 carries the unit's binary file through the text output of `runOnUnit`.
        QVERIFY(m_unit->runOnUnit(QStringLiteral("base64 -w0 /tmp/backup"), &onUnit));
        QCOMPARE(fileContents(path), QByteArray::fromBase64(onUnit.trimmed().toLatin1()));
        // The last transfer event must report the full downloaded size as its first value.
        QCOMPARE(recorder.lastTransfer.first, int(fileContents(path).size()));
    }
    // The last transfer event must report the full uploaded file size as its first value.
    if (job == Job::Restore && events.last() == QLatin1String("finished 0 "))
        QCOMPARE(recorder.lastTransfer.first, int(QFileInfo(path).size()));
}

// The unit comes back from a power loss with its state and host key, an empty /tmp and new programs, and
// a job works on it again.
void tst_JobsNetns::afterPowerCycle() {
    QVERIFY2(m_unit->start(), qPrintable(m_unit->errorString()));
    // Leaves a marker in the persistent state and a file in /tmp, so the check afterwards can tell
    // which survived the cycle.
    QVERIFY2(
        m_unit->runOnUnit(QStringLiteral("echo name=CYCLED >>/home/.sim/unit-state; touch /tmp/scratch")),
        qPrintable(m_unit->errorString()));
    QElapsedTimer clock;
    clock.start();
    // The argument 500 must make the cycle take at least 500 ms, as the next check measures.
    QVERIFY2(m_unit->powerCycle(*m_topology, 500), qPrintable(m_unit->errorString()));
    QVERIFY(clock.elapsed() >= 500);
    QString after;
    // If /tmp/scratch still existed, `||` would skip the `sed`. So "CYCLED\n" shows that /tmp was
    // emptied and the state kept, and "||" is the calls log read with '|' for newlines.
    QVERIFY2(m_unit->runOnUnit(
                 QStringLiteral("test -e /tmp/scratch || sed -n 's/^name=//p' /home/.sim/unit-state; "
                                "tr '\\n' '|' </home/.sim/calls.log"),
                 &after),
             qPrintable(m_unit->errorString()));
    // the maintenance program started a second time
    QCOMPARE(after, QStringLiteral("CYCLED\n||"));

    // Accepting the unit's current fingerprint shows the host key survived the cycle, and lets the
    // job pass the host key check.
    const auto keys = QSharedPointer<HostKeyStore>::create(m_dir->filePath(QStringLiteral("unit-host-keys")));
    QVERIFY(keys->accept(unitIdentity, m_unit->hostKeyFingerprint()));
    auto* creator = new BackupCreator;
    creator->setHostKeyCheck(keys, unitIdentity);
    Recorder recorder;
    recorder.watch(creator);
    // Moved like the jobs in `jobs()`, so `createBackup` runs on the worker thread.
    creator->moveToThread(&m_worker);
    QVERIFY(QMetaObject::invokeMethod(creator, "createBackup", Qt::QueuedConnection,
                                      Q_ARG(QString, unitAddress),
                                      Q_ARG(QString, m_dir->filePath(QStringLiteral("backup")))));
    // A single `finished` event within 30000 ms is enough; it must carry code 0.
    QTRY_VERIFY_WITH_TIMEOUT(recorder.finishedCount == 1, 30000);
    QCOMPARE(recorder.events.last(), QStringLiteral("finished 0 "));
}

// Runs the test with a `QCoreApplication`, with no GUI.
QTEST_GUILESS_MAIN(tst_JobsNetns)
#include "tst_jobs_netns.moc"
