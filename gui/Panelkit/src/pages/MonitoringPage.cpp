/*
 * Shows live data monitoring for the current unit: a header with module, state and active set, a
 * scrolling trend chart with an AE trace, a crash trace and four voltage traces, and panels for
 * limits, voltage channels and error flags. bindDevice() hooks the device's monitoring signals to
 * refresh handlers through a per-device context object. showState() is the central refresh: it
 * picks message or content, starts or stops the scroll timer, then redraws status, set, errors and
 * voltage values. Incoming measurement samples go to the chart at once, while the voltage readouts
 * update on each scroll tick.
 */
#include "pages/MonitoringPage.h"

#include "charts/TrendChart.h"
#include "core/GuiController.h"
#include "pages/UnitPageStack.h"
#include "widgets/MonitoringControl.h"
#include "widgets/StaleValuesBar.h"
#include "widgets/SupervisionExport.h"

#include "QX5200Protocol/messages/DataMonitoring/CAEChannelSettings.h"
#include "QX5200Protocol/messages/DataMonitoring/CLimitConfiguration.h"
#include "QX5200Protocol/messages/DataMonitoring/CSingleLimitConfiguration.h"
#include "QX5200Protocol/messages/DataMonitoring/CVoltageSettings.h"
#include "datamonitoring/DataMonitoringApplication.h"
#include "datamonitoring/DataMonitoringModule.h"
#include "device/Device.h"
#include "settings/QuorixSettings.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDateTime>
#include <QFileDialog>
#include <QFileInfo>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QListWidget>
#include <QLocale>
#include <QMessageBox>
#include <QPushButton>
#include <QVBoxLayout>

