/*
 * Tests the Scanlet's search cycles with a FakeFinder, which records the timeouts it is asked for
 * and emits whatever list the test hands to report(). A cycle is a sendSearchRequest on the
 * Scanlet followed by report on the finder. The Scanlet compares that list with the previous
 * cycle's units and emits foundDevicesChanged (added, removed) and searchResultReceived only when
 * they differ. The tests show that a unit is identified by family and address, and hostsOf reads
 * the host number back from the low byte of uniqueId. Further tests cover joined and timed-out
 * searches, out-of-range lookups, missing finders, and ScanletComposite's init, fan-out and done.
 */
#include "scanlet/Scanlet.h"
#include "scanlet/ScanletComposite.h"

#include "testsupport/LoopbackBlock.h"
#include "testsupport/MemoryAppender.h"

#include <QSignalSpy>
#include <QTest>

using namespace quorix::Scanlet;
using quorix::testsupport::LoopbackBlock;

namespace {

// A finder that reports what the test hands it.
class FakeFinder : public ScanletInterface {
    Q_OBJECT
public:
    using ScanletInterface::ScanletInterface;
    using ScanletInterface::sendSearchRequest;

    // Counts the calls and returns initResult, so a test can make one finder's init fail.
    bool init() override {
        ++initCalls;
        return initResult;
    }
    // Records the timeout instead of searching; nothing is reported until report() is called.
    void sendSearchRequest(quint32 timeout) override { timeouts.append(timeout); }
    // The emit happens on the calling thread, so the Scanlet handles the list before report
    // returns.
    void report(const DeviceInfoPtrList& devices) { Q_EMIT searchResultReceived(devices); }

    bool initResult = true;
    int initCalls = 0;
    QList<quint32> timeouts;
};

// A new valid QX5200 record at block address host; two calls with the same host give two objects
// for one unit.
DeviceInfoPtr unit(int host) {
    DeviceInfoPtr record(new DeviceInfo);
    record->setDeviceFamily(DeviceInfo::FamilyQX5200);
    record->setDeviceIP(LoopbackBlock::forThisTest().address(host));
    record->setValid(true);
    return record;
}

DeviceInfoPtrList units(const QList<int>& hosts) {
    DeviceInfoPtrList records;
    for (int host : hosts)
        records.append(unit(host));
    return records;
}

// Sorted so that comparisons ignore the order in which records were listed.
QList<int> hostsOf(const DeviceInfoPtrList& records) {
    QList<int> hosts;
    for (const DeviceInfoPtr& record : records)
        hosts.append(int(record->uniqueId() & 0xFF));
    std::sort(hosts.begin(), hosts.end());
    return hosts;
}

} // namespace

