// A peer posing as a unit floods a whole device with every message kind the PC takes, mutated, as
// indications, answers and error answers, with jumping supervision sequence numbers and unknown log tags.
// The PC's log, event loop and memory must stay bounded.
#include "WireBytes.h"
#include "device/Device.h"
#include "device/DeviceConnection.h"
#include "testsupport/LoopbackBlock.h"
#include "testsupport/MemoryAppender.h"

#include "communication/DataMonitoring/DataMessage.h"
#include "communication/DataMonitoring/ErrorStatusMessage.h"
#include "communication/DataMonitoring/MonitoringParametersMessage.h"
#include "communication/DataMonitoring/MonitoringSetMessage.h"
#include "communication/DataMonitoring/MonitoringStatusMessage.h"
#include "communication/DataMonitoring/SetupDataMessage.h"
#include "communication/DataMonitoring/SwitchActiveMonitoringSetMessage.h"
#include "communication/MessageSubType.h"
#include "communication/balancing/BalancingAdditionalIdentificationMessage.h"
#include "communication/balancing/BalancingheadPositionsMessage.h"
#include "communication/balancing/DiagnosisValuesMessage.h"
#include "communication/balancing/ModuleParametersMessage.h"
#include "communication/balancing/ModuleStateMessage.h"
#include "communication/balancing/RPMMessage.h"
#include "communication/balancing/SenderStateMessage.h"
#include "communication/balancing/SetMessage.h"
#include "communication/balancing/StatsMessage.h"
#include "communication/balancing/StatusMessage.h"
#include "communication/balancing/SwitchActiveSetMessage.h"
#include "communication/balancing/UnbalanceMessage.h"
#include "communication/balancing/XYValuesMessage.h"
#include "communication/general/IdentificationMessage.h"
#include "communication/general/LockHMIMessage.h"
#include "communication/general/SystemTimeMessage.h"
#include "communication/logger/LogMessage.h"

#include <QElapsedTimer>
#include <QFile>
#include <QMap>
#include <QRandomGenerator>
#include <QTcpServer>
#include <QTcpSocket>
#include <QTest>
#include <QThread>
#include <QTimer>
#include <QUdpSocket>

#include <algorithm>
#include <atomic>
#include <functional>
#include <memory>

using quorix::Application::Device;
using quorix::Application::DeviceConnection;
using quorix::testsupport::LoopbackBlock;

