/*
 * Holds the application root that ties the core library together. init() runs its steps in a fixed
 * order: scope and root directory, search paths, settings store, logging (its configuration path
 * is read from the settings), language, then a fresh discovery chain and device manager. Settings
 * problems found before logging exists are kept in flags and reported once configureLogging()
 * runs. Each scopeChanged, once init() has connected it, rebuilds the store, which is handed to
 * the rights manager again whenever the root is initialised. Translations are loaded as a set and
 * swapped only when every required catalogue loads.
 */
#include "core/Application.h"

#include "core/BuildInfo.h"
#include "device/DeviceManager.h"
#include "device/DiscoveryChain.h"
#include "rights/RightsManager.h"
#include "settings/QuorixSettings.h"
#include "settings/SettingsLocation.h"

#include "logtap/Log4CxxPrintWrapper.h"

#include <QCoreApplication>
#include <QDebug>
#include <QDir>
#include <QFileInfo>
#include <QLocale>
#include <QTranslator>

#include <log4cxx/logmanager.h>
#include <log4cxx/xml/domconfigurator.h>

using log4cxx::Level;
using log4cxx::Log4CxxPrintWrapper;

namespace quorix::Application {

namespace {

// The constructor only looks this logger up with LogManager::exists, so m_logger can stay null
// until configureLogging() creates it; log() falls back to qDebug until then.
const char* const loggerName = "quorix.Application.Application";
// Read by applicationRootDir() only when no override directory is set.
const QString rootDirVariable = QStringLiteral("QUORIX_ORVA_ROOT_DIR");
const QString languageIdKey = QStringLiteral("LanguageId");
const QString logConfigurationKey = QStringLiteral("LogConfigurationPath");
const QString defaultLogConfiguration = QStringLiteral("./settings/QuorixLogConfig.xml");
const QString defaultLanguageId = QStringLiteral("de_de");
// The leading ':' makes loadTranslator() read this catalogue from the embedded resources; the
// other prefixes are looked up through the "languages:" search path.
const QString qtCataloguePrefix = QStringLiteral(":/qm/qt_");
// The order matters: loadTranslationFiles() pairs translators.at(i) with translationPrefixes[i],
// and m_translators is keyed by these prefixes.
const QString translationPrefixes[] = {QStringLiteral("Application_"), QStringLiteral("Panelkit_"),
                                       qtCataloguePrefix};
constexpr int maxScopeLength = 64;

// Roots alive in this process; only the last one shuts logging down.
int liveRoots = 0;

} // namespace

const QString Application::originalSettingsOrganisation = QStringLiteral("Quorix");

// m_logger may be null here; the rights manager is parented to this object and deleted explicitly
// in the destructor.
Application::Application(QObject* parent)
    : QObject(parent)
    , m_logger(log4cxx::LogManager::exists(loggerName)) {
    ++liveRoots;
    m_rightsManager = RightsManager::createQuorixRightsManager(this);
}

// Owned objects are deleted explicitly, while the discovery chain goes with its QObject parent.
// With two roots the first destruction leaves liveRoots at 1 and returns, so the other root keeps
// logging; only the second shuts log4cxx down.
Application::~Application() {
    delete m_deviceManager;
    delete m_settings;
    delete m_rightsManager;
    delete m_buildInfo;
    if (--liveRoots > 0)
        return;
    log(Level::getDebug(), QStringLiteral("shutting down logging with log4cxx"));
    log4cxx::LogManager::shutdown();
}

// Before logging is configured, and when no logger exists, messages go to qDebug without quotes.
void Application::log(const log4cxx::LevelPtr& level, const QString& text) const {
    if (m_logger)
        Log4CxxPrintWrapper::print(m_logger, level, text);
    else
        qDebug().noquote() << text;
}

// Examples: "lab" and "" pass; ".x", "a/b", "a\b", a tab character or 65 characters fail.
bool Application::isValidScope(const QString& scope) {
    if (scope.size() > maxScopeLength || scope.startsWith(QLatin1Char('.')))
        return false;
    for (const QChar c : scope) {
        if (c == QLatin1Char('/') || c == QLatin1Char('\\') || c.category() == QChar::Other_Control)
            return false;
    }
    return true;
}

bool Application::init(const QString& rootDir, const QString& scope) {
    // A null scope means keep the current one; an invalid scope is refused before anything running
    // is stopped.
    if (!scope.isNull() && !isValidScope(scope)) {
        log(Level::getWarn(),
            QStringLiteral("invalid scope \"%1\" refused - scope stays \"%2\"").arg(scope, m_scope));
        return false;
    }
    // Stopping first keeps an override given here (done() clears it).
    if (m_initialised)
        done();
    if (!rootDir.isNull())
        m_rootDirOverride = rootDir;
    // An empty but non-null scope resets to the default store name without emitting scopeChanged;
    // initSettings() below picks it up.
    if (scope.isEmpty() && !scope.isNull())
        m_scope.clear();
    else if (!scope.isNull())
        setScope(scope);
    setSearchPaths();
    initSettings();
    configureLogging();
    loadInitialLanguage();
    buildDiscoveryChain();

    // The device manager gets the chain's scanlet before either of them is initialised.
    m_deviceManager = new DeviceManager;
    m_deviceManager->setParentApp(this);
    m_deviceManager->setScanlet(m_discovery->scanlet());
    m_discovery->init();
    // The result turns false when the device manager fails or either connection cannot be made,
    // and m_initialised follows it, so done() and getScanlet() then treat the root as not started.
    bool initialised = m_deviceManager->init();
    // Made on every run, because done() disconnects it.
    m_accessLevelRelay =
        connect(m_rightsManager, &RightsManager::accessLevelChanged, this, &Application::accessLevelChanged);
    initialised &= bool(m_accessLevelRelay);
    // Made once and kept across runs, so every later scope change rebuilds the settings store.
    if (!m_scopeRelay)
        m_scopeRelay = connect(this, &Application::scopeChanged, this, &Application::initSettings);
    initialised &= bool(m_scopeRelay);
    m_rightsManager->setQuorixSettings(m_settings);
    m_initialised = initialised;
    return initialised;
}

void Application::buildDiscoveryChain() {
    // A later run gets a fresh chain and device manager; devices the GUI still holds survive.
    delete std::exchange(m_deviceManager, nullptr);
    // The old chain is stopped at once but destroyed through the event loop; m_discovery is a
    // QPointer, so it cannot be left dangling.
    if (m_discovery) {
        m_discovery->done();
        m_discovery->deleteLater();
    }
    m_discovery = new DiscoveryChain(this);
}

// Stops the chain and the device manager only when running, but leaves both alive for the next
// buildDiscoveryChain(); m_scopeRelay stays connected.
void Application::done() {
    if (m_initialised) {
        m_discovery->done();
        m_deviceManager->done();
        m_rightsManager->setQuorixSettings(nullptr);
        disconnect(m_accessLevelRelay);
    }
    m_rootDirOverride.clear();
    m_initialised = false;
}

void Application::saveSettings() {
    if (m_settings)
        m_settings->sync();
}

// Precedence: override, then QUORIX_ORVA_ROOT_DIR, then the executable's folder; each is cleaned,
// so "/opt/x/../y/" becomes "/opt/y".
QString Application::applicationRootDir() const {
    if (!m_rootDirOverride.isEmpty())
        return QDir::cleanPath(m_rootDirOverride);
    const QString fromEnvironment = qEnvironmentVariable(qPrintable(rootDirVariable));
    if (!fromEnvironment.isEmpty())
        return QDir::cleanPath(fromEnvironment);
    return QDir::cleanPath(QCoreApplication::applicationDirPath());
}

// With root "/opt/q", "languages:" and "images:" resolve under "/opt/q/", and the plugins folder
// is added to the library paths only once.
void Application::setSearchPaths() {
    const QString root = applicationRootDir() + QDir::separator();
    QDir::setSearchPaths(QStringLiteral("languages"), {root + QStringLiteral("languages")});
    QDir::setSearchPaths(QStringLiteral("images"), {root + QStringLiteral("images")});
    const QString plugins = root + QStringLiteral("plugins");
    if (!QCoreApplication::libraryPaths().contains(plugins))
        QCoreApplication::addLibraryPath(plugins);
}

// Runs at init and on every scopeChanged. When initialised, the rights manager is detached before
// the old store is deleted, so it never sees a destroyed store.
void Application::initSettings() {
    const bool rightsFollow = m_initialised;
    if (m_settings) {
        if (rightsFollow)
            m_rightsManager->setQuorixSettings(nullptr);
        m_settings->sync();
        delete std::exchange(m_settings, nullptr);
    }
    const QString nativeName = QStringLiteral("QX5200");
    // The import mode from the command line is set before the store is created, so it applies to
    // this creation.
    switch (m_importMode) {
    case ImportWhenEmpty:
        settings::QuorixSettings::setAutoImport(originalSettingsOrganisation, nativeName);
        break;
    case ForceImport:
        settings::QuorixSettings::setForceImport(originalSettingsOrganisation, nativeName);
        break;
    case ForceDefault:
        settings::QuorixSettings::setForceDefault();
        break;
    default:
        break;
    }
    // Scope "" gives the store "ORVA"; scope "lab" gives "ORVA_lab".
    const QString name = m_scope.isEmpty() ? QStringLiteral("ORVA") : QStringLiteral("ORVA_") + m_scope;
    const settings::SettingsLocation location(applicationRootDir());
    m_usersSettingsFolder = location.isUsersOwn()
                                ? location.directory() + QLatin1Char('/') + settings::SettingsLocation::Folder
                                : QString();
    m_unwritableSettingsFolder = location.unwritableFolder();
    m_settingsLocationError = location.errorString();
    // The location is worth reporting when the user's own folder is used or the location has an
    // error.
    m_locationToReport = location.isUsersOwn() || !m_settingsLocationError.isEmpty();
    m_settings = settings::QuorixSettings::createQuorixSettings(
        settings::SettingsLocation::Folder, name, this, location.directory(), QSettings::SystemScope);
    if (m_settings)
        connect(m_settings, &settings::QuorixSettings::writeFailed, this, &Application::settingsWriteFailed);
    // A file that is not written was reported by the store, and lost when logging is not configured yet.
    m_recoveryToReport = m_settings && (!m_settings->recoveredFileName().isEmpty() ||
                                        (!m_loggingConfigured && !m_settings->errorString().isEmpty()));
    // Returns at once until logging is configured; the flags stay set, so configureLogging()
    // reports them later.
    reportSettingsState();
    // A new scope's store replaces the one the rights manager read; it must never keep the old one.
    if (rightsFollow)
        m_rightsManager->setQuorixSettings(m_settings);
}

// Each flag is cleared with std::exchange, so every message is logged once. A user folder is
// reported as info; otherwise the location's error text is logged as an error. For recovery, the
// store's error string is preferred over the recovered-file warning.
void Application::reportSettingsState() {
    if (!m_loggingConfigured || !m_settings)
        return;
    if (std::exchange(m_locationToReport, false)) {
        if (!m_usersSettingsFolder.isEmpty())
            log(Level::getInfo(), QStringLiteral("settings kept in \"%1\" - \"%2\" cannot be written")
                                      .arg(m_usersSettingsFolder, m_unwritableSettingsFolder));
        else
            log(Level::getError(), m_settingsLocationError);
    }
    if (!std::exchange(m_recoveryToReport, false))
        return;
    if (!m_settings->errorString().isEmpty()) {
        log(Level::getError(), m_settings->errorString());
        return;
    }
    log(Level::getWarn(),
        QStringLiteral(
            "settings file \"%1\" could not be read - kept as \"%2\", starting from default settings")
            .arg(m_settings->fileName(), m_settings->recoveredFileName()));
}

// The path comes from the settings or the default; if it does not exist relative to the working
// directory it is taken under the root, e.g. "<root>/./settings/QuorixLogConfig.xml". Deferred
// settings messages are flushed at the end.
void Application::configureLogging() {
    QString path = defaultLogConfiguration;
    if (m_settings)
        path = m_settings->value(QString(), logConfigurationKey, defaultLogConfiguration).toString();
    if (!QFileInfo::exists(path))
        path = applicationRootDir() + QDir::separator() + defaultLogConfiguration;
    log4cxx::xml::DOMConfigurator::configure(path.toStdString());
    m_logger = log4cxx::Logger::getLogger(loggerName);
    m_loggingConfigured = true;
    log(Level::getDebug(), QStringLiteral("Started up logging - using log4cxx"));
    reportSettingsState();
}

// The stored id is tried first; if it is invalid or its files do not load, the default "de_de" is
// used.
void Application::loadInitialLanguage() {
    const QString id = m_settings ? m_settings->value(QString(), languageIdKey, defaultLanguageId).toString()
                                  : defaultLanguageId;
    if (!setTranslationLanguage(id))
        setTranslationLanguage(defaultLanguageId);
}

// This order is the cycle that switchToNextLanguage() follows.
QStringList Application::usedTranslatorIds() const {
    return {QStringLiteral("de_de"), QStringLiteral("en_us"), QStringLiteral("it_it"),
            QStringLiteral("zh_cn")};
}

// Only the language part is compared, so "en_gb" is accepted because it shares English with
// "en_us".
bool Application::isTranslationLanguageValid(const QString& id) const {
    const QLocale::Language language = QLocale(id).language();
    for (const QString& used : usedTranslatorIds()) {
        if (QLocale(used).language() == language)
            return true;
    }
    return false;
}

bool Application::setTranslationLanguage(QString id) {
    if (!isTranslationLanguageValid(id)) {
        log(Level::getError(),
            QStringLiteral("provided language id \"%1\" is not valid. Available languages are: %2")
                .arg(id, usedTranslatorIds().join(QStringLiteral(", "))));
        return false;
    }
    // Normalises the id through QLocale, e.g. "de" gives the name "de_DE", stored as "de_de".
    const QLocale locale(id);
    const QString effective = locale.name().toLower();
    if (!loadTranslationFiles(effective)) {
        log(Level::getError(),
            QStringLiteral("could not load all translation files for language id \"%1\"").arg(id));
        return false;
    }
    m_currentTranslatorId = effective;
    // Stores the id as a property of the Qt application object, where code without access to this
    // root can read it.
    if (QCoreApplication* app = QCoreApplication::instance())
        app->setProperty("currentLanguageId", effective);
    Q_EMIT translationIdChanged();
    log(Level::getInfo(), QStringLiteral("language changed to \"%1\" (id: %2)")
                              .arg(QLocale::languageToString(locale.language()), effective));
    return true;
}

// Builds ":/qm/qt_<id>" directly or "languages:<prefix><id>" through the search path. The Qt
// catalogue is optional for English and Italian ids: for "it_it" a failed load still returns an
// empty translator with loaded false. The translator is parented to this object.
QTranslator* Application::loadTranslator(const QString& id, const QString& prefix, bool& loaded) {
    const bool embedded = prefix.startsWith(QLatin1Char(':'));
    const bool optional = prefix == qtCataloguePrefix &&
                          (id.startsWith(QLatin1String("en")) || id.startsWith(QLatin1String("it")));
    const QString file = embedded ? prefix + id : QStringLiteral("languages:") + prefix + id;
    auto* translator = new QTranslator(this);
    loaded = translator->load(file);
    if (loaded || optional)
        return translator;
    log(Level::getError(),
        QStringLiteral("could not load translation file \"%1\" for language \"%2\"").arg(file, id));
    delete translator;
    return nullptr;
}

// Any translator already installed for this prefix is removed from the application and deleted
// before the new one is installed.
void Application::replaceTranslator(const QString& prefix, QTranslator* translator) {
    if (QTranslator* old = m_translators.value(prefix)) {
        QCoreApplication::removeTranslator(old);
        delete old;
    }
    m_translators.insert(prefix, translator);
    QCoreApplication::installTranslator(translator);
}

bool Application::setTranslator(const QString& id, const QString& prefix) {
    bool loaded = false;
    QTranslator* translator = loadTranslator(id, prefix, loaded);
    if (!translator)
        return false;
    replaceTranslator(prefix, translator);
    // The id is saved only when a file really loaded, not for an empty optional catalogue.
    if (loaded && m_settings)
        m_settings->setValue(QString(), languageIdKey, id);
    return true;
}

bool Application::loadTranslationFiles(const QString& id) {
    // Every catalogue is loaded before any is replaced, so a failure leaves the old language whole.
    QList<QTranslator*> translators;
    for (const QString& prefix : translationPrefixes) {
        bool loaded = false;
        QTranslator* translator = loadTranslator(id, prefix, loaded);
        if (!translator) {
            // Deleting the translators loaded so far leaves the installed set untouched.
            qDeleteAll(translators);
            return false;
        }
        translators.append(translator);
    }
    for (int i = 0; i < translators.size(); ++i)
        replaceTranslator(translationPrefixes[i], translators.at(i));
    if (m_settings)
        m_settings->setValue(QString(), languageIdKey, id);
    // The default locale also drives QLocale() formatting of numbers and dates.
    QLocale::setDefault(QLocale(id));
    return true;
}

// From "zh_cn" at index 3, (3 + 1) % 4 gives "de_de"; an id not in the list gives -1, so (-1 + 1)
// % 4 also gives "de_de".
void Application::switchToNextLanguage() {
    const QStringList ids = usedTranslatorIds();
    const int position = ids.indexOf(m_currentTranslatorId.toLower());
    setTranslationLanguage(ids.at((position + 1) % ids.size()));
}

QString Application::currentTranslatorId() const {
    return m_currentTranslatorId;
}

// An empty path asks to drop the override, which changes something only while one is set;
// otherwise cleaned paths are compared, so "/opt/q/" equals "/opt/q".
bool Application::rootDirChanges(const QString& path) const {
    if (path.isEmpty())
        return !m_rootDirOverride.isEmpty();
    return QDir::cleanPath(path) != QDir::cleanPath(m_rootDirOverride);
}

// The empty path is accepted and clears the override; a non-empty one must be an existing
// directory.
bool Application::acceptRootDir(const QString& path) {
    if (!path.isEmpty()) {
        const QFileInfo info(path);
        if (!info.exists() || !info.isDir()) {
            log(Level::getWarn(), QStringLiteral("Invalid application root directory: %1").arg(path));
            return false;
        }
    }
    m_rootDirOverride = path;
    setSearchPaths();
    return true;
}

// Only the search paths and the translations follow the new root; the settings, logging and
// discovery keep the old one.
void Application::setApplicationRootDir(const QString& path) {
    if (!rootDirChanges(path) || !acceptRootDir(path))
        return;
    Q_EMIT applicationRootDirChanged();
    Q_EMIT translationIdChanged();
    if (!m_currentTranslatorId.isEmpty())
        loadTranslationFiles(m_currentTranslatorId);
}

// Before init() this is a full init. Afterwards the scope is assigned without scopeChanged, so the
// store is rebuilt exactly once here, and the language is read again from the new store.
bool Application::resetPathAndScope(const QString& path, const QString& scope) {
    if (!m_initialised)
        return init(path, scope);
    if (!isValidScope(scope)) {
        log(Level::getWarn(),
            QStringLiteral("invalid scope \"%1\" refused - scope stays \"%2\"").arg(scope, m_scope));
        return false;
    }
    if (rootDirChanges(path) && !acceptRootDir(path))
        return false;
    m_scope = scope;
    // Re-creating the store also hands it to the rights manager.
    initSettings();
    loadInitialLanguage();
    Q_EMIT translationIdChanged();
    return true;
}

// Once init() has connected scopeChanged, the signal rebuilds the settings store through
// initSettings().
void Application::setScope(const QString& scope) {
    if (scope == m_scope)
        return;
    if (!isValidScope(scope)) {
        log(Level::getWarn(),
            QStringLiteral("invalid scope \"%1\" refused - scope stays \"%2\"").arg(scope, m_scope));
        return;
    }
    m_scope = scope;
    Q_EMIT scopeChanged();
}

const QString& Application::getScope() const {
    return m_scope;
}

// Element 0 is skipped as the program name; element 1 is taken as the scope unless it starts with
// '-'. Options ignore case, unknown ones are ignored, and the last import option wins: {"app",
// "lab", "--FORCE-default-settings"} gives scope "lab" and ForceDefault.
void Application::setCommandLineParams(QStringList params) {
    m_commandLineParams = std::move(params);
    int first = 1;
    if (m_commandLineParams.size() >= 2 && !m_commandLineParams.at(1).startsWith(QLatin1Char('-'))) {
        setScope(m_commandLineParams.at(1));
        first = 2;
    }
    for (int i = first; i < m_commandLineParams.size(); ++i) {
        const QString option = m_commandLineParams.at(i).toLower();
        if (option == QLatin1String("-v") || option == QLatin1String("--version"))
            m_versionRequested = true;
        else if (option == QLatin1String("--import-original-settings"))
            m_importMode = ImportWhenEmpty;
        else if (option == QLatin1String("--force-original-settings"))
            m_importMode = ForceImport;
        else if (option == QLatin1String("--force-default-settings"))
            m_importMode = ForceDefault;
    }
}

bool Application::versionRequested() {
    return m_versionRequested;
}

// Created and parsed on the first call; the parse result is not checked, so an unreadable record
// still yields the object.
BuildInfo* Application::buildInfo() const {
    if (!m_buildInfo) {
        m_buildInfo = new BuildInfo;
        m_buildInfo->parse();
    }
    return m_buildInfo;
}

RightsManager* Application::rightsManager() const {
    return m_rightsManager;
}

settings::QuorixSettings* Application::getSettings() const {
    return m_settings;
}

unsigned Application::getNumberDevices() {
    return m_deviceManager ? m_deviceManager->numberOfDevices() : 0;
}

QSharedPointer<Device> Application::getDeviceAt(int index) {
    if (!m_deviceManager)
        return {};
    // Copies the device list on every call, then checks the index against it.
    const QList<QSharedPointer<Device>> devices = m_deviceManager->deviceList();
    if (index < 0 || index >= devices.size())
        return {};
    return devices.at(index);
}

QSharedPointer<Device> Application::getDevice(unsigned id) {
    return m_deviceManager ? m_deviceManager->device(id) : QSharedPointer<Device>();
}

QList<QSharedPointer<Device>>
Application::findDevicesBySupportedProtocols(QFlags<Scanlet::DeviceInfo::SupportedProtocol> protocols) {
    QList<QSharedPointer<Device>> found;
    if (!m_deviceManager)
        return found;
    for (const QSharedPointer<Device>& device : m_deviceManager->deviceList()) {
        if (device->areProtocolsSupported(protocols))
            found.append(device);
    }
    return found;
}

DeviceManager* Application::deviceManager() const {
    return m_deviceManager;
}

Scanlet::StatefulScanletInterface* Application::getScanlet() {
    // A getter never starts the root: a program chooses its path and scope with init().
    return m_initialised && m_discovery ? m_discovery->scanlet() : nullptr;
}

} // namespace quorix::Application
