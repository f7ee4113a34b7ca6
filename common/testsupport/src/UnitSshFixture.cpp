#include "testsupport/UnitSshFixture.h"

#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QThread>

#include <csignal>
#include <sys/prctl.h>

namespace quorix::testsupport {

const char* const UnitSshFixture::defaultRootPassword = "_vk93pz_";

namespace {

QString baseDirectory() {
    if (QFileInfo(QStringLiteral("/dev/shm")).isWritable())
        return QStringLiteral("/dev/shm");
    return qEnvironmentVariable("TMPDIR", QStringLiteral("/var/tmp"));
}

// Qt's flags of a Unix mode such as 0644.
QFileDevice::Permissions permissionsOf(int mode) {
    const int owner = (mode >> 6) & 7;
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

bool UnitSshFixture::writeFile(const QString& relativePath, const QByteArray& contents, int mode) {
    QFile file(m_directory + QLatin1Char('/') + relativePath);
    // Written in place: the unit sees its files through bind mounts of these very inodes.
    if (!file.open(QIODevice::WriteOnly | QIODevice::Truncate) || file.write(contents) != contents.size()) {
        m_errorString = QStringLiteral("%1: %2").arg(file.fileName(), file.errorString());
        return false;
    }
    return file.setPermissions(permissionsOf(mode));
}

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
    QDir(m_directory).removeRecursively();
    QDir dir;
    for (const char* sub : {"", "/home", "/tmp", "/root", "/etc"}) {
        if (!dir.mkpath(m_directory + QLatin1String(sub))) {
            m_errorString = QStringLiteral("cannot create %1%2").arg(m_directory, QLatin1String(sub));
            return false;
        }
    }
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
    return true;
}

bool UnitSshFixture::setRootPassword(const QString& password) {
    QString hash;
    if (!run(QStringLiteral("openssl"), {"passwd", "-6", "-stdin"}, &hash, password.toUtf8() + '\n'))
        return false;
    return writeFile(QStringLiteral("etc/shadow"),
                     QStringLiteral("root:%1:19000:0:99999:7:::\nsshd:*:19000:0:99999:7:::\n")
                         .arg(hash.trimmed())
                         .toLatin1());
}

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

bool UnitSshFixture::waitUntilListening() {
    QElapsedTimer clock;
    clock.start();
    QString listening;
    while (clock.elapsed() < 5000) {
        if (m_unit->state() == QProcess::NotRunning)
            break;
        if (run(QStringLiteral("ip"), {"netns", "exec", m_namespace, "ss", "-ltnH"}, &listening)) {
            bool all = true;
            for (const QHostAddress& address :
                 {m_addresses.unit, m_addresses.publicKeyOnly, m_addresses.noMethods})
                all = all &&
                      (address.isNull() || listening.contains(address.toString() + QStringLiteral(":22 ")));
            if (all)
                return true;
        }
        QThread::msleep(50);
    }
    m_errorString =
        QStringLiteral("sshd does not listen on the unit's addresses: %1").arg(sshdLog().right(2000));
    return false;
}

bool UnitSshFixture::start() {
    return prepare() && launch();
}

void UnitSshFixture::stop() {
    if (!m_unit)
        return;
    m_unit->kill();
    m_unit->waitForFinished(5000);
    m_unit.reset();
}

QString UnitSshFixture::hostKeyFingerprint() const {
    QProcess process;
    process.start(QStringLiteral("ssh-keygen"),
                  {"-l", "-E", "sha256", "-f", m_directory + QStringLiteral("/hostkey.pub")});
    process.waitForFinished(10000);
    return QString::fromLatin1(process.readAllStandardOutput()).section(u' ', 1, 1);
}

bool UnitSshFixture::replaceHostKey() {
    stop();
    const QString hostKey = m_directory + QStringLiteral("/hostkey");
    QFile::remove(hostKey);
    QFile::remove(hostKey + QStringLiteral(".pub"));
    return run(QStringLiteral("ssh-keygen"),
               {"-q", "-t", "ed25519", "-N", "", "-C", "unit", "-f", hostKey}) &&
           launch();
}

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

bool UnitSshFixture::runOnUnit(const QString& command, QString* output) {
    const qint64 pid = unitInitPid();
    if (pid <= 0) {
        m_errorString = QStringLiteral("the unit does not run");
        return false;
    }
    return run(QStringLiteral("nsenter"),
               {"-t", QString::number(pid), "-m", "-p", "-n", "--", "/bin/sh", "-c", command}, output);
}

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
