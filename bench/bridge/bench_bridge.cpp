// The plant bridge at scale: qx5200-sim playing N units (default 1000, all with the balancing function,
// one data message a second) on 127.3.0.0/22 as a child, a mosquitto broker of its own on 127.3.8.1, the
// bridge in this process and a probe subscribed to the whole tree. After all units are connected and a
// settling time, two windows: the bridge following the units without publishing, then publishing with
// --values-rate 1. Per window: the main thread's CPU (% of one core and us per unit and second), resident
// memory per unit, messages per second at the probe, the latency from a values message's t to the probe,
// dropped messages and the device manager's "has been lost" lines; also the broker's CPU, net.core.rmem_max
// and the machine. First, Google Benchmark rows: one values message through PayloadWriter against
// QJsonDocument, with the allocations per message.
//   tools/netns-run -- bench_bridge [--units N] [--window SECONDS] [--settle SECONDS] [--supervise]
//                                   [--values-rate N]
// Run as root under tools/netns-run, so that 127.0.0.1:42001 and the broker's port are its own.
#include "AllocationCounter.h"
#include "BenchProgram.h"
#include "ProcessUsage.h"
#include "SimulatorProcess.h"

#include "bridge/Bridge.h"
#include "bridge/PayloadWriter.h"
#include "bridge/UnitPublisher.h"
#include "core/EpollEventDispatcher.h"
#include "device/DeviceManager.h"
#include "testsupport/MosquittoBroker.h"
#include "testsupport/MqttProbe.h"
#include "unitsim/DescriptorLimit.h"

#include <QCommandLineParser>
#include <QCoreApplication>
#include <QDateTime>
#include <QElapsedTimer>
#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QThread>
#include <QTimer>

#include <benchmark/benchmark.h>
#include <log4cxx/appenderskeleton.h>
#include <log4cxx/spi/loggingevent.h>

#include <algorithm>
#include <clocale>
#include <cstdio>
#include <malloc.h>
#include <unistd.h>

using quorix::Bridge::PayloadWriter;
using quorix::Bridge::UnitPublisher;
using quorix::testsupport::MqttProbe;

namespace {

const char* const PROGRAM = "bench_bridge";
constexpr quint64 DESCRIPTORS_PER_UNIT = 2;
constexpr quint64 RESERVED_DESCRIPTORS = 128;
constexpr int CONNECT_TIMEOUT_MS = 300000;

// The records of one values message.
struct ValuesInput {
    common_types::balancing::RPM speed;
    common_types::balancing::Unbalance unbalance;
    common_types::balancing::Status status;

