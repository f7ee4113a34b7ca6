// The balancing application's cache and signals on a real dispatcher and balancing sub-protocol, fed
// with encoded datagrams, without sockets.
#include "BalancingHarness.h"
#include "testsupport/MemoryAppender.h"

#include "communication/balancing/DiagnosisValuesMessage.h"
#include "communication/balancing/ModuleParametersMessage.h"
#include "communication/balancing/RPMMessage.h"
#include "communication/balancing/SetMessage.h"
#include "communication/balancing/StatsMessage.h"
#include "communication/balancing/StatusMessage.h"
#include "communication/balancing/StoredSetsMessage.h"
#include "communication/balancing/UnbalanceMessage.h"
#include "communication/balancing/XYValuesMessage.h"

#include <QTest>

#include <atomic>
#include <functional>
#include <thread>

using quorix::Application::BalancingApplication;
using quorix::Application::Plane;
namespace bal = common_messages::balancing;
namespace msg = communication::balancing;
namespace records = common_types::balancing;

using Feed = std::function<void(BalancingHarness&)>;
// Registering Feed as a metatype lets QTest data columns carry lambdas. Each data row then holds
// one Feed that pushes encoded messages into a fresh harness.
Q_DECLARE_METATYPE(Feed)

namespace {

// Every log check filters on this logger name. Lines from another logger, such as the weight
// positions requester, are counted only where that name is given explicitly.
constexpr const char* kLogger = "quorix.Application.BalancingApplication";

// The four values are tied together: X equals value and Y equals minus value on both planes, so
// xy(5) gives (5, -5, 5, -5). getterCopiesAreWhole uses this relation to tell a whole copy from a
// half-written one.
records::XYValues xy(qint16 value) {
    records::XYValues values;
    values.setX1(value);
    values.setY1(qint16(-value));
    values.setX2(value);
    values.setY2(qint16(-value));
    values.setPlane1Valid(true);
    return values;
}

// Only the number and the name are set. Tests change one or the other to tell a new set number
// apart from changed parameters of the same set.
records::Set set(int number, const char* name) {
    records::Set value;
    value.setSetNumber(quint16(number));
    value.setSetName(name);
    return value;
}

// The reason defaults to 0. moduleStateLogsOnlyNumberAndReasonChanges passes 1 to provoke the
// success reason line.
records::ModuleState moduleState(int state, int reason = 0) {
    records::ModuleState value;
    value.setState(quint8(state));
    value.setFinalizeReason(quint8(reason));
    return value;
}

// Sets the direction of motor 0 to 1, which the cache reports as moving (see isMoving in
// changedSlotsMayReadTheCache). Plane 0 maps to Plane1 and plane 1 to Plane2, as the expected
// signal names in senderStateAndPositions show.
records::SenderState movingSender(int plane) {
    records::SenderState value;
    value.setActivePlane(quint8(plane));
    value.setMotorDirection(0, 1);
    return value;
}

// Positions are raw hundredths. positions(0, 12350, 4500) is logged as "(123.5, 45.0)" on Plane1,
// and positions(0, 300, 400) as "(3.0, 4.0)".
records::BalancingheadPositions positions(int plane, int motor1, int motor2) {
    records::BalancingheadPositions value;
    value.setPlane(quint8(plane));
    value.setMotor1Position(quint16(motor1));
    value.setMotor2Position(quint16(motor2));
    return value;
}

// Delivering an identical record twice shows whether the cache treats equal contents as unchanged.
// If it does, the expected signals are one Changed followed by two Received.
template <class Message>
Feed twice(const typename Message::RecordType& record) {
    // The record is captured by value, so the Feed stays valid after the data function's locals
    // are gone.
    return [record](BalancingHarness& harness) {
        harness.receive<Message>(record);
        harness.receive<Message>(record);
    };
}

// repeated({"a", "b"}, 2) yields a, b, a, b. It is used for types whose every reception emits
// Changed again, even with equal contents.
QStringList repeated(const QStringList& names, int times) {
    QStringList all;
    for (int i = 0; i < times; ++i)
        all << names;
    return all;
}

// Each call receives first, then second.
template <class Message>
Feed alternating(const typename Message::RecordType& first, const typename Message::RecordType& second) {
    // The two records differ, so each call produces two changes. burstsCannotFloodTheLog repeats
    // this 200 times to provoke a stream of change log lines.
    return [first, second](BalancingHarness& harness) {
        harness.receive<Message>(first);
        harness.receive<Message>(second);
    };
}

} // namespace

// Each test builds its own BalancingHarness and feeds it datagrams directly. The shared state is
// m_log, which init replaces before every test function, so log counts from one test never leak
// into the next.
class tst_BalancingApplicationCache : public QObject {
    Q_OBJECT

private Q_SLOTS:
    // Trace level is configured so DEBUG lines, such as the invalidation messages, are captured
    // and can be counted.
    void init() { m_log = quorix::testsupport::configureQuietLogging(log4cxx::Level::getTrace()); }

