/*
 * Runs the quorix program on a pseudo-terminal and checks the exact bytes it writes there. It
 * checks whether an unknown-option error is coloured under different TERM, NO_COLOR and --no-color
 * settings. It checks that a network change through config asks first and applies only after a
 * yes, and that export redraws its progress lines in place. The two network tests start a
 * UnitSimulator on a loopback address and a DiscoveryResponder answering for that unit, so the
 * program finds SIM1 without leaving the host. Expected output ends lines in "\r\n", where the
 * same messages read through a plain pipe end in "\n".
 */
#include "testsupport/LoopbackBlock.h"
#include "testsupport/MemoryAppender.h"
#include "testsupport/PseudoTerminal.h"
#include "testsupport/SearchPort.h"
#include "unitsim/DiscoveryResponder.h"
#include "unitsim/UnitSimulator.h"

#include <QTemporaryDir>
#include <QTest>

using quorix::Simulator::DiscoveryResponder;
using quorix::Simulator::UnitProfile;
using quorix::Simulator::UnitSimulator;
using quorix::testsupport::LoopbackBlock;
using quorix::testsupport::PseudoTerminal;

// quorix on a terminal of its own: colour only where the user's terminal wants it.
class tst_CliTerminal : public QObject {
    Q_OBJECT

private Q_SLOTS:
    // The tool's searches stay on loopback however the test is started; its processes inherit this.
    void initTestCase() {
        // An inherited NO_COLOR would turn colour off for the "xterm" row; rows that want NO_COLOR
        // pass it themselves.
        qunsetenv("NO_COLOR");
        qputenv("QUORIX_DISCOVERY_INTERFACES", "lo");
    }
    void errorColour_data();
    void errorColour();
    void networkChangeAsks_data();
    void networkChangeAsks();
    void exportDrawsBar();
};

// Only the "xterm" row without NO_COLOR or --no-color expects colour. An empty NO_COLOR still
// counts as set, and an empty TERM counts like a dumb one.
void tst_CliTerminal::errorColour_data() {
    QTest::addColumn<QStringList>("environment");
    QTest::addColumn<QStringList>("options");
    QTest::addColumn<bool>("coloured");
    QTest::newRow("xterm") << QStringList{"TERM=xterm"} << QStringList{} << true;
    QTest::newRow("NO_COLOR") << QStringList{"TERM=xterm", "NO_COLOR=1"} << QStringList{} << false;
    QTest::newRow("empty NO_COLOR") << QStringList{"TERM=xterm", "NO_COLOR="} << QStringList{} << false;
    QTest::newRow("dumb terminal") << QStringList{"TERM=dumb"} << QStringList{} << false;
    QTest::newRow("no TERM") << QStringList{"TERM="} << QStringList{} << false;
    QTest::newRow("--no-color") << QStringList{"TERM=xterm"} << QStringList{"--no-color"} << false;
}

// The error line is red on a terminal, and plain text with NO_COLOR, TERM=dumb or --no-color.
void tst_CliTerminal::errorColour() {
    QFETCH(QStringList, environment);
    QFETCH(QStringList, options);
    QFETCH(bool, coloured);
    PseudoTerminal terminal;
    QVERIFY(!terminal.terminalPath().isEmpty());
    // The unknown option is a usage error, so the program exits before any search and needs no
    // simulated unit.
    QVERIFY(terminal.start(QStringLiteral(QUORIX_PROGRAM), QStringList{"scan", "--bogus"} + options,
                           environment));
    QVERIFY(terminal.waitForFinished(20000));
    // Exit code 2 is the same one tst_CliUsage expects for every usage error.
    QCOMPARE(terminal.exitCode(), 2);
    const QByteArray text = "scan: Unknown option 'bogus' - see 'quorix scan --help'";
    // text.mid(6) drops the 6 characters "scan: ", so the "quorix: scan: " prefix stays plain and
    // only "Unknown option ... --help'" sits between the red code and the reset, which comes
    // before the line end.
    const QByteArray expected =
        coloured ? "quorix: scan: \x1b[31m" + text.mid(6) + "\x1b[0m\r\n" : "quorix: " + text + "\r\n";
    QCOMPARE(terminal.output(), expected);
}

// Only "y" applies the change. Enter alone takes the default that the capital N in "[y/N]" shows.
void tst_CliTerminal::networkChangeAsks_data() {
    QTest::addColumn<QByteArray>("typed");
    QTest::addColumn<int>("exitCode");
    QTest::addColumn<bool>("changed");
    QTest::newRow("n") << QByteArray("n\n") << 1 << false;
    QTest::newRow("just Enter") << QByteArray("\n") << 1 << false;
    QTest::newRow("y") << QByteArray("y\n") << 0 << true;
}

