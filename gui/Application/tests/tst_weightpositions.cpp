// The weight-positions requester, scripted step by step against the balancing application on a real
// dispatcher, without sockets. Each step injects a message, makes a request or lets the time run out, and
// names what goes out and the requester's state afterwards.
#include "BalancingHarness.h"
#include "testsupport/MemoryAppender.h"

#include <QTest>
#include <QTimer>

#include <limits>

using quorix::Application::Plane;
using quorix::Application::WeightPositionsRequester;
namespace msg = communication::balancing;
namespace records = common_types::balancing;

namespace {

// The requester's own logger; stateOf reads state changes only from it, while logged accepts any
// logger under quorix.Application.
constexpr const char* kLogger = "quorix.Application.WeightPositionsRequester";

// Steps: "module 0" (indicated module state), "module! 2" (refused module-state command with state 2),
// "pos 1" (positions for plane 1), "pos! 1" (error answer to a positions request), "req U" (a request that
// starts; U, 1 or 2), "refuse 1" (a request that is turned down), "timeout".
struct Step {
    // The verb and its argument, such as "req 2" or "timeout".
    QString action;
    // The messages the step must send, joined by single spaces in send order; empty when nothing
    // goes out.
    QString sent;
    // The state name the requester must report after the step, as taken from its last logged
    // change.
    QString state;
};

// "action | sent | state"
QList<Step> script(const QStringList& lines) {
    QList<Step> steps;
    for (const QString& line : lines) {
        const QStringList parts = line.split('|');
        steps.append({parts.at(0).trimmed(), parts.at(1).trimmed(), parts.at(2).trimmed()});
    }
    return steps;
}

// Anything but "1" or "2", such as "U", gives Plane::Unknown; in the rows this requests both
// planes, so "req U" leads to 090D(1) and 090D(2) once in manual control.
Plane planeOf(const QString& text) {
    return text == "1" ? Plane::Plane1 : text == "2" ? Plane::Plane2 : Plane::Unknown;
}

} // namespace

class tst_WeightPositions : public QObject {
    Q_OBJECT

private Q_SLOTS:
    // Runs before every data row, so each row logs into a fresh appender at trace level and
    // stateOf starts again from eIdle.
    void init() { m_log = quorix::testsupport::configureQuietLogging(log4cxx::Level::getTrace()); }

