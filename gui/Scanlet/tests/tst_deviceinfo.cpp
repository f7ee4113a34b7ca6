/*
 * Qt Test cases for DeviceInfo covering its defaults and the rule that setters emit
 * propertyChanged only on a real change. They also cover bundle-version parsing and its warnings,
 * the link between article number, type label and protocol bits, and the deduplicating
 * search-response list. Copy and assignment, equality and ordering, the identifier string and
 * queued delivery of shared pointers are checked too. Most cases are data-driven, with setters and
 * checks passed as std::function columns. Each case starts with a fresh in-memory log whose
 * entries for the DeviceInfo logger are counted to prove warnings appear exactly when expected.
 */
#include "scanlet/DeviceInfo.h"

#include "testsupport/MemoryAppender.h"

#include <QPointer>
#include <QSignalSpy>
#include <QTest>

#include <functional>

using quorix::Scanlet::DeviceInfo;
using quorix::Scanlet::DeviceInfoPtr;
using quorix::Scanlet::DeviceInfoPtrList;
using quorix::Scanlet::NetworkAddressInfo;
using quorix::Scanlet::SearchResponseInfo;
using quorix::Scanlet::SocketAddress;

using RecordAction = std::function<void(DeviceInfo&)>;
using RecordCheck = std::function<bool(const DeviceInfo&)>;
// Registering the std::function aliases lets QTest data columns carry a setter and its check per
// row.
Q_DECLARE_METATYPE(RecordAction)
Q_DECLARE_METATYPE(RecordCheck)

namespace {

// Log entries are counted and matched only on this logger name.
const std::string Logger = "quorix.Scanlet.DeviceInfo";

// Builds the expected warning text; the two arguments are the label and article held when the
// warning is logged, which may be empty.
QString noProtocolsWarning(const char* typeLabel, const char* articleNumber) {
    return QStringLiteral("device does not support any protocols => check type label (%1) or article number "
                          "(%2) respectively")
        .arg(QLatin1String(typeLabel), QLatin1String(articleNumber));
}

// Three distinct answer paths on loopback.
SearchResponseInfo responsePath(int index) {
    QNetworkAddressEntry entry;
    entry.setIp(QHostAddress(QStringLiteral("127.0.0.1")));
    entry.setPrefixLength(8);
    return SearchResponseInfo(
        NetworkAddressInfo(QNetworkInterface::interfaceFromName(QStringLiteral("lo")), entry),
        SocketAddress(QHostAddress(QStringLiteral("127.0.0.1")), 50000),
        SocketAddress(QHostAddress(QStringLiteral("127.0.0.%1").arg(2 + index)), 42001));
}

// Keeps order and duplicates, so an expected list can be written as indexes.
QList<SearchResponseInfo> responsePaths(const QList<int>& indexes) {
    QList<SearchResponseInfo> paths;
    for (const int index : indexes)
        paths << responsePath(index);
    return paths;
}

} // namespace

// The test object also emits and receives DeviceInfo pointers itself, so queued signal and slot
// delivery can be checked with the registered metatypes.
class tst_DeviceInfo : public QObject {
    Q_OBJECT

Q_SIGNALS:
    void devicesFound(DeviceInfoPtrList devices);

public Q_SLOTS:
    // Both slots append to m_received, so one queued single call plus one queued two-element list
    // give three entries.
    void takeDevice(DeviceInfoPtr device) { m_received << device; }
    void takeDevices(DeviceInfoPtrList devices) { m_received << devices; }

private Q_SLOTS:
    // A fresh quiet log per case keeps warning counts from leaking between cases.
    void init() {
        m_log = quorix::testsupport::configureQuietLogging();
        m_received.clear();
    }

