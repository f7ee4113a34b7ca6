/*
 * Checks the binary codec of the protocol messages with data-driven Qt tests. Each row pairs a
 * MessageKind with either a filled message or raw bytes; the kind builds an empty message of one
 * class and compares two messages by their record. roundTrip encodes, decodes through the
 * header-then-body calls, and re-encodes. rejection feeds malformed bytes and expects the message
 * to stay as constructed, and encoderRefuses expects invalid records to produce no bytes and four
 * logged errors. Raw bodies are written with WireWriter helpers, and a memory appender, cleared
 * before each row, counts what the codec logs.
 */
#include "communication/DataMonitoring/DataMessage.h"
#include "communication/DataMonitoring/ErrorStatusMessage.h"
#include "communication/DataMonitoring/MonitoringParametersMessage.h"
#include "communication/DataMonitoring/MonitoringSetMessage.h"
#include "communication/DataMonitoring/MonitoringStatusMessage.h"
#include "communication/DataMonitoring/SetupDataMessage.h"
#include "communication/DataMonitoring/StoredMonitoringSetsMessage.h"
#include "communication/DataMonitoring/SwitchActiveMonitoringSetMessage.h"
#include "communication/SearchResponseMessage.h"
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
#include "communication/balancing/StoredSetsMessage.h"
#include "communication/balancing/SwitchActiveSetMessage.h"
#include "communication/balancing/UnbalanceMessage.h"
#include "communication/balancing/XYValuesMessage.h"
#include "communication/configlet/IPConfigurationMessage.h"
#include "communication/configlet/ModuleSettingsMessage.h"
#include "communication/general/AliveMessage.h"
#include "communication/general/ClientConfigurationMessage.h"
#include "communication/general/IdentificationMessage.h"
#include "communication/general/LockHMIMessage.h"
#include "communication/general/SystemTimeMessage.h"
#include "communication/logger/LogMessage.h"
#include "testsupport/MemoryAppender.h"

#include <QTest>

#include <algorithm>
#include <cmath>
#include <functional>
#include <memory>

using namespace communication;
namespace ct = common_types;
using MessagePtr = std::shared_ptr<ProtocolMessage>;

