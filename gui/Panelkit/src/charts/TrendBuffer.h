#ifndef PANELKIT_CHARTS_TRENDBUFFER_H
#define PANELKIT_CHARTS_TRENDBUFFER_H

#include "panelkit/panelkit_export.h"

#include <QVector>
#include <QtGlobal>

namespace quorix::Panelkit {

// The newest samples of a few traces, each a ring of fixed capacity allocated up front: appending never
// allocates. A sample takes 8 bytes: its value (0 to 65535) and its time (48 bits of milliseconds). A trace's
// times never decrease, so the samples of a time window are one contiguous run. Beside the samples, each run
// of BlockSize samples keeps its minimum and maximum, so that summarising a long window per bucket visits a
// block instead of its samples wherever the block falls in one bucket.
class PANELKIT_EXPORT TrendBuffer {
public:
    struct Sample {
        qint64 timeMs = 0;
        int value = 0;
    };

    // A message's samples are spread over at most this much time, so that one arriving after a pause is
    // not smeared across the pause.
    static constexpr qint64 MaxSpreadMs = 1000;
    // Blocks of 8, 64 and 512 samples.
    static constexpr int LevelCount = 3;
    static constexpr int blockShift(int level) { return 3 + 3 * level; }
    static constexpr int blockSize(int level) { return 1 << blockShift(level); }

    TrendBuffer(int traceCount, int capacity);

    int traceCount() const { return m_traces.size(); }
    int capacity() const { return m_capacity; }
    int size(int trace) const { return m_traces.at(trace).size; }
    // The oldest sample has index 0.
    Sample at(int trace, int index) const;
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

    // Splits [fromMs, fromMs + spanMs] into bucketCount equal buckets (the end belongs to the last) and
    // calls visit(bucket, min, max, count) for its samples, oldest first: a whole block at once wherever a
    // block lies in one bucket, otherwise sample by sample.
    template <typename Visitor>
    void summarise(int trace, qint64 fromMs, qint64 spanMs, int bucketCount, Visitor&& visit) const {
        if (spanMs <= 0 || bucketCount <= 0)
            return;
        const Trace& t = m_traces.at(trace);
        const qint64 toMs = fromMs + spanMs;
        const qint64 end = t.appended;
        const Packed* ring = m_samples.constData() + qsizetype(traceIndex(t)) * m_capacity;
        // The ring slot of sample number n, kept without a division per step.
        const auto slotAfter = [this](qint64 slot, int steps) {
            slot += steps;
            return slot >= m_capacity ? slot - m_capacity : slot;
        };
        int bucket = 0;
        qint64 bucketEndMs = fromMs;
        qint64 n = end - t.size + firstAtOrAfter(t, fromMs);
        for (qint64 slot = n % m_capacity; n < end;) {
            const Sample sample = unpack(ring[slot]);
            if (sample.timeMs > toMs)
                break;
            if (sample.timeMs >= bucketEndMs) {
                bucket = int(qMin<qint64>((sample.timeMs - fromMs) * bucketCount / spanMs, bucketCount - 1));
                bucketEndMs = bucket == bucketCount - 1
                                  ? toMs + 1
                                  : fromMs + ((bucket + 1) * spanMs + bucketCount - 1) / bucketCount;
            }
            int level = LevelCount - 1;
            for (; level >= 0; --level) {
                const int size = blockSize(level);
                if ((n & (size - 1)) == 0 && n + size <= end &&
                    unpack(ring[slotAfter(slot, size - 1)]).timeMs < bucketEndMs)
                    break;
            }
            if (level >= 0) {
                const Block& block = blockAt(t, level, n);
                visit(bucket, block.min, block.max, blockSize(level));
                n += blockSize(level);
                slot = slotAfter(slot, blockSize(level));
            } else {
                visit(bucket, sample.value, sample.value, 1);
                ++n;
                slot = slotAfter(slot, 1);
            }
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
    using Packed = quint64;
    static Packed pack(qint64 timeMs, int value);
    static Sample unpack(Packed packed) { return {qint64(packed) >> 16, int(packed & 0xffff)}; }
    // A sample by its number since the last clear.
    Sample sampleAt(const Trace& trace, qint64 number) const {
        return unpack(
            m_samples.at(qsizetype(traceIndex(trace)) * m_capacity + qsizetype(number % m_capacity)));
    }
    qsizetype blockSlot(int trace, int level, qint64 number) const {
        const Level& l = m_levels[level];
        return l.offset + qsizetype(trace) * l.capacity +
               qsizetype((number >> blockShift(level)) & (l.capacity - 1));
    }
    const Block& blockAt(const Trace& trace, int level, qint64 number) const {
        return m_blocks.at(blockSlot(traceIndex(trace), level, number));
    }
    Sample sampleOf(const Trace& trace, int index) const {
        return sampleAt(trace, trace.appended - trace.size + index);
    }
    int firstAtOrAfter(const Trace& trace, qint64 timeMs) const;

    struct Level {
        // Where the level's blocks start in m_blocks, and how many each trace has: a power of two, enough
        // to cover every sample a ring holds, whatever its alignment.
        qsizetype offset = 0;
        int capacity = 0;
    };

    int m_capacity;
    Level m_levels[LevelCount];
    QVector<Trace> m_traces;
    QVector<Packed> m_samples;
    QVector<Block> m_blocks;
};

} // namespace quorix::Panelkit

#endif
