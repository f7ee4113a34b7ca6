// The remote manual-balancing application of a balancing application on a real dispatcher and balancing
// sub-protocol without sockets.
#include "BalancingHarness.h"

#include "manualbalancing/ManualBalancingApplicationRemote.h"
#include "testsupport/MemoryAppender.h"

#include "communication/balancing/ManualBalancingChangeStateMessage.h"
#include "communication/balancing/ManualBalancingCompensationResultsMessage.h"
#include "communication/balancing/ManualBalancingSettingsMessage.h"
#include "communication/balancing/ManualBalancingSmoothedXYValuesMessage.h"
#include "communication/balancing/ManualBalancingStateMessage.h"
#include "communication/balancing/ManualBalancingStatusMessage.h"
#include "communication/balancing/ManualBalancingWeightPositionsFromLastCycleMessage.h"
#include "communication/balancing/ManualBalancingWeightPositionsMessage.h"
#include "communication/balancing/ModuleStateMessage.h"
#include "communication/balancing/RPMMessage.h"
#include "communication/balancing/SetMessage.h"
#include "communication/balancing/XYValuesMessage.h"

#include <QSignalSpy>
#include <QTest>

#include <memory>

using quorix::Application::BalancingApplication;
using quorix::Application::Device;
using quorix::Application::ManualBalancingApplication;
using quorix::Application::ManualBalancingApplicationRemote;
namespace mb = manual_balancing;
namespace msg = communication::balancing;
namespace records = common_types::balancing;

namespace {

// Every helper below counts only events from this logger name, so lines that other loggers write
// into the same appender never match.
const std::string LOGGER = "quorix.Application.ManualBalancingApplicationRemote";
// Base types of an incoming message; Fixture::receive defaults to an indication, and the success
// and error types stand for answers to requests.
constexpr auto SUCCESS = communication::SUCCESS_RESPONSE;
constexpr auto ERROR = communication::ERROR_RESPONSE;
constexpr auto INDICATION = communication::INDICATION;

// True if any event from LOGGER at the given level has exactly this text once its leading spaces
// are removed; when a message is all spaces, find_first_not_of gives npos, and std::min clamps it
// to the size, so substr yields an empty string instead of throwing.
bool hasLine(const quorix::testsupport::MemoryAppenderPtr& log, const std::string& level,
             const std::string& text) {
    for (const auto& event : log->events()) {
        if (event.logger == LOGGER && event.level == level &&
            event.message.substr(std::min(event.message.find_first_not_of(' '), event.message.size())) ==
                text)
            return true;
    }
    return false;
}

// The located warning, with its file and line.
int unsupportedModeWarnings(const quorix::testsupport::MemoryAppenderPtr& log) {
    // rfind at position 0 is a starts-with test, so the file and line that follow the prefix may
    // vary; each matching event adds its bool as 1.
    int count = 0;
    for (const auto& event : log->events())
        count += event.logger == LOGGER && event.level == "WARN" &&
                 event.message.rfind("invalid or unsupported balancing mode (File: ", 0) == 0;
    return count;
}

// One weight-compensation position per angle, kept in the given order; an empty list gives an
// empty plane.
mb::PlaneWeightPositions weights(std::initializer_list<quint32> angles) {
    mb::PlaneWeightPositions plane;
    for (quint32 angle : angles) {
        mb::WeightPosition position;
        position.setCompensationMethod(mb::eWeightCompensation);
        position.setPosition(angle);
        plane.addPosition(position);
    }
    return plane;
}

// Both planes are written through the record's own plane pointers; passing {} for a plane leaves
// it empty, as most tests do for plane 2.
mb::WeightPositions positions(std::initializer_list<quint32> plane1, std::initializer_list<quint32> plane2) {
    mb::WeightPositions value;
    *value.getPlane1() = weights(plane1);
    *value.getPlane2() = weights(plane2);
    return value;
}

mb::ManualBalancingStateRecord stateRecord(mb::ManualBalancingState state) {
    mb::ManualBalancingStateRecord record;
    record.setState(state);
    return record;
}

// The int is narrowed to quint8, so only 0..255 keep their value.
records::ModuleState moduleState(int state) {
    records::ModuleState value;
    value.setState(quint8(state));
    return value;
}

// The harness's balancing application with its remote application, on a unit that is connected.
struct Fixture {
    // Connecting sends requests of its own; takeSent discards them, so each test's later takeSent
    // calls see only the traffic the test itself causes.
    Fixture() {
        harness.setConnectState(Device::eConnected);
        harness.takeSent();
    }

