/*
 * Checks the static rules for a unit's network settings through data-driven slots: each `_data`
 * slot fills a table, and its partner fetches one row per run and compares results.
 * `checkStaticConfiguration` must test in a fixed order: multicast range first, then the device
 * address, then the subnet mask. The gateway must not affect the verdict. The mask helpers must
 * turn masks into prefix lengths and back, with out-of-range lengths clamped. `applySubnet` must
 * move an address's host part into a local subnet, and its result must always pass the
 * configuration check. The last table sorts addresses into usable unicast hosts and everything
 * else.
 */
#include "configlet/NetworkAddressRules.h"

#include <QTest>

using quorix::Configlet::DeviceConfigurator;
using quorix::Configlet::NetworkAddressRules;
using Verdict = NetworkAddressRules::Verdict;

// Lets `Verdict` be used as a `QTest` data column and in `QFETCH`.
Q_DECLARE_METATYPE(NetworkAddressRules::Verdict)

namespace {

const QString multicastText =
    QStringLiteral("Configuration of IP addresses starting from 224.0.0.0 is not allowed!");
const QString maskText = QStringLiteral("Invalid subnet mask provided!");

// The message embeds the address text; a null address gives empty parentheses.
QString invalidText(const QString& address) {
    return QStringLiteral("The provided device ip address (%1) is not valid!").arg(address);
}

// Builds a static assignment; the gateway defaults to a null address.
DeviceConfigurator::NetworkConfiguration staticConfiguration(const QHostAddress& ip, const QHostAddress& mask,
                                                             const QHostAddress& gateway = QHostAddress()) {
    DeviceConfigurator::NetworkConfiguration configuration;
    configuration.ipAssignment = DeviceConfigurator::STATIC_ASSIGNMENT;
    configuration.ipAddress = ip;
    configuration.subnetMask = mask;
    configuration.gateway = gateway;
    return configuration;
}

} // namespace

// Exercises `NetworkAddressRules`' static functions through table-driven rows.
class tst_NetworkAddressRules : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void checkStaticConfiguration_data();
    void checkStaticConfiguration();
    void prefixLength_data();
    void prefixLength();
    void everyPrefixLengthRoundTrips();
    void applySubnet_data();
    void applySubnet();
    void isUnicastHostAddress_data();
    void isUnicastHostAddress();
};

