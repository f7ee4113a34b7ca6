#ifndef APPLICATION_DATAMONITORING_DATAMONITORINGMODULEDATAEXPORTER_H
#define APPLICATION_DATAMONITORING_DATAMONITORINGMODULEDATAEXPORTER_H

#include "QX5200Protocol/messages/DataMonitoring/CMeasurementData.h"
#include "application/application_export.h"
#include "datamonitoring/RingBuffer.h"

#include "logtap/LogRateLimiter.h"

#include <QObject>
#include <QString>

#include <log4cxx/logger.h>

class QFileDevice;

namespace quorix::Application {

class DataMonitoringModule;

// Records one module's supervision samples while its supervision runs and exports them into a text file:
// a title line, a settings line from the module's active set, then one "ae;crash" line per sample.
// The buffer is allocated by the first recorded sample; with recording disabled it holds no memory.
class APPLICATION_EXPORT DataMonitoringModuleDataExporter : public QObject {
    Q_OBJECT

public:
    struct Sample {
        quint16 ae = 0;
        quint16 crash = 0;
    };

    static constexpr int DEFAULT_CAPACITY = 900000;
    static constexpr int SAMPLES_PER_SECOND = 1000;

    // The module's application must exist: its status and measurement data are followed from here on.
    explicit DataMonitoringModuleDataExporter(DataMonitoringModule* module, QObject* parent = nullptr,
                                              int capacity = DEFAULT_CAPACITY);
    ~DataMonitoringModuleDataExporter() override;

    bool isRecording() const { return m_recording; }
    bool isRecordingEnabled() const { return m_recordingEnabled; }
    // Enabled by default. Disabling stops recording and frees the samples (at the end of an export in
    // progress); enabling while supervision runs starts a new recording.
    void setRecordingEnabled(bool enabled);
    bool canExport() const { return !m_buffer.isEmpty(); }
    // Writes the recorded samples to path, replacing a regular file atomically; false on any failure,
    // which leaves an existing regular file as it was.
    // maxSamples: the first ones only (all when negative).
    bool exportToFile(const QString& path, int maxSamples = -1);
    // Writes the recorded samples to file, open for writing and written where it stands (standard output,
    // for one); name is the file's name in the log lines. False on any failure.
    bool exportToDevice(QFileDevice& file, const QString& name, int maxSamples = -1);
    // Called from a slot of exportProgressed: the export stops, returns false and leaves no file behind
    // (a file written in place keeps what was written).
    void cancelExport();
    // Why the last export failed.
    QString errorString() const { return m_errorString; }

    const RingBuffer<Sample>& buffer() const { return m_buffer; }
    // Gaps in the sequence numbers seen since the exporter was built, and the messages they lacked.
    int gapCount() const { return m_gapCount; }
    qint64 missingMessages() const { return m_missingMessages; }

    // The file's first two lines, without their line feeds.
    QString titleLine() const;
    QString settingsLine() const;

Q_SIGNALS:
    void exportProgressed(int writtenSamples, int totalSamples);

private Q_SLOTS:
    void onStatusChanged();
    void onMeasurementDataReceived(const common_messages::monitoring::CMeasurementData& data);

private:
    void setRecording(bool recording);
    // Inserts the zeros standing for the messages missing before sequenceNumber and logs the gap; a gap
    // the buffer cannot hold empties it, as a restart does.
    void fillGap(quint32 sequenceNumber, quint16 samplesPerMessage);
    // The WARN line of a repeated or restarted sequence number.
    void logRestart(quint32 sequenceNumber);
    // The first total samples into an open file; frees the samples afterwards while recording is off.
    bool writeOpenFile(QFileDevice& file, const QString& path, int total);
    bool writeSamples(QFileDevice& file, const QString& path, int total);
    int exportedCount(int maxSamples) const;
    // Logs the failure and keeps it as the error string.
    void writeFailed(const QFileDevice& file, const QString& path);
    int moduleNumber() const;
    static const log4cxx::LoggerPtr& getLogger();

    DataMonitoringModule* m_module;
    RingBuffer<Sample> m_buffer;
    bool m_recordingEnabled = true;
    bool m_recording = false;
    // Set while writeSamples() walks the buffer, which a progress slot must not free meanwhile.
    bool m_exporting = false;
    bool m_cancelled = false;
    QString m_errorString;
    bool m_firstMessage = true;
    quint32 m_lastSequenceNumber = 0;
    int m_gapCount = 0;
    qint64 m_missingMessages = 0;
    log4cxx::helpers::LogRateLimiter m_sequenceLog{"supervision sequence numbers"};
};

} // namespace quorix::Application

#endif
