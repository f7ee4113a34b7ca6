/*
 * Checks AlarmMonitor: which alarms it raises, changes, clears and removes for crash samples,
 * limit crossings, error status, balancing status, module state and link state. Most cases drive a
 * Fixture directly, whose monitor reads a clock the test moves by hand, so times compare exactly.
 * Three cases instead connect a Device over loopback to a UnitSimulator, and the last also runs a
 * DeviceManager and an AlarmCenter writing an EventJournal. That last case closes and reopens the
 * journal file and reads back the recorded steps.
 */
#include "alarms/AlarmCenter.h"
#include "alarms/AlarmMonitor.h"
#include "device/Device.h"
#include "device/DeviceConnection.h"
#include "device/DeviceManager.h"
#include "device/KeepAliveHandler.h"
#include "journal/EventJournal.h"
#include "testsupport/LoopbackBlock.h"
#include "testsupport/MemoryAppender.h"
#include "unitsim/MonitoringModel.h"
#include "unitsim/UnitSimulator.h"

#include <common_types/balancing/ModuleState.h>
#include <common_types/balancing/Status.h>
#include <common_types/monitoring/ErrorStatus.h>
#include <common_types/monitoring/MonitoringEnumerations.h>
#include <common_types/monitoring/MonitoringSet.h>
#include <common_types/monitoring/OutData.h>

#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTest>

#include <memory>

using quorix::Application::Alarm;
using quorix::Application::AlarmCenter;
using quorix::Application::AlarmMonitor;
using quorix::Application::Device;
using quorix::Application::DeviceConnection;
using quorix::Application::DeviceManager;
using quorix::Application::EventJournal;
using quorix::Application::JournalEvent;
using quorix::Application::JournalQuery;
using quorix::Application::RightsManager;
using quorix::Simulator::FailureMode;
using quorix::Simulator::MonitoringSignalGenerator;
using quorix::Simulator::UnitProfile;
using quorix::Simulator::UnitSimulator;
using quorix::testsupport::LoopbackBlock;
using Kind = Alarm::Kind;
using Severity = Alarm::Severity;
namespace balancing = common_types::balancing;
namespace monitoring = common_types::monitoring;

// Registering Kind and Severity as metatypes lets them serve as QTest data columns and be read
// back with QFETCH.
Q_DECLARE_METATYPE(Alarm::Kind)
Q_DECLARE_METATYPE(Alarm::Severity)

namespace {

// WAIT_MS bounds every wait on the simulated unit; the two limits match what watchedSet()
// configures, so rows can sit just on, under or over them.
const int WAIT_MS = 20000;
const int AE_LIMIT = 500;
const int CRASH_LIMIT = 1600;

// Module 1 watches its AE channel with limit 1 "contact" and its crash channel with the crash limit.
monitoring::MonitoringSet watchedSet() {
    monitoring::MonitoringSet set;
    set.setAEChannelConfigured(0, true);
    set.getAEChannel(0)->setCrashLimitThreshold(CRASH_LIMIT);
    // Limit 1 is what the tests later see as alarm detail 1 with name "contact"; its source ties
    // it to AE channel 1, the channel configured above.
    monitoring::SingleLimitConfiguration* limit = set.addLimits()->getLimitConfiguration(1);
    limit->setName("contact");
    limit->setThreshold(AE_LIMIT);
    limit->setSignalSource(monitoring::sourceAECh1);
    limit->setIsConfigured(true);
    return set;
}

// A monitor on a clock of the test's own, counting its signals.
struct Fixture {
    AlarmMonitor monitor{QStringLiteral("unit-1")};
    // Value the monitor's clock returns; tests add intervals to it so raisedAt and clearedAt can
    // be compared with it exactly.
    qint64 time = 1700000000000;
    int raised = 0;
    int changed = 0;
    // Ids in the order alarmRemoved was emitted, so tests can check both which alarms were dropped
    // and in what order.
    QList<quint64> removed;

