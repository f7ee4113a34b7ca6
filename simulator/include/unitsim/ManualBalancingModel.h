#ifndef UNITSIM_MANUALBALANCINGMODEL_H
#define UNITSIM_MANUALBALANCINGMODEL_H

#include "unitsim/BalancingFollower.h"
#include "unitsim/ManualBalancingFault.h"
#include "unitsim/ManualBalancingStore.h"
#include "unitsim/UnitFunction.h"

#include <manual_balancing/CompensationResults.h>
#include <manual_balancing/ManualBalancingState.h>
#include <manual_balancing/ManualBalancingStatus.h>
#include <manual_balancing/WeightPositionValidationResult.h>
#include <manual_balancing/WeightPositions.h>
#include <manual_balancing/balancing/XYValues.h>

#include <QString>

#include <log4cxx/logger.h>
#include <logtap/LogRateLimiter.h>

#include <array>
#include <complex>

namespace quorix::Simulator {

class BalancingModel;
class SystemTimeModel;
struct UnitProfile;

// The unit's manual balancing (sub types 0x09C0 to 0x09D4): a state machine driven by the PC's events
// while the module state is manual balancing, measurements averaged over the settings' measurement
// time, influence coefficients estimated from test weights, proposals where to fit weights or screws,
// and the stored settings and lists. It runs on the balancing function's physics and ticks; advance()
// steps both without timers. Refusals are answered with the error echo.
class ManualBalancingModel : public UnitFunction, private BalancingFollower {
public:
    using Vector = std::complex<double>;
    static constexpr int PLANES = 2;
    // Interval of the smoothed X/Y values while measuring.
    static constexpr int STREAM_PERIOD_MS = 200;

    ManualBalancingModel(const UnitProfile& profile, BalancingModel& balancing, const SystemTimeModel& clock,
                         UnitChannel& channel);
    ~ManualBalancingModel() override;

    bool handles(quint16 subType) const override;
    void handle(const IncomingMessage& message, ClientSession& session) override;

    // What the PC's commands do; null when applied, else why refused (and nothing changed).
    const char* processEvent(int event);
    const char* applyPositions(const manual_balancing::WeightPositions& positions);
    // Steps the physics by simulated milliseconds.
    void advance(int ms);

    int state() const { return m_state; }
    manual_balancing::ManualBalancingStatus status() const;
    const manual_balancing::WeightPositions& positions() const { return m_positions; }
    const manual_balancing::CompensationResults& results() const { return m_results; }
    const manual_balancing::XYValues& smoothedValues() const { return m_smoothed; }
    ManualBalancingStore& store() { return m_store; }
    const ManualBalancingStore& store() const { return m_store; }

    // What an operator's hands do: with explicit fitting only these positions reach the rotor.
    void fitWeights(int plane, const manual_balancing::PlaneWeightPositions& positions);
    // Turns the plane's next fitting by degrees.
    void misplace(int plane, double degrees);
    // The noise-free unbalance of the plane at the nominal speed, with everything fitted.
    double residual(int plane) const;
    void addUnbalance(int plane, double value, double degrees);

    void setFault(ManualBalancingFault fault, bool on);
    void clearFaults();
    ManualBalancingFaults faults() const { return m_faults; }
    // State, status and residuals in one line.
    QString describe() const;

private:
    enum Run { INITIAL_RUN, TEST1_RUN, TEST2_RUN, RESIDUAL_RUN, RUN_COUNT };
    using PlaneVectors = std::array<Vector, PLANES>;
    using Matrix = std::array<PlaneVectors, PLANES>;

    // BalancingFollower
    void afterStep(double seconds) override;
    bool needsTicks() const override;
    void manualBalancingEntered() override;
    const char* leaveRefusal() const override;

    void answerRequest(const IncomingMessage& message, ClientSession& session);
    void runCommand(const IncomingMessage& message, ClientSession& session);
    void changeState(const IncomingMessage& message, ClientSession& session);
    void changePositions(const IncomingMessage& message, ClientSession& session);
    template <class Message, class List>
    void changeList(const IncomingMessage& message, ClientSession& session, List& decoded);
    void changeSettings(const IncomingMessage& message, ClientSession& session);
    void switchSettings(const IncomingMessage& message, ClientSession& session);
    void refuse(const IncomingMessage& message, ClientSession& session, const char* reason);

    const char* eventRefusal(int event) const;
    void applyEvent(int event);
    void next();
    void enter(int state);
    bool isCycleRunning() const { return m_state != manual_balancing::Idle; }
    // The planes of the current settings, and those of them the unit measures.
    int settingsPlanes() const;
    int balancedPlanes() const;
    bool isRunUp() const;
    bool isMeasuring() const;
    bool speedWithinTolerance() const;
    void fitProposals(bool effective);
    void finishMeasurement();
    void afterTest();
    bool strengthenTest(int plane);
    manual_balancing::PlaneWeightPositions initialPositions(int plane) const;
    manual_balancing::PlaneWeightPositions testPositions(int plane) const;
    void proposeTest(int plane);
    bool estimateMatrix();
    void compensate(Run run);
    void saveAndExit();
    std::vector<double> screwWeights(int plane) const;
    double capacityOf(int plane) const;
    manual_balancing::WeightPositionValidationResult
    validate(const manual_balancing::WeightPositions& positions) const;

    manual_balancing::XYValues meanValues() const;
    void indicateData();
    void indicateSettings();
    void indicateBadIds();
    void indicateToAll(const communication::ProtocolMessage& message);

    static const log4cxx::LoggerPtr& getLogger();

    const UnitProfile& m_profile;
    BalancingModel& m_balancing;
    const SystemTimeModel& m_clock;
    ManualBalancingStore m_store;
    ManualBalancingFaults m_faults = 0;
    int m_state = manual_balancing::Idle;
    int m_activePlane = 0;
    manual_balancing::ManualBalancingStatus m_flags;
    manual_balancing::WeightPositions m_positions;
    manual_balancing::CompensationResults m_results;
    manual_balancing::XYValues m_smoothed;
    // What was last indicated, so a state's data go out only when they changed.
    manual_balancing::WeightPositions m_indicatedPositions;
    manual_balancing::CompensationResults m_indicatedResults;
    manual_balancing::ManualBalancingStatus m_indicatedStatus;

    // The measured mean vector and the fitted masses of each run.
    std::array<PlaneVectors, RUN_COUNT> m_runs{};
    std::array<PlaneVectors, RUN_COUNT> m_runMasses{};
    Matrix m_matrix{};
    PlaneVectors m_compensation{};
    // Test strength per plane: the delta in degrees for weights, the screw weight in grams.
    std::array<double, PLANES> m_testStrength{};
    // The measurement in progress: sums over its time.
    PlaneVectors m_sum{};
    std::array<double, PLANES> m_magnitudeSum{};
    double m_measuredMs = 0;
    double m_sinceStreamMs = 0;
    log4cxx::helpers::LogRateLimiter m_stateLog{"manual balancing states"};
};

} // namespace quorix::Simulator

#endif
