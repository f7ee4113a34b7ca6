/*
 * Declares the base class that every sub-protocol derives from. It has one virtual handler per
 * message kind that QX5200Protocol can route, each empty unless overridden, plus
 * processErrorAnswer for refused commands that have no route. The protected helpers let a subclass
 * send bytes produced by its dispatcher and inspect answers: emitTcpData and emitUdpData for
 * sending, isAnswerWithRecord and numbersOf for reading. A sub-protocol is tied to at most one
 * dispatcher at a time through m_protocol, which the dispatcher, as a friend, writes during
 * registration, unregistration and its own destruction.
 */
#ifndef QX5200PROTOCOL_ISUBPROTOCOL_H
#define QX5200PROTOCOL_ISUBPROTOCOL_H

#include "application/application_export.h"

#include <QByteArray>
#include <QObject>

#include "logtap/LogRateLimiter.h"

#include <log4cxx/logger.h>

namespace common_types {
// Forward declarations are enough here because every handler and helper takes these types by
// reference. This keeps the message headers out of every file that includes this one.
class StoredSets;
} // namespace common_types

namespace communication {
class MessageHeader;
} // namespace communication

namespace communication::balancing {
class StoredSetsMessage;
} // namespace communication::balancing

namespace communication::DataMonitoring {
class StoredMonitoringSetsMessage;
} // namespace communication::DataMonitoring

namespace common_messages::balancing {
class CBalAdditionalIdentification;
class CBalancingHeadPositions;
class CDiagnosisValues;
class CManualBalancingChangeState;
class CManualBalancingCompensationResults;
class CManualBalancingCycleResults;
class CManualBalancingScrewList;
class CManualBalancingScrewListMetaData;
class CManualBalancingSettings;
class CManualBalancingSmoothedXYValues;
class CManualBalancingState;
class CManualBalancingStatus;
class CManualBalancingSwitchSettings;
class CManualBalancingTestUnbalanceDeltaList;
class CManualBalancingTestUnbalanceDeltaListMetaData;
class CManualBalancingWeightPositions;
class CManualBalancingWeightPositionsFromLastCycle;
class CModuleParameters;
class CModuleState;
class CRotationSpeed;
class CSenderState;
class CSet;
class CStatus;
class CStrategyStat;
class CUnbalance;
class CXYValues;
} // namespace common_messages::balancing

namespace common_messages::general {
class CAliveType;
class CIdentification;
class CLockHMI;
class CSystemTime;
} // namespace common_messages::general

namespace common_messages::logging {
class CLogMessage;
} // namespace common_messages::logging

namespace common_messages::monitoring {
class CErrorStatus;
class CMonitoringSet;
class CMonitoringStatus;
struct CMeasurementData;
struct CSetupData;
} // namespace common_messages::monitoring

namespace common_messages::monitoring::ae {
class CAEParameters;
} // namespace common_messages::monitoring::ae

namespace quorix::QX5200Protocol {

// The dispatcher routes decoded messages to the handlers below and is the only code that writes
// m_protocol.
class QX5200Protocol;

// Base of the sub-protocols: one handler per routed message kind, each doing nothing unless overridden.
class APPLICATION_EXPORT ISubProtocol : public QObject {
    Q_OBJECT

public:
    explicit ISubProtocol(QObject* parent = nullptr);
    // Unregisters from the dispatcher, if there still is one, so that the dispatcher's list drops
    // this object.
    ~ISubProtocol() override;

    // The dispatcher this sub-protocol is registered with, or null.
    QX5200Protocol* protocol() const;

    // An error answer to a command whose answers have no record type of their own (the unit refused it).
    virtual void processErrorAnswer(quint16 subType);
    // Handlers get the message wrapper by non-const reference and run synchronously inside the
    // dispatcher's deserializeMessage. Some kinds hand over a wrapper that is refilled for the
    // next message of that kind, so its contents are valid only during the call.
    virtual void processLogMessage(common_messages::logging::CLogMessage& message);
    virtual void processAliveMessage(common_messages::general::CAliveType& message);
    virtual void processIdentificationMessage(common_messages::general::CIdentification& message);
    virtual void processLockHMIMessage(common_messages::general::CLockHMI& message);
    virtual void processSystemTimeMessage(common_messages::general::CSystemTime& message);

    // A handler may register, unregister or delete sub-protocols, or delete the dispatcher. The
    // dispatcher calls handlers on a snapshot of its list and checks each target and itself after
    // every message.
    virtual void processMessageXYValues(common_messages::balancing::CXYValues& message);
    virtual void processMessageUnbalance(common_messages::balancing::CUnbalance& message);
    virtual void processMessageStatus(common_messages::balancing::CStatus& message);
    virtual void processMessageSenderState(common_messages::balancing::CSenderState& message);
    virtual void processMessageRotationSpeed(common_messages::balancing::CRotationSpeed& message);
    virtual void processMessageDiagnosisValue(common_messages::balancing::CDiagnosisValues& message);
    virtual void processMessageBalancingSet(common_messages::balancing::CSet& message);
    virtual void processMessageModuleState(common_messages::balancing::CModuleState& message);
    virtual void processMessageModuleParameters(common_messages::balancing::CModuleParameters& message);
    virtual void processMessageStrategyStat(common_messages::balancing::CStrategyStat& message);
    virtual void
    processMessageBalancingHeadPositions(common_messages::balancing::CBalancingHeadPositions& message);
    virtual void processMessageAdditionalBalancingIdentificationData(
        common_messages::balancing::CBalAdditionalIdentification& message);