    Fixture() {
        // The clock is installed before anything is evaluated, so every timestamp the monitor
        // records comes from time.
        monitor.setClock([this] { return time; });
        monitor.setMonitoringSet(0, watchedSet());
        QObject::connect(&monitor, &AlarmMonitor::alarmRaised, &monitor, [this] { ++raised; });
        QObject::connect(&monitor, &AlarmMonitor::alarmChanged, &monitor, [this] { ++changed; });
        QObject::connect(&monitor, &AlarmMonitor::alarmRemoved, &monitor,
                         [this](quint64 id) { removed.append(id); });
    }

    void errorBit(bool on) {
        monitoring::ErrorStatus errors;
        // Each call is a complete status: on sets only the AE channel 1 sensor error bit of module
        // 1's mask, off sends an empty mask, which clears the alarm that on raised.
        errors.setErrorMask(0, on ? quint16(1u << monitoring::ErrorStatus::AE_CHANNEL1_SENSOR_ERROR) : 0);
        monitor.evaluateErrorStatus(errors);
    }
};

// The first alarm of the kind, of the module unless it is -1.
const Alarm* findKind(const AlarmMonitor& monitor, Kind kind, int module = -1) {
    for (const Alarm& alarm : monitor.alarms()) {
        if (alarm.kind == kind && (module < 0 || alarm.module == module))
            return &alarm;
    }
    return nullptr;
}

// Counts every alarm matching kind and module, with the same rule as findKind; the simulated-unit
// tests use it to prove one alarm per kind despite a burst of samples.
int countKind(const AlarmMonitor& monitor, Kind kind, int module = -1) {
    return int(
        std::count_if(monitor.alarms().begin(), monitor.alarms().end(), [kind, module](const Alarm& alarm) {
            return alarm.kind == kind && (module < 0 || alarm.module == module);
        }));
}

} // namespace

// QTest runs the private slots in order; each *_data slot fills rows for the slot of the same
// name, which then runs once per row.
class tst_AlarmMonitor : public QObject {
    Q_OBJECT

private Q_SLOTS:
    // Log output goes to an in-memory appender for the whole run; init() empties it before each
    // test, so a log count sees only that test's messages.
    void initTestCase() { m_log = quorix::testsupport::configureQuietLogging(); }
    void init() { m_log->clear(); }

    void crashSampleInsideMessage_data();
    void crashSampleInsideMessage();
    void togglingLimitCountsRepetitions_data();
    void togglingLimitCountsRepetitions();
    void acknowledgeThenRemove_data();
    void acknowledgeThenRemove();
    void unitConditions_data();
    void unitConditions();
    void listIsBounded();
    void crashBurstFromSimulatedUnit();
    void linkLossFromSimulatedUnit();
    void journalHoldsEveryStepAcrossARestart();

private:
    quorix::testsupport::MemoryAppenderPtr m_log;
};

// Each row writes values at indices of module 1's crash channel and evaluates sampleCount samples;
// alarms, peak and cleared are what the monitor must then list.
void tst_AlarmMonitor::crashSampleInsideMessage_data() {
    QTest::addColumn<QList<int>>("indices");
    QTest::addColumn<QList<int>>("values");
    QTest::addColumn<int>("sampleCount");
    // Every sample of a following message, or -1 for none.
    QTest::addColumn<int>("next");
    QTest::addColumn<int>("alarms");
    QTest::addColumn<int>("peak");
    QTest::addColumn<bool>("cleared");

    // Values above CRASH_LIMIT open one alarm; if they fall back before the last sample it ends
    // cleared, whereas a value still high at index 31 leaves it open.
    QTest::newRow("one sample in the middle")
        << QList<int>{17} << QList<int>{1900} << 32 << -1 << 1 << 1900 << true;
    QTest::newRow("the last sample") << QList<int>{31} << QList<int>{1700} << 32 << -1 << 1 << 1700 << false;
    QTest::newRow("two samples, peak on the second")
        << QList<int>{10, 11} << QList<int>{1700, 1950} << 32 << -1 << 1 << 1950 << true;
    // CRASH_LIMIT - 10 between 1700 and 1800 is not deep enough to end the alarm, so one alarm is
    // expected, carrying the later peak of 1800.
    QTest::newRow("a dip within the hysteresis")
        << QList<int>{10, 11, 12} << QList<int>{1700, CRASH_LIMIT - 10, 1800} << 32 << -1 << 1 << 1800
        << true;
    // A value equal to CRASH_LIMIT raises nothing, so the limit must be exceeded, not just
    // reached.
    QTest::newRow("on the limit") << QList<int>{5} << QList<int>{CRASH_LIMIT} << 32 << -1 << 0 << 0 << false;
    // Index 20 lies past a sample count of 16 and is never evaluated, so no alarm.
    QTest::newRow("beyond the sample count")
        << QList<int>{20} << QList<int>{1900} << 16 << -1 << 0 << 0 << false;
    // The open alarm from index 31 continues into the next message: all 1800 raises its peak to
    // 1800 and keeps it open, while all 100 ends it with peak 1700.
    QTest::newRow("higher through the next message")
        << QList<int>{31} << QList<int>{1700} << 32 << 1800 << 1 << 1800 << false;
    QTest::newRow("ends in the next message")
        << QList<int>{31} << QList<int>{1700} << 32 << 100 << 1 << 1700 << true;
}

