// The configurator against simulated units in namespaces of their own that tools/netns-run creates, reached
// through the limited broadcast 255.255.255.255:42000 where no local address shares a unit's subnet.
#include "configlet/DeviceConfigurator.h"
#include "configlet/ssh/HostKeyStore.h"
#include "configlet/ssh/SshClient.h"

#include "testsupport/MemoryAppender.h"
#include "testsupport/NetnsTopologies.h"
#include "testsupport/NetnsTopology.h"
#include "testsupport/NetworkNamespaceScope.h"
#include "testsupport/UnitSshFixture.h"

#include "unitsim/UnitSimulator.h"

#include <QFile>
#include <QProcess>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTest>

#include <memory>
#include <vector>

#include <signal.h>

using quorix::Configlet::DeviceConfigurator;
using quorix::Configlet::HostKeyStore;
using quorix::Configlet::SshClient;
using quorix::Scanlet::DeviceInfoPtr;
using quorix::Simulator::NetworkPolicy;
using quorix::Simulator::ReceivedMessage;
using quorix::Simulator::UnitProfile;
using quorix::Simulator::UnitSimulator;
using quorix::testsupport::NetnsTopologies;
using quorix::testsupport::NetnsTopology;
using quorix::testsupport::NetworkNamespaceScope;
using quorix::testsupport::UnitSshFixture;

namespace {

UnitProfile profileAt(int index, const char* ip, int prefixLength) {
    UnitProfile profile = UnitProfile::forUnit(index);
    profile.address = QHostAddress(QLatin1String(ip));
    profile.prefixLength = quint16(prefixLength);
    profile.subnetMask = QStringLiteral("255.255.255.0");
    return profile;
}

// One search; the records found, by device IP.
QMap<QString, DeviceInfoPtr> search(DeviceConfigurator& configurator) {
    // An empty map stands for both a refused start and a search that is not ready within
    // searchDurationMs plus 2000 ms of slack, so callers comparing keys fail on either.
    if (!configurator.findDevices() ||
        !QTest::qWaitFor([&] { return configurator.isReady(); }, DeviceConfigurator::searchDurationMs + 2000))
        return {};
    QMap<QString, DeviceInfoPtr> found;
    for (const DeviceInfoPtr& record : configurator.foundDevices())
        found.insert(record->getDeviceIP().toString(), record);
    return found;
}

const QHostAddress sshUnitAddress(QStringLiteral("10.231.1.2"));

// Counts only Configuration-channel messages, so search traffic on the same unit does not raise
// the count.
int configurationMessages(const UnitSimulator& unit) {
    int count = 0;
    for (const ReceivedMessage& message : unit.receivedMessages())
        count += message.channel == ReceivedMessage::Configuration ? 1 : 0;
    return count;
}

} // namespace

// init() builds a fresh topology for each test and cleanup() drops the units and then that
// topology, so no test sees another's namespaces, links or units.
class tst_DeviceConfiguratorNetns : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void initTestCase();
    void init();
    void cleanup();

    void unitsFoundByLimitedBroadcast();
    void unitOnTwoNetworks();
    void foreignSubnetUnitChangedByBroadcast();
    void appliedAddressIsFoundAgain();
    void moduleSettingsReachTheUnitState();
    void maintenanceProgramOnTheUnit();

private:
    // A unit started inside ns that also listens on 255.255.255.255; null on failure (reason in m_error).
    UnitSimulator* startUnit(const QString& ns, const UnitProfile& profile, const QStringList& networks);
    // value() yields an empty QString for a missing index; initTestCase requires at least two
    // namespaces, so indexes 0 and 1 are always present.
    QString unitNamespace(int index) const { return m_topology->unitNamespaces().value(index); }
    // The first unit namespace's SSH side on its own link, with the unit's programs; null on failure.
    std::unique_ptr<UnitSshFixture> startSshUnit();
    // Connected to it as root; null on failure.
    std::unique_ptr<SshClient> sshClient();

    // Captures every log event at trace level, so tests can search for exact trace lines and dump
    // the log into failure messages.
    quorix::testsupport::MemoryAppenderPtr m_log;
    std::unique_ptr<NetnsTopology> m_topology;
    // Owns every simulator from startUnit(); raw pointers handed out stay valid until cleanup()
    // clears this.
    std::vector<std::unique_ptr<UnitSimulator>> m_units;
    QTemporaryDir m_keyFolder;
    // One store shared by every SshClient, backed by a file inside m_keyFolder.
    QSharedPointer<HostKeyStore> m_hostKeys;
    // Reason for the most recent null result from startUnit(), startSshUnit() or sshClient().
    QString m_error;
};

