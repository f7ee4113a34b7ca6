#ifndef QX5200PROTOCOL_MESSAGES_DATAMONITORING_CAECHANNELSETTINGS_H
#define QX5200PROTOCOL_MESSAGES_DATAMONITORING_CAECHANNELSETTINGS_H

#include "QX5200Protocol/messages/DataMonitoring/ChannelPercent.h"
#include "QX5200Protocol/messages/DataMonitoring/MappedCLimitConfiguration.h"
#include "QX5200Protocol/messages/DataMonitoring/MonitoringShared.h"
#include "QX5200Protocol/messages/common/RecordHolder.h"
#include "QX5200Protocol/messages/common/ReflectProperties.h"
#include "QX5200Protocol/messages/common/Reflectable.h"
#include "application/application_export.h"

#include "common_types/monitoring/ae/AEChannelSettings.h"

#include <algorithm>
#include <memory>

namespace common_messages::monitoring {
class CMonitoringSet;
} // namespace common_messages::monitoring

namespace common_messages::monitoring::ae {

// One AE channel of a monitoring set with its crash channel, and the channel's view of the set's limits.
class APPLICATION_EXPORT CAEChannelSettings
    : public Reflectable,
      public qx::RecordHolder<common_types::monitoring::ae::AEChannelSettings> {
    Q_OBJECT
    QX_MONITORING_LIMIT_CONSTANTS
    QX_MONITORING_SCALE_CONSTANTS
    QX_MONITORING_ENUM_TCHANNELSELECTION
    QX_MONITORING_ENUM_TFASTLIMIT
    QX_MONITORING_ENUM_TMODULEASSIGNMENT
    QX_MONITORING_ENUM_TSINGLEACTIVESENSORSUPPLYSTATE
    QX_MONITORING_SHARED_FUNCTIONS

public:
    enum TAESensorSelection : int { aessSensor1 = 0, aessSensor2 = 1, aessInvalid = 2 };
    Q_ENUM(TAESensorSelection)
    enum TAEDampingSelection : int { dsDisabled = 0, dsMinus20dB = 1, dsInvalid = 2 };
    Q_ENUM(TAEDampingSelection)
    enum TAELowPassSelection : int { lps3Hz = 0, lps10Hz = 1, lps30Hz = 2, lps100Hz = 3, lpsInvalid = 4 };
    Q_ENUM(TAELowPassSelection)
    enum TAEBandPassSelection : int {
        bpsLow = 0,
        bpsMidLow = 1,
        bpsMid = 2,
        bpsMidHigh = 3,
        bpsHigh = 4,
        bpsInvalid = 5
    };
    Q_ENUM(TAEBandPassSelection)
    enum TMonitoringOffsetRange : int {
        of0perCent = 0,
        of25perCent = 1,
        of50perCent = 2,
        of100perCent = 3,
        of150perCent = 4,
        of200perCent = 5,
        of400perCent = 6,
        ofperCentInvalid = 7
    };
    Q_ENUM(TMonitoringOffsetRange)
    enum TCrashFrequencyRange : int { cfrqLow = 0, cfrqHigh = 1, cfrqInvalid = 2 };
    Q_ENUM(TCrashFrequencyRange)
    enum TCrashAmplification : int {
        ca35DB = 0,
        ca30DB = 1,
        ca25DB = 2,
        ca20DB = 3,
        ca15DB = 4,
        ca10DB = 5,
        ca5DB = 6,
        ca0DB = 7,
        caInvalid = 8
    };
    Q_ENUM(TCrashAmplification)
    enum TFrequencyRange : int {
        frqLow = 0,
        frqMediumLow = 1,
        frqMedium = 2,
        frqMediumHigh = 3,
        frqHigh = 4,
        frqOtherChannel = 5,
        frqInvalid = 6
    };
    Q_ENUM(TFrequencyRange)

    Q_PROPERTY(TChannelSelection channelAssignment READ getChannelAssignment)
    QX_ENUM_PROP(TAESensorSelection, sensorSelection, SensorSelection, aessInvalid)
    QX_ENUM_PROP(TAEDampingSelection, dampingSelection, DampingSelection, dsInvalid)
    QX_ENUM_PROP(TAELowPassSelection, aELowPass, AELowPass, lpsInvalid)
    Q_PROPERTY(TAEBandPassSelection aEBandPass READ getAEBandPass WRITE setAEBandPass)
    QX_INT_PROP(aEAmplification, AEAmplification)
    QX_ENUM_FIELD_PROP(TMonitoringOffsetRange, aeOffsetRange, AEOffsetRange, AEOffsetRange, ofperCentInvalid)
    // named after the property, as the front end looks it up
    Q_INVOKABLE bool isAeOffsetRangeValid() const { return m_impl->isAEOffsetRangeValid(); }
    QX_CLAMPED_PERCENT_PROP(aEOffset, AEOffset)
    Q_PROPERTY(bool aeAutoOffset READ isAEAutoOffsetEnabled WRITE setAEAutoOffsetEnabled)
    QX_ENUM_PROP(TCrashFrequencyRange, crashFrequencyRange, CrashFrequencyRange, cfrqInvalid)
    QX_ENUM_PROP(TCrashAmplification, crashAmplification, CrashAmplification, caInvalid)
    QX_CLAMPED_PERCENT_PROP(crashOffset, CrashOffset)
    Q_PROPERTY(double crashLimitThreshold READ getCrashLimitThreshold WRITE setCrashLimitThreshold)
    QX_PERCENT_METADATA(CrashLimitThreshold)
    Q_PROPERTY(TFastLimit crashLimitIsFastLimit READ getCrashLimitIsFastLimit)
    QX_ENUM_PROP(TFrequencyRange, analogOutputFrequencyRange, AnalogOutputFrequencyRange, frqInvalid)
    QX_ENUM_PROP(TFrequencyRange, viproFrequencyRange, ViproFrequencyRange, frqInvalid)
    Q_PROPERTY(common_messages::monitoring::MappedCLimitConfiguration* mappedLimits READ getMappedLimits)

public:
    using RecordHolder::impl;
    using RecordHolder::ownsImpl;
    using RecordHolder::setImpl;

    explicit CAEChannelSettings(QObject* parent = nullptr);
    // A record of its own with the other's contents, and no view.
    CAEChannelSettings(const CAEChannelSettings& other);
    // Copies the record only; this channel keeps its own view.
    CAEChannelSettings& operator=(const CAEChannelSettings& other);
    ~CAEChannelSettings() override;

    TChannelSelection getChannelAssignment() const;
    TAEBandPassSelection getAEBandPass() const;
    // Also sets the analog output's frequency range to the same number.
    void setAEBandPass(TAEBandPassSelection bandPass);
    bool isAEAutoOffsetEnabled() const { return m_impl->getAEAutoOffset(); }
    void setAEAutoOffsetEnabled(bool enabled) { m_impl->setAEAutoOffset(enabled); }
    // Refuses a value outside the range with an assertion line; a stored value is announced.
    void setCrashLimitThreshold(double threshold);
    TFastLimit getCrashLimitIsFastLimit() const;
    void setCrashLimitIsFastLimit(TFastLimit fastLimit);
    // A channel of a set gets its view when first asked for it.
    MappedCLimitConfiguration* getMappedLimits() const;
    virtual quint16 getVersion() const { return m_impl->getVersion(); }

    // Equal records, and views both absent or both present and equal.
    bool operator==(const CAEChannelSettings& other) const;
    bool operator!=(const CAEChannelSettings& other) const { return !(*this == other); }

Q_SIGNALS:
    void propertyUpdated(const char* name);
    void assignedLimitUnselected(common_messages::monitoring::ae::CAEChannelSettings* channel);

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

} // namespace common_messages::monitoring::ae

#endif