void tst_AlarmMonitor::crashSampleInsideMessage() {
    QFETCH(QList<int>, indices);
    QFETCH(QList<int>, values);
    QFETCH(int, sampleCount);
    QFETCH(int, next);
    QFETCH(int, alarms);
    QFETCH(int, peak);
    QFETCH(bool, cleared);

    Fixture fixture;
    monitoring::OutData samples;
    for (int i = 0; i < indices.size(); ++i)
        samples.setCrashModule1(size_t(indices[i]), quint16(values[i]));
    fixture.monitor.evaluateSamples(0, samples, sampleCount);
    // The second message overwrites the first sampleCount samples with next, so the earlier values
    // are gone and only next is seen.
    if (next >= 0) {
        for (int i = 0; i < sampleCount; ++i)
            samples.setCrashModule1(size_t(i), quint16(next));
        fixture.monitor.evaluateSamples(0, samples, sampleCount);
    }

    // Each listed alarm must have been announced exactly once by alarmRaised.
    QCOMPARE(int(fixture.monitor.alarms().size()), alarms);
    QCOMPARE(fixture.raised, alarms);
    if (alarms == 0)
        return;
    const Alarm& alarm = fixture.monitor.alarms().front();
    QCOMPARE(alarm.kind, Kind::CrashLimit);
    QCOMPARE(alarm.severity, Severity::Alarm);
    QCOMPARE(alarm.unit, QStringLiteral("unit-1"));
    QCOMPARE(alarm.module, 1);
    QCOMPARE(alarm.peak, peak);
    // One crossing, counted once: repetitions stays 0.
    QCOMPARE(alarm.repetitions, 0);
    // The clock never moved, so raisedAt must equal the fixture's starting time.
    QCOMPARE(alarm.raisedAt, fixture.time);
    QCOMPARE(alarm.isCleared(), cleared);
    QVERIFY(!alarm.acknowledged);
}

// Rows send the same message repeatedly, intervalMs apart, each with crossingsPerMessage
// single-sample crossings. Crossings 100 ms or 999 ms apart fold into one entry whose repetitions
// count the extra crossings, e.g. 10 messages give 9. At 1.5 s apart each message gives its own
// entry.
void tst_AlarmMonitor::togglingLimitCountsRepetitions_data() {
    QTest::addColumn<int>("intervalMs");
    QTest::addColumn<int>("messages");
    QTest::addColumn<int>("crossingsPerMessage");
    QTest::addColumn<int>("entries");
    QTest::addColumn<int>("repetitions");

    QTest::newRow("every 100 ms") << 100 << 10 << 1 << 1 << 9;
    QTest::newRow("every 999 ms") << 999 << 3 << 1 << 1 << 2;
    QTest::newRow("every 1.5 s") << 1500 << 4 << 1 << 4 << 0;
    QTest::newRow("three times in one message") << 0 << 1 << 3 << 1 << 2;
}

