/*
 * Tests TrendBuffer, which keeps a fixed-capacity ring of timed samples for each trace.
 * appendMessage spreads a message's values over the time since that trace's previous message, and
 * append adds a single sample with its own time. The contents are read back with size/at (index 0
 * is the oldest), forEachSince, summarise and nearestIndex. Some tests compare the contents with
 * hand-computed sample lists; others rebuild summarise's result sample by sample from
 * forEachSince.
 */
#include "charts/TrendBuffer.h"

#include <QMap>
#include <QTest>

#include <array>

using quorix::Panelkit::TrendBuffer;

namespace {

// One message: the time it arrived and the raw values it carries.
struct Message {
    qint64 nowMs;
    QVector<quint16> values;
};
using Messages = QList<Message>;
using Samples = QList<QPair<qint64, int>>;

// Copies one trace's samples, oldest first, into (time, value) pairs, so that QCOMPARE can print a
// whole trace when it differs.
Samples contentOf(const TrendBuffer& buffer, int trace) {
    Samples samples;
    for (int i = 0; i < buffer.size(trace); ++i)
        samples.append({buffer.at(trace, i).timeMs, buffer.at(trace, i).value});
    return samples;
}

} // namespace

// Registering Message lets QList<Message> serve as a QTest data column.
Q_DECLARE_METATYPE(Message)

class TestTrendBuffer : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void appendMessages_data() {
        QTest::addColumn<int>("capacity");
        QTest::addColumn<Messages>("messages");
        QTest::addColumn<Samples>("expected");

