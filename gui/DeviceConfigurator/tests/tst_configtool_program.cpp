/*
 * Checks the configtool program from outside, and its command-line and log-configuration helpers
 * from inside. runConfigtool starts the built program as a child process with its display
 * variables removed, so each process test sees what a start without a display does. Help, version
 * and option errors must work without a display, and screenshot runs must still draw the window.
 * The in-process tests call ConfigtoolCommandLine and LogConfigurationLocator directly, row by row
 * from their data tables. The remaining tests inspect the desktop entry and its icons, and run the
 * demo script end to end, checking afterwards with pgrep that no process it started remains.
 */
#include "ConfigtoolCommandLine.h"
#include "LogConfigurationLocator.h"

#include "testsupport/LoopbackBlock.h"
#include "testsupport/SearchPort.h"

#include <QDir>
#include <QFile>
#include <QImage>
#include <QProcess>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QTest>

#include <algorithm>

using quorix::DeviceConfigurator::ConfigtoolCommandLine;
using quorix::DeviceConfigurator::LogConfigurationLocator;
using quorix::testsupport::LoopbackBlock;

namespace {

// Outcome of one configtool run. exitCode stays -1 when the process hung or did not exit normally,
// so such a run never matches an expected code of 0 or 2.
struct Run {
    int exitCode = -1;
    QString out;
    QString err;
};

// configtool without any display to connect to.
Run runConfigtool(const QStringList& arguments, const QString& workingDirectory = QString()) {
    QProcess process;
    process.setWorkingDirectory(workingDirectory);
    // Removing DISPLAY and WAYLAND_DISPLAY while forcing the xcb platform leaves Qt with no
    // display to connect to, so any run that succeeds did so without a display connection.
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    environment.remove(QStringLiteral("DISPLAY"));
    environment.remove(QStringLiteral("WAYLAND_DISPLAY"));
    environment.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("xcb"));
    process.setProcessEnvironment(environment);
    // QUORIX_CONFIGTOOL must expand to a string literal for QStringLiteral; it is the program's
    // path.
    process.start(QStringLiteral(QUORIX_CONFIGTOOL), arguments);
    Run run;
    // Waits thirty seconds at most. A hang or an abnormal exit kills the process and returns the
    // default Run, with empty output and exitCode -1.
    if (!process.waitForFinished(30000) || process.exitStatus() != QProcess::NormalExit) {
        process.kill();
        // Waits for the killed process to end before the QProcess goes out of scope.
        process.waitForFinished();
        return run;
    }
    run.exitCode = process.exitCode();
    // Both channels are read only after the process has ended, so each holds everything the
    // program wrote.
    run.out = QString::fromLocal8Bit(process.readAllStandardOutput());
    run.err = QString::fromLocal8Bit(process.readAllStandardError());
    return run;
}

// Creates the parent directories, then writes a minimal log4j configuration element. It returns
// false if the directories cannot be made or the write fails, and callers wrap it in QVERIFY.
bool writeFile(const QString& path) {
    if (!QDir().mkpath(QFileInfo(path).absolutePath()))
        return false;
    QFile file(path);
    return file.open(QIODevice::WriteOnly) && file.write("<log4j:configuration/>\n") > 0;
}

} // namespace

class tst_ConfigtoolProgram : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void withoutDisplay_data();
    void withoutDisplay();
    void screenshotAfterTheSearch();
    void options_data();
    void options();
    void languageChoice_data();
    void languageChoice();
    void catalogues_data();
    void catalogues();
    void logConfigurationLookup_data();
    void logConfigurationLookup();
    void desktopEntry();
    void demoScript();
};

