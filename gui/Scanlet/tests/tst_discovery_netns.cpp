// Real broadcast discovery inside network namespaces that tools/netns-run creates for this test: the
// finder runs in the pc namespace, simulated units run in unit namespaces, linked per test case.
#include "device/DeviceManager.h"
#include "scanlet/Scanlet.h"
#include "scanlet/qx5200/QX5200NetFinder.h"

#include "testsupport/MemoryAppender.h"
#include "testsupport/NetnsTopologies.h"
#include "testsupport/NetnsTopology.h"
#include "testsupport/NetworkNamespaceScope.h"

#include "unitsim/UnitSimulator.h"

#include <QElapsedTimer>
#include <QProcess>
#include <QSignalSpy>
#include <QTest>

#include <memory>
#include <vector>

#include <signal.h>
#include <sys/resource.h>

using namespace quorix::Scanlet;
using quorix::Application::DeviceManager;
using quorix::Simulator::NetworkPolicy;
using quorix::Simulator::UnitProfile;
using quorix::Simulator::UnitSimulator;
using quorix::testsupport::NetnsTopologies;
using quorix::testsupport::NetnsTopology;
using quorix::testsupport::NetworkNamespaceScope;

namespace {

// Passed to sendSearchRequest() by search(), which then waits this long plus 5000 ms for the
// result signal.
constexpr quint32 SEARCH_MS = 1000;
// plantScale() starts this many units in one namespace and needs 300 × 4 + 128 = 1328 file
// descriptors.
constexpr int PLANT_UNITS = 300;
// Each unit: control server, data, configuration and broadcast sockets.
constexpr rlim_t DESCRIPTORS_PER_UNIT = 4;
// Added to the units' descriptors when plantScale() compares its need with the process limit.
constexpr rlim_t RESERVED_DESCRIPTORS = 128;

// Builds an address from a literal, so the tests can write dotted quads.
QHostAddress address(const char* text) {
    return QHostAddress(QLatin1String(text));
}

// One search; the records found, in arrival order.
DeviceInfoPtrList search(QX5200NetFinder& finder, quint32 timeout = SEARCH_MS) {
    // The spy is attached before the request goes out, so a result cannot be emitted unobserved.
    QSignalSpy results(&finder, &QX5200NetFinder::searchResultReceived);
    finder.sendSearchRequest(timeout);
    // If no result arrives within the timeout plus 5000 ms, the empty list is returned and the
    // caller's size checks fail.
    if (!results.wait(int(timeout) + 5000))
        return {};
    // Only the first emission's first argument is read; any later emissions are ignored.
    return results.at(0).at(0).value<DeviceInfoPtrList>();
}

// Returns a pointer into records, valid only while that list lives, to the first record whose
// first search response came through the named interface; null when none did.
const DeviceInfoPtr* findPath(const DeviceInfoPtrList& records, const QString& interfaceName) {
    for (const DeviceInfoPtr& record : records) {
        const QList<SearchResponseInfo>& paths = record->getSearchResponseInfos();
        // Records without responses are skipped, and only the first path of each record is
        // compared.
        if (!paths.isEmpty() && paths.at(0).networkAddressInfo().networkInterface().name() == interfaceName)
            return &record;
    }
    return nullptr;
}

// The finder with the device manager on it, as the application chains them. Searches may be sent
// through the finder itself: the chain sees every result.
struct ManagedFinder {
    // Members are destroyed in reverse order: manager, then scanlet, then this finder, so the
    // finder outlives both objects that are handed pointers to it.
    QX5200NetFinder finder;
    quorix::Scanlet::Scanlet scanlet;
    DeviceManager manager;

    // Wires the finder into the scanlet and the scanlet into the manager, then returns the
    // scanlet's init() result; call it once, before any search.
    bool init() {
        scanlet.setScanlet(&finder);
        manager.setScanlet(&scanlet);
        return scanlet.init();
    }
};

} // namespace

// Each case builds its own links on the fresh topology that init() creates; cleanup() destroys the
// units before that topology.
class tst_DiscoveryNetns : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void initTestCase();
    void init();
    void cleanup();

    void twoNetworks();
    void unitOnTwoNetworks();
    void unitInAForeignSubnet();
    void twoPcAddressesInOneSubnet();
    void allowList_data();
    void allowList();
    void programInAPeerNamespace();
    void plantScale();

