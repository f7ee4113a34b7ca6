/*
 * Runs the qx5200-sim program as a child process and checks it only from outside: its help text,
 * the one-line errors for bad options and blocked ports, the ready line, the units it serves on
 * loopback addresses, and commands read from stdin. Most tests follow the same order. They find a
 * unit with searchResponseFrom, open a ControlConnection, and send a first request so the unit
 * knows the client. Only then do they write stdin commands, whose indications arrive as frames.
 * Log text comes back over a DataSocket or from stdout after stopAndCollectLog. Each test takes
 * its own addresses from LoopbackBlock.
 */
#include "SimulatorTestPeer.h"

#include "communication/DataMonitoring/ErrorStatusMessage.h"
#include "communication/DataMonitoring/MonitoringStatusMessage.h"
#include "communication/SearchResponseMessage.h"
#include "communication/balancing/ModuleStateMessage.h"
#include "communication/balancing/SetMessage.h"
#include "communication/balancing/StatsMessage.h"
#include "communication/balancing/StatusMessage.h"
#include "communication/balancing/XYValuesMessage.h"
#include "communication/general/ClientConfigurationMessage.h"
#include "communication/general/IdentificationMessage.h"
#include "communication/general/LockHMIMessage.h"
#include "communication/logger/LogMessage.h"
#include "testsupport/LoopbackBlock.h"
#include "testsupport/PseudoTerminal.h"

#include <QNetworkProxy>
#include <QProcess>
#include <QTest>
#include <QUdpSocket>

#include <csignal>
#include <unistd.h>

using namespace quorix::Simulator::testing;

namespace {

using quorix::testsupport::LoopbackBlock;
using quorix::testsupport::PseudoTerminal;

// The path of the program under test comes from the build through the QX5200_SIM_PATH macro.
const QString PROGRAM = QStringLiteral(QX5200_SIM_PATH);
// With --units 2 and --ip FIRST_UNIT, the program places its second unit on the next address, and
// runsUnitsAndStopsOnSignal finds it at SECOND_UNIT.
const QHostAddress FIRST_UNIT = LoopbackBlock::forThisTest().address(1);
const QHostAddress SECOND_UNIT = LoopbackBlock::forThisTest().address(2);

// Asks the unit's configuration port until it answers (the program may still be starting).
QByteArray searchResponseFrom(const QHostAddress& unit) {
    // One socket serves all attempts, so an answer that arrives late to an earlier probe still
    // counts.
    DataSocket finder;
    // There are up to 100 probes, each waiting 100 ms, so about 10 s pass before the empty result.
    // Callers treat empty as failure, either through isEmpty or through a failing decode.
    for (int attempt = 0; attempt < 100; ++attempt) {
        // The probe goes to port 42000 on the unit's address, the same port that the configurator
        // search binds in startFailuresGiveOneLine_data.
        finder.send(QByteArrayLiteral("find qx5200 devices"), unit, 42000);
        if (QTest::qWaitFor([&finder] { return !finder.datagrams().isEmpty(); }, 100))
            return finder.datagrams().constFirst().data();
    }
    return QByteArray();
}

// Units take consecutive addresses from first. For example, address(10) with 3 units gives
// address(10) to address(12), as the ready line checks. --no-discovery is always added, so these
// runs bind no shared search ports on 127.0.0.1.
QStringList unitArguments(const QHostAddress& first, int units) {
    return {QStringLiteral("--units"), QString::number(units), QStringLiteral("--ip"), first.toString(),
            QStringLiteral("--no-discovery")};
}

// Stops the program with SIGTERM and returns what it logged.
QString stopAndCollectLog(QProcess& program) {
    ::kill(pid_t(program.processId()), SIGTERM);
    // The wait result is not checked. After 10 s, whatever stdout holds so far is returned.
    program.waitForFinished(10000);
    return QString::fromUtf8(program.readAllStandardOutput());
}

} // namespace

class tst_Qx5200Sim : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void helpExplainsEveryOption();
    void invalidOptions_data();
    void invalidOptions();
    void startFailuresGiveOneLine_data();
    void startFailuresGiveOneLine();
    void readyLineAlternatingArticlesAndLogLines();
    void runsUnitsAndStopsOnSignal_data();
    void runsUnitsAndStopsOnSignal();
    void commandsFromStdin_data();
    void commandsFromStdin();
    void unknownCommandListsTheValidOnes();
    void balancingCommandsFromStdin();
    void monitoringCommandsFromStdin();
};

