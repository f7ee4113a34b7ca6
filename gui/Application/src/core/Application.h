#ifndef APPLICATION_CORE_APPLICATION_H
#define APPLICATION_CORE_APPLICATION_H

#include "application/application_export.h"

#include "core/ApplicationInterface.h"
#include "core/DeviceInterface.h"
#include "device/Device.h"
#include "scanlet/StatefulScanletInterface.h"

#include <QHash>
#include <QObject>
#include <QPointer>
#include <QString>
#include <QStringList>

#include <log4cxx/level.h>
#include <log4cxx/logger.h>

class QTranslator;

namespace quorix::Application {

class BuildInfo;
class DeviceManager;
class DiscoveryChain;

// The root of the core library: finds everything below one application root directory, keeps the
// settings of the current scope, configures logging, installs the translations, runs the discovery
// chain and the device manager, and hands a GUI the two facades.
class APPLICATION_EXPORT Application : public QObject, public DeviceInterface, public ApplicationInterface {
    Q_OBJECT
    Q_PROPERTY(QString applicationRootDir READ applicationRootDir WRITE setApplicationRootDir)

public:
    // The organisation the earlier product kept its native settings under.
    static const QString originalSettingsOrganisation;

    explicit Application(QObject* parent = nullptr);
    ~Application() override;

    bool init(const QString& rootDir, const QString& scope);
    bool resetPathAndScope(const QString& path, const QString& scope);
    void done();
    void saveSettings();

    void setCommandLineParams(QStringList params);
    bool versionRequested();
    // 0 none, 1 import the earlier product's settings into an empty store, 2 always import them,
    // 3 always start from the default settings; used at the next settings creation.
    int settingsImportMode() const { return m_importMode; }

    bool setTranslationLanguage(QString id);
    bool setTranslator(const QString& id, const QString& prefix);
    bool loadTranslationFiles(const QString& id);
    bool isTranslationLanguageValid(const QString& id) const;

    void setApplicationRootDir(const QString& path);
    BuildInfo* buildInfo() const;
    // The user's folder the settings are kept in because the root's settings/ cannot be written; empty
    // while they are kept in the root.
    QString usersSettingsFolder() const { return m_usersSettingsFolder; }

    // The scope names a settings file: no separators, no control characters, no leading dot, at most
    // 64 characters. The empty scope is valid.
    static bool isValidScope(const QString& scope);

    // ApplicationInterface
    void switchToNextLanguage() override;
    RightsManager* rightsManager() const override;
    settings::QuorixSettings* getSettings() const override;
    QString applicationRootDir() const override;
    QString currentTranslatorId() const override;
    QStringList usedTranslatorIds() const override;
    void setScope(const QString& scope) override;
    const QString& getScope() const override;

    // DeviceInterface
    unsigned getNumberDevices() override;
    QSharedPointer<Device> getDeviceAt(int index) override;
    QSharedPointer<Device> getDevice(unsigned id) override;
    QList<QSharedPointer<Device>>
    findDevicesBySupportedProtocols(QFlags<Scanlet::DeviceInfo::SupportedProtocol> protocols) override;
    DeviceManager* deviceManager() const override;
    Scanlet::StatefulScanletInterface* getScanlet() override;

public Q_SLOTS:
    void initSettings();

Q_SIGNALS:
    void accessLevelChanged();
    void applicationRootDirChanged();
    void scopeChanged();
    void translationIdChanged();
    // The settings file could not be written; the store's status() tells why.
    void settingsWriteFailed();

private:
    enum ImportMode { NoImport = 0, ImportWhenEmpty = 1, ForceImport = 2, ForceDefault = 3 };

    void log(const log4cxx::LevelPtr& level, const QString& text) const;
    void setSearchPaths();
    void configureLogging();
    void loadInitialLanguage();
    void reportSettingsState();
    void buildDiscoveryChain();
    bool acceptRootDir(const QString& path);
    bool rootDirChanges(const QString& path) const;
    // The translator for prefix + id, or null when a required file does not load; loaded tells whether
    // the file loaded (an optional one that did not is still returned, empty).
    QTranslator* loadTranslator(const QString& id, const QString& prefix, bool& loaded);
    void replaceTranslator(const QString& prefix, QTranslator* translator);

    log4cxx::LoggerPtr m_logger;
    QString m_scope;
    bool m_initialised = false;
    QPointer<DiscoveryChain> m_discovery;
    DeviceManager* m_deviceManager = nullptr;
    QString m_currentTranslatorId;
    QHash<QString, QTranslator*> m_translators;
    QStringList m_commandLineParams;
    settings::QuorixSettings* m_settings = nullptr;
    RightsManager* m_rightsManager = nullptr;
    mutable BuildInfo* m_buildInfo = nullptr;
    QString m_rootDirOverride;
    bool m_versionRequested = false;
    int m_importMode = NoImport;
    bool m_loggingConfigured = false;
    bool m_recoveryToReport = false;
    bool m_locationToReport = false;
    QString m_usersSettingsFolder;
    QString m_unwritableSettingsFolder;
    // Why the settings stay in a root that cannot be written; empty otherwise.
    QString m_settingsLocationError;
    QMetaObject::Connection m_accessLevelRelay;
    QMetaObject::Connection m_scopeRelay;
};

} // namespace quorix::Application

#endif
