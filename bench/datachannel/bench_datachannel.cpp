// End-to-end data channel: one DeviceConnection, connected to a unit on a loopback address, feeding the
// protocol dispatcher, while a peer process floods it.
//   --mode udp: the simulator plays the unit's control side; the peer sends alive indications from the
//               unit's address to the connection's data socket at --rate datagrams per second.
//   --mode tcp: the peer is the unit's control side and writes framed alive indications as fast as the
//               connection takes them.
// Reports what arrived per second, the loss, the CPU time of this process per datagram (or per MiB) and
// the longest gap of a 1 ms timer, that is the longest stall of the event loop. Run by hand on a Release
// build; loopback addresses only.
#include "CountingAppender.h"
#include "QX5200Protocol/ISubProtocol.h"
#include "QX5200Protocol/QX5200Protocol.h"
#include "device/DeviceConnection.h"
#include "device/SharedDataSocket.h"
#include "unitsim/DataStreamModel.h"
#include "unitsim/UnitSimulator.h"

#include <QCommandLineParser>
#include <QCoreApplication>
#include <QElapsedTimer>
#include <QEventLoop>
#include <QProcess>
#include <QTcpSocket>
#include <QTimer>
#include <QUdpSocket>
#include <QVariant>

#include <log4cxx/appenderskeleton.h>
#include <log4cxx/logger.h>

#include <sys/resource.h>
#include <time.h>

#include <cstdio>
#include <functional>
#include <memory>

using quorix::Application::Device;
using quorix::Application::DeviceConnection;

using quorix::bench::CountingAppender;

namespace {

// Counts the alive messages the dispatcher hands to this registered sub-protocol; the reports
// print the count as "decoded", so a difference from what arrived is messages that came in but
// were not decoded as alive indications.
class CountingSubProtocol : public quorix::QX5200Protocol::ISubProtocol {
public:
    long alive = 0;
    void processAliveMessage(common_messages::general::CAliveType&) override { ++alive; }
};

// Measures only the calling thread's CPU clock, not the whole process, so StallMeter sees just the
// event-loop thread's work; seconds times 1e9 plus the nanosecond part, e.g. 2 s and 500 ns give
// 2000000500.
qint64 threadCpuNanoseconds() {
    timespec now{};
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &now);
    return qint64(now.tv_sec) * 1000000000 + now.tv_nsec;
}

// The largest gap between ticks of a 1 ms timer, in wall time and in the CPU time this thread spent in
// it: a wall gap well above its CPU gap is time the thread waited for a core, not work of one turn.
class StallMeter : public QObject {
public:
    // PreciseTimer keeps the 1 ms interval at millisecond accuracy, so a tick gap far above 1 ms
    // means the event loop did not come back to the timer in that time.
    StallMeter() {
        m_timer.setTimerType(Qt::PreciseTimer);
        m_timer.setInterval(1);
        connect(&m_timer, &QTimer::timeout, this, [this] {
            const qint64 cpu = threadCpuNanoseconds();
            // Wall nanoseconds since the previous tick, or since start() for the first tick; e.g.
            // a tick 60 ms late gives 60000000, which can become the longest stall and also counts
            // as one gap over 50 ms.
            const qint64 gap = m_clock.nsecsElapsed();
            // The time is taken before m_largest is raised, so the comparison still sees the old
            // maximum; it holds milliseconds from start() to the end of the longest gap.
            if (gap > m_largest)
                m_largestAt = m_since.elapsed();
            m_largest = qMax(m_largest, gap);
            m_over50ms += gap > 50000000;
            // This thread's CPU time over the same tick interval; its maximum is tracked
            // separately, so it may come from a different gap than the longest wall gap.
            m_largestCpu = qMax(m_largestCpu, cpu - m_cpu);
            // Both baselines move to this tick, so every figure covers exactly one tick-to-tick
            // interval.
            m_clock.restart();
            m_cpu = cpu;
        });
    }
    // Resets the maxima and the baselines; the first gap is measured from this call.
    void start() {
        m_largest = 0;
        m_largestCpu = 0;
        m_over50ms = 0;
        m_clock.start();
        m_since.start();
        m_cpu = threadCpuNanoseconds();
        m_timer.start();
    }
    void stop() { m_timer.stop(); }
    // Gaps are kept in nanoseconds and printed in ms (divided by 1e6); the time of the longest
    // stall is kept in ms and printed in seconds (divided by 1e3).
    void print() const {
        std::printf("  longest event-loop stall %.1f ms, %.2f s after the start; largest cpu gap %.1f ms; "
                    "%d gaps over 50 ms\n",
                    double(m_largest) / 1e6, double(m_largestAt) / 1e3, double(m_largestCpu) / 1e6,
                    m_over50ms);
    }

private:
    QTimer m_timer;
    QElapsedTimer m_clock;
    // Runs from start() without restarting, unlike m_clock, which restarts on every tick.
    QElapsedTimer m_since;
    qint64 m_largestAt = 0;
    // Thread CPU time at the previous tick, the baseline for the next CPU gap.
    qint64 m_cpu = 0;
    qint64 m_largest = 0;
    qint64 m_largestCpu = 0;
    int m_over50ms = 0;
};

