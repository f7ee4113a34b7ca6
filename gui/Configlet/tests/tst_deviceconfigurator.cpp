/*
 * Runs the device configurator against simulated units on loopback addresses and against unit
 * records built by hand. Most tests bind a configurator to a unit record, start one operation, and
 * then wait for the log lines, signals and state that end it. The simulator records what arrives
 * on its configuration port, so the request bytes can be decoded and compared. Failure modes set
 * on the simulator make it refuse, stay silent, answer late or answer wrongly. The static helpers
 * for transaction ids, subnet checks and merging found records are called directly.
 */
#include "configlet/DeviceConfigurator.h"

#include "ConfigurationAnswer.h"

#include "testsupport/LoopbackBlock.h"
#include "testsupport/MemoryAppender.h"

#include "unitsim/DiscoveryResponder.h"
#include "unitsim/UnitSimulator.h"
#include "unitsim/UnitStateFile.h"

#include <communication/configlet/IPConfigurationMessage.h>
#include <communication/configlet/ModuleSettingsMessage.h>

#include <QNetworkInterface>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTest>
#include <QUdpSocket>

using quorix::Configlet::ConfigurationAnswer;
using quorix::Configlet::DeviceConfigurator;
using quorix::Scanlet::DeviceInfo;
using quorix::Scanlet::DeviceInfoPtr;
using quorix::Scanlet::NetworkAddressInfo;
using quorix::Scanlet::SearchResponseInfo;
using quorix::Scanlet::SocketAddress;
using quorix::testsupport::LoopbackBlock;

namespace {

// Passed to the log lookups so that only the configurator's own lines count, not the simulator's.
const char* const loggerName = "quorix.Configlet.DeviceConfigurator";

// A path on which a unit answered: through the local address local/prefix.
SearchResponseInfo pathThrough(const QString& local, int prefix, const QHostAddress& unit) {
    // The local side of the path gets port 0 and the unit side port 42000. The interface is looked
    // up by the name "lo".
    QNetworkAddressEntry entry;
    entry.setIp(QHostAddress(local));
    entry.setPrefixLength(prefix);
    return SearchResponseInfo(
        NetworkAddressInfo(QNetworkInterface::interfaceFromName(QStringLiteral("lo")), entry),
        SocketAddress(QHostAddress(local), 0), SocketAddress(unit, 42000));
}

DeviceInfoPtr unitRecord(const QHostAddress& address, int prefix = 8) {
    DeviceInfoPtr info(new DeviceInfo);
    info->setDeviceFamily(DeviceInfo::FamilyQX5200);
    info->setDeviceIP(address);
    info->setNetworkPrefixLength(prefix);
    info->setDeviceName(QStringLiteral("UNIT"));
    // The serial and the last byte of the MAC both come from the address's last octet. Address
    // index 5 therefore gives "S5" and the MAC ending ":05" that the request rows expect.
    info->setSerialNumber(QStringLiteral("S%1").arg(address.toIPv4Address() & 0xff));
    info->setMacAddress(
        QStringLiteral("00:1b:2c:3d:4e:%1").arg(address.toIPv4Address() & 0xff, 2, 16, QLatin1Char('0')));
    // Each record starts with one path through the loopback local address with prefix 8. Tests
    // that need other paths clear it first.
    info->appendSearchResponseInfo(pathThrough(QStringLiteral("127.0.0.1"), 8, address));
    return info;
}

// A simulated unit that matches unitRecord(address): its fetch answers carry a mask and gateway that differ
// from what the search reported.
quorix::Simulator::UnitProfile unitProfile(const QHostAddress& address) {
    const DeviceInfoPtr record = unitRecord(address);
    // Starts from the simulator's profile for unit 0 and then overrides the identity fields, so
    // that the simulated unit matches the record.
    quorix::Simulator::UnitProfile profile = quorix::Simulator::UnitProfile::forUnit(0);
    profile.address = address;
    profile.macAddress = record->getMacAddress();
    profile.serialNumber = record->getSerialNumber();
    profile.name = record->getDeviceName();
    profile.subnetMask = QStringLiteral("255.255.0.0");
    profile.gateway = QStringLiteral("127.0.0.1");
    return profile;
}

// The messages the unit received on its configuration port.
QList<QByteArray> configurationRequests(const quorix::Simulator::UnitSimulator& unit) {
    QList<QByteArray> requests;
    for (const quorix::Simulator::ReceivedMessage& message : unit.receivedMessages()) {
        // Search traffic is skipped, so the size of the list counts configuration requests only.
        if (message.channel == quorix::Simulator::ReceivedMessage::Configuration)
            requests.append(message.bytes);
    }
    return requests;
}

enum Operation { ModuleSettings, Fetch, ChangeDhcp, ChangeStaticNoGateway, ChangeStatic };

// Returns whether the configurator accepted the operation. The module settings are given as name,
// module address and profibus address, which is the order describeRequest prints them in.
bool start(DeviceConfigurator& configurator, Operation operation) {
    DeviceConfigurator::NetworkConfiguration network;
    switch (operation) {
    case ModuleSettings:
        return configurator.changeModuleSettings({QStringLiteral("Schleife \xc3\xa4"), 7, 9});
    case Fetch:
        return configurator.fetchNetworkConfiguration();
    case ChangeDhcp:
        // The address is set only to show that DHCP drops it: the DHCP request row expects "0|||"
        // with every field empty.
        network.ipAssignment = DeviceConfigurator::DHCP_ASSIGNMENT;
        network.ipAddress = QHostAddress(QStringLiteral("10.0.0.9")); // ignored with DHCP
        return configurator.changeNetworkConfiguration(network);
    case ChangeStaticNoGateway:
        // No gateway is set, so the request carries an empty gateway field, as the "static, no
        // gateway" row expects.
        network.ipAddress = QHostAddress(QStringLiteral("10.1.2.3"));
        network.subnetMask = QHostAddress(QStringLiteral("255.255.0.0"));
        return configurator.changeNetworkConfiguration(network);
    case ChangeStatic:
        network.ipAddress = QHostAddress(QStringLiteral("10.1.2.3"));
        network.subnetMask = QHostAddress(QStringLiteral("255.255.0.0"));
        network.gateway = QHostAddress(QStringLiteral("10.1.0.1"));
        return configurator.changeNetworkConfiguration(network);
    }
    // Reached only for an int that is not one of the listed operations.
    return false;
}

// What the request carried: "<type> <fields>".
QString describeRequest(const QByteArray& bytes) {
    // The two decoders are tried in order, and the first that accepts the bytes decides how the
    // request is printed.
    const auto* data = reinterpret_cast<const uint8_t*>(bytes.constData());
    communication::configlet::ModuleSettingsMessage settings;
    if (settings.decode(data, size_t(bytes.size()))) {
        const common_types::configlet::ModuleSettings& record = settings.getData();
        // The message type is printed in hex without a prefix.
        return QStringLiteral("%1 %2 %3|%4|%5")
            .arg(QString::number(settings.getHeaderPointer()->getMessageType(), 16),
                 QString::fromStdString(settings.getMAC()), QString::fromStdString(record.getModuleName()))
            .arg(record.getModuleAddress())
            .arg(record.getProfibusAddress());
    }
    communication::configlet::IPConfigurationMessage network;
    if (network.decode(data, size_t(bytes.size()))) {
        const common_types::configlet::IPConfiguration& record = network.getData();
        return QStringLiteral("%1 %2 %3|%4|%5|%6")
            .arg(QString::number(network.getHeaderPointer()->getMessageType(), 16),
                 QString::fromStdString(network.getMAC()))
            .arg(int(record.getIPconfig()))
            .arg(QString::fromStdString(record.getIpAddress()),
                 QString::fromStdString(record.getSubnetMask()),
                 QString::fromStdString(record.getStandardGateWay()));
    }
    return QStringLiteral("undecodable");
}

} // namespace

