/*
 * Drives ManualBalancingPage end to end against simulated balancing units on loopback addresses.
 * initTestCase builds the shared discovery responder, staged application root, Application and
 * GuiController once. init gives each test a fresh, shown page at operator level, and startUnit
 * adds a new simulator, waits until the controller has found and connected to it, and binds the
 * page to it. The helpers click, waitForOperatorStep and follow poll with Timeout until the
 * simulator and the page agree, then act on the simulator as an operator would. m_received,
 * m_sawBusy, m_nextWhileBusy, m_stepRows and m_rowTexts collect what later checks compare.
 */
#include "testsupport/ScreenshotArtefacts.h"

#include "../../Application/tests/ManualBalancingSteps.h"
#include "charts/ManualBalancingPolarView.h"
#include "core/GuiController.h"
#include "core/OverlayDialogs.h"
#include "pages/ManualBalancingPage.h"
#include "pages/UnitPageStack.h"
#include "widgets/ManualBalancingSettingsPanel.h"
#include "widgets/ORVAWidget.h"
#include "widgets/ReflectableForm.h"

#include "balancing/BalancingApplication.h"
#include "core/Application.h"
#include "manualbalancing/ManualBalancingApplication.h"
#include "manualbalancing/ManualBalancingStorage.h"

#include "testsupport/LoopbackBlock.h"
#include "testsupport/SearchPort.h"
#include "testsupport/TemporaryApplicationRoot.h"
#include "unitsim/DiscoveryResponder.h"
#include "unitsim/FailureMode.h"
#include "unitsim/ManualBalancingModel.h"
#include "unitsim/ManualBalancingStore.h"
#include "unitsim/UnitSimulator.h"

#include <QAbstractItemModel>
#include <QDebug>
#include <QDialog>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QMessageBox>
#include <QPointer>
#include <QProgressBar>
#include <QPushButton>
#include <QSpinBox>
#include <QTest>
#include <QTimer>

#include <algorithm>
#include <map>
#include <memory>
#include <vector>

using quorix::Application::Application;
using quorix::Application::Device;
using quorix::Application::ManualBalancingApplication;
using quorix::Application::ManualBalancingStorage;
using quorix::Application::RightsManager;
using quorix::Panelkit::GuiController;
using quorix::Panelkit::ManualBalancingGuide;
using quorix::Panelkit::ManualBalancingPage;
using quorix::Panelkit::ORVAWidget;
using quorix::Panelkit::ReflectableForm;
using quorix::Panelkit::UnitPageStack;
using quorix::Simulator::DiscoveryResponder;
using quorix::Simulator::FailureMode;
using quorix::Simulator::ManualBalancingFault;
using quorix::Simulator::ReceivedMessage;
using quorix::Simulator::UnitProfile;
using quorix::Simulator::UnitSimulator;
using quorix::testsupport::LoopbackBlock;
using quorix::testsupport::TemporaryApplicationRoot;
namespace mb = manual_balancing;

namespace {

// Milliseconds allowed for each polled wait (QTRY_* and qWaitFor) in these tests: 15000 ms is 15
// s.
constexpr int Timeout = 15000;
// Groups every screenshot this test saves under one artefact name.
const QString TestName = QStringLiteral("tst_manualbalancingpage");

} // namespace

class tst_ManualBalancingPage : public QObject {
    Q_OBJECT

private Q_SLOTS:
    // Runs once before all tests; the slots below it run in declaration order, each between init
    // and cleanup.
    void initTestCase();
    void cleanupTestCase();
    void init();
    void cleanup();
    void withoutUnitOrBalancing();
    void guidedPreBalancingThenReBalancing();
    void misplacedCompensation();
    void singlePlaneScrews();
    void customisingTheTestWeight();
    void errorsAndAbort();
    void privileges();
    void editingSettings();
    void unreadableSettingsOfferRetry();
    void settingsNamingAMissingList();

private:
    // A balancing unit of its own for each test, fitted only as the test fits it.
    // withBalancing false plays a unit type without the balancing function.
    UnitSimulator& startUnit(ManualBalancingFault faults = ManualBalancingFault::None,
                             bool withBalancing = true);
    // The most recently started simulator; needs a startUnit call in the current test, since
    // back() on an empty vector is undefined.
    UnitSimulator& unit() const { return *m_units.back(); }
    // The application's view of the unit's manual balancing, reached through the current device
    // without null checks, so it needs a connected device with balancing.
    ManualBalancingApplication* mirror() const {
        return m_controller->currentDevice()->balancing()->manualBalancing();
    }
    // Null when the page has no button of that object name; only click verifies it, other callers
    // dereference directly.
    QPushButton* button(const char* name) const {
        return m_page->findChild<QPushButton*>(QLatin1String(name));
    }
    QString message() const { return m_page->message(); }
    // Clicks the button once the page offers it.
    void click(const char* name);
    void enterManualBalancing();
    // What the placement rows ask for, per plane.
    std::map<int, mb::PlaneWeightPositions> placements() const;
    // Fits what the rows ask for and presses Next, in every step the unit waits in, until the unit
    // reaches until; plane 1's compensation is fitted misplaced by the angle once.
    void follow(int until, double misplaceCompensation = 0);
    // Waits until the page shows the unit's state, which waits for the operator.
    void waitForOperatorStep();
    // Reads the target from the simulator's active settings: plane 0 selects plane 1's settings
    // and any other value plane 2's.
    double target(int plane) const {
        const mb::Settings& settings = unit().manualBalancing().store().current();
        return (plane == 0 ? settings.getPlane1() : settings.getPlane2())->getTargetUnbalance();
    }
    // Saves a picture of the whole page under this test's name and the given step label.
    void screenshot(const QString& step) {
        quorix::testsupport::ScreenshotArtefacts::save(m_page.get(), TestName, step);
    }

