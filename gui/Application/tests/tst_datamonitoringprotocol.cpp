/*
 * Exercises the data-monitoring sub-protocol through a real QX5200Protocol dispatcher, in both
 * directions. For outgoing traffic, each operation runs twice. The frames captured from the
 * dispatcher's TCP signal are then decoded for base type, sub type, transaction id and body. For
 * incoming traffic, each message is fed once as a UDP datagram and once as a framed TCP stream,
 * and must raise its own signal. Table rows carry operations, body checks and signal counters as
 * QVariant data. init gives every test a fresh dispatcher with the protocol registered and logging
 * captured in memory, and cleanup destroys that dispatcher.
 */
#include "QX5200Protocol/DataMonitoringProtocol.h"
#include "QX5200Protocol/QX5200Protocol.h"
#include "SubProtocolProbe.h"
#include "WireBytes.h"
#include "testsupport/MemoryAppender.h"

#include "communication/DataMonitoring/DataMessage.h"
#include "communication/DataMonitoring/ErrorStatusMessage.h"
#include "communication/DataMonitoring/MonitoringParametersMessage.h"
#include "communication/DataMonitoring/MonitoringSetMessage.h"
#include "communication/DataMonitoring/MonitoringStatusMessage.h"
#include "communication/DataMonitoring/SetupDataMessage.h"
#include "communication/DataMonitoring/SwitchActiveMonitoringSetMessage.h"

#include <QSignalSpy>
#include <QTest>

#include <functional>
#include <memory>

using namespace communication;
using quorix::Application::Enums;
using quorix::QX5200Protocol::DataMonitoringProtocol;
using quorix::QX5200Protocol::QX5200Protocol;
namespace mon = common_messages::monitoring;
namespace types = common_types::monitoring;

using Operation = std::function<void(DataMonitoringProtocol&)>;
// Checks a frame's body; an empty answer means it is right.
using BodyCheck = std::function<QString(const std::vector<uint8_t>& frame)>;
using MonitoringCounter = SignalCounter<DataMonitoringProtocol>;
// QTest::addColumn and QFETCH need every column type registered as a Qt metatype. Without these
// declarations the std::function and shared_ptr columns would not compile.
Q_DECLARE_METATYPE(Operation)
Q_DECLARE_METATYPE(BodyCheck)
Q_DECLARE_METATYPE(MonitoringCounter)
Q_DECLARE_METATYPE(std::shared_ptr<ProtocolMessage>)

namespace {

// This is the sub-protocol's own logger. Only unregisteredProtocolSendsNothing matches lines on
// it; decode and framing lines are checked on the dispatcher's logger instead.
const char* const kLogger = "quorix.QX5200Protocol.DataMonitoringProtocol";

// The body decodes as Message and its record satisfies test.
template <class Message, class Test>
BodyCheck recordCheck(Test test) {
    // The whole frame, header included, is decoded as Message before the predicate runs. A decode
    // failure and a wrong record return different texts, so a failing row says which step went
    // wrong.
    return [test](const std::vector<uint8_t>& frame) {
        Message message;
        if (!message.decode(frame.data(), frame.size()))
            return QStringLiteral("frame does not decode");
        return test(message.getData()) ? QString() : QStringLiteral("unexpected record");
    };
}

BodyCheck exactBody(const QByteArray& body) {
    return [body](const std::vector<uint8_t>& frame) {
        // Only the bytes after the fixed MessageHeader::SIZE header are compared. On a mismatch,
        // the actual body is reported as space-separated hex, for example "05 00", so the failure
        // message shows what was sent.
        const QByteArray sent = bytesOf({frame.begin() + MessageHeader::SIZE, frame.end()});
        return sent == body ? QString() : QStringLiteral("body %1").arg(QString::fromLatin1(sent.toHex(' ')));
    };
}

template <class Message>
std::shared_ptr<ProtocolMessage> withBase(TMessageBaseType base) {
    auto message = std::make_shared<Message>();
    // Only the base type varies. The other header arguments stay 1, 0, 0 for every incoming
    // message the tests build.
    message->setupCommonHeader(1, base, 0, 0);
    return message;
}

} // namespace