    void scripted_data() {
        QTest::addColumn<QStringList>("steps");
        QTest::addColumn<QString>("logLine");

        // Module state 2 counts as manual control already, so the request goes straight out and no
        // switch back to idle follows the answer.
        QTest::newRow("plane 2 in manual control")
            << QStringList{"module 2 | | eIdle", "req 2 | 090D(2) | eRequestingPositions", "pos 2 | | eIdle"}
            << "DEBUG position request done.";
        // From idle the requester first sends 090A(2); only the module indication of state 2
        // releases the position requests, and the second plane's answer sends 090A(0) and waits
        // for module state 0.
        QTest::newRow("both planes from idle")
            << QStringList{"module 0 | | eIdle",
                           "req U | 090A(2) | eSwitchingToManualControl",
                           "module 2 | 090D(1) 090D(2) | eRequestingPositions",
                           "pos 1 | | eRequestingPositions",
                           "pos 2 | 090A(0) | eSwitchingToIdle",
                           "module 0 | | eIdle"}
            << "TRACE changing module state to idle because manual control state was changed to exlicitly";
        QTest::newRow("plane 1 while plane 2 is pending")
            << QStringList{"module 2 | | eIdle", "req 2 | 090D(2) | eRequestingPositions",
                           "pos 1 | | eRequestingPositions", "pos 2 | | eIdle"}
            << "TRACE done because module state was already in manual control state when positions have been "
               "requested";
        QTest::newRow("second request")
            << QStringList{"module 2 | | eIdle", "req 1 | 090D(1) | eRequestingPositions",
                           "refuse 2 | | eRequestingPositions"}
            << "WARN position request is already in progress";
        // Each time-out in eSwitchingToIdle sends 090A(0) again and keeps the state until the
        // module reports 0.
        QTest::newRow("time-out after the switch")
            << QStringList{"module 0 | | eIdle",
                           "req 1 | 090A(2) | eSwitchingToManualControl",
                           "module 2 | 090D(1) | eRequestingPositions",
                           "timeout | 090A(0) | eSwitchingToIdle",
                           "timeout | 090A(0) | eSwitchingToIdle",
                           "module 0 | | eIdle"}
            << "WARN timeout - weight positions not received within 10 seconds (state: eRequestingPositions)";
        QTest::newRow("module state 4") << QStringList{"module 4 | | eIdle", "refuse U | | eIdle"}
                                        << "WARN could not request positions - current module state is "
                                           "neither idle nor in manual control";
        // A time-out before the switch is confirmed returns to idle without sending anything.
        QTest::newRow("time-out while switching")
            << QStringList{"module 0 | | eIdle", "req 1 | 090A(2) | eSwitchingToManualControl",
                           "timeout | | eIdle"}
            << "WARN timeout - weight positions not received within 10 seconds (state: "
               "eSwitchingToManualControl)";
        // The refused switch sends a bare 090A and falls back to idle at once.
        QTest::newRow("switch to manual control refused")
            << QStringList{"module 0 | | eIdle", "req U | 090A(2) | eSwitchingToManualControl",
                           "module! 2 | 090A | eIdle", "module 0 | | eIdle"}
            << "ERROR could not request head positions (switching to manual control state failed)";
        // After the requester is idle, an operator's switch to state 2 and a late error answer
        // change nothing and send nothing.
        QTest::newRow("late error answer after the operator's manual control")
            << QStringList{"module 0 | | eIdle",
                           "req 1 | 090A(2) | eSwitchingToManualControl",
                           "module 2 | 090D(1) | eRequestingPositions",
                           "pos 1 | 090A(0) | eSwitchingToIdle",
                           "module 0 | | eIdle",
                           "module 2 | | eIdle",
                           "pos! 1 | | eIdle"}
            << "WARN requesting weight positions failed";
    }

    void scripted() {
        QFETCH(QStringList, steps);
        QFETCH(QString, logLine);
        BalancingHarness harness;
        const WeightPositionsRequester& requester = harness.application.weightPositionsRequester();
        // The requester's time-out timer is found as its child; the row fails if there is none.
        QTimer* timer = requester.findChild<QTimer*>();
        QVERIFY(timer);
        // a request and a time-out start the timer; no other step may restart it
        int remaining = std::numeric_limits<int>::max();
        for (const Step& step : script(steps)) {
            // The verb is the first word and the argument the rest, which is empty for "timeout".
            const QString verb = step.action.section(' ', 0, 0);
            const QString argument = step.action.section(' ', 1);
            if (verb == "module" || verb == "module!") {
                records::ModuleState state;
                state.setState(quint8(argument.toInt()));
                harness.receive<msg::ModuleStateMessage>(
                    state, verb == "module" ? communication::INDICATION : communication::ERROR_RESPONSE);
            } else if (verb == "pos" || verb == "pos!") {
                records::BalancingheadPositions positions;
                // The record counts planes from 0, so "pos 1" sets plane 0.
                positions.setPlane(quint8(argument.toInt() - 1));
                positions.setMotor1Position(1000);
                harness.receive<msg::BalancingheadPositionsMessage>(
                    positions,
                    verb == "pos" ? communication::SUCCESS_RESPONSE : communication::ERROR_RESPONSE);
            } else if (verb == "req" || verb == "refuse") {
                // "req" and "refuse" make the same call; only the expected output and state tell a
                // started request from a refused one.
                harness.application.requestBalancingHeadPositions(planeOf(argument));
                // A new request may restart the timer with its full time, so the bound is lifted.
                remaining = std::numeric_limits<int>::max();
            } else {
                QVERIFY(step.action == "timeout");
                // Calls the time-out slot by name on the timer's parent instead of waiting for the
                // timer to fire.
                QVERIFY(QMetaObject::invokeMethod(timer->parent(), "resetToIdleAfterTimeout"));
                remaining = std::numeric_limits<int>::max();
            }
            // takeSent drains what was sent, so each step sees only its own messages.
            QCOMPARE(harness.takeSent().join(' '), step.sent);
            QCOMPARE(stateOf(requester), step.state);
            // The timer must run in every state but eIdle and be stopped in eIdle.
            QCOMPARE(timer->isActive(), step.state != "eIdle");
            if (timer->isActive()) {
                // Without a restart the remaining time can only shrink; if the previous step left
                // 9000 ms, a reading above 9000 means the step restarted the timer.
                QVERIFY2(timer->remainingTime() <= remaining, qPrintable(step.action));
                remaining = timer->remainingTime();
            }
        }
        // The first word of the row's log line is the level and the rest is the message, for
        // example "WARN" and "requesting weight positions failed".
        const QString level = logLine.section(' ', 0, 0);
        const QString text = logLine.section(' ', 1);
        // On failure the whole captured log is printed.
        QVERIFY2(logged(level.toStdString(), text.toStdString()), m_log->dump().c_str());
    }

