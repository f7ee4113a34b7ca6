// The epoll event dispatcher under Qt's own classes: timers, socket notifiers, wake-ups from other
// threads, posted events, nested loops, and device connections against simulated units. The whole test
// runs on it (QUORIX_TEST_EVENT_DISPATCHER=epoll).
#include "DispatcherTestMain.h"
#include "UnitClient.h"
#include "core/EpollEventDispatcher.h"
#include "testsupport/LoopbackBlock.h"
#include "testsupport/MemoryAppender.h"
#include "unitsim/DataStreamModel.h"
#include "unitsim/UnitSimulator.h"

#include <QElapsedTimer>
#include <QEventLoop>
#include <QPointer>
#include <QSignalSpy>
#include <QSocketNotifier>
#include <QTest>
#include <QThread>
#include <QTimer>

#include <algorithm>
#include <atomic>
#include <functional>
#include <memory>
#include <thread>
#include <vector>

#include <sys/socket.h>
#include <unistd.h>

using quorix::Application::DeviceConnection;
using quorix::Application::EpollEventDispatcher;
using quorix::Simulator::UnitProfile;
using quorix::Simulator::UnitSimulator;
using quorix::testsupport::LoopbackBlock;

namespace {

// Upper bound for QTRY waits and spies; it is reached only when a test fails.
constexpr int kWaitMs = 10000;
// Bound for a wake-up that should come at once; generous for a loaded machine.
constexpr int kPromptMs = 4000;

// Null when the current thread's dispatcher is not an EpollEventDispatcher; initTestCase stops the
// run in that case.
EpollEventDispatcher* dispatcher() {
    return qobject_cast<EpollEventDispatcher*>(QAbstractEventDispatcher::instance());
}

// A connected pair of local stream sockets; the test watches end 0 and writes to end 1.
class SocketPair {
public:
    // The ends are non-blocking so that drain's read loop ends when no data is left instead of
    // blocking. If the call fails, both ends are -1 and isValid is false.
    SocketPair() {
        if (::socketpair(AF_UNIX, SOCK_STREAM | SOCK_NONBLOCK | SOCK_CLOEXEC, 0, m_fds) != 0)
            m_fds[0] = m_fds[1] = -1;
    }
    // Closes only the ends still open, so after closeWatched the destructor does not close the
    // watched end a second time.
    ~SocketPair() {
        for (const int fd : m_fds) {
            if (fd >= 0)
                ::close(fd);
        }
    }
    SocketPair(const SocketPair&) = delete;
    SocketPair& operator=(const SocketPair&) = delete;

    bool isValid() const { return m_fds[0] >= 0; }
    int watched() const { return m_fds[0]; }
    // One byte is enough to make the watched end readable.
    bool send() { return ::write(m_fds[1], "x", 1) == 1; }
    void closeWatched() {
        ::close(m_fds[0]);
        m_fds[0] = -1;
    }
    // Reads what is pending on the watched end.
    void drain() {
        char buffer[64];
        // Stops when read returns 0, or -1 once the buffer is empty; data left behind would keep a
        // level-triggered read notifier firing.
        while (::read(m_fds[0], buffer, sizeof buffer) > 0) {
        }
    }

private:
    // Index 0 is the watched end and index 1 the written end.
    int m_fds[2];
};

// Records timer events by id.
class TimerTarget : public QObject {
public:
    std::function<void(int)> onTimer;

protected:
    // Does nothing when no callback is set.
    void timerEvent(QTimerEvent* event) override {
        if (onTimer)
            onTimer(event->timerId());
    }
};

class CustomEvent : public QEvent {
public:
    static QEvent::Type kind() {
        // Registered once, on the first call, through a function-local static; every CustomEvent
        // shares this type.
        static const auto type = QEvent::Type(QEvent::registerEventType());
        return type;
    }
    CustomEvent()
        : QEvent(kind()) {}
};

class EventReceiver : public QObject {
public:
    std::function<void()> onEvent;

protected:
    // Events of other types go to QObject; onEvent must be set before a CustomEvent arrives, since
    // calling an empty std::function throws.
    bool event(QEvent* event) override {
        if (event->type() != CustomEvent::kind())
            return QObject::event(event);
        onEvent();
        return true;
    }
};

using TimerAction = std::function<void(std::unique_ptr<QTimer>& other)>;

// What the first delivered notifier does to the other one in notifierChangedDuringDelivery.
enum class NotifierChange { Disable, Delete, Reenable };

} // namespace

