/*
 * Exercises MqttClient against a real mosquitto broker, which each test starts on its own loopback
 * address. The tests cover delivery, the will, reconnection, resubscription, buffering while the
 * broker is down, login refusal and TLS. An MqttProbe acts as a second, independent MQTT client
 * that subscribes and publishes to show what the broker passes on, while the broker's own log
 * lines show what the client under test sent. The client's log output goes to the memory appender
 * set up in init, so tests can assert exact levels and messages. settingsFor and brokerName build
 * the connection settings and the host:port text that those messages contain.
 */
#include "bridge/MqttClient.h"

#include "testsupport/LoopbackBlock.h"
#include "testsupport/MemoryAppender.h"
#include "testsupport/MosquittoBroker.h"
#include "testsupport/MqttProbe.h"

#include <QSignalSpy>
#include <QSocketNotifier>
#include <QTest>

#include <sys/socket.h>

using quorix::Bridge::MqttClient;
using quorix::Bridge::OutgoingMessage;
using quorix::testsupport::LoopbackBlock;
using quorix::testsupport::MosquittoBroker;
using quorix::testsupport::MqttProbe;

namespace {

// The logger the client writes under; log assertions and the refusal count filter on it.
const char* const LOGGER = "quorix.Bridge.MqttClient";
// Used as the client id so that broker log lines can be attributed to the client under test rather
// than to the probes.
const char* const CLIENT_ID = "quorix-bridge-test";

// The topics of the messages the broker received from the client under test, in its order.
QStringList receivedTopics(const MosquittoBroker& broker) {
    QStringList topics;
    // For a matching line whose first single-quoted text after this prefix is 'seq/10', the topic
    // taken is seq/10; lines from the probes carry other ids and are skipped.
    const QString prefix = QStringLiteral("Received PUBLISH from %1 ").arg(QLatin1String(CLIENT_ID));
    for (const QString& line : broker.logLines()) {
        const qsizetype at = line.indexOf(prefix);
        if (at < 0)
            continue;
        const qsizetype open = line.indexOf(u'\'', at);
        topics.append(line.mid(open + 1, line.indexOf(u'\'', open + 1) - open - 1));
    }
    return topics;
}

MqttProbe::Options probeOptions(const MosquittoBroker& broker, bool tls = false) {
    MqttProbe::Options options;
    options.address = broker.address();
    options.port = tls ? broker.tlsPort() : broker.port();
    if (tls)
        options.caFile = broker.caFile();
    return options;
}

} // namespace

// MqttClient against a real mosquitto broker on this test's loopback addresses.
class tst_MqttClient : public QObject {
    Q_OBJECT

private Q_SLOTS:
    // Runs before every test function and data row, so m_log is the appender for the current one,
    // capturing INFO and above.
    void init() { m_log = quorix::testsupport::configureQuietLogging(log4cxx::Level::getInfo()); }

