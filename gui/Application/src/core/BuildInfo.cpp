/*
 * Reads the build record embedded in the resources as KEY=VALUE lines into four fields. The
 * constructor maps the known keys to enum values, and parse() walks the lines, skipping those that
 * start with '#', have no '=' or name an unknown key. Later lines overwrite earlier ones.
 */
#include "core/BuildInfo.h"

#include <QFile>
#include <QTextStream>

namespace quorix::Application {

BuildInfo::BuildInfo()
    : m_keywords{{QStringLiteral("API_VERSION"), ApiVersion},
                 {QStringLiteral("BUILD_DATE"), BuildDate},
                 {QStringLiteral("BUILD_NUMBER"), BuildNumber},
                 {QStringLiteral("VERSION"), Version}} {}

bool BuildInfo::parse() {
    QFile record(QStringLiteral(":/config/versioninfo.txt"));
    if (!record.open(QIODevice::ReadOnly))
        return false;
    return parse(record);
}

bool BuildInfo::parse(QIODevice& device) {
    QTextStream stream(&device);
    QString line;
    while (stream.readLineInto(&line)) {
        if (line.startsWith(QLatin1Char('#')))
            continue;
        // Only the second part is used, so "VERSION=1=2" gives "1"; the key is trimmed but the
        // value is not.
        const QStringList parts = line.split(QLatin1Char('='));
        if (parts.size() < 2)
            continue;
        const QString& value = parts.at(1);
        switch (m_keywords.value(parts.at(0).trimmed(), -1)) {
        case ApiVersion:
            // A value that is not a number, such as " 12x", becomes 0.
            m_apiVersion = value.toInt();
            break;
        case BuildDate:
            m_buildDate = value;
            break;
        case BuildNumber:
            m_buildNumber = value.toInt();
            break;
        case Version:
            m_version = value;
            break;
        default:
            break;
        }
    }
    return true;
}

int BuildInfo::apiVersion() const {
    return m_apiVersion;
}

QString BuildInfo::buildDate() const {
    return m_buildDate;
}

int BuildInfo::buildNumber() const {
    return m_buildNumber;
}

QString BuildInfo::version() const {
    return m_version;
}

} // namespace quorix::Application
