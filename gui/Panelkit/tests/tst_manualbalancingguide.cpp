/*
 * Tests ManualBalancingGuide::guide as a function from one Input to one Output, with no device or
 * widgets. Small helpers build each Input: settings chosen by kind, status flags parsed from a
 * comma-separated list, and a privilege level turned into the mayView, mayRun and mayEditSettings
 * permissions. The guide table checks the chosen flow, steps, instruction, busy state, actions,
 * editable planes and errors for each situation. Further tests check step titles, instruction and
 * error texts with concrete values, and the placement rows listed for each plane. The C locale set
 * at the start fixes the decimal points in the expected texts.
 */
#include "pages/ManualBalancingGuide.h"

#include <QLocale>
#include <QTest>

using namespace manual_balancing;
using quorix::Panelkit::ManualBalancingGuide;
using G = ManualBalancingGuide;

namespace {

// Ordered so that comparisons with >= give cumulative rights: Observer may view, Operator may also
// run, Expert may also edit settings.
enum Privileges { NoView, Observer, Operator, Expert };

// "two weights" gives two-plane defaults; any other kind gives single-plane defaults, and "single
// screws" also gives plane 1's screw compensation 12 holes.
Settings settingsOfKind(const QString& kind) {
    if (kind == QLatin1String("two weights"))
        return defaultSettings(eTwoPlaneBalancing);
    Settings settings = defaultSettings(eSinglePlaneBalancing);
    if (kind == QLatin1String("single screws"))
        settings.getPlane1()->getScrewCompensationSettings()->setNumberOfHoles(12);
    return settings;
}

// Comma-separated status flags: lock, test1, test2, weights1, weights2, reached, active2, rebalance,
// lastcycle.
ManualBalancingStatus statusOf(const QString& flags) {
    ManualBalancingStatus status;
    // SkipEmptyParts makes an empty list give a default status; an unknown flag calls qFatal,
    // which ends the whole run instead of letting a mistyped row pass.
    for (const QString& flag : flags.split(QLatin1Char(','), Qt::SkipEmptyParts)) {
        if (flag == QLatin1String("lock"))
            status.setOutOfLockActive(true);
        else if (flag == QLatin1String("test1"))
            status.setPlane1TestUnbalanceTooLight(true);
        else if (flag == QLatin1String("test2"))
            status.setPlane2TestUnbalanceTooLight(true);
        else if (flag == QLatin1String("weights1"))
            status.setPlane1WeightsTooLight(true);
        else if (flag == QLatin1String("weights2"))
            status.setPlane2WeightsTooLight(true);
        else if (flag == QLatin1String("reached"))
            status.setTargetUnbalanceReached(true);
        else if (flag == QLatin1String("active2"))
            status.setActivePlane(1);
        else if (flag == QLatin1String("rebalance"))
            status.setCanReBalance(true);
        else if (flag == QLatin1String("lastcycle"))
            status.setCanApplyPositionsFromLastCycle(true);
        else
            qFatal("unknown status flag %s", qPrintable(flag));
    }
    return status;
}

// Every guide, text and placement input passes through here.
G::Input inputOf(int moduleState, int state, const QString& flags, const QString& settingsKind,
                 int privileges, bool synchronized, G::Flow startedFlow) {
    G::Input input;
    input.moduleState = moduleState;
    input.state = state;
    input.status = statusOf(flags);
    input.settings = settingsOfKind(settingsKind);
    input.storageSynchronized = synchronized;
    input.startedFlow = startedFlow;
    // NoView alone forbids viewing; Observer and above may view, Operator and above may run,
    // Expert may edit settings.
    input.mayView = privileges != NoView;
    input.mayRun = privileges >= Operator;
    input.mayEditSettings = privileges >= Expert;
    return input;
}

// Adds the positions in the order given; the placement rows show that guide lists them by angle,
// not in this order.
PlaneWeightPositions positionsOf(CompensationMethod method,
                                 std::initializer_list<std::pair<uint32_t, double>> at) {
    PlaneWeightPositions positions;
    for (const auto& [position, weight] : at)
        positions.addPosition(WeightPosition(method, position, weight));
    return positions;
}

} // namespace

