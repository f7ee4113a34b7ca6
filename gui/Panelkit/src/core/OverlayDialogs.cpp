#include "core/OverlayDialogs.h"

#include <QDialog>

#include <utility>

namespace quorix::Panelkit {

namespace {
bool overlayDialogs = false;
}

bool useQX5WOverlayDialogs(bool use) {
    return std::exchange(overlayDialogs, use);
}

bool overlayDialogsInUse() {
    return overlayDialogs;
}

void presentDialog(QDialog* dialog) {
    if (overlayDialogs && dialog->parentWidget()) {
        // A child widget drawn over the panel rather than a window of its own.
        dialog->setWindowFlags(Qt::Widget);
        dialog->setAutoFillBackground(true);
        dialog->adjustSize();
        const QRect area = dialog->parentWidget()->rect();
        dialog->move(area.center() - dialog->rect().center());
        dialog->show();
        dialog->raise();
    } else {
        dialog->setWindowModality(Qt::WindowModal);
        dialog->open();
    }
}

} // namespace quorix::Panelkit
