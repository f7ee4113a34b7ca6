/*
 * Qt tests for the manual balancing records, covering id ranges, ordered lists and their strict
 * rebuild inserts, plane position rules, unbalance angles, status errors, text forms, equality and
 * tolerances, enum names, trace logging and the in-memory storage. Logging goes to an in-memory
 * appender that is set up once and cleared before each test, so log tests see only their own
 * events. Data-driven tests pair a _data method of rows with a body that fetches each row.
 */
#include "manual_balancing/ChangeState.h"
#include "manual_balancing/CompensationResults.h"
#include "manual_balancing/CycleResults.h"
#include "manual_balancing/ManualBalancingState.h"
#include "manual_balancing/ManualBalancingStatus.h"
#include "manual_balancing/MemoryStorageAdapter.h"
#include "manual_balancing/TextForm.h"
#include "manual_balancing/balancing/Unbalance.h"
#include "manual_balancing/storage/InvalidArgumentException.h"
#include "manual_balancing/storage/ScrewList.h"
#include "manual_balancing/storage/StorageListMetaData.h"
#include "testsupport/MemoryAppender.h"

#include <QTest>

#include <cmath>
#include <functional>
#include <limits>

using namespace manual_balancing;
using storage::InvalidArgumentException;
using storage::StorageListId;

namespace {

// Counts the notifications it gets.
class CountingObserver : public StorageObserver {
public:
    // Records every event in order, so a test can compare the whole sequence.
    void notify(int event) override { events.push_back(event); }
    std::vector<int> events;
};

// Uses the two-argument constructor, leaving the weight at its default.
WeightPosition weightAt(uint32_t angle) {
    return WeightPosition(eWeightCompensation, angle);
}

WeightPosition screwAt(uint32_t hole, double weight) {
    return WeightPosition(eScrewCompensation, hole, weight);
}

using Positions = std::vector<WeightPosition>;

} // namespace

// Registers the row types so that QTest columns can hold them.
Q_DECLARE_METATYPE(Positions)
Q_DECLARE_METATYPE(std::function<void()>)

class tst_MbRecords : public QObject {
    Q_OBJECT

private Q_SLOTS:
    // Logging is set up once for the run, and the appender that the log tests read is kept.
    void initTestCase() { m_appender = quorix::testsupport::configureQuietLogging(); }
    // Clears captured events before each test.
    void init() { m_appender->clear(); }

    void idsRefuseNumbersOutsideTheirRange_data();
    void idsRefuseNumbersOutsideTheirRange();
    void fixedWeightsStaySortedAndFinite();
    void deltaListKeepsKeysSortedAndUnique();
    void listInsertsAreStrict();
    void planePositionsAdd_data();
    void planePositionsAdd();
    void unbalanceAngle_data();
    void unbalanceAngle();
    void statusErrors_data();
    void statusErrors();
    void textForms();
    void settingsEqualityGoesByMethod();
    void compensationResultTolerance();
    void namesOfEnumerations();
    void logs();
    void memoryStorage();

private:
    quorix::testsupport::MemoryAppenderPtr m_appender;
};

// Each row wraps a construction in a function and gives the exact message expected, or an empty
// string when nothing should throw.
void tst_MbRecords::idsRefuseNumbersOutsideTheirRange_data() {
    QTest::addColumn<std::function<void()>>("build");
    QTest::addColumn<QString>("error");

    const QString settingsRange = "SettingsId needs to be >= 1 and <= 15";
    // 0 and 16 lie just outside the 1 to 15 range of settings ids.
    QTest::newRow("settings 0") << std::function<void()>([] { SettingsId(0); }) << settingsRange;
    QTest::newRow("settings 16") << std::function<void()>([] { SettingsId(16); }) << settingsRange;
    QTest::newRow("settings 1") << std::function<void()>([] { QCOMPARE(SettingsId(1).getId(), 1); }) << "";
    QTest::newRow("settings 15") << std::function<void()>([] { QCOMPARE(SettingsId(15).getId(), 15); }) << "";
    QTest::newRow("list 0") << std::function<void()>([] { StorageListId(0); })
                            << "StorageListId needs to be > 0";
    QTest::newRow("list -1") << std::function<void()>([] { StorageListId(-1); })
                             << "StorageListId needs to be > 0";
    // 65536 is one past the uint16_t range.
    QTest::newRow("list 65536") << std::function<void()>([] { StorageListId(65536); })
                                << "StorageListId needs to be <= 65535";
    QTest::newRow("list 65535") << std::function<void()>([] {
        QCOMPARE(int(StorageListId(65535).getId()), 65535);
    }) << "";
}

