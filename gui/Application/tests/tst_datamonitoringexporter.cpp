/*
 * Qt tests of the per-module supervision data exporter, fed through MonitoringWire: deliverStatus
 * starts and stops supervision per module, and deliverData sends a measurement message with a
 * sequence number, samples per message, sample count and first AE value. A module's exporter
 * records samples while its supervision runs and recording is enabled. It fills sequence gaps with
 * zeros, drops repeats and appends restarts. It writes a header, a settings line and one line per
 * sample to a file. The tests read the buffer back as AE values and compare them with segments
 * built by expectedValues. They also check log lines, gap statistics and files on disk, including
 * unopenable paths, a file size limit and cancellation from a progress report.
 */
#include "MonitoringWire.h"
#include "datamonitoring/DataMonitoringModule.h"
#include "datamonitoring/DataMonitoringModuleDataExporter.h"
#include "testsupport/MemoryAppender.h"

#include <QDir>
#include <QFile>
#include <QLocale>
#include <QSaveFile>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTest>

#include <csignal>
#include <sys/resource.h>

#include <functional>
#include <memory>

using quorix::Application::DataMonitoringModule;
using quorix::Application::DataMonitoringModuleDataExporter;
using quorix::Application::Enums;
using Sample = DataMonitoringModuleDataExporter::Sample;
namespace types = common_types::monitoring;
using ChannelSetup = std::function<void(types::MonitoringSet&)>;
// Registered so a setup callable can travel through the settingsLine data table.
Q_DECLARE_METATYPE(ChannelSetup)

namespace {

const char* const kLogger = "quorix.Application.DataMonitoringModuleDataExporter";

// Copies the buffer's samples and keeps only their AE values, in buffer order.
QList<int> aeValues(const DataMonitoringModuleDataExporter& exporter) {
    QList<int> values;
    for (const Sample& sample : exporter.buffer().copyOut())
        values << sample.ae;
    return values;
}

// The AE values of module 1 that MonitoringWire::deliverData gives: for each entry n >= 0 the 32 samples
// of the message with first sample n, for n < 0 that many zeros.
QList<int> expectedValues(const QList<int>& segments) {
    QList<int> values;
    for (int segment : segments) {
        // Example: {1, -64, 33} gives 1..32, then 64 zeros, then 33..64, 128 values in all.
        for (int i = 0; i < (segment < 0 ? -segment : 32); ++i)
            values << (segment < 0 ? 0 : segment + i);
    }
    return values;
}

QByteArray readAll(const QString& path) {
    QFile file(path);
    // A marker instead of empty bytes when the file cannot be opened, so an unreadable file never
    // matches expected content.
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray("<unreadable>");
}

bool writeFile(const QString& path, const QByteArray& bytes) {
    QFile file(path);
    // True only when the file opened and every byte was written.
    return file.open(QIODevice::WriteOnly) && file.write(bytes) == bytes.size();
}

// Channel values rendered as kExampleLine, with offset 250 shown as 12.5 %; settingsLine rows
// change single fields from here.
types::ae::AEChannelSettings exampleChannel() {
    types::ae::AEChannelSettings channel;
    channel.setAEBandPass(types::ae::bpsMidHigh);
    channel.setAELowPass(types::ae::lps30Hz);
    channel.setCrashAmplification(types::ae::ca20DB);
    channel.setAEAmplification(12);
    channel.setAEOffsetRange(types::ae::of50perCent);
    channel.setAEOffset(250);
    channel.setCrashOffset(0);
    return channel;
}

// Expected settings line: AE settings and crash settings as two quoted fields separated by a
// semicolon.
const QString kExampleLine = QStringLiteral(
    "\"AE Amplification=12 dB / AE Offset=12.5 % / AE Offset Range=0..50 % / AE Frequency Range=Medium "
    "High / AE Signal Smoothing=30 Hz\";\"Crash Amplification=20 dB / Crash Offset=0 %\"");

} // namespace

