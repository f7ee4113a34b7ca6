#ifndef QX5200PROTOCOL_MESSAGES_DATAMONITORING_CVOLTAGESETTINGS_H
#define QX5200PROTOCOL_MESSAGES_DATAMONITORING_CVOLTAGESETTINGS_H

#include "QX5200Protocol/messages/DataMonitoring/MappedCLimitConfiguration.h"
#include "QX5200Protocol/messages/DataMonitoring/MonitoringShared.h"
#include "QX5200Protocol/messages/common/RecordHolder.h"
#include "QX5200Protocol/messages/common/ReflectProperties.h"
#include "QX5200Protocol/messages/common/Reflectable.h"
#include "application/application_export.h"

#include "common_types/monitoring/voltage/VoltageSettings.h"

#include <memory>

namespace common_messages::monitoring {
class CMonitoringSet;
} // namespace common_messages::monitoring

namespace common_messages::monitoring::voltage {

// One voltage channel of a monitoring set and the channel's view of the set's limits.
class APPLICATION_EXPORT CVoltageSettings
    : public Reflectable,
      public qx::RecordHolder<common_types::monitoring::voltage::VoltageSettings> {
    Q_OBJECT
    QX_MONITORING_SCALE_CONSTANTS
    QX_MONITORING_ENUM_TVOLTAGECHANNELSELECTION
    QX_MONITORING_ENUM_TMODULEASSIGNMENT
    QX_MONITORING_ENUM_TSINGLEACTIVESENSORSUPPLYSTATE

public:
    enum TVoltageAmplification : int { va0dB = 0, va6dB = 1, va14dB = 2, va20dB = 3, vaInvalid = 4 };
    Q_ENUM(TVoltageAmplification)

    QX_READ_INT_PROP(version, Version)
    Q_PROPERTY(TVoltageChannelSelection voltageChannelAssignment READ getVoltageChannelAssignment)
    QX_ENUM_PROP(TVoltageAmplification, voltageAmplification, VoltageAmplification, vaInvalid)
    Q_PROPERTY(common_messages::monitoring::MappedCLimitConfiguration* mappedLimits READ getMappedLimits)

public:
    using RecordHolder::impl;
    using RecordHolder::ownsImpl;
    using RecordHolder::setImpl;

    explicit CVoltageSettings(QObject* parent = nullptr);
    // A record of its own with the other's contents, and no view.
    CVoltageSettings(const CVoltageSettings& other);
    // Copies the record only; this channel keeps its own view.
    CVoltageSettings& operator=(const CVoltageSettings& other);
    ~CVoltageSettings() override;

    TVoltageChannelSelection getVoltageChannelAssignment() const;
    // A channel of a set gets its view when first asked for it.
    MappedCLimitConfiguration* getMappedLimits() const;

    // Equal records, and views both absent or both present and equal.
    bool operator==(const CVoltageSettings& other) const;
    bool operator!=(const CVoltageSettings& other) const { return !(*this == other); }

Q_SIGNALS:
    void assignedLimitUnselected(common_messages::monitoring::voltage::CVoltageSettings* channel);

private Q_SLOTS:
    void unselectAssignedLimit();

private:
    friend class common_messages::monitoring::CMonitoringSet;
    // Takes the view, which the set also parents.
    void setMappedCLimitConfiguration(MappedCLimitConfiguration* view);

    OwnedChannelView m_mappedLimits;
    // The set that builds the view; null in a copy.
    const CMonitoringSet* m_set = nullptr;
};

} // namespace common_messages::monitoring::voltage

#endif
