/*
 * Base of the panel's pages. setController ties a page to the controller's current-unit signal:
 * detach runs on the old controller before the switch, then attach and currentDeviceChanged run on
 * the new one, and clearPage runs when the controller becomes null. A language change reaches
 * retranslateUi through changeEvent.
 */
#include "pages/PanelPage.h"

#include "core/GuiController.h"
#include "settings/QuorixSettings.h"

#include <QEvent>

namespace quorix::Panelkit {

PanelPage::PanelPage(int pageNumber, QWidget* parent)
    : QWidget(parent)
    , m_pageNumber(pageNumber) {}

PanelPage::~PanelPage() = default;

GuiController* PanelPage::controller() const {
    return m_controller;
}

void PanelPage::setController(GuiController* controller) {
    if (controller == m_controller)
        return;
    // detach runs while controller() still returns the old controller, so a page can undo its
    // connections to it.
    if (m_controller) {
        detach();
        disconnect(m_deviceConnection);
    }
    m_controller = controller;
    if (!m_controller) {
        clearPage();
        return;
    }
    m_deviceConnection =
        connect(m_controller, &GuiController::currentDeviceChanged, this, &PanelPage::currentDeviceChanged);
    attach();
    // The page shows the unit that is already current without waiting for the next change.
    currentDeviceChanged();
}

QString PanelPage::viewStateGroup() const {
    return QStringLiteral("Page%1/View1").arg(m_pageNumber);
}

void PanelPage::saveViewState(Application::settings::QuorixSettings&) const {}

void PanelPage::restoreViewState(const Application::settings::QuorixSettings&) {}

void PanelPage::clearPage() {}

QString PanelPage::noUnitText() {
    return tr("No unit selected - choose one on the Units page");
}

void PanelPage::changeEvent(QEvent* event) {
    if (event->type() == QEvent::LanguageChange)
        retranslateUi();
    QWidget::changeEvent(event);
}

} // namespace quorix::Panelkit
