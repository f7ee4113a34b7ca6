#ifndef APPLICATION_SETTINGS_FILESETTINGSTREECURSOR_H
#define APPLICATION_SETTINGS_FILESETTINGSTREECURSOR_H

#include "application/application_export.h"

#include <QMap>
#include <QObject>
#include <QString>
#include <QStringList>
#include <QVariant>
#include <QVector>

namespace quorix::Application::settings {

// One node of the settings tree: a key when it has no children, a group otherwise. Children are kept
// sorted by name (UTF-16 code units).
class APPLICATION_EXPORT FileSettingsTreeCursor : public QObject {
    Q_OBJECT

public:
    // A root node (depth -1) or, with a parent node, its child.
    explicit FileSettingsTreeCursor(QObject* owner, FileSettingsTreeCursor* parentNode = nullptr,
                                    const QString& name = QString());

    FileSettingsTreeCursor* parentNode() const;
    QString name() const;
    int depth() const;
    QVariant value() const;
    bool isKey() const;

    // Follows a '/'-separated path by exact names; null when a part is missing.
    FileSettingsTreeCursor* find(QStringView path) const;
    FileSettingsTreeCursor* findChild(QStringView name) const;
    // The child of that name, created (with an invalid value) when missing.
    FileSettingsTreeCursor* child(QStringView name);
    void setValue(const QString& path, const QVariant& value);
    QVariant value(const QString& path, const QVariant& defaultValue) const;
    bool contains(const QString& path) const;
    // Deletes the node of the path and everything below it.
    void remove(const QString& path);

    QStringList childKeys() const;
    QStringList childGroups() const;
    QStringList allKeys() const;
    // Path and value of every key node below.
    void collect(QMap<QString, QVariant>& content) const;
    void clear();

private:
    QVector<FileSettingsTreeCursor*>::const_iterator lowerBound(QStringView name) const;
    void collect(QString& path, QMap<QString, QVariant>& content) const;
    void collectKeys(const QString& prefix, QStringList& keys) const;

    FileSettingsTreeCursor* const m_parentNode;
    QVariant m_value;
    const int m_depth;
    const QString m_name;
    QVector<FileSettingsTreeCursor*> m_children;
};

} // namespace quorix::Application::settings

#endif
