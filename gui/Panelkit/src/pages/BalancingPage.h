#ifndef PANELKIT_PAGES_BALANCINGPAGE_H
#define PANELKIT_PAGES_BALANCINGPAGE_H

#include "pages/PanelPage.h"

namespace quorix::Panelkit {

// Page 2: the current unit's balancing values.
class PANELKIT_EXPORT BalancingPage : public PanelPage {
    Q_OBJECT

public:
    static constexpr int Number = 2;

    explicit BalancingPage(QWidget* parent = nullptr);
    ~BalancingPage() override;

    QString title() const override;

protected:
    void retranslateUi() override;
};

} // namespace quorix::Panelkit

#endif
