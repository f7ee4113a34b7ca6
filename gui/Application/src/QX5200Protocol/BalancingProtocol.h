/*
 * Declares the balancing sub-protocol of a unit as an ISubProtocol. Incoming balancing and
 * manual-balancing records enter through the processMessage overrides and reach listeners as Qt
 * signals. Four measured-value kinds can also go to an optional BalancingValuesReceiver reached
 * through a raw pointer. Outgoing traffic goes through the public request, switch and send
 * methods. Three private templates are declared for building those messages: one needs only a
 * message type and an operation name, one takes a plane, and one wraps a record under a chosen sub
 * type and base type. Apart from the receiver pointer, the class keeps nothing between calls.
 */
#ifndef QX5200PROTOCOL_BALANCINGPROTOCOL_H
#define QX5200PROTOCOL_BALANCINGPROTOCOL_H

#include "application/application_export.h"

#include "QX5200Protocol/BalancingValuesReceiver.h"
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
#include "QX5200Protocol/messages/common/Plane.h"

#include <log4cxx/logger.h>

namespace quorix::QX5200Protocol {

// A unit's balancing function: measured values, status, sets, module state and parameters, sender state,
// head positions, statistics, diagnosis and the head's identification; the manual-balancing exchange. Holds
// no state of its own.
class APPLICATION_EXPORT BalancingProtocol : public ISubProtocol {
    Q_OBJECT

public:
    // Explicit, so a bare QObject pointer never converts into a protocol. The values receiver
    // starts null, so at first measured values reach listeners only through the signals.
    explicit BalancingProtocol(QObject* parent = nullptr);

    // Gets rotation speed, X/Y values, status and unbalance before the signals carry them; null for none.
    void setValuesReceiver(BalancingValuesReceiver* receiver) { m_valuesReceiver = receiver; }

    // Overrides of ISubProtocol's hooks for incoming balancing records. Each record arrives as a
    // non-const reference, whereas every signal below passes a const one, so listeners cannot
    // alter what the handler got.
    void processMessageXYValues(common_messages::balancing::CXYValues& message) override;
    void processMessageUnbalance(common_messages::balancing::CUnbalance& message) override;
    void processMessageStatus(common_messages::balancing::CStatus& message) override;
    void processMessageSenderState(common_messages::balancing::CSenderState& message) override;
    // Rotation speed is one of the four kinds the values receiver can take. The receiver interface
    // has methods for rotation speed, X/Y values, status and unbalance only, so every other record
    // kind goes to the signals alone.
    void processMessageRotationSpeed(common_messages::balancing::CRotationSpeed& message) override;
    void processMessageDiagnosisValue(common_messages::balancing::CDiagnosisValues& message) override;
    void processMessageBalancingSet(common_messages::balancing::CSet& message) override;
    // Unlike the other handlers, this one takes the communication-level message, const, rather
    // than a record wrapper. Its signal carries a plain list of set numbers instead of a record.
    void processMessageStoredSets(const communication::balancing::StoredSetsMessage& message) override;
    // Gets only the sub type of the refused message, with no payload. commandRefused is the signal
    // that reports such a refusal to listeners.
    void processErrorAnswer(quint16 subType) override;
    void processMessageModuleState(common_messages::balancing::CModuleState& message) override;
    void processMessageModuleParameters(common_messages::balancing::CModuleParameters& message) override;
    void processMessageStrategyStat(common_messages::balancing::CStrategyStat& message) override;
    void processMessageBalancingHeadPositions(
        common_messages::balancing::CBalancingHeadPositions& message) override;
    void processMessageAdditionalBalancingIdentificationData(
        common_messages::balancing::CBalAdditionalIdentification& message) override;
    // The record type handled here is the same one that changeManualBalancingState sends out.
    void processMessageManualBalancingChangeState(
        common_messages::balancing::CManualBalancingChangeState& message) override;
    void
    processMessageManualBalancingState(common_messages::balancing::CManualBalancingState& message) override;
    void
    processMessageManualBalancingStatus(common_messages::balancing::CManualBalancingStatus& message) override;
    void processMessageManualBalancingWeightPositions(
        common_messages::balancing::CManualBalancingWeightPositions& message) override;
    void processMessageManualBalancingCompensationResults(
        common_messages::balancing::CManualBalancingCompensationResults& message) override;
    // Metadata and list arrive as separate record kinds with separate signals. The list request
    // needs a storage id, while the metadata request needs none.
    void processMessageManualBalancingScrewListMetaData(
        common_messages::balancing::CManualBalancingScrewListMetaData& message) override;
    void processMessageManualBalancingScrewList(
        common_messages::balancing::CManualBalancingScrewList& message) override;
    void processMessageManualBalancingTestUnbalanceDeltaListMetaData(
        common_messages::balancing::CManualBalancingTestUnbalanceDeltaListMetaData& message) override;
    void processMessageManualBalancingTestUnbalanceDeltaList(
        common_messages::balancing::CManualBalancingTestUnbalanceDeltaList& message) override;
    void processMessageManualBalancingSettings(
        common_messages::balancing::CManualBalancingSettings& message) override;
    void processMessageManualBalancingSwitchSettings(
        common_messages::balancing::CManualBalancingSwitchSettings& message) override;
    void processMessageManualBalancingCycleResults(
        common_messages::balancing::CManualBalancingCycleResults& message) override;
    void processMessageManualBalancingSmoothedXYValues(
        common_messages::balancing::CManualBalancingSmoothedXYValues& message) override;
    void processMessageManualBalancingWeightPositionsFromLastCycle(
        common_messages::balancing::CManualBalancingWeightPositionsFromLastCycle& message) override;

