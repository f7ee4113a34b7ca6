// Receive path of a unit's balancing stream, from an unframed datagram to the balancing application's
// signals: the codec alone as the floor, the dispatcher with a do-nothing sub-protocol, and the whole
// path (dispatcher, balancing sub-protocol, balancing application with its cache lock) with one counting
// receiver on every Changed and Received signal. The stream is 0x0904, 0x0901, 0x0900 and 0x0902 in turn,
// with the values of a simulated spindle advanced 50 ms per datagram ("realistic"); "unchanged" repeats
// the first datagram of each kind, "changed" alternates two values of each kind; "realisticWithoutManual"
// is "realistic" with the manual-balancing application cut off the balancing application. Each variant
// reports ns/msg, msgs/s and allocs/msg, and its time relative to the medians of DecodeOnly and
// DispatcherOnly in the same run.
#include "AllocationCounter.h"
#include "CountingAppender.h"

#include "QX5200Protocol/BalancingProtocol.h"
#include "QX5200Protocol/ISubProtocol.h"
#include "QX5200Protocol/QX5200Protocol.h"
#include "balancing/BalancingApplication.h"
#include "device/Device.h"
#include "manualbalancing/ManualBalancingApplication.h"

#include "communication/balancing/RPMMessage.h"
#include "communication/balancing/StatusMessage.h"
#include "communication/balancing/UnbalanceMessage.h"
#include "communication/balancing/XYValuesMessage.h"
#include "unitsim/SpindleModel.h"

#include <QCoreApplication>

#include <benchmark/benchmark.h>
#include <log4cxx/logger.h>

#include <algorithm>
#include <clocale>
#include <cmath>
#include <ctime>
#include <map>
#include <string>
#include <vector>

using namespace communication;
namespace records = common_types::balancing;
namespace bal = common_messages::balancing;
using quorix::Application::BalancingApplication;
using quorix::bench::shippedLoggingCounter;

