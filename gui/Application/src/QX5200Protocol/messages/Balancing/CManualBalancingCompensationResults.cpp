/*
 * Implements the compensation-results message: constructors that copy or adopt a record,
 * assignment, and a multi-line text dump. toString writes a header, then a block per plane built
 * by planeBlock, each of four indented lines with vectors, positions and capacities.
 */
#include "QX5200Protocol/messages/Balancing/CManualBalancingCompensationResults.h"

#include "QX5200Protocol/messages/common/CopyParent.h"

#include "manual_balancing/TextForm.h"

namespace common_messages::balancing {

CManualBalancingCompensationResults::CManualBalancingCompensationResults(QObject* parent)
    : QObject(parent) {}

CManualBalancingCompensationResults::CManualBalancingCompensationResults(const Record* record,
                                                                         QObject* parent)
    : QObject(parent)
    , RecordHolder(record, qx::copyRecord) {}

CManualBalancingCompensationResults::CManualBalancingCompensationResults(Record* record, qx::AdoptRecord,
                                                                         QObject* parent)
    : QObject(parent)
    , RecordHolder(record, qx::adoptRecord) {}

CManualBalancingCompensationResults::CManualBalancingCompensationResults(
    const CManualBalancingCompensationResults& other)
    : QObject(quorix::QX5200Protocol::copyParent(other))
    , CProtocolMessage(other)
    , RecordHolder(other) {}

// Assignment keeps the QObject parent and changes only the record and message parts.
CManualBalancingCompensationResults&
CManualBalancingCompensationResults::operator=(const CManualBalancingCompensationResults& other) {
    RecordHolder::operator=(other);
    CProtocolMessage::operator=(other);
    return *this;
}

namespace {

// Fixed notation with six decimals, so 1.5 becomes 1.500000 and 0 becomes 0.000000.
QString number(double value) {
    return QString::number(value, 'f', 6);
}

// The last line has no trailing newline; toString supplies the break between the planes, and the
// dump ends without one.
QString planeBlock(const manual_balancing::PlaneCompensationResult& result) {
    // Multi-argument arg fills all placeholders in one pass, so text inside a value is not reread
    // as a placeholder.
    return QStringLiteral("    compensation vector: (angle=%1, radius=%2)\n")
               .arg(number(result.getCompensationVectorAngle()),
                    number(result.getCompensationVectorRadius())) +
           QStringLiteral("    weights vector: (angle=%1, radius=%2)\n")
               .arg(number(result.getWeightsVectorAngle()), number(result.getWeightsVectorRadius())) +
           QStringLiteral("    weight positions: %1\n")
               .arg(QString::fromStdString(manual_balancing::toText(*result.getPositions()))) +
           QStringLiteral("    requiredCapacityInRelationToMaxCapacity: %1 (missing=%2, used=%3)")
               .arg(number(result.getRequiredCapacity()), number(result.getMissingCapacity()),
                    number(result.getUsedCapacity()));
}

} // namespace

// Reads both planes from the record on every call; nothing is cached.
QString CManualBalancingCompensationResults::toString() const {
    return QStringLiteral("CManualBalancingCompensationResults\n  plane1\n") +
           planeBlock(*m_impl->getPlane1()) + QStringLiteral("\n  plane2\n") +
           planeBlock(*m_impl->getPlane2());
}

} // namespace common_messages::balancing
