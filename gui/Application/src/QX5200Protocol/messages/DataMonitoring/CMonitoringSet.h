#ifndef QX5200PROTOCOL_MESSAGES_DATAMONITORING_CMONITORINGSET_H
#define QX5200PROTOCOL_MESSAGES_DATAMONITORING_CMONITORINGSET_H

#include "QX5200Protocol/CProtocolMessage.h"
#include "QX5200Protocol/messages/DataMonitoring/CAEChannelSettings.h"
#include "QX5200Protocol/messages/DataMonitoring/CLimitConfiguration.h"
#include "QX5200Protocol/messages/DataMonitoring/CVoltageSettings.h"
#include "QX5200Protocol/messages/DataMonitoring/MonitoringShared.h"
#include "QX5200Protocol/messages/common/Enums.h"
#include "QX5200Protocol/messages/common/RecordHolder.h"
#include "QX5200Protocol/messages/common/ReflectProperties.h"
#include "QX5200Protocol/messages/common/Reflectable.h"
#include "application/application_export.h"

#include "common_types/monitoring/MonitoringSet.h"

#include <array>
#include <memory>

#define QX_AE_CHANNEL_PROP(n)                                                                                \
    Q_PROPERTY(common_messages::monitoring::ae::CAEChannelSettings* aEChannel##n READ getAEChannel##n)       \
public:                                                                                                      \
    ae::CAEChannelSettings* getAEChannel##n() const {                                                        \
        return getAEChannel(TChannelSelection(n - 1));                                                       \
    }                                                                                                        \
    Q_INVOKABLE bool isAEChannel##n##Available() const {                                                     \
        return isAEChannelAvailable(TChannelSelection(n - 1));                                               \
    }

#define QX_VOLTAGE_CHANNEL_PROP(n)                                                                           \
    Q_PROPERTY(                                                                                              \
        common_messages::monitoring::voltage::CVoltageSettings* voltageChannel##n READ getVoltageChannel##n) \
public:                                                                                                      \
    voltage::CVoltageSettings* getVoltageChannel##n() const {                                                \
        return getVoltageChannel(TVoltageChannelSelection(n - 1));                                           \
    }                                                                                                        \
    Q_INVOKABLE bool isVoltageChannel##n##Available() const {                                                \
        return isVoltageChannelAvailable(TVoltageChannelSelection(n - 1));                                   \
    }

