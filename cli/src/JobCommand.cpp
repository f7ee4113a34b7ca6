/*
 * Runs one of three SSH jobs on a unit (firmware update, backup creation or backup restore), with
 * progress on stderr and, under --json, one event per line on stdout. start checks the arguments
 * and the local file, then a UnitResolver finds the unit asynchronously. onResolved checks the
 * subnet and the SSH library, asks for confirmation, builds a DeviceConfigurator and pins an
 * accepted host key before startJob wires the kind's signals through watchJob and starts the job.
 * State, transfer, step, failure and finish signals come back into the on* handlers; an update
 * then waits in Phase::Waiting until onUnitBack or the single-shot timer ends it. Job outcomes
 * pass through conclude and then finish or quitNow, while m_phase and m_abortRequested decide how
 * interrupt treats a signal.
 */
#include "JobCommand.h"

#include "Confirmation.h"
#include "Output.h"
#include "TerminalProgress.h"
#include "UnitResolver.h"

#include "configlet/BackupFileNames.h"
#include "configlet/jobs/SshJob.h"
#include "configlet/ssh/HostKeyStore.h"
#include "configlet/ssh/SshClient.h"
#include "logtap/EscapedText.h"

#include <QCommandLineParser>
#include <QDir>
#include <QFileInfo>
#include <QLocale>
#include <QMetaEnum>

#include <csignal>
#include <cstdio>
#include <unistd.h>

