#ifndef QX5200PROTOCOL_MESSAGES_DATAMONITORING_MAPPEDCLIMITCONFIGURATION_H
#define QX5200PROTOCOL_MESSAGES_DATAMONITORING_MAPPEDCLIMITCONFIGURATION_H

#include "QX5200Protocol/messages/DataMonitoring/AssignedCSingleLimitConfiguration.h"
#include "QX5200Protocol/messages/DataMonitoring/CLimitConfiguration.h"
#include "QX5200Protocol/messages/common/Reflectable.h"
#include "application/application_export.h"

#include <array>
#include <memory>

// The channel's view of limit n (1..10); available while the limit's source is this channel's.
#define QX_LIMIT_IN_CHANNEL_PROP(n)                                                                          \
    Q_PROPERTY(common_messages::monitoring::AssignedCSingleLimitConfiguration* limitConfiguration##n READ    \
                   getLimitConfiguration##n)                                                                 \
public:                                                                                                      \
    AssignedCSingleLimitConfiguration* getLimitConfiguration##n() const {                                    \
        return m_views[n - 1].get();                                                                         \
    }                                                                                                        \
    Q_INVOKABLE bool isLimitConfiguration##n##Available() const {                                            \
        return isShownInChannel(n - 1);                                                                      \
    }

namespace common_messages::monitoring {

// One channel's views of the ten limits of its set; the channel's signal source is AE channel n: n,
// voltage channel n: n + 4.
class APPLICATION_EXPORT MappedCLimitConfiguration : public Reflectable {
    Q_OBJECT
    QX_LIMIT_IN_CHANNEL_PROP(1)
    QX_LIMIT_IN_CHANNEL_PROP(2)
    QX_LIMIT_IN_CHANNEL_PROP(3)
    QX_LIMIT_IN_CHANNEL_PROP(4)
    QX_LIMIT_IN_CHANNEL_PROP(5)
    QX_LIMIT_IN_CHANNEL_PROP(6)
    QX_LIMIT_IN_CHANNEL_PROP(7)
    QX_LIMIT_IN_CHANNEL_PROP(8)
    QX_LIMIT_IN_CHANNEL_PROP(9)
    QX_LIMIT_IN_CHANNEL_PROP(10)

public:
    // limits outlives the views.
    MappedCLimitConfiguration(CLimitConfiguration* limits, int signalSource, QObject* parent = nullptr);
    // Views of the other's limits for the other's source; not ready for deletion by a channel.
    MappedCLimitConfiguration(const MappedCLimitConfiguration& other);
    // Takes the other's source and turns each view to the other's limit under the same key.
    MappedCLimitConfiguration& operator=(const MappedCLimitConfiguration& other);
    ~MappedCLimitConfiguration() override;

    int signalSource() const { return m_signalSource; }
    // True when built from a limit list, false in a copy.
    bool readyForDelete() const { return m_readyForDelete; }

    bool operator==(const MappedCLimitConfiguration& other) const;
    bool operator!=(const MappedCLimitConfiguration& other) const { return !(*this == other); }

Q_SIGNALS:
    void modifiedUpdated(const QObject* dataObject, int dataInt);
    void reflectableSelected(const QObject* dataObject, int dataInt);
    void assignedLimitUnselected();
    void reflectableChanged(const QObject* dataObject, int dataInt);

private Q_SLOTS:
    void changeModified(common_messages::monitoring::AssignedCSingleLimitConfiguration* view);
    void selectLimitConfiguration(common_messages::monitoring::AssignedCSingleLimitConfiguration* view);
    void unselectLimitConfiguration(common_messages::monitoring::AssignedCSingleLimitConfiguration* view);

private:
    void takeView(int position, std::unique_ptr<AssignedCSingleLimitConfiguration> view);
    bool isShownInChannel(int position) const;
    // The index of the property of view's limit, after checking that the view sits at its position.
    int propertyIndexOf(const AssignedCSingleLimitConfiguration* view) const;

    int m_signalSource;
    bool m_readyForDelete;
    std::array<std::unique_ptr<AssignedCSingleLimitConfiguration>, CLimitConfiguration::AE_MAX_LIMITS>
        m_views;
};

// Deletes a channel's view after cutting its connections; a view not ready for deletion is reported
// first.
struct ChannelViewDeleter {
    void operator()(MappedCLimitConfiguration* view) const;
};
using OwnedChannelView = std::unique_ptr<MappedCLimitConfiguration, ChannelViewDeleter>;

} // namespace common_messages::monitoring

#endif