void tst_DeviceConfiguratorNetns::initTestCase() {
    // Nothing is sent before this check: only in a namespace of its own may the configurator see more than
    // lo.
    QString reason;
    QVERIFY2(NetnsTopology::verifyIsolated(&reason), qPrintable(reason));
    // A throwaway topology, used here only to count the unit namespaces that exist.
    QVERIFY2(NetnsTopology().unitNamespaces().size() >= 2, "needs two unit namespaces (--units 2)");
    // Set to an empty value before any configurator is constructed in this process.
    qputenv("QUORIX_DISCOVERY_INTERFACES", QByteArray());
    // Trace level is needed because unitOnTwoNetworks checks the configurator's TRACE lines.
    m_log = quorix::testsupport::configureQuietLogging(log4cxx::Level::getTrace());
    QVERIFY2(m_keyFolder.isValid(), qPrintable(m_keyFolder.errorString()));
    // read at every check
    m_hostKeys = QSharedPointer<HostKeyStore>::create(m_keyFolder.filePath(QStringLiteral("unit-host-keys")));
}

void tst_DeviceConfiguratorNetns::init() {
    // Each test's assertions and dumps see only its own events.
    m_log->clear();
    m_topology = std::make_unique<NetnsTopology>();
}

void tst_DeviceConfiguratorNetns::cleanup() {
    // Objects queued with deleteLater are destroyed first, while units and namespaces still exist;
    // the units are then released before the topology they were started in.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    m_units.clear();
    m_topology.reset();
}

UnitSimulator* tst_DeviceConfiguratorNetns::startUnit(const QString& ns, const UnitProfile& profile,
                                                      const QStringList& networks) {
    // start() and listenBroadcast() run while the scope is active, so the unit's sockets are
    // opened in ns; the scope ends when this function returns.
    NetworkNamespaceScope scope(ns);
    if (!scope.isActive()) {
        m_error = scope.errorString();
        return nullptr;
    }
    // The unit is restricted to the listed CIDR networks.
    NetworkPolicy policy;
    for (const QString& network : networks)
        policy.allowNetwork(network);
    auto unit = std::make_unique<UnitSimulator>(profile);
    unit->setNetworkPolicy(policy);
    // QHostAddress::Broadcast is 255.255.255.255. On either failure the unique_ptr destroys the
    // half-started unit and only the reason is kept.
    if (!unit->start() || !unit->listenBroadcast(QHostAddress(QHostAddress::Broadcast))) {
        m_error = unit->errorString();
        return nullptr;
    }
    m_units.push_back(std::move(unit));
    return m_units.back().get();
}

// Each unit sits alone on its own /24 and allows only that network, yet both must be found by one
// search, with one newDeviceFound each and exactly one request reaching each unit.
void tst_DeviceConfiguratorNetns::unitsFoundByLimitedBroadcast() {
    QVERIFY2(NetnsTopologies::twoNetworks(*m_topology), qPrintable(m_topology->errorString()));
    UnitSimulator* first = startUnit(unitNamespace(0), profileAt(0, "10.231.1.2", 24), {"10.231.1.0/24"});
    QVERIFY2(first, qPrintable(m_error));
    UnitSimulator* second = startUnit(unitNamespace(1), profileAt(1, "10.231.2.2", 24), {"10.231.2.0/24"});
    QVERIFY2(second, qPrintable(m_error));

    DeviceConfigurator configurator;
    QSignalSpy newDevices(&configurator, &DeviceConfigurator::newDeviceFound);
    const QMap<QString, DeviceInfoPtr> found = search(configurator);
    QCOMPARE(found.keys(), (QStringList{"10.231.1.2", "10.231.2.2"}));
    QCOMPARE(newDevices.size(), 2);
    QCOMPARE(first->searchRequests(), 1);
    QCOMPARE(second->searchRequests(), 1);
}