    ManualBalancingApplicationRemote& remote() {
        // The downcast reaches members that only the remote class has, such as ownStorage; the
        // harness application is built with a protocol, and createdByTheBalancingApplication
        // checks what it returns.
        return *static_cast<ManualBalancingApplicationRemote*>(harness.application.manualBalancing());
    }
    template <class Message>
    void receive(const typename Message::RecordType& record,
                 communication::TMessageBaseType base = INDICATION) {
        // The third argument is false only for error answers; tests that need another combination,
        // such as refusedEvent, call harness.receive directly.
        harness.receive<Message>(record, base, base != ERROR);
    }
    // takeSent empties the sent list, so a second call only counts what was sent in between;
    // reconnection relies on this.
    int sentCount(const QString& type) { return int(harness.takeSent().count(type)); }

    BalancingHarness harness;
};

} // namespace

class tst_ManualBalancingRemote : public QObject {
    Q_OBJECT

private Q_SLOTS:
    // Runs once before all tests: discovery is limited to the loopback interface, and the
    // meta-type registration must succeed, since refusedEvent reads a signal argument as
    // ManualBalancingStateEvent.
    void initTestCase() {
        qputenv("QUORIX_DISCOVERY_INTERFACES", "lo");
        QVERIFY(quorix::Application::registerManualBalancingMetaTypes());
    }
    // A fresh memory appender per test at trace level keeps DEBUG lines, which
    // errorAnswersLeaveTheMirror checks, and keeps each test's log apart from the others.
    void init() { m_log = quorix::testsupport::configureQuietLogging(log4cxx::Level::getTrace()); }

    void createdByTheBalancingApplication();
    void initConnectsOnceAndRequests();
    void errorAnswersLeaveTheMirror_data();
    void errorAnswersLeaveTheMirror();
    void equalReportsEmitNothing();
    void nextStateWithWeightPositions_data();
    void nextStateWithWeightPositions();
    void refusedEvent();
    void measurementFollowsTheModes_data();
    void measurementFollowsTheModes();
    void unsupportedModeWarnsOnce();
    void reconnection_data();
    void reconnection();
    void validationGathersItsInputs_data();
    void validationGathersItsInputs();
    void applyPositionsFromLastCycleIsGated();
    void notSentWithoutProtocolOrConnection_data();
    void notSentWithoutProtocolOrConnection();
    void destroyedBeforeTheBalancingApplication();

private:
    quorix::testsupport::MemoryAppenderPtr m_log;
};

