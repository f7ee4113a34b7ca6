// A unit restarted by a firmware update, then power-cycled, with a device object of the Application library
// connected to it all along: the connection comes back without anyone asking for it. The unit is the
// simulated unit's SSH side in a namespace that tools/netns-run creates for this test.
#include "configlet/DeviceConfigurator.h"
#include "configlet/ssh/HostKeyStore.h"
#include "configlet/ssh/SshClient.h"

#include "QX5200Protocol/messages/general/CIdentification.h"
#include "device/Device.h"
#include "device/DeviceConnection.h"

#include "testsupport/MemoryAppender.h"
#include "testsupport/NetnsTopology.h"
#include "testsupport/UnitSshFixture.h"

#include <QProcess>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTest>

#include <memory>

using quorix::Application::Device;
using quorix::Application::DeviceConnection;
using quorix::Configlet::DeviceConfigurator;
using quorix::Configlet::HostKeyStore;
using quorix::Configlet::SshClient;
using quorix::Scanlet::DeviceInfoPtr;
using quorix::testsupport::NetnsTopology;
using quorix::testsupport::UnitSshFixture;

namespace {

const QString unitAddress = QStringLiteral("10.231.1.2");

} // namespace

class tst_UnitRestartNetns : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void initTestCase();
    void cleanupTestCase();

    void restartedByUpdate();
    void powerCycled();

private:
    // Waits until the device has lost its connection after `since` state changes and is connected again,
    // with data from the unit after that.
    bool reconnected(qsizetype since, int timeoutMs);
    QString bundleVersion();
    QByteArray statesText() const;

    quorix::testsupport::MemoryAppenderPtr m_log;
    std::unique_ptr<NetnsTopology> m_topology;
    std::unique_ptr<UnitSshFixture> m_unit;
    QTemporaryDir m_dir;
    QSharedPointer<Device> m_device;
    DeviceConnection* m_connection = nullptr;
    std::unique_ptr<DeviceConfigurator> m_configurator;
    QList<int> m_states;
    int m_connected = 0;
    int m_clientConfigurations = 0;
    int m_datagrams = 0;
};

void tst_UnitRestartNetns::initTestCase() {
    QString reason;
    QVERIFY2(NetnsTopology::verifyIsolated(&reason), qPrintable(reason));
    qputenv("QUORIX_DISCOVERY_INTERFACES", QByteArray());
    m_log = quorix::testsupport::configureQuietLogging(log4cxx::Level::getDebug());
    SshClient::setDefaultTimeouts(10000, 10000);
    QVERIFY2(m_dir.isValid(), qPrintable(m_dir.errorString()));
    m_topology = std::make_unique<NetnsTopology>();
    QVERIFY2(m_topology->link(0, m_topology->unitNamespaces().value(0), QStringLiteral("10.231.1.1/24"),
                              unitAddress + QStringLiteral("/24")),
             qPrintable(m_topology->errorString()));
    m_unit = std::make_unique<UnitSshFixture>(m_topology->unitNamespaces().value(0),
                                              UnitSshFixture::Addresses{QHostAddress(unitAddress), {}, {}});
    QVERIFY(m_unit->setKnob(QStringLiteral("autostart"), QStringLiteral("")));
    QVERIFY(m_unit->setKnob(QStringLiteral("update.step-delay"), QStringLiteral("0")));
    QVERIFY2(m_unit->start(), qPrintable(m_unit->errorString()));

    // the device object as the device manager holds it, with the default reconnect timings
    auto info = DeviceInfoPtr::create();
    info->setDeviceIP(QHostAddress(unitAddress));
    info->setDeviceName(QStringLiteral("restarting unit"));
    m_device = QSharedPointer<Device>(new Device, &QObject::deleteLater);
    QVERIFY(m_device->init(info, nullptr));
    m_connection = m_device->findChild<DeviceConnection*>();
    QVERIFY(m_connection);
    connect(m_device.get(), &Device::onConnectionStateChanged, this,
            [this](Device::CONNECT_STATE state) { m_states << int(state); });
    connect(m_connection, &DeviceConnection::deviceConnected, this, [this] { ++m_connected; });
    connect(m_connection, &DeviceConnection::sendClientConfigurationMessage, this,
            [this] { ++m_clientConfigurations; });
    connect(m_connection, &DeviceConnection::newUdpDataReceived, this, [this] { ++m_datagrams; });
    m_device->activateDeviceConnection();
    QTRY_VERIFY_WITH_TIMEOUT(m_device->isConnected(), 10000);
    QTRY_VERIFY_WITH_TIMEOUT(m_datagrams > 0, 10000);
    QVERIFY2(m_log->contains("DEBUG", "quorix.Application.DeviceConnection",
                             "tcp keep-alive probes for 10.231.1.2: idle 4 s, interval 2 s, count 10"),
             m_log->dump().c_str());

    m_configurator = std::make_unique<DeviceConfigurator>();
    m_configurator->setHostKeyStore(
        QSharedPointer<HostKeyStore>::create(m_dir.filePath(QStringLiteral("unit-host-keys"))));
    QVERIFY(m_configurator->findDevices());
    QTRY_VERIFY_WITH_TIMEOUT(m_configurator->isReady(), DeviceConfigurator::searchDurationMs + 2000);
    for (const DeviceInfoPtr& record : m_configurator->foundDevices()) {
        if (record->getDeviceIP().toString() == unitAddress)
            m_configurator->setCurrentDevice(record);
    }
    QVERIFY2(m_configurator->currentDevice(), m_log->dump().c_str());
}

