/*
 * Carries the balancing traffic of the QX5200 link in both directions. Incoming messages reach the
 * processMessage handlers, which forward XY values, unbalance, status and rotation speed to the
 * optional m_valuesReceiver before emitting a signal; every other message is only emitted.
 * Outgoing request and send methods first look up the dispatcher through dispatcherFor, then build
 * the message with createRequest, createMessage or serializeMessage, and pass the bytes to
 * emitTcpData. Each returns false when there is no dispatcher or emitTcpData fails. The
 * WrapperRecord specializations give createMessage a record for wrappers that hold only a value.
 */
#include "QX5200Protocol/BalancingProtocol.h"

#include "QX5200Protocol/QX5200Protocol.h"

#include "communication/balancing/BalancingAdditionalIdentificationMessage.h"
#include "communication/balancing/BalancingheadPositionsMessage.h"
#include "communication/balancing/DiagnosisValuesMessage.h"
#include "communication/balancing/ManualBalancingChangeStateMessage.h"
#include "communication/balancing/ManualBalancingCompensationResultsMessage.h"
#include "communication/balancing/ManualBalancingCycleResultsMessage.h"
#include "communication/balancing/ManualBalancingScrewListMessage.h"
#include "communication/balancing/ManualBalancingScrewListMetaDataMessage.h"
#include "communication/balancing/ManualBalancingSettingsMessage.h"
#include "communication/balancing/ManualBalancingSmoothedXYValuesMessage.h"
#include "communication/balancing/ManualBalancingStateMessage.h"
#include "communication/balancing/ManualBalancingStatusMessage.h"
#include "communication/balancing/ManualBalancingSwitchSettingsMessage.h"
#include "communication/balancing/ManualBalancingTestUnbalanceDeltaListMessage.h"
#include "communication/balancing/ManualBalancingTestUnbalanceDeltaListMetaDataMessage.h"
#include "communication/balancing/ManualBalancingWeightPositionsFromLastCycleMessage.h"
#include "communication/balancing/ManualBalancingWeightPositionsMessage.h"
#include "communication/balancing/ModuleParametersMessage.h"
#include "communication/balancing/ModuleStateMessage.h"
#include "communication/balancing/RPMMessage.h"
#include "communication/balancing/SenderStateMessage.h"
#include "communication/balancing/SetMessage.h"
#include "communication/balancing/StatsMessage.h"
#include "communication/balancing/StatusMessage.h"
#include "communication/balancing/StoredSetsMessage.h"
#include "communication/balancing/SwitchActiveSetMessage.h"
#include "communication/balancing/UnbalanceMessage.h"
#include "communication/balancing/XYValuesMessage.h"

#include "logtap/Log4CxxPrintWrapper.h"

using log4cxx::Level;
using log4cxx::Log4CxxPrintWrapper;
using quorix::Application::Plane;