double cpuSeconds() {
    rusage usage{};
    getrusage(RUSAGE_SELF, &usage);
    return double(usage.ru_utime.tv_sec + usage.ru_stime.tv_sec) +
           double(usage.ru_utime.tv_usec + usage.ru_stime.tv_usec) / 1e6;
}

// Processes events in slices of at most 10 ms until the condition holds, so the connection's and
// QProcess's signals can advance while waiting. The condition is checked before the clock, so a
// condition that is already true returns true even with a timeout of 0; false means more than
// timeoutMs passed.
bool waitFor(const std::function<bool()>& condition, int timeoutMs) {
    QElapsedTimer clock;
    clock.start();
    while (!condition()) {
        if (clock.elapsed() > timeoutMs)
            return false;
        QCoreApplication::processEvents(QEventLoop::AllEvents, 10);
    }
    return true;
}

// Runs the event loop until nothing has arrived for quietMs.
void drain(const long& counter, int quietMs) {
    // Starting at -1 makes the outer loop run at least once, even when the counter is still 0. The
    // counter is taken by reference, so it sees increments made by slots during processEvents.
    // Every pass spins quietMs; if anything arrived in that pass, another pass follows. With 200
    // ms, a datagram at 150 ms means at least 400 ms in all.
    long seen = -1;
    while (seen != counter) {
        seen = counter;
        QElapsedTimer clock;
        clock.start();
        while (clock.elapsed() < quietMs)
            QCoreApplication::processEvents(QEventLoop::AllEvents, quietMs);
    }
}

// The peer's "sent <count> <seconds>".
bool parsePeerReport(QProcess& peer, double* sent, double* seconds) {
    // Only the last line of the peer's output is used, so a leading "listening" line in tcp mode
    // is ignored; e.g. "listening\nsent 500000 5.001\n" yields sent, 500000, 5.001. Empty or other
    // output returns false.
    const QList<QByteArray> words = peer.readAllStandardOutput().trimmed().split('\n').last().split(' ');
    if (words.size() != 3 || words.at(0) != "sent")
        return false;
    *sent = words.at(1).toDouble();
    *seconds = words.at(2).toDouble();
    return true;
}

// Wires one DeviceConnection to one protocol dispatcher: TCP and UDP data are counted and passed
// into the protocol, and the protocol's outgoing TCP data is sent back over the connection.
struct Receiver {
    // The comma expression sets the address on info before the connection is built from it; info
    // is declared before connection, so it is already constructed at that point.
    explicit Receiver(const QHostAddress& address)
        : info(quorix::Scanlet::DeviceInfoPtr::create())
        , connection((info->setDeviceIP(address), info)) {
        // Registered before any signal is connected, so no alive message can arrive before the
        // counter is in place.
        protocol.registerSubProtocol(&subProtocol);
        QObject::connect(&connection, &DeviceConnection::newTcpDataReceived, &protocol,
                         [this](const QByteArray& data) {
                             // Counted before decoding; tcp mode drains on this byte count.
                             bytes += data.size();
                             protocol.processTcpData(data);
                         });
        QObject::connect(&connection, &DeviceConnection::newUdpDataReceived, &protocol,
                         [this](const QByteArray& data) {
                             // udp mode drains on this datagram count and computes loss from it.
                             ++datagrams;
                             protocol.processUdpData(data);
                         });
        QObject::connect(&protocol, &quorix::QX5200Protocol::QX5200Protocol::sendTcpData, &connection,
                         &DeviceConnection::sendTcpDataToHost);
        // The connection is initialised and detection enabled here, while the run functions start
        // connecting afterwards with activateDeviceConnection.
        connection.init();
        connection.enableBrokenConnectionDetection(true);
    }
    // Ends the connection while the protocol and sub-protocol it feeds still exist.
    ~Receiver() { connection.done(); }