    ValuesInput() {
        speed.setRotationSpeedPlane1(2999);
        speed.setRotationSpeedPlane2(3001);
        unbalance.setUnbalancePlane1(412);
        unbalance.setUnbalancePlane2(57);
        status.setPlaneFlag(0, common_types::balancing::Status::UNBALANCE_LIMIT1_EXCEEDED, true);
    }
};

void reportAllocations(benchmark::State& state, size_t allocations) {
    if (AllocationCounter::available())
        state.counters["allocs/msg"] = double(allocations) / double(std::max<int64_t>(state.iterations(), 1));
}

void BM_ValuesPayloadWriter(benchmark::State& state) {
    const ValuesInput input;
    PayloadWriter writer;
    UnitPublisher::writeValues(writer, 1765666800123, input.speed, input.unbalance, input.status);
    AllocationCounter::start();
    for (auto _ : state) {
        UnitPublisher::writeValues(writer, 1765666800123, input.speed, input.unbalance, input.status);
        benchmark::DoNotOptimize(writer.finish().constData());
    }
    reportAllocations(state, AllocationCounter::stop());
}
BENCHMARK(BM_ValuesPayloadWriter);

// The same document through QJsonDocument, from the same records.
void BM_ValuesQJsonDocument(benchmark::State& state) {
    const ValuesInput input;
    AllocationCounter::start();
    for (auto _ : state) {
        QJsonObject values;
        values.insert(QLatin1String("schema"), 1);
        values.insert(QLatin1String("t"), double(1765666800123));
        values.insert(QLatin1String("speed"), QJsonArray{double(input.speed.getRotationSpeedPlane1()),
                                                         double(input.speed.getRotationSpeedPlane2())});
        values.insert(QLatin1String("unbalance"), QJsonArray{input.unbalance.getUnbalancePlane1() / 100.0,
                                                             input.unbalance.getUnbalancePlane2() / 100.0});
        QJsonArray status;
        for (size_t plane = 0; plane < 2; ++plane) {
            using Flag = common_types::balancing::Status;
            QJsonObject flags;
            flags.insert(QLatin1String("systemControlBad"),
                         input.status.getPlaneFlag(plane, Flag::SYSTEM_CONTROL_BAD));
            flags.insert(QLatin1String("speedError"),
                         input.status.getPlaneFlag(plane, Flag::ROTATION_SPEED_GROUP_ERROR));
            flags.insert(QLatin1String("unbalanceError"),
                         input.status.getPlaneFlag(plane, Flag::UNBALANCE_GROUP_ERROR));
            flags.insert(QLatin1String("headError"),
                         input.status.getPlaneFlag(plane, Flag::BALANCING_HEAD_GROUP_ERROR));
            flags.insert(QLatin1String("balancingError"),
                         input.status.getPlaneFlag(plane, Flag::BALANCING_DOMAIN_GROUP_ERROR));
            flags.insert(QLatin1String("limit1"),
                         input.status.getPlaneFlag(plane, Flag::UNBALANCE_LIMIT1_EXCEEDED));
            flags.insert(QLatin1String("limit2"),
                         input.status.getPlaneFlag(plane, Flag::UNBALANCE_LIMIT2_EXCEEDED));
            status.append(flags);
        }
        values.insert(QLatin1String("status"), status);
        const QByteArray json = QJsonDocument(values).toJson(QJsonDocument::Compact);
        benchmark::DoNotOptimize(json.constData());
    }
    reportAllocations(state, AllocationCounter::stop());
}
BENCHMARK(BM_ValuesQJsonDocument);

// Counts the device manager's and the connections' "has been lost" lines.
class LostLineCounter : public log4cxx::AppenderSkeleton {
public:
    void close() override {}
    bool requiresLayout() const override { return false; }
    int lines() const { return m_lines; }

protected:
    void append(const log4cxx::spi::LoggingEventPtr& event, log4cxx::helpers::Pool&) override {
        if (event->getRenderedMessage().find(LOG4CXX_STR("has been lost")) != log4cxx::LogString::npos)
            ++m_lines;
    }

private:
    int m_lines = 0;
};

// The time this process's main thread has run, in seconds: from its schedstat in nanoseconds, or else
// from the user and system times of its stat, whose clock ticks (10 ms) are some 6 % of what the
// following window takes in 15 s.
double mainThreadCpuSeconds() {
    QFile schedstat(QStringLiteral("/proc/self/task/%1/schedstat").arg(::getpid()));
    if (schedstat.open(QIODevice::ReadOnly))
        return double(schedstat.readAll().split(' ').value(0).toLongLong()) / 1e9;
    QFile stat(QStringLiteral("/proc/self/task/%1/stat").arg(::getpid()));
    if (!stat.open(QIODevice::ReadOnly))
        return 0;
    const QByteArray line = stat.readAll();
    // The fields after the command's closing parenthesis; utime and stime are the 12th and 13th of them.
    const QList<QByteArray> fields = line.mid(line.lastIndexOf(')') + 2).split(' ');
    if (fields.size() < 13)
        return 0;
    return double(fields[11].toLongLong() + fields[12].toLongLong()) / double(::sysconf(_SC_CLK_TCK));
}

QString machine() {
    QFile cpuinfo(QStringLiteral("/proc/cpuinfo"));
    QString model;
    if (cpuinfo.open(QIODevice::ReadOnly)) {
        for (const QByteArray& line : cpuinfo.readAll().split('\n')) {
            if (line.startsWith("model name")) {
                model = QString::fromUtf8(line.mid(line.indexOf(':') + 1).trimmed());
                break;
            }
        }
    }
    return QStringLiteral("%1, %2 cores").arg(model).arg(QThread::idealThreadCount());
}

QByteArray rmemMax() {
    QFile file(QStringLiteral("/proc/sys/net/core/rmem_max"));
    return file.open(QIODevice::ReadOnly) ? file.readAll().trimmed() : QByteArray("?");
}

struct Window {
    double cpuPercent = 0;
    double microsecondsPerUnitSecond = 0;
    double rssPerUnitKiB = 0;
    // What malloc has handed out and not got back, of all threads' arenas.
    double heapPerUnitKiB = 0;
    double probeMessagesPerSecond = 0;
    double valuesPerSecond = 0;
    qint64 latencyP50 = -1;
    qint64 latencyP99 = -1;
    // Units that got two values messages less than a second (less the gather window) apart.
    int overCap = 0;
    // Units whose values reached the probe.
    int valueUnits = 0;
    quint64 dropped = 0;
    // The most messages waiting in the bridge's buffer and unwritten in the connection, sampled.
    qsizetype mostBuffered = 0;
    int mostUnwritten = 0;
    int lostLines = 0;
    double brokerCpuPercent = 0;
};

Window measure(quorix::Bridge::Bridge& bridge, MqttProbe& probe, qint64 brokerPid,
               const LostLineCounter& lost, int units, int windowSeconds) {
    // The probe keeps what it receives in this process: its messages so far are freed and given back
    // before the resident memory is read, so that the figure is the bridge's.
    probe.clear();
    ::malloc_trim(0);
    const qint64 residentBytes = ProcessUsage::of().residentBytes;
    const struct mallinfo2 heap = ::mallinfo2();
    const double cpuBefore = mainThreadCpuSeconds();
    const double brokerBefore = ProcessUsage::of(brokerPid).cpuSeconds;
    const quint64 droppedBefore = bridge.client().dropped();
    const int lostBefore = lost.lines();
    Window window;
    QTimer sampler;
    QObject::connect(&sampler, &QTimer::timeout, [&] {
        window.mostBuffered = std::max(window.mostBuffered, bridge.client().buffered());
        window.mostUnwritten = std::max(window.mostUnwritten, bridge.client().unwritten());
    });
    sampler.start(10);
    // Only what the probe received within the window counts: the probe's thread goes on receiving while
    // this thread takes the figures around it.
    const qint64 startedAt = QDateTime::currentMSecsSinceEpoch();
    quorix::bench::runEventLoopFor(windowSeconds * 1000);
    const qint64 endedAt = QDateTime::currentMSecsSinceEpoch();
    const double seconds = double(endedAt - startedAt) / 1000.0;
    sampler.stop();
    window.cpuPercent = (mainThreadCpuSeconds() - cpuBefore) / seconds * 100.0;
    window.microsecondsPerUnitSecond = window.cpuPercent / 100.0 * 1e6 / units;
    window.rssPerUnitKiB = double(residentBytes) / 1024.0 / units;
    window.heapPerUnitKiB = double(heap.uordblks + heap.hblkhd) / 1024.0 / units;
    window.brokerCpuPercent = (ProcessUsage::of(brokerPid).cpuSeconds - brokerBefore) / seconds * 100.0;
    window.dropped = bridge.client().dropped() - droppedBefore;
    window.lostLines = lost.lines() - lostBefore;

    const QList<MqttProbe::Message> messages = probe.messages();
    std::vector<qint64> latencies;
    QHash<QByteArray, qint64> lastReceived;
    // Per unit, the values messages after its first one in the window and the time they took: the
    // units send in step, so counting within the window's edges would add or lose a message of each.
    double unitValuesPerSecond = 0;
    QHash<QByteArray, std::pair<qint64, int>> firstReceived;
    qsizetype received = 0;
    for (const MqttProbe::Message& message : messages) {
        if (message.receivedAt < startedAt || message.receivedAt >= endedAt)
            continue;
        ++received;
        if (!message.topic.endsWith("/values"))
            continue;
        const qint64 t =
            qint64(QJsonDocument::fromJson(message.payload).object().value(QLatin1String("t")).toDouble());
        latencies.push_back(message.receivedAt - t);
        const auto last = lastReceived.constFind(message.topic);
        if (last != lastReceived.cend() && message.receivedAt - *last < 1000 - 100)
            ++window.overCap;
        lastReceived.insert(message.topic, message.receivedAt);
        auto first = firstReceived.find(message.topic);
        if (first == firstReceived.end())
            firstReceived.insert(message.topic, {message.receivedAt, 0});
        else
            ++first->second;
    }
    for (auto it = firstReceived.cbegin(); it != firstReceived.cend(); ++it) {
        const qint64 span = lastReceived.value(it.key()) - it->first;
        if (it->second > 0 && span > 0)
            unitValuesPerSecond += double(it->second) * 1000.0 / double(span);
    }
    window.valueUnits = int(lastReceived.size());
    window.valuesPerSecond = unitValuesPerSecond;
    window.probeMessagesPerSecond =
        unitValuesPerSecond + double(received - qsizetype(latencies.size())) / seconds;
    if (!latencies.empty()) {
        std::sort(latencies.begin(), latencies.end());
        window.latencyP50 = latencies[latencies.size() / 2];
        window.latencyP99 = latencies[std::min(latencies.size() - 1, latencies.size() * 99 / 100)];
    }
    return window;
}

void print(const char* name, const Window& window) {
    std::printf(
        "%-10s CPU %5.2f %% of one core (%6.2f us per unit and second), RSS %7.1f KiB per unit (heap %5.1f), "
        "probe "
        "%7.1f msg/s (values %7.1f/s from %d units), latency p50 %lld ms p99 %lld ms, units over the cap %d, "
        "dropped "
        "%llu (most buffered %lld, unwritten %d), lost lines %d, broker CPU %5.2f %%\n",
        name, window.cpuPercent, window.microsecondsPerUnitSecond, window.rssPerUnitKiB,
        window.heapPerUnitKiB, window.probeMessagesPerSecond, window.valuesPerSecond, window.valueUnits,
        static_cast<long long>(window.latencyP50), static_cast<long long>(window.latencyP99), window.overCap,
        static_cast<unsigned long long>(window.dropped), static_cast<long long>(window.mostBuffered),
        window.mostUnwritten, window.lostLines, window.brokerCpuPercent);
}

} // namespace

