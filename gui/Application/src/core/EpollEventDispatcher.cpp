/*
 * Runs one thread's Qt event loop on an epoll set that watches every socket notifier's descriptor
 * plus an eventfd used for wake-ups from other threads. Each processEvents pass sends posted
 * events, waits no longer than until the earliest timer, queues ready notifier slots in m_ready,
 * then delivers those and the due timers. Notifier state lives in m_descriptors, keyed by
 * descriptor number, with per-type slots whose serials bind a queued event to one registration.
 * Timers live in m_timers and are ordered by m_timerQueue keys that must always equal each timer's
 * stored deadline, sequence and id.
 */
#include "core/EpollEventDispatcher.h"

#include "logtap/Log4CxxPrintWrapper.h"

#include <QCoreApplication>
#include <QSocketNotifier>
#include <QTimerEvent>

#include <algorithm>
#include <cerrno>
#include <chrono>
#include <climits>
#include <cstring>

#include <poll.h>
#include <sys/epoll.h>
#include <sys/eventfd.h>
#include <unistd.h>

using log4cxx::Level;
using log4cxx::Log4CxxPrintWrapper;

namespace quorix::Application {

namespace {

constexpr qint64 NS_PER_MS = 1000000;
constexpr qint64 NS_PER_S = 1000000000;
// Events taken per epoll_wait; further ready descriptors stay reported by the level-triggered set
// and come out on the next wait.
constexpr int MAX_EVENTS = 256;
// Coarse timers below this are precise (5 % is under a millisecond), from COARSE_LIMIT_MS on very coarse.
constexpr qint64 PRECISE_LIMIT_MS = 20;
constexpr qint64 COARSE_LIMIT_MS = 20000;

// What epoll reports that each notifier type is told about; hang-up and error wake readers and writers
// alike, as poll() does.
constexpr quint32 TYPE_REVENTS[3] = {EPOLLIN | EPOLLHUP | EPOLLERR | EPOLLRDHUP,
                                     EPOLLOUT | EPOLLHUP | EPOLLERR, EPOLLPRI};
// Indexed by QSocketNotifier::Type (Read 0, Write 1, Exception 2); a descriptor's epoll mask is
// the union of the entries of its occupied slots.
constexpr quint32 TYPE_EVENTS[3] = {EPOLLIN, EPOLLOUT, EPOLLPRI};

// Only coarse requests are reclassified: a 10 ms coarse timer becomes precise, 1000 ms stays
// coarse, 30000 ms becomes very coarse.
Qt::TimerType effectiveType(qint64 interval, Qt::TimerType type) {
    if (type != Qt::CoarseTimer)
        return type;
    if (interval >= COARSE_LIMIT_MS)
        return Qt::VeryCoarseTimer;
    return interval <= PRECISE_LIMIT_MS ? Qt::PreciseTimer : Qt::CoarseTimer;
}

// Very coarse timers count whole seconds, at least one.
qint64 effectiveInterval(qint64 interval, Qt::TimerType type) {
    if (type != Qt::VeryCoarseTimer || interval == 0)
        return interval;
    // Rounds to the nearest second: 1499 ms gives 1000, 1500 gives 2000, and 300 ms gives 0
    // seconds, raised to 1000.
    return std::max<qint64>(1, (interval + 500) / 1000) * 1000;
}

// A coarse deadline moves up to 5 % of the interval later, onto the coarsest boundary that allows, so
// that timers of similar intervals wake the thread together.
qint64 coarsen(qint64 deadline, qint64 interval) {
    static constexpr qint64 BOUNDARIES_MS[] = {1000, 500, 250, 100, 50, 25, 10, 5, 1};
    // Slack is 5 % of the interval in milliseconds: 1000 ms gives 50, so the first boundary not
    // above it is 50 ms; a 30 ms timer gets slack 1 and a 1 ms boundary; slack 0 keeps the
    // deadline.
    const qint64 slackMs = interval / 20;
    for (const qint64 boundaryMs : BOUNDARIES_MS) {
        if (boundaryMs <= slackMs) {
            const qint64 boundary = boundaryMs * NS_PER_MS;
            // Rounds up to a multiple of the boundary on the steady clock's count: 1 030 000 000
            // ns with 50 ms boundaries becomes 1 050 000 000, and a deadline already on a boundary
            // stays.
            return (deadline + boundary - 1) / boundary * boundary;
        }
    }
    return deadline;
}

int ceilToMs(qint64 nanoseconds) {
    return int(std::min<qint64>(INT_MAX, (nanoseconds + NS_PER_MS - 1) / NS_PER_MS));
}

} // namespace

EpollEventDispatcher::EpollEventDispatcher(QObject* parent)
    : QAbstractEventDispatcher(parent)
    , m_epoll(::epoll_create1(EPOLL_CLOEXEC))
    , m_wakeFd(::eventfd(0, EFD_CLOEXEC | EFD_NONBLOCK)) {
    // On failure the object still exists, isValid() is false and errorString() holds errno's text;
    // whatever descriptor was made is closed by the destructor.
    if (m_epoll < 0 || m_wakeFd < 0) {
        m_errorString =
            QStringLiteral("no epoll set or eventfd: %1").arg(QString::fromLocal8Bit(std::strerror(errno)));
        return;
    }
    epoll_event event{};
    event.events = EPOLLIN;
    event.data.fd = m_wakeFd;
    // data.fd lets wait() tell the eventfd from notifier descriptors; without it wakeUp() could
    // not end epoll_wait, so the eventfd is closed and -1 makes isValid() false.
    if (::epoll_ctl(m_epoll, EPOLL_CTL_ADD, m_wakeFd, &event) != 0) {
        m_errorString =
            QStringLiteral("eventfd not watched: %1").arg(QString::fromLocal8Bit(std::strerror(errno)));
        ::close(m_wakeFd);
        m_wakeFd = -1;
    }
}

EpollEventDispatcher::~EpollEventDispatcher() {
    if (m_wakeFd >= 0)
        ::close(m_wakeFd);
    if (m_epoll >= 0)
        ::close(m_epoll);
}

const log4cxx::LoggerPtr& EpollEventDispatcher::getLogger() {
    static const log4cxx::LoggerPtr logger =
        log4cxx::Logger::getLogger("quorix.Application.EpollEventDispatcher");
    return logger;
}

qint64 EpollEventDispatcher::now() {
    return std::chrono::duration_cast<std::chrono::nanoseconds>(
               std::chrono::steady_clock::now().time_since_epoch())
        .count();
}

bool EpollEventDispatcher::processEvents(QEventLoop::ProcessEventsFlags flags) {
    // Cleared at the start of each pass; the flag only stops a pass that has not begun waiting,
    // while the eventfd write made by interrupt() ends a wait already under way.
    m_interrupted.store(false, std::memory_order_relaxed);
    Q_EMIT awake();
    QCoreApplication::sendPostedEvents();

    const bool includeTimers = !(flags & QEventLoop::X11ExcludeTimers);
    const bool includeNotifiers = !(flags & QEventLoop::ExcludeSocketNotifiers);
    // Leftovers of a ready list an outer pass is delivering, or always-ready descriptors, mean
    // there is work now, so the pass must not block.
    const bool notifiersReady = includeNotifiers && (m_readyHead < m_ready.size() || !m_alwaysReady.empty());
    const bool canWait = (flags & QEventLoop::WaitForMoreEvents) && !notifiersReady &&
                         !m_interrupted.load(std::memory_order_relaxed);
    if (canWait)
        Q_EMIT aboutToBlock();
    if (m_interrupted.load(std::memory_order_relaxed))
        return false;

    int timeoutMs = 0;
    // With timers excluded a blocking wait has no timeout (-1); timerWaitMs() also gives -1 when
    // no timer is pending, and a non-blocking pass polls with 0.
    if (canWait)
        timeoutMs = includeTimers ? timerWaitMs() : -1;
    int events = wait(includeNotifiers, timeoutMs);
    if (includeNotifiers)
        events += deliverNotifiers();
    if (includeTimers)
        events += deliverTimers();
    // Counts wake-ups, delivered notifier events and fired timers of nonzero interval;
    // zero-interval timers fire without counting.
    return events > 0;
}

int EpollEventDispatcher::wait(bool includeNotifiers, int timeoutMs) {
    // Only the eventfd is polled, so socket readiness stays pending in the level-triggered epoll
    // set for a later pass.
    if (!includeNotifiers) {
        pollfd wake{m_wakeFd, POLLIN, 0};
        return ::poll(&wake, 1, timeoutMs) > 0 && drainWakeUps() ? 1 : 0;
    }
    epoll_event events[MAX_EVENTS];
    const int count = ::epoll_wait(m_epoll, events, MAX_EVENTS, timeoutMs);
    int woken = 0;
    for (int i = 0; i < count; ++i) {
        const int fd = events[i].data.fd;
        if (fd == m_wakeFd) {
            woken = drainWakeUps() ? 1 : 0;
            continue;
        }
        const auto found = m_descriptors.find(fd);
        if (found != m_descriptors.end())
            queueReady(fd, found->second, events[i].events);
    }
    // Queued on every wait as readable and writable, so their read and write notifiers fire each
    // pass and the exception slot never does.
    for (const int fd : m_alwaysReady)
        queueReady(fd, m_descriptors[fd], EPOLLIN | EPOLLOUT);
    return woken;
}

bool EpollEventDispatcher::drainWakeUps() {
    // The flag is cleared before the counter is read: a wakeUp() between a read and a later clear
    // would find the flag still set, skip its write and be lost. False when the non-blocking read
    // finds the counter empty.
    m_wakeUpPending.store(false);
    quint64 count = 0;
    return ::read(m_wakeFd, &count, sizeof count) == sizeof count;
}

void EpollEventDispatcher::queueReady(int fd, Descriptor& descriptor, quint32 revents) {
    for (int type = 0; type < 3; ++type) {
        NotifierSlot& slot = descriptor.byType[type];
        // The queued flag keeps a slot in m_ready at most once until delivered, even when nested
        // waits report the descriptor again.
        if (slot.notifier && !slot.queued && (revents & TYPE_REVENTS[type])) {
            slot.queued = true;
            m_ready.push_back({fd, type, slot.serial});
        }
    }
}

int EpollEventDispatcher::deliverNotifiers() {
    int delivered = 0;
    // A slot running a nested loop delivers the rest of this list there; the head is shared.
    while (m_readyHead < m_ready.size()) {
        // Copied by value and read by index because a nested loop inside sendEvent may append to
        // m_ready and reallocate it.
        const ReadyNotifier ready = m_ready[m_readyHead++];
        const auto found = m_descriptors.find(ready.fd);
        if (found == m_descriptors.end())
            continue;
        NotifierSlot& slot = found->second.byType[ready.type];
        // A serial mismatch means the notifier was unregistered and registered again since
        // queueing; the old event is dropped.
        if (!slot.notifier || slot.serial != ready.serial)
            continue;
        slot.queued = false;
        QEvent event(QEvent::SockAct);
        QCoreApplication::sendEvent(slot.notifier, &event);
        ++delivered;
    }
    m_ready.clear();
    m_readyHead = 0;
    return delivered;
}

void EpollEventDispatcher::registerSocketNotifier(QSocketNotifier* notifier) {
    const int fd = int(notifier->socket());
    const int type = int(notifier->type());
    if (fd < 0 || type < 0 || type > 2) {
        Log4CxxPrintWrapper::print(getLogger(), Level::getWarn(), "socket notifier for invalid descriptor %d",
                                   fd);
        return;
    }
    Descriptor& descriptor = m_descriptors[fd];
    NotifierSlot& slot = descriptor.byType[type];
    // A second notifier of the same type replaces the first; the descriptor may be a new one behind the
    // same number, so it is handed to epoll again.
    const bool replacing = slot.notifier && slot.notifier != notifier;
    if (replacing)
        Log4CxxPrintWrapper::print(getLogger(), Level::getWarn(),
                                   "multiple socket notifiers for descriptor %d and type %d", fd, type);
    // The fresh serial voids any event still queued for the previous registration.
    slot = NotifierSlot{notifier, m_nextSerial++, false};
    // Passing 0 as the old mask when replacing defeats updateEpoll's unchanged-mask shortcut, so
    // epoll_ctl is called for the possibly new descriptor.
    updateEpoll(fd, descriptor, replacing ? 0 : descriptor.events);
}

void EpollEventDispatcher::unregisterSocketNotifier(QSocketNotifier* notifier) {
    const int fd = int(notifier->socket());
    const int type = int(notifier->type());
    const auto found = m_descriptors.find(fd);
    if (type < 0 || type > 2 || found == m_descriptors.end() ||
        found->second.byType[type].notifier != notifier)
        return;
    Descriptor& descriptor = found->second;
    descriptor.byType[type] = NotifierSlot{};
    updateEpoll(fd, descriptor, descriptor.events);
    if (descriptor.events == 0) {
        if (descriptor.alwaysReady)
            m_alwaysReady.erase(std::find(m_alwaysReady.begin(), m_alwaysReady.end(), fd));
        m_descriptors.erase(found);
    }
}

void EpollEventDispatcher::updateEpoll(int fd, Descriptor& descriptor, quint32 oldEvents) {
    quint32 events = 0;
    for (int type = 0; type < 3; ++type) {
        if (descriptor.byType[type].notifier)
            events |= TYPE_EVENTS[type];
    }
    const quint32 watched = descriptor.events;
    descriptor.events = events;
    if (events == oldEvents || descriptor.alwaysReady)
        return;
    epoll_event event{};
    event.events = events;
    event.data.fd = fd;
    if (events == 0) {
        // A descriptor closed before its notifier is gone from the set already.
        ::epoll_ctl(m_epoll, EPOLL_CTL_DEL, fd, &event);
        return;
    }
    int result = ::epoll_ctl(m_epoll, watched == 0 ? EPOLL_CTL_ADD : EPOLL_CTL_MOD, fd, &event);
    // The number may stand for another descriptor than the one epoll knew, or for the same one still.
    if (result != 0 && errno == ENOENT)
        result = ::epoll_ctl(m_epoll, EPOLL_CTL_ADD, fd, &event);
    else if (result != 0 && errno == EEXIST)
        result = ::epoll_ctl(m_epoll, EPOLL_CTL_MOD, fd, &event);
    if (result == 0)
        return;
    // Closed before its notifiers were disabled: epoll has dropped it, and nothing is asked for anew.
    if (errno == EBADF && (events & ~oldEvents) == 0)
        return;
    // From here on wait() queues this descriptor every pass without epoll, and later mask changes
    // skip epoll_ctl for it.
    if (errno == EPERM) {
        descriptor.alwaysReady = true;
        m_alwaysReady.push_back(fd);
        return;
    }
    Log4CxxPrintWrapper::print(getLogger(), Level::getWarn(),
                               "socket notifier for descriptor %d not watched (%s)", fd,
                               std::strerror(errno));
}

void EpollEventDispatcher::registerTimer(int timerId, qint64 interval, Qt::TimerType timerType,
                                         QObject* object) {
    if (timerId <= 0 || interval < 0 || !object) {
        Log4CxxPrintWrapper::print(getLogger(), Level::getWarn(), "invalid timer %d (interval %lld ms)",
                                   timerId, static_cast<long long>(interval));
        return;
    }
    // Re-registering an id drops its old queue key first, so m_timerQueue never holds two keys for
    // one id.
    unregisterTimer(timerId);
    const Qt::TimerType type = effectiveType(interval, timerType);
    Timer& timer = m_timers[timerId];
    timer = Timer{object, interval, effectiveInterval(interval, type), timerType, type, 0, 0};
    const qint64 current = now();
    // Very coarse timers keep to whole seconds, counted from the nearest one.
    const qint64 start =
        type == Qt::VeryCoarseTimer ? (current + NS_PER_S / 2) / NS_PER_S * NS_PER_S : current;
    m_timerQueue.insert(schedule(timerId, timer, start + timer.effectiveInterval * NS_PER_MS, current));
}

EpollEventDispatcher::TimerKey EpollEventDispatcher::schedule(int timerId, Timer& timer, qint64 deadline,
                                                              qint64 current) {
    // Example: interval 100 ms, missed deadline 1000 ms, now 1350 ms: the next deadline is 1450
    // ms, not 1100 ms; very coarse timers count from the current whole second.
    if (deadline < current) {
        // Missed periods are skipped, not made up for.
        const qint64 base =
            timer.effectiveType == Qt::VeryCoarseTimer ? current / NS_PER_S * NS_PER_S : current;
        deadline = base + timer.effectiveInterval * NS_PER_MS;
    }
    if (timer.effectiveType == Qt::CoarseTimer)
        deadline = coarsen(deadline, timer.effectiveInterval);
    timer.deadline = deadline;
    // The sequence grows with every schedule, ordering equal deadlines by when they were set and
    // marking which keys the pass boundary in deliverTimers excludes.
    timer.sequence = m_nextSequence++;
    return TimerKey(timer.deadline, timer.sequence, timerId);
}

bool EpollEventDispatcher::unregisterTimer(int timerId) {
    const auto found = m_timers.find(timerId);
    if (found == m_timers.end())
        return false;
    m_timerQueue.erase(TimerKey(found->second.deadline, found->second.sequence, timerId));
    m_timers.erase(found);
    return true;
}

bool EpollEventDispatcher::unregisterTimers(QObject* object) {
    bool any = false;
    for (auto it = m_timers.begin(); it != m_timers.end();) {
        if (it->second.object == object) {
            m_timerQueue.erase(TimerKey(it->second.deadline, it->second.sequence, it->first));
            it = m_timers.erase(it);
            any = true;
        } else {
            ++it;
        }
    }
    return any;
}

QList<QAbstractEventDispatcher::TimerInfo> EpollEventDispatcher::registeredTimers(QObject* object) const {
    QList<TimerInfo> timers;
    for (const auto& [id, timer] : m_timers) {
        if (timer.object == object)
            timers.append(TimerInfo(id, int(timer.interval), timer.timerType));
    }
    return timers;
}

int EpollEventDispatcher::remainingTime(int timerId) {
    const auto found = m_timers.find(timerId);
    if (found == m_timers.end())
        return -1;
    return ceilToMs(std::max<qint64>(0, found->second.deadline - now()));
}

int EpollEventDispatcher::timerWaitMs() const {
    // A timer whose event is being delivered does not fire again until that returns: a nested loop
    // waits for the others.
    for (const TimerKey& key : m_timerQueue) {
        if (!m_timers.at(std::get<2>(key)).delivering)
            return ceilToMs(std::max<qint64>(0, std::get<0>(key) - now()));
    }
    return -1;
}

int EpollEventDispatcher::deliverTimers() {
    if (m_timerQueue.empty())
        return 0;
    // One clock reading per pass: a slow handler does not make later deadlines due within the same
    // pass.
    const qint64 current = now();
    // Timers started or rescheduled during this pass wait for the next one.
    const quint64 passEnd = m_nextSequence;
    int fired = 0;
    while (!m_timerQueue.empty()) {
        const auto first = m_timerQueue.begin();
        const auto [deadline, sequence, timerId] = *first;
        // Keys are in deadline order, so the first one not yet due, or made during this pass, ends
        // it; a zero timer rescheduled below gets a sequence at or past passEnd, which is how it
        // fires only once per pass.
        if (deadline > current || sequence >= passEnd)
            break;
        // The node is moved, not freed and made anew.
        auto node = m_timerQueue.extract(first);
        Timer& timer = m_timers.at(timerId);
        // Rescheduled from the old deadline rather than from now, so periods do not drift, and
        // before the event is sent, so a handler may stop or restart the timer.
        node.value() = schedule(timerId, timer, deadline + timer.effectiveInterval * NS_PER_MS, current);
        m_timerQueue.insert(std::move(node));
        if (timer.effectiveInterval > 0)
            ++fired;
        // A timer whose own delivery is still running in an outer pass is rescheduled but not
        // sent.
        if (timer.delivering)
            continue;
        timer.delivering = true;
        QTimerEvent event(timerId);
        QCoreApplication::sendEvent(timer.object, &event);
        // The timer may be gone, or its id taken by another one that is not being delivered either.
        const auto found = m_timers.find(timerId);
        if (found != m_timers.end())
            found->second.delivering = false;
    }
    return fired;
}

void EpollEventDispatcher::wakeUp() {
    if (m_wakeUpPending.exchange(true))
        return;
    const quint64 one = 1;
    // Fails only when the counter is full, and then the thread wakes anyway.
    [[maybe_unused]] const ssize_t written = ::write(m_wakeFd, &one, sizeof one);
}

void EpollEventDispatcher::interrupt() {
    // Set before the wake so that a pass reaching its pre-wait checks after the wake sees it and
    // returns without blocking.
    m_interrupted.store(true);
    wakeUp();
}

} // namespace quorix::Application
