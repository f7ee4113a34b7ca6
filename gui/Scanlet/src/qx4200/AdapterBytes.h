#ifndef SCANLET_ADAPTERBYTES_H
#define SCANLET_ADAPTERBYTES_H

#include <QHostAddress>

namespace quorix::Scanlet::AdapterBytes {

// The adapter's UDP port; byte 3 of every datagram on it is the command.
constexpr quint16 PORT = 30718;
constexpr qsizetype COMMAND_OFFSET = 3;

inline quint16 littleEndian16(const quint8* bytes) {
    return quint16(bytes[0] | (bytes[1] << 8));
}

// Four address bytes, most significant first.
inline QHostAddress ipv4(const quint8* bytes) {
    return QHostAddress(quint32(bytes[0]) << 24 | quint32(bytes[1]) << 16 | quint32(bytes[2]) << 8 |
                        quint32(bytes[3]));
}

} // namespace quorix::Scanlet::AdapterBytes

#endif