    // Columns: the feed; the expected signal names in emission order; an optional "LEVEL text" log
    // line; and how often that line must appear.
    void receptionsBecomeChangedAndReceived_data() {
        QTest::addColumn<Feed>("feed");
        QTest::addColumn<QStringList>("signals");
        // a log line and how often it appears
        QTest::addColumn<QString>("line");
        QTest::addColumn<int>("times");

        // Each record gets one non-default field so its first reception differs from the empty
        // cache. The diagnosis record stays default, yet its row still expects a Changed on every
        // reception.
        records::Unbalance unbalance;
        unbalance.setUnbalancePlane1(120);
        records::DiagnosisValues diagnosis;
        auto_balancing::StrategyStat statistics;
        statistics.setStrategy(1);
        records::Status status;
        status.setPlaneFlag(0, records::Status::SYSTEM_CONTROL_BAD, true);
        records::ModuleParameters parameters;
        parameters.setDatarateXY(7);
        records::RPM rpm;
        rpm.setRotationSpeedPlane1(3000);

        // Equal X/Y contents do not count as a change. The second delivery emits only Received.
        QTest::newRow("xy values") << twice<msg::XYValuesMessage>(xy(5))
                                   << QStringList{"XYValueChanged", "XYValueReceived", "XYValueReceived"}
                                   << QString() << 0;
        // Rotation speed emits Changed on every reception, even when the contents are the same.
        QTest::newRow("rotation speed")
            << twice<msg::RPMMessage>(rpm)
            << repeated({"rotationSpeedValueChanged", "rotationSpeedValueReceived"}, 2) << QString() << 0;
        QTest::newRow("unbalance") << twice<msg::UnbalanceMessage>(unbalance)
                                   << QStringList{"unbalanceValueChanged", "unbalanceValueReceived",
                                                  "unbalanceValueReceived"}
                                   << QString() << 0;
        QTest::newRow("diagnosis") << twice<msg::DiagnosisValuesMessage>(diagnosis)
                                   << repeated({"diagnosisValueChanged", "diagnosisValueReceived"}, 2)
                                   << QString() << 0;
        // The log line appears once across both deliveries, because only the first delivery
        // changed the statistics.
        QTest::newRow("statistics") << twice<msg::StatsMessage>(statistics)
                                    << QStringList{"strategyStatChanged", "strategyStatReceived",
                                                   "strategyStatReceived"}
                                    << "INFO strategy stats changed" << 1;
        // Flagging SYSTEM_CONTROL_BAD on plane index 0 is reported as plane1 bad and plane2 good.
        QTest::newRow("status") << twice<msg::StatusMessage>(status)
                                << QStringList{"statusValueChanged", "statusValueReceived",
                                               "statusValueReceived"}
                                << "INFO system control changed (plane1: bad, plane2: good)" << 1;
        QTest::newRow("module parameters")
            << twice<msg::ModuleParametersMessage>(parameters)
            << QStringList{"moduleParametersValueChanged", "moduleParametersValueReceived",
                           "moduleParametersValueReceived"}
            << "INFO module parameters changed" << 1;
    }

    // SignalLog is attached before feeding, so it records only the signals caused by this row's
    // messages.
    void receptionsBecomeChangedAndReceived() {
        QFETCH(Feed, feed);
        QFETCH(QStringList, signals);
        QFETCH(QString, line);
        QFETCH(int, times);
        BalancingHarness harness;
        SignalLog log(harness.application);
        feed(harness);
        QCOMPARE(log.names, signals);
        // A row with an empty line skips the log check. For the others, "INFO strategy stats
        // changed" is split at the first space into level "INFO" and the text after it.
        if (!line.isEmpty()) {
            const QString level = line.section(' ', 0, 0);
            const QString text = line.section(' ', 1);
            QCOMPARE(m_log->count(level.toStdString(), kLogger, text.toStdString()), times);
        }
    }

