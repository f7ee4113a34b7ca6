#ifndef BRIDGE_BRIDGE_H
#define BRIDGE_BRIDGE_H

#include "bridge/BridgeOptions.h"
#include "bridge/MqttClient.h"
#include "bridge/PayloadWriter.h"
#include "bridge/PublishScheduler.h"
#include "bridge/TopicScheme.h"
#include "bridge/bridge_export.h"

#include <QHash>
#include <QObject>
#include <QTimer>

#include <log4cxx/logger.h>

#include <memory>
#include <vector>

namespace quorix::Application {
class DeviceManager;
class DiscoveryChain;
} // namespace quorix::Application

namespace quorix::Bridge {

class CommandHandler;
class UnitPublisher;

// The plant bridge: the discovery chain and a device manager without an application root, every unit
// found set in use and connected (supervision recording off), one publisher per unit on one MQTT
// client, with --commands a command handler, and the bridge's own retained status (online, every 10 s and on
// change; offline through the will, or "stopped" on a clean stop).
class BRIDGE_EXPORT Bridge : public QObject {
    Q_OBJECT
public:
    static constexpr int STATUS_INTERVAL_MS = 10000;
    static constexpr int SEARCH_TIMEOUT_MS = 2000;

    explicit Bridge(BridgeOptions options, QObject* parent = nullptr);
    ~Bridge() override;

    // Starts discovery and the broker connection; false (errorString()) when either cannot start.
    bool start();
    // Publishes the offline status ("stopped") and disconnects cleanly, within timeoutMs.
    void stop(int timeoutMs = 2000);

    // Off: follows the units without publishing anything about them (for measurements); on again, their
    // publishers are made.
    void setPublishingUnits(bool publishing);

    QString errorString() const { return m_errorString; }
    const TopicScheme& topics() const { return m_topics; }
    MqttClient& client() { return m_client; }
    int unitCount() const { return int(m_publishers.size()); }
    Application::DeviceManager* deviceManager() const { return m_devices.get(); }

    static const log4cxx::LoggerPtr& getLogger();

private:
    void followDevices();
    void brokerConnected();
    void publishStatus();
    QByteArray statusPayload(const char* state, const char* reason) const;
    void streamDue(int stream);

    BridgeOptions m_options;
    TopicScheme m_topics;
    MqttClient m_client;
    PublishScheduler m_scheduler;
    // The publishers' payloads, one after the other.
    PayloadWriter m_writer;
    std::unique_ptr<Application::DiscoveryChain> m_discovery;
    std::unique_ptr<Application::DeviceManager> m_devices;
    std::unique_ptr<CommandHandler> m_commands;
    // By the device's id.
    QHash<quint32, UnitPublisher*> m_publishers;
    // Device ids by unit id.
    QHash<QByteArray, quint32> m_unitDevices;
    // By the scheduler's stream handle.
    std::vector<UnitPublisher*> m_streamOwners;
    QTimer m_statusTimer;
    qint64 m_since = 0;
    bool m_publishingUnits = true;
    bool m_started = false;
    QString m_errorString;
};

} // namespace quorix::Bridge

#endif
