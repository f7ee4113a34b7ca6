#ifndef QX5200PROTOCOL_MESSAGES_BALANCING_MODULECHANNELPARAMETERS_H
#define QX5200PROTOCOL_MESSAGES_BALANCING_MODULECHANNELPARAMETERS_H

#include "QX5200Protocol/messages/Balancing/ModuleSensorParameters.h"
#include "QX5200Protocol/messages/common/RecordHolder.h"
#include "QX5200Protocol/messages/common/Reflectable.h"
#include "application/application_export.h"

#include "common_types/balancing/ModuleChannelParameters.h"

#include <array>
#include <memory>

namespace quorix::Application::types {

// One measuring channel of the balancing module. Its four sensor children live on the heap, are built when
// first read and show the record's sensors; channels 2 to 4 are null while the record lacks them.
class APPLICATION_EXPORT ModuleChannelParameters
    : public common_messages::Reflectable,
      public qx::RecordHolder<common_types::balancing::ModuleChannelParameters> {
    Q_OBJECT
    Q_PROPERTY(bool isXYUnfiltered READ getIsXYUnfiltered WRITE setIsXYUnfiltered)
    Q_PROPERTY(quorix::Application::types::ModuleSensorParameters* channel1 READ getChannel1)
    Q_PROPERTY(quorix::Application::types::ModuleSensorParameters* channel2 READ getChannel2)
    Q_PROPERTY(quorix::Application::types::ModuleSensorParameters* channel3 READ getChannel3)
    Q_PROPERTY(quorix::Application::types::ModuleSensorParameters* channel4 READ getChannel4)

public:
    using RecordHolder::impl;
    using RecordHolder::ownsImpl;

    explicit ModuleChannelParameters(QObject* parent = nullptr);
    // Shows record, which the caller keeps alive for the wrapper's life; copies own their record.
    explicit ModuleChannelParameters(Record* record, QObject* parent = nullptr);
    ModuleChannelParameters(const ModuleChannelParameters& other);
    ModuleChannelParameters& operator=(const ModuleChannelParameters& other);
    ~ModuleChannelParameters() override;

    // Adopts record and points the sensor children at its sensors.
    void setImpl(Record* record);

    bool getIsXYUnfiltered() const { return !m_impl->getXyFiltered(); }
    void setIsXYUnfiltered(bool unfiltered) { m_impl->setXyFiltered(!unfiltered); }
    bool getIsXYFiltered() const { return m_impl->getXyFiltered(); }
    void setIsXYFiltered(bool filtered) { m_impl->setXyFiltered(filtered); }
    bool isSpindleSwitchAvailable() const { return m_impl->getSpindleSwitchAvailable(); }
    void setIsSpindleSwitchAvailable(bool available) { m_impl->setSpindleSwitchAvailable(available); }

    ModuleSensorParameters* getChannel1() const;
    ModuleSensorParameters* getChannel2() const;
    ModuleSensorParameters* getChannel3() const;
    ModuleSensorParameters* getChannel4() const;
    Q_INVOKABLE bool isChannel2Available() const { return m_impl->hasSensor2(); }
    Q_INVOKABLE bool isChannel3Available() const { return m_impl->hasSensor3(); }
    Q_INVOKABLE bool isChannel4Available() const { return m_impl->hasSensor4(); }

    bool isValid() const { return m_impl->isValid(); }
    void log() const { m_impl->log(); }

    bool operator==(const ModuleChannelParameters& other) const { return *m_impl == *other.m_impl; }
    bool operator!=(const ModuleChannelParameters& other) const { return !(*this == other); }

private:
    // The record's sensor at index (0 to 3); null while the record lacks it.
    common_types::balancing::ModuleSensorParameters* sensorPart(size_t index) const;
    // The sensor child at index, built on first use, shown over the record's sensor.
    ModuleSensorParameters* showSensor(size_t index) const;

    mutable std::array<std::unique_ptr<ModuleSensorParameters>, 4> m_sensors;
};

} // namespace quorix::Application::types

#endif