// Help must exit with code 0 and print every listed option, failure mode and stdin command.
void tst_Qx5200Sim::helpExplainsEveryOption() {
    QProcess program;
    program.start(PROGRAM, {QStringLiteral("--help")});
    QVERIFY(program.waitForFinished(10000));
    QCOMPARE(program.exitCode(), 0);
    const QString help = QString::fromUtf8(program.readAllStandardOutput());
    // Each entry is looked up as a plain substring of the help text. A missing one fails with that
    // entry as the message.
    for (const char* option : {"--units",
                               "--ip",
                               "--name",
                               "--article",
                               "--bundle",
                               "--time",
                               "--locked",
                               "--log-interval",
                               "--failure",
                               "--fault-subtype",
                               "--data-interval",
                               "--without-balancing-info",
                               "--allow-network",
                               "--prefix",
                               "--search-delay",
                               "--listen-broadcast",
                               "--no-discovery",
                               "--verbose",
                               "--commands",
                               "--no-commands",
                               "apply to all units",
                               "silent",
                               "drop",
                               "refuse",
                               "resume",
                               "garbage",
                               "split",
                               "short",
                               "length-mismatch",
                               "unknown-subtype",
                               "error-response",
                               "--rpm",
                               "--ramp",
                               "--planes",
                               "--unbalance",
                               "--noise",
                               "--drift",
                               "--seed",
                               "--time-scale",
                               "--balancing-fault",
                               "sender-fault",
                               "refuse-parameters",
                               "--without-additional-identification",
                               "balance",
                               "clear-faults",
                               "balancing error <reason>",
                               "head-failure",
                               "monitoring crash [1|2]",
                               "--monitoring-modules",
                               "--monitoring-interval",
                               "--monitoring-seed",
                               "--sequence-step",
                               "--monitoring-events",
                               "--supervise",
                               "--sparse-sets",
                               "--old-firmware",
                               "data-gap",
                               "data-repeat",
                               "data-step-back",
                               "data-oversize",
                               "no-indication",
                               "refuse-clock",
                               "ignore-clock",
                               "--config-delay",
                               "--config-assignment",
                               "--apply-network-configuration",
                               "--role",
                               "--state-file",
                               "config-late",
                               "config-zero-id",
                               "config-unknown-id",
                               "config-twice",
                               "config-undecodable",
                               "config-wrong-subtype",
                               "monitoring start|stop",
                               "monitoring fault"})
        QVERIFY2(help.contains(QLatin1String(option)), option);
}

// Each row pairs the arguments with the text that stderr must start with after the program prefix.
// The bundle row builds 6 + 27 = 33 bytes, one over the 32-byte limit. The assignment row's 256 is
// one over 255.
void tst_Qx5200Sim::invalidOptions_data() {
    QTest::addColumn<QStringList>("arguments");
    QTest::addColumn<QString>("reason");
    QTest::newRow("unknown option") << QStringList{"--frobnicate"} << "Unknown option 'frobnicate'.";
    QTest::newRow("unknown failure mode")
        << QStringList{"--failure", "sleepy"} << "unknown failure mode sleepy";
    QTest::newRow("address outside loopback")
        << QStringList{"--ip", "192.0.2.1"} << "192.0.2.1 is outside the allowed networks";
    // The last byte 255 falls outside the accepted 1 to 254, so a broadcast host part is rejected
    // as a unit address.
    QTest::newRow("broadcast host part") << QStringList{"--ip", "127.0.0.255"}
                                         << "127.0.0.255 is no unit address: the last byte must be 1 to 254";
    QTest::newRow("no units") << QStringList{"--units", "0"} << "--units needs a number from 1 to 50000";
    QTest::newRow("unknown article") << QStringList{"--article", "R1"} << "unknown article number R1";
    QTest::newRow("sub type too large")
        << QStringList{"--fault-subtype", "0x1000"} << "invalid sub type 0x1000";
    QTest::newRow("unknown role") << QStringList{"--role", "panel"}
                                  << "unknown role panel: all, firmware or maintenance";
    QTest::newRow("state file of several units")
        << QStringList{"--units", "2", "--state-file", "/nonexistent/unit-state"}
        << "--state-file describes one unit: use it with --units 1";
    QTest::newRow("assignment too large")
        << QStringList{"--config-assignment", "256"} << "--config-assignment needs a number from 0 to 255";
    // Any bundle text that fits the search response is played, unparseable ones included.
    QTest::newRow("bundle too long")
        << QStringList{"--bundle", "1.2.3-" + QString(27, QLatin1Char('x'))}
        << "bundle version 1.2.3-xxxxxxxxxxxxxxxxxxxxxxxxxxx is longer than 32 bytes";
    QTest::newRow("negative time") << QStringList{"--time", "-1"}
                                   << "invalid time -1: seconds since 1970, not negative";
    QTest::newRow("negative log interval")
        << QStringList{"--log-interval", "-5"} << "--log-interval needs a number from 0 to 3600";
    QTest::newRow("time no number") << QStringList{"--time", "noon"} << "invalid time noon";
    QTest::newRow("commands both ways")
        << QStringList{"--commands", "--no-commands"} << "--commands and --no-commands exclude each other";
    QTest::newRow("three planes") << QStringList{"--planes", "3"} << "--planes needs a number from 1 to 2";
    QTest::newRow("time standing still")
        << QStringList{"--time-scale", "0"} << "--time-scale needs a number from 0.01 to 1000";
    QTest::newRow("negative manual-control delay") << QStringList{"--manual-control-delay", "-1"}
                                                   << "--manual-control-delay needs a number from 0 to 60000";
    QTest::newRow("unknown balancing fault") << QStringList{"--balancing-fault", "wobble"}
                                             << "unknown balancing fault wobble; valid are sender-fault";
    QTest::newRow("seed zero") << QStringList{"--seed", "0"} << "--seed needs a number from 1 to 4294967295";
    QTest::newRow("three monitoring modules")
        << QStringList{"--monitoring-modules", "3"} << "--monitoring-modules needs a number from 0 to 2";
    QTest::newRow("monitoring interval 0") << QStringList{"--monitoring-interval", "0"}
                                           << "--monitoring-interval needs a number from 1 to 10000";
    QTest::newRow("monitoring seed zero")
        << QStringList{"--monitoring-seed", "0"} << "--monitoring-seed needs a number from 1 to 4294967295";
    QTest::newRow("sequence step zero")
        << QStringList{"--sequence-step", "0"} << "--sequence-step needs a number from 1 to 4294967295";
    QTest::newRow("wildcard broadcast listener")
        << QStringList{"--listen-broadcast", "0.0.0.0"}
        << "0.0.0.0 is not 127.255.255.255 or the broadcast address of an allowed network";
    QTest::newRow("foreign broadcast listener")
        << QStringList{"--listen-broadcast", "10.231.1.255"}
        << "10.231.1.255 is not 127.255.255.255 or the broadcast address of an allowed network";
    QTest::newRow("prefix 31") << QStringList{"--prefix", "31"} << "--prefix needs a number from 1 to 30";
    QTest::newRow("unknown monitoring events") << QStringList{"--monitoring-events", "sometimes"}
                                               << "--monitoring-events is auto or manual, not sometimes";
}

