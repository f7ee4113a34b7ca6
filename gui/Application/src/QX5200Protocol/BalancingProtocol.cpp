#include "QX5200Protocol/BalancingProtocol.h"

#include "QX5200Protocol/QX5200Protocol.h"

#include "communication/balancing/BalancingAdditionalIdentificationMessage.h"
#include "communication/balancing/BalancingheadPositionsMessage.h"
#include "communication/balancing/DiagnosisValuesMessage.h"
#include "communication/balancing/ModuleParametersMessage.h"
#include "communication/balancing/ModuleStateMessage.h"
#include "communication/balancing/RPMMessage.h"
#include "communication/balancing/SenderStateMessage.h"
#include "communication/balancing/SetMessage.h"
#include "communication/balancing/StatsMessage.h"
#include "communication/balancing/StatusMessage.h"
#include "communication/balancing/SwitchActiveSetMessage.h"
#include "communication/balancing/UnbalanceMessage.h"
#include "communication/balancing/XYValuesMessage.h"

#include "logtap/Log4CxxPrintWrapper.h"

using log4cxx::Level;
using log4cxx::Log4CxxPrintWrapper;
using quorix::Application::Plane;

namespace quorix::QX5200Protocol {

namespace {

// The plane of a received or requested record as the log shows it.
const char* planeText(unsigned plane) {
    switch (plane) {
    case quorix::types::PLANE_1:
        return "Plane1";
    case quorix::types::PLANE_2:
        return "Plane2";
    case quorix::types::PLANE_UNKNOWN:
        return "Unknown";
    default:
        return "Invalid";
    }
}

} // namespace

BalancingProtocol::BalancingProtocol(QObject* parent)
    : ISubProtocol(parent) {}

const log4cxx::LoggerPtr& BalancingProtocol::getLogger() {
    static const log4cxx::LoggerPtr logger =
        log4cxx::Logger::getLogger("quorix.QX5200Protocol.BalancingProtocol");
    return logger;
}

void BalancingProtocol::processMessageXYValues(common_messages::balancing::CXYValues& message) {
    Q_EMIT XYValueReceived(message);
}

void BalancingProtocol::processMessageUnbalance(common_messages::balancing::CUnbalance& message) {
    Q_EMIT unbalanceValueReceived(message);
}

void BalancingProtocol::processMessageStatus(common_messages::balancing::CStatus& message) {
    Q_EMIT statusValueReceived(message);
}

void BalancingProtocol::processMessageSenderState(common_messages::balancing::CSenderState& message) {
    Q_EMIT senderStateValueReceived(message);
}

void BalancingProtocol::processMessageRotationSpeed(common_messages::balancing::CRotationSpeed& message) {
    Q_EMIT rotationSpeedValueReceived(message);
}

void BalancingProtocol::processMessageDiagnosisValue(common_messages::balancing::CDiagnosisValues& message) {
    Q_EMIT diagnosisValueReceived(message);
}

void BalancingProtocol::processMessageBalancingSet(common_messages::balancing::CSet& message) {
    Q_EMIT setValueReceived(message);
}

void BalancingProtocol::processMessageModuleState(common_messages::balancing::CModuleState& message) {
    Q_EMIT moduleStateReceived(message);
}

void BalancingProtocol::processMessageModuleParameters(
    common_messages::balancing::CModuleParameters& message) {
    Q_EMIT moduleParametersValueReceived(message);
}

void BalancingProtocol::processMessageStrategyStat(common_messages::balancing::CStrategyStat& message) {
    Q_EMIT strategyStatReceived(message);
}

void BalancingProtocol::processMessageBalancingHeadPositions(
    common_messages::balancing::CBalancingHeadPositions& message) {
    Log4CxxPrintWrapper::print(getLogger(), Level::getTrace(), "weight positions received for %s",
                               planeText(message.impl()->getPlane()));
    Q_EMIT balancingHeadPositionsReceived(message);
}

void BalancingProtocol::processMessageAdditionalBalancingIdentificationData(
    common_messages::balancing::CBalAdditionalIdentification& message) {
    Q_EMIT additionalIdentificationDataReceived(message);
}

template <class Message>
bool BalancingProtocol::sendBareRequest(const char* operation) {
    QX5200Protocol* dispatcher = dispatcherFor(operation, getLogger());
    return dispatcher && emitTcpData(dispatcher->createRequest<Message>(), operation, getLogger());
}

bool BalancingProtocol::requestModuleState() {
    return sendBareRequest<communication::balancing::ModuleStateMessage>("requestModuleState");
}

bool BalancingProtocol::requestStatus() {
    return sendBareRequest<communication::balancing::StatusMessage>("requestStatus");
}

bool BalancingProtocol::requestRotationSpeed() {
    return sendBareRequest<communication::balancing::RPMMessage>("requestRotationSpeed");
}

bool BalancingProtocol::requestUnbalance() {
    return sendBareRequest<communication::balancing::UnbalanceMessage>("requestUnbalance");
}

bool BalancingProtocol::requestXYValues() {
    return sendBareRequest<communication::balancing::XYValuesMessage>("requestXYValues");
}

bool BalancingProtocol::requestModuleParameters() {
    return sendBareRequest<communication::balancing::ModuleParametersMessage>("requestModuleParameters");
}

bool BalancingProtocol::requestActiveSet() {
    return sendBareRequest<communication::balancing::SetMessage>("requestActiveSet");
}

bool BalancingProtocol::requestStrategyStat() {
    return sendBareRequest<communication::balancing::StatsMessage>("requestStrategyStat");
}

bool BalancingProtocol::requestAdditionalIdentificationData() {
    return sendBareRequest<communication::balancing::BalancingAdditionalIdentificationMessage>(
        "requestAdditionalIdentificationData");
}

// A request whose record names the plane: the sender state's active plane, the head positions' plane.
template <class Message>
bool BalancingProtocol::sendPlaneRequest(quorix::types::Plane plane) {
    const char* operation = std::is_same_v<Message, communication::balancing::SenderStateMessage>
                                ? "requestSenderState"
                                : "requestBalancingHeadPositions";
    QX5200Protocol* dispatcher = dispatcherFor(operation, getLogger());
    if (!dispatcher)
        return false;
    Message message;
    message.setupCommonHeader(1, communication::REQUEST, 0, 0);
    if constexpr (std::is_same_v<Message, communication::balancing::SenderStateMessage>) {
        message.getData().setActivePlane(plane);
    } else {
        message.getData().setPlane(plane);
        Log4CxxPrintWrapper::print(getLogger(), Level::getTrace(), "sending position request for %s",
                                   planeText(plane));
    }
    return emitTcpData(dispatcher->serializeMessage(message), operation, getLogger());
}

bool BalancingProtocol::requestSenderState(Plane plane) {
    if (plane.isPlane1() || plane.isPlane2())
        return sendPlaneRequest<communication::balancing::SenderStateMessage>(plane.toTypes());
    if (plane.isUnknown()) {
        const bool first =
            sendPlaneRequest<communication::balancing::SenderStateMessage>(quorix::types::PLANE_1);
        const bool second =
            sendPlaneRequest<communication::balancing::SenderStateMessage>(quorix::types::PLANE_2);
        return first && second;
    }
    Log4CxxPrintWrapper::print(getLogger(), Level::getError(),
                               "requestSenderState(): requested plane is invalid");
    return false;
}

bool BalancingProtocol::requestBalancingHeadPositions(Plane plane) {
    if (plane.isPlane1() || plane.isPlane2())
        return sendPlaneRequest<communication::balancing::BalancingheadPositionsMessage>(plane.toTypes());
    if (plane.isUnknown()) {
        Log4CxxPrintWrapper::print(getLogger(), Level::getTrace(), "send position request for each plane");
        const bool first =
            sendPlaneRequest<communication::balancing::BalancingheadPositionsMessage>(quorix::types::PLANE_1);
        const bool second =
            sendPlaneRequest<communication::balancing::BalancingheadPositionsMessage>(quorix::types::PLANE_2);
        return first && second;
    }
    Log4CxxPrintWrapper::print(getLogger(), Level::getError(),
                               "requestBalancingHeadPositions(): requested plane is invalid");
    return false;
}

bool BalancingProtocol::switchActiveSet(unsigned char setNumber) {
    QX5200Protocol* dispatcher = dispatcherFor("switchActiveSet", getLogger());
    if (!dispatcher)
        return false;
    communication::balancing::SwitchActiveSetMessage message;
    message.setActiveSetNumber(setNumber);
    message.setupCommonHeader(1, communication::COMMAND, 0, 0);
    return emitTcpData(dispatcher->serializeMessage(message), "switchActiveSet", getLogger());
}

bool BalancingProtocol::sendModuleState(const common_messages::balancing::CModuleState& state) {
    QX5200Protocol* dispatcher = dispatcherFor("sendModuleState", getLogger());
    if (!dispatcher)
        return false;
    Log4CxxPrintWrapper::print(getLogger(), Level::getDebug(), "module state will change to: %d",
                               int(state.impl()->getState()));
    return emitTcpData(dispatcher->createMessage<communication::balancing::ModuleStateMessage>(state),
                       "sendModuleState", getLogger());
}

bool BalancingProtocol::sendModuleParameters(
    const common_messages::balancing::CModuleParameters& parameters) {
    QX5200Protocol* dispatcher = dispatcherFor("sendModuleParameters", getLogger());
    return dispatcher &&
           emitTcpData(
               dispatcher->createMessage<communication::balancing::ModuleParametersMessage>(parameters),
               "sendModuleParameters", getLogger());
}

bool BalancingProtocol::sendActiveSet(const common_messages::balancing::CSet& set) {
    QX5200Protocol* dispatcher = dispatcherFor("sendActiveSet", getLogger());
    return dispatcher && emitTcpData(dispatcher->createMessage<communication::balancing::SetMessage>(set),
                                     "sendActiveSet", getLogger());
}

} // namespace quorix::QX5200Protocol
