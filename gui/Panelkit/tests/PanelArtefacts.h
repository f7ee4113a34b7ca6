#ifndef PANELKIT_TESTS_PANELARTEFACTS_H
#define PANELKIT_TESTS_PANELARTEFACTS_H

#include <QDir>
#include <QPixmap>
#include <QString>
#include <QWidget>

// Saves a picture of widget as <build>/test-artefacts/panel/<test>-<step>.png, for looking at by hand.
inline bool savePanelArtefact(QWidget* widget, const QString& test, const QString& step) {
    const QDir dir(QStringLiteral(PANEL_ARTEFACT_DIR));
    if (!dir.mkpath(QStringLiteral(".")))
        return false;
    return widget->grab().save(dir.filePath(QStringLiteral("%1-%2.png").arg(test, step)));
}

#endif