void tst_MbRecords::idsRefuseNumbersOutsideTheirRange() {
    QFETCH(std::function<void()>, build);
    QFETCH(QString, error);

    // thrown stays empty when build does not throw, so valid rows compare empty with empty.
    QString thrown;
    // Catching the StorageException base also catches InvalidArgumentException.
    try {
        build();
    } catch (const storage::StorageException& exception) {
        thrown = QString::fromStdString(exception.what());
    }
    QCOMPARE(thrown, error);

    // These checks run for every row: clear sets the id back to 0, equal to a default-built id.
    StorageListId cleared(7);
    cleared.clear();
    QCOMPARE(int(cleared.getId()), 0);
    QVERIFY(cleared == StorageListId());
    SettingsId fromWire;
    fromWire.setId(0); // what a decoder writes is not checked here, only by isConsistent()
    QVERIFY(!fromWire.isConsistent());
}

void tst_MbRecords::fixedWeightsStaySortedAndFinite() {
    // The default list has 14 sorted weights from 0.34 to 1.0.
    FixedWeightsList list = FixedWeightsList::defaultList();
    QCOMPARE(list.getWeights().size(), size_t(14));
    QCOMPARE(list.getWeights().front(), 0.34);
    QCOMPARE(list.getWeights().back(), 1.0);

    // 0.5 goes between 0.48 and 0.54 at index 5, keeping the order; adding 0.48 again is refused.
    QVERIFY(list.addWeight(0.5));
    QCOMPARE(list.getWeights()[4], 0.48);
    QCOMPARE(list.getWeights()[5], 0.5);
    QCOMPARE(list.getWeights()[6], 0.54);
    QVERIFY(!list.addWeight(0.48));
    QCOMPARE(list.getWeights().size(), size_t(15));

    // a NaN never equals itself: it would be added again on every call and break the order
    for (double weight : {std::nan(""), std::numeric_limits<double>::infinity()}) {
        // Each weight is tried twice to show that a repeat is refused as well.
        QVERIFY(!list.addWeight(weight));
        QVERIFY(!list.addWeight(weight));
    }
    QCOMPARE(list.getWeights().size(), size_t(15));
    QVERIFY(std::is_sorted(list.getWeights().begin(), list.getWeights().end()));
}

void tst_MbRecords::deltaListKeepsKeysSortedAndUnique() {
    TestUnbalanceDeltaList list;
    // A new delta list has the one entry its constructor sets, key 0 with value 30, an unset id
    // and no name.
    QCOMPARE(list.getEntries().size(), size_t(1));
    QCOMPARE(list.getEntries()[0].getKey(), 0u);
    QCOMPARE(list.getEntries()[0].getValue(), 30u);
    QCOMPARE(int(list.getId()->getId()), 0);
    QVERIFY(list.getName().empty());

    // Setting a key that is present replaces its value instead of adding a second entry.
    QVERIFY(list.setEntry(0, 40));
    QCOMPARE(list.getEntries().size(), size_t(1));
    QCOMPARE(list.getEntries()[0].getValue(), 40u);
    QVERIFY(list.setEntry(10, 5));
    // Key 5 goes between 0 and 10, so the keys stay sorted.
    QVERIFY(list.setEntry(5, 7));
    QCOMPARE(list.getEntries().size(), size_t(3));
    QCOMPARE(list.getEntries()[1].getKey(), 5u);
    QCOMPARE(list.getEntries()[2].getKey(), 10u);

    // Fills the list up to getEntriesMaxCount with new keys; one more new key is then refused.
    for (uint32_t key = 11; list.getEntries().size() < list.getEntriesMaxCount(); ++key)
        QVERIFY(list.setEntry(key, 1));
    QVERIFY(!list.setEntry(100000, 1));
    QVERIFY(list.setEntry(10, 6)); // a present key still takes its new value
}

