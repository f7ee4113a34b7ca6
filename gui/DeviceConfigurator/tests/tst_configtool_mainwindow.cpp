/*
 * Drives the device configurator's main window against simulated units on this test's loopback
 * addresses, checking its search, unit list, details panel, configuration forms, update dialog and
 * close handling. Each test fills a Plant with UnitSimulator instances and a DiscoveryResponder
 * that answers the search, starts it, and then opens a MainWindow whose start-up search finds
 * those units. Helpers look widgets up by type and object name and abort the run when one is
 * missing, so tests dereference them without checks. Modal boxes are answered by a
 * ModalDialogDriver: it is told what to expect before the action that raises the box and is
 * checked with waitUntilDone after it. Screenshots of notable states are saved under the test's
 * name.
 */
#include "ChangeConfigletForm.h"
#include "DetailsWidget.h"
#include "MainWindow.h"
#include "NetworkConfigurationForm.h"
#include "UpdateDeviceConfiguratorDialog.h"
#include "utils/IPv4AddressWidget.h"

#include "testsupport/LoopbackBlock.h"
#include "testsupport/MemoryAppender.h"
#include "testsupport/ModalDialogDriver.h"
#include "testsupport/ScreenshotArtefacts.h"
#include "unitsim/DiscoveryResponder.h"
#include "unitsim/FailureInjector.h"
#include "unitsim/UnitSimulator.h"

#include <QAction>
#include <QApplication>
#include <QElapsedTimer>
#include <QGridLayout>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QMenu>
#include <QNetworkInterface>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QRegularExpression>
#include <QScopeGuard>
#include <QTcpServer>
#include <QTcpSocket>
#include <QTemporaryDir>
#include <QTest>

#include <memory>
#include <vector>

using quorix::Configlet::DeviceConfigurator;
using quorix::DeviceConfigurator::ChangeConfigletForm;
using quorix::DeviceConfigurator::DetailsWidget;
using quorix::DeviceConfigurator::MainWindow;
using quorix::DeviceConfigurator::NetworkConfigurationForm;
using quorix::DeviceConfigurator::UpdateDeviceConfiguratorDialog;
using quorix::DeviceConfigurator::utils::IPv4AddressWidget;
using quorix::Simulator::FailureMode;
using quorix::Simulator::UnitProfile;
using quorix::Simulator::UnitSimulator;
using quorix::testsupport::LoopbackBlock;
using quorix::testsupport::ModalDialogDriver;
using quorix::testsupport::ScreenshotArtefacts;

namespace {

// Passed as the first argument of every ScreenshotArtefacts::save call, so all pictures of this
// test are grouped under one name.
const QString testName = QStringLiteral("tst_configtool_mainwindow");
// The longest any test waits for a search to end: the configurator's own search duration plus a
// 2000 ms margin for timers and event delivery.
constexpr int searchEndsMs = DeviceConfigurator::searchDurationMs + 2000;

// Returns the first descendant of parent of type T, matched by object name as well when name is
// given; findChild searches recursively. When nothing matches, qFatal ends the whole run, so
// callers may use the pointer unchecked.
template <typename T>
T* child(QObject& parent, const char* name = nullptr) {
    auto* widget = name ? parent.findChild<T*>(QLatin1String(name)) : parent.findChild<T*>();
    if (widget == nullptr)
        qFatal("no child %s", name ? name : "of that type");
    return widget;
}

// Simulated units on this test's addresses, each answering the search on 127.0.0.1:42000 with what it is
// now (a renamed unit answers with its new name).
class Plant {
public:
    // Gives each unit its own FailureInjector for search answers, set to the given mode. It
    // registers the simulator's live profile with the responder by pointer, so a later rename
    // shows up in later search answers. Because the vectors hold unique_ptrs, those pointers stay
    // valid as the vectors grow. Units must be added before start.
    UnitSimulator& add(UnitProfile profile, FailureMode search = FailureMode::Normal) {
        m_units.push_back(std::make_unique<UnitSimulator>(profile));
        m_searchFailures.push_back(std::make_unique<quorix::Simulator::FailureInjector>());
        m_searchFailures.back()->setMode(search);
        m_responder.addProfile(&m_units.back()->profile(), m_searchFailures.back().get());
        return *m_units.back();
    }

    bool start(QString& error) {
        for (const auto& unit : m_units) {
            if (!unit->start()) {
                error = unit->errorString();
                return false;
            }
        }
        if (!m_responder.start(QHostAddress(QHostAddress::LocalHost),
                               quorix::Simulator::DiscoveryResponder::CONFIGURATION_SEARCH_PORT)) {
            error = m_responder.errorString();
            return false;
        }
        return true;
    }

