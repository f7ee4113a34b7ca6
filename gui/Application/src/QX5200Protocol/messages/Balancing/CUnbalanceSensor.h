/*
 * Wraps one UnbalanceSensor record for Qt reflection. A SensorRange enum is mirrored for QML, and
 * there are integer properties for the turn-off threshold, the offset and two limits. Static
 * helpers convert ranges to and from the record's numbers, text and factors. Validity, logging,
 * the current factor and equality come from the held record.
 */
#ifndef QX5200PROTOCOL_MESSAGES_BALANCING_CUNBALANCESENSOR_H
#define QX5200PROTOCOL_MESSAGES_BALANCING_CUNBALANCESENSOR_H

#include "QX5200Protocol/messages/common/RecordHolder.h"
#include "QX5200Protocol/messages/common/ReflectProperties.h"
#include "QX5200Protocol/messages/common/Reflectable.h"
#include "application/application_export.h"

#include "common_types/balancing/UnbalanceSensor.h"

namespace common_messages::balancing {

// The unbalance sensor of a set's plane; a child of CSet, pointed at the set's sub-record.
class APPLICATION_EXPORT CUnbalanceSensor
    : public Reflectable,
      public qx::RecordHolder<common_types::balancing::UnbalanceSensor> {
    Q_OBJECT

public:
    // Values 0 to 8 are the codes passed to the record's range functions. They must stay
    // contiguous, because the conversions accept a range by comparing it against DIV1 and
    // SENSOR_RANGE_INVALID.
    enum SensorRange : int {
        DIV1 = 0,
        DIV2 = 1,
        DIV3 = 2,
        DIV4 = 3,
        DIV5 = 4,
        DIV6 = 5,
        DIV10 = 6,
        DIV20 = 7,
        SENSOR_RANGE_INVALID = 8
    };
    Q_ENUM(SensorRange)

    QX_ENUM_PROP(SensorRange, sensorRange, SensorRange, SENSOR_RANGE_INVALID)
    QX_INT_PROP(turnOffThreshold, TurnOffThreshold)
    QX_INT_PROP(offset, Offset)
    QX_INT_PROP(limit1, Limit1)
    QX_INT_PROP(limit2, Limit2)

public:
    using RecordHolder::impl;
    using RecordHolder::ownsImpl;
    using RecordHolder::setImpl;

    explicit CUnbalanceSensor(QObject* parent = nullptr);
    CUnbalanceSensor(const CUnbalanceSensor& other);
    CUnbalanceSensor& operator=(const CUnbalanceSensor& other);

    // Numbers outside 0..8 are reported and give SENSOR_RANGE_INVALID.
    static int sensorRangeToSDWORD(SensorRange range);
    static SensorRange sensorRangeFromSDWORD(int number);
    static QString sensorRangeToString(SensorRange range);
    // The divisor of the range, 1 for the invalid range.
    static int sensorRangeToFactor(SensorRange range);
    // Asks the record for the factor of its own stored range. The static sensorRangeToFactor
    // instead takes the range as an argument.
    int getSensorRangeFactor() const { return m_impl->getFactor(); }

    bool isValid() const { return m_impl->isValid(); }
    void log() const { m_impl->log(); }

    bool operator==(const CUnbalanceSensor& other) const { return *m_impl == *other.m_impl; }
    bool operator!=(const CUnbalanceSensor& other) const { return !(*this == other); }
};

} // namespace common_messages::balancing

#endif
