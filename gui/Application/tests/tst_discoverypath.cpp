// The discovery chain end to end on loopback: Scanlet -> ScanletComposite -> QX5200NetFinder, searching
// 127.0.0.1:42001 where this test's responder answers for simulated units, and the device manager on the
// chain turning the added and removed notices into device objects.
#include "device/Device.h"
#include "device/DeviceConnection.h"
#include "device/DeviceManager.h"

#include "scanlet/Scanlet.h"
#include "scanlet/ScanletComposite.h"
#include "scanlet/qx5200/QX5200NetFinder.h"

#include "testsupport/LoopbackBlock.h"
#include "testsupport/MemoryAppender.h"
#include "testsupport/SearchPort.h"

#include "unitsim/DiscoveryResponder.h"
#include "unitsim/UnitSimulator.h"

#include <QPointer>
#include <QSignalSpy>
#include <QTest>
#include <QTimer>

#include <memory>
#include <vector>

using quorix::Application::Device;
using quorix::Application::DeviceConnection;
using quorix::Application::DeviceManager;
using quorix::Scanlet::DeviceIdentification;
using quorix::Scanlet::DeviceInfoPtrList;
using quorix::Scanlet::QX5200NetFinder;
using quorix::Scanlet::Scanlet;
using quorix::Scanlet::ScanletComposite;
using quorix::Simulator::DiscoveryResponder;
using quorix::Simulator::FailureMode;
using quorix::Simulator::UnitProfile;
using quorix::Simulator::UnitSimulator;
using quorix::testsupport::LoopbackBlock;

Q_DECLARE_METATYPE(FailureMode)

namespace {

constexpr quint32 SEARCH_MS = 300;
constexpr int WAIT_MS = 10000;
constexpr int BURST_UNITS = 300;
const char* const LOGGER = "quorix.Application.DeviceManager";

// The discovery chain as the application builds it, with the device manager on top.
struct Chain {
    QX5200NetFinder finder;
    ScanletComposite composite;
    Scanlet scanlet;
    DeviceManager manager;

    bool init() {
        composite.addScanlet(&finder);
        scanlet.setScanlet(&composite);
        manager.setScanlet(&scanlet);
        return scanlet.init();
    }
    // One search cycle through the chain; false when the finder never reported.
    bool search() {
        QSignalSpy done(&finder, &QX5200NetFinder::searchResultReceived);
        scanlet.sendSearchRequest(SEARCH_MS);
        return done.wait(WAIT_MS);
    }
    ~Chain() {
        scanlet.done();
        for (const QSharedPointer<Device>& device : manager.deviceList())
            device->findChild<DeviceConnection*>()->done();
    }
};

QString deviceText(const UnitProfile& profile) {
    return QStringLiteral("%1, id: %2, ip: %3")
        .arg(profile.name, QString::number(profile.address.toIPv4Address()), profile.address.toString());
}

} // namespace

class tst_DiscoveryPath : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void initTestCase() {
        m_log = quorix::testsupport::configureQuietLogging(log4cxx::Level::getDebug());
        QCOMPARE(qEnvironmentVariable("QUORIX_DISCOVERY_INTERFACES"), QStringLiteral("lo"));
        QUORIX_SKIP_IF_SEARCH_PORT_BUSY();
    }
    void init() { m_log->clear(); }
    void cleanup() {
        m_chain.reset();
        m_responder.reset();
        m_units.clear();
        m_profiles.clear();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }

    void firstSearchCreatesOneDevicePerUnit();
    void unitsFallingSilent_data();
    void unitsFallingSilent();
    void burstOfAnswers();
    void unitsLeaveTheList_data();
    void unitsLeaveTheList();
    void brokenAnswersMakeNoDevice_data();
    void brokenAnswersMakeNoDevice();

private:
    // Starts units on hosts 1..count of this test's block, the responder answering for them, and the chain.
    bool startUnits(int count);
    UnitSimulator& unit(int index) { return *m_units.at(size_t(index)); }
    QSharedPointer<Device> deviceOf(int index) {
        return m_chain->manager.device(unit(index).profile().address.toIPv4Address());
    }
    // The manager's lines inside its notice handling are indented by one block level.
    bool logged(const char* level, const QString& text) const {
        for (const quorix::testsupport::LogEvent& event : m_log->events()) {
            if (event.level == level && event.logger == LOGGER &&
                QString::fromStdString(event.message).trimmed() == text)
                return true;
        }
        return false;
    }
    bool connectDevice(int index) {
        const QSharedPointer<Device> device = deviceOf(index);
        device->findChild<DeviceConnection*>()->setReconnectDelaysForTesting(20, 160);
        device->activateDeviceConnection();
        return QTest::qWaitFor([&device] { return device->isConnected(); }, WAIT_MS);
    }

    quorix::testsupport::MemoryAppenderPtr m_log;
    std::vector<std::unique_ptr<UnitSimulator>> m_units;
    std::vector<UnitProfile> m_profiles;
    std::unique_ptr<DiscoveryResponder> m_responder;
    std::unique_ptr<Chain> m_chain;
    QString m_error;
};

