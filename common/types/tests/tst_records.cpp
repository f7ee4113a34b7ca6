/*
 * Qt tests check behaviour shared by the general record types. Setters store any value but report
 * whether it is in range. Optional sub-records keep their address across add, remove and
 * assignment, and equality ignores sub-records that are absent. Trace logging writes every field,
 * and the IP addressing enum converts to and from int and text. The slots are declared in the
 * class and defined after it, each _data function supplying rows for its namesake. init clears the
 * captured log events so that logWritesEveryField sees only its own.
 */
#include "common_types/SearchResponse.h"
#include "common_types/configlet/IPConfiguration.h"
#include "common_types/general/Identification.h"
#include "common_types/general/LockHMI.h"
#include "common_types/general/ModuleIdentification.h"
#include "testsupport/MemoryAppender.h"

#include <QTest>

using namespace common_types;

class tst_Records : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void initTestCase() { m_appender = quorix::testsupport::configureQuietLogging(); }
    void init() { m_appender->clear(); }

    void setterJudgesRange_data();
    void setterJudgesRange();
    void subRecordsKeepTheirAddress();
    void equalityCoversSubRecords();
    void logWritesEveryField();
    void ipAddressingConversions_data();
    void ipAddressingConversions();

private:
    // Appender returned by configureQuietLogging; logWritesEveryField reads and clears it.
    quorix::testsupport::MemoryAppenderPtr m_appender;
};

// The rows probe both ends of the 0 to 32 prefix range, the first value past it and the largest
// uint16_t.
void tst_Records::setterJudgesRange_data() {
    QTest::addColumn<int>("prefixLength");
    QTest::addColumn<int>("expectedResult");

    QTest::newRow("lowest") << 0 << 0;
    QTest::newRow("highest") << 32 << 0;
    QTest::newRow("above") << 33 << 1;
    QTest::newRow("full width") << 65535 << 1;
}

void tst_Records::setterJudgesRange() {
    QFETCH(int, prefixLength);
    QFETCH(int, expectedResult);

    SearchResponse response;
    QCOMPARE(response.getNetmaskCIDRMinValue(), 0);
    QCOMPARE(response.getNetmaskCIDRMaxValue(), 32);
    // setNetmaskCIDR returns 0 in range and 1 outside, so callers learn validity from the return
    // value or the validity getters.
    QCOMPARE(response.setNetmaskCIDR(uint16_t(prefixLength)), expectedResult);
    QCOMPARE(int(response.getNetmaskCIDR()), prefixLength); // stored either way
    // Both the field check and the whole-record isValid follow the setter's result.
    QCOMPARE(response.isNetmaskCIDRValid(), expectedResult == 0);
    QCOMPARE(response.isValid(), expectedResult == 0);
}

// A record starts without balancing info, and getBalancingInfo gives nullptr until
// addBalancingInfo creates it.
void tst_Records::subRecordsKeepTheirAddress() {
    general::Identification identification;
    QVERIFY(!identification.hasBalancingInfo());
    QCOMPARE(identification.getBalancingInfo(), nullptr);

    balancing::BalIdentification* const adopted = identification.addBalancingInfo();
    QVERIFY(adopted != nullptr);
    adopted->setSoftwareVersion("2.4.1");

    general::Identification other;
    other.addBalancingInfo()->setSoftwareVersion("3.0.0");
    // Assignment writes other's version into the sub-record already held, so the saved pointer now
    // reads 3.0.0.
    identification = other;
    QCOMPARE(identification.getBalancingInfo(), adopted);
    QCOMPARE(adopted->getSoftwareVersion(), std::string("3.0.0"));

    // Removing hides the sub-record, and adding it again returns the same object.
    identification.removeBalancingInfo();
    QCOMPARE(identification.getBalancingInfo(), nullptr);
    QCOMPARE(identification.addBalancingInfo(), adopted);
    QCOMPARE(adopted->getSoftwareVersion(), std::string()); // a removed record comes back fresh
}

