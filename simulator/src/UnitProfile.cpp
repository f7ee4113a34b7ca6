/*
 * Describes a simulated unit and builds default profiles from a unit index. The address, MAC,
 * name, article number, serial number and module address all follow from that index.
 */
#include "unitsim/UnitProfile.h"

#include <QDateTime>

namespace quorix::Simulator {

QStringList UnitProfile::articleNumbers() {
    return {QStringLiteral("R512T330711"), QStringLiteral("R512T330701")};
}

bool UnitProfile::hasBalancing() const {
    // Units with the second article number never report balancing, whatever withBalancingInfo
    // says.
    return withBalancingInfo && articleNumber != QLatin1String("R512T330701");
}

UnitProfile UnitProfile::forUnit(int index) {
    const int number = index + 1;
    UnitProfile profile;
    profile.address = unitAddress(QHostAddress(QStringLiteral("127.0.0.2")), index);
    // locally administered MAC addresses
    profile.macAddress = QStringLiteral("02:51:58:00:%1:%2")
                             .arg((number >> 8) & 0xFF, 2, 16, QLatin1Char('0'))
                             .arg(number & 0xFF, 2, 16, QLatin1Char('0'))
                             .toUpper();
    // Example: index 299 gives number 300, MAC 02:51:58:00:01:2C, name SIM300, article R512T330701
    // (299 mod 2 = 1) and serial SN00052300.
    profile.name = QStringLiteral("SIM%1").arg(number);
    const QStringList articles = articleNumbers();
    profile.articleNumber = articles.at(index % articles.size());
    profile.serialNumber = QStringLiteral("SN%1").arg(52000 + number, 8, 10, QLatin1Char('0'));
    profile.moduleAddress = quint16(number);
    profile.clockStart = QDateTime::currentSecsSinceEpoch();
    return profile;
}

QHostAddress UnitProfile::unitAddress(const QHostAddress& first, int index) {
    constexpr quint32 HOSTS_PER_NETWORK = 254;
    const quint32 address = first.toIPv4Address();
    const quint32 slot = (address & 0xFF) - 1 + quint32(index);
    return QHostAddress(((address >> 8) + slot / HOSTS_PER_NETWORK) << 8 | (slot % HOSTS_PER_NETWORK + 1));
}

bool UnitProfile::isUnitAddress(const QHostAddress& address) {
    // A non-IPv4 address yields host byte 0, so it fails along with .0 and .255.
    const quint32 host = address.toIPv4Address() & 0xFF;
    return address.protocol() == QAbstractSocket::IPv4Protocol && host != 0 && host != 255;
}

} // namespace quorix::Simulator
