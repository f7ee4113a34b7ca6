/*
 * Wraps one voltage channel record and owns the channel's view of its set's limits. The view is
 * built through the set on first request and is compared along with the record. The view's
 * unselect signal is forwarded as assignedLimitUnselected, carrying this channel.
 */
#include "QX5200Protocol/messages/DataMonitoring/CVoltageSettings.h"

#include "QX5200Protocol/messages/common/ReflectMacros.h"

#include "QX5200Protocol/messages/DataMonitoring/CMonitoringSet.h"
#include "QX5200Protocol/messages/common/CopyParent.h"

namespace common_messages::monitoring::voltage {

namespace {
const QString kObjectName = QStringLiteral("VoltageSettings");
} // namespace

CVoltageSettings::CVoltageSettings(QObject* parent)
    : Reflectable(parent) {
    setObjectName(kObjectName);
}

CVoltageSettings::CVoltageSettings(const CVoltageSettings& other)
    : Reflectable(quorix::QX5200Protocol::copyParent(other))
    , RecordHolder(other) {
    // A copy takes the fixed object name, not the other's.
    setObjectName(kObjectName);
}

CVoltageSettings& CVoltageSettings::operator=(const CVoltageSettings& other) {
    RecordHolder::operator=(other);
    return *this;
}

CVoltageSettings::~CVoltageSettings() = default;

CVoltageSettings::TVoltageChannelSelection CVoltageSettings::getVoltageChannelAssignment() const {
    return qx::toLocalEnum(int(m_impl->getVoltageChannelAssignment()), vchsInvalid);
}

bool CVoltageSettings::operator==(const CVoltageSettings& other) const {
    if (!(*m_impl == *other.m_impl))
        return false;
    const MappedCLimitConfiguration* view = getMappedLimits();
    const MappedCLimitConfiguration* otherView = other.getMappedLimits();
    // When either view is missing, the channels are equal only if both are missing.
    if (!view || !otherView)
        return !view && !otherView;
    return *view == *otherView;
}

MappedCLimitConfiguration* CVoltageSettings::getMappedLimits() const {
    // The set is asked only while no view exists, and the result can still be null if the set
    // builds none.
    if (!m_mappedLimits && m_set)
        m_set->buildLimitModel();
    return m_mappedLimits.get();
}

void CVoltageSettings::setMappedCLimitConfiguration(MappedCLimitConfiguration* view) {
    // Dropping the old view's connections before replacing it keeps a view that is being deleted
    // from signalling this channel.
    if (m_mappedLimits)
        disconnect(m_mappedLimits.get(), nullptr, this, nullptr);
    m_mappedLimits.reset(view);
    if (m_mappedLimits)
        connect(m_mappedLimits.get(), &MappedCLimitConfiguration::assignedLimitUnselected, this,
                &CVoltageSettings::unselectAssignedLimit);
}

void CVoltageSettings::unselectAssignedLimit() {
    Q_EMIT assignedLimitUnselected(this);
}

QX_DEFINE_ENUM_PROP(CVoltageSettings, TVoltageAmplification, voltageAmplification, VoltageAmplification,
                    vaInvalid)

} // namespace common_messages::monitoring::voltage
