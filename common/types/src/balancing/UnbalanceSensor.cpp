/*
 * Converts sensor range numbers between the 8-bit field and a signed 32-bit number, and maps each
 * range to its name and divisor factor. Numbers out of range raise a warning assertion and are
 * replaced by SENSOR_RANGE_INVALID.
 */
#include "common_types/balancing/UnbalanceSensor.h"

#include "common_types/RecordLogger.h"

#include <logtap/QtAssert.h>

namespace common_types::balancing {

QX_RECORD_DEFINE_LOG(UnbalanceSensor, "quorix.types.UnbalanceSensor")

namespace {

struct RangeRow {
    const char* name;
    int factor;
};

// Indexed by range number 0–7. SENSOR_RANGE_INVALID is 8 in the test, one past the last row.
constexpr RangeRow kRanges[] = {{"DIV1", 1}, {"DIV2", 2}, {"DIV3", 3},   {"DIV4", 4},
                                {"DIV5", 5}, {"DIV6", 6}, {"DIV10", 10}, {"DIV20", 20}};

bool isRangeNumber(int64_t number) {
    // SENSOR_RANGE_INVALID itself counts as in range, so converting it raises no warning.
    return number >= 0 && number <= UnbalanceSensor::SENSOR_RANGE_INVALID;
}

} // namespace

int32_t UnbalanceSensor::sensorRangeToSDWORD(uint8_t range) {
    if (!isRangeNumber(range)) {
        QX_ASSERT_WARN("sensor range %d out of range", int(range));
        return SENSOR_RANGE_INVALID;
    }
    return range;
}

uint8_t UnbalanceSensor::sensorRangeFromSDWORD(int32_t number) {
    if (!isRangeNumber(number)) {
        QX_ASSERT_WARN("sensor range %d out of range", int(number));
        return SENSOR_RANGE_INVALID;
    }
    return uint8_t(number);
}

const char* UnbalanceSensor::sensorRangeToString(uint8_t range) {
    // The bound check keeps the value 8 and above from indexing past the table.
    return range < SENSOR_RANGE_INVALID ? kRanges[range].name : "SENSOR_RANGE_INVALID";
}

int UnbalanceSensor::sensorRangeToFactor(uint8_t range) {
    // Invalid ranges give factor 1, the same factor as DIV1.
    return range < SENSOR_RANGE_INVALID ? kRanges[range].factor : 1;
}

} // namespace common_types::balancing