    // at() throws for an index past the units added so far.
    UnitSimulator& unit(size_t index) { return *m_units.at(index); }
    // Number of search requests the responder has received; tests use it to check that the window
    // searched exactly once, or twice after a DHCP change.
    int searchRequests() const { return m_responder.searchRequests(); }

private:
    // Index-aligned with m_searchFailures: add pushes one entry onto each vector, so entry i of
    // both belongs to the same unit.
    std::vector<std::unique_ptr<UnitSimulator>> m_units;
    std::vector<std::unique_ptr<quorix::Simulator::FailureInjector>> m_searchFailures;
    quorix::Simulator::DiscoveryResponder m_responder;
};

// Unit index of the standard profiles on host 10 + index of this test's block: index 0 is a KA4410,
// index 1 a K4410.
UnitProfile profile(int index) {
    // Takes the standard profile for the index and moves it to host 10 + index of this test's
    // block; index 2, for example, lands on host 12. Different indexes therefore never share an
    // address.
    UnitProfile unit = UnitProfile::forUnit(index);
    unit.address = LoopbackBlock::forThisTest().address(10 + index);
    return unit;
}

// The text the window is expected to show for a unit's list item, three lines of IP, name and
// module address. A renamed unit needs a copy of its profile with the new name.
QString itemText(const UnitProfile& unit) {
    return QStringLiteral("IP: %1\nName: %2\nAddress: %3")
        .arg(unit.address.toString(), unit.name)
        .arg(unit.moduleAddress);
}

// Renders the icon at 48×48 so two icons can be compared pixel by pixel rather than as objects.
QImage picture(const QIcon& icon) {
    return icon.pixmap(48, 48).toImage();
}

// Counts only the messages received on the configuration channel. Tests take this count before an
// action and compare it afterwards to see whether a request went out.
int configurationRequests(const UnitSimulator& unit) {
    int count = 0;
    for (const quorix::Simulator::ReceivedMessage& message : unit.receivedMessages())
        count += message.channel == quorix::Simulator::ReceivedMessage::Configuration ? 1 : 0;
    return count;
}

// The unit list, found by object name; it is looked up anew on each call.
QListWidget& list(MainWindow& window) {
    return *child<QListWidget>(window, "deviceListWidget");
}

// The visible rows of the details grid: "key value".
QStringList detailRows(DetailsWidget& details) {
    // Reads column 0 of each grid row as the key and column 1 as the value, skipping rows whose
    // key label is hidden. That is how the details test sees a zero Profibus address drop out.
    // itemAtPosition is dereferenced unchecked, so every row must hold a QLabel in both cells.
    auto* grid = child<QGridLayout>(details, "keyValueLayout");
    QStringList rows;
    for (int row = 0; row < grid->rowCount(); ++row) {
        auto* key = qobject_cast<QLabel*>(grid->itemAtPosition(row, 0)->widget());
        auto* value = qobject_cast<QLabel*>(grid->itemAtPosition(row, 1)->widget());
        if (!key->isHidden())
            rows << key->text() + u' ' + value->text();
    }
    return rows;
}

} // namespace

// Each private slot is one Qt Test function, and the _data slots supply rows for the slot of the
// same name. m_log is the in-memory appender set up in initTestCase and read by the closing test.
class tst_ConfigtoolMainWindow : public QObject {
    Q_OBJECT

    quorix::testsupport::MemoryAppenderPtr m_log;

private Q_SLOTS:
    void initTestCase();
    void startUpSearch();
    void listKeys_data();
    void listKeys();
    void details();
    void moduleSettingsKeepTheListStill();
    void listWaitsForTheRefreshAfterAnUpdate();
    void moduleSettingsFailures_data();
    void moduleSettingsFailures();
    void networkConfiguration();
    void addressesThatCannotWork_data();
    void addressesThatCannotWork();
    void dhcpIsSentWithoutChecks();
    void lostUnitDisappears();
    void updateDialogOnF11();
    void closingWhileAJobRuns_data();
    void closingWhileAJobRuns();

private:
    // The window after its start-up search, with the unit at row selected.
    bool selectUnit(MainWindow& window, int row);
    // The network form of the shown unit, open once the fetch has answered; null when it does not open.
    static NetworkConfigurationForm* openNetworkForm(DetailsWidget& details);
};

// Runs once before all tests. It registers the configtool resources so the icon paths used in
// startUpSearch resolve, and makes Qt use its widget dialogs instead of native ones. It also keeps
// the quiet logging's memory appender for log checks.
void tst_ConfigtoolMainWindow::initTestCase() {
    Q_INIT_RESOURCE(configtool);
    QApplication::setAttribute(Qt::AA_DontUseNativeDialogs);
    m_log = quorix::testsupport::configureQuietLogging();
}

// The zero wait lets the show events run. The first wait, of 1000 ms, catches the search starting,
// and the second, of searchEndsMs, catches it ending. The method returns false if either wait
// times out, if no more than row units are listed, or if selecting the row did not show the
// details widget.
bool tst_ConfigtoolMainWindow::selectUnit(MainWindow& window, int row) {
    QTest::qWait(0);
    if (!QTest::qWaitFor([&] { return window.configurator().state() == DeviceConfigurator::SEARCHING; },
                         1000) ||
        !QTest::qWaitFor([&] { return window.configurator().isReady(); }, searchEndsMs))
        return false;
    if (list(window).count() <= row)
        return false;
    list(window).setCurrentRow(row);
    return child<DetailsWidget>(window)->isVisible();
}

// Clicking starts a fetch. The form counts as open only once it exists and is visible within
// qWaitFor's default five-second timeout; it is then looked up again and returned.
NetworkConfigurationForm* tst_ConfigtoolMainWindow::openNetworkForm(DetailsWidget& details) {
    child<QPushButton>(details, "networkConfigurationButton")->click();
    if (!QTest::qWaitFor([&] {
            const auto* form = details.findChild<NetworkConfigurationForm*>();
            return form && form->isVisible();
        }))
        return nullptr;
    return details.findChild<NetworkConfigurationForm*>();
}