class tst_Scanlet : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void initTestCase() { m_log = quorix::testsupport::configureQuietLogging(log4cxx::Level::getDebug()); }
    void init() { m_log->clear(); }

    void cycles_data() {
        QTest::addColumn<QList<int>>("previous");
        QTest::addColumn<QList<int>>("current");
        QTest::addColumn<QList<int>>("added");
        QTest::addColumn<QList<int>>("removed");

        // Numbers are hosts. B' is a new object for host 2, which counts as neither added nor
        // removed.
        QTest::newRow("A, B then B', C")
            << QList<int>{1, 2} << QList<int>{2, 3} << QList<int>{3} << QList<int>{1};
        QTest::newRow("same units again: no signal")
            << QList<int>{1, 2} << QList<int>{2, 1} << QList<int>() << QList<int>();
        QTest::newRow("address changed") << QList<int>{7} << QList<int>{8} << QList<int>{8} << QList<int>{7};
        // Two objects for one unit: both are listed as added.
        QTest::newRow("one unit through two paths")
            << QList<int>() << QList<int>{5, 5} << QList<int>{5, 5} << QList<int>();
        QTest::newRow("all gone") << QList<int>{4, 6} << QList<int>() << QList<int>() << QList<int>{4, 6};
    }

    // Two search cycles; the second one's notices are checked.
    void cycles() {
        QFETCH(QList<int>, previous);
        QFETCH(QList<int>, current);
        QFETCH(QList<int>, added);
        QFETCH(QList<int>, removed);

        FakeFinder finder;
        Scanlet scanlet;
        scanlet.setScanlet(&finder);
        QVERIFY(scanlet.init());
        const DeviceInfoPtrList first = units(previous);
        // The first cycle fills the found list; its notices are emitted before the spies exist.
        scanlet.sendSearchRequest(300);
        finder.report(first);

        QSignalSpy changed(&scanlet, &Scanlet::foundDevicesChanged);
        QSignalSpy results(&scanlet, &Scanlet::searchResultReceived);
        const DeviceInfoPtrList second = units(current);
        scanlet.sendSearchRequest(300);
        finder.report(second);

        // Signals fire only when something was added or removed.
        const bool notice = !added.isEmpty() || !removed.isEmpty();
        QCOMPARE(changed.count(), notice ? 1 : 0);
        QCOMPARE(results.count(), notice ? 1 : 0);
        if (notice) {
            const auto addedRecords = changed.at(0).at(0).value<DeviceInfoPtrList>();
            const auto removedRecords = changed.at(0).at(1).value<DeviceInfoPtrList>();
            QCOMPARE(hostsOf(addedRecords), added);
            QCOMPARE(hostsOf(removedRecords), removed);
            for (const DeviceInfoPtr& record : addedRecords)
                QVERIFY(second.contains(record));
            for (const DeviceInfoPtr& record : removedRecords) {
                QVERIFY(first.contains(record));
                // A record that leaves the list is marked invalid.
                QVERIFY(!record->valid());
            }
            // The result carries the whole current list, duplicates included.
            QCOMPARE(results.at(0).at(0).value<DeviceInfoPtrList>().size(), current.size());
        }
        // The found list holds the latest cycle's objects, sorted by unit.
        QCOMPARE(scanlet.getNumberFoundDevices(), quint16(current.size()));
        QList<int> foundHosts;
        // The list holds this cycle's objects, not the previous cycle's objects for equal units.
        for (quint16 index = 0; index < scanlet.getNumberFoundDevices(); ++index) {
            QVERIFY(second.contains(scanlet.getDeviceAt(index)));
            foundHosts.append(int(scanlet.getDeviceAt(index)->uniqueId() & 0xFF));
        }
        QList<int> sortedCurrent = current;
        std::sort(sortedCurrent.begin(), sortedCurrent.end());
        QCOMPARE(foundHosts, sortedCurrent);
        // Every current record stays valid, including those that match a previous unit.
        for (const DeviceInfoPtr& record : second)
            QVERIFY(record->valid());
    }

    void samePointerTwiceIsOneEntry() {
        FakeFinder finder;
        Scanlet scanlet;
        scanlet.setScanlet(&finder);
        QVERIFY(scanlet.init());
        QSignalSpy changed(&scanlet, &Scanlet::foundDevicesChanged);
        const DeviceInfoPtr record = unit(9);
        scanlet.sendSearchRequest();
        // The same pointer twice counts once, unlike two objects for one unit.
        finder.report({record, record});
        QCOMPARE(scanlet.getNumberFoundDevices(), quint16(1));
        QCOMPARE(scanlet.getDevice(record->uniqueId()), record);
        QCOMPARE(changed.count(), 1);
        QCOMPARE(changed.at(0).at(0).value<DeviceInfoPtrList>(), DeviceInfoPtrList{record});
    }

    // The family is part of the unit: the same address in the other family is another unit.
    void otherFamilyAtTheSameAddress() {
        FakeFinder finder;
        Scanlet scanlet;
        scanlet.setScanlet(&finder);
        QVERIFY(scanlet.init());
        const DeviceInfoPtr before = unit(3);
        scanlet.sendSearchRequest();
        finder.report({before});
        QSignalSpy changed(&scanlet, &Scanlet::foundDevicesChanged);
        const DeviceInfoPtr after = unit(3);
        after->setDeviceFamily(DeviceInfo::FamilyQX4200);
        scanlet.sendSearchRequest();
        finder.report({after});
        QCOMPARE(changed.count(), 1);
        QCOMPARE(changed.at(0).at(0).value<DeviceInfoPtrList>(), DeviceInfoPtrList{after});
        QCOMPARE(changed.at(0).at(1).value<DeviceInfoPtrList>(), DeviceInfoPtrList{before});
    }

    // A slot of foundDevicesChanged may start the next cycle; the result still names this cycle's units.
    void nextSearchFromTheChangeSlot() {
        FakeFinder finder;
        Scanlet scanlet;
        scanlet.setScanlet(&finder);
        QVERIFY(scanlet.init());
        connect(&scanlet, &Scanlet::foundDevicesChanged, &scanlet,
                [&scanlet] { scanlet.sendSearchRequest(); });
        QSignalSpy results(&scanlet, &Scanlet::searchResultReceived);
        scanlet.sendSearchRequest();
        finder.report(units({1, 2}));
        QCOMPARE(results.count(), 1);
        QCOMPARE(hostsOf(results.at(0).at(0).value<DeviceInfoPtrList>()), QList<int>({1, 2}));
        // The slot's request reached the finder as a second search.
        QCOMPARE(finder.timeouts.size(), 2);
    }

    // A request while a search runs joins it; the next search from idle compares with the units of the
    // cycle the joined search closed.
    void overlappingRequestJoinsTheRunningSearch() {
        FakeFinder finder;
        Scanlet scanlet;
        scanlet.setScanlet(&finder);
        QVERIFY(scanlet.init());
        QSignalSpy changed(&scanlet, &Scanlet::foundDevicesChanged);
        scanlet.sendSearchRequest();
        finder.report(units({1, 2}));
        // Starts a second search with the default window.
        scanlet.sendSearchRequest();
        // Arrives while that search runs and joins it, so the finder never sees a 500 ms request.
        scanlet.sendSearchRequest(500);
        QCOMPARE(finder.timeouts, (QList<quint32>{2000, 2000}));
        finder.report({});
        // The first cycle added hosts 1 and 2, and the joined cycle removes both.
        QCOMPARE(changed.count(), 2);
        QCOMPARE(hostsOf(changed.at(1).at(1).value<DeviceInfoPtrList>()), QList<int>({1, 2}));
        QCOMPARE(scanlet.getNumberFoundDevices(), quint16(0));
    }

    // A finder that never reports holds later searches back only until its deadline.
    void silentFinderDoesNotBlockTheNextSearch() {
        FakeFinder finder;
        Scanlet scanlet;
        scanlet.setScanlet(&finder);
        QVERIFY(scanlet.init());
        scanlet.sendSearchRequest(10);
        // Joins the first search, so the finder is asked only once.
        scanlet.sendSearchRequest(10);
        QCOMPARE(finder.timeouts.size(), 1);
        // Waits past the deadline, grace period included, with a 50 ms margin.
        QTest::qWait(2 * 10 + Scanlet::SEARCH_RESULT_GRACE_MS + 50);
        // After the deadline a new request is sent to the finder again.
        scanlet.sendSearchRequest(10);
        QCOMPARE(finder.timeouts.size(), 2);
    }

    void lookupsOutOfRange() {
        FakeFinder finder;
        Scanlet scanlet;
        scanlet.setScanlet(&finder);
        QVERIFY(scanlet.init());
        // Index 0 of an empty list gives a null pointer and logs an error containing "impossible".
        QVERIFY(scanlet.getDeviceAt(0).isNull());
        QVERIFY2(m_log->contains("ERROR", "quorix.Scanlet.Scanlet", "impossible"), m_log->dump().c_str());
        QVERIFY(scanlet.getDevice(12345).isNull());
    }

    void missingFinders() {
        Scanlet scanlet;
        // With no finder set, init fails with a warning.
        QVERIFY(!scanlet.init());
        QVERIFY2(m_log->contains("WARN", "quorix.Scanlet.Scanlet", "no device finder present"),
                 m_log->dump().c_str());
        ScanletComposite composite;
        QVERIFY(!composite.init());
        QVERIFY2(m_log->contains("WARN", "quorix.Scanlet.ScanletComposite", "no device finders present"),
                 m_log->dump().c_str());
    }

    void compositeInitialisesEveryFinder() {
        FakeFinder failing;
        failing.initResult = false;
        FakeFinder working;
        ScanletComposite composite;
        composite.addScanlet(&failing);
        composite.addScanlet(&working);
        // One failing finder fails the composite's init, but every finder is still initialised
        // exactly once.
        QVERIFY(!composite.init());
        QCOMPARE(failing.initCalls, 1);
        QCOMPARE(working.initCalls, 1);
        QCOMPARE(m_log->count("WARN", "quorix.Scanlet.ScanletComposite",
                              "device finder (FakeFinder) - init failed"),
                 1);

        // Both finders still search and pass their lists through unchanged.
        QSignalSpy results(&composite, &ScanletComposite::searchResultReceived);
        composite.sendSearchRequest(500);
        QCOMPARE(failing.timeouts, QList<quint32>{500});
        QCOMPARE(working.timeouts, QList<quint32>{500});
        const DeviceInfoPtrList list = units({1, 1});
        working.report(list);
        QCOMPARE(results.count(), 1);
        QCOMPARE(results.at(0).at(0).value<DeviceInfoPtrList>(), list);

        // After done() the finders are no longer heard.
        composite.done();
        // After done() a report no longer reaches the composite's signal.
        working.report(list);
        QCOMPARE(results.count(), 1);
    }

    void defaultSearchTakes2000Ms() {
        FakeFinder finder;
        ScanletComposite composite;
        composite.addScanlet(&finder);
        Scanlet scanlet;
        scanlet.setScanlet(&composite);
        QVERIFY(scanlet.init());
        // No argument: the default timeout passes through the composite unchanged to the finder.
        scanlet.sendSearchRequest();
        QCOMPARE(finder.timeouts, QList<quint32>{ScanletInterface::SEARCH_TIMEOUT_IN_MILLISECONDS});
        QCOMPARE(ScanletInterface::SEARCH_TIMEOUT_IN_MILLISECONDS, 2000u);
    }

private:
    quorix::testsupport::MemoryAppenderPtr m_log;
};

QTEST_GUILESS_MAIN(tst_Scanlet)
#include "tst_scanlet.moc"
