#ifndef PANELKIT_WIDGETS_ORVAWIDGET_H
#define PANELKIT_WIDGETS_ORVAWIDGET_H

#include "panelkit/panelkit_export.h"

#include <QFont>
#include <QMetaObject>
#include <QPointer>
#include <QTimer>
#include <QWidget>

class QComboBox;
class QFrame;
class QLabel;
class QPushButton;
class QStackedWidget;

namespace quorix::Panelkit {

class AlarmIndicator;
class AlarmListDialog;
class GuiController;
class IdleLogout;
class PanelPage;
class PanelStatusBar;
class RightsDialog;

// The panel's main widget: a header (current unit, its connection state with the silence of a unit
// that sends no data, the access level, the language), the page stack, and a footer with one button per page
// (F1 to F5 for pages 1 to 5).
class PANELKIT_EXPORT ORVAWidget : public QWidget {
    Q_OBJECT

public:
    // The pages F1 to F5 show; later pages have a footer button but no key.
    static constexpr int LastKeyedPage = 5;

    explicit ORVAWidget(QWidget* parent = nullptr);
    ~ORVAWidget() override;

    // Null detaches every page.
    void setGuiController(GuiController* controller);
    GuiController* guiController() const;
    // Builds the pages once.
    void init();

    // Shows an existing page without a privilege check; any other number shows page 1.
    void loadPage(quint16 page);
    // Shows the page when it exists and the current level holds its privilege.
    bool switchPage(int page);
    // The page shown, 0 when none.
    int currentPage() const;
    PanelPage* page(int number) const;

    // Writes the view state of the current page, or of every page, to "Page<n>/View1".
    void saveActualPage(bool all);
    // The current page lets go of its unit and shows nothing.
    void clearActualPage();

    // F1 to F5 show pages 1 to 5, F6 searches, F7 and F8 select the previous and next unit; an
    // auto-repeated press does nothing.
    void pressFunctionKey(int key, bool autoRepeat);
    void releaseFunctionKey(int key, bool autoRepeat);
    // Opens the dialog that sets the access level with a password.
    void handleRightsDialogRequest();
    // Opens the alarm list over the panel.
    void showAlarmList();

    // For touch screens: buttons and inputs at least 44 px high, the font 1.25 times its size and the
    // header's connection state in high contrast. The setting "Panelkit/TouchMode" turns it on.
    void setTouchMode(bool on);
    bool touchMode() const { return m_touchMode; }
    static constexpr int TouchTargetHeight = 44;

protected:
    void changeEvent(QEvent* event) override;

private:
    static bool hasFunctionKey(int page);
    void buildHeader();
    void buildFooter();
    void showPage(int number);
    void onAccessLevelChanged();
    void updateUnitSelector();
    void updateHeader();
    void updateFooter();
    void updateBanner();
    void retranslateUi();

    QPointer<GuiController> m_controller;
    QStackedWidget* m_pages = nullptr;
    PanelStatusBar* m_statusBar = nullptr;
    IdleLogout* m_idleLogout = nullptr;
    QComboBox* m_unitSelector = nullptr;
    QLabel* m_connectionState = nullptr;
    // The current unit's keep-alive, followed for the header; the ticker counts the seconds of silence.
    QMetaObject::Connection m_currentAlive;
    QTimer m_silenceTicker;
    QLabel* m_accessLevel = nullptr;
    QPushButton* m_languageButton = nullptr;
    QFrame* m_banner = nullptr;
    QLabel* m_bannerText = nullptr;
    QPushButton* m_bannerClose = nullptr;
    QList<QPushButton*> m_pageButtons;
    QPointer<RightsDialog> m_rightsDialog;
    AlarmIndicator* m_alarmIndicator = nullptr;
    QPointer<AlarmListDialog> m_alarmList;
    bool m_touchMode = false;
    // The font before touch mode enlarged it.
    QFont m_normalFont;
    // The text of the banner the user closed; it stays closed until its text changes.
    QString m_dismissedBanner;
    // A write of the settings failed since the controller was set.
    bool m_settingsWriteFailed = false;
};

} // namespace quorix::Panelkit

#endif
