// The panel against simulated units: the units page and its connection states, the unit log page and the
// access-level page, with no password in any log line.
#include "PanelTestRoot.h"
#include "testsupport/ScreenshotArtefacts.h"

#include "device/DeviceManager.h"
#include "models/UnitListModel.h"
#include "models/UnitLogModel.h"
#include "pages/PanelPage.h"
#include "pages/UnitLogPage.h"
#include "pages/UnitsPage.h"
#include "widgets/ORVAWidget.h"

#include "testsupport/LoopbackBlock.h"
#include "testsupport/MemoryAppender.h"
#include "testsupport/SearchPort.h"

#include "unitsim/DiscoveryResponder.h"
#include "unitsim/LogMessageModel.h"
#include "unitsim/UnitSimulator.h"

#include "device/DeviceConnection.h"

#include "configuration/DeviceSettingsWidget.h"
#include "configuration/ViewSelectionWidget.h"
#include "core/IdleLogout.h"
#include "core/UnitLinkState.h"

#include <QCheckBox>
#include <QColor>
#include <QComboBox>
#include <QGroupBox>
#include <QHostAddress>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPalette>
#include <QPushButton>
#include <QRegularExpression>
#include <QSignalSpy>
#include <QTableView>
#include <QTest>
#include <QTime>

#include <vector>

using quorix::Application::Device;
using quorix::Application::DeviceConnection;
using quorix::Application::RightsManager;
using quorix::Panelkit::UnitLinkState;
using quorix::Panelkit::UnitListModel;
using quorix::Panelkit::UnitLogModel;
using quorix::Panelkit::UnitLogPage;
using quorix::Panelkit::UnitsPage;
using quorix::Simulator::DiscoveryResponder;
using quorix::Simulator::UnitProfile;
using quorix::Simulator::UnitSimulator;
using quorix::testsupport::LoopbackBlock;

namespace {
// The number of simulated units started once for the whole run; tests wait until the units page
// lists exactly this many.
constexpr int unitCount = 2;
// The upper bound for every wait on discovery, connecting and data; the reconnect waits allow
// three times this.
constexpr int networkTimeoutMs = 10000;
} // namespace

// Simulators and the discovery responder live for the whole run, started in initTestCase. Each
// test function gets a fresh panel from init, torn down in cleanup. Panel state starts clean each
// time, but simulator changes such as failure modes and the third unit carry over into later
// tests.
class tst_UnitsPage : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void initTestCase();
    void init();
    void cleanup();

    void unitsListedFirstConnected();
    void headerFollowsTheData();
    void aNewUnitKeepsTheSelection();
    void headerChoiceConnects_data();
    void headerChoiceConnects();
    void connectDisconnectAndShow();
    void filterFindsUnits_data();
    void filterFindsUnits();
    void connectAllAndOpenByDoubleClick();
    void statusBarAndIdleLogout();
    void touchMode();
    void everyPageFits1024x768();
    void unitLogShowsTheUnitsLines();
    void accessLevelPage();
    void viewSelectionAndDeviceSettings();

private:
    // Assumes the page registered under UnitsPage::Number is a UnitsPage.
    UnitsPage* unitsPage() const { return static_cast<UnitsPage*>(m_root->widget->page(UnitsPage::Number)); }
    // Looks up the device's row in the unfiltered source model by its id, so it works whatever the
    // table's filter or sort shows. It returns the State column's display text.
    QString stateOf(const QSharedPointer<Device>& device) const {
        const UnitListModel* model = unitsPage()->model();
        return model->index(model->rowOf(device->deviceId()), UnitListModel::State).data().toString();
    }
    // The Alive column's text: "yes", "no", or a dash for a unit that was never connected.
    QString aliveOf(const QSharedPointer<Device>& device) const {
        const UnitListModel* model = unitsPage()->model();
        return model->index(model->rowOf(device->deviceId()), UnitListModel::Alive).data().toString();
    }
    // The state column's colour, as the table draws it.
    QColor stateColourOf(const QSharedPointer<Device>& device) const {
        const UnitListModel* model = unitsPage()->model();
        return model->index(model->rowOf(device->deviceId()), UnitListModel::State)
            .data(Qt::ForegroundRole)
            .value<QColor>();
    }
    QTableView* table() const { return unitsPage()->findChild<QTableView*>(QStringLiteral("unitTable")); }
    // Maps each device's model row through tableRowOf to the table's row and returns the first
    // device found there. It returns null when no device sits at that row, for instance when it is
    // filtered out.
    QSharedPointer<Device> deviceAtTableRow(int row) const {
        for (const QSharedPointer<Device>& device : m_root->app->deviceManager()->deviceList()) {
            if (unitsPage()->tableRowOf(unitsPage()->model()->rowOf(device->deviceId())) == row)
                return device;
        }
        return nullptr;
    }
    // Matches the device's IP address against each simulator profile; null when no simulator has
    // that address.
    UnitSimulator* simulatorOf(const QSharedPointer<Device>& device) const {
        for (const auto& unit : m_units) {
            if (unit->profile().address == device->deviceInfo()->getDeviceIP())
                return unit.get();
        }
        return nullptr;
    }
    // Waits for both units with the first one current and connected; the caller checks currentTestFailed().
    void waitForUnits() {
        // First wait for discovery to list every unit, then for the panel to have made one unit
        // current and connected it by itself.
        QTRY_COMPARE_WITH_TIMEOUT(unitsPage()->model()->rowCount(), unitCount, networkTimeoutMs);
        QTRY_VERIFY_WITH_TIMEOUT(m_root->controller->currentDevice() &&
                                     m_root->controller->currentDevice()->isConnected(),
                                 networkTimeoutMs);
    }

    // A temporary directory handed to prepareProcess, kept for the whole run.
    QTemporaryDir m_native;
    // The responder holds pointers to each simulator's profile and failures, so simulators must
    // outlive it and never move. unique_ptr keeps their addresses fixed when m_units grows.
    DiscoveryResponder m_responder;
    std::vector<std::unique_ptr<UnitSimulator>> m_units;
    // Rebuilt for each test function in init and destroyed in cleanup.
    std::unique_ptr<PanelTestRoot> m_root;
};

