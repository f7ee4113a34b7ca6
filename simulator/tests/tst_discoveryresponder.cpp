/*
 * Checks the UDP discovery responder on the loopback search port. Each test starts a
 * DiscoveryResponder or a UnitSimulator with unit profiles, sends search datagrams from a loopback
 * socket and decodes the SearchResponseMessage answers that come back. Every request is followed
 * by the exact search text, so the number of answers shows whether the first request was accepted.
 * Refused texts are checked through the DEBUG log events that the memory appender, set up once in
 * initTestCase, captures. A final case checks that a second responder cannot start on a port the
 * first one holds.
 */
#include "unitsim/DiscoveryResponder.h"
#include "unitsim/UnitSimulator.h"

#include "unitsim/MessageDescription.h"

#include "communication/SearchResponseMessage.h"
#include "testsupport/LoopbackBlock.h"
#include "testsupport/MemoryAppender.h"
#include "testsupport/SearchPort.h"

#include <QNetworkDatagram>
#include <QNetworkProxy>
#include <QTest>
#include <QUdpSocket>

using namespace quorix::Simulator;
using quorix::testsupport::LoopbackBlock;

namespace {

// The only text the rows expect to be answered; the same bytes with a trailing newline, or an
// empty datagram, are refused.
const QByteArray SEARCH_TEXT = QByteArrayLiteral("find qx5200 devices");

// The module addresses of the search responses that arrive for one request.
QList<quint32> searchFromLoopback(const QByteArray& request, int expectedAnswers) {
    // Bound to port 0 on loopback, so the system picks a free port; if binding fails an empty list
    // comes back, which then fails the caller's comparison.
    QUdpSocket finder;
    finder.setProxy(QNetworkProxy::NoProxy);
    if (!finder.bind(QHostAddress::LocalHost, 0))
        return {};
    // a second, exact request marks the end of the answers to the first one
    finder.writeDatagram(request, QHostAddress::LocalHost, 42001);
    finder.writeDatagram(SEARCH_TEXT, QHostAddress::LocalHost, 42001);
    QList<quint32> addresses;
    QList<QNetworkDatagram> datagrams;
    // Polls for up to 5000 ms, draining every pending datagram on each check, until at least
    // expectedAnswers have arrived; with fewer it only warns, and the caller's comparison reports
    // the gap.
    const bool allArrived = QTest::qWaitFor(
        [&] {
            while (finder.hasPendingDatagrams())
                datagrams.append(finder.receiveDatagram());
            return datagrams.size() >= expectedAnswers;
        },
        5000);
    if (!allArrived)
        qWarning("%d of %d search responses arrived", int(datagrams.size()), expectedAnswers);
    for (const QNetworkDatagram& datagram : datagrams) {
        communication::SearchResponseMessage response;
        if (response.decode(reinterpret_cast<const uint8_t*>(datagram.data().constData()),
                            size_t(datagram.data().size())) &&
            datagram.senderAddress() == QHostAddress(QHostAddress::LocalHost))
            addresses.append(response.getData().getModuleIp());
    }
    return addresses;
}

// The index's default profile, moved to the given address.
UnitProfile profileAt(const QHostAddress& address, int index) {
    UnitProfile profile = UnitProfile::forUnit(index);
    profile.address = address;
    return profile;
}

// The loopback search port, unless another process holds it.
} // namespace

class tst_DiscoveryResponder : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void initTestCase();

    void answersOncePerUnit_data();
    void answersOncePerUnit();
    void unitOnLoopbackAnswersForAllUnits();
    void secondResponderOnThePortFails();

private:
    quorix::testsupport::MemoryAppenderPtr m_appender;
};

void tst_DiscoveryResponder::initTestCase() {
    // Captures at DEBUG so that the refusal lines answersOncePerUnit looks for reach the appender.
    m_appender = quorix::testsupport::configureQuietLogging(log4cxx::Level::getDebug());
    // The helper sends to 42001 directly, so the responder's port constant must match the test
    // support's before any datagram is sent.
    QCOMPARE(DiscoveryResponder::SEARCH_PORT, quorix::testsupport::SEARCH_PORT);
    QUORIX_SKIP_IF_SEARCH_PORT_BUSY();
}

