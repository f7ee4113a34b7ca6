/*
 * Main panel window: a header with the unit selector, connection state, alarm indicator, access
 * level and language button; a settings banner; a stack of pages; a footer of page buttons; and a
 * status bar. setGuiController ties the window to a controller by connecting to its signals and
 * those of its device manager and application, then hands the controller to the status bar, idle
 * logout, alarm indicator and every page. init must run once to create the pages; a controller set
 * before it is applied to them again. Page numbers start at PrivilegeTable::FirstPage and map to
 * stack index number minus FirstPage, and the access level decides which pages may be shown. The
 * update methods rebuild the header, footer and banner from the controller's current state.
 */
#include "widgets/ORVAWidget.h"

#include "core/GuiController.h"
#include "core/IdleLogout.h"
#include "core/OverlayDialogs.h"
#include "core/PrivilegeTable.h"
#include "core/UnitLinkState.h"
#include "device/DeviceManager.h"
#include "models/UnitListModel.h"
#include "pages/AccessLevelPage.h"
#include "pages/BalancingPage.h"
#include "pages/ManualBalancingPage.h"
#include "pages/MonitoringPage.h"
#include "pages/UnitLogPage.h"
#include "pages/UnitsPage.h"
#include "settings/QuorixSettings.h"
#include "widgets/AlarmIndicator.h"
#include "widgets/AlarmListDialog.h"
#include "widgets/PanelStatusBar.h"
#include "widgets/RightsDialog.h"

#include <QColor>
#include <QComboBox>
#include <QDir>
#include <QEvent>
#include <QFrame>
#include <QHBoxLayout>
#include <QLabel>
#include <QLocale>
#include <QPalette>
#include <QPushButton>
#include <QStackedWidget>
#include <QVBoxLayout>

