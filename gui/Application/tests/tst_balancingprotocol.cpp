/*
 * Tests the balancing sub-protocol on its own, registered with a QX5200Protocol dispatcher and no
 * network. Outgoing calls are caught from the dispatcher's sendTcpData and sendUdpData signals
 * with QSignalSpy, turned into frames by framesOf, and checked for base type, sub type,
 * transaction id and body bytes. Incoming traffic goes the other way: messages are built in
 * memory, fed through processUdpData or processTcpData, and each must raise exactly its own
 * signal. init registers a new protocol and fresh logging before every test, and cleanup drops the
 * dispatcher, so each test expects transaction ids to start at 1.
 */
#include "QX5200Protocol/BalancingProtocol.h"
#include "QX5200Protocol/QX5200Protocol.h"
#include "SubProtocolProbe.h"
#include "WireBytes.h"
#include "testsupport/MemoryAppender.h"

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
#include "communication/balancing/SwitchActiveSetMessage.h"
#include "communication/balancing/UnbalanceMessage.h"
#include "communication/balancing/XYValuesMessage.h"

#include <QSignalSpy>
#include <QTest>

#include <functional>
#include <memory>

using namespace communication;
using quorix::Application::Plane;
using quorix::QX5200Protocol::BalancingProtocol;
using quorix::QX5200Protocol::QX5200Protocol;
namespace bal = common_messages::balancing;

using Operation = std::function<void(BalancingProtocol&)>;
using BalancingCounter = SignalCounter<BalancingProtocol>;
// These declarations let the types be used as QTest data columns and read back with QFETCH.
Q_DECLARE_METATYPE(Operation)
Q_DECLARE_METATYPE(BalancingCounter)
Q_DECLARE_METATYPE(std::shared_ptr<ProtocolMessage>)
Q_DECLARE_METATYPE(std::vector<uint8_t>)

namespace {

// Log checks filter on this logger name, so lines from the dispatcher or the framing layer stay
// out of the comparison.
const char* const kLogger = "quorix.QX5200Protocol.BalancingProtocol";

// Decodes a captured frame into the given message class. A failed decode only warns and still
// returns the message, so the field comparisons that follow are what fail the test.
template <class Message>
Message decoded(const std::vector<uint8_t>& frame) {
    Message message;
    if (!message.decode(frame.data(), frame.size()))
        qWarning("frame does not decode as the expected message");
    return message;
}

// Builds a message with a default record and an INDICATION header. It is returned as
// ProtocolMessage so one table column can hold every message class.
template <class Message>
std::shared_ptr<ProtocolMessage> indication() {
    auto message = std::make_shared<Message>();
    message->setupCommonHeader(1, INDICATION, 0, 0);
    return message;
}

// The body bytes of a message of the class carrying the record.
template <class Message>
std::vector<uint8_t> bodyOf(const typename Message::RecordType& record) {
    Message message;
    message.setData(record);
    message.setupCommonHeader(1, COMMAND, 1, 0);
    const std::vector<uint8_t> bytes = message.encode();
    return std::vector<uint8_t>(bytes.begin() + MessageHeader::SIZE, bytes.end());
}

} // namespace

class tst_BalancingProtocol : public QObject {
    Q_OBJECT

private Q_SLOTS:
    // Registers a new sub-protocol with m_dispatcher before each test; m_balancing points at it.
    void init() {
        m_log = quorix::testsupport::configureQuietLogging();
        m_balancing = registeredSubProtocol<BalancingProtocol>(m_dispatcher);
    }

    // Dropping the dispatcher after each test lets the next test count transaction ids from 1
    // again, as every test expects.
    void cleanup() { m_dispatcher.reset(); }

