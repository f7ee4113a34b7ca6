// A unit's balancing function end to end: connection, dispatcher, device and balancing sub-protocols
// against a simulated balancing unit on a loopback address, with the physics running faster.
#include "SimulatedUnitTest.h"
#include "UnitClient.h"
#include "testsupport/LoopbackBlock.h"
#include "testsupport/MemoryAppender.h"
#include "unitsim/BalancingModel.h"
#include "unitsim/UnitSimulator.h"

#include <QTest>

#include <memory>

using quorix::Application::Plane;
using quorix::QX5200Protocol::BalancingProtocol;
using quorix::Simulator::BalancingFault;
using quorix::Simulator::UnitProfile;
using quorix::Simulator::UnitSimulator;
namespace bal = common_messages::balancing;
namespace records = common_types::balancing;

namespace {

// Each QTRY_* wait in this file gives up after the client's own wait limit, so a silent unit fails
// the test instead of hanging it.
constexpr int kWaitMs = UnitClient::WAIT_MS;

// What arrived through one signal: the base type and the record of each message.
template <class Record>
struct Arrivals {
    // Holds the base type of each arrival in arrival order, or -1 when the wrapper carried no
    // header. It is kept in step with records, so index i of both lists describes the same
    // message.
    QList<int> baseTypes;
    // Holds copies of the records, in the same order as baseTypes.
    QList<Record> records;

    // Counts arrivals by baseTypes, which grows in step with records.
    int count() const { return baseTypes.size(); }
};

// Appends every emission of the given signal to arrivals. The lambda holds arrivals by reference,
// so the Arrivals object must stay alive while the signal can still fire; the tests pass locals
// and read them within the same test function. The protocol is the connection context, so the
// connection ends with it.
template <class Wrapper, class Record>
void collect(BalancingProtocol* balancing, void (BalancingProtocol::*signal)(const Wrapper&),
             Arrivals<Record>& arrivals) {
    QObject::connect(balancing, signal, balancing, [&arrivals](const Wrapper& wrapper) {
        arrivals.baseTypes << (wrapper.header() ? int(wrapper.header()->getMessageBaseType()) : -1);
        // The record is copied out of the wrapper, so it stays readable after the wrapper that
        // came with the signal is gone.
        arrivals.records << *wrapper.impl();
    });
}

} // namespace

class tst_BalancingPath : public SimulatedUnitTest {
    Q_OBJECT

public:
    tst_BalancingPath()
        : SimulatedUnitTest("BAL") {}

private Q_SLOTS:
    // Runs before every test, so m_log is the appender set up for that test. Debug level is needed
    // because setSwitches waits for a DEBUG line from the framing layer.
    void init() { m_log = quorix::testsupport::configureQuietLogging(log4cxx::Level::getDebug()); }

    // Drops the client and then the unit, so each test builds its own pair in start().
    void cleanup() {
        m_client.reset();
        m_unit.reset();
    }