private:
    // A unit started inside ns, listening on the broadcast addresses; null on failure (reason in m_error).
    UnitSimulator* startUnit(const QString& ns, const UnitProfile& profile, const QStringList& networks,
                             const QList<QHostAddress>& broadcasts);
    QString unitNamespace(int index) const { return m_topology->unitNamespaces().value(index); }

    quorix::testsupport::MemoryAppenderPtr m_log;
    std::unique_ptr<NetnsTopology> m_topology;
    std::vector<std::unique_ptr<UnitSimulator>> m_units;
    QString m_error;
};

void tst_DiscoveryNetns::initTestCase() {
    // Nothing is sent before this check: only in a namespace of its own may the finder see more than lo.
    QString reason;
    // The check comes before anything is sent; the test case stops here when it fails.
    QVERIFY2(NetnsTopology::verifyIsolated(&reason), qPrintable(reason));
    // twoNetworks and allowList place units in unit namespaces 0 and 1.
    QVERIFY2(NetnsTopology().unitNamespaces().size() >= 2, "needs two unit namespaces (--units 2)");
    // The empty value leaves discovery unrestricted and overrides any value inherited from the
    // environment.
    qputenv("QUORIX_DISCOVERY_INTERFACES", QByteArray());
    // Log events are kept in memory at DEBUG, so allowList can read the finder's warnings.
    m_log = quorix::testsupport::configureQuietLogging(log4cxx::Level::getDebug());
}

void tst_DiscoveryNetns::init() {
    // Each case sees only its own log events.
    m_log->clear();
    m_topology = std::make_unique<NetnsTopology>();
}

void tst_DiscoveryNetns::cleanup() {
    // Objects queued for deferred deletion are destroyed before the units and the topology go.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    m_units.clear();
    m_topology.reset();
    // allowList changes the variable; the next case starts from the empty value again.
    qputenv("QUORIX_DISCOVERY_INTERFACES", QByteArray());
}

UnitSimulator* tst_DiscoveryNetns::startUnit(const QString& ns, const UnitProfile& profile,
                                             const QStringList& networks,
                                             const QList<QHostAddress>& broadcasts) {
    // The scope stays alive across start() and listenBroadcast(), so the unit's sockets are opened
    // while it is active.
    NetworkNamespaceScope scope(ns);
    if (!scope.isActive()) {
        m_error = scope.errorString();
        return nullptr;
    }
    NetworkPolicy policy;
    for (const QString& network : networks)
        policy.allowNetwork(network);
    auto unit = std::make_unique<UnitSimulator>(profile);
    unit->setNetworkPolicy(policy);
    bool ok = unit->start();
    // Because of the short-circuit, no further broadcast address is tried after a failure, and
    // errorString() reports the first failure.
    for (const QHostAddress& broadcast : broadcasts)
        ok = ok && unit->listenBroadcast(broadcast);
    // A unit that failed is destroyed here, when its unique_ptr goes out of scope, and is never
    // stored.
    if (!ok) {
        m_error = unit->errorString();
        return nullptr;
    }
    // m_units owns the unit; the returned pointer stays valid until cleanup().
    m_units.push_back(std::move(unit));
    return m_units.back().get();
}

// Takes forUnit(index)'s defaults and replaces only the address and the prefix length.
static UnitProfile profileAt(int index, const char* ip, int prefixLength) {
    UnitProfile profile = UnitProfile::forUnit(index);
    profile.address = address(ip);
    profile.prefixLength = quint16(prefixLength);
    return profile;
}

