#ifndef UNITSIM_BALANCINGMODEL_H
#define UNITSIM_BALANCINGMODEL_H

#include "unitsim/AutomaticBalancingRun.h"
#include "unitsim/BalancingDefaults.h"
#include "unitsim/BalancingFault.h"
#include "unitsim/BalancingHeadModel.h"
#include "unitsim/DataStreamSource.h"
#include "unitsim/ManualWeightsModel.h"
#include "unitsim/RunError.h"
#include "unitsim/SpindleModel.h"

#include <auto_balancing/StrategyStat.h>
#include <common_types/StoredSets.h>
#include <common_types/balancing/BalancingheadPositions.h>
#include <common_types/balancing/DiagnosisValues.h>
#include <common_types/balancing/ModuleState.h>
#include <common_types/balancing/RPM.h>
#include <common_types/balancing/SenderState.h>
#include <common_types/balancing/Status.h>
#include <common_types/balancing/Unbalance.h>
#include <common_types/balancing/XYValues.h>

#include <QElapsedTimer>
#include <QObject>
#include <QTimer>

#include <log4cxx/logger.h>
#include <logtap/LogRateLimiter.h>

#include <array>
#include <functional>
#include <map>
#include <memory>
#include <optional>

namespace quorix::Simulator {

class BalancingFollower;
class ClientSession;
class SystemTimeModel;
class UnitChannel;
struct UnitProfile;

// The unit's balancing function: a spindle, a balancing head, stored sets, module parameters and state,
// automatic balancing and the last run's statistics. It streams the measured values and indicates what
// changes; BalancingResponder answers the balancing messages from it.
//
// The physics follow real time times the time scale, stepped when a value is read and, while motors
// turn or a run is active, every TICK_MS. Time scale 0 stops real time; advance() steps the physics
// without timers.
class BalancingModel : public QObject, public DataStreamSource {
    Q_OBJECT
public:
    static constexpr int TICK_MS = 50;

    BalancingModel(const UnitProfile& profile, const SystemTimeModel& clock, UnitChannel& channel,
                   QObject* parent = nullptr);
    ~BalancingModel() override;

    int streamTickMs() const override;
    void sendDueMessages(int elapsedMs, const Send& send) override;

    // Lets the physics follow real time (times the scale) from now on.
    void start();
    void stop();
    double timeScale() const { return m_timeScale; }
    void setTimeScale(double scale);
    // Steps the physics by simulated milliseconds.
    void advance(int ms);
    // Steps the physics up to now.
    void catchUp();

    int planes() const { return m_planes; }
    SpindleModel& spindle() { return m_spindle; }
    const SpindleModel& spindle() const { return m_spindle; }
    BalancingHeadModel& head() { return m_head; }
    const BalancingHeadModel& head() const { return m_head; }
    // The weights fitted for manual balancing; they act on the measurement in every module state.
    ManualWeightsModel& manualWeights() { return m_manualWeights; }
    const ManualWeightsModel& manualWeights() const { return m_manualWeights; }
    // Steps with the physics and guards the module state's manual balancing; null for none.
    void setFollower(BalancingFollower* follower) { m_follower = follower; }
    // Ticks while the physics need it; after a follower's needs changed.
    void updateTicking();
    bool isRunActive() const { return m_run != nullptr; }

    // What the unit's own panel, the stdin commands and tests do. False with the reason when refused.
    bool startAutomaticBalancing(QString* reason = nullptr);
    // The active run, or else the next one, ends in ERROR with error in its statistics at its next step.
    void failRun(RunError error);
    // Changes the module state as a command would and indicates the new state to all clients.
    bool setModuleState(const common_types::balancing::ModuleState& requested, QString* reason = nullptr);
    // Changes the module state as a command does: null when applied, after acknowledge has run and
    // before a run the change ends is wound up; else the reason of the refusal.
    const char* changeModuleState(const common_types::balancing::ModuleState& requested,
                                  const std::function<void()>& acknowledge);
    // With a manual-control delay, schedules a change to manual control and returns true.
    bool deferManualControl(const common_types::balancing::ModuleState& requested);
    // Null when the unit switches to set number now, else the reason it refuses.
    const char* activeSetRefusal(int number) const;
    bool switchActiveSet(int number, QString* reason = nullptr);
    // Indicates the active set to all clients.
    void indicateActiveSet();
    // Stores a valid set under the number of a stored set without indicating it.
    bool storeSet(const common_types::balancing::Set& set);
    // Stores the parameters and indicates them to all clients.
    void setModuleParameters(const common_types::balancing::ModuleParameters& parameters);
    void setRpm(double rpm);
    void setRotorUnbalance(int plane, double magnitude);
    void setFault(BalancingFault fault, bool on);
    // With a delay, a command to manual control is acknowledged with the current state, and the
    // module state 2 is indicated once the delay has passed.
    void setManualControlDelayMs(int ms) { m_manualControlDelayMs = std::max(ms, 0); }
    void clearFaults();
    BalancingFaults faults() const { return m_faults; }