    // Owns the staged application directory; kept for the whole run because m_app is initialised
    // from its path.
    std::unique_ptr<TemporaryApplicationRoot> m_root;
    std::unique_ptr<Application> m_app;
    std::unique_ptr<GuiController> m_controller;
    std::unique_ptr<DiscoveryResponder> m_responder;
    // Holds every simulator started during the run, because cleanup never clears it, so later
    // units get higher indexes, new addresses and new profiles.
    std::vector<std::unique_ptr<UnitSimulator>> m_units;
    std::unique_ptr<ManualBalancingPage> m_page;
    // Subtypes of control-channel messages the current unit received, in arrival order; init
    // clears it.
    QList<quint16> m_received;
    // What the page showed while a step measured.
    bool m_sawBusy = false;
    bool m_nextWhileBusy = false;
    // Current row of the steps list at each operator step that follow handled.
    QList<int> m_stepRows;
    // Display text of every placement row at each operator step that follow handled.
    QStringList m_rowTexts;
};

// Skips the whole case when the search port is taken; the responder starts before the controller
// so its searches are answered.
void tst_ManualBalancingPage::initTestCase() {
    QUORIX_SKIP_IF_SEARCH_PORT_BUSY();
    m_responder = std::make_unique<DiscoveryResponder>();
    QVERIFY2(m_responder->start(), qPrintable(m_responder->errorString()));
    m_root = std::make_unique<TemporaryApplicationRoot>(QStringLiteral(QUORIX_STAGED_ROOT));
    QVERIFY(m_root->isValid());
    m_app = std::make_unique<Application>();
    QVERIFY(m_app->init(m_root->path(), QString()));
    // The tests read English texts; German is the default language.
    QVERIFY(m_app->setTranslationLanguage(QStringLiteral("en_us")));
    m_controller = std::make_unique<GuiController>(m_app.get());
    // The controller is created on top of the initialised Application, so it needs m_app to live
    // as long as it does.
    QVERIFY(m_controller->init(true));
}

// Shuts down in reverse order of creation: the controller before the Application it uses.
void tst_ManualBalancingPage::cleanupTestCase() {
    if (m_controller)
        m_controller->done();
    m_controller.reset();
    if (m_app)
        m_app->done();
    m_app.reset();
}

// A new page per test, shown so that isVisible checks on its buttons and labels can be true.
void tst_ManualBalancingPage::init() {
    m_page = std::make_unique<ManualBalancingPage>();
    m_page->resize(1100, 760);
    m_page->show();
    m_received.clear();
    m_sawBusy = m_nextWhileBusy = false;
    m_stepRows.clear();
    m_rowTexts.clear();
    // Resets the level each test, because several tests raise it to EXPERT or lower it to
    // OBSERVER.
    m_controller->rightsManager()->setAccessLevel(RightsManager::OPERATOR);
}

// Destroys the page first, then clears the current device, so the page never sees a device without
// its controller link.
void tst_ManualBalancingPage::cleanup() {
    m_page.reset();
    m_controller->setCurrentDevice(0);
    // Runs pending deleteLater deletions now, so objects left by this test are gone before the
    // next init.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
}

UnitSimulator& tst_ManualBalancingPage::startUnit(ManualBalancingFault faults, bool withBalancing) {
    // Counts units from earlier tests too, because m_units is never cleared.
    const int index = int(m_units.size());
    // Even profiles play units with a balancing function, odd ones units without.
    UnitProfile profile = UnitProfile::forUnit(2 * index + (withBalancing ? 0 : 1));
    // Address slot index + 1, so the first unit of the run takes slot 1 and no two units share an
    // address.
    profile.address = LoopbackBlock::forThisTest().address(index + 1);
    // No noise and no drift, so the measured unbalance follows only the weights the test fits.
    profile.noisePercent = 0;
    profile.drift = 0;
    profile.timeScale = 20;
    profile.mbExplicitFitting = true;
    profile.mbFaults = unsigned(faults);
    m_units.push_back(std::make_unique<UnitSimulator>(profile));
    UnitSimulator& started = *m_units.back();
    // A failed start only warns; the waits below then fail with their own messages.
    if (!started.start())
        qWarning("unit did not start: %s", qPrintable(started.errorString()));
    // Lets the discovery responder answer searches for this unit with its profile and failure
    // settings.
    m_responder->addProfile(&started.profile(), &started.failures());
    // The connection lasts as long as the simulator, so m_received only collects the latest unit's
    // messages as long as each test uses a single unit.
    connect(&started, &UnitSimulator::messageReceived, this, [this](const ReceivedMessage& message) {
        if (message.channel == ReceivedMessage::Control)
            m_received << message.subType;
    });

    // The controller keys devices by the integer IPv4 address.
    const unsigned id = profile.address.toIPv4Address();
    // Compares against every unit started so far: the n-th start of the run waits for at least n
    // known devices.
    const auto found = [&] { return m_app->getNumberDevices() >= unsigned(m_units.size()); };
    // A search is not repeated while one runs.
    bool seen = found();
    // At most five searches, each waited for up to SearchTimeoutMs plus 500 ms, and none once the
    // device count is reached.
    for (int search = 0; search < 5 && !seen; ++search) {
        m_controller->searchNow();
        seen = QTest::qWaitFor(found, int(GuiController::SearchTimeoutMs) + 500);
    }
    if (!seen)
        qWarning("unit %s not found", qPrintable(profile.address.toString()));
    // Selected even if the search failed; currentDevice may then be null, which the check below
    // covers.
    m_controller->setCurrentDevice(id);
    m_page->setController(m_controller.get());
    if (m_controller->currentDevice()) {
        m_controller->currentDevice()->activateDeviceConnection();
        // Polls through the event loop, so the controller's connection work can progress during
        // the wait.
        if (!QTest::qWaitFor([this] { return m_controller->currentDevice()->isConnected(); }, Timeout))
            qWarning("unit %s not connected", qPrintable(profile.address.toString()));
    }
    return started;
}