void tst_UnitsPage::initTestCase() {
    // Discovery must be limited to the loopback interface through the environment; otherwise the
    // whole test case fails here.
    QCOMPARE(qEnvironmentVariable("QUORIX_DISCOVERY_INTERFACES"), QStringLiteral("lo"));
    QUORIX_SKIP_IF_SEARCH_PORT_BUSY();
    QVERIFY(m_native.isValid());
    QVERIFY(PanelTestRoot::prepareProcess(m_native.path()));
    for (int index = 0; index < unitCount; ++index) {
        UnitProfile profile = UnitProfile::forUnit(index);
        // Units take addresses 1, 2, ... of this test's loopback block; a later test continues
        // with unitCount + 1.
        profile.address = LoopbackBlock::forThisTest().address(index + 1);
        profile.monitoringModules = 0;
        m_units.push_back(std::make_unique<UnitSimulator>(profile));
        QVERIFY2(m_units.back()->start(), qPrintable(m_units.back()->errorString()));
        // Each unit is registered with the responder only after it started listening.
        m_responder.addProfile(&m_units.back()->profile(), &m_units.back()->failures());
    }
    // The responder starts once every profile is registered.
    QVERIFY2(m_responder.start(), qPrintable(m_responder.errorString()));
}

void tst_UnitsPage::init() {
    m_root = std::make_unique<PanelTestRoot>();
    QVERIFY(m_root->start());
    // Shown, so that the isVisible checks in the tests see real visibility.
    m_root->widget->show();
}

void tst_UnitsPage::cleanup() {
    m_root.reset();
    // Flushes deleteLater calls from the destroyed panel so that none of its objects outlive it
    // into the next init.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
}

void tst_UnitsPage::unitsListedFirstConnected() {
    waitForUnits();
    if (QTest::currentTestFailed())
        return;
    // The first device in the manager's list is the one the panel made current.
    const QList<QSharedPointer<Device>> devices = m_root->app->deviceManager()->deviceList();
    QCOMPARE(m_root->controller->currentDevice(), devices.first());
    // The state column can lag behind the connection, hence the retry.
    QTRY_COMPARE(stateOf(devices.first()), QStringLiteral("connected"));
    QCOMPARE(stateOf(devices.last()), QStringLiteral("not connected"));
    QCOMPARE(aliveOf(devices.last()), QStringLiteral("\u2014"));

    const UnitListModel* model = unitsPage()->model();
    const int row = model->rowOf(devices.first()->deviceId());
    const UnitSimulator* unit = simulatorOf(devices.first());
    QVERIFY(unit);
    QCOMPARE(model->index(row, UnitListModel::Name).data().toString(), unit->profile().name);
    QCOMPARE(model->index(row, UnitListModel::Address).data().toString(), unit->profile().address.toString());
    QCOMPARE(model->index(row, UnitListModel::SerialNumber).data().toString(), unit->profile().serialNumber);
    // "yes" needs data from the unit, not only a connection, so it gets the full network wait.
    QTRY_COMPARE_WITH_TIMEOUT(model->index(row, UnitListModel::Alive).data().toString(),
                              QStringLiteral("yes"), networkTimeoutMs);
    QVERIFY(unitsPage()->findChild<QTableView*>(QStringLiteral("unitTable"))->isVisible());
    QVERIFY(!unitsPage()->findChild<QLabel*>(QStringLiteral("emptyText"))->isVisible());
    auto* header = m_root->widget->findChild<QLabel*>(QStringLiteral("connectionState"));
    QCOMPARE(header->text(), QStringLiteral("connected"));
    // The header's unit selector stores device ids as item data.
    QCOMPARE(m_root->widget->findChild<QComboBox*>(QStringLiteral("unitSelector"))->currentData().toUInt(),
             devices.first()->deviceId());
    quorix::testsupport::ScreenshotArtefacts::save(m_root->widget.get(), QStringLiteral("tst_unitspage"),
                                                   QStringLiteral("units"));
}

