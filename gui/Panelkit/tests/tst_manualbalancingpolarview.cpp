/*
 * Checks the geometry and state of ManualBalancingPolarView: where rotor holes sit on the ring,
 * where weight and screw positions land, how long the compensation arrow is, and what the inner
 * plot shows. Each test builds its own view and resizes it to 360 by 390 before reading any
 * geometry, so centre, radii and hole centres all come from that size. The data-driven slots take
 * their rows from the matching _data tables. innerPlotAndFrame also saves a screenshot of a busy
 * frame through ScreenshotArtefacts.
 */
#include "testsupport/ScreenshotArtefacts.h"

#include "charts/ManualBalancingPolarView.h"
#include "charts/PolarPlot.h"

#include <QTest>

#include <cmath>
#include <limits>

using manual_balancing::PlaneWeightPositions;
using manual_balancing::Rotation;
using manual_balancing::WeightPosition;
using quorix::Application::CXY;
using quorix::Panelkit::ManualBalancingPolarView;
using quorix::Panelkit::PolarPlot;

namespace {

// Half a pixel in each check, enough to absorb rounding in points computed with sine and cosine.
constexpr double Tolerance = 0.5;

// Plain Euclidean distance, used to turn a point into its radius from the view's centre.
qreal distance(const QPointF& a, const QPointF& b) {
    return std::hypot(a.x() - b.x(), a.y() - b.y());
}

} // namespace

class TestManualBalancingPolarView : public QObject {
    Q_OBJECT

private Q_SLOTS:
    // The rotor ring around the inner disc: hole 1 at the 0 mark on top, the next one in the scaling
    // direction, every hole on the ring between the disc and the outer edge.
    void rotor_data() {
        QTest::addColumn<int>("holes");
        QTest::addColumn<int>("direction");
        // secondSide is +1 when hole 2 must lie right of the centre and -1 when left, which tells
        // the scaling direction apart.
        QTest::addColumn<int>("secondSide");

        // With 12 holes each step is 30 degrees, so hole 2 sits 30 degrees from the top; clockwise
        // puts it right of centre, counter-clockwise left.
        QTest::newRow("12 holes clockwise") << 12 << int(manual_balancing::eClockwise) << 1;
        QTest::newRow("12 holes counter-clockwise") << 12 << int(manual_balancing::eCounterClockwise) << -1;
        QTest::newRow("36 holes") << 36 << int(manual_balancing::eClockwise) << 1;
        // Three holes put hole 2 at 120 degrees, still off the vertical axis, so the side check
        // still separates the directions.
        QTest::newRow("3 holes counter-clockwise") << 3 << int(manual_balancing::eCounterClockwise) << -1;
    }

    void rotor() {
        QFETCH(int, holes);
        QFETCH(int, direction);
        QFETCH(int, secondSide);

        // The argument picks the view's plane; innerPlotAndFrame shows that index 1 is captioned
        // "plane 2".
        ManualBalancingPolarView view(1);
        view.resize(360, 390);
        view.setRotor(holes, Rotation(direction));
        QCOMPARE(view.holes(), holes);

        const QPointF centre = view.centre();
        QVERIFY(view.innerRadius() > 0 && view.innerRadius() < view.outerRadius());
        QVERIFY(view.rect().contains(view.innerDisc()));
        // The whole outer circle's bounding square has to fit inside the widget, not only the
        // inner disc.
        QVERIFY(QRectF(view.rect())
                    .contains(QRectF(centre - QPointF(view.outerRadius(), view.outerRadius()),
                                     QSizeF(2 * view.outerRadius(), 2 * view.outerRadius()))));
        // Hole 1 lies on the vertical through the centre and above it, since screen y grows
        // downwards.
        QVERIFY(std::abs(view.holeCentre(1).x() - centre.x()) < Tolerance);
        QVERIFY(view.holeCentre(1).y() < centre.y());
        QCOMPARE((view.holeCentre(2).x() > centre.x()) ? 1 : -1, secondSide);
        for (int hole = 1; hole <= holes; ++hole) {
            const qreal r = distance(view.holeCentre(hole), centre);
            QVERIFY2(r > view.innerRadius() && r < view.outerRadius(), qPrintable(QString::number(hole)));
        }
        // Hole numbers outside 1..holes, here 0 and holes + 1, fall back to the centre point.
        QCOMPARE(view.holeCentre(0), centre);
        QCOMPARE(view.holeCentre(holes + 1), centre);
    }

