/*
 * A sub-protocol whose handlers each append one line to calls and then run onCall if it is set, so
 * a test registered on a dispatcher can check which handler a message reached and what its header
 * held. A few handlers also keep one field of the last message they got, and they store it before
 * recording, so onCall already sees the new value. send goes through the base class's emit paths,
 * as a real sub-protocol's sending does, and returns their result.
 */
#ifndef APPLICATION_TESTS_RECORDINGSUBPROTOCOL_H
#define APPLICATION_TESTS_RECORDINGSUBPROTOCOL_H

#include "QX5200Protocol/ISubProtocol.h"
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
#include "QX5200Protocol/messages/general/CAliveType.h"
#include "QX5200Protocol/messages/general/CIdentification.h"
#include "QX5200Protocol/messages/general/CLockHMI.h"
#include "QX5200Protocol/messages/general/CSystemTime.h"
#include "QX5200Protocol/messages/logging/CLogMessage.h"
#include "communication/DataMonitoring/StoredMonitoringSetsMessage.h"
#include "communication/balancing/StoredSetsMessage.h"

#include <QStringList>

#include <functional>

// Records every handler call as "<handler> <sub type> <base type> <transaction id>".
class RecordingSubProtocol : public quorix::QX5200Protocol::ISubProtocol {
public:
    using ISubProtocol::ISubProtocol;

    // Sends as a real sub-protocol does; false when the bytes did not leave.
    bool send(const QByteArray& bytes, bool tcp) {
        // One logger shared by every instance, created on the first send.
        static const log4cxx::LoggerPtr logger = log4cxx::Logger::getLogger("RecordingSubProtocol");
        // tcp picks the stream path and otherwise the datagram path; the emit's result is returned
        // unchanged.
        return tcp ? emitTcpData(bytes, "send", logger) : emitUdpData(bytes, "send", logger);
    }

    // One line per handler call in arrival order; tests compare or clear it directly.
    QStringList calls;
    // Runs after the line has been appended, so the callback already finds the current call in
    // calls.
    std::function<void()> onCall;
    bool lastLocked = false;
    qint64 lastSeconds = 0;
    // Holds the alive message's transaction id and stays -1 until one arrives.
    int lastAliveNumber = -1;
    QString lastLogText;

    void processLogMessage(common_messages::logging::CLogMessage& message) override {
        // The text is stored before record, so onCall can read it.
        lastLogText = message.getMessage();
        record("processLogMessage", message);
    }
    void processAliveMessage(common_messages::general::CAliveType& message) override {
        // The transaction id is taken here and is also the last number of the recorded line.
        lastAliveNumber = message.getTransactionId();
        record("processAliveMessage", message);
    }
    // The identification message keeps no field; only its call line is recorded.
    void processIdentificationMessage(common_messages::general::CIdentification& message) override {
        record("processIdentificationMessage", message);
    }
    void processLockHMIMessage(common_messages::general::CLockHMI& message) override {
        // Stored before record, as with the other kept fields, so onCall sees the new lock state.
        lastLocked = message.isLocked();
        record("processLockHMIMessage", message);
    }
    void processSystemTimeMessage(common_messages::general::CSystemTime& message) override {
        // The seconds are stored before record, like the other kept fields, so onCall reads the
        // new time.
        lastSeconds = message.getSecondsSinceEpoche();
        record("processSystemTimeMessage", message);
    }

