/*
 * A Qt frame that embeds the ORVA panel as a control. Construction creates the application root
 * and the GUI controller, and EnableActiveX switches between disabled and enabled. The page widget
 * is built on the first enable, and every enable rebuilds the left edge area and view selection,
 * which disable deletes. Path and scope setters work only while disabled and reach the root at
 * enable time, while page and language calls require the enabled state. Edge strips open slide-in
 * panels animated above a scrim, and a static count of live controls shares one native event
 * filter among all instances.
 */
#include "OrvaOcx.h"

#include "EnableActiveXEventFilter.h"
#include "OrvaNativeEventFilter.h"
#include "SlideInScrim.h"

#include "configuration/AreaWidget.h"
#include "configuration/DeviceSettingsWidget.h"
#include "configuration/ViewSelectionWidget.h"
#include "core/Application.h"
#include "core/BuildInfo.h"
#include "core/GuiController.h"
#include "core/OverlayDialogs.h"
#include "rights/RightsManager.h"
#include "widgets/ORVAWidget.h"

#include "logtap/Log4CxxPrintWrapper.h"

#include <QApplication>
#include <QDebug>
#include <QDir>
#include <QFileInfo>
#include <QIcon>
#include <QKeyEvent>
#include <QPropertyAnimation>
#include <QStyle>
#include <QStyleFactory>
#include <QVBoxLayout>

#include <dlfcn.h>

using log4cxx::Level;
using quorix::Application::RightsManager;

namespace {

// Pixel sizes for the edge strips and the opened panels; the view selection opens 260 wide, but
// resize lays it out 170 wide.
constexpr int stripWidth = 10;
constexpr int viewSelectionWidth = 260;
constexpr int viewSelectionLayoutWidth = 170;
constexpr int deviceSettingsWidth = 450;
constexpr int slideDurationMs = 300;

// Process-wide state shared by all controls: the first one constructed installs nativeFilter, and
// the last one destroyed removes it.
int liveControlCount = 0;
OrvaNativeEventFilter* nativeFilter = nullptr;
// Captured once, by the first destructor that runs, and restored by every later enable.
QString savedStyleName;

const QString enableFirst =
    QStringLiteral("control needs to be enabled first - please call EnableActiveX(1) first!");
const QString disableFirst =
    QStringLiteral("control needs to be disabled - please call EnableActiveX(0) first or "
                   "do this before calling EnableActiveX(1)!");

// Relies on Qt::Key_F1 to Qt::Key_F8 being consecutive enum values, so the range check covers
// exactly eight keys.
bool isFunctionKey(int key) {
    return key >= Qt::Key_F1 && key <= Qt::Key_F8;
}

} // namespace

OrvaOcx::OrvaOcx(QWidget* parent)
    : QFrame(parent)
    , m_logger(log4cxx::Logger::getLogger("OrvaOcx")) {
    // Created first so enable and disable always have a filter; it is installed on the application
    // at the end of construction.
    m_eventFilter = new EnableActiveXEventFilter(this);
    log(Level::getDebug(), QStringLiteral("OrvaOcx constructor start"));
    m_scope = QLatin1String("");
    quorix::Panelkit::useQX5WOverlayDialogs(false);
    // Only the first live control installs the shared native filter; the matching decrement is in
    // the destructor.
    if (++liveControlCount == 1) {
        nativeFilter = new OrvaNativeEventFilter;
        QCoreApplication::instance()->installNativeEventFilter(nativeFilter);
    }
    // Runs before the root exists while the control is still disabled, so setOrvaOcxPath accepts
    // the library directory as m_controlPath.
    detectControlLibrary();
    m_app = new quorix::Application::Application(this);
    m_controller = new quorix::Panelkit::GuiController(m_app, this);
    // Options and a leading scope on the host's command line reach the root.
    m_app->setCommandLineParams(QCoreApplication::arguments());
    m_scope = m_app->getScope().isEmpty() ? QLatin1String("") : m_app->getScope();
    // Installed on the whole application so that input to the control is held back while it is not
    // enabled.
    QCoreApplication::instance()->installEventFilter(m_eventFilter);
    log(Level::getDebug(), QStringLiteral("OrvaOcx constructor end"));
}