namespace {

// Cycles through 26 consecutive character codes starting at first: filled(3) is "abc" and
// filled(28) ends in "ab". Any length up to a cap can be produced this way, and different starts
// give different texts.
std::string filled(size_t length, char first = 'a') {
    std::string text;
    for (size_t i = 0; i < length; ++i)
        text += char(first + i % 26);
    return text;
}

// Same record (and MAC, where the class has one) in two messages of one class.
template <class Msg>
bool sameContents(const Msg& first, const Msg& second) {
    return first.getData() == second.getData();
}
// These exact-match overloads are declared before kindOf and beat the template there, so the MAC,
// which is kept outside the record, is compared as well.
bool sameContents(const configlet::IPConfigurationMessage& first,
                  const configlet::IPConfigurationMessage& second) {
    return first.getMAC() == second.getMAC() && first.getData() == second.getData();
}
bool sameContents(const configlet::ModuleSettingsMessage& first,
                  const configlet::ModuleSettingsMessage& second) {
    return first.getMAC() == second.getMAC() && first.getData() == second.getData();
}

// rejection uses this to prove that a failed decode leaves the header exactly as constructed,
// record flag and body length included.
bool sameHeader(const MessageHeader& first, const MessageHeader& second) {
    return first.getMessageBaseType() == second.getMessageBaseType() &&
           first.getMessageSubType() == second.getMessageSubType() &&
           first.getTransactionID() == second.getTransactionID() &&
           first.getBodyLength() == second.getBodyLength() && first.hasRecord() == second.hasRecord();
}

// Lets one data column carry any message class. create gives a fresh instance behind a
// ProtocolMessage pointer, and sameContents compares two of them with the class's own record
// comparison.
struct MessageKind {
    std::function<MessagePtr()> create;
    std::function<bool(const ProtocolMessage&, const ProtocolMessage&)> sameContents;
};

template <class Msg>
MessageKind kindOf() {
    // The static_casts hold only when both arguments really are Msg, so every row must pair
    // kindOf<X> with a message of class X.
    return {[] { return std::make_shared<Msg>(); },
            [](const ProtocolMessage& first, const ProtocolMessage& second) {
                return sameContents(static_cast<const Msg&>(first), static_cast<const Msg&>(second));
            }};
}

template <class Msg>
MessagePtr populated(TMessageBaseType baseType, const std::function<void(Msg&)>& fill) {
    // Every filled message gets the record flag, the given base type and transaction 0xA55A before
    // fill runs. fill then only has to set the record and, for list messages, a different sub
    // type.
    auto message = std::make_shared<Msg>();
    message->setupCommonHeader(1, baseType, 0xA55A, 0);
    fill(*message);
    return message;
}

// A stored-set list of the given numbers.
ct::StoredSets storedSets(std::initializer_list<int> numbers) {
    ct::StoredSets sets;
    for (const int number : numbers)
        sets.append(uint8_t(number));
    return sets;
}

// Every set number from 1 to 255, the fullest list that one-byte set numbers allow. Set 0 is left
// out because the rejection rows show the decoder refuses it.
ct::StoredSets allStoredSets() {
    ct::StoredSets sets;
    for (int number = 1; number <= 255; ++number)
        sets.append(uint8_t(number));
    return sets;
}

common_types::general::ModuleIdentification moduleAtCaps() {
    // The texts are 32 bytes long, and a module name of 33 bytes is refused in
    // encoderRefuses_data, so this fixture sits exactly at the cap.
    common_types::general::ModuleIdentification module;
    module.setOperationalHours(0xFFFFFFFF);
    module.setProductionYear(14);
    module.setProductionWeek(52);
    module.setBundleVersion(filled(32, '0'));
    module.setArticleNumber(filled(32));
    module.setSerialNumber(filled(32, 'A'));
    module.setModuleName(filled(32, 'k'));
    module.setModuleAddress(0xFFFF);
    module.setProfibusAddress(126);
    return module;
}

namespace bal = ct::balancing;

bal::SinglePlaneMinimizationParameters minimizationPlaneAtCaps() {
    bal::SinglePlaneMinimizationParameters plane;
    plane.setMeasurementTime(60);
    plane.setMotorSpeedMultiplier(20);
    plane.setSampleAndHold(2);
    plane.setMinimizationStrategy(2);
    return plane;
}

// A set with every sub-record, each at its upper limits.
bal::Set setAtCaps() {
    bal::Set set;
    set.setSetNumber(255);
    // 20 bytes is the longest set name; the rejection row "set name of 21 bytes" feeds one byte
    // more.
    set.setSetName(filled(20));
    set.setBalancingMode(bal::Set::MODE_TWO_PLANE_INDEPENDENT);
    set.setIndependentPlanesMode(2);
    set.setBalancingStrategy(bal::Set::STRATEGY_MINIMIZATION);
    // Each add call creates a sub-record and returns a pointer to it, through which the sub-record
    // is filled in place before the set is returned.
    bal::TwoPlaneDeterministic* twoPlane = set.addTwoPlaneDeterministic();
    twoPlane->setMaxBalancingTime(990);
    twoPlane->setSettlingTime(990);
    twoPlane->setMeasurementTime(20000);
    twoPlane->setAcceptedUnbalanceEnlargement(500);
    twoPlane->setTestUnbalance(20);
    twoPlane->setRotationDirection(1);
    twoPlane->setScalingOfBalancingHead(1);
    twoPlane->setDebugParameter(2147483647);
    twoPlane->setSwitchToMinimization(true);
    bal::TwoPlaneMinimizationParameters* twoPlaneMinimization = twoPlane->addMinimizationParameters();
    twoPlaneMinimization->setSwitchingDifference(1000);
    twoPlaneMinimization->setPlane1(minimizationPlaneAtCaps());
    twoPlaneMinimization->setPlane2(minimizationPlaneAtCaps());
    bal::SinglePlaneDeterministic* singlePlane = set.addSinglePlaneDeterministic();
    singlePlane->setDebugParameter(1);
    singlePlane->setMinimizationParameters(minimizationPlaneAtCaps());
    bal::TwoPlaneMinimization* twoMinimization = set.addTwoPlaneMinimization();
    twoMinimization->setMaxBalancingTime(990);
    twoMinimization->setPlane2(minimizationPlaneAtCaps());
    bal::SinglePlaneMinimization* singleMinimization = set.addSinglePlaneMinimization();
    singleMinimization->setMotorSpeedMultiplier(20);
    bal::SpeedSensor* speed = set.addRotationSpeedSensor();
    speed->setScalingOfAnalogOutput(2);
    speed->setLimit1(60000);
    speed->setLimit2(60000);
    speed->setRotationSpeedInput(bal::SpeedSensor::SPEED_INPUT_INTERNAL);
    speed->setInternalRotationSpeed(60000);
    // Both unbalance sensors get identical values through one loop over the two pointers that the
    // add calls return.
    for (bal::UnbalanceSensor* sensor : {set.addUnbalanceSensor1(), set.addUnbalanceSensor2()}) {
        sensor->setSensorRange(7);
        sensor->setTurnOffThreshold(9999);
        sensor->setOffset(9999);
        sensor->setLimit1(9999);
        sensor->setLimit2(9999);
    }
    return set;
}

bal::ModuleSensorParameters sensorAtCaps() {
    bal::ModuleSensorParameters sensor;
    sensor.setUnbalanceSensorType(6);
    sensor.setUnbalanceSensorSensitiveness(10000);
    sensor.setRotationSpeedSensorType(1);
    sensor.setRotationSpeedDivider(2);
    return sensor;
}

bal::ModuleChannelParameters channelWithFourSensors() {
    bal::ModuleChannelParameters channel;
    channel.setXyFiltered(false);
    channel.setSpindleSwitchAvailable(true);
    channel.setSensor1(sensorAtCaps());
    channel.setSensor2(sensorAtCaps());
    channel.setSensor3(sensorAtCaps());
    channel.setSensor4(sensorAtCaps());
    return channel;
}

// Every statistics field at the end of its range that differs from the initial values.
::auto_balancing::StrategyStat statisticsAtExtremes() {
    ::auto_balancing::StrategyStat stat;
    stat.setStrategy(::auto_balancing::StrategyStat::MINIMIZATION);
    stat.getSettings()->setControlFlags(INT32_MIN);
    stat.getSettings()->setMatrixAvailable(1);
    stat.getSettings()->setTestUnbalancePlane2(INT16_MAX);
    stat.getFinalizeReason()->setTurnOffThresholdReached(true);
    stat.getFinalizeReason()->setTerminationFromBalancingStrategy(8);
    stat.getFinalizeReason()->setErrorOutOfLockPlane2(INT8_MIN);
    stat.getInProcess()->setBalancingTime(UINT32_MAX - 1);
    stat.setRotationSpeed(INT32_MAX);
    stat.setFinalUnbalanceAbsoluteValuePlane2(INT32_MIN);
    stat.getFinalPositionsAngleSensorPlane2()->setMotor2Position(35999);
    stat.getCompensatoryWeightPlane1()->setNormedAbsoluteValue(1000);
    stat.setTimestamp1(0);
    stat.setTimestamp2(UINT32_MAX);
    return stat;
}

// A module-state record carrying the sub-parameters of one kind.
template <class SubParameters>
MessagePtr moduleStateWith(uint8_t state, const std::function<void(SubParameters&)>& fill) {
    return populated<balancing::ModuleStateMessage>(COMMAND, [&](balancing::ModuleStateMessage& m) {
        m.getData().setState(state);
        m.getData().setActivePlane(quorix::types::PLANE_2);
        m.getData().setFinalizeReason(bal::ModuleState::ABORTED);
        // emplace chooses the sub-parameter kind for the record and hands fill a pointer to the
        // new object, so one helper serves every kind.
        fill(*m.getData().getSubParameters().template emplace<SubParameters>());
    });
}

namespace mon = ct::monitoring;

// A monitoring set with both AE channels, the four voltage channels and ten limits with 20-byte names,
// every field at its upper limit.
mon::MonitoringSet monitoringSetAtCaps() {
    mon::MonitoringSet set;
    set.setVersion(UINT16_MAX);
    set.setSetNumber(255);
    set.setSetName(filled(20));
    set.setActiveModule(mon::MODULE_2);
    set.setViewTimeSpanInSeconds(600);
    // Channel indexes count from 0 here, while limit numbers in the loop below count from 1.
    for (uint8_t n = 0; n < mon::MonitoringSet::AE_CHANNEL_COUNT; ++n) {
        set.setAEChannelConfigured(n, true);
        mon::ae::AEChannelSettings* channel = set.getAEChannel(n);
        channel->setVersion(UINT16_MAX);
        channel->setSensorSelection(mon::ae::aessSensor2);
        channel->setDampingSelection(mon::ae::dsMinus20dB);
        channel->setAELowPass(mon::ae::lps100Hz);
        channel->setAEBandPass(mon::ae::bpsHigh);
        channel->setAEAmplification(60);
        channel->setAEOffsetRange(mon::ae::of400perCent);
        channel->setAEOffset(8000);
        channel->setAEAutoOffset(true);
        channel->setCrashFrequencyRange(mon::ae::cfrqHigh);
        channel->setCrashAmplification(mon::ae::ca0DB);
        channel->setCrashOffset(2000);
        channel->setCrashLimitThreshold(1998);
        channel->setCrashLimitIsFastLimit(mon::DIGITAL_3_OUT);
        channel->setAnalogOutputFrequencyRange(mon::ae::frqOtherChannel);
        channel->setViproFrequencyRange(mon::ae::frqOtherChannel);
        channel->setSensorSupplyState(mon::sssNotConnected);
    }
    for (uint8_t n = 0; n < mon::MonitoringSet::VOLTAGE_CHANNEL_COUNT; ++n) {
        set.setVoltageChannelConfigured(n, true);
        set.getVoltageSignal(n)->setVersion(UINT16_MAX);
        set.getVoltageSignal(n)->setVoltageAmplification(mon::voltage::va20dB);
    }
    // Only the last voltage signal gets the all-channels assignment; the others keep their default
    // assignment.
    set.getVoltageSignal(3)->setVoltageChannelAssignment(mon::vchsAll);
    mon::LimitConfiguration* limits = set.addLimits();
    limits->setSupervisionType(mon::spvEnvelope);
    for (uint8_t n = 1; n <= mon::LimitConfiguration::LIMIT_COUNT; ++n) {
        mon::SingleLimitConfiguration* limit = limits->addLimitConfigurationWithReference(n);
        // 'a' + n gives each limit a different starting letter, so a name that lands in the wrong
        // slot shows up in the comparison.
        limit->setName(filled(20, char('a' + n)));
        limit->setThreshold(1998);
        // Sources run from 0 to LIMIT_COUNT - 1, one per limit.
        limit->setSignalSource(uint8_t(n - 1));
        limit->setIsFastLimit(mon::DIGITAL_3_OUT);
        limit->setAppliedOutputFunctionality(0x0F);
    }
    return set;
}

// A set whose limit 3 is named "third", so that tests find its bytes.
std::vector<uint8_t> encodedSetWithThirdLimit() {
    DataMonitoring::MonitoringSetMessage message;
    message.setupCommonHeader(1, COMMAND, 1, 0);
    // The name is set on limit 3 alone, so the text "third" can be found in the encoded bytes and
    // used to locate that limit's fields.
    message.getData().addLimits()->getLimitConfiguration(3)->setName("third");
    return message.encode();
}

// Where a text's bytes start in an encoded message.
size_t textOffset(const std::vector<uint8_t>& bytes, const std::string& text) {
    // std::search returns the end when the text is missing, which makes the result bytes.size();
    // callers rely on the text being present.
    return size_t(std::search(bytes.begin(), bytes.end(), text.begin(), text.end()) - bytes.begin());
}

// The header's body length made to agree with the bytes after it.
std::vector<uint8_t> withBodyLength(std::vector<uint8_t> bytes) {
    // Bytes 6 and 7 hold the body length, high byte first. For example, 10 header bytes plus 537
    // body bytes give 0x02 and 0x19. A length over 65535 keeps only its low 16 bits.
    const size_t length = bytes.size() - MessageHeader::SIZE;
    bytes[6] = uint8_t(length >> 8);
    bytes[7] = uint8_t(length);
    return bytes;
}

template <class Msg>
std::vector<uint8_t> encodedData(uint16_t sampleCount) {
    Msg message;
    message.setupCommonHeader(1, INDICATION, 0, 0);
    // Only the sample count is set, so the rejection rows can corrupt the count bytes of an
    // otherwise valid encoding.
    message.getData().setSampleCount(sampleCount);
    return message.encode();
}

// A raw message: header fields as given, then body.
std::vector<uint8_t> rawMessage(uint16_t baseType, uint16_t subType, uint8_t flags,
                                const std::vector<uint8_t>& body, uint8_t version = 1) {
    // Writes the ten header bytes in wire order: base type, sub type, the fixed transaction
    // 0x0102, body length, version and flags, with multi-byte fields high byte first. Flags 1 is
    // the record flag. Because the length is taken from the body vector, it agrees with the body
    // unless a row edits or truncates the result.
    std::vector<uint8_t> bytes;
    WireWriter writer(bytes);
    writer.write(baseType);
    writer.write(subType);
    writer.write(uint16_t(0x0102));
    writer.write(uint16_t(body.size()));
    writer.write(version);
    writer.write(flags);
    bytes.insert(bytes.end(), body.begin(), body.end());
    return bytes;
}

// Runs write against a fresh WireWriter and returns what it produced, so a raw body can be written
// inline in a row.
std::vector<uint8_t> body(const std::function<void(WireWriter&)>& write) {
    std::vector<uint8_t> bytes;
    WireWriter writer(bytes);
    write(writer);
    return bytes;
}

namespace mb = ::manual_balancing;

// Puts one screw in each hole from 1 to count, with a weight of 0.25 times the hole number, so the
// holes strictly ascend. 32 is the most a plane takes, since the row "mb 33 positions" is refused.
mb::PlaneWeightPositions screwsOnHoles(uint32_t count) {
    mb::PlaneWeightPositions positions;
    for (uint32_t hole = 1; hole <= count; ++hole)
        positions.addPosition(mb::WeightPosition(mb::eScrewCompensation, hole, 0.25 * hole));
    return positions;
}

// Two weight positions, the most a plane allows, since a third is refused. Equal angles such as
// 359 and 359 are accepted for weights, whereas two screws in one hole are refused.
mb::PlaneWeightPositions twoWeights(uint32_t first, uint32_t second) {
    mb::PlaneWeightPositions positions;
    positions.addPosition(mb::WeightPosition(mb::eWeightCompensation, first));
    positions.addPosition(mb::WeightPosition(mb::eWeightCompensation, second));
    return positions;
}

mb::PlaneCompensationResult resultAtCaps(double angle) {
    mb::PlaneCompensationResult result;
    result.setCompensationVectorAngle(angle);
    result.setCompensationVectorRadius(1.5);
    // The weights angle is the negated angle, so resultAtCaps(-0.0) stores -0.0 and +0.0 side by
    // side. Because == treats them alike, only the byte comparison after re-encoding in roundTrip
    // checks that the sign survives.
    result.setWeightsVectorAngle(-angle);
    result.setWeightsVectorRadius(1e300);
    result.setPositions(screwsOnHoles(32));
    result.setRequiredCapacity(3.25);
    return result;
}

// Two planes with 20-byte names and both kinds of compensation part (plane 1 weights, plane 2 screws).
mb::Settings settingsAtCaps() {
    // 15 is the largest settings id accepted; ids 0 and 16 are refused by the decoder and the
    // encoder in the rows below.
    mb::Settings settings = mb::defaultSettings(mb::eTwoPlaneBalancing);
    settings.getId()->setId(15);
    settings.setName(filled(20));
    settings.setRotationSpeedTolerance(100);
    settings.setMeasurementTime(15000);
    settings.setRotationDirection(mb::eCounterClockwise);
    // The weight and screw getters hand back each plane's part settings, and these are changed in
    // place through the returned pointers.
    mb::WeightCompensationSettings* weights = settings.getPlane1()->getWeightCompensationSettings();
    weights->setAngleCoveredByWeight(180);
    weights->setTestUnbalanceDeltaListId(UINT16_MAX);
    mb::ScrewCompensationSettings* screws = settings.getPlane2()->getScrewCompensationSettings();
    screws->setScalingDirection(mb::eCounterClockwise);
    screws->setNumberOfHoles(36);
    screws->setNumberOfScrews(3);
    screws->setScrewListId(0); // no list yet
    settings.getPlane2()->setTargetUnbalance(100);
    return settings;
}

mb::WeightPositionsFromLastCycle positionsFromLastCycleAtCaps() {
    // With 32 screws in each plane and the fullest settings, this record encodes to the 896-byte
    // body measured in manualBalancingWorstCases.
    mb::WeightPositionsFromLastCycle last;
    last.getPositions()->setPlane1(screwsOnHoles(32));
    last.getPositions()->setPlane2(screwsOnHoles(32));
    mb::Settings settings = settingsAtCaps();
    settings.getPlane1()->getScrewCompensationSettings();
    last.setSettings(settings);
    return last;
}

mb::storage::StorageListMetaData metaDataAtCaps() {
    // 32 entries with ids from 2000 to 64000 in steps of 2000, all inside the 16-bit id range,
    // each with a 20-byte name.
    mb::storage::StorageListMetaData metaData;
    for (int id = 1; id <= 32; ++id) {
        mb::storage::StorageListMetaDataEntry entry;
        entry.setId(mb::storage::StorageListId(id * 2000));
        entry.setName(filled(20, char('a' + id % 26)));
        metaData.insertEntry(entry);
    }
    return metaData;
}

// The body of a weight position, of a plane's positions and of a settings record, written by hand.
void writePosition(WireWriter& w, uint8_t method, uint32_t position, double weight) {
    // A position takes 13 bytes: the method byte, the u32 hole or angle, and the weight as an
    // 8-byte double.
    w.write(method);
    w.write(position);
    w.write(weight);
}
// Writes the fields before plane 1: the id byte, the name "s", two u32 values, then the mode and
// rotation-direction bytes of a single-plane setup.
void writeSettingsHead(WireWriter& w, uint8_t id) {
    w.write(id);
    w.writeText("s", 20);
    w.write(uint32_t(10));
    w.write(uint32_t(1500));
    w.write(uint8_t(mb::eSinglePlaneBalancing));
    w.write(uint8_t(mb::eClockwise));
}
// A complete plane of part kind 1, with the same bytes that settingsBody writes for plane 1 when
// its part kind is 1.
void writeWeightPlane(WireWriter& w) {
    w.write(uint32_t(10));
    w.write(uint8_t(1));
    w.write(uint8_t(0));
    w.write(uint32_t(20));
    w.write(uint16_t(1));
}
// The rows vary one argument at a time: the id, the plane-1 part kind, and the plane-2 presence
// byte. Part fields follow only for kind 1 or 3, and a weight plane follows only when presence is
// nonzero.
std::vector<uint8_t> settingsBody(uint8_t id, uint8_t partKind, uint8_t plane2Presence) {
    return body([&](WireWriter& w) {
        writeSettingsHead(w, id);
        w.write(uint32_t(10));
        w.write(partKind);
        if (partKind == 1 || partKind == 3) {
            w.write(uint8_t(0));
            w.write(uint32_t(20));
            w.write(uint16_t(1));
        }
        w.write(plane2Presence);
        if (plane2Presence)
            writeWeightPlane(w);
    });
}
// Plane 1 gets the given method and positions. Plane 2 is written as an empty list marked
// eUnknownCompensation, because an empty list marked eWeightCompensation is refused (row "mb empty
// list with method 0").
std::vector<uint8_t> positionsBody(uint8_t listMethod, const std::function<void(WireWriter&)>& positions) {
    return body([&](WireWriter& w) {
        w.write(listMethod);
        positions(w);
        w.write(uint8_t(mb::eUnknownCompensation));
        w.write(uint16_t(0));
    });
}

} // namespace

// Registers these types with Qt's meta-type system, so QTest data columns can hold them.
Q_DECLARE_METATYPE(MessageKind)
Q_DECLARE_METATYPE(MessagePtr)
Q_DECLARE_METATYPE(std::vector<uint8_t>)