// The search starts 100 ms after the window, animates the disabled button and lists every unit once with
// its picture.
void tst_ConfigtoolMainWindow::startUpSearch() {
    Plant plant;
    const UnitProfile ka = profile(0);
    const UnitProfile k = profile(1);
    plant.add(ka);
    plant.add(k);
    QString error;
    QVERIFY2(plant.start(error), qPrintable(error));
    QElapsedTimer sinceWindow;
    sinceWindow.start();
    MainWindow window;
    // Stays -1 until the first state change that finds SEARCHING. It then holds the time since
    // just before the window was constructed, so later transitions cannot overwrite the start
    // time.
    qint64 searchStartedMs = -1;
    connect(&window.configurator(), qOverload<>(&DeviceConfigurator::stateChanged), this, [&] {
        if (searchStartedMs < 0 && window.configurator().state() == DeviceConfigurator::SEARCHING)
            searchStartedMs = sinceWindow.elapsed();
    });
    window.show();
    auto* search = child<QPushButton>(window, "searchButton");
    QTRY_COMPARE_WITH_TIMEOUT(window.configurator().state(), DeviceConfigurator::SEARCHING, 1000);
    // The search must not begin before the window's start-up delay. Because timing starts before
    // construction, the measured time can only be longer than the real delay, never shorter.
    QVERIFY2(searchStartedMs >= MainWindow::startUpSearchDelayMs,
             qPrintable(QString::number(searchStartedMs)));
    QVERIFY(!search->isEnabled());
    static const QRegularExpression frame(QStringLiteral(R"(^(--|/|\||\\)  Searching  (--|/|\||\\)$)"));
    QTRY_VERIFY2(frame.match(search->text()).hasMatch(), qPrintable(search->text()));
    ScreenshotArtefacts::save(&window, testName, QStringLiteral("searching"));
    QTRY_VERIFY_WITH_TIMEOUT(window.configurator().isReady(), searchEndsMs);
    QVERIFY(search->isEnabled());
    QCOMPARE(search->text(), QStringLiteral("Search"));
    // A single request proves the start-up search ran once and nothing searched again.
    QCOMPARE(plant.searchRequests(), 1);
    ScreenshotArtefacts::save(&window, testName, QStringLiteral("found"));

    QCOMPARE(list(window).count(), 2);
    // Row 0 must be the KA4410 from profile(0) and row 1 the K4410 from profile(1), each with its
    // own picture from the resources.
    for (int row = 0; row < 2; ++row) {
        const UnitProfile& unit = row == 0 ? ka : k;
        QListWidgetItem* item = list(window).item(row);
        QCOMPARE(item->text(), itemText(unit));
        const QString expected = row == 0 ? QStringLiteral(":/DeviceConfigurator/resources/KA4410.png")
                                          : QStringLiteral(":/DeviceConfigurator/resources/K4410.png");
        QCOMPARE(picture(item->icon()), picture(QIcon(expected)));
    }
    // After the search no row is selected, so the details stay hidden.
    QVERIFY(!child<DetailsWidget>(window)->isVisible());
}

void tst_ConfigtoolMainWindow::listKeys_data() {
    // Cases: one UNDEFINED unit whose injector answers each search twice gives one item. Two
    // UNDEFINED units stay two items. Two units that share serial SN1 collapse into one.
    QTest::addColumn<QStringList>("serials");
    QTest::addColumn<bool>("answerTwice");
    QTest::addColumn<int>("items");

    QTest::newRow("UNDEFINED answering twice") << QStringList{"UNDEFINED"} << true << 1;
    QTest::newRow("two UNDEFINED units") << QStringList{"UNDEFINED", "UNDEFINED"} << false << 2;
    QTest::newRow("one serial, two ports") << QStringList{"SN1", "SN1"} << false << 1;
}

// A unit is listed once under its serial number, or its MAC address when the serial says nothing.
void tst_ConfigtoolMainWindow::listKeys() {
    QFETCH(QStringList, serials);
    QFETCH(bool, answerTwice);
    QFETCH(int, items);
    Plant plant;
    // Unit i takes profile(i) with its serial replaced. answerTwice puts every unit's search
    // injector into SearchTwice.
    for (int index = 0; index < serials.size(); ++index) {
        UnitProfile unit = profile(index);
        unit.serialNumber = serials.at(index);
        plant.add(unit, answerTwice ? FailureMode::SearchTwice : FailureMode::Normal);
    }
    QString error;
    QVERIFY2(plant.start(error), qPrintable(error));
    MainWindow window;
    window.show();
    QTRY_COMPARE_WITH_TIMEOUT(window.configurator().state(), DeviceConfigurator::SEARCHING, 1000);
    QTRY_VERIFY_WITH_TIMEOUT(window.configurator().isReady(), searchEndsMs);
    QCOMPARE(list(window).count(), items);
}

