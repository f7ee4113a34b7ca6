#include "bridge/Bridge.h"
#include "bridge/TopicScheme.h"

#include "testsupport/LoopbackBlock.h"
#include "testsupport/MemoryAppender.h"
#include "testsupport/MosquittoBroker.h"
#include "testsupport/MqttProbe.h"
#include "testsupport/SearchPort.h"
#include "unitsim/DiscoveryResponder.h"
#include "unitsim/UnitSimulator.h"

#include <QJsonDocument>
#include <QJsonObject>
#include <QTest>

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

constexpr int WAIT_MS = 20000;
const QByteArray PLANT_ROOT = "quorix/v1/plant";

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
        m_log = quorix::testsupport::configureQuietLogging(log4cxx::Level::getWarn());
        QUORIX_SKIP_IF_SEARCH_PORT_BUSY();
    }
    void cleanup() {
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
            QCOMPARE(state.contains(QLatin1String("balancing")), profile.hasBalancing());
        }
        const QByteArray statusTopic = PLANT_ROOT + "/bridge/pc1/status";
        QVERIFY(probe.waitFor(
            statusTopic,
            [](const MqttProbe::Message& message) {
                const QJsonObject status = json(message.payload);
                return text(status, "state") == QLatin1String("online") &&
                       status.value(QLatin1String("units")) == 3 &&
                       text(status, "bridge") == QLatin1String("pc1");
            },
            WAIT_MS));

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

private:
    static bool connected(const MqttProbe::Message& message) {
        return text(json(message.payload), "connection") == QLatin1String("connected");
    }

    void startUnits(int count) {
        m_responder = std::make_unique<DiscoveryResponder>();
        for (int i = 0; i < count; ++i) {
            UnitProfile profile = UnitProfile::forUnit(i);
            profile.address = LoopbackBlock::forThisTest().address(10 + i);
            profile.monitoringAutomaticEvents = false;
            auto unit = std::make_unique<UnitSimulator>(profile);
            QVERIFY2(unit->start(), qPrintable(unit->errorString()));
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
