/*
 * Checks CompensationPlanner's two plans for a two-plane balancing setup: weights() places two
 * weights of one mass to approximate a wanted vector, and screws() picks screws from a weight list
 * and places them at numbered holes. Each plan's mass is checked against massOf() recomputed from
 * its positions, its capacity against the wanted magnitude, and its positions against
 * manual_balancing's WeightPositionValidator, using settings built by settingsFor(). The screw
 * plan is also compared with a brute-force search over every choice of up to the allowed number of
 * screws.
 */
#include "unitsim/CompensationPlanner.h"

#include <manual_balancing/WeightPositionValidator.h>

#include <QTest>

#include <cmath>

using quorix::Simulator::CompensationPlanner;
using Vector = CompensationPlanner::Vector;
namespace mb = manual_balancing;

namespace {

// Two planes: plane 1 with weights, plane 2 with screws.
mb::Settings settingsFor(unsigned angleCovered, unsigned holes, unsigned screws) {
    // Defaults for two-plane balancing, with only the covered angle and the hole and screw counts
    // changed.
    mb::Settings settings = mb::defaultSettings(mb::eTwoPlaneBalancing);
    settings.getPlane1()->getWeightCompensationSettings()->setAngleCoveredByWeight(angleCovered);
    mb::ScrewCompensationSettings* part = settings.getPlane2()->getScrewCompensationSettings();
    part->setNumberOfHoles(uint16_t(holes));
    part->setNumberOfScrews(uint16_t(screws));
    return settings;
}

// Validation codes of plane 1 and plane 2 for the positions.
QPair<int, int> codesOf(const mb::Settings& settings, const mb::PlaneWeightPositions& weights,
                        const mb::PlaneWeightPositions& screws, const mb::FixedWeightsList& fixedWeights) {
    // The same fixed-weight list fills both fixed-weight slots of the input; callers expect code 0
    // for each plane.
    mb::WeightPositions positions;
    positions.setPlane1(weights);
    positions.setPlane2(screws);
    const mb::WeightPositionValidator::Input input{settings, fixedWeights, fixedWeights, mb::Idle,
                                                   0,        positions};
    const auto result = mb::WeightPositionValidator::validate(input, positions);
    return {result.getCode(mb::ePlane1), result.getCode(mb::ePlane2)};
}

const mb::PlaneWeightPositions& validWeights() {
    // Built once on first use: the weights plan for a unit vector at 0 degrees, mass 2 and 20
    // degrees covered; it fills plane 1 while screws are validated, so only plane 2 varies.
    static const mb::PlaneWeightPositions positions =
        CompensationPlanner::weights(Vector(1, 0), 2, 20).positions;
    return positions;
}

} // namespace