    // QoS 0 and 1, retained or not, arrive as published; a later subscriber gets the retained one.
    void publishes() {
        MosquittoBroker broker(LoopbackBlock::forThisTest().address(1));
        QVERIFY2(broker.start(), qPrintable(broker.errorString()));
        MqttProbe probe(QStringLiteral("probe"));
        QVERIFY2(probe.connectTo(probeOptions(broker)), qPrintable(probe.errorString()));
        QVERIFY2(probe.subscribe("t/#"), qPrintable(probe.errorString()));

        MqttClient client;
        QSignalSpy connected(&client, &MqttClient::connected);
        MqttClient::Settings settings = settingsFor(broker);
        // The will is registered, but the test ends with a clean stop, so the will must never be
        // published.
        settings.will = {"t/will", "gone", 1, false};
        QVERIFY2(client.start(settings), qPrintable(client.errorString()));
        QTRY_COMPARE_WITH_TIMEOUT(connected.size(), 1, 10000);
        QVERIFY(m_log->contains("INFO", LOGGER, "connected to broker " + brokerName(broker)));
        // publish queues the message and returns nothing, while publishNow reports whether the
        // message was handed over; both count in published().
        client.publish({"t/qos0", "zero", 0, false});
        QVERIFY(client.publishNow({"t/qos1", "one", 1, true}));
        MqttProbe::Message message;
        QVERIFY(probe.waitFor("t/qos0", {}, 5000, &message));
        QCOMPARE(message.payload, "zero");
        QCOMPARE(message.qos, 0);
        QVERIFY(probe.waitFor("t/qos1", {}, 5000, &message));
        QCOMPARE(message.payload, "one");
        QCOMPARE(message.qos, 1);
        QCOMPARE(client.published(), quint64(2));
        // QTRY polls because unwritten() only reaches zero some time after publishing.
        QTRY_COMPARE(client.unwritten(), 0);

        MqttProbe late(QStringLiteral("late"));
        QVERIFY2(late.connectTo(probeOptions(broker)), qPrintable(late.errorString()));
        QVERIFY2(late.subscribe("t/#"), qPrintable(late.errorString()));
        // Only the retained QoS 1 message is replayed, flagged retain, to a subscriber that
        // arrives later.
        QVERIFY(late.waitFor(
            "t/qos1", [](const MqttProbe::Message& m) { return m.retain; }, 5000));
        QVERIFY(late.messages("t/qos0").isEmpty());

        // A clean stop: the broker discards the will, and nothing is published any more.
        client.stop();
        // After stop the client reports itself disconnected and publishNow refuses; the one-second
        // wait shows the broker was left no will to publish.
        QVERIFY(!client.isConnected());
        QVERIFY(!client.publishNow({"t/after", "x", 1, false}));
        QVERIFY(!probe.waitFor("t/will", {}, 1000));
        QVERIFY(probe.messages("t/after").isEmpty());
    }

    // A connection that breaks without a goodbye: the broker publishes the will, the client reports the
    // loss, connects again and announces it.
    void willAndReconnect() {
        MosquittoBroker broker(LoopbackBlock::forThisTest().address(2));
        QVERIFY2(broker.start(), qPrintable(broker.errorString()));
        MqttProbe probe(QStringLiteral("probe"));
        QVERIFY2(probe.connectTo(probeOptions(broker)), qPrintable(probe.errorString()));
        QVERIFY2(probe.subscribe("status"), qPrintable(probe.errorString()));

        MqttClient client;
        QSignalSpy connected(&client, &MqttClient::connected);
        QSignalSpy disconnected(&client, &MqttClient::disconnected);
        MqttClient::Settings settings = settingsFor(broker);
        settings.will = {"status", "offline", 1, true};
        QVERIFY2(client.start(settings), qPrintable(client.errorString()));
        QTRY_COMPARE_WITH_TIMEOUT(connected.size(), 1, 10000);
        QVERIFY(client.publishNow({"status", "online", 1, true}));
        QVERIFY(probe.waitFor(
            "status", [](const MqttProbe::Message& m) { return m.payload == "online"; }, 5000));

        // The client's socket notifier exposes its socket descriptor; shutting that down at the OS
        // level breaks the connection without an MQTT goodbye, which is what makes the broker
        // publish the will.
        const auto* notifier = client.findChild<QSocketNotifier*>();
        QVERIFY(notifier);
        QCOMPARE(::shutdown(int(notifier->socket()), SHUT_RDWR), 0);
        QVERIFY(probe.waitFor(
            "status", [](const MqttProbe::Message& m) { return m.payload == "offline"; }, 5000));
        // The loss is reported once, and the client reconnects on its own, so connected is raised
        // a second time.
        QTRY_COMPARE_WITH_TIMEOUT(disconnected.size(), 1, 5000);
        QTRY_COMPARE_WITH_TIMEOUT(connected.size(), 2, 10000);
        QVERIFY(client.isConnected());

        // The broker restarted on its port: connected again.
        QVERIFY2(broker.restart(), qPrintable(broker.errorString()));
        // The broker restart drops the connection again: a second disconnected, then a third
        // connected.
        QTRY_COMPARE_WITH_TIMEOUT(disconnected.size(), 2, 5000);
        QTRY_COMPARE_WITH_TIMEOUT(connected.size(), 3, 10000);
        const std::string lost = "connection to broker " + brokerName(broker) + " lost: ";
        bool found = false;
        for (const auto& event : m_log->events())
            found = found || (event.level == "WARN" && event.message.rfind(lost, 0) == 0);
        QVERIFY2(found, m_log->dump().c_str());
    }