// The selected unit's data, shown as plain text, and the adapter it answered through, with a warning
// when that adapter is outside the unit's network.
void tst_ConfigtoolMainWindow::details() {
    Plant plant;
    UnitProfile marked = profile(0);
    // Markup in the name checks that the label shows it as plain text rather than rendering it
    // bold.
    marked.name = QStringLiteral("<b>bold</b>");
    UnitProfile plain = profile(1);
    // With a Profibus address of 0, row 1's details leave out the Profibus row, which gives 8 rows
    // instead of 9.
    plain.profibusAddress = 0;
    UnitProfile foreign = profile(2);
    foreign.prefixLength = 24; // 127.0.0.1 lies outside the unit's network
    plant.add(marked);
    plant.add(plain);
    plant.add(foreign);
    QString error;
    QVERIFY2(plant.start(error), qPrintable(error));
    MainWindow window;
    window.show();
    QVERIFY(selectUnit(window, 0));
    DetailsWidget& details = *child<DetailsWidget>(window);
    ScreenshotArtefacts::save(&window, testName, QStringLiteral("details"));

    // Nine rows in a fixed order; the name keeps its markup characters literally.
    QCOMPARE(detailRows(details),
             (QStringList{"Article Number: R512T330711", "Serial Number: " + marked.serialNumber,
                          "MAC-Address: " + marked.macAddress, "Name: <b>bold</b>",
                          QStringLiteral("Address: %1").arg(marked.moduleAddress),
                          QStringLiteral("Profibus Address: %1").arg(marked.profibusAddress),
                          "IP-Address: " + marked.address.toString(), "Subnet Mask: 255.0.0.0",
                          "Firmware Version: " + marked.bundleVersion}));
    auto* name = child<QLabel>(details, "deviceNameValueLabel");
    QCOMPARE(name->textFormat(), Qt::PlainText);
    QCOMPARE(child<QLabel>(details, "typeLabelValueLabel")->text(), QStringLiteral("KA4410"));

    const QNetworkInterface lo = QNetworkInterface::interfaceFromName(QStringLiteral("lo"));
    QVERIFY(child<QGroupBox>(details, "localAdapterGroupBox")->isVisible());
    QCOMPARE(child<QLabel>(details, "networkInterfaceValueLabel")->text(),
             QStringLiteral("#%1: lo (MAC: 00:00:00:00:00:00)").arg(lo.index()));
    QCOMPARE(child<QLabel>(details, "localIpValueLabel")->text(), QStringLiteral("127.0.0.1"));
    QCOMPARE(child<QLabel>(details, "localSubnetMaskValueLabel")->text(), QStringLiteral("255.0.0.0"));
    QVERIFY(!child<QWidget>(details, "warningFrame")->isVisible());
    QVERIFY(child<QPushButton>(details, "deviceConfigurationButton")->isEnabled());
    QVERIFY(child<QPushButton>(details, "networkConfigurationButton")->isEnabled());
    // The unit shares the adapter's subnet: the jobs are offered wherever the SSH library can be loaded.
    const bool jobs = window.configurator().canUpdateFirmware();
    QCOMPARE(child<QPushButton>(details, "updateFirmwareButton")->isEnabled(), jobs);
    QCOMPARE(child<QPushButton>(details, "backupRestoreButton")->isEnabled(), jobs);

    // Switching rows refills the same DetailsWidget, so the same object is checked again for the
    // K4410.
    list(window).setCurrentRow(1);
    ScreenshotArtefacts::save(&window, testName, QStringLiteral("details-without-profibus"));
    QVERIFY(!detailRows(details).join(u'\n').contains(QLatin1String("Profibus Address:")));
    QCOMPARE(detailRows(details).size(), 8);
    QCOMPARE(child<QLabel>(details, "typeLabelValueLabel")->text(), QStringLiteral("K4410"));

    // Row 2's prefix length of 24 puts the loopback adapter outside its network, so the warning
    // frame appears with its text.
    list(window).setCurrentRow(2);
    QVERIFY(child<QWidget>(details, "warningFrame")->isVisible());
    QCOMPARE(child<QLabel>(details, "warningTextLabel")->text(),
             QStringLiteral("Device is not located in the same subnet!"));
    ScreenshotArtefacts::save(&window, testName, QStringLiteral("details-foreign-subnet"));

    // Clearing the selection both hides the details and clears the configurator's current device.
    list(window).clearSelection();
    QVERIFY(!details.isVisible());
    QVERIFY(!window.configurator().currentDevice());
}

