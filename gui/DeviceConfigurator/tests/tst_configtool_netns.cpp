// A service visit with the configtool window inside network namespaces that tools/netns-run creates for
// this test: the window runs in the pc namespace and finds its units by broadcast. U1 is a unit with its
// SSH side (firmware update, backup, maintenance program, host key), U2 sits in a foreign subnet on the same
// link, U3 is a plain simulated unit in U1's subnet that is given a new address. Last, a plant of 300 units
// behind a second link.
#include "BackupRestoreForm.h"
#include "ChangeConfigletForm.h"
#include "DetailsWidget.h"
#include "FirmwareUpdateForm.h"
#include "MainWindow.h"
#include "NetworkConfigurationForm.h"
#include "UpdateDeviceConfiguratorDialog.h"
#include "utils/IPv4AddressWidget.h"

#include <configlet/ssh/HostKeyStore.h>
#include <configlet/ssh/SshClient.h>

#include "testsupport/MemoryAppender.h"
#include "testsupport/ModalDialogDriver.h"
#include "testsupport/NetnsTopologies.h"
#include "testsupport/NetnsTopology.h"
#include "testsupport/NetworkNamespaceScope.h"
#include "testsupport/ScreenshotArtefacts.h"
#include "testsupport/UnitSshFixture.h"
#include "unitsim/UnitSimulator.h"

#include <QApplication>
#include <QDateTime>
#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QNetworkInterface>
#include <QPlainTextEdit>
#include <QProcess>
#include <QProgressBar>
#include <QPushButton>
#include <QSemaphore>
#include <QTemporaryDir>
#include <QTest>
#include <QThread>
#include <QTimer>

#include <memory>
#include <vector>

#include <sys/resource.h>
#include <time.h>

using quorix::Configlet::DeviceConfigurator;
using quorix::Configlet::DeviceConfiguratorUpdater;
using quorix::Configlet::HostKeyStore;
using quorix::DeviceConfigurator::BackupRestoreForm;
using quorix::DeviceConfigurator::ChangeConfigletForm;
using quorix::DeviceConfigurator::DetailsWidget;
using quorix::DeviceConfigurator::FirmwareUpdateForm;
using quorix::DeviceConfigurator::MainWindow;
using quorix::DeviceConfigurator::NetworkConfigurationForm;
using quorix::DeviceConfigurator::UpdateDeviceConfiguratorDialog;
using quorix::DeviceConfigurator::utils::IPv4AddressWidget;
using quorix::Simulator::NetworkPolicy;
using quorix::Simulator::UnitProfile;
using quorix::Simulator::UnitSimulator;
using quorix::testsupport::ModalDialogDriver;
using quorix::testsupport::NetnsTopologies;
using quorix::testsupport::NetnsTopology;
using quorix::testsupport::NetworkNamespaceScope;
using quorix::testsupport::ScreenshotArtefacts;
using quorix::testsupport::UnitSshFixture;

namespace {

// Drives the real MainWindow and its DeviceConfigurator against simulated units, checking each
// step by what the widgets show, what the units record and which files end up on either side.
// initTestCase builds the namespaces, units and window once; the test slots then run in
// declaration order on that shared state, so each leans on what earlier ones left behind: U3's new
// address, the program written by maintenanceProgramUpdate, and the host keys pinned in m_hostKeys
// by earlier connections. Widgets are reached by object name through child(), and modal boxes and
// file dialogs are answered by a ModalDialogDriver whose expectations are set before the click
// that opens them. Progress is watched through lambdas connected with a local QObject as context,
// so those connections end with each test. UnitThread keeps units on a thread of its own inside a
// unit namespace, while U2 runs on the test's own thread.
const QString testName = QStringLiteral("tst_configtool_netns");
const QString u1Address = QStringLiteral("10.231.1.2");
const QString u2Address = QStringLiteral("192.168.50.10");
const QString u3Address = QStringLiteral("10.231.1.3");
const QString u3NewAddress = QStringLiteral("10.231.1.30");
// The program's path on the unit: makeProgram and maintenanceProgramUpdate prefix it with the
// fixture's directory to reach the file, while the AlreadyRunning case runs it on the unit by this
// path.
const QString unitProgram = QStringLiteral("/home/qx5200_deviceconfigurator");
// left by the program that the update dialog installs when it runs as the daemon
const QString newProgramMarker = QStringLiteral("/home/.sim/new-program");
// The final status line of a successful run of the update dialog, compared whole in
// maintenanceProgramUpdate and maintenanceProgramHostKey.
const QString updatedStatus =
    QStringLiteral("Status: Device Configurator successfully updated. ") + QChar(0x2713);
// Searches are given the configurator's own search duration plus 3000 ms of slack before
// waitForSearch gives up.
constexpr int searchEndsMs = DeviceConfigurator::searchDurationMs + 3000;
// Upper bound for every wait on a job, on the refresh after one, or on a ModalDialogDriver
// session.
constexpr int jobMs = 60000;
// Units started behind the second link by plantScale, and also the exact count it expects in the
// list.
constexpr int plantUnits = 300;
// Each unit: control server, data and configuration sockets, and two broadcast sockets.
constexpr rlim_t descriptorsPerUnit = 5;
// Added to the units' share in plantScale: 300 × 5 + 256 = 1756 descriptors are needed, otherwise
// that test is skipped.
constexpr rlim_t reservedDescriptors = 256;

// Finds the first descendant of type T, by object name when one is given; a missing widget calls
// qFatal, which aborts the whole test run rather than failing one test, so callers dereference the
// result without a check.
template <typename T>
T* child(QObject& parent, const char* name = nullptr) {
    auto* widget = name ? parent.findChild<T*>(QLatin1String(name)) : parent.findChild<T*>();
    if (widget == nullptr)
        qFatal("no child %s", name ? name : "of that type");
    return widget;
}

// The calling thread's processor time in ms: a stall of the event loop that took little of it was a wait for
// the processor.
double threadCpuMs() {
    timespec time{};
    ::clock_gettime(CLOCK_THREAD_CPUTIME_ID, &time);
    // Seconds and nanoseconds folded into milliseconds: tv_sec 2 with tv_nsec 500000000 gives
    // 2500.0.
    return double(time.tv_sec) * 1000.0 + double(time.tv_nsec) / 1e6;
}

// Text of the label with that object name below parent, with the same fatal stop as child() when
// it is missing.
QString text(QObject& parent, const char* label) {
    return child<QLabel>(parent, label)->text();
}

// Simulated units on a thread of their own inside a unit namespace, where a unit that is given another
// address binds it; they answer searches sent to 255.255.255.255.
class UnitThread : public QThread {
public:
    // Takes the namespace to enter, the profiles of the units to start and the networks every
    // unit's policy allows; nothing starts before startUnits.
    UnitThread(QString ns, QList<UnitProfile> profiles, QStringList networks)
        : m_namespace(std::move(ns))
        , m_profiles(std::move(profiles))
        , m_networks(std::move(networks)) {}

    // quit() ends the exec() in run(), after which run() destroys the units on their own thread;
    // wait() keeps this object alive until then. When startup failed, run() has already returned
    // and both calls just return.
    ~UnitThread() override {
        quit();
        wait();
    }

    // False with the reason in errorString() when a unit did not start.
    bool startUnits() {
        // start() launches run() on the new thread; acquire() blocks until run() has released
        // m_ready after trying every unit, so m_errorString is read only after run() has written
        // it.
        start();
        m_ready.acquire();
        return m_errorString.isEmpty();
    }
    QString errorString() const { return m_errorString; }

    // A copy of the unit's profile as it is now.
    UnitProfile profile(int index) {
        // Filled by the lambda on the units' thread while the calling thread waits.
        UnitProfile copy;
        UnitSimulator* unit = m_units.at(size_t(index)).get();
        // A blocking queued call: the lambda runs in the unit's thread while the caller waits, so
        // copy may be captured by reference. It needs that thread's event loop, that is a
        // successful startUnits; a call from the units' own thread would deadlock, and a bad index
        // makes at() throw.
        QMetaObject::invokeMethod(
            unit, [unit, &copy] { copy = unit->profile(); }, Qt::BlockingQueuedConnection);
        return copy;
    }

protected:
    void run() override {
        // The scope puts this thread into the unit namespace for the whole of run(), so every
        // socket the units open or rebind lies there.
        NetworkNamespaceScope scope(m_namespace);
        if (scope.isActive())
            startInScope();
        else
            m_errorString = scope.errorString();
        // Released on both paths, so startUnits never waits forever when the namespace or a unit
        // failed.
        m_ready.release();
        // Only with every unit running does the thread enter its event loop; otherwise it ends at
        // once.
        if (m_errorString.isEmpty())
            exec();
        // Still inside the scope and on the creating thread: the simulators are destroyed here
        // after quit().
        m_units.clear();
    }

private:
    void startInScope() {
        // One policy, built from m_networks, is given to every unit.
        NetworkPolicy policy;
        for (const QString& network : m_networks)
            policy.allowNetwork(network);
        for (const UnitProfile& profile : m_profiles) {
            auto unit = std::make_unique<UnitSimulator>(profile);
            unit->setNetworkPolicy(policy);
            // A unit counts as started only when both start() and listenBroadcast() succeed.
            if (!unit->start() || !unit->listenBroadcast(QHostAddress(QHostAddress::Broadcast))) {
                m_errorString = unit->errorString();
                // All or none: units already started are dropped, so run() sees either a full set
                // or an error.
                m_units.clear();
                return;
            }
            m_units.push_back(std::move(unit));
        }
    }

