/*
 * Moves a weight plane's values between the GUI object and its protocol record. setImpl() reads a
 * record, or a default one, into the fields. fillImpl() writes them back, except the compensation
 * method, which the record must already carry. Copies go through operator=, and equality compares
 * the fields and the list table.
 */
#include "manualbalancing/settings/CWeightCompensationSettings.h"

#include "QX5200Protocol/messages/common/CopyParent.h"

#include "logtap/QtAssert.h"

namespace manual_balancing {

CWeightCompensationSettings::CWeightCompensationSettings(QObject* parent)
    : Reflectable(parent)
    , m_displayTexts{
          tr("compensationMethod"),  tr("angleCoveredByWeight"),
          tr("scalingDirection"),    tr("testUnbalanceDeltaListIdIndex"),
          tr("eClockwise"),          tr("eCounterClockwise"),
          tr("eWeightCompensation"), tr("eScrewCompensation"),
          tr("eDrillCompensation"),  tr("eUnknownCompensation"),
      } {
    // The field initializers are replaced here by the values of a default-constructed record.
    setImpl(nullptr);
}

CWeightCompensationSettings::CWeightCompensationSettings(const CWeightCompensationSettings& other)
    : Reflectable(quorix::QX5200Protocol::copyParent(other)) {
    *this = other;
}

CWeightCompensationSettings&
CWeightCompensationSettings::operator=(const CWeightCompensationSettings& other) {
    // Only the fields are assigned; the base part of this object is left as it was.
    m_compensationMethod = other.m_compensationMethod;
    m_angleCoveredByWeight = other.m_angleCoveredByWeight;
    m_scalingDirection = other.m_scalingDirection;
    m_lists = other.m_lists;
    m_displayTexts = other.m_displayTexts;
    return *this;
}

void CWeightCompensationSettings::setImpl(const WeightCompensationSettings* record) {
    const WeightCompensationSettings defaults;
    if (!record)
        record = &defaults;
    // The enum values equal the protocol ones, so the integer cast keeps the value.
    m_compensationMethod = CompensationMethod(record->getCompensationMethod());
    m_angleCoveredByWeight = record->getAngleCoveredByWeight();
    // Only the table's id is loaded; its entries stay whatever setTestUnbalanceDeltaListIdArray()
    // last gave.
    m_lists.setId(record->getTestUnbalanceDeltaListId());
    m_scalingDirection = Rotation(record->getScalingDirection());
}

void CWeightCompensationSettings::fillImpl(WeightCompensationSettings& record) const {
    record.setAngleCoveredByWeight(m_angleCoveredByWeight);
    record.setTestUnbalanceDeltaListId(quint16(m_lists.id()));
    record.setScalingDirection(manual_balancing::Rotation(m_scalingDirection));
    // No compensation method is written, so the caller must pass a record that is already a weight
    // record, or the assert fires.
    QX_ASSERT_X(record.getCompensationMethod() == manual_balancing::eWeightCompensation,
                "CWeightCompensationSettings::fillImpl", "the record is not a weight record");
}

bool CWeightCompensationSettings::operator==(const CWeightCompensationSettings& other) const {
    // The table's entries and id take part but its index does not; display texts are left out.
    return m_compensationMethod == other.m_compensationMethod &&
           m_angleCoveredByWeight == other.m_angleCoveredByWeight &&
           m_scalingDirection == other.m_scalingDirection && m_lists.entries() == other.m_lists.entries() &&
           m_lists.id() == other.m_lists.id();
}

} // namespace manual_balancing
