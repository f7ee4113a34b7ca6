#ifndef UNITSIM_MONITORINGSIGNALGENERATOR_H
#define UNITSIM_MONITORINGSIGNALGENERATOR_H

#include <common_types/monitoring/OutData.h>

#include <QtGlobal>

#include <array>
#include <cstdint>
#include <random>

namespace common_types::monitoring {
class MonitoringSet;
namespace ae {
class AEChannelSettings;
}
} // namespace common_types::monitoring

namespace quorix::Simulator {

// The samples of one stream message, per channel in the order of OutData: AE module 1 and 2, crash
// module 1 and 2, voltage 1 to 4.
struct MonitoringSampleBlock {
    enum Channel { AE_1, AE_2, CRASH_1, CRASH_2, VOLTAGE_1, VOLTAGE_2, VOLTAGE_3, VOLTAGE_4, CHANNEL_COUNT };
    std::array<std::array<uint16_t, common_types::monitoring::MONITORING_SAMPLE_CAPACITY>, CHANNEL_COUNT>
        samples = {};
    uint16_t count = 0;

    void copyTo(common_types::monitoring::OutData& out) const;
};

// The signals of the two monitoring modules at 1000 samples per second, in twentieths of a percent of
// full scale (0 to 1999). Module 1 owns AE channel 1, crash channel 1 and voltages 1 and 2; module 2 the
// others. A module's signals follow its active set: AE offset, gain and low pass, crash gain, voltage
// gains. Everything runs on sample time and one seeded generator, so a seed and the number of samples
// produced fix every value.
//
// The automatic cycle (per module, module 2 half a cycle later): AIR_MS in the air, CONTACT_MS in contact,
// GAP_MS in the gap; every CRASH_CYCLE-th cycle opens with a crash burst. Events can also be triggered.
class MonitoringSignalGenerator {
public:
    enum class Event { Contact, Gap, Crash };

    static constexpr int MODULE_COUNT = 2;
    static constexpr int SAMPLES_PER_SECOND = 1000;
    static constexpr int AIR_MS = 3000;
    static constexpr int CONTACT_MS = 4000;
    static constexpr int GAP_MS = 2000;
    static constexpr int CYCLE_MS = AIR_MS + CONTACT_MS + GAP_MS;
    static constexpr int CRASH_CYCLE = 5;
    // The AE floor while auto offset is on.
    static constexpr uint16_t AUTO_OFFSET_VALUE = 100;
    static constexpr double AE_NOISE = 8;
    static constexpr double AE_CONTACT_RISE = 600;
    static constexpr int CONTACT_RAMP_MS = 50;
    static constexpr double CONTACT_WOBBLE_HZ = 2;
    static constexpr double CRASH_FLOOR = 20;
    static constexpr double CRASH_NOISE = 4;
    static constexpr double CRASH_PEAK = 1800;
    static constexpr double CRASH_DECAY_MS = 15;
    static constexpr double SPINDLE_POWER_IDLE = 240;
    static constexpr double SPINDLE_POWER_CONTACT = 900;
    static constexpr double STEADY_VOLTAGE = 1200;
    static constexpr double STEADY_VOLTAGE_SPREAD = 10;
    static constexpr double SWING_VOLTAGE = 400;
    static constexpr double SWING_VOLTAGE_SPREAD = 50;
    static constexpr int SWING_PERIOD_MS = 20000;

    explicit MonitoringSignalGenerator(quint32 seed);

    bool isAutomatic() const { return m_automatic; }
    void setAutomatic(bool automatic) { m_automatic = automatic; }
    // Module 0 or 1; false for another module.
    bool trigger(Event event, int module);
    bool isInContact(int module) const;
    qint64 sampleTime() const { return m_time; }

    // The next count samples (at most 32) of every channel; a module without a set gives zeros.
    void generate(const std::array<const common_types::monitoring::MonitoringSet*, MODULE_COUNT>& sets,
                  uint16_t count, MonitoringSampleBlock* block);
    // Lets samples pass unseen (the automatic cycle goes on).
    void skip(qint64 samples);
    // The mean AE floor of a channel out of contact over samples, as the unit's auto offset measures it.
    uint16_t measureFloor(const common_types::monitoring::ae::AEChannelSettings& settings, int samples = 256);

    // 10^((dB - 12) / 20): the AE channel's gain relative to 12 dB.
    static double aeGain(const common_types::monitoring::ae::AEChannelSettings& settings);
    static double crashGain(const common_types::monitoring::ae::AEChannelSettings& settings);
    static double voltageGain(uint8_t amplification);
    // The AE floor before noise: the offset, or AUTO_OFFSET_VALUE under auto offset.
    static double aeFloor(const common_types::monitoring::ae::AEChannelSettings& settings);

private:
    struct ModuleSignal {
        bool contact = false;
        // 0 in the air, 1 in full contact; moves 1/CONTACT_RAMP_MS per sample.
        double contactLevel = 0;
        double filteredAe = 0;
        bool filterPrimed = false;
        qint64 crashStart = -1;
    };

    void runCycle(int module);
    double gaussian();
    double uniform();

    std::mt19937 m_random;
    std::array<ModuleSignal, MODULE_COUNT> m_modules;
    qint64 m_time = 0;
    bool m_automatic = true;
    double m_spareGaussian = 0;
    bool m_hasSpareGaussian = false;
};

} // namespace quorix::Simulator

#endif