// Waits until the named button is visible and enabled before clicking; on a timeout the message
// reports the simulator's state and the page's instruction.
void tst_ManualBalancingPage::click(const char* name) {
    QPushButton* pushButton = button(name);
    QVERIFY2(pushButton, name);
    QTRY_VERIFY2_WITH_TIMEOUT(pushButton->isVisible() && pushButton->isEnabled(),
                              qPrintable(QStringLiteral("%1 not offered; %2; page: %3")
                                             .arg(QLatin1String(name), unit().manualBalancing().describe(),
                                                  m_page->guide().instructionText)),
                              Timeout);
    QTest::mouseClick(pushButton, Qt::LeftButton);
}

// Moves the unit from the initial SwitchToManual offer into manual mode and checks that the page
// offers a flow choice while the simulator sits in Idle.
void tst_ManualBalancingPage::enterManualBalancing() {
    QTRY_VERIFY_WITH_TIMEOUT(m_controller->currentDevice()->isConnected(), Timeout);
    QTRY_COMPARE_WITH_TIMEOUT(m_page->guide().instruction, ManualBalancingGuide::SwitchToManual, Timeout);
    click("mbSwitchToManual");
    QTRY_COMPARE_WITH_TIMEOUT(m_page->guide().instruction, ManualBalancingGuide::ChooseFlow, Timeout);
    QCOMPARE(unit().manualBalancing().state(), int(mb::Idle));
}

// Turns the page's placement model into per-plane position lists that the simulator can be fitted
// with.
std::map<int, mb::PlaneWeightPositions> tst_ManualBalancingPage::placements() const {
    std::map<int, mb::PlaneWeightPositions> planes;
    const QAbstractItemModel* model = m_page->placements();
    for (int row = 0; row < model->rowCount(); ++row) {
        const QModelIndex index = model->index(row, 0);
        const QVariant position = index.data(ManualBalancingPage::PositionRole);
        // Rows without a position are skipped, so only rows that ask for a weight count.
        if (!position.isValid())
            continue;
        const auto weight = position.value<mb::WeightPosition>();
        // operator[] creates the plane entry on its first row; each later row of that plane sets
        // the compensation method again, so the last row's method wins.
        mb::PlaneWeightPositions& plane = planes[index.data(ManualBalancingPage::PlaneRole).toInt()];
        plane.setCompensationMethod(weight.getCompensationMethod());
        plane.addPosition(weight);
    }
    return planes;
}

// Needs all three: the simulator waits for the operator, the page shows that same state, and Next
// is enabled.
void tst_ManualBalancingPage::waitForOperatorStep() {
    QTRY_VERIFY2_WITH_TIMEOUT(quorix::tests::waitsForOperator(unit().manualBalancing().state()) &&
                                  m_page->shownState() == unit().manualBalancing().state() &&
                                  button("mbNext")->isEnabled(),
                              qPrintable(unit().manualBalancing().describe()), Timeout);
    // The step's positions and results come in messages of their own after the state.
    QTest::qWait(300);
}

// Plays the operator until the simulator reaches until, in at most 40 steps, then waits until the
// page shows that state as well.
void tst_ManualBalancingPage::follow(int until, double misplaceCompensation) {
    // Watches the page between the test's steps: a measuring step shows the busy bar and offers no Next.
    QTimer watch;
    // Samples only while the guide reports busy; both flags stay set once set, so one sighting is
    // enough.
    connect(&watch, &QTimer::timeout, this, [this] {
        if (!m_page->guide().busy)
            return;
        m_sawBusy = m_sawBusy || m_page->findChild<QProgressBar*>(QStringLiteral("mbBusy"))->isVisible();
        m_nextWhileBusy = m_nextWhileBusy || button("mbNext")->isEnabled();
    });
    // Every 5 ms, so short measuring phases are still sampled.
    watch.start(5);
    // Each round handles one operator step; 40 rounds bound a run that never reaches until, which
    // ends in QFAIL.
    for (int round = 0; round < 40; ++round) {
        QTRY_VERIFY2_WITH_TIMEOUT(unit().manualBalancing().state() == until ||
                                      quorix::tests::waitsForOperator(unit().manualBalancing().state()),
                                  qPrintable(unit().manualBalancing().describe()), Timeout);
        const int state = unit().manualBalancing().state();
        if (state == until) {
            QTRY_COMPARE_WITH_TIMEOUT(m_page->shownState(), until, Timeout);
            return;
        }
        waitForOperatorStep();
        // The current row of the progress list, for the ordering check in
        // guidedPreBalancingThenReBalancing.
        m_stepRows << m_page->findChild<QListWidget*>(QStringLiteral("mbSteps"))->currentRow();
        for (int row = 0; row < m_page->placements()->rowCount(); ++row)
            m_rowTexts << m_page->placements()->index(row, 0).data().toString();
        // The compensation's weights are fitted for good in Compensation_SetWeights.
        if (misplaceCompensation != 0 && state == mb::Compensation_SetWeights) {
            // Plane index 0 is plane 1; resetting the angle to 0 means only the first
            // Compensation_SetWeights step is misplaced and later rounds fit correctly.
            unit().manualBalancing().misplace(0, misplaceCompensation);
            misplaceCompensation = 0;
        }
        // Fits on the simulator exactly what the page's rows ask for.
        for (const auto& [plane, positions] : placements())
            unit().manualBalancing().fitWeights(plane, positions);
        screenshot(QStringLiteral("state%1").arg(state));
        click("mbNext");
        // Waits for the state to change, so the next round does not handle the same step twice.
        QTRY_VERIFY_WITH_TIMEOUT(unit().manualBalancing().state() != state, Timeout);
    }
    QFAIL("the unit did not reach the state");
}