OrvaOcx::~OrvaOcx() {
    log(Level::getDebug(), QStringLiteral("destructor begin"));
    delete m_viewSelection;
    delete m_deviceSettings;
    stopAnimation(m_viewSelectionAnimation);
    stopAnimation(m_deviceSettingsAnimation);
    // The page widget is detached from the controller before the controller is shut down and
    // deleted below, and the controller goes before the application it was created with.
    if (m_layout) {
        if (m_orvaWidget) {
            log(Level::getDebug(), QStringLiteral("... clearing page"));
            m_orvaWidget->clearActualPage();
            m_orvaWidget->setGuiController(nullptr);
        }
        log(Level::getDebug(), QStringLiteral("... deleting UI"));
        delete std::exchange(m_orvaWidget, nullptr);
        delete std::exchange(m_layout, nullptr);
    }
    if (m_controller) {
        log(Level::getDebug(), QStringLiteral("... shutting down GuiController"));
        m_controller->done();
        log(Level::getDebug(), QStringLiteral("... deleting GuiController"));
        delete m_controller;
    }
    if (m_app) {
        log(Level::getDebug(), QStringLiteral("... shutting down Application"));
        m_app->done();
        log(Level::getDebug(), QStringLiteral("... deleting Application"));
        delete m_app;
    }
    // From here on, log writes to qDebug.
    m_useLog4cxx = false;
    // The current style name is stored only if none was stored yet, then WindowsXP is set when the
    // style factory offers it; a later enable puts the stored style back.
    if (savedStyleName.isEmpty() && QApplication::style())
        savedStyleName = QApplication::style()->name();
    if (QStyleFactory::keys().contains(QStringLiteral("WindowsXP")))
        QApplication::setStyle(QStringLiteral("WindowsXP"));
    QCoreApplication::instance()->removeEventFilter(m_eventFilter);
    // The last control removes and deletes the shared native filter and resets the pointer, so the
    // next control constructed installs a new one.
    if (--liveControlCount == 0) {
        QCoreApplication::instance()->removeNativeEventFilter(nativeFilter);
        delete std::exchange(nativeFilter, nullptr);
    }
    log(Level::getDebug(), QStringLiteral("destructor end"));
}

int OrvaOcx::liveControls() {
    return liveControlCount;
}

bool OrvaOcx::nativeFilterInstalled() {
    return nativeFilter != nullptr;
}

// Until enable sets m_useLog4cxx and after the destructor clears it, messages go to qDebug instead
// of log4cxx.
void OrvaOcx::log(const log4cxx::LevelPtr& level, const QString& text) const {
    if (m_useLog4cxx)
        log4cxx::Log4CxxPrintWrapper::print(m_logger, level, text);
    else
        qDebug().noquote() << text;
}

// Finds the shared object that contains this code by calling dladdr on one of its own functions,
// and uses that object's directory as the control path.
void OrvaOcx::detectControlLibrary() {
    // The root directory variable takes precedence over the library's own directory.
    if (!qEnvironmentVariable("QUORIX_ORVA_ROOT_DIR").isEmpty())
        return;
    Dl_info info{};
    // dladdr returns 0 when the address lies in no loaded object.
    if (dladdr(reinterpret_cast<void*>(&OrvaOcx::liveControls), &info) == 0 || !info.dli_fname)
        return;
    const QString library = QFileInfo(QString::fromLocal8Bit(info.dli_fname)).absoluteFilePath();
    if (!QFileInfo::exists(library))
        return;
    log(Level::getDebug(), QStringLiteral("detected control library in %1").arg(library));
    setOrvaOcxPath(QFileInfo(library).absolutePath());
}

