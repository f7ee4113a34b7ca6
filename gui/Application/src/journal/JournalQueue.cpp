/*
 * One mutex guards the pending events, the drop counter and the scheduled flag. push reports
 * QueuedFirst only for the first event after takeAll, so callers schedule one commit per batch.
 */
#include "journal/JournalQueue.h"

namespace quorix::Application {

JournalQueue::Push JournalQueue::push(JournalEvent&& event) {
    const std::lock_guard<std::mutex> lock(m_mutex);
    // A full queue leaves the event unmoved, and it is lost with the caller's copy.
    if (m_events.size() >= m_capacity) {
        ++m_dropped;
        return Push::Full;
    }
    m_events.push_back(std::move(event));
    if (m_commitScheduled)
        return Push::Queued;
    m_commitScheduled = true;
    return Push::QueuedFirst;
}

void JournalQueue::takeAll(std::vector<JournalEvent>& events) {
    const std::lock_guard<std::mutex> lock(m_mutex);
    // A swap rather than a copy. The events vector's old contents become the queue's new buffer.
    m_events.swap(events);
    m_commitScheduled = false;
}

quint64 JournalQueue::takeDropped() {
    const std::lock_guard<std::mutex> lock(m_mutex);
    const quint64 dropped = m_dropped;
    m_dropped = 0;
    return dropped;
}

} // namespace quorix::Application
