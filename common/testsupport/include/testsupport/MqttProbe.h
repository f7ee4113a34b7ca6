#ifndef TESTSUPPORT_MQTTPROBE_H
#define TESTSUPPORT_MQTTPROBE_H

#include <QByteArray>
#include <QHostAddress>
#include <QList>
#include <QMutex>
#include <QString>
#include <QWaitCondition>

#include <functional>

struct mosquitto;
struct mosquitto_message;
struct mqtt5__property;

namespace quorix::testsupport {

// An MQTT 5 client for tests, independent of the code under test: libmosquitto on its own network
// thread. It records what arrives on its subscriptions; its waits keep the calling thread's event loop
// running, so that code under test on that thread goes on meanwhile.
class MqttProbe {
public:
    struct Message {
        QByteArray topic;
        QByteArray payload;
        int qos = 0;
        bool retain = false;
        // Milliseconds since the epoch.
        qint64 receivedAt = 0;
    };
    struct Options {
        QHostAddress address;
        quint16 port = 0;
        QString username;
        QString password;
        // With a CA file, TLS.
        QString caFile;
    };
    using Predicate = std::function<bool(const Message&)>;

    explicit MqttProbe(QString clientId);
    ~MqttProbe();
    MqttProbe(const MqttProbe&) = delete;
    MqttProbe& operator=(const MqttProbe&) = delete;

    // Connects and returns once the broker accepted (at most 5 s); false with the reason otherwise.
    bool connectTo(const Options& options);
    void disconnect();
    // Returns once the broker confirmed the subscription, QoS 1.
    bool subscribe(const QByteArray& filter);
    // Publishes and returns the broker's reason code (0 accepted, 0x87 not authorised, ...); with QoS 0
    // 0 once written. -1 when no answer came. A response topic and correlation data make it an MQTT 5
    // request.
    int publish(const QByteArray& topic, const QByteArray& payload, int qos = 1, bool retain = false,
                const QByteArray& responseTopic = {}, const QByteArray& correlationData = {});

    // The messages received so far on that topic (all with an empty topic).
    QList<Message> messages(const QByteArray& topic = {}) const;
    void clear();
    // The first message on the topic received so far or within ms that satisfies the predicate (any
    // with none); false when none came.
    bool waitFor(const QByteArray& topic, const Predicate& predicate, int ms, Message* found = nullptr);
    QString errorString() const;

private:
    static void onConnect(mosquitto*, void* self, int reasonCode, int, const mqtt5__property*);
    static void onMessage(mosquitto*, void* self, const mosquitto_message* message, const mqtt5__property*);
    static void onPublish(mosquitto*, void* self, int mid, int reasonCode, const mqtt5__property*);
    static void onSubscribe(mosquitto*, void* self, int mid, int count, const int* granted,
                            const mqtt5__property*);
    // Waits, the event loop running, until done() holds under the lock or ms passed.
    bool waitUntil(const std::function<bool()>& done, int ms);

    mosquitto* m_client;
    bool m_threadRunning = false;
    mutable QMutex m_mutex;
    QWaitCondition m_changed;
    QList<Message> m_messages;
    int m_connectResult = -1;
    // Acknowledged message ids of publications and subscriptions, with their reason codes.
    QList<QPair<int, int>> m_acknowledged;
    QString m_errorString;
};

} // namespace quorix::testsupport

#endif
