/*
 * Qt tests of the data monitoring application, driven through a MonitoringWire fixture that
 * injects messages with a chosen base type and exposes the application, its dispatcher and its
 * protocol. Each test function and data row gets a fresh fixture and a quiet in-memory log from
 * init, so signal counts and log lines come only from its own deliveries. Data-driven slots pair a
 * _data function that builds rows of callables with a body that runs them. The cache rows feed one
 * generic check of the Changed and Received signals and of refusals, and the protocol-less rows
 * check that each send or request only logs an error. Other tests cover per-module active and
 * stored sets, log rate limiting, invalid module ids, the set-change rule, the startup request
 * burst and switching protocols.
 */
#include "MonitoringWire.h"
#include "SubProtocolProbe.h"
#include "datamonitoring/DataMonitoringModule.h"
#include "testsupport/MemoryAppender.h"

#include "communication/DataMonitoring/ErrorStatusMessage.h"
#include "communication/DataMonitoring/MonitoringParametersMessage.h"
#include "communication/DataMonitoring/StoredMonitoringSetsMessage.h"

#include <QRegularExpression>
#include <QSignalSpy>
#include <QTest>

#include <functional>
#include <memory>

using namespace communication;
using quorix::Application::DataMonitoringApplication;
using quorix::Application::DataMonitoringModule;
using quorix::Application::Enums;
namespace mon = common_messages::monitoring;
namespace types = common_types::monitoring;

namespace {

// Logger names matched against captured events; the application and its modules log under separate
// names, so each check uses the name of the class that writes the line.
const char* const kAppLogger = "quorix.Application.DataMonitoringApplication";
const char* const kModuleLogger = "quorix.Application.DataMonitoringModule";

// One cache of the application: delivers variant 1 or 2 of its message and tells whether the cache
// holds that variant.
struct CacheCase {
    // deliver injects the variant's message with the given base type (INDICATION, SUCCESS_RESPONSE
    // or ERROR_RESPONSE); holds compares the cached value's impl() with a freshly built variant,
    // so only the fields the variant helpers set can make them differ.
    std::function<void(MonitoringWire&, int variant, TMessageBaseType base)> deliver;
    std::function<bool(const DataMonitoringApplication&, int variant)> holds;
    // changed is spied through the member-function form of QSignalSpy, receivedSignal through a
    // SIGNAL() string whose signature must match exactly or the spy cannot connect.
    void (DataMonitoringApplication::*changed)();
    QByteArray receivedSignal;
    // Word the application puts into its refusal WARN line for this cache.
    const char* what;
};

// Variants differ only in hold time: variant 1 gives 500 ms and variant 2 gives 1000 ms, so the
// two never compare equal.
types::ae::AEParameters parametersVariant(int variant) {
    types::ae::AEParameters parameters;
    parameters.setHoldTimeInMs(uint16_t(500 * variant));
    return parameters;
}

// Variant 1 sets the started flag at index 0, variant 2 the one at index 1, so the two statuses
// differ.
types::MonitoringStatus statusVariant(int variant) {
    types::MonitoringStatus status;
    status.setStarted(uint8_t(variant - 1), true);
    return status;
}

// The variant number itself goes into error mask 0, so variants 1 and 2 differ in that mask alone.
types::ErrorStatus errorStatusVariant(int variant) {
    types::ErrorStatus status;
    status.setErrorMask(0, uint16_t(variant));
    return status;
}

// module is the raw wire id: 0 reaches module 1 and 1 reaches module 2, as activeSet and
// invalidModule check.
types::MonitoringSet setOf(int module, int number) {
    types::MonitoringSet set;
    set.setActiveModule(uint8_t(module));
    set.setSetNumber(uint16_t(number));
    return set;
}

using Operation = std::function<void(DataMonitoringApplication&)>;
using Delivery = std::function<void(MonitoringWire&)>;

} // namespace