    // Unbalance is announced as kept: equal contents keep the header of the message that brought them.
    void unbalanceIsAnnouncedAsKept() {
        // Collects the header base type delivered with each unbalanceValueReceived, to see which
        // header the cache hands out.
        BalancingHarness harness;
        QList<int> baseTypes;
        connect(&harness.application, &BalancingApplication::unbalanceValueReceived, this,
                [&baseTypes](const bal::CUnbalance& value) {
                    baseTypes << int(value.header()->getMessageBaseType());
                });
        records::Unbalance unbalance;
        unbalance.setUnbalancePlane1(42);
        harness.receive<msg::UnbalanceMessage>(unbalance, communication::SUCCESS_RESPONSE);
        // Same contents, delivered with the harness's default header. The Received value still
        // reports SUCCESS_RESPONSE because the cached record, header included, is kept.
        harness.receive<msg::UnbalanceMessage>(unbalance);
        unbalance.setUnbalancePlane1(43);
        // Changed contents (42 to 43) replace the cached record, so the header becomes the
        // INDICATION of this message.
        harness.receive<msg::UnbalanceMessage>(unbalance);
        QCOMPARE(baseTypes, (QList<int>{communication::SUCCESS_RESPONSE, communication::SUCCESS_RESPONSE,
                                        communication::INDICATION}));
        QCOMPARE(harness.application.getCachedUnbalanceValues().getUnbalancePlane1(), quint16(43));
    }

    // The kept value carries the header of the message it came with.
    void cachedValuesKeepTheirHeader() {
        BalancingHarness harness;
        // The values differ (3 then 4), so the second message's header replaces the first. It has
        // an INDICATION base type and the X/Y sub type 0x0900.
        harness.receive<msg::XYValuesMessage>(xy(3), communication::SUCCESS_RESPONSE);
        harness.receive<msg::XYValuesMessage>(xy(4));
        const QSharedPointer<communication::MessageHeader> header =
            harness.application.getCachedXYValues().header();
        QVERIFY(header);
        QCOMPARE(int(header->getMessageBaseType()), int(communication::INDICATION));
        QCOMPARE(int(header->getMessageSubType()), 0x0900);
    }

    // Only checks that a valid local time was attached on reception. The one-hour window tolerates
    // slow machines rather than measuring exact timing.
    void statisticsAreStampedOnArrival() {
        BalancingHarness harness;
        auto_balancing::StrategyStat statistics;
        statistics.setStrategy(1);
        harness.receive<msg::StatsMessage>(statistics);
        const QDateTime stamp = harness.application.getCachedStrategyStat().creationTimestamp();
        QVERIFY(stamp.isValid());
        QVERIFY(qAbs(stamp.secsTo(QDateTime::currentDateTime())) < 3600);
    }

    void newSetNumberInvalidatesBothPlanes() {
        BalancingHarness harness;
        // A Plane1 position is cached first so that its invalidation by the new set number is
        // visible.
        harness.receive<msg::BalancingheadPositionsMessage>(positions(0, 12350, 4500));
        SignalLog log(harness.application);
        harness.receive<msg::SetMessage>(set(3, "third"));
        // Order matters to slots: currentSetChanged comes first, then both planes' positions are
        // invalidated, and only then are setValueChanged and setValueReceived emitted.
        QCOMPARE(log.take(), (QStringList{"currentSetChanged", "balancingHeadPositionsChanged(Plane1)",
                                          "balancingHeadPositionsChanged(Plane2)", "setValueChanged",
                                          "setValueReceived"}));
        QCOMPARE(m_log->count("INFO", kLogger, "current set changed to 3"), 1);
        QVERIFY(!harness.application.getCachedBalancingHeadPositions(Plane::Plane1).isValid());
        QCOMPARE(harness.application.getCachedActiveSet().getSetName(), QStringLiteral("third"));

        // same number, new contents: no invalidation
        harness.receive<msg::BalancingheadPositionsMessage>(positions(1, 100, 200));
        // Discards the position signals of the previous line, so the next comparison sees only the
        // set message.
        log.take();
        harness.receive<msg::SetMessage>(set(3, "renamed"));
        QCOMPARE(log.take(), (QStringList{"setValueChanged", "setValueReceived"}));
        QCOMPARE(m_log->count("INFO", kLogger, "set parameters changed (nr. 3)"), 1);
        QVERIFY(harness.application.getCachedBalancingHeadPositions(Plane::Plane2).isValid());
    }

