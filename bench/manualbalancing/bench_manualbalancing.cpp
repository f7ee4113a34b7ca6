// Manual balancing in the simulator and the codec. Planner/screws2 searches every pair of screws over 36
// holes and 24 weights (the baseline), Planner/screws3 adds a third screw, Planner/weights places two
// weights; each plans for a ring of wanted masses and reports µs per plan. Codec/decode decodes the
// largest manual-balancing bodies (positions of the last cycle and compensation results at their caps, the
// slot-1 settings) and, as the baseline, an identification at its caps; each reports ns per byte and
// allocations per decode. StorageSync/{twoPlaneWeights, singlePlaneScrews, mixed} time a storage init() to
// its initDone with settings slot 1, 2 or 3 current, against an in-process simulator on 127.94.0.1, with
// RoundTrip/state (one 0x09C1 request to its answer) as the baseline; each reports x_roundtrip. Unit and
// device share one thread, so a stage of several requests costs the CPU time of all of them.
#include "AllocationCounter.h"

#include "communication/balancing/ManualBalancingCompensationResultsMessage.h"
#include "communication/balancing/ManualBalancingSettingsMessage.h"
#include "communication/balancing/ManualBalancingWeightPositionsFromLastCycleMessage.h"
#include "communication/general/IdentificationMessage.h"
#include "unitsim/CompensationPlanner.h"
#include "unitsim/ManualBalancingStore.h"
#include "unitsim/UnitSimulator.h"

#include "QX5200Protocol/BalancingProtocol.h"
#include "balancing/BalancingApplication.h"
#include "device/Device.h"
#include "manualbalancing/ManualBalancingApplication.h"
#include "manualbalancing/ManualBalancingStorage.h"

#include <QCoreApplication>
#include <QElapsedTimer>

#include <benchmark/benchmark.h>
#include <log4cxx/logger.h>

#include <clocale>
#include <functional>
#include <memory>

#include <string>
#include <vector>

using namespace communication;
using quorix::Simulator::CompensationPlanner;
namespace mb = manual_balancing;

