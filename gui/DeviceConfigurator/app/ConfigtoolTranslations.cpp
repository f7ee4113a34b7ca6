/*
 * Loads the Qt and program catalogues for one language and installs each one that loads, so one
 * missing catalogue does not stop the other.
 */
#include "ConfigtoolTranslations.h"

#include <QCoreApplication>
#include <QLibraryInfo>
#include <QLocale>
#include <QTranslator>

namespace quorix::DeviceConfigurator {

bool ConfigtoolTranslations::install(QObject* owner, const QString& id) {
    QStringList missing;
    auto* qt = new QTranslator(owner);
    const QString qtDirectory = QLibraryInfo::path(QLibraryInfo::TranslationsPath);
    // The locale overload tries qtbase with "_" and the locale's name parts, e.g. qtbase_de_DE,
    // then qtbase_de.
    if (qt->load(QLocale(id), QStringLiteral("qtbase"), QStringLiteral("_"), qtDirectory)) {
        QCoreApplication::installTranslator(qt);
    } else {
        missing << QStringLiteral("qtbase for %1 in %2").arg(id, qtDirectory);
        // A translator that failed to load is deleted at once, so only installed ones stay with
        // owner.
        delete qt;
    }
    auto* own = new QTranslator(owner);
    const QString ownCatalogue = QStringLiteral(":/i18n/configtool_%1.qm").arg(id);
    if (own->load(ownCatalogue)) {
        QCoreApplication::installTranslator(own);
    } else {
        missing << ownCatalogue;
        delete own;
    }
    // Empty on success; otherwise every catalogue that failed is named, separated by commas.
    m_error = missing.isEmpty() ? QString()
                                : QStringLiteral("could not load %1").arg(missing.join(QStringLiteral(", ")));
    return missing.isEmpty();
}

} // namespace quorix::DeviceConfigurator
