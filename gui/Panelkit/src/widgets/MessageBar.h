#ifndef PANELKIT_WIDGETS_MESSAGEBAR_H
#define PANELKIT_WIDGETS_MESSAGEBAR_H

#include "panelkit/panelkit_export.h"

#include <QLabel>

namespace quorix::Panelkit {

// One line under a page's controls that tells how the last command went: under way, done, or failed.
// Texts from the unit are shown as plain text.
class PANELKIT_EXPORT MessageBar : public QLabel {
    Q_OBJECT

public:
    enum class Kind { Progress, Success, Failure };

    explicit MessageBar(QWidget* parent = nullptr);

    void showMessage(Kind kind, const QString& text);
    Kind kind() const { return m_kind; }
    // Hides the bar until the next message.
    void clearMessage();

private:
    Kind m_kind = Kind::Progress;
};

} // namespace quorix::Panelkit

#endif
