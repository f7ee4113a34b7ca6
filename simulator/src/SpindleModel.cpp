/*
 * Simulates a rotating spindle whose unbalance in each plane is a complex vector; the caller
 * advances it with step. Each step runs four stages in order. First the unbalance drifts. Then the
 * speed ramps towards its target and gets random jitter. Last, the residual is measured as
 * unbalance plus the caller's compensation, scaled by the square of the speed share, with added
 * noise and a low-pass filtered magnitude. All randomness comes from one generator seeded from the
 * settings, so a given seed repeats the same run.
 */
#include "unitsim/SpindleModel.h"

#include <algorithm>
#include <cmath>

namespace quorix::Simulator {

namespace {

constexpr double PI = 3.14159265358979323846;

} // namespace

SpindleModel::SpindleModel(const SpindleSettings& settings)
    : m_settings(settings)
    , m_random(settings.seed)
    , m_rampedRpm(settings.rampSeconds > 0 ? 0 : settings.rpm)
    , m_rotationSpeed(m_rampedRpm) {
    // Each plane gets a random start angle. The second plane's magnitude is the first's times
    // PLANE2_SHARE, and each start magnitude is also the centre that drift pulls back to.
    std::uniform_real_distribution<double> angle(0, 2 * PI);
    for (int plane = 0; plane < PLANES; ++plane) {
        const double magnitude = plane == 0 ? settings.unbalance : settings.unbalance * PLANE2_SHARE;
        m_centre[size_t(plane)] = magnitude;
        m_unbalance[size_t(plane)] = std::polar(magnitude, angle(m_random));
        m_residual[size_t(plane)] = m_unbalance[size_t(plane)];
        m_filtered[size_t(plane)] = magnitude;
    }
}

void SpindleModel::step(double seconds, const std::array<Vector, PLANES>& compensation) {
    // A non-positive step changes nothing and draws no random numbers.
    if (seconds <= 0)
        return;
    drift(seconds);
    ramp(seconds);
    // Unstable running jitters more. With no noise and stable running, the speed equals the ramped
    // speed exactly.
    const double jitter = m_unstable                    ? UNSTABLE_SPEED_JITTER
                          : m_settings.noisePercent > 0 ? NORMAL_SPEED_JITTER
                                                        : 0;
    std::uniform_real_distribution<double> speedFactor(-jitter, jitter);
    m_rotationSpeed = jitter > 0 ? m_rampedRpm * (1 + speedFactor(m_random)) : m_rampedRpm;
    measure(seconds, compensation);
}

void SpindleModel::setRotorUnbalance(int plane, double magnitude) {
    const size_t index = size_t(plane);
    // The current angle is kept; a zero vector has no defined angle, so it starts at 0. Negative
    // magnitudes are clamped to 0.
    const double angle = std::abs(m_unbalance[index]) > 0 ? std::arg(m_unbalance[index]) : 0;
    m_unbalance[index] = std::polar(std::max(magnitude, 0.0), angle);
    m_centre[index] = std::max(magnitude, 0.0);
}

void SpindleModel::addUnbalance(int plane, double magnitude, double degrees) {
    const size_t index = size_t(plane);
    m_unbalance[index] += std::polar(magnitude, degrees * PI / 180);
    // The centre moves to the new magnitude, so drift then pulls towards the changed unbalance
    // instead of the old one.
    m_centre[index] = std::abs(m_unbalance[index]);
}

double SpindleModel::gaussian(double deviation) {
    // A zero deviation draws no number, which leaves the random sequence unchanged.
    return deviation > 0 ? m_normal(m_random) * deviation : 0;
}

// A random walk of the given size per minute. The magnitude is pulled back towards its centre (an
// Ornstein-Uhlenbeck process, stepped exactly for any step length), so it stays bounded over hours.
void SpindleModel::drift(double seconds) {
    if (m_settings.driftUnitsPerMinute <= 0 && m_settings.driftDegreesPerMinute <= 0)
        return;
    // decay is the part of the distance to the centre that survives this step. The deviation is
    // the exact variance of that process over the step. For a very long step, decay tends to 0 and
    // the deviation tends to driftUnitsPerMinute times sqrt(DRIFT_RETURN_SECONDS / 120).
    const double decay = std::exp(-seconds / DRIFT_RETURN_SECONDS);
    const double magnitudeDeviation = m_settings.driftUnitsPerMinute / std::sqrt(60.0) *
                                      std::sqrt(DRIFT_RETURN_SECONDS / 2 * (1 - decay * decay));
    // The angle walks without a pull-back. Its deviation grows with the square root of time, so
    // one minute gives driftDegreesPerMinute degrees.
    const double angleDeviation = m_settings.driftDegreesPerMinute * std::sqrt(seconds / 60) * PI / 180;
    for (int plane = 0; plane < PLANES; ++plane) {
        const size_t index = size_t(plane);
        double magnitude = m_centre[index] + (std::abs(m_unbalance[index]) - m_centre[index]) * decay;
        magnitude += gaussian(magnitudeDeviation);
        const double angle = std::arg(m_unbalance[index]) + gaussian(angleDeviation);
        // Clamping keeps the magnitude non-negative when the noise overshoots.
        m_unbalance[index] = std::polar(std::max(magnitude, 0.0), angle);
    }
}

// Runs towards the target speed at rpm / rampSeconds per second and holds it there.
void SpindleModel::ramp(double seconds) {
    const double target = targetRpm();
    if (m_settings.rampSeconds <= 0) {
        m_rampedRpm = target;
        return;
    }
    // The rate comes from the full rpm: 3000 rpm over a 10 s ramp moves 300 rpm per second. min
    // and max stop the speed on the target from either side.
    const double change = m_settings.rpm / m_settings.rampSeconds * seconds;
    m_rampedRpm = m_rampedRpm < target ? std::min(m_rampedRpm + change, target)
                                       : std::max(m_rampedRpm - change, target);
}

void SpindleModel::measure(double seconds, const std::array<Vector, PLANES>& compensation) {
    // A step equal to FILTER_SECONDS moves the filtered value about 63% of the way to the new
    // magnitude.
    const double filterShare = 1 - std::exp(-seconds / FILTER_SECONDS);
    // The force grows with the square of the speed, so at half the rpm the residual is a quarter.
    const double speedShare = m_settings.rpm > 0 ? m_rampedRpm / m_settings.rpm : 1;
    for (int plane = 0; plane < PLANES; ++plane) {
        const size_t index = size_t(plane);
        // Compensation is added, so a compensation equal to minus the unbalance cancels it.
        Vector residual = speedShare * speedShare * (m_unbalance[index] + compensation[index]);
        if (m_settings.noisePercent > 0) {
            // Noise is a percentage of the residual but never below NOISE_FLOOR, so a fully
            // compensated rotor still shows some noise.
            const double deviation =
                std::max(std::abs(residual) * m_settings.noisePercent / 100, NOISE_FLOOR);
            residual += Vector(gaussian(deviation), gaussian(deviation));
        }
        m_residual[index] = residual;
        m_filtered[index] += (std::abs(residual) - m_filtered[index]) * filterShare;
    }
}

} // namespace quorix::Simulator
