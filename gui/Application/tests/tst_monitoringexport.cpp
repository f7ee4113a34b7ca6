// The data-monitoring application end to end: caches, set commands and the recording and export of
// supervision data against a simulated unit with two monitoring modules on a loopback address.
#include "UnitClient.h"
#include "datamonitoring/DataMonitoringApplication.h"
#include "datamonitoring/DataMonitoringModule.h"
#include "datamonitoring/DataMonitoringModuleDataExporter.h"
#include "testsupport/LoopbackBlock.h"
#include "testsupport/MemoryAppender.h"
#include "unitsim/MonitoringModel.h"
#include "unitsim/MonitoringStreamModel.h"
#include "unitsim/UnitSimulator.h"

#include "communication/DataMonitoring/MonitoringSetMessage.h"

#include <QFile>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTest>

#include <functional>
#include <memory>

using quorix::Application::DataMonitoringApplication;
using quorix::Application::DataMonitoringModule;
using quorix::Application::Enums;
using quorix::Simulator::FailureMode;
using quorix::Simulator::MonitoringModel;
using quorix::Simulator::MonitoringStreamModel;
using quorix::Simulator::UnitProfile;
using quorix::Simulator::UnitSimulator;
namespace mon = common_messages::monitoring;
using Lines = QList<QByteArray>;
using Scenario = std::function<void(UnitSimulator&, const std::function<void(int)>& emit)>;
// Lets QTest store the scenario lambdas in a data column and lets QFETCH take them back out
// through QVariant.
Q_DECLARE_METATYPE(Scenario)

namespace {

// Every wait in this file uses the client's own timeout.
constexpr int kWaitMs = UnitClient::WAIT_MS;
// Logger whose events streamFaults counts to find the gap warning.
const char* const kExporterLogger = "quorix.Application.DataMonitoringModuleDataExporter";

// A unit client and its device's data-monitoring application.
struct MonitoringClient {
    // application is bound to the client's monitoring application, so client must stay declared
    // first: members are initialised in declaration order, and the reference is valid only while
    // client lives.
    explicit MonitoringClient(const QHostAddress& address)
        : client(address)
        , application(*client.monitoringApplication) {}
    UnitClient client;
    DataMonitoringApplication& application;
};

// Flattens sent messages into "first;second" lines in send order, one line per pair, so 200
// messages of 32 pairs give 6400 lines.
Lines sampleLines(const QList<MonitoringStreamModel::SentSamples>& sent) {
    Lines lines;
    for (const MonitoringStreamModel::SentSamples& message : sent) {
        for (const auto& sample : message.samples)
            lines << QByteArray::number(sample.first) + ';' + QByteArray::number(sample.second);
    }
    return lines;
}

// The lines expected for samples that the exporter fills in for missing messages.
Lines zeroLines(int count) {
    return Lines(count, QByteArrayLiteral("0;0"));
}

} // namespace