void tst_ConfigtoolProgram::withoutDisplay_data() {
    QTest::addColumn<QStringList>("arguments");
    QTest::addColumn<int>("exitCode");
    QTest::addColumn<QString>("out");
    QTest::addColumn<QString>("err");

    // Help is matched only by a fragment through contains, while an error row compares the whole
    // standard error line exactly.
    QTest::newRow("help") << QStringList{"--help"} << 0 << "--interfaces <LIST>" << QString();
    QTest::newRow("version") << QStringList{"-v"} << 0
                             << QStringLiteral("configtool %1\n").arg(QUORIX_VERSION) << QString();
    // Exit code 2 marks a command-line error. The message names the option without its dashes and
    // points to --help.
    QTest::newRow("unknown option") << QStringList{"--colour"} << 2 << QString()
                                    << "configtool: Unknown option 'colour'. (see configtool --help)\n";
    QTest::newRow("unknown language")
        << QStringList{"--language", "fr_fr"} << 2 << QString()
        << "configtool: Unknown language 'fr_fr' (de_de, en_us, it_it or zh_cn). "
           "(see configtool --help)\n";
}

// Help, version and option errors need no display; an error is one line on standard error.
void tst_ConfigtoolProgram::withoutDisplay() {
    QFETCH(QStringList, arguments);
    QFETCH(int, exitCode);
    QFETCH(QString, out);
    QFETCH(QString, err);
    const Run run = runConfigtool(arguments);
    QCOMPARE(run.exitCode, exitCode);
    // A successful run must write its expected text to standard output and nothing to standard
    // error; a failed run must write nothing to standard output.
    if (exitCode == 0)
        QVERIFY2(run.out.contains(out), qPrintable(run.out));
    else
        QCOMPARE(run.out, QString());
    QCOMPARE(run.err, err);
}

// Without a display the window is drawn offscreen once the start-up search has ended; without a log
// configuration anywhere, warnings go to standard error, the first one naming the paths looked at.
void tst_ConfigtoolProgram::screenshotAfterTheSearch() {
    QTemporaryDir work;
    QVERIFY(work.isValid());
    // The temporary directory is both the picture's location and the working directory, so the
    // working-directory candidate of the log lookup holds no file.
    const QString picture = work.filePath(QStringLiteral("configtool.png"));
    // --wait 200 gives the waiting time in milliseconds, and --interfaces lo names loopback as the
    // only interface.
    const Run run =
        runConfigtool({QStringLiteral("--screenshot"), picture, QStringLiteral("--wait"),
                       QStringLiteral("200"), QStringLiteral("--interfaces"), QStringLiteral("lo")},
                      work.path());
    QVERIFY2(run.exitCode == 0, qPrintable(run.err));
    const QImage shot(picture);
    // 635 by 410 is the expected window size, the same size demoScript checks for its picture.
    QCOMPARE(shot.size(), QSize(635, 410));
    const QString programDirectory = QFileInfo(QStringLiteral(QUORIX_CONFIGTOOL)).absolutePath();
    // Built with the same working and program directories that the child had, the locator yields
    // the exact candidate list the warning must name, in order and joined by a comma and a space.
    const LogConfigurationLocator locator(work.path(), programDirectory);
    const QString line =
        QStringLiteral("WARN  quorix.DeviceConfigurator.Main - no log configuration found (looked "
                       "for %1) - logging warnings to standard error\n")
            .arg(locator.candidates().join(QStringLiteral(", ")));
    QVERIFY2(run.err.contains(line), qPrintable(run.err));
}

void tst_ConfigtoolProgram::options_data() {
    QTest::addColumn<QStringList>("arguments");
    QTest::addColumn<bool>("valid");
    QTest::addColumn<QString>("language");
    QTest::addColumn<QString>("interfaces");
    QTest::addColumn<QString>("screenshot");
    QTest::addColumn<int>("waitMs");

    // With no options, the language, interfaces and screenshot stay empty and waitMs defaults to
    // 3000.
    QTest::newRow("none") << QStringList{} << true << QString() << QString() << QString() << 3000;
    QTest::newRow("all") << QStringList{"--language",   "zh_cn", "--interfaces", "lo,eth0",
                                        "--screenshot", "a.png", "--wait",       "500"}
                         << true << "zh_cn"
                         << "lo,eth0"
                         << "a.png" << 500;
    // Options that Qt itself understands must not be rejected as stray arguments.
    QTest::newRow("Qt's own options pass")
        << QStringList{"-platform", "offscreen", "-style=fusion", "-reverse"} << true << QString()
        << QString() << QString() << 3000;
    // In invalid rows the last four columns are never read, because options returns right after
    // checking the error string.
    QTest::newRow("negative wait") << QStringList{"--wait", "-1"} << false << QString() << QString()
                                   << QString() << 0;
    QTest::newRow("empty interfaces")
        << QStringList{"--interfaces", ""} << false << QString() << QString() << QString() << 0;
    QTest::newRow("stray argument") << QStringList{"unit"} << false << QString() << QString() << QString()
                                    << 0;
}