// What the codec rebuilds a list through refuses what breaks the list's rule.
void tst_MbRecords::listInsertsAreStrict() {
    TestUnbalanceDeltaList deltas;
    // Starts from an empty list, dropping the constructor's entry.
    deltas.clearEntries();
    TestUnbalanceDelta entry;
    entry.setKey(5);
    QVERIFY(deltas.insertEntry(entry));
    // The same key again and then a lower key 3 both fail, since keys must rise.
    QVERIFY(!deltas.insertEntry(entry));
    entry.setKey(3);
    QVERIFY(!deltas.insertEntry(entry));

    storage::StorageListMetaData metaData;
    storage::StorageListMetaDataEntry listEntry;
    QVERIFY(!metaData.insertEntry(listEntry)); // id 0
    listEntry.setId(StorageListId(2));
    QVERIFY(metaData.insertEntry(listEntry));
    // A second entry with id 2 is refused as a duplicate.
    QVERIFY(!metaData.insertEntry(listEntry));
    QVERIFY(metaData.contains(StorageListId(2)));

    storage::ScrewList screws;
    storage::Screw screw;
    // A NaN weight is refused; then a finite one fills the list up to getScrewsMaxCount.
    screw.setWeight(std::nan(""));
    QVERIFY(!screws.insertScrew(screw));
    screw.setWeight(0.5);
    for (size_t i = 0; i < screws.getScrewsMaxCount(); ++i)
        QVERIFY(screws.insertScrew(screw));
    QVERIFY(!screws.insertScrew(screw));

    PlaneWeightPositions positions;
    QVERIFY(!positions.insertPosition(weightAt(20))); // the list says eUnknownCompensation
    positions.setCompensationMethod(eWeightCompensation);
    // Once the method is set, positions must arrive in order, so 20 after 200 fails.
    QVERIFY(positions.insertPosition(weightAt(200)));
    QVERIFY(!positions.insertPosition(weightAt(20)));
    QVERIFY(positions.insertPosition(weightAt(200))); // weights may share an angle
    QVERIFY(positions.isConsistent());
}

// Each row lists positions to add, a + or - for each addPosition result, the list method
// afterwards and its text form.
void tst_MbRecords::planePositionsAdd_data() {
    QTest::addColumn<Positions>("added");
    QTest::addColumn<QString>("taken");
    QTest::addColumn<int>("method");
    QTest::addColumn<QString>("text");

    QTest::newRow("nothing") << Positions{} << "" << int(eUnknownCompensation) << "???";
    // Weights added out of order are stored sorted.
    QTest::newRow("weights sorted") << Positions{weightAt(200), weightAt(20)} << "++"
                                    << int(eWeightCompensation) << "w1=20, w2=200";
    // The third weight is refused.
    QTest::newRow("third weight") << Positions{weightAt(10), weightAt(20), weightAt(30)} << "++-"
                                  << int(eWeightCompensation) << "w1=10, w2=20";
    // A screw after a weight fails on the method.
    QTest::newRow("screw where a weight is")
        << Positions{weightAt(10), screwAt(3, 0.5)} << "+-" << int(eWeightCompensation) << "w1=10";
    // The second screw at hole 3 is refused despite its other weight; hole 1 then sorts first.
    QTest::newRow("second screw at a hole")
        << Positions{screwAt(3, 0.5), screwAt(3, 0.34), screwAt(1, 1.0)} << "+-+" << int(eScrewCompensation)
        << "Screw(pos=1, weight=1), Screw(pos=3, weight=0.5)";
    // NaN and infinite screw weights are refused, and the first screw accepted then sets the
    // method.
    QTest::newRow("screw weight not finite")
        << Positions{screwAt(3, std::nan("")), screwAt(4, std::numeric_limits<double>::infinity()),
                     screwAt(5, 0.34)}
        << "--+" << int(eScrewCompensation) << "Screw(pos=5, weight=0.34)";
    QTest::newRow("drill") << Positions{WeightPosition(eDrillCompensation, 4)} << "+"
                           << int(eDrillCompensation) << "???";
}

void tst_MbRecords::planePositionsAdd() {
    QFETCH(Positions, added);
    QFETCH(QString, taken);
    QFETCH(int, method);
    QFETCH(QString, text);

    PlaneWeightPositions positions;
    QString result;
    // Builds the +/- string, one character per call.
    for (const WeightPosition& position : added)
        result += positions.addPosition(position) ? '+' : '-';
    QCOMPARE(result, taken);
    QCOMPARE(int(positions.getCompensationMethod()), method);
    QCOMPARE(QString::fromStdString(toText(positions)), text);
    // Every row must leave the list consistent, whatever was refused.
    QVERIFY(positions.isConsistent());
}