    const QString m_namespace;
    const QList<UnitProfile> m_profiles;
    const QStringList m_networks;
    // Created and destroyed only on the unit thread; reached from outside only through profile().
    std::vector<std::unique_ptr<UnitSimulator>> m_units;
    // Released once per run() and acquired once by startUnits.
    QSemaphore m_ready;
    // Empty while every unit runs; written only on the unit thread before m_ready is released.
    QString m_errorString;
};

} // namespace

// Qt Test runs the private slots in declaration order, and they share the window, the units and
// the host-key store, so moving a slot changes what it finds: maintenanceProgramHostKey, for one,
// needs the program and the IP-pinned key left by maintenanceProgramUpdate.
class tst_ConfigtoolNetns : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void initTestCase();
    void cleanupTestCase();
    void cleanup();

    void startUpSearchFindsEveryUnit();
    void foreignSubnetUnit();
    void newAddress();
    void firmwareUpdate();
    void firmwareFailures_data();
    void firmwareFailures();
    void backupAndRestore();
    void maintenanceProgramUpdate();
    void changedHostKey();
    void maintenanceProgramHostKey();
    // last: it takes the visit's units away
    void plantScale();

private:
    // Looked up again on each call, so a rebuilt list widget is still found.
    QListWidget& list() { return *child<QListWidget>(*m_window, "deviceListWidget"); }
    // The first DetailsWidget below the window; the tests assume there is only one.
    DetailsWidget& details() { return *child<DetailsWidget>(*m_window); }
    // Waits for READY, then selects the unit listed with address; false when it is not listed.
    bool selectUnit(const QString& address);
    // True once the configurator is ready and the list enabled again, within searchEndsMs.
    bool waitForSearch();
    // The firmware form for the selected unit, or null when its button is disabled or the form did
    // not become visible.
    FirmwareUpdateForm* openFirmwareForm();
    // Builds the firmware bundle into path; false with the reason in m_error.
    bool makeBundle(const QString& path);
    // Sets each knob on U1 in order; false with the reason in m_error.
    bool setKnobs(const QStringList& knobs);
    // Output of a shell command on U1, or the fixture's error text.
    QString onUnit(const QString& command);
    QString identityOfU1() const;
    // The unit's maintenance program that also leaves newProgramMarker, in m_program.
    bool makeProgram();
    // F11 on the window; the dialog, reset for a run, or null when it did not open.
    UpdateDeviceConfiguratorDialog* openUpdateDialog();
    // A run of the dialog with m_program against U1, its status lines in statuses; false when it did not
    // end within jobMs.
    bool runUpdateDialog(UpdateDeviceConfiguratorDialog& dialog, QStringList* statuses);

    // Made in initTestCase, kept until cleanupTestCase and used again by plantScale for its second
    // link.
    std::unique_ptr<NetnsTopology> m_topology;
    // Holds the bundle, the modified program, the backups and the host-key store; removed with its
    // files when reset.
    std::unique_ptr<QTemporaryDir> m_dir;
    // U1 with its SSH side, in the first unit namespace.
    std::unique_ptr<UnitSshFixture> m_unit;
    // U2, created inside the namespace scope but served on the test's own thread, so its profile
    // is read directly.
    std::unique_ptr<UnitSimulator> m_foreignUnit;
    // U3 on a UnitThread, so that it can bind its new address inside the namespace.
    std::unique_ptr<UnitThread> m_neighbour;
    // Shared by all slots; plantScale resets it and builds a window of its own.
    std::unique_ptr<MainWindow> m_window;
    // The same store object is given to both windows, so keys pinned during the visit are known in
    // plantScale.
    QSharedPointer<HostKeyStore> m_hostKeys;
    QString m_bundle;
    QString m_program;
    // Taken from UnitProfile::forUnit(0); identityOfU1 turns it into the store identity the tests
    // expect for U1.
    QString m_u1Mac;
    // Reason of the last helper that returned false, shown by the QVERIFY2 that called it.
    QString m_error;
};

void tst_ConfigtoolNetns::initTestCase() {
    // Nothing is sent before this check: only in a namespace of its own may the window see more than lo.
    QString reason;
    // verifyIsolated fills reason when the check fails, and the message passes it on.
    QVERIFY2(NetnsTopology::verifyIsolated(&reason), qPrintable(reason));
    // A temporary topology just to count unit namespaces: index 0 carries the visit, index 1 the
    // plant.
    QVERIFY2(NetnsTopology().unitNamespaces().size() >= 2, "needs two unit namespaces (--units 2)");
    qputenv("QUORIX_DISCOVERY_INTERFACES", QByteArray());
    // Registers the configtool resources with this executable before the window is built.
    Q_INIT_RESOURCE(configtool);
    // Qt's own dialogs instead of platform ones, so they are widgets in this process that a
    // ModalDialogDriver can find.
    QApplication::setAttribute(Qt::AA_DontUseNativeDialogs);
    quorix::testsupport::configureQuietLogging();
    // Sets SshClient's two default timeouts before any connection is made.
    quorix::Configlet::SshClient::setDefaultTimeouts(10000, 10000);
    m_dir = std::make_unique<QTemporaryDir>();
    QVERIFY2(m_dir->isValid(), qPrintable(m_dir->errorString()));
    // One bundle serves every firmware test; a failing QVERIFY2 here fails initTestCase and with
    // it every slot.
    m_bundle = m_dir->filePath(QStringLiteral("bundle.tar.gz"));
    QVERIFY2(makeBundle(m_bundle), qPrintable(m_error));

    // qxpc0 10.231.1.1/24; the unit side holds U2's foreign address and the addresses of U1 and U3
    m_topology = std::make_unique<NetnsTopology>();
    // NetnsTopologies::foreignSubnet shapes the topology; its failure reason comes from the
    // topology itself.
    QVERIFY2(NetnsTopologies::foreignSubnet(*m_topology), qPrintable(m_topology->errorString()));
    const QString unitNs = m_topology->unitNamespaces().value(0);
    // U3's later address is added now, before newAddress runs, so the neighbour unit finds it on
    // qxu0 when it binds it; every address is a /24 like the pc side.
    for (const QString& address : {u1Address, u3Address, u3NewAddress})
        QVERIFY2(m_topology->ip(unitNs, {"addr", "add", address + QStringLiteral("/24"), "dev", "qxu0"}),
                 qPrintable(m_topology->errorString()));

    // U1 gets only its first address; the two other entries stay empty.
    m_unit =
        std::make_unique<UnitSshFixture>(unitNs, UnitSshFixture::Addresses{QHostAddress(u1Address), {}, {}});
    QVERIFY2(m_unit->setKnob(QStringLiteral("autostart"), QStringLiteral("")),
             qPrintable(m_unit->errorString()));
    // The knobs are set before the unit starts; a knob with '=' carries the text after it as its
    // value.
    QVERIFY2(setKnobs({"update.step-delay=0", "update.restart-delay=0.5", "daemon.restart-delay=0.5"}),
             qPrintable(m_error));
    QVERIFY2(m_unit->start(), qPrintable(m_unit->errorString()));
    // identityOfU1 derives U1's host-key identity from this MAC.
    m_u1Mac = UnitProfile::forUnit(0).macAddress;

    {
        // U2 is built inside this scope, so its sockets are opened in the unit namespace; after
        // the scope ends at the closing brace it stays served by this thread's event loop.
        NetworkNamespaceScope scope(unitNs);
        QVERIFY2(scope.isActive(), qPrintable(scope.errorString()));
        // Profile 1 with U2's foreign /24 in place of its own address.
        UnitProfile foreign = UnitProfile::forUnit(1);
        foreign.address = QHostAddress(u2Address);
        foreign.prefixLength = 24;
        foreign.subnetMask = QStringLiteral("255.255.255.0");
        // U2's policy allows both the pc's subnet and its own.
        NetworkPolicy policy;
        policy.allowNetwork(QStringLiteral("10.231.1.0/24"));
        policy.allowNetwork(QStringLiteral("192.168.50.0/24"));
        m_foreignUnit = std::make_unique<UnitSimulator>(foreign);
        m_foreignUnit->setNetworkPolicy(policy);
        QVERIFY2(m_foreignUnit->start() &&
                     m_foreignUnit->listenBroadcast(QHostAddress(QHostAddress::Broadcast)),
                 qPrintable(m_foreignUnit->errorString()));
    }
    // Profile 2 in U1's subnet; applyNetworkConfiguration lets a new address sent by the window
    // take effect on the unit, which newAddress checks through m_neighbour->profile().
    UnitProfile neighbour = UnitProfile::forUnit(2);
    neighbour.address = QHostAddress(u3Address);
    neighbour.prefixLength = 24;
    neighbour.subnetMask = QStringLiteral("255.255.255.0");
    neighbour.applyNetworkConfiguration = true;
    m_neighbour =
        std::make_unique<UnitThread>(unitNs, QList<UnitProfile>{neighbour}, QStringList{"10.231.1.0/24"});
    // startUnits blocks until the unit runs or has failed.
    QVERIFY2(m_neighbour->startUnits(), qPrintable(m_neighbour->errorString()));

    m_window = std::make_unique<MainWindow>();
    // keys pinned by this visit stay in its folder
    m_hostKeys = QSharedPointer<HostKeyStore>::create(m_dir->filePath(QStringLiteral("unit-host-keys")));
    // Set before any SSH job runs, so every key of this visit goes to the store in the temporary
    // folder.
    m_window->configurator().setHostKeyStore(m_hostKeys);
    m_window->configurator().setPostUpdateWaitForTesting(1000, 30000);
    m_window->resize(900, 640);
    // startUpSearchFindsEveryUnit, the first slot, expects the window to be SEARCHING within 1000
    // ms of this.
    m_window->show();
}