namespace {

// Measures what receiving a unit's balancing datagrams costs, from bare decoding up to the
// application's signals. Each variant's stream is built once and cached, then replayed whole by
// every pass. run() checks that a pass saw every datagram, counts allocations on one untimed pass,
// times the rest in CPU time, and divides by the medians that DecodeOnly and DispatcherOnly feed
// into their floors. A ratio appears only once its floor has a median, so a run filtered down to
// BalancingPath alone reports no x_decode or x_dispatcher.
constexpr size_t kDatagrams = 4096;

// Realistic steps the spindle after every datagram, Changed toggles a flip of 0 or 1 each round
// and steps once per round, and Unchanged replays the first round.
enum Variant { Realistic, Unchanged, Changed };

// Wraps the record in its message as an indication and copies the encoded bytes into a QByteArray,
// the form processUdpData() takes.
template <class Message>
QByteArray datagramOf(const typename Message::RecordType& record) {
    Message message;
    message.getData() = record;
    message.setupCommonHeader(1, INDICATION, 0, 0);
    const std::vector<uint8_t> bytes = message.encode();
    return QByteArray(reinterpret_cast<const char*>(bytes.data()), qsizetype(bytes.size()));
}

int16_t clamped16(double value) {
    return int16_t(std::clamp(std::lround(value), -32768L, 32767L));
}

// Saturates to 0..65535, so a negative simulated value such as -3.2 becomes 0.
uint16_t clampedUnsigned16(double value) {
    return uint16_t(std::clamp(std::lround(value), 0L, 65535L));
}

// The four datagrams the unit streams, from the spindle as it is now.
std::vector<QByteArray> datagramsOf(const quorix::Simulator::SpindleModel& spindle, int flip) {
    records::RPM rpm;
    // The flip adds 1 to the speed, to plane 1's filtered unbalance and to X1, so that in the
    // Changed stream each of those kinds differs from one round to the next.
    rpm.setRotationSpeedPlane1(uint32_t(std::lround(spindle.rotationSpeed())) + uint32_t(flip));
    rpm.setRotationSpeedPlane2(rpm.getRotationSpeedPlane1());
    records::Unbalance unbalance;
    unbalance.setUnbalancePlane1(uint16_t(clampedUnsigned16(spindle.filteredUnbalance(0)) + flip));
    unbalance.setUnbalancePlane2(clampedUnsigned16(spindle.filteredUnbalance(1)));
    unbalance.setRawUnbalancePlane1(clampedUnsigned16(spindle.rawUnbalance(0)));
    unbalance.setRawUnbalancePlane2(clampedUnsigned16(spindle.rawUnbalance(1)));
    records::XYValues xy;
    xy.setX1(int16_t(clamped16(spindle.residual(0).real()) + flip));
    xy.setY1(clamped16(spindle.residual(0).imag()));
    xy.setX2(clamped16(spindle.residual(1).real()));
    xy.setY2(clamped16(spindle.residual(1).imag()));
    xy.setPlane1Valid(true);
    xy.setPlane2Valid(true);
    records::Status status;
    // a limit flag, not system control: the stream stays silent at INFO
    status.setPlaneFlag(0, records::Status::UNBALANCE_LIMIT1_EXCEEDED, flip != 0);
    return {datagramOf<balancing::RPMMessage>(rpm), datagramOf<balancing::UnbalanceMessage>(unbalance),
            datagramOf<balancing::XYValuesMessage>(xy), datagramOf<balancing::StatusMessage>(status)};
}

std::vector<QByteArray> makeStream(Variant variant) {
    quorix::Simulator::SpindleSettings settings;
    settings.seed = 7;
    quorix::Simulator::SpindleModel spindle(settings);
    std::vector<QByteArray> stream;
    stream.reserve(kDatagrams);
    const std::array<quorix::Simulator::SpindleModel::Vector, 2> noCompensation{};
    // Whole rounds of four are appended until kDatagrams is reached; 4096 is a multiple of 4, so
    // this ends after exactly 1024 rounds with exactly kDatagrams entries, the count run() expects
    // every pass to see.
    for (size_t round = 0; stream.size() < kDatagrams; ++round) {
        const std::vector<QByteArray> four = datagramsOf(spindle, variant == Changed ? int(round % 2) : 0);
        for (size_t kind = 0; kind < four.size(); ++kind) {
            stream.push_back(four[kind]);
            // Realistic builds each datagram of a round from the spindle 50 ms after the previous
            // one.
            if (variant == Realistic)
                spindle.step(0.05, noCompensation);
        }
        if (variant == Changed)
            spindle.step(0.05, noCompensation);
    }
    // Each position takes the first datagram of its kind, e.g. index 9 gets index 1, the unbalance
    // datagram.
    if (variant == Unchanged) {
        for (size_t i = 4; i < stream.size(); ++i)
            stream[i] = stream[i % 4];
    }
    return stream;
}

const std::vector<QByteArray>& stream(Variant variant) {
    // A function-local static is built on the first call only, and all three streams are built
    // then, so the cost falls on the first benchmark and not on later ones.
    static const std::map<Variant, std::vector<QByteArray>> streams{{Realistic, makeStream(Realistic)},
                                                                    {Unchanged, makeStream(Unchanged)},
                                                                    {Changed, makeStream(Changed)}};
    return streams.at(variant);
}

// Time per message of a floor, for the ratios: the median of its repetitions so far, so that one noisy
// repetition of the floor does not skew every ratio after it.
class Floor {
public:
    void add(double nsPerMessage) {
        // A skipped run returns 0 from run(), and such a result never enters the median.
        if (nsPerMessage <= 0)
            return;
        m_samples.push_back(nsPerMessage);
        // Keeping the samples sorted lets median() read the middle, e.g. {3, 5, 8, 10} gives (5 +
        // 8) / 2 = 6.5.
        std::sort(m_samples.begin(), m_samples.end());
    }
    double median() const {
        if (m_samples.empty())
            return 0;
        const size_t middle = m_samples.size() / 2;
        return m_samples.size() % 2 ? m_samples[middle] : (m_samples[middle - 1] + m_samples[middle]) / 2;
    }

private:
    std::vector<double> m_samples;
};

// Static, so repetitions and later benchmarks share the medians DecodeOnly adds.
Floor& decodeFloor() {
    static Floor floor;
    return floor;
}

Floor& dispatcherFloor() {
    static Floor floor;
    return floor;
}

// The first pass, untimed, counts the heap allocations; the timed passes report CPU time, as the machine
// may be shared.
template <class Pass>
double run(benchmark::State& state, Pass&& pass) {
    const size_t messages = kDatagrams;
    // Any event the shipped logging records between here and the end skips the benchmark, so a
    // path that logs per message is not timed as if it were silent.
    const size_t eventsBefore = shippedLoggingCounter()->events();
    if (AllocationCounter::available()) {
        AllocationCounter::start();
        const size_t seen = pass();
        const size_t allocations = AllocationCounter::stop();
        // The count is checked only when allocations can be counted, since this untimed pass is
        // the only one whose return value is kept.
        if (seen != messages) {
            state.SkipWithError(("pass saw " + std::to_string(seen) + " messages").c_str());
            return 0;
        }
        state.counters["allocs/msg"] = double(allocations) / double(messages);
    }
    // std::clock is processor time, not wall time; e.g. 0.02 s over 5 iterations of 4096 messages
    // gives about 976.6 ns/msg and 1.02 million msgs/s.
    const std::clock_t started = std::clock();
    for (auto _ : state)
        benchmark::DoNotOptimize(pass());
    const double seconds = double(std::clock() - started) / CLOCKS_PER_SEC;
    const double nsPerMessage = seconds * 1e9 / (double(state.iterations()) * double(messages));
    state.counters["ns/msg"] = nsPerMessage;
    state.counters["msgs/s"] = 1e9 / nsPerMessage;
    if (decodeFloor().median() > 0)
        state.counters["x_decode"] = nsPerMessage / decodeFloor().median();
    if (dispatcherFloor().median() > 0)
        state.counters["x_dispatcher"] = nsPerMessage / dispatcherFloor().median();
    // Checked after the timed passes, so events from the allocation pass and from the timed passes
    // both count.
    if (shippedLoggingCounter()->events() != eventsBefore)
        state.SkipWithError("the stream produced log events");
    state.SetItemsProcessed(int64_t(state.iterations()) * int64_t(messages));
    return nsPerMessage;
}

template <class Message>
bool decoded(const uint8_t* data, size_t size) {
    Message message;
    const bool ok = message.decode(data, size);
    // Keeps the decoded message observable so that decoding is not optimised away.
    benchmark::DoNotOptimize(message);
    return ok;
}

bool decodeBySubType(const QByteArray& datagram) {
    const auto* data = reinterpret_cast<const uint8_t*>(datagram.constData());
    const size_t size = size_t(datagram.size());
    MessageHeader header;
    // The header is decoded first only to pick the message type; a bad header or an unknown
    // subtype returns false, the pass sees fewer than kDatagrams and run() skips the benchmark.
    if (!header.decode(data, size))
        return false;
    switch (header.getMessageSubType()) {
    case RPM:
        return decoded<balancing::RPMMessage>(data, size);
    case UNBALANCE:
        return decoded<balancing::UnbalanceMessage>(data, size);
    case XY_VALUES:
        return decoded<balancing::XYValuesMessage>(data, size);
    case BALANCING_STATUS:
        return decoded<balancing::StatusMessage>(data, size);
    default:
        return false;
    }
}

void DecodeOnly(benchmark::State& state) {
    const std::vector<QByteArray>& datagrams = stream(Realistic);
    decodeFloor().add(run(state, [&] {
        size_t seen = 0;
        for (const QByteArray& datagram : datagrams)
            seen += decodeBySubType(datagram);
        return seen;
    }));
    // A floor reports no ratios: run() worked them out before this time was added to its own
    // median.
    state.counters.erase("x_decode");
    state.counters.erase("x_dispatcher");
}

// Takes the four kinds and does nothing with them.
class IdleSubProtocol : public quorix::QX5200Protocol::ISubProtocol {
public:
    size_t calls = 0;

