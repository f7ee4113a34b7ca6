#ifndef CONFIGLET_BACKUPFILENAMES_H
#define CONFIGLET_BACKUPFILENAMES_H

#include "configlet/configlet_export.h"

#include <QDateTime>
#include <QString>

namespace quorix::Configlet {

// Names of a unit's backup files.
class CONFIGLET_EXPORT BackupFileNames {
public:
    // ".QX5200.ibn"
    static QString extension();
    // path ending in the extension exactly once (case-sensitive); an empty path stays empty.
    static QString normalised(const QString& path);
    // "backup_<serial>_<yyyy-MM-dd_HH-mm>" without the extension. The serial number comes from the
    // network: every character outside [A-Za-z0-9._-] and a leading "." become "_", so the name never
    // leaves the directory it is proposed in.
    static QString proposed(const QString& serialNumber, const QDateTime& when);
};

} // namespace quorix::Configlet

#endif