// The remote's parent is the balancing application, and storage() starts as its own storage, which
// has no QObject parent.
void tst_ManualBalancingRemote::createdByTheBalancingApplication() {
    Fixture f;
    ManualBalancingApplicationRemote& remote = f.remote();
    QCOMPARE(remote.parent(), &f.harness.application);
    QCOMPARE(remote.state(), mb::Idle);
    QCOMPARE(remote.storage(), remote.ownStorage());
    QCOMPARE(remote.ownStorage()->parent(), nullptr);
    // nothing is asked for before the module state says manual balancing
    f.receive<msg::ModuleStateMessage>(moduleState(0));
    QCOMPARE(f.harness.takeSent(), QStringList());
    // Entering state 4 sends three one-time requests and then the same five mirror requests that
    // every init() sends.
    f.receive<msg::ModuleStateMessage>(moduleState(4));
    QCOMPARE(f.harness.takeSent(),
             (QStringList{"09C5", "09CA", "09D4", "09C1", "09C2", "09C3", "09C4", "09D3"}));
    // only entering manual balancing initializes: a unit changing other fields cannot make it ask again
    records::ModuleState reason = moduleState(4);
    // Same state with only the finalize reason changed: nothing is sent.
    reason.setFinalizeReason(1);
    f.receive<msg::ModuleStateMessage>(reason);
    QCOMPARE(f.harness.takeSent(), QStringList());
    // Leaving to 0 and coming back to 4 counts as entering again and initializes once more.
    f.receive<msg::ModuleStateMessage>(moduleState(0));
    f.receive<msg::ModuleStateMessage>(moduleState(4));
    QCOMPARE(f.harness.takeSent().count("09C1"), 1);
}

void tst_ManualBalancingRemote::initConnectsOnceAndRequests() {
    Fixture f;
    ManualBalancingApplicationRemote& remote = f.remote();
    // Three init() calls send the three one-time requests once, but repeat the five mirror
    // requests each time.
    remote.init();
    remote.init();
    remote.init();
    const QStringList mirror{"09C1", "09C2", "09C3", "09C4", "09D3"};
    QCOMPARE(f.harness.takeSent(), QStringList({"09C5", "09CA", "09D4"}) + mirror + mirror + mirror);
    // SignalTrace records signal names in emission order, and take() returns them and starts over.
    SignalTrace trace;
    trace.watch(&remote);
    f.receive<msg::ManualBalancingStateMessage>(stateRecord(mb::InitialPosition));
    mb::ManualBalancingStatus status;
    status.setTargetUnbalanceReached(true);
    f.receive<msg::ManualBalancingStatusMessage>(status);
    f.receive<msg::ManualBalancingWeightPositionsMessage>(positions({10, 100}, {}));
    f.receive<msg::ManualBalancingWeightPositionsFromLastCycleMessage>({});
    mb::CompensationResults results;
    results.getPlane1()->setRequiredCapacity(0.5);
    f.receive<msg::ManualBalancingCompensationResultsMessage>(results);
    mb::XYValues smoothed;
    smoothed.setX1(3);
    f.receive<msg::ManualBalancingSmoothedXYValuesMessage>(smoothed);
    // A success answer to a change-state request emits none of the traced signals; the list below
    // ends with the smoothed values.
    f.receive<msg::ManualBalancingChangeStateMessage>({}, SUCCESS);
    QCOMPARE(trace.take(), (QStringList{"stateChanged", "statusChanged", "weightPositionsChanged",
                                        "weightPositionsFromLastCycleChanged", "compensationResultsChanged",
                                        "smoothedXYValuesChanged", "smoothedUnbalanceChanged"}));
    QCOMPARE(remote.state(), mb::InitialPosition);
    QCOMPARE(remote.status(), status);
    QCOMPARE(remote.weightPositions(), positions({10, 100}, {}));
    QCOMPARE(remote.compensationResults(), results);
    QCOMPARE(remote.smoothedXYValues(), smoothed);
    // Smoothed X1 = 3 with Y1 left at zero gives a smoothed unbalance of 3.0 in its first value.
    QCOMPARE(remote.smoothedUnbalance().getValue1(), 3.0);
}

// The error line for each mirrored report names its sub type, so the rows also tie state, status,
// compensation results and smoothed values to 0x09c1, 0x09c2, 0x09c4 and 0x09d3.
void tst_ManualBalancingRemote::errorAnswersLeaveTheMirror_data() {
    QTest::addColumn<int>("row");
    QTest::addColumn<QString>("line");
    QTest::newRow("state") << 0 << "error answer for sub type 0x09c1 ignored";
    QTest::newRow("status") << 1 << "error answer for sub type 0x09c2 ignored";
    QTest::newRow("compensation results") << 2 << "error answer for sub type 0x09c4 ignored";
    QTest::newRow("smoothed xy") << 3 << "error answer for sub type 0x09d3 ignored";
}

