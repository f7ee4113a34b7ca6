/*
 * Runs the quorix program as a plain child process, without a terminal, and checks its help,
 * version and usage-error output. run() waits for the process and collects its exit code, stdout
 * and stderr. The data functions give each row its arguments and the text expected. Help rows need
 * exit 0, an empty stderr and every expected fragment somewhere in stdout. Error rows need exit 2,
 * an empty stdout and exactly one given line on stderr. No row starts a simulated unit or
 * responder.
 */
#include <QProcess>
#include <QTest>

// The program's help, version and usage errors; nothing here reaches the network.
class tst_CliUsage : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void helpListsOptions_data();
    void helpListsOptions();
    void usageErrors_data();
    void usageErrors();
    void version();
};

namespace {

// exitCode keeps -1 when the program does not finish normally. A comparison with 0 or 2 then fails
// instead of passing on partial output.
struct Run {
    int exitCode = -1;
    QByteArray out;
    QByteArray err;
};

// Starts the program with the arguments as given and waits up to 20 seconds. The default QProcess
// channel mode keeps stdout and stderr apart, so each is read whole after the process has ended.
Run run(const QStringList& arguments) {
    QProcess program;
    program.start(QStringLiteral(QUORIX_PROGRAM), arguments);
    Run result;
    // A timeout or crash returns the default Run, with empty streams and exit code -1.
    if (!program.waitForFinished(20000) || program.exitStatus() != QProcess::NormalExit)
        return result;
    result.exitCode = program.exitCode();
    result.out = program.readAllStandardOutput();
    result.err = program.readAllStandardError();
    return result;
}

} // namespace

// global holds the texts the top-level help must contain: option names, environment variable names
// and two exit numbers, each searched for as a substring.
void tst_CliUsage::helpListsOptions_data() {
    QTest::addColumn<QStringList>("arguments");
    QTest::addColumn<QStringList>("expected");
    const QStringList global{"--interfaces",
                             "--timeout",
                             "--json",
                             "--no-color",
                             "--no-progress",
                             "--quiet",
                             "--verbose",
                             "--log-config",
                             "--yes",
                             "--version",
                             "QUORIX_DISCOVERY_INTERFACES",
                             "NO_COLOR",
                             "130",
                             "143"};
    // Only "--help" also has to list the subcommand names. The "help" row is checked against the
    // global texts alone.
    QTest::newRow("quorix --help") << QStringList{"--help"}
                                   << global + QStringList{"scan", "watch",  "log",    "export", "config",
                                                           "time", "update", "backup", "restore"};
    QTest::newRow("quorix help") << QStringList{"help"} << global;
    // Each entry pairs a subcommand with fragments of its help. "no\nhistory" includes a line
    // break, so the help must wrap exactly between those two words.
    QList<QPair<QString, QStringList>> commands{
        {QStringLiteral("scan"), {"Usage: quorix scan", "--wide", "Examples:"}},
        {QStringLiteral("watch"),
         {"Usage: quorix watch UNIT", "--kinds", "--interval", "--count", "--duration", "--connect-timeout",
          "rotationSpeed", "measurement", "K4410"}},
        {QStringLiteral("log"),
         {"Usage: quorix log UNIT", "--level", "--count", "--duration", "--connect-timeout", "no\nhistory"}},
        {QStringLiteral("export"),
         {"Usage: quorix export UNIT FILE", "--module", "--duration", "--samples", "--wait-start", "--force",
          "--connect-timeout", "standard output", "no history"}},
        {QStringLiteral("config"),
         {"Usage: quorix config UNIT get [KEY...] | set KEY=VALUE...", "addressing", "gateway",
          "--no-verify"}},
        {QStringLiteral("time"), {"Usage: quorix time UNIT", "--set", "--connect-timeout", "set on connect"}},
        {QStringLiteral("update"),
         {"Usage: quorix update UNIT BUNDLE", "--force", "--accept-host-key", "--no-wait", "Ctrl-C"}},
        {QStringLiteral("backup"),
         {"Usage: quorix backup UNIT FILE", "--force", "--accept-host-key", ".QX5200.ibn"}},
        {QStringLiteral("restore"),
         {"Usage: quorix restore UNIT FILE", "--force", "--accept-host-key", "--yes"}},
    };
    // the bridge's own help, as quorix-bridge gives it
    commands.append({QStringLiteral("bridge"),
                     {"Usage: quorix bridge --broker HOST --plant ID [options]", "--topic-prefix",
                      "--commands", "Exit codes: 0 stopped by SIGTERM or SIGINT"}});
    // Each subcommand gets three spellings of its help: "NAME --help", "help NAME" and "-h NAME".
    // With the 10 entries that makes 30 rows, plus the 2 above.
    for (const auto& [name, options] : commands) {
        QTest::addRow("%s --help", qPrintable(name)) << QStringList{name, "--help"} << options;
        QTest::addRow("help %s", qPrintable(name)) << QStringList{"help", name} << options;
        QTest::addRow("-h before %s", qPrintable(name)) << QStringList{"-h", name} << options;
    }
}

