#ifndef TESTSUPPORT_LOOPBACKBLOCK_H
#define TESTSUPPORT_LOOPBACKBLOCK_H

#include <QHostAddress>

namespace quorix::testsupport {

// Unit addresses for tests. Each test executable owns one /24 block of 127.0.0.0/8, numbered by the build
// (QUORIX_TEST_LOOPBACK_BLOCK, set by quorix_add_test), so tests running in parallel never share an
// address: block n is 127.(64 + n / 256).(n % 256).0/24. Run by hand without the variable, the block
// follows from the program's name. 127.0.0.0/16 stays free for people running the simulator.
class LoopbackBlock {
public:
    static constexpr int FIRST_HOST = 1;
    static constexpr int LAST_HOST = 254;

    // The block of this test executable.
    static LoopbackBlock forThisTest();

    explicit LoopbackBlock(int index);

    int index() const { return m_index; }
    // Host 1 .. 254 of the block; another host is reported and taken modulo the range.
    QHostAddress address(int host) const;

private:
    int m_index;
};

} // namespace quorix::testsupport

#endif
