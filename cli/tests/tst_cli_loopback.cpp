/*
 * Runs the quorix program as a child process against UnitSimulator instances and one
 * DiscoveryResponder that live in this test process on the test's loopback block, then checks exit
 * codes, stdout, stderr and what the simulated units saw. Quorix starts the program and collects
 * its output. Its finish() waits through QTest::qWaitFor, which keeps the event loop turning, so
 * the in-process units keep answering while the tool runs. Each test calls startUnits() first and
 * cleanup() tears the units down. Data-driven tests pair a _data function filling rows with a test
 * that reads them back through QFETCH in column order.
 */
#include "communication/MessageSubType.h"
#include "logtap/EscapedText.h"
#include "testsupport/LoopbackBlock.h"
#include "testsupport/MemoryAppender.h"
#include "testsupport/MosquittoBroker.h"
#include "testsupport/MqttProbe.h"
#include "testsupport/SearchPort.h"
#include "unitsim/DiscoveryResponder.h"
#include "unitsim/LogMessageModel.h"
#include "unitsim/MonitoringModel.h"
#include "unitsim/MonitoringStreamModel.h"
#include "unitsim/SystemTimeModel.h"
#include "unitsim/UnitSimulator.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QProcess>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <QTest>

#include <algorithm>
#include <csignal>
#include <functional>
#include <memory>
#include <vector>

#include <signal.h>

using quorix::Simulator::DiscoveryResponder;
using quorix::Simulator::FailureMode;
using quorix::Simulator::UnitProfile;
using quorix::Simulator::UnitSimulator;
using quorix::testsupport::LoopbackBlock;

namespace {

// Limit for every wait in this file: the program starting and finishing, and each polled
// condition.
constexpr int WAIT_MS = 30000;

// quorix running beside the simulated units of this process, which keep answering meanwhile.
class Quorix {
public:
    // Starts the program named by QUORIX_PROGRAM with the given arguments. The result of
    // waitForStarted is not checked here, so a start that fails only shows up through finish() and
    // diagnosis().
    explicit Quorix(const QStringList& arguments) {
        m_program.start(QStringLiteral(QUORIX_PROGRAM), arguments);
        m_program.waitForStarted(WAIT_MS);
    }
    // A test that fails midway leaves the child running; killing it and waiting keeps it from
    // outliving the test.
    ~Quorix() {
        if (m_program.state() != QProcess::NotRunning) {
            m_program.kill();
            m_program.waitForFinished(WAIT_MS);
        }
    }

    // Gives tests the QProcess so they can read its processId and send it a signal.
    QProcess& process() { return m_program; }
    // Waits for the end; false while it still runs after the limit or after a crash.
    bool finish(int timeoutMs = WAIT_MS) {
        // On timeout it returns before reading any output, so a hung program reports false with
        // whatever out() and err() gather later.
        if (!QTest::qWaitFor([this] { return m_program.state() == QProcess::NotRunning; }, timeoutMs))
            return false;
        // readAll drains the process buffers, so output is appended to m_out and m_err. That way
        // each call to out() and err() still sees everything read earlier.
        m_out += m_program.readAllStandardOutput();
        m_err += m_program.readAllStandardError();
        // A child that dies from an unhandled signal ends with CrashExit and fails here. Tests
        // that send SIGINT or SIGTERM and still expect true rely on the program catching the
        // signal and exiting on its own.
        return m_program.exitStatus() == QProcess::NormalExit;
    }
    int exitCode() const { return m_program.exitCode(); }
    // Appends anything new before returning, so it can be polled while the program still runs.
    QByteArray out() {
        m_out += m_program.readAllStandardOutput();
        return m_out;
    }
    // Decodes all stderr gathered so far as UTF-8; polled by exportWritesOnCtrlC while the program
    // runs.
    QString err() {
        m_err += m_program.readAllStandardError();
        return QString::fromUtf8(m_err);
    }
    // A trailing newline leaves an empty last element, which is dropped. For example, "a\nb\n"
    // splits into "a", "b" and an empty one, giving two lines. Output that is only "\n" gives no
    // lines at all.
    QList<QByteArray> outLines() {
        QList<QByteArray> lines = out().split('\n');
        if (!lines.isEmpty() && lines.constLast().isEmpty())
            lines.removeLast();
        return lines;
    }
    // Message for QVERIFY2 failures: the exit code and all of stderr.
    QString diagnosis() { return QStringLiteral("exit %1, stderr: %2").arg(exitCode()).arg(err()); }

private:
    QProcess m_program;
    QByteArray m_out;
    QByteArray m_err;
};

// Gives an empty object for text that is not valid JSON or not an object, so tests can spot a bad
// line with isEmpty().
QJsonObject json(const QByteArray& line) {
    return QJsonDocument::fromJson(line).object();
}

} // namespace

// quorix end to end against simulated units on this test's loopback addresses, found through the loopback
// search.
class tst_CliLoopback : public QObject {
    Q_OBJECT

private Q_SLOTS:
    // The tool's searches stay on loopback however the test is started; its processes inherit this.
    void initTestCase() { qputenv("QUORIX_DISCOVERY_INTERFACES", "lo"); }
    // Logging of this process is cut to warnings and above. The returned appender is kept in m_log
    // for as long as the test runs.
    void init() {
        m_log = quorix::testsupport::configureQuietLogging(log4cxx::Level::getWarn());
        QUORIX_SKIP_IF_SEARCH_PORT_BUSY();
    }
    // The responder goes first because it holds pointers into each unit's profile and failure
    // state; resetting it before the units are destroyed means it never holds pointers to units
    // that are gone.
    void cleanup() {
        m_responder.reset();
        m_units.clear();
    }

    void scanListsEveryUnit();
    void scanMergesRepeatedAnswers();
    void scanWithoutUnits_data();
    void scanWithoutUnits();
    void resolution_data();
    void resolution();
    void watch_data();
    void watch();
    void logPrintsUnitLines();
    void exportRecords_data();
    void exportRecords();
    void exportRefusals_data();
    void exportRefusals();
    void exportWritesOnCtrlC();
    void configGet();
    void configGetFailures_data();
    void configGetFailures();
    void configSet();
    void configSetRefusals_data();
    void configSetRefusals();
    void time_data();
    void time();
    void timeSetOnConnect();
    void unitWithoutAnswer_data();
    void unitWithoutAnswer();
    void connectionLossReported();
    void signalsEndCleanly_data();
    void signalsEndCleanly();
    void closedStdoutEndsLog();
    void closedStdoutEndsWatch();
    void bridgePublishesUnits();

private:
    using Adjust = std::function<void(UnitProfile&)>;

    // Unit i gets block address 10 + i, so units sit at .10, .11, .12 and so on, in the order of
    // m_units. That is why resolution's "by IP" row uses address(11) for unit 1. The adjust
    // callback runs after these defaults and can override any of them, including the name and the
    // address.
    void startUnits(int count, const Adjust& adjust = {}) {
        m_responder = std::make_unique<DiscoveryResponder>();
        for (int i = 0; i < count; ++i) {
            UnitProfile profile = UnitProfile::forUnit(i);
            profile.address = LoopbackBlock::forThisTest().address(10 + i);
            // Automatic monitoring events are off by default; with them off, the tests decide
            // which messages a unit sends.
            profile.monitoringAutomaticEvents = false;
            if (adjust)
                adjust(profile);
            auto unit = std::make_unique<UnitSimulator>(profile);
            QVERIFY2(unit->start(), qPrintable(unit->errorString()));
            // The responder gets pointers to the profile and failure state owned by the unit. The
            // unit must therefore outlive the responder, which cleanup() ensures.
            m_responder->addProfile(&unit->profile(), &unit->failures());
            m_units.push_back(std::move(unit));
        }
        // The responder starts only after every unit is running and registered.
        QVERIFY2(m_responder->start(), qPrintable(m_responder->errorString()));
    }

