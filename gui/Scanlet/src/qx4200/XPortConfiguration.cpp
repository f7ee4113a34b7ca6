/*
 * Decodes a fixed-size byte record into a module address, a subnet mask, a gateway address and two
 * channel records, and can log the result. decode reads each field from a fixed byte offset and
 * passes the two channel slices to ChannelParameters::decode. It fills a local value and copies it
 * to the caller's object only when every part succeeds. print writes the three addresses and then
 * has each channel print itself under the same indentation.
 */
#include "scanlet/qx4200/XPortConfiguration.h"

#include "AdapterBytes.h"

#include "logtap/Log4CxxPrintWrapper.h"
#include "logtap/QtAssert.h"
#include "logtap/ScopedBlockIndentation.h"

namespace quorix::Scanlet {

namespace {

// Byte offsets into the RECORD_SIZE record; the module address starts at offset 0 and the second
// channel record directly follows the first.
constexpr qsizetype FLAGS_OFFSET = 5;
constexpr qsizetype HOST_BITS_OFFSET = 6;
constexpr qsizetype PASSWORD_OFFSET = 8;
constexpr qsizetype PASSWORD_SIZE = 4;
constexpr qsizetype GATEWAY_OFFSET = 12;
constexpr qsizetype CHANNEL1_OFFSET = 16;
constexpr qsizetype CHANNEL2_OFFSET = CHANNEL1_OFFSET + ChannelParameters::RECORD_SIZE;
// The constructor's mask, also kept by decode when the host bit count is 32 or more:
// 255.255.255.0.
constexpr quint32 DEFAULT_SUBNET_MASK = 0xFFFFFF00;
constexpr int IPV4_BITS = 32;

} // namespace

XPortConfiguration::XPortConfiguration()
    : SubnetMask(DEFAULT_SUBNET_MASK) {}

// Returns false with a warning on a wrong length or a null pointer. Because decoding goes into a
// local copy, a failed channel decode leaves *configuration as it was.
bool XPortConfiguration::decode(const quint8* data, qsizetype length, XPortConfiguration* configuration) {
    if (length != RECORD_SIZE || !data || !configuration) {
        log4cxx::Log4CxxPrintWrapper::print(getLogger(), log4cxx::Level::getWarn(),
                                            "CXPortConfiguration::Decode failed");
        return false;
    }
    XPortConfiguration decoded;
    decoded.ModuleIP = AdapterBytes::ipv4(data);
    if (data[FLAGS_OFFSET] != 0)
        log4cxx::Log4CxxPrintWrapper::print(getLogger(), log4cxx::Level::getWarn(),
                                            "CXPortConfiguration Flags: %d", int(data[FLAGS_OFFSET]));
    // In 64 bits, so that 32 host bits shift without overflow; 32 or more keep the default.
    const int hostBits = data[HOST_BITS_OFFSET];
    if (hostBits < IPV4_BITS)
        decoded.SubnetMask = QHostAddress(quint32(~quint64(0) << hostBits));
    for (qsizetype i = PASSWORD_OFFSET; i < PASSWORD_OFFSET + PASSWORD_SIZE; ++i) {
        if (data[i] != 0) {
            QX_ASSERT_WARN("decode password not implemented");
            break;
        }
    }
    decoded.GatewayIP = AdapterBytes::ipv4(data + GATEWAY_OFFSET);
    // Both channels must decode; the || stops at the first failure, so Channel2 is not tried once
    // Channel1 has failed.
    if (!ChannelParameters::decode(data + CHANNEL1_OFFSET, ChannelParameters::RECORD_SIZE,
                                   &decoded.Channel1) ||
        !ChannelParameters::decode(data + CHANNEL2_OFFSET, ChannelParameters::RECORD_SIZE,
                                   &decoded.Channel2)) {
        log4cxx::Log4CxxPrintWrapper::print(getLogger(), log4cxx::Level::getWarn(),
                                            "CXPortConfiguration::Decode failed");
        return false;
    }
    *configuration = decoded;
    return true;
}

bool XPortConfiguration::encode(QByteArray* record) const {
    Q_UNUSED(record)
    QX_ASSERT_WARN("not implemented");
    return false;
}

bool XPortConfiguration::hasQuorixMarker() const {
    // Only the first channel's terminal name is checked; Channel2 plays no part in the result.
    return Channel1.TerminalName.startsWith(QLatin1String(QUORIX_MARKER));
}

void XPortConfiguration::print(const log4cxx::LevelPtr& level) const {
    const log4cxx::LoggerPtr& logger = getLogger();
    // Returns before any address is turned into text when the level is off.
    if (!log4cxx::Log4CxxPrintWrapper::isEnabled(logger, level))
        return;
    using log4cxx::Log4CxxPrintWrapper;
    Log4CxxPrintWrapper::print(logger, level, "LantronixConfiguration");
    // Stays alive to the end of the method, so both channel prints are indented under this heading
    // as well.
    const log4cxx::helpers::ScopedBlockIndentation indentation;
    Log4CxxPrintWrapper::print(logger, level, "ModuleIP: %s", qPrintable(ModuleIP.toString()));
    Log4CxxPrintWrapper::print(logger, level, "SubnetMask: %s", qPrintable(SubnetMask.toString()));
    Log4CxxPrintWrapper::print(logger, level, "GatewayIP: %s", qPrintable(GatewayIP.toString()));
    Channel1.print(level);
    Channel2.print(level);
}

const log4cxx::LoggerPtr& XPortConfiguration::getLogger() {
    // Created on the first call and shared by every instance afterwards.
    static const log4cxx::LoggerPtr logger = log4cxx::Logger::getLogger("quorix.Scanlet.XPortConfiguration");
    return logger;
}

} // namespace quorix::Scanlet
