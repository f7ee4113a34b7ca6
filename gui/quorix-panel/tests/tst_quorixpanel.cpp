// The host program and the demo script as a user runs them: real binaries, offscreen, simulated units on
// the test's own loopback addresses.
#include "testsupport/LoopbackBlock.h"
#include "testsupport/SearchPort.h"
#include "testsupport/TemporaryApplicationRoot.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QImage>
#include <QProcess>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QTest>

#include <csignal>

#include <signal.h>

using quorix::testsupport::LoopbackBlock;
using quorix::testsupport::TemporaryApplicationRoot;

namespace {

// Upper bound in milliseconds for each single wait on a child program: a run to its end, each
// readiness read of the simulator, and each wait of the signal test.
constexpr int runMs = 60000;
const QString panelProgram = QStringLiteral(QUORIX_STAGED_ROOT "/quorix-panel");

// Result of one finished child; exitCode stays -1 when the child timed out or crashed, so neither
// can pass for a clean exit.
struct Run {
    int exitCode = -1;
    QString out;
    QString err;
};

// Starts the program with the given environment and blocks until it ends or runMs runs out. Output
// is read only after the end, so a timed-out run returns no output, just "timed out" in err.
Run run(const QString& program, const QStringList& arguments, const QProcessEnvironment& environment) {
    QProcess process;
    process.setProcessEnvironment(environment);
    process.start(program, arguments);
    Run result;
    if (!process.waitForFinished(runMs)) {
        // Kill, then wait again so the child is reaped before the QProcess goes out of scope.
        process.kill();
        process.waitForFinished();
        result.err = QStringLiteral("timed out");
        return result;
    }
    // A crash reports -1 rather than QProcess's exit code, so a crashed child never matches an
    // expected 0.
    result.exitCode = process.exitStatus() == QProcess::NormalExit ? process.exitCode() : -1;
    result.out = QString::fromUtf8(process.readAllStandardOutput());
    result.err = QString::fromUtf8(process.readAllStandardError());
    return result;
}

// Units of the simulator program on this test's block, stopped when it goes.
class SimulatorProgram {
public:
    // Merging the channels lets the "ready:" line be found whether the simulator prints it on
    // stdout or stderr. Returns false when a read wait passes runMs with no new output, or when
    // the process ends without printing it. The gathered text is kept for the failure message.
    bool start(int units, const QString& firstAddress) {
        m_process.setProcessChannelMode(QProcess::MergedChannels);
        m_process.start(QStringLiteral(QUORIX_SIMULATOR),
                        {QStringLiteral("--units"), QString::number(units), QStringLiteral("--ip"),
                         firstAddress, QStringLiteral("--supervise")});
        // Each waitForReadyRead restarts its own timeout, so a simulator that keeps printing can
        // take longer than runMs in total.
        while (m_process.waitForReadyRead(runMs)) {
            m_output += QString::fromUtf8(m_process.readAll());
            if (m_output.contains(QStringLiteral("ready:")))
                return true;
        }
        return false;
    }
    QString output() const { return m_output; }
    // Asks politely first, kills after 5 s, then waits once more so no simulator outlives the test
    // function that made it.
    ~SimulatorProgram() {
        m_process.terminate();
        if (!m_process.waitForFinished(5000))
            m_process.kill();
        m_process.waitForFinished();
    }

private:
    QProcess m_process;
    QString m_output;
};

} // namespace

class tst_QuorixPanel : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void initTestCase() { QUORIX_SKIP_IF_SEARCH_PORT_BUSY(); }
    void init();
    void withoutDisplay_data();
    void withoutDisplay();
    void refusedPage();
    void missingLibrary();
    void screenshotOfLiveUnits();
    void terminationClosesTheWindow_data();
    void terminationClosesTheWindow();
    void fitsTheScreen_data();
    void fitsTheScreen();
    void demoScript();
    void demoScriptBackToBack();

private:
    // Every child gets the fresh root of the current test, the offscreen platform and no leak
    // report; m_root must already be set by init.
    QProcessEnvironment environment() const {
        QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
        environment.insert(QStringLiteral("QUORIX_ORVA_ROOT_DIR"), m_root->path());
        environment.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("offscreen"));
        // The sanitizers' leak report of a child program is not this test's business.
        environment.insert(QStringLiteral("ASAN_OPTIONS"), QStringLiteral("detect_leaks=0"));
        return environment;
    }

    // The demo script picks offscreen by itself for a picture.
    QProcessEnvironment demoEnvironment() const {
        QProcessEnvironment environment = this->environment();
        // Both are removed so the script makes its own platform choice and cannot reach a display
        // of the machine running the tests.
        environment.remove(QStringLiteral("QT_QPA_PLATFORM"));
        environment.remove(QStringLiteral("DISPLAY"));
        return environment;
    }

    // Replaced in each init, so every test function and data row starts from a new staged copy,
    // and the previous one goes when it is replaced.
    std::unique_ptr<TemporaryApplicationRoot> m_root;
};

