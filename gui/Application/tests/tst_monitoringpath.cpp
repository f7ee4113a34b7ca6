// A unit's data-monitoring function end to end: connection, dispatcher and sub-protocols against a
// simulated unit with two monitoring modules on a loopback address.
#include "UnitClient.h"
#include "testsupport/LoopbackBlock.h"
#include "testsupport/MemoryAppender.h"
#include "unitsim/MonitoringModel.h"
#include "unitsim/MonitoringStreamModel.h"
#include "unitsim/UnitSimulator.h"

#include <QSignalSpy>
#include <QTest>

#include <memory>

using quorix::Application::Enums;
using quorix::QX5200Protocol::DataMonitoringProtocol;
using quorix::Simulator::FailureMode;
using quorix::Simulator::MonitoringSignalGenerator;
using quorix::Simulator::UnitProfile;
using quorix::Simulator::UnitSimulator;
namespace mon = common_messages::monitoring;

namespace {

// The one timeout used by every QTRY wait, QSignalSpy::wait and qWaitFor in this test, taken from
// the client so the test and the client wait equally long.
constexpr int kWaitMs = UnitClient::WAIT_MS;
// Module indices as the simulator's MonitoringModel takes them, zero-based; the protocol side
// names the same modules Enums::MODULE1 and Enums::MODULE2.
constexpr int kModule1 = 0;
constexpr int kModule2 = 1;
// Logger and DEBUG line the dispatcher writes when the unit's echo of a switch reaches it; no
// signal reports the echo, so the tests count these log lines to know it has arrived.
const char* const kDispatcherLogger = "quorix.QX5200Protocol.QX5200Protocol";
const char* const kSwitchEchoLine = "SerialPacketFraming: Message identifier not found: 2180";

// Returns -1 for a message without a header, so a missing header shows up as a wrong value in a
// comparison instead of a null dereference.
int baseTypeOf(const quorix::QX5200Protocol::CProtocolMessage& message) {
    return message.header() ? int(message.header()->getMessageBaseType()) : -1;
}

// The sets a client receives, as records with their base types.
struct ReceivedSets {
    // The protocol is the connection's context, so the connection ends when the protocol is
    // destroyed; each received set appends to both lists, so index i of records and of baseTypes
    // describes the same message, and records holds a value copy of the set's record.
    explicit ReceivedSets(DataMonitoringProtocol* protocol) {
        QObject::connect(protocol, &DataMonitoringProtocol::activeSetReceived, protocol,
                         [this](const mon::CMonitoringSet& set) {
                             records.append(*set.impl());
                             baseTypes.append(baseTypeOf(set));
                         });
    }
    QList<common_types::monitoring::MonitoringSet> records;
    QList<int> baseTypes;
};

} // namespace

