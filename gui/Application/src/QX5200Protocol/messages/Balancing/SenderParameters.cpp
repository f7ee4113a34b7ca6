/*
 * Implements the sender command wrapper's setters and the getters that convert back. Each setter
 * turns the application Plane into the record's type with toTypes and narrows the enums
 * (directions to qint16, commands to quint8) before handing everything to the record, which packs
 * the command. The direction getters widen the record's value to int and convert it through
 * qx::toLocalEnum with Enums::DIRECTION_INVALID as fallback. Assignment copies only the record
 * part.
 */
#include "QX5200Protocol/messages/Balancing/SenderParameters.h"

#include "QX5200Protocol/messages/common/CopyParent.h"

#include "QX5200Protocol/messages/common/ReflectMacros.h"

namespace common_messages::balancing {

using quorix::Application::Enums;

SenderParameters::SenderParameters(QObject* parent)
    : QObject(parent) {}

// Takes a non-const record because it is adopted through qx::adoptRecord rather than copied.
SenderParameters::SenderParameters(Record& record, QObject* parent)
    : QObject(parent)
    , RecordHolder(&record, qx::adoptRecord) {}

SenderParameters::SenderParameters(const SenderParameters& other)
    : QObject(quorix::QX5200Protocol::copyParent(other))
    , RecordHolder(other) {}

SenderParameters& SenderParameters::operator=(const SenderParameters& other) {
    RecordHolder::operator=(other);
    return *this;
}

void SenderParameters::setMoveMotorsToAngleCommand(const Plane& plane, quint16 angle1, Direction direction1,
                                                   quint16 angle2, Direction direction2) {
    // The record takes both directions as signed 16-bit numbers.
    m_impl->setMoveMotorsToAngleCommand(plane.toTypes(), angle1, qint16(direction1), angle2,
                                        qint16(direction2));
}

void SenderParameters::setMotorsTimeMovementCommand(const Plane& plane, quint16 time, Direction direction1,
                                                    Direction direction2) {
    m_impl->setMotorsTimeMovementCommand(plane.toTypes(), time, qint16(direction1), qint16(direction2));
}

void SenderParameters::setMotorsPermanentMovementCommand(const Plane& plane, Direction direction1,
                                                         Direction direction2, quint16 mode) {
    m_impl->setMotorsPermanentMovementCommand(plane.toTypes(), qint16(direction1), qint16(direction2), mode);
}

void SenderParameters::setMovementCommandWithOldOperatingMode(const Plane& plane, SenderCommand command,
                                                              quint16 value) {
    // The command is narrowed to quint8; every SenderCommand value, up to 104, fits.
    m_impl->setMovementCommandWithOldOperatingMode(plane.toTypes(), quint8(command), value);
}

SenderParameters::Direction SenderParameters::getMotor1Direction() const {
    // Widened to int first so the record's value reaches the conversion unchanged.
    return qx::toLocalEnum(int(m_impl->getMotor1Direction()), Enums::DIRECTION_INVALID);
}

SenderParameters::Direction SenderParameters::getMotor2Direction() const {
    return qx::toLocalEnum(int(m_impl->getMotor2Direction()), Enums::DIRECTION_INVALID);
}

QString SenderParameters::senderCommandToString(quint8 command) {
    // The record gives a Latin-1 C string, which is turned into a QString here.
    return QString::fromLatin1(Record::senderCommandToString(command));
}

} // namespace common_messages::balancing