QSize OrvaOcx::sizeHint() const {
    return {20, 20};
}

// Build information reads as -1 or empty when there is no application root.
int OrvaOcx::apiVersion() const {
    return m_app ? m_app->buildInfo()->apiVersion() : -1;
}

QString OrvaOcx::buildDate() const {
    return m_app ? m_app->buildInfo()->buildDate() : QString();
}

int OrvaOcx::buildNumber() const {
    return m_app ? m_app->buildInfo()->buildNumber() : -1;
}

QString OrvaOcx::version() const {
    return m_app ? m_app->buildInfo()->version() : QString();
}

// Every call disables first, so EnableActiveX(1) on an enabled control rebuilds its enabled state;
// the result is 1 for success and 0 for failure in either direction.
int OrvaOcx::EnableActiveX(int val) {
    log(Level::getDebug(), QStringLiteral("EnableActiveX(%1) called").arg(val));
    const bool disabled = disable();
    if (val != 0) {
        const bool enabled = enable();
        log(Level::getDebug(),
            QStringLiteral("EnableActiveX(%1) => enable finished (result: %2)").arg(val).arg(int(enabled)));
        return enabled ? 1 : 0;
    }
    log(Level::getDebug(),
        QStringLiteral("EnableActiveX(%1) => disable finished (result: %2)").arg(val).arg(int(disabled)));
    return disabled ? 1 : 0;
}

bool OrvaOcx::enable() {
    // A root that refuses its path or scope leaves the control disabled.
    if (m_app && !m_app->resetPathAndScope(m_controlPath, m_scope)) {
        log(Level::getError(), QStringLiteral("application root refused path \"%1\" and scope \"%2\"")
                                   .arg(m_controlPath, m_scope));
        return false;
    }
    // The filter stays in Enabling, still holding back input, until setEnabled at the end; view
    // selection and device settings refuse to open meanwhile.
    m_eventFilter->beginEnabling();
    m_useLog4cxx = true;
    stopAnimation(m_viewSelectionAnimation);
    stopAnimation(m_deviceSettingsAnimation);
    if (!m_orvaWidget)
        setupUi();
    // Restores the style that an earlier control's destructor stored.
    if (!savedStyleName.isEmpty())
        QApplication::setStyle(savedStyleName);
    activateWindow();
    m_orvaWidget->setGuiController(m_controller);
    m_orvaWidget->init();
    if (m_controller)
        m_controller->init(false);

    // The left area and view selection are created anew on every enable, because disable deletes
    // both.
    m_leftArea = new quorix::Panelkit::configuration::AreaWidget(
        this, quorix::Panelkit::configuration::AreaWidget::Left);
    m_leftArea->hide();
    m_viewSelection = new quorix::Panelkit::configuration::ViewSelectionWidget(this, m_controller);
    m_viewSelection->hide();
    m_leftArea->setGeometry(leftStrip());
    connect(m_leftArea, &quorix::Panelkit::configuration::AreaWidget::selected, this,
            &OrvaOcx::viewSelectionInit);
    m_leftArea->installEventFilter(m_eventFilter);
    if (m_controller)
        connect(m_controller, &quorix::Panelkit::GuiController::accessLevelChanged, this,
                &OrvaOcx::onAccessLevelChanged);
    // The strip shows only while the current access level grants ViewSelection;
    // onAccessLevelChanged keeps this up to date.
    m_leftArea->setVisible(m_controller && m_controller->can(RightsManager::ViewSelection));
    m_leftArea->raise();
    m_orvaWidget->loadPage(1);
    m_uiEnabled = true;
    m_controlEnabled = true;
    m_eventFilter->setEnabled();
    return true;
}