// QTest calls this before each test function and before each data row of it.
void tst_QuorixPanel::init() {
    m_root = std::make_unique<TemporaryApplicationRoot>(QStringLiteral(QUORIX_STAGED_ROOT));
    QVERIFY(m_root->isValid());
}

// Help, version and option errors are answered before a window system is asked for; Qt's own options
// are skipped.
void tst_QuorixPanel::withoutDisplay_data() {
    QTest::addColumn<QStringList>("arguments");
    QTest::addColumn<int>("exitCode");
    QTest::addColumn<QString>("out");
    QTest::addColumn<QString>("err");
    // Built from the build's macros; withoutDisplay compares only a prefix, so trailing text after
    // this line would still pass.
    const QString version = QStringLiteral("Version %1 (build %2, %3, API %4)\n")
                                .arg(QStringLiteral(QUORIX_TEST_BUILD_VERSION))
                                .arg(QUORIX_TEST_BUILD_NUMBER)
                                .arg(QStringLiteral(QUORIX_TEST_BUILD_DATE))
                                .arg(QUORIX_TEST_API_VERSION);
    QTest::newRow("version") << QStringList{QStringLiteral("--version")} << 0 << version << QString();
    // Qt's own options, with their values, are skipped, and the option is matched regardless of
    // case: this row expects the version and exit 0 even though -platform xcb names a platform
    // that cannot start here.
    QTest::newRow("version in capitals, Qt options around")
        << QStringList{QStringLiteral("-platform"), QStringLiteral("xcb"), QStringLiteral("--VERSION"),
                       QStringLiteral("-style=fusion"), QStringLiteral("-reverse")}
        << 0 << version << QString();
    QTest::newRow("help") << QStringList{QStringLiteral("--help")} << 0 << QStringLiteral("Usage: ")
                          << QString();
    QTest::newRow("unknown option") << QStringList{QStringLiteral("--bogus")} << 2 << QString()
                                    << QStringLiteral("quorix-panel: Unknown option 'bogus'. (see --help)\n");
    // Expects the library to be loaded before the version is printed: exit 2, nothing on stdout,
    // and the error line as a prefix.
    QTest::newRow("version of a missing library")
        << QStringList{QStringLiteral("--version"), QStringLiteral("--library"),
                       QStringLiteral("/nonexistent.so")}
        << 2 << QString()
        << QStringLiteral("quorix-panel: could not load the control library /nonexistent.so");
}

void tst_QuorixPanel::withoutDisplay() {
    QFETCH(QStringList, arguments);
    QFETCH(int, exitCode);
    QFETCH(QString, out);
    QFETCH(QString, err);
    QProcessEnvironment environment = this->environment();
    // With no X or Wayland display and xcb forced, any attempt to open a window system fails, so
    // these rows pass only if the answer comes first.
    environment.remove(QStringLiteral("DISPLAY"));
    environment.remove(QStringLiteral("WAYLAND_DISPLAY"));
    environment.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("xcb"));
    const Run result = run(panelProgram, arguments, environment);
    QVERIFY2(result.exitCode == exitCode, qPrintable(result.out + result.err));
    // Every string starts with the empty string, so an empty expected value additionally requires
    // that the output be empty.
    QVERIFY2(result.out.startsWith(out) && (!out.isEmpty() || result.out.isEmpty()), qPrintable(result.out));
    QVERIFY2(result.err.startsWith(err) && (!err.isEmpty() || result.err.isEmpty()), qPrintable(result.err));
}

// Page 9 at level 1 is refused: ShowPage must print -6 and the program must exit with 3.
void tst_QuorixPanel::refusedPage() {
    const Run result = run(panelProgram,
                           {QStringLiteral("--path"), m_root->path(), QStringLiteral("--page"),
                            QStringLiteral("9"), QStringLiteral("--level"), QStringLiteral("1")},
                           environment());
    QVERIFY2(result.out.contains(QStringLiteral("ShowPage(9, 1) = -6\n")),
             qPrintable(result.out + result.err));
    // enabled without being asked
    QVERIFY(result.out.contains(QStringLiteral("EnableActiveX(1) = 1\n")));
    QCOMPARE(result.exitCode, 3);
}

