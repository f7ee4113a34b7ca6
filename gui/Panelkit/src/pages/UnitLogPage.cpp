#include "pages/UnitLogPage.h"

#include "QX5200Protocol/messages/logging/CLogMessage.h"
#include "core/GuiController.h"
#include "device/Device.h"
#include "device/DeviceManager.h"
#include "models/UnitLogModel.h"
#include "settings/QuorixSettings.h"

#include <QComboBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QPushButton>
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
    return levels[qBound(0, index, int(std::size(levels)) - 1)];
}

constexpr int filterLevelCount = 6;

} // namespace

UnitLogPage::UnitLogPage(QWidget* parent)
    : PanelPage(Number, parent)
    , m_model(new UnitLogModel(this))
    , m_noUnitText(new QLabel(this))
    , m_levelFilter(new QComboBox(this))
    , m_clearButton(new QPushButton(this))
    , m_table(new QTableView(this)) {
    setObjectName(QStringLiteral("unitLogPage"));
    m_noUnitText->setObjectName(QStringLiteral("noUnitText"));
    m_levelFilter->setObjectName(QStringLiteral("levelFilter"));
    m_clearButton->setObjectName(QStringLiteral("clearButton"));
    m_table->setObjectName(QStringLiteral("logTable"));

    for (int index = 0; index < filterLevelCount; ++index)
        m_levelFilter->addItem(QString::fromStdString(filterLevel(index)->toString()));
    m_table->setModel(m_model);
    m_table->verticalHeader()->hide();
    m_table->horizontalHeader()->setStretchLastSection(true);
    m_table->setSelectionBehavior(QAbstractItemView::SelectRows);
    m_noUnitText->setAlignment(Qt::AlignCenter);

    auto* tools = new QHBoxLayout;
    tools->addWidget(m_levelFilter);
    tools->addWidget(m_clearButton);
    tools->addStretch();
    auto* layout = new QVBoxLayout(this);
    layout->addLayout(tools);
    layout->addWidget(m_noUnitText);
    layout->addWidget(m_table);

    connect(m_levelFilter, &QComboBox::currentIndexChanged, this,
            [this](int index) { m_model->setMinimumLevel(filterLevel(index)); });
    connect(m_clearButton, &QPushButton::clicked, m_model, &UnitLogModel::clear);
    showUnit(0);
    retranslateUi();
}

UnitLogPage::~UnitLogPage() = default;

QString UnitLogPage::title() const {
    return tr("Unit log");
}

void UnitLogPage::saveViewState(Application::settings::QuorixSettings& settings) const {
    settings.setValue(viewStateGroup(), minimumLevelKey, m_levelFilter->currentText());
}

void UnitLogPage::restoreViewState(const Application::settings::QuorixSettings& settings) {
    const int index = m_levelFilter->findText(settings.value(viewStateGroup(), minimumLevelKey).toString());
    if (index >= 0)
        m_levelFilter->setCurrentIndex(index);
}

void UnitLogPage::clearPage() {
    showUnit(0);
}

void UnitLogPage::attach() {
    GuiController* gui = controller();
    if (gui->deviceInterface() && gui->deviceInterface()->deviceManager())
        connect(gui->deviceInterface()->deviceManager(), &Application::DeviceManager::devicesChanged, this,
                &UnitLogPage::followDevices);
    followDevices();
}

void UnitLogPage::detach() {
    GuiController* gui = controller();
    if (gui->deviceInterface() && gui->deviceInterface()->deviceManager())
        disconnect(gui->deviceInterface()->deviceManager(), nullptr, this, nullptr);
    for (const QPointer<Device>& device : std::as_const(m_followed)) {
        if (device)
            disconnect(device, nullptr, this, nullptr);
    }
    m_followed.clear();
}

void UnitLogPage::currentDeviceChanged() {
    const QSharedPointer<Device> device = controller() ? controller()->currentDevice() : nullptr;
    showUnit(device ? device->deviceId() : 0);
}

void UnitLogPage::retranslateUi() {
    m_clearButton->setText(tr("Clear"));
    m_levelFilter->setToolTip(tr("Lowest level shown"));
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
        if (followed == device.data())
            continue;
        if (followed)
            disconnect(followed, nullptr, this, nullptr);
        followed = device.data();
        connect(device.data(), &Device::logMessageReceived, this,
                [this, id](const common_messages::logging::CLogMessage& message) {
                    m_model->append(id, message.getMessage());
                });
    }
}

void UnitLogPage::showUnit(Scanlet::DeviceIdentification unit) {
    m_model->showUnit(unit);
    m_noUnitText->setVisible(unit == 0);
    m_table->setVisible(unit != 0);
    m_clearButton->setEnabled(unit != 0);
}

} // namespace quorix::Panelkit