// Each step checks its pointer, so disabling a control that was never enabled only resets the
// filter and the flags; it always returns true.
bool OrvaOcx::disable() {
    // Input is held back first, before any of the UI is taken down.
    m_eventFilter->setDisabled();
    if (m_orvaWidget)
        m_orvaWidget->saveActualPage(false);
    if (m_leftArea) {
        m_leftArea->hide();
        disconnect(m_leftArea, &quorix::Panelkit::configuration::AreaWidget::selected, this,
                   &OrvaOcx::viewSelectionInit);
        m_leftArea->removeEventFilter(m_eventFilter);
        m_leftArea->close();
        delete m_leftArea;
    }
    if (m_viewSelection) {
        m_viewSelection->hide();
        m_viewSelection->close();
        delete m_viewSelection;
    }
    if (m_scrim)
        m_scrim->hide();
    // Settings are saved while the page widget still holds its controller; the widget is detached
    // right after.
    if (m_app)
        m_app->saveSettings();
    if (m_orvaWidget) {
        m_orvaWidget->clearActualPage();
        m_orvaWidget->setGuiController(nullptr);
    }
    if (m_controller)
        disconnect(m_controller, &quorix::Panelkit::GuiController::accessLevelChanged, this,
                   &OrvaOcx::onAccessLevelChanged);
    m_uiEnabled = false;
    m_controlEnabled = false;
    // Gives up activation only if this control's window holds it.
    if (QApplication::activeWindow() == window())
        QApplication::setActiveWindow(nullptr);
    return true;
}

// Runs only when m_orvaWidget is still null, that is on the first enable; the page widget fills
// the frame without margins or spacing.
void OrvaOcx::setupUi() {
    if (objectName().isEmpty())
        setObjectName(QStringLiteral("OrvaOcxClass"));
    resize(996, 863);
    setMinimumSize(200, 200);
    setCursor(Qt::ArrowCursor);
    setMouseTracking(true);
    setFocusPolicy(Qt::StrongFocus);
    setWindowIcon(QIcon(QStringLiteral(":/OrvaOcx/Resources/OrvaOcx.ico")));
    m_layout = new QVBoxLayout(this);
    m_layout->setObjectName(QStringLiteral("verticalLayout"));
    m_layout->setSpacing(0);
    m_layout->setContentsMargins(0, 0, 0, 0);
    m_orvaWidget = new quorix::Panelkit::ORVAWidget(this);
    m_orvaWidget->setObjectName(QStringLiteral("m_ORVAWidget"));
    m_orvaWidget->setCursor(Qt::ArrowCursor);
    m_orvaWidget->setMouseTracking(true);
    m_orvaWidget->setFocusPolicy(Qt::StrongFocus);
    m_layout->addWidget(m_orvaWidget);
    retranslateUi();
}

void OrvaOcx::retranslateUi() {
    setWindowTitle(QCoreApplication::translate("OrvaOcxClass", "OrvaOcx"));
}

// The title is translated again on a language change only while enabled.
void OrvaOcx::changeEvent(QEvent* event) {
    if (event->type() == QEvent::LanguageChange && m_uiEnabled)
        retranslateUi();
    QFrame::changeEvent(event);
}

