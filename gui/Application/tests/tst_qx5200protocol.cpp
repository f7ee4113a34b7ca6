/*
 * Unit tests for the QX5200Protocol dispatcher on its own, with no connection. Input is fed either
 * as TCP chunks, which the dispatcher deframes, or as UDP datagrams that already hold one whole
 * message. A RecordingSubProtocol notes each handler call as a line of text the tests compare. The
 * tests cover resynchronisation after framing errors, dropping and logging of bad messages,
 * routing by sub type and transaction ids on sent messages. They also cover registry changes and
 * teardown from inside a handler, log flood limits and the send path. init() builds a fresh
 * dispatcher and recorder for each test; cleanup() destroys the dispatcher and clears the recorder
 * pointer.
 */
#include "QX5200Protocol/QX5200Protocol.h"
#include "RecordingSubProtocol.h"
#include "WireBytes.h"
#include "testsupport/MemoryAppender.h"

#include "communication/SerialPacketFraming.h"
#include "communication/balancing/BalancingAdditionalIdentificationMessage.h"
#include "communication/balancing/BalancingheadPositionsMessage.h"
#include "communication/balancing/DiagnosisValuesMessage.h"
#include "communication/balancing/ManualBalancingChangeStateMessage.h"
#include "communication/balancing/ManualBalancingCompensationResultsMessage.h"
#include "communication/balancing/ManualBalancingCycleResultsMessage.h"
#include "communication/balancing/ManualBalancingScrewListMessage.h"
#include "communication/balancing/ManualBalancingScrewListMetaDataMessage.h"
#include "communication/balancing/ManualBalancingSettingsMessage.h"
#include "communication/balancing/ManualBalancingSmoothedXYValuesMessage.h"
#include "communication/balancing/ManualBalancingStateMessage.h"
#include "communication/balancing/ManualBalancingStatusMessage.h"
#include "communication/balancing/ManualBalancingSwitchSettingsMessage.h"
#include "communication/balancing/ManualBalancingTestUnbalanceDeltaListMessage.h"
#include "communication/balancing/ManualBalancingTestUnbalanceDeltaListMetaDataMessage.h"
#include "communication/balancing/ManualBalancingWeightPositionsFromLastCycleMessage.h"
#include "communication/balancing/ManualBalancingWeightPositionsMessage.h"
#include "communication/balancing/ModuleParametersMessage.h"
#include "communication/balancing/ModuleStateMessage.h"
#include "communication/balancing/RPMMessage.h"
#include "communication/balancing/SenderStateMessage.h"
#include "communication/balancing/SetMessage.h"
#include "communication/balancing/StatsMessage.h"
#include "communication/balancing/StatusMessage.h"
#include "communication/balancing/UnbalanceMessage.h"
#include "communication/balancing/XYValuesMessage.h"
#include "communication/general/AliveMessage.h"
#include "communication/general/ClientConfigurationMessage.h"
#include "communication/general/IdentificationMessage.h"
#include "communication/general/LockHMIMessage.h"
#include "communication/general/SystemTimeMessage.h"
#include "communication/logger/LogMessage.h"
#include "manual_balancing/SettingsId.h"

#include <QPointer>
#include <QSignalSpy>
#include <QTest>

#include <list>
#include <memory>
#include <utility>

using namespace communication;
using quorix::QX5200Protocol::QX5200Protocol;

// Registered so shared message pointers can be a QTest data column.
Q_DECLARE_METATYPE(std::shared_ptr<ProtocolMessage>)

