/*
 * Shows one unit's balancing data on a page. It covers per-plane values, module state and status
 * keys, the set in use, an automatic-balancing run panel, a polar plot and an unbalance trend.
 * bindDevice routes the device's BalancingApplication signals into the show and add handlers
 * through a throwaway QObject, so rebinding drops all earlier connections at once. Every handler
 * asks liveBalancing first and blanks its widgets when it gets null. Set switches and run commands
 * are sent from here and then followed through answer signals or single-shot timeouts;
 * m_pendingSet and m_runRequested carry the request in flight between those calls.
 */
#include "pages/BalancingPage.h"

#include "charts/PolarPlot.h"
#include "charts/TrendChart.h"
#include "core/GuiController.h"
#include "core/PrivilegeTable.h"
#include "core/StatusKeyTexts.h"
#include "pages/ManualBalancingPage.h"
#include "pages/UnitPageStack.h"
#include "widgets/MessageBar.h"
#include "widgets/SetNumberSpinBox.h"
#include "widgets/StaleValuesBar.h"

#include "QX5200Protocol/messages/Balancing/CFinalizeReasonStat.h"
#include "QX5200Protocol/messages/Balancing/CInProcessStat.h"
#include "QX5200Protocol/messages/Balancing/CUnbalanceSensor.h"
#include "balancing/BalancingApplication.h"
#include "device/Device.h"
#include "journal/EventJournal.h"

#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QListWidget>
#include <QLocale>
#include <QMessageBox>
#include <QPushButton>
#include <QVBoxLayout>

#include <algorithm>