// Each unit is reachable only through its own pc link, so each unit gets one request and the
// search returns one record per link.
void tst_DiscoveryNetns::twoNetworks() {
    QVERIFY2(NetnsTopologies::twoNetworks(*m_topology), qPrintable(m_topology->errorString()));
    UnitSimulator* first = startUnit(unitNamespace(0), profileAt(0, "10.231.1.2", 24), {"10.231.1.0/24"},
                                     {address("10.231.1.255")});
    QVERIFY2(first, qPrintable(m_error));
    UnitSimulator* second = startUnit(unitNamespace(1), profileAt(1, "10.231.2.2", 24), {"10.231.2.0/24"},
                                      {address("10.231.2.255")});
    QVERIFY2(second, qPrintable(m_error));

    QX5200NetFinder finder;
    QVERIFY(finder.init());
    const DeviceInfoPtrList found = search(finder);
    QCOMPARE(found.size(), 2);
    QCOMPARE(first->searchRequests(), 1);
    QCOMPARE(second->searchRequests(), 1);
    for (int network = 1; network <= 2; ++network) {
        const DeviceInfoPtr* record = findPath(found, QStringLiteral("qxpc%1").arg(network - 1));
        QVERIFY2(record, qPrintable(QStringLiteral("nothing found through qxpc%1").arg(network - 1)));
        const QHostAddress unitIp(QStringLiteral("10.231.%1.2").arg(network));
        const SearchResponseInfo path = (*record)->getSearchResponseInfos().at(0);
        QCOMPARE((*record)->getDeviceIP(), unitIp);
        // The pc address on that link must be both the interface entry and the search socket's
        // address.
        QCOMPARE(path.networkAddressInfo().networkAddressEntry().ip(),
                 QHostAddress(QStringLiteral("10.231.%1.1").arg(network)));
        QCOMPARE(path.searchSocket().ip(), QHostAddress(QStringLiteral("10.231.%1.1").arg(network)));
        QCOMPARE(path.deviceSocket(), SocketAddress(unitIp, QX5200_COMMUNICATION_UDP_PORT));
    }
}

void tst_DiscoveryNetns::unitOnTwoNetworks() {
    const QString unitNs = unitNamespace(0);
    QVERIFY2(m_topology->link(0, unitNs, "10.231.1.1/24", "10.231.1.2/24"),
             qPrintable(m_topology->errorString()));
    QVERIFY2(m_topology->link(1, unitNs, "10.231.2.1/24", QString()), qPrintable(m_topology->errorString()));
    QVERIFY2(m_topology->ip(unitNs, {"route", "add", "broadcast", "10.231.2.255", "dev", "qxu1", "table",
                                     "local", "proto", "kernel", "scope", "link", "src", "10.231.1.2"}),
             qPrintable(m_topology->errorString()));
    QVERIFY2(m_topology->ip(unitNs, {"route", "add", "10.231.2.0/24", "dev", "qxu1", "src", "10.231.1.2"}),
             qPrintable(m_topology->errorString()));
    UnitSimulator* unit =
        startUnit(unitNs, profileAt(0, "10.231.1.2", 24), {"10.231.1.0/24", "10.231.2.0/24"},
                  {address("10.231.1.255"), address("10.231.2.255")});
    QVERIFY2(unit, qPrintable(m_error));

    ManagedFinder chain;
    QVERIFY(chain.init());
    QSignalSpy changed(&chain.manager, &DeviceManager::devicesChanged);
    const DeviceInfoPtrList found = search(chain.finder);
    // One unit, two paths: one record per pc interface, both carrying the same unit IP.
    QCOMPARE(found.size(), 2);
    // The unit sees one request per network.
    QCOMPARE(unit->searchRequests(), 2);
    // The two records are distinct objects, not one record listed twice.
    QVERIFY(found.at(0) != found.at(1));
    QVERIFY(findPath(found, "qxpc0"));
    QVERIFY(findPath(found, "qxpc1"));
    for (const DeviceInfoPtr& record : found)
        QCOMPARE(record->getDeviceIP(), address("10.231.1.2"));
    // Both records name one unit: one device.
    QCOMPARE(changed.size(), 1);
    // The manager merges both records into one device.
    QCOMPARE(chain.manager.numberOfDevices(), 1u);
    QVERIFY(chain.manager.device(found.at(0)->uniqueId()));
    QCOMPARE(chain.manager.device(found.at(0)->uniqueId())->deviceName(), unit->profile().name);
}

