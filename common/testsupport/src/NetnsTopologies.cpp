/*
 * Ready-made layouts for an NetnsTopology: one sets up two unit namespaces on two separate
 * subnets, and the other puts one unit on a foreign subnet that the pc still reaches on its link.
 */
#include "testsupport/NetnsTopologies.h"

#include "testsupport/NetnsTopology.h"

namespace quorix::testsupport {

// Needs at least two unit namespaces. Link 0 goes to the first unit and link 1 to the second, each
// on its own /24 with the pc side taking the first address.
bool NetnsTopologies::twoNetworks(NetnsTopology& topology) {
    const QStringList units = topology.unitNamespaces();
    return units.size() >= 2 &&
           topology.link(0, units.at(0), QStringLiteral("10.231.1.1/24"), QStringLiteral("10.231.1.2/24")) &&
           topology.link(1, units.at(1), QStringLiteral("10.231.2.1/24"), QStringLiteral("10.231.2.2/24"));
}

// The unit takes an address outside the pc's subnet. The two routes in the unit send broadcasts
// and traffic for the pc's subnet out over qxu0 with that foreign source. Turning rp_filter off in
// the pc, both for all interfaces and for qxpc0, keeps the pc from dropping those packets. With no
// unit namespace, unit is empty and link() refuses it.
bool NetnsTopologies::foreignSubnet(NetnsTopology& topology) {
    const QString unit = topology.unitNamespaces().value(0);
    const QString pc = topology.pcNamespace();
    return topology.link(0, unit, QStringLiteral("10.231.1.1/24"), QStringLiteral("192.168.50.10/24")) &&
           topology.ip(unit, {"route", "add", "broadcast", "10.231.1.255", "dev", "qxu0", "table", "local",
                              "proto", "kernel", "scope", "link", "src", "192.168.50.10"}) &&
           topology.ip(unit, {"route", "add", "10.231.1.0/24", "dev", "qxu0", "src", "192.168.50.10"}) &&
           topology.sysctl(pc, QStringLiteral("net.ipv4.conf.all.rp_filter"), QStringLiteral("0")) &&
           topology.sysctl(pc, QStringLiteral("net.ipv4.conf.qxpc0.rp_filter"), QStringLiteral("0"));
}

} // namespace quorix::testsupport