// A bad option must end the program normally with exit code 1, not through a crash or a signal.
// Stderr must then be exactly one line: the prefix, the reason, and the " (see --help)" ending.
void tst_Qx5200Sim::invalidOptions() {
    QFETCH(QStringList, arguments);
    QFETCH(QString, reason);
    QProcess program;
    program.start(PROGRAM, arguments);
    QVERIFY(program.waitForFinished(10000));
    QCOMPARE(program.exitStatus(), QProcess::NormalExit);
    QCOMPARE(program.exitCode(), 1);
    const QString error = QString::fromUtf8(program.readAllStandardError());
    QVERIFY2(error.startsWith(QLatin1String("qx5200-sim: ") + reason), qPrintable(error));
    // Counting newlines ensures no second line, such as a usage dump, follows the error.
    QVERIFY2(error.endsWith(QLatin1String(" (see --help)\n")) && error.count(QLatin1Char('\n')) == 1,
             qPrintable(error));
}

// Each row names a UDP port that the test occupies before starting the program, plus the error
// line expected for it.
void tst_Qx5200Sim::startFailuresGiveOneLine_data() {
    QTest::addColumn<QHostAddress>("takenAddress");
    QTest::addColumn<quint16>("takenPort");
    QTest::addColumn<QStringList>("arguments");
    QTest::addColumn<QString>("reason");
    const QHostAddress unit = LoopbackBlock::forThisTest().address(3);
    // With --no-discovery, only the unit's own port 42001 is bound, so the error names the unit
    // (SIM1 under the default name) and its address.
    QTest::newRow("unit port taken")
        << unit << quint16(42001) << unitArguments(unit, 1)
        << QStringLiteral("unit SIM1: cannot bind udp %1:42001: ").arg(unit.toString());
    const QHostAddress search(QHostAddress::LocalHost);
    // These rows leave out --no-discovery, so the program also binds the search ports on
    // 127.0.0.1. Occupying 42001 or 42000 there makes that shared bind fail.
    QTest::newRow("loopback search port taken")
        << search << quint16(42001) << QStringList{"--units", "1", "--ip", unit.toString()}
        << "cannot bind udp 127.0.0.1:42001: ";
    QTest::newRow("configurator's search port taken")
        << search << quint16(42000) << QStringList{"--units", "1", "--ip", unit.toString()}
        << "cannot bind udp 127.0.0.1:42000: ";
}