    void senderStateAndPositions() {
        BalancingHarness harness;
        harness.receive<msg::BalancingheadPositionsMessage>(positions(0, 12350, 4500));
        QCOMPARE(m_log->count("INFO", kLogger, "positions on Plane1 changed to (123.5, 45.0)"), 1);
        harness.receive<msg::BalancingheadPositionsMessage>(positions(1, 100, 200));
        // Both planes hold valid positions at this point, so the invalidation below can be checked
        // plane by plane.
        SignalLog log(harness.application);

        // a moving motor on plane 2 invalidates plane 2 only
        harness.receive<msg::SenderStateMessage>(movingSender(1));
        QCOMPARE(log.take(),
                 (QStringList{"senderStateValueChanged(Plane2)", "senderStateValueReceived(Plane2)",
                              "balancingHeadPositionsChanged(Plane2)"}));
        QCOMPARE(m_log->count("DEBUG", kLogger, "invalidating balancing head positions of plane 2"), 1);
        QCOMPARE(m_log->count("DEBUG", kLogger, "invalidating balancing head positions of plane 1"), 0);
        QVERIFY(harness.application.getCachedBalancingHeadPositions(Plane::Plane1).isValid());
        QVERIFY(!harness.application.getCachedBalancingHeadPositions(Plane::Plane2).isValid());

        // a plane beyond 1 and 2
        harness.receive<msg::SenderStateMessage>(movingSender(3));
        harness.receive<msg::BalancingheadPositionsMessage>(positions(3, 1, 1));
        QCOMPARE(log.take(), QStringList());
        QCOMPARE(
            m_log->count("DEBUG", kLogger,
                         "ignoring received sender state message because plane is neither PLANE1 nor PLANE2 "
                         "(actual value: 3)"),
            1);
        QCOMPARE(
            m_log->count("DEBUG", kLogger,
                         "ignoring received balancing head positions message because plane is neither PLANE1 "
                         "nor PLANE2 (actual value: 3)"),
            1);

        // a changed position, then an error answer for its plane
        harness.receive<msg::BalancingheadPositionsMessage>(positions(0, 9000, 18000));
        QCOMPARE(log.take(), (QStringList{"balancingHeadPositionsChanged(Plane1)",
                                          "balancingHeadPositionsReceived(Plane1)"}));
        // An error answer for positions differs from the other error answers. It emits only
        // Changed (the cached positions become invalid), no Received, and a WARN.
        harness.receive<msg::BalancingheadPositionsMessage>(positions(0, 0, 0),
                                                            communication::ERROR_RESPONSE);
        QCOMPARE(log.take(), QStringList{"balancingHeadPositionsChanged(Plane1)"});
        QCOMPARE(m_log->count("WARN", kLogger, "requesting weight positions failed"), 1);
        QVERIFY(!harness.application.getCachedBalancingHeadPositions(Plane::Plane1).isValid());
    }

    void moduleStateLogsOnlyNumberAndReasonChanges() {
        BalancingHarness harness;
        SignalLog log(harness.application);
        // The first state 2 logs "MANUAL_CONTROL (2)".
        harness.receive<msg::ModuleStateMessage>(moduleState(2));
        QCOMPARE(m_log->count("INFO", kLogger, "module state changed to MANUAL_CONTROL (2)"), 1);
        records::ModuleState otherPlane = moduleState(2);
        otherPlane.setActivePlane(1);
        // Changing only the active plane is a change for the signal but not for the log. The
        // second, identical delivery is not even a signal change.
        harness.receive<msg::ModuleStateMessage>(otherPlane);
        harness.receive<msg::ModuleStateMessage>(otherPlane);
        QCOMPARE(m_log->count("INFO", kLogger, "module state changed to MANUAL_CONTROL (2)"), 1);
        harness.receive<msg::ModuleStateMessage>(moduleState(0, 1));
        QCOMPARE(m_log->count("INFO", kLogger, "module state changed to IDLE (0)"), 1);
        QCOMPARE(m_log->count("DEBUG", kLogger, "module state success reason: SUCCESS (1)"), 1);
        // Trace of the counts: Changed fires for state 2, for the first other-plane record and for
        // state 0, giving 3. Received fires for each of the 4 deliveries.
        QCOMPARE(log.names.count("moduleStateChanged"), 3);
        QCOMPARE(log.names.count("moduleStateReceived"), 4);
    }

    // Each row gives a Feed that delivers one record as ERROR_RESPONSE, the single signal
    // expected, and the sub type shown in the WARN line.
    void errorAnswersLeaveTheCache_data() {
        QTest::addColumn<Feed>("feed");
        QTest::addColumn<QString>("received");
        QTest::addColumn<int>("subType");
        // The message argument is a default-constructed object used only for decltype, to pick the
        // message type for receive.
        const auto error = [](auto record, auto message) {
            return Feed([record](BalancingHarness& harness) {
                harness.receive<decltype(message)>(record, communication::ERROR_RESPONSE);
            });
        };
        records::RPM rpm;
        rpm.setRotationSpeedPlane1(3000);
        records::Unbalance unbalance;
        unbalance.setUnbalancePlane1(5);
        records::Status status;
        status.setPlaneFlag(0, records::Status::SYSTEM_CONTROL_BAD, true);
        records::ModuleParameters parameters;
        parameters.setDatarateXY(9);
        auto_balancing::StrategyStat statistics;
        statistics.setStrategy(1);
        QTest::newRow("rotation speed")
            << error(rpm, msg::RPMMessage()) << "rotationSpeedValueReceived" << 0x0904;
        QTest::newRow("unbalance") << error(unbalance, msg::UnbalanceMessage()) << "unbalanceValueReceived"
                                   << 0x0901;
        QTest::newRow("xy values") << error(xy(4), msg::XYValuesMessage()) << "XYValueReceived" << 0x0900;
        QTest::newRow("status") << error(status, msg::StatusMessage()) << "statusValueReceived" << 0x0902;
        QTest::newRow("set") << error(set(2, "refused"), msg::SetMessage()) << "setValueReceived" << 0x0908;
        QTest::newRow("module parameters")
            << error(parameters, msg::ModuleParametersMessage()) << "moduleParametersValueReceived" << 0x090B;
        QTest::newRow("sender state") << error(movingSender(0), msg::SenderStateMessage())
                                      << "senderStateValueReceived(Plane1)" << 0x0903;
        QTest::newRow("diagnosis") << error(records::DiagnosisValues(), msg::DiagnosisValuesMessage())
                                   << "diagnosisValueReceived" << 0x0906;
        QTest::newRow("statistics") << error(statistics, msg::StatsMessage()) << "strategyStatReceived"
                                    << 0x090C;
        // This is the only row that passes false as the third argument of receive. With it, the
        // module state error answer behaves like the others, unlike the refused command in
        // refusedModuleStateIsRequestedAgain.
        QTest::newRow("bare module state request") << Feed([](BalancingHarness& harness) {
            harness.receive<msg::ModuleStateMessage>(records::ModuleState(), communication::ERROR_RESPONSE,
                                                     false);
        }) << "moduleStateReceived" << 0x090A;
    }

