/*
 * Drives one device through a full life against a simulated unit three times over: connect, stream
 * balancing and supervision data, survive a dropped connection, disconnect on request and be
 * destroyed. A UnitSimulator on a loopback address plays the unit and records every message it
 * receives. Each cycle builds a fresh Device, captures its parts in DeviceParts as QPointers, and
 * counts signals through lambdas. Counting the SYSTEM_TIME commands the simulator received checks
 * that the clock is corrected on the first cycle only. The last step checks that releasing the
 * device destroys every captured part.
 */
#include "QX5200Protocol/BalancingProtocol.h"
#include "QX5200Protocol/DataMonitoringProtocol.h"
#include "QX5200Protocol/DeviceProtocol.h"
#include "QX5200Protocol/QX5200Protocol.h"
#include "balancing/BalancingApplication.h"
#include "datamonitoring/DataMonitoringApplication.h"
#include "device/Device.h"
#include "device/DeviceConnection.h"
#include "device/DeviceLogger.h"
#include "device/QX5200SystemTimeSynchronizer.h"
#include "testsupport/LoopbackBlock.h"
#include "testsupport/MemoryAppender.h"
#include "unitsim/UnitSimulator.h"

#include "communication/MessageSubType.h"

#include <QPointer>
#include <QTest>

#include <memory>

using quorix::Application::BalancingApplication;
using quorix::Application::DataMonitoringApplication;
using quorix::Application::Device;
using quorix::Application::DeviceConnection;
using quorix::Application::DeviceLogger;
using quorix::Application::QX5200SystemTimeSynchronizer;
using quorix::Simulator::ReceivedMessage;
using quorix::Simulator::UnitProfile;
using quorix::Simulator::UnitSimulator;
using quorix::testsupport::LoopbackBlock;

namespace {

// Upper bound for the connection waits; the QTRY macros return as soon as the condition holds, so
// this only matters when a step fails.
const int WAIT_MS = 10000;
// A short reconnect delay lets step 3 reconnect quickly, and lets step 4's wait of three delays
// notice any unwanted reconnect attempt.
const int RECONNECT_DELAY_MS = 40;

// Everything a device owns, watched from outside.
struct DeviceParts {
    // Looks up each part by type among the device's descendants, while the two applications come
    // from the device's accessors; a part that is not found stays null and fails the presence
    // check.
    explicit DeviceParts(Device& device)
        : device(&device)
        , connection(device.findChild<DeviceConnection*>())
        , dispatcher(device.findChild<quorix::QX5200Protocol::QX5200Protocol*>())
        , deviceProtocol(device.findChild<quorix::QX5200Protocol::DeviceProtocol*>())
        , balancingProtocol(device.findChild<quorix::QX5200Protocol::BalancingProtocol*>())
        , dataMonitoringProtocol(device.findChild<quorix::QX5200Protocol::DataMonitoringProtocol*>())
        , balancing(device.balancing())
        , dataMonitoring(device.dataMonitoring())
        , logger(device.findChild<DeviceLogger*>())
        , synchronizer(device.findChild<QX5200SystemTimeSynchronizer*>()) {}

    // Lists every tracked part, so the test can check that all exist after init and that all are
    // null after release.
    QList<QObject*> all() const {
        return {
            device,    connection,     dispatcher, deviceProtocol, balancingProtocol, dataMonitoringProtocol,
            balancing, dataMonitoring, logger,     synchronizer};
    }

    // A QPointer clears itself when its object is destroyed, which lets step 5 observe deletion
    // without owning anything.
    QPointer<Device> device;
    QPointer<DeviceConnection> connection;
    QPointer<quorix::QX5200Protocol::QX5200Protocol> dispatcher;
    QPointer<quorix::QX5200Protocol::DeviceProtocol> deviceProtocol;
    QPointer<quorix::QX5200Protocol::BalancingProtocol> balancingProtocol;
    QPointer<quorix::QX5200Protocol::DataMonitoringProtocol> dataMonitoringProtocol;
    QPointer<BalancingApplication> balancing;
    QPointer<DataMonitoringApplication> dataMonitoring;
    QPointer<DeviceLogger> logger;
    QPointer<QX5200SystemTimeSynchronizer> synchronizer;
};

// Counts only the SYSTEM_TIME commands the unit received on its control channel, ignoring requests
// and responses; callers compare differences because the same simulator serves all three cycles.
int systemTimeCommands(const UnitSimulator& unit) {
    int commands = 0;
    for (const ReceivedMessage& message : unit.receivedMessages()) {
        if (message.channel == ReceivedMessage::Control && message.subType == communication::SYSTEM_TIME &&
            message.baseType == communication::COMMAND)
            ++commands;
    }
    return commands;
}

} // namespace

class tst_DeviceScenario : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void initTestCase() { quorix::testsupport::configureQuietLogging(log4cxx::Level::getInfo()); }
    void wholePathThreeTimes();
};

