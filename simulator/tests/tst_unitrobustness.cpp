/*
 * Tests the simulator under load and misuse: stopping it from inside its own signal handlers,
 * bounding its recorded message history, closing a client that never reads, and rate-limiting log
 * lines for floods on the control connection, data port and configuration port. Log checks go
 * through the memory appender, cleared in init, and limitedLines, which adds the lines actually
 * logged to the counts in "similar lines suppressed" reports. Each flood test destroys the
 * simulator before counting so that its pending suppression reports are written. NonReadingClient
 * uses raw POSIX sockets so that its receive buffer stays small and is never drained.
 */
#include "SimulatorTestPeer.h"

#include "unitsim/UnitSimulator.h"

#include "communication/general/AliveMessage.h"
#include "communication/general/ClientConfigurationMessage.h"
#include "communication/general/IdentificationMessage.h"
#include "testsupport/LoopbackBlock.h"
#include "testsupport/MemoryAppender.h"

#include <QElapsedTimer>
#include <QRegularExpression>
#include <QSignalSpy>
#include <QTest>

#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

using namespace quorix::Simulator;
using namespace quorix::Simulator::testing;

namespace {

const QHostAddress UNIT_ADDRESS = quorix::testsupport::LoopbackBlock::forThisTest().address(1);

UnitProfile testProfile() {
    UnitProfile profile = UnitProfile::forUnit(0);
    profile.address = UNIT_ADDRESS;
    profile.dataIntervalMs = 20;
    profile.withAdditionalIdentification = false;
    return profile;
}

// Unlike the failure-mode tests, the body is left at its defaults; only the header's transaction
// id matters here.
communication::general::AliveMessage aliveRequest(quint16 transactionId) {
    communication::general::AliveMessage request;
    request.setupCommonHeader(1, communication::REQUEST, transactionId, 0);
    return request;
}

// A frame whose three bytes are too few for a header.
const QByteArray UNDECODABLE_FRAME = QByteArrayLiteral("\x02"
                                                       "abc"
                                                       "\x03");

// A blocking TCP client with a small receive buffer that never reads what the unit sends.
class NonReadingClient {
public:
    // The 4096-byte receive buffer is set before connect, so the unit's replies fill it quickly.
    NonReadingClient() {
        m_fd = ::socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
        const int bufferSize = 4096;
        ::setsockopt(m_fd, SOL_SOCKET, SO_RCVBUF, &bufferSize, sizeof(bufferSize));
    }
    // Closing the descriptor is the only way this client ends the connection.
    ~NonReadingClient() { ::close(m_fd); }

    bool connectTo(const QHostAddress& address, quint16 port) {
        sockaddr_in peer = {};
        peer.sin_family = AF_INET;
        peer.sin_port = htons(port);
        // IPv4 only; the address is converted to network byte order like the port.
        peer.sin_addr.s_addr = htonl(address.toIPv4Address());
        return ::connect(m_fd, reinterpret_cast<const sockaddr*>(&peer), sizeof(peer)) == 0;
    }
    // False once the unit has closed the connection.
    bool send(const QByteArray& bytes) {
        // MSG_NOSIGNAL keeps a send on a closed connection from raising SIGPIPE; an error returns
        // -1 and a partial send returns fewer bytes, so both yield false.
        return ::send(m_fd, bytes.constData(), size_t(bytes.size()), MSG_NOSIGNAL) == bytes.size();
    }

private:
    int m_fd = -1;
};

// The lines of one kind and the lines that report how many of them were suppressed.
struct LimitedLines {
    // Lines containing the searched text, counted only when they are not suppression reports.
    int logged = 0;
    // Suppression report lines whose kind matches.
    int suppressionLines = 0;
    // Sum of the counts in those reports.
    qint64 suppressed = 0;
};

// The suppression pattern is tried before the text, so a report never counts as logged; "12
// similar lines suppressed (undecodable messages)" adds 1 to suppressionLines and 12 to
// suppressed.
LimitedLines limitedLines(const quorix::testsupport::MemoryAppender& log, const char* text,
                          const char* kind) {
    static const QRegularExpression suppression(
        QStringLiteral("^(\\d+) similar lines suppressed \\((.*)\\)$"));
    LimitedLines lines;
    for (const quorix::testsupport::LogEvent& event : log.events()) {
        const QString message = QString::fromStdString(event.message);
        const QRegularExpressionMatch match = suppression.match(message);
        if (match.hasMatch() && match.captured(2) == QLatin1String(kind)) {
            ++lines.suppressionLines;
            lines.suppressed += match.captured(1).toLongLong();
        } else if (message.contains(QLatin1String(text))) {
            ++lines.logged;
        }
    }
    return lines;
}

} // namespace