    // A new record reads as static assignment, version 0.0.0, uniqueId 0 and not valid.
    void defaults() {
        const DeviceInfo info;
        QVERIFY(info.getDeviceName().isEmpty());
        QCOMPARE(info.getDeviceAddress(), quint16(0));
        QCOMPARE(info.getProfibusAddress(), quint16(0));
        QCOMPARE(info.getNetworkAddress(), QNetworkAddressEntry());
        QVERIFY(info.getMacAddress().isEmpty());
        QVERIFY(info.getTypeLabel().isEmpty());
        QVERIFY(info.getArticleNumber().isEmpty());
        QVERIFY(info.getSerialNumber().isEmpty());
        QCOMPARE(info.getDeviceFamily(), DeviceInfo::FamilyQX5200);
        QVERIFY(info.isStaticIpAddressAsignment());
        QVERIFY(!info.isDhcpIpAddressAsignment());
        QCOMPARE(info.getBundleVersionString(), QStringLiteral("0.0.0"));
        QVERIFY(!info.valid());
        QVERIFY(!info.hasSearchResponseInfos());
        QCOMPARE(info.uniqueId(), 0u);
    }

    // Each row applies its action twice in settersSignalOnlyOnChange, so the check expects exactly
    // one change signal.
    void settersSignalOnlyOnChange_data() {
        QTest::addColumn<RecordAction>("set");
        QTest::addColumn<RecordCheck>("check");

        const QHostAddress otherIp(QStringLiteral("192.168.0.20"));
        const QHostAddress netmask(QStringLiteral("255.255.0.0"));
        QTest::newRow("device name") << RecordAction([](DeviceInfo& i) {
            i.setDeviceName("Spindle 1");
        }) << RecordCheck([](const DeviceInfo& i) { return i.getDeviceName() == "Spindle 1"; });
        QTest::newRow("device address")
            << RecordAction([](DeviceInfo& i) { i.setDeviceAddress(3); })
            << RecordCheck([](const DeviceInfo& i) { return i.getDeviceAddress() == 3; });
        QTest::newRow("profibus address")
            << RecordAction([](DeviceInfo& i) { i.setProfibusAddress(126); })
            << RecordCheck([](const DeviceInfo& i) { return i.getProfibusAddress() == 126; });
        QTest::newRow("device IP") << RecordAction([=](DeviceInfo& i) { i.setDeviceIP(otherIp); })
                                   << RecordCheck([=](const DeviceInfo& i) {
                                          // uniqueId follows the IPv4 address as a 32-bit number:
                                          // 192·2^24 + 168·2^16 + 0·2^8 + 20 = 3232235540.
                                          return i.getDeviceIP() == otherIp && i.uniqueId() == 3232235540u;
                                      });
        QTest::newRow("netmask") << RecordAction([=](DeviceInfo& i) { i.setNetmask(netmask); })
                                 << RecordCheck([=](const DeviceInfo& i) {
                                        return i.getNetmask() == netmask && i.getNetworkPrefixLength() == 16;
                                    });
        QTest::newRow("prefix length")
            << RecordAction([](DeviceInfo& i) { i.setNetworkPrefixLength(24); })
            << RecordCheck([](const DeviceInfo& i) {
                   // Setting the prefix rewrites the netmask but leaves the address set in the
                   // test body untouched.
                   return i.getNetworkPrefixLength() == 24 &&
                          i.getNetmask() == QHostAddress(QStringLiteral("255.255.255.0")) &&
                          i.getDeviceIP() == QHostAddress(QStringLiteral("192.168.0.10"));
               });
        QTest::newRow("MAC address") << RecordAction([](DeviceInfo& i) {
            i.setMacAddress("00:11:22:33:44:55");
        }) << RecordCheck([](const DeviceInfo& i) { return i.getMacAddress() == "00:11:22:33:44:55"; });
        QTest::newRow("device family")
            << RecordAction([](DeviceInfo& i) { i.setDeviceFamily(DeviceInfo::FamilyQX4200); })
            << RecordCheck(
                   [](const DeviceInfo& i) { return i.getDeviceFamily() == DeviceInfo::FamilyQX4200; });
        QTest::newRow("serial number")
            << RecordAction([](DeviceInfo& i) { i.setSerialNumber("SN-17"); })
            << RecordCheck([](const DeviceInfo& i) { return i.getSerialNumber() == "SN-17"; });
        // Static and DHCP assignment behave as two sides of one setting, so turning one off reads
        // as the other on.
        QTest::newRow("static assignment off")
            << RecordAction([](DeviceInfo& i) { i.setStaticIpAddressAssignment(false); })
            << RecordCheck([](const DeviceInfo& i) { return i.isDhcpIpAddressAsignment(); });
        QTest::newRow("DHCP assignment on")
            << RecordAction([](DeviceInfo& i) { i.setDhcpIpAddressAssignment(true); })
            << RecordCheck([](const DeviceInfo& i) { return !i.isStaticIpAddressAsignment(); });
        QTest::newRow("bundle version")
            << RecordAction([](DeviceInfo& i) { i.setBundleVersion("6.1.0"); })
            << RecordCheck([](const DeviceInfo& i) { return i.getBundleVersion().toString() == "6.1.0"; });
    }