    // The records as the unit reports them now (under out-of-range with the numbers beyond their ranges).
    common_types::balancing::XYValues xyValues();
    common_types::balancing::Unbalance unbalance();
    common_types::balancing::RPM rpm();
    common_types::balancing::Status status();
    common_types::balancing::SenderState senderState(int plane) const;
    common_types::balancing::BalancingheadPositions positions(int plane) const;
    common_types::balancing::DiagnosisValues diagnosisValues();
    common_types::balancing::Set activeSet() const;
    int activeSetNumber() const { return m_activeSet; }
    // The stored set of that number, or the active one for a number the unit does not have.
    common_types::balancing::Set storedSet(int number) const;
    common_types::StoredSets storedSetNumbers() const;
    common_types::balancing::ModuleState moduleState() const;
    common_types::balancing::ModuleParameters moduleParameters() const { return m_moduleParameters; }
    // The last run's statistics; the second time stamp is the unit's clock now.
    auto_balancing::StrategyStat lastStatistics() const;
    common_types::balancing::BalancingAdditionalIdentificationData additionalIdentification() const;

    // The additional identification as an indication to session (follows every identification answer).
    void sendAdditionalIdentification(ClientSession& session);
    // The module state as an indication to one client.
    void sendModuleState(ClientSession& session);

private Q_SLOTS:
    void onTick();

private:
    enum Stream { XY_STREAM, UNBALANCE_STREAM, STATUS_STREAM, RPM_STREAM, DIAGNOSIS_STREAM, STREAM_COUNT };

    void step(double seconds);
    bool needsTicks() const;
    int streamPeriodMs(Stream stream) const;
    void sendStream(Stream stream, const Send& send);

    // Applies a module-state change; false with the reason when the unit refuses it.
    // abortRun tells that a run has to end once the answer is out.
    bool applyModuleState(const common_types::balancing::ModuleState& requested, const char** reason,
                          bool* abortRun);
    void runSenderCommand(const common_types::balancing::SenderParameters& command);
    void beginRun();
    void endRun(AutomaticBalancingRun::Outcome outcome);
    unsigned planesOfActiveSet() const;
    double maxBalancingTimeOfActiveSet() const;
    const common_types::balancing::UnbalanceSensor* sensorOfActiveSet(int plane) const;
    quint32 planeFlags(int plane);
    void indicateSenderState(int plane);
    void applyFaultsToModels();

    static log4cxx::LoggerPtr getLogger();

    UnitChannel& m_channel;
    const UnitProfile& m_profile;
    const SystemTimeModel& m_clock;
    int m_planes;
    SpindleModel m_spindle;
    BalancingHeadModel m_head;
    ManualWeightsModel m_manualWeights;
    BalancingFollower* m_follower = nullptr;
    std::map<int, common_types::balancing::Set> m_sets;
    int m_activeSet = 1;
    common_types::balancing::ModuleParameters m_moduleParameters;
    common_types::balancing::ModuleState m_moduleState;
    auto_balancing::StrategyStat m_statistics;
    std::unique_ptr<AutomaticBalancingRun> m_run;
    std::optional<RunError> m_runError;
    // The statistics of the run in progress.
    auto_balancing::StrategyStat m_runStatistics;
    // Flags a run's end leaves in the status until the next run starts.
    std::array<quint32, 2> m_runFlags = {0, 0};
    quint16 m_domainErrors = 0;
    BalancingFaults m_faults = 0;
    double m_timeScale;
    int m_manualControlDelayMs;
    QTimer m_ticker;
    QElapsedTimer m_realTime;
    qint64 m_lastRealMs = 0;
    double m_pendingMs = 0;
    std::array<int, STREAM_COUNT> m_streamElapsedMs = {};
    log4cxx::helpers::LogRateLimiter m_runStartLog{"balancing run starts"};
    log4cxx::helpers::LogRateLimiter m_runEndLog{"balancing run ends"};
};

} // namespace quorix::Simulator

#endif