// The header says "connected" only while data flows: a silent unit shows its silence in amber, a stopped
// one the lost connection in red, and both come back to "connected".
void tst_UnitsPage::headerFollowsTheData() {
    waitForUnits();
    if (QTest::currentTestFailed())
        return;
    // The current unit is the one waitForUnits saw connected.
    const QSharedPointer<Device> first = m_root->controller->currentDevice();
    UnitSimulator* unit = simulatorOf(first);
    QVERIFY(unit);
    auto* header = m_root->widget->findChild<QLabel*>(QStringLiteral("connectionState"));
    // The expected colour comes from UnitLinkState itself, so the test follows the palette the
    // panel uses.
    const QColor connected = UnitLinkState::colour(UnitLinkState::Connected);
    // Reads the header's text colour each time it is called, because the palette changes with the
    // link state.
    const auto colour = [header] { return header->palette().color(QPalette::WindowText); };
    QTRY_COMPARE_WITH_TIMEOUT(header->text(), QStringLiteral("connected"), networkTimeoutMs);
    QCOMPARE(colour(), connected);
    QCOMPARE(stateColourOf(first), connected);

    // the balancing page's values, kept from before, are marked stale while no data flows
    QVERIFY(m_root->widget->switchPage(2));
    auto* stale = m_root->widget->page(2)->findChild<QLabel*>(QStringLiteral("staleValuesBar"));
    QVERIFY(stale);
    QVERIFY(!stale->isVisible());

    // In Silent mode the simulator sends no data; within 5 s the header starts counting the
    // silence.
    unit->setFailureMode(quorix::Simulator::FailureMode::Silent);
    QTRY_VERIFY_WITH_TIMEOUT(header->text().startsWith(QStringLiteral("no data for ")), 5000);
    // The same colour must appear in the header, the state column and the stale bar.
    QCOMPARE(colour(), QColor(0xb0, 0x70, 0x00));
    QCOMPARE(stateOf(first), QStringLiteral("no data"));
    QCOMPARE(stateColourOf(first), colour());
    QCOMPARE(aliveOf(first), QStringLiteral("no"));
    QVERIFY(stale->isVisible());
    QCOMPARE(stale->palette().color(QPalette::WindowText), colour());
    // the silence counts up while it lasts
    QTRY_COMPARE_WITH_TIMEOUT(header->text(), QStringLiteral("no data for 4 s"), 5000);
    QTRY_COMPARE_WITH_TIMEOUT(
        stale->text(), QStringLiteral("No data for 5 s - the faded values are the last received"), 5000);
    quorix::testsupport::ScreenshotArtefacts::save(m_root->widget.get(), QStringLiteral("tst_unitspage"),
                                                   QStringLiteral("no-data"));
    // After resume, data may take up to three network timeouts to flow again before the header
    // returns to "connected".
    unit->resume();
    QTRY_COMPARE_WITH_TIMEOUT(header->text(), QStringLiteral("connected"), 3 * networkTimeoutMs);
    QCOMPARE(colour(), connected);
    QTRY_COMPARE_WITH_TIMEOUT(aliveOf(first), QStringLiteral("yes"), networkTimeoutMs);
    QVERIFY(!stale->isVisible());
    QVERIFY(m_root->widget->switchPage(1));

    // Both reconnect delays are set to 1000, so the reconnect after start() falls inside the wait.
    first->findChild<DeviceConnection*>()->setReconnectDelaysForTesting(1000, 1000);
    // With the simulator stopped the connection is lost, and the header, the state column and the
    // stale bar all take the lost colour.
    unit->stop();
    QTRY_COMPARE_WITH_TIMEOUT(header->text(), QStringLiteral("connection lost - reconnecting"),
                              networkTimeoutMs);
    QCOMPARE(colour(), QColor(0xc0, 0x20, 0x20));
    QCOMPARE(stateColourOf(first), colour());
    QCOMPARE(aliveOf(first), QStringLiteral("no"));
    QVERIFY(m_root->widget->switchPage(2));
    QVERIFY(stale->isVisible());
    QCOMPARE(stale->palette().color(QPalette::WindowText), colour());
    quorix::testsupport::ScreenshotArtefacts::save(m_root->widget.get(), QStringLiteral("tst_unitspage"),
                                                   QStringLiteral("lost"));
    // The same simulator starts again at its address, and the panel's reconnect brings the header
    // back.
    QVERIFY2(unit->start(), qPrintable(unit->errorString()));
    QTRY_COMPARE_WITH_TIMEOUT(header->text(), QStringLiteral("connected"), 3 * networkTimeoutMs);
    QCOMPARE(colour(), connected);
    QVERIFY(!stale->isVisible());
}

// The access level travels as an int through the data table and is cast back in the test.
void tst_UnitsPage::headerChoiceConnects_data() {
    QTest::addColumn<int>("level");
    QTest::addColumn<QString>("state");
    QTest::newRow("operator connects") << int(RightsManager::OPERATOR) << QStringLiteral("connected");
    QTest::newRow("observer may not") << int(RightsManager::OBSERVER) << QStringLiteral("not connected");
}

// Choosing the other unit in the header makes it current and connects it where the level may connect
// units; otherwise the header says it is not connected.
void tst_UnitsPage::headerChoiceConnects() {
    QFETCH(int, level);
    QFETCH(QString, state);
    waitForUnits();
    if (QTest::currentTestFailed())
        return;
    m_root->rights()->setAccessLevel(RightsManager::AccessLevel(level));
    const QSharedPointer<Device> other = m_root->app->deviceManager()->deviceList().last();
    QVERIFY(other != m_root->controller->currentDevice());
    QVERIFY(!other->isConnected());
    auto* selector = m_root->widget->findChild<QComboBox*>(QStringLiteral("unitSelector"));
    const int index = selector->findData(other->deviceId());
    QVERIFY(index >= 0);
    // setCurrentIndex alone does not emit activated, which is a user-interaction signal, so the
    // test emits it to stand for a user's choice.
    selector->setCurrentIndex(index);
    Q_EMIT selector->activated(index);
    // The current unit changes at once at either level; only the connection depends on the level.
    QCOMPARE(m_root->controller->currentDevice(), other);
    auto* header = m_root->widget->findChild<QLabel*>(QStringLiteral("connectionState"));
    QTRY_COMPARE_WITH_TIMEOUT(header->text(), state, networkTimeoutMs);
    // A short wait gives a pending connect time to happen, so the observer row would catch a late
    // connect.
    QTest::qWait(200);
    QCOMPARE(other->isConnected(), state == QLatin1String("connected"));
}

