#include "pages/BalancingPage.h"

namespace quorix::Panelkit {

BalancingPage::BalancingPage(QWidget* parent)
    : PanelPage(Number, parent) {}

BalancingPage::~BalancingPage() = default;

QString BalancingPage::title() const {
    return tr("Balancing");
}

void BalancingPage::retranslateUi() {}

} // namespace quorix::Panelkit
