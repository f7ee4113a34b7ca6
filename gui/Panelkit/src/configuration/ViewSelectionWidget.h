#ifndef PANELKIT_CONFIGURATION_VIEWSELECTIONWIDGET_H
#define PANELKIT_CONFIGURATION_VIEWSELECTIONWIDGET_H

#include "panelkit/panelkit_export.h"

#include <QPointer>
#include <QWidget>

class QListWidget;
class QVBoxLayout;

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

protected:
    void changeEvent(QEvent* event) override;

private:
    // Rebuilds the page buttons for the current level and the unit list.
    void refresh();

    QPointer<GuiController> m_controller;
    QVBoxLayout* m_pageButtons;
    QListWidget* m_units;
};

} // namespace quorix::Panelkit::configuration

#endif
