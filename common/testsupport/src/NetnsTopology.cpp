/*
 * Builds a test network out of network namespaces named by the environment: one pc namespace and a
 * list of unit namespaces, joined by veth pairs named qxpcN on the pc side and qxuN on the unit
 * side. Every public change passes through refuses(), so only namespaces named qxt-* are touched.
 * Each change aimed at a unit namespace is recorded, so recreateNamespace() can delete that
 * namespace and rebuild it by replaying the steps in order. All work runs the ip tool through
 * run(), whose failure text goes to m_errorString. cleanup(), called by the destructor, undoes
 * sysctl changes and pc-side links.
 */
#include "testsupport/NetnsTopology.h"

#include <QElapsedTimer>
#include <QFileInfo>
#include <QNetworkInterface>
#include <QProcess>
#include <QRegularExpression>
#include <QThread>

namespace quorix::testsupport {

namespace {

// Every namespace this code changes must start with this prefix.
const QLatin1String TEST_NAMESPACE_PREFIX("qxt-");
// Limit for each external command, and for how long replay() waits for an old pc-side link to
// disappear.
constexpr int COMMAND_TIMEOUT_MS = 10000;

} // namespace

// The unit list is space separated; empty parts are skipped, so an unset variable yields no units.
NetnsTopology::NetnsTopology()
    : m_pc(qEnvironmentVariable("QUORIX_NETNS_PC"))
    , m_units(qEnvironmentVariable("QUORIX_NETNS_UNITS").split(QLatin1Char(' '), Qt::SkipEmptyParts)) {}

NetnsTopology::~NetnsTopology() {
    cleanup();
}

// Only pc-side link names count, for example qxpc0 or qxpc12; qxu links live in the unit
// namespaces.
bool NetnsTopology::isTopologyInterface(const QString& name) {
    static const QRegularExpression pcLink(QStringLiteral("^qxpc\\d+$"));
    return pcLink.match(name).hasMatch();
}

// Passes only when the environment names an origin namespace inode and a qxt-* pc namespace, the
// process's own namespace inode differs from that origin, and every interface here is lo or a
// qxpcN link. On failure it writes the reason, so reason must not be null.
bool NetnsTopology::verifyIsolated(QString* reason) {
    const QString origin = qEnvironmentVariable("QUORIX_NETNS_ORIGIN");
    const QString pc = qEnvironmentVariable("QUORIX_NETNS_PC");
    if (origin.isEmpty() || !pc.startsWith(TEST_NAMESPACE_PREFIX)) {
        *reason = QStringLiteral("not started by tools/netns-run");
        return false;
    }
    const QString link = QFileInfo(QStringLiteral("/proc/self/ns/net")).symLinkTarget();
    // "net:[4026531840]"
    const QString inode = link.section(QLatin1Char('['), 1).section(QLatin1Char(']'), 0, 0);
    if (inode.isEmpty() || inode == origin) {
        *reason = QStringLiteral("the test runs in the namespace it was started in (%1)").arg(link);
        return false;
    }
    for (const QNetworkInterface& networkInterface : QNetworkInterface::allInterfaces()) {
        const QString name = networkInterface.name();
        if (name != QLatin1String("lo") && !isTopologyInterface(name)) {
            *reason = QStringLiteral("interface %1 was not made by the test").arg(name);
            return false;
        }
    }
    return true;
}

// The step is recorded before the link is made, so a unit namespace rebuilt later gets the link
// again even if this attempt fails. Only a link that was made is remembered for cleanup().
bool NetnsTopology::link(int index, const QString& unitNamespace, const QString& pcAddress,
                         const QString& unitAddress) {
    if (refuses(m_pc) || refuses(unitNamespace))
        return false;
    record(unitNamespace, {Step::Link, index, {pcAddress, unitAddress}});
    if (!addLink(index, unitNamespace, pcAddress, unitAddress))
        return false;
    m_pcLinks.append(QStringLiteral("qxpc%1").arg(index));
    return true;
}

// The veth pair is created from the pc namespace, with its peer moved straight into the unit
// namespace. Each side then gets its address, unless that address is empty, and is brought up.
bool NetnsTopology::addLink(int index, const QString& unitNamespace, const QString& pcAddress,
                            const QString& unitAddress) {
    const QString pcSide = QStringLiteral("qxpc%1").arg(index);
    const QString unitSide = QStringLiteral("qxu%1").arg(index);
    if (!runIp(m_pc, {QStringLiteral("link"), QStringLiteral("add"), pcSide, QStringLiteral("type"),
                      QStringLiteral("veth"), QStringLiteral("peer"), QStringLiteral("name"), unitSide,
                      QStringLiteral("netns"), unitNamespace}))
        return false;
    const QList<QPair<QString, QPair<QString, QString>>> sides = {{m_pc, {pcSide, pcAddress}},
                                                                  {unitNamespace, {unitSide, unitAddress}}};
    for (const auto& side : sides) {
        if (!side.second.second.isEmpty() &&
            !runIp(side.first, {QStringLiteral("addr"), QStringLiteral("add"), side.second.second,
                                QStringLiteral("dev"), side.second.first}))
            return false;
        if (!runIp(side.first,
                   {QStringLiteral("link"), QStringLiteral("set"), side.second.first, QStringLiteral("up")}))
            return false;
    }
    return true;
}

// Runs an arbitrary ip command in a test namespace and records it for replay.
bool NetnsTopology::ip(const QString& ns, const QStringList& arguments) {
    if (refuses(ns))
        return false;
    record(ns, {Step::Ip, 0, arguments});
    return runIp(ns, arguments);
}

bool NetnsTopology::runIp(const QString& ns, const QStringList& arguments) {
    return run(QStringLiteral("ip"), QStringList{QStringLiteral("-n"), ns} + arguments);
}

// Sends the commands one per line to ip -batch on stdin, with a trailing newline so the last
// command is read as well.
bool NetnsTopology::ipBatch(const QString& ns, const QStringList& commands) {
    if (refuses(ns))
        return false;
    record(ns, {Step::IpBatch, 0, commands});
    return runIpBatch(ns, commands);
}

bool NetnsTopology::runIpBatch(const QString& ns, const QStringList& commands) {
    return run(QStringLiteral("ip"),
               {QStringLiteral("-n"), ns, QStringLiteral("-batch"), QStringLiteral("-")}, nullptr,
               commands.join(QLatin1Char('\n')).toLocal8Bit() + '\n');
}

// The old value is read before writing, and the change is recorded only after it succeeds.
// Restores are prepended, so cleanup() undoes the changes in reverse order; if one key is set
// twice, its first old value is the one written back last.
bool NetnsTopology::sysctl(const QString& ns, const QString& key, const QString& value) {
    if (refuses(ns))
        return false;
    QString old;
    if (!setSysctl(ns, key, value, &old))
        return false;
    record(ns, {Step::Sysctl, 0, {key, value}});
    m_sysctlRestores.prepend({ns, QStringLiteral("%1=%2").arg(key, old.trimmed())});
    return true;
}

// With old given, sysctl -n reads the current value first, and a failed read skips the write.
// replay() passes null, so only the write runs.
bool NetnsTopology::setSysctl(const QString& ns, const QString& key, const QString& value, QString* old) {
    const QStringList prefix = {QStringLiteral("netns"), QStringLiteral("exec"), ns,
                                QStringLiteral("sysctl")};
    return (!old || run(QStringLiteral("ip"), prefix + QStringList{QStringLiteral("-n"), key}, old)) &&
           run(QStringLiteral("ip"),
               prefix + QStringList{QStringLiteral("-w"), QStringLiteral("%1=%2").arg(key, value)});
}

// Only unit namespaces are recorded, because only they can be rebuilt.
void NetnsTopology::record(const QString& ns, const Step& step) {
    if (m_units.contains(ns))
        m_steps[ns].append(step);
}

// Repeats one recorded step in a freshly added namespace. Sysctl is written without saving an old
// value again, so cleanup() still restores the value from the first time.
bool NetnsTopology::replay(const QString& ns, const Step& step) {
    switch (step.kind) {
    case Step::Link: {
        // The pc side goes with its peer once the old namespace is gone, which the kernel finishes
        // shortly after the deletion.
        const QString pcSide = QStringLiteral("qxpc%1").arg(step.index);
        QElapsedTimer clock;
        clock.start();
        // ip link show succeeds while the old link still exists, so this polls every 20 ms until
        // it fails or COMMAND_TIMEOUT_MS passes.
        while (runIp(m_pc, {QStringLiteral("link"), QStringLiteral("show"), pcSide})) {
            if (clock.elapsed() > COMMAND_TIMEOUT_MS) {
                m_errorString = QStringLiteral("%1 outlived the deleted namespace %2").arg(pcSide, ns);
                return false;
            }
            QThread::msleep(20);
        }
        return addLink(step.index, ns, step.arguments.value(0), step.arguments.value(1));
    }
    case Step::Ip:
        return runIp(ns, step.arguments);
    case Step::IpBatch:
        return runIpBatch(ns, step.arguments);
    case Step::Sysctl:
        return setSysctl(ns, step.arguments.value(0), step.arguments.value(1), nullptr);
    }
    return false;
}

// Deletes the unit namespace, keeps it absent for downMs (negative counts as 0), adds it again
// with lo up and replays its recorded steps in their first order. It stops at the first step that
// fails.
bool NetnsTopology::recreateNamespace(const QString& name, int downMs) {
    if (refuses(name))
        return false;
    if (!m_units.contains(name)) {
        m_errorString = QStringLiteral("%1 is not a unit namespace of this test").arg(name);
        return false;
    }
    if (!run(QStringLiteral("ip"), {QStringLiteral("netns"), QStringLiteral("delete"), name}))
        return false;
    QThread::msleep(ulong(qMax(0, downMs)));
    if (!run(QStringLiteral("ip"), {QStringLiteral("netns"), QStringLiteral("add"), name}) ||
        !runIp(name,
               {QStringLiteral("link"), QStringLiteral("set"), QStringLiteral("lo"), QStringLiteral("up")}))
        return false;
    for (const Step& step : m_steps.value(name)) {
        if (!replay(name, step))
            return false;
    }
    return true;
}

// Failures here are ignored, so every restore and every link deletion is still tried. Deleting the
// pc side of a veth pair also removes its peer.
void NetnsTopology::cleanup() {
    for (const auto& restore : std::as_const(m_sysctlRestores))
        run(QStringLiteral("ip"), {QStringLiteral("netns"), QStringLiteral("exec"), restore.first,
                                   QStringLiteral("sysctl"), QStringLiteral("-w"), restore.second});
    m_sysctlRestores.clear();
    for (const QString& pcLink : std::as_const(m_pcLinks))
        run(QStringLiteral("ip"),
            {QStringLiteral("-n"), m_pc, QStringLiteral("link"), QStringLiteral("del"), pcLink});
    m_pcLinks.clear();
}

// Input is written even when empty, and stdin is closed so a program reading it sees end of file.
// Success needs a normal exit with code 0 within COMMAND_TIMEOUT_MS. On failure the command line
// and its trimmed stderr go to m_errorString.
bool NetnsTopology::run(const QString& program, const QStringList& arguments, QString* output,
                        const QByteArray& input) {
    QProcess process;
    process.start(program, arguments);
    process.write(input);
    process.closeWriteChannel();
    const bool finished = process.waitForFinished(COMMAND_TIMEOUT_MS);
    if (output)
        *output = QString::fromLocal8Bit(process.readAllStandardOutput());
    if (finished && process.exitStatus() == QProcess::NormalExit && process.exitCode() == 0)
        return true;
    m_errorString = QStringLiteral("%1 %2 failed: %3")
                        .arg(program, arguments.join(QLatin1Char(' ')),
                             QString::fromLocal8Bit(process.readAllStandardError()).trimmed());
    return false;
}

// Returns true, and sets the error, for any name without the qxt- prefix, including an empty one.
bool NetnsTopology::refuses(const QString& ns) {
    if (ns.startsWith(TEST_NAMESPACE_PREFIX))
        return false;
    m_errorString = QStringLiteral("refusing namespace %1: not a test namespace (qxt-*)").arg(ns);
    return true;
}

} // namespace quorix::testsupport