// A unit that appears is inserted as a row: the model is not reset and the selection stays on its unit.
void tst_UnitsPage::aNewUnitKeepsTheSelection() {
    waitForUnits();
    if (QTest::currentTestFailed())
        return;
    const QSharedPointer<Device> chosen = m_root->app->deviceManager()->deviceList().last();
    auto* table = this->table();
    // The chosen unit's source-model row is mapped to its table row before selecting.
    table->selectRow(unitsPage()->tableRowOf(unitsPage()->model()->rowOf(chosen->deviceId())));
    // The spies are attached before the new unit appears, so they count only what its arrival
    // causes.
    QSignalSpy resets(unitsPage()->model(), &QAbstractItemModel::modelReset);
    QSignalSpy inserted(unitsPage()->model(), &QAbstractItemModel::rowsInserted);

    // The third profile at the next address of the block, also without monitoring modules.
    UnitProfile profile = UnitProfile::forUnit(unitCount);
    profile.address = LoopbackBlock::forThisTest().address(unitCount + 1);
    profile.monitoringModules = 0;
    // Kept in m_units so it outlives this test, because the responder holds pointers into it.
    m_units.push_back(std::make_unique<UnitSimulator>(profile));
    UnitSimulator* newcomer = m_units.back().get();
    QVERIFY2(newcomer->start(), qPrintable(newcomer->errorString()));
    m_responder.addProfile(&newcomer->profile(), &newcomer->failures());
    // A new search makes the panel discover the third unit.
    unitsPage()->findChild<QPushButton*>(QStringLiteral("searchButton"))->click();
    QTRY_COMPARE_WITH_TIMEOUT(unitsPage()->model()->rowCount(), unitCount + 1, networkTimeoutMs);
    // the later tests see the two units again
    newcomer->setFailureMode(quorix::Simulator::FailureMode::SearchSilent);

    // No reset and exactly one insert: the unit was added as a row, which is what keeps the
    // selection.
    QCOMPARE(resets.count(), 0);
    QCOMPARE(inserted.count(), 1);
    const QModelIndexList selected = table->selectionModel()->selectedRows();
    QCOMPARE(selected.size(), 1);
    // The one selected table row still belongs to the unit chosen before.
    QCOMPARE(deviceAtTableRow(selected.first().row()), chosen);
    // The newcomer takes model row unitCount, after the two units already listed.
    QCOMPARE(unitsPage()->model()->index(unitCount, UnitListModel::Address).data().toString(),
             profile.address.toString());
}

void tst_UnitsPage::connectDisconnectAndShow() {
    waitForUnits();
    if (QTest::currentTestFailed())
        return;
    const QSharedPointer<Device> first = m_root->controller->currentDevice();
    auto* table = this->table();
    auto* disconnectButton = unitsPage()->findChild<QPushButton*>(QStringLiteral("disconnectButton"));
    auto* connectButton = unitsPage()->findChild<QPushButton*>(QStringLiteral("connectButton"));
    // Selects the first unit's table row so that the buttons act on it.
    table->selectRow(unitsPage()->tableRowOf(unitsPage()->model()->rowOf(first->deviceId())));

    disconnectButton->click();
    // A unit disconnected by the user reads "disconnected", unlike "not connected" for one never
    // connected.
    QTRY_COMPARE_WITH_TIMEOUT(stateOf(first), QStringLiteral("disconnected"), networkTimeoutMs);
    QCOMPARE(aliveOf(first), QStringLiteral("no"));
    QCOMPARE(m_root->widget->findChild<QLabel*>(QStringLiteral("connectionState"))->text(),
             QStringLiteral("disconnected"));
    quorix::testsupport::ScreenshotArtefacts::save(m_root->widget.get(), QStringLiteral("tst_unitspage"),
                                                   QStringLiteral("disconnected"));
    connectButton->click();
    QTRY_COMPARE_WITH_TIMEOUT(stateOf(first), QStringLiteral("connected"), networkTimeoutMs);

    // A unit that drops the connection shows as lost until the connection is back.
    first->findChild<DeviceConnection*>()->setReconnectDelaysForTesting(1000, 1000);
    // The simulator closes its sessions; with the short delays the panel reconnects by itself
    // within the wait.
    simulatorOf(first)->dropConnections();
    QTRY_COMPARE_WITH_TIMEOUT(stateOf(first), QStringLiteral("connection lost - reconnecting"),
                              networkTimeoutMs);
    QCOMPARE(aliveOf(first), QStringLiteral("no"));
    quorix::testsupport::ScreenshotArtefacts::save(m_root->widget.get(), QStringLiteral("tst_unitspage"),
                                                   QStringLiteral("connection-lost"));
    QTRY_COMPARE_WITH_TIMEOUT(stateOf(first), QStringLiteral("connected"), networkTimeoutMs);

    // An observer may not connect units.
    m_root->rights()->setAccessLevel(RightsManager::OBSERVER);
    QVERIFY(!connectButton->isEnabled());
    QVERIFY(!disconnectButton->isEnabled());
    m_root->rights()->setAccessLevel(RightsManager::OPERATOR);
    QVERIFY(connectButton->isEnabled());

    // Show makes the selected unit current and asks for the balancing page.
    const QList<QSharedPointer<Device>> devices = m_root->app->deviceManager()->deviceList();
    // Selects the other unit in the table for Show.
    table->selectRow(unitsPage()->tableRowOf(unitsPage()->model()->rowOf(devices.last()->deviceId())));
    unitsPage()->findChild<QPushButton*>(QStringLiteral("showButton"))->click();
    QCOMPARE(m_root->controller->currentDevice(), devices.last());
    QCOMPARE(m_root->widget->currentPage(), 2);

    // F7 and F8 step through the units, cyclic.
    m_root->widget->pressFunctionKey(Qt::Key_F8, false);
    QCOMPARE(m_root->controller->currentDevice(), devices.first());
    m_root->widget->pressFunctionKey(Qt::Key_F8, true);
    QCOMPARE(m_root->controller->currentDevice(), devices.first());
    m_root->widget->pressFunctionKey(Qt::Key_F7, false);
    QCOMPARE(m_root->controller->currentDevice(), devices.last());
}

// The filter matches name, address and serial number, in any case; what it hides the table does not show.
void tst_UnitsPage::filterFindsUnits_data() {
    QTest::addColumn<QString>("filter");
    QTest::addColumn<QStringList>("shown");
    const UnitProfile& second = m_units.at(1)->profile();
    QTest::newRow("name, other case") << second.name.toLower() << QStringList{second.name};
    QTest::newRow("serial number part")
        << m_units.at(0)->profile().serialNumber.right(5) << QStringList{m_units.at(0)->profile().name};
    QTest::newRow("address") << second.address.toString() << QStringList{second.name};
    QTest::newRow("every unit") << QStringLiteral("sim")
                                << QStringList{QStringLiteral("SIM1"), QStringLiteral("SIM2")};
    QTest::newRow("no unit") << QStringLiteral("no such unit") << QStringList();
}

