/*
 * Maps CStatus's flat list of status keys onto the three places a Status record keeps its state:
 * per-plane flags, one head status number, and a domain error bit mask. The kKeys table, indexed
 * by key, tells value and setValue which place to use and which plane, number or bit applies.
 * setValue emits valueChanged only when a key actually changes. planeFilteredData uses
 * kPlaneFields to turn the key view into a per-plane Status struct, and kAllFields lists every
 * struct flag for equality. The group-error and system-control queries read plane flags directly
 * and answer true for an unassigned plane.
 */
#include "QX5200Protocol/messages/Balancing/CStatus.h"

#include "QX5200Protocol/messages/common/CopyParent.h"

#include "logtap/Log4CxxPrintWrapper.h"

#include <QMetaEnum>
#include <QStringList>

#include <array>

namespace common_messages::balancing {

namespace {

using Record = common_types::balancing::Status;
using Status = CStatus::Status;

// Chooses which record accessor value and setValue use: getPlaneFlag/setPlaneFlag,
// getHeadStatus/setHeadStatus, or getDomainErrors/setDomainErrors.
enum class Source { PlaneFlag, HeadStatus, DomainBit };

// Where a key lives in the record: a plane's flag, a head status number or a domain error bit.
struct KeySource {
    Source source;
    // Plane index 0 or 1, used only for PlaneFlag keys; the HeadStatus and DomainBit entries leave
    // it 0.
    quint8 plane;
    // Holds a Record::PlaneFlag value for PlaneFlag keys, the head status number that makes the
    // key true for HeadStatus keys, or the mask bit tested in the domain errors for DomainBit
    // keys.
    quint32 what;
};

// value(key) reads kKeys[key] directly, so the entries must follow KeyIndex order exactly, as the
// trailing labels show. Plane-flag keys come in plane-1/plane-2 pairs. The HeadStatus keys share
// one number, so at most one of them is true at a time. For example,
// BALANCING_HEAD__PLANE1__MOVEMENT_ERROR is true only while getHeadStatus() returns 10, and
// BALANCING_HEAD__NO_ERROR only while it returns 0.
constexpr std::array<KeySource, CStatus::KEY_COUNT> kKeys{{
    {Source::PlaneFlag, 0, Record::UNBALANCE_SENSOR_FAILURE}, // UNBALANCE__PLANE1__SENSOR_FAILURE
    {Source::PlaneFlag, 1, Record::UNBALANCE_SENSOR_FAILURE}, // UNBALANCE__PLANE2__SENSOR_FAILURE
    {Source::PlaneFlag, 0, Record::ACTIVE_SENSOR_SHORTED},    // UNBALANCE__PLANE1__ACTIVE_SENSOR_SHORTED
    {Source::PlaneFlag, 1, Record::ACTIVE_SENSOR_SHORTED},    // UNBALANCE__PLANE2__ACTIVE_SENSOR_SHORTED
    {Source::PlaneFlag, 0,
     Record::SHORT_TIME_SENSOR_OVERDRIVE}, // UNBALANCE__PLANE1__SHORT_TIME_SENSOR_OVERDRIVE
    {Source::PlaneFlag, 1,
     Record::SHORT_TIME_SENSOR_OVERDRIVE}, // UNBALANCE__PLANE2__SHORT_TIME_SENSOR_OVERDRIVE
    {Source::PlaneFlag, 0,
     Record::LONG_TIME_SENSOR_OVERDRIVE}, // UNBALANCE__PLANE1__LONG_TIME_SENSOR_OVERDRIVE
    {Source::PlaneFlag, 1,
     Record::LONG_TIME_SENSOR_OVERDRIVE}, // UNBALANCE__PLANE2__LONG_TIME_SENSOR_OVERDRIVE
    {Source::PlaneFlag, 0, Record::UNBALANCE_LIMIT1_EXCEEDED},     // UNBALANCE__PLANE1__LIMIT1_EXCEEDED
    {Source::PlaneFlag, 1, Record::UNBALANCE_LIMIT1_EXCEEDED},     // UNBALANCE__PLANE2__LIMIT1_EXCEEDED
    {Source::PlaneFlag, 0, Record::UNBALANCE_LIMIT2_EXCEEDED},     // UNBALANCE__PLANE1__LIMIT2_EXCEEDED
    {Source::PlaneFlag, 1, Record::UNBALANCE_LIMIT2_EXCEEDED},     // UNBALANCE__PLANE2__LIMIT2_EXCEEDED
    {Source::PlaneFlag, 0, Record::ROTATION_SPEED_SENSOR_FAILURE}, // ROTATION_SPEED__PLANE1__SENSOR_FAILURE
    {Source::PlaneFlag, 1, Record::ROTATION_SPEED_SENSOR_FAILURE}, // ROTATION_SPEED__PLANE2__SENSOR_FAILURE
    {Source::PlaneFlag, 0, Record::SHORT_TIME_OUT_OF_LOCK}, // ROTATION_SPEED__PLANE1__SHORT_TIME_OUT_OF_LOCK
    {Source::PlaneFlag, 1, Record::SHORT_TIME_OUT_OF_LOCK}, // ROTATION_SPEED__PLANE2__SHORT_TIME_OUT_OF_LOCK
    {Source::PlaneFlag, 0, Record::SYNC_MARKER_PASSED},     // ROTATION_SPEED__PLANE1__SYNC_MARKER_PASSED
    {Source::PlaneFlag, 1, Record::SYNC_MARKER_PASSED},     // ROTATION_SPEED__PLANE2__SYNC_MARKER_PASSED
    {Source::PlaneFlag, 0, Record::ROTATION_SPEED_LIMIT1_EXCEEDED}, // ROTATION_SPEED__PLANE1__LIMIT1_EXCEEDED
    {Source::PlaneFlag, 1, Record::ROTATION_SPEED_LIMIT1_EXCEEDED}, // ROTATION_SPEED__PLANE2__LIMIT1_EXCEEDED
    {Source::PlaneFlag, 0, Record::ROTATION_SPEED_LIMIT2_EXCEEDED}, // ROTATION_SPEED__PLANE1__LIMIT2_EXCEEDED
    {Source::PlaneFlag, 1, Record::ROTATION_SPEED_LIMIT2_EXCEEDED}, // ROTATION_SPEED__PLANE2__LIMIT2_EXCEEDED
    {Source::HeadStatus, 0, 0},                                     // BALANCING_HEAD__NO_ERROR
    {Source::HeadStatus, 0, 1},  // BALANCING_HEAD__NO_COMMUNICATION_TO_SENDER_PIC
    {Source::HeadStatus, 0, 2},  // BALANCING_HEAD__PLANE1__SHORT_CIRCUIT_IN_TRANSMITTER_UNIT
    {Source::HeadStatus, 0, 3},  // BALANCING_HEAD__PLANE2__SHORT_CIRCUIT_IN_TRANSMITTER_UNIT
    {Source::HeadStatus, 0, 4},  // BALANCING_HEAD__PLANE1__NO_COMMUNICATION_TO_RECEIVER_BOARD
    {Source::HeadStatus, 0, 5},  // BALANCING_HEAD__PLANE2__NO_COMMUNICATION_TO_RECEIVER_BOARD
    {Source::HeadStatus, 0, 6},  // BALANCING_HEAD__PLANE1__NO_COMMUNICATION_TO_SENSORRING_MOTOR1
    {Source::HeadStatus, 0, 7},  // BALANCING_HEAD__PLANE2__NO_COMMUNICATION_TO_SENSORRING_MOTOR1
    {Source::HeadStatus, 0, 8},  // BALANCING_HEAD__PLANE1__NO_COMMUNICATION_TO_SENSORRING_MOTOR2
    {Source::HeadStatus, 0, 9},  // BALANCING_HEAD__PLANE2__NO_COMMUNICATION_TO_SENSORRING_MOTOR2
    {Source::HeadStatus, 0, 10}, // BALANCING_HEAD__PLANE1__MOVEMENT_ERROR
    {Source::HeadStatus, 0, 11}, // BALANCING_HEAD__PLANE2__MOVEMENT_ERROR
    {Source::HeadStatus, 0, 12}, // BALANCING_HEAD__PLANE1__MOVEMENT_ERROR_MOTOR1
    {Source::HeadStatus, 0, 13}, // BALANCING_HEAD__PLANE2__MOVEMENT_ERROR_MOTOR1
    {Source::HeadStatus, 0, 14}, // BALANCING_HEAD__PLANE1__MOVEMENT_ERROR_MOTOR2
    {Source::HeadStatus, 0, 15}, // BALANCING_HEAD__PLANE2__MOVEMENT_ERROR_MOTOR2
    {Source::HeadStatus, 0, 16}, // BALANCING_HEAD__PLANE1__NEUTRAL_POSITION_CLASSIC_NOT_POSSIBLE
    {Source::HeadStatus, 0, 17}, // BALANCING_HEAD__PLANE2__NEUTRAL_POSITION_CLASSIC_NOT_POSSIBLE
    {Source::HeadStatus, 0, 18}, // BALANCING_HEAD__PLANE1__NEUTRAL_POSITION_CLASSIC_NOT_REACHED_IN_TIME
    {Source::HeadStatus, 0, 19}, // BALANCING_HEAD__PLANE2__NEUTRAL_POSITION_CLASSIC_NOT_REACHED_IN_TIME
    {Source::PlaneFlag, 0,
     Record::BALANCING_STRATEGY_NOT_SUPPORTED}, // BALANCING__PLANE1__BALANCING_STRATEGY_NOT_SUPPORTED
    {Source::PlaneFlag, 1,
     Record::BALANCING_STRATEGY_NOT_SUPPORTED}, // BALANCING__PLANE2__BALANCING_STRATEGY_NOT_SUPPORTED
    {Source::PlaneFlag, 0, Record::ROTATION_SPEED_UNSTABLE},    // BALANCING__PLANE1__ROTATION_SPEED_UNSTABLE
    {Source::PlaneFlag, 1, Record::ROTATION_SPEED_UNSTABLE},    // BALANCING__PLANE2__ROTATION_SPEED_UNSTABLE
    {Source::PlaneFlag, 0, Record::BALANCING_TIME_EXCEEDED},    // BALANCING__PLANE1__BALANCING_TIME_EXCEEDED
    {Source::PlaneFlag, 1, Record::BALANCING_TIME_EXCEEDED},    // BALANCING__PLANE2__BALANCING_TIME_EXCEEDED
    {Source::DomainBit, 0, Record::UNBALANCE_INCREASES_PLANE1}, // BALANCING__PLANE1__UNBALANCE_INCREASES
    {Source::DomainBit, 0, Record::UNBALANCE_INCREASES_PLANE2}, // BALANCING__PLANE2__UNBALANCE_INCREASES
    {Source::DomainBit, 0,
     Record::
         ACCEPTED_ENLARGEMENT_VIOLATED_PLANE1}, // BALANCING__PLANE1__ACCEPTED_UNBALANCE_ENLARGEMENT_VIOLATED
    {Source::DomainBit, 0,
     Record::
         ACCEPTED_ENLARGEMENT_VIOLATED_PLANE2}, // BALANCING__PLANE2__ACCEPTED_UNBALANCE_ENLARGEMENT_VIOLATED
    {Source::PlaneFlag, 0, Record::LONG_TIME_OUT_OF_LOCK},    // BALANCING__PLANE1__LONG_TIME_OUT_OF_LOCK
    {Source::PlaneFlag, 1, Record::LONG_TIME_OUT_OF_LOCK},    // BALANCING__PLANE2__LONG_TIME_OUT_OF_LOCK
    {Source::DomainBit, 0, Record::WEIGHTS_TOO_LIGHT_PLANE1}, // BALANCING__PLANE1__WEIGHTS_TOO_LIGHT
    {Source::DomainBit, 0, Record::WEIGHTS_TOO_LIGHT_PLANE2}, // BALANCING__PLANE2__WEIGHTS_TOO_LIGHT
    {Source::DomainBit, 0,
     Record::TEST_UNBALANCE_IS_NULL_PLANE1}, // BALANCING__PLANE1__TEST_UNBALANCE_IS_NULL
    {Source::DomainBit, 0,
     Record::TEST_UNBALANCE_IS_NULL_PLANE2},                    // BALANCING__PLANE2__TEST_UNBALANCE_IS_NULL
    {Source::DomainBit, 0, Record::DETERMINANT_IS_NULL_PLANE1}, // BALANCING__PLANE1__DETERMINANT_IS_NULL
    {Source::DomainBit, 0, Record::DETERMINANT_IS_NULL_PLANE2}, // BALANCING__PLANE2__DETERMINANT_IS_NULL
    {Source::PlaneFlag, 0,
     Record::TURN_OFF_THRESHOLD_REACHED}, // BALANCING__PLANE1__TURN_OFF_THRESHOLD_REACHED
    {Source::PlaneFlag, 1,
     Record::TURN_OFF_THRESHOLD_REACHED},                    // BALANCING__PLANE2__TURN_OFF_THRESHOLD_REACHED
    {Source::PlaneFlag, 0, Record::ROTATION_SPEED_TOO_HIGH}, // BALANCING__PLANE1__ROTATION_SPEED_TOO_HIGH
    {Source::PlaneFlag, 1, Record::ROTATION_SPEED_TOO_HIGH}, // BALANCING__PLANE2__ROTATION_SPEED_TOO_HIGH
    {Source::PlaneFlag, 0,
     Record::INTERNAL_ROTATION_SPEED_NOT_ALLOWED}, // BALANCING__PLANE1__INTERNAL_ROTATION_SPEED_NOT_ALLOWED
    {Source::PlaneFlag, 1,
     Record::INTERNAL_ROTATION_SPEED_NOT_ALLOWED}, // BALANCING__PLANE2__INTERNAL_ROTATION_SPEED_NOT_ALLOWED
    {Source::PlaneFlag, 0,
     Record::ROTATION_SPEED_DIVIDER_INVALID}, // BALANCING__PLANE1__ROTATION_SPEED_DIVIDER_INVALID
    {Source::PlaneFlag, 1,
     Record::ROTATION_SPEED_DIVIDER_INVALID}, // BALANCING__PLANE2__ROTATION_SPEED_DIVIDER_INVALID
    {Source::DomainBit, 0,
     Record::INTERNAL_TIME_LIMIT_EXCEEDED_PLANE1}, // BALANCING__PLANE1__INTERNAL_TIME_LIMIT_EXCEEDED
    {Source::DomainBit, 0,
     Record::INTERNAL_TIME_LIMIT_EXCEEDED_PLANE2}, // BALANCING__PLANE2__INTERNAL_TIME_LIMIT_EXCEEDED
    {Source::DomainBit, 0,
     Record::TOO_MANY_TRIES_PLANE1}, // BALANCING__PLANE1__TOO_MANY_TRIES_FOR_MINIMIZATION
    {Source::DomainBit, 0,
     Record::TOO_MANY_TRIES_PLANE2}, // BALANCING__PLANE2__TOO_MANY_TRIES_FOR_MINIMIZATION
}};

// The plane flags and the plane-1 key of each; plane 2 reads the key after it.
struct PlaneField {
    // Pointer to the bool member of Status that planeFilteredData fills for the chosen plane.
    bool Status::*field;
    CStatus::KeyIndex plane1Key;
};

// Covers the 33 Status members that have a plane-1/plane-2 key pair. The five reserved and
// sender-PIC members and the five group and system-control members are not in this list.
// testUnbalanceIsNull and testUnbalanceIsNullRepeated read the same key, so they always come out
// equal. Example: for a plane whose toIndex() is 1, movementError reads
// BALANCING_HEAD__PLANE1__MOVEMENT_ERROR + 1, which is BALANCING_HEAD__PLANE2__MOVEMENT_ERROR, and
// is true when the head status is 11.
constexpr std::array<PlaneField, 33> kPlaneFields{{
    {&Status::syncMarkerPassed, CStatus::ROTATION_SPEED__PLANE1__SYNC_MARKER_PASSED},
    {&Status::rotationSpeedSensorFailure, CStatus::ROTATION_SPEED__PLANE1__SENSOR_FAILURE},
    {&Status::shortTimeOutOfLock, CStatus::ROTATION_SPEED__PLANE1__SHORT_TIME_OUT_OF_LOCK},
    {&Status::longTimeOutOfLock, CStatus::BALANCING__PLANE1__LONG_TIME_OUT_OF_LOCK},
    {&Status::rotationSpeedUnstable, CStatus::BALANCING__PLANE1__ROTATION_SPEED_UNSTABLE},
    {&Status::unbalanceSensorFailure, CStatus::UNBALANCE__PLANE1__SENSOR_FAILURE},
    {&Status::shortTimeSensorOverdrive, CStatus::UNBALANCE__PLANE1__SHORT_TIME_SENSOR_OVERDRIVE},
    {&Status::longTimeSensorOverdrive, CStatus::UNBALANCE__PLANE1__LONG_TIME_SENSOR_OVERDRIVE},
    {&Status::activeSensorShorted, CStatus::UNBALANCE__PLANE1__ACTIVE_SENSOR_SHORTED},
    {&Status::limit2Exceeded, CStatus::UNBALANCE__PLANE1__LIMIT2_EXCEEDED},
    {&Status::shortCircuitInTransmitterUnit,
     CStatus::BALANCING_HEAD__PLANE1__SHORT_CIRCUIT_IN_TRANSMITTER_UNIT},
    {&Status::noCommunicationToReceiverBoard,
     CStatus::BALANCING_HEAD__PLANE1__NO_COMMUNICATION_TO_RECEIVER_BOARD},
    {&Status::noCommunicationToSensorringMotor1,
     CStatus::BALANCING_HEAD__PLANE1__NO_COMMUNICATION_TO_SENSORRING_MOTOR1},
    {&Status::noCommunicationToSensorringMotor2,
     CStatus::BALANCING_HEAD__PLANE1__NO_COMMUNICATION_TO_SENSORRING_MOTOR2},
    {&Status::movementError, CStatus::BALANCING_HEAD__PLANE1__MOVEMENT_ERROR},
    {&Status::movementErrorMotor1, CStatus::BALANCING_HEAD__PLANE1__MOVEMENT_ERROR_MOTOR1},
    {&Status::movementErrorMotor2, CStatus::BALANCING_HEAD__PLANE1__MOVEMENT_ERROR_MOTOR2},
    {&Status::neutralPositionClassicNotPossible,
     CStatus::BALANCING_HEAD__PLANE1__NEUTRAL_POSITION_CLASSIC_NOT_POSSIBLE},
    {&Status::neutralPositionClassicNotReachedInTime,
     CStatus::BALANCING_HEAD__PLANE1__NEUTRAL_POSITION_CLASSIC_NOT_REACHED_IN_TIME},
    {&Status::determinantIsNull, CStatus::BALANCING__PLANE1__DETERMINANT_IS_NULL},
    {&Status::testUnbalanceIsNull, CStatus::BALANCING__PLANE1__TEST_UNBALANCE_IS_NULL},
    {&Status::testUnbalanceIsNullRepeated, CStatus::BALANCING__PLANE1__TEST_UNBALANCE_IS_NULL},
    {&Status::weightsTooLight, CStatus::BALANCING__PLANE1__WEIGHTS_TOO_LIGHT},
    {&Status::turnOffThresholdReached, CStatus::BALANCING__PLANE1__TURN_OFF_THRESHOLD_REACHED},
    {&Status::rotationSpeedTooHigh, CStatus::BALANCING__PLANE1__ROTATION_SPEED_TOO_HIGH},
    {&Status::balancingStrategyNotSupported, CStatus::BALANCING__PLANE1__BALANCING_STRATEGY_NOT_SUPPORTED},
    {&Status::balancingTimeExceeded, CStatus::BALANCING__PLANE1__BALANCING_TIME_EXCEEDED},
    {&Status::internalRotationSpeedNotAllowed,
     CStatus::BALANCING__PLANE1__INTERNAL_ROTATION_SPEED_NOT_ALLOWED},
    {&Status::rotationSpeedDividerInvalid, CStatus::BALANCING__PLANE1__ROTATION_SPEED_DIVIDER_INVALID},
    {&Status::unbalanceIncreases, CStatus::BALANCING__PLANE1__UNBALANCE_INCREASES},
    {&Status::acceptedUnbalanceEnlargementViolated,
     CStatus::BALANCING__PLANE1__ACCEPTED_UNBALANCE_ENLARGEMENT_VIOLATED},
    {&Status::internalTimeLimitExceeded, CStatus::BALANCING__PLANE1__INTERNAL_TIME_LIMIT_EXCEEDED},
    {&Status::tooManyTriesForMinimization, CStatus::BALANCING__PLANE1__TOO_MANY_TRIES_FOR_MINIMIZATION},
}};

// All 43 flags, for equality.
constexpr std::array<bool Status::*, 43> kAllFields{&Status::syncMarkerPassed,
                                                    &Status::rotationSpeedSensorFailure,
                                                    &Status::shortTimeOutOfLock,
                                                    &Status::longTimeOutOfLock,
                                                    &Status::rotationSpeedUnstable,
                                                    &Status::rotationSpeedReserved1,
                                                    &Status::rotationSpeedReserved2,
                                                    &Status::unbalanceSensorFailure,
                                                    &Status::shortTimeSensorOverdrive,
                                                    &Status::longTimeSensorOverdrive,
                                                    &Status::activeSensorShorted,
                                                    &Status::unbalanceReserved,
                                                    &Status::limit2Exceeded,
                                                    &Status::shortCircuitInTransmitterUnit,
                                                    &Status::noCommunicationToSenderPic,
                                                    &Status::noCommunicationToReceiverBoard,
                                                    &Status::noCommunicationToSensorringMotor1,
                                                    &Status::noCommunicationToSensorringMotor2,
                                                    &Status::movementError,
                                                    &Status::movementErrorMotor1,
                                                    &Status::movementErrorMotor2,
                                                    &Status::neutralPositionClassicNotPossible,
                                                    &Status::neutralPositionClassicNotReachedInTime,
                                                    &Status::determinantIsNull,
                                                    &Status::testUnbalanceIsNull,
                                                    &Status::balancingStrategyNotSupported,
                                                    &Status::balancingTimeExceeded,
                                                    &Status::unbalanceIncreases,
                                                    &Status::acceptedUnbalanceEnlargementViolated,
                                                    &Status::turnOffThresholdReached,
                                                    &Status::weightsTooLight,
                                                    &Status::testUnbalanceIsNullRepeated,
                                                    &Status::balancingReserved,
                                                    &Status::rotationSpeedTooHigh,
                                                    &Status::internalRotationSpeedNotAllowed,
                                                    &Status::rotationSpeedDividerInvalid,
                                                    &Status::internalTimeLimitExceeded,
                                                    &Status::tooManyTriesForMinimization,
                                                    &Status::systemControlBad,
                                                    &Status::rotationSpeedGroupError,
                                                    &Status::unbalanceGroupError,
                                                    &Status::balancingHeadGroupError,
                                                    &Status::balancingDomainGroupError};

// Guards every kKeys lookup. Keys arrive as plain ints from callers such as toString, so -1 or
// KEY_COUNT itself reads as false in value and is ignored by setValue.
bool isKey(int key) {
    return key >= 0 && key < CStatus::KEY_COUNT;
}

} // namespace

// Compares the flags listed in kAllFields one at a time and returns at the first difference. A
// bool member added to Status but not to kAllFields is ignored by this comparison.
bool CStatus::Status::operator==(const Status& other) const {
    for (bool Status::*field : kAllFields) {
        if (this->*field != other.*field)
            return false;
    }
    return true;
}

CStatus::CStatus(QObject* parent)
    : QObject(parent) {}

// Uses qx::copyRecord, as CSenderState's copying constructor does, so the wrapper works on its own
// record rather than on the caller's.
CStatus::CStatus(const Record* record, QObject* parent)
    : QObject(parent)
    , RecordHolder(record, qx::copyRecord) {}

// Uses qx::adoptRecord, so the wrapper works on the caller's record in place; the caller keeps
// that record alive for the wrapper's life.
CStatus::CStatus(Record* record, qx::AdoptRecord, QObject* parent)
    : QObject(parent)
    , RecordHolder(record, qx::adoptRecord) {}

// Copies the protocol-message base and the record, and takes its QObject parent from copyParent.
CStatus::CStatus(const CStatus& other)
    : QObject(quorix::QX5200Protocol::copyParent(other))
    , CProtocolMessage(other)
    , RecordHolder(other) {}

// The QObject parent and name are not assigned and stay those of this object.
CStatus& CStatus::operator=(const CStatus& other) {
    RecordHolder::operator=(other);
    CProtocolMessage::operator=(other);
    return *this;
}

// The function-local static creates the logger once, on the first call, and returns the same
// pointer afterwards.
const log4cxx::LoggerPtr& CStatus::getLogger() {
    static const log4cxx::LoggerPtr logger =
        log4cxx::Logger::getLogger("quorix.QX5200Protocol.messages.balancing.CStatus");
    return logger;
}

// Example: the second kKeys entry, UNBALANCE__PLANE2__SENSOR_FAILURE, reads the
// UNBALANCE_SENSOR_FAILURE flag of plane index 1. A DomainBit key is true when any of its mask
// bits is set in getDomainErrors().
bool CStatus::value(KeyIndex key) const {
    if (!isKey(key))
        return false;
    const KeySource& source = kKeys[size_t(key)];
    switch (source.source) {
    case Source::PlaneFlag:
        return m_impl->getPlaneFlag(source.plane, Record::PlaneFlag(source.what));
    case Source::HeadStatus:
        return m_impl->getHeadStatus() == source.what;
    case Source::DomainBit:
        return (m_impl->getDomainErrors() & source.what) != 0;
    }
    // Reached only if source holds a value outside the three enumerators; it keeps every path
    // returning a value.
    return false;
}

// The early return on an equal value means valueChanged is emitted only when the key's reading
// differs from flag.
void CStatus::setValue(KeyIndex key, bool flag) {
    if (!isKey(key) || value(key) == flag)
        return;
    const KeySource& source = kKeys[size_t(key)];
    switch (source.source) {
    case Source::PlaneFlag:
        m_impl->setPlaneFlag(source.plane, Record::PlaneFlag(source.what), flag);
        break;
    // Only one head status number can be held, so a true flag writes this key's number. That also
    // turns the previously true head key false, and no valueChanged is emitted for that other key.
    // A false flag writes nothing.
    case Source::HeadStatus:
        if (flag)
            m_impl->setHeadStatus(quint8(source.what));
        break;
    case Source::DomainBit: {
        // Read-modify-write of the 16-bit mask. For example, bits 0x0005 with mask 0x0004 become
        // 0x0001 when cleared and stay 0x0005 when set.
        const quint16 bits = m_impl->getDomainErrors();
        m_impl->setDomainErrors(quint16(flag ? bits | source.what : bits & ~source.what));
        break;
    }
    }
    // Emitted after the record is updated, so a slot that calls value(key) sees the new state.
    Q_EMIT valueChanged(key, flag);
}

QString CStatus::keyIndexToString(KeyIndex key) {
    // Returns the Qt meta-enum name of the key. A number with no enumerator gives a null key
    // pointer, which fromLatin1 turns into an empty string.
    return QString::fromLatin1(QMetaEnum::fromType<KeyIndex>().valueToKey(key));
}

// Produces one "NAME: 0" or "NAME: 1" line per key in KeyIndex order, joined by newlines with no
// trailing newline, for example "UNBALANCE__PLANE1__SENSOR_FAILURE: 0".
QString CStatus::toString() const {
    QStringList lines;
    lines.reserve(KEY_COUNT);
    for (int key = 0; key < KEY_COUNT; ++key)
        lines << QStringLiteral("%1: %2")
                     .arg(keyIndexToString(KeyIndex(key)))
                     .arg(value(KeyIndex(key)) ? 1 : 0);
    return lines.join(QLatin1Char('\n'));
}

bool CStatus::planeFlag(const Plane& plane, Record::PlaneFlag flag) const {
    // An unassigned plane answers true without reading the record, so every group-error and
    // system-control query built on this reports it as set.
    return !plane.isAssigned() || m_impl->getPlaneFlag(size_t(plane.toIndex()), flag);
}

bool CStatus::isSystemControlBad(const Plane& plane) const {
    return planeFlag(plane, Record::SYSTEM_CONTROL_BAD);
}

bool CStatus::hasUnbalanceGroupErrors(const Plane& plane) const {
    return planeFlag(plane, Record::UNBALANCE_GROUP_ERROR);
}

bool CStatus::hasRotationSpeedGroupErrors(const Plane& plane) const {
    return planeFlag(plane, Record::ROTATION_SPEED_GROUP_ERROR);
}

bool CStatus::hasBalancingHeadGroupErrors(const Plane& plane) const {
    return planeFlag(plane, Record::BALANCING_HEAD_GROUP_ERROR);
}

bool CStatus::hasBalancingDomainGroupErrors(const Plane& plane) const {
    return planeFlag(plane, Record::BALANCING_DOMAIN_GROUP_ERROR);
}

bool CStatus::hasAnySystemControlStatusChanged(const CStatus& other) const {
    // Compares the system-control bit of plane 1 and of plane 2 only; differences in any other
    // flag are ignored.
    return isSystemControlBad(Plane::Plane1) != other.isSystemControlBad(Plane::Plane1) ||
           isSystemControlBad(Plane::Plane2) != other.isSystemControlBad(Plane::Plane2);
}

CStatus::Status CStatus::planeFilteredData(const Plane& plane) const {
    // The group and system-control members and noCommunicationToSenderPic are filled before the
    // plane check, so even an unassigned plane gets them. By planeFlag, its group and
    // system-control members come out true.
    Status status;
    status.systemControlBad = isSystemControlBad(plane);
    status.unbalanceGroupError = hasUnbalanceGroupErrors(plane);
    status.rotationSpeedGroupError = hasRotationSpeedGroupErrors(plane);
    status.balancingHeadGroupError = hasBalancingHeadGroupErrors(plane);
    status.balancingDomainGroupError = hasBalancingDomainGroupErrors(plane);
    status.noCommunicationToSenderPic = value(BALANCING_HEAD__NO_COMMUNICATION_TO_SENDER_PIC);
    // An unassigned plane is logged at error level and returned early, so the plane-keyed members
    // are not set by this method.
    if (!plane.isAssigned()) {
        if (getLogger()->isErrorEnabled())
            log4cxx::Log4CxxPrintWrapper::print(getLogger(), log4cxx::Level::getError(),
                                                "%d plane not possible", plane.toIndex());
        return status;
    }
    // The plane index is added to the plane-1 key, so index 0 reads the plane-1 keys and index 1
    // reads their plane-2 twins.
    for (const PlaneField& field : kPlaneFields)
        status.*field.field = value(KeyIndex(field.plane1Key + plane.toIndex()));
    return status;
}

} // namespace common_messages::balancing
