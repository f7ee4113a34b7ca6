/*
 * Declares the Reflectable message wrapper for common_types::balancing::ModuleParameters. The
 * QX_*_PROP macros in the class body declare the reflected properties, whose definitions sit in
 * the source file. The inline members forward flag, channel-B presence, change and validity
 * queries to the record. Channel parameters are handed out as ModuleChannelParameters objects held
 * in mutable lazy children, which copy assignment repoints at the new record.
 */
#ifndef QX5200PROTOCOL_MESSAGES_BALANCING_CMODULEPARAMETERS_H
#define QX5200PROTOCOL_MESSAGES_BALANCING_CMODULEPARAMETERS_H

#include "QX5200Protocol/CProtocolMessage.h"
#include "QX5200Protocol/messages/Balancing/ModuleChannelParameters.h"
#include "QX5200Protocol/messages/common/LazyChild.h"
#include "QX5200Protocol/messages/common/RecordHolder.h"
#include "QX5200Protocol/messages/common/ReflectProperties.h"
#include "QX5200Protocol/messages/common/Reflectable.h"
#include "application/application_export.h"

#include "common_types/balancing/ModuleParameters.h"

namespace common_messages::balancing {

// Module-wide parameters of the balancing module: channels, fan thresholds, data rates. The fan setters
// return whether the record took the value.
class APPLICATION_EXPORT CModuleParameters
    : public Reflectable,
      public quorix::QX5200Protocol::CProtocolMessage,
      public qx::RecordHolder<common_types::balancing::ModuleParameters> {
    Q_OBJECT
    QX_PART_PROP(quorix::Application::types::ModuleChannelParameters, channelA, ChannelA, ChannelA)
    QX_CHILD_PROP(quorix::Application::types::ModuleChannelParameters, channelB, ChannelB, ChannelB)
    QX_CHECKED_INT_PROP(fanBalancingCardTemperatureThreshold, FanBalancingCardTemperatureThreshold)
    QX_CHECKED_INT_PROP(fanComCardTemperatureThreshold, FanComCardTemperatureThreshold)
    QX_CHECKED_INT_PROP(fanComCardTemperatureHysterese, FanComCardTemperatureHysterese)
    QX_PLAIN_INT_PROP(testflags, Testflags)
    QX_PLAIN_INT_PROP(datarateXY, DatarateXY)
    QX_PLAIN_INT_PROP(datarateUnbalance, DatarateUnbalance)
    QX_PLAIN_INT_PROP(datarateRotationSpeed, DatarateRotationSpeed)
    QX_PLAIN_INT_PROP(datarateDiagnosis, DatarateDiagnosis)
    QX_PLAIN_INT_PROP(configurationXY, ConfigurationXY)
    QX_PLAIN_INT_PROP(configurationUnbalance, ConfigurationUnbalance)
    QX_PLAIN_INT_PROP(configurationRotationSpeed, ConfigurationRotationSpeed)
    QX_PLAIN_INT_PROP(configurationDiagnosis, ConfigurationDiagnosis)

public:
    using RecordHolder::impl;
    using RecordHolder::ownsImpl;
    using ModuleChannelParameters = quorix::Application::types::ModuleChannelParameters;

    explicit CModuleParameters(QObject* parent = nullptr);
    // Copies record.
    explicit CModuleParameters(const Record* record, QObject* parent = nullptr);
    // Shows record without copying it; record must outlive the wrapper.
    CModuleParameters(Record* record, qx::AdoptRecord, QObject* parent = nullptr);
    CModuleParameters(const CModuleParameters& other);
    CModuleParameters& operator=(const CModuleParameters& other);

    // The rotation-speed lock and the unbalance-below-limit-1 flag read and write the record
    // directly, outside the reflected properties.
    bool isRotationSpeedLimitLocked() const { return m_impl->getRotationSpeedLimitLocked(); }
    void setIsRotationSpeedLimitLocked(bool locked) { m_impl->setRotationSpeedLimitLocked(locked); }
    bool isUnlalanceBelowLimit1Ignored() const { return m_impl->getUnbalanceBelowLimit1Ignored(); }
    void setIsUnlalanceBelowLimit1Ignored(bool ignored) { m_impl->setUnbalanceBelowLimit1Ignored(ignored); }
    bool getHasChannelB() const { return m_impl->hasChannelB(); }
    // Adds channel B with default parameters or removes it.
    void setHasChannelB(bool hasChannelB);
    bool getChanged() const { return m_impl->isChanged(); }
    // These return the same objects as getChannelA and getChannelB, only as pointers to const.
    const ModuleChannelParameters* getConstChannelA() const { return getChannelA(); }
    const ModuleChannelParameters* getConstChannelB() const { return getChannelB(); }

    // Validity is judged by the record alone.
    bool isValid() const { return m_impl->isValid(); }
    void log() const { m_impl->log(); }

    // Equality compares records only, so the cached channel children and the protocol data don't
    // affect it.
    bool operator==(const CModuleParameters& other) const { return *m_impl == *other.m_impl; }
    bool operator!=(const CModuleParameters& other) const { return !(*this == other); }

private:
    // Mutable because the channel getters are const yet fill these caches; operator= repoints
    // both.
    mutable qx::LazyChild<ModuleChannelParameters> m_channelA;
    mutable qx::LazyChild<ModuleChannelParameters> m_channelB;
};

} // namespace common_messages::balancing

#endif
