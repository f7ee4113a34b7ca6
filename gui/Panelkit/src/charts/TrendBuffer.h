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
    // calls visit(bucket, min, max, count) once per bucket that holds samples, oldest first. A bucket's
    // bounds are found by a search that doubles its steps, and its minimum and maximum from whole blocks
    // wherever they lie inside it, so that a bucket costs the logarithm of its sample count.
    template <typename Visitor>
    void summarise(int trace, qint64 fromMs, qint64 spanMs, int bucketCount, Visitor&& visit) const {
        if (spanMs <= 0 || bucketCount <= 0)
            return;
        const Trace& t = m_traces.at(trace);
        const qint64 toMs = fromMs + spanMs;
        const Run run = runOf(t);
        const qint64 stop = run.first + firstAtOrAfter(t, toMs + 1);
        qint64 count = 1;
        for (qint64 n = run.first + firstAtOrAfter(t, fromMs); n < stop;) {
            const qint64 bucket =
                qMin<qint64>((timeAt(run, n) - fromMs) * bucketCount / spanMs, bucketCount - 1);
            const qint64 bucketEndMs = fromMs + ((bucket + 1) * spanMs + bucketCount - 1) / bucketCount;
            // Neighbouring buckets hold about as many samples.
            const qint64 next =
                bucket == bucketCount - 1 ? stop : firstFrom(run, n + 1, stop, bucketEndMs, count - 1);
            const Block range = minMax(run, n, next);
            count = next - n;
            visit(int(bucket), range.min, range.max, int(count));
            n = next;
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
    Sample sampleOf(const Trace& trace, int index) const {
        return sampleAt(trace, trace.appended - trace.size + index);
    }
    int firstAtOrAfter(const Trace& trace, qint64 timeMs) const;

    // A trace's samples by number, for walks that avoid a division per step.
    struct Run {
        int trace = 0;
        const Packed* ring = nullptr;
        // The number of the oldest sample and its ring slot.
        qint64 first = 0;
        qint64 firstSlot = 0;
    };
    Run runOf(const Trace& trace) const;
    qint64 timeAt(const Run& run, qint64 number) const { return qint64(ringAt(run, number)) >> 16; }
    Packed ringAt(const Run& run, qint64 number) const {
        const qint64 slot = run.firstSlot + (number - run.first);
        return run.ring[slot >= m_capacity ? slot - m_capacity : slot];
    }
    // The first number in [from, to) whose sample is at or after timeMs, or to; the search starts at
    // from + guess and costs the logarithm of the guess's error.
    qint64 firstFrom(const Run& run, qint64 from, qint64 to, qint64 timeMs, qint64 guess) const;
    // The minimum and maximum of the samples numbered [from, to), which must not be empty.
    Block minMax(const Run& run, qint64 from, qint64 to) const;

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
