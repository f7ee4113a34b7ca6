/*
 * Wraps one plane's head-positions record as a protocol message, either owning a copy or showing a
 * caller's record, and converts the raw fields on each read. The plane passes through
 * quorix::types::Plane and Plane::fromTypes, while motor positions are divided by 100, so a raw
 * 18000 reads as 180.0 degrees. Validity depends only on the plane being assigned, not on the
 * positions.
 */
#ifndef QX5200PROTOCOL_MESSAGES_BALANCING_CBALANCINGHEADPOSITIONS_H
#define QX5200PROTOCOL_MESSAGES_BALANCING_CBALANCINGHEADPOSITIONS_H

#include "QX5200Protocol/CProtocolMessage.h"
#include "QX5200Protocol/messages/common/Enums.h"
#include "QX5200Protocol/messages/common/Plane.h"
#include "QX5200Protocol/messages/common/RecordHolder.h"
#include "application/application_export.h"

#include "common_types/balancing/BalancingheadPositions.h"

namespace common_messages::balancing {

// Weight positions of one plane's balancing head.
class APPLICATION_EXPORT CBalancingHeadPositions
    : public quorix::QX5200Protocol::CProtocolMessage,
      public qx::RecordHolder<common_types::balancing::BalancingheadPositions> {
public:
    using RecordHolder::impl;
    using Plane = quorix::Application::Plane;

    CBalancingHeadPositions() = default;
    // Copies record.
    explicit CBalancingHeadPositions(const Record* record)
        : RecordHolder(record, qx::copyRecord) {}
    // Shows record without copying it; record must outlive the wrapper.
    CBalancingHeadPositions(Record* record, qx::AdoptRecord)
        : RecordHolder(record, qx::adoptRecord) {}
    // Copies and assignments follow RecordHolder's own copy rules for the record.
    CBalancingHeadPositions(const CBalancingHeadPositions& other) = default;
    CBalancingHeadPositions& operator=(const CBalancingHeadPositions& other) = default;

    Plane getPlane() const { return Plane::fromTypes(quorix::types::Plane(m_impl->getPlane())); }
    // Only Plane1 and Plane2 are taken.
    bool setPlane(const Plane& plane);
    void invalidate() { m_impl->invalidate(); }
    bool isValid() const { return getPlane().isAssigned(); }
    // Degrees.
    double getWeight1Position() const { return m_impl->getMotor1Position() / 100.0; }
    double getWeight2Position() const { return m_impl->getMotor2Position() / 100.0; }

    void log() const { m_impl->log(); }

    // Compares record contents, so two wrappers over distinct but equal records are equal.
    bool operator==(const CBalancingHeadPositions& other) const { return *m_impl == *other.m_impl; }
    bool operator!=(const CBalancingHeadPositions& other) const { return !(*this == other); }
};

} // namespace common_messages::balancing

#endif
