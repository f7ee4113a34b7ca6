// The lowest level of each privilege, the service levels, and the privilege each page needs.
#include "core/PrivilegeTable.h"

#include <QTest>

using quorix::Application::RightsManager;
using quorix::Panelkit::PrivilegeTable;

// Table-driven test: each _data slot fills rows that the slot of the same name reads with QFETCH,
// and every check is run against every access level in turn.
class tst_PrivilegeTable : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void privileges_data();
    void privileges();
    void pages_data();
    void pages();
};

void tst_PrivilegeTable::privileges_data() {
    QTest::addColumn<int>("privilege");
    QTest::addColumn<int>("lowest");
    // Each row pairs a privilege with the lowest AccessLevel that holds it, both cast to int so
    // that plain int columns can carry the enum values.
    QTest::newRow("ViewSelection") << int(RightsManager::ViewSelection) << int(RightsManager::OPERATOR);
    QTest::newRow("ViewUnits") << int(RightsManager::ViewUnits) << int(RightsManager::OBSERVER);
    QTest::newRow("ConnectUnits") << int(RightsManager::ConnectUnits) << int(RightsManager::OPERATOR);
    QTest::newRow("ViewBalancing") << int(RightsManager::ViewBalancing) << int(RightsManager::OBSERVER);
    QTest::newRow("SwitchBalancingSet")
        << int(RightsManager::SwitchBalancingSet) << int(RightsManager::EXPERT);
    QTest::newRow("ViewMonitoring") << int(RightsManager::ViewMonitoring) << int(RightsManager::OBSERVER);
    QTest::newRow("ViewUnitLog") << int(RightsManager::ViewUnitLog) << int(RightsManager::OPERATOR);
    QTest::newRow("SwitchLanguage") << int(RightsManager::SwitchLanguage) << int(RightsManager::OBSERVER);
    QTest::newRow("EditAccessOptions")
        << int(RightsManager::EditAccessOptions) << int(RightsManager::ADMINISTRATOR);
    QTest::newRow("RunManualBalancing")
        << int(RightsManager::RunManualBalancing) << int(RightsManager::OPERATOR);
    QTest::newRow("EditManualBalancingSettings")
        << int(RightsManager::EditManualBalancingSettings) << int(RightsManager::EXPERT);
    QTest::newRow("AcknowledgeAlarms")
        << int(RightsManager::AcknowledgeAlarms) << int(RightsManager::OPERATOR);
    QTest::newRow("OperateBalancing") << int(RightsManager::OperateBalancing) << int(RightsManager::EXPERT);
    QTest::newRow("OperateMonitoring")
        << int(RightsManager::OperateMonitoring) << int(RightsManager::OPERATOR);
    QTest::newRow("ExportData") << int(RightsManager::ExportData) << int(RightsManager::EXPERT);
}

// Every level from INVALID_LEVEL to DEVELOPER against the privilege's lowest level.
void tst_PrivilegeTable::privileges() {
    QFETCH(int, privilege);
    QFETCH(int, lowest);
    const auto asked = RightsManager::Privilege(privilege);
    // The table's answer for the lowest level must match the row before the level sweep below is
    // worth anything.
    QCOMPARE(int(PrivilegeTable::lowestLevel(asked)), lowest);
    // The sweep runs from INVALID_LEVEL to DEVELOPER, so it crosses the bottom of the range, the
    // privilege's threshold and the SERVICE levels in one loop.
    for (int level = RightsManager::INVALID_LEVEL; level <= RightsManager::DEVELOPER; ++level) {
        // The rule checked: a level at SERVICE or above holds every privilege; below that, a level
        // needs to be non-negative and at least the row's lowest level, so a negative value is
        // refused whatever the row says.
        const bool expected = level >= RightsManager::SERVICE || (level >= lowest && level >= 0);
        // The data tag already names the privilege, so the failure message adds only the level
        // that disagreed.
        QVERIFY2(PrivilegeTable::allows(RightsManager::AccessLevel(level), asked) == expected,
                 qPrintable(QStringLiteral("level %1").arg(level)));
    }
}

void tst_PrivilegeTable::pages_data() {
    QTest::addColumn<int>("page");
    // The lowest level that may see the page, or -2 when it does not exist.
    QTest::addColumn<int>("lowest");
    // Pages 0, 7, 20 and 21 lie around the existing pages 1 to 6, so both edges of the page range
    // are checked.
    QTest::newRow("0") << 0 << -2;
    QTest::newRow("units") << 1 << int(RightsManager::OBSERVER);
    QTest::newRow("balancing") << 2 << int(RightsManager::OBSERVER);
    QTest::newRow("monitoring") << 3 << int(RightsManager::OBSERVER);
    QTest::newRow("unit log") << 4 << int(RightsManager::OPERATOR);
    // Page 5 is the one existing page that needs no privilege (see pages()), yet it still has a
    // lowest level of OBSERVER.
    QTest::newRow("access level") << 5 << int(RightsManager::OBSERVER);
    QTest::newRow("manual balancing") << 6 << int(RightsManager::OBSERVER);
    QTest::newRow("7") << 7 << -2;
    QTest::newRow("20") << 20 << -2;
    QTest::newRow("21") << 21 << -2;
}

void tst_PrivilegeTable::pages() {
    QFETCH(int, page);
    QFETCH(int, lowest);
    QCOMPARE(PrivilegeTable::pageExists(page), lowest != -2);
    // pageNeedsPrivilege is true for each existing page except page 5, and false for pages that do
    // not exist.
    QCOMPARE(PrivilegeTable::pageNeedsPrivilege(page), lowest != -2 && page != 5);
    for (int level = RightsManager::INVALID_LEVEL; level <= RightsManager::DEVELOPER; ++level) {
        // Unlike privileges(), this rule has no separate SERVICE case: a level sees a page only if
        // the page exists, the level is non-negative and it is at least the page's lowest level.
        const bool expected = lowest != -2 && level >= 0 && level >= lowest;
        QVERIFY2(PrivilegeTable::allowsPage(RightsManager::AccessLevel(level), page) == expected,
                 qPrintable(QStringLiteral("level %1").arg(level)));
    }
}

// No application object is created, because the checks call only static functions.
QTEST_APPLESS_MAIN(tst_PrivilegeTable)
#include "tst_privilegetable.moc"