// Declared so these types can be QTest data columns.
Q_DECLARE_METATYPE(Qt::TimerType)
Q_DECLARE_METATYPE(TimerAction)
Q_DECLARE_METATYPE(NotifierChange)

class tst_EpollEventDispatcher : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void initTestCase();

    void timersFireInOrder();
    void timerIntervals_data();
    void timerIntervals();
    void timerChangedDuringDelivery_data();
    void timerChangedDuringDelivery();
    void remainingTimeAndRegisteredTimers();
    void zeroTimerDoesNotStarveOthers();

    void notifiersReadAndWrite_data();
    void notifiersReadAndWrite();
    void notifierChangedDuringDelivery_data();
    void notifierChangedDuringDelivery();
    void manyNotifiers();
    void excludeSocketNotifiers();
    void notifiersOfAClosedDescriptor();

    void wakeFromAnotherThread_data();
    void wakeFromAnotherThread();
    void workerThread();
    void postedEventsAndDeleteLater();
    void nestedLoopInNotifierDeliversOnce();
    void nestedLoopInTimer();

    void deviceConnections();

private:
    // Set in initTestCase and kept for the whole run; notifiersOfAClosedDescriptor clears and
    // reads it.
    quorix::testsupport::MemoryAppenderPtr m_log;
};

void tst_EpollEventDispatcher::initTestCase() {
    m_log = quorix::testsupport::configureQuietLogging();
    // Stops the whole run early, since otherwise every test would exercise a different dispatcher.
    QVERIFY2(dispatcher(), "not running on the epoll dispatcher: QUORIX_TEST_EVENT_DISPATCHER=epoll not set");
}

// Timers started out of order must fire by due time, and the two with equal due times in start
// order; precise timers keep coarse rounding from reordering them.
void tst_EpollEventDispatcher::timersFireInOrder() {
    QStringList fired;
    QObject context;
    const auto after = [&](int ms, const char* name) {
        // The context object owns the connections, and it is destroyed before fired, so no slot
        // can run on a dead list.
        QTimer::singleShot(ms, Qt::PreciseTimer, &context, [&fired, name] { fired << QLatin1String(name); });
    };
    after(30, "30");
    after(10, "10a");
    after(20, "20");
    after(0, "0");
    after(10, "10b");
    QTRY_COMPARE_WITH_TIMEOUT(fired.size(), 5, kWaitMs);
    QCOMPARE(fired, QStringList({"0", "10a", "10b", "20", "30"}));
}

// earliestMs is the interval times the ticks, e.g. 15 ms × 6 = 90 ms, and short coarse timers are
// held to the same bound as precise ones. The very coarse row allows 500 ms for its single tick.
void tst_EpollEventDispatcher::timerIntervals_data() {
    QTest::addColumn<Qt::TimerType>("type");
    QTest::addColumn<int>("interval");
    QTest::addColumn<int>("ticks");
    QTest::addColumn<int>("earliestMs");
    QTest::newRow("precise 15 ms") << Qt::PreciseTimer << 15 << 6 << 90;
    QTest::newRow("coarse 10 ms, precise") << Qt::CoarseTimer << 10 << 6 << 60;
    QTest::newRow("coarse 60 ms") << Qt::CoarseTimer << 60 << 4 << 240;
    // Whole seconds, counted from the nearest one.
    QTest::newRow("very coarse 1 s") << Qt::VeryCoarseTimer << 1000 << 1 << 500;
}

