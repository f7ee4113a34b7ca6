#ifndef CLI_COMMANDREGISTRY_H
#define CLI_COMMANDREGISTRY_H

#include <QString>

#include <memory>
#include <vector>

namespace quorix::Cli {

class Command;

// The subcommands, in the order the help lists them.
class CommandRegistry {
public:
    CommandRegistry();
    ~CommandRegistry();

    // Null for an unknown name.
    Command* command(const QString& name) const;
    const std::vector<std::unique_ptr<Command>>& commands() const { return m_commands; }

private:
    std::vector<std::unique_ptr<Command>> m_commands;
};

} // namespace quorix::Cli

#endif
