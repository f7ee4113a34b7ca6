/*
 * Checks WeightPositionValidator::validate against a table of rows, each pairing balancing
 * settings, a state, an active plane and the positions to check with the code expected for each
 * plane. The helpers in the anonymous namespace build the settings and position lists that
 * validate_data feeds into rows. validate then sets up a stored copy of what the unit holds, runs
 * the validator and compares both plane codes. It also checks that isValid() agrees with both
 * codes being 0.
 */
#include "manual_balancing/WeightPositionValidator.h"

#include <QTest>

#include <utility>

using namespace manual_balancing;

namespace {

// Builds one plane's list of weight-compensation positions at the given angles, all with the same
// weight, which defaults to 0.0.
PlaneWeightPositions weights(std::initializer_list<uint32_t> angles, double weight = 0.0) {
    PlaneWeightPositions positions;
    for (uint32_t angle : angles)
        positions.addPosition(WeightPosition(eWeightCompensation, angle, weight));
    return positions;
}

// Builds one plane's list of screw-compensation positions; each pair's first value goes where
// weights() puts the angle.
PlaneWeightPositions screws(std::initializer_list<std::pair<uint32_t, double>> screwsAt) {
    PlaneWeightPositions positions;
    for (const auto& [hole, weight] : screwsAt)
        positions.addPosition(WeightPosition(eScrewCompensation, hole, weight));
    return positions;
}

WeightPositions both(const PlaneWeightPositions& plane1, const PlaneWeightPositions& plane2) {
    WeightPositions positions;
    positions.setPlane1(plane1);
    positions.setPlane2(plane2);
    return positions;
}

// Two-plane defaults with only plane 1's angle covered by a weight changed; the rows at 75 and 77
// rely on this value.
Settings twoPlaneWeights(uint32_t angleCovered = 20) {
    Settings settings = defaultSettings(eTwoPlaneBalancing);
    settings.getPlane1()->getWeightCompensationSettings()->setAngleCoveredByWeight(angleCovered);
    return settings;
}

// Plane 1 on 12 holes with screws, plane 2 on weights (or plane 2 on screws too).
Settings withScrews(bool bothPlanes = false) {
    // Only the non-const getter is called and its result dropped; validate() reads the same getter
    // through std::as_const, so that its check goes through the const overload.
    Settings settings = defaultSettings(eTwoPlaneBalancing);
    settings.getPlane1()->getScrewCompensationSettings();
    if (bothPlanes)
        settings.getPlane2()->getScrewCompensationSettings();
    return settings;
}

// Two zero-weight positions 180 degrees apart, which rows use as the accepted list for either
// plane; validate() also uses it as the stored contents.
const PlaneWeightPositions validWeights = weights({0, 180});

} // namespace

// Needed so that addColumn and QFETCH can carry these types through the row table.
Q_DECLARE_METATYPE(Settings)
Q_DECLARE_METATYPE(WeightPositions)

class tst_WeightPositionValidator : public QObject {
    Q_OBJECT

private Q_SLOTS:
    // QtTest runs validate() once for each row that validate_data() adds.
    void validate_data();
    void validate();
};