class tst_MessageCodec : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void initTestCase() {
        // Logging at debug level goes quietly into an in-memory appender, so the tests can count
        // messages on a logger instead of printing them.
        m_appender = quorix::testsupport::configureQuietLogging(log4cxx::Level::getDebug());
    }
    // Runs before each test function and each data row, so every appender count starts from zero.
    void init() { m_appender->clear(); }

    void roundTrip_data();
    void roundTrip();
    void layoutIsBigEndian();
    void rejection_data();
    void rejection();
    void encoderRefuses_data();
    void encoderRefuses();
    void manualBalancingWorstCases();
    void configurationRequestFitsDatagramBuffer();

private:
    quorix::testsupport::MemoryAppenderPtr m_appender;
};

void tst_MessageCodec::roundTrip_data() {
    // The rows aim at the limits: the longest texts, full lists, extreme numbers, empty records,
    // and bare requests without the record flag.
    QTest::addColumn<MessageKind>("kind");
    QTest::addColumn<MessagePtr>("message");

    // The module, balancing and AE parts are all present, so every optional part of the
    // identification is encoded.
    QTest::newRow("identification, every part at its caps")
        << kindOf<general::IdentificationMessage>()
        << populated<general::IdentificationMessage>(SUCCESS_RESPONSE, [](general::IdentificationMessage& m) {
               ct::general::Identification& identification = m.getData();
               identification.setDeviceInfo(moduleAtCaps());
               ct::balancing::BalIdentification* balancing = identification.addBalancingInfo();
               balancing->setHardwareRevisionBalancingCard1(3);
               balancing->setHardwareRevisionBalancingCard2(255);
               balancing->setSoftwareVersion(filled(32));
               balancing->setBuildNumber(17);
               balancing->setTemperature(41);
               balancing->setMaxTemperature(66);
               balancing->setBalancingCardSerialNumber(0xBEEF);
               balancing->setSerialNumberAvailable(true);
               balancing->setOperationalHours(123456);
               balancing->setSenderSoftwareVersion(0x0210);
               ct::monitoring::ae::AEIdentification* ae = identification.addAEInfo();
               ae->setHardwareRevision(2);
               ae->setSoftwareVersion(filled(32, 'B'));
               ae->setSerialNumber(0x10203040);
               ae->setSerialNumberAvailable(true);
               ae->setOperationalHours(99);
           });
    QTest::newRow("identification, module only")
        << kindOf<general::IdentificationMessage>()
        << populated<general::IdentificationMessage>(INDICATION, [](general::IdentificationMessage& m) {
               m.getData().addDeviceInfo()->setModuleName("spindle");
           });
    // Nothing is filled in, so every optional part is absent while the record flag stays set.
    QTest::newRow("identification, nothing present")
        << kindOf<general::IdentificationMessage>()
        << populated<general::IdentificationMessage>(ERROR_RESPONSE, [](general::IdentificationMessage&) {});
    QTest::newRow("alive") << kindOf<general::AliveMessage>()
                           << populated<general::AliveMessage>(REQUEST, [](general::AliveMessage& m) {
                                  m.getData().setTransactionNumber(42);
                              });
    QTest::newRow("lock hmi") << kindOf<general::LockHMIMessage>()
                              << populated<general::LockHMIMessage>(
                                     INDICATION,
                                     [](general::LockHMIMessage& m) { m.getData().setLocked(true); });
    QTest::newRow("system time before 1970")
        << kindOf<general::SystemTimeMessage>()
        << populated<general::SystemTimeMessage>(COMMAND, [](general::SystemTimeMessage& m) {
               // Three 365-day years before the epoch, -94608000 seconds, so a negative 64-bit
               // value must survive the round trip.
               m.getData().setSecondsSinceEpoch(-86400LL * 365 * 3);
           });
    QTest::newRow("system time, far future")
        << kindOf<general::SystemTimeMessage>()
        << populated<general::SystemTimeMessage>(SUCCESS_RESPONSE, [](general::SystemTimeMessage& m) {
               m.getData().setSecondsSinceEpoch(INT64_MAX);
           });
    QTest::newRow("client configuration")
        << kindOf<general::ClientConfigurationMessage>()
        << populated<general::ClientConfigurationMessage>(
               COMMAND, [](general::ClientConfigurationMessage& m) {
                   m.getData().setSupervisionMessagesPort(50123);
                   m.getData().setLogMessagesPort(0x1002); // bytes that need escaping in a frame
               });
    QTest::newRow("log message, text at its cap")
        << kindOf<logger::LogMessage>()
        << populated<logger::LogMessage>(INDICATION, [](logger::LogMessage& m) {
               m.setLevel(4);
               m.setTimestampSeconds(1700000000);
               m.setTimestampMicroseconds(999999);
               m.setSourceId(0x02031003);
               m.setSequenceNumber(0xFFFFFFFF);
               // setMessage returns 0 for 511 bytes, the longest log text. The rejection rows feed
               // 512 bytes and a text with a zero byte.
               QCOMPARE(m.setMessage(filled(511)), 0);
           });
    // Only the sequence number is set; the empty text still has to round-trip.
    QTest::newRow("log message, empty text")
        << kindOf<logger::LogMessage>()
        << populated<logger::LogMessage>(INDICATION, [](logger::LogMessage& m) { m.setSequenceNumber(7); });
    QTest::newRow("search response at its caps")
        << kindOf<SearchResponseMessage>()
        << populated<SearchResponseMessage>(SUCCESS_RESPONSE, [](SearchResponseMessage& m) {
               ct::SearchResponse& response = m.getData();
               response.setModuleIp(0xC0A80A17);
               response.setNetmaskCIDR(24);
               response.setMacAddress("00:1b:2c:3d:4e:5f");
               response.setModuleName(filled(32));
               response.setModuleAddress(0xFFFF);
               response.setProfibusAddress(3);
               response.setArticleNumber(filled(32, 'A'));
               response.setSerialnumber(filled(32, '0'));
               response.setBundleVersion("6.1.0");
               response.setIPAddressingStatic(1);
           });
    QTest::newRow("network configuration, static")
        << kindOf<configlet::IPConfigurationMessage>()
        << populated<configlet::IPConfigurationMessage>(COMMAND, [](configlet::IPConfigurationMessage& m) {
               m.setMAC("00:1b:2c:3d:4e:5f");
               m.getData().setIPconfig(ct::configlet::IPConfiguration::STATIC);
               m.getData().setIpAddress("192.168.100.200");
               m.getData().setSubnetMask("255.255.255.0");
               m.getData().setStandardGateWay("192.168.100.254");
           });
    QTest::newRow("network configuration, empty request")
        << kindOf<configlet::IPConfigurationMessage>()
        << populated<configlet::IPConfigurationMessage>(
               REQUEST, [](configlet::IPConfigurationMessage& m) { m.setMAC("00:1b:2c:3d:4e:5f"); });
    QTest::newRow("module settings at its caps")
        << kindOf<configlet::ModuleSettingsMessage>()
        << populated<configlet::ModuleSettingsMessage>(COMMAND, [](configlet::ModuleSettingsMessage& m) {
               m.setMAC("00:1b:2c:3d:4e:5f");
               m.getData().setModuleName(filled(32));
               m.getData().setModuleAddress(12);
               m.getData().setProfibusAddress(0xFFFF);
           });
    QTest::newRow("xy values at the limits")
        << kindOf<balancing::XYValuesMessage>()
        << populated<balancing::XYValuesMessage>(INDICATION, [](balancing::XYValuesMessage& m) {
               // X1 and Y1 take the ends of the signed 16-bit range, and X2 and Y2 the values
               // around zero.
               m.getData().setX1(INT16_MIN);
               m.getData().setY1(INT16_MAX);
               m.getData().setX2(-1);
               m.getData().setY2(1);
               m.getData().setPlane1Valid(true);
           });
    QTest::newRow("unbalance at its caps")
        << kindOf<balancing::UnbalanceMessage>()
        << populated<balancing::UnbalanceMessage>(INDICATION, [](balancing::UnbalanceMessage& m) {
               m.getData().setUnbalancePlane1(UINT16_MAX);
               m.getData().setUnbalancePlane2(1);
               m.getData().setRawUnbalancePlane1(0x1002);
               m.getData().setRawUnbalancePlane2(UINT16_MAX);
           });
    QTest::newRow("rotation speed at its caps")
        << kindOf<balancing::RPMMessage>()
        << populated<balancing::RPMMessage>(SUCCESS_RESPONSE, [](balancing::RPMMessage& m) {
               m.getData().setRotationSpeedPlane1(60000);
               m.getData().setRotationSpeedPlane2(60000);
           });
    QTest::newRow("status, every bit")
        << kindOf<balancing::StatusMessage>()
        << populated<balancing::StatusMessage>(INDICATION, [](balancing::StatusMessage& m) {
               // All 32 flags of plane 0 are set, plus one named flag on plane 1; 0x3FFF sets 14
               // domain-error bits.
               m.getData().setPlaneFlags(0, UINT32_MAX);
               m.getData().setPlaneFlag(1, bal::Status::BALANCING_DOMAIN_GROUP_ERROR, true);
               m.getData().setHeadStatus(19);
               m.getData().setDomainErrors(0x3FFF);
           });
    QTest::newRow("sender state") << kindOf<balancing::SenderStateMessage>()
                                  << populated<balancing::SenderStateMessage>(
                                         INDICATION, [](balancing::SenderStateMessage& m) {
                                             m.getData().setActivePlane(quorix::types::PLANE_2);
                                             m.getData().setMotorDirection(0, 1);
                                             m.getData().setMotorDirection(1, 2);
                                             m.getData().setMode(1);
                                         });
    QTest::newRow("head positions at the last angle")
        << kindOf<balancing::BalancingheadPositionsMessage>()
        << populated<balancing::BalancingheadPositionsMessage>(
               SUCCESS_RESPONSE, [](balancing::BalancingheadPositionsMessage& m) {
                   m.getData().setPlane(quorix::types::PLANE_2);
                   m.getData().setMotor1Position(35999);
               });
    QTest::newRow("diagnosis at 512 sample bytes")
        << kindOf<balancing::DiagnosisValuesMessage>()
        << populated<balancing::DiagnosisValuesMessage>(INDICATION, [](balancing::DiagnosisValuesMessage& m) {
               // Four channels, 12 to 15, with 64 samples each make 4 * 64 * 2 = 512 sample bytes.
               // Odd samples count up from INT16_MIN and even ones count down from INT16_MAX, so
               // both signs near the extremes appear.
               for (uint8_t channel = 12; channel < 16; ++channel) {
                   bal::TChannelData data;
                   data.setChannel(channel);
                   for (int i = 0; i < 64; ++i)
                       QVERIFY(data.insertSample(int16_t(i % 2 ? INT16_MIN + i : INT16_MAX - i)));
                   QVERIFY(m.getData().insertChannelData(data));
               }
               QCOMPARE(m.getData().getSampleBytes(), size_t(512));
           });
    QTest::newRow("set with every sub-record at its caps")
        << kindOf<balancing::SetMessage>()
        << populated<balancing::SetMessage>(COMMAND,
                                            [](balancing::SetMessage& m) { m.getData() = setAtCaps(); });
    // 255 is the largest set number a byte holds.
    QTest::newRow("switch to set 255")
        << kindOf<balancing::SwitchActiveSetMessage>()
        << populated<balancing::SwitchActiveSetMessage>(
               COMMAND, [](balancing::SwitchActiveSetMessage& m) { m.setActiveSetNumber(255); });
    // No sub-parameters are emplaced, so the record goes out without any.
    QTest::newRow("module state without sub-parameters")
        << kindOf<balancing::ModuleStateMessage>()
        << populated<balancing::ModuleStateMessage>(INDICATION, [](balancing::ModuleStateMessage& m) {
               m.getData().setState(bal::ModuleState::INITIAL);
               m.getData().setFinalizeReason(bal::ModuleState::ERROR);
           });
    // The four moduleStateWith rows cover four sub-parameter kinds; the raw row "module state kind
    // 5" shows that a kind byte outside them is refused.
    QTest::newRow("module state, manual control moving motors")
        << kindOf<balancing::ModuleStateMessage>()
        << moduleStateWith<bal::ManualControlParameters>(
               bal::ModuleState::MANUAL_CONTROL, [](bal::ManualControlParameters& p) {
                   p.getSenderParameters()->setMoveMotorsToAngleCommand(quorix::types::PLANE_2, 35999, -1, 0,
                                                                        2);
               });
    QTest::newRow("module state, sender diagnosis")
        << kindOf<balancing::ModuleStateMessage>()
        << moduleStateWith<bal::SenderDiagnosisParameters>(
               bal::ModuleState::SENDER_DIAGNOSIS,
               [](bal::SenderDiagnosisParameters& p) { p.getSenderParameters()->setSenderTest(UINT16_MAX); });
    QTest::newRow("module state, automatic balancing")
        << kindOf<balancing::ModuleStateMessage>()
        << moduleStateWith<bal::AutomaticBalancingParameters>(bal::ModuleState::AUTOMATIC_BALANCING,
                                                              [](bal::AutomaticBalancingParameters& p) {
                                                                  p.setStartFlag(true);
                                                                  p.setClearMatrixCacheFlag(true);
                                                              });
    QTest::newRow("module state, test")
        << kindOf<balancing::ModuleStateMessage>()
        << moduleStateWith<bal::TestParameters>(bal::ModuleState::TEST, [](bal::TestParameters&) {});
    QTest::newRow("module parameters with channel B and four sensors")
        << kindOf<balancing::ModuleParametersMessage>()
        << populated<balancing::ModuleParametersMessage>(COMMAND, [](balancing::ModuleParametersMessage& m) {
               bal::ModuleParameters& parameters = m.getData();
               parameters.setChannelA(channelWithFourSensors());
               parameters.setChannelB(channelWithFourSensors());
               // Each fan setter returns 0 when it accepts the value, so 80, 20 and 20 lie within
               // their ranges.
               QCOMPARE(parameters.setFanBalancingCardTemperatureThreshold(80), 0);
               QCOMPARE(parameters.setFanComCardTemperatureThreshold(20), 0);
               QCOMPARE(parameters.setFanComCardTemperatureHysterese(20), 0);
               parameters.setTestflags(UINT8_MAX);
               parameters.setDatarateXY(50);
               parameters.setDatarateDiagnosis(50);
               parameters.setConfigurationDiagnosis(UINT8_MAX);
               parameters.setRotationSpeedLimitLocked(true);
               parameters.setUnbalanceBelowLimit1Ignored(true);
           });
    // One statistics record exactly as constructed and one at the extremes, so both the defaults
    // and the limits must round-trip.
    QTest::newRow("statistics at their initial values")
        << kindOf<balancing::StatsMessage>()
        << populated<balancing::StatsMessage>(SUCCESS_RESPONSE, [](balancing::StatsMessage&) {});
    QTest::newRow("statistics at the extremes")
        << kindOf<balancing::StatsMessage>()
        << populated<balancing::StatsMessage>(
               INDICATION, [](balancing::StatsMessage& m) { m.getData() = statisticsAtExtremes(); });
    QTest::newRow("additional identification at its caps, Latin-1 serial number")
        << kindOf<balancing::BalancingAdditionalIdentificationMessage>()
        << populated<balancing::BalancingAdditionalIdentificationMessage>(
               INDICATION, [](balancing::BalancingAdditionalIdentificationMessage& m) {
                   bal::BalancingAdditionalIdentificationData& data = m.getData();
                   data.setPlane1InfoAvailable(true);
                   data.setSoftwareVersionAbsolutePositionEncoder4(UINT8_MAX);
                   data.setArticleNumberWBHeadPlane1(filled(32));
                   data.setArticleNumberWBHeadPlane2(filled(32, 'A'));
                   // Three ASCII characters, one byte above 0x7F and 28 more make 32 bytes, and
                   // the text must come back byte for byte.
                   data.setSerialNumberWBHeadPlane1(std::string("SN-\xE9") + filled(28));
                   data.setSerialNumberWBHeadPlane2(filled(32, '0'));
                   data.setSoftwareVersionWBHeadPlane1(7);
                   data.setSoftwareVersionWBHeadPlane2(UINT8_MAX);
               });
    QTest::newRow("monitoring status at its caps")
        << kindOf<DataMonitoring::MonitoringStatusMessage>()
        << populated<DataMonitoring::MonitoringStatusMessage>(
               SUCCESS_RESPONSE, [](DataMonitoring::MonitoringStatusMessage& m) {
                   m.getData().setState(mon::MonitoringStatus::BLOCKED);
                   m.getData().startAll();
                   m.getData().setAutoOffsetStarted(mon::MODULE_2, true);
               });
    QTest::newRow("monitoring set at its caps") << kindOf<DataMonitoring::MonitoringSetMessage>()
                                                << populated<DataMonitoring::MonitoringSetMessage>(
                                                       COMMAND, [](DataMonitoring::MonitoringSetMessage& m) {
                                                           m.getData() = monitoringSetAtCaps();
                                                           // isValid confirms that the fixture passes the set's
                                                           // consistency check before it is sent.
                                                           QVERIFY(m.getData().isValid());
                                                       });
    QTest::newRow("monitoring set without limits, unassigned channels keep their settings")
        << kindOf<DataMonitoring::MonitoringSetMessage>()
        << populated<DataMonitoring::MonitoringSetMessage>(
               INDICATION, [](DataMonitoring::MonitoringSetMessage& m) {
                   m.getData() = monitoringSetAtCaps();
                   // AE channel 1 and voltage channel 0 are marked unconfigured without clearing
                   // their values; the row expects those values back after the round trip.
                   m.getData().setAEChannelConfigured(1, false);
                   m.getData().setVoltageChannelConfigured(0, false);
                   m.getData().removeLimits();
               });
    QTest::newRow("monitoring set, unassigned limits keep their names and thresholds")
        << kindOf<DataMonitoring::MonitoringSetMessage>()
        << populated<DataMonitoring::MonitoringSetMessage>(
               INDICATION, [](DataMonitoring::MonitoringSetMessage& m) {
                   m.getData() = monitoringSetAtCaps();
                   // Every even limit from 2 to 10 is removed, each call must succeed, and the odd
                   // limits stay in place.
                   for (uint8_t n = 2; n <= 10; n += 2)
                       QVERIFY(m.getData().getLimits()->removeLimitConfiguration(n));
               });
    QTest::newRow("switch module 2 to monitoring set 255")
        << kindOf<DataMonitoring::SwitchActiveMonitoringSetMessage>()
        << populated<DataMonitoring::SwitchActiveMonitoringSetMessage>(
               COMMAND, [](DataMonitoring::SwitchActiveMonitoringSetMessage& m) {
                   m.setActiveSetNumber(255);
                   m.setAssignedModule(mon::MODULE_2);
               });
    QTest::newRow("monitoring parameters at their caps")
        << kindOf<DataMonitoring::MonitoringParametersMessage>()
        << populated<DataMonitoring::MonitoringParametersMessage>(
               COMMAND, [](DataMonitoring::MonitoringParametersMessage& m) {
                   // Every sensor gets the active type. Each setter returns 0 when it accepts the
                   // value, and so does setHoldTimeInMs for 2000.
                   for (size_t sensor = 0; sensor < mon::ae::AEParameters::SENSOR_COUNT; ++sensor)
                       QCOMPARE(m.getData().setSensorType(sensor, mon::ae::stpActive), 0);
                   m.getData().setPositiveHoldEnabled(true);
                   m.getData().setNegativeHoldEnabled(true);
                   QCOMPARE(m.getData().setHoldTimeInMs(2000), 0);
               });
    QTest::newRow("data, 32 samples at full scale")
        << kindOf<DataMonitoring::DataMessage>()
        << populated<DataMonitoring::DataMessage>(INDICATION, [](DataMonitoring::DataMessage& m) {
               m.getData().setSequenceNumber(UINT32_MAX);
               // The count of 32 matches samplesPerMessage. The encoder and the decoder both
               // refuse 33.
               m.getData().setSampleCount(32);
               m.getData().setSamplesPerMessage(32);
               mon::OutData* samples = m.getData().getOutData();
               for (size_t i = 0; i < mon::MONITORING_SAMPLE_CAPACITY; ++i) {
                   samples->setAEModule1(i, mon::MONITORING_SAMPLE_MAX);
                   samples->setAEModule2(i, uint16_t(i));
                   samples->setCrashModule1(i, uint16_t(0x1002 % 1999)); // escaped bytes in a frame
                   samples->setCrashModule2(i, uint16_t(1000 + i));
                   samples->setVoltage1(i, 240);
                   samples->setVoltage2(i, 1200);
                   samples->setVoltage3(i, 0);
                   samples->setVoltage4(i, uint16_t(350 + 3 * i));
               }
               QVERIFY(m.getData().isValid());
           });
    QTest::newRow("setup data without samples")
        << kindOf<DataMonitoring::SetupDataMessage>()
        << populated<DataMonitoring::SetupDataMessage>(INDICATION, [](DataMonitoring::SetupDataMessage& m) {
               m.getData().setSequenceNumber(1);
               m.getData().setSamplesPerMessage(32);
           });
    QTest::newRow("error status, every bit") << kindOf<DataMonitoring::ErrorStatusMessage>()
                                             << populated<DataMonitoring::ErrorStatusMessage>(
                                                    INDICATION, [](DataMonitoring::ErrorStatusMessage& m) {
                                                        m.getData().setErrorMask(1, UINT16_MAX);
                                                    });
    // Built without populated so that the record flag is 0. The request carries a header only, and
    // roundTrip compares the decoded message with a fresh one.
    QTest::newRow("bare error status request") << kindOf<DataMonitoring::ErrorStatusMessage>() << [] {
        auto message = std::make_shared<DataMonitoring::ErrorStatusMessage>();
        message->setupCommonHeader(0, REQUEST, 11, 0);
        return MessagePtr(message);
    }();
    QTest::newRow("bare request") << kindOf<general::IdentificationMessage>() << [] {
        auto message = std::make_shared<general::IdentificationMessage>();
        message->getData().addDeviceInfo(); // not sent without the record flag
        message->setupCommonHeader(0, REQUEST, 9, 0);
        return MessagePtr(message);
    }();

    namespace mbb = balancing;
    QTest::newRow("mb change state, exit")
        << kindOf<mbb::ManualBalancingChangeStateMessage>()
        << populated<mbb::ManualBalancingChangeStateMessage>(
               COMMAND, [](auto& m) { m.getData().setEvent(mb::mbsevExit); });
    QTest::newRow("mb state 21") << kindOf<mbb::ManualBalancingStateMessage>()
                                 << populated<mbb::ManualBalancingStateMessage>(INDICATION, [](auto& m) {
                                        m.getData().setState(mb::ReBalancing_Idle);
                                    });
    // 255 is cast to the state type without being a named state, and it must still pass through
    // unchanged.
    QTest::newRow("mb state without a name")
        << kindOf<mbb::ManualBalancingStateMessage>()
        << populated<mbb::ManualBalancingStateMessage>(
               INDICATION, [](auto& m) { m.getData().setState(mb::ManualBalancingState(255)); });
    QTest::newRow("mb status, every flag")
        << kindOf<mbb::ManualBalancingStatusMessage>()
        << populated<mbb::ManualBalancingStatusMessage>(INDICATION, [](auto& m) {
               mb::ManualBalancingStatus& status = m.getData();
               status.setUnbalanceMeasurementValid(true);
               status.setOutOfLockActive(true);
               status.setRotationSpeedValid(true);
               status.setPlane1TestUnbalanceTooLight(true);
               status.setPlane2TestUnbalanceTooLight(true);
               status.setPlane1WeightsTooLight(true);
               status.setPlane2WeightsTooLight(true);
               status.setTargetUnbalanceReached(true);
               status.setActivePlane(1);
               status.setTargetRotationSpeed(INT32_MIN);
               status.setCanReBalance(true);
               status.setCanApplyPositionsFromLastCycle(true);
           });
    QTest::newRow("mb positions, 32 screws and 2 weights at one angle")
        << kindOf<mbb::ManualBalancingWeightPositionsMessage>()
        << populated<mbb::ManualBalancingWeightPositionsMessage>(COMMAND, [](auto& m) {
               m.getData().setPlane1(screwsOnHoles(32));
               // Plane 1 carries screw positions and plane 2 two weights at one angle, so both
               // compensation methods appear in one message.
               m.getData().setPlane2(twoWeights(359, 359));
           });
    // Both planes stay as constructed, whereas an empty plane marked eWeightCompensation is
    // refused in encoderRefuses_data.
    QTest::newRow("mb positions, both empty")
        << kindOf<mbb::ManualBalancingWeightPositionsMessage>()
        << populated<mbb::ManualBalancingWeightPositionsMessage>(SUCCESS_RESPONSE, [](auto&) {});
    QTest::newRow("mb compensation results at their caps")
        << kindOf<mbb::ManualBalancingCompensationResultsMessage>()
        << populated<mbb::ManualBalancingCompensationResultsMessage>(INDICATION, [](auto& m) {
               m.getData().setPlane1(resultAtCaps(359.5));
               m.getData().setPlane2(resultAtCaps(-0.0));
           });
    QTest::newRow("mb screw list meta data, 32 lists")
        << kindOf<mbb::ManualBalancingScrewListMetaDataMessage>()
        << populated<mbb::ManualBalancingScrewListMetaDataMessage>(
               SUCCESS_RESPONSE, [](auto& m) { m.getData() = metaDataAtCaps(); });
    QTest::newRow("mb delta list meta data, empty")
        << kindOf<mbb::ManualBalancingTestUnbalanceDeltaListMetaDataMessage>()
        << populated<mbb::ManualBalancingTestUnbalanceDeltaListMetaDataMessage>(INDICATION, [](auto&) {});
    QTest::newRow("mb screw list change, 24 screws")
        << kindOf<mbb::ManualBalancingScrewListMessage>()
        << populated<mbb::ManualBalancingScrewListMessage>(COMMAND, [](auto& m) {
               // The sub type is switched after the header is set up. A freshly created screw-list
               // message must accept the change variant when decoding, and roundTrip checks that
               // the received sub type matches.
               m.getHeaderPointer()->setMessageSubType(MANUAL_BALANCING_SCREW_LIST_CHANGE);
               m.getData().setId(mb::storage::StorageListId(UINT16_MAX));
               m.getData().setName("\xE7\x9F\xAD\xE8\x9E\xBA\xE4\xB8\x9D" + filled(11)); // UTF-8, 20 bytes
               // 24 screws is the most a list holds; the raw row "mb 25 screws" is refused.
               for (int i = 0; i < 24; ++i) {
                   mb::storage::Screw screw;
                   // The first screw weighs -0.0, whose sign only the byte comparison after
                   // re-encoding can check.
                   screw.setWeight(i ? 0.01 * i : -0.0);
                   screw.setName(filled(20));
                   QVERIFY(m.getData().insertScrew(screw));
               }
           });
    QTest::newRow("mb screw list delete, the id only")
        << kindOf<mbb::ManualBalancingScrewListMessage>()
        << populated<mbb::ManualBalancingScrewListMessage>(COMMAND, [](auto& m) {
               m.getHeaderPointer()->setMessageSubType(MANUAL_BALANCING_SCREW_LIST_DELETE);
               // A delete carries the id; the other fields are left as constructed.
               m.getData().setId(mb::storage::StorageListId(2));
           });
    QTest::newRow("mb delta list add, 100 entries")
        << kindOf<mbb::ManualBalancingTestUnbalanceDeltaListMessage>()
        << populated<mbb::ManualBalancingTestUnbalanceDeltaListMessage>(COMMAND, [](auto& m) {
               m.getHeaderPointer()->setMessageSubType(MANUAL_BALANCING_TEST_UNBALANCE_DELTA_LIST_ADD);
               m.getData().setName(filled(20));
               // The keys 3, 6, ..., 297 strictly ascend, as the decoder requires (the rows with
               // keys (5, 5) and (7, 3) are refused). The values count down from UINT32_MAX - 1.
               for (uint32_t key = 1; key < 100; ++key)
                   QVERIFY(m.getData().setEntry(key * 3, UINT32_MAX - key));
           });
    QTest::newRow("mb settings, two planes of both kinds")
        << kindOf<mbb::ManualBalancingSettingsMessage>()
        << populated<mbb::ManualBalancingSettingsMessage>(COMMAND,
                                                          [](auto& m) { m.getData() = settingsAtCaps(); });
    QTest::newRow("mb settings, one plane, plane 2 absent")
        << kindOf<mbb::ManualBalancingSettingsMessage>()
        << populated<mbb::ManualBalancingSettingsMessage>(INDICATION, [](auto& m) {
               m.getData() = mb::defaultSettings(mb::eSinglePlaneBalancing);
               // The single-plane defaults have no plane 2, which is checked before the message is
               // used.
               QVERIFY(!m.getData().hasPlane2());
           });
    // A settings record as constructed, without any parts, must round-trip too.
    QTest::newRow("mb settings, new record without parts")
        << kindOf<mbb::ManualBalancingSettingsMessage>()
        << populated<mbb::ManualBalancingSettingsMessage>(SUCCESS_RESPONSE, [](auto&) {});
    QTest::newRow("mb switch to settings 15") << kindOf<mbb::ManualBalancingSwitchSettingsMessage>()
                                              << populated<mbb::ManualBalancingSwitchSettingsMessage>(
                                                     COMMAND, [](auto& m) { m.getData().setId(15); });
    QTest::newRow("mb cycle results, every field")
        << kindOf<mbb::ManualBalancingCycleResultsMessage>()
        << populated<mbb::ManualBalancingCycleResultsMessage>(INDICATION, [](auto& m) {
               mb::CycleResults& results = m.getData();
               // INT64_MIN and UINT32_MAX test the ends of the timestamp and speed ranges, and
               // 1e-300 below tests a value near the bottom of the double range.
               results.setCalibrationTimestamp(INT64_MIN);
               results.setCalibratedRotationSpeed(UINT32_MAX);
               results.setA11({173.2, -100});
               results.setA12({-8.7, -49.2});
               results.setA21({10.4, -59.1});
               results.setA22({137.9, -115.7});
               results.setPlane1StartPosition({1, 2});
               results.setPlane1TestUnbalance1({3, 4});
               results.setPlane1TestUnbalance2({5, 6});
               results.setPlane1CompensationVector({7, 8});
               results.setPlane2StartPosition({-1, -2});
               results.setPlane2TestUnbalance1({-3, -4});
               results.setPlane2TestUnbalance2({-5, -6});
               results.setPlane2CompensationVector({-7, 1e-300});
           });
    QTest::newRow("mb smoothed xy values")
        << kindOf<mbb::ManualBalancingSmoothedXYValuesMessage>()
        << populated<mbb::ManualBalancingSmoothedXYValuesMessage>(INDICATION, [](auto& m) {
               m.getData().setX1(-1234.5);
               m.getData().setY1(0.25);
               m.getData().setX2(3);
               m.getData().setY2(4);
           });
    QTest::newRow("mb positions from last cycle at their caps")
        << kindOf<mbb::ManualBalancingWeightPositionsFromLastCycleMessage>()
        << populated<mbb::ManualBalancingWeightPositionsFromLastCycleMessage>(
               SUCCESS_RESPONSE, [](auto& m) { m.getData() = positionsFromLastCycleAtCaps(); });
    QTest::newRow("stored sets 1, 2, 5")
        << kindOf<balancing::StoredSetsMessage>()
        << populated<balancing::StoredSetsMessage>(SUCCESS_RESPONSE, [](auto& m) {
               m.getData() = storedSets({1, 2, 5});
           });
    QTest::newRow("stored sets, all 255") << kindOf<balancing::StoredSetsMessage>()
                                          << populated<balancing::StoredSetsMessage>(
                                                 INDICATION, [](auto& m) { m.getData() = allStoredSets(); });
    // No sets are stored, and this body must still decode, while a body of zero bytes is refused
    // in the rejection rows.
    QTest::newRow("stored sets, none")
        << kindOf<balancing::StoredSetsMessage>()
        << populated<balancing::StoredSetsMessage>(SUCCESS_RESPONSE, [](auto&) {});
    QTest::newRow("stored sets request") << kindOf<balancing::StoredSetsMessage>() << [] {
        auto message = std::make_shared<balancing::StoredSetsMessage>();
        message->setupCommonHeader(0, REQUEST, 7, 0);
        return MessagePtr(message);
    }();
    QTest::newRow("stored monitoring sets of module 2")
        << kindOf<DataMonitoring::StoredMonitoringSetsMessage>()
        << populated<DataMonitoring::StoredMonitoringSetsMessage>(SUCCESS_RESPONSE, [](auto& m) {
               m.getData().setModule(ct::monitoring::MODULE_2);
               m.getData().sets() = allStoredSets();
           });
    QTest::newRow("stored monitoring sets request")
        << kindOf<DataMonitoring::StoredMonitoringSetsMessage>()
        << populated<DataMonitoring::StoredMonitoringSetsMessage>(
               REQUEST, [](auto& m) { m.getData().setModule(ct::monitoring::MODULE_1); });
    QTest::newRow("mb bare settings request") << kindOf<mbb::ManualBalancingSettingsMessage>() << [] {
        auto message = std::make_shared<mbb::ManualBalancingSettingsMessage>();
        message->setupCommonHeader(0, REQUEST, 12, 0);
        return MessagePtr(message);
    }();
}

