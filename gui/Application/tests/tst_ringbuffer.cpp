/*
 * Checks the ring buffer template with data-driven Qt tests on a buffer of capacity 3. Each row
 * appends a number of integers or zeros, then compares the copied-out contents, the size, and the
 * oldest and next slot indices with the expected values. appendZeros is checked against a second
 * buffer that gets the same zeros appended one by one. Both buffers then take one more append, so
 * their write positions must agree as well as their contents. A last test covers how clear and
 * release relate to allocation.
 */
#include "datamonitoring/RingBuffer.h"

#include <QTest>

using quorix::Application::RingBuffer;

class tst_RingBuffer : public QObject {
    Q_OBJECT

private Q_SLOTS:
    // Each row gives an append count and, for capacity 3, the expected contents in age order, the
    // oldest slot and the next write slot.
    void append_data() {
        QTest::addColumn<int>("appends");
        QTest::addColumn<QList<int>>("contents");
        QTest::addColumn<int>("oldest");
        QTest::addColumn<int>("next");
        QTest::newRow("empty") << 0 << QList<int>{} << 0 << 0;
        QTest::newRow("below capacity") << 2 << QList<int>{1, 2} << 0 << 2;
        QTest::newRow("at capacity") << 3 << QList<int>{1, 2, 3} << 0 << 0;
        // Four appends push out 1 and write 4 into slot 0, so the oldest item and the next write
        // both sit at slot 1.
        QTest::newRow("above capacity") << 4 << QList<int>{2, 3, 4} << 1 << 1;
        // Seven appends wrap the buffer twice: 7 mod 3 = 1, so writing continues at slot 1 and
        // only 5, 6, 7 remain.
        QTest::newRow("twice capacity and one") << 7 << QList<int>{5, 6, 7} << 1 << 1;
    }

    // Appending keeps the last capacity items, oldest first, and oldest meets next once full.
    void append() {
        QFETCH(int, appends);
        QFETCH(QList<int>, contents);
        QFETCH(int, oldest);
        QFETCH(int, next);
        RingBuffer<int> buffer(3);
        for (int i = 1; i <= appends; ++i)
            buffer.append(i);
        QCOMPARE(buffer.copyOut(), contents);
        QCOMPARE(buffer.size(), int(contents.size()));
        QCOMPARE(buffer.oldest(), oldest);
        QCOMPARE(buffer.next(), next);
        // The two spans together must cover exactly the stored items, whether the contents wrap or
        // not.
        QCOMPARE(buffer.firstSpan().count + buffer.secondSpan().count, buffer.size());
    }

    void appendZeros_data() {
        QTest::addColumn<int>("before");
        QTest::addColumn<qint64>("zeros");
        QTest::addColumn<QList<int>>("contents");
        QTest::newRow("none") << 2 << qint64(0) << QList<int>{1, 2};
        QTest::newRow("negative") << 2 << qint64(-5) << QList<int>{1, 2};
        QTest::newRow("one") << 1 << qint64(1) << QList<int>{1, 0};
        // Two zeros after 1, 2 fill slot 2 and then overwrite slot 0, so 1 drops out and the order
        // starts at 2.
        QTest::newRow("wrapping") << 2 << qint64(2) << QList<int>{2, 0, 0};
        QTest::newRow("beyond capacity") << 2 << qint64(1) << QList<int>{1, 2, 0};
        // 2^46 zeros overwrite every slot; the test can only finish if such a count is not looped
        // item by item.
        QTest::newRow("far beyond capacity") << 3 << (qint64(1) << 46) << QList<int>{0, 0, 0};
    }

    // n zeros give what n single appends of zero give; huge counts return at once.
    void appendZeros() {
        QFETCH(int, before);
        QFETCH(qint64, zeros);
        QFETCH(QList<int>, contents);
        RingBuffer<int> buffer(3);
        RingBuffer<int> literal(3);
        for (int i = 1; i <= before; ++i) {
            buffer.append(i);
            literal.append(i);
        }
        buffer.appendZeros(zeros);
        QCOMPARE(buffer.copyOut(), contents);
        // The literal buffer gets at most seven zeros, more than twice the capacity, so every slot
        // is already overwritten.
        for (qint64 i = 0; i < qMin<qint64>(zeros, 7); ++i)
            literal.append(0);
        QCOMPARE(buffer.copyOut(), literal.copyOut());
        // One further append shows that the write position after the zeros matches, not only the
        // contents.
        buffer.append(9);
        literal.append(9);
        QCOMPARE(buffer.copyOut(), literal.copyOut());
    }

    // clear() empties without touching the storage; only an append allocates, release() frees.
    void clearEmpties() {
        RingBuffer<int> buffer(3);
        // Clearing a buffer that never held data must not allocate any storage.
        buffer.clear();
        QVERIFY(!buffer.isAllocated());
        for (int i = 1; i <= 4; ++i)
            buffer.append(i);
        buffer.clear();
        QVERIFY(buffer.isEmpty());
        QCOMPARE(buffer.oldest(), 0);
        QCOMPARE(buffer.next(), 0);
        buffer.append(5);
        QCOMPARE(buffer.copyOut(), QList<int>{5});
        buffer.release();
        QVERIFY(buffer.isEmpty());
        QVERIFY(!buffer.isAllocated());
        // After release, the next append allocates the storage again.
        buffer.append(6);
        QCOMPARE(buffer.copyOut(), QList<int>{6});
    }
};

QTEST_APPLESS_MAIN(tst_RingBuffer)
#include "tst_ringbuffer.moc"