void tst_UnitsPage::filterFindsUnits() {
    QFETCH(QString, filter);
    QFETCH(QStringList, shown);
    waitForUnits();
    if (QTest::currentTestFailed())
        return;
    // Setting the text applies the filter; the table's own model is then read, so hidden rows do
    // not count.
    unitsPage()->findChild<QLineEdit*>(QStringLiteral("unitFilter"))->setText(filter);
    QStringList names;
    for (int row = 0; row < table()->model()->rowCount(); ++row)
        names << table()->model()->index(row, UnitListModel::Name).data().toString();
    // Sorted, so the view's row order does not matter to the comparison.
    names.sort();
    QCOMPARE(names, shown);
    auto* connectAll = unitsPage()->findChild<QPushButton*>(QStringLiteral("connectAllButton"));
    // With nothing shown, "Connect all" has nothing to connect and is disabled.
    QCOMPARE(connectAll->isEnabled(), !shown.isEmpty());
}

// "Connect all" connects the units the table shows and needs the right to connect; a double-click connects
// its unit and opens the unit's balancing page; a column sorts both ways.
void tst_UnitsPage::connectAllAndOpenByDoubleClick() {
    waitForUnits();
    if (QTest::currentTestFailed())
        return;
    const QList<QSharedPointer<Device>> devices = m_root->app->deviceManager()->deviceList();
    const QSharedPointer<Device> first = devices.first();
    const QSharedPointer<Device> second = devices.last();
    auto* connectAll = unitsPage()->findChild<QPushButton*>(QStringLiteral("connectAllButton"));
    auto* filter = unitsPage()->findChild<QLineEdit*>(QStringLiteral("unitFilter"));
    // The first unit is disconnected by hand; the second was never connected.
    first->disconnectDevice(true);
    QTRY_COMPARE_WITH_TIMEOUT(stateOf(first), QStringLiteral("disconnected"), networkTimeoutMs);
    QCOMPARE(stateOf(second), QStringLiteral("not connected"));

    m_root->rights()->setAccessLevel(RightsManager::OBSERVER);
    QVERIFY(!connectAll->isEnabled());
    m_root->rights()->setAccessLevel(RightsManager::OPERATOR);
    QVERIFY(connectAll->isEnabled());

    // With only the second unit shown, "Connect all" connects it alone and the first stays
    // disconnected.
    filter->setText(second->deviceName());
    connectAll->click();
    QTRY_COMPARE_WITH_TIMEOUT(stateOf(second), QStringLiteral("connected"), networkTimeoutMs);
    QCOMPARE(stateOf(first), QStringLiteral("disconnected"));
    quorix::testsupport::ScreenshotArtefacts::save(m_root->widget.get(), QStringLiteral("tst_unitspage"),
                                                   QStringLiteral("filtered"));
    // With the filter cleared both units show, and "Connect all" connects the first one too.
    filter->clear();
    connectAll->click();
    QTRY_COMPARE_WITH_TIMEOUT(stateOf(first), QStringLiteral("connected"), networkTimeoutMs);

    // Turns the address text into an IPv4 number so rows compare numerically; as text, an address
    // ending .10 would sort before one ending .9.
    const auto addressOfRow = [this](int row) {
        return QHostAddress(table()->model()->index(row, UnitListModel::Address).data().toString())
            .toIPv4Address();
    };
    table()->sortByColumn(UnitListModel::Address, Qt::DescendingOrder);
    QVERIFY(addressOfRow(0) > addressOfRow(1));
    table()->sortByColumn(UnitListModel::Address, Qt::AscendingOrder);
    QVERIFY(addressOfRow(0) < addressOfRow(1));
    quorix::testsupport::ScreenshotArtefacts::save(m_root->widget.get(), QStringLiteral("tst_unitspage"),
                                                   QStringLiteral("sorted"));

    // The second unit is disconnected first, so the connect caused by the double-click can be
    // seen.
    second->disconnectDevice(true);
    QTRY_COMPARE_WITH_TIMEOUT(stateOf(second), QStringLiteral("disconnected"), networkTimeoutMs);
    // The second unit's row is looked up after sorting, since sorting moves it.
    const int row = unitsPage()->tableRowOf(unitsPage()->model()->rowOf(second->deviceId()));
    const QRect cell = table()->visualRect(table()->model()->index(row, UnitListModel::Name));
    // a double-click as a window system delivers it: press, release, then the double-click
    QTest::mouseClick(table()->viewport(), Qt::LeftButton, {}, cell.center());
    QTest::mouseDClick(table()->viewport(), Qt::LeftButton, {}, cell.center());
    // The current unit and the page change at once; the connection follows.
    QCOMPARE(m_root->controller->currentDevice(), second);
    QCOMPARE(m_root->widget->currentPage(), 2);
    QTRY_COMPARE_WITH_TIMEOUT(stateOf(second), QStringLiteral("connected"), networkTimeoutMs);
}