void tst_MessageCodec::roundTrip() {
    QFETCH(MessageKind, kind);
    QFETCH(MessagePtr, message);

    // The encoding must be non-empty and no larger than a header plus the largest body, 1013
    // bytes.
    const std::vector<uint8_t> bytes = message->encode();
    QVERIFY(!bytes.empty());
    QVERIFY(bytes.size() <= MessageHeader::SIZE + MessageHeader::MAX_BODY_LENGTH);

    // the two calls of a receiver that reads the header first
    MessagePtr decoded = kind.create();
    QVERIFY(decoded->decodeNetworkHeader(bytes.data(), bytes.size()));
    QVERIFY(decoded->decodeNetwork(bytes.data() + MessageHeader::SIZE, bytes.size() - MessageHeader::SIZE));
    const MessageHeader& sent = *message->getHeaderPointer();
    const MessageHeader& received = *decoded->getHeaderPointer();
    QCOMPARE(received.getMessageBaseType(), sent.getMessageBaseType());
    QCOMPARE(received.getMessageSubType(), sent.getMessageSubType());
    QCOMPARE(received.getTransactionID(), sent.getTransactionID());
    QCOMPARE(received.hasRecord(), sent.hasRecord());
    // With the record flag clear, no body travels, so the receiver must keep the record of a
    // freshly created message even when the sender had filled one, as in the bare identification
    // request.
    if (message->getHeaderPointer()->hasRecord())
        QVERIFY(kind.sameContents(*decoded, *message));
    else
        QVERIFY(kind.sameContents(*decoded, *kind.create()));
    // The header's body length must equal the number of bytes after the ten-byte header.
    QCOMPARE(size_t(received.getBodyLength()), bytes.size() - MessageHeader::SIZE);
    QCOMPARE(decoded->encode(), bytes); // the encoding is canonical

    // the same through header and body written separately, as into a datagram buffer
    uint8_t buffer[1024] = {};
    // encodeNetworkHeader returns the header's length, and encodeNetwork writes the body right
    // after it. The 1024-byte buffer fits 10 header bytes plus the largest 1013-byte body.
    const size_t headerLength = message->encodeNetworkHeader(buffer, sizeof buffer);
    QCOMPARE(headerLength, MessageHeader::SIZE);
    const size_t bodyLength = message->encodeNetwork(buffer + headerLength, sizeof buffer - headerLength);
    QCOMPARE(std::vector<uint8_t>(buffer, buffer + headerLength + bodyLength), bytes);
    // A successful round trip must log nothing on the ProtocolMessage logger.
    QCOMPARE(m_appender->countOn("quorix.messages.ProtocolMessage"), 0);
}

