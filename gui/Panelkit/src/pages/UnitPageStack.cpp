/*
 * A two-page stack: the message label is added first and the content second. showMessage and
 * showContent switch between them, and isShowingContent tells which is current.
 */
#include "pages/UnitPageStack.h"

#include <QLabel>

namespace quorix::Panelkit {

UnitPageStack::UnitPageStack(QWidget* content, QWidget* parent)
    : QStackedWidget(parent)
    , m_message(new QLabel(this))
    , m_content(content) {
    m_message->setObjectName(QStringLiteral("noFunctionLabel"));
    m_message->setAlignment(Qt::AlignCenter);
    m_message->setWordWrap(true);
    addWidget(m_message);
    addWidget(m_content);
}

void UnitPageStack::showMessage(const QString& text) {
    m_message->setText(text);
    setCurrentWidget(m_message);
}

void UnitPageStack::showContent() {
    // The text is cleared so that no old message remains behind the content.
    m_message->clear();
    setCurrentWidget(m_content);
}

bool UnitPageStack::isShowingContent() const {
    return currentWidget() == m_content;
}

} // namespace quorix::Panelkit