void tst_Qx5200Sim::startFailuresGiveOneLine() {
    QFETCH(QHostAddress, takenAddress);
    QFETCH(quint16, takenPort);
    QFETCH(QStringList, arguments);
    QFETCH(QString, reason);
    // Without a proxy the bind is a real local one. DontShareAddress keeps the program from
    // binding the same port alongside it.
    QUdpSocket taken;
    taken.setProxy(QNetworkProxy::NoProxy);
    // taken by this test or by someone else: the program fails alike
    taken.bind(takenAddress, takenPort, QAbstractSocket::DontShareAddress);
    QProcess program;
    program.start(PROGRAM, arguments);
    QVERIFY(program.waitForFinished(10000));
    QCOMPARE(program.exitCode(), 1);
    const QString error = QString::fromUtf8(program.readAllStandardError());
    QVERIFY2(error.startsWith(QLatin1String("qx5200-sim: ") + reason), qPrintable(error));
    QCOMPARE(error.count(QLatin1Char('\n')), 1);
    QCOMPARE(error.contains(QLatin1String("--no-discovery")),
             takenAddress == QHostAddress(QHostAddress::LocalHost));
}

// The ready line names the units once all are bound. --units alternates the articles, so the K4410 in
// the middle refuses balancing; the everyday log lines follow --log-interval in seconds.
void tst_Qx5200Sim::readyLineAlternatingArticlesAndLogLines() {
    // Three consecutive addresses from the test block, matching what unitArguments gives for 3
    // units starting at address(10).
    const QList<QHostAddress> units = {LoopbackBlock::forThisTest().address(10),
                                       LoopbackBlock::forThisTest().address(11),
                                       LoopbackBlock::forThisTest().address(12)};
    QProcess program;
    program.start(PROGRAM, unitArguments(units.constFirst(), 3) +
                               QStringList{"--no-commands", "--log-interval", "0.01"});
    QVERIFY(program.waitForStarted(10000));
    const QByteArray ready = QStringLiteral("ready: 3 units on %1 to %2")
                                 .arg(units.constFirst().toString(), units.constLast().toString())
                                 .toUtf8();
    // peek leaves stdout buffered for stopAndCollectLog. Splitting on newlines means the ready
    // text must be a whole line, within the first MiB.
    QTRY_VERIFY_WITH_TIMEOUT(program.peek(1 << 20).split('\n').contains(ready), 10000);

    const QStringList articles = {"R512T330711", "R512T330701", "R512T330711"};
    // Units 1 and 3 answer the XY values request with success and the middle unit with an error,
    // following the alternating articles.
    const QList<int> xyAnswers = {communication::SUCCESS_RESPONSE, communication::ERROR_RESPONSE,
                                  communication::SUCCESS_RESPONSE};
    for (int index = 0; index < units.size(); ++index) {
        communication::SearchResponseMessage response;
        const QByteArray answer = searchResponseFrom(units.at(index));
        QVERIFY(response.decode(reinterpret_cast<const uint8_t*>(answer.constData()), size_t(answer.size())));
        QCOMPARE(QString::fromStdString(response.getData().getArticleNumber()), articles.at(index));
        ControlConnection pc;
        QVERIFY(pc.connectTo(units.at(index)));
        pc.send(requestOf<communication::balancing::XYValuesMessage>(1));
        QTRY_COMPARE_WITH_TIMEOUT(pc.frames().size(), 1, 10000);
        const QByteArray frame = pc.frames().constFirst();
        // As this file reads frames, bytes 0 and 1 hold the answer code, big-endian, and bytes 2
        // and 3 hold the sub type, as lastOf reads them.
        QCOMPARE(quint8(frame.at(0)) << 8 | quint8(frame.at(1)), xyAnswers.at(index));
    }

    // A second control connection to the first unit sets the client configuration. Its log port
    // points at the DataSocket, so the unit's log lines arrive there as datagrams.
    ControlConnection pc;
    DataSocket data;
    QVERIFY(pc.connectTo(units.constFirst()));
    auto configuration = commandOf<communication::general::ClientConfigurationMessage>(1);
    configuration.getData().setLogMessagesPort(data.port());
    pc.send(configuration);
    // Datagrams that do not decode as a LogMessage are skipped, so every returned entry is a
    // decoded message text.
    const auto logLines = [&data] {
        QList<QByteArray> lines;
        for (const QNetworkDatagram& datagram : data.datagrams()) {
            communication::logger::LogMessage log;
            const QByteArray bytes = datagram.data();
            if (log.decode(reinterpret_cast<const uint8_t*>(bytes.constData()), size_t(bytes.size())))
                lines.append(QByteArray(log.getMessage()));
        }
        return lines;
    };
    // At least 20 lines are gathered before the counts are taken, and the counts use one snapshot.
    QTRY_VERIFY_WITH_TIMEOUT(logLines().size() >= 20, 10000);
    const QList<QByteArray> lines = logLines();
    const auto tagged = [&lines](const char* tag) {
        return std::count_if(lines.begin(), lines.end(),
                             [tag](const QByteArray& line) { return line.startsWith(tag); });
    };
    // More than half must be info lines, which means at least 11 of 20. At least one warning line
    // must also appear.
    QVERIFY2(tagged("[INFOM] ") > lines.size() / 2, lines.join('\n').constData());
    QVERIFY2(tagged("[WARNG] ") > 0, lines.join('\n').constData());
    // The log returned here is not needed; the call only stops the program before the test
    // returns.
    stopAndCollectLog(program);
}

