#include "pages/UnitsPage.h"

#include "core/GuiController.h"
#include "models/UnitListModel.h"

#include <QHBoxLayout>
#include <QHeaderView>
#include <QItemSelectionModel>
#include <QLabel>
#include <QPushButton>
#include <QTableView>
#include <QVBoxLayout>

namespace quorix::Panelkit {

using Application::Device;
using Application::RightsManager;

namespace {
// A search answer arrives within the search time; a little more covers the device manager's work.
constexpr int searchResultWaitMs = GuiController::SearchTimeoutMs + 1000;
} // namespace

UnitsPage::UnitsPage(QWidget* parent)
    : PanelPage(Number, parent)
    , m_model(new UnitListModel(this))
    , m_table(new QTableView(this))
    , m_emptyText(new QLabel(this))
    , m_connectButton(new QPushButton(this))
    , m_disconnectButton(new QPushButton(this))
    , m_showButton(new QPushButton(this))
    , m_searchButton(new QPushButton(this)) {
    setObjectName(QStringLiteral("unitsPage"));
    m_table->setObjectName(QStringLiteral("unitTable"));
    m_emptyText->setObjectName(QStringLiteral("emptyText"));
    m_connectButton->setObjectName(QStringLiteral("connectButton"));
    m_disconnectButton->setObjectName(QStringLiteral("disconnectButton"));
    m_showButton->setObjectName(QStringLiteral("showButton"));
    m_searchButton->setObjectName(QStringLiteral("searchButton"));

    m_table->setModel(m_model);
    m_table->setSelectionBehavior(QAbstractItemView::SelectRows);
    m_table->setSelectionMode(QAbstractItemView::SingleSelection);
    m_table->verticalHeader()->hide();
    m_table->horizontalHeader()->setStretchLastSection(true);
    m_emptyText->setAlignment(Qt::AlignCenter);
    m_searchTimer.setSingleShot(true);
    m_searchTimer.setInterval(searchResultWaitMs);

    auto* buttons = new QHBoxLayout;
    for (QPushButton* button : {m_connectButton, m_disconnectButton, m_showButton, m_searchButton})
        buttons->addWidget(button);
    buttons->addStretch();
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(m_table);
    layout->addWidget(m_emptyText);
    layout->addLayout(buttons);

    connect(m_connectButton, &QPushButton::clicked, this, [this] {
        if (const QSharedPointer<Device> device = chosenDevice())
            device->activateDeviceConnection();
    });
    connect(m_disconnectButton, &QPushButton::clicked, this, [this] {
        if (const QSharedPointer<Device> device = chosenDevice())
            device->disconnectDevice(true);
    });
    connect(m_showButton, &QPushButton::clicked, this, [this] {
        const QSharedPointer<Device> device = chosenDevice();
        if (!device || !controller())
            return;
        controller()->setCurrentDevice(device->deviceId());
        controller()->requestPage(2);
    });
    connect(m_searchButton, &QPushButton::clicked, this, &UnitsPage::searchNow);
    connect(&m_searchTimer, &QTimer::timeout, this, &UnitsPage::updateEmptyText);
    connect(m_model, &QAbstractItemModel::modelReset, this, &UnitsPage::updateEmptyText);
    connect(m_model, &QAbstractItemModel::rowsInserted, this, &UnitsPage::updateEmptyText);
    connect(m_model, &QAbstractItemModel::rowsRemoved, this, &UnitsPage::updateEmptyText);
    connect(m_table->selectionModel(), &QItemSelectionModel::selectionChanged, this,
            &UnitsPage::updateButtons);
    retranslateUi();
}

UnitsPage::~UnitsPage() = default;

QString UnitsPage::title() const {
    return tr("Units");
}

void UnitsPage::clearPage() {
    m_model->setDeviceManager(nullptr);
    m_searchTimer.stop();
    updateButtons();
}

void UnitsPage::attach() {
    GuiController* gui = controller();
    connect(gui, &GuiController::accessLevelChanged, this, &UnitsPage::updateButtons);
    m_model->setDeviceManager(gui->deviceInterface() ? gui->deviceInterface()->deviceManager() : nullptr);
    // The controller searches as it starts.
    m_searchTimer.start();
    updateEmptyText();
}

void UnitsPage::detach() {
    disconnect(controller(), &GuiController::accessLevelChanged, this, &UnitsPage::updateButtons);
}

void UnitsPage::currentDeviceChanged() {
    if (!m_model->rowCount() && controller() && controller()->deviceInterface())
        m_model->setDeviceManager(controller()->deviceInterface()->deviceManager());
    updateButtons();
}

void UnitsPage::retranslateUi() {
    m_connectButton->setText(tr("Connect"));
    m_disconnectButton->setText(tr("Disconnect"));
    m_showButton->setText(tr("Show"));
    m_searchButton->setText(tr("Search now"));
    m_model->retranslate();
    updateEmptyText();
}

QSharedPointer<Device> UnitsPage::chosenDevice() const {
    const QModelIndexList rows = m_table->selectionModel()->selectedRows();
    if (!rows.isEmpty())
        return m_model->deviceAt(rows.first().row());
    return controller() ? controller()->currentDevice() : QSharedPointer<Device>();
}

void UnitsPage::searchNow() {
    if (!controller())
        return;
    controller()->searchNow();
    m_searchTimer.start();
    updateEmptyText();
}

void UnitsPage::updateEmptyText() {
    const bool empty = m_model->rowCount() == 0;
    m_emptyText->setVisible(empty);
    m_table->setVisible(!empty);
    m_emptyText->setText(m_searchTimer.isActive()
                             ? tr("Searching for units\u2026")
                             : tr("No units found - check the network or press Search now"));
    updateButtons();
}

void UnitsPage::updateButtons() {
    const bool attached = controller() != nullptr;
    const bool haveUnit = attached && chosenDevice();
    const bool mayConnect = haveUnit && controller()->can(RightsManager::ConnectUnits);
    m_connectButton->setEnabled(mayConnect);
    m_disconnectButton->setEnabled(mayConnect);
    m_showButton->setEnabled(haveUnit);
    m_searchButton->setEnabled(attached);
}

} // namespace quorix::Panelkit