// Rows give x and y for plane 2 with the expected size and angle.
void tst_MbRecords::unbalanceAngle_data() {
    QTest::addColumn<double>("x");
    QTest::addColumn<double>("y");
    QTest::addColumn<double>("value");
    QTest::addColumn<double>("angle");

    QTest::newRow("(0, -1)") << 0.0 << -1.0 << 1.0 << 270.0;
    // (3, 4) gives size 5 and atan2(4, 3) in degrees.
    QTest::newRow("(3, 4)") << 3.0 << 4.0 << 5.0 << 53.13010235415598;
    QTest::newRow("(-1, 0)") << -1.0 << 0.0 << 1.0 << 180.0;
    // (0, 0) gives angle 0, since atan2(0, 0) is 0.
    QTest::newRow("zero") << 0.0 << 0.0 << 0.0 << 0.0;
    // 360 plus a tiny negative angle rounds to 360.0, which is no angle below 360
    QTest::newRow("tiny negative y") << 1.0 << -1e-17 << 1.0 << 0.0;
}

void tst_MbRecords::unbalanceAngle() {
    QFETCH(double, x);
    QFETCH(double, y);
    QFETCH(double, value);
    QFETCH(double, angle);

    // Only plane 2 is set, so plane 1 must come out as size 0.
    XYValues values;
    values.setX2(x);
    values.setY2(y);
    const Unbalance unbalance(values);
    QCOMPARE(unbalance.getValue2(), value);
    QCOMPARE(unbalance.getAngle2(), angle);
    QVERIFY(unbalance.getAngle2() >= 0.0 && unbalance.getAngle2() < 360.0);
    QCOMPARE(unbalance.getValue1(), 0.0);

    // The test expects 5e-12 to lie inside XYValues' tolerance and 1e-10 outside it.
    XYValues near = values;
    near.setY2(y + 5e-12);
    QVERIFY(near == values);
    near.setY2(y + 1e-10);
    QVERIFY(near != values);
}

// Each row sets one status flag and says whether hasErrors should then report an error.
void tst_MbRecords::statusErrors_data() {
    QTest::addColumn<std::function<void(ManualBalancingStatus&)>>("set");
    QTest::addColumn<bool>("hasErrors");

    using Set = std::function<void(ManualBalancingStatus&)>;
    QTest::newRow("none") << Set([](ManualBalancingStatus&) {}) << false;
    QTest::newRow("plane 2 weights too light")
        << Set([](auto& s) { s.setPlane2WeightsTooLight(true); }) << true;
    QTest::newRow("plane 1 test too light")
        << Set([](auto& s) { s.setPlane1TestUnbalanceTooLight(true); }) << true;
    QTest::newRow("out of lock") << Set([](auto& s) { s.setOutOfLockActive(true); }) << true;
    // Reaching the target unbalance is not an error.
    QTest::newRow("target reached") << Set([](auto& s) { s.setTargetUnbalanceReached(true); }) << false;
}

void tst_MbRecords::statusErrors() {
    QFETCH(std::function<void(ManualBalancingStatus&)>, set);
    QFETCH(bool, hasErrors);

    ManualBalancingStatus status;
    set(status);
    QCOMPARE(status.hasErrors(), hasErrors);
}

Q_DECLARE_METATYPE(std::function<void(ManualBalancingStatus&)>)

