#ifndef QX5200PROTOCOL_MESSAGES_BALANCING_CANGLESENSORPOSITIONSSTAT_H
#define QX5200PROTOCOL_MESSAGES_BALANCING_CANGLESENSORPOSITIONSSTAT_H

#include "QX5200Protocol/messages/common/RecordHolder.h"
#include "application/application_export.h"

#include "auto_balancing/AngleSensorPositionsStat.h"

#include <QObject>
#include <QString>

namespace common_messages::balancing {

// Positions of a plane's two motors in hundredths of a degree; -1 where unknown. A view into a statistics
// record, or of a part of its own.
class APPLICATION_EXPORT CAngleSensorPositionsStat
    : public QObject,
      public qx::RecordHolder<auto_balancing::AngleSensorPositionsStat> {
    Q_OBJECT

public:
    using RecordHolder::impl;
    using RecordHolder::ownsImpl;
    using RecordHolder::setImpl;

    explicit CAngleSensorPositionsStat(QObject* parent = nullptr);
    // Shows part, which the caller keeps alive for the view's life.
    explicit CAngleSensorPositionsStat(Record* part, QObject* parent = nullptr);
    CAngleSensorPositionsStat(const CAngleSensorPositionsStat& other);
    CAngleSensorPositionsStat& operator=(const CAngleSensorPositionsStat& other);

    qint32 getMotor1Position() const { return m_impl->getMotor1Position(); }
    void setMotor1Position(qint32 value) { m_impl->setMotor1Position(value); }
    qint32 getMotor2Position() const { return m_impl->getMotor2Position(); }
    void setMotor2Position(qint32 value) { m_impl->setMotor2Position(value); }

    void setMotorPositions(qint32 motor1, qint32 motor2) {
        setMotor1Position(motor1);
        setMotor2Position(motor2);
    }
};

} // namespace common_messages::balancing

#endif
