/*
 * Decides when each registered stream may publish, limiting each one to a rate while gathering its
 * changes into one publication. Streams are kept by handle in a vector, and handles of removed
 * streams are reused. Pending streams sit in a binary min-heap keyed by due time, and each stream
 * records its heap position so its entry can be moved or removed. A single-shot timer targets the
 * heap's front, and processDue emits due for each stream whose time has passed.
 */
#include "bridge/PublishScheduler.h"

#include <QDeadlineTimer>

#include <algorithm>
#include <climits>
#include <cmath>
#include <utility>

namespace quorix::Bridge {

PublishScheduler::PublishScheduler(QObject* parent)
    : PublishScheduler([] { return QDeadlineTimer::current().deadline(); }, parent) {}

PublishScheduler::PublishScheduler(Clock clock, QObject* parent)
    : QObject(parent)
    , m_clock(std::move(clock))
    , m_timer(this) {
    m_timer.setSingleShot(true);
    m_timer.setTimerType(Qt::PreciseTimer);
    connect(&m_timer, &QTimer::timeout, this, &PublishScheduler::processDue);
}

int PublishScheduler::addStream(double ratePerSecond) {
    Stream stream;
    // E.g. 30 per second gives ceil(33.3) = 34 ms; a rate of zero or less gives 0, meaning no
    // limit.
    stream.intervalMs =
        ratePerSecond > 0 ? qint32(std::min(std::ceil(1000.0 / ratePerSecond), double(INT_MAX))) : 0;
    stream.active = true;
    if (m_freeHandles.empty()) {
        m_streams.push_back(stream);
        return int(m_streams.size() - 1);
    }
    const int handle = m_freeHandles.back();
    m_freeHandles.pop_back();
    m_streams[size_t(handle)] = stream;
    return handle;
}

void PublishScheduler::removeStream(int stream) {
    if (stream < 0 || size_t(stream) >= m_streams.size() || !m_streams[size_t(stream)].active)
        return;
    Stream& removed = m_streams[size_t(stream)];
    // The timer needs re-arming only when the front entry is removed.
    const bool wasFirst = removed.heapIndex == 0;
    if (removed.heapIndex >= 0)
        removeEntry(removed.heapIndex);
    removed.active = false;
    removed.dueAt = -1;
    m_freeHandles.push_back(stream);
    if (wasFirst)
        armTimer();
}

void PublishScheduler::markChanged(int stream) {
    if (stream < 0 || size_t(stream) >= m_streams.size())
        return;
    Stream& changed = m_streams[size_t(stream)];
    // A pending stream keeps its time; a change schedules only an idle stream.
    if (!changed.active || changed.dueAt >= 0)
        return;
    // Waits m_gatherMs to gather further changes, but never less than one interval after the last
    // publication; e.g. last 1000, interval 34, now 1010, gather 5 gives max(1015, 1034) = 1034.
    qint64 dueAt = m_clock() + m_gatherMs;
    if (changed.published)
        dueAt = std::max(dueAt, changed.lastPublished + changed.intervalMs);
    schedule(stream, dueAt);
}

void PublishScheduler::markComplete(int stream) {
    if (stream < 0 || size_t(stream) >= m_streams.size())
        return;
    Stream& complete = m_streams[size_t(stream)];
    if (!complete.active)
        return;
    const qint64 now = m_clock();
    if (++complete.completions == 1)
        complete.firstArrival = now;
    // Before its first publication, a complete stream goes out at once, pulling forward any later
    // change-based time.
    if (!complete.published) {
        if (complete.dueAt < 0 || now < complete.dueAt)
            schedule(stream, now);
        return;
    }
    const qint64 slot = complete.lastPublished + complete.intervalMs;
    if (complete.completions == 1)
        complete.firstWait = qint32(std::clamp<qint64>(slot - now, 0, complete.intervalMs));
    // Values that come once per interval, no faster than it, whose last publication had to wait: the slot
    // lags behind the unit (after a late pass, say). They may leave up to a tolerance early, so the lag
    // shrinks by that much per interval instead of lasting; the values never come faster than the cap,
    // so neither do the publications on average.
    qint64 earliest = slot;
    if (complete.keptPace && complete.lastWait > 0 && now - complete.lastArrival >= complete.intervalMs)
        earliest -= std::min(complete.lastWait, complete.intervalMs / 25);
    const qint64 dueAt = std::max(now, earliest);
    if (complete.dueAt < 0 || dueAt < complete.dueAt)
        schedule(stream, dueAt);
}

void PublishScheduler::schedule(int stream, qint64 dueAt) {
    Stream& scheduled = m_streams[size_t(stream)];
    scheduled.dueAt = dueAt;
    if (scheduled.heapIndex < 0) {
        scheduled.heapIndex = qint32(m_heap.size());
        m_heap.push_back({dueAt, stream});
    } else {
        // Only ever earlier: a pending stream is not put off.
        m_heap[size_t(scheduled.heapIndex)].dueAt = dueAt;
    }
    // Re-arms only when the stream reached the heap's front.
    if (siftUp(size_t(scheduled.heapIndex)) == 0)
        armTimer();
}

bool PublishScheduler::isPending(int stream) const {
    return stream >= 0 && size_t(stream) < m_streams.size() && m_streams[size_t(stream)].dueAt >= 0;
}

qint64 PublishScheduler::nextDue() const {
    return m_heap.empty() ? -1 : m_heap.front().dueAt;
}

void PublishScheduler::processDue() {
    const qint64 now = m_clock();
    // The heap front is re-read on every pass, so streams that a due handler schedules for now or
    // earlier are published in this same call.
    while (!m_heap.empty() && m_heap.front().dueAt <= now) {
        const int stream = m_heap.front().stream;
        const qint64 dueAt = m_heap.front().dueAt;
        removeEntry(0);
        Stream& published = m_streams[size_t(stream)];
        published.dueAt = -1;
        published.published = true;
        // Counted from when it was due: a late timer must not push every later slot of a stream whose
        // changes come at its own rate further back.
        published.lastPublished = dueAt;
        // Pacing holds only if exactly one completion arrived since the last publication; the
        // first completion's wait and arrival then feed the early-leave tolerance in markComplete.
        published.keptPace = published.completions == 1;
        published.lastWait = published.firstWait;
        published.lastArrival = published.firstArrival;
        published.completions = 0;
        Q_EMIT due(stream);
    }
    armTimer();
}

// On equal due times the lower handle goes first, so the order is fixed.
bool PublishScheduler::earlier(const Entry& a, const Entry& b) {
    return a.dueAt < b.dueAt || (a.dueAt == b.dueAt && a.stream < b.stream);
}

// Every heap write goes through here, so each stream's heapIndex always matches its entry's
// position.
void PublishScheduler::place(size_t index, const Entry& entry) {
    m_heap[index] = entry;
    m_streams[size_t(entry.stream)].heapIndex = qint32(index);
}

size_t PublishScheduler::siftUp(size_t index) {
    const Entry entry = m_heap[index];
    while (index > 0 && earlier(entry, m_heap[(index - 1) / 2])) {
        place(index, m_heap[(index - 1) / 2]);
        index = (index - 1) / 2;
    }
    place(index, entry);
    return index;
}

void PublishScheduler::siftDown(size_t index) {
    const Entry entry = m_heap[index];
    for (;;) {
        size_t child = 2 * index + 1;
        if (child >= m_heap.size())
            break;
        if (child + 1 < m_heap.size() && earlier(m_heap[child + 1], m_heap[child]))
            ++child;
        if (!earlier(m_heap[child], entry))
            break;
        place(index, m_heap[child]);
        index = child;
    }
    place(index, entry);
}

// Fills the hole with the last entry, then sifts it up if it beats its new parent, and down
// otherwise.
void PublishScheduler::removeEntry(qint32 index) {
    m_streams[size_t(m_heap[size_t(index)].stream)].heapIndex = -1;
    const Entry last = m_heap.back();
    m_heap.pop_back();
    if (size_t(index) == m_heap.size())
        return;
    place(size_t(index), last);
    if (siftUp(size_t(index)) == size_t(index))
        siftDown(size_t(index));
}

void PublishScheduler::armTimer() {
    if (m_heap.empty()) {
        m_timer.stop();
        return;
    }
    // A due time already passed gives 0 and fires on the next event-loop pass; distant times are
    // capped at INT_MAX ms.
    m_timer.start(int(std::clamp<qint64>(m_heap.front().dueAt - m_clock(), 0, INT_MAX)));
}

} // namespace quorix::Bridge
