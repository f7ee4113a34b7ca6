/*
 * Gives Qt code access to a balancing run's termination record: every getter and setter forwards
 * straight to m_impl, so with an adopted part the writes land in the caller's statistics record.
 * The external and strategy terminations are 32-bit codes, the per-plane failure values are
 * 16-bit, and the overdrive and out-of-lock errors are 8-bit. This wrapper adds no range check of
 * its own. The text forms are static so callers can convert a bare code; the instance versions
 * just read the code first.
 */
#ifndef QX5200PROTOCOL_MESSAGES_BALANCING_CFINALIZEREASONSTAT_H
#define QX5200PROTOCOL_MESSAGES_BALANCING_CFINALIZEREASONSTAT_H

#include "QX5200Protocol/messages/common/RecordHolder.h"
#include "application/application_export.h"

#include "auto_balancing/FinalizeReasonStat.h"

#include <log4cxx/logger.h>

#include <QObject>
#include <QString>

namespace common_messages::balancing {

// Why a balancing run ended; -1 where unused. A view into a statistics record, or of a part of its own.
class APPLICATION_EXPORT CFinalizeReasonStat : public QObject,
                                               public qx::RecordHolder<auto_balancing::FinalizeReasonStat> {
    Q_OBJECT

public:
    using RecordHolder::impl;
    using RecordHolder::ownsImpl;
    using RecordHolder::setImpl;

    explicit CFinalizeReasonStat(QObject* parent = nullptr);
    // Shows part, which the caller keeps alive for the view's life.
    explicit CFinalizeReasonStat(Record* part, QObject* parent = nullptr);
    // Copies take their QObject parent from copyParent; assignment keeps the parent and only
    // assigns the record.
    CFinalizeReasonStat(const CFinalizeReasonStat& other);
    CFinalizeReasonStat& operator=(const CFinalizeReasonStat& other);

    // This wrapper adds no range check to the codes; a code outside the text tables only shows as
    // an error once converted to text.
    qint32 getExternalTermination() const { return m_impl->getExternalTermination(); }
    void setExternalTermination(qint32 value) { m_impl->setExternalTermination(value); }
    qint32 getTerminationFromBalancingStrategy() const {
        return m_impl->getTerminationFromBalancingStrategy();
    }
    void setTerminationFromBalancingStrategy(qint32 value) {
        m_impl->setTerminationFromBalancingStrategy(value);
    }
    // Failure values per plane, each pair read and written independently of the other plane.
    qint16 getUnbalanceSensorFailurePlane1() const { return m_impl->getUnbalanceSensorFailurePlane1(); }
    void setUnbalanceSensorFailurePlane1(qint16 value) { m_impl->setUnbalanceSensorFailurePlane1(value); }
    qint16 getUnbalanceSensorFailurePlane2() const { return m_impl->getUnbalanceSensorFailurePlane2(); }
    void setUnbalanceSensorFailurePlane2(qint16 value) { m_impl->setUnbalanceSensorFailurePlane2(value); }
    qint16 getRotationSpeedFailurePlane1() const { return m_impl->getRotationSpeedFailurePlane1(); }
    void setRotationSpeedFailurePlane1(qint16 value) { m_impl->setRotationSpeedFailurePlane1(value); }
    qint16 getRotationSpeedFailurePlane2() const { return m_impl->getRotationSpeedFailurePlane2(); }
    void setRotationSpeedFailurePlane2(qint16 value) { m_impl->setRotationSpeedFailurePlane2(value); }
    qint16 getBalancingHeadFailurePlane1() const { return m_impl->getBalancingHeadFailurePlane1(); }
    void setBalancingHeadFailurePlane1(qint16 value) { m_impl->setBalancingHeadFailurePlane1(value); }
    qint16 getBalancingHeadFailurePlane2() const { return m_impl->getBalancingHeadFailurePlane2(); }
    void setBalancingHeadFailurePlane2(qint16 value) { m_impl->setBalancingHeadFailurePlane2(value); }
    qint16 getBalancingStrategyFailurePlane1() const { return m_impl->getBalancingStrategyFailurePlane1(); }
    void setBalancingStrategyFailurePlane1(qint16 value) { m_impl->setBalancingStrategyFailurePlane1(value); }
    qint16 getBalancingStrategyFailurePlane2() const { return m_impl->getBalancingStrategyFailurePlane2(); }
    void setBalancingStrategyFailurePlane2(qint16 value) { m_impl->setBalancingStrategyFailurePlane2(value); }
    // Error values per plane are 8-bit, so callers passing a wider int have it narrowed to qint8.
    qint8 getErrorSensorOverdrivePlane1() const { return m_impl->getErrorSensorOverdrivePlane1(); }
    void setErrorSensorOverdrivePlane1(qint8 value) { m_impl->setErrorSensorOverdrivePlane1(value); }
    qint8 getErrorSensorOverdrivePlane2() const { return m_impl->getErrorSensorOverdrivePlane2(); }
    void setErrorSensorOverdrivePlane2(qint8 value) { m_impl->setErrorSensorOverdrivePlane2(value); }
    qint8 getErrorOutOfLockPlane1() const { return m_impl->getErrorOutOfLockPlane1(); }
    void setErrorOutOfLockPlane1(qint8 value) { m_impl->setErrorOutOfLockPlane1(value); }
    qint8 getErrorOutOfLockPlane2() const { return m_impl->getErrorOutOfLockPlane2(); }
    void setErrorOutOfLockPlane2(qint8 value) { m_impl->setErrorOutOfLockPlane2(value); }

    bool isTurnOffTresholdReached() const { return m_impl->getTurnOffThresholdReached(); }
    void setTurnOffTresholdReached(bool reached) { m_impl->setTurnOffThresholdReached(reached); }

    // The texts of the terminations; a value without text logs an ERROR line and gives " ERROR: Wrong type!".
    QString getExternalTerminationAsString() const {
        // For example, an external termination of 1 gives HMI and 3 gives the error text.
        return externalTerminationToString(getExternalTermination());
    }
    QString getTerminationFromBalancingStrategyAsString() const {
        // Strategy code 0 gives RESOLUTION_LIMIT_REACHED, and -1 gives UNUSED.
        return terminationFromBalancingStrategyToString(getTerminationFromBalancingStrategy());
    }
    // Static, so a code can be converted without a wrapper; both share one lazily created logger.
    static QString externalTerminationToString(qint32 value);
    static QString terminationFromBalancingStrategyToString(qint32 value);

private:
    // The logger named balancingApp, to which both conversions report unknown codes.
    static const log4cxx::LoggerPtr& getLogger();
};

} // namespace common_messages::balancing

#endif
