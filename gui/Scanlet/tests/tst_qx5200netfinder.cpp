/*
 * Tests the QX5200 finder against simulated units on this test's loopback block. A broadcast
 * search should reach a DiscoveryResponder over the interface named by
 * QUORIX_DISCOVERY_INTERFACES, while a directed request reaches one UnitSimulator or a plain UDP
 * socket. Each test builds its own finder, calls init(), and watches two signals:
 * searchResultReceived, one list per broadcast search, and newDeviceFound, one record per accepted
 * answer. The log lines captured by the shared MemoryAppender are checked as well, and init()
 * clears that log so each test sees only its own lines. initTestCase requires the interface
 * variable to be lo and runs QUORIX_SKIP_IF_SEARCH_PORT_BUSY before any test.
 */
#include "scanlet/Scanlet.h"
#include "scanlet/ScanletComposite.h"
#include "scanlet/qx5200/QX5200NetFinder.h"

#include "testsupport/LoopbackBlock.h"
#include "testsupport/MemoryAppender.h"
#include "testsupport/SearchPort.h"

#include "unitsim/DiscoveryResponder.h"
#include "unitsim/SearchResponder.h"
#include "unitsim/UnitSimulator.h"

#include <QNetworkDatagram>
#include <QNetworkProxy>
#include <QSignalSpy>
#include <QTest>
#include <QUdpSocket>

#include <memory>
#include <vector>

using namespace quorix::Scanlet;
using quorix::Simulator::DiscoveryResponder;
using quorix::Simulator::FailureMode;
using quorix::Simulator::SearchResponder;
using quorix::Simulator::UnitProfile;
using quorix::Simulator::UnitSimulator;
using quorix::testsupport::LoopbackBlock;

Q_DECLARE_METATYPE(quorix::Simulator::FailureMode)

namespace {

// Search window for the broadcast searches here; the finder's INFO and WARN lines quote it, which
// is why the expected texts read "within 300 ms".
constexpr quint32 SHORT_SEARCH_MS = 300;
// Linux's default receive buffer limit doubled: what a socket gets without a raised net.core.rmem_max.
constexpr int DEFAULT_GRANTED_BUFFER = 425984;

// The lines of one level and logger, without their block indentation.
QStringList linesOf(const quorix::testsupport::MemoryAppender& log, const std::string& level,
                    const std::string& logger) {
    QStringList lines;
    // Level and logger must both match exactly, and the message is trimmed, so callers compare
    // against the bare text even when the line was logged indented.
    for (const auto& event : log.events()) {
        if (event.level == level && event.logger == logger)
            lines.append(QString::fromStdString(event.message).trimmed());
    }
    return lines;
}

// Whole-line equality after trimming, not a prefix test; badAnswers uses startsWith on linesOf
// where only the start of a line is fixed.
bool hasLine(const quorix::testsupport::MemoryAppender& log, const std::string& level,
             const std::string& logger, const QString& line) {
    return linesOf(log, level, logger).contains(line);
}

// The most answers reported while the event loop delivered one event (a socket's or a timer's).
class TurnCounter : public QObject {
public:
    int longest = 0;

    // Runs once per newDeviceFound. m_current counts answers since the filter last saw an event,
    // and longest keeps the maximum, so a value above MAX_DATAGRAMS_PER_TURN means one event
    // delivered more answers than the limit.
    void count() { longest = qMax(longest, ++m_current); }

protected:
    // Installed on the application, it sees each event before it is delivered and resets the
    // per-event count; returning false lets the event through unchanged.
    bool eventFilter(QObject*, QEvent*) override {
        m_current = 0;
        return false;
    }

private:
    int m_current = 0;
};

// The profile of unit index host - 1, moved to address host of this test's block; for example,
// profileOn(2) uses unit 1's profile at block address 2.
UnitProfile profileOn(int host) {
    UnitProfile profile = UnitProfile::forUnit(host - 1);
    profile.address = LoopbackBlock::forThisTest().address(host);
    return profile;
}

} // namespace