void tst_DiscoveryNetns::unitInAForeignSubnet() {
    // Kept so the reverse-path sysctls below can be set in the pc namespace.
    const QString pc = m_topology->pcNamespace();
    QVERIFY2(NetnsTopologies::foreignSubnet(*m_topology), qPrintable(m_topology->errorString()));
    UnitSimulator* unit = startUnit(unitNamespace(0), profileAt(0, "192.168.50.10", 24),
                                    {"10.231.1.0/24", "192.168.50.0/24"}, {address("10.231.1.255")});
    QVERIFY2(unit, qPrintable(m_error));
    QX5200NetFinder finder;
    QVERIFY(finder.init());

    // Without reverse-path filtering on the pc the unit is found with its own address.
    const DeviceInfoPtrList found = search(finder);
    QCOMPARE(unit->searchRequests(), 1);
    QCOMPARE(found.size(), 1);
    QCOMPARE(found.at(0)->getDeviceIP(), address("192.168.50.10"));
    QCOMPARE(found.at(0)->getSearchResponseInfos().at(0).deviceSocket(),
             SocketAddress(address("192.168.50.10"), QX5200_COMMUNICATION_UDP_PORT));

    // Strict filtering drops the answer from an address the pc has no route to.
    for (const char* key : {"net.ipv4.conf.all.rp_filter", "net.ipv4.conf.qxpc0.rp_filter"})
        QVERIFY2(m_topology->sysctl(pc, key, "1"), qPrintable(m_topology->errorString()));
    // The unit still receives the request (the count reaches 2), so its answer is lost on the pc
    // side; search() returns empty whether the result is an empty list or never arrives.
    QVERIFY(search(finder).isEmpty());
    QCOMPARE(unit->searchRequests(), 2);
}

void tst_DiscoveryNetns::twoPcAddressesInOneSubnet() {
    QVERIFY2(m_topology->link(0, unitNamespace(0), "10.231.1.1/24", "10.231.1.2/24"),
             qPrintable(m_topology->errorString()));
    // A second pc address in the same subnet, on the same link.
    QVERIFY2(m_topology->ip(m_topology->pcNamespace(), {"addr", "add", "10.231.1.3/24", "dev", "qxpc0"}),
             qPrintable(m_topology->errorString()));
    UnitSimulator* unit = startUnit(unitNamespace(0), profileAt(0, "10.231.1.2", 24), {"10.231.1.0/24"},
                                    {address("10.231.1.255")});
    QVERIFY2(unit, qPrintable(m_error));
    QX5200NetFinder finder;
    QVERIFY(finder.init());
    QCOMPARE(finder.receiveBufferSizes().size(), 3); // lo, 10.231.1.1, 10.231.1.3
    const DeviceInfoPtrList found = search(finder);
    // With both addresses present, the unit sees a single request, and the answer is credited to
    // 10.231.1.1.
    QCOMPARE(unit->searchRequests(), 1);
    QCOMPARE(found.size(), 1);
    QCOMPARE(found.at(0)->getSearchResponseInfos().at(0).searchSocket().ip(), address("10.231.1.1"));
}

void tst_DiscoveryNetns::allowList_data() {
    // Columns: the allow-list value, the number of requests each unit must see, and the finder's
    // warnings in their logged order.
    QTest::addColumn<QString>("interfaces");
    QTest::addColumn<int>("firstRequests");
    QTest::addColumn<int>("secondRequests");
    QTest::addColumn<QStringList>("warnings");

    QTest::newRow("first network only") << "qxpc0" << 1 << 0 << QStringList();
    // An unknown name leaves no interface, so no unit is asked and two warnings are logged.
    QTest::newRow("unknown name only")
        << "nosuch0" << 0 << 0
        << QStringList{"discovery interface nosuch0 not found",
                       "no network interface left for discovery (QUORIX_DISCOVERY_INTERFACES=nosuch0)"};
}

