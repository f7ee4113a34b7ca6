/*
 * Qt Test suite for PolarPlot and UnbalanceFilter. Each test slot builds a fresh plot, feeds
 * points into numbered planes, and checks four things: trail length, the automatic ring scale,
 * whether the target circle and marker are shown, and the tolerance zone and readout text. Each
 * `_data` slot declares columns and rows, and its matching slot reads them back by name with
 * QFETCH or QTEST. Most plot checks also save a screenshot named after the current data row. The
 * filter test checks a first-order step response against timestamps in milliseconds.
 */
#include "testsupport/ScreenshotArtefacts.h"

#include "charts/PolarPlot.h"
#include "charts/UnbalanceFilter.h"

#include <QTest>

#include <cmath>
#include <limits>

using quorix::Application::CXY;
using quorix::Panelkit::PolarPlot;
using quorix::Panelkit::UnbalanceFilter;
using Zone = PolarPlot::Zone;

class TestPolarPlot : public QObject {
    Q_OBJECT

private Q_SLOTS:
    // Adding 45 points keeps only the newest thirty, so the oldest survivor is point 45 - 30 + 1 =
    // 16.
    void trailKeepsTheLastThirtyPoints() {
        PolarPlot plot;
        plot.setPlaneValid(0, true);
        for (int i = 1; i <= 45; ++i)
            plot.addPoint(0, CXY(i, -i));
        // Plane 1 is never marked valid, yet its trail still records the point.
        plot.addPoint(1, CXY(7, 7));
        // Index 2 gets no trail at all, as the check on trail(2) expects.
        plot.addPoint(2, CXY(1, 1));

        const QVector<CXY> trail = plot.trail(0);
        QCOMPARE(trail.size(), PolarPlot::TrailLength);
        QCOMPARE(trail.first(), CXY(16, -16));
        QCOMPARE(trail.last(), CXY(45, -45));
        QCOMPARE(plot.trail(1), QVector<CXY>{CXY(7, 7)});
        QVERIFY(plot.trail(2).isEmpty());
        QVERIFY(quorix::testsupport::ScreenshotArtefacts::save(&plot, QStringLiteral("polarplot-trail"),
                                                               QStringLiteral("45-points")));

        // clear() empties the trails and also resets each plane's validity flag.
        plot.clear();
        QVERIFY(plot.trail(0).isEmpty());
        QVERIFY(!plot.isPlaneValid(0));
    }

    // The rings are 1, 2 or 5 times a power of ten apart, at most five of them, the outermost enclosing the
    // largest point of a valid plane.
    void autoScale_data() {
        QTest::addColumn<QVector<CXY>>("plane1");
        QTest::addColumn<bool>("plane1Valid");
        QTest::addColumn<QVector<CXY>>("plane2");
        QTest::addColumn<int>("ringStep");
        QTest::addColumn<int>("ringCount");

        // With nothing to enclose, the scale falls back to a single ring of step 1.
        QTest::newRow("no points") << QVector<CXY>{} << true << QVector<CXY>{} << 1 << 1;
        // (3, 4) has magnitude 5, so five rings of step 1.
        QTest::newRow("one small point") << QVector<CXY>{{3, 4}} << true << QVector<CXY>{} << 1 << 5;
        // (-300, 400) has magnitude 500, reached by five rings of 100.
        QTest::newRow("magnitude from both axes")
            << QVector<CXY>{{-300, 400}} << true << QVector<CXY>{} << 100 << 5;
        // A step of 100 would need eight rings to pass 730, which is more than five, so four rings
        // of 200 give 800.
        QTest::newRow("step of two") << QVector<CXY>{{730, 0}} << true << QVector<CXY>{} << 200 << 4;
        QTest::newRow("step of five") << QVector<CXY>{{0, -2100}} << true << QVector<CXY>{} << 500 << 5;
        QTest::newRow("largest of both planes")
            << QVector<CXY>{{10, 0}} << true << QVector<CXY>{{0, 9000}} << 2000 << 5;
        // The older point at 1500 still sets the scale: three rings of 500.
        QTest::newRow("old trail points count")
            << QVector<CXY>{{0, 1500}, {10, 10}} << true << QVector<CXY>{} << 500 << 3;
        // The invalid plane's 30000 is skipped; plane 2's 90 needs five rings of 20.
        QTest::newRow("invalid plane ignored")
            << QVector<CXY>{{30000, 0}} << false << QVector<CXY>{{0, 90}} << 20 << 5;
        // The magnitude is about 46341, so five rings of 10000 enclose it.
        QTest::newRow("extreme values")
            << QVector<CXY>{{-32768, -32768}} << true << QVector<CXY>{} << 10000 << 5;
    }