void tst_WeightPositionValidator::validate_data() {
    QTest::addColumn<Settings>("settings");
    QTest::addColumn<int>("state");
    QTest::addColumn<int>("activePlane");
    QTest::addColumn<WeightPositions>("positions");
    QTest::addColumn<int>("plane1");
    QTest::addColumn<int>("plane2");

    // The enum values are converted to int because the state column holds int.
    const int idle = Idle;
    const int customize = TestUnbalance_CustomizeWeightPositions;
    QTest::newRow("valid weights") << twoPlaneWeights() << idle << 0 << both(validWeights, validWeights) << 0
                                   << 0;
    // Weights at 350 and 10 sit 20 degrees apart across zero; with 30 covered per weight plane 1
    // gets code 2, while with 20 (next row) it gets 0.
    QTest::newRow("350 and 10, angle 30")
        << twoPlaneWeights(30) << idle << 0 << both(weights({350, 10}), validWeights) << 2 << 0;
    QTest::newRow("350 and 10, angle 20")
        << twoPlaneWeights(20) << idle << 0 << both(weights({350, 10}), validWeights) << 0 << 0;
    // A single weight gives code 4, the same code as three screws on a weight plane in the next
    // row.
    QTest::newRow("one weight") << twoPlaneWeights() << idle << 0 << both(weights({5}), validWeights) << 4
                                << 0;
    QTest::newRow("three screws on a weight plane")
        << twoPlaneWeights() << idle << 0 << both(screws({{1, 0.34}, {2, 0.34}, {3, 0.34}}), validWeights)
        << 4 << 0;
    // Here the plane 2 mismatch gives code 6, the same code plane 1 gets for weights on a screw
    // plane at 101.
    QTest::newRow("two screws on a weight plane")
        << twoPlaneWeights() << idle << 0 << both(validWeights, screws({{1, 0.34}, {2, 0.34}})) << 0 << 6;
    // Screw entries relabelled as weight compensation; holes 1 and 7 are then checked as a weight
    // list and plane 1 expects code 5.
    PlaneWeightPositions relabelled = screws({{1, 0.34}, {7, 0.34}});
    relabelled.setCompensationMethod(eWeightCompensation);
    QTest::newRow("screw positions in a weight list")
        << twoPlaneWeights() << idle << 0 << both(relabelled, validWeights) << 5 << 0;
    // 0 and 180 are accepted, but an entry at 360 gives code 1.
    QTest::newRow("weight at 360") << twoPlaneWeights() << idle << 0 << both(weights({0, 360}), validWeights)
                                   << 1 << 0;
    QTest::newRow("weight that weighs")
        << twoPlaneWeights() << idle << 0 << both(weights({0, 180}, 0.5), validWeights) << 1 << 0;
    // Holes 1 and 12 and screws of 0.34 and 1.0 pass; hole 13 and hole 0 both give code 1, and a
    // 0.5 screw gives code 9.
    QTest::newRow("valid screws") << withScrews() << idle << 0
                                  << both(screws({{1, 0.34}, {12, 1.0}}), validWeights) << 0 << 0;
    QTest::newRow("hole 13 of 12") << withScrews() << idle << 0 << both(screws({{13, 0.34}}), validWeights)
                                   << 1 << 0;
    QTest::newRow("hole 0") << withScrews() << idle << 0 << both(screws({{0, 0.34}}), validWeights) << 1 << 0;
    QTest::newRow("screw of 0.5 g") << withScrews() << idle << 0 << both(screws({{2, 0.5}}), validWeights)
                                    << 9 << 0;
    QTest::newRow("weights on a screw plane")
        << withScrews() << idle << 0 << both(validWeights, validWeights) << 6 << 0;
    // Plane 2's single weight would give code 4 under two-plane settings (see 79), but
    // single-plane settings expect 0 for it.
    QTest::newRow("single plane ignores plane 2")
        << defaultSettings(eSinglePlaneBalancing) << idle << 0 << both(validWeights, weights({1})) << 0 << 0;
    // In the customize state, a plane differing from the stored 0 and 180 gives code 3 only when
    // it is not the active plane; the active plane may change, and in TestUnbalance a change is
    // accepted.
    QTest::newRow("state 8, plane 2 changed while plane 1 is active")
        << twoPlaneWeights() << customize << 0 << both(validWeights, weights({10, 190})) << 0 << 3;
    QTest::newRow("state 8, plane 1 changed while plane 2 is active")
        << twoPlaneWeights() << customize << 1 << both(weights({10, 190}), validWeights) << 3 << 0;
    QTest::newRow("state 8, the active plane changed")
        << twoPlaneWeights() << customize << 0 << both(weights({10, 190}), validWeights) << 0 << 0;
    QTest::newRow("state 12, plane 2 changed")
        << twoPlaneWeights() << int(TestUnbalance) << 0 << both(validWeights, weights({10, 190})) << 0 << 0;
    // while plane 1's test screw is set, plane 2 carries none
    QTest::newRow("state 8, empty screw plane")
        << withScrews(true) << customize << 0 << both(screws({{1, 1.0}}), PlaneWeightPositions()) << 0 << 0;
    // An empty list on plane 1 configured for screws is accepted.
    QTest::newRow("empty screw plane")
        << withScrews() << idle << 0 << both(PlaneWeightPositions(), validWeights) << 0 << 0;
}

void tst_WeightPositionValidator::validate() {
    QFETCH(Settings, settings);
    QFETCH(int, state);
    QFETCH(int, activePlane);
    QFETCH(WeightPositions, positions);
    QFETCH(int, plane1);
    QFETCH(int, plane2);

    // what the unit holds: plane 2 as in the fixture's positions unless a row changes it
    WeightPositions stored = both(validWeights, validWeights);
    // With plane 2 on screws, the stored plane 2 is emptied; this lets the row with an empty plane
    // 2 at 114 match what is stored.
    if (settings.hasPlane2() && std::as_const(settings).getPlane2()->getScrewCompensationSettings())
        stored.getPlane2()->clear();
    // Both fixed-weights lists use the default list; the remaining fields come from the row, with
    // the stored positions last.
    const WeightPositionValidator::Input input{
        settings, FixedWeightsList::defaultList(), FixedWeightsList::defaultList(), state, activePlane,
        stored};
    const WeightPositionValidationResult result = WeightPositionValidator::validate(input, positions);
    QCOMPARE(result.getCode(ePlane1), plane1);
    QCOMPARE(result.getCode(ePlane2), plane2);
    // The overall verdict must agree with the two plane codes both being 0.
    QCOMPARE(result.isValid(), plane1 == 0 && plane2 == 0);
}

// Provides main() without a GUI application; the .moc include is needed because the Q_OBJECT class
// is declared in this .cpp.
QTEST_GUILESS_MAIN(tst_WeightPositionValidator)
#include "tst_weightpositionvalidator.moc"