void tst_ConfigtoolProgram::options() {
    QFETCH(QStringList, arguments);
    QFETCH(bool, valid);
    ConfigtoolCommandLine commandLine;
    // parse expects the program name first, as in argv, so it is prepended to each row's
    // arguments.
    QCOMPARE(commandLine.parse(QStringList{"configtool"} + arguments), valid);
    if (!valid) {
        QVERIFY(!commandLine.errorString().isEmpty());
        return;
    }
    // QTEST compares the value with the column of that name in the current row.
    QTEST(commandLine.language(), "language");
    QTEST(commandLine.interfaces(), "interfaces");
    QTEST(commandLine.screenshot(), "screenshot");
    QTEST(commandLine.waitMs(), "waitMs");
}

void tst_ConfigtoolProgram::languageChoice_data() {
    QTest::addColumn<QStringList>("uiLanguages");
    QTest::addColumn<QString>("id");

    // Both the C locale and a list with no supported language fall back to en_us.
    QTest::newRow("C locale") << QStringList{"C"} << "en_us";
    // de-AT still selects de_de. The first entry with a catalogue wins, so in the next row fr-FR
    // is passed over for it-IT, ahead of de-DE.
    QTest::newRow("German") << QStringList{"de-AT", "en-US"} << "de_de";
    QTest::newRow("first with a catalogue") << QStringList{"fr-FR", "it-IT", "de-DE"} << "it_it";
    // zh-Hans-CN, which carries a script subtag, still leads to zh_cn.
    QTest::newRow("Chinese") << QStringList{"zh-Hans-CN"} << "zh_cn";
    QTest::newRow("none") << QStringList{"fr-FR", "ja-JP"} << "en_us";
}

void tst_ConfigtoolProgram::languageChoice() {
    QFETCH(QStringList, uiLanguages);
    QTEST(ConfigtoolCommandLine::languageFor(uiLanguages), "id");
}

void tst_ConfigtoolProgram::catalogues_data() {
    QTest::addColumn<QString>("id");
    QTest::newRow("German") << "de_de";
    QTest::newRow("Chinese") << "zh_cn";
}

// The program has its own catalogue of the language and finds Qt's: it starts without a warning about
// either.
void tst_ConfigtoolProgram::catalogues() {
    QFETCH(QString, id);
    QTemporaryDir work;
    QVERIFY(work.isValid());
    // --wait 0 takes the screenshot without waiting. A catalogue that fails to load would show as
    // a "could not load" line on standard error.
    const Run run = runConfigtool({QStringLiteral("--language"), id, QStringLiteral("--screenshot"),
                                   work.filePath(QStringLiteral("configtool.png")), QStringLiteral("--wait"),
                                   QStringLiteral("0"), QStringLiteral("--interfaces"), QStringLiteral("lo")},
                                  work.path());
    QVERIFY2(run.exitCode == 0, qPrintable(run.err));
    QVERIFY2(!run.err.contains(QStringLiteral("could not load")), qPrintable(run.err));
}