    // Subscriptions made before the connection and renewed after every reconnect; MQTT 5 requests bring
    // their response topic and correlation data.
    void subscriptions() {
        MosquittoBroker broker(LoopbackBlock::forThisTest().address(7));
        QVERIFY2(broker.start(), qPrintable(broker.errorString()));
        MqttClient client;
        QSignalSpy connected(&client, &MqttClient::connected);
        QSignalSpy received(&client, &MqttClient::messageReceived);
        QVERIFY2(client.start(settingsFor(broker)), qPrintable(client.errorString()));
        // Rejected because in MQTT the multi-level wildcard # may only be the last level of a
        // filter.
        QVERIFY(!client.subscribe("cmd/#/x", 1));
        // Accepted before any connection exists; the broker still has to see it once the client
        // connects.
        QVERIFY2(client.subscribe("cmd/+", 1), qPrintable(client.errorString()));
        QTRY_COMPARE_WITH_TIMEOUT(connected.size(), 1, 10000);

        for (int round = 0; round < 2; ++round) {
            MqttProbe probe(QStringLiteral("probe"));
            QVERIFY2(probe.connectTo(probeOptions(broker)), qPrintable(probe.errorString()));
            // mosquitto logs each subscription as client id, QoS and filter. The count must exceed
            // the round number, so round 1 proves the subscription was sent again after the
            // restart.
            QTRY_VERIFY_WITH_TIMEOUT(broker.logLines().join(u'\n').count(QLatin1String(CLIENT_ID) +
                                                                         QStringLiteral(" 1 cmd/+")) > round,
                                     5000);
            // probe.publish returns the broker's reason code, 0 on success; 0x10 below is the MQTT
            // 5 code for no matching subscribers.
            QCOMPARE(probe.publish("cmd/a", "plain"), 0);
            // The correlation data contains a NUL byte and is built with an explicit length, so it
            // must arrive intact as binary.
            QCOMPARE(probe.publish("cmd/b", "request", 1, false, "answers/b", QByteArray("\0\x01id", 4)), 0);
            // No subscriber at all.
            QCOMPARE(probe.publish("other", "ignored"), 0x10);
            QTRY_COMPARE_WITH_TIMEOUT(received.size(), 2, 5000);
            // messageReceived carries topic, payload, response topic and correlation data; a plain
            // publish leaves the last two empty.
            QCOMPARE(received.at(0),
                     (QVariantList{QByteArray("cmd/a"), QByteArray("plain"), QByteArray(), QByteArray()}));
            QCOMPARE(received.at(1), (QVariantList{QByteArray("cmd/b"), QByteArray("request"),
                                                   QByteArray("answers/b"), QByteArray("\0\x01id", 4)}));
            // Cleared so that the next round again expects exactly two messages, after the restart
            // has forced a resubscription.
            received.clear();
            QVERIFY2(broker.restart(), qPrintable(broker.errorString()));
            QTRY_COMPARE_WITH_TIMEOUT(connected.size(), 2 + round, 10000);
        }
    }