// Never early, and not late by more than a loaded machine explains.
void tst_EpollEventDispatcher::timerIntervals() {
    QFETCH(Qt::TimerType, type);
    QFETCH(int, interval);
    QFETCH(int, ticks);
    QFETCH(int, earliestMs);
    QTimer timer;
    timer.setTimerType(type);
    timer.setInterval(interval);
    QList<qint64> at;
    QElapsedTimer clock;
    connect(&timer, &QTimer::timeout, this, [&] { at.append(clock.elapsed()); });
    // The clock starts just before the timer, so each entry in at is the time in ms since the
    // start.
    clock.start();
    timer.start();
    QTRY_VERIFY_WITH_TIMEOUT(at.size() >= ticks, kWaitMs);
    // The tick may not come early, and it may be late by at most 2000 ms.
    QVERIFY2(at.at(ticks - 1) >= earliestMs,
             qPrintable(QStringLiteral("tick %1 after %2 ms").arg(ticks).arg(at.at(ticks - 1))));
    QVERIFY2(at.at(ticks - 1) <= earliestMs + 2000,
             qPrintable(QStringLiteral("tick %1 after %2 ms").arg(ticks).arg(at.at(ticks - 1))));
}

// Each action gets the second timer by reference, so "deleted" can destroy it.
void tst_EpollEventDispatcher::timerChangedDuringDelivery_data() {
    QTest::addColumn<TimerAction>("action");
    QTest::newRow("stopped") << TimerAction([](std::unique_ptr<QTimer>& other) { other->stop(); });
    QTest::newRow("deleted") << TimerAction([](std::unique_ptr<QTimer>& other) { other.reset(); });
    // The id may come back at once for the new start, which is not due.
    QTest::newRow("restarted") << TimerAction([](std::unique_ptr<QTimer>& other) { other->start(60000); });
}

// Two zero timers are due in every pass; the first changes the second before its event is delivered.
void tst_EpollEventDispatcher::timerChangedDuringDelivery() {
    // Both zero timers are due in the same pass; in every case the second one must never be
    // delivered, neither in that pass nor, after a restart to 60 s, within the next 50 ms.
    QFETCH(TimerAction, action);
    int otherTicks = 0;
    // Held by unique_ptr so the "deleted" action can destroy it in the middle of the pass.
    auto other = std::make_unique<QTimer>();
    connect(other.get(), &QTimer::timeout, this, [&] { ++otherTicks; });
    QTimer first;
    first.setSingleShot(true);
    connect(&first, &QTimer::timeout, this, [&] { action(other); });
    first.start(0);
    other->start(0);
    // The first timer is single-shot, so it is inactive once its slot has run.
    QTRY_VERIFY_WITH_TIMEOUT(!first.isActive(), kWaitMs);
    QCOMPARE(otherTicks, 0);
    QTest::qWait(50);
    QCOMPARE(otherTicks, 0);
}

// The three timers have distinct ids, and registeredTimers reports each one's interval and type;
// the zero timer started without a type is reported as CoarseTimer.
void tst_EpollEventDispatcher::remainingTimeAndRegisteredTimers() {
    TimerTarget target;
    const int precise = target.startTimer(1000, Qt::PreciseTimer);
    const int coarse = target.startTimer(30000, Qt::CoarseTimer);
    const int zero = target.startTimer(0);
    QVERIFY(precise > 0 && coarse > 0 && zero > 0);
    QHash<int, QPair<int, Qt::TimerType>> infos;
    for (const QAbstractEventDispatcher::TimerInfo& info : dispatcher()->registeredTimers(&target))
        infos.insert(info.timerId, {info.interval, info.timerType});
    const QHash<int, QPair<int, Qt::TimerType>> expected{{precise, {1000, Qt::PreciseTimer}},
                                                         {coarse, {30000, Qt::CoarseTimer}},
                                                         {zero, {0, Qt::CoarseTimer}}};
    QCOMPARE(infos, expected);

    // Right after the start, a 1 s precise timer has more than 500 ms and at most 1000 ms left.
    const int preciseLeft = dispatcher()->remainingTime(precise);
    QVERIFY2(preciseLeft > 500 && preciseLeft <= 1000, qPrintable(QString::number(preciseLeft)));
    // A coarse timer from 20 s on keeps whole seconds.
    const int coarseLeft = dispatcher()->remainingTime(coarse);
    QVERIFY2(coarseLeft >= 29000 && coarseLeft <= 31000, qPrintable(QString::number(coarseLeft)));
    // A zero timer is always due, so it has 0 ms left.
    QCOMPARE(dispatcher()->remainingTime(zero), 0);

    target.killTimer(precise);
    // A killed timer's id is unknown: remainingTime gives -1, and two timers are left.
    QCOMPARE(dispatcher()->remainingTime(precise), -1);
    QCOMPARE(dispatcher()->registeredTimers(&target).size(), 2);
    // unregisterTimers returns true only when it removed something, and afterwards the coarse id
    // is unknown as well.
    QVERIFY(dispatcher()->unregisterTimers(&target));
    QVERIFY(dispatcher()->registeredTimers(&target).isEmpty());
    QVERIFY(!dispatcher()->unregisterTimers(&target));
    QVERIFY(!dispatcher()->unregisterTimer(coarse));
}