    void settersSignalOnlyOnChange() {
        QFETCH(RecordAction, set);
        QFETCH(RecordCheck, check);

        DeviceInfo info;
        // The address is set before the spy exists so this setup change is not counted; it also
        // gives the "device IP" row a different starting value and the "prefix length" row an
        // address to compare.
        info.setDeviceIP(QHostAddress(QStringLiteral("192.168.0.10")));
        QSignalSpy changed(&info, &DeviceInfo::propertyChanged);
        set(info);
        set(info);
        QVERIFY(check(info));
        // The second call repeats the same value and must not signal again.
        QCOMPARE(changed.count(), 1);
        // Plain setters must log nothing on the DeviceInfo logger.
        QCOMPARE(m_log->countOn(Logger), 0);
    }

    // valid is changed without any propertyChanged signal.
    void setValidEmitsNothing() {
        DeviceInfo info;
        QSignalSpy changed(&info, &DeviceInfo::propertyChanged);
        info.setValid(true);
        QVERIFY(info.valid());
        QCOMPARE(changed.count(), 0);
    }

    // An empty stored value means the default 0.0.0. An unparsable text on a record with a real
    // version resets it to 0.0.0 with one signal and one warning, while the same text on a 0.0.0
    // record changes nothing and logs nothing. A version differing only in build metadata counts
    // as unchanged and keeps the stored text.
    void setBundleVersion_data() {
        QTest::addColumn<QString>("stored");
        QTest::addColumn<QString>("text");
        QTest::addColumn<QString>("expected");
        QTest::addColumn<int>("signalCount");
        QTest::addColumn<QString>("warning");

        const QString formatWarning =
            QStringLiteral("could not parse bundle verison: could not parse version "
                           "string (see https://semver.org for valid formats)");
        QTest::newRow("new version") << ""
                                     << "6.1.0"
                                     << "6.1.0" << 1 << "";
        QTest::newRow("newer version") << "6.0.9"
                                       << "6.1.0-rc.2"
                                       << "6.1.0-rc.2" << 1 << "";
        QTest::newRow("garbage on 2.1.0") << "2.1.0"
                                          << "garbage"
                                          << "0.0.0" << 1 << formatWarning;
        QTest::newRow("empty on 2.1.0") << "2.1.0"
                                        << ""
                                        << "0.0.0" << 1 << formatWarning;
        QTest::newRow("0.0.0 on 2.1.0")
            << "2.1.0"
            << "0.0.0"
            << "0.0.0" << 1
            << "could not parse bundle verison: at least one version number part must be greater than 0";
        QTest::newRow("leading zero on 2.1.0") << "2.1.0"
                                               << "2.1.0-01"
                                               << "0.0.0" << 1
                                               << "could not parse bundle verison: numeric only pre-release "
                                                  "identifiers must not have leading zeros";
        QTest::newRow("garbage on 0.0.0") << ""
                                          << "garbage"
                                          << "0.0.0" << 0 << "";
        QTest::newRow("same version") << "2.1.0"
                                      << "2.1.0"
                                      << "2.1.0" << 0 << "";
        QTest::newRow("other build meta data") << "2.1.0+a"
                                               << "2.1.0+b"
                                               << "2.1.0+a" << 0 << "";
    }

