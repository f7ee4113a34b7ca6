/*
 * Drives the balancing and monitoring panel pages against simulated units reached over a loopback
 * network. initTestCase starts four unit simulators and a discovery responder, then an Application
 * and a GuiController that must discover all four devices before any test runs. Each test builds
 * fresh pages, gives them the shared controller, makes one unit current through makeCurrent, and
 * polls with QTRY macros until labels, charts, spin boxes and message bars show what the simulator
 * holds. Access levels set on the controller's rights manager and changes made to a simulated unit
 * outlast the test that made them, so some tests put the unit back before they end.
 * ModalDialogDriver answers message boxes and file dialogs, and screenshots are saved as artefacts
 * under the name tst_panelpages.
 */
#include "testsupport/ModalDialogDriver.h"
#include "testsupport/ScreenshotArtefacts.h"

#include "charts/PolarPlot.h"
#include "charts/TrendChart.h"
#include "core/GuiController.h"
#include "core/UnitLinkState.h"
#include "pages/BalancingPage.h"
#include "pages/MonitoringPage.h"
#include "widgets/SupervisionExport.h"

#include "core/Application.h"
#include "datamonitoring/DataMonitoringApplication.h"
#include "datamonitoring/DataMonitoringModule.h"
#include "datamonitoring/DataMonitoringModuleDataExporter.h"
#include "device/Device.h"
#include "journal/EventJournal.h"
#include "settings/QuorixSettings.h"

#include "testsupport/LoopbackBlock.h"
#include "testsupport/ModalDialogDriver.h"
#include "testsupport/SearchPort.h"
#include "testsupport/TemporaryApplicationRoot.h"
#include "unitsim/BalancingModel.h"
#include "unitsim/DiscoveryResponder.h"
#include "unitsim/MonitoringModel.h"
#include "unitsim/RunError.h"
#include "unitsim/UnitSimulator.h"

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QFile>
#include <QHBoxLayout>
#include <QImage>
#include <QLabel>
#include <QListWidget>
#include <QProgressDialog>
#include <QPushButton>
#include <QSpinBox>
#include <QTemporaryDir>
#include <QTest>

#include <cmath>
#include <memory>
#include <vector>

using quorix::Application::Application;
using quorix::Application::DataMonitoringModule;
using quorix::Application::Device;
using quorix::Application::Enums;
using quorix::Application::JournalEvent;
using quorix::Application::JournalQuery;
using quorix::Application::RightsManager;
using quorix::Panelkit::BalancingPage;
using quorix::Panelkit::GuiController;
using quorix::Panelkit::LimitLine;
using quorix::Panelkit::MonitoringPage;
using quorix::Panelkit::PanelPage;
using quorix::Panelkit::PolarPlot;
using quorix::Panelkit::TrendChart;
using quorix::Simulator::DiscoveryResponder;
using quorix::Simulator::RunError;
using quorix::Simulator::UnitProfile;
using quorix::Simulator::UnitSimulator;
using quorix::testsupport::LoopbackBlock;
using quorix::testsupport::ModalDialogDriver;
using quorix::testsupport::TemporaryApplicationRoot;

namespace {

// Milliseconds for the QTRY waits. Connections, filters and sample streams are asynchronous, so
// every check on shown values polls. Slow steps such as an automatic run or a reconnect wait three
// times this long.
constexpr int Timeout = 10000;

// Finds a descendant widget by its objectName and returns null when there is none, so each caller
// checks the result or relies on the page having built that child.
template <class Widget>
Widget* child(QWidget* page, const char* name) {
    return page->findChild<Widget*>(QLatin1String(name));
}

// A missing label yields a text that names it, so a failing QCOMPARE reports which label was
// absent instead of dereferencing null.
QString labelText(QWidget* page, const char* name) {
    const QLabel* label = child<QLabel>(page, name);
    return label ? label->text() : QStringLiteral("<no label %1>").arg(QLatin1String(name));
}

// The darkest grey level (0 black to 255 white) of a widget as its window shows it: its text's ink.
int inkOf(QWidget* widget) {
    // The whole top-level window is grabbed and the widget's rectangle is then cut out of it in
    // window coordinates. The measured pixels are therefore the ones the window actually paints
    // for this widget.
    const QImage window = widget->window()->grab().toImage();
    const QRect area(widget->mapTo(widget->window(), QPoint()), widget->size());
    // Starts at white and keeps the minimum qGray over every pixel of the area. A label in normal
    // dark text comes out below 80, while the faded values in cachedValuesFadeWhileNoDataFlows
    // must come out above 120.
    int darkest = 255;
    // QRect::bottom() and right() are inclusive (top + height - 1), so the loops use <= to cover
    // every row and column exactly once.
    for (int y = area.top(); y <= area.bottom(); ++y) {
        for (int x = area.left(); x <= area.right(); ++x)
            darkest = qMin(darkest, qGray(window.pixel(x, y)));
    }
    return darkest;
}

} // namespace

// Runs every slot below against one shared Application, GuiController and set of simulators. Test
// order matters where a test leaves a unit's set, supervision or unbalance changed.
class tst_PanelPages : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void initTestCase();
    void cleanupTestCase();
    void balancingValuesFollowTheUnit();
    void switchingTheSetNeedsExpert_data();
    void switchingTheSetNeedsExpert();
    void setSpinsOfferTheStoredSets();
    void unbalanceInMicrometres();
    void toleranceZoneFollowsTheSetsLimits_data();
    void toleranceZoneFollowsTheSetsLimits();
    void automaticRunFromThePage_data();
    void automaticRunFromThePage();
    void unitWithoutBalancing();
    void monitoringChartFillsAgainstTheSetsLimits();
    void exceededLimitIsHighlighted();
    void crashSampleInsideAMessageIsCounted();
    void monitoringControlReachesTheUnit();
    void trendControlsOnALiveUnit();
    void monitoringViewStateRoundTrip();
    void cachedValuesFadeWhileNoDataFlows();
    void supervisionDataExport();

private:
    // Index 0 has balancing and monitoring; most tests make it current.
    UnitSimulator& balancingUnit() { return *m_units.at(0); }
    // Index 1 has no balancing function; initTestCase checks this.
    UnitSimulator& plainUnit() { return *m_units.at(1); }
    // Stores the sets 1, 2 and 5; the older one does not report them.
    UnitSimulator& sparseUnit() { return *m_units.at(2); }
    // Index 3 has sparse sets and old firmware. The page then offers any set number up to 255, and
    // the unit refuses a set it lacks.
    UnitSimulator& olderUnit() { return *m_units.at(3); }
    // Selects the unit by the integer form of its IPv4 address and waits until the device reports
    // connected.
    void makeCurrent(UnitSimulator& unit);

    // Members are destroyed in reverse order, so the simulators and the responder go after the
    // application root. cleanupTestCase has already shut down and released the controller and the
    // application.
    std::unique_ptr<TemporaryApplicationRoot> m_root;
    std::unique_ptr<Application> m_app;
    std::unique_ptr<GuiController> m_controller;
    std::unique_ptr<DiscoveryResponder> m_responder;
    // Held through unique_ptr, so a simulator never moves when the vector grows. The responder
    // keeps pointers to each simulator's profile and failures.
    std::vector<std::unique_ptr<UnitSimulator>> m_units;
};