void tst_UnitRestartNetns::cleanupTestCase() {
    m_configurator.reset();
    m_device.reset();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    m_unit.reset();
    m_topology.reset();
}

QByteArray tst_UnitRestartNetns::statesText() const {
    QByteArray text("connect states:");
    for (int state : m_states)
        text += ' ' + QByteArray::number(state);
    return text;
}

QString tst_UnitRestartNetns::bundleVersion() {
    auto identification = m_device->getCachedIdentification();
    return identification.getDeviceInfo() ? identification.getDeviceInfo()->getBundleVersion() : QString();
}

bool tst_UnitRestartNetns::reconnected(qsizetype since, int timeoutMs) {
    int datagrams = 0;
    return QTest::qWaitFor(
        [&] {
            const QList<int> states = m_states.mid(since);
            if (!states.contains(Device::eDisconnected_broken) || states.last() != Device::eConnected) {
                datagrams = m_datagrams;
                return false;
            }
            return m_datagrams > datagrams;
        },
        timeoutMs);
}

// The update stops the firmware for 3 s (the unit's default): its connection ends with the process, and
// the device connects to the new firmware by itself.
void tst_UnitRestartNetns::restartedByUpdate() {
    const QString bundle = m_dir.filePath(QStringLiteral("bundle.tar.gz"));
    QProcess makeBundle;
    makeBundle.setStandardOutputFile(bundle);
    makeBundle.start(QStringLiteral(QUORIX_MAKE_BUNDLE), {"6.2.0"});
    QVERIFY(makeBundle.waitForFinished(30000) && makeBundle.exitCode() == 0);
    QVERIFY(bundleVersion() != QLatin1String("6.2.0"));
    const qsizetype before = m_states.size();
    QSignalSpy finished(m_configurator.get(), &DeviceConfigurator::firmwareUpdateFinished);
    QSignalSpy refreshed(m_configurator.get(), &DeviceConfigurator::deviceInfoChanged);
    QVERIFY(m_configurator->updateFirmware(bundle));
    QVERIFY2(finished.wait(60000), m_log->dump().c_str());

    QVERIFY2(reconnected(before, 20000), statesText().constData());
    QCOMPARE(m_states.mid(before).first(), int(Device::eDisconnected_broken));
    QTRY_COMPARE_WITH_TIMEOUT(bundleVersion(), QStringLiteral("6.2.0"), 5000);
    // one announcement and one client configuration per connection
    QCOMPARE(m_connected, int(m_states.count(Device::eConnected)));
    QCOMPARE(m_clientConfigurations, m_connected);
    QTRY_VERIFY_WITH_TIMEOUT(refreshed.size() > 0 && m_configurator->isReady(), 30000);
    QVERIFY(m_configurator->currentDevice());
    QCOMPARE(m_configurator->currentDevice()->getBundleVersionString(), QStringLiteral("6.2.0"));
}

// A power loss sends nothing: the device's connection stays open until the operating system's keep-alive
// probe meets the unit that came back, which answers it with a reset.
void tst_UnitRestartNetns::powerCycled() {
    QVERIFY(m_device->isConnected());
    const qsizetype before = m_states.size();
    const int connected = m_connected;
    QVERIFY2(m_unit->powerCycle(*m_topology, 3000), qPrintable(m_unit->errorString()));
    QVERIFY2(reconnected(before, 15000), statesText().constData());
    QVERIFY(m_connected > connected);
    QCOMPARE(m_clientConfigurations, m_connected);
}

QTEST_GUILESS_MAIN(tst_UnitRestartNetns)
#include "tst_unitrestart_netns.moc"
