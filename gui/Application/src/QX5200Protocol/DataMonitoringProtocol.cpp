/*
 * Implements the monitoring sub-protocol. Incoming records are relayed one-to-one as signals, and
 * outgoing records are built and handed on over TCP. Each sender first asks dispatcherFor for the
 * QX5200Protocol dispatcher and returns false when there is none. Otherwise it passes the
 * serialized bytes to emitTcpData, together with the operation name and this class's logger, and
 * returns that call's result. Requests built here get a common header with REQUEST and the set
 * switch gets COMMAND, while the send methods leave framing to the dispatcher's createMessage. Two
 * incoming paths are filtered: error answers and stored-set answers.
 */
#include "QX5200Protocol/DataMonitoringProtocol.h"

#include "QX5200Protocol/QX5200Protocol.h"

#include "communication/DataMonitoring/ErrorStatusMessage.h"
#include "communication/DataMonitoring/MonitoringParametersMessage.h"
#include "communication/DataMonitoring/MonitoringSetMessage.h"
#include "communication/DataMonitoring/MonitoringStatusMessage.h"
#include "communication/DataMonitoring/StoredMonitoringSetsMessage.h"
#include "communication/DataMonitoring/SwitchActiveMonitoringSetMessage.h"

using quorix::Application::Enums;