// A zero timer is due in every pass, yet the 20 ms timer must still fire, and the zero timer must
// have fired more than once by then.
void tst_EpollEventDispatcher::zeroTimerDoesNotStarveOthers() {
    int zeroTicks = 0;
    QTimer zero;
    connect(&zero, &QTimer::timeout, this, [&] { ++zeroTicks; });
    zero.start(0);
    QTimer twenty;
    twenty.setSingleShot(true);
    QSignalSpy fired(&twenty, &QTimer::timeout);
    twenty.start(20);
    QVERIFY(fired.wait(kWaitMs));
    QVERIFY(zeroTicks > 1);
}

void tst_EpollEventDispatcher::notifiersReadAndWrite_data() {
    QTest::addColumn<QSocketNotifier::Type>("type");
    QTest::newRow("read") << QSocketNotifier::Read;
    QTest::newRow("write") << QSocketNotifier::Write;
}

void tst_EpollEventDispatcher::notifiersReadAndWrite() {
    QFETCH(QSocketNotifier::Type, type);
    SocketPair pair;
    QVERIFY(pair.isValid());
    QSocketNotifier notifier(pair.watched(), type);
    QSignalSpy activated(&notifier, &QSocketNotifier::activated);
    // A read notifier must stay quiet before data arrives; a write notifier fires at once, because
    // a fresh socket is writable.
    if (type == QSocketNotifier::Read) {
        QTest::qWait(20);
        QCOMPARE(activated.count(), 0);
        QVERIFY(pair.send());
    }
    QVERIFY(activated.wait(kWaitMs));
    // The activated signal carries the descriptor and the notifier type.
    QCOMPARE(activated.at(0).at(0).value<QSocketDescriptor>(), QSocketDescriptor(pair.watched()));
    QCOMPARE(activated.at(0).at(1).value<QSocketNotifier::Type>(), type);
    // Level-triggered: still ready, so again; disabled, never.
    QVERIFY(activated.wait(kWaitMs));
    // While disabled, it stays quiet for 20 ms although the end is still ready; once enabled
    // again, it fires.
    notifier.setEnabled(false);
    activated.clear();
    QTest::qWait(20);
    QCOMPARE(activated.count(), 0);
    notifier.setEnabled(true);
    QVERIFY(activated.wait(kWaitMs));
}

void tst_EpollEventDispatcher::notifierChangedDuringDelivery_data() {
    QTest::addColumn<NotifierChange>("change");
    QTest::newRow("disabled") << NotifierChange::Disable;
    QTest::newRow("deleted") << NotifierChange::Delete;
    QTest::newRow("disabled and enabled again") << NotifierChange::Reenable;
}