class TestManualBalancingGuide : public QObject {
    Q_OBJECT

private Q_SLOTS:
    // The C locale keeps texts such as "2.5 s" and "0.05 µm" independent of the machine's locale.
    void initTestCase() { QLocale::setDefault(QLocale::c()); }

    // One row per situation: (module state, state, status, settings, privileges, storage, started flow)
    // -> (flow, step count, step, instruction, busy, actions, editable planes, errors).
    void guide_data() {
        QTest::addColumn<int>("moduleState");
        QTest::addColumn<int>("state");
        QTest::addColumn<QString>("flags");
        QTest::addColumn<QString>("settings");
        QTest::addColumn<int>("privileges");
        QTest::addColumn<bool>("synchronized");
        QTest::addColumn<int>("startedFlow");
        QTest::addColumn<int>("flow");
        QTest::addColumn<int>("stepCount");
        QTest::addColumn<int>("step");
        QTest::addColumn<int>("instruction");
        QTest::addColumn<bool>("busy");
        QTest::addColumn<int>("actions");
        QTest::addColumn<int>("editable");
        QTest::addColumn<int>("errors");

        const QString two = QStringLiteral("two weights");
        const QString single = QStringLiteral("single weights");
        const QString screws = QStringLiteral("single screws");
        // The action sets most rows expect: next together with cancel while a step is active,
        // cancel alone while the unit is busy or in error, and leave or start pre-balancing in
        // idle.
        const int next = G::NextAction | G::CancelAction;
        const int cancel = G::CancelAction;
        const int idle = G::LeaveManualAction | G::StartPreBalancingAction;
        const int none = 0;
        // Plane 1 is bit 0 and plane 2 is bit 1, packed the same way in guide().
        const int both = 3;

        // Returns the new row, so each call's expected columns can be streamed after the inputs;
        // the started flow is stored as an int.
        auto row = [](const char* tag, int moduleState, int state, const char* flags, const QString& settings,
                      int privileges, bool synchronized, G::Flow started) -> QTestData& {
            return QTest::newRow(tag) << moduleState << state << QString::fromLatin1(flags) << settings
                                      << privileges << synchronized << int(started);
        };
        // clang-format off
        row("no view", 4, Idle, "", two, NoView, true, G::NoFlow)
            << int(G::NoFlow) << 0 << -1 << int(G::NotPermitted) << false << none << 0 << 0;
        // In module state 0 everyone who may view is told to switch to manual, but only an
        // operator gets the action for it (compare the observer row).
        row("module state 0, operator", 0, Idle, "", two, Operator, true, G::NoFlow)
            << int(G::NoFlow) << 0 << -1 << int(G::SwitchToManual) << false << int(G::SwitchToManualAction) << 0 << 0;
        row("module state 0, observer", 0, Idle, "", two, Observer, true, G::NoFlow)
            << int(G::NoFlow) << 0 << -1 << int(G::SwitchToManual) << false << none << 0 << 0;
        // Another module state overrides the started flow: no flow, and even an expert gets no
        // action.
        row("module state 2", 2, Compensation, "", two, Expert, true, G::PreBalancing)
            << int(G::NoFlow) << 0 << -1 << int(G::OtherModuleState) << false << none << 0 << 0;
        row("idle, observer", 4, Idle, "rebalance", two, Observer, true, G::NoFlow)
            << int(G::NoFlow) << 0 << -1 << int(G::ChooseFlow) << false << none << 0 << 0;
        row("idle, operator", 4, Idle, "", two, Operator, true, G::NoFlow)
            << int(G::NoFlow) << 0 << -1 << int(G::ChooseFlow) << false << idle << 0 << 0;
        row("idle, operator, can re-balance", 4, Idle, "rebalance", two, Operator, true, G::NoFlow)
            << int(G::NoFlow) << 0 << -1 << int(G::ChooseFlow) << false << (idle | G::StartReBalancingAction) << 0 << 0;
        row("idle, expert", 4, Idle, "", two, Expert, true, G::NoFlow)
            << int(G::NoFlow) << 0 << -1 << int(G::ChooseFlow) << false
            << (idle | G::SwitchSettingsAction | G::EditSettingsAction) << 0 << 0;
        // Unsynchronized storage replaces the flow choice with ReadingSettings and leaves only the
        // leave action, even for an expert who could re-balance.
        row("idle, storage not synchronized", 4, Idle, "rebalance", two, Expert, false, G::NoFlow)
            << int(G::NoFlow) << 0 << -1 << int(G::ReadingSettings) << false << int(G::LeaveManualAction) << 0 << 0;
        // A started pre-balancing fixes the flow and its five steps while the state is still Idle,
        // but no step is active yet (step -1).
        row("idle after starting pre-balancing", 4, Idle, "", two, Operator, true, G::PreBalancing)
            << int(G::PreBalancing) << 5 << -1 << int(G::ChooseFlow) << false << idle << 0 << 0;
        row("14 initial position", 4, InitialPosition, "", two, Operator, true, G::PreBalancing)
            << int(G::PreBalancing) << 5 << 0 << int(G::FitInitialWeights) << false << next << both << 0;
        row("1 initial run-up", 4, InitialPosition_RPMStart, "", two, Operator, true, G::PreBalancing)
            << int(G::PreBalancing) << 5 << 0 << int(G::SpindleStarting) << false << cancel << 0 << 0;
        row("2 initial measurement", 4, InitialPosition_Measurement, "", two, Operator, true, G::PreBalancing)
            << int(G::PreBalancing) << 5 << 0 << int(G::Measuring) << true << cancel << 0 << 0;
        row("19 initial run measured", 4, InitialPosition_Idle, "", two, Operator, true, G::PreBalancing)
            << int(G::PreBalancing) << 5 << 0 << int(G::InitialMeasured) << false << next << 0 << 0;
        row("12 test weight plane 1", 4, TestUnbalance, "", two, Operator, true, G::PreBalancing)
            << int(G::PreBalancing) << 5 << 1 << int(G::FitTestWeight) << false << next << 0 << 0;
        row("8 plane 1 only", 4, TestUnbalance_CustomizeWeightPositions, "", two, Operator, true, G::PreBalancing)
            << int(G::PreBalancing) << 5 << 1 << int(G::FitTestWeight) << false << next << 1 << 0;
        row("8 plane 2 only", 4, TestUnbalance_CustomizeWeightPositions, "active2", two, Operator, true,
            G::PreBalancing)
            << int(G::PreBalancing) << 5 << 2 << int(G::FitTestWeight) << false << next << 2 << 0;
        // Single-plane settings drop plane 2's test weight step, giving four steps instead of
        // five.
        row("8 single plane", 4, TestUnbalance_CustomizeWeightPositions, "", single, Operator, true, G::PreBalancing)
            << int(G::PreBalancing) << 4 << 1 << int(G::FitTestWeight) << false << next << 1 << 0;
        row("3 plane 2 fit", 4, TestUnbalance_SetWeights, "active2", two, Operator, true, G::PreBalancing)
            << int(G::PreBalancing) << 5 << 2 << int(G::StopAndFit) << false << next << 0 << 0;
        row("13 plane 2 measuring", 4, TestUnbalance_Measurement, "active2", two, Operator, true, G::PreBalancing)
            << int(G::PreBalancing) << 5 << 2 << int(G::Measuring) << true << cancel << 0 << 0;
        row("6 stop after test run", 4, TestUnbalance_RPMStop, "", two, Operator, true, G::PreBalancing)
            << int(G::PreBalancing) << 5 << 1 << int(G::StopSpindle) << false << next << 0 << 0;
        // With the plane 2 step skipped, compensation is step 2 for one plane, against step 3 for
        // two planes in the next row.
        row("16 single plane skips plane 2", 4, Compensation, "", screws, Operator, true, G::PreBalancing)
            << int(G::PreBalancing) << 4 << 2 << int(G::FitCompensation) << false << next << 1 << 0;
        row("16 two planes", 4, Compensation, "", two, Operator, true, G::PreBalancing)
            << int(G::PreBalancing) << 5 << 3 << int(G::FitCompensation) << false << next << both << 0;
        row("9 fit compensation", 4, Compensation_SetWeights, "", two, Operator, true, G::PreBalancing)
            << int(G::PreBalancing) << 5 << 3 << int(G::StopAndFit) << false << next << both << 0;
        row("11 result measuring", 4, Compensation_Measurement, "", two, Operator, true, G::PreBalancing)
            << int(G::PreBalancing) << 5 << 3 << int(G::Measuring) << true << cancel << 0 << 0;
        row("20 target reached", 4, Compensation_RPMStop, "reached", two, Operator, true, G::PreBalancing)
            << int(G::PreBalancing) << 5 << 4 << int(G::ShowResult) << false << (next | G::SaveAndExitAction) << 0
            << 0;
        row("15 check weights", 4, ReBalancing, "", two, Operator, true, G::ReBalancing)
            << int(G::ReBalancing) << 4 << 0 << int(G::CheckWeights) << false << next << both << 0;
        row("15 with last cycle", 4, ReBalancing, "lastcycle", two, Operator, true, G::ReBalancing)
            << int(G::ReBalancing) << 4 << 0 << int(G::CheckWeights) << false << (next | G::ApplyLastCycleAction)
            << both << 0;
        row("0 stop and check", 4, ReBalancing_RPMStopCheckWeights, "lastcycle", single, Operator, true,
            G::ReBalancing)
            << int(G::ReBalancing) << 4 << 0 << int(G::CheckWeights) << false << (next | G::ApplyLastCycleAction)
            << 1 << 0;
        row("10 re-balancing run-up", 4, ReBalancing_RPMStart, "", two, Operator, true, G::ReBalancing)
            << int(G::ReBalancing) << 4 << 1 << int(G::SpindleStarting) << false << cancel << 0 << 0;
        row("21 re-balancing measured", 4, ReBalancing_Idle, "", two, Operator, true, G::ReBalancing)
            << int(G::ReBalancing) << 4 << 1 << int(G::ShowResult) << false
            << (next | G::CheckWeightsAction | G::SaveAndExitAction) << 0 << 0;
        row("16 in re-balancing", 4, Compensation, "", two, Operator, true, G::ReBalancing)
            << int(G::ReBalancing) << 4 << 2 << int(G::FitCompensation) << false << next << both << 0;
        // Without a started flow, a re-balancing state still yields the re-balancing flow.
        row("re-balancing state without a flow", 4, ReBalancing, "", two, Operator, true, G::NoFlow)
            << int(G::ReBalancing) << 4 << 0 << int(G::CheckWeights) << false << next << both << 0;
        // A compensation state without a started flow, as after a reconnection, yields the
        // two-step CompensationOnly flow.
        row("16 after a reconnection", 4, Compensation, "", two, Operator, true, G::NoFlow)
            << int(G::CompensationOnly) << 2 << 0 << int(G::FitCompensation) << false << next << both << 0;
        row("20 after a reconnection", 4, Compensation_RPMStop, "", two, Operator, true, G::NoFlow)
            << int(G::CompensationOnly) << 2 << 1 << int(G::ShowResult) << false << (next | G::SaveAndExitAction)
            << 0 << 0;
        row("17 out of lock", 4, ErrorState, "lock", two, Operator, true, G::PreBalancing)
            << int(G::PreBalancing) << 5 << -1 << int(G::ShowErrors) << false << cancel << 0
            << int(G::OutOfLockError);
        row("17 test weight plane 1", 4, ErrorState, "test1", two, Operator, true, G::PreBalancing)
            << int(G::PreBalancing) << 5 << -1 << int(G::ShowErrors) << false << cancel << 0
            << int(G::TestWeightTooLightPlane1);
        row("17 test weight plane 2", 4, ErrorState, "test2", two, Operator, true, G::PreBalancing)
            << int(G::PreBalancing) << 5 << -1 << int(G::ShowErrors) << false << cancel << 0
            << int(G::TestWeightTooLightPlane2);
        row("17 weights plane 1", 4, ErrorState, "weights1", two, Operator, true, G::ReBalancing)
            << int(G::ReBalancing) << 4 << -1 << int(G::ShowErrors) << false << cancel << 0
            << int(G::WeightsTooLightPlane1);
        // The error is shown even with unsynchronized storage and no started flow, unlike the
        // unsynchronized row without an error, which shows ReadingSettings.
        row("17 weights plane 2", 4, ErrorState, "weights2", two, Operator, false, G::NoFlow)
            << int(G::CompensationOnly) << 2 << -1 << int(G::ShowErrors) << false << cancel << 0
            << int(G::WeightsTooLightPlane2);
        // ErrorState without any status flag is reported as a general unit error.
        row("17 without a flag", 4, ErrorState, "", two, Operator, true, G::PreBalancing)
            << int(G::PreBalancing) << 5 << -1 << int(G::ShowErrors) << false << cancel << 0 << int(G::UnitError);
        // An out-of-lock flag during a measurement is reported as an error while the instruction
        // stays Measuring.
        row("out of lock while measuring", 4, Compensation_Measurement, "lock", two, Operator, true,
            G::PreBalancing)
            << int(G::PreBalancing) << 5 << 3 << int(G::Measuring) << true << cancel << 0 << int(G::OutOfLockError);
        // An observer sees the step and instruction but gets no action and no editable plane.
        row("16 observer", 4, Compensation, "", two, Observer, true, G::PreBalancing)
            << int(G::PreBalancing) << 5 << 3 << int(G::FitCompensation) << false << none << 0 << 0;
        row("16 storage not synchronized", 4, Compensation, "", two, Operator, false, G::PreBalancing)
            << int(G::PreBalancing) << 5 << 3 << int(G::ReadingSettings) << false << cancel << 0 << 0;
        // State 30 gives UnknownState with no active step; cancel is still offered.
        row("unknown state", 4, 30, "", two, Operator, true, G::PreBalancing)
            << int(G::PreBalancing) << 5 << -1 << int(G::UnknownState) << false << cancel << 0 << 0;
        // clang-format on
    }