    // Each row is a request that carries no record, together with the sub type its frame must
    // carry.
    void bareRequests_data() {
        QTest::addColumn<Operation>("operation");
        QTest::addColumn<int>("subType");
        QTest::newRow("requestModuleState") << Operation(&BalancingProtocol::requestModuleState) << 0x090A;
        QTest::newRow("requestStatus") << Operation(&BalancingProtocol::requestStatus) << 0x0902;
        QTest::newRow("requestRotationSpeed")
            << Operation(&BalancingProtocol::requestRotationSpeed) << 0x0904;
        QTest::newRow("requestUnbalance") << Operation(&BalancingProtocol::requestUnbalance) << 0x0901;
        QTest::newRow("requestXYValues") << Operation(&BalancingProtocol::requestXYValues) << 0x0900;
        QTest::newRow("requestModuleParameters")
            << Operation(&BalancingProtocol::requestModuleParameters) << 0x090B;
        QTest::newRow("requestActiveSet") << Operation(&BalancingProtocol::requestActiveSet) << 0x0908;
        QTest::newRow("requestStoredSets") << Operation(&BalancingProtocol::requestStoredSets) << 0x090F;
        QTest::newRow("requestStrategyStat") << Operation(&BalancingProtocol::requestStrategyStat) << 0x090C;
        QTest::newRow("requestAdditionalIdentificationData")
            << Operation(&BalancingProtocol::requestAdditionalIdentificationData) << 0x090E;
        // The manual-balancing requests use sub types from 0x09C1 to 0x09D4, and the plain
        // balancing ones from 0x0900 to 0x090F.
        QTest::newRow("requestManualBalancingState")
            << Operation(&BalancingProtocol::requestManualBalancingState) << 0x09C1;
        QTest::newRow("requestManualBalancingStatus")
            << Operation(&BalancingProtocol::requestManualBalancingStatus) << 0x09C2;
        QTest::newRow("requestManualBalancingWeightPositions")
            << Operation(&BalancingProtocol::requestManualBalancingWeightPositions) << 0x09C3;
        QTest::newRow("requestManualBalancingCompensationResults")
            << Operation(&BalancingProtocol::requestManualBalancingCompensationResults) << 0x09C4;
        QTest::newRow("requestManualBalancingSmoothedXYValues")
            << Operation(&BalancingProtocol::requestManualBalancingSmoothedXYValues) << 0x09D3;
        QTest::newRow("requestManualBalancingCurrentSettings")
            << Operation(&BalancingProtocol::requestManualBalancingCurrentSettings) << 0x09CF;
        QTest::newRow("requestManualBalancingCurrentCycleResults")
            << Operation(&BalancingProtocol::requestManualBalancingCurrentCycleResults) << 0x09D2;
        QTest::newRow("requestManualBalancingScrewListMetaData")
            << Operation(&BalancingProtocol::requestManualBalancingScrewListMetaData) << 0x09C5;
        QTest::newRow("requestManualBalancingTestUnbalanceDeltaListMetaData")
            << Operation(&BalancingProtocol::requestManualBalancingTestUnbalanceDeltaListMetaData) << 0x09CA;
        QTest::newRow("requestManualBalancingWeightPositionsFromLastCycle")
            << Operation(&BalancingProtocol::requestManualBalancingWeightPositionsFromLastCycle) << 0x09D4;
    }

    // Each goes out once on TCP as a bare request with the next transaction id.
    void bareRequests() {
        QFETCH(Operation, operation);
        QFETCH(int, subType);
        QSignalSpy tcp(m_dispatcher.get(), &QX5200Protocol::sendTcpData);
        QSignalSpy udp(m_dispatcher.get(), &QX5200Protocol::sendUdpData);
        // Calling twice shows that each call sends its own frame and that the transaction id goes
        // up by one per call.
        operation(*m_balancing);
        operation(*m_balancing);
        // framesOf turns the spy's captured emissions into one byte vector per frame sent.
        const auto frames = framesOf(tcp);
        QCOMPARE(frames.size(), size_t(2));
        // Bare requests go only over TCP.
        QCOMPARE(udp.count(), 0);
        for (size_t i = 0; i < frames.size(); ++i) {
            MessageHeader header;
            QVERIFY(header.decode(frames[i].data(), frames[i].size()));
            QCOMPARE(header.getMessageBaseType(), REQUEST);
            QCOMPARE(int(header.getMessageSubType()), subType);
            QCOMPARE(int(header.getTransactionID()), int(i + 1));
            // The record flag must be clear and the frame exactly header-sized, so nothing follows
            // the header.
            QVERIFY(!header.hasRecord());
            QCOMPARE(frames[i].size(), size_t(MessageHeader::SIZE));
        }
    }

