#ifndef PANELKIT_CONFIGURATION_VIEWSELECTIONWIDGET_H
#define PANELKIT_CONFIGURATION_VIEWSELECTIONWIDGET_H

#include "panelkit/panelkit_export.h"

#include <QPointer>
#include <QWidget>

namespace quorix::Panelkit {
class GuiController;
}

namespace quorix::Panelkit::configuration {

// The pages the level allows and the unit list; a choice goes through the controller.
class PANELKIT_EXPORT ViewSelectionWidget : public QWidget {
    Q_OBJECT

public:
    ViewSelectionWidget(QWidget* parent, GuiController* controller);
    ~ViewSelectionWidget() override;

Q_SIGNALS:
    void selectionDone();

private:
    QPointer<GuiController> m_controller;
};

} // namespace quorix::Panelkit::configuration

#endif
