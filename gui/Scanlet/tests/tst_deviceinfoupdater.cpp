/*
 * Tests DeviceInfoUpdater with a QX5200NetFinder. The updater asks the finder to search for a held
 * record, collects matching answers within a time window and then emits deviceInfoUpdated once or
 * notFound. Most cases inject answers by emitting the finder's newDeviceFound signal from timers.
 * Records use addresses from this test's loopback block, and each answer's search port marks a
 * distinct path. One case runs a simulated unit on loopback to check a real search round trip.
 */
#include "scanlet/DeviceInfoUpdater.h"
#include "scanlet/qx5200/QX5200NetFinder.h"

#include "testsupport/LoopbackBlock.h"
#include "testsupport/MemoryAppender.h"

#include "unitsim/UnitSimulator.h"

#include <QElapsedTimer>
#include <QSignalSpy>
#include <QTest>
#include <QTimer>

using namespace quorix::Scanlet;
using quorix::Simulator::UnitProfile;
using quorix::Simulator::UnitSimulator;
using quorix::testsupport::LoopbackBlock;

namespace {

// host picks an address in this test's loopback block, and searchPort makes each answer's single
// path distinct; the device socket always uses port 42000.
DeviceInfoPtr record(int host, const QString& mac, quint16 searchPort) {
    DeviceInfoPtr info(new DeviceInfo);
    info->setDeviceFamily(DeviceInfo::FamilyQX5200);
    info->setDeviceIP(LoopbackBlock::forThisTest().address(host));
    info->setMacAddress(mac);
    info->appendSearchResponseInfo(SearchResponseInfo(NetworkAddressInfo(),
                                                      SocketAddress(QHostAddress::LocalHost, searchPort),
                                                      SocketAddress(info->getDeviceIP(), 42000)));
    return info;
}

} // namespace

class tst_DeviceInfoUpdater : public QObject {
    Q_OBJECT

private Q_SLOTS:
    // Debug level is captured so that debug entries count too.
    void initTestCase() { m_log = quorix::testsupport::configureQuietLogging(log4cxx::Level::getDebug()); }
    // The log is cleared per case so counts only reflect that case.
    void init() { m_log->clear(); }

    void silentUnitIsNotFound() {
        QX5200NetFinder finder;
        DeviceInfoUpdater updater(&finder);
        QSignalSpy notFound(&updater, &DeviceInfoUpdater::notFound);
        QSignalSpy updated(&updater, &DeviceInfoUpdater::deviceInfoUpdated);
        const DeviceInfoPtr held = record(10, QStringLiteral("00:1b:2c:00:00:0a"), 1);
        updater.updateDeviceInfo(held);
        // A non-null record initializes the finder on demand, which nullRecordIsNotFound
        // contrasts.
        QVERIFY(finder.isInitialized());
        QVERIFY(notFound.wait(3000));
        QCOMPARE(updated.count(), 0);
        QCOMPARE(updater.getDeviceInfo(), held);
        // The updater changes the held object itself: after notFound its search responses are
        // cleared.
        QVERIFY(!held->hasSearchResponseInfos());
    }

    void threeAnswersGiveOneUpdate() {
        QX5200NetFinder finder;
        DeviceInfoUpdater updater(&finder);
        QSignalSpy notFound(&updater, &DeviceInfoUpdater::notFound);
        QSignalSpy updated(&updater, &DeviceInfoUpdater::deviceInfoUpdated);
        const QString mac = QStringLiteral("00:1b:2c:00:00:0b");
        updater.updateDeviceInfo(record(11, mac, 1));
        const DeviceInfoPtrList answers = {record(11, mac, 2), record(11, mac, 3), record(11, mac, 4)};
        // Answers fire at 0, 50 and 100 ms, each capturing its own record by value.
        for (int index = 0; index < answers.size(); ++index)
            QTimer::singleShot(50 * index, &finder, [&finder, answer = answers.at(index)] {
                Q_EMIT finder.newDeviceFound(answer);
            });
        QVERIFY(updated.wait(3000));
        // Waiting 300 ms more makes sure no second update follows the first.
        QTest::qWait(300);
        QCOMPARE(updated.count(), 1);
        QCOMPARE(notFound.count(), 0);
        const DeviceInfoPtr result = updated.at(0).at(0).value<DeviceInfoPtr>();
        // The last answer object is reported, carrying all three paths newest first; the held
        // record's port-1 path is not among them.
        QCOMPARE(result, answers.at(2));
        QList<quint16> searchPorts;
        for (const SearchResponseInfo& info : result->getSearchResponseInfos())
            searchPorts.append(info.searchSocket().port());
        QCOMPARE(searchPorts, (QList<quint16>{4, 3, 2}));
    }