namespace {

// Length of the flood; the measuring loop runs kRunMs / 1000 one-second windows, so 10000 gives
// ten windows.
constexpr int kRunMs = 10000;
#if defined(__SANITIZE_THREAD__)
// Under ThreadSanitizer the run looks for races; everything takes many times as long and as much memory.
constexpr qint64 kMaxStallMs = 2000;
// Allowed resident growth in KiB; 512 * 1024 KiB is 512 MiB.
constexpr qint64 kMaxGrowthKiB = 512 * 1024;
#else
// Longest allowed gap between two timeouts of the PC-side ticker, which fires every kTickMs.
constexpr qint64 kMaxStallMs = 50;
// 32 * 1024 KiB is 32 MiB of allowed VmRSS growth between the end of the first second and the end
// of the run.
constexpr qint64 kMaxGrowthKiB = 32 * 1024;
#endif
// Period of both the peer's burst timer and the PC's stall-measuring ticker.
constexpr int kTickMs = 10;
// At one burst every 10 ms this is up to 4000 TCP messages a second, but a burst is sent only
// while the pending-bytes limit allows it.
constexpr int kTcpMessagesPerTick = 40;
constexpr int kDatagramsPerTick = 10;
// The peer writes only while less than this waits in its socket, so it cannot grow the process itself.
constexpr qint64 kMaxPendingBytes = 64 * 1024;

// Gives a default-constructed message of the given kind with an indication header, without
// framing; each kind used must be default-constructible and offer setupCommonHeader.
template <class Message>
QByteArray encodedDefault() {
    Message message;
    message.setupCommonHeader(1, communication::INDICATION, 0, 0);
    return unframed(message);
}

// Every message kind the PC takes, as a valid encoded message to mutate.
QList<QByteArray> messageTemplates() {
    namespace dm = communication::DataMonitoring;
    namespace bal = communication::balancing;
    namespace gen = communication::general;
    // Order carries no meaning; mutated() picks any entry with equal chance.
    return {encodedDefault<gen::IdentificationMessage>(),
            encodedDefault<gen::LockHMIMessage>(),
            encodedDefault<gen::SystemTimeMessage>(),
            encodedDefault<bal::XYValuesMessage>(),
            encodedDefault<bal::UnbalanceMessage>(),
            encodedDefault<bal::StatusMessage>(),
            encodedDefault<bal::SenderStateMessage>(),
            encodedDefault<bal::RPMMessage>(),
            encodedDefault<bal::DiagnosisValuesMessage>(),
            encodedDefault<bal::SetMessage>(),
            encodedDefault<bal::SwitchActiveSetMessage>(),
            encodedDefault<bal::ModuleStateMessage>(),
            encodedDefault<bal::ModuleParametersMessage>(),
            encodedDefault<bal::StatsMessage>(),
            encodedDefault<bal::BalancingheadPositionsMessage>(),
            encodedDefault<bal::BalancingAdditionalIdentificationMessage>(),
            encodedDefault<dm::MonitoringStatusMessage>(),
            encodedDefault<dm::MonitoringSetMessage>(),
            encodedDefault<dm::SwitchActiveMonitoringSetMessage>(),
            encodedDefault<dm::MonitoringParametersMessage>(),
            encodedDefault<dm::ErrorStatusMessage>(),
            encodedDefault<dm::SetupDataMessage>()};
}

// The manual-balancing sub types, sent with bodies of random bytes.
QList<quint16> rawSubTypes() {
    QList<quint16> subTypes;
    // Every value from the first constant to the second, both included, is collected, whether or
    // not a named sub type exists for it.
    for (quint16 subType = communication::MANUAL_BALANCING_CHANGE_STATE;
         subType <= communication::MANUAL_BALANCING_WEIGHT_POSITIONS_FROM_LAST_CYCLE; ++subType)
        subTypes << subType;
    return subTypes;
}

// Returns the resident set size in KiB from the Linux proc status file, or -1 when that file
// cannot be opened or has no VmRSS line.
qint64 residentKiB() {
    QFile status(QStringLiteral("/proc/self/status"));
    if (!status.open(QIODevice::ReadOnly))
        return -1;
    for (const QByteArray& line : status.readAll().split('\n')) {
        // For a line such as "VmRSS:   52340 kB", mid(6) drops the label, trimming removes the
        // padding, and the first space-separated field is 52340; the unit is dropped.
        if (line.startsWith("VmRSS:"))
            return line.mid(6).trimmed().split(' ').constFirst().toLongLong();
    }
    return -1;
}

// The hostile unit; lives in its own thread so that the PC's event loop is measured alone.
class HostileUnit : public QObject {
    Q_OBJECT
public:
    // Templates and sub types are built here, in the constructing thread; the sockets and timer
    // are made later by start() in the peer thread.
    explicit HostileUnit(const QHostAddress& address)
        : m_address(address)
        , m_templates(messageTemplates())
        , m_rawSubTypes(rawSubTypes()) {}