// The mirror is first filled with non-default values, so an error answer that reset a value would
// show as a difference below.
void tst_ManualBalancingRemote::errorAnswersLeaveTheMirror() {
    QFETCH(int, row);
    QFETCH(QString, line);
    Fixture f;
    ManualBalancingApplicationRemote& remote = f.remote();
    remote.init();
    f.receive<msg::ManualBalancingStateMessage>(stateRecord(mb::Compensation));
    mb::ManualBalancingStatus status;
    status.setCanReBalance(true);
    f.receive<msg::ManualBalancingStatusMessage>(status);
    mb::CompensationResults results;
    results.getPlane2()->setRequiredCapacity(1.5);
    f.receive<msg::ManualBalancingCompensationResultsMessage>(results);
    mb::XYValues smoothed;
    smoothed.setY2(-4);
    f.receive<msg::ManualBalancingSmoothedXYValuesMessage>(smoothed);
    SignalTrace trace;
    trace.watch(&remote);
    // Only one report gets an error answer per row; the checks after the switch hold for all four.
    switch (row) {
    case 0:
        f.receive<msg::ManualBalancingStateMessage>({}, ERROR);
        break;
    case 1:
        f.receive<msg::ManualBalancingStatusMessage>({}, ERROR);
        break;
    case 2:
        f.receive<msg::ManualBalancingCompensationResultsMessage>({}, ERROR);
        break;
    default:
        f.receive<msg::ManualBalancingSmoothedXYValuesMessage>({}, ERROR);
        break;
    }
    QCOMPARE(trace.take(), QStringList());
    QVERIFY(hasLine(m_log, "DEBUG", line.toStdString()));
    QCOMPARE(remote.state(), mb::Compensation);
    QCOMPARE(remote.status(), status);
    QCOMPARE(remote.compensationResults(), results);
    QCOMPARE(remote.smoothedXYValues(), smoothed);
}

void tst_ManualBalancingRemote::equalReportsEmitNothing() {
    Fixture f;
    ManualBalancingApplicationRemote& remote = f.remote();
    remote.init();
    mb::ManualBalancingStatus status;
    status.setActivePlane(1);
    mb::CompensationResults results;
    results.getPlane1()->setRequiredCapacity(0.5);
    f.receive<msg::ManualBalancingStateMessage>(stateRecord(mb::TestUnbalance));
    f.receive<msg::ManualBalancingStatusMessage>(status);
    f.receive<msg::ManualBalancingCompensationResultsMessage>(results);
    SignalTrace trace;
    trace.watch(&remote);
    // Clearing the log first makes the zero count below cover only the repeated, equal reports.
    m_log->clear();
    f.receive<msg::ManualBalancingStateMessage>(stateRecord(mb::TestUnbalance));
    f.receive<msg::ManualBalancingStatusMessage>(status);
    f.receive<msg::ManualBalancingCompensationResultsMessage>(results);
    QCOMPARE(trace.take(), QStringList());
    QCOMPARE(m_log->countOn(LOGGER), 0);
    // a change on one plane replaces both
    mb::CompensationResults changed;
    // Only plane 2 is set here, so plane 1 falls back to its default; the whole value still
    // compares equal to changed, and plane 1's 0.5 from earlier is gone.
    changed.getPlane2()->setRequiredCapacity(2.0);
    f.receive<msg::ManualBalancingCompensationResultsMessage>(changed);
    QCOMPARE(trace.take(), QStringList{"compensationResultsChanged"});
    QCOMPARE(remote.compensationResults(), changed);
}