void tst_PanelPages::initTestCase() {
    // cleanupTestCase checks both pointers before use, so it copes with an initTestCase that
    // returns early here or at any failed QVERIFY.
    QUORIX_SKIP_IF_SEARCH_PORT_BUSY();
    // Qt's own widget dialogs are used instead of platform ones, so ModalDialogDriver can find and
    // answer message boxes and file dialogs as ordinary widgets.
    QApplication::setAttribute(Qt::AA_DontUseNativeDialogs);
    m_responder = std::make_unique<DiscoveryResponder>();
    for (int index = 0; index < 4; ++index) {
        // the third and fourth unit have balancing, as the first
        UnitProfile profile = UnitProfile::forUnit(index < 2 ? index : 2 * index - 2);
        // Each simulator gets its own address in the test's loopback block, starting at offset 1.
        // makeCurrent later turns this address into the device id.
        profile.address = LoopbackBlock::forThisTest().address(index + 1);
        // sparseSets is set for indexes 2 and 3, and oldFirmware only for index 3, which matches
        // the accessors above.
        profile.sparseSets = index >= 2;
        profile.oldFirmware = index == 3;
        // Without noise and drift the shown values follow exactly from what a test sets.
        // unbalanceInMicrometres compares formatted amplitudes and angles character for character.
        profile.noisePercent = 0;
        profile.drift = 0;
        // Supervision runs from the start, which the "started" label and the "Stop supervision"
        // button text rely on.
        profile.superviseAtStart = true;
        profile.monitoringAutomaticEvents = false;
        m_units.push_back(std::make_unique<UnitSimulator>(profile));
        // A simulator that cannot start ends the case, with its own error text as the message.
        QVERIFY2(m_units.back()->start(), qPrintable(m_units.back()->errorString()));
        // Profile and failures are passed by address, so the responder sees later changes to the
        // simulators, such as the silent mode set in cachedValuesFadeWhileNoDataFlows.
        m_responder->addProfile(&m_units.back()->profile(), &m_units.back()->failures());
    }
    // These checks guard the index mapping above. Every later test picks its unit by index and
    // depends on which ones have balancing.
    QVERIFY(balancingUnit().profile().hasBalancing());
    QVERIFY(!plainUnit().profile().hasBalancing());
    QVERIFY(sparseUnit().profile().hasBalancing() && olderUnit().profile().hasBalancing());
    // The responder starts only after all four profiles are registered, so discovery finds every
    // unit.
    QVERIFY2(m_responder->start(), qPrintable(m_responder->errorString()));

    // The application runs from a temporary copy of the staged root, so settings and journal
    // writes stay out of the source tree.
    m_root = std::make_unique<TemporaryApplicationRoot>(QStringLiteral(QUORIX_STAGED_ROOT));
    QVERIFY(m_root->isValid());
    m_app = std::make_unique<Application>();
    // The second argument is left empty; only the root path is given.
    QVERIFY(m_app->init(m_root->path(), QString()));
    // The tests read English texts; German is the default language.
    QVERIFY(m_app->setTranslationLanguage(QStringLiteral("en_us")));
    // The controller works on the application, so it is created after init and shut down before
    // the application in cleanupTestCase.
    m_controller = std::make_unique<GuiController>(m_app.get());
    QVERIFY(m_controller->init(true));
    // Discovery is asynchronous. The count is unsigned, hence 4u, and every test assumes all four
    // units are known.
    QTRY_COMPARE_WITH_TIMEOUT(m_app->getNumberDevices(), 4u, Timeout);
}

void tst_PanelPages::cleanupTestCase() {
    // The controller is shut down and released before the application it was built on.
    if (m_controller)
        m_controller->done();
    m_controller.reset();
    if (m_app)
        m_app->done();
    m_app.reset();
}

void tst_PanelPages::makeCurrent(UnitSimulator& unit) {
    // The controller identifies a device by the unit's IPv4 address as a 32-bit integer.
    const unsigned id = unit.profile().address.toIPv4Address();
    m_controller->setCurrentDevice(id);
    // A failed QVERIFY here returns only from makeCurrent. The calling test then runs on and fails
    // at its own next check.
    QVERIFY(m_controller->currentDevice());
    // Selecting a device does not connect it; the connection is activated explicitly and then
    // polled until it is up.
    m_controller->currentDevice()->activateDeviceConnection();
    QTRY_VERIFY_WITH_TIMEOUT(m_controller->currentDevice()->isConnected(), Timeout);
}

void tst_PanelPages::balancingValuesFollowTheUnit() {
    // The page is built before it has a controller. Until setController it shows the "no unit
    // selected" text.
    BalancingPage page;
    page.resize(900, 600);
    QCOMPARE(labelText(&page, "noFunctionLabel"),
             QStringLiteral("No unit selected - choose one on the Units page"));

    page.setController(m_controller.get());
    makeCurrent(balancingUnit());
    // 3000 is the speed the unit reports before the test changes it.
    QTRY_COMPARE_WITH_TIMEOUT(labelText(&page, "rotationSpeedPlane1"), QStringLiteral("3000"), Timeout);
    // The simulator's new speed has to reach both plane labels on its own, through the live
    // connection.
    balancingUnit().balancing().setRpm(4321);
    QTRY_COMPARE_WITH_TIMEOUT(labelText(&page, "rotationSpeedPlane1"), QStringLiteral("4321"), Timeout);
    QTRY_COMPARE_WITH_TIMEOUT(labelText(&page, "rotationSpeedPlane2"), QStringLiteral("4321"), Timeout);

    const auto* plot = child<PolarPlot>(&page, "polarPlot");
    QVERIFY(plot);
    // The trail grows with incoming samples. At least three points show that data flows, and it
    // never holds more than TrailLength points.
    QTRY_VERIFY_WITH_TIMEOUT(plot->trail(0).size() >= 3, Timeout);
    QVERIFY(plot->isPlaneValid(0));
    QVERIFY(plot->trail(0).size() <= PolarPlot::TrailLength);

    const auto set = balancingUnit().balancing().activeSet();
    QTRY_COMPARE_WITH_TIMEOUT(labelText(&page, "activeSetNumber"), QString::number(set.getSetNumber()),
                              Timeout);
    QCOMPARE(labelText(&page, "activeSetName"), QString::fromStdString(set.getSetName()));
    // The module state text ends in a closing parenthesis, as in "Idle (0)" waited for in
    // automaticRunFromThePage.
    QVERIFY(labelText(&page, "moduleState").endsWith(QStringLiteral(")")));
    QVERIFY(quorix::testsupport::ScreenshotArtefacts::save(&page, QStringLiteral("tst_panelpages"),
                                                           QStringLiteral("balancing")));

    // After the disconnect every value label falls back to an em dash (U+2014), and the polar
    // trail is emptied.
    m_controller->currentDevice()->disconnectDevice(true);
    QTRY_COMPARE_WITH_TIMEOUT(labelText(&page, "rotationSpeedPlane1"), QStringLiteral("\u2014"), Timeout);
    QCOMPARE(labelText(&page, "activeSetNumber"), QStringLiteral("\u2014"));
    QCOMPARE(plot->trail(0).size(), 0);
}

void tst_PanelPages::switchingTheSetNeedsExpert_data() {
    // older picks olderUnit, wanted 0 lets the test choose a set different from the active one,
    // and message holds %1 for the set number.
    QTest::addColumn<bool>("older");
    QTest::addColumn<int>("wanted");
    QTest::addColumn<bool>("confirmed");
    QTest::addColumn<QString>("message");
    // An empty message in the "not confirmed" row is never read, because that row returns before
    // the bar is checked.
    QTest::newRow("accepted") << false << 0 << true << QStringLiteral("Set %1 is in use");
    // a unit that does not report its sets: any number is offered, and the unit refuses one it lacks
    QTest::newRow("refused by the unit")
        << true << 3 << true << QStringLiteral("The unit refused the switch to set %1");
    QTest::newRow("not confirmed") << false << 0 << false << QString();
}