    // Each request comes back through its own signal as a success response.
    void requestsAreAnswered() {
        start();
        Arrivals<records::RPM> speeds;
        Arrivals<records::Unbalance> unbalances;
        Arrivals<records::XYValues> xy;
        Arrivals<records::Status> statuses;
        Arrivals<records::ModuleState> states;
        Arrivals<records::ModuleParameters> parameters;
        Arrivals<records::Set> sets;
        Arrivals<auto_balancing::StrategyStat> statistics;
        Arrivals<records::BalancingAdditionalIdentificationData> additional;
        Arrivals<records::SenderState> senders;
        collect(balancing(), &BalancingProtocol::rotationSpeedValueReceived, speeds);
        collect(balancing(), &BalancingProtocol::unbalanceValueReceived, unbalances);
        collect(balancing(), &BalancingProtocol::XYValueReceived, xy);
        collect(balancing(), &BalancingProtocol::statusValueReceived, statuses);
        collect(balancing(), &BalancingProtocol::moduleStateReceived, states);
        collect(balancing(), &BalancingProtocol::moduleParametersValueReceived, parameters);
        collect(balancing(), &BalancingProtocol::setValueReceived, sets);
        collect(balancing(), &BalancingProtocol::strategyStatReceived, statistics);
        collect(balancing(), &BalancingProtocol::additionalIdentificationDataReceived, additional);
        collect(balancing(), &BalancingProtocol::senderStateValueReceived, senders);

        // All ten requests go out back to back without waiting. requestSenderState with
        // Plane::Unknown asks for each plane, so it yields two answers.
        balancing()->requestRotationSpeed();
        balancing()->requestUnbalance();
        balancing()->requestXYValues();
        balancing()->requestStatus();
        balancing()->requestModuleState();
        balancing()->requestModuleParameters();
        balancing()->requestActiveSet();
        balancing()->requestStrategyStat();
        balancing()->requestAdditionalIdentificationData();
        balancing()->requestSenderState(Plane::Unknown);

        // Only the sender-state answers are awaited, because they were requested last; the checks
        // below then expect every earlier answer to be present already. Each list is checked for
        // exactly one SUCCESS_RESPONSE rather than for its size, because measured values can also
        // arrive unasked as INDICATION datagrams (see valuesAreStreamed) and would inflate the
        // count.
        QTRY_COMPARE_WITH_TIMEOUT(senders.count(), 2, kWaitMs);
        for (const auto* baseTypes :
             {&speeds.baseTypes, &unbalances.baseTypes, &xy.baseTypes, &statuses.baseTypes, &states.baseTypes,
              &parameters.baseTypes, &sets.baseTypes, &statistics.baseTypes, &additional.baseTypes})
            QCOMPARE(baseTypes->count(int(communication::SUCCESS_RESPONSE)), 1);
        QCOMPARE(senders.baseTypes,
                 (QList<int>{communication::SUCCESS_RESPONSE, communication::SUCCESS_RESPONSE}));
        // Plane::Unknown became one request per plane, plane 1 (sent as 0) first, and the answers
        // come back in that order.
        QCOMPARE(int(senders.records.at(0).getActivePlane()), 0);
        QCOMPARE(int(senders.records.at(1).getActivePlane()), 1);
        // The answers are compared with the simulator's own state rather than with fixed numbers.
        QCOMPARE(int(sets.records.first().getSetNumber()), m_unit->balancing().activeSetNumber());
        QVERIFY(parameters.records.first() == m_unit->balancing().moduleParameters());
        // 3000 rpm with the simulated spindle's jitter of 0.2 %
        const int speed = int(speeds.records.first().getRotationSpeedPlane1());
        // 0.2 % of 3000 is 6, so any reading from 2994 to 3006 passes. The failure message shows
        // the reading.
        QVERIFY2(qAbs(speed - 3000) <= 6, qPrintable(QString::number(speed)));
    }

    // The configured client gets the measured values as datagrams without asking.
    void valuesAreStreamed() {
        start();
        Arrivals<records::XYValues> xy;
        Arrivals<records::Unbalance> unbalances;
        Arrivals<records::RPM> speeds;
        collect(balancing(), &BalancingProtocol::XYValueReceived, xy);
        collect(balancing(), &BalancingProtocol::unbalanceValueReceived, unbalances);
        collect(balancing(), &BalancingProtocol::rotationSpeedValueReceived, speeds);
        // Nothing is requested here. At least two of each value type must arrive on their own, and
        // the first XY arrival must be an INDICATION, which shows these values are pushed and are
        // not answers.
        QTRY_VERIFY_WITH_TIMEOUT(xy.count() >= 2 && unbalances.count() >= 2 && speeds.count() >= 2, kWaitMs);
        QVERIFY(xy.records.last().getPlane1Valid());
        QCOMPARE(xy.baseTypes.first(), int(communication::INDICATION));
    }

