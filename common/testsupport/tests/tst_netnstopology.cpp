/*
 * Checks the refusals of NetnsTopology and NetworkNamespaceScope: operations on a namespace whose
 * name lacks the qxt- prefix fail with one shared message, the isolation guard rejects a process
 * not started by tools/netns-run, and names like qxpc0 and qxpc12 count as topology interfaces
 * while qxpc, eth0 and qxu0 do not.
 */
#include "testsupport/NetnsTopology.h"
#include "testsupport/NetworkNamespaceScope.h"

#include <QTest>

using quorix::testsupport::NetnsTopology;
using quorix::testsupport::NetworkNamespaceScope;

// Only the refusals: the namespace tier itself is exercised by the netns tests.
class tst_NetnsTopology : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void refusesForeignNamespaces() {
        NetnsTopology topology;
        QVERIFY(!topology.ip(QStringLiteral("production"), {QStringLiteral("link"), QStringLiteral("show")}));
        QCOMPARE(topology.errorString(),
                 QStringLiteral("refusing namespace production: not a test namespace (qxt-*)"));
        // sysctl() and link() return false as well for such targets; their error text is not
        // checked again here.
        QVERIFY(!topology.sysctl(QStringLiteral("default"), QStringLiteral("net.ipv4.ip_forward"),
                                 QStringLiteral("1")));
        QVERIFY(!topology.link(0, QStringLiteral("unit"), QStringLiteral("10.231.1.1/24"), QString()));

        // The scope refuses in its constructor; isActive() reports that and errorString() gives
        // the same text as the topology.
        NetworkNamespaceScope scope(QStringLiteral("production"));
        QVERIFY(!scope.isActive());
        QCOMPARE(scope.errorString(),
                 QStringLiteral("refusing namespace production: not a test namespace (qxt-*)"));
    }

    void guardRefusesTheStartingNamespace() {
        // Started by ctest, not by tools/netns-run.
        QString reason;
        QVERIFY(!NetnsTopology::verifyIsolated(&reason));
        QCOMPARE(reason, QStringLiteral("not started by tools/netns-run"));
    }

    void topologyInterfaces() {
        QVERIFY(NetnsTopology::isTopologyInterface(QStringLiteral("qxpc0")));
        QVERIFY(NetnsTopology::isTopologyInterface(QStringLiteral("qxpc12")));
        QVERIFY(!NetnsTopology::isTopologyInterface(QStringLiteral("eth0")));
        // A bare prefix without a number is not a topology interface.
        QVERIFY(!NetnsTopology::isTopologyInterface(QStringLiteral("qxpc")));
        QVERIFY(!NetnsTopology::isTopologyInterface(QStringLiteral("qxu0")));
    }
};

QTEST_GUILESS_MAIN(tst_NetnsTopology)
#include "tst_netnstopology.moc"