// A set switch needs the Expert level and a confirmation, and its outcome shows in the page's message bar.
void tst_PanelPages::switchingTheSetNeedsExpert() {
    QFETCH(bool, older);
    QFETCH(int, wanted);
    QFETCH(bool, confirmed);
    QFETCH(QString, message);
    // olderUnit is used only for the refusal row; the other rows switch the set of balancingUnit.
    UnitSimulator& unit = older ? olderUnit() : balancingUnit();
    BalancingPage page;
    page.setController(m_controller.get());
    makeCurrent(unit);
    const int before = unit.balancing().activeSetNumber();
    // Waiting for the page to show the current set ensures it has the unit's data before any
    // button is checked.
    QTRY_COMPARE_WITH_TIMEOUT(labelText(&page, "activeSetNumber"), QString::number(before), Timeout);
    auto* spin = child<QSpinBox>(&page, "setNumberSpin");
    auto* button = child<QPushButton>(&page, "switchSetButton");
    auto* bar = child<QLabel>(&page, "messageBar");
    QVERIFY(spin && button && bar);

    // The switch button follows the access level right away: disabled at Operator, enabled at
    // Expert. Expert stays set for the tests that follow.
    m_controller->rightsManager()->setAccessLevel(RightsManager::OPERATOR);
    QVERIFY(!button->isEnabled());
    m_controller->rightsManager()->setAccessLevel(RightsManager::EXPERT);
    QVERIFY(button->isEnabled());

    // With wanted 0 the target is 2, or 3 when the unit is already on 2. For example, before = 1
    // gives 2, and before = 2 gives 3.
    if (wanted == 0)
        wanted = before == 2 ? 3 : 2;
    spin->setValue(wanted);
    QCOMPARE(spin->value(), wanted);
    // The driver must be armed before the click, because the confirmation box is modal and
    // mouseClick returns only once it is closed.
    quorix::testsupport::ModalDialogDriver dialogs;
    dialogs.expectMessageBox(
        QStringLiteral("Switch set"),
        QStringLiteral("Switch the balancing of %1 to set %2?").arg(unit.profile().name).arg(wanted),
        confirmed ? QMessageBox::Yes : QMessageBox::No);
    QTest::mouseClick(button, Qt::LeftButton);
    QVERIFY2(dialogs.waitUntilDone(), qPrintable(dialogs.errorString()));
    // A declined switch produces no event to poll for, so a fixed short wait shows that nothing
    // happens: the bar stays hidden and the unit keeps its set.
    if (!confirmed) {
        QTest::qWait(300);
        QVERIFY(bar->isHidden());
        QCOMPARE(unit.balancing().activeSetNumber(), before);
        return;
    }
    // For the accepted row with before = 1, the expected text is "Set 2 is in use".
    QTRY_COMPARE_WITH_TIMEOUT(bar->text(), message.arg(wanted), Timeout);
    page.show();
    // The screenshot name comes from the data tag with spaces turned into hyphens, for example
    // "set-switch-refused-by-the-unit".
    QVERIFY(quorix::testsupport::ScreenshotArtefacts::save(
        &page, QStringLiteral("tst_panelpages"),
        QStringLiteral("set-switch-") +
            QString::fromLatin1(QTest::currentDataTag()).replace(QLatin1Char(' '), QLatin1Char('-'))));
    // The refusal row checks that the unit's set is unchanged and stops before the label checks
    // that follow a successful switch.
    if (message.startsWith(QLatin1String("The unit refused"))) {
        QCOMPARE(unit.balancing().activeSetNumber(), before);
        // the refusal of the stored-set request came before the switch's
        QCOMPARE(spin->maximum(), 255);
        return;
    }
    // The unit changes first; the page's labels follow once it reports the new set.
    QTRY_COMPARE_WITH_TIMEOUT(unit.balancing().activeSetNumber(), wanted, Timeout);
    QTRY_COMPARE_WITH_TIMEOUT(labelText(&page, "activeSetNumber"), QString::number(wanted), Timeout);
    QCOMPARE(labelText(&page, "activeSetName"),
             QString::fromStdString(unit.balancing().activeSet().getSetName()));
}

// Once the unit reported its stored sets 1, 2 and 5, both set spin boxes step through them only and do
// not take a number the unit lacks; a switch to set 5 reaches the unit.
void tst_PanelPages::setSpinsOfferTheStoredSets() {
    BalancingPage balancing;
    MonitoringPage monitoring;
    // Both pages take the controller through the common PanelPage base, so one loop wires them.
    for (PanelPage* page : {static_cast<PanelPage*>(&balancing), static_cast<PanelPage*>(&monitoring)}) {
        page->resize(1000, 700);
        page->setController(m_controller.get());
    }
    makeCurrent(sparseUnit());
    // Expert is set so that the spin boxes and the switch button are enabled. The QTRY on
    // isEnabled below waits for the stored sets to arrive.
    m_controller->rightsManager()->setAccessLevel(RightsManager::EXPERT);
    auto* balancingSpin = child<QSpinBox>(&balancing, "setNumberSpin");
    auto* monitoringSpin = child<QSpinBox>(&monitoring, "monitoringSetSpin");
    auto* button = child<QPushButton>(&balancing, "switchSetButton");
    auto* bar = child<QLabel>(&balancing, "messageBar");
    QVERIFY(balancingSpin && monitoringSpin && button && bar);
    for (QSpinBox* spin : {balancingSpin, monitoringSpin}) {
        // A maximum of 5 means the unit's list of stored sets 1, 2 and 5 has reached the page.
        QTRY_COMPARE_WITH_TIMEOUT(spin->maximum(), 5, Timeout);
        QTRY_VERIFY_WITH_TIMEOUT(spin->isEnabled(), Timeout);
        QCOMPARE(spin->minimum(), 1);
        spin->setValue(1);
        QList<int> stepped;
        // Three Up steps from 1 give 2, then 5, then 5 again: 3 and 4 are skipped, and the highest
        // stored set is a ceiling.
        for (int step = 0; step < 3; ++step) {
            QTest::keyClick(spin, Qt::Key_Up);
            stepped.append(spin->value());
        }
        QCOMPARE(stepped, (QList<int>{2, 5, 5}));
        QTest::keyClick(spin, Qt::Key_Down);
        QCOMPARE(spin->value(), 2);
        spin->selectAll();
        // Typing 3, a set the unit lacks, is rejected on Return and the value stays 2. Typing 5 is
        // accepted.
        QTest::keyClicks(spin, QStringLiteral("3"));
        QTest::keyClick(spin, Qt::Key_Return);
        QCOMPARE(spin->value(), 2);
        spin->selectAll();
        QTest::keyClicks(spin, QStringLiteral("5"));
        QTest::keyClick(spin, Qt::Key_Return);
        QCOMPARE(spin->value(), 5);
    }

    // The balancing spin box was left at 5 by the loop above, so the confirmation names set 5.
    ModalDialogDriver dialogs;
    dialogs.expectMessageBox(
        QStringLiteral("Switch set"),
        QStringLiteral("Switch the balancing of %1 to set 5?").arg(sparseUnit().profile().name),
        QMessageBox::Yes);
    QTest::mouseClick(button, Qt::LeftButton);
    QVERIFY2(dialogs.waitUntilDone(), qPrintable(dialogs.errorString()));
    QTRY_COMPARE_WITH_TIMEOUT(bar->text(), QStringLiteral("Set 5 is in use"), Timeout);
    QCOMPARE(sparseUnit().balancing().activeSetNumber(), 5);
    QTRY_COMPARE_WITH_TIMEOUT(labelText(&balancing, "activeSetNumber"), QStringLiteral("5"), Timeout);
    balancing.show();
    QVERIFY(quorix::testsupport::ScreenshotArtefacts::save(&balancing, QStringLiteral("tst_panelpages"),
                                                           QStringLiteral("stored-sets-balancing")));
    monitoring.show();
    QVERIFY(quorix::testsupport::ScreenshotArtefacts::save(&monitoring, QStringLiteral("tst_panelpages"),
                                                           QStringLiteral("stored-sets-monitoring")));
}

