/*
 * Creates and removes throwaway Linux network namespaces for tests by running the `ip` command,
 * and lets a thread enter one of them for a while. NetnsFixture builds each name from "qxt-", the
 * process id and a caller's suffix. It records every namespace it adds and deletes them on
 * destruction. Its constructor first deletes namespaces under /run/netns left by processes that no
 * longer exist. NetnsScope saves the thread's current namespace, switches with setns and switches
 * back when destroyed, and currentNetnsInode lets a test check which namespace the thread is in.
 */
#include "NetnsFixture.h"

#include <QCoreApplication>
#include <QDir>
#include <QProcess>
#include <QRegularExpression>

#include <fcntl.h>
#include <sched.h>
#include <signal.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {

const QString PREFIX = QStringLiteral("qxt-");
const QString NETNS_DIRECTORY = QStringLiteral("/run/netns");

} // namespace

NetnsFixture::NetnsFixture()
    : m_prefix(PREFIX + QString::number(QCoreApplication::applicationPid()) + QLatin1Char('-')) {
    // Leftovers are cleared before this process creates anything.
    removeStale();
}

NetnsFixture::~NetnsFixture() {
    removeAll();
}

QString NetnsFixture::name(const QString& suffix) const {
    return m_prefix + suffix;
}

bool NetnsFixture::add(const QString& suffix) {
    const QString namespaceName = name(suffix);
    if (!run({QStringLiteral("netns"), QStringLiteral("add"), namespaceName}))
        return false;
    // The name is recorded as soon as `netns add` succeeds, so removeAll still deletes the
    // namespace when bringing lo up fails below.
    m_names.append(namespaceName);
    return ip(suffix,
              {QStringLiteral("link"), QStringLiteral("set"), QStringLiteral("lo"), QStringLiteral("up")});
}

bool NetnsFixture::ip(const QString& suffix, const QStringList& arguments) {
    // `ip -n <name>` runs the rest of the command inside that namespace.
    return run(QStringList{QStringLiteral("-n"), name(suffix)} + arguments);
}

void NetnsFixture::removeAll() {
    for (const QString& namespaceName : std::as_const(m_names))
        run({QStringLiteral("netns"), QStringLiteral("delete"), namespaceName});
    m_names.clear();
}

bool NetnsFixture::run(const QStringList& arguments) {
    QProcess process;
    process.start(QStringLiteral("ip"), arguments);
    // A failure to start, a crash, a timeout or any non-zero exit code counts as failure, and
    // errorString() gets the command line, Qt's process error and the trimmed stderr.
    if (!process.waitForFinished() || process.exitStatus() != QProcess::NormalExit ||
        process.exitCode() != 0) {
        m_errorString = QStringLiteral("ip %1: %2%3")
                            .arg(arguments.join(QLatin1Char(' ')), process.errorString(),
                                 QString::fromLocal8Bit(process.readAllStandardError()).trimmed());
        return false;
    }
    return true;
}

void NetnsFixture::removeStale() {
    // The group captures the pid of the process that created the namespace.
    static const QRegularExpression stale(QStringLiteral("^qxt-(\\d+)-"));
    const QStringList entries = QDir(NETNS_DIRECTORY).entryList(QDir::Files | QDir::System);
    for (const QString& entry : entries) {
        const QRegularExpressionMatch match = stale.match(entry);
        // Signal 0 only checks that the pid exists, and ESRCH means no such process, so only dead
        // owners' namespaces are deleted; live processes, this one included, keep theirs.
        if (match.hasMatch() && ::kill(pid_t(match.captured(1).toInt()), 0) != 0 && errno == ESRCH)
            QProcess::execute(QStringLiteral("ip"),
                              {QStringLiteral("netns"), QStringLiteral("delete"), entry});
    }
}

NetnsScope::NetnsScope(const QString& name) {
    // Names without the fixture prefix are never entered, and entered() stays false.
    if (!name.startsWith(PREFIX))
        return;
    // The current namespace is opened before switching so the destructor can return to it;
    // thread-self is used because setns moves only the calling thread.
    m_original = ::open("/proc/thread-self/ns/net", O_RDONLY | O_CLOEXEC);
    const int target = ::open(qPrintable(NETNS_DIRECTORY + QLatin1Char('/') + name), O_RDONLY | O_CLOEXEC);
    // The scope counts as entered only when both descriptors opened and setns succeeded.
    m_entered = m_original >= 0 && target >= 0 && ::setns(target, CLONE_NEWNET) == 0;
    if (target >= 0)
        ::close(target);
}

NetnsScope::~NetnsScope() {
    // The thread switches back only if it actually left, and the saved descriptor is closed in
    // every case where it was opened.
    if (m_entered)
        ::setns(m_original, CLONE_NEWNET);
    if (m_original >= 0)
        ::close(m_original);
}

quint64 currentNetnsInode() {
    struct stat status {};
    // Gives 0 when stat fails, so a caller can compare inodes before and after entering a scope.
    return ::stat("/proc/thread-self/ns/net", &status) == 0 ? quint64(status.st_ino) : 0;
}
