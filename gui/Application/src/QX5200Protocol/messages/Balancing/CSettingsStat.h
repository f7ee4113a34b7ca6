/*
 * Declares a QObject view over an auto-balancing SettingsStat record, with one typed getter/setter
 * pair per settings field of a balancing run. Every accessor forwards straight to the held record,
 * so the view stores no field values of its own. It is built either without a record or over a
 * part that the caller keeps alive. setImpl lets an owner point it at another record later.
 */
#ifndef QX5200PROTOCOL_MESSAGES_BALANCING_CSETTINGSSTAT_H
#define QX5200PROTOCOL_MESSAGES_BALANCING_CSETTINGSSTAT_H

#include "QX5200Protocol/messages/common/RecordHolder.h"
#include "application/application_export.h"

#include "auto_balancing/SettingsStat.h"

#include <QObject>
#include <QString>

namespace common_messages::balancing {

// The settings a balancing run used; -1 (255 for the 8-bit values) where unknown. A view into a statistics
// record, or of a part of its own.
class APPLICATION_EXPORT CSettingsStat : public QObject,
                                         public qx::RecordHolder<auto_balancing::SettingsStat> {
    Q_OBJECT

public:
    using RecordHolder::impl;
    using RecordHolder::ownsImpl;
    using RecordHolder::setImpl;

    // Passes no record to the record holder; only the QObject parent is set.
    explicit CSettingsStat(QObject* parent = nullptr);
    // Shows part, which the caller keeps alive for the view's life.
    explicit CSettingsStat(Record* part, QObject* parent = nullptr);
    // Takes its QObject parent from copyParent and its record through the record holder.
    CSettingsStat(const CSettingsStat& other);
    // Replaces only the record; the QObject parent and name stay those of this object.
    CSettingsStat& operator=(const CSettingsStat& other);

    // No setter checks ranges, so any value of the field's type, including the unknown marker, is
    // written to the record as given.
    qint32 getControlFlags() const { return m_impl->getControlFlags(); }
    void setControlFlags(qint32 value) { m_impl->setControlFlags(value); }
    // These three fields are 8-bit in the record. A wider number passed by a caller is narrowed
    // when it converts to quint8, before it reaches the setter.
    quint8 getMatrixAvailable() const { return m_impl->getMatrixAvailable(); }
    void setMatrixAvailable(quint8 value) { m_impl->setMatrixAvailable(value); }
    quint8 getRotationDirection() const { return m_impl->getRotationDirection(); }
    void setRotationDirection(quint8 value) { m_impl->setRotationDirection(value); }
    quint8 getScalingDirection() const { return m_impl->getScalingDirection(); }
    void setScalingDirection(quint8 value) { m_impl->setScalingDirection(value); }
    qint32 getSettingTime() const { return m_impl->getSettingTime(); }
    void setSettingTime(qint32 value) { m_impl->setSettingTime(value); }
    qint32 getAverageTime() const { return m_impl->getAverageTime(); }
    void setAverageTime(qint32 value) { m_impl->setAverageTime(value); }
    // Plane 1 and plane 2 are separate record fields from here on, so changing a setting for both
    // planes takes one setter call per plane.
    qint32 getSensorResolutionPlane1() const { return m_impl->getSensorResolutionPlane1(); }
    void setSensorResolutionPlane1(qint32 value) { m_impl->setSensorResolutionPlane1(value); }
    qint32 getSensorResolutionPlane2() const { return m_impl->getSensorResolutionPlane2(); }
    void setSensorResolutionPlane2(qint32 value) { m_impl->setSensorResolutionPlane2(value); }
    // The 16-bit fields hold at most 32767; a larger int passed by a caller is narrowed when it
    // converts to qint16.
    qint16 getMotorSpeedMultiplierPlane1() const { return m_impl->getMotorSpeedMultiplierPlane1(); }
    void setMotorSpeedMultiplierPlane1(qint16 value) { m_impl->setMotorSpeedMultiplierPlane1(value); }
    qint16 getMotorSpeedMultiplierPlane2() const { return m_impl->getMotorSpeedMultiplierPlane2(); }
    void setMotorSpeedMultiplierPlane2(qint16 value) { m_impl->setMotorSpeedMultiplierPlane2(value); }
    qint16 getSampleAndHoldPlane1() const { return m_impl->getSampleAndHoldPlane1(); }
    void setSampleAndHoldPlane1(qint16 value) { m_impl->setSampleAndHoldPlane1(value); }
    qint16 getSampleAndHoldPlane2() const { return m_impl->getSampleAndHoldPlane2(); }
    void setSampleAndHoldPlane2(qint16 value) { m_impl->setSampleAndHoldPlane2(value); }
    qint16 getOffsetPlane1() const { return m_impl->getOffsetPlane1(); }
    void setOffsetPlane1(qint16 value) { m_impl->setOffsetPlane1(value); }
    qint16 getOffsetPlane2() const { return m_impl->getOffsetPlane2(); }
    void setOffsetPlane2(qint16 value) { m_impl->setOffsetPlane2(value); }
    qint16 getTurnOffThresholdPlane1() const { return m_impl->getTurnOffThresholdPlane1(); }
    void setTurnOffThresholdPlane1(qint16 value) { m_impl->setTurnOffThresholdPlane1(value); }
    qint16 getTurnOffThresholdPlane2() const { return m_impl->getTurnOffThresholdPlane2(); }
    void setTurnOffThresholdPlane2(qint16 value) { m_impl->setTurnOffThresholdPlane2(value); }
    qint16 getTestUnbalancePlane1() const { return m_impl->getTestUnbalancePlane1(); }
    void setTestUnbalancePlane1(qint16 value) { m_impl->setTestUnbalancePlane1(value); }
    qint16 getTestUnbalancePlane2() const { return m_impl->getTestUnbalancePlane2(); }
    void setTestUnbalancePlane2(qint16 value) { m_impl->setTestUnbalancePlane2(value); }
};

} // namespace common_messages::balancing

#endif