namespace {

// Sixty-four targets per ring, so the planners cycle through 64 different inputs before any input
// repeats.
constexpr int kWanted = 64;

std::vector<CompensationPlanner::Vector> wantedMasses() {
    std::vector<CompensationPlanner::Vector> masses;
    for (int i = 0; i < kWanted; ++i)
        masses.push_back(CompensationPlanner::polar(0.2 + 0.05 * i, i * 360.0 / kWanted + 0.37));
    return masses;
}

// Each iteration plans for the next wanted mass in the ring, with the settings and candidate
// weights fixed outside the timed loop. DoNotOptimize keeps the plan from being discarded, so the
// search is really run.
void planScrews(benchmark::State& state, int screws) {
    mb::ScrewCompensationSettings settings;
    settings.setNumberOfHoles(36);
    settings.setNumberOfScrews(uint16_t(screws));
    std::vector<double> weights;
    // Twenty-four candidate weights: 0.1, 0.2, … 2.4.
    for (int i = 1; i <= 24; ++i)
        weights.push_back(0.1 * i);
    const auto masses = wantedMasses();
    size_t next = 0;
    for (auto _ : state) {
        // The modulo wraps the index, so iteration 64 plans again for mass 0; next is a size_t, so
        // the counter does not run out within any practical number of iterations.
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
        // Cycles through the same 64 masses as the screw planners, so all three plan for the same
        // inputs.
        auto plan = CompensationPlanner::weights(masses[next++ % masses.size()], 2.0, 20);
        benchmark::DoNotOptimize(plan);
    }
}

// One screw-compensation position per hole from 1 to count, with 0.25 × hole as its value; for
// count 32, hole 1 gets 0.25 and hole 32 gets 8.0.
mb::PlaneWeightPositions screwsOnHoles(uint32_t count) {
    mb::PlaneWeightPositions positions;
    for (uint32_t hole = 1; hole <= count; ++hole)
        positions.addPosition(mb::WeightPosition(mb::eScrewCompensation, hole, 0.25 * hole));
    return positions;
}

// Encodes outside the timed loop, so the decode benchmarks time only decoding. The common header
// is set before encode(), so the bytes carry a complete header for decode() to read.
template <class Message>
std::vector<uint8_t> encoded(const typename Message::RecordType& record) {
    Message message;
    message.setData(record);
    message.setupCommonHeader(1, INDICATION, 1, 0);
    return message.encode();
}

// Each iteration constructs a fresh Message, so no decode starts from the state left by an earlier
// one. The ns/byte counter multiplies the size by the iteration count, divides by elapsed time,
// then inverts the result: 400 bytes decoded in 2 µs give 5 ns/byte. Allocations are counted on
// one extra decode after the loop, and only where the counter is available.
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

// Each string field gets 32 characters.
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

// Both planes carry 32 screw positions, with slot 1's settings and a 20-character name.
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

// Slot 1's settings, taken from a newly built store.
void BM_DecodeSettings(benchmark::State& state) {
    decode<balancing::ManualBalancingSettingsMessage>(state,
                                                      encoded<balancing::ManualBalancingSettingsMessage>(
                                                          quorix::Simulator::ManualBalancingStore().slot(1)));
}

// Runs the event loop until done() or 5 s; false on the time-out.
bool spinUntil(const std::function<bool()>& done) {
    // done() is tested before any event is processed, so a condition that already holds returns at
    // once. Each pass waits at most 5 ms for events, so a time-out can land a few milliseconds
    // after the 5 s mark.
    QElapsedTimer timer;
    timer.start();
    while (!done()) {
        if (timer.elapsed() > 5000)
            return false;
        QCoreApplication::processEvents(QEventLoop::AllEvents | QEventLoop::WaitForMoreEvents, 5);
    }
    return true;
}

// A connected device in manual balancing against an in-process unit.
class ConnectedUnit {
public:
    // Each step runs only if the one before it succeeded; a failure records m_error and stops
    // there. If start() fails, m_device stays null, so balancing() and storage() may only be
    // called while error() is empty.
    ConnectedUnit() {
        quorix::Simulator::UnitProfile profile = quorix::Simulator::UnitProfile::forUnit(0);
        profile.address = QHostAddress(QStringLiteral("127.94.0.1"));
        profile.noisePercent = 0;
        profile.drift = 0;
        profile.timeScale = 20;
        m_unit = std::make_unique<quorix::Simulator::UnitSimulator>(profile);
        if (!m_unit->start()) {
            m_error = m_unit->errorString().toStdString();
            return;
        }
        const auto info = quorix::Scanlet::DeviceInfoPtr::create();
        info->setDeviceIP(profile.address);
        info->setDeviceName(QStringLiteral("bench unit"));
        // The deleter is deleteLater, so the device is destroyed by the event loop rather than by
        // reset() itself.
        m_device.reset(new quorix::Application::Device, &QObject::deleteLater);
        m_device->init(info, nullptr);
        m_device->connectDevice();
        if (!spinUntil([this] { return m_device->isConnected(); })) {
            m_error = "the unit did not connect";
            return;
        }
        common_types::balancing::ModuleState state;
        state.setState(common_types::balancing::ModuleState::MANUAL_BALANCING);
        // Manual-balancing mode is what makes the storage initialise; the constructor then waits
        // up to 5 s for isInitialized().
        balancing()->switchModuleState(common_messages::balancing::CModuleState(&state));
        if (!spinUntil([this] { return storage()->isInitialized(); }))
            m_error = "the storage did not initialize";
    }

    // Flushing DeferredDelete right after reset() runs the device's deleteLater now. This happens
    // before the members are destroyed, and m_unit, declared first, is destroyed last.
    ~ConnectedUnit() {
        // the device first, while the unit still answers, and at once
        m_device.reset();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }

    quorix::Application::BalancingApplication* balancing() const { return m_device->balancing(); }
    quorix::Application::ManualBalancingStorage* storage() const {
        return balancing()->manualBalancing()->storage();
    }
    // Empty while usable.
    const std::string& error() const { return m_error; }

private:
    std::unique_ptr<quorix::Simulator::UnitSimulator> m_unit;
    QSharedPointer<quorix::Application::Device> m_device;
    std::string m_error;
};

// A function-local static shared by the benchmarks. RoundTrip/state writes the mean round trip in
// nanoseconds, and StorageSync reads it. It stays 0 if the round trip did not run or was skipped.
double& roundTripNs() {
    static double ns = 0;
    return ns;
}

void BM_RoundTripState(benchmark::State& state) {
    ConnectedUnit unit;
    if (!unit.error().empty()) {
        state.SkipWithError(unit.error().c_str());
        return;
    }
    quorix::QX5200Protocol::BalancingProtocol* protocol = unit.balancing()->protocol();
    int answers = 0;
    // The lambda counts answers by reference. It is disconnected on every exit because answers is
    // destroyed before unit, which owns the protocol.
    const QMetaObject::Connection counting =
        QObject::connect(protocol, &quorix::QX5200Protocol::BalancingProtocol::manualBalancingStateReceived,
                         protocol, [&answers](const auto&) { ++answers; });
    double total = 0;
    for (auto _ : state) {
        QElapsedTimer timer;
        timer.start();
        // Only an answer that arrives after this request ends the wait; one already counted
        // cannot.
        const int before = answers;
        protocol->requestManualBalancingState();
        if (!spinUntil([&] { return answers > before; })) {
            QObject::disconnect(counting);
            state.SkipWithError("no answer");
            return;
        }
        const double seconds = double(timer.nsecsElapsed()) * 1e-9;
        total += seconds;
        state.SetIterationTime(seconds);
    }
    QObject::disconnect(counting);
    // The mean per request: 30 iterations totalling 0.06 s give 2,000,000 ns.
    roundTripNs() = total * 1e9 / double(state.iterations());
}

// Switches to the settings slot and waits for it outside the timing, so each timed iteration
// measures only init() up to isInitialized().
void BM_StorageSync(benchmark::State& state, int slot) {
    ConnectedUnit unit;
    if (!unit.error().empty()) {
        state.SkipWithError(unit.error().c_str());
        return;
    }
    quorix::Application::ManualBalancingStorage* storage = unit.storage();
    storage->switchCurrentSettings(mb::SettingsId(slot));
    if (!spinUntil(
            [&] { return storage->getSettings().getId()->getId() == slot && storage->isSynchronized(); })) {
        state.SkipWithError("the switch did not complete");
        return;
    }
    double total = 0;
    for (auto _ : state) {
        QElapsedTimer timer;
        timer.start();
        storage->init();
        if (!spinUntil([&] { return storage->isInitialized(); })) {
            state.SkipWithError("init() did not complete");
            return;
        }
        const double seconds = double(timer.nsecsElapsed()) * 1e-9;
        total += seconds;
        state.SetIterationTime(seconds);
    }
    // The mean init() time expressed in round trips: a 24 ms init against a 2 ms round trip gives
    // 12.
    if (roundTripNs() > 0)
        state.counters["x_roundtrip"] = total * 1e9 / double(state.iterations()) / roundTripNs();
}

} // namespace

// Registered first because Google Benchmark runs benchmarks in registration order, so
// roundTripNs() is filled before any StorageSync reads it. A filter that leaves RoundTrip out
// leaves x_roundtrip unreported.
BENCHMARK(BM_RoundTripState)->Name("RoundTrip/state")->UseManualTime()->Unit(benchmark::kMillisecond);
// The captured 1 becomes BM_StorageSync's slot argument, and Name() replaces the name the capture
// would generate.
BENCHMARK_CAPTURE(BM_StorageSync, twoPlaneWeights, 1)
    ->Name("StorageSync/twoPlaneWeights")
    ->UseManualTime()
    ->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_StorageSync, singlePlaneScrews, 2)
    ->Name("StorageSync/singlePlaneScrews")
    ->UseManualTime()
    ->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_StorageSync, mixed, 3)
    ->Name("StorageSync/mixed")
    ->UseManualTime()
    ->Unit(benchmark::kMillisecond);
BENCHMARK(BM_PlannerScrews2)->Name("Planner/screws2")->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_PlannerScrews3)->Name("Planner/screws3")->Unit(benchmark::kMicrosecond);
// No Unit() call, so its times are reported in nanoseconds.
BENCHMARK(BM_PlannerWeights)->Name("Planner/weights");
BENCHMARK(BM_DecodeIdentification)->Name("Codec/decode/identification");
BENCHMARK(BM_DecodePositionsFromLastCycle)->Name("Codec/decode/positionsFromLastCycle");
BENCHMARK(BM_DecodeCompensationResults)->Name("Codec/decode/compensationResults");
BENCHMARK(BM_DecodeSettings)->Name("Codec/decode/settings");

// ConnectedUnit and spinUntil need the QCoreApplication's event loop. LC_NUMERIC is reset to "C"
// after the application is created, because on Unix QCoreApplication applies the environment's
// locale.
int main(int argc, char** argv) {
    QCoreApplication application(argc, argv);
    std::setlocale(LC_NUMERIC, "C");
    // At the deployed level (INFO) no DEBUG line is formatted: the sync logs a dozen, the round trip none.
    log4cxx::Logger::getRootLogger()->setLevel(log4cxx::Level::getInfo());
    benchmark::Initialize(&argc, argv);
    // Unknown arguments end the run with status 1 before any benchmark starts.
    if (benchmark::ReportUnrecognizedArguments(argc, argv))
        return 1;
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
