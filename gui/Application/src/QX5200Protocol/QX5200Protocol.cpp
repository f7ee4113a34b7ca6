/*
 * Turns framed bytes from TCP, or whole UDP datagrams, into decoded messages and calls the
 * matching handler on every registered sub-protocol. processTcpData and processUdpData queue their
 * input while a message is being handled, so a re-entrant call runs after the current input, in
 * arrival order. deserializeMessage reads the sub type from the header and looks it up in kRoutes,
 * where each row names a template that decodes the message, wraps it and calls one ISubProtocol
 * handler per target. Handlers may delete the dispatcher, so each step that follows a handler
 * first checks a QPointer to this object. On the sending side, serializeMessage gives commands and
 * requests a transaction ID, encodes and frames them, and sendTcp and sendUdp pass the bytes to an
 * installed sender or report whether the signal has listeners.
 */
#include "QX5200Protocol/QX5200Protocol.h"

#include "QX5200Protocol/messages/Balancing/CBalAdditionalIdentification.h"
#include "QX5200Protocol/messages/Balancing/CBalancingHeadPositions.h"
#include "QX5200Protocol/messages/Balancing/CDiagnosisValues.h"
#include "QX5200Protocol/messages/Balancing/CManualBalancingChangeState.h"
#include "QX5200Protocol/messages/Balancing/CManualBalancingCompensationResults.h"
#include "QX5200Protocol/messages/Balancing/CManualBalancingCycleResults.h"
#include "QX5200Protocol/messages/Balancing/CManualBalancingScrewList.h"
#include "QX5200Protocol/messages/Balancing/CManualBalancingScrewListMetaData.h"
#include "QX5200Protocol/messages/Balancing/CManualBalancingSettings.h"
#include "QX5200Protocol/messages/Balancing/CManualBalancingSmoothedXYValues.h"
#include "QX5200Protocol/messages/Balancing/CManualBalancingState.h"
#include "QX5200Protocol/messages/Balancing/CManualBalancingStatus.h"
#include "QX5200Protocol/messages/Balancing/CManualBalancingSwitchSettings.h"
#include "QX5200Protocol/messages/Balancing/CManualBalancingTestUnbalanceDeltaList.h"
#include "QX5200Protocol/messages/Balancing/CManualBalancingTestUnbalanceDeltaListMetaData.h"
#include "QX5200Protocol/messages/Balancing/CManualBalancingWeightPositions.h"
#include "QX5200Protocol/messages/Balancing/CManualBalancingWeightPositionsFromLastCycle.h"
#include "QX5200Protocol/messages/Balancing/CModuleParameters.h"
#include "QX5200Protocol/messages/Balancing/CModuleState.h"
#include "QX5200Protocol/messages/Balancing/CRotationSpeed.h"
#include "QX5200Protocol/messages/Balancing/CSenderState.h"
#include "QX5200Protocol/messages/Balancing/CSet.h"
#include "QX5200Protocol/messages/Balancing/CStatus.h"
#include "QX5200Protocol/messages/Balancing/CStrategyStat.h"
#include "QX5200Protocol/messages/Balancing/CUnbalance.h"
#include "QX5200Protocol/messages/Balancing/CXYValues.h"
#include "QX5200Protocol/messages/DataMonitoring/CAEParameters.h"
#include "QX5200Protocol/messages/DataMonitoring/CErrorStatus.h"
#include "QX5200Protocol/messages/DataMonitoring/CMeasurementData.h"
#include "QX5200Protocol/messages/DataMonitoring/CMonitoringSet.h"
#include "QX5200Protocol/messages/DataMonitoring/CMonitoringStatus.h"
#include "QX5200Protocol/messages/DataMonitoring/CSetupData.h"
#include "QX5200Protocol/messages/general/CAliveType.h"
#include "QX5200Protocol/messages/general/CIdentification.h"
#include "QX5200Protocol/messages/general/CLockHMI.h"
#include "QX5200Protocol/messages/general/CSystemTime.h"
#include "QX5200Protocol/messages/logging/CLogMessage.h"