// Both ends are ready in the same pass; whichever is delivered first changes the other. A disabled or
// deleted one gets nothing, one enabled again only what a later pass finds. Under AddressSanitizer a
// delivery to a deleted notifier fails the test.
void tst_EpollEventDispatcher::notifierChangedDuringDelivery() {
    QFETCH(NotifierChange, change);
    SocketPair pairs[2];
    QVERIFY(pairs[0].isValid() && pairs[1].isValid());
    int pass = 0;
    // Counts dispatcher wake-ups, so each delivery records the pass it came in.
    connect(dispatcher(), &QAbstractEventDispatcher::awake, this, [&] { ++pass; });
    std::unique_ptr<QSocketNotifier> notifiers[2];
    QList<int> deliveryPasses;
    for (int i = 0; i < 2; ++i)
        notifiers[i] = std::make_unique<QSocketNotifier>(pairs[i].watched(), QSocketNotifier::Read);
    for (int i = 0; i < 2; ++i) {
        connect(notifiers[i].get(), &QSocketNotifier::activated, this, [&, i] {
            deliveryPasses.append(pass);
            // Drains only its own end; in the Reenable case, the other end still holds its byte,
            // which a later pass then finds.
            pairs[i].drain();
            // Only the first delivery changes the other notifier; later ones are just recorded.
            if (deliveryPasses.size() > 1)
                return;
            std::unique_ptr<QSocketNotifier>& other = notifiers[1 - i];
            if (change == NotifierChange::Delete) {
                other.reset();
            } else {
                // Always disabled first; Reenable enables it again within the same delivery, and
                // the event already collected for it in this pass must still be dropped.
                other->setEnabled(false);
                other->setEnabled(change == NotifierChange::Reenable);
            }
        });
    }
    QVERIFY(pairs[0].send() && pairs[1].send());
    QTRY_VERIFY_WITH_TIMEOUT(!deliveryPasses.isEmpty(), kWaitMs);
    QTest::qWait(50);
    // Disconnected before the captured locals go out of scope, since the dispatcher keeps emitting
    // awake.
    disconnect(dispatcher(), &QAbstractEventDispatcher::awake, this, nullptr);
    if (change != NotifierChange::Reenable) {
        QCOMPARE(deliveryPasses.size(), 1);
    } else {
        QCOMPARE(deliveryPasses.size(), 2);
        QVERIFY(deliveryPasses.at(1) > deliveryPasses.at(0));
    }
}

// More ready descriptors than one wait returns: each is delivered, none twice, none that is not ready.
void tst_EpollEventDispatcher::manyNotifiers() {
    // 400 pairs, more than one wait returns.
    constexpr int kPairs = 400;
    std::vector<std::unique_ptr<SocketPair>> pairs;
    std::vector<std::unique_ptr<QSocketNotifier>> notifiers;
    std::vector<int> deliveries(kPairs, 0);
    for (int i = 0; i < kPairs; ++i) {
        pairs.push_back(std::make_unique<SocketPair>());
        QVERIFY(pairs.back()->isValid());
        notifiers.push_back(
            std::make_unique<QSocketNotifier>(pairs.back()->watched(), QSocketNotifier::Read));
        connect(notifiers.back().get(), &QSocketNotifier::activated, this, [&, i] {
            ++deliveries[i];
            pairs[i]->drain();
        });
    }
    // Every third pair gets a byte: indices 0, 3, …, 399, which is (400 + 2) / 3 = 134 pairs.
    for (int i = 0; i < kPairs; i += 3)
        QVERIFY(pairs[i]->send());
    // Counts only entries equal to 1, so a double delivery lowers the count instead of raising it.
    const auto delivered = [&] { return int(std::count(deliveries.cbegin(), deliveries.cend(), 1)); };
    QTRY_COMPARE_WITH_TIMEOUT(delivered(), (kPairs + 2) / 3, kWaitMs);
    for (int i = 0; i < kPairs; ++i)
        QCOMPARE(deliveries[i], i % 3 == 0 ? 1 : 0);

    // Second round: all 400 ends are ready; the 20 ms wait shows that no extra delivery follows.
    std::fill(deliveries.begin(), deliveries.end(), 0);
    for (const auto& pair : pairs)
        QVERIFY(pair->send());
    QTRY_COMPARE_WITH_TIMEOUT(delivered(), kPairs, kWaitMs);
    QTest::qWait(20);
    QCOMPARE(delivered(), kPairs);
}

void tst_EpollEventDispatcher::excludeSocketNotifiers() {
    SocketPair pair;
    QVERIFY(pair.isValid());
    QSocketNotifier notifier(pair.watched(), QSocketNotifier::Read);
    QSignalSpy activated(&notifier, &QSocketNotifier::activated);
    QVERIFY(pair.send());
    QTimer timer;
    timer.setSingleShot(true);
    QSignalSpy fired(&timer, &QTimer::timeout);
    timer.start(20);
    QElapsedTimer clock;
    clock.start();
    // Serves the timer while the readable end waits; the loop is bounded by kWaitMs.
    while (fired.isEmpty() && clock.elapsed() < kWaitMs)
        QCoreApplication::processEvents(QEventLoop::ExcludeSocketNotifiers | QEventLoop::WaitForMoreEvents);
    QCOMPARE(fired.count(), 1);
    QCOMPARE(activated.count(), 0);
    // A plain pass without the flag delivers the pending notifier exactly once.
    QCoreApplication::processEvents();
    QCOMPARE(activated.count(), 1);
}