// Without noise and drift the table's amplitude and angle equal the unit's X/Y values and the plot's
// readout; the unbalance reads in µm with two decimals.
void tst_PanelPages::unbalanceInMicrometres() {
    BalancingPage page;
    page.resize(1000, 700);
    page.setController(m_controller.get());
    // Set 1 is made active so that the trend's limit lines come from a known set.
    QVERIFY(balancingUnit().balancing().switchActiveSet(1));
    // Plane index 0 gets an unbalance of 400. The unit's values are hundredths of a micrometre, so
    // 400 reads as "4.00 µm".
    balancingUnit().balancing().setRotorUnbalance(0, 400);
    makeCurrent(balancingUnit());
    const auto xy = balancingUnit().balancing().xyValues();
    // The expected texts are built with the current locale: the amplitude is the length of (X1,
    // Y1) divided by 100 with two decimals, and the angle comes from PolarPlot::angleOf with one
    // decimal.
    const QString amplitude =
        QStringLiteral("%1 µm").arg(QLocale().toString(std::hypot(xy.getX1(), xy.getY1()) / 100, 'f', 2));
    const QString angle =
        QStringLiteral("%1°").arg(QLocale().toString(PolarPlot::angleOf(xy.getX1(), xy.getY1()), 'f', 1));
    QTRY_COMPARE_WITH_TIMEOUT(labelText(&page, "amplitudePlane1"), amplitude, Timeout);
    QCOMPARE(labelText(&page, "anglePlane1"), angle);
    const auto* plot = child<PolarPlot>(&page, "polarPlot");
    // The plot's readout combines the same two texts, so the table and the plot cannot disagree.
    QCOMPARE(plot->readoutText(0), QStringLiteral("Plane 1: %1 at %2").arg(amplitude, angle));
    QTRY_COMPARE_WITH_TIMEOUT(labelText(&page, "unbalancePlane1"), QStringLiteral("4.00 µm"), Timeout);
    // the trend of both planes, against the active set's limits 1 and 2
    const auto* trend = child<TrendChart>(&page, "unbalanceTrend");
    // Only the newest sample of trace 0 is read, once the buffer has any, and it must format as
    // the same 4.00 µm.
    QTRY_VERIFY_WITH_TIMEOUT(trend->buffer().size(0) > 0, Timeout);
    QTRY_COMPARE_WITH_TIMEOUT(trend->valueText(0, trend->buffer().at(0, trend->buffer().size(0) - 1).value),
                              QStringLiteral("4.00 µm"), Timeout);
    const auto set = balancingUnit().balancing().activeSet();
    // The first limit line's threshold is stored in the unit's hundredths, so valueText must
    // divide by 100 just as the expectation does.
    QCOMPARE(trend->limitLines().constFirst().name, QStringLiteral("Limit 1"));
    QCOMPARE(trend->valueText(0, trend->limitLines().constFirst().threshold),
             QStringLiteral("%1 µm").arg(
                 QLocale().toString(set.getUnbalanceSensor1()->getLimit1() / 100.0, 'f', 2)));
    // Trace 1 carries plane 2, so the trend shows both planes.
    QCOMPARE(trend->traceName(1), QStringLiteral("Unbalance plane 2"));
    QVERIFY(quorix::testsupport::ScreenshotArtefacts::save(&page, QStringLiteral("tst_panelpages"),
                                                           QStringLiteral("balancing-micrometres")));
}

void tst_PanelPages::toleranceZoneFollowsTheSetsLimits_data() {
    QTest::addColumn<double>("between");
    // The zone is compared as an int, so the data table can hold PolarPlot::Zone values.
    QTest::addColumn<int>("zone");
    // the unit's status flag that goes with it, as the status list reads it
    QTest::addColumn<QString>("status");
    // the rotor unbalance as a point between 0 (no unbalance), 1 (limit 1) and 2 (limit 2)
    QTest::newRow("inside limit 1") << 0.5 << int(PolarPlot::Zone::WithinLimit1) << QString();
    QTest::newRow("between limit 1 and 2") << 1.5 << int(PolarPlot::Zone::WithinLimit2)
                                           << QStringLiteral("Unbalance limit 1 exceeded (plane 1)");
    QTest::newRow("beyond limit 2") << 2.5 << int(PolarPlot::Zone::BeyondLimit2)
                                    << QStringLiteral("Unbalance limit 2 exceeded (plane 1)");
}

// The point takes the colour of the circle it lies in, after the 1 s filter has followed the change.
void tst_PanelPages::toleranceZoneFollowsTheSetsLimits() {
    QFETCH(double, between);
    QFETCH(int, zone);
    QFETCH(QString, status);
    BalancingPage page;
    page.resize(1000, 700);
    page.setController(m_controller.get());
    makeCurrent(balancingUnit());
    const auto set = balancingUnit().balancing().activeSet();
    const double limit1 = set.getUnbalanceSensor1()->getLimit1();
    const double limit2 = set.getUnbalanceSensor1()->getLimit2();
    // Maps the position to an unbalance: up to 1 it scales limit 1, between 1 and 2 it
    // interpolates, and above 2 it is between / 2 times limit 2. With limit 1 = 200 and limit 2 =
    // 600: 0.5 gives 100, 1.5 gives 400, and 2.5 gives 750.
    const double unbalance = between <= 1   ? between * limit1
                             : between <= 2 ? limit1 + (between - 1) * (limit2 - limit1)
                                            : between / 2 * limit2;
    balancingUnit().balancing().setRotorUnbalance(0, unbalance);
    const auto* plot = child<PolarPlot>(&page, "polarPlot");
    // The zone is polled, as the filter takes time to follow the change.
    QTRY_COMPARE_WITH_TIMEOUT(int(plot->zone(0)), zone, Timeout);
    const auto* list = child<QListWidget>(&page, "statusList");
    // The rows are read again on every call, so each QTRY retry sees the list as it is at that
    // moment.
    const auto statusTexts = [list] {
        QStringList texts;
        for (int row = 0; row < list->count(); ++row)
            texts.append(list->item(row)->text());
        return texts;
    };
    // An empty status means the row expects no limit flag, so only the presence of a given text is
    // tested, never the absence of the others.
    QTRY_VERIFY2_WITH_TIMEOUT(status.isEmpty() || statusTexts().contains(status),
                              qPrintable(statusTexts().join(QStringLiteral(", "))), Timeout);
    // The head reports no error in every row, including the rows where a limit is exceeded.
    QVERIFY2(statusTexts().contains(QStringLiteral("Balancing head without error")),
             qPrintable(statusTexts().join(QStringLiteral(", "))));
    page.show();
    QVERIFY(quorix::testsupport::ScreenshotArtefacts::save(
        &page, QStringLiteral("tst_panelpages"),
        QStringLiteral("tolerance-") +
            QString::fromLatin1(QTest::currentDataTag()).replace(QLatin1Char(' '), QLatin1Char('-'))));
    // Resets the rotor to 400, the value unbalanceInMicrometres uses, so later tests do not start
    // inside a limit zone.
    balancingUnit().balancing().setRotorUnbalance(0, 400);
}

void tst_PanelPages::automaticRunFromThePage_data() {
    QTest::addColumn<bool>("fails");
    QTest::addColumn<bool>("stop");
    QTest::addColumn<QString>("outcome");
    // outcome is the full text of the run bar; the part after the first ": " is also the start of
    // the result label.
    QTest::newRow("success") << false << false << QStringLiteral("Automatic balancing ended: Target reached");
    QTest::newRow("stopped") << false << true << QStringLiteral("Automatic balancing ended: Stopped");
    QTest::newRow("head failure") << true << false
                                  << QStringLiteral(
                                         "Automatic balancing ended: Error: balancing head failure "
                                         "(plane 1), balancing head failure (plane 2)");
}

