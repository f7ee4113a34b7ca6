/*
 * Caches the AE parameters, monitoring status and error status a unit reports through a
 * DataMonitoringProtocol and relays the protocol's signals to the front end. setProtocol moves six
 * protocol connections to the new protocol and hands the same protocol to both modules, whose set
 * signals the constructor forwards. Incoming values pass through receive(), which replaces a cache
 * only for a differing, non-error message and emits ...Changed before ...Received. The send and
 * request wrappers return false, after an ERROR line, while no protocol is set. Because m_protocol
 * is a QPointer, it reads null once the protocol object is destroyed.
 */
#include "datamonitoring/DataMonitoringApplication.h"

#include "datamonitoring/DataMonitoringModule.h"
#include "device/Device.h"

#include "logtap/Log4CxxPrintWrapper.h"

using log4cxx::Level;
using log4cxx::Log4CxxPrintWrapper;
using quorix::QX5200Protocol::DataMonitoringProtocol;
namespace mon = common_messages::monitoring;

namespace quorix::Application {

// The device becomes the QObject parent, so deleting the device deletes this application. A null
// device is accepted: the application then has no parent and the limiter is not attached.
DataMonitoringApplication::DataMonitoringApplication(Device* device)
    : QObject(device)
    , m_device(device) {
    // Both modules are children of this object and are deleted with it; nothing else deletes them.
    m_module1 = new DataMonitoringModule(Enums::MODULE1, this);
    m_module2 = new DataMonitoringModule(Enums::MODULE2, this);
    if (device)
        device->logBudget().attach({&m_refusedLog});
    // The module signals are re-emitted unchanged, with their module id, so a listener connects
    // here once for both modules.
    for (DataMonitoringModule* module : {m_module1, m_module2}) {
        connect(module, &DataMonitoringModule::activeSetReceived, this,
                &DataMonitoringApplication::activeSetReceived);
        connect(module, &DataMonitoringModule::activeSetChanged, this,
                &DataMonitoringApplication::activeSetChanged);
        connect(module, &DataMonitoringModule::storedSetsChanged, this,
                &DataMonitoringApplication::storedSetsChanged);
    }
}

DataMonitoringApplication::~DataMonitoringApplication() = default;

const log4cxx::LoggerPtr& DataMonitoringApplication::getLogger() {
    static const log4cxx::LoggerPtr logger =
        log4cxx::Logger::getLogger("quorix.Application.DataMonitoringApplication");
    return logger;
}

// Any value other than MODULE1 or MODULE2 takes the default branch, so callers must check for
// null.
DataMonitoringModule* DataMonitoringApplication::moduleById(Enums::MonitoringModule module) const {
    switch (module) {
    case Enums::MODULE1:
        return m_module1;
    case Enums::MODULE2:
        return m_module2;
    default:
        Log4CxxPrintWrapper::print(getLogger(), Level::getError(), "moduleById() module id (%d) is not valid",
                                   int(module));
        return nullptr;
    }
}

// The old connections are dropped before new ones are made. Setting the same protocol twice
// therefore leaves one connection per signal. Without the disconnects, each slot would run twice
// per message. If the old protocol was destroyed, the QPointer is null and the disconnects are
// skipped.
void DataMonitoringApplication::setProtocol(DataMonitoringProtocol* protocol) {
    if (m_protocol) {
        disconnect(m_protocol, &DataMonitoringProtocol::parametersReceived, this,
                   &DataMonitoringApplication::onParametersReceived);
        disconnect(m_protocol, &DataMonitoringProtocol::statusReceived, this,
                   &DataMonitoringApplication::onStatusReceived);
        disconnect(m_protocol, &DataMonitoringProtocol::errorStatusReceived, this,
                   &DataMonitoringApplication::onErrorStatusReceived);
        disconnect(m_protocol, &DataMonitoringProtocol::measurementDataReceived, this,
                   &DataMonitoringApplication::onMeasurementDataReceived);
        disconnect(m_protocol, &DataMonitoringProtocol::setupDataReceived, this,
                   &DataMonitoringApplication::onSetupDataReceived);
        disconnect(m_protocol, &DataMonitoringProtocol::commandRefused, this,
                   &DataMonitoringApplication::onCommandRefused);
    }
    m_protocol = protocol;
    if (m_protocol) {
        connect(m_protocol, &DataMonitoringProtocol::parametersReceived, this,
                &DataMonitoringApplication::onParametersReceived);
        connect(m_protocol, &DataMonitoringProtocol::statusReceived, this,
                &DataMonitoringApplication::onStatusReceived);
        connect(m_protocol, &DataMonitoringProtocol::errorStatusReceived, this,
                &DataMonitoringApplication::onErrorStatusReceived);
        connect(m_protocol, &DataMonitoringProtocol::measurementDataReceived, this,
                &DataMonitoringApplication::onMeasurementDataReceived);
        connect(m_protocol, &DataMonitoringProtocol::setupDataReceived, this,
                &DataMonitoringApplication::onSetupDataReceived);
        connect(m_protocol, &DataMonitoringProtocol::commandRefused, this,
                &DataMonitoringApplication::onCommandRefused);
    }
    // The modules get the same pointer even when it is null, so their requests then fail as well.
    m_module1->setProtocol(protocol);
    m_module2->setProtocol(protocol);
}

// Each protocol request's result is ignored. The modules follow the application's own three
// requests, each asking for its active set and stored sets.
void DataMonitoringApplication::requestCurrentStateAndData() {
    if (!m_protocol) {
        Log4CxxPrintWrapper::print(getLogger(), Level::getWarn(),
                                   "could not request current state and data because protocol layer is not "
                                   "initialized");
        return;
    }
    m_protocol->requestParameters();
    m_protocol->requestStatus();
    m_protocol->requestErrorStatus();
    m_module1->requestCurrentStateAndData();
    m_module2->requestCurrentStateAndData();
}

// Reads only the cached status, so the answer reflects the last status received and sends no
// query.
bool DataMonitoringApplication::isSetChangeAllowed(Enums::MonitoringModule module) const {
    return !m_cachedStatus.isSupervisionStarted(module);
}

mon::ae::CAEParameters DataMonitoringApplication::getCachedParameters() const {
    return m_cachedParameters;
}

mon::CMonitoringStatus DataMonitoringApplication::getCachedStatus() const {
    return m_cachedStatus;
}

mon::CErrorStatus DataMonitoringApplication::getCachedErrorStatus() const {
    return m_cachedErrorStatus;
}

// An invalid id still returns a set: module 1's, so callers cannot tell it apart from a valid
// request except by the log.
mon::CMonitoringSet DataMonitoringApplication::getCachedActiveSet(Enums::MonitoringModule module) const {
    if (const DataMonitoringModule* found = moduleById(module))
        return found->getCachedActiveSet();
    Log4CxxPrintWrapper::print(
        getLogger(), Level::getError(),
        "getCachedActiveSet(): module id (%d) is not valid => returning cached set for "
        "module 1",
        int(module));
    return m_module1->getCachedActiveSet();
}

DataMonitoringProtocol* DataMonitoringApplication::presentProtocol() const {
    if (!m_protocol)
        Log4CxxPrintWrapper::print(getLogger(), Level::getError(), "protocol is not present");
    return m_protocol;
}

// Each wrapper returns false without a protocol; otherwise it returns the protocol's own result.
bool DataMonitoringApplication::sendParameters(const mon::ae::CAEParameters& parameters) {
    DataMonitoringProtocol* protocol = presentProtocol();
    return protocol && protocol->sendParameters(parameters);
}

bool DataMonitoringApplication::sendActiveSet(const mon::CMonitoringSet& set) {
    DataMonitoringProtocol* protocol = presentProtocol();
    return protocol && protocol->sendActiveSet(set);
}

bool DataMonitoringApplication::sendStatus(const mon::CMonitoringStatus& status) {
    DataMonitoringProtocol* protocol = presentProtocol();
    return protocol && protocol->sendStatus(status);
}

// The protocol takes the set number first and the module second, the reverse of this method's
// order.
bool DataMonitoringApplication::switchActiveSet(Enums::MonitoringModule module, quint8 setNumber) {
    DataMonitoringProtocol* protocol = presentProtocol();
    return protocol && protocol->switchActiveSet(setNumber, module);
}

bool DataMonitoringApplication::requestParameters() {
    DataMonitoringProtocol* protocol = presentProtocol();
    return protocol && protocol->requestParameters();
}

bool DataMonitoringApplication::requestActiveSet(Enums::MonitoringModule module) {
    DataMonitoringProtocol* protocol = presentProtocol();
    return protocol && protocol->requestActiveSet(module);
}

bool DataMonitoringApplication::requestStatus() {
    DataMonitoringProtocol* protocol = presentProtocol();
    return protocol && protocol->requestStatus();
}

bool DataMonitoringApplication::requestErrorStatus() {
    DataMonitoringProtocol* protocol = presentProtocol();
    return protocol && protocol->requestErrorStatus();
}

// An error response leaves the cache untouched. An equal message emits no change signal. The
// received signal is emitted in every case. For example, a status identical to m_cachedStatus
// emits only statusReceived, and a new one emits statusChanged, then statusReceived. The warning
// is printed only when m_refusedLog admits it.
template <class Message>
void DataMonitoringApplication::receive(const Message& message, Message& cache, const char* what,
                                        void (DataMonitoringApplication::*changed)(),
                                        void (DataMonitoringApplication::*received)(const Message&)) {
    const communication::MessageHeader* header = message.headerData();
    if (header && header->isErrorResponse()) {
        if (m_refusedLog.admit(getLogger(), Level::getWarn()))
            Log4CxxPrintWrapper::print(getLogger(), Level::getWarn(),
                                       "unit refused %s (error response), cached value kept", what);
    } else if (message != cache) {
        // The cache is assigned before the change signal, so a slot calling getCached... already
        // sees the new value.
        cache = message;
        Q_EMIT(this->*changed)();
    }
    // Emitted for error responses too, so a listener that must ignore refusals has to check the
    // message header itself.
    Q_EMIT(this->*received)(message);
}

void DataMonitoringApplication::onParametersReceived(const mon::ae::CAEParameters& parameters) {
    receive(parameters, m_cachedParameters, "parameters", &DataMonitoringApplication::parametersChanged,
            &DataMonitoringApplication::parametersReceived);
}

void DataMonitoringApplication::onStatusReceived(const mon::CMonitoringStatus& status) {
    receive(status, m_cachedStatus, "status", &DataMonitoringApplication::statusChanged,
            &DataMonitoringApplication::statusReceived);
}

void DataMonitoringApplication::onErrorStatusReceived(const mon::CErrorStatus& errorStatus) {
    receive(errorStatus, m_cachedErrorStatus, "error status", &DataMonitoringApplication::errorStatusChanged,
            &DataMonitoringApplication::errorStatusReceived);
}

// Measurement and setup data are not cached; they are only passed on.
void DataMonitoringApplication::onMeasurementDataReceived(const mon::CMeasurementData& data) {
    Q_EMIT measurementDataReceived(data);
}

void DataMonitoringApplication::onSetupDataReceived(const mon::CSetupData& data) {
    Q_EMIT setupDataReceived(data);
}

// The log line may be suppressed by the limiter, but the signal is always emitted.
void DataMonitoringApplication::onCommandRefused() {
    if (m_refusedLog.admit(getLogger(), Level::getWarn()))
        Log4CxxPrintWrapper::print(getLogger(), Level::getWarn(),
                                   "the unit refused to switch the active monitoring set");
    Q_EMIT activeSetSwitchRefused();
}

} // namespace quorix::Application
