#ifndef UNITSIM_ADAPTERPROFILE_H
#define UNITSIM_ADAPTERPROFILE_H

#include <QByteArray>
#include <QHostAddress>
#include <QList>

#include <array>

namespace quorix::Simulator {

// One serial channel of an adapter's setup record, as the adapter stores it.
struct AdapterChannelProfile {
    quint8 interfaceMode = 0x4C; // 8N1
    quint8 lineSpeed = 2;        // 9600 baud
    quint8 flowControl = 0;
    quint16 ownTcpPort = 10001;
    quint16 remoteTcpPort = 0;
    QHostAddress remoteIp{quint32(0)};
    std::array<quint8, 8> modes{}; // connect and disconnect modes, timeouts, send characters, flush, pack
    QByteArray terminalName;
};

// Who a simulated XPort adapter is: its address, MAC, type and setup record.
struct AdapterProfile {
    QHostAddress address;
    // The address setup records leave from in the answer-from-other-address mode; none by default.
    QHostAddress otherAddress;
    // Addresses a change-IP datagram may give the adapter, bound at start.
    QList<QHostAddress> assignableAddresses;
    std::array<quint8, 6> mac{};
    QByteArray type = "X7";
    quint16 proxyPort = 0; // "DX" only
    quint8 flags = 0;
    quint8 hostBits = 8;
    QHostAddress gateway{quint32(0)};
    std::array<AdapterChannelProfile, 2> channels;

    // Adapter number index (0, 1, ...) on address: types X7, X8 and DX in turn, channel 1 named "QRXF…".
    static AdapterProfile numbered(int index, const QHostAddress& address);
};

} // namespace quorix::Simulator

#endif
