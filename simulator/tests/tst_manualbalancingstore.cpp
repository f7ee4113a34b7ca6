/*
 * Checks ManualBalancingStore on its own: the default settings slots and lists, the validation
 * that decides whether a settings record is stored, switching the current slot, and how screw and
 * delta lists get ids, are changed and are deleted. Mutating calls return a refusal, null or false
 * when the change is taken, so success is asserted by negating them. Lists that a settings slot
 * references cannot be deleted. A refused settings change leaves both the slot and the current id
 * as they were.
 */
#include "unitsim/ManualBalancingStore.h"

#include <QTest>

#include <cmath>
#include <functional>

using quorix::Simulator::ManualBalancingStore;
namespace mb = manual_balancing;
using mb::storage::StorageListId;

using Change = std::function<void(mb::Settings&)>;
// Lets a std::function be a QTest data column, so each settingsChange row carries the edit it
// applies.
Q_DECLARE_METATYPE(Change)

namespace {

// Ids in the order the metadata lists them, for comparison with an expected list.
QList<int> idsOf(const mb::storage::StorageListMetaData& metaData) {
    QList<int> ids;
    for (const auto& entry : metaData.getEntries())
        ids << entry.getId()->getId();
    return ids;
}

// A list holding a single screw of the given weight; id 0 lets the store pick the id, as listIds
// shows.
mb::storage::ScrewList screwList(int id, double weight) {
    mb::storage::ScrewList list;
    list.getId()->setId(uint16_t(id));
    mb::storage::Screw screw;
    screw.setWeight(weight);
    list.insertScrew(screw);
    return list;
}

} // namespace

