#ifndef QX5200PROTOCOL_BALANCINGPROTOCOL_H
#define QX5200PROTOCOL_BALANCINGPROTOCOL_H

#include "application/application_export.h"

#include "QX5200Protocol/ISubProtocol.h"
#include "QX5200Protocol/messages/Balancing/CBalAdditionalIdentification.h"
#include "QX5200Protocol/messages/Balancing/CBalancingHeadPositions.h"
#include "QX5200Protocol/messages/Balancing/CDiagnosisValues.h"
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
// head positions, statistics, diagnosis and the head's identification. Holds no state of its own.
class APPLICATION_EXPORT BalancingProtocol : public ISubProtocol {
    Q_OBJECT

public:
    explicit BalancingProtocol(QObject* parent = nullptr);

    void processMessageXYValues(common_messages::balancing::CXYValues& message) override;
    void processMessageUnbalance(common_messages::balancing::CUnbalance& message) override;
    void processMessageStatus(common_messages::balancing::CStatus& message) override;
    void processMessageSenderState(common_messages::balancing::CSenderState& message) override;
    void processMessageRotationSpeed(common_messages::balancing::CRotationSpeed& message) override;
    void processMessageDiagnosisValue(common_messages::balancing::CDiagnosisValues& message) override;
    void processMessageBalancingSet(common_messages::balancing::CSet& message) override;
    void processMessageModuleState(common_messages::balancing::CModuleState& message) override;
    void processMessageModuleParameters(common_messages::balancing::CModuleParameters& message) override;
    void processMessageStrategyStat(common_messages::balancing::CStrategyStat& message) override;
    void processMessageBalancingHeadPositions(
        common_messages::balancing::CBalancingHeadPositions& message) override;
    void processMessageAdditionalBalancingIdentificationData(
        common_messages::balancing::CBalAdditionalIdentification& message) override;

    bool requestModuleState();
    bool requestStatus();
    bool requestRotationSpeed();
    bool requestUnbalance();
    bool requestXYValues();
    bool requestModuleParameters();
    bool requestActiveSet();
    bool requestStrategyStat();
    bool requestAdditionalIdentificationData();
    // Plane 1 or 2: one request; Unknown: one for plane 1, then one for plane 2; anything else: nothing.
    bool requestSenderState(quorix::Application::Plane plane);
    bool requestBalancingHeadPositions(quorix::Application::Plane plane);

    bool switchActiveSet(unsigned char setNumber);
    bool sendModuleState(const common_messages::balancing::CModuleState& state);
    bool sendModuleParameters(const common_messages::balancing::CModuleParameters& parameters);
    bool sendActiveSet(const common_messages::balancing::CSet& set);

Q_SIGNALS:
    void XYValueReceived(const common_messages::balancing::CXYValues& message);
    void unbalanceValueReceived(const common_messages::balancing::CUnbalance& message);
    void statusValueReceived(const common_messages::balancing::CStatus& message);
    void senderStateValueReceived(const common_messages::balancing::CSenderState& message);
    void rotationSpeedValueReceived(const common_messages::balancing::CRotationSpeed& message);
    void diagnosisValueReceived(const common_messages::balancing::CDiagnosisValues& message);
    void setValueReceived(const common_messages::balancing::CSet& message);
    void moduleStateReceived(const common_messages::balancing::CModuleState& message);
    void moduleParametersValueReceived(const common_messages::balancing::CModuleParameters& message);
    void strategyStatReceived(const common_messages::balancing::CStrategyStat& message);
    void balancingHeadPositionsReceived(const common_messages::balancing::CBalancingHeadPositions& message);
    void additionalIdentificationDataReceived(
        const common_messages::balancing::CBalAdditionalIdentification& message);

private:
    template <class Message>
    bool sendBareRequest(const char* operation);
    template <class Message>
    bool sendPlaneRequest(quorix::types::Plane plane);
    static const log4cxx::LoggerPtr& getLogger();
};

} // namespace quorix::QX5200Protocol

#endif
