/*
 * Tests KeepAliveHandler's alive-state machine and the KeepAliveClock that ticks every started
 * handler of one thread and interval. Ticks are driven by name through the meta-object, either
 * onTimeout on one handler or sweep on the clock, so no real time passes except in
 * realTimerRescuesAfterSilence. After start() the first tick only ends the start interval. Each
 * following silent tick emits rescueFromTimeout: the first moves unknown to rescue, the second
 * moves on to broken and emits timeout. resetTimer, standing for received data, makes the handler
 * alive. Signals are counted with QSignalSpy, and log lines through the appender kept in m_log.
 */
#include "device/KeepAliveClock.h"
#include "device/KeepAliveHandler.h"
#include "testsupport/MemoryAppender.h"

#include <QPointer>
#include <QSignalSpy>
#include <QTest>
#include <QTimer>

#include <functional>
#include <memory>
#include <vector>

using quorix::Application::KeepAliveClock;
using quorix::Application::KeepAliveHandler;

using Operation = std::function<void(KeepAliveHandler&)>;
// Lets a std::function serve as a QTest data column in controlLogLines.
Q_DECLARE_METATYPE(Operation)

class tst_KeepAliveHandler : public QObject {
    Q_OBJECT

    // One tick of the handler's clock as the clock gives it.
    static void tick(KeepAliveHandler& handler) { QVERIFY(QMetaObject::invokeMethod(&handler, "onTimeout")); }

    // The handlers the thread's clock for the interval sweeps; 0 without a clock.
    static int handlersOnClock(int interval = KeepAliveHandler::TimeoutInterval) {
        const KeepAliveClock* clock = KeepAliveClock::find(interval);
        return clock ? clock->handlerCount() : 0;
    }

private Q_SLOTS:
    void init() { m_log = quorix::testsupport::configureQuietLogging(); }

    void silentTicks_data() {
        QTest::addColumn<int>("ticks");
        QTest::addColumn<int>("state");
        QTest::addColumn<int>("timeouts");
        QTest::addColumn<int>("rescues");
        QTest::addColumn<int>("timeoutSignals");
        QTest::addColumn<int>("stateChanges");
        // After start() and the clock's first tick, which only ends the interval of the start: unknown;
        // each silent tick moves on.
        QTest::newRow("no tick") << 0 << int(KeepAliveHandler::eUnknown) << 0 << 0 << 0 << 0;
        QTest::newRow("1 tick: rescue") << 1 << int(KeepAliveHandler::eRescue) << 0 << 1 << 0 << 1;
        // Two silent ticks take three tick calls. The first silent tick rescues; the second
        // rescues again, emits timeout and breaks. That gives 2 rescues, 1 timeout and 2 state
        // changes.
        QTest::newRow("2 ticks: broken") << 2 << int(KeepAliveHandler::eBroken) << 1 << 2 << 1 << 2;
        QTest::newRow("3 ticks") << 3 << int(KeepAliveHandler::eBroken) << 2 << 3 << 2 << 2;
        // From then on each silent tick adds one rescue and one timeout, 11 timeouts for 12 ticks,
        // but the state stays broken with no further changes.
        QTest::newRow("12 ticks") << 12 << int(KeepAliveHandler::eBroken) << 11 << 12 << 11 << 2;
    }

    void silentTicks() {
        QFETCH(int, ticks);
        KeepAliveHandler handler;
        handler.start();
        // The spies start after start(), so only the effects of the ticks are counted.
        QSignalSpy rescues(&handler, &KeepAliveHandler::rescueFromTimeout);
        QSignalSpy timeouts(&handler, &KeepAliveHandler::timeout);
        QSignalSpy changes(&handler, &KeepAliveHandler::aliveStateChanged);
        // Makes ticks + 1 calls; the extra first call ends the interval of the start.
        for (int i = 0; i <= ticks; ++i)
            tick(handler);
        QTEST(int(handler.aliveState()), "state");
        QTEST(handler.timeouts(), "timeouts");
        QTEST(int(rescues.count()), "rescues");
        QTEST(int(timeouts.count()), "timeoutSignals");
        QTEST(int(changes.count()), "stateChanges");
        QCOMPARE(handler.isBroken(), handler.aliveState() == KeepAliveHandler::eBroken);
        // Unknown and rescue both count as alive; only broken does not.
        QCOMPARE(handler.isAlive(), !handler.isBroken());
    }