// Registered so QFETCH can carry the struct and the callables through QTest's data tables.
Q_DECLARE_METATYPE(CacheCase)
Q_DECLARE_METATYPE(Operation)
Q_DECLARE_METATYPE(Delivery)

class tst_DataMonitoringApplication : public QObject {
    Q_OBJECT

private Q_SLOTS:
    // Run before every row, so each row starts with an empty log and an application with empty
    // caches.
    void init() {
        m_log = quorix::testsupport::configureQuietLogging();
        m_wire = std::make_unique<MonitoringWire>();
    }

    void cleanup() { m_wire.reset(); }

    // One row per cached value, each bundling how to deliver it, how to read it back and which
    // signals to spy on.
    void caches_data() {
        QTest::addColumn<CacheCase>("cache");
        QTest::newRow("parameters") << CacheCase{
            [](MonitoringWire& w, int v, TMessageBaseType base) {
                w.deliver<DataMonitoring::MonitoringParametersMessage>(parametersVariant(v), base);
            },
            [](const DataMonitoringApplication& a, int v) {
                return *a.getCachedParameters().impl() == parametersVariant(v);
            },
            &DataMonitoringApplication::parametersChanged,
            SIGNAL(parametersReceived(common_messages::monitoring::ae::CAEParameters)), "parameters"};
        QTest::newRow("status") << CacheCase{
            [](MonitoringWire& w, int v, TMessageBaseType base) {
                w.deliver<DataMonitoring::MonitoringStatusMessage>(statusVariant(v), base);
            },
            [](const DataMonitoringApplication& a, int v) {
                return *a.getCachedStatus().impl() == statusVariant(v);
            },
            &DataMonitoringApplication::statusChanged,
            SIGNAL(statusReceived(common_messages::monitoring::CMonitoringStatus)), "status"};
        QTest::newRow("error status") << CacheCase{
            [](MonitoringWire& w, int v, TMessageBaseType base) {
                w.deliver<DataMonitoring::ErrorStatusMessage>(errorStatusVariant(v), base);
            },
            [](const DataMonitoringApplication& a, int v) {
                return *a.getCachedErrorStatus().impl() == errorStatusVariant(v);
            },
            &DataMonitoringApplication::errorStatusChanged,
            SIGNAL(errorStatusReceived(common_messages::monitoring::CErrorStatus)), "error status"};
    }

    // Changed only for a new value, Received for every one; a refusal never reaches the cache.
    void caches() {
        QFETCH(CacheCase, cache);
        DataMonitoringApplication& app = m_wire->application;
        QSignalSpy changed(&app, cache.changed);
        QSignalSpy received(&app, cache.receivedSignal.constData());
        // The same value twice, first as an indication, then as a success response: Received fires
        // for both, Changed only for the first because the second equals the cache.
        cache.deliver(*m_wire, 1, INDICATION);
        cache.deliver(*m_wire, 1, SUCCESS_RESPONSE);
        QCOMPARE(changed.count(), 1);
        QCOMPARE(received.count(), 2);
        QVERIFY(cache.holds(app, 1));
        // A different value raises Changed again, giving a count of 2.
        cache.deliver(*m_wire, 2, INDICATION);
        QCOMPARE(changed.count(), 2);
        QVERIFY(cache.holds(app, 2));
        // An error response still emits Received (2 + 1 + 1 = 4) but keeps variant 2 in the cache
        // and writes one WARN naming the cache.
        cache.deliver(*m_wire, 1, ERROR_RESPONSE);
        QCOMPARE(changed.count(), 2);
        QCOMPARE(received.count(), 4);
        QVERIFY(cache.holds(app, 2));
        // Built from the row's what text, so each cache's refusal wording is checked exactly.
        const std::string line =
            std::string("unit refused ") + cache.what + " (error response), cached value kept";
        QVERIFY2(m_log->count("WARN", kAppLogger, line) == 1, m_log->dump().c_str());
    }