// init gives each test slot a unit and a connected client; a test that needs another profile edits
// m_profile and calls startUnit again, which replaces both.
class tst_MonitoringPath : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void init() {
        // Debug level is needed because the switch-echo line the tests count is logged at DEBUG.
        m_log = quorix::testsupport::configureQuietLogging(log4cxx::Level::getDebug());
        m_profile = UnitProfile::forUnit(0);
        m_profile.name = QStringLiteral("MON1");
        QVERIFY(startUnit());
    }

    // Destroys the client before the unit it talks to, the reverse of the order in which startUnit
    // creates them.
    void cleanup() {
        m_client.reset();
        m_unit.reset();
    }

    // Each request comes back through its own signal as a success response.
    void requestsAreAnswered() {
        QList<int> setNumbers;
        int parameters = 0;
        int statuses = 0;
        int errorStatuses = 0;
        QList<int> baseTypes;
        // Records the base type of every response, whichever signal delivered it, so the five
        // requests can be checked together; -1 stands for a message without a header.
        const auto base = [&baseTypes](const quorix::QX5200Protocol::CProtocolMessage& message) {
            baseTypes << (message.header() ? int(message.header()->getMessageBaseType()) : -1);
        };
        connect(monitoring(), &DataMonitoringProtocol::activeSetReceived, this,
                [&](const mon::CMonitoringSet& set) {
                    setNumbers << set.getSetNumber();
                    base(set);
                });
        connect(monitoring(), &DataMonitoringProtocol::parametersReceived, this,
                [&](const mon::ae::CAEParameters& message) {
                    ++parameters;
                    base(message);
                });
        connect(monitoring(), &DataMonitoringProtocol::statusReceived, this,
                [&](const mon::CMonitoringStatus& message) {
                    ++statuses;
                    base(message);
                });
        connect(monitoring(), &DataMonitoringProtocol::errorStatusReceived, this,
                [&](const mon::CErrorStatus& message) {
                    ++errorStatuses;
                    base(message);
                });
        // Five requests: two active sets, then parameters, status and error status, each answered
        // through its own signal.
        monitoring()->requestActiveSet(Enums::MODULE1);
        monitoring()->requestActiveSet(Enums::MODULE2);
        monitoring()->requestParameters();
        monitoring()->requestStatus();
        monitoring()->requestErrorStatus();
        // Responses arrive asynchronously, so the test waits for all five before it checks their
        // kind and how they were split across the signals.
        QTRY_COMPARE_WITH_TIMEOUT(baseTypes.size(), 5, kWaitMs);
        QCOMPARE(baseTypes.count(int(communication::SUCCESS_RESPONSE)), 5);
        QCOMPARE(setNumbers.size(), 2);
        // The three non-set requests must each land in exactly one of the three other signals, 1 +
        // 1 + 1 = 3.
        QCOMPARE(parameters + statuses + errorStatuses, 3);
    }

    // A switch is echoed and the new set follows as an indication.
    void setSwitch() {
        QList<int> setNumbers;
        connect(monitoring(), &DataMonitoringProtocol::activeSetReceived, this,
                [&setNumbers](const mon::CMonitoringSet& set) { setNumbers << set.getSetNumber(); });
        // Only the indication carrying the new set reaches activeSetReceived; the unit's echo of
        // the switch is logged by the dispatcher instead.
        monitoring()->switchActiveSet(2, Enums::MODULE1);
        // Comparing against exactly {2} also proves the echo produced no second activeSetReceived.
        QTRY_COMPARE_WITH_TIMEOUT(setNumbers, QList<int>{2}, kWaitMs);
        // the echo of the switch itself is no message a sub-protocol takes
        QVERIFY(m_log->contains("DEBUG", "quorix.QX5200Protocol.QX5200Protocol",
                                "SerialPacketFraming: Message identifier not found: 2180"));
    }

    // Started supervision streams blocks of samples with rising sequence numbers.
    void supervisionStreamsSamples() {
        QList<quint32> sequenceNumbers;
        QList<int> counts;
        connect(monitoring(), &DataMonitoringProtocol::measurementDataReceived, this,
                [&](const mon::CMeasurementData& data) {
                    sequenceNumbers << data.sequenceNumber;
                    counts << int(data.sampleCount);
                });
        // A status with supervision state and module 1 started, sent to the unit, is what starts
        // the measurement stream.
        mon::CMonitoringStatus status;
        status.setState(mon::MonitoringState::eSupervision);
        QVERIFY(status.setStarted(Enums::MODULE1, true));
        monitoring()->sendStatus(status);
        // At least three blocks give two neighbouring pairs for the ordering check below.
        QTRY_VERIFY_WITH_TIMEOUT(sequenceNumbers.size() >= 3, kWaitMs);
        // Only a strict rise is required here; the step between neighbours is checked in
        // streamsFollowTheStatus.
        for (int i = 1; i < sequenceNumbers.size(); ++i)
            QVERIFY2(
                sequenceNumbers.at(i) > sequenceNumbers.at(i - 1),
                qPrintable(
                    QStringLiteral("%1 after %2").arg(sequenceNumbers.at(i)).arg(sequenceNumbers.at(i - 1))));
        for (int count : counts)
            QVERIFY(count > 0 && count <= 32);
    }

    // A module the unit does not have is refused with the request echoed.
    void missingModuleIsEchoed() {
        // The unit is restarted on a fresh address with only one module, so MODULE2 does not
        // exist.
        m_profile.monitoringModules = 1;
        QVERIFY(startUnit());
        ReceivedSets sets(monitoring());
        monitoring()->requestActiveSet(Enums::MODULE2);
        // The refusal still arrives through activeSetReceived, but as an ERROR_RESPONSE whose
        // record echoes the requested module.
        QTRY_COMPARE_WITH_TIMEOUT(sets.records.size(), 1, kWaitMs);
        QCOMPARE(sets.baseTypes.at(0), int(communication::ERROR_RESPONSE));
        QCOMPARE(sets.records.at(0).getActiveModule(), common_types::monitoring::MODULE_2);
    }

    // A switch brings the new set; during supervision the switch is refused and nothing follows the echo.
    void switchIsRefusedDuringSupervision() {
        ReceivedSets sets(monitoring());
        // First switch, while module 2 is idle: accepted, so the new set 3 arrives as an
        // INDICATION and its echo is logged once.
        monitoring()->switchActiveSet(3, Enums::MODULE2);
        QTRY_COMPARE_WITH_TIMEOUT(sets.records.size(), 1, kWaitMs);
        QCOMPARE(sets.baseTypes.at(0), int(communication::INDICATION));
        QCOMPARE(sets.records.at(0).getSetNumber(), 3);
        QCOMPARE(sets.records.at(0).getActiveModule(), common_types::monitoring::MODULE_2);
        QTRY_COMPARE_WITH_TIMEOUT(m_log->count("DEBUG", kDispatcherLogger, kSwitchEchoLine), 1, kWaitMs);

        // Supervision is started directly in the simulator, not through the protocol, so no status
        // request is involved.
        QVERIFY(m_unit->monitoring().setStarted(kModule2, true));
        monitoring()->switchActiveSet(4, Enums::MODULE2);
        // A second echo line shows the refused switch was answered.
        QTRY_COMPARE_WITH_TIMEOUT(m_log->count("DEBUG", kDispatcherLogger, kSwitchEchoLine), 2, kWaitMs);
        // The round trip makes sure anything the unit sent after the echo has arrived before the
        // test asserts that no new set came.
        QVERIFY(roundTrip());
        QCOMPARE(sets.records.size(), 1);
        // The unit's own state confirms that the refused switch left set 3 active.
        QCOMPARE(m_unit->monitoring().activeSetNumber(kModule2), 3);
    }

    // A limit raised above the contact level no longer counts crossings; lowered below it, it does.
    void changedLimitGovernsCrossings() {
        // The test drives this unit's stream by hand below through triggerEvent and emitMessages.
        m_profile.monitoringIntervalMs = 0;
        m_profile.monitoringAutomaticEvents = false;
        QVERIFY(startUnit());
        // A second client on the same address shows what the other clients of a unit receive when
        // one client changes a set.
        UnitClient other(m_profile.address);
        QVERIFY(other.connectToUnit());
        ReceivedSets sets(monitoring());
        ReceivedSets otherSets(other.monitoring);

        // 50 percent is stored in the record as percent times 20, so the threshold reads 1000; the
        // answer is a SUCCESS_RESPONSE whose set equals what the unit now holds.
        QVERIFY(sendLimit1(50.0, &sets));
        QCOMPARE(sets.baseTypes.last(), int(communication::SUCCESS_RESPONSE));
        QCOMPARE(sets.records.last(), m_unit->monitoring().activeSet(kModule1));
        QCOMPARE(sets.records.last().getLimits()->getLimitConfiguration(1)->getThreshold(), 1000);
        // The other client learns of the change through an INDICATION carrying the same set.
        QTRY_COMPARE_WITH_TIMEOUT(otherSets.records.size(), 1, kWaitMs);
        QCOMPARE(otherSets.baseTypes.at(0), int(communication::INDICATION));
        QCOMPARE(otherSets.records.at(0), sets.records.last());
        // the sender gets the answer only
        QVERIFY(roundTrip());
        QCOMPARE(sets.records.size(), 1);

        quorix::Simulator::MonitoringModel& unit = m_unit->monitoring();
        QVERIFY(unit.setStarted(kModule1, true));
        // A contact event while module 1 supervises; the crossings of limit 1 are taken as a
        // baseline after it.
        QVERIFY(unit.triggerEvent(MonitoringSignalGenerator::Event::Contact, kModule1));
        const int crossings = unit.limitCrossings(kModule1, 1);
        // Ten messages with limit 1 at 50 percent add no crossings, so the limit lies above the
        // contact level.
        QCOMPARE(m_unit->monitoringStream().emitMessages(10), 10);
        QCOMPARE(unit.limitCrossings(kModule1, 1), crossings);

        // a set may not change while its module supervises
        QVERIFY(unit.setStarted(kModule1, false));
        // Only with supervision stopped is the change to 20 percent (400 in the record) accepted.
        QVERIFY(sendLimit1(20.0, &sets));
        QCOMPARE(sets.baseTypes.last(), int(communication::SUCCESS_RESPONSE));
        QVERIFY(unit.setStarted(kModule1, true));
        // After restarting supervision the same ten messages now push the crossing count above the
        // baseline, since 20 percent lies below the contact level.
        QCOMPARE(m_unit->monitoringStream().emitMessages(10), 10);
        QVERIFY2(unit.limitCrossings(kModule1, 1) > crossings,
                 qPrintable(QStringLiteral("%1 crossings").arg(unit.limitCrossings(kModule1, 1))));
    }

    // Supervision and setup stream numbered blocks; a gap shows in the numbers, an oversized block is
    // dropped with a warning and the connection stays.
    void streamsFollowTheStatus() {
        m_profile.monitoringIntervalMs = 0;
        QVERIFY(startUnit());
        QList<int> statusBaseTypes;
        // Only statuses that report module 1 as started are recorded, so earlier statuses do not
        // disturb the comparison at the wait below.
        connect(monitoring(), &DataMonitoringProtocol::statusReceived, this,
                [&](const mon::CMonitoringStatus& status) {
                    if (status.isSupervisionStarted(Enums::MODULE1))
                        statusBaseTypes << baseTypeOf(status);
                });
        QList<mon::CMeasurementData> data;
        connect(monitoring(), &DataMonitoringProtocol::measurementDataReceived, this,
                [&data](const mon::CMeasurementData& block) { data << block; });
        int setupBlocks = 0;
        connect(monitoring(), &DataMonitoringProtocol::setupDataReceived, this,
                [&setupBlocks](const mon::CSetupData&) { ++setupBlocks; });
        quorix::Simulator::MonitoringStreamModel& stream = m_unit->monitoringStream();

        // Starting supervision in the simulator makes the unit send exactly one status INDICATION
        // reporting module 1 started.
        QVERIFY(m_unit->monitoring().setStarted(kModule1, true));
        QTRY_COMPARE_WITH_TIMEOUT(statusBaseTypes, QList<int>{int(communication::INDICATION)}, kWaitMs);
        // Three blocks, a gap of two skipped numbers, then one more block: four blocks arrive.
        QCOMPARE(stream.emitMessages(3), 3);
        stream.injectGap(2);
        QCOMPARE(stream.emitMessages(1), 1);
        QTRY_COMPARE_WITH_TIMEOUT(data.size(), 4, kWaitMs);
        for (int i = 0; i < data.size(); ++i) {
            QCOMPARE(data.at(i).sampleCount, quint16(32));
            QCOMPARE(data.at(i).samplesPerMessage, quint16(32));
            if (i > 0)
                QCOMPARE(data.at(i).sequenceNumber - data.at(i - 1).sequenceNumber, i < 3 ? 1u : 3u);
        }

        // In SETUP state the blocks arrive through setupDataReceived, and the measurement list
        // stays at four.
        QVERIFY(m_unit->monitoring().setState(common_types::monitoring::MonitoringStatus::SETUP));
        QCOMPARE(stream.emitMessages(2), 2);
        QTRY_COMPARE_WITH_TIMEOUT(setupBlocks, 2, kWaitMs);
        QCOMPARE(data.size(), 4);

        QVERIFY(m_unit->monitoring().setState(common_types::monitoring::MonitoringStatus::SUPERVISION));
        // In DataOversize mode each block is 530 bytes; the dispatcher cannot decode it, warns
        // once per block, and drops it, so the data list stays at four.
        m_unit->setFailureMode(FailureMode::DataOversize);
        QCOMPARE(stream.emitMessages(3), 3);
        QTRY_COMPARE_WITH_TIMEOUT(
            m_log->count("WARN", kDispatcherLogger, "could not decode message (sub type 0x0886, 530 bytes)"),
            3, kWaitMs);
        QCOMPARE(data.size(), 4);
        // The round trip proves the connection still carries requests and answers after the
        // dropped blocks.
        QVERIFY(roundTrip());
        QCOMPARE(m_client->connection->getConnectState(), quorix::Application::Device::eConnected);
    }