void tst_QuorixPanel::missingLibrary() {
    // A path inside the temporary root that was never created; the error must name it and the exit
    // code be 2.
    const QString missing = m_root->filePath(QStringLiteral("libNone.so"));
    const Run result = run(panelProgram, {QStringLiteral("--library"), missing}, environment());
    QCOMPARE(result.exitCode, 2);
    QVERIFY2(result.err.contains(missing), qPrintable(result.err));
}

// Two simulated units from address 1 of this test's loopback block; the panel waits 4000 ms for
// them, then saves a screenshot whose size is compared exactly.
void tst_QuorixPanel::screenshotOfLiveUnits() {
    SimulatorProgram simulator;
    QVERIFY2(simulator.start(2, LoopbackBlock::forThisTest().address(1).toString()),
             qPrintable(simulator.output()));
    const QString picture = m_root->filePath(QStringLiteral("out.png"));
    const Run result = run(panelProgram,
                           {QStringLiteral("--enable"), QStringLiteral("--page"), QStringLiteral("1"),
                            QStringLiteral("--level"), QStringLiteral("3"), QStringLiteral("--wait"),
                            QStringLiteral("4000"), QStringLiteral("--screenshot"), picture},
                           environment());
    QVERIFY2(result.exitCode == 0, qPrintable(result.out + result.err));
    const QImage image(picture);
    QCOMPARE(image.size(), QSize(996, 863));
}

// SIGINT and SIGTERM close the window as a user does, and the program exits with 0.
void tst_QuorixPanel::terminationClosesTheWindow_data() {
    QTest::addColumn<int>("signalNumber");
    QTest::newRow("SIGINT") << int(SIGINT);
    QTest::newRow("SIGTERM") << int(SIGTERM);
}

// The panel runs with scope "stopped"; the signal is sent only once the EnableActiveX line shows
// the program has got that far.
void tst_QuorixPanel::terminationClosesTheWindow() {
    QFETCH(int, signalNumber);
    QProcess panel;
    panel.setProcessEnvironment(environment());
    panel.start(panelProgram, {QStringLiteral("--path"), m_root->path(), QStringLiteral("--scope"),
                               QStringLiteral("stopped")});
    QString out;
    // Appending inside the retried condition keeps bytes from earlier polls, since each
    // readAllStandardOutput drains what it has read.
    QTRY_VERIFY_WITH_TIMEOUT((out += QString::fromUtf8(panel.readAllStandardOutput()))
                                 .contains(QStringLiteral("EnableActiveX(1) = 1")),
                             runMs);
    // POSIX kill with the child's pid; 0 means the signal was delivered.
    QCOMPARE(::kill(pid_t(panel.processId()), signalNumber), 0);
    QVERIFY(panel.waitForFinished(runMs));
    QCOMPARE(panel.exitStatus(), QProcess::NormalExit);
    QVERIFY2(panel.exitCode() == 0, panel.readAllStandardError().constData());
}

// On a real X server the window fits the screen: maximised below 1280 x 900, at most that size above.
void tst_QuorixPanel::fitsTheScreen_data() {
    QTest::addColumn<QSize>("screen");
    QTest::addColumn<QSize>("window");
    QTest::addColumn<QStringList>("options");
    // Below the bound the window is maximised to the screen; 1920 x 1080 is capped to 1280 x 900;
    // --fullscreen takes the whole screen.
    QTest::newRow("1024 x 768") << QSize(1024, 768) << QSize(1024, 768) << QStringList();
    QTest::newRow("1920 x 1080") << QSize(1920, 1080) << QSize(1280, 900) << QStringList();
    QTest::newRow("1920 x 1080, full screen")
        << QSize(1920, 1080) << QSize(1920, 1080) << QStringList{QStringLiteral("--fullscreen")};
}