    // The screw-list and test-unbalance delta-list handlers are reached for a range of sub types,
    // from the list sub type up to its delete sub type. The message header tells them apart.
    virtual void processMessageManualBalancingChangeState(
        common_messages::balancing::CManualBalancingChangeState& message);
    virtual void
    processMessageManualBalancingState(common_messages::balancing::CManualBalancingState& message);
    virtual void
    processMessageManualBalancingStatus(common_messages::balancing::CManualBalancingStatus& message);
    virtual void processMessageManualBalancingWeightPositions(
        common_messages::balancing::CManualBalancingWeightPositions& message);
    virtual void processMessageManualBalancingCompensationResults(
        common_messages::balancing::CManualBalancingCompensationResults& message);
    virtual void processMessageManualBalancingScrewListMetaData(
        common_messages::balancing::CManualBalancingScrewListMetaData& message);
    virtual void
    processMessageManualBalancingScrewList(common_messages::balancing::CManualBalancingScrewList& message);
    virtual void processMessageManualBalancingTestUnbalanceDeltaListMetaData(
        common_messages::balancing::CManualBalancingTestUnbalanceDeltaListMetaData& message);
    virtual void processMessageManualBalancingTestUnbalanceDeltaList(
        common_messages::balancing::CManualBalancingTestUnbalanceDeltaList& message);
    virtual void
    processMessageManualBalancingSettings(common_messages::balancing::CManualBalancingSettings& message);
    virtual void processMessageManualBalancingSwitchSettings(
        common_messages::balancing::CManualBalancingSwitchSettings& message);
    virtual void processMessageManualBalancingCycleResults(
        common_messages::balancing::CManualBalancingCycleResults& message);
    virtual void processMessageManualBalancingSmoothedXYValues(
        common_messages::balancing::CManualBalancingSmoothedXYValues& message);
    virtual void processMessageManualBalancingWeightPositionsFromLastCycle(
        common_messages::balancing::CManualBalancingWeightPositionsFromLastCycle& message);

    // The stored-set lists come as messages: a list is plain numbers, with no wrapper of its own.
    virtual void processMessageStoredSets(const communication::balancing::StoredSetsMessage& message);
    virtual void processMessageStoredMonitoringSets(
        const communication::DataMonitoring::StoredMonitoringSetsMessage& message);

    // Measurement and setup data arrive as blocks filled from the decoded record, without a
    // message header. Each block lives only for this call.
    virtual void processMessageActiveMonitoringSet(common_messages::monitoring::CMonitoringSet& message);
    virtual void processMessageMonitoringStatus(common_messages::monitoring::CMonitoringStatus& message);
    virtual void processMessageMonitoringParameters(common_messages::monitoring::ae::CAEParameters& message);
    virtual void
    processMessageMonitoringMeasurementData(common_messages::monitoring::CMeasurementData& message);
    virtual void processMessageMonitoringSetupData(common_messages::monitoring::CSetupData& message);
    virtual void processMessageMonitoringErrorStatus(common_messages::monitoring::CErrorStatus& message);

Q_SIGNALS:
    // Emitted by emitTcpData and emitUdpData for every non-empty array before the bytes reach the
    // dispatcher, so a listener sees them even when sending fails.
    void sendTcpData(const QByteArray& data);
    void sendUdpData(const QByteArray& data);

protected:
    // The dispatcher, or null after logging "<operation>: not registered with a dispatcher" at ERROR.
    QX5200Protocol* dispatcherFor(const char* operation, const log4cxx::LoggerPtr& logger) const;
    // Emit the bytes a dispatcher produced and hand them to its transport; false, with a rate-limited
    // warning naming the operation, when they could not be sent. An empty array (encoding failed) is not
    // sent.
    bool emitTcpData(const QByteArray& data, const char* operation, const log4cxx::LoggerPtr& logger);
    // Behaves like emitTcpData but passes the bytes to the dispatcher's sendUdp.
    bool emitUdpData(const QByteArray& data, const char* operation, const log4cxx::LoggerPtr& logger);
    // A success answer or an indication that carries its record: neither a refusal nor a request.
    static bool isAnswerWithRecord(const communication::MessageHeader& header);
    // Widens each stored set number to int, keeping the set's order.
    static QList<int> numbersOf(const common_types::StoredSets& sets);

private:
    // Logs the rate-limited "not connected" warning and returns false.
    bool reportNotSent(const char* operation, const log4cxx::LoggerPtr& logger);

    // The friendship lets QX5200Protocol set and clear m_protocol directly.
    friend class QX5200Protocol;
    // Null while the object is not registered, and after its dispatcher has been destroyed.
    QX5200Protocol* m_protocol = nullptr;
    // This limiter is separate from the four that QX5200Protocol::setLogBudget configures, so the
    // dispatcher's log budget does not apply to it.
    log4cxx::helpers::LogRateLimiter m_notSentLog{"not sent"};
};

} // namespace quorix::QX5200Protocol

#endif