void tst_AlarmMonitor::togglingLimitCountsRepetitions() {
    QFETCH(int, intervalMs);
    QFETCH(int, messages);
    QFETCH(int, crossingsPerMessage);
    QFETCH(int, entries);
    QFETCH(int, repetitions);

    Fixture fixture;
    monitoring::OutData samples;
    for (int n = 0; n < crossingsPerMessage; ++n)
        samples.setAEModule1(size_t(4 * n + 1), quint16(AE_LIMIT + 100 + n));
    for (int m = 0; m < messages; ++m) {
        // The clock advances only after a message, so the first message is evaluated at the
        // starting time.
        fixture.monitor.evaluateSamples(0, samples, 32);
        fixture.time += intervalMs;
    }

    QCOMPARE(int(fixture.monitor.alarms().size()), entries);
    QCOMPARE(fixture.raised, entries);
    const Alarm& first = fixture.monitor.alarms().front();
    QCOMPARE(first.kind, Kind::LimitCrossing);
    QCOMPARE(first.severity, Severity::Warning);
    QCOMPARE(first.detail, 1);
    QCOMPARE(first.name, QStringLiteral("contact"));
    QCOMPARE(first.repetitions, repetitions);
    // With 3 crossings the values are 600, 601 and 602; the first entry keeps the highest,
    // AE_LIMIT + 100 + 2.
    QCOMPARE(first.peak, AE_LIMIT + 100 + crossingsPerMessage - 1);
    // Each crossing is one sample followed by unset ones, so every entry is expected to be
    // cleared.
    for (const Alarm& alarm : fixture.monitor.alarms())
        QVERIFY(alarm.isCleared());
}

// Both orders must end the same way: the alarm is removed only once it is both acknowledged and
// cleared.
void tst_AlarmMonitor::acknowledgeThenRemove_data() {
    QTest::addColumn<bool>("clearFirst");
    QTest::newRow("acknowledged, then cleared") << false;
    QTest::newRow("cleared, then acknowledged") << true;
}

void tst_AlarmMonitor::acknowledgeThenRemove() {
    QFETCH(bool, clearFirst);

    Fixture fixture;
    fixture.errorBit(true);
    QCOMPARE(fixture.monitor.unacknowledgedCount(), 1);
    const quint64 id = fixture.monitor.alarms().front().id;
    // An id that is not listed is rejected, and the count stays 1.
    QVERIFY(!fixture.monitor.acknowledge(id + 1, RightsManager::OPERATOR));

    const auto clear = [&] {
        fixture.time += 5000;
        fixture.errorBit(false);
    };
    if (clearFirst) {
        clear();
        // Clearing alone does not remove the alarm; it stays listed, unacknowledged.
        QVERIFY(fixture.monitor.alarm(id)->isCleared());
    }
    // In the clear-first row this acknowledgement is the second condition and removes the alarm at
    // once.
    QVERIFY(fixture.monitor.acknowledge(id, RightsManager::OPERATOR));
    QCOMPARE(fixture.monitor.unacknowledgedCount(), 0);
    if (!clearFirst) {
        const Alarm* alarm = fixture.monitor.alarm(id);
        QVERIFY(alarm);
        QVERIFY(alarm->acknowledged);
        QCOMPARE(alarm->acknowledgedBy, RightsManager::OPERATOR);
        // A second acknowledgement fails even from another role, and acknowledgedBy keeps the
        // first role.
        QVERIFY(!fixture.monitor.acknowledge(id, RightsManager::EXPERT));
        // Acknowledged but still open, the alarm stays listed; only the later clear removes it.
        QVERIFY(fixture.removed.isEmpty());
        clear();
    }
    // Exactly one removal, of this id, whichever step came second.
    QCOMPARE(fixture.removed, QList<quint64>{id});
    QVERIFY(fixture.monitor.alarms().empty());
    // Once removed, the id cannot be acknowledged and acknowledgeAll finds nothing, returning 0.
    QVERIFY(!fixture.monitor.acknowledge(id, RightsManager::OPERATOR));
    QCOMPARE(fixture.monitor.acknowledgeAll(RightsManager::OPERATOR), 0);
}

