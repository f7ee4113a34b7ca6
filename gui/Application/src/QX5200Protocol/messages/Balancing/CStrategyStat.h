#ifndef QX5200PROTOCOL_MESSAGES_BALANCING_CSTRATEGYSTAT_H
#define QX5200PROTOCOL_MESSAGES_BALANCING_CSTRATEGYSTAT_H

#include "QX5200Protocol/CProtocolMessage.h"
#include "QX5200Protocol/messages/Balancing/CAngleSensorPositionsStat.h"
#include "QX5200Protocol/messages/Balancing/CCompensatoryWeightStat.h"
#include "QX5200Protocol/messages/Balancing/CFinalizeReasonStat.h"
#include "QX5200Protocol/messages/Balancing/CInProcessStat.h"
#include "QX5200Protocol/messages/Balancing/CSettingsStat.h"
#include "QX5200Protocol/messages/common/RecordHolder.h"
#include "application/application_export.h"

#include "auto_balancing/StrategyStat.h"

#include <QDateTime>
#include <QObject>

namespace common_messages::balancing {

// Statistics of the last automatic balancing run. Nine views show the parts of this object's own
// record. creationTimestamp is the local time the statistics were made: now minus their age when
// received, copied with the object. Objects compare by their records; the local time stamp is not
// compared.
class APPLICATION_EXPORT CStrategyStat : public QObject,
                                         public quorix::QX5200Protocol::CProtocolMessage,
                                         public qx::RecordHolder<auto_balancing::StrategyStat> {
    Q_OBJECT

public:
    using RecordHolder::impl;
    using Strategy = auto_balancing::StrategyStat::Strategy;

    explicit CStrategyStat(QObject* parent = nullptr);
    // Copies record.
    explicit CStrategyStat(const Record* record, QObject* parent = nullptr);
    // Shows record without copying it; record must outlive the wrapper.
    CStrategyStat(Record* record, qx::AdoptRecord, QObject* parent = nullptr);
    CStrategyStat(const CStrategyStat& other);
    CStrategyStat& operator=(const CStrategyStat& other);

    Strategy getStrategy() const { return Strategy(m_impl->getStrategy()); }
    void setStrategy(Strategy strategy) { m_impl->setStrategy(strategy); }
    qint32 getRotationSpeed() const { return m_impl->getRotationSpeed(); }
    void setRotationSpeed(qint32 speed) { m_impl->setRotationSpeed(speed); }
    qint32 getStartUnbalanceAbsoluteValuePlane1() const {
        return m_impl->getStartUnbalanceAbsoluteValuePlane1();
    }
    void setStartUnbalanceAbsoluteValuePlane1(qint32 value) {
        m_impl->setStartUnbalanceAbsoluteValuePlane1(value);
    }
    qint32 getStartUnbalanceAbsoluteValuePlane2() const {
        return m_impl->getStartUnbalanceAbsoluteValuePlane2();
    }
    void setStartUnbalanceAbsoluteValuePlane2(qint32 value) {
        m_impl->setStartUnbalanceAbsoluteValuePlane2(value);
    }
    qint32 getFinalUnbalanceAbsoluteValuePlane1() const {
        return m_impl->getFinalUnbalanceAbsoluteValuePlane1();
    }
    void setFinalUnbalanceAbsoluteValuePlane1(qint32 value) {
        m_impl->setFinalUnbalanceAbsoluteValuePlane1(value);
    }
    qint32 getFinalUnbalanceAbsoluteValuePlane2() const {
        return m_impl->getFinalUnbalanceAbsoluteValuePlane2();
    }
    void setFinalUnbalanceAbsoluteValuePlane2(qint32 value) {
        m_impl->setFinalUnbalanceAbsoluteValuePlane2(value);
    }

    // The views show this object's record; the setters copy a view's values into it.
    const CSettingsStat& getSettingsStat() const { return m_settings; }
    void setSettingsStat(const CSettingsStat& settings) { *m_impl->getSettings() = *settings.impl(); }
    const CFinalizeReasonStat& getFinalizeReason() const { return m_finalizeReason; }
    void setFinalizeReason(const CFinalizeReasonStat& reason) {
        *m_impl->getFinalizeReason() = *reason.impl();
    }
    const CInProcessStat& getInProcessStat() const { return m_inProcess; }
    void setInProcessStat(const CInProcessStat& inProcess) { *m_impl->getInProcess() = *inProcess.impl(); }
    const CAngleSensorPositionsStat& getStartPositionsAngleSensorPlane1() const { return m_startPlane1; }
    void setStartPositionsAngleSensorPlane1(const CAngleSensorPositionsStat& positions) {
        *m_impl->getStartPositionsAngleSensorPlane1() = *positions.impl();
    }
    const CAngleSensorPositionsStat& getStartPositionsAngleSensorPlane2() const { return m_startPlane2; }
    void setStartPositionsAngleSensorPlane2(const CAngleSensorPositionsStat& positions) {
        *m_impl->getStartPositionsAngleSensorPlane2() = *positions.impl();
    }
    const CAngleSensorPositionsStat& getFinalPositionsAngleSensorPlane1() const { return m_finalPlane1; }
    void setFinalPositionsAngleSensorPlane1(const CAngleSensorPositionsStat& positions) {
        *m_impl->getFinalPositionsAngleSensorPlane1() = *positions.impl();
    }
    const CAngleSensorPositionsStat& getFinalPositionsAngleSensorPlane2() const { return m_finalPlane2; }
    void setFinalPositionsAngleSensorPlane2(const CAngleSensorPositionsStat& positions) {
        *m_impl->getFinalPositionsAngleSensorPlane2() = *positions.impl();
    }
    const CCompensatoryWeightStat& getCompensatoryWeightPlane1() const { return m_weightPlane1; }
    void setCompensatoryWeightPlane1(const CCompensatoryWeightStat& weight) {
        *m_impl->getCompensatoryWeightPlane1() = *weight.impl();
    }
    const CCompensatoryWeightStat& getCompensatoryWeightPlane2() const { return m_weightPlane2; }
    void setCompensatoryWeightPlane2(const CCompensatoryWeightStat& weight) {
        *m_impl->getCompensatoryWeightPlane2() = *weight.impl();
    }

    // Second minus first time stamp in seconds; a negative difference (the unit's clock was set back)
    // counts as 0.
    qint64 getAgeInSeconds() const;
    // How far the second time stamp lies before the first, in seconds; 0 when it does not.
    qint64 timestampsBackwardsBy() const;
    QDateTime creationTimestamp() const { return m_creationTimestamp; }
    // Now minus the age.
    void updateLocalCreationTimestamp();

    void log() const { m_impl->log(); }

    bool operator==(const CStrategyStat& other) const { return *m_impl == *other.m_impl; }
    bool operator!=(const CStrategyStat& other) const { return !(*this == other); }

private:
    // The record exists before the views (a base), so each view shows its part from the start.
    CSettingsStat m_settings{m_impl->getSettings()};
    CFinalizeReasonStat m_finalizeReason{m_impl->getFinalizeReason()};
    CInProcessStat m_inProcess{m_impl->getInProcess()};
    CAngleSensorPositionsStat m_startPlane1{m_impl->getStartPositionsAngleSensorPlane1()};
    CAngleSensorPositionsStat m_startPlane2{m_impl->getStartPositionsAngleSensorPlane2()};
    CAngleSensorPositionsStat m_finalPlane1{m_impl->getFinalPositionsAngleSensorPlane1()};
    CAngleSensorPositionsStat m_finalPlane2{m_impl->getFinalPositionsAngleSensorPlane2()};
    CCompensatoryWeightStat m_weightPlane1{m_impl->getCompensatoryWeightPlane1()};
    CCompensatoryWeightStat m_weightPlane2{m_impl->getCompensatoryWeightPlane2()};
    QDateTime m_creationTimestamp;
};

} // namespace common_messages::balancing

#endif
