/*
 * Decodes an adapter's fixed-size answer to a search query into AdapterInformation, sorts the
 * adapter by its two-character software type into unit adapters and the proxy type, and prints the
 * fields to a log4cxx logger when the level is enabled.
 */
#include "scanlet/qx4200/AdapterInformation.h"

#include "logtap/Log4CxxPrintWrapper.h"
#include "logtap/ScopedBlockIndentation.h"

#include <algorithm>

namespace quorix::Scanlet {

namespace {

// Byte offsets into the answer record, which must be exactly RECORD_SIZE bytes long.
constexpr qsizetype TYPE_OFFSET = 8;
constexpr qsizetype PROXY_PORT_OFFSET = 10;
constexpr qsizetype MAC_OFFSET = 24;
constexpr const char* PROXY_TYPE = "DX";
constexpr const char* UNIT_TYPES[] = {"X7", "X8"};

} // namespace

// Returns false without touching *adapter when the length is not exactly RECORD_SIZE or a pointer
// is null. The IP comes from the datagram's sender, not from the payload. The proxy port is little
// endian and read only for the proxy type: bytes 0x10, 0x27 give 0x2710 = 10000; any other type
// gets 0.
bool AdapterInformation::decode(const quint8* data, qsizetype length, const QHostAddress& sender,
                                AdapterInformation* adapter) {
    if (length != RECORD_SIZE || !data || !adapter)
        return false;
    adapter->AdapterIP = sender;
    adapter->SoftwareType = QString::fromLatin1(reinterpret_cast<const char*>(data + TYPE_OFFSET), 2);
    adapter->ProxyPort = adapter->SoftwareType == QLatin1String(PROXY_TYPE)
                             ? quint16(data[PROXY_PORT_OFFSET] + 256 * data[PROXY_PORT_OFFSET + 1])
                             : 0;
    // Copies as many bytes as MACAddress holds, starting at MAC_OFFSET.
    std::copy_n(data + MAC_OFFSET, adapter->MACAddress.size(), adapter->MACAddress.begin());
    return true;
}

// True only for the two types in UNIT_TYPES; the proxy type is known but is not a unit.
bool AdapterInformation::isUnitAdapter() const {
    return std::any_of(std::begin(UNIT_TYPES), std::end(UNIT_TYPES),
                       [this](const char* type) { return SoftwareType == QLatin1String(type); });
}

bool AdapterInformation::isKnownType() const {
    return isUnitAdapter() || SoftwareType == QLatin1String(PROXY_TYPE);
}

void AdapterInformation::print(const log4cxx::LevelPtr& level) const {
    const log4cxx::LoggerPtr& logger = getLogger();
    // Skips all formatting when the level is disabled for this logger.
    if (!log4cxx::Log4CxxPrintWrapper::isEnabled(logger, level))
        return;
    using log4cxx::Log4CxxPrintWrapper;
    Log4CxxPrintWrapper::print(logger, level, "AdapterInformation");
    const log4cxx::helpers::ScopedBlockIndentation indentation;
    Log4CxxPrintWrapper::print(logger, level, "AdapterIP:   %s", qPrintable(AdapterIP.toString()));
    Log4CxxPrintWrapper::print(logger, level, "SoftwareType: %s", qPrintable(SoftwareType));
    Log4CxxPrintWrapper::print(logger, level, "MACAddress: 0x%02X-0x%02X-0x%02X-0x%02X-0x%02X-0x%02X",
                               MACAddress[0], MACAddress[1], MACAddress[2], MACAddress[3], MACAddress[4],
                               MACAddress[5]);
    Log4CxxPrintWrapper::print(logger, level, "ProxyPort: %d", int(ProxyPort));
}

const log4cxx::LoggerPtr& AdapterInformation::getLogger() {
    static const log4cxx::LoggerPtr logger = log4cxx::Logger::getLogger("quorix.Scanlet.AdapterInformation");
    return logger;
}

} // namespace quorix::Scanlet