void tst_MbRecords::textForms() {
    // Only some fields are set; the rest print as zero, so the expected text shows every field in
    // a fixed order.
    CycleResults results;
    results.setCalibrationTimestamp(1700000000);
    results.setCalibratedRotationSpeed(3000);
    results.setA11({1.5, 2});
    results.setA22({-0.5, 0});
    results.setPlane2CompensationVector({0, -3});
    QCOMPARE(
        toText(results),
        std::string("manual_balancing::CycleResults(calibrationData(calibrationTimestamp=1700000000, "
                    "calibratedRotationSpeed=3000), matrix(a11=(1.5,2)a12=(0,0)a21=(0,0)a22=(-0.5,0)), "
                    "plane1(startPosition=(0,0)testUnbalance1=(0,0)testUnbalance2=(0,0)compensationVector=(0,"
                    "0)), plane2(startPosition=(0,0)testUnbalance1=(0,0)testUnbalance2=(0,0)"
                    "compensationVector=(0,-3)))"));
    // at(row, column) reads a11 at (0, 0) and writes a21 at (1, 0); setMatrix stores the matrix
    // back.
    InfluenceMatrix matrix = results.getMatrix();
    QCOMPARE(matrix.at(0, 0), std::complex<double>(1.5, 2));
    matrix.at(1, 0) = {4, 4};
    results.setMatrix(matrix);
    QCOMPARE(results.getA21(), std::complex<double>(4, 4));

    // The default weight part's text, shared by both planes of the two-plane default.
    const std::string weightPlane =
        "manual_balancing::PlaneSettings(targetUnbalance=10, compensation=manual_balancing::"
        "WeightCompensationSettings(method=eWeightCompensation, scalingDirection=eClockwise(0), "
        "angleCoveredByWeight=20, testUnbalanceDeltaListId=1))";
    // Default settings print id 1, an empty name, tolerance 10 and measurement time 1500.
    QCOMPARE(toText(defaultSettings(eTwoPlaneBalancing)),
             "manual_balancing::Settings(id: 1, name: , rotationSpeedTolerance: 10, measurementTime: 1500, "
             "balancingMethod: eTwoPlaneBalancing(1), rotationDirection: eClockwise(0), plane1=" +
                 weightPlane + ", plane2=" + weightPlane + ")");

    Settings screws = defaultSettings(eSinglePlaneBalancing);
    // The string is split after the escapes so that the e is not read as part of the last hex
    // escape.
    screws.setName("Gr\xc3\xbc\xc3\x9f"
                   "e");
    // eLeft prints as eCounterClockwise(1).
    screws.setRotationDirection(eLeft);
    // The non-const getter is what switches plane 1 to screws.
    ScrewCompensationSettings* part = screws.getPlane1()->getScrewCompensationSettings();
    QCOMPARE(part->getNumberOfHoles(), uint16_t(12)); // a new part replaced the weight part
    part->setNumberOfScrews(3);
    QCOMPARE(
        toText(screws),
        std::string("manual_balancing::Settings(id: 1, name: Gr\xc3\xbc\xc3\x9f"
                    "e, rotationSpeedTolerance: "
                    "10, measurementTime: 1500, balancingMethod: eSinglePlaneBalancing(0), "
                    "rotationDirection: eCounterClockwise(1), plane1=manual_balancing::PlaneSettings("
                    "targetUnbalance=10, compensation=manual_balancing::ScrewCompensationSettings(method="
                    "eScrewCompensation, scalingDirection=eClockwise(0), numberOfHoles=12, "
                    "numberOfScrews=3, screwListId=1)))"));
    // A fresh plane 2 has no part, so it prints only its method.
    QCOMPARE(toText(*Settings().getPlane2()),
             std::string(
                 "manual_balancing::PlaneSettings(targetUnbalance=10, compensation=eUnknownCompensation)"));
}

void tst_MbRecords::settingsEqualityGoesByMethod() {
    // A fresh Settings has plane 2 but unknown methods, and defaultSettings with an unknown method
    // equals it.
    const Settings fresh;
    QVERIFY(fresh.hasPlane2());
    QCOMPARE(int(fresh.getBalancingMethod()), int(eUnknownBalancing));
    QCOMPARE(fresh.getPlane1()->getCompensationMethod(), eUnknownCompensation);
    QVERIFY(!defaultSettings(eSinglePlaneBalancing).hasPlane2());
    QVERIFY(defaultSettings(eUnknownBalancing) == fresh);

    // A plane 2 on single-plane settings is ignored by == but seen by fieldsEqual.
    Settings single = defaultSettings(eSinglePlaneBalancing);
    Settings singleWithPlane2 = single;
    singleWithPlane2.addPlane2()->setTargetUnbalance(50);
    QVERIFY(single == singleWithPlane2);
    QVERIFY(!single.fieldsEqual(singleWithPlane2));

    Settings two = defaultSettings(eTwoPlaneBalancing);
    Settings other = two;
    QVERIFY(two == other);
    // With two planes, a change to either plane makes the settings differ.
    other.getPlane2()->setTargetUnbalance(50);
    QVERIFY(two != other);
    other = two;
    other.getPlane1()->getWeightCompensationSettings()->setScalingDirection(eCounterClockwise);
    QVERIFY(two != other);

    // the const accessors never choose a part
    const PlaneSettings& plane = *two.getPlane1();
    QVERIFY(plane.getScrewCompensationSettings() == nullptr);
    QVERIFY(plane.getWeightCompensationSettings() != nullptr);
    QCOMPARE(plane.getCompensationSettings()->getCompensationMethod(), eWeightCompensation);
}