class tst_CompensationPlanner : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void weights_data() {
        QTest::addColumn<double>("magnitude");
        QTest::addColumn<double>("angle");
        QTest::addColumn<unsigned>("covered");
        QTest::addColumn<double>("capacity");
        QTest::addColumn<double>("tolerance"); // grams the fitted mass may miss by
        // Capacity in every row is magnitude / (2 × 2.0), e.g. 2.4 / 4 = 0.6; the one row with
        // capacity above 1 gets the widest tolerance.
        QTest::newRow("inside capacity") << 2.4 << 100.0 << 20u << 0.6 << 0.05;
        QTest::newRow("around the 0 mark") << 3.0 << 355.0 << 20u << 0.75 << 0.05;
        QTest::newRow("nothing wanted") << 0.0 << 0.0 << 20u << 0.0 << 1e-9;
        QTest::newRow("beyond capacity") << 6.0 << 200.0 << 20u << 1.5 << 2.07;
        QTest::newRow("weights may not come closer") << 3.9 << 45.0 << 60u << 0.975 << 0.45;
    }

    // Two weights that add what is wanted, as near as whole degrees and the covered angle allow.
    void weights() {
        QFETCH(double, magnitude);
        QFETCH(double, angle);
        QFETCH(unsigned, covered);
        QFETCH(double, capacity);
        QFETCH(double, tolerance);
        // polar() takes the angle in degrees, so 355 lies just before the 0 mark.
        const Vector wanted = CompensationPlanner::polar(magnitude, angle);
        const CompensationPlanner::Plan plan = CompensationPlanner::weights(wanted, 2.0, covered);
        QCOMPARE(plan.positions.getPositions().size(), size_t(2));
        QVERIFY2(std::abs(plan.mass - wanted) <= tolerance,
                 qPrintable(QString::number(std::abs(plan.mass - wanted))));
        // plan.mass must equal what massOf() derives from the positions, up to rounding.
        QVERIFY(std::abs(plan.mass - CompensationPlanner::massOf(plan.positions, 2.0, 0)) < 1e-12);
        QCOMPARE(plan.capacity, capacity);
        // Plane 2 is left empty, so only plane 1's weights can produce a validation code.
        const mb::Settings settings = settingsFor(covered, 24, 3);
        QCOMPARE(codesOf(settings, plan.positions, mb::PlaneWeightPositions(),
                         mb::FixedWeightsList::defaultList()),
                 qMakePair(0, 0));
    }

    void screws_data() {
        QTest::addColumn<double>("magnitude");
        QTest::addColumn<double>("angle");
        QTest::addColumn<unsigned>("holes");
        QTest::addColumn<unsigned>("screws");
        QTest::newRow("two screws, 24 holes") << 0.9 << 37.0 << 24u << 2u;
        QTest::newRow("three screws, 24 holes") << 1.7 << 200.0 << 24u << 3u;
        QTest::newRow("three screws, 18 holes") << 2.5 << 359.0 << 18u << 3u;
        QTest::newRow("two screws, 3 holes") << 0.5 << 90.0 << 3u << 2u;
        QTest::newRow("three screws, 7 holes") << 1.2 << 10.0 << 7u << 3u;
    }

    // The plan comes as close as the best choice of screws found by trying every combination.
    void screws() {
        QFETCH(double, magnitude);
        QFETCH(double, angle);
        QFETCH(unsigned, holes);
        QFETCH(unsigned, screws);
        const mb::Settings settings = settingsFor(20, holes, screws);
        // std::as_const selects the const getPlane2(), binding a const reference into settings,
        // which outlives part.
        const mb::ScrewCompensationSettings& part =
            *std::as_const(settings).getPlane2()->getScrewCompensationSettings();
        const std::vector<double>& weights = mb::FixedWeightsList::defaultList().getWeights();
        const Vector wanted = CompensationPlanner::polar(magnitude, angle);
        const CompensationPlanner::Plan plan = CompensationPlanner::screws(wanted, part, weights);

        QVERIFY(plan.positions.getPositions().size() <= screws);
        QVERIFY(std::abs(plan.mass - CompensationPlanner::massOf(plan.positions, 0, holes)) < 1e-12);
        // Capacity is the wanted magnitude over screws times the last listed weight; with two
        // screws this is 0.9 / (2 × weights.back()).
        QCOMPARE(plan.capacity, magnitude / (screws * weights.back()));
        QCOMPARE(codesOf(settings, validWeights(), plan.positions, mb::FixedWeightsList::defaultList()),
                 qMakePair(0, 0));

        // every choice of up to this many screws at distinct holes
        double best = std::abs(wanted);
        // Holes are numbered from 1 and spread evenly, so with 24 holes hole 1 sits at 0 degrees
        // and hole 2 at 15.
        const auto at = [&](unsigned hole, size_t weight) {
            return CompensationPlanner::polar(weights[weight], (hole - 1) * 360.0 / holes);
        };
        for (unsigned h1 = 1; h1 <= holes; ++h1)
            for (size_t w1 = 0; w1 < weights.size(); ++w1) {
                best = std::min(best, std::abs(wanted - at(h1, w1)));
                // Each later hole starts above the one before, so each set of holes is tried once
                // and no hole holds two screws; a weight may repeat across holes.
                for (unsigned h2 = h1 + 1; h2 <= holes; ++h2)
                    for (size_t w2 = 0; w2 < weights.size(); ++w2) {
                        const Vector two = at(h1, w1) + at(h2, w2);
                        best = std::min(best, std::abs(wanted - two));
                        // The third screw is tried only when three are allowed.
                        for (unsigned h3 = h2 + 1; screws == 3 && h3 <= holes; ++h3)
                            for (size_t w3 = 0; w3 < weights.size(); ++w3)
                                best = std::min(best, std::abs(wanted - two - at(h3, w3)));
                    }
            }
        const double reached = std::abs(wanted - plan.mass);
        // The plan may miss by at most 0.02 more than the best combination.
        QVERIFY2(reached <= best + 0.02, qPrintable(QStringLiteral("%1 > %2").arg(reached).arg(best)));
    }

    void screwsWithoutWeightsAddNothing() {
        mb::ScrewCompensationSettings part;
        // A default screw part with an empty weight list must give an empty plan with capacity 0.
        const CompensationPlanner::Plan plan = CompensationPlanner::screws(Vector(1, 1), part, {});
        QVERIFY(plan.positions.getPositions().empty());
        QCOMPARE(plan.capacity, 0.0);
    }
};

QTEST_GUILESS_MAIN(tst_CompensationPlanner)
#include "tst_compensationplanner.moc"
