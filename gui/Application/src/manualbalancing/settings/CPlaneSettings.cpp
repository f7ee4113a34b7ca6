/*
 * Wraps a PlaneSettings record as a Reflectable object. setImpl copies a record, or the defaults
 * when it gets null, into plain fields and into child weight and screw settings objects. fillImpl
 * writes those values back, and copy and equality work on the same fields. Only the child that
 * matches the compensation method is handed out or written back.
 */
#include "manualbalancing/settings/CPlaneSettings.h"

#include "QX5200Protocol/messages/common/CopyParent.h"

namespace manual_balancing {

CPlaneSettings::CPlaneSettings(QObject* parent)
    : Reflectable(parent)
    , m_weight(this)
    , m_screw(this)
    , m_displayTexts{tr("compensationMethod"),         tr("targetUnbalance"),
                     tr("weightCompensationSettings"), tr("screwCompensationSettings"),
                     tr("eWeightCompensation"),        tr("eScrewCompensation"),
                     tr("eDrillCompensation"),         tr("eUnknownCompensation")} {
    // Loads a default-constructed PlaneSettings, so a new object starts with the same values as an
    // empty record.
    setImpl(nullptr);
}

// The children are built with this object as their parent rather than copied from other. operator=
// then copies only their values.
CPlaneSettings::CPlaneSettings(const CPlaneSettings& other)
    : Reflectable(quorix::QX5200Protocol::copyParent(other))
    , m_weight(this)
    , m_screw(this) {
    *this = other;
}

// Copies values only. Each object keeps its own parent, and its children keep this object as their
// parent.
CPlaneSettings& CPlaneSettings::operator=(const CPlaneSettings& other) {
    m_compensationMethod = other.m_compensationMethod;
    m_targetUnbalance = other.m_targetUnbalance;
    m_weight = other.m_weight;
    m_screw = other.m_screw;
    m_screwLists = other.m_screwLists;
    m_weightLists = other.m_weightLists;
    m_displayTexts = other.m_displayTexts;
    return *this;
}

void CPlaneSettings::setCompensationMethod(CompensationMethod method) {
    // a QVariant property may carry any int, negative ones too
    if (method == m_compensationMethod || (method != eWeightCompensation && method != eScrewCompensation))
        return;
    m_compensationMethod = method;
}

// m_weight keeps its values while screw compensation is selected. It is only hidden.
CWeightCompensationSettings* CPlaneSettings::getWeightCompensationSettings() {
    return m_compensationMethod == eWeightCompensation ? &m_weight : nullptr;
}

CScrewCompensationSettings* CPlaneSettings::getScrewCompensationSettings() {
    return m_compensationMethod == eScrewCompensation ? &m_screw : nullptr;
}

void CPlaneSettings::setImpl(const PlaneSettings* record) {
    const PlaneSettings defaults;
    if (!record)
        record = &defaults;
    m_compensationMethod = CompensationMethod(record->getCompensationMethod());
    m_targetUnbalance = record->getTargetUnbalance();
    // Reset before the optional copy, so a record without weight settings leaves defaults here and
    // not the previous record's values.
    m_weight = CWeightCompensationSettings();
    if (const WeightCompensationSettings* weights = record->getWeightCompensationSettings()) {
        m_weight.setTestUnbalanceDeltaListIdArray(m_weightLists);
        m_weight.setImpl(weights);
    }
    m_screw = CScrewCompensationSettings();
    if (const ScrewCompensationSettings* screws = record->getScrewCompensationSettings()) {
        m_screw.setScrewListIdArray(m_screwLists);
        m_screw.setImpl(screws);
    }
}

// Dereferences the record's child for the chosen method, so record must already hold that child.
void CPlaneSettings::fillImpl(PlaneSettings& record) const {
    if (m_compensationMethod == eWeightCompensation)
        m_weight.fillImpl(*record.getWeightCompensationSettings());
    else if (m_compensationMethod == eScrewCompensation)
        m_screw.fillImpl(*record.getScrewCompensationSettings());
    else
        record = PlaneSettings();
    // Set last, so the target unbalance survives the reset above.
    record.setTargetUnbalance(m_targetUnbalance);
}

// The list-id arrays and display texts are left out, so two objects that differ only there compare
// equal.
bool CPlaneSettings::operator==(const CPlaneSettings& other) const {
    return m_compensationMethod == other.m_compensationMethod &&
           m_targetUnbalance == other.m_targetUnbalance && m_weight == other.m_weight &&
           m_screw == other.m_screw;
}

} // namespace manual_balancing