    // A refused switch to manual control leaves both planes invalid and asks the unit for its real state.
    void refusedSwitchInvalidatesBothPlanes() {
        BalancingHarness harness;
        // Positions for plane 0 are received first so that the Plane1 cache is valid before the
        // refusal.
        records::BalancingheadPositions positions;
        positions.setPlane(0);
        harness.receive<msg::BalancingheadPositionsMessage>(positions);
        records::ModuleState idle;
        harness.receive<msg::ModuleStateMessage>(idle);
        // Collects only the signals emitted from here on, so both changes below come from the
        // refused switch.
        SignalLog log(harness.application);
        QVERIFY(harness.application.weightPositionsRequester().isModuleStateOkForRequest());
        harness.application.requestBalancingHeadPositions(Plane::Plane1);
        records::ModuleState manual;
        manual.setState(2);
        harness.receive<msg::ModuleStateMessage>(manual, communication::ERROR_RESPONSE);
        QVERIFY(log.names.contains("balancingHeadPositionsChanged(Plane1)"));
        QVERIFY(log.names.contains("balancingHeadPositionsChanged(Plane2)"));
        QVERIFY(!harness.application.getCachedBalancingHeadPositions(Plane::Plane1).isValid());
        // The first message is the switch to manual control, the second the query that follows the
        // refusal.
        QCOMPARE(harness.takeSent(), (QStringList{"090A(2)", "090A"}));
    }

private:
    // On the requester's or the application's logger, whatever the indentation.
    bool logged(const std::string& level, const std::string& text) const {
        for (const quorix::testsupport::LogEvent& event : m_log->events()) {
            // Leading spaces are skipped, so indented messages still match the expected text.
            const size_t start = event.message.find_first_not_of(' ');
            // rfind with position 0 checks that the logger name starts with the prefix.
            if (event.level == level && start != std::string::npos && event.message.substr(start) == text &&
                event.logger.rfind("quorix.Application.", 0) == 0)
                return true;
        }
        return false;
    }

    // The state from the last change the requester logged.
    QString stateOf(const WeightPositionsRequester&) const {
        // Stays eIdle until the requester logs a change.
        QString state = QStringLiteral("eIdle");
        for (const quorix::testsupport::LogEvent& event : m_log->events()) {
            // Later changes overwrite earlier ones; the state is the last space-separated word of
            // the message.
            if (event.logger == kLogger && event.message.find("changeState from ") != std::string::npos)
                state = QString::fromStdString(event.message).section(' ', -1);
        }
        return state;
    }

    quorix::testsupport::MemoryAppenderPtr m_log;
};

// Runs the test with a QCoreApplication and no GUI.
QTEST_GUILESS_MAIN(tst_WeightPositions)
#include "tst_weightpositions.moc"