    void setBundleVersion() {
        QFETCH(QString, stored);
        QFETCH(QString, text);
        QFETCH(QString, expected);
        QFETCH(int, signalCount);
        QFETCH(QString, warning);

        DeviceInfo info;
        // Skipping the call leaves the default version, which the next line checks before the spy
        // starts counting.
        if (!stored.isEmpty())
            info.setBundleVersion(stored);
        QCOMPARE(info.getBundleVersionString(), stored.isEmpty() ? QStringLiteral("0.0.0") : stored);
        QSignalSpy changed(&info, &DeviceInfo::propertyChanged);
        info.setBundleVersion(text);
        QCOMPARE(info.getBundleVersionString(), expected);
        QCOMPARE(changed.count(), signalCount);
        // Exactly one entry is expected when a warning is given; it must be at WARN level and
        // contain the text, and the log dump is printed on failure.
        QCOMPARE(m_log->countOn(Logger), warning.isEmpty() ? 0 : 1);
        if (!warning.isEmpty())
            QVERIFY2(m_log->contains("WARN", Logger, warning.toStdString()), m_log->dump().c_str());
    }

    // Article number and type label fill each other from a two-entry table. Each known value sets
    // both fields with two signals, and repeating the held value gives none. An unknown value on
    // an empty record keeps only that field and signals once. On a record holding a known pair, an
    // unknown value clears both fields with three signals. Protocol masks are 0x111 for KA4410,
    // 0x011 for K4410 and 0 for unknown values, the last with a no-protocols warning.
    void articleAndTypeLabel_data() {
        QTest::addColumn<QString>("storedArticle");
        QTest::addColumn<bool>("setArticle");
        QTest::addColumn<QString>("value");
        QTest::addColumn<QString>("article");
        QTest::addColumn<QString>("label");
        QTest::addColumn<int>("signalCount");
        QTest::addColumn<int>("protocols");
        QTest::addColumn<QString>("warning");

        QTest::newRow("article R512T330711") << "" << true << "R512T330711"
                                             << "R512T330711"
                                             << "KA4410" << 2 << 0x111 << "";
        QTest::newRow("article R512T330701") << "" << true << "R512T330701"
                                             << "R512T330701"
                                             << "K4410" << 2 << 0x011 << "";
        QTest::newRow("label KA4410") << "" << false << "KA4410"
                                      << "R512T330711"
                                      << "KA4410" << 2 << 0x111 << "";
        QTest::newRow("unknown article on fresh record") << "" << true << "R999"
                                                         << "R999"
                                                         << "" << 1 << 0 << noProtocolsWarning("", "R999");
        QTest::newRow("unknown label on fresh record") << "" << false << "Z9"
                                                       << ""
                                                       << "Z9" << 1 << 0 << noProtocolsWarning("Z9", "");
        QTest::newRow("unknown article empties both") << "R512T330701" << true << "R999"
                                                      << ""
                                                      << "" << 3 << 0 << noProtocolsWarning("", "");
        QTest::newRow("unknown label empties both") << "R512T330701" << false << "Z9"
                                                    << ""
                                                    << "" << 3 << 0 << noProtocolsWarning("", "");
        QTest::newRow("other known article") << "R512T330701" << true << "R512T330711"
                                             << "R512T330711"
                                             << "KA4410" << 2 << 0x111 << "";
        QTest::newRow("same article") << "R512T330701" << true << "R512T330701"
                                      << "R512T330701"
                                      << "K4410" << 0 << 0x011 << "";
        QTest::newRow("same label") << "R512T330701" << false << "K4410"
                                    << "R512T330701"
                                    << "K4410" << 0 << 0x011 << "";
    }

