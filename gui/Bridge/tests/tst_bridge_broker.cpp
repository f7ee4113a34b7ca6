/*
 * End-to-end tests of the bridge against a mosquitto broker that each test runs itself. A test
 * starts simulated units on addresses of its loopback block, with a discovery responder, then the
 * broker. The bridge then runs either in process, from parsed options, or as the built program
 * under QProcess. MqttProbe clients subscribed to everything under the plant root watch the
 * broker, and payloads are read as JSON and compared field by field. cleanup() stops the
 * responder, the units and the broker after each test.
 */
#include "bridge/Bridge.h"
#include "bridge/TopicScheme.h"

#include "communication/MessageSubType.h"
#include "testsupport/LoopbackBlock.h"
#include "testsupport/MemoryAppender.h"
#include "testsupport/MosquittoBroker.h"
#include "testsupport/MqttProbe.h"
#include "testsupport/SearchPort.h"
#include "unitsim/BalancingModel.h"
#include "unitsim/DiscoveryResponder.h"
#include "unitsim/MonitoringModel.h"
#include "unitsim/UnitSimulator.h"

#include <QDateTime>
#include <QFile>
#include <QJsonDocument>
#include <QJsonObject>
#include <QMessageAuthenticationCode>
#include <QProcess>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>

#include <algorithm>
#include <memory>
#include <vector>

using quorix::Bridge::Bridge;
using quorix::Bridge::BridgeOptions;
using quorix::Bridge::TopicScheme;
using quorix::Simulator::DiscoveryResponder;
using quorix::Simulator::UnitProfile;
using quorix::Simulator::UnitSimulator;
using quorix::testsupport::LoopbackBlock;
using quorix::testsupport::MosquittoBroker;
using quorix::testsupport::MqttProbe;

namespace {

// One timeout for every wait on discovery, connections and messages.
constexpr int WAIT_MS = 20000;
// The root the bridge is expected to build from "--plant plant"; every topic checked below starts
// with it.
const QByteArray PLANT_ROOT = "quorix/v1/plant";

// A payload that does not parse gives an empty object, so its lookups return empty values and
// comparisons fail instead of crashing.
QJsonObject json(const QByteArray& payload) {
    return QJsonDocument::fromJson(payload).object();
}

QString text(const QJsonObject& object, const char* key) {
    return object.value(QLatin1String(key)).toString();
}

} // namespace

