/*
 * Parses the command line, picks the subcommand from the registry and runs it in the Qt event loop
 * until it emits finished. run() first finds the subcommand word, so global options may sit on
 * either side of it, and handles help and version. It then either parses global and subcommand
 * options together or, for a command that reads its own arguments, parses only what stands before
 * its name. The global options fill m_options and set up logging before runCommand() wires the
 * termination signals and starts the command.
 */
#include "CliApplication.h"

#include "CliLogging.h"
#include "Output.h"

#include "programsupport/TerminationSignalWatcher.h"
#include "programsupport/Version.h"

#include <QCommandLineParser>
#include <QCoreApplication>

#include <log4cxx/logger.h>

#include <csignal>
#include <cstdio>

namespace quorix::Cli {

namespace {

const QString HELP = QStringLiteral("help");
// The global options that take a value: the word after them is no subcommand.
const QStringList VALUED_OPTIONS{QStringLiteral("--interfaces"), QStringLiteral("--timeout"),
                                 QStringLiteral("--log-config")};

} // namespace

CliApplication::CliApplication() = default;

CliApplication::~CliApplication() = default;

QList<QCommandLineOption> CliApplication::globalOptions() {
    return {
        {QStringLiteral("interfaces"),
         QStringLiteral("Search only on these network interfaces, comma-separated (overrides "
                        "QUORIX_DISCOVERY_INTERFACES)."),
         QStringLiteral("LIST")},
        {QStringLiteral("timeout"), QStringLiteral("The search window in milliseconds (default 2000)."),
         QStringLiteral("MS")},
        {QStringLiteral("json"), QStringLiteral("Print JSON on stdout.")},
        {QStringLiteral("no-color"), QStringLiteral("No colour on stderr.")},
        {QStringLiteral("no-progress"), QStringLiteral("Plain progress lines instead of a bar.")},
        {{QStringLiteral("q"), QStringLiteral("quiet")},
         QStringLiteral("Errors only: no notes, no progress.")},
        {{QStringLiteral("v"), QStringLiteral("verbose")},
         QStringLiteral("More log lines on stderr: INFO, DEBUG with -vv, TRACE with -vvv.")},
        {QStringLiteral("log-config"),
         QStringLiteral("Configure logging from this log4cxx XML file instead."), QStringLiteral("FILE")},
        {QStringLiteral("yes"), QStringLiteral("Confirm changes without asking.")},
        {{QStringLiteral("h"), QStringLiteral("help")}, QStringLiteral("Print the help, then exit.")},
        {QStringLiteral("version"), QStringLiteral("Print the version, then exit.")},
    };
}

// The subcommand list comes from the registry, with names padded to eight columns, so a newly
// registered command shows up here without edits.
QString CliApplication::helpText() const {
    QString text = QStringLiteral(
        "Usage: quorix [OPTIONS] SUBCOMMAND [ARGUMENTS]\n\n"
        "Finds QX5200 units on the local networks and works with one unit per call, without a window.\n"
        "Data goes to stdout; notes, warnings and errors go to stderr.\n\nSubcommands:\n");
    for (const std::unique_ptr<Command>& command : m_registry.commands())
        text += QStringLiteral("  %1  %2\n").arg(command->name().leftJustified(8), command->summary());
    text += QLatin1String(
        "  help SUB  The help of a subcommand (as 'quorix SUB --help').\n\nGlobal options (before or "
        "after the subcommand):\n");
    text += Command::optionLines(globalOptions(), 20);
    text += QLatin1String(
        "\nUNIT is an IPv4 address, a MAC address (any case, \":\" or \"-\"), a serial number or a module "
        "name.\n"
        "\nExit codes:\n"
        "  0    success\n"
        "  1    the operation failed (refused by the unit, timed out, file not written, declined)\n"
        "  2    usage (unknown subcommand or option, bad value, refused before anything was sent)\n"
        "  3    unit not found or ambiguous\n"
        "  4    the unit did not answer\n"
        "  5    not possible here (the unit lacks the function, supervision not running, no SSH library,\n"
        "       no local address in the unit's subnet, discovery does not start)\n"
        "  130  interrupted by SIGINT\n"
        "  143  interrupted by SIGTERM\n"
        "\nEnvironment:\n"
        "  QUORIX_DISCOVERY_INTERFACES  the interfaces searched, comma-separated (--interfaces wins)\n"
        "  NO_COLOR                     no colour on stderr when set\n"
        "\nExamples:\n"
        "  quorix scan --json | jq -r '.[].name'\n"
        "  quorix watch SIM1 --kinds rotationSpeed --interval 1000\n"
        "  quorix log SIM1 --level WARN\n"
        "  quorix export SIM1 module1.txt --duration 60\n"
        "  quorix config SIM1 get --json\n"
        "  quorix time 10.0.0.5 --set now\n"
        "  quorix update SIM1 qx5200-6.2.0.tar.gz --yes\n");
    return text;
}

// Scans from position 1, since position 0 is the program name. Example: ["quorix", "--timeout",
// "500", "scan", "SIM1"] skips "--timeout" and its value, then returns "scan" with index 3 and
// rest ["quorix", "--timeout", "500", "SIM1"]. A "--" ends the search with no subcommand.
// "--timeout=500" starts with '-', so it never consumes the next word.
QString CliApplication::findSubcommand(const QStringList& arguments, QStringList* rest, qsizetype* index) {
    *rest = arguments;
    for (qsizetype position = 1; position < arguments.size(); ++position) {
        const QString& argument = arguments.at(position);
        if (argument == QLatin1String("--"))
            return {};
        if (VALUED_OPTIONS.contains(argument)) {
            ++position;
            continue;
        }
        if (argument.startsWith(QLatin1Char('-')))
            continue;
        // rest keeps the program name in front, as QCommandLineParser::parse expects.
        rest->removeAt(position);
        if (index)
            *index = position;
        return argument;
    }
    return {};
}

int CliApplication::usageError(const QString& subcommand, const QString& what) {
    const QString see = subcommand.isEmpty() ? QStringLiteral("quorix --help")
                                             : QStringLiteral("quorix %1 --help").arg(subcommand);
    m_output->error(subcommand, QStringLiteral("%1 - see '%2'").arg(what, see));
    return Command::Usage;
}

int CliApplication::run(const QStringList& arguments) {
    // --no-color is looked up in the raw arguments because the output must exist for usage errors
    // before any parsing.
    m_output = std::make_unique<Output>(arguments.contains(QStringLiteral("--no-color")));
    if (arguments.size() < 2) {
        m_output->notice(
            QStringLiteral("usage: quorix [OPTIONS] SUBCOMMAND [ARGUMENTS] - see 'quorix --help'"));
        // Only the program name was given: a one-line usage note and exit 2.
        return Command::Usage;
    }
    QStringList rest;
    qsizetype index = 0;
    QString subcommand = findSubcommand(arguments, &rest, &index);
    // For "quorix help scan", the first search yields "help" with rest ["quorix", "scan"], and the
    // second yields "scan"; words after the topic are ignored.
    if (subcommand == HELP) {
        QStringList topics;
        subcommand = findSubcommand(rest, &topics);
        if (subcommand.isEmpty()) {
            std::fputs(qPrintable(helpText()), stdout);
            return Command::Success;
        }
        if (Command* command = m_registry.command(subcommand)) {
            std::fputs(qPrintable(command->helpText()), stdout);
            return Command::Success;
        }
        return usageError({}, QStringLiteral("unknown subcommand '%1'").arg(subcommand));
    }
    Command* command = subcommand.isEmpty() ? nullptr : m_registry.command(subcommand);
    if (!subcommand.isEmpty() && !command)
        return usageError({}, QStringLiteral("unknown subcommand '%1'").arg(subcommand));
    // Such a command never goes through the parser below, so its own options are not rejected as
    // unknown ones.
    if (command && command->parsesOwnArguments())
        return runWithOwnArguments(command, arguments, index);

    QCommandLineParser parser;
    parser.addOptions(globalOptions());
    if (command)
        parser.addOptions(command->options());
    const QString name = command ? command->name() : QString();
    // The global options and the subcommand's options share one parser, so both may stand before
    // or after the name.
    if (!parser.parse(rest)) {
        QString error = parser.errorText();
        // The trailing period is dropped and line breaks are joined with "; " so the message fits
        // the one-line "<what> - see '...'" form.
        if (error.endsWith(QLatin1Char('.')))
            error.chop(1);
        return usageError(name, error.replace(QLatin1Char('\n'), QLatin1String("; ")));
    }
    // --version wins over --help, and both win over a missing subcommand.
    if (parser.isSet(QStringLiteral("version"))) {
        std::printf("quorix %s\n", ProgramSupport::VERSION);
        return Command::Success;
    }
    if (parser.isSet(QStringLiteral("help"))) {
        std::fputs(qPrintable(command ? command->helpText() : helpText()), stdout);
        return Command::Success;
    }
    if (!command)
        return usageError({}, QStringLiteral("no subcommand given"));
    // This runs after help and version, so a bad --timeout does not stop those from printing.
    if (!applyGlobalOptions(parser, name))
        return Command::Usage;
    return runCommand(command, parser.positionalArguments(), parser);
}

int CliApplication::runWithOwnArguments(Command* command, const QStringList& arguments, qsizetype index) {
    QCommandLineParser parser;
    parser.addOptions(globalOptions());
    // arguments.mid(0, index) is the program name plus the global options before the command's
    // name; everything after the name goes to the command untouched.
    if (!parser.parse(arguments.mid(0, index))) {
        QString error = parser.errorText();
        if (error.endsWith(QLatin1Char('.')))
            error.chop(1);
        return usageError(command->name(), error.replace(QLatin1Char('\n'), QLatin1String("; ")));
    }
    if (parser.isSet(QStringLiteral("version"))) {
        std::printf("quorix %s\n", ProgramSupport::VERSION);
        return Command::Success;
    }
    if (parser.isSet(QStringLiteral("help"))) {
        std::fputs(qPrintable(command->helpText()), stdout);
        return Command::Success;
    }
    // On this path only --interfaces takes effect; m_options keeps its defaults and logging is not
    // configured here.
    if (!applyInterfaces(parser, command->name()))
        return Command::Usage;
    return runCommand(command, arguments.mid(index + 1), parser);
}

bool CliApplication::applyInterfaces(const QCommandLineParser& parser, const QString& subcommand) {
    if (!parser.isSet(QStringLiteral("interfaces")))
        return true;
    const QString interfaces = parser.value(QStringLiteral("interfaces")).trimmed();
    // The value is trimmed first, so a value of only blanks is rejected like an empty one.
    if (interfaces.isEmpty()) {
        usageError(subcommand, QStringLiteral("--interfaces needs at least one interface name"));
        return false;
    }
    // qputenv replaces any value the user exported, so --interfaces wins as the help text says.
    qputenv("QUORIX_DISCOVERY_INTERFACES", interfaces.toLocal8Bit());
    return true;
}

bool CliApplication::applyGlobalOptions(const QCommandLineParser& parser, const QString& subcommand) {
    if (!applyInterfaces(parser, subcommand))
        return false;
    if (parser.isSet(QStringLiteral("timeout"))) {
        bool ok = false;
        m_options.timeoutMs = parser.value(QStringLiteral("timeout")).toInt(&ok);
        // A value that is not a number fails toInt and leaves ok false; the accepted range is 1 to
        // 600000 ms.
        if (!ok || m_options.timeoutMs < 1 || m_options.timeoutMs > 600000) {
            usageError(subcommand, QStringLiteral("--timeout takes milliseconds from 1 to 600000, not '%1'")
                                       .arg(parser.value(QStringLiteral("timeout"))));
            return false;
        }
    }
    m_options.json = parser.isSet(QStringLiteral("json"));
    m_options.quiet = parser.isSet(QStringLiteral("quiet"));
    m_options.noProgress = parser.isSet(QStringLiteral("no-progress"));
    m_options.yes = parser.isSet(QStringLiteral("yes"));
    const QStringList names = parser.optionNames();
    // optionNames() lists an option once per occurrence, and compacted short options are split, so
    // "-vv --verbose" counts 3 and selects TRACE.
    m_options.verbosity = int(names.count(QStringLiteral("v")) + names.count(QStringLiteral("verbose")));
    // With a user file, that file decides every level, including the DeviceLogger level that is
    // switched off below.
    if (parser.isSet(QStringLiteral("log-config"))) {
        QString error;
        if (!CliLogging::configureFromFile(parser.value(QStringLiteral("log-config")), &error)) {
            usageError(subcommand, error);
            return false;
        }
    } else {
        CliLogging::configure(m_options.verbosity, m_options.quiet);
        // The unit's lines are the log subcommand's data, never log lines of the tool.
        log4cxx::Logger::getLogger("quorix.Application.DeviceLogger")->setLevel(log4cxx::Level::getOff());
    }
    return true;
}

int CliApplication::runCommand(Command* command, const QStringList& positional,
                               const QCommandLineParser& parser) {
    // SIGPIPE is ignored so that writing to a closed pipe, as with "quorix scan | head", returns
    // an error instead of ending the process.
    std::signal(SIGPIPE, SIG_IGN);
    ProgramSupport::TerminationSignalWatcher termination;
    if (!termination.isWatching()) {
        m_output->error(command->name(), QStringLiteral("cannot watch for SIGINT and SIGTERM"));
        return Command::Failed;
    }
    // The watcher calls interrupt(), which by default finishes with 128 plus the signal number.
    QObject::connect(&termination, &ProgramSupport::TerminationSignalWatcher::terminationRequested, command,
                     &Command::interrupt);
    // The code stays 1 if the loop ends without finished.
    int exitCode = Command::Failed;
    // The connection is queued, so a command that finishes already inside start() still has quit()
    // delivered from within exec(), where it can end the loop.
    QObject::connect(
        command, &Command::finished, command,
        [&exitCode](int code) {
            exitCode = code;
            QCoreApplication::quit();
        },
        Qt::QueuedConnection);
    // setContext() must come before start(), because globalOptions() and output() dereference
    // these pointers.
    command->setContext(&m_options, m_output.get());
    command->start(positional, parser);
    QCoreApplication::exec();
    // Deletions posted with deleteLater() that the ended loop left pending are carried out before
    // returning.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    return exitCode;
}

} // namespace quorix::Cli
