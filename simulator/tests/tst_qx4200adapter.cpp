// A simulated adapter on loopback answers the generic query as it answers the adapter query.
#include "testsupport/LoopbackBlock.h"
#include "testsupport/MemoryAppender.h"

#include "unitsim/QX4200AdapterModel.h"

#include <QNetworkDatagram>
#include <QTest>
#include <QUdpSocket>

using quorix::Simulator::AdapterProfile;
using quorix::Simulator::QX4200AdapterModel;
using quorix::testsupport::LoopbackBlock;

namespace {

// Starts one simulated QX4200 adapter on a loopback address from this test's block and sends it
// raw UDP queries. Each query gets a fresh socket and a fixed wait, and only datagrams from the
// adapter's own address count as answers. The two data rows send the same queries either straight
// to the unit or to the loopback broadcast address, so both paths must give the same record.
constexpr int ANSWER_WAIT_MS = 500;

// The datagrams from the adapter's address within ANSWER_WAIT_MS of sending query to target.
QList<QByteArray> answersTo(const QByteArray& query, const QHostAddress& target,
                            const QHostAddress& adapter) {
    QUdpSocket socket;
    QList<QByteArray> answers;
    // Port 0 binds an ephemeral port. A failed bind or a short write returns one diagnostic entry
    // instead of answers, so the callers' size and equality checks fail and show the socket error
    // text.
    if (!socket.bind(QHostAddress(QHostAddress::LocalHost), 0) ||
        socket.writeDatagram(query, target, QX4200AdapterModel::PORT) != query.size())
        return {QByteArrayLiteral("send failed: ") + socket.errorString().toUtf8()};
    // the adapter answers from the event loop
    QTest::qWait(ANSWER_WAIT_MS);
    // Every pending datagram is drained, and those from any other sender are dropped, so nothing
    // carries over into the next call's socket.
    while (socket.hasPendingDatagrams()) {
        const QNetworkDatagram datagram = socket.receiveDatagram();
        if (datagram.senderAddress() == adapter)
            answers.append(datagram.data());
    }
    return answers;
}

} // namespace

class tst_QX4200Adapter : public QObject {
    Q_OBJECT

private Q_SLOTS:
    // Only warnings and above are logged, which keeps the test output short.
    void initTestCase() { quorix::testsupport::configureQuietLogging(log4cxx::Level::getWarn()); }

    void genericQueryGetsTheAdapterRecord_data() {
        QTest::addColumn<bool>("broadcast");
        QTest::newRow("to its address") << false;
        QTest::newRow("broadcast") << true;
    }

    void genericQueryGetsTheAdapterRecord() {
        QFETCH(bool, broadcast);
        const QHostAddress address = LoopbackBlock::forThisTest().address(1);
        QX4200AdapterModel adapter(AdapterProfile::numbered(0, address));
        QVERIFY2(adapter.start(), qPrintable(adapter.errorString()));
        // Broadcast rows reach the adapter through the loopback broadcast address rather than its
        // own address, yet the answer is still filtered on the adapter's address.
        const QHostAddress target = broadcast ? QHostAddress(QStringLiteral("127.255.255.255")) : address;

        const QList<QByteArray> record = answersTo(QByteArray::fromHex("000000035837"), target, address);
        // Exactly one datagram of 30 bytes must come back. Its bytes then become the reference for
        // the next query.
        QCOMPARE(record.size(), 1);
        QCOMPARE(record.constFirst().size(), 30);
        QCOMPARE(answersTo(QByteArray::fromHex("000000F6"), target, address), record);
        // A query the adapter does not serve must produce no datagram at all within the wait, not
        // an error reply.
        QCOMPARE(answersTo(QByteArray::fromHex("000000F5"), target, address), QList<QByteArray>());
        // After three queries the counter reads 2, matching the two queries that were answered.
        QCOMPARE(adapter.adapterQueries(), 2);
    }
};

QTEST_GUILESS_MAIN(tst_QX4200Adapter)
#include "tst_qx4200adapter.moc"
