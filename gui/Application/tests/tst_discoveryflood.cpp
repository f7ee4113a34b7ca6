// Forged search answers flood the discovery chain with the device manager on top, as the application
// builds it: the event loop keeps turning and memory stays bounded. The answers name distinct units and
// come from loopback peers in a thread of their own; the searches run back to back.
#include "device/DeviceManager.h"

#include "scanlet/Scanlet.h"
#include "scanlet/ScanletComposite.h"
#include "scanlet/qx5200/QX5200NetFinder.h"

#include "testsupport/LoopbackBlock.h"
#include "testsupport/MemoryAppender.h"
#include "testsupport/SearchPort.h"

#include "unitsim/SearchResponder.h"
#include "unitsim/UnitProfile.h"

#include <QElapsedTimer>
#include <QFile>
#include <QNetworkDatagram>
#include <QNetworkProxy>
#include <QSignalSpy>
#include <QTest>
#include <QTimer>
#include <QUdpSocket>

#include <arpa/inet.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

#include <atomic>
#include <chrono>
#include <thread>
#include <vector>

using quorix::Application::DeviceManager;
using quorix::Scanlet::QX5200NetFinder;
using quorix::Scanlet::Scanlet;
using quorix::Scanlet::ScanletComposite;
using quorix::Simulator::SearchResponder;
using quorix::Simulator::UnitProfile;
using quorix::testsupport::LoopbackBlock;

namespace {

constexpr int FLOOD_MS = 10000;
constexpr int ANSWERS_PER_SECOND = 100000;
constexpr int TICK_MS = 10;
constexpr int DISTINCT_UNITS = 20000;
constexpr int PEERS = 8;
// Each search handles up to this many records and devices. A device that was never connected holds
// about 80 KB, so the default bound of 5000 would not fit the memory bound.
constexpr int MAX_DEVICES = 1000;
#if defined(__SANITIZE_THREAD__)
// Under ThreadSanitizer the run looks for races between the peers and the finder; bounds are loose.
constexpr qint64 MAX_STALL_MS = 5000;
constexpr qint64 MAX_RSS_BYTES = 2048LL * 1024 * 1024;
// The flooding peers reach a fraction of their rate.
constexpr qint64 MIN_SENT_DIVISOR = 50;
#elif defined(__SANITIZE_ADDRESS__)
// Every allocation costs many times its release-build time and memory, and the runtime alone holds
// about 130 MB.
constexpr qint64 MAX_STALL_MS = 300;
constexpr qint64 MAX_RSS_BYTES = 400LL * 1024 * 1024;
constexpr qint64 MIN_SENT_DIVISOR = 2;
#else
constexpr qint64 MAX_STALL_MS = 100;
constexpr qint64 MAX_RSS_BYTES = 150LL * 1024 * 1024;
constexpr qint64 MIN_SENT_DIVISOR = 2;
#endif

qint64 residentBytes() {
    QFile status(QStringLiteral("/proc/self/status"));
    if (!status.open(QIODevice::ReadOnly))
        return -1;
    for (const QByteArray& line : status.readAll().split('\n')) {
        if (line.startsWith("VmRSS:"))
            return line.mid(6).trimmed().split(' ').value(0).toLongLong() * 1024;
    }
    return -1;
}

// Sends the answers from PEERS loopback addresses to one port at a fixed rate, in a thread of its own.
class Flooder {
public:
    Flooder(const QHostAddress& target, quint16 port) {
        m_target.sin_family = AF_INET;
        m_target.sin_port = htons(port);
        m_target.sin_addr.s_addr = htonl(target.toIPv4Address());
        const QHostAddress first = LoopbackBlock::forThisTest().address(LoopbackBlock::FIRST_HOST);
        m_answers.reserve(DISTINCT_UNITS);
        for (int index = 0; index < DISTINCT_UNITS; ++index) {
            UnitProfile profile = UnitProfile::forUnit(index);
            profile.address = UnitProfile::unitAddress(first, index);
            m_answers.push_back(SearchResponder::searchResponse(profile));
        }
    }
    ~Flooder() { stop(); }

