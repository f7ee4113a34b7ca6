/*
 * Drives DeviceManager through a RecordingScanlet that stands in for discovery. Each test emits
 * foundDevicesChanged with added and removed unit records, then checks three things: the manager's
 * device list, its devicesChanged and deviceConnectionStateChanged signals, and the lines captured
 * by the memory appender. Devices are looked up by the unique id of records built by unit(), and
 * the tests rely on two calls with the same host giving the same id. Connection states are set
 * straight on each device's DeviceConnection child, with no socket involved. Tests that fake a
 * connection call done() on it before their locals go out of scope.
 */
#include "device/Device.h"
#include "device/DeviceConnection.h"
#include "device/DeviceFilter.h"
#include "device/DeviceManager.h"
#include "device/KeepAliveHandler.h"
#include "scanlet/StatefulScanletInterface.h"
#include "testsupport/LoopbackBlock.h"
#include "testsupport/MemoryAppender.h"

#include <QPointer>
#include <QSignalSpy>
#include <QTest>
#include <QTimer>

using quorix::Application::Device;
using quorix::Application::DeviceConnection;
using quorix::Application::DeviceFilter;
using quorix::Application::DeviceManager;
using quorix::Application::KeepAliveHandler;
using quorix::Scanlet::DeviceInfoPtr;
using quorix::Scanlet::DeviceInfoPtrList;
using quorix::testsupport::LoopbackBlock;

namespace {

// logged() counts only events from this logger, so lines from other loggers never satisfy a check.
const char* const LOGGER = "quorix.Application.DeviceManager";

// A discovery chain that records the searches asked of it; the test announces the changes itself.
class RecordingScanlet : public quorix::Scanlet::StatefulScanletInterface {
public:
    // Every timeout passed to sendSearchRequest, in call order; periodicSearch compares the whole
    // list, so one extra search fails it.
    QList<quint32> searches;
    // Stays -1 until the manager calls setMaxFoundDevices, which lets boundedDeviceList see that
    // the limit reaches the chain.
    int maxFoundDevices = -1;

    void sendSearchRequest(quint32 timeout) override { searches.append(timeout); }
    void setMaxFoundDevices(int max) override { maxFoundDevices = max; }
    // The tests feed units only by emitting foundDevicesChanged, so these queries answer zero and
    // empty pointers.
    quint16 getNumberFoundDevices() const override { return 0; }
    DeviceInfoPtr getDeviceAt(quint16) override { return {}; }
    DeviceInfoPtr getDevice(quorix::Scanlet::DeviceIdentification) override { return {}; }
};

// Builds a record for a host in this test's loopback block, named "SIM" plus the host number:
// unit(2) is named "SIM2", the name filters() looks for.
DeviceInfoPtr unit(int host) {
    const DeviceInfoPtr info = DeviceInfoPtr::create();
    info->setDeviceIP(LoopbackBlock::forThisTest().address(host));
    info->setDeviceName(QStringLiteral("SIM%1").arg(host));
    // Old enough for no time synchronizer: nothing is sent while a test fakes the connection.
    info->setBundleVersion(QStringLiteral("6.0.9"));
    return info;
}

// Setting the state on the connection itself makes the device report it, which is how
// deviceConnectionStateChanged fires here; the device must have a DeviceConnection child.
void fakeConnectState(Device& device, Device::CONNECT_STATE state) {
    device.findChild<DeviceConnection*>()->setConnectState(state);
}

// Matches on the exact device name, to check Device::matches with a real filter.
class NamedFilter : public DeviceFilter {
public:
    explicit NamedFilter(QString name)
        : m_name(std::move(name)) {}
    bool matches(Device* device) const override { return device->deviceName() == m_name; }

private:
    QString m_name;
};

} // namespace

class tst_DeviceManager : public QObject {
    Q_OBJECT

private Q_SLOTS:
    // One quiet logging setup for the whole run; init() empties it so each test sees only its own
    // lines.
    void initTestCase() { m_log = quorix::testsupport::configureQuietLogging(); }
    void init() { m_log->clear(); }

    void vanishedUnits_data();
    void vanishedUnits();
    void twoNoticesForOneIdMakeOneDevice();
    void unknownIdAddsNothing();
    void unitNameEscapedInLogLines();
    void periodicSearch();
    void releasedDevicesGoAtTheNextEventLoopPass();
    void boundedDeviceList();
    void unitsGoneBeforeTheirSlice();
    void filters();

private:
    // The manager's lines inside its notice handling are indented by one block level.
    bool logged(const char* level, const QString& text) const {
        // Compares whole trimmed messages, so a text that differs in one character counts as not
        // logged.
        for (const quorix::testsupport::LogEvent& event : m_log->events()) {
            if (event.level == level && event.logger == LOGGER &&
                QString::fromStdString(event.message).trimmed() == text)
                return true;
        }
        return false;
    }