    // Each row gives the method, the plane asked for, the plane numbers expected in the sent
    // records in order, and the exact lines the protocol's logger must produce.
    void planeRequests_data() {
        QTest::addColumn<bool>("positions");
        QTest::addColumn<Plane>("plane");
        QTest::addColumn<QList<int>>("sentPlanes");
        QTest::addColumn<QStringList>("lines");
        // Plane1 is sent as 0 and Plane2 as 1. Unknown expands to both planes, plane 1 first, and
        // a successful sender-state request logs nothing.
        QTest::newRow("sender state, plane 1") << false << Plane::Plane1 << QList<int>{0} << QStringList();
        QTest::newRow("sender state, plane 2") << false << Plane::Plane2 << QList<int>{1} << QStringList();
        QTest::newRow("sender state, unknown")
            << false << Plane::Unknown << QList<int>{0, 1} << QStringList();
        // Invalid sends nothing and only logs an ERROR naming the method.
        QTest::newRow("sender state, invalid")
            << false << Plane::Invalid << QList<int>()
            << QStringList{"ERROR requestSenderState(): requested plane is invalid"};
        // Positions requests trace each plane they send. For Unknown there is one extra line
        // first, announcing the loop over the planes.
        QTest::newRow("positions, plane 2") << true << Plane::Plane2 << QList<int>{1}
                                            << QStringList{"TRACE sending position request for Plane2"};
        QTest::newRow("positions, unknown") << true << Plane::Unknown << QList<int>{0, 1}
                                            << QStringList{"TRACE send position request for each plane",
                                                           "TRACE sending position request for Plane1",
                                                           "TRACE sending position request for Plane2"};
        QTest::newRow("positions, invalid")
            << true << Plane::Invalid << QList<int>()
            << QStringList{"ERROR requestBalancingHeadPositions(): requested plane is invalid"};
    }

    // One request per plane, plane 1 first, with consecutive ids; an invalid plane sends nothing.
    void planeRequests() {
        QFETCH(bool, positions);
        QFETCH(Plane, plane);
        QFETCH(QList<int>, sentPlanes);
        QFETCH(QStringList, lines);
        QSignalSpy tcp(m_dispatcher.get(), &QX5200Protocol::sendTcpData);
        if (positions)
            m_balancing->requestBalancingHeadPositions(plane);
        else
            m_balancing->requestSenderState(plane);
        // The frame count must match the expected planes, so an invalid plane must produce zero
        // frames.
        const auto frames = framesOf(tcp);
        QCOMPARE(int(frames.size()), sentPlanes.size());
        for (int i = 0; i < sentPlanes.size(); ++i) {
            // Each frame is decoded as its own message class. It must be a REQUEST with sub type
            // 0x090D for positions or 0x0903 for sender state, with ids following the plane order.
            if (positions) {
                const auto message = decoded<balancing::BalancingheadPositionsMessage>(frames[size_t(i)]);
                QCOMPARE(int(message.getData().getPlane()), sentPlanes.at(i));
                QCOMPARE(int(message.getHeaderPointer()->getMessageSubType()), 0x090D);
                QCOMPARE(int(message.getHeaderPointer()->getTransactionID()), i + 1);
                QCOMPARE(message.getHeaderPointer()->getMessageBaseType(), REQUEST);
            } else {
                const auto message = decoded<balancing::SenderStateMessage>(frames[size_t(i)]);
                QCOMPARE(int(message.getData().getActivePlane()), sentPlanes.at(i));
                QCOMPARE(int(message.getHeaderPointer()->getMessageSubType()), 0x0903);
                QCOMPARE(int(message.getHeaderPointer()->getTransactionID()), i + 1);
                QCOMPARE(message.getHeaderPointer()->getMessageBaseType(), REQUEST);
            }
        }
        // Only this protocol's events are collected, as "LEVEL message", and the whole list must
        // match, so an extra or reordered line fails the test.
        QStringList logged;
        for (const auto& event : m_log->events()) {
            if (event.logger == kLogger)
                logged << QString::fromStdString(event.level + " " + event.message);
        }
        QCOMPARE(logged, lines);
    }

    // Switching the active set is a COMMAND whose body is the set number in a single byte, so the
    // frame is one byte longer than the header.
    void switchActiveSetIsACommand() {
        QSignalSpy tcp(m_dispatcher.get(), &QX5200Protocol::sendTcpData);
        m_balancing->switchActiveSet(3);
        const auto frames = framesOf(tcp);
        QCOMPARE(frames.size(), size_t(1));
        const auto message = decoded<balancing::SwitchActiveSetMessage>(frames[0]);
        QCOMPARE(message.getHeaderPointer()->getMessageBaseType(), COMMAND);
        QCOMPARE(int(message.getHeaderPointer()->getMessageSubType()), 0x0909);
        QCOMPARE(int(message.getData().getActiveSetNumber()), 3);
        QCOMPARE(frames[0].size(), size_t(MessageHeader::SIZE + 1));
    }