    // A set reaches only the module it names, through the module's and the application's signals.
    void activeSet() {
        DataMonitoringApplication& app = m_wire->application;
        // Before any delivery the module 2 cache already reports MODULE2, so each cached set is
        // tagged with its own module from the start.
        QCOMPARE(app.getCachedActiveSet(Enums::MODULE2).getActiveModule(), Enums::MODULE2);
        // Counts signals of module 1; it must stay at 0 because every set sent here addresses
        // module 2.
        SignalSink module1;
        module1.listenTo(app.module1());
        QList<Enums::MonitoringModule> changed;
        QList<QPair<int, Enums::MonitoringModule>> received;
        connect(&app, &DataMonitoringApplication::activeSetChanged, this,
                [&changed](Enums::MonitoringModule module) { changed << module; });
        connect(&app, &DataMonitoringApplication::activeSetReceived, this,
                [&received](const mon::CMonitoringSet& set, Enums::MonitoringModule module) {
                    received << qMakePair(set.getSetNumber(), module);
                });
        // Wire id 1 addresses MODULE2: changed records MODULE2 once and received pairs set number
        // 3 with MODULE2.
        m_wire->deliver<DataMonitoring::MonitoringSetMessage>(setOf(1, 3));
        QCOMPARE(changed, QList<Enums::MonitoringModule>{Enums::MODULE2});
        QCOMPARE(received, (QList<QPair<int, Enums::MonitoringModule>>{{3, Enums::MODULE2}}));
        QCOMPARE(app.getCachedActiveSet(Enums::MODULE2).getSetNumber(), 3);
        QCOMPARE(module1.hits, 0);

        // A refusal still emits activeSetReceived (size 2), but neither activeSetChanged nor the
        // cached number 3 changes; the WARN comes from the module's logger, which numbers modules
        // from 1.
        m_wire->deliver<DataMonitoring::MonitoringSetMessage>(setOf(1, 4), ERROR_RESPONSE);
        QCOMPARE(changed.size(), 1);
        QCOMPARE(received.size(), 2);
        QCOMPARE(app.getCachedActiveSet(Enums::MODULE2).getSetNumber(), 3);
        QVERIFY(m_log->contains("WARN", kModuleLogger,
                                "unit refused the active set of module 2 (error response), cached set kept"));
        QCOMPARE(module1.hits, 0);
    }

    // Each module keeps the list reported for it; a refusal (a unit of older firmware) and a module beyond
    // both change nothing.
    void storedSets() {
        DataMonitoringApplication& app = m_wire->application;
        QList<Enums::MonitoringModule> changed;
        connect(&app, &DataMonitoringApplication::storedSetsChanged, this,
                [&changed](Enums::MonitoringModule module) { changed << module; });
        // Builds a stored-sets report for a wire module id with the given set numbers; id 0 is
        // module 1, id 1 module 2, id 2 beyond both.
        const auto stored = [](int module, std::initializer_list<uint8_t> numbers) {
            types::StoredMonitoringSets sets;
            sets.setModule(uint8_t(module));
            for (const uint8_t number : numbers)
                sets.sets().append(number);
            return sets;
        };
        // A refusal for module 1, a success and an equal indication for module 2, a refusal for
        // module 2, then id 2: only the first module 2 report changes anything, so changed holds
        // MODULE2 once and module 1 stays empty.
        m_wire->deliver<DataMonitoring::StoredMonitoringSetsMessage>(stored(0, {}), ERROR_RESPONSE);
        m_wire->deliver<DataMonitoring::StoredMonitoringSetsMessage>(stored(1, {1, 2, 5}), SUCCESS_RESPONSE);
        m_wire->deliver<DataMonitoring::StoredMonitoringSetsMessage>(stored(1, {1, 2, 5}), INDICATION);
        m_wire->deliver<DataMonitoring::StoredMonitoringSetsMessage>(stored(1, {}), ERROR_RESPONSE);
        m_wire->deliver<DataMonitoring::StoredMonitoringSetsMessage>(stored(2, {3}), SUCCESS_RESPONSE);
        QCOMPARE(app.module1()->storedSets(), QList<int>());
        QCOMPARE(app.module2()->storedSets(), (QList<int>{1, 2, 5}));
        QCOMPARE(changed, QList<Enums::MonitoringModule>{Enums::MODULE2});
        // An indication for module 1 is accepted and appends MODULE1 to changed.
        m_wire->deliver<DataMonitoring::StoredMonitoringSetsMessage>(stored(0, {4}), INDICATION);
        QCOMPARE(app.module1()->storedSets(), QList<int>{4});
        QCOMPARE(changed, (QList<Enums::MonitoringModule>{Enums::MODULE2, Enums::MODULE1}));
    }

