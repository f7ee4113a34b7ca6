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
    stream.intervalMs =
        ratePerSecond > 0 ? qint32(std::min(std::ceil(1000.0 / ratePerSecond), double(INT_MAX))) : 0;
    stream.active = true;
    if (m_freeHandles.empty()) {
        m_streams.push_back(stream);
        return int(m_streams.size() - 1);
    }
    const int handle = m_freeHandles.back();
    m_freeHandles.pop_back();
    stream.generation = m_streams[size_t(handle)].generation + 1;
    m_streams[size_t(handle)] = stream;
    return handle;
}

void PublishScheduler::removeStream(int stream) {
    if (stream < 0 || size_t(stream) >= m_streams.size() || !m_streams[size_t(stream)].active)
        return;
    Stream& removed = m_streams[size_t(stream)];
    removed.active = false;
    removed.dueAt = -1;
    ++removed.generation;
    m_freeHandles.push_back(stream);
    armTimer();
}

void PublishScheduler::markChanged(int stream) {
    if (stream < 0 || size_t(stream) >= m_streams.size())
        return;
    Stream& changed = m_streams[size_t(stream)];
    if (!changed.active || changed.dueAt >= 0)
        return;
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
    m_heap.push_back({dueAt, stream, scheduled.generation});
    std::push_heap(m_heap.begin(), m_heap.end(), later);
    if (m_heap.front().stream == stream && m_heap.front().dueAt == dueAt &&
        m_heap.front().generation == scheduled.generation)
        armTimer();
}

bool PublishScheduler::isPending(int stream) const {
    return stream >= 0 && size_t(stream) < m_streams.size() && m_streams[size_t(stream)].dueAt >= 0;
}

qint64 PublishScheduler::nextDue() const {
    // Every change of the heap ends with its stale front entries popped.
    return m_heap.empty() ? -1 : m_heap.front().dueAt;
}

void PublishScheduler::processDue() {
    const qint64 now = m_clock();
    while (!m_heap.empty() && m_heap.front().dueAt <= now) {
        const int stream = m_heap.front().stream;
        const qint64 dueAt = m_heap.front().dueAt;
        std::pop_heap(m_heap.begin(), m_heap.end(), later);
        m_heap.pop_back();
        Stream& published = m_streams[size_t(stream)];
        published.dueAt = -1;
        published.published = true;
        // Counted from when it was due: a late timer must not push every later slot of a stream whose
        // changes come at its own rate further back.
        published.lastPublished = dueAt;
        published.keptPace = published.completions == 1;
        published.lastWait = published.firstWait;
        published.lastArrival = published.firstArrival;
        published.completions = 0;
        Q_EMIT due(stream);
        popStale();
    }
    armTimer();
}

bool PublishScheduler::later(const Entry& a, const Entry& b) {
    return a.dueAt > b.dueAt;
}

bool PublishScheduler::isCurrent(const Entry& entry) const {
    const Stream& stream = m_streams[size_t(entry.stream)];
    return stream.active && stream.generation == entry.generation && stream.dueAt == entry.dueAt;
}

void PublishScheduler::popStale() {
    while (!m_heap.empty() && !isCurrent(m_heap.front())) {
        std::pop_heap(m_heap.begin(), m_heap.end(), later);
        m_heap.pop_back();
    }
}

void PublishScheduler::armTimer() {
    popStale();
    if (m_heap.empty()) {
        m_timer.stop();
        return;
    }
    m_timer.start(int(std::clamp<qint64>(m_heap.front().dueAt - m_clock(), 0, INT_MAX)));
}

} // namespace quorix::Bridge