// Returns 1 on success, or the code of the first failed check: -1 not enabled, -2 no page widget,
// -3 page outside 1..20, -4 unsupported access level, -5 level not set, -6 page not shown.
int OrvaOcx::ShowPage(int page, int accessLevel) {
    log(Level::getDebug(),
        QStringLiteral("ShowPage(page=%1, accessLevel=%2) called").arg(page).arg(accessLevel));
    if (!m_controlEnabled) {
        log(Level::getError(), enableFirst);
        return -1;
    }
    if (!m_orvaWidget) {
        log(Level::getError(),
            QStringLiteral("an unexpected error occured (orva widget seems to be uninitialized!)"));
        return -2;
    }
    if (page < 1 || page > 20) {
        log(Level::getError(), QStringLiteral("page must be in range [1..20]"));
        return -3;
    }
    if (accessLevel < RightsManager::OBSERVER || accessLevel > RightsManager::ADMINISTRATOR) {
        log(Level::getError(),
            QStringLiteral("access level is not supported - supported values are: 0: Observer, "
                           "1: Operator, 2: Expert, 3: Administrator"));
        return -4;
    }
    RightsManager* rights = m_app ? m_app->rightsManager() : nullptr;
    if (!m_controller || !rights) {
        log(Level::getError(), QStringLiteral("could not change access level"));
        return -5;
    }
    // The previous level is kept so that a failed page switch can put it back.
    const RightsManager::AccessLevel previous = m_controller->currentAccessLevel();
    rights->setAccessLevel(RightsManager::AccessLevel(accessLevel));
    // Reading the level back through the controller catches a rights manager that refused the
    // change.
    if (m_controller->currentAccessLevel() != accessLevel) {
        log(Level::getError(), QStringLiteral("could not change access level"));
        return -5;
    }
    m_orvaWidget->switchPage(page);
    // For example, ShowPage(3, 2) with a page widget that stays on page 1 logs an error, restores
    // the previous level and returns -6.
    if (m_orvaWidget->currentPage() == page)
        return 1;
    log(Level::getError(), QStringLiteral("could not change current page"));
    rights->setAccessLevel(previous);
    return -6;
}

// Returns -1 when disabled, 0 when there is no root or the root rejects the locale, and 1
// otherwise.
int OrvaOcx::SelectLanguage(QString locale) {
    log(Level::getDebug(), QStringLiteral("SelectLanguage(%1) called").arg(locale));
    if (!m_controlEnabled) {
        log(Level::getError(), enableFirst);
        return -1;
    }
    if (!m_app)
        return 0;
    return m_app->setTranslationLanguage(locale) ? 1 : 0;
}

// While disabled, an explicitly set path is reported; otherwise, or while enabled, the result is
// the root's application directory.
QString OrvaOcx::orvaOcxPath() {
    if (!m_controlEnabled && !m_controlPath.isEmpty())
        return m_controlPath;
    return m_app ? m_app->applicationRootDir() : QString();
}

// Returns -1 while enabled, 0 for a path that does not exist, and 1 otherwise; an empty path
// clears the stored one.
int OrvaOcx::setOrvaOcxPath(QString path) {
    log(Level::getDebug(), QStringLiteral("setOrvaOcxPath(%1) called").arg(path));
    if (m_controlEnabled) {
        log(Level::getError(), disableFirst);
        return -1;
    }
    if (path.isEmpty()) {
        m_controlPath.clear();
        log(Level::getInfo(), QStringLiteral("reset orva ocx path"));
        return 1;
    }
    const QFileInfo info(path);
    if (!info.exists()) {
        log(Level::getError(),
            QStringLiteral(
                "path to ORVA control does not exist - please provide the path where the registered "
                "control is located so that configuration files, assets and dlls can be loaded "
                "correctly"));
        return 0;
    }
    // A file path is reduced to its directory, so /x/y/control.so is stored as /x/y.
    m_controlPath = QDir::cleanPath(info.isDir() ? path : info.absolutePath());
    log(Level::getInfo(), QStringLiteral("orva ocx path has been set to %1").arg(m_controlPath));
    return 1;
}

QString OrvaOcx::applicationScope() {
    return m_scope;
}

// Returns -1 while enabled, 0 when the scope is refused and m_scope is kept, and 1 when the scope
// is stored for the next enable.
int OrvaOcx::setApplicationScope(QString scope) {
    log(Level::getDebug(), QStringLiteral("setApplicationScope(%1) called").arg(scope));
    if (m_controlEnabled) {
        log(Level::getError(), disableFirst);
        return -1;
    }
    // Refused here as the root would refuse it, so the caller learns it now and not at EnableActiveX.
    if (!quorix::Application::Application::isValidScope(scope)) {
        log(Level::getWarn(),
            QStringLiteral("invalid scope \"%1\" refused - scope stays \"%2\"").arg(scope, m_scope));
        return 0;
    }
    m_scope = scope;
    log(Level::getInfo(), QStringLiteral("application scope has been set to \"%1\"").arg(scope));
    return 1;
}

