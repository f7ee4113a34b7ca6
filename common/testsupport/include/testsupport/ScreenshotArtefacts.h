#ifndef TESTSUPPORT_SCREENSHOTARTEFACTS_H
#define TESTSUPPORT_SCREENSHOTARTEFACTS_H

#include <QString>

class QPixmap;
class QWidget;

namespace quorix::testsupport {

// Pictures of a GUI test's steps for looking at by hand: the widget's grab() as
// <build>/test-artefacts/<area>/<test>-<step>.png. A test gets its area from the build
// (quorix_add_test(... ARTEFACTS <area>)).
class ScreenshotArtefacts {
public:
#ifdef QUORIX_ARTEFACT_AREA
    static bool save(QWidget* widget, const QString& test, const QString& step) {
        return saveIn(QStringLiteral(QUORIX_ARTEFACT_AREA), widget, test, step);
    }
    // The primary screen as the window system shows it, other windows and dialogs included.
    static bool saveScreen(const QString& test, const QString& step) {
        return saveScreenIn(QStringLiteral(QUORIX_ARTEFACT_AREA), test, step);
    }
#endif
    static bool saveIn(const QString& area, QWidget* widget, const QString& test, const QString& step);
    static bool saveScreenIn(const QString& area, const QString& test, const QString& step);
    // <build>/test-artefacts/<area>
    static QString directory(const QString& area);

private:
    static bool savePicture(const QString& area, const QPixmap& picture, const QString& test,
                            const QString& step);
};

} // namespace quorix::testsupport

#endif
