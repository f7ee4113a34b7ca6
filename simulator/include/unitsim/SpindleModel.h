#ifndef UNITSIM_SPINDLEMODEL_H
#define UNITSIM_SPINDLEMODEL_H

#include <QtGlobal>

#include <array>
#include <complex>
#include <random>

namespace quorix::Simulator {

// The settings of a spindle; unbalances in 0.01 um.
struct SpindleSettings {
    double rpm = 3000;
    // Seconds a run-up from standstill to rpm takes; the speed starts at 0 and follows rpm changes at the
    // same rate. 0: the speed is rpm at once.
    double rampSeconds = 0;
    // Plane 1's rotor unbalance at start; plane 2 starts at PLANE2_SHARE of it.
    double unbalance = 400;
    // Measurement noise in percent of the residual (at least NOISE_FLOOR units while not 0).
    double noisePercent = 2;
    // Random walk of the rotor unbalance per minute.
    double driftUnitsPerMinute = 30;
    double driftDegreesPerMinute = 2;
    quint32 seed = 1;
};

// A rotating spindle with a drifting rotor unbalance per plane. What the unit measures is the residual
// R = (n / n0)^2 * (U + C) + noise, C being the compensation of the balancing head and fitted weights, n the
// speed reached and n0 the nominal speed.
class SpindleModel {
public:
    using Vector = std::complex<double>;
    static constexpr int PLANES = 2;
    static constexpr double PLANE2_SHARE = 0.6;
    static constexpr double NOISE_FLOOR = 2;
    static constexpr double NORMAL_SPEED_JITTER = 0.002;
    static constexpr double UNSTABLE_SPEED_JITTER = 0.08;
    // The magnitude drift returns towards its start value with this time constant (seconds).
    static constexpr double DRIFT_RETURN_SECONDS = 600;
    // Time constant of the unbalance filter (seconds).
    static constexpr double FILTER_SECONDS = 1;

    explicit SpindleModel(const SpindleSettings& settings);

    // Advances the spindle by seconds and measures with the compensation of each plane.
    void step(double seconds, const std::array<Vector, PLANES>& compensation);

    double nominalRpm() const { return m_settings.rpm; }
    void setRpm(double rpm) { m_settings.rpm = rpm; }
    // A stopped spindle runs down to 0 at the ramp's rate; running, it returns to the nominal speed.
    void setRunning(bool running) { m_running = running; }
    bool isRunning() const { return m_running; }
    // The speed the ramp has reached, without jitter.
    double rampedRpm() const { return m_rampedRpm; }
    // The measured speed, with its jitter.
    double rotationSpeed() const { return m_rotationSpeed; }
    void setSpeedUnstable(bool unstable) { m_unstable = unstable; }
    bool isSpeedUnstable() const { return m_unstable; }

    Vector rotorUnbalance(int plane) const { return m_unbalance[size_t(plane)]; }
    // Sets the magnitude (keeping the angle) and makes it the drift's centre.
    void setRotorUnbalance(int plane, double magnitude);
    double startUnbalance(int plane) const { return m_centre[size_t(plane)]; }
    // Adds magnitude at angle (degrees) to the rotor unbalance and moves the drift's centre with it.
    void addUnbalance(int plane, double magnitude, double degrees);

    Vector residual(int plane) const { return m_residual[size_t(plane)]; }
    double rawUnbalance(int plane) const { return std::abs(m_residual[size_t(plane)]); }
    double filteredUnbalance(int plane) const { return m_filtered[size_t(plane)]; }

private:
    double gaussian(double deviation);
    void drift(double seconds);
    void ramp(double seconds);
    void measure(double seconds, const std::array<Vector, PLANES>& compensation);
    double targetRpm() const { return m_running ? m_settings.rpm : 0; }

    SpindleSettings m_settings;
    // a small engine: thousands of units each hold one
    std::minstd_rand m_random;
    std::normal_distribution<double> m_normal;
    std::array<Vector, PLANES> m_unbalance;
    std::array<double, PLANES> m_centre;
    std::array<Vector, PLANES> m_residual;
    std::array<double, PLANES> m_filtered;
    double m_rampedRpm;
    double m_rotationSpeed;
    bool m_unstable = false;
    bool m_running = true;
};

} // namespace quorix::Simulator

#endif