// Found through both links, the unit is one record whose first path shares its subnet, whatever came first.
void tst_DeviceConfiguratorNetns::unitOnTwoNetworks() {
    const QString unitNs = unitNamespace(0);
    QVERIFY2(m_topology->link(0, unitNs, "10.231.1.1/24", "10.231.1.2/24"),
             qPrintable(m_topology->errorString()));
    QVERIFY2(m_topology->link(1, unitNs, "10.231.2.1/24", QString()), qPrintable(m_topology->errorString()));
    QVERIFY2(m_topology->ip(unitNs, {"route", "add", "10.231.2.0/24", "dev", "qxu1", "src", "10.231.1.2"}),
             qPrintable(m_topology->errorString()));
    UnitSimulator* unit =
        startUnit(unitNs, profileAt(0, "10.231.1.2", 24), {"10.231.1.0/24", "10.231.2.0/24"});
    QVERIFY2(unit, qPrintable(m_error));

    DeviceConfigurator configurator;
    QSignalSpy newDevices(&configurator, &DeviceConfigurator::newDeviceFound);
    const QMap<QString, DeviceInfoPtr> found = search(configurator);
    // Two requests, one per link, must still yield one record and one newDeviceFound.
    QCOMPARE(unit->searchRequests(), 2);
    QCOMPARE(newDevices.size(), 1);
    QCOMPARE(found.keys(), QStringList{"10.231.1.2"});
    const QList<quorix::Scanlet::SearchResponseInfo> paths = found.first()->getSearchResponseInfos();
    QCOMPARE(paths.size(), 2);
    QCOMPARE(paths.at(0).searchSocket().ip(), QHostAddress(QStringLiteral("10.231.1.1")));
    QCOMPARE(paths.at(1).searchSocket().ip(), QHostAddress(QStringLiteral("10.231.2.1")));
    // the merge's trace lines, whichever path came first
    const auto traced = [this](const QString& text) {
        for (const auto& event : m_log->events()) {
            if (event.level == "TRACE" && event.logger == "quorix.Configlet.DeviceConfigurator" &&
                QString::fromStdString(event.message).trimmed() == text)
                return true;
        }
        return false;
    };
    // The merge logs which side had found the device first; that decides the follow-up line
    // checked next: keep the record if qxpc0 found it first, otherwise replace it and carry over
    // the old paths.
    const bool sharedFirst = traced(QStringLiteral("the device has already been found by qxpc0"));
    QVERIFY2(sharedFirst || traced(QStringLiteral("the device has already been found by qxpc1")),
             m_log->dump().c_str());
    QVERIFY2(traced(sharedFirst
                        ? QStringLiteral("which has already an ip address in the device's subnet => keep it "
                                         "but add search response infos")
                        : QStringLiteral("which had no ip address in the device's subnet yet => replace with "
                                         "new but attach old search response infos")),
             m_log->dump().c_str());
}