int main(int argc, char** argv) {
    std::setlocale(LC_NUMERIC, "C");
    // One malloc arena: the probe's thread would otherwise keep what it freed in an arena of its own,
    // whose top malloc_trim() does not give back, and the resident memory would count it.
    ::mallopt(M_ARENA_MAX, 1);
    benchmark::Initialize(&argc, argv);
    auto* dispatcher = new quorix::Application::EpollEventDispatcher;
    if (!dispatcher->isValid())
        quorix::bench::failProgram(PROGRAM, dispatcher->errorString());
    QCoreApplication::setEventDispatcher(dispatcher);
    QCoreApplication application(argc, argv);
    QCommandLineParser parser;
    const QCommandLineOption unitsOption(QStringLiteral("units"), QStringLiteral("Simulated units."),
                                         QStringLiteral("N"), QStringLiteral("1000"));
    const QCommandLineOption windowOption(QStringLiteral("window"), QStringLiteral("Seconds per window."),
                                          QStringLiteral("SECONDS"), QStringLiteral("20"));
    const QCommandLineOption settleOption(QStringLiteral("settle"),
                                          QStringLiteral("Seconds before each window."),
                                          QStringLiteral("SECONDS"), QStringLiteral("10"));
    const QCommandLineOption superviseOption(
        QStringLiteral("supervise"), QStringLiteral("Every unit supervises (monitoring summaries, events)."));
    const QCommandLineOption valuesRateOption(
        QStringLiteral("values-rate"), QStringLiteral("The bridge's cap on values per unit and second."),
        QStringLiteral("N"), QStringLiteral("1"));
    parser.addOptions({unitsOption, windowOption, settleOption, superviseOption, valuesRateOption});
    parser.addHelpOption();
    parser.process(application);
    const int units = parser.value(unitsOption).toInt();
    const int windowSeconds = parser.value(windowOption).toInt();
    const int settleSeconds = parser.value(settleOption).toInt();
    if (units < 1 || windowSeconds < 1 || settleSeconds < 0)
        quorix::bench::failProgram(PROGRAM, QStringLiteral("--units and --window take positive numbers"));

    benchmark::RunSpecifiedBenchmarks();

    quorix::Simulator::DescriptorLimit descriptors;
    if (!descriptors.raiseToHardLimit() ||
        descriptors.current() < quint64(units) * DESCRIPTORS_PER_UNIT + RESERVED_DESCRIPTORS)
        quorix::bench::failProgram(PROGRAM, QStringLiteral("too few file descriptors (ulimit -Hn)"));
    quorix::bench::logWarningsToStderr();
    const auto lost = std::make_shared<LostLineCounter>();
    log4cxx::Logger::getRootLogger()->addAppender(lost);
    qputenv("QUORIX_DISCOVERY_INTERFACES", "lo");

    SimulatorProcess simulator;
    // Every unit with the balancing function, so that each sends values.
    QStringList simulatorOptions = {QStringLiteral("--no-commands"), QStringLiteral("--data-interval"),
                                    QStringLiteral("1000"), QStringLiteral("--article"),
                                    QStringLiteral("R512T330711")};
    if (parser.isSet(superviseOption))
        simulatorOptions.append(QStringLiteral("--supervise"));
    if (!simulator.start(units, QHostAddress(QStringLiteral("127.3.0.1")), QString(), simulatorOptions))
        quorix::bench::failProgram(PROGRAM, simulator.errorString());
    quorix::testsupport::MosquittoBroker broker(QHostAddress(QStringLiteral("127.3.8.1")));
    if (!broker.start())
        quorix::bench::failProgram(PROGRAM, broker.errorString());
    MqttProbe probe(QStringLiteral("bench-probe"));
    MqttProbe::Options probeOptions;
    probeOptions.address = broker.address();
    probeOptions.port = broker.port();
    if (!probe.connectTo(probeOptions) || !probe.subscribe("quorix/v1/bench/#"))
        quorix::bench::failProgram(PROGRAM, probe.errorString());

    quorix::Bridge::BridgeOptions options;
    if (options.parse({QStringLiteral("bench_bridge"), QStringLiteral("--broker"),
                       broker.address().toString(), QStringLiteral("--port"), QString::number(broker.port()),
                       QStringLiteral("--plant"), QStringLiteral("bench"), QStringLiteral("--bridge-id"),
                       QStringLiteral("bench"), QStringLiteral("--values-rate"), QStringLiteral("1")}) !=
        quorix::Bridge::BridgeOptions::Outcome::Run)
        quorix::bench::failProgram(PROGRAM, options.errorString());
    quorix::Bridge::Bridge bridge(options);
    bridge.setPublishingUnits(false);
    if (!bridge.start())
        quorix::bench::failProgram(PROGRAM, bridge.errorString());
    QElapsedTimer connecting;
    connecting.start();
    const auto connectedUnits = [&bridge] {
        int connected = 0;
        for (const auto& device : bridge.deviceManager()->deviceList())
            connected += device->isConnected() ? 1 : 0;
        return connected;
    };
    while (connectedUnits() < units && connecting.elapsed() < CONNECT_TIMEOUT_MS)
        quorix::bench::runEventLoopFor(1000);
    if (connectedUnits() < units)
        quorix::bench::failProgram(
            PROGRAM, QStringLiteral("%1 of %2 units connected").arg(connectedUnits()).arg(units));
    std::printf("%d units connected after %.1f s\n", units, double(connecting.elapsed()) / 1000.0);

    quorix::bench::runEventLoopFor(settleSeconds * 1000);
    const Window following = measure(bridge, probe, broker.processId(), *lost, units, windowSeconds);
    bridge.setPublishingUnits(true);
    quorix::bench::runEventLoopFor(settleSeconds * 1000);
    const Window publishing = measure(bridge, probe, broker.processId(), *lost, units, windowSeconds);

    std::printf("machine: %s; net.core.rmem_max %s; %d units, windows of %d s\n", qPrintable(machine()),
                rmemMax().constData(), units, windowSeconds);
    print("following", following);
    print("publishing", publishing);
    std::printf("publishing / following: CPU %.2f, RSS %.2f\n",
                following.cpuPercent > 0 ? publishing.cpuPercent / following.cpuPercent : 0.0,
                following.rssPerUnitKiB > 0 ? publishing.rssPerUnitKiB / following.rssPerUnitKiB : 0.0);
    bridge.stop();
    benchmark::Shutdown();
    return 0;
}
