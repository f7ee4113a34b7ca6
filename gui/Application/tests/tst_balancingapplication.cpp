// The balancing application end to end: the shared unit client against a simulated balancing unit on a
// loopback address, with the physics running faster.
#include "BalancingHarness.h"
#include "SimulatedUnitTest.h"
#include "UnitClient.h"
#include "testsupport/LoopbackBlock.h"
#include "testsupport/MemoryAppender.h"
#include "unitsim/BalancingModel.h"
#include "unitsim/UnitSimulator.h"

#include <QTest>

#include <memory>

using quorix::Application::BalancingApplication;
using quorix::Application::Plane;
using quorix::Simulator::BalancingFault;
using quorix::Simulator::FailureMode;
using quorix::Simulator::ReceivedMessage;
using quorix::Simulator::UnitProfile;
using quorix::Simulator::UnitSimulator;
namespace bal = common_messages::balancing;
namespace records = common_types::balancing;

namespace {

// The shared wait limit for every QTRY check below, each of which waits on the simulated unit.
constexpr int kWaitMs = UnitClient::WAIT_MS;
// Logger names as the memory appender records them; count and contains match these names exactly.
constexpr const char* kLogger = "quorix.Application.BalancingApplication";
constexpr const char* kRequesterLogger = "quorix.Application.WeightPositionsRequester";

// Keeps, in order, the names whose part before the first '(' is wanted, so
// "balancingHeadPositionsChanged(Plane1)" is kept for "balancingHeadPositionsChanged". A name
// without '(' is compared whole, because section then returns the entire string.
QStringList only(const QStringList& names, const QStringList& wanted) {
    QStringList kept;
    for (const QString& name : names) {
        if (wanted.contains(name.section('(', 0, 0)))
            kept << name;
    }
    return kept;
}

// Counts the values given to the application's values receiver and keeps the last of each kind.
class ValuesRecorder : public quorix::QX5200Protocol::BalancingValuesReceiver {
public:
    // Each receive method copies the record out of its wrapper and adds one to the shared counter,
    // so calls counts every value of any kind.
    void receiveRotationSpeed(const bal::CRotationSpeed& value) override {
        speed = *value.impl();
        ++calls;
    }
    void receiveXYValues(const bal::CXYValues& value) override {
        xy = *value.impl();
        ++calls;
    }
    void receiveStatus(const bal::CStatus& value) override {
        status = *value.impl();
        ++calls;
    }
    void receiveUnbalance(const bal::CUnbalance& value) override {
        unbalance = *value.impl();
        ++calls;
    }

    records::RPM speed;
    records::XYValues xy;
    records::Status status;
    records::Unbalance unbalance;
    // The total over all four kinds, compared with the number of emitted signals.
    int calls = 0;
};

} // namespace

// Each test starts a simulated unit through start and reaches the BalancingApplication through
// m_client. m_log is the in-memory appender that the log checks read.
class tst_BalancingApplication : public SimulatedUnitTest {
    Q_OBJECT

public:
    tst_BalancingApplication()
        : SimulatedUnitTest("APP") {}

private Q_SLOTS:
    // A new appender at TRACE level before every test, so the requester's TRACE state changes can
    // be checked and no lines from an earlier test are counted.
    void init() { m_log = quorix::testsupport::configureQuietLogging(log4cxx::Level::getTrace()); }

    // Releases the client before the simulated unit it talks to.
    void cleanup() {
        m_client.reset();
        m_unit.reset();
    }

