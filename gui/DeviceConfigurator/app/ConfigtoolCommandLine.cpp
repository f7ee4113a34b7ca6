/*
 * Parses configtool's own command-line options and checks their values. parse() builds a
 * QCommandLineParser, keeps its help text, and on success fills the members that the header's
 * accessors return; on failure it stops at the first problem and keeps a one-line reason.
 * languageIds() is the one list that both the --language check and languageFor() draw on.
 */
#include "ConfigtoolCommandLine.h"

#include <programsupport/QtOptions.h>
#include <programsupport/Version.h>

#include <QCommandLineParser>
#include <QLocale>

namespace quorix::DeviceConfigurator {

QString ConfigtoolCommandLine::versionText() {
    return QStringLiteral("configtool %1").arg(QLatin1String(ProgramSupport::VERSION));
}

QStringList ConfigtoolCommandLine::languageIds() {
    return {QStringLiteral("de_de"), QStringLiteral("en_us"), QStringLiteral("it_it"),
            QStringLiteral("zh_cn")};
}

// Matching compares only the language, so the region is ignored: "de-AT" picks de_de and "zh-TW"
// picks zh_cn. The desktop's languages are tried in order, so ["fr-FR", "it-IT"] skips French,
// which has no catalogue, and returns it_it.
QString ConfigtoolCommandLine::languageFor(const QStringList& uiLanguages) {
    const QStringList ids = languageIds();
    for (const QString& uiLanguage : uiLanguages) {
        const QLocale::Language language = QLocale(uiLanguage).language();
        // Entries that do not parse to a real language are skipped rather than matched.
        if (language == QLocale::C)
            continue;
        for (const QString& id : ids) {
            if (QLocale(id).language() == language)
                return id;
        }
    }
    // Also the result for an empty list.
    return QStringLiteral("en_us");
}

bool ConfigtoolCommandLine::parse(const QStringList& arguments) {
    QCommandLineParser parser;
    parser.setApplicationDescription(
        QStringLiteral("Finds the QX5200 units of the local networks and configures them."));
    // Qt 6 registers --help-all together with --help, which is why both are checked below.
    const QCommandLineOption helpOption = parser.addHelpOption();
    const QCommandLineOption versionOption({QStringLiteral("v"), QStringLiteral("version")},
                                           QStringLiteral("Print the program's version, then exit."));
    const QCommandLineOption languageOption(
        QStringLiteral("language"),
        QStringLiteral("Language: de_de, en_us, it_it or zh_cn (default: the desktop's language)."),
        QStringLiteral("ID"));
    const QCommandLineOption interfacesOption(
        QStringLiteral("interfaces"),
        QStringLiteral("Search only on these network interfaces, comma-separated (overrides "
                       "QUORIX_DISCOVERY_INTERFACES)."),
        QStringLiteral("LIST"));
    const QCommandLineOption screenshotOption(
        QStringLiteral("screenshot"),
        QStringLiteral("Without a display: save the window's picture to FILE once the start-up search has "
                       "ended and --wait has passed, then exit."),
        QStringLiteral("FILE"));
    const QCommandLineOption waitOption(
        QStringLiteral("wait"),
        QStringLiteral("Milliseconds after the start before the screenshot (default %1).").arg(defaultWaitMs),
        QStringLiteral("MS"), QString::number(defaultWaitMs));
    for (const QCommandLineOption& option :
         {versionOption, languageOption, interfacesOption, screenshotOption, waitOption})
        parser.addOption(option);
    // Taken after every option is added, so the help lists them all, and before parsing, so it
    // exists even when parsing fails.
    m_help = parser.helpText();

    // Qt's own options are removed first; otherwise this parser would reject them as unknown.
    const QStringList own = ProgramSupport::withoutQtOptions(arguments);
    if (!parser.parse(own)) {
        m_error = parser.errorText();
        return false;
    }
    if (!parser.positionalArguments().isEmpty()) {
        // Only the first stray argument is named.
        m_error = QStringLiteral("Unexpected argument '%1'.").arg(parser.positionalArguments().constFirst());
        return false;
    }
    m_helpRequested = parser.isSet(helpOption) || parser.isSet(QStringLiteral("help-all"));
    m_versionRequested = parser.isSet(versionOption);
    m_language = parser.value(languageOption);
    // Checked only when given, so an absent option leaves m_language empty; "--language=" is given
    // but empty, so it fails here.
    if (parser.isSet(languageOption) && !languageIds().contains(m_language)) {
        m_error = QStringLiteral("Unknown language '%1' (de_de, en_us, it_it or zh_cn).").arg(m_language);
        return false;
    }
    m_interfaces = parser.value(interfacesOption);
    // A value of only spaces is rejected; the names are not split or checked here.
    if (parser.isSet(interfacesOption) && m_interfaces.trimmed().isEmpty()) {
        m_error = QStringLiteral("--interfaces needs at least one interface name.");
        return false;
    }
    m_screenshot = parser.value(screenshotOption);
    if (parser.isSet(screenshotOption) && m_screenshot.isEmpty()) {
        m_error = QStringLiteral("--screenshot needs a file name.");
        return false;
    }
    bool ok = false;
    // Text such as "3s" fails toInt(), and negative values are rejected; 0 is accepted.
    m_waitMs = parser.value(waitOption).toInt(&ok);
    if (!ok || m_waitMs < 0) {
        m_error = QStringLiteral("--wait needs a number of milliseconds.");
        return false;
    }
    return true;
}

} // namespace quorix::DeviceConfigurator