// Both signals must lead to the same orderly stop.
void tst_Qx5200Sim::runsUnitsAndStopsOnSignal_data() {
    QTest::addColumn<int>("signalNumber");
    QTest::newRow("SIGTERM") << SIGTERM;
    QTest::newRow("SIGINT (Ctrl-C)") << SIGINT;
}

void tst_Qx5200Sim::runsUnitsAndStopsOnSignal() {
    QFETCH(int, signalNumber);
    QProcess program;
    // --name BENCH names the units BENCH-1 and BENCH-2. --commands makes the program read the
    // piped stdin.
    program.start(PROGRAM, unitArguments(FIRST_UNIT, 2) + QStringList{"--name", "BENCH", "--commands"});
    QVERIFY(program.waitForStarted(10000));

    communication::SearchResponseMessage response;
    const QByteArray answer = searchResponseFrom(SECOND_UNIT);
    QVERIFY(response.decode(reinterpret_cast<const uint8_t*>(answer.constData()), size_t(answer.size())));
    // The second unit's search response carries the numbered name and its own address as a 32-bit
    // IPv4 value.
    QCOMPARE(response.getData().getModuleName(), std::string("BENCH-2"));
    QCOMPARE(response.getData().getModuleIp(), SECOND_UNIT.toIPv4Address());

    // a command on stdin reaches the connected client
    ControlConnection pc;
    QVERIFY(pc.connectTo(FIRST_UNIT));
    // The first frame is the answer to this request. After it the unit treats this connection as
    // its client.
    pc.send(requestOf<communication::general::LockHMIMessage>(1));
    QTRY_COMPARE_WITH_TIMEOUT(pc.frames().size(), 1, 10000); // the unit knows the client now
    // The stdin command produces a second, unsolicited frame, which must be a lock indication with
    // the locked flag set.
    program.write("lock\n");
    QTRY_COMPARE_WITH_TIMEOUT(pc.frames().size(), 2, 10000);
    communication::general::LockHMIMessage indication;
    const QByteArray frame = pc.frames().at(1);
    QVERIFY(indication.decode(reinterpret_cast<const uint8_t*>(frame.constData()), size_t(frame.size())));
    QVERIFY(indication.getHeaderPointer()->isIndication());
    QVERIFY(indication.getData().isLocked());

    // kill returns 0 once the signal is delivered.
    QCOMPARE(::kill(pid_t(program.processId()), signalNumber), 0);
    QVERIFY(program.waitForFinished(10000));
    // A normal exit with code 0 shows the program handled the signal itself instead of being ended
    // by it. Only then are the per-unit "stopped" lines and the command summary expected.
    QCOMPARE(program.exitStatus(), QProcess::NormalExit);
    QCOMPARE(program.exitCode(), 0);
    const QString log = QString::fromUtf8(program.readAllStandardOutput());
    QVERIFY2(log.contains(QLatin1String("unit BENCH-1 stopped")), qPrintable(log));
    QVERIFY2(log.contains(QLatin1String("unit BENCH-2 stopped")), qPrintable(log));
    QVERIFY2(log.contains(QLatin1String("command \"lock\" applied to all 2 unit(s)")), qPrintable(log));
}

// The program reads stdin by default only when stdin is a terminal. The options override this in
// either direction, and reads tells whether the lock command should take effect.
void tst_Qx5200Sim::commandsFromStdin_data() {
    QTest::addColumn<bool>("terminal");
    QTest::addColumn<QStringList>("options");
    QTest::addColumn<bool>("reads");
    QTest::newRow("pipe") << false << QStringList{} << false;
    QTest::newRow("pipe with --commands") << false << QStringList{"--commands"} << true;
    QTest::newRow("terminal") << true << QStringList{} << true;
    QTest::newRow("terminal with --no-commands") << true << QStringList{"--no-commands"} << false;
}