namespace quorix::Panelkit {

using Application::DataMonitoringApplication;
using Application::DataMonitoringModule;
using Application::Device;
using Application::Enums;
using common_messages::monitoring::CErrorStatus;
using common_messages::monitoring::CLimitConfiguration;
using common_messages::monitoring::CMeasurementData;
using common_messages::monitoring::CMonitoringSet;
using common_messages::monitoring::CSingleLimitConfiguration;
using common_messages::monitoring::voltage::CVoltageSettings;

namespace {

// Indexed by AE channel number minus one; showErrors() converts each entry to the error-status
// channel selection by value.
constexpr CMonitoringSet::TChannelSelection AEChannels[] = {CMonitoringSet::chsAECH1,
                                                            CMonitoringSet::chsAECH2};
// VoltageChannels, VoltageSources and VoltageColours are parallel tables indexed by voltage
// channel 0 to 3, so entry i of each belongs to the same channel.
constexpr CMonitoringSet::TVoltageChannelSelection VoltageChannels[] = {
    CMonitoringSet::vchsCH1, CMonitoringSet::vchsCH2, CMonitoringSet::vchsCH3, CMonitoringSet::vchsCH4};
constexpr CSingleLimitConfiguration::TSignalSource VoltageSources[] = {
    CSingleLimitConfiguration::sourceVoltage1, CSingleLimitConfiguration::sourceVoltage2,
    CSingleLimitConfiguration::sourceVoltage3, CSingleLimitConfiguration::sourceVoltage4};
// Full scale of a voltage channel.
constexpr double VoltageFullScale = 10.0;
// Keys stored under viewStateGroup() by saveViewState() and read back by restoreViewState().
const QString ViewSpanKey = QStringLiteral("Span");
const QString ViewScaleKey = QStringLiteral("Scale");
const QColor AEColour(0x1f, 0x77, 0xb4);
// Apart from the colour of an exceeded limit.
const QColor CrashColour(0x9d, 0x2a, 0x8a);
const QColor VoltageColours[] = {QColor(0x2c, 0xa0, 0x2c), QColor(0x8c, 0x56, 0x4b), QColor(0x7f, 0x7f, 0x7f),
                                 QColor(0xbc, 0xbd, 0x22)};
const QString ViewModuleKey = QStringLiteral("Module");

// Value labels start with the no-value placeholder until a live module supplies data; the object
// name lets them be looked up by name.
QLabel* valueLabel(const QString& name, QWidget* parent) {
    auto* label = new QLabel(UnitPageStack::noValueText(), parent);
    label->setObjectName(name);
    return label;
}

// Only limits with an AE channel source become chart limit lines; voltage-sourced limits are
// listed in the voltage table instead.
bool isAESource(CSingleLimitConfiguration::TSignalSource source) {
    return source == CSingleLimitConfiguration::sourceAECh1 ||
           source == CSingleLimitConfiguration::sourceAECh2;
}

// Converts a raw chart value to a locale-formatted percentage of full scale with one decimal.
QString percentText(int value) {
    return QLocale().toString(TrendChart::percentOfFullScale(value), 'f', 1);
}

QString amplificationText(CVoltageSettings::TVoltageAmplification amplification) {
    static const char* const texts[] = {"0 dB", "6 dB", "14 dB", "20 dB"};
    return amplification >= CVoltageSettings::va0dB && amplification <= CVoltageSettings::va20dB
               ? QString::fromLatin1(texts[amplification])
               : UnitPageStack::noValueText();
}

// The configured limits of a set, each with its number (1 to 10).
template <typename Visit>
void forEachConfiguredLimit(const CMonitoringSet& set, Visit&& visit) {
    // A set without a limit configuration visits nothing, so callers then see an empty limit list.
    const CLimitConfiguration* limits = set.getLimits();
    if (!limits)
        return;
    // The callback receives the 1-based limit number, so the limit at index 0 is reported as 1;
    // limits that are absent or not configured are skipped without shifting the numbering.
    for (int index = 0; index < CLimitConfiguration::AE_MAX_LIMITS; ++index) {
        const CSingleLimitConfiguration* limit =
            limits->getLimitConfiguration(CLimitConfiguration::AELimits(index));
        if (limit && limit->getIsConfigured())
            visit(index + 1, *limit);
    }
}

} // namespace

// Builds every widget up front with empty texts; retranslateUi() at the end fills in all visible
// strings and runs the first showState().
MonitoringPage::MonitoringPage(QWidget* parent)
    : PanelPage(Number, parent) {
    // -1 marks "no sample yet"; showVoltageValues() shows the placeholder for any negative entry.
    m_voltageSamples.fill(-1);
    // m_clock is the page's time base: sample timestamps and chart scrolling both use its elapsed
    // milliseconds.
    m_clock.start();
    m_scrollTimer.setInterval(ScrollIntervalMs);
    connect(&m_scrollTimer, &QTimer::timeout, this, &MonitoringPage::scroll);

    auto* content = new QWidget;

    auto* header = new QGridLayout;
    m_moduleHeader = new QLabel(content);
    m_moduleSelector = new QComboBox(content);
    m_moduleSelector->setObjectName(QStringLiteral("moduleSelector"));
    // Two placeholder items, texts set in retranslateUi(); module() maps index 1 to MODULE2 and
    // any other index to MODULE1.
    m_moduleSelector->addItems({QString(), QString()});
    m_spanHeader = new QLabel(content);
    m_spanSelector = new QComboBox(content);
    m_spanSelector->setObjectName(QStringLiteral("spanSelector"));
    // Each span item carries its length in seconds as item data, which selectSpan(),
    // restoreViewState() and retranslateUi() read back.
    for (int span : Spans)
        m_spanSelector->addItem(QString(), span);
    m_scaleHeader = new QLabel(content);
    m_scaleSelector = new QComboBox(content);
    m_scaleSelector->setObjectName(QStringLiteral("scaleSelector"));
    for (int scale : Scales)
        m_scaleSelector->addItem(QString(), scale);
    m_stateHeader = new QLabel(content);
    m_state = valueLabel(QStringLiteral("monitoringState"), content);
    m_supervisionHeader = new QLabel(content);
    m_supervision = valueLabel(QStringLiteral("supervisionStarted"), content);
    m_setNumberHeader = new QLabel(content);
    m_setNumber = valueLabel(QStringLiteral("activeSetNumber"), content);
    m_setNameHeader = new QLabel(content);
    m_setName = valueLabel(QStringLiteral("activeSetName"), content);
    header->addWidget(m_moduleHeader, 0, 0);
    header->addWidget(m_moduleSelector, 0, 1);
    header->addWidget(m_stateHeader, 0, 2);
    header->addWidget(m_state, 0, 3);
    header->addWidget(m_setNumberHeader, 0, 4);
    header->addWidget(m_setNumber, 0, 5);
    header->addWidget(m_spanHeader, 1, 0);
    header->addWidget(m_spanSelector, 1, 1);
    header->addWidget(m_supervisionHeader, 1, 2);
    header->addWidget(m_supervision, 1, 3);
    header->addWidget(m_setNameHeader, 1, 4);
    header->addWidget(m_setName, 1, 5);

    // The chart's sample capacity is the last entry of Spans multiplied by MaxSamplesPerSecond.
    m_chart = new TrendChart(content, TraceCount, Spans.back() * MaxSamplesPerSecond);
    m_chart->setObjectName(QStringLiteral("trendChart"));
    // The origin is the wall-clock time at which m_clock started, so elapsed times map to real
    // times; with epoch time 1,000,500 ms and 500 ms elapsed the origin is 1,000,000 ms.
    m_chart->setClockOrigin(QDateTime::currentMSecsSinceEpoch() - m_clock.elapsed());
    // named in retranslateUi()
    m_chart->addTrace(QString(), AEColour);
    // The order of these addTrace calls has to agree with AETrace, CrashTrace and
    // FirstVoltageTrace, which the rest of the page uses as trace indices.
    m_chart->addTrace(QString(), CrashColour);
    for (int channel = 0; channel < VoltageChannelCount; ++channel) {
        const int trace =
            m_chart->addTrace(QString(), VoltageColours[channel], VoltageFullScale, QStringLiteral("V"));
        // Voltage traces start hidden, so their check boxes below also start unchecked.
        m_chart->setTraceVisible(trace, false);
    }

    auto* controls = new QHBoxLayout;
    m_pause = new QPushButton(content);
    m_pause->setObjectName(QStringLiteral("pauseTrend"));
    m_pause->setCheckable(true);
    controls->addWidget(m_pause);
    controls->addWidget(m_scaleHeader);
    controls->addWidget(m_scaleSelector);
    m_resetView = new QPushButton(content);
    m_resetView->setObjectName(QStringLiteral("resetTrendView"));
    controls->addWidget(m_resetView);
    // One check box per trace toggles its visibility; showVoltageChannels() later enables the
    // voltage boxes only for channels present in the active set.
    for (int trace = 0; trace < TraceCount; ++trace) {
        QCheckBox* box = new QCheckBox(content);
        box->setObjectName(QStringLiteral("showTrace%1").arg(trace));
        box->setChecked(m_chart->isTraceVisible(trace));
        connect(box, &QCheckBox::toggled, m_chart,
                [this, trace](bool shown) { m_chart->setTraceVisible(trace, shown); });
        m_traceBoxes[size_t(trace)] = box;
        controls->addWidget(box);
    }
    controls->addStretch();
    m_exportView = new QPushButton(content);
    m_exportView->setObjectName(QStringLiteral("exportTrendView"));
    controls->addWidget(m_exportView);

    m_limitBox = new QGroupBox(content);
    m_limitList = new QListWidget(m_limitBox);
    m_limitList->setObjectName(QStringLiteral("limitList"));
    m_limitList->setWordWrap(true);
    (new QVBoxLayout(m_limitBox))->addWidget(m_limitList);

    m_voltageBox = new QGroupBox(content);
    auto* voltages = new QGridLayout(m_voltageBox);
    for (int column = 0; column < VoltageColumnCount; ++column) {
        m_voltageHeaders[column] = new QLabel(m_voltageBox);
        voltages->addWidget(m_voltageHeaders[column], 0, column);
    }
    for (int channel = 0; channel < VoltageChannelCount; ++channel) {
        const QString number = QString::number(channel + 1);
        VoltageRow& row = m_voltageRows[size_t(channel)];
        row.name = new QLabel(m_voltageBox);
        row.amplification = valueLabel(QStringLiteral("voltageAmplification") + number, m_voltageBox);
        row.limits = valueLabel(QStringLiteral("voltageLimits") + number, m_voltageBox);
        row.value = valueLabel(QStringLiteral("voltageValue") + number, m_voltageBox);
        row.state = valueLabel(QStringLiteral("voltageState") + number, m_voltageBox);
        QLabel* const cells[VoltageColumnCount] = {row.name, row.amplification, row.limits, row.value,
                                                   row.state};
        for (int column = 0; column < VoltageColumnCount; ++column)
            voltages->addWidget(cells[column], channel + 1, column);
    }

    m_errorBox = new QGroupBox(content);
    auto* errors = new QGridLayout(m_errorBox);
    for (int channel = 0; channel < AEChannelCount; ++channel) {
        m_aeChannelHeaders[channel] = new QLabel(m_errorBox);
        m_aeChannelErrors[channel] =
            valueLabel(QStringLiteral("aeChannelError%1").arg(channel + 1), m_errorBox);
        errors->addWidget(m_aeChannelHeaders[channel], channel, 0);
        errors->addWidget(m_aeChannelErrors[channel], channel, 1);
    }
    m_systemControlHeader = new QLabel(m_errorBox);
    m_systemControl = valueLabel(QStringLiteral("systemControl"), m_errorBox);
    errors->addWidget(m_systemControlHeader, AEChannelCount, 0);
    errors->addWidget(m_systemControl, AEChannelCount, 1);

    m_control = new MonitoringControl(content);
    auto* limitsAndControl = new QVBoxLayout;
    limitsAndControl->addWidget(m_limitBox, 1);
    limitsAndControl->addWidget(m_control);
    m_export = new SupervisionExport(content);
    limitsAndControl->addWidget(m_export);
    auto* lower = new QHBoxLayout;
    lower->addLayout(limitsAndControl, 1);
    lower->addWidget(m_voltageBox, 2);
    lower->addWidget(m_errorBox, 1);
    m_staleBar = new StaleValuesBar(content);
    // The stale bar tracks these widgets so it can mark their values as outdated for the bound
    // device.
    for (QWidget* value : std::initializer_list<QWidget*>{m_state, m_supervision, m_setNumber, m_setName,
                                                          m_limitList, m_voltageBox, m_errorBox})
        m_staleBar->addValue(value);
    auto* column = new QVBoxLayout(content);
    column->addWidget(m_staleBar);
    column->addLayout(header);
    column->addLayout(controls);
    column->addWidget(m_chart, 1);
    column->addLayout(lower);

    // The stack holds the content widget and switches between it and a message; liveMonitoring()
    // only reports data while it is showing content.
    m_stack = new UnitPageStack(content, this);
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(m_stack);

    // The defaults are selected before the connects below, so these initial selections are not
    // forwarded to the chart.
    m_spanSelector->setCurrentIndex(m_spanSelector->findData(TrendChart::DefaultSpanSeconds));
    m_scaleSelector->setCurrentIndex(m_scaleSelector->findData(TrendChart::FullScale));
    connect(m_spanSelector, &QComboBox::currentIndexChanged, this, &MonitoringPage::selectSpan);
    connect(m_scaleSelector, &QComboBox::currentIndexChanged, this,
            [this](int index) { m_chart->setValueTop(m_scaleSelector->itemData(index).toInt()); });
    connect(m_pause, &QPushButton::toggled, m_chart, &TrendChart::setPaused);
    // Keeps the button in step when the chart changes its own pause state; setChecked() with an
    // unchanged state emits no toggled signal, so this does not loop back.
    connect(m_chart, &TrendChart::pausedChanged, this, [this](bool paused) {
        m_pause->setChecked(paused);
        m_pause->setText(paused ? tr("Resume") : tr("Pause"));
    });
    connect(m_resetView, &QPushButton::clicked, this, &MonitoringPage::resetView);
    connect(m_exportView, &QPushButton::clicked, this, &MonitoringPage::chooseExportFile);
    // Samples from the other module are a different series, so switching modules clears the chart
    // before refreshing.
    connect(m_moduleSelector, &QComboBox::currentIndexChanged, this, [this] {
        m_chart->clear();
        showState();
    });
    // The limit list is rebuilt whenever the chart reports a change in crossings or exceeded
    // state.
    connect(m_chart, &TrendChart::limitStateChanged, this, &MonitoringPage::showLimitList);
    retranslateUi();
}

MonitoringPage::~MonitoringPage() = default;

QString MonitoringPage::title() const {
    return tr("Monitoring");
}

// Maps a percentage to chart units and rounds to the nearest integer: 50 % gives half of
// TrendChart::FullScale, and 100 % gives FullScale.
int MonitoringPage::chartValue(double percent) {
    return qRound(percent * TrendChart::FullScale / 100.0);
}

// An index of -1, for example an empty selector, also yields MODULE1.
Enums::MonitoringModule MonitoringPage::module() const {
    return m_moduleSelector->currentIndex() == 1 ? Enums::MODULE2 : Enums::MODULE1;
}

void MonitoringPage::setModule(Enums::MonitoringModule module) {
    m_moduleSelector->setCurrentIndex(module == Enums::MODULE2 ? 1 : 0);
}

void MonitoringPage::saveViewState(Application::settings::QuorixSettings& settings) const {
    settings.setValue(viewStateGroup(), ViewSpanKey, m_chart->spanSeconds());
    settings.setValue(viewStateGroup(), ViewScaleKey, m_chart->valueTop());
    // Stores the module as 1 or 2 rather than the selector index.
    settings.setValue(viewStateGroup(), ViewModuleKey, m_moduleSelector->currentIndex() + 1);
}

void MonitoringPage::restoreViewState(const Application::settings::QuorixSettings& settings) {
    // A span value that is missing or not among the selector's items leaves the current span
    // selected.
    const int span = m_spanSelector->findData(settings.value(viewStateGroup(), ViewSpanKey).toInt());
    if (span >= 0)
        m_spanSelector->setCurrentIndex(span);
    const QVariant scale = settings.value(viewStateGroup(), ViewScaleKey);
    // The isValid() check is needed because 0 is a real scale value (automatic), so a missing key
    // must not be read as 0.
    if (scale.isValid() && m_scaleSelector->findData(scale.toInt()) >= 0)
        m_scaleSelector->setCurrentIndex(m_scaleSelector->findData(scale.toInt()));
    // Any stored value other than 2, including a missing key, selects module 1.
    setModule(settings.value(viewStateGroup(), ViewModuleKey).toInt() == 2 ? Enums::MODULE2 : Enums::MODULE1);
}

void MonitoringPage::selectSpan(int index) {
    m_chart->setSpanSeconds(m_spanSelector->itemData(index).toInt());
}

void MonitoringPage::resetView() {
    m_spanSelector->setCurrentIndex(m_spanSelector->findData(TrendChart::DefaultSpanSeconds));
    m_scaleSelector->setCurrentIndex(m_scaleSelector->findData(TrendChart::FullScale));
    m_chart->setPaused(false);
}

// Writes the image together with a CSV of the same view next to it, named after the image's
// complete base name: "/data/trend-a.png" gives "/data/trend-a.csv", and "run.1.png" gives
// "run.1.csv". Returns false after showing a warning.
bool MonitoringPage::exportView(const QString& imagePath) {
    const QFileInfo image(imagePath);
    const QString csvPath = image.dir().filePath(image.completeBaseName() + QStringLiteral(".csv"));
    if (m_chart->exportView(imagePath, csvPath))
        return true;
    QMessageBox box(QMessageBox::Warning, tr("Export view"),
                    tr("The view could not be exported: %1").arg(m_chart->errorString()), QMessageBox::Ok,
                    this);
    // Plain text keeps the chart's error string from being interpreted as rich text.
    box.setTextFormat(Qt::PlainText);
    box.exec();
    return false;
}

// The suggested file name is stamped with the wall-clock time of the visible view's end, not the
// current time.
void MonitoringPage::chooseExportFile() {
    const QString name =
        QStringLiteral("trend-%1.png")
            .arg(m_chart->clockTime(m_chart->viewEndMs()).toString(QStringLiteral("yyyyMMdd-HHmmss")));
    const QString fileName =
        QFileDialog::getSaveFileName(this, tr("Export view"), name, tr("PNG images (*.png)"));
    // A cancelled dialog returns an empty name and nothing is exported.
    if (!fileName.isEmpty())
        exportView(fileName);
}

void MonitoringPage::clearPage() {
    bindDevice(nullptr);
}

// The connection is kept so detach() can remove exactly this one; updateControl() runs at once to
// apply the current access level.
void MonitoringPage::attach() {
    m_levelConnection =
        connect(controller(), &GuiController::accessLevelChanged, this, &MonitoringPage::updateControl);
    updateControl();
}

void MonitoringPage::detach() {
    disconnect(m_levelConnection);
    bindDevice(nullptr);
}

// Re-evaluated on access-level changes and on every showState(); while nothing is live both
// widgets are given a null module, and the unit name or identifier is empty without a device or
// device info.
void MonitoringPage::updateControl() {
    m_control->setAllowed(controller() && controller()->can(GuiController::Privilege::OperateMonitoring));
    const QString unit =
        m_device && m_device->deviceInfo() ? m_device->deviceInfo()->getDeviceName() : QString();
    m_control->setModule(liveModule(), unit);
    m_export->setAllowed(controller() && controller()->can(GuiController::Privilege::ExportData));
    m_export->setJournal(controller() ? controller()->journal() : nullptr);
    m_export->setModule(liveModule(), m_device && m_device->deviceInfo()
                                          ? m_device->deviceInfo()->getIdentifierString()
                                          : QString());
}

void MonitoringPage::currentDeviceChanged() {
    // With no controller this binds no device, which shows the no-unit message.
    const QSharedPointer<Device> device = controller() ? controller()->currentDevice() : nullptr;
    bindDevice(device.data());
}

// Resetting m_deviceLinks destroys the previous context object, which disconnects every lambda
// bound to the old device before the new one is stored. Each new device gets a fresh context
// object, so the connections made below live exactly as long as this binding.
void MonitoringPage::bindDevice(Device* device) {
    m_deviceLinks.reset();
    m_device = device;
    m_staleBar->setDevice(device);
    m_chart->clear();
    if (m_device) {
        m_deviceLinks = std::make_unique<QObject>();
        QObject* links = m_deviceLinks.get();
        DataMonitoringApplication* monitoring = m_device->dataMonitoring();
        connect(m_device, &Device::onConnectionStateChanged, links, [this] { showState(); });
        connect(monitoring, &DataMonitoringApplication::statusChanged, links, [this] { showStatus(); });
        connect(monitoring, &DataMonitoringApplication::errorStatusChanged, links, [this] { showErrors(); });
        connect(monitoring, &DataMonitoringApplication::activeSetChanged, links,
                [this](Enums::MonitoringModule changed) {
                    // Set changes on the module not shown here are ignored. showSet() runs before
                    // showErrors() because showErrors() reads the voltage availability that
                    // showSet() updates.
                    if (changed == module()) {
                        showSet();
                        showErrors();
                    }
                });
        connect(monitoring, &DataMonitoringApplication::measurementDataReceived, links,
                [this](const CMeasurementData& data) { addSamples(data); });
    }
    showState();
}

// Data counts as live only with a bound, connected device while the stack shows content, so a unit
// without the monitoring protocol never shows values.
DataMonitoringApplication* MonitoringPage::liveMonitoring() const {
    return m_device && m_device->isConnected() && m_stack->isShowingContent() ? m_device->dataMonitoring()
                                                                              : nullptr;
}

DataMonitoringModule* MonitoringPage::liveModule() const {
    const DataMonitoringApplication* monitoring = liveMonitoring();
    // Picks the module matching the selector, or null when nothing is live.
    return monitoring ? (module() == Enums::MODULE2 ? monitoring->module2() : monitoring->module1())
                      : nullptr;
}

// The stack is updated first because liveMonitoring() depends on it showing content.
void MonitoringPage::showState() {
    if (!m_device)
        m_stack->showMessage(noUnitText());
    else if (!m_device->areProtocolsSupported(Scanlet::DeviceInfo::ProtocolBit4))
        m_stack->showMessage(tr("This unit has no monitoring function."));
    else
        m_stack->showContent();
    // Scrolling runs only while data is live; otherwise the chart is emptied so no old trace stays
    // visible.
    if (liveMonitoring()) {
        m_scrollTimer.start();
    } else {
        m_scrollTimer.stop();
        m_chart->clear();
    }
    // Resets the voltage readouts so a previous device or module never shows its last values.
    m_voltageSamples.fill(-1);
    // The order matters: showSet() sets the voltage availability that showErrors() and
    // showVoltageValues() read.
    showStatus();
    showSet();
    showErrors();
    showVoltageValues();
    updateControl();
}

void MonitoringPage::showStatus() {
    const DataMonitoringModule* module = liveModule();
    if (!module) {
        m_state->setText(UnitPageStack::noValueText());
        m_supervision->setText(UnitPageStack::noValueText());
        return;
    }
    m_state->setText(stateText(module->monitoringApplication()->cachedStatus().getState()));
    m_supervision->setText(module->isSupervisionStarted() ? tr("started") : tr("stopped"));
}

// Unknown state values are shown with their number, such as "Unknown (7)", instead of being
// hidden.
QString MonitoringPage::stateText(int state) {
    using common_messages::monitoring::MonitoringState;
    switch (state) {
    case MonitoringState::eSupervision:
        return tr("Supervision");
    case MonitoringState::eSetup:
        return tr("Setup");
    case MonitoringState::eCalibration:
        return tr("Calibration");
    case MonitoringState::eBlocked:
        return tr("Blocked");
    default:
        return tr("Unknown (%1)").arg(state);
    }
}

void MonitoringPage::showSet() {
    const DataMonitoringModule* module = liveModule();
    // Without a live module the limit lines and their numbers are cleared together, and every
    // voltage channel is marked unavailable.
    if (!module) {
        m_setNumber->setText(UnitPageStack::noValueText());
        m_setName->setText(UnitPageStack::noValueText());
        m_limitNumbers.clear();
        m_chart->setLimitLines({});
        showVoltageChannels(nullptr);
        return;
    }
    // Works on a copy of the cached active set; the pointer passed to showVoltageChannels() is
    // only used during that call.
    const CMonitoringSet set = module->getCachedActiveSet();
    m_setNumber->setText(QString::number(set.getSetNumber()));
    m_setName->setText(set.getSetName());
    setLimitLines(set);
    showVoltageChannels(&set);
}

// m_limitNumbers runs parallel to the chart's limit lines, holding each line's limit number, with
// 0 for the crash line. Example: configured AE limits 2 and 5 plus a crash setting give lines
// [limit 2, limit 5, crash] and numbers [2, 5, 0].
void MonitoringPage::setLimitLines(const CMonitoringSet& set) {
    QList<LimitLine> lines;
    m_limitNumbers.clear();
    forEachConfiguredLimit(set, [&](int number, const CSingleLimitConfiguration& limit) {
        if (!isAESource(limit.getSignalSource()))
            return;
        lines.append({limit.getName(), chartValue(limit.getThreshold()), AETrace, false});
        m_limitNumbers.append(number);
    });
    // Only the first AE channel that has settings supplies the single crash line; the break stops
    // after it.
    for (const auto channel : AEChannels) {
        if (const auto* settings = set.getAEChannel(channel)) {
            lines.append(
                {tr("Crash limit"), chartValue(settings->getCrashLimitThreshold()), CrashTrace, false});
            m_limitNumbers.append(0);
            break;
        }
    }
    m_chart->setLimitLines(lines);
}

// Relies on the chart keeping lines in the order setLimitLines() passed them, so that entry i
// matches m_limitNumbers[i]; iteration stops at the shorter of the two lists.
void MonitoringPage::showLimitList() {
    m_limitList->clear();
    const QList<LimitLine>& lines = m_chart->limitLines();
    for (int index = 0; index < lines.size() && index < m_limitNumbers.size(); ++index) {
        const LimitLine& line = lines.at(index);
        const int number = m_limitNumbers.at(index);
        QString text;
        // Number 0 identifies the crash line, which has no name of its own.
        if (number == 0)
            text = line.exceeded ? tr("Crash limit exceeded")
                                 : tr("Crash limit: %1 %").arg(percentText(line.threshold));
        else
            text = line.exceeded
                       ? tr("Limit %1 \"%2\" exceeded").arg(number).arg(line.name)
                       : tr("Limit %1 \"%2\": %3 %").arg(number).arg(line.name, percentText(line.threshold));
        text = tr("%1 · crossings: %2").arg(text, QLocale().toString(line.crossings));
        auto* item = new QListWidgetItem(text, m_limitList);
        item->setToolTip(text);
        if (line.exceeded) {
            QFont font = item->font();
            font.setBold(true);
            item->setFont(font);
            item->setForeground(Qt::white);
            // Exceeded limits are shown bold on a highlight background, and their exceeded flag is
            // stored under Qt::UserRole.
            item->setBackground(QColor(0xd6, 0x27, 0x28));
        }
        item->setData(Qt::UserRole, line.exceeded);
    }
}

// A null set marks every channel unavailable, which disables its trace box and shows placeholders;
// the value and state cells are refreshed by showVoltageValues() and showErrors().
void MonitoringPage::showVoltageChannels(const CMonitoringSet* set) {
    for (int channel = 0; channel < VoltageChannelCount; ++channel) {
        VoltageRow& row = m_voltageRows[size_t(channel)];
        const CVoltageSettings* settings = set ? set->getVoltageChannel(VoltageChannels[channel]) : nullptr;
        // m_voltageAvailable is the shared availability flag later read by showErrors() and
        // showVoltageValues().
        m_voltageAvailable[size_t(channel)] = settings != nullptr;
        m_traceBoxes[size_t(FirstVoltageTrace + channel)]->setEnabled(settings != nullptr);
        if (!settings) {
            row.amplification->setText(UnitPageStack::noValueText());
            row.limits->setText(UnitPageStack::noValueText());
            continue;
        }
        row.amplification->setText(amplificationText(settings->getVoltageAmplification()));
        QStringList names;
        // Lists the names of configured limits whose source is this channel's voltage input, or
        // "none" when there are none.
        forEachConfiguredLimit(*set, [&](int, const CSingleLimitConfiguration& limit) {
            if (limit.getSignalSource() == VoltageSources[channel])
                names.append(limit.getName());
        });
        row.limits->setText(names.isEmpty() ? tr("none") : names.join(QStringLiteral(", ")));
    }
}

void MonitoringPage::showErrors() {
    const DataMonitoringApplication* monitoring = liveMonitoring();
    // With nothing live every error cell shows the placeholder.
    if (!monitoring) {
        for (QLabel* label : m_aeChannelErrors)
            label->setText(UnitPageStack::noValueText());
        m_systemControl->setText(UnitPageStack::noValueText());
        for (VoltageRow& row : m_voltageRows)
            row.state->setText(UnitPageStack::noValueText());
        return;
    }
    const CErrorStatus errors = monitoring->getCachedErrorStatus();
    for (int channel = 0; channel < AEChannelCount; ++channel) {
        const auto selection = CErrorStatus::TChannelSelection(AEChannels[channel]);
        // A shorted sensor is checked first, so it shows "shorted" even when the sensor error flag
        // is also set.
        m_aeChannelErrors[channel]->setText(errors.isChannelSensorShorted(selection) ? tr("shorted")
                                            : errors.isChannelSensorError(selection) ? tr("sensor error")
                                                                                     : tr("OK"));
    }
    // The system-control flag is read for the module selected on this page.
    m_systemControl->setText(errors.isSystemControlBad(module()) ? tr("bad") : tr("good"));
    for (int channel = 0; channel < VoltageChannelCount; ++channel) {
        const auto selection = CErrorStatus::TVoltageChannelSelection(VoltageChannels[channel]);
        // Channels not in the active set show the placeholder rather than an error state.
        const QString state = !m_voltageAvailable[size_t(channel)] ? UnitPageStack::noValueText()
                              : errors.isVoltageError(selection)   ? tr("error")
                                                                   : tr("OK");
        m_voltageRows[size_t(channel)].state->setText(state);
    }
}

// Drops data while nothing is live. AE and crash samples come from the module selected on the
// page, while the four voltage inputs are read the same way for either module.
void MonitoringPage::addSamples(const CMeasurementData& data) {
    if (!liveModule())
        return;
    const auto& samples = data.samples;
    const bool second = module() == Enums::MODULE2;
    // The count is clamped to the sample capacity so the fixed-size buffers are never overrun;
    // only the first count entries of each buffer are filled and passed on.
    const int count = qMin(int(data.sampleCount), int(common_types::monitoring::MONITORING_SAMPLE_CAPACITY));
    std::array<std::array<quint16, common_types::monitoring::MONITORING_SAMPLE_CAPACITY>, TraceCount> values;
    for (int i = 0; i < count; ++i) {
        const auto index = size_t(i);
        values[AETrace][index] = second ? samples.getAEModule2(index) : samples.getAEModule1(index);
        values[CrashTrace][index] = second ? samples.getCrashModule2(index) : samples.getCrashModule1(index);
        values[FirstVoltageTrace][index] = samples.getVoltage1(index);
        values[FirstVoltageTrace + 1][index] = samples.getVoltage2(index);
        values[FirstVoltageTrace + 2][index] = samples.getVoltage3(index);
        values[FirstVoltageTrace + 3][index] = samples.getVoltage4(index);
    }
    // All traces of one message share the same timestamp from m_clock.
    const qint64 now = m_clock.elapsed();
    for (int trace = 0; trace < TraceCount; ++trace)
        m_chart->appendSamples(trace, values[size_t(trace)].data(), count, now);
    // Only the newest voltage sample of each message is kept for the readouts, which are refreshed
    // on the next scroll tick rather than per message.
    if (count > 0) {
        const size_t newest = size_t(count - 1);
        m_voltageSamples = {samples.getVoltage1(newest), samples.getVoltage2(newest),
                            samples.getVoltage3(newest), samples.getVoltage4(newest)};
    }
}

// Called by m_scrollTimer every ScrollIntervalMs while data is live; it moves the chart to the
// current time and refreshes the voltage readouts.
void MonitoringPage::scroll() {
    m_chart->advanceTo(m_clock.elapsed());
    showVoltageValues();
}

// Converts a raw sample to volts as sample × VoltageFullScale / TrendChart::FullScale with two
// decimals, so a sample of half FullScale reads "5.00 V"; unavailable channels and missing samples
// show the placeholder.
void MonitoringPage::showVoltageValues() {
    for (int channel = 0; channel < VoltageChannelCount; ++channel) {
        const int sample = m_voltageAvailable[size_t(channel)] ? m_voltageSamples[size_t(channel)] : -1;
        m_voltageRows[size_t(channel)].value->setText(
            sample < 0 ? UnitPageStack::noValueText()
                       : QStringLiteral("%1 V").arg(
                             QLocale().toString(sample * VoltageFullScale / TrendChart::FullScale, 'f', 2)));
    }
}

void MonitoringPage::retranslateUi() {
    m_control->retranslateUi();
    m_export->retranslateUi();
    m_moduleHeader->setText(tr("Module"));
    m_moduleSelector->setItemText(0, tr("Module 1"));
    m_moduleSelector->setItemText(1, tr("Module 2"));
    m_spanHeader->setText(tr("Span"));
    // Spans under a minute are shown in seconds, others in whole minutes by integer division: 30
    // gives "30 s", 120 gives "2 min", 90 gives "1 min".
    for (int index = 0; index < m_spanSelector->count(); ++index) {
        const int seconds = m_spanSelector->itemData(index).toInt();
        m_spanSelector->setItemText(index,
                                    seconds < 60 ? tr("%1 s").arg(seconds) : tr("%1 min").arg(seconds / 60));
    }
    m_scaleHeader->setText(tr("Scale"));
    for (int index = 0; index < m_scaleSelector->count(); ++index) {
        const int top = m_scaleSelector->itemData(index).toInt();
        // 0 is shown as "Auto"; other tops are shown as a percentage of full scale, with one
        // decimal when the raw top is below 100.
        m_scaleSelector->setItemText(
            index, top == 0 ? tr("Auto")
                            : tr("%1 %").arg(QLocale().toString(TrendChart::percentOfFullScale(top), 'f',
                                                                top < 100 ? 1 : 0)));
    }
    m_pause->setText(m_chart->isPaused() ? tr("Resume") : tr("Pause"));
    m_pause->setToolTip(
        tr("While paused, the mouse wheel and the arrow keys scroll through the last 10 minutes."));
    m_resetView->setText(tr("Reset view"));
    m_exportView->setText(tr("Export view"));
    m_chart->setTraceName(AETrace, tr("AE"));
    m_chart->setTraceName(CrashTrace, tr("Crash"));
    for (int channel = 0; channel < VoltageChannelCount; ++channel)
        m_chart->setTraceName(FirstVoltageTrace + channel, tr("Voltage %1").arg(channel + 1));
    // Check box texts are copied from the trace names set just above, so the names must be set
    // first.
    for (int trace = 0; trace < TraceCount; ++trace)
        m_traceBoxes[size_t(trace)]->setText(m_chart->traceName(trace));
    m_stateHeader->setText(tr("State"));
    m_supervisionHeader->setText(tr("Supervision"));
    m_setNumberHeader->setText(tr("Active set"));
    m_setNameHeader->setText(tr("Set name"));
    m_limitBox->setTitle(tr("Limits"));
    m_voltageBox->setTitle(tr("Voltage channels"));
    const QString voltageHeaders[VoltageColumnCount] = {tr("Channel"), tr("Amplification"), tr("Limits"),
                                                        tr("Value"), tr("State")};
    for (int column = 0; column < VoltageColumnCount; ++column)
        m_voltageHeaders[column]->setText(voltageHeaders[column]);
    for (int channel = 0; channel < VoltageChannelCount; ++channel)
        m_voltageRows[size_t(channel)].name->setText(tr("Voltage %1").arg(channel + 1));
    m_errorBox->setTitle(tr("Errors"));
    for (int channel = 0; channel < AEChannelCount; ++channel)
        m_aeChannelHeaders[channel]->setText(tr("AE channel %1").arg(channel + 1));
    m_systemControlHeader->setText(tr("System control"));
    // Runs showState() and showLimitList() again so texts built from live data are redrawn in the
    // new language.
    showState();
    showLimitList();
}

} // namespace quorix::Panelkit