class tst_MonitoringExport : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void init() {
        // DEBUG level is needed because the refusal test waits for a DEBUG line of the protocol
        // layer.
        m_log = quorix::testsupport::configureQuietLogging(log4cxx::Level::getDebug());
        UnitProfile profile = UnitProfile::forUnit(0);
        using quorix::testsupport::LoopbackBlock;
        // The host part cycles with the test counter: test k gets FIRST_HOST + k % LAST_HOST, so
        // test 0 uses FIRST_HOST and test 1 uses FIRST_HOST + 1.
        profile.address = LoopbackBlock::forThisTest().address(LoopbackBlock::FIRST_HOST +
                                                               m_testCount++ % LoopbackBlock::LAST_HOST);
        profile.name = QStringLiteral("MON1");
        profile.monitoringIntervalMs = 0;
        m_address = profile.address;
        m_unit = std::make_unique<UnitSimulator>(profile);
        // The simulator has to be listening before the client connects; errorString explains a
        // failed start.
        QVERIFY2(m_unit->start(), qPrintable(m_unit->errorString()));
        // differs from the application's defaults, so each cache changes once
        QVERIFY(model().setState(1));
        QVERIFY(model().setError(1, true));
        // The client connects only after the model changes above, so its connect-time exchange
        // already sees state 1 and error 1 set.
        m_client = std::make_unique<MonitoringClient>(m_address);
        QVERIFY(m_client->client.connectToUnit());
    }

    void cleanup() {
        // The client is released first, while the simulator it is connected to still exists.
        m_client.reset();
        m_unit.reset();
    }

    // The five requests go out in order and each cache equals the unit's state.
    void currentStateAndData() {
        DataMonitoringApplication& app = application();
        // The spies are attached before the request so no change signal can be missed.
        QSignalSpy parameters(&app, &DataMonitoringApplication::parametersChanged);
        QSignalSpy status(&app, &DataMonitoringApplication::statusChanged);
        QSignalSpy errorStatus(&app, &DataMonitoringApplication::errorStatusChanged);
        QSignalSpy module1(app.module1(), &DataMonitoringModule::activeSetChanged);
        QSignalSpy module2(app.module2(), &DataMonitoringModule::activeSetChanged);
        QSignalSpy sets(&app, &DataMonitoringApplication::activeSetReceived);
        // Cleared so that only messages caused by this request are inspected.
        m_unit->clearReceivedMessages();
        app.requestCurrentStateAndData();
        // Two activeSetReceived signals mean both modules' sets have arrived.
        QTRY_COMPARE_WITH_TIMEOUT(sets.count(), 2, kWaitMs);
        QList<int> subTypes;
        QList<int> modules;
        for (const auto& message : m_unit->receivedMessages()) {
            // Only subtypes 0x0880 to 0x0888 are kept; any other traffic on the link is ignored.
            if (message.subType < 0x0880 || message.subType > 0x0888)
                continue;
            subTypes << message.subType;
            communication::DataMonitoring::MonitoringSetMessage set;
            // Only messages that decode as a set message add a module number; the two expected, 0
            // then 1, show the set request going out once per module.
            if (set.decode(reinterpret_cast<const uint8_t*>(message.bytes.constData()),
                           size_t(message.bytes.size())))
                modules << set.getData().getActiveModule();
        }
        // Five requests in exactly this order, the last one sent twice.
        QCOMPARE(subTypes, QList<int>({0x0885, 0x0880, 0x0888, 0x0883, 0x0883}));
        QCOMPARE(modules, QList<int>({0, 1}));
        // Each cache is compared with the simulator's model through the wrapped record, not
        // through the wrapper.
        QVERIFY(*app.getCachedParameters().impl() == model().parameters());
        QVERIFY(*app.getCachedStatus().impl() == model().status());
        QVERIFY(*app.getCachedErrorStatus().impl() == model().errorStatus());
        QVERIFY(*app.getCachedActiveSet(Enums::MODULE1).impl() == model().activeSet(0));
        QVERIFY(*app.getCachedActiveSet(Enums::MODULE2).impl() == model().activeSet(1));
        // The device asked for the same at connect: the caches held it already, nothing changed.
        for (const QSignalSpy* spy : {&parameters, &status, &errorStatus, &module1, &module2})
            QCOMPARE(spy->count(), 0);
    }

    // A switch and an edited set come back through indications, to a second client as well.
    void setCommands() {
        DataMonitoringApplication& app = application();
        // Fills the caches first, so the set numbers checked below are the unit's.
        requestState();
        // A second client on the same unit; it sends nothing itself.
        MonitoringClient other(m_address);
        QVERIFY(other.client.connectToUnit());
        QSignalSpy module1(app.module1(), &DataMonitoringModule::activeSetChanged);
        // The cache follows the switch only once the unit's indication arrives, hence the wait.
        app.module2()->switchActiveSet(3);
        QTRY_COMPARE_WITH_TIMEOUT(app.getCachedActiveSet(Enums::MODULE2).getSetNumber(), 3, kWaitMs);
        // Module 1 keeps set 1 and emits no change signal.
        QCOMPARE(module1.count(), 0);
        QCOMPARE(app.getCachedActiveSet(Enums::MODULE1).getSetNumber(), 1);

        // A copy of the cached set; raising channel 2's amplification by 5 makes it differ from
        // what the unit holds.
        mon::CMonitoringSet edited = app.getCachedActiveSet(Enums::MODULE2);
        mon::ae::CAEChannelSettings* channel = edited.getAEChannel2();
        QVERIFY(channel);
        channel->setAEAmplification(channel->getAEAmplification() + 5);
        app.module2()->sendActiveSet(edited);
        QTRY_VERIFY_WITH_TIMEOUT(app.getCachedActiveSet(Enums::MODULE2) == edited, kWaitMs);
        // The other client sent nothing, so its cache can only have changed through the unit's
        // indication.
        QTRY_VERIFY_WITH_TIMEOUT(other.application.getCachedActiveSet(Enums::MODULE2) == edited, kWaitMs);
        // The model holds the edited set as well; model index 1 is module 2.
        QVERIFY(*app.getCachedActiveSet(Enums::MODULE2).impl() == model().activeSet(1));
    }

    // While supervision runs the unit refuses set changes; the caches keep the unit's set.
    void refusedWhileSupervising() {
        DataMonitoringApplication& app = application();
        // State 0 together with started module index 1 makes module 2 supervise; set changes for
        // it are then not allowed.
        QVERIFY(model().setState(0));
        QVERIFY(model().setStarted(1, true));
        QTRY_VERIFY_WITH_TIMEOUT(app.module2()->isSupervisionStarted(), kWaitMs);
        QVERIFY(!app.isSetChangeAllowed(Enums::MODULE2));
        // Called after supervision started, so before holds the unit's set at that point.
        requestState();
        const mon::CMonitoringSet before = app.getCachedActiveSet(Enums::MODULE2);

        // The switch leaves no trace in the caches; the test waits for the protocol layer's DEBUG
        // line quoted below before sending the next command.
        app.module2()->switchActiveSet(2);
        QTRY_VERIFY_WITH_TIMEOUT(m_log->contains("DEBUG", "quorix.QX5200Protocol.QX5200Protocol",
                                                 "SerialPacketFraming: Message identifier not found: 2180"),
                                 kWaitMs);
        // A set numbered 2 sent while supervising is expected to be refused with an error
        // response, which the module logs at WARN while it keeps its cached set.
        mon::CMonitoringSet edited = before;
        edited.setSetNumber(2);
        app.module2()->sendActiveSet(edited);
        QTRY_VERIFY_WITH_TIMEOUT(
            m_log->contains("WARN", "quorix.Application.DataMonitoringModule",
                            "unit refused the active set of module 2 (error response), cached set kept"),
            kWaitMs);
        // Both the cache and the unit still hold set 1 for module 2.
        QVERIFY(app.getCachedActiveSet(Enums::MODULE2) == before);
        QCOMPARE(model().activeSetNumber(1), 1);
    }

    // Started on the unit, recording follows; the file holds exactly what was sent.
    void exportEqualsSent() {
        // The model and the simulator use index 0 for what the application calls module 1.
        DataMonitoringModule& module = *application().module1();
        requestState();
        // Recording starts when the unit reports supervision started; startSupervision also clears
        // the sent list, so sentSamples(0) holds only the 200 messages below.
        startSupervision(0);
        emitAndWait(200);
        QTemporaryDir dir;
        const QString path = dir.filePath(QStringLiteral("module1.txt"));
        QVERIFY(module.exportSupervisionData(path));
        QFile file(path);
        QVERIFY(file.open(QIODevice::ReadOnly));
        Lines lines = file.readAll().split('\n');
        QCOMPARE(lines.takeLast(), QByteArray());
        QCOMPARE(lines.at(0), QByteArray("\"Module 1: AE, Crash (1000 Samples/s)\""));
        QCOMPARE(lines.at(1),
                 QByteArray("\"AE Amplification=12 dB / AE Offset=5 % / AE Offset Range=0..50 % / AE "
                            "Frequency Range=Medium / AE Signal Smoothing=10 Hz\";\"Crash "
                            "Amplification=20 dB / Crash Offset=0 %\""));
        // 200 messages of 32 samples each give 6400 lines, in send order.
        QCOMPARE(lines.mid(2), sampleLines(stream().sentSamples(0)));
        QCOMPARE(sampleLines(stream().sentSamples(0)).size(), 200 * 32);

        // stopping keeps the samples, a new start clears them
        QVERIFY(model().setStarted(0, false));
        // The stop is seen only after the unit's report arrives, hence the wait.
        QTRY_VERIFY_WITH_TIMEOUT(!module.isSupervisionStarted(), kWaitMs);
        QVERIFY(module.canExport());
        QCOMPARE(module.dataExporter().buffer().size(), 200 * 32);
        // After a fresh start the buffer no longer offers an export.
        startSupervision(0);
        QVERIFY(!module.canExport());
    }

    // zeroMessages is how many messages the exporter is expected to fill with zeros, zeroAfter how
    // many sent messages come before those zeros, and skippedSent how many sent messages after
    // them are left out of the recording.
    void streamFaults_data() {
        QTest::addColumn<Scenario>("scenario");
        QTest::addColumn<int>("zeroMessages");
        QTest::addColumn<int>("zeroAfter");
        QTest::addColumn<int>("skippedSent");
        QTest::newRow("injected gap")
            << Scenario([](UnitSimulator& unit, const std::function<void(int)>& emit) {
                   // After 10 messages the stream skips 2, so the expectation is 10 messages, then
                   // 2 × 32 = 64 zero lines, then the rest of sent from index 10.
                   emit(10);
                   unit.monitoringStream().injectGap(2);
                   emit(10);
               })
            << 2 << 10 << 0;
        QTest::newRow("oversize") << Scenario([](UnitSimulator& unit, const std::function<void(int)>& emit) {
            emit(10);
            // The oversize messages are sent directly rather than through emitAndWait, which waits
            // for one signal per message; they stay in sent but are expected as 3 × 32 zero lines,
            // hence skippedSent 3.
            unit.setFailureMode(FailureMode::DataOversize);
            unit.monitoringStream().emitMessages(3);
            unit.resume();
            emit(10);
        }) << 3 << 10 << 3;
        QTest::newRow("repeat") << Scenario([](UnitSimulator& unit, const std::function<void(int)>& emit) {
            // Repeat and step back both expect the recording to equal sent exactly, with no zeros.
            unit.setFailureMode(FailureMode::DataRepeat);
            emit(200);
        }) << 0 << 0 << 0;
        QTest::newRow("step back") << Scenario([](UnitSimulator& unit, const std::function<void(int)>& emit) {
            unit.setFailureMode(FailureMode::DataStepBack);
            emit(200);
        }) << 0 << 0 << 0;
    }

    // Missing messages show as zero lines with one WARN; repeats add nothing, a step back no zeros.
    void streamFaults() {
        QFETCH(Scenario, scenario);
        QFETCH(int, zeroMessages);
        QFETCH(int, zeroAfter);
        QFETCH(int, skippedSent);
        DataMonitoringModule& module = *application().module1();
        startSupervision(0);
        // The scenario's emit waits for every batch, so the buffer is complete when the scenario
        // returns.
        scenario(*m_unit, [this](int n) { emitAndWait(n); });
        const QList<MonitoringStreamModel::SentSamples> sent = stream().sentSamples(0);
        // For the oversize row this is sent.mid(0, 10), then 96 zero lines, then sent.mid(13).
        const Lines expected = sampleLines(sent.mid(0, zeroAfter)) + zeroLines(zeroMessages * 32) +
                               sampleLines(sent.mid(zeroAfter + skippedSent));
        Lines recorded;
        // Recorded samples use the same "ae;crash" line format as sampleLines.
        for (const auto& sample : module.dataExporter().buffer().copyOut())
            recorded << QByteArray::number(sample.ae) + ';' + QByteArray::number(sample.crash);
        QCOMPARE(recorded, expected);
        // missingMessages counts messages, not lines.
        QCOMPARE(module.dataExporter().missingMessages(), qint64(zeroMessages));
        // Counts exporter events that mention "missing before"; the bool adds 1 or 0, and a gap of
        // any length is expected to give exactly one such line.
        int gapLines = 0;
        for (const auto& event : m_log->events())
            gapLines +=
                event.logger == kExporterLogger && event.message.find("missing before") != std::string::npos;
        QCOMPARE(gapLines, zeroMessages ? 1 : 0);
    }

