#include "pages/MonitoringPage.h"

namespace quorix::Panelkit {

MonitoringPage::MonitoringPage(QWidget* parent)
    : PanelPage(Number, parent) {}

MonitoringPage::~MonitoringPage() = default;

QString MonitoringPage::title() const {
    return tr("Monitoring");
}

void MonitoringPage::retranslateUi() {}

} // namespace quorix::Panelkit
