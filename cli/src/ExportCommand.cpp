/*
 * Implements the export subcommand. start checks the options and the target file, then
 * UnitCommand's openUnit connects and leads to unitConnected. m_phase moves from Waiting to
 * Recording when the module's supervision runs, and to Written once write has run. The m_waitStart
 * timer fails a wait that lasts too long, and the m_duration timer ends the recording. The module
 * holds the recorded samples, write hands them to the module's export for a file or standard
 * output, and m_progress shows each stage on stderr.
 */
#include "ExportCommand.h"

#include "ConnectedUnit.h"
#include "Output.h"
#include "TerminalProgress.h"

#include "datamonitoring/DataMonitoringApplication.h"
#include "datamonitoring/DataMonitoringModule.h"
#include "datamonitoring/DataMonitoringModuleDataExporter.h"
#include "device/Device.h"

#include <QCommandLineParser>
#include <QFile>
#include <QFileInfo>

#include <algorithm>
#include <csignal>

namespace quorix::Cli {

using Application::DataMonitoringApplication;
using Application::DataMonitoringModule;
using Application::DataMonitoringModuleDataExporter;
using Application::Enums;

namespace {

const QString STANDARD_OUTPUT = QStringLiteral("-");

} // namespace

ExportCommand::ExportCommand(QObject* parent)
    : UnitCommand(parent) {
    m_waitStart.setSingleShot(true);
    m_duration.setSingleShot(true);
    // This fires only if supervision never started in time. The detail gives the monitoring state
    // and whether the module reports started, numbering the module 1 or 2 the way --module takes
    // it.
    connect(&m_waitStart, &QTimer::timeout, this, [this] {
        const auto& status = m_module->monitoringApplication()->cachedStatus();
        fail(NotPossible,
             QStringLiteral("supervision of %1 did not start within %2 s")
                 .arg(moduleLabel())
                 .arg(m_waitStartS),
             QStringLiteral("monitoring state %1, module %2 %3")
                 .arg(common_messages::monitoring::monitoringStateToString(status.getState()))
                 .arg(Enums::toNumber(m_moduleId) + 1)
                 .arg(status.isStarted(m_moduleId) ? QLatin1String("started") : QLatin1String("stopped")));
    });
    // The duration ends the recording through write, the same path used by --samples, Ctrl-C and
    // supervision stopping.
    connect(&m_duration, &QTimer::timeout, this, &ExportCommand::write);
}

ExportCommand::~ExportCommand() = default;

QString ExportCommand::summary() const {
    return QStringLiteral("Record a module's supervision data into a file");
}

QString ExportCommand::arguments() const {
    return QStringLiteral("UNIT FILE [--module 1|2] [--duration S] [--samples N] [--wait-start S] [--force]");
}

QString ExportCommand::description() const {
    return QStringLiteral(
        "Connects to the unit, waits for the module's supervision to run and records its samples (AE and\n"
        "crash, 1000 per second) until --duration, --samples, Ctrl-C or the end of supervision, then writes\n"
        "them as the panel's export does: a title line, a settings line and one \"ae;crash\" line per\n"
        "sample. The file holds only what quorix recorded while connected; there is no history on the\n"
        "unit. With --samples the file holds exactly the first N samples. FILE \"-\" is standard output;\n"
        "an existing FILE is replaced only with --force. A bar on stderr shows the recording and the\n"
        "writing.\n"
        "UNIT is an IPv4 address, a MAC address, a serial number or a module name.");
}

QStringList ExportCommand::examples() const {
    return {QStringLiteral("quorix export SIM1 module1.txt --duration 60"),
            QStringLiteral("quorix export 10.0.0.5 - --module 2 --samples 32000 | gzip > module2.txt.gz")};
}

QList<QCommandLineOption> ExportCommand::options() const {
    return QList<QCommandLineOption>{
               {QStringLiteral("module"), QStringLiteral("The monitoring module, 1 or 2 (default 1)."),
                QStringLiteral("1|2")},
               {QStringLiteral("duration"),
                QStringLiteral("Record for S seconds (default 10 without --samples)."), QStringLiteral("S")},
               {QStringLiteral("samples"), QStringLiteral("Record N samples."), QStringLiteral("N")},
               {QStringLiteral("wait-start"),
                QStringLiteral("Wait at most S seconds for supervision to run (default 10; else exit 5)."),
                QStringLiteral("S")},
               {QStringLiteral("force"), QStringLiteral("Replace an existing FILE.")},
           } +
           UnitCommand::options();
}

void ExportCommand::start(const QStringList& positional, const QCommandLineParser& parser) {
    if (!expectArguments(positional, {QStringLiteral("UNIT"), QStringLiteral("FILE")}))
        return;
    // module starts at 1, so an absent --module means module 1.
    qint64 module = 1;
    if (!numberOption(parser, QStringLiteral("module"), 1, 2, &module) ||
        !numberOption(parser, QStringLiteral("duration"), 1, 24 * 3600, &m_durationS) ||
        !numberOption(parser, QStringLiteral("samples"), 1,
                      DataMonitoringModuleDataExporter::DEFAULT_CAPACITY, &m_samples) ||
        !numberOption(parser, QStringLiteral("wait-start"), 1, 3600, &m_waitStartS))
        return;
    m_moduleId = module == 1 ? Enums::MODULE1 : Enums::MODULE2;
    // With neither --duration nor --samples, the recording runs DEFAULT_DURATION_S. With both,
    // whichever is reached first ends it, since the timer and the sample count each call write.
    if (m_durationS == 0 && m_samples == 0)
        m_durationS = DEFAULT_DURATION_S;
    m_path = positional.at(1);
    if (m_path.isEmpty()) {
        usageError(QStringLiteral("FILE is empty"));
        return;
    }
    // "-" never counts as an existing file. Any other existing path needs --force, checked before
    // connecting so nothing is recorded first.
    if (m_path != STANDARD_OUTPUT && QFileInfo::exists(m_path) && !parser.isSet(QStringLiteral("force"))) {
        fail(Usage, QStringLiteral("%1 exists").arg(m_path),
             QStringLiteral("repeat with --force to replace it"));
        return;
    }
    m_progress = std::make_unique<TerminalProgress>(globalOptions().quiet, globalOptions().noProgress);
    m_progress->state(QStringLiteral("connecting"));
    openUnit(positional.constFirst(), parser);
}

// Ctrl-C while recording writes what has been recorded so far. Any other signal, or Ctrl-C in
// another phase, goes to UnitCommand.
void ExportCommand::interrupt(int signalNumber) {
    if (signalNumber == SIGINT && m_phase == Phase::Recording)
        write();
    else
        UnitCommand::interrupt(signalNumber);
}

void ExportCommand::unitConnected() {
    DataMonitoringApplication* application = unit()->device()->dataMonitoring();
    m_module = application->moduleById(m_moduleId);
    m_phase = Phase::Waiting;
    m_progress->state(
        QStringLiteral("waiting for supervision of module %1").arg(Enums::toNumber(m_moduleId) + 1));
    connect(application, &DataMonitoringApplication::statusChanged, this, &ExportCommand::onStatusChanged);
    connect(application, &DataMonitoringApplication::measurementDataReceived, this,
            &ExportCommand::onDataReceived);
    connect(m_module, &DataMonitoringModule::exportProgressed, this, [this](int written, int total) {
        m_progress->transfer(QStringLiteral("writing"), written, total, TerminalProgress::Quantity::Samples);
    });
    m_waitStart.start(int(m_waitStartS * 1000));
    // Called once directly because supervision may already be running, in which case no
    // statusChanged would start the recording.
    onStatusChanged();
}

void ExportCommand::stop() {
    m_waitStart.stop();
    m_duration.stop();
    if (m_progress)
        m_progress->finish();
    UnitCommand::stop();
}

void ExportCommand::onStatusChanged() {
    // Only two transitions matter: Waiting to Recording when supervision runs, which also starts
    // the duration timer, and Recording to write when supervision stops.
    const bool started = m_module->isSupervisionStarted();
    if (m_phase == Phase::Waiting && started) {
        m_phase = Phase::Recording;
        m_waitStart.stop();
        if (m_durationS > 0)
            m_duration.start(int(m_durationS * 1000));
    } else if (m_phase == Phase::Recording && !started) {
        write();
    }
}

void ExportCommand::onDataReceived() {
    if (m_phase != Phase::Recording)
        return;
    const qint64 recorded = m_module->recordedSamples();
    // The bar's target is --samples, or the duration times SAMPLES_PER_SECOND. With the 1000 per
    // second the description gives, --duration 60 aims at 60000 samples.
    const qint64 target =
        m_samples > 0 ? m_samples : m_durationS * DataMonitoringModuleDataExporter::SAMPLES_PER_SECOND;
    m_progress->transfer(QStringLiteral("recording"), recorded, target, TerminalProgress::Quantity::Samples);
    // More samples than --samples may have arrived by this point; write trims them.
    if (m_samples > 0 && recorded >= m_samples)
        write();
}

void ExportCommand::write() {
    // The phase guard makes write run once, whichever of the timer, the sample count, Ctrl-C or
    // supervision stopping calls it first.
    if (m_phase != Phase::Recording)
        return;
    m_phase = Phase::Written;
    m_duration.stop();
    // For example, --samples 32000 with 32500 recorded writes 32000 with limit 32000. With a
    // duration instead, limit -1 passes the whole recording.
    const int samples =
        m_samples > 0 ? std::min(int(m_samples), m_module->recordedSamples()) : m_module->recordedSamples();
    const int limit = m_samples > 0 ? int(m_samples) : -1;
    // An empty recording fails without writing anything.
    if (samples == 0) {
        fail(Failed, QStringLiteral("no samples recorded from %1").arg(moduleLabel()));
        return;
    }
    bool written = false;
    if (m_path == STANDARD_OUTPUT) {
        QFile out;
        // DontCloseHandle leaves descriptor 1 open when the QFile goes out of scope.
        written = out.open(STDOUT_FILENO, QIODevice::WriteOnly, QFileDevice::DontCloseHandle) &&
                  m_module->exportSupervisionData(out, QStringLiteral("standard output"), limit);
    } else {
        written = m_module->exportSupervisionData(m_path, limit);
    }
    // The bar is finished before any further message is printed.
    m_progress->finish();
    if (!written) {
        fail(Failed, QStringLiteral("%1 not written")
                         .arg(m_path == STANDARD_OUTPUT ? QStringLiteral("standard output") : m_path));
        return;
    }
    // The summary is a notice only for a file, since standard output carries the data itself.
    if (!globalOptions().quiet && m_path != STANDARD_OUTPUT)
        output().notice(QStringLiteral("quorix: export: %1 samples of %2 written to %3")
                            .arg(samples)
                            .arg(moduleLabel(), m_path));
    finish(Success);
}

QString ExportCommand::moduleLabel() const {
    return QStringLiteral("module %1 of %2").arg(Enums::toNumber(m_moduleId) + 1).arg(unit()->label());
}

} // namespace quorix::Cli