// Each row pairs an address and mask with the verdict and the message for that verdict.
void tst_NetworkAddressRules::checkStaticConfiguration_data() {
    QTest::addColumn<QHostAddress>("ip");
    QTest::addColumn<QHostAddress>("mask");
    QTest::addColumn<Verdict>("verdict");
    QTest::addColumn<QString>("message");

    // The /24 mask most rows use.
    const QHostAddress c24(QStringLiteral("255.255.255.0"));
    // The row name is used only as the test label; the address is given as text.
    const auto row = [](const char* name, const QString& ip, const QHostAddress& mask, Verdict verdict,
                        const QString& message) {
        QTest::newRow(name) << QHostAddress(ip) << mask << verdict << message;
    };
    // The multicast check comes first, even before an address that is invalid anyway.
    row("224.0.0.1", QStringLiteral("224.0.0.1"), c24, Verdict::MulticastRange, multicastText);
    row("239.1.2.3", QStringLiteral("239.1.2.3"), c24, Verdict::MulticastRange, multicastText);
    row("255.255.255.255", QStringLiteral("255.255.255.255"), c24, Verdict::MulticastRange, multicastText);
    // A non-contiguous mask does not hide the multicast verdict.
    row("224 before bad mask", QStringLiteral("224.0.0.1"), QHostAddress(QStringLiteral("255.0.255.0")),
        Verdict::MulticastRange, multicastText);
    // With /31 there is no network or broadcast address to exclude, so .255 is accepted.
    row("223.255.255.255/31", QStringLiteral("223.255.255.255"),
        QHostAddress(QStringLiteral("255.255.255.254")), Verdict::Accepted, QString());
    // The same address is the broadcast address under /24.
    row("223.255.255.255/24 broadcast", QStringLiteral("223.255.255.255"), c24, Verdict::InvalidDeviceAddress,
        invalidText(QStringLiteral("223.255.255.255")));
    // Addresses no unit can use.
    for (const char* ip : {"0.0.0.0", "127.0.0.1", "127.0.0.2", "127.255.255.254", "0.1.2.3"})
        row(ip, QString::fromLatin1(ip), c24, Verdict::InvalidDeviceAddress,
            invalidText(QString::fromLatin1(ip)));
    // A null address is invalid; its message has empty parentheses.
    row("null", QString(), c24, Verdict::InvalidDeviceAddress, invalidText(QString()));
    // IPv6 addresses get the invalid verdict, not a separate one.
    row("::1", QStringLiteral("::1"), c24, Verdict::InvalidDeviceAddress, invalidText(QStringLiteral("::1")));
    row("::", QStringLiteral("::"), c24, Verdict::InvalidDeviceAddress, invalidText(QStringLiteral("::")));
    // The address check comes before the mask check.
    row("address before bad mask", QStringLiteral("127.0.0.2"), QHostAddress(QStringLiteral("255.255.0.255")),
        Verdict::InvalidDeviceAddress, invalidText(QStringLiteral("127.0.0.2")));
    // The network's own and its broadcast address, up to /30.
    row("192.168.1.0/24", QStringLiteral("192.168.1.0"), c24, Verdict::InvalidDeviceAddress,
        invalidText(QStringLiteral("192.168.1.0")));
    row("192.168.1.255/24", QStringLiteral("192.168.1.255"), c24, Verdict::InvalidDeviceAddress,
        invalidText(QStringLiteral("192.168.1.255")));
    row("192.168.1.4/30", QStringLiteral("192.168.1.4"), QHostAddress(QStringLiteral("255.255.255.252")),
        Verdict::InvalidDeviceAddress, invalidText(QStringLiteral("192.168.1.4")));
    row("192.168.1.7/30", QStringLiteral("192.168.1.7"), QHostAddress(QStringLiteral("255.255.255.252")),
        Verdict::InvalidDeviceAddress, invalidText(QStringLiteral("192.168.1.7")));
    // Hosts .5 and .6 are left in that block.
    row("192.168.1.5/30", QStringLiteral("192.168.1.5"), QHostAddress(QStringLiteral("255.255.255.252")),
        Verdict::Accepted, QString());
    // In /31 both addresses are usable hosts.
    row("10.0.0.0/31", QStringLiteral("10.0.0.0"), QHostAddress(QStringLiteral("255.255.255.254")),
        Verdict::Accepted, QString());
    row("10.0.0.1/31", QStringLiteral("10.0.0.1"), QHostAddress(QStringLiteral("255.255.255.254")),
        Verdict::Accepted, QString());
    // A /32 holds just the one address, which is accepted.
    row("10.0.0.0/32", QStringLiteral("10.0.0.0"), QHostAddress(QStringLiteral("255.255.255.255")),
        Verdict::Accepted, QString());
    // The all-zero host part is the network address in any subnet up to /30.
    row("10.0.0.0/8 network", QStringLiteral("10.0.0.0"), QHostAddress(QStringLiteral("255.0.0.0")),
        Verdict::InvalidDeviceAddress, invalidText(QStringLiteral("10.0.0.0")));
    row("192.168.1.10/24", QStringLiteral("192.168.1.10"), c24, Verdict::Accepted, QString());
    // The mask last.
    row("mask 255.255.0.255", QStringLiteral("192.168.1.10"), QHostAddress(QStringLiteral("255.255.0.255")),
        Verdict::InvalidSubnetMask, maskText);
    // A zero-length prefix is not a valid mask.
    row("mask 0.0.0.0", QStringLiteral("192.168.1.10"), QHostAddress(QStringLiteral("0.0.0.0")),
        Verdict::InvalidSubnetMask, maskText);
    // A null mask is rejected like any invalid mask.
    row("mask null", QStringLiteral("192.168.1.10"), QHostAddress(), Verdict::InvalidSubnetMask, maskText);
}

void tst_NetworkAddressRules::checkStaticConfiguration() {
    QFETCH(QHostAddress, ip);
    QFETCH(QHostAddress, mask);
    QFETCH(Verdict, verdict);
    QFETCH(QString, message);

    QCOMPARE(NetworkAddressRules::checkStaticConfiguration(staticConfiguration(ip, mask)), verdict);
    // For `Accepted`, the message is empty.
    QCOMPARE(NetworkAddressRules::message(verdict, ip), message);
    // The gateway is not checked.
    for (const char* gateway : {"0.0.0.0", "127.0.0.1", "224.0.0.1"})
        QCOMPARE(NetworkAddressRules::checkStaticConfiguration(
                     staticConfiguration(ip, mask, QHostAddress(QString::fromLatin1(gateway)))),
                 verdict);
}