void tst_MessageCodec::layoutIsBigEndian() {
    general::AliveMessage alive;
    alive.setupCommonHeader(1, REQUEST, 0x1234, 0);
    alive.getData().setTransactionNumber(42);
    // The bytes are base type 0x1000 (REQUEST), sub type 0x0805, transaction 0x1234, body length
    // 1, version 1 and flags 1, then the transaction number 42 as the only body byte. Every
    // multi-byte field is written high byte first.
    QCOMPARE(alive.encode(),
             (std::vector<uint8_t>{0x10, 0x00, 0x08, 0x05, 0x12, 0x34, 0x00, 0x01, 0x01, 0x01, 42}));

    configlet::ModuleSettingsMessage settings;
    settings.setupCommonHeader(1, COMMAND, 0x0001, 0);
    settings.setMAC("ab");
    settings.getData().setModuleName("xyz");
    settings.getData().setModuleAddress(0x0102);
    settings.getData().setProfibusAddress(0x0304);
    // A 13-byte body: the MAC "ab" as length 0x0002 and two characters, the name "xyz" as 0x0003
    // and three characters, then module address 0x0102 and profibus address 0x0304. Base type
    // 0x0000 is COMMAND.
    QCOMPARE(settings.encode(),
             (std::vector<uint8_t>{0x00, 0x00, 0x05, 0x01, 0x00, 0x01, 0x00, 0x0D, 0x01, 0x01, 0x00, 0x02,
                                   'a',  'b',  0x00, 0x03, 'x',  'y',  'z',  0x01, 0x02, 0x03, 0x04}));
    // With base type COMMAND, the message type reads 0x0501, the same value as the sub-type bytes.
    QCOMPARE(int(settings.getHeaderPointer()->getMessageType()), 0x0501);

    DataMonitoring::SwitchActiveMonitoringSetMessage switchSet;
    switchSet.setupCommonHeader(1, COMMAND, 0x0002, 0);
    switchSet.setActiveSetNumber(5);
    switchSet.setAssignedModule(ct::monitoring::MODULE_1);
    // Base type COMMAND and sub type 0x0884. The two-byte body is set number 5, then module byte 0
    // for MODULE_1.
    QCOMPARE(switchSet.encode(),
             (std::vector<uint8_t>{0x00, 0x00, 0x08, 0x84, 0x00, 0x02, 0x00, 0x02, 0x01, 0x01, 0x05, 0x00}));

    // the data body: u32 + 2 * u16 + 8 * 32 samples of u16
    QCOMPARE(encodedData<DataMonitoring::DataMessage>(32).size(), MessageHeader::SIZE + 520);
    DataMonitoring::StoredMonitoringSetsMessage stored;
    stored.setupCommonHeader(1, SUCCESS_RESPONSE, 0x0003, 0);
    stored.getData().setModule(ct::monitoring::MODULE_2);
    stored.getData().sets() = storedSets({1, 2, 5});
    // Base type 0x2000 is SUCCESS_RESPONSE and the sub type is 0x0889. The 5-byte body is module
    // byte 1 for MODULE_2, count 3, then the set numbers 1, 2 and 5.
    QCOMPARE(stored.encode(), (std::vector<uint8_t>{0x20, 0x00, 0x08, 0x89, 0x00, 0x03, 0x00, 0x05, 0x01,
                                                    0x01, 0x01, 0x03, 0x01, 0x02, 0x05}));

    DataMonitoring::MonitoringSetMessage set;
    set.setupCommonHeader(1, COMMAND, 0, 0);
    set.setData(monitoringSetAtCaps());
    // The fullest monitoring set encodes to a 389-byte body, within the 1013-byte limit.
    QCOMPARE(set.encode().size(), MessageHeader::SIZE + 389);
}