// condition picks the evaluate call that apply() drives; module and detail are the values the
// alarm must carry. Mask index 1 is expected as module 2, plane index module - 1 as plane module,
// and the module-state and link rows carry module 0.
void tst_AlarmMonitor::unitConditions_data() {
    QTest::addColumn<int>("condition");
    QTest::addColumn<Kind>("kind");
    QTest::addColumn<Severity>("severity");
    QTest::addColumn<int>("module");
    QTest::addColumn<int>("detail");

    QTest::newRow("error bit of module 2")
        << 0 << Kind::ErrorStatus << Severity::Alarm << 2 << int(monitoring::ErrorStatus::VOLTAGE3_BAD);
    QTest::newRow("unbalance limit 1 of plane 2") << 1 << Kind::BalancingStatus << Severity::Warning << 2
                                                  << int(balancing::Status::UNBALANCE_LIMIT1_EXCEEDED);
    QTest::newRow("head error of plane 1") << 2 << Kind::BalancingStatus << Severity::Alarm << 1
                                           << int(balancing::Status::BALANCING_HEAD_GROUP_ERROR);
    QTest::newRow("run ended in ERROR")
        << 3 << Kind::ModuleError << Severity::Alarm << 0 << int(balancing::ModuleState::ERROR);
    QTest::newRow("keep-alive broken") << 4 << Kind::KeepAliveBroken << Severity::Warning << 0 << 0;
    QTest::newRow("connection lost") << 5 << Kind::ConnectionLost << Severity::Alarm << 0 << 0;
}

void tst_AlarmMonitor::unitConditions() {
    QFETCH(int, condition);
    QFETCH(Kind, kind);
    QFETCH(Severity, severity);
    QFETCH(int, module);
    QFETCH(int, detail);

    Fixture fixture;
    // apply(true) reports the condition and apply(false) reports it gone, each as a complete new
    // state.
    const auto apply = [&](bool on) {
        switch (condition) {
        case 0: {
            monitoring::ErrorStatus errors;
            errors.setErrorMask(1, on ? quint16(1u << detail) : 0);
            return fixture.monitor.evaluateErrorStatus(errors);
        }
        case 1:
        case 2: {
            balancing::Status status;
            status.setPlaneFlag(size_t(module - 1), balancing::Status::PlaneFlag(detail), on);
            return fixture.monitor.evaluateBalancingStatus(status);
        }
        case 3: {
            balancing::ModuleState state;
            state.setFinalizeReason(on ? balancing::ModuleState::ERROR : balancing::ModuleState::NONE);
            return fixture.monitor.evaluateModuleState(state);
        }
        case 4:
            // The state stays connected, and a false second argument is what this row treats as a
            // broken keep-alive.
            return fixture.monitor.evaluateLink(Device::eConnected, !on);
        default:
            // The second argument stays true, so only the connection state changes between
            // connected and broken.
            return fixture.monitor.evaluateLink(on ? Device::eDisconnected_broken : Device::eConnected, true);
        }
    };

    // Reporting the condition as absent on an empty list must raise nothing.
    apply(false);
    QVERIFY(fixture.monitor.alarms().empty());
    // The second report of an active condition must neither add an entry nor raise again.
    apply(true);
    apply(true);
    QCOMPARE(int(fixture.monitor.alarms().size()), 1);
    const Alarm& alarm = fixture.monitor.alarms().front();
    QCOMPARE(alarm.kind, kind);
    QCOMPARE(alarm.severity, severity);
    QCOMPARE(alarm.module, module);
    QCOMPARE(alarm.detail, detail);
    QVERIFY(qstrlen(alarm.textKey) > 0);
    QVERIFY(!alarm.isCleared());

    // Moving the clock 2000 before clearing proves that clearedAt is taken at the clear, not at
    // the raise.
    fixture.time += 2000;
    apply(false);
    QCOMPARE(alarm.clearedAt, fixture.time);
    QCOMPARE(fixture.raised, 1);
    // Clearing emits alarmChanged once; the raise and the repeated report emit no change.
    QCOMPARE(fixture.changed, 1);
}