    quorix::testsupport::MemoryAppenderPtr m_log;
};

// Each row builds a device (connected or not, in use or not), sends a removal notice, then a
// second notice that re-adds it or adds another unit. The expectations are: still listed after the
// removal, a loss warning with broken state after the second notice, and still listed then. For
// example, a connected device with a broken keep-alive is kept after the removal, then lost and
// still kept.
void tst_DeviceManager::vanishedUnits_data() {
    QTest::addColumn<bool>("connected");
    QTest::addColumn<bool>("keepAliveBroken");
    QTest::addColumn<bool>("inUse");
    QTest::addColumn<bool>("foundAgain"); // the second notice adds the unit again, else another unit
    QTest::addColumn<bool>("keptAfterFirst");
    QTest::addColumn<bool>("lostAfterSecond");
    QTest::addColumn<bool>("keptAfterSecond");

    // Neither connected nor in use: the removal drops it at once and no warning follows.
    QTest::newRow("never connected") << false << false << false << false << false << false << false;
    QTest::newRow("connected, found again") << true << false << false << true << true << false << true;
    // A link that works is kept however often discovery misses the unit.
    QTest::newRow("connected and alive, another unit's notice")
        << true << false << false << false << true << false << true;
    QTest::newRow("connected, keep-alive broken, another unit's notice")
        << true << true << false << false << true << true << true;
    // In use keeps a disconnected device listed even though nothing about its link is alive.
    QTest::newRow("in use, disconnected") << false << false << true << false << true << false << true;
}

void tst_DeviceManager::vanishedUnits() {
    QFETCH(bool, connected);
    QFETCH(bool, keepAliveBroken);
    QFETCH(bool, inUse);
    QFETCH(bool, foundAgain);
    QFETCH(bool, keptAfterFirst);
    QFETCH(bool, lostAfterSecond);
    QFETCH(bool, keptAfterSecond);
    RecordingScanlet scanlet;
    DeviceManager manager;
    manager.setScanlet(&scanlet);
    QSignalSpy changed(&manager, &DeviceManager::devicesChanged);
    QSignalSpy states(&manager, &DeviceManager::deviceConnectionStateChanged);
    const DeviceInfoPtr first = unit(1);

    // The first notice adds exactly one device and one devicesChanged.
    Q_EMIT scanlet.foundDevicesChanged({first}, {});
    QCOMPARE(changed.size(), 1);
    const QSharedPointer<Device> device = manager.device(first->uniqueId());
    QVERIFY(device);
    // In-use is set before any state change, so it is already in force when the removal arrives.
    device->setInUse(inUse);
    if (connected) {
        fakeConnectState(*device, Device::eConnected);
        QCOMPARE(states.size(), 1);
        QCOMPARE(states.constLast().at(0).value<Device::CONNECT_STATE>(), Device::eConnected);
    }
    // The device part of the manager's log lines: name, id and address.
    const QString text =
        QStringLiteral("%1, id: %2, ip: %3")
            .arg(first->getDeviceName(), QString::number(first->uniqueId()), first->getDeviceIP().toString());

    // devicesChanged fires on the removal in every row, whether or not the device stays listed.
    Q_EMIT scanlet.foundDevicesChanged({}, {first});
    QCOMPARE(manager.device(first->uniqueId()) != nullptr, keptAfterFirst);
    QCOMPARE(changed.size(), 2);
    QCOMPARE(logged("WARN", QStringLiteral("QX5200 device (%1) is connected but could not be found - maybe "
                                           "connection has been lost?")
                                .arg(text)),
             connected);

    // A 100 ms keep-alive with nothing answering on a faked connection; QTRY_VERIFY spins the
    // event loop until the handler calls itself broken.
    if (keepAliveBroken) {
        KeepAliveHandler& keepAlive = device->findChild<DeviceConnection*>()->keepAliveHandler();
        keepAlive.setTimeoutIntervalForTesting(100);
        keepAlive.start();
        QTRY_VERIFY(keepAlive.isBroken());
    }
    // Cleared so the checks below see only what the second notice logged.
    m_log->clear();
    Q_EMIT scanlet.foundDevicesChanged({foundAgain ? first : unit(2)}, {});
    QCOMPARE(manager.device(first->uniqueId()) != nullptr, keptAfterSecond);
    if (keptAfterSecond)
        QCOMPARE(manager.device(first->uniqueId()), device); // the same object, never re-created
    const bool lost = logged("WARN", QStringLiteral("connection to device (%1) has been lost").arg(text));
    QCOMPARE(lost, lostAfterSecond);
    // The "kept" line appears only for a connected, working link whose unit was not announced
    // again.
    QCOMPARE(logged("DEBUG",
                    QStringLiteral("device (%1) was not found, but its connection is alive: kept").arg(text)),
             connected && !foundAgain && !keepAliveBroken);
    // The loss also reaches the device: its state becomes the broken disconnect.
    if (lostAfterSecond)
        QCOMPARE(device->getConnectState(), Device::eDisconnected_broken); // connectionLost() reached it
    // A unit announced again leaves the loss candidates, seen through this trace line.
    if (foundAgain)
        QVERIFY(logged("TRACE", QStringLiteral("remove device from list of connection loss candidates")));

    // In use and disconnected: it stays however often it is not found.
    if (inUse) {
        // Two more notices that never mention the first unit; the in-use device must survive both.
        Q_EMIT scanlet.foundDevicesChanged({unit(3)}, {});
        Q_EMIT scanlet.foundDevicesChanged({}, {unit(3)});
        QVERIFY(manager.device(first->uniqueId()));
    }
    // Ends the connection that fakeConnectState or the keep-alive drove before the manager and
    // device are destroyed at scope end.
    device->findChild<DeviceConnection*>()->done();
}