// Its subnet is shared by no local address: the change goes to 255.255.255.255:42000, and the other unit on
// the link, which gets it too, stays silent.
void tst_DeviceConfiguratorNetns::foreignSubnetUnitChangedByBroadcast() {
    const QString unitNs = unitNamespace(0);
    QVERIFY2(NetnsTopologies::foreignSubnet(*m_topology), qPrintable(m_topology->errorString()));
    QVERIFY2(m_topology->ip(unitNs, {"addr", "add", "10.231.1.3/24", "dev", "qxu0"}),
             qPrintable(m_topology->errorString()));
    UnitSimulator* foreign =
        startUnit(unitNs, profileAt(0, "192.168.50.10", 24), {"10.231.1.0/24", "192.168.50.0/24"});
    QVERIFY2(foreign, qPrintable(m_error));
    UnitSimulator* neighbour = startUnit(unitNs, profileAt(1, "10.231.1.3", 24), {"10.231.1.0/24"});
    QVERIFY2(neighbour, qPrintable(m_error));

    DeviceConfigurator configurator;
    const QMap<QString, DeviceInfoPtr> found = search(configurator);
    QVERIFY2(found.contains("192.168.50.10"), qPrintable(m_log->dump().c_str()));
    const DeviceInfoPtr record = found.value("192.168.50.10");
    QVERIFY(!DeviceConfigurator::hasLocalIpInSameSubnet(record));
    configurator.setCurrentDevice(record);
    QSignalSpy changed(&configurator, &DeviceConfigurator::moduleSettingsChanged);
    QVERIFY(configurator.changeModuleSettings({QStringLiteral("FOREIGN"), 5, 6}));
    QVERIFY(changed.wait(2000));
    QCOMPARE(foreign->profile().name, QStringLiteral("FOREIGN"));
    // The neighbour received exactly one configuration message (the broadcast) yet kept its stock
    // name, so it ignored a change meant for another unit.
    QCOMPARE(configurationMessages(*neighbour), 1);
    QCOMPARE(neighbour->profile().name, UnitProfile::forUnit(1).name);
}

// A static change is answered, the unit moves, and the next search and a fetch show the new address. The
// program runs inside the unit's namespace, where it binds the new address.
void tst_DeviceConfiguratorNetns::appliedAddressIsFoundAgain() {
    const QString unitNs = unitNamespace(0);
    QVERIFY2(m_topology->link(0, unitNs, "10.231.1.1/24", "10.231.1.2/24"),
             qPrintable(m_topology->errorString()));
    // the address the unit is given: its system would configure it
    QVERIFY2(m_topology->ip(unitNs, {"addr", "add", "10.231.1.7/24", "dev", "qxu0"}),
             qPrintable(m_topology->errorString()));
    // Separate channels keep stderr out of the stdout parsing and leave it for the failure
    // message.
    QProcess program;
    program.setProcessChannelMode(QProcess::SeparateChannels);
    program.start(QStringLiteral("ip"),
                  {"netns", "exec", unitNs, QStringLiteral(QX5200_SIM_PATH), "--ip", "10.231.1.2", "--prefix",
                   "24", "--allow-network", "10.231.1.0/24", "--listen-broadcast", "255.255.255.255",
                   "--apply-network-configuration", "--no-discovery", "--no-commands"});
    QVERIFY2(program.waitForStarted(), qPrintable(program.errorString()));
    QByteArray output;
    const QByteArray ready = "ready: 1 units on 10.231.1.2 to 10.231.1.2\n";
    // Output may come in pieces, so it accumulates until the ready line appears; waitForReadyRead
    // fails after 10 s of silence or once the program exits.
    while (!output.contains(ready) && program.waitForReadyRead(10000))
        output += program.readAllStandardOutput();
    QVERIFY2(output.contains(ready), program.readAllStandardError().constData());

    DeviceConfigurator configurator;
    QMap<QString, DeviceInfoPtr> found = search(configurator);
    QCOMPARE(found.keys(), QStringList{"10.231.1.2"});
    configurator.setCurrentDevice(found.first());
    QSignalSpy changed(&configurator, &DeviceConfigurator::networkConfigurationChanged);
    DeviceConfigurator::NetworkConfiguration wanted;
    wanted.ipAddress = QHostAddress(QStringLiteral("10.231.1.7"));
    wanted.subnetMask = QHostAddress(QStringLiteral("255.255.255.0"));
    QVERIFY(configurator.changeNetworkConfiguration(wanted));
    QVERIFY(changed.wait(2000));
    // The change answer comes before the configurator is idle again, and a new search needs it
    // ready.
    QTRY_VERIFY(configurator.isReady());
    // Twice the simulator's address change delay, so the unit has moved before the second search.
    QTest::qWait(2 * UnitSimulator::ADDRESS_CHANGE_DELAY_MS);

    found = search(configurator);
    QCOMPARE(found.keys(), QStringList{"10.231.1.7"});
    configurator.setCurrentDevice(found.first());
    QSignalSpy received(&configurator, &DeviceConfigurator::networkConfigurationReceived);
    QVERIFY(configurator.fetchNetworkConfiguration());
    QVERIFY(received.wait(4000));
    // The first argument of the first emission.
    const auto configuration =
        received.constFirst().constFirst().value<DeviceConfigurator::NetworkConfiguration>();
    QCOMPARE(configuration.ipAddress, wanted.ipAddress);
    QCOMPARE(configuration.ipAssignment, DeviceConfigurator::STATIC_ASSIGNMENT);

    ::kill(pid_t(program.processId()), SIGTERM);
    // The program runs until the SIGTERM sent just before; its final output must report the move
    // and exit with 0.
    QVERIFY(program.waitForFinished(10000));
    output += program.readAllStandardOutput();
    QVERIFY2(output.contains("moved from 10.231.1.2 to 10.231.1.7"), output.constData());
    QCOMPARE(program.exitCode(), 0);
}

