/*
 * Builds and runs a simulated unit reachable over SSH inside a test network namespace. prepare()
 * fills a per-namespace folder, in /dev/shm when writable, with passwd, group, shadow, host and
 * client keys, known_hosts, an sshd configuration, knob files, the unit-init script, the simulator
 * with its project libraries and the maintenance program. launch() starts unit-init in that
 * namespace under unshare with its own mount and PID namespaces, then waits until every expected
 * port listens. start() is prepare() then launch(). Knobs set before start() are written by
 * prepare(); later ones are written at once. powerCycle(), replaceHostKey() and runOnUnit() act on
 * the running unit.
 */
#include "testsupport/UnitSshFixture.h"

#include "testsupport/NetnsTopology.h"

#include <QDeadlineTimer>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QRegularExpression>
#include <QSet>
#include <QThread>

#include <csignal>
#include <sys/prctl.h>

namespace quorix::testsupport {

// Hashed into etc/shadow by prepare() through setRootPassword().
const char* const UnitSshFixture::defaultRootPassword = "_vk93pz_";

namespace {

// Relative to m_directory. Each file in it is one knob, named after the file.
const QLatin1String KNOB_FOLDER("home/.sim/");
const QLatin1String AUTOSTART_KNOB("autostart");
const QLatin1String SIMULATOR_OPTIONS_KNOB("sim-options");
// The firmware's TCP and UDP port, the maintenance program's configuration port.
const QLatin1String FIRMWARE_PORT(":42001");
const QLatin1String CONFIGURATION_PORT(":42000");

// A word the shell takes as it is.
QString shellQuoted(QString text) {
    // Wraps the text in single quotes and turns each quote inside into '\'' so the shell rejoins
    // it; it's becomes 'it'\''s'.
    return QLatin1Char('\'') + text.replace(QLatin1Char('\''), QLatin1String("'\\''")) + QLatin1Char('\'');
}

// Libraries under these folders are left out of the copy into the unit, which is expected to see
// them already.
bool isSystemLibrary(const QString& path) {
    for (const char* folder : {"/lib/", "/lib64/", "/usr/"}) {
        if (path.startsWith(QLatin1String(folder)))
            return true;
    }
    return false;
}

QString baseDirectory() {
    if (QFileInfo(QStringLiteral("/dev/shm")).isWritable())
        return QStringLiteral("/dev/shm");
    return qEnvironmentVariable("TMPDIR", QStringLiteral("/var/tmp"));
}

// Qt's flags of a Unix mode such as 0644.
QFileDevice::Permissions permissionsOf(int mode) {
    const int owner = (mode >> 6) & 7;
    // The owner bits go into both Qt's owner and user flags. For 0644 the owner bits are 6, the
    // group bits 4 and the other bits 4, which gives 0x6644.
    return QFileDevice::Permissions((owner << 12) | (owner << 8) | (((mode >> 3) & 7) << 4) | (mode & 7));
}

} // namespace

UnitSshFixture::UnitSshFixture(QString unitNamespace, Addresses addresses)
    : m_namespace(std::move(unitNamespace))
    , m_addresses(std::move(addresses))
    , m_directory(baseDirectory() + QLatin1Char('/') + m_namespace + QStringLiteral("-ssh")) {}

UnitSshFixture::~UnitSshFixture() {
    stop();
    QDir(m_directory).removeRecursively();
}

// stdout and stderr are merged, so output and the error text hold both. The program gets 5 s to
// start and 30 s to end, after which it is killed. output is set only when the program ended in
// time.
bool UnitSshFixture::run(const QString& program, const QStringList& arguments, QString* output,
                         const QByteArray& input) {
    QProcess process;
    process.setProcessChannelMode(QProcess::MergedChannels);
    process.start(program, arguments);
    if (!process.waitForStarted(5000)) {
        m_errorString = QStringLiteral("%1: %2").arg(program, process.errorString());
        return false;
    }
    if (!input.isEmpty())
        process.write(input);
    process.closeWriteChannel();
    if (!process.waitForFinished(30000)) {
        process.kill();
        process.waitForFinished();
        m_errorString = QStringLiteral("%1 %2: did not end").arg(program, arguments.join(u' '));
        return false;
    }
    const QString text = QString::fromLocal8Bit(process.readAll());
    if (output)
        *output = text;
    if (process.exitStatus() != QProcess::NormalExit || process.exitCode() != 0) {
        m_errorString =
            QStringLiteral("%1 %2 failed (%3): %4")
                .arg(program, arguments.join(u' '), QString::number(process.exitCode()), text.trimmed());
        return false;
    }
    return true;
}

// Sets the permissions only after the contents were written. The return value of setPermissions()
// is the result.
bool UnitSshFixture::writeFile(const QString& relativePath, const QByteArray& contents, int mode) {
    QFile file(m_directory + QLatin1Char('/') + relativePath);
    // Written in place: the unit sees its files through bind mounts of these very inodes.
    if (!file.open(QIODevice::WriteOnly | QIODevice::Truncate) || file.write(contents) != contents.size()) {
        m_errorString = QStringLiteral("%1: %2").arg(file.fileName(), file.errorString());
        return false;
    }
    return file.setPermissions(permissionsOf(mode));
}

// One ListenAddress for each address that is set. Globally only password login is allowed. The
// Match blocks come last because each one lasts until the next Match or the end of the file: the
// public-key-only address swaps password for key login, and the no-methods address switches
// password off, leaving no method there.
QString UnitSshFixture::sshdConfig() const {
    QString config;
    for (const QHostAddress& address : {m_addresses.unit, m_addresses.publicKeyOnly, m_addresses.noMethods}) {
        if (!address.isNull())
            config += QStringLiteral("ListenAddress %1\n").arg(address.toString());
    }
    config += QStringLiteral("Port 22\nHostKey %1/hostkey\nPidFile none\nPermitRootLogin yes\nUsePAM no\n"
                             "StrictModes no\nKbdInteractiveAuthentication no\nPasswordAuthentication yes\n"
                             "PubkeyAuthentication no\nAuthorizedKeysFile %1/authorized_keys\n"
                             "Subsystem sftp internal-sftp\n")
                  .arg(m_directory);
    if (!m_addresses.publicKeyOnly.isNull())
        config += QStringLiteral(
                      "Match LocalAddress %1\n    PasswordAuthentication no\n    PubkeyAuthentication yes\n")
                      .arg(m_addresses.publicKeyOnly.toString());
    if (!m_addresses.noMethods.isNull())
        config += QStringLiteral("Match LocalAddress %1\n    PasswordAuthentication no\n")
                      .arg(m_addresses.noMethods.toString());
    return config;
}

bool UnitSshFixture::prepare() {
    // Starts over from an empty folder, so files from an earlier run, keys included, do not
    // survive.
    QDir(m_directory).removeRecursively();
    QDir dir;
    for (const char* sub : {"", "/home", "/tmp", "/root", "/etc"}) {
        if (!dir.mkpath(m_directory + QLatin1String(sub))) {
            m_errorString = QStringLiteral("cannot create %1%2").arg(m_directory, QLatin1String(sub));
            return false;
        }
    }
    if (!dir.mkpath(m_directory + QLatin1Char('/') + KNOB_FOLDER)) {
        m_errorString = QStringLiteral("cannot create %1/%2").arg(m_directory, KNOB_FOLDER);
        return false;
    }
    // The root of the folder is kept to the owner, while tmp is open to all as a shared temporary
    // folder.
    QFile::setPermissions(m_directory, permissionsOf(0700));
    QFile::setPermissions(m_directory + QStringLiteral("/tmp"), permissionsOf(0777));
    if (!writeFile(QStringLiteral("etc/passwd"),
                   "root:x:0:0:root:/root:/bin/bash\nsshd:x:100:65534::/run/sshd:/usr/sbin/nologin\n",
                   0644) ||
        !writeFile(QStringLiteral("etc/group"), "root:x:0:\nnogroup:x:65534:\n", 0644) ||
        !setRootPassword(QString::fromLatin1(defaultRootPassword)))
        return false;
    const QString hostKey = m_directory + QStringLiteral("/hostkey");
    const QString clientKey = clientKeyPath();
    // Both keys have no passphrase, so sshd and the test client use them without a prompt.
    if (!run(QStringLiteral("ssh-keygen"), {"-q", "-t", "ed25519", "-N", "", "-C", "unit", "-f", hostKey}) ||
        !run(QStringLiteral("ssh-keygen"),
             {"-q", "-t", "ed25519", "-N", "", "-C", "client", "-f", clientKey}))
        return false;
    QFile clientPublic(clientKey + QStringLiteral(".pub"));
    QFile hostPublic(hostKey + QStringLiteral(".pub"));
    if (!clientPublic.open(QIODevice::ReadOnly) || !hostPublic.open(QIODevice::ReadOnly)) {
        m_errorString = QStringLiteral("key files missing in %1").arg(m_directory);
        return false;
    }
    QByteArray knownHosts;
    for (const QHostAddress& address : {m_addresses.unit, m_addresses.publicKeyOnly, m_addresses.noMethods}) {
        if (!address.isNull())
            knownHosts += address.toString().toLatin1() + ' ' + hostPublic.readAll().trimmed() + '\n';
        // Rewinding lets every address get the same host key line; without it, only the first
        // address would get the key.
        hostPublic.seek(0);
    }
    if (!writeFile(QStringLiteral("authorized_keys"), clientPublic.readAll()) ||
        !writeFile(QStringLiteral("known_hosts"), knownHosts) ||
        !writeFile(QStringLiteral("sshd_config"), sshdConfig().toLatin1()) ||
        !QFile::copy(QStringLiteral(QUORIX_UNIT_INIT), m_directory + QStringLiteral("/unit-init")) ||
        !QFile::setPermissions(m_directory + QStringLiteral("/unit-init"), permissionsOf(0755))) {
        m_errorString = QStringLiteral("cannot write the unit's files into %1").arg(m_directory);
        return false;
    }
    // Clearing the host bits of the unit's address with its prefix gives the network the simulator
    // may talk to, written as network/prefix after the address and prefix.
    if (!m_addresses.unit.isNull()) {
        const QHostAddress network =
            QHostAddress::parseSubnet(
                QStringLiteral("%1/%2").arg(m_addresses.unit.toString()).arg(m_addresses.prefixLength))
                .first;
        const QString options = QStringLiteral("--ip %1 --prefix %2 --allow-network %3/%2\n")
                                    .arg(m_addresses.unit.toString())
                                    .arg(m_addresses.prefixLength)
                                    .arg(network.toString());
        if (!writeKnob(SIMULATOR_OPTIONS_KNOB, options))
            return false;
    }
    // Stored knobs are written after the generated options, so a stored sim-options knob overrides
    // them.
    for (auto knob = m_knobs.cbegin(); knob != m_knobs.cend(); ++knob) {
        if (!writeKnob(knob.key(), knob.value()))
            return false;
    }
    return installPrograms();
}

// The simulator is optional: when its file does not exist, only the maintenance program is
// installed.
bool UnitSshFixture::installPrograms() {
    const QString simulator = QStringLiteral(QUORIX_QX5200_SIM);
    QDir dir;
    if (!dir.mkpath(m_directory + QStringLiteral("/bin")) ||
        !dir.mkpath(m_directory + QStringLiteral("/lib"))) {
        m_errorString = QStringLiteral("cannot create bin and lib in %1").arg(m_directory);
        return false;
    }
    // Copied, with the project's libraries: a checkout under /home or /tmp is hidden inside the unit.
    if (QFile::exists(simulator)) {
        QString libraries;
        if (!QFile::copy(simulator, m_directory + QStringLiteral("/bin/qx5200-sim"))) {
            m_errorString = QStringLiteral("cannot copy %1 into %2").arg(simulator, m_directory);
            return false;
        }
        if (!run(QStringLiteral("ldd"), {simulator}, &libraries))
            return false;
        // "\tlibquorix-types.so.0 => /path/libquorix-types.so.0 (0x...)"
        static const QRegularExpression resolved(QStringLiteral("^\\s*(\\S+) => (/\\S+) "),
                                                 QRegularExpression::MultilineOption);
        // Each line of ldd output that resolves to an absolute path yields the library's name and
        // its file. Files outside the system folders are copied into lib under that name.
        for (auto match = resolved.globalMatch(libraries); match.hasNext();) {
            const QRegularExpressionMatch library = match.next();
            if (!isSystemLibrary(library.captured(2)) &&
                !QFile::copy(library.captured(2),
                             m_directory + QStringLiteral("/lib/") + library.captured(1))) {
                m_errorString =
                    QStringLiteral("cannot copy %1 into %2").arg(library.captured(2), m_directory);
                return false;
            }
        }
    }
    QFile program(QStringLiteral(QUORIX_UNIT_MAINTENANCE_PROGRAM));
    if (!program.open(QIODevice::ReadOnly)) {
        m_errorString = QStringLiteral("%1: %2").arg(program.fileName(), program.errorString());
        return false;
    }
    // Every @FIX@ in the maintenance program becomes the shell-quoted fixture folder.
    const QByteArray text = program.readAll().replace("@FIX@", shellQuoted(m_directory).toLocal8Bit());
    return writeFile(QStringLiteral("home/qx5200_deviceconfigurator"), text, 0755);
}

// Rejects names that would leave the knob folder: empty names, names with a slash, "." and "..".
// The value is stored for prepare() and is written now only when the knob folder already exists.
bool UnitSshFixture::setKnob(const QString& name, const QString& value) {
    if (name.isEmpty() || name.contains(QLatin1Char('/')) || name == QLatin1String(".") ||
        name == QLatin1String("..")) {
        m_errorString = QStringLiteral("not a knob name: %1").arg(name);
        return false;
    }
    m_knobs.insert(name, value);
    if (!QFileInfo::exists(m_directory + QLatin1Char('/') + KNOB_FOLDER))
        return true;
    return writeKnob(name, value);
}

// A null value removes the knob file, and a missing file counts as success. An empty but non-null
// value writes an empty file, which still switches the knob on.
bool UnitSshFixture::writeKnob(const QString& name, const QString& value) {
    if (!value.isNull())
        return writeFile(KNOB_FOLDER + name, value.toUtf8(), 0644);
    QFile knob(m_directory + QLatin1Char('/') + KNOB_FOLDER + name);
    if (knob.exists() && !knob.remove()) {
        m_errorString = QStringLiteral("%1: %2").arg(knob.fileName(), knob.errorString());
        return false;
    }
    return true;
}

// Only the file's existence counts, not its contents.
bool UnitSshFixture::autostarts() const {
    return QFileInfo::exists(m_directory + QLatin1Char('/') + KNOB_FOLDER + AUTOSTART_KNOB);
}

bool UnitSshFixture::setRootPassword(const QString& password) {
    QString hash;
    // The password goes in on stdin and the SHA-512 crypt hash comes back on stdout. That hash
    // becomes root's shadow field, and sshd's account is locked with "*".
    if (!run(QStringLiteral("openssl"), {"passwd", "-6", "-stdin"}, &hash, password.toUtf8() + '\n'))
        return false;
    return writeFile(QStringLiteral("etc/shadow"),
                     QStringLiteral("root:%1:19000:0:99999:7:::\nsshd:*:19000:0:99999:7:::\n")
                         .arg(hash.trimmed())
                         .toLatin1());
}

// Starts unit-init inside the unit namespace, with new mount and PID namespaces and a private
// /proc, passing it the fixture folder. Then it waits until the unit listens. stderr goes to the
// test's own stderr.
bool UnitSshFixture::launch() {
    m_unit = std::make_unique<QProcess>();
    m_unit->setProcessChannelMode(QProcess::ForwardedErrorChannel);
    // A test that dies takes its unit along.
    m_unit->setChildProcessModifier([] { ::prctl(PR_SET_PDEATHSIG, SIGKILL); });
    m_unit->start(QStringLiteral("ip"), {"netns", "exec", m_namespace, "unshare", "--mount", "--pid",
                                         "--fork", "--kill-child", "--mount-proc", "--propagation", "private",
                                         m_directory + QStringLiteral("/unit-init"), m_directory});
    if (!m_unit->waitForStarted(5000)) {
        m_errorString = QStringLiteral("cannot start the unit: %1").arg(m_unit->errorString());
        return false;
    }
    return waitUntilListening();
}

// Always expects SSH on port 22 of every address that is set. With autostart it also expects the
// firmware's TCP and UDP port and the configuration port on the unit's address and on the
// broadcast address. It polls ss every 50 ms for up to 5 s and stops early when the unit process
// ends. On failure the error lists what is missing and the ends of the sshd, firmware and
// maintenance logs.
bool UnitSshFixture::waitUntilListening() {
    QSet<QString> expected;
    for (const QHostAddress& address : {m_addresses.unit, m_addresses.publicKeyOnly, m_addresses.noMethods}) {
        if (!address.isNull())
            expected.insert(QStringLiteral("tcp ") + address.toString() + QStringLiteral(":22"));
    }
    if (autostarts()) {
        const QString unit = m_addresses.unit.toString();
        expected +=
            {QStringLiteral("tcp ") + unit + FIRMWARE_PORT, QStringLiteral("udp ") + unit + FIRMWARE_PORT,
             QStringLiteral("udp ") + unit + CONFIGURATION_PORT,
             QStringLiteral("udp 255.255.255.255") + CONFIGURATION_PORT};
    }
    QElapsedTimer clock;
    clock.start();
    QSet<QString> missing = expected;
    QString listening;
    while (clock.elapsed() < 5000) {
        if (m_unit->state() == QProcess::NotRunning)
            break;
        if (run(QStringLiteral("ip"), {"netns", "exec", m_namespace, "ss", "-ltunH"}, &listening)) {
            // "tcp   LISTEN 0      128       10.231.7.2:22       0.0.0.0:*"
            missing = expected;
            for (const QString& line : listening.split(QLatin1Char('\n'), Qt::SkipEmptyParts)) {
                // After collapsing runs of spaces, field 0 is the protocol and field 4 the local
                // address and port, which together give the keys built above.
                const QStringList fields = line.simplified().split(QLatin1Char(' '));
                if (fields.size() >= 5)
                    missing.remove(fields.at(0) + QLatin1Char(' ') + fields.at(4));
            }
            if (missing.isEmpty())
                return true;
        }
        QThread::msleep(50);
    }
    QStringList ports = missing.values();
    ports.sort();
    QString logs = sshdLog().right(2000);
    for (const char* name : {"/firmware.log", "/maintenance.log"}) {
        QFile log(m_directory + QLatin1String(name));
        if (log.open(QIODevice::ReadOnly))
            logs += QString::fromLocal8Bit(log.readAll().right(1000));
    }
    m_errorString =
        QStringLiteral("nothing listens on %1 in the unit: %2").arg(ports.join(QStringLiteral(", ")), logs);
    return false;
}

bool UnitSshFixture::start() {
    return prepare() && launch();
}

// Does nothing when no unit was launched, so the destructor may call it after stop().
void UnitSshFixture::stop() {
    if (!m_unit)
        return;
    m_unit->kill();
    m_unit->waitForFinished(5000);
    m_unit.reset();
}

// ssh-keygen -l prints the key size, the SHA256 fingerprint, the comment and the type; the second
// field is returned, or an empty string when the command failed.
QString UnitSshFixture::hostKeyFingerprint() const {
    QProcess process;
    process.start(QStringLiteral("ssh-keygen"),
                  {"-l", "-E", "sha256", "-f", m_directory + QStringLiteral("/hostkey.pub")});
    process.waitForFinished(10000);
    return QString::fromLatin1(process.readAllStandardOutput()).section(u' ', 1, 1);
}

// Stops the unit, makes a new host key and relaunches. known_hosts is not rewritten, so it still
// holds the old key.
bool UnitSshFixture::replaceHostKey() {
    stop();
    const QString hostKey = m_directory + QStringLiteral("/hostkey");
    QFile::remove(hostKey);
    QFile::remove(hostKey + QStringLiteral(".pub"));
    return run(QStringLiteral("ssh-keygen"),
               {"-q", "-t", "ed25519", "-N", "", "-C", "unit", "-f", hostKey}) &&
           launch();
}

// Drops every link except lo, kills the unit, has the topology delete and rebuild the namespace
// after downMs, empties the unit's tmp, removes the .firmware-updated knob and launches again. An
// error from the topology is copied into this fixture's error.
bool UnitSshFixture::powerCycle(NetnsTopology& topology, int downMs) {
    if (!m_unit) {
        m_errorString = QStringLiteral("the unit does not run");
        return false;
    }
    // The links go first: the processes killed below must not close their connections with a packet.
    if (!run(QStringLiteral("ip"), {QStringLiteral("netns"), QStringLiteral("exec"), m_namespace,
                                    QStringLiteral("sh"), QStringLiteral("-c"),
                                    QStringLiteral("for link in $(ls /sys/class/net); do [ \"$link\" = lo ] "
                                                   "|| ip link del \"$link\" || exit 1; "
                                                   "done")}))
        return false;
    // unshare takes the unit's PID namespace, and with it every process of the unit, along.
    m_unit->kill();
    m_unit->waitForFinished(5000);
    m_unit.reset();
    if (!topology.recreateNamespace(m_namespace, downMs)) {
        m_errorString = topology.errorString();
        return false;
    }
    QDir tmp(m_directory + QStringLiteral("/tmp"));
    for (const QString& entry : tmp.entryList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot)) {
        const QFileInfo info(tmp.filePath(entry));
        // Real folders are removed with their contents. A symlink to a folder is removed only as a
        // link, so whatever it points to stays.
        if (info.isDir() && !info.isSymLink() ? !QDir(info.filePath()).removeRecursively()
                                              : !tmp.remove(entry)) {
            m_errorString = QStringLiteral("cannot empty %1").arg(tmp.path());
            return false;
        }
    }
    QFile::remove(m_directory + QLatin1Char('/') + KNOB_FOLDER + QStringLiteral(".firmware-updated"));
    return launch();
}