    void dataWhileBrokenMakesAlive() {
        KeepAliveHandler handler;
        handler.setDeviceIdentifier(QStringLiteral("SIM1 (127.0.0.2)"));
        handler.start();
        // One tick ends the start interval and two silent ones break the handler.
        for (int i = 0; i < 3; ++i)
            tick(handler);
        QVERIFY(handler.isBroken());
        QSignalSpy changes(&handler, &KeepAliveHandler::aliveStateChanged);
        // Data while broken jumps straight to alive, clears the timeout count and emits one
        // change.
        handler.resetTimer();
        QCOMPARE(handler.aliveState(), KeepAliveHandler::eAlive);
        QCOMPARE(handler.timeouts(), 0);
        QCOMPARE(changes.count(), 1);
        QVERIFY(m_log->contains("DEBUG", "quorix.Application.KeepAliveHandler",
                                "alive state changed to alive (1)"));
        QVERIFY(m_log->contains("TRACE", "quorix.Application.KeepAliveHandler",
                                "RESET keep alive timer (device: SIM1 (127.0.0.2))"));
        // This trace line was written when the handler broke; the log strings are compared exactly
        // as written.
        QVERIFY(
            m_log->contains("TRACE", "quorix.Application.KeepAliveHandler",
                            "timeout occured (new state: broken, timeouts: 1, device: SIM1 (127.0.0.2))"));
    }

    void resetAndRepeatedStartEmitNothing() {
        KeepAliveHandler handler;
        QSignalSpy changes(&handler, &KeepAliveHandler::aliveStateChanged);
        handler.start();
        // A second start neither registers the handler twice nor emits anything.
        handler.start();
        QCOMPARE(changes.count(), 0);
        QCOMPARE(handlersOnClock(), 1);
        // resetTimer from unknown gives the only state change of this test.
        handler.resetTimer();
        QCOMPARE(changes.count(), 1);
        // reset returns to unknown without a signal and takes the handler off the clock.
        handler.reset();
        QCOMPARE(handler.aliveState(), KeepAliveHandler::eUnknown);
        QCOMPARE(changes.count(), 1);
        QCOMPARE(handlersOnClock(), 0);
        // The clock still exists after its last handler leaves, but it stops running.
        QVERIFY(!KeepAliveClock::find(KeepAliveHandler::TimeoutInterval)->isActive());
    }

    void controlLogLines_data() {
        QTest::addColumn<Operation>("operation");
        QTest::addColumn<QString>("level");
        QTest::addColumn<QString>("line");
        // A pointer to member fits Operation and is called with the handler as its argument.
        QTest::newRow("start") << Operation(&KeepAliveHandler::start) << "DEBUG"
                               << "STARTED keep alive timer (device: SIM1)";
        QTest::newRow("stop") << Operation(&KeepAliveHandler::stop) << "DEBUG"
                              << "STOPPED keep alive timer (device: SIM1)";
        QTest::newRow("reset") << Operation(&KeepAliveHandler::reset) << "TRACE"
                               << "reset called";
    }

    void controlLogLines() {
        QFETCH(Operation, operation);
        QFETCH(QString, level);
        QFETCH(QString, line);
        KeepAliveHandler handler;
        handler.setDeviceIdentifier(QStringLiteral("SIM1"));
        // Cleared after setDeviceIdentifier so only the operation's own lines are counted; each
        // must appear exactly once.
        m_log->clear();
        operation(handler);
        QCOMPARE(m_log->count(level.toStdString(), "quorix.Application.KeepAliveHandler", line.toStdString()),
                 1);
    }

    void dataAfterStopDoesNotRestartSupervision() {
        KeepAliveHandler handler;
        handler.start();
        handler.stop();
        // Data after stop does not put the handler back on the clock; only start does.
        handler.resetTimer();
        QCOMPARE(handlersOnClock(), 0);
        QVERIFY(!KeepAliveClock::find(KeepAliveHandler::TimeoutInterval)->isActive());
        handler.start();
        QCOMPARE(handlersOnClock(), 1);
        QVERIFY(KeepAliveClock::find(KeepAliveHandler::TimeoutInterval)->isActive());
    }