// The answer's base type decides the follow-up: success sends one more request and reports the
// change, an error refuses, and an indication reports the change without a follow-up.
void tst_ManualBalancingRemote::nextStateWithWeightPositions_data() {
    QTest::addColumn<int>("answer");
    QTest::addColumn<QStringList>("sent");
    QTest::addColumn<QStringList>("signals");
    QTest::newRow("success") << int(SUCCESS) << QStringList{"09C0(0)"}
                             << QStringList{"weightPositionsChanged"};
    QTest::newRow("error") << int(ERROR) << QStringList() << QStringList{"weightPositionsRefused"};
    QTest::newRow("indication") << int(INDICATION) << QStringList() << QStringList{"weightPositionsChanged"};
}

void tst_ManualBalancingRemote::nextStateWithWeightPositions() {
    QFETCH(int, answer);
    QFETCH(QStringList, sent);
    QFETCH(QStringList, signals);
    Fixture f;
    ManualBalancingApplicationRemote& remote = f.remote();
    remote.init();
    // The customizing state is entered first, and the traffic it causes is discarded before the
    // call under test.
    f.receive<msg::ManualBalancingStateMessage>(stateRecord(mb::TestUnbalance_CustomizeWeightPositions));
    f.harness.takeSent();
    SignalTrace trace;
    trace.watch(&remote);
    // Returns true because the request went out; the request is the weight-positions sub type
    // 09C3.
    QVERIFY(remote.nextStateWithWeightPositions(positions({5, 185}, {})));
    QCOMPARE(f.harness.takeSent(), QStringList{"09C3"});
    f.harness.receive<msg::ManualBalancingWeightPositionsMessage>(positions({5, 185}, {}),
                                                                  communication::TMessageBaseType(answer));
    QCOMPARE(f.harness.takeSent(), sent);
    QCOMPARE(trace.take(), signals);
    // The refusal warning lists the refused positions, and the mirror stays default because no
    // weight positions were reported since init().
    if (answer == ERROR) {
        QVERIFY(hasLine(m_log, "WARN", "could not change weight positions"));
        QVERIFY(hasLine(m_log, "WARN", "plane1: w1=5, w2=185"));
        QCOMPARE(remote.weightPositions(), mb::WeightPositions());
    }
    // the flag served once
    f.receive<msg::ManualBalancingWeightPositionsMessage>(positions({6, 186}, {}), SUCCESS);
    QCOMPARE(f.harness.takeSent(), QStringList());

    // nothing sent: no flag
    f.harness.setConnectState(Device::eDisconnected_broken);
    QVERIFY(!remote.nextStateWithWeightPositions(positions({7, 187}, {})));
    // Reconnecting sends requests of its own, and takeSent discards them before the answer is
    // checked.
    f.harness.setConnectState(Device::eConnected);
    f.harness.takeSent();
    f.receive<msg::ManualBalancingWeightPositionsMessage>(positions({7, 187}, {}), SUCCESS);
    QCOMPARE(f.harness.takeSent(), QStringList());
}

void tst_ManualBalancingRemote::refusedEvent() {
    Fixture f;
    ManualBalancingApplicationRemote& remote = f.remote();
    remote.init();
    f.receive<msg::ManualBalancingStateMessage>(stateRecord(mb::InitialPosition));
    // The spy connects through the base-class signal, so the remote emits it under the
    // ManualBalancingApplication interface.
    QSignalSpy refused(&remote, &ManualBalancingApplication::changeStateRefused);
    mb::ChangeState change;
    change.setEvent(mb::mbsevCheckWeightPositions);
    f.receive<msg::ManualBalancingChangeStateMessage>(change, SUCCESS);
    QCOMPARE(refused.count(), 0);
    // The same event in an error answer is refused once, with the event as the signal's first
    // argument and a warning that names both the current state and the event.
    f.harness.receive<msg::ManualBalancingChangeStateMessage>(change, ERROR, true);
    QCOMPARE(refused.count(), 1);
    QCOMPARE(refused.at(0).at(0).value<mb::ManualBalancingStateEvent>(), mb::mbsevCheckWeightPositions);
    QVERIFY(hasLine(m_log, "WARN",
                    "could not process state change event (current_state=InitialPosition, "
                    "event=mbsevCheckWeightPositions)"));
}