class tst_DeviceConfigurator : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void initTestCase() { m_log = quorix::testsupport::configureQuietLogging(); }
    // Clearing before each test function and each data row means logged() sees only lines from the
    // current run.
    void init() { m_log->clear(); }

    void requests_data();
    void requests();
    void answers_data();
    void answers();
    void staleTimerDoesNotEndTheNextOperation();
    void transactionIds();
    void noBindWithoutAPath();
    void subnetCheck_data();
    void subnetCheck();
    void unitFoundTwice();
    void moduleSettingsChangeRefreshesFromTheUnit();
    void unitTakesItsNewStaticAddress();
    void findDevicesThroughTheLoopbackSearch();
    void stateFileCarriesChangesToTheFirmware();

private:
    bool logged(const char* level, const QString& line) const {
        return m_log->contains(level, loggerName, line.toStdString());
    }

    quorix::testsupport::MemoryAppenderPtr m_log;
};

void tst_DeviceConfigurator::requests_data() {
    QTest::addColumn<int>("operation");
    QTest::addColumn<QString>("request");
    QTest::addColumn<QString>("line");
    QTest::addColumn<int>("stateAfter");

    // A successful module settings change moves on to refreshing the device info, so the state
    // does not return to READY yet. The network operations end in READY.
    QTest::newRow("module settings") << int(ModuleSettings)
                                     << QStringLiteral("501 00:1b:2c:3d:4e:05 Schleife \xc3\xa4|7|9")
                                     << "module settings changed successfully"
                                     << int(DeviceConfigurator::REFRESH_CURRENT_DEVICE_INFO);
    QTest::newRow("fetch") << int(Fetch) << QStringLiteral("1500 00:1b:2c:3d:4e:05 0|||")
                           << "network configuration fetched successfully" << int(DeviceConfigurator::READY);
    QTest::newRow("DHCP") << int(ChangeDhcp) << QStringLiteral("500 00:1b:2c:3d:4e:05 0|||")
                          << "network configuration changed successfully" << int(DeviceConfigurator::READY);
    QTest::newRow("static, no gateway")
        << int(ChangeStaticNoGateway) << QStringLiteral("500 00:1b:2c:3d:4e:05 1|10.1.2.3|255.255.0.0|")
        << "network configuration changed successfully" << int(DeviceConfigurator::READY);
    QTest::newRow("static") << int(ChangeStatic)
                            << QStringLiteral("500 00:1b:2c:3d:4e:05 1|10.1.2.3|255.255.0.0|10.1.0.1")
                            << "network configuration changed successfully" << int(DeviceConfigurator::READY);
}

