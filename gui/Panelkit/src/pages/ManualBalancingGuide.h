#ifndef PANELKIT_PAGES_MANUALBALANCINGGUIDE_H
#define PANELKIT_PAGES_MANUALBALANCINGGUIDE_H

#include "panelkit/panelkit_export.h"

#include "manual_balancing/CompensationResults.h"
#include "manual_balancing/ManualBalancingState.h"
#include "manual_balancing/ManualBalancingStatus.h"
#include "manual_balancing/Settings.h"
#include "manual_balancing/WeightPositions.h"
#include "manual_balancing/balancing/Unbalance.h"
#include "manual_balancing/storage/ScrewList.h"

#include <QCoreApplication>
#include <QFlags>
#include <QString>
#include <QStringList>
#include <QVector>

#include <array>

namespace quorix::Panelkit {

// What the manual-balancing page shows and allows, computed from the unit's mirrored values alone.
class PANELKIT_EXPORT ManualBalancingGuide {
    Q_DECLARE_TR_FUNCTIONS(quorix::Panelkit::ManualBalancingGuide)

public:
    static constexpr int ManualBalancingModuleState = 4;
    static constexpr int PlaneCount = 2;

    enum Flow { NoFlow, PreBalancing, ReBalancing, CompensationOnly };

    enum Instruction {
        NotPermitted,
        SwitchToManual,
        OtherModuleState,
        ReadingSettings,
        ChooseFlow,
        FitInitialWeights,
        InitialMeasured,
        SpindleStarting,
        Measuring,
        FitTestWeight,
        StopAndFit,
        StopSpindle,
        FitCompensation,
        ShowResult,
        CheckWeights,
        ShowErrors,
        UnknownState,
    };

    enum Action {
        NoAction = 0,
        StartPreBalancingAction = 0x001,
        StartReBalancingAction = 0x002,
        NextAction = 0x004,
        CheckWeightsAction = 0x008,
        SaveAndExitAction = 0x010,
        CancelAction = 0x020,
        ApplyLastCycleAction = 0x040,
        SwitchToManualAction = 0x080,
        LeaveManualAction = 0x100,
        SwitchSettingsAction = 0x200,
        EditSettingsAction = 0x400,
    };
    Q_DECLARE_FLAGS(Actions, Action)

    enum Error {
        NoError = 0,
        OutOfLockError = 0x01,
        TestWeightTooLightPlane1 = 0x02,
        TestWeightTooLightPlane2 = 0x04,
        WeightsTooLightPlane1 = 0x08,
        WeightsTooLightPlane2 = 0x10,
        MissingCapacityPlane1 = 0x20,
        MissingCapacityPlane2 = 0x40,
        UnitError = 0x80,
    };
    Q_DECLARE_FLAGS(Errors, Error)

    struct Input {
        int moduleState = 0;
        int state = manual_balancing::Idle;
        manual_balancing::ManualBalancingStatus status;
        manual_balancing::WeightPositions positions;
        manual_balancing::CompensationResults compensation;
        manual_balancing::Settings settings;
        // The screw list in use per plane, for the screws' names.
        std::array<manual_balancing::storage::ScrewList, PlaneCount> screwLists;
        int rotationSpeed = 0;
        manual_balancing::Unbalance smoothedUnbalance;
        // Seconds since the epoch; 0: not calibrated.
        qint64 calibrationTimestamp = 0;
        bool storageSynchronized = false;
        // What the operator started on this page; NoFlow after a reconnection.
        Flow startedFlow = NoFlow;
        bool mayView = false;
        bool mayRun = false;
        bool mayEditSettings = false;
    };

    // One row of the placements: a plane's weight or screw, or the plane left as it is.
    struct Placement {
        int plane = 0;
        bool unchanged = false;
        manual_balancing::WeightPosition position;
        QString text;
    };

    struct Output {
        Flow flow = NoFlow;
        QStringList steps;
        // Index into steps; -1 outside the steps.
        int step = -1;
        QString title;
        Instruction instruction = NotPermitted;
        QString instructionText;
        // A measurement runs; the page shows a busy bar.
        bool busy = false;
        QVector<Placement> placements;
        std::array<bool, PlaneCount> editablePlanes{};
        Actions actions;
        Errors errors;
        QStringList errorTexts;
    };

    static Output guide(const Input& input);

    // The planes the settings balance: 1 or 2.
    static int balancedPlanes(const manual_balancing::Settings& settings);
    // "Plane 1 · weight 1 at 15°" and the like; index counts the plane's positions from 0.
    static QString placementText(int plane, int index, const manual_balancing::WeightPosition& position,
                                 const manual_balancing::storage::ScrewList& screws);

private:
    static Flow flowOf(const Input& input);
    static QStringList stepsOf(Flow flow, int planes);
    static int stepOf(const Input& input, Flow flow);
    static void describeState(const Input& input, Output& output);
    static void addPlacements(const Input& input, Output& output);
    static void addActions(const Input& input, Output& output);
    static void addErrors(const Input& input, Output& output);
};

Q_DECLARE_OPERATORS_FOR_FLAGS(ManualBalancingGuide::Actions)
Q_DECLARE_OPERATORS_FOR_FLAGS(ManualBalancingGuide::Errors)

} // namespace quorix::Panelkit

#endif
