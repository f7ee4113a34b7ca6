/*
 * Records one module's supervision samples into a ring buffer and writes them out as text. The
 * constructor subscribes to the application's status and measurement signals. Recording runs only
 * while both the enable flag and the module's supervision are on, and each new start clears the
 * buffer. Each measurement message is checked against the previous sequence number, gaps are
 * padded with zero samples, and then this module's samples are appended. An export writes a
 * two-line header and one line per sample in block-sized chunks, emitting progress that a slot may
 * answer with cancelExport; m_exporting keeps the samples in place until the walk ends.
 */
#include "datamonitoring/DataMonitoringModuleDataExporter.h"

#include "datamonitoring/DataMonitoringApplication.h"
#include "datamonitoring/DataMonitoringModule.h"
#include "device/Device.h"

#include "logtap/Log4CxxPrintWrapper.h"

#include <QFile>
#include <QFileInfo>
#include <QSaveFile>

#include <charconv>
#include <memory>
#include <vector>

using log4cxx::Level;
using log4cxx::Log4CxxPrintWrapper;
namespace mon = common_messages::monitoring;

namespace quorix::Application {

namespace {

// Samples are formatted into a block of this size, which is written once it is nearly full instead
// of once per line.
constexpr int kBlockSize = 64 * 1024;
// "65535;65535\n"
constexpr int kMaxLineLength = 12;
// Progress is signalled at most every this many samples, so small exports do not flood slots with
// signals; writeSamples derives the actual step from this value.
constexpr int kMinProgressStep = 8192;

// Display texts indexed by the raw channel setting values; textOf turns an index outside a table
// into "Invalid".
const char* const kFrequencyRanges[] = {"Low", "Medium Low", "Medium", "Medium High", "High"};
const char* const kSignalSmoothings[] = {"3", "10", "30", "100"};
const char* const kCrashAmplifications[] = {"35", "30", "25", "20", "15", "10", "5", "0"};

// The table size N comes from the array type. For example, textOf(kSignalSmoothings, 1) gives
// "10", while -1 or 4 give "Invalid".
template <size_t N>
QString textOf(const char* const (&texts)[N], int value) {
    return QLatin1String(value >= 0 && size_t(value) < N ? texts[value] : "Invalid");
}

// Six significant digits in the shortest form: 12.5 gives "12.5", and 0.1234567 gives "0.123457".
QString percentText(double percent) {
    return QString::number(percent, 'g', 6);
}

// A quint16 has at most five decimal digits, so five bytes of room always suffice. Returns the
// position just past the last digit, where the caller continues writing.
char* appendNumber(char* out, quint16 value) {
    return std::to_chars(out, out + 5, value).ptr;
}

// A short write sets no error (a full disk, a file size limit); writing the rest brings the system's
// reason into the file's error state.
bool writeAll(QFileDevice& file, const char* data, qint64 length) {
    while (length > 0) {
        const qint64 written = file.write(data, length);
        // A write of zero or -1 bytes ends the loop and leaves the file's error state for the
        // caller to report.
        if (written <= 0)
            return false;
        data += written;
        length -= written;
    }
    return file.error() == QFileDevice::NoError;
}

} // namespace

// Recording is enabled by default, so it starts at once when supervision is already running;
// otherwise onStatusChanged starts it later. The sequence-number rate limiter joins the device's
// log budget only when the application has a device.
DataMonitoringModuleDataExporter::DataMonitoringModuleDataExporter(DataMonitoringModule* module,
                                                                   QObject* parent, int capacity)
    : QObject(parent)
    , m_module(module)
    , m_buffer(capacity)
    , m_recording(module->isSupervisionStarted()) {
    const DataMonitoringApplication* application = module->monitoringApplication();
    if (Device* device = application->device())
        device->logBudget().attach({&m_sequenceLog});
    connect(application, &DataMonitoringApplication::statusChanged, this,
            &DataMonitoringModuleDataExporter::onStatusChanged);
    connect(application, &DataMonitoringApplication::measurementDataReceived, this,
            &DataMonitoringModuleDataExporter::onMeasurementDataReceived);
}

DataMonitoringModuleDataExporter::~DataMonitoringModuleDataExporter() = default;

const log4cxx::LoggerPtr& DataMonitoringModuleDataExporter::getLogger() {
    static const log4cxx::LoggerPtr logger =
        log4cxx::Logger::getLogger("quorix.Application.DataMonitoringModuleDataExporter");
    return logger;
}

// One-based for log lines and the title: module id 0 prints as module 1.
int DataMonitoringModuleDataExporter::moduleNumber() const {
    return int(m_module->moduleId()) + 1;
}

void DataMonitoringModuleDataExporter::setRecordingEnabled(bool enabled) {
    if (enabled == m_recordingEnabled)
        return;
    m_recordingEnabled = enabled;
    // an export in progress reads the samples; it frees them when it is done
    if (!enabled && !m_exporting)
        m_buffer.release();
    // Recording resumes only if supervision is running at this moment; otherwise the next status
    // change decides.
    setRecording(enabled && m_module->isSupervisionStarted());
}

void DataMonitoringModuleDataExporter::onStatusChanged() {
    setRecording(m_recordingEnabled && m_module->isSupervisionStarted());
}

void DataMonitoringModuleDataExporter::setRecording(bool recording) {
    if (recording == m_recording)
        return;
    // A new recording empties the buffer but keeps its storage. It also marks the next message as
    // the first, so that message's sequence number is taken without a gap check.
    if (recording) {
        m_buffer.clear();
        m_firstMessage = true;
        m_lastSequenceNumber = 0;
    }
    m_recording = recording;
}

// Each message is compared with the previous sequence number before its samples are appended, so
// missing messages show up as zero samples at their place in the timeline.
void DataMonitoringModuleDataExporter::onMeasurementDataReceived(const mon::CMeasurementData& data) {
    if (!m_recording)
        return;
    const quint32 sequenceNumber = data.sequenceNumber;
    // The first message after a start has no predecessor to compare with.
    if (m_firstMessage) {
        m_firstMessage = false;
    } else if (sequenceNumber == m_lastSequenceNumber) {
        // a duplicated datagram: its samples are recorded already
        logRestart(sequenceNumber);
        return;
    } else {
        fillGap(sequenceNumber, data.samplesPerMessage);
    }
    // Stored only for messages whose samples are recorded; a duplicate returns above and keeps the
    // old value.
    m_lastSequenceNumber = sequenceNumber;

    // Each message carries samples for both modules; this exporter takes only the columns of its
    // own module.
    const bool second = m_module->moduleId() == Enums::MODULE2;
    const auto& samples = data.samples;
    // sampleCount is clamped to the array capacity, so a larger count in the message cannot read
    // past the samples.
    const int count = qMin(int(data.sampleCount), int(common_types::monitoring::MONITORING_SAMPLE_CAPACITY));
    for (int i = 0; i < count; ++i) {
        if (second)
            m_buffer.append({samples.getAEModule2(size_t(i)), samples.getCrashModule2(size_t(i))});
        else
            m_buffer.append({samples.getAEModule1(size_t(i)), samples.getCrashModule1(size_t(i))});
    }
}

void DataMonitoringModuleDataExporter::fillGap(quint32 sequenceNumber, quint16 samplesPerMessage) {
    // The wrap from 0xFFFFFFFF to 0 is contiguous; a negative gap is a restarted counter.
    const qint32 gap = qint32(sequenceNumber - m_lastSequenceNumber - 1);
    // Traced: last 10 and new 13 give a gap of 2; last 0xFFFFFFFF and new 0 give 0 through
    // unsigned wraparound; last 500 and new 3 give -498.
    if (gap == 0)
        return;
    if (gap < 0) {
        logRestart(sequenceNumber);
        return;
    }
    // Computed in 64 bits so the product cannot overflow: 2 missing messages of 100 samples each
    // give 200 zeros.
    const qint64 zeros = qint64(gap) * samplesPerMessage;
    if (zeros >= m_buffer.capacity()) {
        // Nothing recorded before would survive the zeros: start afresh instead of filling the buffer.
        logRestart(sequenceNumber);
        m_buffer.clear();
        return;
    }
    // Asked once per gap so the rate limiter counts it once, and both log branches below use the
    // same answer.
    const bool admitted = m_sequenceLog.admit(getLogger(), Level::getWarn());
    // The counters grow even when the log line is suppressed.
    ++m_gapCount;
    m_missingMessages += gap;
    // Without a samples-per-message count, the gap cannot be turned into a sample count, so it is
    // counted but nothing is inserted.
    if (samplesPerMessage == 0) {
        if (admitted)
            Log4CxxPrintWrapper::print(getLogger(), Level::getWarn(),
                                       "module %d: %u supervision message(s) missing before sequence number "
                                       "%u, not filled (samples per message unknown)",
                                       moduleNumber(), quint32(gap), sequenceNumber);
        return;
    }
    if (admitted)
        Log4CxxPrintWrapper::print(getLogger(), Level::getWarn(),
                                   "module %d: %u supervision message(s) missing before sequence number %u, "
                                   "%lld zero samples inserted",
                                   moduleNumber(), quint32(gap), sequenceNumber,
                                   static_cast<long long>(zeros));
    // The zeros stand in for the missing samples, so the export's time axis stays continuous.
    m_buffer.appendZeros(zeros);
}

void DataMonitoringModuleDataExporter::logRestart(quint32 sequenceNumber) {
    if (m_sequenceLog.admit(getLogger(), Level::getWarn()))
        Log4CxxPrintWrapper::print(getLogger(), Level::getWarn(),
                                   "module %d: sequence number %u after %u, no zero samples inserted",
                                   moduleNumber(), sequenceNumber, m_lastSequenceNumber);
}

// For example, module 1 gives "Module 1: AE, Crash (1000 Samples/s)", enclosed in double quotes.
QString DataMonitoringModuleDataExporter::titleLine() const {
    return QStringLiteral("\"Module %1: AE, Crash (%2 Samples/s)\"")
        .arg(moduleNumber())
        .arg(SAMPLES_PER_SECOND);
}

QString DataMonitoringModuleDataExporter::settingsLine() const {
    const mon::CMonitoringSet set = m_module->getCachedActiveSet();
    // Channel 1's settings are used when available, otherwise channel 2's. With neither, the
    // settings line is empty.
    const mon::ae::CAEChannelSettings* channel =
        set.isAEChannel1Available() ? set.getAEChannel1() : set.getAEChannel2();
    if (!channel)
        return QString();
    // An offset range of 0 prints as "Off", otherwise as a range such as "0..50".
    const int offsetRange = int(channel->getAEOffsetMaxValue());
    const QString ae =
        QStringLiteral("AE Amplification=%1 dB / AE Offset=%2 % / AE Offset Range=%3 % / AE Frequency "
                       "Range=%4 / AE Signal Smoothing=%5 Hz")
            .arg(QString::number(channel->getAEAmplification()), percentText(channel->getAEOffset()),
                 offsetRange == 0 ? QStringLiteral("Off") : QStringLiteral("0..%1").arg(offsetRange),
                 textOf(kFrequencyRanges, channel->getAEBandPass()),
                 textOf(kSignalSmoothings, channel->getAELowPass()));
    const QString crash = QStringLiteral("Crash Amplification=%1 dB / Crash Offset=%2 %")
                              .arg(textOf(kCrashAmplifications, channel->getCrashAmplification()),
                                   percentText(channel->getCrashOffset()));
    // Two quoted fields separated by ';', matching the two columns of the sample lines.
    return QLatin1Char('"') + ae + QStringLiteral("\";\"") + crash + QLatin1Char('"');
}

// Negative means every recorded sample; otherwise the smaller of the request and the size. For
// example, 500 requested of 300 recorded gives 300.
int DataMonitoringModuleDataExporter::exportedCount(int maxSamples) const {
    return maxSamples < 0 ? m_buffer.size() : std::min(maxSamples, m_buffer.size());
}

bool DataMonitoringModuleDataExporter::exportToFile(const QString& path, int maxSamples) {
    // A device or FIFO is written in place and never replaced; anything else is replaced atomically, so a
    // failure leaves the old file or nothing under that name.
    const QFileInfo target(path);
    const bool inPlace = target.exists() && !target.isFile() && !target.isDir();
    std::unique_ptr<QFileDevice> file;
    QSaveFile* saveFile = nullptr;
    if (inPlace) {
        file = std::make_unique<QFile>(path);
    } else {
        auto replacement = std::make_unique<QSaveFile>(path);
        // Without the fallback, a directory where no temporary file can be created makes open
        // fail, instead of writing straight into the target and losing the atomic replacement.
        replacement->setDirectWriteFallback(false);
        saveFile = replacement.get();
        file = std::move(replacement);
    }
    const QIODevice::OpenMode mode =
        inPlace ? QIODevice::WriteOnly | QIODevice::Truncate : QIODevice::WriteOnly;
    if (!file->open(mode)) {
        m_errorString = file->errorString();
        Log4CxxPrintWrapper::print(
            getLogger(), Level::getError(), "could not open export file \"%s\" for write  (error %d: %s)",
            qUtf8Printable(path), int(file->error()), qUtf8Printable(file->errorString()));
        return false;
    }
    const int total = exportedCount(maxSamples);
    if (!writeOpenFile(*file, path, total)) {
        // Discards the temporary file, so the target keeps its previous contents.
        if (saveFile)
            saveFile->cancelWriting();
        return false;
    }
    const bool committed =
        saveFile ? saveFile->commit() : (file->close(), file->error() == QFileDevice::NoError);
    if (!committed) {
        writeFailed(*file, path);
        return false;
    }
    // The final progress is emitted only after success; writeSamples never signals written ==
    // total.
    Q_EMIT exportProgressed(total, total);
    return true;
}

// The caller owns the file and keeps it open; nothing is replaced, closed or cancelled here.
bool DataMonitoringModuleDataExporter::exportToDevice(QFileDevice& file, const QString& name,
                                                      int maxSamples) {
    const int total = exportedCount(maxSamples);
    if (!writeOpenFile(file, name, total))
        return false;
    Q_EMIT exportProgressed(total, total);
    return true;
}

// Only sets a flag that writeSamples reads at its next progress point; outside an export it does
// nothing.
void DataMonitoringModuleDataExporter::cancelExport() {
    if (m_exporting)
        m_cancelled = true;
}

bool DataMonitoringModuleDataExporter::writeOpenFile(QFileDevice& file, const QString& path, int total) {
    if (!file.isWritable()) {
        m_errorString = tr("The file is not open for writing");
        Log4CxxPrintWrapper::print(getLogger(), Level::getError(), "export file \"%s\" is not writable",
                                   qUtf8Printable(path));
        return false;
    }
    // The flags frame the walk, so cancelExport and setRecordingEnabled called from a progress
    // slot see an export in progress. m_cancelled is reset so an earlier cancel cannot stop this
    // export.
    m_exporting = true;
    m_cancelled = false;
    const bool written = writeSamples(file, path, total);
    m_exporting = false;
    // A recording disabled during the export frees its samples now that the walk is over.
    if (!m_recordingEnabled)
        m_buffer.release();
    return written;
}

bool DataMonitoringModuleDataExporter::writeSamples(QFileDevice& file, const QString& path, int total) {
    // The header goes out in one write before any sample line.
    const QByteArray head = (titleLine() + QLatin1Char('\n') + settingsLine() + QLatin1Char('\n')).toUtf8();
    if (!writeAll(file, head.constData(), head.size())) {
        writeFailed(file, path);
        return false;
    }

    std::vector<char> block(kBlockSize);
    char* const begin = block.data();
    // A line is at most kMaxLineLength bytes, so any line started at or before limit still fits in
    // the block.
    char* const limit = begin + kBlockSize - kMaxLineLength;
    char* out = begin;
    // Resets out before writing, so the block is reused whatever the result.
    const auto writeBlock = [&] {
        const qint64 length = out - begin;
        out = begin;
        return writeAll(file, begin, length);
    };

    // About one signal per percent, but never fewer than kMinProgressStep samples apart: 900000
    // samples give a step of 9000, and 10000 samples give a step of 8192.
    const int progressStep = qMax(kMinProgressStep, total / 100);
    int written = 0;
    int nextProgress = progressStep;
    // The buffer's items, oldest first, in at most two contiguous runs. The written < total check
    // stops after the first total samples, even across the two spans.
    for (const RingBuffer<Sample>::Span& span : {m_buffer.firstSpan(), m_buffer.secondSpan()}) {
        for (const Sample* sample = span.data; sample != span.data + span.count && written < total;
             ++sample) {
            // The block is flushed only before a line, so the appends below need no bounds checks.
            if (out > limit && !writeBlock()) {
                writeFailed(file, path);
                return false;
            }
            out = appendNumber(out, sample->ae);
            *out++ = ';';
            out = appendNumber(out, sample->crash);
            *out++ = '\n';
            // The written < total test keeps the last sample from signalling here, because the
            // caller reports completion. Cancellation is checked only right after a progress
            // signal, where a slot could have called cancelExport.
            if (++written == nextProgress && written < total) {
                Q_EMIT exportProgressed(written, total);
                nextProgress += progressStep;
                if (m_cancelled) {
                    m_errorString = tr("Cancelled");
                    Log4CxxPrintWrapper::print(getLogger(), Level::getInfo(),
                                               "export to \"%s\" cancelled after %d of %d samples",
                                               qUtf8Printable(path), written, total);
                    return false;
                }
            }
        }
    }
    // Writes the partial last block; flush then pushes Qt's buffer to the device, so a failure is
    // seen here.
    if (!writeBlock() || !file.flush()) {
        writeFailed(file, path);
        return false;
    }
    return true;
}

void DataMonitoringModuleDataExporter::writeFailed(const QFileDevice& file, const QString& path) {
    m_errorString = file.errorString();
    Log4CxxPrintWrapper::print(getLogger(), Level::getWarn(),
                               "could not write to export file \"%s\" (error %d: %s)", qUtf8Printable(path),
                               int(file.error()), qUtf8Printable(file.errorString()));
}

} // namespace quorix::Application