    quorix::Scanlet::DeviceInfoPtr info;
    DeviceConnection connection;
    quorix::QX5200Protocol::QX5200Protocol protocol;
    CountingSubProtocol subProtocol;
    long bytes = 0;
    long datagrams = 0;
};

QString peerProgram() {
    return QCoreApplication::applicationDirPath() + QStringLiteral("/datachannel_peer");
}

// The simulator answers the control side while the peer process floods the data socket, so the
// receiver's measurements do not include the sender's work.
int runDatagrams(const QHostAddress& address, long rate, double seconds) {
    quorix::Simulator::UnitProfile profile = quorix::Simulator::UnitProfile::forUnit(0);
    profile.address = address;
    quorix::Simulator::UnitSimulator unit(profile);
    if (!unit.start()) {
        std::fprintf(stderr, "the simulated unit cannot start on %s\n", qPrintable(address.toString()));
        return 1;
    }
    // With the simulator's own stream stopped, only the peer's datagrams reach the counter, so
    // "received" can be compared with the peer's "sent".
    unit.dataStream().stop();
    Receiver receiver(address);
    receiver.connection.activateDeviceConnection();
    // Both the control link and the local host have to be available before the peer may start
    // sending.
    if (!waitFor(
            [&] { return receiver.connection.isConnected() && receiver.connection.islocalHostAvailable(); },
            10000)) {
        std::fprintf(stderr, "no connection to the simulated unit\n");
        return 1;
    }
    // The shared data socket listens on every local address; the unit sends to the control link's one.
    const QHostAddress dataAddress = receiver.connection.findChild<QTcpSocket*>()->localAddress();

    QProcess peer;
    StallMeter stalls;
    // The CPU baseline is taken before the peer starts, so the whole flood and the drain after it
    // are counted.
    const double cpuBefore = cpuSeconds();
    stalls.start();
    peer.start(peerProgram(), {QStringLiteral("udp"), address.toString(), dataAddress.toString(),
                               QString::number(receiver.connection.supervisionMessagesPort()),
                               QString::number(rate), QString::number(seconds)});
    // The time allowed is the flood length plus 10 s, e.g. 15000 ms for a 5 s flood.
    if (!waitFor([&] { return peer.state() == QProcess::NotRunning; }, int(seconds * 1000) + 10000)) {
        std::fprintf(stderr, "the peer does not finish\n");
        return 1;
    }
    // Datagrams still queued after the peer has exited are taken in before the loss is computed.
    drain(receiver.datagrams, 200);
    stalls.stop();
    const double cpu = cpuSeconds() - cpuBefore;
    double sent = 0;
    double elapsed = 0;
    if (!parsePeerReport(peer, &sent, &elapsed)) {
        std::fprintf(stderr, "peer: %s\n", peer.readAllStandardError().constData());
        return 1;
    }
    const double received = double(receiver.datagrams);
    std::printf("datagrams: target %ld/s for %.1f s, receive buffer asked for %d bytes\n", rate, seconds,
                quorix::Application::SharedDataSocket::RECEIVE_BUFFER_SIZE);
    // Loss is sent minus received, e.g. 500000 sent and 499000 received give 1000 lost, 0.200 %;
    // rates divide by the peer's own elapsed time.
    std::printf("  sent %.0f (%.0f/s), received %.0f (%.0f/s), decoded %ld, lost %.0f (%.3f %%)\n", sent,
                sent / elapsed, received, received / elapsed, receiver.subProtocol.alive, sent - received,
                sent > 0 ? 100.0 * (sent - received) / sent : 0.0);
    // E.g. 1.5 s of CPU over 500000 datagrams is 3.00 us per datagram.
    std::printf("  cpu %.2f s, %.2f us per datagram\n", cpu, received > 0 ? cpu * 1e6 / received : 0.0);
    stalls.print();
    return 0;
}

