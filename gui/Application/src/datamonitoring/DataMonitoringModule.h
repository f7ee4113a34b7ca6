#ifndef APPLICATION_DATAMONITORING_DATAMONITORINGMODULE_H
#define APPLICATION_DATAMONITORING_DATAMONITORINGMODULE_H

#include "QX5200Protocol/DataMonitoringProtocol.h"
#include "QX5200Protocol/messages/DataMonitoring/CMonitoringSet.h"
#include "QX5200Protocol/messages/common/Enums.h"
#include "application/application_export.h"

#include "logtap/LogRateLimiter.h"

#include <QList>
#include <QMutex>
#include <QObject>
#include <QPointer>

#include <memory>

class QFileDevice;

#include <log4cxx/logger.h>

namespace quorix::Application {

class DataMonitoringApplication;
class DataMonitoringModuleDataExporter;

// One monitoring module of a unit: its cached active set, the set operations under its id, and the
// recording and export of its supervision data.
class APPLICATION_EXPORT DataMonitoringModule : public QObject {
    Q_OBJECT

public:
    DataMonitoringModule(Enums::MonitoringModule moduleId, DataMonitoringApplication* application);
    ~DataMonitoringModule() override;

    Enums::MonitoringModule moduleId() const { return m_moduleId; }
    DataMonitoringApplication* monitoringApplication() const { return m_application; }
    QX5200Protocol::DataMonitoringProtocol* protocol() const { return m_protocol; }

    // Null is accepted and leaves the module without a protocol.
    void setProtocol(QX5200Protocol::DataMonitoringProtocol* protocol);

    common_messages::monitoring::CMonitoringSet getCachedActiveSet() const;
    // The numbers of the sets the unit has stored for this module, ascending; empty while not known
    // (units of older firmware do not report them). Safe from any thread.
    QList<int> storedSets() const;
    bool sendActiveSet(const common_messages::monitoring::CMonitoringSet& set);
    bool switchActiveSet(quint8 setNumber);
    void requestCurrentStateAndData();
    // Whether the application's cached status reports this module started.
    bool isSupervisionStarted() const;

    // Whether supervision data is recorded for export; on by default. Off frees the recorded samples and
    // the recorder.
    void setRecordingEnabled(bool enabled);
    bool isRecordingEnabled() const;
    bool canExport() const;
    // The samples recorded for export so far (zeros standing for missing messages included).
    int recordedSamples() const;
    // maxSamples: the first ones only (all when negative).
    bool exportSupervisionData(const QString& path, int maxSamples = -1);
    // The same into an open file written where it stands, such as standard output; name is for the log.
    bool exportSupervisionData(QFileDevice& file, const QString& name, int maxSamples = -1);
    // From a slot of exportProgressed: the export in progress stops and fails, leaving no file.
    void cancelExport();
    // Why the last export failed.
    QString errorString() const { return m_errorString; }
    // For tests and benchmarks, which include the exporter's header from the sources; built on demand
    // while recording is off.
    DataMonitoringModuleDataExporter& dataExporter();

public Q_SLOTS:
    bool requestActiveSet();

Q_SIGNALS:
    void activeSetChanged(quorix::Application::Enums::MonitoringModule module);
    void storedSetsChanged(quorix::Application::Enums::MonitoringModule module);
    void activeSetReceived(const common_messages::monitoring::CMonitoringSet& set,
                           quorix::Application::Enums::MonitoringModule module);
    void exportProgressed(int writtenSamples, int totalSamples);

private Q_SLOTS:
    void onActiveSetReceived(const common_messages::monitoring::CMonitoringSet& set);
    void onStoredSetsReceived(quorix::Application::Enums::MonitoringModule module, const QList<int>& numbers);

private:
    // The protocol, or null after the ERROR line.
    QX5200Protocol::DataMonitoringProtocol* presentProtocol() const;
    static const log4cxx::LoggerPtr& getLogger();
    // Builds the exporter, recording as the module is set to.
    void createExporter();
    // The exporter, or null with the error string set when there is nothing to export.
    DataMonitoringModuleDataExporter* exporterWithSamples();
    // Keeps the exporter's error string of a failed export.
    bool exported(const DataMonitoringModuleDataExporter& exporter, bool written);

    const Enums::MonitoringModule m_moduleId;
    // Declared before the exporter, whose constructor connects to the application's signals.
    DataMonitoringApplication* const m_application;
    QPointer<QX5200Protocol::DataMonitoringProtocol> m_protocol;
    common_messages::monitoring::CMonitoringSet m_cachedActiveSet;
    mutable QMutex m_storedSetsMutex;
    QList<int> m_storedSets;
    // Present while recording is enabled (and where a test asked for it).
    std::unique_ptr<DataMonitoringModuleDataExporter> m_exporter;
    bool m_recordingEnabled = true;
    QString m_errorString;
    log4cxx::helpers::LogRateLimiter m_refusedLog{"refused active sets"};
};

} // namespace quorix::Application

#endif
