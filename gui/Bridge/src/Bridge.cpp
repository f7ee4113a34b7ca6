/*
 * Runs the bridge. start() checks the topic ids, starts the MQTT client with an offline last will,
 * optionally the command handler, then device discovery, and undoes what it started when a later
 * step fails. Each device the device manager reports is followed once (put in use, recording off,
 * connected) and, while units are published, gets a UnitPublisher whose scheduler streams are
 * entered in m_streamOwners, the table through which streamDue() hands each due stream to its
 * publisher. The retained status goes out on a timer, on every connect and when the number of
 * units changes; stop() publishes it as offline and tears everything down.
 */
#include "bridge/Bridge.h"

#include "bridge/CommandHandler.h"
#include "bridge/PayloadWriter.h"
#include "bridge/UnitPublisher.h"

#include "datamonitoring/DataMonitoringApplication.h"
#include "datamonitoring/DataMonitoringModule.h"
#include "device/DeviceManager.h"
#include "device/DiscoveryChain.h"
#include "logtap/Log4CxxPrintWrapper.h"

#include <QCoreApplication>
#include <QDateTime>

namespace quorix::Bridge {

using Application::Device;

// The status timer gets its interval here but runs only from start() until stop().
Bridge::Bridge(BridgeOptions options, QObject* parent)
    : QObject(parent)
    , m_options(std::move(options))
    , m_scheduler(this) {
    m_statusTimer.setInterval(STATUS_INTERVAL_MS);
    connect(&m_statusTimer, &QTimer::timeout, this, &Bridge::publishStatus);
    connect(&m_client, &MqttClient::connected, this, &Bridge::brokerConnected);
    connect(&m_scheduler, &PublishScheduler::due, this, &Bridge::streamDue);
}

Bridge::~Bridge() {
    // stop() returns at once for a bridge that was never started, so destroying one does nothing
    // more.
    stop(0);
}

const log4cxx::LoggerPtr& Bridge::getLogger() {
    static const log4cxx::LoggerPtr logger = log4cxx::Logger::getLogger("quorix.Bridge.Bridge");
    return logger;
}

bool Bridge::start() {
    if (m_started) {
        m_errorString = QStringLiteral("the bridge is started already");
        return false;
    }
    // Checked first, since the will's topic is made from these ids.
    if (!m_topics.configure(m_options.topicPrefix, m_options.plant, m_options.bridgeId)) {
        m_errorString = m_topics.errorString();
        return false;
    }
    m_since = QDateTime::currentMSecsSinceEpoch();
    m_scheduler.setGatherMs(m_options.gatherMs);
    MqttClient::Settings settings = m_options.mqtt;
    // The last will: the offline status, which the broker publishes for the bridge if the
    // connection is lost.
    settings.will = {m_topics.bridgeStatusTopic(), statusPayload("offline", "connection lost"), 1, true};
    if (!m_client.start(settings)) {
        m_errorString = m_client.errorString();
        return false;
    }
    if (m_options.commands) {
        m_commands = std::make_unique<CommandHandler>(
            m_topics, m_client, m_options.commandKey, [this](const QByteArray& unitId) {
                // Commands name a unit by the id made from its MAC address; an id no followed unit
                // has yields a null pointer.
                const auto found = m_unitDevices.constFind(unitId);
                return found == m_unitDevices.cend() ? QSharedPointer<Device>() : m_devices->device(*found);
            });
        if (!m_commands->start()) {
            m_errorString = m_client.errorString();
            m_commands.reset();
            m_client.stop(0);
            return false;
        }
    }
    m_discovery = std::make_unique<Application::DiscoveryChain>();
    m_devices = std::make_unique<Application::DeviceManager>();
    m_devices->setScanlet(m_discovery->scanlet());
    // A failed init undoes everything started so far, so a later start() begins from nothing.
    if (!m_discovery->init() || !m_devices->init()) {
        m_errorString = QStringLiteral("discovery does not start (see the log)");
        m_commands.reset();
        m_client.stop(0);
        m_devices.reset();
        m_discovery.reset();
        return false;
    }
    m_started = true;
    connect(m_devices.get(), &Application::DeviceManager::devicesChanged, this, &Bridge::followDevices);
    m_discovery->scanlet()->sendSearchRequest(SEARCH_TIMEOUT_MS);
    m_statusTimer.start();
    log4cxx::Log4CxxPrintWrapper::print(getLogger(), log4cxx::Level::getInfo(),
                                        "bridge %s of plant %s publishing to %s:%d",
                                        qPrintable(m_options.bridgeId), qPrintable(m_options.plant),
                                        qPrintable(settings.host), settings.port);
    return true;
}

void Bridge::stop(int timeoutMs) {
    if (!m_started)
        return;
    m_started = false;
    m_statusTimer.stop();
    // Published before the client stops, so a clean stop replaces the retained online status; the
    // will covers only a lost connection.
    m_client.publishNow({m_topics.bridgeStatusTopic(), statusPayload("offline", "stopped"), 1, true});
    m_client.stop(timeoutMs);
    m_commands.reset();
    // Units followed without a publisher have null entries, which delete ignores.
    qDeleteAll(m_publishers);
    m_unitDevices.clear();
    m_publishers.clear();
    m_streamOwners.clear();
    m_devices->done();
    m_discovery->done();
    m_devices.reset();
    m_discovery.reset();
}

void Bridge::followDevices() {
    const QList<QSharedPointer<Device>> devices = m_devices->deviceList();
    QSet<quint32> present;
    present.reserve(devices.size());
    const qsizetype before = m_publishers.size();
    QList<UnitPublisher*> added;
    for (const QSharedPointer<Device>& device : devices) {
        const quint32 id = device->deviceId();
        present.insert(id);
        const auto followed = m_publishers.constFind(id);
        // Skipped when the unit has a publisher, or has none while units are not published; a unit
        // followed without one while publishing is on falls through to get one, skipping the
        // set-up below, which ran when it was first seen.
        if (followed != m_publishers.cend() && (*followed || !m_publishingUnits))
            continue;
        if (followed == m_publishers.cend()) {
            m_unitDevices.insert(TopicScheme::unitId(device->deviceInfo()->getMacAddress()), id);
            device->setInUse(true);
            Application::DataMonitoringApplication* monitoring = device->dataMonitoring();
            monitoring->module1()->setRecordingEnabled(false);
            monitoring->module2()->setRecordingEnabled(false);
            if (!device->isConnected() && !device->isConnecting())
                device->activateDeviceConnection();
        }
        UnitPublisher* publisher = nullptr;
        if (m_publishingUnits) {
            publisher = new UnitPublisher(device, m_topics, m_scheduler, m_client, m_writer, m_options.rates);
            for (int stream : publisher->streams()) {
                // Handles index the table directly; it grows to the largest handle, and slots of
                // handles no longer owned hold null.
                if (size_t(stream) >= m_streamOwners.size())
                    m_streamOwners.resize(size_t(stream) + 1, nullptr);
                m_streamOwners[size_t(stream)] = publisher;
            }
            added.append(publisher);
        }
        m_publishers.insert(id, publisher);
    }
    // After the publishers are made, so that the documents' transient buffers do not lie between them.
    if (m_client.isConnected()) {
        for (UnitPublisher* publisher : std::as_const(added))
            publisher->publishState();
    }
    // A unit that is gone keeps its retained state with its last connection.
    for (auto it = m_publishers.begin(); it != m_publishers.end();) {
        if (present.contains(it.key())) {
            ++it;
            continue;
        }
        // Unit ids map to device ids, so the gone device's entry is found by its value; its
        // streams are unowned before the publisher is deleted, so a later due stream is dropped by
        // streamDue().
        m_unitDevices.removeIf([&it](const auto& entry) { return entry.value() == it.key(); });
        if (UnitPublisher* publisher = it.value()) {
            for (int stream : publisher->streams())
                m_streamOwners[size_t(stream)] = nullptr;
            delete publisher;
        }
        it = m_publishers.erase(it);
    }
    // Counts, not sets, are compared: one unit gone and another come in the same call leave the
    // size equal, and the status then waits for the timer.
    if (m_publishers.size() != before)
        publishStatus();
}

void Bridge::setPublishingUnits(bool publishing) {
    m_publishingUnits = publishing;
    if (!m_started)
        return;
    // Turning publishing off deletes the publishers but keeps their null entries, so the units
    // stay followed, in use and connected; followDevices() gives them publishers again once
    // publishing is back on.
    if (!publishing) {
        for (UnitPublisher*& publisher : m_publishers) {
            if (!publisher)
                continue;
            for (int stream : publisher->streams())
                m_streamOwners[size_t(stream)] = nullptr;
            // Through the reference, the map's entry becomes null before the publisher is deleted.
            delete std::exchange(publisher, nullptr);
        }
    }
    followDevices();
}

void Bridge::streamDue(int stream) {
    // A handle beyond the table or without an owner belongs to no live publisher and is dropped.
    if (size_t(stream) < m_streamOwners.size() && m_streamOwners[size_t(stream)])
        m_streamOwners[size_t(stream)]->publishDue(stream);
}

void Bridge::brokerConnected() {
    publishStatus();
    for (UnitPublisher* publisher : std::as_const(m_publishers)) {
        if (publisher)
            publisher->publishState();
    }
}

void Bridge::publishStatus() {
    m_client.publishNow({m_topics.bridgeStatusTopic(), statusPayload("online", nullptr), 1, true});
}

// A local writer, so m_writer, which the publishers share, is not touched.
QByteArray Bridge::statusPayload(const char* state, const char* reason) const {
    PayloadWriter writer;
    writer.begin();
    writer.value("schema", UnitPublisher::SCHEMA);
    writer.value("state", state);
    writer.value("bridge", QStringView(m_options.bridgeId));
    // With a reason (the will and the stop status) the payload holds only schema, state, bridge
    // and reason; start() makes the will before m_devices exists, and this return comes before it
    // is read.
    if (reason) {
        writer.value("reason", reason);
        return writer.finish();
    }
    int connected = 0;
    if (m_devices) {
        for (const QSharedPointer<Device>& device : m_devices->deviceList())
            connected += device->isConnected() ? 1 : 0;
    }
    writer.value("version", QStringView(QCoreApplication::applicationVersion()));
    writer.value("since", m_since);
    // Counts every followed unit, with or without a publisher.
    writer.value("units", int(m_publishers.size()));
    writer.value("connected", connected);
    writer.value("published", qint64(m_client.published()));
    writer.value("buffered", qint64(m_client.buffered()));
    writer.value("dropped", qint64(m_client.dropped()));
    return writer.finish();
}

} // namespace quorix::Bridge