// The bridge end to end: simulated units found through the loopback search, a mosquitto broker of the
// test's own and a probe that watches it.
class tst_BridgeBroker : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void init() {
        // Logging is kept to warnings, and the memory appender returned here lets a test search
        // the log.
        m_log = quorix::testsupport::configureQuietLogging(log4cxx::Level::getWarn());
        QUORIX_SKIP_IF_SEARCH_PORT_BUSY();
    }
    void cleanup() {
        // The responder is reset before the units whose profiles and failure settings were handed
        // to it.
        m_responder.reset();
        m_units.clear();
        m_broker.reset();
    }

    // A probe that subscribes after the bridge published gets every unit's retained state as the unit
    // is; the bridge's status counts them; a clean stop leaves the status "stopped".
    void unitsAndStatus() {
        startUnits(3);
        startBroker();
        Bridge bridge(options());
        QVERIFY2(bridge.start(), qPrintable(bridge.errorString()));
        QTRY_COMPARE_WITH_TIMEOUT(bridge.unitCount(), 3, WAIT_MS);
        MqttProbe first(QStringLiteral("first"));
        QVERIFY(connectProbe(first));
        // This first probe confirms every state has been published before the second probe
        // subscribes, so the second can only receive them as retained messages.
        for (const auto& unit : m_units)
            QVERIFY(first.waitFor(stateTopic(unit->profile()), connected, WAIT_MS));

        MqttProbe probe(QStringLiteral("probe"));
        QVERIFY(connectProbe(probe));
        for (const auto& unit : m_units) {
            const UnitProfile& profile = unit->profile();
            MqttProbe::Message message;
            QVERIFY(probe.waitFor(stateTopic(profile), {}, WAIT_MS, &message));
            QVERIFY(message.retain);
            const QJsonObject state = json(message.payload);
            QCOMPARE(text(state, "connection"), QStringLiteral("connected"));
            QCOMPARE(text(state, "name"), profile.name);
            QCOMPARE(text(state, "mac"), profile.macAddress);
            QCOMPARE(text(state, "ip"), profile.address.toString());
            QCOMPARE(text(state, "serial"), profile.serialNumber);
            QCOMPARE(text(state, "article"), profile.articleNumber);
            // The balancing object must be present exactly when the simulated unit has balancing.
            QCOMPARE(state.contains(QLatin1String("balancing")), profile.hasBalancing());
        }
        const QByteArray statusTopic = PLANT_ROOT + "/bridge/pc1/status";
        QVERIFY(probe.waitFor(
            statusTopic,
            [](const MqttProbe::Message& message) {
                const QJsonObject status = json(message.payload);
                // The status must count all three units and name the bridge id given in options().
                return text(status, "state") == QLatin1String("online") &&
                       status.value(QLatin1String("units")) == 3 &&
                       text(status, "bridge") == QLatin1String("pc1");
            },
            WAIT_MS));

        // Without --commands nothing subscribes to the command topics.
        QVERIFY(!m_broker->logLines().join(QLatin1Char('\n')).contains(QLatin1String("/+/command")));

        // A clean stop must replace the online status with offline and the reason "stopped".
        bridge.stop();
        QVERIFY(probe.waitFor(
            statusTopic,
            [](const MqttProbe::Message& message) {
                const QJsonObject status = json(message.payload);
                return text(status, "state") == QLatin1String("offline") &&
                       text(status, "reason") == QLatin1String("stopped");
            },
            WAIT_MS));
    }

    // With --commands: a command signed with another key is refused and never reaches the unit, the right
    // one switches the unit's set and is answered once the unit shows it, its replay is refused, an MQTT 5
    // request is answered on its response topic, supervision starts, and the unit's refusal is reported.
    void commands() {
        // INFO for the command handler, so that its "ok" line can be found in the log below.
        log4cxx::Logger::getLogger("quorix.Bridge.CommandHandler")->setLevel(log4cxx::Level::getInfo());
        startUnits(1);
        UnitSimulator& unit = *m_units.front();
        QVERIFY(unit.profile().hasBalancing());
        startBroker();
        QTemporaryDir dir;
        // The shared key is 32 bytes of 0x42; the refused command below is signed with 32 bytes of
        // 'x' instead.
        const QByteArray key(32, '\x42');
        const QString keyFile = dir.filePath(QStringLiteral("key"));
        QFile file(keyFile);
        QVERIFY(file.open(QIODevice::WriteOnly) && file.write(key) == key.size());
        file.close();
        // Owner-only permissions, because the program refuses key files that others can read, as
        // startRefusals checks.
        QVERIFY(file.setPermissions(QFileDevice::ReadOwner | QFileDevice::WriteOwner));
        Bridge bridge(options({QStringLiteral("--commands"), QStringLiteral("--command-key-file"), keyFile}));
        QVERIFY2(bridge.start(), qPrintable(bridge.errorString()));
        MqttProbe probe(QStringLiteral("probe"));
        QVERIFY(connectProbe(probe));
        QVERIFY(probe.waitFor(stateTopic(unit.profile()), connected, WAIT_MS));
        const QByteArray unitId = TopicScheme::unitId(unit.profile().macAddress);
        const QByteArray commandTopic = PLANT_ROOT + '/' + unitId + "/command";
        const QByteArray replyTopic = PLANT_ROOT + '/' + unitId + "/reply";
        const auto replyTo = [](const char* id) {
            return [id](const MqttProbe::Message& message) {
                return text(json(message.payload), "id") == QLatin1String(id);
            };
        };
        // Clears what the unit has received so far, before any command is sent.
        unit.clearReceivedMessages();

        QCOMPARE(probe.publish(commandTopic, switchSet("wrong", unitId, 2, QByteArray(32, 'x'))), 0);
        MqttProbe::Message reply;
        QVERIFY(probe.waitFor(replyTopic, replyTo("wrong"), WAIT_MS, &reply));
        QCOMPARE(json(reply.payload).value(QLatin1String("ok")), false);
        QCOMPARE(text(json(reply.payload), "error"), QStringLiteral("not authorised"));
        // The refused command must leave the unit on its first set.
        QCOMPARE(unit.balancing().activeSetNumber(), 1);

        const QByteArray right = switchSet("right", unitId, 2, key);
        QCOMPARE(probe.publish(commandTopic, right), 0);
        QVERIFY(probe.waitFor(replyTopic, replyTo("right"), WAIT_MS, &reply));
        const QJsonObject answer = json(reply.payload);
        QVERIFY2(answer.value(QLatin1String("ok")) == true, reply.payload.constData());
        QCOMPARE(answer.value(QLatin1String("result"))[QLatin1String("set")], 2);
        QCOMPARE(unit.balancing().activeSetNumber(), 2);
        QVERIFY(m_log->contains("INFO", "quorix.Bridge.CommandHandler",
                                "command right (switch-set) for " + unitId.toStdString() + ": ok"));

        probe.clear();
        // The same payload again, with the same id and time, counts as a replay and must be
        // refused.
        QCOMPARE(probe.publish(commandTopic, right), 0);
        QVERIFY(probe.waitFor(replyTopic, replyTo("right"), WAIT_MS, &reply));
        QCOMPARE(text(json(reply.payload), "error"), QStringLiteral("not authorised"));

        // Sent with a response topic and correlation data, so the answer must arrive on
        // ".../app/answers" instead of the reply topic. It switches the unit back to set 1.
        QCOMPARE(probe.publish(commandTopic, switchSet("request", unitId, 1, key), 1, false,
                               PLANT_ROOT + "/app/answers", "correlation-1"),
                 0);
        QVERIFY(probe.waitFor(PLANT_ROOT + "/app/answers", replyTo("request"), WAIT_MS, &reply));
        QCOMPARE(json(reply.payload).value(QLatin1String("ok")), true);
        QCOMPARE(unit.balancing().activeSetNumber(), 1);

        QCOMPARE(probe.publish(commandTopic, signedCommand("start", unitId, "start-supervision", 1, key)), 0);
        QVERIFY(probe.waitFor(replyTopic, replyTo("start"), WAIT_MS, &reply));
        QVERIFY2(json(reply.payload).value(QLatin1String("ok")) == true, reply.payload.constData());
        QVERIFY(unit.monitoring().status().isStarted(0));

        // The simulator now answers monitoring status messages with an error, so stop-supervision
        // fails and supervision stays started.
        unit.setFaultSubType(communication::MONITORING_STATUS);
        unit.setFailureMode(quorix::Simulator::FailureMode::ErrorResponse);
        QCOMPARE(probe.publish(commandTopic, signedCommand("stop", unitId, "stop-supervision", 1, key)), 0);
        QVERIFY(probe.waitFor(replyTopic, replyTo("stop"), WAIT_MS, &reply));
        QCOMPARE(text(json(reply.payload), "error"), QStringLiteral("unit refused the command"));
        QVERIFY(unit.monitoring().status().isStarted(0));
    }

    // The broker away for a while under 20 units at 10 values a second: the buffer stays within its bound
    // and drops the oldest, counted in the status; after the restart every retained state is back and
    // each unit's buffered values arrive in their order.
    void brokerRestart() {
        // 20 units sending data every 100 ms, with values at 10 a second and a buffer of 200
        // messages, so a broker outage soon overflows the buffer.
        startUnits(20, 100);
        startBroker();
        Bridge bridge(options({QStringLiteral("--values-rate"), QStringLiteral("10"),
                               QStringLiteral("--buffer-messages"), QStringLiteral("200")}));
        QVERIFY2(bridge.start(), qPrintable(bridge.errorString()));
        MqttProbe first(QStringLiteral("first"));
        QVERIFY(connectProbe(first));
        for (const auto& unit : m_units)
            QVERIFY(first.waitFor(stateTopic(unit->profile()), connected, WAIT_MS));
        first.disconnect();

        // With the broker gone, messages go into the client's buffer.
        m_broker->kill();
        qsizetype mostBuffered = 0;
        QTimer sampler;
        // Polling every 5 ms records the highest buffer level seen, so the bound is checked
        // throughout the outage and not only at its end.
        connect(&sampler, &QTimer::timeout, this,
                [&] { mostBuffered = std::max(mostBuffered, bridge.client().buffered()); });
        sampler.start(5);
        // More than 100 drops shows that the buffer filled up and then kept dropping.
        QTRY_VERIFY_WITH_TIMEOUT(bridge.client().dropped() > 100, WAIT_MS);
        sampler.stop();
        // After the drops the buffer sits at exactly its bound of 200.
        QCOMPARE(bridge.client().buffered(), qsizetype(200));
        QVERIFY2(mostBuffered <= 200, qPrintable(QString::number(mostBuffered)));

        MqttProbe probe(QStringLiteral("probe"));
        QVERIFY2(m_broker->restart(), qPrintable(m_broker->errorString()));
        QVERIFY(connectProbe(probe));
        for (const auto& unit : m_units)
            QVERIFY(probe.waitFor(stateTopic(unit->profile()), connected, WAIT_MS));
        // The status sent after the restart must report the drops, but no more than the client has
        // counted when the check runs.
        QVERIFY(probe.waitFor(
            PLANT_ROOT + "/bridge/pc1/status",
            [&bridge](const MqttProbe::Message& message) {
                const QJsonObject status = json(message.payload);
                return status.value(QLatin1String("dropped")).toDouble() > 100 &&
                       status.value(QLatin1String("dropped")).toDouble() <= double(bridge.client().dropped());
            },
            WAIT_MS));
        // Once the buffer is empty, one more second for delivery before the values are read.
        QTRY_COMPARE_WITH_TIMEOUT(bridge.client().buffered(), qsizetype(0), WAIT_MS);
        QTest::qWait(1000);
        for (const auto& unit : m_units) {
            // Units without balancing publish no values.
            if (!unit->profile().hasBalancing())
                continue;
            const QByteArray topic =
                PLANT_ROOT + '/' + TopicScheme::unitId(unit->profile().macAddress) + "/values";
            const QList<MqttProbe::Message> values = probe.messages(topic);
            QVERIFY(!values.isEmpty());
            double previous = 0;
            // Within one unit the times must never go back, which holds only if the buffered
            // values were sent oldest first.
            for (const MqttProbe::Message& message : values) {
                const double t = json(message.payload).value(QLatin1String("t")).toDouble();
                QVERIFY2(t >= previous, message.payload.constData());
                previous = t;
            }
        }
    }

    // The program: a SIGKILL leaves the will ("connection lost"), SIGTERM the status "stopped" and exit 0.
    void program() {
        startUnits(1);
        startBroker();
        MqttProbe probe(QStringLiteral("probe"));
        QVERIFY(connectProbe(probe));
        const QByteArray statusTopic = PLANT_ROOT + "/bridge/pc1/status";
        // Builds a matcher for a status state and, when reason is not null, for a reason too.
        const auto status = [](const char* state, const char* reason) {
            return [state, reason](const MqttProbe::Message& message) {
                const QJsonObject status = json(message.payload);
                return text(status, "state") == QLatin1String(state) &&
                       (!reason || text(status, "reason") == QLatin1String(reason));
            };
        };

        QProcess bridge;
        startProgram(bridge);
        QVERIFY(probe.waitFor(statusTopic, status("online", nullptr), WAIT_MS));
        QVERIFY(probe.waitFor(stateTopic(m_units.front()->profile()), connected, WAIT_MS));
        // kill() ends the program without a clean stop, so the broker must send its will.
        bridge.kill();
        QVERIFY(bridge.waitForFinished(WAIT_MS));
        QVERIFY(probe.waitFor(statusTopic, status("offline", "connection lost"), WAIT_MS));

        // Drops the first run's messages so that the last check sees only the second run.
        probe.clear();
        startProgram(bridge);
        QVERIFY(probe.waitFor(statusTopic, status("online", nullptr), WAIT_MS));
        // terminate() asks the program to stop, and it must exit normally with code 0.
        bridge.terminate();
        QVERIFY(bridge.waitForFinished(WAIT_MS));
        QCOMPARE(bridge.exitStatus(), QProcess::NormalExit);
        QCOMPARE(bridge.exitCode(), 0);
        QVERIFY(probe.waitFor(statusTopic, status("offline", "stopped"), WAIT_MS));
        // After a clean stop, no will may arrive within half a second.
        QVERIFY(!probe.waitFor(statusTopic, status("offline", "connection lost"), 500));
    }

    // Refused starts: one line on stderr and exit code 2.
    void startRefusals_data() {
        QTest::addColumn<QStringList>("arguments");
        QTest::addColumn<QString>("error");

        const QStringList base = {QStringLiteral("--broker"), QStringLiteral("127.0.0.1")};
        QTest::newRow("plant with a level") << base + QStringList{"--plant", "a/b"} << "invalid plant";
        QTest::newRow("plant wildcard") << base + QStringList{"--plant", "#"} << "invalid plant";
        // These files are created by startRefusals() without owner-only permissions, so the
        // program must refuse them.
        QTest::newRow("readable password file")
            << base + QStringList{"--plant", "p", "--password-file", "open-password"} << "chmod 600";
        QTest::newRow("readable key file")
            << base + QStringList{"--plant", "p", "--commands", "--command-key-file", "open-key"}
            << "chmod 600";
        QTest::newRow("commands without a key")
            << base + QStringList{"--plant", "p", "--commands"} << "--commands needs --command-key-file";
    }
    void startRefusals() {
        QFETCH(QStringList, arguments);
        QFETCH(QString, error);

        QTemporaryDir dir;
        // Both files are written in the working directory with the process's default permissions,
        // 40 bytes each.
        for (const char* name : {"open-password", "open-key"}) {
            QFile file(dir.filePath(QLatin1String(name)));
            QVERIFY(file.open(QIODevice::WriteOnly) && file.write(QByteArray(40, 's')) == 40);
        }
        QProcess bridge;
        bridge.setWorkingDirectory(dir.path());
        // Relative file names in the arguments resolve in dir, the working directory set above.
        bridge.start(QStringLiteral(QUORIX_BRIDGE_PROGRAM), arguments);
        QVERIFY(bridge.waitForFinished(WAIT_MS));
        QCOMPARE(bridge.exitCode(), 2);
        const QString stderrText = QString::fromLocal8Bit(bridge.readAllStandardError());
        // Exactly one newline, so the refusal is a single line.
        QCOMPARE(stderrText.count(QLatin1Char('\n')), 1);
        QVERIFY2(stderrText.startsWith(QLatin1String("quorix-bridge: ")) && stderrText.contains(error),
                 qPrintable(stderrText));
    }

