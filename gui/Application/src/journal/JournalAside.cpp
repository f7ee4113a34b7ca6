/*
 * Moves an unreadable journal out of the way by renaming it, and any companion files it has, to an
 * aside name, so a new file can take the original name.
 */
#include "journal/JournalAside.h"

#include "settings/AsideFileName.h"

#include <QFile>

namespace quorix::Application {

bool keepJournalAside(const QString& fileName, QString& asideName) {
    asideName = asideFileName(fileName);
    if (!QFile::rename(fileName, asideName))
        return false;
    // Only the main file's rename decides the result: a companion that cannot be renamed is left
    // where it is, and true is still returned.
    for (const char* suffix : {"-wal", "-shm"}) {
        const QString companion = fileName + QLatin1String(suffix);
        if (QFile::exists(companion))
            QFile::rename(companion, asideName + QLatin1String(suffix));
    }
    return true;
}

} // namespace quorix::Application