// Checks the page's text without a unit, for a unit without balancing, and after clearPage.
void tst_ManualBalancingPage::withoutUnitOrBalancing() {
    const auto shown = [this] {
        return m_page->findChild<QLabel*>(QStringLiteral("noFunctionLabel"))->text();
    };
    // Binding the controller before any device is selected shows the no-unit text.
    m_page->setController(m_controller.get());
    QCOMPARE(shown(), QStringLiteral("No unit selected - choose one on the Units page"));
    startUnit(ManualBalancingFault::None, false);
    QVERIFY(!unit().profile().hasBalancing());
    QTRY_COMPARE_WITH_TIMEOUT(shown(), QStringLiteral("This unit has no balancing function."), Timeout);
    m_page->clearPage();
    QCOMPARE(shown(), QStringLiteral("No unit selected - choose one on the Units page"));
}

// Runs a full guided pre-balancing, saves the calibration, then re-balances after extra unbalance
// on plane 1.
void tst_ManualBalancingPage::guidedPreBalancingThenReBalancing() {
    startUnit();
    enterManualBalancing();
    screenshot(QStringLiteral("idle"));
    // In the first Idle, re-balancing is not yet offered.
    QVERIFY(!button("mbStartReBalancing")->isEnabled());
    click("mbStartPreBalancing");
    QTRY_COMPARE_WITH_TIMEOUT(m_page->guide().flow, ManualBalancingGuide::PreBalancing, Timeout);
    QCOMPARE(m_page->guide().steps,
             (QStringList{QStringLiteral("Initial position"), QStringLiteral("Test weight plane 1"),
                          QStringLiteral("Test weight plane 2"), QStringLiteral("Compensation"),
                          QStringLiteral("Finish")}));
    // The page's flow stops at Compensation_RPMStop once the run is finished.
    follow(mb::Compensation_RPMStop);
    // A measuring step showed the busy bar, and Next was never enabled while busy.
    QVERIFY(m_sawBusy);
    QVERIFY(!m_nextWhileBusy);
    // The progress list went through every step up to the finish.
    QVERIFY2(std::is_sorted(m_stepRows.cbegin(), m_stepRows.cend()),
             qPrintable(QDebug::toString(m_stepRows)));
    QCOMPARE(m_stepRows.constFirst(), 0);
    QTRY_VERIFY_WITH_TIMEOUT(m_page->guide().instructionText.contains(QStringLiteral("Target reached")),
                             Timeout);
    // Row 4 is "Finish", the fifth of the five steps checked above.
    QCOMPARE(m_page->findChild<QListWidget*>(QStringLiteral("mbSteps"))->currentRow(), 4);
    // Both the simulator's residual and the application's smoothed unbalance must be at or below
    // the target of each plane.
    for (int plane = 0; plane < 2; ++plane) {
        QVERIFY2(unit().manualBalancing().residual(plane) <= target(plane),
                 qPrintable(unit().manualBalancing().describe()));
        const mb::Unbalance shown = mirror()->smoothedUnbalance();
        QVERIFY((plane == 0 ? shown.getValue1() : shown.getValue2()) <= target(plane));
    }
    screenshot(QStringLiteral("target-reached"));

    // Taken before saving, so the same storage object shows whether the save set a calibration
    // timestamp.
    const ManualBalancingStorage* storage = mirror()->storage();
    click("mbSaveAndExit");
    QTRY_COMPARE_WITH_TIMEOUT(m_page->guide().instruction, ManualBalancingGuide::ChooseFlow, Timeout);
    auto* calibration = m_page->findChild<QLabel*>(QStringLiteral("mbCalibration"));
    QTRY_VERIFY_WITH_TIMEOUT(calibration->text().startsWith(QStringLiteral("Calibrated on")), Timeout);
    QVERIFY(storage->getResults().getCalibrationTimestamp() != 0);
    screenshot(QStringLiteral("saved"));

    // re-balancing after more unbalance on plane 1, from the last cycle's positions
    unit().manualBalancing().addUnbalance(0, 150, 40);
    click("mbStartReBalancing");
    QTRY_COMPARE_WITH_TIMEOUT(m_page->guide().flow, ManualBalancingGuide::ReBalancing, Timeout);
    // Re-balancing starts from the positions stored by the previous cycle.
    click("mbApplyLastCycle");
    follow(mb::ReBalancing_Idle);
    // Only when the application's status says the target is not reached does the test run one more
    // compensation round.
    if (!mirror()->status().getTargetUnbalanceReached()) {
        // The measurement found more to do: one compensation round.
        click("mbNext");
        QTRY_VERIFY_WITH_TIMEOUT(unit().manualBalancing().state() != mb::ReBalancing_Idle, Timeout);
        follow(mb::Compensation_RPMStop);
    }
    QTRY_VERIFY_WITH_TIMEOUT(m_page->guide().instructionText.contains(QStringLiteral("Target reached")),
                             Timeout);
    for (int plane = 0; plane < 2; ++plane)
        QVERIFY2(unit().manualBalancing().residual(plane) <= target(plane),
                 qPrintable(unit().manualBalancing().describe()));
    screenshot(QStringLiteral("rebalanced"));
}