    void autoScale() {
        QFETCH(QVector<CXY>, plane1);
        QFETCH(bool, plane1Valid);
        QFETCH(QVector<CXY>, plane2);
        QFETCH(int, ringStep);
        QFETCH(int, ringCount);

        PolarPlot plot;
        // Plane 0 is fed from the "plane1" column and plane 1 from "plane2".
        plot.setPlaneValid(0, plane1Valid);
        plot.setPlaneValid(1, true);
        for (const CXY& point : plane1)
            plot.addPoint(0, point);
        for (const CXY& point : plane2)
            plot.addPoint(1, point);

        QCOMPARE(plot.ringStep(), ringStep);
        QCOMPARE(plot.ringCount(), ringCount);
        QVERIFY(quorix::testsupport::ScreenshotArtefacts::save(
            &plot, QStringLiteral("polarplot-scale"),
            QString::fromLatin1(QTest::currentDataTag()).replace(QLatin1Char(' '), QLatin1Char('-'))));
    }

    // The target circle and the marker are drawn and scaled for on a valid plane, with finite values only;
    // a huge finite value keeps the grid within its integer range.
    void targetAndMarker_data() {
        QTest::addColumn<bool>("planeValid");
        QTest::addColumn<double>("target");
        QTest::addColumn<QPointF>("marker");
        QTest::addColumn<bool>("showsTarget");
        QTest::addColumn<bool>("showsMarker");
        QTest::addColumn<int>("ringStep");
        QTest::addColumn<int>("ringCount");

        const double nan = std::numeric_limits<double>::quiet_NaN();
        const double inf = std::numeric_limits<double>::infinity();
        // The target radius alone drives the scale, like the 730 point in autoScale; a NaN marker
        // stays hidden.
        QTest::newRow("target scales") << true << 730.0 << QPointF(nan, nan) << true << false << 200 << 4;
        QTest::newRow("marker scales") << true << 0.0 << QPointF(-300, 400) << false << true << 100 << 5;
        // Neither item shows, and the scale comes only from plane 1's point at 90.
        QTest::newRow("invalid plane") << false << 730.0 << QPointF(-300, 400) << false << false << 20 << 5;
        // Infinite and NaN values are neither shown nor used for scaling.
        QTest::newRow("not finite") << true << inf << QPointF(nan, 1) << false << false << 20 << 5;
        QTest::newRow("infinite marker") << true << -5.0 << QPointF(1, -inf) << false << false << 20 << 5;
        // The step is capped so that MaxRings times the step stays within int.
        QTest::newRow("huge marker") << true << 1e300 << QPointF(1e300, 0) << true << true
                                     << std::numeric_limits<int>::max() / PolarPlot::MaxRings << 5;
    }

    void targetAndMarker() {
        QFETCH(bool, planeValid);
        QFETCH(double, target);
        QFETCH(QPointF, marker);
        QFETCH(bool, showsTarget);
        QFETCH(bool, showsMarker);

        PolarPlot plot;
        plot.setPlaneValid(0, planeValid);
        plot.setPlaneValid(1, true);
        // This point gives every row a baseline scale of five rings of 20.
        plot.addPoint(1, CXY(0, 90));
        plot.setTargetCircle(0, target);
        plot.setMarker(0, marker);
        // Indices 2 and -1 must change nothing: plane 1 stays without a target or marker, and the
        // 1e6 values leave the scale alone.
        plot.setTargetCircle(2, 1e6);
        plot.setMarker(-1, QPointF(1e6, 0));

        QCOMPARE(plot.showsTargetCircle(0), showsTarget);
        QCOMPARE(plot.showsMarker(0), showsMarker);
        QVERIFY(!plot.showsTargetCircle(1));
        QVERIFY(!plot.showsMarker(1));
        // QTEST compares against the named column without a separate QFETCH.
        QTEST(plot.ringStep(), "ringStep");
        QTEST(plot.ringCount(), "ringCount");
        QVERIFY(quorix::testsupport::ScreenshotArtefacts::save(
            &plot, QStringLiteral("polarplot-target"),
            QString::fromLatin1(QTest::currentDataTag()).replace(QLatin1Char(' '), QLatin1Char('-'))));
    }

