/*
 * Shows the pages the current access level allows as buttons, above a list of the known units.
 * Clicking a page asks the controller for that page, and clicking a unit makes it the controller's
 * current device; either then emits selectionDone. refresh rebuilds both lists. It runs at
 * construction, on access-level, current-device or device-list changes, and on a language change.
 */
#include "configuration/ViewSelectionWidget.h"

#include "core/GuiController.h"
#include "core/PrivilegeTable.h"
#include "device/DeviceManager.h"

#include <QEvent>
#include <QLabel>
#include <QListWidget>
#include <QPushButton>
#include <QVBoxLayout>

namespace quorix::Panelkit::configuration {

using Application::Device;

namespace {

// Maps a page number to its button text; numbers not listed give an empty string.
QString pageName(int page) {
    switch (page) {
    case 1:
        return ViewSelectionWidget::tr("Units");
    case 2:
        return ViewSelectionWidget::tr("Balancing");
    case 3:
        return ViewSelectionWidget::tr("Monitoring");
    case 4:
        return ViewSelectionWidget::tr("Unit log");
    case 5:
        return ViewSelectionWidget::tr("Access level");
    case 6:
        return ViewSelectionWidget::tr("Manual balancing");
    default:
        return QString();
    }
}

} // namespace

ViewSelectionWidget::ViewSelectionWidget(QWidget* parent, GuiController* controller)
    : QWidget(parent)
    , m_controller(controller)
    , m_pageButtons(new QVBoxLayout)
    , m_units(new QListWidget(this)) {
    setObjectName(QStringLiteral("viewSelection"));
    setAutoFillBackground(true);
    m_units->setObjectName(QStringLiteral("unitList"));
    auto* layout = new QVBoxLayout(this);
    layout->addLayout(m_pageButtons);
    layout->addWidget(m_units, 1);
    // refresh stores the unit's id in the item's UserRole data. selectionDone fires even without a
    // controller.
    connect(m_units, &QListWidget::itemClicked, this, [this](QListWidgetItem* item) {
        if (m_controller)
            m_controller->setCurrentDevice(item->data(Qt::UserRole).toUInt());
        Q_EMIT selectionDone();
    });
    if (m_controller) {
        connect(m_controller, &GuiController::accessLevelChanged, this, &ViewSelectionWidget::refresh);
        connect(m_controller, &GuiController::currentDeviceChanged, this, &ViewSelectionWidget::refresh);
        // If there is no device interface or manager at construction, later device-list changes
        // never trigger a refresh.
        if (m_controller->deviceInterface() && m_controller->deviceInterface()->deviceManager())
            connect(m_controller->deviceInterface()->deviceManager(),
                    &Application::DeviceManager::devicesChanged, this, &ViewSelectionWidget::refresh);
    }
    refresh();
}

ViewSelectionWidget::~ViewSelectionWidget() = default;

void ViewSelectionWidget::changeEvent(QEvent* event) {
    if (event->type() == QEvent::LanguageChange)
        refresh();
    QWidget::changeEvent(event);
}

void ViewSelectionWidget::refresh() {
    // takeAt(0) returns null once the layout is empty, which ends the loop. Deleting each item's
    // widget removes the old label and buttons before the new ones are added.
    while (QLayoutItem* item = m_pageButtons->takeAt(0)) {
        delete item->widget();
        delete item;
    }
    m_pageButtons->addWidget(new QLabel(tr("Pages"), this));
    // With no controller INVALID_LEVEL is used, and allowsPage alone decides which pages remain
    // for it.
    const auto level =
        m_controller ? m_controller->currentAccessLevel() : Application::RightsManager::INVALID_LEVEL;
    for (int page = PrivilegeTable::FirstPage; page <= PrivilegeTable::LastPage; ++page) {
        if (!PrivilegeTable::allowsPage(level, page))
            continue;
        auto* button = new QPushButton(pageName(page), this);
        button->setObjectName(QStringLiteral("selectPage%1").arg(page));
        // The page number is captured by value, so each button requests its own page.
        connect(button, &QPushButton::clicked, this, [this, page] {
            if (m_controller)
                m_controller->requestPage(page);
            Q_EMIT selectionDone();
        });
        m_pageButtons->addWidget(button);
    }

    m_units->clear();
    const Application::DeviceInterface* devices = m_controller ? m_controller->deviceInterface() : nullptr;
    if (!devices || !devices->deviceManager())
        return;
    const QSharedPointer<Device> current = m_controller->currentDevice();
    for (const QSharedPointer<Device>& device : devices->deviceManager()->deviceList()) {
        auto* item = new QListWidgetItem(device->deviceName(), m_units);
        item->setData(Qt::UserRole, device->deviceId());
        // Marks the controller's current device as the list's current item by comparing the shared
        // pointers.
        if (device == current)
            m_units->setCurrentItem(item);
    }
}

} // namespace quorix::Panelkit::configuration