class tst_DataMonitoringProtocol : public QObject {
    Q_OBJECT

private Q_SLOTS:
    // Logging is set up before the dispatcher exists, so every line written during the test lands
    // in m_log. m_monitoring is fetched again each time because cleanup destroys the dispatcher it
    // was registered with.
    void init() {
        m_log = quorix::testsupport::configureQuietLogging();
        m_monitoring = registeredSubProtocol<DataMonitoringProtocol>(m_dispatcher);
    }

    // Every test starts with a new dispatcher, which is why outgoing can expect transaction ids 1
    // and 2 in each row.
    void cleanup() { m_dispatcher.reset(); }

    // Each row pairs an operation with the base type, sub type and record flag its header must
    // show, plus a body check. hasRecord is true in every row except requestErrorStatus, whose
    // body must then be empty.
    void outgoing_data() {
        QTest::addColumn<Operation>("operation");
        QTest::addColumn<int>("base");
        QTest::addColumn<int>("subType");
        QTest::addColumn<bool>("hasRecord");
        QTest::addColumn<BodyCheck>("check");
        // Asked with MODULE2, the decoded record must report active module 1.
        QTest::newRow("requestActiveSet")
            << Operation([](DataMonitoringProtocol& p) { p.requestActiveSet(Enums::MODULE2); })
            << int(REQUEST) << 0x0883 << true
            << recordCheck<DataMonitoring::MonitoringSetMessage>(
                   [](const types::MonitoringSet& set) { return set.getActiveModule() == 1; });
        // The set number 9 must survive encoding into a COMMAND on the same sub type the request
        // uses.
        QTest::newRow("sendActiveSet")
            << Operation([](DataMonitoringProtocol& p) {
                   mon::CMonitoringSet set;
                   set.setSetNumber(9);
                   p.sendActiveSet(set);
               })
            << int(COMMAND) << 0x0883 << true
            << recordCheck<DataMonitoring::MonitoringSetMessage>(
                   [](const types::MonitoringSet& set) { return set.getSetNumber() == 9; });
        // This body is checked byte for byte: set 5 with MODULE1 must give exactly the two bytes
        // 05 00 after the header.
        QTest::newRow("switchActiveSet")
            << Operation([](DataMonitoringProtocol& p) { p.switchActiveSet(5, Enums::MODULE1); })
            << int(COMMAND) << 0x0884 << true << exactBody(QByteArray::fromHex("0500"));
        // A pointer to a member function converts to Operation, with the protocol reference as the
        // object. A request carries a default-constructed record, so the decoded parameters must
        // equal a fresh AEParameters; requestStatus below is checked the same way.
        QTest::newRow("requestParameters")
            << Operation(&DataMonitoringProtocol::requestParameters) << int(REQUEST) << 0x0885 << true
            << recordCheck<DataMonitoring::MonitoringParametersMessage>(
                   [](const auto& r) { return r == types::ae::AEParameters(); });
        QTest::newRow("sendParameters")
            << Operation([](DataMonitoringProtocol& p) {
                   mon::ae::CAEParameters parameters;
                   parameters.setHoldTimeInMs(250);
                   parameters.setTypeAESensor3(mon::ae::CAEParameters::stpActive);
                   p.sendParameters(parameters);
               })
            << int(COMMAND) << 0x0885 << true
            << recordCheck<DataMonitoring::MonitoringParametersMessage>([](const auto& r) {
                   // The third sensor's setter on the sending side must come back as
                   // getSensorType(2) in the decoded record, alongside the 250 ms hold time.
                   return r.getHoldTimeInMs() == 250 && r.getSensorType(2) == types::ae::stpActive;
               });
        QTest::newRow("requestStatus")
            << Operation(&DataMonitoringProtocol::requestStatus) << int(REQUEST) << 0x0880 << true
            << recordCheck<DataMonitoring::MonitoringStatusMessage>(
                   [](const auto& r) { return r == types::MonitoringStatus(); });
        // State eSetup with MODULE2 started must encode to exactly the bytes 01 02 00 after the
        // header.
        QTest::newRow("sendStatus") << Operation([](DataMonitoringProtocol& p) {
            mon::CMonitoringStatus status;
            status.setState(mon::MonitoringState::eSetup);
            status.setStarted(Enums::MODULE2, true);
            p.sendStatus(status);
        }) << int(COMMAND) << 0x0880 << true
                                    << exactBody(QByteArray::fromHex("010200"));
        // This is the only request without a record: the header must say so and nothing may follow
        // it.
        QTest::newRow("requestErrorStatus") << Operation(&DataMonitoringProtocol::requestErrorStatus)
                                            << int(REQUEST) << 0x0888 << false << exactBody(QByteArray());
    }

