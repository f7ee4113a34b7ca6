/*
 * Keeps each trace's samples in its own slice of one packed ring array, and beside it min/max
 * blocks at three sizes, each level a ring of power-of-two length per trace. append writes a
 * sample and folds its value into the block it falls in at every level. appendMessage spreads a
 * message's values over time before calling append. Index lookups go through sampleOf, which
 * divides on every call. firstFrom and minMax walk a Run by sample number since the last clear and
 * wrap with one subtraction.
 */
#include "charts/TrendBuffer.h"

#include <QtMath>

#include <algorithm>

namespace quorix::Panelkit {

// m_samples reads m_capacity and m_traces, which are declared, and so initialised, before it.
TrendBuffer::TrendBuffer(int traceCount, int capacity)
    : m_capacity(qMax(1, capacity))
    , m_traces(qMax(0, traceCount))
    , m_samples(qsizetype(m_traces.size()) * m_capacity) {
    qsizetype blocks = 0;
    for (int level = 0; level < LevelCount; ++level) {
        // A ring can begin and end part way through a block, so each trace needs capacity /
        // blockSize + 2 blocks per level; a power of two lets blockSlot mask instead of divide.
        // For capacity 1000 this gives 127 → 128, 17 → 32 and 3 → 4 blocks.
        m_levels[level] = {blocks, int(qNextPowerOfTwo(quint32(m_capacity / blockSize(level) + 2)))};
        blocks += qsizetype(m_traces.size()) * m_levels[level].capacity;
    }
    m_blocks.resize(blocks);
}

TrendBuffer::Packed TrendBuffer::pack(qint64 timeMs, int value) {
    constexpr qint64 TimeLimit = qint64(1) << 47;
    // Time goes in the upper 48 bits, clamped to the signed 48-bit range so that unpack's
    // arithmetic shift restores it; the value goes in the lower 16.
    return (quint64(qBound(-TimeLimit, timeMs, TimeLimit - 1)) << 16) | quint16(qBound(0, value, 0xffff));
}

TrendBuffer::Sample TrendBuffer::at(int trace, int index) const {
    const Trace& t = m_traces.at(trace);
    Q_ASSERT(index >= 0 && index < t.size);
    return sampleOf(t, index);
}

int TrendBuffer::nearestIndex(int trace, qint64 timeMs) const {
    const Trace& t = m_traces.at(trace);
    if (t.size == 0)
        return -1;
    const int after = firstAtOrAfter(t, timeMs);
    if (after == t.size)
        return t.size - 1;
    if (after == 0)
        return 0;
    // Ties go to the older sample: with samples at 100 and 110, a time of 105 gives the index of
    // the one at 100.
    return timeMs - sampleOf(t, after - 1).timeMs <= sampleOf(t, after).timeMs - timeMs ? after - 1 : after;
}

void TrendBuffer::append(int trace, int value, qint64 timeMs) {
    Trace& t = m_traces[trace];
    // A time older than the newest sample is raised to it, keeping times non-decreasing, which
    // every binary search here relies on.
    if (t.size > 0)
        timeMs = qMax(timeMs, sampleOf(t, t.size - 1).timeMs);
    const qint64 number = t.appended;
    const int index = traceIndex(t);
    value = qBound(0, value, 0xffff);
    m_samples[qsizetype(index) * m_capacity + qsizetype(number % m_capacity)] = pack(timeMs, value);
    for (int level = 0; level < LevelCount; ++level) {
        Block& block = m_blocks[blockSlot(index, level, number)];
        // The first sample of a block resets it, dropping what the slot held for samples since
        // overwritten or from before clear.
        if ((number & (blockSize(level) - 1)) == 0) {
            block = {value, value};
        } else {
            block.min = qMin(block.min, value);
            block.max = qMax(block.max, value);
        }
    }
    ++t.appended;
    // size saturates at capacity while appended keeps counting.
    t.size = qMin(t.size + 1, m_capacity);
}

void TrendBuffer::appendMessage(int trace, const quint16* values, int count, qint64 nowMs) {
    Trace& t = m_traces[trace];
    // A first message spreads over nothing; later ones spread over at most the last MaxSpreadMs.
    // Previous at 5000, now 5400, four values: 5100, 5200, 5300, 5400; previous at 1000, now 9000:
    // from 8000, giving 8250 to 9000.
    const qint64 previousMs = t.lastMessageMs < 0 ? nowMs : qMax(t.lastMessageMs, nowMs - MaxSpreadMs);
    nowMs = qMax(nowMs, previousMs);
    for (int i = 0; i < count; ++i)
        append(trace, values[i], spreadTime(previousMs, nowMs, i, count));
    t.lastMessageMs = nowMs;
}

void TrendBuffer::clear() {
    // Only the bookkeeping is reset; numbering restarts at 0, so old samples and blocks are
    // rewritten before they are read.
    std::fill(m_traces.begin(), m_traces.end(), Trace{});
}

qint64 TrendBuffer::spreadTime(qint64 previousMs, qint64 nowMs, int index, int count) {
    return previousMs + (nowMs - previousMs) * (index + 1) / qMax(1, count);
}

TrendBuffer::Run TrendBuffer::runOf(const Trace& trace) const {
    // Since number − first < size ≤ capacity, ringAt's slot stays below twice the capacity.
    const qint64 first = trace.appended - trace.size;
    return {traceIndex(trace), m_samples.constData() + qsizetype(traceIndex(trace)) * m_capacity, first,
            first % m_capacity};
}

qint64 TrendBuffer::firstFrom(const Run& run, qint64 from, qint64 to, qint64 timeMs, qint64 guess) const {
    // Brackets the answer in steps that double, away from the guess in the direction it lies, then halves.
    qint64 low = from;
    qint64 high = qBound(from, from + guess, to);
    // The time at high is read only while high < to, since to may lie past the live samples.
    if (high < to && timeAt(run, high) < timeMs) {
        for (qint64 step = 1; high < to && timeAt(run, high) < timeMs; step *= 2) {
            low = high + 1;
            high = qMin(to, high + step);
        }
    } else {
        for (qint64 step = 1; high - step >= from; step *= 2) {
            if (timeAt(run, high - step) < timeMs) {
                low = high - step + 1;
                break;
            }
            high -= step;
        }
    }
    // Lower-bound search in [low, high]; middle stays below high, so to itself is never read.
    while (low < high) {
        const qint64 middle = low + (high - low) / 2;
        if (timeAt(run, middle) < timeMs)
            low = middle + 1;
        else
            high = middle;
    }
    return low;
}

TrendBuffer::Block TrendBuffer::minMax(const Run& run, qint64 from, qint64 to) const {
    // Starts inverted, so an empty range returns min 65535 and max 0.
    Block range{0xffff, 0};
    qint64 n = from;
    const auto takeSamples = [&](qint64 end) {
        for (; n < end; ++n) {
            const int value = int(ringAt(run, n) & 0xffff);
            range.min = qMin(range.min, value);
            range.max = qMax(range.max, value);
        }
    };
    const auto takeBlock = [&](int level) {
        // Blocks align to sample numbers, and a whole block inside [from, to) holds only live
        // samples.
        const Block& block = m_blocks.at(blockSlot(run.trace, level, n));
        range.min = qMin(range.min, block.min);
        range.max = qMax(range.max, block.max);
        n += blockSize(level);
    };
    // Up: samples, then ever larger blocks, until n is aligned to the largest or the rest is shorter.
    takeSamples(qMin(to, (n + blockSize(0) - 1) & ~qint64(blockSize(0) - 1)));
    for (int level = 0; level < LevelCount - 1; ++level)
        while ((n & (blockSize(level + 1) - 1)) != 0 && n + blockSize(level) <= to)
            takeBlock(level);
    // Down: the largest blocks that fit, then smaller ones, then samples.
    for (int level = LevelCount - 1; level >= 0; --level)
        while (n + blockSize(level) <= to)
            takeBlock(level);
    takeSamples(to);
    return range;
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