    // Every identification answer brings the head's identification; a one-plane unit has no plane 2.
    void identificationBringsTheAdditionalIdentification() {
        // The test starts from profileFor(1) and lowers planes to 1, so the identification must
        // report plane 2 as absent.
        UnitProfile profile = profileFor(1);
        profile.planes = 1;
        start(profile);
        Arrivals<records::BalancingAdditionalIdentificationData> additional;
        collect(balancing(), &BalancingProtocol::additionalIdentificationDataReceived, additional);
        int identifications = 0;
        // Counts device-level identification answers, so the test can check that one device
        // request gives one device answer and one balancing additional-identification answer.
        QObject::connect(m_client->device,
                         &quorix::QX5200Protocol::DeviceProtocol::identificationMessageReceived,
                         m_client->device, [&identifications] { ++identifications; });
        // Only the device sub-protocol is asked. The additional identification must arrive on the
        // balancing sub-protocol without a request of its own.
        m_client->device->requestIdentification();
        QTRY_COMPARE_WITH_TIMEOUT(additional.count(), 1, kWaitMs);
        QCOMPARE(identifications, 1);
        const records::BalancingAdditionalIdentificationData& data = additional.records.first();
        QVERIFY(data.getPlane1InfoAvailable());
        QVERIFY(!data.getPlane2InfoAvailable());
        QVERIFY(data == m_unit->balancing().additionalIdentification());
        // a serial number with a byte above 0x7F arrives as sent
        const std::string serial = data.getSerialNumberWBHeadPlane1() + data.getSerialNumberWBHeadPlane2();
        // The serials of both planes are joined into one string. The cast to quint8 matters
        // because char may be signed, and there a byte above 0x7F would read as negative and never
        // compare greater.
        QVERIFY2(std::any_of(serial.begin(), serial.end(), [](char c) { return quint8(c) > 0x7F; }),
                 serial.c_str());
    }

    void setSwitches() {
        start();
        Arrivals<records::Set> sets;
        collect(balancing(), &BalancingProtocol::setValueReceived, sets);
        // The answer is a Set record, and the simulator's active set must change too, which shows
        // the command took effect and was not only echoed.
        balancing()->switchActiveSet(2);
        QTRY_COMPARE_WITH_TIMEOUT(sets.count(), 1, kWaitMs);
        QCOMPARE(int(sets.records.first().getSetNumber()), 2);
        QCOMPARE(m_unit->balancing().activeSetNumber(), 2);

        // a set the unit does not have: only the error answer, which no sub-protocol takes
        m_log->clear();
        balancing()->switchActiveSet(9);
        // 2313 is 0x0909 in decimal, the sub type that tst_BalancingProtocol expects for
        // switchActiveSet. The framing layer logs this at DEBUG when no sub-protocol takes the
        // error answer, which is why init sets debug logging.
        QTRY_VERIFY_WITH_TIMEOUT(m_log->contains("DEBUG", "quorix.QX5200Protocol.QX5200Protocol",
                                                 "SerialPacketFraming: Message identifier not found: 2313"),
                                 kWaitMs);
        // No Set signal fired and the unit kept set 2, so the rejected switch changed nothing on
        // either side.
        QCOMPARE(sets.count(), 1);
        QCOMPARE(m_unit->balancing().activeSetNumber(), 2);

        // an invalid set comes back as the error answer with exactly the record sent
        records::Set invalid = m_unit->balancing().activeSet();
        invalid.setBalancingStrategy(records::Set::STRATEGY_MINIMIZATION);
        invalid.removeTwoPlaneMinimization();
        invalid.removeSinglePlaneMinimization();
        QVERIFY(!invalid.isValid());
        balancing()->sendActiveSet(bal::CSet(&invalid));
        QTRY_COMPARE_WITH_TIMEOUT(sets.count(), 2, kWaitMs);
        // The rejection still arrives through setValueReceived and can be told apart only by its
        // ERROR_RESPONSE base type.
        QCOMPARE(sets.baseTypes.last(), int(communication::ERROR_RESPONSE));
        QVERIFY(sets.records.last() == invalid);
    }

