#ifndef QX5200PROTOCOL_MESSAGES_DATAMONITORING_CLIMITCONFIGURATION_H
#define QX5200PROTOCOL_MESSAGES_DATAMONITORING_CLIMITCONFIGURATION_H

#include "QX5200Protocol/messages/DataMonitoring/CSingleLimitConfiguration.h"
#include "QX5200Protocol/messages/DataMonitoring/MonitoringShared.h"
#include "QX5200Protocol/messages/common/RecordHolder.h"
#include "QX5200Protocol/messages/common/Reflectable.h"
#include "application/application_export.h"

#include "common_types/monitoring/LimitConfiguration.h"

#include <array>
#include <memory>

// Limit n (1..10) of the list; available while it is assigned to no channel.
#define QX_LIMIT_IN_LIST_PROP(n)                                                                             \
    Q_PROPERTY(common_messages::monitoring::CSingleLimitConfiguration* limitConfiguration##n READ            \
                   getLimitConfiguration##n)                                                                 \
public:                                                                                                      \
    CSingleLimitConfiguration* getLimitConfiguration##n() const {                                            \
        return m_limits[n - 1].get();                                                                        \
    }                                                                                                        \
    Q_INVOKABLE bool isLimitConfiguration##n##Available() const {                                            \
        return isLimitConfigurationAvailable(AELimits(n - 1));                                               \
    }

namespace common_messages::monitoring {

// The ten limits of a monitoring set. Each limit wrapper is created once and always shows a limit
// record of the list's record, configured or not.
class APPLICATION_EXPORT CLimitConfiguration
    : public Reflectable,
      public qx::RecordHolder<common_types::monitoring::LimitConfiguration> {
    Q_OBJECT
    QX_MONITORING_LIMIT_CONSTANTS
    QX_MONITORING_ENUM_AELIMITS
    Q_PROPERTY(int configuredLimitCount READ getConfiguredLimitCount)
    QX_LIMIT_IN_LIST_PROP(1)
    QX_LIMIT_IN_LIST_PROP(2)
    QX_LIMIT_IN_LIST_PROP(3)
    QX_LIMIT_IN_LIST_PROP(4)
    QX_LIMIT_IN_LIST_PROP(5)
    QX_LIMIT_IN_LIST_PROP(6)
    QX_LIMIT_IN_LIST_PROP(7)
    QX_LIMIT_IN_LIST_PROP(8)
    QX_LIMIT_IN_LIST_PROP(9)
    QX_LIMIT_IN_LIST_PROP(10)

public:
    using RecordHolder::impl;
    using RecordHolder::ownsImpl;

    enum TSupervisionType : int {
        spvLimit = common_types::monitoring::spvLimit,
        spvEnvelope = common_types::monitoring::spvEnvelope,
        spvInvalid = common_types::monitoring::spvInvalid
    };
    Q_ENUM(TSupervisionType)

    explicit CLimitConfiguration(QObject* parent = nullptr);
    // Shows record without copying it; record must outlive the wrapper.
    CLimitConfiguration(Record* record, qx::AdoptRecord, QObject* parent = nullptr);
    // A record of its own with the other's contents, and ten limit wrappers of its own showing it.
    CLimitConfiguration(const CLimitConfiguration& other);
    ~CLimitConfiguration() override;
    // Copies the record and re-points the limit wrappers.
    CLimitConfiguration& operator=(const CLimitConfiguration& other);

    // Adopts record and re-points the limit wrappers.
    void setImpl(Record* record);

    int getConfiguredLimitCount() const { return m_impl->getLimitCount(); }
    CSingleLimitConfiguration* getLimitConfiguration(AELimits limit) const;
    bool isLimitConfigurationAvailable(AELimits limit) const;
    TSupervisionType getSupervisionType() const;

    bool operator==(const CLimitConfiguration& other) const { return *m_impl == *other.m_impl; }
    bool operator!=(const CLimitConfiguration& other) const { return !(*this == other); }

Q_SIGNALS:
    void limitConfigurationChanged(const QObject* dataObject, int dataInt);
    void reflectableSelected(const QObject* dataObject, int dataInt);
    void reflectableChanged(const QObject* dataObject, int dataInt);
    void enumSignalSourceFill(common_messages::ReflectableEnumSequence& sequence, QStringList& invalidKeys,
                              QVariantList& restrictedValues, bool& filled);

private Q_SLOTS:
    void updateLimitConfiguration(common_messages::monitoring::CSingleLimitConfiguration* limit);

private:
    void createLimits();
    // Points every limit wrapper at its limit record, adding and removing unconfigured ones on the way.
    void implementLimits();
    // The wrapper while its limit is assigned to no channel, else null.
    CSingleLimitConfiguration* getLimitConfigurationByAssignment(AELimits limit) const;

    std::array<std::unique_ptr<CSingleLimitConfiguration>, AE_MAX_LIMITS> m_limits;
};

} // namespace common_messages::monitoring

#endif