// Every request reaches the unit as it should, and its success answer (base 0x2000) ends it.
void tst_DeviceConfigurator::requests() {
    QFETCH(int, operation);
    QFETCH(QString, request);
    QFETCH(QString, line);
    QFETCH(int, stateAfter);
    // The request rows use index 5, which is where the ":05" of the expected MAC comes from.
    const QHostAddress address = LoopbackBlock::forThisTest().address(5);
    quorix::Simulator::UnitSimulator unit(unitProfile(address));
    QVERIFY2(unit.start(), qPrintable(unit.errorString()));
    DeviceConfigurator configurator;
    configurator.setCurrentDevice(unitRecord(address));
    // The sending socket is already bound in setCurrentDevice, to the local address of the
    // record's path, before any operation starts.
    QVERIFY(logged("INFO", QStringLiteral("sending socket bound to 127.0.0.1:%1")
                               .arg(configurator.findChild<QUdpSocket*>()->localPort())));
    QSignalSpy states(&configurator, qOverload<>(&DeviceConfigurator::stateChanged));

    QVERIFY(start(configurator, Operation(operation)));
    QVERIFY(!configurator.isReady());
    // A second start while busy returns false and sends nothing, which is why exactly one request
    // is expected below.
    QVERIFY(!start(configurator, Fetch)); // one operation at a time
    QTRY_VERIFY(logged("INFO", line));
    const QList<QByteArray> requests = configurationRequests(unit);
    QCOMPARE(requests.size(), 1);
    QCOMPARE(describeRequest(requests.constFirst()), request);
    // The request carries a nonzero transaction id; the zero-id row shows that an answer with id 0
    // is rejected as missing.
    QVERIFY(ConfigurationAnswer::parse(requests.constFirst()).transactionId() != 0);
    QCOMPARE(int(configurator.state()), stateAfter);
    QVERIFY(logged(
        "INFO",
        QStringLiteral("module settings update message successfully sent - waiting for response ...")));
}

