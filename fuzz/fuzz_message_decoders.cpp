// Arbitrary bytes as a received message, for the decoders of every message class. A message that a
// class accepts must encode back to exactly the same bytes, and its record is logged at TRACE, as a
// receiver would, so that received texts pass through the log formatting too.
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

#include <log4cxx/appenderskeleton.h>
#include <log4cxx/logger.h>
#include <log4cxx/spi/loggingevent.h>

#include <cstdlib>
#include <cstring>

using namespace communication;

namespace {

// Renders every event and keeps nothing.
class DiscardingAppender : public log4cxx::AppenderSkeleton {
public:
    // Nothing to close, because append stores no event and holds no resource.
    void close() override {}
    // Returning false lets the appender run without a layout; append reads the rendered message
    // itself and needs no formatting from a layout.
    bool requiresLayout() const override { return false; }

protected:
    // getRenderedMessage makes log4cxx build each event's text, so the formatting of every decoded
    // field runs even though the string is dropped at once.
    void append(const log4cxx::spi::LoggingEventPtr& event, log4cxx::helpers::Pool&) override {
        (void)event->getRenderedMessage();
    }
};

// Stored-set lists have no field table: nothing to validate or log.
template <class Record>
void checkRecord(const Record& record) {
    (void)record.isValid();
    // The result of isValid is ignored so that both calls run on every decoded record, valid or
    // not; log then sends the record's fields through log4cxx, where the TRACE level and
    // DiscardingAppender set in LLVMFuzzerInitialize render them.
    record.log();
}
// An exact-match non-template overload wins over the template, so these two record types never
// reach the isValid and log calls above.
void checkRecord(const common_types::StoredSets&) {}
void checkRecord(const common_types::monitoring::StoredMonitoringSets&) {}

// Every class listed in LLVMFuzzerTestOneInput must offer decode, encode, getData,
// decodeNetworkHeader and decodeNetwork, the only members this template uses.
template <class Msg>
void decodeAs(const uint8_t* data, size_t size) {
    // A new message for each attempt, so nothing decoded for one class or input leaks into the
    // next check.
    Msg message;
    // Only an input that decode accepts is round-tripped; a rejected one still reaches the
    // stepwise decoding below.
    if (message.decode(data, size)) {
        const std::vector<uint8_t> encoded = message.encode();
        // The size comparison runs first, so memcmp only runs when both buffers hold size bytes; a
        // 20-byte input that encodes to 18 bytes aborts on size alone, and one that differs in a
        // single byte aborts on memcmp.
        if (encoded.size() != size || std::memcmp(encoded.data(), data, size) != 0)
            std::abort();
        // The record is validated and logged only once its bytes are known to encode back
        // unchanged.
        checkRecord(message.getData());
    }

    // as a receiver that reads the header, looks at it, then decodes the body
    Msg stepwise;
    // decodeNetwork runs only after decodeNetworkHeader returns true, and gets the bytes after the
    // first MessageHeader::SIZE; its result is ignored, since this path looks only for crashes and
    // sanitizer reports.
    if (stepwise.decodeNetworkHeader(data, size))
        (void)stepwise.decodeNetwork(data + MessageHeader::SIZE, size - MessageHeader::SIZE);
}

} // namespace

// Called once before the first input, so the appender and level below stay in place for every
// input of the run.
extern "C" int LLVMFuzzerInitialize(int*, char***) {
    const log4cxx::LoggerPtr root = log4cxx::Logger::getRootLogger();
    // Attached to the root logger, the appender receives the events of the loggers below it, so
    // each record's log output is rendered and nothing is written anywhere.
    root->addAppender(std::make_shared<DiscardingAppender>());
    // At TRACE the root lets through events of every level from TRACE upward, so the TRACE record
    // logs are not filtered out before rendering.
    root->setLevel(log4cxx::Level::getTrace());
    return 0;
}

