#include "charts/TrendBuffer.h"

#include <algorithm>

namespace quorix::Panelkit {

TrendBuffer::TrendBuffer(int traceCount, int capacity)
    : m_capacity(qMax(1, capacity))
    , m_traces(qMax(0, traceCount))
    , m_samples(qsizetype(m_traces.size()) * m_capacity) {}

int TrendBuffer::slotOf(const Trace& trace, int index) const {
    return traceIndex(trace) * m_capacity + (trace.first + index) % m_capacity;
}

const TrendBuffer::Sample& TrendBuffer::sampleOf(const Trace& trace, int index) const {
    return m_samples.at(slotOf(trace, index));
}

const TrendBuffer::Sample& TrendBuffer::at(int trace, int index) const {
    const Trace& t = m_traces.at(trace);
    Q_ASSERT(index >= 0 && index < t.size);
    return sampleOf(t, index);
}

void TrendBuffer::append(int trace, int value, qint64 timeMs) {
    Trace& t = m_traces[trace];
    if (t.size > 0)
        timeMs = qMax(timeMs, sampleOf(t, t.size - 1).timeMs);
    Sample& slot = m_samples[slotOf(t, t.size < m_capacity ? t.size : 0)];
    slot.timeMs = timeMs;
    slot.value = value;
    if (t.size < m_capacity)
        ++t.size;
    else
        t.first = (t.first + 1) % m_capacity;
}

void TrendBuffer::appendMessage(int trace, const quint16* values, int count, qint64 nowMs) {
    Trace& t = m_traces[trace];
    const qint64 previousMs = t.lastMessageMs < 0 ? nowMs : qMax(t.lastMessageMs, nowMs - MaxSpreadMs);
    nowMs = qMax(nowMs, previousMs);
    for (int i = 0; i < count; ++i)
        append(trace, values[i], spreadTime(previousMs, nowMs, i, count));
    t.lastMessageMs = nowMs;
}

void TrendBuffer::clear() {
    std::fill(m_traces.begin(), m_traces.end(), Trace{});
}

qint64 TrendBuffer::spreadTime(qint64 previousMs, qint64 nowMs, int index, int count) {
    return previousMs + (nowMs - previousMs) * (index + 1) / qMax(1, count);
}

int TrendBuffer::firstAtOrAfter(const Trace& trace, qint64 timeMs) const {
    int low = 0;
    int high = trace.size;
    while (low < high) {
        const int middle = low + (high - low) / 2;
        if (sampleOf(trace, middle).timeMs < timeMs)
            low = middle + 1;
        else
            high = middle;
    }
    return low;
}

} // namespace quorix::Panelkit