class tst_ManualBalancingStore : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void initialStore() {
        const ManualBalancingStore store;
        // Slot 1 starts current, slot 15 has only a generated name, and every slot up to
        // SLOT_COUNT passes the validator.
        QCOMPARE(store.currentId(), 1);
        QCOMPARE(store.current().getName(), std::string("Two planes, weights"));
        QCOMPARE(store.current().getMeasurementTime(), 2000u);
        QCOMPARE(store.slot(2).getName(), std::string("One plane, screws"));
        QCOMPARE(int(store.slot(2).getPlane1()->getScrewCompensationSettings()->getNumberOfHoles()), 24);
        QCOMPARE(store.slot(15).getName(), std::string("Settings 15"));
        for (int id = 1; id <= ManualBalancingStore::SLOT_COUNT; ++id)
            QVERIFY2(!store.settingsRefusal(store.slot(id)), qPrintable(QString::number(id)));
        QCOMPARE(idsOf(store.screwListMetaData()), (QList<int>{1, 2}));
        QCOMPARE(idsOf(store.deltaListMetaData()), (QList<int>{1, 2}));
        QCOMPARE(store.screwList(1)->getScrews().front().getName(), std::string("M5 0.34 g"));
        // The unknown fixed-weights id 9 gives an empty list rather than a failure.
        QCOMPARE(store.fixedWeightsOf(1), mb::FixedWeightsList::defaultList());
        QCOMPARE(store.fixedWeightsOf(2).getWeights().size(), size_t(6));
        QVERIFY(store.fixedWeightsOf(9).getWeights().empty());
        QCOMPARE(store.deltaList(2)->getEntries().back().getValue(), 60u);
        // Unused results compare equal to a default-constructed record.
        QVERIFY(store.cycleResults(3) == mb::CycleResults());
    }

    void settingsChange_data() {
        QTest::addColumn<Change>("change");
        QTest::addColumn<bool>("stored");
        // The refused rows mark edges the validator rejects: 1499 and 15001 ms, tolerance 0,
        // target 101, angle 181, 37 holes, 4 screws, list ids 0 and 9, and direction 2.
        QTest::newRow("valid") << Change([](mb::Settings& s) { s.setRotationSpeedTolerance(100); }) << true;
        QTest::newRow("tolerance 0") << Change([](mb::Settings& s) { s.setRotationSpeedTolerance(0); })
                                     << false;
        QTest::newRow("1499 ms") << Change([](mb::Settings& s) { s.setMeasurementTime(1499); }) << false;
        QTest::newRow("15001 ms") << Change([](mb::Settings& s) { s.setMeasurementTime(15001); }) << false;
        QTest::newRow("unknown method")
            << Change([](mb::Settings& s) { s.setBalancingMethod(mb::eUnknownBalancing); }) << false;
        // The plane count must match the method: two-plane needs plane 2 and one-plane must not
        // have it, so only changing both together is stored.
        QTest::newRow("two planes without plane 2")
            << Change([](mb::Settings& s) { s.removePlane2(); }) << false;
        QTest::newRow("one plane with plane 2")
            << Change([](mb::Settings& s) { s.setBalancingMethod(mb::eSinglePlaneBalancing); }) << false;
        QTest::newRow("one plane") << Change([](mb::Settings& s) {
            s.setBalancingMethod(mb::eSinglePlaneBalancing);
            s.removePlane2();
        }) << true;
        QTest::newRow("plane without part")
            << Change([](mb::Settings& s) { s.getPlane2()->getCompensation().clear(); }) << false;
        QTest::newRow("target 101") << Change([](mb::Settings& s) { s.getPlane1()->setTargetUnbalance(101); })
                                    << false;
        QTest::newRow("angle 181") << Change([](mb::Settings& s) {
            s.getPlane1()->getWeightCompensationSettings()->setAngleCoveredByWeight(181);
        }) << false;
        QTest::newRow("37 holes") << Change([](mb::Settings& s) {
            s.getPlane2()->getScrewCompensationSettings()->setNumberOfHoles(37);
        }) << false;
        QTest::newRow("4 screws") << Change([](mb::Settings& s) {
            s.getPlane2()->getScrewCompensationSettings()->setNumberOfScrews(4);
        }) << false;
        QTest::newRow("screws on list 2") << Change([](mb::Settings& s) {
            s.getPlane2()->getScrewCompensationSettings()->setScrewListId(2);
        }) << true;
        QTest::newRow("unknown screw list") << Change([](mb::Settings& s) {
            s.getPlane2()->getScrewCompensationSettings()->setScrewListId(9);
        }) << false;
        QTest::newRow("no delta list") << Change([](mb::Settings& s) {
            s.getPlane1()->getWeightCompensationSettings()->setTestUnbalanceDeltaListId(0);
        }) << false;
        QTest::newRow("direction 2") << Change([](mb::Settings& s) {
            s.setRotationDirection(mb::Rotation(2));
        }) << false;
    }

    // A valid record goes into the slot of its id, which becomes current; anything else changes nothing.
    void settingsChange() {
        QFETCH(Change, change);
        QFETCH(bool, stored);
        ManualBalancingStore store;
        // Slot 5 is not current, so a refused change leaves currentId at 1 and an accepted one
        // moves it to 5.
        mb::Settings settings = store.slot(5);
        change(settings);
        const mb::Settings before = store.slot(5);
        const char* refusal = store.changeSettings(settings);
        QCOMPARE(refusal == nullptr, stored);
        QCOMPARE(store.currentId(), stored ? 5 : 1);
        QVERIFY(store.slot(5) == (stored ? settings : before));
    }

    void switchSettings() {
        ManualBalancingStore store;
        // 15 is taken; 16 and 0 are refused, and currentId stays 15.
        QVERIFY(!store.switchSettings(15));
        QCOMPARE(store.currentId(), 15);
        QVERIFY(store.switchSettings(16));
        QVERIFY(store.switchSettings(0));
        QCOMPARE(store.currentId(), 15);
    }

    // The missing-list fault only renames a screw list; it never turns a weight part into screws.
    void slot3ListKeepsAnotherPart() {
        ManualBalancingStore store;
        // Id 9 names no screw list, yet the setter still writes it into slot 3's plane 1 screw
        // settings.
        store.setSlot3ScrewList(9);
        QCOMPARE(store.slot(3).getPlane1()->getScrewCompensationSettings()->getScrewListId(), 9);
        mb::Settings weights = store.slot(1);
        weights.getId()->setId(3);
        // Storing slot 1's weights record under id 3 replaces slot 3 entirely, and setting the
        // slot 3 list afterwards leaves it equal to that record.
        QVERIFY(!store.changeSettings(weights));
        store.setSlot3ScrewList(2);
        QCOMPARE(store.slot(3), weights);
    }

    void listIds() {
        ManualBalancingStore store;
        mb::storage::ScrewList added = screwList(0, 0.5);
        // Id 0 gets the lowest unused id: 3 here, with lists 1 and 2, and later 4, not 8, once 1,
        // 2, 3 and 7 exist.
        QVERIFY(!store.addScrewList(added));
        QCOMPARE(int(added.getId()->getId()), 3);
        mb::storage::ScrewList kept = screwList(7, 0.5);
        // A free nonzero id is kept as given; an id already taken is refused.
        QVERIFY(!store.addScrewList(kept));
        QCOMPARE(int(kept.getId()->getId()), 7);
        mb::storage::ScrewList taken = screwList(1, 0.5);
        QVERIFY(store.addScrewList(taken));
        mb::storage::ScrewList next = screwList(0, 0.5);
        QVERIFY(!store.addScrewList(next));
        QCOMPARE(int(next.getId()->getId()), 4);
        QCOMPARE(idsOf(store.screwListMetaData()), (QList<int>{1, 2, 3, 4, 7}));

        QVERIFY(store.deleteScrewList(1)); // slot 2 uses it
        QVERIFY(store.deleteScrewList(2)); // slot 3 uses it
        // The unknown id 9 is refused too; only list 3, which no slot uses, is deleted.
        QVERIFY(store.deleteScrewList(9));
        QVERIFY(!store.deleteScrewList(3));
        // Changing a deleted list is refused; changing list 4 replaces its screw, so its weight
        // goes from 0.5 to 0.75.
        QVERIFY(store.changeScrewList(screwList(3, 0.5)));
        QVERIFY(!store.changeScrewList(screwList(4, 0.75)));
        QCOMPARE(store.screwList(4)->getScrews().front().getWeight(), 0.75);
    }

    void listContents_data() {
        QTest::addColumn<double>("screwWeight");
        QTest::addColumn<bool>("screwTaken");
        // A screw weight must be above zero: 0.1 g is taken, while 0 and -1 g are refused.
        QTest::newRow("0.1 g") << 0.1 << true;
        QTest::newRow("0 g") << 0.0 << false;
        QTest::newRow("-1 g") << -1.0 << false;
    }

    void listContents() {
        QFETCH(double, screwWeight);
        QFETCH(bool, screwTaken);
        ManualBalancingStore store;
        mb::storage::ScrewList list = screwList(0, screwWeight);
        QCOMPARE(store.addScrewList(list) == nullptr, screwTaken);

        mb::TestUnbalanceDeltaList deltas;
        deltas.setEntry(10, 20);
        // Delta list ids are counted apart from screw lists: the new delta list gets 3 whichever
        // screw row ran.
        QVERIFY(!store.addDeltaList(deltas));
        QCOMPARE(int(deltas.getId()->getId()), 3);
        deltas.clearEntries();
        deltas.setEntry(5, 20); // no key 0
        // A list without key 0 is refused; with key 0, the value 180 is refused and 179 is
        // accepted.
        QVERIFY(store.changeDeltaList(deltas));
        deltas.setEntry(0, 180);
        QVERIFY(store.changeDeltaList(deltas));
        deltas.setEntry(0, 179);
        QVERIFY(!store.changeDeltaList(deltas));
        QVERIFY(store.deleteDeltaList(2)); // slot 3 uses it
        QVERIFY(!store.deleteDeltaList(3));
    }
};

QTEST_GUILESS_MAIN(tst_ManualBalancingStore)
#include "tst_manualbalancingstore.moc"
