/*
 * Defines the unbalance sensor wrapper's copy handling, its sensor-range conversions and its
 * property members. The static conversions that take a range check the local SensorRange first.
 * Only then do they pass it as uint8_t to the matching UnbalanceSensor record function.
 */
#include "QX5200Protocol/messages/Balancing/CUnbalanceSensor.h"

#include "QX5200Protocol/messages/common/ReflectMacros.h"

#include "QX5200Protocol/messages/common/CopyParent.h"

namespace common_messages::balancing {

using Record = common_types::balancing::UnbalanceSensor;

CUnbalanceSensor::CUnbalanceSensor(QObject* parent)
    : Reflectable(parent) {}

CUnbalanceSensor::CUnbalanceSensor(const CUnbalanceSensor& other)
    : Reflectable(quorix::QX5200Protocol::copyParent(other))
    , RecordHolder(other) {}

CUnbalanceSensor& CUnbalanceSensor::operator=(const CUnbalanceSensor& other) {
    RecordHolder::operator=(other);
    return *this;
}

int CUnbalanceSensor::sensorRangeToSDWORD(SensorRange range) {
    // For example, a value cast from 9 is reported and yields 8. SENSOR_RANGE_INVALID itself
    // passes this check and is handed to the record.
    if (range < DIV1 || range > SENSOR_RANGE_INVALID) {
        QX_ASSERT_WARN("sensor range %d out of range", int(range));
        return SENSOR_RANGE_INVALID;
    }
    return Record::sensorRangeToSDWORD(uint8_t(range));
}

CUnbalanceSensor::SensorRange CUnbalanceSensor::sensorRangeFromSDWORD(int number) {
    return qx::toLocalEnum(int(Record::sensorRangeFromSDWORD(number)), SENSOR_RANGE_INVALID);
}

QString CUnbalanceSensor::sensorRangeToString(SensorRange range) {
    // Unlike sensorRangeToSDWORD, an unknown value is not reported here. Instead it is looked up
    // as the record's own SENSOR_RANGE_INVALID.
    const bool known = range >= DIV1 && range <= SENSOR_RANGE_INVALID;
    return QString::fromLatin1(
        Record::sensorRangeToString(known ? uint8_t(range) : Record::SENSOR_RANGE_INVALID));
}

int CUnbalanceSensor::sensorRangeToFactor(SensorRange range) {
    // The upper bound is strict, so the invalid range returns 1 without asking the record. DIV3,
    // code 2, returns the record's factor for 2.
    const bool known = range >= DIV1 && range < SENSOR_RANGE_INVALID;
    return known ? Record::sensorRangeToFactor(uint8_t(range)) : 1;
}

QX_DEFINE_ENUM_PROP(CUnbalanceSensor, SensorRange, sensorRange, SensorRange, SENSOR_RANGE_INVALID)
QX_DEFINE_INT_PROP(CUnbalanceSensor, turnOffThreshold, TurnOffThreshold)
QX_DEFINE_INT_PROP(CUnbalanceSensor, offset, Offset)
QX_DEFINE_INT_PROP(CUnbalanceSensor, limit1, Limit1)
QX_DEFINE_INT_PROP(CUnbalanceSensor, limit2, Limit2)

} // namespace common_messages::balancing