    void guide() {
        QFETCH(int, moduleState);
        QFETCH(int, state);
        QFETCH(QString, flags);
        QFETCH(QString, settings);
        QFETCH(int, privileges);
        QFETCH(bool, synchronized);
        QFETCH(int, startedFlow);

        const G::Output output = G::guide(
            inputOf(moduleState, state, flags, settings, privileges, synchronized, G::Flow(startedFlow)));

        QTEST(int(output.flow), "flow");
        QTEST(int(output.steps.size()), "stepCount");
        QTEST(output.step, "step");
        QTEST(int(output.instruction), "instruction");
        QTEST(output.busy, "busy");
        QTEST(int(output.actions), "actions");
        // Shift binds tighter than |, so this is plane 1 in bit 0 or'd with plane 2 shifted into
        // bit 1, matching the "editable" column.
        QTEST(int(output.editablePlanes[0]) | int(output.editablePlanes[1]) << 1, "editable");
        QTEST(int(output.errors), "errors");
        QVERIFY(!output.instructionText.isEmpty());
        QVERIFY(!output.title.isEmpty());
        // Exactly one error text per set error bit; the "every error" row in texts_data sets five
        // flags and expects five texts.
        QCOMPARE(output.errorTexts.size(), qPopulationCount(quint32(output.errors)));
        // When a step is active, the title is that step's name.
        if (output.step >= 0)
            QCOMPARE(output.title, output.steps.at(output.step));
    }