QPixmap OrvaOcx::takeScreenshot() {
    log(Level::getDebug(), QStringLiteral("takeScreenshot() called"));
    return grab();
}

quorix::Application::DeviceInterface* OrvaOcx::deviceInterface() {
    return m_controller ? m_controller->deviceInterface() : nullptr;
}

quorix::Application::ApplicationInterface* OrvaOcx::applicationInterface() {
    return m_controller ? m_controller->applicationInterface() : nullptr;
}

// Shows or hides the left strip again whenever the access level changes.
void OrvaOcx::onAccessLevelChanged() {
    if (m_leftArea)
        m_leftArea->setVisible(m_controller && m_controller->can(RightsManager::ViewSelection));
}

void OrvaOcx::keyPressEvent(QKeyEvent* event) {
    if (!m_uiEnabled) {
        QFrame::keyPressEvent(event);
        return;
    }
    log(Level::getDebug(), QStringLiteral("keyPressEvent received (key code: %1, modifiers: %2, text: %3)")
                               .arg(event->key())
                               .arg(int(event->modifiers()))
                               .arg(event->text()));
    // While the scrim shows, Escape closes the open slide-ins before any other key handling.
    if (event->key() == Qt::Key_Escape && m_scrim && m_scrim->isVisible()) {
        event->accept();
        closeSlideIns();
        return;
    }
    // Only Ctrl, Shift and Alt count; other modifiers, such as the keypad flag, are ignored.
    const Qt::KeyboardModifiers modifiers =
        event->modifiers() & (Qt::ControlModifier | Qt::ShiftModifier | Qt::AltModifier);
    const int key = event->key();
    // L and R are consumed even when the modifiers do not match, so they never reach the base
    // class; they act only with Ctrl or Ctrl+Shift.
    if (key == Qt::Key_L || key == Qt::Key_R) {
        event->accept();
        if (modifiers != Qt::ControlModifier && modifiers != (Qt::ControlModifier | Qt::ShiftModifier))
            return;
        if (key == Qt::Key_L) {
            // Switching the language also requires the SwitchLanguage right.
            if (m_controller && m_app && m_controller->can(RightsManager::SwitchLanguage))
                m_app->switchToNextLanguage();
        } else if (m_orvaWidget) {
            m_orvaWidget->handleRightsDialogRequest();
        }
        return;
    }
    // F1 to F8 go to the page widget only when unmodified, without text and not merged into a
    // multi-count event; auto-repeats are forwarded with their flag.
    if (isFunctionKey(key) && modifiers == Qt::NoModifier && event->text().isEmpty() && event->count() == 1 &&
        m_orvaWidget) {
        m_orvaWidget->pressFunctionKey(key, event->isAutoRepeat());
        event->accept();
        return;
    }
    QFrame::keyPressEvent(event);
}

void OrvaOcx::keyReleaseEvent(QKeyEvent* event) {
    if (!m_uiEnabled) {
        QFrame::keyReleaseEvent(event);
        return;
    }
    log(Level::getDebug(), QStringLiteral("keyReleaseEvent received (key code: %1, modifiers: %2, text: %3)")
                               .arg(event->key())
                               .arg(int(event->modifiers()))
                               .arg(event->text()));
    // Releases of F1 to F8 are consumed and forwarded whatever the modifiers, even when the
    // matching press was not forwarded.
    if (isFunctionKey(event->key())) {
        if (m_orvaWidget)
            m_orvaWidget->releaseFunctionKey(event->key(), event->isAutoRepeat());
        event->accept();
        return;
    }
    QFrame::keyReleaseEvent(event);
}

// Edge strips are 10 pixels wide and span the full height; at width 996, the right strip covers x
// 986 to 995.
QRect OrvaOcx::leftStrip() const {
    return {0, 0, stripWidth, height()};
}

