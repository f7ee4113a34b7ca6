/*
 * Removes the options QApplication consumes from an argument list and keeps the rest in order.
 * qtOptionName recognises a Qt option by its name alone. withoutQtOptions drops such an option
 * and, when it takes a value not attached with '=', drops the next argument too.
 */
#include "programsupport/QtOptions.h"

namespace quorix::ProgramSupport {

namespace {

const QStringList qtOptionsWithValue = {
    QStringLiteral("platform"),        QStringLiteral("platformpluginpath"),
    QStringLiteral("platformtheme"),   QStringLiteral("plugin"),
    QStringLiteral("qwindowgeometry"), QStringLiteral("qwindowicon"),
    QStringLiteral("qwindowtitle"),    QStringLiteral("session"),
    QStringLiteral("display"),         QStringLiteral("geometry"),
    QStringLiteral("style"),           QStringLiteral("stylesheet"),
    QStringLiteral("title"),           QStringLiteral("name"),
    QStringLiteral("visual")};
const QStringList qtFlags = {QStringLiteral("reverse"), QStringLiteral("widgetcount"),
                             QStringLiteral("nograb"),  QStringLiteral("dograb"),
                             QStringLiteral("sync"),    QStringLiteral("qmljsdebugger")};

// "-name", "--name" or "-name=value" as Qt writes its options: the name, or empty.
QString qtOptionName(const QString& argument) {
    // Anything without a leading dash is no option, including a separate value such as "xcb".
    if (!argument.startsWith(QLatin1Char('-')))
        return {};
    // One or two dashes are stripped and everything from the first '=' is cut: "--style=fusion"
    // gives "style".
    const QString name = argument.mid(argument.startsWith(QLatin1String("--")) ? 2 : 1).section('=', 0, 0);
    return qtOptionsWithValue.contains(name) || qtFlags.contains(name) ? name : QString();
}

} // namespace

QStringList withoutQtOptions(const QStringList& arguments) {
    QStringList own;
    for (qsizetype i = 0; i < arguments.size(); ++i) {
        // Index 0, the program, is never checked, so it is always kept.
        const QString qtOption = i > 0 ? qtOptionName(arguments.at(i)) : QString();
        if (qtOption.isEmpty()) {
            own << arguments.at(i);
            continue;
        }
        // {prog, -platform, xcb, --file, x} becomes {prog, --file, x}. With -platform=xcb only
        // that argument goes; a value option at the very end simply ends the loop.
        if (qtOptionsWithValue.contains(qtOption) && !arguments.at(i).contains(QLatin1Char('=')))
            ++i;
    }
    return own;
}

} // namespace quorix::ProgramSupport
