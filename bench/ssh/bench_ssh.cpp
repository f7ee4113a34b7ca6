// SCP upload of a 256 MiB random file to a unit's /tmp: SshClient (init, connect, send, disconnect)
// against OpenSSH's scp -O, same sshd, same veth link, same cipher and MAC, both timed as wall time
// including set-up, with a plain libssh2 loop as the floor of ours. For information: scp over SFTP, the
// download of the same file by both, and the set-up alone. Also the peak resident memory growth of this
// process during our upload. Five rounds of every case; the summary gives the medians.
// Also a firmware update job with a 64 MiB bundle (upload, installation without step delays, restart of the
// maintenance program) against our upload of the same bundle: what the job adds to the transfer, and the
// peak resident memory growth during the job.
// Run by hand as root: tools/netns-run --units 1 -- build-release/bench/ssh/bench_ssh
// The unit (a real sshd in the unit namespace) and the files live on tmpfs (/dev/shm).
#include "configlet/jobs/FirmwareUpdater.h"
#include "configlet/ssh/HostKeyStore.h"
#include "configlet/ssh/SshClient.h"

#include "testsupport/NetnsTopology.h"
#include "testsupport/UnitSshFixture.h"

#include <benchmark/benchmark.h>
#include <libssh2.h>
#include <log4cxx/logger.h>
#include <log4cxx/logmanager.h>

#include <QCoreApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QSharedPointer>
#include <QSysInfo>
#include <QTemporaryDir>
#include <QThread>

#include <arpa/inet.h>
#include <netinet/in.h>
#include <sys/resource.h>
#include <sys/socket.h>
#include <unistd.h>

#include <algorithm>
#include <cstdio>
#include <map>
#include <memory>
#include <string>
#include <vector>

using quorix::Configlet::FirmwareUpdater;
using quorix::Configlet::HostKeyStore;
using quorix::Configlet::SshClient;
using quorix::testsupport::NetnsTopology;
using quorix::testsupport::UnitSshFixture;

