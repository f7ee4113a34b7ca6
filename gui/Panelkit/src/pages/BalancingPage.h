#ifndef PANELKIT_PAGES_BALANCINGPAGE_H
#define PANELKIT_PAGES_BALANCINGPAGE_H

#include "pages/PanelPage.h"

#include "charts/UnbalanceFilter.h"

#include "QX5200Protocol/messages/Balancing/CSet.h"
#include "QX5200Protocol/messages/Balancing/CStatus.h"
#include "QX5200Protocol/messages/Balancing/CStrategyStat.h"
#include "QX5200Protocol/messages/Balancing/CUnbalance.h"
#include "QX5200Protocol/messages/Balancing/CXYValues.h"

#include <QElapsedTimer>
#include <QPointer>
#include <QTimer>

#include <array>
#include <memory>

class QGroupBox;
class QLabel;
class QListWidget;
class QPushButton;

namespace quorix::Application {
class BalancingApplication;
class Device;
} // namespace quorix::Application

namespace quorix::Panelkit {

class PolarPlot;
class TrendChart;
class UnitPageStack;

class MessageBar;
class SetNumberSpinBox;
class StaleValuesBar;

// Page 2: the current unit's balancing values in µm, its X/Y points smoothed as the unit smooths the
// unbalance, against the active set's tolerance circles, its status, the set in use and the automatic
// balancing run with its result.

class PANELKIT_EXPORT BalancingPage : public PanelPage {
    Q_OBJECT

public:
    static constexpr int Number = 2;
    static constexpr int PlaneCount = 2;
    // How long a set switch waits for the unit's answer.
    static constexpr int SetAnswerTimeoutMs = 5000;
    // How long a start or stop of automatic balancing waits for the unit's module state.
    static constexpr int RunAnswerTimeoutMs = 5000;
    // The unbalance trend: 10 minutes at up to 50 values a second per plane, its top (in 0.01 µm) a round
    // value above the active set's larger limit 2, DefaultTrendTop without one.
    static constexpr int TrendSeconds = 600;
    static constexpr int TrendCapacity = TrendSeconds * 50;
    static constexpr int DefaultTrendTop = 1000;

    // The human text of a module state, with its number: "Idle (0)".
    static QString moduleStateText(int state);
    // A run's result from its statistics and finalize reason (0 none, 1 success, 2 aborted, 3 error): the
    // outcome with the errors the statistics name, then each plane's start and final unbalance and the
    // duration, one a line.
    static QString runResultText(const common_messages::balancing::CStrategyStat& statistics,
                                 int finalizeReason);
    // Unbalance counts (0.01 µm) as "4.00 µm".
    static QString micrometreText(double counts);

    explicit BalancingPage(QWidget* parent = nullptr);
    ~BalancingPage() override;

    QString title() const override;
    void clearPage() override;

protected:
    void attach() override;
    void detach() override;
    void currentDeviceChanged() override;
    void retranslateUi() override;

private:
    void bindDevice(Application::Device* device);
    // The unit's balancing while it is connected, else null.
    Application::BalancingApplication* liveBalancing() const;
    void showState();
    void showRotationSpeed();
    void showUnbalance();
    // Every arrival adds a point to the trails, changed or not.
    void addXYValues(const common_messages::balancing::CXYValues& xy);
    void showModuleState();
    void showStatus();
    void showSet();
    void showToleranceCircles(const common_messages::balancing::CSet& set);
    void showAmplitudes();
    void addTrendValues(const common_messages::balancing::CUnbalance& unbalance);
    // Sets the trend's scale and limit lines; a new scale starts the trend afresh.
    void scaleTrend(int topCounts, const std::array<int, 4>& limits);
    void updateSwitchButton();
    void updateRunButtons();
    // Sends the module state for a start (or a stop) of automatic balancing.
    void requestRun(bool start);
    void followRun();
    void showRunResult(const common_messages::balancing::CStrategyStat& statistics);
    // Asks for confirmation, sends the switch and follows it to its outcome in the message bar.
    void switchSet();
    void setAnswered(const common_messages::balancing::CSet& set);
    // Shows the outcome of the pending switch and records it in the journal.
    void endSetSwitch(bool succeeded, const QString& text, const char* outcome);
    void updateManualBalancingButton();
    const QString& statusText(common_messages::balancing::CStatus::KeyIndex key);

    QPointer<Application::Device> m_device;
    // Parent of every connection to the unit; deleting it drops them all.
    std::unique_ptr<QObject> m_deviceLinks;
    QMetaObject::Connection m_levelConnection;
    // The shown text per status key, made on first use.
    std::array<QString, common_messages::balancing::CStatus::KEY_COUNT> m_statusTexts;

    UnitPageStack* m_stack;
    StaleValuesBar* m_staleBar;
    QGroupBox* m_valuesBox;
    QLabel* m_planeHeaders[PlaneCount];
    QLabel* m_rotationSpeedHeader;
    QLabel* m_unbalanceHeader;
    QLabel* m_systemControlHeader;
    QLabel* m_rotationSpeed[PlaneCount];
    QLabel* m_unbalance[PlaneCount];
    QLabel* m_systemControl[PlaneCount];
    QLabel* m_amplitudeHeader;
    QLabel* m_angleHeader;
    QLabel* m_amplitude[PlaneCount];
    QLabel* m_angle[PlaneCount];
    UnbalanceFilter m_filters[PlaneCount];
    QElapsedTimer m_clock;
    PolarPlot* m_polarPlot;
    TrendChart* m_trend;
    // The unbalance (0.01 µm) at the trend's full scale.
    int m_trendTop = DefaultTrendTop;
    QGroupBox* m_statusBox;
    QLabel* m_moduleStateHeader;
    QLabel* m_moduleState;
    QListWidget* m_statusList;
    QGroupBox* m_setBox;
    QLabel* m_setNumberHeader;
    QLabel* m_setNameHeader;
    QLabel* m_setNumber;
    QLabel* m_setName;
    SetNumberSpinBox* m_setSpin;
    QPushButton* m_switchSetButton;
    QPushButton* m_manualBalancingButton;
    MessageBar* m_messageBar;
    QGroupBox* m_runBox;
    QPushButton* m_startRunButton;
    QPushButton* m_stopRunButton;
    MessageBar* m_runBar;
    QLabel* m_runResult;
    // The module state last shown, to see a run begin and end.
    int m_shownModuleState = -1;
    // A start or stop was sent and the unit has not answered with the module state yet.
    bool m_runRequested = false;
    // The run the page saw start; its statistics become the outcome in the run bar.
    bool m_runSeen = false;
    QElapsedTimer m_runClock;
    QTimer m_runTicker;
    QTimer m_runAnswerTimer;
    // The set a switch was sent for; 0 when none is pending.
    int m_pendingSet = 0;
    QTimer m_setAnswerTimer;
};

} // namespace quorix::Panelkit

#endif
