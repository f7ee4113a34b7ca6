// One search's answers on the PC side, for N = 50, 300 and 1000 units:
//   Floor       a plain QUdpSocket with the search sockets' 1 MiB buffer receiving the N answers, plus the
//               codec decoding them from memory;
//   Finder      QX5200NetFinder from its first read to the N-th newDeviceFound (logging at WARN);
//   ScanletSteadyState  a Scanlet cycle that finds the same N units as the one before (no notice);
//   FirstSearch the whole chain (finder, composite, Scanlet, device manager creating N devices), in
//               main-thread CPU time, with heap and resident memory per device.
// A thread of its own plays the units on 127.0.0.1:42001: it answers each search with the N answers at
// once, so all of them are queued before the PC side reads the first. Run it as root under
// tools/netns-run, where 127.0.0.1:42001 is its own; otherwise it runs on this machine's loopback.
// Discovery is restricted to lo either way.
#include "ProcessUsage.h"

#include "device/DeviceManager.h"
#include "scanlet/Scanlet.h"
#include "scanlet/ScanletComposite.h"
#include "scanlet/qx5200/QX5200NetFinder.h"
#include "unitsim/SearchResponder.h"
#include "unitsim/UnitProfile.h"

#include "communication/SearchResponseMessage.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QEventLoop>
#include <QFile>
#include <QNetworkDatagram>
#include <QTimer>
#include <QUdpSocket>

#include <benchmark/benchmark.h>
#include <log4cxx/consoleappender.h>
#include <log4cxx/logger.h>
#include <log4cxx/patternlayout.h>

#include <arpa/inet.h>
#include <malloc.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <time.h>
#include <unistd.h>

#include <atomic>
#include <clocale>
#include <condition_variable>
#include <cstdio>
#include <memory>
#include <mutex>
#include <thread>
#include <vector>

using namespace quorix::Scanlet;
using quorix::Application::DeviceManager;
using quorix::Simulator::SearchResponder;
using quorix::Simulator::UnitProfile;

namespace {

constexpr quint16 SEARCH_PORT = 42001;
constexpr int HEADER_SIZE = 10;
constexpr int RECEIVE_BUFFER_BYTES = QX5200NetFinder::SEARCH_SOCKET_RECEIVE_BUFFER_BYTES;
// A read that brings nothing new for this long ends the collection: the rest was lost.
constexpr qint64 IDLE_END_MS = 50;
constexpr quint32 CHAIN_SEARCH_MS = 500;
// The finder's window: the collection ends long before, then the window closes and clears the list.
constexpr quint32 FINDER_SEARCH_MS = 200;
constexpr int WINDOWED_ITERATIONS = 30;

// The search answers of n units; the addresses are names in the answers only, nothing is sent to them.
std::vector<QByteArray> answersOf(int n) {
    std::vector<QByteArray> answers;
    answers.reserve(size_t(n));
    const QHostAddress first(QStringLiteral("127.3.0.1"));
    for (int index = 0; index < n; ++index) {
        UnitProfile profile = UnitProfile::forUnit(index);
        profile.address = UnitProfile::unitAddress(first, index);
        answers.push_back(SearchResponder::searchResponse(profile));
    }
    return answers;
}

double threadCpuSeconds() {
    timespec now{};
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &now);
    return double(now.tv_sec) + double(now.tv_nsec) * 1e-9;
}

size_t heapInUse() {
    return mallinfo2().uordblks;
}