// Fits plane 1's compensation 40 off the requested angle once, so the first finish reports "Not
// reached yet"; Next then starts another round fitted correctly.
void tst_ManualBalancingPage::misplacedCompensation() {
    startUnit();
    enterManualBalancing();
    click("mbStartPreBalancing");
    follow(mb::Compensation_RPMStop, 40);
    QTRY_VERIFY2_WITH_TIMEOUT(
        m_page->guide().instructionText.contains(QStringLiteral("Not reached yet")),
        qPrintable(unit().manualBalancing().describe() + m_page->guide().instructionText), Timeout);
    screenshot(QStringLiteral("not-reached"));
    click("mbNext");
    QTRY_VERIFY_WITH_TIMEOUT(unit().manualBalancing().state() != mb::Compensation_RPMStop, Timeout);
    follow(mb::Compensation_RPMStop);
    QTRY_VERIFY_WITH_TIMEOUT(m_page->guide().instructionText.contains(QStringLiteral("Target reached")),
                             Timeout);
    QVERIFY2(unit().manualBalancing().residual(0) <= target(0),
             qPrintable(unit().manualBalancing().describe()));
}

// Switches to settings 2 as an expert, which the summary describes as single-plane, and runs
// pre-balancing as an operator.
void tst_ManualBalancingPage::singlePlaneScrews() {
    startUnit();
    enterManualBalancing();
    // Only an expert may switch settings; the level goes back to OPERATOR before the run starts.
    m_controller->rightsManager()->setAccessLevel(RightsManager::EXPERT);
    auto* summary = m_page->findChild<QLabel*>(QStringLiteral("mbSettingsSummary"));
    m_page->findChild<QSpinBox*>(QStringLiteral("mbSettingsId"))->setValue(2);
    click("mbSwitchSettings");
    QTRY_VERIFY_WITH_TIMEOUT(summary->text().startsWith(QStringLiteral("Settings 2 ")), Timeout);
    QVERIFY2(summary->text().contains(QStringLiteral("single-plane balancing")), qPrintable(summary->text()));
    m_controller->rightsManager()->setAccessLevel(RightsManager::OPERATOR);
    click("mbStartPreBalancing");
    // With one plane the guide has 4 steps instead of 5, and the second polar view is hidden.
    QTRY_COMPARE_WITH_TIMEOUT(m_page->guide().steps.size(), 4, Timeout);
    QVERIFY(m_page->findChild<QWidget*>(QStringLiteral("mbPolarView2"))->isHidden());
    follow(mb::Compensation_RPMStop);
    // the screws by weight, by their name in the screw list, and their holes
    const QStringList screws = m_rowTexts.filter(QStringLiteral(" g screw ("));
    QVERIFY2(!screws.isEmpty() && screws.constFirst().contains(QStringLiteral("in hole")),
             qPrintable(m_rowTexts.join(QLatin1Char('\n'))));
    QTRY_VERIFY_WITH_TIMEOUT(m_page->guide().instructionText.contains(QStringLiteral("Target reached")),
                             Timeout);
    QVERIFY2(unit().manualBalancing().residual(0) <= target(0),
             qPrintable(unit().manualBalancing().describe()));
}

// Checks that only plane 1's test weights can be edited in the customise step, and that Next sends
// the edited positions before the event.
void tst_ManualBalancingPage::customisingTheTestWeight() {
    startUnit();
    enterManualBalancing();
    click("mbStartPreBalancing");
    QTRY_VERIFY_WITH_TIMEOUT(unit().manualBalancing().state() == mb::InitialPosition, Timeout);
    // follow stops when the simulator reaches the customise step, before the test edits anything.
    follow(mb::TestUnbalance_CustomizeWeightPositions);
    QTRY_VERIFY_WITH_TIMEOUT(button("mbNext")->isEnabled(), Timeout);
    QCOMPARE(m_page->guide().title, QStringLiteral("Test weight plane 1"));
    QCOMPARE(m_page->guide().editablePlanes[0], true);
    QCOMPARE(m_page->guide().editablePlanes[1], false);

    auto* plane2 = m_page->findChild<QSpinBox*>(QStringLiteral("plane2Position1"));
    auto* plane1 = m_page->findChild<QSpinBox*>(QStringLiteral("plane1Position1"));
    QVERIFY(plane1 && plane2);
    QVERIFY(!plane2->isEnabled());
    // Cleared here, so the counts below cover only what follows the edits.
    m_received.clear();
    const int plane2Angle = plane2->value();
    // Modulo keeps the angle in 0..359: 355 becomes 5.
    plane2->setValue((plane2Angle + 10) % 360);
    QTRY_VERIFY_WITH_TIMEOUT(!button("mbNext")->isEnabled(), Timeout);
    QVERIFY2(m_page->findChild<QLabel*>(QStringLiteral("positionsError"))
                 ->text()
                 .contains(QStringLiteral("Only the test weights of plane 1 may be changed now")),
             qPrintable(m_page->findChild<QLabel*>(QStringLiteral("positionsError"))->text()));
    screenshot(QStringLiteral("customise-refused"));
    // Restoring plane 2 and changing only plane 1 makes the positions acceptable again.
    plane2->setValue(plane2Angle);
    plane1->setValue((plane1->value() + 5) % 360);
    QTRY_VERIFY_WITH_TIMEOUT(button("mbNext")->isEnabled(), Timeout);
    // Editing alone sends no 0x09C3; it is only sent when Next is pressed.
    QCOMPARE(m_received.count(0x09C3), 0);
    QTest::mouseClick(button("mbNext"), Qt::LeftButton);
    QTRY_COMPARE_WITH_TIMEOUT(m_received.count(0x09C0), 1, Timeout);
    QCOMPARE(m_received.count(0x09C3), 1);
    // 0x09C3 must arrive before 0x09C0.
    QVERIFY(m_received.indexOf(0x09C3) < m_received.indexOf(0x09C0));
    QTRY_VERIFY_WITH_TIMEOUT(unit().manualBalancing().state() != mb::TestUnbalance_CustomizeWeightPositions,
                             Timeout);
}