    void stepTitles() {
        G::Input input = inputOf(4, TestUnbalance, QString(), QStringLiteral("two weights"), Operator, true,
                                 G::PreBalancing);
        QCOMPARE(G::guide(input).steps,
                 QStringList({QStringLiteral("Initial position"), QStringLiteral("Test weight plane 1"),
                              QStringLiteral("Test weight plane 2"), QStringLiteral("Compensation"),
                              QStringLiteral("Finish")}));
        // The started flow stays PreBalancing, yet the re-balancing state alone switches the guide
        // to the four re-balancing steps.
        input.state = ReBalancing;
        QCOMPARE(G::guide(input).steps,
                 QStringList({QStringLiteral("Check weights"), QStringLiteral("Measurement"),
                              QStringLiteral("Compensation"), QStringLiteral("Finish")}));
    }

    // The texts that carry values, and the error texts.
    void texts_data() {
        QTest::addColumn<int>("state");
        QTest::addColumn<QString>("flags");
        QTest::addColumn<QString>("instruction");
        QTest::addColumn<QStringList>("errors");

        // The speeds come from the status and the input set in texts(): 1200 of a target of 6000
        // rpm.
        QTest::newRow("run-up") << int(Compensation_RPMStart) << QString()
                                << QStringLiteral("Spindle starting - 1200 of 6000 rpm") << QStringList();
        // The measurement time of 2500 ms set in texts() appears as 2.5 s.
        QTest::newRow("measuring") << int(TestUnbalance_Measurement) << QString()
                                   << QStringLiteral("Measuring - keep the spindle running (2.5 s)")
                                   << QStringList();
        QTest::newRow("test weight plane 2")
            << int(TestUnbalance) << QStringLiteral("active2")
            << QStringLiteral(
                   "Fit the test weight for plane 2 as listed; only plane 2 may be moved. Then press "
                   "Next.")
            << QStringList();
        // Required capacities of 0.8 and 1.25 appear as 80 % and 125 %; only the plane beyond 100
        // % gets an error, missing 125 - 100 = 25 %.
        QTest::newRow("compensation beyond capacity")
            << int(Compensation) << QString()
            << QStringLiteral(
                   "Fit the compensation as listed, then press Next.\nPlane 1: required capacity 80 %\n"
                   "Plane 2: required capacity 125 %")
            << QStringList{QStringLiteral("Plane 2: missing 25 % of the required capacity")};
        // The residual vectors (3, 4) and (0, -8) have magnitudes 5 and 8, shown as 0.05 and 0.08
        // µm; plane 2's target of 15 shows as 0.15 µm, and plane 1 keeps its default target of
        // 0.10 µm.
        QTest::newRow("target reached")
            << int(Compensation_RPMStop) << QStringLiteral("reached")
            << QStringLiteral(
                   "Plane 1: residual 0.05 µm, target 0.10 µm\nPlane 2: residual 0.08 µm, target 0.15 "
                   "µm\nTarget reached - Save and exit")
            << QStringList();
        // The same values as in the previous row; only the missing "reached" flag changes the last
        // line.
        QTest::newRow("not reached")
            << int(Compensation_RPMStop) << QString()
            << QStringLiteral(
                   "Plane 1: residual 0.05 µm, target 0.10 µm\nPlane 2: residual 0.08 µm, target 0.15 "
                   "µm\nNot reached yet - Next starts another round")
            << QStringList();
        // All five error flags give their texts in a fixed order: out of lock, test weights plane
        // 1 and 2, weights plane 1 and 2.
        QTest::newRow("every error")
            << int(ErrorState) << QStringLiteral("lock,test1,test2,weights1,weights2")
            << QStringLiteral("Manual balancing stopped with an error. Cancel ends it.")
            << QStringList{QStringLiteral("The spindle is out of lock."),
                           QStringLiteral("The test weight on plane 1 is too light."),
                           QStringLiteral("The test weight on plane 2 is too light."),
                           QStringLiteral("The weights on plane 1 are too light."),
                           QStringLiteral("The weights on plane 2 are too light.")};
    }