void tst_ConfigtoolNetns::cleanupTestCase() {
    // Teardown in reverse of building: the window before the units it talks to, the topology after
    // every unit bound in its namespaces.
    m_window.reset();
    m_neighbour.reset();
    m_foreignUnit.reset();
    m_unit.reset();
    m_topology.reset();
}

void tst_ConfigtoolNetns::cleanup() {
    // Runs the pending deleteLater() deletions after each test, so objects a test left for
    // deletion are gone before the next one starts.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
}

bool tst_ConfigtoolNetns::waitForSearch() {
    // Polls both conditions; a READY configurator with a disabled list still counts as busy.
    return QTest::qWaitFor([&] { return m_window->configurator().isReady() && list().isEnabled(); },
                           searchEndsMs);
}

bool tst_ConfigtoolNetns::selectUnit(const QString& address) {
    // Waits up to jobMs rather than searchEndsMs, because a job or its refresh may still run from
    // the previous step.
    if (!QTest::qWaitFor([&] { return m_window->configurator().isReady() && list().isEnabled(); }, jobMs)) {
        m_error = QStringLiteral("the window stayed busy");
        return false;
    }
    const QString prefix = QStringLiteral("IP: %1\n").arg(address);
    for (int row = 0; row < list().count(); ++row) {
        if (list().item(row)->text().startsWith(prefix)) {
            // Selecting the row is what shows the details; the first matching row is taken.
            list().setCurrentRow(row);
            // True only when the details are visible and name the same address.
            return details().isVisible() && text(details(), "deviceIpValueLabel") == address;
        }
    }
    m_error = QStringLiteral("%1 not listed").arg(address);
    return false;
}

FirmwareUpdateForm* tst_ConfigtoolNetns::openFirmwareForm() {
    // A disabled button means the unit is offered no firmware job right now, as for the
    // foreign-subnet unit or while a worker still holds the unit.
    auto* button = child<QPushButton>(details(), "updateFirmwareButton");
    if (!button->isEnabled())
        return nullptr;
    button->click();
    auto* form = child<FirmwareUpdateForm>(details());
    // Found below the details after the click; null when it did not become visible.
    return form->isVisible() ? form : nullptr;
}

bool tst_ConfigtoolNetns::makeBundle(const QString& path) {
    QProcess process;
    // The tool writes the bundle to standard output, which lands directly in path.
    process.setStandardOutputFile(path);
    // QUORIX_MAKE_BUNDLE is a path given at build time; the argument is the version firmwareUpdate
    // later expects on the details page.
    process.start(QStringLiteral(QUORIX_MAKE_BUNDLE), {"6.2.0"});
    // Succeeds only when the tool ends on its own within 30 s with exit code 0; a timeout or crash
    // falls through to the stderr message.
    if (process.waitForFinished(30000) && process.exitStatus() == QProcess::NormalExit &&
        process.exitCode() == 0)
        return true;
    m_error = QStringLiteral("make-bundle failed: ") + QString::fromLocal8Bit(process.readAllStandardError());
    return false;
}

bool tst_ConfigtoolNetns::setKnobs(const QStringList& knobs) {
    for (const QString& knob : knobs) {
        // The text after the first '=', rest included: "update.restart-delay=0.5" gives name
        // "update.restart-delay" and value "0.5".
        const QString value = knob.section(u'=', 1);
        // A bare name such as "update.exit" passes a null QString, as the tests do when they take
        // back knobs they set.
        if (!m_unit->setKnob(knob.section(u'=', 0, 0), knob.contains(u'=') ? value : QString())) {
            // Stops at the first failing knob; those before it stay set.
            m_error = m_unit->errorString();
            return false;
        }
    }
    return true;
}

QString tst_ConfigtoolNetns::onUnit(const QString& command) {
    QString output;
    // Output and error text come back the same way, so callers compare with an expected value
    // rather than test for failure.
    return m_unit->runOnUnit(command, &output) ? output.trimmed() : m_unit->errorString();
}

QString tst_ConfigtoolNetns::identityOfU1() const {
    // The store identity for U1's MAC, under which the firmware form's connections pin U1's key;
    // maintenanceProgramHostKey uses the IP identity instead.
    return HostKeyStore::macIdentity(m_u1Mac);
}

bool tst_ConfigtoolNetns::makeProgram() {
    // The program as installed in the fixture's directory, the same file the dialog's update later
    // replaces.
    QFile installed(m_unit->directory() + unitProgram);
    if (!installed.open(QIODevice::ReadOnly)) {
        m_error = installed.fileName() + QStringLiteral(": ") + installed.errorString();
        return false;
    }
    QByteArray contents = installed.readAll();
    // The line that starts the daemon; the marker command is inserted before it.
    const QByteArray daemon("\nexport LD_LIBRARY_PATH");
    if (!contents.contains(daemon)) {
        m_error = QStringLiteral("the unit's program does not start its daemon as expected");
        return false;
    }
    // replace() acts on every occurrence, so each daemon start first touches newProgramMarker.
    contents.replace(daemon, "\ntouch " + newProgramMarker.toLatin1() + daemon);
    // Same file name as on the unit, in the temporary folder.
    m_program = m_dir->filePath(QStringLiteral("qx5200_deviceconfigurator"));
    QFile file(m_program);
    // A short write counts as failure, as does a failed open.
    if (file.open(QIODevice::WriteOnly) && file.write(contents) == contents.size())
        return true;
    m_error = m_program + QStringLiteral(": ") + file.errorString();
    return false;
}

UpdateDeviceConfiguratorDialog* tst_ConfigtoolNetns::openUpdateDialog() {
    // The key click only reaches the window's shortcut while it is the active window.
    QApplication::setActiveWindow(m_window.get());
    if (!QTest::qWaitForWindowActive(m_window.get()))
        return nullptr;
    // F11 opens the update dialog; findChild returns the first such child of the window, the
    // object the tests keep using across runs.
    QTest::keyClick(m_window.get(), Qt::Key_F11);
    auto* dialog = m_window->findChild<UpdateDeviceConfiguratorDialog*>();
    return dialog && dialog->isVisible() ? dialog : nullptr;
}

