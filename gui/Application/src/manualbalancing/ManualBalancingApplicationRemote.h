#ifndef APPLICATION_MANUALBALANCING_MANUALBALANCINGAPPLICATIONREMOTE_H
#define APPLICATION_MANUALBALANCING_MANUALBALANCINGAPPLICATIONREMOTE_H

#include "manualbalancing/ManualBalancingApplication.h"
#include "manualbalancing/ManualBalancingStorageRemote.h"

#include "QX5200Protocol/messages/Balancing/CManualBalancingChangeState.h"
#include "QX5200Protocol/messages/Balancing/CManualBalancingCompensationResults.h"
#include "QX5200Protocol/messages/Balancing/CManualBalancingSmoothedXYValues.h"
#include "QX5200Protocol/messages/Balancing/CManualBalancingState.h"
#include "QX5200Protocol/messages/Balancing/CManualBalancingStatus.h"
#include "QX5200Protocol/messages/Balancing/CManualBalancingWeightPositions.h"
#include "QX5200Protocol/messages/Balancing/CManualBalancingWeightPositionsFromLastCycle.h"
#include "QX5200Protocol/messages/Balancing/CModuleState.h"

#include "logtap/LogRateLimiter.h"

#include <memory>

namespace quorix::Application {

// The manual-balancing application of one unit, talking to it over the balancing sub-protocol. It
// follows the measurement values from the start; the mirror of the unit's manual balancing is made,
// and requested, when the unit's module state first says manual balancing.
class APPLICATION_EXPORT ManualBalancingApplicationRemote : public ManualBalancingApplication {
    Q_OBJECT

public:
    ManualBalancingApplicationRemote(BalancingApplication* balancingApplication, QObject* parent = nullptr);
    ~ManualBalancingApplicationRemote() override;

    void init() override;
    bool canRebalance() const override;
    manual_balancing::ManualBalancingState state() const override;
    QString stateAsString() const override;
    QString stateToString(manual_balancing::ManualBalancingState state) const override;
    bool changeState(manual_balancing::ManualBalancingStateEvent event) override;
    manual_balancing::ManualBalancingStatus status() const override;
    manual_balancing::WeightPositions weightPositions() const override;
    manual_balancing::WeightPositionValidationResult
    validateWeightPositions(const manual_balancing::WeightPositions& positions) const override;
    bool updateWeightPositions(const manual_balancing::WeightPositions& positions) override;
    bool canApplyWeightPositionsFromLastCycle() const override;
    manual_balancing::CompensationResults compensationResults() const override;
    manual_balancing::RotationSpeed rotationSpeed() const override;
    manual_balancing::Unbalance unbalance() const override;
    manual_balancing::XYValues xyValues() const override;
    manual_balancing::Unbalance smoothedUnbalance() const override;
    manual_balancing::XYValues smoothedXYValues() const override;
    const ManualBalancingStorage* storage() const override;
    ManualBalancingStorage* storage() override;
    void setStorage(ManualBalancingStorage* storage) override;

    // The storage this application owns, made on first use.
    ManualBalancingStorageRemote* ownStorage() const;

public Q_SLOTS:
    bool startPreBalancing() override;
    bool startReBalancing() override;
    bool nextState() override;
    bool nextStateWithWeightPositions(const manual_balancing::WeightPositions& info) override;
    bool checkWeightPositions() override;
    bool saveAndExit() override;
    bool cancel() override;
    bool applyWeightPositionsFromLastCycle() override;

private Q_SLOTS:
    void onDeviceConnectionStateChanged();
    void initAfterModuleStateReceived(const common_messages::balancing::CModuleState& moduleState);
    void onModuleStateChanged();
    void onManualBalancingChangeStateReceived(
        const common_messages::balancing::CManualBalancingChangeState& message);
    void onManualBalancingStateReceived(const common_messages::balancing::CManualBalancingState& message);
    void onManualBalancingStatusReceived(const common_messages::balancing::CManualBalancingStatus& message);
    void onManualBalancingWeightPositionsReceived(
        const common_messages::balancing::CManualBalancingWeightPositions& message);
    void onManualBalancingCompensationResultsReceived(
        const common_messages::balancing::CManualBalancingCompensationResults& message);
    void onManualBalancingSmoothedXYValuesReceived(
        const common_messages::balancing::CManualBalancingSmoothedXYValues& message);
    void onManualBalancingWeightPositionsFromLastCycleReceived(
        const common_messages::balancing::CManualBalancingWeightPositionsFromLastCycle& message);
    void updateMeasurementData();

private:
    struct Mirror;

    bool sendEvent(manual_balancing::ManualBalancingStateEvent event, const char* operation);
    bool isInStateManualBalancing() const;
    // True, after a DEBUG line, for an error answer that the mirror ignores.
    bool isIgnoredErrorAnswer(const QX5200Protocol::CProtocolMessage& message) const;
    const Mirror& mirrored() const;
    Mirror& mirror();
    void logPlanes(const log4cxx::LevelPtr& level, const manual_balancing::WeightPositions& positions) const;
    static const log4cxx::LoggerPtr& getLogger();

    // Made on first use: a unit that never enters manual balancing pays for neither.
    mutable std::unique_ptr<ManualBalancingStorageRemote> m_ownStorage;
    // Null while the own storage is the one.
    ManualBalancingStorage* m_storage = nullptr;
    // Made by the first init().
    std::unique_ptr<Mirror> m_mirror;
    manual_balancing::ManualBalancingState m_state = manual_balancing::Idle;
    bool m_nextStateAfterPositions = false;
    bool m_reinitializeAfterReconnection = false;
    // The cached module state's last word on manual balancing: only entering it initializes.
    bool m_inManualBalancing = false;
    // The (balancing mode, planes mode) pair last warned about; -1 while the pair is supported.
    int m_warnedModes = -1;
    manual_balancing::RotationSpeed m_rotationSpeed;
    manual_balancing::XYValues m_xyValues;
    QMetaObject::Connection m_moduleStateConnection;
    // The WARN lines that the unit's answers trigger.
    log4cxx::helpers::LogRateLimiter m_unitWarnings{"manual balancing warnings"};
    // The INFO line of init(), which the unit's module state triggers.
    log4cxx::helpers::LogRateLimiter m_initLog{"manual balancing initializations"};
};

} // namespace quorix::Application

#endif