namespace common_messages::monitoring {

// A module's monitoring set: its channels, each with a view of the set's limits, and the limit list. The
// front end listens to the set alone.
class APPLICATION_EXPORT CMonitoringSet : public Reflectable,
                                          public quorix::QX5200Protocol::CProtocolMessage,
                                          public qx::RecordHolder<common_types::monitoring::MonitoringSet> {
    Q_OBJECT
    QX_MONITORING_LIMIT_CONSTANTS
    QX_MONITORING_ENUM_TSIGNALSOURCE
    QX_MONITORING_ENUM_TCHANNELSELECTION
    QX_MONITORING_ENUM_TVOLTAGECHANNELSELECTION
    Q_PROPERTY(int setNumber READ getSetNumber WRITE setSetNumber)
    QX_TEXT_PROP(setName, SetName)
    Q_PROPERTY(QString activeMonitoringModule READ getActiveMonitoringModule)
    Q_PROPERTY(int assignedAEChannelCount READ getAssignedAEChannelCount)
    Q_PROPERTY(int assignedVoltageChannelCount READ getAssignedVoltageChannelCount)
    QX_INT_PROP(viewTimeSpanInSeconds, ViewTimeSpanInSeconds)
    QX_AE_CHANNEL_PROP(1)
    QX_AE_CHANNEL_PROP(2)
    QX_VOLTAGE_CHANNEL_PROP(1)
    QX_VOLTAGE_CHANNEL_PROP(2)
    QX_VOLTAGE_CHANNEL_PROP(3)
    QX_VOLTAGE_CHANNEL_PROP(4)
    Q_PROPERTY(common_messages::monitoring::CLimitConfiguration* limits READ getLimits)

public:
    using RecordHolder::impl;
    using RecordHolder::ownsImpl;
    using Module = quorix::Application::Enums::MonitoringModule;

    explicit CMonitoringSet(QObject* parent = nullptr);
    // Shows record without copying it; record must outlive the wrapper.
    CMonitoringSet(Record* record, qx::AdoptRecord, QObject* parent = nullptr);
    // A record of its own; shares the header.
    CMonitoringSet(const CMonitoringSet& other);
    // Copies the record, rebuilds the channels and takes the other's header.
    CMonitoringSet& operator=(const CMonitoringSet& other);
    ~CMonitoringSet() override;

    int getSetNumber() const { return m_impl->getSetNumber(); }
    // 1 to 255; other values are ignored.
    void setSetNumber(int number);
    Q_INVOKABLE int getSetNumberMinValue() const { return AE_TASK_MIN_SET_NR; }
    Q_INVOKABLE int getSetNumberMaxValue() const { return AE_TASK_NUMBER_OF_SETS; }
    QString getActiveMonitoringModule() const;
    int getAssignedAEChannelCount() const { return m_impl->getAEChannelCount(); }
    int getAssignedVoltageChannelCount() const { return m_impl->getVoltageChannelCount(); }
    // Null without limits; otherwise the list, bound to the record's limits.
    CLimitConfiguration* getLimits() const;
    Q_INVOKABLE bool isLimitsAvailable() const { return false; }

    Module getActiveModule() const;
    void setActiveModule(Module module);
    ae::CAEChannelSettings* getAEChannel(TChannelSelection channel) const;
    bool isAEChannelAvailable(TChannelSelection channel) const;
    voltage::CVoltageSettings* getVoltageChannel(TVoltageChannelSelection channel) const;
    bool isVoltageChannelAvailable(TVoltageChannelSelection channel) const;
    virtual quint16 getVersion() const { return m_impl->getVersion(); }

    bool operator==(const CMonitoringSet& other) const { return *m_impl == *other.m_impl; }
    bool operator!=(const CMonitoringSet& other) const { return !(*this == other); }

Q_SIGNALS:
    void modifiedUpdated(const QObject* dataObject, int dataInt);
    void limitConfigurationChanged(const QObject* dataObject, int dataInt);
    void reflectableSelected(const QObject* dataObject, int dataInt);
    void reflectableChanged(const QObject* dataObject, int dataInt);
    void assignedChannelLimitHidden(const QObject* dataObject, int dataInt);

private Q_SLOTS:
    void fillSignalSourceEnum(common_messages::ReflectableEnumSequence& sequence, QStringList& invalidKeys,
                              QVariantList& restrictedValues, bool& filled);
    void hideAEChannelLimit(common_messages::monitoring::ae::CAEChannelSettings* channel);
    void hideVoltageChannelLimit(common_messages::monitoring::voltage::CVoltageSettings* channel);

private:
    friend class ae::CAEChannelSettings;
    friend class voltage::CVoltageSettings;

    // The channels and the signal-source choices; the limit model too once it is built.
    void buildDynamicParts();
    // The wrapper of a channel the record had configured at the last build, made on first use.
    template <class Channel>
    Channel* channelAt(std::unique_ptr<Channel>& slot, int bit, typename Channel::Record* part,
                       void (CMonitoringSet::*hide)(Channel*)) const;
    // The limit list and the channels' views of it, built on first use: most sets (caches, copies in
    // signals) are never looked at through their limits.
    void buildLimitModel() const;
    void buildChannelViews() const;
    MappedCLimitConfiguration* createView(int signalSource) const;
    void bindLimits() const;
    void initLimitSources();
    void emitChannelHidden(const char* prefix, int number);

    // What the limit list shows while the record has no limits, so it never points into a record the
    // set's record no longer holds.
    mutable std::unique_ptr<common_types::monitoring::LimitConfiguration> m_detachedLimits;
    // Destroyed after the channels, whose views point at its limit wrappers. The channels delete their
    // views before ~QObject deletes the remaining children.
    mutable std::unique_ptr<CLimitConfiguration> m_limitList;
    mutable std::array<std::unique_ptr<ae::CAEChannelSettings>,
                       common_types::monitoring::MonitoringSet::AE_CHANNEL_COUNT>
        m_aeChannels;
    mutable std::array<std::unique_ptr<voltage::CVoltageSettings>,
                       common_types::monitoring::MonitoringSet::VOLTAGE_CHANNEL_COUNT>
        m_voltageChannels;
    // Bit n: AE channel n, bit AE_CHANNEL_COUNT + n: voltage channel n. Present: the record has it and
    // reports it configured, so the set shows it.
    quint8 m_presentChannels = 0;
    quint8 m_unconfiguredChannels = 0;
};

} // namespace common_messages::monitoring

#endif
