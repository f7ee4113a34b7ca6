// Real broadcasts on UDP 30718 inside network namespaces that tools/netns-run creates for this test: the
// finder runs in the pc namespace, the simulated adapters in the first unit namespace; the second unit
// namespace has lo only.
#include "scanlet/qx4200/QX4200NetFinder.h"

#include "testsupport/AssertionReasons.h"
#include "testsupport/MemoryAppender.h"
#include "testsupport/NetnsTopology.h"
#include "testsupport/NetworkNamespaceScope.h"

#include "unitsim/QX4200AdapterModel.h"

#include <QSignalSpy>
#include <QTest>

#include <algorithm>

#include <memory>
#include <vector>

using quorix::Scanlet::AdapterInformation;
using quorix::Scanlet::DeviceInfo;
using quorix::Scanlet::DeviceInfoPtrList;
using quorix::Scanlet::QX4200NetFinder;
using quorix::Scanlet::XPortConfiguration;
using quorix::Simulator::AdapterFailureMode;
using quorix::Simulator::AdapterProfile;
using quorix::Simulator::NetworkPolicy;
using quorix::Simulator::QX4200AdapterModel;
using quorix::testsupport::NetnsTopology;
using quorix::testsupport::NetworkNamespaceScope;

namespace {

// The finder's logger name; the log counts below are filtered on it.
const std::string FINDER_LOGGER = "quorix.Scanlet.QX4200NetFinder";
// Indices of the unit namespaces.
constexpr int ADAPTERS = 0;
// The second unit namespace, which has lo only.
constexpr int LOOPBACK_ONLY = 1;
// The unit side of link 0; init() puts every adapter address on it.
const QString ADAPTER_LINK = QStringLiteral("qxu0");
const QHostAddress PC_ADDRESS(QStringLiteral("10.231.1.1"));
// Added to qxu0 in init(); setIPAddress moves the adapter to this address.
const QHostAddress TEMPORARY_ADDRESS(QStringLiteral("10.231.1.50"));
// Passed as the first timeout to setTimeoutsForTesting by RecordingFinder.
constexpr int TEST_SHORT_TIMEOUT_MS = 150;
// Passed as the second timeout to setTimeoutsForTesting by RecordingFinder.
constexpr int TEST_TEMPORARY_IP_MS = 300;
// The limit used by every spy wait and QTRY check here.
constexpr int WAIT_MS = 5000;

QHostAddress adapterAddress(int index) {
    return QHostAddress(PC_ADDRESS.toIPv4Address() + 9 + quint32(index));
}

// Adds 99 + index: index 1 gives 10.231.1.101.
QHostAddress otherAddress(int index) {
    return QHostAddress(PC_ADDRESS.toIPv4Address() + 99 + quint32(index));
}

// Keeps what the finder reports through its hooks.
class RecordingFinder : public QX4200NetFinder {
public:
    explicit RecordingFinder(const QHostAddress& networkAdapterAddress)
        : QX4200NetFinder(0, networkAdapterAddress, QHostAddress(), 0, 1) {
        // The short timeouts let each test case finish within WAIT_MS.
        setTimeoutsForTesting(TEST_SHORT_TIMEOUT_MS, TEST_TEMPORARY_IP_MS);
    }

    // Each list grows in the order the hooks are called.
    QList<int> setupRecordResults;
    QList<QHostAddress> setupRecordAddresses;
    QList<XPortConfiguration> setupRecords;
    QList<int> setIPAddressResults;

private:
    // The result and the address are always stored, but a configuration only when one is passed,
    // so setupRecords may hold fewer entries than setupRecordResults.
    void OnQuerySetupRecord(int result, const XPortConfiguration* configuration,
                            const QHostAddress& address) override {
        setupRecordResults.append(result);
        setupRecordAddresses.append(address);
        if (configuration)
            setupRecords.append(*configuration);
    }
    void OnSetIPAddress(int result) override { setIPAddressResults.append(result); }
};

} // namespace

