/*
 * Builds a list of encoded messages, one or more per message class, for the fuzz targets to start
 * from. Two templates do the encoding. sample constructs a message, writes a common header with
 * the given base type, lets a lambda fill the payload and returns encode(). bareRequest encodes a
 * message whose payload keeps its defaults, under a REQUEST header. Three helpers gather the
 * balancing, manual balancing and monitoring messages, and sampleMessages puts the general,
 * logger, search and configlet messages ahead of them. Many payloads sit at a field's cap so the
 * encoded forms reach their longest shapes.
 */
#include "SampleMessages.h"

#include <communication/DataMonitoring/DataMessage.h>
#include <communication/DataMonitoring/ErrorStatusMessage.h>
#include <communication/DataMonitoring/MonitoringParametersMessage.h>
#include <communication/DataMonitoring/MonitoringSetMessage.h>
#include <communication/DataMonitoring/MonitoringStatusMessage.h>
#include <communication/DataMonitoring/SetupDataMessage.h>
#include <communication/DataMonitoring/StoredMonitoringSetsMessage.h>
#include <communication/DataMonitoring/SwitchActiveMonitoringSetMessage.h>
#include <communication/SearchResponseMessage.h>
#include <communication/balancing/BalancingAdditionalIdentificationMessage.h>
#include <communication/balancing/BalancingheadPositionsMessage.h>
#include <communication/balancing/DiagnosisValuesMessage.h>
#include <communication/balancing/ManualBalancingChangeStateMessage.h>
#include <communication/balancing/ManualBalancingCompensationResultsMessage.h>
#include <communication/balancing/ManualBalancingCycleResultsMessage.h>
#include <communication/balancing/ManualBalancingScrewListMessage.h>
#include <communication/balancing/ManualBalancingScrewListMetaDataMessage.h>
#include <communication/balancing/ManualBalancingSettingsMessage.h>
#include <communication/balancing/ManualBalancingSmoothedXYValuesMessage.h>
#include <communication/balancing/ManualBalancingStateMessage.h>
#include <communication/balancing/ManualBalancingStatusMessage.h>
#include <communication/balancing/ManualBalancingSwitchSettingsMessage.h>
#include <communication/balancing/ManualBalancingTestUnbalanceDeltaListMessage.h>
#include <communication/balancing/ManualBalancingTestUnbalanceDeltaListMetaDataMessage.h>
#include <communication/balancing/ManualBalancingWeightPositionsFromLastCycleMessage.h>
#include <communication/balancing/ManualBalancingWeightPositionsMessage.h>
#include <communication/balancing/ModuleParametersMessage.h>
#include <communication/balancing/ModuleStateMessage.h>
#include <communication/balancing/RPMMessage.h>
#include <communication/balancing/SenderStateMessage.h>
#include <communication/balancing/SetMessage.h>
#include <communication/balancing/StatsMessage.h>
#include <communication/balancing/StatusMessage.h>
#include <communication/balancing/StoredSetsMessage.h>
#include <communication/balancing/SwitchActiveSetMessage.h>
#include <communication/balancing/UnbalanceMessage.h>
#include <communication/balancing/XYValuesMessage.h>
#include <communication/configlet/IPConfigurationMessage.h>
#include <communication/configlet/ModuleSettingsMessage.h>
#include <communication/general/AliveMessage.h>
#include <communication/general/ClientConfigurationMessage.h>
#include <communication/general/IdentificationMessage.h>
#include <communication/general/LockHMIMessage.h>
#include <communication/general/SystemTimeMessage.h>
#include <communication/logger/LogMessage.h>

#include <string>