    void processMessageXYValues(bal::CXYValues&) override { ++calls; }
    void processMessageUnbalance(bal::CUnbalance&) override { ++calls; }
    void processMessageStatus(bal::CStatus&) override { ++calls; }
    void processMessageRotationSpeed(bal::CRotationSpeed&) override { ++calls; }
};

void DispatcherOnly(benchmark::State& state) {
    const std::vector<QByteArray>& datagrams = stream(Realistic);
    quorix::QX5200Protocol::QX5200Protocol protocol;
    auto* idle = new IdleSubProtocol;
    // With the protocol as its Qt parent, the sub-protocol is deleted when the protocol goes out
    // of scope.
    idle->setParent(&protocol);
    protocol.registerSubProtocol(idle);
    dispatcherFloor().add(run(state, [&] {
        const size_t before = idle->calls;
        for (const QByteArray& datagram : datagrams)
            protocol.processUdpData(datagram);
        // The number of messages that reached the sub-protocol in this pass, whichever of the four
        // kinds they were.
        return idle->calls - before;
    }));
    state.counters.erase("x_dispatcher");
}

// One receiver on every Changed and Received signal, as a front end connects.
struct Receiver {
    size_t received = 0;
    size_t changed = 0;

    void connectTo(BalancingApplication& application) {
        // Generic lambdas take whatever arguments each signal carries, so one lambda serves every
        // signal with a different signature.
        const auto onChanged = [this](auto&&...) { ++changed; };
        const auto onReceived = [this](auto&&...) { ++received; };
        QObject::connect(&application, &BalancingApplication::rotationSpeedValueChanged, onChanged);
        QObject::connect(&application, &BalancingApplication::currentSetChanged, onChanged);
        QObject::connect(&application, &BalancingApplication::setValueChanged, onChanged);
        QObject::connect(&application, &BalancingApplication::moduleParametersValueChanged, onChanged);
        QObject::connect(&application, &BalancingApplication::senderStateValueChanged, onChanged);
        QObject::connect(&application, &BalancingApplication::balancingHeadPositionsChanged, onChanged);
        QObject::connect(&application, &BalancingApplication::XYValueChanged, onChanged);
        QObject::connect(&application, &BalancingApplication::statusValueChanged, onChanged);
        QObject::connect(&application, &BalancingApplication::unbalanceValueChanged, onChanged);
        QObject::connect(&application, &BalancingApplication::moduleStateChanged, onChanged);
        QObject::connect(&application, &BalancingApplication::diagnosisValueChanged, onChanged);
        QObject::connect(&application, &BalancingApplication::strategyStatChanged, onChanged);
        QObject::connect(&application, &BalancingApplication::rotationSpeedValueReceived, onReceived);
        QObject::connect(&application, &BalancingApplication::setValueReceived, onReceived);
        QObject::connect(&application, &BalancingApplication::moduleParametersValueReceived, onReceived);
        QObject::connect(&application, &BalancingApplication::senderStateValueReceived, onReceived);
        QObject::connect(&application, &BalancingApplication::balancingHeadPositionsReceived, onReceived);
        QObject::connect(&application, &BalancingApplication::XYValueReceived, onReceived);
        QObject::connect(&application, &BalancingApplication::statusValueReceived, onReceived);
        QObject::connect(&application, &BalancingApplication::unbalanceValueReceived, onReceived);
        QObject::connect(&application, &BalancingApplication::moduleStateReceived, onReceived);
        QObject::connect(&application, &BalancingApplication::diagnosisValueReceived, onReceived);
        QObject::connect(&application, &BalancingApplication::strategyStatReceived, onReceived);
        QObject::connect(&application, &BalancingApplication::additionalIdentificationDataReceived,
                         onReceived);
    }
};

// withManual false cuts the manual-balancing application's connections to the balancing application.
void BalancingPath(benchmark::State& state, Variant variant, bool withManual = true) {
    const std::vector<QByteArray>& datagrams = stream(variant);
    quorix::QX5200Protocol::QX5200Protocol protocol;
    auto* balancing = new quorix::QX5200Protocol::BalancingProtocol(&protocol);
    protocol.registerSubProtocol(balancing);
    quorix::Application::Device device;
    BalancingApplication application(&device);
    application.setProtocol(balancing);
    // Removes every connection from the application's signals to the manual-balancing object.
    if (!withManual)
        QObject::disconnect(&application, nullptr, application.manualBalancing(), nullptr);
    Receiver receiver;
    receiver.connectTo(application);
    // the caches hold the stream's values before the allocations are counted
    for (const QByteArray& datagram : datagrams)
        protocol.processUdpData(datagram);
    // Each datagram must raise exactly one Received signal on the receiver, or the returned count
    // differs from kDatagrams and the pass is rejected.
    run(state, [&] {
        const size_t before = receiver.received;
        for (const QByteArray& datagram : datagrams)
            protocol.processUdpData(datagram);
        return receiver.received - before;
    });
    // Both counters include the warm-up, allocation and timed passes, so this ratio averages over
    // all of them.
    state.counters["changed/msg"] = double(receiver.changed) / double(receiver.received);
}

// How often the front end can copy the cached X/Y values.
void CachedXYCopy(benchmark::State& state) {
    quorix::Application::Device device;
    BalancingApplication application(&device);
    // With no datagram processed, this copies whatever the cache holds after construction.
    for (auto _ : state)
        benchmark::DoNotOptimize(application.getCachedXYValues());
    state.SetItemsProcessed(int64_t(state.iterations()));
}

} // namespace

