/*
 * Builds the fixed set of subcommands and looks one up by name. The registry owns every command
 * through unique_ptr, so each command lives exactly as long as the registry.
 */
#include "CommandRegistry.h"

#include "BridgeCommand.h"
#include "ConfigCommand.h"
#include "ExportCommand.h"
#include "JobCommand.h"
#include "LogCommand.h"
#include "ScanCommand.h"
#include "TimeCommand.h"
#include "WatchCommand.h"

namespace quorix::Cli {

// The push order is the order the help lists them. The three JobCommand entries differ only by
// Kind, and lookup tells them apart only by name().
CommandRegistry::CommandRegistry() {
    m_commands.push_back(std::make_unique<ScanCommand>());
    m_commands.push_back(std::make_unique<WatchCommand>());
    m_commands.push_back(std::make_unique<LogCommand>());
    m_commands.push_back(std::make_unique<ExportCommand>());
    m_commands.push_back(std::make_unique<ConfigCommand>());
    m_commands.push_back(std::make_unique<TimeCommand>());
    m_commands.push_back(std::make_unique<JobCommand>(JobCommand::Kind::Update));
    m_commands.push_back(std::make_unique<JobCommand>(JobCommand::Kind::Backup));
    m_commands.push_back(std::make_unique<JobCommand>(JobCommand::Kind::Restore));
    m_commands.push_back(std::make_unique<BridgeCommand>());
}

CommandRegistry::~CommandRegistry() = default;

// A linear scan with exact, case-sensitive QString comparison; the first match wins and the
// registry keeps ownership of the returned pointer.
Command* CommandRegistry::command(const QString& name) const {
    for (const std::unique_ptr<Command>& command : m_commands) {
        if (command->name() == name)
            return command.get();
    }
    return nullptr;
}

} // namespace quorix::Cli