bool tst_ConfigtoolNetns::runUpdateDialog(UpdateDeviceConfiguratorDialog& dialog, QStringList* statuses) {
    // Read inside the handler, so every recorded line is what the label showed at that state
    // change.
    auto* status = child<QLabel>(dialog, "statusLabel");
    // Context for the connection: it is dropped when this function returns, so a later run gets no
    // stale recorder.
    QObject recorder;
    // Each run starts with a fresh list, which maintenanceProgramHostKey relies on for its last
    // run.
    statuses->clear();
    connect(&dialog, &UpdateDeviceConfiguratorDialog::stateChanged, &recorder, [status, statuses] {
        // Empty texts and a text equal to the last one are skipped, so each status appears once
        // per stretch.
        if (!status->text().isEmpty() && (statuses->isEmpty() || statuses->constLast() != status->text()))
            *statuses << status->text();
    });
    child<QLineEdit>(dialog, "selectedFileLineEdit")->setText(m_program);
    // Always U1's address, typed into the dialog's address widget.
    child<IPv4AddressWidget>(dialog, "ipAddressEdit")->setIpAddress(QHostAddress(u1Address));
    auto* button = child<QPushButton>(dialog, "updateButton");
    // Nothing is clicked when the button is disabled.
    if (!button->isEnabled()) {
        m_error = QStringLiteral("the update button is disabled");
        return false;
    }
    button->click();
    // True whenever the run ends within jobMs, success or not; callers judge the outcome from
    // statuses and the label.
    if (QTest::qWaitFor([&] { return !dialog.isRunning(); }, jobMs))
        return true;
    m_error = QStringLiteral("the run did not end");
    return false;
}

// All three units answer the start-up broadcast, each listed once.
void tst_ConfigtoolNetns::startUpSearchFindsEveryUnit() {
    // The first slot runs right after initTestCase showed the window, so the start-up search has
    // to be under way within 1000 ms.
    QTRY_COMPARE_WITH_TIMEOUT(m_window->configurator().state(), DeviceConfigurator::SEARCHING, 1000);
    QVERIFY(waitForSearch());
    ScreenshotArtefacts::save(m_window.get(), testName, QStringLiteral("found"));
    QStringList addresses;
    for (int row = 0; row < list().count(); ++row)
        addresses << list().item(row)->text().section(u'\n', 0, 0);
    addresses.sort();
    // Exactly three entries, so a unit listed twice fails the comparison.
    QCOMPARE(addresses, (QStringList{"IP: " + u1Address, "IP: " + u3Address, "IP: " + u2Address}));
}

// The unit outside every local subnet: the warning, the adapter it answered through, no jobs; its module
// settings go out by limited broadcast.
void tst_ConfigtoolNetns::foreignSubnetUnit() {
    QVERIFY2(selectUnit(u2Address), qPrintable(m_error));
    DetailsWidget& shown = details();
    ScreenshotArtefacts::save(m_window.get(), testName, QStringLiteral("foreign-subnet"));
    QVERIFY(child<QWidget>(shown, "warningFrame")->isVisible());
    const QNetworkInterface adapter = QNetworkInterface::interfaceFromName(QStringLiteral("qxpc0"));
    QVERIFY(adapter.isValid());
    // The adapter line names the interface by its index, name and MAC as the pc namespace reports
    // them.
    QCOMPARE(text(shown, "networkInterfaceValueLabel"),
             QStringLiteral("#%1: qxpc0 (MAC: %2)").arg(adapter.index()).arg(adapter.hardwareAddress()));
    QCOMPARE(text(shown, "localIpValueLabel"), QStringLiteral("10.231.1.1"));
    QCOMPARE(text(shown, "localSubnetMaskValueLabel"), QStringLiteral("255.255.255.0"));
    // Neither the firmware job nor the backup job is offered for this unit.
    QVERIFY(!child<QPushButton>(shown, "updateFirmwareButton")->isEnabled());
    QVERIFY(!child<QPushButton>(shown, "backupRestoreButton")->isEnabled());

    child<QPushButton>(shown, "deviceConfigurationButton")->click();
    auto* form = child<ChangeConfigletForm>(shown);
    child<QLineEdit>(*form, "nameLineEdit")->setText(QStringLiteral("Foreign 2"));
    // Created before the submit click, with no box expected.
    ModalDialogDriver driver;
    child<QPushButton>(*form, "submitButton")->click();
    // Read directly because U2 runs on this thread; the new name arriving shows the settings
    // reached it.
    QTRY_COMPARE_WITH_TIMEOUT(m_foreignUnit->profile().name, QStringLiteral("Foreign 2"), 3000);
    QTRY_VERIFY(!form->isVisible());
    // Right after the form closes, the list is disabled for the refresh that follows the change.
    QVERIFY(!list().isEnabled());
    // The refresh gets its own duration plus 3000 ms.
    QTRY_VERIFY_WITH_TIMEOUT(m_window->configurator().isReady() && list().isEnabled(),
                             DeviceConfigurator::refreshDurationMs + 3000);
    QVERIFY2(driver.waitUntilDone(), qPrintable(driver.errorString()));
    ScreenshotArtefacts::save(m_window.get(), testName, QStringLiteral("foreign-subnet-renamed"));
    // The refresh after the change is a search sent to the unit's address, which the pc may not route.
    QStringList items;
    for (int row = 0; row < list().count(); ++row)
        items << list().item(row)->text().section(u'\n', 0, 0);
    // Logged, not compared: this test does not fix what the refresh leaves in the list.
    qInfo("after the refresh of the foreign unit the list shows %s; the details are %s",
          qPrintable(items.join(QStringLiteral(", "))), shown.isVisible() ? "shown" : "hidden");
}

// A static address in U3's subnet: the form closes, the search that follows lists U3 there.
void tst_ConfigtoolNetns::newAddress() {
    QVERIFY2(selectUnit(u3Address), qPrintable(m_error));
    DetailsWidget& shown = details();
    child<QPushButton>(shown, "networkConfigurationButton")->click();
    // The form may appear after the click has returned, so its existence and visibility are polled
    // together.
    QTRY_VERIFY(shown.findChild<NetworkConfigurationForm*>() &&
                shown.findChild<NetworkConfigurationForm*>()->isVisible());
    auto* form = shown.findChild<NetworkConfigurationForm*>();
    // The form opens with U3's current address and mask.
    QCOMPARE(form->ipAddress(), QHostAddress(u3Address));
    QCOMPARE(form->subnetMask(), QHostAddress(QStringLiteral("255.255.255.0")));
    // Edited only once the configurator is ready.
    QTRY_VERIFY(m_window->configurator().isReady());
    form->setIpAddress(QHostAddress(u3NewAddress));
    ScreenshotArtefacts::save(m_window.get(), testName, QStringLiteral("new-address"));
    ModalDialogDriver driver;
    child<QPushButton>(*form, "submitButton")->click();
    QTRY_VERIFY_WITH_TIMEOUT(!form->isVisible(), 5000);
    // the unit takes its address a moment after its answer: the search waits, and the list with it
    QVERIFY(!list().isEnabled());
    // Still READY while the list is disabled: the window waits before it searches.
    QCOMPARE(m_window->configurator().state(), DeviceConfigurator::READY);
    // The delayed search starts within 5 s.
    QTRY_COMPARE_WITH_TIMEOUT(m_window->configurator().state(), DeviceConfigurator::SEARCHING, 5000);
    QVERIFY(waitForSearch());
    QVERIFY2(driver.waitUntilDone(), qPrintable(driver.errorString()));
    // Read through the unit thread's blocking call: the unit itself now holds the new address.
    QCOMPARE(m_neighbour->profile(0).address, QHostAddress(u3NewAddress));
    QStringList addresses;
    for (int row = 0; row < list().count(); ++row)
        addresses << list().item(row)->text().section(u'\n', 0, 0);
    addresses.sort();
    // U3 appears only under its new address, and the list still has three entries.
    QCOMPARE(addresses, (QStringList{"IP: " + u1Address, "IP: " + u3NewAddress, "IP: " + u2Address}));
    QVERIFY2(selectUnit(u3NewAddress), qPrintable(m_error));
    // The same serial number under the new address: the unit moved rather than a new one
    // appearing.
    QCOMPARE(text(shown, "serialNumberValueLabel"), UnitProfile::forUnit(2).serialNumber);
    QCOMPARE(text(shown, "netmaskValueLabel"), QStringLiteral("255.255.255.0"));
    ScreenshotArtefacts::save(m_window.get(), testName, QStringLiteral("new-address-found"));
}

