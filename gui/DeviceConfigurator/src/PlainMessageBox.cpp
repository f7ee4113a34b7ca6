/*
 * Shows a modal message box with a single OK button, always rendering its text as plain text
 * rather than as markup.
 */
#include "PlainMessageBox.h"

namespace quorix::DeviceConfigurator {

void PlainMessageBox::show(QWidget* parent, QMessageBox::Icon icon, const QString& title,
                           const QString& text) {
    QMessageBox box(icon, title, text, QMessageBox::Ok, parent);
    box.setTextFormat(Qt::PlainText);
    box.exec();
}

} // namespace quorix::DeviceConfigurator