namespace quorix::QX5200Protocol {

DataMonitoringProtocol::DataMonitoringProtocol(QObject* parent)
    : ISubProtocol(parent) {}

// A function-local static: the logger is looked up once, on the first call, and the same pointer
// is returned after that. The language makes this initialisation thread-safe.
const log4cxx::LoggerPtr& DataMonitoringProtocol::getLogger() {
    static const log4cxx::LoggerPtr logger =
        log4cxx::Logger::getLogger("quorix.QX5200Protocol.DataMonitoringProtocol");
    return logger;
}

void DataMonitoringProtocol::processMessageActiveMonitoringSet(
    common_messages::monitoring::CMonitoringSet& message) {
    Q_EMIT activeSetReceived(message);
}

void DataMonitoringProtocol::processMessageMonitoringParameters(
    common_messages::monitoring::ae::CAEParameters& message) {
    Q_EMIT parametersReceived(message);
}

void DataMonitoringProtocol::processMessageMonitoringStatus(
    common_messages::monitoring::CMonitoringStatus& message) {
    Q_EMIT statusReceived(message);
}

void DataMonitoringProtocol::processMessageMonitoringErrorStatus(
    common_messages::monitoring::CErrorStatus& message) {
    Q_EMIT errorStatusReceived(message);
}

void DataMonitoringProtocol::processMessageMonitoringMeasurementData(
    common_messages::monitoring::CMeasurementData& message) {
    Q_EMIT measurementDataReceived(message);
}

void DataMonitoringProtocol::processMessageMonitoringSetupData(
    common_messages::monitoring::CSetupData& message) {
    Q_EMIT setupDataReceived(message);
}

// Only a refused set switch is reported. Error answers for any other sub type are dropped here,
// since those commands have answer records of their own.
void DataMonitoringProtocol::processErrorAnswer(quint16 subType) {
    if (subType == communication::SWITCH_ACTIVE_MONITORING_SET)
        Q_EMIT commandRefused(subType);
}

// Used by the requests whose record stays default-constructed. Only the common header is set, as a
// REQUEST; nothing in the payload is filled in.
template <class Message>
bool DataMonitoringProtocol::sendDefaultRequest(const char* operation) {
    QX5200Protocol* dispatcher = dispatcherFor(operation, getLogger());
    if (!dispatcher)
        return false;
    Message message;
    message.setupCommonHeader(1, communication::REQUEST, 0, 0);
    return emitTcpData(dispatcher->serializeMessage(message), operation, getLogger());
}

// Unlike the default requests, this record names which module's set is wanted, mapped from the
// application enum to the wire type.
bool DataMonitoringProtocol::requestActiveSet(Enums::MonitoringModule module) {
    QX5200Protocol* dispatcher = dispatcherFor("requestActiveSet", getLogger());
    if (!dispatcher)
        return false;
    communication::DataMonitoring::MonitoringSetMessage message;
    message.getData().setActiveModule(Enums::mapFromLocalToTypes(module));
    message.setupCommonHeader(1, communication::REQUEST, 0, 0);
    return emitTcpData(dispatcher->serializeMessage(message), "requestActiveSet", getLogger());
}

bool DataMonitoringProtocol::requestStoredSets(Enums::MonitoringModule module) {
    QX5200Protocol* dispatcher = dispatcherFor("requestStoredSets", getLogger());
    if (!dispatcher)
        return false;
    communication::DataMonitoring::StoredMonitoringSetsMessage message;
    message.getData().setModule(Enums::mapFromLocalToTypes(module));
    message.setupCommonHeader(1, communication::REQUEST, 0, 0);
    return emitTcpData(dispatcher->serializeMessage(message), "requestStoredSets", getLogger());
}

// The answer is dropped when it is not an answer with a record, such as the refusal from older
// firmware. It is also dropped when it names a module other than MODULE_1 or MODULE_2, so the
// mapping below only ever sees those two.
void DataMonitoringProtocol::processMessageStoredMonitoringSets(
    const communication::DataMonitoring::StoredMonitoringSetsMessage& message) {
    const uint8_t module = message.getData().getModule();
    if (!isAnswerWithRecord(*message.getHeaderPointer()) ||
        (module != common_types::monitoring::MODULE_1 && module != common_types::monitoring::MODULE_2))
        return;
    // The module is cast back to the wire enum for mapping, and sets() is reduced to plain numbers
    // by numbersOf before emitting.
    Q_EMIT storedSetsReceived(Enums::mapFromTypesToLocal(common_types::monitoring::TModuleAssignment(module)),
                              numbersOf(message.getData().sets()));
}

// createMessage builds the framed record from the given set; no common header is set up here,
// unlike the request builders.
bool DataMonitoringProtocol::sendActiveSet(const common_messages::monitoring::CMonitoringSet& set) {
    QX5200Protocol* dispatcher = dispatcherFor("sendActiveSet", getLogger());
    return dispatcher &&
           emitTcpData(dispatcher->createMessage<communication::DataMonitoring::MonitoringSetMessage>(set),
                       "sendActiveSet", getLogger());
}

// The command carries both the set number and the module. The unit sends no answer record for it,
// so a refusal arrives through processErrorAnswer and commandRefused.
bool DataMonitoringProtocol::switchActiveSet(unsigned char setNumber, Enums::MonitoringModule module) {
    QX5200Protocol* dispatcher = dispatcherFor("switchActiveSet", getLogger());
    if (!dispatcher)
        return false;
    communication::DataMonitoring::SwitchActiveMonitoringSetMessage message;
    message.setActiveSetNumber(setNumber);
    message.setAssignedModule(Enums::mapFromLocalToTypes(module));
    message.setupCommonHeader(1, communication::COMMAND, 0, 0);
    return emitTcpData(dispatcher->serializeMessage(message), "switchActiveSet", getLogger());
}

bool DataMonitoringProtocol::requestParameters() {
    return sendDefaultRequest<communication::DataMonitoring::MonitoringParametersMessage>(
        "requestParameters");
}

bool DataMonitoringProtocol::sendParameters(
    const common_messages::monitoring::ae::CAEParameters& parameters) {
    QX5200Protocol* dispatcher = dispatcherFor("sendParameters", getLogger());
    return dispatcher &&
           emitTcpData(dispatcher->createMessage<communication::DataMonitoring::MonitoringParametersMessage>(
                           parameters),
                       "sendParameters", getLogger());
}

bool DataMonitoringProtocol::requestStatus() {
    return sendDefaultRequest<communication::DataMonitoring::MonitoringStatusMessage>("requestStatus");
}

bool DataMonitoringProtocol::sendStatus(const common_messages::monitoring::CMonitoringStatus& status) {
    QX5200Protocol* dispatcher = dispatcherFor("sendStatus", getLogger());
    return dispatcher &&
           emitTcpData(
               dispatcher->createMessage<communication::DataMonitoring::MonitoringStatusMessage>(status),
               "sendStatus", getLogger());
}

// Uses the dispatcher's createRequest instead of sendDefaultRequest; like the other senders, it
// ends in emitTcpData.
bool DataMonitoringProtocol::requestErrorStatus() {
    QX5200Protocol* dispatcher = dispatcherFor("requestErrorStatus", getLogger());
    return dispatcher &&
           emitTcpData(dispatcher->createRequest<communication::DataMonitoring::ErrorStatusMessage>(),
                       "requestErrorStatus", getLogger());
}

} // namespace quorix::QX5200Protocol