// A 4-step bundle installed on U1 through the form, followed on screen to the unit's return.
void tst_ConfigtoolNetns::firmwareUpdate() {
    // U1 lies in the pc's subnet, so the firmware job is offered for it.
    QVERIFY2(selectUnit(u1Address), qPrintable(m_error));
    FirmwareUpdateForm* form = openFirmwareForm();
    QVERIFY(form);
    auto* status = child<QLabel>(*form, "statusLabel");
    auto* bar = child<QProgressBar>(*form, "progressBar");
    DeviceConfigurator& configurator = m_window->configurator();
    // after the form's own slots, so that they show what the form made of each signal
    QObject recorder;
    QStringList statuses;
    // Records the status label once per change, skipping empty text and repeats.
    const auto noteStatus = [&] {
        if (!status->text().isEmpty() && (statuses.isEmpty() || statuses.constLast() != status->text()))
            statuses << status->text();
    };
    QList<QPair<int, int>> uploadBar;
    QList<QPair<int, int>> installBar;
    QStringList listStates;
    // what the form shows from the connection on; the progress part opens with the text it had
    connect(&configurator, &DeviceConfigurator::firmwareUpdateStateChanged, &recorder,
            [&](quorix::Configlet::FirmwareUpdater::State state) {
                // STATE_INITIALIZED is left out; every other state records the label.
                if (state != quorix::Configlet::FirmwareUpdater::STATE_INITIALIZED)
                    noteStatus();
            });
    connect(&configurator, &DeviceConfigurator::firmwareUpdateUploadProgressed, &recorder,
            [&] { uploadBar << qMakePair(bar->maximum(), bar->value()); });
    connect(&configurator, &DeviceConfigurator::firmwareUpdateInstallationProgressed, &recorder, [&] {
        noteStatus();
        // Installation steps record both the status, which carries the step's name, and the bar.
        installBar << qMakePair(bar->maximum(), bar->value());
    });
    connect(
        &configurator,
        qOverload<DeviceConfigurator::State, DeviceConfigurator::State>(&DeviceConfigurator::stateChanged),
        &recorder, [&](DeviceConfigurator::State state) {
            // The new state as a number together with the list's enabled state, such as "0 on".
            listStates << QStringLiteral("%1 %2").arg(int(state)).arg(list().isEnabled() ? "on" : "off");
        });

    child<QLineEdit>(*form, "sourceFileEdit")->setText(m_bundle);
    // The driver must see the success box within jobMs.
    ModalDialogDriver driver(jobMs);
    driver.expectMessageBox(QStringLiteral("Firmware Update"),
                            QStringLiteral("Firmware has been updated successfully."));
    child<QPushButton>(*form, "submitButton")->click();
    // A screenshot during the last install step, before the box.
    QTRY_VERIFY_WITH_TIMEOUT(status->text().contains(QLatin1String("(Finishing)")), jobMs);
    ScreenshotArtefacts::save(m_window.get(), testName, QStringLiteral("update-installing"));
    QVERIFY2(driver.waitUntilDone(), qPrintable(driver.errorString()));
    QVERIFY(!form->isVisible());
    // At least four state changes, the last back to "0 on", which is when the refresh has ended.
    QTRY_VERIFY_WITH_TIMEOUT(listStates.size() >= 4 && listStates.constLast() == QLatin1String("0 on"),
                             jobMs);
    ScreenshotArtefacts::save(m_window.get(), testName, QStringLiteral("updated"));

    QCOMPARE(
        statuses.join(u'|'),
        (QStringList{"Status: connecting to " + u1Address + " ...", "Status: preparing update ...",
                     "Status: uploading file ...", "Status: running update ...",
                     "Status: running update (Unpacking) ...", "Status: running update (Checking) ...",
                     "Status: running update (Installing) ...", "Status: running update (Finishing) ..."})
            .join(u'|'));
    // The upload bar's maximum is the bundle's size in bytes, and its last sample shows all of it
    // sent.
    const int size = int(QFileInfo(m_bundle).size());
    QVERIFY(!uploadBar.isEmpty());
    QCOMPARE(uploadBar.constLast(), qMakePair(size, size));
    // Four installation signals, one per bundle step, with the bar already at 0 through 3 of 4
    // when the recorder runs.
    QCOMPARE(installBar, (QList<QPair<int, int>>{{4, 0}, {4, 1}, {4, 2}, {4, 3}}));
    // the list waits from the start of the job through the rest after it to the end of the refresh
    QCOMPARE(listStates, (QStringList{"5 off", "0 off", "8 off", "0 on"}));
    // The version makeBundle built into the bundle.
    QCOMPARE(text(details(), "firmwareVersionValueLabel"), QStringLiteral("6.2.0"));
    // The selection stays on U1 across the refresh.
    QCOMPARE(list().currentItem()->text().section(u'\n', 0, 0), "IP: " + u1Address);
}

// The three ways firmwareFailures makes U1's update end badly.
enum class Failure { InstallExit, AlreadyRunning, Watchdog };

void tst_ConfigtoolNetns::firmwareFailures_data() {
    // Each row pairs a failure with the exact text of its box, which is also the form's status
    // line afterwards.
    QTest::addColumn<Failure>("failure");
    QTest::addColumn<QString>("message");

    QTest::newRow("install exits with 3")
        << Failure::InstallExit << QStringLiteral("Error 12289: installation of update failed (3)");
    QTest::newRow("an update already runs")
        << Failure::AlreadyRunning
        << QStringLiteral("Error 12289: Update failed: An update is already running on the device.");
    QTest::newRow("silent installer")
        << Failure::Watchdog << QStringLiteral("Firmware update seems to be timed out.");
}

// Each failure ends in its box, with the form still shown and usable.
void tst_ConfigtoolNetns::firmwareFailures() {
    QFETCH(Failure, failure);
    QFETCH(QString, message);

    QVERIFY2(selectUnit(u1Address), qPrintable(m_error));
    DeviceConfigurator& configurator = m_window->configurator();
    switch (failure) {
    // update.exit=3 makes the installer's exit code 3 appear in the message.
    case Failure::InstallExit:
        QVERIFY2(setKnobs({"update.exit=3"}), qPrintable(m_error));
        break;
    case Failure::AlreadyRunning:
        // A long hang keeps the update started below busy while the window's attempt meets it.
        QVERIFY2(setKnobs({"update.hang=60"}), qPrintable(m_error));
        // A second update is started on the unit in the background; "echo ok" shows the shell took
        // the command.
        QCOMPARE(onUnit(QStringLiteral(
                     "nohup /home/qx5200_deviceconfigurator --update >/dev/null 2>&1 & echo ok")),
                 QStringLiteral("ok"));
        break;
    case Failure::Watchdog:
        QVERIFY2(setKnobs({"update.hang=3"}), qPrintable(m_error));
        // A shortened timeout, so the silent installer is reported as timed out; it is restored
        // further down.
        configurator.setFirmwareUpdateTimeoutForTesting(1500);
        break;
    }
    FirmwareUpdateForm* form = openFirmwareForm();
    QVERIFY(form);
    child<QLineEdit>(*form, "sourceFileEdit")->setText(m_bundle);
    // The failure box must appear within jobMs with the row's message.
    ModalDialogDriver driver(jobMs);
    driver.expectMessageBox(QStringLiteral("Firmware Update Failed"), message);
    child<QPushButton>(*form, "submitButton")->click();
    QVERIFY2(driver.waitUntilDone(), qPrintable(driver.errorString()));
    // Screenshot named by data tag with spaces turned to dashes: "install exits with 3" gives
    // "update-failed-install-exits-with-3".
    ScreenshotArtefacts::save(m_window.get(), testName,
                              QStringLiteral("update-failed-") +
                                  QString::fromLatin1(QTest::currentDataTag()).replace(u' ', u'-'));
    // After a failure the form stays, shows the box's message as its status and accepts a new
    // attempt.
    QVERIFY(form->isVisible());
    QCOMPARE(child<QLabel>(*form, "statusLabel")->text(), message);
    QVERIFY(child<QWidget>(*form, "formContainer")->isEnabled());
    QVERIFY(child<QLineEdit>(*form, "sourceFileEdit")->isEnabled());
    QVERIFY(child<QPushButton>(*form, "submitButton")->isEnabled());
    QTRY_VERIFY(configurator.isReady());

    if (failure == Failure::Watchdog) {
        // the timed-out job keeps the unit's worker: no job is offered until it has ended by itself
        auto* update = child<QPushButton>(details(), "updateFirmwareButton");
        auto* backup = child<QPushButton>(details(), "backupRestoreButton");
        QVERIFY(!update->isEnabled());
        QVERIFY(!backup->isEnabled());
        // Both return once the hanging installer has ended, within jobMs.
        QTRY_VERIFY_WITH_TIMEOUT(update->isEnabled() && backup->isEnabled(), jobMs);
        // Back to the default, so later slots are not cut short.
        configurator.setFirmwareUpdateTimeoutForTesting(DeviceConfigurator::firmwareUpdateTimeoutMs);
    }
    if (failure == Failure::AlreadyRunning)
        QVERIFY(m_unit->killRemote(QStringLiteral("qx5200_deviceconfigurator --update")));
    // Both knobs are taken back, whichever one the row set.
    QVERIFY2(setKnobs({"update.exit", "update.hang"}), qPrintable(m_error));
    child<QPushButton>(*form, "backButton")->click();
    QVERIFY(!form->isVisible());
}

