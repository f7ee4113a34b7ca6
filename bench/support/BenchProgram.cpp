/*
 * Helpers for the benchmark programs that do not use Google Benchmark: one sends WARN and worse to
 * stderr, one waits while Qt's event loop keeps running, and one exits with "<program>: <reason>".
 */
#include "BenchProgram.h"

#include <QEventLoop>
#include <QTimer>

#include <log4cxx/consoleappender.h>
#include <log4cxx/logger.h>
#include <log4cxx/patternlayout.h>

#include <cstdio>
#include <cstdlib>

namespace quorix::bench {

void logWarningsToStderr() {
    auto layout = std::make_shared<log4cxx::PatternLayout>(LOG4CXX_STR("%d{HH:mm:ss.SSS} %-5p %c - %m%n"));
    auto appender =
        std::make_shared<log4cxx::ConsoleAppender>(layout, log4cxx::ConsoleAppender::getSystemErr());
    log4cxx::LoggerPtr root = log4cxx::Logger::getRootLogger();
    root->addAppender(appender);
    // Sets the root level, so loggers that inherit from the root also drop INFO and DEBUG.
    root->setLevel(log4cxx::Level::getWarn());
}

// Unlike a sleep, this keeps timers, sockets and queued signals served during the wait. The
// single-shot timer is tied to this loop, so it quits only this loop.
void runEventLoopFor(int milliseconds) {
    QEventLoop loop;
    QTimer::singleShot(milliseconds, &loop, &QEventLoop::quit);
    loop.exec();
}

void failProgram(const char* program, const QString& reason) {
    std::fprintf(stderr, "%s: %s\n", program, qPrintable(reason));
    std::exit(EXIT_FAILURE);
}

} // namespace quorix::bench