    // Each row gives a refusal, the logger expected to report it and the exact WARN text.
    void refusalsCannotFloodTheLog_data() {
        QTest::addColumn<Delivery>("refusal");
        QTest::addColumn<QString>("logger");
        QTest::addColumn<QString>("line");
        QTest::newRow("parameters") << Delivery([](MonitoringWire& w) {
            w.deliver<DataMonitoring::MonitoringParametersMessage>(parametersVariant(1), ERROR_RESPONSE);
        }) << kAppLogger << "unit refused parameters (error response), cached value kept";
        QTest::newRow("status") << Delivery([](MonitoringWire& w) {
            w.deliver<DataMonitoring::MonitoringStatusMessage>(statusVariant(1), ERROR_RESPONSE);
        }) << kAppLogger << "unit refused status (error response), cached value kept";
        QTest::newRow("active set") << Delivery([](MonitoringWire& w) {
            w.deliver<DataMonitoring::MonitoringSetMessage>(setOf(0, 4), ERROR_RESPONSE);
        }) << kModuleLogger << "unit refused the active set of module 1 (error response), cached set kept";
    }

    // A burst of refusals leaves at most two seconds' worth of lines.
    void refusalsCannotFloodTheLog() {
        QFETCH(Delivery, refusal);
        QFETCH(QString, logger);
        QFETCH(QString, line);
        // 200 refusals in a tight loop; the rate limiter must let at least one line through and at
        // most twice its default lines per second.
        for (int i = 0; i < 200; ++i)
            refusal(*m_wire);
        const int lines = m_log->count("WARN", logger.toStdString(), line.toStdString());
        QVERIFY2(lines >= 1 && lines <= 2 * log4cxx::helpers::LogRateLimiter::DEFAULT_LINES_PER_SECOND,
                 m_log->dump().c_str());
    }

    void invalidModule() {
        DataMonitoringApplication& app = m_wire->application;
        // Caches set 7 for wire id 0 (module 1), then asks for module id 5: two ERRORs are logged
        // and module 1's cached set comes back, so number 7 and MODULE1.
        m_wire->deliver<DataMonitoring::MonitoringSetMessage>(setOf(0, 7));
        const mon::CMonitoringSet set = app.getCachedActiveSet(Enums::MonitoringModule(5));
        QCOMPARE(set.getSetNumber(), 7);
        QCOMPARE(set.getActiveModule(), Enums::MODULE1);
        QVERIFY(m_log->contains("ERROR", kAppLogger, "moduleById() module id (5) is not valid"));
        QVERIFY(
            m_log->contains("ERROR", kAppLogger,
                            "getCachedActiveSet(): module id (5) is not valid => returning cached set for "
                            "module 1"));
        // moduleById gives nullptr for MODULE_INVALID and the same pointer as module2() for
        // MODULE2.
        QCOMPARE(app.moduleById(Enums::MODULE_INVALID), nullptr);
        QCOMPARE(app.moduleById(Enums::MODULE2), app.module2());
    }