    // Each goes out once on TCP with its base and sub type, the next transaction id and its body.
    void outgoing() {
        QFETCH(Operation, operation);
        QFETCH(int, base);
        QFETCH(int, subType);
        QFETCH(bool, hasRecord);
        QFETCH(BodyCheck, check);
        QSignalSpy tcp(m_dispatcher.get(), &QX5200Protocol::sendTcpData);
        QSignalSpy udp(m_dispatcher.get(), &QX5200Protocol::sendUdpData);
        // The operation runs twice so that each call has to produce its own frame and the
        // transaction id has to advance. The UDP spy confirms that none of the output goes out as
        // a datagram.
        operation(*m_monitoring);
        operation(*m_monitoring);
        // framesOf turns the spy's captured sendTcpData emissions into frames. Exactly two are
        // expected, one per call.
        const auto frames = framesOf(tcp);
        QCOMPARE(frames.size(), size_t(2));
        QCOMPARE(udp.count(), 0);
        for (size_t i = 0; i < frames.size(); ++i) {
            MessageHeader header;
            // The header must decode before any of its fields are compared.
            QVERIFY(header.decode(frames[i].data(), frames[i].size()));
            QCOMPARE(int(header.getMessageBaseType()), base);
            QCOMPARE(int(header.getMessageSubType()), subType);
            // Frame i must carry transaction id i + 1, so the first call on a fresh dispatcher
            // gets id 1 and the second gets id 2.
            QCOMPARE(int(header.getTransactionID()), int(i + 1));
            QCOMPARE(header.hasRecord(), hasRecord);
            const QString error = check(frames[i]);
            // The check's text becomes the failure message, so a wrong body is printed in hex.
            QVERIFY2(error.isEmpty(), qPrintable(error));
        }
    }

    // Four sub types are listed once for each of the three base types, giving twelve rows. The two
    // indication-only sub types add one row each, fourteen rows in all.
    void incoming_data() {
        QTest::addColumn<std::shared_ptr<ProtocolMessage>>("message");
        QTest::addColumn<MonitoringCounter>("counter");
        for (const TMessageBaseType base : {INDICATION, SUCCESS_RESPONSE, ERROR_RESPONSE}) {
            // Number base 16 renders the base type in lowercase hex. Appending it to the row name
            // keeps the tags unique across the three loops.
            const QByteArray tag = QByteArray::number(int(base), 16);
            QTest::newRow("0x0883 " + tag)
                << withBase<DataMonitoring::MonitoringSetMessage>(base)
                << counterOf<DataMonitoringProtocol>(&DataMonitoringProtocol::activeSetReceived);
            QTest::newRow("0x0880 " + tag)
                << withBase<DataMonitoring::MonitoringStatusMessage>(base)
                << counterOf<DataMonitoringProtocol>(&DataMonitoringProtocol::statusReceived);
            QTest::newRow("0x0885 " + tag)
                << withBase<DataMonitoring::MonitoringParametersMessage>(base)
                << counterOf<DataMonitoringProtocol>(&DataMonitoringProtocol::parametersReceived);
            QTest::newRow("0x0888 " + tag)
                << withBase<DataMonitoring::ErrorStatusMessage>(base)
                << counterOf<DataMonitoringProtocol>(&DataMonitoringProtocol::errorStatusReceived);
        }
        // 0x0886 and 0x0887 are tested only as INDICATION.
        QTest::newRow("0x0886") << withBase<DataMonitoring::DataMessage>(INDICATION)
                                << counterOf<DataMonitoringProtocol>(
                                       &DataMonitoringProtocol::measurementDataReceived);
        QTest::newRow("0x0887") << withBase<DataMonitoring::SetupDataMessage>(INDICATION)
                                << counterOf<DataMonitoringProtocol>(
                                       &DataMonitoringProtocol::setupDataReceived);
    }