// Returns -1 when no unit runs or no child is found. Otherwise it returns the child of the started
// process, or that child's own child running unit-init when there is one.
qint64 UnitSshFixture::unitInitPid() const {
    if (!m_unit)
        return -1;
    // unshare's child: PID 1 of the unit.
    QProcess pgrep;
    pgrep.start(QStringLiteral("pgrep"), {"-P", QString::number(m_unit->processId())});
    pgrep.waitForFinished(5000);
    const QByteArray text = pgrep.readAllStandardOutput().trimmed();
    // ip netns exec runs unshare in its place, so the unit's PID 1 may sit one level further down.
    if (text.isEmpty())
        return -1;
    const qint64 child = text.split('\n').constFirst().toLongLong();
    QProcess deeper;
    deeper.start(QStringLiteral("pgrep"), {"-P", QString::number(child), "-f", "unit-init"});
    deeper.waitForFinished(5000);
    const QByteArray grandchild = deeper.readAllStandardOutput().trimmed();
    return grandchild.isEmpty() ? child : grandchild.split('\n').constFirst().toLongLong();
}

// Enters the mount, PID and network namespaces of the unit's init and runs the command with
// /bin/sh. Output holds stdout and stderr of the last attempt. Only an nsenter that could not open
// the process's namespaces is retried, every 100 ms, for up to 15 s.
bool UnitSshFixture::runOnUnit(const QString& command, QString* output) {
    // While the unit restarts (after an update, say), the process found may be gone before nsenter enters
    // it; the command has not run then, so it is tried again on the process found next.
    const QDeadlineTimer deadline(15000);
    for (;;) {
        const qint64 pid = unitInitPid();
        if (pid <= 0) {
            m_errorString = QStringLiteral("the unit does not run");
            return false;
        }
        QString text;
        const bool ran =
            run(QStringLiteral("nsenter"),
                {"-t", QString::number(pid), "-m", "-p", "-n", "--", "/bin/sh", "-c", command}, &text);
        if (output)
            *output = text;
        if (ran)
            return true;
        if (!text.startsWith(QLatin1String("nsenter: cannot open")) || deadline.hasExpired())
            return false;
        QThread::msleep(100);
    }
}