    // An error answer carries the request back: it is passed on, but it is not the unit's value.
    void errorAnswersLeaveTheCache() {
        // Snapshots of every cached record are taken before feeding, so an error answer that
        // touches any of them fails the test, not just the one for its own type.
        QFETCH(Feed, feed);
        QFETCH(QString, received);
        QFETCH(int, subType);
        BalancingHarness harness;
        const BalancingApplication& application = harness.application;
        const bal::CSet setBefore = application.getCachedActiveSet();
        const bal::CModuleState stateBefore = application.getCachedModuleState();
        const bal::CXYValues xyBefore = application.getCachedXYValues();
        const bal::CStatus statusBefore = application.getCachedStatus();
        const bal::CModuleParameters parametersBefore = application.getCachedModuleParameters();
        const bal::CSenderState senderBefore = application.getCachedSenderState(Plane::Plane1);
        SignalLog log(harness.application);
        feed(harness);
        QCOMPARE(log.names, QStringList{received});
        // %#06x pads to six characters including "0x", so 0x0904 prints as "0x0904".
        QCOMPARE(m_log->count("WARN", kLogger,
                              QString::asprintf("error answer for sub type %#06x - cache unchanged", subType)
                                  .toStdString()),
                 1);
        QVERIFY(application.getCachedActiveSet() == setBefore);
        QVERIFY(application.getCachedModuleState() == stateBefore);
        QVERIFY(application.getCachedXYValues() == xyBefore);
        QVERIFY(!(application.getCachedStatus() != statusBefore));
        QVERIFY(application.getCachedModuleParameters() == parametersBefore);
        QVERIFY(application.getCachedSenderState(Plane::Plane1) == senderBefore);
        // An error answer must not trigger any outgoing request.
        QCOMPARE(harness.takeSent(), QStringList());
    }

    // The list changes with each different report; a refusal (a unit of older firmware) and a bare answer
    // leave it as it is.
    void storedSetsFollowTheUnit() {
        // The cache holds a plain list of set numbers.
        BalancingHarness harness;
        SignalLog log(harness.application);
        const auto sets = [](std::initializer_list<uint8_t> numbers) {
            common_types::StoredSets stored;
            for (const uint8_t number : numbers)
                stored.append(number);
            return stored;
        };
        // A bare error answer on an empty cache leaves the list empty and emits nothing.
        harness.receive<msg::StoredSetsMessage>(sets({}), communication::ERROR_RESPONSE, false);
        QCOMPARE(harness.application.getCachedStoredSets(), QList<int>());
        harness.receive<msg::StoredSetsMessage>(sets({1, 2, 5}), communication::SUCCESS_RESPONSE);
        QCOMPARE(harness.application.getCachedStoredSets(), (QList<int>{1, 2, 5}));
        // Equal contents from an INDICATION emit no storedSetsChanged. The bare error and success
        // answers after it keep {1, 2, 5}.
        harness.receive<msg::StoredSetsMessage>(sets({1, 2, 5}), communication::INDICATION);
        harness.receive<msg::StoredSetsMessage>(sets({}), communication::ERROR_RESPONSE, false);
        harness.receive<msg::StoredSetsMessage>(sets({}), communication::SUCCESS_RESPONSE, false);
        QCOMPARE(harness.application.getCachedStoredSets(), (QList<int>{1, 2, 5}));
        harness.receive<msg::StoredSetsMessage>(sets({7}), communication::INDICATION);
        QCOMPARE(harness.application.getCachedStoredSets(), QList<int>{7});
        // Exactly two changes: the empty list to {1, 2, 5}, then {1, 2, 5} to {7}.
        QCOMPARE(log.names, (QStringList{"storedSetsChanged", "storedSetsChanged"}));
        QCOMPARE(harness.takeSent(), QStringList());
    }