void tst_DeviceConfigurator::answers_data() {
    QTest::addColumn<int>("operation");
    QTest::addColumn<int>("mode");
    QTest::addColumn<int>("value"); // the fault sub type, the answer's delay or the assignment's wire value
    QTest::addColumn<QString>("signal");
    QTest::addColumn<QStringList>("lines");     // "LEVEL text"
    QTest::addColumn<QString>("configuration"); // assignment|ip|mask|gateway of the fetch

    using quorix::Simulator::FailureMode;
    QTest::newRow("module settings refused")
        << int(ModuleSettings) << int(FailureMode::ErrorResponse) << 0x0501 << "moduleSettingsChangeFailed"
        << QStringList{"ERROR module settings could not be changed"} << QString();
    QTest::newRow("fetch refused") << int(Fetch) << int(FailureMode::ErrorResponse) << 0x0500
                                   << "fetchingNetworkConfigurationFailed"
                                   << QStringList{"ERROR network configuration could not be fetched"}
                                   << QString();
    QTest::newRow("change refused") << int(ChangeStatic) << int(FailureMode::ErrorResponse) << 0x0500
                                    << "networkConfigurationChangeFailed"
                                    << QStringList{"ERROR network configuration could not be changed"}
                                    << QString();
    QTest::newRow("module settings unanswered")
        << int(ModuleSettings) << int(FailureMode::NoAnswer) << 0x0501 << "moduleSettingsChangeFailed"
        << QStringList{"ERROR module settings could not be changed"} << QString();
    QTest::newRow("fetch unanswered")
        << int(Fetch) << int(FailureMode::NoAnswer) << 0x0500 << "fetchingNetworkConfigurationFailed"
        << QStringList{"ERROR network configuration could not be fetched"} << QString();
    // The simulator answers only after 1300 ms, after the configurator has already given up. The
    // answer then finds no pending request with its id. The expected warning ends at "0X" because
    // answers() matches lines by prefix and the hex id varies.
    QTest::newRow("late answer")
        << int(ModuleSettings) << int(FailureMode::ConfigLate) << 1300 << "moduleSettingsChangeFailed"
        << QStringList{"WARN transaction id is unknown / has no corresponding message: 0X"} << QString();
    QTest::newRow("zero id") << int(ModuleSettings) << int(FailureMode::ConfigZeroId) << 0
                             << "moduleSettingsChangeFailed" << QStringList{"WARN transaction id is missing"}
                             << QString();
    QTest::newRow("unknown id")
        << int(ModuleSettings) << int(FailureMode::ConfigUnknownId) << 0 << "moduleSettingsChangeFailed"
        << QStringList{"WARN transaction id is unknown / has no corresponding message: 0X"} << QString();
    // The first answer completes the fetch. The second finds its id already gone, so it is logged
    // as unknown and no second signal is emitted.
    QTest::newRow("answered twice")
        << int(Fetch) << int(FailureMode::ConfigTwice) << 0 << "networkConfigurationReceived"
        << QStringList{"WARN transaction id is unknown / has no corresponding message: 0X"}
        << "0|5|255.255.0.0|127.0.0.1";
    QTest::newRow("wrong sub type") << int(ModuleSettings) << int(FailureMode::ConfigWrongSubType) << 0
                                    << "moduleSettingsChangeFailed"
                                    << QStringList{"WARN received message of wrong type",
                                                   "ERROR module settings could not be changed"}
                                    << QString();
    QTest::newRow("undecodable body")
        << int(Fetch) << int(FailureMode::ConfigUndecodable) << 0 << "networkConfigurationReceived"
        << QStringList{"WARN could not decode network configuration (maybe an old device configurator on "
                       "QX5200 side "
                       "is used)",
                       "INFO using network configuration from search response"}
        << "0|5|255.0.0.0|0.0.0.0";
    // Assignment wire values 2 and 3 are logged as unsupported, while 7 passes with no line. In
    // all three rows the received assignment reads 0, and the mask and gateway come from the
    // answer.
    for (const int assignment : {2, 3, 7}) {
        QTest::addRow("assignment %d", assignment)
            << int(Fetch) << int(FailureMode::Normal) << assignment << "networkConfigurationReceived"
            << (assignment < 4
                    ? QStringList{QStringLiteral("WARN unsupported IP assignment type received (%1)")
                                      .arg(assignment)}
                    : QStringList{})
            << "0|5|255.255.0.0|127.0.0.1";
    }
}

// Refusals, silence and faulty answers each end the operation once, with the lines that explain it.
void tst_DeviceConfigurator::answers() {
    QFETCH(int, operation);
    QFETCH(int, mode);
    QFETCH(int, value);
    QFETCH(QString, signal);
    QFETCH(QStringList, lines);
    QFETCH(QString, configuration);
    const QHostAddress address = LoopbackBlock::forThisTest().address(6);
    quorix::Simulator::UnitSimulator unit(unitProfile(address));
    const auto failure = quorix::Simulator::FailureMode(mode);
    // value drives a different simulator setting depending on the mode: the answer delay for
    // ConfigLate, the assignment for Normal, and the fault sub type for every other mode.
    if (failure == quorix::Simulator::FailureMode::ConfigLate)
        unit.setConfigDelayMs(value);
    else if (failure == quorix::Simulator::FailureMode::Normal)
        unit.setConfigAssignment(value);
    else
        unit.setFaultSubType(quint16(value));
    unit.setFailureMode(failure);
    QVERIFY2(unit.start(), qPrintable(unit.errorString()));
    DeviceConfigurator configurator;
    configurator.setCurrentDevice(unitRecord(address));
    QStringList emitted;
    DeviceConfigurator::NetworkConfiguration received;
    connect(&configurator, &DeviceConfigurator::moduleSettingsChanged, this,
            [&] { emitted << "moduleSettingsChanged"; });
    connect(&configurator, &DeviceConfigurator::moduleSettingsChangeFailed, this,
            [&] { emitted << "moduleSettingsChangeFailed"; });
    connect(&configurator, &DeviceConfigurator::fetchingNetworkConfigurationFailed, this,
            [&] { emitted << "fetchingNetworkConfigurationFailed"; });
    connect(&configurator, &DeviceConfigurator::networkConfigurationChangeFailed, this,
            [&] { emitted << "networkConfigurationChangeFailed"; });
    connect(&configurator, &DeviceConfigurator::networkConfigurationChanged, this,
            [&] { emitted << "networkConfigurationChanged"; });
    connect(&configurator, &DeviceConfigurator::networkConfigurationReceived, this,
            [&](const DeviceConfigurator::NetworkConfiguration& value) {
                emitted << "networkConfigurationReceived";
                received = value;
            });

    QVERIFY(start(configurator, Operation(operation)));
    // The limit leaves room for the NoAnswer rows, which end only when the configurator's own
    // timeout fires.
    QTRY_VERIFY_WITH_TIMEOUT(configurator.isReady(), 5000);
    // The extra wait gives late or duplicate answers time to arrive. The emitted list must still
    // hold the one ending signal, and the configurator must stay ready.
    QTest::qWait(failure == quorix::Simulator::FailureMode::ConfigLate
                     ? 600
                     : 100); // what comes after the end changes nothing
    QCOMPARE(emitted, QStringList{signal});
    QVERIFY(configurator.isReady());
    for (const QString& line : lines) {
        // The text before the first space is the level; the rest is a prefix that the message must
        // start with.
        const QString level = line.section(u' ', 0, 0);
        const QString text = line.section(u' ', 1);
        bool found = false;
        for (const auto& event : m_log->events())
            found = found || (event.level == level.toStdString() && event.logger == loggerName &&
                              QString::fromStdString(event.message).startsWith(text));
        // On failure the whole captured log is printed next to the missing line.
        QVERIFY2(found, qPrintable(line + "\n" + QString::fromStdString(m_log->dump())));
    }
    if (!configuration.isEmpty()) {
        const QStringList parts = configuration.split(u'|');
        QCOMPARE(int(received.ipAssignment), parts.at(0).toInt());
        // "5" in the configuration column stands for the unit's own address, because that address
        // depends on the test's loopback block.
        QCOMPARE(received.ipAddress, parts.at(1) == "5" ? address : QHostAddress(parts.at(1)));
        QCOMPARE(received.subnetMask, QHostAddress(parts.at(2)));
        QCOMPARE(received.gateway, QHostAddress(parts.at(3)));
    }
}

