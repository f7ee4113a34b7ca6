#ifndef BRIDGE_MQTTCLIENT_H
#define BRIDGE_MQTTCLIENT_H

#include "bridge/OutgoingQueue.h"
#include "bridge/bridge_export.h"

#include "logtap/LogRateLimiter.h"

#include <QElapsedTimer>
#include <QList>
#include <QObject>
#include <QString>
#include <QTimer>

#include <memory>

struct mosquitto;
struct mosquitto_message;
struct mqtt5__property;
class QSocketNotifier;

namespace quorix::Bridge {

// An MQTT client on the Qt event loop, without a thread: libmosquitto's socket is watched by socket
// notifiers (for writing only while libmosquitto has something to write) and its keep-alive is driven
// by a 1 s timer; its callbacks run inside those calls. A lost or refused connection is tried again
// after 0.5 s, doubling up to 30 s with +-20 % jitter; the back-off starts from 0.5 s again only after
// 60 s connected.
//
// Messages go to libmosquitto only while connected and while fewer than maxUnwritten of them wait to be
// written; else they wait in a bounded OutgoingQueue that drops the oldest. After every (re)connect,
// connected() is emitted first (for what is published from the current state), then the queue follows
// in order, at most 256 messages per pass of the event loop. What is published in one pass is written
// together once the pass is over, in as few TCP segments as it fills.
class BRIDGE_EXPORT MqttClient : public QObject {
    Q_OBJECT
public:
    static constexpr int FIRST_RETRY_MS = 500;
    static constexpr int MAX_RETRY_MS = 30000;
    static constexpr int BACKOFF_RESET_MS = 60000;
    static constexpr int REPLAY_BATCH = 256;
    static constexpr int DROP_REPORT_INTERVAL_MS = 10000;

    struct Settings {
        QString host;
        int port = 1883;
        QString clientId;
        // MQTT 3.1.1 instead of 5.
        bool mqtt311 = false;
        int keepAliveSeconds = 30;
        QString username;
        QByteArray password;
        // TLS with a CA file or folder; the broker's certificate and host name are always verified.
        QString caFile;
        QString caPath;
        QString certFile;
        QString keyFile;
        QString tlsVersion = QStringLiteral("tlsv1.2");
        // An empty topic: no will.
        OutgoingMessage will;
        int maxUnwritten = 1000;
        qsizetype bufferMessages = 10000;
        qsizetype bufferBytes = 16 * 1024 * 1024;

        bool usesTls() const { return !caFile.isEmpty() || !caPath.isEmpty(); }
    };

    explicit MqttClient(QObject* parent = nullptr);
    ~MqttClient() override;

    // Applies the settings and starts connecting; false (errorString()) when they cannot be applied.
    bool start(const Settings& settings);
    // Writes what libmosquitto holds (at most timeoutMs), disconnects cleanly, so that the broker discards
    // the will, and releases the connection. start() may follow.
    void stop(int timeoutMs = 1000);

    bool isConnected() const { return m_state == State::Connected; }
    // To the broker when connected and under the bound, else into the queue.
    void publish(OutgoingMessage message);
    // To the broker, bound or not, only while connected; false otherwise (nothing is queued).
    bool publishNow(const OutgoingMessage& message);
    // Subscribes the filter now, if connected, and after every (re)connect; false when it is no valid
    // filter or libmosquitto refuses it.
    bool subscribe(const QByteArray& filter, int qos);

    // Since start(): messages handed to libmosquitto, waiting in the queue, dropped by the queue or
    // refused by libmosquitto, and handed over but not yet written.
    quint64 published() const { return m_published; }
    qsizetype buffered() const { return m_queue ? m_queue->size() : 0; }
    quint64 dropped() const { return (m_queue ? m_queue->dropped() : 0) + m_refused; }
    int unwritten() const { return m_unwritten; }
    // The delay before the next attempt, once one is scheduled.
    int retryDelayMs() const { return m_retryDelayMs; }
    QString errorString() const { return m_errorString; }

    static const log4cxx::LoggerPtr& getLogger();

Q_SIGNALS:
    void connected();
    void disconnected(const QString& reason);
    // A message on a subscription, with the MQTT 5 response topic and correlation data of a request
    // (empty without). Emitted after libmosquitto's call returned, so the receiver may stop the client.
    void messageReceived(const QByteArray& topic, const QByteArray& payload, const QByteArray& responseTopic,
                         const QByteArray& correlationData);

private:
    enum class State { Idle, Connecting, Connected, Waiting };
    struct Received {
        QByteArray topic;
        QByteArray payload;
        QByteArray responseTopic;
        QByteArray correlationData;
    };

    static void onConnect(mosquitto*, void* self, int reasonCode, int, const mqtt5__property*);
    static void onDisconnect(mosquitto*, void* self, int reasonCode, const mqtt5__property*);
    static void onPublish(mosquitto*, void* self, int mid, int reasonCode, const mqtt5__property*);
    static void onLog(mosquitto*, void* self, int level, const char* text);
    static void onMessage(mosquitto*, void* self, const mosquitto_message* message, const mqtt5__property*);

    void connectToBroker();
    void onReadable();
    void onWritable();
    // TCP_CORK on the connection's socket; false where it does not apply.
    bool setCorked(bool corked);
    void onMisc();
    // After every call into libmosquitto: its answers handled, the notifiers following its socket.
    void afterLoopCall(int result, int callErrno);
    void connectionEnded(const QString& reason);
    void scheduleRetry(const QString& reason);
    void replay();
    bool sendSubscription(const QByteArray& filter, int qos);
    void deliverReceived();
    bool send(const OutgoingMessage& message);
    void reportDrops(bool force);
    void releaseNotifiers();
    QString reasonFor(int result, int callErrno) const;
    QString brokerName() const;

    Settings m_settings;
    mosquitto* m_client = nullptr;
    State m_state = State::Idle;
    int m_socket = -1;
    // Deleted later: the loss of a connection is found in their own slots.
    QSocketNotifier* m_readNotifier = nullptr;
    QSocketNotifier* m_writeNotifier = nullptr;
    QTimer m_miscTimer;
    QTimer m_retryTimer;
    QTimer m_replayTimer;
    QElapsedTimer m_connectedSince;
    int m_nextRetryMs = FIRST_RETRY_MS;
    int m_retryDelayMs = 0;
    std::unique_ptr<OutgoingQueue> m_queue;
    QList<QPair<QByteArray, int>> m_subscriptions;
    // Messages that arrived during the current call into libmosquitto.
    QList<Received> m_received;
    quint64 m_published = 0;
    quint64 m_refused = 0;
    int m_unwritten = 0;
    // What the callbacks reported during the current call into libmosquitto.
    int m_connectAnswer = -1;
    int m_disconnectReason = 0;
    QString m_libraryError;
    QString m_refusal;
    quint64 m_droppedReported = 0;
    QElapsedTimer m_lastDropReport;
    QString m_errorString;
    log4cxx::helpers::LogRateLimiter m_unreachableLog{"broker unreachable"};
    log4cxx::helpers::LogRateLimiter m_refusedLog{"broker refusals"};
    log4cxx::helpers::LogRateLimiter m_notPublishedLog{"messages not published"};
};

} // namespace quorix::Bridge

#endif