    // Commands carry the wrapper's record as it is; the module state is announced first.
    void commandsCarryTheirRecord() {
        // Three commands are sent in turn, so the last one gets id 3.
        QSignalSpy tcp(m_dispatcher.get(), &QX5200Protocol::sendTcpData);
        common_types::balancing::ModuleState state;
        state.setState(common_types::balancing::ModuleState::MANUAL_CONTROL);
        // The manual control parameters get a sender init command, so the state record holds more
        // than the bare state, and the sent record must still compare equal.
        state.getSubParameters()
            .emplace<common_types::balancing::ManualControlParameters>()
            ->getSenderParameters()
            ->setInitCommand();
        m_balancing->sendModuleState(bal::CModuleState(&state));
        common_types::balancing::ModuleParameters parameters;
        parameters.setDatarateXY(50);
        parameters.addChannelB();
        m_balancing->sendModuleParameters(bal::CModuleParameters(&parameters));
        common_types::balancing::Set set;
        set.setSetNumber(7);
        set.setSetName("seven");
        m_balancing->sendActiveSet(bal::CSet(&set));

        const auto frames = framesOf(tcp);
        QCOMPARE(frames.size(), size_t(3));
        const auto sentState = decoded<balancing::ModuleStateMessage>(frames[0]);
        QCOMPARE(sentState.getHeaderPointer()->getMessageBaseType(), COMMAND);
        // Each sent record must equal, after a decode, the record the wrapper pointed at.
        QVERIFY(sentState.getData() == state);
        const auto sentParameters = decoded<balancing::ModuleParametersMessage>(frames[1]);
        QVERIFY(sentParameters.getData() == parameters);
        const auto sentSet = decoded<balancing::SetMessage>(frames[2]);
        QVERIFY(sentSet.getData() == set);
        QCOMPARE(int(sentSet.getHeaderPointer()->getTransactionID()), 3);
        // MANUAL_CONTROL appears as 2 in this DEBUG line.
        QVERIFY(m_log->contains("DEBUG", kLogger, "module state will change to: 2"));
    }

