/*
 * Starts hidden and paints no background. A press is accepted so it goes no further, and is then
 * reported through pressed().
 */
#include "SlideInScrim.h"

#include <QMouseEvent>

SlideInScrim::SlideInScrim(QWidget* parent)
    : QWidget(parent) {
    setObjectName(QStringLiteral("slideInScrim"));
    setAttribute(Qt::WA_NoSystemBackground);
    hide();
}

void SlideInScrim::mousePressEvent(QMouseEvent* event) {
    event->accept();
    Q_EMIT pressed();
}