void tst_DiscoveryNetns::allowList() {
    QFETCH(QString, interfaces);
    QFETCH(int, firstRequests);
    QFETCH(int, secondRequests);
    QFETCH(QStringList, warnings);

    QVERIFY2(NetnsTopologies::twoNetworks(*m_topology), qPrintable(m_topology->errorString()));
    UnitSimulator* first = startUnit(unitNamespace(0), profileAt(0, "10.231.1.2", 24), {"10.231.1.0/24"},
                                     {address("10.231.1.255")});
    QVERIFY2(first, qPrintable(m_error));
    UnitSimulator* second = startUnit(unitNamespace(1), profileAt(1, "10.231.2.2", 24), {"10.231.2.0/24"},
                                      {address("10.231.2.255")});
    QVERIFY2(second, qPrintable(m_error));

    // Set before the finder is built and initialised; cleanup() clears it again.
    qputenv("QUORIX_DISCOVERY_INTERFACES", interfaces.toUtf8());
    QX5200NetFinder finder;
    QVERIFY(finder.init());
    const DeviceInfoPtrList found = search(finder);
    QCOMPARE(first->searchRequests(), firstRequests);
    QCOMPARE(second->searchRequests(), secondRequests);
    // Only the first unit can answer, so the record count equals its request count.
    QCOMPARE(found.size(), firstRequests);
    QStringList logged;
    // Collects only WARN lines from the finder's logger, trimmed and in order; the exact
    // comparison fails on any extra warning.
    for (const auto& event : m_log->events()) {
        if (event.level == "WARN" && event.logger == "quorix.Scanlet.QX5200NetFinder")
            logged.append(QString::fromStdString(event.message).trimmed());
    }
    QCOMPARE(logged, warnings);
}

// Runs the simulator as a separate process inside the unit namespace through "ip netns exec", with
// discovery and command handling switched off by its flags.
void tst_DiscoveryNetns::programInAPeerNamespace() {
    QVERIFY2(m_topology->link(0, unitNamespace(0), "10.231.1.1/24", "10.231.1.2/24"),
             qPrintable(m_topology->errorString()));
    QProcess program;
    program.setProcessChannelMode(QProcess::SeparateChannels);
    program.start(QStringLiteral("ip"),
                  {"netns", "exec", unitNamespace(0), QStringLiteral(QX5200_SIM_PATH), "--ip", "10.231.1.2",
                   "--prefix", "24", "--allow-network", "10.231.1.0/24", "--listen-broadcast", "10.231.1.255",
                   "--no-discovery", "--no-commands"});
    QVERIFY2(program.waitForStarted(), qPrintable(program.errorString()));
    QByteArray output;
    // The exact line the program prints on stdout when it is ready, including the newline; output
    // is gathered until it appears, because it may arrive in pieces.
    const QByteArray ready = "ready: 1 units on 10.231.1.2 to 10.231.1.2\n";
    // Stops as soon as the line is seen, or after 10 s without new output.
    while (!output.contains(ready) && program.waitForReadyRead(10000))
        output += program.readAllStandardOutput();
    // On failure, the program's stderr becomes the message.
    QVERIFY2(output.contains(ready), program.readAllStandardError().constData());

    QX5200NetFinder finder;
    QVERIFY(finder.init());
    const DeviceInfoPtrList found = search(finder);
    QCOMPARE(found.size(), 1);
    QCOMPARE(found.at(0)->getDeviceIP(), address("10.231.1.2"));
    QCOMPARE(found.at(0)->getDeviceName(), QStringLiteral("SIM1"));

    ::kill(pid_t(program.processId()), SIGTERM);
    // After SIGTERM the program must exit normally with code 0 within 10 s.
    QVERIFY(program.waitForFinished(10000));
    QCOMPARE(program.exitStatus(), QProcess::NormalExit);
    QCOMPARE(program.exitCode(), 0);
}