void tst_ConfigtoolProgram::logConfigurationLookup_data() {
    // Each name listed in present gets its configuration file written before the lookup runs.
    QTest::addColumn<QStringList>("present"); // of "work", "program", "installed"
    QTest::addColumn<QString>("found");

    QTest::newRow("working directory first") << QStringList{"work", "program", "installed"} << "work";
    QTest::newRow("program directory") << QStringList{"program", "installed"} << "program";
    QTest::newRow("installed copy") << QStringList{"installed"} << "installed";
    QTest::newRow("none") << QStringList{} << QString();
}

// The working directory's settings, then the program's, then the installed share folder.
void tst_ConfigtoolProgram::logConfigurationLookup() {
    QFETCH(QStringList, present);
    QFETCH(QString, found);
    QTemporaryDir root;
    QVERIFY(root.isValid());
    const QString relative = QStringLiteral("settings/QuorixLogConfig.xml");
    // Lays out home, usr/bin and usr/share/quorix under the temporary root. Only home and usr/bin
    // reach the locator, so it must derive the installed candidate under usr/share/quorix from the
    // program directory.
    const QMap<QString, QString> places = {
        {QStringLiteral("work"), root.filePath(QStringLiteral("home/") + relative)},
        {QStringLiteral("program"), root.filePath(QStringLiteral("usr/bin/") + relative)},
        {QStringLiteral("installed"), root.filePath(QStringLiteral("usr/share/quorix/") + relative)}};
    for (const QString& place : present)
        QVERIFY(writeFile(places.value(place)));
    // home and usr/bin are created even in rows where no file lives there, so the locator always
    // gets existing directories.
    QVERIFY(QDir().mkpath(root.filePath(QStringLiteral("home"))));
    QVERIFY(QDir().mkpath(root.filePath(QStringLiteral("usr/bin"))));

    const LogConfigurationLocator locator(root.filePath(QStringLiteral("home")),
                                          root.filePath(QStringLiteral("usr/bin")));
    // The candidate list is the same in every row: working directory, then program directory, then
    // installed copy.
    QCOMPARE(locator.candidates(),
             (QStringList{places.value("work"), places.value("program"), places.value("installed")}));
    // In the none row, found is empty and places.value of an empty key returns an empty string, so
    // locate must return an empty string when no file exists.
    QCOMPARE(locator.locate(), places.value(found));
}

// The desktop menu's entry validates, is translated and names an icon that comes in both sizes.
void tst_ConfigtoolProgram::desktopEntry() {
    const QString validator = QStandardPaths::findExecutable(QStringLiteral("desktop-file-validate"));
    // A machine without the validator skips the test instead of failing it.
    if (validator.isEmpty())
        QSKIP("desktop-file-validate is missing (package desktop-file-utils)");
    const QDir desktop(QStringLiteral(QUORIX_DESKTOP_DIR));
    const QString entry = desktop.filePath(QStringLiteral("quorix-configtool.desktop"));
    QProcess process;
    // With the channels merged, a warning on either stream makes output non-empty and fails the
    // check below.
    process.setProcessChannelMode(QProcess::MergedChannels);
    process.start(validator, {entry});
    QVERIFY(process.waitForFinished(30000));
    const QString output = QString::fromLocal8Bit(process.readAll());
    QVERIFY2(process.exitStatus() == QProcess::NormalExit && process.exitCode() == 0, qPrintable(output));
    QVERIFY2(output.isEmpty(), qPrintable(output));

    QFile file(entry);
    QVERIFY(file.open(QIODevice::ReadOnly));
    // Lines are compared whole, so each required key must appear with exactly that value.
    const QStringList lines = QString::fromUtf8(file.readAll()).split(u'\n');
    for (const char* line : {"Exec=configtool", "Icon=quorix-configtool", "Categories=Network;Qt;"})
        QVERIFY2(lines.contains(QLatin1String(line)), line);
    // Each of the three languages needs a translated Name and Keywords, found as a line starting
    // with, for example, Name[zh_CN]=.
    for (const char* language : {"de", "it", "zh_CN"}) {
        for (const char* key : {"Name", "Keywords"}) {
            const QString prefix = QStringLiteral("%1[%2]=").arg(QLatin1String(key), QLatin1String(language));
            QVERIFY2(std::any_of(lines.cbegin(), lines.cend(),
                                 [&](const QString& line) { return line.startsWith(prefix); }),
                     qPrintable(prefix));
        }
    }
    // The icons lie beside the entry as quorix-configtool-48.png and quorix-configtool-256.png,
    // and each must be square at its named size.
    for (const int size : {48, 256}) {
        const QImage icon(desktop.filePath(QStringLiteral("quorix-configtool-%1.png").arg(size)));
        QCOMPARE(icon.size(), QSize(size, size));
    }
}

