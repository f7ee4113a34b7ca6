#ifndef PANELKIT_PAGES_UNITPAGESTACK_H
#define PANELKIT_PAGES_UNITPAGESTACK_H

#include <QStackedWidget>

class QLabel;

namespace quorix::Panelkit {

// The body of a page about the current unit: its content, or a message in its place (no unit, no such
// function).
class UnitPageStack : public QStackedWidget {
    Q_OBJECT

public:
    // Takes ownership of content.
    UnitPageStack(QWidget* content, QWidget* parent = nullptr);

    void showMessage(const QString& text);
    void showContent();
    bool isShowingContent() const;

    // What a value shows while the unit is not connected.
    static QString noValueText() { return QStringLiteral("\u2014"); }

private:
    QLabel* m_message;
    QWidget* m_content;
};

} // namespace quorix::Panelkit

#endif