    void afterConnectingEverythingIsRequested() {
        // an unbalance beyond set 1's limits, so that the status differs from a default one
        UnitProfile profile = profileFor(7);
        profile.unbalance = 5000;
        start(profile);
        SignalLog log(*application());
        // Clearing first leaves only the commands this request sends in the list compared below.
        m_unit->clearReceivedMessages();
        application()->requestCurrentStateAndData();
        // The device asked for the same at connect: the caches hold it already.
        QTRY_VERIFY_WITH_TIMEOUT(log.names.contains("strategyStatReceived") &&
                                     log.names.contains("setValueReceived") &&
                                     log.names.count("senderStateValueReceived(Plane2)") >= 1,
                                 kWaitMs);
        // The list is exact, order and repeated sub types included. The extra parentheses keep its
        // commas from splitting the macro arguments.
        QCOMPARE(balancingCommands(), (QList<quint16>{0x090A, 0x0903, 0x0903, 0x0902, 0x0904, 0x0901, 0x0900,
                                                      0x090B, 0x0908, 0x090F, 0x090C}));
        QCOMPARE(int(application()->getCachedModuleState().impl()->getState()), 0);
        // Only one change is logged, although the state was read at connect and again now, because
        // the second reading has the same IDLE state.
        QCOMPARE(m_log->count("INFO", kLogger, "module state changed to IDLE (0)"), 1);
        const bal::CSet set = application()->getCachedActiveSet();
        QCOMPARE(set.getSetNumber(), m_unit->balancing().activeSetNumber());
        QCOMPARE(set.getSetName().toStdString(), m_unit->balancing().activeSet().getSetName());
        QVERIFY(*application()->getCachedModuleParameters().impl() == m_unit->balancing().moduleParameters());
        // Each plane's cached sender state must equal the unit's state for it, with planes 0 and 1
        // mapped through Plane::fromIndex.
        for (int plane = 0; plane < 2; ++plane) {
            const bal::CSenderState state = application()->getCachedSenderState(Plane::fromIndex(plane));
            QVERIFY(*state.impl() == m_unit->balancing().senderState(plane));
        }
        // The measured values arrive later and are waited for on their own.
        QTRY_VERIFY_WITH_TIMEOUT(
            log.names.contains("XYValueReceived") && log.names.contains("unbalanceValueReceived") &&
                log.names.contains("rotationSpeedValueReceived") && log.names.contains("statusValueReceived"),
            kWaitMs);
    }

    // The values receiver gets what the Received signals carry, each time; removed, it gets nothing.
    void valuesReceiverFollowsTheSignals() {
        UnitProfile profile = profileFor(7);
        // A large unbalance, so the values waited for below are not zero.
        profile.unbalance = 5000;
        start(profile);
        BalancingApplication& balancing = *application();
        ValuesRecorder recorder;
        // The getter must return the receiver just set.
        balancing.setValuesReceiver(&recorder);
        QCOMPARE(balancing.valuesReceiver(), &recorder);
        records::RPM speed;
        records::XYValues xy;
        records::Status status;
        records::Unbalance unbalance;
        // Counts every emission of the four Received signals, for comparison with the receiver's
        // own count.
        int signals = 0;
        connect(&balancing, &BalancingApplication::rotationSpeedValueReceived, this,
                [&](const bal::CRotationSpeed& value) {
                    speed = *value.impl();
                    ++signals;
                });
        connect(&balancing, &BalancingApplication::XYValueReceived, this, [&](const bal::CXYValues& value) {
            xy = *value.impl();
            ++signals;
        });
        connect(&balancing, &BalancingApplication::statusValueReceived, this, [&](const bal::CStatus& value) {
            status = *value.impl();
            ++signals;
        });
        connect(&balancing, &BalancingApplication::unbalanceValueReceived, this,
                [&](const bal::CUnbalance& value) {
                    unbalance = *value.impl();
                    ++signals;
                });
        balancing.requestCurrentStateAndData();
        // Waits for non-zero values in the receiver and at least four emissions. It then checks
        // that the receiver was called exactly as often as the signals fired and saw the same last
        // values.
        QTRY_VERIFY_WITH_TIMEOUT(recorder.speed.getRotationSpeedPlane1() != 0 &&
                                     recorder.unbalance.getUnbalancePlane1() != 0 && signals >= 4,
                                 kWaitMs);
        QCOMPARE(recorder.calls, signals);
        QVERIFY(recorder.speed == speed);
        QVERIFY(recorder.xy == xy);
        QVERIFY(recorder.status == status);
        QVERIFY(recorder.unbalance == unbalance);

        // With the receiver removed, four more emissions must pass while its count stays the same.
        balancing.setValuesReceiver(nullptr);
        const int callsBefore = recorder.calls;
        const int signalsBefore = signals;
        balancing.requestCurrentStateAndData();
        QTRY_VERIFY_WITH_TIMEOUT(signals >= signalsBefore + 4, kWaitMs);
        QCOMPARE(recorder.calls, callsBefore);
    }

