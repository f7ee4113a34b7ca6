// Receive path of a unit's TCP stream: a memchr scan as the floor, the deframer alone, deframer plus
// codec decode, the whole dispatcher (deframe, decode, wrap, route) with a do-nothing sub-protocol, and
// the dispatcher with the device sub-protocol emitting its signals to a counting receiver. Every variant
// runs over the same generated stream, cut into socket-sized chunks; each reports its speed relative to
// the memchr scan of the same chunk size in the same run ("of_memchr").
#include "AllocationCounter.h"
#include "CountingAppender.h"
#include "FrameStream.h"

#include "QX5200Protocol/DeviceProtocol.h"
#include "QX5200Protocol/ISubProtocol.h"
#include "QX5200Protocol/QX5200Protocol.h"
#include "QX5200Protocol/messages/DataMonitoring/CMeasurementData.h"

#include "communication/DataMonitoring/DataMessage.h"
#include "communication/MessageSubType.h"
#include "communication/SerialPacketDeframer.h"
#include "communication/general/AliveMessage.h"
#include "communication/general/IdentificationMessage.h"
#include "communication/general/LockHMIMessage.h"
#include "communication/general/SystemTimeMessage.h"
#include "communication/logger/LogMessage.h"

#include <QCoreApplication>

#include <benchmark/benchmark.h>
#include <log4cxx/appenderskeleton.h>
#include <log4cxx/logger.h>

#include <cstring>
#include <ctime>
#include <map>
#include <string>

using namespace communication;

using quorix::bench::shippedLoggingCounter;

namespace {

constexpr size_t kStreamBytes = size_t(1) << 20;

// A function-local static, so the stream is generated once, on first use, and every benchmark
// reads the same bytes; main calls this before any benchmark runs, which keeps the generation out
// of every timing.
const FrameStream& stream() {
    static const FrameStream frames(kStreamBytes);
    return frames;
}

// Each of the five callbacks only bumps one counter and leaves the message untouched, so the
// Dispatcher run measures the protocol's own deframe, decode, wrap and route work. A pass reads
// messages seen as the growth of calls.
class CountingSubProtocol : public quorix::QX5200Protocol::ISubProtocol {
public:
    // Never reset: passes take the difference before and after, so it keeps growing across the
    // warm-up pass and every timed iteration.
    size_t calls = 0;

