#ifndef UNITSIM_UNITSTATEFILE_H
#define UNITSIM_UNITSTATEFILE_H

#include <QByteArray>
#include <QFileSystemWatcher>
#include <QObject>
#include <QString>

#include <log4cxx/logger.h>

namespace quorix::Simulator {

struct UnitProfile;

// A unit's settings in key=value lines (name, module_address, profibus_address, bundle_version,
// addressing, address, prefix, mask, gateway), shared by the unit's programs and scripts.
class UnitStateFile : public QObject {
    Q_OBJECT
public:
    static constexpr qint64 MAX_SIZE = 64 * 1024;

    explicit UnitStateFile(const QString& path, QObject* parent = nullptr);

    QString path() const { return m_path; }
    // Applies the file's valid lines to profile; a missing file changes nothing. False (the reason in
    // errorString()) when the file exists but cannot be read or is larger than MAX_SIZE.
    bool read(UnitProfile* profile);
    // Replaces the file in one step; false with the reason in errorString().
    bool write(const UnitProfile& profile);
    // From now on changed() follows every new content (writers replace the file, so its folder is watched).
    bool watch();
    QString errorString() const { return m_errorString; }

    static QByteArray serialize(const UnitProfile& profile);
    // Applies the valid lines of content to profile; returns how many lines were ignored, the first of
    // them (cut to 80 bytes) in firstIgnored.
    static int parse(const QByteArray& content, UnitProfile* profile, QByteArray* firstIgnored = nullptr);

Q_SIGNALS:
    void changed();

private:
    void onPathChanged();
    // The file's content, or a null array when it is missing, unreadable or too large.
    QByteArray load();
    static log4cxx::LoggerPtr getLogger();

    QString m_path;
    QFileSystemWatcher m_watcher;
    QByteArray m_seen;
    QString m_errorString;
};

} // namespace quorix::Simulator

#endif