namespace {

// The dispatcher's logger; log counts and lookups are filtered on it.
const char* const kLogger = "quorix.QX5200Protocol.QX5200Protocol";

// A lock indication with the given transaction id, so frames can be told apart.
QByteArray lockMessage(quint16 transactionId, bool locked = true) {
    // Each lock message uses header version 1 and base type INDICATION, and carries the given
    // transaction id.
    general::LockHMIMessage message;
    message.getData().setLocked(locked);
    message.setupCommonHeader(1, INDICATION, 0, 0);
    message.getHeaderPointer()->setTransactionID(transactionId);
    // Returns the message bytes as processUdpData takes them; framedBytes wraps them for
    // processTcpData.
    return unframed(message);
}

QString lockCall(quint16 transactionId) {
    // The recorder line for lockMessage(id): sub type 0806, base type 8000 (INDICATION, as the
    // routing rows show) and the transaction id in decimal.
    return QStringLiteral("processLockHMIMessage 0806 8000 %1").arg(transactionId);
}

// Builds a 10-byte header by hand, writing each 16-bit field high byte first, and then appends the
// body. Bytes 4 and 5 are zero, and createRequestIsBare puts 1 there. Byte 8 is 1, and the
// wrong-version row changes that byte. Byte 9 is 1 only when there is a body. Example: a one-byte
// body gives 11 bytes, the size named in the "bool byte 2" log line.
QByteArray rawMessage(quint16 baseType, quint16 subType, const QByteArray& body) {
    QByteArray bytes;
    bytes.append(char(baseType >> 8)).append(char(baseType & 0xFF));
    bytes.append(char(subType >> 8)).append(char(subType & 0xFF));
    bytes.append(char(0)).append(char(0));
    // The length takes only two bytes, so a body over 65535 bytes would have its length cut off.
    bytes.append(char(body.size() >> 8)).append(char(body.size() & 0xFF));
    bytes.append(char(1)).append(char(body.isEmpty() ? 0 : 1));
    return bytes + body;
}

// A success response of a balancing message class with a default record.
template <class Message>
void addBalancingRow(const char* tag, const char* handler) {
    // A default record in a success response; the expected line ends in base type 2000, and
    // routesBySubType appends the transaction id 0.
    auto message = std::make_shared<Message>();
    message->setupCommonHeader(1, SUCCESS_RESPONSE, 0, 0);
    QTest::newRow(tag) << std::shared_ptr<ProtocolMessage>(message)
                       << QStringLiteral("%1 2000").arg(QLatin1String(handler));
}

// A storage command of a list run, answered by the unit.
template <class Message>
void addManualBalancingListRow(quint16 subType, const char* handler) {
    auto message = std::make_shared<Message>();
    message->setupCommonHeader(1, SUCCESS_RESPONSE, 0, 0);
    // The sub type is overwritten after setupCommonHeader, so a list message carries a storage
    // command's sub type.
    message->getHeaderPointer()->setMessageSubType(subType);
    // Four lower-case hex digits, so 0x09C6 would give the tag "0x09c6".
    const QString tag = QStringLiteral("0x%1").arg(subType, 4, 16, QLatin1Char('0'));
    QTest::newRow(qPrintable(tag))
        << std::shared_ptr<ProtocolMessage>(message)
        << QStringLiteral("%1 %2 2000").arg(QLatin1String(handler)).arg(subType, 4, 16, QLatin1Char('0'));
}

// Runs nested from its lock handler and notes whether the message still reads locked afterwards.
class NestedLockReader : public RecordingSubProtocol {
public:
    // Must be set before a lock message reaches this reader: an empty std::function throws
    // std::bad_function_call when called.
    std::function<void()> nested;
    QList<bool> lockedAfterNested;

    void processLockHMIMessage(common_messages::general::CLockHMI& message) override {
        nested();
        // Read after the nested dispatch, so a message object shared with the inner dispatcher
        // would show the inner, unlocked value here.
        lockedAfterNested << message.isLocked();
    }
};

} // namespace

