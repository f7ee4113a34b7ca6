/*
 * Implements an AE channel's settings as a Reflectable over a record kept by RecordHolder,
 * together with an owned view of the set's limits. Most properties come from the QX_DEFINE macros
 * at the end. The hand-written setters check their input, write through qx helpers and emit
 * propertyUpdated. The limit view is built on demand: getMappedLimits asks m_set to build the
 * limit model when no view is held yet, then returns whatever view is held.
 * setMappedCLimitConfiguration installs a view and connects its assignedLimitUnselected, so the
 * channel passes that signal on with itself as the argument.
 */
#include "QX5200Protocol/messages/DataMonitoring/CAEChannelSettings.h"

#include "QX5200Protocol/messages/common/ReflectMacros.h"

#include "QX5200Protocol/messages/DataMonitoring/CMonitoringSet.h"
#include "QX5200Protocol/messages/common/CopyParent.h"

#include "QX5200Protocol/messages/DataMonitoring/InRange.h"

#include "logtap/QtAssert.h"

namespace common_messages::monitoring::ae {

namespace {
const QString kObjectName = QStringLiteral("AEChannelSettings");
} // namespace

CAEChannelSettings::CAEChannelSettings(QObject* parent)
    : Reflectable(parent) {
    setObjectName(kObjectName);
}

// Because m_set stays null, a copy never builds a view, and its getMappedLimits returns null.
CAEChannelSettings::CAEChannelSettings(const CAEChannelSettings& other)
    : Reflectable(quorix::QX5200Protocol::copyParent(other))
    , RecordHolder(other) {
    setObjectName(kObjectName);
}

CAEChannelSettings& CAEChannelSettings::operator=(const CAEChannelSettings& other) {
    RecordHolder::operator=(other);
    return *this;
}

CAEChannelSettings::~CAEChannelSettings() = default;

void CAEChannelSettings::setAEBandPass(TAEBandPassSelection bandPass) {
    // The band pass is read back from the record rather than taken from bandPass, so the output
    // range follows what was actually stored. For example, bpsMid (2) makes the range frqMedium
    // (2). Neither change emits propertyUpdated.
    qx::setLocalEnum(*m_impl, &Record::setAEBandPass, bandPass, bpsInvalid, "aEBandPass");
    m_impl->setAnalogOutputFrequencyRange(m_impl->getAEBandPass());
}

void CAEChannelSettings::setCrashLimitThreshold(double threshold) {
    // The bounds come from QX_DEFINE_PERCENT_METADATA for CrashLimitThreshold at the end of this
    // file.
    const double min = getCrashLimitThresholdMinValue();
    const double max = getCrashLimitThresholdMaxValue();
    if (!qx::inFuzzyRange(threshold, min, max)) {
        QX_ASSERT_WARN("crash limit threshold %g outside %g to %g refused", threshold, min, max);
        return;
    }
    // Only a non-negative result from setScaled is announced.
    if (qx::setScaled<20>(*m_impl, &Record::setCrashLimitThreshold, threshold, "crashLimitThreshold") >= 0)
        Q_EMIT propertyUpdated("crashLimitThreshold");
}

void CAEChannelSettings::setCrashLimitIsFastLimit(TFastLimit fastLimit) {
    // The property is declared without WRITE, so only C++ calls reach this setter, and it
    // announces without checking a result.
    qx::setLocalEnum(*m_impl, &Record::setCrashLimitIsFastLimit, fastLimit, FASTLIMITINVALID,
                     "crashLimitIsFastLimit");
    Q_EMIT propertyUpdated("crashLimitIsFastLimit");
}

bool CAEChannelSettings::operator==(const CAEChannelSettings& other) const {
    if (!(*m_impl == *other.m_impl))
        return false;
    // Calling getMappedLimits can build the set's limit model as a side effect, even inside this
    // const comparison.
    const MappedCLimitConfiguration* view = getMappedLimits();
    const MappedCLimitConfiguration* otherView = other.getMappedLimits();
    // Two channels without a view are equal on their records alone; a channel with a view and one
    // without are unequal.
    if (!view || !otherView)
        return !view && !otherView;
    return *view == *otherView;
}

MappedCLimitConfiguration* CAEChannelSettings::getMappedLimits() const {
    // With m_set null, nothing is built. The result can still be null if the build gives this
    // channel no view.
    if (!m_mappedLimits && m_set)
        m_set->buildLimitModel();
    return m_mappedLimits.get();
}

void CAEChannelSettings::setMappedCLimitConfiguration(MappedCLimitConfiguration* view) {
    // Cuts every connection from the old view to this channel before the view is replaced, so the
    // old view's signals no longer reach it.
    if (m_mappedLimits)
        disconnect(m_mappedLimits.get(), nullptr, this, nullptr);
    // A null view is allowed: the channel then has no view and no connection.
    m_mappedLimits.reset(view);
    if (m_mappedLimits)
        connect(m_mappedLimits.get(), &MappedCLimitConfiguration::assignedLimitUnselected, this,
                &CAEChannelSettings::unselectAssignedLimit);
}

void CAEChannelSettings::unselectAssignedLimit() {
    // Passes the view's signal on with this channel as the argument, so listeners know which
    // channel lost its limit.
    Q_EMIT assignedLimitUnselected(this);
}

// Each macro's last argument is this class's invalid value for that property.
QX_DEFINE_ENUM_PROP(CAEChannelSettings, TAESensorSelection, sensorSelection, SensorSelection, aessInvalid)
QX_DEFINE_ENUM_PROP(CAEChannelSettings, TAEDampingSelection, dampingSelection, DampingSelection, dsInvalid)
QX_DEFINE_ENUM_PROP(CAEChannelSettings, TAELowPassSelection, aELowPass, AELowPass, lpsInvalid)
QX_DEFINE_INT_PROP(CAEChannelSettings, aEAmplification, AEAmplification)
QX_DEFINE_ENUM_FIELD_PROP(CAEChannelSettings, TMonitoringOffsetRange, aeOffsetRange, AEOffsetRange,
                          AEOffsetRange, ofperCentInvalid)
QX_DEFINE_ENUM_PROP(CAEChannelSettings, TCrashFrequencyRange, crashFrequencyRange, CrashFrequencyRange,
                    cfrqInvalid)
QX_DEFINE_ENUM_PROP(CAEChannelSettings, TCrashAmplification, crashAmplification, CrashAmplification,
                    caInvalid)
QX_DEFINE_ENUM_PROP(CAEChannelSettings, TFrequencyRange, analogOutputFrequencyRange,
                    AnalogOutputFrequencyRange, frqInvalid)
QX_DEFINE_ENUM_PROP(CAEChannelSettings, TFrequencyRange, viproFrequencyRange, ViproFrequencyRange, frqInvalid)

CAEChannelSettings::TChannelSelection CAEChannelSettings::getChannelAssignment() const {
    // The record's value goes to toLocalEnum as an int, together with chsAEInvalid.
    return qx::toLocalEnum(int(m_impl->getChannelAssignment()), chsAEInvalid);
}

CAEChannelSettings::TAEBandPassSelection CAEChannelSettings::getAEBandPass() const {
    return qx::toLocalEnum(int(m_impl->getAEBandPass()), bpsInvalid);
}

CAEChannelSettings::TFastLimit CAEChannelSettings::getCrashLimitIsFastLimit() const {
    return qx::toLocalEnum(int(m_impl->getCrashLimitIsFastLimit()), FASTLIMITINVALID);
}

// The two offsets use clamped percent properties; the crash threshold gets only percent metadata,
// because its setter is hand-written above.
QX_DEFINE_CLAMPED_PERCENT_PROP(CAEChannelSettings, aEOffset, AEOffset)
QX_DEFINE_CLAMPED_PERCENT_PROP(CAEChannelSettings, crashOffset, CrashOffset)
QX_DEFINE_PERCENT_METADATA(CAEChannelSettings, CrashLimitThreshold)

} // namespace common_messages::monitoring::ae