    void setSwitchRoundTrip() {
        start();
        SignalLog log(*application());
        // True means the switch was sent; the INFO line is logged once, at the time of the call.
        QVERIFY(application()->switchActiveSet(2));
        QCOMPARE(m_log->count("INFO", kLogger, "switch active set to 2"), 1);
        QTRY_VERIFY_WITH_TIMEOUT(log.names.contains("setValueReceived"), kWaitMs);
        // 2313 is 0x0909 written in decimal. This DEBUG line appears when the answer to the switch
        // is framed, and counting it later tells when the answer to the second switch has arrived.
        QVERIFY(m_log->contains("DEBUG", "quorix.QX5200Protocol.QX5200Protocol",
                                "SerialPacketFraming: Message identifier not found: 2313"));
        const QStringList setSignals{"currentSetChanged", "balancingHeadPositionsChanged", "setValueChanged",
                                     "setValueReceived"};
        // The set signals in their exact order: the set change, head positions for both planes,
        // then the value change and the received value.
        QCOMPARE(
            only(log.take(), setSignals),
            (QStringList{"currentSetChanged", "balancingHeadPositionsChanged(Plane1)",
                         "balancingHeadPositionsChanged(Plane2)", "setValueChanged", "setValueReceived"}));
        QCOMPARE(application()->getCachedActiveSet().getSetNumber(), 2);
        QCOMPARE(application()->getCachedActiveSet().getSetName().toStdString(),
                 m_unit->balancing().storedSet(2).getSetName());
        // set 2's first limit lies below the unbalance
        QTRY_VERIFY_WITH_TIMEOUT(application()->getCachedStatus().getImpl().getPlaneFlag(
                                     0, records::Status::UNBALANCE_LIMIT1_EXCEEDED),
                                 kWaitMs);

        // The unit now answers sub type 0x0909 with an error response, so the next switch is sent
        // but must change nothing.
        m_unit->setFaultSubType(0x0909);
        m_unit->setFailureMode(FailureMode::ErrorResponse);
        const int answers = m_log->count("DEBUG", "quorix.QX5200Protocol.QX5200Protocol",
                                         "SerialPacketFraming: Message identifier not found: 2313");
        // Discards the signals logged so far, so the comparison below sees only those of the
        // failed switch.
        log.take();
        QVERIFY(application()->switchActiveSet(3));
        // Waiting for one more framing line means the error answer has been handled before the
        // checks that no set signal came and that the cache still holds set 2.
        QTRY_COMPARE_WITH_TIMEOUT(m_log->count("DEBUG", "quorix.QX5200Protocol.QX5200Protocol",
                                               "SerialPacketFraming: Message identifier not found: 2313"),
                                  answers + 1, kWaitMs);
        QCOMPARE(only(log.take(), setSignals), QStringList());
        QCOMPARE(application()->getCachedActiveSet().getSetNumber(), 2);
    }