// Plays the units: on 127.0.0.1:42001, every datagram is answered with the current answers, sent at
// once to its sender. waitForBatch() returns when they have all been sent.
class Answerer {
public:
    bool start() {
        m_socket = ::socket(AF_INET, SOCK_DGRAM, 0);
        sockaddr_in local{};
        local.sin_family = AF_INET;
        local.sin_port = htons(SEARCH_PORT);
        local.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
        timeval poll{0, 100000};
        if (m_socket < 0 || ::setsockopt(m_socket, SOL_SOCKET, SO_RCVTIMEO, &poll, sizeof poll) != 0 ||
            ::bind(m_socket, reinterpret_cast<const sockaddr*>(&local), sizeof local) != 0)
            return false;
        m_thread = std::thread([this] { run(); });
        return true;
    }
    ~Answerer() {
        m_stop = true;
        if (m_thread.joinable())
            m_thread.join();
        if (m_socket >= 0)
            ::close(m_socket);
    }
    void setAnswers(const std::vector<QByteArray>* answers) {
        std::lock_guard<std::mutex> lock(m_mutex);
        m_answers = answers;
    }
    void waitForBatch() {
        std::unique_lock<std::mutex> lock(m_mutex);
        m_batchSent.wait(lock, [this] { return m_batches > m_batchesSeen; });
        m_batchesSeen = m_batches;
    }

private:
    void run() {
        char request[64];
        while (!m_stop) {
            sockaddr_in sender{};
            socklen_t senderSize = sizeof sender;
            if (::recvfrom(m_socket, request, sizeof request, 0, reinterpret_cast<sockaddr*>(&sender),
                           &senderSize) < 0)
                continue;
            std::lock_guard<std::mutex> lock(m_mutex);
            for (const QByteArray& answer : *m_answers)
                ::sendto(m_socket, answer.constData(), size_t(answer.size()), 0,
                         reinterpret_cast<const sockaddr*>(&sender), senderSize);
            ++m_batches;
            m_batchSent.notify_all();
        }
    }

    int m_socket = -1;
    std::thread m_thread;
    std::atomic<bool> m_stop{false};
    std::mutex m_mutex;
    std::condition_variable m_batchSent;
    const std::vector<QByteArray>* m_answers = nullptr;
    quint64 m_batches = 0;
    quint64 m_batchesSeen = 0;
};

Answerer* g_answerer = nullptr;

void reportLoss(benchmark::State& state, qint64 received) {
    state.counters["received"] = double(received);
    state.counters["lost"] = double(state.range(0) - received);
}

// Microseconds per answer of the iterations' summed manual time.
void reportPerAnswer(benchmark::State& state, double seconds) {
    state.counters["per_answer_us"] = seconds * 1e6 / (double(state.iterations()) * double(state.range(0)));
}

// Until the finder's window closes.
void waitForResult(const QX5200NetFinder& finder) {
    QEventLoop loop;
    QObject::connect(&finder, &QX5200NetFinder::searchResultReceived, &loop, &QEventLoop::quit);
    QTimer::singleShot(int(FINDER_SEARCH_MS) * 10, &loop, &QEventLoop::quit);
    loop.exec();
}

// Processes events until count() reaches target or stops growing; the time of its last growth.
template <typename Count>
double collect(Count count, int target) {
    QElapsedTimer clock;
    clock.start();
    qint64 lastGrowth = 0;
    int seen = count();
    while (seen < target && clock.elapsed() - lastGrowth < IDLE_END_MS) {
        QCoreApplication::processEvents(QEventLoop::AllEvents);
        if (count() != seen) {
            seen = count();
            lastGrowth = clock.nsecsElapsed() / 1000000;
            if (seen >= target)
                return double(clock.nsecsElapsed()) * 1e-9;
        }
    }
    return double(lastGrowth) * 1e-3;
}