    // The unit's first client is configured (log lines and data reach it from then on).
    bool waitForClient(UnitSimulator& unit) {
        // The slot is connected before waiting, so a clientConfigured emitted during the first
        // wait still sets the flag.
        bool configured = false;
        QObject::connect(&unit, &UnitSimulator::clientConfigured, &unit,
                         [&configured] { configured = true; });
        // The first wait passes as soon as a client is connected, or the flag is already set. The
        // second wait then holds out for configuration. Each wait has its own WAIT_MS limit.
        return QTest::qWaitFor([&] { return configured || unit.connectedClients() > 0; }, WAIT_MS) &&
               QTest::qWaitFor([&] { return configured; }, WAIT_MS);
    }

    std::shared_ptr<quorix::testsupport::MemoryAppender> m_log;
    std::unique_ptr<DiscoveryResponder> m_responder;
    std::vector<std::unique_ptr<UnitSimulator>> m_units;
};

// One object per unit with the fields of its profile, sorted by IP; the table has a header and a row each.
void tst_CliLoopback::scanListsEveryUnit() {
    // SIM2, the second unit, is turned to DHCP with PROFIBUS address 0, which the table check at
    // the end of this test expects in its row.
    startUnits(3, [](UnitProfile& profile) {
        if (profile.name == QLatin1String("SIM2")) {
            profile.staticAddressing = false;
            profile.profibusAddress = 0;
        }
    });
    // The 1000 ms search timeout bounds how long scan collects answers before printing.
    Quorix scan({"scan", "--json", "--timeout", "1000"});
    QVERIFY2(scan.finish(), qPrintable(scan.diagnosis()));
    QCOMPARE(scan.exitCode(), 0);
    // Units sit at .10, .11 and .12, so the array sorted by IP lines up index for index with
    // m_units.
    const QJsonArray units = QJsonDocument::fromJson(scan.out()).array();
    QCOMPARE(units.size(), 3);
    for (int i = 0; i < 3; ++i) {
        const UnitProfile& profile = m_units.at(size_t(i))->profile();
        const QJsonObject unit = units.at(i).toObject();
        QCOMPARE(unit.value("name").toString(), profile.name);
        QCOMPARE(unit.value("ip").toString(), profile.address.toString());
        QCOMPARE(unit.value("prefixLength").toInt(), int(profile.prefixLength));
        QCOMPARE(unit.value("mac").toString(), profile.macAddress);
        QCOMPARE(unit.value("serialNumber").toString(), profile.serialNumber);
        QCOMPARE(unit.value("articleNumber").toString(), profile.articleNumber);
        // The type label is only required to be present; its text is not compared.
        QVERIFY(!unit.value("typeLabel").toString().isEmpty());
        QCOMPARE(unit.value("bundleVersion").toString(), profile.bundleVersion);
        QCOMPARE(unit.value("moduleAddress").toInt(), int(profile.moduleAddress));
        QCOMPARE(unit.value("profibusAddress").toInt(), int(profile.profibusAddress));
        QCOMPARE(unit.value("addressing").toString(), profile.staticAddressing ? "static" : "dhcp");
        QCOMPARE(unit.value("family").toString(), "QX5200");
        // Because QUORIX_DISCOVERY_INTERFACES is set to lo in initTestCase, each unit must be
        // found through exactly one interface, lo, from 127.0.0.1.
        const QJsonArray via = unit.value("foundVia").toArray();
        QCOMPARE(via.size(), 1);
        QCOMPARE(via.at(0)["interface"].toString(), "lo");
        QCOMPARE(via.at(0)["localAddress"].toString(), "127.0.0.1");
    }

    Quorix table({"scan", "--wide", "--timeout", "1000"});
    QVERIFY2(table.finish(), qPrintable(table.diagnosis()));
    QCOMPARE(table.exitCode(), 0);
    const QList<QByteArray> lines = table.outLines();
    // A header plus one row per unit: 1 + 3 = 4 lines.
    QCOMPARE(lines.size(), 4);
    QCOMPARE(lines.at(0).simplified(),
             "NAME IP MAC SERIAL TYPE BUNDLE ADDRESS ARTICLE PROFIBUS ADDRESSING VIA");
    QVERIFY(lines.at(2).startsWith("SIM2 "));
    // simplified() collapses the column padding so that the row's end (PROFIBUS 0, dhcp, via lo)
    // can be matched as plain words.
    QVERIFY2(lines.at(2).simplified().endsWith(" 0 dhcp lo"), lines.at(2).constData());
    // The output is captured through a pipe; neither stdout nor stderr may carry an escape
    // character (0x1b).
    QVERIFY(!table.out().contains('\x1b') && !table.err().contains(QLatin1Char('\x1b')));
}

// With SearchTwice every unit answers each search twice. The table must still have one row per
// unit: a header plus 2 rows = 3 lines.
void tst_CliLoopback::scanMergesRepeatedAnswers() {
    startUnits(2);
    for (const auto& unit : m_units)
        unit->setFailureMode(FailureMode::SearchTwice);
    Quorix scan({"scan", "--timeout", "1000"});
    QVERIFY2(scan.finish(), qPrintable(scan.diagnosis()));
    QCOMPARE(scan.exitCode(), 0);
    QCOMPARE(scan.outLines().size(), 3);
}

void tst_CliLoopback::scanWithoutUnits_data() {
    QTest::addColumn<QStringList>("arguments");
    QTest::addColumn<QString>("stderrContains");
    // This row starts no unit. The next row starts one unit but searches only an interface that
    // does not exist.
    QTest::newRow("no unit answers") << QStringList{"scan", "--json", "--timeout", "500"} << QString();
    QTest::newRow("an interface that does not exist")
        << QStringList{"--interfaces", "nosuch0", "scan", "--json", "--timeout", "500"} << "nosuch0";
}

// No unit is no error: [] and exit 0; an unknown interface is named in a warning.
void tst_CliLoopback::scanWithoutUnits() {
    QFETCH(QStringList, arguments);
    QFETCH(QString, stderrContains);
    // The number of units to start follows from the row: the unknown-interface row runs one unit,
    // which that search cannot reach.
    startUnits(stderrContains.isEmpty() ? 0 : 1);
    Quorix scan(arguments);
    QVERIFY2(scan.finish(), qPrintable(scan.diagnosis()));
    QCOMPARE(scan.exitCode(), 0);
    // Exactly an empty JSON array and a newline, in both rows.
    QCOMPARE(scan.out(), QByteArray("[]\n"));
    QVERIFY2(scan.err().contains(stderrContains), qPrintable(scan.err()));
}