    // Each row gives an operation, its sub type, REQUEST or COMMAND, and the body bytes expected
    // after the header. Most bodies come from bodyOf applied to the same record, so the check is
    // that the protocol encodes that record unchanged. The literal bodies belong to calls that
    // take only a number.
    void manualBalancingSends_data() {
        QTest::addColumn<Operation>("operation");
        QTest::addColumn<int>("subType");
        QTest::addColumn<int>("baseType");
        QTest::addColumn<std::vector<uint8_t>>("body");
        namespace mb = manual_balancing;
        using mb::storage::StorageListId;

        // The screw list carries an id, a name and one screw, so the add and change rows send a
        // record with content.
        mb::storage::ScrewList screwList;
        screwList.setId(StorageListId(4));
        screwList.setName("light");
        mb::storage::Screw screw;
        screw.setWeight(0.25);
        screwList.insertScrew(screw);
        // The delta list gets a name and one entry for the add and change rows.
        mb::TestUnbalanceDeltaList deltaList;
        deltaList.setName("strong");
        deltaList.setEntry(300, 60);
        // screwId holds only the id, which is what a fetch by id is expected to send.
        mb::storage::ScrewList screwId;
        screwId.setId(StorageListId(9));
        mb::TestUnbalanceDeltaList deltaId;
        deltaId.setId(StorageListId(9));
        deltaId.clearEntries();
        mb::ChangeState change;
        change.setEvent(mb::mbsevSaveAndExit);
        mb::WeightPositions positions;
        positions.getPlane1()->addPosition(mb::WeightPosition(mb::eWeightCompensation, 20));
        const mb::Settings settings = mb::defaultSettings(mb::eSinglePlaneBalancing);

        // A fetch by id is a REQUEST that still carries a record: a screw list whose only set
        // field is the id.
        QTest::newRow("requestManualBalancingScrewList")
            << Operation([](BalancingProtocol& p) { p.requestManualBalancingScrewList(StorageListId(9)); })
            << 0x09C6 << int(REQUEST) << bodyOf<balancing::ManualBalancingScrewListMessage>(screwId);
        QTest::newRow("requestManualBalancingTestUnbalanceDeltaList") << Operation([](BalancingProtocol& p) {
            p.requestManualBalancingTestUnbalanceDeltaList(StorageListId(9));
        }) << 0x09CB << int(REQUEST) << bodyOf<balancing::ManualBalancingTestUnbalanceDeltaListMessage>([] {
            mb::TestUnbalanceDeltaList list; // a fetch names the list and keeps a new list's entry
            list.setId(StorageListId(9));
            return list;
        }());
        QTest::newRow("sendManualBalancingSwitchCurrentSettings") << Operation([](BalancingProtocol& p) {
            p.sendManualBalancingSwitchCurrentSettings(mb::SettingsId(7));
        }) << 0x09D0 << int(COMMAND) << std::vector<uint8_t>{7};
        // The lambdas capture their records by value, because the rows are used after this _data
        // function's locals are gone. Each call then wraps its own copy.
        QTest::newRow("changeManualBalancingState") << Operation([change](BalancingProtocol& p) {
            p.changeManualBalancingState(bal::CManualBalancingChangeState(&change));
        }) << 0x09C0 << int(COMMAND) << std::vector<uint8_t>{4};
        // 0x09C3 and 0x09CF also appear in bareRequests as bare requests. Here the same sub types
        // go out as COMMAND with a record, so the base type is what separates a fetch from a
        // write.
        QTest::newRow("sendManualBalancingWeightPositions") << Operation([positions](BalancingProtocol& p) {
            p.sendManualBalancingWeightPositions(bal::CManualBalancingWeightPositions(&positions));
        }) << 0x09C3 << int(COMMAND) << bodyOf<balancing::ManualBalancingWeightPositionsMessage>(positions);
        QTest::newRow("sendManualBalancingCurrentSettings") << Operation([settings](BalancingProtocol& p) {
            p.sendManualBalancingCurrentSettings(bal::CManualBalancingSettings(&settings));
        }) << 0x09CF << int(COMMAND) << bodyOf<balancing::ManualBalancingSettingsMessage>(settings);
        QTest::newRow("sendManualBalancingStorageAddScrewList")
            << Operation([screwList](BalancingProtocol& p) {
                   p.sendManualBalancingStorageAddScrewList(bal::CManualBalancingScrewList(&screwList));
               })
            << 0x09C7 << int(COMMAND) << bodyOf<balancing::ManualBalancingScrewListMessage>(screwList);
        QTest::newRow("sendManualBalancingStorageChangeScrewList")
            << Operation([screwList](BalancingProtocol& p) {
                   p.sendManualBalancingStorageChangeScrewList(bal::CManualBalancingScrewList(&screwList));
               })
            << 0x09C8 << int(COMMAND) << bodyOf<balancing::ManualBalancingScrewListMessage>(screwList);
        // Delete takes only an id. The expected six bytes hold 9 in the second byte and zeros
        // elsewhere.
        QTest::newRow("sendManualBalancingStorageDeleteScrewList") << Operation([](BalancingProtocol& p) {
            p.sendManualBalancingStorageDeleteScrewList(StorageListId(9));
        }) << 0x09C9 << int(COMMAND) << std::vector<uint8_t>{0, 9, 0, 0, 0, 0};
        QTest::newRow("sendManualBalancingStorageAddTestUnbalanceDeltaList")
            << Operation([deltaList](BalancingProtocol& p) {
                   p.sendManualBalancingStorageAddTestUnbalanceDeltaList(
                       bal::CManualBalancingTestUnbalanceDeltaList(&deltaList));
               })
            << 0x09CC << int(COMMAND)
            << bodyOf<balancing::ManualBalancingTestUnbalanceDeltaListMessage>(deltaList);
        QTest::newRow("sendManualBalancingStorageChangeTestUnbalanceDeltaList")
            << Operation([deltaList](BalancingProtocol& p) {
                   p.sendManualBalancingStorageChangeTestUnbalanceDeltaList(
                       bal::CManualBalancingTestUnbalanceDeltaList(&deltaList));
               })
            << 0x09CD << int(COMMAND)
            << bodyOf<balancing::ManualBalancingTestUnbalanceDeltaListMessage>(deltaList);
        QTest::newRow("sendManualBalancingStorageDeleteTestUnbalanceDeltaList")
            << Operation([](BalancingProtocol& p) {
                   p.sendManualBalancingStorageDeleteTestUnbalanceDeltaList(StorageListId(9));
               })
            << 0x09CE << int(COMMAND) << std::vector<uint8_t>{0, 9, 0, 0, 0, 0};
    }

    // One frame on TCP with the sub type, base type and record; requests and commands number alike.
    void manualBalancingSends() {
        QFETCH(Operation, operation);
        QFETCH(int, subType);
        QFETCH(int, baseType);
        QFETCH(std::vector<uint8_t>, body);
        QSignalSpy tcp(m_dispatcher.get(), &QX5200Protocol::sendTcpData);
        // One id is used up before the call, so the call must send id 2. The rows mix REQUEST and
        // COMMAND, which shows that both draw on the same counter.
        m_dispatcher->nextTransactionId();
        operation(*m_balancing);
        const auto frames = framesOf(tcp);
        QCOMPARE(frames.size(), size_t(1));
        MessageHeader header;
        QVERIFY(header.decode(frames[0].data(), frames[0].size()));
        QCOMPARE(int(header.getMessageSubType()), subType);
        QCOMPARE(int(header.getMessageBaseType()), baseType);
        QCOMPARE(int(header.getTransactionID()), 2);
        // Every row sends a record, so the header's record flag must be set and the bytes after
        // the header must equal the expected body.
        QVERIFY(header.hasRecord());
        QCOMPARE(std::vector<uint8_t>(frames[0].begin() + MessageHeader::SIZE, frames[0].end()), body);
    }

