#ifndef PANELKIT_CHARTS_TRENDBUFFER_H
#define PANELKIT_CHARTS_TRENDBUFFER_H

#include "panelkit/panelkit_export.h"

#include <QVector>
#include <QtGlobal>

namespace quorix::Panelkit {

// The newest samples of a few traces, each a ring of fixed capacity allocated up front: appending never
// allocates. A trace's times never decrease, so the samples of a time window are one contiguous run.
// Beside the samples, each run of BlockSize samples keeps its minimum and maximum, so that summarising a
// long window per bucket visits a block instead of its samples wherever the block falls in one bucket.
class PANELKIT_EXPORT TrendBuffer {
public:
    struct Sample {
        qint64 timeMs = 0;
        int value = 0;
    };

    // A message's samples are spread over at most this much time, so that one arriving after a pause is
    // not smeared across the pause.
    static constexpr qint64 MaxSpreadMs = 1000;
    static constexpr int BlockSize = 32;

    TrendBuffer(int traceCount, int capacity);

    int traceCount() const { return m_traces.size(); }
    int capacity() const { return m_capacity; }
    int size(int trace) const { return m_traces.at(trace).size; }
    // The oldest sample has index 0.
    const Sample& at(int trace, int index) const;
    // The time of the trace's previous message, or -1 before the first.
    qint64 lastMessageMs(int trace) const { return m_traces.at(trace).lastMessageMs; }
    // The index of the sample nearest to timeMs (the older one on a tie), or -1 for an empty trace.
    int nearestIndex(int trace, qint64 timeMs) const;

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

    // Calls visit(bucket, min, max, count) for the samples in [fromMs, toMs], oldest first, where
    // bucketOf(timeMs) maps a time to its bucket: a whole block at once when its first and last sample
    // share a bucket, otherwise sample by sample.
    template <typename BucketOf, typename Visitor>
    void summarise(int trace, qint64 fromMs, qint64 toMs, BucketOf&& bucketOf, Visitor&& visit) const {
        const Trace& t = m_traces.at(trace);
        const qint64 end = t.appended;
        for (qint64 n = end - t.size + firstAtOrAfter(t, fromMs); n < end;) {
            if (n % BlockSize == 0 && n + BlockSize <= end) {
                const Sample& last = sampleAt(t, n + BlockSize - 1);
                const int bucket = bucketOf(sampleAt(t, n).timeMs);
                if (last.timeMs <= toMs && bucket == bucketOf(last.timeMs)) {
                    const Block& block = blockAt(t, n);
                    visit(bucket, block.min, block.max, BlockSize);
                    n += BlockSize;
                    continue;
                }
            }
            const Sample& sample = sampleAt(t, n);
            if (sample.timeMs > toMs)
                break;
            visit(bucketOf(sample.timeMs), sample.value, sample.value, 1);
            ++n;
        }
    }

private:
    struct Trace {
        // Samples appended since the last clear; the newest has the number appended - 1.
        qint64 appended = 0;
        int size = 0;
        qint64 lastMessageMs = -1;
    };
    struct Block {
        int min = 0;
        int max = 0;
    };

    int traceIndex(const Trace& trace) const { return int(&trace - m_traces.constData()); }
    // A sample by its number since the last clear.
    const Sample& sampleAt(const Trace& trace, qint64 number) const {
        return m_samples.at(qsizetype(traceIndex(trace)) * m_capacity + qsizetype(number % m_capacity));
    }
    const Block& blockAt(const Trace& trace, qint64 number) const {
        return m_blocks.at(qsizetype(traceIndex(trace)) * m_blockCapacity +
                           qsizetype(number / BlockSize % m_blockCapacity));
    }
    const Sample& sampleOf(const Trace& trace, int index) const {
        return sampleAt(trace, trace.appended - trace.size + index);
    }
    int firstAtOrAfter(const Trace& trace, qint64 timeMs) const;

    int m_capacity;
    // Enough blocks to cover every sample a ring holds, whatever its alignment.
    int m_blockCapacity;
    QVector<Trace> m_traces;
    QVector<Sample> m_samples;
    QVector<Block> m_blocks;
};

} // namespace quorix::Panelkit

#endif
