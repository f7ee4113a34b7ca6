/*
 * Wraps one limit record for the property-based editor. Getters and setters convert between raw
 * record fields and the enumerations and percentages shown, and each accepted change is announced.
 * A change of signal source runs as one chain: the record is written, setIsConfigured emits
 * configuredChanged, and signalSourceChangeFinalized reaches finalizeSignalSourceChange through
 * the self-connection that the constructors make. The source choices come from whichever receiver
 * answers enumSignalSourceFill.
 */
#include "QX5200Protocol/messages/DataMonitoring/CSingleLimitConfiguration.h"

#include "QX5200Protocol/messages/common/CopyParent.h"

#include "QX5200Protocol/messages/common/ReflectMacros.h"

#include "logtap/QtAssert.h"

#include <algorithm>

namespace common_messages::monitoring {

namespace {
const QString kObjectName = QStringLiteral("SingleLimitConfiguration");
} // namespace

CSingleLimitConfiguration::CSingleLimitConfiguration(QObject* parent)
    : Reflectable(parent) {
    setObjectName(kObjectName);
    connectOwnSignals();
}

CSingleLimitConfiguration::CSingleLimitConfiguration(Record* record, qx::AdoptRecord, QObject* parent)
    : Reflectable(parent)
    , RecordHolder(record, qx::adoptRecord) {
    connectOwnSignals();
}

CSingleLimitConfiguration::CSingleLimitConfiguration(const CSingleLimitConfiguration& other)
    : Reflectable(quorix::QX5200Protocol::copyParent(other))
    , RecordHolder(other) {
    setObjectName(other.objectName());
    // Connecting in the constructors and not in operator= keeps assignment from adding a second
    // self-connection.
    connectOwnSignals();
}

CSingleLimitConfiguration& CSingleLimitConfiguration::operator=(const CSingleLimitConfiguration& other) {
    RecordHolder::operator=(other);
    return *this;
}

void CSingleLimitConfiguration::connectOwnSignals() {
    connect(this, &CSingleLimitConfiguration::signalSourceChangeFinalized, this,
            &CSingleLimitConfiguration::finalizeSignalSourceChange);
}

void CSingleLimitConfiguration::setName(const QString& name) {
    // A negative result from setTextBytes means nothing was stored, so nothing is announced.
    if (qx::setTextBytes(*m_impl, &Record::setName, name, m_impl->getNameMinLengthInBytes(),
                         m_impl->getNameMaxLengthInBytes()) >= 0)
        Q_EMIT propertyUpdated("name");
}

double CSingleLimitConfiguration::getThreshold() const {
    return qx::Percent<20>::toDouble(m_impl->getThreshold());
}

double CSingleLimitConfiguration::getThresholdMaxValue() const {
    return qx::Percent<20>::toDouble(m_impl->getThresholdMaxValue());
}

void CSingleLimitConfiguration::setThreshold(double threshold) {
    // Clamping first keeps the stored value in range: 150.0 is stored as the maximum and -3.0 as
    // 0.0, and a raw 20 reads back as 1.0 percent.
    const double clamped = std::clamp(threshold, getThresholdMinValue(), getThresholdMaxValue());
    if (qx::setScaled<20>(*m_impl, &Record::setThreshold, clamped, "threshold") >= 0)
        Q_EMIT propertyUpdated("threshold");
}

CSingleLimitConfiguration::TSignalSource CSingleLimitConfiguration::getSignalSource() const {
    return qx::toLocalEnum(int(m_impl->getSignalSource()), sourceInvalid);
}

void CSingleLimitConfiguration::setSignalSource(TSignalSource source) {
    // Normalizing first, with sourceInvalid as the fallback, lets an unchanged source return
    // before any signal is emitted.
    source = qx::toLocalEnum(int(source), sourceInvalid);
    if (source == getSignalSource())
        return;
    m_impl->setSignalSource(uint8_t(source));
    Q_EMIT signalSourceUpdated();
    // The configured flag is true exactly when a source is set. The finalizing signal comes last,
    // so its slot sees both the new source and the flag.
    setIsConfigured(source != sourceInvalid);
    Q_EMIT signalSourceChangeFinalized();
}

CSingleLimitConfiguration::TFastLimit CSingleLimitConfiguration::getFastLimit() const {
    return qx::toLocalEnum(int(m_impl->getFastLimit()), FASTLIMITINVALID);
}

void CSingleLimitConfiguration::setFastLimit(TFastLimit fastLimit) {
    // Announces even an unchanged value, unlike setSignalSource.
    m_impl->setIsFastLimit(uint8_t(qx::toLocalEnum(int(fastLimit), FASTLIMITINVALID)));
    Q_EMIT propertyUpdated("fastLimit");
}

void CSingleLimitConfiguration::setIndex(int index) {
    if (index >= getIndexMinValue() && index <= getIndexMaxValue())
        m_impl->setIndex(uint8_t(index));
}

void CSingleLimitConfiguration::setIsConfigured(bool configured) {
    m_impl->setIsConfigured(configured);
    Q_EMIT configuredChanged(this);
}

bool CSingleLimitConfiguration::enumSignalSourceFillerFunction(ReflectableEnumSequence& sequence,
                                                               QStringList& invalidKeys,
                                                               QVariantList& restrictedValues) {
    bool filled = false;
    // filled stays false unless a receiver sets it during the emit, so with no receiver the lists
    // stay as they were passed in.
    Q_EMIT enumSignalSourceFill(sequence, invalidKeys, restrictedValues, filled);
    return filled;
}

bool CSingleLimitConfiguration::fillAssignedEnumSignalSource(ReflectableEnumSequence& sequence,
                                                             QStringList& invalidKeys,
                                                             QVariantList& restrictedValues) {
    if (!enumSignalSourceFillerFunction(sequence, invalidKeys, restrictedValues))
        return false;
    const int own = getSignalSource();
    // Example: with AECh1, AECh2 and sourceInvalid offered and this limit on AECh2, only AECh1 is
    // appended. A value that is already restricted is not added twice.
    for (auto pair = sequence.constBegin(); pair != sequence.constEnd(); ++pair) {
        if (pair->second != own && pair->second != sourceInvalid && !restrictedValues.contains(pair->second))
            restrictedValues.append(pair->second);
    }
    return true;
}

void CSingleLimitConfiguration::updateProperty(const char* name) {
    // An unknown name gives -1, and nothing is emitted.
    const int index = metaObject()->indexOfProperty(name);
    if (index >= 0)
        Q_EMIT reflectableChanged(this, index);
}

void CSingleLimitConfiguration::finalizeSignalSourceChange() {
    // Only a released limit asks for its signalSource property to be selected. If that property is
    // missing, the warning is logged and -1 is still emitted.
    if (getSignalSource() != sourceInvalid)
        return;
    const int index = metaObject()->indexOfProperty("signalSource");
    if (index < 0)
        QX_ASSERT_WARN("CSingleLimitConfiguration: no property signalSource");
    Q_EMIT reflectableSelected(this, index);
}

} // namespace common_messages::monitoring
