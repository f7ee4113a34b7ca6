#include "MainWindow.h"
#include "NetworkConfigurationForm.h"
#include "UpdateDeviceConfiguratorDialog.h"

#include "testsupport/LoopbackBlock.h"
#include "testsupport/MemoryAppender.h"
#include "testsupport/ScreenshotArtefacts.h"
#include "unitsim/DiscoveryResponder.h"
#include "unitsim/UnitSimulator.h"

#include <QAbstractButton>
#include <QApplication>
#include <QListWidget>
#include <QMessageBox>
#include <QPushButton>
#include <QSignalSpy>
#include <QTest>
#include <QTimer>

using quorix::Configlet::DeviceConfigurator;
using quorix::DeviceConfigurator::MainWindow;
using quorix::DeviceConfigurator::NetworkConfigurationForm;
using quorix::DeviceConfigurator::UpdateDeviceConfiguratorDialog;
using quorix::Simulator::UnitProfile;
using quorix::Simulator::UnitSimulator;
using quorix::testsupport::LoopbackBlock;
using quorix::testsupport::ScreenshotArtefacts;

namespace {

const QString testName = QStringLiteral("tst_configtool_windowsystem");

// A left click that comes through the window, as the window system delivers one, so that modality
// applies to it.
void clickThroughWindow(QWidget& window, QWidget& target) {
    QTest::mouseClick(window.windowHandle(), Qt::LeftButton, {},
                      target.mapTo(&window, target.rect().center()));
}

} // namespace

// What only a real window system shows: activation, modality and the picture of the whole screen.
class tst_ConfigtoolWindowSystem : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void initTestCase();
    void warningBoxHoldsTheClicks();
    void updateDialogIsAWindowOfItsOwn();
};

void tst_ConfigtoolWindowSystem::initTestCase() {
    if (QGuiApplication::platformName() != QLatin1String("xcb"))
        QSKIP("needs a real X server (ctest runs this test under xvfb-run)");
    Q_INIT_RESOURCE(configtool);
    QApplication::setAttribute(Qt::AA_DontUseNativeDialogs);
    quorix::testsupport::configureQuietLogging();
}

