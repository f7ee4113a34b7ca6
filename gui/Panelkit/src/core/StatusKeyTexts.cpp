/*
 * Turns a balancing status key into a shown text. Qt's meta-enum gives the key's enumerator name,
 * and any "PLANE1__" or "PLANE2__" part is cut out of it. The remaining condition name is looked
 * up in a table of English texts marked for translation under the context "StatusKeyTexts". If a
 * plane part was removed, its number is added through the translatable pattern "%1 (plane %2)". A
 * key without an enumerator name comes back as its number, and a name missing from the table comes
 * back as the raw enumerator name.
 */
#include "core/StatusKeyTexts.h"

#include <QCoreApplication>
#include <QMetaEnum>

namespace quorix::Panelkit {

namespace {

using common_messages::balancing::CStatus;

// One row per condition; a single row serves the key of every plane.
struct ConditionText {
    // The key's name without its plane part.
    const char* condition;
    const char* text;
};

// Names must equal the enumerator names exactly once the plane part is removed. A name that
// differs falls through to the raw enumerator name, untranslated. Texts stay literals inside
// QT_TRANSLATE_NOOP so the translation tools collect them.
constexpr ConditionText conditionTexts[] = {
    {"UNBALANCE__SENSOR_FAILURE", QT_TRANSLATE_NOOP("StatusKeyTexts", "Unbalance sensor failure")},
    {"UNBALANCE__ACTIVE_SENSOR_SHORTED",
     QT_TRANSLATE_NOOP("StatusKeyTexts", "Active unbalance sensor shorted")},
    {"UNBALANCE__SHORT_TIME_SENSOR_OVERDRIVE",
     QT_TRANSLATE_NOOP("StatusKeyTexts", "Unbalance sensor briefly overdriven")},
    {"UNBALANCE__LONG_TIME_SENSOR_OVERDRIVE",
     QT_TRANSLATE_NOOP("StatusKeyTexts", "Unbalance sensor overdriven for a long time")},
    {"UNBALANCE__LIMIT1_EXCEEDED", QT_TRANSLATE_NOOP("StatusKeyTexts", "Unbalance limit 1 exceeded")},
    {"UNBALANCE__LIMIT2_EXCEEDED", QT_TRANSLATE_NOOP("StatusKeyTexts", "Unbalance limit 2 exceeded")},
    {"ROTATION_SPEED__SENSOR_FAILURE", QT_TRANSLATE_NOOP("StatusKeyTexts", "Speed sensor failure")},
    {"ROTATION_SPEED__SHORT_TIME_OUT_OF_LOCK",
     QT_TRANSLATE_NOOP("StatusKeyTexts", "Speed briefly out of lock")},
    {"ROTATION_SPEED__SYNC_MARKER_PASSED", QT_TRANSLATE_NOOP("StatusKeyTexts", "Sync marker passed")},
    {"ROTATION_SPEED__LIMIT1_EXCEEDED", QT_TRANSLATE_NOOP("StatusKeyTexts", "Speed limit 1 exceeded")},
    {"ROTATION_SPEED__LIMIT2_EXCEEDED", QT_TRANSLATE_NOOP("StatusKeyTexts", "Speed limit 2 exceeded")},
    {"BALANCING_HEAD__NO_ERROR", QT_TRANSLATE_NOOP("StatusKeyTexts", "Balancing head without error")},
    {"BALANCING_HEAD__NO_COMMUNICATION_TO_SENDER_PIC",
     QT_TRANSLATE_NOOP("StatusKeyTexts", "No communication with the balancing head's sender")},
    {"BALANCING_HEAD__SHORT_CIRCUIT_IN_TRANSMITTER_UNIT",
     QT_TRANSLATE_NOOP("StatusKeyTexts", "Short circuit in the transmitter unit")},
    {"BALANCING_HEAD__NO_COMMUNICATION_TO_RECEIVER_BOARD",
     QT_TRANSLATE_NOOP("StatusKeyTexts", "No communication with the receiver board")},
    {"BALANCING_HEAD__NO_COMMUNICATION_TO_SENSORRING_MOTOR1",
     QT_TRANSLATE_NOOP("StatusKeyTexts", "No communication with the sensor ring of motor 1")},
    {"BALANCING_HEAD__NO_COMMUNICATION_TO_SENSORRING_MOTOR2",
     QT_TRANSLATE_NOOP("StatusKeyTexts", "No communication with the sensor ring of motor 2")},
    {"BALANCING_HEAD__MOVEMENT_ERROR", QT_TRANSLATE_NOOP("StatusKeyTexts", "Balancing head movement error")},
    {"BALANCING_HEAD__MOVEMENT_ERROR_MOTOR1",
     QT_TRANSLATE_NOOP("StatusKeyTexts", "Movement error of motor 1")},
    {"BALANCING_HEAD__MOVEMENT_ERROR_MOTOR2",
     QT_TRANSLATE_NOOP("StatusKeyTexts", "Movement error of motor 2")},
    {"BALANCING_HEAD__NEUTRAL_POSITION_CLASSIC_NOT_POSSIBLE",
     QT_TRANSLATE_NOOP("StatusKeyTexts", "Neutral position not possible")},
    {"BALANCING_HEAD__NEUTRAL_POSITION_CLASSIC_NOT_REACHED_IN_TIME",
     QT_TRANSLATE_NOOP("StatusKeyTexts", "Neutral position not reached in time")},
    {"BALANCING__BALANCING_STRATEGY_NOT_SUPPORTED",
     QT_TRANSLATE_NOOP("StatusKeyTexts", "Balancing strategy not supported")},
    {"BALANCING__ROTATION_SPEED_UNSTABLE", QT_TRANSLATE_NOOP("StatusKeyTexts", "Speed unstable")},
    {"BALANCING__BALANCING_TIME_EXCEEDED", QT_TRANSLATE_NOOP("StatusKeyTexts", "Balancing time exceeded")},
    {"BALANCING__UNBALANCE_INCREASES", QT_TRANSLATE_NOOP("StatusKeyTexts", "Unbalance increases")},
    {"BALANCING__ACCEPTED_UNBALANCE_ENLARGEMENT_VIOLATED",
     QT_TRANSLATE_NOOP("StatusKeyTexts", "Accepted unbalance enlargement exceeded")},
    {"BALANCING__LONG_TIME_OUT_OF_LOCK",
     QT_TRANSLATE_NOOP("StatusKeyTexts", "Speed out of lock for a long time")},
    {"BALANCING__WEIGHTS_TOO_LIGHT", QT_TRANSLATE_NOOP("StatusKeyTexts", "Weights too light")},
    {"BALANCING__TEST_UNBALANCE_IS_NULL", QT_TRANSLATE_NOOP("StatusKeyTexts", "Test unbalance is zero")},
    {"BALANCING__DETERMINANT_IS_NULL", QT_TRANSLATE_NOOP("StatusKeyTexts", "Determinant is zero")},
    {"BALANCING__TURN_OFF_THRESHOLD_REACHED",
     QT_TRANSLATE_NOOP("StatusKeyTexts", "Turn-off threshold reached")},
    {"BALANCING__ROTATION_SPEED_TOO_HIGH", QT_TRANSLATE_NOOP("StatusKeyTexts", "Speed too high")},
    {"BALANCING__INTERNAL_ROTATION_SPEED_NOT_ALLOWED",
     QT_TRANSLATE_NOOP("StatusKeyTexts", "Internal speed not allowed")},
    {"BALANCING__ROTATION_SPEED_DIVIDER_INVALID",
     QT_TRANSLATE_NOOP("StatusKeyTexts", "Speed divider invalid")},
    {"BALANCING__INTERNAL_TIME_LIMIT_EXCEEDED",
     QT_TRANSLATE_NOOP("StatusKeyTexts", "Internal time limit exceeded")},
    {"BALANCING__TOO_MANY_TRIES_FOR_MINIMIZATION",
     QT_TRANSLATE_NOOP("StatusKeyTexts", "Too many tries for minimization")},
};

} // namespace

QString StatusKeyTexts::text(CStatus::KeyIndex key) {
    // valueToKey returns null for a value that has no enumerator of its own.
    const char* name = QMetaEnum::fromType<CStatus::KeyIndex>().valueToKey(key);
    // An unnamed value is shown as its decimal number.
    if (!name)
        return QString::number(int(key));
    QByteArray condition(name);
    int plane = 0;
    for (int candidate : {1, 2}) {
        // A name such as one holding "PLANE2__" before "UNBALANCE__LIMIT1_EXCEEDED" is reduced to
        // "UNBALANCE__LIMIT1_EXCEEDED" with plane 2, and is shown as "Unbalance limit 1 exceeded
        // (plane 2)".
        const QByteArray part = "PLANE" + QByteArray::number(candidate) + "__";
        if (condition.contains(part)) {
            // replace removes every occurrence, wherever it stands in the name.
            condition.replace(part, QByteArray());
            plane = candidate;
        }
    }
    for (const ConditionText& entry : conditionTexts) {
        // A whole-name, case-sensitive comparison of the byte array with the C string.
        if (condition == entry.condition) {
            const QString text = QCoreApplication::translate("StatusKeyTexts", entry.text);
            // Plane 0 means no plane part was found, so the text is shown bare.
            return plane == 0
                       ? text
                       : QCoreApplication::translate("StatusKeyTexts", "%1 (plane %2)").arg(text).arg(plane);
        }
    }
    // An unlisted condition falls back to the full enumerator name, plane part included and
    // untranslated.
    return QString::fromLatin1(name);
}

} // namespace quorix::Panelkit