// A descriptor closed before its notifiers are disabled is gone from epoll already: disabling them is
// quiet, enabling one on it is a fault worth a line.
void tst_EpollEventDispatcher::notifiersOfAClosedDescriptor() {
    SocketPair pair;
    QVERIFY(pair.isValid());
    const int fd = pair.watched();
    QSocketNotifier reader(fd, QSocketNotifier::Read);
    QSocketNotifier writer(fd, QSocketNotifier::Write);
    pair.closeWatched();
    // Cleared so that only messages from the enabled-state changes below count.
    m_log->clear();
    reader.setEnabled(false);
    writer.setEnabled(false);
    QVERIFY2(m_log->events().empty(), m_log->dump().c_str());
    writer.setEnabled(true);
    // Enabling the notifier on the closed descriptor logs exactly one warning, with the descriptor
    // number and the error text.
    QCOMPARE(m_log->count("WARN", "quorix.Application.EpollEventDispatcher",
                          "socket notifier for descriptor " + std::to_string(fd) +
                              " not watched (Bad file descriptor)"),
             1);
    writer.setEnabled(false);
}

// Three ways to end a blocking wait from another thread.
void tst_EpollEventDispatcher::wakeFromAnotherThread_data() {
    QTest::addColumn<QString>("how");
    QTest::newRow("wakeUp") << "wakeUp";
    QTest::newRow("interrupt") << "interrupt";
    QTest::newRow("posted event") << "post";
}

// The thread blocks with nothing to do; another thread wakes it.
void tst_EpollEventDispatcher::wakeFromAnotherThread() {
    QFETCH(QString, how);
    EventReceiver receiver;
    bool received = false;
    receiver.onEvent = [&] { received = true; };
    // Atomic, because the other thread sets it while this thread reads it.
    std::atomic<bool> done{false};
    // Keeps a lost wake-up from blocking the test for good.
    QTimer guard;
    guard.setSingleShot(true);
    // The guard runs 8000 ms; a wake-up that works comes well before it.
    guard.start(2 * kPromptMs);
    QElapsedTimer clock;
    clock.start();
    // Captured here, because instance() in the other thread would return that thread's dispatcher,
    // not this one.
    EpollEventDispatcher* const waiting = dispatcher();
    std::thread other([&] {
        // The delay gives the main thread time to block first.
        QThread::msleep(50);
        done = true;
        if (how == QLatin1String("wakeUp"))
            waiting->wakeUp();
        else if (how == QLatin1String("interrupt"))
            waiting->interrupt();
        else
            QCoreApplication::postEvent(&receiver, new CustomEvent);
    });
    // Whatever else wakes the thread meanwhile: it goes on waiting until the other thread has acted.
    do {
        dispatcher()->processEvents(QEventLoop::WaitForMoreEvents);
    } while (!done && guard.isActive());
    other.join();
    // A posted event may still be pending after the wake-up, so one more pass delivers it.
    if (how == QLatin1String("post") && !received)
        dispatcher()->processEvents(QEventLoop::AllEvents);
    // The guard alone would end the wait only after 2 × kPromptMs, so a lost wake-up fails here.
    QVERIFY2(clock.elapsed() < kPromptMs,
             qPrintable(QStringLiteral("woke after %1 ms").arg(clock.elapsed())));
    // Only the "post" way reaches the receiver; wakeUp and interrupt deliver nothing.
    QCOMPARE(received, how == QLatin1String("post"));
}

