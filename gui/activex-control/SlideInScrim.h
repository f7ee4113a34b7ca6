#ifndef ORVA_SLIDEINSCRIM_H
#define ORVA_SLIDEINSCRIM_H

#include <QWidget>

// Lies invisibly over the control beneath an open slide-in panel and reports a press on it, so that a
// click outside the panel closes the panel instead of reaching the page below.
class SlideInScrim : public QWidget {
    Q_OBJECT

public:
    explicit SlideInScrim(QWidget* parent);

Q_SIGNALS:
    void pressed();

protected:
    void mousePressEvent(QMouseEvent* event) override;
};

#endif