void tst_MessageCodec::rejection_data() {
    // Each row holds bytes that one class must refuse. Most rows cut, extend or alter a single
    // field of an otherwise valid encoding, so the cause is clear.
    QTest::addColumn<MessageKind>("kind");
    QTest::addColumn<std::vector<uint8_t>>("bytes");

    const auto alive = kindOf<general::AliveMessage>();
    const auto lock = kindOf<general::LockHMIMessage>();
    const auto identification = kindOf<general::IdentificationMessage>();
    const auto search = kindOf<SearchResponseMessage>();
    const auto settings = kindOf<configlet::ModuleSettingsMessage>();
    const auto log = kindOf<logger::LogMessage>();
    const std::vector<uint8_t> aliveBody{42};
    // A valid alive response: 10 header bytes with body length 1, then 42. Several rows below cut
    // or extend exactly this encoding.
    std::vector<uint8_t> valid = rawMessage(SUCCESS_RESPONSE, ALIVE, 1, aliveBody);

    QTest::newRow("empty") << alive << std::vector<uint8_t>();
    // Nine bytes, one short of the ten-byte header.
    QTest::newRow("short header") << alive << std::vector<uint8_t>(valid.begin(), valid.begin() + 9);
    // Version byte 2 in place of 1.
    QTest::newRow("wrong version") << alive << rawMessage(SUCCESS_RESPONSE, ALIVE, 1, aliveBody, 2);
    QTest::newRow("unknown base type") << alive << rawMessage(0x3000, ALIVE, 1, aliveBody);
    // Flags 0x03 sets a bit next to the record flag.
    QTest::newRow("flag bits set") << alive << rawMessage(SUCCESS_RESPONSE, ALIVE, 0x03, aliveBody);
    // Flags 0 claims there is no record, while one body byte follows.
    QTest::newRow("body without record flag") << alive << rawMessage(SUCCESS_RESPONSE, ALIVE, 0, aliveBody);
    QTest::newRow("reserved sub type 0x0fff") << alive << rawMessage(SUCCESS_RESPONSE, 0x0FFF, 1, aliveBody);
    // The header still promises one body byte, but none follows.
    QTest::newRow("body one byte short") << alive << std::vector<uint8_t>(valid.begin(), valid.end() - 1);
    std::vector<uint8_t> extra = valid;
    extra.push_back(0);
    // The header promises one byte, but two follow.
    QTest::newRow("body one byte extra") << alive << extra;
    // The header and the body agree on two bytes, but an alive body is one byte, so the decoder
    // must notice the unread byte.
    QTest::newRow("byte left over") << alive << rawMessage(SUCCESS_RESPONSE, ALIVE, 1, {42, 0});
    // 1014 bytes, one over the 1013-byte body limit.
    QTest::newRow("body over 1013 bytes")
        << log << rawMessage(INDICATION, LOG_MESSAGE, 1, std::vector<uint8_t>(1014, 'x'));
    // The alive bytes are offered to a LockHMI message, so the sub type does not match the
    // receiving class.
    QTest::newRow("wrong sub type for the class") << lock << valid;
    // A bool byte must be 0 or 1.
    QTest::newRow("bool byte 2") << lock << rawMessage(INDICATION, LOCK_HMI, 1, {2});
    // The first presence byte of an identification must be 0 or 1.
    QTest::newRow("presence byte 2") << identification
                                     << rawMessage(INDICATION, IDENTIFICATION, 1, {2, 0, 0});
    // The module part is marked present, but only five bytes of it follow.
    QTest::newRow("sub-record cut off")
        << identification << rawMessage(INDICATION, IDENTIFICATION, 1, {1, 0, 0, 0, 1, 14});
    // A module name of 33 bytes, one over its 32-byte cap, with a valid MAC and both addresses.
    QTest::newRow("text over its cap")
        << settings << rawMessage(COMMAND, MODULE_SETTINGS, 1, body([](WireWriter& w) {
                                      w.writeText("mac", 17);
                                      w.writeText(filled(33), 33);
                                      w.write(uint16_t(1));
                                      w.write(uint16_t(2));
                                  }));
    // An 18-byte MAC, one byte longer than "00:1b:2c:3d:4e:5f".
    QTest::newRow("mac over its cap")
        << settings << rawMessage(COMMAND, MODULE_SETTINGS, 1, body([](WireWriter& w) {
                                      w.writeText(filled(18), 18);
                                      w.writeText("name", 32);
                                      w.write(uint16_t(1));
                                      w.write(uint16_t(2));
                                  }));
    // The header's body length matches the bytes, so only the string's own length field runs past
    // the end.
    QTest::newRow("truncated in the middle of a string")
        << search << rawMessage(SUCCESS_RESPONSE, SEARCH_RESPONSE, 1, body([](WireWriter& w) {
                                    w.write(uint32_t(0x7F000001));
                                    w.write(uint16_t(8));
                                    w.write(uint16_t(17)); // only 5 of the 17 bytes follow
                                    for (char c : std::string("00:1b"))
                                        w.write(uint8_t(c));
                                }));
    // An IP address and a netmask, then a string length of 0xFFFF with no bytes after it.
    QTest::newRow("string length beyond the body")
        << search << rawMessage(SUCCESS_RESPONSE, SEARCH_RESPONSE, 1, {0, 0, 0, 1, 0, 8, 0xFF, 0xFF});
    QTest::newRow("log text with a zero byte")
        << log << rawMessage(INDICATION, LOG_MESSAGE, 1, body([](WireWriter& w) {
                                 // Five u32 fields come before the text, and the five-byte text
                                 // then holds a zero byte inside it.
                                 for (int i = 0; i < 5; ++i)
                                     w.write(uint32_t(i));
                                 w.writeText(std::string("ab\0cd", 5), 511);
                             }));
    QTest::newRow("log text over 511 bytes")
        << log << rawMessage(INDICATION, LOG_MESSAGE, 1, body([](WireWriter& w) {
                                 for (int i = 0; i < 5; ++i)
                                     w.write(uint32_t(i));
                                 // 512 bytes, one over the 511 that setMessage accepts.
                                 w.writeText(filled(512), 512);
                             }));

    const auto set = kindOf<balancing::SetMessage>();
    // The fourth body byte names sub-parameter kind 5, which is not one of the kinds encoded in
    // the round-trip rows.
    QTest::newRow("module state kind 5")
        << kindOf<balancing::ModuleStateMessage>() << rawMessage(COMMAND, MODULE_STATE, 1, {2, 0, 0, 5});
    // Three 2-byte samples need 6 bytes, more than the 4 bytes the body allows.
    QTest::newRow("diagnosis samples over the byte limit")
        << kindOf<balancing::DiagnosisValuesMessage>()
        << rawMessage(INDICATION, DIAGNOSIS_VALUES, 1, body([](WireWriter& w) {
                          w.write(uint16_t(4)); // room for two samples
                          w.write(uint16_t(1));
                          w.write(uint8_t(0));
                          w.write(uint16_t(3));
                          for (int16_t sample : {1, 2, 3})
                              w.write(sample);
                      }));
    QTest::newRow("set name of 21 bytes")
        << set << rawMessage(COMMAND, BALANCING_SET, 1, body([](WireWriter& w) {
                                 w.write(uint16_t(1));
                                 w.writeText(filled(21), 21);
                                 // After the 21-byte name, ten zero bytes stand in for the
                                 // remaining fields.
                                 for (int i = 0; i < 3 + 7; ++i)
                                     w.write(uint8_t(0));
                             }));
    QTest::newRow("presence byte 2 in a set")
        << set << rawMessage(COMMAND, BALANCING_SET, 1, body([](WireWriter& w) {
                                 w.write(uint16_t(1));
                                 w.writeText("", 20);
                                 for (int i = 0; i < 3; ++i)
                                     w.write(uint8_t(0));
                                 // The same layout with an empty name, but after three zero bytes
                                 // comes a presence byte of 2.
                                 w.write(uint8_t(2));
                                 for (int i = 0; i < 6; ++i)
                                     w.write(uint8_t(0));
                             }));
    // Four 16-bit values, then 2 where plane1Valid's bool byte is read.
    QTest::newRow("bool 2 in plane1Valid")
        << kindOf<balancing::XYValuesMessage>()
        << rawMessage(INDICATION, XY_VALUES, 1, {0, 1, 0, 2, 0, 3, 0, 4, 2, 0});
    QTest::newRow("switch body of 2 bytes")
        << kindOf<balancing::SwitchActiveSetMessage>() << rawMessage(COMMAND, SWITCH_ACTIVE_SET, 1, {0, 3});
    balancing::StatsMessage statistics;
    statistics.setupCommonHeader(1, INDICATION, 1, 0);
    std::vector<uint8_t> shortStatistics = statistics.encode();
    // The last byte is dropped and bytes 6 and 7 are rewritten to the shorter length, so only the
    // record's own decoding can notice the gap.
    shortStatistics.pop_back();
    shortStatistics[7] = uint8_t(shortStatistics.size() - MessageHeader::SIZE); // the header agrees
    shortStatistics[6] = uint8_t((shortStatistics.size() - MessageHeader::SIZE) >> 8);
    QTest::newRow("statistics one byte short") << kindOf<balancing::StatsMessage>() << shortStatistics;
    const auto data = kindOf<DataMonitoring::DataMessage>();
    std::vector<uint8_t> overfull = encodedData<DataMonitoring::DataMessage>(32);
    // Body byte 5 is the low byte of the sample count after the u32 sequence number, which turns
    // 32 into 33.
    overfull[MessageHeader::SIZE + 5] = 33;
    QTest::newRow("data with 33 samples") << data << overfull;
    std::vector<uint8_t> overfullSetup = encodedData<DataMonitoring::SetupDataMessage>(0);
    // Body byte 4 is the count's high byte, so 0 becomes 0xFF00, which is 65280 samples.
    overfullSetup[MessageHeader::SIZE + 4] = 0xFF;
    QTest::newRow("setup data with 65280 samples")
        << kindOf<DataMonitoring::SetupDataMessage>() << overfullSetup;
    std::vector<uint8_t> shortData = encodedData<DataMonitoring::DataMessage>(32);
    shortData.pop_back();
    // One sample byte is gone and the header is corrected to match, so the lengths agree but the
    // samples run short.
    QTest::newRow("data body one byte short") << data << withBodyLength(shortData);

    const auto monitoringSet = kindOf<DataMonitoring::MonitoringSetMessage>();
    const std::vector<uint8_t> setBytes = encodedSetWithThirdLimit();
    const size_t third = textOffset(setBytes, "third"); // index u8, name length u16, name
    std::vector<uint8_t> misplaced = setBytes;
    // third - 3 is the index byte before the two name-length bytes, so limit 3's slot now claims
    // index 4.
    misplaced[third - 3] = 4;
    QTest::newRow("limit 4 in the slot of limit 3") << monitoringSet << misplaced;
    std::vector<uint8_t> configuredTwo = setBytes;
    configuredTwo[third + 5 + 3] = 2; // after the threshold u16 and the source u8
    QTest::newRow("limit configured byte 2") << monitoringSet << configuredTwo;
    std::vector<uint8_t> longName = setBytes;
    // third - 1 is the low byte of the name length, raised from 5 to 21. Sixteen characters are
    // inserted before "third" so that the length fits the text, and withBodyLength corrects the
    // header.
    longName[third - 1] = 21;
    const std::string sixteenMore = filled(16);
    longName.insert(longName.begin() + long(third), sixteenMore.begin(), sixteenMore.end());
    QTest::newRow("limit name of 21 bytes") << monitoringSet << withBodyLength(longName);
    // Set number and module, then one extra zero byte.
    QTest::newRow("switch monitoring set body with one byte extra")
        << kindOf<DataMonitoring::SwitchActiveMonitoringSetMessage>()
        << rawMessage(COMMAND, SWITCH_ACTIVE_MONITORING_SET, 1, {5, 0, 0});
    QTest::newRow("status body under the unbalance sub type")
        << kindOf<balancing::UnbalanceMessage>()
        << rawMessage(INDICATION, UNBALANCE, 1, {0, 0, 0, 1, 0, 0, 0, 2, 3, 0, 4});

    namespace mbb = balancing;
    const auto mbSettings = kindOf<mbb::ManualBalancingSettingsMessage>();
    const auto mbPositions = kindOf<mbb::ManualBalancingWeightPositionsMessage>();
    const auto mbDeltas = kindOf<mbb::ManualBalancingTestUnbalanceDeltaListMessage>();
    const auto mbScrews = kindOf<mbb::ManualBalancingScrewListMessage>();
    // Settings ids must lie between 1 and 15; 0 and 16 are refused here and by the encoder.
    QTest::newRow("mb settings id 0")
        << mbSettings << rawMessage(COMMAND, MANUAL_BALANCING_SETTINGS, 1, settingsBody(0, 1, 0));
    QTest::newRow("mb settings id 16")
        << mbSettings << rawMessage(COMMAND, MANUAL_BALANCING_SETTINGS, 1, settingsBody(16, 1, 0));
    // Part kind 3 still writes the part fields, so only the kind value itself is wrong.
    QTest::newRow("mb settings part kind 3")
        << mbSettings << rawMessage(COMMAND, MANUAL_BALANCING_SETTINGS, 1, settingsBody(1, 3, 0));
    // Presence 2 still writes a weight plane, so only the byte value is at fault.
    QTest::newRow("mb settings plane 2 presence byte 2")
        << mbSettings << rawMessage(COMMAND, MANUAL_BALANCING_SETTINGS, 1, settingsBody(1, 1, 2));
    QTest::newRow("mb settings name of 21 bytes")
        << mbSettings << rawMessage(COMMAND, MANUAL_BALANCING_SETTINGS, 1, body([](WireWriter& w) {
                                        w.write(uint8_t(1));
                                        w.writeText(filled(21), 21);
                                        // The zeros fill the 4 + 4 + 1 + 1 bytes of the head after
                                        // the name, then plane 1's u32, its part kind and the
                                        // plane-2 presence byte.
                                        for (int i = 0; i < 4 + 4 + 1 + 1 + 4 + 1 + 1; ++i)
                                            w.write(uint8_t(0));
                                    }));
    QTest::newRow("mb switch to settings 16")
        << kindOf<mbb::ManualBalancingSwitchSettingsMessage>()
        << rawMessage(COMMAND, MANUAL_BALANCING_SWITCH_SETTINGS, 1, {16});
    QTest::newRow("mb switch to settings 0")
        << kindOf<mbb::ManualBalancingSwitchSettingsMessage>()
        << rawMessage(INDICATION, MANUAL_BALANCING_SWITCH_SETTINGS, 1, {0});
    // One entry with id 0.
    QTest::newRow("mb meta data with id 0")
        << kindOf<mbb::ManualBalancingScrewListMetaDataMessage>()
        << rawMessage(INDICATION, MANUAL_BALANCING_SCREW_LIST_META_DATA, 1, body([](WireWriter& w) {
                          w.write(uint16_t(1));
                          w.write(uint16_t(0));
                          w.writeText("zero", 20);
                      }));
    // Two entries with the same id, 4.
    QTest::newRow("mb meta data with an id twice")
        << kindOf<mbb::ManualBalancingTestUnbalanceDeltaListMetaDataMessage>()
        << rawMessage(INDICATION, MANUAL_BALANCING_TEST_UNBALANCE_DELTA_LIST_META_DATA, 1,
                      body([](WireWriter& w) {
                          w.write(uint16_t(2));
                          for (int i = 0; i < 2; ++i) {
                              w.write(uint16_t(4));
                              w.writeText("four", 20);
                          }
                      }));
    for (const auto& [name, keys] :
         {std::pair<const char*, std::pair<uint32_t, uint32_t>>{"mb delta keys (5, 5)", {5, 5}},
          {"mb delta keys (7, 3)", {7, 3}}}) {
        // Lambdas before C++20 cannot capture a structured binding, so keys is copied into
        // keyPair, which the lambda then captures.
        const auto keyPair = keys;
        QTest::newRow(name) << mbDeltas
                            << rawMessage(INDICATION, MANUAL_BALANCING_TEST_UNBALANCE_DELTA_LIST, 1,
                                          body([keyPair](WireWriter& w) {
                                              // Id, name, count 2, then two key/value pairs. Both
                                              // equal and descending keys are refused, so keys
                                              // must strictly ascend.
                                              w.write(uint16_t(1));
                                              w.writeText("d", 20);
                                              w.write(uint16_t(2));
                                              for (uint32_t key : {keyPair.first, keyPair.second}) {
                                                  w.write(key);
                                                  w.write(uint32_t(30));
                                              }
                                          }));
    }
    // Weight angles 200 then 20, out of ascending order.
    QTest::newRow("mb positions out of order")
        << mbPositions
        << rawMessage(COMMAND, MANUAL_BALANCING_WEIGHT_POSITIONS, 1,
                      positionsBody(mb::eWeightCompensation, [](WireWriter& w) {
                          w.write(uint16_t(2));
                          writePosition(w, mb::eWeightCompensation, 200, 0);
                          writePosition(w, mb::eWeightCompensation, 20, 0);
                      }));
    // Three weights, one more than a plane takes.
    QTest::newRow("mb a third weight")
        << mbPositions
        << rawMessage(COMMAND, MANUAL_BALANCING_WEIGHT_POSITIONS, 1,
                      positionsBody(mb::eWeightCompensation, [](WireWriter& w) {
                          w.write(uint16_t(3));
                          for (uint32_t angle : {10, 20, 30})
                              writePosition(w, mb::eWeightCompensation, angle, 0);
                      }));
    // Hole 4 appears twice, with different weights.
    QTest::newRow("mb two screws in one hole")
        << mbPositions
        << rawMessage(COMMAND, MANUAL_BALANCING_WEIGHT_POSITIONS, 1,
                      positionsBody(mb::eScrewCompensation, [](WireWriter& w) {
                          w.write(uint16_t(2));
                          writePosition(w, mb::eScrewCompensation, 4, 0.34);
                          writePosition(w, mb::eScrewCompensation, 4, 0.39);
                      }));
    // The list says screws, but its only position says weight.
    QTest::newRow("mb position method differs from the list's")
        << mbPositions
        << rawMessage(COMMAND, MANUAL_BALANCING_WEIGHT_POSITIONS, 1,
                      positionsBody(mb::eScrewCompensation, [](WireWriter& w) {
                          w.write(uint16_t(1));
                          writePosition(w, mb::eWeightCompensation, 4, 0);
                      }));
    // An empty list marked eWeightCompensation, which the row name calls method 0.
    QTest::newRow("mb empty list with method 0")
        << mbPositions
        << rawMessage(COMMAND, MANUAL_BALANCING_WEIGHT_POSITIONS, 1,
                      positionsBody(mb::eWeightCompensation, [](WireWriter& w) { w.write(uint16_t(0)); }));
    // NaN as a screw weight.
    QTest::newRow("mb NaN screw weight in positions")
        << mbPositions
        << rawMessage(COMMAND, MANUAL_BALANCING_WEIGHT_POSITIONS, 1,
                      positionsBody(mb::eScrewCompensation, [](WireWriter& w) {
                          w.write(uint16_t(1));
                          writePosition(w, mb::eScrewCompensation, 4, std::nan(""));
                      }));
    // 33 screw positions, one more than screwsOnHoles(32) produces.
    QTest::newRow("mb 33 positions") << mbPositions
                                     << rawMessage(COMMAND, MANUAL_BALANCING_WEIGHT_POSITIONS, 1,
                                                   positionsBody(mb::eScrewCompensation, [](WireWriter& w) {
                                                       w.write(uint16_t(33));
                                                       for (uint32_t hole = 1; hole <= 33; ++hole)
                                                           writePosition(w, mb::eScrewCompensation, hole,
                                                                         0.34);
                                                   }));
    // Writes a screw-list body: id 1, a name, the count, then a weight and a name for each screw.
    // The rows vary the count, the weight and the name length.
    const auto screwList = [](uint16_t count, double weight, size_t nameLength) {
        return body([=](WireWriter& w) {
            w.write(uint16_t(1));
            w.writeText("list", 20);
            w.write(count);
            for (uint16_t i = 0; i < count; ++i) {
                w.write(weight);
                w.writeText(filled(nameLength), nameLength);
            }
        });
    };
    QTest::newRow("mb NaN screw weight in a list")
        << mbScrews << rawMessage(INDICATION, MANUAL_BALANCING_SCREW_LIST, 1, screwList(1, std::nan(""), 3));
    QTest::newRow("mb infinite screw weight in a list")
        << mbScrews << rawMessage(INDICATION, MANUAL_BALANCING_SCREW_LIST, 1, screwList(1, -INFINITY, 3));
    // 25 screws, one more than the 24 of the round-trip row.
    QTest::newRow("mb 25 screws") << mbScrews
                                  << rawMessage(INDICATION, MANUAL_BALANCING_SCREW_LIST, 1,
                                                screwList(25, 0.5, 3));
    QTest::newRow("mb screw name of 21 bytes")
        << mbScrews << rawMessage(INDICATION, MANUAL_BALANCING_SCREW_LIST, 1, screwList(1, 0.5, 21));
    // The rejection requires the delta-list meta-data sub type to lie outside the range that the
    // screw-list message's acceptsSubType accepts.
    QTest::newRow("mb screw list under sub type 0x09ca")
        << mbScrews
        << rawMessage(INDICATION, MANUAL_BALANCING_TEST_UNBALANCE_DELTA_LIST_META_DATA, 1,
                      screwList(1, 0.5, 3));
    // A valid screw-list body offered to the meta-data class under that class's own sub type, so
    // only the body layout is wrong.
    QTest::newRow("mb list body under the meta-data sub type")
        << kindOf<mbb::ManualBalancingScrewListMetaDataMessage>()
        << rawMessage(INDICATION, MANUAL_BALANCING_SCREW_LIST_META_DATA, 1, screwList(1, 0.5, 3));
    QTest::newRow("mb status body of 1 byte") << kindOf<mbb::ManualBalancingStatusMessage>()
                                              << rawMessage(INDICATION, MANUAL_BALANCING_STATUS, 1, {1});
    // Eighteen bytes, with the first bool set to 2.
    QTest::newRow("mb bool 2 in a status")
        << kindOf<mbb::ManualBalancingStatusMessage>()
        << rawMessage(INDICATION, MANUAL_BALANCING_STATUS, 1,
                      {2, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0});
    QTest::newRow("mb state body of 2 bytes") << kindOf<mbb::ManualBalancingStateMessage>()
                                              << rawMessage(INDICATION, MANUAL_BALANCING_STATE, 1, {5, 0});
    const auto stored = kindOf<balancing::StoredSetsMessage>();
    const auto storedMonitoring = kindOf<DataMonitoring::StoredMonitoringSetsMessage>();
    // A stored-sets body needs at least its count byte.
    QTest::newRow("stored sets: empty body")
        << stored << rawMessage(SUCCESS_RESPONSE, BALANCING_STORED_SETS, 1, {});
    // Count 3, but only two numbers follow.
    QTest::newRow("stored sets: count above the numbers")
        << stored << rawMessage(SUCCESS_RESPONSE, BALANCING_STORED_SETS, 1, {3, 1, 2});
    // Count 2, but three numbers follow.
    QTest::newRow("stored sets: a number left over")
        << stored << rawMessage(SUCCESS_RESPONSE, BALANCING_STORED_SETS, 1, {2, 1, 2, 5});
    // Set numbers start at 1.
    QTest::newRow("stored sets: set 0")
        << stored << rawMessage(SUCCESS_RESPONSE, BALANCING_STORED_SETS, 1, {2, 0, 1});
    // 1, 5, 2: the numbers must ascend.
    QTest::newRow("stored sets: descending")
        << stored << rawMessage(SUCCESS_RESPONSE, BALANCING_STORED_SETS, 1, {3, 1, 5, 2});
    // 2 repeated: the numbers must strictly ascend.
    QTest::newRow("stored sets: repeated")
        << stored << rawMessage(SUCCESS_RESPONSE, BALANCING_STORED_SETS, 1, {3, 1, 2, 2});
    // Module byte 0 without the count that should follow it.
    QTest::newRow("stored monitoring sets: module only")
        << storedMonitoring << rawMessage(SUCCESS_RESPONSE, MONITORING_STORED_SETS, 1, {0});
    QTest::newRow("stored monitoring sets: repeated")
        << storedMonitoring << rawMessage(SUCCESS_RESPONSE, MONITORING_STORED_SETS, 1, {1, 2, 5, 5});
    // The monitoring class refuses the balancing stored-sets sub type, even though a valid
    // monitoring body follows.
    QTest::newRow("stored monitoring sets: under the balancing sub type")
        << storedMonitoring << rawMessage(SUCCESS_RESPONSE, BALANCING_STORED_SETS, 1, {0, 1, 5});
}

