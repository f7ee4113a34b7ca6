#ifndef APPLICATION_SETTINGS_QUORIXSETTINGS_H
#define APPLICATION_SETTINGS_QUORIXSETTINGS_H

#include "application/application_export.h"
#include "settings/UserTypeRegistry.h"

#include <QMap>
#include <QObject>
#include <QSettings>
#include <QString>
#include <QStringList>
#include <QVariant>

class QCoreApplication;
class QIODevice;

namespace quorix::Application {

class Application;

namespace settings {

class FileSettings;

// The settings of the core library and the GUI: one XML file per scope (or, without a directory, the
// native settings). Every access names its group; there is no current group.
class APPLICATION_EXPORT QuorixSettings : public QObject {
    Q_OBJECT

public:
    ~QuorixSettings() override;

    // Registers the XML format for the extensions "xml" and "xml.dist" (once per process).
    static bool registerCustomQSettingsFileFormats();
    static QSettings::Format xmlFormat();

    // A new store; an empty directory gives the native settings. Runs the import chosen before and
    // clears the import flags. Null when the application is null or the store cannot be made.
    static QuorixSettings* createQuorixSettings(const QString& organisation, const QString& application,
                                                Application* app, const QString& directory,
                                                QSettings::Scope scope);
    static QuorixSettings* createQuorixSettings(const QString& organisation, const QString& application,
                                                QCoreApplication* app, const QString& directory,
                                                QSettings::Scope scope);

    // Where the earlier product's native settings live, and when to import them.
    static void setAutoImport(const QString& organisation, const QString& application);
    static void setForceImport(const QString& organisation, const QString& application);
    static void setForceDefault();

    // The enum types saved by name besides those of Enums (the rights manager's).
    static void setUserTypeRegistry(const UserTypeRegistry& registry);
    // The Font and Color values' text forms, from the GUI side; without them such values are skipped.
    static void setGuiTypeRegistry(const UserTypeRegistry& registry);

    QVariant value(const QString& group, const QString& key, const QVariant& defaultValue = QVariant()) const;
    void setValue(const QString& group, const QString& key, const QVariant& value);
    bool contains(const QString& group, const QString& key) const;
    // Removes the key and everything below it; an empty key empties the group.
    void remove(const QString& group, const QString& key);
    QStringList childGroups(const QString& group) const;
    QStringList childKeys(const QString& group) const;
    QStringList allKeys() const;
    void clear();
    void sync();

    QString applicationName() const;
    QString organizationName() const;
    QString fileName() const;
    QSettings::Scope scope() const;
    QSettings::Status status() const;
    // The name an unreadable settings file was kept under when the store was created; empty if none.
    QString recoveredFileName() const;
    // Why the settings file is never written; empty while it can be written.
    QString errorString() const;

    void inputFileVersion(int& major, int& minor);
    static void writeFileVersion(int& major, int& minor);
    static bool useFileSettings();

    static bool readXmlSettings(QIODevice& device, QMap<QString, QVariant>& map);
    static bool writeXmlSettings(QIODevice& device, const QMap<QString, QVariant>& map);

Q_SIGNALS:
    // A sync left the changes unwritten; status() tells why.
    void writeFailed();

private:
    enum class ImportMode { None, Auto, Force, Default };

    QuorixSettings(const QString& organisation, const QString& application);

    static QuorixSettings* createSettings(const QString& organisation, const QString& application,
                                          const QString& directory, QSettings::Scope scope);
    static void setImport(ImportMode mode, const QString& organisation, const QString& application);
    bool isValid() const;
    void importOriginalSettings();
    void importDefaultSettings();
    template <typename Source>
    void copyGroup(Source& source, const QString& group);
    template <typename Operation>
    auto inGroup(const QString& group, Operation operation) const;

    const QString m_organisation;
    const QString m_application;
    QSettings* m_native = nullptr;
    FileSettings* m_file = nullptr;
    int m_inputMajor = 0;
    int m_inputMinor = 0;
};

} // namespace settings
} // namespace quorix::Application

#endif
