#ifndef BRIDGE_COMMANDHANDLER_H
#define BRIDGE_COMMANDHANDLER_H

#include "bridge/Command.h"
#include "bridge/PayloadWriter.h"
#include "bridge/bridge_export.h"

#include "logtap/LogRateLimiter.h"

#include <QHash>
#include <QObject>
#include <QSet>
#include <QSharedPointer>
#include <QTimer>

#include <deque>
#include <functional>
#include <memory>

#include <log4cxx/logger.h>

namespace quorix::Application {
class Device;
}

namespace quorix::Bridge {

class MqttClient;
class TopicScheme;

// Commands for the units on "<prefix>/<plant>/+/command": checks them (size, form, the HMAC under the
// command key, the time within +-60 s, no id twice within that window), runs one per unit at a time and
// replies on the unit's reply topic (with MQTT 5 on the request's response topic, with its correlation
// data) once the unit's answer shows the change, or with the reason it failed. Refusals are logged and
// replied to at most 10 times a second per unit.
class BRIDGE_EXPORT CommandHandler : public QObject {
    Q_OBJECT
public:
    static constexpr int TIME_WINDOW_MS = 60000;
    static constexpr int ANSWER_TIMEOUT_MS = 5000;
    static constexpr int REFUSALS_PER_SECOND = 10;
    // Ids remembered against replays; beyond it further commands are refused as busy.
    static constexpr int MAX_REMEMBERED_IDS = 10000;

    using Clock = std::function<qint64()>;
    using DeviceLookup = std::function<QSharedPointer<Application::Device>(const QByteArray& unitId)>;

    CommandHandler(const TopicScheme& topics, MqttClient& client, QByteArray key, DeviceLookup devices,
                   QObject* parent = nullptr);
    ~CommandHandler() override;

    // Milliseconds since the epoch; the system clock unless set.
    void setClock(Clock clock) { m_clock = std::move(clock); }
    // Subscribes the command topics.
    bool start();

    // Null when the payload is a command the key signed for that unit, in time and not seen before; else
    // the error to reply.
    const char* authorise(const QByteArray& unitId, const QByteArray& payload, Command* command);

    static const log4cxx::LoggerPtr& getLogger();

private:
    struct Pending;
    struct UnitLimit {
        qint64 windowStart = 0;
        int refusals = 0;
    };

    void received(const QByteArray& topic, const QByteArray& payload, const QByteArray& responseTopic,
                  const QByteArray& correlationData);
    // Null when the command went to the unit, else the reason it did not.
    const char* execute(const QByteArray& unitId, const Command& command, Pending& pending);
    void finish(const QByteArray& unitId, bool ok, const char* error);
    void refuse(const QByteArray& unitId, const QString& id, const char* error, const QByteArray& replyTopic,
                const QByteArray& correlationData);
    void reply(const QString& id, bool ok, const char* error, const QByteArray& replyTopic,
               const QByteArray& correlationData, const std::function<void(PayloadWriter&)>& result);
    // Null when the id is new (and now remembered), else the error.
    const char* rememberId(const QString& id, qint64 now);

    const TopicScheme& m_topics;
    MqttClient& m_client;
    QByteArray m_key;
    DeviceLookup m_devices;
    Clock m_clock;
    QHash<QByteArray, std::shared_ptr<Pending>> m_pending;
    QHash<QByteArray, UnitLimit> m_refusalLimits;
    // Ids seen within the window, oldest first.
    std::deque<std::pair<qint64, QString>> m_seenOrder;
    QSet<QString> m_seen;
    PayloadWriter m_writer;
    log4cxx::helpers::LogRateLimiter m_refusedLog{"command refusals"};
};

} // namespace quorix::Bridge

#endif
