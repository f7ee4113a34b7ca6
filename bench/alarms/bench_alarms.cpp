// Alarm evaluation of supervision samples against the plain per-sample comparison of the same channels
// with the same thresholds, both in one run: per-sample cost and allocations, for quiet messages and for
// messages whose samples cross every limit (repetitions, no new entries). Run in a Release build.
#include "AllocationCounter.h"

#include "alarms/AlarmMonitor.h"

#include <common_types/monitoring/MonitoringEnumerations.h>
#include <common_types/monitoring/MonitoringSet.h>
#include <common_types/monitoring/OutData.h>

#include <QCoreApplication>

#include <benchmark/benchmark.h>
#include <log4cxx/logmanager.h>

#include <array>

using quorix::Application::AlarmMonitor;
namespace monitoring = common_types::monitoring;

namespace {

constexpr int kSamples = monitoring::MONITORING_SAMPLE_CAPACITY;

struct Watched {
    monitoring::TSignalSource source;
    int threshold;
};

// Module 1's limits as a unit sets them up: contact on AE, collision on the crash channel, power on a
// voltage, and the crash limit.
constexpr std::array<Watched, 4> kWatched = {{{monitoring::sourceAECh1, 500},
                                              {monitoring::sourceCrashCh1, 1600},
                                              {monitoring::sourceVoltage1, 1200},
                                              {monitoring::sourceCrashCh1, 1500}}};

monitoring::MonitoringSet benchSet() {
    monitoring::MonitoringSet set;
    set.setAEChannelConfigured(0, true);
    set.getAEChannel(0)->setCrashLimitThreshold(uint16_t(kWatched[3].threshold));
    monitoring::LimitConfiguration* limits = set.addLimits();
    for (size_t n = 0; n < 3; ++n) {
        monitoring::SingleLimitConfiguration* limit = limits->getLimitConfiguration(uint8_t(n + 1));
        limit->setName("limit " + std::to_string(n + 1));
        limit->setThreshold(uint16_t(kWatched[n].threshold));
        limit->setSignalSource(uint8_t(kWatched[n].source));
        limit->setIsConfigured(true);
    }
    return set;
}

// Quiet samples below every limit; crossing ones go above them in the middle of the message and back.
monitoring::OutData block(bool crossing) {
    monitoring::OutData data;
    for (int i = 0; i < kSamples; ++i) {
        const bool high = crossing && i >= 12 && i < 16;
        data.setAEModule1(size_t(i), uint16_t(high ? 900 : 100 + 7 * i));
        data.setCrashModule1(size_t(i), uint16_t(high ? 1900 : 20 + i));
        data.setVoltage1(size_t(i), uint16_t(high ? 1500 : 800 + i));
    }
    return data;
}

void perSample(benchmark::State& state) {
    state.counters["ns/sample"] = benchmark::Counter(
        double(state.iterations()) * kSamples, benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
}

void BM_AlarmEvaluation(benchmark::State& state) {
    AlarmMonitor monitor(QStringLiteral("bench"));
    // One millisecond per message: a crossing every message repeats within the second.
    qint64 time = 1700000000000;
    monitor.setClock([&time] { return time; });
    monitor.setMonitoringSet(0, benchSet());
    const monitoring::OutData data = block(state.range(0) != 0);
    monitor.evaluateSamples(0, data, kSamples);
    AllocationCounter::start();
    for (auto _ : state) {
        ++time;
        monitor.evaluateSamples(0, data, kSamples);
    }
    const size_t allocations = AllocationCounter::stop();
    perSample(state);
    if (AllocationCounter::available())
        state.counters["allocs/sample"] = double(allocations) / (double(state.iterations()) * kSamples);
    state.counters["entries"] = double(monitor.alarms().size());
}
BENCHMARK(BM_AlarmEvaluation)->ArgName("crossing")->Arg(0)->Arg(1);

// Every sample of the same channels compared with the same thresholds, the exceedances counted.
void BM_PlainComparison(benchmark::State& state) {
    const monitoring::OutData data = block(state.range(0) != 0);
    int above = 0;
    for (auto _ : state) {
        for (int i = 0; i < kSamples; ++i) {
            above += data.getAEModule1(size_t(i)) > kWatched[0].threshold;
            above += data.getCrashModule1(size_t(i)) > kWatched[1].threshold;
            above += data.getVoltage1(size_t(i)) > kWatched[2].threshold;
            above += data.getCrashModule1(size_t(i)) > kWatched[3].threshold;
        }
        benchmark::DoNotOptimize(above);
    }
    perSample(state);
}
BENCHMARK(BM_PlainComparison)->ArgName("crossing")->Arg(0)->Arg(1);

} // namespace

int main(int argc, char** argv) {
    QCoreApplication app(argc, argv);
    log4cxx::LogManager::getRootLogger()->setLevel(log4cxx::Level::getError());
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
