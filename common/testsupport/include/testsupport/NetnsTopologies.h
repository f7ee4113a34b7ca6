#ifndef TESTSUPPORT_NETNSTOPOLOGIES_H
#define TESTSUPPORT_NETNSTOPOLOGIES_H

namespace quorix::testsupport {

class NetnsTopology;

// Set-ups that several namespace tests share, built into a NetnsTopology. Each returns false with the
// reason in the topology's errorString().
class NetnsTopologies {
public:
    // Two networks, one unit namespace on each: qxpc0 10.231.1.1/24 to the first unit namespace's
    // 10.231.1.2/24, qxpc1 10.231.2.1/24 to the second one's 10.231.2.2/24.
    static bool twoNetworks(NetnsTopology& topology);
    // A unit in a subnet the pc has no address in: qxpc0 10.231.1.1/24 to the first unit namespace's
    // 192.168.50.10/24, which reaches 10.231.1.0/24 (and hears its directed broadcast) from that address;
    // the pc's reverse-path filter is off, so that the pc takes its answers.
    static bool foreignSubnet(NetnsTopology& topology);
};

} // namespace quorix::testsupport

#endif