bool tst_DiscoveryPath::startUnits(int count) {
    m_responder = std::make_unique<DiscoveryResponder>();
    for (int host = 1; host <= count; ++host) {
        UnitProfile profile = UnitProfile::forUnit(host - 1);
        profile.address = LoopbackBlock::forThisTest().address(host);
        profile.monitoringModules = 0;
        auto simulator = std::make_unique<UnitSimulator>(profile);
        if (!simulator->start()) {
            m_error = simulator->errorString();
            return false;
        }
        m_responder->addProfile(&simulator->profile(), &simulator->failures());
        m_units.push_back(std::move(simulator));
    }
    if (!m_responder->start()) {
        m_error = m_responder->errorString();
        return false;
    }
    m_chain = std::make_unique<Chain>();
    m_error = QStringLiteral("the discovery chain did not initialise");
    return m_chain->init();
}

void tst_DiscoveryPath::firstSearchCreatesOneDevicePerUnit() {
    QVERIFY2(startUnits(2), qPrintable(m_error));
    DeviceManager& manager = m_chain->manager;
    QSignalSpy changed(&manager, &DeviceManager::devicesChanged);
    QSignalSpy states(&manager, &DeviceManager::deviceConnectionStateChanged);

    QVERIFY(m_chain->search());
    QCOMPARE(m_responder->searchRequests(), 1);
    QCOMPARE(changed.size(), 1);
    QCOMPARE(manager.numberOfDevices(), 2u);
    for (int index = 0; index < 2; ++index) {
        const QSharedPointer<Device> device = deviceOf(index);
        QVERIFY(device);
        QCOMPARE(device->deviceName(), unit(index).profile().name);
        QCOMPARE(device->deviceInfo()->getSerialNumber(), unit(index).profile().serialNumber);
        QCOMPARE(device->getConnectState(), Device::eDisconnected_initial);
    }

    // The devices' connection states reach the manager's listeners with the unit's id.
    QVERIFY(connectDevice(0));
    const DeviceIdentification id = unit(0).profile().address.toIPv4Address();
    QList<Device::CONNECT_STATE> relayed;
    for (const QList<QVariant>& arguments : states) {
        QCOMPARE(arguments.at(1).value<DeviceIdentification>(), id);
        relayed.append(arguments.at(0).value<Device::CONNECT_STATE>());
    }
    QCOMPARE(relayed, (QList<Device::CONNECT_STATE>{Device::eConnecting, Device::eConnected}));
    QCOMPARE(changed.size(), 1);
}

void tst_DiscoveryPath::unitsFallingSilent_data() {
    QTest::addColumn<FailureMode>("mode");
    QTest::addColumn<bool>("lost"); // declared lost by the notice after the one that missed it

    QTest::newRow("searches unanswered, link alive") << FailureMode::SearchSilent << false;
    QTest::newRow("silent, keep-alive broken") << FailureMode::Silent << true;
}