    void texts() {
        QFETCH(int, state);
        QFETCH(QString, flags);

        // Every text row uses two-plane settings, the operator level, synchronized storage and a
        // started pre-balancing.
        G::Input input =
            inputOf(4, state, flags, QStringLiteral("two weights"), Operator, true, G::PreBalancing);
        input.status.setTargetRotationSpeed(6000);
        input.rotationSpeed = 1200;
        input.settings.setMeasurementTime(2500);
        input.settings.getPlane2()->setTargetUnbalance(15);
        PlaneCompensationResult plane1;
        plane1.setRequiredCapacity(0.8);
        PlaneCompensationResult plane2;
        plane2.setRequiredCapacity(1.25);
        input.compensation.setPlane1(plane1);
        input.compensation.setPlane2(plane2);
        XYValues residual;
        residual.setX1(3);
        residual.setY1(4);
        residual.setX2(0);
        residual.setY2(-8);
        input.smoothedUnbalance = Unbalance(residual);

        const G::Output output = G::guide(input);
        QTEST(output.instructionText, "instruction");
        QTEST(output.errorTexts, "errors");
    }

    // Each plane's complete configuration: weights and named screws, the compensation's proposal in 16,
    // and a plane with nothing listed as unchanged.
    void placements_data() {
        QTest::addColumn<QString>("settings");
        QTest::addColumn<int>("state");
        QTest::addColumn<QStringList>("rows");

        // Positions given as 200° then 15° are listed as weight 1 at 15° and weight 2 at 200°;
        // plane 2 has no positions and is listed as unchanged.
        QTest::newRow("weights") << QStringLiteral("two weights") << int(InitialPosition)
                                 << QStringList{QStringLiteral("Plane 1 · weight 1 at 15°"),
                                                QStringLiteral("Plane 1 · weight 2 at 200°"),
                                                QStringLiteral("Plane 2 · unchanged")};
        // In the compensation state, plane 1 lists the compensation's proposal of 40° and 90°
        // instead of the current positions.
        QTest::newRow("compensation proposal") << QStringLiteral("two weights") << int(Compensation)
                                               << QStringList{QStringLiteral("Plane 1 · weight 1 at 40°"),
                                                              QStringLiteral("Plane 1 · weight 2 at 90°"),
                                                              QStringLiteral("Plane 2 · unchanged")};
        // The screw at hole 7 weighs 0.54 g, as does the only screw in plane 1's list, so that
        // screw's name is added; the 0.61 g screw has no match. Plane 2's positions are not
        // listed, since these settings have a single plane.
        QTest::newRow("named and unknown screws")
            << QStringLiteral("single screws") << int(InitialPosition)
            << QStringList{QStringLiteral("Plane 1 · 0.54 g screw (M5 0.54 g) in hole 7"),
                           QStringLiteral("Plane 1 · 0.61 g screw in hole 9")};
        // No placements are listed while idle.
        QTest::newRow("nothing in idle") << QStringLiteral("two weights") << int(Idle) << QStringList();
    }

