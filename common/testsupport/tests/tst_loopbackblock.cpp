/*
 * Checks that LoopbackBlock turns a block number and a host number into a 127.x.y.z address, and
 * that the block of this test executable matches the number given in its environment.
 */
#include "testsupport/LoopbackBlock.h"

#include <QTest>

using quorix::testsupport::LoopbackBlock;

class tst_LoopbackBlock : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void mapping_data() {
        QTest::addColumn<int>("index");
        QTest::addColumn<int>("host");
        QTest::addColumn<QString>("address");
        QTest::newRow("first block, first host") << 0 << 1 << "127.64.0.1";
        QTest::newRow("first block, last host") << 0 << 254 << "127.64.0.254";
        QTest::newRow("block 255") << 255 << 7 << "127.64.255.7";
        QTest::newRow("block 256") << 256 << 7 << "127.65.0.7";
        // Index 191 * 256 + 255 gives second octet 64 + 191 = 255 and third octet 255, the top of
        // 127/8 in these rows, just as 256 moved the second octet from 64 to 65.
        QTest::newRow("last block") << 191 * 256 + 255 << 254 << "127.255.255.254";
    }
    void mapping() {
        QFETCH(int, index);
        QFETCH(int, host);
        QFETCH(QString, address);
        QCOMPARE(LoopbackBlock(index).address(host).toString(), address);
    }

    // The build numbers the executables; this one runs with the variable set.
    void blockOfThisTestComesFromTheBuild() {
        bool ok = false;
        const int index = qEnvironmentVariableIntValue("QUORIX_TEST_LOOPBACK_BLOCK", &ok);
        // ok stays false when the variable is missing or not an integer; QVERIFY2 then returns, so
        // the comparison never runs against a default 0.
        QVERIFY2(ok, "QUORIX_TEST_LOOPBACK_BLOCK is not set");
        QCOMPARE(LoopbackBlock::forThisTest().index(), index);
        QVERIFY(LoopbackBlock::forThisTest().address(1).isLoopback());
    }
};

QTEST_GUILESS_MAIN(tst_LoopbackBlock)
#include "tst_loopbackblock.moc"
