#ifndef BRIDGE_OUTGOINGQUEUE_H
#define BRIDGE_OUTGOINGQUEUE_H

#include "bridge/bridge_export.h"

#include <QByteArray>

#include <deque>

namespace quorix::Bridge {

// One message on its way to the broker.
struct OutgoingMessage {
    QByteArray topic;
    QByteArray payload;
    int qos = 0;
    bool retain = false;
    // MQTT 5: the correlation data of the request a reply answers.
    QByteArray correlationData = {};

    // What the message counts against the byte bound.
    qsizetype bytes() const { return topic.size() + payload.size() + correlationData.size(); }
};

// Messages waiting for the broker, oldest first, bounded by their number and their bytes: a message that
// does not fit makes room by dropping the oldest ones, and a message larger than the whole byte bound is
// dropped itself. Every dropped message is counted.
class BRIDGE_EXPORT OutgoingQueue {
public:
    OutgoingQueue(qsizetype maxMessages, qsizetype maxBytes);

    // Appends the message; false when it was dropped itself.
    bool enqueue(OutgoingMessage message);
    // The oldest message; the queue must not be empty.
    OutgoingMessage dequeue();

    bool isEmpty() const { return m_messages.empty(); }
    qsizetype size() const { return qsizetype(m_messages.size()); }
    qsizetype bytes() const { return m_bytes; }
    qsizetype maxMessages() const { return m_maxMessages; }
    qsizetype maxBytes() const { return m_maxBytes; }
    // Messages dropped since the queue was made.
    quint64 dropped() const { return m_dropped; }

private:
    void dropOldest();

    std::deque<OutgoingMessage> m_messages;
    qsizetype m_maxMessages;
    qsizetype m_maxBytes;
    qsizetype m_bytes = 0;
    quint64 m_dropped = 0;
};

} // namespace quorix::Bridge

#endif