    void processLogMessage(common_messages::logging::CLogMessage&) override { ++calls; }
    void processAliveMessage(common_messages::general::CAliveType&) override { ++calls; }
    void processIdentificationMessage(common_messages::general::CIdentification&) override { ++calls; }
    void processLockHMIMessage(common_messages::general::CLockHMI&) override { ++calls; }
    void processSystemTimeMessage(common_messages::general::CSystemTime&) override { ++calls; }
};

// A fresh message per frame, as the dispatcher would build one; DoNotOptimize keeps the decoded
// object, and so the decode itself, from being discarded. Only frames whose decode succeeds add to
// the pass's count.
template <class Message>
bool decodeOnly(const uint8_t* data, size_t size) {
    Message message;
    const bool decoded = message.decode(data, size);
    benchmark::DoNotOptimize(message);
    return decoded;
}

// The sub-type is read from bytes 2 and 3, high byte first: data[2] = 0x01 and data[3] = 0x02 give
// 0x0102. Frames shorter than a header and sub-types other than the five listed count as not
// decoded, so the pass falls short of messageCount() and run() skips the benchmark.
bool decodeBySubType(const uint8_t* data, size_t size) {
    if (size < MessageHeader::SIZE)
        return false;
    switch ((data[2] << 8) | data[3]) {
    case IDENTIFICATION:
        return decodeOnly<general::IdentificationMessage>(data, size);
    case ALIVE:
        return decodeOnly<general::AliveMessage>(data, size);
    case LOCK_HMI:
        return decodeOnly<general::LockHMIMessage>(data, size);
    case SYSTEM_TIME:
        return decodeOnly<general::SystemTimeMessage>(data, size);
    case LOG_MESSAGE:
        return decodeOnly<logger::LogMessage>(data, size);
    default:
        return false;
    }
}

// Bytes per second of the memchr scan, by chunk size; the scan runs first.
std::map<int64_t, double>& memchrRates() {
    // Keyed by chunk size. If a filter leaves out MemchrScan, no entry exists and the other
    // benchmarks report no of_memchr counter.
    static std::map<int64_t, double> rates;
    return rates;
}

// One pass over the whole stream returns the messages (or ETX bytes) it saw. The first pass, untimed,
// counts the heap allocations.
template <class Pass>
void run(benchmark::State& state, Pass&& pass, size_t expectedPerPass, bool isMemchr = false) {
    const FrameStream& frames = stream();
    // Log events are compared before the warm-up pass and after the timed loop, so a single event
    // anywhere in between marks the run as an error.
    const size_t eventsBefore = shippedLoggingCounter()->events();
    // The count check lives inside this branch, so where allocation counting is not available,
    // seen is never compared with expectedPerPass.
    if (AllocationCounter::available()) {
        AllocationCounter::start();
        const size_t seen = pass();
        const size_t allocations = AllocationCounter::stop();
        // Returning before the loop means no iteration is timed for a pass that saw the wrong
        // number of messages.
        if (seen != expectedPerPass) {
            state.SkipWithError(
                ("pass saw " + std::to_string(seen) + ", expected " + std::to_string(expectedPerPass))
                    .c_str());
            return;
        }
        // With 2,000 allocations over 10,000 messages this gives 0.2 per message; over 1,048,576
        // bytes the second counter gives 2,000 × 1024 / 1,048,576 ≈ 1.95 per KiB.
        state.counters["allocs/msg"] = double(allocations) / double(frames.messageCount());
        state.counters["allocs/KiB"] = double(allocations) * 1024.0 / double(frames.bytes().size());
    }
    // CPU time, as the benchmark library reports it: the machine may be shared.
    const std::clock_t started = std::clock();
    for (auto _ : state)
        benchmark::DoNotOptimize(pass());
    const double seconds = double(std::clock() - started) / CLOCKS_PER_SEC;
    // Stream bytes times iterations over CPU seconds: 50 passes of 1,048,576 bytes in 0.5 s give
    // 104,857,600 bytes per second.
    const double rate = double(state.iterations()) * double(frames.bytes().size()) / seconds;
    // The scan stores its rate before the lookup below, so it finds its own entry and reports an
    // of_memchr of exactly 1.
    if (isMemchr)
        memchrRates()[state.range(0)] = rate;
    const auto memchrRate = memchrRates().find(state.range(0));
    if (memchrRate != memchrRates().end())
        state.counters["of_memchr"] = rate / memchrRate->second;
    if (shippedLoggingCounter()->events() != eventsBefore)
        state.SkipWithError("the stream produced log events");
    // These hand the library the totals for its own rates, which it divides by its own timing,
    // separate from the clock() figure above.
    state.SetBytesProcessed(int64_t(state.iterations()) * int64_t(frames.bytes().size()));
    state.SetItemsProcessed(int64_t(state.iterations()) * int64_t(frames.messageCount()));
    state.counters["chunk"] = double(state.range(0));
}

void MemchrScan(benchmark::State& state) {
    const std::vector<QByteArray> chunks = stream().chunks(size_t(state.range(0)));
    size_t etxBytes = 0;
    // The expected count comes from one walk over the whole stream, not from the chunks, so chunks
    // that dropped or repeated an ETX byte would fail the count check.
    for (const uint8_t byte : stream().bytes())
        etxBytes += byte == SerialPacketDeframer::ETX;
    run(
        state,
        [&chunks] {
            size_t hits = 0;
            for (const QByteArray& chunk : chunks) {
                const char* position = chunk.constData();
                const char* const end = position + chunk.size();
                // memchr returns null once no ETX is left in the chunk, which ends the loop;
                // stepping one past each hit keeps it from finding the same byte again.
                while ((position = static_cast<const char*>(
                            std::memchr(position, SerialPacketDeframer::ETX, size_t(end - position))))) {
                    ++hits;
                    ++position;
                }
            }
            return hits;
        },
        etxBytes, true);
}

void Deframer(benchmark::State& state) {
    const std::vector<QByteArray> chunks = stream().chunks(size_t(state.range(0)));
    // One deframer is fed every chunk in order and reused for every pass.
    SerialPacketDeframer deframer("bench.protocol.SerialPacketDeframer");
    run(
        state,
        [&] {
            size_t frames = 0;
            for (const QByteArray& chunk : chunks) {
                deframer.processChunk(reinterpret_cast<const uint8_t*>(chunk.constData()),
                                      size_t(chunk.size()), [&frames](const uint8_t* frame, size_t size) {
                                          benchmark::DoNotOptimize(frame);
                                          // Only frames of at least a header's size count, so the
                                          // total must equal the stream's message count.
                                          frames += size >= MessageHeader::SIZE;
                                      });
            }
            return frames;
        },
        stream().messageCount());
}

void DeframerDecode(benchmark::State& state) {
    const std::vector<QByteArray> chunks = stream().chunks(size_t(state.range(0)));
    SerialPacketDeframer deframer("bench.protocol.SerialPacketDeframer");
    run(
        state,
        [&] {
            size_t decoded = 0;
            for (const QByteArray& chunk : chunks) {
                deframer.processChunk(reinterpret_cast<const uint8_t*>(chunk.constData()),
                                      size_t(chunk.size()), [&decoded](const uint8_t* frame, size_t size) {
                                          // The bool adds 1 for each frame decodeBySubType
                                          // accepted.
                                          decoded += decodeBySubType(frame, size);
                                      });
            }
            return decoded;
        },
        stream().messageCount());
}

void Dispatcher(benchmark::State& state) {
    const std::vector<QByteArray> chunks = stream().chunks(size_t(state.range(0)));
    quorix::QX5200Protocol::QX5200Protocol protocol;
    CountingSubProtocol subProtocol;
    // The counter is a stack object registered by pointer; it stays alive for the whole run.
    protocol.registerSubProtocol(&subProtocol);
    run(
        state,
        [&] {
            const size_t before = subProtocol.calls;
            for (const QByteArray& chunk : chunks)
                protocol.processTcpData(chunk);
            return subProtocol.calls - before;
        },
        stream().messageCount());
}

// The device sub-protocol's signals, each connected to a receiver that counts.
void ThroughSignal(benchmark::State& state) {
    namespace wrappers = common_messages;
    const std::vector<QByteArray> chunks = stream().chunks(size_t(state.range(0)));
    quorix::QX5200Protocol::QX5200Protocol protocol;
    // The sub-protocol is built with the protocol as its argument; its signals are connected below
    // before any data flows.
    auto* device = new quorix::QX5200Protocol::DeviceProtocol(&protocol);
    protocol.registerSubProtocol(device);
    size_t received = 0;
    using quorix::QX5200Protocol::DeviceProtocol;
    // A lambda connected without a context object gets a direct connection, so received rises
    // inside processTcpData and the difference read after the loop is exact.
    QObject::connect(device, &DeviceProtocol::logMessageReceived,
                     [&received](const wrappers::logging::CLogMessage&) { ++received; });
    QObject::connect(device, &DeviceProtocol::aliveMessageReceived,
                     [&received](const wrappers::general::CAliveType&) { ++received; });
    QObject::connect(device, &DeviceProtocol::identificationMessageReceived,
                     [&received](const wrappers::general::CIdentification&) { ++received; });
    QObject::connect(device, &DeviceProtocol::lockHMIMessageReceived,
                     [&received](const wrappers::general::CLockHMI&) { ++received; });
    QObject::connect(device, &DeviceProtocol::systemTimeMessageReceived,
                     [&received](const wrappers::general::CSystemTime&) { ++received; });
    run(
        state,
        [&] {
            const size_t before = received;
            for (const QByteArray& chunk : chunks)
                protocol.processTcpData(chunk);
            return received - before;
        },
        stream().messageCount());
}

// The supervision stream: 0x0886 datagrams through processUdpData into a receiving sub-protocol. The
// sample block is a plain structure on the stack, so the target is no allocation at all.
class SampleCounter : public quorix::QX5200Protocol::ISubProtocol {
public:
    // Sum of sampleCount over every measurement received; the pass divides it by 32 because each
    // generated datagram declares 32 samples: 256 datagrams give 8,192 samples, hence 256.
    size_t samples = 0;