    // The eight sub types are the fetch, add, change and delete sub types of the two list kinds,
    // as used in manualBalancingSends.
    void listRunsReachOneSignal_data() {
        QTest::addColumn<int>("subType");
        for (int subType : {0x09C6, 0x09C7, 0x09C8, 0x09C9, 0x09CB, 0x09CC, 0x09CD, 0x09CE})
            QTest::newRow(qPrintable(QString::number(subType, 16))) << subType;
    }

    // The four sub types of a list kind reach one signal; the receiver reads which one from the header.
    void listRunsReachOneSignal() {
        QFETCH(int, subType);
        QList<int> seen;
        // Records the sub type from the header of whatever arrives on either list signal.
        const auto readSubType = [&seen](const quorix::QX5200Protocol::CProtocolMessage& message) {
            seen << int(message.headerData()->getMessageSubType());
        };
        connect(m_balancing, &BalancingProtocol::manualBalancingScrewListReceived, this, readSubType);
        connect(m_balancing, &BalancingProtocol::manualBalancingTestUnbalanceDeltaListReceived, this,
                readSubType);
        // The sink listens to the protocol's signals. One hit together with one seen entry shows
        // that a single signal fired.
        SignalSink sink;
        sink.listenTo(m_balancing);
        // Screw-list sub types go up to 0x09C9 and delta-list ones lie above it. The message's sub
        // type is overwritten with the row's, and the two kinds use SUCCESS_RESPONSE and
        // ERROR_RESPONSE, so routing by sub type is checked for both base types.
        if (subType <= 0x09C9) {
            balancing::ManualBalancingScrewListMessage message;
            message.setupCommonHeader(1, SUCCESS_RESPONSE, 3, 0);
            message.getHeaderPointer()->setMessageSubType(quint16(subType));
            m_dispatcher->processTcpData(framed(message));
        } else {
            balancing::ManualBalancingTestUnbalanceDeltaListMessage message;
            message.setupCommonHeader(1, ERROR_RESPONSE, 3, 0);
            message.getHeaderPointer()->setMessageSubType(quint16(subType));
            m_dispatcher->processTcpData(framed(message));
        }
        QCOMPARE(seen, QList<int>{subType});
        QCOMPARE(sink.hits, 1);
    }