// Covers a refused Next, a dropped connection, cancelling with and without overlays, and the
// out-of-lock error.
void tst_ManualBalancingPage::errorsAndAbort() {
    startUnit();
    enterManualBalancing();

    // a refused Next names the step
    click("mbStartPreBalancing");
    QTRY_COMPARE_WITH_TIMEOUT(unit().manualBalancing().state(), int(mb::InitialPosition), Timeout);
    waitForOperatorStep();
    // Turned on only after the step is reached, so the start of the flow itself is accepted.
    unit().manualBalancing().setFault(ManualBalancingFault::RefuseEvents, true);
    click("mbNext");
    QTRY_COMPARE_WITH_TIMEOUT(
        message(), QStringLiteral("The unit did not accept \"Next\" in step \"Initial position\"."), Timeout);
    screenshot(QStringLiteral("refused"));
    unit().manualBalancing().setFault(ManualBalancingFault::RefuseEvents, false);

    // a dropped connection, and the guide resumes where the unit is
    unit().dropConnections();
    QTRY_VERIFY_WITH_TIMEOUT(
        message().contains(QStringLiteral("Connection lost - the guide resumes when the unit is back.")),
        Timeout);
    QVERIFY(!button("mbNext")->isEnabled());
    QCOMPARE(m_page->findChild<QLabel*>(QStringLiteral("mbInstruction"))->text(),
             UnitPageStack::noValueText());
    screenshot(QStringLiteral("connection-lost"));
    QTRY_VERIFY_WITH_TIMEOUT(m_controller->currentDevice()->isConnected(), Timeout);
    QTRY_VERIFY_WITH_TIMEOUT(!message().contains(QStringLiteral("Connection lost")), Timeout);
    // After reconnecting, the page picks up the unit's current state, still InitialPosition.
    QTRY_COMPARE_WITH_TIMEOUT(m_page->shownState(), int(mb::InitialPosition), Timeout);
    QTRY_VERIFY_WITH_TIMEOUT(button("mbNext")->isEnabled(), Timeout);
    QCOMPARE(m_page->guide().title, QStringLiteral("Initial position"));

    // Cancel asks first; confirmed, the unit is back in Idle and nothing was saved
    const qint64 calibrated = mirror()->storage()->getResults().getCalibrationTimestamp();
    // as an overlay inside the panel, and No keeps the run
    const bool overlays = quorix::Panelkit::useQX5WOverlayDialogs(true);
    click("mbCancel");
    // QPointer becomes null when the box is destroyed, so waiting for !overlay waits for its
    // deletion.
    QPointer<QMessageBox> overlay;
    QTRY_VERIFY_WITH_TIMEOUT(overlay = m_page->findChild<QMessageBox*>(QStringLiteral("mbConfirmCancel")),
                             Timeout);
    QVERIFY(!overlay->isWindow());
    screenshot(QStringLiteral("confirm-cancel"));
    QTest::mouseClick(overlay->button(QMessageBox::No), Qt::LeftButton);
    QTRY_VERIFY_WITH_TIMEOUT(!overlay, Timeout);
    quorix::Panelkit::useQX5WOverlayDialogs(overlays);
    // Gives a wrongly sent abort time to reach the simulator before its state is checked.
    QTest::qWait(200);
    QCOMPARE(unit().manualBalancing().state(), int(mb::InitialPosition));

    // With overlays switched back, the confirmation is a separate window-modal window.
    click("mbCancel");
    QPointer<QMessageBox> confirm;
    QTRY_VERIFY_WITH_TIMEOUT(confirm = m_page->findChild<QMessageBox*>(QStringLiteral("mbConfirmCancel")),
                             Timeout);
    QVERIFY(confirm->isVisible());
    QVERIFY(confirm->isWindow());
    QCOMPARE(confirm->windowModality(), Qt::WindowModal);
    QCOMPARE(confirm->text(), QStringLiteral("Abort manual balancing? Nothing is saved."));
    QCOMPARE(unit().manualBalancing().state(), int(mb::InitialPosition));
    QTest::mouseClick(confirm->button(QMessageBox::Yes), Qt::LeftButton);
    QTRY_COMPARE_WITH_TIMEOUT(unit().manualBalancing().state(), int(mb::Idle), Timeout);
    QTRY_COMPARE_WITH_TIMEOUT(m_page->guide().instruction, ManualBalancingGuide::ChooseFlow, Timeout);
    QCOMPARE(mirror()->storage()->getResults().getCalibrationTimestamp(), calibrated);

    // out of lock: its text, and only Cancel
    unit().manualBalancing().setFault(ManualBalancingFault::OutOfLock, true);
    click("mbStartPreBalancing");
    follow(mb::ErrorState);
    QTRY_VERIFY_WITH_TIMEOUT(message().contains(QStringLiteral("The spindle is out of lock.")), Timeout);
    for (QPushButton* command : m_page->findChildren<QPushButton*>()) {
        if (command->isVisible() && command->objectName().startsWith(QStringLiteral("mb")) &&
            command->objectName() != QStringLiteral("mbSettingsToggle"))
            QVERIFY2(command->isEnabled() == (command->objectName() == QStringLiteral("mbCancel")),
                     qPrintable(command->objectName()));
    }
    screenshot(QStringLiteral("out-of-lock"));
}