// The status bar shows the current unit's data age and rate, the clock and the level; a level above the
// start-up level goes back to it once the panel was not used for the idle time, and says so before.
void tst_UnitsPage::statusBarAndIdleLogout() {
    waitForUnits();
    if (QTest::currentTestFailed())
        return;
    // Finds a status-bar label by object name and returns its text.
    const auto label = [this](const char* name) {
        return m_root->widget->findChild<QLabel*>(QLatin1String(name))->text();
    };
    QTRY_VERIFY_WITH_TIMEOUT(label("statusDataAge").startsWith(QStringLiteral("last data ")),
                             networkTimeoutMs);
    // The rate label reads "<n> datagrams/s"; the wait ends once n is above zero.
    const QRegularExpression rate(QStringLiteral("^([0-9]+) datagrams/s$"));
    QTRY_VERIFY_WITH_TIMEOUT(rate.match(label("statusDataRate")).captured(1).toInt() > 0, networkTimeoutMs);
    QVERIFY(QTime::fromString(label("statusClock"), QStringLiteral("HH:mm:ss")).isValid());
    // Once the current unit is disconnected, the data age reads "no data".
    m_root->controller->currentDevice()->disconnectDevice(true);
    QTRY_COMPARE_WITH_TIMEOUT(label("statusDataAge"), QStringLiteral("no data"), networkTimeoutMs);

    RightsManager* rights = m_root->rights();
    // Observer becomes the level that idle logout returns to.
    rights->setOptionStartUpAccessLevel(RightsManager::OBSERVER);
    auto* logout = m_root->widget->findChild<quorix::Panelkit::IdleLogout*>();
    QVERIFY(logout);
    QSignalSpy loggedOut(logout, &quorix::Panelkit::IdleLogout::loggedOut);
    // 60000 ms is shown as "1 min" in the access-level label.
    logout->setIdleTime(60000);
    // Expert is above the start-up level, so the label names both levels and the idle time.
    rights->setAccessLevel(RightsManager::EXPERT);
    QCOMPARE(label("statusAccessLevel"), QStringLiteral("%1 (back to %2 after 1 min without use)")
                                             .arg(rights->accessLevelName(RightsManager::EXPERT),
                                                  rights->accessLevelName(RightsManager::OBSERVER)));
    // the layout follows the longer text on the next turn of the event loop
    QTest::qWait(50);
    quorix::testsupport::ScreenshotArtefacts::save(m_root->widget.get(), QStringLiteral("tst_unitspage"),
                                                   QStringLiteral("status-bar"));
    // 300 ms of idleness passes quickly because the test sends no input; the level drops and
    // loggedOut fires exactly once.
    logout->setIdleTime(300);
    QTRY_COMPARE_WITH_TIMEOUT(m_root->controller->currentAccessLevel(), RightsManager::OBSERVER, 5000);
    QCOMPARE(loggedOut.count(), 1);
    QCOMPARE(label("statusAccessLevel"), rights->accessLevelName(RightsManager::OBSERVER));
    logout->setIdleTime(0);
}

// The setting "Panelkit/TouchMode" gives every button a finger's height, a larger font and the header's
// state in high contrast; turned off, the panel looks as before.
void tst_UnitsPage::touchMode() {
    waitForUnits();
    if (QTest::currentTestFailed())
        return;
    quorix::Panelkit::ORVAWidget* widget = m_root->widget.get();
    const qreal normalSize = widget->font().pointSizeF();
    // The setting is written first, then the controller is detached and attached again so the
    // widget picks the setting up.
    m_root->app->getSettings()->setValue(QStringLiteral("Panelkit"), QStringLiteral("TouchMode"), true);
    widget->setGuiController(nullptr);
    widget->setGuiController(m_root->controller.get());
    QVERIFY(widget->touchMode());
    QTRY_COMPARE(widget->findChild<QLabel*>(QStringLiteral("connectionState"))->text(),
                 QStringLiteral("connected"));
    // Lets the layout settle before sizes and fonts are read.
    QTest::qWait(50);
    // Touch mode scales the font by exactly 1.25.
    QCOMPARE(widget->font().pointSizeF(), normalSize * 1.25);
    // Only visible buttons are checked; hidden ones have no size on screen.
    for (const QPushButton* button : widget->findChildren<QPushButton*>()) {
        if (button->isVisible())
            QVERIFY2(button->height() >= quorix::Panelkit::ORVAWidget::TouchTargetHeight,
                     qPrintable(button->objectName()));
    }
    const QLabel* state = widget->findChild<QLabel*>(QStringLiteral("connectionState"));
    QVERIFY(state->autoFillBackground());
    QCOMPARE(state->palette().color(QPalette::WindowText), QColor(Qt::white));
    quorix::testsupport::ScreenshotArtefacts::save(widget, QStringLiteral("tst_unitspage"),
                                                   QStringLiteral("touch-mode"));
    // Touch mode is turned off and the setting reset, so the setting does not stay on.
    widget->setTouchMode(false);
    m_root->app->getSettings()->setValue(QStringLiteral("Panelkit"), QStringLiteral("TouchMode"), false);
    QCOMPARE(widget->font().pointSizeF(), normalSize);
    QVERIFY(!state->autoFillBackground());
}

// At 1024 x 768 every page fits: the panel needs no more room than that, and every button it shows lies
// inside it.
void tst_UnitsPage::everyPageFits1024x768() {
    waitForUnits();
    if (QTest::currentTestFailed())
        return;
    quorix::Panelkit::ORVAWidget* widget = m_root->widget.get();
    const QSize screen(1024, 768);
    widget->resize(screen);
    // At Administrator the panel shows the pages and buttons that are held back at lower levels.
    m_root->rights()->setAccessLevel(RightsManager::ADMINISTRATOR);
    // Visits pages 1 to 6 in turn; each switch must succeed.
    for (int number = 1; number <= 6; ++number) {
        QVERIFY(widget->switchPage(number));
        // Gives the new page's layout time to settle before its size hint is read.
        QTest::qWait(100);
        const QSize needed = widget->minimumSizeHint();
        QVERIFY2(needed.width() <= screen.width() && needed.height() <= screen.height(),
                 qPrintable(QStringLiteral("page %1 needs %2 x %3")
                                .arg(number)
                                .arg(needed.width())
                                .arg(needed.height())));
        for (const QPushButton* button : widget->findChildren<QPushButton*>()) {
            if (!button->isVisible())
                continue;
            // The button's rectangle in the panel's coordinates must lie wholly inside the panel.
            const QRect shown(button->mapTo(widget, QPoint(0, 0)), button->size());
            QVERIFY2(widget->rect().contains(shown), qPrintable(QStringLiteral("page %1: %2 at %3,%4")
                                                                    .arg(number)
                                                                    .arg(button->text())
                                                                    .arg(shown.x())
                                                                    .arg(shown.y())));
        }
        quorix::testsupport::ScreenshotArtefacts::save(widget, QStringLiteral("tst_unitspage"),
                                                       QStringLiteral("fit-1024x768-page%1").arg(number));
    }
}

