// Recording and export of supervision data: per-sample cost against a plain array copy, the receive path
// from the datagram, the worst sequence gap, and the export against a plain write of the same bytes.
// Run in a Release build; QUORIX_BENCH_DIR names the directory for the files (default /var/tmp).
#include "AllocationCounter.h"

#include "QX5200Protocol/DataMonitoringProtocol.h"
#include "QX5200Protocol/QX5200Protocol.h"
#include "datamonitoring/DataMonitoringApplication.h"
#include "datamonitoring/DataMonitoringModule.h"
#include "datamonitoring/DataMonitoringModuleDataExporter.h"

#include "communication/DataMonitoring/DataMessage.h"
#include "communication/DataMonitoring/MonitoringStatusMessage.h"
#include "communication/SerialPacketFraming.h"

#include <QCoreApplication>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>

#include <benchmark/benchmark.h>
#include <log4cxx/logmanager.h>

#include <unistd.h>

#include <array>
#include <memory>
#include <vector>

using quorix::Application::DataMonitoringApplication;
using quorix::Application::DataMonitoringModuleDataExporter;
namespace mon = common_messages::monitoring;

namespace {

constexpr int kSamples = 32;

// Wraps the encoded bytes in a QByteArray of the same length, which makes its own copy of them, so
// the vector may go out of scope afterwards.
QByteArray bytesOf(const std::vector<uint8_t>& bytes) {
    return QByteArray(reinterpret_cast<const char*>(bytes.data()), qsizetype(bytes.size()));
}

// A dispatcher, its data-monitoring sub-protocol and an application whose modules both record.
struct RecordingUnit {
    // The dispatcher must stay declared before protocol: members are built in declaration order,
    // and protocol is built with the dispatcher's address.
    quorix::QX5200Protocol::QX5200Protocol dispatcher;
    quorix::QX5200Protocol::DataMonitoringProtocol* protocol =
        new quorix::QX5200Protocol::DataMonitoringProtocol(&dispatcher);
    DataMonitoringApplication application{nullptr};

    // Registers the sub-protocol and hands it to the application before the framed status message
    // with startAll goes through processTcpData, so the status takes the same dispatcher route as
    // live data and recording starts.
    RecordingUnit() {
        dispatcher.registerSubProtocol(protocol);
        application.setProtocol(protocol);
        communication::DataMonitoring::MonitoringStatusMessage status;
        status.getData().startAll();
        status.setupCommonHeader(1, communication::INDICATION, 0, 0);
        dispatcher.processTcpData(bytesOf(communication::SerialPacketFraming().prepareSendMessage(status)));
    }

    // Fills both buffers so that every further sample overwrites the oldest.
    void fill() {
        // Emits blocks 0 to DEFAULT_CAPACITY / kSamples inclusive, one block more than the
        // capacity holds; with a capacity of 4096 that is 129 blocks, or 4128 samples.
        mon::CMeasurementData data = block(0);
        for (quint32 n = 0; n <= quint32(DataMonitoringModuleDataExporter::DEFAULT_CAPACITY / kSamples);
             ++n) {
            data.sequenceNumber = n;
            Q_EMIT application.measurementDataReceived(data);
        }
    }