void tst_DiscoveryResponder::answersOncePerUnit_data() {
    QTest::addColumn<QByteArray>("request");
    // answerSets is how many of the two requests get answered: 2 when the request itself is
    // accepted, 1 when only the trailing exact text is.
    QTest::addColumn<int>("answerSets");
    QTest::addColumn<QString>("refusal");
    QTest::newRow("exact text") << SEARCH_TEXT << 2 << QString();
    // The expected refusal is only a prefix, because the sender port after the colon changes on
    // every run.
    QTest::newRow("text with newline") << QByteArray(SEARCH_TEXT + '\n') << 1
                                       << "refused search text \"find qx5200 devices\\n\" from 127.0.0.1:";
    QTest::newRow("empty datagram") << QByteArray() << 1 << "refused search text \"\" from 127.0.0.1:";
}

void tst_DiscoveryResponder::answersOncePerUnit() {
    QFETCH(QByteArray, request);
    QFETCH(int, answerSets);
    QFETCH(QString, refusal);
    const UnitProfile first = profileAt(LoopbackBlock::forThisTest().address(1), 0);
    const UnitProfile second = profileAt(LoopbackBlock::forThisTest().address(2), 1);
    DiscoveryResponder responder;
    responder.addProfile(&first);
    responder.addProfile(&second);
    // Cleared before start so that the refusal count sees only this row's events.
    m_appender->clear();
    QVERIFY2(responder.start(), qPrintable(responder.errorString()));

    // Two units answer each accepted request, so the exact-text row waits for 4 datagrams and
    // expects first, second, first, second.
    const QList<quint32> addresses = searchFromLoopback(request, 2 * answerSets);
    QList<quint32> expected;
    for (int i = 0; i < answerSets; ++i)
        expected << first.unitId() << second.unitId();
    QCOMPARE(addresses, expected);
    // searchRequests counts only accepted requests, so it must equal answerSets.
    QCOMPARE(responder.searchRequests(), answerSets);
    // the refused text is logged at DEBUG (the program's --verbose)
    QStringList refusals;
    for (const quorix::testsupport::LogEvent& event : m_appender->events()) {
        // Level and message are joined so that the check below requires the DEBUG level as well as
        // the text.
        const QString line = QString::fromStdString(event.level + " " + event.message);
        if (line.contains(QLatin1String("refused search text")))
            refusals.append(line);
    }
    QCOMPARE(refusals.size(), refusal.isEmpty() ? 0 : 1);
    if (!refusal.isEmpty())
        QVERIFY2(refusals.constFirst().startsWith(QLatin1String("DEBUG ") + refusal),
                 qPrintable(refusals.constFirst()));
}

void tst_DiscoveryResponder::unitOnLoopbackAnswersForAllUnits() {
    UnitSimulator loopbackUnit(profileAt(QHostAddress(QHostAddress::LocalHost), 0));
    const UnitProfile other = profileAt(LoopbackBlock::forThisTest().address(3), 1);
    loopbackUnit.addSearchProfile(&other);
    QVERIFY2(loopbackUnit.start(), qPrintable(loopbackUnit.errorString()));
    // SEARCH_TEXT sent twice gives two accepted requests, each answered first by the loopback unit
    // and then by the extra profile: 4 datagrams.
    const QList<quint32> addresses = searchFromLoopback(SEARCH_TEXT, 4);
    QCOMPARE(addresses,
             (QList<quint32>{loopbackUnit.unitId(), other.unitId(), loopbackUnit.unitId(), other.unitId()}));
}

void tst_DiscoveryResponder::secondResponderOnThePortFails() {
    DiscoveryResponder first;
    // The first responder keeps the port bound while the second one tries to start.
    QVERIFY2(first.start(), qPrintable(first.errorString()));
    DiscoveryResponder second;
    QVERIFY(!second.start());
    // Only the prefix is fixed; the socket's own reason text follows it.
    QVERIFY2(second.errorString().startsWith(QLatin1String("cannot bind udp 127.0.0.1:42001: ")),
             qPrintable(second.errorString()));
}

QTEST_GUILESS_MAIN(tst_DiscoveryResponder)
#include "tst_discoveryresponder.moc"