// The peer must be listening before the Receiver is created, because the connection connects to
// that address on the TCP communication port; the first line of the peer's output has to be
// "listening".
int runStream(const QHostAddress& address, double seconds) {
    QProcess peer;
    peer.start(peerProgram(),
               {QStringLiteral("tcp"), address.toString(),
                QString::number(DeviceConnection::QX5200_TCP_COMMUNICATION_PORT), QString::number(seconds)});
    if (!peer.waitForReadyRead(10000) || !peer.readLine().startsWith("listening")) {
        std::fprintf(stderr, "the peer does not listen: %s\n", peer.readAllStandardError().constData());
        return 1;
    }
    Receiver receiver(address);
    receiver.connection.activateDeviceConnection();
    if (!waitFor([&] { return receiver.connection.isConnected(); }, 10000)) {
        std::fprintf(stderr, "no connection to the peer\n");
        return 1;
    }
    // The CPU baseline comes after connecting, so the connection setup is not part of the figure.
    StallMeter stalls;
    const double cpuBefore = cpuSeconds();
    stalls.start();
    if (!waitFor([&] { return peer.state() == QProcess::NotRunning; }, int(seconds * 1000) + 10000)) {
        std::fprintf(stderr, "the peer does not finish\n");
        return 1;
    }
    drain(receiver.bytes, 200);
    stalls.stop();
    const double cpu = cpuSeconds() - cpuBefore;
    // Disconnects after the CPU figure is taken, so the teardown is not counted.
    receiver.connection.disconnectDevice(true);
    double sent = 0;
    double elapsed = 0;
    if (!parsePeerReport(peer, &sent, &elapsed)) {
        std::fprintf(stderr, "peer: %s\n", peer.readAllStandardError().constData());
        return 1;
    }
    // E.g. 524288000 bytes are 500.0 MiB; 2 s of CPU over them gives 4.0 ms per MiB.
    const double mib = double(receiver.bytes) / (1024.0 * 1024.0);
    std::printf("stream: flood for %.1f s\n", seconds);
    std::printf("  sent %.1f MiB, received %.1f MiB (%.1f MiB/s), decoded %ld messages\n",
                sent / (1024.0 * 1024.0), mib, mib / elapsed, receiver.subProtocol.alive);
    std::printf("  cpu %.2f s, %.1f ms per MiB\n", cpu, mib > 0 ? cpu * 1e3 / mib : 0.0);
    stalls.print();
    return 0;
}

} // namespace

int main(int argc, char** argv) {
    QCoreApplication application(argc, argv);
    QCommandLineParser parser;
    parser.setApplicationDescription(QStringLiteral("Data channel benchmark"));
    parser.addHelpOption();
    parser.addOption({QStringLiteral("mode"), QStringLiteral("udp or tcp"), QStringLiteral("mode"),
                      QStringLiteral("udp")});
    parser.addOption({QStringLiteral("rate"), QStringLiteral("Datagrams per second."), QStringLiteral("rate"),
                      QStringLiteral("100000")});
    parser.addOption({QStringLiteral("seconds"), QStringLiteral("Length of the flood."),
                      QStringLiteral("seconds"), QStringLiteral("5")});
    parser.addOption({QStringLiteral("address"), QStringLiteral("The unit's loopback address."),
                      QStringLiteral("address"), QStringLiteral("127.0.99.2")});
    parser.process(application);

    const QHostAddress address(parser.value(QStringLiteral("address")));
    // The peer also accepts only 127.x addresses, so a bad address is rejected here, before any
    // socket is opened.
    if (!address.isLoopback() || address.protocol() != QAbstractSocket::IPv4Protocol) {
        std::fprintf(stderr, "the unit's address must be an IPv4 loopback address\n");
        return 2;
    }
    // Attached to the root logger at INFO for the whole run; its event count is printed after the
    // result.
    const auto appender = std::make_shared<CountingAppender>();
    const log4cxx::LoggerPtr root = log4cxx::Logger::getRootLogger();
    root->setLevel(log4cxx::Level::getInfo());
    root->addAppender(appender);

    // Text that is not a number gives 0 seconds.
    const double seconds = parser.value(QStringLiteral("seconds")).toDouble();
    // Any mode other than "tcp", including a misspelt one, runs the datagram mode.
    const int result = parser.value(QStringLiteral("mode")) == QLatin1String("tcp")
                           ? runStream(address, seconds)
                           : runDatagrams(address, parser.value(QStringLiteral("rate")).toLong(), seconds);
    std::printf("  log events at INFO: %zu\n", appender->events());
    return result;
}
