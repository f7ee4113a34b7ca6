#ifndef APPLICATION_CORE_EPOLLEVENTDISPATCHER_H
#define APPLICATION_CORE_EPOLLEVENTDISPATCHER_H

#include "application/application_export.h"

#include <QAbstractEventDispatcher>
#include <QString>

#include <log4cxx/logger.h>

#include <atomic>
#include <set>
#include <tuple>
#include <unordered_map>
#include <vector>

namespace quorix::Application {

// An event dispatcher on Linux epoll for threads that serve many sockets. Socket notifiers sit in one
// epoll set: registering one costs O(1) and a wake-up costs O(ready descriptors), not O(registered) as
// with poll(). Timers are ordered by deadline (O(log n) per start, stop and expiry) with Qt's rules: a
// timer fires at most once per pass and never inside its own delivery, equal deadlines fire in start
// order, a zero timer fires once per pass, a coarse timer may fire up to 5 % late to share wake-ups
// (precise below 20 ms, very coarse from 20 s), a very coarse one on whole seconds. wakeUp() and
// interrupt() are thread-safe (an eventfd).
//
// A notifier disabled or deleted while the events of a pass are delivered gets none of them afterwards;
// a notifier enabled again on the same descriptor gets only later events. Nested event loops share the
// pass's ready list, so an event is delivered once even when a slot runs QEventLoop::exec().
//
// Where it is used: programs without a GUI install it for the main thread before the application
// object is made, and give it to threads they start with QThread::setEventDispatcher() before start();
// the thread then owns it. GUI programs keep Qt's dispatcher (the platform integration needs its own).
//     auto* dispatcher = new EpollEventDispatcher;
//     if (dispatcher->isValid())
//         QCoreApplication::setEventDispatcher(dispatcher);
//     else
//         delete dispatcher; // errorString() says why; Qt's own is used
//     QCoreApplication application(argc, argv);
class APPLICATION_EXPORT EpollEventDispatcher : public QAbstractEventDispatcher {
    Q_OBJECT

public:
    explicit EpollEventDispatcher(QObject* parent = nullptr);
    ~EpollEventDispatcher() override;

    // False when the epoll set or the eventfd could not be made; such a dispatcher must not be installed.
    bool isValid() const { return m_epoll >= 0 && m_wakeFd >= 0; }
    QString errorString() const { return m_errorString; }

    bool processEvents(QEventLoop::ProcessEventsFlags flags) override;

    void registerSocketNotifier(QSocketNotifier* notifier) override;
    void unregisterSocketNotifier(QSocketNotifier* notifier) override;

    void registerTimer(int timerId, qint64 interval, Qt::TimerType timerType, QObject* object) override;
    bool unregisterTimer(int timerId) override;
    bool unregisterTimers(QObject* object) override;
    QList<TimerInfo> registeredTimers(QObject* object) const override;
    int remainingTime(int timerId) override;

    void wakeUp() override;
    void interrupt() override;

private:
    // One per notifier type (read, write, exception) of a descriptor.
    struct NotifierSlot {
        QSocketNotifier* notifier = nullptr;
        // Changes with every registration, so that a queued event reaches only the registration it was
        // queued for.
        quint64 serial = 0;
        bool queued = false;
    };
    struct Descriptor {
        NotifierSlot byType[3];
        quint32 events = 0;
        // Files epoll refuses (regular files) are always ready, as poll() reports them.
        bool alwaysReady = false;
    };
    struct ReadyNotifier {
        int fd;
        int type;
        quint64 serial;
    };
    struct Timer {
        QObject* object;
        qint64 interval;
        qint64 effectiveInterval;
        Qt::TimerType timerType;
        Qt::TimerType effectiveType;
        qint64 deadline;
        quint64 sequence;
        bool delivering = false;
    };
    // Deadline, then start order; the timer id.
    using TimerKey = std::tuple<qint64, quint64, int>;

    static const log4cxx::LoggerPtr& getLogger();
    static qint64 now();

    void updateEpoll(int fd, Descriptor& descriptor, quint32 oldEvents);
    void queueReady(int fd, Descriptor& descriptor, quint32 revents);
    int deliverNotifiers();
    int deliverTimers();
    // Milliseconds to the first timer not being delivered, -1 when there is none.
    int timerWaitMs() const;
    // Gives the timer the deadline, or one interval from now when that has passed, and the next start
    // order; returns its queue key.
    TimerKey schedule(int timerId, Timer& timer, qint64 deadline, qint64 current);
    bool drainWakeUps();
    int wait(bool includeNotifiers, int timeoutMs);

    int m_epoll = -1;
    int m_wakeFd = -1;
    QString m_errorString;
    std::atomic<bool> m_wakeUpPending{false};
    std::atomic<bool> m_interrupted{false};

    std::unordered_map<int, Descriptor> m_descriptors;
    std::vector<int> m_alwaysReady;
    std::vector<ReadyNotifier> m_ready;
    std::size_t m_readyHead = 0;
    quint64 m_nextSerial = 1;

    std::unordered_map<int, Timer> m_timers;
    std::set<TimerKey> m_timerQueue;
    quint64 m_nextSequence = 0;
};

} // namespace quorix::Application

#endif