namespace {

// Both addresses are on the unit side of the link that prepare() builds. Our client and the plain
// libssh2 loop connect to unitAddress with the root password. Every scp goes to
// publicKeyOnlyAddress with the fixture's client key.
const QHostAddress unitAddress(QStringLiteral("10.231.9.2"));
const QHostAddress publicKeyOnlyAddress(QStringLiteral("10.231.9.3"));
// 268435456 bytes. The summary divides this by 1e6 for MB/s, so an upload with a 2 s median shows
// as about 134.2 MB/s.
const qint64 fileSize = 256 * 1024 * 1024;
// Each case is registered this many times with one iteration each, so each median is taken over
// five wall times.
const int repetitions = 5;
// What libssh2 1.10 negotiates with OpenSSH 9.2 (its first choices that the server offers).
const char* const cipher = "aes128-ctr";
// Only scp receives this MAC, through its MACs option. Our client and the plain loop negotiate
// theirs, as the comment above describes.
const char* const mac = "hmac-sha2-256";
// Written by Upload/Ours and read back by both download cases, so in each round the uploads must
// run before the downloads.
const QString remoteUpload = QStringLiteral("/tmp/upload");
// Shared by the two scp upload cases; each case removes the file before its timed run.
const QString remoteScp = QStringLiteral("/tmp/upload-scp");
// The number of random bytes in the bundle's pad member. bundle() checks that the write returned
// exactly this count.
const qint64 bundlePadding = 64 * 1024 * 1024;
const QString remoteBundleCopy = QStringLiteral("/tmp/upload-bundle");
// BM_FirmwareUpdate_Job polls every 200 ms, which gives about 100 tries before it gives up.
const int daemonWaitMs = 20000;

// Ends the whole process with status 1, so main never tears down the unit and topology.
// SkipWithError, by contrast, fails only the one case.
[[noreturn]] void fail(const QString& reason) {
    std::fprintf(stderr, "bench_ssh: %s\n", qPrintable(reason));
    std::exit(1);
}

// State shared by every benchmark, filled once by prepare(). The unique_ptrs let main stop the
// unit and then remove the topology in that order. Only our client and the plain loop use user and
// password.
struct Setup {
    std::unique_ptr<NetnsTopology> topology;
    std::unique_ptr<UnitSshFixture> unit;
    std::unique_ptr<QTemporaryDir> dir;
    QSharedPointer<HostKeyStore> keys;
    QString localFile;
    QString user = QStringLiteral("root");
    QString password = QString::fromLatin1(UnitSshFixture::defaultRootPassword);
};

// A function-local static, so it is built on first use and lives until the process exits.
Setup& setup() {
    static Setup instance;
    return instance;
}

// Seconds per repetition, appended by timed() in the order the rounds ran.
struct Times {
    std::vector<double> wall;
    std::vector<double> cpu;
};

// Peak resident memory growth in MiB per repetition, by benchmark name, for the summary.
std::map<std::string, std::vector<double>>& peakGrowths() {
    // Only BM_FirmwareUpdate_Job records here. BM_Upload_Ours reports its growth only as a
    // benchmark counter.
    static std::map<std::string, std::vector<double>> instance;
    return instance;
}

// Seconds per repetition, by benchmark name, for the summary.
std::map<std::string, Times>& times() {
    static std::map<std::string, Times> instance;
    return instance;
}

// The CPU time of this process and of its ended children (scp and its ssh), that is of the client side.
double clientCpuSeconds() {
    // RUSAGE_CHILDREN covers only children that have ended and been waited for, so scp has to
    // finish inside body for its time to count. Example: utime {1 s, 250000 µs} and stime {0 s,
    // 500000 µs} give 1 + 0.75 = 1.75 s.
    double seconds = 0;
    for (const int who : {RUSAGE_SELF, RUSAGE_CHILDREN}) {
        rusage usage{};
        getrusage(who, &usage);
        seconds += double(usage.ru_utime.tv_sec + usage.ru_stime.tv_sec) +
                   double(usage.ru_utime.tv_usec + usage.ru_stime.tv_usec) / 1e6;
    }
    return seconds;
}

// Takes the vector by value, so sorting leaves the caller's order alone. An empty vector gives 0,
// which rate() turns into 0 MB/s. Examples: {3,1,2} gives 2, and {4,1,3,2} gives (2+3)/2 = 2.5.
double median(std::vector<double> values) {
    if (values.empty())
        return 0;
    std::sort(values.begin(), values.end());
    const size_t middle = values.size() / 2;
    return values.size() % 2 ? values[middle] : (values[middle - 1] + values[middle]) / 2;
}

// Returns the number from a line such as "VmHWM:   123456 kB", here 123456 KiB. The prefix
// includes the colon, so a field whose name only begins with the one asked for does not match. An
// unreadable file or a missing field gives 0.
qint64 statusKiB(const char* field) {
    QFile status(QStringLiteral("/proc/self/status"));
    if (!status.open(QIODevice::ReadOnly))
        return 0;
    const QByteArray prefix = QByteArray(field) + ':';
    for (const QByteArray& line : status.readAll().split('\n')) {
        if (line.startsWith(prefix))
            return line.mid(prefix.size()).trimmed().split(' ').constFirst().toLongLong();
    }
    return 0;
}

// Sets the peak resident size (VmHWM) back to the current one.
void resetPeakResident() {
    QFile clearRefs(QStringLiteral("/proc/self/clear_refs"));
    // Anything but a one-byte write ends the program, because otherwise the growth figures would
    // be measured from an older peak.
    if (!clearRefs.open(QIODevice::WriteOnly) || clearRefs.write("5") != 1)
        fail(QStringLiteral("cannot reset the peak resident size: %1").arg(clearRefs.errorString()));
}

// The steps run in order: check the isolation, build the link and the second unit address, start
// sshd, then make the temporary folder and the random file. All of this happens before
// registration and running, so every case finds the unit up and the file in place.
void prepare() {
    Setup& s = setup();
    QString reason;
    if (!NetnsTopology::verifyIsolated(&reason))
        fail(QStringLiteral("run as root under tools/netns-run --units 1 (%1)").arg(reason));
    s.topology = std::make_unique<NetnsTopology>();
    const QString unitNs = s.topology->unitNamespaces().value(0);
    if (!s.topology->link(1, unitNs, QStringLiteral("10.231.9.1/24"), unitAddress.toString() + "/24") ||
        !s.topology->ip(unitNs, {"addr", "add", publicKeyOnlyAddress.toString() + "/24", "dev", "qxu1"}))
        fail(s.topology->errorString());
    s.unit = std::make_unique<UnitSshFixture>(
        unitNs, UnitSshFixture::Addresses{unitAddress, publicKeyOnlyAddress, {}});
    if (!s.unit->start())
        fail(s.unit->errorString());
    // Beside the fixture's folder, so that tools/netns-run removes it after a crash.
    s.dir = std::make_unique<QTemporaryDir>(
        QStringLiteral("/dev/shm/%1-bench-XXXXXX").arg(s.topology->pcNamespace()));
    if (!s.dir->isValid())
        fail(s.dir->errorString());
    // One store, shared through the pointer by every SshClient and by the firmware job, each
    // checking the same IP identity.
    s.keys = QSharedPointer<HostKeyStore>::create(s.dir->filePath(QStringLiteral("unit-host-keys")));
    s.localFile = s.dir->filePath(QStringLiteral("random.bin"));
    QFile random(QStringLiteral("/dev/urandom"));
    QFile file(s.localFile);
    if (!random.open(QIODevice::ReadOnly | QIODevice::Unbuffered) || !file.open(QIODevice::WriteOnly))
        fail(QStringLiteral("cannot write %1").arg(s.localFile));
    // The file is copied in reads of 1 MiB, 256 of them when each read is full. An empty read or a
    // short write aborts the program.
    for (qint64 written = 0; written < fileSize;) {
        const QByteArray block = random.read(1024 * 1024);
        if (block.isEmpty() || file.write(block) != block.size())
            fail(QStringLiteral("cannot write %1: %2").arg(s.localFile, file.errorString()));
        written += block.size();
    }
}

// The unit's /tmp is the fixture's tmp folder.
QString unitSide(const QString& remotePath) {
    // Joins the fixture's folder with the absolute remote path, so "/tmp/upload" maps to <fixture
    // folder>/tmp/upload on this machine.
    return setup().unit->directory() + remotePath;
}

bool sameContents(const QString& a, const QString& b) {
    QProcess cmp;
    cmp.start(QStringLiteral("cmp"), {"-s", a, b});
    // Only a normal exit with code 0 within 60 s counts as the same. A timeout, a crash or any
    // difference counts as not the same.
    return cmp.waitForFinished(60000) && cmp.exitStatus() == QProcess::NormalExit && cmp.exitCode() == 0;
}

void checkTransferred(benchmark::State& state, const QString& copy) {
    // Called after the timed loop, so the comparison is outside the measured time. A mismatch
    // fails the case, but its times are already in times().
    if (!sameContents(setup().localFile, copy))
        state.SkipWithError(qPrintable(QStringLiteral("%1 differs from the file sent").arg(copy)));
}

void scp(benchmark::State& state, QStringList arguments) {
    const Setup& s = setup();
    // The case's own arguments come after the common ones. "-F /dev/null" ignores any user config,
    // BatchMode and strict host key checking keep a prompt from stalling a run, and the cipher and
    // MAC are fixed. A failure or the 10-minute timeout fails the case and reports scp's merged
    // output.
    arguments = QStringList{"-F", "/dev/null",
                            "-i", s.unit->clientKeyPath(),
                            "-o", "UserKnownHostsFile=" + s.unit->knownHostsPath(),
                            "-o", "StrictHostKeyChecking=yes",
                            "-o", "BatchMode=yes",
                            "-c", cipher,
                            "-o", QStringLiteral("MACs=%1").arg(mac)} +
                arguments;
    QProcess process;
    process.setProcessChannelMode(QProcess::MergedChannels);
    process.start(QStringLiteral("scp"), arguments);
    if (!process.waitForFinished(600000) || process.exitStatus() != QProcess::NormalExit ||
        process.exitCode() != 0)
        state.SkipWithError(qPrintable(QStringLiteral("scp %1 failed: %2 %3")
                                           .arg(arguments.join(u' '), process.errorString(),
                                                QString::fromLocal8Bit(process.readAll()))));
}

// The model of the first processor listed, for the summary's header, or empty if /proc/cpuinfo
// cannot be read or has no model line.
QString processorModel() {
    QFile cpuinfo(QStringLiteral("/proc/cpuinfo"));
    if (!cpuinfo.open(QIODevice::ReadOnly))
        return QString();
    for (const QByteArray& line : cpuinfo.readAll().split('\n')) {
        if (line.startsWith("model name"))
            return QString::fromLatin1(line.mid(line.indexOf(':') + 1).trimmed());
    }
    return QString();
}

QString remoteSpec(const QString& path) {
    // For example, remoteSpec("/tmp/upload-scp") gives
    // root@<publicKeyOnlyAddress>:/tmp/upload-scp.
    return QStringLiteral("root@%1:%2").arg(publicKeyOnlyAddress.toString(), path);
}

// Our client through one whole session; step runs between connect and disconnect.
template <typename Step>
void ours(benchmark::State& state, const Step& step) {
    const Setup& s = setup();
    // A fresh client on every call, so each repetition's time includes init, handshake and
    // password authentication.
    SshClient client;
    client.setHostKeyCheck(s.keys, HostKeyStore::ipIdentity(unitAddress.toString()));
    // The checks short-circuit: if init, connect or step fails, disconnect and cleanup are skipped
    // and the client's error text is reported.
    if (!client.init() || !client.connectToHost(unitAddress, s.user, s.password) || !step(client)) {
        state.SkipWithError(qPrintable(client.errorString()));
        return;
    }
    client.disconnectFromHost();
    client.cleanup();
}

// Runs one repetition of body, timed as wall time, with the bytes moved per second.
template <typename Body>
void timed(benchmark::State& state, const char* name, qint64 bytes, const Body& body) {
    // With Iterations(1) the body runs once per registration. SetIterationTime goes with
    // UseManualTime, so the report shows this QElapsedTimer wall time.
    for (auto _ : state) {
        // The CPU readings bracket body. For scp cases they include the ended children; for our
        // cases they cover only this process.
        const double cpuBefore = clientCpuSeconds();
        QElapsedTimer clock;
        clock.start();
        body();
        const double seconds = double(clock.nsecsElapsed()) / 1e9;
        const double cpu = clientCpuSeconds() - cpuBefore;
        state.SetIterationTime(seconds);
        times()[name].wall.push_back(seconds);
        times()[name].cpu.push_back(cpu);
        state.counters["client CPU s"] = cpu;
    }
    // kIsRate divides bytes × iterations by the manual time. The set-up cases pass 0 and get no
    // MB/s counter.
    if (bytes > 0)
        state.counters["MB/s"] =
            benchmark::Counter(double(bytes) * double(state.iterations()) / 1e6, benchmark::Counter::kIsRate);
}

void BM_Upload_Ours(benchmark::State& state) {
    const Setup& s = setup();
    // Removing the old copy means a stale file cannot pass checkTransferred.
    QFile::remove(unitSide(remoteUpload));
    // Growth is VmHWM minus the VmRSS taken here, in MiB. For example, 393216 KiB − 131072 KiB
    // gives 256 MiB.
    resetPeakResident();
    const qint64 residentBefore = statusKiB("VmRSS");
    timed(state, "Upload/Ours", fileSize, [&] {
        ours(state,
             [&](SshClient& client) { return client.sendFileToHost(s.localFile, remoteUpload, 0644); });
    });
    state.counters["peak RSS growth MiB"] = double(statusKiB("VmHWM") - residentBefore) / 1024.0;
    checkTransferred(state, unitSide(remoteUpload));
}

// The floor: libssh2 alone, blocking, 256 KiB writes, no host key check nor signals.
bool plainUpload(QString* reason) {
    const Setup& s = setup();
    QFile file(s.localFile);
    if (!file.open(QIODevice::ReadOnly)) {
        *reason = file.errorString();
        return false;
    }
    // Plain blocking TCP to port 22 of unitAddress, with no host key check.
    const int fd = ::socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
    sockaddr_in remote{};
    remote.sin_family = AF_INET;
    remote.sin_port = htons(22);
    remote.sin_addr.s_addr = htonl(unitAddress.toIPv4Address());
    LIBSSH2_SESSION* session = nullptr;
    LIBSSH2_CHANNEL* channel = nullptr;
    const QByteArray user = s.user.toLatin1();
    const QByteArray password = s.password.toLatin1();
    // Each step runs only if the one before succeeded. session and channel stay null from the
    // first failure on, and the cleanup below tests them for that.
    bool sent = fd >= 0 && ::connect(fd, reinterpret_cast<const sockaddr*>(&remote), sizeof remote) == 0 &&
                (session = libssh2_session_init()) && libssh2_session_handshake(session, fd) == 0 &&
                libssh2_userauth_password(session, user.constData(), password.constData()) == 0 &&
                (channel = libssh2_scp_send64(session, "/tmp/upload-plain", 0644, file.size(), 0, 0));
    // One 256 KiB buffer, reused for every read. The inner loop writes until the whole chunk is
    // taken, since a write may accept only part of it.
    QByteArray chunk(256 * 1024, Qt::Uninitialized);
    for (qint64 n = 0; sent && (n = file.read(chunk.data(), chunk.size())) > 0;) {
        for (qint64 offset = 0; sent && offset < n;) {
            const ssize_t written =
                libssh2_channel_write(channel, chunk.constData() + offset, size_t(n - offset));
            sent = written >= 0;
            offset += written;
        }
    }
    if (channel) {
        // Sending EOF, waiting for the remote EOF and waiting for the close mean the timed part
        // ends only after the server closes the channel.
        sent = sent && libssh2_channel_send_eof(channel) == 0 && libssh2_channel_wait_eof(channel) == 0 &&
               libssh2_channel_wait_closed(channel) == 0;
        libssh2_channel_free(channel);
    }
    if (session) {
        if (!sent) {
            char* message = nullptr;
            // The error text is read before the session is disconnected and freed.
            libssh2_session_last_error(session, &message, nullptr, 0);
            *reason = QString::fromLocal8Bit(message);
        }
        libssh2_session_disconnect(session, "done");
        libssh2_session_free(session);
    }
    if (fd >= 0)
        ::close(fd);
    return sent;
}

void BM_Upload_PlainLibssh2(benchmark::State& state) {
    // A file name of its own, so that remoteUpload, which the downloads read, is left alone.
    QFile::remove(unitSide(QStringLiteral("/tmp/upload-plain")));
    timed(state, "Upload/PlainLibssh2", fileSize, [&] {
        QString reason;
        if (!plainUpload(&reason))
            state.SkipWithError(qPrintable(QStringLiteral("plain libssh2 upload failed: %1").arg(reason)));
    });
    checkTransferred(state, unitSide(QStringLiteral("/tmp/upload-plain")));
}

void BM_Upload_ScpO(benchmark::State& state) {
    QFile::remove(unitSide(remoteScp));
    timed(state, "Upload/ScpO", fileSize, [&] {
        // -O makes scp use the SCP protocol, as ours does. The next case leaves it out and so uses
        // SFTP.
        scp(state, {"-O", setup().localFile, remoteSpec(remoteScp)});
    });
    checkTransferred(state, unitSide(remoteScp));
}

void BM_Upload_ScpSftp(benchmark::State& state) {
    QFile::remove(unitSide(remoteScp));
    timed(state, "Upload/ScpSftp", fileSize, [&] { scp(state, {setup().localFile, remoteSpec(remoteScp)}); });
    checkTransferred(state, unitSide(remoteScp));
}

void BM_Download_Ours(benchmark::State& state) {
    // Reads remoteUpload, which Upload/Ours wrote earlier in the same round, so comparing it with
    // the local random file checks the round trip. Removing the local copy afterwards means each
    // round checks a fresh download.
    const QString local = setup().dir->filePath(QStringLiteral("download.bin"));
    timed(state, "Download/Ours", fileSize, [&] {
        ours(state, [&](SshClient& client) { return client.receiveFileFromHost(remoteUpload, local); });
    });
    checkTransferred(state, local);
    QFile::remove(local);
}

void BM_Download_ScpO(benchmark::State& state) {
    const QString local = setup().dir->filePath(QStringLiteral("download-scp.bin"));
    // The same round trip as the case above, through scp in SCP mode.
    timed(state, "Download/ScpO", fileSize, [&] { scp(state, {"-O", remoteSpec(remoteUpload), local}); });
    checkTransferred(state, local);
    QFile::remove(local);
}

// Set-up alone: our session without a transfer, scp -O of an empty file.
void BM_Setup_Ours(benchmark::State& state) {
    // Passes 0 bytes, and the step does nothing between connect and disconnect, so only the
    // session set-up is timed.
    timed(state, "Setup/Ours", 0, [&] { ours(state, [](SshClient&) { return true; }); });
}

void BM_Setup_ScpO(benchmark::State& state) {
    const QString empty = setup().dir->filePath(QStringLiteral("empty"));
    // The empty local file is made on each registration, and every repetition overwrites
    // /tmp/empty on the unit.
    QFile(empty).open(QIODevice::WriteOnly);
    timed(state, "Setup/ScpO", 0, [&] {
        scp(state, {"-O", empty, remoteSpec(QStringLiteral("/tmp/empty"))});
    });
}

// A firmware bundle of 64 MiB and a little more: the version, the steps and the first 64 MiB of the random
// file, which gzip cannot shrink. Made once.
const QString& bundle() {
    // Cached in a static: the first caller builds the bundle and later callers get the same path,
    // printSummary included. A failure ends the program.
    static QString path;
    if (!path.isEmpty())
        return path;
    const Setup& s = setup();
    const QDir work(s.dir->filePath(QStringLiteral("bundle")));
    QFile random(s.localFile);
    QFile version(work.filePath(QStringLiteral("version")));
    QFile steps(work.filePath(QStringLiteral("steps")));
    QFile pad(work.filePath(QStringLiteral("pad")));
    // Each member's write is checked by its byte count: 6 for the version, 2 for the steps, and
    // bundlePadding for pad, which holds the first bytes of the random file.
    if (!QDir().mkpath(work.path()) || !random.open(QIODevice::ReadOnly) ||
        !version.open(QIODevice::WriteOnly) || version.write("6.2.0\n") != 6 ||
        !steps.open(QIODevice::WriteOnly) || steps.write("4\n") != 2 || !pad.open(QIODevice::WriteOnly) ||
        pad.write(random.read(bundlePadding)) != bundlePadding)
        fail(QStringLiteral("cannot write the bundle's members in %1").arg(work.path()));
    // The members are closed before tar runs, so their contents are flushed.
    version.close();
    steps.close();
    pad.close();
    const QString made = s.dir->filePath(QStringLiteral("bundle.tar.gz"));
    QProcess tar;
    // -C with relative names puts version, steps and pad at the top level of the archive.
    tar.start(QStringLiteral("tar"), {"-czf", made, "-C", work.path(), "version", "steps", "pad"});
    if (!tar.waitForFinished(120000) || tar.exitStatus() != QProcess::NormalExit || tar.exitCode() != 0)
        fail(QStringLiteral("tar could not make the bundle: %1").arg(QString::fromLocal8Bit(tar.readAll())));
    path = made;
    return path;
}

void BM_UploadBundle_Ours(benchmark::State& state) {
    const QString& file = bundle();
    QFile::remove(unitSide(remoteBundleCopy));
    // The byte count is the size of the compressed bundle. The summary subtracts this case's
    // median from the job's median.
    timed(state, "UploadBundle/Ours", QFileInfo(file).size(), [&] {
        ours(state, [&](SshClient& client) { return client.sendFileToHost(file, remoteBundleCopy, 0644); });
    });
}

void BM_FirmwareUpdate_Job(benchmark::State& state) {
    const Setup& s = setup();
    const QString& file = bundle();
    // The maintenance program runs (the unit starts it once the flag is there); after an update the unit
    // restarts it, and the next update waits for that.
    if (!s.unit->setKnob(QStringLiteral("autostart"), QStringLiteral(""))) {
        state.SkipWithError(qPrintable(s.unit->errorString()));
        return;
    }
    QElapsedTimer waited;
    waited.start();
    // Polls until pidof succeeds on the unit, giving up after daemonWaitMs.
    while (!s.unit->runOnUnit(QStringLiteral("pidof qx5200_deviceconfigurator"))) {
        if (waited.elapsed() > daemonWaitMs) {
            state.SkipWithError("the maintenance program did not run again");
            return;
        }
        QThread::msleep(200);
    }
    if (!s.unit->setKnob(QStringLiteral("update.step-delay"), QStringLiteral("0"))) {
        state.SkipWithError(qPrintable(s.unit->errorString()));
        return;
    }
    // The peak is reset after the wait, so only the job's own run counts toward growth.
    resetPeakResident();
    const qint64 residentBefore = statusKiB("VmRSS");
    timed(state, "FirmwareUpdate/Job", QFileInfo(file).size(), [&] {
        auto* job = new FirmwareUpdater;
        job->setHostKeyCheck(s.keys, HostKeyStore::ipIdentity(unitAddress.toString()));
        // code starts at -1, so a job that never emits finished counts as failed.
        int code = -1;
        QString text;
        // The lambda takes code and text by reference. The job is the connection's context, so the
        // connection goes away with the job.
        QObject::connect(job, &FirmwareUpdater::finished, job, [&](int errorCode, const QString& errorText) {
            code = errorCode;
            text = errorText;
        });
        // code is read as soon as runUpdate returns. If finished has not been emitted by then,
        // code is still -1 and the case fails.
        job->runUpdate(unitAddress.toString(), file);
        // Delivers pending deferred deletions now, because no event loop runs during the
        // benchmark.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        if (code != 0)
            state.SkipWithError(qPrintable(QStringLiteral("the update failed: %1 %2").arg(code).arg(text)));
    });
    // The same growth formula as BM_Upload_Ours, also kept for the summary's median.
    const double growth = double(statusKiB("VmHWM") - residentBefore) / 1024.0;
    state.counters["peak RSS growth MiB"] = growth;
    peakGrowths()["FirmwareUpdate/Job"].push_back(growth);
}

void registerAll() {
    const struct {
        const char* name;
        void (*function)(benchmark::State&);
    } table[] = {{"Upload/Ours", BM_Upload_Ours},
                 {"Upload/PlainLibssh2", BM_Upload_PlainLibssh2},
                 {"Upload/ScpO", BM_Upload_ScpO},
                 {"Upload/ScpSftp", BM_Upload_ScpSftp},
                 {"Download/Ours", BM_Download_Ours},
                 {"Download/ScpO", BM_Download_ScpO},
                 {"Setup/Ours", BM_Setup_Ours},
                 {"Setup/ScpO", BM_Setup_ScpO},
                 {"UploadBundle/Ours", BM_UploadBundle_Ours},
                 {"FirmwareUpdate/Job", BM_FirmwareUpdate_Job}};
    // Round by round rather than each case's repetitions in a row: the load of a shared machine drifts,
    // and it must not favour whichever side runs first. The uploads come first, the downloads read them.
    for (int round = 0; round < repetitions; ++round) {
        // Five rounds of ten registrations each, 50 runs in all. Each run has one iteration,
        // manual time and times shown in milliseconds.
        for (const auto& row : table)
            benchmark::RegisterBenchmark(row.name, row.function)
                ->Iterations(1)
                ->UseManualTime()
                ->Unit(benchmark::kMillisecond);
    }
}

void printSummary() {
    // Divides fileSize by the median wall time, so it applies only to the 256 MiB cases. For
    // example, a median of 2.5 s gives 268.4 / 2.5 ≈ 107.4 MB/s.
    const auto rate = [](const char* name) {
        const double seconds = median(times()[name].wall);
        return seconds > 0 ? double(fileSize) / 1e6 / seconds : 0.0;
    };
    const auto milliseconds = [](const char* name) { return median(times()[name].wall) * 1e3; };
    const auto cpu = [](const char* name) { return median(times()[name].cpu); };
    const double ours = rate("Upload/Ours");
    const double scpO = rate("Upload/ScpO");
    std::printf("\nMedians of %d, %lld MiB, cipher %s, MAC %s; %s, %d cores, %s, kernel %s:\n", repetitions,
                fileSize / (1024 * 1024), cipher, mac, qPrintable(processorModel()),
                QThread::idealThreadCount(), qPrintable(QSysInfo::prettyProductName()),
                qPrintable(QSysInfo::kernelVersion()));
    std::printf(
        "  upload    ours %.1f MB/s, scp -O %.1f MB/s, ratio ours/scp -O %.3f; scp (SFTP) %.1f MB/s\n", ours,
        scpO, scpO > 0 ? ours / scpO : 0.0, rate("Upload/ScpSftp"));
    std::printf("  floor     plain libssh2 loop %.1f MB/s\n", rate("Upload/PlainLibssh2"));
    std::printf("  client CPU per upload: ours %.2f s, plain libssh2 %.2f s, scp -O (scp and ssh) %.2f s\n",
                cpu("Upload/Ours"), cpu("Upload/PlainLibssh2"), cpu("Upload/ScpO"));
    std::printf("  download  ours %.1f MB/s, scp -O %.1f MB/s\n", rate("Download/Ours"),
                rate("Download/ScpO"));
    std::printf("  set-up    ours %.1f ms, scp -O %.1f ms\n", milliseconds("Setup/Ours"),
                milliseconds("Setup/ScpO"));
    // The job's added time is the difference of two medians, which is not the median of per-round
    // differences.
    const double job = median(times()["FirmwareUpdate/Job"].wall);
    const double upload = median(times()["UploadBundle/Ours"].wall);
    std::printf("  firmware update job with a %.1f MiB bundle %.2f s, our upload of it %.2f s: the job adds "
                "%.2f s; peak RSS growth during the job %.1f MiB\n",
                double(QFileInfo(bundle()).size()) / (1024 * 1024), job, upload, job - upload,
                median(peakGrowths()["FirmwareUpdate/Job"]));
}

} // namespace

int main(int argc, char** argv) {
    QCoreApplication app(argc, argv);
    // Only errors are logged, so the client's logging does not interleave with the benchmark
    // output.
    log4cxx::LogManager::getRootLogger()->setLevel(log4cxx::Level::getError());
    // Initialize takes Benchmark's own flags out of argv. Any argument left over ends the program
    // with status 1, before any set-up.
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv))
        return 1;
    prepare();
    registerAll();
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    // Printed after Shutdown, from the times that timed() gathered during the runs.
    printSummary();
    // The unit is stopped before the topology it runs in is removed.
    setup().unit.reset();
    setup().topology.reset();
    return 0;
}