class tst_UnitRobustness : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void initTestCase() {
        m_appender = quorix::testsupport::configureQuietLogging(log4cxx::Level::getInfo());
    }
    void init();
    void cleanup() { m_unit.reset(); }

    void stopFromASlot_data();
    void stopFromASlot();
    void keepsTheLastReceivedMessages();
    void clientThatDoesNotReadIsDisconnected();
    void floodOfUndecodableMessages_data();
    void floodOfUndecodableMessages();
    void framingErrorsOnTheDataPortAreLimited();
    void floodOfSearchRequestsIsLimited();

private:
    quorix::testsupport::MemoryAppenderPtr m_appender;
    std::unique_ptr<UnitSimulator> m_unit;
};

void tst_UnitRobustness::init() {
    m_appender->clear();
    m_unit = std::make_unique<UnitSimulator>(testProfile());
    QVERIFY2(m_unit->start(), qPrintable(m_unit->errorString()));
}

// Each row names the signal that stop is connected to and the event that fires it.
void tst_UnitRobustness::stopFromASlot_data() {
    QTest::addColumn<QString>("signal");
    QTest::addColumn<QString>("trigger");
    QTest::newRow("message on the control connection") << "messageReceived"
                                                       << "frames";
    QTest::newRow("client configured") << "clientConfigured"
                                       << "frames";
    QTest::newRow("client disconnected") << "clientDisconnected"
                                         << "disconnect";
    QTest::newRow("connection accepted") << "connectionAccepted"
                                         << "connect";
    QTest::newRow("alive request on the data port") << "messageReceived"
                                                    << "datagram";
}

// The slot runs while the session or socket that delivered the event is on the stack; nothing is sent
// after the stop, and the unit starts again.
void tst_UnitRobustness::stopFromASlot() {
    QFETCH(QString, signal);
    QFETCH(QString, trigger);
    UnitSimulator& unit = *m_unit;
    ControlConnection pc;
    ControlConnection other;
    DataSocket data;
    QVERIFY(pc.connectTo(UNIT_ADDRESS));
    QVERIFY(other.connectTo(UNIT_ADDRESS));
    QTRY_COMPARE(unit.connectedClients(), 2);

    // The receiver lives in the same thread, so the connection is direct and stop runs inside the
    // emission, with the emitting session or socket still on the stack.
    const auto stop = [&unit] { unit.stop(); };
    QMetaObject::Connection connection;
    if (signal == QLatin1String("messageReceived"))
        connection = connect(&unit, &UnitSimulator::messageReceived, this, stop);
    else if (signal == QLatin1String("clientConfigured"))
        connection = connect(&unit, &UnitSimulator::clientConfigured, this, stop);
    else if (signal == QLatin1String("clientDisconnected"))
        connection = connect(&unit, &UnitSimulator::clientDisconnected, this, stop);
    else
        connection = connect(&unit, &UnitSimulator::connectionAccepted, this, stop);
    // Declared outside the branches so the late client's socket lives until the test ends.
    ControlConnection late;
    if (trigger == QLatin1String("frames")) {
        // several frames in one chunk: the session goes on deframing after the slot
        auto configuration = commandOf<communication::general::ClientConfigurationMessage>(1);
        configuration.getData().setSupervisionMessagesPort(data.port());
        // Three frames in one write: the configuration fires the signal, and the two
        // identification requests are deframed after the stop and must not be answered, which the
        // empty pc.frames() below checks.
        pc.sendRaw(framed(configuration) +
                   framed(requestOf<communication::general::IdentificationMessage>(2)) +
                   framed(requestOf<communication::general::IdentificationMessage>(3)));
    } else if (trigger == QLatin1String("disconnect")) {
        pc.socket().disconnectFromHost();
    } else if (trigger == QLatin1String("connect")) {
        late.socket().connectToHost(UNIT_ADDRESS, UnitSimulator::CONTROL_PORT);
    } else {
        data.send(framed(aliveRequest(4)), UNIT_ADDRESS, UnitSimulator::DATA_PORT);
    }
    QTRY_VERIFY(!unit.isRunning());
    QTRY_VERIFY(other.isDisconnected());
    QCOMPARE(unit.connectedClients(), 0);
    // Runs pending deferred deletions before the check, so objects scheduled for deletion during
    // the stop are gone first.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    QVERIFY(pc.frames().isEmpty());

    // Disconnected before the restart so the new run is not stopped again by the same signal.
    disconnect(connection);
    QVERIFY2(unit.start(), qPrintable(unit.errorString()));
    ControlConnection again;
    QVERIFY(again.connectTo(UNIT_ADDRESS));
    again.send(requestOf<communication::general::IdentificationMessage>(5));
    QTRY_COMPARE(again.frames().size(), 1);
    // the alive request before the stop stayed unanswered: the first answer is the one to this request
    data.send(framed(aliveRequest(6)), UNIT_ADDRESS, UnitSimulator::DATA_PORT);
    QTRY_VERIFY(!data.datagrams().isEmpty());
    const QNetworkDatagram answer = data.datagrams().constFirst();
    // The answer must come from the unit's data port.
    QCOMPARE(answer.senderPort(), int(UnitSimulator::DATA_PORT));
    communication::MessageHeader header;
    QVERIFY(decodeHeader(answer.data(), &header));
    QCOMPARE(header.getTransactionID(), quint16(6));
}

