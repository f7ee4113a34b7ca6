#ifndef TESTSUPPORT_SCREENSHOTARTEFACTS_H
#define TESTSUPPORT_SCREENSHOTARTEFACTS_H

#include <QString>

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
#endif
    static bool saveIn(const QString& area, QWidget* widget, const QString& test, const QString& step);
    // <build>/test-artefacts/<area>
    static QString directory(const QString& area);
};

} // namespace quorix::testsupport

#endif