// An answer that ended a request also ends its timer: the next operation runs its own course.
void tst_DeviceConfigurator::staleTimerDoesNotEndTheNextOperation() {
    const QHostAddress address = LoopbackBlock::forThisTest().address(7);
    quorix::Simulator::UnitSimulator unit(unitProfile(address));
    QVERIFY2(unit.start(), qPrintable(unit.errorString()));
    DeviceConfigurator configurator;
    configurator.setCurrentDevice(unitRecord(address));
    QVERIFY(start(configurator, ModuleSettings));
    QTRY_COMPARE(configurator.state(), DeviceConfigurator::REFRESH_CURRENT_DEVICE_INFO);
    // Waits beyond the module settings timeout while the refresh is still running. If the timer of
    // the answered request were still live, it would end the refresh early and change the state
    // checked next.
    QTest::qWait(DeviceConfigurator::moduleSettingsTimeoutMs + 100);
    QCOMPARE(configurator.state(), DeviceConfigurator::REFRESH_CURRENT_DEVICE_INFO);
    QTRY_VERIFY_WITH_TIMEOUT(configurator.isReady(), DeviceConfigurator::refreshDurationMs + 500);
}

void tst_DeviceConfigurator::transactionIds() {
    QMap<quint16, QByteArray> pending;
    // 100000 draws from an empty map never return 0; the last check shows that 0 means no id is
    // free.
    for (int draw = 0; draw < 100000; ++draw)
        QVERIFY(DeviceConfigurator::nextTransactionId(pending) != 0);
    // With every id except 40000 taken, the free id must still be found. With all 65535 taken, the
    // result is 0.
    for (int id = 1; id <= 65535; ++id) {
        if (id != 40000)
            pending.insert(quint16(id), QByteArray());
    }
    QCOMPARE(DeviceConfigurator::nextTransactionId(pending), quint16(40000));
    pending.insert(40000, QByteArray());
    QCOMPARE(DeviceConfigurator::nextTransactionId(pending), quint16(0));
}

// Without the local address the unit answered through, nothing is sent: never from the wildcard.
void tst_DeviceConfigurator::noBindWithoutAPath() {
    DeviceConfigurator configurator;
    const DeviceInfoPtr record = unitRecord(LoopbackBlock::forThisTest().address(8));
    // Without a search response there is no local address to bind to. The configurator logs the
    // error, refuses each operation and stays ready.
    record->clearSearchResponseInfos();
    configurator.setCurrentDevice(record);
    QVERIFY(logged("ERROR", QStringLiteral("could not bind sending socket")));
    QVERIFY(!configurator.fetchNetworkConfiguration());
    QVERIFY(!configurator.changeModuleSettings({}));
    QVERIFY(!configurator.refreshDeviceInfo());
    QVERIFY(configurator.isReady());
}

