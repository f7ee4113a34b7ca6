/*
 * Declares a QObject wrapper for a common_types::balancing::SenderDiagnosisParameters record,
 * without a CProtocolMessage base, whose sender sub-record can be reached two ways. The command
 * setters build a command through the SenderParameters child returned by getSenderParameters. The
 * raw command and parameter accessors read and write the record's sender sub-record directly. Both
 * paths reach the same sub-record, since the child is shown on it.
 */
#ifndef QX5200PROTOCOL_MESSAGES_BALANCING_CSENDERDIAGNOSISPARAMETERS_H
#define QX5200PROTOCOL_MESSAGES_BALANCING_CSENDERDIAGNOSISPARAMETERS_H

#include "QX5200Protocol/messages/Balancing/SenderParameters.h"
#include "QX5200Protocol/messages/common/LazyChild.h"
#include "QX5200Protocol/messages/common/RecordHolder.h"
#include "application/application_export.h"

#include "common_types/balancing/SenderDiagnosisParameters.h"

#include <QObject>

namespace common_messages::balancing {

// Sub-parameters of sender diagnosis: the sender command to run. The command setters write through the
// sender-parameters child.
class APPLICATION_EXPORT CSenderDiagnosisParameters
    : public QObject,
      public qx::RecordHolder<common_types::balancing::SenderDiagnosisParameters> {
    Q_OBJECT

public:
    using RecordHolder::impl;
    using RecordHolder::ownsImpl;
    using RecordHolder::setImpl;

    explicit CSenderDiagnosisParameters(QObject* parent = nullptr);
    // Copies record.
    explicit CSenderDiagnosisParameters(const Record& record, QObject* parent = nullptr);
    CSenderDiagnosisParameters(const CSenderDiagnosisParameters& other);
    CSenderDiagnosisParameters& operator=(const CSenderDiagnosisParameters& other);
    // Adopts record by setImpl()'s rules: the caller keeps it alive for the wrapper's life.
    CSenderDiagnosisParameters& operator=(Record* record);

    SenderParameters* getSenderParameters() const;

    // Each command setter calls getSenderParameters afresh, so it acts on the child shown on
    // whichever record is held at that moment.
    void setInitCommand() { getSenderParameters()->setInitCommand(); }
    void setQueryMotor1PositionCommand(const SenderParameters::Plane& plane) {
        getSenderParameters()->setQueryMotor1PositionCommand(plane);
    }
    void setQueryMotor2PositionCommand(const SenderParameters::Plane& plane) {
        getSenderParameters()->setQueryMotor2PositionCommand(plane);
    }
    // Angles and directions go in pairs, angle1 with direction1 and angle2 with direction2, and
    // are passed to the sender child unchanged.
    void setMoveMotorsToAngleCommand(const SenderParameters::Plane& plane, quint16 angle1,
                                     SenderParameters::Direction direction1, quint16 angle2,
                                     SenderParameters::Direction direction2) {
        getSenderParameters()->setMoveMotorsToAngleCommand(plane, angle1, direction1, angle2, direction2);
    }
    // Takes a single time value with one direction for each of the two directions the sender child
    // expects.
    void setMotorsTimeMovementCommand(const SenderParameters::Plane& plane, quint16 time,
                                      SenderParameters::Direction direction1,
                                      SenderParameters::Direction direction2) {
        getSenderParameters()->setMotorsTimeMovementCommand(plane, time, direction1, direction2);
    }
    // Direction order matches the other motor setters, with mode passed last.
    void setMotorsPermanentMovementCommand(const SenderParameters::Plane& plane,
                                           SenderParameters::Direction direction1,
                                           SenderParameters::Direction direction2, quint16 mode) {
        getSenderParameters()->setMotorsPermanentMovementCommand(plane, direction1, direction2, mode);
    }
    // Unlike the other command setters, this one takes the SenderCommand itself plus one value.
    void setMovementCommandWithOldOperatingMode(const SenderParameters::Plane& plane,
                                                SenderParameters::SenderCommand command, quint16 value) {
        getSenderParameters()->setMovementCommandWithOldOperatingMode(plane, command, value);
    }
    void setSenderTest(quint16 value) { getSenderParameters()->setSenderTest(value); }

    // These bypass the SenderParameters child and work on the record's sender sub-record directly,
    // using the raw quint8 command and quint32 parameter numbers. Values set here are what the
    // child reads back.
    quint8 getSenderCommand() const { return m_impl->getSenderParameters()->getSenderCommand(); }
    void setSenderCommand(quint8 command) { m_impl->getSenderParameters()->setSenderCommand(command); }
    // The five parameter slots are returned as plain quint32, with no decoding by command.
    quint32 getSenderParameter1() const { return m_impl->getSenderParameters()->getParameter1(); }
    quint32 getSenderParameter2() const { return m_impl->getSenderParameters()->getParameter2(); }
    quint32 getSenderParameter3() const { return m_impl->getSenderParameters()->getParameter3(); }
    quint32 getSenderParameter4() const { return m_impl->getSenderParameters()->getParameter4(); }
    quint32 getSenderParameter5() const { return m_impl->getSenderParameters()->getParameter5(); }
    // Each setter writes one slot only; the command is set separately through setSenderCommand.
    void setSenderParameter1(quint32 value) { m_impl->getSenderParameters()->setParameter1(value); }
    void setSenderParameter2(quint32 value) { m_impl->getSenderParameters()->setParameter2(value); }
    void setSenderParameter3(quint32 value) { m_impl->getSenderParameters()->setParameter3(value); }
    void setSenderParameter4(quint32 value) { m_impl->getSenderParameters()->setParameter4(value); }
    void setSenderParameter5(quint32 value) { m_impl->getSenderParameters()->setParameter5(value); }

    void log() const { m_impl->log(); }

    bool isValid() const { return m_impl->isValid(); }

    // Compares the records; the cached sender child plays no part.
    bool operator==(const CSenderDiagnosisParameters& other) const { return *m_impl == *other.m_impl; }
    bool operator!=(const CSenderDiagnosisParameters& other) const { return !(*this == other); }

private:
    // Mutable so that the const getSenderParameters can update it; every command setter goes
    // through it.
    mutable qx::LazyChild<SenderParameters> m_senderParameters;
};

} // namespace common_messages::balancing

#endif