namespace quorix::Panelkit {

namespace {
// A language in its own words, as the language button shows it.
QString languageName(const QString& translatorId) {
    // Languages with a fixed native name; any other identifier falls back to QLocale.
    static const struct {
        const char* language;
        const char* name;
    } names[] = {{"de", "Deutsch"}, {"en", "English"}, {"it", "Italiano"}, {"zh", "\u4e2d\u6587"}};
    // Only the part before the first underscore is compared, lowercased: "de_DE" becomes "de",
    // "zh_CN" becomes "zh".
    const QString language = translatorId.section(QLatin1Char('_'), 0, 0).toLower();
    for (const auto& entry : names) {
        if (language == QLatin1String(entry.language))
            return QString::fromUtf8(entry.name);
    }
    return QLocale(translatorId).nativeLanguageName();
}
} // namespace

using Application::Device;
using Application::DeviceManager;
using Application::RightsManager;

// buildHeader and buildFooter add their frames through layout(), so the vertical layout must exist
// before them; the resulting order from top to bottom is header, banner, pages, footer, status
// bar.
ORVAWidget::ORVAWidget(QWidget* parent)
    : QWidget(parent)
    , m_pages(new QStackedWidget(this))
    , m_statusBar(new PanelStatusBar(this))
    , m_idleLogout(new IdleLogout(this)) {
    m_pages->setObjectName(QStringLiteral("pageStack"));
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    buildHeader();
    layout->addWidget(m_banner);
    layout->addWidget(m_pages, 1);
    buildFooter();
    layout->addWidget(m_statusBar);
    m_statusBar->setIdleLogout(m_idleLogout);
    retranslateUi();
}

// Passing null disconnects the controller's signals and hands null to the status bar, idle logout,
// alarm indicator and pages before they are destroyed.
ORVAWidget::~ORVAWidget() {
    setGuiController(nullptr);
}

void ORVAWidget::buildHeader() {
    auto* header = new QFrame(this);
    header->setObjectName(QStringLiteral("header"));
    m_unitSelector = new QComboBox(header);
    m_unitSelector->setObjectName(QStringLiteral("unitSelector"));
    m_unitSelector->setSizeAdjustPolicy(QComboBox::AdjustToContents);
    m_connectionState = new QLabel(header);
    m_connectionState->setObjectName(QStringLiteral("connectionState"));
    // Ticks once a second so the "no data for N s" count keeps rising; updateHeader starts the
    // timer only while the current unit is silent.
    m_silenceTicker.setInterval(1000);
    connect(&m_silenceTicker, &QTimer::timeout, this, &ORVAWidget::updateHeader);
    m_accessLevel = new QLabel(header);
    m_accessLevel->setObjectName(QStringLiteral("accessLevel"));
    m_alarmIndicator = new AlarmIndicator(header);
    connect(m_alarmIndicator, &QPushButton::clicked, this, &ORVAWidget::showAlarmList);
    m_languageButton = new QPushButton(header);
    m_languageButton->setObjectName(QStringLiteral("languageButton"));
    m_languageButton->setFocusPolicy(Qt::NoFocus);
    auto* row = new QHBoxLayout(header);
    row->addWidget(m_unitSelector);
    row->addWidget(m_connectionState);
    row->addStretch();
    row->addWidget(m_alarmIndicator);
    row->addWidget(m_accessLevel);
    row->addWidget(m_languageButton);
    // layout() is the QVBoxLayout created in the constructor before this call, which is what makes
    // the cast hold.
    static_cast<QVBoxLayout*>(layout())->addWidget(header);

    m_banner = new QFrame(this);
    m_banner->setObjectName(QStringLiteral("settingsBanner"));
    m_banner->setFrameShape(QFrame::StyledPanel);
    m_bannerText = new QLabel(m_banner);
    m_bannerText->setObjectName(QStringLiteral("settingsBannerText"));
    m_bannerText->setWordWrap(true);
    m_bannerClose = new QPushButton(m_banner);
    m_bannerClose->setObjectName(QStringLiteral("settingsBannerClose"));
    auto* bannerRow = new QHBoxLayout(m_banner);
    bannerRow->addWidget(m_bannerText, 1);
    bannerRow->addWidget(m_bannerClose);
    // The banner stays hidden until updateBanner finds a note to show.
    m_banner->hide();

    // Choosing a unit connects it where the level may connect units; otherwise the header says it is not.
    connect(m_unitSelector, &QComboBox::activated, this, [this](int index) {
        if (!m_controller)
            return;
        // The item data is the device id that updateUnitSelector stored with each entry.
        m_controller->setCurrentDevice(m_unitSelector->itemData(index).toUInt());
        const QSharedPointer<Device> device = m_controller->currentDevice();
        // A connection is started only for a unit that is neither connected nor connecting, and
        // only at a level that has the ConnectUnits right.
        if (device && !device->isConnected() && !device->isConnecting() &&
            m_controller->can(RightsManager::ConnectUnits))
            device->activateDeviceConnection();
    });
    connect(m_languageButton, &QPushButton::clicked, this, [this] {
        if (m_controller && m_controller->applicationInterface() &&
            m_controller->can(RightsManager::SwitchLanguage))
            m_controller->applicationInterface()->switchToNextLanguage();
    });
    connect(m_bannerClose, &QPushButton::clicked, this, [this] {
        // Remembering the dismissed text keeps the banner hidden until its text changes, for
        // example when a new note is added.
        m_dismissedBanner = m_bannerText->text();
        m_banner->hide();
    });
}

void ORVAWidget::buildFooter() {
    auto* footer = new QFrame(this);
    footer->setObjectName(QStringLiteral("footer"));
    auto* row = new QHBoxLayout(footer);
    // One checkable button per page number; the button for a number sits at index number minus
    // FirstPage in m_pageButtons.
    for (int number = PrivilegeTable::FirstPage; number <= PrivilegeTable::LastPage; ++number) {
        auto* button = new QPushButton(footer);
        button->setObjectName(QStringLiteral("pageButton%1").arg(number));
        button->setFocusPolicy(Qt::NoFocus);
        button->setCheckable(true);
        // Clicking a checkable button toggles it even when switchPage refuses the page, so
        // updateFooter then sets the checked state back to match the page that is actually shown.
        connect(button, &QPushButton::clicked, this, [this, number] {
            switchPage(number);
            updateFooter();
        });
        row->addWidget(button);
        m_pageButtons.append(button);
    }
    static_cast<QVBoxLayout*>(layout())->addWidget(footer);
}

void ORVAWidget::setGuiController(GuiController* controller) {
    if (controller == m_controller)
        return;
    if (m_controller) {
        // Drops every connection from the old controller, its device manager and its application
        // to this widget, so their signals no longer reach it.
        disconnect(m_controller, nullptr, this, nullptr);
        if (m_controller->deviceInterface() && m_controller->deviceInterface()->deviceManager())
            disconnect(m_controller->deviceInterface()->deviceManager(), nullptr, this, nullptr);
        if (m_controller->application())
            disconnect(m_controller->application(), nullptr, this, nullptr);
    }
    m_controller = controller;
    // The write-failure note belongs to the previous controller's application, so it is cleared.
    m_settingsWriteFailed = false;
    m_statusBar->setController(controller);
    m_idleLogout->setController(controller);
    m_alarmIndicator->setAlarmCenter(controller ? controller->alarmCenter() : nullptr);
    // The alarm list was built for the previous controller; showAlarmList creates a new one on the
    // next request.
    delete m_alarmList;
    for (int index = 0; index < m_pages->count(); ++index)
        static_cast<PanelPage*>(m_pages->widget(index))->setController(controller);
    if (m_controller) {
        connect(m_controller, &GuiController::accessLevelChanged, this, &ORVAWidget::onAccessLevelChanged);
        connect(m_controller, &GuiController::currentDeviceChanged, this, &ORVAWidget::updateUnitSelector);
        connect(m_controller, &GuiController::pageRequested, this, &ORVAWidget::switchPage);
        if (DeviceManager* devices = m_controller->deviceInterface()
                                         ? m_controller->deviceInterface()->deviceManager()
                                         : nullptr) {
            connect(devices, &DeviceManager::devicesChanged, this, &ORVAWidget::updateUnitSelector);
            connect(devices, &DeviceManager::deviceConnectionStateChanged, this, &ORVAWidget::updateHeader);
        }
        if (m_controller->application()) {
            connect(m_controller->application(), &Application::Application::translationIdChanged, this,
                    &ORVAWidget::updateHeader);
            connect(m_controller->application(), &Application::Application::settingsWriteFailed, this,
                    [this] {
                        m_settingsWriteFailed = true;
                        updateBanner();
                    });
        }
        const auto* settings = m_controller->applicationInterface()
                                   ? m_controller->applicationInterface()->getSettings()
                                   : nullptr;
        // Each page restores its view state only when settings are available.
        for (int index = 0; settings && index < m_pages->count(); ++index)
            static_cast<PanelPage*>(m_pages->widget(index))->restoreViewState(*settings);
        const int idleMinutes = settings ? settings
                                               ->value(QString::fromLatin1(IdleLogout::SettingsGroup),
                                                       QString::fromLatin1(IdleLogout::SettingsKey), 0)
                                               .toInt()
                                         : 0;
        // The stored idle time is in minutes and is clamped to 0 through 1440 before conversion to
        // milliseconds: 15 becomes 900000, while a negative value or a missing key becomes 0.
        m_idleLogout->setIdleTime(qBound(0, idleMinutes, 24 * 60) * 60000);
        // Without settings the touch mode stays as it was.
        if (settings)
            setTouchMode(
                settings->value(QStringLiteral("Panelkit"), QStringLiteral("TouchMode"), false).toBool());
    }
    updateUnitSelector();
    updateFooter();
    updateBanner();
}

GuiController* ORVAWidget::guiController() const {
    return m_controller;
}

void ORVAWidget::init() {
    // Runs only once; once the pages exist, further calls do nothing.
    if (m_pages->count() > 0)
        return;
    // The order of this list fixes the page numbers: the first page is FirstPage, the next one is
    // FirstPage plus 1, and so on, which is the mapping page() uses.
    const QList<PanelPage*> pages{new UnitsPage(m_pages),       new BalancingPage(m_pages),
                                  new MonitoringPage(m_pages),  new UnitLogPage(m_pages),
                                  new AccessLevelPage(m_pages), new ManualBalancingPage(m_pages)};
    for (PanelPage* page : pages)
        m_pages->addWidget(page);
    // The pages built now follow the controller set before.
    GuiController* controller = m_controller;
    // Clearing the pointer defeats the same-controller early return in setGuiController, so the
    // new pages receive the controller and restore their view state.
    m_controller = nullptr;
    setGuiController(controller);
    retranslateUi();
}

void ORVAWidget::loadPage(quint16 page) {
    // An unknown page number falls back to FirstPage; unlike switchPage, there is no access-level
    // check here.
    showPage(PrivilegeTable::pageExists(page) ? page : PrivilegeTable::FirstPage);
}

bool ORVAWidget::switchPage(int page) {
    if (!m_controller || !PrivilegeTable::allowsPage(m_controller->currentAccessLevel(), page))
        return false;
    showPage(page);
    // Reports whether the requested page really became the shown one; when page() finds no widget
    // for the number, the stack stays as it was and false is returned.
    return currentPage() == page;
}

int ORVAWidget::currentPage() const {
    const auto* shown = qobject_cast<PanelPage*>(m_pages->currentWidget());
    // Returns 0 when no page is shown, for example before init has filled the stack.
    return shown ? shown->pageNumber() : 0;
}

PanelPage* ORVAWidget::page(int number) const {
    // Returns null for numbers the privilege table does not know and for numbers greater than the
    // count of built pages, so every number gives null before init.
    return PrivilegeTable::pageExists(number) && number <= m_pages->count()
               ? static_cast<PanelPage*>(m_pages->widget(number - PrivilegeTable::FirstPage))
               : nullptr;
}

void ORVAWidget::saveActualPage(bool all) {
    auto* settings = m_controller && m_controller->applicationInterface()
                         ? m_controller->applicationInterface()->getSettings()
                         : nullptr;
    if (!settings)
        return;
    for (int number = PrivilegeTable::FirstPage; number <= PrivilegeTable::LastPage; ++number) {
        PanelPage* shown = page(number);
        // With all set, every built page saves its view state; otherwise only the shown page does.
        if (shown && (all || number == currentPage()))
            shown->saveViewState(*settings);
    }
}

void ORVAWidget::clearActualPage() {
    if (PanelPage* shown = page(currentPage()))
        shown->clearPage();
}

// Only pages up to LastKeyedPage get a function key.
bool ORVAWidget::hasFunctionKey(int page) {
    return PrivilegeTable::pageExists(page) && page <= LastKeyedPage;
}

void ORVAWidget::pressFunctionKey(int key, bool autoRepeat) {
    if (autoRepeat || !m_controller)
        return;
    // F1 maps to FirstPage, F2 to the page after it, and so on, because Qt's function-key codes
    // are consecutive.
    const int number = key - Qt::Key_F1 + PrivilegeTable::FirstPage;
    if (hasFunctionKey(number)) {
        // The button looks pressed while the key is held, even if switchPage then refuses the
        // page; releaseFunctionKey lifts it again.
        m_pageButtons.at(number - PrivilegeTable::FirstPage)->setDown(true);
        switchPage(number);
        return;
    }
    // Reached only for keys that do not map to a keyed page: F6 starts a search, and F7 and F8
    // select the previous and next unit.
    switch (key) {
    case Qt::Key_F6:
        m_controller->searchNow();
        break;
    case Qt::Key_F7:
        m_controller->selectAdjacentDevice(-1);
        break;
    case Qt::Key_F8:
        m_controller->selectAdjacentDevice(1);
        break;
    default:
        break;
    }
}

void ORVAWidget::releaseFunctionKey(int key, bool autoRepeat) {
    const int number = key - Qt::Key_F1 + PrivilegeTable::FirstPage;
    // Auto-repeated releases are ignored, so the button stays pressed for as long as the key is
    // held.
    if (!autoRepeat && hasFunctionKey(number))
        m_pageButtons.at(number - PrivilegeTable::FirstPage)->setDown(false);
}

void ORVAWidget::handleRightsDialogRequest() {
    // Only one rights dialog is open at a time; a repeated request raises the dialog that is
    // already open.
    if (m_rightsDialog) {
        m_rightsDialog->raise();
        return;
    }
    m_rightsDialog = new RightsDialog(m_controller, this);
    m_rightsDialog->present();
}

void ORVAWidget::showAlarmList() {
    if (m_alarmList) {
        m_alarmList->raise();
        return;
    }
    m_alarmList = new AlarmListDialog(m_controller, this);
    // The dialog deletes itself when it is closed.
    m_alarmList->setAttribute(Qt::WA_DeleteOnClose);
    presentDialog(m_alarmList);
}

void ORVAWidget::changeEvent(QEvent* event) {
    if (event->type() == QEvent::LanguageChange)
        retranslateUi();
    QWidget::changeEvent(event);
}

void ORVAWidget::showPage(int number) {
    if (PanelPage* shown = page(number))
        m_pages->setCurrentWidget(shown);
    updateFooter();
}

void ORVAWidget::onAccessLevelChanged() {
    // If the new level forbids the shown page, the window falls back to FirstPage; with no page
    // shown, currentPage is 0 and nothing changes.
    if (m_controller && currentPage() != 0 &&
        !PrivilegeTable::allowsPage(m_controller->currentAccessLevel(), currentPage()))
        showPage(PrivilegeTable::FirstPage);
    updateHeader();
    updateFooter();
}

void ORVAWidget::updateUnitSelector() {
    const DeviceManager* devices = m_controller && m_controller->deviceInterface()
                                       ? m_controller->deviceInterface()->deviceManager()
                                       : nullptr;
    const QSharedPointer<Device> current = m_controller ? m_controller->currentDevice() : nullptr;
    // The list is rebuilt from scratch each time; every entry carries its link-state icon, its
    // name and IP text, and the device id as item data.
    m_unitSelector->clear();
    if (devices) {
        for (const QSharedPointer<Device>& device : devices->deviceList()) {
            const Scanlet::DeviceInfoPtr info = device->deviceInfo();
            m_unitSelector->addItem(
                UnitLinkState::icon(UnitLinkState::of(*device)),
                QStringLiteral("%1 (%2)").arg(device->deviceName(),
                                              info ? info->getDeviceIP().toString() : QString()),
                device->deviceId());
            if (device == current)
                m_unitSelector->setCurrentIndex(m_unitSelector->count() - 1);
        }
    }
    // With no current unit nothing is selected, so the combo box shows its placeholder text.
    if (!current)
        m_unitSelector->setCurrentIndex(-1);
    // The previous unit's alive signal is disconnected before the current unit's signal is
    // connected, so only the selected unit refreshes the header.
    disconnect(m_currentAlive);
    if (current)
        m_currentAlive =
            connect(current.data(), &Device::aliveConnectionStateChanged, this, &ORVAWidget::updateHeader);
    updateHeader();
}

void ORVAWidget::updateHeader() {
    const QSharedPointer<Device> current = m_controller ? m_controller->currentDevice() : nullptr;
    m_unitSelector->setPlaceholderText(tr("No unit"));
    // "connected" only while data flows: a connected unit whose keep-alive broke shows its silence.
    const Device::CONNECT_STATE state = current ? current->getConnectState() : Device::eDisconnected_initial;
    const UnitLinkState::State link = current ? UnitLinkState::of(*current) : UnitLinkState::NotConnected;
    const bool silent = link == UnitLinkState::NoData;
    // When link is NoData a current unit exists, because without one link is NotConnected.
    if (silent)
        m_connectionState->setText(tr("no data for %1 s").arg(current->silentSeconds()));
    else
        m_connectionState->setText(current ? UnitListModel::stateText(state) : QString());
    const QColor stateColour = current ? UnitLinkState::colour(link) : QColor();
    // in touch mode the state stands out as white on its colour
    m_connectionState->setAutoFillBackground(m_touchMode && stateColour.isValid());
    if (current && m_unitSelector->currentIndex() >= 0)
        m_unitSelector->setItemIcon(m_unitSelector->currentIndex(), UnitLinkState::icon(link));
    QPalette statePalette = palette();
    if (stateColour.isValid() && m_touchMode) {
        // The state colour is darkened by factor 115 under white text; outside touch mode the
        // colour is used for the text itself.
        statePalette.setColor(QPalette::Window, stateColour.darker(115));
        statePalette.setColor(QPalette::WindowText, Qt::white);
    } else if (stateColour.isValid()) {
        statePalette.setColor(QPalette::WindowText, stateColour);
    }
    m_connectionState->setPalette(statePalette);
    // The timer runs only while the unit is silent, so the silence count updates every second and
    // the ticking stops once data flows again.
    if (silent != m_silenceTicker.isActive()) {
        if (silent)
            m_silenceTicker.start();
        else
            m_silenceTicker.stop();
    }
    const RightsManager* rights = m_controller ? m_controller->rightsManager() : nullptr;
    m_accessLevel->setText(rights ? rights->accessLevelName(m_controller->currentAccessLevel()) : QString());
    const Application::ApplicationInterface* app =
        m_controller ? m_controller->applicationInterface() : nullptr;
    m_languageButton->setText(app ? languageName(app->currentTranslatorId()) : QString());
    m_languageButton->setToolTip(tr("Switch language"));
    // The button is enabled only when the level has the SwitchLanguage right.
    m_languageButton->setEnabled(app && m_controller->can(RightsManager::SwitchLanguage));
}

void ORVAWidget::updateFooter() {
    const int shown = currentPage();
    const RightsManager::AccessLevel level =
        m_controller ? m_controller->currentAccessLevel() : RightsManager::INVALID_LEVEL;
    for (int index = 0; index < m_pageButtons.size(); ++index) {
        const int number = index + PrivilegeTable::FirstPage;
        QPushButton* button = m_pageButtons.at(index);
        button->setChecked(number == shown);
        button->setEnabled(PrivilegeTable::allowsPage(level, number));
    }
}

void ORVAWidget::updateBanner() {
    const auto* settings = m_controller && m_controller->applicationInterface()
                               ? m_controller->applicationInterface()->getSettings()
                               : nullptr;
    const Application::Application* app = m_controller ? m_controller->application() : nullptr;
    QStringList notes;
    const QString recovered = settings ? settings->recoveredFileName() : QString();
    // There is one note for each problem: a settings file that was recovered, a users' settings
    // folder in use, and a failed write. The notes are joined line by line into the banner text.
    if (!recovered.isEmpty())
        notes.append(
            tr("The settings file could not be read. It was kept as %1; default settings are in use.")
                .arg(recovered));
    if (app && !app->usersSettingsFolder().isEmpty())
        notes.append(
            tr("The settings folder of the installation cannot be written; your settings are kept in %1.")
                .arg(QDir::toNativeSeparators(app->usersSettingsFolder())));
    if (m_settingsWriteFailed && settings)
        notes.append(tr("The settings could not be written to %1; changes are lost when the panel closes.")
                         .arg(QDir::toNativeSeparators(settings->fileName())));
    const QString text = notes.join(QLatin1Char('\n'));
    m_bannerText->setText(text);
    // The banner is shown only when there is some note and its text differs from the one last
    // dismissed.
    m_banner->setVisible(!text.isEmpty() && text != m_dismissedBanner);
}

void ORVAWidget::setTouchMode(bool on) {
    // The early return keeps m_normalFont from being overwritten with the enlarged font on a
    // repeated call.
    if (on == m_touchMode)
        return;
    m_touchMode = on;
    if (on) {
        m_normalFont = font();
        QFont larger = m_normalFont;
        // Fonts set in pixels report a point size of -1, so their pixel size is scaled instead: 10
        // pt becomes 12.5 pt, and 16 px becomes 20 px.
        if (larger.pointSizeF() > 0)
            larger.setPointSizeF(larger.pointSizeF() * 1.25);
        else
            larger.setPixelSize(qRound(larger.pixelSize() * 1.25));
        setFont(larger);
        // This style sheet gives every button, combo box, line edit and spin box under this widget
        // at least TouchTargetHeight pixels of height; clearing it when touch mode is off removes
        // that minimum again.
        setStyleSheet(QStringLiteral("QPushButton, QComboBox, QLineEdit, QSpinBox, QDoubleSpinBox "
                                     "{ min-height: %1px; }")
                          .arg(TouchTargetHeight));
    } else {
        setFont(m_normalFont);
        setStyleSheet(QString());
    }
    m_connectionState->setMargin(on ? 4 : 0);
    updateHeader();
}

void ORVAWidget::retranslateUi() {
    for (int index = 0; index < m_pageButtons.size(); ++index) {
        const int number = index + PrivilegeTable::FirstPage;
        const PanelPage* shown = page(number);
        const QString title = shown ? shown->title() : QString();
        m_pageButtons.at(index)->setText(
            hasFunctionKey(number) ? QStringLiteral("F%1 %2").arg(index + 1).arg(title) : title);
    }
    m_bannerClose->setText(tr("Close"));
    m_statusBar->retranslateUi();
    // The banner and header texts are built with tr, so both are rebuilt in the new language.
    updateBanner();
    updateHeader();
}

} // namespace quorix::Panelkit