// A run started from the page (Expert) shows its progress and ends with the unit's statistics, or with the
// reason the unit gives for its error.
void tst_PanelPages::automaticRunFromThePage() {
    QFETCH(bool, fails);
    QFETCH(bool, stop);
    QFETCH(QString, outcome);
    BalancingPage page;
    page.resize(1000, 700);
    page.setController(m_controller.get());
    // Set 1 gives every row the same limits to run against.
    QVERIFY(balancingUnit().balancing().switchActiveSet(1));
    makeCurrent(balancingUnit());
    auto* start = child<QPushButton>(&page, "startRunButton");
    auto* bar = child<QLabel>(&page, "runMessageBar");
    QVERIFY(start && bar);
    // A run is started only from the idle state, which reads "Idle (0)".
    QTRY_VERIFY_WITH_TIMEOUT(labelText(&page, "moduleState") == QStringLiteral("Idle (0)"), Timeout);
    m_controller->rightsManager()->setAccessLevel(RightsManager::OPERATOR);
    QVERIFY(!start->isEnabled());
    m_controller->rightsManager()->setAccessLevel(RightsManager::EXPERT);
    QVERIFY(start->isEnabled());
    // The failure is armed before the click, so the run fails at its first step.
    if (fails)
        balancingUnit().balancing().failRun(RunError::HeadFailure);
    // at least 4 µm from balanced whatever the weights compensate now, so that the run lasts to be stopped
    if (stop)
        balancingUnit().balancing().setRotorUnbalance(0, 800);

    QTest::mouseClick(start, Qt::LeftButton);
    // The page is shown after the click so the screenshots capture the running and finished
    // states.
    page.show();
    // a failing run ends at its first step, too soon to be seen running
    if (!fails) {
        QTRY_VERIFY_WITH_TIMEOUT(bar->text().startsWith(QLatin1String("Automatic balancing running for ")),
                                 Timeout);
        // While the run lasts, the stop button is enabled alongside the progress text.
        QVERIFY(child<QPushButton>(&page, "stopRunButton")->isEnabled());
        QVERIFY(quorix::testsupport::ScreenshotArtefacts::save(&page, QStringLiteral("tst_panelpages"),
                                                               QStringLiteral("run-progress")));
    }
    if (stop)
        QTest::mouseClick(child<QPushButton>(&page, "stopRunButton"), Qt::LeftButton);
    // An automatic run takes longer than a value update, so this wait is three times as long.
    QTRY_COMPARE_WITH_TIMEOUT(bar->text(), outcome, 3 * Timeout);
    const QString result = labelText(&page, "runResult");
    // section(": ", 1) keeps everything after the first separator. For the failure row that is
    // "Error: balancing head failure (plane 1), balancing head failure (plane 2)", which the
    // result label must start with.
    QVERIFY2(result.startsWith(outcome.section(QStringLiteral(": "), 1)), qPrintable(result));
    QVERIFY2(result.contains(QStringLiteral("Plane 1: ")) && result.contains(QStringLiteral("Duration: ")),
             qPrintable(result));
    // The unit's finalize reason must be 3 for the failing row, 2 for the stopped row and 1 for
    // success.
    QCOMPARE(balancingUnit().balancing().moduleState().getFinalizeReason(), quint8(fails ? 3 : stop ? 2 : 1));
    // When the run ends, the start button is enabled again.
    QVERIFY(start->isEnabled());
    QVERIFY(quorix::testsupport::ScreenshotArtefacts::save(
        &page, QStringLiteral("tst_panelpages"),
        QStringLiteral("run-") +
            QString::fromLatin1(QTest::currentDataTag()).replace(QLatin1Char(' '), QLatin1Char('-'))));
}

void tst_PanelPages::unitWithoutBalancing() {
    BalancingPage page;
    page.setController(m_controller.get());
    // Selecting the device is enough; no connection is made, so the page decides from the unit's
    // profile alone.
    m_controller->setCurrentDevice(plainUnit().profile().address.toIPv4Address());
    QCOMPARE(labelText(&page, "noFunctionLabel"), QStringLiteral("This unit has no balancing function."));
    QVERIFY(child<QWidget>(&page, "noFunctionLabel")->isVisibleTo(&page));
    // The plot is hidden while the label is shown, and the reverse happens once a balancing unit
    // is selected.
    QVERIFY(!child<QWidget>(&page, "polarPlot")->isVisibleTo(&page));
    QVERIFY(quorix::testsupport::ScreenshotArtefacts::save(&page, QStringLiteral("tst_panelpages"),
                                                           QStringLiteral("no-balancing")));

    m_controller->setCurrentDevice(balancingUnit().profile().address.toIPv4Address());
    QVERIFY(!child<QWidget>(&page, "noFunctionLabel")->isVisibleTo(&page));
}

void tst_PanelPages::monitoringChartFillsAgainstTheSetsLimits() {
    MonitoringPage page;
    page.resize(1000, 700);
    page.setController(m_controller.get());
    makeCurrent(balancingUnit());
    auto* chart = child<TrendChart>(&page, "trendChart");
    QVERIFY(chart);
    // More than 1000 AE samples show that the live stream has filled the chart.
    QTRY_VERIFY_WITH_TIMEOUT(chart->buffer().size(MonitoringPage::AETrace) > 1000, Timeout);
    // The crash trace holds as many samples as the AE trace.
    QCOMPARE(chart->buffer().size(MonitoringPage::CrashTrace), chart->buffer().size(MonitoringPage::AETrace));
    QCOMPARE(labelText(&page, "supervisionStarted"), QStringLiteral("started"));

    const auto set = balancingUnit().monitoring().activeSet(0);
    QTRY_COMPARE_WITH_TIMEOUT(labelText(&page, "activeSetNumber"), QString::number(set.getSetNumber()),
                              Timeout);
    QCOMPARE(labelText(&page, "activeSetName"), QString::fromStdString(set.getSetName()));

    // The expected AE limit lines come straight from the set: each configured limit 1 to 10 whose
    // source is AE channel 1 or 2, with its threshold cut to int and not exceeded.
    QList<LimitLine> expected;
    const auto* limits = set.getLimits();
    QVERIFY(limits);
    for (uint8_t n = 1; n <= 10; ++n) {
        const auto* limit = limits->getLimitConfiguration(n);
        const bool aeSource = limit->getSignalSource() == common_types::monitoring::sourceAECh1 ||
                              limit->getSignalSource() == common_types::monitoring::sourceAECh2;
        if (limit->getIsConfigured() && aeSource)
            expected.append({QString::fromStdString(limit->getName()), int(limit->getThreshold()),
                             MonitoringPage::AETrace, false});
    }
    QVERIFY(!expected.isEmpty());
    // The chart's AE lines are copied with exceeded forced to false, so the comparison covers
    // names, thresholds and order but not live crossing state.
    QList<LimitLine> shown;
    for (const LimitLine& line : chart->limitLines()) {
        if (line.trace == MonitoringPage::AETrace)
            shown.append({line.name, line.threshold, line.trace, false});
    }
    QCOMPARE(shown, expected);
    // Only voltage-1 limits are listed for voltage 1; the label reads "none" when there are none
    // and otherwise joins the names with ", ".
    QStringList voltageLimits;
    for (uint8_t n = 1; n <= 10; ++n) {
        const auto* limit = limits->getLimitConfiguration(n);
        if (limit->getIsConfigured() && limit->getSignalSource() == common_types::monitoring::sourceVoltage1)
            voltageLimits.append(QString::fromStdString(limit->getName()));
    }
    QCOMPARE(labelText(&page, "voltageLimits1"),
             voltageLimits.isEmpty() ? QStringLiteral("none") : voltageLimits.join(QStringLiteral(", ")));
    QTRY_VERIFY_WITH_TIMEOUT(labelText(&page, "voltageValue1").endsWith(QStringLiteral(" V")), Timeout);

    const auto* list = child<QListWidget>(&page, "limitList");
    // The limit list has one row per chart limit line, in the same order, so row 0 is the first AE
    // limit.
    QCOMPARE(list->count(), chart->limitLines().size());
    QVERIFY(list->item(0)->text().contains(expected.first().name));
    QVERIFY(quorix::testsupport::ScreenshotArtefacts::save(&page, QStringLiteral("tst_panelpages"),
                                                           QStringLiteral("monitoring")));
}