void tst_CliLoopback::resolution_data() {
    QTest::addColumn<QString>("unit");
    QTest::addColumn<int>("expectedUnit"); // index of the unit that gets connected, -1 for none
    QTest::addColumn<int>("exitCode");
    QTest::addColumn<QString>("error");
    const LoopbackBlock block = LoopbackBlock::forThisTest();
    // Unit 1 sits at address(11), because startUnits places unit i at 10 + i.
    QTest::newRow("by IP") << block.address(11).toString() << 1 << 0 << QString();
    QTest::newRow("by MAC, upper case with -") << "02-51-58-00-00-03" << 2 << 0 << QString();
    QTest::newRow("by MAC, lower case") << "02:51:58:00:00:01" << 0 << 0 << QString();
    QTest::newRow("by serial number") << "SN00052002" << 1 << 0 << QString();
    QTest::newRow("by name") << "SIM3" << 2 << 0 << QString();
    QTest::newRow("by name ignoring case") << "sim1" << 0 << 0 << QString();
    // resolution() renames SIM4 and SIM5, units 3 and 4 at addresses 13 and 14, to TWIN. The error
    // lists both candidates, no connection is made and the exit code is 3.
    QTest::newRow("ambiguous name") << "TWIN" << -1 << 3
                                    << QStringLiteral("quorix: time: unit \"TWIN\" is ambiguous: TWIN %1 "
                                                      "02:51:58:00:00:04, TWIN %2 02:51:58:00:00:05\n")
                                           .arg(block.address(13).toString(), block.address(14).toString());
    QTest::newRow("unknown name") << "NOBODY" << -1 << 3
                                  << "quorix: time: no unit \"NOBODY\" found within 1000 ms\n";
    // No unit sits at address(200). The error repeats the address and the 1000 ms given with
    // --timeout.
    QTest::newRow("address of no unit")
        << block.address(200).toString() << -1 << 3
        << QStringLiteral("quorix: time: no unit \"%1\" found within 1000 ms\n")
               .arg(block.address(200).toString());
}

// A UNIT names one unit, which gets the connection; an address is asked directly, without a search.
void tst_CliLoopback::resolution() {
    QFETCH(QString, unit);
    QFETCH(int, expectedUnit);
    QFETCH(int, exitCode);
    QFETCH(QString, error);
    startUnits(5, [](UnitProfile& profile) {
        if (profile.name == QLatin1String("SIM4") || profile.name == QLatin1String("SIM5"))
            profile.name = QStringLiteral("TWIN");
    });
    // time serves only as a subcommand that resolves one unit and connects to it.
    Quorix time({"time", unit, "--json", "--timeout", "1000"});
    QVERIFY2(time.finish(), qPrintable(time.diagnosis()));
    QCOMPARE(time.exitCode(), exitCode);
    if (!error.isEmpty())
        QCOMPARE(time.err(), error);
    // Exactly one unit, the expected one, accepts a single connection. Rows with -1 require that
    // no unit accepts any.
    for (int i = 0; i < int(m_units.size()); ++i)
        QCOMPARE(m_units.at(size_t(i))->acceptedConnections(), i == expectedUnit ? 1 : 0);
    // For an IPv4 argument that names a unit, the unit itself must have seen a search request
    // while the responder saw none: the tool asked the address directly and did not run a search.
    if (QHostAddress(unit).protocol() == QAbstractSocket::IPv4Protocol && expectedUnit >= 0) {
        QVERIFY(m_units.at(size_t(expectedUnit))->searchRequests() >= 1);
        QCOMPARE(m_responder->searchRequests(), 0);
    }
}

void tst_CliLoopback::watch_data() {
    QTest::addColumn<QStringList>("options");
    QTest::addColumn<bool>("monitoringOnly"); // a K4410
    QTest::addColumn<QStringList>("allowed"); // none: exit 5
    QTest::addColumn<QStringList>("seen");    // at least once each
    QTest::addColumn<int>("lines");           // exactly, or -1
    QTest::addColumn<int>("maxPerKind");      // or -1
    QTest::addColumn<QString>("note");        // the whole of stderr
    // Seven balancing and four monitoring kind names, eleven in all, matching KIND_COUNT in
    // WatchCommand.
    const QStringList balancing{"rotationSpeed", "unbalance", "xy",         "balancingStatus",
                                "moduleState",   "set",       "senderState"};
    const QStringList monitoring{"monitoringStatus", "errorStatus", "activeSet", "measurement"};
    // --count 5 must give exactly 5 lines. Because this is the only row with lines == 5, it also
    // triggers the plain-format check at the end of watch().
    QTest::newRow("count") << QStringList{"--json", "--count", "5", "--kinds", "rotationSpeed"} << false
                           << QStringList{"rotationSpeed"} << QStringList{"rotationSpeed"} << 5 << -1
                           << QString();
    QTest::newRow("kinds filter") << QStringList{"--json", "--kinds", "unbalance,rotationSpeed", "--duration",
                                                 "2"}
                                  << false << QStringList{"rotationSpeed", "unbalance"}
                                  << QStringList{"rotationSpeed", "unbalance"} << -1 << -1 << QString();
    // At a 1000 ms interval over 3 s, one kind can be printed at about 0, 1, 2 and 3 s, hence the
    // cap of 4 lines per kind. All eleven kinds are allowed, but only the four listed must appear.
    QTest::newRow("interval") << QStringList{"--json", "--interval", "1000", "--duration", "3"} << false
                              << balancing + monitoring
                              << QStringList{"rotationSpeed", "unbalance", "monitoringStatus", "activeSet"}
                              << -1 << 4 << QString();
    // A monitoring-only unit without --kinds: exit 0, only monitoring kinds, and stderr is exactly
    // the one note.
    QTest::newRow("K4410") << QStringList{"--json", "--duration", "2"} << true << monitoring
                           << QStringList{"monitoringStatus", "activeSet"} << -1 << -1
                           << "quorix: watch: SIM1 has no balancing function: monitoring values only\n";
    // Asking a monitoring-only unit for balancing kinds only leaves nothing to print. An empty
    // allowed list makes watch() expect exit 5, exactly 0 lines and this note.
    QTest::newRow("K4410, balancing kinds only")
        << QStringList{"--json", "--kinds", "rotationSpeed"} << true << QStringList{} << QStringList{} << 0
        << -1 << "quorix: watch: SIM1 has no balancing function (a K4410 sends monitoring values only)\n";
}