    // Rows are named by sub type. Each pairs an INDICATION of that message class with a counter on
    // the one signal it must raise.
    void receivedMessagesBecomeSignals_data() {
        QTest::addColumn<std::shared_ptr<ProtocolMessage>>("message");
        QTest::addColumn<BalancingCounter>("counter");
        QTest::newRow("0x0900") << indication<balancing::XYValuesMessage>()
                                << counterOf<BalancingProtocol>(&BalancingProtocol::XYValueReceived);
        QTest::newRow("0x0901") << indication<balancing::UnbalanceMessage>()
                                << counterOf<BalancingProtocol>(&BalancingProtocol::unbalanceValueReceived);
        QTest::newRow("0x0902") << indication<balancing::StatusMessage>()
                                << counterOf<BalancingProtocol>(&BalancingProtocol::statusValueReceived);
        QTest::newRow("0x0903") << indication<balancing::SenderStateMessage>()
                                << counterOf<BalancingProtocol>(&BalancingProtocol::senderStateValueReceived);
        QTest::newRow("0x0904") << indication<balancing::RPMMessage>()
                                << counterOf<BalancingProtocol>(
                                       &BalancingProtocol::rotationSpeedValueReceived);
        QTest::newRow("0x0906") << indication<balancing::DiagnosisValuesMessage>()
                                << counterOf<BalancingProtocol>(&BalancingProtocol::diagnosisValueReceived);
        QTest::newRow("0x0908") << indication<balancing::SetMessage>()
                                << counterOf<BalancingProtocol>(&BalancingProtocol::setValueReceived);
        QTest::newRow("0x090A") << indication<balancing::ModuleStateMessage>()
                                << counterOf<BalancingProtocol>(&BalancingProtocol::moduleStateReceived);
        QTest::newRow("0x090B") << indication<balancing::ModuleParametersMessage>()
                                << counterOf<BalancingProtocol>(
                                       &BalancingProtocol::moduleParametersValueReceived);
        QTest::newRow("0x090C") << indication<balancing::StatsMessage>()
                                << counterOf<BalancingProtocol>(&BalancingProtocol::strategyStatReceived);
        QTest::newRow("0x090D") << indication<balancing::BalancingheadPositionsMessage>()
                                << counterOf<BalancingProtocol>(
                                       &BalancingProtocol::balancingHeadPositionsReceived);
        QTest::newRow("0x090E") << indication<balancing::BalancingAdditionalIdentificationMessage>()
                                << counterOf<BalancingProtocol>(
                                       &BalancingProtocol::additionalIdentificationDataReceived);
        QTest::newRow("0x09C0") << indication<balancing::ManualBalancingChangeStateMessage>()
                                << counterOf<BalancingProtocol>(
                                       &BalancingProtocol::manualBalancingChangeStateReceived);
        QTest::newRow("0x09C1") << indication<balancing::ManualBalancingStateMessage>()
                                << counterOf<BalancingProtocol>(
                                       &BalancingProtocol::manualBalancingStateReceived);
        QTest::newRow("0x09C2") << indication<balancing::ManualBalancingStatusMessage>()
                                << counterOf<BalancingProtocol>(
                                       &BalancingProtocol::manualBalancingStatusReceived);
        QTest::newRow("0x09C3") << indication<balancing::ManualBalancingWeightPositionsMessage>()
                                << counterOf<BalancingProtocol>(
                                       &BalancingProtocol::manualBalancingWeightPositionsReceived);
        QTest::newRow("0x09C4") << indication<balancing::ManualBalancingCompensationResultsMessage>()
                                << counterOf<BalancingProtocol>(
                                       &BalancingProtocol::manualBalancingCompensationResultsReceived);
        QTest::newRow("0x09C5") << indication<balancing::ManualBalancingScrewListMetaDataMessage>()
                                << counterOf<BalancingProtocol>(
                                       &BalancingProtocol::manualBalancingScrewListMetaDataReceived);
        QTest::newRow("0x09C6") << indication<balancing::ManualBalancingScrewListMessage>()
                                << counterOf<BalancingProtocol>(
                                       &BalancingProtocol::manualBalancingScrewListReceived);
        QTest::newRow("0x09CA")
            << indication<balancing::ManualBalancingTestUnbalanceDeltaListMetaDataMessage>()
            << counterOf<BalancingProtocol>(
                   &BalancingProtocol::manualBalancingTestUnbalanceDeltaListMetaDataReceived);
        QTest::newRow("0x09CB") << indication<balancing::ManualBalancingTestUnbalanceDeltaListMessage>()
                                << counterOf<BalancingProtocol>(
                                       &BalancingProtocol::manualBalancingTestUnbalanceDeltaListReceived);
        QTest::newRow("0x09CF") << indication<balancing::ManualBalancingSettingsMessage>()
                                << counterOf<BalancingProtocol>(
                                       &BalancingProtocol::manualBalancingSettingsReceived);
        QTest::newRow("0x09D0") << indication<balancing::ManualBalancingSwitchSettingsMessage>()
                                << counterOf<BalancingProtocol>(
                                       &BalancingProtocol::manualBalancingSwitchSettingsReceived);
        QTest::newRow("0x09D2") << indication<balancing::ManualBalancingCycleResultsMessage>()
                                << counterOf<BalancingProtocol>(
                                       &BalancingProtocol::manualBalancingCycleResultsReceived);
        QTest::newRow("0x09D3") << indication<balancing::ManualBalancingSmoothedXYValuesMessage>()
                                << counterOf<BalancingProtocol>(
                                       &BalancingProtocol::manualBalancingSmoothedXYValuesReceived);
        QTest::newRow("0x09D4")
            << indication<balancing::ManualBalancingWeightPositionsFromLastCycleMessage>()
            << counterOf<BalancingProtocol>(
                   &BalancingProtocol::manualBalancingWeightPositionsFromLastCycleReceived);
    }

    // Each message, by datagram or on the stream, gives exactly its own signal once.
    void receivedMessagesBecomeSignals() {
        QFETCH(std::shared_ptr<ProtocolMessage>, message);
        QFETCH(BalancingCounter, counter);
        int own = 0;
        // Connects the row's counter, so own counts emissions of the expected signal only.
        counter(*m_balancing, own);
        SignalSink sink;
        sink.listenTo(m_balancing);
        // The same message arrives once as an unframed datagram and once framed on the stream. A
        // count of 2 on both counters means each path raised its own signal and no other.
        m_dispatcher->processUdpData(unframed(*message));
        m_dispatcher->processTcpData(framed(*message));
        QCOMPARE(own, 2);
        QCOMPARE(sink.hits, 2);
    }

