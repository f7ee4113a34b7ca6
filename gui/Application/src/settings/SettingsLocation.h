#ifndef APPLICATION_SETTINGS_SETTINGSLOCATION_H
#define APPLICATION_SETTINGS_SETTINGSLOCATION_H

#include "application/application_export.h"

#include <QString>

namespace quorix::Application::settings {

// Where an application root's settings are kept: in the root's settings/ while files can be written there,
// otherwise in the user's data location (<data>/quorix/orva/settings), which is seeded with the files of
// the root's settings/ it does not have yet. When the user's location cannot be made either, the root stays.
class APPLICATION_EXPORT SettingsLocation {
public:
    // The settings folder below either directory.
    static const QString Folder;
    // Set by a host that runs a read-only installation from a root of the user's own: the installation's
    // root.
    static const char InstalledRootVariable[];

    explicit SettingsLocation(const QString& applicationRoot);

    // The directory that holds the settings folder.
    QString directory() const { return m_directory; }
    // The settings are the user's own because unwritableFolder() cannot be written.
    bool isUsersOwn() const { return !m_unwritableFolder.isEmpty(); }
    QString unwritableFolder() const { return m_unwritableFolder; }
    // Why the user's location could not be used; empty when it was not needed or is in use.
    QString errorString() const { return m_error; }

    // <generic data location>/quorix/orva.
    static QString usersOwnDirectory();
    // Whether a file can be created in the folder (for every user, root included).
    static bool acceptsNewFiles(const QString& folder);

private:
    bool seed(const QString& from, const QString& to);

    QString m_directory;
    QString m_unwritableFolder;
    QString m_error;
};

} // namespace quorix::Application::settings

#endif