// Lines of the chosen kinds only, each a JSON object with the unit's values; --interval caps each kind; a
// K4410 gives the monitoring kinds and says so once.
void tst_CliLoopback::watch() {
    QFETCH(QStringList, options);
    QFETCH(bool, monitoringOnly);
    QFETCH(QStringList, allowed);
    QFETCH(QStringList, seen);
    QFETCH(int, lines);
    QFETCH(int, maxPerKind);
    QFETCH(QString, note);
    // A fixed 1498 rpm with no noise makes the reported speed exact, so the rotationSpeed check
    // can compare plane1 with ==. The article number set for monitoring-only rows is what makes
    // the tool treat the unit as monitoring-only.
    startUnits(1, [monitoringOnly](UnitProfile& profile) {
        profile.rpm = 1498;
        profile.noisePercent = 0;
        if (monitoringOnly)
            profile.articleNumber = QStringLiteral("R512T330701");
    });
    Quorix watch(QStringList{"watch", "SIM1"} + options);
    QVERIFY2(watch.finish(), qPrintable(watch.diagnosis()));
    // The exit code is taken from the row: 5 when no kind is allowed, 0 otherwise.
    QCOMPARE(watch.exitCode(), allowed.isEmpty() ? 5 : 0);
    // stderr is compared whole, so rows with an empty note allow no stderr output at all.
    QCOMPARE(watch.err(), note);
    const QList<QByteArray> out = watch.outLines();
    // A negative line count means the number of lines is not checked.
    if (lines >= 0)
        QCOMPARE(out.size(), lines);
    QMap<QString, int> perKind;
    for (const QByteArray& line : out) {
        const QJsonObject object = json(line);
        QVERIFY2(!object.isEmpty(), line.constData());
        const QString kind = object.value("kind").toString();
        // Every line must be a JSON object whose kind is allowed for the row, and must name SIM1
        // with an ISO time including milliseconds.
        QVERIFY2(allowed.contains(kind), line.constData());
        ++perKind[kind];
        QCOMPARE(object.value("unit").toString(), "SIM1");
        QVERIFY(QDateTime::fromString(object.value("time").toString(), Qt::ISODateWithMs).isValid());
        if (kind == QLatin1String("rotationSpeed"))
            QCOMPARE(object.value("values")["plane1"].toInt(), 1498);
    }
    // Each kind in seen must occur at least once. The next loop holds every kind to maxPerKind
    // when it is not negative.
    for (const QString& kind : seen)
        QVERIFY2(perKind.value(kind) > 0, qPrintable(kind));
    for (auto kind = perKind.cbegin(); kind != perKind.cend(); ++kind)
        QVERIFY2(maxPerKind < 0 || kind.value() <= maxPerKind, qPrintable(kind.key()));
    // out() returns all the stdout gathered, so the escape check covers every line.
    QVERIFY(!watch.out().contains('\x1b'));

    // Only the "count" row goes on to check the plain text format.
    if (lines != 5)
        return;
    Quorix plain({"watch", "SIM1", "--count", "1", "--kinds", "rotationSpeed"});
    QVERIFY2(plain.finish(), qPrintable(plain.diagnosis()));
    QCOMPARE(plain.exitCode(), 0);
    const QString line = QString::fromUtf8(plain.out());
    // The plain line is a time of day with milliseconds, the unit name, the kind and key=value
    // pairs for both planes, ending in one newline.
    QVERIFY2(
        QRegularExpression("^\\d\\d:\\d\\d:\\d\\d\\.\\d\\d\\d SIM1 rotationSpeed plane1=1498 plane2=1498\\n$")
            .match(line)
            .hasMatch(),
        qPrintable(line));
}

void tst_CliLoopback::exportRecords_data() {
    // "file" names the file directly; "pipe" and "redirect" pass "-" with stdout sent through cat
    // or redirected by the shell.
    QTest::addColumn<QString>("destination"); // FILE, or how "-" reaches a file
    QTest::addColumn<bool>("existing");
    QTest::addColumn<int>("samples");
    QTest::newRow("file") << "file" << false << 3200;
    // The file already exists and is replaced through --force. 3000 samples ends partway through a
    // message, unlike the other rows.
    QTest::newRow("existing file with --force, part of a message") << "file" << true << 3000;
    QTest::newRow("- on a pipe") << "pipe" << false << 3200;
    QTest::newRow("- redirected to a file") << "redirect" << false << 3200;
}

// The file holds the title, the settings and exactly the samples asked for (also part of a message), a
// contiguous run of what the unit sent; "-" writes the same bytes to a pipe and to a redirected file.
void tst_CliLoopback::exportRecords() {
    QFETCH(QString, destination);
    QFETCH(bool, existing);
    QFETCH(int, samples);
    // The unit starts supervised, so export can begin recording at once.
    startUnits(1, [](UnitProfile& profile) { profile.superviseAtStart = true; });
    UnitSimulator& unit = *m_units.front();
    QTemporaryDir dir;
    const QString path = dir.filePath("module1.txt");
    if (existing) {
        QFile file(path);
        QVERIFY(file.open(QIODevice::WriteOnly) && file.write("old\n") == 4);
    }
    // bash receives the program as $0, the path as $1 and the sample count as $2. pipefail makes a
    // failing quorix fail the pipeline even though cat succeeds. The file form always passes
    // --force, which is harmless when the file does not exist yet.
    const QString command = destination == QLatin1String("file")
                                ? "\"$0\" export SIM1 \"$1\" --samples \"$2\" --force"
                            : destination == QLatin1String("pipe")
                                ? "set -o pipefail; \"$0\" export SIM1 - --samples \"$2\" | cat > \"$1\""
                                : "\"$0\" export SIM1 - --samples \"$2\" > \"$1\"";
    QProcess shell;
    shell.start(QStringLiteral("bash"),
                {"-c", command, QStringLiteral(QUORIX_PROGRAM), path, QString::number(samples)});
    QVERIFY(QTest::qWaitFor([&] { return shell.state() == QProcess::NotRunning; }, WAIT_MS));
    const QString err = QString::fromUtf8(shell.readAllStandardError());
    QVERIFY2(shell.exitCode() == 0, qPrintable(err));
    // Besides exit 0, stderr must hold no WARN or ERROR text.
    QVERIFY2(!err.contains("WARN") && !err.contains("ERROR"), qPrintable(err));

    QFile file(path);
    QVERIFY(file.open(QIODevice::ReadOnly));
    QList<QByteArray> lines = file.readAll().split('\n');
    // The file must end with a newline, which leaves an empty last element that is removed here.
    QCOMPARE(lines.takeLast(), QByteArray());
    // Two header lines, the title and the settings, then one line per sample.
    QCOMPARE(lines.size(), 2 + samples);
    QCOMPARE(lines.at(0), "\"Module 1: AE, Crash (1000 Samples/s)\"");
    QCOMPARE(lines.at(1), "\"AE Amplification=12 dB / AE Offset=5 % / AE Offset Range=0..50 % / AE Frequency "
                          "Range=Medium / AE Signal Smoothing=10 Hz\";\"Crash Amplification=20 dB / Crash "
                          "Offset=0 %\"");
    // The samples the simulator sent for channel 0, formatted as "first;second" to match the file
    // lines.
    QList<QByteArray> sent;
    for (const auto& message : unit.monitoringStream().sentSamples(0)) {
        for (const auto& sample : message.samples)
            sent << QByteArray::number(sample.first) + ';' + QByteArray::number(sample.second);
    }
    const QList<QByteArray> recorded = lines.mid(2);
    // The recorded lines must appear as one contiguous run inside what was sent: nothing dropped,
    // repeated or reordered. Where the run starts in the stream is not checked.
    QVERIFY(std::search(sent.cbegin(), sent.cend(), recorded.cbegin(), recorded.cend()) != sent.cend());
}

void tst_CliLoopback::exportRefusals_data() {
    QTest::addColumn<QStringList>("options");
    QTest::addColumn<bool>("existing");
    QTest::addColumn<int>("exitCode");
    QTest::addColumn<QString>("error");
    QTest::addColumn<bool>("connects");
    // Without superviseAtStart the unit never starts supervision. After --wait-start 1 the export
    // gives exit 5, having connected.
    QTest::newRow("supervision stopped")
        << QStringList{"--wait-start", "1"} << false << 5
        << "quorix: export: supervision of module 1 of SIM1 did not start within 1 s (monitoring state "
           "Supervision, module 1 stopped)\n"
        << true;
    // An existing file without --force is refused with exit 2 before any connection; %1 stands for
    // the path and is filled in by the test.
    QTest::newRow("existing file") << QStringList{} << true << 2
                                   << "quorix: export: %1 exists (repeat with --force to replace it)\n"
                                   << false;
}

