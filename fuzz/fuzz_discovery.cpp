// Arbitrary bytes as datagrams that reach the discovery code. The first byte chooses the decoder from
// the table below, the rest is the datagram.
#include <scanlet/qx4200/AdapterInformation.h>
#include <scanlet/qx4200/ChannelParameters.h>
#include <scanlet/qx4200/XPortConfiguration.h>
#include <scanlet/qx5200/QX5200NetFinder.h>

#include <log4cxx/appenderskeleton.h>
#include <log4cxx/logger.h>
#include <log4cxx/spi/loggingevent.h>

#include <QByteArray>
#include <QHostAddress>

#include <cstdlib>
#include <iterator>

namespace {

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

void searchResponse(const uint8_t* data, size_t size) {
    const QByteArray datagram = QByteArray::fromRawData(reinterpret_cast<const char*>(data), qsizetype(size));
    const quorix::Scanlet::DeviceInfoPtr record =
        quorix::Scanlet::QX5200NetFinder::extractDeviceInfo(datagram);
    // A record needs a body beyond the 10-byte header.
    if (record && (!record->valid() || !quorix::Scanlet::QX5200NetFinder::isSearchResponse(datagram) ||
                   datagram.size() <= 10))
        std::abort();
    if (record)
        (void)record->getIdentifierString();
}

// The XPort adapter's records on UDP 30718; a decoded record is printed at TRACE, as the finder does.
void adapterRecord(const uint8_t* data, size_t size) {
    quorix::Scanlet::AdapterInformation adapter;
    if (quorix::Scanlet::AdapterInformation::decode(data, qsizetype(size),
                                                    QHostAddress(QHostAddress::LocalHost), &adapter))
        adapter.print(log4cxx::Level::getTrace());
}

void setupRecord(const uint8_t* data, size_t size) {
    quorix::Scanlet::XPortConfiguration configuration;
    if (quorix::Scanlet::XPortConfiguration::decode(data, qsizetype(size), &configuration))
        configuration.print(log4cxx::Level::getTrace());
}

void channelRecord(const uint8_t* data, size_t size) {
    quorix::Scanlet::ChannelParameters channel;
    if (quorix::Scanlet::ChannelParameters::decode(data, qsizetype(size), &channel))
        channel.print(log4cxx::Level::getTrace());
}

// One row per decoder; the first input byte modulo the row count chooses it.
using Decoder = void (*)(const uint8_t* data, size_t size);
const Decoder kDecoders[] = {
    searchResponse, // 0: QX5200NetFinder::extractDeviceInfo
    adapterRecord,  // 1: AdapterInformation::decode
    setupRecord,    // 2: XPortConfiguration::decode
    channelRecord,  // 3: ChannelParameters::decode
};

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
    kDecoders[data[0] % std::size(kDecoders)](data + 1, size - 1);
    return 0;
}
