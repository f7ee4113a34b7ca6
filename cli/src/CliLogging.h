#ifndef CLI_CLILOGGING_H
#define CLI_CLILOGGING_H

#include <QString>

namespace quorix::Cli {

// The tool's log: one appender on stderr ("%p %c - %m%n") at WARN, ERROR when quiet, INFO, DEBUG and TRACE
// with one, two or three -v; or a log4cxx XML file of the user's instead.
class CliLogging {
public:
    static void configure(int verbosity, bool quiet);
    // False with the reason in errorString when the file cannot be read.
    static bool configureFromFile(const QString& file, QString* errorString);
};

} // namespace quorix::Cli

#endif