// Sends the named signal to every unit process whose command line matches the pattern. Bracketing
// the first character keeps pkill from matching its own shell. An empty pattern, or a pkill that
// matches nothing, returns false.
bool UnitSshFixture::signalRemote(const char* signalName, const QString& pattern) {
    if (pattern.isEmpty())
        return false;
    // "[s]cp -pf" matches scp's command line, but not the one of the shell that runs pkill.
    const QString selfSafe = QLatin1Char('[') + pattern.at(0) + QLatin1Char(']') + pattern.mid(1);
    return runOnUnit(QStringLiteral("pkill -%1 -f '%2'").arg(QLatin1String(signalName), selfSafe));
}

bool UnitSshFixture::freezeRemote(const QString& pattern) {
    return signalRemote("STOP", pattern);
}

bool UnitSshFixture::thawRemote(const QString& pattern) {
    return signalRemote("CONT", pattern);
}

bool UnitSshFixture::killRemote(const QString& pattern) {
    return signalRemote("KILL", pattern);
}

// Reads sshd.log from the fixture folder; a missing log gives an empty string.
QString UnitSshFixture::sshdLog() const {
    QFile file(m_directory + QStringLiteral("/sshd.log"));
    return file.open(QIODevice::ReadOnly) ? QString::fromLocal8Bit(file.readAll()) : QString();
}

QString UnitSshFixture::clientKeyPath() const {
    return m_directory + QStringLiteral("/clientkey");
}

QString UnitSshFixture::knownHostsPath() const {
    return m_directory + QStringLiteral("/known_hosts");
}

} // namespace quorix::testsupport