// The same bytes are tried against each of the 45 message classes in turn; each decodeAs call
// builds its own messages, so a crash's stack names the class that failed.
extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    decodeAs<general::IdentificationMessage>(data, size);
    decodeAs<general::AliveMessage>(data, size);
    decodeAs<general::LockHMIMessage>(data, size);
    decodeAs<general::SystemTimeMessage>(data, size);
    decodeAs<general::ClientConfigurationMessage>(data, size);
    decodeAs<logger::LogMessage>(data, size);
    decodeAs<SearchResponseMessage>(data, size);
    decodeAs<configlet::IPConfigurationMessage>(data, size);
    decodeAs<configlet::ModuleSettingsMessage>(data, size);
    decodeAs<balancing::BalancingAdditionalIdentificationMessage>(data, size);
    decodeAs<balancing::BalancingheadPositionsMessage>(data, size);
    decodeAs<balancing::DiagnosisValuesMessage>(data, size);
    decodeAs<balancing::ModuleParametersMessage>(data, size);
    decodeAs<balancing::ModuleStateMessage>(data, size);
    decodeAs<balancing::RPMMessage>(data, size);
    decodeAs<balancing::SenderStateMessage>(data, size);
    decodeAs<balancing::SetMessage>(data, size);
    decodeAs<balancing::StatsMessage>(data, size);
    decodeAs<balancing::StatusMessage>(data, size);
    // Its record goes through the checkRecord overload that matches the type getData returns, as
    // for every class here.
    decodeAs<balancing::StoredSetsMessage>(data, size);
    decodeAs<balancing::SwitchActiveSetMessage>(data, size);
    decodeAs<balancing::UnbalanceMessage>(data, size);
    decodeAs<balancing::XYValuesMessage>(data, size);
    decodeAs<balancing::ManualBalancingChangeStateMessage>(data, size);
    decodeAs<balancing::ManualBalancingCompensationResultsMessage>(data, size);
    decodeAs<balancing::ManualBalancingCycleResultsMessage>(data, size);
    decodeAs<balancing::ManualBalancingScrewListMessage>(data, size);
    decodeAs<balancing::ManualBalancingScrewListMetaDataMessage>(data, size);
    decodeAs<balancing::ManualBalancingSettingsMessage>(data, size);
    decodeAs<balancing::ManualBalancingSmoothedXYValuesMessage>(data, size);
    decodeAs<balancing::ManualBalancingStateMessage>(data, size);
    decodeAs<balancing::ManualBalancingStatusMessage>(data, size);
    decodeAs<balancing::ManualBalancingSwitchSettingsMessage>(data, size);
    decodeAs<balancing::ManualBalancingTestUnbalanceDeltaListMessage>(data, size);
    decodeAs<balancing::ManualBalancingTestUnbalanceDeltaListMetaDataMessage>(data, size);
    decodeAs<balancing::ManualBalancingWeightPositionsFromLastCycleMessage>(data, size);
    decodeAs<balancing::ManualBalancingWeightPositionsMessage>(data, size);
    decodeAs<DataMonitoring::DataMessage>(data, size);
    decodeAs<DataMonitoring::ErrorStatusMessage>(data, size);
    decodeAs<DataMonitoring::MonitoringParametersMessage>(data, size);
    decodeAs<DataMonitoring::MonitoringSetMessage>(data, size);
    decodeAs<DataMonitoring::MonitoringStatusMessage>(data, size);
    decodeAs<DataMonitoring::SetupDataMessage>(data, size);
    // Like StoredSetsMessage, this class goes through decodeAs unchanged; the empty checkRecord
    // overloads only decide what happens to the record.
    decodeAs<DataMonitoring::StoredMonitoringSetsMessage>(data, size);
    decodeAs<DataMonitoring::SwitchActiveMonitoringSetMessage>(data, size);
    // Every input returns 0: a failure shows only as std::abort or a sanitizer report from one of
    // the calls above.
    return 0;
}
