/*
 * Shows the manual-balancing guide for the current unit and sends the operator's commands to it.
 * bindDevice links the unit's connection, module-state, manual-balancing and storage signals to a
 * refresh that is coalesced by a timer. refresh builds a ManualBalancingGuide input from the live
 * values and rights, keeps the output in m_guide, and updates the title, steps, buttons,
 * placements, weight editor, polar views, settings panel and message bar from it. Clicks pass
 * through run, which checks the action against m_guide before anything is sent. Storage failures,
 * refusals and an overdue settings read all appear in one message bar that has a retry button.
 */
#include "pages/ManualBalancingPage.h"

#include "charts/ManualBalancingPolarView.h"
#include "core/GuiController.h"
#include "core/OverlayDialogs.h"
#include "pages/UnitPageStack.h"
#include "widgets/ManualBalancingSettingsDialog.h"
#include "widgets/ManualBalancingSettingsPanel.h"
#include "widgets/WeightPositionsEditor.h"

#include "balancing/BalancingApplication.h"
#include "device/Device.h"
#include "manualbalancing/ManualBalancingApplication.h"
#include "manualbalancing/ManualBalancingStorage.h"
#include "settings/QuorixSettings.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QListView>
#include <QListWidget>
#include <QMessageBox>
#include <QProgressBar>
#include <QPushButton>
#include <QStandardItemModel>
#include <QVBoxLayout>

#include <cmath>
#include <utility>

