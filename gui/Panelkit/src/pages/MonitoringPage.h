#ifndef PANELKIT_PAGES_MONITORINGPAGE_H
#define PANELKIT_PAGES_MONITORINGPAGE_H

#include "pages/PanelPage.h"

#include "QX5200Protocol/messages/DataMonitoring/CMeasurementData.h"
#include "QX5200Protocol/messages/common/Enums.h"

#include <QElapsedTimer>
#include <QPointer>
#include <QTimer>
#include <QVector>

#include <array>
#include <memory>

class QCheckBox;
class QComboBox;
class QGridLayout;
class QGroupBox;
class QLabel;
class QListWidget;
class QPushButton;

namespace common_messages::monitoring {
class CMonitoringSet;
}

namespace quorix::Application {
class DataMonitoringApplication;
class DataMonitoringModule;
class Device;
} // namespace quorix::Application

namespace quorix::Panelkit {

class MonitoringControl;
class StaleValuesBar;
class SupervisionExport;
class TrendChart;
class UnitPageStack;

// Page 3: one monitoring module of the current unit: its state and set, its AE and crash samples
// scrolling against the set's limits, its voltage channels and its errors.
class PANELKIT_EXPORT MonitoringPage : public PanelPage {
    Q_OBJECT

public:
    static constexpr int Number = 3;
    static constexpr int AETrace = 0;
    static constexpr int CrashTrace = 1;
    // Voltage channel n (0..3) is trace FirstVoltageTrace + n.
    static constexpr int FirstVoltageTrace = 2;
    static constexpr int AEChannelCount = 2;
    static constexpr int VoltageChannelCount = 4;
    static constexpr int TraceCount = FirstVoltageTrace + VoltageChannelCount;
    // The spans offered, in seconds; the longest sizes the chart's buffer.
    static constexpr std::array<int, 6> Spans = {10, 30, 60, 120, 300, 600};
    // The value scales offered, as the top in the chart's unit; 0 scales automatically.
    static constexpr std::array<int, 7> Scales = {0, 2000, 1000, 400, 200, 100, 50};
    static constexpr int MaxSamplesPerSecond = 1000;
    static constexpr int ScrollIntervalMs = 250;

    explicit MonitoringPage(QWidget* parent = nullptr);
    ~MonitoringPage() override;

    QString title() const override;
    void saveViewState(Application::settings::QuorixSettings& settings) const override;
    void restoreViewState(const Application::settings::QuorixSettings& settings) override;
    void clearPage() override;

    Application::Enums::MonitoringModule module() const;
    void setModule(Application::Enums::MonitoringModule module);
    // A percent of full scale in the chart's unit, twentieths of a percent.
    static int chartValue(double percent);
    // The unit's monitoring state in the current language.
    static QString stateText(int state);
    // Writes the chart to imagePath and its shown samples to the CSV file beside it; false with a
    // message box when that fails.
    bool exportView(const QString& imagePath);

protected:
    void attach() override;
    void detach() override;
    void currentDeviceChanged() override;
    void retranslateUi() override;

private:
    // Channel, amplification, limits, value, state.
    static constexpr int VoltageColumnCount = 5;
    struct VoltageRow {
        QLabel* name;
        QLabel* amplification;
        QLabel* limits;
        QLabel* value;
        QLabel* state;
    };

    void bindDevice(Application::Device* device);
    Application::DataMonitoringApplication* liveMonitoring() const;
    Application::DataMonitoringModule* liveModule() const;
    void showState();
    // The control of the shown module while the unit is connected, usable where the level may operate.
    void updateControl();
    void showStatus();
    void showSet();
    void showErrors();
    void showVoltageValues();
    void showLimitList();
    void addSamples(const common_messages::monitoring::CMeasurementData& data);
    void scroll();
    void setLimitLines(const common_messages::monitoring::CMonitoringSet& set);
    void showVoltageChannels(const common_messages::monitoring::CMonitoringSet* set);
    void selectSpan(int index);
    void resetView();
    void chooseExportFile();

    QPointer<Application::Device> m_device;
    // Parent of every connection to the unit; deleting it drops them all.
    std::unique_ptr<QObject> m_deviceLinks;
    QElapsedTimer m_clock;
    QTimer m_scrollTimer;
    // Per limit line, the limit's number (0 for the crash limit).
    QVector<int> m_limitNumbers;
    // The newest sample of each voltage channel, -1 before the first.
    std::array<int, VoltageChannelCount> m_voltageSamples;
    // Whether the module's active set uses each voltage channel.
    std::array<bool, VoltageChannelCount> m_voltageAvailable{};

    UnitPageStack* m_stack;
    StaleValuesBar* m_staleBar;
    QComboBox* m_moduleSelector;
    QComboBox* m_spanSelector;
    QComboBox* m_scaleSelector;
    QLabel* m_scaleHeader;
    QPushButton* m_pause;
    QPushButton* m_resetView;
    QPushButton* m_exportView;
    std::array<QCheckBox*, TraceCount> m_traceBoxes;
    QLabel* m_moduleHeader;
    QLabel* m_spanHeader;
    QLabel* m_stateHeader;
    QLabel* m_supervisionHeader;
    QLabel* m_setNumberHeader;
    QLabel* m_setNameHeader;
    QLabel* m_state;
    QLabel* m_supervision;
    QLabel* m_setNumber;
    QLabel* m_setName;
    MonitoringControl* m_control;
    SupervisionExport* m_export;
    QMetaObject::Connection m_levelConnection;
    TrendChart* m_chart;
    QGroupBox* m_limitBox;
    QListWidget* m_limitList;
    QGroupBox* m_voltageBox;
    QLabel* m_voltageHeaders[VoltageColumnCount];
    std::array<VoltageRow, VoltageChannelCount> m_voltageRows;
    QGroupBox* m_errorBox;
    QLabel* m_aeChannelHeaders[AEChannelCount];
    QLabel* m_aeChannelErrors[AEChannelCount];
    QLabel* m_systemControlHeader;
    QLabel* m_systemControl;
};

} // namespace quorix::Panelkit

#endif