    void placements() {
        QFETCH(QString, settings);
        QFETCH(int, state);

        G::Input input = inputOf(4, state, QString(), settings, Operator, true, G::PreBalancing);
        const bool screws = settings == QLatin1String("single screws");
        // Screw rows get screw positions on plane 1; the other rows get weight positions,
        // deliberately out of angle order.
        input.positions.setPlane1(screws ? positionsOf(eScrewCompensation, {{7, 0.54}, {9, 0.61}})
                                         : positionsOf(eWeightCompensation, {{200, 0}, {15, 0}}));
        input.positions.setPlane2(screws ? positionsOf(eWeightCompensation, {{1, 0}, {100, 0}})
                                         : PlaneWeightPositions());
        PlaneCompensationResult proposal;
        proposal.setPositions(positionsOf(eWeightCompensation, {{40, 0}, {90, 0}}));
        input.compensation.setPlane1(proposal);
        storage::Screw screw;
        screw.setWeight(0.54);
        screw.setName("M5 0.54 g");
        // The screw list for plane 1, the only one the screw row looks up.
        input.screwLists[0].insertScrew(screw);

        const G::Output output = G::guide(input);
        QStringList texts;
        for (const G::Placement& placement : output.placements) {
            texts << placement.text;
            // The unchanged flag must agree with the row's text.
            QCOMPARE(placement.unchanged, placement.text.endsWith(QLatin1String("unchanged")));
            // Each listed position carries the compensation method of the settings in use.
            QVERIFY(placement.unchanged || placement.position.getCompensationMethod() ==
                                               (screws ? eScrewCompensation : eWeightCompensation));
        }
        QTEST(texts, "rows");
    }
};

QTEST_MAIN(TestManualBalancingGuide)
#include "tst_manualbalancingguide.moc"