void tst_UnitRobustness::keepsTheLastReceivedMessages() {
    // Five more than the unit keeps; in silence nothing is answered, so the kept list drops the
    // oldest five and must start at transaction 6 and end at transaction sent.
    const int sent = UnitSimulator::KEPT_MESSAGES + 5;
    m_unit->setFailureMode(FailureMode::Silent);
    ControlConnection pc;
    QVERIFY(pc.connectTo(UNIT_ADDRESS));
    QByteArray requests;
    for (int transactionId = 1; transactionId <= sent; ++transactionId)
        requests += framed(requestOf<communication::general::IdentificationMessage>(quint16(transactionId)));
    pc.sendRaw(requests);

    // receivedMessageCount counts every message, not just the kept ones.
    QTRY_COMPARE_WITH_TIMEOUT(m_unit->receivedMessageCount(), qint64(sent), 30000);
    const QList<ReceivedMessage> kept = m_unit->receivedMessages();
    QCOMPARE(kept.size(), UnitSimulator::KEPT_MESSAGES);
    QCOMPARE(kept.constFirst().transactionId, quint16(6));
    QCOMPARE(kept.constLast().transactionId, quint16(sent));
}

// Replies pile up for a client that does not read; past the limit the unit closes the connection once.
void tst_UnitRobustness::clientThatDoesNotReadIsDisconnected() {
    QSignalSpy disconnected(m_unit.get(), &UnitSimulator::clientDisconnected);
    NonReadingClient pc;
    QVERIFY(pc.connectTo(UNIT_ADDRESS, UnitSimulator::CONTROL_PORT));
    QByteArray requests;
    // 1000 requests per batch, sent up to 200 times 20 ms apart, until the unit disconnects or a
    // send fails.
    for (int i = 0; i < 1000; ++i)
        requests += framed(requestOf<communication::general::IdentificationMessage>(quint16(i + 1)));
    // each batch asks for several hundred kilobytes of answers
    for (int batch = 0; batch < 200 && disconnected.isEmpty(); ++batch) {
        // A failed send means the unit has already closed the connection.
        if (!pc.send(requests))
            break;
        QTest::qWait(20);
    }
    QTRY_COMPARE_WITH_TIMEOUT(disconnected.size(), 1, 10000);
    QCOMPARE(m_unit->connectedClients(), 0);
    int warnings = 0;
    // Exactly one warning from the session logger, in the stated format, is allowed for the whole
    // flood.
    for (const quorix::testsupport::LogEvent& event : m_appender->events()) {
        if (event.level == "WARN" && event.logger == "quorix.Simulator.ClientSession") {
            QVERIFY2(QString::fromStdString(event.message)
                         .contains(QRegularExpression(QStringLiteral(
                             "^client .* does not read: \\d+ bytes unsent, closing the connection$"))),
                     event.message.c_str());
            ++warnings;
        }
    }
    QCOMPARE(warnings, 1);
}

// TCP sends all 100000 frames in one write; the datagram channels send 2000 in batches of 100.
void tst_UnitRobustness::floodOfUndecodableMessages_data() {
    QTest::addColumn<QString>("channel");
    QTest::addColumn<int>("messages");
    QTest::addColumn<int>("batch");
    QTest::newRow("control connection") << "tcp" << 100000 << 100000;
    QTest::newRow("data port") << "udp" << 2000 << 100;
    QTest::newRow("configuration port") << "configuration port" << 2000 << 100;
}