// Balancing mode 0 is dependent and 1 independent; in independent mode the planes mode picks plane
// 1 (0), plane 2 (1) or both (2), and both is the unsupported case.
void tst_ManualBalancingRemote::measurementFollowsTheModes_data() {
    QTest::addColumn<int>("balancingMode");
    QTest::addColumn<int>("planesMode");
    QTest::addColumn<int>("speed");
    QTest::addColumn<QList<double>>("xy");
    const QList<double> asRead{10, 20, -30, 40};
    QTest::newRow("dependent") << 0 << 0 << 1000 << asRead;
    QTest::newRow("independent plane 1") << 1 << 0 << 1000 << QList<double>{10, 20, 10, 20};
    // Only plane 2 takes plane 2's speed of 2000 and copies its -30/40 into both planes; plane 1
    // copies 10/20 the same way, and the dependent and both cases keep the values as read.
    QTest::newRow("independent plane 2") << 1 << 1 << 2000 << QList<double>{-30, 40, -30, 40};
    QTest::newRow("independent both") << 1 << 2 << 1000 << asRead;
}

void tst_ManualBalancingRemote::measurementFollowsTheModes() {
    QFETCH(int, balancingMode);
    QFETCH(int, planesMode);
    QFETCH(int, speed);
    QFETCH(QList<double>, xy);
    Fixture f;
    ManualBalancingApplicationRemote& remote = f.remote();
    records::Set set;
    set.setBalancingMode(quint8(balancingMode));
    set.setIndependentPlanesMode(quint8(planesMode));
    // The set message comes first, so its modes are in place when the speed and XY values arrive.
    f.receive<msg::SetMessage>(set);
    records::RPM rpm;
    rpm.setRotationSpeedPlane1(1000);
    rpm.setRotationSpeedPlane2(2000);
    QSignalSpy speedChanged(&remote, &ManualBalancingApplication::rotationSpeedChanged);
    QSignalSpy unbalanceChanged(&remote, &ManualBalancingApplication::unbalanceChanged);
    f.receive<msg::RPMMessage>(rpm);
    records::XYValues values;
    values.setX1(10);
    values.setY1(20);
    values.setX2(-30);
    values.setY2(40);
    f.receive<msg::XYValuesMessage>(values);
    QCOMPARE(remote.rotationSpeed().getSpeed(), speed);
    QCOMPARE(speedChanged.count(), 1);
    QCOMPARE(unbalanceChanged.count(), 1);
    const mb::XYValues result = remote.xyValues();
    QCOMPARE((QList<double>{result.getX1(), result.getY1(), result.getX2(), result.getY2()}), xy);
    // The unbalance is the magnitude of the first X/Y pair, for example hypot(-30, 40) = 50 in the
    // plane 2 row and hypot(10, 20) ≈ 22.36 in the dependent row.
    QCOMPARE(remote.unbalance().getValue1(), std::hypot(xy[0], xy[1]));
    QCOMPARE(unsupportedModeWarnings(m_log), planesMode == 2 ? 1 : 0);
}

// One hundred XY messages in the unsupported mode log the warning once, while every message is
// still taken, so the last X1 of 99 is what the remote holds.
void tst_ManualBalancingRemote::unsupportedModeWarnsOnce() {
    Fixture f;
    records::Set set;
    set.setBalancingMode(1);
    set.setIndependentPlanesMode(2);
    f.receive<msg::SetMessage>(set);
    records::XYValues values;
    for (int i = 0; i < 100; ++i) {
        values.setX1(qint16(i));
        f.receive<msg::XYValuesMessage>(values);
    }
    QCOMPARE(unsupportedModeWarnings(m_log), 1);
    QCOMPARE(f.remote().xyValues().getX1(), 99.0);
}

