/*
 * Checks and derives IPv4 settings on the address taken as a 32-bit number. It covers whether a
 * mask is contiguous and its prefix length, a mask built from a prefix, moving a host into a new
 * subnet, and a verdict on a static device configuration. Each verdict has a translatable message.
 */
#include "configlet/NetworkAddressRules.h"

#include <QCoreApplication>
#include <QtAlgorithms>

#include <algorithm>

namespace quorix::Configlet {

namespace {

constexpr quint32 multicastStart = 0xE0000000U; // 224.0.0.0

bool isIPv4(const QHostAddress& address) {
    return address.protocol() == QAbstractSocket::IPv4Protocol;
}

// 0.0.0.0/8 and 127.0.0.0/8: "this network" and loopback.
bool isLocalOnly(quint32 value) {
    const quint32 firstByte = value >> 24;
    return firstByte == 0 || firstByte == 127;
}

} // namespace

bool NetworkAddressRules::isValidSubnetMask(const QHostAddress& mask) {
    // A zero mask and any non-IPv4 or non-contiguous mask give -1, so only /1 to /32 count as
    // valid.
    return prefixLength(mask) > 0;
}

int NetworkAddressRules::prefixLength(const QHostAddress& mask) {
    if (!isIPv4(mask))
        return -1;
    const quint32 value = mask.toIPv4Address();
    const quint32 hostBits = ~value;
    // The host bits are a run of 1-bits from the bottom exactly when adding one leaves no common bit.
    if (value == 0 || (hostBits & (hostBits + 1)) != 0)
        return -1;
    return int(qPopulationCount(value));
}

QHostAddress NetworkAddressRules::subnetMaskFromPrefixLength(int prefixLength) {
    const int length = std::clamp(prefixLength, 0, 32);
    // Zero is handled apart because shifting a 32-bit value by 32 is undefined; e.g. 24 gives
    // 0xFFFFFF00.
    const quint32 value = length == 0 ? 0U : ~quint32(0) << (32 - length);
    return QHostAddress(value);
}

QHostAddress NetworkAddressRules::applySubnet(const QHostAddress& ip, const QHostAddress& mask,
                                              const QHostAddress& network, int prefixLength) {
    // Keeps the host part of ip under its old mask and places it in network under the new prefix.
    const quint32 newMask = subnetMaskFromPrefixLength(prefixLength).toIPv4Address();
    const quint32 host = ip.toIPv4Address() & ~mask.toIPv4Address();
    const quint32 highestHost = ~newMask;
    quint32 newHost = 0;
    // Up to /30 the host is held between 1 and highest-1, so it is neither the network nor the
    // broadcast address; e.g. host 300 moved into a /24 becomes 254, and host 0 becomes 1.
    if (prefixLength <= 30)
        newHost = std::max<quint32>(std::min(host, highestHost - 1), 1);
    else
        newHost = std::min(host, highestHost);
    return QHostAddress((network.toIPv4Address() & newMask) | newHost);
}

NetworkAddressRules::Verdict
NetworkAddressRules::checkStaticConfiguration(const DeviceConfigurator::NetworkConfiguration& configuration) {
    const QHostAddress& ip = configuration.ipAddress;
    const quint32 value = ip.toIPv4Address();
    if (isIPv4(ip) && value >= multicastStart)
        return MulticastRange;
    if (!isIPv4(ip) || isLocalOnly(value))
        return InvalidDeviceAddress;
    const int length = prefixLength(configuration.subnetMask);
    if (length > 0 && length <= 30) {
        const quint32 hostBits = ~configuration.subnetMask.toIPv4Address();
        const quint32 host = value & hostBits;
        if (host == 0 || host == hostBits)
            return InvalidDeviceAddress;
    }
    // The mask is judged only after the address checks pass, so a bad address wins over a bad
    // mask.
    if (length < 0)
        return InvalidSubnetMask;
    return Accepted;
}

QString NetworkAddressRules::message(Verdict verdict, const QHostAddress& address) {
    switch (verdict) {
    case Accepted:
        break;
    case MulticastRange:
        return QCoreApplication::translate(
            "NetworkAddressRules", "Configuration of IP addresses starting from 224.0.0.0 is not allowed!");
    case InvalidDeviceAddress:
        return QCoreApplication::translate("NetworkAddressRules",
                                           "The provided device ip address (%1) is not valid!")
            .arg(address.toString());
    case InvalidSubnetMask:
        return QCoreApplication::translate("NetworkAddressRules", "Invalid subnet mask provided!");
    }
    // Accepted falls through to an empty message.
    return QString();
}

bool NetworkAddressRules::isUnicastHostAddress(const QHostAddress& address) {
    if (!isIPv4(address))
        return false;
    const quint32 value = address.toIPv4Address();
    return !isLocalOnly(value) && value < multicastStart;
}

} // namespace quorix::Configlet
