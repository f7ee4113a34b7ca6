// configtool: finds the QX5200 units of the local networks and configures them.
#include "ConfigtoolCommandLine.h"
#include "ConfigtoolTranslations.h"
#include "LogConfigurationLocator.h"
#include "MainWindow.h"

#include <logtap/Log4CxxPrintWrapper.h>
#include <programsupport/Version.h>

#include <log4cxx/basicconfigurator.h>
#include <log4cxx/consoleappender.h>
#include <log4cxx/logger.h>
#include <log4cxx/patternlayout.h>
#include <log4cxx/xml/domconfigurator.h>

#include <QApplication>
#include <QDir>
#include <QLocale>
#include <QTimer>

#include <clocale>
#include <cstdio>

namespace {

// 2 for a bad command line, 1 for a screenshot that could not be saved.
constexpr int exitUsage = 2;
constexpr int exitFailed = 1;

using quorix::DeviceConfigurator::ConfigtoolCommandLine;

// Created on the first call and then reused.
const log4cxx::LoggerPtr& logger() {
    static const log4cxx::LoggerPtr instance = log4cxx::Logger::getLogger("quorix.DeviceConfigurator.Main");
    return instance;
}

// Without a configuration file, only warnings and worse go to standard error, and the notice about
// it is itself logged as a warning so that it passes that level.
void configureLogging() {
    const quorix::DeviceConfigurator::LogConfigurationLocator locator(QDir::currentPath(),
                                                                      QCoreApplication::applicationDirPath());
    const QString path = locator.locate();
    if (!path.isEmpty()) {
        // The info message that follows shows only if the loaded configuration lets it through.
        log4cxx::xml::DOMConfigurator::configure(path.toStdString());
        log4cxx::Log4CxxPrintWrapper::print(logger(), log4cxx::Level::getInfo(), "log configuration: %s",
                                            qPrintable(path));
        return;
    }
    auto layout =
        std::make_shared<log4cxx::PatternLayout>(LOG4CXX_STR("%d{yyyy-MM-dd HH:mm:ss.SSS} %-5p %c - %m%n"));
    log4cxx::BasicConfigurator::configure(
        std::make_shared<log4cxx::ConsoleAppender>(layout, log4cxx::ConsoleAppender::getSystemErr()));
    log4cxx::Logger::getRootLogger()->setLevel(log4cxx::Level::getWarn());
    log4cxx::Log4CxxPrintWrapper::print(logger(), log4cxx::Level::getWarn(),
                                        "no log configuration found (looked for %s) - logging warnings to "
                                        "standard error",
                                        qPrintable(locator.candidates().join(QStringLiteral(", "))));
}

void installTranslations(QApplication& application, const QString& id) {
    quorix::DeviceConfigurator::ConfigtoolTranslations translations;
    // A missing catalogue only logs a warning; the program goes on with whatever text is
    // installed.
    if (!translations.install(&application, id))
        log4cxx::Log4CxxPrintWrapper::print(logger(), log4cxx::Level::getWarn(), "language %s: %s",
                                            qPrintable(id), qPrintable(translations.errorString()));
    log4cxx::Log4CxxPrintWrapper::print(logger(), log4cxx::Level::getDebug(), "language: %s", qPrintable(id));
}

// Saves the window's picture once the start-up search has ended and the wait has passed, then quits.
void scheduleScreenshot(quorix::DeviceConfigurator::MainWindow& window, const QString& file, int waitMs) {
    // Parented to the window, so it goes away with it.
    auto* waited = new QTimer(&window);
    waited->setSingleShot(true);
    // Connected to both the timer and the configurator's state changes, so it acts on whichever
    // comes last: it returns while the wait is running or a search is still going on.
    const auto grabWhenDue = [&window, waited, file] {
        using quorix::Configlet::DeviceConfigurator;
        if (waited->isActive() || window.configurator().state() == DeviceConfigurator::SEARCHING)
            return;
        const bool saved = window.grab().save(file);
        if (!saved)
            std::fprintf(stderr, "configtool: could not save the screenshot to %s\n", qPrintable(file));
        // The exit status is 0 when the picture was saved, 1 otherwise.
        QCoreApplication::exit(saved ? 0 : exitFailed);
    };
    QObject::connect(waited, &QTimer::timeout, &window, grabWhenDue);
    QObject::connect(&window.configurator(),
                     qOverload<>(&quorix::Configlet::DeviceConfigurator::stateChanged), &window, grabWhenDue);
    // Never shorter than the start-up search delay plus 1 ms, so --wait 0 cannot grab the window
    // before that search has started.
    waited->start(std::max(waitMs, quorix::DeviceConfigurator::MainWindow::startUpSearchDelayMs + 1));
}

} // namespace

int main(int argc, char* argv[]) {
    // Declared outside the block so the parsed options outlive the temporary QCoreApplication.
    ConfigtoolCommandLine commandLine;
    {
        // Options first, so that help, version and option errors need no display.
        const QCoreApplication options(argc, argv);
        // A bad option exits with 2 before any window or display is needed.
        if (!commandLine.parse(QCoreApplication::arguments())) {
            std::fprintf(stderr, "configtool: %s (see configtool --help)\n",
                         qPrintable(commandLine.errorString()));
            return exitUsage;
        }
        if (commandLine.helpRequested()) {
            std::printf("%s", qPrintable(commandLine.helpText()));
            return 0;
        }
        if (commandLine.versionRequested()) {
            std::printf("%s\n", qPrintable(ConfigtoolCommandLine::versionText()));
            return 0;
        }
    }
    // Set before QApplication exists because the platform plugin is chosen when it is constructed;
    // this lets the screenshot run without a display.
    if (!commandLine.screenshot().isEmpty())
        qputenv("QT_QPA_PLATFORM", "offscreen");

    QApplication application(argc, argv);
    QApplication::setApplicationName(QStringLiteral("configtool"));
    QApplication::setApplicationVersion(QLatin1String(quorix::ProgramSupport::VERSION));
    QApplication::setOrganizationName(QStringLiteral("Quorix"));
    QGuiApplication::setDesktopFileName(QStringLiteral("quorix-configtool"));
    // QApplication applies the environment's locale to the C library, and this resets only the
    // number format so C number text keeps "." as the decimal point.
    std::setlocale(LC_NUMERIC, "C");
    // Registers the built-in resources, among them the ":/i18n/" catalogues that
    // installTranslations() loads.
    Q_INIT_RESOURCE(configtool);

    // Before the configurator's finder exists, and winning over the environment.
    if (!commandLine.interfaces().isEmpty())
        qputenv("QUORIX_DISCOVERY_INTERFACES", commandLine.interfaces().toLocal8Bit());
    // Runs after QApplication exists because applicationDirPath() needs the application object.
    configureLogging();
    // An explicit --language wins; otherwise the first desktop language that has a catalogue is
    // used, or en_us.
    installTranslations(application, commandLine.language().isEmpty()
                                         ? ConfigtoolCommandLine::languageFor(QLocale::system().uiLanguages())
                                         : commandLine.language());

    quorix::DeviceConfigurator::MainWindow window;
    window.show();
    // Scheduled after show() so that the window being grabbed is already shown.
    if (!commandLine.screenshot().isEmpty())
        scheduleScreenshot(window, commandLine.screenshot(), commandLine.waitMs());
    return application.exec();
}
