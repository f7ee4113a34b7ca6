// The discovery chain a headless program builds: it starts without an application root, and keeps the
// older family's adapter finder beside it, made once and only on an address discovery may use.
#include "device/DiscoveryChain.h"

#include "scanlet/qx4200/QX4200NetFinder.h"
#include "testsupport/LoopbackBlock.h"
#include "testsupport/MemoryAppender.h"

#include <QTest>

using quorix::Application::DiscoveryChain;
using quorix::testsupport::LoopbackBlock;

class tst_DiscoveryChain : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void initTestCase() {
        QCOMPARE(qEnvironmentVariable("QUORIX_DISCOVERY_INTERFACES"), QStringLiteral("lo"));
        m_log = quorix::testsupport::configureQuietLogging();
    }

    void startsWithoutRoot() {
        DiscoveryChain chain;
        QVERIFY(chain.init());
        QVERIFY(chain.init());
        QCOMPARE(chain.scanlet()->getNumberFoundDevices(), quint16(0));
        chain.done();
        chain.done();
    }

    void adapterFinderOnAllowedAddressesOnly() {
        DiscoveryChain chain;
        // Not an address of the allowed interface: refused before anything is bound.
        QVERIFY(!chain.adapterFinder(LoopbackBlock::forThisTest().address(LoopbackBlock::FIRST_HOST)));
        QVERIFY(!chain.adapterErrorString().isEmpty());
        QVERIFY(
            m_log->count("WARN", "quorix.Application.DiscoveryChain",
                         QStringLiteral("adapter finder not started on %1: %2")
                             .arg(LoopbackBlock::forThisTest().address(LoopbackBlock::FIRST_HOST).toString(),
                                  chain.adapterErrorString())
                             .toStdString()) == 1);

        quorix::Scanlet::QX4200NetFinder* finder = chain.adapterFinder(QHostAddress::LocalHost);
        QVERIFY2(finder, qPrintable(chain.adapterErrorString()));
        QVERIFY(chain.adapterErrorString().isEmpty());
        QCOMPARE(chain.adapterFinder(QHostAddress::LocalHost), finder);
    }

private:
    quorix::testsupport::MemoryAppenderPtr m_log;
};

QTEST_GUILESS_MAIN(tst_DiscoveryChain)
#include "tst_discoverychain.moc"