// On a terminal a network change asks first; anything but yes sends nothing and ends with 1, "aborted".
void tst_CliTerminal::networkChangeAsks() {
    QFETCH(QByteArray, typed);
    QFETCH(int, exitCode);
    QFETCH(bool, changed);
    auto log = quorix::testsupport::configureQuietLogging(log4cxx::Level::getWarn());
    QUORIX_SKIP_IF_SEARCH_PORT_BUSY();
    UnitProfile profile = UnitProfile::forUnit(0);
    // The unit listens on a loopback address so that a discovery limited to "lo" by initTestCase
    // can reach it.
    profile.address = LoopbackBlock::forThisTest().address(10);
    UnitSimulator unit(profile);
    QVERIFY2(unit.start(), qPrintable(unit.errorString()));
    DiscoveryResponder responder;
    // The responder keeps pointers into unit's members. It is declared after unit, so it is
    // destroyed first and never outlives them.
    responder.addProfile(&unit.profile(), &unit.failures());
    QVERIFY2(responder.start(), qPrintable(responder.errorString()));

    PseudoTerminal terminal;
    // TERM=dumb keeps colour codes out of the output, so the question below can be matched byte
    // for byte.
    QVERIFY(terminal.start(QStringLiteral(QUORIX_PROGRAM),
                           {"config", "SIM1", "set", "ip=10.1.2.3", "prefix=24", "--no-verify"},
                           {"TERM=dumb"}));
    // No gateway is given on the command line, so the question shows 0.0.0.0. The prefix of 24
    // appears as "/24".
    const QByteArray question =
        "Change the network configuration of SIM1 to static 10.1.2.3/24 gateway 0.0.0.0? [y/N] ";
    QVERIFY(QTest::qWaitFor([&] { return terminal.output().contains(question); }, 30000));
    // The answer is written only after the question has shown up, up to 30 seconds later.
    QVERIFY(terminal.write(typed));
    QVERIFY(terminal.waitForFinished(30000));
    QCOMPARE(terminal.exitCode(), exitCode);
    QCOMPARE(terminal.output().contains("quorix: config: aborted\r\n"), !changed);
    QCOMPARE(unit.profile().subnetMask == QLatin1String("255.255.255.0"), changed);
}

// The recording and the writing are one line each, redrawn with "\r" and erase-to-end; the writing's last
// state stays, and its line ends before the closing note.
void tst_CliTerminal::exportDrawsBar() {
    auto log = quorix::testsupport::configureQuietLogging(log4cxx::Level::getWarn());
    QUORIX_SKIP_IF_SEARCH_PORT_BUSY();
    UnitProfile profile = UnitProfile::forUnit(0);
    profile.address = LoopbackBlock::forThisTest().address(10);
    profile.superviseAtStart = true;
    profile.monitoringAutomaticEvents = false;
    UnitSimulator unit(profile);
    QVERIFY2(unit.start(), qPrintable(unit.errorString()));
    DiscoveryResponder responder;
    responder.addProfile(&unit.profile(), &unit.failures());
    QVERIFY2(responder.start(), qPrintable(responder.errorString()));

    QTemporaryDir dir;
    // The export file lies in a temporary folder that is removed when dir goes out of scope at the
    // end of the test.
    const QString path = dir.filePath("module1.txt");
    PseudoTerminal terminal;
    QVERIFY(terminal.start(QStringLiteral(QUORIX_PROGRAM), {"export", "SIM1", path, "--samples", "3200"},
                           {"TERM=xterm"}));
    QVERIFY(terminal.waitForFinished(30000));
    QCOMPARE(terminal.exitCode(), 0);
    const QByteArray out = terminal.output();
    // At least two lines starting with "\rrecording " show that the recording bar was redrawn, not
    // drawn once.
    QVERIFY2(out.count("\rrecording ") >= 2, out.constData());
    QVERIFY2(out.contains("\rrecording 100% ["), out.constData());
    const qsizetype writing = out.lastIndexOf("\rwriting 100% [");
    // The last writing bar comes after the last recording bar, so writing follows recording.
    QVERIFY2(writing > out.lastIndexOf("\rrecording "), out.constData());
    // After the final "3200/3200 samples" state come an erase-to-end and a line end. The closing
    // note therefore starts on a fresh line and does not overwrite the bar.
    const QByteArray end =
        "] 3200/3200 samples\x1b[K\r\nquorix: export: 3200 samples of module 1 of SIM1 written to " +
        path.toUtf8() + "\r\n";
    QVERIFY2(out.endsWith(end), out.constData());
}

QTEST_GUILESS_MAIN(tst_CliTerminal)
#include "tst_cli_terminal.moc"
