/*
 * Declares the embeddable panel control that a host creates through the factory and drives by
 * calling slots by name. The slots answer with int result codes, and the build properties are
 * read-only values. Two slide-in panels, view selection and device settings, each follow the same
 * cycle. An init slot slides the panel open, a done slot slides it back, and a finished slot runs
 * when that panel's animation ends. Each panel's animation is tracked in its own QPointer, so the
 * pointer reads null once the animation object is deleted. While either panel is open, the scrim
 * lies beneath it. liveControls and nativeFilterInstalled are static, so every control in the
 * process shares them.
 */
#ifndef ORVA_ORVAOCX_H
#define ORVA_ORVAOCX_H

#include "OrvaClassIds.h"
#include "orva_export.h"

#include <QFrame>
#include <QPixmap>
#include <QPointer>
#include <QString>

#include <log4cxx/logger.h>

class QPropertyAnimation;
class QVBoxLayout;
class SlideInScrim;
class EnableActiveXEventFilter;

namespace quorix::Application {
class Application;
class ApplicationInterface;
class DeviceInterface;
} // namespace quorix::Application

namespace quorix::Panelkit {
class GuiController;
class ORVAWidget;
namespace configuration {
class AreaWidget;
class DeviceSettingsWidget;
class ViewSelectionWidget;
} // namespace configuration
} // namespace quorix::Panelkit

// The embeddable operator panel: a host creates it through the library's factory and drives it by
// slot names. It owns the application root and the panel's controller.
class ORVA_EXPORT OrvaOcx : public QFrame {
    Q_OBJECT
    Q_CLASSINFO("ClassID", ORVA_CLASS_ID)
    Q_CLASSINFO("InterfaceID", ORVA_INTERFACE_ID)
    Q_CLASSINFO("EventsID", ORVA_EVENTS_ID)
    Q_CLASSINFO("ToSuperClass", "OrvaOcx")
    Q_CLASSINFO("StockEvents", "no")
    Q_CLASSINFO("Insertable", "yes")
    Q_PROPERTY(int ApiVersion READ apiVersion)
    Q_PROPERTY(QString BuildDate READ buildDate)
    Q_PROPERTY(int BuildNumber READ buildNumber)
    Q_PROPERTY(QString Version READ version)

public:
    explicit OrvaOcx(QWidget* parent = nullptr);
    ~OrvaOcx() override;

    QSize sizeHint() const override;

    // These back the read-only properties of the same names. With the application root deleted,
    // the tests expect -1 for the numbers and an empty string for the texts.
    int apiVersion() const;
    QString buildDate() const;
    int buildNumber() const;
    QString version() const;

    // Controls alive in this process.
    static int liveControls();
    // The tests expect this to become true when the first control is made and false again once the
    // last one is destroyed.
    static bool nativeFilterInstalled();

public Q_SLOTS:
    // A value of 1 enables and 0 disables; both answer 1 on success. Enabling answers 0 when the
    // root refuses the configured path, and the control then stays disabled.
    int EnableActiveX(int val);
    // Answers -1 while disabled, -3 for a page outside the range (0 and 21 are refused), -4 for an
    // access level outside the range (4 and -1 are refused), -5 when the level does not hold, -6
    // for a page the level cannot see, and 1 on success.
    int ShowPage(int page, int accessLevel);
    int SelectLanguage(QString locale);
    // While enabled, the path and scope setters answer -1. A refused value answers 0 and keeps the
    // earlier value. A library file path is stored as its directory.
    QString orvaOcxPath();
    int setOrvaOcxPath(QString path);
    QString applicationScope();
    int setApplicationScope(QString scope);
    QPixmap takeScreenshot();

private Q_SLOTS:
    void viewSelectionInit();
    void viewSelectionDone();
    void viewSelectionAnimationFinished();
    void deviceSettingsInit();
    void deviceSettingsDone();
    void deviceSettingsAnimationFinished();
    quorix::Application::DeviceInterface* deviceInterface();
    quorix::Application::ApplicationInterface* applicationInterface();
    void onAccessLevelChanged();

protected:
    void keyPressEvent(QKeyEvent* event) override;
    void keyReleaseEvent(QKeyEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    void changeEvent(QEvent* event) override;

private:
    void log(const log4cxx::LevelPtr& level, const QString& text) const;
    bool enable();
    bool disable();
    void setupUi();
    void retranslateUi();
    void detectControlLibrary();
    // The animation is kept through a QPointer reference, so the caller's member reads null as
    // soon as the animation object is deleted.
    QPropertyAnimation* slide(QPointer<QPropertyAnimation>& animation, QWidget* panel, const QRect& from,
                              const QRect& to);
    static void stopAnimation(QPointer<QPropertyAnimation>& animation);
    // Slides a panel back to its strip; the animation's end hides it.
    template <typename SlidingPanel>
    void slideOut(SlidingPanel* panel, QPointer<QPropertyAnimation>& animation, const QRect& from,
                  const QRect& to, void (OrvaOcx::*done)(), void (OrvaOcx::*finished)());
    void endSlide(QPointer<QPropertyAnimation>& animation, QWidget* panel, void (OrvaOcx::*finished)());
    // At its closed position, a panel sits on the strip at the control's left edge, which the
    // tests see as 10 pixels wide at full height. Open, the view selection panel is 260 pixels
    // wide.
    QRect leftStrip() const;
    QRect rightStrip() const;
    QRect viewSelectionOpen() const;
    QRect deviceSettingsOpen() const;
    // The scrim lies beneath whichever slide-in panel is open; Escape or a press on it closes the panels.
    void coverForSlideIn(QWidget* panel);
    void closeSlideIns();
    void uncoverWhenNoSlideIn();

    const log4cxx::LoggerPtr m_logger;
    QVBoxLayout* m_layout = nullptr;
    quorix::Panelkit::ORVAWidget* m_orvaWidget = nullptr;
    QPointer<quorix::Panelkit::configuration::AreaWidget> m_leftArea;
    QPointer<quorix::Panelkit::configuration::ViewSelectionWidget> m_viewSelection;
    QPointer<quorix::Panelkit::configuration::DeviceSettingsWidget> m_deviceSettings;
    // Laid out when present; nothing creates them yet.
    QPointer<QWidget> m_rightArea;
    QPointer<QWidget> m_topArea;
    // A QPointer, so the control notices when the root is deleted from outside, as the tests do.
    QPointer<quorix::Application::Application> m_app;
    QPointer<quorix::Panelkit::GuiController> m_controller;
    bool m_uiEnabled = false;
    bool m_controlEnabled = false;
    bool m_useLog4cxx = false;
    QString m_scope;
    QString m_controlPath;
    EnableActiveXEventFilter* m_eventFilter = nullptr;
    QPointer<QPropertyAnimation> m_viewSelectionAnimation;
    QPointer<QPropertyAnimation> m_deviceSettingsAnimation;
    QPointer<SlideInScrim> m_scrim;
};

#endif
