// quorix-panel: the operator panel control in a window of its own, driven by its slot names.
#include "ControlDriver.h"
#include "PanelCommandLine.h"
#include "UserApplicationRoot.h"

#include "programsupport/TerminationSignalWatcher.h"

#include <QApplication>
#include <QCloseEvent>
#include <QFile>
#include <QFileInfo>
#include <QScreen>
#include <QTimer>
#include <QVBoxLayout>
#include <QVariantMap>
#include <QWidget>

#include <cstdio>

namespace {

constexpr int exitRefused = 3;
constexpr int exitUsage = 2;
constexpr int exitFailed = 1;

// Closing the window disables and destroys the control before the window goes.
class PanelWindow : public QWidget {
public:
    explicit PanelWindow(ControlDriver& driver)
        : m_driver(driver) {}

protected:
    void closeEvent(QCloseEvent* event) override {
        m_driver.shutDown();
        event->accept();
    }

private:
    ControlDriver& m_driver;
};

int fail(int code, const QString& message) {
    std::fprintf(stderr, "quorix-panel: %s\n", qPrintable(message));
    return code;
}

// Offscreen, a picture keeps the control's own size; on a screen the window fits the available area, up
// to 1280 x 900, and is maximised on a smaller screen. Full screen takes the whole screen.
void showFitted(QWidget& window, const QSize& controlSize, bool fullscreen) {
    if (fullscreen) {
        // without a window manager, the state alone changes nothing
        if (window.screen())
            window.setGeometry(window.screen()->geometry());
        window.showFullScreen();
        return;
    }
    if (QGuiApplication::platformName() == QLatin1String("offscreen")) {
        window.resize(controlSize.expandedTo(QSize(200, 200)));
        window.show();
        return;
    }
    const QSize largest(1280, 900);
    const QRect available = window.screen() ? window.screen()->availableGeometry() : QRect();
    if (available.width() >= largest.width() && available.height() >= largest.height()) {
        window.resize(largest);
        window.move(available.center() - QPoint(largest.width() / 2, largest.height() / 2));
        window.show();
    } else {
        // without a window manager, maximising alone changes nothing
        window.setGeometry(available);
        window.showMaximized();
    }
}

int printVersion(const QString& library) {
    ControlDriver driver;
    QVariantMap information;
    if (!driver.loadLibrary(library))
        return fail(exitUsage, driver.errorString());
    if (!driver.readBuildInformation(information))
        return fail(exitFailed, driver.errorString());
    std::printf("Version %s (build %d, %s, API %d)\n", qPrintable(information.value("Version").toString()),
                information.value("BuildNumber").toInt(),
                qPrintable(information.value("BuildDate").toString()),
                information.value("ApiVersion").toInt());
    return 0;
}

} // namespace

int main(int argc, char* argv[]) {
    PanelCommandLine commandLine;
    {
        // Options first, so that help, version and option errors need no display.
        const QCoreApplication options(argc, argv);
        QCoreApplication::setApplicationName(QStringLiteral("quorix-panel"));
        if (!commandLine.parse(QCoreApplication::arguments()))
            return fail(exitUsage, commandLine.errorString() + QStringLiteral(" (see --help)"));
        if (commandLine.helpRequested()) {
            std::printf("%s", qPrintable(commandLine.helpText()));
            return 0;
        }
        if (commandLine.version)
            return printVersion(commandLine.library);

        // An installed root is read-only for users: their settings then live in a root of their own, which
        // the control takes from the environment, with the installation's root.
        QString root = commandLine.path.value_or(qEnvironmentVariable("QUORIX_ORVA_ROOT_DIR"));
        if (root.isEmpty()) {
            const QString installedRoot = QFileInfo(commandLine.library).absolutePath();
            UserApplicationRoot userRoot(installedRoot);
            if (!userRoot.prepare())
                return fail(exitFailed, userRoot.errorString());
            root = userRoot.path();
            if (userRoot.isUsersOwn()) {
                qputenv("QUORIX_ORVA_ROOT_DIR", QFile::encodeName(root));
                // so that the control says where the settings are
                qputenv("QUORIX_ORVA_INSTALLED_ROOT_DIR", QFile::encodeName(installedRoot));
            }
        }
        if (commandLine.verbose)
            std::printf("application root: %s\n", qPrintable(root));
    }

    QApplication app(argc, argv);
    QApplication::setApplicationName(QStringLiteral("quorix-panel"));

    ControlDriver driver;
    PanelWindow window(driver);
    auto* layout = new QVBoxLayout(&window);
    layout->setContentsMargins(0, 0, 0, 0);
    if (!driver.load(commandLine.library, &window))
        return fail(exitUsage, driver.errorString());
    layout->addWidget(driver.control());

    bool allAccepted = true;
    if (commandLine.path)
        allAccepted &= driver.call("setOrvaOcxPath", *commandLine.path);
    if (commandLine.scope)
        allAccepted &= driver.call("setApplicationScope", *commandLine.scope);
    if (commandLine.enable)
        allAccepted &= driver.call("EnableActiveX", 1);
    if (commandLine.language)
        allAccepted &= driver.call("SelectLanguage", *commandLine.language);
    if (commandLine.page)
        allAccepted &= driver.call("ShowPage", *commandLine.page, *commandLine.level);
    // A driver whose call was refused has nothing to show.
    if (!allAccepted) {
        driver.shutDown();
        return exitRefused;
    }

    // SIGINT and SIGTERM close the window as the user does, so the control saves its view state.
    const quorix::ProgramSupport::TerminationSignalWatcher termination;
    QObject::connect(&termination, &quorix::ProgramSupport::TerminationSignalWatcher::terminationRequested,
                     &window, &QWidget::close);
    window.setWindowTitle(QStringLiteral("Quorix operator panel"));
    showFitted(window, driver.control()->size(), commandLine.fullscreen);

    if (commandLine.screenshot.isEmpty())
        return app.exec();
    QTimer::singleShot(commandLine.waitMs, &app, [&] {
        if (!driver.saveScreenshot(commandLine.screenshot)) {
            fail(exitFailed, driver.errorString());
            app.exit(exitFailed);
            return;
        }
        app.exit(0);
    });
    const int code = app.exec();
    driver.shutDown();
    return code;
}