    // Argument-free requests for the unit's records. The bool cannot carry the answering record;
    // its data reaches listeners through the handlers above and the signals below.
    bool requestModuleState();
    bool requestStatus();
    bool requestRotationSpeed();
    bool requestUnbalance();
    bool requestXYValues();
    bool requestModuleParameters();
    bool requestActiveSet();
    // Asks for the numbers of the stored sets; units of older firmware refuse it.
    bool requestStoredSets();
    bool requestStrategyStat();
    bool requestAdditionalIdentificationData();
    // Plane 1 or 2: one request; Unknown: one for plane 1, then one for plane 2; anything else: nothing.
    bool requestSenderState(quorix::Application::Plane plane);
    bool requestBalancingHeadPositions(quorix::Application::Plane plane);

    // Only the set number travels. A refusal of this command is what commandRefused reports, by
    // way of processErrorAnswer.
    bool switchActiveSet(unsigned char setNumber);
    // These three send whole records built by the caller. The same record types come back in
    // through processMessageModuleState, processMessageModuleParameters and
    // processMessageBalancingSet.
    bool sendModuleState(const common_messages::balancing::CModuleState& state);
    bool sendModuleParameters(const common_messages::balancing::CModuleParameters& parameters);
    bool sendActiveSet(const common_messages::balancing::CSet& set);

    // Argument-free requests of the manual-balancing exchange, for the records that need no
    // storage id.
    bool requestManualBalancingState();
    bool requestManualBalancingStatus();
    bool requestManualBalancingWeightPositions();
    bool requestManualBalancingCompensationResults();
    bool requestManualBalancingSmoothedXYValues();
    bool requestManualBalancingCurrentSettings();
    bool requestManualBalancingCurrentCycleResults();
    bool requestManualBalancingScrewListMetaData();
    bool requestManualBalancingTestUnbalanceDeltaListMetaData();
    bool requestManualBalancingWeightPositionsFromLastCycle();
    // Asks for one stored list, chosen by id; the two metadata requests above name no list.
    bool requestManualBalancingScrewList(manual_balancing::storage::StorageListId id);
    bool requestManualBalancingTestUnbalanceDeltaList(manual_balancing::storage::StorageListId id);

