/*
 * Receives commands on per-unit command topics, checks them, runs them on the unit's device and
 * answers each with one JSON reply. received() takes the unit id from the topic and looks up its
 * device. authorise() parses the command, compares its HMAC-SHA256 under the shared key, checks
 * its time window and rejects a repeated id. execute() connects to the device's answer signal,
 * sends the request and starts a timeout. Each unit has at most one pending command in m_pending,
 * and finish() ends it on an answer, an error or the timeout. finish() and refuse() both end in
 * reply(), which publishes at QoS 1.
 */
#include "bridge/CommandHandler.h"

#include "bridge/MqttClient.h"
#include "bridge/TopicScheme.h"
#include "bridge/UnitPublisher.h"

#include "balancing/BalancingApplication.h"
#include "datamonitoring/DataMonitoringApplication.h"
#include "device/Device.h"
#include "logtap/Log4CxxPrintWrapper.h"

#include <QDateTime>
#include <QMessageAuthenticationCode>

#include <cstdlib>

namespace quorix::Bridge {

using Application::Device;

namespace {

const char* const NOT_AUTHORISED = "not authorised";
const char* const NOT_CONNECTED = "unit not connected";
const char* const REFUSED = "unit refused the command";
const char* const OK = "ok";

// A message without a header counts as no error.
bool isErrorResponse(const QX5200Protocol::CProtocolMessage& message) {
    const communication::MessageHeader* header = message.headerData();
    return header && header->isErrorResponse();
}

// Compares without stopping at the first difference.
bool sameBytes(const QByteArray& a, const QByteArray& b) {
    // Only a length mismatch returns early. Otherwise every byte is XORed into difference, so the
    // loop runs the full length whatever the contents.
    if (a.size() != b.size())
        return false;
    unsigned char difference = 0;
    for (qsizetype i = 0; i < a.size(); ++i)
        difference |= uchar(a[i] ^ b[i]);
    return difference == 0;
}

} // namespace

// The command a unit is busy with.
struct CommandHandler::Pending {
    Command command;
    QByteArray replyTopic;
    QByteArray correlationData;
    // Holds a reference to the device for as long as the command is pending.
    QSharedPointer<Device> device;
    // Connections to the device's answer signals, cut in finish() or in the destructor.
    QList<QMetaObject::Connection> connections;
    // Parented to the handler and deleted later by finish(). It stays null when execute() fails
    // before the request goes out.
    QTimer* timeout = nullptr;
    // Set by an answer handler just before finish(ok). It writes the members of the "result"
    // object, and when it is empty that object stays empty.
    std::function<void(PayloadWriter&)> result;
};

CommandHandler::CommandHandler(const TopicScheme& topics, MqttClient& client, QByteArray key,
                               DeviceLookup devices, QObject* parent)
    : QObject(parent)
    , m_topics(topics)
    , m_client(client)
    , m_key(std::move(key))
    , m_devices(std::move(devices))
    , m_clock([] { return QDateTime::currentMSecsSinceEpoch(); }) {
    // Every message the client receives comes here; received() drops topics that are not command
    // topics.
    connect(&m_client, &MqttClient::messageReceived, this, &CommandHandler::received);
}

CommandHandler::~CommandHandler() {
    // Commands still pending get no reply: their answer connections are cut and nothing is
    // published.
    for (const std::shared_ptr<Pending>& pending : std::as_const(m_pending)) {
        for (const QMetaObject::Connection& connection : pending->connections)
            disconnect(connection);
    }
}

const log4cxx::LoggerPtr& CommandHandler::getLogger() {
    static const log4cxx::LoggerPtr logger = log4cxx::Logger::getLogger("quorix.Bridge.CommandHandler");
    return logger;
}

bool CommandHandler::start() {
    // QoS 1 subscription on the scheme's command filter. The result is false when the client
    // refuses the filter.
    return m_client.subscribe(m_topics.commandFilter(), 1);
}

// The order is parse, code, time, then id. An id is remembered only after the code and time checks
// pass, so a command that fails them takes no room in m_seen.
const char* CommandHandler::authorise(const QByteArray& unitId, const QByteArray& payload, Command* command) {
    if (const char* error = Command::parse(payload, command))
        return error;
    const QByteArray expected =
        QMessageAuthenticationCode::hash(command->signedText(unitId), m_key, QCryptographicHash::Sha256);
    if (!sameBytes(expected, command->auth))
        return NOT_AUTHORISED;
    const qint64 now = m_clock();
    // The command's time may lie up to TIME_WINDOW_MS before or after the handler's clock.
    if (std::llabs(now - command->timeMs) > TIME_WINDOW_MS)
        return NOT_AUTHORISED;
    return rememberId(command->id, now);
}

const char* CommandHandler::rememberId(const QString& id, qint64 now) {
    // A command is in time for the window on either side of its time, so an id is kept for both.
    while (!m_seenOrder.empty() && m_seenOrder.front().first < now - 2 * TIME_WINDOW_MS) {
        m_seen.remove(m_seenOrder.front().second);
        m_seenOrder.pop_front();
    }
    if (m_seen.contains(id))
        return NOT_AUTHORISED;
    // When the set is full, a new id is refused rather than evicting an id still inside its
    // window, which would let that id be accepted again.
    if (m_seen.size() >= MAX_REMEMBERED_IDS)
        return "busy";
    m_seen.insert(id);
    m_seenOrder.emplace_back(now, id);
    return nullptr;
}

void CommandHandler::received(const QByteArray& topic, const QByteArray& payload,
                              const QByteArray& responseTopic, const QByteArray& correlationData) {
    // "<plant root>/<unit>/command"
    const QByteArray suffix = "/command";
    // With an empty unit the topic reads "<root>//command", and chopping "/command" leaves
    // "<root>/", the part in front of every unit id.
    QByteArray prefix = m_topics.unitTopic(QByteArray(), TopicScheme::UnitTopic::Command);
    prefix.chop(suffix.size());
    if (!topic.startsWith(prefix) || !topic.endsWith(suffix))
        return;
    // For example, "<root>/u7/command" gives the unit id "u7".
    const QByteArray unitId = topic.mid(prefix.size(), topic.size() - prefix.size() - suffix.size());
    // An id containing '/' comes from a deeper topic and is never looked up.
    const QSharedPointer<Device> device = unitId.contains('/') ? nullptr : m_devices(unitId);
    if (!device) {
        // The warning is rate limited by m_refusedLog, so a flood of stray topics logs only some
        // lines.
        if (m_refusedLog.admit(getLogger(), log4cxx::Level::getWarn()))
            log4cxx::Log4CxxPrintWrapper::print(getLogger(), log4cxx::Level::getWarn(),
                                                "command on %s for no known unit ignored", topic.constData());
        return;
    }
    const QByteArray replyTopic =
        responseTopic.isEmpty() ? m_topics.unitTopic(unitId, TopicScheme::UnitTopic::Reply) : responseTopic;
    Command command;
    if (const char* error = authorise(unitId, payload, &command)) {
        // When parsing failed, command.id is still empty, so the reply carries a null id.
        refuse(unitId, command.id, error, replyTopic, correlationData);
        return;
    }
    // Checked after authorisation, so a valid command refused as busy has still used up its id.
    if (m_pending.contains(unitId)) {
        refuse(unitId, command.id, "busy", replyTopic, correlationData);
        return;
    }
    auto pending = std::make_shared<Pending>();
    pending->command = command;
    pending->replyTopic = replyTopic;
    pending->correlationData = correlationData;
    pending->device = device;
    // Inserted before execute() because finish() and the answer handlers find the command through
    // m_pending.
    m_pending.insert(unitId, pending);
    if (const char* error = execute(unitId, command, *pending))
        finish(unitId, false, error);
}

const char* CommandHandler::execute(const QByteArray& unitId, const Command& command, Pending& pending) {
    Device* device = pending.device.get();
    const int argument = command.argument;
    if (command.action == Command::Action::SwitchSet) {
        if (!device->hasBalancingFunction())
            return "unit has no balancing function";
        if (!device->isConnected())
            return NOT_CONNECTED;
        Application::BalancingApplication* balancing = device->balancing();
        // The handler is connected before the request goes out. An answer for another set number
        // is ignored and the command keeps waiting.
        pending.connections.append(
            connect(balancing, &Application::BalancingApplication::setValueReceived, this,
                    [this, unitId, argument](const common_messages::balancing::CSet& set) {
                        if (isErrorResponse(set)) {
                            finish(unitId, false, REFUSED);
                        } else if (set.getSetNumber() == argument) {
                            const QString name = set.getSetName();
                            // The entry exists here because finish() cuts this connection when it
                            // takes the entry.
                            m_pending[unitId]->result = [argument, name](PayloadWriter& w) {
                                w.value("set", argument);
                                w.value("name", QStringView(name));
                            };
                            finish(unitId, true, nullptr);
                        }
                    }));
        // The cast is exact because parse() limited switch-set to 1..255.
        if (!balancing->switchActiveSet(quint8(argument)))
            return NOT_CONNECTED;
    } else {
        if (argument != 1 && argument != 2)
            return "no such module";
        if (!device->isConnected())
            return NOT_CONNECTED;
        const bool start = command.action == Command::Action::StartSupervision;
        // Modules 1 and 2 become the enum values 0 and 1.
        const auto module = Application::Enums::MonitoringModule(argument - 1);
        Application::DataMonitoringApplication* monitoring = device->dataMonitoring();
        // The last known status is changed for this module only, and that copy is sent. A false
        // from the setter refuses the command without sending anything.
        common_messages::monitoring::CMonitoringStatus status = monitoring->getCachedStatus();
        if (start ? !status.setSupervisionStarted(module) : !status.setStarted(module, false))
            return REFUSED;
        pending.connections.append(
            connect(monitoring, &Application::DataMonitoringApplication::statusReceived, this,
                    [this, unitId, argument, start,
                     module](const common_messages::monitoring::CMonitoringStatus& answer) {
                        if (isErrorResponse(answer)) {
                            finish(unitId, false, REFUSED);
                        } else if (answer.isStarted(module) == start) {
                            m_pending[unitId]->result = [argument, start](PayloadWriter& w) {
                                w.value("module", argument);
                                w.value("started", start);
                            };
                            finish(unitId, true, nullptr);
                        }
                    }));
        if (!monitoring->sendStatus(status))
            return NOT_CONNECTED;
    }
    // The timer is created only after the request went out, so on every early return
    // pending.timeout stays null.
    pending.timeout = new QTimer(this);
    pending.timeout->setSingleShot(true);
    connect(pending.timeout, &QTimer::timeout, this,
            [this, unitId] { finish(unitId, false, "no answer from the unit within 5 s"); });
    pending.timeout->start(ANSWER_TIMEOUT_MS);
    return nullptr;
}

void CommandHandler::finish(const QByteArray& unitId, bool ok, const char* error) {
    // take() makes later calls for the same unit do nothing, such as a timeout that fires in the
    // same pass as the answer.
    const std::shared_ptr<Pending> pending = m_pending.take(unitId);
    if (!pending)
        return;
    for (const QMetaObject::Connection& connection : pending->connections)
        disconnect(connection);
    if (pending->timeout)
        pending->timeout->deleteLater();
    const Command& command = pending->command;
    log4cxx::Log4CxxPrintWrapper::print(getLogger(), log4cxx::Level::getInfo(), "command %s (%s) for %s: %s",
                                        qPrintable(command.id), Command::actionName(command.action),
                                        unitId.constData(), ok ? OK : error);
    // result is empty for failures, and the reply then carries the error text.
    reply(command.id, ok, error, pending->replyTopic, pending->correlationData, pending->result);
}

void CommandHandler::refuse(const QByteArray& unitId, const QString& id, const char* error,
                            const QByteArray& replyTopic, const QByteArray& correlationData) {
    // A fixed one-second window per unit; a clock that moved backwards also restarts it. Once
    // REFUSALS_PER_SECOND replies have gone out in a window, further refusals in that window are
    // dropped without a reply or a log line.
    UnitLimit& limit = m_refusalLimits[unitId];
    const qint64 now = m_clock();
    if (now - limit.windowStart >= 1000 || now < limit.windowStart) {
        limit.windowStart = now;
        limit.refusals = 0;
    }
    if (++limit.refusals > REFUSALS_PER_SECOND)
        return;
    if (m_refusedLog.admit(getLogger(), log4cxx::Level::getWarn()))
        log4cxx::Log4CxxPrintWrapper::print(
            getLogger(), log4cxx::Level::getWarn(), "command %s for %s refused: %s",
            qPrintable(id.left(Command::MAX_ID_LENGTH)), unitId.constData(), error);
    reply(id, false, error, replyTopic, correlationData, {});
}

void CommandHandler::reply(const QString& id, bool ok, const char* error, const QByteArray& replyTopic,
                           const QByteArray& correlationData,
                           const std::function<void(PayloadWriter&)>& result) {
    // One writer is reused for every reply, and begin() starts a fresh payload.
    m_writer.begin();
    m_writer.value("schema", UnitPublisher::SCHEMA);
    if (id.isEmpty())
        m_writer.null("id");
    else
        m_writer.value("id", QStringView(id).left(Command::MAX_ID_LENGTH));
    m_writer.value("ok", ok);
    if (ok) {
        m_writer.beginObject("result");
        if (result)
            result(m_writer);
        m_writer.endObject();
    } else {
        m_writer.value("error", error);
    }
    // Published at QoS 1 and not retained. The request's correlation data is echoed so the
    // requester can match the reply.
    m_client.publish({replyTopic, m_writer.finish(), 1, false, correlationData});
}

} // namespace quorix::Bridge