    // Deterministic samples per channel; at i = 31, AE module 1 is 100 + 1147 = 1247 and crash
    // module 1 is 1999 - 1271 = 728, both well inside quint16.
    static mon::CMeasurementData block(quint32 sequenceNumber) {
        mon::CMeasurementData data;
        data.sequenceNumber = sequenceNumber;
        data.sampleCount = kSamples;
        data.samplesPerMessage = kSamples;
        for (int i = 0; i < kSamples; ++i) {
            data.samples.setAEModule1(size_t(i), quint16(100 + 37 * i));
            data.samples.setCrashModule1(size_t(i), quint16(1999 - 41 * i));
            data.samples.setAEModule2(size_t(i), quint16(7 * i));
            data.samples.setCrashModule2(size_t(i), quint16(1000 + i));
        }
        return data;
    }
};

// An empty or unset QUORIX_BENCH_DIR falls back to /var/tmp; a set value is decoded with the local
// 8-bit encoding.
QString benchDirectory() {
    const QByteArray dir = qgetenv("QUORIX_BENCH_DIR");
    return dir.isEmpty() ? QStringLiteral("/var/tmp") : QString::fromLocal8Bit(dir);
}

// Adds the counter only when allocation counting works in this build, so a missing counter means
// "not measured" rather than zero.
void reportAllocations(benchmark::State& state, size_t allocations, double messages) {
    if (AllocationCounter::available())
        state.counters["allocs/msg"] = double(allocations) / messages;
}

// The unit is filled first, so every timed emission overwrites the oldest samples instead of
// growing the buffers.
void BM_Record(benchmark::State& state) {
    RecordingUnit unit;
    unit.fill();
    mon::CMeasurementData data = RecordingUnit::block(0);
    // Starts at 1048576, above every number the fill used, then counts up by one; after the single
    // jump from the fill's last block, no further gap is seen.
    quint32 sequence = 1u << 20;
    AllocationCounter::start();
    for (auto _ : state) {
        data.sequenceNumber = sequence++;
        Q_EMIT unit.application.measurementDataReceived(data);
    }
    reportAllocations(state, AllocationCounter::stop(), double(state.iterations()));
    // kIsRate divides the sample count by elapsed time and kInvert turns that into time per
    // sample; with 1000 iterations of 32 samples, 3.2 ms reports 100 ns per sample.
    state.counters["ns/sample"] = benchmark::Counter(
        double(state.iterations()) * kSamples, benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
}
BENCHMARK(BM_Record);

// Copies only the AE/crash pairs of module 1 into a ring of the same capacity, the cost floor
// against which BM_Record is read.
void BM_RecordBaseline(benchmark::State& state) {
    struct Pair {
        quint16 ae;
        quint16 crash;
    };
    std::vector<Pair> items(DataMonitoringModuleDataExporter::DEFAULT_CAPACITY);
    const mon::CMeasurementData data = RecordingUnit::block(0);
    size_t next = 0;
    for (auto _ : state) {
        for (int i = 0; i < kSamples; ++i) {
            items[next] = {data.samples.getAEModule1(size_t(i)), data.samples.getCrashModule1(size_t(i))};
            // Wraps to zero at the end of the vector rather than using a modulo.
            next = next + 1 == items.size() ? 0 : next + 1;
        }
        // Keeps the stores into items from being removed as unused.
        benchmark::DoNotOptimize(items.data());
    }
    state.counters["ns/sample"] = benchmark::Counter(
        double(state.iterations()) * kSamples, benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
}
BENCHMARK(BM_RecordBaseline);

void BM_ReceivePath(benchmark::State& state) {
    RecordingUnit unit;
    unit.fill();
    // consecutive sequence numbers, each datagram encoded beforehand
    constexpr int kDatagrams = 1024;
    std::vector<QByteArray> datagrams;
    for (int n = 0; n < kDatagrams; ++n) {
        communication::DataMonitoring::DataMessage message;
        message.setupCommonHeader(1, communication::INDICATION, 0, 0);
        auto& record = message.getData();
        // Numbers run from 1048576 to 1049599, so within one pass every datagram directly follows
        // the one before.
        record.setSequenceNumber(quint32((1 << 20) + n));
        record.setSampleCount(kSamples);
        record.setSamplesPerMessage(kSamples);
        for (quint16 i = 0; i < kSamples; ++i)
            record.getOutData()->setAEModule1(i, quint16(i * 3));
        datagrams.push_back(bytesOf(message.encode()));
    }
    size_t index = 0;
    AllocationCounter::start();
    for (auto _ : state) {
        // Each iteration runs one whole datagram through the dispatcher's UDP entry, from decoding
        // to recording.
        unit.dispatcher.processUdpData(datagrams[index]);
        // the wrap back to the first datagram is a restart, logged at most ten times a second
        index = index + 1 == datagrams.size() ? 0 : index + 1;
    }
    reportAllocations(state, AllocationCounter::stop(), double(state.iterations()));
}
BENCHMARK(BM_ReceivePath);

void BM_WorstGap(benchmark::State& state) {
    RecordingUnit unit;
    // Samples per message is raised to 65535 for this block, unlike the kSamples used elsewhere.
    mon::CMeasurementData data = RecordingUnit::block(1);
    data.samplesPerMessage = 65535;
    Q_EMIT unit.application.measurementDataReceived(data);
    // 1 and 0x80000001 lie 0x7FFFFFFF missing messages apart in either direction
    for (auto _ : state) {
        // Adding 0x80000000 wraps modulo 2^32, so the number alternates between 1 and 0x80000001
        // and every step is the same largest gap.
        data.sequenceNumber += 0x80000000u;
        Q_EMIT unit.application.measurementDataReceived(data);
    }
    // Read once after the loop: the total that module 1's exporter counted over all iterations.
    state.counters["missing"] = double(unit.application.module1()->dataExporter().missingMessages());
}
BENCHMARK(BM_WorstGap)->Unit(benchmark::kMillisecond);

void BM_Export(benchmark::State& state) {
    RecordingUnit unit;
    unit.fill();
    // The temporary directory and its export file are removed when dir goes out of scope at the
    // end of the function.
    QTemporaryDir dir(benchDirectory() + QStringLiteral("/bench_monitoring-XXXXXX"));
    const QString path = dir.filePath(QStringLiteral("export.txt"));
    for (auto _ : state) {
        if (!unit.application.module1()->exportSupervisionData(path))
            state.SkipWithError("export failed");
    }
    // Size of the last export written, for comparison with the bytes counter of BM_PlainWrite.
    state.counters["bytes"] = double(QFileInfo(path).size());
}
// Wall-clock time, since export cost includes waiting on the file system and not only CPU time.
BENCHMARK(BM_Export)->Unit(benchmark::kMillisecond)->UseRealTime();

void BM_PlainWrite(benchmark::State& state) {
    RecordingUnit unit;
    unit.fill();
    QTemporaryDir dir(benchDirectory() + QStringLiteral("/bench_monitoring-XXXXXX"));
    const QString path = dir.filePath(QStringLiteral("plain.txt"));
    const QString exported = dir.filePath(QStringLiteral("export.txt"));
    // One export supplies the exact bytes, so the plain write and the export write the same
    // content.
    unit.application.module1()->exportSupervisionData(exported);
    QFile source(exported);
    source.open(QIODevice::ReadOnly);
    const QByteArray bytes = source.readAll();
    // 64 KiB chunks; 150,000 bytes would go out as 65536, 65536 and 18928.
    constexpr qint64 kBlock = 64 * 1024;
    for (auto _ : state) {
        QFile file(path);
        file.open(QIODevice::WriteOnly);
        for (qint64 offset = 0; offset < bytes.size(); offset += kBlock)
            file.write(bytes.constData() + offset, qMin(kBlock, bytes.size() - offset));
        // QFile buffers writes, so the buffer has to reach the descriptor before fdatasync, or
        // part of the data would not be synced to disk.
        file.flush();
        ::fdatasync(file.handle());
        file.close();
    }
    state.counters["bytes"] = double(bytes.size());
}
BENCHMARK(BM_PlainWrite)->Unit(benchmark::kMillisecond)->UseRealTime();

} // namespace

int main(int argc, char** argv) {
    QCoreApplication app(argc, argv);
    // Only errors are logged during runs, so log output below that level adds no cost to the
    // timings.
    log4cxx::LogManager::getRootLogger()->setLevel(log4cxx::Level::getError());
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