    void zonesAndReadout_data() {
        QTest::addColumn<QPoint>("point");
        QTest::addColumn<double>("limit1");
        QTest::addColumn<double>("limit2");
        QTest::addColumn<int>("zone");
        QTest::addColumn<QString>("readout");
        // Magnitude 500 equals limit 1 and counts as inside it. The readout shows 500 as 5.00 µm,
        // and atan2(400, 300) gives 53.1°.
        QTest::newRow("inside limit 1") << QPoint(300, 400) << 500.0 << 800.0 << int(Zone::WithinLimit1)
                                        << QStringLiteral("Plane 1: 5.00 µm at 53.1°");
        // Magnitude 800 equals limit 2, so the zone is WithinLimit2; straight down reads 270.0°.
        QTest::newRow("on limit 2") << QPoint(0, -800) << 500.0 << 800.0 << int(Zone::WithinLimit2)
                                    << QStringLiteral("Plane 1: 8.00 µm at 270.0°");
        // 801 exceeds 800 by one unit, which reads 8.01 µm at 180.0°.
        QTest::newRow("beyond limit 2") << QPoint(-801, 0) << 500.0 << 800.0 << int(Zone::BeyondLimit2)
                                        << QStringLiteral("Plane 1: 8.01 µm at 180.0°");
        // just below 360° rounds to 0.0°, never 360.0°
        QTest::newRow("no limit 2") << QPoint(10000, -3) << 500.0 << qQNaN() << int(Zone::None)
                                    << QStringLiteral("Plane 1: 100.00 µm at 0.0°");
    }

    // The newest point's circle picks its colour; the readout gives amplitude and angle.
    void zonesAndReadout() {
        QFETCH(QPoint, point);
        QFETCH(double, limit1);
        QFETCH(double, limit2);
        QFETCH(int, zone);
        QFETCH(QString, readout);
        PolarPlot plot;
        // A fixed size keeps the saved screenshots comparable.
        plot.resize(320, 320);
        plot.setPlaneValid(0, true);
        // The earlier (1, 1) point must not affect the zone; only the newest point counts.
        plot.addPoint(0, CXY(1, 1));
        plot.addPoint(0, CXY(point.x(), point.y()));
        plot.setToleranceCircles(0, limit1, limit2);
        plot.setRotation(PolarPlot::Rotation::CounterClockwise);
        QCOMPARE(int(plot.zone(0)), zone);
        // Only Zone::None has no valid colour.
        QCOMPARE(PolarPlot::zoneColour(Zone(zone)).isValid(), zone != int(Zone::None));
        QCOMPARE(plot.readoutText(0), readout);
        // Plane 1 has no points, so its readout is empty.
        QCOMPARE(plot.readoutText(1), QString());
        QVERIFY(quorix::testsupport::ScreenshotArtefacts::save(
            &plot, QStringLiteral("polarplot-zone"),
            QString::fromLatin1(QTest::currentDataTag()).replace(QLatin1Char(' '), QLatin1Char('-'))));
        // Invalidating the plane drops its zone back to None.
        plot.setPlaneValid(0, false);
        QCOMPARE(int(plot.zone(0)), int(Zone::None));
    }

    void unbalanceFilter_data() {
        QTest::addColumn<qint64>("stepAfterMs");
        QTest::addColumn<double>("expected");
        QTest::newRow("at once") << qint64(0) << 0.0;
        // One time constant reaches 1 - e^-1, about 632.12 of the 1000 step.
        QTest::newRow("one time constant") << qint64(1000) << 1000 * (1 - std::exp(-1.0));
        QTest::newRow("five time constants") << qint64(5000) << 1000 * (1 - std::exp(-5.0));
        // A timestamp earlier than the previous one leaves the output at the old value 0.
        QTest::newRow("clock back") << qint64(-500) << 0.0;
    }

    // The first point passes; a step of 1000 follows with the unit's 1 s time constant.
    void unbalanceFilter() {
        QFETCH(qint64, stepAfterMs);
        QFETCH(double, expected);
        UnbalanceFilter filter;
        // The first sample passes through unchanged whatever its timestamp.
        QCOMPARE(filter.add(QPointF(0, -7), 2000), QPointF(0, -7));
        const QPointF filtered = filter.add(QPointF(1000, -7), 2000 + stepAfterMs);
        QVERIFY2(std::abs(filtered.x() - expected) < 1e-9, qPrintable(QString::number(filtered.x())));
        // The y value is -7 in both samples, so filtering keeps it exactly.
        QCOMPARE(filtered.y(), -7.0);
        // After reset the next sample passes straight through again, even at time 0.
        filter.reset();
        QCOMPARE(filter.add(QPointF(3, 4), 0), QPointF(3, 4));
    }
};

// QTEST_MAIN supplies main(); the moc include is needed because the Q_OBJECT class is declared in
// this .cpp file.
QTEST_MAIN(TestPolarPlot)
#include "tst_polarplot.moc"