    // Picks stored settings by id alone. A full settings record is what
    // sendManualBalancingCurrentSettings sends instead.
    bool sendManualBalancingSwitchCurrentSettings(manual_balancing::SettingsId id);
    bool changeManualBalancingState(const common_messages::balancing::CManualBalancingChangeState& change);
    bool sendManualBalancingWeightPositions(
        const common_messages::balancing::CManualBalancingWeightPositions& positions);
    bool
    sendManualBalancingCurrentSettings(const common_messages::balancing::CManualBalancingSettings& settings);
    // Add and change carry the whole list record, and so does the matching pair for test unbalance
    // delta lists.
    bool
    sendManualBalancingStorageAddScrewList(const common_messages::balancing::CManualBalancingScrewList& list);
    bool sendManualBalancingStorageChangeScrewList(
        const common_messages::balancing::CManualBalancingScrewList& list);
    // Carries only the id.
    bool sendManualBalancingStorageDeleteScrewList(manual_balancing::storage::StorageListId id);
    bool sendManualBalancingStorageAddTestUnbalanceDeltaList(
        const common_messages::balancing::CManualBalancingTestUnbalanceDeltaList& list);
    bool sendManualBalancingStorageChangeTestUnbalanceDeltaList(
        const common_messages::balancing::CManualBalancingTestUnbalanceDeltaList& list);
    // Carries only the id: no name, no entries.
    bool sendManualBalancingStorageDeleteTestUnbalanceDeltaList(manual_balancing::storage::StorageListId id);

Q_SIGNALS:
    // Each signal passes its record as a const reference. A slot that keeps a record beyond its
    // own call needs its own copy.
    void XYValueReceived(const common_messages::balancing::CXYValues& message);
    void unbalanceValueReceived(const common_messages::balancing::CUnbalance& message);
    void statusValueReceived(const common_messages::balancing::CStatus& message);
    void senderStateValueReceived(const common_messages::balancing::CSenderState& message);
    void rotationSpeedValueReceived(const common_messages::balancing::CRotationSpeed& message);
    void diagnosisValueReceived(const common_messages::balancing::CDiagnosisValues& message);
    void setValueReceived(const common_messages::balancing::CSet& message);
    // The numbers of the sets the unit has stored, ascending; not emitted for an error answer.
    void storedSetsReceived(const QList<int>& numbers);
    // The unit refused a balancing command that has no answer record (a set switch).
    void commandRefused(quint16 subType);
    void moduleStateReceived(const common_messages::balancing::CModuleState& message);
    void moduleParametersValueReceived(const common_messages::balancing::CModuleParameters& message);
    void strategyStatReceived(const common_messages::balancing::CStrategyStat& message);
    void balancingHeadPositionsReceived(const common_messages::balancing::CBalancingHeadPositions& message);
    void additionalIdentificationDataReceived(
        const common_messages::balancing::CBalAdditionalIdentification& message);
    void manualBalancingChangeStateReceived(
        const common_messages::balancing::CManualBalancingChangeState& message);
    void manualBalancingStateReceived(const common_messages::balancing::CManualBalancingState& message);
    void manualBalancingStatusReceived(const common_messages::balancing::CManualBalancingStatus& message);
    void manualBalancingWeightPositionsReceived(
        const common_messages::balancing::CManualBalancingWeightPositions& message);
    void manualBalancingCompensationResultsReceived(
        const common_messages::balancing::CManualBalancingCompensationResults& message);
    void manualBalancingScrewListMetaDataReceived(
        const common_messages::balancing::CManualBalancingScrewListMetaData& message);
    void
    manualBalancingScrewListReceived(const common_messages::balancing::CManualBalancingScrewList& message);
    void manualBalancingTestUnbalanceDeltaListMetaDataReceived(
        const common_messages::balancing::CManualBalancingTestUnbalanceDeltaListMetaData& message);
    void manualBalancingTestUnbalanceDeltaListReceived(
        const common_messages::balancing::CManualBalancingTestUnbalanceDeltaList& message);
    void manualBalancingSettingsReceived(const common_messages::balancing::CManualBalancingSettings& message);
    void manualBalancingSwitchSettingsReceived(
        const common_messages::balancing::CManualBalancingSwitchSettings& message);
    void manualBalancingCycleResultsReceived(
        const common_messages::balancing::CManualBalancingCycleResults& message);
    void manualBalancingSmoothedXYValuesReceived(
        const common_messages::balancing::CManualBalancingSmoothedXYValues& message);
    void manualBalancingWeightPositionsFromLastCycleReceived(
        const common_messages::balancing::CManualBalancingWeightPositionsFromLastCycle& message);

private:
    // Needs only the message type and a name for the operation, so it fits requests that carry no
    // payload.
    template <class Message>
    bool sendBareRequest(const char* operation);
    // Takes the types-level Plane, not the Application::Plane that the public plane requests
    // receive.
    template <class Message>
    bool sendPlaneRequest(quorix::types::Plane plane);
    // The wrapper's record under the given sub type (0xFFF: the class's own) and base type.
    template <class Message, class Wrapper>
    bool sendRecord(const Wrapper& wrapper, const char* operation, quint16 subType,
                    communication::TMessageBaseType baseType = communication::COMMAND);
    // Static and returning a reference, so the member templates and handlers can log without any
    // instance state.
    static const log4cxx::LoggerPtr& getLogger();

    // Not owned: the implicit destructor does not delete it. The receiver has to stay alive for as
    // long as it is set, or be cleared with setValuesReceiver(nullptr).
    BalancingValuesReceiver* m_valuesReceiver = nullptr;
};

} // namespace quorix::QX5200Protocol

#endif
