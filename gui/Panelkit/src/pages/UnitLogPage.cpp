/*
 * Shows the current unit's log lines, filtered by a lowest level, beside the event journal. While
 * attached, followDevices connects to the log signal of each unit the device manager lists, and
 * does so again on each devicesChanged, so the model gathers lines for units that are not shown.
 * showUnit switches between the table and the no-unit text. filterLevel maps the filter's index to
 * a log4cxx level, and the settings keep that level's name rather than the index.
 */
#include "pages/UnitLogPage.h"

#include "QX5200Protocol/messages/logging/CLogMessage.h"
#include "core/GuiController.h"
#include "device/Device.h"
#include "device/DeviceManager.h"
#include "models/UnitLogModel.h"
#include "settings/QuorixSettings.h"
#include "widgets/JournalView.h"

#include <QComboBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QPushButton>
#include <QTabWidget>
#include <QTableView>
#include <QVBoxLayout>

namespace quorix::Panelkit {

using Application::Device;

namespace {

const QString minimumLevelKey = QStringLiteral("MinimumLevel");

// The filter's choices, lowest first.
log4cxx::LevelPtr filterLevel(int index) {
    using log4cxx::Level;
    static const log4cxx::LevelPtr levels[] = {Level::getTrace(), Level::getDebug(), Level::getInfo(),
                                               Level::getWarn(),  Level::getError(), Level::getFatal()};
    // An index out of range is clamped to the nearest end: -1, as from an empty combo box, gives
    // trace, and 9 gives fatal.
    return levels[qBound(0, index, int(std::size(levels)) - 1)];
}

// Matches the length of the levels array. The loops below add, name and search the filter's
// entries by this count.
constexpr int filterLevelCount = 6;

} // namespace

UnitLogPage::UnitLogPage(QWidget* parent)
    : PanelPage(Number, parent)
    , m_model(new UnitLogModel(this))
    , m_noUnitText(new QLabel(this))
    , m_levelFilter(new QComboBox(this))
    , m_clearButton(new QPushButton(this))
    , m_table(new QTableView(this))
    , m_journal(new JournalView(this))
    , m_views(new QTabWidget(this)) {
    setObjectName(QStringLiteral("unitLogPage"));
    m_noUnitText->setObjectName(QStringLiteral("noUnitText"));
    m_levelFilter->setObjectName(QStringLiteral("levelFilter"));
    m_clearButton->setObjectName(QStringLiteral("clearButton"));
    m_table->setObjectName(QStringLiteral("logTable"));
    m_views->setObjectName(QStringLiteral("logViews"));

    // Items start empty and get their texts in retranslateUi, so a language change only renames
    // them.
    for (int index = 0; index < filterLevelCount; ++index)
        m_levelFilter->addItem(QString());
    m_table->setModel(m_model);
    m_table->verticalHeader()->hide();
    m_table->horizontalHeader()->setStretchLastSection(true);
    m_table->setSelectionBehavior(QAbstractItemView::SelectRows);
    m_noUnitText->setAlignment(Qt::AlignCenter);

    auto* tools = new QHBoxLayout;
    tools->addWidget(m_levelFilter);
    tools->addWidget(m_clearButton);
    tools->addStretch();
    auto* log = new QWidget(m_views);
    auto* logLayout = new QVBoxLayout(log);
    logLayout->setContentsMargins(0, 0, 0, 0);
    logLayout->addLayout(tools);
    logLayout->addWidget(m_noUnitText);
    logLayout->addWidget(m_table);
    m_views->addTab(log, QString());
    m_views->addTab(m_journal, QString());
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(m_views);

    connect(m_levelFilter, &QComboBox::currentIndexChanged, this,
            [this](int index) { m_model->setMinimumLevel(filterLevel(index)); });
    connect(m_clearButton, &QPushButton::clicked, m_model, &UnitLogModel::clear);
    // Starts with no unit: the no-unit text is shown, the table is hidden and Clear is disabled
    // until currentDeviceChanged.
    showUnit(0);
    retranslateUi();
}

UnitLogPage::~UnitLogPage() = default;

QString UnitLogPage::title() const {
    return tr("Unit log");
}

void UnitLogPage::saveViewState(Application::settings::QuorixSettings& settings) const {
    // Stores the level's name, not the index, so restoreViewState finds the choice by comparing
    // names.
    settings.setValue(viewStateGroup(), minimumLevelKey,
                      QString::fromStdString(filterLevel(m_levelFilter->currentIndex())->toString()));
}

void UnitLogPage::restoreViewState(const Application::settings::QuorixSettings& settings) {
    const std::string name = settings.value(viewStateGroup(), minimumLevelKey).toString().toStdString();
    // A name that matches no choice, an absent key included, leaves the filter as it is.
    for (int index = 0; index < filterLevelCount; ++index) {
        if (filterLevel(index)->toString() == name) {
            m_levelFilter->setCurrentIndex(index);
            break;
        }
    }
}

void UnitLogPage::clearPage() {
    showUnit(0);
}

void UnitLogPage::attach() {
    GuiController* gui = controller();
    m_journal->setController(gui);
    // Without a device manager no connection is made, and followDevices then returns early.
    if (gui->deviceInterface() && gui->deviceInterface()->deviceManager())
        connect(gui->deviceInterface()->deviceManager(), &Application::DeviceManager::devicesChanged, this,
                &UnitLogPage::followDevices);
    followDevices();
}

void UnitLogPage::detach() {
    GuiController* gui = controller();
    if (gui->deviceInterface() && gui->deviceInterface()->deviceManager())
        disconnect(gui->deviceInterface()->deviceManager(), nullptr, this, nullptr);
    m_journal->setController(nullptr);
    // Only units still alive are disconnected; a QPointer is null for a unit deleted meanwhile.
    // Clearing the map lets a later attach follow every unit again.
    for (const QPointer<Device>& device : std::as_const(m_followed)) {
        if (device)
            disconnect(device, nullptr, this, nullptr);
    }
    m_followed.clear();
}

void UnitLogPage::currentDeviceChanged() {
    const QSharedPointer<Device> device = controller() ? controller()->currentDevice() : nullptr;
    showUnit(device ? device->deviceId() : 0);
    // The journal gets the unit's identifier string, or an empty one when there is no unit or no
    // device info.
    m_journal->setCurrentUnit(device && device->deviceInfo() ? device->deviceInfo()->getIdentifierString()
                                                             : QString());
}

void UnitLogPage::retranslateUi() {
    m_views->setTabText(0, tr("Log"));
    m_views->setTabText(1, tr("Events"));
    m_clearButton->setText(tr("Clear"));
    m_levelFilter->setToolTip(tr("Lowest level shown"));
    for (int index = 0; index < filterLevelCount; ++index)
        m_levelFilter->setItemText(index, UnitLogModel::levelName(filterLevel(index)));
    m_noUnitText->setText(noUnitText());
    m_model->retranslate();
}

void UnitLogPage::followDevices() {
    Application::DeviceInterface* devices = controller() ? controller()->deviceInterface() : nullptr;
    if (!devices || !devices->deviceManager())
        return;
    for (const QSharedPointer<Device>& device : devices->deviceManager()->deviceList()) {
        const Scanlet::DeviceIdentification id = device->deviceId();
        QPointer<Device>& followed = m_followed[id];
        // A unit already followed is skipped, so repeated devicesChanged signals add no duplicate
        // connections. A different Device object under the same id replaces the old one's
        // connection.
        if (followed == device.data())
            continue;
        if (followed)
            disconnect(followed, nullptr, this, nullptr);
        followed = device.data();
        connect(device.data(), &Device::logMessageReceived, this,
                [this, id](const common_messages::logging::CLogMessage& message) {
                    // The id is captured by value, so each line is filed under the unit that sent
                    // it, whether or not that unit is shown.
                    m_model->append(id, message.getMessage());
                });
    }
}

void UnitLogPage::showUnit(Scanlet::DeviceIdentification unit) {
    m_model->showUnit(unit);
    // Id 0 stands for no unit.
    m_noUnitText->setVisible(unit == 0);
    m_table->setVisible(unit != 0);
    m_clearButton->setEnabled(unit != 0);
}

} // namespace quorix::Panelkit
