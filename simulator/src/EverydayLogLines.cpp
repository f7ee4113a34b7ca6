/*
 * Produces sample log lines for the simulated unit. Kinds are dealt out of a shuffled block of
 * LINES_PER_BLOCK entries that holds exactly WARNINGS_PER_BLOCK warnings, UNKNOWN_PER_BLOCK
 * unknown lines, and info lines for the rest. For each kind next() picks a uniformly random text
 * from that kind's table, and all draws use the one seeded generator.
 */
#include "unitsim/EverydayLogLines.h"

#include <algorithm>
#include <iterator>

namespace quorix::Simulator {

namespace {

const char* const kInfoLines[] = {
    "[INFOM] spindle 2 run-up finished",
    "[INFOM] balancing set 1 active",
    "[INFOM] supervision of module 1 started",
    "[INFOM] monitoring module 2 in setup",
    "[INFOM] automatic balancing finished, residual 0.12 um",
    "[INFOM] balancing head 1 in position",
    "[INFOM] client configuration accepted",
    "[INFOM] clock synchronised",
};

const char* const kWarningLines[] = {
    "[WARNG] housing temperature 61 \u00b0C",
    "[WARNG] rotation speed unstable",
    "[WARNG] sensor 2 signal weak",
    "[WARNG] balancing head 2 needs many steps",
};

const char* const kUnknownLines[] = {
    "[NOTE ] service due in 12 days",
    "[STATE] module 1 idle",
};

// The distribution bounds are inclusive, so 0 to N - 1 covers every index. A four-entry table
// gives indices 0 to 3.
template <size_t N>
QString pick(const char* const (&lines)[N], std::minstd_rand& random) {
    return QString::fromUtf8(lines[std::uniform_int_distribution<size_t>(0, N - 1)(random)]);
}

} // namespace

// Seed 0 becomes 1, so seeds 0 and 1 produce the same sequence of lines.
EverydayLogLines::EverydayLogLines(quint32 seed)
    : m_random(seed == 0 ? 1 : seed) {}

QString EverydayLogLines::next() {
    // Once all LINES_PER_BLOCK entries of a block have been used, a new block is shuffled before
    // the next line is taken.
    if (m_position == LINES_PER_BLOCK)
        shuffleBlock();
    switch (m_block[size_t(m_position++)]) {
    case Kind::Warning:
        return pick(kWarningLines, m_random);
    case Kind::Unknown:
        return pick(kUnknownLines, m_random);
    // Info leaves the switch so that every path reaches the final return.
    case Kind::Info:
        break;
    }
    return pick(kInfoLines, m_random);
}

void EverydayLogLines::shuffleBlock() {
    // The block is filled in order: all entries set to info, warnings written at the front, and
    // unknowns right after them. This needs WARNINGS_PER_BLOCK + UNKNOWN_PER_BLOCK to fit in the
    // block. The shuffle then spreads them out and the position is reset.
    m_block.fill(Kind::Info);
    std::fill_n(m_block.begin(), WARNINGS_PER_BLOCK, Kind::Warning);
    std::fill_n(m_block.begin() + WARNINGS_PER_BLOCK, UNKNOWN_PER_BLOCK, Kind::Unknown);
    std::shuffle(m_block.begin(), m_block.end(), m_random);
    m_position = 0;
}

} // namespace quorix::Simulator
