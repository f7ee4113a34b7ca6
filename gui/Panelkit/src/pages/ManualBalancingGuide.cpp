/*
 * Turns one snapshot of the unit's manual-balancing values and the operator's rights into what the
 * page shows: a title, the step list with the current step, an instruction text, weight
 * placements, allowed actions, editable planes and error texts. guide() first settles missing view
 * rights and any module state other than manual balancing. Otherwise it derives the flow, the
 * steps and the current step, then fills the rest through describeState, addPlacements, addActions
 * and addErrors in that order. describeState reads output.steps and output.step, so those must be
 * set before it runs. A constant table gives each state its phase, its instruction, whether it
 * waits for Next and whether its positions may be edited. All members are static and keep nothing
 * between calls.
 */
#include "pages/ManualBalancingGuide.h"

#include <QDateTime>
#include <QLocale>

#include <cmath>

namespace quorix::Panelkit {

using namespace manual_balancing;

namespace {

// Phases group the unit's states into the steps of a flow. NoPhase marks Idle and ErrorState,
// which belong to no step, so stepOf finds no index for them.
enum Phase {
    NoPhase,
    InitialPhase,
    TestWeightPhase,
    CompensationPhase,
    FinishPhase,
    CheckPhase,
    MeasurementPhase
};

// next marks states that offer the Next action. editable marks states whose weight positions the
// operator may change; addActions turns it into editablePlanes.
struct StateRow {
    Phase phase;
    ManualBalancingGuide::Instruction instruction;
    // The unit waits for the operator's Next.
    bool next;
    bool editable;
};

using G = ManualBalancingGuide;

// Indexed by ManualBalancingState.
constexpr StateRow StateRows[] = {
    {CheckPhase, G::CheckWeights, true, true},             // ReBalancing_RPMStopCheckWeights
    {InitialPhase, G::SpindleStarting, false, false},      // InitialPosition_RPMStart
    {InitialPhase, G::Measuring, false, false},            // InitialPosition_Measurement
    {TestWeightPhase, G::StopAndFit, true, false},         // TestUnbalance_SetWeights
    {TestWeightPhase, G::SpindleStarting, false, false},   // TestUnbalance_RPMStart
    {NoPhase, G::ChooseFlow, false, false},                // Idle
    {TestWeightPhase, G::StopSpindle, true, false},        // TestUnbalance_RPMStop
    {MeasurementPhase, G::Measuring, false, false},        // ReBalancing_Measurement
    {TestWeightPhase, G::FitTestWeight, true, true},       // TestUnbalance_CustomizeWeightPositions
    {CompensationPhase, G::StopAndFit, true, true},        // Compensation_SetWeights
    {MeasurementPhase, G::SpindleStarting, false, false},  // ReBalancing_RPMStart
    {CompensationPhase, G::Measuring, false, false},       // Compensation_Measurement
    {TestWeightPhase, G::FitTestWeight, true, false},      // TestUnbalance
    {TestWeightPhase, G::Measuring, false, false},         // TestUnbalance_Measurement
    {InitialPhase, G::FitInitialWeights, true, true},      // InitialPosition
    {CheckPhase, G::CheckWeights, true, true},             // ReBalancing
    {CompensationPhase, G::FitCompensation, true, true},   // Compensation
    {NoPhase, G::ShowErrors, false, false},                // ErrorState
    {CompensationPhase, G::SpindleStarting, false, false}, // Compensation_RPMStart
    {InitialPhase, G::InitialMeasured, true, false},       // InitialPosition_Idle
    {FinishPhase, G::ShowResult, true, false},             // Compensation_RPMStop
    {MeasurementPhase, G::ShowResult, true, false},        // ReBalancing_Idle
};
// The assertion checks only that the row count equals the last state plus one. rowOf indexes the
// table by the raw state value, so the rows must stay in the order of the state values.
constexpr int StateCount = int(sizeof(StateRows) / sizeof(StateRows[0]));
static_assert(StateCount == ReBalancing_Idle + 1, "one row per state");

// Any state outside 0..StateCount-1 gives null. Callers then keep the started flow, report step
// -1, show UnknownState and offer no Next.
const StateRow* rowOf(int state) {
    return state >= 0 && state < StateCount ? &StateRows[state] : nullptr;
}

struct Step {
    Phase phase;
    int plane;
};

// stepsOf (the titles) and stepOf (the index) both use this one order, so the two always agree.
// Pre-balancing fits one test weight per balanced plane: with 2 planes it has 5 steps and plane
// 2's test weight sits at index 2; with 1 plane it has 4 steps. NoFlow gives an empty list, so
// there are no steps and the step is -1.
QVector<Step> stepList(G::Flow flow, int planes) {
    switch (flow) {
    case G::PreBalancing:
        if (planes > 1)
            return {{InitialPhase, 0},
                    {TestWeightPhase, 0},
                    {TestWeightPhase, 1},
                    {CompensationPhase, 0},
                    {FinishPhase, 0}};
        return {{InitialPhase, 0}, {TestWeightPhase, 0}, {CompensationPhase, 0}, {FinishPhase, 0}};
    case G::ReBalancing:
        return {{CheckPhase, 0}, {MeasurementPhase, 0}, {CompensationPhase, 0}, {FinishPhase, 0}};
    case G::CompensationOnly:
        return {{CompensationPhase, 0}, {FinishPhase, 0}};
    case G::NoFlow:
        break;
    }
    return {};
}

// Index 0 gives plane 1 and any other index gives plane 2. Callers check the result for null
// before they use it.
const PlaneSettings* planeSettings(const Settings& settings, int plane) {
    return plane == 0 ? settings.getPlane1() : settings.getPlane2();
}

// Index 0 maps to plane 1 and any other index to plane 2. The returned reference points into the
// positions object, so it is valid only while that object lives.
const PlaneWeightPositions& planePositions(const WeightPositions& positions, int plane) {
    return *positions.getPlane(plane == 0 ? ePlane1 : ePlane2);
}

const PlaneCompensationResult& planeResult(const CompensationResults& results, int plane) {
    return *results.getPlane(plane == 0 ? ePlane1 : ePlane2);
}

// Uses the current locale's decimal mark. NaN or infinity shows as a dash. For example, 0.85 * 100
// with 0 decimals gives "85", and NaN gives "–".
QString number(double value, int decimals) {
    return std::isfinite(value) ? QLocale().toString(value, 'f', decimals) : QStringLiteral("–");
}

} // namespace

// Two planes only when the settings are two-plane and also carry a plane-2 block. A two-plane flag
// without plane 2 counts as one plane.
int ManualBalancingGuide::balancedPlanes(const Settings& settings) {
    return settings.isTwoPlane() && settings.hasPlane2() ? 2 : 1;
}

// A screw placement names the first screw in the plane's list whose weight equals the position's
// weight exactly. Without such a match the text shows only the weight, with 2 decimals. Any method
// other than weights or screws shows the bare position.
QString ManualBalancingGuide::placementText(int plane, int index, const WeightPosition& position,
                                            const storage::ScrewList& screws) {
    switch (position.getCompensationMethod()) {
    case eWeightCompensation:
        return tr("Plane %1 · weight %2 at %3°").arg(plane + 1).arg(index + 1).arg(position.getPosition());
    case eScrewCompensation: {
        const QString weight = number(position.getWeight(), 2);
        for (const storage::Screw& screw : screws.getScrews()) {
            if (screw.getWeight() == position.getWeight())
                return tr("Plane %1 · %2 g screw (%3) in hole %4")
                    .arg(plane + 1)
                    .arg(weight, QString::fromStdString(screw.getName()))
                    .arg(position.getPosition());
        }
        return tr("Plane %1 · %2 g screw in hole %3").arg(plane + 1).arg(weight).arg(position.getPosition());
    }
    default:
        return tr("Plane %1 · position %2").arg(plane + 1).arg(position.getPosition());
    }
}

ManualBalancingGuide::Output ManualBalancingGuide::guide(const Input& input) {
    Output output;
    if (!input.mayView) {
        output.title = tr("Manual balancing");
        output.instruction = NotPermitted;
        output.instructionText = tr("You may not view manual balancing.");
        return output;
    }
    // Any module state other than manual balancing ends here with no flow, no steps and no
    // placements. Only module state 0 offers switching to manual balancing, and only with the run
    // right; every other state is reported as busy, with its number.
    if (input.moduleState != ManualBalancingModuleState) {
        output.title = tr("Manual balancing");
        if (input.moduleState == 0) {
            output.instruction = SwitchToManual;
            output.instructionText = tr("The unit is not in manual balancing. \"Switch to manual balancing\" "
                                        "starts it.");
            if (input.mayRun)
                output.actions = SwitchToManualAction;
        } else {
            output.instruction = OtherModuleState;
            output.instructionText =
                tr("The unit is busy in another mode (module state %1).").arg(input.moduleState);
        }
        return output;
    }
    // The steps depend on both the flow and the plane count. A change of settings from one to two
    // planes therefore adds plane 2's test-weight step on the next call.
    output.flow = flowOf(input);
    output.steps = stepsOf(output.flow, balancedPlanes(input.settings));
    output.step = stepOf(input, output.flow);
    describeState(input, output);
    addPlacements(input, output);
    addActions(input, output);
    addErrors(input, output);
    return output;
}

// Idle and unknown states keep the flow the operator started, because Idle alone does not show
// which flow comes next. Initial and test-weight phases belong only to pre-balancing, and check
// and measurement phases only to re-balancing. Compensation and finish appear in every flow, so
// the started flow is kept and CompensationOnly is the fallback. Example: after a reconnection in
// Compensation, startedFlow is NoFlow and the result is CompensationOnly.
ManualBalancingGuide::Flow ManualBalancingGuide::flowOf(const Input& input) {
    const StateRow* row = rowOf(input.state);
    if (!row || input.state == Idle)
        return input.startedFlow;
    switch (row->phase) {
    case InitialPhase:
    case TestWeightPhase:
        return PreBalancing;
    case CheckPhase:
    case MeasurementPhase:
        return ReBalancing;
    default:
        return input.startedFlow == NoFlow ? CompensationOnly : input.startedFlow;
    }
}

QStringList ManualBalancingGuide::stepsOf(Flow flow, int planes) {
    QStringList titles;
    for (const Step& step : stepList(flow, planes)) {
        switch (step.phase) {
        case InitialPhase:
            titles << tr("Initial position");
            break;
        case TestWeightPhase:
            // Plane numbers count from 1 in the shown titles, so plane index 1 reads "Test weight
            // plane 2".
            titles << tr("Test weight plane %1").arg(step.plane + 1);
            break;
        case CompensationPhase:
            titles << tr("Compensation");
            break;
        case FinishPhase:
            titles << tr("Finish");
            break;
        case CheckPhase:
            titles << tr("Check weights");
            break;
        case MeasurementPhase:
            titles << tr("Measurement");
            break;
        case NoPhase:
            break;
        }
    }
    return titles;
}

// Only test-weight phases depend on the plane: active plane 1 in the status selects plane 2's
// test-weight step. Example: pre-balancing with 2 planes in TestUnbalance_Measurement with active
// plane 1 finds (TestWeightPhase, 1) at index 2. All other phases look for plane 0. A phase
// missing from the flow's list, such as CheckPhase during pre-balancing, gives -1.
int ManualBalancingGuide::stepOf(const Input& input, Flow flow) {
    const StateRow* row = rowOf(input.state);
    if (!row)
        return -1;
    const int plane = row->phase == TestWeightPhase && input.status.getActivePlane() == 1 ? 1 : 0;
    const QVector<Step> steps = stepList(flow, balancedPlanes(input.settings));
    for (int i = 0; i < steps.size(); ++i) {
        if (steps[i].phase == row->phase && steps[i].plane == plane)
            return i;
    }
    return -1;
}

// The title is the current step's title when there is one, else "Error" in ErrorState, else the
// generic title. Until the storage is synchronized, every state except ErrorState shows only a
// reading notice, because the texts below draw on the settings.
void ManualBalancingGuide::describeState(const Input& input, Output& output) {
    const StateRow* row = rowOf(input.state);
    output.title = output.step >= 0            ? output.steps.at(output.step)
                   : input.state == ErrorState ? tr("Error")
                                               : tr("Manual balancing");
    output.instruction = row ? row->instruction : UnknownState;
    if (!input.storageSynchronized && input.state != ErrorState) {
        output.instruction = ReadingSettings;
        output.instructionText = tr("Reading the unit's manual-balancing settings…");
        return;
    }
    const int planes = balancedPlanes(input.settings);
    // The status counts planes from 0 and the texts count them from 1, so active plane 1 is shown
    // as 2.
    const int activePlane = input.status.getActivePlane() == 1 ? 2 : 1;
    QStringList lines;
    switch (output.instruction) {
    case ChooseFlow:
        // Re-balancing is named as a choice only when the unit allows it and a calibration
        // timestamp exists. A timestamp of 0 means the unit is not calibrated.
        if (input.status.getCanReBalance() && input.calibrationTimestamp != 0) {
            const QDateTime calibrated = QDateTime::fromSecsSinceEpoch(input.calibrationTimestamp);
            lines << tr("Choose pre-balancing (new calibration) or re-balancing (calibration of %1).")
                         .arg(QLocale().toString(calibrated, QLocale::ShortFormat));
        } else {
            lines << tr(
                "Choose pre-balancing (new calibration); there is no calibration to re-balance from.");
        }
        break;
    case FitInitialWeights:
        lines << tr("Fit the weights as listed, then Next starts the spindle.");
        break;
    case InitialMeasured:
        lines << tr("The initial run is measured. Next proposes the test weight for plane 1.");
        break;
    case SpindleStarting:
        lines << tr("Spindle starting - %1 of %2 rpm")
                     .arg(input.rotationSpeed)
                     .arg(input.status.getTargetRotationSpeed());
        break;
    case Measuring:
        output.busy = true;
        // The measurement time is converted to seconds with one decimal, so 3000 shows as "3.0".
        lines << tr("Measuring - keep the spindle running (%1 s)")
                     .arg(number(input.settings.getMeasurementTime() / 1000.0, 1));
        break;
    case FitTestWeight:
        lines
            << tr("Fit the test weight for plane %1 as listed; only plane %1 may be moved. Then press Next.")
                   .arg(activePlane);
        break;
    case StopAndFit:
        lines << tr("Stop the spindle and fit the weights as listed, then press Next.");
        break;
    case StopSpindle:
        lines << tr("Stop the spindle, then press Next.");
        break;
    case FitCompensation:
        lines << tr("Fit the compensation as listed, then press Next.");
        // Required capacity is shown as a percentage with no decimals, so 0.85 reads "85 %".
        for (int plane = 0; plane < planes; ++plane)
            lines << tr("Plane %1: required capacity %2 %")
                         .arg(plane + 1)
                         .arg(number(planeResult(input.compensation, plane).getRequiredCapacity() * 100, 0));
        break;
    case ShowResult: {
        // The smoothed unbalance comes in 0.01 µm counts, so 412 shows as "4.12". When plane-2
        // settings are missing, the target becomes NaN and prints as a dash.
        const double residuals[PlaneCount] = {input.smoothedUnbalance.getValue1(),
                                              input.smoothedUnbalance.getValue2()};
        for (int plane = 0; plane < planes; ++plane) {
            const PlaneSettings* settings = planeSettings(input.settings, plane);
            lines << tr("Plane %1: residual %2 µm, target %3 µm")
                         .arg(plane + 1)
                         .arg(number(residuals[plane] * 0.01, 2))
                         .arg(number(settings ? settings->getTargetUnbalance() * 0.01 : NAN, 2));
        }
        lines << (input.status.getTargetUnbalanceReached()
                      ? tr("Target reached - Save and exit")
                      : tr("Not reached yet - Next starts another round"));
        break;
    }
    case CheckWeights:
        lines << tr("Check that the weights sit as listed, or apply the last cycle's positions. Then press "
                    "Next.");
        break;
    case ShowErrors:
        lines << tr("Manual balancing stopped with an error. Cancel ends it.");
        break;
    case UnknownState:
        lines << tr("The unit reports an unknown state (%1).").arg(input.state);
        break;
    default:
        break;
    }
    output.instructionText = lines.join(QLatin1Char('\n'));
}

// Idle shows no placements. In Compensation and Compensation_SetWeights, the unit's proposed
// positions replace the stored ones for each plane whose proposal is not empty. A plane with no
// positions becomes one unchanged row holding a default WeightPosition. Otherwise each position
// becomes its own row, numbered from 0 within its plane for placementText.
void ManualBalancingGuide::addPlacements(const Input& input, Output& output) {
    if (input.state == Idle)
        return;
    const bool compensating = input.state == Compensation || input.state == Compensation_SetWeights;
    for (int plane = 0; plane < balancedPlanes(input.settings); ++plane) {
        const PlaneWeightPositions& proposed = *planeResult(input.compensation, plane).getPositions();
        const PlaneWeightPositions& positions = compensating && !proposed.getPositions().empty()
                                                    ? proposed
                                                    : planePositions(input.positions, plane);
        if (positions.getPositions().empty()) {
            output.placements.append(
                {plane, true, WeightPosition(), tr("Plane %1 · unchanged").arg(plane + 1)});
            continue;
        }
        const std::vector<WeightPosition>& list = positions.getPositions();
        for (size_t i = 0; i < list.size(); ++i)
            output.placements.append(
                {plane, false, list[i],
                 placementText(plane, int(i), list[i], input.screwLists[size_t(plane)])});
    }
}

// Without the run right no action is set at all, which is why the page calls guide a second time
// with every right to find out which buttons to show. In Idle, leaving manual balancing is allowed
// whenever this point is reached; starting a flow or handling settings also needs synchronized
// storage. Every other state allows Cancel, and everything else needs synchronized storage and a
// known state.
void ManualBalancingGuide::addActions(const Input& input, Output& output) {
    if (!input.mayRun)
        return;
    const StateRow* row = rowOf(input.state);
    const bool synced = input.storageSynchronized;
    if (input.state == Idle) {
        output.actions |= LeaveManualAction;
        if (synced) {
            output.actions |= StartPreBalancingAction;
            if (input.status.getCanReBalance())
                output.actions |= StartReBalancingAction;
            if (input.mayEditSettings)
                output.actions |= SwitchSettingsAction | EditSettingsAction;
        }
        return;
    }
    output.actions |= CancelAction;
    if (!synced || !row)
        return;
    if (row->next)
        output.actions |= NextAction;
    if (input.state == ReBalancing_Idle)
        output.actions |= CheckWeightsAction;
    // Save and exit is offered in exactly the two states that show a result.
    if (input.state == ReBalancing_Idle || input.state == Compensation_RPMStop)
        output.actions |= SaveAndExitAction;
    if (row->phase == CheckPhase && input.status.getCanApplyPositionsFromLastCycle())
        output.actions |= ApplyLastCycleAction;
    // In TestUnbalance_CustomizeWeightPositions with two planes, only the active plane may be
    // edited. In every other editable state, each balanced plane may be edited. With a single
    // plane, plane 2 stays false.
    if (row->editable) {
        const int planes = balancedPlanes(input.settings);
        const bool activeOnly = input.state == TestUnbalance_CustomizeWeightPositions && planes > 1;
        const int activePlane = input.status.getActivePlane() == 1 ? 1 : 0;
        for (int plane = 0; plane < planes; ++plane)
            output.editablePlanes[size_t(plane)] = !activeOnly || plane == activePlane;
    }
}

// Each status flag maps to one error bit. The plane member both fills %1 and, when it is 0, marks
// a text that has no plane. QT_TR_NOOP only marks the texts for extraction; tr translates them
// inside the loop.
void ManualBalancingGuide::addErrors(const Input& input, Output& output) {
    const ManualBalancingStatus& status = input.status;
    const struct {
        bool set;
        Error error;
        const char* text;
        int plane;
    } flags[] = {
        {status.getOutOfLockActive(), OutOfLockError, QT_TR_NOOP("The spindle is out of lock."), 0},
        {status.getPlane1TestUnbalanceTooLight(), TestWeightTooLightPlane1,
         QT_TR_NOOP("The test weight on plane %1 is too light."), 1},
        {status.getPlane2TestUnbalanceTooLight(), TestWeightTooLightPlane2,
         QT_TR_NOOP("The test weight on plane %1 is too light."), 2},
        {status.getPlane1WeightsTooLight(), WeightsTooLightPlane1,
         QT_TR_NOOP("The weights on plane %1 are too light."), 1},
        {status.getPlane2WeightsTooLight(), WeightsTooLightPlane2,
         QT_TR_NOOP("The weights on plane %1 are too light."), 2},
    };
    for (const auto& flag : flags) {
        if (!flag.set)
            continue;
        output.errors |= flag.error;
        const QString text = tr(flag.text);
        output.errorTexts << (flag.plane ? text.arg(flag.plane) : text);
    }
    // Missing capacity matters only while the compensation is shown. A NaN or non-positive value
    // counts as nothing missing. Example: 0.12 adds the plane's bit and the text "missing 12 %".
    if (input.state == Compensation || input.state == Compensation_SetWeights) {
        for (int plane = 0; plane < balancedPlanes(input.settings); ++plane) {
            const double missing = planeResult(input.compensation, plane).getMissingCapacity();
            if (!std::isfinite(missing) || missing <= 0)
                continue;
            output.errors |= plane == 0 ? MissingCapacityPlane1 : MissingCapacityPlane2;
            output.errorTexts << tr("Plane %1: missing %2 % of the required capacity")
                                     .arg(plane + 1)
                                     .arg(number(missing * 100, 0));
        }
    }
    // When ErrorState reaches this point with no other error, a generic unit error is added, so
    // that state always yields at least one error text.
    if (input.state == ErrorState && !output.errors) {
        output.errors |= UnitError;
        output.errorTexts << tr("The unit reports an error without a reason.");
    }
}

} // namespace quorix::Panelkit
