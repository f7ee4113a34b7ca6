#ifndef UNITSIM_EVERYDAYLOGLINES_H
#define UNITSIM_EVERYDAYLOGLINES_H

#include <QString>

#include <array>
#include <random>

namespace quorix::Simulator {

// The unit's everyday log lines: mostly "[INFOM]" state texts, now and then a "[WARNG]" line and one line
// with a tag the PC does not know. Every block of LINES_PER_BLOCK lines holds exactly WARNINGS_PER_BLOCK
// warnings and UNKNOWN_PER_BLOCK unknown tags in a seeded order, so a seed fixes every line.
class EverydayLogLines {
public:
    static constexpr int LINES_PER_BLOCK = 20;
    static constexpr int WARNINGS_PER_BLOCK = 3;
    static constexpr int UNKNOWN_PER_BLOCK = 1;

    explicit EverydayLogLines(quint32 seed);

    QString next();

private:
    enum class Kind { Info, Warning, Unknown };

    void shuffleBlock();

    std::minstd_rand m_random;
    std::array<Kind, LINES_PER_BLOCK> m_block;
    int m_position = LINES_PER_BLOCK;
};

} // namespace quorix::Simulator

#endif