    // Weights at their angle, screws at their hole; positions the rotor does not have stay at the centre,
    // where nothing is drawn.
    void positions_data() {
        QTest::addColumn<int>("method");
        // position means degrees for a weight and a hole number for a screw.
        QTest::addColumn<uint>("position");
        // direction is the unit vector from the centre in screen coordinates; a null point means
        // the position must land on the centre itself.
        QTest::addColumn<QPointF>("direction");

        // On the clockwise rotor 90 degrees lands right of centre and 180 degrees at the bottom,
        // because y grows downwards.
        QTest::newRow("weight at 90") << int(manual_balancing::eWeightCompensation) << 90u << QPointF(1, 0);
        QTest::newRow("weight at 180") << int(manual_balancing::eWeightCompensation) << 180u << QPointF(0, 1);
        // Hole 4 of 12 is 3 steps of 30, i.e. 90 degrees, the same spot as the 90-degree weight;
        // hole 10 is 270 degrees, on the left.
        QTest::newRow("screw in hole 4 of 12")
            << int(manual_balancing::eScrewCompensation) << 4u << QPointF(1, 0);
        QTest::newRow("screw in hole 10 of 12")
            << int(manual_balancing::eScrewCompensation) << 10u << QPointF(-1, 0);
        // 400 degrees is not wrapped round to 40; it is expected at the centre like a missing
        // hole.
        QTest::newRow("weight at 400") << int(manual_balancing::eWeightCompensation) << 400u << QPointF();
        QTest::newRow("screw in hole 13") << int(manual_balancing::eScrewCompensation) << 13u << QPointF();
        QTest::newRow("screw in hole 0") << int(manual_balancing::eScrewCompensation) << 0u << QPointF();
        // Even the largest uint hole number must come out at the centre.
        QTest::newRow("highest hole number")
            << int(manual_balancing::eScrewCompensation) << std::numeric_limits<uint>::max() << QPointF();
    }

    void positions() {
        QFETCH(int, method);
        QFETCH(uint, position);
        QFETCH(QPointF, direction);

        ManualBalancingPolarView view(0);
        view.resize(360, 390);
        view.setRotor(12, manual_balancing::eClockwise);
        const QPointF at =
            view.positionCentre(WeightPosition(manual_balancing::CompensationMethod(method), position,
                                               method == manual_balancing::eScrewCompensation ? 0.5 : 0));
        // Expected point is midway across the ring: with an inner radius of 60 and an outer of 140
        // it is 100 pixels along direction, and for a null direction simply the centre.
        const QPointF expected = view.centre() + direction * (view.innerRadius() + view.outerRadius()) / 2;
        QVERIFY2(distance(at, expected) < Tolerance,
                 qPrintable(QStringLiteral("(%1, %2)").arg(at.x()).arg(at.y())));
    }

    // The arrow's length is the required capacity against the capacity circle; above 1 the missing part
    // follows, cut at the ring's outer edge. Values that are not finite draw nothing.
    void compensationArrow_data() {
        QTest::addColumn<double>("angle");
        QTest::addColumn<double>("capacity");
        QTest::addColumn<bool>("visible");
        // usedShare and shownShare are the expected distances of usedEnd and missingEnd as
        // fractions of capacityRadius; a shownShare of -1 stands for the outer radius instead.
        QTest::addColumn<double>("usedShare");
        QTest::addColumn<double>("shownShare");

        const double nan = std::numeric_limits<double>::quiet_NaN();
        const double inf = std::numeric_limits<double>::infinity();
        QTest::newRow("half") << 90.0 << 0.5 << true << 0.5 << 0.5;
        QTest::newRow("exactly full") << 0.0 << 1.0 << true << 1.0 << 1.0;
        // A capacity of 1.1 stops the used part at the capacity circle and draws the missing part
        // out to 1.1 times its radius.
        QTest::newRow("missing part") << 270.0 << 1.1 << true << 1.0 << 1.1;
        QTest::newRow("cut at the outer edge") << 45.0 << 50.0 << true << 1.0 << -1.0;
        // Zero, negative, NaN and infinite capacities and a NaN angle all leave the arrow
        // invisible.
        QTest::newRow("no capacity") << 45.0 << 0.0 << false << 0.0 << 0.0;
        QTest::newRow("negative capacity") << 45.0 << -0.5 << false << 0.0 << 0.0;
        QTest::newRow("capacity not a number") << 45.0 << nan << false << 0.0 << 0.0;
        QTest::newRow("infinite capacity") << 45.0 << inf << false << 0.0 << 0.0;
        QTest::newRow("angle not a number") << nan << 0.5 << false << 0.0 << 0.0;
    }

