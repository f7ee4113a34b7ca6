#ifndef DEVICECONFIGURATOR_PLAINMESSAGEBOX_H
#define DEVICECONFIGURATOR_PLAINMESSAGEBOX_H

#include <QMessageBox>

namespace quorix::DeviceConfigurator {

// The program's message boxes: the single button OK, and a text that is never read as markup, since it may
// carry a unit's name or a job's error text.
class PlainMessageBox {
public:
    static void show(QWidget* parent, QMessageBox::Icon icon, const QString& title, const QString& text);
};

} // namespace quorix::DeviceConfigurator

#endif