    // Lists plane bytes 0 to 3 with the names the trace line must use for them.
    void positionsAreLoggedWithTheirPlane_data() {
        QTest::addColumn<int>("plane");
        QTest::addColumn<QString>("text");
        QTest::newRow("0") << 0 << "Plane1";
        QTest::newRow("1") << 1 << "Plane2";
        QTest::newRow("2") << 2 << "Unknown";
        QTest::newRow("3") << 3 << "Invalid";
    }

    void positionsAreLoggedWithTheirPlane() {
        QFETCH(int, plane);
        QFETCH(QString, text);
        balancing::BalancingheadPositionsMessage message;
        message.setupCommonHeader(1, SUCCESS_RESPONSE, 0, 0);
        message.getData().setPlane(uint8_t(plane));
        // The answer arrives as a datagram, and the trace line must name the plane. On failure the
        // whole log is shown.
        m_dispatcher->processUdpData(unframed(message));
        QVERIFY2(m_log->contains("TRACE", kLogger, "weight positions received for " + text.toStdString()),
                 m_log->dump().c_str());
    }

    // Row names must equal the method names, because the test builds the expected error line from
    // the data tag.
    void unregisteredProtocolSendsNothing_data() {
        QTest::addColumn<Operation>("operation");
        QTest::newRow("requestStatus") << Operation(&BalancingProtocol::requestStatus);
        QTest::newRow("requestSenderState")
            << Operation([](BalancingProtocol& p) { p.requestSenderState(Plane::Plane1); });
        QTest::newRow("requestBalancingHeadPositions")
            << Operation([](BalancingProtocol& p) { p.requestBalancingHeadPositions(Plane::Unknown); });
        QTest::newRow("switchActiveSet") << Operation([](BalancingProtocol& p) { p.switchActiveSet(2); });
        // Default-constructed wrappers are enough here, since nothing should be encoded or sent.
        QTest::newRow("sendModuleState")
            << Operation([](BalancingProtocol& p) { p.sendModuleState(bal::CModuleState()); });
        QTest::newRow("sendModuleParameters")
            << Operation([](BalancingProtocol& p) { p.sendModuleParameters(bal::CModuleParameters()); });
        QTest::newRow("sendActiveSet")
            << Operation([](BalancingProtocol& p) { p.sendActiveSet(bal::CSet()); });
        QTest::newRow("requestManualBalancingScrewList") << Operation([](BalancingProtocol& p) {
            p.requestManualBalancingScrewList(manual_balancing::storage::StorageListId(1));
        });
        QTest::newRow("sendManualBalancingSwitchCurrentSettings") << Operation([](BalancingProtocol& p) {
            p.sendManualBalancingSwitchCurrentSettings(manual_balancing::SettingsId(2));
        });
        QTest::newRow("changeManualBalancingState") << Operation(
            [](BalancingProtocol& p) { p.changeManualBalancingState(bal::CManualBalancingChangeState()); });
        QTest::newRow("sendManualBalancingStorageDeleteTestUnbalanceDeltaList")
            << Operation([](BalancingProtocol& p) {
                   p.sendManualBalancingStorageDeleteTestUnbalanceDeltaList(
                       manual_balancing::storage::StorageListId(3));
               });
    }

    void unregisteredProtocolSendsNothing() {
        QFETCH(Operation, operation);
        // After unregistering, the spy watches the protocol's own sendTcpData, so the check covers
        // what the protocol emits and not only what a dispatcher forwards.
        m_dispatcher->unregisterSubProtocol(m_balancing);
        QSignalSpy tcp(m_balancing, &BalancingProtocol::sendTcpData);
        operation(*m_balancing);
        QCOMPARE(tcp.count(), 0);
        // Each call must log "method: not registered with a dispatcher" at ERROR at least once.
        const std::string line = std::string(QTest::currentDataTag()) + ": not registered with a dispatcher";
        QVERIFY2(m_log->count("ERROR", kLogger, line) >= 1, m_log->dump().c_str());
    }

private:
    quorix::testsupport::MemoryAppenderPtr m_log;
    // Owns the dispatcher and is reset in cleanup.
    std::unique_ptr<QX5200Protocol> m_dispatcher;
    // Plain pointer to the protocol registered in init; this class does not delete it.
    BalancingProtocol* m_balancing = nullptr;
};

QTEST_GUILESS_MAIN(tst_BalancingProtocol)
#include "tst_balancingprotocol.moc"
