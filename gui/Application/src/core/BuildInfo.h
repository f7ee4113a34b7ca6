#ifndef APPLICATION_CORE_BUILDINFO_H
#define APPLICATION_CORE_BUILDINFO_H

#include "application/application_export.h"

#include <QHash>
#include <QObject>
#include <QString>

class QIODevice;

namespace quorix::Application {

// Version, build number, build date and API version of this build, read from the embedded version
// record ":/config/versioninfo.txt".
class APPLICATION_EXPORT BuildInfo : public QObject {
    Q_OBJECT

public:
    BuildInfo();

    // Reads the embedded record; false when it cannot be opened (the values stay as they are).
    bool parse();
    // Reads key=value lines from an open device.
    bool parse(QIODevice& device);

    int apiVersion() const;
    QString buildDate() const;
    int buildNumber() const;
    QString version() const;

private:
    enum Keyword { ApiVersion, BuildDate, BuildNumber, Version };

    const QHash<QString, int> m_keywords;
    int m_apiVersion = 0;
    QString m_buildDate;
    int m_buildNumber = 0;
    QString m_version;
};

} // namespace quorix::Application

#endif
