#ifndef PANELKIT_CONFIGURATION_AREAWIDGET_H
#define PANELKIT_CONFIGURATION_AREAWIDGET_H

#include "panelkit/panelkit_export.h"

#include <QWidget>

namespace quorix::Panelkit::configuration {

// A thin strip at an edge of the panel; pressing it asks for the panel that slides in from there.
class PANELKIT_EXPORT AreaWidget : public QWidget {
    Q_OBJECT

public:
    enum DockingArea { Left = 1, Right = 2, Top = 3 };
    Q_ENUM(DockingArea)

    AreaWidget(QWidget* parent, DockingArea area);
    ~AreaWidget() override;

    DockingArea dockingArea() const { return m_area; }

Q_SIGNALS:
    void selected();

protected:
    void mousePressEvent(QMouseEvent* event) override;
    void paintEvent(QPaintEvent* event) override;

private:
    const DockingArea m_area;
};

} // namespace quorix::Panelkit::configuration

#endif
