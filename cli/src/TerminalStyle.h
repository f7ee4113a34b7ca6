#ifndef CLI_TERMINALSTYLE_H
#define CLI_TERMINALSTYLE_H

#include <QString>

namespace quorix::Cli {

// Colour for one output stream: only on a terminal, with NO_COLOR unset, TERM set and not "dumb", and not
// switched off by the user.
class TerminalStyle {
public:
    enum class Colour { Red, Yellow, Green };

    TerminalStyle(int fd, bool switchedOff);

    bool isColoured() const { return m_coloured; }
    // The text in the colour, or unchanged without colour.
    QString paint(const QString& text, Colour colour) const;

    static bool isTerminal(int fd);

private:
    bool m_coloured;
};

} // namespace quorix::Cli

#endif