// Duplicate records, in one notice and again in the next, give one device, the same object, and
// just one devicesChanged, since the second notice adds nothing new.
void tst_DeviceManager::twoNoticesForOneIdMakeOneDevice() {
    RecordingScanlet scanlet;
    DeviceManager manager;
    manager.setScanlet(&scanlet);
    QSignalSpy changed(&manager, &DeviceManager::devicesChanged);
    // Two records of one unit (found through two paths) in one notice, then again in the next.
    Q_EMIT scanlet.foundDevicesChanged({unit(1), unit(1)}, {});
    const QSharedPointer<Device> device = manager.device(unit(1)->uniqueId());
    Q_EMIT scanlet.foundDevicesChanged({unit(1)}, {});
    QCOMPARE(manager.numberOfDevices(), 1u);
    QCOMPARE(manager.device(unit(1)->uniqueId()), device);
    QCOMPARE(changed.size(), 1);
}

// Looking up an unknown id answers null and creates no entry.
void tst_DeviceManager::unknownIdAddsNothing() {
    DeviceManager manager;
    QVERIFY(!manager.device(unit(7)->uniqueId()));
    QCOMPARE(manager.numberOfDevices(), 0u);
    QVERIFY(manager.deviceList().isEmpty());
}

void tst_DeviceManager::unitNameEscapedInLogLines() {
    // The name comes from the unit: it must not be able to start a log line of its own.
    RecordingScanlet scanlet;
    DeviceManager manager;
    manager.setScanlet(&scanlet);
    const DeviceInfoPtr forger = unit(8);
    // A newline and an escape character in the name, the two things that could break or restyle a
    // log line.
    forger->setDeviceName(QStringLiteral("SIM8\nWARN forged line\x1b[2J"));
    Q_EMIT scanlet.foundDevicesChanged({forger}, {});
    const QSharedPointer<Device> device = manager.device(forger->uniqueId());
    QVERIFY(device);
    fakeConnectState(*device, Device::eConnected);
    Q_EMIT scanlet.foundDevicesChanged({}, {forger});
    // The expected line shows them as the literal escapes \x0a and \x1b, with the rest of the name
    // unchanged.
    const QString text = QStringLiteral("SIM8\\x0aWARN forged line\\x1b[2J, id: %1, ip: %2")
                             .arg(QString::number(forger->uniqueId()), forger->getDeviceIP().toString());
    QVERIFY(logged("WARN", QStringLiteral("QX5200 device (%1) is connected but could not be found - maybe "
                                          "connection has been lost?")
                               .arg(text)));
    device->findChild<DeviceConnection*>()->done();
}

// timerElapsed is called by name, so it must stay reachable through the meta-object. Without a
// chain a tick does nothing. init() creates one active 30000 ms timer, each tick with a chain asks
// for one search of 2000, and done() stops the timer.
void tst_DeviceManager::periodicSearch() {
    RecordingScanlet scanlet;
    DeviceManager manager;
    QVERIFY(QMetaObject::invokeMethod(&manager, "timerElapsed"));
    QVERIFY(scanlet.searches.isEmpty()); // no chain: nothing to do
    QVERIFY(manager.init());
    const QList<QTimer*> timers = manager.findChildren<QTimer*>();
    QCOMPARE(timers.size(), 1);
    QTimer* timer = timers.constFirst();
    QCOMPARE(timer->interval(), 30000);
    QVERIFY(timer->isActive());
    manager.setScanlet(&scanlet);
    QVERIFY(QMetaObject::invokeMethod(&manager, "timerElapsed"));
    QCOMPARE(scanlet.searches, QList<quint32>{2000});
    QVERIFY(manager.done());
    QVERIFY(!timer->isActive());
}

