/*
 * Runs the per-unit publisher end to end against a simulated unit and a private Mosquitto broker
 * on this test's loopback addresses. A Fixture wires the scheduler's due signal to publishDue and
 * the client's connected signal to publishState, then a probe subscribed to the plant records
 * everything that reaches the broker. Tests call start first, which brings up unit, broker, probe
 * and client in turn and waits until the device and the client are connected. The checks cover the
 * retained state document on changes and on broker reconnects, the rate cap on values, per-module
 * monitoring summaries and one event per limit crossing.
 */
#include "bridge/MqttClient.h"
#include "bridge/PublishScheduler.h"
#include "bridge/TopicScheme.h"
#include "bridge/UnitPublisher.h"

#include "device/Device.h"
#include "device/DeviceConnection.h"
#include "scanlet/DeviceInfo.h"
#include "testsupport/LoopbackBlock.h"
#include "testsupport/MemoryAppender.h"
#include "testsupport/MosquittoBroker.h"
#include "testsupport/MqttProbe.h"
#include "unitsim/BalancingModel.h"
#include "unitsim/MonitoringModel.h"
#include "unitsim/UnitSimulator.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QSignalSpy>
#include <QTest>

#include <memory>

using quorix::Application::Device;
using quorix::Application::DeviceConnection;
using quorix::Bridge::MqttClient;
using quorix::Bridge::PayloadWriter;
using quorix::Bridge::PublishScheduler;
using quorix::Bridge::TopicScheme;
using quorix::Bridge::UnitPublisher;
using quorix::Simulator::UnitProfile;
using quorix::Simulator::UnitSimulator;
using quorix::testsupport::LoopbackBlock;
using quorix::testsupport::MosquittoBroker;
using quorix::testsupport::MqttProbe;

namespace {

// This single timeout is used for every wait on the unit, the broker or the probe.
constexpr int WAIT_MS = 15000;

// A payload that is not a JSON object yields an empty object, so field checks on it fail rather
// than crash.
QJsonObject json(const MqttProbe::Message& message) {
    return QJsonDocument::fromJson(message.payload).object();
}

// One simulated unit, its device object connected to it, and its publisher on a client of a broker of
// the test's own, watched by a probe subscribed to the whole plant.
struct Fixture {
    // Broker and unit get distinct addresses, 1 and 20, from this test's own loopback block.
    explicit Fixture(UnitProfile unitProfile, const UnitPublisher::Rates& rates = {})
        : profile(std::move(unitProfile))
        , broker(LoopbackBlock::forThisTest().address(1))
        , probe(QStringLiteral("probe")) {
        // The address must be set before the simulator and the device info are built from the
        // profile.
        profile.address = LoopbackBlock::forThisTest().address(20);
        // The configured prefix and plant match the probe's subscription in start and the topic
        // helper below.
        topics.configure(QStringLiteral("quorix/v1"), QStringLiteral("plant"), QStringLiteral("pc1"));
        unit = std::make_unique<UnitSimulator>(profile);
        info = quorix::Scanlet::DeviceInfoPtr::create();
        info->setDeviceIP(profile.address);
        info->setDeviceName(profile.name);
        info->setMacAddress(profile.macAddress);
        info->setArticleNumber(profile.articleNumber);
        info->setBundleVersion(profile.bundleVersion);
        // The device is released with deleteLater rather than deleted outright. The destructor
        // then flushes deferred deletes so that the device is really gone before the fixture ends.
        device = QSharedPointer<Device>(new Device, &QObject::deleteLater);
        device->init(info, nullptr);
        device->findChild<DeviceConnection*>()->setReconnectDelaysForTesting(20, 160);
        // The publisher is built last because it takes the device, topics, scheduler, client and
        // writer, which are all members declared before it.
        publisher = std::make_unique<UnitPublisher>(device, topics, scheduler, client, writer, rates);
        QObject::connect(&scheduler, &PublishScheduler::due, publisher.get(), &UnitPublisher::publishDue);
        QObject::connect(&client, &MqttClient::connected, publisher.get(), &UnitPublisher::publishState);
    }
    ~Fixture() {
        // The publisher goes first, while the device, scheduler and client it was built with still
        // exist. The device is then finished and released, the client stopped, and pending
        // deferred deletes run.
        publisher.reset();
        device->done();
        device.reset();
        client.stop();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }

    // Everything running, the unit connected.
    bool start(QString* error) {
        // The parts start in dependency order: the unit, then the broker, the probe, the client,
        // and finally the device connection. The first failure reports that part's error string
        // through error.
        if (!unit->start()) {
            *error = unit->errorString();
            return false;
        }
        if (!broker.start()) {
            *error = broker.errorString();
            return false;
        }
        MqttProbe::Options options;
        options.address = broker.address();
        options.port = broker.port();
        if (!probe.connectTo(options) || !probe.subscribe("quorix/v1/plant/#")) {
            *error = probe.errorString();
            return false;
        }
        MqttClient::Settings settings;
        settings.host = broker.address().toString();
        settings.port = broker.port();
        settings.clientId = QStringLiteral("quorix-bridge-pc1");
        if (!client.start(settings)) {
            *error = client.errorString();
            return false;
        }
        device->activateDeviceConnection();
        // Events are processed while waiting, so both connections can complete within WAIT_MS.
        if (!QTest::qWaitFor([this] { return device->isConnected() && client.isConnected(); }, WAIT_MS)) {
            *error = QStringLiteral("unit or broker not connected");
            return false;
        }
        return true;
    }

    // This needs the publisher, because the unit id comes from it. An example result is
    // quorix/v1/plant/<unit id>/state.
    QByteArray topic(const char* name) const { return "quorix/v1/plant/" + publisher->unitId() + '/' + name; }

    // Waits for a state document that satisfies the predicate.
    bool waitForState(const std::function<bool(const QJsonObject&)>& predicate) {
        // Returns false if no state document satisfying the predicate arrives within WAIT_MS.
        return probe.waitFor(
            topic("state"), [&](const MqttProbe::Message& message) { return predicate(json(message)); },
            WAIT_MS);
    }

    UnitProfile profile;
    MosquittoBroker broker;
    MqttProbe probe;
    TopicScheme topics;
    PublishScheduler scheduler;
    MqttClient client;
    PayloadWriter writer;
    std::unique_ptr<UnitSimulator> unit;
    quorix::Scanlet::DeviceInfoPtr info;
    QSharedPointer<Device> device;
    std::unique_ptr<UnitPublisher> publisher;
};

UnitProfile unitProfile() {
    UnitProfile profile = UnitProfile::forUnit(0);
    // The name is set here so that stateDocument can check it in the published state.
    profile.name = QStringLiteral("Spindle 7");
    profile.monitoringAutomaticEvents = false;
    return profile;
}

} // namespace