void tst_MbRecords::compensationResultTolerance() {
    // With required capacity 1.25, the used capacity is 1.0 and the remaining 0.25 is missing.
    PlaneCompensationResult result;
    result.setCompensationVectorAngle(90.0);
    result.setWeightsVectorRadius(2.0);
    result.setRequiredCapacity(1.25);
    QCOMPARE(result.getMissingCapacity(), 0.25);
    QCOMPARE(result.getUsedCapacity(), 1.0);

    // Angles and radii compare with a tolerance between 5e-14 and 2e-13, while capacity compares
    // exactly, so 1e-15 already differs.
    PlaneCompensationResult other = result;
    other.setCompensationVectorAngle(90.0 + 5e-14);
    other.setWeightsVectorRadius(2.0 - 5e-14);
    QVERIFY(result == other);
    other.setCompensationVectorAngle(90.0 + 2e-13);
    QVERIFY(result != other);
    other = result;
    other.setRequiredCapacity(1.25 + 1e-15);
    QVERIFY(result != other);
    other = result;
    // The positions are part of the comparison too.
    other.getPositions()->addPosition(weightAt(3));
    QVERIFY(result != other);

    // Plane 2's angle of 1e-14 is within tolerance, while a capacity change is not.
    CompensationResults both;
    CompensationResults changed = both;
    changed.getPlane2()->setWeightsVectorAngle(1e-14);
    QVERIFY(both == changed);
    changed.getPlane2()->setRequiredCapacity(0.5);
    QVERIFY(both != changed);
    // An AffectedPlane outside the enum falls back to plane 1.
    QCOMPARE(both.getPlane(AffectedPlane(5)), both.getPlane1());
}

// State names run from 0 to 21; 22 and -1 give Unknown state, and event 6 is past the last event.
void tst_MbRecords::namesOfEnumerations() {
    QCOMPARE(manualBalancingStateName(0), "ReBalancing_RPMStopCheckWeights");
    QCOMPARE(manualBalancingStateName(8), "TestUnbalance_CustomizeWeightPositions");
    QCOMPARE(manualBalancingStateName(21), "ReBalancing_Idle");
    QCOMPARE(manualBalancingStateName(22), "Unknown state");
    QCOMPARE(manualBalancingStateName(-1), "Unknown state");
    QCOMPARE(manualBalancingStateEventName(5), "mbsevExit");
    QCOMPARE(manualBalancingStateEventName(6), "mbsev???");
    QCOMPARE(compensationMethodName(CompensationMethod(9)), "???");
    // eRight shares the value 0 with eClockwise.
    QCOMPARE(rotationName(eRight), "eClockwise");
    QCOMPARE(balancingMethodName(eUnknownBalancing), "eUnknownBalancing");
}