void tst_PanelPages::exceededLimitIsHighlighted() {
    MonitoringPage page;
    page.setController(m_controller.get());
    makeCurrent(balancingUnit());
    auto* chart = child<TrendChart>(&page, "trendChart");
    const auto* list = child<QListWidget>(&page, "limitList");
    // The test waits for limit lines because the set's limits arrive after the connection is made.
    QTRY_VERIFY_WITH_TIMEOUT(!chart->limitLines().isEmpty(), Timeout);
    const LimitLine first = chart->limitLines().first();
    QVERIFY(!first.exceeded);

    // One sample above the first limit is pushed into the simulator's monitoring.
    QVERIFY(balancingUnit().monitoring().pushSampleAbove(0, 1, 1000));
    // The row text names the limit and counts crossings; after one pushed sample the count must be
    // exactly 1.
    const QString exceeded = QStringLiteral("Limit 1 \"%1\" exceeded · crossings: 1").arg(first.name);
    QTRY_COMPARE_WITH_TIMEOUT(list->item(0)->text(), exceeded, Timeout);
    QVERIFY(chart->limitLines().first().exceeded);
    // Qt::UserRole on the row holds the highlight flag the list uses for an exceeded limit.
    QVERIFY(list->item(0)->data(Qt::UserRole).toBool());
    QVERIFY(quorix::testsupport::ScreenshotArtefacts::save(&page, QStringLiteral("tst_panelpages"),
                                                           QStringLiteral("limit-exceeded")));
}

// One crash sample in the middle of a message, never the newest one, is counted in the limit list.
void tst_PanelPages::crashSampleInsideAMessageIsCounted() {
    MonitoringPage page;
    page.setController(m_controller.get());
    makeCurrent(balancingUnit());
    auto* chart = child<TrendChart>(&page, "trendChart");
    const auto* list = child<QListWidget>(&page, "limitList");
    QTRY_VERIFY_WITH_TIMEOUT(!chart->limitLines().isEmpty(), Timeout);
    // The crash limit is the last limit line, and its trace is checked to be the crash trace.
    const int crash = int(chart->limitLines().size()) - 1;
    QCOMPARE(chart->limitLines().at(crash).trace, int(MonitoringPage::CrashTrace));
    // The count before the push is kept, so the check passes whatever earlier tests added.
    const int before = chart->limitLines().at(crash).crossings;
    // The crash threshold is shown as a percentage of full scale with one decimal.
    const QString percent = QStringLiteral("%1 %").arg(
        TrendChart::percentOfFullScale(chart->limitLines().at(crash).threshold), 0, 'f', 1);

    QVERIFY(balancingUnit().monitoring().pushCrashSample(0));
    // Exactly one more crossing must appear, even though the crash sample does not come last in
    // its message.
    QTRY_COMPARE_WITH_TIMEOUT(chart->limitLines().at(crash).crossings, before + 1, Timeout);
    QCOMPARE(list->item(crash)->text(),
             QStringLiteral("Crash limit: %1 · crossings: %2").arg(percent).arg(before + 1));
    QVERIFY(quorix::testsupport::ScreenshotArtefacts::save(&page, QStringLiteral("tst_panelpages"),
                                                           QStringLiteral("crash-sample-counted")));
}

// Operator level: a set switch during supervision shows the unit's refusal; supervision stopped, the
// switch goes through, and supervision starts again, each outcome in the control's message bar.
void tst_PanelPages::monitoringControlReachesTheUnit() {
    MonitoringPage page;
    page.resize(1000, 700);
    page.setController(m_controller.get());
    makeCurrent(balancingUnit());
    auto& monitoring = balancingUnit().monitoring();
    auto* spin = child<QSpinBox>(&page, "monitoringSetSpin");
    auto* switchButton = child<QPushButton>(&page, "switchMonitoringSetButton");
    auto* supervision = child<QPushButton>(&page, "supervisionButton");
    auto* bar = child<QLabel>(&page, "monitoringMessageBar");
    QVERIFY(spin && switchButton && supervision && bar);
    const int before = monitoring.activeSetNumber(0);
    // Picks 2, or 3 when the unit is already on 2, so the switch always changes something.
    const int wanted = before == 2 ? 3 : 2;
    QTRY_COMPARE_WITH_TIMEOUT(labelText(&page, "activeSetNumber"), QString::number(before), Timeout);
    // At Observer both controls are off. At Operator the switch button comes on and supervision
    // can be stopped, unlike the balancing switch, which needs Expert.
    m_controller->rightsManager()->setAccessLevel(RightsManager::OBSERVER);
    QVERIFY(!switchButton->isEnabled() && !supervision->isEnabled());
    m_controller->rightsManager()->setAccessLevel(RightsManager::OPERATOR);
    QTRY_VERIFY_WITH_TIMEOUT(switchButton->isEnabled(), Timeout);
    QCOMPARE(supervision->text(), QStringLiteral("Stop supervision"));

    const QString unit = balancingUnit().profile().name;
    // The driver is armed before the click because the confirmation box is modal. An empty result
    // means the dialog was answered as expected.
    const auto switchTo = [&](int set) {
        spin->setValue(set);
        ModalDialogDriver dialogs;
        dialogs.expectMessageBox(
            QStringLiteral("Switch set"),
            QStringLiteral("Switch the monitoring of %1, module 1, to set %2?").arg(unit).arg(set),
            QMessageBox::Yes);
        QTest::mouseClick(switchButton, Qt::LeftButton);
        return dialogs.waitUntilDone() ? QString() : dialogs.errorString();
    };
    const auto save = [&page](const char* step) {
        page.show();
        return quorix::testsupport::ScreenshotArtefacts::save(&page, QStringLiteral("tst_panelpages"),
                                                              QLatin1String(step));
    };
    // While supervision runs, the unit refuses the switch and keeps its set.
    QString error = switchTo(wanted);
    QVERIFY2(error.isEmpty(), qPrintable(error));
    QTRY_COMPARE_WITH_TIMEOUT(bar->text(),
                              QStringLiteral("The unit refused the switch to set %1").arg(wanted), Timeout);
    QCOMPARE(monitoring.activeSetNumber(0), before);
    QVERIFY(save("monitoring-control-refused"));

    // The same button toggles supervision, and its text flips to "Start supervision" once the unit
    // has stopped.
    QTest::mouseClick(supervision, Qt::LeftButton);
    QTRY_COMPARE_WITH_TIMEOUT(bar->text(), QStringLiteral("Supervision stopped"), Timeout);
    QVERIFY(!monitoring.status().isStarted(0));
    QCOMPARE(supervision->text(), QStringLiteral("Start supervision"));
    // With supervision stopped, the same request goes through and the page follows the unit's new
    // set.
    error = switchTo(wanted);
    QVERIFY2(error.isEmpty(), qPrintable(error));
    QTRY_COMPARE_WITH_TIMEOUT(bar->text(), QStringLiteral("Set %1 is in use").arg(wanted), Timeout);
    QCOMPARE(monitoring.activeSetNumber(0), wanted);
    QTRY_COMPARE_WITH_TIMEOUT(labelText(&page, "activeSetNumber"), QString::number(wanted), Timeout);
    QVERIFY(save("monitoring-control-switched"));

    // back as the other tests expect the unit
    error = switchTo(before);
    QVERIFY2(error.isEmpty(), qPrintable(error));
    QTRY_COMPARE_WITH_TIMEOUT(bar->text(), QStringLiteral("Set %1 is in use").arg(before), Timeout);
    // Supervision is started again, since the next tests expect the unit to supervise.
    QTest::mouseClick(supervision, Qt::LeftButton);
    QTRY_COMPARE_WITH_TIMEOUT(bar->text(), QStringLiteral("Supervision started"), Timeout);
    QVERIFY(monitoring.status().isStarted(0));
}