class tst_DataMonitoringExporter : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void init() {
        m_log = quorix::testsupport::configureQuietLogging();
        m_wire = std::make_unique<MonitoringWire>();
    }

    void cleanup() { m_wire.reset(); }

    void gaps_data() {
        // segments use expectedValues' encoding; warning is the one expected WARN, or empty when
        // none is expected.
        QTest::addColumn<QList<quint32>>("sequenceNumbers");
        QTest::addColumn<int>("samplesPerMessage");
        QTest::addColumn<QList<int>>("segments");
        QTest::addColumn<QString>("warning");
        QTest::newRow("first message") << QList<quint32>{7} << 32 << QList<int>{1} << QString();
        // Messages 8 and 9 are missing: 2 × 32 = 64 zeros go between the two messages, and the
        // second message's values start at 33.
        QTest::newRow("7 then 10") << QList<quint32>{7, 10} << 32 << QList<int>{1, -64, 33}
                                   << "module 1: 2 supervision message(s) missing before sequence number 10, "
                                      "64 zero samples inserted";
        // A repeated number is dropped, so only the first message's samples remain.
        QTest::newRow("7 repeated") << QList<quint32>{7, 7} << 32 << QList<int>{1}
                                    << "module 1: sequence number 7 after 7, no zero samples inserted";
        // A lower number is taken as a restart and appended with no zeros.
        QTest::newRow("10 then 7") << QList<quint32>{10, 7} << 32 << QList<int>{1, 33}
                                   << "module 1: sequence number 7 after 10, no zero samples inserted";
        // 28125 missing messages would need 900000 zero samples, which the buffer cannot hold, so
        // only the second message remains and no gap is counted.
        QTest::newRow("gap the buffer cannot hold")
            << QList<quint32>{7, 7 + 28126} << 32 << QList<int>{33}
            << "module 1: sequence number 28133 after 7, no zero samples inserted";
        // 0xFFFFFFFF followed by 0 is consecutive across the 32-bit wrap: no zeros and no warning.
        QTest::newRow("wrap") << QList<quint32>{0xFFFFFFFF, 0} << 32 << QList<int>{1, 33} << QString();
        // With samples per message 0 the two missing messages are counted and reported, but no
        // zeros are inserted.
        QTest::newRow("samples per message unknown") << QList<quint32>{7, 10} << 0 << QList<int>{1, 33}
                                                     << "module 1: 2 supervision message(s) missing before "
                                                        "sequence number 10, not filled (samples per "
                                                        "message unknown)";
    }

    // Missing messages become zero samples with one WARN; repeats are dropped, restarts appended without
    // zeros, and a gap of at least the buffer's capacity restarts the recording.
    void gaps() {
        QFETCH(QList<quint32>, sequenceNumbers);
        QFETCH(int, samplesPerMessage);
        QFETCH(QList<int>, segments);
        QFETCH(QString, warning);
        // Starts supervision on module 1 only, so only module 1's exporter records.
        m_wire->deliverStatus(true, false);
        // Each message's first AE value continues from the previous one: 1, 33, 65 and so on.
        quint16 first = 1;
        for (quint32 sequenceNumber : sequenceNumbers) {
            m_wire->deliverData(sequenceNumber, quint16(samplesPerMessage), 32, first);
            first += 32;
        }
        const DataMonitoringModuleDataExporter& exporter = exporter1();
        QCOMPARE(aeValues(exporter), expectedValues(segments));
        const int warnings = m_log->countOn(kLogger);
        QCOMPARE(warnings, warning.isEmpty() ? 0 : 1);
        if (!warning.isEmpty())
            QVERIFY2(m_log->contains("WARN", kLogger, warning.toStdString()), m_log->dump().c_str());
        // A gap is expected where zeros were inserted (more than two segments) or where the
        // warning reports missing messages; both kinds of row miss exactly 2 messages.
        const bool gap = segments.size() > 2 || (warning.contains(QLatin1String("missing")));
        QCOMPARE(exporter.gapCount(), gap ? 1 : 0);
        QCOMPARE(exporter.missingMessages(), gap ? qint64(2) : qint64(0));
    }

    // Jumping sequence numbers restart the recording each time instead of filling the whole buffer, and
    // their WARN lines are limited.
    void jumpingSequenceNumbers() {
        m_wire->deliverStatus(true, false);
        // Sequence 1, then 0x7FFFFFFF with 65535 samples per message: the gap is far beyond the
        // buffer, so only the second message (first value 500) remains.
        m_wire->deliverData(1, 65535);
        m_wire->deliverData(0x7FFFFFFF, 65535, 32, 500);
        QCOMPARE(aeValues(exporter1()), expectedValues({500}));
        quint32 sequenceNumber = 0;
        // 256 messages each 2^20 apart: every jump restarts the recording, so only the last
        // message (first value 255) stays and nothing counts as missing.
        for (int i = 0; i < 256; ++i)
            m_wire->deliverData(sequenceNumber += 1u << 20, 32, 32, quint16(i));
        QCOMPARE(aeValues(exporter1()), expectedValues({255}));
        QCOMPARE(exporter1().missingMessages(), qint64(0));
        const int lines = m_log->countOn(kLogger);
        // Each restart writes a WARN, but the rate limiter keeps the total within this bound.
        QVERIFY2(lines >= 1 && lines <= log4cxx::helpers::LogRateLimiter::DEFAULT_LINES_PER_SECOND * 2 + 2,
                 m_log->dump().c_str());
    }

    // The buffer is allocated by the first sample, not by a start; with recording off it never is.
    void recordingMemory() {
        DataMonitoringModule* module = m_wire->application.module1();
        // Start, stop, start: the exporter records, yet nothing is allocated until a sample
        // arrives.
        for (bool started : {true, false, true})
            m_wire->deliverStatus(started, false);
        QVERIFY(exporter1().isRecording());
        QVERIFY(!exporter1().buffer().isAllocated());
        m_wire->deliverData(1, 32);
        QVERIFY(exporter1().buffer().isAllocated());

        // Disabling recording frees the buffer and rules out export; a later stop, start and
        // sample still allocate nothing.
        module->setRecordingEnabled(false);
        QVERIFY(!module->isRecordingEnabled());
        QVERIFY(!exporter1().buffer().isAllocated());
        QVERIFY(!module->canExport());
        m_wire->deliverStatus(false, false);
        m_wire->deliverStatus(true, false);
        m_wire->deliverData(2, 32);
        QVERIFY(!exporter1().isRecording());
        QVERIFY(!exporter1().buffer().isAllocated());

        // enabled while supervision runs: a new recording starts
        module->setRecordingEnabled(true);
        QVERIFY(exporter1().isRecording());
        // The first message of the new recording: two samples, 30 and 31, and sequence 40 counts
        // no gap.
        m_wire->deliverData(40, 32, 2, 30);
        QCOMPARE(aeValues(exporter1()), QList<int>({30, 31}));
        QCOMPARE(exporter1().gapCount(), 0);
    }

    // Recording follows the cached status: a start clears, a stop keeps; module 2 reads its own arrays.
    void recordingFollowsStatus() {
        DataMonitoringModuleDataExporter& second = m_wire->application.module2()->dataExporter();
        // Data before any status is not recorded, so module 1 has nothing to export.
        m_wire->deliverData(1, 32);
        QVERIFY(!exporter1().canExport());
        m_wire->deliverStatus(true, true);
        m_wire->deliverData(2, 32, 2, 10);
        QCOMPARE(aeValues(exporter1()), QList<int>({10, 11}));
        const QList<Sample> module2 = second.buffer().copyOut();
        QCOMPARE(module2.size(), 2);
        // Module 2 samples come from its own AE and crash arrays, which differ from module 1's
        // values.
        QCOMPARE(int(module2.at(1).ae), 111);
        QCOMPARE(int(module2.at(1).crash), 1111);
        // Stopping module 1 keeps its samples and allows export; later data is not added to module
        // 1, while module 2 keeps recording up to 4 samples.
        m_wire->deliverStatus(false, true);
        m_wire->deliverData(3, 32, 2, 20);
        QCOMPARE(aeValues(exporter1()), QList<int>({10, 11}));
        QVERIFY(exporter1().canExport());
        QCOMPARE(second.buffer().size(), 4);
        // A new start clears module 1, so export is refused until samples arrive; module 2's
        // buffer is left as it was.
        m_wire->deliverStatus(true, true);
        QVERIFY(!exporter1().canExport());
        QCOMPARE(second.buffer().size(), 4);
        // a new start begins a new sequence: no gap against the old one
        m_wire->deliverData(40, 32, 1, 30);
        QCOMPARE(aeValues(exporter1()), QList<int>({30}));
        QCOMPARE(exporter1().gapCount(), 0);
    }

    void settingsLine_data() {
        QTest::addColumn<ChannelSetup>("setup");
        QTest::addColumn<bool>("german");
        QTest::addColumn<QString>("line");
        const ChannelSetup example = [](types::MonitoringSet& set) {
            set.setAEChannelConfigured(0, true);
            *set.getAEChannel(0) = exampleChannel();
        };
        QTest::newRow("example") << example << false << kExampleLine;
        // The German default locale must not change the line, decimal point included.
        QTest::newRow("example, German locale") << example << true << kExampleLine;
        // No configured AE channel gives an empty line.
        QTest::newRow("no AE channel") << ChannelSetup([](types::MonitoringSet&) {}) << false << QString();
        // With only channel 2 configured, its values are written in the same format.
        QTest::newRow("AE channel 2 only") << ChannelSetup([](types::MonitoringSet& set) {
            set.setAEChannelConfigured(1, true);
            *set.getAEChannel(1) = exampleChannel();
            set.getAEChannel(1)->setAEAmplification(30);
        }) << false << QString(kExampleLine).replace(QLatin1String("=12 dB"), QLatin1String("=30 dB"));
        // Offset range 0 % renders as Off, together with an offset of 0 %.
        QTest::newRow("offset range off")
            << ChannelSetup([](types::MonitoringSet& set) {
                   set.setAEChannelConfigured(0, true);
                   *set.getAEChannel(0) = exampleChannel();
                   set.getAEChannel(0)->setAEOffsetRange(types::ae::of0perCent);
                   set.getAEChannel(0)->setAEOffset(0);
               })
            << false
            << QString(kExampleLine)
                   .replace(QLatin1String("Offset=12.5 % / AE Offset Range=0..50"),
                            QLatin1String("Offset=0 % / AE Offset Range=Off"));
        // Codes outside the known tables render as Invalid, still followed by their unit.
        QTest::newRow("values beyond the tables")
            << ChannelSetup([](types::MonitoringSet& set) {
                   set.setAEChannelConfigured(0, true);
                   *set.getAEChannel(0) = exampleChannel();
                   set.getAEChannel(0)->setAEBandPass(9);
                   set.getAEChannel(0)->setAELowPass(7);
                   set.getAEChannel(0)->setCrashAmplification(200);
               })
            << false
            << QStringLiteral("\"AE Amplification=12 dB / AE Offset=12.5 % / AE Offset Range=0..50 % / AE "
                              "Frequency Range=Invalid / AE Signal Smoothing=Invalid Hz\";\"Crash "
                              "Amplification=Invalid dB / Crash Offset=0 %\"");
    }

    // The settings line comes from the module's cached set, in the C locale whatever the default.
    void settingsLine() {
        QFETCH(ChannelSetup, setup);
        QFETCH(bool, german);
        QFETCH(QString, line);
        types::MonitoringSet set;
        set.setActiveModule(0);
        setup(set);
        // Wire id 0 makes this module 1's cached set, which settingsLine reads.
        m_wire->deliver<communication::DataMonitoring::MonitoringSetMessage>(set);
        if (german)
            QLocale::setDefault(QLocale::German);
        const QString written = exporter1().settingsLine();
        // Restored before comparing, so a failing row cannot leave the German default for later
        // tests.
        QLocale::setDefault(QLocale::c());
        QCOMPARE(written, line);
    }

    // Nothing recorded: nothing to export and an existing file is left alone.
    void neverStarted() {
        QTemporaryDir dir;
        const QString path = dir.filePath(QStringLiteral("export.txt"));
        QVERIFY(writeFile(path, "old\n"));
        QVERIFY(!m_wire->application.module2()->canExport());
        QVERIFY(!m_wire->application.module2()->exportSupervisionData(path));
        QCOMPARE(m_wire->application.module2()->errorString(),
                 QStringLiteral("No supervision data has been recorded"));
        // The existing file keeps its content and the exporter logs nothing.
        QCOMPARE(readAll(path), QByteArray("old\n"));
        QCOMPARE(m_log->countOn(kLogger), 0);
    }

    void openFailure_data() {
        // A path naming a directory, and a file in a directory that does not exist;
        // QSaveFile::open fails on both.
        QTest::addColumn<QString>("relativePath");
        QTest::newRow("directory") << QStringLiteral("subdir");
        QTest::newRow("missing directory") << QStringLiteral("missing/export.txt");
    }

    void openFailure() {
        QFETCH(QString, relativePath);
        QTemporaryDir dir;
        QVERIFY(QDir(dir.path()).mkdir(QStringLiteral("subdir")));
        const QString path = dir.filePath(relativePath);
        // One message is recorded so the failure comes from opening rather than from an empty
        // buffer.
        recordMessages(1);
        // A QSaveFile on the same path supplies the error code and text the log line must contain.
        QSaveFile reference(path);
        QVERIFY(!reference.open(QIODevice::WriteOnly));
        QVERIFY(!m_wire->application.module1()->exportSupervisionData(path));
        const QString line = QStringLiteral("could not open export file \"%1\" for write  (error %2: %3)")
                                 .arg(path)
                                 .arg(int(reference.error()))
                                 .arg(reference.errorString());
        QVERIFY2(m_log->contains("ERROR", kLogger, line.toStdString()), m_log->dump().c_str());
        QCOMPARE(m_log->countOn(kLogger), 1);
    }

    // A full disk: false, one WARN, the previous file intact and no temporary file left.
    void fullDisk() {
        QTemporaryDir dir;
        const QString path = dir.filePath(QStringLiteral("export.txt"));
        QVERIFY(writeFile(path, "old\n"));
        // 500 messages of 32 samples, for the export to reach the lowered file size limit.
        recordMessages(500);
        rlimit saved = {};
        QCOMPARE(getrlimit(RLIMIT_FSIZE, &saved), 0);
        rlimit lowered = saved;
        // Writes past 100 KiB now fail; SIGXFSZ is ignored so the process gets a write error
        // instead of being terminated.
        lowered.rlim_cur = 100 * 1024;
        const auto previousHandler = std::signal(SIGXFSZ, SIG_IGN);
        QCOMPARE(setrlimit(RLIMIT_FSIZE, &lowered), 0);
        const bool exported = m_wire->application.module1()->exportSupervisionData(path);
        // Limit and handler are restored right after the export, so the checks below can read and
        // later tests can write normally.
        setrlimit(RLIMIT_FSIZE, &saved);
        std::signal(SIGXFSZ, previousHandler);
        QVERIFY(!exported);
        int warnings = 0;
        const std::string prefix = "could not write to export file \"" + path.toStdString() + "\" (error ";
        for (const auto& event : m_log->events()) {
            // rfind(prefix, 0) == 0 tests whether the message starts with prefix.
            if (event.logger == kLogger && event.level == "WARN" && event.message.rfind(prefix, 0) == 0) {
                ++warnings;
                // the system's reason, not "0: Unknown error"
                QVERIFY2(event.message.compare(prefix.size(), 2, "0:") != 0, event.message.c_str());
            }
        }
        QVERIFY2(warnings == 1, m_log->dump().c_str());
        QCOMPARE(m_log->countOn(kLogger), 1);
        QCOMPARE(readAll(path), QByteArray("old\n"));
        // Only the original file remains: no temporary file of the save is left behind.
        QCOMPARE(QDir(dir.path()).entryList(QDir::Files | QDir::Hidden | QDir::System),
                 QStringList{QStringLiteral("export.txt")});
    }

    // Recording switched off from a progress report: the export still writes every sample, then the
    // samples are freed.
    void recordingOffDuringExport() {
        DataMonitoringModule* module = m_wire->application.module1();
        recordMessages(500);
        // The slot runs on each progress report, during the export.
        QObject::connect(module, &DataMonitoringModule::exportProgressed, module,
                         [module] { module->setRecordingEnabled(false); });
        QTemporaryDir dir;
        const QString path = dir.filePath(QStringLiteral("export.txt"));
        QVERIFY(module->exportSupervisionData(path));
        // Header and settings line plus 500 × 32 = 16000 sample lines.
        QCOMPARE(readAll(path).count('\n'), 2 + 500 * 32);
        QVERIFY(!module->isRecordingEnabled());
        QVERIFY(!module->canExport());
    }

    // Cancelled from a progress report: false, the previous file intact, no temporary file left; the
    // next export writes everything.
    void cancelledFromProgress() {
        DataMonitoringModule* module = m_wire->application.module1();
        recordMessages(500);
        QTemporaryDir dir;
        const QString path = dir.filePath(QStringLiteral("export.txt"));
        QVERIFY(writeFile(path, "old\n"));
        // Cancels on the first progress report, which the log places after 8192 of the 16000
        // samples.
        const auto connection = QObject::connect(module, &DataMonitoringModule::exportProgressed, module,
                                                 [module] { module->cancelExport(); });
        QVERIFY(!module->exportSupervisionData(path));
        QObject::disconnect(connection);
        QCOMPARE(module->errorString(), QStringLiteral("Cancelled"));
        const QString line =
            QStringLiteral("export to \"%1\" cancelled after 8192 of 16000 samples").arg(path);
        QVERIFY2(m_log->contains("INFO", kLogger, line.toStdString()), m_log->dump().c_str());
        QCOMPARE(readAll(path), QByteArray("old\n"));
        QCOMPARE(QDir(dir.path()).entryList(QDir::Files | QDir::Hidden | QDir::System),
                 QStringList{QStringLiteral("export.txt")});

        // After disconnecting, a second export writes every line, so cancelling left the recorded
        // samples in place.
        QVERIFY(module->exportSupervisionData(path));
        QCOMPARE(readAll(path).count('\n'), 2 + 500 * 32);
    }

    // One sample beyond the capacity: the full buffer from the second sample on, with progress reports.
    void fullSizeExport() {
        DataMonitoringModuleDataExporter& exporter = m_wire->application.module2()->dataExporter();
        // Only module 2 is started; data is emitted straight through measurementDataReceived.
        m_wire->deliverStatus(false, true);
        common_messages::monitoring::CMeasurementData data;
        const int capacity = DataMonitoringModuleDataExporter::DEFAULT_CAPACITY;
        data.sampleCount = 32;
        int recorded = 0;
        // Feeds capacity + 1 samples in messages of up to 32; sample k, counted from 0, holds k %
        // 2000 and k % 1999, so the file must start at sample 1 once the oldest is dropped.
        for (quint32 sequenceNumber = 0; recorded <= capacity; ++sequenceNumber) {
            data.sequenceNumber = sequenceNumber;
            // The last message takes only the samples still needed, so recorded ends at exactly
            // capacity + 1 and the loop stops.
            data.sampleCount = quint16(qMin(32, capacity + 1 - recorded));
            for (int i = 0; i < data.sampleCount; ++i) {
                data.samples.setAEModule2(size_t(i), quint16((recorded + i) % 2000));
                data.samples.setCrashModule2(size_t(i), quint16((recorded + i) % 1999));
            }
            recorded += data.sampleCount;
            Q_EMIT m_wire->application.measurementDataReceived(data);
        }
        QTemporaryDir dir;
        const QString path = dir.filePath(QStringLiteral("module2.txt"));
        QSignalSpy progress(m_wire->application.module2(),
                            &quorix::Application::DataMonitoringModule::exportProgressed);
        QVERIFY(m_wire->application.module2()->exportSupervisionData(path));

        // A header naming module 2 and its rate, the settings line, then AE;Crash for samples 1 to
        // capacity.
        QByteArray expected = "\"Module 2: AE, Crash (1000 Samples/s)\"\n";
        expected += exporter.settingsLine().toUtf8() + '\n';
        for (int n = 1; n <= capacity; ++n)
            expected += QByteArray::number(n % 2000) + ';' + QByteArray::number(n % 1999) + '\n';
        const QByteArray written = readAll(path);
        QCOMPARE(written.size(), expected.size());
        QVERIFY(written == expected);

        // Progress values rise strictly, always against a total of capacity, end at capacity and
        // come between 2 and 101 times.
        QVERIFY(progress.size() >= 2 && progress.size() <= 101);
        int previous = 0;
        for (const QList<QVariant>& report : progress) {
            QVERIFY(report.at(0).toInt() > previous);
            QCOMPARE(report.at(1).toInt(), capacity);
            previous = report.at(0).toInt();
        }
        QCOMPARE(previous, capacity);
        // The export leaves the buffer full.
        QCOMPARE(exporter.buffer().size(), capacity);
    }

private:
    DataMonitoringModuleDataExporter& exporter1() { return m_wire->application.module1()->dataExporter(); }

    // Starts module 1 and delivers count consecutive messages of 32 samples, their first values
    // cycling through 1..800.
    void recordMessages(int count) {
        m_wire->deliverStatus(true, false);
        for (int n = 0; n < count; ++n)
            m_wire->deliverData(quint32(n), 32, 32, quint16(1 + n % 800));
    }

    // Captured log events of the current row, replaced in init.
    quorix::testsupport::MemoryAppenderPtr m_log;
    std::unique_ptr<MonitoringWire> m_wire;
};

QTEST_GUILESS_MAIN(tst_DataMonitoringExporter)
#include "tst_datamonitoringexporter.moc"
