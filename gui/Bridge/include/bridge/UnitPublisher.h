#ifndef BRIDGE_UNITPUBLISHER_H
#define BRIDGE_UNITPUBLISHER_H

#include "bridge/LimitCrossingDetector.h"
#include "bridge/PayloadWriter.h"
#include "bridge/TopicScheme.h"
#include "bridge/bridge_export.h"

#include "QX5200Protocol/BalancingValuesReceiver.h"

#include <common_types/balancing/RPM.h>
#include <common_types/balancing/Status.h>
#include <common_types/balancing/Unbalance.h>
#include <common_types/monitoring/ErrorStatus.h>

#include <QByteArray>
#include <QObject>
#include <QSharedPointer>

#include <array>
#include <functional>
#include <memory>

#include <log4cxx/logger.h>

namespace quorix::Application {
class Device;
}

namespace quorix::Bridge {

class MqttClient;
class PublishScheduler;

// Publishes one unit: its retained state document when it changed (and on request after a reconnect),
// its newest balancing values (without waiting out the gather window once speed, unbalance and status
// are in), a summary per monitoring module while the module runs, and limit
// crossings and error-status changes as events. Values, summaries and state documents are rate-capped
// through the shared scheduler (newest wins); events are capped per second, the next one published
// carrying how many were suppressed. The balancing values come by call as the unit's values receiver
// rather than by signal.
class BRIDGE_EXPORT UnitPublisher : public QObject, private QX5200Protocol::BalancingValuesReceiver {
    Q_OBJECT
public:
    static constexpr int MODULE_COUNT = 2;
    // State, values and a summary per module.
    static constexpr int STREAM_COUNT = 2 + MODULE_COUNT;
    static constexpr int SCHEMA = 1;
    // The monitoring summary's channels: AE and crash of the module, then the four voltages.
    static constexpr int SUMMARY_CHANNELS = 6;

    struct Rates {
        double state = 2;
        double values = 1;
        double monitoring = 1;
        double events = 10;
    };

    // One monitoring module's samples in a period, in twentieths of a percent of full scale.
    struct Summary {
        int samples = 0;
        int missing = 0;
        std::array<int, SUMMARY_CHANNELS> minimum = {};
        std::array<int, SUMMARY_CHANNELS> maximum = {};
        std::array<int, SUMMARY_CHANNELS> last = {};
    };

    // Milliseconds since the epoch.
    using WallClock = std::function<qint64()>;

    // The writer is shared by the publishers of one thread: each payload is handed to the client before
    // the next one is written.
    UnitPublisher(QSharedPointer<Application::Device> device, const TopicScheme& topics,
                  PublishScheduler& scheduler, MqttClient& client, PayloadWriter& writer, const Rates& rates,
                  QObject* parent = nullptr);
    ~UnitPublisher() override;

    void setWallClock(WallClock clock) { m_wallClock = std::move(clock); }

    const QSharedPointer<Application::Device>& device() const { return m_device; }
    const QByteArray& unitId() const { return m_unitId; }
    // The publisher's streams at the scheduler.
    const std::array<int, STREAM_COUNT>& streams() const { return m_streams; }
    // The stream is due: publishes it; another publisher's stream is ignored.
    void publishDue(int stream);
    // The state document as it is now, changed or not (after every connect to the broker).
    void publishState();

    // The payloads, from fixed inputs.
    static void writeState(PayloadWriter& writer, Application::Device& device);
    static void writeValues(PayloadWriter& writer, qint64 t, const common_types::balancing::RPM& speed,
                            const common_types::balancing::Unbalance& unbalance,
                            const common_types::balancing::Status& status);
    static void writeSummary(PayloadWriter& writer, qint64 t, int module, const Summary& summary);
    static void writeLimitEvent(PayloadWriter& writer, qint64 t, int module,
                                const LimitCrossingDetector::Crossing& crossing, std::string_view name,
                                int suppressed);
    static void writeErrorEvent(PayloadWriter& writer, qint64 t, int module, quint16 errorBits,
                                int suppressed);

    static const log4cxx::LoggerPtr& getLogger();

private:
    // A monitoring module's summary and limit crossings.
    struct Module {
        LimitCrossingDetector detector;
        Summary summary;
    };
    using Modules = std::array<Module, MODULE_COUNT>;
    enum Stream { StateStream, ValuesStream, Module1Stream, Module2Stream };
    enum ValuesPart { SpeedPart = 1, UnbalancePart = 2, StatusPart = 4, AllValuesParts = 7 };

    void receiveRotationSpeed(const common_messages::balancing::CRotationSpeed& value) override;
    void receiveXYValues(const common_messages::balancing::CXYValues&) override {}
    void receiveStatus(const common_messages::balancing::CStatus& value) override;
    void receiveUnbalance(const common_messages::balancing::CUnbalance& value) override;

    void followDevice();
    void stateChanged();
    void valuesReceived(ValuesPart part);
    void limitsChanged(int module);
    Modules& modules();
    void samplesReceived(const common_types::monitoring::OutData& samples, int count, quint32 sequence);
    void errorStatusChanged();
    void publishStateDocument(bool force);
    void publishValues();
    void publishSummary(int module);
    // False when the per-second event cap is used up; the event is then counted as suppressed.
    bool takeEventSlot();
    // The topic of a message, made when it is published.
    const QByteArray& topic(TopicScheme::UnitTopic kind) const;
    const QByteArray& summaryTopic(int module) const;

    QSharedPointer<Application::Device> m_device;
    const TopicScheme& m_topics;
    PublishScheduler& m_scheduler;
    MqttClient& m_client;
    Rates m_rates;
    WallClock m_wallClock;
    QByteArray m_unitId;
    std::array<int, STREAM_COUNT> m_streams = {};
    PayloadWriter& m_writer;
    // The digest (SHA-256) of the last state document published, without its time.
    std::array<char, 32> m_lastStateDigest = {};

    common_types::balancing::RPM m_speed;
    common_types::balancing::Unbalance m_unbalance;
    common_types::balancing::Status m_status;
    qint64 m_valuesAt = 0;
    // The ValuesParts received since the last values message.
    int m_valuesParts = 0;

    // Made, with the active sets' limits, when a module first runs: most units never supervise.
    std::unique_ptr<Modules> m_modules;
    bool m_sequenceKnown = false;
    quint32 m_lastSequence = 0;
    common_types::monitoring::ErrorStatus m_errors;

    qint64 m_eventWindowStart = 0;
    int m_eventsInWindow = 0;
    int m_suppressed = 0;
};

} // namespace quorix::Bridge

#endif
