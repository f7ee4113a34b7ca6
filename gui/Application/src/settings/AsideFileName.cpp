/*
 * Builds the aside name from the file name and the local time to the second. It then counts a
 * suffix up from 1 until no file of that name exists, so a second attempt within the same second
 * gets "-1" and the next one "-2".
 */
#include "settings/AsideFileName.h"

#include <QDateTime>
#include <QFileInfo>

namespace quorix::Application {

QString asideFileName(const QString& fileName) {
    const QString base = fileName + QStringLiteral(".unreadable-") +
                         QDateTime::currentDateTime().toString(QStringLiteral("yyyyMMdd-hhmmss"));
    QString aside = base;
    for (int suffix = 1; QFileInfo::exists(aside); ++suffix)
        aside = base + QLatin1Char('-') + QString::number(suffix);
    return aside;
}

} // namespace quorix::Application