namespace quorix::Cli {

using Configlet::BackupCreator;
using Configlet::BackupRestorer;
using Configlet::DeviceConfigurator;
using Configlet::FirmwareUpdater;

namespace {

// What differs between the three jobs besides their signals.
struct JobTraits {
    // The command name that name() returns; it also prefixes the error and warning lines through
    // output().
    const char* name;
    // Used inside messages such as "the backup did not start" and "the restore needs
    // confirmation".
    const char* noun;
    // The state whose progress is a file transfer.
    int transferState;
    // From the first to the last state in which the job runs to its end whatever is asked.
    int runsToEndFrom;
    // runsToEnd compares inclusively against both bounds, so a range may cover a single state, as
    // it does for the backup.
    int runsToEndTo;
};

// Indexed by int(m_kind), so the rows must stay in the order of Kind: Update, Backup, Restore.
constexpr JobTraits TRAITS[] = {
    {"update", "the update", FirmwareUpdater::STATE_UPLOADING, FirmwareUpdater::STATE_INSTALLING,
     FirmwareUpdater::STATE_CLEANING_UP},
    {"backup", "the backup", BackupCreator::STATE_DOWNLOADING, BackupCreator::STATE_CREATING,
     BackupCreator::STATE_CREATING},
    {"restore", "the restore", BackupRestorer::STATE_UPLOADING, BackupRestorer::STATE_RESTORING,
     BackupRestorer::STATE_CLEANING_UP},
};

// Test hooks: the firmware update's time-out without progress, and the longest wait for the unit after it,
// in ms.
const char* const WATCHDOG_VARIABLE = "QUORIX_TEST_JOB_TIMEOUT_MS";
// qEnvironmentVariableIntValue gives 0 for an unset or non-numeric variable, so start only lets
// positive values override the configurator's defaults.
const char* const POST_UPDATE_WAIT_VARIABLE = "QUORIX_TEST_POST_UPDATE_WAIT_MS";
// Checked with a case-sensitive endsWith on the path as typed, so "x.TAR.GZ" needs --force.
const QString BUNDLE_SUFFIX = QStringLiteral(".tar.gz");

// Pads the job code to at least four lowercase hex digits, e.g. 26 gives "error 0x001a"; it
// becomes the "why" part of the error line in onFailed.
QString hex(int code) {
    return QStringLiteral("error 0x%1").arg(code, 4, 16, QLatin1Char('0'));
}

} // namespace

// The kind is fixed for the object's life; name(), the help texts and every TRAITS lookup depend
// on it.
JobCommand::JobCommand(Kind kind, QObject* parent)
    : Command(parent)
    , m_kind(kind) {
    // A fallback that fires once if the configurator never reports the unit after an update;
    // onJobFinished starts it and stop stops it.
    m_postUpdateTimer.setSingleShot(true);
    connect(&m_postUpdateTimer, &QTimer::timeout, this, &JobCommand::notBack);
}

JobCommand::~JobCommand() = default;

QString JobCommand::name() const {
    return QLatin1String(TRAITS[int(m_kind)].name);
}

QString JobCommand::summary() const {
    switch (m_kind) {
    case Kind::Update:
        return QStringLiteral("Install a firmware bundle on a unit");
    case Kind::Backup:
        return QStringLiteral("Save a unit's backup to a file");
    case Kind::Restore:
        return QStringLiteral("Restore a unit from a backup file");
    }
    // Only reached for a value outside the enum; it keeps every path returning.
    return {};
}

QString JobCommand::arguments() const {
    return m_kind == Kind::Update ? QStringLiteral("UNIT BUNDLE [--force] [--accept-host-key FINGERPRINT] "
                                                   "[--no-wait]")
                                  : QStringLiteral("UNIT FILE [--force] [--accept-host-key FINGERPRINT]");
}

QString JobCommand::description() const {
    QString text;
    switch (m_kind) {
    case Kind::Update:
        text = QStringLiteral(
            "Uploads BUNDLE (an existing file ending in .tar.gz; another name only with --force) to the\n"
            "unit over SSH and has it installed, after confirmation (on a terminal a question, otherwise\n"
            "--yes). Then waits until the restarted unit answers again (at most 120 s) and prints\n"
            "\"bundle <before> -> <after>\"; exit 4 when it does not come back. --no-wait ends when the\n"
            "install has finished. An update without progress for 90 s ends with exit 1; it may still be\n"
            "running on the unit.");
        break;
    case Kind::Backup:
        text = QStringLiteral(
            "Has the unit write its backup and downloads it into FILE, whose name gets the ending\n"
            ".QX5200.ibn; prints the final path. An existing file is replaced only with --force.");
        break;
    case Kind::Restore:
        text = QStringLiteral(
            "Uploads the backup FILE (ending in .QX5200.ibn; another name only with --force) to the unit\n"
            "and has the unit restore it, after confirmation (on a terminal a question, otherwise --yes).");
        break;
    }
    // The text shared by all three kinds is appended after the kind-specific paragraph.
    return text +
           QLatin1String(
               "\n\nProgress goes to stderr: a bar on a terminal, otherwise one line per state (also with\n"
               "--no-progress; -q shows none). With --json, stdout holds one event per line:\n"
               "  {\"event\": \"state\", \"state\": \"STATE_UPLOADING\"}\n"
               "  {\"event\": \"transfer\", \"done\": BYTES, \"total\": BYTES}\n"
               "  {\"event\": \"step\", \"step\": N, \"totalSteps\": N, \"description\": TEXT}\n"
               "  last {\"event\": \"result\", \"ok\": true|false, ...}\n"
               "A job error ends with exit 1 and the job's text and code. A unit that offers another host\n"
               "key than the one pinned for it is refused (exit 1) with the key it offered; check it on\n"
               "the unit, then --accept-host-key pins exactly that key before the next attempt.\n"
               "The first Ctrl-C aborts the job while that harms nothing on the unit (exit 130); once the\n"
               "unit works on it, the job runs to its end unless Ctrl-C is pressed again. Exit 5 without a\n"
               "local address in the unit's subnet or without the SSH library.");
}

QStringList JobCommand::examples() const {
    switch (m_kind) {
    case Kind::Update:
        return {QStringLiteral("quorix update SIM1 qx5200-6.2.0.tar.gz"),
                QStringLiteral("quorix update 10.0.0.5 qx5200-6.2.0.tar.gz --yes --json")};
    case Kind::Backup:
        return {QStringLiteral("quorix backup SIM1 press-4"),
                QStringLiteral("quorix backup 10.0.0.5 /srv/backups/press-4.QX5200.ibn --force")};
    case Kind::Restore:
        return {QStringLiteral("quorix restore SIM1 press-4.QX5200.ibn"),
                QStringLiteral("quorix restore 10.0.0.5 press-4.QX5200.ibn --yes")};
    }
    return {};
}

QList<QCommandLineOption> JobCommand::options() const {
    QList<QCommandLineOption> options{
        {QStringLiteral("force"),
         m_kind == Kind::Update   ? QStringLiteral("Send a bundle whose name does not end in .tar.gz.")
         : m_kind == Kind::Backup ? QStringLiteral("Replace an existing file.")
                                  : QStringLiteral("Send a file whose name does not end in .QX5200.ibn.")},
        {QStringLiteral("accept-host-key"),
         QStringLiteral("Pin this host key fingerprint for the unit first (the one a refused attempt "
                        "offered)."),
         QStringLiteral("FINGERPRINT")}};
    // Only the update registers --no-wait, and start asks the parser for it only for that kind.
    if (m_kind == Kind::Update)
        options << QCommandLineOption(QStringLiteral("no-wait"),
                                      QStringLiteral("End when the install has finished, without waiting "
                                                     "for the unit to come back."));
    return options;
}

// The file is checked before discovery, so a bad path ends with a usage error before any network
// traffic.
void JobCommand::start(const QStringList& positional, const QCommandLineParser& parser) {
    if (!expectArguments(positional,
                         {QStringLiteral("UNIT"),
                          m_kind == Kind::Update ? QStringLiteral("BUNDLE") : QStringLiteral("FILE")}))
        return;
    m_noWait = m_kind == Kind::Update && parser.isSet(QStringLiteral("no-wait"));
    if (parser.isSet(QStringLiteral("accept-host-key"))) {
        m_acceptFingerprint = parser.value(QStringLiteral("accept-host-key"));
        Configlet::HostKeyStore::Entry entry;
        // The fingerprint is wrapped in a minimal host-key store line so that HostKeyStore's own
        // parser decides whether it is valid; the parsed entry is then discarded.
        if (!Configlet::HostKeyStore::parseLine(QStringLiteral("mac:unit x %1").arg(m_acceptFingerprint),
                                                entry)) {
            usageError(QStringLiteral("'%1' is no host key fingerprint")
                           .arg(format::escapeControlCharacters(m_acceptFingerprint)));
            return;
        }
    }
    if (!checkFile(positional.at(1), parser.isSet(QStringLiteral("force"))))
        return;
    // Test hooks: only positive values replace the configurator defaults held in the members.
    if (const int watchdogMs = qEnvironmentVariableIntValue(WATCHDOG_VARIABLE); watchdogMs > 0)
        m_watchdogMs = watchdogMs;
    if (const int waitMs = qEnvironmentVariableIntValue(POST_UPDATE_WAIT_VARIABLE); waitMs > 0)
        m_postUpdateWaitMs = waitMs;
    // Created only here, which is why conclude and interrupt check m_progress: a usage error or a
    // signal can come before it exists.
    m_progress = std::make_unique<TerminalProgress>(globalOptions().quiet, globalOptions().noProgress);
    // Parented to this; onResolved or stop releases it with deleteLater.
    m_resolver = new UnitResolver(this);
    if (!m_resolver->init()) {
        // Ends through fail rather than conclude, so no result event is written for this case.
        fail(NotPossible, QStringLiteral("cannot search"), QStringLiteral("discovery does not start"));
        return;
    }
    connect(m_resolver, &UnitResolver::resolved, this, &JobCommand::onResolved);
    connect(m_resolver, &UnitResolver::failed, this,
            [this](int exitCode, const QString& what) { endWith(exitCode, what); });
    // The answer arrives later through resolved or failed; start itself returns at once.
    m_resolver->resolve(positional.constFirst(), globalOptions().timeoutMs);
}

// The backup writes m_path and the other two read it, which is why the rules differ. Every refusal
// goes through usageError and returns false, so start stops before discovery.
bool JobCommand::checkFile(const QString& path, bool force) {
    const QString shown = format::escapeControlCharacters(path);
    if (m_kind == Kind::Backup) {
        // The name is normalised (per the help text it gets the .QX5200.ibn ending) and made
        // absolute. A directory at that path is refused even with --force.
        m_path = Configlet::BackupFileNames::normalised(QFileInfo(path).absoluteFilePath());
        const QFileInfo file(m_path);
        if (!file.absoluteDir().exists()) {
            usageError(
                QStringLiteral("no folder %1").arg(format::escapeControlCharacters(file.absolutePath())));
            return false;
        }
        if (file.isDir() || (file.exists() && !force)) {
            usageError(QStringLiteral("%1 exists (--force replaces it)")
                           .arg(format::escapeControlCharacters(m_path)));
            return false;
        }
        return true;
    }
    // Update and restore need an existing regular file; the suffix check follows only after that.
    const QFileInfo file(path);
    if (!file.isFile()) {
        usageError(QStringLiteral("no such file: %1").arg(shown));
        return false;
    }
    const QString suffix = m_kind == Kind::Update ? BUNDLE_SUFFIX : Configlet::BackupFileNames::extension();
    if (!path.endsWith(suffix) && !force) {
        usageError(QStringLiteral("%1 does not end in %2 (--force sends it anyway)").arg(shown, suffix));
        return false;
    }
    // Stored absolute only after all checks pass, so the configurator never gets a relative path.
    m_path = file.absoluteFilePath();
    return true;
}

// Device names come from the network and are printed, so control characters are escaped first.
QString JobCommand::unitLabel() const {
    return format::escapeControlCharacters(m_unit->getDeviceName());
}

void JobCommand::onResolved(const Scanlet::DeviceInfoPtr& info) {
    // This runs inside the resolver's own signal, so it is detached and deleted later rather than
    // deleted here.
    std::exchange(m_resolver, nullptr)->deleteLater();
    m_unit = info;
    // These checks come before the question, so the user is never asked about a job that cannot
    // run.
    if (!DeviceConfigurator::hasLocalIpInSameSubnet(info)) {
        endWith(
            NotPossible, QStringLiteral("no local address in the subnet of %1").arg(unitLabel()),
            QStringLiteral("%1/%2").arg(info->getDeviceIP().toString()).arg(info->getNetworkPrefixLength()));
        return;
    }
    // A temporary client is used only to see whether the library loads.
    if (!Configlet::SshClient().init()) {
        endWith(NotPossible, QStringLiteral("the SSH library libssh2 could not be loaded"),
                QStringLiteral("install the package libssh2-1"));
        return;
    }
    // On false the command has already ended through endWith.
    if (!confirmed())
        return;
    m_configurator = new DeviceConfigurator(this);
    m_configurator->setCurrentDevice(info);
    // The test setters are called only when a hook changed the value, so normal runs keep the
    // configurator's own settings.
    if (m_watchdogMs != DeviceConfigurator::firmwareUpdateTimeoutMs)
        m_configurator->setFirmwareUpdateTimeoutForTesting(m_watchdogMs);
    if (m_postUpdateWaitMs != DeviceConfigurator::postUpdateWaitMs)
        m_configurator->setPostUpdateWaitForTesting(DeviceConfigurator::postUpdateRetryMs,
                                                    m_postUpdateWaitMs);
    // The key is pinned before the job starts, so the first SSH connection of this run already
    // expects it.
    if (!m_acceptFingerprint.isEmpty() &&
        !m_configurator->acceptHostKey(QStringLiteral("mac:") + info->getMacAddress(), m_acceptFingerprint)) {
        endWith(Failed, QStringLiteral("cannot pin the host key of %1").arg(unitLabel()),
                m_configurator->hostKeyStore()->path());
        return;
    }
    startJob();
}

// Returns true to go on; every false path has already ended the command with an exit code.
bool JobCommand::confirmed() {
    QString question;
    switch (m_kind) {
    case Kind::Update:
        question = QStringLiteral("Install %1 on %2 (%3, bundle %4)?")
                       .arg(format::escapeControlCharacters(m_path), unitLabel(),
                            m_unit->getDeviceIP().toString(), m_unit->getBundleVersionString());
        break;
    case Kind::Restore:
        question =
            QStringLiteral("Restore %1 (%2) from %3?")
                .arg(unitLabel(), m_unit->getDeviceIP().toString(), format::escapeControlCharacters(m_path));
        break;
    case Kind::Backup:
        // A backup is never confirmed, so it needs no --yes even without a terminal.
        return true;
    }
    switch (Confirmation::ask(question, globalOptions().yes)) {
    case Confirmation::Answer::Yes:
        return true;
    case Confirmation::Answer::No:
        endWith(Failed, QStringLiteral("aborted"));
        return false;
    // NeedsYes: there is no terminal to ask on and --yes was not given; this is a usage error with
    // exit Usage.
    case Confirmation::Answer::NeedsYes:
        endWith(Usage, QStringLiteral("%1 needs confirmation").arg(QLatin1String(TRAITS[int(m_kind)].noun)),
                QStringLiteral("no terminal to ask on: repeat with --yes"));
        return false;
    }
    // Only reached for an answer outside the enum.
    return false;
}

// Connects one job's five signals to the shared handlers. The state lambda turns the typed enum
// into an int plus its key name through QMetaEnum, so State must be an enum known to Qt's
// meta-object system.
template <class State>
void JobCommand::watchJob(void (DeviceConfigurator::*stateSignal)(State),
                          void (DeviceConfigurator::*transferSignal)(int, int, int),
                          void (DeviceConfigurator::*stepSignal)(int, int, const QString&),
                          void (DeviceConfigurator::*failedSignal)(int, const QString&),
                          void (DeviceConfigurator::*finishedSignal)()) {
    connect(m_configurator, stateSignal, this,
            [this](State state) { onState(int(state), QMetaEnum::fromType<State>().valueToKey(state)); });
    connect(m_configurator, transferSignal, this, &JobCommand::onTransfer);
    connect(m_configurator, stepSignal, this, &JobCommand::onStep);
    connect(m_configurator, failedSignal, this, &JobCommand::onFailed);
    connect(m_configurator, finishedSignal, this, &JobCommand::onJobFinished);
}

void JobCommand::startJob() {
    // Remembers the fingerprint a refused host offered, so onFailed can suggest exactly that key
    // for --accept-host-key.
    connect(
        m_configurator, &DeviceConfigurator::hostKeyChanged, this,
        [this](const QString&, const QString&, const QString& offered) { m_offeredFingerprint = offered; });
    bool started = false;
    switch (m_kind) {
    case Kind::Update:
        watchJob(&DeviceConfigurator::firmwareUpdateStateChanged,
                 &DeviceConfigurator::firmwareUpdateUploadProgressed,
                 &DeviceConfigurator::firmwareUpdateInstallationProgressed,
                 &DeviceConfigurator::firmwareUpdateFailed, &DeviceConfigurator::firmwareUpdateFinished);
        // Only the update has a watchdog, and only the update waits for the unit to report back.
        connect(m_configurator, &DeviceConfigurator::firmwareUpdateTimedOut, this, &JobCommand::onTimedOut);
        connect(m_configurator, &DeviceConfigurator::deviceInfoChanged, this, &JobCommand::onUnitBack);
        started = m_configurator->updateFirmware(m_path);
        break;
    case Kind::Backup:
        watchJob(&DeviceConfigurator::backupCreationStateChanged,
                 &DeviceConfigurator::backupCreationDownloadProgressed,
                 &DeviceConfigurator::backupCreationProgressed, &DeviceConfigurator::backupCreationFailed,
                 &DeviceConfigurator::backupCreationFinished);
        started = m_configurator->createBackup(m_path);
        break;
    case Kind::Restore:
        watchJob(&DeviceConfigurator::backupRestorationStateChanged,
                 &DeviceConfigurator::backupRestorationUploadProgressed,
                 &DeviceConfigurator::backupRestorationProgressed,
                 &DeviceConfigurator::backupRestorationFailed,
                 &DeviceConfigurator::backupRestorationFinished);
        started = m_configurator->restoreBackup(m_path);
        break;
    }
    // A job that does not start still emits a result event through endWith, with exit Failed.
    if (!started) {
        endWith(Failed, QStringLiteral("%1 of %2 did not start")
                            .arg(QLatin1String(TRAITS[int(m_kind)].noun), unitLabel()));
        return;
    }
    // Only from here on does interrupt try an abort; before this Command::interrupt handles
    // signals.
    m_phase = Phase::Running;
}

// Worked example: for a restore, any state from STATE_RESTORING to STATE_CLEANING_UP inclusive
// returns true.
bool JobCommand::runsToEnd(int state) const {
    const JobTraits& traits = TRAITS[int(m_kind)];
    return state >= traits.runsToEndFrom && state <= traits.runsToEndTo;
}

void JobCommand::onState(int state, const char* key) {
    // Kept so that a later interrupt can judge whether an abort would help.
    m_jobState = state;
    jsonEvent(
        {{QStringLiteral("event"), QStringLiteral("state")}, {QStringLiteral("state"), QLatin1String(key)}});
    // "STATE_PREPARING_UPDATE" reads "preparing update"
    m_stateLabel = QString::fromLatin1(key).mid(6).toLower().replace(QLatin1Char('_'), QLatin1Char(' '));
    // A state line is shown only while Running, for states above
    // FirmwareUpdater::STATE_INITIALIZED's value, and not for the transfer state, whose progress
    // onTransfer draws itself.
    if (m_phase == Phase::Running && state > FirmwareUpdater::STATE_INITIALIZED &&
        state != TRAITS[int(m_kind)].transferState)
        m_progress->state(m_stateLabel);
    // An abort asked for earlier cannot stop the job once it reaches the run-to-end range, so the
    // user is warned at that point.
    if (m_abortRequested && runsToEnd(state))
        warnBusy();
}

// Events on stdout are throttled: the first, the last (done >= total) and any at least 100 ms
// after the previous one. With calls at 0, 40 and 120 ms, events go out at 0 and 120 ms, but the
// bar sees all three.
void JobCommand::onTransfer(int, int done, int total) {
    const bool last = done >= total;
    if (last || !m_sinceTransferEvent.isValid() ||
        m_sinceTransferEvent.elapsed() >= TRANSFER_EVENT_INTERVAL_MS) {
        m_sinceTransferEvent.start();
        jsonEvent({{QStringLiteral("event"), QStringLiteral("transfer")},
                   {QStringLiteral("done"), done},
                   {QStringLiteral("total"), total}});
    }
    m_progress->transfer(m_stateLabel, done, total);
}

void JobCommand::onStep(int step, int totalSteps, const QString& description) {
    jsonEvent({{QStringLiteral("event"), QStringLiteral("step")},
               {QStringLiteral("step"), step},
               {QStringLiteral("totalSteps"), totalSteps},
               {QStringLiteral("description"), description}});
    // Only the terminal text is escaped; the JSON event carries the description unchanged.
    m_progress->step(m_stateLabel, step, totalSteps, format::escapeControlCharacters(description));
}

// Warns at most once, from either onState or interrupt; the progress line is ended first so the
// warning is not drawn into the bar.
void JobCommand::warnBusy() {
    if (m_warnedBusy)
        return;
    m_warnedBusy = true;
    m_progress->finish();
    output().warning(name(), QStringLiteral("%1 keeps running on the unit; quitting now may interrupt it - "
                                            "press Ctrl-C again to quit without waiting")
                                 .arg(QLatin1String(TRAITS[int(m_kind)].noun)));
}

// The raw text and code go into the JSON result, the escaped text into the error line.
void JobCommand::onFailed(int code, const QString& text) {
    QJsonObject result{{QStringLiteral("error"), code}, {QStringLiteral("errorString"), text}};
    QString what = format::escapeControlCharacters(text);
    if (!m_offeredFingerprint.isEmpty()) {
        what += QStringLiteral(" - check the key on the unit, then repeat with --accept-host-key %1")
                    .arg(m_offeredFingerprint);
        result.insert(QStringLiteral("offeredFingerprint"), m_offeredFingerprint);
    }
    conclude(false, what, hex(code), result);
    // Exit 130 (128 + SIGINT) only when the job reports Aborted and the user asked for it; any
    // other failure exits with Failed.
    finish(code == Configlet::SshJob::Aborted && m_abortRequested ? 128 + SIGINT : int(Failed));
}

void JobCommand::onJobFinished() {
    m_progress->finish();
    switch (m_kind) {
    case Kind::Update:
        // With --no-wait the update ends here, reporting only the version it had before.
        if (m_noWait) {
            conclude(true, {}, {},
                     {{QStringLiteral("bundleVersionBefore"), m_unit->getBundleVersionString()}});
            if (!globalOptions().json && !globalOptions().quiet)
                output().notice(QStringLiteral("quorix: update: installed on %1; not waiting for its restart")
                                    .arg(unitLabel()));
            finish(Success);
            return;
        }
        // The timer runs beyond the configurator's own wait: with the default 120 s it fires after
        // 120 s + 10 s = 130 s, if onUnitBack has not ended the command first.
        m_phase = Phase::Waiting;
        m_progress->state(QStringLiteral("waiting for %1 to come back").arg(unitLabel()));
        m_postUpdateTimer.start(m_postUpdateWaitMs + POST_UPDATE_MARGIN_MS);
        return;
    case Kind::Backup:
        // The final path goes to stdout without --json even under -q, so scripts can read it.
        conclude(true, {}, {}, {{QStringLiteral("file"), m_path}});
        if (!globalOptions().json)
            output().line(m_path);
        finish(Success);
        return;
    case Kind::Restore:
        conclude(true);
        if (!globalOptions().json && !globalOptions().quiet)
            output().notice(QStringLiteral("quorix: restore: %1 restored").arg(unitLabel()));
        finish(Success);
        return;
    }
}

// The watchdog's message shows the time in seconds with the C locale, e.g. 90000 ms gives "90".
void JobCommand::onTimedOut() {
    conclude(false,
             QStringLiteral("no progress for %1 s - the update may still be running on the unit")
                 .arg(QLocale::c().toString(m_watchdogMs / 1000.0)),
             {}, {{QStringLiteral("timedOut"), true}});
    // The job still runs on the worker, which the configurator would wait for.
    quitNow(Failed);
}

// deviceInfoChanged can also fire while the job is running; only the answer after the install
// counts.
void JobCommand::onUnitBack() {
    if (m_phase != Phase::Waiting)
        return;
    const Scanlet::DeviceInfoPtr unit = m_configurator->currentDevice();
    // No current device means the configurator's wait ended without the unit.
    if (!unit) {
        notBack();
        return;
    }
    // m_unit still holds the information resolved before the update, so this gives the version
    // before it.
    const QString before = m_unit->getBundleVersionString();
    const QString after = unit->getBundleVersionString();
    conclude(
        true, {}, {},
        {{QStringLiteral("bundleVersionBefore"), before}, {QStringLiteral("bundleVersionAfter"), after}});
    if (!globalOptions().json)
        output().line(QStringLiteral("bundle %1 -> %2").arg(before, after));
    finish(Success);
}

// Reached either from the fallback timer or when the configurator reports no device.
void JobCommand::notBack() {
    endWith(NoAnswer, QStringLiteral("%1 did not come back within %2 s after the firmware update")
                          .arg(unitLabel(), QLocale::c().toString(m_postUpdateWaitMs / 1000.0)));
}

// result is taken by value because each caller's object gets "event" and "ok" added here. An empty
// what writes no error line.
void JobCommand::conclude(bool ok, const QString& what, const QString& why, QJsonObject result) {
    if (m_progress)
        m_progress->finish();
    result.insert(QStringLiteral("event"), QStringLiteral("result"));
    result.insert(QStringLiteral("ok"), ok);
    jsonEvent(result);
    if (!what.isEmpty())
        output().error(name(), what, why);
}

// The exit code is also recorded in the JSON result before the command finishes with it.
void JobCommand::endWith(int exitCode, const QString& what, const QString& why) {
    conclude(false, what, why, {{QStringLiteral("exitCode"), exitCode}});
    finish(exitCode);
}

// _exit skips the stdio flush and all destructors, so both streams are flushed by hand first.
void JobCommand::quitNow(int exitCode) {
    std::fflush(stdout);
    std::fflush(stderr);
    ::_exit(exitCode);
}

void JobCommand::jsonEvent(const QJsonObject& event) {
    if (globalOptions().json)
        output().jsonLine(event);
}

// Ignored after the command has finished.
void JobCommand::interrupt(int signalNumber) {
    if (isFinished())
        return;
    // During resolving or the post-update wait nothing runs on the unit, so the default handling
    // applies.
    if (m_phase != Phase::Running) {
        if (m_progress)
            m_progress->finish();
        Command::interrupt(signalNumber);
        return;
    }
    // A second SIGINT, or any other signal, leaves at once with 128 + its number, e.g. SIGTERM
    // (15) gives 143.
    if (signalNumber != SIGINT || m_abortRequested) {
        conclude(false, {}, {}, {{QStringLiteral("exitCode"), 128 + signalNumber}});
        quitNow(128 + signalNumber);
    }
    // The first SIGINT only asks for an abort; the outcome arrives through onFailed with code
    // Aborted, giving exit 130.
    m_abortRequested = true;
    m_configurator->abortJob();
    if (runsToEnd(m_jobState))
        warnBusy();
}

// The signals are disconnected before deleteLater, so no queued signal reaches a command that has
// already finished.
void JobCommand::stop() {
    m_postUpdateTimer.stop();
    if (m_resolver)
        std::exchange(m_resolver, nullptr)->deleteLater();
    if (m_configurator) {
        m_configurator->disconnect(this);
        std::exchange(m_configurator, nullptr)->deleteLater();
    }
}

} // namespace quorix::Cli