// No supervision within --wait-start is exit 5; an existing FILE without --force is exit 2 before anything
// is sent, the file unchanged.
void tst_CliLoopback::exportRefusals() {
    QFETCH(QStringList, options);
    QFETCH(bool, existing);
    QFETCH(int, exitCode);
    QFETCH(QString, error);
    QFETCH(bool, connects);
    startUnits(1);
    QTemporaryDir dir;
    const QString path = dir.filePath("module1.txt");
    if (existing) {
        QFile file(path);
        QVERIFY(file.open(QIODevice::WriteOnly) && file.write("old\n") == 4);
    }
    Quorix exporter(QStringList{"export", "SIM1", path, "--no-progress"} + options);
    QVERIFY2(exporter.finish(), qPrintable(exporter.diagnosis()));
    QCOMPARE(exporter.exitCode(), exitCode);
    // Only the end of stderr is compared, since other lines may come before the refusal.
    QVERIFY2(exporter.err().endsWith(QString(error).replace("%1", path)), qPrintable(exporter.err()));
    QCOMPARE(exporter.out(), QByteArray());
    QFile file(path);
    // The file exists only if the row created it, and then it still holds "old\n" untouched.
    QCOMPARE(file.exists(), existing);
    if (existing) {
        QVERIFY(file.open(QIODevice::ReadOnly));
        QCOMPARE(file.readAll(), "old\n");
    }
    QCOMPARE(m_units.front()->acceptedConnections(), connects ? 1 : 0);
}

// The first Ctrl-C ends the recording and writes what was recorded.
void tst_CliLoopback::exportWritesOnCtrlC() {
    // The unit starts supervised, so recording begins without waiting.
    startUnits(1, [](UnitProfile& profile) { profile.superviseAtStart = true; });
    QTemporaryDir dir;
    const QString path = dir.filePath("module1.txt");
    // An hour-long duration leaves only the signal to end the recording.
    Quorix exporter({"export", "SIM1", path, "--duration", "3600"});
    // err() drains and accumulates stderr, so polling it catches "recording" whenever it appears.
    QVERIFY(QTest::qWaitFor([&] { return exporter.err().contains("recording"); }, WAIT_MS));
    ::kill(pid_t(exporter.process().processId()), SIGINT);
    QVERIFY2(exporter.finish(), qPrintable(exporter.diagnosis()));
    QCOMPARE(exporter.exitCode(), 0);
    QFile file(path);
    QVERIFY(file.open(QIODevice::ReadOnly));
    // The file's line count minus the two header lines gives the number of samples written.
    const qsizetype samples = file.readAll().count('\n') - 2;
    // The count must be positive and a multiple of 32.
    QVERIFY(samples > 0 && samples % 32 == 0);
    // The last stderr line reports that same count and the path.
    QVERIFY2(exporter.err().endsWith(
                 QStringLiteral("quorix: export: %1 samples of module 1 of SIM1 written to %2\n")
                     .arg(samples)
                     .arg(path)),
             qPrintable(exporter.err()));
}

// Each unit line arrives once at its level, escaped; --level is the minimum; the device logger stays quiet.
void tst_CliLoopback::logPrintsUnitLines() {
    startUnits(1);
    UnitSimulator& unit = *m_units.front();
    // Each line starts with a level tag. The third line holds a newline that must come out
    // escaped.
    const QStringList lines{"[INFOM] spindle ready", "[WARNG] fan speed low", "[ERROR] two\nlines"};
    // TRACE must pass all three lines, ERROR only the last. The same unit serves both runs, each
    // with a fresh client.
    for (const char* level : {"TRACE", "ERROR"}) {
        Quorix log({"log", "SIM1", "--json", "--level", level, "--duration", "3"});
        // Lines only reach a configured client, so sending waits until quorix is configured. Lines
        // sent earlier would be lost.
        QVERIFY(waitForClient(unit));
        for (const QString& line : lines)
            unit.logMessages().send(line);
        QVERIFY2(log.finish(), qPrintable(log.diagnosis()));
        QCOMPARE(log.exitCode(), 0);
        QVERIFY2(!log.err().contains("DeviceLogger"), qPrintable(log.err()));
        QList<QByteArray> out = log.outLines();
        if (QByteArray(level) == "TRACE") {
            QCOMPARE(out.size(), 3);
            // The unit's tags come out as INFO, WARN and ERROR, with the tag removed from the
            // text.
            QCOMPARE(json(out.at(0)).value("level").toString(), "INFO");
            QCOMPARE(json(out.at(1)).value("level").toString(), "WARN");
            QCOMPARE(json(out.at(1)).value("text").toString(), "fan speed low");
            QCOMPARE(json(out.at(1)).value("unit").toString(), "SIM1");
        } else {
            QCOMPARE(out.size(), 1);
        }
        const QJsonObject last = json(out.constLast());
        QCOMPARE(last.value("level").toString(), "ERROR");
        // The text must equal the escaped form of the original, with no raw newline left.
        QCOMPARE(last.value("text").toString(), quorix::format::escapeControlCharacters(u"two\nlines"));
        QVERIFY(!last.value("text").toString().contains(QLatin1Char('\n')));
        QVERIFY(QDateTime::fromString(last.value("time").toString(), Qt::ISODateWithMs).isValid());
    }

    // --count 1 ends after the first line, without a duration.
    Quorix plain({"log", "SIM1", "--count", "1"});
    QVERIFY(waitForClient(unit));
    unit.logMessages().send(QStringLiteral("[WARNG] fan speed low"));
    QVERIFY2(plain.finish(), qPrintable(plain.diagnosis()));
    QCOMPARE(plain.exitCode(), 0);
    const QList<QByteArray> out = plain.outLines();
    QCOMPARE(out.size(), 1);
    // The plain line ends with the unit, the level and the text without its tag.
    QVERIFY2(out.at(0).endsWith(" SIM1 WARN fan speed low"), out.at(0).constData());
}

// The settings and network configuration as the unit holds them, whole as JSON or the keys asked for.
void tst_CliLoopback::configGet() {
    startUnits(2, [](UnitProfile& profile) {
        profile.subnetMask = QStringLiteral("255.255.0.0");
        profile.gateway = QStringLiteral("127.64.0.254");
        profile.profibusAddress = 17;
    });
    const UnitProfile& profile = m_units.at(1)->profile();
    Quorix all({"config", "SIM2", "get", "--json"});
    QVERIFY2(all.finish(), qPrintable(all.diagnosis()));
    QVERIFY2(all.exitCode() == 0, qPrintable(all.diagnosis()));
    // Compared whole, so no key may be missing or extra. The prefix 16 is the number of set bits
    // in 255.255.0.0.
    const QJsonObject expected{
        {"name", profile.name},   {"address", profile.moduleAddress}, {"profibus", 17},
        {"addressing", "static"}, {"ip", profile.address.toString()}, {"netmask", "255.255.0.0"},
        {"prefix", 16},           {"gateway", "127.64.0.254"},
    };
    QCOMPARE(json(all.out()), expected);

    // Addressed by IP with two keys: plain "key value" lines in the order asked.
    Quorix some({"config", profile.address.toString(), "get", "gateway", "name"});
    QVERIFY2(some.finish(), qPrintable(some.diagnosis()));
    QCOMPARE(some.exitCode(), 0);
    QCOMPARE(some.out(), "gateway 127.64.0.254\nname SIM2\n");
    // Neither query may open a connection to either unit.
    QCOMPARE(m_units.at(0)->acceptedConnections() + m_units.at(1)->acceptedConnections(), 0);
}

