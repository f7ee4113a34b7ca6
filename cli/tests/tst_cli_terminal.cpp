#include "testsupport/PseudoTerminal.h"

#include <QTest>

using quorix::testsupport::PseudoTerminal;

// quorix on a terminal of its own: colour only where the user's terminal wants it.
class tst_CliTerminal : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void initTestCase() { qunsetenv("NO_COLOR"); }
    void errorColour_data();
    void errorColour();
};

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
    QVERIFY(terminal.start(QStringLiteral(QUORIX_PROGRAM), QStringList{"scan", "--bogus"} + options,
                           environment));
    QVERIFY(terminal.waitForFinished(20000));
    QCOMPARE(terminal.exitCode(), 2);
    const QByteArray text = "scan: Unknown option 'bogus' - see 'quorix scan --help'";
    const QByteArray expected =
        coloured ? "quorix: scan: \x1b[31m" + text.mid(6) + "\x1b[0m\r\n" : "quorix: " + text + "\r\n";
    QCOMPARE(terminal.output(), expected);
}

QTEST_GUILESS_MAIN(tst_CliTerminal)
#include "tst_cli_terminal.moc"