// Checks which commands each access level gets, the page's refresh throttling, and reaching the
// page in the full panel as an observer.
void tst_ManualBalancingPage::privileges() {
    startUnit();
    enterManualBalancing();
    // Sorted object names of the visible, enabled mb buttons, apart from the settings toggle.
    const auto commands = [this] {
        QStringList enabled;
        for (QPushButton* command : m_page->findChildren<QPushButton*>()) {
            if (command->isVisible() && command->isEnabled() &&
                command->objectName().startsWith(QStringLiteral("mb")) &&
                command->objectName() != QStringLiteral("mbSettingsToggle"))
                enabled << command->objectName();
        }
        enabled.sort();
        return enabled;
    };
    QTRY_COMPARE_WITH_TIMEOUT(
        commands(), (QStringList{QStringLiteral("mbLeaveManual"), QStringLiteral("mbStartPreBalancing")}),
        Timeout);
    // A burst of measured values is shown once, not once per value.
    QTest::qWait(ManualBalancingPage::RefreshIntervalMs * 2);
    const int refreshes = m_page->refreshCount();
    mb::XYValues xy;
    // 1000 synchronous emits must cause no immediate refresh, then at least one, and at most 2
    // within two more intervals.
    for (int value = 0; value < 1000; ++value) {
        xy.setX1(value);
        Q_EMIT mirror()->xyValuesChanged(xy);
    }
    QCOMPARE(m_page->refreshCount(), refreshes);
    QTRY_VERIFY_WITH_TIMEOUT(m_page->refreshCount() > refreshes, Timeout);
    QTest::qWait(ManualBalancingPage::RefreshIntervalMs * 2);
    QVERIFY2(m_page->refreshCount() <= refreshes + 2,
             qPrintable(QString::number(m_page->refreshCount() - refreshes)));

    // An observer gets no enabled command, but the buttons stay visible.
    m_controller->rightsManager()->setAccessLevel(RightsManager::OBSERVER);
    QTRY_COMPARE_WITH_TIMEOUT(commands(), QStringList(), Timeout);
    QVERIFY(button("mbStartPreBalancing")->isVisible());
    screenshot(QStringLiteral("observer"));
    m_controller->rightsManager()->setAccessLevel(RightsManager::EXPERT);
    QTRY_COMPARE_WITH_TIMEOUT(
        commands(),
        (QStringList{QStringLiteral("mbEditSettings"), QStringLiteral("mbLeaveManual"),
                     QStringLiteral("mbStartPreBalancing"), QStringLiteral("mbSwitchSettings")}),
        Timeout);
    click("mbLeaveManual");
    QTRY_COMPARE_WITH_TIMEOUT(m_page->guide().instruction, ManualBalancingGuide::SwitchToManual, Timeout);
    // After leaving manual mode an observer sees SwitchToManual, but it is disabled.
    m_controller->rightsManager()->setAccessLevel(RightsManager::OBSERVER);
    QTRY_VERIFY_WITH_TIMEOUT(!button("mbSwitchToManual")->isEnabled(), Timeout);
    QVERIFY(button("mbSwitchToManual")->isVisible());

    // In the panel an Observer reaches page 6 by its button; F6 still searches.
    ORVAWidget panel;
    panel.setGuiController(m_controller.get());
    panel.init();
    auto* pageButton = panel.findChild<QPushButton*>(QStringLiteral("pageButton6"));
    QCOMPARE(pageButton->text(), QStringLiteral("Manual balancing"));
    QVERIFY(pageButton->isEnabled());
    QTest::mouseClick(pageButton, Qt::LeftButton);
    QCOMPARE(panel.currentPage(), ManualBalancingPage::Number);
    const int searches = m_responder->searchRequests();
    panel.pressFunctionKey(Qt::Key_F6, false);
    panel.releaseFunctionKey(Qt::Key_F6, false);
    QTRY_VERIFY_WITH_TIMEOUT(m_responder->searchRequests() > searches, Timeout);
    QCOMPARE(panel.currentPage(), ManualBalancingPage::Number);
    quorix::testsupport::ScreenshotArtefacts::save(&panel, TestName, QStringLiteral("panel-observer"));
    // Detaches the controller before the panel is destroyed at the end of this scope.
    panel.setGuiController(nullptr);
}