private:
    // Valid only while m_client exists, that is after a successful startUnit and before cleanup or
    // the next startUnit.
    DataMonitoringProtocol* monitoring() const { return m_client->monitoring; }

    // A unit on a fresh address with m_profile, and a client that has configured its ports with it.
    bool startUnit() {
        m_client.reset();
        m_unit.reset();
        using quorix::testsupport::LoopbackBlock;
        m_profile.address = LoopbackBlock::forThisTest().address(LoopbackBlock::FIRST_HOST +
                                                                 m_unitCount++ % LoopbackBlock::LAST_HOST);
        m_unit = std::make_unique<UnitSimulator>(m_profile);
        if (!m_unit->start()) {
            qWarning("%s", qPrintable(m_unit->errorString()));
            return false;
        }
        // The spy exists before the client is created, so a configuration that completes quickly
        // is still caught.
        QSignalSpy configured(m_unit.get(), &UnitSimulator::clientConfigured);
        m_client = std::make_unique<UnitClient>(m_profile.address);
        return m_client->connectToUnit() &&
               QTest::qWaitFor([&configured] { return !configured.isEmpty(); }, kWaitMs);
    }

    // A request answered: everything the unit sent before has arrived.
    bool roundTrip() {
        // The spy is created before the request goes out so its answer cannot be missed; false
        // means no answer within kWaitMs.
        QSignalSpy answered(monitoring(), &DataMonitoringProtocol::errorStatusReceived);
        monitoring()->requestErrorStatus();
        return answered.wait(kWaitMs);
    }

    // Sends module 1's active set with limit 1 at threshold percent; true once the answer is in sets.
    bool sendLimit1(double threshold, ReceivedSets* sets) {
        // Starts from the unit's current set for module 1 so that only limit 1 differs; the
        // wrapper works on this local copy, which lives until the function returns.
        common_types::monitoring::MonitoringSet record = m_unit->monitoring().activeSet(kModule1);
        mon::CMonitoringSet set(&record, qx::adoptRecord);
        set.getLimits()->getLimitConfiguration1()->setThreshold(threshold);
        const int before = int(sets->records.size());
        monitoring()->sendActiveSet(set);
        // Waits for any new record, whatever its base type; callers check the base type
        // themselves.
        return QTest::qWaitFor([&] { return sets->records.size() > before; }, kWaitMs);
    }

    // Captures the log lines the tests count and search.
    quorix::testsupport::MemoryAppenderPtr m_log;
    std::unique_ptr<UnitSimulator> m_unit;
    std::unique_ptr<UnitClient> m_client;
    UnitProfile m_profile;
    // Gives each startUnit within one test its own address.
    int m_unitCount = 0;
};

QTEST_GUILESS_MAIN(tst_MonitoringPath)
#include "tst_monitoringpath.moc"