// The new name reaches the unit and comes back with the refresh; meanwhile the list cannot be used, so
// every item keeps showing its own unit.
void tst_ConfigtoolMainWindow::moduleSettingsKeepTheListStill() {
    Plant plant;
    const UnitProfile first = profile(0);
    const UnitProfile second = profile(1);
    UnitSimulator& unit = plant.add(first);
    plant.add(second);
    QString error;
    QVERIFY2(plant.start(error), qPrintable(error));
    MainWindow window;
    window.show();
    QVERIFY(selectUnit(window, 0));
    QListWidget& units = list(window);
    QStringList listStates;
    // Logs each state change as its state number plus on or off for the list's enabled flag at
    // that moment. The connection is made after selection, so only the rename's transitions are
    // logged.
    connect(
        &window.configurator(),
        qOverload<DeviceConfigurator::State, DeviceConfigurator::State>(&DeviceConfigurator::stateChanged),
        this, [&](DeviceConfigurator::State state) {
            listStates << QStringLiteral("%1 %2").arg(int(state)).arg(units.isEnabled() ? "on" : "off");
        });

    DetailsWidget& details = *child<DetailsWidget>(window);
    child<QPushButton>(details, "deviceConfigurationButton")->click();
    auto* form = child<ChangeConfigletForm>(details);
    QVERIFY(form->isVisible());
    // While the change form is open, it takes the place of the local adapter box.
    QVERIFY(!child<QGroupBox>(details, "localAdapterGroupBox")->isVisible());
    QCOMPARE(child<QLineEdit>(*form, "nameLineEdit")->text(), first.name);
    child<QLineEdit>(*form, "nameLineEdit")->setText(QStringLiteral("Spindle 7"));
    ScreenshotArtefacts::save(&window, testName, QStringLiteral("module-settings"));
    child<QPushButton>(*form, "submitButton")->click();

    // Within 2000 ms of submit the configurator is refreshing the current unit, and by then the
    // simulator already holds the new name.
    QTRY_COMPARE_WITH_TIMEOUT(window.configurator().state(), DeviceConfigurator::REFRESH_CURRENT_DEVICE_INFO,
                              2000);
    QCOMPARE(unit.profile().name, QStringLiteral("Spindle 7"));
    QVERIFY(!form->isVisible());
    QVERIFY(!units.isEnabled());
    // A real click on row 1 while the list is disabled must leave row 0 current.
    QTest::mouseClick(units.viewport(), Qt::LeftButton, {}, units.visualItemRect(units.item(1)).center());
    QCOMPARE(units.currentRow(), 0);
    ScreenshotArtefacts::save(&window, testName, QStringLiteral("refreshing"));

    QTRY_VERIFY_WITH_TIMEOUT(window.configurator().isReady(), DeviceConfigurator::refreshDurationMs + 2000);
    QVERIFY(units.isEnabled());
    // Four transitions: the list is off on entering each of the two non-zero states and on again
    // after each.
    QCOMPARE(listStates, (QStringList{"2 off", "0 on", "8 off", "0 on"}));
    QCOMPARE(units.count(), 2);
    UnitProfile renamed = first;
    renamed.name = QStringLiteral("Spindle 7");
    QCOMPARE(units.item(0)->text(), itemText(renamed));
    QCOMPARE(units.item(1)->text(), itemText(second));
    QCOMPARE(child<QLabel>(details, "deviceNameValueLabel")->text(), QStringLiteral("Spindle 7"));
    // The current device is still the renamed unit, matched by MAC because the name has changed.
    QCOMPARE(window.configurator().currentDevice()->getMacAddress(), first.macAddress);
    ScreenshotArtefacts::save(&window, testName, QStringLiteral("renamed"));
}

// The configurator rests between a finished firmware update and the refresh after it; the list waits.
void tst_ConfigtoolMainWindow::listWaitsForTheRefreshAfterAnUpdate() {
    Plant plant;
    plant.add(profile(0));
    plant.add(profile(1));
    QString error;
    QVERIFY2(plant.start(error), qPrintable(error));
    MainWindow window;
    window.show();
    QVERIFY(selectUnit(window, 0));
    QListWidget& units = list(window);
    // Emitting the signal directly stands for an update that has ended without running one. The
    // configurator is ready, yet the list stays disabled and ignores clicks until the following
    // refresh.
    Q_EMIT window.configurator().firmwareUpdateFinished();
    QVERIFY(window.configurator().isReady());
    QVERIFY(!units.isEnabled());
    QTest::mouseClick(units.viewport(), Qt::LeftButton, {}, units.visualItemRect(units.item(1)).center());
    QCOMPARE(units.currentRow(), 0);

    // The refresh must be accepted. The list stays off through it and comes back on only once it
    // ends, with both items unchanged.
    QVERIFY(window.configurator().refreshDeviceInfo());
    QVERIFY(!units.isEnabled());
    QTRY_VERIFY_WITH_TIMEOUT(window.configurator().isReady(), DeviceConfigurator::refreshDurationMs + 2000);
    QVERIFY(units.isEnabled());
    QCOMPARE(units.item(0)->text(), itemText(profile(0)));
    QCOMPARE(units.item(1)->text(), itemText(profile(1)));
}

void tst_ConfigtoolMainWindow::moduleSettingsFailures_data() {
    // Modes are stored as int and cast back to FailureMode in the test.
    QTest::addColumn<int>("mode");
    QTest::newRow("error response") << int(FailureMode::ErrorResponse);
    QTest::newRow("no answer") << int(FailureMode::NoAnswer);
}

// A refused or unanswered change gives one box and keeps the form for another try.
void tst_ConfigtoolMainWindow::moduleSettingsFailures() {
    QFETCH(int, mode);
    Plant plant;
    UnitSimulator& unit = plant.add(profile(0));
    QString error;
    QVERIFY2(plant.start(error), qPrintable(error));
    MainWindow window;
    window.show();
    QVERIFY(selectUnit(window, 0));
    // The fault is set only after selection, so the search and the selection still get normal
    // answers.
    unit.setFaultSubType(0x0501);
    unit.setFailureMode(FailureMode(mode));
    DetailsWidget& details = *child<DetailsWidget>(window);
    child<QPushButton>(details, "deviceConfigurationButton")->click();
    auto* form = child<ChangeConfigletForm>(details);
    // The box is modal, so the driver must be given its expectation before the click that raises
    // it.
    ModalDialogDriver driver;
    driver.expectMessageBox(QStringLiteral("Warning"),
                            QStringLiteral("Device configuration could not be changed."));
    child<QPushButton>(*form, "submitButton")->click();
    QVERIFY2(driver.waitUntilDone(), qPrintable(driver.errorString()));
    QTRY_VERIFY(window.configurator().isReady());
    // After the single box the form stays open for another try, and the list is usable again.
    QVERIFY(form->isVisible());
    QVERIFY(list(window).isEnabled());
    ScreenshotArtefacts::save(&window, testName, QStringLiteral("module-settings-failed"));
}

