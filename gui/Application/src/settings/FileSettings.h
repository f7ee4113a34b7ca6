#ifndef APPLICATION_SETTINGS_FILESETTINGS_H
#define APPLICATION_SETTINGS_FILESETTINGS_H

#include "application/application_export.h"

#include <QDir>
#include <QMap>
#include <QObject>
#include <QSet>
#include <QSettings>
#include <QString>
#include <QStringList>
#include <QVariant>
#include <QVector>

#include <log4cxx/logger.h>

class QIODevice;

namespace quorix::Application::settings {

class FileSettingsTreeCursor;

// Settings kept in memory as a tree and stored in one file. sync() writes only what changed, and
// writes atomically: a crash during a save leaves the previous file. A file that cannot be read is
// kept under another name instead of being overwritten; a path that is not a regular file is never
// written.
//
// Threads: an instance is not thread-safe; it is used on one thread only. Instances on the same file,
// in one process or in several, share nothing but the file: when it changed on disk, sync() reloads it
// and applies on top only the keys this instance set or removed since its last sync.
class APPLICATION_EXPORT FileSettings : public QObject {
    Q_OBJECT

public:
    using ReadFunction = bool (*)(QIODevice&, QMap<QString, QVariant>&);
    using WriteFunction = bool (*)(QIODevice&, const QMap<QString, QVariant>&);

    // The store of <directory>/<organisation>/<application>.xml; creates the directory and loads.
    FileSettings(const QString& organisation, const QString& application, const QString& directory,
                 ReadFunction readFunction, WriteFunction writeFunction, QObject* parent = nullptr);
    // A read-only source with another extension: the directory is not created, the file never written.
    FileSettings(const QString& organisation, const QString& application, const QString& directory,
                 const QString& extension, ReadFunction readFunction, WriteFunction writeFunction,
                 QObject* parent = nullptr);
    ~FileSettings() override;

    QString fileName() const;
    QString organizationName() const;
    QString applicationName() const;
    QSettings::Status status() const;
    // The name an unreadable file was kept under; empty when none.
    QString recoveredFileName() const;
    // Why the file is never written (unreadable and not kept aside, or not a regular file); empty
    // while it can be written.
    QString errorString() const;

    // Groups and keys are relative to the current group.
    void beginGroup(const QString& group);
    void endGroup();
    QVariant value(const QString& key, const QVariant& defaultValue = QVariant()) const;
    void setValue(const QString& key, const QVariant& value);
    bool contains(const QString& key) const;
    void remove(const QString& key);
    QStringList childKeys() const;
    QStringList childGroups() const;
    QStringList allKeys() const;
    void clear();

    void sync();

    // Makes keeping an unreadable file aside fail (a rename refused by the file system).
    static void setRenameFailsForTesting(bool fails);

private:
    bool load(QMap<QString, QVariant>& content);
    void keepUnreadableFile();
    bool save(const QMap<QString, QVariant>& content);
    bool refuseIrregularFile();
    void blockWriting(const char* reason);
    void removeSaveLeftovers();
    void saveMerged(const QMap<QString, QVariant>& snapshot);
    void rebuildTree(const QMap<QString, QVariant>& content);
    void synchronised(const QMap<QString, QVariant>& content);
    void recordFileState();
    bool fileChangedOnDisk() const;
    static const log4cxx::LoggerPtr& getLogger();

    const QString m_organisation;
    const QString m_application;
    const QDir m_directory;
    const QString m_extension;
    const bool m_readOnly;
    const ReadFunction m_readFunction;
    const WriteFunction m_writeFunction;
    FileSettingsTreeCursor* const m_root;
    FileSettingsTreeCursor* m_current;
    QVector<int> m_groupDepths;
    QMap<QString, QVariant> m_lastSynchronised;
    // Paths of the keys set since the last sync (a value set again unchanged counts too).
    QSet<QString> m_setKeys;
    bool m_notYetLoaded = true;
    // Set by every change of the tree since the last load or save; without it sync() compares nothing.
    bool m_treeChanged = false;
    // Set when an unreadable file could not be moved aside, or the path is not a regular file: it is
    // never written then.
    bool m_writeBlocked = false;
    QString m_errorString;
    QString m_recoveredFileName;
    // The file as last read or written: inode, size and modification time (ns); -1 for no file.
    qint64 m_fileId = -1;
    qint64 m_fileSize = -1;
    qint64 m_fileModified = -1;
    QSettings::Status m_status = QSettings::AccessError;
};

} // namespace quorix::Application::settings

#endif
