#include "bridge/PublishScheduler.h"

#include <QRandomGenerator>
#include <QSignalSpy>
#include <QTest>

using quorix::Bridge::PublishScheduler;

// The scheduler on a clock the test moves; processDue() stands in for the timer.
class tst_PublishScheduler : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void init() {
        m_now = 1000;
        m_scheduler = std::make_unique<PublishScheduler>([this] { return m_now; });
    }
    void cleanup() { m_scheduler.reset(); }

    // Changes at the given times (ms after the start) of one stream at 2/s with a 20 ms gather window:
    // when it is due. A change while pending is merged (newest wins).
    void capAndGather_data() {
        QTest::addColumn<QList<int>>("changes");
        QTest::addColumn<QList<int>>("published");

        QTest::newRow("first change after the gather window") << QList<int>{0} << QList<int>{20};
        QTest::newRow("changes within the window merged") << QList<int>{0, 5, 19} << QList<int>{20};
        QTest::newRow("next change waits for the interval") << QList<int>{0, 100} << QList<int>{20, 520};
        QTest::newRow("a burst gives one per interval")
            << QList<int>{0, 30, 60, 400, 530, 990} << QList<int>{20, 520, 1020};
        QTest::newRow("late in the interval: the gather window still applies")
            << QList<int>{0, 510} << QList<int>{20, 530};
        QTest::newRow("after a quiet period: gather window only")
            << QList<int>{0, 3000} << QList<int>{20, 3020};
    }
    void capAndGather() {
        QFETCH(QList<int>, changes);
        QFETCH(QList<int>, published);

        const int stream = m_scheduler->addStream(2.0);
        QList<int> publishedAt;
        connect(m_scheduler.get(), &PublishScheduler::due, this, [&](int due) {
            QCOMPARE(due, stream);
            publishedAt.append(int(m_now - 1000));
        });
        const qint64 start = m_now;
        const qint64 end = start + changes.last() + 2000;
        for (; m_now <= end; ++m_now) {
            if (changes.contains(int(m_now - start)))
                m_scheduler->markChanged(stream);
            if (m_scheduler->nextDue() >= 0 && m_scheduler->nextDue() <= m_now)
                m_scheduler->processDue();
        }
        QCOMPARE(publishedAt, published);
        QVERIFY(!m_scheduler->isPending(stream));
        QCOMPARE(m_scheduler->nextDue(), -1);
    }

    // Changes and completed changes at the given times of one stream at 2/s: a completed change is due at
    // once, not after the gather window, but never before the interval since the last publication.
    void completeChange_data() {
        QTest::addColumn<QList<int>>("changes");
        QTest::addColumn<QList<int>>("completions");
        QTest::addColumn<QList<int>>("published");

        QTest::newRow("completed within the gather window")
            << QList<int>{0} << QList<int>{5} << QList<int>{5};
        QTest::newRow("completed at once") << QList<int>{} << QList<int>{0} << QList<int>{0};
        QTest::newRow("completed within the interval waits for it")
            << QList<int>{100} << QList<int>{0, 110} << QList<int>{0, 500};
        QTest::newRow("completed after a quiet period")
            << QList<int>{} << QList<int>{0, 3000} << QList<int>{0, 3000};
    }
    void completeChange() {
        QFETCH(QList<int>, changes);
        QFETCH(QList<int>, completions);
        QFETCH(QList<int>, published);

        const int stream = m_scheduler->addStream(2.0);
        QList<int> publishedAt;
        connect(m_scheduler.get(), &PublishScheduler::due, this,
                [&] { publishedAt.append(int(m_now - 1000)); });
        const qint64 start = m_now;
        for (; m_now <= start + completions.last() + 2000; ++m_now) {
            if (changes.contains(int(m_now - start)))
                m_scheduler->markChanged(stream);
            if (completions.contains(int(m_now - start)))
                m_scheduler->markComplete(stream);
            if (m_scheduler->nextDue() >= 0 && m_scheduler->nextDue() <= m_now)
                m_scheduler->processDue();
        }
        QCOMPARE(publishedAt, published);
        QCOMPARE(m_scheduler->nextDue(), -1);
    }

    // 1,000 streams of different rates on one timer: each is due in time order and only once per change,
    // and none sooner than its interval allows.
    void manyStreamsOneTimer() {
        const int count = 1000;
        QList<int> streams;
        for (int i = 0; i < count; ++i)
            streams.append(m_scheduler->addStream(i % 2 ? 1.0 : 10.0));
        QList<int> due;
        QList<qint64> dueAt;
        connect(m_scheduler.get(), &PublishScheduler::due, this, [&](int stream) {
            due.append(stream);
            dueAt.append(m_now);
        });
        // Staggered first changes, every ms one stream.
        for (int i = 0; i < count; ++i) {
            m_scheduler->markChanged(streams[i]);
            ++m_now;
            m_scheduler->processDue();
        }
        for (int i = 0; i < 20; ++i) {
            ++m_now;
            m_scheduler->processDue();
        }
        QCOMPARE(due.size(), count);
        for (int i = 0; i < count; ++i)
            QCOMPARE(due[i], streams[i]);
        QCOMPARE(m_scheduler->findChildren<QTimer*>().size(), 1);

        // All change at once: each is due after the gather window, but not before its interval (100 ms or
        // 1 s) has passed since its publication at 1020 + s.
        due.clear();
        dueAt.clear();
        const qint64 changedAt = m_now;
        for (int stream : streams)
            m_scheduler->markChanged(stream);
        for (; due.size() < count && m_now < changedAt + 3000; ++m_now)
            m_scheduler->processDue();
        QCOMPARE(due.size(), count);
        for (int i = 0; i < count; ++i) {
            const qint64 interval = due[i] % 2 ? 1000 : 100;
            QCOMPARE(dueAt[i], std::max(changedAt + 20, 1020 + due[i] + interval));
            if (i > 0)
                QVERIFY(dueAt[i] >= dueAt[i - 1]);
        }
    }

    // A removed stream is never due, and its handle serves the next stream without its old due time.
    void removeAndReuse() {
        QSignalSpy spy(m_scheduler.get(), &PublishScheduler::due);
        const int a = m_scheduler->addStream(1.0);
        const int b = m_scheduler->addStream(1.0);
        m_scheduler->markChanged(a);
        m_now += 5;
        m_scheduler->markChanged(b);
        m_scheduler->removeStream(a);
        QCOMPARE(m_scheduler->nextDue(), m_now + 20);
        const int c = m_scheduler->addStream(50.0);
        QCOMPARE(c, a);
        QVERIFY(!m_scheduler->isPending(c));
        m_now += 100;
        m_scheduler->processDue();
        QCOMPARE(spy.size(), 1);
        QCOMPARE(spy.at(0).at(0).toInt(), b);
        m_scheduler->markChanged(c);
        m_now += 20;
        m_scheduler->processDue();
        QCOMPARE(spy.size(), 2);
        QCOMPARE(spy.at(1).at(0).toInt(), c);
    }

    // Streams changed, completed, removed and replaced in a random order: nothing stays pending past its
    // time, and each stream is due at most once per change and not faster than its cap.
    void randomOrder() {
        QRandomGenerator random(29);
        std::vector<int> streams;
        for (int i = 0; i < 200; ++i)
            streams.push_back(m_scheduler->addStream(1 + random.bounded(20)));
        QHash<int, qint64> lastDue;
        int dueCount = 0;
        connect(m_scheduler.get(), &PublishScheduler::due, this, [&](int stream) {
            QVERIFY(!m_scheduler->isPending(stream));
            const auto last = lastDue.constFind(stream);
            // The cap is 50 ms or more; a slot may be early by 1/25 of it, a pass up to 4 ms late.
            QVERIFY(last == lastDue.cend() || m_now - *last >= 50 - 2 - 4);
            lastDue.insert(stream, m_now);
            ++dueCount;
        });
        for (int step = 0; step < 20000; ++step) {
            const int index = random.bounded(int(streams.size()));
            switch (random.bounded(4)) {
            case 0:
                m_scheduler->markChanged(streams[size_t(index)]);
                break;
            case 1:
                m_scheduler->markComplete(streams[size_t(index)]);
                break;
            case 2:
                m_scheduler->removeStream(streams[size_t(index)]);
                lastDue.remove(streams[size_t(index)]);
                streams[size_t(index)] = m_scheduler->addStream(1 + random.bounded(20));
                break;
            default:
                m_now += random.bounded(5);
                m_scheduler->processDue();
                QVERIFY(m_scheduler->nextDue() == -1 || m_scheduler->nextDue() > m_now);
            }
        }
        m_now += 2000;
        m_scheduler->processDue();
        QCOMPARE(m_scheduler->nextDue(), -1);
        for (int stream : streams)
            QVERIFY(!m_scheduler->isPending(stream));
        QVERIFY(dueCount > 1000);
    }

    // A stream may change again from its own due() slot: it is due one interval later.
    void changedFromTheSlot() {
        const int stream = m_scheduler->addStream(10.0);
        int calls = 0;
        connect(m_scheduler.get(), &PublishScheduler::due, this, [&] {
            ++calls;
            m_scheduler->markChanged(stream);
        });
        m_scheduler->markChanged(stream);
        m_now += 20;
        m_scheduler->processDue();
        QCOMPARE(calls, 1);
        QCOMPARE(m_scheduler->nextDue(), m_now + 100);
    }

    // A stream that changes at its own rate, with a timer that fires a few ms late each time: the delay
    // from a change to its publication stays the gather window plus that lateness and does not grow.
    void lateTimerDoesNotAccumulate() {
        const int stream = m_scheduler->addStream(1.0);
        QSignalSpy spy(m_scheduler.get(), &PublishScheduler::due);
        const qint64 start = m_now;
        for (int second = 0; second < 50; ++second) {
            m_now = start + second * 1000;
            m_scheduler->markChanged(stream);
            m_now = m_scheduler->nextDue() + 7;
            m_scheduler->processDue();
            QCOMPARE(spy.size(), second + 1);
            QCOMPARE(m_now - (start + second * 1000), qint64(20 + 7));
        }
    }

    // Complete values once per period at a cap of 1/s, one of them handled 150 ms late. Values in step with
    // the cap catch up with the unit by 40 ms an interval after it, none lost; values faster than the cap
    // keep the interval between publications, so the cap holds.
    void slotCatchesUpWithTheUnit_data() {
        QTest::addColumn<int>("periodMs");
        QTest::addColumn<int>("lateMs");
        QTest::addColumn<QList<int>>("delays");
        QTest::addColumn<int>("shortestGapMs");

        QTest::newRow("in step, one late value")
            << 1000 << 150 << QList<int>{0, 0, 150, 110, 70, 30, 0, 0, 0} << 960;
        QTest::newRow("in step") << 1000 << 0 << QList<int>{0, 0, 0, 0, 0, 0, 0, 0, 0} << 1000;
        QTest::newRow("a little faster")
            << 970 << 0 << QList<int>{0, 30, 60, 90, 120, 150, 180, 210, 240} << 1000;
        // Newest wins: the value of 750 ms waits for the slot at 1 s.
        QTest::newRow("at 4/s, one late value")
            << 250 << 150 << QList<int>{0, 250, 0, 0, 0, 0, 0, 0, 0} << 1000;
    }
    void slotCatchesUpWithTheUnit() {
        QFETCH(int, periodMs);
        QFETCH(int, lateMs);
        QFETCH(QList<int>, delays);
        QFETCH(int, shortestGapMs);

        const int stream = m_scheduler->addStream(1.0);
        qint64 newestArrival = 0;
        QList<int> observed;
        QList<qint64> publishedAt;
        connect(m_scheduler.get(), &PublishScheduler::due, this, [&] {
            observed.append(int(m_now - newestArrival));
            publishedAt.append(m_now);
        });
        const qint64 start = m_now;
        const int lateArrival = 1000 / periodMs;
        int arrival = 0;
        for (; m_now < start + 9000; ++m_now) {
            const qint64 arrivesAt =
                start + qint64(arrival) * periodMs + (arrival == lateArrival ? lateMs : 0);
            if (m_now == arrivesAt) {
                newestArrival = m_now;
                m_scheduler->markComplete(stream);
                ++arrival;
            }
            if (m_scheduler->nextDue() >= 0 && m_scheduler->nextDue() <= m_now)
                m_scheduler->processDue();
        }
        QCOMPARE(observed.mid(0, delays.size()), delays);
        for (int i = 1; i < publishedAt.size(); ++i)
            QVERIFY2(
                publishedAt[i] - publishedAt[i - 1] >= shortestGapMs,
                qPrintable(
                    QStringLiteral("publications %1 ms apart").arg(publishedAt[i] - publishedAt[i - 1])));
    }

    // On the steady clock, the timer delivers.
    void realTimer() {
        PublishScheduler scheduler;
        QSignalSpy spy(&scheduler, &PublishScheduler::due);
        const int stream = scheduler.addStream(5.0);
        scheduler.markChanged(stream);
        QTRY_COMPARE_WITH_TIMEOUT(spy.size(), 1, 5000);
        scheduler.markChanged(stream);
        QTRY_COMPARE_WITH_TIMEOUT(spy.size(), 2, 5000);
    }

private:
    qint64 m_now = 0;
    std::unique_ptr<PublishScheduler> m_scheduler;
};

QTEST_GUILESS_MAIN(tst_PublishScheduler)
#include "tst_publishscheduler.moc"