    // Columns: a Feed to be repeated 200 times and the "LEVEL text" line whose count must stay
    // bounded.
    void burstsCannotFloodTheLog_data() {
        QTest::addColumn<Feed>("feed");
        QTest::addColumn<QString>("line");
        records::Status bad;
        bad.setPlaneFlag(0, records::Status::SYSTEM_CONTROL_BAD, true);
        records::ModuleParameters parameters;
        parameters.setDatarateXY(7);
        auto_balancing::StrategyStat statistics;
        statistics.setStrategy(1);
        QTest::newRow("error answers") << Feed([](BalancingHarness& harness) {
            harness.receive<msg::XYValuesMessage>(xy(1), communication::ERROR_RESPONSE);
        }) << "WARN error answer for sub type 0x0900 - cache unchanged";
        QTest::newRow("system control") << alternating<msg::StatusMessage>(bad, records::Status())
                                        << "INFO system control changed (plane1: bad, plane2: good)";
        QTest::newRow("module parameters")
            << alternating<msg::ModuleParametersMessage>(parameters, records::ModuleParameters())
            << "INFO module parameters changed";
        QTest::newRow("strategy stats")
            << alternating<msg::StatsMessage>(statistics, auto_balancing::StrategyStat())
            << "INFO strategy stats changed";
        // The same set number with different names produces only set-parameter change lines.
        QTest::newRow("set parameters") << alternating<msg::SetMessage>(set(3, "a"), set(3, "b"))
                                        << "INFO set parameters changed (nr. 3)";
        // Set numbers alternate between 3 and 4. Only the lines for the change to 4 are counted.
        QTest::newRow("current set") << alternating<msg::SetMessage>(set(3, "a"), set(4, "a"))
                                     << "INFO current set changed to 4";
        QTest::newRow("positions") << alternating<msg::BalancingheadPositionsMessage>(positions(0, 100, 200),
                                                                                      positions(0, 300, 400))
                                   << "INFO positions on Plane1 changed to (3.0, 4.0)";
        QTest::newRow("module state") << alternating<msg::ModuleStateMessage>(moduleState(2), moduleState(0))
                                      << "INFO module state changed to IDLE (0)";
        // Timestamp2 lies 1000 before timestamp1 (5000 then 4000), which the WARN line reports as
        // 1000 s backwards, with the age clamped to 0.
        auto_balancing::StrategyStat setBack;
        setBack.setTimestamp1(5000);
        setBack.setTimestamp2(4000);
        QTest::newRow("statistics clock set back")
            << Feed([setBack](BalancingHarness& harness) { harness.receive<msg::StatsMessage>(setBack); })
            << "WARN statistics time stamps run backwards by 1000 s, age taken as 0";
    }

    // A unit sending a burst of error answers or of alternating values cannot flood the log; the first
    // lines stay exact.
    void burstsCannotFloodTheLog() {
        QFETCH(Feed, feed);
        QFETCH(QString, line);
        BalancingHarness harness;
        // With the alternating feeds, 200 iterations give 400 receptions and up to 200 changes
        // toward the counted line.
        for (int i = 0; i < 200; ++i)
            feed(harness);
        const int lines =
            m_log->count(line.section(' ', 0, 0).toStdString(), kLogger, line.section(' ', 1).toStdString());
        // At least one line proves the first occurrence is logged in full. At most twice the
        // limiter's per-second allowance leaves room for the run crossing a one-second boundary.
        QVERIFY2(lines >= 1 && lines <= log4cxx::helpers::LogRateLimiter::DEFAULT_LINES_PER_SECOND * 2,
                 qPrintable(QString::number(lines)));
    }

    // A refused module-state command is cached as the unit sent it, then corrected by asking the unit.
    void refusedModuleStateIsRequestedAgain() {
        BalancingHarness harness;
        SignalLog log(harness.application);
        // Unlike a bare error answer, a refused command that carries a state is cached and
        // signalled as if it were the unit's state.
        harness.receive<msg::ModuleStateMessage>(moduleState(2), communication::ERROR_RESPONSE);
        QCOMPARE(log.names, (QStringList{"moduleStateChanged", "moduleStateReceived"}));
        QCOMPARE(int(harness.application.getCachedModuleState().impl()->getState()), 2);
        QCOMPARE(m_log->count("WARN", kLogger,
                              "module state 2 refused by the unit - requesting the current module state"),
                 1);
        // The follow-up is a single module state request, sub type 090A.
        QCOMPARE(harness.takeSent(), QStringList{"090A"});
    }