private:
    void startProgram(QProcess& bridge) {
        // The program's stderr goes to the test's own stderr.
        bridge.setProcessChannelMode(QProcess::ForwardedErrorChannel);
        bridge.start(QStringLiteral(QUORIX_BRIDGE_PROGRAM),
                     {QStringLiteral("--broker"), m_broker->address().toString(), QStringLiteral("--port"),
                      QString::number(m_broker->port()), QStringLiteral("--plant"), QStringLiteral("plant"),
                      QStringLiteral("--bridge-id"), QStringLiteral("pc1")});
        QVERIFY2(bridge.waitForStarted(WAIT_MS), qPrintable(bridge.errorString()));
    }

    // A command signed with key, timed now.
    static QByteArray signedCommand(const QByteArray& id, const QByteArray& unitId, const QByteArray& action,
                                    int argument, const QByteArray& key) {
        // The time is UTC in ISO form, to the second.
        const QByteArray time = QDateTime::currentDateTimeUtc().toString(Qt::ISODate).toUtf8();
        // HMAC-SHA256 over id, action, unit id, argument and time joined by newlines, in hex. A
        // switch to set 2 with id "right" signs "right\nswitch-set\n<unit id>\n2\n<time>".
        const QByteArray auth =
            QMessageAuthenticationCode::hash(id + '\n' + action + '\n' + unitId + '\n' +
                                                 QByteArray::number(argument) + '\n' + time,
                                             key, QCryptographicHash::Sha256)
                .toHex();
        // The argument is sent as "set" for switch-set and as "module" for every other action.
        return "{\"id\":\"" + id + "\",\"action\":\"" + action + "\",\"" +
               (action == "switch-set" ? "set" : "module") + "\":" + QByteArray::number(argument) +
               ",\"time\":\"" + time + "\",\"auth\":\"" + auth + "\"}";
    }
    static QByteArray switchSet(const QByteArray& id, const QByteArray& unitId, int set,
                                const QByteArray& key) {
        return signedCommand(id, unitId, "switch-set", set, key);
    }

    static bool connected(const MqttProbe::Message& message) {
        return text(json(message.payload), "connection") == QLatin1String("connected");
    }

    void startUnits(int count, int dataIntervalMs = 200) {
        m_responder = std::make_unique<DiscoveryResponder>();
        for (int i = 0; i < count; ++i) {
            // Each unit gets its own profile and address 10 + i of the test's block, away from the
            // broker's address 1; automatic monitoring events are off.
            UnitProfile profile = UnitProfile::forUnit(i);
            profile.address = LoopbackBlock::forThisTest().address(10 + i);
            profile.monitoringAutomaticEvents = false;
            profile.dataIntervalMs = dataIntervalMs;
            auto unit = std::make_unique<UnitSimulator>(profile);
            QVERIFY2(unit->start(), qPrintable(unit->errorString()));
            // The responder answers the loopback search for each unit and is given that unit's
            // failure settings.
            m_responder->addProfile(&unit->profile(), &unit->failures());
            m_units.push_back(std::move(unit));
        }
        QVERIFY2(m_responder->start(), qPrintable(m_responder->errorString()));
    }

    void startBroker() {
        m_broker = std::make_unique<MosquittoBroker>(LoopbackBlock::forThisTest().address(1));
        QVERIFY2(m_broker->start(), qPrintable(m_broker->errorString()));
    }

    BridgeOptions options(const QStringList& extra = {}) const {
        // Every in-process bridge uses the test's broker, plant "plant" and bridge id "pc1", with
        // any extra arguments appended; options that are refused abort the run.
        BridgeOptions options;
        const bool parsed =
            options.parse(QStringList{QStringLiteral("quorix-bridge"), QStringLiteral("--broker"),
                                      m_broker->address().toString(), QStringLiteral("--port"),
                                      QString::number(m_broker->port()), QStringLiteral("--plant"),
                                      QStringLiteral("plant"), QStringLiteral("--bridge-id"),
                                      QStringLiteral("pc1")} +
                          extra) == BridgeOptions::Outcome::Run;
        if (!parsed)
            qFatal("options refused: %s", qPrintable(options.errorString()));
        return options;
    }

    bool connectProbe(MqttProbe& probe) const {
        MqttProbe::Options options;
        options.address = m_broker->address();
        options.port = m_broker->port();
        // Subscribing to everything under the plant root lets waitFor() see states, statuses,
        // values and replies alike.
        return probe.connectTo(options) && probe.subscribe(PLANT_ROOT + "/#");
    }

    static QByteArray stateTopic(const UnitProfile& profile) {
        return PLANT_ROOT + '/' + TopicScheme::unitId(profile.macAddress) + "/state";
    }

    quorix::testsupport::MemoryAppenderPtr m_log;
    std::unique_ptr<MosquittoBroker> m_broker;
    std::vector<std::unique_ptr<UnitSimulator>> m_units;
    std::unique_ptr<DiscoveryResponder> m_responder;
};

QTEST_GUILESS_MAIN(tst_BridgeBroker)
#include "tst_bridge_broker.moc"