// While a warning box is open, a click on the enabled "Search" does not reach the window behind it; once
// the box is closed, the same click starts a search.
void tst_ConfigtoolWindowSystem::warningBoxHoldsTheClicks() {
    UnitProfile profile = UnitProfile::forUnit(0);
    profile.address = LoopbackBlock::forThisTest().address(10);
    UnitSimulator unit(profile);
    QVERIFY2(unit.start(), qPrintable(unit.errorString()));
    quorix::Simulator::DiscoveryResponder responder;
    responder.addProfile(&unit.profile());
    QVERIFY2(responder.start(QHostAddress(QHostAddress::LocalHost),
                             quorix::Simulator::DiscoveryResponder::CONFIGURATION_SEARCH_PORT),
             qPrintable(responder.errorString()));

    MainWindow window;
    window.show();
    // Xvfb has no window manager to activate a window that is shown or whose dialog has closed.
    window.activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(&window));
    QTRY_COMPARE_WITH_TIMEOUT(window.configurator().state(), DeviceConfigurator::SEARCHING, 1000);
    QTRY_VERIFY_WITH_TIMEOUT(window.configurator().isReady(), DeviceConfigurator::searchDurationMs + 2000);
    auto* units = window.findChild<QListWidget*>(QStringLiteral("deviceListWidget"));
    QCOMPARE(units->count(), 1);
    units->setCurrentRow(0);
    auto* search = window.findChild<QPushButton*>(QStringLiteral("searchButton"));
    auto* network = window.findChild<QPushButton*>(QStringLiteral("networkConfigurationButton"));
    QVERIFY(search && network && network->isVisible());
    clickThroughWindow(window, *network);
    NetworkConfigurationForm* form = nullptr;
    QTRY_VERIFY((form = window.findChild<NetworkConfigurationForm*>()) && form->isVisible());
    QTRY_VERIFY(window.configurator().isReady());
    form->setIpAddress(QHostAddress(QStringLiteral("239.1.2.3")));
    auto* submit = form->findChild<QPushButton*>(QStringLiteral("submitButton"));
    QVERIFY(submit);
    QSignalSpy searchClicks(search, &QPushButton::clicked);

    // The box runs its own event loop: what happens while it is open happens from this timer. The
    // configurator rests meanwhile, so "Search" is enabled and only the box can hold the click.
    bool seen = false;
    QString boxText;
    bool boxActive = false;
    bool searchEnabled = false;
    int clicksWhileOpen = -1;
    bool screenSaved = false;
    QTimer watcher;
    connect(&watcher, &QTimer::timeout, this, [&] {
        auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
        if (box == nullptr || seen)
            return;
        seen = true;
        boxText = box->text();
        boxActive = QTest::qWaitForWindowActive(box);
        searchEnabled = search->isEnabled();
        clickThroughWindow(window, *search);
        clicksWhileOpen = int(searchClicks.count());
        screenSaved = ScreenshotArtefacts::saveScreen(testName, QStringLiteral("warning-box"));
        box->button(QMessageBox::Ok)->click();
    });
    watcher.start(20);
    clickThroughWindow(window, *submit);
    QTRY_VERIFY_WITH_TIMEOUT(clicksWhileOpen >= 0, 5000);
    watcher.stop();
    QCOMPARE(boxText,
             QStringLiteral("Configuration of IP addresses starting from 224.0.0.0 is not allowed!"));
    QVERIFY(boxActive);
    QVERIFY(searchEnabled);
    QCOMPARE(clicksWhileOpen, 0);
    QVERIFY(screenSaved);
    QTRY_VERIFY(QApplication::activeModalWidget() == nullptr);
    QCOMPARE(window.configurator().state(), DeviceConfigurator::READY);

    window.activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(&window));
    clickThroughWindow(window, *search);
    QCOMPARE(searchClicks.count(), 1);
    QTRY_COMPARE_WITH_TIMEOUT(window.configurator().state(), DeviceConfigurator::SEARCHING, 1000);
    QTRY_VERIFY_WITH_TIMEOUT(window.configurator().isReady(), DeviceConfigurator::searchDurationMs + 2000);
}

// F11 opens the update dialog as a top-level window of its own, and the main window behind it still takes
// clicks.
void tst_ConfigtoolWindowSystem::updateDialogIsAWindowOfItsOwn() {
    MainWindow window;
    window.show();
    window.activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(&window));
    QTRY_VERIFY_WITH_TIMEOUT(window.configurator().isReady(), DeviceConfigurator::searchDurationMs + 2000);
    QTest::keyClick(window.windowHandle(), Qt::Key_F11);
    UpdateDeviceConfiguratorDialog* dialog = nullptr;
    QTRY_VERIFY((dialog = window.findChild<UpdateDeviceConfiguratorDialog*>()) && dialog->isVisible());
    dialog->activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(dialog));
    QVERIFY(dialog->isWindow());
    QVERIFY(dialog->windowHandle() != window.windowHandle());
    QVERIFY(QApplication::activeModalWidget() == nullptr);
    QVERIFY(ScreenshotArtefacts::saveScreen(testName, QStringLiteral("update-dialog")));

    auto* search = window.findChild<QPushButton*>(QStringLiteral("searchButton"));
    QVERIFY(search && search->isEnabled());
    QSignalSpy searchClicks(search, &QPushButton::clicked);
    clickThroughWindow(window, *search);
    QCOMPARE(searchClicks.count(), 1);
    QVERIFY(dialog->isVisible());
    QTRY_VERIFY_WITH_TIMEOUT(window.configurator().isReady(), DeviceConfigurator::searchDurationMs + 2000);
}

QTEST_MAIN(tst_ConfigtoolWindowSystem)
#include "tst_configtool_windowsystem.moc"