// A backup into a file named without the extension, the same bytes as the unit's, restored again.
void tst_ConfigtoolNetns::backupAndRestore() {
    QVERIFY2(selectUnit(u1Address), qPrintable(m_error));
    auto* open = child<QPushButton>(details(), "backupRestoreButton");
    // Polled: a worker from the previous slot may still hold the unit.
    QTRY_VERIFY_WITH_TIMEOUT(open->isEnabled(), jobMs);
    open->click();
    auto* form = child<BackupRestoreForm>(details());
    QVERIFY(form->isVisible());
    auto* status = child<QLabel>(*form, "statusLabel");
    auto* detailsLine = child<QLabel>(*form, "detailsLabel");
    DeviceConfigurator& configurator = m_window->configurator();
    QObject recorder;
    QStringList statuses;
    QStringList transfers;
    const auto noteStatus = [&] {
        if (!status->text().isEmpty() && (statuses.isEmpty() || statuses.constLast() != status->text()))
            statuses << status->text();
    };
    // One recorder serves both jobs: creation first, then restoration.
    connect(&configurator, &DeviceConfigurator::backupCreationStateChanged, &recorder, noteStatus);
    connect(&configurator, &DeviceConfigurator::backupRestorationStateChanged, &recorder, noteStatus);
    // The details label carries the byte count of each transfer step.
    connect(&configurator, &DeviceConfigurator::backupCreationDownloadProgressed, &recorder,
            [&] { transfers << detailsLine->text(); });
    connect(&configurator, &DeviceConfigurator::backupRestorationUploadProgressed, &recorder,
            [&] { transfers << detailsLine->text(); });
    // pressed again while the unit makes its backup (which takes a second): the configurator is busy
    bool pressedAgain = false;
    // The second press is queued with a zero timer so it happens after this slot returns, and only
    // once.
    connect(&configurator, &DeviceConfigurator::backupCreationStateChanged, &recorder,
            [form, &pressedAgain](quorix::Configlet::BackupCreator::State state) {
                if (state != quorix::Configlet::BackupCreator::STATE_CREATING || pressedAgain)
                    return;
                pressedAgain = true;
                QTimer::singleShot(0, child<QPushButton>(*form, "createBackupButton"), &QPushButton::click);
            });
    // backup.hang keeps the unit busy while it makes the backup; both knobs are taken back at the
    // end.
    QVERIFY2(setKnobs({"backup.hang=1", "backup.size=300000"}), qPrintable(m_error));

    // the proposed name holds the minute it was made: not at the turn of one
    if (QTime::currentTime().second() >= 58)
        QTest::qWait(3000);
    // The name the file dialog must propose: the serial number of profile 0 and the current
    // minute, as backup_<serial>_<yyyy-MM-dd_HH-mm>.
    const QString proposed =
        QStringLiteral("backup_%1_%2")
            .arg(UnitProfile::forUnit(0).serialNumber,
                 QDateTime::currentDateTime().toString(QStringLiteral("yyyy-MM-dd_HH-mm")));
    // Typed without the extension; the file lands at saved, with .QX5200.ibn added.
    const QString typed = m_dir->filePath(QStringLiteral("visit"));
    const QString saved = typed + QStringLiteral(".QX5200.ibn");
    ModalDialogDriver driver(jobMs);
    driver.expectFileDialog(QStringLiteral("Choose name of backup file"), typed, proposed);
    // Expected between the file dialog and the success box, the stretch in which the second press
    // falls.
    driver.expectMessageBox(QStringLiteral("QX5200 - Create Backup"),
                            QStringLiteral("There is no send file transfer functionality available."));
    driver.expectMessageBox(QStringLiteral("Backup"),
                            QStringLiteral("Backup has been created successfully."));
    child<QPushButton>(*form, "createBackupButton")->click();
    QVERIFY2(driver.waitUntilDone(), qPrintable(driver.errorString()));
    QCOMPARE(status->text(), QStringLiteral("Status: Backup was successfully created."));
    QCOMPARE(statuses,
             (QStringList{"Status: connecting to " + u1Address + " ...", "Status: creating backup ...",
                          "Status: downloading file ...", "Status: Backup was successfully created."}));
    QFile file(saved);
    QVERIFY2(file.open(QIODevice::ReadOnly), qPrintable(saved));
    const QByteArray backup = file.readAll();
    // The last transfer line names the full backup size both times.
    QCOMPARE(transfers.constLast(),
             QStringLiteral("File transfer status: %1 of %1 bytes have been transfered").arg(backup.size()));
    // Compared as base64 because onUnit returns text; -w0 keeps it on one line.
    QCOMPARE(backup.toBase64(), onUnit(QStringLiteral("base64 -w0 /tmp/backup")).toLatin1());
    ScreenshotArtefacts::save(m_window.get(), testName, QStringLiteral("backup-created"));

    statuses.clear();
    transfers.clear();
    // The restore starts only once the configurator allows a backup job again.
    QTRY_VERIFY_WITH_TIMEOUT(configurator.canCreateOrRestoreBackup(), jobMs);
    // Restores the very file just saved.
    driver.expectFileDialog(QStringLiteral("Choose backup file"), saved);
    driver.expectMessageBox(QStringLiteral("Restore"),
                            QStringLiteral("Backup has been restored successfully."));
    child<QPushButton>(*form, "restoreBackupButton")->click();
    QVERIFY2(driver.waitUntilDone(), qPrintable(driver.errorString()));
    QCOMPARE(statuses,
             (QStringList{"Status: connecting to " + u1Address + " ...", "Status: uploading file ...",
                          "Status: restoring backup ...", "Status: Backup was successfully restored."}));
    QCOMPARE(transfers.constLast(),
             QStringLiteral("File transfer status: %1 of %1 bytes have been transfered").arg(backup.size()));
    // The unit received, byte for byte, the backup it had produced.
    QCOMPARE(onUnit(QStringLiteral("base64 -w0 /tmp/qx5200_backup.tar.gz")).toLatin1(), backup.toBase64());
    ScreenshotArtefacts::save(m_window.get(), testName, QStringLiteral("backup-restored"));
    QVERIFY2(setKnobs({"backup.hang", "backup.size"}), qPrintable(m_error));
    // Cancel closes the form.
    child<QPushButton>(*form, "cancelButton")->click();
    QVERIFY(!form->isVisible());
}

// The maintenance program replaced through the dialog on F11: the run on screen, then the new program
// answering the configuration search.
void tst_ConfigtoolNetns::maintenanceProgramUpdate() {
    // Builds the modified program from the one installed on U1.
    QVERIFY2(makeProgram(), qPrintable(m_error));
    // A refresh left by the previous slot may still run.
    QVERIFY(waitForSearch());
    UpdateDeviceConfiguratorDialog* dialog = openUpdateDialog();
    QVERIFY(dialog);
    auto* status = child<QLabel>(*dialog, "statusLabel");
    auto* bar = child<QProgressBar>(*dialog, "progressBar");
    QObject recorder;
    QStringList statuses;
    QStringList uploadBar;
    // Records the bar when the upload starts and again when installing begins, that is after the
    // upload.
    connect(dialog, &UpdateDeviceConfiguratorDialog::stateChanged, &recorder,
            [&](DeviceConfiguratorUpdater::State state) {
                // the bar as the upload starts, and as it has ended
                if (state == DeviceConfiguratorUpdater::STATE_UPLOADING) {
                    ScreenshotArtefacts::save(dialog, testName,
                                              QStringLiteral("maintenance-program-uploading"));
                } else if (state != DeviceConfiguratorUpdater::STATE_INSTALLING) {
                    return;
                }
                // "shown 0 of N" at the start, "hidden N of N" once the upload has ended.
                uploadBar << QStringLiteral("%1 %2 of %3")
                                 .arg(bar->isVisible() ? "shown" : "hidden")
                                 .arg(bar->value())
                                 .arg(bar->maximum());
            });
    // No box is expected for this run.
    ModalDialogDriver driver(jobMs);
    QVERIFY2(runUpdateDialog(*dialog, &statuses), qPrintable(m_error));
    ScreenshotArtefacts::save(dialog, testName, QStringLiteral("maintenance-program-updated"));
    QVERIFY2(driver.waitUntilDone(), qPrintable(driver.errorString()));
    // The five lines of a successful run, in order.
    QCOMPARE(statuses.join(u'|'),
             (QStringList{"Status: connecting to " + u1Address + " ...", "Status: preparing update ...",
                          "Status: uploading file ...", "Status: running update ...", updatedStatus})
                 .join(u'|'));
    const int size = int(QFileInfo(m_program).size());
    QCOMPARE(uploadBar, (QStringList{QStringLiteral("shown 0 of %1").arg(size),
                                     QStringLiteral("hidden %1 of %1").arg(size)}));
    QCOMPARE(status->text(), updatedStatus);
    // The log stays hidden when the run succeeded.
    QVERIFY(!child<QPlainTextEdit>(*dialog, "log")->isVisible());
    QFile installed(m_unit->directory() + unitProgram);
    QFile chosen(m_program);
    QVERIFY(installed.open(QIODevice::ReadOnly) && chosen.open(QIODevice::ReadOnly));
    // U1 now has the chosen program, byte for byte.
    QVERIFY(installed.readAll() == chosen.readAll());
    // the key known for U1's MAC is pinned for its address now as well
    QCOMPARE(m_hostKeys->knownFingerprint(HostKeyStore::ipIdentity(u1Address)), m_unit->hostKeyFingerprint());

    // the new program runs as the daemon and answers on its port, so a search lists U1 again
    QTRY_COMPARE_WITH_TIMEOUT(
        onUnit(
            QStringLiteral("test -e %1 && ss -lunH src %2:42000 | wc -l").arg(newProgramMarker, u1Address)),
        QStringLiteral("1"), jobMs);
    // Once the marker exists and exactly one UDP socket listens on U1's port 42000 (ss -lunH lists
    // listening UDP sockets without a header, wc -l counts them), a manual search must list U1
    // again.
    child<QPushButton>(*m_window, "searchButton")->click();
    QTRY_COMPARE_WITH_TIMEOUT(m_window->configurator().state(), DeviceConfigurator::SEARCHING, 1000);
    QVERIFY(waitForSearch());
    QVERIFY2(selectUnit(u1Address), qPrintable(m_error));
    // Hidden so that the next openUpdateDialog shows it anew.
    dialog->hide();
}

