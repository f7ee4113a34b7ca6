/*
 * Runs a libmosquitto client inside the Qt event loop without the library's network thread. Socket
 * notifiers call the library's read and write steps and a one-second timer calls its housekeeping.
 * Each of these ends in afterLoopCall(), which moves the state among Idle, Connecting, Connected
 * and Waiting, resubscribes after a connect, delivers received messages and sets up the notifiers.
 * Library callbacks only record values, which afterLoopCall() acts on once the library call has
 * returned. publish() sends at once while connected and few messages are unwritten, and otherwise
 * fills an OutgoingQueue that replay() drains in batches. Failed attempts and lost connections
 * retry with jittered, doubling delays.
 */
#include "bridge/MqttClient.h"

#include "logtap/Log4CxxPrintWrapper.h"

#include <QMutex>
#include <QRandomGenerator>
#include <QSocketNotifier>

#include <mosquitto.h>
#include <mqtt_protocol.h>
#include <netinet/in.h>
#include <netinet/tcp.h>
#include <poll.h>
#include <sys/socket.h>

#include <algorithm>
#include <cerrno>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <utility>

namespace quorix::Bridge {

namespace {

// Period of mosquitto_loop_misc(), which sends keep-alive pings and notices a broker that has gone
// silent.
constexpr int MISC_INTERVAL_MS = 1000;
// A connect call slower than this is logged as a warning.
constexpr int SLOW_CONNECT_MS = 100;

// mosquitto_lib_init() and mosquitto_lib_cleanup() around the clients of the process.
QBasicMutex libraryMutex;
// Reference count of started clients, guarded by libraryMutex.
int libraryUsers = 0;

void acquireLibrary() {
    const QMutexLocker locker(&libraryMutex);
    if (libraryUsers++ == 0)
        mosquitto_lib_init();
}

void releaseLibrary() {
    const QMutexLocker locker(&libraryMutex);
    if (--libraryUsers == 0)
        mosquitto_lib_cleanup();
}

// Empty settings become null pointers through nullIfEmpty() instead of empty strings.
QByteArray utf8OrNull(const QString& text) {
    return text.isEmpty() ? QByteArray() : text.toUtf8();
}

const char* nullIfEmpty(const QByteArray& text) {
    return text.isEmpty() ? nullptr : text.constData();
}

} // namespace

MqttClient::MqttClient(QObject* parent)
    : QObject(parent)
    , m_miscTimer(this)
    , m_retryTimer(this)
    , m_replayTimer(this) {
    m_miscTimer.setInterval(MISC_INTERVAL_MS);
    m_retryTimer.setSingleShot(true);
    m_replayTimer.setSingleShot(true);
    m_replayTimer.setInterval(0);
    connect(&m_miscTimer, &QTimer::timeout, this, &MqttClient::onMisc);
    connect(&m_retryTimer, &QTimer::timeout, this, &MqttClient::connectToBroker);
    connect(&m_replayTimer, &QTimer::timeout, this, &MqttClient::replay);
}

MqttClient::~MqttClient() {
    // Nobody is told of the end of a client that is being destroyed.
    blockSignals(true);
    // No time is given for draining or for writing the disconnect.
    stop(0);
}

const log4cxx::LoggerPtr& MqttClient::getLogger() {
    static const log4cxx::LoggerPtr logger = log4cxx::Logger::getLogger("quorix.Bridge.MqttClient");
    return logger;
}

bool MqttClient::start(const Settings& settings) {
    if (m_client) {
        m_errorString = QStringLiteral("the client is started already");
        return false;
    }
    // Paired with releaseLibrary() in stop(), or right below when creating the client fails.
    acquireLibrary();
    // Clean session, with this as the user data that every static callback casts back.
    m_client = mosquitto_new(settings.clientId.toUtf8().constData(), true, this);
    if (!m_client) {
        m_errorString = QStringLiteral("cannot make an MQTT client: %1")
                            .arg(QString::fromLocal8Bit(std::strerror(errno)));
        releaseLibrary();
        return false;
    }
    m_settings = settings;
    const auto fail = [this](const char* what, int result) {
        m_errorString =
            QStringLiteral("%1: %2").arg(QLatin1String(what), QString::fromUtf8(mosquitto_strerror(result)));
        // stop() destroys the client and releases the library, so start() may be called again.
        stop(0);
        return false;
    };
    // Publishing only queues a message; the write notifier writes what one pass of the event loop
    // published together (onWritable()), rather than one system call and segment per message.
    mosquitto_threaded_set(m_client, true);
    int result = mosquitto_int_option(m_client, MOSQ_OPT_PROTOCOL_VERSION,
                                      settings.mqtt311 ? MQTT_PROTOCOL_V311 : MQTT_PROTOCOL_V5);
    if (result == MOSQ_ERR_SUCCESS)
        result = mosquitto_int_option(m_client, MOSQ_OPT_TCP_NODELAY, 1);
    if (result != MOSQ_ERR_SUCCESS)
        return fail("MQTT options", result);
    if (!settings.username.isEmpty() || !settings.password.isEmpty()) {
        result = mosquitto_username_pw_set(m_client, nullIfEmpty(utf8OrNull(settings.username)),
                                           nullIfEmpty(settings.password));
        if (result != MOSQ_ERR_SUCCESS)
            return fail("credentials", result);
    }
    if (settings.usesTls()) {
        result = mosquitto_tls_set(
            m_client, nullIfEmpty(utf8OrNull(settings.caFile)), nullIfEmpty(utf8OrNull(settings.caPath)),
            nullIfEmpty(utf8OrNull(settings.certFile)), nullIfEmpty(utf8OrNull(settings.keyFile)), nullptr);
        if (result == MOSQ_ERR_SUCCESS)
            result = mosquitto_tls_opts_set(m_client, 1, settings.tlsVersion.toUtf8().constData(), nullptr);
        if (result == MOSQ_ERR_SUCCESS)
            result = mosquitto_tls_insecure_set(m_client, false);
        if (result != MOSQ_ERR_SUCCESS)
            return fail("TLS", result);
    }
    if (!settings.will.topic.isEmpty()) {
        result = mosquitto_will_set_v5(m_client, settings.will.topic.constData(),
                                       int(settings.will.payload.size()), settings.will.payload.constData(),
                                       settings.will.qos, settings.will.retain, nullptr);
        if (result != MOSQ_ERR_SUCCESS)
            return fail("last will", result);
    }
    mosquitto_connect_v5_callback_set(m_client, &MqttClient::onConnect);
    mosquitto_disconnect_v5_callback_set(m_client, &MqttClient::onDisconnect);
    mosquitto_publish_v5_callback_set(m_client, &MqttClient::onPublish);
    mosquitto_log_callback_set(m_client, &MqttClient::onLog);
    mosquitto_message_v5_callback_set(m_client, &MqttClient::onMessage);
    // A new queue on each start, with the limits from the settings.
    m_queue = std::make_unique<OutgoingQueue>(settings.bufferMessages, settings.bufferBytes);
    // Subscriptions from an earlier run are forgotten; subscribe() adds new ones.
    m_subscriptions.clear();
    m_published = 0;
    m_refused = 0;
    m_droppedReported = 0;
    m_lastDropReport.invalidate();
    m_nextRetryMs = FIRST_RETRY_MS;
    m_miscTimer.start();
    // The first attempt starts right away, and a failure only schedules a retry, so start() still
    // returns true.
    connectToBroker();
    return true;
}

void MqttClient::stop(int timeoutMs) {
    if (!m_client)
        return;
    // Only a connected client drains and disconnects; in any other state it is just destroyed.
    if (m_state == State::Connected) {
        // Answers still unread when the library closes the socket after the disconnect make the kernel
        // reset the connection, and a reset can discard the disconnect before the broker reads it: the
        // broker would then publish the will. So what the broker still sends is read first.
        QElapsedTimer draining;
        draining.start();
        constexpr int QUIET_MS = 100;
        // Draining uses at most half the timeout and ends after QUIET_MS without input. For
        // example, stop(2000) drains for up to 1000 ms and then writes for up to 2000 ms more.
        while (mosquitto_socket(m_client) >= 0 && draining.elapsed() < timeoutMs / 2) {
            if (mosquitto_want_write(m_client))
                mosquitto_loop_write(m_client, 1);
            pollfd readable{mosquitto_socket(m_client), POLLIN, 0};
            if (::poll(&readable, 1, QUIET_MS) <= 0 || mosquitto_loop_read(m_client, 1) != MOSQ_ERR_SUCCESS)
                break;
        }
        // Reason code 0 is a normal disconnection, for which the broker does not publish the will.
        mosquitto_disconnect_v5(m_client, 0, nullptr);
        // The disconnect and what precedes it leave before the socket closes: written at once as far as
        // the socket takes them, the rest while it becomes writable within the time left.
        QElapsedTimer elapsed;
        elapsed.start();
        while (mosquitto_want_write(m_client) && mosquitto_socket(m_client) >= 0) {
            // With a timeout of 0, one write is tried and the loop ends.
            if (mosquitto_loop_write(m_client, 1) != MOSQ_ERR_SUCCESS || elapsed.elapsed() >= timeoutMs)
                break;
            pollfd writable{mosquitto_socket(m_client), POLLOUT, 0};
            ::poll(&writable, 1, int(std::max<qint64>(timeoutMs - elapsed.elapsed(), 0)));
        }
    }
    // The notifiers go first so that none of them fires on a socket that mosquitto_destroy()
    // closes.
    releaseNotifiers();
    m_miscTimer.stop();
    m_retryTimer.stop();
    m_replayTimer.stop();
    mosquitto_destroy(m_client);
    m_client = nullptr;
    releaseLibrary();
    const bool wasConnected = m_state == State::Connected;
    m_state = State::Idle;
    m_unwritten = 0;
    m_received.clear();
    // Emitted after the state is Idle. In the destructor, blocked signals suppress it.
    if (wasConnected)
        Q_EMIT disconnected(QStringLiteral("stopped"));
}

void MqttClient::publish(OutgoingMessage message) {
    if (!m_client)
        return;
    // A direct send happens only with an empty queue, so queued messages keep their order ahead of
    // new ones. At maxUnwritten unwritten messages, new ones are queued.
    if (isConnected() && m_queue->isEmpty() && m_unwritten < m_settings.maxUnwritten) {
        send(message);
        return;
    }
    m_queue->enqueue(std::move(message));
    // Not forced, so a report of dropped messages comes at most once per interval.
    reportDrops(false);
}

bool MqttClient::publishNow(const OutgoingMessage& message) {
    // Bypasses the queue. Returns false when not connected or when the library refuses the
    // message.
    return isConnected() && send(message);
}

bool MqttClient::subscribe(const QByteArray& filter, int qos) {
    if (!m_client || mosquitto_sub_topic_check(filter.constData()) != MOSQ_ERR_SUCCESS || qos < 0 ||
        qos > 2) {
        m_errorString = QStringLiteral("invalid subscription \"%1\"").arg(QString::fromUtf8(filter));
        return false;
    }
    // While not connected, the filter is only remembered and sent at the next connect. While
    // connected, it is remembered only if sending it worked.
    if (isConnected() && !sendSubscription(filter, qos))
        return false;
    m_subscriptions.append({filter, qos});
    return true;
}

bool MqttClient::sendSubscription(const QByteArray& filter, int qos) {
    const int result = mosquitto_subscribe_v5(m_client, nullptr, filter.constData(), qos, 0, nullptr);
    if (result != MOSQ_ERR_SUCCESS) {
        m_errorString = QStringLiteral("subscribing \"%1\": %2")
                            .arg(QString::fromUtf8(filter), QString::fromUtf8(mosquitto_strerror(result)));
        return false;
    }
    return true;
}

void MqttClient::connectToBroker() {
    m_libraryError.clear();
    m_refusal.clear();
    // -1 means no connect answer yet; onConnect() sets it.
    m_connectAnswer = -1;
    QElapsedTimer elapsed;
    elapsed.start();
    // A host name is resolved here, blocking.
    const int result = mosquitto_connect_async(m_client, m_settings.host.toUtf8().constData(),
                                               m_settings.port, m_settings.keepAliveSeconds);
    // errno is saved before logging can change it.
    const int callErrno = errno;
    if (elapsed.elapsed() > SLOW_CONNECT_MS)
        log4cxx::Log4CxxPrintWrapper::print(
            getLogger(), log4cxx::Level::getWarn(), "connecting to %s:%d took %d ms",
            m_settings.host.toUtf8().constData(), m_settings.port, int(elapsed.elapsed()));
    if (result != MOSQ_ERR_SUCCESS) {
        // Drops the notifiers of the previous socket before waiting for the retry.
        releaseNotifiers();
        scheduleRetry(reasonFor(result, callErrno));
        return;
    }
    m_state = State::Connecting;
    releaseNotifiers();
    // Installs notifiers on the new socket and enables writing while the CONNECT packet is waiting
    // to go out.
    afterLoopCall(MOSQ_ERR_SUCCESS, 0);
}

void MqttClient::onReadable() {
    const int result = mosquitto_loop_read(m_client, 1);
    afterLoopCall(result, errno);
}

void MqttClient::onWritable() {
    // Corked, the messages of the pass leave in full segments rather than one each.
    const bool corked = m_unwritten > 1 && setCorked(true);
    const int result = mosquitto_loop_write(m_client, 1);
    const int callErrno = errno;
    // Uncorking sends out whatever is left at once.
    if (corked)
        setCorked(false);
    afterLoopCall(result, callErrno);
}

bool MqttClient::setCorked(bool corked) {
    const int socket = mosquitto_socket(m_client);
    const int value = corked ? 1 : 0;
    return socket >= 0 && ::setsockopt(socket, IPPROTO_TCP, TCP_CORK, &value, sizeof value) == 0;
}

void MqttClient::onMisc() {
    // Idle and Waiting have no socket to look after.
    if (m_state != State::Connecting && m_state != State::Connected)
        return;
    const int result = mosquitto_loop_misc(m_client);
    afterLoopCall(result, errno);
}

void MqttClient::afterLoopCall(int result, int callErrno) {
    // onConnect() stored the answer during the loop call, and 0 means accepted.
    if (m_connectAnswer == 0 && m_state == State::Connecting) {
        m_state = State::Connected;
        m_connectedSince.start();
        m_unwritten = 0;
        log4cxx::Log4CxxPrintWrapper::print(getLogger(), log4cxx::Level::getInfo(), "connected to broker %s",
                                            brokerName().toUtf8().constData());
        reportDrops(true);
        // A clean session: the broker forgot the subscriptions.
        for (const auto& [filter, qos] : std::as_const(m_subscriptions)) {
            // Each remembered filter is sent again; a failure is only logged, and the filter stays
            // remembered.
            if (!sendSubscription(filter, qos))
                log4cxx::Log4CxxPrintWrapper::print(getLogger(), log4cxx::Level::getError(), "%s",
                                                    m_errorString.toUtf8().constData());
        }
        Q_EMIT connected();
        if (!m_queue->isEmpty())
            m_replayTimer.start();
    } else if (m_connectAnswer > 0 && m_refusal.isEmpty()) {
        // The refusal is recorded once per attempt. Its text comes from the CONNACK codes of MQTT
        // 3.1.1 or the MQTT 5 reason codes.
        m_refusal = QString::fromUtf8(m_settings.mqtt311 ? mosquitto_connack_string(m_connectAnswer)
                                                         : mosquitto_reason_string(m_connectAnswer));
        if (m_refusedLog.admit(getLogger(), log4cxx::Level::getError()))
            log4cxx::Log4CxxPrintWrapper::print(getLogger(), log4cxx::Level::getError(),
                                                "broker refused the connection: %s",
                                                m_refusal.toUtf8().constData());
    }
    m_connectAnswer = -1;
    // Handlers run before the checks below and may stop the client, which is why m_client is
    // tested again.
    deliverReceived();
    // Nothing to watch: the client has stopped, or a retry is already scheduled.
    if (!m_client || m_state == State::Idle || m_state == State::Waiting)
        return;
    const int socket = mosquitto_socket(m_client);
    if (socket < 0 || result != MOSQ_ERR_SUCCESS) {
        // A closed socket or a failing call ends the connection. The reason is the refusal if
        // there was one, otherwise reasonFor() of the failing result or, after a clean call, of
        // the broker's disconnect reason.
        connectionEnded(m_refusal.isEmpty()
                            ? reasonFor(result != MOSQ_ERR_SUCCESS ? result : m_disconnectReason, callErrno)
                            : m_refusal);
        return;
    }
    // A new connection brings a new socket, possibly with the number of the old one.
    if (!m_readNotifier || socket != m_socket) {
        // connectToBroker() releases the notifiers before every attempt, so a reused socket number
        // still gets fresh ones.
        releaseNotifiers();
        m_socket = socket;
        m_readNotifier = new QSocketNotifier(socket, QSocketNotifier::Read, this);
        m_writeNotifier = new QSocketNotifier(socket, QSocketNotifier::Write, this);
        connect(m_readNotifier, &QSocketNotifier::activated, this, &MqttClient::onReadable);
        connect(m_writeNotifier, &QSocketNotifier::activated, this, &MqttClient::onWritable);
    }
    // Enabled only while the library has output, since a writable socket would otherwise fire on
    // every pass.
    m_writeNotifier->setEnabled(mosquitto_want_write(m_client));
}

void MqttClient::connectionEnded(const QString& reason) {
    const bool wasConnected = m_state == State::Connected;
    releaseNotifiers();
    m_unwritten = 0;
    m_replayTimer.stop();
    if (wasConnected) {
        log4cxx::Log4CxxPrintWrapper::print(getLogger(), log4cxx::Level::getWarn(),
                                            "connection to broker %s lost: %s",
                                            brokerName().toUtf8().constData(), reason.toUtf8().constData());
        // A connection that lasted BACKOFF_RESET_MS starts the backoff over; one that ended sooner
        // keeps the grown delay.
        if (m_connectedSince.elapsed() >= BACKOFF_RESET_MS)
            m_nextRetryMs = FIRST_RETRY_MS;
        Q_EMIT disconnected(reason);
    }
    // A lost connection was logged above, so the empty reason suppresses the unreachable warning.
    scheduleRetry(wasConnected ? QString() : reason);
}

// reason: why the attempt failed; empty after a lost connection, which was reported already.
void MqttClient::scheduleRetry(const QString& reason) {
    m_state = State::Waiting;
    // The jitter lies in 0.8..1.2. For example, with m_nextRetryMs at 1000 the delay is 800 to
    // 1200 ms and the next value is 2000, capped at MAX_RETRY_MS.
    const double jitter = 0.8 + 0.4 * QRandomGenerator::global()->generateDouble();
    m_retryDelayMs = int(m_nextRetryMs * jitter);
    m_nextRetryMs = std::min(2 * m_nextRetryMs, MAX_RETRY_MS);
    // Refusals are logged in afterLoopCall() instead.
    if (!reason.isEmpty() && m_refusal.isEmpty() &&
        m_unreachableLog.admit(getLogger(), log4cxx::Level::getWarn()))
        log4cxx::Log4CxxPrintWrapper::print(
            getLogger(), log4cxx::Level::getWarn(), "broker %s unreachable: %s - retrying in %d ms",
            brokerName().toUtf8().constData(), reason.toUtf8().constData(), m_retryDelayMs);
    m_retryTimer.start(m_retryDelayMs);
}

void MqttClient::replay() {
    // At most REPLAY_BATCH messages per pass, so the event loop keeps turning between batches.
    for (int i = 0;
         i < REPLAY_BATCH && isConnected() && !m_queue->isEmpty() && m_unwritten < m_settings.maxUnwritten;
         ++i)
        send(m_queue->dequeue());
    // What is left follows in the next pass, or once libmosquitto has written enough.
    if (isConnected() && !m_queue->isEmpty() && m_unwritten < m_settings.maxUnwritten)
        m_replayTimer.start();
}

bool MqttClient::send(const OutgoingMessage& message) {
    // Counted first: a QoS 0 message written at once is reported written within the call.
    ++m_unwritten;
    mosquitto_property* properties = nullptr;
    // Correlation data is an MQTT 5 property and is not sent on 3.1.1. It is cut to 65535 bytes,
    // the most its 16-bit length can hold.
    if (!message.correlationData.isEmpty() && !m_settings.mqtt311)
        mosquitto_property_add_binary(
            &properties, MQTT_PROP_CORRELATION_DATA, message.correlationData.constData(),
            uint16_t(std::min<qsizetype>(message.correlationData.size(), UINT16_MAX)));
    // With a log callback, libmosquitto formats a DEBUG line for every publish: wanted only at DEBUG.
    const bool quiet = !getLogger()->isDebugEnabled();
    if (quiet)
        mosquitto_log_callback_set(m_client, nullptr);
    const int result =
        mosquitto_publish_v5(m_client, nullptr, message.topic.constData(), int(message.payload.size()),
                             message.payload.constData(), message.qos, message.retain, properties);
    if (quiet)
        mosquitto_log_callback_set(m_client, &MqttClient::onLog);
    // The properties are freed here once the publish call returns.
    mosquitto_property_free_all(&properties);
    if (result != MOSQ_ERR_SUCCESS) {
        // Takes back the count made before the call.
        m_unwritten = std::max(m_unwritten - 1, 0);
        ++m_refused;
        if (m_notPublishedLog.admit(getLogger(), log4cxx::Level::getWarn()))
            log4cxx::Log4CxxPrintWrapper::print(getLogger(), log4cxx::Level::getWarn(),
                                                "message on %s not published: %s", message.topic.constData(),
                                                mosquitto_strerror(result));
        return false;
    }
    ++m_published;
    if (m_writeNotifier)
        m_writeNotifier->setEnabled(mosquitto_want_write(m_client));
    return true;
}

void MqttClient::deliverReceived() {
    // The list is taken out first: a handler that calls into the library appends to a fresh list,
    // and a handler that stops the client ends delivery.
    const QList<Received> received = std::exchange(m_received, {});
    for (const Received& message : received) {
        Q_EMIT messageReceived(message.topic, message.payload, message.responseTopic,
                               message.correlationData);
        if (!m_client)
            return;
    }
}

void MqttClient::reportDrops(bool force) {
    const quint64 dropped = m_queue->dropped();
    if (dropped == m_droppedReported)
        return;
    // Outside a forced report at connect, one report per DROP_REPORT_INTERVAL_MS at most.
    if (!force && m_lastDropReport.isValid() && m_lastDropReport.elapsed() < DROP_REPORT_INTERVAL_MS)
        return;
    log4cxx::Log4CxxPrintWrapper::print(getLogger(), log4cxx::Level::getWarn(),
                                        "%d messages dropped while the broker was away (buffer %d)",
                                        int(dropped - m_droppedReported), int(m_queue->maxMessages()));
    m_droppedReported = dropped;
    m_lastDropReport.start();
}

void MqttClient::releaseNotifiers() {
    for (QSocketNotifier** notifier : {&m_readNotifier, &m_writeNotifier}) {
        if (*notifier) {
            (*notifier)->setEnabled(false);
            (*notifier)->deleteLater();
            *notifier = nullptr;
        }
    }
    m_socket = -1;
}

QString MqttClient::reasonFor(int result, int callErrno) const {
    // The library's own logged error comes first, then the saved errno for MOSQ_ERR_ERRNO, then
    // the library's text for the code.
    if (!m_libraryError.isEmpty())
        return m_libraryError;
    if (result == MOSQ_ERR_ERRNO)
        return QString::fromLocal8Bit(std::strerror(callErrno));
    return QString::fromUtf8(mosquitto_strerror(result));
}

QString MqttClient::brokerName() const {
    return QStringLiteral("%1:%2").arg(m_settings.host).arg(m_settings.port);
}

void MqttClient::onConnect(mosquitto*, void* self, int reasonCode, int, const mqtt5__property*) {
    // Runs inside a loop call and only stores the answer for afterLoopCall().
    static_cast<MqttClient*>(self)->m_connectAnswer = reasonCode;
}

void MqttClient::onDisconnect(mosquitto*, void* self, int reasonCode, const mqtt5__property*) {
    static_cast<MqttClient*>(self)->m_disconnectReason = reasonCode;
}

void MqttClient::onPublish(mosquitto*, void* self, int, int, const mqtt5__property*) {
    auto* client = static_cast<MqttClient*>(self);
    // One message has been written (QoS 0) or acknowledged (QoS 1 and 2), which may make room for
    // the queue to replay.
    client->m_unwritten = std::max(client->m_unwritten - 1, 0);
    if (client->isConnected() && !client->m_queue->isEmpty() && !client->m_replayTimer.isActive())
        client->m_replayTimer.start();
}

void MqttClient::onMessage(mosquitto*, void* self, const mosquitto_message* message,
                           const mqtt5__property* properties) {
    Received received;
    received.topic = message->topic;
    received.payload = QByteArray(static_cast<const char*>(message->payload), message->payloadlen);
    char* responseTopic = nullptr;
    // The library allocates the returned copies, and they are freed with free().
    if (mosquitto_property_read_string(properties, MQTT_PROP_RESPONSE_TOPIC, &responseTopic, false)) {
        received.responseTopic = responseTopic;
        std::free(responseTopic);
    }
    void* correlationData = nullptr;
    uint16_t length = 0;
    if (mosquitto_property_read_binary(properties, MQTT_PROP_CORRELATION_DATA, &correlationData, &length,
                                       false)) {
        received.correlationData = QByteArray(static_cast<const char*>(correlationData), length);
        std::free(correlationData);
    }
    // Collected here and delivered by afterLoopCall() after the loop call has returned.
    static_cast<MqttClient*>(self)->m_received.append(std::move(received));
}

// libmosquitto's own errors (OpenSSL's among them) say best why a connection failed.
void MqttClient::onLog(mosquitto*, void* self, int level, const char* text) {
    auto* client = static_cast<MqttClient*>(self);
    // The first error of an attempt is kept; connectToBroker() clears it before the next one.
    if (level == MOSQ_LOG_ERR && client->m_libraryError.isEmpty())
        client->m_libraryError = QString::fromUtf8(text);
    log4cxx::Log4CxxPrintWrapper::print(getLogger(), log4cxx::Level::getDebug(), "libmosquitto: %s", text);
}

} // namespace quorix::Bridge