    // Positions are given in manual control only.
    void manualControlAndPositions() {
        start();
        Arrivals<records::ModuleState> states;
        Arrivals<records::BalancingheadPositions> positions;
        collect(balancing(), &BalancingProtocol::moduleStateReceived, states);
        collect(balancing(), &BalancingProtocol::balancingHeadPositionsReceived, positions);

        // Before manual control the unit refuses positions, so the first arrival is an
        // ERROR_RESPONSE.
        balancing()->requestBalancingHeadPositions(Plane::Plane1);
        QTRY_COMPARE_WITH_TIMEOUT(positions.count(), 1, kWaitMs);
        QCOMPARE(positions.baseTypes.first(), int(communication::ERROR_RESPONSE));

        records::ModuleState manual;
        manual.setState(records::ModuleState::MANUAL_CONTROL);
        // An empty ManualControlParameters is placed as the sub parameters before the state is
        // sent.
        manual.getSubParameters().emplace<records::ManualControlParameters>();
        balancing()->sendModuleState(bal::CModuleState(&manual));
        // State 2 is the value MANUAL_CONTROL takes; tst_BalancingProtocol sees it logged as 2.
        // The isEmpty check keeps last() from running on an empty list while waiting.
        QTRY_VERIFY_WITH_TIMEOUT(!states.records.isEmpty() && states.records.last().getState() == 2, kWaitMs);
        balancing()->requestBalancingHeadPositions(Plane::Unknown);
        // There are three arrivals in total: the earlier error plus one answer per plane for
        // Plane::Unknown, at indices 1 and 2.
        QTRY_COMPARE_WITH_TIMEOUT(positions.count(), 3, kWaitMs);
        for (int plane = 0; plane < 2; ++plane) {
            QCOMPARE(positions.baseTypes.at(1 + plane), int(communication::SUCCESS_RESPONSE));
            QVERIFY(positions.records.at(1 + plane) == m_unit->balancing().positions(plane));
        }

        // A default-constructed ModuleState is sent, and the unit must then report state 0.
        records::ModuleState idle;
        balancing()->sendModuleState(bal::CModuleState(&idle));
        QTRY_VERIFY_WITH_TIMEOUT(states.records.last().getState() == 0, kWaitMs);
    }

    // An automatic run ends idle and successful below the turn-off threshold, with its statistics.
    void automaticRun() {
        UnitProfile profile = profileFor(2);
        // timeScale 20 runs the simulated physics faster, so the run finishes within the wait
        // limit. No noise and no drift keep the result repeatable.
        profile.timeScale = 20;
        profile.noisePercent = 0;
        profile.drift = 0;
        start(profile);
        Arrivals<records::ModuleState> states;
        Arrivals<auto_balancing::StrategyStat> statistics;
        collect(balancing(), &BalancingProtocol::moduleStateReceived, states);
        collect(balancing(), &BalancingProtocol::strategyStatReceived, statistics);

        records::ModuleState run;
        run.setState(records::ModuleState::AUTOMATIC_BALANCING);
        // The start flag is set on the automatic-balancing sub parameters in the same expression
        // that places them.
        run.getSubParameters().emplace<records::AutomaticBalancingParameters>()->setStartFlag(true);
        balancing()->sendModuleState(bal::CModuleState(&run));
        // The statistics are awaited first and then the return to state 0. A run that ends idle
        // must also report SUCCESS as its finalize reason.
        QTRY_VERIFY_WITH_TIMEOUT(statistics.count() == 1, kWaitMs);
        QTRY_VERIFY_WITH_TIMEOUT(!states.records.isEmpty() && states.records.last().getState() == 0, kWaitMs);
        QCOMPARE(int(states.records.last().getFinalizeReason()), int(records::ModuleState::SUCCESS));
        const auto_balancing::StrategyStat& stat = statistics.records.first();
        QVERIFY2(stat.getStartUnbalanceAbsoluteValuePlane1() > stat.getFinalUnbalanceAbsoluteValuePlane1(),
                 qPrintable(QStringLiteral("%1 -> %2")
                                .arg(stat.getStartUnbalanceAbsoluteValuePlane1())
                                .arg(stat.getFinalUnbalanceAbsoluteValuePlane1())));
        const records::Set active = m_unit->balancing().activeSet();
        const records::UnbalanceSensor* sensor = active.getUnbalanceSensor1();
        QVERIFY(sensor);
        // The last check reads the simulator directly: plane-1 unbalance must be at or below the
        // turn-off threshold of the active set's first unbalance sensor, and that sensor must
        // exist.
        QVERIFY(m_unit->balancing().unbalance().getUnbalancePlane1() <= sensor->getTurnOffThreshold());
    }