void tst_MessageCodec::rejection() {
    QFETCH(MessageKind, kind);
    QFETCH(std::vector<uint8_t>, bytes);

    // an exact-size copy, so that reading past the end is caught by the address sanitizer
    const size_t size = bytes.size();
    // For empty input, a one-byte allocation still gives a real pointer, and decode is told the
    // size 0, so that byte is never offered.
    std::unique_ptr<uint8_t[]> data(new uint8_t[size ? size : 1]);
    std::copy(bytes.begin(), bytes.end(), data.get());
    MessagePtr message = kind.create();
    // Kept so the checks below can prove that a failed decode leaves the header as constructed.
    const MessageHeader defaultHeader = *message->getHeaderPointer();

    // The decode must fail and leave both the record and the header as a fresh message has them,
    // so no partial decode remains.
    QVERIFY(!message->decode(data.get(), size));
    QVERIFY(kind.sameContents(*message, *kind.create()));
    QVERIFY(sameHeader(*message->getHeaderPointer(), defaultHeader));

    // header first, then body, as a receiver that looks at the sub type in between
    if (message->decodeNetworkHeader(data.get(), size)) {
        // Rows whose header is valid go on to the body call, and its failure must also leave the
        // record untouched.
        QVERIFY(!message->decodeNetwork(data.get() + MessageHeader::SIZE, size - MessageHeader::SIZE));
        QVERIFY(kind.sameContents(*message, *kind.create()));
    }
}