// The adapters run in unit namespace 0, and every finder except the loopback one runs in the pc
// namespace; each case gets a fresh log, topology and set of addresses.
class tst_QX4200NetFinderNetns : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void initTestCase() {
        // Nothing is sent before this check: only in a namespace of its own may the finder see more than lo.
        QString reason;
        QVERIFY2(NetnsTopology::verifyIsolated(&reason), qPrintable(reason));
        QVERIFY2(NetnsTopology().unitNamespaces().size() >= 2, "needs two unit namespaces (--units 2)");
        // Holds for the whole run; allowListRefusesOtherAddresses changes the value only around
        // its own init() call.
        qputenv("QUORIX_DISCOVERY_INTERFACES", "lo,qxpc0");
    }

    void init() {
        // A new appender for each case, so log counts cover only that case.
        m_log = quorix::testsupport::configureQuietLogging(log4cxx::Level::getDebug());
        m_topology = std::make_unique<NetnsTopology>();
        // Link 0 gets the pc address only; the unit side is addressed by the batch below.
        QVERIFY2(m_topology->link(0, unitNamespace(ADAPTERS), PC_ADDRESS.toString() + QStringLiteral("/24"),
                                  QString()),
                 qPrintable(m_topology->errorString()));
        QStringList commands{
            QStringLiteral("addr add %1/24 dev %2").arg(TEMPORARY_ADDRESS.toString(), ADAPTER_LINK)};
        for (int index = 1; index <= 4; ++index) {
            for (const QHostAddress& address : {adapterAddress(index), otherAddress(index)})
                commands << QStringLiteral("addr add %1/24 dev %2").arg(address.toString(), ADAPTER_LINK);
        }
        QVERIFY2(m_topology->ipBatch(unitNamespace(ADAPTERS), commands),
                 qPrintable(m_topology->errorString()));
    }

    void cleanup() {
        // The adapters are destroyed before the topology.
        m_adapters.clear();
        m_topology.reset();
    }

    void searchListsUnitAdapters() {
        // Adapters 1 and 2 answer as unit adapters, 3 as DX, and 4 with a type the finder does not
        // know.
        QX4200AdapterModel& x7 = startAdapter(1);
        QX4200AdapterModel& x8 = startAdapter(2);
        startAdapter(3); // DX
        startAdapter(4, AdapterFailureMode::UnknownType);
        std::unique_ptr<RecordingFinder> finder = startFinder(PC_ADDRESS);
        QVERIFY(finder);

        const DeviceInfoPtrList devices = search(*finder);
        // Only the two unit adapters become devices; the DX adapter and the unknown type do not.
        QCOMPARE(devices.size(), 2);
        QList<QHostAddress> addresses;
        for (const auto& device : devices) {
            QVERIFY(device->valid());
            QCOMPARE(device->getDeviceFamily(), DeviceInfo::FamilyQX4200);
            QCOMPARE(device->getDeviceAddress(), quint16(0));
            addresses << device->getDeviceIP();
        }
        std::sort(addresses.begin(), addresses.end(), [](const QHostAddress& a, const QHostAddress& b) {
            return a.toIPv4Address() < b.toIPv4Address();
        });
        QCOMPARE(addresses, (QList<QHostAddress>{adapterAddress(1), adapterAddress(2)}));

        // The DX adapter is listed with the two unit adapters; the unknown type is left out.
        QCOMPARE(finder->adapters().size(), 3);
        const auto proxy = std::find_if(finder->adapters().cbegin(), finder->adapters().cend(),
                                        [](const AdapterInformation& a) { return a.SoftwareType == "DX"; });
        QVERIFY(proxy != finder->adapters().cend());
        QCOMPARE(proxy->AdapterIP, adapterAddress(3));
        QCOMPARE(proxy->ProxyPort, quint16(8000));
        // The adapter entry records the pc address it was found through.
        QCOMPARE(proxy->NetworkAdapterAddress, PC_ADDRESS);
        // One line per answer: to the query and to its two retransmissions.
        const QString unknown =
            QStringLiteral("answer from unknown device %1 (type ZZ)").arg(adapterAddress(4).toString());
        QCOMPARE(m_log->count("INFO", FINDER_LOGGER, unknown.toStdString()), 3);
        // The query and its two retransmissions, each the 6-byte adapter query.
        QCOMPARE(x7.adapterQueries(), 3);
        QCOMPARE(x8.adapterQueries(), 3);
        // After the retransmissions the search ends and the finder is idle again.
        QCOMPARE(finder->GetState(), QX4200NetFinder::eIdle);

        // A second search reports its own adapters only.
        m_adapters.erase(m_adapters.begin());
        // Adapter 1 is gone; adapters 2, 3 and 4 still run, so only adapter 2 becomes a device.
        QCOMPARE(search(*finder).size(), 1);

        finder->done();
        // After done(), a further init() is expected to fail.
        QVERIFY(!finder->init());
    }

    void retransmissionFindsLateAdapter() {
        // This adapter stays silent to the first query and answers the second.
        QX4200AdapterModel& adapter = startAdapter(1, AdapterFailureMode::AnswerSecondQueryOnly);
        std::unique_ptr<RecordingFinder> finder = startFinder(PC_ADDRESS);
        QVERIFY(finder);
        const DeviceInfoPtrList devices = search(*finder);
        QCOMPARE(devices.size(), 1);
        QCOMPARE(devices.first()->getDeviceIP(), adapterAddress(1));
        // The finder still sends the third query after the answer, so the adapter counts 3.
        QCOMPARE(adapter.adapterQueries(), 3);
    }

    void queryConfiguration_data() {
        QTest::addColumn<int>("mode");
        QTest::addColumn<bool>("decoded");
        QTest::newRow("record") << int(AdapterFailureMode::Normal) << true;
        // A setup record one byte too short or too long is refused.
        QTest::newRow("119 bytes") << int(AdapterFailureMode::SetupRecord119) << false;
        QTest::newRow("121 bytes") << int(AdapterFailureMode::SetupRecord121) << false;
    }

    void queryConfiguration() {
        QFETCH(int, mode);
        QFETCH(bool, decoded);
        QX4200AdapterModel& adapter = startAdapter(2, AdapterFailureMode(mode));
        std::unique_ptr<RecordingFinder> finder = startFinder(PC_ADDRESS);
        QVERIFY(finder);

        QCOMPARE(finder->QueryConfiguration(adapterAddress(2)), 0);
        // The call returns at once; the result arrives later through OnQuerySetupRecord.
        QCOMPARE(finder->GetState(), QX4200NetFinder::eQuerySetupRecord);
        QTRY_COMPARE_WITH_TIMEOUT(finder->setupRecordResults.size(), 1, WAIT_MS);
        QCOMPARE(finder->setupRecordAddresses, QList<QHostAddress>{adapterAddress(2)});
        QCOMPARE(finder->GetState(), QX4200NetFinder::eIdle);
        // The adapter is asked exactly once, with no retry.
        QCOMPARE(adapter.setupRecordQueries(), 1);
        if (!decoded) {
            // A record that cannot be decoded is reported as -1, with one decode warning from the
            // configuration logger.
            QCOMPARE(finder->setupRecordResults, QList<int>{-1});
            QCOMPARE(m_log->count("WARN", "quorix.Scanlet.XPortConfiguration",
                                  "CXPortConfiguration::Decode failed"),
                     1);
            return;
        }
        QCOMPARE(finder->setupRecordResults, QList<int>{0});
        const XPortConfiguration& record = finder->setupRecords.constFirst();
        const AdapterProfile& profile = adapter.profile();
        QCOMPARE(record.ModuleIP, adapterAddress(2));
        // The /24 prefix of the adapter's network gives this mask.
        QCOMPARE(record.SubnetMask, QHostAddress(QStringLiteral("255.255.255.0")));
        QCOMPARE(record.GatewayIP, profile.gateway);
        QCOMPARE(record.Channel1.TerminalName, QString::fromLatin1(profile.channels[0].terminalName));
        QVERIFY(record.hasQuorixMarker());
        QCOMPARE(record.Channel1.OwnTCPPort, profile.channels[0].ownTcpPort);
        QCOMPARE(record.Channel1.LineSpeed, quorix::Scanlet::ChannelParameters::eSpeed9600);
        QCOMPARE(record.Channel2.OwnTCPPort, profile.channels[1].ownTcpPort);
        QCOMPARE(record.Channel2.LineSpeed, quorix::Scanlet::ChannelParameters::eSpeed115200);
    }

    void answerFromOtherAddressIsDropped() {
        startAdapter(1, AdapterFailureMode::AnswerFromOtherAddress);
        std::unique_ptr<RecordingFinder> finder = startFinder(PC_ADDRESS);
        QVERIFY(finder);
        QCOMPARE(finder->QueryConfiguration(adapterAddress(1)), 0);
        QTRY_COMPARE_WITH_TIMEOUT(finder->setupRecordResults.size(), 1, WAIT_MS);
        QCOMPARE(finder->setupRecordResults, QList<int>{-1});
        const std::string unexpected =
            QStringLiteral("UDP Data from unexpected IPAddress received: %1:30718 124 bytes")
                .arg(otherAddress(1).toString())
                .toStdString();
        // The drop is logged with the sender and the answer's size, 124 bytes.
        QVERIFY2(m_log->contains("WARN", FINDER_LOGGER, unexpected), m_log->dump().c_str());
        // The query then fails: the hook gets -1, and one failure line is logged.
        QCOMPARE(m_log->count("WARN", FINDER_LOGGER, "QueryConfiguration failed"), 1);
    }

    void setIPAddress_data() {
        QTest::addColumn<QByteArray>("terminalName");
        QTest::addColumn<QByteArray>("givenName");
        QTest::addColumn<int>("force");
        QTest::addColumn<bool>("accepted");
        // A terminal name like the maker's is accepted; a foreign one is refused unless forced or
        // given a new name.
        QTest::newRow("maker's unit") << QByteArray("QRXF0001") << QByteArray() << 0 << true;
        QTest::newRow("foreign") << QByteArray("LAB-PLC-3") << QByteArray() << 0 << false;
        QTest::newRow("foreign, forced") << QByteArray("LAB-PLC-3") << QByteArray() << 1 << true;
        QTest::newRow("foreign, name given")
            << QByteArray("LAB-PLC-3") << QByteArray("QRXF0009") << 0 << true;
    }

    // The address change cannot complete without a setup record encoder; the adapter is always put back.
    void setIPAddress() {
        QFETCH(QByteArray, terminalName);
        QFETCH(QByteArray, givenName);
        QFETCH(int, force);
        QFETCH(bool, accepted);
        // The adapter may only take the temporary address.
        AdapterProfile profile = adapterProfile(1);
        profile.channels[0].terminalName = terminalName;
        profile.assignableAddresses = {TEMPORARY_ADDRESS};
        QX4200AdapterModel& adapter = startAdapter(profile);
        std::unique_ptr<RecordingFinder> finder = startFinder(PC_ADDRESS);
        QVERIFY(finder);
        // The search provides the AdapterInformation that SetIPAddress needs.
        QCOMPARE(search(*finder).size(), 1);
        const AdapterInformation found = finder->adapters().constFirst();

        // An empty given name is passed as a null pointer.
        QCOMPARE(finder->SetIPAddress(found, TEMPORARY_ADDRESS, QHostAddress(QStringLiteral("255.255.255.0")),
                                      QHostAddress(QStringLiteral("10.231.1.254")), 10001,
                                      givenName.isEmpty() ? nullptr : givenName.constData(), force),
                 0);
        // The call returns 0 at once, with the finder already in the temporary-IP state.
        QCOMPARE(finder->GetState(), QX4200NetFinder::eTemporaryIPSet);
        // The adapter first moves to the temporary address, the hook then reports -1, and the
        // adapter returns to its own address: two changes in all.
        QTRY_COMPARE_WITH_TIMEOUT(adapter.currentAddress(), TEMPORARY_ADDRESS, WAIT_MS);
        QTRY_COMPARE_WITH_TIMEOUT(finder->setIPAddressResults, QList<int>{-1}, WAIT_MS);
        QTRY_COMPARE_WITH_TIMEOUT(adapter.currentAddress(), adapterAddress(1), WAIT_MS);
        QCOMPARE(adapter.addressChanges(), 2);
        // The configuration is read once, while the adapter is on the temporary address.
        QCOMPARE(adapter.setupRecordQueries(), 1);
        QCOMPARE(finder->GetState(), QX4200NetFinder::eIdle);

        QVERIFY(m_log->contains("DEBUG", FINDER_LOGGER,
                                "Setting temporary IP: " + TEMPORARY_ADDRESS.toString().toStdString()));
        QVERIFY(m_log->contains("DEBUG", FINDER_LOGGER,
                                "IP temporary changed timeout (now try to read configuration)"));
        // Refused units log one warning; accepted ones instead send a new configuration and record
        // the "not implemented" assertion reason.
        QCOMPARE(m_log->count("WARN", FINDER_LOGGER, "This is not a quorix device try undo :-)"),
                 accepted ? 0 : 1);
        QCOMPARE(m_log->count("DEBUG", FINDER_LOGGER,
                              "Sending new Configuration to: " + TEMPORARY_ADDRESS.toString().toStdString()),
                 accepted ? 1 : 0);
        QCOMPARE(assertionReasons(*m_log),
                 accepted ? QStringList{QStringLiteral("not implemented")} : QStringList());
        // Both outcomes end with one failure line.
        QCOMPARE(m_log->count("WARN", FINDER_LOGGER, "Set IPAddress failed"), 1);
    }

    void operationsOutsideIdleAreRefused() {
        startAdapter(1);
        std::unique_ptr<RecordingFinder> finder = startFinder(PC_ADDRESS);
        QVERIFY(finder);
        // Starts a search, so the finder leaves the idle state.
        finder->ResetAll();
        QCOMPARE(finder->GetState(), QX4200NetFinder::eFindAdapters);
        AdapterInformation adapter;
        adapter.AdapterIP = adapterAddress(1);
        // Refused with -1 while the search runs.
        QCOMPARE(finder->SetIPAddress(adapter, TEMPORARY_ADDRESS, QHostAddress(), QHostAddress(), 10001,
                                      nullptr, 1),
                 -1);
        QCOMPARE(finder->QueryConfiguration(adapterAddress(1)), -1);
        // A second ResetAll during the search is refused and logged.
        finder->ResetAll();
        QCOMPARE(m_log->count("ERROR", FINDER_LOGGER, "SetIPAddress failed due invalid state"), 1);
        QCOMPARE(m_log->count("ERROR", FINDER_LOGGER, "FindAdapters failed due invalid state"), 1);
        // The refused query is reported as an assertion reason, not as a log line.
        QCOMPARE(assertionReasons(*m_log),
                 QStringList{QStringLiteral("QuerySetupRecord failed due invalid state")});
        // The refusals leave the running search untouched; it still emits its result.
        QCOMPARE(finder->GetState(), QX4200NetFinder::eFindAdapters);
        QSignalSpy results(finder.get(), &QX4200NetFinder::searchResultReceived);
        QVERIFY(results.wait(WAIT_MS));
        // A refused SetIPAddress never calls its hook.
        QCOMPARE(finder->setIPAddressResults, QList<int>());
    }

    void loopbackAdapterIsFoundThrough127Broadcast() {
        AdapterProfile profile = AdapterProfile::numbered(0, QHostAddress(QStringLiteral("127.0.0.2")));
        profile.otherAddress = QHostAddress();
        QX4200AdapterModel& adapter = startAdapter(profile, LOOPBACK_ONLY);
        // The finder also runs in that namespace, on 127.0.0.1.
        std::unique_ptr<RecordingFinder> finder = startFinder(QHostAddress::LocalHost, LOOPBACK_ONLY);
        QVERIFY(finder);
        const DeviceInfoPtrList devices = search(*finder);
        QCOMPARE(devices.size(), 1);
        QCOMPARE(devices.first()->getDeviceIP(), QHostAddress(QStringLiteral("127.0.0.2")));
        QCOMPARE(adapter.adapterQueries(), 3);
    }

    void allowListRefusesOtherAddresses_data() {
        QTest::addColumn<QByteArray>("interfaces");
        QTest::addColumn<QString>("address");
        QTest::addColumn<bool>("allowed");
        QTest::addColumn<QStringList>("allowListWarnings");
        QTest::newRow("address on an allowed link")
            << QByteArray("lo, qxpc0") << PC_ADDRESS.toString() << true << QStringList();
        QTest::newRow("address on another link")
            << QByteArray("lo") << PC_ADDRESS.toString() << false << QStringList();
        QTest::newRow("wildcard under a list")
            << QByteArray("lo,qxpc0") << QString() << false << QStringList();
        QTest::newRow("unknown name") << QByteArray("eth9") << PC_ADDRESS.toString() << false
                                      << QStringList{QStringLiteral("discovery interface eth9 not found"),
                                                     QStringLiteral("no network interface left for discovery "
                                                                    "(QUORIX_DISCOVERY_INTERFACES=eth9)")};
        QTest::newRow("no list: every address")
            << QByteArray("") << PC_ADDRESS.toString() << true << QStringList();
    }

    void allowListRefusesOtherAddresses() {
        QFETCH(QByteArray, interfaces);
        QFETCH(QString, address);
        QFETCH(bool, allowed);
        QFETCH(QStringList, allowListWarnings);
        // Saved and restored right after init(), so later cases keep the suite-wide "lo,qxpc0".
        const QByteArray previous = qgetenv("QUORIX_DISCOVERY_INTERFACES");
        qputenv("QUORIX_DISCOVERY_INTERFACES", interfaces);
        RecordingFinder finder{QHostAddress(address)};
        const bool initialised = finder.init();
        qputenv("QUORIX_DISCOVERY_INTERFACES", previous);
        QCOMPARE(initialised, allowed);
        // The error string is empty exactly when init() succeeded.
        QCOMPARE(finder.errorString().isEmpty(), allowed);

        const bool restricted = !interfaces.isEmpty();
        // Spaces are removed for the expected info line: "lo, qxpc0" becomes "lo,qxpc0".
        const QString requested = QString::fromLatin1(interfaces).remove(QLatin1Char(' '));
        QCOMPARE(
            m_log->count("INFO", FINDER_LOGGER,
                         QStringLiteral("discovery restricted to interfaces %1 (QUORIX_DISCOVERY_INTERFACES)")
                             .arg(requested)
                             .toStdString()),
            restricted ? 1 : 0);
        for (const QString& warning : allowListWarnings)
            QVERIFY2(m_log->contains("WARN", FINDER_LOGGER, warning.toStdString()), m_log->dump().c_str());
        QCOMPARE(m_log->count("WARN", FINDER_LOGGER, "init failed: " + finder.errorString().toStdString()),
                 allowed ? 0 : 1);
        // No other line is logged on the finder's logger; for "unknown name", 1 + 2 + 1 = 4.
        QCOMPARE(m_log->countOn(FINDER_LOGGER),
                 (restricted ? 1 : 0) + int(allowListWarnings.size()) + (allowed ? 0 : 1));
        finder.ResetAll();
        // After a failed init(), ResetAll stays idle and logs one "SendBroadcast failed".
        QCOMPARE(finder.GetState(), allowed ? QX4200NetFinder::eFindAdapters : QX4200NetFinder::eIdle);
        QCOMPARE(m_log->count("ERROR", FINDER_LOGGER, "SendBroadcast failed"), allowed ? 0 : 1);
    }