// Unit 0 is connected, unit 1 never was; both stop answering searches. Unit 0's link either goes on
// working or stops answering too.
void tst_DiscoveryPath::unitsFallingSilent() {
    QFETCH(FailureMode, mode);
    QFETCH(bool, lost);
    QVERIFY2(startUnits(2), qPrintable(m_error));
    DeviceManager& manager = m_chain->manager;
    QVERIFY(m_chain->search());
    QVERIFY(connectDevice(0));
    const QSharedPointer<Device> connected = deviceOf(0);
    QPointer<Device> neverConnected = deviceOf(1).get();
    QSignalSpy changed(&manager, &DeviceManager::devicesChanged);
    QSignalSpy states(&manager, &DeviceManager::deviceConnectionStateChanged);
    const QString suspected = QStringLiteral("QX5200 device (%1) is connected but could not be found - maybe "
                                             "connection has been lost?");
    const QString lostText = QStringLiteral("connection to device (%1) has been lost");
    const QString unit0 = deviceText(unit(0).profile());

    unit(0).setFailureMode(mode);
    unit(1).setFailureMode(FailureMode::SearchSilent);
    QVERIFY(m_chain->search());
    QCOMPARE(changed.size(), 1);
    // The connected unit is only suspected: kept and still connected.
    QVERIFY2(logged("WARN", suspected.arg(unit0)), m_log->dump().c_str());
    QVERIFY(!logged("WARN", lostText.arg(unit0)));
    QCOMPARE(deviceOf(0), connected);
    QVERIFY(connected->isConnected());
    // The never connected one goes at once.
    QCOMPARE(manager.numberOfDevices(), 1u);
    QVERIFY(!deviceOf(1));
    QVERIFY(!logged("WARN", suspected.arg(deviceText(unit(1).profile()))));
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    QVERIFY(neverConnected.isNull());
    if (lost)
        QTRY_VERIFY_WITH_TIMEOUT(!connected->isConnectionAlive(), WAIT_MS);

    // The next change notice (unit 1 answers again) finds unit 0 still missing.
    m_log->clear();
    unit(1).resume();
    QVERIFY(m_chain->search());
    QCOMPARE(changed.size(), 2);
    QVERIFY(deviceOf(1));
    QVERIFY(deviceOf(1).get() != static_cast<Device*>(neverConnected)); // a new device object
    QCOMPARE(deviceOf(0), connected);
    QVERIFY2(logged("WARN", lostText.arg(unit0)) == lost, m_log->dump().c_str());
    QCOMPARE(
        logged("DEBUG",
               QStringLiteral("device (%1) was not found, but its connection is alive: kept").arg(unit0)),
        !lost);
    QList<Device::CONNECT_STATE> afterLoss;
    for (const QList<QVariant>& arguments : states)
        afterLoss.append(arguments.at(0).value<Device::CONNECT_STATE>());
    QCOMPARE(afterLoss.contains(Device::eDisconnected_broken), lost);
    if (!lost) {
        // A link that works is never torn down by discovery, however many notices miss the unit.
        QVERIFY(connected->isConnected());
        m_log->clear();
        unit(1).setFailureMode(FailureMode::SearchSilent);
        QVERIFY(m_chain->search());
        QCOMPARE(changed.size(), 3);
        QVERIFY(!logged("WARN", lostText.arg(unit0)));
        QVERIFY(connected->isConnected());
        QVERIFY(states.isEmpty());
        unit(1).resume();
        QVERIFY(m_chain->search());
    }

    // Both answer again: the connected unit keeps its device object and is not declared lost again.
    unit(0).resume();
    QTRY_VERIFY_WITH_TIMEOUT(connected->isConnected() && connected->isConnectionAlive(), WAIT_MS);
    m_log->clear();
    QVERIFY(m_chain->search());
    QCOMPARE(manager.numberOfDevices(), 2u);
    QCOMPARE(deviceOf(0), connected);
    QVERIFY(connected->isConnected());
    QVERIFY(!logged("WARN", lostText.arg(unit0)));
}

// Every answer is queued before the finder reads the first one: all must fit into the search socket's
// receive buffer. The profiles only name their addresses; nothing is sent to them.
void tst_DiscoveryPath::burstOfAnswers() {
    std::vector<UnitProfile>& profiles = m_profiles;
    profiles.reserve(BURST_UNITS);
    const QHostAddress first = LoopbackBlock::forThisTest().address(LoopbackBlock::FIRST_HOST);
    for (int index = 0; index < BURST_UNITS; ++index) {
        profiles.push_back(UnitProfile::forUnit(index));
        profiles.back().address = UnitProfile::unitAddress(first, index);
    }
    m_responder = std::make_unique<DiscoveryResponder>();
    for (const UnitProfile& profile : profiles)
        m_responder->addProfile(&profile);
    QVERIFY2(m_responder->start(), qPrintable(m_responder->errorString()));
    m_chain = std::make_unique<Chain>();
    QVERIFY(m_chain->init());
    // Nothing per answer in the log: the burst is about the socket.
    m_log = quorix::testsupport::configureQuietLogging(log4cxx::Level::getWarn());
    QSignalSpy found(&m_chain->finder, &QX5200NetFinder::newDeviceFound);
    QSignalSpy added(&m_chain->scanlet, &Scanlet::foundDevicesChanged);
    QSignalSpy changed(&m_chain->manager, &DeviceManager::devicesChanged);

    QVERIFY(m_chain->search());
    m_log = quorix::testsupport::configureQuietLogging(log4cxx::Level::getDebug());
    QCOMPARE(m_responder->searchRequests(), 1);
    QCOMPARE(found.size(), BURST_UNITS);
    QCOMPARE(added.size(), 1);
    QCOMPARE(added.at(0).at(0).value<DeviceInfoPtrList>().size(), BURST_UNITS);
    // The devices come in slices, one per turn of the event loop, each announced.
    QVERIFY(m_chain->manager.numberOfDevices() > 0);
    QVERIFY(m_chain->manager.numberOfDevices() <= unsigned(DeviceManager::DEVICES_PER_TURN));
    QTRY_COMPARE(m_chain->manager.numberOfDevices(), unsigned(BURST_UNITS));
    QVERIFY(changed.size() >=
            (BURST_UNITS + DeviceManager::DEVICES_PER_TURN - 1) / DeviceManager::DEVICES_PER_TURN);
    for (const UnitProfile& profile : profiles) {
        const QSharedPointer<Device> device = m_chain->manager.device(profile.address.toIPv4Address());
        QVERIFY2(device, qPrintable(profile.address.toString()));
        QCOMPARE(device->deviceName(), profile.name);
    }
}

