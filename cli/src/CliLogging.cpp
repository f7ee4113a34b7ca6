/*
 * Sets up log4cxx for the tool, either as one stderr appender on the root logger at a level taken
 * from the flags or from a user's XML file.
 */
#include "CliLogging.h"

#include <QFileInfo>

#include <log4cxx/consoleappender.h>
#include <log4cxx/logger.h>
#include <log4cxx/patternlayout.h>
#include <log4cxx/xml/domconfigurator.h>

namespace quorix::Cli {

void CliLogging::configure(int verbosity, bool quiet) {
    auto layout = std::make_shared<log4cxx::PatternLayout>(LOG4CXX_STR("%p %c - %m%n"));
    auto appender =
        std::make_shared<log4cxx::ConsoleAppender>(layout, log4cxx::ConsoleAppender::getSystemErr());
    log4cxx::LoggerPtr root = log4cxx::Logger::getRootLogger();
    // Old appenders are removed first, so a second call does not print every line twice.
    root->removeAllAppenders();
    root->addAppender(appender);
    log4cxx::LevelPtr level = log4cxx::Level::getWarn();
    // quiet is checked first, so "-q -vv" still logs ERROR only; verbosity 0 keeps WARN.
    if (quiet)
        level = log4cxx::Level::getError();
    else if (verbosity == 1)
        level = log4cxx::Level::getInfo();
    else if (verbosity == 2)
        level = log4cxx::Level::getDebug();
    else if (verbosity >= 3)
        level = log4cxx::Level::getTrace();
    root->setLevel(level);
}

bool CliLogging::configureFromFile(const QString& file, QString* errorString) {
    // The only check here is that the path is a readable regular file.
    if (!QFileInfo(file).isFile() || !QFileInfo(file).isReadable()) {
        *errorString = QStringLiteral("cannot read the log configuration %1").arg(file);
        return false;
    }
    log4cxx::xml::DOMConfigurator::configure(file.toStdString());
    return true;
}

} // namespace quorix::Cli