private:
    QString unitNamespace(int index) const { return m_topology->unitNamespaces().value(index); }

    static AdapterProfile adapterProfile(int index) {
        // Adapter numbers start at 0, so index 1 becomes adapter number 0.
        AdapterProfile profile = AdapterProfile::numbered(index - 1, adapterAddress(index));
        profile.otherAddress = otherAddress(index);
        return profile;
    }

    QX4200AdapterModel& startAdapter(int index, AdapterFailureMode mode = AdapterFailureMode::Normal) {
        QX4200AdapterModel& adapter = startAdapter(adapterProfile(index));
        // The failure mode is set after the adapter has started.
        adapter.setFailureMode(mode);
        return adapter;
    }

    QX4200AdapterModel& startAdapter(const AdapterProfile& profile, int unit = ADAPTERS) {
        auto adapter = std::make_unique<QX4200AdapterModel>(profile);
        NetworkPolicy policy;
        policy.allowNetwork(QHostAddress(QStringLiteral("10.231.1.0")), 24);
        adapter->setNetworkPolicy(policy);
        const NetworkNamespaceScope scope(unitNamespace(unit));
        // A start failure only logs a warning; the adapter is kept and returned, and the case
        // fails on its own checks later.
        if (!scope.isActive() || !adapter->start())
            qWarning("adapter %s not started: %s", qPrintable(profile.address.toString()),
                     qPrintable(adapter->errorString()));
        m_adapters.push_back(std::move(adapter));
        return *m_adapters.back();
    }

    // The finder in the pc namespace, or in a unit namespace.
    std::unique_ptr<RecordingFinder> startFinder(const QHostAddress& address, int unit = -1) {
        // The finder is built before the scope is entered; only init() runs inside the unit
        // namespace.
        auto finder = std::make_unique<RecordingFinder>(address);
        std::unique_ptr<NetworkNamespaceScope> scope;
        if (unit >= 0)
            scope = std::make_unique<NetworkNamespaceScope>(unitNamespace(unit));
        if ((scope && !scope->isActive()) || !finder->init()) {
            qWarning("finder not initialised: %s", qPrintable(finder->errorString()));
            // A null result makes the caller's QVERIFY(finder) fail.
            return nullptr;
        }
        return finder;
    }

    DeviceInfoPtrList search(QX4200NetFinder& finder) {
        QSignalSpy results(&finder, &QX4200NetFinder::searchResultReceived);
        // Starts the adapter search; exactly one result must arrive within WAIT_MS, otherwise the
        // list is empty.
        finder.ResetAll();
        if (!results.wait(WAIT_MS) || results.size() != 1)
            return {};
        return results.first().first().value<DeviceInfoPtrList>();
    }

    std::unique_ptr<NetnsTopology> m_topology;
    std::vector<std::unique_ptr<QX4200AdapterModel>> m_adapters;
    quorix::testsupport::MemoryAppenderPtr m_log;
};

// Runs with a QCoreApplication only, without a GUI application object.
QTEST_GUILESS_MAIN(tst_QX4200NetFinderNetns)
#include "tst_qx4200netfinder_netns.moc"
