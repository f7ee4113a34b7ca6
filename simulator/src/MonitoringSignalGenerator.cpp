/*
 * Produces simulated monitoring samples for each module: acoustic emission (AE), crash and voltage
 * channels, written into a fixed-size block. A cycle clock (`m_time`, one step per sample) moves
 * each module through air, contact and gap phases. In automatic mode a crash burst also fires
 * every `CRASH_CYCLE`-th cycle. `trigger` can set these states by hand instead. `generate` turns
 * the states into channel values using gains from the `MonitoringSet` settings, a low-pass filter
 * and seeded noise, and `skip` advances the clock without producing samples. Every random draw
 * comes from `m_random`, so for a given seed the calls give the same sequence each time.
 */
#include "unitsim/MonitoringSignalGenerator.h"

#include <common_types/monitoring/MonitoringSet.h>

#include <algorithm>
#include <cmath>

namespace quorix::Simulator {

namespace {

using common_types::monitoring::MONITORING_SAMPLE_CAPACITY;
using common_types::monitoring::MONITORING_SAMPLE_MAX;
using common_types::monitoring::MonitoringSet;
using common_types::monitoring::ae::AEChannelSettings;

constexpr double PI = 3.14159265358979323846;
// Samples a crash burst lasts before it is below one step.
constexpr qint64 CRASH_BURST_SAMPLES = 200;

// Rounds to the nearest integer and clamps to [0, `MONITORING_SAMPLE_MAX`], so negative noise
// gives 0 instead of wrapping around.
uint16_t clipped(double value) {
    return uint16_t(std::clamp(std::lround(value), 0L, long(MONITORING_SAMPLE_MAX)));
}

// Smoothing factor of a first-order low pass at the AE low-pass selection's cut-off.
double lowPassFactor(uint8_t lowPass) {
    // A selection past the last entry uses the highest cut-off. A higher cut-off gives a factor
    // closer to 1, so the filter follows its input faster.
    static constexpr std::array<double, 4> cutOffHz = {3, 10, 30, 100};
    const double hz = cutOffHz[std::min<size_t>(lowPass, cutOffHz.size() - 1)];
    return 1 - std::exp(-2 * PI * hz / MonitoringSignalGenerator::SAMPLES_PER_SECOND);
}

qint64 phaseOffset(int module) {
    // Shifts each module by half a cycle from the one before, so neighbouring modules are in
    // opposite phases at the same time.
    return qint64(module) * MonitoringSignalGenerator::CYCLE_MS / 2;
}

bool inContactPhase(qint64 moduleTime) {
    // A cycle is air in [0, `AIR_MS`), contact in [`AIR_MS`, `AIR_MS + CONTACT_MS`), then gap
    // until `CYCLE_MS`.
    const qint64 position = moduleTime % MonitoringSignalGenerator::CYCLE_MS;
    return position >= MonitoringSignalGenerator::AIR_MS &&
           position < MonitoringSignalGenerator::AIR_MS + MonitoringSignalGenerator::CONTACT_MS;
}

} // namespace

// Setter order must match the channel indices `AE_1`, `AE_2`, `CRASH_1`, `CRASH_2`,
// `VOLTAGE_1`..4. All capacity slots are copied, not just `count`, and the slots past `count` are
// zero because `generate` clears them. The setters' return values are ignored.
void MonitoringSampleBlock::copyTo(common_types::monitoring::OutData& out) const {
    using Setter = int (common_types::monitoring::OutData::*)(size_t, uint16_t);
    static constexpr std::array<Setter, CHANNEL_COUNT> setters = {
        &common_types::monitoring::OutData::setAEModule1,
        &common_types::monitoring::OutData::setAEModule2,
        &common_types::monitoring::OutData::setCrashModule1,
        &common_types::monitoring::OutData::setCrashModule2,
        &common_types::monitoring::OutData::setVoltage1,
        &common_types::monitoring::OutData::setVoltage2,
        &common_types::monitoring::OutData::setVoltage3,
        &common_types::monitoring::OutData::setVoltage4,
    };
    for (size_t channel = 0; channel < CHANNEL_COUNT; ++channel) {
        for (size_t i = 0; i < MONITORING_SAMPLE_CAPACITY; ++i)
            (out.*setters[channel])(i, samples[channel][i]);
    }
}

MonitoringSignalGenerator::MonitoringSignalGenerator(quint32 seed)
    : m_random(seed) {
    // `runCycle` changes contact only at exact phase edges, so each module's starting state has to
    // be set here from its phase at time 0.
    for (int module = 0; module < MODULE_COUNT; ++module)
        m_modules[size_t(module)].contact = inContactPhase(phaseOffset(module));
}

// Returns false for an out-of-range module and changes nothing. A crash starts its burst at the
// current `m_time`, which is the next sample to be generated.
bool MonitoringSignalGenerator::trigger(Event event, int module) {
    if (module < 0 || module >= MODULE_COUNT)
        return false;
    ModuleSignal& signal = m_modules[size_t(module)];
    switch (event) {
    case Event::Contact:
        signal.contact = true;
        break;
    case Event::Gap:
        signal.contact = false;
        break;
    case Event::Crash:
        signal.crashStart = m_time;
        break;
    }
    return true;
}

bool MonitoringSignalGenerator::isInContact(int module) const {
    return module >= 0 && module < MODULE_COUNT && m_modules[size_t(module)].contact;
}

// Only acts on exact phase boundaries, so it must run once for every value of `m_time`. If a value
// is skipped, that edge is missed and the contact state stays stale until the next edge.
void MonitoringSignalGenerator::runCycle(int module) {
    if (!m_automatic)
        return;
    const qint64 moduleTime = m_time + phaseOffset(module);
    const qint64 position = moduleTime % CYCLE_MS;
    ModuleSignal& signal = m_modules[size_t(module)];
    if (position == 0) {
        signal.contact = false;
        // Starts a crash at the start of every `CRASH_CYCLE`-th cycle. For example, with
        // `CRASH_CYCLE` 4, crashes fire at the start of cycles 3, 7, 11 and so on.
        if (moduleTime / CYCLE_MS % CRASH_CYCLE == CRASH_CYCLE - 1)
            signal.crashStart = m_time;
    } else if (position == AIR_MS) {
        signal.contact = true;
    } else if (position == AIR_MS + CONTACT_MS) {
        signal.contact = false;
    }
}

void MonitoringSignalGenerator::generate(const std::array<const MonitoringSet*, MODULE_COUNT>& sets,
                                         uint16_t count, MonitoringSampleBlock* block) {
    // Samples past `count` and all channels of modules with no set stay zero.
    count = std::min<uint16_t>(count, MONITORING_SAMPLE_CAPACITY);
    block->count = count;
    for (auto& channel : block->samples)
        channel.fill(0);
    struct ModuleParameters {
        const AEChannelSettings* ae = nullptr;
        double aeGain = 1, floor = 0, lowPass = 1, crashGain = 1;
        std::array<double, 2> voltageGain = {1, 1};
    };
    std::array<ModuleParameters, MODULE_COUNT> parameters;
    // Settings are read once per block, so a change to a set takes effect from the next block on.
    for (int module = 0; module < MODULE_COUNT; ++module) {
        const MonitoringSet* set = sets[size_t(module)];
        if (!set)
            continue;
        ModuleParameters& p = parameters[size_t(module)];
        p.ae = set->getAEChannel(uint8_t(module));
        p.aeGain = aeGain(*p.ae);
        p.floor = aeFloor(*p.ae);
        p.lowPass = lowPassFactor(p.ae->getAELowPass());
        p.crashGain = crashGain(*p.ae);
        for (int n = 0; n < 2; ++n)
            p.voltageGain[size_t(n)] =
                voltageGain(set->getVoltageSignal(uint8_t(2 * module + n))->getVoltageAmplification());
    }
    for (uint16_t i = 0; i < count; ++i) {
        for (int module = 0; module < MODULE_COUNT; ++module) {
            runCycle(module);
            ModuleSignal& signal = m_modules[size_t(module)];
            const double step = 1.0 / CONTACT_RAMP_MS;
            // Ramps linearly, so a full change from 0 to 1 takes `CONTACT_RAMP_MS` samples.
            signal.contactLevel = signal.contact ? std::min(1.0, signal.contactLevel + step)
                                                 : std::max(0.0, signal.contactLevel - step);
            const ModuleParameters& p = parameters[size_t(module)];
            if (!p.ae)
                continue;
            const double seconds = double(m_time) / SAMPLES_PER_SECOND;
            const double wobble = 1 + 0.1 * std::sin(2 * PI * CONTACT_WOBBLE_HZ * seconds);
            const double input = p.floor + signal.contactLevel * AE_CONTACT_RISE * p.aeGain * wobble;
            // Starts the filter at its first input, so the output does not rise slowly from zero.
            if (!signal.filterPrimed) {
                signal.filteredAe = input;
                signal.filterPrimed = true;
            }
            // Exponential smoothing: each sample moves the output toward the input by the fraction
            // `lowPass`.
            signal.filteredAe += p.lowPass * (input - signal.filteredAe);
            block->samples[size_t(MonitoringSampleBlock::AE_1 + module)][i] =
                clipped(signal.filteredAe + gaussian() * AE_NOISE * p.aeGain);

            double crash = CRASH_FLOOR + gaussian() * CRASH_NOISE;
            // A negative `crashStart` means no burst. The burst decays exponentially from
            // `CRASH_PEAK` times the crash gain and is cut off after `CRASH_BURST_SAMPLES`.
            if (signal.crashStart >= 0 && m_time - signal.crashStart < CRASH_BURST_SAMPLES)
                crash +=
                    CRASH_PEAK * p.crashGain * std::exp(-double(m_time - signal.crashStart) / CRASH_DECAY_MS);
            block->samples[size_t(MonitoringSampleBlock::CRASH_1 + module)][i] = clipped(crash);

            double first = 0, second = 0;
            // Module 0 reports a spindle power that follows the contact level, plus a steady
            // voltage with uniform noise within ±`STEADY_VOLTAGE_SPREAD`. Other modules leave the
            // first voltage at 0 and swing the second one sinusoidally.
            if (module == 0) {
                first =
                    SPINDLE_POWER_IDLE + signal.contactLevel * (SPINDLE_POWER_CONTACT - SPINDLE_POWER_IDLE);
                second = STEADY_VOLTAGE + (2 * uniform() - 1) * STEADY_VOLTAGE_SPREAD;
            } else {
                second = SWING_VOLTAGE +
                         SWING_VOLTAGE_SPREAD * std::sin(2 * PI * double(m_time) / SWING_PERIOD_MS);
            }
            block->samples[size_t(MonitoringSampleBlock::VOLTAGE_1 + 2 * module)][i] =
                clipped(first * p.voltageGain[0]);
            block->samples[size_t(MonitoringSampleBlock::VOLTAGE_2 + 2 * module)][i] =
                clipped(second * p.voltageGain[1]);
        }
        ++m_time;
    }
}

// Consumes no random numbers and leaves the AE filter state as it is. Contact levels jump to their
// end values because the ramp is not simulated.
void MonitoringSignalGenerator::skip(qint64 samples) {
    for (qint64 i = 0; i < samples; ++i) {
        for (int module = 0; module < MODULE_COUNT; ++module)
            runCycle(module);
        ++m_time;
    }
    for (ModuleSignal& signal : m_modules)
        signal.contactLevel = signal.contact ? 1 : 0;
}

// Draws from the same noise stream as `generate`, so calling it shifts all later samples. If
// `samples` is 0 or less, it returns 0.
uint16_t MonitoringSignalGenerator::measureFloor(const AEChannelSettings& settings, int samples) {
    const double floor = aeFloor(settings);
    const double gain = aeGain(settings);
    double sum = 0;
    for (int i = 0; i < samples; ++i)
        sum += clipped(floor + gaussian() * AE_NOISE * gain);
    return uint16_t(std::lround(sum / std::max(samples, 1)));
}

double MonitoringSignalGenerator::aeGain(const AEChannelSettings& settings) {
    // Amplification is taken in dB relative to 12. For example, 32 gives 10^(20/20) = 10, and 12
    // gives 1.
    return std::pow(10.0, (double(settings.getAEAmplification()) - 12) / 20);
}

double MonitoringSignalGenerator::crashGain(const AEChannelSettings& settings) {
    // ca35DB (0) to ca0DB (7) in steps of 5 dB, relative to ca20DB
    const uint8_t amplification = settings.getCrashAmplification();
    if (amplification > common_types::monitoring::ae::ca0DB)
        return 1;
    // For example, 0 gives 35 dB, which is 15 dB above the reference, so the gain is about 5.62. 3
    // gives 1, and 7 gives 0.1. Values above `ca0DB` give 1.
    return std::pow(10.0, (35.0 - 5 * amplification - 20) / 20);
}

double MonitoringSignalGenerator::voltageGain(uint8_t amplification) {
    // For example, index 2 is 14 dB, which gives about 5.01. Any other index outside the table
    // gives 1.
    static constexpr std::array<double, 4> decibels = {0, 6, 14, 20};
    if (amplification >= decibels.size())
        return 1;
    return std::pow(10.0, decibels[amplification] / 20);
}

double MonitoringSignalGenerator::aeFloor(const AEChannelSettings& settings) {
    return settings.getAEAutoOffset() ? AUTO_OFFSET_VALUE : settings.getAEOffset();
}

// Box-Muller on the raw generator output, so the values do not depend on the standard library.
double MonitoringSignalGenerator::gaussian() {
    // Each Box-Muller draw gives two independent values. The sine value is kept for the next call,
    // so only every other call uses random numbers.
    if (m_hasSpareGaussian) {
        m_hasSpareGaussian = false;
        return m_spareGaussian;
    }
    const double radius = std::sqrt(-2 * std::log(uniform()));
    const double angle = 2 * PI * uniform();
    m_spareGaussian = radius * std::sin(angle);
    m_hasSpareGaussian = true;
    return radius * std::cos(angle);
}

// In (0, 1).
double MonitoringSignalGenerator::uniform() {
    // The 0.5 offset keeps the result above zero, which `std::log` in `gaussian` needs.
    return (double(m_random()) + 0.5) / 4294967296.0;
}

} // namespace quorix::Simulator
