/*
 * Declares the wrapper that builds and reads one command for the balancing head's sender. Setters
 * name the command with its plane, angles, times, directions and mode; getters read those fields
 * back, plus the command byte and the five raw 32-bit parameters as the record stores them.
 * Directions use the application's Enums::Direction and planes the application Plane, both
 * converted at the record boundary. senderCommandToString is static, so a command number can be
 * named without an instance.
 */
#ifndef QX5200PROTOCOL_MESSAGES_BALANCING_SENDERPARAMETERS_H
#define QX5200PROTOCOL_MESSAGES_BALANCING_SENDERPARAMETERS_H

#include "QX5200Protocol/messages/common/Enums.h"
#include "QX5200Protocol/messages/common/Plane.h"
#include "QX5200Protocol/messages/common/RecordHolder.h"
#include "application/application_export.h"

#include "common_types/balancing/SenderParameters.h"

#include <QObject>
#include <QString>

namespace common_messages::balancing {

// A command for the balancing head's sender and its five parameters, packed by the record.
class APPLICATION_EXPORT SenderParameters
    : public QObject,
      public qx::RecordHolder<common_types::balancing::SenderParameters> {
    Q_OBJECT

public:
    // Numbers are not contiguous: 4 to 8 and 14 to 99 have no member. All values fit the quint8
    // the record stores.
    enum SenderCommand : int {
        NONE = 0,
        INIT = 1,
        RESET = 2,
        POWER_AMPLIFIER_OFF = 3,
        PERMANENT_MOVEMENT = 9,
        TIME_MOVEMENT = 10,
        MOVE_MOTORS_TO_ANGLE = 11,
        QUERY_MOTOR1_POSITION = 12,
        QUERY_MOTOR2_POSITION = 13,
        OPERATING_BACKWARDFORWARD = 100,
        OPERATING_FORWARDBACKWARD = 101,
        OPERATING_FORWARDFORWARD = 102,
        OPERATING_BACKWARDBACKWARD = 103,
        TEST = 104
    };
    Q_ENUM(SenderCommand)

    using RecordHolder::impl;
    using RecordHolder::ownsImpl;
    using RecordHolder::setImpl;
    using Plane = quorix::Application::Plane;
    using Direction = quorix::Application::Enums::Direction;

    explicit SenderParameters(QObject* parent = nullptr);
    // Shows record, which the caller keeps alive for the wrapper's life; copies own their record.
    explicit SenderParameters(Record& record, QObject* parent = nullptr);
    SenderParameters(const SenderParameters& other);
    SenderParameters& operator=(const SenderParameters& other);

    // A cast to quint8; the largest member, TEST at 104, fits.
    void setSenderCommand(SenderCommand command) { m_impl->setSenderCommand(quint8(command)); }
    void setInitCommand() { m_impl->setInitCommand(); }
    void setQueryMotor1PositionCommand(const Plane& plane) {
        m_impl->setQueryMotor1PositionCommand(plane.toTypes());
    }
    void setQueryMotor2PositionCommand(const Plane& plane) {
        m_impl->setQueryMotor2PositionCommand(plane.toTypes());
    }
    // Angles in hundredths of a degree.
    void setMoveMotorsToAngleCommand(const Plane& plane, quint16 angle1, Direction direction1, quint16 angle2,
                                     Direction direction2);
    void setMotorsTimeMovementCommand(const Plane& plane, quint16 time, Direction direction1,
                                      Direction direction2);
    void setMotorsPermanentMovementCommand(const Plane& plane, Direction direction1, Direction direction2,
                                           quint16 mode);
    void setMovementCommandWithOldOperatingMode(const Plane& plane, SenderCommand command, quint16 value);
    void setSenderTest(quint16 value) { m_impl->setSenderTest(value); }

    // The inverse of toTypes used by the setters: the record's plane number is cast to
    // quorix::types::Plane and converted back.
    Plane getPlane() const { return Plane::fromTypes(quorix::types::Plane(m_impl->getPlane())); }
    Direction getMotor1Direction() const;
    Direction getMotor2Direction() const;
    quint16 getAngleMotor1() const { return m_impl->getAngleMotor1(); }
    quint16 getAngleMotor2() const { return m_impl->getAngleMotor2(); }
    quint16 getTime() const { return m_impl->getTime(); }
    quint16 getMode() const { return m_impl->getMode(); }
    quint16 getMotorPosition() const { return m_impl->getMotorPosition(); }
    // The raw command byte; getSenderCommandAsString gives its name.
    quint8 getSenderCommand() const { return m_impl->getSenderCommand(); }
    // Raw 32-bit parameters as packed, whatever the command.
    quint32 getSenderParameter1() const { return m_impl->getParameter1(); }
    quint32 getSenderParameter2() const { return m_impl->getParameter2(); }
    quint32 getSenderParameter3() const { return m_impl->getParameter3(); }
    quint32 getSenderParameter4() const { return m_impl->getParameter4(); }
    quint32 getSenderParameter5() const { return m_impl->getParameter5(); }
    // Uses the static conversion on the stored command byte.
    QString getSenderCommandAsString() const { return senderCommandToString(getSenderCommand()); }
    // The command's key name, "UNKNOWN" for a number without one.
    static QString senderCommandToString(quint8 command);

    bool isValid() const { return m_impl->isValid(); }
    void log() const { m_impl->log(); }

    // Compares the records only, not object names or parents.
    bool operator==(const SenderParameters& other) const { return *m_impl == *other.m_impl; }
    bool operator!=(const SenderParameters& other) const { return !(*this == other); }
};

} // namespace common_messages::balancing

#endif