// U1 comes back with another host key: one question; Cancel keeps the store as it was, Accept pins the new
// key and the next attempt succeeds.
void tst_ConfigtoolNetns::changedHostKey() {
    QVERIFY2(selectUnit(u1Address), qPrintable(m_error));
    const QString known = m_unit->hostKeyFingerprint();
    // Earlier connections pinned U1's key under its MAC identity.
    QCOMPARE(m_hostKeys->knownFingerprint(identityOfU1()), known);
    // U1 now offers a new key; the two fingerprints must differ.
    QVERIFY2(m_unit->replaceHostKey(), qPrintable(m_unit->errorString()));
    const QString offered = m_unit->hostKeyFingerprint();
    QVERIFY(offered != known);
    QFile store(m_hostKeys->path());
    QVERIFY(store.open(QIODevice::ReadOnly));
    // The store's bytes before the question, to check that Cancel leaves them untouched.
    const QByteArray before = store.readAll();
    store.close();
    // The exact question text the box must show.
    const QString question =
        QStringLiteral("The unit %1 offered another host key than the one known for it.\n\n"
                       "Known key: %2\nOffered key: %3\n\nKnown keys are kept in %4.")
            .arg(identityOfU1(), known, offered, m_hostKeys->path());

    auto* open = child<QPushButton>(details(), "updateFirmwareButton");
    // A worker from the previous slot may still hold U1.
    QTRY_VERIFY_WITH_TIMEOUT(open->isEnabled(), jobMs);
    FirmwareUpdateForm* form = openFirmwareForm();
    QVERIFY(form);
    auto* status = child<QLabel>(*form, "statusLabel");
    child<QLineEdit>(*form, "sourceFileEdit")->setText(m_bundle);
    ModalDialogDriver driver(jobMs);
    // Cancel refuses the offered key.
    driver.expectMessageBox(QStringLiteral("Host Key Changed"), question, QMessageBox::Cancel);
    child<QPushButton>(*form, "submitButton")->click();
    QVERIFY2(driver.waitUntilDone(), qPrintable(driver.errorString()));
    // The attempt ends with an error status once the configurator is ready again.
    QTRY_VERIFY_WITH_TIMEOUT(m_window->configurator().isReady() && status->text().startsWith("Error "),
                             jobMs);
    // no other box follows for this attempt
    QTest::qWait(500);
    QVERIFY2(driver.waitUntilDone(), qPrintable(driver.errorString()));
    ScreenshotArtefacts::save(m_window.get(), testName, QStringLiteral("host-key-cancelled"));
    // without a box, the status line is where the user reads how the attempt ended
    QCOMPARE(status->text(), QStringLiteral("Error 4097: connecting to host failed"));
    QVERIFY(status->isVisible());
    QVERIFY(store.open(QIODevice::ReadOnly));
    // Byte for byte as before: Cancel pinned nothing.
    QCOMPARE(store.readAll(), before);
    store.close();

    // Yes accepts the key; this attempt still ends with an error status, but the key is pinned.
    driver.expectMessageBox(QStringLiteral("Host Key Changed"), question, QMessageBox::Yes);
    child<QPushButton>(*form, "submitButton")->click();
    QVERIFY2(driver.waitUntilDone(), qPrintable(driver.errorString()));
    QTRY_VERIFY_WITH_TIMEOUT(m_window->configurator().isReady() && status->text().startsWith("Error "),
                             jobMs);
    // The store now knows the offered key under U1's MAC identity.
    QCOMPARE(m_hostKeys->knownFingerprint(identityOfU1()), offered);

    // A third attempt asks nothing and updates the firmware again.
    driver.expectMessageBox(QStringLiteral("Firmware Update"),
                            QStringLiteral("Firmware has been updated successfully."));
    child<QPushButton>(*form, "submitButton")->click();
    QVERIFY2(driver.waitUntilDone(), qPrintable(driver.errorString()));
    // The form closes after success.
    QVERIFY(!form->isVisible());
    ScreenshotArtefacts::save(m_window.get(), testName, QStringLiteral("host-key-accepted"));
}

// The dialog meets U1's new host key: one question with the key pinned for its address and the offered one;
// Cancel keeps the store as it was and shows the error, Accept pins the offered key and the next run
// succeeds.
void tst_ConfigtoolNetns::maintenanceProgramHostKey() {
    // Relies on maintenanceProgramUpdate having run and left m_program and the IP-pinned key.
    QVERIFY2(!m_program.isEmpty(), "needs the program of maintenanceProgramUpdate()");
    // The dialog's key is pinned by IP identity, unlike the firmware form's MAC identity.
    const QString identity = HostKeyStore::ipIdentity(u1Address);
    const QString known = m_hostKeys->knownFingerprint(identity);
    QVERIFY(!known.isEmpty());
    // U1 now offers yet another key than the one pinned for its address.
    QVERIFY2(m_unit->replaceHostKey(), qPrintable(m_unit->errorString()));
    const QString offered = m_unit->hostKeyFingerprint();
    QVERIFY(offered != known);
    QFile store(m_hostKeys->path());
    QVERIFY(store.open(QIODevice::ReadOnly));
    const QByteArray before = store.readAll();
    store.close();
    const QString question =
        QStringLiteral("The unit %1 offered another host key than the one known for it.\n\n"
                       "Known key: %2\nOffered key: %3\n\nKnown keys are kept in %4.")
            .arg(identity, known, offered, m_hostKeys->path());

    UpdateDeviceConfiguratorDialog* dialog = openUpdateDialog();
    QVERIFY(dialog);
    auto* status = child<QLabel>(*dialog, "statusLabel");
    auto* log = child<QPlainTextEdit>(*dialog, "log");
    const QString connecting = "Status: connecting to " + u1Address + " ...";
    QStringList statuses;
    // Width before the run, compared after the long error line.
    const int width = dialog->width();
    ModalDialogDriver driver(jobMs);
    driver.expectMessageBox(QStringLiteral("Host Key Changed"), question, QMessageBox::Cancel);
    QVERIFY2(runUpdateDialog(*dialog, &statuses), qPrintable(m_error));
    QVERIFY2(driver.waitUntilDone(), qPrintable(driver.errorString()));
    ScreenshotArtefacts::save(dialog, testName, QStringLiteral("maintenance-program-host-key-cancelled"));
    const QString error = QStringLiteral("Error 4097: connecting to host failed");
    // The refused key stops the run after the first status.
    QCOMPARE(statuses, QStringList{connecting});
    QCOMPARE(status->text(), error);
    // the long error lines wrap instead of widening the dialog
    QCOMPARE(dialog->width(), width);
    // On failure the log is shown, with the reason before the status line.
    QVERIFY(log->isVisible());
    // the reason first
    QCOMPARE(log->toPlainText(),
             QStringLiteral("Error 4104: host key of %1 has changed (known %2, offered %3) - if the unit was "
                            "replaced or re-installed, accept the new key or remove its line from %4\n%5")
                 .arg(identity, known, offered, m_hostKeys->path(), error));
    QVERIFY(store.open(QIODevice::ReadOnly));
    // Cancel left the store unchanged.
    QCOMPARE(store.readAll(), before);
    store.close();

    // Each run reopens the same dialog; runUpdateDialog clears statuses.
    dialog = openUpdateDialog();
    QVERIFY(dialog);
    driver.expectMessageBox(QStringLiteral("Host Key Changed"), question, QMessageBox::Yes);
    QVERIFY2(runUpdateDialog(*dialog, &statuses), qPrintable(m_error));
    QVERIFY2(driver.waitUntilDone(), qPrintable(driver.errorString()));
    // Accepting the key does not save this run; it still ends with the error.
    QCOMPARE(status->text(), error);
    // The offered key is now pinned for the address.
    QCOMPARE(m_hostKeys->knownFingerprint(identity), offered);

    dialog = openUpdateDialog();
    QVERIFY(dialog);
    // The third run meets the pinned key and asks nothing.
    QVERIFY2(runUpdateDialog(*dialog, &statuses), qPrintable(m_error));
    QVERIFY2(driver.waitUntilDone(), qPrintable(driver.errorString()));
    ScreenshotArtefacts::save(dialog, testName, QStringLiteral("maintenance-program-host-key-accepted"));
    // nothing of the failed runs before
    QCOMPARE(statuses.constFirst(), connecting);
    QCOMPARE(statuses.constLast(), updatedStatus);
    QCOMPARE(status->text(), updatedStatus);
    // Success hides the log again.
    QVERIFY(!log->isVisible());
    dialog->hide();
}

