#ifndef CONFIGLET_NETWORKADDRESSRULES_H
#define CONFIGLET_NETWORKADDRESSRULES_H

#include "configlet/DeviceConfigurator.h"
#include "configlet/configlet_export.h"

#include <QHostAddress>
#include <QString>

namespace quorix::Configlet {

// The checks a configuration program applies before it sends a unit a network configuration, and the
// subnet arithmetic of its address editors. IPv4 only.
class CONFIGLET_EXPORT NetworkAddressRules {
public:
    enum Verdict { Accepted, MulticastRange, InvalidDeviceAddress, InvalidSubnetMask };

    // A run of one or more 1-bits from the top followed only by 0-bits.
    static bool isValidSubnetMask(const QHostAddress& mask);
    // The number of 1-bits of a valid mask, -1 for anything else.
    static int prefixLength(const QHostAddress& mask);
    // prefixLength 1-bits from the top; the length is limited to 0 to 32.
    static QHostAddress subnetMaskFromPrefixLength(int prefixLength);
    // ip moved into network/prefixLength, keeping as much of its host part as fits: a host part of all
    // zeros or all ones becomes 1 or the highest host, except in /31 and /32, which have no such addresses.
    static QHostAddress applySubnet(const QHostAddress& ip, const QHostAddress& mask,
                                    const QHostAddress& network, int prefixLength);
    // A static configuration's address and mask, in this order: multicast and above, then addresses no
    // unit can use (0.0.0.0/8, 127.0.0.0/8, not IPv4, and up to /30 the network's own or its broadcast
    // address), then the mask. The gateway is not checked.
    static Verdict checkStaticConfiguration(const DeviceConfigurator::NetworkConfiguration& configuration);
    // The warning shown for a verdict (empty for Accepted); address is the device address checked.
    static QString message(Verdict verdict, const QHostAddress& address);
    // An IPv4 address a host can be reached at: not in 0.0.0.0/8 or 127.0.0.0/8, below 224.0.0.0.
    static bool isUnicastHostAddress(const QHostAddress& address);
};

} // namespace quorix::Configlet

#endif