    // While the broker is away (killed), messages wait in the bounded buffer (the oldest dropped and
    // counted), and after the broker's restart they reach it in order, after what connected() published.
    void bufferedAcrossRestart() {
        MosquittoBroker broker(LoopbackBlock::forThisTest().address(3));
        QVERIFY2(broker.start(), qPrintable(broker.errorString()));
        MqttClient client;
        QSignalSpy connected(&client, &MqttClient::connected);
        MqttClient::Settings settings = settingsFor(broker);
        settings.bufferMessages = 20;
        QVERIFY2(client.start(settings), qPrintable(client.errorString()));
        QTRY_COMPARE_WITH_TIMEOUT(connected.size(), 1, 10000);
        // Connected only after the first connection, so this slot runs on reconnects alone, and
        // its state message must reach the broker before the buffered ones.
        connect(&client, &MqttClient::connected, this, [&client] {
            QVERIFY(client.publishNow({"state", "current", 1, true}));
        });

        broker.kill();
        // Publishing waits until the client knows it is disconnected, so all 30 messages go to the
        // buffer.
        QTRY_VERIFY_WITH_TIMEOUT(!client.isConnected(), 5000);
        // Thirty messages into a buffer of 20: the ten oldest, seq/0 to seq/9, are dropped. QoS
        // alternates between 0 and 1.
        for (int i = 0; i < 30; ++i)
            client.publish({"seq/" + QByteArray::number(i), QByteArray::number(i), i % 2, false});
        QCOMPARE(client.buffered(), 20);
        QCOMPARE(client.dropped(), quint64(10));
        // The first drop is logged at once; the other nine are reported in one later WARN, which
        // is checked after reconnecting.
        QVERIFY(m_log->contains("WARN", LOGGER, "1 messages dropped while the broker was away (buffer 20)"));

        QVERIFY2(broker.start(), qPrintable(broker.errorString()));
        QTRY_COMPARE_WITH_TIMEOUT(connected.size(), 2, 60000);
        QTRY_COMPARE_WITH_TIMEOUT(client.buffered(), 0, 5000);
        QVERIFY2(m_log->contains("WARN", LOGGER, "9 messages dropped while the broker was away (buffer 20)"),
                 m_log->dump().c_str());
        // The order expected at the broker is the state message from the reconnect slot, then
        // seq/10 to seq/29; published() counts these 21.
        QStringList expected{QStringLiteral("state")};
        for (int i = 10; i < 30; ++i)
            expected.append(QStringLiteral("seq/%1").arg(i));
        QTRY_COMPARE_WITH_TIMEOUT(receivedTopics(broker), expected, 5000);
        QCOMPARE(client.published(), quint64(expected.size()));
    }

    // A refused login is an ERROR, and the attempts back off instead of looping.
    void refusedLogin_data() {
        QTest::addColumn<QString>("password");
        QTest::addColumn<bool>("accepted");
        QTest::newRow("right password") << "secret-1" << true;
        QTest::newRow("wrong password") << "secret-2" << false;
    }
    void refusedLogin() {
        QFETCH(QString, password);
        QFETCH(bool, accepted);

        MosquittoBroker broker(LoopbackBlock::forThisTest().address(4));
        broker.addUser(QStringLiteral("bridge"), QStringLiteral("secret-1"));
        QVERIFY2(broker.start(), qPrintable(broker.errorString()));
        MqttClient client;
        QSignalSpy connected(&client, &MqttClient::connected);
        MqttClient::Settings settings = settingsFor(broker);
        settings.username = QStringLiteral("bridge");
        settings.password = password.toUtf8();
        QVERIFY2(client.start(settings), qPrintable(client.errorString()));
        if (accepted) {
            QTRY_COMPARE_WITH_TIMEOUT(connected.size(), 1, 10000);
            return;
        }
        // Four seconds of retries against a refusing broker must give two to four refusals, each
        // an ERROR with nothing else on LOGGER, which shows backoff rather than a tight loop.
        QTest::qWait(4000);
        QCOMPARE(connected.size(), 0);
        const int refusals = m_log->count("ERROR", LOGGER, "broker refused the connection: Not authorized");
        QVERIFY2(refusals >= 2 && refusals <= 4, m_log->dump().c_str());
        QVERIFY2(m_log->countOn(LOGGER) == refusals, m_log->dump().c_str());
        // By then the retry delay has grown to at least 1600 ms.
        QVERIFY(client.retryDelayMs() >= 1600);
    }