// The fetch fills the form with what the unit has; a refused fetch says so.
void tst_ConfigtoolMainWindow::networkConfiguration() {
    Plant plant;
    UnitProfile configured = profile(0);
    // An explicit mask and gateway are set so the form's values can be traced back to what the
    // unit reported.
    configured.subnetMask = QStringLiteral("255.255.0.0");
    configured.gateway = QStringLiteral("127.0.0.1");
    UnitSimulator& unit = plant.add(configured);
    QString error;
    QVERIFY2(plant.start(error), qPrintable(error));
    MainWindow window;
    window.show();
    QVERIFY(selectUnit(window, 0));
    DetailsWidget& details = *child<DetailsWidget>(window);
    NetworkConfigurationForm* const form = openNetworkForm(details);
    QVERIFY(form);
    QCOMPARE(form->ipAssignment(), DeviceConfigurator::STATIC_ASSIGNMENT);
    QCOMPARE(form->ipAddress(), configured.address);
    QCOMPARE(form->subnetMask(), QHostAddress(QStringLiteral("255.255.0.0")));
    QCOMPARE(form->gateway(), QHostAddress(QStringLiteral("127.0.0.1")));
    // A unit on static addressing does not get the DHCP choice.
    QVERIFY(!child<QRadioButton>(*form, "ipAssignmentDhcpRadioButton")->isVisible());
    ScreenshotArtefacts::save(&window, testName, QStringLiteral("network-configuration"));
    // Cancel closes the form and brings the local adapter box back.
    child<QPushButton>(*form, "cancelButton")->click();
    QVERIFY(!form->isVisible());
    QVERIFY(child<QGroupBox>(details, "localAdapterGroupBox")->isVisible());

    // The second fetch is answered with an error. The box appears, and the form that was closed
    // earlier stays closed.
    unit.setFaultSubType(0x0500);
    unit.setFailureMode(FailureMode::ErrorResponse);
    ModalDialogDriver driver;
    driver.expectMessageBox(QStringLiteral("Warning"),
                            QStringLiteral("Network configuration could not be fetched."));
    child<QPushButton>(details, "networkConfigurationButton")->click();
    QVERIFY2(driver.waitUntilDone(), qPrintable(driver.errorString()));
    QTRY_VERIFY(window.configurator().isReady());
    QVERIFY(!form->isVisible());
}

void tst_ConfigtoolMainWindow::addressesThatCannotWork_data() {
    QTest::addColumn<QString>("address");
    QTest::addColumn<QString>("mask");
    QTest::addColumn<QString>("message");

    const QString multicast =
        QStringLiteral("Configuration of IP addresses starting from 224.0.0.0 is not allowed!");
    const QString invalid = QStringLiteral("The provided device ip address (%1) is not valid!");
    QTest::newRow("multicast") << "239.1.2.3"
                               << "255.0.0.0" << multicast;
    QTest::newRow("loopback") << "127.0.0.2"
                              << "255.0.0.0" << invalid.arg("127.0.0.2");
    QTest::newRow("this network") << "0.1.2.3"
                                  << "255.0.0.0" << invalid.arg("0.1.2.3");
    QTest::newRow("network address") << "192.168.1.0"
                                     << "255.255.255.0" << invalid.arg("192.168.1.0");
    QTest::newRow("broadcast address") << "192.168.1.255"
                                       << "255.255.255.0" << invalid.arg("192.168.1.255");
    QTest::newRow("mask with a gap") << "192.168.1.7"
                                     << "255.255.0.255" << QStringLiteral("Invalid subnet mask provided!");
}

// A static configuration no unit could work with is refused with its warning and never sent.
void tst_ConfigtoolMainWindow::addressesThatCannotWork() {
    QFETCH(QString, address);
    QFETCH(QString, mask);
    QFETCH(QString, message);
    Plant plant;
    UnitSimulator& unit = plant.add(profile(0));
    QString error;
    QVERIFY2(plant.start(error), qPrintable(error));
    MainWindow window;
    window.show();
    QVERIFY(selectUnit(window, 0));
    DetailsWidget& details = *child<DetailsWidget>(window);
    NetworkConfigurationForm* const form = openNetworkForm(details);
    QVERIFY(form);
    // The fetch must have finished, with the configurator ready, before the form is edited and
    // submitted.
    QTRY_VERIFY(window.configurator().isReady());
    form->setIpAddress(QHostAddress(address));
    form->setSubnetMask(QHostAddress(mask));
    // Baseline of configuration requests; refused input must leave it unchanged.
    const int requests = configurationRequests(unit);
    ModalDialogDriver driver;
    driver.expectMessageBox(QStringLiteral("Warning"), message);
    child<QPushButton>(*form, "submitButton")->click();
    QVERIFY2(driver.waitUntilDone(), qPrintable(driver.errorString()));
    // The 200 ms pause gives any request that did go out time to reach the simulator before the
    // counts are compared.
    QTest::qWait(200);
    QCOMPARE(configurationRequests(unit), requests);
    QVERIFY(form->isVisible());
    QVERIFY(form->isEnabled());
    // The configurator stays READY, which shows no job was started for the refused input.
    QCOMPARE(window.configurator().state(), DeviceConfigurator::READY);
}