namespace quorix::QX5200Protocol {

// The value holders carry no record of their own.
template <>
struct WrapperRecord<common_messages::balancing::CManualBalancingState> {
    // Builds a new record on each call and returns it by value; only the state is set, so every
    // other field keeps the record's default.
    static manual_balancing::ManualBalancingStateRecord
    get(const common_messages::balancing::CManualBalancingState& wrapper) {
        manual_balancing::ManualBalancingStateRecord record;
        record.setState(wrapper.state());
        return record;
    }
};
template <>
struct WrapperRecord<common_messages::balancing::CManualBalancingSwitchSettings> {
    // Returns a reference into the wrapper itself, so the id stays valid only while the wrapper
    // lives.
    static const manual_balancing::SettingsId&
    get(const common_messages::balancing::CManualBalancingSwitchSettings& wrapper) {
        return wrapper.getId();
    }
};

namespace {

// The plane of a received or requested record as the log shows it.
const char* planeText(unsigned plane) {
    // Any value other than the three named constants falls to "Invalid", so an out-of-range plane
    // taken from a message still gives printable text.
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

// Only passes the parent on to ISubProtocol; nothing is sent and no receiver is set here.
BalancingProtocol::BalancingProtocol(QObject* parent)
    : ISubProtocol(parent) {}

// The function-local static looks the logger up once, on the first call; later calls return the
// same pointer.
const log4cxx::LoggerPtr& BalancingProtocol::getLogger() {
    static const log4cxx::LoggerPtr logger =
        log4cxx::Logger::getLogger("quorix.QX5200Protocol.BalancingProtocol");
    return logger;
}

// The receiver is optional and is called before the signal goes out; when it is null, only the
// signal is emitted. The unbalance, status and rotation speed handlers below follow the same
// order.
void BalancingProtocol::processMessageXYValues(common_messages::balancing::CXYValues& message) {
    if (m_valuesReceiver)
        m_valuesReceiver->receiveXYValues(message);
    Q_EMIT XYValueReceived(message);
}

void BalancingProtocol::processMessageUnbalance(common_messages::balancing::CUnbalance& message) {
    if (m_valuesReceiver)
        m_valuesReceiver->receiveUnbalance(message);
    Q_EMIT unbalanceValueReceived(message);
}

void BalancingProtocol::processMessageStatus(common_messages::balancing::CStatus& message) {
    if (m_valuesReceiver)
        m_valuesReceiver->receiveStatus(message);
    Q_EMIT statusValueReceived(message);
}

// Sender state is never passed to the values receiver; only the signal carries it.
void BalancingProtocol::processMessageSenderState(common_messages::balancing::CSenderState& message) {
    Q_EMIT senderStateValueReceived(message);
}

void BalancingProtocol::processMessageRotationSpeed(common_messages::balancing::CRotationSpeed& message) {
    if (m_valuesReceiver)
        m_valuesReceiver->receiveRotationSpeed(message);
    Q_EMIT rotationSpeedValueReceived(message);
}

void BalancingProtocol::processMessageDiagnosisValue(common_messages::balancing::CDiagnosisValues& message) {
    Q_EMIT diagnosisValueReceived(message);
}

// Only a refused SWITCH_ACTIVE_SET surfaces, as commandRefused. Error answers for any other sub
// type are dropped without a signal or a log line.
void BalancingProtocol::processErrorAnswer(quint16 subType) {
    if (subType == communication::SWITCH_ACTIVE_SET)
        Q_EMIT commandRefused(subType);
}

void BalancingProtocol::processMessageBalancingSet(common_messages::balancing::CSet& message) {
    Q_EMIT setValueReceived(message);
}

// A stored-sets message whose header does not pass isAnswerWithRecord is ignored, and no signal is
// emitted. Otherwise the signal carries what numbersOf makes of the data, not the message itself.
void BalancingProtocol::processMessageStoredSets(const communication::balancing::StoredSetsMessage& message) {
    if (!isAnswerWithRecord(*message.getHeaderPointer()))
        return;
    Q_EMIT storedSetsReceived(numbersOf(message.getData()));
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

// The plane is logged at trace level through planeText before the signal is emitted.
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

void BalancingProtocol::processMessageManualBalancingChangeState(
    common_messages::balancing::CManualBalancingChangeState& message) {
    Q_EMIT manualBalancingChangeStateReceived(message);
}

void BalancingProtocol::processMessageManualBalancingState(
    common_messages::balancing::CManualBalancingState& message) {
    Q_EMIT manualBalancingStateReceived(message);
}

void BalancingProtocol::processMessageManualBalancingStatus(
    common_messages::balancing::CManualBalancingStatus& message) {
    Q_EMIT manualBalancingStatusReceived(message);
}

void BalancingProtocol::processMessageManualBalancingWeightPositions(
    common_messages::balancing::CManualBalancingWeightPositions& message) {
    Q_EMIT manualBalancingWeightPositionsReceived(message);
}

void BalancingProtocol::processMessageManualBalancingCompensationResults(
    common_messages::balancing::CManualBalancingCompensationResults& message) {
    Q_EMIT manualBalancingCompensationResultsReceived(message);
}

void BalancingProtocol::processMessageManualBalancingScrewListMetaData(
    common_messages::balancing::CManualBalancingScrewListMetaData& message) {
    Q_EMIT manualBalancingScrewListMetaDataReceived(message);
}

void BalancingProtocol::processMessageManualBalancingScrewList(
    common_messages::balancing::CManualBalancingScrewList& message) {
    Q_EMIT manualBalancingScrewListReceived(message);
}

void BalancingProtocol::processMessageManualBalancingTestUnbalanceDeltaListMetaData(
    common_messages::balancing::CManualBalancingTestUnbalanceDeltaListMetaData& message) {
    Q_EMIT manualBalancingTestUnbalanceDeltaListMetaDataReceived(message);
}

void BalancingProtocol::processMessageManualBalancingTestUnbalanceDeltaList(
    common_messages::balancing::CManualBalancingTestUnbalanceDeltaList& message) {
    Q_EMIT manualBalancingTestUnbalanceDeltaListReceived(message);
}

void BalancingProtocol::processMessageManualBalancingSettings(
    common_messages::balancing::CManualBalancingSettings& message) {
    Q_EMIT manualBalancingSettingsReceived(message);
}

void BalancingProtocol::processMessageManualBalancingSwitchSettings(
    common_messages::balancing::CManualBalancingSwitchSettings& message) {
    Q_EMIT manualBalancingSwitchSettingsReceived(message);
}

void BalancingProtocol::processMessageManualBalancingCycleResults(
    common_messages::balancing::CManualBalancingCycleResults& message) {
    Q_EMIT manualBalancingCycleResultsReceived(message);
}

void BalancingProtocol::processMessageManualBalancingSmoothedXYValues(
    common_messages::balancing::CManualBalancingSmoothedXYValues& message) {
    Q_EMIT manualBalancingSmoothedXYValuesReceived(message);
}

void BalancingProtocol::processMessageManualBalancingWeightPositionsFromLastCycle(
    common_messages::balancing::CManualBalancingWeightPositionsFromLastCycle& message) {
    Q_EMIT manualBalancingWeightPositionsFromLastCycleReceived(message);
}

template <class Message>
bool BalancingProtocol::sendBareRequest(const char* operation) {
    // If dispatcherFor returns null, the && stops there: nothing is created or sent and the result
    // is false. The operation name labels the log lines of both the lookup and the send.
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

bool BalancingProtocol::requestStoredSets() {
    return sendBareRequest<communication::balancing::StoredSetsMessage>("requestStoredSets");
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
    // The operation name is chosen from the type at compile time. Any Message other than
    // SenderStateMessage is logged as requestBalancingHeadPositions.
    const char* operation = std::is_same_v<Message, communication::balancing::SenderStateMessage>
                                ? "requestSenderState"
                                : "requestBalancingHeadPositions";
    QX5200Protocol* dispatcher = dispatcherFor(operation, getLogger());
    if (!dispatcher)
        return false;
    Message message;
    message.setupCommonHeader(1, communication::REQUEST, 0, 0);
    // A sender state request carries the plane as its active plane. A head positions request
    // carries it as its plane and also logs it at trace level.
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
    // Plane1 or Plane2 sends one request. Unknown sends two, PLANE_1 then PLANE_2. Both sends run,
    // because each result is stored before the &&, and the result is true only if both succeed.
    // Any other plane is logged as an error and returns false without sending.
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
    // Same fan-out as requestSenderState: with Unknown, both planes are requested even if the
    // first send fails, and one trace line notes the split.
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

// Builds the message by hand with a COMMAND header instead of going through createRequest. A
// refusal comes back through processErrorAnswer as commandRefused.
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
    // The requested state is logged at debug level before the message is built, so it appears even
    // if emitTcpData then fails.
    Log4CxxPrintWrapper::print(getLogger(), Level::getDebug(), "module state will change to: %d",
                               int(state.impl()->getState()));
    return emitTcpData(dispatcher->createMessage<communication::balancing::ModuleStateMessage>(state),
                       "sendModuleState", getLogger());
}

bool BalancingProtocol::sendModuleParameters(
    const common_messages::balancing::CModuleParameters& parameters) {
    QX5200Protocol* dispatcher = dispatcherFor("sendModuleParameters", getLogger());
    // Returns false at once without a dispatcher; otherwise createMessage builds the message from
    // the given parameters.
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

bool BalancingProtocol::requestManualBalancingState() {
    return sendBareRequest<communication::balancing::ManualBalancingStateMessage>(
        "requestManualBalancingState");
}

bool BalancingProtocol::requestManualBalancingStatus() {
    return sendBareRequest<communication::balancing::ManualBalancingStatusMessage>(
        "requestManualBalancingStatus");
}

bool BalancingProtocol::requestManualBalancingWeightPositions() {
    return sendBareRequest<communication::balancing::ManualBalancingWeightPositionsMessage>(
        "requestManualBalancingWeightPositions");
}

bool BalancingProtocol::requestManualBalancingCompensationResults() {
    return sendBareRequest<communication::balancing::ManualBalancingCompensationResultsMessage>(
        "requestManualBalancingCompensationResults");
}

bool BalancingProtocol::requestManualBalancingSmoothedXYValues() {
    return sendBareRequest<communication::balancing::ManualBalancingSmoothedXYValuesMessage>(
        "requestManualBalancingSmoothedXYValues");
}

bool BalancingProtocol::requestManualBalancingCurrentSettings() {
    return sendBareRequest<communication::balancing::ManualBalancingSettingsMessage>(
        "requestManualBalancingCurrentSettings");
}

bool BalancingProtocol::requestManualBalancingCurrentCycleResults() {
    return sendBareRequest<communication::balancing::ManualBalancingCycleResultsMessage>(
        "requestManualBalancingCurrentCycleResults");
}

bool BalancingProtocol::requestManualBalancingScrewListMetaData() {
    return sendBareRequest<communication::balancing::ManualBalancingScrewListMetaDataMessage>(
        "requestManualBalancingScrewListMetaData");
}

bool BalancingProtocol::requestManualBalancingTestUnbalanceDeltaListMetaData() {
    return sendBareRequest<communication::balancing::ManualBalancingTestUnbalanceDeltaListMetaDataMessage>(
        "requestManualBalancingTestUnbalanceDeltaListMetaData");
}

bool BalancingProtocol::requestManualBalancingWeightPositionsFromLastCycle() {
    return sendBareRequest<communication::balancing::ManualBalancingWeightPositionsFromLastCycleMessage>(
        "requestManualBalancingWeightPositionsFromLastCycle");
}

// subType and baseType are passed straight to createMessage. Callers that leave out baseType get
// the default declared with the method.
template <class Message, class Wrapper>
bool BalancingProtocol::sendRecord(const Wrapper& wrapper, const char* operation, quint16 subType,
                                   communication::TMessageBaseType baseType) {
    QX5200Protocol* dispatcher = dispatcherFor(operation, getLogger());
    return dispatcher && emitTcpData(dispatcher->createMessage<Message>(wrapper, subType, baseType),
                                     operation, getLogger());
}

namespace {

// Passed by the list requests, changeManualBalancingState and sendManualBalancingWeightPositions.
// The settings and storage operations pass an explicit sub type instead.
constexpr quint16 kOwnSubType = communication::MessageHeader::KEEP_OWN_SUB_TYPE;

// A list wrapper that names only the list.
template <class Wrapper>
Wrapper listNamed(manual_balancing::storage::StorageListId id) {
    // A default-constructed wrapper with only the id set. Requests and deletes use it to name a
    // list without sending its contents.
    Wrapper wrapper;
    wrapper.impl()->setId(id);
    return wrapper;
}

} // namespace

// Sent as a REQUEST carrying just the list id. The answer arrives through
// processMessageManualBalancingScrewList.
bool BalancingProtocol::requestManualBalancingScrewList(manual_balancing::storage::StorageListId id) {
    return sendRecord<communication::balancing::ManualBalancingScrewListMessage>(
        listNamed<common_messages::balancing::CManualBalancingScrewList>(id),
        "requestManualBalancingScrewList", kOwnSubType, communication::REQUEST);
}

bool BalancingProtocol::requestManualBalancingTestUnbalanceDeltaList(
    manual_balancing::storage::StorageListId id) {
    return sendRecord<communication::balancing::ManualBalancingTestUnbalanceDeltaListMessage>(
        listNamed<common_messages::balancing::CManualBalancingTestUnbalanceDeltaList>(id),
        "requestManualBalancingTestUnbalanceDeltaList", kOwnSubType, communication::REQUEST);
}

// Sets the id as the message data directly and sends it with a COMMAND header, unlike the other
// manual balancing sends, which go through sendRecord.
bool BalancingProtocol::sendManualBalancingSwitchCurrentSettings(manual_balancing::SettingsId id) {
    QX5200Protocol* dispatcher = dispatcherFor("sendManualBalancingSwitchCurrentSettings", getLogger());
    if (!dispatcher)
        return false;
    communication::balancing::ManualBalancingSwitchSettingsMessage message;
    message.setData(id);
    message.setupCommonHeader(1, communication::COMMAND, 0, 0);
    return emitTcpData(dispatcher->serializeMessage(message), "sendManualBalancingSwitchCurrentSettings",
                       getLogger());
}

// Sent with the message's own sub type and the default base type of sendRecord.
bool BalancingProtocol::changeManualBalancingState(
    const common_messages::balancing::CManualBalancingChangeState& change) {
    return sendRecord<communication::balancing::ManualBalancingChangeStateMessage>(
        change, "changeManualBalancingState", kOwnSubType);
}

bool BalancingProtocol::sendManualBalancingWeightPositions(
    const common_messages::balancing::CManualBalancingWeightPositions& positions) {
    return sendRecord<communication::balancing::ManualBalancingWeightPositionsMessage>(
        positions, "sendManualBalancingWeightPositions", kOwnSubType);
}

// Uses the explicit MANUAL_BALANCING_SETTINGS sub type rather than kOwnSubType.
bool BalancingProtocol::sendManualBalancingCurrentSettings(
    const common_messages::balancing::CManualBalancingSettings& settings) {
    return sendRecord<communication::balancing::ManualBalancingSettingsMessage>(
        settings, "sendManualBalancingCurrentSettings", communication::MANUAL_BALANCING_SETTINGS);
}

// Adding and changing a screw list send the same message and wrapper; only the sub type differs
// (ADD here, CHANGE below).
bool BalancingProtocol::sendManualBalancingStorageAddScrewList(
    const common_messages::balancing::CManualBalancingScrewList& list) {
    return sendRecord<communication::balancing::ManualBalancingScrewListMessage>(
        list, "sendManualBalancingStorageAddScrewList", communication::MANUAL_BALANCING_SCREW_LIST_ADD);
}

bool BalancingProtocol::sendManualBalancingStorageChangeScrewList(
    const common_messages::balancing::CManualBalancingScrewList& list) {
    return sendRecord<communication::balancing::ManualBalancingScrewListMessage>(
        list, "sendManualBalancingStorageChangeScrewList", communication::MANUAL_BALANCING_SCREW_LIST_CHANGE);
}

// Only the list id goes out, with the DELETE sub type; the list's entries are not sent.
bool BalancingProtocol::sendManualBalancingStorageDeleteScrewList(
    manual_balancing::storage::StorageListId id) {
    return sendRecord<communication::balancing::ManualBalancingScrewListMessage>(
        listNamed<common_messages::balancing::CManualBalancingScrewList>(id),
        "sendManualBalancingStorageDeleteScrewList", communication::MANUAL_BALANCING_SCREW_LIST_DELETE);
}

bool BalancingProtocol::sendManualBalancingStorageAddTestUnbalanceDeltaList(
    const common_messages::balancing::CManualBalancingTestUnbalanceDeltaList& list) {
    return sendRecord<communication::balancing::ManualBalancingTestUnbalanceDeltaListMessage>(
        list, "sendManualBalancingStorageAddTestUnbalanceDeltaList",
        communication::MANUAL_BALANCING_TEST_UNBALANCE_DELTA_LIST_ADD);
}

bool BalancingProtocol::sendManualBalancingStorageChangeTestUnbalanceDeltaList(
    const common_messages::balancing::CManualBalancingTestUnbalanceDeltaList& list) {
    return sendRecord<communication::balancing::ManualBalancingTestUnbalanceDeltaListMessage>(
        list, "sendManualBalancingStorageChangeTestUnbalanceDeltaList",
        communication::MANUAL_BALANCING_TEST_UNBALANCE_DELTA_LIST_CHANGE);
}

bool BalancingProtocol::sendManualBalancingStorageDeleteTestUnbalanceDeltaList(
    manual_balancing::storage::StorageListId id) {
    // The entries are cleared after listNamed, so the delete message carries the id and an empty
    // entry list.
    auto list = listNamed<common_messages::balancing::CManualBalancingTestUnbalanceDeltaList>(id);
    list.impl()->clearEntries();
    return sendRecord<communication::balancing::ManualBalancingTestUnbalanceDeltaListMessage>(
        list, "sendManualBalancingStorageDeleteTestUnbalanceDeltaList",
        communication::MANUAL_BALANCING_TEST_UNBALANCE_DELTA_LIST_DELETE);
}

} // namespace quorix::QX5200Protocol
