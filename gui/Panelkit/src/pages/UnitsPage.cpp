/*
 * Lists the device manager's units in a table through a proxy that sorts and filters on the list
 * model's own roles. It acts on the chosen unit, which is the selected row or else the
 * controller's current unit. Table rows are mapped back to model rows before a unit is fetched,
 * because sorting and filtering reorder them. A single-shot timer, started on attach and on each
 * search, marks the time in which a search may still bring units, and it chooses the empty text.
 * The buttons follow the selection, the row count and the ConnectUnits right.
 */
#include "pages/UnitsPage.h"

#include "core/GuiController.h"
#include "models/UnitListModel.h"
#include "pages/BalancingPage.h"

#include <QHBoxLayout>
#include <QHeaderView>
#include <QItemSelectionModel>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QSortFilterProxyModel>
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
    , m_sortedModel(new QSortFilterProxyModel(this))
    , m_filterEdit(new QLineEdit(this))
    , m_table(new QTableView(this))
    , m_emptyText(new QLabel(this))
    , m_connectButton(new QPushButton(this))
    , m_disconnectButton(new QPushButton(this))
    , m_connectAllButton(new QPushButton(this))
    , m_showButton(new QPushButton(this))
    , m_searchButton(new QPushButton(this)) {
    setObjectName(QStringLiteral("unitsPage"));
    m_table->setObjectName(QStringLiteral("unitTable"));
    m_emptyText->setObjectName(QStringLiteral("emptyText"));
    m_connectButton->setObjectName(QStringLiteral("connectButton"));
    m_disconnectButton->setObjectName(QStringLiteral("disconnectButton"));
    m_connectAllButton->setObjectName(QStringLiteral("connectAllButton"));
    m_filterEdit->setObjectName(QStringLiteral("unitFilter"));
    m_showButton->setObjectName(QStringLiteral("showButton"));
    m_searchButton->setObjectName(QStringLiteral("searchButton"));

    m_sortedModel->setSourceModel(m_model);
    m_sortedModel->setSortRole(UnitListModel::SortRole);
    m_sortedModel->setFilterRole(UnitListModel::FilterRole);
    m_sortedModel->setFilterCaseSensitivity(Qt::CaseInsensitive);
    m_filterEdit->setClearButtonEnabled(true);
    m_table->setModel(m_sortedModel);
    // The units in the order found until the operator sorts on a column.
    m_table->horizontalHeader()->setSortIndicator(-1, Qt::AscendingOrder);
    m_table->setSortingEnabled(true);
    m_table->setSelectionBehavior(QAbstractItemView::SelectRows);
    m_table->setSelectionMode(QAbstractItemView::SingleSelection);
    m_table->verticalHeader()->hide();
    // Columns fit their texts; measured on the visible rows only, so a thousand units stay cheap.
    m_table->horizontalHeader()->setSectionResizeMode(QHeaderView::ResizeToContents);
    m_table->horizontalHeader()->setResizeContentsPrecision(0);
    m_table->horizontalHeader()->setStretchLastSection(true);
    m_emptyText->setAlignment(Qt::AlignCenter);
    // Single-shot: it runs out once per search, and its timeout switches the empty text to the
    // not-found message.
    m_searchTimer.setSingleShot(true);
    m_searchTimer.setInterval(searchResultWaitMs);

    auto* buttons = new QHBoxLayout;
    for (QPushButton* button :
         {m_connectButton, m_disconnectButton, m_connectAllButton, m_showButton, m_searchButton})
        buttons->addWidget(button);
    buttons->addStretch();
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(m_filterEdit);
    layout->addWidget(m_table);
    layout->addWidget(m_emptyText);
    layout->addLayout(buttons);

    // updateButtons enables Connect and Disconnect only with a chosen unit and the ConnectUnits
    // right.
    connect(m_connectButton, &QPushButton::clicked, this, [this] {
        if (const QSharedPointer<Device> device = chosenDevice())
            device->activateDeviceConnection();
    });
    connect(m_disconnectButton, &QPushButton::clicked, this, [this] {
        if (const QSharedPointer<Device> device = chosenDevice())
            device->disconnectDevice(true);
    });
    connect(m_connectAllButton, &QPushButton::clicked, this, &UnitsPage::connectAllShown);
    connect(m_table, &QTableView::doubleClicked, this, &UnitsPage::openUnit);
    // The filter text is matched as a fixed string, not a pattern, case-insensitively on
    // FilterRole.
    connect(m_filterEdit, &QLineEdit::textChanged, m_sortedModel,
            &QSortFilterProxyModel::setFilterFixedString);
    // Filtering changes the proxy's rows, and with them whether Connect all has anything to act
    // on.
    connect(m_sortedModel, &QAbstractItemModel::rowsInserted, this, &UnitsPage::updateButtons);
    connect(m_sortedModel, &QAbstractItemModel::rowsRemoved, this, &UnitsPage::updateButtons);
    connect(m_sortedModel, &QAbstractItemModel::layoutChanged, this, &UnitsPage::updateButtons);
    // Show makes the chosen unit current and opens the balancing page without connecting the unit,
    // unlike a double-click.
    connect(m_showButton, &QPushButton::clicked, this, [this] {
        const QSharedPointer<Device> device = chosenDevice();
        if (!device || !controller())
            return;
        controller()->setCurrentDevice(device->deviceId());
        controller()->requestPage(BalancingPage::Number);
    });
    connect(m_searchButton, &QPushButton::clicked, this, &UnitsPage::searchNow);
    connect(&m_searchTimer, &QTimer::timeout, this, &UnitsPage::updateEmptyText);
    // The empty text watches the source model, so it depends on the units known and not on the
    // filter.
    connect(m_model, &QAbstractItemModel::modelReset, this, &UnitsPage::updateEmptyText);
    connect(m_model, &QAbstractItemModel::rowsInserted, this, &UnitsPage::updateEmptyText);
    connect(m_model, &QAbstractItemModel::rowsRemoved, this, &UnitsPage::updateEmptyText);
    // The selection model exists only after setModel, so this connection has to follow it.
    connect(m_table->selectionModel(), &QItemSelectionModel::selectionChanged, this,
            &UnitsPage::updateButtons);
    retranslateUi();
}