    // Data only stamps the interval: the tick after it passes, the next silent one rescues.
    void dataStampsTheInterval() {
        KeepAliveHandler handler;
        handler.start();
        tick(handler);
        handler.resetTimer();
        QSignalSpy rescues(&handler, &KeepAliveHandler::rescueFromTimeout);
        // This tick finds the stamp left by resetTimer and passes, so the state stays alive
        // without a rescue.
        tick(handler);
        QCOMPARE(handler.aliveState(), KeepAliveHandler::eAlive);
        QCOMPARE(rescues.count(), 0);
        tick(handler);
        QCOMPARE(handler.aliveState(), KeepAliveHandler::eRescue);
        QCOMPARE(rescues.count(), 1);
    }

    // Handlers of one thread and interval share one clock; a handler follows its interval to another.
    void handlersShareTheClockOfTheirInterval() {
        // An hour, so the real clock never fires while the test runs.
        constexpr int kInterval = 3600000;
        std::vector<std::unique_ptr<KeepAliveHandler>> handlers(50);
        for (auto& handler : handlers) {
            handler = std::make_unique<KeepAliveHandler>();
            handler->setTimeoutIntervalForTesting(kInterval);
            handler->start();
        }
        QCOMPARE(handlersOnClock(kInterval), 50);
        QCOMPARE(KeepAliveClock::find(kInterval)->interval(), kInterval);
        // Changing the interval of a started handler moves it from the hour clock to the clock for
        // kInterval + 1.
        handlers.front()->setTimeoutIntervalForTesting(kInterval + 1);
        QCOMPARE(handlersOnClock(kInterval), 49);
        QCOMPARE(handlersOnClock(kInterval + 1), 1);
        // Destroying a handler takes it off its clock: with the eleventh gone, 48 remain.
        handlers.erase(handlers.begin() + 10);
        QCOMPARE(handlersOnClock(kInterval), 48);
        handlers.clear();
        QCOMPARE(handlersOnClock(kInterval), 0);
        QCOMPARE(handlersOnClock(kInterval + 1), 0);
        // With every handler gone, both clocks count 0 and the hour clock stops.
        QVERIFY(!KeepAliveClock::find(kInterval)->isActive());
    }

    // A receiver acts on handlers while the clock sweeps: every other handler is still ticked once per
    // sweep, a handler that joins during the sweep waits for the next one, nothing is left dangling.
    void reentrantSweep_data() {
        QTest::addColumn<QString>("action");
        QTest::addColumn<int>("target");
        // Rescues of the target (or of the new handler) after the sweep of the action; -1: deleted.
        QTest::addColumn<int>("targetRescues");
        // The rows assume the clock sweeps in start order. With the actor at index 2, indices 0
        // and 1 are already swept when it acts, and 3 is still to come.
        QTest::newRow("deletes itself") << "delete" << kActor << -1;
        QTest::newRow("deletes a swept one") << "delete" << 0 << -1;
        QTest::newRow("deletes one still to sweep") << "delete" << 3 << -1;
        QTest::newRow("deletes the last one") << "delete" << kHandlers - 1 << -1;
        // A stopped handler keeps a rescue it already got; one stopped before its turn gets none.
        QTest::newRow("stops itself") << "stop" << kActor << 1;
        QTest::newRow("stops a swept one") << "stop" << 0 << 1;
        QTest::newRow("stops one still to sweep") << "stop" << 3 << 0;
        // A restart before its turn gives 0 rescues, because the handler rejoins and waits for the
        // next sweep; a swept handler keeps its single rescue.
        QTest::newRow("restarts one still to sweep") << "restart" << 3 << 0;
        QTest::newRow("restarts a swept one") << "restart" << 1 << 1;
        // The new handler, at index kHandlers, joins mid-sweep and is not ticked in that sweep.
        QTest::newRow("starts a new one") << "start" << -1 << 0;
    }