// Equality looks into a present device info: different module names make the records unequal, and
// matching names make them equal again.
void tst_Records::equalityCoversSubRecords() {
    general::Identification first;
    general::Identification second;
    QVERIFY(first == second);

    first.addDeviceInfo()->setModuleName("spindle 1");
    QVERIFY(first != second);
    second.addDeviceInfo()->setModuleName("spindle 2");
    QVERIFY(first != second);
    second.getDeviceInfo()->setModuleName("spindle 1");
    QVERIFY(first == second);

    // absent records compare equal whatever they held before
    first.removeDeviceInfo();
    second.getDeviceInfo()->setModuleAddress(7);
    second.removeDeviceInfo();
    QVERIFY(first == second);
}

// Identification::log writes one TRACE event per line. It writes a header, then each device info
// field indented by four spaces, then (none) for each absent sub-record. Unset fields show their
// defaults, such as productionWeek 255 and quoted empty strings.
void tst_Records::logWritesEveryField() {
    general::Identification identification;
    general::ModuleIdentification* module = identification.addDeviceInfo();
    module->setOperationalHours(1200);
    module->setProductionYear(14);
    module->setModuleName("grinder");

    identification.log();

    // Every event must come from this logger name, in exactly this order.
    const std::string logger = "quorix.types.Identification";
    const std::vector<std::string> expected = {
        "Identification",          "  deviceInfo:",           "    operationalHours: 1200",
        "    productionYear: 14",  "    productionWeek: 255", "    bundleVersion: \"\"",
        "    articleNumber: \"\"", "    serialNumber: \"\"",  "    moduleName: \"grinder\"",
        "    moduleAddress: 0",    "    profibusAddress: 0",  "  balancingInfo: (none)",
        "  aeInfo: (none)",
    };
    const auto events = m_appender->events();
    // The sizes are compared first so that the index loop never reads past the captured events.
    QCOMPARE(events.size(), expected.size());
    for (size_t i = 0; i < expected.size(); ++i) {
        QCOMPARE(QString::fromStdString(events[i].level), QString("TRACE"));
        QCOMPARE(QString::fromStdString(events[i].logger), QString::fromStdString(logger));
        QCOMPARE(QString::fromStdString(events[i].message), QString::fromStdString(expected[i]));
    }

    // With its logger raised to DEBUG, LockHMI::log leaves no event on that logger. The appender
    // is cleared first so only this call is counted.
    general::LockHMI lock;
    log4cxx::Logger::getLogger("quorix.types.LockHMI")->setLevel(log4cxx::Level::getDebug());
    m_appender->clear();
    lock.log();
    QCOMPARE(m_appender->countOn("quorix.types.LockHMI"), 0);
}

// Known modes keep their number and name. 3 keeps its number and gets an UNSUPPORTED_MODE_3 name,
// while 4 and -1 both become the INVALID value 4.
void tst_Records::ipAddressingConversions_data() {
    QTest::addColumn<int>("value");
    QTest::addColumn<int>("expectedValue");
    QTest::addColumn<QString>("expectedName");

    QTest::newRow("dhcp") << 0 << 0 << "DHCP";
    QTest::newRow("static") << 1 << 1 << "STATIC";
    QTest::newRow("unsupported 3") << 3 << 3 << "UNSUPPORTED_MODE_3";
    QTest::newRow("too large") << 4 << 4 << "INVALID";
    QTest::newRow("negative") << -1 << 4 << "INVALID";
}

void tst_Records::ipAddressingConversions() {
    QFETCH(int, value);
    QFETCH(int, expectedValue);
    QFETCH(QString, expectedName);

    using configlet::IPConfiguration;
    // The round trip from int to enum and back to int shows where each input lands, including the
    // out-of-range ones.
    const IPConfiguration::IPAddressing addressing = IPConfiguration::ipAddressingFromInt(value);
    QCOMPARE(IPConfiguration::ipAddressingToInt(addressing), expectedValue);
    QCOMPARE(QString::fromStdString(IPConfiguration::ipAddressingToString(addressing)), expectedName);
}

QTEST_GUILESS_MAIN(tst_Records)
#include "tst_records.moc"