void tst_CliLoopback::configGetFailures_data() {
    QTest::addColumn<FailureMode>("mode");
    QTest::addColumn<int>("exitCode");
    QTest::addColumn<QString>("error");
    QTest::newRow("refused") << FailureMode::ErrorResponse << 1
                             << "quorix: config: no network configuration from SIM1 (refused by the unit)\n";
    QTest::newRow("no answer") << FailureMode::NoAnswer << 4
                               << "quorix: config: no network configuration from SIM1 (no answer)\n";
}

void tst_CliLoopback::configGetFailures() {
    QFETCH(FailureMode, mode);
    QFETCH(int, exitCode);
    QFETCH(QString, error);
    startUnits(1);
    // The failure mode is aimed at the IP configuration subtype.
    m_units.front()->setFaultSubType(communication::IP_CONFIGURATION);
    m_units.front()->setFailureMode(mode);
    Quorix config({"config", "SIM1", "get"});
    QVERIFY2(config.finish(), qPrintable(config.diagnosis()));
    // A refusal exits 1 and no answer exits 4. Either way stdout stays empty and stderr ends with
    // the reason.
    QCOMPARE(config.exitCode(), exitCode);
    QCOMPARE(config.out(), QByteArray());
    QVERIFY2(config.err().endsWith(error), qPrintable(config.err()));
}

// Module settings change and are verified by a search; the next scan shows the new name.
void tst_CliLoopback::configSet() {
    startUnits(1);
    UnitSimulator& unit = *m_units.front();
    // Name and module address change in one call; by default the change is verified through a
    // search.
    Quorix set({"config", "SIM1", "set", "name=NEW", "address=7"});
    QVERIFY2(set.finish(), qPrintable(set.diagnosis()));
    QCOMPARE(set.exitCode(), 0);
    QCOMPARE(unit.profile().name, "NEW");
    QCOMPARE(unit.profile().moduleAddress, 7);
    // stderr reports the unit's MAC, its address and the new name.
    QCOMPARE(set.err(), QStringLiteral("quorix: config: %1 answers at %2 as NEW\n")
                            .arg(unit.profile().macAddress, unit.profile().address.toString()));
    Quorix scan({"scan", "--json", "--timeout", "1000"});
    QVERIFY2(scan.finish(), qPrintable(scan.diagnosis()));
    QCOMPARE(QJsonDocument::fromJson(scan.out()).array().at(0)["name"].toString(), "NEW");

    // Keys not given keep their values, and are checked: a loopback address is no unit address.
    const QString gateway = LoopbackBlock::forThisTest().address(254).toString();
    Quorix kept({"config", "NEW", "set", "gateway=" + gateway, "--yes"});
    QVERIFY2(kept.finish(), qPrintable(kept.diagnosis()));
    QCOMPARE(kept.exitCode(), 2);
    QCOMPARE(kept.err(), QStringLiteral("quorix: config: The provided device ip address (%1) is not valid!\n")
                             .arg(unit.profile().address.toString()));

    // Switching to DHCP with --yes and --no-verify must succeed silently.
    Quorix dhcp({"config", "NEW", "set", "addressing=dhcp", "--yes", "--no-verify"});
    QVERIFY2(dhcp.finish(), qPrintable(dhcp.diagnosis()));
    QCOMPARE(dhcp.exitCode(), 0);
    QVERIFY(!unit.profile().staticAddressing);
    QCOMPARE(dhcp.err(), QString());
}

void tst_CliLoopback::configSetRefusals_data() {
    QTest::addColumn<QStringList>("options");
    QTest::addColumn<FailureMode>("mode");
    QTest::addColumn<int>("exitCode");
    QTest::addColumn<QString>("error");
    // Adds one row per call, in column order.
    const auto row = [](const char* name, const QStringList& options, FailureMode mode, int exitCode,
                        const QString& error) {
        QTest::newRow(name) << options << mode << exitCode << error;
    };
    row("multicast", {"ip=224.0.0.1", "--yes"}, FailureMode::Normal, 2,
        "Configuration of IP addresses starting from 224.0.0.0 is not allowed!");
    row("loopback", {"ip=127.0.0.2", "--yes"}, FailureMode::Normal, 2,
        "The provided device ip address (127.0.0.2) is not valid!");
    row("mask with a hole", {"ip=10.1.2.3", "netmask=255.255.0.255", "--yes"}, FailureMode::Normal, 2,
        "Invalid subnet mask provided!");
    row("profibus without one", {"profibus=5"}, FailureMode::Normal, 2,
        "SIM1 has no PROFIBUS address to set");
    // The child's stdin is no terminal, so a network change without --yes is refused rather than
    // prompted.
    row("network without --yes off a terminal", {"ip=10.1.2.3"}, FailureMode::Normal, 2,
        "a network change needs confirmation (no terminal to ask on: repeat with --yes)");
    row("refused", {"name=NEW"}, FailureMode::ErrorResponse, 1,
        "module settings of SIM1 not changed (refused by the unit)");
    row("unanswered", {"name=NEW"}, FailureMode::NoAnswer, 4,
        "module settings of SIM1 not changed (no answer)");
}

// Refusals before anything is sent, with the rules' own texts, and a unit that refuses or stays silent.
void tst_CliLoopback::configSetRefusals() {
    QFETCH(QStringList, options);
    QFETCH(FailureMode, mode);
    QFETCH(int, exitCode);
    QFETCH(QString, error);
    // PROFIBUS address 0 gives the "profibus without one" row nothing to set.
    startUnits(1, [](UnitProfile& profile) { profile.profibusAddress = 0; });
    UnitSimulator& unit = *m_units.front();
    // Failure modes apply to module settings, for the refused and unanswered rows.
    unit.setFaultSubType(communication::MODULE_SETTINGS);
    unit.setFailureMode(mode);
    // Earlier traffic is cleared so the exit-2 check sees only this run's messages.
    unit.clearReceivedMessages();
    Quorix set(QStringList{"config", "SIM1", "set"} + options);
    QVERIFY2(set.finish(), qPrintable(set.diagnosis()));
    QCOMPARE(set.exitCode(), exitCode);
    // The error text is the row's own, after the "quorix: config: " prefix.
    QVERIFY2(set.err().endsWith("quorix: config: " + error + "\n"), qPrintable(set.err()));
    // No row may change the unit's name.
    QCOMPARE(unit.profile().name, "SIM1");
    // For refusals with exit 2, the unit must have received no message of the COMMAND base type.
    if (exitCode == 2) {
        for (const auto& message : unit.receivedMessages())
            QVERIFY(message.baseType != communication::COMMAND);
    }
}

