/*
 * Drives one libmosquitto MQTT 5 client for tests. The constructor creates the client and
 * registers four static callbacks, connectTo() opens the connection and starts libmosquitto's
 * network thread, and subscribe(), publish() and waitFor() block until the broker answers or a
 * timeout passes. The callbacks run on that network thread and record connect results,
 * acknowledgements and received messages under m_mutex, then wake m_changed. waitUntil() is the
 * loop in which the test thread sleeps on m_changed while still processing its own Qt events.
 * connectTo() must succeed before the other calls, and the destructor disconnects and stops the
 * thread.
 */
#include "testsupport/MqttProbe.h"

#include <QCoreApplication>
#include <QDateTime>
#include <QDeadlineTimer>

#include <mosquitto.h>
#include <mqtt_protocol.h>

namespace quorix::testsupport {

namespace {

// Limit for the CONNACK after the TCP connection is up, used by connectTo().
constexpr int CONNECT_TIMEOUT_MS = 5000;
// Limit for a SUBACK or publish acknowledgement, used by subscribe() and publish().
constexpr int ACK_TIMEOUT_MS = 5000;

// mosquitto_lib_init() once for all probes of the process; libmosquitto needs no cleanup before exit.
void initLibrary() {
    // A function-local static is initialised exactly once, even when probes are created on several
    // threads at once.
    static const int result = mosquitto_lib_init();
    Q_UNUSED(result);
}

} // namespace

// Passing this as user data is what lets the static callbacks find the probe again. A failed
// mosquitto_new() leaves m_client null, and connectTo() reports that.
MqttProbe::MqttProbe(QString clientId) {
    initLibrary();
    m_client = mosquitto_new(clientId.toUtf8().constData(), true, this);
    if (!m_client)
        return;
    // The protocol version has to be set before connecting, or the v5 callbacks and properties
    // below have nothing to work with.
    mosquitto_int_option(m_client, MOSQ_OPT_PROTOCOL_VERSION, MQTT_PROTOCOL_V5);
    mosquitto_connect_v5_callback_set(m_client, &MqttProbe::onConnect);
    mosquitto_message_v5_callback_set(m_client, &MqttProbe::onMessage);
    mosquitto_publish_v5_callback_set(m_client, &MqttProbe::onPublish);
    mosquitto_subscribe_v5_callback_set(m_client, &MqttProbe::onSubscribe);
}

MqttProbe::~MqttProbe() {
    disconnect();
    mosquitto_destroy(m_client);
}

// Blocks until the broker accepts or refuses the session, or until CONNECT_TIMEOUT_MS passes. On
// any failure it returns false and leaves the reason in errorString().
bool MqttProbe::connectTo(const Options& options) {
    if (!m_client) {
        m_errorString = QStringLiteral("mosquitto_new failed");
        return false;
    }
    // Credentials are sent only when a username is given; an empty username means an anonymous
    // connection.
    if (!options.username.isEmpty())
        mosquitto_username_pw_set(m_client, options.username.toUtf8().constData(),
                                  options.password.toUtf8().constData());
    // TLS is enabled only when a CA file is given, and it verifies the broker against that CA
    // alone, with no client certificate.
    if (!options.caFile.isEmpty()) {
        const int result = mosquitto_tls_set(m_client, options.caFile.toUtf8().constData(), nullptr, nullptr,
                                             nullptr, nullptr);
        if (result != MOSQ_ERR_SUCCESS) {
            m_errorString = QStringLiteral("TLS: %1").arg(QString::fromUtf8(mosquitto_strerror(result)));
            return false;
        }
    }
    {
        QMutexLocker locker(&m_mutex);
        // The result is reset before connecting, under the lock, so an answer from an earlier
        // session cannot satisfy the wait below and a new answer cannot be lost.
        m_connectResult = -1;
    }
    // Connects synchronously with a 30 second keepalive; the CONNACK is handled later by
    // onConnect() on the network thread.
    int result =
        mosquitto_connect(m_client, options.address.toString().toUtf8().constData(), options.port, 30);
    if (result == MOSQ_ERR_SUCCESS) {
        result = mosquitto_loop_start(m_client);
        // m_threadRunning tells disconnect() whether there is a loop thread to stop.
        m_threadRunning = result == MOSQ_ERR_SUCCESS;
    }
    if (result != MOSQ_ERR_SUCCESS) {
        m_errorString = QStringLiteral("connecting to %1:%2: %3")
                            .arg(options.address.toString())
                            .arg(options.port)
                            .arg(QString::fromUtf8(mosquitto_strerror(result)));
        return false;
    }
    // m_connectResult stays -1 when no CONNACK arrived in time, which the message reports as "no
    // answer"; any other nonzero value is the broker's reason code.
    if (!waitUntil([this] { return m_connectResult >= 0; }, CONNECT_TIMEOUT_MS) || m_connectResult != 0) {
        m_errorString =
            QStringLiteral("the broker refused the probe: %1")
                .arg(m_connectResult < 0 ? QStringLiteral("no answer")
                                         : QString::fromUtf8(mosquitto_reason_string(m_connectResult)));
        return false;
    }
    return true;
}

// Does nothing unless connectTo() started the loop thread, so it may be called more than once and
// also on a probe that never connected.
void MqttProbe::disconnect() {
    if (!m_threadRunning)
        return;
    mosquitto_disconnect(m_client);
    // Because force is false, this waits for the loop thread to end on its own after the
    // disconnect above.
    mosquitto_loop_stop(m_client, false);
    m_threadRunning = false;
}

// Subscribes at QoS 1 and waits for the SUBACK matching this request's message id.
bool MqttProbe::subscribe(const QByteArray& filter) {
    int mid = 0;
    const int result = mosquitto_subscribe_v5(m_client, &mid, filter.constData(), 1, 0, nullptr);
    if (result != MOSQ_ERR_SUCCESS) {
        m_errorString = QStringLiteral("subscribing %1: %2")
                            .arg(QString::fromUtf8(filter), QString::fromUtf8(mosquitto_strerror(result)));
        return false;
    }
    int granted = -1;
    const bool answered = waitUntil(
        [&] {
            // The list is searched for this mid on every wake-up. If the mid appears more than
            // once, the last entry wins.
            for (const auto& [ackedMid, code] : std::as_const(m_acknowledged)) {
                if (ackedMid == mid)
                    granted = code;
            }
            return granted >= 0;
        },
        ACK_TIMEOUT_MS);
    // Granted QoS values are 0 to 2, so anything larger is an MQTT 5 failure code (0x80 or above),
    // including the 0x80 that onSubscribe() stores when the SUBACK carried no codes.
    if (!answered || granted > 2) {
        m_errorString =
            QStringLiteral("subscription of %1 refused: %2")
                .arg(QString::fromUtf8(filter), answered ? QString::fromUtf8(mosquitto_reason_string(granted))
                                                         : QStringLiteral("no answer"));
        return false;
    }
    return true;
}

// Returns -1 when the client rejects the call or no acknowledgement arrives within ACK_TIMEOUT_MS.
// Otherwise it returns the reason code reported for this message id, where 0 is success.
int MqttProbe::publish(const QByteArray& topic, const QByteArray& payload, int qos, bool retain,
                       const QByteArray& responseTopic, const QByteArray& correlationData) {
    // Properties are added only for non-empty arguments, so a plain publish passes a null list.
    mosquitto_property* properties = nullptr;
    if (!responseTopic.isEmpty())
        mosquitto_property_add_string(&properties, MQTT_PROP_RESPONSE_TOPIC, responseTopic.constData());
    if (!correlationData.isEmpty())
        mosquitto_property_add_binary(&properties, MQTT_PROP_CORRELATION_DATA, correlationData.constData(),
                                      uint16_t(correlationData.size()));
    int mid = 0;
    const int result = mosquitto_publish_v5(m_client, &mid, topic.constData(), int(payload.size()),
                                            payload.constData(), qos, retain, properties);
    // The property list is freed right after the call, on the success path and the failure path
    // alike.
    mosquitto_property_free_all(&properties);
    if (result != MOSQ_ERR_SUCCESS) {
        m_errorString = QStringLiteral("publishing on %1: %2")
                            .arg(QString::fromUtf8(topic), QString::fromUtf8(mosquitto_strerror(result)));
        return -1;
    }
    int reasonCode = -1;
    // The wait's own result is not needed: reasonCode staying at -1 already tells that no
    // acknowledgement arrived.
    waitUntil(
        [&] {
            for (const auto& [ackedMid, code] : std::as_const(m_acknowledged)) {
                if (ackedMid == mid)
                    reasonCode = code;
            }
            return reasonCode >= 0;
        },
        ACK_TIMEOUT_MS);
    return reasonCode;
}

// Returns a copy taken under the lock. An empty topic returns every message, otherwise only exact
// topic matches, oldest first.
QList<MqttProbe::Message> MqttProbe::messages(const QByteArray& topic) const {
    QMutexLocker locker(&m_mutex);
    if (topic.isEmpty())
        return m_messages;
    QList<Message> matching;
    for (const Message& message : m_messages) {
        if (message.topic == topic)
            matching.append(message);
    }
    return matching;
}

void MqttProbe::clear() {
    QMutexLocker locker(&m_mutex);
    // Gives the list's memory back too (clear() keeps it).
    m_messages = {};
}

// Scans every stored message, including ones received before the call, and stops at the oldest one
// on this exact topic that the predicate accepts. A null predicate accepts any message. A match is
// copied into found when found is given; call clear() first to wait only for new messages.
bool MqttProbe::waitFor(const QByteArray& topic, const Predicate& predicate, int ms, Message* found) {
    return waitUntil(
        [&] {
            for (const Message& message : std::as_const(m_messages)) {
                if (message.topic == topic && (!predicate || predicate(message))) {
                    if (found)
                        *found = message;
                    return true;
                }
            }
            return false;
        },
        ms);
}

QString MqttProbe::errorString() const {
    return m_errorString;
}

// Runs done() with m_mutex held, so done() may read the shared lists but must not lock it again.
// It sleeps on m_changed in slices of at most 10 ms and, between slices, processes up to 10 ms of
// Qt events when an application exists. With a limit of 5000 ms that makes roughly 250 to 500
// rounds before it returns false.
bool MqttProbe::waitUntil(const std::function<bool()>& done, int ms) {
    const QDeadlineTimer deadline(ms);
    while (true) {
        {
            QMutexLocker locker(&m_mutex);
            if (done())
                return true;
            if (deadline.hasExpired())
                return false;
            // done() is checked again right after waking, so a callback that fires during the last
            // slice still counts before the deadline check of the next round.
            m_changed.wait(&m_mutex, QDeadlineTimer(qMin<qint64>(10, deadline.remainingTime())));
            if (done())
                return true;
        }
        if (QCoreApplication::instance())
            QCoreApplication::processEvents(QEventLoop::AllEvents, 10);
    }
}

// Runs on libmosquitto's thread. Storing the reason code, 0 or above, is what ends the wait in
// connectTo().
void MqttProbe::onConnect(mosquitto*, void* self, int reasonCode, int, const mosquitto_property*) {
    auto* probe = static_cast<MqttProbe*>(self);
    QMutexLocker locker(&probe->m_mutex);
    probe->m_connectResult = reasonCode;
    probe->m_changed.wakeAll();
}

// The copy is built before the lock is taken, so the lock is held only for the append. The
// timestamp is in milliseconds since the epoch.
void MqttProbe::onMessage(mosquitto*, void* self, const mosquitto_message* message,
                          const mosquitto_property*) {
    auto* probe = static_cast<MqttProbe*>(self);
    Message received;
    received.topic = message->topic;
    received.payload = QByteArray(static_cast<const char*>(message->payload), message->payloadlen);
    received.qos = message->qos;
    received.retain = message->retain;
    received.receivedAt = QDateTime::currentMSecsSinceEpoch();
    QMutexLocker locker(&probe->m_mutex);
    probe->m_messages.append(std::move(received));
    probe->m_changed.wakeAll();
}

void MqttProbe::onPublish(mosquitto*, void* self, int mid, int reasonCode, const mosquitto_property*) {
    auto* probe = static_cast<MqttProbe*>(self);
    QMutexLocker locker(&probe->m_mutex);
    // Acknowledgements are only ever appended and never removed, so a lookup by mid also sees
    // answers from earlier requests.
    probe->m_acknowledged.append({mid, reasonCode});
    probe->m_changed.wakeAll();
}

void MqttProbe::onSubscribe(mosquitto*, void* self, int mid, int count, const int* granted,
                            const mosquitto_property*) {
    auto* probe = static_cast<MqttProbe*>(self);
    QMutexLocker locker(&probe->m_mutex);
    // Only the first granted code is kept, since subscribe() asks for one filter. An empty answer
    // is stored as 0x80 so the wait ends as a refusal.
    probe->m_acknowledged.append({mid, count > 0 ? granted[0] : 0x80});
    probe->m_changed.wakeAll();
}

} // namespace quorix::testsupport