UnitsPage::~UnitsPage() = default;

QString UnitsPage::title() const {
    return tr("Units");
}

void UnitsPage::clearPage() {
    // When setController passes a null controller, updateButtons then disables every button.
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
    // accessLevelChanged is the only controller signal connected in attach; the other connections
    // go to the page's own children.
    disconnect(controller(), &GuiController::accessLevelChanged, this, &UnitsPage::updateButtons);
}

void UnitsPage::currentDeviceChanged() {
    // An empty list is given the device manager again; a list that has rows keeps them.
    if (!m_model->rowCount() && controller() && controller()->deviceInterface())
        m_model->setDeviceManager(controller()->deviceInterface()->deviceManager());
    updateButtons();
}

void UnitsPage::retranslateUi() {
    m_connectButton->setText(tr("Connect"));
    m_disconnectButton->setText(tr("Disconnect"));
    m_connectAllButton->setText(tr("Connect all"));
    m_filterEdit->setPlaceholderText(tr("Filter by name, address, type or serial number"));
    m_showButton->setText(tr("Show"));
    m_searchButton->setText(tr("Search now"));
    m_model->retranslate();
    updateEmptyText();
}

int UnitsPage::tableRowOf(int modelRow) const {
    // A filtered-out unit maps to an invalid proxy index, whose row is -1.
    return m_sortedModel->mapFromSource(m_model->index(modelRow, 0)).row();
}

QSharedPointer<Device> UnitsPage::deviceAtTableRow(int row) const {
    return m_model->deviceAt(m_sortedModel->mapToSource(m_sortedModel->index(row, 0)).row());
}

QSharedPointer<Device> UnitsPage::chosenDevice() const {
    // Single selection allows at most one selected row.
    const QModelIndexList rows = m_table->selectionModel()->selectedRows();
    if (!rows.isEmpty())
        return deviceAtTableRow(rows.first().row());
    return controller() ? controller()->currentDevice() : QSharedPointer<Device>();
}

void UnitsPage::connectAllShown() {
    if (!controller() || !controller()->can(RightsManager::ConnectUnits))
        return;
    // Only the rows that pass the filter are visited, in table order, and units already connected
    // or connecting are skipped.
    for (int row = 0; row < m_sortedModel->rowCount(); ++row) {
        const QSharedPointer<Device> device = deviceAtTableRow(row);
        if (device && !device->isConnected() && !device->isConnecting())
            device->activateDeviceConnection();
    }
}

void UnitsPage::openUnit(const QModelIndex& tableIndex) {
    const QSharedPointer<Device> device = deviceAtTableRow(tableIndex.row());
    if (!device || !controller())
        return;
    // A double-click connects the unit only when it is idle and the right is held, and shows the
    // unit in either case.
    if (!device->isConnected() && !device->isConnecting() && controller()->can(RightsManager::ConnectUnits))
        device->activateDeviceConnection();
    controller()->setCurrentDevice(device->deviceId());
    controller()->requestPage(BalancingPage::Number);
}

void UnitsPage::searchNow() {
    if (!controller())
        return;
    controller()->searchNow();
    // Restarting the timer keeps the searching text for a full wait from this press.
    m_searchTimer.start();
    updateEmptyText();
}

void UnitsPage::updateEmptyText() {
    const bool empty = m_model->rowCount() == 0;
    m_emptyText->setVisible(empty);
    m_table->setVisible(!empty);
    // With no units and the timer running, the text reads "Searching for units…"; once the timer
    // runs out, it asks the operator to check the network.
    m_emptyText->setText(m_searchTimer.isActive()
                             ? tr("Searching for units\u2026")
                             : tr("No units found - check the network or press Search now"));
    updateButtons();
}

void UnitsPage::updateButtons() {
    const bool attached = controller() != nullptr;
    // chosenDevice falls back to the current unit, so the buttons can be enabled even with no
    // selected row.
    const bool haveUnit = attached && chosenDevice();
    const bool mayConnect = haveUnit && controller()->can(RightsManager::ConnectUnits);
    m_connectButton->setEnabled(mayConnect);
    m_disconnectButton->setEnabled(mayConnect);
    m_connectAllButton->setEnabled(attached && m_sortedModel->rowCount() > 0 &&
                                   controller()->can(RightsManager::ConnectUnits));
    m_showButton->setEnabled(haveUnit);
    m_searchButton->setEnabled(attached);
}

} // namespace quorix::Panelkit