// The demo as a new user runs it: simulated units on loopback and a picture of configtool listing them;
// nothing it started stays behind.
void tst_ConfigtoolProgram::demoScript() {
    QUORIX_SKIP_IF_SEARCH_PORT_BUSY();
    QTemporaryDir work;
    QVERIFY(work.isValid());
    const QString picture = work.filePath(QStringLiteral("demo.png"));
    // The first simulated unit takes the address at index 10 of this test's loopback block; the
    // script gets it through --ip.
    const QString firstUnit = LoopbackBlock::forThisTest().address(10).toString();
    QProcess process;
    process.setWorkingDirectory(work.path());
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    environment.remove(QStringLiteral("DISPLAY"));
    environment.remove(QStringLiteral("WAYLAND_DISPLAY"));
    // Unlike runConfigtool, this also removes QT_QPA_PLATFORM, leaving the platform choice to the
    // script and the programs it starts.
    environment.remove(QStringLiteral("QT_QPA_PLATFORM"));
    process.setProcessEnvironment(environment);
    // The script runs from the source tree against the build directory, with two units starting at
    // firstUnit and a screenshot written to picture.
    process.start(QStringLiteral(QUORIX_SOURCE_DIR "/tools/configtool-demo"),
                  {QStringLiteral("--no-build"), QStringLiteral("--build-dir"),
                   QStringLiteral(QUORIX_BUILD_DIR), QStringLiteral("--units"), QStringLiteral("2"),
                   QStringLiteral("--ip"), firstUnit, QStringLiteral("--screenshot"), picture});
    QVERIFY(process.waitForFinished(60000));
    const QString out = QString::fromLocal8Bit(process.readAllStandardOutput());
    const QString err = QString::fromLocal8Bit(process.readAllStandardError());
    QVERIFY2(process.exitStatus() == QProcess::NormalExit && process.exitCode() == 0,
             qPrintable(QStringLiteral("exit code %1: ").arg(process.exitCode()) + out + err));
    // The script's ready line gives the unit count and the first unit's address.
    QVERIFY2(out.contains(QStringLiteral("ready: 2 units on %1").arg(firstUnit)), qPrintable(out));
    // Both units answered configtool's search.
    for (const QString& unit : {QStringLiteral("SIM1"), QStringLiteral("SIM2")})
        QVERIFY2((out + err).contains(QStringLiteral("search response received: %1").arg(unit)),
                 qPrintable(out + err));
    // The demo's picture must have the same window size as the screenshotAfterTheSearch picture.
    QCOMPARE(QImage(picture).size(), QSize(635, 410));
    QProcess pgrep;
    // pgrep -f matches whole command lines, and -- keeps the pattern from being read as an option.
    // The pattern needs a space or the end of the line after firstUnit, so a longer address
    // sharing its prefix does not match.
    pgrep.start(QStringLiteral("pgrep"),
                {QStringLiteral("-f"), QStringLiteral("--"), QStringLiteral("--ip %1( |$)").arg(firstUnit)});
    QVERIFY(pgrep.waitForFinished());
    // pgrep exits with 1 when nothing matches, meaning no process with that --ip address is still
    // running.
    QCOMPARE(pgrep.exitCode(), 1);
}

// QTEST_GUILESS_MAIN runs the tests under a QCoreApplication; windows are drawn only in the child
// processes.
QTEST_GUILESS_MAIN(tst_ConfigtoolProgram)
#include "tst_configtool_program.moc"