    // Written by the test thread once the device is connected, read by burst() in the peer thread;
    // while it is 0, no datagrams are sent.
    std::atomic<quint16> pcDataPort{0};
    // Set by start() in the peer thread and polled by the test thread, hence atomic.
    std::atomic<bool> listening{false};

public Q_SLOTS:
    // Has to run in the peer thread, through a queued call after moveToThread, so the server,
    // socket and timer parented to this object belong to that thread's event loop.
    void start() {
        m_server = new QTcpServer(this);
        m_udp = new QUdpSocket(this);
        m_tick = new QTimer(this);
        connect(m_server, &QTcpServer::newConnection, this, [this] {
            // Only the newest connection is flooded and an older one is scheduled for deletion;
            // anything the PC sends is read and thrown away so it cannot pile up in the read
            // buffer.
            while (QTcpSocket* socket = m_server->nextPendingConnection()) {
                if (m_socket)
                    m_socket->deleteLater();
                m_socket = socket;
                connect(socket, &QTcpSocket::readyRead, socket, [socket] { socket->readAll(); });
            }
        });
        connect(m_tick, &QTimer::timeout, this, &HostileUnit::burst);
        // True only if both the TCP listen and the UDP bind on this address and port succeed; the
        // timer starts either way.
        listening = m_server->listen(m_address, 42001) && m_udp->bind(m_address, 42001);
        m_tick->start(kTickMs);
    }

private:
    // Each result is one unframed message whose header is rewritten below with a random base type,
    // transaction ID and record flag, and a body length that matches the bytes.
    QByteArray mutated() {
        QRandomGenerator& random = m_random;
        QByteArray bytes;
        communication::MessageHeader header;
        // One call in eight sends a random manual-balancing sub type with a body of pure random
        // bytes instead of a mutated template.
        if (random.bounded(8) == 0) {
            header.setMessageSubType(m_rawSubTypes.at(int(random.bounded(m_rawSubTypes.size()))));
            // bounded(300) yields 0 to 299, so the body has 0 to 299 bytes; the header bytes stay
            // zero until encode() overwrites them.
            bytes = QByteArray(int(communication::MessageHeader::SIZE + random.bounded(300)), '\0');
            for (qsizetype i = communication::MessageHeader::SIZE; i < bytes.size(); ++i)
                bytes[i] = char(random.bounded(256));
        } else {
            bytes = m_templates.at(int(random.bounded(m_templates.size())));
            // Decoding the template's header keeps its sub type, so the re-encoded header still
            // names that message kind.
            header.decode(reinterpret_cast<const uint8_t*>(bytes.constData()), size_t(bytes.size()));
            const int body = int(bytes.size() - communication::MessageHeader::SIZE);
            // Up to four body positions are overwritten, and the same one may be hit twice; a
            // template without a body is left unchanged, which also keeps bounded() from being
            // called with 0.
            for (int n = 0; body > 0 && n < 4; ++n)
                bytes[int(communication::MessageHeader::SIZE + random.bounded(body))] =
                    char(random.bounded(256));
        }
        static const communication::TMessageBaseType bases[] = {
            communication::INDICATION, communication::SUCCESS_RESPONSE, communication::ERROR_RESPONSE};
        header.setMessageBaseType(bases[random.bounded(3)]);
        header.setTransactionID(quint16(random.bounded(65536)));
        // The record flag is set with probability 15 in 16.
        header.setHasRecord(random.bounded(16) != 0);
        // The body length passed is everything after the header, so the encoded length always
        // matches the bytes actually sent.
        header.encode(reinterpret_cast<uint8_t*>(bytes.data()), size_t(bytes.size()),
                      size_t(bytes.size()) - communication::MessageHeader::SIZE);
        return bytes;
    }

    // Each call adds 2^20 to the sequence number, so consecutive supervision messages jump far
    // apart; after 4096 calls the quint32 wraps back to 0.
    QByteArray supervisionData() {
        communication::DataMonitoring::DataMessage message;
        message.setupCommonHeader(1, communication::INDICATION, 0, 0);
        m_sequenceNumber += 1u << 20;
        message.getData().setSequenceNumber(m_sequenceNumber);
        message.getData().setSampleCount(32);
        message.getData().setSamplesPerMessage(32);
        return unframed(message);
    }

    // Log lines with a rising sequence number and one of five texts: unknown or cut-off tags, an
    // embedded line break and a terminal escape; the test finally checks that no logged message
    // keeps a line break or escape.
    QByteArray unitLogLine() {
        static const char* const texts[] = {"[NOTE ] unknown tag", "[INFOM] line\n2026-01-01 FATAL forged",
                                            "[WARNG] \x1b[2J escape", "[ERROR] error", "[X"};
        communication::logger::LogMessage message;
        message.setupCommonHeader(1, communication::INDICATION, 0, 0);
        message.setSequenceNumber(++m_logSequence);
        message.setMessage(texts[m_random.bounded(5)]);
        return unframed(message);
    }