void tst_DeviceConfigurator::subnetCheck_data() {
    QTest::addColumn<QString>("unit");
    QTest::addColumn<int>("unitPrefix");
    QTest::addColumn<QStringList>("locals"); // "address/prefix" per path
    QTest::addColumn<bool>("shared");
    QTest::addColumn<QString>("target");

    // Shared means the unit's address, under the unit's own prefix, and a path's local address
    // fall in one network; then requests go to the unit's address, and otherwise to broadcast.
    QTest::newRow("same network") << "10.1.2.3" << 16 << QStringList{"10.1.0.5/16"} << true << "10.1.2.3";
    QTest::newRow("foreign subnet") << "192.168.7.7" << 24 << QStringList{"10.1.0.5/16"} << false
                                    << "255.255.255.255";
    // The local /16 contains the unit, but the unit's /24 does not contain the local address, so
    // the unit's prefix decides and the row counts as not shared.
    QTest::newRow("unit's network narrower")
        << "10.1.2.3" << 24 << QStringList{"10.1.0.5/16"} << false << "255.255.255.255";
    QTest::newRow("second path shares it")
        << "10.2.0.9" << 16 << QStringList{"10.1.0.5/16", "10.2.0.1/16"} << true << "10.2.0.9";
    // A record with no paths counts as shared, so the target is the unit's own address rather than
    // broadcast.
    QTest::newRow("no path") << "10.1.2.3" << 16 << QStringList{} << true << "10.1.2.3";
}

void tst_DeviceConfigurator::subnetCheck() {
    QFETCH(QString, unit);
    QFETCH(int, unitPrefix);
    QFETCH(QStringList, locals);
    QFETCH(bool, shared);
    QFETCH(QString, target);
    const DeviceInfoPtr record = unitRecord(QHostAddress(unit), unitPrefix);
    record->clearSearchResponseInfos();
    for (const QString& local : locals)
        record->appendSearchResponseInfo(
            pathThrough(local.section(u'/', 0, 0), local.section(u'/', 1).toInt(), QHostAddress(unit)));
    QCOMPARE(DeviceConfigurator::hasLocalIpInSameSubnet(record), shared);
    QCOMPARE(DeviceConfigurator::requestTarget(record), QHostAddress(target));
}

// A unit that answers on two networks is one unit; the path that shares its subnet comes first.
void tst_DeviceConfigurator::unitFoundTwice() {
    const QHostAddress unit(QStringLiteral("10.2.0.9"));
    const DeviceInfoPtr stored = unitRecord(unit, 16);
    stored->clearSearchResponseInfos();
    stored->appendSearchResponseInfo(pathThrough(QStringLiteral("10.1.0.5"), 16, unit));
    const DeviceInfoPtr found = unitRecord(unit, 16);
    found->clearSearchResponseInfos();
    found->appendSearchResponseInfo(pathThrough(QStringLiteral("10.2.0.1"), 16, unit));
    // The stored record's only path is on a foreign network, while the found record's path shares
    // the subnet. The found path goes first and the stored one is kept behind it, giving two
    // paths.
    DeviceConfigurator::mergeFoundRecord(stored, found);
    QCOMPARE(stored->getSearchResponseInfos().size(), 2);
    QCOMPARE(stored->getSearchResponseInfos().at(0).searchSocket().ip(),
             QHostAddress(QStringLiteral("10.2.0.1")));
    QVERIFY(logged("TRACE",
                   "    which had no ip address in the device's subnet yet => replace with new but attach "
                   "old search response infos"));
    // Now that the first path shares the subnet, further paths go behind it.
    const DeviceInfoPtr third = unitRecord(unit, 16);
    // The third record brings unitRecord's loopback path. Because the first path already shares
    // the subnet, the new path is appended and the first stays in place.
    DeviceConfigurator::mergeFoundRecord(stored, third);
    QCOMPARE(stored->getSearchResponseInfos().size(), 3);
    QCOMPARE(stored->getSearchResponseInfos().at(0).searchSocket().ip(),
             QHostAddress(QStringLiteral("10.2.0.1")));
    QVERIFY(logged("TRACE",
                   "    which has already an ip address in the device's subnet => keep it but add search "
                   "response infos"));
}

// Against a simulated unit: the new name is stored by the unit and comes back with the refresh.
void tst_DeviceConfigurator::moduleSettingsChangeRefreshesFromTheUnit() {
    quorix::Simulator::UnitProfile profile = quorix::Simulator::UnitProfile::forUnit(0);
    profile.address = LoopbackBlock::forThisTest().address(9);
    quorix::Simulator::UnitSimulator simulated(profile);
    QVERIFY2(simulated.start(), qPrintable(simulated.errorString()));
    DeviceInfoPtr record = unitRecord(profile.address);
    // The simulated unit keeps the MAC and serial of its own profile, so the record is given the
    // same ones.
    record->setMacAddress(profile.macAddress);
    record->setSerialNumber(profile.serialNumber);
    DeviceConfigurator configurator;
    configurator.setCurrentDevice(record);
    QSignalSpy changed(&configurator, &DeviceConfigurator::moduleSettingsChanged);
    QSignalSpy refreshed(&configurator, &DeviceConfigurator::deviceInfoChanged);
    QVERIFY(configurator.changeModuleSettings({QStringLiteral("RENAMED"), 11, 12}));
    QVERIFY(changed.wait(2000));
    // Once the change is answered the configurator refreshes the device info. deviceInfoChanged
    // then carries the name the simulator now stores.
    QCOMPARE(configurator.state(), DeviceConfigurator::REFRESH_CURRENT_DEVICE_INFO);
    QVERIFY(refreshed.wait(3000));
    QVERIFY(configurator.currentDevice());
    QCOMPARE(configurator.currentDevice()->getDeviceName(), QStringLiteral("RENAMED"));
    QTRY_VERIFY_WITH_TIMEOUT(configurator.isReady(), 3000);
}