// A thread of its own on the dispatcher: calls posted to it, its timers, and its end, which deletes the
// dispatcher.
void tst_EpollEventDispatcher::workerThread() {
    QThread thread;
    // The thread takes ownership after setEventDispatcher; isValid and errorString report a
    // dispatcher that could not be set up.
    auto* threadDispatcher = new EpollEventDispatcher;
    QVERIFY2(threadDispatcher->isValid(), qPrintable(threadDispatcher->errorString()));
    thread.setEventDispatcher(threadDispatcher);
    thread.start();
    QObject context;
    QObject* worker = new QObject;
    worker->moveToThread(&thread);
    // The worker is deleted in its own thread once the thread finishes.
    connect(&thread, &QThread::finished, worker, &QObject::deleteLater);
    QList<bool> onEpoll;
    // The worker lives in the other thread, so the functor is queued and runs there.
    QMetaObject::invokeMethod(worker, [worker, &context, &onEpoll] {
        auto* timer = new QTimer(worker);
        QObject::connect(timer, &QTimer::timeout, worker, [timer, &context, &onEpoll] {
            timer->stop();
            // Checked inside the worker thread; the result is posted back so that onEpoll is only
            // touched by the main thread.
            const bool mine = qobject_cast<EpollEventDispatcher*>(QAbstractEventDispatcher::instance());
            QMetaObject::invokeMethod(&context, [&onEpoll, mine] { onEpoll.append(mine); });
        });
        timer->start(10);
    });
    QTRY_COMPARE_WITH_TIMEOUT(onEpoll, QList<bool>{true}, kWaitMs);
    thread.quit();
    // Returns true once the thread has ended, which also deletes its dispatcher.
    QVERIFY(thread.wait(kWaitMs));
}

void tst_EpollEventDispatcher::postedEventsAndDeleteLater() {
    QSignalSpy awake(dispatcher(), &QAbstractEventDispatcher::awake);
    QSignalSpy aboutToBlock(dispatcher(), &QAbstractEventDispatcher::aboutToBlock);
    EventReceiver receiver;
    int received = 0;
    receiver.onEvent = [&] { ++received; };
    // Two events posted before the loop starts; both must be delivered by it.
    QCoreApplication::postEvent(&receiver, new CustomEvent);
    QCoreApplication::postEvent(&receiver, new CustomEvent);

    QPointer<QObject> doomed = new QObject;
    QPointer<QObject> deferred = new QObject;
    bool aliveInNestedLoop = false;
    QEventLoop loop;
    QTimer::singleShot(0, &loop, [&] {
        doomed->deleteLater();
        // Deleted only back in the loop that asked for it.
        deferred->deleteLater();
        // The nested loop runs for 30 ms; deferred deletions requested at the outer level must not
        // run in it, so deferred is still alive afterwards.
        QEventLoop nested;
        QTimer::singleShot(30, &nested, &QEventLoop::quit);
        nested.exec();
        aliveInNestedLoop = !deferred.isNull();
        // The outer loop quits 30 ms later, after the deferred deletions have had a pass at its
        // own level.
        QTimer::singleShot(30, &loop, &QEventLoop::quit);
    });
    loop.exec();
    QCOMPARE(received, 2);
    QVERIFY(doomed.isNull());
    QVERIFY(aliveInNestedLoop);
    QVERIFY(deferred.isNull());
    // The dispatcher must have emitted both signals at least once.
    QVERIFY(awake.count() > 0);
    QVERIFY(aboutToBlock.count() > 0);
}

// The slot of the first of two ready notifiers runs a nested loop, which delivers the second; the outer
// pass must not deliver it again.
void tst_EpollEventDispatcher::nestedLoopInNotifierDeliversOnce() {
    SocketPair pairs[2];
    QVERIFY(pairs[0].isValid() && pairs[1].isValid());
    std::unique_ptr<QSocketNotifier> notifiers[2];
    int deliveries[2] = {0, 0};
    // Index of the notifier delivered first; -1 until then.
    int first = -1;
    QEventLoop nested;
    for (int i = 0; i < 2; ++i) {
        notifiers[i] = std::make_unique<QSocketNotifier>(pairs[i].watched(), QSocketNotifier::Read);
        connect(notifiers[i].get(), &QSocketNotifier::activated, this, [&, i] {
            ++deliveries[i];
            pairs[i].drain();
            // The second delivery comes inside the nested loop and ends it.
            if (first >= 0) {
                nested.quit();
                return;
            }
            first = i;
            // Ends the nested loop after kWaitMs if the second delivery never comes.
            QTimer::singleShot(kWaitMs, &nested, &QEventLoop::quit);
            nested.exec();
        });
    }
    QVERIFY(pairs[0].send() && pairs[1].send());
    QTRY_VERIFY_WITH_TIMEOUT(deliveries[0] > 0 && deliveries[1] > 0, kWaitMs);
    QTest::qWait(50);
    // The 50 ms wait gives the outer pass time to deliver again; each notifier must still have
    // exactly one delivery.
    QCOMPARE(deliveries[0], 1);
    QCOMPARE(deliveries[1], 1);
}