namespace quorix::Panelkit {

using Application::BalancingApplication;
using Application::Device;
using Application::Plane;
using common_messages::balancing::CModuleState;
using common_messages::balancing::CStatus;
using common_messages::balancing::CStrategyStat;

namespace {

// Builds a right-aligned value cell that shows the no-value text until data arrives; the object
// name makes the cell findable by name.
QLabel* valueLabel(const QString& name, QWidget* parent) {
    auto* label = new QLabel(UnitPageStack::noValueText(), parent);
    label->setObjectName(name);
    label->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    return label;
}

// Index 0 gives Plane1, and any other index, not only 1, gives Plane2.
const Plane& planeAt(int index) {
    return index == 0 ? Plane::Plane1 : Plane::Plane2;
}

// A top of 1, 2 or 5 times a power of ten µm, at least half again above limit 2, so that the grid's fifths
// read as round numbers.
int trendTopFor(int limit2) {
    // The limit is in counts of 1/100 µm. Example: limit2 = 700 gives wanted = 1050; the 100
    // decade (100, 200, 500) is too small, 1000 is too small, so 2000 is returned. The product is
    // taken in qint64 so the 3/2 step cannot overflow int, and the smallest top returned is 100.
    const qint64 wanted = qint64(limit2) * 3 / 2;
    for (qint64 power = 100;; power *= 10) {
        for (qint64 factor : {1, 2, 5}) {
            if (factor * power >= wanted)
                return int(factor * power);
        }
    }
}

// The direction of rotation of the set's deterministic strategy; minimization has none.
PolarPlot::Rotation rotationOf(const common_messages::balancing::CSet& set) {
    const auto* record = set.impl();
    // -1 stands for "no deterministic strategy" and falls to Unknown in the switch below; the
    // two-plane strategy is checked first, so it wins if both are present.
    int direction = -1;
    if (record->hasTwoPlaneDeterministic())
        direction = record->getTwoPlaneDeterministic()->getRotationDirection();
    else if (record->hasSinglePlaneDeterministic())
        direction = record->getSinglePlaneDeterministic()->getRotationDirection();
    switch (direction) {
    case 0:
        return PolarPlot::Rotation::Clockwise;
    case 1:
        return PolarPlot::Rotation::CounterClockwise;
    default:
        return PolarPlot::Rotation::Unknown;
    }
}

} // namespace

// Builds the whole widget tree once, wires the timers and buttons, and ends with retranslateUi so
// every caption is set and the values are refreshed through showState.
BalancingPage::BalancingPage(QWidget* parent)
    : PanelPage(Number, parent) {
    // content holds every data widget and is handed to UnitPageStack below, which shows either it
    // or a message in its place.
    auto* content = new QWidget;

    m_valuesBox = new QGroupBox(content);
    auto* values = new QGridLayout(m_valuesBox);
    m_rotationSpeedHeader = new QLabel(m_valuesBox);
    m_unbalanceHeader = new QLabel(m_valuesBox);
    m_systemControlHeader = new QLabel(m_valuesBox);
    m_amplitudeHeader = new QLabel(m_valuesBox);
    m_angleHeader = new QLabel(m_valuesBox);
    // Row 0 holds the plane headers, so the row headers start at row 1; the rows read speed,
    // unbalance, amplitude, angle, system control, which is not the order the headers were created
    // in.
    values->addWidget(m_rotationSpeedHeader, 1, 0);
    values->addWidget(m_unbalanceHeader, 2, 0);
    values->addWidget(m_amplitudeHeader, 3, 0);
    values->addWidget(m_angleHeader, 4, 0);
    values->addWidget(m_systemControlHeader, 5, 0);
    // Plane n fills column n + 1, because column 0 holds the row headers.
    for (int plane = 0; plane < PlaneCount; ++plane) {
        const QString number = QString::number(plane + 1);
        m_planeHeaders[plane] = new QLabel(m_valuesBox);
        m_planeHeaders[plane]->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
        m_rotationSpeed[plane] = valueLabel(QStringLiteral("rotationSpeedPlane") + number, m_valuesBox);
        m_unbalance[plane] = valueLabel(QStringLiteral("unbalancePlane") + number, m_valuesBox);
        m_systemControl[plane] = valueLabel(QStringLiteral("systemControlPlane") + number, m_valuesBox);
        m_amplitude[plane] = valueLabel(QStringLiteral("amplitudePlane") + number, m_valuesBox);
        m_angle[plane] = valueLabel(QStringLiteral("anglePlane") + number, m_valuesBox);
        values->addWidget(m_planeHeaders[plane], 0, plane + 1);
        values->addWidget(m_rotationSpeed[plane], 1, plane + 1);
        values->addWidget(m_unbalance[plane], 2, plane + 1);
        values->addWidget(m_amplitude[plane], 3, plane + 1);
        values->addWidget(m_angle[plane], 4, plane + 1);
        values->addWidget(m_systemControl[plane], 5, plane + 1);
    }

    m_statusBox = new QGroupBox(content);
    auto* status = new QGridLayout(m_statusBox);
    m_moduleStateHeader = new QLabel(m_statusBox);
    m_moduleState = new QLabel(UnitPageStack::noValueText(), m_statusBox);
    m_moduleState->setObjectName(QStringLiteral("moduleState"));
    m_statusList = new QListWidget(m_statusBox);
    m_statusList->setObjectName(QStringLiteral("statusList"));
    status->addWidget(m_moduleStateHeader, 0, 0);
    status->addWidget(m_moduleState, 0, 1);
    status->addWidget(m_statusList, 1, 0, 1, 2);

    m_setBox = new QGroupBox(content);
    auto* set = new QGridLayout(m_setBox);
    m_setNumberHeader = new QLabel(m_setBox);
    m_setNameHeader = new QLabel(m_setBox);
    m_setNumber = new QLabel(UnitPageStack::noValueText(), m_setBox);
    m_setNumber->setObjectName(QStringLiteral("activeSetNumber"));
    m_setName = new QLabel(UnitPageStack::noValueText(), m_setBox);
    m_setName->setObjectName(QStringLiteral("activeSetName"));
    m_setSpin = new SetNumberSpinBox(m_setBox);
    m_setSpin->setObjectName(QStringLiteral("setNumberSpin"));
    m_switchSetButton = new QPushButton(m_setBox);
    m_switchSetButton->setObjectName(QStringLiteral("switchSetButton"));
    set->addWidget(m_setNumberHeader, 0, 0);
    set->addWidget(m_setNumber, 0, 1);
    set->addWidget(m_setNameHeader, 1, 0);
    set->addWidget(m_setName, 1, 1);
    set->addWidget(m_setSpin, 2, 0);
    set->addWidget(m_switchSetButton, 2, 1);

    m_messageBar = new MessageBar(m_setBox);
    set->addWidget(m_messageBar, 3, 0, 1, 2);
    // If no set answer arrives in time, the switch ends as failed and is journaled as "no answer";
    // the text reads m_pendingSet, which endSetSwitch clears only afterwards.
    m_setAnswerTimer.setSingleShot(true);
    m_setAnswerTimer.setInterval(SetAnswerTimeoutMs);
    connect(&m_setAnswerTimer, &QTimer::timeout, this, [this] {
        endSetSwitch(false, tr("No answer from the unit to the switch to set %1").arg(m_pendingSet),
                     "no answer");
    });

    m_runBox = new QGroupBox(content);
    auto* run = new QGridLayout(m_runBox);
    m_startRunButton = new QPushButton(m_runBox);
    m_startRunButton->setObjectName(QStringLiteral("startRunButton"));
    m_stopRunButton = new QPushButton(m_runBox);
    m_stopRunButton->setObjectName(QStringLiteral("stopRunButton"));
    m_runBar = new MessageBar(m_runBox);
    m_runBar->setObjectName(QStringLiteral("runMessageBar"));
    m_runResult = new QLabel(UnitPageStack::noValueText(), m_runBox);
    m_runResult->setObjectName(QStringLiteral("runResult"));
    m_runResult->setWordWrap(true);
    run->addWidget(m_startRunButton, 0, 0);
    run->addWidget(m_stopRunButton, 0, 1);
    run->addWidget(m_runBar, 1, 0, 1, 2);
    run->addWidget(m_runResult, 2, 0, 1, 2);
    // Refreshes the progress line once a second while a run is running; showModuleState starts and
    // stops it.
    m_runTicker.setInterval(1000);
    connect(&m_runTicker, &QTimer::timeout, this, &BalancingPage::followRun);
    m_runAnswerTimer.setSingleShot(true);
    m_runAnswerTimer.setInterval(RunAnswerTimeoutMs);
    // A run command with no state change in time re-enables the buttons by clearing
    // m_runRequested; the normal answer is the module state change handled in showModuleState.
    connect(&m_runAnswerTimer, &QTimer::timeout, this, [this] {
        m_runRequested = false;
        m_runBar->showMessage(MessageBar::Kind::Failure, tr("No answer from the unit to the run command"));
        updateRunButtons();
    });

    m_manualBalancingButton = new QPushButton(content);
    m_manualBalancingButton->setObjectName(QStringLiteral("manualBalancingButton"));

    m_polarPlot = new PolarPlot(content);
    m_polarPlot->setObjectName(QStringLiteral("polarPlot"));
    // Each plane gets one trace whose full scale is m_trendTop / 100 µm; scaleTrend keeps both
    // traces on the same scale, so the value axis can follow plane 1 alone.
    m_trend = new TrendChart(content, PlaneCount, TrendCapacity);
    m_trend->setObjectName(QStringLiteral("unbalanceTrend"));
    m_trend->setSpanSeconds(TrendSeconds);
    m_trend->setMinimumHeight(160);
    for (int plane = 0; plane < PlaneCount; ++plane)
        m_trend->addTrace(QString(), PolarPlot::planeColour(plane), m_trendTop / 100.0, QStringLiteral("µm"));
    m_trend->setValueAxisTrace(0);

    m_staleBar = new StaleValuesBar(content);
    // Only these widgets are handed to the stale bar; the trend, run panel and set controls are
    // not.
    for (QWidget* value : std::initializer_list<QWidget*>{m_valuesBox, m_moduleState, m_statusList,
                                                          m_setNumber, m_setName, m_polarPlot})
        m_staleBar->addValue(value);
    auto* left = new QVBoxLayout;
    left->addWidget(m_valuesBox);
    left->addWidget(m_setBox);
    left->addWidget(m_runBox);
    // The status box takes the spare height, so the status list grows with the window.
    left->addWidget(m_statusBox, 1);
    left->addWidget(m_manualBalancingButton);
    auto* columns = new QHBoxLayout;
    columns->addLayout(left, 1);
    auto* right = new QVBoxLayout;
    right->addWidget(m_polarPlot, 2);
    right->addWidget(m_trend, 1);
    columns->addLayout(right, 1);
    auto* rows = new QVBoxLayout(content);
    rows->addWidget(m_staleBar);
    rows->addLayout(columns, 1);

    // The stack decides whether content is visible, and liveBalancing reads that choice, so values
    // are shown only while the content side is up.
    m_stack = new UnitPageStack(content, this);
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(m_stack);

    connect(m_switchSetButton, &QPushButton::clicked, this, &BalancingPage::switchSet);
    connect(m_startRunButton, &QPushButton::clicked, this, [this] { requestRun(true); });
    connect(m_stopRunButton, &QPushButton::clicked, this, [this] { requestRun(false); });
    connect(m_manualBalancingButton, &QPushButton::clicked, this, [this] {
        if (controller())
            controller()->requestPage(ManualBalancingPage::Number);
    });
    retranslateUi();
}

BalancingPage::~BalancingPage() = default;

QString BalancingPage::title() const {
    return tr("Balancing");
}

// Unbinding resets every piece of per-device state and blanks the page.
void BalancingPage::clearPage() {
    bindDevice(nullptr);
}

void BalancingPage::attach() {
    // The privilege-dependent controls are re-evaluated on each access-level change; the
    // connection is kept so detach can drop it. attach binds no device itself; that happens in
    // currentDeviceChanged.
    m_levelConnection = connect(controller(), &GuiController::accessLevelChanged, this, [this] {
        updateSwitchButton();
        updateRunButtons();
        updateManualBalancingButton();
    });
    updateManualBalancingButton();
}

void BalancingPage::detach() {
    // Unbinding as well as disconnecting keeps device signals from reaching the page while it is
    // detached.
    disconnect(m_levelConnection);
    bindDevice(nullptr);
}

void BalancingPage::currentDeviceChanged() {
    // Without a controller the page is unbound, which shows the no-unit message.
    const QSharedPointer<Device> device = controller() ? controller()->currentDevice() : nullptr;
    bindDevice(device.data());
}

void BalancingPage::bindDevice(Device* device) {
    // Destroying the old link object cuts every connection made below for the previous device,
    // before any state is reset.
    m_deviceLinks.reset();
    // A switch pending on another unit has no outcome here.
    m_setAnswerTimer.stop();
    // 0 means no switch pending; setAnswered and the refusal handler ignore answers while it is 0.
    m_pendingSet = 0;
    m_messageBar->clearMessage();
    m_runAnswerTimer.stop();
    m_runTicker.stop();
    m_runRequested = false;
    m_runSeen = false;
    // -1 means no state shown yet, so showModuleState treats a unit that is already running as a
    // fresh run start.
    m_shownModuleState = -1;
    m_runBar->clearMessage();
    m_runResult->setText(UnitPageStack::noValueText());
    m_device = device;
    m_staleBar->setDevice(device);
    m_polarPlot->clear();
    m_trend->clear();
    for (UnbalanceFilter& filter : m_filters)
        filter.reset();
    // The spin box offers the set numbers the application has cached as stored, or nothing when
    // unbound.
    m_setSpin->setNumbers(m_device ? m_device->balancing()->getCachedStoredSets() : QList<int>());
    if (m_device) {
        // Every connection below uses this object as its context, so they all end when bindDevice
        // resets it or the page is destroyed.
        m_deviceLinks = std::make_unique<QObject>();
        QObject* links = m_deviceLinks.get();
        BalancingApplication* balancing = m_device->balancing();
        connect(m_device, &Device::onConnectionStateChanged, links, [this] { showState(); });
        connect(balancing, &BalancingApplication::rotationSpeedValueChanged, links,
                [this] { showRotationSpeed(); });
        connect(balancing, &BalancingApplication::unbalanceValueChanged, links, [this] { showUnbalance(); });
        connect(
            balancing, &BalancingApplication::unbalanceValueReceived, links,
            [this](const common_messages::balancing::CUnbalance& unbalance) { addTrendValues(unbalance); });
        connect(balancing, &BalancingApplication::XYValueReceived, links,
                [this](const common_messages::balancing::CXYValues& xy) { addXYValues(xy); });
        connect(balancing, &BalancingApplication::moduleStateChanged, links, [this] { showModuleState(); });
        connect(balancing, &BalancingApplication::statusValueChanged, links, [this] { showStatus(); });
        connect(balancing, &BalancingApplication::currentSetChanged, links, [this] { showSet(); });
        connect(balancing, &BalancingApplication::setValueChanged, links, [this] { showSet(); });
        connect(balancing, &BalancingApplication::setValueReceived, links,
                [this](const common_messages::balancing::CSet& set) { setAnswered(set); });
        connect(balancing, &BalancingApplication::strategyStatReceived, links,
                [this](const CStrategyStat& statistics) { showRunResult(statistics); });
        connect(balancing, &BalancingApplication::storedSetsChanged, links,
                [this, balancing] { m_setSpin->setNumbers(balancing->getCachedStoredSets()); });
        connect(balancing, &BalancingApplication::activeSetSwitchRefused, links, [this] {
            // A refusal counts only while this page has a switch pending.
            if (m_pendingSet != 0)
                endSetSwitch(false, tr("The unit refused the switch to set %1").arg(m_pendingSet), "refused");
        });
    }
    // Refreshes every widget for the new binding, including the choice between content and
    // message.
    showState();
}

BalancingApplication* BalancingPage::liveBalancing() const {
    // Returns the application only while a device is bound, connected and the content side is
    // showing; every show and add handler depends on this test.
    return m_device && m_device->isConnected() && m_stack->isShowingContent() ? m_device->balancing()
                                                                              : nullptr;
}

void BalancingPage::showState() {
    // The stack must be set before liveBalancing is asked below, because liveBalancing reads
    // isShowingContent.
    if (!m_device)
        m_stack->showMessage(noUnitText());
    else if (!m_device->areProtocolsSupported(Scanlet::DeviceInfo::ProtocolBit8))
        m_stack->showMessage(tr("This unit has no balancing function."));
    else
        m_stack->showContent();
    // When not live, plotted points, trend samples and filter history are dropped so they are not
    // mixed with data from the next connection.
    if (!liveBalancing()) {
        m_polarPlot->clear();
        m_trend->clear();
        for (UnbalanceFilter& filter : m_filters)
            filter.reset();
    }
    showRotationSpeed();
    showUnbalance();
    showModuleState();
    showStatus();
    showSet();
    showAmplitudes();
}

void BalancingPage::showRotationSpeed() {
    const BalancingApplication* balancing = liveBalancing();
    if (!balancing) {
        for (QLabel* label : m_rotationSpeed)
            label->setText(UnitPageStack::noValueText());
        return;
    }
    const auto speed = balancing->getCachedRotationSpeedValues();
    // Speeds are shown as raw integers; the row header gives their unit as 1/min.
    m_rotationSpeed[0]->setText(QString::number(speed.getRotationSpeedPlane1()));
    m_rotationSpeed[1]->setText(QString::number(speed.getRotationSpeedPlane2()));
}

void BalancingPage::showUnbalance() {
    const BalancingApplication* balancing = liveBalancing();
    if (!balancing) {
        for (QLabel* label : m_unbalance)
            label->setText(UnitPageStack::noValueText());
        return;
    }
    const auto unbalance = balancing->getCachedUnbalanceValues();
    m_unbalance[0]->setText(micrometreText(unbalance.getUnbalancePlane1()));
    m_unbalance[1]->setText(micrometreText(unbalance.getUnbalancePlane2()));
}

QString BalancingPage::micrometreText(double counts) {
    // Example: 1234 counts gives "12.34 µm", using the current locale's decimal separator.
    return QStringLiteral("%1 µm").arg(QLocale().toString(counts / 100, 'f', 2));
}

void BalancingPage::addTrendValues(const common_messages::balancing::CUnbalance& unbalance) {
    if (!liveBalancing())
        return;
    // The clock starts at the first sample and is shared with addXYValues, so both time axes count
    // from the same origin; bindDevice does not restart it.
    if (!m_clock.isValid())
        m_clock.start();
    const int counts[PlaneCount] = {unbalance.getUnbalancePlane1(), unbalance.getUnbalancePlane2()};
    for (int plane = 0; plane < PlaneCount; ++plane) {
        // Example: with m_trendTop = 2000 and 1000 counts, the sample is half of FullScale;
        // readings above the top are clamped to FullScale and stay at the chart's upper edge.
        const auto value = quint16(
            qMin<qint64>(TrendChart::FullScale, qint64(counts[plane]) * TrendChart::FullScale / m_trendTop));
        m_trend->appendSamples(plane, &value, 1, m_clock.elapsed());
    }
}

// limits is ordered plane 1 limit 1, plane 1 limit 2, plane 2 limit 1, plane 2 limit 2. A new top
// clears the trend because stored samples were scaled against the old top.
void BalancingPage::scaleTrend(int topCounts, const std::array<int, 4>& limits) {
    if (topCounts != m_trendTop) {
        m_trendTop = topCounts;
        m_trend->clear();
        for (int plane = 0; plane < PlaneCount; ++plane)
            m_trend->setTraceScale(plane, m_trendTop / 100.0);
    }
    QList<LimitLine> lines;
    for (int plane = 0; plane < PlaneCount; ++plane) {
        for (int limit = 0; limit < 2; ++limit) {
            const int counts = limits[size_t(2 * plane + limit)];
            // a limit both planes share is one line
            const bool shared = limits[size_t(limit)] == limits[size_t(2 + limit)];
            if (counts <= 0 || (shared && plane == 1))
                continue;
            lines.append({shared ? tr("Limit %1").arg(limit + 1)
                                 : tr("Plane %1 limit %2").arg(plane + 1).arg(limit + 1),
                          int(qint64(counts) * TrendChart::FullScale / m_trendTop), plane});
        }
    }
    m_trend->setLimitLines(lines);
}

void BalancingPage::showAmplitudes() {
    for (int plane = 0; plane < PlaneCount; ++plane) {
        // An empty amplitude from the plot means the plane has no point yet, and the angle is
        // blanked with it.
        const QString amplitude = liveBalancing() ? m_polarPlot->amplitudeText(plane) : QString();
        m_amplitude[plane]->setText(amplitude.isEmpty() ? UnitPageStack::noValueText() : amplitude);
        m_angle[plane]->setText(amplitude.isEmpty() ? UnitPageStack::noValueText()
                                                    : m_polarPlot->angleText(plane));
    }
}

// Feeds valid planes through their smoothing filter into the polar plot and refreshes the
// amplitude and angle cells.
void BalancingPage::addXYValues(const common_messages::balancing::CXYValues& xy) {
    if (!liveBalancing())
        return;
    const bool valid[PlaneCount] = {xy.isPlane1Valid(), xy.isPlane2Valid()};
    const Application::CXY points[PlaneCount] = {{xy.getPlane1XValue(), xy.getPlane1YValue()},
                                                 {xy.getPlane2XValue(), xy.getPlane2YValue()}};
    if (!m_clock.isValid())
        m_clock.start();
    for (int plane = 0; plane < PlaneCount; ++plane) {
        m_polarPlot->setPlaneValid(plane, valid[plane]);
        if (!valid[plane]) {
            // An invalid plane resets its filter, so smoothing restarts after a gap instead of
            // blending points from before it.
            m_filters[plane].reset();
            continue;
        }
        const QPointF smoothed =
            m_filters[plane].add(QPointF(points[plane].x(), points[plane].y()), m_clock.elapsed());
        // The filter returns fractional coordinates; they are rounded back to the integer point
        // type the plot takes.
        m_polarPlot->addPoint(plane, Application::CXY(qRound(smoothed.x()), qRound(smoothed.y())));
    }
    showAmplitudes();
}

// Detects run start and end by comparing the new state with the last one shown. A missing
// application counts as state -1, so losing the unit mid-run takes the end branch.
void BalancingPage::showModuleState() {
    const BalancingApplication* balancing = liveBalancing();
    const int state = balancing ? balancing->getCachedModuleState().getModuleState() : -1;
    const int before = m_shownModuleState;
    m_shownModuleState = state;
    m_moduleState->setText(balancing ? moduleStateText(state) : UnitPageStack::noValueText());
    const bool running = state == CModuleState::AUTOMATIC_BALANCING;
    const bool wasRunning = before == CModuleState::AUTOMATIC_BALANCING;
    // Entering automatic balancing is the answer to a start request; the run is timed from here,
    // with a tick every second and one immediate update.
    if (running && !wasRunning) {
        m_runAnswerTimer.stop();
        m_runRequested = false;
        m_runSeen = true;
        m_runClock.start();
        m_runTicker.start();
        followRun();
    } else if (!running && wasRunning) {
        m_runAnswerTimer.stop();
        m_runRequested = false;
        m_runTicker.stop();
        // The "reading the result" note appears only for a run whose start this page saw and only
        // while still live; the result itself arrives through showRunResult.
        if (m_runSeen && balancing)
            m_runBar->showMessage(MessageBar::Kind::Progress,
                                  tr("Automatic balancing ended, reading the result ..."));
    } else if (!balancing) {
        m_runTicker.stop();
    }
    updateRunButtons();
}

// The code is appended in brackets, e.g. an unlisted state 42 reads "Unknown (42)".
QString BalancingPage::moduleStateText(int state) {
    QString text;
    switch (state) {
    case CModuleState::IDLE:
        text = tr("Idle");
        break;
    case CModuleState::AUTOMATIC_BALANCING:
        text = tr("Automatic balancing");
        break;
    case CModuleState::MANUAL_CONTROL:
        text = tr("Manual control");
        break;
    case CModuleState::SENDER_DIAGNOSIS:
        text = tr("Sender diagnosis");
        break;
    case CModuleState::MANUAL_BALANCING:
        text = tr("Manual balancing");
        break;
    case CModuleState::TEST:
        text = tr("Test");
        break;
    case CModuleState::INITIAL:
        text = tr("Starting up");
        break;
    default:
        text = tr("Unknown");
        break;
    }
    return QStringLiteral("%1 (%2)").arg(text, QLocale().toString(state));
}

// Start needs state IDLE and stop needs a running automatic balancing. Both stay disabled while a
// request awaits its answer, without the privilege, or when not live (state -1).
void BalancingPage::updateRunButtons() {
    const BalancingApplication* balancing = liveBalancing();
    const bool allowed = controller() && controller()->can(GuiController::Privilege::OperateBalancing);
    const int state = balancing ? balancing->getCachedModuleState().getModuleState() : -1;
    m_startRunButton->setEnabled(allowed && state == CModuleState::IDLE && !m_runRequested);
    m_stopRunButton->setEnabled(allowed && state == CModuleState::AUTOMATIC_BALANCING && !m_runRequested);
}

void BalancingPage::requestRun(bool start) {
    // The privilege is checked here as well as in the button state.
    if (!controller() || !controller()->can(GuiController::Privilege::OperateBalancing))
        return;
    BalancingApplication* balancing = liveBalancing();
    common_types::balancing::ModuleState requested;
    // A stop sends a ModuleState left at its defaults; only a start sets the state and the start
    // flag.
    if (start) {
        requested.setState(common_types::balancing::ModuleState::AUTOMATIC_BALANCING);
        requested.getSubParameters()
            .emplace<common_types::balancing::AutomaticBalancingParameters>()
            ->setStartFlag(true);
    }
    // A failed send is reported as the unit not being connected, and no answer timer is started.
    if (!balancing || !balancing->switchModuleState(CModuleState(&requested))) {
        m_runBar->showMessage(MessageBar::Kind::Failure,
                              start ? tr("Start of automatic balancing not sent: the unit is not connected")
                                    : tr("Stop of automatic balancing not sent: the unit is not connected"));
        return;
    }
    // Disables both buttons until the module state changes or the answer timer fires.
    m_runRequested = true;
    m_runBar->showMessage(MessageBar::Kind::Progress, start ? tr("Starting automatic balancing ...")
                                                            : tr("Stopping automatic balancing ..."));
    m_runAnswerTimer.start();
    updateRunButtons();
}

void BalancingPage::followRun() {
    const BalancingApplication* balancing = liveBalancing();
    if (!balancing)
        return;
    const auto unbalance = balancing->getCachedUnbalanceValues();
    // Seconds are truncated, so 2999 ms of running reads as 2 s.
    m_runBar->showMessage(MessageBar::Kind::Progress,
                          tr("Automatic balancing running for %1 s: plane 1 %2, plane 2 %3")
                              .arg(QLocale().toString(m_runClock.elapsed() / 1000))
                              .arg(micrometreText(unbalance.getUnbalancePlane1()),
                                   micrometreText(unbalance.getUnbalancePlane2())));
}

void BalancingPage::showRunResult(const CStrategyStat& statistics) {
    const BalancingApplication* balancing = liveBalancing();
    if (!balancing)
        return;
    // The result text is refreshed whenever a strategy statistic arrives while live.
    const int reason = balancing->getCachedModuleState().getFinalizeReason();
    m_runResult->setText(runResultText(statistics, reason));
    // The run bar is updated at most once per run this page saw start, and only after the state
    // has left automatic balancing; clearing m_runSeen keeps a repeated statistic from announcing
    // it again.
    if (!m_runSeen || m_shownModuleState == CModuleState::AUTOMATIC_BALANCING)
        return;
    m_runSeen = false;
    // a run stopped from here ended as asked
    const bool failed = reason == common_types::balancing::ModuleState::ERROR;
    m_runBar->showMessage(failed ? MessageBar::Kind::Failure : MessageBar::Kind::Success,
                          tr("Automatic balancing ended: %1")
                              .arg(runResultText(statistics, reason).section(QLatin1Char('\n'), 0, 0)));
}

// Builds a multi-line text: the outcome, then start and final unbalance per plane, then the
// duration. A finalize reason other than success, aborted or error returns the single no-run line
// without statistics.
QString BalancingPage::runResultText(const CStrategyStat& statistics, int finalizeReason) {
    using Reason = common_types::balancing::ModuleState;
    const common_messages::balancing::CFinalizeReasonStat& why = statistics.getFinalizeReason();
    QStringList errors;
    // A cause is listed for each plane whose counter is above 0; e.g. a plane 2 rotation speed
    // counter of 3 adds "rotation speed failure (plane 2)".
    const auto add = [&errors](int plane1, int plane2, const QString& text) {
        for (int plane = 0; plane < PlaneCount; ++plane) {
            if ((plane == 0 ? plane1 : plane2) > 0)
                errors.append(tr("%1 (plane %2)").arg(text).arg(plane + 1));
        }
    };
    add(why.getUnbalanceSensorFailurePlane1(), why.getUnbalanceSensorFailurePlane2(),
        tr("unbalance sensor failure"));
    add(why.getRotationSpeedFailurePlane1(), why.getRotationSpeedFailurePlane2(),
        tr("rotation speed failure"));
    add(why.getBalancingHeadFailurePlane1(), why.getBalancingHeadFailurePlane2(),
        tr("balancing head failure"));
    add(why.getBalancingStrategyFailurePlane1(), why.getBalancingStrategyFailurePlane2(),
        tr("balancing strategy failure"));
    add(why.getErrorSensorOverdrivePlane1(), why.getErrorSensorOverdrivePlane2(), tr("sensor overdrive"));
    add(why.getErrorOutOfLockPlane1(), why.getErrorOutOfLockPlane2(), tr("out of lock"));

    QString outcome;
    switch (finalizeReason) {
    case Reason::SUCCESS:
        outcome = tr("Target reached");
        break;
    case Reason::ABORTED:
        outcome = tr("Stopped");
        break;
    case Reason::ERROR:
        // Termination by the strategy is named only when no per-plane cause was found.
        if (errors.isEmpty() && why.getTerminationFromBalancingStrategy() > 0)
            errors.append(tr("ended by the balancing strategy"));
        outcome = errors.isEmpty() ? tr("Error") : tr("Error: %1").arg(errors.join(QStringLiteral(", ")));
        break;
    default:
        return tr("No run since the unit started");
    }
    QStringList lines{outcome};
    const int starts[PlaneCount] = {statistics.getStartUnbalanceAbsoluteValuePlane1(),
                                    statistics.getStartUnbalanceAbsoluteValuePlane2()};
    const int finals[PlaneCount] = {statistics.getFinalUnbalanceAbsoluteValuePlane1(),
                                    statistics.getFinalUnbalanceAbsoluteValuePlane2()};
    for (int plane = 0; plane < PlaneCount; ++plane) {
        // A negative start or final value counts as absent, and that plane's line is left out.
        if (starts[plane] >= 0 && finals[plane] >= 0)
            lines.append(tr("Plane %1: %2 → %3")
                             .arg(plane + 1)
                             .arg(micrometreText(starts[plane]), micrometreText(finals[plane])));
    }
    const quint32 ms = statistics.getInProcessStat().getBalancingTime();
    // The all-ones value quint32(-1) marks a missing duration; e.g. 12345 ms reads "12.3 s".
    if (ms != quint32(-1))
        lines.append(tr("Duration: %1 s").arg(QLocale().toString(ms / 1000.0, 'f', 1)));
    return lines.join(QLatin1Char('\n'));
}

void BalancingPage::showStatus() {
    // The list is rebuilt from scratch on each status change, with one item per set key in key
    // order.
    m_statusList->clear();
    const BalancingApplication* balancing = liveBalancing();
    if (!balancing) {
        for (QLabel* label : m_systemControl)
            label->setText(UnitPageStack::noValueText());
        return;
    }
    const CStatus status = balancing->getCachedStatus();
    for (int plane = 0; plane < PlaneCount; ++plane)
        m_systemControl[plane]->setText(status.isSystemControlBad(planeAt(plane)) ? tr("bad") : tr("good"));
    for (int key = 0; key < CStatus::KEY_COUNT; ++key) {
        if (status.value(CStatus::KeyIndex(key)))
            m_statusList->addItem(statusText(CStatus::KeyIndex(key)));
    }
}

const QString& BalancingPage::statusText(CStatus::KeyIndex key) {
    // Texts are fetched lazily per key and cached; retranslateUi empties the cache so they are
    // fetched again in the new language. A key whose text comes back empty is fetched again on
    // each call.
    QString& text = m_statusTexts[size_t(key)];
    if (text.isEmpty())
        text = StatusKeyTexts::text(key);
    return text;
}

// Tolerance circles and trend scale are updated only while live; otherwise they keep their last
// values while the labels are blanked.
void BalancingPage::showSet() {
    const BalancingApplication* balancing = liveBalancing();
    if (!balancing) {
        m_setNumber->setText(UnitPageStack::noValueText());
        m_setName->setText(UnitPageStack::noValueText());
    } else {
        const auto set = balancing->getCachedActiveSet();
        m_setNumber->setText(QString::number(set.getSetNumber()));
        m_setName->setText(set.getSetName());
        showToleranceCircles(set);
    }
    updateSwitchButton();
}

void BalancingPage::showToleranceCircles(const common_messages::balancing::CSet& set) {
    const common_messages::balancing::CUnbalanceSensor* sensors[PlaneCount] = {set.getUnbalanceSensor1(),
                                                                               set.getUnbalanceSensor2()};
    // A plane without a sensor keeps limits of 0, which scaleTrend skips, and gets NaN circles on
    // the plot.
    std::array<int, 4> limits = {};
    for (int plane = 0; plane < PlaneCount; ++plane) {
        if (sensors[plane]) {
            limits[size_t(2 * plane)] = sensors[plane]->getLimit1();
            limits[size_t(2 * plane + 1)] = sensors[plane]->getLimit2();
            m_polarPlot->setToleranceCircles(plane, sensors[plane]->getLimit1(), sensors[plane]->getLimit2());
        } else {
            m_polarPlot->setToleranceCircles(plane, qQNaN(), qQNaN());
        }
    }
    m_polarPlot->setRotation(rotationOf(set));
    // The trend top follows the larger limit 2. Example: limit 2 values 700 and 900 give
    // trendTopFor(900) = 2000; with no positive limit 2, DefaultTrendTop is used.
    const int largest = std::max(limits[1], limits[3]);
    scaleTrend(largest > 0 ? trendTopFor(largest) : DefaultTrendTop, limits);
}

void BalancingPage::updateSwitchButton() {
    const bool allowed = controller() && controller()->can(GuiController::Privilege::SwitchBalancingSet);
    const bool live = liveBalancing() != nullptr;
    // The spin box and the button follow the privilege and liveness together.
    m_setSpin->setEnabled(allowed && live);
    m_switchSetButton->setEnabled(allowed && live);
}

void BalancingPage::updateManualBalancingButton() {
    // Follows only whether the access level allows the manual page, not whether a unit is live.
    m_manualBalancingButton->setEnabled(
        controller() &&
        PrivilegeTable::allowsPage(controller()->currentAccessLevel(), ManualBalancingPage::Number));
}

void BalancingPage::switchSet() {
    if (!controller() || !controller()->can(GuiController::Privilege::SwitchBalancingSet) || !m_device)
        return;
    const int wanted = m_setSpin->value();
    const QString unit = m_device->deviceInfo() ? m_device->deviceInfo()->getDeviceName() : QString();
    QMessageBox confirm(QMessageBox::Question, tr("Switch set"),
                        tr("Switch the balancing of %1 to set %2?").arg(unit).arg(wanted),
                        QMessageBox::Yes | QMessageBox::No, this);
    // Plain text keeps the unit name from being read as rich text, and No as default means Enter
    // declines.
    confirm.setTextFormat(Qt::PlainText);
    confirm.setDefaultButton(QMessageBox::No);
    if (confirm.exec() != QMessageBox::Yes)
        return;
    // Liveness is read after the modal dialog, since its event loop can deliver device changes
    // while it is open.
    BalancingApplication* balancing = liveBalancing();
    // A newer switch replaces any pending one: its timer is stopped and its number overwritten
    // without a journal entry.
    m_setAnswerTimer.stop();
    m_pendingSet = wanted;
    if (!balancing || !balancing->switchActiveSet(quint8(wanted))) {
        endSetSwitch(false, tr("Switch to set %1 not sent: the unit is not connected").arg(wanted),
                     "not sent");
        return;
    }
    m_messageBar->showMessage(MessageBar::Kind::Progress, tr("Switching to set %1 ...").arg(wanted));
    m_setAnswerTimer.start();
}

// Set messages that arrive while a switch is pending settle it: an error header means refused, and
// a matching set number means done. Any other set leaves the timer running.
void BalancingPage::setAnswered(const common_messages::balancing::CSet& set) {
    if (m_pendingSet == 0)
        return;
    const communication::MessageHeader* header = set.headerData();
    if (header && header->isErrorResponse()) {
        endSetSwitch(false, tr("The unit refused the switch to set %1").arg(m_pendingSet), "refused");
    } else if (set.getSetNumber() == m_pendingSet) {
        endSetSwitch(true, tr("Set %1 is in use").arg(m_pendingSet), "done");
    }
}

// Shows the outcome in the set bar and, when a journal is open and the unit's info is known,
// records it with the outcome tag as detail. m_pendingSet is cleared last because the event text
// reads it.
void BalancingPage::endSetSwitch(bool succeeded, const QString& text, const char* outcome) {
    m_setAnswerTimer.stop();
    m_messageBar->showMessage(succeeded ? MessageBar::Kind::Success : MessageBar::Kind::Failure, text);
    Application::EventJournal* journal = controller() ? controller()->journal() : nullptr;
    if (journal && journal->isOpen() && m_device && m_device->deviceInfo()) {
        Application::JournalEvent event;
        event.kind = Application::JournalEvent::Kind::SetSwitch;
        event.severity = succeeded ? Application::JournalEvent::Severity::Info
                                   : Application::JournalEvent::Severity::Warning;
        event.unit = m_device->deviceInfo()->getIdentifierString();
        event.text = QStringLiteral("balancing set %1").arg(m_pendingSet);
        event.detail = QLatin1String(outcome);
        journal->record(std::move(event));
    }
    m_pendingSet = 0;
}

void BalancingPage::retranslateUi() {
    m_valuesBox->setTitle(tr("Values"));
    for (int plane = 0; plane < PlaneCount; ++plane)
        m_planeHeaders[plane]->setText(tr("Plane %1").arg(plane + 1));
    m_rotationSpeedHeader->setText(tr("Rotation speed [1/min]"));
    m_unbalanceHeader->setText(tr("Unbalance"));
    for (int plane = 0; plane < PlaneCount; ++plane)
        m_trend->setTraceName(plane, tr("Unbalance plane %1").arg(plane + 1));
    m_amplitudeHeader->setText(tr("Amplitude"));
    m_angleHeader->setText(tr("Angle"));
    m_systemControlHeader->setText(tr("System control"));
    m_statusBox->setTitle(tr("Status"));
    m_moduleStateHeader->setText(tr("Module state"));
    m_setBox->setTitle(tr("Set in use"));
    m_setNumberHeader->setText(tr("Number"));
    m_setNameHeader->setText(tr("Name"));
    m_switchSetButton->setText(tr("Switch set"));
    m_runBox->setTitle(tr("Automatic balancing"));
    m_startRunButton->setText(tr("Start"));
    m_stopRunButton->setText(tr("Stop"));
    m_manualBalancingButton->setText(tr("Manual balancing…"));
    // The cache is emptied before showState so the status list below is rebuilt with the new
    // texts.
    m_statusTexts.fill(QString());
    showState();
    // the shown result in the new language
    const BalancingApplication* balancing = liveBalancing();
    // A shown result is rebuilt from the cached statistic, since runResultText produces translated
    // text.
    if (balancing && m_runResult->text() != UnitPageStack::noValueText())
        m_runResult->setText(runResultText(balancing->getCachedStrategyStat(),
                                           balancing->getCachedModuleState().getFinalizeReason()));
}

} // namespace quorix::Panelkit