// Edits settings in the dialog as an expert: a 21-character name makes the form invalid and
// disables OK, and a plane 1 target of 15 reaches the unit.
void tst_ManualBalancingPage::editingSettings() {
    startUnit();
    enterManualBalancing();
    m_controller->rightsManager()->setAccessLevel(RightsManager::EXPERT);
    auto* summary = m_page->findChild<QLabel*>(QStringLiteral("mbSettingsSummary"));
    QTRY_VERIFY_WITH_TIMEOUT(summary->text().startsWith(QStringLiteral("Settings 1 ")), Timeout);
    click("mbEditSettings");
    QPointer<QDialog> dialog;
    QTRY_VERIFY_WITH_TIMEOUT(dialog = m_page->findChild<QDialog*>(QStringLiteral("mbSettingsDialog")),
                             Timeout);
    auto* form = dialog->findChild<ReflectableForm*>(QStringLiteral("mbSettingsForm"));
    auto* ok = dialog->findChild<QPushButton*>(QStringLiteral("mbSettingsOk"));
    QVERIFY(form && ok);
    auto* name = qobject_cast<QLineEdit*>(form->editor(QStringLiteral("name")));
    const QString oldName = name->text();
    name->setText(QString(21, QLatin1Char('n')));
    QVERIFY(!form->isValid());
    QVERIFY(!ok->isEnabled());
    // Restoring the old name makes the form valid again and re-enables OK.
    name->setText(oldName);
    QVERIFY(ok->isEnabled());
    auto* target = qobject_cast<QSpinBox*>(form->editor(QStringLiteral("settingsPlane1.targetUnbalance")));
    QVERIFY(target);
    target->setValue(15);
    quorix::testsupport::ScreenshotArtefacts::save(dialog, TestName, QStringLiteral("settings-dialog"));
    QTest::mouseClick(ok, Qt::LeftButton);
    QTRY_COMPARE_WITH_TIMEOUT(unit().manualBalancing().store().current().getPlane1()->getTargetUnbalance(),
                              15u, Timeout);
    // The stored 15 is shown as "target 0.15 µm" in the summary.
    QTRY_VERIFY_WITH_TIMEOUT(summary->text().contains(QStringLiteral("target 0.15 µm")), Timeout);
    screenshot(QStringLiteral("settings-changed"));
}

// The unit leaves requests of subtype 0x09C5 unanswered until resume, so reading the settings
// stalls and the page offers Retry.
void tst_ManualBalancingPage::unreadableSettingsOfferRetry() {
    startUnit();
    // the unit leaves the first request of the settings unanswered
    unit().setFaultSubType(0x09C5);
    unit().setFailureMode(FailureMode::NoAnswer);
    QTRY_COMPARE_WITH_TIMEOUT(m_page->guide().instruction, ManualBalancingGuide::SwitchToManual, Timeout);
    click("mbSwitchToManual");
    QTRY_COMPARE_WITH_TIMEOUT(m_page->guide().instruction, ManualBalancingGuide::ReadingSettings, Timeout);
    // While the settings are being read, starting a flow is not allowed.
    QVERIFY(!button("mbStartPreBalancing")->isEnabled());
    QTRY_VERIFY_WITH_TIMEOUT(
        message().contains(QStringLiteral("The unit's manual-balancing settings could not be read.")),
        ManualBalancingPage::SettingsOverdueMs + Timeout);
    QVERIFY(button("mbRetry")->isVisible());
    screenshot(QStringLiteral("settings-unreadable"));
    // The unit answers again; Retry then has to reach ChooseFlow with no message and Retry hidden.
    unit().resume();
    click("mbRetry");
    QTRY_COMPARE_WITH_TIMEOUT(m_page->guide().instruction, ManualBalancingGuide::ChooseFlow, Timeout);
    QVERIFY2(message().isEmpty(), qPrintable(message()));
    QVERIFY(!button("mbRetry")->isVisible());
    QTRY_VERIFY_WITH_TIMEOUT(m_page->findChild<QLabel*>(QStringLiteral("mbSettingsSummary"))
                                 ->text()
                                 .startsWith(QStringLiteral("Settings 1 ")),
                             Timeout);
}

// Settings 3 on a unit with the MissingList fault cannot be read; after clearFaults, Retry loads
// them and the summary names settings 3.
void tst_ManualBalancingPage::settingsNamingAMissingList() {
    startUnit(ManualBalancingFault::MissingList);
    enterManualBalancing();
    m_controller->rightsManager()->setAccessLevel(RightsManager::EXPERT);
    m_page->findChild<QSpinBox*>(QStringLiteral("mbSettingsId"))->setValue(3);
    click("mbSwitchSettings");
    QTRY_VERIFY_WITH_TIMEOUT(
        message().contains(QStringLiteral("The unit's manual-balancing settings could not be read.")),
        ManualBalancingPage::SettingsOverdueMs + Timeout);
    QVERIFY(button("mbRetry")->isVisible());
    QVERIFY(!button("mbStartPreBalancing")->isEnabled());
    unit().manualBalancing().clearFaults();
    click("mbRetry");
    QTRY_COMPARE_WITH_TIMEOUT(m_page->guide().instruction, ManualBalancingGuide::ChooseFlow, Timeout);
    QVERIFY2(message().isEmpty(), qPrintable(message()));
    QVERIFY(m_page->findChild<QLabel*>(QStringLiteral("mbSettingsSummary"))
                ->text()
                .startsWith(QStringLiteral("Settings 3 ")));
}

// Generates main for this test object; the moc include is needed because the Q_OBJECT class is
// declared in this .cpp file.
QTEST_MAIN(tst_ManualBalancingPage)
#include "tst_manualbalancingpage.moc"
