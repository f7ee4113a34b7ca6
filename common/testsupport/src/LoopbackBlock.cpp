/*
 * Maps a block index to the /24 network 127.(64+index/256).(index%256).0 and a host number to an
 * address in it. forThisTest() reads the index once per process from QUORIX_TEST_LOOPBACK_BLOCK
 * or, without a valid one, from the program's name.
 */
#include "testsupport/LoopbackBlock.h"

#include <QHash>
#include <QtGlobal>

#include <cerrno>

namespace quorix::testsupport {

namespace {

// 127.64.0.0 up to 127.255.255.0.
constexpr int kBlocks = (256 - 64) * 256;

// An unset, non-numeric or out-of-range value (outside 0..49151) gives 24576 plus the name's hash
// modulo 24576.
int indexFromEnvironment() {
    bool ok = false;
    const int index = qEnvironmentVariableIntValue("QUORIX_TEST_LOOPBACK_BLOCK", &ok);
    if (ok && index >= 0 && index < kBlocks)
        return index;
    // By hand: a block of the upper half, chosen by the program's name.
    return kBlocks / 2 + int(qHash(QByteArray(program_invocation_short_name)) % (kBlocks / 2));
}

} // namespace

LoopbackBlock LoopbackBlock::forThisTest() {
    static const int index = indexFromEnvironment();
    return LoopbackBlock(index);
}

LoopbackBlock::LoopbackBlock(int index)
    : m_index(index >= 0 && index < kBlocks ? index : 0) {
    if (index != m_index)
        qWarning("loopback block %d out of range, using block 0", index);
}

QHostAddress LoopbackBlock::address(int host) const {
    if (host < FIRST_HOST || host > LAST_HOST) {
        qWarning("loopback host %d out of range %d..%d", host, FIRST_HOST, LAST_HOST);
        // The inner modulo can be negative for a negative host; adding LAST_HOST and taking the
        // modulo again makes it non-negative before FIRST_HOST is added.
        host = FIRST_HOST + ((host % LAST_HOST) + LAST_HOST) % LAST_HOST;
    }
    const quint32 n = quint32(m_index);
    // Index 300 with host 5 gives 127.65.44.5.
    return QHostAddress((127u << 24) | ((64u + n / 256u) << 16) | ((n % 256u) << 8) | quint32(host));
}

} // namespace quorix::testsupport
