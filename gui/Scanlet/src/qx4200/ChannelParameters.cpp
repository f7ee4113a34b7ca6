/*
 * Decodes one serial channel's fixed-size settings record from an adapter into ChannelParameters,
 * maps its enum values to printable names and logs every field. decode turns bytes it does not
 * recognise into fallback values instead of failing, so only a wrong length or a null pointer
 * makes it return false. The name lookups search small tables and fall back to a warning and a
 * placeholder name.
 */
#include "scanlet/qx4200/ChannelParameters.h"

#include "AdapterBytes.h"

#include "logtap/Log4CxxPrintWrapper.h"
#include "logtap/QtAssert.h"
#include "logtap/ScopedBlockIndentation.h"

#include <cstring>

namespace quorix::Scanlet {

namespace {

// Name table for lineSpeedName, searched linearly, so the order of entries does not matter.
struct SpeedName {
    ChannelParameters::ELineSpeed speed;
    const char* name;
};

constexpr SpeedName SPEED_NAMES[] = {
    {ChannelParameters::eSpeed38400, "eSpeed38400"},   {ChannelParameters::eSpeed19200, "eSpeed19200"},
    {ChannelParameters::eSpeed9600, "eSpeed9600"},     {ChannelParameters::eSpeed4800, "eSpeed4800"},
    {ChannelParameters::eSpeed2400, "eSpeed2400"},     {ChannelParameters::eSpeed1200, "eSpeed1200"},
    {ChannelParameters::eSpeed600, "eSpeed600"},       {ChannelParameters::eSpeed300, "eSpeed300"},
    {ChannelParameters::eSpeed115200, "eSpeed115200"}, {ChannelParameters::eSpeed57600, "eSpeed57600"},
    {ChannelParameters::eSpeed230400, "eSpeed230400"}, {ChannelParameters::eSpeedUnknown, "eSpeedUnknown"},
};

// Name table for flowControlName, searched the same way.
struct FlowControlName {
    ChannelParameters::EFlowControl flowControl;
    const char* name;
};

constexpr FlowControlName FLOW_CONTROL_NAMES[] = {
    {ChannelParameters::eNoFlowControl, "eNoFlowControl"},
    {ChannelParameters::eXOnXOffFlowControl, "eXOnXOffFlowControl"},
    {ChannelParameters::eHardwareRTS_CTS, "eHardwareRTS_CTS"},
    {ChannelParameters::eXOnXOffPassCharacters, "eXOnXOffPassCharacters"},
};

// Only the low five bits of the speed byte hold the speed code; for example 0x25 & 0x1F gives
// 0x05.
constexpr quint8 SPEED_BITS = 0x1F;

} // namespace

bool ChannelParameters::decode(const quint8* data, qsizetype length, ChannelParameters* channel) {
    if (length != RECORD_SIZE || !data || !channel)
        return false;
    // Any mode byte other than e8N1 becomes eNotSetOrUnknown.
    channel->InterfaceMode = data[0] == e8N1 ? e8N1 : eNotSetOrUnknown;
    const quint8 speed = data[1] & SPEED_BITS;
    // Masked codes up to the value of eSpeed230400 are cast straight to ELineSpeed; larger ones
    // become eSpeedUnknown.
    channel->LineSpeed = speed <= eSpeed230400 ? ELineSpeed(speed) : eSpeedUnknown;
    const quint8 flow = data[2];
    const bool knownFlow = flow == eNoFlowControl || flow == eXOnXOffFlowControl ||
                           flow == eHardwareRTS_CTS || flow == eXOnXOffPassCharacters;
    // An unknown flow byte falls back to eNoFlowControl rather than failing the decode.
    channel->FlowControl = knownFlow ? EFlowControl(flow) : eNoFlowControl;
    // Ports are little endian: bytes 0x50, 0x00 at offset 4 give port 80. Byte 3 is not read.
    channel->OwnTCPPort = AdapterBytes::littleEndian16(data + 4);
    channel->RemoteTCPPort = AdapterBytes::littleEndian16(data + 6);
    // Most significant byte first, so bytes 192, 168, 1, 2 give 192.168.1.2.
    channel->RemoteIP = AdapterBytes::ipv4(data + 8);
    // Bytes 12 to 19 are kept raw, one byte per field.
    channel->ConnectMode = data[12];
    channel->DisconnectMode = data[13];
    channel->DisconnectInacticityTimeoutMinutes = data[14];
    channel->DisconnectInacticityTimeoutSeconds = data[15];
    channel->SendChar1 = data[16];
    channel->SendChar2 = data[17];
    channel->FlushMode = data[18];
    channel->PackControl = data[19];
    // The name field need not end with a zero byte.
    const quint8* name = data + TERMINAL_NAME_OFFSET;
    // Example: "ABC" followed by a zero gives a three-character name; a field with no zero byte
    // gives all TERMINAL_NAME_SIZE characters.
    const void* zero = std::memchr(name, 0, TERMINAL_NAME_SIZE);
    const qsizetype nameLength = zero ? static_cast<const quint8*>(zero) - name : TERMINAL_NAME_SIZE;
    channel->TerminalName = QString::fromLatin1(reinterpret_cast<const char*>(name), nameLength);
    return true;
}

const char* ChannelParameters::interfaceModeName(EInterfaceMode mode) {
    return mode == e8N1 ? "e8N1" : "eNotSetOrUnknown";
}

const char* ChannelParameters::lineSpeedName(ELineSpeed speed) {
    // A value missing from SPEED_NAMES warns and yields "UnknownSpeed".
    for (const SpeedName& entry : SPEED_NAMES) {
        if (entry.speed == speed)
            return entry.name;
    }
    QX_ASSERT_WARN("unknown speed");
    return "UnknownSpeed";
}

const char* ChannelParameters::flowControlName(EFlowControl flowControl) {
    // A value missing from FLOW_CONTROL_NAMES warns and yields "UndefinedFlowControl".
    for (const FlowControlName& entry : FLOW_CONTROL_NAMES) {
        if (entry.flowControl == flowControl)
            return entry.name;
    }
    QX_ASSERT_WARN("undefined flow control");
    return "UndefinedFlowControl";
}

void ChannelParameters::print(const log4cxx::LevelPtr& level) const {
    const log4cxx::LoggerPtr& logger = getLogger();
    // Returns before any formatting when the level is disabled.
    if (!log4cxx::Log4CxxPrintWrapper::isEnabled(logger, level))
        return;
    using log4cxx::Log4CxxPrintWrapper;
    Log4CxxPrintWrapper::print(logger, level, "ChannelParameters");
    // The field lines below are printed while this scope object is alive, under the
    // "ChannelParameters" heading.
    const log4cxx::helpers::ScopedBlockIndentation indentation;
    Log4CxxPrintWrapper::print(logger, level, "InterfaceMode: %s", interfaceModeName(InterfaceMode));
    Log4CxxPrintWrapper::print(logger, level, "LineSpeed: %s", lineSpeedName(LineSpeed));
    Log4CxxPrintWrapper::print(logger, level, "FlowControl: %s", flowControlName(FlowControl));
    Log4CxxPrintWrapper::print(logger, level, "OwnTCPPort: %d", int(OwnTCPPort));
    Log4CxxPrintWrapper::print(logger, level, "RemoteTCPPort: %d", int(RemoteTCPPort));
    Log4CxxPrintWrapper::print(logger, level, "RemoteIP: %s", qPrintable(RemoteIP.toString()));
    Log4CxxPrintWrapper::print(
        logger, level, "ConnectMode: %d, DisconnectMode: %d, DisconnectInacticityTimeout: %d min %d s",
        int(ConnectMode), int(DisconnectMode), int(DisconnectInacticityTimeoutMinutes),
        int(DisconnectInacticityTimeoutSeconds));
    Log4CxxPrintWrapper::print(logger, level, "SendChar1: %d, SendChar2: %d, FlushMode: %d, PackControl: %d",
                               int(SendChar1), int(SendChar2), int(FlushMode), int(PackControl));
    Log4CxxPrintWrapper::print(logger, level, "TerminalName: %s", qPrintable(TerminalName));
}

// Function-local static: the logger is looked up once, on the first call, and shared by every
// instance.
const log4cxx::LoggerPtr& ChannelParameters::getLogger() {
    static const log4cxx::LoggerPtr logger = log4cxx::Logger::getLogger("quorix.Scanlet.ChannelParameters");
    return logger;
}

} // namespace quorix::Scanlet