void tst_CliLoopback::time_data() {
    QTest::addColumn<qint64>("clock");
    QTest::addColumn<FailureMode>("mode");
    QTest::addColumn<QString>("bundle");
    QTest::addColumn<QStringList>("options");
    QTest::addColumn<int>("exitCode");
    QTest::addColumn<QString>("printed"); // the unit's time in the JSON answer
    QTest::addColumn<qint64>("clockAfter");
    QTest::addColumn<QString>("error");
    // The clock reads 1600000000 s, which the tool prints as 2020-09-13T12:26:40Z.
    QTest::newRow("read") << qint64(1600000000) << FailureMode::Normal << "6.1.0" << QStringList{} << 0
                          << "2020-09-13T12:26:40Z" << qint64(1600000000) << QString();
    // Setting 2030-01-01T00:00:00Z leaves the unit clock at 1893456000 s.
    QTest::newRow("set") << qint64(1600000000) << FailureMode::Normal << "6.1.0"
                         << QStringList{"--set", "2030-01-01T00:00:00Z"} << 0 << "2030-01-01T00:00:00Z"
                         << qint64(1893456000) << QString();
    // The +01:00 time is the same instant as 2030-01-01T00:00:00Z and is printed in UTC.
    QTest::newRow("set with offset") << qint64(1600000000) << FailureMode::Normal << "6.1.0"
                                     << QStringList{"--set", "2030-01-01T01:00:00+01:00"} << 0
                                     << "2030-01-01T00:00:00Z" << qint64(1893456000) << QString();
    QTest::newRow("refused") << qint64(1600000000) << FailureMode::RefuseClock << "6.1.0"
                             << QStringList{"--set", "now"} << 1 << QString() << qint64(1600000000)
                             << "quorix: time: SIM1 refused to set its clock";
    // IgnoreClock acknowledges the set but keeps the old time. The tool reads the clock back and
    // reports the mismatch with exit 1.
    QTest::newRow("ignored")
        << qint64(1600000000) << FailureMode::IgnoreClock << "6.1.0"
        << QStringList{"--set", "2030-01-01T00:00:00Z"} << 1 << QString() << qint64(1600000000)
        << "quorix: time: SIM1 kept its clock (it reads 2020-09-13T12:26:40Z after setting "
           "2030-01-01T00:00:00Z)";
    // Bundle 6.0.9 predates the clock service, so the tool stops with exit 5 and leaves the clock
    // as it was.
    QTest::newRow("no clock service")
        << qint64(1600000000) << FailureMode::Normal << "6.0.9" << QStringList{} << 5 << QString()
        << qint64(1600000000)
        << "quorix: time: SIM1 has no clock service (bundle 6.0.9, the clock came "
           "with 6.1.0)";
}

// The unit's clock stopped at a known time: read, set, refused or kept, and a bundle without the service.
void tst_CliLoopback::time() {
    QFETCH(qint64, clock);
    QFETCH(FailureMode, mode);
    QFETCH(QString, bundle);
    QFETCH(QStringList, options);
    QFETCH(int, exitCode);
    QFETCH(QString, printed);
    QFETCH(qint64, clockAfter);
    QFETCH(QString, error);
    startUnits(1, [&bundle](UnitProfile& profile) { profile.bundleVersion = bundle; });
    UnitSimulator& unit = *m_units.front();
    // A stopped clock keeps its reading exact for the comparisons below.
    unit.systemTime().setClock(clock);
    unit.systemTime().setRunning(false);
    unit.setFailureMode(mode);
    Quorix time(QStringList{"time", "SIM1", "--json"} + options);
    QVERIFY2(time.finish(), qPrintable(time.diagnosis()));
    QCOMPARE(time.exitCode(), exitCode);
    // The unit clock after the run must hold the row's value, failed rows included.
    QCOMPARE(unit.systemTime().currentSeconds(), clockAfter);
    // Failed rows print nothing on stdout and end stderr with the row's error.
    if (exitCode != 0) {
        QCOMPARE(time.out(), QByteArray());
        QVERIFY2(time.err().endsWith(error + QLatin1Char('\n')), qPrintable(time.err()));
        return;
    }
    const QJsonObject answer = json(time.out());
    QCOMPARE(answer.value("unit").toString(), printed);
    QCOMPARE(answer.value("setOnConnect").toBool(), false);
    // The reported difference must equal the unit's seconds minus the PC time printed in the same
    // answer.
    const qint64 pc = QDateTime::fromString(answer.value("pc").toString(), Qt::ISODate).toSecsSinceEpoch();
    QCOMPARE(qint64(answer.value("differenceSeconds").toDouble()), clockAfter - pc);
}

// A clock before 2018-08 is set by every client on connecting: both readings are given.
void tst_CliLoopback::timeSetOnConnect() {
    // The unit's stopped clock starts at 1500000000 s, printed as 2017-07-14T02:40:00Z.
    startUnits(1);
    UnitSimulator& unit = *m_units.front();
    unit.systemTime().setClock(1500000000);
    unit.systemTime().setRunning(false);
    Quorix time({"time", "SIM1", "--json"});
    QVERIFY2(time.finish(), qPrintable(time.diagnosis()));
    QCOMPARE(time.exitCode(), 0);
    const QJsonObject answer = json(time.out());
    // The answer reports the reading before the connect-time set; afterwards the clock is within 2
    // s of the PC.
    QCOMPARE(answer.value("setOnConnect").toBool(), true);
    QCOMPARE(answer.value("unitBefore").toString(), "2017-07-14T02:40:00Z");
    QVERIFY(qAbs(answer.value("differenceSeconds").toDouble()) <= 2);
}

void tst_CliLoopback::unitWithoutAnswer_data() {
    QTest::addColumn<FailureMode>("mode");
    QTest::addColumn<QString>("error");
    // With Refuse the connection attempt fails, and the error names the 1 s given with
    // --connect-timeout.
    QTest::newRow("connection refused")
        << FailureMode::Refuse << "quorix: time: no connection to SIM1 within 1 s\n";
    // With NoAnswer the connection succeeds but the time request stays unanswered; the error names
    // a 5 s wait that --connect-timeout does not change.
    QTest::newRow("clock request unanswered")
        << FailureMode::NoAnswer << "quorix: time: no time from SIM1 within 5 s\n";
}

// A unit found but not answering gives exit 4 with what was missing.
void tst_CliLoopback::unitWithoutAnswer() {
    QFETCH(FailureMode, mode);
    QFETCH(QString, error);
    startUnits(1);
    // The failure mode is aimed at the system time subtype.
    m_units.front()->setFaultSubType(communication::SYSTEM_TIME);
    m_units.front()->setFailureMode(mode);
    Quorix time({"time", "SIM1", "--connect-timeout", "1"});
    QVERIFY2(time.finish(), qPrintable(time.diagnosis()));
    QCOMPARE(time.exitCode(), 4);
    QCOMPARE(time.out(), QByteArray());
    // the library's own warnings may come first
    QVERIFY2(time.err().endsWith(error), qPrintable(time.err()));
}

