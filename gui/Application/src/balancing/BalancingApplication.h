#ifndef APPLICATION_BALANCING_BALANCINGAPPLICATION_H
#define APPLICATION_BALANCING_BALANCINGAPPLICATION_H

#include "application/application_export.h"

#include "QX5200Protocol/BalancingValuesReceiver.h"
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
#include "balancing/WeightPositionsRequester.h"

#include <QMutex>
#include <QObject>
#include <QSet>

#include "logtap/LogRateLimiter.h"
#include <log4cxx/logger.h>

namespace quorix::QX5200Protocol {
class BalancingProtocol;
class CProtocolMessage;
} // namespace quorix::QX5200Protocol

namespace quorix::Application {

class Device;
class ManualBalancingApplication;

// The balancing side of one connected unit: asks the unit for its balancing state, keeps the last value
// of every kind, announces each arrival (Received) and each change of the kept value (Changed), and sends
// sets, module parameters and module states. The getters may be called from any thread; everything else
// runs in the thread of the front end.
class APPLICATION_EXPORT BalancingApplication : public QObject,
                                                private QX5200Protocol::BalancingValuesReceiver {
    Q_OBJECT

public:
    explicit BalancingApplication(Device* device, QObject* parent = nullptr);
    ~BalancingApplication() override;

    virtual QX5200Protocol::BalancingProtocol* protocol() const;
    // Leaves the previous protocol and takes what the new one receives.
    virtual void setProtocol(QX5200Protocol::BalancingProtocol* protocol);

    Device* device() const { return m_device; }
    ManualBalancingApplication* manualBalancing() const;
    // The protocol when the bytes of operation can leave now; otherwise null, after an ERROR (no protocol)
    // or a WARN (unit not connected) on logger.
    QX5200Protocol::BalancingProtocol* protocolForSending(const char* operation,
                                                          const log4cxx::LoggerPtr& logger) const;
    const WeightPositionsRequester& weightPositionsRequester() const { return m_weightPositionsRequester; }
    WeightPositionsRequester& weightPositionsRequester() { return m_weightPositionsRequester; }

    void requestCurrentStateAndData();
    // False for a unit whose type has no balancing function: its refusals are expected and logged once
    // per sub type at DEBUG instead of as warnings.
    void setBalancingFunctionExpected(bool expected) { m_balancingExpected = expected; }

    // What the measurement values are derived from, copied under one lock, without wrapper objects.
    struct MeasurementRecords {
        common_types::balancing::RPM rotationSpeed;
        common_types::balancing::XYValues xyValues;
        quint8 balancingMode = 0;
        quint8 independentPlanesMode = 0;
    };
    MeasurementRecords cachedMeasurementRecords() const;

    // A receiver of what the Received signals of rotation speed, X/Y values, status and unbalance carry,
    // called where they are emitted: a call costs a fraction of a signal's delivery, where a receiver per
    // unit follows every unit. One at a time (null: none); it is removed before it is destroyed.
    void setValuesReceiver(QX5200Protocol::BalancingValuesReceiver* receiver) { m_valuesReceiver = receiver; }
    QX5200Protocol::BalancingValuesReceiver* valuesReceiver() const { return m_valuesReceiver; }

    common_messages::balancing::CSet getCachedActiveSet() const;
    // The numbers of the sets the unit has stored, ascending; empty while not known (units of older
    // firmware do not report them).
    QList<int> getCachedStoredSets() const;
    common_messages::balancing::CModuleParameters getCachedModuleParameters() const;
    common_messages::balancing::CModuleState getCachedModuleState() const;
    common_messages::balancing::CXYValues getCachedXYValues() const;
    common_messages::balancing::CStatus getCachedStatus() const;
    common_messages::balancing::CUnbalance getCachedUnbalanceValues() const;
    common_messages::balancing::CRotationSpeed getCachedRotationSpeedValues() const;
    common_messages::balancing::CDiagnosisValues getCachedDiagnosisValues() const;
    common_messages::balancing::CStrategyStat getCachedStrategyStat() const;
    // Plane1 or Plane2; another plane gives a default value whose plane is Invalid.
    common_messages::balancing::CSenderState getCachedSenderState(const Plane& plane) const;
    common_messages::balancing::CBalancingHeadPositions
    getCachedBalancingHeadPositions(const Plane& plane) const;

    // Each returns false and sends nothing without a protocol.
    bool sendModuleParameters(const common_messages::balancing::CModuleParameters& parameters);
    bool sendActiveSet(const common_messages::balancing::CSet& set);
    bool switchActiveSet(quint8 setNumber);
    bool switchModuleState(const common_messages::balancing::CModuleState& state);
    bool canSwitchModuleState(const common_messages::balancing::CModuleState& state) const;
    // The unit reports positions only while idle (0) or in manual control (2).
    bool canRequestWeightPositions() const;
    // Plane1 or Plane2 invalidates that plane; any other plane both.
    void invalidateBalancingHeadPositions(const Plane& plane);

public Q_SLOTS:
    bool requestRotationSpeed();
    bool requestUnbalance();
    bool requestXYValues();
    bool requestModuleParameters();
    bool requestActiveSet();
    bool requestStoredSets();
    bool requestModuleState();
    bool requestSenderState();
    bool requestStrategyStat();
    bool requestAdditionalIdentificationData();
    bool requestBalancingHeadPositions(const Plane& plane = Plane::Unknown);

Q_SIGNALS:
    void rotationSpeedValueChanged();
    void rotationSpeedValueReceived(const common_messages::balancing::CRotationSpeed& value);
    void currentSetChanged();
    void setValueChanged();
    void setValueReceived(const common_messages::balancing::CSet& value);
    void storedSetsChanged();
    // The unit refused the last switch of the active set.
    void activeSetSwitchRefused();
    void moduleParametersValueChanged();
    void moduleParametersValueReceived(const common_messages::balancing::CModuleParameters& value);
    void senderStateValueChanged(const Plane& plane);
    void senderStateValueReceived(const common_messages::balancing::CSenderState& value, const Plane& plane);
    void balancingHeadPositionsChanged(const Plane& plane);
    void balancingHeadPositionsReceived(const common_messages::balancing::CBalancingHeadPositions& value,
                                        const Plane& plane);
    void XYValueChanged();
    void XYValueReceived(const common_messages::balancing::CXYValues& value);
    void statusValueChanged();
    void statusValueReceived(const common_messages::balancing::CStatus& value);
    void unbalanceValueChanged();
    void unbalanceValueReceived(const common_messages::balancing::CUnbalance& value);
    void moduleStateChanged();
    void moduleStateReceived(const common_messages::balancing::CModuleState& value);
    void diagnosisValueChanged();
    void diagnosisValueReceived(const common_messages::balancing::CDiagnosisValues& value);
    void strategyStatChanged();
    void strategyStatReceived(const common_messages::balancing::CStrategyStat& value);
    void additionalIdentificationDataReceived(
        const common_messages::balancing::CBalAdditionalIdentification& value);

private Q_SLOTS:
    void onSetReceived(const common_messages::balancing::CSet& value);
    void onStoredSetsReceived(const QList<int>& numbers);
    void onModuleParametersReceived(const common_messages::balancing::CModuleParameters& value);
    void onSenderStateReceived(const common_messages::balancing::CSenderState& value);
    void onBalancingHeadPositionsReceived(const common_messages::balancing::CBalancingHeadPositions& value);
    void onModuleStateReceived(const common_messages::balancing::CModuleState& value);
    void onDiagnosisValuesReceived(const common_messages::balancing::CDiagnosisValues& value);
    void onStrategyStatReceived(const common_messages::balancing::CStrategyStat& value);
    void onAdditionalIdentificationDataReceived(
        const common_messages::balancing::CBalAdditionalIdentification& value);

private:
    void receiveRotationSpeed(const common_messages::balancing::CRotationSpeed& value) override;
    void receiveXYValues(const common_messages::balancing::CXYValues& value) override;
    void receiveStatus(const common_messages::balancing::CStatus& value) override;
    void receiveUnbalance(const common_messages::balancing::CUnbalance& value) override;
    // Emits the Received signal with value, and gives it to the values receiver.
    template <class Value>
    void deliver(void (BalancingApplication::*signal)(const Value&),
                 void (QX5200Protocol::BalancingValuesReceiver::*call)(const Value&), const Value& value);
    // The protocol, or null after logging that it is missing.
    QX5200Protocol::BalancingProtocol* protocolOrError() const;
    // Logs text, then makes the protocol's request.
    bool request(const char* text, bool (QX5200Protocol::BalancingProtocol::*call)());
    // Compares and assigns under the lock; true when the cache changed.
    template <class Value>
    bool store(Value& cache, const Value& received);
    template <class Value>
    Value copyOf(const Value& cache) const;
    // Logs an error answer, which leaves the cache alone; true when it was one.
    bool isErrorAnswer(const QX5200Protocol::CProtocolMessage& message);
    // The WARN lines error answers trigger; a unit decides how many arrive.
    bool admitErrorAnswerLine();
    common_messages::balancing::CSenderState* senderStateOf(const Plane& plane);
    common_messages::balancing::CBalancingHeadPositions* positionsOf(const Plane& plane);
    static const log4cxx::LoggerPtr& getLogger();

    Device* const m_device;
    QX5200Protocol::BalancingProtocol* m_protocol = nullptr;
    QX5200Protocol::BalancingValuesReceiver* m_valuesReceiver = nullptr;
    mutable QMutex m_cacheMutex;
    common_messages::balancing::CSet m_activeSet;
    QList<int> m_storedSets;
    common_messages::balancing::CModuleParameters m_moduleParameters;
    common_messages::balancing::CSenderState m_senderState[2];
    common_messages::balancing::CBalancingHeadPositions m_positions[2];
    common_messages::balancing::CModuleState m_moduleState{common_messages::balancing::CModuleState::INITIAL};
    common_messages::balancing::CXYValues m_xyValues;
    common_messages::balancing::CStatus m_status;
    common_messages::balancing::CUnbalance m_unbalance;
    common_messages::balancing::CRotationSpeed m_rotationSpeed;
    common_messages::balancing::CDiagnosisValues m_diagnosisValues;
    common_messages::balancing::CStrategyStat m_strategyStat;
    // What the Received signals of rotation speed and unbalance carry: the cached values, kept apart from
    // the caches, because a receiver asking for the header changes the object it asks.
    common_messages::balancing::CRotationSpeed m_shownRotationSpeed;
    common_messages::balancing::CUnbalance m_shownUnbalance;
    log4cxx::helpers::LogRateLimiter m_errorAnswerLog{"error answer"};
    bool m_balancingExpected = true;
    // Sub types whose refusal was logged while no balancing function is expected; a handful at most.
    QSet<quint16> m_expectedRefusalsLogged;
    // One limit per kind of line that the unit's messages trigger.
    log4cxx::helpers::LogRateLimiter m_parametersLog{"module parameters changes"};
    log4cxx::helpers::LogRateLimiter m_strategyStatLog{"strategy stats changes"};
    log4cxx::helpers::LogRateLimiter m_systemControlLog{"system control changes"};
    log4cxx::helpers::LogRateLimiter m_setParametersLog{"set parameters changes"};
    log4cxx::helpers::LogRateLimiter m_currentSetLog{"current set changes"};
    log4cxx::helpers::LogRateLimiter m_positionsLog{"weight positions changes"};
    log4cxx::helpers::LogRateLimiter m_moduleStateLog{"module state changes"};
    log4cxx::helpers::LogRateLimiter m_statisticsAgeLog{"statistics with time stamps running backwards"};
    // Declared last, so destroyed first: it may still refer to the caches.
    WeightPositionsRequester m_weightPositionsRequester{*this};
    // A child, deleted before the members it refers to.
    ManualBalancingApplication* m_manualBalancing = nullptr;
};

} // namespace quorix::Application

#endif