private:
    DataMonitoringApplication& application() { return m_client->application; }
    // The model and stream take module indices 0 and 1, while the application side uses
    // Enums::MODULE1 and MODULE2.
    MonitoringModel& model() { return m_unit->monitoring(); }
    MonitoringStreamModel& stream() { return m_unit->monitoringStream(); }

    // What the device does once connected; waits for both modules' sets.
    void requestState() {
        // The spy is created before the request so that an early answer is still counted.
        QSignalSpy sets(&application(), &DataMonitoringApplication::activeSetReceived);
        application().requestCurrentStateAndData();
        QTRY_COMPARE_WITH_TIMEOUT(sets.count(), 2, kWaitMs);
    }

    void startSupervision(int module) {
        QVERIFY(model().setState(0));
        QVERIFY(model().setStarted(module, true));
        QTRY_VERIFY_WITH_TIMEOUT(
            application().moduleById(Enums::MonitoringModule(module))->isSupervisionStarted(), kWaitMs);
        // Cleared only after the start is seen, so sentSamples holds just what is emitted
        // afterwards.
        stream().clearSentSamples();
    }

    // Sends n supervision messages and waits until the application has them all.
    void emitAndWait(int n) {
        // Sends in batches of kBatch: n = 200 gives 8 batches of 25 and n = 10 one batch of 10,
        // each awaited before the next is sent.
        for (int sent = 0; sent < n; sent += kBatch) {
            int received = 0;
            // A fresh connection per batch counts measurementDataReceived into the local received.
            const QMetaObject::Connection counter =
                connect(&application(), &DataMonitoringApplication::measurementDataReceived, this,
                        [&received] { ++received; });
            const int batch = qMin(kBatch, n - sent);
            // emitMessages returns how many it sent; anything short of the batch fails here.
            QCOMPARE(stream().emitMessages(batch), batch);
            const bool arrived = QTest::qWaitFor([&] { return received >= batch; }, kWaitMs);
            // Disconnected before QVERIFY, which returns from this function on failure and would
            // otherwise leave the lambda bound to a dead local.
            disconnect(counter);
            QVERIFY(arrived);
        }
    }

    static constexpr int kBatch = 25;
    quorix::testsupport::MemoryAppenderPtr m_log;
    std::unique_ptr<UnitSimulator> m_unit;
    std::unique_ptr<MonitoringClient> m_client;
    QHostAddress m_address;
    // Kept across tests, since Qt Test runs every slot on this one object; it drives the address
    // choice in init().
    int m_testCount = 0;
};

// Generates main() with a QCoreApplication and runs the slots in declaration order, with init()
// and cleanup() around each.
QTEST_GUILESS_MAIN(tst_MonitoringExport)
#include "tst_monitoringexport.moc"
