/*
 * Builds backup file names: the fixed extension, a path that ends in that extension exactly once,
 * and a proposed name made from a serial number and a time.
 */
#include "configlet/BackupFileNames.h"

namespace quorix::Configlet {

QString BackupFileNames::extension() {
    return QStringLiteral(".QX5200.ibn");
}

QString BackupFileNames::normalised(const QString& path) {
    if (path.isEmpty())
        return path;
    const QString ext = extension();
    QString result = path;
    // Doubled extensions collapse, e.g. "a.QX5200.ibn.QX5200.ibn" loses one copy; a path without
    // the extension then gets it appended.
    while (result.endsWith(ext + ext))
        result.chop(ext.size());
    if (!result.endsWith(ext))
        result += ext;
    return result;
}

QString BackupFileNames::proposed(const QString& serialNumber, const QDateTime& when) {
    QString serial = serialNumber;
    // Any character other than A–Z, a–z, 0–9, '.', '_' or '-' becomes '_', e.g. "AB 12/3" gives
    // "AB_12_3".
    for (QChar& c : serial) {
        const char16_t u = c.unicode();
        const bool allowed = (u >= 'A' && u <= 'Z') || (u >= 'a' && u <= 'z') || (u >= '0' && u <= '9') ||
                             u == '.' || u == '_' || u == '-';
        if (!allowed)
            c = QLatin1Char('_');
    }
    if (serial.startsWith(QLatin1Char('.')))
        serial[0] = QLatin1Char('_');
    // The time is precise to the minute and uses hyphens, so the name contains no ':'.
    return QStringLiteral("backup_%1_%2").arg(serial, when.toString(QStringLiteral("yyyy-MM-dd_HH-mm")));
}

} // namespace quorix::Configlet
