/*
 * Tests a queue of outgoing messages bounded by both a message count and a byte total. Table rows
 * feed in messages one at a time, and after each one the test checks that enqueue reports whether
 * the message alone fits and that neither bound is exceeded. At the end it checks the drop count,
 * the byte total and the oldest-first order of what comes out. A second test drains and refills
 * the queue three times to show that all of this carries across rounds.
 */
#include "bridge/OutgoingQueue.h"

#include <QTest>

using quorix::Bridge::OutgoingMessage;
using quorix::Bridge::OutgoingQueue;

class tst_OutgoingQueue : public QObject {
    Q_OBJECT

private Q_SLOTS:
    // Messages "t<i>" with payloads of the given sizes go in; what stays, oldest first, and what is counted.
    void bounds_data() {
        QTest::addColumn<int>("maxMessages");
        QTest::addColumn<int>("maxBytes");
        QTest::addColumn<QList<int>>("payloadSizes");
        QTest::addColumn<QList<int>>("kept");
        QTest::addColumn<int>("dropped");

        // Each message counts its topic's 2 bytes too.
        QTest::newRow("within both bounds") << 3 << 100 << QList<int>{1, 2, 3} << QList<int>{0, 1, 2} << 0;
        // Messages here take 3, 4, 5 and 6 bytes, so the third pushes out t0 and the fourth pushes
        // out t1.
        QTest::newRow("count bound drops the oldest")
            << 2 << 100 << QList<int>{1, 2, 3, 4} << QList<int>{2, 3} << 2;
        QTest::newRow("byte bound drops the oldest")
            << 10 << 20 << QList<int>{8, 8, 8} << QList<int>{1, 2} << 1;
        // The first three messages take 5 bytes each, 15 in all. The fourth needs 18, so all three
        // must go to fit within 20.
        QTest::newRow("one message makes room of several")
            << 10 << 20 << QList<int>{3, 3, 3, 16} << QList<int>{3} << 3;
        QTest::newRow("exactly the byte bound fits") << 10 << 20 << QList<int>{18} << QList<int>{0} << 0;
        // The 19-byte payload makes 21 bytes, which is over 20, so it is refused and counted as
        // the one drop. The two others, 12 bytes together, stay.
        QTest::newRow("larger than the byte bound: dropped itself, the others stay")
            << 10 << 20 << QList<int>{4, 19, 4} << QList<int>{0, 2} << 1;
        QTest::newRow("no room at all") << 0 << 20 << QList<int>{1, 1} << QList<int>{} << 2;
    }
    void bounds() {
        QFETCH(int, maxMessages);
        QFETCH(int, maxBytes);
        QFETCH(QList<int>, payloadSizes);
        QFETCH(QList<int>, kept);
        QFETCH(int, dropped);

        OutgoingQueue queue(maxMessages, maxBytes);
        for (int i = 0; i < payloadSizes.size(); ++i) {
            const OutgoingMessage message{"t" + QByteArray::number(i), QByteArray(payloadSizes[i], 'x'), 1,
                                          false};
            // Enqueue is refused for a message larger than the byte bound, and for any message
            // when the count bound is 0. The rows show that a refused message still counts as
            // dropped.
            QCOMPARE(queue.enqueue(message), message.bytes() <= maxBytes && maxMessages > 0);
            QVERIFY(queue.size() <= maxMessages);
            QVERIFY(queue.bytes() <= maxBytes);
        }
        QCOMPARE(queue.dropped(), quint64(dropped));
        qsizetype expectedBytes = 0;
        // The 2 is the topic "t<i>", one letter and one digit, which holds because no row has ten
        // or more messages.
        for (int i : kept)
            expectedBytes += 2 + payloadSizes[i];
        QCOMPARE(queue.bytes(), expectedBytes);
        for (int i : kept) {
            QVERIFY(!queue.isEmpty());
            const OutgoingMessage message = queue.dequeue();
            QCOMPARE(message.topic, "t" + QByteArray::number(i));
            QCOMPARE(message.payload.size(), payloadSizes[i]);
        }
        QVERIFY(queue.isEmpty());
        QCOMPARE(queue.bytes(), 0);
    }

    // Emptying and filling again keeps the order, the accounting and the count of drops.
    void drainedAndRefilled() {
        // Each round puts five messages into room for three, so the two oldest are dropped each
        // round: six drops over three rounds.
        OutgoingQueue queue(3, 1000);
        for (int round = 0; round < 3; ++round) {
            for (int i = 0; i < 5; ++i)
                queue.enqueue({"t", QByteArray::number(round * 10 + i), 0, round == 1});
            QCOMPARE(queue.size(), 3);
            for (int i = 2; i < 5; ++i) {
                const OutgoingMessage message = queue.dequeue();
                QCOMPARE(message.payload, QByteArray::number(round * 10 + i));
                // Only round 1 sets the last field, so this shows that the retain flag travels
                // with its own message.
                QCOMPARE(message.retain, round == 1);
            }
            QCOMPARE(queue.bytes(), 0);
        }
        QCOMPARE(queue.dropped(), quint64(3 * 2));
    }
};

QTEST_GUILESS_MAIN(tst_OutgoingQueue)
#include "tst_outgoingqueue.moc"