    // Each message, by datagram or on the stream, gives exactly its own signal once; an error
    // response too.
    void incoming() {
        QFETCH(std::shared_ptr<ProtocolMessage>, message);
        QFETCH(MonitoringCounter, counter);
        int own = 0;
        // counter connects a tally of the row's own signal into own. sink.hits is compared to the
        // same total of 2, so any extra signal the sink hears fails the row.
        counter(*m_monitoring, own);
        SignalSink sink;
        sink.listenTo(m_monitoring);
        // The same message is sent once unframed as a datagram and once framed on the stream. Each
        // path must give one emission, so 1 + 1 = 2.
        m_dispatcher->processUdpData(unframed(*message));
        m_dispatcher->processTcpData(framed(*message));
        QCOMPARE(own, 2);
        QCOMPARE(sink.hits, 2);
    }

    // The header travels with the wrapper, so a receiver tells an error echo from an answer.
    void answersCarryTheirHeader() {
        QList<int> bases;
        connect(m_monitoring, &DataMonitoringProtocol::statusReceived, this,
                [&bases](const mon::CMonitoringStatus& status) {
                    // The base type is read from the header that travels with each status. -1
                    // marks a status that arrived without one.
                    bases << (status.header() ? int(status.header()->getMessageBaseType()) : -1);
                });
        m_dispatcher->processUdpData(
            unframed(*withBase<DataMonitoring::MonitoringStatusMessage>(ERROR_RESPONSE)));
        m_dispatcher->processUdpData(
            unframed(*withBase<DataMonitoring::MonitoringStatusMessage>(SUCCESS_RESPONSE)));
        // Order matters here: the error response is sent first, so the list must read
        // ERROR_RESPONSE, then SUCCESS_RESPONSE.
        QCOMPARE(bases, (QList<int>{int(ERROR_RESPONSE), int(SUCCESS_RESPONSE)}));
    }

    void dataDatagramGivesItsSamples() {
        DataMonitoring::DataMessage message;
        message.setupCommonHeader(1, INDICATION, 0, 0);
        types::Data& data = message.getData();
        data.setSequenceNumber(0xDEADBEEF);
        data.setSampleCount(17);
        data.setSamplesPerMessage(32);
        // The samples sit at different modules, at index 0, at index 31 (the last of 32 per
        // message) and at index 16 in between.
        data.getOutData()->setAEModule2(16, 1999);
        data.getOutData()->setCrashModule1(0, 7);
        data.getOutData()->setVoltage4(31, 1234);
        std::optional<mon::CMeasurementData> received;
        connect(m_monitoring, &DataMonitoringProtocol::measurementDataReceived, this,
                [&received](const mon::CMeasurementData& block) { received = block; });
        m_dispatcher->processUdpData(unframed(message));
        QVERIFY(received);
        QCOMPARE(received->sequenceNumber, 0xDEADBEEFu);
        QCOMPARE(int(received->sampleCount), 17);
        QCOMPARE(int(received->samplesPerMessage), 32);
        // A block decoded from a datagram must not be marked fresh.
        QVERIFY(!received->fresh);
        // The whole sample array is compared with the one that was encoded, not just the three
        // values written.
        QVERIFY(received->samples == *data.getOutData());
    }