    // Runs every tick; the TCP part writes 40 framed messages in a single write, but only while
    // connected and while less than kMaxPendingBytes is still queued.
    void burst() {
        if (m_socket && m_socket->state() == QAbstractSocket::ConnectedState &&
            m_socket->bytesToWrite() < kMaxPendingBytes) {
            QByteArray chunk;
            for (int i = 0; i < kTcpMessagesPerTick; ++i)
                chunk += framedBytes(mutated());
            m_socket->write(chunk);
        }
        // The atomic is read once, so this burst uses a single port value.
        const quint16 port = pcDataPort;
        if (port == 0)
            return;
        // the PC binds its data socket to the address it reaches the unit from
        const QHostAddress pc = m_socket ? m_socket->peerAddress() : QHostAddress(QHostAddress::LocalHost);
        // i % 3 splits ten datagrams into four supervision messages (i = 0, 3, 6, 9), three log
        // lines (1, 4, 7) and three mutated messages (2, 5, 8).
        for (int i = 0; i < kDatagramsPerTick; ++i) {
            const QByteArray datagram =
                i % 3 == 0 ? supervisionData() : (i % 3 == 1 ? unitLogLine() : mutated());
            m_udp->writeDatagram(datagram, pc, port);
        }
    }

    QHostAddress m_address;
    QList<QByteArray> m_templates;
    QList<quint16> m_rawSubTypes;
    // A fixed seed makes every run send the same sequence of mutations.
    QRandomGenerator m_random{20260101};
    QTcpServer* m_server = nullptr;
    QUdpSocket* m_udp = nullptr;
    QTimer* m_tick = nullptr;
    // Null until the PC connects; burst() skips TCP until then.
    QTcpSocket* m_socket = nullptr;
    quint32 m_sequenceNumber = 0;
    quint32 m_logSequence = 0;
};

// The kinds of line logged most, by logger and first words, with their counts.
QString busiestLines(const quorix::testsupport::MemoryAppender& log) {
    // The key is level, logger and the first 40 characters of the message, so lines that differ
    // only later in the text count as one kind.
    QMap<QString, int> counts;
    for (const auto& event : log.events())
        ++counts[QString::fromStdString(event.level + ' ' + event.logger + ": " +
                                        event.message.substr(0, 40))];
    QList<QPair<int, QString>> sorted;
    for (auto it = counts.cbegin(); it != counts.cend(); ++it)
        sorted << qMakePair(it.value(), it.key());
    // Pairs compare count first, so the largest counts come first, and ties are ordered by text,
    // descending.
    std::sort(sorted.begin(), sorted.end(), std::greater<>());
    QString text;
    // Only the twelve largest kinds are listed, each as "count key".
    for (const auto& entry : sorted.mid(0, 12))
        text += QStringLiteral("%1 %2\n").arg(entry.first).arg(entry.second);
    return text;
}

} // namespace

