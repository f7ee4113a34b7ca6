// Manual balancing in the simulator and the codec. Planner/screws2 searches every pair of screws over 36
// holes and 24 weights (the baseline), Planner/screws3 adds a third screw, Planner/weights places two
// weights; each plans for a ring of wanted masses and reports µs per plan. Codec/decode decodes the
// largest manual-balancing bodies (positions of the last cycle and compensation results at their caps, the
// slot-1 settings) and, as the baseline, an identification at its caps; each reports ns per byte and
// allocations per decode.
#include "AllocationCounter.h"

#include "communication/balancing/ManualBalancingCompensationResultsMessage.h"
#include "communication/balancing/ManualBalancingSettingsMessage.h"
#include "communication/balancing/ManualBalancingWeightPositionsFromLastCycleMessage.h"
#include "communication/general/IdentificationMessage.h"
#include "unitsim/CompensationPlanner.h"
#include "unitsim/ManualBalancingStore.h"

#include <benchmark/benchmark.h>

#include <string>
#include <vector>

using namespace communication;
using quorix::Simulator::CompensationPlanner;
namespace mb = manual_balancing;

namespace {

constexpr int kWanted = 64;

std::vector<CompensationPlanner::Vector> wantedMasses() {
    std::vector<CompensationPlanner::Vector> masses;
    for (int i = 0; i < kWanted; ++i)
        masses.push_back(CompensationPlanner::polar(0.2 + 0.05 * i, i * 360.0 / kWanted + 0.37));
    return masses;
}

void planScrews(benchmark::State& state, int screws) {
    mb::ScrewCompensationSettings settings;
    settings.setNumberOfHoles(36);
    settings.setNumberOfScrews(uint16_t(screws));
    std::vector<double> weights;
    for (int i = 1; i <= 24; ++i)
        weights.push_back(0.1 * i);
    const auto masses = wantedMasses();
    size_t next = 0;
    for (auto _ : state) {
        auto plan = CompensationPlanner::screws(masses[next++ % masses.size()], settings, weights);
        benchmark::DoNotOptimize(plan);
    }
}

void BM_PlannerScrews2(benchmark::State& state) {
    planScrews(state, 2);
}

void BM_PlannerScrews3(benchmark::State& state) {
    planScrews(state, 3);
}

void BM_PlannerWeights(benchmark::State& state) {
    const auto masses = wantedMasses();
    size_t next = 0;
    for (auto _ : state) {
        auto plan = CompensationPlanner::weights(masses[next++ % masses.size()], 2.0, 20);
        benchmark::DoNotOptimize(plan);
    }
}

mb::PlaneWeightPositions screwsOnHoles(uint32_t count) {
    mb::PlaneWeightPositions positions;
    for (uint32_t hole = 1; hole <= count; ++hole)
        positions.addPosition(mb::WeightPosition(mb::eScrewCompensation, hole, 0.25 * hole));
    return positions;
}

template <class Message>
std::vector<uint8_t> encoded(const typename Message::RecordType& record) {
    Message message;
    message.setData(record);
    message.setupCommonHeader(1, INDICATION, 1, 0);
    return message.encode();
}

template <class Message>
void decode(benchmark::State& state, const std::vector<uint8_t>& bytes) {
    for (auto _ : state) {
        Message message;
        benchmark::DoNotOptimize(message.decode(bytes.data(), bytes.size()));
    }
    state.SetBytesProcessed(int64_t(state.iterations()) * int64_t(bytes.size()));
    state.counters["bytes"] = double(bytes.size());
    state.counters["ns/byte"] = benchmark::Counter(
        double(bytes.size()), benchmark::Counter::kIsIterationInvariantRate | benchmark::Counter::kInvert);
    if (AllocationCounter::available()) {
        Message message;
        AllocationCounter::start();
        message.decode(bytes.data(), bytes.size());
        state.counters["allocs/decode"] = double(AllocationCounter::stop());
    }
}

void BM_DecodeIdentification(benchmark::State& state) {
    common_types::general::Identification identification;
    auto* module = identification.addDeviceInfo();
    module->setBundleVersion(std::string(32, '0'));
    module->setArticleNumber(std::string(32, 'a'));
    module->setSerialNumber(std::string(32, 'A'));
    module->setModuleName(std::string(32, 'k'));
    identification.addBalancingInfo()->setSoftwareVersion(std::string(32, 's'));
    identification.addAEInfo()->setSoftwareVersion(std::string(32, 'B'));
    decode<general::IdentificationMessage>(state, encoded<general::IdentificationMessage>(identification));
}

void BM_DecodePositionsFromLastCycle(benchmark::State& state) {
    mb::WeightPositionsFromLastCycle last;
    last.getPositions()->setPlane1(screwsOnHoles(32));
    last.getPositions()->setPlane2(screwsOnHoles(32));
    last.setSettings(quorix::Simulator::ManualBalancingStore().slot(1));
    last.getSettings()->setName(std::string(20, 'n'));
    decode<balancing::ManualBalancingWeightPositionsFromLastCycleMessage>(
        state, encoded<balancing::ManualBalancingWeightPositionsFromLastCycleMessage>(last));
}

void BM_DecodeCompensationResults(benchmark::State& state) {
    mb::CompensationResults results;
    results.getPlane1()->setPositions(screwsOnHoles(32));
    results.getPlane2()->setPositions(screwsOnHoles(32));
    decode<balancing::ManualBalancingCompensationResultsMessage>(
        state, encoded<balancing::ManualBalancingCompensationResultsMessage>(results));
}

void BM_DecodeSettings(benchmark::State& state) {
    decode<balancing::ManualBalancingSettingsMessage>(state,
                                                      encoded<balancing::ManualBalancingSettingsMessage>(
                                                          quorix::Simulator::ManualBalancingStore().slot(1)));
}

} // namespace

BENCHMARK(BM_PlannerScrews2)->Name("Planner/screws2")->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_PlannerScrews3)->Name("Planner/screws3")->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_PlannerWeights)->Name("Planner/weights");
BENCHMARK(BM_DecodeIdentification)->Name("Codec/decode/identification");
BENCHMARK(BM_DecodePositionsFromLastCycle)->Name("Codec/decode/positionsFromLastCycle");
BENCHMARK(BM_DecodeCompensationResults)->Name("Codec/decode/compensationResults");
BENCHMARK(BM_DecodeSettings)->Name("Codec/decode/settings");

BENCHMARK_MAIN();
