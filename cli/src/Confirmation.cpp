/*
 * Decides whether a change may go ahead: --yes confirms at once, a run without a terminal on both
 * stdin and stderr needs --yes, and otherwise only y or yes, in any case, confirms.
 */
#include "Confirmation.h"

#include "TerminalStyle.h"

#include <cstdio>
#include <unistd.h>

namespace quorix::Cli {

Confirmation::Answer Confirmation::ask(const QString& question, bool yes) {
    if (yes)
        return Answer::Yes;
    if (!TerminalStyle::isTerminal(STDIN_FILENO) || !TerminalStyle::isTerminal(STDERR_FILENO))
        return Answer::NeedsYes;
    std::fprintf(stderr, "%s [y/N] ", qPrintable(question));
    std::fflush(stderr);
    char line[64] = {};
    // End of input counts as No.
    if (!std::fgets(line, sizeof line, stdin))
        return Answer::No;
    const QString answer = QString::fromLocal8Bit(line).trimmed().toLower();
    return answer == QLatin1String("y") || answer == QLatin1String("yes") ? Answer::Yes : Answer::No;
}

} // namespace quorix::Cli