// In the background (stdin no terminal) the program leaves stdin alone unless asked to read it.
void tst_Qx5200Sim::commandsFromStdin() {
    QFETCH(bool, terminal);
    QFETCH(QStringList, options);
    QFETCH(bool, reads);
    const QHostAddress unit = LoopbackBlock::forThisTest().address(4);
    // The pseudo terminal lives for the whole test, so its path stays open as the child's stdin.
    PseudoTerminal pseudoTerminal;
    QProcess program;
    if (terminal) {
        QVERIFY(!pseudoTerminal.terminalPath().isEmpty());
        program.setStandardInputFile(pseudoTerminal.terminalPath());
    }
    // identification answers alone, without the additional balancing identification after them
    program.start(PROGRAM, unitArguments(unit, 1) + options +
                               QStringList{QStringLiteral("--without-additional-identification")});
    QVERIFY(program.waitForStarted(10000));
    QVERIFY(!searchResponseFrom(unit).isEmpty());
    ControlConnection pc;
    QVERIFY(pc.connectTo(unit));
    // The first request is sent only after the TCP connection is up, so it is not lost while
    // connecting.
    QTRY_COMPARE_WITH_TIMEOUT(pc.socket().state(), QAbstractSocket::ConnectedState, 10000);
    pc.send(requestOf<communication::general::IdentificationMessage>(1));
    QTRY_COMPARE_WITH_TIMEOUT(pc.frames().size(), 1, 10000); // the unit knows the client now

    const QByteArray command = QByteArrayLiteral("lock\n");
    // The command goes through whichever channel is the program's stdin. For a pipe, the whole
    // line must be written.
    QVERIFY(terminal ? pseudoTerminal.write(command) : program.write(command) == command.size());
    // a round trip after the command: a program that reads stdin has taken the line by then
    pc.send(requestOf<communication::general::IdentificationMessage>(2));
    // When stdin is read, three frames are expected: two identification answers plus the lock
    // indication. Otherwise only the two answers arrive.
    QTRY_VERIFY_WITH_TIMEOUT(pc.frames().size() >= (reads ? 3 : 2), 10000);
    const QString log = stopAndCollectLog(program);
    QCOMPARE(log.contains(QLatin1String("commands on stdin apply to all 1 unit(s)")), reads);
    QCOMPARE(log.contains(QLatin1String("command \"lock\" applied to all 1 unit(s)")), reads);
    // The exact count shows no lock indication came when stdin was left alone, and no extra frame
    // came when it was read.
    QCOMPARE(pc.frames().size(), reads ? 3 : 2);
}

// Waiting for the valid "resume" line proves the earlier "sleep" line was handled first, since
// stdin lines are taken in order.
void tst_Qx5200Sim::unknownCommandListsTheValidOnes() {
    QProcess program;
    program.start(PROGRAM,
                  unitArguments(LoopbackBlock::forThisTest().address(5), 1) + QStringList{"--commands"});
    QVERIFY(program.waitForStarted(10000));
    QVERIFY(!searchResponseFrom(LoopbackBlock::forThisTest().address(5)).isEmpty());
    program.write("sleep\nresume\n");
    QTRY_VERIFY_WITH_TIMEOUT(program.peek(1 << 20).contains("command \"resume\" applied"), 10000);
    const QString log = stopAndCollectLog(program);
    // The message lists every valid command after the rejected one. These two checks cover its
    // start and a later part.
    QVERIFY2(
        log.contains(QLatin1String("unknown command \"sleep\"; valid are: normal, silent, drop, refuse")),
        qPrintable(log));
    QVERIFY2(log.contains(QLatin1String(", resume, lock, unlock, time-indication, log <text>, drop-once")),
             qPrintable(log));
}

// Decodes the last frame of the message class's sub type.
template <class Message>
bool lastOf(const QList<QByteArray>& frames, Message* message) {
    // The scan runs from the newest frame backwards, so the latest frame of the sub type wins. If
    // that frame fails to decode, the result is false and older frames are not tried.
    for (qsizetype i = frames.size() - 1; i >= 0; --i) {
        const QByteArray& frame = frames.at(i);
        // Frames under 4 bytes cannot carry a sub type and are skipped. Bytes 2 and 3 are combined
        // big-endian, for example 0x01 and 0x02 give 0x0102.
        if (frame.size() >= 4 && (quint8(frame.at(2)) << 8 | quint8(frame.at(3))) == Message::OWN_SUB_TYPE)
            return message->decode(reinterpret_cast<const uint8_t*>(frame.constData()), size_t(frame.size()));
    }
    return false;
}

