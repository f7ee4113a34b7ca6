#ifndef APPLICATION_DATAMONITORING_RINGBUFFER_H
#define APPLICATION_DATAMONITORING_RINGBUFFER_H

#include <QList>
#include <QtGlobal>

#include <algorithm>

namespace quorix::Application {

// The last capacity items appended. The storage is allocated by the first append, so a buffer that never
// records costs nothing, and appending allocates only that once.
template <class T>
class RingBuffer {
public:
    // Contiguous valid items in place, oldest first.
    struct Span {
        const T* data;
        int count;
    };

    explicit RingBuffer(int capacity)
        : m_capacity(qMax(1, capacity)) {}
    virtual ~RingBuffer() = default;

    int capacity() const { return m_capacity; }
    int size() const { return m_size; }
    int oldest() const { return m_oldest; }
    int next() const { return m_next; }
    bool isEmpty() const { return m_size == 0; }
    bool isFull() const { return m_size == m_capacity; }
    bool isAllocated() const { return !m_items.isEmpty(); }

    // Empties the buffer in constant time; the storage is kept.
    void clear() {
        m_size = 0;
        m_oldest = 0;
        m_next = 0;
    }

    // Empties the buffer and frees its storage.
    void release() {
        clear();
        m_items = QList<T>();
    }

    void append(const T& item) {
        allocate();
        m_items[m_next] = item;
        if (m_size < m_capacity) {
            ++m_size;
        } else {
            m_oldest = m_next + 1 == m_capacity ? 0 : m_next + 1;
        }
        m_next = m_next + 1 == m_capacity ? 0 : m_next + 1;
    }

    // As n appends of a zero item; n <= 0 appends nothing. At least capacity zeros leave only zeros.
    void appendZeros(qint64 n) {
        if (n <= 0)
            return;
        allocate();
        if (n >= m_capacity) {
            std::fill(m_items.begin(), m_items.end(), T());
            m_size = m_capacity;
            m_oldest = 0;
            m_next = 0;
            return;
        }
        const int count = int(n);
        const int untilEnd = qMin(count, m_capacity - m_next);
        T* items = m_items.data();
        std::fill(items + m_next, items + m_next + untilEnd, T());
        std::fill(items, items + (count - untilEnd), T());
        m_next = (m_next + count) % m_capacity;
        m_size = qMin(m_capacity, m_size + count);
        if (m_size == m_capacity)
            m_oldest = m_next;
    }

    // The valid items, oldest first, as two spans in place (the second one empty unless wrapped).
    Span firstSpan() const { return {m_items.constData() + m_oldest, qMin(m_size, m_capacity - m_oldest)}; }
    Span secondSpan() const { return {m_items.constData(), m_size - firstSpan().count}; }

    QList<T> copyOut() const {
        QList<T> items;
        items.reserve(m_size);
        for (const Span& span : {firstSpan(), secondSpan()})
            items.append(QList<T>(span.data, span.data + span.count));
        return items;
    }

private:
    void allocate() {
        if (Q_UNLIKELY(m_items.size() != m_capacity))
            m_items.fill(T(), m_capacity);
    }

    QList<T> m_items;
    int m_capacity;
    int m_size = 0;
    int m_oldest = 0;
    int m_next = 0;
};

} // namespace quorix::Application

#endif