    bool start(QString* errorString) {
        for (int host = 1; host <= PEERS; ++host) {
            const int socket = ::socket(AF_INET, SOCK_DGRAM, 0);
            sockaddr_in local{};
            local.sin_family = AF_INET;
            local.sin_addr.s_addr = htonl(LoopbackBlock::forThisTest().address(200 + host).toIPv4Address());
            if (socket < 0 || ::bind(socket, reinterpret_cast<const sockaddr*>(&local), sizeof local) != 0) {
                *errorString = QStringLiteral("cannot bind a flooding peer: %1").arg(qt_error_string(errno));
                if (socket >= 0)
                    ::close(socket);
                return false;
            }
            m_sockets.push_back(socket);
        }
        m_thread = std::thread([this] { run(); });
        return true;
    }
    void stop() {
        m_stop = true;
        if (m_thread.joinable())
            m_thread.join();
        for (int socket : m_sockets)
            ::close(socket);
        m_sockets.clear();
    }
    qint64 sent() const { return m_sent; }

private:
    void run() {
        constexpr int perTick = ANSWERS_PER_SECOND * TICK_MS / 1000;
        auto next = std::chrono::steady_clock::now();
        size_t index = 0;
        while (!m_stop) {
            for (int count = 0; count < perTick; ++count, ++index) {
                const QByteArray& answer = m_answers[index % m_answers.size()];
                if (::sendto(m_sockets[index % m_sockets.size()], answer.constData(), size_t(answer.size()),
                             0, reinterpret_cast<const sockaddr*>(&m_target), sizeof m_target) > 0)
                    ++m_sent;
            }
            next += std::chrono::milliseconds(TICK_MS);
            std::this_thread::sleep_until(next);
        }
    }

    sockaddr_in m_target{};
    std::vector<QByteArray> m_answers;
    std::vector<int> m_sockets;
    std::thread m_thread;
    std::atomic<bool> m_stop{false};
    std::atomic<qint64> m_sent{0};
};

} // namespace

class tst_DiscoveryFlood : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void initTestCase() {
        m_log = quorix::testsupport::configureQuietLogging(log4cxx::Level::getInfo());
        QCOMPARE(qEnvironmentVariable("QUORIX_DISCOVERY_INTERFACES"), QStringLiteral("lo"));
        QUORIX_SKIP_IF_SEARCH_PORT_BUSY();
    }

    void forgedAnswersKeepTheLoopTurningAndMemoryBounded();

private:
    quorix::testsupport::MemoryAppenderPtr m_log;
};

void tst_DiscoveryFlood::forgedAnswersKeepTheLoopTurningAndMemoryBounded() {
    QX5200NetFinder finder;
    ScanletComposite composite;
    composite.addScanlet(&finder);
    Scanlet scanlet;
    scanlet.setScanlet(&composite);
    DeviceManager manager;
    manager.setScanlet(&scanlet);
    manager.setMaxDevices(MAX_DEVICES);
    QVERIFY(scanlet.init());
    QCOMPARE(finder.maxFoundDevices(), MAX_DEVICES);

    // The search socket's port: where a directed request comes from.
    QUdpSocket probe;
    probe.setProxy(QNetworkProxy::NoProxy);
    QVERIFY2(probe.bind(LoopbackBlock::forThisTest().address(200), 0), qPrintable(probe.errorString()));
    finder.sendSearchRequest(probe.localAddress(), probe.localPort());
    QVERIFY(probe.waitForReadyRead(3000));
    const QNetworkDatagram request = probe.receiveDatagram();
    QVERIFY(request.isValid());

    Flooder flooder(request.senderAddress(), quint16(request.senderPort()));
    const qint64 rssBefore = residentBytes();
    // Searches back to back, as a user pressing "search" all the time.
    connect(
        &finder, &QX5200NetFinder::searchResultReceived, &scanlet,
        [&scanlet] { scanlet.sendSearchRequest(); }, Qt::QueuedConnection);
    QElapsedTimer sinceTick;
    qint64 longestStall = 0;
    QTimer ticker;
    connect(&ticker, &QTimer::timeout, this,
            [&] { longestStall = qMax(longestStall, sinceTick.restart() - TICK_MS); });
    QString error;
    QVERIFY2(flooder.start(&error), qPrintable(error));
    scanlet.sendSearchRequest();
    sinceTick.start();
    ticker.start(TICK_MS);
    QTest::qWait(FLOOD_MS);
    flooder.stop();
    ticker.stop();
    const qint64 rss = residentBytes();
    scanlet.done();

    qInfo("%lld answers sent, %u devices, longest stall %lld ms, RSS %lld MB (%lld MB before)",
          flooder.sent(), manager.numberOfDevices(), longestStall, rss >> 20, rssBefore >> 20);
    QVERIFY(flooder.sent() > qint64(ANSWERS_PER_SECOND) * FLOOD_MS / 1000 / MIN_SENT_DIVISOR);
    QVERIFY(manager.numberOfDevices() > 0);
    QVERIFY(manager.numberOfDevices() <= unsigned(MAX_DEVICES));
    QVERIFY2(longestStall < MAX_STALL_MS, qPrintable(QString::number(longestStall)));
    QVERIFY2(rss > 0 && rss < MAX_RSS_BYTES, qPrintable(QString::number(rss >> 20)));
}

QTEST_GUILESS_MAIN(tst_DiscoveryFlood)
#include "tst_discoveryflood.moc"