// Masks paired with their prefix length, or -1 when the mask is not a usable IPv4 mask.
void tst_NetworkAddressRules::prefixLength_data() {
    QTest::addColumn<QHostAddress>("mask");
    QTest::addColumn<int>("length");

    QTest::newRow("255.255.255.255") << QHostAddress(QStringLiteral("255.255.255.255")) << 32;
    QTest::newRow("255.255.255.254") << QHostAddress(QStringLiteral("255.255.255.254")) << 31;
    // 8 + 8 + 4 one bits give 20.
    QTest::newRow("255.255.240.0") << QHostAddress(QStringLiteral("255.255.240.0")) << 20;
    QTest::newRow("128.0.0.0") << QHostAddress(QStringLiteral("128.0.0.0")) << 1;
    // Length 0 gives -1 here, not 0.
    QTest::newRow("0.0.0.0") << QHostAddress(QStringLiteral("0.0.0.0")) << -1;
    QTest::newRow("255.255.0.255") << QHostAddress(QStringLiteral("255.255.0.255")) << -1;
    QTest::newRow("255.0.255.0") << QHostAddress(QStringLiteral("255.0.255.0")) << -1;
    QTest::newRow("0.0.0.255") << QHostAddress(QStringLiteral("0.0.0.255")) << -1;
    // A leading zero bit makes the mask non-contiguous.
    QTest::newRow("127.255.255.255") << QHostAddress(QStringLiteral("127.255.255.255")) << -1;
    QTest::newRow("null") << QHostAddress() << -1;
    // Only IPv4 masks have a length.
    QTest::newRow("IPv6") << QHostAddress(QStringLiteral("ffff:ffff::")) << -1;
}

void tst_NetworkAddressRules::prefixLength() {
    QFETCH(QHostAddress, mask);
    QFETCH(int, length);

    QCOMPARE(NetworkAddressRules::prefixLength(mask), length);
    // Valid masks are exactly those with a positive length.
    QCOMPARE(NetworkAddressRules::isValidSubnetMask(mask), length > 0);
}

// Every length from 1 to 32 must survive the conversion to a mask and back.
void tst_NetworkAddressRules::everyPrefixLengthRoundTrips() {
    for (int length = 1; length <= 32; ++length) {
        const QHostAddress mask = NetworkAddressRules::subnetMaskFromPrefixLength(length);
        QCOMPARE(NetworkAddressRules::prefixLength(mask), length);
    }
    QCOMPARE(NetworkAddressRules::subnetMaskFromPrefixLength(20),
             QHostAddress(QStringLiteral("255.255.240.0")));
    // Lengths below 1 clamp to the all-zero mask, and lengths above 32 to all ones.
    QCOMPARE(NetworkAddressRules::subnetMaskFromPrefixLength(0), QHostAddress(QStringLiteral("0.0.0.0")));
    QCOMPARE(NetworkAddressRules::subnetMaskFromPrefixLength(-5), QHostAddress(QStringLiteral("0.0.0.0")));
    QCOMPARE(NetworkAddressRules::subnetMaskFromPrefixLength(40),
             QHostAddress(QStringLiteral("255.255.255.255")));
}