// A tester drives the balancing unit by hand: a set switch from the panel, a run at a raised time scale,
// a fault; a refused command names the reason.
void tst_Qx5200Sim::balancingCommandsFromStdin() {
    const QHostAddress unit = LoopbackBlock::forThisTest().address(6);
    QProcess program;
    // A time scale of 5 runs the simulated balancing five times faster than real time, so a full
    // run fits in the timeouts.
    program.start(PROGRAM, unitArguments(unit, 1) + QStringList{"--commands", "--time-scale", "5"});
    QVERIFY(program.waitForStarted(10000));
    QVERIFY(!searchResponseFrom(unit).isEmpty());
    ControlConnection pc;
    QVERIFY(pc.connectTo(unit));
    pc.send(requestOf<communication::general::LockHMIMessage>(1));
    QTRY_COMPARE_WITH_TIMEOUT(pc.frames().size(), 1, 10000); // the unit knows the client now

    // "set 2" is accepted, "set 9" is refused with "no such set", and "balance" starts a run on
    // set 2.
    program.write("set 2\nset 9\nbalance\n");
    communication::balancing::ModuleStateMessage state;
    // A state of 0 in the latest module state frame marks the end of the run.
    QTRY_VERIFY_WITH_TIMEOUT(lastOf(pc.frames(), &state) && state.getData().getState() == 0, 10000);
    QCOMPARE(state.getData().getFinalizeReason(), quint8(1)); // success
    communication::balancing::SetMessage set;
    // The latest set indication still names set 2, so the refused "set 9" changed nothing.
    QVERIFY(lastOf(pc.frames(), &set));
    QVERIFY(set.getHeaderPointer()->isIndication());
    QCOMPARE(set.getData().getSetNumber(), quint16(2));

    // "head-failure" is accepted and "tired" is refused. The next run must end with finalize
    // reason 3.
    program.write("balancing error head-failure\nbalancing error tired\nbalance\n");
    QTRY_VERIFY_WITH_TIMEOUT(lastOf(pc.frames(), &state) && state.getData().getFinalizeReason() == 3, 10000);
    communication::balancing::StatsMessage statistics;
    QTRY_VERIFY_WITH_TIMEOUT(lastOf(pc.frames(), &statistics), 10000);
    // The statistics count one balancing head failure on plane 1 after this run.
    QCOMPARE(statistics.getData().getFinalizeReason()->getBalancingHeadFailurePlane1(), int16_t(1));

    program.write("fault sender-fault\n");
    // Waiting for the log line ensures the fault is in place before the status request is sent.
    QTRY_VERIFY_WITH_TIMEOUT(program.peek(1 << 20).contains("command \"fault sender-fault\" applied"), 10000);
    pc.send(requestOf<communication::balancing::StatusMessage>(2));
    communication::balancing::StatusMessage status;
    QTRY_VERIFY_WITH_TIMEOUT(lastOf(pc.frames(), &status), 10000);
    // The status answer reports head status 1 once the sender fault has been applied.
    QCOMPARE(status.getData().getHeadStatus(), quint8(1));

    const QString log = stopAndCollectLog(program);
    QVERIFY2(log.contains(QLatin1String("command \"set 2\" applied to all 1 unit(s)")), qPrintable(log));
    QVERIFY2(log.contains(QLatin1String("command \"set 9\" refused by 1 of 1 unit(s): no such set")),
             qPrintable(log));
    QVERIFY2(log.contains(QLatin1String("ends automatic balancing: SUCCESS")), qPrintable(log));
    QVERIFY2(
        log.contains(QLatin1String("command \"balancing error tired\" refused by 1 of 1 unit(s): balancing "
                                   "takes error sensor-failure|speed-failure|head-failure|"
                                   "strategy-failure|sensor-overdrive|out-of-lock")),
        qPrintable(log));
}

