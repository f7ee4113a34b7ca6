/*
 * Holds outgoing messages first-in first-out under caps on both message count and total bytes;
 * enqueue evicts the oldest until the new one fits, and each eviction or refusal adds to the
 * dropped count.
 */
#include "bridge/OutgoingQueue.h"

#include <utility>

namespace quorix::Bridge {

OutgoingQueue::OutgoingQueue(qsizetype maxMessages, qsizetype maxBytes)
    : m_maxMessages(maxMessages)
    , m_maxBytes(maxBytes) {}

bool OutgoingQueue::enqueue(OutgoingMessage message) {
    const qsizetype bytes = message.bytes();
    // A message that could never fit is refused outright, so the eviction loop below always ends.
    if (m_maxMessages < 1 || bytes > m_maxBytes) {
        ++m_dropped;
        return false;
    }
    while (size() >= m_maxMessages || m_bytes + bytes > m_maxBytes)
        dropOldest();
    m_bytes += bytes;
    m_messages.push_back(std::move(message));
    return true;
}

OutgoingMessage OutgoingQueue::dequeue() {
    OutgoingMessage message = std::move(m_messages.front());
    m_messages.pop_front();
    m_bytes -= message.bytes();
    return message;
}

void OutgoingQueue::dropOldest() {
    m_bytes -= m_messages.front().bytes();
    m_messages.pop_front();
    ++m_dropped;
}

} // namespace quorix::Bridge