    void parameterChangesAndErrorEchoes() {
        start();
        SignalLog log(*application());
        // Works on set 2, and the wait ensures the cache holds it before a copy is taken.
        application()->switchActiveSet(2);
        QTRY_COMPARE_WITH_TIMEOUT(application()->getCachedActiveSet().getSetNumber(), 2, kWaitMs);

        // A copy of the cached set with one limit changed; the CSet below wraps a pointer to this
        // copy.
        records::Set changed = *application()->getCachedActiveSet().impl();
        changed.getUnbalanceSensor1()->setLimit1(250);
        log.take();
        QVERIFY(application()->sendActiveSet(bal::CSet(&changed)));
        QCOMPARE(m_log->count("INFO", kLogger, "change parameters of active set (nr. 2)"), 1);
        QTRY_VERIFY_WITH_TIMEOUT(m_log->contains("INFO", kLogger, "set parameters changed (nr. 2)"), kWaitMs);
        QVERIFY(log.take().contains("setValueChanged"));
        QCOMPARE(int(m_unit->balancing().storedSet(2).getUnbalanceSensor1()->getLimit1()), 250);

        // a test unbalance the head does not know, then a valid set the unit refuses: each comes back as
        // the error answer
        records::Set invalid = changed;
        // The invalid variant needs the two-plane deterministic part, so the test first checks
        // that the set has it.
        QVERIFY(invalid.getTwoPlaneDeterministic());
        invalid.getTwoPlaneDeterministic()->setTestUnbalance(7);
        records::Set refused = changed;
        refused.getUnbalanceSensor1()->setLimit1(260);
        const QList<records::Set> echoed{invalid, refused};
        // Each set is taken by value, so CSet points at a copy that lives for one round. The
        // refusal fault is switched on only before the second set, so the first set gets its error
        // answer from its test unbalance alone.
        for (records::Set sent : echoed) {
            if (sent == refused)
                m_unit->balancing().setFault(BalancingFault::RefuseParameters, true);
            QList<int> baseTypes;
            QList<records::Set> echoes;
            // The handler captures the round's lists by reference, so it is disconnected once the
            // single echo has arrived, before those lists go out of scope.
            const QMetaObject::Connection connection = connect(
                application(), &BalancingApplication::setValueReceived, this, [&](const bal::CSet& set) {
                    baseTypes << int(set.header()->getMessageBaseType());
                    echoes << *set.impl();
                });
            log.take();
            application()->sendActiveSet(bal::CSet(&sent));
            QTRY_COMPARE_WITH_TIMEOUT(baseTypes.size(), 1, kWaitMs);
            disconnect(connection);
            // The echo carries the error base type and the set exactly as sent, yet it raises no
            // setValueChanged and leaves the cache unchanged.
            QCOMPARE(baseTypes.first(), int(communication::ERROR_RESPONSE));
            QVERIFY(echoes.first() == sent);
            QVERIFY(!log.take().contains("setValueChanged"));
            QVERIFY(*application()->getCachedActiveSet().impl() == changed);
        }
        // One WARN per error answer, so two in all.
        QCOMPARE(m_log->count("WARN", kLogger, "error answer for sub type 0x0908 - cache unchanged"), 2);
    }