void tst_DiscoveryNetns::plantScale() {
    rlimit limit{};
    QVERIFY(::getrlimit(RLIMIT_NOFILE, &limit) == 0);
    // Raises the soft limit to the hard limit; the comparison below then checks the hard limit.
    limit.rlim_cur = limit.rlim_max;
    QVERIFY(::setrlimit(RLIMIT_NOFILE, &limit) == 0);
    const rlim_t needed = PLANT_UNITS * DESCRIPTORS_PER_UNIT + RESERVED_DESCRIPTORS;
    // An unlimited hard limit always suffices; otherwise, below 1328 the case is skipped rather
    // than failed.
    if (limit.rlim_cur != RLIM_INFINITY && limit.rlim_cur < needed)
        QSKIP(qPrintable(QStringLiteral("%1 units need %2 file descriptors, the hard limit is %3")
                             .arg(PLANT_UNITS)
                             .arg(needed)
                             .arg(limit.rlim_cur)));

    const QString unitNs = unitNamespace(0);
    QVERIFY2(m_topology->link(0, unitNs, "10.231.0.1/16", QString()), qPrintable(m_topology->errorString()));
    const QHostAddress first = address("10.231.1.1");
    QStringList commands;
    for (int index = 0; index < PLANT_UNITS; ++index)
        commands.append(
            QStringLiteral("addr add %1/16 dev qxu0").arg(UnitProfile::unitAddress(first, index).toString()));
    // All 300 "addr add" commands run in one batch in the unit namespace.
    QVERIFY2(m_topology->ipBatch(unitNs, commands), qPrintable(m_topology->errorString()));
    for (int index = 0; index < PLANT_UNITS; ++index) {
        UnitProfile profile = UnitProfile::forUnit(index);
        profile.address = UnitProfile::unitAddress(first, index);
        profile.prefixLength = 16;
        // Only the search path is measured here: no streams.
        profile.monitoringModules = 0;
        // All units share one namespace, allow the whole /16 and listen on its broadcast
        // 10.231.255.255.
        QVERIFY2(startUnit(unitNs, profile, {"10.231.0.0/16"}, {address("10.231.255.255")}),
                 qPrintable(m_error));
    }
    // Only warnings are kept during the search; DEBUG logging is restored at the end of the case.
    m_log = quorix::testsupport::configureQuietLogging(log4cxx::Level::getWarn());

    ManagedFinder chain;
    QVERIFY(chain.init());
    QX5200NetFinder& finder = chain.finder;
    QSignalSpy changed(&chain.manager, &DeviceManager::devicesChanged);
    QElapsedTimer clock;
    qint64 lastAnswerMs = -1;
    // Overwritten on every new device, so it ends as the time of the last one; it stays -1 if none
    // arrives.
    connect(&finder, &QX5200NetFinder::newDeviceFound, this,
            [&clock, &lastAnswerMs] { lastAnswerMs = clock.elapsed(); });
    QSignalSpy results(&finder, &QX5200NetFinder::searchResultReceived);
    clock.start();
    finder.sendSearchRequest();
    // The default search timeout plus 10 s is allowed for the result.
    QVERIFY(results.wait(int(ScanletInterface::SEARCH_TIMEOUT_IN_MILLISECONDS) + 10000));
    const DeviceInfoPtrList found = results.at(0).at(0).value<DeviceInfoPtrList>();
    qInfo("%d of %d units answered; the last answer came %lld ms after the search; receive buffer %d bytes",
          int(found.size()), PLANT_UNITS, static_cast<long long>(lastAnswerMs),
          finder.receiveBufferSizes().value(1));
    QCOMPARE(found.size(), PLANT_UNITS);
    QSet<quint32> ids;
    for (const DeviceInfoPtr& record : found)
        ids.insert(record->uniqueId());
    // Collecting the ids in a set proves that all 300 records have different uniqueId() values.
    QCOMPARE(ids.size(), PLANT_UNITS);
    // The devices are created in slices over the following turns, each slice announced.
    QTRY_COMPARE(chain.manager.numberOfDevices(), unsigned(PLANT_UNITS));
    // Rounds up: a turn size of 128, for instance, gives (300 + 127) / 128 = 3 announcements at
    // least.
    QVERIFY(changed.size() >=
            (PLANT_UNITS + DeviceManager::DEVICES_PER_TURN - 1) / DeviceManager::DEVICES_PER_TURN);
    for (const quint32 id : std::as_const(ids))
        QVERIFY(chain.manager.device(id));
    m_log = quorix::testsupport::configureQuietLogging(log4cxx::Level::getDebug());
}

// Runs with a QCoreApplication only, without a GUI application object.
QTEST_GUILESS_MAIN(tst_DiscoveryNetns)
#include "tst_discovery_netns.moc"