void tst_UnitsPage::unitLogShowsTheUnitsLines() {
    waitForUnits();
    if (QTest::currentTestFailed())
        return;
    const QSharedPointer<Device> current = m_root->controller->currentDevice();
    UnitSimulator* unit = simulatorOf(current);
    QVERIFY(unit);
    QVERIFY(m_root->widget->switchPage(UnitLogPage::Number));
    auto* page = static_cast<UnitLogPage*>(m_root->widget->page(UnitLogPage::Number));
    const UnitLogModel* model = page->model();
    // A fresh panel's log page starts with no lines.
    QCOMPARE(model->rowCount(), 0);

    // The unit sends its log to sessions that have configured themselves, which may follow the connect.
    bool arrived = false;
    // Up to 20 sends, each followed by a wait of up to 500 ms, so about 10 s in all. A line sent
    // before the session is configured is lost, so sending is repeated.
    for (int attempt = 0; attempt < 20 && !arrived; ++attempt) {
        unit->logMessages().send(QStringLiteral("[WARNG] spindle hot"));
        arrived = QTest::qWaitFor([model] { return model->rowCount() > 0; }, 500);
    }
    QVERIFY(arrived);
    // Late copies of the repeated line may also have arrived, so the count is taken as it is
    // rather than assumed to be 1.
    const int received = model->rowCount();
    // The newest row is the sent line, with WARNG shown as WARN.
    QCOMPARE(model->index(0, UnitLogModel::Level).data().toString(), QStringLiteral("WARN"));
    QCOMPARE(model->index(0, UnitLogModel::Text).data().toString(), QStringLiteral("spindle hot"));
    quorix::testsupport::ScreenshotArtefacts::save(m_root->widget.get(), QStringLiteral("tst_unitspage"),
                                                   QStringLiteral("unit-log"));

    // Another unit has its own lines; without a unit the page says so.
    m_root->controller->selectAdjacentDevice(1);
    QCOMPARE(model->rowCount(), 0);
    // Id 0 leaves no current unit, and the page shows its hint instead.
    m_root->controller->setCurrentDevice(0);
    QVERIFY(page->findChild<QLabel*>(QStringLiteral("noUnitText"))->isVisible());
    QCOMPARE(page->findChild<QLabel*>(QStringLiteral("noUnitText"))->text(),
             QStringLiteral("No unit selected - choose one on the Units page"));
    // Back on the first unit, its lines were kept while other units were shown.
    m_root->controller->setCurrentDevice(current->deviceId());
    QVERIFY2(m_root->controller->currentDevice(), qPrintable(QString::number(current->deviceId())));
    QCOMPARE(model->shownUnit(), current->deviceId());
    QCOMPARE(model->rowCount(), received);
    // The page's Clear button empties the shown unit's lines.
    page->findChild<QPushButton*>(QStringLiteral("clearButton"))->click();
    QCOMPARE(model->rowCount(), 0);
}

