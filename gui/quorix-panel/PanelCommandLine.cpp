/*
 * Parses the panel's command line with QCommandLineParser into public fields that main() reads.
 * These are the library file, the optional path, scope, language and page/level, the enable
 * switch, and the screenshot, wait and display flags. Before parsing, Qt's own options are removed
 * and the root's options are folded to lower case. Each invalid combination stops parsing with one
 * message in m_error.
 */
#include "PanelCommandLine.h"

#include "programsupport/QtOptions.h"

#include <QCommandLineParser>
#include <QCoreApplication>
#include <QDir>

namespace {

// Options of the application root, accepted in any letter case.
const QStringList rootOptions = {
    QStringLiteral("-v"), QStringLiteral("--version"), QStringLiteral("--import-original-settings"),
    QStringLiteral("--force-original-settings"), QStringLiteral("--force-default-settings")};

// Accepts only text that is wholly an int: "250" gives 250, while "" or "25ms" give nullopt, which
// callers turn into their own error.
std::optional<int> toInt(const QString& text) {
    bool ok = false;
    const int value = text.toInt(&ok);
    return ok ? std::optional<int>(value) : std::nullopt;
}

} // namespace

bool PanelCommandLine::parse(const QStringList& arguments) {
    QCommandLineParser parser;
    parser.setApplicationDescription(
        QStringLiteral("Shows the operator panel control in a window and drives it by its slot names."));
    // The parser only records whether help was asked for; printing the text is left to the caller.
    const QCommandLineOption helpOption = parser.addHelpOption();
    const QCommandLineOption pathOption(
        QStringLiteral("path"),
        QStringLiteral("Application root directory for the control (setOrvaOcxPath)."),
        QStringLiteral("DIR"));
    const QCommandLineOption scopeOption(QStringLiteral("scope"),
                                         QStringLiteral("Settings scope, i.e. settings/ORVA_<NAME>.xml "
                                                        "(setApplicationScope)."),
                                         QStringLiteral("NAME"));
    const QCommandLineOption enableOption(
        QStringLiteral("enable"), QStringLiteral("Enable the control (EnableActiveX(1)); the default."));
    const QCommandLineOption noEnableOption(
        QStringLiteral("no-enable"), QStringLiteral("Leave the control disabled, for hosts that test it."));
    const QCommandLineOption languageOption(
        QStringLiteral("language"),
        QStringLiteral("Language: de_de, en_us, it_it or zh_cn (SelectLanguage)."), QStringLiteral("ID"));
    const QCommandLineOption pageOption(QStringLiteral("page"),
                                        QStringLiteral("Page to show, 1 to 5; needs --level (ShowPage)."),
                                        QStringLiteral("N"));
    const QCommandLineOption levelOption(
        QStringLiteral("level"),
        QStringLiteral("Access level for --page: 0 Observer, 1 Operator, 2 Expert, 3 Administrator."),
        QStringLiteral("L"));
    const QCommandLineOption screenshotOption(
        QStringLiteral("screenshot"),
        QStringLiteral("Save the control's picture to FILE after --wait, then close and exit."),
        QStringLiteral("FILE"));
    // The default "0" means an unset --wait still yields text that toInt reads as 0.
    const QCommandLineOption waitOption(
        QStringLiteral("wait"), QStringLiteral("Milliseconds to wait before the screenshot (default 0)."),
        QStringLiteral("MS"), QStringLiteral("0"));
    const QCommandLineOption libraryOption(
        QStringLiteral("library"),
        QStringLiteral("The control library (default: libORVA.so beside this program)."),
        QStringLiteral("FILE"));
    // Two names, so -v and --version both set it; the lower-casing below also lets -V and
    // --VERSION through.
    const QCommandLineOption versionOption(
        {QStringLiteral("v"), QStringLiteral("version")},
        QStringLiteral("Print the control's version, build number, build date and API version, then exit."));
    const QCommandLineOption verboseOption(QStringLiteral("verbose"),
                                           QStringLiteral("Print the application root in use."));
    const QCommandLineOption fullscreenOption(QStringLiteral("fullscreen"),
                                              QStringLiteral("Fill the whole screen, without window frame."));
    const QCommandLineOption importOption(
        QStringLiteral("import-original-settings"),
        QStringLiteral("A new, empty settings store imports the earlier product's settings."));
    const QCommandLineOption forceOriginalOption(
        QStringLiteral("force-original-settings"),
        QStringLiteral("The settings store imports the earlier product's settings at this start."));
    const QCommandLineOption forceDefaultOption(
        QStringLiteral("force-default-settings"),
        QStringLiteral("The settings store imports the shipped default settings at this start."));
    // Options are matched by name, so the local objects stay usable for isSet() and value() below.
    for (const QCommandLineOption& option :
         {pathOption, scopeOption, enableOption, noEnableOption, languageOption, pageOption, levelOption,
          screenshotOption, waitOption, libraryOption, versionOption, verboseOption, fullscreenOption,
          importOption, forceOriginalOption, forceDefaultOption})
        parser.addOption(option);
    // Only the help text and the count check below use this; its value is stored in no field.
    parser.addPositionalArgument(QStringLiteral("scope"),
                                 QStringLiteral("Optional settings scope, read by the application root."),
                                 QStringLiteral("[scope]"));
    // Taken before parse(), so the text exists for --help and for callers reporting an error.
    m_help = parser.helpText();

    QStringList normalised;
    for (const QString& argument : quorix::ProgramSupport::withoutQtOptions(arguments)) {
        // Only exact matches are folded: "--Force-Default-Settings" becomes
        // "--force-default-settings", while "--Path" or a scope name keeps its case.
        const QString lower = argument.toLower();
        normalised << (rootOptions.contains(lower) ? lower : argument);
    }
    // parse() neither prints nor exits, unlike process(); an unknown option ends up as errorText()
    // in m_error. The first argument is taken as the program name.
    if (!parser.parse(normalised)) {
        m_error = parser.errorText();
        return false;
    }
    m_helpRequested = parser.isSet(helpOption);
    // Only the first positional argument may be given. For example, "panel PLANT extra more" fails
    // with "unexpected arguments: extra more".
    if (parser.positionalArguments().size() > 1) {
        m_error =
            QStringLiteral("unexpected arguments: %1").arg(parser.positionalArguments().mid(1).join(' '));
        return false;
    }
    // Without --library, libORVA.so is looked up beside the executable, which needs an application
    // object to exist already.
    library = parser.isSet(libraryOption)
                  ? parser.value(libraryOption)
                  : QDir(QCoreApplication::applicationDirPath()).filePath(QStringLiteral("libORVA.so"));
    if (parser.isSet(pathOption))
        path = parser.value(pathOption);
    if (parser.isSet(scopeOption))
        scope = parser.value(scopeOption);
    // Checked before enable is set, so giving both switches is an error rather than a silent
    // no-enable.
    if (parser.isSet(enableOption) && parser.isSet(noEnableOption)) {
        m_error = QStringLiteral("--enable and --no-enable exclude each other");
        return false;
    }
    // With neither switch given, enable stays true.
    enable = !parser.isSet(noEnableOption);
    if (parser.isSet(languageOption))
        language = parser.value(languageOption);
    version = parser.isSet(versionOption);
    verbose = parser.isSet(verboseOption);
    fullscreen = parser.isSet(fullscreenOption);
    // value() of an unset option with no default is empty, which main() reads as no screenshot.
    screenshot = parser.value(screenshotOption);
    const std::optional<int> wait = toInt(parser.value(waitOption));
    // Rejects both text that is not a number and negative numbers: "--wait 500" gives 500.
    if (!wait || *wait < 0) {
        m_error = QStringLiteral("--wait needs a number of milliseconds");
        return false;
    }
    waitMs = *wait;
    // Comparing the two isSet results catches exactly one of them given; both or neither pass.
    if (parser.isSet(pageOption) != parser.isSet(levelOption)) {
        m_error = QStringLiteral("--page and --level go together");
        return false;
    }
    if (parser.isSet(pageOption)) {
        page = toInt(parser.value(pageOption));
        level = toInt(parser.value(levelOption));
        // Only the number form is checked here; the page and level ranges named in the help are
        // not checked by parse().
        if (!page || !level) {
            m_error = QStringLiteral("--page and --level need numbers");
            return false;
        }
    }
    return true;
}