#include "communication/DataMonitoring/DataMessage.h"
#include "communication/DataMonitoring/ErrorStatusMessage.h"
#include "communication/DataMonitoring/MonitoringParametersMessage.h"
#include "communication/DataMonitoring/MonitoringSetMessage.h"
#include "communication/DataMonitoring/MonitoringStatusMessage.h"
#include "communication/DataMonitoring/SetupDataMessage.h"
#include "communication/DataMonitoring/StoredMonitoringSetsMessage.h"
#include "communication/MessageSubType.h"
#include "communication/SerialPacketFraming.h"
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
#include "communication/balancing/UnbalanceMessage.h"
#include "communication/balancing/XYValuesMessage.h"
#include "communication/general/AliveMessage.h"
#include "communication/general/IdentificationMessage.h"
#include "communication/general/LockHMIMessage.h"
#include "communication/general/SystemTimeMessage.h"
#include "communication/logger/LogMessage.h"

#include "logtap/Log4CxxPrintWrapper.h"

#include <QMetaMethod>
#include <QPointer>

#include <algorithm>
#include <exception>
#include <iterator>
#include <memory>
#include <type_traits>
#include <vector>

using log4cxx::Level;
using log4cxx::Log4CxxPrintWrapper;

namespace quorix::QX5200Protocol {

namespace detail {

// Message and wrapper kept for the next message of their kind, one entry per route, shared by the
// dispatchers of a thread.
struct ReusedWrappers {
    // The base type of a reuse slot. Each slot holds a ReusedWrapper made for one route.
    struct Entry {
        // The virtual destructor lets the unique_ptr to the base delete the concrete
        // ReusedWrapper<Message, Wrapper> stored in the slot.
        virtual ~Entry() = default;
        // Set while its handlers run: a nested event loop's dispatch of the same kind takes a fresh one.
        bool busy = false;
    };
    // One slot per kRoutes row, indexed by the row's position; threadReusedWrappers sizes it.
    // Slots stay empty until reuseAndDispatch fills one on the first message of its kind, and rows
    // routed by the other templates never fill theirs.
    std::vector<std::unique_ptr<Entry>> entries;
};

} // namespace detail

namespace {

// This name is also the deframer's logger name, so framing messages and dispatch messages share
// one logger.
constexpr const char* kLoggerName = "quorix.QX5200Protocol.QX5200Protocol";

using Targets = QList<QPointer<ISubProtocol>>;
using detail::ReusedWrappers;
// Decodes one whole message and hands its wrapper to the targets; false when the codec refuses it.
using Route = bool (*)(const uint8_t* data, size_t size, const Targets& targets,
                       std::unique_ptr<ReusedWrappers::Entry>& reused);

// For wrappers with state of their own: message and wrapper live on the stack; the wrapper shows the
// message's record and header.
template <class Message, class Wrapper, void (ISubProtocol::*Handler)(Wrapper&)>
bool decodeAndDispatch(const uint8_t* data, size_t size, const Targets& targets,
                       std::unique_ptr<ReusedWrappers::Entry>&) {
    // The message is decoded into a fresh stack object, so no state survives from one message of
    // this kind to the next.
    Message message;
    if (!message.decode(data, size))
        return false;
    // The wrapper sees the message's own record, so both must stay alive together until the
    // handlers return, which the shared stack frame guarantees.
    Wrapper wrapper(&message.getData(), qx::adoptRecord);
    wrapper.setHeader(message.getHeaderPointer());
    // Targets whose object was deleted, for example by an earlier handler in this loop, are null
    // QPointers and are skipped.
    for (const QPointer<ISubProtocol>& target : targets) {
        if (target)
            (target.data()->*Handler)(wrapper);
    }
    // True means the bytes decoded, even when no target was left to handle them.
    return true;
}

// message is declared before wrapper, so it is constructed first and the wrapper's pointer to its
// record is valid. Destruction runs the other way, removing the wrapper before the record.
template <class Message, class Wrapper>
struct ReusedWrapper : ReusedWrappers::Entry {
    Message message;
    Wrapper wrapper{&message.getData(), qx::adoptRecord};
};

// For wrappers that hold nothing but the record and the header: message and wrapper are made once per
// dispatcher and kind, as a wrapper's QObject costs an allocation; each message is decoded into a
// default record, as on the stack.
template <class Message, class Wrapper, void (ISubProtocol::*Handler)(Wrapper&)>
bool reuseAndDispatch(const uint8_t* data, size_t size, const Targets& targets,
                      std::unique_ptr<ReusedWrappers::Entry>& entry) {
    using Reused = ReusedWrapper<Message, Wrapper>;
    // The slot is created on the first message of this kind seen on the thread and kept for later
    // ones.
    if (!entry)
        entry = std::make_unique<Reused>();
    std::unique_ptr<Reused> nested;
    // A handler running a nested event loop can bring another message of the same kind while the
    // slot is in use. That message gets its own pair, freed when this call returns, so the outer
    // handler's wrapper is not overwritten.
    if (entry->busy)
        nested = std::make_unique<Reused>();
    Reused& reused = nested ? *nested : static_cast<Reused&>(*entry);
    // Clears busy on every exit, whether decoding fails, a handler throws or the call ends
    // normally. For a nested pair it clears the nested pair's flag, so the shared slot stays busy
    // until the outer call finishes.
    struct BusyGuard {
        bool& busy;
        ~BusyGuard() { busy = false; }
    } guard{reused.busy};
    reused.busy = true;
    // Resets the record to its default before decoding, so fields that this message leaves
    // untouched do not keep the previous message's values.
    reused.message.getData() = std::decay_t<decltype(reused.message.getData())>();
    if (!reused.message.decode(data, size))
        return false;
    // Points the wrapper at the header of the message just decoded.
    reused.wrapper.setHeader(reused.message.getHeaderPointer());
    for (const QPointer<ISubProtocol>& target : targets) {
        if (target)
            (target.data()->*Handler)(reused.wrapper);
    }
    return true;
}

// A sample stream: the block is filled from the record and carries no header.
template <class Message, class Block, void (ISubProtocol::*Handler)(Block&)>
bool fillAndDispatch(const uint8_t* data, size_t size, const Targets& targets,
                     std::unique_ptr<ReusedWrappers::Entry>&) {
    // Stack message, as in decodeAndDispatch; no reuse for sample streams.
    Message message;
    if (!message.decode(data, size))
        return false;
    Block block;
    // Fills the block from the record here; no header is set, unlike the wrapper routes.
    block.fillData(&message.getData());
    for (const QPointer<ISubProtocol>& target : targets) {
        if (target)
            (target.data()->*Handler)(block);
    }
    return true;
}

// For messages without a wrapper: the handlers get the decoded message itself.
template <class Message, void (ISubProtocol::*Handler)(const Message&)>
bool decodeAndHandOver(const uint8_t* data, size_t size, const Targets& targets,
                       std::unique_ptr<ReusedWrappers::Entry>&) {
    // The handlers receive this stack message as a const reference, and it is valid only during
    // their call.
    Message message;
    if (!message.decode(data, size))
        return false;
    for (const QPointer<ISubProtocol>& target : targets) {
        if (target)
            (target.data()->*Handler)(message);
    }
    return true;
}

// Maps an inclusive range of sub types to one route.
struct RouteRow {
    quint16 first;
    quint16 last;
    Route route;
};

using namespace communication;
namespace wrappers = common_messages;

// findRoute takes the first row whose range holds the sub type, so an overlapping range would be
// shadowed by an earlier row. A row's position also indexes its slot in ReusedWrappers::entries,
// and both come from this one array. Most rows cover a single sub type, while the screw-list and
// test-unbalance delta-list rows span from the list sub type up to its delete sub type.
constexpr RouteRow kRoutes[] = {
    {IDENTIFICATION, IDENTIFICATION,
     &decodeAndDispatch<communication::general::IdentificationMessage, wrappers::general::CIdentification,
                        &ISubProtocol::processIdentificationMessage>},
    {ALIVE, ALIVE,
     &reuseAndDispatch<communication::general::AliveMessage, wrappers::general::CAliveType,
                       &ISubProtocol::processAliveMessage>},
    {LOCK_HMI, LOCK_HMI,
     &reuseAndDispatch<communication::general::LockHMIMessage, wrappers::general::CLockHMI,
                       &ISubProtocol::processLockHMIMessage>},
    {SYSTEM_TIME, SYSTEM_TIME,
     &reuseAndDispatch<communication::general::SystemTimeMessage, wrappers::general::CSystemTime,
                       &ISubProtocol::processSystemTimeMessage>},
    {XY_VALUES, XY_VALUES,
     &reuseAndDispatch<communication::balancing::XYValuesMessage, wrappers::balancing::CXYValues,
                       &ISubProtocol::processMessageXYValues>},
    {UNBALANCE, UNBALANCE,
     &reuseAndDispatch<communication::balancing::UnbalanceMessage, wrappers::balancing::CUnbalance,
                       &ISubProtocol::processMessageUnbalance>},
    {BALANCING_STATUS, BALANCING_STATUS,
     &reuseAndDispatch<communication::balancing::StatusMessage, wrappers::balancing::CStatus,
                       &ISubProtocol::processMessageStatus>},
    {SENDER_STATE, SENDER_STATE,
     &reuseAndDispatch<communication::balancing::SenderStateMessage, wrappers::balancing::CSenderState,
                       &ISubProtocol::processMessageSenderState>},
    {RPM, RPM,
     &reuseAndDispatch<communication::balancing::RPMMessage, wrappers::balancing::CRotationSpeed,
                       &ISubProtocol::processMessageRotationSpeed>},
    {DIAGNOSIS_VALUES, DIAGNOSIS_VALUES,
     &reuseAndDispatch<communication::balancing::DiagnosisValuesMessage,
                       wrappers::balancing::CDiagnosisValues, &ISubProtocol::processMessageDiagnosisValue>},
    {BALANCING_SET, BALANCING_SET,
     &decodeAndDispatch<communication::balancing::SetMessage, wrappers::balancing::CSet,
                        &ISubProtocol::processMessageBalancingSet>},
    {BALANCING_STORED_SETS, BALANCING_STORED_SETS,
     &decodeAndHandOver<communication::balancing::StoredSetsMessage,
                        &ISubProtocol::processMessageStoredSets>},
    {MODULE_STATE, MODULE_STATE,
     &decodeAndDispatch<communication::balancing::ModuleStateMessage, wrappers::balancing::CModuleState,
                        &ISubProtocol::processMessageModuleState>},
    {MODULE_PARAMETERS, MODULE_PARAMETERS,
     &decodeAndDispatch<communication::balancing::ModuleParametersMessage,
                        wrappers::balancing::CModuleParameters,
                        &ISubProtocol::processMessageModuleParameters>},
    {STATS, STATS,
     &decodeAndDispatch<communication::balancing::StatsMessage, wrappers::balancing::CStrategyStat,
                        &ISubProtocol::processMessageStrategyStat>},
    {BALANCINGHEAD_POSITIONS, BALANCINGHEAD_POSITIONS,
     &reuseAndDispatch<communication::balancing::BalancingheadPositionsMessage,
                       wrappers::balancing::CBalancingHeadPositions,
                       &ISubProtocol::processMessageBalancingHeadPositions>},
    {BALANCING_ADDITIONAL_IDENTIFICATION, BALANCING_ADDITIONAL_IDENTIFICATION,
     &reuseAndDispatch<communication::balancing::BalancingAdditionalIdentificationMessage,
                       wrappers::balancing::CBalAdditionalIdentification,
                       &ISubProtocol::processMessageAdditionalBalancingIdentificationData>},
    {MANUAL_BALANCING_CHANGE_STATE, MANUAL_BALANCING_CHANGE_STATE,
     &decodeAndDispatch<communication::balancing::ManualBalancingChangeStateMessage,
                        wrappers::balancing::CManualBalancingChangeState,
                        &ISubProtocol::processMessageManualBalancingChangeState>},
    {MANUAL_BALANCING_STATE, MANUAL_BALANCING_STATE,
     &decodeAndDispatch<communication::balancing::ManualBalancingStateMessage,
                        wrappers::balancing::CManualBalancingState,
                        &ISubProtocol::processMessageManualBalancingState>},
    {MANUAL_BALANCING_STATUS, MANUAL_BALANCING_STATUS,
     &decodeAndDispatch<communication::balancing::ManualBalancingStatusMessage,
                        wrappers::balancing::CManualBalancingStatus,
                        &ISubProtocol::processMessageManualBalancingStatus>},
    {MANUAL_BALANCING_WEIGHT_POSITIONS, MANUAL_BALANCING_WEIGHT_POSITIONS,
     &decodeAndDispatch<communication::balancing::ManualBalancingWeightPositionsMessage,
                        wrappers::balancing::CManualBalancingWeightPositions,
                        &ISubProtocol::processMessageManualBalancingWeightPositions>},
    {MANUAL_BALANCING_COMPENSATION_RESULTS, MANUAL_BALANCING_COMPENSATION_RESULTS,
     &decodeAndDispatch<communication::balancing::ManualBalancingCompensationResultsMessage,
                        wrappers::balancing::CManualBalancingCompensationResults,
                        &ISubProtocol::processMessageManualBalancingCompensationResults>},
    {MANUAL_BALANCING_SCREW_LIST_META_DATA, MANUAL_BALANCING_SCREW_LIST_META_DATA,
     &decodeAndDispatch<communication::balancing::ManualBalancingScrewListMetaDataMessage,
                        wrappers::balancing::CManualBalancingScrewListMetaData,
                        &ISubProtocol::processMessageManualBalancingScrewListMetaData>},
    {MANUAL_BALANCING_SCREW_LIST, MANUAL_BALANCING_SCREW_LIST_DELETE,
     &decodeAndDispatch<communication::balancing::ManualBalancingScrewListMessage,
                        wrappers::balancing::CManualBalancingScrewList,
                        &ISubProtocol::processMessageManualBalancingScrewList>},
    {MANUAL_BALANCING_TEST_UNBALANCE_DELTA_LIST_META_DATA,
     MANUAL_BALANCING_TEST_UNBALANCE_DELTA_LIST_META_DATA,
     &decodeAndDispatch<communication::balancing::ManualBalancingTestUnbalanceDeltaListMetaDataMessage,
                        wrappers::balancing::CManualBalancingTestUnbalanceDeltaListMetaData,
                        &ISubProtocol::processMessageManualBalancingTestUnbalanceDeltaListMetaData>},
    {MANUAL_BALANCING_TEST_UNBALANCE_DELTA_LIST, MANUAL_BALANCING_TEST_UNBALANCE_DELTA_LIST_DELETE,
     &decodeAndDispatch<communication::balancing::ManualBalancingTestUnbalanceDeltaListMessage,
                        wrappers::balancing::CManualBalancingTestUnbalanceDeltaList,
                        &ISubProtocol::processMessageManualBalancingTestUnbalanceDeltaList>},
    {MANUAL_BALANCING_SETTINGS, MANUAL_BALANCING_SETTINGS,
     &decodeAndDispatch<communication::balancing::ManualBalancingSettingsMessage,
                        wrappers::balancing::CManualBalancingSettings,
                        &ISubProtocol::processMessageManualBalancingSettings>},
    {MANUAL_BALANCING_SWITCH_SETTINGS, MANUAL_BALANCING_SWITCH_SETTINGS,
     &decodeAndDispatch<communication::balancing::ManualBalancingSwitchSettingsMessage,
                        wrappers::balancing::CManualBalancingSwitchSettings,
                        &ISubProtocol::processMessageManualBalancingSwitchSettings>},
    {MANUAL_BALANCING_CYCLE_RESULTS, MANUAL_BALANCING_CYCLE_RESULTS,
     &decodeAndDispatch<communication::balancing::ManualBalancingCycleResultsMessage,
                        wrappers::balancing::CManualBalancingCycleResults,
                        &ISubProtocol::processMessageManualBalancingCycleResults>},
    {MANUAL_BALANCING_SMOOTHED_XY_VALUES, MANUAL_BALANCING_SMOOTHED_XY_VALUES,
     &decodeAndDispatch<communication::balancing::ManualBalancingSmoothedXYValuesMessage,
                        wrappers::balancing::CManualBalancingSmoothedXYValues,
                        &ISubProtocol::processMessageManualBalancingSmoothedXYValues>},
    {MANUAL_BALANCING_WEIGHT_POSITIONS_FROM_LAST_CYCLE, MANUAL_BALANCING_WEIGHT_POSITIONS_FROM_LAST_CYCLE,
     &decodeAndDispatch<communication::balancing::ManualBalancingWeightPositionsFromLastCycleMessage,
                        wrappers::balancing::CManualBalancingWeightPositionsFromLastCycle,
                        &ISubProtocol::processMessageManualBalancingWeightPositionsFromLastCycle>},
    {MONITORING_STATUS, MONITORING_STATUS,
     &reuseAndDispatch<communication::DataMonitoring::MonitoringStatusMessage,
                       wrappers::monitoring::CMonitoringStatus,
                       &ISubProtocol::processMessageMonitoringStatus>},
    {MONITORING_SET, MONITORING_SET,
     &decodeAndDispatch<communication::DataMonitoring::MonitoringSetMessage,
                        wrappers::monitoring::CMonitoringSet,
                        &ISubProtocol::processMessageActiveMonitoringSet>},
    {MONITORING_STORED_SETS, MONITORING_STORED_SETS,
     &decodeAndHandOver<communication::DataMonitoring::StoredMonitoringSetsMessage,
                        &ISubProtocol::processMessageStoredMonitoringSets>},
    {MONITORING_PARAMETERS, MONITORING_PARAMETERS,
     &reuseAndDispatch<communication::DataMonitoring::MonitoringParametersMessage,
                       wrappers::monitoring::ae::CAEParameters,
                       &ISubProtocol::processMessageMonitoringParameters>},
    {MONITORING_DATA, MONITORING_DATA,
     &fillAndDispatch<communication::DataMonitoring::DataMessage, wrappers::monitoring::CMeasurementData,
                      &ISubProtocol::processMessageMonitoringMeasurementData>},
    {MONITORING_SETUP_DATA, MONITORING_SETUP_DATA,
     &fillAndDispatch<communication::DataMonitoring::SetupDataMessage, wrappers::monitoring::CSetupData,
                      &ISubProtocol::processMessageMonitoringSetupData>},
    {MONITORING_ERROR_STATUS, MONITORING_ERROR_STATUS,
     &reuseAndDispatch<communication::DataMonitoring::ErrorStatusMessage, wrappers::monitoring::CErrorStatus,
                       &ISubProtocol::processMessageMonitoringErrorStatus>},
    {LOG_MESSAGE, LOG_MESSAGE,
     &reuseAndDispatch<communication::logger::LogMessage, wrappers::logging::CLogMessage,
                       &ISubProtocol::processLogMessage>},
};

// A linear scan over kRoutes. Example: any sub type from MANUAL_BALANCING_SCREW_LIST through
// MANUAL_BALANCING_SCREW_LIST_DELETE returns the screw-list row. A sub type outside every range
// returns null.
const RouteRow* findRoute(quint16 subType) {
    const auto row = std::find_if(std::begin(kRoutes), std::end(kRoutes), [subType](const RouteRow& r) {
        return subType >= r.first && subType <= r.last;
    });
    return row == std::end(kRoutes) ? nullptr : row;
}

// The thread's reused wrappers, freed with the last dispatcher that holds them.
std::shared_ptr<ReusedWrappers> threadReusedWrappers() {
    // The weak_ptr does not keep the wrappers alive: they last only while some dispatcher created
    // on this thread holds the shared_ptr.
    thread_local std::weak_ptr<ReusedWrappers> shared;
    std::shared_ptr<ReusedWrappers> wrappers = shared.lock();
    // When no living dispatcher holds the set, a new one is made with one empty slot per route.
    // Dispatchers created later on the same thread then share it.
    if (!wrappers) {
        wrappers = std::make_shared<ReusedWrappers>();
        wrappers->entries.resize(std::size(kRoutes));
        shared = wrappers;
    }
    return wrappers;
}

} // namespace

// Takes the thread's shared reuse slots at construction, so every dispatcher built on one thread
// uses the same set.
QX5200Protocol::QX5200Protocol(QObject* parent)
    : QObject(parent)
    , m_reusedWrappers(threadReusedWrappers())
    , m_deframer(kLoggerName) {}

// Applies the budget to the dispatcher's four limiters only; the sub-protocols' own "not sent"
// limiters are left unchanged.
void QX5200Protocol::setLogBudget(log4cxx::helpers::LogBudget* budget) {
    for (log4cxx::helpers::LogRateLimiter* limiter : {&m_shortMessageLimiter, &m_unknownSubTypeLimiter,
                                                      &m_undecodableLimiter, &m_handlerExceptionLimiter})
        limiter->setBudget(budget);
}

// Detaching each sub-protocol prevents their destructors from calling unregisterSubProtocol on a
// dispatcher that is being destroyed.
QX5200Protocol::~QX5200Protocol() {
    // Child sub-protocols are deleted after this; they must not reach back.
    for (const QPointer<ISubProtocol>& subProtocol : std::as_const(m_subProtocols)) {
        if (subProtocol)
            subProtocol->m_protocol = nullptr;
    }
}

const log4cxx::LoggerPtr& QX5200Protocol::getLogger() {
    static const log4cxx::LoggerPtr logger = log4cxx::Logger::getLogger(kLoggerName);
    return logger;
}

// A null pointer or an already registered sub-protocol is ignored. A sub-protocol held by another
// dispatcher is removed from that one first, so it belongs to at most one dispatcher at a time.
void QX5200Protocol::registerSubProtocol(ISubProtocol* subProtocol) {
    if (!subProtocol || m_subProtocols.contains(subProtocol))
        return;
    if (QX5200Protocol* previous = subProtocol->m_protocol) {
        Log4CxxPrintWrapper::print(getLogger(), Level::getDebug(),
                                   "sub-protocol leaves its previous dispatcher");
        previous->unregisterSubProtocol(subProtocol);
    }
    subProtocol->m_protocol = this;
    m_subProtocols.append(subProtocol);
}

// m_protocol is cleared only when it points here, so removing a sub-protocol from a dispatcher it
// has already left keeps its link to the current one.
void QX5200Protocol::unregisterSubProtocol(ISubProtocol* subProtocol) {
    if (!subProtocol)
        return;
    if (subProtocol->m_protocol == this)
        subProtocol->m_protocol = nullptr;
    m_subProtocols.removeAll(subProtocol);
}

// An empty Sender makes the send methods fall back to reporting whether their signal has
// listeners.
void QX5200Protocol::setSenders(Sender tcp, Sender udp) {
    m_tcpSender = std::move(tcp);
    m_udpSender = std::move(udp);
}

// The signal is always emitted. The result is the sender's answer when one is installed, and
// otherwise whether anything is connected to sendTcpData. Example: with no sender and no
// connection the result is false, and the calling sub-protocol logs "not connected".
bool QX5200Protocol::sendTcp(const QByteArray& bytes) {
    Q_EMIT sendTcpData(bytes);
    return m_tcpSender ? m_tcpSender(bytes)
                       : isSignalConnected(QMetaMethod::fromSignal(&QX5200Protocol::sendTcpData));
}

// Behaves like sendTcp but uses the UDP sender and signal.
bool QX5200Protocol::sendUdp(const QByteArray& bytes) {
    Q_EMIT sendUdpData(bytes);
    return m_udpSender ? m_udpSender(bytes)
                       : isSignalConnected(QMetaMethod::fromSignal(&QX5200Protocol::sendUdpData));
}

// Zero is skipped because attachTransaction treats a nonzero ID as already assigned. After 65535
// the counter wraps to 0 and is set to 1.
quint16 QX5200Protocol::nextTransactionId() {
    ++m_transactionCounter;
    if (m_transactionCounter == 0)
        m_transactionCounter = 1;
    return m_transactionCounter;
}

// Only commands and requests without an ID get one. A header that already carries an ID, such as a
// message serialized a second time, keeps it.
void QX5200Protocol::attachTransaction(MessageHeader* header) {
    if (!header || header->getTransactionID() != 0)
        return;
    const TMessageBaseType base = header->getMessageBaseType();
    if (base == COMMAND || base == REQUEST)
        header->setTransactionID(nextTransactionId());
}

// On an encoding failure, logs the sub type and returns an empty array, which emitTcpData and
// emitUdpData then refuse without a "not connected" warning. Otherwise the encoded bytes are
// framed with SerialPacketFraming.
QByteArray QX5200Protocol::serializeMessage(ProtocolMessage& message) {
    attachTransaction(message.getHeaderPointer());
    const std::vector<uint8_t> encoded = message.encode();
    if (encoded.empty()) {
        Log4CxxPrintWrapper::print(getLogger(), Level::getError(),
                                   "could not encode message (sub type %#06x)",
                                   unsigned(message.getHeaderPointer()->getMessageSubType()));
        return {};
    }
    const std::vector<uint8_t> bytes = SerialPacketFraming::frame(encoded.data(), encoded.size());
    return QByteArray(reinterpret_cast<const char*>(bytes.data()), qsizetype(bytes.size()));
}

// A TCP chunk may hold part of a frame or several frames; processInput passes it through the
// deframer.
void QX5200Protocol::processTcpData(const QByteArray& chunk) {
    process({chunk, true});
}

// A datagram is taken as one whole message without deframing.
void QX5200Protocol::processUdpData(const QByteArray& datagram) {
    process({datagram, false});
}

// Discards whatever the deframer still holds, so that bytes left over from earlier chunks do not
// combine with the next chunk.
void QX5200Protocol::resetTcpStream() {
    m_deframer.reset();
}

// When a handler feeds more input, through a nested event loop or a direct call, that input is
// queued and processed after the current one, in arrival order.
void QX5200Protocol::process(Input input) {
    if (m_processing) {
        m_queued.append(std::move(input));
        return;
    }
    m_processing = true;
    // A false result means a handler deleted this object, so the method returns without touching
    // any member, m_processing included.
    if (!processInput(input))
        return;
    // takeFirst keeps the queue in arrival order. Input queued while these run is appended and
    // picked up by this same loop.
    while (!m_queued.isEmpty()) {
        if (!processInput(m_queued.takeFirst()))
            return;
    }
    // Reached only when every input was handled and this object still exists.
    m_processing = false;
}

// Returns false only when this object was deleted during handling.
bool QX5200Protocol::processInput(const Input& input) {
    const QPointer<QX5200Protocol> self(this);
    const auto* const data = reinterpret_cast<const uint8_t*>(input.bytes.constData());
    const size_t size = size_t(input.bytes.size());
    // A UDP datagram is handled as exactly one message, and the result reports whether this object
    // survived it.
    if (!input.isTcp) {
        deserializeMessage(data, size);
        return !self.isNull();
    }
    // The deframer yields each complete frame in the chunk. After every frame the loop checks
    // whether a handler deleted this object, and stops at once if so.
    m_deframer.setChunk(data, size);
    while (m_deframer.nextFrame()) {
        deserializeMessage(m_deframer.frameData(), m_deframer.frameSize());
        if (self.isNull())
            return false;
    }
    return true;
}

// After the route, this may be gone: a handler may have deleted it.
void QX5200Protocol::deserializeMessage(const uint8_t* data, size_t size) {
    // Input shorter than a header is dropped, with a rate-limited debug message.
    if (size < MessageHeader::SIZE) {
        if (m_shortMessageLimiter.admit(getLogger(), Level::getDebug()))
            Log4CxxPrintWrapper::print(getLogger(), Level::getDebug(), "message too short (%d bytes)",
                                       int(size));
        return;
    }
    // The sub type is big-endian in header bytes 2 and 3. Example: data[2] = 0x01 and data[3] =
    // 0x20 give 0x0120.
    const quint16 subType = quint16((data[2] << 8) | data[3]);
    const RouteRow* route = findRoute(subType);
    // A sub type without a route is logged and dropped. The exception is a message whose base
    // type, in bytes 0 and 1, equals ERROR_RESPONSE: that one goes to every target's
    // processErrorAnswer.
    if (!route) {
        if (m_unknownSubTypeLimiter.admit(getLogger(), Level::getDebug()))
            Log4CxxPrintWrapper::print(getLogger(), Level::getDebug(),
                                       "SerialPacketFraming: Message identifier not found: %d", int(subType));
        // A refused command without a record of its own: its sub-protocol tells whoever sent it. The
        // handlers may delete this; nothing follows.
        if (((data[0] << 8) | data[1]) == ERROR_RESPONSE) {
            // The list is copied because handlers may change it during the loop.
            const Targets targets = m_subProtocols;
            for (const QPointer<ISubProtocol>& target : targets) {
                if (target)
                    target->processErrorAnswer(subType);
            }
        }
        return;
    }
    // a snapshot: handlers may register, unregister or delete sub-protocols meanwhile
    const Targets targets = m_subProtocols;
    // Held while the handlers run, which may delete this.
    const std::shared_ptr<detail::ReusedWrappers> reused = m_reusedWrappers;
    // Lets the catch block find out whether a handler deleted this object before it touches a
    // member limiter.
    const QPointer<QX5200Protocol> self(this);
    bool decoded = true;
    try {
        // The row's position in kRoutes selects its reuse slot, matching the layout that
        // threadReusedWrappers built.
        decoded = route->route(data, size, targets, reused->entries[size_t(route - std::begin(kRoutes))]);
    } catch (const std::exception& exception) {
        // an exception must not unwind through the event loop; the message is dropped
        if (self && m_handlerExceptionLimiter.admit(getLogger(), Level::getError()))
            Log4CxxPrintWrapper::print(getLogger(), Level::getError(),
                                       "exception in handler for sub type %#06x: %s", unsigned(subType),
                                       exception.what());
        return;
    }
    // Decode failures are logged at WARN, rate-limited. The if is reached only on normal returns
    // from the route; the catch block returns earlier.
    if (!decoded && m_undecodableLimiter.admit(getLogger(), Level::getWarn()))
        Log4CxxPrintWrapper::print(getLogger(), Level::getWarn(),
                                   "could not decode message (sub type %#06x, %d bytes)", unsigned(subType),
                                   int(size));
}

} // namespace quorix::QX5200Protocol
