/*
 * Declares the Qt message for a common_types::balancing::RPM record. The getters and setters pass
 * the plane-1 and plane-2 speeds straight to the record as quint32, and log forwards to it.
 */
#ifndef QX5200PROTOCOL_MESSAGES_BALANCING_CROTATIONSPEED_H
#define QX5200PROTOCOL_MESSAGES_BALANCING_CROTATIONSPEED_H

#include "QX5200Protocol/CProtocolMessage.h"
#include "QX5200Protocol/messages/common/RecordHolder.h"
#include "application/application_export.h"

#include "common_types/balancing/RPM.h"

#include <QObject>

namespace common_messages::balancing {

// Rotation speed per plane in rpm. An object equals only itself.
class APPLICATION_EXPORT CRotationSpeed : public QObject,
                                          public quorix::QX5200Protocol::CProtocolMessage,
                                          public qx::RecordHolder<common_types::balancing::RPM> {
    Q_OBJECT

public:
    using RecordHolder::impl;
    using RecordHolder::ownsImpl;

    explicit CRotationSpeed(QObject* parent = nullptr);
    // Copies record.
    explicit CRotationSpeed(const Record* record, QObject* parent = nullptr);
    // Shows record without copying it; record must outlive the wrapper.
    CRotationSpeed(Record* record, qx::AdoptRecord, QObject* parent = nullptr);
    CRotationSpeed(const CRotationSpeed& other);
    CRotationSpeed& operator=(const CRotationSpeed& other);

    // These add no range checks of their own; the value goes to or comes from the record as is.
    quint32 getRotationSpeedPlane1() const { return m_impl->getRotationSpeedPlane1(); }
    quint32 getRotationSpeedPlane2() const { return m_impl->getRotationSpeedPlane2(); }
    void setRotationSpeedPlane1(quint32 speed) { m_impl->setRotationSpeedPlane1(speed); }
    void setRotationSpeedPlane2(quint32 speed) { m_impl->setRotationSpeedPlane2(speed); }

    void log() const { m_impl->log(); }

    // Compares addresses, not records. A copy made by the copy constructor, or two wrappers with
    // the same speeds, are not equal; only comparing an object with itself gives true.
    bool operator==(const CRotationSpeed& other) const { return this == &other; }
    bool operator!=(const CRotationSpeed& other) const { return this != &other; }
};

} // namespace common_messages::balancing

#endif