void tst_DiscoveryPath::unitsLeaveTheList_data() {
    QTest::addColumn<bool>("overlapping");

    QTest::newRow("one request") << false;
    QTest::newRow("a second request while the search runs") << true;
}

// Two units answer the first search only: the next search reports both removed, also when another
// request comes while it runs.
void tst_DiscoveryPath::unitsLeaveTheList() {
    QFETCH(bool, overlapping);
    QVERIFY2(startUnits(2), qPrintable(m_error));
    QVERIFY(m_chain->search());
    QCOMPARE(m_chain->manager.numberOfDevices(), 2u);
    unit(0).setFailureMode(FailureMode::SearchSilent);
    unit(1).setFailureMode(FailureMode::SearchSilent);
    QSignalSpy changed(&m_chain->scanlet, &Scanlet::foundDevicesChanged);
    if (overlapping)
        QTimer::singleShot(SEARCH_MS / 2, &m_chain->scanlet,
                           [this] { m_chain->scanlet.sendSearchRequest(SEARCH_MS); });

    QVERIFY(m_chain->search());
    QTest::qWait(int(SEARCH_MS)); // a search the second request might have started ends too
    QCOMPARE(changed.size(), 1);
    QCOMPARE(changed.at(0).at(1).value<DeviceInfoPtrList>().size(), 2);
    QCOMPARE(m_chain->scanlet.getNumberFoundDevices(), quint16(0));
    QCOMPARE(m_chain->manager.numberOfDevices(), 0u);
}

void tst_DiscoveryPath::brokenAnswersMakeNoDevice_data() {
    QTest::addColumn<FailureMode>("mode");

    QTest::newRow("header without body") << FailureMode::SearchHeaderOnly;
    QTest::newRow("body cut in half") << FailureMode::SearchTruncated;
}

// Unit 0 answers with a broken datagram, unit 1 as it should: only unit 1 becomes a device.
void tst_DiscoveryPath::brokenAnswersMakeNoDevice() {
    QFETCH(FailureMode, mode);
    QVERIFY2(startUnits(2), qPrintable(m_error));
    unit(0).setFailureMode(mode);
    QSignalSpy found(&m_chain->finder, &QX5200NetFinder::newDeviceFound);

    QVERIFY(m_chain->search());
    QCOMPARE(m_responder->searchRequests(), 1);
    QCOMPARE(found.size(), 1);
    QCOMPARE(m_chain->manager.numberOfDevices(), 1u);
    QVERIFY(deviceOf(1));
    QVERIFY(!deviceOf(0));
    QVERIFY(!m_chain->manager.device(0)); // no unit at 0.0.0.0
    int refused = 0;
    for (const quorix::testsupport::LogEvent& event : m_log->events())
        refused += event.level == "WARN" && event.logger == "quorix.Scanlet.QX5200NetFinder" &&
                   QString::fromStdString(event.message).trimmed() ==
                       QLatin1String("device info could not be extracted from search response message");
    QVERIFY2(refused == 1, m_log->dump().c_str());
}

QTEST_GUILESS_MAIN(tst_DiscoveryPath)
#include "tst_discoverypath.moc"
