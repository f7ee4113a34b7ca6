/*
 * Declares an abstract interface. Every query, storage accessor and command slot except
 * balancingApplication() is pure virtual, so a subclass supplies the state handling and sends the
 * commands. The base holds only the pointer it was given and declares the signals through which
 * views follow the unit. The state and event types come from the manual_balancing headers included
 * here.
 */
#ifndef APPLICATION_MANUALBALANCING_MANUALBALANCINGAPPLICATION_H
#define APPLICATION_MANUALBALANCING_MANUALBALANCINGAPPLICATION_H

#include "application/application_export.h"
#include "manualbalancing/ManualBalancingMetaTypes.h"

#include "manual_balancing/WeightPositionValidationResult.h"
#include "manual_balancing/balancing/XYValues.h"

#include <QObject>
#include <QString>

#include <log4cxx/logger.h>

namespace quorix::Application {

// Forward declarations suffice because both types are used only through pointers.
class BalancingApplication;
class ManualBalancingStorage;

// The PC side of a unit's manual balancing: mirrors the unit's state, status, positions and results,
// sends the operator's commands and checks entered positions against the stored settings. Commands
// return true once sent; the unit's answer arrives as a signal.
class APPLICATION_EXPORT ManualBalancingApplication : public QObject {
    Q_OBJECT

public:
    // The pointer is stored in a const member and cannot be replaced after construction.
    ManualBalancingApplication(BalancingApplication* balancingApplication, QObject* parent = nullptr);
    ~ManualBalancingApplication() override;

    // Returns the pointer given to the constructor unchanged.
    BalancingApplication* balancingApplication() const { return m_balancingApplication; }

    virtual void init() = 0;
    virtual bool canRebalance() const = 0;
    virtual manual_balancing::ManualBalancingState state() const = 0;
    virtual QString stateAsString() const = 0;
    virtual QString stateToString(manual_balancing::ManualBalancingState state) const = 0;
    virtual bool changeState(manual_balancing::ManualBalancingStateEvent event) = 0;
    virtual manual_balancing::ManualBalancingStatus status() const = 0;
    virtual manual_balancing::WeightPositions weightPositions() const = 0;
    // A const check that sends nothing, separate from updateWeightPositions, which changes the
    // positions.
    virtual manual_balancing::WeightPositionValidationResult
    validateWeightPositions(const manual_balancing::WeightPositions& positions) const = 0;
    virtual bool updateWeightPositions(const manual_balancing::WeightPositions& positions) = 0;
    virtual bool canApplyWeightPositionsFromLastCycle() const = 0;
    virtual manual_balancing::CompensationResults compensationResults() const = 0;
    virtual manual_balancing::RotationSpeed rotationSpeed() const = 0;
    virtual manual_balancing::Unbalance unbalance() const = 0;
    virtual manual_balancing::XYValues xyValues() const = 0;
    virtual manual_balancing::Unbalance smoothedUnbalance() const = 0;
    virtual manual_balancing::XYValues smoothedXYValues() const = 0;
    // The const and non-const overloads return the same storage, and setStorage replaces it.
    virtual const ManualBalancingStorage* storage() const = 0;
    virtual ManualBalancingStorage* storage() = 0;
    virtual void setStorage(ManualBalancingStorage* storage) = 0;

public Q_SLOTS:
    // When one of these slots is invoked through a signal connection, its bool result is
    // discarded. Only direct callers see it.
    virtual bool startPreBalancing() = 0;
    virtual bool startReBalancing() = 0;
    virtual bool nextState() = 0;
    virtual bool nextStateWithWeightPositions(const manual_balancing::WeightPositions& info) = 0;
    virtual bool checkWeightPositions() = 0;
    virtual bool saveAndExit() = 0;
    virtual bool cancel() = 0;
    virtual bool applyWeightPositionsFromLastCycle() = 0;

Q_SIGNALS:
    // For queued connections, Qt needs each of these parameter types registered as a metatype.
    void stateChanged(manual_balancing::ManualBalancingState state);
    void weightPositionsChanged(const manual_balancing::WeightPositions& info);
    void weightPositionsFromLastCycleChanged(const manual_balancing::WeightPositionsFromLastCycle& info);
    void compensationResultsChanged(const manual_balancing::CompensationResults& results);
    void statusChanged(const manual_balancing::ManualBalancingStatus& status);
    void rotationSpeedChanged(const manual_balancing::RotationSpeed& rotationSpeed);
    void unbalanceChanged(const manual_balancing::Unbalance& unbalance);
    void xyValuesChanged(const manual_balancing::XYValues& xyValues);
    void smoothedUnbalanceChanged(const manual_balancing::Unbalance& smoothedUnbalance);
    void smoothedXYValuesChanged(const manual_balancing::XYValues& smoothedXYValues);
    // The unit refused an event or the positions sent to it.
    void changeStateRefused(manual_balancing::ManualBalancingStateEvent event);
    // Carries the positions as they were sent, so the view can show what was refused.
    void weightPositionsRefused(const manual_balancing::WeightPositions& positions);

protected:
    // Protected so that subclasses log under the same category, through the definition in the
    // source file.
    static const log4cxx::LoggerPtr& getLogger();

    // Const pointer: the object always refers to the balancing application it was built with.
    BalancingApplication* const m_balancingApplication;
};

} // namespace quorix::Application

#endif
