#include "unitsim/NetworkPolicy.h"

#include <QStringList>

namespace quorix::Simulator {

NetworkPolicy::NetworkPolicy() {
    allowNetwork(QHostAddress(QStringLiteral("127.0.0.0")), 8);
}

void NetworkPolicy::allowNetwork(const QHostAddress& address, int prefixLength) {
    m_networks.append(qMakePair(address, prefixLength));
}

bool NetworkPolicy::allowNetwork(const QString& network) {
    const QPair<QHostAddress, int> parsed = QHostAddress::parseSubnet(network);
    // parseSubnet gives a negative prefix for text it cannot parse, and IPv6 networks are refused
    // too. Either way the list stays unchanged and false comes back, so it holds only IPv4
    // entries.
    if (parsed.first.protocol() != QAbstractSocket::IPv4Protocol || parsed.second < 0)
        return false;
    m_networks.append(parsed);
    return true;
}

bool NetworkPolicy::isAllowed(const QHostAddress& address) const {
    bool isIpv4 = false;
    const QHostAddress ipv4(address.toIPv4Address(&isIpv4));
    if (!isIpv4)
        return false;
    for (const auto& network : m_networks) {
        if (ipv4.isInSubnet(network))
            return true;
    }
    return false;
}

bool NetworkPolicy::isAllowedBroadcast(const QHostAddress& address) const {
    bool isIpv4 = false;
    const quint32 ipv4 = address.toIPv4Address(&isIpv4);
    if (!isIpv4 || address.isNull())
        return false;
    if (address == QHostAddress(QStringLiteral("127.255.255.255")))
        return true;
    // the limited broadcast only where a network beside loopback is allowed (test namespaces)
    if (address == QHostAddress(QHostAddress::Broadcast)) {
        for (const auto& network : m_networks) {
            // Any listed network whose first octet is not 127 counts as a non-loopback network.
            if ((network.first.toIPv4Address() >> 24) != 127)
                return true;
        }
        return false;
    }
    for (const auto& network : m_networks) {
        // Prefixes of 0, 31 or 32 give no directed broadcast here, so those networks are skipped.
        if (network.second <= 0 || network.second >= 31)
            continue;
        const quint32 hostBits = (quint32(1) << (32 - network.second)) - 1;
        if (ipv4 == (network.first.toIPv4Address() | hostBits))
            return true;
    }
    return false;
}

QStringList NetworkPolicy::networks() const {
    QStringList texts;
    for (const auto& network : m_networks)
        texts.append(QStringLiteral("%1/%2").arg(network.first.toString()).arg(network.second));
    return texts;
}

} // namespace quorix::Simulator
