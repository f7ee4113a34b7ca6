/*
 * Implements a channel's view of one shared CSingleLimitConfiguration: property reads and writes
 * go to the limit's record, and the limit's signals come back here. The constructor and copy
 * assignment both end in connectLimit, which stores its handles so that disconnectLimit can drop
 * exactly those before the view moves to another limit. The setters write through qx helpers and
 * emit propertyUpdated, which runs the limit's updateProperty. The limit's own propertyUpdated
 * reaches updateProperty here, which turns the property name into reflectableChanged with this
 * meta-object's index. Signal source updates become modifiedChanged, and a finalized source change
 * becomes either a selected or an unselected signal.
 */
#include "QX5200Protocol/messages/DataMonitoring/AssignedCSingleLimitConfiguration.h"

#include "QX5200Protocol/messages/common/CopyParent.h"

#include "QX5200Protocol/messages/DataMonitoring/InRange.h"
#include "QX5200Protocol/messages/common/ReflectMacros.h"

#include "logtap/QtAssert.h"

namespace common_messages::monitoring {

namespace {
// Both constructors set this name, so a copy carries the same object name as the view it was
// copied from.
const QString kObjectName = QStringLiteral("AssignedSingleLimitConfiguration");
} // namespace

// limit is used without a null check by every getter and setter, so it must not be null.
AssignedCSingleLimitConfiguration::AssignedCSingleLimitConfiguration(CSingleLimitConfiguration* limit,
                                                                     QObject* parent)
    : Reflectable(parent)
    , m_limit(limit) {
    setObjectName(kObjectName);
    // Connecting here lets edits on the limit reach this view from the moment it exists.
    connectLimit();
}

// m_limit is still null when the assignment below runs, so its disconnectLimit call only sees
// default-constructed handles, and disconnecting those does nothing.
AssignedCSingleLimitConfiguration::AssignedCSingleLimitConfiguration(
    const AssignedCSingleLimitConfiguration& other)
    : Reflectable(quorix::QX5200Protocol::copyParent(other)) {
    setObjectName(kObjectName);
    *this = other;
}

AssignedCSingleLimitConfiguration&
AssignedCSingleLimitConfiguration::operator=(const AssignedCSingleLimitConfiguration& other) {
    // Self-assignment returns early and keeps the current connections as they are.
    if (&other == this)
        return *this;
    // The old handles must be dropped before m_limit changes: connectLimit overwrites
    // m_limitConnections, so live connections to the old limit could no longer be reached.
    disconnectLimit();
    m_limit = other.m_limit;
    connectLimit();
    return *this;
}

// Either view's edits are announced by the other.
void AssignedCSingleLimitConfiguration::connectLimit() {
    // Fills all four slots in a fixed order. updateProperty answers with reflectableChanged, not
    // propertyUpdated, so a name that comes back from the limit is not sent back to it again.
    m_limitConnections = {
        connect(m_limit, &CSingleLimitConfiguration::propertyUpdated, this,
                &AssignedCSingleLimitConfiguration::updateProperty),
        connect(this, &AssignedCSingleLimitConfiguration::propertyUpdated, m_limit,
                &CSingleLimitConfiguration::updateProperty),
        connect(m_limit, &CSingleLimitConfiguration::signalSourceUpdated, this,
                &AssignedCSingleLimitConfiguration::updateSignalSource),
        connect(m_limit, &CSingleLimitConfiguration::signalSourceChangeFinalized, this,
                &AssignedCSingleLimitConfiguration::finalizeSignalSourceChange),
    };
}

void AssignedCSingleLimitConfiguration::disconnectLimit() {
    // Only the stored handles are cut, so any other connections between this view and the limit
    // stay in place.
    for (const QMetaObject::Connection& connection : m_limitConnections)
        disconnect(connection);
}

void AssignedCSingleLimitConfiguration::setName(const QString& name) {
    // The bounds are the limit's byte lengths. A negative result from setTextBytes leaves the
    // change unannounced.
    if (qx::setTextBytes(*m_limit->impl(), &CSingleLimitConfiguration::Record::setName, name,
                         getNameMinLengthInBytes(), getNameMaxLengthInBytes()) >= 0)
        Q_EMIT propertyUpdated("name");
}

void AssignedCSingleLimitConfiguration::setThreshold(double threshold) {
    const double min = getThresholdMinValue();
    const double max = getThresholdMaxValue();
    // A refused value leaves the record untouched and emits nothing. The warning carries the value
    // and both bounds.
    if (!qx::inFuzzyRange(threshold, min, max)) {
        QX_ASSERT_WARN("threshold %g outside %g to %g refused", threshold, min, max);
        return;
    }
    // The property name goes to setScaled for its messages, and only a non-negative result is
    // announced.
    if (qx::setScaled<20>(*m_limit->impl(), &CSingleLimitConfiguration::Record::setThreshold, threshold,
                          "threshold") >= 0)
        Q_EMIT propertyUpdated("threshold");
}

void AssignedCSingleLimitConfiguration::setFastLimit(TFastLimit fastLimit) {
    // This setter goes through the limit's own setter rather than the record, and it announces
    // without checking any result.
    m_limit->setFastLimit(CSingleLimitConfiguration::TFastLimit(fastLimit));
    Q_EMIT propertyUpdated("fastLimit");
}

bool AssignedCSingleLimitConfiguration::enumSignalSourceFillerFunction(ReflectableEnumSequence& sequence,
                                                                       QStringList& invalidKeys,
                                                                       QVariantList& restrictedValues) {
    // The limit fills this view's member lists, which keep the last fill between calls. On failure
    // the caller's outputs are not touched.
    if (!m_limit->fillAssignedEnumSignalSource(m_sources, m_invalidKeys, m_restricted))
        return false;
    sequence = m_sources;
    invalidKeys = m_invalidKeys;
    restrictedValues = m_restricted;
    return true;
}

void AssignedCSingleLimitConfiguration::updateProperty(const char* name) {
    // The index comes from this view's meta-object, so a name this class does not declare as a
    // property gives -1, and that update is dropped.
    const int index = metaObject()->indexOfProperty(name);
    if (index >= 0)
        Q_EMIT reflectableChanged(this, index);
}

void AssignedCSingleLimitConfiguration::updateSignalSource() {
    // A source change while editing only marks the view modified; selection is decided once the
    // change is finalized.
    Q_EMIT modifiedChanged(this);
}

void AssignedCSingleLimitConfiguration::finalizeSignalSourceChange() {
    // sourceInvalid means the limit has no source left, so the view reports itself unselected. Any
    // other source reports it selected.
    if (m_limit->getSignalSource() == CSingleLimitConfiguration::sourceInvalid)
        Q_EMIT limitConfigurationUnselected(this);
    else
        Q_EMIT limitConfigurationSelected(this);
}

} // namespace common_messages::monitoring