    void weightPositionsOfBothPlanes() {
        start();
        // The request starts from the idle state.
        waitForModuleState(0);
        m_unit->clearReceivedMessages();
        application()->requestBalancingHeadPositions();
        QTRY_VERIFY_WITH_TIMEOUT(requestDone() && !application()->weightPositionsRequester().isActive(),
                                 kWaitMs);
        // Both planes in one request: 0x090A first and last, with one 0x090D per plane in between.
        QCOMPARE(balancingCommands(), (QList<quint16>{0x090A, 0x090D, 0x090D, 0x090A}));
        for (int plane = 0; plane < 2; ++plane) {
            const records::BalancingheadPositions expected = m_unit->balancing().positions(plane);
            const bal::CBalancingHeadPositions cached =
                application()->getCachedBalancingHeadPositions(Plane::fromIndex(plane));
            // The cache holds the unit's motor positions divided by 100, and the log prints them
            // with one decimal; for example, a motor position of 1234 is cached as 12.34 and
            // logged as 12.3.
            QCOMPARE(cached.getWeight1Position(), expected.getMotor1Position() / 100.0);
            QCOMPARE(cached.getWeight2Position(), expected.getMotor2Position() / 100.0);
            const QString line = QString::asprintf("positions on Plane%d changed to (%.1f, %.1f)", plane + 1,
                                                   cached.getWeight1Position(), cached.getWeight2Position());
            QVERIFY2(m_log->contains("INFO", kLogger, line.toStdString()), m_log->dump().c_str());
        }
        // After the request the unit is back in idle.
        QCOMPARE(int(m_unit->balancing().moduleState().getState()), 0);

        // a unit that takes its time to enter manual control
        m_unit->balancing().setManualControlDelayMs(100);
        // Clearing the log removes the first request's done line, which requestDone would
        // otherwise find at once.
        m_log->clear();
        application()->requestBalancingHeadPositions(Plane::Plane1);
        QTRY_VERIFY_WITH_TIMEOUT(requestDone(), kWaitMs);
        // The message starts with two spaces, as the requester logs it. It shows the requester
        // waited in eSwitchingToManualControl and then moved on.
        QVERIFY(m_log->contains("TRACE", kRequesterLogger,
                                "  changeState from eSwitchingToManualControl to eRequestingPositions"));

        // already in manual control: no switch, one request
        m_unit->balancing().setManualControlDelayMs(0);
        records::ModuleState manual;
        manual.setState(records::ModuleState::MANUAL_CONTROL);
        manual.getSubParameters().emplace<records::ManualControlParameters>();
        // The state waited for below is 2, with an empty ManualControlParameters as its sub
        // parameters.
        application()->switchModuleState(bal::CModuleState(&manual));
        waitForModuleState(2);
        m_unit->clearReceivedMessages();
        m_log->clear();
        application()->requestBalancingHeadPositions(Plane::Plane2);
        QTRY_VERIFY_WITH_TIMEOUT(requestDone(), kWaitMs);
        // Only the position request is sent, and the unit stays in manual control instead of
        // returning to idle.
        QCOMPARE(balancingCommands(), QList<quint16>{0x090D});
        QCOMPARE(int(m_unit->balancing().moduleState().getState()), 2);
    }

    void timeoutSwitchesBackToIdle() {
        start();
        waitForModuleState(0);
        // The timeout is shortened and the unit gives no answer to 0x090D, so the request can only
        // end by timing out.
        application()->weightPositionsRequester().setTimeoutIntervalForTesting(200);
        m_unit->setFaultSubType(0x090D);
        m_unit->setFailureMode(FailureMode::NoAnswer);
        application()->requestBalancingHeadPositions(Plane::Plane1);
        QTRY_VERIFY_WITH_TIMEOUT(requestDone(), kWaitMs);
        // The WARN is counted exactly once, with its text as logged. Afterwards the requester is
        // inactive and the unit is back in state 0.
        QCOMPARE(
            m_log->count(
                "WARN", kRequesterLogger,
                "timeout - weight positions not received within 1 seconds (state: eRequestingPositions)"),
            1);
        QVERIFY(!application()->weightPositionsRequester().isActive());
        QCOMPARE(int(m_unit->balancing().moduleState().getState()), 0);
    }

    void refusedManualControl() {
        UnitProfile profile = profileFor(5);
        // SenderFault makes the unit refuse module state 2, as the WARN waited for below shows.
        profile.balancingFaults = unsigned(BalancingFault::SenderFault);
        start(profile);
        waitForModuleState(0);
        m_unit->clearReceivedMessages();
        SignalLog log(*application());
        application()->requestBalancingHeadPositions(Plane::Plane1);
        // After the refusal the application asks for the current state again, which is why the
        // unit receives 0x090A twice and no position request.
        QTRY_VERIFY_WITH_TIMEOUT(
            m_log->contains("WARN", kLogger,
                            "module state 2 refused by the unit - requesting the current module state"),
            kWaitMs);
        QTRY_COMPARE_WITH_TIMEOUT(balancingCommands(), (QList<quint16>{0x090A, 0x090A}), kWaitMs);
        QVERIFY(
            m_log->contains("ERROR", kRequesterLogger,
                            "  could not request head positions (switching to manual control state failed)"));
        // Head-position signals for both planes are still emitted, although no positions were
        // requested from the unit.
        QVERIFY(log.names.contains("balancingHeadPositionsChanged(Plane1)"));
        QVERIFY(log.names.contains("balancingHeadPositionsChanged(Plane2)"));
        QVERIFY(!application()->weightPositionsRequester().isActive());
        // The cached state comes back to idle through the state re-request.
        QTRY_COMPARE_WITH_TIMEOUT(int(application()->getCachedModuleState().impl()->getState()), 0, kWaitMs);
    }

