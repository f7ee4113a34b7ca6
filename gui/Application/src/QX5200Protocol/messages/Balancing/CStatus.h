/*
 * Declares a QObject message around a common_types::balancing::Status record whose supervision
 * flags are read and written one at a time by KeyIndex, with setValue announcing each change
 * through valueChanged. Other members answer per Plane instead: the group-error queries, the
 * system-control check and planeFilteredData, which packs one plane's flags into the nested Status
 * struct. Constructors either copy a record or adopt one, and log and getImpl reach the held
 * record directly.
 */
#ifndef QX5200PROTOCOL_MESSAGES_BALANCING_CSTATUS_H
#define QX5200PROTOCOL_MESSAGES_BALANCING_CSTATUS_H

#include "QX5200Protocol/CProtocolMessage.h"
#include "QX5200Protocol/messages/common/Plane.h"
#include "QX5200Protocol/messages/common/RecordHolder.h"
#include "application/application_export.h"

#include "common_types/balancing/Status.h"

#include <log4cxx/logger.h>

#include <QObject>
#include <QString>

namespace common_messages::balancing {

// The unit's supervision state flattened into 72 keys: per-plane flags, the balancing head's state
// (keys 22 to 41, one of them true at a time) and the balancing domain's error bits.
class APPLICATION_EXPORT CStatus : public QObject,
                                   public quorix::QX5200Protocol::CProtocolMessage,
                                   public qx::RecordHolder<common_types::balancing::Status> {
    Q_OBJECT

public:
    // Keys run densely from 0 to 71, grouped by domain, and within each pair Plane1 takes the even
    // number and Plane2 the odd one, e.g. UNBALANCE__PLANE1__LIMIT1_EXCEEDED is 8 and its Plane2
    // twin is 9. Only 22 and 23 belong to no plane, so the head keys pick up the even/odd pairing
    // again at 24. Renumbering changes the meaning of every key value carried by valueChanged.
    enum KeyIndex : int {
        UNBALANCE__PLANE1__SENSOR_FAILURE = 0,
        UNBALANCE__PLANE2__SENSOR_FAILURE = 1,
        UNBALANCE__PLANE1__ACTIVE_SENSOR_SHORTED = 2,
        UNBALANCE__PLANE2__ACTIVE_SENSOR_SHORTED = 3,
        UNBALANCE__PLANE1__SHORT_TIME_SENSOR_OVERDRIVE = 4,
        UNBALANCE__PLANE2__SHORT_TIME_SENSOR_OVERDRIVE = 5,
        UNBALANCE__PLANE1__LONG_TIME_SENSOR_OVERDRIVE = 6,
        UNBALANCE__PLANE2__LONG_TIME_SENSOR_OVERDRIVE = 7,
        UNBALANCE__PLANE1__LIMIT1_EXCEEDED = 8,
        UNBALANCE__PLANE2__LIMIT1_EXCEEDED = 9,
        UNBALANCE__PLANE1__LIMIT2_EXCEEDED = 10,
        UNBALANCE__PLANE2__LIMIT2_EXCEEDED = 11,
        ROTATION_SPEED__PLANE1__SENSOR_FAILURE = 12,
        ROTATION_SPEED__PLANE2__SENSOR_FAILURE = 13,
        ROTATION_SPEED__PLANE1__SHORT_TIME_OUT_OF_LOCK = 14,
        ROTATION_SPEED__PLANE2__SHORT_TIME_OUT_OF_LOCK = 15,
        ROTATION_SPEED__PLANE1__SYNC_MARKER_PASSED = 16,
        ROTATION_SPEED__PLANE2__SYNC_MARKER_PASSED = 17,
        ROTATION_SPEED__PLANE1__LIMIT1_EXCEEDED = 18,
        ROTATION_SPEED__PLANE2__LIMIT1_EXCEEDED = 19,
        ROTATION_SPEED__PLANE1__LIMIT2_EXCEEDED = 20,
        ROTATION_SPEED__PLANE2__LIMIT2_EXCEEDED = 21,
        BALANCING_HEAD__NO_ERROR = 22,
        BALANCING_HEAD__NO_COMMUNICATION_TO_SENDER_PIC = 23,
        BALANCING_HEAD__PLANE1__SHORT_CIRCUIT_IN_TRANSMITTER_UNIT = 24,
        BALANCING_HEAD__PLANE2__SHORT_CIRCUIT_IN_TRANSMITTER_UNIT = 25,
        BALANCING_HEAD__PLANE1__NO_COMMUNICATION_TO_RECEIVER_BOARD = 26,
        BALANCING_HEAD__PLANE2__NO_COMMUNICATION_TO_RECEIVER_BOARD = 27,
        BALANCING_HEAD__PLANE1__NO_COMMUNICATION_TO_SENSORRING_MOTOR1 = 28,
        BALANCING_HEAD__PLANE2__NO_COMMUNICATION_TO_SENSORRING_MOTOR1 = 29,
        BALANCING_HEAD__PLANE1__NO_COMMUNICATION_TO_SENSORRING_MOTOR2 = 30,
        BALANCING_HEAD__PLANE2__NO_COMMUNICATION_TO_SENSORRING_MOTOR2 = 31,
        BALANCING_HEAD__PLANE1__MOVEMENT_ERROR = 32,
        BALANCING_HEAD__PLANE2__MOVEMENT_ERROR = 33,
        BALANCING_HEAD__PLANE1__MOVEMENT_ERROR_MOTOR1 = 34,
        BALANCING_HEAD__PLANE2__MOVEMENT_ERROR_MOTOR1 = 35,
        BALANCING_HEAD__PLANE1__MOVEMENT_ERROR_MOTOR2 = 36,
        BALANCING_HEAD__PLANE2__MOVEMENT_ERROR_MOTOR2 = 37,
        BALANCING_HEAD__PLANE1__NEUTRAL_POSITION_CLASSIC_NOT_POSSIBLE = 38,
        BALANCING_HEAD__PLANE2__NEUTRAL_POSITION_CLASSIC_NOT_POSSIBLE = 39,
        BALANCING_HEAD__PLANE1__NEUTRAL_POSITION_CLASSIC_NOT_REACHED_IN_TIME = 40,
        BALANCING_HEAD__PLANE2__NEUTRAL_POSITION_CLASSIC_NOT_REACHED_IN_TIME = 41,
        BALANCING__PLANE1__BALANCING_STRATEGY_NOT_SUPPORTED = 42,
        BALANCING__PLANE2__BALANCING_STRATEGY_NOT_SUPPORTED = 43,
        BALANCING__PLANE1__ROTATION_SPEED_UNSTABLE = 44,
        BALANCING__PLANE2__ROTATION_SPEED_UNSTABLE = 45,
        BALANCING__PLANE1__BALANCING_TIME_EXCEEDED = 46,
        BALANCING__PLANE2__BALANCING_TIME_EXCEEDED = 47,
        BALANCING__PLANE1__UNBALANCE_INCREASES = 48,
        BALANCING__PLANE2__UNBALANCE_INCREASES = 49,
        BALANCING__PLANE1__ACCEPTED_UNBALANCE_ENLARGEMENT_VIOLATED = 50,
        BALANCING__PLANE2__ACCEPTED_UNBALANCE_ENLARGEMENT_VIOLATED = 51,
        BALANCING__PLANE1__LONG_TIME_OUT_OF_LOCK = 52,
        BALANCING__PLANE2__LONG_TIME_OUT_OF_LOCK = 53,
        BALANCING__PLANE1__WEIGHTS_TOO_LIGHT = 54,
        BALANCING__PLANE2__WEIGHTS_TOO_LIGHT = 55,
        BALANCING__PLANE1__TEST_UNBALANCE_IS_NULL = 56,
        BALANCING__PLANE2__TEST_UNBALANCE_IS_NULL = 57,
        BALANCING__PLANE1__DETERMINANT_IS_NULL = 58,
        BALANCING__PLANE2__DETERMINANT_IS_NULL = 59,
        BALANCING__PLANE1__TURN_OFF_THRESHOLD_REACHED = 60,
        BALANCING__PLANE2__TURN_OFF_THRESHOLD_REACHED = 61,
        BALANCING__PLANE1__ROTATION_SPEED_TOO_HIGH = 62,
        BALANCING__PLANE2__ROTATION_SPEED_TOO_HIGH = 63,
        BALANCING__PLANE1__INTERNAL_ROTATION_SPEED_NOT_ALLOWED = 64,
        BALANCING__PLANE2__INTERNAL_ROTATION_SPEED_NOT_ALLOWED = 65,
        BALANCING__PLANE1__ROTATION_SPEED_DIVIDER_INVALID = 66,
        BALANCING__PLANE2__ROTATION_SPEED_DIVIDER_INVALID = 67,
        BALANCING__PLANE1__INTERNAL_TIME_LIMIT_EXCEEDED = 68,
        BALANCING__PLANE2__INTERNAL_TIME_LIMIT_EXCEEDED = 69,
        BALANCING__PLANE1__TOO_MANY_TRIES_FOR_MINIMIZATION = 70,
        BALANCING__PLANE2__TOO_MANY_TRIES_FOR_MINIMIZATION = 71
    };
    // Registers KeyIndex with Qt's meta-object system, so its names can be looked up through
    // QMetaEnum and the type can travel in signals. KEY_COUNT below must stay one more than the
    // last key: 71 + 1 = 72.
    Q_ENUM(KeyIndex)
    static constexpr int KEY_COUNT = 72;

    // The flags of one plane.
    struct Status {
        // A snapshot of one plane's flags; every flag starts false, so a default Status has
        // nothing set.
        bool syncMarkerPassed = false;
        bool rotationSpeedSensorFailure = false;
        bool shortTimeOutOfLock = false;
        bool longTimeOutOfLock = false;
        bool rotationSpeedUnstable = false;
        // The reserved flags here and at unbalanceReserved and balancingReserved have no KeyIndex
        // key of their own.
        bool rotationSpeedReserved1 = false;
        bool rotationSpeedReserved2 = false;
        bool unbalanceSensorFailure = false;
        bool shortTimeSensorOverdrive = false;
        bool longTimeSensorOverdrive = false;
        bool activeSensorShorted = false;
        bool unbalanceReserved = false;
        bool limit2Exceeded = false;
        bool shortCircuitInTransmitterUnit = false;
        bool noCommunicationToSenderPic = false;
        bool noCommunicationToReceiverBoard = false;
        bool noCommunicationToSensorringMotor1 = false;
        bool noCommunicationToSensorringMotor2 = false;
        bool movementError = false;
        bool movementErrorMotor1 = false;
        bool movementErrorMotor2 = false;
        bool neutralPositionClassicNotPossible = false;
        bool neutralPositionClassicNotReachedInTime = false;
        bool determinantIsNull = false;
        bool testUnbalanceIsNull = false;
        bool balancingStrategyNotSupported = false;
        bool balancingTimeExceeded = false;
        bool unbalanceIncreases = false;
        bool acceptedUnbalanceEnlargementViolated = false;
        bool turnOffThresholdReached = false;
        bool weightsTooLight = false;
        bool testUnbalanceIsNullRepeated = false;
        bool balancingReserved = false;
        bool rotationSpeedTooHigh = false;
        bool internalRotationSpeedNotAllowed = false;
        bool rotationSpeedDividerInvalid = false;
        bool internalTimeLimitExceeded = false;
        bool tooManyTriesForMinimization = false;
        // This flag and the four group-error flags below have no KeyIndex key; they are reached
        // per plane through planeFilteredData.
        bool systemControlBad = false;
        bool rotationSpeedGroupError = false;
        bool unbalanceGroupError = false;
        bool balancingHeadGroupError = false;
        bool balancingDomainGroupError = false;

        bool operator==(const Status& other) const;
        // Defined as the negation of operator==, so the two can never disagree.
        bool operator!=(const Status& other) const { return !(*this == other); }
    };

    using RecordHolder::impl;
    using Plane = quorix::Application::Plane;

    explicit CStatus(QObject* parent = nullptr);
    // Copies record.
    explicit CStatus(const Record* record, QObject* parent = nullptr);
    // Shows record without copying it; record must outlive the wrapper.
    CStatus(Record* record, qx::AdoptRecord, QObject* parent = nullptr);
    // QObject deletes its copy operations, so CStatus must declare its own for the message to be
    // copyable at all.
    CStatus(const CStatus& other);
    CStatus& operator=(const CStatus& other);

    // False for a key beyond the enumeration.
    bool value(KeyIndex key) const;
    // Writes a changed flag and emits valueChanged; a head-status key written false leaves the head
    // status as it is.
    void setValue(KeyIndex key, bool flag);
    // Static, so a key's name can be had without an instance.
    static QString keyIndexToString(KeyIndex key);
    // "<key>: <0|1>" per key, in key order, joined by newlines.
    QString toString() const;

    // The record's answer for Plane1 and Plane2, true for any other plane.
    bool isSystemControlBad(const Plane& plane) const;
    bool hasUnbalanceGroupErrors(const Plane& plane) const;
    bool hasRotationSpeedGroupErrors(const Plane& plane) const;
    bool hasBalancingHeadGroupErrors(const Plane& plane) const;
    bool hasBalancingDomainGroupErrors(const Plane& plane) const;
    bool hasAnySystemControlStatusChanged(const CStatus& other) const;

    // The flags of Plane1 or Plane2; another plane gives only the group flags, all true.
    Status planeFilteredData(const Plane& plane) const;
    // Returns the held record by reference; it stays valid only while this object lives, and for
    // an adopted record only while that record lives too.
    const Record& getImpl() const { return *m_impl; }

    void log() const { m_impl->log(); }

    // CStatus declares only inequality, and it compares the records alone, so two wrappers with
    // different Qt parents but equal records are not unequal.
    bool operator!=(const CStatus& other) const { return *m_impl != *other.m_impl; }

Q_SIGNALS:
    // The argument type is fully qualified so the signature moc records matches in string-based
    // connections and queued delivery, where an unqualified KeyIndex would not be found.
    void valueChanged(common_messages::balancing::CStatus::KeyIndex key, bool value);

private:
    // Static, so one logger is shared by every instance.
    static const log4cxx::LoggerPtr& getLogger();
    // Private helper that reads one Record::PlaneFlag for the given plane.
    bool planeFlag(const Plane& plane, Record::PlaneFlag flag) const;
};

} // namespace common_messages::balancing

#endif
