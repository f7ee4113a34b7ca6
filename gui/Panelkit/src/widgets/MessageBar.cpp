/*
 * A plain-text label that stays hidden until a message arrives, then shows it on a background
 * chosen by the message's kind, and hides again when cleared.
 */
#include "widgets/MessageBar.h"

namespace quorix::Panelkit {

MessageBar::MessageBar(QWidget* parent)
    : QLabel(parent) {
    setObjectName(QStringLiteral("messageBar"));
    setTextFormat(Qt::PlainText);
    setWordWrap(true);
    setFrameShape(QFrame::StyledPanel);
    setMargin(4);
    hide();
}

void MessageBar::showMessage(Kind kind, const QString& text) {
    m_kind = kind;
    // Indexed by the Kind's value, so the entries follow the order Progress, Success, Failure.
    static const char* const colours[] = {"#e8eef8", "#e2f2e2", "#f8e0e0"};
    setStyleSheet(QStringLiteral("QLabel { background-color: %1; }").arg(QLatin1String(colours[int(kind)])));
    setText(text);
    show();
}

void MessageBar::clearMessage() {
    clear();
    hide();
}

} // namespace quorix::Panelkit
