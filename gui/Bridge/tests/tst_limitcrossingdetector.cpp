#include "bridge/LimitCrossingDetector.h"

#include <common_types/monitoring/MonitoringEnumerations.h>
#include <common_types/monitoring/OutData.h>
#include <common_types/monitoring/SingleLimitConfiguration.h>

#include <QTest>

using namespace common_types::monitoring;
using quorix::Bridge::LimitCrossingDetector;

namespace {

constexpr int THRESHOLD = 100;

// Limit 1 "contact" watches AE channel 1 at THRESHOLD, limit 2 crash channel 2 at 500, limit 3 a Vipro
// channel (not streamed), limit 4 is not configured.
LimitConfiguration testLimits() {
    LimitConfiguration limits;
    const auto add = [&limits](uint8_t n, const char* name, uint16_t threshold, uint8_t source) {
        SingleLimitConfiguration* limit = limits.addLimitConfigurationWithReference(n);
        limit->setName(name);
        limit->setThreshold(threshold);
        limit->setSignalSource(source);
    };
    add(1, "contact", THRESHOLD, sourceAECh1);
    add(2, "crash", 500, sourceCrashCh2);
    add(3, "vipro", 10, sourceViproCh1);
    SingleLimitConfiguration* unconfigured = limits.getLimitConfiguration(4);
    unconfigured->setThreshold(1);
    unconfigured->setSignalSource(sourceAECh1);
    return limits;
}

OutData aeSamples(const QList<int>& samples) {
    OutData data;
    for (int i = 0; i < samples.size(); ++i)
        data.setAEModule1(size_t(i), uint16_t(samples[i]));
    return data;
}

QList<int> peaksOf(const std::vector<LimitCrossingDetector::Crossing>& crossings) {
    QList<int> peaks;
    for (const auto& crossing : crossings) {
        if (crossing.limit != 1 || crossing.source != sourceAECh1 || crossing.threshold != THRESHOLD)
            return {-1};
        peaks.append(crossing.peak);
    }
    return peaks;
}

} // namespace

class tst_LimitCrossingDetector : public QObject {
    Q_OBJECT

private Q_SLOTS:
    // AE channel 1 samples of one message against limit 1: the peak of each rising crossing.
    void risingCrossings_data() {
        QTest::addColumn<QList<int>>("samples");
        QTest::addColumn<QList<int>>("peaks");

        QTest::newRow("below") << QList<int>{0, 50, 99} << QList<int>{};
        QTest::newRow("at the threshold is not above") << QList<int>{100, 100} << QList<int>{};
        QTest::newRow("one crossing, its peak") << QList<int>{0, 101, 180, 150, 0} << QList<int>{180};
        QTest::newRow("staying above counts once") << QList<int>{150, 150, 150, 150} << QList<int>{150};
        QTest::newRow("a dip within the hysteresis does not re-arm")
            << QList<int>{150, 81, 150, 99, 160} << QList<int>{150};
        QTest::newRow("a fall to threshold less 1 % re-arms")
            << QList<int>{150, 80, 120} << QList<int>{150, 120};
        QTest::newRow("the peak ends where the value falls below")
            << QList<int>{120, 90, 300, 40, 130} << QList<int>{120, 130};
        QTest::newRow("full scale every other sample")
            << QList<int>{1999, 0, 1999, 0, 1999, 0} << QList<int>{1999, 1999, 1999};
    }
    void risingCrossings() {
        QFETCH(QList<int>, samples);
        QFETCH(QList<int>, peaks);

        LimitCrossingDetector detector;
        detector.setLimits(testLimits());
        QCOMPARE(peaksOf(detector.check(aeSamples(samples), int(samples.size()))), peaks);
    }

    // The armed state carries over from one message to the next; samples past the count do not exist.
    void acrossMessages() {
        LimitCrossingDetector detector;
        detector.setLimits(testLimits());
        QCOMPARE(peaksOf(detector.check(aeSamples({0, 150}), 2)), QList<int>{150});
        QCOMPARE(peaksOf(detector.check(aeSamples({160, 90, 170}), 3)), QList<int>{});
        QCOMPARE(peaksOf(detector.check(aeSamples({0, 500}), 1)), QList<int>{});
        QCOMPARE(peaksOf(detector.check(aeSamples({140}), 1)), QList<int>{140});
        // A count beyond the message's capacity is taken as the capacity.
        QList<int> full(MONITORING_SAMPLE_CAPACITY, 0);
        full.last() = 200;
        QCOMPARE(peaksOf(detector.check(aeSamples(full), 1000)), QList<int>{200});
    }

    // Each limit on its own source; channels that are not streamed and unconfigured limits never cross.
    void perSource() {
        LimitCrossingDetector detector;
        detector.setLimits(testLimits());
        OutData data;
        for (size_t i = 0; i < MONITORING_SAMPLE_CAPACITY; ++i) {
            data.setAEModule1(i, uint16_t(i == 3 ? 101 : 0));
            data.setCrashModule2(i, uint16_t(i >= 10 ? 600 : 0));
            // Above limit 2's threshold, but limit 2 does not watch this channel.
            data.setCrashModule1(i, 1999);
        }
        const auto& crossings = detector.check(data, MONITORING_SAMPLE_CAPACITY);
        QCOMPARE(crossings.size(), size_t(2));
        QCOMPARE(crossings[0].limit, 1);
        QCOMPARE(crossings[0].peak, 101);
        QCOMPARE(crossings[1].limit, 2);
        QCOMPARE(crossings[1].source, int(sourceCrashCh2));
        QCOMPARE(crossings[1].threshold, 500);
        QCOMPARE(crossings[1].peak, 600);
    }

    // Switching the set re-arms every limit and applies the new thresholds; a set without limits has
    // nothing to cross.
    void setSwitchRearms() {
        LimitCrossingDetector detector;
        detector.setLimits(testLimits());
        QCOMPARE(peaksOf(detector.check(aeSamples({150}), 1)), QList<int>{150});
        QCOMPARE(peaksOf(detector.check(aeSamples({150}), 1)), QList<int>{});
        detector.setLimits(testLimits());
        QCOMPARE(peaksOf(detector.check(aeSamples({150}), 1)), QList<int>{150});

        LimitConfiguration higher = testLimits();
        higher.getLimitConfiguration(1)->setThreshold(200);
        detector.setLimits(higher);
        const auto& crossings = detector.check(aeSamples({150, 250}), 2);
        QCOMPARE(crossings.size(), size_t(1));
        QCOMPARE(crossings[0].threshold, 200);
        QCOMPARE(crossings[0].peak, 250);

        detector.setLimits(LimitConfiguration());
        QVERIFY(detector.check(aeSamples({1999}), 1).empty());
    }
};

QTEST_GUILESS_MAIN(tst_LimitCrossingDetector)
#include "tst_limitcrossingdetector.moc"