// Each cycle raises and clears one error alarm, 2 s after the last, so each is expected as its own
// entry. Left unacknowledged, all MAX_ALARMS entries stay listed, none removed.
void tst_AlarmMonitor::listIsBounded() {
    Fixture fixture;
    const auto raiseAndClear = [&] {
        fixture.errorBit(true);
        fixture.time += 10;
        fixture.errorBit(false);
        fixture.time += 2000;
    };
    for (int n = 0; n < AlarmMonitor::MAX_ALARMS; ++n)
        raiseAndClear();
    QCOMPARE(int(fixture.monitor.alarms().size()), AlarmMonitor::MAX_ALARMS);
    QVERIFY(fixture.removed.isEmpty());

    // An acknowledged alarm still open goes before older unacknowledged ones.
    fixture.errorBit(true);
    const quint64 open = fixture.monitor.alarms().back().id;
    // One entry over the bound drops the oldest, id 1, which was cleared but unacknowledged.
    QCOMPARE(fixture.removed, QList<quint64>{1});
    QVERIFY(fixture.monitor.acknowledge(open, RightsManager::OPERATOR));
    // The broken link raises one more alarm and one entry must go; the expected victim is open,
    // not id 2.
    fixture.monitor.evaluateLink(Device::eDisconnected_broken, false);
    QCOMPARE(fixture.removed, (QList<quint64>{1, open}));
    // Restoring the link clears the link alarm; clearing and setting the error bit 2 s later
    // raises a new alarm, which evicts id 2, the oldest left.
    fixture.monitor.evaluateLink(Device::eConnected, true);
    fixture.time += 2000;
    fixture.errorBit(false);
    fixture.errorBit(true);
    QCOMPARE(fixture.removed, (QList<quint64>{1, open, 2}));
    QCOMPARE(int(fixture.monitor.alarms().size()), AlarmMonitor::MAX_ALARMS);
    // The exact warning for id 1's eviction must appear once; the log was emptied in init().
    QCOMPARE(m_log->count("WARN", "quorix.Application.AlarmMonitor",
                          "unit-1: 1000 alarms listed, alarm 1 removed"),
             1);
}

// A crash burst on a real unit's stream raises one crash alarm and one for the set's collision limit.
void tst_AlarmMonitor::crashBurstFromSimulatedUnit() {
    // Each simulated-unit test uses its own host of the loopback block, FIRST_HOST plus 0, 1 or 2.
    UnitProfile profile = UnitProfile::forUnit(0);
    profile.address = LoopbackBlock::forThisTest().address(LoopbackBlock::FIRST_HOST);
    profile.logIntervalMs = 0;
    profile.superviseAtStart = true;
    // With automatic monitoring events off, the test expects no crash or limit alarm before its
    // own trigger, as the count of 0 below checks.
    profile.monitoringAutomaticEvents = false;
    UnitSimulator unit(profile);
    QVERIFY2(unit.start(), qPrintable(unit.errorString()));
    const auto info = quorix::Scanlet::DeviceInfoPtr::create();
    info->setDeviceIP(profile.address);
    info->setDeviceName(profile.name);
    info->setBundleVersion(profile.bundleVersion);
    // The device is held with a deleteLater deleter and given the same identity as the simulated
    // unit.
    const QSharedPointer<Device> device(new Device, &QObject::deleteLater);
    device->init(info, nullptr);
    // The monitor is attached before the connection is activated, so it follows the link from the
    // start.
    AlarmMonitor monitor(device.get());
    device->activateDeviceConnection();
    QTRY_VERIFY_WITH_TIMEOUT(device->isConnected(), WAIT_MS);
    // the set is known before the burst
    QTest::qWait(500);
    QCOMPARE(countKind(monitor, Kind::CrashLimit, 1) + countKind(monitor, Kind::LimitCrossing, 1), 0);

    QVERIFY(unit.monitoring().triggerEvent(MonitoringSignalGenerator::Event::Crash, 0));
    // Waiting until the crash alarm is cleared means the burst is over before anything is counted.
    QTRY_VERIFY_WITH_TIMEOUT(findKind(monitor, Kind::CrashLimit, 1) &&
                                 findKind(monitor, Kind::CrashLimit, 1)->isCleared(),
                             WAIT_MS);
    QCOMPARE(countKind(monitor, Kind::CrashLimit, 1), 1);
    const Alarm* crash = findKind(monitor, Kind::CrashLimit, 1);
    // On failure the message shows the actual peak.
    QVERIFY2(crash->peak > CRASH_LIMIT, qPrintable(QString::number(crash->peak)));
    // The unit's monitoring set also has limit 2, "collision", whose alarm must carry the same
    // peak as the crash alarm.
    QTRY_VERIFY_WITH_TIMEOUT(findKind(monitor, Kind::LimitCrossing, 1), WAIT_MS);
    QCOMPARE(countKind(monitor, Kind::LimitCrossing, 1), 1);
    const Alarm* collision = findKind(monitor, Kind::LimitCrossing, 1);
    QCOMPARE(collision->name, QStringLiteral("collision"));
    QCOMPARE(collision->detail, 2);
    QCOMPARE(collision->peak, crash->peak);
}