void tst_QuorixPanel::fitsTheScreen() {
    QFETCH(QSize, screen);
    QFETCH(QSize, window);
    QFETCH(QStringList, options);
    // Searches PATH; without xvfb-run the test is skipped, not failed.
    const QString xvfbRun = QStandardPaths::findExecutable(QStringLiteral("xvfb-run"));
    if (xvfbRun.isEmpty())
        QSKIP("xvfb-run is not installed");
    QProcessEnvironment environment = this->environment();
    environment.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("xcb"));
    // libxkbcommon-x11 reads its keymap names past their end, which strict string checks report.
    environment.insert(QStringLiteral("ASAN_OPTIONS"),
                       QStringLiteral("detect_leaks=0:strict_string_checks=0"));
    const QString picture = m_root->filePath(QStringLiteral("fit.png"));
    // For xvfb-run, -a picks a free server number and -s passes the screen size at 24-bit depth;
    // the extra options come after the picture so the panel, not xvfb-run, receives them.
    const QStringList arguments =
        QStringList{QStringLiteral("-a"),
                    QStringLiteral("-s"),
                    QStringLiteral("-screen 0 %1x%2x24").arg(screen.width()).arg(screen.height()),
                    panelProgram,
                    QStringLiteral("--page"),
                    QStringLiteral("1"),
                    QStringLiteral("--level"),
                    QStringLiteral("3"),
                    QStringLiteral("--wait"),
                    QStringLiteral("1500"),
                    QStringLiteral("--screenshot"),
                    picture} +
        options;
    const Run result = run(xvfbRun, arguments, environment);
    QVERIFY2(result.exitCode == 0, qPrintable(result.out + result.err));
    // The screenshot's size is taken as the window's size.
    QCOMPARE(QImage(picture).size(), window);
}

// Runs the demo script with an existing build on address 10, apart from address 1 used by
// screenshotOfLiveUnits. A stale "ready:" line is planted in the script's simulator log first; the
// output must show a real readiness line but not the stale one.
void tst_QuorixPanel::demoScript() {
    const QString picture = m_root->filePath(QStringLiteral("demo.png"));
    const QProcessEnvironment environment = demoEnvironment();
    // An earlier run's log must not pass for this simulator being ready.
    const QString staleLine = QStringLiteral("ready: left by an earlier run");
    QVERIFY(QDir().mkpath(QStringLiteral(QUORIX_BUILD_DIR "/demo")));
    QFile staleLog(QStringLiteral(QUORIX_BUILD_DIR "/demo/sim.log"));
    // Truncate makes the stale line the file's only content.
    QVERIFY(staleLog.open(QIODevice::WriteOnly | QIODevice::Truncate));
    staleLog.write(staleLine.toUtf8() + '\n');
    staleLog.close();
    const Run result =
        run(QStringLiteral(QUORIX_SOURCE_DIR "/tools/demo"),
            {QStringLiteral("--no-build"), QStringLiteral("--build-dir"), QStringLiteral(QUORIX_BUILD_DIR),
             QStringLiteral("--units"), QStringLiteral("2"), QStringLiteral("--ip"),
             LoopbackBlock::forThisTest().address(10).toString(), QStringLiteral("--screenshot"), picture},
            environment);
    QVERIFY2(result.exitCode == 0,
             qPrintable(QStringLiteral("exit code %1: ").arg(result.exitCode) + result.out + result.err));
    QVERIFY2(!result.out.contains(staleLine) && result.out.contains(QStringLiteral("ready:")),
             qPrintable(result.out));
    QCOMPARE(QImage(picture).size(), QSize(996, 863));
    // The simulator went with the script.
    QProcess pgrep;
    pgrep.start(QStringLiteral("pgrep"),
                {QStringLiteral("-f"), LoopbackBlock::forThisTest().address(10).toString()});
    pgrep.waitForFinished();
    // pgrep exits with 1 when no process matches, so no process still has the address on its
    // command line.
    QCOMPARE(pgrep.exitCode(), 1);
}

// Each run must wait for its own simulator, whatever the previous run left behind.
void tst_QuorixPanel::demoScriptBackToBack() {
    const QString picture = m_root->filePath(QStringLiteral("demo.png"));
    const QProcessEnvironment environment = demoEnvironment();
    const QString address = LoopbackBlock::forThisTest().address(10).toString();
    for (int runNumber = 1; runNumber <= 20; ++runNumber) {
        QFile::remove(picture);
        const Run result = run(
            QStringLiteral(QUORIX_SOURCE_DIR "/tools/demo"),
            {QStringLiteral("--no-build"), QStringLiteral("--build-dir"), QStringLiteral(QUORIX_BUILD_DIR),
             QStringLiteral("--units"), QStringLiteral("1"), QStringLiteral("--ip"), address,
             QStringLiteral("--wait"), QStringLiteral("200"), QStringLiteral("--screenshot"), picture},
            environment);
        QVERIFY2(result.exitCode == 0 && QFile::exists(picture),
                 qPrintable(QStringLiteral("run %1, exit code %2: ").arg(runNumber).arg(result.exitCode) +
                            result.out + result.err));
    }
}

// A core application is enough for the test process; the children pick their own platforms from
// the environment.
QTEST_GUILESS_MAIN(tst_QuorixPanel)
#include "tst_quorixpanel.moc"
