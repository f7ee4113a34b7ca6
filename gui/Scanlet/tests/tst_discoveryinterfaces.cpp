/*
 * Table-driven checks of DiscoveryInterfaces::select, which takes the allow-list variable's text
 * and the names of the interfaces present. It returns whether discovery is restricted, which
 * requested names exist (used) and which do not (unknown). Each row of select_data is one variable
 * value against a fixed host list; select compares all three parts of the result.
 */
#include "scanlet/DiscoveryInterfaces.h"

#include <QTest>

using quorix::Scanlet::DiscoveryInterfaces;

class tst_DiscoveryInterfaces : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void select_data() {
        QTest::addColumn<QString>("variable");
        QTest::addColumn<QStringList>("available");
        QTest::addColumn<bool>("restricted");
        QTest::addColumn<QStringList>("used");
        QTest::addColumn<QStringList>("unknown");

        const QStringList host = {QStringLiteral("lo"), QStringLiteral("eth0"), QStringLiteral("eth1"),
                                  QStringLiteral("qxpc0")};
        QTest::newRow("unset: every interface")
            << QString() << host << false << QStringList() << QStringList();
        // Items that are empty after trimming count as absent, so a list of blanks restricts
        // nothing.
        QTest::newRow("blank: every interface") << " , " << host << false << QStringList() << QStringList();
        QTest::newRow("one name") << "lo" << host << true << QStringList{"lo"} << QStringList();
        QTest::newRow("blanks around names")
            << " eth1 ,eth0 " << host << true << QStringList{"eth1", "eth0"} << QStringList();
        // Names match exactly: "ETH0" is unknown although eth0 exists.
        QTest::newRow("case-sensitive")
            << "ETH0,lo" << host << true << QStringList{"lo"} << QStringList{"ETH0"};
        QTest::newRow("unknown only") << "wlan9" << host << true << QStringList() << QStringList{"wlan9"};
        // Repeats collapse into one entry, and empty items are dropped, both in used and in
        // unknown.
        QTest::newRow("repeated and empty items")
            << "qxpc0,,qxpc0,nope,nope" << host << true << QStringList{"qxpc0"} << QStringList{"nope"};
        // With no interfaces present, the list still restricts, and every name in it is unknown.
        QTest::newRow("no interfaces at all")
            << "lo" << QStringList() << true << QStringList() << QStringList{"lo"};
    }

    void select() {
        QFETCH(QString, variable);
        QFETCH(QStringList, available);
        QFETCH(bool, restricted);
        QFETCH(QStringList, used);
        QFETCH(QStringList, unknown);

        const DiscoveryInterfaces::Selection selection = DiscoveryInterfaces::select(variable, available);
        QCOMPARE(selection.restricted, restricted);
        QCOMPARE(selection.used, used);
        QCOMPARE(selection.unknown, unknown);
    }
};

QTEST_GUILESS_MAIN(tst_DiscoveryInterfaces)
#include "tst_discoveryinterfaces.moc"
