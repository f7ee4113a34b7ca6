/*
 * Builds the profile of a numbered simulated adapter, deriving its MAC and gateway from its IPv4
 * address and its type from the index.
 */
#include "unitsim/AdapterProfile.h"

namespace quorix::Simulator {

namespace {

const char* const TYPES[] = {"X7", "X8", "DX"};
constexpr quint16 DX_PROXY_PORT = 8000;

} // namespace

AdapterProfile AdapterProfile::numbered(int index, const QHostAddress& address) {
    AdapterProfile profile;
    profile.address = address;
    const quint32 number = address.toIPv4Address();
    profile.mac = {0x00, 0x20, 0x4A, quint8(number >> 16), quint8(number >> 8), quint8(number)};
    // Types cycle with the index (0 X7, 1 X8, 2 DX, 3 X7); only DX gets a proxy port.
    profile.type = TYPES[index % 3];
    profile.proxyPort = profile.type == "DX" ? DX_PROXY_PORT : 0;
    profile.gateway = QHostAddress((number & 0xFFFFFF00u) | 0xFEu);
    profile.channels[0].terminalName =
        QByteArray("QRXF") + QByteArray::number(index + 1).rightJustified(4, '0');
    profile.channels[1].lineSpeed = 8; // 115200 baud
    profile.channels[1].ownTcpPort = 10002;
    return profile;
}

} // namespace quorix::Simulator
