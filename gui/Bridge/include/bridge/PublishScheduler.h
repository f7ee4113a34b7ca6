#ifndef BRIDGE_PUBLISHSCHEDULER_H
#define BRIDGE_PUBLISHSCHEDULER_H

#include "bridge/bridge_export.h"

#include <QObject>
#include <QTimer>

#include <functional>
#include <vector>

namespace quorix::Bridge {

// Rate caps for many publishing streams (a unit's values, its state document, ...) on one timer. A
// stream that changes is due once the gather window has passed, so that the changes of one moment leave
// together, and never sooner than one interval after its last publication; further changes until then
// only keep it due (newest wins: the stream publishes what is current when it is due). A change known to
// be complete need not wait for the gather window. The due times
// wait in one heap ordered by time, each stream at most once (a stream knows its place, so that an
// earlier due time moves it up), so a change costs O(log n) and no allocation once the heap has grown.
class BRIDGE_EXPORT PublishScheduler : public QObject {
    Q_OBJECT
public:
    // Monotonic milliseconds.
    using Clock = std::function<qint64()>;
    static constexpr int DEFAULT_GATHER_MS = 20;

    // On the steady clock.
    explicit PublishScheduler(QObject* parent = nullptr);
    explicit PublishScheduler(Clock clock, QObject* parent = nullptr);

    void setGatherMs(int ms) { m_gatherMs = ms; }
    int gatherMs() const { return m_gatherMs; }

    // A new stream with at most ratePerSecond publications (above 0); returns its handle.
    int addStream(double ratePerSecond);
    // The handle may be given to a new stream.
    void removeStream(int stream);

    // The stream has something new to publish.
    void markChanged(int stream);
    // The stream's change is complete (all parts of it are in): due as soon as its interval allows,
    // without waiting out the gather window.
    void markComplete(int stream);
    bool isPending(int stream) const;
    // When the earliest pending stream is due (on the clock), or -1 with none pending.
    qint64 nextDue() const;

    // Emits due() for every stream due by now, earliest first; the timer calls it, and tests with a clock
    // of their own.
    void processDue();

Q_SIGNALS:
    // The stream should publish now; it counts as published.
    void due(int stream);

private:
    // Four per unit: times on the clock in 64 bits, spans (at most an interval) in 32.
    struct Stream {
        qint64 lastPublished = 0;
        // When the first completed change since the last publication came, and how long it had to wait
        // for its slot.
        qint64 firstArrival = 0;
        // The last publication carried the only completed change of its interval, which came at
        // lastArrival and waited lastWait.
        qint64 lastArrival = 0;
        // -1: nothing pending.
        qint64 dueAt = -1;
        qint32 intervalMs = 0;
        qint32 firstWait = 0;
        qint32 lastWait = 0;
        // Completed changes since the last publication.
        qint32 completions = 0;
        // Its entry's index in the heap, -1 without one.
        qint32 heapIndex = -1;
        bool published = false;
        bool keptPace = false;
        bool active = false;
    };
    struct Entry {
        qint64 dueAt;
        int stream;
    };

    // Earliest first; equal times in the order of the handles.
    static bool earlier(const Entry& a, const Entry& b);
    void place(size_t index, const Entry& entry);
    // Returns where the entry ended up.
    size_t siftUp(size_t index);
    void siftDown(size_t index);
    void removeEntry(qint32 index);
    // Makes the stream due at dueAt, which is earlier than a due time it has already.
    void schedule(int stream, qint64 dueAt);
    void armTimer();

    Clock m_clock;
    QTimer m_timer;
    int m_gatherMs = DEFAULT_GATHER_MS;
    std::vector<Stream> m_streams;
    std::vector<int> m_freeHandles;
    // A min-heap on dueAt, one entry per pending stream.
    std::vector<Entry> m_heap;
};

} // namespace quorix::Bridge

#endif
