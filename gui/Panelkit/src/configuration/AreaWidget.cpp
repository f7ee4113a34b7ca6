/*
 * Paints the strip in the palette's highlight colour and turns each mouse press into selected().
 * The docking area is fixed at construction.
 */
#include "configuration/AreaWidget.h"

#include <QMouseEvent>
#include <QPainter>

namespace quorix::Panelkit::configuration {

AreaWidget::AreaWidget(QWidget* parent, DockingArea area)
    : QWidget(parent)
    , m_area(area) {
    setObjectName(QStringLiteral("CAreaWidget"));
    setCursor(Qt::PointingHandCursor);
}

AreaWidget::~AreaWidget() = default;

void AreaWidget::mousePressEvent(QMouseEvent* event) {
    // Accepting the press keeps it from reaching the parent widget.
    event->accept();
    Q_EMIT selected();
}

void AreaWidget::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    painter.fillRect(rect(), palette().color(QPalette::Highlight));
}

} // namespace quorix::Panelkit::configuration