// The unit's own programs run inside its namespaces and share its state file: the maintenance program takes
// the change, the firmware follows it, and the file read over SSH holds it.
void tst_DeviceConfiguratorNetns::moduleSettingsReachTheUnitState() {
    // Autostart is on, so the unit's programs are running by the time the search starts.
    const std::unique_ptr<UnitSshFixture> unit = startSshUnit();
    QVERIFY2(unit, qPrintable(m_error));

    DeviceConfigurator configurator;
    const QMap<QString, DeviceInfoPtr> found = search(configurator);
    QCOMPARE(found.keys(), QStringList{"10.231.1.2"});
    configurator.setCurrentDevice(found.first());
    QSignalSpy changed(&configurator, &DeviceConfigurator::moduleSettingsChanged);
    QSignalSpy refreshed(&configurator, &DeviceConfigurator::deviceInfoChanged);
    QVERIFY(configurator.changeModuleSettings({QStringLiteral("SSHUNIT"), 21, 34}));
    QVERIFY2(changed.wait(2000), m_log->dump().c_str());
    // After the change is answered the configurator refreshes the record; the new name is checked
    // only after that refresh.
    QVERIFY(refreshed.wait(3000));
    QCOMPARE(configurator.currentDevice()->getDeviceName(), QStringLiteral("SSHUNIT"));

    const std::unique_ptr<SshClient> client = sshClient();
    QVERIFY2(client, qPrintable(m_error));
    QString state;
    QCOMPARE(client->executeShellCommand(QStringLiteral("cat /home/.sim/unit-state"), state), 0);
    // Each expected line includes its newline, so a longer value such as module_address=210 does
    // not match.
    for (const char* line : {"name=SSHUNIT\n", "module_address=21\n", "profibus_address=34\n"})
        QVERIFY2(state.contains(QLatin1String(line)), qPrintable(state));
}