void tst_MessageCodec::encoderRefuses_data() {
    // Records that break a cap or a consistency check, each paired with the exact error text the
    // ProtocolMessage logger must receive.
    QTest::addColumn<MessagePtr>("message");
    QTest::addColumn<QString>("error");

    // Each error text names the failed check and the sub type in hex, here 0x0800 for
    // identification.
    QTest::newRow("text over its cap")
        << populated<general::IdentificationMessage>(INDICATION,
                                                     [](general::IdentificationMessage& m) {
                                                         m.getData().addDeviceInfo()->setModuleName(
                                                             filled(33));
                                                     })
        << "message body could not be encoded: a text or list exceeds its limit (sub type 0x0800)";
    // Limit 3 is given index 4, and isValid already reports the mismatch.
    QTest::newRow("limit index not its slot")
        << populated<DataMonitoring::MonitoringSetMessage>(
               COMMAND,
               [](DataMonitoring::MonitoringSetMessage& m) {
                   m.getData().addLimits()->getLimitConfiguration(3)->setIndex(4);
                   QVERIFY(!m.getData().isValid());
               })
        << "message body could not be encoded: LimitConfiguration fails its consistency check (sub type "
           "0x0883)";
    // 33 samples, more than the 32 that the rejection rows show a data message may hold.
    QTest::newRow("data with 33 samples")
        << populated<DataMonitoring::DataMessage>(
               INDICATION, [](DataMonitoring::DataMessage& m) { m.getData().setSampleCount(33); })
        << "message body could not be encoded: Data fails its consistency check (sub type 0x0886)";
    QTest::newRow("setup data with 33 samples")
        << populated<DataMonitoring::SetupDataMessage>(
               INDICATION, [](DataMonitoring::SetupDataMessage& m) { m.getData().setSampleCount(33); })
        << "message body could not be encoded: SetupData fails its consistency check (sub type 0x0887)";

    QTest::newRow("mb settings name of 21 bytes")
        << populated<balancing::ManualBalancingSettingsMessage>(
               COMMAND, [](auto& m) { m.getData().setName(filled(21)); })
        << "message body could not be encoded: a text or list exceeds its limit (sub type 0x09cf)";
    QTest::newRow("mb settings id 0")
        << populated<balancing::ManualBalancingSettingsMessage>(
               COMMAND, [](auto& m) { m.getData().getId()->setId(0); })
        << "message body could not be encoded: SettingsId fails its consistency check (sub type 0x09cf)";
    QTest::newRow("mb switch to settings 16")
        << populated<balancing::ManualBalancingSwitchSettingsMessage>(COMMAND,
                                                                      [](auto& m) { m.getData().setId(16); })
        << "message body could not be encoded: SettingsId fails its consistency check (sub type 0x09d0)";
    // Plane 2 is empty but marked eWeightCompensation; this is the encoder side of the raw row "mb
    // empty list with method 0".
    QTest::newRow("mb empty positions with method 0")
        << populated<balancing::ManualBalancingWeightPositionsMessage>(
               COMMAND,
               [](auto& m) { m.getData().getPlane2()->setCompensationMethod(mb::eWeightCompensation); })
        << "message body could not be encoded: PlaneWeightPositions fails its consistency check (sub type "
           "0x09c3)";
    QTest::newRow("mb delta list name of 21 bytes")
        << populated<balancing::ManualBalancingTestUnbalanceDeltaListMessage>(
               COMMAND, [](auto& m) { m.getData().setName(filled(21)); })
        << "message body could not be encoded: a text or list exceeds its limit (sub type 0x09cb)";
}

// Nothing is encoded or framed, and each attempt logs the reason.
void tst_MessageCodec::encoderRefuses() {
    QFETCH(MessagePtr, message);
    QFETCH(QString, error);

    QVERIFY(message->encode().empty());
    uint8_t buffer[1024];
    QCOMPARE(message->encodeNetworkHeader(buffer, sizeof buffer), size_t(0));
    QCOMPARE(message->encodeNetwork(buffer, sizeof buffer), size_t(0));
    // framed and length start non-null and nonzero, so the checks below prove that
    // prepareSendMessage reset them to nullptr and 0.
    uint8_t* framed = reinterpret_cast<uint8_t*>(1);
    size_t length = 1;
    QVERIFY(!SerialPacketFraming().prepareSendMessage(*message, &framed, &length));
    QVERIFY(framed == nullptr);
    QCOMPARE(length, size_t(0));
    // The four calls are encode, encodeNetworkHeader, encodeNetwork and the framing. Each one logs
    // the error once at ERROR level, and nothing else is logged on that logger.
    QCOMPARE(m_appender->count("ERROR", "quorix.messages.ProtocolMessage", error.toStdString()), 4);
    QCOMPARE(m_appender->countOn("quorix.messages.ProtocolMessage"), 4);
}

// The largest bodies stay within a datagram's 1013 bytes.
void tst_MessageCodec::manualBalancingWorstCases() {
    balancing::ManualBalancingWeightPositionsFromLastCycleMessage last;
    last.setupCommonHeader(1, INDICATION, 1, 0);
    last.setData(positionsFromLastCycleAtCaps());
    // 896 body bytes for 64 screw positions and the fullest settings, within 1013.
    QCOMPARE(last.encode().size(), MessageHeader::SIZE + 896);
    balancing::ManualBalancingCompensationResultsMessage results;
    results.setupCommonHeader(1, INDICATION, 1, 0);
    results.getData().setPlane1(resultAtCaps(1));
    results.getData().setPlane2(resultAtCaps(2));
    // 918 body bytes for two results with 32 screw positions each, also within 1013.
    QCOMPARE(results.encode().size(), MessageHeader::SIZE + 918);
}

void tst_MessageCodec::configurationRequestFitsDatagramBuffer() {
    configlet::IPConfigurationMessage request;
    request.setupCommonHeader(1, REQUEST, 0, 0);
    request.setMAC("00:1b:2c:3d:4e:5f");
    // Set directly on the header after setup, replacing the transaction id 0 passed to
    // setupCommonHeader.
    request.getHeaderPointer()->setTransactionID(0x7A7A);

    uint8_t buffer[512] = {};
    const size_t headerLength = request.encodeNetworkHeader(buffer, sizeof buffer);
    const size_t bodyLength = request.encodeNetwork(buffer + headerLength, sizeof buffer - headerLength);
    QCOMPARE(headerLength, size_t(10));
    // A 10-byte header, then a 26-byte body: the MAC's 2-byte length and 17 characters, then 1 + 3
    // * 2 bytes for the empty configuration record.
    QCOMPARE(bodyLength, size_t(2 + 17 + 1 + 3 * 2));

    configlet::IPConfigurationMessage received;
    // decode reads the header and body from one buffer, the counterpart of the two-step encode
    // above.
    QVERIFY(received.decode(buffer, headerLength + bodyLength));
    QCOMPARE(received.getMAC(), std::string("00:1b:2c:3d:4e:5f"));
    QCOMPARE(int(received.getHeaderPointer()->getTransactionID()), 0x7A7A);
    // The received configuration equals a default one, so the request carried no address values.
    QVERIFY(received.getData() == common_types::configlet::IPConfiguration());
}

// Runs the test class without creating a GUI application.
QTEST_GUILESS_MAIN(tst_MessageCodec)
#include "tst_messagecodec.moc"