    // A head without a sender shows it in the status and answers sender state and positions with errors.
    void senderFault() {
        UnitProfile profile = profileFor(3);
        // Only the sender fault is switched on, so status, sender state and positions are the
        // answers under test.
        profile.balancingFaults = unsigned(BalancingFault::SenderFault);
        start(profile);
        QList<bool> noCommunication;
        QObject::connect(balancing(), &BalancingProtocol::statusValueReceived, balancing(),
                         [&noCommunication](const bal::CStatus& status) {
                             // Status key 23 is read as a bool into noCommunication, and the test
                             // expects it to be set.
                             noCommunication << status.value(bal::CStatus::KeyIndex(23));
                         });
        Arrivals<records::SenderState> senders;
        Arrivals<records::BalancingheadPositions> positions;
        collect(balancing(), &BalancingProtocol::senderStateValueReceived, senders);
        collect(balancing(), &BalancingProtocol::balancingHeadPositionsReceived, positions);
        balancing()->requestStatus();
        balancing()->requestSenderState(Plane::Plane1);
        balancing()->requestBalancingHeadPositions(Plane::Plane1);
        // Waits until the status, sender-state and positions answers have all arrived.
        QTRY_VERIFY_WITH_TIMEOUT(positions.count() == 1 && senders.count() == 1 && !noCommunication.isEmpty(),
                                 kWaitMs);
        QVERIFY(noCommunication.first());
        QCOMPARE(senders.baseTypes.first(), int(communication::ERROR_RESPONSE));
        QCOMPARE(positions.baseTypes.first(), int(communication::ERROR_RESPONSE));
    }

    // Numbers beyond their ranges read as the invalid keys.
    void outOfRangeNumbers() {
        UnitProfile profile = profileFor(4);
        // With the OutOfRange fault, the module state must decode as UNKNOWN and the active plane
        // as invalid rather than as the numbers received.
        profile.balancingFaults = unsigned(BalancingFault::OutOfRange);
        start(profile);
        QList<bool> unknownStates;
        QList<bool> invalidPlanes;
        QObject::connect(balancing(), &BalancingProtocol::moduleStateReceived, balancing(),
                         [&unknownStates](const bal::CModuleState& state) {
                             unknownStates << (state.getModuleState() == bal::CModuleState::UNKNOWN);
                         });
        QObject::connect(balancing(), &BalancingProtocol::senderStateValueReceived, balancing(),
                         [&invalidPlanes](const bal::CSenderState& state) {
                             invalidPlanes << state.getActivePlane().isInvalid();
                         });
        balancing()->requestModuleState();
        balancing()->requestSenderState(Plane::Plane1);
        QTRY_VERIFY_WITH_TIMEOUT(!unknownStates.isEmpty() && !invalidPlanes.isEmpty(), kWaitMs);
        QCOMPARE(unknownStates, QList<bool>{true});
        QCOMPARE(invalidPlanes, QList<bool>{true});
        // At least one event must be counted under QT_ASSERT. The failure message dumps the whole
        // log.
        QVERIFY2(m_log->countOn("QT_ASSERT") >= 1, m_log->dump().c_str());
    }

private:
    // Valid only after start() has created m_client.
    BalancingProtocol* balancing() const { return m_client->balancing; }

    // Set in init. The tests read and clear it to check logged lines.
    quorix::testsupport::MemoryAppenderPtr m_log;
};

QTEST_GUILESS_MAIN(tst_BalancingPath)
#include "tst_balancingpath.moc"