    void articleAndTypeLabel() {
        QFETCH(QString, storedArticle);
        QFETCH(bool, setArticle);
        QFETCH(QString, value);
        QFETCH(QString, article);
        QFETCH(QString, label);
        QFETCH(int, signalCount);
        QFETCH(int, protocols);
        QFETCH(QString, warning);

        DeviceInfo info;
        // Setup happens before the spy, so only the change under test is counted.
        info.setArticleNumber(storedArticle);
        QSignalSpy changed(&info, &DeviceInfo::propertyChanged);
        if (setArticle)
            info.setArticleNumber(value);
        else
            info.setTypeLabel(value);
        QCOMPARE(info.getArticleNumber(), article);
        QCOMPARE(info.getTypeLabel(), label);
        QCOMPARE(changed.count(), signalCount);

        // The flags are cast to int to compare with the data column; the warning check comes after
        // this query.
        QCOMPARE(int(info.getSupportedProtocols()), protocols);
        QCOMPARE(m_log->countOn(Logger), warning.isEmpty() ? 0 : 1);
        if (!warning.isEmpty())
            QVERIFY2(m_log->contains("WARN", Logger, warning.toStdString()), m_log->dump().c_str());
    }

    // A request counts as supported when any requested bit is present: K4410 lacks bit 8 alone but
    // passes bits 8 and 4. An empty request always passes.
    void areProtocolsSupported_data() {
        QTest::addColumn<QString>("article");
        QTest::addColumn<int>("requested");
        QTest::addColumn<bool>("supported");
        QTest::addColumn<int>("warnings");

        QTest::newRow("K4410 bit 8") << "R512T330701" << int(DeviceInfo::ProtocolBit8) << false << 0;
        QTest::newRow("K4410 bits 8 and 4")
            << "R512T330701" << int(DeviceInfo::ProtocolBit8 | DeviceInfo::ProtocolBit4) << true << 0;
        QTest::newRow("K4410 bit 0") << "R512T330701" << int(DeviceInfo::ProtocolBit0) << true << 0;
        QTest::newRow("K4410 none") << "R512T330701" << 0 << true << 0;
        QTest::newRow("KA4410 bit 8") << "R512T330711" << int(DeviceInfo::ProtocolBit8) << true << 0;
        QTest::newRow("unknown none") << "R999" << 0 << true << 0;
        QTest::newRow("unknown bit 0") << "R999" << int(DeviceInfo::ProtocolBit0) << false << 1;
    }

    void areProtocolsSupported() {
        QFETCH(QString, article);
        QFETCH(int, requested);
        QFETCH(bool, supported);
        QFETCH(int, warnings);

        DeviceInfo info;
        info.setArticleNumber(article);
        QCOMPARE(info.areProtocolsSupported(DeviceInfo::SupportedProtocols::fromInt(requested)), supported);
        // Here an unknown article with an empty request logs nothing, which shows that setting the
        // article alone does not log the no-protocols warning.
        QCOMPARE(m_log->countOn(Logger), warnings);
    }

    // The table holds exactly two entries, and unknown or empty lookups in either direction give
    // an empty string.
    void articleTable() {
        QCOMPARE(DeviceInfo::getArticleNumberToTypeLabelMap(),
                 (QMap<QString, QString>{{"R512T330701", "K4410"}, {"R512T330711", "KA4410"}}));
        QCOMPARE(DeviceInfo::typeLabelFromArticleNumber("R512T330711"), QStringLiteral("KA4410"));
        QCOMPARE(DeviceInfo::typeLabelFromArticleNumber("R999"), QString());
        QCOMPARE(DeviceInfo::articleNumberFromTypeLabel("K4410"), QStringLiteral("R512T330701"));
        QCOMPARE(DeviceInfo::articleNumberFromTypeLabel("Z9"), QString());
        QCOMPARE(DeviceInfo::articleNumberFromTypeLabel(QString()), QString());
    }