    // Slots on the Changed signals read the getters without a deadlock and see the new value.
    void changedSlotsMayReadTheCache() {
        // Each slot adds 1 only when the getter already returns the new value. Reading from inside
        // the slot would hang if the cache lock were held while emitting.
        BalancingHarness harness;
        BalancingApplication& application = harness.application;
        int seen = 0;
        connect(&application, &BalancingApplication::XYValueChanged, this,
                [&] { seen += application.getCachedXYValues().getPlane1XValue() == 8; });
        connect(&application, &BalancingApplication::moduleStateChanged, this,
                [&] { seen += application.getCachedModuleState().impl()->getState() == 2; });
        connect(&application, &BalancingApplication::setValueChanged, this,
                [&] { seen += application.getCachedActiveSet().getSetNumber() == 4; });
        connect(&application, &BalancingApplication::balancingHeadPositionsChanged, this,
                [&](const Plane& plane) {
                    seen += application.getCachedBalancingHeadPositions(plane).getPlane() == Plane::Plane2;
                });
        connect(&application, &BalancingApplication::senderStateValueChanged, this,
                [&](const Plane& plane) { seen += application.getCachedSenderState(plane).isMoving(); });
        harness.receive<msg::XYValuesMessage>(xy(8));
        harness.receive<msg::ModuleStateMessage>(moduleState(2));
        harness.receive<msg::SetMessage>(set(4, "fourth")); // invalidates: two more position changes
        harness.receive<msg::BalancingheadPositionsMessage>(positions(1, 5, 5));
        harness.receive<msg::SenderStateMessage>(movingSender(0));
        // Five hits: X/Y 8, state 2, set 4, the Plane2 position, and the moving Plane1 sender. The
        // two invalidation signals from the set add nothing, since they do not report Plane2.
        QCOMPARE(seen, 5);
    }

    // Another thread copying the X/Y values never sees a half-written record.
    void getterCopiesAreWhole() {
        BalancingHarness harness;
        std::atomic<bool> done{false};
        std::atomic<int> torn{0};
        std::atomic<int> copies{0};
        // The reader copies continuously until done. A copy that breaks the xy() relation counts
        // as torn.
        std::thread reader([&] {
            while (!done) {
                const bal::CXYValues values = harness.application.getCachedXYValues();
                const int x = values.getPlane1XValue();
                if (values.getPlane1YValue() != -x || values.getPlane2XValue() != x ||
                    values.getPlane2YValue() != -x)
                    ++torn;
                ++copies;
            }
        });
        msg::XYValuesMessage message;
        // The header is set up once and reused; only the payload changes per datagram. Datagrams
        // go straight to processUdpData, without sockets.
        message.setupCommonHeader(1, communication::INDICATION, 0, 0);
        for (int i = 0; i < 100000; ++i) {
            // i % 30000 keeps the value within qint16, so its negation stays representable.
            message.getData() = xy(qint16(i % 30000));
            harness.dispatcher.processUdpData(unframed(message));
        }
        done = true;
        reader.join();
        QCOMPARE(torn.load(), 0);
        // Ensures the reader really ran concurrently at least once; otherwise zero torn copies
        // would prove nothing.
        QVERIFY(copies.load() > 0);
    }

    void requestCurrentStateAndData() {
        BalancingHarness harness;
        harness.receive<msg::BalancingheadPositionsMessage>(positions(0, 1, 2));
        SignalLog log(harness.application);
        // Invalidates both planes' positions first, then sends the requests.
        harness.application.requestCurrentStateAndData();
        QCOMPARE(log.names, (QStringList{"balancingHeadPositionsChanged(Plane1)",
                                         "balancingHeadPositionsChanged(Plane2)"}));
        // Eleven requests in a fixed order. Sender state is requested once per plane, shown as
        // "0903(1)" and "0903(2)".
        QCOMPARE(harness.takeSent(), (QStringList{"090A", "0903(1)", "0903(2)", "0902", "0904", "0901",
                                                  "0900", "090B", "0908", "090F", "090C"}));
        QCOMPARE(m_log->count("INFO", kLogger, "request current state and data"), 1);
        // The invalidation line is indented by two spaces under the request line.
        QCOMPARE(m_log->count("DEBUG", kLogger, "  invalidating balancing head positions of plane 1"), 1);

        harness.application.setProtocol(nullptr);
        m_log->clear();
        harness.application.requestCurrentStateAndData();
        QCOMPARE(harness.takeSent(), QStringList());
        // Without a protocol, exactly one line is logged on this logger: the WARN below, with no
        // invalidation lines.
        QCOMPARE(m_log->countOn(kLogger), 1);
        QCOMPARE(m_log->count(
                     "WARN", kLogger,
                     "could not request current state and data because protocol layer is not initialized"),
                 1);
    }