    void reentrantSweep() {
        QFETCH(QString, action);
        QFETCH(int, target);
        QFETCH(int, targetRescues);
        // Long enough that only the test ticks the clock.
        constexpr int kInterval = 3600001;
        // QPointer turns null when a handler is deleted, so later checks and the final delete skip
        // it.
        std::vector<QPointer<KeepAliveHandler>> handlers;
        std::vector<std::unique_ptr<QSignalSpy>> rescues;
        // Each handler is parented to the test and gets its spy at the same index as itself, set
        // up before start.
        const auto add = [&] {
            auto* handler = new KeepAliveHandler(this);
            handler->setTimeoutIntervalForTesting(kInterval);
            rescues.push_back(std::make_unique<QSignalSpy>(handler, &KeepAliveHandler::rescueFromTimeout));
            handlers.emplace_back(handler);
            handler->start();
            return handler;
        };
        for (int i = 0; i < kHandlers; ++i)
            add();
        KeepAliveClock* clock = KeepAliveClock::find(kInterval);
        QVERIFY(clock);
        const auto sweep = [clock] { QVERIFY(QMetaObject::invokeMethod(clock, "sweep")); };
        bool acted = false;
        // Runs inside the sweep when the actor is rescued. acted limits the action to the first
        // rescue, since the actor is rescued again on the third sweep.
        connect(handlers[kActor], &KeepAliveHandler::rescueFromTimeout, this, [&] {
            if (acted)
                return;
            acted = true;
            // Only the start row has target -1, and its branch does not use subject.
            KeepAliveHandler* subject = target >= 0 ? handlers[size_t(target)].data() : nullptr;
            if (action == QLatin1String("delete")) {
                delete subject;
            } else if (action == QLatin1String("stop")) {
                subject->stop();
            } else if (action == QLatin1String("restart")) {
                subject->stop();
                subject->start();
            } else {
                add();
                // target now names the new handler for the checks that follow.
                target = int(handlers.size()) - 1;
            }
        });
        sweep(); // the interval of the start
        // The second sweep gives every started handler its first silent tick and triggers the
        // action.
        sweep();
        QVERIFY(acted);
        // A handler is untouched when it is not the target and still exists.
        const auto untouched = [&](int i) { return i != target && handlers[size_t(i)]; };
        // Every untouched handler, before or after the target, was ticked exactly once despite the
        // change mid-sweep.
        for (int i = 0; i < kHandlers; ++i) {
            if (untouched(i))
                QCOMPARE(rescues[size_t(i)]->count(), 1);
        }
        if (targetRescues < 0)
            QVERIFY(!handlers[size_t(target)]);
        else
            QCOMPARE(rescues[size_t(target)]->count(), targetRescues);
        // The bools add as 0 or 1: 5 handlers remain after delete or stop, 7 after start, and 6
        // after restart.
        const int started = kHandlers -
                            (action == QLatin1String("delete") || action == QLatin1String("stop")) +
                            (action == QLatin1String("start"));
        QCOMPARE(clock->handlerCount(), started);
        // A third sweep gives the untouched handlers their second silent tick: two rescues and
        // broken.
        sweep();
        for (int i = 0; i < kHandlers; ++i) {
            if (untouched(i)) {
                QCOMPARE(rescues[size_t(i)]->count(), 2);
                QVERIFY(handlers[size_t(i)]->isBroken());
            }
        }
        // Deleting through a null QPointer does nothing, so deleted rows are skipped; afterwards
        // the clock must be empty and stopped.
        for (const QPointer<KeepAliveHandler>& handler : handlers)
            delete handler.data();
        QCOMPARE(clock->handlerCount(), 0);
        QVERIFY(!clock->isActive());
    }

    void realTimerRescuesAfterSilence() {
        KeepAliveHandler handler;
        // A 200 ms interval with data every 20 ms for 600 ms: the handler never misses a stamp and
        // stays alive.
        handler.setTimeoutIntervalForTesting(200);
        QSignalSpy rescues(&handler, &KeepAliveHandler::rescueFromTimeout);
        handler.start();
        QTimer feeder;
        connect(&feeder, &QTimer::timeout, &handler, &KeepAliveHandler::resetTimer);
        feeder.start(20);
        QTest::qWait(600);
        feeder.stop();
        QCOMPARE(handler.aliveState(), KeepAliveHandler::eAlive);
        QCOMPARE(rescues.count(), 0);
        // After the feeder stops, the real clock must first rescue and then break the handler.
        QTRY_COMPARE_WITH_TIMEOUT(handler.aliveState(), KeepAliveHandler::eRescue, 5000);
        QTRY_VERIFY_WITH_TIMEOUT(handler.isBroken(), 5000);
    }

private:
    // Six handlers with the actor at index 2, two before it and three after.
    static constexpr int kHandlers = 6;
    static constexpr int kActor = 2;
    quorix::testsupport::MemoryAppenderPtr m_log;
};

QTEST_GUILESS_MAIN(tst_KeepAliveHandler)
#include "tst_keepalivehandler.moc"
