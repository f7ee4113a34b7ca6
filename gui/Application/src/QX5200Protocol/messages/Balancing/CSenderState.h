#ifndef QX5200PROTOCOL_MESSAGES_BALANCING_CSENDERSTATE_H
#define QX5200PROTOCOL_MESSAGES_BALANCING_CSENDERSTATE_H

#include "QX5200Protocol/CProtocolMessage.h"
#include "QX5200Protocol/messages/common/Enums.h"
#include "QX5200Protocol/messages/common/Plane.h"
#include "QX5200Protocol/messages/common/RecordHolder.h"
#include "application/application_export.h"

#include "common_types/balancing/SenderState.h"

namespace common_messages::balancing {

// State of the balancing head sender: active plane, motor directions and mode.
class APPLICATION_EXPORT CSenderState : public quorix::QX5200Protocol::CProtocolMessage,
                                        public qx::RecordHolder<common_types::balancing::SenderState> {
public:
    using RecordHolder::impl;
    using Plane = quorix::Application::Plane;

    CSenderState() = default;
    // Copies record.
    explicit CSenderState(const Record* record)
        : RecordHolder(record, qx::copyRecord) {}
    // Shows record without copying it; record must outlive the wrapper.
    CSenderState(Record* record, qx::AdoptRecord)
        : RecordHolder(record, qx::adoptRecord) {}
    CSenderState(const CSenderState& other) = default;
    CSenderState& operator=(const CSenderState& other) = default;

    Plane getActivePlane() const { return Plane::fromTypes(quorix::types::Plane(m_impl->getActivePlane())); }
    // Only Plane1 and Plane2 are taken.
    bool setActivePlane(const Plane& plane);
    // The direction of motor 0 or 1; DIRECTION_INVALID for another index or a number without key.
    quorix::Application::Enums::Direction getMotorDirection(int index) const;
    quint8 getMode() const { return m_impl->getMode(); }
    // At least one motor stopped.
    bool isStop() const;
    // At least one motor turning.
    bool isMoving() const;

    void log() const { m_impl->log(); }

    bool operator==(const CSenderState& other) const { return *m_impl == *other.m_impl; }
    bool operator!=(const CSenderState& other) const { return !(*this == other); }
};

} // namespace common_messages::balancing

#endif