// 300 units behind the second link, found by one search: each listed once.
void tst_ConfigtoolNetns::plantScale() {
    // Window and units go first, so the plant's are the only units; the topology and the host-key
    // store stay.
    m_window.reset();
    m_neighbour.reset();
    m_foreignUnit.reset();
    m_unit.reset();

    rlimit limit{};
    QVERIFY(::getrlimit(RLIMIT_NOFILE, &limit) == 0);
    // The soft limit is raised to the hard one, the most an unprivileged process may set.
    limit.rlim_cur = limit.rlim_max;
    QVERIFY(::setrlimit(RLIMIT_NOFILE, &limit) == 0);
    // 300 × 5 + 256 = 1756 descriptors at least.
    const rlim_t needed = plantUnits * descriptorsPerUnit + reservedDescriptors;
    // An unlimited hard limit always passes; a smaller one than needed skips the test with the
    // numbers.
    if (limit.rlim_cur != RLIM_INFINITY && limit.rlim_cur < needed)
        QSKIP(qPrintable(QStringLiteral("%1 units need %2 file descriptors, the hard limit is %3")
                             .arg(plantUnits)
                             .arg(needed)
                             .arg(limit.rlim_cur)));
    const QString unitNs = m_topology->unitNamespaces().value(1);
    QVERIFY2(m_topology->link(1, unitNs, QStringLiteral("10.232.0.1/16"), QString()),
             qPrintable(m_topology->errorString()));
    const QHostAddress first(QStringLiteral("10.232.1.1"));
    QStringList commands;
    QList<UnitProfile> profiles;
    for (int index = 0; index < plantUnits; ++index) {
        UnitProfile profile = UnitProfile::forUnit(index);
        profile.address = UnitProfile::unitAddress(first, index);
        profile.prefixLength = 16;
        profile.subnetMask = QStringLiteral("255.255.0.0");
        profile.monitoringModules = 0;
        profiles << profile;
        commands << QStringLiteral("addr add %1/16 dev qxu1").arg(profile.address.toString());
    }
    // All 300 address commands run as one batch in the plant's namespace.
    QVERIFY2(m_topology->ipBatch(unitNs, commands), qPrintable(m_topology->errorString()));
    // The plant's thread belongs to this slot: its destructor stops the units when the slot
    // returns, also after a failed check.
    UnitThread plant(unitNs, profiles, {"10.232.0.0/16"});
    QVERIFY2(plant.startUnits(), qPrintable(plant.errorString()));

    // When the window's event loop stood still, while the list fills and around it: a timer of 1 ms
    // that comes late says how long (where the kernel's timers tick every 10 ms, it comes 10 ms late
    // anyway).
    QElapsedTimer clock;
    // -1 until the moment has happened.
    qint64 searchStartedMs = -1;
    qint64 searchEndedMs = -1;
    qint64 firstItemMs = -1;
    qint64 lastItemMs = -1;
    qint64 lastTickMs = -1;
    double lastTickCpuMs = 0;
    double firstItemCpuMs = 0;
    double lastItemCpuMs = 0;
    QStringList stalls;
    QTimer ticker;
    ticker.setTimerType(Qt::PreciseTimer);
    ticker.setInterval(1);
    // Gaps of 20 ms or more between ticks are logged with the thread CPU they took: ticks at 1000
    // and 1035 ms with 2.0 ms of CPU between give "35 ms at 1000 (2.0 ms busy)".
    connect(&ticker, &QTimer::timeout, this, [&] {
        const qint64 now = clock.elapsed();
        const double cpu = threadCpuMs();
        if (lastTickMs >= 0 && now - lastTickMs >= 20)
            stalls << QStringLiteral("%1 ms at %2 (%3 ms busy)")
                          .arg(now - lastTickMs)
                          .arg(lastTickMs)
                          .arg(cpu - lastTickCpuMs, 0, 'f', 1);
        lastTickMs = now;
        lastTickCpuMs = cpu;
    });
    // A fresh window, shown only after the clock starts, so its start-up search is timed from the
    // beginning.
    MainWindow window;
    // The visit's host-key store is reused.
    window.configurator().setHostKeyStore(m_hostKeys);
    connect(
        &window.configurator(),
        qOverload<DeviceConfigurator::State, DeviceConfigurator::State>(&DeviceConfigurator::stateChanged),
        this, [&](DeviceConfigurator::State state) {
            // The first non-SEARCHING state after a search start marks its end; searchEndedMs is
            // set only once.
            if (state == DeviceConfigurator::SEARCHING)
                searchStartedMs = clock.elapsed();
            else if (searchStartedMs >= 0 && searchEndedMs < 0)
                searchEndedMs = clock.elapsed();
        });
    auto* units = child<QListWidget>(window, "deviceListWidget");
    // Each inserted row moves the last-item time; the first one also sets the first-item time.
    connect(units->model(), &QAbstractItemModel::rowsInserted, this, [&] {
        lastItemMs = clock.elapsed();
        lastItemCpuMs = threadCpuMs();
        if (firstItemMs < 0) {
            firstItemMs = lastItemMs;
            firstItemCpuMs = lastItemCpuMs;
        }
    });
    // Started before show(), so every time is relative to the window appearing.
    clock.start();
    ticker.start();
    window.show();
    // Waits for the end of the start-up search, with 10 s more than the usual slack.
    QTRY_VERIFY_WITH_TIMEOUT(searchEndedMs >= 0, searchEndsMs + 10000);
    // the answers that are still queued
    QTest::qWait(1000);
    ticker.stop();
    ScreenshotArtefacts::save(&window, testName, QStringLiteral("plant"));
    // Timing is only logged; the checks below are about the list.
    qInfo(
        "%d of %d units listed; search window %lld to %lld ms, items from %lld to %lld ms (the last %+lld ms "
        "after the window, %.1f ms of the window's thread); stalls of 20 ms or more: %s",
        int(units->count()), plantUnits, static_cast<long long>(searchStartedMs),
        static_cast<long long>(searchEndedMs), static_cast<long long>(firstItemMs),
        static_cast<long long>(lastItemMs), static_cast<long long>(lastItemMs - searchEndedMs),
        lastItemCpuMs - firstItemCpuMs, qPrintable(stalls.join(QStringLiteral(", "))));
    // Exactly 300 rows.
    QCOMPARE(units->count(), plantUnits);
    QSet<QString> shown;
    for (int row = 0; row < units->count(); ++row)
        shown.insert(units->item(row)->text().section(u'\n', 0, 0));
    // 300 distinct first lines, so no unit is listed twice.
    QCOMPARE(shown.size(), plantUnits);
    // Both the first and the last plant address are present.
    QVERIFY(shown.contains("IP: " + first.toString()));
    QVERIFY(shown.contains("IP: " + profiles.constLast().address.toString()));
}

// Creates the QApplication the widgets need and runs the slots in declaration order.
QTEST_MAIN(tst_ConfigtoolNetns)
#include "tst_configtool_netns.moc"