namespace quorix::fuzz {

using namespace communication;

namespace {

// Returns a string of one repeated letter, used to fill name fields to 20 or 32 characters.
std::string text(size_t length) {
    return std::string(length, 'q');
}

// Every populated sample shares the header built here, and only the base type varies. The fill
// runs after the header is set, so it can still change header fields, as the sub-type samples do.
template <class Msg, class Fill>
std::vector<uint8_t> sample(TMessageBaseType baseType, Fill fill) {
    Msg message;
    message.setupCommonHeader(1, baseType, 0x0203, 0);
    fill(message);
    return message.encode();
}

// The payload is never touched, so only the header and default fields are encoded.
template <class Msg>
std::vector<uint8_t> bareRequest() {
    Msg message;
    message.setupCommonHeader(0, REQUEST, 7, 0);
    return message.encode();
}

// One populated message of every balancing class, and the bare requests a client sends.
std::vector<std::vector<uint8_t>> balancingSamples() {
    namespace bal = common_types::balancing;
    std::vector<std::vector<uint8_t>> samples;
    samples.push_back(bareRequest<balancing::SetMessage>());
    samples.push_back(bareRequest<balancing::StatsMessage>());
    samples.push_back(bareRequest<balancing::StoredSetsMessage>());
    // Set numbers 1, 2 and 5 give a stored-set list with a gap.
    samples.push_back(sample<balancing::StoredSetsMessage>(SUCCESS_RESPONSE, [](auto& m) {
        for (uint8_t number : {1, 2, 5})
            m.getData().append(number);
    }));
    // A negative X1 makes this sample carry a signed value.
    samples.push_back(sample<balancing::XYValuesMessage>(INDICATION, [](auto& m) {
        m.getData().setX1(-300);
        m.getData().setPlane1Valid(true);
    }));
    samples.push_back(sample<balancing::UnbalanceMessage>(
        INDICATION, [](auto& m) { m.getData().setUnbalancePlane1(400); }));
    samples.push_back(
        sample<balancing::RPMMessage>(INDICATION, [](auto& m) { m.getData().setRotationSpeedPlane1(3000); }));
    samples.push_back(sample<balancing::StatusMessage>(INDICATION, [](auto& m) {
        m.getData().setPlaneFlag(0, bal::Status::UNBALANCE_LIMIT1_EXCEEDED, true);
        m.getData().setDomainErrors(0x0030);
    }));
    samples.push_back(sample<balancing::SenderStateMessage>(
        INDICATION, [](auto& m) { m.getData().setMotorDirection(1, 2); }));
    samples.push_back(sample<balancing::BalancingheadPositionsMessage>(
        SUCCESS_RESPONSE, [](auto& m) { m.getData().setMotor2Position(18000); }));
    // Channel 3 gets three samples, one of them negative, and the channel is then inserted into
    // the payload.
    samples.push_back(sample<balancing::DiagnosisValuesMessage>(INDICATION, [](auto& m) {
        bal::TChannelData channel;
        channel.setChannel(3);
        for (int16_t value : {-2, 0x0203, 0x1003})
            channel.insertSample(value);
        m.getData().insertChannelData(channel);
    }));
    // Every optional sub-record is added, including the nested minimization parameters, so the
    // encoded set carries each optional part.
    samples.push_back(sample<balancing::SetMessage>(COMMAND, [](auto& m) {
        m.getData().setSetName(text(20));
        m.getData().addTwoPlaneDeterministic()->addMinimizationParameters();
        m.getData().addSinglePlaneMinimization();
        m.getData().addRotationSpeedSensor();
        m.getData().addUnbalanceSensor2();
    }));
    samples.push_back(
        sample<balancing::SwitchActiveSetMessage>(COMMAND, [](auto& m) { m.setActiveSetNumber(2); }));
    // This sample and the next cover two states, each with its matching sub-parameter type
    // emplaced. The template keyword is required because m's type is a parameter of the generic
    // lambda, which makes emplace a dependent member template.
    samples.push_back(sample<balancing::ModuleStateMessage>(COMMAND, [](auto& m) {
        m.getData().setState(bal::ModuleState::MANUAL_CONTROL);
        m.getData()
            .getSubParameters()
            .template emplace<bal::ManualControlParameters>()
            ->getSenderParameters()
            ->setMoveMotorsToAngleCommand(quorix::types::PLANE_1, 9000, 1, 27000, 2);
    }));
    samples.push_back(sample<balancing::ModuleStateMessage>(COMMAND, [](auto& m) {
        m.getData().setState(bal::ModuleState::AUTOMATIC_BALANCING);
        m.getData().getSubParameters().template emplace<bal::AutomaticBalancingParameters>()->setStartFlag(
            true);
    }));
    // Channel B is added before it is used, while channel A is reached through its getter.
    samples.push_back(sample<balancing::ModuleParametersMessage>(COMMAND, [](auto& m) {
        m.getData().addChannelB()->addSensor4();
        m.getData().getChannelA()->addSensor2();
    }));
    samples.push_back(sample<balancing::StatsMessage>(INDICATION, [](auto& m) {
        m.getData().setStrategy(1);
        m.getData().setTimestamp2(1700000000);
    }));
    samples.push_back(sample<balancing::BalancingAdditionalIdentificationMessage>(INDICATION, [](auto& m) {
        m.getData().setPlane1InfoAvailable(true);
        m.getData().setSerialNumberWBHeadPlane1("SN-\xE9");
    }));
    return samples;
}

// One message of every manual-balancing class at the shapes that matter: both compensation kinds, plane 2
// present and absent, full lists, the storage sub types.
std::vector<std::vector<uint8_t>> manualBalancingSamples() {
    namespace mb = ::manual_balancing;
    std::vector<std::vector<uint8_t>> samples;
    samples.push_back(bareRequest<balancing::ManualBalancingSettingsMessage>());
    samples.push_back(bareRequest<balancing::ManualBalancingScrewListMetaDataMessage>());
    samples.push_back(sample<balancing::ManualBalancingChangeStateMessage>(
        COMMAND, [](auto& m) { m.getData().setEvent(mb::mbsevStartPreBalancing); }));
    samples.push_back(sample<balancing::ManualBalancingStateMessage>(
        INDICATION, [](auto& m) { m.getData().setState(mb::TestUnbalance_CustomizeWeightPositions); }));
    samples.push_back(sample<balancing::ManualBalancingStatusMessage>(INDICATION, [](auto& m) {
        m.getData().setActivePlane(1);
        m.getData().setTargetRotationSpeed(3000);
        m.getData().setCanReBalance(true);
    }));
    // screws(count) builds count screw positions on holes 1 to count, each with the same 0.34
    // value; weights builds a two-entry weight list.
    const auto screws = [](uint32_t count) {
        mb::PlaneWeightPositions positions;
        for (uint32_t hole = 1; hole <= count; ++hole)
            positions.addPosition(mb::WeightPosition(mb::eScrewCompensation, hole, 0.34));
        return positions;
    };
    const auto weights = [](uint32_t first, uint32_t second) {
        mb::PlaneWeightPositions positions;
        positions.addPosition(mb::WeightPosition(mb::eWeightCompensation, first));
        positions.addPosition(mb::WeightPosition(mb::eWeightCompensation, second));
        return positions;
    };
    // Captures by reference because the fill calls the local screws and weights closures. Plane 1
    // uses weights and plane 2 screws, so one message carries both kinds.
    samples.push_back(sample<balancing::ManualBalancingWeightPositionsMessage>(COMMAND, [&](auto& m) {
        m.getData().setPlane1(weights(10, 190));
        m.getData().setPlane2(screws(3));
    }));
    // Plane 2 carries 32 screw positions next to plane 1's two weights.
    samples.push_back(sample<balancing::ManualBalancingCompensationResultsMessage>(INDICATION, [&](auto& m) {
        m.getData().getPlane1()->setCompensationVectorAngle(45.5);
        m.getData().getPlane1()->setPositions(weights(20, 70));
        m.getData().getPlane2()->setRequiredCapacity(1.5);
        m.getData().getPlane2()->setPositions(screws(32));
    }));
    samples.push_back(sample<balancing::ManualBalancingScrewListMetaDataMessage>(INDICATION, [](auto& m) {
        mb::storage::StorageListMetaDataEntry entry;
        entry.setId(mb::storage::StorageListId(1));
        entry.setName("default");
        m.getData().insertEntry(entry);
    }));
    // The empty fill sends the metadata message with no entries.
    samples.push_back(
        sample<balancing::ManualBalancingTestUnbalanceDeltaListMetaDataMessage>(INDICATION, [](auto&) {}));
    // The sub type is changed inside the fill, after sample has written the common header. The
    // list holds 24 screws with weights 0.1 to 2.4.
    samples.push_back(sample<balancing::ManualBalancingScrewListMessage>(COMMAND, [](auto& m) {
        m.getHeaderPointer()->setMessageSubType(MANUAL_BALANCING_SCREW_LIST_ADD);
        m.getData().setName(text(20));
        for (int i = 0; i < 24; ++i) {
            mb::storage::Screw screw;
            screw.setWeight(0.1 * (i + 1));
            screw.setName("M5");
            m.getData().insertScrew(screw);
        }
    }));
    // The delta list sample also sets its sub type on the header, here a change, with one entry.
    samples.push_back(sample<balancing::ManualBalancingTestUnbalanceDeltaListMessage>(COMMAND, [](auto& m) {
        m.getHeaderPointer()->setMessageSubType(MANUAL_BALANCING_TEST_UNBALANCE_DELTA_LIST_CHANGE);
        m.getData().getId()->setId(2);
        m.getData().setEntry(300, 60);
    }));
    // Starts from the two-plane defaults, then sets a 20-character name and 36 holes on plane 2.
    // The next sample sends the single-plane defaults unchanged.
    samples.push_back(sample<balancing::ManualBalancingSettingsMessage>(COMMAND, [](auto& m) {
        m.getData() = mb::defaultSettings(mb::eTwoPlaneBalancing);
        m.getData().setName(text(20));
        m.getData().getPlane2()->getScrewCompensationSettings()->setNumberOfHoles(36);
    }));
    samples.push_back(sample<balancing::ManualBalancingSettingsMessage>(
        INDICATION, [](auto& m) { m.getData() = mb::defaultSettings(mb::eSinglePlaneBalancing); }));
    samples.push_back(sample<balancing::ManualBalancingSwitchSettingsMessage>(
        COMMAND, [](auto& m) { m.getData().setId(3); }));
    samples.push_back(sample<balancing::ManualBalancingCycleResultsMessage>(INDICATION, [](auto& m) {
        m.getData().setCalibrationTimestamp(1700000000);
        m.getData().setA11({173.2, -100});
    }));
    samples.push_back(sample<balancing::ManualBalancingSmoothedXYValuesMessage>(INDICATION, [](auto& m) {
        m.getData().setX1(3);
        m.getData().setY2(-4);
    }));
    // Both planes hold 32 screw positions, and the settings carry a 20-character name.
    samples.push_back(
        sample<balancing::ManualBalancingWeightPositionsFromLastCycleMessage>(SUCCESS_RESPONSE, [&](auto& m) {
            m.getData().getPositions()->setPlane1(screws(32));
            m.getData().getPositions()->setPlane2(screws(32));
            m.getData().getSettings()->setName(text(20));
        }));
    return samples;
}

// One populated message of every monitoring class, a set at its caps among them, and the bare requests.
std::vector<std::vector<uint8_t>> monitoringSamples() {
    namespace mon = common_types::monitoring;
    std::vector<std::vector<uint8_t>> samples;
    samples.push_back(bareRequest<DataMonitoring::ErrorStatusMessage>());
    samples.push_back(bareRequest<DataMonitoring::MonitoringParametersMessage>());
    // Unlike the bare requests, this request carries a module.
    samples.push_back(sample<DataMonitoring::StoredMonitoringSetsMessage>(
        REQUEST, [](auto& m) { m.getData().setModule(common_types::monitoring::MODULE_2); }));
    samples.push_back(sample<DataMonitoring::StoredMonitoringSetsMessage>(SUCCESS_RESPONSE, [](auto& m) {
        for (uint8_t number : {1, 2, 5})
            m.getData().sets().append(number);
    }));
    samples.push_back(sample<DataMonitoring::MonitoringSetMessage>(
        REQUEST, [](auto& m) { m.getData().setActiveModule(mon::MODULE_2); }));
    // Builds the set at its caps: number 255, a 20-character name and every AE channel at the 400
    // % range with offset 8000, the largest for that range. Every voltage channel is configured
    // and every limit added.
    samples.push_back(sample<DataMonitoring::MonitoringSetMessage>(COMMAND, [](auto& m) {
        mon::MonitoringSet& set = m.getData();
        set.setSetNumber(255);
        set.setSetName(text(20));
        for (uint8_t n = 0; n < mon::MonitoringSet::AE_CHANNEL_COUNT; ++n) {
            set.setAEChannelConfigured(n, true);
            set.getAEChannel(n)->setAEOffsetRange(mon::ae::of400perCent);
            set.getAEChannel(n)->setAEOffset(8000);
            set.getAEChannel(n)->setAEAutoOffset(true);
        }
        for (uint8_t n = 0; n < mon::MonitoringSet::VOLTAGE_CHANNEL_COUNT; ++n)
            set.setVoltageChannelConfigured(n, true);
        mon::LimitConfiguration* limits = set.addLimits();
        // Limits are numbered from 1, and signal source n - 1 gives each limit a different source.
        for (uint8_t n = 1; n <= mon::LimitConfiguration::LIMIT_COUNT; ++n) {
            mon::SingleLimitConfiguration* limit = limits->addLimitConfigurationWithReference(n);
            limit->setName(text(20));
            limit->setThreshold(1998);
            limit->setSignalSource(uint8_t(n - 1));
        }
    }));
    samples.push_back(sample<DataMonitoring::SwitchActiveMonitoringSetMessage>(COMMAND, [](auto& m) {
        m.setActiveSetNumber(3);
        m.setAssignedModule(mon::MODULE_2);
    }));
    // A 250 ms hold time lies inside the 10 to 2000 ms bounds checked for AEParameters.
    samples.push_back(sample<DataMonitoring::MonitoringParametersMessage>(COMMAND, [](auto& m) {
        m.getData().setSensorType(0, mon::ae::stpActive);
        m.getData().setHoldTimeInMs(250);
    }));
    // Setup state with module 1 started is the pairing for which isSetupStarted reports true.
    samples.push_back(sample<DataMonitoring::MonitoringStatusMessage>(COMMAND, [](auto& m) {
        m.getData().setState(mon::MonitoringStatus::SETUP);
        m.getData().setStarted(mon::MODULE_1, true);
    }));
    // One error is set in each module's word.
    samples.push_back(sample<DataMonitoring::ErrorStatusMessage>(INDICATION, [](auto& m) {
        m.getData().setError(mon::ErrorStatus::AE_CHANNEL1_SHORTED_M1, true);
        m.getData().setError(mon::ErrorStatus::VOLTAGE4_BAD_M2, true);
    }));
    // Count and samples per message are both MONITORING_SAMPLE_CAPACITY, and every slot is filled
    // for AE module 1 and crash module 2.
    samples.push_back(sample<DataMonitoring::DataMessage>(INDICATION, [](auto& m) {
        m.getData().setSequenceNumber(0x01020310);
        m.getData().setSampleCount(mon::MONITORING_SAMPLE_CAPACITY);
        m.getData().setSamplesPerMessage(mon::MONITORING_SAMPLE_CAPACITY);
        for (size_t i = 0; i < mon::MONITORING_SAMPLE_CAPACITY; ++i) {
            m.getData().getOutData()->setAEModule1(i, uint16_t(100 + i));
            m.getData().getOutData()->setCrashModule2(i, uint16_t(1800 - i));
        }
    }));
    // Eight samples, the last one, index 7, holding MONITORING_SAMPLE_MAX.
    samples.push_back(sample<DataMonitoring::SetupDataMessage>(INDICATION, [](auto& m) {
        m.getData().setSampleCount(8);
        m.getData().getOutData()->setVoltage4(7, mon::MONITORING_SAMPLE_MAX);
    }));
    return samples;
}

} // namespace

std::vector<std::vector<uint8_t>> sampleMessages() {
    std::vector<std::vector<uint8_t>> samples;
    samples.push_back(bareRequest<general::IdentificationMessage>());
    samples.push_back(bareRequest<general::LockHMIMessage>());
    // Identification with all three sub-records present and 32-character strings in two of them.
    samples.push_back(sample<general::IdentificationMessage>(SUCCESS_RESPONSE, [](auto& m) {
        auto* module = m.getData().addDeviceInfo();
        module->setBundleVersion("6.1.0");
        module->setModuleName(text(32));
        m.getData().addBalancingInfo()->setSoftwareVersion(text(32));
        m.getData().addAEInfo()->setSerialNumberAvailable(true);
    }));
    samples.push_back(
        sample<general::AliveMessage>(REQUEST, [](auto& m) { m.getData().setTransactionNumber(42); }));
    samples.push_back(
        sample<general::LockHMIMessage>(INDICATION, [](auto& m) { m.getData().setLocked(true); }));
    samples.push_back(sample<general::SystemTimeMessage>(
        COMMAND, [](auto& m) { m.getData().setSecondsSinceEpoch(1700000000); }));
    samples.push_back(sample<general::ClientConfigurationMessage>(COMMAND, [](auto& m) {
        m.getData().setSupervisionMessagesPort(50000);
        m.getData().setLogMessagesPort(50001);
    }));
    samples.push_back(sample<logger::LogMessage>(INDICATION, [](auto& m) {
        m.setLevel(3);
        m.setMessage("sender PIC answered after 3 retries");
    }));
    samples.push_back(sample<SearchResponseMessage>(SUCCESS_RESPONSE, [](auto& m) {
        m.getData().setModuleIp(0x7F000001);
        // A prefix of 8 lies inside the 0 to 32 range that setNetmaskCIDR accepts.
        m.getData().setNetmaskCIDR(8);
        m.getData().setMacAddress("00:1b:2c:3d:4e:5f");
        m.getData().setModuleName("unit");
        m.getData().setBundleVersion("6.1.0");
    }));
    // Configlet messages take the target MAC on the message itself, apart from the payload.
    samples.push_back(sample<configlet::IPConfigurationMessage>(COMMAND, [](auto& m) {
        m.setMAC("00:1b:2c:3d:4e:5f");
        m.getData().setIPconfig(1);
        m.getData().setIpAddress("127.0.0.2");
        m.getData().setSubnetMask("255.0.0.0");
    }));
    samples.push_back(sample<configlet::ModuleSettingsMessage>(COMMAND, [](auto& m) {
        m.setMAC("00:1b:2c:3d:4e:5f");
        m.getData().setModuleName(text(32));
    }));
    // The range-for copies each buffer from the temporary list, and the move hands that copy to
    // samples. The three groups are appended in a fixed order, so positions do not change between
    // runs.
    for (auto bytes : balancingSamples())
        samples.push_back(std::move(bytes));
    for (auto bytes : manualBalancingSamples())
        samples.push_back(std::move(bytes));
    for (auto bytes : monitoringSamples())
        samples.push_back(std::move(bytes));
    return samples;
}

} // namespace quorix::fuzz