// Voltage channels join the trend; paused, the view holds still while samples arrive; "Export view"
// writes the picture and the CSV of what is shown; "Reset view" runs again at the default span and scale.
void tst_PanelPages::trendControlsOnALiveUnit() {
    MonitoringPage page;
    page.resize(1000, 700);
    page.setController(m_controller.get());
    makeCurrent(balancingUnit());
    auto* chart = child<TrendChart>(&page, "trendChart");
    // FirstVoltageTrace is voltage 1; its check box is named showTrace2 and labelled "Voltage 1".
    const int voltage = MonitoringPage::FirstVoltageTrace;
    QTRY_VERIFY_WITH_TIMEOUT(chart->buffer().size(voltage) > 100, Timeout);
    auto* showVoltage = child<QCheckBox>(&page, "showTrace2");
    QCOMPARE(showVoltage->text(), QStringLiteral("Voltage 1"));
    QVERIFY(showVoltage->isEnabled());
    // Voltage traces are recorded even while hidden; clicking the box only makes the trace
    // visible.
    QVERIFY(!chart->isTraceVisible(voltage));
    showVoltage->click();
    QVERIFY(chart->isTraceVisible(voltage));
    // Index 0 of the span and scale selectors gives the first span in MonitoringPage::Spans and a
    // value top of 0.
    child<QComboBox>(&page, "spanSelector")->setCurrentIndex(0);
    child<QComboBox>(&page, "scaleSelector")->setCurrentIndex(0);
    QCOMPARE(chart->spanSeconds(), MonitoringPage::Spans.front());
    QCOMPARE(chart->valueTop(), 0);

    auto* pause = child<QPushButton>(&page, "pauseTrend");
    // Paused, the view's end time stays put while the buffer keeps growing by more than 100
    // samples.
    pause->click();
    QVERIFY(chart->isPaused());
    QCOMPARE(pause->text(), QStringLiteral("Resume"));
    const qint64 pausedAt = chart->viewEndMs();
    const int samples = chart->buffer().size(MonitoringPage::AETrace);
    QTRY_VERIFY_WITH_TIMEOUT(chart->buffer().size(MonitoringPage::AETrace) > samples + 100, Timeout);
    QCOMPARE(chart->viewEndMs(), pausedAt);
    QVERIFY(quorix::testsupport::ScreenshotArtefacts::save(&page, QStringLiteral("tst_panelpages"),
                                                           QStringLiteral("trend-paused")));

    QTemporaryDir dir;
    QVERIFY2(dir.isValid(), qPrintable(dir.errorString()));
    // The file dialog is answered with view.png, and the CSV is written next to it as view.csv.
    ModalDialogDriver driver;
    driver.expectFileDialog(QStringLiteral("Export view"), dir.filePath(QStringLiteral("view.png")));
    child<QPushButton>(&page, "exportTrendView")->click();
    QVERIFY2(driver.waitUntilDone(), qPrintable(driver.errorString()));
    QVERIFY(QFile::exists(dir.filePath(QStringLiteral("view.png"))));
    QFile csv(dir.filePath(QStringLiteral("view.csv")));
    QVERIFY2(csv.open(QIODevice::ReadOnly), qPrintable(csv.errorString()));
    const QByteArray content = csv.readAll();
    // The CSV holds only the visible traces: AE and the voltage 1 trace just shown, but not
    // voltage 2.
    QVERIFY(content.startsWith("time,trace,value,unit\n"));
    QVERIFY(content.contains(",AE,"));
    QVERIFY(content.contains(",Voltage 1,"));
    QVERIFY(!content.contains(",Voltage 2,"));

    // Reset also resumes the trend and brings back the default span and the full-scale top.
    child<QPushButton>(&page, "resetTrendView")->click();
    QVERIFY(!chart->isPaused());
    QCOMPARE(pause->text(), QStringLiteral("Pause"));
    QCOMPARE(chart->spanSeconds(), TrendChart::DefaultSpanSeconds);
    QCOMPARE(chart->valueTop(), int(TrendChart::FullScale));
}

void tst_PanelPages::monitoringViewStateRoundTrip() {
    MonitoringPage page;
    // Changing the selectors and the module before saving makes the restored values differ from a
    // new page's defaults.
    child<QComboBox>(&page, "spanSelector")->setCurrentIndex(0);
    child<QComboBox>(&page, "scaleSelector")->setCurrentIndex(0);
    page.setModule(Enums::MODULE2);
    // The view state is written into the application's shared settings and stays there for later
    // tests.
    page.saveViewState(*m_app->getSettings());

    MonitoringPage restored;
    // A new page starts at the default span, so the check after the restore proves that the
    // settings were read.
    QCOMPARE(child<TrendChart>(&restored, "trendChart")->spanSeconds(), TrendChart::DefaultSpanSeconds);
    restored.restoreViewState(*m_app->getSettings());
    QCOMPARE(restored.module(), Enums::MODULE2);
    QCOMPARE(child<TrendChart>(&restored, "trendChart")->spanSeconds(), MonitoringPage::Spans.front());
    QCOMPARE(child<TrendChart>(&restored, "trendChart")->valueTop(), 0);
}

// A silent unit's values stay on both pages, faded under a line that gives their age, and look as before
// once the unit sends again.
void tst_PanelPages::cachedValuesFadeWhileNoDataFlows() {
    QWidget window;
    // Both pages share one shown window, so inkOf measures what is really painted and one
    // screenshot holds both.
    auto* row = new QHBoxLayout(&window);
    auto* balancing = new BalancingPage(&window);
    auto* monitoring = new MonitoringPage(&window);
    row->addWidget(balancing);
    row->addWidget(monitoring);
    window.resize(1900, 800);
    window.show();
    balancing->setController(m_controller.get());
    monitoring->setController(m_controller.get());
    makeCurrent(balancingUnit());
    // The test waits for a live connection as well as a made one, so the stale-values bar starts
    // hidden.
    QTRY_VERIFY_WITH_TIMEOUT(m_controller->currentDevice()->isConnectionAlive(), Timeout);
    QTRY_COMPARE_WITH_TIMEOUT(labelText(monitoring, "supervisionStarted"), QStringLiteral("started"),
                              Timeout);
    QTRY_VERIFY_WITH_TIMEOUT(labelText(balancing, "unbalancePlane1").endsWith(QStringLiteral(" µm")),
                             Timeout);

    // Each page is paired with one value label whose text and ink are checked.
    QWidget* const pages[] = {balancing, monitoring};
    const char* const values[] = {"rotationSpeedPlane1", "supervisionStarted"};
    QString shown[2];
    for (int index = 0; index < 2; ++index) {
        auto* bar = child<QLabel>(pages[index], "staleValuesBar");
        QVERIFY(bar);
        QVERIFY(!bar->isVisible());
        shown[index] = labelText(pages[index], values[index]);
        // Dark ink, below 80, shows that the values are drawn normally while data flows.
        QVERIFY2(inkOf(child<QLabel>(pages[index], values[index])) < 80, values[index]);
    }

    // In silent mode the unit stops sending but the connection stays. The bar must appear within 5
    // s, in the NoData link colour, while the last values stay in place with ink above 120.
    balancingUnit().setFailureMode(quorix::Simulator::FailureMode::Silent);
    for (int index = 0; index < 2; ++index) {
        auto* bar = child<QLabel>(pages[index], "staleValuesBar");
        QTRY_VERIFY_WITH_TIMEOUT(bar->isVisible(), 5000);
        QVERIFY2(bar->text().startsWith(QStringLiteral("No data for ")), qPrintable(bar->text()));
        QVERIFY2(bar->text().endsWith(QStringLiteral(" s - the faded values are the last received")),
                 qPrintable(bar->text()));
        QCOMPARE(bar->palette().color(QPalette::WindowText),
                 quorix::Panelkit::UnitLinkState::colour(quorix::Panelkit::UnitLinkState::NoData));
        QCOMPARE(labelText(pages[index], values[index]), shown[index]);
        const int ink = inkOf(child<QLabel>(pages[index], values[index]));
        QVERIFY2(ink > 120, qPrintable(QStringLiteral("%1 drawn with ink %2").arg(values[index]).arg(ink)));
    }
    // the age counts up while the silence lasts
    auto* age = child<QLabel>(balancing, "staleValuesBar");
    const QString first = age->text();
    // The age in the bar's text must change within 3 s, so it counts up during the silence.
    QTRY_VERIFY_WITH_TIMEOUT(age->text() != first, 3000);
    QVERIFY(quorix::testsupport::ScreenshotArtefacts::save(&window, QStringLiteral("tst_panelpages"),
                                                           QStringLiteral("stale-values")));

    // Once the unit sends again the bars hide and the ink returns to below 80. The reconnect may
    // take up to three times the timeout.
    balancingUnit().resume();
    for (int index = 0; index < 2; ++index) {
        QTRY_VERIFY_WITH_TIMEOUT(!child<QLabel>(pages[index], "staleValuesBar")->isVisible(), 3 * Timeout);
        QVERIFY2(inkOf(child<QLabel>(pages[index], values[index])) < 80, values[index]);
    }
    QVERIFY(quorix::testsupport::ScreenshotArtefacts::save(&window, QStringLiteral("tst_panelpages"),
                                                           QStringLiteral("values-again")));
}

