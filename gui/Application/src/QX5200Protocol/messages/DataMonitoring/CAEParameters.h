/*
 * Declares the AE parameters message as a Reflectable and a CProtocolMessage over an AEParameters
 * record. A local macro generates one typeAESensorN property per sensor. Each maps sensor n to
 * record index n - 1 through the private sensorType and setSensorType, so every sensor property
 * shares the active-sensor change signal. The peak hold flags and the hold time come from shared
 * property macros.
 */
#ifndef QX5200PROTOCOL_MESSAGES_DATAMONITORING_CAEPARAMETERS_H
#define QX5200PROTOCOL_MESSAGES_DATAMONITORING_CAEPARAMETERS_H

#include "QX5200Protocol/CProtocolMessage.h"
#include "QX5200Protocol/messages/DataMonitoring/MonitoringShared.h"
#include "QX5200Protocol/messages/common/RecordHolder.h"
#include "QX5200Protocol/messages/common/ReflectProperties.h"
#include "QX5200Protocol/messages/common/Reflectable.h"
#include "application/application_export.h"

#include "common_types/monitoring/ae/AEParameters.h"

// The type of AE sensor n (1..4), stored at record index n - 1.
#define QX_AE_SENSOR_TYPE_PROP(n)                                                                            \
    Q_PROPERTY(TSensorType typeAESensor##n READ getTypeAESensor##n WRITE setTypeAESensor##n)                 \
public:                                                                                                      \
    TSensorType getTypeAESensor##n() const {                                                                 \
        return sensorType(n - 1);                                                                            \
    }                                                                                                        \
    void setTypeAESensor##n(TSensorType type) {                                                              \
        setSensorType(n - 1, type);                                                                          \
    }

namespace common_messages::monitoring::ae {

// The unit's AE parameters: the type of each of the four AE sensors and the peak hold.
class APPLICATION_EXPORT CAEParameters : public Reflectable,
                                         public quorix::QX5200Protocol::CProtocolMessage,
                                         public qx::RecordHolder<common_types::monitoring::ae::AEParameters> {
    Q_OBJECT
    QX_MONITORING_LIMIT_CONSTANTS
    QX_MONITORING_ENUM_TMODULEASSIGNMENT
    QX_MONITORING_ENUM_TSINGLEACTIVESENSORSUPPLYSTATE

public:
    // The values are taken from the record's enumerators, so casts between the two types keep the
    // same numbers.
    enum TSensorType : int {
        stpPassive = common_types::monitoring::ae::stpPassive,
        stpActive = common_types::monitoring::ae::stpActive,
        stpInvalid = common_types::monitoring::ae::stpInvalid
    };
    Q_ENUM(TSensorType)
    enum AESensors : int {
        AE_SENSOR_1 = 0,
        AE_SENSOR_2 = 1,
        AE_SENSOR_3 = 2,
        AE_SENSOR_4 = 3,
        AE_MAX_SENSORS = 4
    };
    Q_ENUM(AESensors)

    QX_AE_SENSOR_TYPE_PROP(1)
    QX_AE_SENSOR_TYPE_PROP(2)
    QX_AE_SENSOR_TYPE_PROP(3)
    QX_AE_SENSOR_TYPE_PROP(4)
    QX_BOOL_PROP(positiveHoldEnabled, PositiveHoldEnabled)
    QX_BOOL_PROP(negativeHoldEnabled, NegativeHoldEnabled)
    QX_STEP_INT_PROP(holdTimeInMs, HoldTimeInMs, 10)

public:
    using RecordHolder::impl;
    using RecordHolder::ownsImpl;
    using RecordHolder::setImpl;

    // With staticDefaults, sensor 1 is active and sensors 2 to 4 passive.
    explicit CAEParameters(QObject* parent = nullptr, bool staticDefaults = false);
    // Shows record without copying it; record must outlive the wrapper.
    CAEParameters(Record* record, qx::AdoptRecord, QObject* parent = nullptr);
    // Copying also copies the CProtocolMessage part, not only the record.
    CAEParameters(const CAEParameters& other);
    CAEParameters& operator=(const CAEParameters& other);

    // A process-wide instance with the static defaults, built on first use.
    static CAEParameters& staticAEParameters();

    // Both bounds are in milliseconds and come from the record.
    int getHoldTimeMinValueInMs() const { return m_impl->getHoldTimeMinValueInMs(); }
    int getHoldTimeMaxValueInMs() const { return m_impl->getHoldTimeMaxValueInMs(); }
    int getSensorCount() const { return AE_MAX_SENSORS; }
    // Fixed at 1 rather than read from the record.
    virtual quint16 getVersion() const { return 1; }
    bool getIsAnyActiveSensorEnabled() const { return m_impl->isAnyActiveSensorEnabled(); }

    // Returns false whatever editor is given.
    bool closeImplChangeEditor(int editor) const override;

    void log() const { m_impl->log(); }

    // Compares the records only; CProtocolMessage state does not take part.
    bool operator==(const CAEParameters& other) const { return *m_impl == *other.m_impl; }
    bool operator!=(const CAEParameters& other) const { return !(*this == other); }

Q_SIGNALS:
    // Whether any active sensor is enabled changed; index is that of "isAnyActiveSensorEnabled" (-1).
    void aEParametersSensorsChanged(const QObject* sender, int index);

private:
    // index is 0-based, and the sensor macro passes n - 1.
    TSensorType sensorType(size_t index) const;
    void setSensorType(size_t index, TSensorType type);
};

} // namespace common_messages::monitoring::ae

#endif
