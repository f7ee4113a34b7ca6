// Arbitrary bytes as an XPort adapter's record: the first byte chooses the adapter record (0), the setup
// record (1) or the channel record (2) decoder for the rest. A decoded record is printed at TRACE, as the
// finder logs what it receives.
#include "qx4200/AdapterInformation.h"
#include "qx4200/ChannelParameters.h"
#include "qx4200/XPortConfiguration.h"

#include <log4cxx/appenderskeleton.h>
#include <log4cxx/logger.h>
#include <log4cxx/spi/loggingevent.h>

#include <QHostAddress>

#include <cstdint>
#include <memory>

namespace {

using quorix::Scanlet::AdapterInformation;
using quorix::Scanlet::ChannelParameters;
using quorix::Scanlet::XPortConfiguration;

// Renders every event and keeps nothing.
class DiscardingAppender : public log4cxx::AppenderSkeleton {
public:
    void close() override {}
    bool requiresLayout() const override { return false; }

protected:
    void append(const log4cxx::spi::LoggingEventPtr& event, log4cxx::helpers::Pool&) override {
        (void)event->getRenderedMessage();
    }
};

enum Decoder : uint8_t { AdapterRecord, SetupRecord, ChannelRecord, DECODERS };

} // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    const log4cxx::LoggerPtr root = log4cxx::Logger::getRootLogger();
    root->addAppender(std::make_shared<DiscardingAppender>());
    root->setLevel(log4cxx::Level::getTrace());
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    if (size == 0)
        return 0;
    const uint8_t* record = data + 1;
    const qsizetype length = qsizetype(size - 1);
    switch (data[0] % DECODERS) {
    case AdapterRecord: {
        AdapterInformation adapter;
        if (AdapterInformation::decode(record, length, QHostAddress(QHostAddress::LocalHost), &adapter))
            adapter.print(log4cxx::Level::getTrace());
        break;
    }
    case SetupRecord: {
        XPortConfiguration configuration;
        if (XPortConfiguration::decode(record, length, &configuration))
            configuration.print(log4cxx::Level::getTrace());
        break;
    }
    default: {
        ChannelParameters channel;
        if (ChannelParameters::decode(record, length, &channel))
            channel.print(log4cxx::Level::getTrace());
        break;
    }
    }
    return 0;
}
