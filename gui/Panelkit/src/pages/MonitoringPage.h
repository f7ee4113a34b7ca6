#ifndef PANELKIT_PAGES_MONITORINGPAGE_H
#define PANELKIT_PAGES_MONITORINGPAGE_H

#include "pages/PanelPage.h"

namespace quorix::Panelkit {

// Page 3: the current unit's monitoring values.
class PANELKIT_EXPORT MonitoringPage : public PanelPage {
    Q_OBJECT

public:
    static constexpr int Number = 3;

    explicit MonitoringPage(QWidget* parent = nullptr);
    ~MonitoringPage() override;

    QString title() const override;

protected:
    void retranslateUi() override;
};

} // namespace quorix::Panelkit

#endif