void tst_ManualBalancingRemote::reconnection_data() {
    QTest::addColumn<QList<int>>("answers");
    QTest::addColumn<int>("inits");
    // base types of module-state messages with state 4 after reconnecting, then one more success
    QTest::newRow("success") << QList<int>{SUCCESS, SUCCESS} << 1;
    QTest::newRow("indication first") << QList<int>{INDICATION, SUCCESS} << 1;
    QTest::newRow("error first") << QList<int>{ERROR} << 0;
    QTest::newRow("error, then success") << QList<int>{ERROR, SUCCESS, SUCCESS} << 1;
}

void tst_ManualBalancingRemote::reconnection() {
    QFETCH(QList<int>, answers);
    QFETCH(int, inits);
    Fixture f;
    f.receive<msg::ModuleStateMessage>(moduleState(4));
    // After reconnecting, state 4 initializes again although the unit was in state 4 before, so
    // reconnecting makes the remote forget the module state it saw; the connection alone sends no
    // state request.
    QCOMPARE(f.sentCount("09C1"), 1);
    f.harness.setConnectState(Device::eDisconnected_broken);
    f.harness.setConnectState(Device::eConnecting);
    f.harness.setConnectState(Device::eConnected);
    QCOMPARE(f.sentCount("09C1"), 0);
    for (int answer : answers)
        f.harness.receive<msg::ModuleStateMessage>(moduleState(4), communication::TMessageBaseType(answer),
                                                   answer != ERROR);
    QCOMPARE(f.sentCount("09C1"), inits);
}

void tst_ManualBalancingRemote::validationGathersItsInputs_data() {
    QTest::addColumn<int>("state");
    QTest::addColumn<int>("plane2Code");
    QTest::newRow("customizing plane 1") << int(mb::TestUnbalance_CustomizeWeightPositions) << 3;
    QTest::newRow("test unbalance") << int(mb::TestUnbalance) << 0;
}

// Validation uses the mirrored state, the active plane from the status and the current weight
// positions together; with plane 0 active, plane 2 gets code 3 only in the customizing state and 0
// in test unbalance.
void tst_ManualBalancingRemote::validationGathersItsInputs() {
    QFETCH(int, state);
    QFETCH(int, plane2Code);
    Fixture f;
    ManualBalancingApplicationRemote& remote = f.remote();
    remote.init();
    f.receive<msg::ManualBalancingStateMessage>(stateRecord(mb::ManualBalancingState(state)));
    mb::ManualBalancingStatus status;
    status.setActivePlane(0);
    f.receive<msg::ManualBalancingStatusMessage>(status);
    f.receive<msg::ManualBalancingWeightPositionsMessage>(positions({0, 180}, {10, 200}));
    const mb::WeightPositionValidationResult result =
        remote.validateWeightPositions(positions({5, 185}, {90, 270}));
    QCOMPARE(result.getCode(mb::ePlane1), 0);
    QCOMPARE(result.getCode(mb::ePlane2), plane2Code);
    // the storage's default settings: 20 degrees per weight
    QCOMPARE(remote.validateWeightPositions(positions({350, 5}, {10, 200})).getCode(mb::ePlane1), 2);
}

// Applying last cycle's positions is refused with a warning, and nothing is sent, until a status
// allows it; it then sends the same 09C3 request that nextStateWithWeightPositions uses.
void tst_ManualBalancingRemote::applyPositionsFromLastCycleIsGated() {
    Fixture f;
    ManualBalancingApplicationRemote& remote = f.remote();
    remote.init();
    f.harness.takeSent();
    QVERIFY(!remote.applyWeightPositionsFromLastCycle());
    QVERIFY(hasLine(m_log, "WARN", "could not apply weight positions from last cycle"));
    QCOMPARE(f.harness.takeSent(), QStringList());
    mb::ManualBalancingStatus status;
    status.setCanApplyPositionsFromLastCycle(true);
    f.receive<msg::ManualBalancingStatusMessage>(status);
    QVERIFY(remote.applyWeightPositionsFromLastCycle());
    QCOMPARE(f.harness.takeSent(), QStringList{"09C3"});
}