QRect OrvaOcx::rightStrip() const {
    return {width() - stripWidth, 0, stripWidth, height()};
}

QRect OrvaOcx::viewSelectionOpen() const {
    return {0, 0, viewSelectionWidth, height()};
}

QRect OrvaOcx::deviceSettingsOpen() const {
    return {width() - deviceSettingsWidth, 0, deviceSettingsWidth, height()};
}

// Panels, strips and scrim follow the new size only while enabled; the view selection is set 170
// wide here, not to its 260-wide open geometry.
void OrvaOcx::resizeEvent(QResizeEvent* event) {
    QFrame::resizeEvent(event);
    if (!m_uiEnabled)
        return;
    if (m_viewSelection)
        m_viewSelection->setGeometry(0, 0, viewSelectionLayoutWidth, height());
    if (m_deviceSettings)
        m_deviceSettings->setGeometry(deviceSettingsOpen());
    if (m_leftArea)
        m_leftArea->setGeometry(leftStrip());
    if (m_rightArea)
        m_rightArea->setGeometry(rightStrip());
    if (m_topArea)
        m_topArea->setGeometry(0, 0, width(), stripWidth);
    if (m_scrim)
        m_scrim->setGeometry(rect());
}

// Deleting through the QPointer clears it, so the next slide creates a fresh animation.
void OrvaOcx::stopAnimation(QPointer<QPropertyAnimation>& animation) {
    if (!animation)
        return;
    animation->stop();
    delete animation;
}

// Reuses the existing animation, restarting it from from to to; a new one is parented to this
// frame and lives as long as the control.
QPropertyAnimation* OrvaOcx::slide(QPointer<QPropertyAnimation>& animation, QWidget* panel, const QRect& from,
                                   const QRect& to) {
    if (!animation)
        animation = new QPropertyAnimation(panel, "geometry", this);
    animation->stop();
    animation->setDuration(slideDurationMs);
    animation->setStartValue(from);
    animation->setEndValue(to);
    animation->start();
    return animation;
}

// Disconnecting done first stops repeated selectionDone signals from calling it again during the
// slide-out; UniqueConnection keeps a reused animation from getting finished connected twice.
template <typename SlidingPanel>
void OrvaOcx::slideOut(SlidingPanel* panel, QPointer<QPropertyAnimation>& animation, const QRect& from,
                       const QRect& to, void (OrvaOcx::*done)(), void (OrvaOcx::*finished)()) {
    disconnect(panel, &SlidingPanel::selectionDone, this, done);
    connect(slide(animation, panel, from, to), &QPropertyAnimation::finished, this, finished,
            Qt::UniqueConnection);
}

// Uses deleteLater rather than delete because this runs from the animation's own finished signal;
// afterwards the panel is hidden and the scrim goes once no panel is open.
void OrvaOcx::endSlide(QPointer<QPropertyAnimation>& animation, QWidget* panel, void (OrvaOcx::*finished)()) {
    if (animation) {
        disconnect(animation, &QPropertyAnimation::finished, this, finished);
        animation->deleteLater();
        animation.clear();
    }
    if (panel)
        panel->hide();
    uncoverWhenNoSlideIn();
}

// The scrim is created once, and pressing it closes all slide-ins; raising the scrim and then the
// panel puts the panel on top with the scrim just below.
void OrvaOcx::coverForSlideIn(QWidget* panel) {
    if (!m_scrim) {
        m_scrim = new SlideInScrim(this);
        connect(m_scrim, &SlideInScrim::pressed, this, &OrvaOcx::closeSlideIns);
    }
    m_scrim->setGeometry(rect());
    m_scrim->show();
    m_scrim->raise();
    panel->raise();
}

