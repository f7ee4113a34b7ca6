/*
 * Declares the Qt-reflected wrapper over one sensor record of a module channel. Its three enums
 * mirror the numbers the record stores, each ending in an invalid member that the conversions pass
 * as their fallback. The rotation speed type and divider come from QX_ENUM_PROP, while
 * unbalanceSensorType is declared by hand because reading it goes through intToSensorType.
 * Validity, logging and comparison delegate to the record.
 */
#ifndef QX5200PROTOCOL_MESSAGES_BALANCING_MODULESENSORPARAMETERS_H
#define QX5200PROTOCOL_MESSAGES_BALANCING_MODULESENSORPARAMETERS_H

#include "QX5200Protocol/messages/common/RecordHolder.h"
#include "QX5200Protocol/messages/common/ReflectProperties.h"
#include "QX5200Protocol/messages/common/Reflectable.h"
#include "application/application_export.h"

#include "common_types/balancing/ModuleSensorParameters.h"

namespace quorix::Application::types {

// One sensor input of a module channel.
class APPLICATION_EXPORT ModuleSensorParameters
    : public common_messages::Reflectable,
      public qx::RecordHolder<common_types::balancing::ModuleSensorParameters> {
    Q_OBJECT

public:
    // No member has the value 4; a record number of 4 reads as eKVsActive.
    enum UnbalanceSensorType : int {
        eKV330 = 0,
        eKV720 = 1,
        eKV710 = 2,
        eUserDefinedPassive = 3,
        eKVsActive = 5,
        eUserDefinedActive = 6,
        eInvalidSensorType = 7
    };
    Q_ENUM(UnbalanceSensorType)
    enum RPMType : int { eNPN = 0, ePNP = 1, eInvalidRPMType = 2 };
    Q_ENUM(RPMType)
    enum RPM_Divider : int { DIV_1 = 0, DIV_2 = 1, DIV_4 = 2, RPM_Divider_INVALID = 3 };
    // The divider values are indices, not divisors: DIV_4 is stored as 2.
    Q_ENUM(RPM_Divider)

    Q_PROPERTY(
        UnbalanceSensorType unbalanceSensorType READ getUnbalanceSensorType WRITE setUnbalanceSensorType)
    QX_INT_PROP(unbalanceSensorSensitiveness, UnbalanceSensorSensitiveness)
    QX_ENUM_PROP(RPMType, rotationSpeedSensorType, RotationSpeedSensorType, eInvalidRPMType)
    QX_ENUM_PROP(RPM_Divider, rotationSpeedDivider, RotationSpeedDivider, RPM_Divider_INVALID)

public:
    using RecordHolder::impl;
    using RecordHolder::ownsImpl;
    using RecordHolder::setImpl;

    explicit ModuleSensorParameters(QObject* parent = nullptr);
    // Copies record.
    explicit ModuleSensorParameters(const Record& record, QObject* parent = nullptr);
    ModuleSensorParameters(const ModuleSensorParameters& other);
    ModuleSensorParameters& operator=(const ModuleSensorParameters& other);

    // The record's number read through intToSensorType.
    UnbalanceSensorType getUnbalanceSensorType() const {
        // A record holding 4 reads back as eKVsActive, whose value is 5.
        return intToSensorType(m_impl->getUnbalanceSensorType());
    }
    void setUnbalanceSensorType(UnbalanceSensorType type);
    Q_INVOKABLE bool isSensorActive() const { return m_impl->isSensorActive(); }

    // 0 to 3 unchanged, 4 and 5 give eKVsActive, 6 eUserDefinedActive, anything else eInvalidSensorType.
    UnbalanceSensorType intToSensorType(quint16 number) const;
    // Drops the leading character of the key name that qx::keyOf returns.
    QString sensorTypeToString(UnbalanceSensorType type) const;
    RPMType RPMTypeFromInt(quint16 number) const;
    // A plain cast: ePNP gives 1 and eInvalidRPMType gives 2.
    quint16 rotationSpeedToInt(RPMType type) const { return quint16(type); }
    QString RPMTypeToString(RPMType type) const;
    RPM_Divider intToRPM_Divider(quint16 number) const;
    QString RPM_DividerToString(RPM_Divider divider) const;

    bool isValid() const { return m_impl->isValid(); }
    void log() const { m_impl->log(); }

    // Compares the records only, not object names or parents.
    bool operator==(const ModuleSensorParameters& other) const { return *m_impl == *other.m_impl; }
    bool operator!=(const ModuleSensorParameters& other) const { return !(*this == other); }
};

} // namespace quorix::Application::types

#endif
