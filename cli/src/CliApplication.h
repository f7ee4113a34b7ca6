#ifndef CLI_CLIAPPLICATION_H
#define CLI_CLIAPPLICATION_H

#include "Command.h"
#include "CommandRegistry.h"

#include <QStringList>

#include <memory>

namespace quorix::Cli {

class Output;

// The program: global options before and after the subcommand, help, the version, logging, signals
// (SIGINT and SIGTERM end the subcommand with 130 and 143, SIGPIPE is ignored) and the exit code.
class CliApplication {
public:
    CliApplication();
    ~CliApplication();

    // Runs the event loop while a subcommand runs; the exit code.
    int run(const QStringList& arguments);

    QString helpText() const;

private:
    // The subcommand's name and the arguments without it; an empty name when there is none.
    // index: where the name stood in arguments.
    static QString findSubcommand(const QStringList& arguments, QStringList* rest,
                                  qsizetype* index = nullptr);
    static QList<QCommandLineOption> globalOptions();
    // Reads the global options; false after a usage error.
    bool applyGlobalOptions(const QCommandLineParser& parser, const QString& subcommand);
    bool applyInterfaces(const QCommandLineParser& parser, const QString& subcommand);
    // A subcommand that reads its arguments itself: the global options before its name, then the run.
    int runWithOwnArguments(Command* command, const QStringList& arguments, qsizetype index);
    int usageError(const QString& subcommand, const QString& what);
    int runCommand(Command* command, const QStringList& positional, const QCommandLineParser& parser);

    CommandRegistry m_registry;
    GlobalOptions m_options;
    std::unique_ptr<Output> m_output;
};

} // namespace quorix::Cli

#endif
