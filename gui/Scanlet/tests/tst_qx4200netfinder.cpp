// The adapter finder on 127.0.0.1, with a peer on an address of this test's loopback block: what it
// logs for datagrams it does not expect, and how much it reads per turn of the event loop.
#include "scanlet/qx4200/QX4200NetFinder.h"

#include "testsupport/LoopbackBlock.h"
#include "testsupport/MemoryAppender.h"

#include <QNetworkDatagram>
#include <QNetworkProxy>
#include <QSignalSpy>
#include <QTest>
#include <QUdpSocket>

using quorix::Scanlet::QX4200NetFinder;
using quorix::testsupport::LoopbackBlock;

namespace {

constexpr quint16 ADAPTER_PORT = 30718;
const char* const LOGGER = "quorix.Scanlet.QX4200NetFinder";

// An adapter answer of type "X7"; the MAC address's last bytes carry the number.
QByteArray adapterAnswer(int number) {
    QByteArray answer(30, '\0');
    answer[3] = char(0xF7);
    answer[8] = 'X';
    answer[9] = '7';
    answer[28] = char(number >> 8);
    answer[29] = char(number & 0xFF);
    return answer;
}

quint16 portOf(const QX4200NetFinder& finder, const QString& socket) {
    const auto* found = finder.findChild<QUdpSocket*>(socket);
    return found ? found->localPort() : 0;
}

// The most adapters listed while the event loop delivered one event.
class TurnCounter : public QObject {
public:
    explicit TurnCounter(const QX4200NetFinder& finder)
        : m_finder(finder) {}

    qsizetype longest = 0;

    // Accounts for the last event delivered.
    void settle() {
        const qsizetype listed = m_finder.adapters().size();
        longest = qMax(longest, listed - m_listed);
        m_listed = listed;
    }

protected:
    bool eventFilter(QObject*, QEvent*) override {
        settle();
        return false;
    }

private:
    const QX4200NetFinder& m_finder;
    qsizetype m_listed = 0;
};

} // namespace

class tst_QX4200NetFinder : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void initTestCase() { m_log = quorix::testsupport::configureQuietLogging(log4cxx::Level::getDebug()); }
    void init();
    void cleanup();

    void unexpectedDatagrams_data();
    void unexpectedDatagrams();
    void floodIsReadInTurns();

private:
    quorix::testsupport::MemoryAppenderPtr m_log;
    std::unique_ptr<QX4200NetFinder> m_finder;
    // Bound on the adapter port of the address the finder queries.
    QUdpSocket m_peer;
};

void tst_QX4200NetFinder::init() {
    // The PC's side: an address of an interface allowed for discovery.
    m_finder =
        std::make_unique<QX4200NetFinder>(0, QHostAddress(QHostAddress::LocalHost), QHostAddress(), 0, 0);
    m_finder->setTimeoutsForTesting(5000, 5000);
    QVERIFY2(m_finder->init(), qPrintable(m_finder->errorString()));
    m_peer.setProxy(QNetworkProxy::NoProxy);
    QVERIFY2(m_peer.bind(LoopbackBlock::forThisTest().address(2), ADAPTER_PORT),
             qPrintable(m_peer.errorString()));
    m_log->clear();
}

void tst_QX4200NetFinder::cleanup() {
    m_finder.reset();
    m_peer.close();
}

void tst_QX4200NetFinder::unexpectedDatagrams_data() {
    QTest::addColumn<bool>("querying"); // a setup record query runs, else an adapter search
    QTest::addColumn<QString>("socket");
    QTest::addColumn<QString>("line");

    QTest::newRow("adapter search, foreign command") << false << "broadcast"
                                                     << "invalid data received";
    QTest::newRow("query, foreign command") << true << "data"
                                            << "invalid command received";
    QTest::newRow("query, broadcast socket") << true << "broadcast"
                                             << "Broadcast in invalid state received";
    QTest::newRow("adapter search, data socket") << false << "data"
                                                 << "UDP data in invalid state received";
}

// The line names what happened; who sent how much follows at DEBUG.
void tst_QX4200NetFinder::unexpectedDatagrams() {
    QFETCH(bool, querying);
    QFETCH(QString, socket);
    QFETCH(QString, line);
    // The query names the peer as the finder's partner; its timer is long enough for the test.
    if (!querying)
        m_finder->setTimeoutsForTesting(10, 5000);
    QCOMPARE(m_finder->QueryConfiguration(m_peer.localAddress()), 0);
    QVERIFY(m_peer.waitForReadyRead(3000));
    m_peer.receiveDatagram();
    if (!querying) {
        QTRY_COMPARE(m_finder->GetState(), QX4200NetFinder::eIdle);
        m_finder->setTimeoutsForTesting(5000, 5000);
        m_finder->ResetAll();
        QCOMPARE(m_finder->GetState(), QX4200NetFinder::eFindAdapters);
    }
    m_log->clear();
    const QByteArray datagram = QByteArray::fromHex("00000001");
    QCOMPARE(m_peer.writeDatagram(datagram, m_finder->GetNetworkAdapterAddress(), portOf(*m_finder, socket)),
             qint64(datagram.size()));
    QTRY_VERIFY(m_log->countOn(LOGGER) >= 2);
    QVERIFY2(m_log->contains("WARN", LOGGER, line.toStdString()), m_log->dump().c_str());
    const QString detail = QStringLiteral("the datagram came from %1:%2, 4 bytes")
                               .arg(m_peer.localAddress().toString())
                               .arg(m_peer.localPort());
    int exact = 0;
    for (const quorix::testsupport::LogEvent& event : m_log->events())
        exact += (event.level == "WARN" && QString::fromStdString(event.message) == line) ||
                 (event.level == "DEBUG" && QString::fromStdString(event.message) == detail);
    QVERIFY2(exact == 2, m_log->dump().c_str());
}

// A flood of adapter answers is read in turns of a bounded size.
void tst_QX4200NetFinder::floodIsReadInTurns() {
    // More than one turn's worth, and no more than the receive buffer holds.
    constexpr int ANSWERS = 400;
    m_finder->findChild<QUdpSocket*>(QStringLiteral("broadcast"))
        ->setSocketOption(QAbstractSocket::ReceiveBufferSizeSocketOption, 1 << 20);
    m_finder->ResetAll();
    QCOMPARE(m_finder->GetState(), QX4200NetFinder::eFindAdapters);
    TurnCounter turns(*m_finder);
    QCoreApplication::instance()->installEventFilter(&turns);
    const quint16 port = portOf(*m_finder, QStringLiteral("broadcast"));
    for (int number = 1; number <= ANSWERS; ++number)
        m_peer.writeDatagram(adapterAnswer(number), m_finder->GetNetworkAdapterAddress(), port);
    QTRY_VERIFY(m_finder->adapters().size() > QX4200NetFinder::MAX_DATAGRAMS_PER_TURN);
    QTest::qWait(200);
    QCoreApplication::instance()->removeEventFilter(&turns);
    turns.settle();
    QVERIFY2(turns.longest <= QX4200NetFinder::MAX_DATAGRAMS_PER_TURN,
             qPrintable(QString::number(turns.longest)));
}

QTEST_GUILESS_MAIN(tst_QX4200NetFinder)
#include "tst_qx4200netfinder.moc"
