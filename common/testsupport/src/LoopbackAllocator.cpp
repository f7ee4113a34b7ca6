/*
 * Hands out loopback addresses from one block per test program, chosen once per process from
 * QUORIX_TEST_ADDRESS_BLOCK or from the program's name; next() walks the block's addresses in turn
 * and starts over after the last.
 */
#include "testsupport/LoopbackAllocator.h"

#include <QHash>
#include <QtGlobal>

#include <cerrno>

namespace quorix::testsupport {

namespace {

constexpr int kBlocks = 256 * 100;

// A value that is unset, not a number or outside 0..25599 falls back to 12800 plus the hash of
// glibc's short program name modulo 12800.
int blockFromEnvironment() {
    bool ok = false;
    const int block = qEnvironmentVariableIntValue("QUORIX_TEST_ADDRESS_BLOCK", &ok);
    if (ok && block >= 0 && block < kBlocks)
        return block;
    // By hand: a block of the upper half, chosen by the program's name.
    return kBlocks / 2 + int(qHash(QByteArray(program_invocation_short_name)) % (kBlocks / 2));
}

} // namespace

int LoopbackAllocator::block() {
    static const int block = blockFromEnvironment();
    return block;
}

QHostAddress LoopbackAllocator::address(int index) {
    Q_ASSERT(index >= 0 && index < ADDRESSES_PER_BLOCK);
    const quint32 b = quint32(block());
    return QHostAddress((127u << 24) | ((10u + b / 256u) << 16) | ((b % 256u) << 8) |
                        quint32(index % ADDRESSES_PER_BLOCK + 1));
}

QHostAddress LoopbackAllocator::next() {
    static int index = 0;
    const QHostAddress result = address(index);
    index = (index + 1) % ADDRESSES_PER_BLOCK;
    return result;
}

} // namespace quorix::testsupport