void OrvaOcx::closeSlideIns() {
    // A panel already on its way back keeps its animation.
    const auto closing = [](const QPointer<QPropertyAnimation>& animation, const QRect& strip) {
        // A panel counts as closing while its animation is running toward its edge strip; such a
        // panel is left to finish.
        return animation && animation->state() == QAbstractAnimation::Running &&
               animation->endValue().toRect() == strip;
    };
    if (m_viewSelection && m_viewSelection->isVisible() && !closing(m_viewSelectionAnimation, leftStrip()))
        viewSelectionDone();
    if (m_deviceSettings && m_deviceSettings->isVisible() &&
        !closing(m_deviceSettingsAnimation, rightStrip()))
        deviceSettingsDone();
}

void OrvaOcx::uncoverWhenNoSlideIn() {
    const bool open = (m_viewSelection && m_viewSelection->isVisible()) ||
                      (m_deviceSettings && m_deviceSettings->isVisible());
    if (m_scrim && !open)
        m_scrim->hide();
}

// Opens only when enabled, past Enabling and while the panel is hidden, so selecting the strip
// again while the panel is open does nothing.
void OrvaOcx::viewSelectionInit() {
    if (!m_uiEnabled || m_eventFilter->state() <= EnableActiveXEventFilter::Enabling || !m_viewSelection ||
        !m_viewSelection->isHidden())
        return;
    connect(m_viewSelection, &quorix::Panelkit::configuration::ViewSelectionWidget::selectionDone, this,
            &OrvaOcx::viewSelectionDone, Qt::UniqueConnection);
    m_viewSelection->show();
    coverForSlideIn(m_viewSelection);
    slide(m_viewSelectionAnimation, m_viewSelection, leftStrip(), viewSelectionOpen());
}

// Ignored while disabled; otherwise slides the panel from its open geometry back to its strip.
void OrvaOcx::viewSelectionDone() {
    if (m_uiEnabled && m_viewSelection)
        slideOut(m_viewSelection.data(), m_viewSelectionAnimation, viewSelectionOpen(), leftStrip(),
                 &OrvaOcx::viewSelectionDone, &OrvaOcx::viewSelectionAnimationFinished);
}

void OrvaOcx::viewSelectionAnimationFinished() {
    endSlide(m_viewSelectionAnimation, m_viewSelection, &OrvaOcx::viewSelectionAnimationFinished);
}

void OrvaOcx::deviceSettingsInit() {
    if (!m_uiEnabled || m_eventFilter->state() <= EnableActiveXEventFilter::Enabling)
        return;
    // The device settings panel is created on its first opening, unlike the view selection, which
    // enable creates.
    if (!m_deviceSettings) {
        m_deviceSettings = new quorix::Panelkit::configuration::DeviceSettingsWidget(this, m_controller);
        m_deviceSettings->hide();
    }
    if (!m_deviceSettings->isHidden())
        return;
    // Queued, so deviceSettingsDone runs from the event loop after the emitting call has returned;
    // UniqueConnection avoids duplicate connections across reopenings.
    connect(m_deviceSettings, &quorix::Panelkit::configuration::DeviceSettingsWidget::selectionDone, this,
            &OrvaOcx::deviceSettingsDone, Qt::ConnectionType(Qt::QueuedConnection | Qt::UniqueConnection));
    m_deviceSettings->show();
    coverForSlideIn(m_deviceSettings);
    slide(m_deviceSettingsAnimation, m_deviceSettings, rightStrip(), deviceSettingsOpen());
}

void OrvaOcx::deviceSettingsDone() {
    if (m_uiEnabled && m_deviceSettings)
        slideOut(m_deviceSettings.data(), m_deviceSettingsAnimation, deviceSettingsOpen(), rightStrip(),
                 &OrvaOcx::deviceSettingsDone, &OrvaOcx::deviceSettingsAnimationFinished);
}

void OrvaOcx::deviceSettingsAnimationFinished() {
    endSlide(m_deviceSettingsAnimation, m_deviceSettings, &OrvaOcx::deviceSettingsAnimationFinished);
}