void tst_UnitsPage::accessLevelPage() {
    // Captures the log events in memory for the password scan at the end.
    const quorix::testsupport::MemoryAppenderPtr log = quorix::testsupport::configureQuietLogging();
    QVERIFY(m_root->widget->switchPage(5));
    QWidget* page = m_root->widget->page(5);
    const auto field = [page](const char* name) { return page->findChild<QLineEdit*>(QLatin1String(name)); };
    const auto button = [page](const char* name) {
        return page->findChild<QPushButton*>(QLatin1String(name));
    };
    const auto choose = [page](const char* name, RightsManager::AccessLevel level) {
        auto* chooser = page->findChild<QComboBox*>(QLatin1String(name));
        chooser->setCurrentIndex(chooser->findData(int(level)));
    };
    auto* loginResult = page->findChild<QLabel*>(QStringLiteral("loginResult"));
    auto* currentLevel = page->findChild<QLabel*>(QStringLiteral("currentLevel"));
    // The fresh panel starts at Administrator, which lets it change passwords and see the options.
    QCOMPARE(m_root->rights()->accessLevel(), RightsManager::ADMINISTRATOR);
    QCOMPARE(currentLevel->text(), QStringLiteral("Access level: Administrator"));
    QVERIFY(page->findChild<QGroupBox*>(QStringLiteral("accessOptionsGroup"))->isVisible());
    QCOMPARE(field("passwordField")->echoMode(), QLineEdit::Password);
    // no hint while every password is empty
    QVERIFY(!button("startAsOperatorButton")->isVisible());

    // Three distinct strings, so the final scan can tell whether any of them reached the log.
    const QString wrong = QStringLiteral("wrong-secret-1");
    const QString operatorPassword = QStringLiteral("operator-secret-2");
    const QString mismatch = QStringLiteral("mismatch-secret-3");

    // The Operator password changed at Administrator; a mismatched repeat changes nothing.
    choose("changeLevelChooser", RightsManager::OPERATOR);
    field("newPasswordField")->setText(operatorPassword);
    field("repeatPasswordField")->setText(mismatch);
    button("changePasswordButton")->click();
    QCOMPARE(page->findChild<QLabel*>(QStringLiteral("changePasswordResult"))->text(),
             QStringLiteral("The new passwords do not match"));
    field("newPasswordField")->setText(operatorPassword);
    field("repeatPasswordField")->setText(operatorPassword);
    button("changePasswordButton")->click();
    QCOMPARE(page->findChild<QLabel*>(QStringLiteral("changePasswordResult"))->text(),
             QStringLiteral("Password changed"));
    // After a change the entry field is emptied.
    QCOMPARE(field("newPasswordField")->text(), QString());
    // With a password set, a start at Administrator is one click from a start at Operator.
    auto* startAsOperator = button("startAsOperatorButton");
    QVERIFY(startAsOperator->isVisible());
    QVERIFY(page->findChild<QLabel*>(QStringLiteral("startUpHint"))->isVisible());
    quorix::testsupport::ScreenshotArtefacts::save(m_root->widget.get(), QStringLiteral("tst_unitspage"),
                                                   QStringLiteral("start-up-hint"));
    // One click sets the start-up level to Operator, hides the button and updates the start-up
    // chooser to match.
    startAsOperator->click();
    QCOMPARE(m_root->rights()->startUpAccessLevel(), RightsManager::OPERATOR);
    QVERIFY(!startAsOperator->isVisible());
    QCOMPARE(page->findChild<QComboBox*>(QStringLiteral("startUpLevelChooser"))->currentData().toInt(),
             int(RightsManager::OPERATOR));

    // A wrong password is refused, the level kept and the field cleared.
    choose("levelChooser", RightsManager::OPERATOR);
    field("passwordField")->setText(wrong);
    button("loginButton")->click();
    QCOMPARE(loginResult->text(), QStringLiteral("Wrong password"));
    QCOMPARE(field("passwordField")->text(), QString());
    QCOMPARE(m_root->rights()->accessLevel(), RightsManager::ADMINISTRATOR);
    quorix::testsupport::ScreenshotArtefacts::save(m_root->widget.get(), QStringLiteral("tst_unitspage"),
                                                   QStringLiteral("wrong-password"));

    field("passwordField")->setText(operatorPassword);
    button("loginButton")->click();
    QCOMPARE(m_root->rights()->accessLevel(), RightsManager::OPERATOR);
    // A successful login clears the result text; at Operator the access options are hidden.
    QCOMPARE(loginResult->text(), QString());
    QCOMPARE(currentLevel->text(), QStringLiteral("Access level: Operator"));
    QVERIFY(!page->findChild<QGroupBox*>(QStringLiteral("accessOptionsGroup"))->isVisible());

    // A wrong service password keeps the level; Leave service mode is only offered in service mode.
    field("servicePasswordField")->setText(wrong);
    button("serviceLoginButton")->click();
    QCOMPARE(m_root->rights()->accessLevel(), RightsManager::OPERATOR);
    QVERIFY(!button("leaveServiceButton")->isEnabled());

    // Each captured message is searched for each of the three passwords; one hit fails and prints
    // that message.
    for (const quorix::testsupport::LogEvent& event : log->events()) {
        for (const QString& password : {wrong, operatorPassword, mismatch})
            QVERIFY2(event.message.find(password.toStdString()) == std::string::npos, event.message.c_str());
    }
}

void tst_UnitsPage::viewSelectionAndDeviceSettings() {
    using quorix::Panelkit::configuration::DeviceSettingsWidget;
    using quorix::Panelkit::configuration::ViewSelectionWidget;
    waitForUnits();
    if (QTest::currentTestFailed())
        return;
    const QList<QSharedPointer<Device>> devices = m_root->app->deviceManager()->deviceList();
    // Built on the stack against the live panel and controller, and destroyed when this test ends.
    ViewSelectionWidget selection(m_root->widget.get(), m_root->controller.get());
    QSignalSpy done(&selection, &ViewSelectionWidget::selectionDone);

    // The page buttons follow the level.
    QVERIFY(selection.findChild<QPushButton*>(QStringLiteral("selectPage4")));
    m_root->rights()->setAccessLevel(RightsManager::OBSERVER);
    QVERIFY(!selection.findChild<QPushButton*>(QStringLiteral("selectPage4")));
    QCOMPARE(selection.findChild<QPushButton*>(QStringLiteral("selectPage6"))->text(),
             QStringLiteral("Manual balancing"));
    // A page button switches the panel's page and reports selectionDone once.
    selection.findChild<QPushButton*>(QStringLiteral("selectPage3"))->click();
    QCOMPARE(m_root->widget->currentPage(), 3);
    QCOMPARE(done.size(), 1);

    // The list holds one entry for each unit in the manager's order, so its last entry is the last
    // device.
    auto* units = selection.findChild<QListWidget*>(QStringLiteral("unitList"));
    QCOMPARE(units->count(), unitCount);
    QListWidgetItem* last = units->item(unitCount - 1);
    QCOMPARE(last->text(), devices.last()->deviceName());
    QTest::mouseClick(units->viewport(), Qt::LeftButton, {}, units->visualItemRect(last).center());
    QCOMPARE(m_root->controller->currentDevice(), devices.last());
    QCOMPARE(done.size(), 2);

    // The unit settings show the current unit; an observer may not connect it.
    DeviceSettingsWidget settings(m_root->widget.get(), m_root->controller.get());
    QSignalSpy closed(&settings, &DeviceSettingsWidget::selectionDone);
    // Collects every label's text; the current unit's serial number and MAC address must both be
    // among them.
    QStringList texts;
    for (const QLabel* label : settings.findChildren<QLabel*>())
        texts << label->text();
    QVERIFY2(texts.contains(devices.last()->deviceInfo()->getSerialNumber()), qPrintable(texts.join(u',')));
    QVERIFY2(texts.contains(devices.last()->deviceInfo()->getMacAddress()), qPrintable(texts.join(u',')));
    // The level is still Observer, so connecting from the settings is disabled.
    QVERIFY(!settings.findChild<QPushButton*>(QStringLiteral("connectButton"))->isEnabled());
    settings.findChild<QPushButton*>(QStringLiteral("closeButton"))->click();
    QCOMPARE(closed.size(), 1);
}

// Creates a QApplication, which the widgets under test need.
QTEST_MAIN(tst_UnitsPage)
#include "tst_unitspage.moc"
