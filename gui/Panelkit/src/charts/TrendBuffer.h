#ifndef PANELKIT_CHARTS_TRENDBUFFER_H
#define PANELKIT_CHARTS_TRENDBUFFER_H

#include "panelkit/panelkit_export.h"

#include <QVector>
#include <QtGlobal>

namespace quorix::Panelkit {

// The newest samples of a few traces, each a ring of fixed capacity allocated up front: appending never
// allocates. A trace's times never decrease, so the samples of a time window are one contiguous run.
class PANELKIT_EXPORT TrendBuffer {
public:
    struct Sample {
        qint64 timeMs = 0;
        int value = 0;
    };

    // A message's samples are spread over at most this much time, so that one arriving after a pause is
    // not smeared across the pause.
    static constexpr qint64 MaxSpreadMs = 1000;

    TrendBuffer(int traceCount, int capacity);

    int traceCount() const { return m_traces.size(); }
    int capacity() const { return m_capacity; }
    int size(int trace) const { return m_traces.at(trace).size; }
    // The oldest sample has index 0.
    const Sample& at(int trace, int index) const;
    // The time of the trace's previous message, or -1 before the first.
    qint64 lastMessageMs(int trace) const { return m_traces.at(trace).lastMessageMs; }

    void append(int trace, int value, qint64 timeMs);
    // Appends a message's count samples, spread evenly over the time since the trace's previous message;
    // the newest sample gets nowMs. The first message of a trace puts every sample at nowMs.
    void appendMessage(int trace, const quint16* values, int count, qint64 nowMs);
    void clear();

    // The time of sample index (0..count-1) of a message spread over (previousMs, nowMs].
    static qint64 spreadTime(qint64 previousMs, qint64 nowMs, int index, int count);

    // Calls visit(const Sample&) for every sample at or after fromMs, oldest first.
    template <typename Visitor>
    void forEachSince(int trace, qint64 fromMs, Visitor&& visit) const {
        const Trace& t = m_traces.at(trace);
        for (int index = firstAtOrAfter(t, fromMs); index < t.size; ++index)
            visit(sampleOf(t, index));
    }

private:
    struct Trace {
        int first = 0;
        int size = 0;
        qint64 lastMessageMs = -1;
    };

    int slotOf(const Trace& trace, int index) const;
    const Sample& sampleOf(const Trace& trace, int index) const;
    int firstAtOrAfter(const Trace& trace, qint64 timeMs) const;
    int traceIndex(const Trace& trace) const { return int(&trace - m_traces.constData()); }

    int m_capacity;
    QVector<Trace> m_traces;
    QVector<Sample> m_samples;
};

} // namespace quorix::Panelkit

#endif