        // With no previous message, there is no interval to spread over, so every value is stamped
        // with the message's own time.
        QTest::newRow("first message all at its time")
            << 8 << Messages{{1000, {5, 6, 7}}} << Samples{{1000, 5}, {1000, 6}, {1000, 7}};
        // Four values over the 100 ms since 1000 ms give a step of 25 ms: 1025, 1050, 1075 and
        // 1100, so the last value lands on the message's time.
        QTest::newRow("spread over the time since the previous message")
            << 8 << Messages{{1000, {1}}, {1100, {2, 3, 4, 5}}}
            << Samples{{1000, 1}, {1025, 2}, {1050, 3}, {1075, 4}, {1100, 5}};
        // 10 ms over three values truncates to a step of 3: 3, 6, and then the last value at
        // exactly 10.
        QTest::newRow("uneven spread truncates")
            << 8 << Messages{{0, {1}}, {10, {2, 3, 4}}} << Samples{{0, 1}, {3, 2}, {6, 3}, {10, 4}};
        // After a 60 s pause the spread is capped: two values are 500 ms apart, at 59500 and
        // 60000, instead of being spread across the whole gap.
        QTest::newRow("spread limited after a pause")
            << 8 << Messages{{0, {1}}, {60000, {2, 3}}} << Samples{{0, 1}, {59500, 2}, {60000, 3}};
        // The later message has an earlier time, so its values are stamped at the previous time,
        // 5000, and the times never go backwards.
        QTest::newRow("clock going back keeps times in order")
            << 8 << Messages{{5000, {1}}, {4000, {2, 3}}} << Samples{{5000, 1}, {5000, 2}, {5000, 3}};
        QTest::newRow("exactly full")
            << 3 << Messages{{0, {1}}, {30, {2, 3}}} << Samples{{0, 1}, {15, 2}, {30, 3}};
        // Five samples in a ring of three keep only the newest three: 3 at 20, 4 at 30 and 5 at
        // 40.
        QTest::newRow("wrap-around keeps the newest")
            << 3 << Messages{{0, {1}}, {20, {2, 3}}, {40, {4, 5}}} << Samples{{20, 3}, {30, 4}, {40, 5}};
        // Five values over 100 ms are stamped at 20, 40, 60, 80 and 100, and a capacity of 2 keeps
        // only 5 at 80 and 6 at 100.
        QTest::newRow("one message larger than the ring")
            << 2 << Messages{{0, {1}}, {100, {2, 3, 4, 5, 6}}} << Samples{{80, 5}, {100, 6}};
        // A capacity of 0 acts as 1: both values are stamped at 0, and only the newest one, 2,
        // remains.
        QTest::newRow("capacity at least one") << 0 << Messages{{0, {1, 2}}} << Samples{{0, 2}};
    }

    void appendMessages() {
        QFETCH(int, capacity);
        QFETCH(Messages, messages);
        QFETCH(Samples, expected);

        // Two traces are created but only trace 1 is written, to show that traces do not share
        // samples or message times.
        TrendBuffer buffer(2, capacity);
        for (const Message& message : messages)
            buffer.appendMessage(1, message.values.constData(), int(message.values.size()), message.nowMs);

        QCOMPARE(contentOf(buffer, 1), expected);
        QCOMPARE(buffer.size(0), 0);
        QCOMPARE(buffer.lastMessageMs(0), qint64(-1));
        // This also covers the capacity-0 row: a size of 1 passes only if capacity() reports at
        // least 1.
        QVERIFY(buffer.size(1) <= buffer.capacity());
    }

    // The window read for a chart column is the run of samples at or after a time, also across the seam.
    void forEachSinceAcrossTheSeam_data() {
        QTest::addColumn<qint64>("fromMs");
        QTest::addColumn<QList<int>>("expected");

        QTest::newRow("before the oldest") << qint64(0) << QList<int>{6, 7, 8, 9, 10};
        QTest::newRow("the oldest") << qint64(60) << QList<int>{6, 7, 8, 9, 10};
        // 85 falls between 80 and 90, so the run starts at 90 and gives values 9 and 10.
        QTest::newRow("between samples, after the seam") << qint64(85) << QList<int>{9, 10};
        QTest::newRow("the newest") << qint64(100) << QList<int>{10};
        QTest::newRow("after the newest") << qint64(101) << QList<int>{};
    }

    void forEachSinceAcrossTheSeam() {
        QFETCH(qint64, fromMs);
        QFETCH(QList<int>, expected);

        // A ring of 5 filled with ten samples, at 10 to 100 ms, keeps values 6 to 10 at 60 to 100
        // ms.
        TrendBuffer buffer(1, 5);
        for (int value = 1; value <= 10; ++value)
            buffer.append(0, value, value * 10);

        QList<int> seen;
        buffer.forEachSince(0, fromMs, [&](const TrendBuffer::Sample& sample) { seen.append(sample.value); });
        QCOMPARE(seen, expected);
    }

    // Summarising by blocks gives exactly the per-bucket minimum and maximum of the samples, whatever the
    // ring's seam and the bucket width, and wide buckets cost blocks rather than samples.
    void summariseEqualsSampleBySample_data() {
        QTest::addColumn<int>("capacity");
        QTest::addColumn<int>("sampleCount");
        QTest::addColumn<int>("bucketCount");
        // Samples come in bursts of this many, a second apart; 0 for a steady rate.
        QTest::addColumn<int>("burst");

        QTest::newRow("not yet full, wide buckets") << 5000 << 3500 << 10 << 0;
        QTest::newRow("wrapped, seam inside a block") << 5000 << 12517 << 7 << 0;
        QTest::newRow("wrapped, narrow buckets") << 5000 << 12517 << 3000 << 0;
        QTest::newRow("ring smaller than a block") << 20 << 75 << 3 << 0;
        QTest::newRow("bursts, empty and full buckets alternate") << 5000 << 12517 << 700 << 97;
    }

    void summariseEqualsSampleBySample() {
        QFETCH(int, capacity);
        QFETCH(int, sampleCount);
        QFETCH(int, bucketCount);
        QFETCH(int, burst);

        TrendBuffer buffer(1, capacity);
        // Values are scrambled from n into the range 0 to 1999. Times are either a steady 3 ms
        // apart or in bursts: with burst 97, n = 200 is stamped at 200/97*1000 + 200%97 = 2006 ms.
        for (int n = 0; n < sampleCount; ++n)
            buffer.append(0, int((n * 2654435761u) >> 20) % 2000,
                          burst > 0 ? n / burst * 1000 + n % burst : n * 3);
        // The window starts 11 ms after the oldest sample, so it begins between samples; it ends
        // at the fifth-newest sample, so there are newer samples that must be left out.
        const qint64 fromMs = buffer.at(0, 0).timeMs + 11;
        const qint64 spanMs = buffer.at(0, buffer.size(0) - 5).timeMs - fromMs;

        using Buckets = QMap<int, std::array<int, 3>>;
        Buckets summarised;
        int visits = 0;
        // summarise may report the same bucket more than once, so the callback merges the minima,
        // maxima and counts; visits counts the calls.
        buffer.summarise(0, fromMs, spanMs, bucketCount, [&](int bucket, int min, int max, int count) {
            auto it = summarised.find(bucket);
            if (it == summarised.end())
                it = summarised.insert(bucket, {min, max, 0});
            (*it)[0] = qMin((*it)[0], min);
            (*it)[1] = qMax((*it)[1], max);
            (*it)[2] += count;
            ++visits;
        });
        Buckets expected;
        buffer.forEachSince(0, fromMs, [&](const TrendBuffer::Sample& sample) {
            // The window's end is inclusive: only samples after fromMs + spanMs are skipped.
            if (sample.timeMs > fromMs + spanMs)
                return;
            // The bucket is the offset scaled to bucketCount and clamped, so a sample exactly at
            // the end (offset equal to spanMs) goes into bucket bucketCount - 1 instead of
            // bucketCount.
            const int bucket =
                int(qMin<qint64>((sample.timeMs - fromMs) * bucketCount / spanMs, bucketCount - 1));
            auto it = expected.find(bucket);
            if (it == expected.end())
                it = expected.insert(bucket, {sample.value, sample.value, 0});
            (*it)[0] = qMin((*it)[0], sample.value);
            (*it)[1] = qMax((*it)[1], sample.value);
            ++(*it)[2];
        });
        // Only buckets that hold samples exist in the reference, so summarise must not report
        // empty buckets either.
        QCOMPARE(summarised, expected);
        // With a few wide buckets on a large ring, there must be fewer calls than a tenth of the
        // samples, which shows that whole blocks are summarised at once.
        if (bucketCount <= 10 && capacity >= 1000)
            QVERIFY2(visits < buffer.size(0) / 10, qPrintable(QString::number(visits)));
    }

    void nearestIndex_data() {
        QTest::addColumn<qint64>("timeMs");
        QTest::addColumn<int>("expected");

        QTest::newRow("before the oldest") << qint64(-100) << 0;
        // 19 is 9 ms from 10 and 11 ms from 30, so index 1 is nearest; at 20 both are 10 ms away
        // and the older index wins.
        QTest::newRow("nearer the older") << qint64(19) << 1;
        QTest::newRow("tie takes the older") << qint64(20) << 1;
        QTest::newRow("nearer the newer") << qint64(21) << 2;
        QTest::newRow("after the newest") << qint64(1000) << 3;
    }

    void nearestIndex() {
        QFETCH(qint64, timeMs);
        QFETCH(int, expected);

        TrendBuffer buffer(1, 4);
        // An empty trace has no nearest sample and gives -1.
        QCOMPARE(buffer.nearestIndex(0, 0), -1);
        // The times are -20, -10, 0, 10, 30 and 40; the two oldest fall out of the ring of 4.
        for (int n = 0; n < 6; ++n)
            buffer.append(0, n, (n - 2) * 10 + (n > 3 ? 10 : 0));
        // Times 0, 10, 30, 40 remain.
        QCOMPARE(buffer.nearestIndex(0, timeMs), expected);
    }

    void clearForgetsSamplesAndMessageTimes() {
        TrendBuffer buffer(1, 4);
        const quint16 values[] = {1, 2};
        buffer.appendMessage(0, values, 2, 1000);
        // clear() forgets the last message time as well, so the next message is treated as a first
        // message.
        buffer.clear();

        QCOMPARE(buffer.size(0), 0);
        QCOMPARE(buffer.lastMessageMs(0), qint64(-1));
        // 500 is earlier than the cleared 1000, yet both values are stamped at 500 instead of
        // being held at 1000.
        buffer.appendMessage(0, values, 2, 500);
        QCOMPARE(contentOf(buffer, 0), (Samples{{500, 1}, {500, 2}}));
    }
};

// No GUI application object is created.
QTEST_GUILESS_MAIN(TestTrendBuffer)
#include "tst_trendbuffer.moc"
