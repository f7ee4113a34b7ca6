#ifndef PANELKIT_TESTS_PANELTESTROOT_H
#define PANELKIT_TESTS_PANELTESTROOT_H

#include "QX5200Protocol/messages/common/Enums.h"
#include "core/Application.h"
#include "core/GuiController.h"
#include "rights/RightsManager.h"
#include "settings/QuorixSettings.h"
#include "widgets/ORVAWidget.h"

#include "testsupport/TemporaryApplicationRoot.h"

#include <QSettings>

#include <memory>

// An application root in a temporary directory with the staged catalogues, and on it a root object, a
// controller and the panel's main widget, built in the order the control builds them.
class PanelTestRoot {
public:
    ~PanelTestRoot() {
        if (widget)
            widget->setGuiController(nullptr);
        widget.reset();
        if (controller)
            controller->done();
        controller.reset();
        if (app)
            app->done();
        app.reset();
    }

    // Once per test program: the meta types and file formats the root needs, user settings kept apart.
    static bool prepareProcess(const QString& nativeSettingsDir) {
        QSettings::setPath(QSettings::NativeFormat, QSettings::UserScope, nativeSettingsDir);
        return quorix::Application::Enums::registerMetaTypes() &&
               quorix::Application::RightsManager::registerMetaTypes() &&
               quorix::Application::settings::QuorixSettings::registerCustomQSettingsFileFormats();
    }

    QString path() const { return m_root.path(); }
    QString filePath(const QString& name) const { return m_root.filePath(name); }
    // The root log's lines of one logger, each as "LEVEL message".
    QStringList logLines(const QString& logger) const { return m_root.logLines(logger); }

    bool start() {
        if (!m_root.isValid())
            return false;
        app = std::make_unique<quorix::Application::Application>();
        // The tests read English texts; German is the root's default.
        if (!app->init(path(), QString()) || !app->setTranslationLanguage(QStringLiteral("en_us")))
            return false;
        controller = std::make_unique<quorix::Panelkit::GuiController>(app.get());
        widget = std::make_unique<quorix::Panelkit::ORVAWidget>();
        widget->resize(996, 863);
        widget->setGuiController(controller.get());
        widget->init();
        if (!controller->init(false))
            return false;
        widget->loadPage(1);
        return true;
    }

    quorix::Application::RightsManager* rights() const { return app->rightsManager(); }

    std::unique_ptr<quorix::Application::Application> app;
    std::unique_ptr<quorix::Panelkit::GuiController> controller;
    std::unique_ptr<quorix::Panelkit::ORVAWidget> widget;

private:
    quorix::testsupport::TemporaryApplicationRoot m_root{QStringLiteral(QUORIX_STAGED_ROOT)};
};

#endif