class tst_QX5200Protocol : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void init() {
        m_log = quorix::testsupport::configureQuietLogging();
        m_protocol = std::make_unique<QX5200Protocol>();
        // The recorder gets the dispatcher as constructor argument; cleanup() never deletes it, it
        // only drops the pointer after the dispatcher is gone.
        m_recorder = new RecordingSubProtocol(m_protocol.get());
        m_protocol->registerSubProtocol(m_recorder);
    }

    void cleanup() {
        m_protocol.reset();
        m_recorder = nullptr;
    }

    // Chunks are fed one after another. expectedCalls are the recorder lines in order, and
    // framingError is the code of the single expected framing error line, with 0 for none.
    void deframesTheStream_data() {
        QTest::addColumn<QList<QByteArray>>("chunks");
        QTest::addColumn<QStringList>("expectedCalls");
        QTest::addColumn<int>("framingError");

        // Three frames with ids 1, 2 and 3, so every recorder line shows which frame got through.
        const QByteArray one = framedBytes(lockMessage(1));
        const QByteArray two = framedBytes(lockMessage(2));
        const QByteArray three = framedBytes(lockMessage(3));

        QTest::newRow("two frames in one chunk")
            << QList<QByteArray>{one + two} << QStringList{lockCall(1), lockCall(2)} << 0;
        // The frame is cut after byte 3 and after byte 8, so the deframer must keep its partial
        // state across two chunk borders.
        QTest::newRow("one frame over three chunks")
            << QList<QByteArray>{one.left(3), one.mid(3, 5), one.mid(8)} << QStringList{lockCall(1)} << 0;

        // Transaction id 0x1003 puts DLE 0x03 into the frame: split it right after the DLE.
        const QByteArray escaped = framedBytes(lockMessage(0x1003));
        // The DLE of the escaped 0x03; the first chunk ends right after it, so the escape is
        // finished only by the next chunk.
        const qsizetype dle = escaped.indexOf(QByteArray("\x10\x03", 2));
        QTest::newRow("chunk ends after DLE")
            << QList<QByteArray>{escaped.left(dle + 1), escaped.mid(dle + 1)} << QStringList{lockCall(0x1003)}
            << 0;

        // The stray 'x' between frames one and two logs error 1 once. Both neighbours and the next
        // chunk's frame still get through.
        QTest::newRow("stray byte between frames resynchronises")
            << QList<QByteArray>{one + QByteArray("x") + two, three}
            << QStringList{lockCall(1), lockCall(2), lockCall(3)} << 1;
        // After the error the next chunk starts inside a frame: its bytes are skipped up to the next start.
        QTest::newRow("resynchronisation goes on in the next chunk")
            << QList<QByteArray>{QByteArray("x"), two.mid(4) + three} << QStringList{lockCall(3)} << 1;
        QByteArray badEscape = one;
        // The bad escape pair goes at offset 5 of frame one, so that frame is dropped with error 2
        // and frame two behind it still arrives.
        badEscape.insert(5, QByteArray("\x10\x41", 2));
        QTest::newRow("DLE followed by 0x41")
            << QList<QByteArray>{badEscape + two} << QStringList{lockCall(2)} << 2;
        QTest::newRow("frame of 1024 bytes")
            << QList<QByteArray>{QByteArray(1, '\x02') + QByteArray(1024, 'a') + QByteArray(1, '\x03') + two}
            << QStringList{lockCall(2)} << 3;
        QTest::newRow("truncated frame does not swallow the next one")
            << QList<QByteArray>{one.left(6), two + three} << QStringList{lockCall(2), lockCall(3)} << 5;
        // Empty chunks, before a frame or in the middle of one, change nothing and log nothing.
        QTest::newRow("empty chunk") << QList<QByteArray>{QByteArray(), one} << QStringList{lockCall(1)} << 0;
        QTest::newRow("empty chunk inside a frame")
            << QList<QByteArray>{one.left(4), QByteArray(), one.mid(4)} << QStringList{lockCall(1)} << 0;
    }

    void deframesTheStream() {
        QFETCH(QList<QByteArray>, chunks);
        QFETCH(QStringList, expectedCalls);
        QFETCH(int, framingError);
        for (const QByteArray& chunk : chunks)
            m_protocol->processTcpData(chunk);
        QCOMPARE(m_recorder->calls, expectedCalls);
        const std::string errorLine = "error in packet framing occured: " + std::to_string(framingError) +
                                      " => reset serial packet deframer";
        // The exact line for the expected code appears once, or not at all when the code is 0.
        QCOMPARE(m_log->count("ERROR", kLogger, errorLine), framingError == 0 ? 0 : 1);
        // With no framing error the dispatcher logs nothing at all; with one, it logs something.
        QCOMPARE(m_log->countOn(kLogger) > 0, framingError != 0);
    }

    void frameOf1023BytesIsAccepted() {
        // 1023 unescaped bytes pass the deframer; the lock message's record then refuses the long body.
        m_protocol->processTcpData(framedBytes(rawMessage(INDICATION, 0x0806, QByteArray(1013, '\x01'))));
        QVERIFY(m_recorder->calls.isEmpty());
        QCOMPARE(m_log->count("ERROR", kLogger,
                              "error in packet framing occured: 3 => reset serial packet deframer"),
                 0);
        QVERIFY2(m_log->contains("WARN", kLogger, "could not decode message (sub type 0x0806, 1023 bytes)"),
                 m_log->dump().c_str());
    }

    // Every row is fed once as a datagram and once as a TCP frame, so each line is expected twice.
    // The valid lock message is 11 bytes, so one byte short is 10 and one extra is 12. Messages
    // under the header size log "too short" at DEBUG; the others fail to decode and log a WARN
    // with the sub type.
    void dropsBadMessages_data() {
        QTest::addColumn<QByteArray>("message");
        QTest::addColumn<QString>("level");
        QTest::addColumn<QString>("line");
        const QByteArray valid = lockMessage(9);
        QTest::newRow("empty frame") << QByteArray() << "DEBUG"
                                     << "message too short (0 bytes)";
        QTest::newRow("3 bytes") << valid.left(3) << "DEBUG"
                                 << "message too short (3 bytes)";
        QTest::newRow("body one byte short") << valid.left(valid.size() - 1) << "WARN"
                                             << "could not decode message (sub type 0x0806, 10 bytes)";
        QTest::newRow("body one byte extra") << valid + QByteArray(1, '\0') << "WARN"
                                             << "could not decode message (sub type 0x0806, 12 bytes)";
        QTest::newRow("bool byte 2") << rawMessage(INDICATION, 0x0806, QByteArray(1, '\x02')) << "WARN"
                                     << "could not decode message (sub type 0x0806, 11 bytes)";
        QTest::newRow("wrong version") << valid.left(8) + QByteArray(1, '\x02') + valid.mid(9) << "WARN"
                                       << "could not decode message (sub type 0x0806, 11 bytes)";
    }

    void dropsBadMessages() {
        QFETCH(QByteArray, message);
        QFETCH(QString, level);
        QFETCH(QString, line);
        m_protocol->processUdpData(message);
        m_protocol->processTcpData(framedBytes(message));
        QVERIFY(m_recorder->calls.isEmpty());
        QVERIFY2(m_log->count(level.toStdString(), kLogger, line.toStdString()) == 2, m_log->dump().c_str());
        // The next message goes through.
        m_protocol->processUdpData(lockMessage(4));
        QCOMPARE(m_recorder->calls, QStringList{lockCall(4)});
    }

    void routesBySubType_data() {
        QTest::addColumn<std::shared_ptr<ProtocolMessage>>("message");
        QTest::addColumn<QString>("handler");
        auto identification = std::make_shared<general::IdentificationMessage>();
        // An error response, so its recorder line shows base type 4000.
        identification->setupCommonHeader(1, ERROR_RESPONSE, 0, 0);
        QTest::newRow("0x0800") << std::shared_ptr<ProtocolMessage>(identification)
                                << "processIdentificationMessage 0800 4000";
        auto alive = std::make_shared<general::AliveMessage>();
        // Transaction number 42 is set in the alive record, while the header's transaction id
        // stays 0.
        alive->getData().setTransactionNumber(42);
        alive->setupCommonHeader(1, SUCCESS_RESPONSE, 0, 0);
        QTest::newRow("0x0805") << std::shared_ptr<ProtocolMessage>(alive) << "processAliveMessage 0805 2000";
        auto lock = std::make_shared<general::LockHMIMessage>();
        lock->setupCommonHeader(1, SUCCESS_RESPONSE, 0, 0);
        QTest::newRow("0x0806") << std::shared_ptr<ProtocolMessage>(lock)
                                << "processLockHMIMessage 0806 2000";
        auto time = std::make_shared<general::SystemTimeMessage>();
        time->getData().setSecondsSinceEpoch(1500000000);
        time->setupCommonHeader(1, INDICATION, 0, 0);
        QTest::newRow("0x0807") << std::shared_ptr<ProtocolMessage>(time)
                                << "processSystemTimeMessage 0807 8000";
        auto log = std::make_shared<logger::LogMessage>();
        log->setMessage("[INFOM] hello");
        log->setupCommonHeader(1, INDICATION, 0, 0);
        // The log message handler's sub type is 0x0FFE; the recorder writes it in lower-case hex.
        QTest::newRow("0x0FFE") << std::shared_ptr<ProtocolMessage>(log) << "processLogMessage 0ffe 8000";
        addBalancingRow<balancing::XYValuesMessage>("0x0900", "processMessageXYValues 0900");
        addBalancingRow<balancing::UnbalanceMessage>("0x0901", "processMessageUnbalance 0901");
        addBalancingRow<balancing::StatusMessage>("0x0902", "processMessageStatus 0902");
        addBalancingRow<balancing::SenderStateMessage>("0x0903", "processMessageSenderState 0903");
        addBalancingRow<balancing::RPMMessage>("0x0904", "processMessageRotationSpeed 0904");
        addBalancingRow<balancing::DiagnosisValuesMessage>("0x0906", "processMessageDiagnosisValue 0906");
        addBalancingRow<balancing::SetMessage>("0x0908", "processMessageBalancingSet 0908");
        addBalancingRow<balancing::ModuleStateMessage>("0x090A", "processMessageModuleState 090a");
        addBalancingRow<balancing::ModuleParametersMessage>("0x090B", "processMessageModuleParameters 090b");
        addBalancingRow<balancing::StatsMessage>("0x090C", "processMessageStrategyStat 090c");
        addBalancingRow<balancing::StoredSetsMessage>("0x090F", "processMessageStoredSets 090f");
        addBalancingRow<DataMonitoring::StoredMonitoringSetsMessage>(
            "0x0889", "processMessageStoredMonitoringSets 0889");
        addBalancingRow<balancing::BalancingheadPositionsMessage>(
            "0x090D", "processMessageBalancingHeadPositions 090d");
        addBalancingRow<balancing::BalancingAdditionalIdentificationMessage>(
            "0x090E", "processMessageAdditionalBalancingIdentificationData 090e");
        addBalancingRow<balancing::ManualBalancingChangeStateMessage>(
            "0x09C0", "processMessageManualBalancingChangeState 09c0");
        addBalancingRow<balancing::ManualBalancingStateMessage>("0x09C1",
                                                                "processMessageManualBalancingState 09c1");
        addBalancingRow<balancing::ManualBalancingStatusMessage>("0x09C2",
                                                                 "processMessageManualBalancingStatus 09c2");
        addBalancingRow<balancing::ManualBalancingWeightPositionsMessage>(
            "0x09C3", "processMessageManualBalancingWeightPositions 09c3");
        addBalancingRow<balancing::ManualBalancingCompensationResultsMessage>(
            "0x09C4", "processMessageManualBalancingCompensationResults 09c4");
        addBalancingRow<balancing::ManualBalancingScrewListMetaDataMessage>(
            "0x09C5", "processMessageManualBalancingScrewListMetaData 09c5");
        addBalancingRow<balancing::ManualBalancingScrewListMessage>(
            "0x09C6", "processMessageManualBalancingScrewList 09c6");
        addBalancingRow<balancing::ManualBalancingTestUnbalanceDeltaListMetaDataMessage>(
            "0x09CA", "processMessageManualBalancingTestUnbalanceDeltaListMetaData 09ca");
        addBalancingRow<balancing::ManualBalancingTestUnbalanceDeltaListMessage>(
            "0x09CB", "processMessageManualBalancingTestUnbalanceDeltaList 09cb");
        addBalancingRow<balancing::ManualBalancingSettingsMessage>(
            "0x09CF", "processMessageManualBalancingSettings 09cf");
        addBalancingRow<balancing::ManualBalancingSwitchSettingsMessage>(
            "0x09D0", "processMessageManualBalancingSwitchSettings 09d0");
        addBalancingRow<balancing::ManualBalancingCycleResultsMessage>(
            "0x09D2", "processMessageManualBalancingCycleResults 09d2");
        addBalancingRow<balancing::ManualBalancingSmoothedXYValuesMessage>(
            "0x09D3", "processMessageManualBalancingSmoothedXYValues 09d3");
        addBalancingRow<balancing::ManualBalancingWeightPositionsFromLastCycleMessage>(
            "0x09D4", "processMessageManualBalancingWeightPositionsFromLastCycle 09d4");
        // the storage commands' sub types reach the list's handler
        for (quint16 subType : {MANUAL_BALANCING_SCREW_LIST_ADD, MANUAL_BALANCING_SCREW_LIST_CHANGE,
                                MANUAL_BALANCING_SCREW_LIST_DELETE})
            addManualBalancingListRow<balancing::ManualBalancingScrewListMessage>(
                subType, "processMessageManualBalancingScrewList");
        // The delta list's three storage sub types go to the delta list handler, like the screw
        // list's three above.
        for (quint16 subType : {MANUAL_BALANCING_TEST_UNBALANCE_DELTA_LIST_ADD,
                                MANUAL_BALANCING_TEST_UNBALANCE_DELTA_LIST_CHANGE,
                                MANUAL_BALANCING_TEST_UNBALANCE_DELTA_LIST_DELETE})
            addManualBalancingListRow<balancing::ManualBalancingTestUnbalanceDeltaListMessage>(
                subType, "processMessageManualBalancingTestUnbalanceDeltaList");
    }

    void routesBySubType() {
        QFETCH(std::shared_ptr<ProtocolMessage>, message);
        QFETCH(QString, handler);
        // Once as a datagram and once framed on TCP; neither sets a transaction id, so both
        // recorder lines end in 0.
        m_protocol->processUdpData(unframed(*message));
        m_protocol->processTcpData(framed(*message));
        const QString expected = handler + QStringLiteral(" 0");
        QCOMPARE(m_recorder->calls, (QStringList{expected, expected}));
    }

    // Sub types this dispatcher has no handler for, including 0x0802 and 0x0FFD.
    void unknownSubTypesAreDropped_data() {
        QTest::addColumn<int>("subType");
        for (int sub : {0x0801, 0x0802, 0x0803, 0x0804, 0x0881, 0x0882, 0x0884, 0x0905, 0x0907, 0x0909,
                        0x09D1, 0x0500, 0x0FFD})
            QTest::newRow(qPrintable(QString::number(sub, 16))) << sub;
    }

    void unknownSubTypesAreDropped() {
        QFETCH(int, subType);
        m_protocol->processUdpData(rawMessage(SUCCESS_RESPONSE, quint16(subType), QByteArray()));
        QVERIFY(m_recorder->calls.isEmpty());
        QVERIFY(
            m_log->contains("DEBUG", kLogger,
                            "SerialPacketFraming: Message identifier not found: " + std::to_string(subType)));
    }

    void datagramIsNotDeframed() {
        // Datagrams are taken as whole messages and never deframed, so framed bytes reach no
        // handler and raise no framing error.
        m_protocol->processUdpData(framedBytes(lockMessage(1)));
        QVERIFY(m_recorder->calls.isEmpty());
        QCOMPARE(m_log->count("ERROR", kLogger,
                              "error in packet framing occured: 1 => reset serial packet deframer"),
                 0);
    }

    void transactionIdsWrap() {
        QX5200Protocol protocol;
        // A new dispatcher starts at 1.
        QCOMPARE(protocol.nextTransactionId(), quint16(1));
        // This loop uses up ids 2 to 65534, so the next call gives 65535.
        for (int i = 2; i < 65535; ++i)
            protocol.nextTransactionId();
        QCOMPARE(protocol.nextTransactionId(), quint16(65535));
        // After 65535 the id goes back to 1 and skips 0.
        QCOMPARE(protocol.nextTransactionId(), quint16(1));
    }

    // A request or command with id 0 gets the dispatcher's next id, which is 1 on a fresh
    // dispatcher. A request that already has id 7 keeps it. Responses and indications keep 0.
    void attachesTransactionsOnlyToFreshRequestsAndCommands_data() {
        QTest::addColumn<int>("baseType");
        QTest::addColumn<int>("transactionId");
        QTest::addColumn<int>("expected");
        QTest::newRow("request") << int(REQUEST) << 0 << 1;
        QTest::newRow("command") << int(COMMAND) << 0 << 1;
        QTest::newRow("request with id 7") << int(REQUEST) << 7 << 7;
        QTest::newRow("success response") << int(SUCCESS_RESPONSE) << 0 << 0;
        QTest::newRow("indication") << int(INDICATION) << 0 << 0;
    }

    void attachesTransactionsOnlyToFreshRequestsAndCommands() {
        QFETCH(int, baseType);
        QFETCH(int, transactionId);
        general::LockHMIMessage message;
        message.setupCommonHeader(0, TMessageBaseType(baseType), 0, 0);
        message.getHeaderPointer()->setTransactionID(quint16(transactionId));
        // serializeMessage writes the id it attaches back into the message object, which is read
        // below.
        QVERIFY(!m_protocol->serializeMessage(message).isEmpty());
        QTEST(int(message.getHeaderPointer()->getTransactionID()), "expected");
    }

    void doubleRegistrationCallsOnce() {
        // m_recorder is already registered from init(); registering it again still gives one call
        // per message.
        m_protocol->registerSubProtocol(m_recorder);
        m_protocol->processUdpData(lockMessage(1));
        QCOMPARE(m_recorder->calls.size(), 1);
    }

    void registryChangesInsideAHandler() {
        auto* second = new RecordingSubProtocol(m_protocol.get());
        m_protocol->registerSubProtocol(second);
        // m_recorder was registered first, so its handler unregisters second while the first
        // message is being dispatched.
        m_recorder->onCall = [&] { m_protocol->unregisterSubProtocol(second); };
        m_protocol->processUdpData(lockMessage(1));
        // second still gets the message that was being dispatched; the removal only counts from
        // the next message on.
        QCOMPARE(second->calls.size(), 1);
        m_protocol->processUdpData(lockMessage(2));
        QCOMPARE(second->calls.size(), 1);
        QCOMPARE(m_recorder->calls.size(), 2);
        // Unregistering also clears second's link to the dispatcher.
        QVERIFY(second->protocol() == nullptr);
    }

    void subProtocolDeletedInAHandler() {
        QPointer<RecordingSubProtocol> second = new RecordingSubProtocol(m_protocol.get());
        m_protocol->registerSubProtocol(second);
        // Deleting second from inside m_recorder's handler must not break the dispatch that is
        // still running.
        m_recorder->onCall = [&] { delete second.data(); };
        m_protocol->processUdpData(lockMessage(1));
        QVERIFY(second.isNull());
        m_recorder->onCall = nullptr;
        m_protocol->processUdpData(lockMessage(2));
        // Both messages reached m_recorder, so the dispatch went on after the deletion.
        QCOMPARE(m_recorder->calls.size(), 2);
    }

    void subProtocolMovesToASecondDispatcher() {
        QX5200Protocol second;
        // Registering with a second dispatcher moves the recorder and logs the DEBUG line checked
        // below.
        second.registerSubProtocol(m_recorder);
        QCOMPARE(m_recorder->protocol(), &second);
        QVERIFY2(m_log->contains("DEBUG", kLogger, "sub-protocol leaves its previous dispatcher"),
                 m_log->dump().c_str());
        second.processUdpData(lockMessage(1));
        QCOMPARE(m_recorder->calls, QStringList{lockCall(1)});

        // the first dispatcher forgot it: deleting it leaves nothing dangling there
        delete m_recorder;
        m_recorder = nullptr;
        m_protocol->processUdpData(lockMessage(2));
        m_protocol->processTcpData(framedBytes(lockMessage(3)));
        second.processUdpData(lockMessage(4));
    }

    // Dispatchers of one thread share their reused messages: a dispatch of the same kind from inside a
    // handler, as a nested event loop brings, leaves the outer handler's message as it was.
    void nestedDispatchKeepsTheOuterMessage() {
        QX5200Protocol second;
        RecordingSubProtocol inner;
        second.registerSubProtocol(&inner);
        NestedLockReader outer;
        m_protocol->registerSubProtocol(&outer);
        // Each outer lock dispatch runs one inner dispatch of an unlocked lock message on the
        // other dispatcher.
        outer.nested = [&] { second.processUdpData(lockMessage(2, false)); };
        m_protocol->processUdpData(lockMessage(1));
        m_protocol->processUdpData(lockMessage(3));
        // inner saw lock message 2 twice, once per outer message, and its last one read unlocked.
        QCOMPARE(inner.calls, (QStringList{lockCall(2), lockCall(2)}));
        QVERIFY(!inner.lastLocked);
        // The outer handler still read locked after each nested dispatch, so the nested dispatch
        // did not overwrite the outer message.
        QCOMPARE(outer.lockedAfterNested, (QList<bool>{true, true}));
    }

    void dispatcherDeletedInAHandler_data() {
        QTest::addColumn<QByteArray>("input");
        QTest::addColumn<bool>("isTcp");
        // 0x1003 needs escapes: that frame is collected in the deframer's own buffer
        QTest::newRow("TCP, frames read in place")
            << framedBytes(lockMessage(1)) + framedBytes(lockMessage(2)) << true;
        QTest::newRow("TCP, frames collected")
            << framedBytes(lockMessage(0x1003)) + framedBytes(lockMessage(0x1003)) << true;
        QTest::newRow("UDP") << lockMessage(1) << false;
    }

    // A handler may tear the unit down; the rest of the input and anything it queued is dropped. The
    // sub-protocols after it still get the message in full.
    void dispatcherDeletedInAHandler() {
        // isTcp picks the path for both the input and the extra message the killer feeds.
        QFETCH(QByteArray, input);
        QFETCH(bool, isTcp);
        RecordingSubProtocol killer;
        RecordingSubProtocol after;
        m_protocol->registerSubProtocol(&killer);
        m_protocol->registerSubProtocol(&after);
        // The killer feeds one more message before deleting the dispatcher. m_protocol.release()
        // empties the unique_ptr, so cleanup() finds nothing left to destroy.
        killer.onCall = [this, isTcp] {
            if (isTcp)
                m_protocol->processTcpData(framedBytes(lockMessage(5)));
            else
                m_protocol->processUdpData(lockMessage(5));
            m_recorder = nullptr;
            delete m_protocol.release();
        };
        if (isTcp)
            m_protocol->processTcpData(input);
        else
            m_protocol->processUdpData(input);
        // The killer was called only once: the second frame and the message it fed were dropped
        // with the dispatcher.
        QCOMPARE(killer.calls.size(), 1);
        QVERIFY(killer.protocol() == nullptr);
        // after was registered behind the killer and still got the same single message, with its
        // locked state intact.
        QCOMPARE(after.calls, killer.calls);
        QVERIFY(after.lastLocked);
    }

    // An id built from a unit's bytes may throw inside a handler; the event loop never sees it.
    void exceptionInAHandlerDropsOnlyItsMessage() {
        int thrown = 0;
        // Only the first call throws: SettingsId(16) is outside 1 to 15.
        m_recorder->onCall = [&] {
            if (thrown++ == 0)
                manual_balancing::SettingsId(16);
        };
        m_protocol->processTcpData(framedBytes(lockMessage(1)) + framedBytes(lockMessage(2)));
        m_protocol->processUdpData(lockMessage(3));
        // Message 1 still appears among the calls, and messages 2 and 3 come after it, so the
        // exception costs nothing else.
        QCOMPARE(m_recorder->calls, (QStringList{lockCall(1), lockCall(2), lockCall(3)}));
        QVERIFY2(m_log->contains(
                     "ERROR", kLogger,
                     "exception in handler for sub type 0x0806: SettingsId needs to be >= 1 and <= 15"),
                 m_log->dump().c_str());
    }

    void inputFedFromAHandlerIsQueued() {
        bool fed = false;
        m_recorder->onCall = [&] {
            // std::exchange sets fed and returns its old value, so only the first handler call
            // feeds more input.
            if (std::exchange(fed, true))
                return;
            m_protocol->processTcpData(framedBytes(lockMessage(3)));
            m_protocol->processUdpData(lockMessage(4));
        };
        m_protocol->processTcpData(framedBytes(lockMessage(1)) + framedBytes(lockMessage(2)));
        // Input fed inside the handler waits until frame 2 is done, so 3 and 4 come after 2 and
        // not between 1 and 2.
        QCOMPARE(m_recorder->calls, (QStringList{lockCall(1), lockCall(2), lockCall(3), lockCall(4)}));
    }

    void resetTcpStreamDropsThePartialFrame() {
        const QByteArray cut = framedBytes(lockMessage(0x1003));
        // Feeding stops right after the first DLE, so the deframer is left waiting for the rest of
        // an escape.
        m_protocol->processTcpData(cut.left(cut.indexOf('\x10') + 1)); // ends on a pending escape
        m_protocol->resetTcpStream();
        m_protocol->processTcpData(framedBytes(lockMessage(2)));
        QCOMPARE(m_recorder->calls, QStringList{lockCall(2)});
        // After resetTcpStream the next frame is read cleanly and no line is logged on the
        // dispatcher's logger.
        QVERIFY2(m_log->countOn(kLogger) == 0, m_log->dump().c_str());
    }

    void floodIsRateLimited_data() {
        QTest::addColumn<QByteArray>("frame");
        QTest::addColumn<QString>("level");
        QTest::addColumn<QString>("kind");
        // Each row's frame is repeated 100000 times. kind is the text that the suppression summary
        // must end with, and every line must have the row's level.
        QTest::newRow("framing errors") << QByteArray::fromHex("02 41 1041 03") << "ERROR"
                                        << "framing error";
        QTest::newRow("undecodable messages")
            << framedBytes(rawMessage(INDICATION, 0x0806, QByteArray(3, '\x02'))) << "WARN"
            << "undecodable message";
        QTest::newRow("unknown sub types")
            << framedBytes(rawMessage(INDICATION, 0x0905, QByteArray())) << "DEBUG"
            << "unknown sub type";
        QTest::newRow("short messages") << framedBytes(QByteArray(3, 'x')) << "DEBUG"
                                        << "short message";
    }

    // A broken or hostile unit cannot fill the disk: a few lines a second, then a count of the rest.
    void floodIsRateLimited() {
        QFETCH(QByteArray, frame);
        QFETCH(QString, level);
        QFETCH(QString, kind);
        // The logging is set up again at debug level, so the DEBUG rows are counted too.
        m_log = quorix::testsupport::configureQuietLogging(log4cxx::Level::getDebug());
        constexpr int kFrames = 100000;
        constexpr int kFramesPerChunk = 1000;
        // 1000 frames per chunk, fed in 100 chunks, give kFrames = 100000 frames.
        const QByteArray chunk = frame.repeated(kFramesPerChunk);
        for (int i = 0; i < kFrames / kFramesPerChunk; ++i)
            m_protocol->processTcpData(chunk);
        m_protocol.reset(); // reports what is still counted
        m_recorder = nullptr;

        const std::string suffix = " similar lines suppressed (" + kind.toStdString() + ")";
        int logged = 0;
        int suppressed = 0;
        for (const quorix::testsupport::LogEvent& event : m_log->events()) {
            QCOMPARE(QString::fromStdString(event.level), level);
            const std::string& text = event.message;
            // A summary line starts with its count, which std::stoi reads up to the first
            // non-digit. For example, "99950 similar lines suppressed (framing error)" counts
            // 99950, and any other line counts as one logged line.
            if (text.size() > suffix.size() &&
                text.compare(text.size() - suffix.size(), suffix.size(), suffix) == 0)
                suppressed += std::stoi(text);
            else
                ++logged;
        }
        QVERIFY2(m_log->events().size() <= 50, m_log->dump().c_str());
        QVERIFY2(logged >= 10, m_log->dump().c_str());
        // Every frame is either logged or counted in a summary, at most 50 lines in all and at
        // least 10 of them written out.
        QCOMPARE(logged + suppressed, kFrames);
    }

    // The handed-over object shows the decoded message in place; a copy or a header a handler keeps owns
    // its data, and the next message of the kind does not show through.
    void keptCopyOutlivesTheMessage() {
        struct Keeper : quorix::QX5200Protocol::ISubProtocol {
            std::list<common_messages::logging::CLogMessage> kept;
            QList<QSharedPointer<MessageHeader>> headers;
            // Keeps the shared header pointer and a copy of each log message handed over.
            void processLogMessage(common_messages::logging::CLogMessage& message) override {
                headers.append(message.header());
                kept.emplace_back(message);
            }
        } keeper;
        m_protocol->registerSubProtocol(&keeper);
        QByteArray input;
        for (const char* text : {"[WARNG] spindle warm", "[INFOM] ok"}) {
            logger::LogMessage log;
            log.setMessage(text);
            log.setupCommonHeader(1, INDICATION, 0, 0);
            // The id is the input length plus 1: 1 for the first message and more than 1 for the
            // second, so the two headers can be told apart.
            log.getHeaderPointer()->setTransactionID(quint16(input.size() + 1));
            input += framed(log);
        }
        m_protocol->processTcpData(input);
        // keeper is a local, so it leaves the registry before the dispatcher could reach it again.
        m_protocol->unregisterSubProtocol(&keeper);

        QCOMPARE(keeper.kept.size(), size_t(2));
        QCOMPARE(keeper.kept.front().getMessage(), QStringLiteral("[WARNG] spindle warm"));
        QCOMPARE(keeper.kept.back().getMessage(), QStringLiteral("[INFOM] ok"));
        QCOMPARE(keeper.headers.size(), 2);
        QCOMPARE(keeper.headers.front()->getMessageSubType(), uint16_t(0x0FFE));
        QCOMPARE(keeper.headers.front()->getTransactionID(), uint16_t(1));
        QVERIFY(keeper.headers.back()->getTransactionID() > 1);
        // The kept copy's header still reads id 1 after the second message was decoded.
        QCOMPARE(keeper.kept.front().header()->getTransactionID(), uint16_t(1));
    }

    void sendsPassThrough() {
        // Nothing takes the bytes yet: not sent.
        QVERIFY(!m_recorder->send("t", true));
        // Connecting these spies gives the dispatcher receivers for its send signals; before that,
        // send returned false.
        QSignalSpy tcp(m_protocol.get(), &QX5200Protocol::sendTcpData);
        QSignalSpy udp(m_protocol.get(), &QX5200Protocol::sendUdpData);
        QVERIFY(m_recorder->send("t", true));
        QVERIFY(m_recorder->send("u", false));
        QCOMPARE(tcp.count(), 1);
        QCOMPARE(udp.count(), 1);
        // An empty payload is not sent even though a receiver is there.
        QVERIFY(!m_recorder->send(QByteArray(), true));

        // The transport decides.
        bool linkUp = false;
        QByteArrayList sent;
        // One lambda serves both transports, and its result is what send returns; it keeps the
        // bytes only while linkUp is true.
        const auto sender = [&](const QByteArray& bytes) {
            if (linkUp)
                sent.append(bytes);
            return linkUp;
        };
        m_protocol->setSenders(sender, sender);
        QVERIFY(!m_recorder->send("t", true));
        linkUp = true;
        QVERIFY(m_recorder->send("t", true));
        QVERIFY(m_recorder->send("u", false));
        QCOMPARE(sent, QByteArrayList({"t", "u"}));
        // Empty senders hand sending back to the signals.
        m_protocol->setSenders({}, {});

        m_protocol->unregisterSubProtocol(m_recorder);
        // A recorder that is no longer registered cannot send.
        QVERIFY(!m_recorder->send("t", true));
        QCOMPARE(tcp.count(), 3);
    }

    void loopbackKeepsTheRecord() {
        common_messages::general::CSystemTime time;
        time.setSecondsSinceEpoche(1533081600);
        // createMessage returns framed bytes, since the receiver below takes them as TCP input.
        const QByteArray bytes = m_protocol->createMessage<general::SystemTimeMessage>(time);
        QX5200Protocol receiver;
        RecordingSubProtocol recorder(&receiver);
        receiver.registerSubProtocol(&recorder);
        receiver.processTcpData(bytes);
        // The line ends in transaction id 1, and the seconds value set on the sender is read back
        // unchanged on the receiving side.
        QCOMPARE(recorder.calls, QStringList{QStringLiteral("processSystemTimeMessage 0807 0000 1")});
        QCOMPARE(recorder.lastSeconds, qint64(1533081600));
        receiver.unregisterSubProtocol(&recorder);
    }

    void createRequestIsBare() {
        // A request with no body: the bare header with bytes 4 and 5 holding 1, the first id a
        // fresh dispatcher gives a request.
        const QByteArray bytes = m_protocol->createRequest<general::IdentificationMessage>();
        QCOMPARE(
            bytes,
            framedBytes(rawMessage(REQUEST, 0x0800, QByteArray()).replace(4, 2, QByteArray("\x00\x01", 2))));
    }

private:
    quorix::testsupport::MemoryAppenderPtr m_log;
    std::unique_ptr<QX5200Protocol> m_protocol;
    // Raw pointer to the recorder that init() registers; cleared whenever a test deletes it or the
    // dispatcher.
    RecordingSubProtocol* m_recorder = nullptr;
};

QTEST_GUILESS_MAIN(tst_QX5200Protocol)
#include "tst_qx5200protocol.moc"