    // Eight rows: both states times both started flags of each module.
    void isSetChangeAllowed_data() {
        QTest::addColumn<int>("state");
        QTest::addColumn<bool>("started1");
        QTest::addColumn<bool>("started2");
        for (int state : {types::MonitoringStatus::SUPERVISION, types::MonitoringStatus::SETUP}) {
            for (bool started1 : {false, true}) {
                for (bool started2 : {false, true})
                    QTest::addRow("state %d, started %d %d", state, started1, started2)
                        << state << started1 << started2;
            }
        }
    }

    // Allowed unless the module's supervision runs.
    void isSetChangeAllowed() {
        QFETCH(int, state);
        QFETCH(bool, started1);
        QFETCH(bool, started2);
        // The status carries the state and one started flag per index; index 0 belongs to module
        // 1, index 1 to module 2.
        types::MonitoringStatus status;
        status.setState(uint8_t(state));
        status.setStarted(0, started1);
        status.setStarted(1, started2);
        m_wire->deliver<DataMonitoring::MonitoringStatusMessage>(status);
        // Only SUPERVISION with the module started forbids a change; in SETUP every combination
        // allows it. Example: SUPERVISION with started1 true and started2 false allows module 2
        // only.
        const bool supervision = state == types::MonitoringStatus::SUPERVISION;
        QCOMPARE(m_wire->application.isSetChangeAllowed(Enums::MODULE1), !(supervision && started1));
        QCOMPARE(m_wire->application.isSetChangeAllowed(Enums::MODULE2), !(supervision && started2));
        QCOMPARE(m_wire->application.module1()->isSupervisionStarted(), started1);
    }

    void requestCurrentStateAndData() {
        // Records the dispatcher's outgoing TCP frames; framesOf yields them as byte vectors.
        QSignalSpy tcp(&m_wire->dispatcher, &quorix::QX5200Protocol::QX5200Protocol::sendTcpData);
        m_wire->application.requestCurrentStateAndData();
        QList<int> subTypes;
        QList<int> modules;
        for (const std::vector<uint8_t>& frame : framesOf(tcp)) {
            MessageHeader header;
            // Every frame must decode as a header with base type REQUEST; frames that also decode
            // as a MonitoringSetMessage add their module id.
            QVERIFY(header.decode(frame.data(), frame.size()));
            QCOMPARE(header.getMessageBaseType(), REQUEST);
            subTypes << header.getMessageSubType();
            DataMonitoring::MonitoringSetMessage set;
            if (set.decode(frame.data(), frame.size()))
                modules << set.getData().getActiveModule();
        }
        // Seven requests in exactly this order; the two active-set requests carry wire ids 0 and
        // 1.
        QCOMPARE(subTypes, QList<int>({0x0885, 0x0880, 0x0888, 0x0883, 0x0889, 0x0883, 0x0889}));
        QCOMPARE(modules, QList<int>({0, 1}));

        // Without a protocol the call sends nothing more (tcp stays at 7) and logs exactly one
        // WARN; the log is cleared first so only that event is counted.
        m_wire->application.setProtocol(nullptr);
        m_log->clear();
        m_wire->application.requestCurrentStateAndData();
        QCOMPARE(tcp.count(), 7);
        QCOMPARE(m_log->events().size(), size_t(1));
        QVERIFY(m_log->contains("WARN", kAppLogger,
                                "could not request current state and data because protocol layer is not "
                                "initialized"));
    }