// A connection lost after the first one is reported on stderr while the device reconnects.
void tst_CliLoopback::connectionLossReported() {
    // log runs 4 s; the connection is dropped once the client is configured.
    startUnits(1);
    UnitSimulator& unit = *m_units.front();
    Quorix log({"log", "SIM1", "--duration", "4"});
    QVERIFY(waitForClient(unit));
    unit.dropConnections();
    QVERIFY2(log.finish(), qPrintable(log.diagnosis()));
    QCOMPARE(log.exitCode(), 0);
    // The loss is a warning, and log still ends with 0 after its duration.
    QVERIFY2(log.err().contains("quorix: log: warning: connection to SIM1 lost - reconnecting\n"),
             qPrintable(log.err()));
}

void tst_CliLoopback::signalsEndCleanly_data() {
    QTest::addColumn<QString>("subcommand");
    QTest::addColumn<int>("signalNumber");
    QTest::addColumn<int>("exitCode");
    // Exit code is 128 + signal number: SIGINT 2 gives 130, SIGTERM 15 gives 143.
    QTest::newRow("log, SIGINT") << "log" << int(SIGINT) << 130;
    QTest::newRow("log, SIGTERM") << "log" << int(SIGTERM) << 143;
    QTest::newRow("watch, SIGINT") << "watch" << int(SIGINT) << 130;
}

// A signal ends the subcommand with 128 + its number after a clean disconnect.
void tst_CliLoopback::signalsEndCleanly() {
    QFETCH(QString, subcommand);
    QFETCH(int, signalNumber);
    QFETCH(int, exitCode);
    startUnits(1);
    UnitSimulator& unit = *m_units.front();
    // Without --count or --duration only the signal ends the subcommand.
    Quorix log({subcommand, "SIM1"});
    QVERIFY(waitForClient(unit));
    ::kill(pid_t(log.process().processId()), signalNumber);
    QVERIFY2(log.finish(), qPrintable(log.diagnosis()));
    QCOMPARE(log.exitCode(), exitCode);
    // The unit must see its client go: the connection is closed, not just abandoned.
    QTRY_COMPARE_WITH_TIMEOUT(unit.connectedClients(), 0, WAIT_MS);
    // A signal-driven end writes nothing to stderr.
    QVERIFY2(log.err().isEmpty(), qPrintable(log.err()));
}

// A reader that goes away after three lines ends log with 0 at the next line: SIGPIPE is ignored and the
// failed write is the end, with a clean disconnect.
void tst_CliLoopback::closedStdoutEndsLog() {
    startUnits(1);
    UnitSimulator& unit = *m_units.front();
    QProcess pipeline;
    // head exits after three lines. Because head exits 0 and pipefail is set, the pipeline exits 0
    // only if quorix does.
    pipeline.start(QStringLiteral("bash"), {"-c", "set -o pipefail; \"$0\" log SIM1 --json | head -n 3",
                                            QStringLiteral(QUORIX_PROGRAM)});
    QVERIFY(waitForClient(unit));
    QByteArray out;
    for (int i = 0; i < 3; ++i)
        unit.logMessages().send(QStringLiteral("[INFOM] line %1").arg(i));
    // Output is gathered until three full lines have arrived.
    QVERIFY(QTest::qWaitFor(
        [&] {
            out += pipeline.readAllStandardOutput();
            return out.count('\n') == 3;
        },
        WAIT_MS));
    for (const QByteArray& line : out.trimmed().split('\n'))
        QVERIFY(!json(line).isEmpty());
    // A fourth line makes quorix write into the pipe head has closed.
    unit.logMessages().send(QStringLiteral("[INFOM] into the closed pipe"));
    QVERIFY(QTest::qWaitFor([&] { return pipeline.state() == QProcess::NotRunning; }, WAIT_MS));
    QCOMPARE(pipeline.exitCode(), 0);
    QVERIFY(pipeline.readAllStandardError().isEmpty());
    QTRY_COMPARE_WITH_TIMEOUT(unit.connectedClients(), 0, WAIT_MS);
}

// The same for watch: three JSON lines, then the end with 0 at the next value and a clean close.
void tst_CliLoopback::closedStdoutEndsWatch() {
    // No sending is needed here: the unit's rotation speed values arrive without it.
    startUnits(1);
    UnitSimulator& unit = *m_units.front();
    QProcess pipeline;
    pipeline.start(QStringLiteral("bash"),
                   {"-c", "set -o pipefail; \"$0\" watch SIM1 --json --kinds rotationSpeed | head -n 3",
                    QStringLiteral(QUORIX_PROGRAM)});
    QVERIFY(QTest::qWaitFor([&] { return pipeline.state() == QProcess::NotRunning; }, WAIT_MS));
    QCOMPARE(pipeline.exitCode(), 0);
    const QList<QByteArray> out = pipeline.readAllStandardOutput().trimmed().split('\n');
    QCOMPARE(out.size(), 3);
    for (const QByteArray& line : out)
        QCOMPARE(json(line).value("kind").toString(), "rotationSpeed");
    QVERIFY(pipeline.readAllStandardError().isEmpty());
    QTRY_COMPARE_WITH_TIMEOUT(unit.connectedClients(), 0, WAIT_MS);
}

// quorix bridge is the plant bridge: the unit's state reaches the broker, and SIGTERM stops it cleanly with
// 0.
void tst_CliLoopback::bridgePublishesUnits() {
    using quorix::testsupport::MosquittoBroker;
    using quorix::testsupport::MqttProbe;
    startUnits(1);
    // The broker runs on address 1 of this test's loopback block.
    MosquittoBroker broker(LoopbackBlock::forThisTest().address(1));
    QVERIFY2(broker.start(), qPrintable(broker.errorString()));
    MqttProbe probe(QStringLiteral("probe"));
    MqttProbe::Options options;
    options.address = broker.address();
    options.port = broker.port();
    // The wildcard covers the bridge status and every unit topic of plant "demo".
    QVERIFY2(probe.connectTo(options) && probe.subscribe("quorix/v1/demo/#"),
             qPrintable(probe.errorString()));
    // Builds a predicate that holds when the message's JSON payload has the given string value at
    // key.
    const auto state = [](const char* key, const char* value) {
        return [key, value](const MqttProbe::Message& message) {
            return json(message.payload).value(QLatin1String(key)).toString() == QLatin1String(value);
        };
    };

    Quorix bridge({"bridge", "--broker", broker.address().toString(), "--port",
                   QString::number(broker.port()), "--plant", "demo", "--bridge-id", "pc1"});
    const QByteArray status = "quorix/v1/demo/bridge/pc1/status";
    QVERIFY(probe.waitFor(status, state("state", "online"), WAIT_MS));
    // The unit topic uses the MAC without colons in lower case; for example 02:51:58:00:00:01
    // becomes 025158000001.
    const QByteArray unit = "quorix/v1/demo/" +
                            QString(m_units.front()->profile().macAddress).remove(':').toLower().toUtf8() +
                            "/state";
    QVERIFY(probe.waitFor(unit, state("connection", "connected"), WAIT_MS));
    ::kill(pid_t(bridge.process().processId()), SIGTERM);
    QVERIFY2(bridge.finish(), qPrintable(bridge.diagnosis()));
    QCOMPARE(bridge.exitCode(), 0);
    // After stopping, the bridge status must carry the reason "stopped".
    QVERIFY(probe.waitFor(status, state("reason", "stopped"), WAIT_MS));
}

// A QCoreApplication main without a GUI. The .moc include is needed because the Q_OBJECT test
// class is declared in this .cpp file.
QTEST_GUILESS_MAIN(tst_CliLoopback)
#include "tst_cli_loopback.moc"