// The export asks for a file, shows its progress and can be cancelled, which leaves no file; the outcome
// shows under the button and in the journal. Only Expert and above may export.
void tst_PanelPages::supervisionDataExport() {
    MonitoringPage page;
    page.resize(1000, 700);
    page.setController(m_controller.get());
    // The page is shown because the export opens a file dialog and a progress dialog over it.
    page.show();
    makeCurrent(balancingUnit());
    // The exported samples come from module 1 of the current device; the test waits on its
    // recorded sample count.
    DataMonitoringModule* module = m_controller->currentDevice()->dataMonitoring()->module1();
    auto* button = child<QPushButton>(&page, "exportSupervisionData");
    auto* bar = child<QLabel>(&page, "exportMessageBar");
    QVERIFY(button && bar);
    QCOMPARE(button->text(), QStringLiteral("Export supervision data ..."));
    // Observer and Operator both leave the button disabled; the level is printed on failure.
    for (const auto level : {RightsManager::OBSERVER, RightsManager::OPERATOR}) {
        m_controller->rightsManager()->setAccessLevel(level);
        QVERIFY2(!button->isEnabled(), qPrintable(QString::number(level)));
    }
    m_controller->rightsManager()->setAccessLevel(RightsManager::EXPERT);
    QVERIFY(button->isEnabled());
    // more than one progress step, so that the dialog can be cancelled in between
    QTRY_VERIFY_WITH_TIMEOUT(module->recordedSamples() > 9000, 3 * Timeout);

    QTemporaryDir dir;
    QVERIFY2(dir.isValid(), qPrintable(dir.errorString()));
    const QString path = dir.filePath(QStringLiteral("supervision.txt"));
    // The driver lives on the heap so the progress slot can release it once the file dialog is
    // answered. Otherwise it would see the progress dialog as an unexpected one.
    const auto exportFromButton = [&](bool cancel) {
        auto driver = std::make_unique<ModalDialogDriver>();
        driver->expectFileDialog(QStringLiteral("Export supervision data"), path);
        QString error;
        // The first step: the file dialog is answered; the driver would take the progress dialog for an
        // unexpected one.
        const auto connection =
            connect(module, &DataMonitoringModule::exportProgressed, this, [&](int written, int total) {
                // Only the first progress report acts; afterwards the driver is gone and the slot
                // returns at once.
                if (!driver)
                    return;
                if (!driver->waitUntilDone())
                    error = driver->errorString();
                driver.reset();
                // If the first report is already the end, the export could not have been cancelled
                // in between, so this is noted as an error.
                if (written >= total)
                    error += QStringLiteral(" no progress before the end");
                auto* progress =
                    page.findChild<QProgressDialog*>(QStringLiteral("supervisionExportProgress"));
                if (cancel && progress)
                    progress->cancel();
            });
        button->click();
        disconnect(connection);
        // If no progress was ever reported, the driver is still present and its result is checked
        // here.
        if (driver && !driver->waitUntilDone())
            error = driver->errorString();
        return error;
    };

    QString error = exportFromButton(true);
    QVERIFY2(error.isEmpty(), qPrintable(error));
    QCOMPARE(bar->text(), QStringLiteral("Export cancelled: %1 was not written").arg(path));
    // Hidden files are listed too, so the cancelled export must leave neither the target nor any
    // partial file behind.
    QCOMPARE(QDir(dir.path()).entryList(QDir::Files | QDir::Hidden), QStringList());
    QVERIFY(quorix::testsupport::ScreenshotArtefacts::save(&page, QStringLiteral("tst_panelpages"),
                                                           QStringLiteral("supervision-export-cancelled")));

    error = exportFromButton(false);
    QVERIFY2(error.isEmpty(), qPrintable(error));
    QFile file(path);
    QVERIFY2(file.open(QIODevice::ReadOnly), qPrintable(file.errorString()));
    // A trailing line feed makes split() end with an empty entry. So entry 0 is the title, entry 1
    // the amplification line, and the rest apart from the last are samples: 9005 entries give 9002
    // samples.
    const QList<QByteArray> lines = file.readAll().split('\n');
    QVERIFY(lines.size() > 9000);
    QCOMPARE(lines.at(0), module->dataExporter().titleLine().toUtf8());
    QVERIFY(lines.at(1).startsWith("\"AE Amplification="));
    // the last line ends with its line feed
    QCOMPARE(lines.last(), QByteArray());
    const int samples = int(lines.size()) - 3;
    // Each sample line holds exactly one ';' between its two fields.
    for (int index = 2; index < lines.size() - 1; ++index)
        QVERIFY2(lines.at(index).count(';') == 1, lines.at(index).constData());
    QCOMPARE(
        bar->text(),
        QStringLiteral("Supervision data written to %1: %2 samples").arg(path, QLocale().toString(samples)));
    QVERIFY(quorix::testsupport::ScreenshotArtefacts::save(&page, QStringLiteral("tst_panelpages"),
                                                           QStringLiteral("supervision-export-written")));

    // a directory that is not there: the reason shows
    const QString unwritable = dir.filePath(QStringLiteral("missing/supervision.txt"));
    // Calling exportTo directly skips the dialogs. A target inside a missing directory must fail
    // and put a non-empty reason after the fixed text.
    QVERIFY(!child<quorix::Panelkit::SupervisionExport>(&page, "supervisionExport")->exportTo(unwritable));
    const QString failed =
        QStringLiteral("The supervision data could not be written to %1: ").arg(unwritable);
    QVERIFY2(bar->text().startsWith(failed) && bar->text().size() > failed.size(), qPrintable(bar->text()));

    auto* journal = m_controller->journal();
    QVERIFY2(journal && journal->isOpen(), qPrintable(journal ? journal->errorString() : QString()));
    // The journal is flushed before the query so the events just logged can be read.
    journal->flush();
    JournalQuery query;
    query.kind = JournalEvent::Kind::Export;
    std::vector<JournalEvent> events;
    QVERIFY(journal->query(query, events));
    // Exactly three export events are expected, newest first: the failure made last is at index 0,
    // and the cancellation made first is at index 2.
    QCOMPARE(int(events.size()), 3);
    QCOMPARE(events.at(0).text, QStringLiteral("export.supervisionData.failed"));
    QCOMPARE(events.at(0).severity, JournalEvent::Severity::Warning);
    QVERIFY(events.at(0).detail.startsWith(unwritable + QStringLiteral(": ")));
    QCOMPARE(events.at(1).text, QStringLiteral("export.supervisionData.written"));
    QCOMPARE(events.at(1).detail, path);
    // The written event carries the sample count as its value and the device identifier as its
    // unit; value_or(-1) fails the check when no value was recorded.
    QCOMPARE(events.at(1).value.value_or(-1), double(samples));
    QCOMPARE(events.at(1).unit, m_controller->currentDevice()->deviceInfo()->getIdentifierString());
    QCOMPARE(events.at(2).text, QStringLiteral("export.supervisionData.cancelled"));
}

// QTEST_MAIN creates the QApplication the pages need. The .moc include is required because the
// Q_OBJECT class is declared in this .cpp file.
QTEST_MAIN(tst_PanelPages)
#include "tst_panelpages.moc"