    void automaticRunSeenFromThePc() {
        UnitProfile profile = profileFor(6);
        // Time runs 20 times faster, with no noise and no drift, so the automatic run finishes
        // within the wait.
        profile.timeScale = 20;
        profile.noisePercent = 0;
        profile.drift = 0;
        start(profile);
        waitForModuleState(0);
        QList<int> states;
        // Records the state at each moduleStateChanged, to check that the run starts in state 1
        // and ends back in idle.
        connect(application(), &BalancingApplication::moduleStateChanged, this,
                [&] { states << application()->getCachedModuleState().impl()->getState(); });
        SignalLog log(*application());
        records::ModuleState run;
        run.setState(records::ModuleState::AUTOMATIC_BALANCING);
        run.getSubParameters().emplace<records::AutomaticBalancingParameters>()->setStartFlag(true);
        QVERIFY(application()->switchModuleState(bal::CModuleState(&run)));
        QTRY_VERIFY_WITH_TIMEOUT(states.contains(0) && log.names.contains("strategyStatChanged"), kWaitMs);
        QCOMPARE(states.first(), 1);
        QCOMPARE(states.last(), 0);
        QVERIFY(m_log->contains("DEBUG", kLogger, "module state success reason: SUCCESS (1)"));
        // The last moduleStateChanged must come before the last strategyStatChanged.
        const QStringList order = only(log.names, {"moduleStateChanged", "strategyStatChanged"});
        QVERIFY2(order.lastIndexOf("moduleStateChanged") < order.lastIndexOf("strategyStatChanged"),
                 qPrintable(order.join(' ')));
    }

private:
    // The requester's last line, at whatever indentation.
    bool requestDone() const {
        // Every captured event is searched, so a done line left by an earlier request also counts;
        // the tests clear m_log before a second request.
        for (const quorix::testsupport::LogEvent& event : m_log->events()) {
            if (event.logger == kRequesterLogger && event.level == "DEBUG" &&
                QByteArray::fromStdString(event.message).trimmed() == "position request done.")
                return true;
        }
        return false;
    }

    // Asks the unit only when the cache differs from the wanted state, then waits until the cache
    // holds it.
    void waitForModuleState(int state) {
        if (application()->getCachedModuleState().impl()->getState() != state)
            application()->requestModuleState();
        QTRY_COMPARE_WITH_TIMEOUT(int(application()->getCachedModuleState().impl()->getState()), state,
                                  kWaitMs);
    }

    // The balancing requests and commands the unit received on its control connection.
    QList<quint16> balancingCommands() const {
        QList<quint16> subTypes;
        for (quint16 subType : m_unit->receivedSubTypes(ReceivedMessage::Control)) {
            // Keeps sub types of the form 0x09xx, such as 0x090D; anything with another high byte
            // is dropped.
            if ((subType & 0xFF00) == 0x0900)
                subTypes << subType;
        }
        return subTypes;
    }

    // A pointer held by the client, valid until cleanup resets m_client.
    BalancingApplication* application() const { return m_client->balancingApplication; }

    // Replaced by init before every test.
    quorix::testsupport::MemoryAppenderPtr m_log;
};

QTEST_GUILESS_MAIN(tst_BalancingApplication)
#include "tst_balancingapplication.moc"