    // Indexes stand for paths from responsePath. Appending a present path is skipped, and a single
    // prepend of a present path leaves the order as it is. A list prepend puts the given paths
    // first in their order and moves present ones to the front. Duplicates inside a list collapse
    // to one.
    void searchResponseInfos_data() {
        QTest::addColumn<QList<int>>("stored");
        QTest::addColumn<QString>("operation");
        QTest::addColumn<QList<int>>("added");
        QTest::addColumn<QList<int>>("expected");

        QTest::newRow("append to empty") << QList<int>() << "append" << QList<int>{0} << QList<int>{0};
        QTest::newRow("append twice") << QList<int>{0} << "append" << QList<int>{0} << QList<int>{0};
        QTest::newRow("append new") << QList<int>{0} << "append" << QList<int>{1} << QList<int>{0, 1};
        QTest::newRow("prepend new") << QList<int>{0} << "prepend" << QList<int>{1} << QList<int>{1, 0};
        QTest::newRow("prepend present")
            << QList<int>{1, 0} << "prepend" << QList<int>{0} << QList<int>{1, 0};
        QTest::newRow("append list") << QList<int>{0} << "appendList" << QList<int>{1, 0, 1}
                                     << QList<int>{0, 1};
        QTest::newRow("prepend [b,a] to [a,c]")
            << QList<int>{0, 2} << "prependList" << QList<int>{1, 0} << QList<int>{1, 0, 2};
        QTest::newRow("prepend moves present to front")
            << QList<int>{1, 0} << "prependList" << QList<int>{0} << QList<int>{0, 1};
        QTest::newRow("prepend empty list")
            << QList<int>{0, 2} << "prependList" << QList<int>() << QList<int>{0, 2};
        QTest::newRow("prepend duplicates")
            << QList<int>() << "prependList" << QList<int>{2, 2} << QList<int>{2};
        QTest::newRow("append own list")
            << QList<int>{0, 1} << "appendOwn" << QList<int>() << QList<int>{0, 1};
        QTest::newRow("prepend own list")
            << QList<int>{0, 1} << "prependOwn" << QList<int>() << QList<int>{0, 1};
        QTest::newRow("clear") << QList<int>{0, 1} << "clear" << QList<int>() << QList<int>();
    }

    void searchResponseInfos() {
        QFETCH(QList<int>, stored);
        QFETCH(QString, operation);
        QFETCH(QList<int>, added);
        QFETCH(QList<int>, expected);

        DeviceInfo info;
        for (const int index : stored)
            info.appendSearchResponseInfo(responsePath(index));
        // Setup check that distinct paths appended one by one keep their order.
        QCOMPARE(info.getSearchResponseInfos(), responsePaths(stored));
        QSignalSpy changed(&info, &DeviceInfo::propertyChanged);

        const QList<SearchResponseInfo> paths = responsePaths(added);
        // Any operation name not listed falls through to clearing the list.
        if (operation == "append")
            info.appendSearchResponseInfo(paths.first());
        else if (operation == "prepend")
            info.prependSearchResponseInfo(paths.first());
        else if (operation == "appendList")
            info.appendSearchResponseInfos(paths);
        else if (operation == "prependList")
            info.prependSearchResponseInfos(paths);
        else if (operation == "appendOwn")
            info.appendSearchResponseInfos(info.getSearchResponseInfos());
        else if (operation == "prependOwn")
            info.prependSearchResponseInfos(info.getSearchResponseInfos());
        else
            info.clearSearchResponseInfos();

        QCOMPARE(info.getSearchResponseInfos(), responsePaths(expected));
        QCOMPARE(info.hasSearchResponseInfos(), !expected.isEmpty());
        // Search-response edits never emit propertyChanged.
        QCOMPARE(changed.count(), 0);
    }

