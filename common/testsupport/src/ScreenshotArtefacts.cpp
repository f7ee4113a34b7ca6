#include "testsupport/ScreenshotArtefacts.h"

#include <QDir>
#include <QPixmap>
#include <QWidget>

namespace quorix::testsupport {

bool ScreenshotArtefacts::saveIn(const QString& area, QWidget* widget, const QString& test,
                                 const QString& step) {
    const QDir dir(directory(area));
    if (widget == nullptr || !dir.mkpath(QStringLiteral(".")))
        return false;
    return widget->grab().save(dir.filePath(QStringLiteral("%1-%2.png").arg(test, step)));
}

QString ScreenshotArtefacts::directory(const QString& area) {
    return QStringLiteral(QUORIX_ARTEFACT_ROOT "/") + area;
}

} // namespace quorix::testsupport