// A zero timer's slot runs a nested loop: other timers fire in it, the zero timer is not re-entered.
void tst_EpollEventDispatcher::nestedLoopInTimer() {
    // depth counts how deeply the zero timer's slot is nested; deepest keeps its maximum.
    int depth = 0;
    int deepest = 0;
    int zeroTicks = 0;
    int otherTicks = 0;
    QTimer zero;
    connect(&zero, &QTimer::timeout, this, [&] {
        ++zeroTicks;
        deepest = std::max(deepest, ++depth);
        // Only the first tick runs the nested loop, which quits after the 5 ms timer's third tick.
        if (zeroTicks == 1) {
            QEventLoop nested;
            QTimer other;
            connect(&other, &QTimer::timeout, this, [&] {
                if (++otherTicks == 3)
                    nested.quit();
            });
            other.start(5);
            QTimer::singleShot(kWaitMs, &nested, &QEventLoop::quit);
            nested.exec();
        }
        --depth;
    });
    zero.start(0);
    // More than three ticks shows that the zero timer keeps running after the nested loop ends.
    QTRY_VERIFY_WITH_TIMEOUT(zeroTicks > 3, kWaitMs);
    zero.stop();
    QCOMPARE(otherTicks, 3);
    // deepest 1 shows that the zero timer's slot was never re-entered from the nested loop.
    QCOMPARE(deepest, 1);
}

// Device connections against simulated units, as the device manager makes them: connect, data
// datagrams, a dropped connection and the reconnect.
void tst_EpollEventDispatcher::deviceConnections() {
    // Three simulated units, each on its own loopback address and sending data every 20 ms.
    constexpr int kUnits = 3;
    std::vector<std::unique_ptr<UnitSimulator>> units;
    std::vector<std::unique_ptr<UnitClient>> clients;
    std::vector<std::unique_ptr<QSignalSpy>> datagrams;
    for (int i = 0; i < kUnits; ++i) {
        UnitProfile profile = UnitProfile::forUnit(i);
        // FIRST_HOST + i gives each unit a distinct address in this test's block.
        profile.address = LoopbackBlock::forThisTest().address(LoopbackBlock::FIRST_HOST + i);
        units.push_back(std::make_unique<UnitSimulator>(profile));
        QVERIFY2(units.back()->start(), qPrintable(units.back()->errorString()));
        units.back()->dataStream().setIntervalMs(20);
        clients.push_back(std::make_unique<UnitClient>(profile.address));
        QVERIFY(clients.back()->connectToUnit());
        datagrams.push_back(
            std::make_unique<QSignalSpy>(clients.back()->connection, &DeviceConnection::newUdpDataReceived));
    }
    // Every client must receive at least five datagrams before the drop.
    for (const auto& spy : datagrams)
        QTRY_VERIFY_WITH_TIMEOUT(spy->count() >= 5, kWaitMs);

    DeviceConnection* dropped = clients.front()->connection;
    // Shorter reconnect delays, so that the reconnect comes well within the wait.
    dropped->setReconnectDelaysForTesting(50, 200);
    QSignalSpy disconnected(dropped, &DeviceConnection::deviceDisconnected);
    // Only the first unit drops its connections; the client must report it and connect again.
    units.front()->dropConnections();
    QVERIFY(disconnected.wait(kWaitMs));
    QTRY_VERIFY_WITH_TIMEOUT(dropped->isConnected(), kWaitMs);
    // Cleared so that only datagrams received after the reconnect count.
    datagrams.front()->clear();
    QTRY_VERIFY_WITH_TIMEOUT(datagrams.front()->count() >= 5, kWaitMs);
    // The connections to the other units stay up throughout.
    for (const auto& client : clients)
        QVERIFY(client->connection->isConnected());
}

QUORIX_TEST_GUILESS_MAIN(tst_EpollEventDispatcher)
#include "tst_epolleventdispatcher.moc"