    // Copy construction takes the source's parent and every field but drops the search responses.
    // Assignment copies the same fields but keeps the target's own responses and parent, and emits
    // no signals.
    void copyAndAssignment() {
        QObject parent;
        DeviceInfo source(&parent);
        source.setDeviceName("Spindle 1");
        source.setDeviceAddress(3);
        source.setProfibusAddress(7);
        source.setDeviceIP(QHostAddress(QStringLiteral("192.168.0.10")));
        source.setNetworkPrefixLength(24);
        source.setMacAddress("00:11:22:33:44:55");
        source.setArticleNumber("R512T330711");
        source.setSerialNumber("SN-17");
        source.setDeviceFamily(DeviceInfo::FamilyQX4200);
        source.setDhcpIpAddressAssignment(true);
        source.setBundleVersion("6.1.0+build.3");
        source.setValid(true);
        source.appendSearchResponseInfo(responsePath(0));

        const DeviceInfo copy(source);
        QCOMPARE(copy.parent(), &parent);
        QVERIFY(!copy.hasSearchResponseInfos());
        // The identifier string covers name, device address, IP and uniqueId, so the list compares
        // all fields except search responses and parent.
        const auto fields = [](const DeviceInfo& i) {
            return QStringList{i.getIdentifierString(),
                               QString::number(i.getProfibusAddress()),
                               i.getNetmask().toString(),
                               i.getMacAddress(),
                               i.getTypeLabel(),
                               i.getArticleNumber(),
                               i.getSerialNumber(),
                               QString::number(i.getDeviceFamily()),
                               QString::number(i.isStaticIpAddressAsignment()),
                               i.getBundleVersionString(),
                               QString::number(i.valid())};
        };
        QCOMPARE(fields(copy), fields(source));

        DeviceInfo target;
        target.appendSearchResponseInfo(responsePath(1));
        QSignalSpy changed(&target, &DeviceInfo::propertyChanged);
        target = source;
        QCOMPARE(fields(target), fields(source));
        QCOMPARE(target.getSearchResponseInfos(), responsePaths({1}));
        QCOMPARE(target.parent(), nullptr);
        QCOMPARE(changed.count(), 0);
    }

    void equalityAndOrder_data() {
        QTest::addColumn<RecordAction>("change");
        QTest::addColumn<bool>("equal");
        QTest::addColumn<bool>("less");

        QTest::newRow("name and serial number") << RecordAction([](DeviceInfo& i) {
            i.setDeviceName("other");
            i.setSerialNumber("other");
            i.setArticleNumber("R512T330711");
        }) << true << false;
        QTest::newRow("build meta data")
            << RecordAction([](DeviceInfo& i) { i.setBundleVersion("6.1.0+other"); }) << true << false;
        QTest::newRow("bundle version")
            << RecordAction([](DeviceInfo& i) { i.setBundleVersion("6.1.1"); }) << false << false;
        QTest::newRow("higher IP") << RecordAction([](DeviceInfo& i) {
            i.setDeviceIP(QHostAddress(QStringLiteral("192.168.0.11")));
        }) << false << true;
        QTest::newRow("same family, lower IP")
            << RecordAction([](DeviceInfo& i) { i.setDeviceIP(QHostAddress(QStringLiteral("10.0.0.1"))); })
            << false << false;
        QTest::newRow("higher family, lower IP") << RecordAction([](DeviceInfo& i) {
            i.setDeviceIP(QHostAddress(QStringLiteral("10.0.0.1")));
            i.setDeviceFamily(DeviceInfo::FamilyQX5200);
        }) << false << true;
    }

    void equalityAndOrder() {
        QFETCH(RecordAction, change);
        QFETCH(bool, equal);
        QFETCH(bool, less);

        DeviceInfo base;
        base.setDeviceName("Spindle 1");
        base.setSerialNumber("SN-17");
        base.setDeviceIP(QHostAddress(QStringLiteral("192.168.0.10")));
        base.setBundleVersion("6.1.0+build.3");
        base.setDeviceFamily(DeviceInfo::FamilyQX4200);
        // The copy starts equal to base, so each row's change alone decides the result.
        DeviceInfo other(base);
        change(other);
        QCOMPARE(base == other, equal);
        QCOMPARE(other == base, equal);
        // Only base < other is asserted; a different bundle version alone must not make base less.
        QCOMPARE(base < other, less);
    }