    void withoutProtocolNothingIsSent_data() {
        QTest::addColumn<std::function<bool(BalancingApplication&)>>("operation");
        using Op = std::function<bool(BalancingApplication&)>;
        // Wraps a no-argument request member function into an Op that returns its success flag.
        const auto slot = [](bool (BalancingApplication::*call)()) {
            return Op([call](BalancingApplication& application) { return (application.*call)(); });
        };
        QTest::newRow("requestRotationSpeed") << slot(&BalancingApplication::requestRotationSpeed);
        QTest::newRow("requestUnbalance") << slot(&BalancingApplication::requestUnbalance);
        QTest::newRow("requestXYValues") << slot(&BalancingApplication::requestXYValues);
        QTest::newRow("requestModuleParameters") << slot(&BalancingApplication::requestModuleParameters);
        QTest::newRow("requestActiveSet") << slot(&BalancingApplication::requestActiveSet);
        QTest::newRow("requestModuleState") << slot(&BalancingApplication::requestModuleState);
        QTest::newRow("requestSenderState") << slot(&BalancingApplication::requestSenderState);
        QTest::newRow("requestStrategyStat") << slot(&BalancingApplication::requestStrategyStat);
        QTest::newRow("requestAdditionalIdentificationData")
            << slot(&BalancingApplication::requestAdditionalIdentificationData);
        // The positions row also fails if the weight positions requester was started, because the
        // request may be delivered later by that timer rather than at once.
        QTest::newRow("requestBalancingHeadPositions") << Op([](BalancingApplication& application) {
            return application.requestBalancingHeadPositions() ||
                   application.weightPositionsRequester().isActive();
        });
        QTest::newRow("sendModuleParameters") << Op([](BalancingApplication& application) {
            return application.sendModuleParameters(bal::CModuleParameters());
        });
        QTest::newRow("sendActiveSet")
            << Op([](BalancingApplication& application) { return application.sendActiveSet(bal::CSet()); });
        QTest::newRow("switchActiveSet")
            << Op([](BalancingApplication& application) { return application.switchActiveSet(2); });
        QTest::newRow("switchModuleState") << Op([](BalancingApplication& application) {
            return application.switchModuleState(bal::CModuleState());
        });
    }

    void withoutProtocolNothingIsSent() {
        QFETCH(std::function<bool(BalancingApplication&)>, operation);
        BalancingHarness harness;
        // State 0 is received first. guards shows canRequestWeightPositions is true for it, so the
        // positions request reaches the protocol check instead of stopping at the state check.
        harness.receive<msg::ModuleStateMessage>(moduleState(0));
        harness.application.setProtocol(nullptr);
        QVERIFY(!operation(harness.application));
        QCOMPARE(harness.takeSent(), QStringList());
        // Exactly one ERROR, from the application or from the weight positions requester,
        // depending on which one reached the missing protocol.
        QCOMPARE(m_log->count("ERROR", kLogger, "protocol is not present") +
                     m_log->count("ERROR", "quorix.Application.WeightPositionsRequester",
                                  "protocol is not present"),
                 1);
    }

    void guards() {
        BalancingHarness harness;
        BalancingApplication& application = harness.application;
        // Unknown and Invalid planes do not map to a cache slot. The getters return a record with
        // an invalid plane and log an ERROR.
        QVERIFY(application.getCachedSenderState(Plane::Unknown).getActivePlane().isInvalid());
        QCOMPARE(m_log->count("ERROR", kLogger, "getCachedSenderState() with invalid plane called"), 1);
        QVERIFY(application.getCachedBalancingHeadPositions(Plane::Invalid).getPlane().isInvalid());
        QCOMPARE(
            m_log->count("ERROR", kLogger, "getCachedBalancingHeadPositions() with invalid plane called"), 1);
        QVERIFY(application.switchActiveSet(2));
        // Switching the set sends a 0909 request carrying the set number 2.
        QCOMPARE(harness.takeSent(), QStringList{"0909(2)"});

        QList<bool> allowed;
        // Only the received module state changes between calls. States 0 and 2 allow weight
        // position requests; 4 and 7 do not.
        for (int state : {0, 2, 4, 7}) {
            harness.receive<msg::ModuleStateMessage>(moduleState(state));
            allowed << application.canRequestWeightPositions();
        }
        QCOMPARE(allowed, (QList<bool>{true, true, false, false}));
    }

private:
    // In-memory appender installed by init. It counts captured lines by level, logger and text.
    quorix::testsupport::MemoryAppenderPtr m_log;
};

// No GUI is needed, so a QCoreApplication-based main runs the tests.
QTEST_GUILESS_MAIN(tst_BalancingApplicationCache)
#include "tst_balancingapplicationcache.moc"