    void
    processMessageMonitoringMeasurementData(common_messages::monitoring::CMeasurementData& data) override {
        samples += data.sampleCount;
    }
};

void SupervisionDatagrams(benchmark::State& state) {
    std::vector<QByteArray> datagrams;
    // All 256 datagrams are built and encoded here, outside any timing; only processUdpData is
    // measured.
    for (uint32_t sequence = 0; sequence < 256; ++sequence) {
        DataMonitoring::DataMessage message;
        message.setupCommonHeader(1, INDICATION, 0, 0);
        message.getData().setSequenceNumber(sequence);
        message.getData().setSampleCount(32);
        message.getData().setSamplesPerMessage(32);
        for (size_t sample = 0; sample < 32; ++sample)
            message.getData().getOutData()->setAEModule1(sample, uint16_t((sequence * 32 + sample) % 2000));
        const std::vector<uint8_t> bytes = message.encode();
        datagrams.emplace_back(reinterpret_cast<const char*>(bytes.data()), qsizetype(bytes.size()));
    }
    quorix::QX5200Protocol::QX5200Protocol protocol;
    auto* counter = new SampleCounter;
    // As the counter's QObject parent, the protocol deletes it on destruction.
    counter->setParent(&protocol);
    protocol.registerSubProtocol(counter);
    const auto pass = [&] {
        const size_t before = counter->samples;
        for (const QByteArray& datagram : datagrams)
            protocol.processUdpData(datagram);
        return (counter->samples - before) / 32;
    };
    // The same warm-up check as run(), without the memchr comparison, the CPU clock or the
    // log-event check.
    if (AllocationCounter::available()) {
        AllocationCounter::start();
        const size_t seen = pass();
        const size_t allocations = AllocationCounter::stop();
        if (seen != datagrams.size()) {
            state.SkipWithError("not every datagram arrived");
            return;
        }
        state.counters["allocs/msg"] = double(allocations) / double(datagrams.size());
    }
    for (auto _ : state)
        benchmark::DoNotOptimize(pass());
    state.SetItemsProcessed(int64_t(state.iterations()) * int64_t(datagrams.size()));
    // The byte total takes every datagram to be the size of the first.
    state.SetBytesProcessed(int64_t(state.iterations()) * int64_t(datagrams.size()) *
                            int64_t(datagrams.front().size()));
}

void chunkSizes(benchmark::internal::Benchmark* benchmark) {
    // Each benchmark that applies this runs once per chunk size, which its body reads back as
    // state.range(0).
    benchmark->ArgName("chunk")->Arg(1460)->Arg(64)->Arg(65536)->Unit(benchmark::kMicrosecond);
}

// Registration order is run order, so each chunk size's scan finishes before any later benchmark
// looks up its rate.
BENCHMARK(MemchrScan)->Apply(chunkSizes);
BENCHMARK(Deframer)->Apply(chunkSizes);
BENCHMARK(DeframerDecode)->Apply(chunkSizes);
BENCHMARK(Dispatcher)->Apply(chunkSizes);
BENCHMARK(ThroughSignal)->Apply(chunkSizes);
BENCHMARK(SupervisionDatagrams)->Unit(benchmark::kMicrosecond);

} // namespace

int main(int argc, char** argv) {
    // Qt objects, signals and QByteArray use below need the application object in place first.
    QCoreApplication application(argc, argv);
    shippedLoggingCounter();
    // The stream is built here, before the benchmarks, and its figures go into the report's
    // context.
    const FrameStream& frames = stream();
    benchmark::AddCustomContext("stream_bytes", std::to_string(frames.bytes().size()));
    benchmark::AddCustomContext("stream_messages", std::to_string(frames.messageCount()));
    benchmark::AddCustomContext("stream_escapes", std::to_string(frames.escapeCount()));
    benchmark::AddCustomContext("stream_payload_bytes", std::to_string(frames.payloadBytes()));
    benchmark::Initialize(&argc, argv);
    // Unknown arguments end the program with 1 before any benchmark runs.
    if (benchmark::ReportUnrecognizedArguments(argc, argv))
        return 1;
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
