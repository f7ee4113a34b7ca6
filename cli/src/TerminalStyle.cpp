/*
 * Decides once, at construction, whether text for one descriptor gets ANSI colour, and wraps text
 * in a colour code and a reset when it does.
 */
#include "TerminalStyle.h"

#include <QtGlobal>

#include <unistd.h>

namespace quorix::Cli {

TerminalStyle::TerminalStyle(int fd, bool switchedOff)
    : m_coloured(!switchedOff && isTerminal(fd) && !qEnvironmentVariableIsSet("NO_COLOR") &&
                 !qEnvironmentVariableIsEmpty("TERM") &&
                 qEnvironmentVariable("TERM") != QLatin1String("dumb")) {}

QString TerminalStyle::paint(const QString& text, Colour colour) const {
    if (!m_coloured)
        return text;
    // Red's code is the fallback for any other colour.
    const char* code = "31";
    if (colour == Colour::Yellow)
        code = "33";
    else if (colour == Colour::Green)
        code = "32";
    return QStringLiteral("\x1b[%1m%2\x1b[0m").arg(QLatin1String(code), text);
}

bool TerminalStyle::isTerminal(int fd) {
    return ::isatty(fd) == 1;
}

} // namespace quorix::Cli