    // TLS with the broker's CA and a certificate for its address connects; with another CA, or a
    // certificate for another address, the handshake fails with OpenSSL's reason, and the client never
    // falls back to plain TCP.
    void tls_data() {
        QTest::addColumn<bool>("rightCa");
        QTest::addColumn<bool>("rightAddress");
        QTest::addColumn<QString>("error");
        QTest::newRow("right CA") << true << true << QString();
        QTest::newRow("other CA") << false << true << "certificate verify failed";
        QTest::newRow("certificate for another address") << true << false << "host name verification failed";
    }
    void tls() {
        QFETCH(bool, rightCa);
        QFETCH(bool, rightAddress);
        QFETCH(QString, error);

        MosquittoBroker broker(LoopbackBlock::forThisTest().address(5));
        // A null address makes the certificate name the broker's own address; address 6 yields a
        // certificate for another address.
        broker.enableTls(rightAddress ? QHostAddress() : LoopbackBlock::forThisTest().address(6));
        QVERIFY2(broker.start(), qPrintable(broker.errorString()));
        MqttClient client;
        QSignalSpy connected(&client, &MqttClient::connected);
        MqttClient::Settings settings = settingsFor(broker);
        settings.port = broker.tlsPort();
        // Only caFile is the broker's CA; otherCaFile is used to make verification fail.
        settings.caFile = rightCa ? broker.caFile() : broker.otherCaFile();
        QVERIFY2(client.start(settings), qPrintable(client.errorString()));
        if (rightCa && rightAddress) {
            QTRY_COMPARE_WITH_TIMEOUT(connected.size(), 1, 10000);
            MqttProbe probe(QStringLiteral("probe"));
            QVERIFY2(probe.connectTo(probeOptions(broker, true)), qPrintable(probe.errorString()));
            QVERIFY2(probe.subscribe("t"), qPrintable(probe.errorString()));
            QVERIFY(client.publishNow({"t", "over tls", 1, false}));
            QVERIFY(probe.waitFor(
                "t", [](const MqttProbe::Message& m) { return m.payload == "over tls"; }, 5000));
            return;
        }
        // The failure is logged as a WARN that begins with the TLS port's host:port and contains
        // OpenSSL's reason text.
        const std::string unreachable = "broker " + brokerName(broker, broker.tlsPort()) + " unreachable: ";
        // The first captured event is checked, so no other message may come before the failure.
        QTRY_VERIFY_WITH_TIMEOUT(!m_log->events().empty(), 5000);
        const auto event = m_log->events().front();
        QCOMPARE(event.level, std::string("WARN"));
        QVERIFY2(event.message.rfind(unreachable, 0) == 0 &&
                     event.message.find(error.toStdString()) != std::string::npos,
                 m_log->dump().c_str());
        QTest::qWait(1000);
        QCOMPARE(connected.size(), 0);
        QVERIFY(!client.isConnected());
        // The broker log never names the client id, so no connection from the client reached it,
        // over TLS or over plain TCP.
        QVERIFY(!broker.logLines().join(u'\n').contains(QLatin1String(CLIENT_ID)));
    }

private:
    static MqttClient::Settings settingsFor(const MosquittoBroker& broker) {
        MqttClient::Settings settings;
        // Plain-TCP port; the TLS test overwrites it with tlsPort.
        settings.host = broker.address().toString();
        settings.port = broker.port();
        settings.clientId = QLatin1String(CLIENT_ID);
        return settings;
    }
    // A port of 0 means the broker's plain port; tls() passes the TLS port because that is the one
    // its log messages name.
    static std::string brokerName(const MosquittoBroker& broker, quint16 port = 0) {
        return QStringLiteral("%1:%2")
            .arg(broker.address().toString())
            .arg(port ? port : broker.port())
            .toStdString();
    }

    quorix::testsupport::MemoryAppenderPtr m_log;
};

QTEST_GUILESS_MAIN(tst_MqttClient)
#include "tst_mqttclient.moc"