namespace quorix::Panelkit {

using Application::BalancingApplication;
using Application::Device;
using Application::ManualBalancingApplication;
using Application::ManualBalancingStorage;
using Application::RightsManager;
using common_messages::balancing::CModuleState;
using G = ManualBalancingGuide;
namespace mb = manual_balancing;

namespace {

// The key under the page's view-state group that records whether the settings panel is shown.
const QString ViewSettingsShownKey = QStringLiteral("SettingsShown");

// Each row holds an action, its button's object name and its untranslated text. The constructor
// appends the buttons to m_actions in table order, and retranslateUi indexes this table by each
// button's position in m_actions, so both must keep the same order.
struct ActionRow {
    G::Action action;
    const char* name;
    const char* text;
};

// The commands in the order of their buttons.
constexpr ActionRow actionRows[] = {
    {G::SwitchToManualAction, "mbSwitchToManual",
     QT_TRANSLATE_NOOP("quorix::Panelkit::ManualBalancingPage", "Switch to manual balancing")},
    {G::StartPreBalancingAction, "mbStartPreBalancing",
     QT_TRANSLATE_NOOP("quorix::Panelkit::ManualBalancingPage", "Start pre-balancing")},
    {G::StartReBalancingAction, "mbStartReBalancing",
     QT_TRANSLATE_NOOP("quorix::Panelkit::ManualBalancingPage", "Start re-balancing")},
    {G::ApplyLastCycleAction, "mbApplyLastCycle",
     QT_TRANSLATE_NOOP("quorix::Panelkit::ManualBalancingPage", "Apply positions from last cycle")},
    {G::NextAction, "mbNext", QT_TRANSLATE_NOOP("quorix::Panelkit::ManualBalancingPage", "Next")},
    {G::CheckWeightsAction, "mbCheckWeights",
     QT_TRANSLATE_NOOP("quorix::Panelkit::ManualBalancingPage", "Check weights")},
    {G::SaveAndExitAction, "mbSaveAndExit",
     QT_TRANSLATE_NOOP("quorix::Panelkit::ManualBalancingPage", "Save and exit")},
    {G::CancelAction, "mbCancel", QT_TRANSLATE_NOOP("quorix::Panelkit::ManualBalancingPage", "Cancel")},
    {G::LeaveManualAction, "mbLeaveManual",
     QT_TRANSLATE_NOOP("quorix::Panelkit::ManualBalancingPage", "Leave manual balancing")},
};

// Plane 2 gives null when the settings carry no plane-2 block. showViews then sets no target and
// uses 0 holes and a clockwise rotor for that plane.
const mb::PlaneSettings* planeSettings(const mb::Settings& settings, int plane) {
    return plane == 0 ? settings.getPlane1() : (settings.hasPlane2() ? settings.getPlane2() : nullptr);
}

// Index 0 maps to plane 1 and any other index to plane 2.
mb::AffectedPlane affected(int plane) {
    return plane == 0 ? mb::ePlane1 : mb::ePlane2;
}

} // namespace

ManualBalancingPage::ManualBalancingPage(QWidget* parent)
    : PanelPage(Number, parent) {
    auto* content = new QWidget;

    m_title = new QLabel(content);
    m_title->setObjectName(QStringLiteral("mbTitle"));
    QFont titleFont = m_title->font();
    titleFont.setBold(true);
    titleFont.setPointSizeF(titleFont.pointSizeF() * 1.3);
    m_title->setFont(titleFont);
    m_steps = new QListWidget(content);
    m_steps->setObjectName(QStringLiteral("mbSteps"));
    m_steps->setFocusPolicy(Qt::NoFocus);
    m_steps->setSelectionMode(QAbstractItemView::SingleSelection);
    m_steps->setMaximumWidth(220);
    m_steps->setMaximumHeight(140);
    m_instruction = new QLabel(content);
    m_instruction->setObjectName(QStringLiteral("mbInstruction"));
    m_instruction->setWordWrap(true);
    m_busy = new QProgressBar(content);
    m_busy->setObjectName(QStringLiteral("mbBusy"));
    // A 0..0 range turns the bar into an indeterminate busy indicator. It is shown only while the
    // guide reports a measurement.
    m_busy->setRange(0, 0);
    m_busy->setTextVisible(false);
    m_busy->hide();
    m_message = new QLabel(content);
    m_message->setObjectName(QStringLiteral("mbMessage"));
    m_message->setWordWrap(true);
    m_message->setStyleSheet(QStringLiteral("QLabel { background: #fff3cd; color: #664d03; padding: 4px; }"));
    m_message->hide();
    m_retryButton = new QPushButton(content);
    m_retryButton->setObjectName(QStringLiteral("mbRetry"));
    m_retryButton->hide();
    m_placementsHeader = new QLabel(content);
    m_placementModel = new QStandardItemModel(this);
    m_placementView = new QListView(content);
    m_placementView->setObjectName(QStringLiteral("mbPlacements"));
    m_placementView->setModel(m_placementModel);
    m_placementView->setEditTriggers(QAbstractItemView::NoEditTriggers);
    m_placementView->setMaximumHeight(110);
    m_editor = new WeightPositionsEditor(content);
    m_editor->setObjectName(QStringLiteral("mbEditor"));
    m_editor->hide();

    auto* buttons = new QHBoxLayout;
    // One button is created per table row up front. showGuide and showNothing only show, hide,
    // enable or disable them, so the button order in the layout follows actionRows. The lambda
    // captures the action by value, not the row.
    for (const ActionRow& row : actionRows) {
        auto* button = new QPushButton(content);
        button->setObjectName(QLatin1String(row.name));
        buttons->addWidget(button);
        m_actions.append({row.action, button});
        const G::Action action = row.action;
        connect(button, &QPushButton::clicked, this, [this, action] { run(action); });
    }
    buttons->addStretch(1);

    auto* views = new QVBoxLayout;
    for (int plane = 0; plane < PlaneCount; ++plane) {
        m_views[size_t(plane)] = new ManualBalancingPolarView(plane, content);
        m_views[size_t(plane)]->setObjectName(QStringLiteral("mbPolarView%1").arg(plane + 1));
        // The polar views receive 0.01 µm counts, and the 0.01 factor turns them into µm for
        // display.
        m_views[size_t(plane)]->setUnit(QStringLiteral("µm"), 0.01);
        views->addWidget(m_views[size_t(plane)], 1);
    }

    m_settingsToggle = new QPushButton(content);
    m_settingsToggle->setObjectName(QStringLiteral("mbSettingsToggle"));
    m_settingsToggle->setCheckable(true);
    m_settingsToggle->setChecked(m_settingsShown);
    m_settingsPanel = new ManualBalancingSettingsPanel(content);
    m_settingsPanel->setObjectName(QStringLiteral("mbSettings"));

    auto* guideColumn = new QVBoxLayout;
    guideColumn->addWidget(m_title);
    guideColumn->addWidget(m_instruction);
    guideColumn->addWidget(m_busy);
    auto* messageRow = new QHBoxLayout;
    messageRow->addWidget(m_message, 1);
    messageRow->addWidget(m_retryButton);
    guideColumn->addLayout(messageRow);
    guideColumn->addLayout(buttons);
    // What to fit beside the pictures of the planes.
    auto* fitting = new QVBoxLayout;
    fitting->addWidget(m_placementsHeader);
    fitting->addWidget(m_placementView);
    fitting->addWidget(m_editor);
    fitting->addStretch(1);
    auto* middle = new QHBoxLayout;
    middle->addLayout(fitting, 1);
    middle->addLayout(views, 1);
    guideColumn->addLayout(middle, 1);

    auto* side = new QVBoxLayout;
    side->addWidget(m_steps);
    side->addWidget(m_settingsToggle);
    side->addWidget(m_settingsPanel);
    side->addStretch(1);

    auto* columns = new QHBoxLayout(content);
    columns->addLayout(guideColumn, 3);
    columns->addLayout(side, 1);

    // The stack switches between this content and a message text. refresh chooses between them
    // before anything else, because liveApplication reads that choice.
    m_stack = new UnitPageStack(content, this);
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(m_stack);

    // Signals from the unit arrive in bursts. This single-shot timer folds them into at most one
    // refresh per RefreshIntervalMs.
    m_refreshTimer.setSingleShot(true);
    m_refreshTimer.setInterval(RefreshIntervalMs);
    connect(&m_refreshTimer, &QTimer::timeout, this, &ManualBalancingPage::refresh);
    // The timer fires when the settings are still unsynchronized SettingsOverdueMs after
    // watchSettings started it. The overdue flag then adds a message line and shows the retry
    // button.
    m_settingsWatch.setSingleShot(true);
    m_settingsWatch.setInterval(SettingsOverdueMs);
    connect(&m_settingsWatch, &QTimer::timeout, this, [this] {
        m_settingsOverdue = true;
        refresh();
    });
    connect(m_retryButton, &QPushButton::clicked, this, &ManualBalancingPage::retry);
    // Every edit triggers a refresh, because whether Next is enabled depends on whether the edited
    // positions are valid.
    connect(m_editor, &WeightPositionsEditor::positionsEdited, this, &ManualBalancingPage::scheduleRefresh);
    connect(m_settingsToggle, &QPushButton::toggled, this, [this](bool shown) {
        m_settingsShown = shown;
        m_settingsPanel->setVisible(shown);
    });
    connect(m_settingsPanel, &ManualBalancingSettingsPanel::switchRequested, this,
            &ManualBalancingPage::switchSettings);
    connect(m_settingsPanel, &ManualBalancingSettingsPanel::editRequested, this,
            &ManualBalancingPage::editSettings);
    // Sets all button and label texts and runs a first refresh. With no device bound, that refresh
    // shows the no-unit message.
    retranslateUi();
}

ManualBalancingPage::~ManualBalancingPage() = default;

QString ManualBalancingPage::title() const {
    return tr("Manual balancing");
}

QAbstractItemModel* ManualBalancingPage::placements() const {
    return m_placementModel;
}

QString ManualBalancingPage::message() const {
    // Returns an empty text while the bar is hidden, even if the label still holds earlier text.
    return m_message->isHidden() ? QString() : m_message->text();
}

void ManualBalancingPage::clearPage() {
    bindDevice(nullptr);
}

void ManualBalancingPage::saveViewState(Application::settings::QuorixSettings& settings) const {
    settings.setValue(viewStateGroup(), ViewSettingsShownKey, m_settingsShown);
}

void ManualBalancingPage::restoreViewState(const Application::settings::QuorixSettings& settings) {
    // The panel is shown by default. setChecked emits toggled only when the checked state changes,
    // and that handler stores the flag and shows or hides the panel.
    m_settingsToggle->setChecked(settings.value(viewStateGroup(), ViewSettingsShownKey, true).toBool());
}

void ManualBalancingPage::attach() {
    // The connection is kept so detach can drop it. Rights decide which buttons are enabled, so a
    // change of access level refreshes at once instead of through the timer.
    m_levelConnection =
        connect(controller(), &GuiController::accessLevelChanged, this, &ManualBalancingPage::refresh);
}

void ManualBalancingPage::detach() {
    disconnect(m_levelConnection);
    bindDevice(nullptr);
}

void ManualBalancingPage::currentDeviceChanged() {
    // Without a controller no device is bound, which leads to the no-unit message.
    const QSharedPointer<Device> device = controller() ? controller()->currentDevice() : nullptr;
    bindDevice(device.data());
}

// Resets every per-unit value before linking, so no started flow, last state, notice, overdue flag
// or editor state carries over from the previous unit. Deleting the old links object first drops
// every connection to that unit. Only units whose balancing offers manual balancing get state and
// storage links; any other unit is still refreshed when its connection changes.
void ManualBalancingPage::bindDevice(Device* device) {
    m_deviceLinks.reset();
    m_device = device;
    m_wasConnected = false;
    m_startedFlow = G::NoFlow;
    m_lastState = -1;
    m_notice.clear();
    m_settingsOverdue = false;
    m_settingsWatch.stop();
    m_editorState = -1;
    for (ManualBalancingPolarView* view : m_views)
        view->clear();
    if (m_device) {
        m_deviceLinks = std::make_unique<QObject>();
        QObject* links = m_deviceLinks.get();
        // Connection changes call refresh directly, not through the timer, so a lost unit is
        // reflected at once.
        connect(m_device, &Device::onConnectionStateChanged, links, [this] { refresh(); });
        BalancingApplication* balancing = m_device->balancing();
        if (balancing && balancing->manualBalancing()) {
            connect(balancing, &BalancingApplication::moduleStateChanged, links,
                    [this] { scheduleRefresh(); });
            connectApplication(balancing->manualBalancing(), links);
            connectStorage(balancing->manualBalancing()->storage(), links);
        }
    }
    refresh();
}

void ManualBalancingPage::connectApplication(ManualBalancingApplication* application, QObject* links) {
    const auto changed = [this] { scheduleRefresh(); };
    connect(application, &ManualBalancingApplication::stateChanged, links, changed);
    connect(application, &ManualBalancingApplication::weightPositionsChanged, links, changed);
    connect(application, &ManualBalancingApplication::weightPositionsFromLastCycleChanged, links, changed);
    connect(application, &ManualBalancingApplication::compensationResultsChanged, links, changed);
    connect(application, &ManualBalancingApplication::statusChanged, links, changed);
    connect(application, &ManualBalancingApplication::rotationSpeedChanged, links, changed);
    connect(application, &ManualBalancingApplication::smoothedUnbalanceChanged, links, changed);
    // The newest raw X/Y values are held until the next refresh adds them as a single point.
    // Values that arrive between two refreshes overwrite each other, so only the last one becomes
    // a point.
    connect(application, &ManualBalancingApplication::xyValuesChanged, links,
            [this](const mb::XYValues& values) {
                m_newXY = values;
                m_hasNewXY = true;
                scheduleRefresh();
            });
    connect(application, &ManualBalancingApplication::changeStateRefused, links,
            [this](mb::ManualBalancingStateEvent event) { stateRefused(event); });
    connect(application, &ManualBalancingApplication::weightPositionsRefused, links,
            [this] { setNotice(tr("The unit refused the positions.")); });
}

void ManualBalancingPage::connectStorage(ManualBalancingStorage* storage, QObject* links) {
    const auto changed = [this] { scheduleRefresh(); };
    connect(storage, &ManualBalancingStorage::synchronizationStateChanged, links, changed);
    connect(storage, &ManualBalancingStorage::initDone, links, changed);
    // A settings change means any change sent from the edit dialog was taken. Clearing the flag
    // makes a later load failure read as a read failure again.
    connect(storage, &ManualBalancingStorage::settingsChanged, links, [this] {
        m_settingsChangeSent = false;
        scheduleRefresh();
    });
    connect(storage, &ManualBalancingStorage::cycleResultsChanged, links, changed);
    connect(storage, &ManualBalancingStorage::screwListMetaDataChanged, links, changed);
    connect(storage, &ManualBalancingStorage::testUnbalanceDeltaListMetaDataChanged, links, changed);
    connect(storage, &ManualBalancingStorage::usedScrewListsChanged, links, changed);
    connect(storage, &ManualBalancingStorage::usedTestUnbalanceDeltaListsChanged, links, changed);

    connect(storage, &ManualBalancingStorage::initFailed, links,
            [this](const QString& reason) { storageFailed(tr("Reading the settings failed"), reason); });
    // The same failure signal can follow either an ordinary read or a change sent from the edit
    // dialog. m_settingsChangeSent tells the two apart and is cleared once used, so the next
    // failure is reported as a read failure.
    connect(storage, &ManualBalancingStorage::loadCurrentSettingsFailed, links,
            [this](const QString& reason) {
                storageFailed(m_settingsChangeSent ? tr("The unit did not take the settings")
                                                   : tr("Reading the current settings failed"),
                              reason);
                m_settingsChangeSent = false;
            });
    connect(storage, &ManualBalancingStorage::switchCurrentSettingsFailed, links,
            [this](const mb::SettingsId&, const QString& reason) {
                storageFailed(tr("Switching the settings failed"), reason);
            });
    connect(storage, &ManualBalancingStorage::changeCurrentSettingsFailed, links,
            [this](const mb::Settings&, const QString& reason) {
                storageFailed(tr("Changing the settings failed"), reason);
            });
    connect(storage, &ManualBalancingStorage::loadCurrentCycleResultsFailed, links,
            [this](const QString& reason) { storageFailed(tr("Reading the calibration failed"), reason); });
    connect(storage, &ManualBalancingStorage::loadScrewListMetaDataFailed, links,
            [this](const QString& reason) { storageFailed(tr("Reading the screw lists failed"), reason); });
    connect(storage, &ManualBalancingStorage::loadScrewListFailed, links,
            [this](const mb::storage::StorageListId&, const QString& reason) {
                storageFailed(tr("Reading a screw list failed"), reason);
            });
    connect(
        storage, &ManualBalancingStorage::loadTestUnbalanceDeltaListMetaDataFailed, links,
        [this](const QString& reason) { storageFailed(tr("Reading the test weight lists failed"), reason); });
    connect(storage, &ManualBalancingStorage::loadTestUnbalanceDeltaListFailed, links,
            [this](const mb::storage::StorageListId&, const QString& reason) {
                storageFailed(tr("Reading a test weight list failed"), reason);
            });
    connect(storage, &ManualBalancingStorage::loadWeightPositionsFromLastCycleFailed, links,
            [this](const QString& reason) {
                storageFailed(tr("Reading the last cycle's positions failed"), reason);
            });
}

// Returns null when there is no unit, when the unit is disconnected, or when the stack shows a
// message. Every sender and refresh path goes through this, so no command reaches a unit whose
// guide the page is not showing.
ManualBalancingApplication* ManualBalancingPage::liveApplication() const {
    if (!m_device || !m_device->isConnected() || !m_stack->isShowingContent())
        return nullptr;
    const BalancingApplication* balancing = m_device->balancing();
    return balancing ? balancing->manualBalancing() : nullptr;
}

// Without a controller every right is denied, which leaves the guide at NotPermitted.
bool ManualBalancingPage::may(RightsManager::Privilege privilege) const {
    return controller() && controller()->can(privilege);
}

// A running timer is not restarted. A steady stream of signals therefore still refreshes every
// RefreshIntervalMs instead of waiting for a quiet moment.
void ManualBalancingPage::scheduleRefresh() {
    if (!m_refreshTimer.isActive())
        m_refreshTimer.start();
}

// Stops any pending timer, because this run already covers the change that scheduled it.
void ManualBalancingPage::refresh() {
    m_refreshTimer.stop();
    ++m_refreshCount;
    // The stack must be set before liveApplication below, which returns null whenever the stack
    // shows a message. Units lacking ProtocolBit8 get the no-balancing message.
    if (!m_device)
        m_stack->showMessage(noUnitText());
    else if (!m_device->areProtocolsSupported(Scanlet::DeviceInfo::ProtocolBit8))
        m_stack->showMessage(tr("This unit has no balancing function."));
    else
        m_stack->showContent();

    ManualBalancingApplication* application = liveApplication();
    if (!application) {
        showNothing();
        return;
    }
    // Remembers that the unit was live, so a later disconnection adds the connection-lost line
    // instead of silently clearing the page.
    m_wasConnected = true;
    const G::Input input = guideInput(*application);
    // Outside manual balancing the state counts as -1. Example: going from Compensation_RPMStop to
    // Idle clears the started flow, while a first refresh that already finds Idle (last state -1)
    // keeps it.
    const int state = input.moduleState == G::ManualBalancingModuleState ? input.state : -1;
    // A run that ended back in Idle, or manual balancing left, forgets what the operator started.
    if (state == -1 || (state == mb::Idle && m_lastState != -1 && m_lastState != mb::Idle))
        m_startedFlow = G::NoFlow;
    // A new state drops the current notice, since that notice concerned the previous step.
    if (state != m_lastState)
        m_notice.clear();
    m_lastState = state;
    // m_guide holds the guide computed with the real rights; it decides which buttons are enabled
    // and which commands run accepts.
    m_guide = G::guide(input);

    // What the state offers whatever the level: shown, and enabled as far as the level allows.
    G::Input unrestricted = input;
    // guide sets no actions without the run right, so this second call with every right supplies
    // the set of buttons to show. A viewer without the run right therefore sees Next disabled
    // instead of hidden.
    unrestricted.mayRun = unrestricted.mayEditSettings = true;
    showPlacements();
    // The editor is updated before showGuide, which reads the editor's visibility, edits and
    // validity to decide whether Next is enabled.
    showEditor(input);
    showGuide(G::guide(unrestricted));
    showViews(input);
    // Starts or clears the overdue watch before showMessage, which reads the overdue flag.
    watchSettings(*application->storage(), input.moduleState);
    showSettings(application->storage());
    showMessage();
}

// Gathers the mirrored values, the flow the operator started and the three rights into one
// snapshot, so each refresh works from a single consistent input.
G::Input ManualBalancingPage::guideInput(const ManualBalancingApplication& application) const {
    const ManualBalancingStorage& storage = *application.storage();
    G::Input input;
    input.moduleState = int(application.balancingApplication()->getCachedModuleState().getModuleState());
    input.state = int(application.state());
    input.status = application.status();
    input.positions = application.weightPositions();
    input.compensation = application.compensationResults();
    input.settings = storage.getSettings();
    input.screwLists = {storage.screwListPlane1(), storage.screwListPlane2()};
    input.rotationSpeed = application.rotationSpeed().getSpeed();
    input.smoothedUnbalance = application.smoothedUnbalance();
    input.calibrationTimestamp = storage.getResults().getCalibrationTimestamp();
    input.storageSynchronized = storage.isSynchronized();
    input.startedFlow = m_startedFlow;
    input.mayView = may(RightsManager::ViewBalancing);
    input.mayRun = may(RightsManager::RunManualBalancing);
    input.mayEditSettings = may(RightsManager::EditManualBalancingSettings);
    return input;
}

// Texts, steps and enabled states come from m_guide with the real rights. relevant, computed with
// every right, only decides which buttons are visible.
void ManualBalancingPage::showGuide(const G::Output& relevant) {
    m_title->setText(m_guide.title);
    m_instruction->setText(m_guide.instructionText);
    m_busy->setVisible(m_guide.busy);

    // The list is rebuilt only when the number of steps changes; otherwise the existing items are
    // updated in place.
    if (m_steps->count() != m_guide.steps.size()) {
        m_steps->clear();
        m_steps->addItems(m_guide.steps);
    }
    for (int row = 0; row < m_guide.steps.size(); ++row) {
        // Steps before the current one get a check mark. With step -1 no row is marked, and
        // setCurrentRow(-1) selects no row.
        const QString mark = row < m_guide.step ? QStringLiteral("\u2713 ") : QString();
        m_steps->item(row)->setText(mark + m_guide.steps.at(row));
    }
    m_steps->setCurrentRow(m_guide.step);
    m_steps->setVisible(!m_guide.steps.isEmpty());

    // Next is allowed when the editor is hidden, untouched or valid. The editor's own validity is
    // checked here, not the guide's.
    const bool nextAllowed = m_editor->isHidden() || !m_editor->isEdited() || m_editor->isValid();
    for (const ActionButton& entry : std::as_const(m_actions)) {
        entry.button->setVisible(relevant.actions.testFlag(entry.action));
        bool enabled = m_guide.actions.testFlag(entry.action);
        if (entry.action == G::NextAction)
            enabled = enabled && nextAllowed;
        entry.button->setEnabled(enabled);
    }
    m_settingsPanel->setSwitchEnabled(m_guide.actions.testFlag(G::SwitchSettingsAction));
    m_settingsPanel->setEditEnabled(m_guide.actions.testFlag(G::EditSettingsAction));
}

void ManualBalancingPage::showPlacements() {
    m_placementsHeader->setVisible(!m_guide.placements.isEmpty());
    m_placementView->setVisible(!m_guide.placements.isEmpty());
    // Rows are compared by text alone. When every text matches, the existing items stay, along
    // with their plane and position data.
    bool same = m_placementModel->rowCount() == m_guide.placements.size();
    for (int row = 0; same && row < m_guide.placements.size(); ++row)
        same = m_placementModel->item(row)->text() == m_guide.placements.at(row).text;
    if (same)
        return;
    m_placementModel->clear();
    for (const G::Placement& placement : std::as_const(m_guide.placements)) {
        auto* item = new QStandardItem(placement.text);
        // Unchanged rows carry only the plane role, so PositionRole holds no value on them.
        item->setData(placement.plane, PlaneRole);
        if (!placement.unchanged)
            item->setData(QVariant::fromValue(placement.position), PositionRole);
        m_placementModel->appendRow(item);
    }
}

// Starts from the stored positions and replaces each plane that has placements with those
// placements. While compensating, this puts the unit's proposed positions in place of the stored
// ones. Planes listed as unchanged keep their stored positions.
mb::WeightPositions ManualBalancingPage::shownPositions(const G::Input& input) const {
    mb::WeightPositions positions = input.positions;
    for (int plane = 0; plane < PlaneCount; ++plane) {
        mb::PlaneWeightPositions shown;
        for (const G::Placement& placement : m_guide.placements) {
            if (placement.plane != plane || placement.unchanged)
                continue;
            shown.setCompensationMethod(placement.position.getCompensationMethod());
            shown.addPosition(placement.position);
        }
        if (!shown.getPositions().empty())
            *positions.getPlane(affected(plane)) = shown;
    }
    return positions;
}

// The editor context is reset only when the settings, the editable planes or the state change. Its
// positions are reset only when the state or the shown positions change, so other refreshes leave
// the operator's edits in place. Setting m_editorState to -1 forces both resets the next time the
// editor is shown.
void ManualBalancingPage::showEditor(const G::Input& input) {
    const bool editing = m_guide.editablePlanes[0] || m_guide.editablePlanes[1];
    m_editor->setVisible(editing);
    if (!editing) {
        m_editorState = -1;
        return;
    }
    const mb::WeightPositions shown = shownPositions(input);
    if (input.settings != m_editorSettings || m_guide.editablePlanes != m_editorEditable ||
        input.state != m_editorState) {
        WeightPositionsEditor::Context context;
        context.settings = input.settings;
        // liveApplication cannot be null here, because refresh returns early without it before
        // calling this.
        const ManualBalancingStorage* storage = liveApplication()->storage();
        context.fixedWeights = {storage->getFixedWeightsList(mb::ePlane1),
                                storage->getFixedWeightsList(mb::ePlane2)};
        context.state = input.state;
        context.activePlane = input.status.getActivePlane();
        context.stored = input.positions;
        context.editable = m_guide.editablePlanes;
        m_editor->setContext(context);
        m_editorSettings = input.settings;
        m_editorEditable = m_guide.editablePlanes;
    }
    if (input.state != m_editorState || shown != m_editorPositions) {
        m_editor->setPositions(shown);
        m_editorPositions = shown;
        m_editorState = input.state;
    }
}

// Only balanced planes get a view, and only in manual balancing. The rotor is rebuilt only when
// the hole count or the scaling direction changes. Weight compensation gives 0 holes, and settings
// without either block give a clockwise rotor.
void ManualBalancingPage::showViews(const G::Input& input) {
    const int planes = G::balancedPlanes(input.settings);
    const mb::WeightPositions shown = shownPositions(input);
    const bool compensating = input.state == mb::Compensation || input.state == mb::Compensation_SetWeights;
    const mb::XYValues smoothed = liveApplication()->smoothedXYValues();
    const double newX[PlaneCount] = {m_newXY.getX1(), m_newXY.getX2()};
    const double newY[PlaneCount] = {m_newXY.getY1(), m_newXY.getY2()};
    const double markX[PlaneCount] = {smoothed.getX1(), smoothed.getX2()};
    const double markY[PlaneCount] = {smoothed.getY1(), smoothed.getY2()};
    for (int plane = 0; plane < PlaneCount; ++plane) {
        ManualBalancingPolarView* view = m_views[size_t(plane)];
        view->setVisible(plane < planes && input.moduleState == G::ManualBalancingModuleState);
        if (plane >= planes)
            continue;
        const mb::PlaneSettings* settings = planeSettings(input.settings, plane);
        const mb::ScrewCompensationSettings* screws =
            settings ? settings->getScrewCompensationSettings() : nullptr;
        const mb::WeightCompensationSettings* weights =
            settings ? settings->getWeightCompensationSettings() : nullptr;
        const int holes = screws ? int(screws->getNumberOfHoles()) : 0;
        const mb::Rotation direction = screws    ? screws->getScalingDirection()
                                       : weights ? weights->getScalingDirection()
                                                 : mb::eClockwise;
        if (view->holes() != holes || view->direction() != direction)
            view->setRotor(holes, direction);
        const mb::PlaneWeightPositions& positions = *shown.getPlane(affected(plane));
        if (!(view->positions() == positions))
            view->setPositions(positions);
        if (settings)
            view->setTarget(settings->getTargetUnbalance());
        // Non-finite raw values are skipped; the others are rounded to an integer point, so 123.6
        // becomes 124. m_hasNewXY is cleared after the loop, so each arrival adds at most one
        // point per plane. The marker follows the smoothed values on every refresh.
        if (m_hasNewXY && std::isfinite(newX[plane]) && std::isfinite(newY[plane]))
            view->addPoint(Application::CXY(int(std::lround(newX[plane])), int(std::lround(newY[plane]))));
        view->setMarker(QPointF(markX[plane], markY[plane]));
        const mb::PlaneCompensationResult& result = *input.compensation.getPlane(affected(plane));
        // The compensation vector appears only in the two compensation states, the same states in
        // which the guide lists the proposed placements.
        if (compensating)
            view->setCompensation(result.getCompensationVectorAngle(), result.getRequiredCapacity());
        else
            view->clearCompensation();
    }
    m_hasNewXY = false;
}

// Until the storage is initialized, the panel shows no values.
void ManualBalancingPage::showSettings(const ManualBalancingStorage* storage) {
    if (storage && storage->isInitialized())
        m_settingsPanel->setValues(storage->getSettings(), storage->getResults(),
                                   storage->screwListMetaData(), storage->testUnbalanceDeltaListMetaData());
    else
        m_settingsPanel->clearValues();
}

// Leaving manual balancing or reaching a synchronized storage stops the watch and clears the
// overdue flag. Otherwise the timer starts only once. After it has fired it is not restarted until
// retry runs or the flag is cleared, so the message stays in place.
void ManualBalancingPage::watchSettings(const ManualBalancingStorage& storage, int moduleState) {
    if (moduleState != G::ManualBalancingModuleState || storage.isSynchronized()) {
        m_settingsWatch.stop();
        m_settingsOverdue = false;
    } else if (!m_settingsOverdue && !m_settingsWatch.isActive()) {
        m_settingsWatch.start();
    }
}

// Lines appear in this order: notice, connection lost, guide errors, overdue settings. The bar
// hides when all of them are empty. The connection-lost line needs a unit that was live since it
// was bound.
void ManualBalancingPage::showMessage() {
    QStringList lines;
    if (!m_notice.isEmpty())
        lines << m_notice;
    if (m_wasConnected && m_device && !m_device->isConnected())
        lines << tr("Connection lost - the guide resumes when the unit is back.");
    lines << m_guide.errorTexts;
    if (m_settingsOverdue && liveApplication())
        lines << tr("The unit's manual-balancing settings could not be read.");
    m_message->setText(lines.join(QLatin1Char('\n')));
    m_message->setVisible(!lines.isEmpty());
    m_retryButton->setVisible(m_settingsOverdue && liveApplication());
}

// Resets the guide output, so run and the settings handlers accept no action. Cancel stays visible
// but disabled, and only plane 1's view stays visible.
void ManualBalancingPage::showNothing() {
    m_guide = G::Output();
    m_title->setText(UnitPageStack::noValueText());
    m_instruction->setText(UnitPageStack::noValueText());
    m_busy->hide();
    m_steps->clear();
    m_steps->hide();
    m_placementModel->clear();
    m_placementsHeader->hide();
    m_placementView->hide();
    m_editor->hide();
    m_editorState = -1;
    for (const ActionButton& entry : std::as_const(m_actions)) {
        entry.button->setEnabled(false);
        entry.button->setVisible(entry.action == G::CancelAction);
    }
    for (ManualBalancingPolarView* view : m_views)
        view->setVisible(view->plane() == 0);
    m_settingsWatch.stop();
    m_settingsOverdue = false;
    m_settingsPanel->setSwitchEnabled(false);
    m_settingsPanel->setEditEnabled(false);
    m_settingsPanel->clearValues();
    showMessage();
}

// The action is checked again against m_guide with the real rights. A button that went stale
// between the last refresh and the click therefore does nothing. Every action clears the current
// notice first.
void ManualBalancingPage::run(G::Action action) {
    ManualBalancingApplication* application = liveApplication();
    if (!application || !m_guide.actions.testFlag(action))
        return;
    m_notice.clear();
    switch (action) {
    case G::SwitchToManualAction:
        switchModuleState(CModuleState::MANUAL_BALANCING);
        return;
    case G::LeaveManualAction:
        switchModuleState(CModuleState::IDLE);
        return;
    case G::StartPreBalancingAction:
        // flowOf reads the started flow while the unit is in Idle or in states shared by all
        // flows, so it is recorded when the start is sent.
        m_startedFlow = G::PreBalancing;
        sent(application->startPreBalancing());
        return;
    case G::StartReBalancingAction:
        m_startedFlow = G::ReBalancing;
        sent(application->startReBalancing());
        return;
    case G::ApplyLastCycleAction:
        sent(application->applyWeightPositionsFromLastCycle());
        return;
    case G::NextAction:
        next();
        return;
    case G::CheckWeightsAction:
        sent(application->checkWeightPositions());
        return;
    case G::SaveAndExitAction:
        sent(application->saveAndExit());
        return;
    case G::CancelAction:
        confirmCancel();
        return;
    default:
        return;
    }
}

// Edited positions are sent together with Next. Invalid edits send nothing, and showGuide keeps
// Next disabled for them.
void ManualBalancingPage::next() {
    ManualBalancingApplication* application = liveApplication();
    if (!m_editor->isHidden() && m_editor->isEdited()) {
        if (m_editor->isValid())
            sent(application->nextStateWithWeightPositions(m_editor->positions()));
        return;
    }
    sent(application->nextState());
}

// The box is shown without blocking and deletes itself when closed. No is the default button, so
// pressing Enter does not abort. liveApplication is checked again on Yes because the unit may be
// gone by then.
void ManualBalancingPage::confirmCancel() {
    auto* box = new QMessageBox(QMessageBox::Question, tr("Manual balancing"),
                                tr("Abort manual balancing? Nothing is saved."),
                                QMessageBox::Yes | QMessageBox::No, window());
    box->setObjectName(QStringLiteral("mbConfirmCancel"));
    box->setAttribute(Qt::WA_DeleteOnClose);
    box->setDefaultButton(QMessageBox::No);
    connect(box->button(QMessageBox::Yes), &QAbstractButton::clicked, this, [this] {
        if (ManualBalancingApplication* application = liveApplication())
            sent(application->cancel());
    });
    presentDialog(box);
}

// The module state is sent through BalancingApplication, not the manual-balancing application.
void ManualBalancingPage::switchModuleState(int state) {
    BalancingApplication* balancing = m_device ? m_device->balancing() : nullptr;
    if (balancing)
        sent(balancing->switchModuleState(CModuleState(CModuleState::State(state))));
}

// A storage that never initialized is initialized now, and its outcome arrives through initDone or
// initFailed. An initialized storage is synchronized again. The watch restarts, so a repeated
// failure is reported once more after SettingsOverdueMs.
void ManualBalancingPage::retry() {
    ManualBalancingApplication* application = liveApplication();
    if (!application)
        return;
    ManualBalancingStorage* storage = application->storage();
    m_notice.clear();
    if (storage->isInitialized())
        sent(storage->synchronize());
    else
        storage->init();
    m_settingsOverdue = false;
    m_settingsWatch.start();
    refresh();
}

// The handler is ignored unless the guide currently allows switching settings. The id is narrowed
// to 8 bits for SettingsId.
void ManualBalancingPage::switchSettings(int id) {
    ManualBalancingApplication* application = liveApplication();
    if (!application || !m_guide.actions.testFlag(G::SwitchSettingsAction))
        return;
    m_notice.clear();
    mb::SettingsId settingsId;
    settingsId.setId(uint8_t(id));
    sent(application->storage()->switchCurrentSettings(settingsId));
}

// The dialog starts from the storage's current values. On acceptance the unit is checked again,
// and whether the change went out is recorded so that a later load failure names the rejected
// change.
void ManualBalancingPage::editSettings() {
    ManualBalancingApplication* application = liveApplication();
    if (!application || !m_guide.actions.testFlag(G::EditSettingsAction))
        return;
    const ManualBalancingStorage* storage = application->storage();
    auto* dialog = new ManualBalancingSettingsDialog(storage->getSettings(), storage->getResults(),
                                                     storage->screwListMetaData(),
                                                     storage->testUnbalanceDeltaListMetaData(), window());
    connect(dialog, &ManualBalancingSettingsDialog::settingsAccepted, this,
            [this](const mb::Settings& settings) {
                ManualBalancingApplication* live = liveApplication();
                if (!live)
                    return;
                m_notice.clear();
                m_settingsChangeSent = live->storage()->changeCurrentSettings(settings);
                sent(m_settingsChangeSent);
            });
    presentDialog(dialog);
}

// A failed send becomes a notice. A successful send schedules a refresh to show the unit's
// reaction, and refusals arrive later through their own signals.
void ManualBalancingPage::sent(bool result) {
    if (!result)
        setNotice(tr("Not sent - the unit is not connected."));
    else
        scheduleRefresh();
}

void ManualBalancingPage::setNotice(const QString& notice) {
    m_notice = notice;
    showMessage();
}

void ManualBalancingPage::storageFailed(const QString& what, const QString& reason) {
    setNotice(tr("%1: %2").arg(what, reason));
}

// The current guide title serves as the step name in the notice.
void ManualBalancingPage::stateRefused(mb::ManualBalancingStateEvent event) {
    setNotice(tr("The unit did not accept \"%1\" in step \"%2\".").arg(eventText(event), m_guide.title));
}

// Event values that are not listed show as their number.
QString ManualBalancingPage::eventText(mb::ManualBalancingStateEvent event) const {
    switch (event) {
    case mb::mbsevNextState:
        return tr("Next");
    case mb::mbsevStartPreBalancing:
        return tr("Start pre-balancing");
    case mb::mbsevStartReBalancing:
        return tr("Start re-balancing");
    case mb::mbsevCheckWeightPositions:
        return tr("Check weights");
    case mb::mbsevSaveAndExit:
        return tr("Save and exit");
    case mb::mbsevExit:
        return tr("Cancel");
    }
    return QString::number(int(event));
}

// Relies on m_actions having been appended in actionRows order. The final refresh updates the
// translated guide texts.
void ManualBalancingPage::retranslateUi() {
    for (int index = 0; index < m_actions.size(); ++index)
        m_actions[index].button->setText(tr(actionRows[index].text));
    m_retryButton->setText(tr("Retry"));
    m_placementsHeader->setText(tr("Weights after this step"));
    m_settingsToggle->setText(tr("Settings"));
    refresh();
}

} // namespace quorix::Panelkit