// As the maintenance jobs drive it over SSH: pidof finds it, killed it starts again while autostart is on,
// unknown options fail, every call is recorded.
void tst_DeviceConfiguratorNetns::maintenanceProgramOnTheUnit() {
    // Both programs run inside the unit's namespace under the fixture; commands go over one SSH
    // session.
    const std::unique_ptr<UnitSshFixture> unit = startSshUnit();
    QVERIFY2(unit, qPrintable(m_error));
    const std::unique_ptr<SshClient> client = sshClient();
    QVERIFY2(client, qPrintable(m_error));
    const auto run = [&client](const QString& command) {
        QString output;
        const int exitCode = client->executeShellCommand(command, output);
        return qMakePair(exitCode, output.trimmed());
    };
    // "[q]" keeps the shell that runs pgrep out of the match
    const QString programs =
        QStringLiteral("pidof qx5200_deviceconfigurator; pgrep -f '[q]x5200-sim --role firmware'");
    // One PID from pidof and one from pgrep, on separate lines.
    const QString firstPids = run(programs).second;
    QCOMPARE(firstPids.split(QLatin1Char('\n')).size(), 2);
    // 64 is the exit code the maintenance program gives for an unknown option.
    QCOMPARE(run(QStringLiteral("/home/qx5200_deviceconfigurator --no-such-option")).first, 64);
    QCOMPARE(run(QStringLiteral("kill `pidof qx5200_deviceconfigurator` 2>&1")).first, 0);
    QCOMPARE(run(QStringLiteral("pkill -f '[q]x5200-sim --role firmware'")).first, 0);
    // both started again
    QTRY_VERIFY_WITH_TIMEOUT(
        [&] {
            // The lambda is called at every retry; both PIDs must be new, so each program has been
            // restarted rather than left running.
            const QStringList pids = run(programs).second.split(QLatin1Char('\n'));
            return pids.size() == 2 && !firstPids.split(QLatin1Char('\n')).contains(pids.at(0)) &&
                   !firstPids.split(QLatin1Char('\n')).contains(pids.at(1));
        }(),
        5000);
    // a line per call: started, the option, started again
    QCOMPARE(run(QStringLiteral("tr '\\n' '|' </home/.sim/calls.log")).second,
             QStringLiteral("|--no-such-option||"));

    // out of the automatic start, the killed programs stay down
    QVERIFY2(unit->setKnob(QStringLiteral("autostart"), QString()), qPrintable(unit->errorString()));
    // With && the pkill runs only if the kill succeeded; both must succeed.
    QCOMPARE(run(QStringLiteral(
                     "kill `pidof qx5200_deviceconfigurator` && pkill -f '[q]x5200-sim --role firmware'"))
                 .first,
             0);
    // One second for an autostart to have happened if it were still on; no PIDs means both stayed
    // down.
    QTest::qWait(1000);
    QCOMPARE(run(programs).second, QString());
}

std::unique_ptr<UnitSshFixture> tst_DeviceConfiguratorNetns::startSshUnit() {
    if (!m_topology->link(0, unitNamespace(0), "10.231.1.1/24", "10.231.1.2/24")) {
        m_error = m_topology->errorString();
        return nullptr;
    }
    auto unit =
        std::make_unique<UnitSshFixture>(unitNamespace(0), UnitSshFixture::Addresses{sshUnitAddress, {}, {}});
    // An empty string here leaves autostart on, which maintenanceProgramOnTheUnit relies on before
    // it sets the knob to a null QString.
    if (!unit->setKnob(QStringLiteral("autostart"), QStringLiteral("")) || !unit->start()) {
        m_error = unit->errorString();
        return nullptr;
    }
    // a new unit with a new host key, met for the first time
    QFile::remove(m_keyFolder.filePath(QStringLiteral("unit-host-keys")));
    return unit;
}

std::unique_ptr<SshClient> tst_DeviceConfiguratorNetns::sshClient() {
    auto client = std::make_unique<SshClient>();
    client->setHostKeyCheck(m_hostKeys, QStringLiteral("ip:") + sshUnitAddress.toString());
    // connectToHost is tried only after init() succeeds; either failure leaves its reason in
    // m_error.
    if (!client->init() || !client->connectToHost(sshUnitAddress, QStringLiteral("root"),
                                                  QString::fromLatin1(UnitSshFixture::defaultRootPassword))) {
        m_error = client->errorString();
        return nullptr;
    }
    return client;
}

// Runs the tests under a QCoreApplication; the moc include follows because this file defines a
// Q_OBJECT class.
QTEST_GUILESS_MAIN(tst_DeviceConfiguratorNetns)
#include "tst_deviceconfigurator_netns.moc"