// Under the default order the floors run first, so the path benchmarks find medians to divide by.
BENCHMARK(DecodeOnly)->Unit(benchmark::kMicrosecond);
BENCHMARK(DispatcherOnly)->Unit(benchmark::kMicrosecond);
BENCHMARK_CAPTURE(BalancingPath, realistic, Realistic)->Unit(benchmark::kMicrosecond);
BENCHMARK_CAPTURE(BalancingPath, realisticWithoutManual, Realistic, false)->Unit(benchmark::kMicrosecond);
BENCHMARK_CAPTURE(BalancingPath, unchanged, Unchanged)->Unit(benchmark::kMicrosecond);
BENCHMARK_CAPTURE(BalancingPath, changed, Changed)->Unit(benchmark::kMicrosecond);
BENCHMARK(CachedXYCopy);

int main(int argc, char** argv) {
    QCoreApplication application(argc, argv);
    // QCoreApplication on Unix takes its locale from the environment; setting the numeric part
    // back to "C" keeps decimal points in the printed figures.
    std::setlocale(LC_NUMERIC, "C");
    // Called before any benchmark, so the counter exists before the first pass records its
    // baseline.
    shippedLoggingCounter();
    benchmark::Initialize(&argc, argv);
    // An unknown argument ends the program with status 1 instead of running the benchmarks.
    if (benchmark::ReportUnrecognizedArguments(argc, argv))
        return 1;
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
