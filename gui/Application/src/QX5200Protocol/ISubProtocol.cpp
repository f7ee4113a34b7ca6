/*
 * Supplies the base behaviour shared by all sub-protocols. Every message handler is an empty
 * default, so a subclass overrides only the kinds it cares about, while the dispatcher calls each
 * registered sub-protocol for every routed message. On the sending side, emitTcpData and
 * emitUdpData take bytes that the dispatcher serialized, emit them as this object's signal and
 * then hand them to the dispatcher's transport. When that fails, they log a rate-limited warning
 * through reportNotSent. The link to the dispatcher is the m_protocol pointer, which only the
 * dispatcher sets and which this destructor and the dispatcher's destructor clear.
 */
#include "QX5200Protocol/ISubProtocol.h"

#include "QX5200Protocol/QX5200Protocol.h"

#include "communication/MessageHeader.h"

#include <common_types/StoredSets.h>

#include "logtap/Log4CxxPrintWrapper.h"

namespace quorix::QX5200Protocol {

ISubProtocol::ISubProtocol(QObject* parent)
    : QObject(parent) {}

// Removes this object from the dispatcher's list. The dispatcher's destructor nulls m_protocol in
// every sub-protocol it still holds, so a sub-protocol that outlives its dispatcher skips this
// call.
ISubProtocol::~ISubProtocol() {
    if (m_protocol)
        m_protocol->unregisterSubProtocol(this);
}

// Example: a success response with a record gives true, an indication with a record gives true, a
// request with a record gives false, and a success response without a record gives false.
bool ISubProtocol::isAnswerWithRecord(const communication::MessageHeader& header) {
    return header.hasRecord() && (header.isSuccessResponse() || header.isIndication());
}

// Each stored number, a uint8_t, is widened to int in the set's own iteration order. An empty set
// gives an empty list.
QList<int> ISubProtocol::numbersOf(const common_types::StoredSets& sets) {
    QList<int> numbers;
    numbers.reserve(qsizetype(sets.count()));
    for (const uint8_t number : sets)
        numbers.append(number);
    return numbers;
}

// An empty array returns false at once, with no signal and no warning, because serializeMessage
// has already logged the encoding failure. Otherwise the signal goes out before the send, whether
// or not the send succeeds. The || then turns a missing dispatcher or a failed sendTcp into
// reportNotSent's warning and a false result.
bool ISubProtocol::emitTcpData(const QByteArray& data, const char* operation,
                               const log4cxx::LoggerPtr& logger) {
    if (data.isEmpty())
        return false;
    Q_EMIT sendTcpData(data);
    return (m_protocol && m_protocol->sendTcp(data)) || reportNotSent(operation, logger);
}

// Follows the same order as emitTcpData: empty bytes are refused silently, the signal is emitted
// first, and then the result comes from the dispatcher's sendUdp or from reportNotSent.
bool ISubProtocol::emitUdpData(const QByteArray& data, const char* operation,
                               const log4cxx::LoggerPtr& logger) {
    if (data.isEmpty())
        return false;
    Q_EMIT sendUdpData(data);
    return (m_protocol && m_protocol->sendUdp(data)) || reportNotSent(operation, logger);
}

// Always returns false so that it can close the || chains above. The warning is printed only when
// this sub-protocol's own limiter admits it at WARN.
bool ISubProtocol::reportNotSent(const char* operation, const log4cxx::LoggerPtr& logger) {
    if (m_notSentLog.admit(logger, log4cxx::Level::getWarn()))
        log4cxx::Log4CxxPrintWrapper::print(logger, log4cxx::Level::getWarn(),
                                            "%s: not sent - the unit is not connected", operation);
    return false;
}

QX5200Protocol* ISubProtocol::protocol() const {
    return m_protocol;
}

// Returns m_protocol even when it is null, after logging the error, so each caller must still
// check the result before using it.
QX5200Protocol* ISubProtocol::dispatcherFor(const char* operation, const log4cxx::LoggerPtr& logger) const {
    if (!m_protocol)
        log4cxx::Log4CxxPrintWrapper::print(logger, log4cxx::Level::getError(),
                                            "%s: not registered with a dispatcher", operation);
    return m_protocol;
}

// The empty defaults let a subclass override only the kinds it handles. Because the dispatcher
// calls every registered target, all other kinds reach these and are ignored.
void ISubProtocol::processLogMessage(common_messages::logging::CLogMessage&) {}
void ISubProtocol::processAliveMessage(common_messages::general::CAliveType&) {}
// The default ignores refusals. subType is the sub type read from the refused message's header,
// for which no route exists.
void ISubProtocol::processErrorAnswer(quint16) {}

void ISubProtocol::processIdentificationMessage(common_messages::general::CIdentification&) {}
void ISubProtocol::processLockHMIMessage(common_messages::general::CLockHMI&) {}
void ISubProtocol::processSystemTimeMessage(common_messages::general::CSystemTime&) {}
void ISubProtocol::processMessageXYValues(common_messages::balancing::CXYValues&) {}
void ISubProtocol::processMessageUnbalance(common_messages::balancing::CUnbalance&) {}
void ISubProtocol::processMessageStatus(common_messages::balancing::CStatus&) {}
void ISubProtocol::processMessageSenderState(common_messages::balancing::CSenderState&) {}
void ISubProtocol::processMessageRotationSpeed(common_messages::balancing::CRotationSpeed&) {}
void ISubProtocol::processMessageDiagnosisValue(common_messages::balancing::CDiagnosisValues&) {}
void ISubProtocol::processMessageBalancingSet(common_messages::balancing::CSet&) {}
void ISubProtocol::processMessageStoredSets(const communication::balancing::StoredSetsMessage&) {}
void ISubProtocol::processMessageStoredMonitoringSets(
    const communication::DataMonitoring::StoredMonitoringSetsMessage&) {}
void ISubProtocol::processMessageModuleState(common_messages::balancing::CModuleState&) {}
void ISubProtocol::processMessageModuleParameters(common_messages::balancing::CModuleParameters&) {}
void ISubProtocol::processMessageStrategyStat(common_messages::balancing::CStrategyStat&) {}
void ISubProtocol::processMessageBalancingHeadPositions(
    common_messages::balancing::CBalancingHeadPositions&) {}
void ISubProtocol::processMessageAdditionalBalancingIdentificationData(
    common_messages::balancing::CBalAdditionalIdentification&) {}
void ISubProtocol::processMessageManualBalancingChangeState(
    common_messages::balancing::CManualBalancingChangeState&) {}
void ISubProtocol::processMessageManualBalancingState(common_messages::balancing::CManualBalancingState&) {}
void ISubProtocol::processMessageManualBalancingStatus(common_messages::balancing::CManualBalancingStatus&) {}
void ISubProtocol::processMessageManualBalancingWeightPositions(
    common_messages::balancing::CManualBalancingWeightPositions&) {}
void ISubProtocol::processMessageManualBalancingCompensationResults(
    common_messages::balancing::CManualBalancingCompensationResults&) {}
void ISubProtocol::processMessageManualBalancingScrewListMetaData(
    common_messages::balancing::CManualBalancingScrewListMetaData&) {}
void ISubProtocol::processMessageManualBalancingScrewList(
    common_messages::balancing::CManualBalancingScrewList&) {}
void ISubProtocol::processMessageManualBalancingTestUnbalanceDeltaListMetaData(
    common_messages::balancing::CManualBalancingTestUnbalanceDeltaListMetaData&) {}
void ISubProtocol::processMessageManualBalancingTestUnbalanceDeltaList(
    common_messages::balancing::CManualBalancingTestUnbalanceDeltaList&) {}
void ISubProtocol::processMessageManualBalancingSettings(
    common_messages::balancing::CManualBalancingSettings&) {}
void ISubProtocol::processMessageManualBalancingSwitchSettings(
    common_messages::balancing::CManualBalancingSwitchSettings&) {}
void ISubProtocol::processMessageManualBalancingCycleResults(
    common_messages::balancing::CManualBalancingCycleResults&) {}
void ISubProtocol::processMessageManualBalancingSmoothedXYValues(
    common_messages::balancing::CManualBalancingSmoothedXYValues&) {}
void ISubProtocol::processMessageManualBalancingWeightPositionsFromLastCycle(
    common_messages::balancing::CManualBalancingWeightPositionsFromLastCycle&) {}
void ISubProtocol::processMessageActiveMonitoringSet(common_messages::monitoring::CMonitoringSet&) {}
void ISubProtocol::processMessageMonitoringStatus(common_messages::monitoring::CMonitoringStatus&) {}
void ISubProtocol::processMessageMonitoringParameters(common_messages::monitoring::ae::CAEParameters&) {}
void ISubProtocol::processMessageMonitoringMeasurementData(common_messages::monitoring::CMeasurementData&) {}
void ISubProtocol::processMessageMonitoringSetupData(common_messages::monitoring::CSetupData&) {}
void ISubProtocol::processMessageMonitoringErrorStatus(common_messages::monitoring::CErrorStatus&) {}

} // namespace quorix::QX5200Protocol