// Silence breaks the keep-alive, then the connection; the return clears both.
void tst_AlarmMonitor::linkLossFromSimulatedUnit() {
    UnitProfile profile = UnitProfile::forUnit(0);
    profile.address = LoopbackBlock::forThisTest().address(LoopbackBlock::FIRST_HOST + 1);
    profile.logIntervalMs = 0;
    UnitSimulator unit(profile);
    QVERIFY2(unit.start(), qPrintable(unit.errorString()));
    const auto info = quorix::Scanlet::DeviceInfoPtr::create();
    info->setDeviceIP(profile.address);
    info->setDeviceName(profile.name);
    info->setBundleVersion(profile.bundleVersion);
    const QSharedPointer<Device> device(new Device, &QObject::deleteLater);
    device->init(info, nullptr);
    DeviceConnection* connection = device->findChild<DeviceConnection*>();
    QVERIFY(connection);
    // Short reconnect delays let the connection return within WAIT_MS once the unit resumes.
    connection->setReconnectDelaysForTesting(20, 160);
    AlarmMonitor monitor(device.get());
    device->activateDeviceConnection();
    QTRY_VERIFY_WITH_TIMEOUT(device->isConnected(), WAIT_MS);

    // Collected only from here on, so raised holds just the alarms the silence causes, in emission
    // order.
    QList<Alarm> raised;
    connect(&monitor, &AlarmMonitor::alarmRaised, this,
            [&raised](const Alarm& alarm) { raised.append(alarm); });
    unit.setFailureMode(FailureMode::Silent);
    // A 20 ms keep-alive timeout makes the silence noticed quickly.
    connection->keepAliveHandler().setTimeoutIntervalForTesting(20);
    QTRY_VERIFY_WITH_TIMEOUT(findKind(monitor, Kind::ConnectionLost), WAIT_MS);
    QVERIFY(raised.size() >= 2);
    // The keep-alive break is expected first, then the lost connection; by then the keep-alive
    // alarm must be cleared.
    QCOMPARE(raised[0].kind, Kind::KeepAliveBroken);
    QCOMPARE(raised[1].kind, Kind::ConnectionLost);
    // The alarm's unit is the device info's identifier string, not the profile name.
    QCOMPARE(raised[1].unit, info->getIdentifierString());
    QVERIFY(findKind(monitor, Kind::KeepAliveBroken)->isCleared());

    unit.resume();
    QTRY_VERIFY_WITH_TIMEOUT(device->isConnected() && device->isConnectionAlive(), WAIT_MS);
    // After the reconnect, every ConnectionLost alarm must be cleared; a failure prints the
    // alarm's id.
    for (const Alarm& alarm : monitor.alarms())
        QVERIFY2(alarm.kind != Kind::ConnectionLost || alarm.isCleared(),
                 qPrintable(QString::number(alarm.id)));
    const int listed = int(monitor.alarms().size());
    // An OBSERVER may acknowledge all, and every listed alarm counts; the cleared ConnectionLost
    // alarm is then removed.
    QCOMPARE(monitor.acknowledgeAll(RightsManager::OBSERVER), listed);
    QVERIFY(!findKind(monitor, Kind::ConnectionLost));
}