// The old address and mask, a local entry in "address/length" form, and the expected address in
// the local subnet.
void tst_NetworkAddressRules::applySubnet_data() {
    QTest::addColumn<QString>("ip");
    QTest::addColumn<QString>("mask");
    QTest::addColumn<QString>("localEntry");
    QTest::addColumn<QString>("result");

    const QString a8 = QStringLiteral("255.0.0.0");
    QTest::newRow("host kept") << "10.0.0.57" << a8 << "192.168.10.7/24"
                               << "192.168.10.57";
    QTest::newRow("host limited") << "10.1.2.3" << a8 << "192.168.10.7/24"
                                  << "192.168.10.254";
    // Host part 0 would give the network address, so .1 is used instead.
    QTest::newRow("host zero") << "10.0.0.0" << a8 << "192.168.10.7/24"
                               << "192.168.10.1";
    // With a non-contiguous old mask the result is the same as with /8.
    QTest::newRow("invalid old mask") << "10.0.0.57"
                                      << "255.0.255.0"
                                      << "192.168.10.7/24"
                                      << "192.168.10.57";
    // The /30 holds .4 to .7 with hosts .5 and .6; 57 is limited to .6 and 0 becomes .5.
    QTest::newRow("/30 limited") << "10.0.0.57" << a8 << "192.168.10.7/30"
                                 << "192.168.10.6";
    QTest::newRow("/30 zero") << "10.0.0.0" << a8 << "192.168.10.7/30"
                              << "192.168.10.5";
    // The /31 holds .6 and .7, both usable; 57 is limited to .7 and 0 becomes .6.
    QTest::newRow("/31 limited") << "10.0.0.57" << a8 << "192.168.10.7/31"
                                 << "192.168.10.7";
    QTest::newRow("/31 zero") << "10.0.0.0" << a8 << "192.168.10.7/31"
                              << "192.168.10.6";
    // A /32 leaves only the entry's own address, whatever the host part.
    QTest::newRow("/32") << "10.0.0.57" << a8 << "192.168.10.7/32"
                         << "192.168.10.7";
    QTest::newRow("/32 zero") << "10.0.0.0" << a8 << "192.168.10.7/32"
                              << "192.168.10.7";
    // The old /24 host part 2 fits in the wider /16, giving 172.16.0.2.
    QTest::newRow("/16 wider") << "10.0.1.2"
                               << "255.255.255.0"
                               << "172.16.5.5/16"
                               << "172.16.0.2";
}

void tst_NetworkAddressRules::applySubnet() {
    QFETCH(QString, ip);
    QFETCH(QString, mask);
    QFETCH(QString, localEntry);
    QFETCH(QString, result);

    // Splits the local entry into an address and a prefix length with Qt's parser.
    const auto [network, length] = QHostAddress::parseSubnet(localEntry);
    const QHostAddress applied =
        NetworkAddressRules::applySubnet(QHostAddress(ip), QHostAddress(mask), network, length);
    QCOMPARE(applied, QHostAddress(result));
    // What the subnet gives is always an address the configuration check accepts.
    const QHostAddress newMask = NetworkAddressRules::subnetMaskFromPrefixLength(length);
    // The result checked under the new subnet's mask must always pass.
    QCOMPARE(NetworkAddressRules::checkStaticConfiguration(staticConfiguration(applied, newMask)),
             Verdict::Accepted);
}

void tst_NetworkAddressRules::isUnicastHostAddress_data() {
    QTest::addColumn<QHostAddress>("address");
    QTest::addColumn<bool>("unicast");

    QTest::newRow("192.168.149.1") << QHostAddress(QStringLiteral("192.168.149.1")) << true;
    QTest::newRow("1.0.0.0") << QHostAddress(QStringLiteral("1.0.0.0")) << true;
    QTest::newRow("223.255.255.254") << QHostAddress(QStringLiteral("223.255.255.254")) << true;
    QTest::newRow("0.0.0.0") << QHostAddress(QStringLiteral("0.0.0.0")) << false;
    QTest::newRow("0.1.2.3") << QHostAddress(QStringLiteral("0.1.2.3")) << false;
    QTest::newRow("127.0.0.5") << QHostAddress(QStringLiteral("127.0.0.5")) << false;
    QTest::newRow("224.0.0.1") << QHostAddress(QStringLiteral("224.0.0.1")) << false;
    QTest::newRow("255.255.255.255") << QHostAddress(QStringLiteral("255.255.255.255")) << false;
    QTest::newRow("::1") << QHostAddress(QStringLiteral("::1")) << false;
    QTest::newRow("null") << QHostAddress() << false;
}

void tst_NetworkAddressRules::isUnicastHostAddress() {
    QFETCH(QHostAddress, address);
    QFETCH(bool, unicast);

    QCOMPARE(NetworkAddressRules::isUnicastHostAddress(address), unicast);
}

// Runs the test with a `QCoreApplication`, with no GUI.
QTEST_GUILESS_MAIN(tst_NetworkAddressRules)
#include "tst_networkaddressrules.moc"