void tst_DeviceManager::releasedDevicesGoAtTheNextEventLoopPass() {
    RecordingScanlet scanlet;
    DeviceManager manager;
    manager.setScanlet(&scanlet);
    Q_EMIT scanlet.foundDevicesChanged({unit(1)}, {});
    // QPointer watches the device without owning it and turns null once the object is deleted.
    QPointer<Device> device = manager.device(unit(1)->uniqueId()).get();
    // The holder lets go inside a slot that the device's own signal drives.
    connect(&manager, &DeviceManager::deviceConnectionStateChanged, this,
            [&] { Q_EMIT scanlet.foundDevicesChanged({}, {unit(1)}); });
    // The state change emits, and the slot above sends a removal for unit 1 while the device is
    // still inside that emission.
    fakeConnectState(*device, Device::eConnecting);
    QCOMPARE(manager.numberOfDevices(), 0u);
    QVERIFY(device); // still alive: its emission is not over
    // Deletion waits for a later event loop pass, which QTRY_VERIFY provides while it polls.
    QTRY_VERIFY(device.isNull());
}

// Records for hosts 1 to count: units(5) gives SIM1 to SIM5.
DeviceInfoPtrList units(int count) {
    DeviceInfoPtrList infos;
    for (int host = 1; host <= count; ++host)
        infos.append(unit(host));
    return infos;
}

void tst_DeviceManager::boundedDeviceList() {
    RecordingScanlet scanlet;
    DeviceManager manager;
    QCOMPARE(manager.maxDevices(), DeviceManager::DEFAULT_MAX_DEVICES);
    manager.setScanlet(&scanlet);
    QCOMPARE(scanlet.maxFoundDevices, DeviceManager::DEFAULT_MAX_DEVICES); // the chain follows
    manager.setMaxDevices(3);
    QCOMPARE(scanlet.maxFoundDevices, 3);

    // With the limit at 3, the first three of five units are added and unit 4 is refused with a
    // warning; the log dump is printed if the line is missing.
    Q_EMIT scanlet.foundDevicesChanged(units(5), {});
    QCOMPARE(manager.numberOfDevices(), 3u);
    const DeviceInfoPtr fourth = unit(4);
    QVERIFY2(logged("WARN", QStringLiteral("device list full (3 devices): unit id: %1, ip: %2 not added")
                                .arg(fourth->uniqueId())
                                .arg(fourth->getDeviceIP().toString())),
             m_log->dump().c_str());
    // A place that comes free is taken by the next unit found.
    Q_EMIT scanlet.foundDevicesChanged({}, {unit(1)});
    Q_EMIT scanlet.foundDevicesChanged({unit(5)}, {});
    QCOMPARE(manager.numberOfDevices(), 3u);
    QVERIFY(manager.device(unit(5)->uniqueId()));
}

// A notice with DEVICES_PER_TURN + 10 units is not all added at once, so some units are still
// waiting for a later slice. Removing every unit before those slices run must also cancel the
// waiting ones. The count therefore stays 0 after the 50 ms wait, and devicesChanged fires only
// for the two notices.
void tst_DeviceManager::unitsGoneBeforeTheirSlice() {
    RecordingScanlet scanlet;
    DeviceManager manager;
    manager.setScanlet(&scanlet);
    QSignalSpy changed(&manager, &DeviceManager::devicesChanged);
    const int count = DeviceManager::DEVICES_PER_TURN + 10;
    const DeviceInfoPtrList found = units(count);
    Q_EMIT scanlet.foundDevicesChanged(found, {});
    QVERIFY(manager.numberOfDevices() < unsigned(count));
    Q_EMIT scanlet.foundDevicesChanged({}, found);
    QCOMPARE(manager.numberOfDevices(), 0u);
    QTest::qWait(50);
    QCOMPARE(manager.numberOfDevices(), 0u);
    QCOMPARE(changed.size(), 2);
}

void tst_DeviceManager::filters() {
    RecordingScanlet scanlet;
    DeviceManager manager;
    manager.setScanlet(&scanlet);
    Q_EMIT scanlet.foundDevicesChanged({unit(1), unit(2)}, {});
    NamedFilter filter(QStringLiteral("SIM2"));
    QStringList matching;
    for (const QSharedPointer<Device>& device : manager.deviceList()) {
        // A null filter matches every device.
        QVERIFY(device->matches(nullptr));
        if (device->matches(&filter))
            matching << device->deviceName();
    }
    QCOMPARE(matching, QStringList{QStringLiteral("SIM2")});
}

QTEST_GUILESS_MAIN(tst_DeviceManager)
#include "tst_devicemanager.moc"