class tst_QX5200NetFinder : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void initTestCase() {
        m_log = quorix::testsupport::configureQuietLogging(log4cxx::Level::getDebug());
        // Discovery must be limited to loopback, because the path checks below expect interface lo
        // and 127.0.0.1.
        QCOMPARE(qEnvironmentVariable("QUORIX_DISCOVERY_INTERFACES"), QStringLiteral("lo"));
        QUORIX_SKIP_IF_SEARCH_PORT_BUSY();
    }
    void init() { m_log->clear(); }

    void searchGoesToLoopbackAndRecordsThePath() {
        const UnitProfile profile = profileOn(2);
        DiscoveryResponder responder;
        responder.addProfile(&profile);
        QVERIFY2(responder.start(), qPrintable(responder.errorString()));

        QX5200NetFinder finder;
        QVERIFY(finder.init());
        QSignalSpy results(&finder, &QX5200NetFinder::searchResultReceived);
        QSignalSpy found(&finder, &QX5200NetFinder::newDeviceFound);
        // A 300 ms broadcast search; the result list is emitted when the window closes, so waiting
        // on it also covers the responder's answer.
        finder.sendSearchRequest(SHORT_SEARCH_MS);
        QVERIFY(results.wait(3000));
        QCOMPARE(responder.searchRequests(), 1);
        QCOMPARE(found.count(), 1);
        const auto devices = results.at(0).at(0).value<DeviceInfoPtrList>();
        QCOMPARE(devices.size(), 1);
        const DeviceInfoPtr device = devices.at(0);
        QVERIFY(device->valid());
        QCOMPARE(device->getDeviceFamily(), DeviceInfo::FamilyQX5200);
        QCOMPARE(device->getDeviceIP(), profile.address);
        QCOMPARE(device->getDeviceName(), profile.name);
        QCOMPARE(device->getMacAddress(), profile.macAddress);
        QCOMPARE(device->getSerialNumber(), profile.serialNumber);
        QCOMPARE(device->getArticleNumber(), profile.articleNumber);
        QCOMPARE(device->getBundleVersionString(), profile.bundleVersion);
        QCOMPARE(device->getSearchResponseInfos().size(), 1);
        const SearchResponseInfo path = device->getSearchResponseInfos().at(0);
        QCOMPARE(path.networkAddressInfo().networkInterface().name(), QStringLiteral("lo"));
        QCOMPARE(path.networkAddressInfo().networkAddressEntry().ip(), QHostAddress(QHostAddress::LocalHost));
        QCOMPARE(path.searchSocket().ip(), QHostAddress(QHostAddress::LocalHost));
        QCOMPARE(path.deviceSocket(), SocketAddress(QHostAddress::LocalHost, QX5200_COMMUNICATION_UDP_PORT));
        // The search socket's port is chosen at bind time, so the expected text takes it from the
        // recorded path; on failure the whole log is printed.
        QVERIFY2(hasLine(*m_log, "DEBUG", "quorix.Scanlet.QX5200NetFinder",
                         QStringLiteral("sent search request from 127.0.0.1:%1 to 127.0.0.1:42001")
                             .arg(path.searchSocket().port())),
                 m_log->dump().c_str());
        QVERIFY(hasLine(*m_log, "INFO", "quorix.Scanlet.QX5200NetFinder",
                        "search request done => 1 module(s) found within 300 ms"));
    }

    // Each row gives the unit's failure mode, its bundle version and the one log line expected
    // (level, logger, start of text); recorded says whether a device record still results. A %1 in
    // the prefix is replaced by the unit's address in badAnswers.
    void badAnswers_data() {
        QTest::addColumn<FailureMode>("mode");
        QTest::addColumn<QString>("bundle");
        QTest::addColumn<QString>("level");
        QTest::addColumn<QString>("logger");
        QTest::addColumn<QString>("linePrefix");
        QTest::addColumn<bool>("recorded");

        const QString finder = QStringLiteral("quorix.Scanlet.QX5200NetFinder");
        const QString foreign = QStringLiteral("received a message from %1:42001 on 127.0.0.1:");
        const QString undecodable =
            QStringLiteral("device info could not be extracted from search response message");
        QTest::newRow("short") << FailureMode::SearchShort << "6.1.0"
                               << "WARN" << finder << foreign << false;
        QTest::newRow("wrong sub type") << FailureMode::SearchWrongSubType << "6.1.0"
                                        << "WARN" << finder << foreign << false;
        QTest::newRow("truncated body") << FailureMode::SearchTruncated << "6.1.0"
                                        << "WARN" << finder << undecodable << false;
        QTest::newRow("header without body") << FailureMode::SearchHeaderOnly << "6.1.0"
                                             << "WARN" << finder << undecodable << false;
        // An empty bundle still yields a record at version 0.0.0, and the empty prefix demands
        // that no warning is logged.
        QTest::newRow("empty bundle")
            << FailureMode::Normal << "" << QString() << QString() << QString() << true;
        // An unparseable bundle also yields a record at 0.0.0, but adds exactly one warning.
        QTest::newRow("unparseable bundle")
            << FailureMode::Normal << "6.x"
            << "WARN" << finder << "could not parse bundle verison: could not parse version string" << true;
    }

    // Directed requests to a unit of this test's block: its answers reach the finder at once.
    void badAnswers() {
        QFETCH(FailureMode, mode);
        QFETCH(QString, bundle);
        QFETCH(QString, level);
        QFETCH(QString, logger);
        QFETCH(QString, linePrefix);
        QFETCH(bool, recorded);

        UnitProfile profile = profileOn(30);
        profile.bundleVersion = bundle;
        UnitSimulator unit(profile);
        unit.setFailureMode(mode);
        QVERIFY2(unit.start(), qPrintable(unit.errorString()));
        QX5200NetFinder finder;
        QVERIFY(finder.init());
        QSignalSpy found(&finder, &QX5200NetFinder::newDeviceFound);
        // Cleared after the unit started and the finder initialised, so only lines caused by the
        // directed request are counted.
        m_log->clear();
        // A directed request to the unit's own address and port; its answer is handled at once,
        // with no search window.
        finder.sendSearchRequest(profile.address, QX5200_COMMUNICATION_UDP_PORT);
        // QTRY_ polls while running the event loop, which is what lets the request be sent and
        // served meanwhile.
        QTRY_COMPARE(unit.searchRequests(), 1);
        if (recorded) {
            QTRY_COMPARE(found.count(), 1);
            QCOMPARE(found.at(0).at(0).value<DeviceInfoPtr>()->getBundleVersionString(),
                     QStringLiteral("0.0.0"));
        } else {
            // Wait for the finder's rejection line, then allow any stray newDeviceFound 100 ms to
            // appear before asserting that none did.
            QTRY_VERIFY(m_log->countOn(logger.toStdString()) > 0);
            QTest::qWait(100);
            QCOMPARE(found.count(), 0);
        }
        // Exactly the expected warning, or none.
        const QString prefix = linePrefix.contains(QLatin1String("%1"))
                                   ? linePrefix.arg(profile.address.toString())
                                   : linePrefix;
        // Counts WARN lines from every logger, so a second warning anywhere fails the row; a row
        // with an empty prefix requires zero.
        int warnings = 0;
        for (const auto& event : m_log->events())
            warnings += event.level == "WARN" ? 1 : 0;
        QVERIFY2(warnings == (prefix.isEmpty() ? 0 : 1), m_log->dump().c_str());
        if (!prefix.isEmpty()) {
            const QStringList lines = linesOf(*m_log, level.toStdString(), logger.toStdString());
            // Exactly one line of that level and logger, beginning with the prefix; the rest of
            // the text, such as the receiving port, varies.
            QVERIFY2(lines.size() == 1 && lines.at(0).startsWith(prefix), m_log->dump().c_str());
        }
    }

    // Sub type 0x0801, body length 0, no record: no unit, whoever sends it.
    void bareHeaderIsNoRecord() {
        const QByteArray header = QByteArray::fromHex("20000801000000000100");
        QVERIFY(QX5200NetFinder::isSearchResponse(header));
        // The header passes isSearchResponse, yet without a body extraction yields nothing.
        QVERIFY(!QX5200NetFinder::extractDeviceInfo(header));
    }

    void lateAnswerIsDropped() {
        UnitProfile profile = profileOn(3);
        UnitSimulator unit(profile);
        // The unit answers 350 ms after the request, past the 300 ms window, so its answer arrives
        // after the result list was emitted.
        unit.setFailureMode(FailureMode::SearchLate);
        unit.setSearchDelayMs(350);
        DiscoveryResponder responder;
        // The responder answers broadcasts with this unit's profile and failure settings, so the
        // late mode and delay apply to it.
        responder.addProfile(&unit.profile(), &unit.failures());
        QVERIFY2(responder.start(), qPrintable(responder.errorString()));

        QX5200NetFinder finder;
        QVERIFY(finder.init());
        QSignalSpy results(&finder, &QX5200NetFinder::searchResultReceived);
        QSignalSpy found(&finder, &QX5200NetFinder::newDeviceFound);
        finder.sendSearchRequest(SHORT_SEARCH_MS);
        QVERIFY(results.wait(3000));
        QVERIFY(results.at(0).at(0).value<DeviceInfoPtrList>().isEmpty());
        const QString late =
            QStringLiteral("datagram from 127.0.0.1 came in too late => ignore it because devices did not "
                           "respond within 300 ms");
        // The warning is logged only when the late datagram arrives, after the result, hence the
        // polling check.
        QTRY_VERIFY2(hasLine(*m_log, "WARN", "quorix.Scanlet.QX5200NetFinder", late), m_log->dump().c_str());
        QCOMPARE(found.count(), 0);
    }

    void noAnswerGivesAnEmptyList() {
        QX5200NetFinder finder;
        QVERIFY(finder.init());
        QSignalSpy results(&finder, &QX5200NetFinder::searchResultReceived);
        // No timeout is given, so the default window applies; the log line reports it as 2000 ms,
        // and the 5000 ms wait leaves margin above it.
        finder.sendSearchRequest();
        QVERIFY(results.wait(5000));
        QVERIFY(results.at(0).at(0).value<DeviceInfoPtrList>().isEmpty());
        QVERIFY2(hasLine(*m_log, "INFO", "quorix.Scanlet.QX5200NetFinder",
                         "search request done => 0 module(s) found within 2000 ms"),
                 m_log->dump().c_str());
    }

    void searchSocketsGetALargeReceiveBuffer() {
        QX5200NetFinder finder;
        QVERIFY(finder.init());
        // One size per search socket; with discovery limited to lo, exactly one is expected.
        const QList<int> sizes = finder.receiveBufferSizes();
        QCOMPARE(sizes.size(), 1);
        // The granted size must reach at least the default limit; the actual figure is printed for
        // the record.
        QVERIFY2(sizes.at(0) >= DEFAULT_GRANTED_BUFFER, qPrintable(QString::number(sizes.at(0))));
        qInfo("granted receive buffer of the search socket: %d bytes", sizes.at(0));
    }

    void directedAnswersAreReportedAndKept() {
        UnitProfile profile = profileOn(40);
        UnitSimulator unit(profile);
        // SearchTwice makes the unit answer the one request twice, and each answer becomes a
        // record of its own.
        unit.setFailureMode(FailureMode::SearchTwice);
        QVERIFY2(unit.start(), qPrintable(unit.errorString()));
        QX5200NetFinder finder;
        QVERIFY(finder.init());
        QSignalSpy found(&finder, &QX5200NetFinder::newDeviceFound);
        QSignalSpy results(&finder, &QX5200NetFinder::searchResultReceived);
        finder.sendSearchRequest(profile.address, QX5200_COMMUNICATION_UDP_PORT);
        QTRY_COMPARE(found.count(), 2);
        // Directed answers fire newDeviceFound right away but emit no result list; only the
        // broadcast search below does.
        QCOMPARE(results.count(), 0);
        // The next broadcast search reports them; nobody answers it.
        finder.sendSearchRequest(SHORT_SEARCH_MS);
        QVERIFY(results.wait(3000));
        const auto devices = results.at(0).at(0).value<DeviceInfoPtrList>();
        QCOMPARE(devices.size(), 2);
        // Two distinct objects for the same address: repeated answers are kept apart, not merged.
        QVERIFY(devices.at(0) != devices.at(1));
        QCOMPARE(devices.at(0)->getDeviceIP(), profile.address);
        QCOMPARE(devices.at(1)->getDeviceIP(), profile.address);
    }

    void doneFinderStaysDone() {
        QX5200NetFinder finder;
        QVERIFY(finder.init());
        // A second init on an initialised finder fails.
        QVERIFY(!finder.init());
        finder.done();
        // After done() no search socket is left, so no buffer sizes remain.
        QVERIFY(finder.receiveBufferSizes().isEmpty());
        // init after done() also fails, so a finished finder cannot be reused.
        QVERIFY(!finder.init());
    }

    void unknownInterfaceLeavesNothingToSearch() {
        // The variable is read during init, so it is restored right after init, before any
        // assertion can return early and leave it changed.
        const QByteArray saved = qgetenv("QUORIX_DISCOVERY_INTERFACES");
        qputenv("QUORIX_DISCOVERY_INTERFACES", "nosuch0");
        QX5200NetFinder finder;
        const bool initialised = finder.init();
        qputenv("QUORIX_DISCOVERY_INTERFACES", saved);
        // init succeeds even with no socket at all; the three log lines below give the reason.
        QVERIFY(initialised);
        QVERIFY(finder.receiveBufferSizes().isEmpty());
        const std::string logger = "quorix.Scanlet.QX5200NetFinder";
        QVERIFY(hasLine(*m_log, "INFO", logger,
                        "discovery restricted to interfaces nosuch0 (QUORIX_DISCOVERY_INTERFACES)"));
        QVERIFY(hasLine(*m_log, "WARN", logger, "discovery interface nosuch0 not found"));
        QVERIFY(hasLine(*m_log, "WARN", logger,
                        "no network interface left for discovery (QUORIX_DISCOVERY_INTERFACES=nosuch0)"));
        QSignalSpy results(&finder, &QX5200NetFinder::searchResultReceived);
        // A search with nothing to send on still closes its window with an empty list, and no send
        // is logged.
        finder.sendSearchRequest(SHORT_SEARCH_MS);
        QVERIFY(results.wait(3000));
        QVERIFY(results.at(0).at(0).value<DeviceInfoPtrList>().isEmpty());
        for (const QString& line : linesOf(*m_log, "DEBUG", logger))
            QVERIFY2(!line.startsWith(QLatin1String("sent search request")), qPrintable(line));
    }

    // A plant's answers to one search are all queued before the finder reads the first: they fit the
    // search socket's receive buffer, and the chain reports them in one notice.
    void burstOfAnswersIsFoundCompletely() {
        // 300 records, all answering the responder's single broadcast request.
        constexpr int UNITS = 300;
        // Only the records carry these addresses; nothing is bound to them.
        const QHostAddress first = LoopbackBlock::forThisTest().address(1);
        std::vector<UnitProfile> profiles;
        profiles.reserve(UNITS);
        for (int index = 0; index < UNITS; ++index) {
            UnitProfile profile = UnitProfile::forUnit(index);
            profile.address = UnitProfile::unitAddress(first, index);
            profiles.push_back(profile);
        }
        DiscoveryResponder responder;
        for (const UnitProfile& profile : profiles)
            responder.addProfile(&profile);
        QVERIFY2(responder.start(), qPrintable(responder.errorString()));

        QX5200NetFinder finder;
        ScanletComposite composite;
        // The finder sits in a composite under a Scanlet, so the whole chain must produce one
        // foundDevicesChanged notice for the burst.
        composite.addScanlet(&finder);
        Scanlet scanlet;
        scanlet.setScanlet(&composite);
        QVERIFY(scanlet.init());
        QSignalSpy changed(&scanlet, &Scanlet::foundDevicesChanged);
        QSignalSpy found(&finder, &QX5200NetFinder::newDeviceFound);
        scanlet.sendSearchRequest(SHORT_SEARCH_MS);
        // One notice that lists all 300 units as added and none as removed.
        QTRY_COMPARE_WITH_TIMEOUT(changed.count(), 1, 5000);
        QCOMPARE(found.count(), UNITS);
        QCOMPARE(changed.at(0).at(0).value<DeviceInfoPtrList>().size(), UNITS);
        QVERIFY(changed.at(0).at(1).value<DeviceInfoPtrList>().isEmpty());
        QCOMPARE(scanlet.getNumberFoundDevices(), quint16(UNITS));
        QCOMPARE(responder.searchRequests(), 1);
        scanlet.done();
    }

    // A peer floods the search socket: the finder reads a bounded number of datagrams per turn of the
    // event loop, and answers beyond the found list's bound build no record and reach nobody.
    void floodIsReadInTurns() {
        // A plain UDP socket on block address 50 sends the answers; NoProxy makes it bind and send
        // directly, without any application proxy.
        QUdpSocket peer;
        peer.setProxy(QNetworkProxy::NoProxy);
        QVERIFY2(peer.bind(LoopbackBlock::forThisTest().address(50), 0), qPrintable(peer.errorString()));
        QX5200NetFinder finder;
        QVERIFY(finder.init());
        constexpr int BOUND = 40;
        // The finder's search socket is where its directed request comes from.
        finder.sendSearchRequest(peer.localAddress(), peer.localPort());
        QVERIFY(peer.waitForReadyRead(3000));
        // The request's sender is the finder's search socket address and port, which the flood
        // targets.
        const QNetworkDatagram request = peer.receiveDatagram();
        QVERIFY(request.isValid());

        TurnCounter turns;
        QCoreApplication::instance()->installEventFilter(&turns);
        QSignalSpy found(&finder, &QX5200NetFinder::newDeviceFound);
        // Each found record raises the per-event count, while the spy keeps the total.
        connect(&finder, &QX5200NetFinder::newDeviceFound, &turns, &TurnCounter::count);
        // Raises the found-list bound to FLOOD, so the first phase drops nothing for being full.
        finder.setMaxFoundDevices(FLOOD);
        const QByteArray answer = SearchResponder::searchResponse(profileOn(51));
        int sent = 0;
        // Counts only the writes that sent the whole datagram; the kernel may still drop some on
        // receipt, so later checks do not expect all 600.
        for (int index = 0; index < FLOOD; ++index)
            sent += peer.writeDatagram(answer, request.senderAddress(), quint16(request.senderPort())) ==
                    answer.size();
        QCOMPARE(sent, FLOOD);
        // Whatever the kernel kept of the flood: more than one turn's worth.
        QTRY_VERIFY_WITH_TIMEOUT(found.size() > QX5200NetFinder::MAX_DATAGRAMS_PER_TURN, 5000);
        // Let the remaining queued datagrams drain before the filter is removed.
        QTest::qWait(200);
        QCoreApplication::instance()->removeEventFilter(&turns);
        QVERIFY2(turns.longest <= QX5200NetFinder::MAX_DATAGRAMS_PER_TURN,
                 qPrintable(QString::number(turns.longest)));

        // The bound: the rest is dropped before a record is built, with one line per second at most.
        const qsizetype before = found.size();
        // Leaves room for exactly BOUND more records: with 450 found, the bound becomes 490, and
        // of the 80 answers that follow only 40 become records.
        finder.setMaxFoundDevices(int(before) + BOUND);
        m_log->clear();
        // Twice the room is sent, so the later answers meet a full list.
        for (int index = 0; index < 2 * BOUND; ++index)
            peer.writeDatagram(answer, request.senderAddress(), quint16(request.senderPort()));
        QTRY_VERIFY(found.size() >= before + BOUND);
        QTest::qWait(200);
        // After a pause, the count has stopped exactly at the bound.
        QCOMPARE(found.size(), before + BOUND);
        // The drop warning names the bound and the peer's address and port.
        QVERIFY2(hasLine(*m_log, "WARN", "quorix.Scanlet.QX5200NetFinder",
                         QStringLiteral("found list full (%1 records): dropped the answer from %2:%3")
                             .arg(before + BOUND)
                             .arg(peer.localAddress().toString())
                             .arg(peer.localPort())),
                 m_log->dump().c_str());
    }

private:
    // Number of datagrams in the first phase, and the found-list bound set for it.
    static constexpr int FLOOD = 600;
    // Appender returned by configureQuietLogging at debug level; init() clears it before each
    // test.
    quorix::testsupport::MemoryAppenderPtr m_log;
};

// Runs under a QCoreApplication with no GUI, which the sockets, timers and application event
// filter need.
QTEST_GUILESS_MAIN(tst_QX5200NetFinder)
#include "tst_qx5200netfinder.moc"
