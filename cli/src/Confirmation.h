#ifndef CLI_CONFIRMATION_H
#define CLI_CONFIRMATION_H

#include <QString>

namespace quorix::Cli {

// Asks before a change: on a terminal (stdin and stderr) "<question> [y/N]"; elsewhere only --yes
// confirms.
class Confirmation {
public:
    enum class Answer { Yes, No, NeedsYes };

    static Answer ask(const QString& question, bool yes);
};

} // namespace quorix::Cli

#endif