// A unit that applies its network configuration answers from the old address, then moves; DHCP keeps it.
void tst_DeviceConfigurator::unitTakesItsNewStaticAddress() {
    const QHostAddress address = LoopbackBlock::forThisTest().address(10);
    const QHostAddress moved = LoopbackBlock::forThisTest().address(11);
    quorix::Simulator::UnitProfile profile = unitProfile(address);
    // With this set, the simulator really moves to a static address it accepts instead of only
    // answering.
    profile.applyNetworkConfiguration = true;
    quorix::Simulator::UnitSimulator unit(profile);
    QVERIFY2(unit.start(), qPrintable(unit.errorString()));
    DeviceConfigurator configurator;
    configurator.setCurrentDevice(unitRecord(address));
    QSignalSpy changed(&configurator, &DeviceConfigurator::networkConfigurationChanged);

    DeviceConfigurator::NetworkConfiguration dhcp;
    dhcp.ipAssignment = DeviceConfigurator::DHCP_ASSIGNMENT;
    QVERIFY(configurator.changeNetworkConfiguration(dhcp));
    QVERIFY(changed.wait(2000));
    QVERIFY(m_log->contains("INFO", "quorix.Simulator.ConfigurationResponder",
                            "DHCP requested - the simulated unit keeps " + address.toString().toStdString()));
    QTRY_VERIFY(configurator.isReady());

    DeviceConfigurator::NetworkConfiguration fixed;
    fixed.ipAddress = moved;
    fixed.subnetMask = QHostAddress(QStringLiteral("255.255.255.0"));
    QVERIFY(configurator.changeNetworkConfiguration(fixed));
    QVERIFY(changed.wait(2000));
    // Right after the answer the unit is still at the old address; QTRY then waits for the move.
    QCOMPARE(unit.profile().address, address); // the answer left before the move
    QTRY_COMPARE(unit.profile().address, moved);
    QCOMPARE(unit.profile().prefixLength, quint16(24));

    // A fresh configurator whose record points at the moved address confirms that the unit now
    // answers there and reports a static assignment.
    DeviceConfigurator atNewAddress;
    const DeviceInfoPtr movedRecord = unitRecord(moved);
    movedRecord->setMacAddress(profile.macAddress);
    atNewAddress.setCurrentDevice(movedRecord);
    QSignalSpy received(&atNewAddress, &DeviceConfigurator::networkConfigurationReceived);
    QVERIFY(atNewAddress.fetchNetworkConfiguration());
    QVERIFY(received.wait(2000));
    const auto configuration =
        received.constFirst().constFirst().value<DeviceConfigurator::NetworkConfiguration>();
    QCOMPARE(configuration.ipAddress, moved);
    QCOMPARE(configuration.ipAssignment, DeviceConfigurator::STATIC_ASSIGNMENT);
    QCOMPARE(configuration.subnetMask, QHostAddress(QStringLiteral("255.255.255.0")));
}

// The search lands on 127.0.0.1:42000: each answering unit is listed once, a silent one not at all.
void tst_DeviceConfigurator::findDevicesThroughTheLoopbackSearch() {
    using quorix::Simulator::FailureMode;
    std::vector<quorix::Simulator::UnitProfile> profiles;
    // Three units on indices 20 to 22. The second answers the search twice and the third stays
    // silent, so two units are found and the duplicate is listed once.
    for (int index = 20; index < 23; ++index)
        profiles.push_back(unitProfile(LoopbackBlock::forThisTest().address(index)));
    std::vector<quorix::Simulator::FailureInjector> failures(profiles.size());
    failures[1].setMode(FailureMode::SearchTwice);
    failures[2].setMode(FailureMode::Silent);
    quorix::Simulator::DiscoveryResponder responder;
    for (size_t unit = 0; unit < profiles.size(); ++unit)
        responder.addProfile(&profiles[unit], &failures[unit]);
    QVERIFY2(responder.start(QHostAddress(QHostAddress::LocalHost),
                             quorix::Simulator::DiscoveryResponder::CONFIGURATION_SEARCH_PORT),
             qPrintable(responder.errorString()));
    DeviceConfigurator configurator;
    QSignalSpy found(&configurator, &DeviceConfigurator::newDeviceFound);

    QVERIFY(configurator.findDevices());
    QCOMPARE(configurator.state(), DeviceConfigurator::SEARCHING);
    QVERIFY(!configurator.findDevices()); // still searching
    QTRY_VERIFY_WITH_TIMEOUT(configurator.isReady(), DeviceConfigurator::searchDurationMs + 1000);
    // The refused second findDevices call sent no further search.
    QCOMPARE(responder.searchRequests(), 1);
    QCOMPARE(found.size(), 2);
    const QStringList expected = {profiles[0].serialNumber + profiles[0].macAddress,
                                  profiles[1].serialNumber + profiles[1].macAddress};
    // foundDevices is keyed by serial followed by MAC.
    QCOMPARE(configurator.foundDevices().keys(), expected);
}

