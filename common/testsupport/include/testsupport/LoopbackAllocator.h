#ifndef TESTSUPPORT_LOOPBACKALLOCATOR_H
#define TESTSUPPORT_LOOPBACKALLOCATOR_H

#include <QHostAddress>

namespace quorix::testsupport {

// Unit addresses for tests. Each test executable owns one /24 block of 127.0.0.0/8, numbered by the build
// (QUORIX_TEST_ADDRESS_BLOCK, set by quorix_add_test), so tests running in parallel never share an
// address; block b is 127.(10 + b / 256).(b % 256).0/24. Run by hand without the variable, the block
// follows from the program's name.
class LoopbackAllocator {
public:
    static constexpr int ADDRESSES_PER_BLOCK = 254;

    // The block of this executable.
    static int block();
    // Address index (0 .. 253) of the block: 127.x.y.(index + 1).
    static QHostAddress address(int index);
    // A fresh address on each call, starting at address(0); wraps after the last one.
    static QHostAddress next();
};

} // namespace quorix::testsupport

#endif