// The row tags double as the operation names that the not-connected warning prints through
// currentDataTag.
void tst_ManualBalancingRemote::notSentWithoutProtocolOrConnection_data() {
    QTest::addColumn<int>("operation");
    const char* const names[] = {"changeState", "startPreBalancing",     "startReBalancing",
                                 "nextState",   "checkWeightPositions",  "saveAndExit",
                                 "cancel",      "updateWeightPositions", "init"};
    for (int operation = 0; operation < int(std::size(names)); ++operation)
        QTest::newRow(names[operation]) << operation;
}

void tst_ManualBalancingRemote::notSentWithoutProtocolOrConnection() {
    QFETCH(int, operation);
    // Each case returns the operation's bool; init() returns nothing, so its case returns false to
    // fit the lambda.
    const auto call = [operation](ManualBalancingApplication& a) {
        switch (operation) {
        case 0:
            return a.changeState(mb::mbsevNextState);
        case 1:
            return a.startPreBalancing();
        case 2:
            return a.startReBalancing();
        case 3:
            return a.nextState();
        case 4:
            return a.checkWeightPositions();
        case 5:
            return a.saveAndExit();
        case 6:
            return a.cancel();
        case 7:
            return a.updateWeightPositions(positions({1, 181}, {}));
        default:
            a.init();
            return false;
        }
    };
    {
        // An application on a null device has no protocol; the block destroys it before the
        // Fixture is built, and every operation fails with an error log.
        BalancingApplication application(nullptr);
        QVERIFY(!call(*application.manualBalancing()));
        QVERIFY(hasLine(m_log, "ERROR", "protocol is not present"));
    }
    Fixture f;
    f.harness.setConnectState(Device::eDisconnected_broken);
    f.harness.takeSent();
    // Once disconnected, each operation returns false, logs its name with the device identifier,
    // and sends nothing.
    QVERIFY(!call(f.remote()));
    const QString line = QStringLiteral("%1 not sent - device %2 is not connected")
                             .arg(QString::fromLatin1(QTest::currentDataTag()),
                                  f.harness.device.deviceInfo()->getIdentifierString());
    QVERIFY2(hasLine(m_log, "WARN", line.toStdString()), qPrintable(line));
    QCOMPARE(f.harness.takeSent(), QStringList());
}

void tst_ManualBalancingRemote::destroyedBeforeTheBalancingApplication() {
    Fixture f;
    // A second balancing application shares the harness device and protocol, while the harness's
    // own application still exists.
    auto application = std::make_unique<BalancingApplication>(&f.harness.device);
    application->setProtocol(f.harness.protocol);
    QPointer<ManualBalancingApplication> remote = application->manualBalancing();
    remote->init();
    application.reset();
    // The QPointer going null shows that the remote was destroyed together with its parent
    // application.
    QVERIFY(remote.isNull());
    // the protocol outlives both: its messages reach nobody
    f.receive<msg::ManualBalancingSettingsMessage>(mb::defaultSettings(mb::eTwoPlaneBalancing));
    f.receive<msg::ManualBalancingStateMessage>(stateRecord(mb::Compensation));
    // The test passes if these late messages and this disconnect run without reaching the
    // destroyed remote.
    f.harness.device.findChild<quorix::Application::DeviceConnection*>()->setConnectState(
        Device::eDisconnected_broken);
}

// QTEST_GUILESS_MAIN runs the tests under a QCoreApplication; the moc include is needed because
// the Q_OBJECT class is declared in this .cpp file.
QTEST_GUILESS_MAIN(tst_ManualBalancingRemote)
#include "tst_manualbalancingremote.moc"