    // The format is "name (addr: N, ip: IP, id: uniqueId)". The placeholder row proves %1 and %2
    // in the name are not replaced, an IPv6 address gives id 0, and a null address prints as empty
    // with id 0.
    void identifierString_data() {
        QTest::addColumn<QString>("name");
        QTest::addColumn<int>("address");
        QTest::addColumn<QString>("ip");
        QTest::addColumn<QString>("expected");

        QTest::newRow("Spindle 1") << "Spindle 1" << 3 << "192.168.0.10"
                                   << "Spindle 1 (addr: 3, ip: 192.168.0.10, id: 3232235530)";
        QTest::newRow("placeholder in name") << "Unit %2 %1" << 65535 << "127.0.0.2"
                                             << "Unit %2 %1 (addr: 65535, ip: 127.0.0.2, id: 2130706434)";
        QTest::newRow("IPv6 address") << "six" << 1 << "::1"
                                      << "six (addr: 1, ip: ::1, id: 0)";
        QTest::newRow("empty record") << "" << 0 << ""
                                      << " (addr: 0, ip: , id: 0)";
    }

    void identifierString() {
        QFETCH(QString, name);
        QFETCH(int, address);
        QFETCH(QString, ip);
        QFETCH(QString, expected);

        DeviceInfo info;
        info.setDeviceName(name);
        info.setDeviceAddress(quint16(address));
        info.setDeviceIP(QHostAddress(ip));
        QCOMPARE(info.getIdentifierString(), expected);
        // uniqueId is also readable as the Qt property "uniqueId" of type DeviceIdentification.
        QCOMPARE(info.property("uniqueId").value<quorix::Scanlet::DeviceIdentification>(), info.uniqueId());
    }

    void sharedPointersAndMetaTypes() {
        // Both the short and the namespace-qualified names must resolve, because queued calls by
        // name look the argument types up by name.
        for (const char* name : {"DeviceInfoPtr", "quorix::Scanlet::DeviceInfoPtr"})
            QCOMPARE(QMetaType::fromName(name), QMetaType::fromType<DeviceInfoPtr>());
        for (const char* name : {"DeviceInfoPtrList", "quorix::Scanlet::DeviceInfoPtrList"})
            QCOMPARE(QMetaType::fromName(name), QMetaType::fromType<DeviceInfoPtrList>());

        DeviceInfoPtr device(new DeviceInfo);
        // Queued delivery copies the argument through the metatype, so nothing arrives until the
        // event loop runs.
        QVERIFY(QMetaObject::invokeMethod(this, "takeDevice", Qt::QueuedConnection,
                                          Q_ARG(DeviceInfoPtr, device)));
        connect(this, &tst_DeviceInfo::devicesFound, this, &tst_DeviceInfo::takeDevices,
                Qt::QueuedConnection);
        Q_EMIT devicesFound({device, device});
        // Nothing is delivered yet; QTRY_COMPARE spins the event loop until one single pointer and
        // two list entries arrive.
        QCOMPARE(m_received.size(), 0);
        QTRY_COMPARE(m_received.size(), 3);
        for (const DeviceInfoPtr& received : std::as_const(m_received))
            QCOMPARE(received, device);

        // Once the test drops every copy, the shared pointer must delete the object, so the
        // QPointer turns null; no queued copy may keep it alive.
        const QPointer<DeviceInfo> tracked(device.data());
        m_received.clear();
        device.reset();
        QVERIFY(tracked.isNull());
    }

private:
    quorix::testsupport::MemoryAppenderPtr m_log;
    // Receives whatever the slots deliver; init clears it.
    DeviceInfoPtrList m_received;
};

// Runs with a QCoreApplication only, since nothing here needs a GUI.
QTEST_GUILESS_MAIN(tst_DeviceInfo)
#include "tst_deviceinfo.moc"