// The first lines of each second are logged, the rest counted, and the counts add up.
void tst_UnitRobustness::floodOfUndecodableMessages() {
    QFETCH(QString, channel);
    QFETCH(int, messages);
    QFETCH(int, batch);
    ControlConnection pc;
    DataSocket datagrams;
    if (channel == QLatin1String("tcp"))
        QVERIFY(pc.connectTo(UNIT_ADDRESS));
    QElapsedTimer flood;
    flood.start();
    // After each batch the test waits until undecodableMessages reaches sent + batch, so no batch
    // is still pending when the next starts.
    for (int sent = 0; sent < messages; sent += batch) {
        if (channel == QLatin1String("tcp"))
            pc.sendRaw(UNDECODABLE_FRAME.repeated(batch));
        for (int i = 0; channel != QLatin1String("tcp") && i < batch; ++i) {
            if (channel == QLatin1String("udp"))
                datagrams.send(UNDECODABLE_FRAME, UNIT_ADDRESS, UnitSimulator::DATA_PORT);
            else
                datagrams.send(UNDECODABLE_FRAME.mid(1, 3), UNIT_ADDRESS, UnitSimulator::CONFIGURATION_PORT);
        }
        QTRY_COMPARE_WITH_TIMEOUT(m_unit->undecodableMessages(), qint64(sent + batch), 30000);
    }
    // Elapsed time rounded up to whole seconds: 2500 ms gives 3.
    const qint64 seconds = flood.elapsed() / 1000 + 1;
    // Destroying the unit writes the suppression reports still pending.
    m_unit.reset(); // reports what is still suppressed

    const LimitedLines lines =
        limitedLines(*m_appender, "drops an undecodable message", "undecodable messages");
    // Every message is either logged or counted once as suppressed.
    QCOMPARE(lines.logged + lines.suppressed, qint64(messages));
    const int perSecond = log4cxx::helpers::LogRateLimiter::DEFAULT_LINES_PER_SECOND + 1;
    // Each second allows DEFAULT_LINES_PER_SECOND lines plus one report, with one extra second for
    // limiter windows straddling the flood; for 3 seconds the bound is perSecond × 4.
    QVERIFY2(lines.logged + lines.suppressionLines <= perSecond * (seconds + 1),
             qPrintable(
                 QStringLiteral("%1 lines in %2 s").arg(lines.logged + lines.suppressionLines).arg(seconds)));
}

// Every datagram is deframed on its own, yet their framing errors share one limit.
void tst_UnitRobustness::framingErrorsOnTheDataPortAreLimited() {
    // Each round sends 50 framing-error datagrams and then one undecodable frame;
    // undecodableMessages reaching the round number shows the whole batch was handled.
    const int rounds = 8;
    const int batch = 50;
    DataSocket data;
    for (int round = 1; round <= rounds; ++round) {
        for (int i = 0; i < batch; ++i)
            data.send(QByteArrayLiteral("\x02\x10\x41\x03"), UNIT_ADDRESS, UnitSimulator::DATA_PORT);
        // handled after the batch, in order; the batch fits the socket's receive buffer
        data.send(UNDECODABLE_FRAME, UNIT_ADDRESS, UnitSimulator::DATA_PORT);
        QTRY_COMPARE_WITH_TIMEOUT(m_unit->undecodableMessages(), qint64(round), 30000);
    }
    const int datagrams = rounds * batch;
    m_unit.reset(); // reports what is still suppressed

    const LimitedLines lines = limitedLines(*m_appender, "error in packet framing occured", "framing error");
    QCOMPARE(lines.logged + lines.suppressed, qint64(datagrams));
    // The bound is three seconds' worth of lines, however long the rounds took.
    QVERIFY2(lines.logged <= 3 * log4cxx::helpers::LogRateLimiter::DEFAULT_LINES_PER_SECOND,
             qPrintable(QString::number(lines.logged)));
}

// Each search request is answered, but its log line passes the limit of its port.
void tst_UnitRobustness::floodOfSearchRequestsIsLimited() {
    // Ten rounds of 50 search requests; the test waits for searchRequests to reach round × batch
    // before each next round.
    const int rounds = 10;
    const int batch = 50;
    DataSocket data;
    for (int round = 1; round <= rounds; ++round) {
        for (int i = 0; i < batch; ++i)
            data.send(QByteArrayLiteral("find qx5200 devices"), UNIT_ADDRESS, UnitSimulator::DATA_PORT);
        QTRY_COMPARE_WITH_TIMEOUT(m_unit->searchRequests(), round * batch, 30000);
    }
    m_unit.reset(); // reports what is still suppressed

    const LimitedLines lines = limitedLines(*m_appender, "received a search request from", "search requests");
    // Every search request is either logged or counted once in a report.
    QCOMPARE(lines.logged + lines.suppressed, qint64(rounds * batch));
    QVERIFY2(lines.logged <= 3 * log4cxx::helpers::LogRateLimiter::DEFAULT_LINES_PER_SECOND,
             qPrintable(QString::number(lines.logged)));
}

// Runs the test class without a GUI application.
QTEST_GUILESS_MAIN(tst_UnitRobustness)
#include "tst_unitrobustness.moc"
