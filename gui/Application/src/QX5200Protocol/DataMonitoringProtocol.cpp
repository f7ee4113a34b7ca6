#include "QX5200Protocol/DataMonitoringProtocol.h"

#include "QX5200Protocol/QX5200Protocol.h"

#include "communication/DataMonitoring/ErrorStatusMessage.h"
#include "communication/DataMonitoring/MonitoringParametersMessage.h"
#include "communication/DataMonitoring/MonitoringSetMessage.h"
#include "communication/DataMonitoring/MonitoringStatusMessage.h"
#include "communication/DataMonitoring/SwitchActiveMonitoringSetMessage.h"

using quorix::Application::Enums;

namespace quorix::QX5200Protocol {

DataMonitoringProtocol::DataMonitoringProtocol(QObject* parent)
    : ISubProtocol(parent) {}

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

template <class Message>
void DataMonitoringProtocol::sendDefaultRequest(const char* operation) {
    QX5200Protocol* dispatcher = dispatcherFor(operation, getLogger());
    if (!dispatcher)
        return;
    Message message;
    message.setupCommonHeader(1, communication::REQUEST, 0, 0);
    emitTcpData(dispatcher->serializeMessage(message));
}

void DataMonitoringProtocol::requestActiveSet(Enums::MonitoringModule module) {
    QX5200Protocol* dispatcher = dispatcherFor("requestActiveSet", getLogger());
    if (!dispatcher)
        return;
    communication::DataMonitoring::MonitoringSetMessage message;
    message.getData().setActiveModule(Enums::mapFromLocalToTypes(module));
    message.setupCommonHeader(1, communication::REQUEST, 0, 0);
    emitTcpData(dispatcher->serializeMessage(message));
}

void DataMonitoringProtocol::sendActiveSet(const common_messages::monitoring::CMonitoringSet& set) {
    if (QX5200Protocol* dispatcher = dispatcherFor("sendActiveSet", getLogger()))
        emitTcpData(dispatcher->createMessage<communication::DataMonitoring::MonitoringSetMessage>(set));
}

void DataMonitoringProtocol::switchActiveSet(unsigned char setNumber, Enums::MonitoringModule module) {
    QX5200Protocol* dispatcher = dispatcherFor("switchActiveSet", getLogger());
    if (!dispatcher)
        return;
    communication::DataMonitoring::SwitchActiveMonitoringSetMessage message;
    message.setActiveSetNumber(setNumber);
    message.setAssignedModule(Enums::mapFromLocalToTypes(module));
    message.setupCommonHeader(1, communication::COMMAND, 0, 0);
    emitTcpData(dispatcher->serializeMessage(message));
}

void DataMonitoringProtocol::requestParameters() {
    sendDefaultRequest<communication::DataMonitoring::MonitoringParametersMessage>("requestParameters");
}

void DataMonitoringProtocol::sendParameters(
    const common_messages::monitoring::ae::CAEParameters& parameters) {
    if (QX5200Protocol* dispatcher = dispatcherFor("sendParameters", getLogger()))
        emitTcpData(dispatcher->createMessage<communication::DataMonitoring::MonitoringParametersMessage>(
            parameters));
}

void DataMonitoringProtocol::requestStatus() {
    sendDefaultRequest<communication::DataMonitoring::MonitoringStatusMessage>("requestStatus");
}

void DataMonitoringProtocol::sendStatus(const common_messages::monitoring::CMonitoringStatus& status) {
    if (QX5200Protocol* dispatcher = dispatcherFor("sendStatus", getLogger()))
        emitTcpData(
            dispatcher->createMessage<communication::DataMonitoring::MonitoringStatusMessage>(status));
}

void DataMonitoringProtocol::requestErrorStatus() {
    if (QX5200Protocol* dispatcher = dispatcherFor("requestErrorStatus", getLogger()))
        emitTcpData(dispatcher->createRequest<communication::DataMonitoring::ErrorStatusMessage>());
}

} // namespace quorix::QX5200Protocol