// A unit listed by a device manager: its crash alarm is raised, cleared and acknowledged through the
// center, whose count follows, and the journal read after a restart holds each step.
void tst_AlarmMonitor::journalHoldsEveryStepAcrossARestart() {
    UnitProfile profile = UnitProfile::forUnit(0);
    profile.address = LoopbackBlock::forThisTest().address(LoopbackBlock::FIRST_HOST + 2);
    profile.logIntervalMs = 0;
    profile.superviseAtStart = true;
    profile.monitoringAutomaticEvents = false;
    UnitSimulator unit(profile);
    QVERIFY2(unit.start(), qPrintable(unit.errorString()));
    const auto info = quorix::Scanlet::DeviceInfoPtr::create();
    info->setDeviceIP(profile.address);
    info->setDeviceName(profile.name);
    info->setBundleVersion(profile.bundleVersion);
    // The journal is later queried by this identifier.
    const QString unitName = info->getIdentifierString();

    QTemporaryDir directory;
    const QString journalFile = directory.filePath(QString::fromLatin1(EventJournal::FILE_NAME));
    {
        EventJournal journal;
        QVERIFY2(journal.open(journalFile), qPrintable(journal.errorString()));
        DeviceManager manager;
        AlarmCenter center;
        center.setJournal(&journal);
        center.setDeviceManager(&manager);
        // The center already has its journal and manager when the manager lists the device, so the
        // monitor it creates for that device can be awaited below.
        manager.onFoundDevicesChanged({info}, {});
        QTRY_COMPARE_WITH_TIMEOUT(center.monitors().size(), 1, WAIT_MS);
        const QSharedPointer<Device> device = manager.deviceList().value(0);
        QVERIFY(device);
        QCOMPARE(center.monitor(device.get()), center.monitors().value(0));
        device->activateDeviceConnection();
        QTRY_VERIFY_WITH_TIMEOUT(device->isConnected(), WAIT_MS);
        QTest::qWait(500);

        QVERIFY(unit.monitoring().triggerEvent(MonitoringSignalGenerator::Event::Crash, 0));
        const AlarmMonitor& monitor = *center.monitor(device.get());
        QTRY_VERIFY_WITH_TIMEOUT(findKind(monitor, Kind::CrashLimit, 1) &&
                                     findKind(monitor, Kind::CrashLimit, 1)->isCleared(),
                                 WAIT_MS);
        // At least the crash and collision alarms, both cleared, await acknowledgement.
        QTRY_VERIFY_WITH_TIMEOUT(center.unacknowledgedCount() >= 2, WAIT_MS);
        QCOMPARE(center.worstUnacknowledged(), Severity::Alarm);
        // The test expects alarmsChanged after acknowledgeAll returns, so the spy exists before
        // the call and waits for it.
        QSignalSpy changed(&center, &AlarmCenter::alarmsChanged);
        QVERIFY(center.acknowledgeAll(RightsManager::OPERATOR) >= 2);
        QVERIFY(changed.wait(WAIT_MS));
        QCOMPARE(center.unacknowledgedCount(), 0);
        // Acknowledged and already cleared, the crash alarm is gone from the monitor.
        QVERIFY(!findKind(monitor, Kind::CrashLimit, 1));
        center.setDeviceManager(nullptr);
    }
    EventJournal journal;
    QVERIFY2(journal.open(journalFile), qPrintable(journal.errorString()));
    std::vector<JournalEvent> events;
    JournalQuery crash;
    crash.unit = unitName;
    crash.limit = 1000;
    QVERIFY2(journal.query(crash, events), qPrintable(journal.errorString()));
    QStringList steps;
    // Walked newest-to-oldest in reverse, so steps read oldest first, as the expected list does.
    for (auto it = events.rbegin(); it != events.rend(); ++it) {
        // Connection steps take their text, for example "connected"; crash-alarm steps take their
        // detail, which is empty except for the acknowledging role.
        if (it->kind == JournalEvent::Kind::Connection ||
            it->text == QLatin1String("alarm.monitoring.crashLimit"))
            steps.append(QString::fromLatin1(JournalEvent::kindName(it->kind)) + QLatin1Char(' ') +
                         (it->kind == JournalEvent::Kind::Connection ? it->text : it->detail));
    }
    // "alarm raised " ends with a space because that step's detail is empty.
    QCOMPARE(steps, QStringList({"connection connecting", "connection connected", "alarm raised ",
                                 "alarm cleared ", "alarm acknowledged OPERATOR"}));
}

// A QCoreApplication without GUI is enough for the event loop that the QTRY waits and queued
// signals use.
QTEST_GUILESS_MAIN(tst_AlarmMonitor)
#include "tst_alarmmonitor.moc"
