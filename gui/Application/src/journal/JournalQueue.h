#ifndef APPLICATION_JOURNAL_JOURNALQUEUE_H
#define APPLICATION_JOURNAL_JOURNALQUEUE_H

#include "journal/JournalEvent.h"

#include <mutex>
#include <vector>

namespace quorix::Application {

// Events recorded but not yet written, handed from any thread to the journal's writer. Bounded: beyond
// its capacity events are counted as dropped instead of queued.
class JournalQueue {
public:
    enum class Push {
        // The first event since the writer last took the queue: a commit is to be scheduled.
        QueuedFirst,
        Queued,
        Full,
    };

    explicit JournalQueue(size_t capacity)
        : m_capacity(capacity) {}

    Push push(JournalEvent&& event);
    // Swaps the queued events into events (which should be empty, keeping its capacity for reuse).
    void takeAll(std::vector<JournalEvent>& events);
    // The events dropped since the last call.
    quint64 takeDropped();

private:
    const size_t m_capacity;
    std::mutex m_mutex;
    std::vector<JournalEvent> m_events;
    bool m_commitScheduled = false;
    quint64 m_dropped = 0;
};

} // namespace quorix::Application

#endif