    // The codec refuses a count beyond the arrays: no signal, one WARN, and the next block passes.
    void oversizedCountIsDropped() {
        DataMonitoring::DataMessage valid;
        valid.setupCommonHeader(1, INDICATION, 0, 0);
        valid.getData().setSampleCount(31);
        // The block is encoded once with a sample count of 31 and once with 32, so the two
        // datagrams can be compared byte by byte.
        const QByteArray lower = unframed(valid);
        valid.getData().setSampleCount(32);
        const QByteArray datagram = unframed(valid);
        // the count's low byte is the only one that differs
        QByteArray oversized = datagram;
        // Every differing position is set to 33. Only the count's low byte differs, so the
        // datagram changes in that one place, and the QVERIFY below fails if nothing differed at
        // all.
        for (int i = 0; i < datagram.size(); ++i) {
            if (datagram[i] != lower[i])
                oversized[i] = char(33);
        }
        QVERIFY(oversized != datagram);
        int received = 0;
        connect(m_monitoring, &DataMonitoringProtocol::measurementDataReceived, this,
                [&received] { ++received; });
        m_dispatcher->processUdpData(oversized);
        QCOMPARE(received, 0);
        // The decode failure is logged by the dispatcher's logger, not the sub-protocol's. The
        // line names the sub type and the datagram's length in bytes.
        QVERIFY2(m_log->contains("WARN", "quorix.QX5200Protocol.QX5200Protocol",
                                 "could not decode message (sub type 0x0886, " +
                                     std::to_string(oversized.size()) + " bytes)"),
                 m_log->dump().c_str());
        // The valid 32-sample datagram must still get through afterwards, so the rejected one left
        // nothing that blocks the next block.
        m_dispatcher->processUdpData(datagram);
        QCOMPARE(received, 1);
    }

    // The sub types the monitoring function only sends stay unknown on receive.
    void commandOnlySubTypesAreUnknown() {
        // The sub type switchActiveSet sends comes back here as an ERROR_RESPONSE. The framing
        // layer logs its identifier in decimal: 2180 is 0x0884.
        DataMonitoring::SwitchActiveMonitoringSetMessage echo;
        echo.setupCommonHeader(1, ERROR_RESPONSE, 0, 0);
        m_dispatcher->processTcpData(framed(echo));
        QVERIFY2(m_log->contains("DEBUG", "quorix.QX5200Protocol.QX5200Protocol",
                                 "SerialPacketFraming: Message identifier not found: 2180"),
                 m_log->dump().c_str());
    }

    // There is one row per sending method. The row tag also serves as the method name expected at
    // the start of the ERROR line.
    void unregisteredProtocolSendsNothing_data() {
        QTest::addColumn<Operation>("operation");
        QTest::newRow("requestActiveSet")
            << Operation([](DataMonitoringProtocol& p) { p.requestActiveSet(Enums::MODULE1); });
        QTest::newRow("switchActiveSet")
            << Operation([](DataMonitoringProtocol& p) { p.switchActiveSet(1, Enums::MODULE1); });
        QTest::newRow("requestParameters") << Operation(&DataMonitoringProtocol::requestParameters);
        QTest::newRow("sendActiveSet")
            << Operation([](DataMonitoringProtocol& p) { p.sendActiveSet(mon::CMonitoringSet()); });
        QTest::newRow("sendParameters")
            << Operation([](DataMonitoringProtocol& p) { p.sendParameters(mon::ae::CAEParameters()); });
        QTest::newRow("requestStatus") << Operation(&DataMonitoringProtocol::requestStatus);
        QTest::newRow("sendStatus") << Operation(
            [](DataMonitoringProtocol& p) { p.sendStatus(mon::CMonitoringStatus()); });
        QTest::newRow("requestErrorStatus") << Operation(&DataMonitoringProtocol::requestErrorStatus);
    }

    void unregisteredProtocolSendsNothing() {
        QFETCH(Operation, operation);
        m_dispatcher->unregisterSubProtocol(m_monitoring);
        // After unregistering, the spy watches the sub-protocol's own sendTcpData rather than the
        // dispatcher's. Nothing may leave the sub-protocol at all.
        QSignalSpy tcp(m_monitoring, &DataMonitoringProtocol::sendTcpData);
        operation(*m_monitoring);
        QCOMPARE(tcp.count(), 0);
        const std::string line = std::string(QTest::currentDataTag()) + ": not registered with a dispatcher";
        // Exactly one ERROR line per call, in the form "<method>: not registered with a
        // dispatcher".
        QCOMPARE(m_log->count("ERROR", kLogger, line), 1);
    }

private:
    quorix::testsupport::MemoryAppenderPtr m_log;
    std::unique_ptr<QX5200Protocol> m_dispatcher;
    // This pointer is set in init from registeredSubProtocol and stays nullptr until the first
    // init.
    DataMonitoringProtocol* m_monitoring = nullptr;
};

QTEST_GUILESS_MAIN(tst_DataMonitoringProtocol)
#include "tst_datamonitoringprotocol.moc"