void Floor(benchmark::State& state) {
    const int n = int(state.range(0));
    const std::vector<QByteArray> answers = answersOf(n);
    g_answerer->setAnswers(&answers);
    QUdpSocket socket;
    socket.bind(QHostAddress(QHostAddress::LocalHost), 0);
    socket.setSocketOption(QAbstractSocket::ReceiveBufferSizeSocketOption, RECEIVE_BUFFER_BYTES);
    qint64 received = 0;
    double seconds = 0;
    for (auto _ : state) {
        socket.writeDatagram(QByteArrayLiteral("find qx5200 devices"), QHostAddress(QHostAddress::LocalHost),
                             SEARCH_PORT);
        g_answerer->waitForBatch();
        QElapsedTimer clock;
        clock.start();
        received = 0;
        while (socket.hasPendingDatagrams()) {
            const QNetworkDatagram datagram = socket.receiveDatagram();
            benchmark::DoNotOptimize(datagram.data().constData());
            ++received;
        }
        for (const QByteArray& answer : answers) {
            const auto* data = reinterpret_cast<const uint8_t*>(answer.constData());
            communication::SearchResponseMessage message;
            const bool decoded =
                message.decodeNetworkHeader(data, size_t(answer.size())) &&
                message.decodeNetwork(data + HEADER_SIZE, size_t(answer.size() - HEADER_SIZE));
            benchmark::DoNotOptimize(decoded);
        }
        const double iteration = double(clock.nsecsElapsed()) * 1e-9;
        state.SetIterationTime(iteration);
        seconds += iteration;
    }
    reportPerAnswer(state, seconds);
    state.counters["granted_buffer"] =
        socket.socketOption(QAbstractSocket::ReceiveBufferSizeSocketOption).toDouble();
    reportLoss(state, received);
}

void Finder(benchmark::State& state) {
    const int n = int(state.range(0));
    const std::vector<QByteArray> answers = answersOf(n);
    g_answerer->setAnswers(&answers);
    QX5200NetFinder finder;
    if (!finder.init()) {
        state.SkipWithError("the finder did not initialise");
        return;
    }
    int found = 0;
    QObject::connect(&finder, &QX5200NetFinder::newDeviceFound, &finder, [&found] { ++found; });
    double seconds = 0;
    for (auto _ : state) {
        found = 0;
        finder.sendSearchRequest(FINDER_SEARCH_MS);
        g_answerer->waitForBatch();
        const double iteration = collect([&found] { return found; }, n);
        state.SetIterationTime(iteration);
        seconds += iteration;
        waitForResult(finder);
    }
    reportPerAnswer(state, seconds);
    state.counters["granted_buffer"] = finder.receiveBufferSizes().value(0);
    reportLoss(state, found);
}

// Each search ends at once with the next of the result lists it is given.
class ReplayFinder : public ScanletInterface {
public:
    explicit ReplayFinder(std::vector<DeviceInfoPtrList> results)
        : m_results(std::move(results)) {}
    void sendSearchRequest(quint32) override {
        Q_EMIT searchResultReceived(m_results[m_next++ % m_results.size()]);
    }

private:
    std::vector<DeviceInfoPtrList> m_results;
    size_t m_next = 0;
};

DeviceInfoPtrList recordsOf(const std::vector<QByteArray>& answers) {
    DeviceInfoPtrList records;
    for (const QByteArray& answer : answers)
        records.append(QX5200NetFinder::extractDeviceInfo(answer));
    return records;
}

void ScanletSteadyState(benchmark::State& state) {
    const std::vector<QByteArray> answers = answersOf(int(state.range(0)));
    // Each search makes new records of the same units.
    ReplayFinder finder({recordsOf(answers), recordsOf(answers)});
    Scanlet scanlet;
    scanlet.setScanlet(&finder);
    scanlet.init();
    int notices = 0;
    QObject::connect(&scanlet, &Scanlet::foundDevicesChanged, &scanlet, [&notices] { ++notices; });
    scanlet.sendSearchRequest();
    if (notices != 1)
        state.SkipWithError("the first search was not reported");
    notices = 0;
    for (auto _ : state)
        scanlet.sendSearchRequest();
    state.counters["notices"] = notices;
}

// The chain as the application builds it.
struct Chain {
    QX5200NetFinder finder;
    ScanletComposite composite;
    Scanlet scanlet;
    DeviceManager manager;

    bool init() {
        composite.addScanlet(&finder);
        scanlet.setScanlet(&composite);
        manager.setScanlet(&scanlet);
        return scanlet.init();
    }
};

