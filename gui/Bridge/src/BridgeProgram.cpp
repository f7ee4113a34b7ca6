/*
 * Turns a command line into a running Bridge. start() parses the options and answers help, version
 * and parse errors itself; otherwise it sets up log4cxx, then builds and starts the Bridge and
 * keeps it until stop(). Every failure prints "<prefix>: <reason>" on stderr and returns an exit
 * code. RUNNING tells the caller that the bridge is up and the process should keep going.
 */
#include "bridge/BridgeProgram.h"

#include "bridge/Bridge.h"
#include "bridge/BridgeOptions.h"

#include "programsupport/Version.h"

#include <logtap/QuorixConsoleAppender.h>

#include <QFileInfo>

#include <log4cxx/patternlayout.h>
#include <log4cxx/xml/domconfigurator.h>

#include <cstdio>

namespace quorix::Bridge {

namespace {

// Warnings to stderr (INFO with -v), the units' own log lines off; or the given configuration.
void configureLogging(const BridgeOptions& options) {
    // A given configuration file replaces the built-in console setup entirely. start() has already
    // checked that the file is readable.
    if (!options.logConfig.isEmpty()) {
        log4cxx::xml::DOMConfigurator::configure(options.logConfig.toStdString());
        return;
    }
    auto layout = std::make_shared<log4cxx::PatternLayout>(LOG4CXX_STR("%d{ISO8601} %-5p %c - %m%n"));
    log4cxx::LoggerPtr root = log4cxx::Logger::getRootLogger();
    root->addAppender(std::make_shared<log4cxx::QuorixConsoleAppender>(layout));
    root->setLevel(options.verbose ? log4cxx::Level::getInfo() : log4cxx::Level::getWarn());
    // A level set on this one logger overrides the root level, so -v does not bring its lines
    // back.
    log4cxx::Logger::getLogger("quorix.Application.DeviceLogger")->setLevel(log4cxx::Level::getOff());
}

} // namespace

BridgeProgram::BridgeProgram(QString usage, QString errorPrefix)
    : m_usage(std::move(usage))
    , m_errorPrefix(std::move(errorPrefix)) {}

BridgeProgram::~BridgeProgram() = default;

// Returns exitCode so that callers can end with a single return failure(...).
int BridgeProgram::failure(const QString& reason, int exitCode) const {
    std::fprintf(stderr, "%s: %s\n", qPrintable(m_errorPrefix), qPrintable(reason));
    return exitCode;
}

int BridgeProgram::start(const QStringList& arguments) {
    BridgeOptions options;
    switch (options.parse(arguments)) {
    case BridgeOptions::Outcome::Help:
        std::fputs(qPrintable(BridgeOptions::helpText(m_usage)), stdout);
        return 0;
    case BridgeOptions::Outcome::Version:
        std::printf("%s %s\n", qPrintable(m_usage), ProgramSupport::VERSION);
        return 0;
    case BridgeOptions::Outcome::Error:
        // Parse errors and an unreadable log configuration use the usage exit code. A bridge that
        // fails to start uses FAILURE_EXIT_CODE instead.
        return failure(options.errorString(), BridgeOptions::USAGE_EXIT_CODE);
    case BridgeOptions::Outcome::Run:
        break;
    }
    // Checked before any logging is configured, so an unreadable file ends the program with a
    // usage error and a message.
    if (!options.logConfig.isEmpty() && !QFileInfo(options.logConfig).isReadable())
        return failure(QStringLiteral("cannot read the log configuration %1").arg(options.logConfig),
                       BridgeOptions::USAGE_EXIT_CODE);
    configureLogging(options);
    // The options are moved into the bridge and are not used here afterwards.
    m_bridge = std::make_unique<Bridge>(std::move(options));
    if (!m_bridge->start()) {
        // The reason is copied out before reset() destroys the bridge that holds it. m_bridge
        // stays null, so a later stop() does nothing.
        const QString reason = m_bridge->errorString();
        m_bridge.reset();
        return failure(reason, FAILURE_EXIT_CODE);
    }
    return RUNNING;
}

int BridgeProgram::stop() {
    // Without a successfully started bridge there is nothing to stop. The result is 0 in every
    // case.
    if (m_bridge)
        m_bridge->stop();
    return 0;
}

} // namespace quorix::Bridge