void tst_DeviceScenario::wholePathThreeTimes() {
    UnitProfile profile = UnitProfile::forUnit(0);
    profile.address = LoopbackBlock::forThisTest().address(1);
    profile.bundleVersion = QStringLiteral("6.1.0");
    // The unit's clock starts below the synchronizer's plausibility threshold, so the first
    // connection is expected to trigger one time-setting command.
    profile.clockStart = 1500000000;
    // At 20 ms per sample, the 2 s wait in step 2 yields far more than the 10 values the checks
    // require.
    profile.dataIntervalMs = 20;
    profile.superviseAtStart = true;
    UnitSimulator unit(profile);
    // The unit must be listening before any cycle starts; errorString explains a failed start.
    QVERIFY2(unit.start(), qPrintable(unit.errorString()));

    for (int cycle = 1; cycle <= 3; ++cycle) {
        const auto info = quorix::Scanlet::DeviceInfoPtr::create();
        info->setDeviceIP(profile.address);
        info->setDeviceName(profile.name);
        info->setBundleVersion(profile.bundleVersion);
        // Using deleteLater as the deleter defers destruction to the event loop, so step 5 has to
        // wait with QTRY_VERIFY for the QPointers to clear.
        QSharedPointer<Device> device(new Device, &QObject::deleteLater);
        device->init(info, nullptr);
        device->findChild<DeviceConnection*>()->setReconnectDelaysForTesting(RECONNECT_DELAY_MS,
                                                                             RECONNECT_DELAY_MS);
        const DeviceParts parts(*device);
        for (QObject* part : parts.all())
            QVERIFY(part);
        // Only broken disconnects are counted, so the manual disconnect in step 4 does not change
        // this number.
        int losses = 0;
        // The lambdas capture locals by reference; the device is destroyed inside the cycle in
        // step 5, which removes these connections before the counters go out of scope.
        connect(device.get(), &Device::onConnectionStateChanged, this, [&](Device::CONNECT_STATE state) {
            losses += state == Device::eDisconnected_broken ? 1 : 0;
        });
        int balancingValues = 0;
        int supervisionData = 0;
        connect(device->balancing(), &BalancingApplication::XYValueReceived, this,
                [&] { ++balancingValues; });
        connect(device->dataMonitoring(), &DataMonitoringApplication::measurementDataReceived, this,
                [&] { ++supervisionData; });
        // Baseline taken per cycle, because the simulator's message log spans all cycles.
        const int commandsBefore = systemTimeCommands(unit);

        // 1 and 2: connect and stream; the clock is corrected once.
        device->activateDeviceConnection();
        QTRY_VERIFY_WITH_TIMEOUT(device->isConnected(), WAIT_MS);
        // A fixed wait rather than a condition, so that a steady stream of samples can build up.
        QTest::qWait(2000);
        QVERIFY2(balancingValues > 10, qPrintable(QString::number(balancingValues)));
        QVERIFY2(supervisionData > 10, qPrintable(QString::number(supervisionData)));
        QVERIFY(device->isConnectionAlive());
        // Retried because the fetch and any correction may still be in flight after the connection
        // is up.
        QTRY_COMPARE(parts.synchronizer->state(), QX5200SystemTimeSynchronizer::Idle);
        // One command on the first cycle; on later cycles the unit's clock has already been
        // corrected, so the fetched time is plausible and no command follows.
        QCOMPARE(systemTimeCommands(unit), commandsBefore + (cycle == 1 ? 1 : 0));

        // 3: the unit drops the connection; the stream resumes on the new data port.
        unit.dropConnections();
        // The broken-connection state must be reported exactly once before the automatic
        // reconnect.
        QTRY_COMPARE(losses, 1);
        QTRY_VERIFY_WITH_TIMEOUT(device->isConnected(), WAIT_MS);
        // Snapshots taken after the reconnect, so that growth beyond them proves data is flowing
        // on the new connection and is not left over from the old one.
        const int valuesAfterReconnect = balancingValues;
        const int dataAfterReconnect = supervisionData;
        QTRY_VERIFY(balancingValues > valuesAfterReconnect + 5);
        QTRY_VERIFY(supervisionData > dataAfterReconnect + 5);
        QVERIFY(device->isConnectionAlive());

        // 4: disconnected on request, and it stays so.
        device->disconnectDevice(true);
        // Checked without retrying: the manual disconnect sets this state synchronously.
        QCOMPARE(device->getConnectState(), Device::eDisconnected_manual);
        QTRY_COMPARE(unit.connectedClients(), 0);
        // Three reconnect delays pass; an unchanged accepted count shows that no reconnect attempt
        // reached the unit.
        const int accepted = unit.acceptedConnections();
        QTest::qWait(3 * RECONNECT_DELAY_MS);
        QCOMPARE(unit.acceptedConnections(), accepted);

        // 5: released, and every part goes with it.
        device.reset();
        QTRY_VERIFY(parts.device.isNull());
        // Parts that are descendants of the device die with it, and the check also covers the two
        // applications obtained from the accessors.
        for (QObject* part : parts.all())
            QVERIFY(!part);
        // No client is left connected once the device is gone.
        QCOMPARE(unit.connectedClients(), 0);
    }
}

QTEST_GUILESS_MAIN(tst_DeviceScenario)
#include "tst_devicescenario.moc"