// The maintenance role writes what it accepted; the firmware role on the same address follows the file.
void tst_DeviceConfigurator::stateFileCarriesChangesToTheFirmware() {
    using quorix::Simulator::UnitRole;
    using quorix::Simulator::UnitSimulator;
    QTemporaryDir folder;
    QVERIFY2(folder.isValid(), qPrintable(folder.errorString()));
    const QString path = folder.filePath(QStringLiteral("unit-state"));
    QFile initial(path);
    QVERIFY2(initial.open(QIODevice::WriteOnly), qPrintable(initial.errorString()));
    // A comment line, a name, a module address and a prefix line that ends in a control character.
    // The prefix line is rejected, and the warning shows the control character escaped.
    initial.write("# written by the unit's scripts\nname=FROM-FILE\nmodule_address=4\nprefix=99\x1b[2J\n");
    initial.close();
    const QHostAddress address = LoopbackBlock::forThisTest().address(30);
    const QHostAddress moved = LoopbackBlock::forThisTest().address(31);
    quorix::Simulator::UnitProfile profile = unitProfile(address);
    profile.applyNetworkConfiguration = true;
    UnitSimulator maintenance(profile);
    UnitSimulator firmware(profile);
    maintenance.setRole(UnitRole::Maintenance);
    firmware.setRole(UnitRole::Firmware);
    maintenance.setStateFile(path);
    firmware.setStateFile(path);
    QVERIFY2(maintenance.start(), qPrintable(maintenance.errorString()));
    QVERIFY2(firmware.start(), qPrintable(firmware.errorString()));
    // Both roles load the file at start: the name and module address come from it, while the
    // rejected prefix line leaves the profile's prefix length unchanged.
    QCOMPARE(firmware.profile().name, QStringLiteral("FROM-FILE"));
    QCOMPARE(maintenance.profile().moduleAddress, quint16(4));
    QCOMPARE(firmware.profile().prefixLength, profile.prefixLength);
    QVERIFY(m_log->contains("WARN", "quorix.Simulator.UnitStateFile",
                            "state file " + path.toStdString() +
                                ": 1 invalid line(s) ignored, the first: prefix=99\\x1b[2J"));

    DeviceConfigurator configurator;
    configurator.setCurrentDevice(unitRecord(address));
    QSignalSpy settingsChanged(&configurator, &DeviceConfigurator::moduleSettingsChanged);
    // a line break in a name cannot add a line of its own to the file
    QVERIFY(configurator.changeModuleSettings({QStringLiteral("NEW\naddress=127.0.0.9"), 21, 22}));
    QVERIFY(settingsChanged.wait(2000));
    // The line break becomes a space in the stored name, so "address=" never becomes a line of its
    // own, and the firmware's address stays unchanged.
    QTRY_COMPARE(firmware.profile().name, QStringLiteral("NEW address=127.0.0.9"));
    QCOMPARE(firmware.profile().moduleAddress, quint16(21));
    QCOMPARE(firmware.profile().profibusAddress, quint16(22));
    QCOMPARE(firmware.profile().address, address);
    QTRY_VERIFY_WITH_TIMEOUT(configurator.isReady(), DeviceConfigurator::refreshDurationMs + 1000);

    QSignalSpy networkChanged(&configurator, &DeviceConfigurator::networkConfigurationChanged);
    DeviceConfigurator::NetworkConfiguration fixed;
    fixed.ipAddress = moved;
    fixed.subnetMask = QHostAddress(QStringLiteral("255.255.255.0"));
    QVERIFY(configurator.changeNetworkConfiguration(fixed));
    QVERIFY(networkChanged.wait(2000));
    // The maintenance role accepts the move and writes it to the file, and the firmware role
    // follows the file to the new address while still listening.
    QTRY_COMPARE(firmware.profile().address, moved);
    QCOMPARE(maintenance.profile().address, moved);
    QCOMPARE(firmware.profile().subnetMask, QStringLiteral("255.255.255.0"));
    QVERIFY(firmware.isListening());
    QFile written(path);
    QVERIFY2(written.open(QIODevice::ReadOnly), qPrintable(written.errorString()));
    // The file holds exactly the serialized maintenance profile, so what was written can be read
    // back unchanged.
    QCOMPARE(written.readAll(), quorix::Simulator::UnitStateFile::serialize(maintenance.profile()));
}

QTEST_GUILESS_MAIN(tst_DeviceConfigurator)
#include "tst_deviceconfigurator.moc"