void FirstSearch(benchmark::State& state) {
    const int n = int(state.range(0));
    const std::vector<QByteArray> answers = answersOf(n);
    g_answerer->setAnswers(&answers);
    double heapBytes = 0;
    double residentBytes = 0;
    double cpuSeconds = 0;
    unsigned devices = 0;
    for (auto _ : state) {
        {
            Chain chain;
            if (!chain.init()) {
                state.SkipWithError("the chain did not initialise");
                return;
            }
            QEventLoop loop;
            QObject::connect(&chain.manager, &DeviceManager::devicesChanged, &loop, &QEventLoop::quit);
            QTimer::singleShot(int(CHAIN_SEARCH_MS) * 10, &loop, &QEventLoop::quit);
            const size_t heapBefore = heapInUse();
            const qint64 residentBefore = ProcessUsage::of().residentBytes;
            const double cpuBefore = threadCpuSeconds();
            chain.scanlet.sendSearchRequest(CHAIN_SEARCH_MS);
            g_answerer->waitForBatch();
            loop.exec();
            const double cpu = threadCpuSeconds() - cpuBefore;
            state.SetIterationTime(cpu);
            cpuSeconds += cpu;
            heapBytes += double(heapInUse() - heapBefore);
            // Later iterations reuse the memory the earlier ones freed: only the first one counts.
            if (residentBytes == 0)
                residentBytes = double(ProcessUsage::of().residentBytes - residentBefore);
            devices = chain.manager.numberOfDevices();
        }
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }
    const double perDevice = double(state.iterations()) * (devices ? devices : 1);
    state.counters["devices"] = devices;
    state.counters["per_device_us"] = cpuSeconds * 1e6 / perDevice;
    state.counters["heap_per_device"] = heapBytes / perDevice;
    state.counters["rss_per_device"] = residentBytes / (devices ? devices : 1);
}

void units(benchmark::internal::Benchmark* benchmark) {
    benchmark->Arg(50)->Arg(300)->Arg(1000);
}

BENCHMARK(Floor)->Apply(units)->UseManualTime()->Unit(benchmark::kMicrosecond);
BENCHMARK(Finder)
    ->Apply(units)
    ->UseManualTime()
    ->Iterations(WINDOWED_ITERATIONS)
    ->Unit(benchmark::kMicrosecond);
BENCHMARK(ScanletSteadyState)->Apply(units)->Unit(benchmark::kMicrosecond);
BENCHMARK(FirstSearch)->Apply(units)->UseManualTime()->Iterations(5)->Unit(benchmark::kMillisecond);

void configureLogging() {
    auto layout = std::make_shared<log4cxx::PatternLayout>(LOG4CXX_STR("%d{HH:mm:ss.SSS} %-5p %c - %m%n"));
    auto appender =
        std::make_shared<log4cxx::ConsoleAppender>(layout, log4cxx::ConsoleAppender::getSystemErr());
    log4cxx::LoggerPtr root = log4cxx::Logger::getRootLogger();
    root->addAppender(appender);
    root->setLevel(log4cxx::Level::getWarn());
}

QByteArray rmemMax() {
    QFile file(QStringLiteral("/proc/sys/net/core/rmem_max"));
    return file.open(QIODevice::ReadOnly) ? file.readAll().trimmed() : QByteArrayLiteral("unknown");
}

} // namespace

int main(int argc, char** argv) {
    // Never beyond loopback: the finder searches lo only, in a namespace of its own or not.
    qputenv("QUORIX_DISCOVERY_INTERFACES", "lo");
    QCoreApplication application(argc, argv);
    std::setlocale(LC_NUMERIC, "C");
    configureLogging();
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv))
        return 1;
    Answerer answerer;
    if (!answerer.start()) {
        std::fprintf(stderr,
                     "bench_discovery: cannot bind 127.0.0.1:%d (in use? run it under tools/netns-run)\n",
                     int(SEARCH_PORT));
        return 1;
    }
    g_answerer = &answerer;
    std::printf("network namespace: %s; net.core.rmem_max = %s\n",
                qEnvironmentVariableIsSet("QUORIX_NETNS_PC") ? qgetenv("QUORIX_NETNS_PC").constData()
                                                             : "the machine's own",
                rmemMax().constData());
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