// A tester drives a one-module monitoring unit by hand: supervision, a fault, setup, a gap; commands
// for the missing module are refused with the reason.
void tst_Qx5200Sim::monitoringCommandsFromStdin() {
    const QHostAddress unit = LoopbackBlock::forThisTest().address(7);
    QProcess program;
    // The unit gets one monitoring module, manual events, a 20 ms interval and seed 7, and no
    // balancing information.
    program.start(PROGRAM, unitArguments(unit, 1) +
                               QStringList{"--commands", "--without-balancing-info", "--monitoring-modules",
                                           "1", "--monitoring-events", "manual", "--monitoring-interval",
                                           "20", "--monitoring-seed", "7"});
    QVERIFY(program.waitForStarted(10000));
    QVERIFY(!searchResponseFrom(unit).isEmpty());
    ControlConnection pc;
    DataSocket data;
    QVERIFY(pc.connectTo(unit));
    // Supervision and log datagrams share the same DataSocket, so datagramsOf tells them apart by
    // sub type.
    auto configuration = commandOf<communication::general::ClientConfigurationMessage>(1);
    configuration.getData().setSupervisionMessagesPort(data.port());
    configuration.getData().setLogMessagesPort(data.port());
    pc.send(configuration);
    // Like the earlier tests, the answer to this request marks the point where the unit knows the
    // client.
    pc.send(requestOf<communication::DataMonitoring::ErrorStatusMessage>(2));
    QTRY_COMPARE_WITH_TIMEOUT(pc.frames().size(), 1, 10000); // the unit knows the client now
    // Counts datagrams whose bytes 2 and 3 form the given sub type, using the same layout that
    // lastOf reads from frames.
    const auto datagramsOf = [&data](quint16 subType) {
        const QList<QNetworkDatagram> datagrams = data.datagrams();
        return std::count_if(datagrams.begin(), datagrams.end(), [subType](const QNetworkDatagram& datagram) {
            const QByteArray bytes = datagram.data();
            return bytes.size() >= 4 && (quint8(bytes.at(2)) << 8 | quint8(bytes.at(3))) == subType;
        });
    };

    // These lines mix accepted and refused commands. "monitoring start 2" and "monitoring push 4"
    // must be refused because the unit has only module 1.
    program.write("monitoring start\nmonitoring start 2\nmonitoring event crash 1\nmonitoring push 1\n"
                  "monitoring push 4\n");
    communication::DataMonitoring::MonitoringStatusMessage status;
    QTRY_VERIFY_WITH_TIMEOUT(lastOf(pc.frames(), &status), 10000);
    // Module index 0 is module 1, and its supervision must be reported as started.
    QVERIFY(status.getData().isSupervisionStarted(0));
    // At least three monitoring data datagrams must reach the supervision port.
    QTRY_VERIFY_WITH_TIMEOUT(datagramsOf(communication::MONITORING_DATA) >= 3, 10000);

    // Of these lines, "voltage3", "start 9" and "crash 2" are expected to be refused. The rest
    // must apply, including "state setup", after which setup data is streamed.
    program.write("monitoring fault shorted1 on\nmonitoring fault voltage3 on\nmonitoring state setup\n"
                  "monitoring gap 5\nmonitoring start 9\nmonitoring crash 1\nmonitoring crash 2\n");
    communication::DataMonitoring::ErrorStatusMessage errors;
    // Only an indication counts here, not the earlier answer to the error status request.
    QTRY_VERIFY_WITH_TIMEOUT(lastOf(pc.frames(), &errors) && errors.getHeaderPointer()->isIndication(),
                             10000);
    // The first module's mask must have bit 3 set, value 8, and nothing else. The second module's
    // mask stays 0.
    QCOMPARE(errors.getData().getErrorMask(0), quint16(1u << 3));
    QCOMPARE(errors.getData().getErrorMask(1), quint16(0));
    // At least three setup data datagrams must arrive after the state change to setup.
    QTRY_VERIFY_WITH_TIMEOUT(datagramsOf(communication::MONITORING_SETUP_DATA) >= 3, 10000);

    const QString log = stopAndCollectLog(program);
    QVERIFY2(log.contains(QLatin1String("command \"monitoring start\" applied to all 1 unit(s)")),
             qPrintable(log));
    QVERIFY2(
        log.contains(QLatin1String("command \"monitoring start 2\" refused by 1 of 1 unit(s): no module 2")),
        qPrintable(log));
    QVERIFY2(
        log.contains(QLatin1String("command \"monitoring fault voltage3 on\" refused by 1 of 1 unit(s): the "
                                   "unit has no module for voltage3")),
        qPrintable(log));
    QVERIFY2(log.contains(QLatin1String("command \"monitoring gap 5\" applied")), qPrintable(log));
    QVERIFY2(log.contains(QLatin1String("command \"monitoring crash 1\" applied")), qPrintable(log));
    QVERIFY2(log.contains(QLatin1String(
                 "command \"monitoring crash 2\" refused by 1 of 1 unit(s): module 2 has no crash channel")),
             qPrintable(log));
    QVERIFY2(log.contains(
                 QLatin1String("command \"monitoring start 9\" refused by 1 of 1 unit(s): monitoring takes")),
             qPrintable(log));
    // Both limits of module 1 must be logged as exceeded, each with its name in quotes.
    QVERIFY2(log.contains(QLatin1String("module 1: limit 2 \"collision\" exceeded (")), qPrintable(log));
    QVERIFY2(log.contains(QLatin1String("module 1: limit 1 \"contact\" exceeded (")), qPrintable(log));
    QVERIFY2(
        log.contains(QLatin1String(
            "command \"monitoring push 4\" refused by 1 of 1 unit(s): module 1 has no streamed limit 4")),
        qPrintable(log));
}

QTEST_GUILESS_MAIN(tst_Qx5200Sim)
#include "tst_qx5200sim.moc"
