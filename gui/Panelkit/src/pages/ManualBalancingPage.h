#ifndef PANELKIT_PAGES_MANUALBALANCINGPAGE_H
#define PANELKIT_PAGES_MANUALBALANCINGPAGE_H

#include "pages/ManualBalancingGuide.h"
#include "pages/PanelPage.h"

#include "manual_balancing/ManualBalancingStateEvent.h"
#include "manual_balancing/WeightPositions.h"
#include "manual_balancing/balancing/XYValues.h"
#include "rights/RightsManager.h"

#include <QPointer>
#include <QTimer>

#include <array>
#include <memory>

class QAbstractItemModel;
class QLabel;
class QListView;
class QListWidget;
class QProgressBar;
class QPushButton;
class QStandardItemModel;

namespace quorix::Application {
class Device;
class ManualBalancingApplication;
class ManualBalancingStorage;
} // namespace quorix::Application

namespace quorix::Panelkit {

class ManualBalancingPolarView;
class ManualBalancingSettingsPanel;
class UnitPageStack;
class WeightPositionsEditor;

// Page 6: guides the operator step by step through the current unit's manual balancing: what to do now,
// where the weights go, the measured vibration per plane, the commands, and what went wrong.
class PANELKIT_EXPORT ManualBalancingPage : public PanelPage {
    Q_OBJECT

public:
    static constexpr int Number = 6;
    static constexpr int PlaneCount = ManualBalancingGuide::PlaneCount;
    // Each placement row's plane (0 or 1) and its manual_balancing::WeightPosition (invalid for a plane
    // left as it is).
    static constexpr int PlaneRole = Qt::UserRole;
    static constexpr int PositionRole = Qt::UserRole + 1;
    // Changes are shown together, at most once per interval.
    static constexpr int RefreshIntervalMs = 50;
    // How long the settings may take to arrive before the page offers Retry.
    static constexpr int SettingsOverdueMs = 5000;

    explicit ManualBalancingPage(QWidget* parent = nullptr);
    ~ManualBalancingPage() override;

    QString title() const override;
    void clearPage() override;
    void saveViewState(Application::settings::QuorixSettings& settings) const override;
    void restoreViewState(const Application::settings::QuorixSettings& settings) override;

    const ManualBalancingGuide::Output& guide() const { return m_guide; }
    QAbstractItemModel* placements() const;
    // The banner's text; empty when hidden.
    QString message() const;
    // The manual-balancing state last shown; -1 outside manual balancing.
    int shownState() const { return m_lastState; }
    // How often the page has shown its values.
    int refreshCount() const { return m_refreshCount; }

protected:
    void attach() override;
    void detach() override;
    void currentDeviceChanged() override;
    void retranslateUi() override;

private:
    struct ActionButton {
        ManualBalancingGuide::Action action;
        QPushButton* button;
    };

    void bindDevice(Application::Device* device);
    void connectApplication(Application::ManualBalancingApplication* application, QObject* links);
    void connectStorage(Application::ManualBalancingStorage* storage, QObject* links);
    // The unit's manual balancing while it is connected and has a balancing function, else null.
    Application::ManualBalancingApplication* liveApplication() const;
    bool may(Application::RightsManager::Privilege privilege) const;

    void scheduleRefresh();
    void refresh();
    ManualBalancingGuide::Input guideInput(const Application::ManualBalancingApplication& application) const;
    void showGuide(const ManualBalancingGuide::Output& relevant);
    void showPlacements();
    void showEditor(const ManualBalancingGuide::Input& input);
    void showViews(const ManualBalancingGuide::Input& input);
    void showSettings(const Application::ManualBalancingStorage* storage);
    void showMessage();
    void watchSettings(const Application::ManualBalancingStorage& storage, int moduleState);
    void showNothing();
    // What the placements show per plane: the positions to fit after this step.
    manual_balancing::WeightPositions shownPositions(const ManualBalancingGuide::Input& input) const;

    void run(ManualBalancingGuide::Action action);
    void next();
    void confirmCancel();
    void switchModuleState(int state);
    void retry();
    void switchSettings(int id);
    void editSettings();
    // A command that returned false.
    void sent(bool result);
    void setNotice(const QString& notice);
    void storageFailed(const QString& what, const QString& reason);
    void stateRefused(manual_balancing::ManualBalancingStateEvent event);
    QString eventText(manual_balancing::ManualBalancingStateEvent event) const;

    QPointer<Application::Device> m_device;
    // Parent of every connection to the unit; deleting it drops them all.
    std::unique_ptr<QObject> m_deviceLinks;
    QMetaObject::Connection m_levelConnection;
    bool m_wasConnected = false;
    ManualBalancingGuide::Flow m_startedFlow = ManualBalancingGuide::NoFlow;
    int m_lastState = -1;
    ManualBalancingGuide::Output m_guide;
    QString m_notice;
    bool m_settingsChangeSent = false;
    // The storage has not synchronized within SettingsOverdueMs.
    bool m_settingsOverdue = false;
    QTimer m_settingsWatch;
    QTimer m_refreshTimer;
    int m_refreshCount = 0;
    // The newest X/Y values since the last refresh.
    bool m_hasNewXY = false;
    manual_balancing::balancing::XYValues m_newXY;
    // What the editor was last set to.
    int m_editorState = -1;
    manual_balancing::WeightPositions m_editorPositions;
    manual_balancing::Settings m_editorSettings;
    std::array<bool, PlaneCount> m_editorEditable{};
    bool m_settingsShown = true;

    UnitPageStack* m_stack;
    QLabel* m_title;
    QListWidget* m_steps;
    QLabel* m_instruction;
    QProgressBar* m_busy;
    QLabel* m_message;
    QPushButton* m_retryButton;
    QLabel* m_placementsHeader;
    QListView* m_placementView;
    QStandardItemModel* m_placementModel;
    WeightPositionsEditor* m_editor;
    QVector<ActionButton> m_actions;
    std::array<ManualBalancingPolarView*, PlaneCount> m_views{};
    QPushButton* m_settingsToggle;
    ManualBalancingSettingsPanel* m_settingsPanel;
};

} // namespace quorix::Panelkit

#endif