// A unit's publisher on a real connection to a simulated unit and a real broker.
class tst_UnitPublisher : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void init() { m_log = quorix::testsupport::configureQuietLogging(log4cxx::Level::getWarn()); }

    // The retained state follows the unit: identity, a set switched on the unit's panel, connections
    // that break and the reconnect.
    void stateDocument() {
        Fixture fixture(unitProfile());
        QString error;
        QVERIFY2(fixture.start(&error), qPrintable(error));
        // The first wait is for the unit to be connected with balancing set 1 active, the starting
        // point for the set switch below.
        QVERIFY(fixture.waitForState([&](const QJsonObject& state) {
            return state.value(QLatin1String("connection")) == QLatin1String("connected") &&
                   state.value(QLatin1String("balancing"))[QLatin1String("set")][QLatin1String("number")] ==
                       1;
        }));
        const QList<MqttProbe::Message> states = fixture.probe.messages(fixture.topic("state"));
        const MqttProbe::Message last = states.last();
        // The state document is published with QoS 1.
        QCOMPARE(last.qos, 1);
        const QJsonObject state = json(last);
        QCOMPARE(state.value(QLatin1String("schema")), 1);
        QCOMPARE(state.value(QLatin1String("name")).toString(), fixture.profile.name);
        QCOMPARE(state.value(QLatin1String("mac")).toString(), fixture.profile.macAddress);
        QCOMPARE(state.value(QLatin1String("ip")).toString(), fixture.profile.address.toString());
        QCOMPARE(state.value(QLatin1String("monitoring")).toArray().size(), 2);
        QVERIFY(state.value(QLatin1String("updated")).toDouble() > 0);

        QString reason;
        // The set is switched on the unit itself, so the new number can reach the state only
        // through the device connection.
        QVERIFY2(fixture.unit->balancing().switchActiveSet(2, &reason), qPrintable(reason));
        QVERIFY(fixture.waitForState([](const QJsonObject& state) {
            return state.value(QLatin1String("balancing"))[QLatin1String("set")][QLatin1String("number")] ==
                   2;
        }));

        // Putting the unit in Drop failure mode breaks the connection, and the state must then
        // report it as "broken".
        fixture.unit->setFailureMode(quorix::Simulator::FailureMode::Drop);
        QVERIFY(fixture.waitForState([](const QJsonObject& state) {
            return state.value(QLatin1String("connection")) == QLatin1String("broken");
        }));
        // The probe is cleared so the wait that follows looks for a "connected" document published
        // after the resume.
        fixture.probe.clear();
        fixture.unit->resume();
        QVERIFY(fixture.waitForState([](const QJsonObject& state) {
            return state.value(QLatin1String("connection")) == QLatin1String("connected");
        }));
    }

    // Nothing changed, nothing published; a reconnect to the broker publishes the state again.
    void stateOnlyOnChange() {
        Fixture fixture(unitProfile());
        QString error;
        QVERIFY2(fixture.start(&error), qPrintable(error));
        QVERIFY(fixture.waitForState([](const QJsonObject& state) {
            return state.value(QLatin1String("connection")) == QLatin1String("connected");
        }));
        // After 1.5 s of settling, the count of state documents is taken. It must not grow over
        // the next 1.5 s with nothing changing.
        QTest::qWait(1500);
        const qsizetype published = fixture.probe.messages(fixture.topic("state")).size();
        QTest::qWait(1500);
        QCOMPARE(fixture.probe.messages(fixture.topic("state")).size(), published);

        QSignalSpy reconnected(&fixture.client, &MqttClient::connected);
        QVERIFY2(fixture.broker.restart(), qPrintable(fixture.broker.errorString()));
        MqttProbe::Options options;
        options.address = fixture.broker.address();
        options.port = fixture.broker.port();
        // This probe is created now but connects only after the client's reconnect, so the state
        // it sees must come from the broker's retained copy.
        MqttProbe late(QStringLiteral("late"));
        QTRY_COMPARE_WITH_TIMEOUT(reconnected.size(), 1, WAIT_MS);
        // Published when the client connected: subscribed now, it comes as the retained one.
        QTest::qWait(500);
        QVERIFY2(late.connectTo(options), qPrintable(late.errorString()));
        QVERIFY2(late.subscribe(fixture.topic("state")), qPrintable(late.errorString()));
        MqttProbe::Message retained;
        QVERIFY(late.waitFor(fixture.topic("state"), {}, WAIT_MS, &retained));
        QVERIFY(retained.retain);
        QCOMPARE(json(retained).value(QLatin1String("connection")).toString(), QStringLiteral("connected"));
    }

    // A 50 ms data interval under a cap of 2 per second: about two values messages a second, never three
    // within one, each with the newest speed.
    void valuesRate() {
        UnitProfile profile = unitProfile();
        // The unit sends a value every 50 ms, about 20 a second, against a cap of 2 per second.
        profile.dataIntervalMs = 50;
        UnitPublisher::Rates rates;
        rates.values = 2;
        Fixture fixture(profile, rates);
        QString error;
        QVERIFY2(fixture.start(&error), qPrintable(error));
        // Counting starts only after the first values message, so start-up time is not part of the
        // 5 s window.
        QVERIFY(fixture.probe.waitFor(fixture.topic("values"), {}, WAIT_MS));
        fixture.probe.clear();
        QTest::qWait(5000);
        const QList<MqttProbe::Message> values = fixture.probe.messages(fixture.topic("values"));
        // At 2 per second, 5 s should give about 10 messages; 9 to 11 allows for timing at the
        // window edges.
        QVERIFY2(values.size() >= 9 && values.size() <= 11, qPrintable(QString::number(values.size())));
        for (qsizetype i = 2; i < values.size(); ++i)
            QVERIFY(values[i].receivedAt - values[i - 2].receivedAt >= 1000 - 50);
        for (const MqttProbe::Message& message : values) {
            QCOMPARE(message.qos, 0);
            QVERIFY(!message.retain);
            const QJsonObject object = json(message);
            const double speed = object.value(QLatin1String("speed")).toArray().at(0).toDouble();
            // The speed must be within 0.5 % of the profile's rpm. The payload is printed on
            // failure.
            QVERIFY2(qAbs(speed - profile.rpm) <= profile.rpm * 0.005, message.payload.constData());
            // The value's time t must not be later than the moment the probe received it.
            QVERIFY(object.value(QLatin1String("t")).toDouble() <= double(message.receivedAt));
        }
    }

    // Supervision: one summary per second of the started module, and exactly one limit event for each
    // crossing the unit counts.
    void monitoring() {
        Fixture fixture(unitProfile());
        QString error;
        QVERIFY2(fixture.start(&error), qPrintable(error));
        // Module index 0 appears as module 1, both in the topic monitoring/1 and in the event's
        // "module" field.
        QVERIFY(fixture.unit->monitoring().setStarted(0, true));
        QVERIFY(fixture.probe.waitFor(fixture.topic("monitoring/1"), {}, WAIT_MS));
        for (int push = 0; push < 5; ++push) {
            // Five samples, 300 ms apart, are pushed above limit 1 of the first module.
            QVERIFY(fixture.unit->monitoring().pushSampleAbove(0, 1, 1 + push));
            QTest::qWait(300);
        }
        const int crossings = fixture.unit->monitoring().limitCrossings(0, 1);
        QVERIFY(crossings >= 5);
        // The test waits until the event count matches the unit's own crossing count, then waits
        // another 500 ms to show that no extra event follows.
        QTRY_COMPARE_WITH_TIMEOUT(fixture.probe.messages(fixture.topic("events")).size(), crossings, WAIT_MS);
        QTest::qWait(500);
        QCOMPARE(fixture.probe.messages(fixture.topic("events")).size(), crossings);
        const QJsonObject event = json(fixture.probe.messages(fixture.topic("events")).first());
        QCOMPARE(event.value(QLatin1String("kind")).toString(), QStringLiteral("limit"));
        QCOMPARE(event.value(QLatin1String("module")), 1);
        QCOMPARE(event.value(QLatin1String("limit")), 1);
        QVERIFY(event.value(QLatin1String("peak")).toDouble() >
                event.value(QLatin1String("threshold")).toDouble());

        fixture.probe.clear();
        QTest::qWait(3000);
        const QList<MqttProbe::Message> summaries = fixture.probe.messages(fixture.topic("monitoring/1"));
        // Summaries come once per second, so 3 s gives 2 to 4, allowing for where the window
        // falls.
        QVERIFY2(summaries.size() >= 2 && summaries.size() <= 4,
                 qPrintable(QString::number(summaries.size())));
        QVERIFY(json(summaries.last()).value(QLatin1String("samples")).toInt() > 0);
        // The second module was never started, so it must publish no summaries.
        QVERIFY(fixture.probe.messages(fixture.topic("monitoring/2")).isEmpty());
    }

private:
    quorix::testsupport::MemoryAppenderPtr m_log;
};

QTEST_GUILESS_MAIN(tst_UnitPublisher)
#include "tst_unitpublisher.moc"
