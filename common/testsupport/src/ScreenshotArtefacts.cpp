/*
 * Saves PNG pictures of a widget or of the primary screen under a per-area folder of the build's
 * artefact root, named after the test and step.
 */
#include "testsupport/ScreenshotArtefacts.h"

#include <QDir>
#include <QGuiApplication>
#include <QPixmap>
#include <QScreen>
#include <QWidget>

namespace quorix::testsupport {

bool ScreenshotArtefacts::saveIn(const QString& area, QWidget* widget, const QString& test,
                                 const QString& step) {
    // A null widget returns false without grabbing.
    return widget != nullptr && savePicture(area, widget->grab(), test, step);
}

bool ScreenshotArtefacts::saveScreenIn(const QString& area, const QString& test, const QString& step) {
    QScreen* screen = QGuiApplication::primaryScreen();
    return screen != nullptr && savePicture(area, screen->grabWindow(0), test, step);
}

// Fails on an empty picture or when the folder cannot be created. The file name is test-step.png,
// and a file of the same name is overwritten.
bool ScreenshotArtefacts::savePicture(const QString& area, const QPixmap& picture, const QString& test,
                                      const QString& step) {
    const QDir dir(directory(area));
    if (picture.isNull() || !dir.mkpath(QStringLiteral(".")))
        return false;
    return picture.save(dir.filePath(QStringLiteral("%1-%2.png").arg(test, step)));
}

QString ScreenshotArtefacts::directory(const QString& area) {
    // The root is fixed when the code is built, and area is appended as a path below it.
    return QStringLiteral(QUORIX_ARTEFACT_ROOT "/") + area;
}

} // namespace quorix::testsupport