    void withoutProtocol_data() {
        QTest::addColumn<Operation>("operation");
        QTest::addColumn<QString>("logger");
        // Operations of the application log under the application's logger, those called on a
        // module under the module's.
        const QString app = QLatin1String(kAppLogger);
        const QString module = QLatin1String(kModuleLogger);
        QTest::newRow("sendParameters")
            << Operation([](DataMonitoringApplication& a) { a.sendParameters(mon::ae::CAEParameters()); })
            << app;
        QTest::newRow("sendActiveSet")
            << Operation([](DataMonitoringApplication& a) { a.sendActiveSet(mon::CMonitoringSet()); }) << app;
        QTest::newRow("sendStatus") << Operation([](DataMonitoringApplication& a) {
            a.sendStatus(mon::CMonitoringStatus());
        }) << app;
        QTest::newRow("switchActiveSet")
            << Operation([](DataMonitoringApplication& a) { a.switchActiveSet(Enums::MODULE1, 2); }) << app;
        QTest::newRow("requestParameters") << Operation(&DataMonitoringApplication::requestParameters) << app;
        QTest::newRow("requestActiveSet")
            << Operation([](DataMonitoringApplication& a) { a.requestActiveSet(Enums::MODULE2); }) << app;
        QTest::newRow("requestStatus") << Operation(&DataMonitoringApplication::requestStatus) << app;
        QTest::newRow("requestErrorStatus")
            << Operation(&DataMonitoringApplication::requestErrorStatus) << app;
        QTest::newRow("module sendActiveSet") << Operation([](DataMonitoringApplication& a) {
            a.module2()->sendActiveSet(mon::CMonitoringSet());
        }) << module;
        QTest::newRow("module switchActiveSet")
            << Operation([](DataMonitoringApplication& a) { a.module2()->switchActiveSet(2); }) << module;
        QTest::newRow("module requestActiveSet")
            << Operation([](DataMonitoringApplication& a) { a.module1()->requestActiveSet(); }) << module;
    }

    // Without a protocol every operation logs its ERROR and sends nothing; removing it warns of nothing.
    void withoutProtocol() {
        QFETCH(Operation, operation);
        QFETCH(QString, logger);
        // Any Qt warning raised during the row fails it.
        QTest::failOnWarning(QRegularExpression(QStringLiteral(".*")));
        m_wire->application.setProtocol(nullptr);
        QSignalSpy tcp(&m_wire->dispatcher, &quorix::QX5200Protocol::QX5200Protocol::sendTcpData);
        // Cleared after setProtocol(nullptr), so the single event counted comes from the
        // operation.
        m_log->clear();
        operation(m_wire->application);
        QCOMPARE(tcp.count(), 0);
        QCOMPARE(m_log->events().size(), size_t(1));
        QVERIFY2(m_log->contains("ERROR", logger.toStdString(), "protocol is not present"),
                 m_log->dump().c_str());
    }

    // After a change of protocol only the new one's messages arrive, once each.
    void protocolChange() {
        // A second fixture supplies the replacement protocol; its deliveries must reach app while
        // those on the old wire must not.
        MonitoringWire other;
        DataMonitoringApplication& app = m_wire->application;
        app.setProtocol(other.protocol);
        SignalSink sink;
        sink.listenTo(&app);
        // Messages on the original wire after the switch raise no signal at all from app.
        m_wire->deliverStatus(true, false);
        m_wire->deliver<DataMonitoring::MonitoringSetMessage>(setOf(0, 5));
        QCOMPARE(sink.hits, 0);
        other.deliver<DataMonitoring::MonitoringStatusMessage>(statusVariant(1));
        other.deliver<DataMonitoring::MonitoringSetMessage>(setOf(0, 5));
        // statusChanged, statusReceived, activeSetChanged, activeSetReceived
        QCOMPARE(sink.hits, 4);
        // The status sent on the new protocol set index 0 started, so module 1 reads as started.
        QVERIFY(app.getCachedStatus().isStarted(Enums::MODULE1));
        QCOMPARE(app.getCachedActiveSet(Enums::MODULE1).getSetNumber(), 5);
    }

private:
    // Captured log events of the current row, replaced in init.
    quorix::testsupport::MemoryAppenderPtr m_log;
    std::unique_ptr<MonitoringWire> m_wire;
};

QTEST_GUILESS_MAIN(tst_DataMonitoringApplication)
#include "tst_datamonitoringapplication.moc"