// A unit on DHCP offers the choice; DHCP goes out unchecked, and the unit is searched for again.
void tst_ConfigtoolMainWindow::dhcpIsSentWithoutChecks() {
    Plant plant;
    UnitProfile dhcp = profile(0);
    // Turning off static addressing makes the fetched configuration report DHCP, which also shows
    // the DHCP radio button.
    dhcp.staticAddressing = false;
    UnitSimulator& unit = plant.add(dhcp);
    QString error;
    QVERIFY2(plant.start(error), qPrintable(error));
    MainWindow window;
    window.show();
    QVERIFY(selectUnit(window, 0));
    DetailsWidget& details = *child<DetailsWidget>(window);
    NetworkConfigurationForm* const form = openNetworkForm(details);
    QVERIFY(form);
    QCOMPARE(form->ipAssignment(), DeviceConfigurator::DHCP_ASSIGNMENT);
    QVERIFY(child<QRadioButton>(*form, "ipAssignmentDhcpRadioButton")->isVisible());
    ScreenshotArtefacts::save(&window, testName, QStringLiteral("dhcp"));
    QTRY_VERIFY(window.configurator().isReady());
    const int requests = configurationRequests(unit);
    child<QPushButton>(*form, "submitButton")->click();
    // The form disables itself as soon as it is submitted.
    QVERIFY(!form->isEnabled());
    // Sending leads to a new search within 3000 ms. Exactly one configuration request went out,
    // with no address checks in the way, and the details are hidden.
    QTRY_COMPARE_WITH_TIMEOUT(window.configurator().state(), DeviceConfigurator::SEARCHING, 3000);
    QCOMPARE(configurationRequests(unit), requests + 1);
    QVERIFY(!details.isVisible());
    QTRY_VERIFY_WITH_TIMEOUT(window.configurator().isReady(), searchEndsMs);
    QCOMPARE(list(window).count(), 1);
    // Two search requests: the one at start-up and the one after the DHCP change.
    QCOMPARE(plant.searchRequests(), 2);
}

// A unit that no longer answers the refresh loses its item, without a box.
void tst_ConfigtoolMainWindow::lostUnitDisappears() {
    Plant plant;
    UnitSimulator& lost = plant.add(profile(0));
    plant.add(profile(1));
    QString error;
    QVERIFY2(plant.start(error), qPrintable(error));
    MainWindow window;
    window.show();
    QVERIFY(selectUnit(window, 0));
    // From here on unit 0 stays silent, so the refresh gets no answer from it.
    lost.setFailureMode(FailureMode::SearchSilent);
    // The driver is created with nothing to expect and checked at the end, which is what covers
    // the absence of a box.
    ModalDialogDriver driver;
    QVERIFY(window.configurator().refreshDeviceInfo());
    QVERIFY(!list(window).isEnabled());
    QTRY_VERIFY_WITH_TIMEOUT(window.configurator().isReady(), DeviceConfigurator::refreshDurationMs + 2000);
    // Only unit 1 remains. With the selected unit gone, the details close and the list is enabled
    // again.
    QCOMPARE(list(window).count(), 1);
    QCOMPARE(list(window).item(0)->text(), itemText(profile(1)));
    QVERIFY(!child<DetailsWidget>(window)->isVisible());
    QVERIFY(list(window).isEnabled());
    QVERIFY2(driver.waitUntilDone(), qPrintable(driver.errorString()));
    ScreenshotArtefacts::save(&window, testName, QStringLiteral("unit-lost"));
}

// F11 opens the update dialog beside the window, not modal; each opening makes it ready for a new run.
void tst_ConfigtoolMainWindow::updateDialogOnF11() {
    MainWindow window;
    window.show();
    // Under Xvfb no window manager activates a shown window.
    window.activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(&window));
    // F11 in window context, and the action is in no menu, so the key is the only way to reach the
    // dialog.
    auto* action = child<QAction>(window, "updateDeviceConfiguratorAction");
    QCOMPARE(action->shortcut(), QKeySequence(Qt::Key_F11));
    QCOMPARE(action->shortcutContext(), Qt::WindowShortcut);
    const QList<QMenu*> menus = window.findChildren<QMenu*>();
    for (const QMenu* menu : menus)
        QVERIFY(!menu->actions().contains(action));
    // The dialog does not exist until F11 is first pressed.
    QVERIFY(window.findChild<UpdateDeviceConfiguratorDialog*>() == nullptr);

    QTest::keyClick(&window, Qt::Key_F11);
    auto* dialog = child<UpdateDeviceConfiguratorDialog>(window);
    QVERIFY(dialog->isVisible());
    QVERIFY(dialog->isWindow());
    QVERIFY(!dialog->isModal());
    QVERIFY(QApplication::activeModalWidget() == nullptr);
    QCOMPARE(dialog->windowTitle(), QStringLiteral("Device Configurator Update"));
    ScreenshotArtefacts::save(dialog, testName, QStringLiteral("update-dialog"));

    // A run that ends at once (no libssh2) leaves the inputs disabled until the dialog is opened again.
    qputenv("QUORIX_LIBSSH2_PATH", "/nonexistent/libssh2.so.1");
    // The scope guard unsets the variable when the test returns, including an early return from a
    // failed QVERIFY.
    const auto restore = qScopeGuard([] { qunsetenv("QUORIX_LIBSSH2_PATH"); });
    QTemporaryDir dir;
    // The run gets a real but empty file at this path.
    const QString program = dir.filePath(QStringLiteral("qx5200_deviceconfigurator"));
    QFile file(program);
    QVERIFY(file.open(QIODevice::WriteOnly));
    file.close();
    auto* path = child<QLineEdit>(*dialog, "selectedFileLineEdit");
    path->setText(program);
    // Invoking by name requires runUpdate to be a slot or invokable method; invokeMethod returns
    // false otherwise.
    QVERIFY(QMetaObject::invokeMethod(dialog, "runUpdate"));
    QTRY_VERIFY(!dialog->isRunning());
    QVERIFY(!path->isEnabled());
    QVERIFY(child<QPlainTextEdit>(*dialog, "log")->isVisible());
    // The main window is activated again after closing the dialog so the next F11 goes to it.
    dialog->close();
    window.activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(&window));

    QTest::keyClick(&window, Qt::Key_F11);
    // Pressing F11 again reuses the same dialog object. Reopening enables the inputs again, keeps
    // the chosen path and hides the log.
    QCOMPARE(child<UpdateDeviceConfiguratorDialog>(window), dialog);
    QVERIFY(dialog->isVisible());
    QVERIFY(path->isEnabled());
    QCOMPARE(path->text(), program);
    QVERIFY(child<QPushButton>(*dialog, "chooseFileButton")->isEnabled());
    QVERIFY(!child<QPlainTextEdit>(*dialog, "log")->isVisible());
    // The main window still takes input.
    QVERIFY(window.isEnabled());
    QVERIFY(child<QListWidget>(window, "deviceListWidget")->isVisible());
}