// Help goes to stdout with exit 0 and names every option.
void tst_CliUsage::helpListsOptions() {
    QFETCH(QStringList, arguments);
    QFETCH(QStringList, expected);
    const Run result = run(arguments);
    QCOMPARE(result.exitCode, 0);
    QVERIFY2(result.err.isEmpty(), result.err.constData());
    // Only containment is checked, so the order of the fragments in the help does not matter.
    for (const QString& text : expected)
        QVERIFY2(result.out.contains(text.toUtf8()), qPrintable(text));
}

void tst_CliUsage::usageErrors_data() {
    QTest::addColumn<QStringList>("arguments");
    QTest::addColumn<QString>("error");
    // Expected lines are stored without their newline; usageErrors adds it before comparing.
    QTest::newRow("no arguments") << QStringList{}
                                  << "usage: quorix [OPTIONS] SUBCOMMAND [ARGUMENTS] - see 'quorix --help'";
    QTest::newRow("unknown subcommand")
        << QStringList{"frobnicate"} << "quorix: unknown subcommand 'frobnicate' - see 'quorix --help'";
    QTest::newRow("help of an unknown subcommand")
        << QStringList{"help", "frobnicate"}
        << "quorix: unknown subcommand 'frobnicate' - see 'quorix --help'";
    QTest::newRow("options only") << QStringList{"--json"}
                                  << "quorix: no subcommand given - see 'quorix --help'";
    QTest::newRow("unknown option") << QStringList{"scan", "--bogus"}
                                    << "quorix: scan: Unknown option 'bogus' - see 'quorix scan --help'";
    // An option placed before the subcommand is still reported under that subcommand's name and
    // help.
    QTest::newRow("unknown option before") << QStringList{"--bogus", "log", "SIM1"}
                                           << "quorix: log: Unknown option 'bogus' - see 'quorix log --help'";
    QTest::newRow("missing value")
        << QStringList{"scan", "--timeout"}
        << "quorix: scan: Missing value after '--timeout' - see 'quorix scan --help'";
    // --timeout accepts 1 to 600000 milliseconds, so 0 falls just below the range.
    QTest::newRow("bad timeout")
        << QStringList{"scan", "--timeout", "0"}
        << "quorix: scan: --timeout takes milliseconds from 1 to 600000, not '0' - see "
           "'quorix scan --help'";
    // An interface list made of a single space names no interface and is rejected.
    QTest::newRow("empty interfaces")
        << QStringList{"--interfaces", " ", "scan"}
        << "quorix: scan: --interfaces needs at least one interface name - see 'quorix scan --help'";
    QTest::newRow("extra argument") << QStringList{"scan", "SIM1"}
                                    << "quorix: scan: unexpected argument 'SIM1' - see 'quorix scan --help'";
    QTest::newRow("log without UNIT")
        << QStringList{"log"} << "quorix: log: UNIT missing - see 'quorix log --help'";
    QTest::newRow("time without UNIT")
        << QStringList{"time", "--set", "now"} << "quorix: time: UNIT missing - see 'quorix time --help'";
    QTest::newRow("config without action")
        << QStringList{"config", "SIM1"} << "quorix: config: get or set missing - see 'quorix config --help'";
    QTest::newRow("config unknown action")
        << QStringList{"config", "SIM1", "frob"}
        << "quorix: config: unknown action 'frob' (get or set) - see 'quorix config --help'";
    QTest::newRow("KEY= without value") << QStringList{"config", "SIM1", "set", "name="}
                                        << "quorix: config: name= needs a value - see 'quorix config --help'";
    QTest::newRow("set without pairs") << QStringList{"config", "SIM1", "set"}
                                       << "quorix: config: KEY=VALUE missing - see 'quorix config --help'";
    QTest::newRow("set of an unknown key") << QStringList{"config", "SIM1", "set", "colour=red"}
                                           << "quorix: config: unknown key 'colour' (name, address, "
                                              "profibus, addressing, ip, netmask, prefix, gateway) - "
                                              "see 'quorix config --help'";
    // 21 letters are one more than the 20-character limit, while at 21 bytes they stay within the
    // byte limit.
    QTest::newRow("name too long")
        << QStringList{"config", "SIM1", "set", "name=ABCDEFGHIJKLMNOPQRSTU"}
        << "quorix: config: a name has at most 20 characters and 32 bytes of UTF-8, not "
           "'ABCDEFGHIJKLMNOPQRSTU' - see 'quorix config --help'";
    // Each euro sign is 3 bytes in UTF-8, so 11 of them make 33 bytes. That passes the
    // 20-character limit but exceeds the 32-byte one, so this row tests the byte limit on its own.
    const QString euros(11, QChar(0x20AC)); // 11 characters, 33 bytes
    QTest::newRow("name of 33 bytes")
        << QStringList{"config", "SIM1", "set", "name=" + euros}
        << "quorix: config: a name has at most 20 characters and 32 bytes of UTF-8, not '" + euros +
               "' - see 'quorix config --help'";
    QTest::newRow("address out of range")
        << QStringList{"config", "SIM1", "set", "address=0"}
        << "quorix: config: address takes 1 to 65535, not '0' - see 'quorix config "
           "--help'";
    QTest::newRow("profibus out of range")
        << QStringList{"config", "SIM1", "set", "profibus=126"}
        << "quorix: config: profibus takes 1 to 125, not '126' - see 'quorix config "
           "--help'";
    QTest::newRow("ip no address")
        << QStringList{"config", "SIM1", "set", "ip=10.0.0"}
        << "quorix: config: ip takes an IPv4 address, not '10.0.0' - see 'quorix config "
           "--help'";
    // Both prefix and netmask set the mask, so the second one is reported as netmask given twice.
    QTest::newRow("mask and prefix") << QStringList{"config", "SIM1", "set", "prefix=24",
                                                    "netmask=255.255.255.0"}
                                     << "quorix: config: netmask given twice - see 'quorix config --help'";
    QTest::newRow("config unknown key") << QStringList{"config", "SIM1", "get", "colour"}
                                        << "quorix: config: unknown key 'colour' (name, address, profibus, "
                                           "addressing, ip, netmask, prefix, gateway) - "
                                           "see 'quorix config --help'";
    QTest::newRow("log level") << QStringList{"log", "SIM1", "--level", "LOUD"}
                               << "quorix: log: unknown level 'LOUD' - see 'quorix log --help'";
    QTest::newRow("log count")
        << QStringList{"log", "SIM1", "--count", "x"}
        << "quorix: log: --count takes a number from 1 to 2147483647, not 'x' - see 'quorix log "
           "--help'";
    QTest::newRow("watch unknown kind")
        << QStringList{"watch", "SIM1", "--kinds", "rotationSpeed,speed"}
        << "quorix: watch: unknown kind 'speed' (kinds: rotationSpeed, unbalance, xy, balancingStatus, "
           "moduleState, set, senderState, monitoringStatus, errorStatus, activeSet, measurement) - see "
           "'quorix watch --help'";
    QTest::newRow("watch interval")
        << QStringList{"watch", "SIM1", "--interval", "-1"}
        << "quorix: watch: --interval takes a number from 0 to 86400000, not '-1' - "
           "see 'quorix watch --help'";
    QTest::newRow("export without FILE")
        << QStringList{"export", "SIM1"} << "quorix: export: FILE missing - see 'quorix export --help'";
    QTest::newRow("export module 3") << QStringList{"export", "SIM1", "-", "--module", "3"}
                                     << "quorix: export: --module takes a number from 1 to 2, not '3' - see "
                                        "'quorix export --help'";
    // The bridge's errors end without the "see ... --help" suffix the other subcommands add.
    QTest::newRow("bridge without broker")
        << QStringList{"bridge", "--plant", "demo"} << "quorix: bridge: --broker is required";
    QTest::newRow("bridge unknown option") << QStringList{"bridge", "--broker", "127.0.0.1", "--bogus"}
                                           << "quorix: bridge: unknown option --bogus";
    QTest::newRow("time without zone") << QStringList{"time", "SIM1", "--set", "2030-01-01T00:00:00"}
                                       << "quorix: time: --set takes now or an ISO 8601 time with Z or an "
                                          "offset, not '2030-01-01T00:00:00' - see "
                                          "'quorix time --help'";
    QTest::newRow("time date only")
        << QStringList{"time", "SIM1", "--set", "2030-01-01Z"}
        << "quorix: time: --set takes now or an ISO 8601 time with Z or an offset, not "
           "'2030-01-01Z' - see 'quorix time --help'";
    QTest::newRow("update without BUNDLE")
        << QStringList{"update", "SIM1"} << "quorix: update: BUNDLE missing - see 'quorix update --help'";
    QTest::newRow("update of a missing bundle")
        << QStringList{"update", "SIM1", "/nonexistent/qx.tar.gz"}
        << "quorix: update: no such file: /nonexistent/qx.tar.gz - see 'quorix update --help'";
    // A folder counts as no such file. The message repeats the path through literal concatenation
    // with QUORIX_SOURCE_DIR.
    QTest::newRow("update of a folder")
        << QStringList{"update", "SIM1", QUORIX_SOURCE_DIR}
        << "quorix: update: no such file: " QUORIX_SOURCE_DIR " - see 'quorix update --help'";
    // An existing file with the wrong ending is refused unless --force is given, and the message
    // says so.
    QTest::newRow("update of another file")
        << QStringList{"update", "SIM1", QUORIX_SOURCE_DIR "/README.md"}
        << "quorix: update: " QUORIX_SOURCE_DIR
           "/README.md does not end in .tar.gz (--force sends it anyway) - "
           "see 'quorix update --help'";
    QTest::newRow("restore of another file")
        << QStringList{"restore", "SIM1", QUORIX_SOURCE_DIR "/README.md"}
        << "quorix: restore: " QUORIX_SOURCE_DIR "/README.md does not end in .QX5200.ibn (--force sends it "
           "anyway) - see 'quorix restore --help'";
    // The error names the missing parent folder /nonexistent, not the target path.
    QTest::newRow("backup into a missing folder")
        << QStringList{"backup", "SIM1", "/nonexistent/b"}
        << "quorix: backup: no folder /nonexistent - see 'quorix backup --help'";
    // A fingerprint containing a space is rejected before any connection is made.
    QTest::newRow("bad fingerprint")
        << QStringList{"backup", "SIM1", "b", "--accept-host-key", "x y"}
        << "quorix: backup: 'x y' is no host key fingerprint - see 'quorix backup --help'";
    QTest::newRow("log config missing")
        << QStringList{"scan", "--log-config", "/nonexistent/log.xml"}
        << "quorix: scan: cannot read the log configuration /nonexistent/log.xml - see 'quorix scan --help'";
}

// Exit 2, exactly one line on stderr, nothing on stdout, before anything is sent.
void tst_CliUsage::usageErrors() {
    QFETCH(QStringList, arguments);
    QFETCH(QString, error);
    const Run result = run(arguments);
    QCOMPARE(result.exitCode, 2);
    QCOMPARE(result.out, QByteArray());
    // Comparing as QString after fromUtf8 makes the euro-sign row compare characters rather than
    // raw bytes.
    QCOMPARE(QString::fromUtf8(result.err), error + QLatin1Char('\n'));
}

void tst_CliUsage::version() {
    // --version also works after a subcommand and prints the same single line to stdout with exit
    // 0.
    for (const QStringList& arguments : {QStringList{"--version"}, QStringList{"scan", "--version"}}) {
        const Run result = run(arguments);
        QCOMPARE(result.exitCode, 0);
        QCOMPARE(result.out, QByteArray("quorix " QUORIX_VERSION "\n"));
        QVERIFY(result.err.isEmpty());
    }
}

// A GUI-less main runs every private slot of tst_CliUsage in declaration order.
QTEST_GUILESS_MAIN(tst_CliUsage)
#include "tst_cli_usage.moc"