    // Answers that keep coming do not hold the update back: it comes at the end of the window that the
    // first answer opened.
    void endlessAnswersGiveAnUpdateInTime() {
        QX5200NetFinder finder;
        DeviceInfoUpdater updater(&finder);
        QSignalSpy updated(&updater, &DeviceInfoUpdater::deviceInfoUpdated);
        const QString mac = QStringLiteral("00:1b:2c:00:00:0e");
        updater.updateDeviceInfo(record(14, mac, 1));
        QTimer answers;
        quint16 port = 2;
        connect(&answers, &QTimer::timeout, &finder,
                [&] { Q_EMIT finder.newDeviceFound(record(14, mac, port++)); });
        QElapsedTimer clock;
        clock.start();
        answers.start(10);
        QVERIFY(updated.wait(3000));
        const qint64 elapsed = clock.elapsed();
        answers.stop();
        // Four collection windows is the upper bound that proves the steady stream did not extend
        // the window.
        QVERIFY2(elapsed < 4 * DeviceInfoUpdater::COLLECT_RESULTS_TIMEOUT_IN_MS,
                 qPrintable(QString::number(elapsed)));
        const DeviceInfoPtr result = updated.at(0).at(0).value<DeviceInfoPtr>();
        const QList<SearchResponseInfo> paths = result->getSearchResponseInfos();
        // Several paths were gathered, but never more than MAX_PATHS.
        QVERIFY2(paths.size() > 1 && paths.size() <= DeviceInfoUpdater::MAX_PATHS,
                 qPrintable(QString::number(paths.size())));
    }

    void anotherUnitsAnswerIsIgnored() {
        QX5200NetFinder finder;
        DeviceInfoUpdater updater(&finder);
        QSignalSpy notFound(&updater, &DeviceInfoUpdater::notFound);
        QSignalSpy updated(&updater, &DeviceInfoUpdater::deviceInfoUpdated);
        const DeviceInfoPtr held = record(12, QStringLiteral("00:1b:2c:00:00:0c"), 1);
        updater.updateDeviceInfo(held);
        // This answer has a different address and MAC, so it is dropped and the search ends in
        // notFound.
        Q_EMIT finder.newDeviceFound(record(13, QStringLiteral("00:1b:2c:00:00:0d"), 2));
        QVERIFY(notFound.wait(3000));
        QCOMPARE(updated.count(), 0);
        QCOMPARE(updater.getDeviceInfo(), held);
        // Dropping the foreign answer logs exactly one entry at some level.
        QCOMPARE(m_log->countOn("quorix.Scanlet.DeviceInfoUpdater"), 1);
    }

    void nullRecordIsNotFound() {
        QX5200NetFinder finder;
        DeviceInfoUpdater updater(&finder);
        QSignalSpy notFound(&updater, &DeviceInfoUpdater::notFound);
        // A null record gives notFound at once, without waiting, plus a warning, and the finder is
        // never initialized.
        updater.updateDeviceInfo(DeviceInfoPtr());
        QCOMPARE(notFound.count(), 1);
        QVERIFY2(m_log->contains("WARN", "quorix.Scanlet.DeviceInfoUpdater", "no device info to update"),
                 m_log->dump().c_str());
        QVERIFY(!finder.isInitialized());
    }

    void refreshesARealUnit() {
        UnitProfile profile = UnitProfile::forUnit(0);
        // Address 20 in the block keeps the simulated unit apart from the hosts used by the other
        // cases, and the name proves the data came from the unit.
        profile.address = LoopbackBlock::forThisTest().address(20);
        profile.name = QStringLiteral("REFRESHED");
        UnitSimulator unit(profile);
        QVERIFY2(unit.start(), qPrintable(unit.errorString()));

        QX5200NetFinder finder;
        DeviceInfoUpdater updater(&finder);
        QSignalSpy updated(&updater, &DeviceInfoUpdater::deviceInfoUpdated);
        DeviceInfoPtr held(new DeviceInfo);
        // The held record carries only IP and MAC, with no search paths.
        held->setDeviceIP(profile.address);
        held->setMacAddress(profile.macAddress);
        updater.updateDeviceInfo(held);
        QVERIFY(updated.wait(3000));
        const DeviceInfoPtr result = updated.at(0).at(0).value<DeviceInfoPtr>();
        QCOMPARE(result->getDeviceName(), QStringLiteral("REFRESHED"));
        QCOMPARE(result->getDeviceIP(), profile.address);
        QCOMPARE(result->getSearchResponseInfos().size(), 1);
        // The unit's single answer arrives from the configurator UDP port at the unit's address.
        QCOMPARE(result->getSearchResponseInfos().at(0).deviceSocket(),
                 SocketAddress(profile.address, QX5200_DEVICE_CONFIGURATOR_UDP_PORT));
        // One update must send exactly one search request.
        QCOMPARE(unit.searchRequests(), 1);
    }

private:
    quorix::testsupport::MemoryAppenderPtr m_log;
};

QTEST_GUILESS_MAIN(tst_DeviceInfoUpdater)
#include "tst_deviceinfoupdater.moc"