void tst_ConfigtoolMainWindow::closingWhileAJobRuns_data() {
    QTest::addColumn<bool>("inDialog");
    // false starts a firmware update through the configurator; true starts a maintenance-program
    // update from the F11 dialog.
    QTest::newRow("firmware update") << false;
    QTest::newRow("maintenance-program update") << true;
}

// Closing while a job runs asks first; Quit hides the windows, says why the program still runs and leaves
// the job to the destructors, which stop it where that is safe (here: while it connects).
void tst_ConfigtoolMainWindow::closingWhileAJobRuns() {
    QFETCH(bool, inDialog);
    Plant plant;
    const UnitProfile unit = profile(0);
    plant.add(unit);
    QString error;
    QVERIFY2(plant.start(error), qPrintable(error));
    // An SSH port that accepts and never answers holds the job in its connection.
    QTcpServer silentSsh;
    // Listens on the unit's own loopback address; port 22 is privileged, so the test is skipped
    // where it cannot bind.
    if (!silentSsh.listen(unit.address, 22))
        QSKIP("binding port 22 needs root");
    QTemporaryDir dir;
    const QString file = dir.filePath(QStringLiteral("payload"));
    QFile payload(file);
    QVERIFY(payload.open(QIODevice::WriteOnly));
    payload.close();

    // The window is held in a unique_ptr so the test can destroy it at a chosen point and watch
    // the job end.
    auto window = std::make_unique<MainWindow>();
    window->show();
    window->activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(window.get()));
    QVERIFY(selectUnit(*window, 0));
    UpdateDeviceConfiguratorDialog* dialog = nullptr;
    if (inDialog) {
        QTest::keyClick(window.get(), Qt::Key_F11);
        dialog = child<UpdateDeviceConfiguratorDialog>(*window);
        child<QLineEdit>(*dialog, "selectedFileLineEdit")->setText(file);
        // The button refuses loopback addresses; the run itself takes any.
        child<IPv4AddressWidget>(*dialog, "ipAddressEdit")->setIpAddress(unit.address);
        QVERIFY(QMetaObject::invokeMethod(dialog, "runUpdate"));
    } else {
        QVERIFY(window->configurator().updateFirmware(file));
    }
    // A connection arriving at the silent server shows the job is running and stuck while it
    // connects.
    QTRY_VERIFY(silentSsh.hasPendingConnections());
    QTcpSocket* connection = silentSsh.nextPendingConnection();

    const QString question =
        QStringLiteral(
            "A job is still running on %1. Quit anyway? The program waits until the job has ended.")
            .arg(unit.address.toString());
    ModalDialogDriver driver;
    // First the question is answered with Cancel: close returns false and the window stays
    // visible.
    driver.expectMessageBox(QStringLiteral("Device Configurator"), question, QMessageBox::Cancel);
    QVERIFY(!window->close());
    QVERIFY2(driver.waitUntilDone(), qPrintable(driver.errorString()));
    QVERIFY(window->isVisible());
    ScreenshotArtefacts::save(window.get(), testName, QStringLiteral("closing-cancelled"));

    // The log is cleared so that only the message from the Yes close below is counted.
    m_log->clear();
    driver.expectMessageBox(QStringLiteral("Device Configurator"), question, QMessageBox::Yes);
    QVERIFY(window->close());
    QVERIFY2(driver.waitUntilDone(), qPrintable(driver.errorString()));
    QVERIFY(!window->isVisible());
    if (dialog)
        QVERIFY(!dialog->isVisible());
    // Exactly one info message says why the program keeps running after Quit.
    QCOMPARE(m_log->count("INFO", "quorix.DeviceConfigurator.MainWindow",
                          "waiting for the running job to end before quitting"),
             1);

    window.reset();
    // Destroying the window ends the job, and the server side sees its socket drop to unconnected.
    QTRY_COMPARE(connection->state(), QAbstractSocket::UnconnectedState);
}

// QTEST_MAIN creates the QApplication and runs the slots. The moc include is needed because the
// Q_OBJECT class is defined in this .cpp file.
QTEST_MAIN(tst_ConfigtoolMainWindow)
#include "tst_configtool_mainwindow.moc"