    void compensationArrow() {
        QFETCH(double, angle);
        QFETCH(double, capacity);
        QFETCH(bool, visible);
        QFETCH(double, usedShare);
        QFETCH(double, shownShare);

        ManualBalancingPolarView view(0);
        view.resize(360, 390);
        view.setCompensation(angle, capacity);
        const ManualBalancingPolarView::Arrow arrow = view.compensationArrow();
        QCOMPARE(arrow.visible, visible);
        if (!visible)
            return;
        const QPointF centre = view.centre();
        QVERIFY(std::abs(distance(arrow.usedEnd, centre) - usedShare * view.capacityRadius()) < Tolerance);
        const double shown = shownShare < 0 ? view.outerRadius() : shownShare * view.capacityRadius();
        QVERIFY(std::abs(distance(arrow.missingEnd, centre) - shown) < Tolerance);
        // usedEnd must lie on the given angle: rotorPoint at the same angle and distance has to
        // land on it.
        QVERIFY(distance(arrow.usedEnd, view.rotorPoint(angle, distance(arrow.usedEnd, centre))) < Tolerance);

        // clearCompensation hides an arrow that was visible.
        view.clearCompensation();
        QVERIFY(!view.compensationArrow().visible);
    }

    // The inner plot shows the view's plane only, with its target circle and marker; the frame with 36
    // holes, a trail, both and an arrow beyond the capacity is saved for looking at.
    void innerPlotAndFrame() {
        ManualBalancingPolarView view(1);
        view.resize(360, 390);
        // Only the view's own plane is valid in its plot; the other plane index is not.
        QVERIFY(view.plot()->isPlaneValid(1));
        QVERIFY(!view.plot()->isPlaneValid(0));
        QVERIFY(view.caption().contains(QLatin1String("plane 2")));

        view.setRotor(36, manual_balancing::eCounterClockwise);
        PlaneWeightPositions screws;
        screws.addPosition(WeightPosition(manual_balancing::eScrewCompensation, 5, 0.54));
        screws.addPosition(WeightPosition(manual_balancing::eScrewCompensation, 20, 0.61));
        view.setPositions(screws);
        // Exactly TrailLength points on a 400 by 300 ellipse, so the trail is full when checked.
        for (int i = 0; i < PolarPlot::TrailLength; ++i)
            view.addPoint(CXY(int(400 * std::cos(i / 5.0)), int(300 * std::sin(i / 5.0))));
        view.setTarget(150);
        view.setMarker(QPointF(-120, 90));
        // A capacity of 1.3 makes the saved frame show the missing part beyond the capacity
        // circle.
        view.setCompensation(120, 1.3);

        QCOMPARE(view.plot()->trail(1).size(), PolarPlot::TrailLength);
        QVERIFY(view.plot()->showsTargetCircle(1));
        QVERIFY(view.plot()->showsMarker(1));
        QCOMPARE(view.positions(), screws);
        QVERIFY(quorix::testsupport::ScreenshotArtefacts::save(
            &view, QStringLiteral("manualbalancingpolarview"), QStringLiteral("frame")));

        // A marker with a NaN coordinate hides the marker instead of drawing it.
        view.setMarker(QPointF(std::numeric_limits<double>::quiet_NaN(), 1));
        QVERIFY(!view.plot()->showsMarker(1));
        // clear empties trail, target circle, positions and arrow but keeps the plane valid.
        view.clear();
        QVERIFY(view.plot()->trail(1).isEmpty());
        QVERIFY(view.plot()->isPlaneValid(1));
        QVERIFY(!view.plot()->showsTargetCircle(1));
        QVERIFY(view.positions().getPositions().empty());
        QVERIFY(!view.compensationArrow().visible);
    }
};

QTEST_MAIN(TestManualBalancingPolarView)
#include "tst_manualbalancingpolarview.moc"