    // Balancing and manual-balancing handlers from here on keep no field; each records only its
    // handler name and header.
    void processMessageXYValues(common_messages::balancing::CXYValues& message) override {
        record("processMessageXYValues", message);
    }
    void processMessageUnbalance(common_messages::balancing::CUnbalance& message) override {
        record("processMessageUnbalance", message);
    }
    void processMessageStatus(common_messages::balancing::CStatus& message) override {
        record("processMessageStatus", message);
    }
    void processMessageSenderState(common_messages::balancing::CSenderState& message) override {
        record("processMessageSenderState", message);
    }
    void processMessageRotationSpeed(common_messages::balancing::CRotationSpeed& message) override {
        record("processMessageRotationSpeed", message);
    }
    void processMessageDiagnosisValue(common_messages::balancing::CDiagnosisValues& message) override {
        record("processMessageDiagnosisValue", message);
    }
    void processMessageBalancingSet(common_messages::balancing::CSet& message) override {
        record("processMessageBalancingSet", message);
    }
    void processMessageModuleState(common_messages::balancing::CModuleState& message) override {
        record("processMessageModuleState", message);
    }
    void processMessageModuleParameters(common_messages::balancing::CModuleParameters& message) override {
        record("processMessageModuleParameters", message);
    }
    void processMessageStrategyStat(common_messages::balancing::CStrategyStat& message) override {
        record("processMessageStrategyStat", message);
    }
    void processMessageBalancingHeadPositions(
        common_messages::balancing::CBalancingHeadPositions& message) override {
        record("processMessageBalancingHeadPositions", message);
    }
    void processMessageAdditionalBalancingIdentificationData(
        common_messages::balancing::CBalAdditionalIdentification& message) override {
        record("processMessageAdditionalBalancingIdentificationData", message);
    }
    void processMessageManualBalancingChangeState(
        common_messages::balancing::CManualBalancingChangeState& message) override {
        record("processMessageManualBalancingChangeState", message);
    }
    void
    processMessageManualBalancingState(common_messages::balancing::CManualBalancingState& message) override {
        record("processMessageManualBalancingState", message);
    }
    void processMessageManualBalancingStatus(
        common_messages::balancing::CManualBalancingStatus& message) override {
        record("processMessageManualBalancingStatus", message);
    }
    void processMessageManualBalancingWeightPositions(
        common_messages::balancing::CManualBalancingWeightPositions& message) override {
        record("processMessageManualBalancingWeightPositions", message);
    }
    void processMessageManualBalancingCompensationResults(
        common_messages::balancing::CManualBalancingCompensationResults& message) override {
        record("processMessageManualBalancingCompensationResults", message);
    }
    void processMessageManualBalancingScrewListMetaData(
        common_messages::balancing::CManualBalancingScrewListMetaData& message) override {
        record("processMessageManualBalancingScrewListMetaData", message);
    }
    void processMessageManualBalancingScrewList(
        common_messages::balancing::CManualBalancingScrewList& message) override {
        record("processMessageManualBalancingScrewList", message);
    }
    void processMessageManualBalancingTestUnbalanceDeltaListMetaData(
        common_messages::balancing::CManualBalancingTestUnbalanceDeltaListMetaData& message) override {
        record("processMessageManualBalancingTestUnbalanceDeltaListMetaData", message);
    }
    void processMessageManualBalancingTestUnbalanceDeltaList(
        common_messages::balancing::CManualBalancingTestUnbalanceDeltaList& message) override {
        record("processMessageManualBalancingTestUnbalanceDeltaList", message);
    }
    void processMessageManualBalancingSettings(
        common_messages::balancing::CManualBalancingSettings& message) override {
        record("processMessageManualBalancingSettings", message);
    }
    void processMessageManualBalancingSwitchSettings(
        common_messages::balancing::CManualBalancingSwitchSettings& message) override {
        record("processMessageManualBalancingSwitchSettings", message);
    }
    void processMessageManualBalancingCycleResults(
        common_messages::balancing::CManualBalancingCycleResults& message) override {
        record("processMessageManualBalancingCycleResults", message);
    }
    void processMessageManualBalancingSmoothedXYValues(
        common_messages::balancing::CManualBalancingSmoothedXYValues& message) override {
        record("processMessageManualBalancingSmoothedXYValues", message);
    }
    void processMessageManualBalancingWeightPositionsFromLastCycle(
        common_messages::balancing::CManualBalancingWeightPositionsFromLastCycle& message) override {
        record("processMessageManualBalancingWeightPositionsFromLastCycle", message);
    }

    // The stored-sets messages arrive as const communication types, so their header pointer goes
    // straight to the pointer overload.
    void processMessageStoredSets(const communication::balancing::StoredSetsMessage& message) override {
        record("processMessageStoredSets", message.getHeaderPointer());
    }
    void processMessageStoredMonitoringSets(
        const communication::DataMonitoring::StoredMonitoringSetsMessage& message) override {
        record("processMessageStoredMonitoringSets", message.getHeaderPointer());
    }

private:
    void record(const char* handler, const quorix::QX5200Protocol::CProtocolMessage& message) {
        // A CProtocolMessage is reduced to its header's data pointer, so both message families
        // share one format.
        record(handler, message.header().data());
    }
    // A null header gives zeros in all three number fields instead of failing.
    void record(const char* handler, const communication::MessageHeader* header) {
        // Sub and base type are four lower-case hex digits and the transaction id is decimal; sub
        // type 0x090A, base type 2 and transaction 7 give "processMessageModuleState 090a 0002 7".
        calls << QStringLiteral("%1 %2 %3 %4")
                     .arg(QLatin1String(handler))
                     .arg(header ? header->getMessageSubType() : 0, 4, 16, QLatin1Char('0'))
                     .arg(header ? header->getMessageBaseType() : 0, 4, 16, QLatin1Char('0'))
                     .arg(header ? header->getTransactionID() : 0);
        if (onCall)
            onCall();
    }
};

#endif