class tst_HostileUnit : public QObject {
    Q_OBJECT

private Q_SLOTS:
    // For 10 s: under 100 log lines a second, no event-loop stall of 50 ms, resident memory flat after
    // the first second, and the device never gives way.
    void floodStaysBounded() {
        // Captures every event at info level and above in memory for the whole test, including
        // setup.
        const auto log = quorix::testsupport::configureQuietLogging(log4cxx::Level::getInfo());
        // The unit listens on this address and the device is pointed at it below.
        const QHostAddress address = LoopbackBlock::forThisTest().address(LoopbackBlock::FIRST_HOST);
        QThread peerThread;
        // Ownership passes to the thread: deleteLater runs when the thread finishes.
        auto* unit = new HostileUnit(address);
        unit->moveToThread(&peerThread);
        connect(&peerThread, &QThread::finished, unit, &QObject::deleteLater);
        peerThread.start();
        // A queued call, because the unit already lives in the peer thread.
        QMetaObject::invokeMethod(unit, &HostileUnit::start);
        QTRY_VERIFY(unit->listening.load());

        auto info = quorix::Scanlet::DeviceInfoPtr::create();
        info->setDeviceIP(address);
        // The device name carries a line break and an escape so that the device's own log lines
        // are covered by the final check.
        info->setDeviceName(QStringLiteral("unit\n2026-01-01 FATAL \x1b[2J"));
        info->setBundleVersion(QStringLiteral("6.1.0"));
        // Deleted through deleteLater; the sendPostedEvents call after reset() makes that deletion
        // happen before the checks.
        QSharedPointer<Device> device(new Device, &QObject::deleteLater);
        QVERIFY(device->init(info, nullptr));
        device->activateDeviceConnection();
        QTRY_VERIFY_WITH_TIMEOUT(device->isConnected(), 10000);
        // The data port is known only once connected; setting it lets burst() start the UDP flood
        // to it.
        unit->pcDataPort = device->findChild<DeviceConnection*>()->supervisionMessagesPort();

        QElapsedTimer clock;
        clock.start();
        qint64 lastTick = 0;
        qint64 longestStall = 0;
        QTimer ticker;
        // The stall is the gap between two consecutive timeouts, so any time the PC's event loop
        // is blocked widens it.
        connect(&ticker, &QTimer::timeout, this, [&] {
            const qint64 now = clock.elapsed();
            longestStall = qMax(longestStall, now - lastTick);
            lastTick = now;
        });
        ticker.start(kTickMs);
        QList<int> linesPerSecond;
        qint64 rssAfterFirstSecond = 0;
        size_t counted = log->events().size();
        qint64 countedAt = clock.elapsed();
        for (int second = 1; second <= kRunMs / 1000; ++second) {
            QTest::qWait(1000);
            const size_t events = log->events().size();
            // A wait that overran (a loaded machine, a sanitizer) does not count as one second.
            const qint64 now = clock.elapsed();
            // Normalizes to lines per second, never dividing by less than 1000 ms: 150 lines over
            // 1500 ms gives 100, while 150 lines over 900 ms gives 150, not more.
            linesPerSecond << int(qint64(events - counted) * 1000 / qMax<qint64>(now - countedAt, 1000));
            counted = events;
            countedAt = now;
            // The first second is warm-up: it sets the memory baseline and discards the stalls
            // seen so far.
            if (second == 1) {
                rssAfterFirstSecond = residentKiB();
                longestStall = 0;
            }
        }
        // Read while the flood is still running, before the peer thread stops.
        const qint64 rssAtEnd = residentKiB();
        ticker.stop();
        peerThread.quit();
        peerThread.wait();
        // Captured before the device is destroyed, since the device is gone after reset().
        const bool connected = device->isConnected();
        device.reset();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);

        const QString figures =
            QStringLiteral("lines per second %1, longest stall %2 ms, RSS %3 -> %4 KiB")
                .arg(QString::number(*std::max_element(linesPerSecond.begin(), linesPerSecond.end())),
                     QString::number(longestStall), QString::number(rssAfterFirstSecond),
                     QString::number(rssAtEnd));
        qInfo("%s", qPrintable(figures));
        // Each second is checked on its own; on failure the message lists the busiest kinds of
        // line.
        for (int lines : linesPerSecond)
            QVERIFY2(lines < 100, qPrintable(figures + QLatin1Char('\n') + busiestLines(*log)));
        QVERIFY2(longestStall < kMaxStallMs, qPrintable(figures));
        QVERIFY2(rssAtEnd - rssAfterFirstSecond < kMaxGrowthKiB, qPrintable(figures));
        QVERIFY2(connected, qPrintable(figures));
        // Runs over all captured messages, from setup to teardown, after the device is gone.
        for (const auto& event : log->events())
            QVERIFY2(event.message.find('\n') == std::string::npos &&
                         event.message.find('\x1b') == std::string::npos,
                     event.message.c_str());
    }
};

// Runs under a QCoreApplication, with no GUI.
QTEST_GUILESS_MAIN(tst_HostileUnit)
#include "tst_hostileunit.moc"