void tst_MbRecords::logs() {
    ChangeState change;
    change.setEvent(mbsevSaveAndExit);
    // ChangeState writes one trace line with the event number and name.
    change.log();
    QVERIFY(m_appender->contains("TRACE", "quorix.mbrecords.ChangeState",
                                 "ChangeState: event=4 (mbsevSaveAndExit)"));

    ManualBalancingStatus status;
    status.setPlane2WeightsTooLight(true);
    status.setTargetRotationSpeed(3000);
    m_appender->clear();
    status.log();
    // The status writes a heading and 13 indented lines, starting with hasErrors and ending with
    // m_canApplyPositionsFromLastCycle.
    QCOMPARE(m_appender->countOn("quorix.mbrecords.ManualBalancingStatus"), 14);
    const auto events = m_appender->events();
    QCOMPARE(events.front().message, std::string("ManualBalancingStatus"));
    QCOMPARE(events[1].message, std::string("  hasErrors(): 1"));
    QCOMPARE(events[8].message, std::string("  m_plane2WeightsTooLight: 1"));
    QCOMPARE(events[11].message, std::string("  m_targetRotationSpeed: 3000"));
    QCOMPARE(events.back().message, std::string("  m_canApplyPositionsFromLastCycle: 0"));

    WeightPositionsFromLastCycle last;
    // Weights added as 200 and then 20 show up sorted in the nested log.
    last.getPositions()->getPlane1()->addPosition(weightAt(200));
    last.getPositions()->getPlane1()->addPosition(weightAt(20));
    last.getSettings()->setName("x");
    m_appender->clear();
    last.log();
    const std::vector<std::string> expected{"WeightPositionsFromLastCycle",
                                            "  settings: " + toText(*last.getSettings()),
                                            "  positions:",
                                            "    WeightPositions",
                                            "      Plane1: w1=20, w2=200",
                                            "      Plane2: ???"};
    std::vector<std::string> messages;
    for (const auto& event : m_appender->events())
        messages.push_back(event.message);
    QCOMPARE(messages, expected);
    // Three lines come from each logger, since the nested positions log through their own.
    QCOMPARE(m_appender->countOn("quorix.mbrecords.WeightPositionsFromLastCycle"), 3);
    QCOMPARE(m_appender->countOn("quorix.mbrecords.WeightPositions"), 3);

    m_appender->clear();
    // Checks only that results log something under their own category.
    CycleResults().log();
    QVERIFY(m_appender->countOn("quorix.mbrecords.CycleResults") > 0);
}

void tst_MbRecords::memoryStorage() {
    // Both observers must receive the same events in the same order.
    MemoryStorageAdapter storage;
    CountingObserver first;
    CountingObserver second;
    storage.observers().addObserver(&first);
    storage.observers().addObserver(&second);

    // A new store holds the two-plane default settings and default fixed weight lists.
    QVERIFY(storage.getSettings() == defaultSettings(eTwoPlaneBalancing));
    QVERIFY(storage.getFixedWeightsList(ePlane2) == FixedWeightsList::defaultList());
    // An out-of-range plane maps to plane 1's list, the very same object.
    QCOMPARE(&storage.getFixedWeightsList(AffectedPlane(5)), &storage.getFixedWeightsList(ePlane1));
    QCOMPARE(&storage.getTestUnbalanceDeltaList(AffectedPlane(5)),
             &storage.getTestUnbalanceDeltaList(ePlane1));
    QVERIFY(storage.getResults() == CycleResults());

    FixedWeightsList weights;
    weights.addWeight(2.0);
    // Setting a list for an invalid plane changes nothing and notifies no one.
    storage.setFixedWeightsList(AffectedPlane(5), weights);
    QVERIFY(storage.getFixedWeightsList(ePlane1) == FixedWeightsList::defaultList());
    QVERIFY(first.events.empty());

    // Saving results equal to the stored defaults returns true without an event.
    QVERIFY(storage.saveResults(CycleResults()));
    QVERIFY(first.events.empty());

    storage.setFixedWeightsList(ePlane2, weights);
    TestUnbalanceDeltaList deltas;
    deltas.setEntry(10, 5);
    storage.setTestUnbalanceDeltaList(ePlane1, deltas);
    storage.setSettings(defaultSettings(eSinglePlaneBalancing));
    CycleResults results;
    results.setCalibratedRotationSpeed(1);
    QVERIFY(storage.saveResults(results));
    WeightPositionsFromLastCycle last;
    last.getPositions()->getPlane2()->addPosition(weightAt(1));
    QVERIFY(storage.saveWeightPositionsFromLastCycle(last));
    QVERIFY(storage.saveWeightPositionsFromLastCycle(last));
    // One event per change, in call order: fixed weights 1, deltas 2, settings 0, results 3,
    // positions 4; the repeated positions save adds none.
    const std::vector<int> expected{1, 2, 0, 3, 4};
    QCOMPARE(first.events, expected);
    QCOMPARE(second.events, expected);
    QVERIFY(storage.getFixedWeightsList(ePlane2) == weights);
    QVERIFY(storage.getTestUnbalanceDeltaList(ePlane1) == deltas);
}

QTEST_GUILESS_MAIN(tst_MbRecords)
#include "tst_mbrecords.moc"
