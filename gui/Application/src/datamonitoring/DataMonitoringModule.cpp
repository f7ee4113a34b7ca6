/*
 * One monitoring module's view of the protocol: it filters the protocol's active-set and
 * stored-set signals by its module id, caches the results, and adds the id to the set requests it
 * forwards. It also owns the exporter that records supervision data. The exporter is built in the
 * constructor because recording starts enabled, and switching recording off hands it to
 * deleteLater. Exports go through exporterWithSamples and exported, which leave the reason for a
 * failure in m_errorString. Only the stored-set list is guarded by a mutex.
 */
#include "datamonitoring/DataMonitoringModule.h"

#include "datamonitoring/DataMonitoringApplication.h"
#include "datamonitoring/DataMonitoringModuleDataExporter.h"
#include "device/Device.h"

#include "logtap/Log4CxxPrintWrapper.h"

using log4cxx::Level;
using log4cxx::Log4CxxPrintWrapper;
using quorix::QX5200Protocol::DataMonitoringProtocol;
namespace mon = common_messages::monitoring;

namespace quorix::Application {

DataMonitoringModule::DataMonitoringModule(Enums::MonitoringModule moduleId,
                                           DataMonitoringApplication* application)
    : QObject(application)
    , m_moduleId(moduleId)
    , m_application(application) {
    // The cached set is tagged with this module before any set arrives, so copies handed out
    // before a reception still name the module.
    m_cachedActiveSet.setActiveModule(moduleId);
    // The application must not be null: it is dereferenced here.
    if (Device* device = application->device())
        device->logBudget().attach({&m_refusedLog});
    createExporter();
}

DataMonitoringModule::~DataMonitoringModule() = default;

const log4cxx::LoggerPtr& DataMonitoringModule::getLogger() {
    static const log4cxx::LoggerPtr logger =
        log4cxx::Logger::getLogger("quorix.Application.DataMonitoringModule");
    return logger;
}

// The old connections are dropped first, so setting the same protocol twice does not double the
// slot calls.
void DataMonitoringModule::setProtocol(DataMonitoringProtocol* protocol) {
    if (m_protocol) {
        disconnect(m_protocol, &DataMonitoringProtocol::activeSetReceived, this,
                   &DataMonitoringModule::onActiveSetReceived);
        disconnect(m_protocol, &DataMonitoringProtocol::storedSetsReceived, this,
                   &DataMonitoringModule::onStoredSetsReceived);
    }
    m_protocol = protocol;
    if (m_protocol) {
        connect(m_protocol, &DataMonitoringProtocol::activeSetReceived, this,
                &DataMonitoringModule::onActiveSetReceived);
        connect(m_protocol, &DataMonitoringProtocol::storedSetsReceived, this,
                &DataMonitoringModule::onStoredSetsReceived);
    }
}

DataMonitoringProtocol* DataMonitoringModule::presentProtocol() const {
    if (!m_protocol)
        Log4CxxPrintWrapper::print(getLogger(), Level::getError(), "protocol is not present");
    return m_protocol;
}

// A new exporter takes the module's current recording flag, and its progress signal is forwarded
// as the module's own.
void DataMonitoringModule::createExporter() {
    m_exporter = std::make_unique<DataMonitoringModuleDataExporter>(this);
    m_exporter->setRecordingEnabled(m_recordingEnabled);
    connect(m_exporter.get(), &DataMonitoringModuleDataExporter::exportProgressed, this,
            &DataMonitoringModule::exportProgressed);
}

// Creates the exporter on demand even while recording is off; createExporter then builds it with
// recording disabled.
DataMonitoringModuleDataExporter& DataMonitoringModule::dataExporter() {
    if (!m_exporter)
        createExporter();
    return *m_exporter;
}

void DataMonitoringModule::setRecordingEnabled(bool enabled) {
    if (enabled == m_recordingEnabled)
        return;
    m_recordingEnabled = enabled;
    if (!enabled) {
        // later: an export in progress may have called us from its progress signal; parented, so that
        // it goes with the module at the latest
        if (m_exporter) {
            m_exporter->setRecordingEnabled(false);
            m_exporter->setParent(this);
            // release() hands the exporter to the event loop. m_exporter is null from here, so
            // canExport() is false and recordedSamples() is 0 at once.
            m_exporter.release()->deleteLater();
        }
    } else if (m_exporter)
        m_exporter->setRecordingEnabled(true);
    else
        createExporter();
}

bool DataMonitoringModule::isRecordingEnabled() const {
    return m_recordingEnabled;
}

bool DataMonitoringModule::canExport() const {
    return m_exporter && m_exporter->canExport();
}

int DataMonitoringModule::recordedSamples() const {
    return m_exporter ? m_exporter->buffer().size() : 0;
}

mon::CMonitoringSet DataMonitoringModule::getCachedActiveSet() const {
    return m_cachedActiveSet;
}

QList<int> DataMonitoringModule::storedSets() const {
    // The list is copied under the lock, so the caller gets a snapshot that later receptions do
    // not alter.
    QMutexLocker locker(&m_storedSetsMutex);
    return m_storedSets;
}

bool DataMonitoringModule::sendActiveSet(const mon::CMonitoringSet& set) {
    DataMonitoringProtocol* protocol = presentProtocol();
    return protocol && protocol->sendActiveSet(set);
}

bool DataMonitoringModule::switchActiveSet(quint8 setNumber) {
    DataMonitoringProtocol* protocol = presentProtocol();
    return protocol && protocol->switchActiveSet(setNumber, m_moduleId);
}

bool DataMonitoringModule::requestActiveSet() {
    DataMonitoringProtocol* protocol = presentProtocol();
    return protocol && protocol->requestActiveSet(m_moduleId);
}

// The protocol calls' results are ignored.
void DataMonitoringModule::requestCurrentStateAndData() {
    if (!m_protocol) {
        Log4CxxPrintWrapper::print(getLogger(), Level::getWarn(),
                                   "could not request current state and data because protocol layer is not "
                                   "initialized");
        return;
    }
    m_protocol->requestActiveSet(m_moduleId);
    m_protocol->requestStoredSets(m_moduleId);
}

bool DataMonitoringModule::isSupervisionStarted() const {
    return m_application->cachedStatus().isStarted(m_moduleId);
}

DataMonitoringModuleDataExporter* DataMonitoringModule::exporterWithSamples() {
    if (canExport())
        return m_exporter.get();
    m_errorString = tr("No supervision data has been recorded");
    return nullptr;
}

// A successful export leaves any earlier error string in place.
bool DataMonitoringModule::exported(const DataMonitoringModuleDataExporter& exporter, bool written) {
    if (!written)
        m_errorString = exporter.errorString();
    return written;
}

// Switching recording off during an export deletes the exporter later, so it outlives the export.
bool DataMonitoringModule::exportSupervisionData(const QString& path, int maxSamples) {
    // A recording without samples fails before exportToFile is called, so the path is not touched.
    DataMonitoringModuleDataExporter* exporter = exporterWithSamples();
    return exporter && exported(*exporter, exporter->exportToFile(path, maxSamples));
}

bool DataMonitoringModule::exportSupervisionData(QFileDevice& file, const QString& name, int maxSamples) {
    DataMonitoringModuleDataExporter* exporter = exporterWithSamples();
    return exporter && exported(*exporter, exporter->exportToDevice(file, name, maxSamples));
}

void DataMonitoringModule::cancelExport() {
    if (m_exporter)
        m_exporter->cancelExport();
}

void DataMonitoringModule::onActiveSetReceived(const mon::CMonitoringSet& set) {
    // the record's number, so that a module number beyond both is ignored without an assertion line
    if (set.impl()->getActiveModule() != Enums::mapFromLocalToTypes(m_moduleId))
        return;
    // A refusal keeps the cached set, but activeSetReceived is still emitted below.
    const communication::MessageHeader* header = set.headerData();
    if (header && header->isErrorResponse()) {
        if (m_refusedLog.admit(getLogger(), Level::getWarn()))
            Log4CxxPrintWrapper::print(
                getLogger(), Level::getWarn(),
                "unit refused the active set of module %d (error response), cached set kept",
                int(m_moduleId) + 1);
    } else if (set != m_cachedActiveSet) {
        m_cachedActiveSet = set;
        Q_EMIT activeSetChanged(m_moduleId);
    }
    Q_EMIT activeSetReceived(set, m_moduleId);
}

void DataMonitoringModule::onStoredSetsReceived(Enums::MonitoringModule module, const QList<int>& numbers) {
    if (module != m_moduleId)
        return;
    {
        QMutexLocker locker(&m_storedSetsMutex);
        // An unchanged list returns early, without a signal.
        if (numbers == m_storedSets)
            return;
        m_storedSets = numbers;
    }
    // The signal is emitted after the lock is released, so a slot that calls storedSets() does not
    // wait on the mutex this method holds.
    Q_EMIT storedSetsChanged(m_moduleId);
}

} // namespace quorix::Application
