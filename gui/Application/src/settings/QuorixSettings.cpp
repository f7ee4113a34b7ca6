/*
 * Wraps either a FileSettings tree stored as XML in a directory or, when the directory is empty,
 * native QSettings, and addresses every value by group and key, entering the group only for that
 * one call. Import choices and the directory live in a process-wide state that setImport and
 * setForceDefault fill and createSettings consumes once, so they must be set before the store is
 * created. On creation an empty store, or any store when forced, is filled from the earlier
 * product's native settings or from default XML files, with view groups renamed by groupForViews.
 */
#include "settings/QuorixSettings.h"

#include "settings/FileSettings.h"
#include "settings/XmlSettingsFormat.h"

#include <QCoreApplication>

namespace quorix::Application::settings {

namespace {

const QString defaultSettingsName = QStringLiteral("ORVA_Default_Settings");
const QString distExtension = QStringLiteral(".xml.dist");
const QString xmlExtension = QStringLiteral(".xml");

// Shared by all stores of the process: setImport and setForceDefault write it; createSettings
// reads and resets the mode and records the directory for importDefaultSettings.
struct ImportState {
    QString organisation;
    QString application;
    // An ImportMode stored as int, 0 being None.
    int mode = 0;
    QString directory;
    QSettings::Format xmlFormat = QSettings::InvalidFormat;
    QSettings::Format distFormat = QSettings::InvalidFormat;
};

ImportState& importState() {
    static ImportState instance;
    return instance;
}

// Enters a group of a store for one operation.
template <typename Store>
class GroupGuard {
public:
    // An empty group enters nothing, so the store's current group is used unchanged; the
    // destructor ends the group on every exit path.
    GroupGuard(Store& store, const QString& group)
        : m_store(store)
        , m_entered(!group.isEmpty()) {
        if (m_entered)
            m_store.beginGroup(group);
    }
    ~GroupGuard() {
        if (m_entered)
            m_store.endGroup();
    }
    GroupGuard(const GroupGuard&) = delete;
    GroupGuard& operator=(const GroupGuard&) = delete;

private:
    Store& m_store;
    const bool m_entered;
};

// Page<n>/<m>/… becomes Page<n>/View<m>: the earlier product numbered the views of a page.
QString groupForViews(const QString& group) {
    const QStringList parts = group.split(QLatin1Char('/'));
    bool isNumber = false;
    // For "Page3/2/Name" this gives view 2 and the result "Page3/View2"; "Page3", "Page3/x" and
    // "Pane/2" come back unchanged.
    const int view = parts.value(1).toInt(&isNumber);
    if (parts.size() < 2 || !parts.first().startsWith(QLatin1String("Page")) || !isNumber)
        return group;
    return parts.first() + QStringLiteral("/View") + QString::number(view);
}

QSettings::Format registerFormat(QSettings::Format& format, const QString& extension) {
    // Registration happens once per format; a failed registration leaves InvalidFormat and is
    // tried again on the next call.
    if (format == QSettings::InvalidFormat)
        format = QSettings::registerFormat(extension, &XmlSettingsFormat::read, &XmlSettingsFormat::write,
                                           Qt::CaseSensitive);
    return format;
}

} // namespace

QuorixSettings::QuorixSettings(const QString& organisation, const QString& application)
    : m_organisation(organisation)
    , m_application(application) {}

QuorixSettings::~QuorixSettings() = default;

bool QuorixSettings::registerCustomQSettingsFileFormats() {
    ImportState& state = importState();
    const bool xml = registerFormat(state.xmlFormat, QStringLiteral("xml")) != QSettings::InvalidFormat;
    const bool dist =
        registerFormat(state.distFormat, QStringLiteral("xml.dist")) != QSettings::InvalidFormat;
    return xml && dist;
}

QSettings::Format QuorixSettings::xmlFormat() {
    registerCustomQSettingsFileFormats();
    return importState().xmlFormat;
}

QuorixSettings* QuorixSettings::createQuorixSettings(const QString& organisation, const QString& application,
                                                     Application* app, const QString& directory,
                                                     QSettings::Scope scope) {
    // The comment is cleared before the null check, so a failed call also leaves none from an
    // earlier store; only this overload sets it from the build info.
    XmlSettingsFormat::setWriteComment(QString());
    if (!app)
        return nullptr;
    XmlSettingsFormat::setWriteCommentFromBuildInfo(application);
    return createSettings(organisation, application, directory, scope);
}

QuorixSettings* QuorixSettings::createQuorixSettings(const QString& organisation, const QString& application,
                                                     QCoreApplication* app, const QString& directory,
                                                     QSettings::Scope scope) {
    XmlSettingsFormat::setWriteComment(QString());
    if (!app)
        return nullptr;
    return createSettings(organisation, application, directory, scope);
}

QuorixSettings* QuorixSettings::createSettings(const QString& organisation, const QString& application,
                                               const QString& directory, QSettings::Scope scope) {
    ImportState& state = importState();
    // The mode is taken and reset before anything can fail, so import flags apply to the next
    // creation only, even when it returns null or uses native settings.
    const auto mode = ImportMode(state.mode);
    state.mode = int(ImportMode::None);
    state.directory = directory;
    auto* settings = new QuorixSettings(organisation, application);
    if (directory.isEmpty()) {
        settings->m_native = new QSettings(organisation, application, settings);
        return settings;
    }
    registerCustomQSettingsFileFormats();
    // Both formats get this directory as their path for the scope, so QSettings opened with them
    // read files from the same place.
    QSettings::setPath(state.xmlFormat, scope, directory);
    QSettings::setPath(state.distFormat, scope, directory);
    // The FileSettings constructor loads the file, so the version reset here and read below
    // belongs to that load.
    XmlSettingsFormat::resetLastReadVersion();
    settings->m_file = new FileSettings(organisation, application, directory, &XmlSettingsFormat::read,
                                        &XmlSettingsFormat::write, settings);
    if (!settings->isValid()) {
        delete settings;
        return nullptr;
    }
    XmlSettingsFormat::lastReadVersion(settings->m_inputMajor, settings->m_inputMinor);
    // Force and Default import whatever the store holds; otherwise only an empty store is filled,
    // from the earlier product under Auto and from the default files under None.
    if (mode == ImportMode::Force)
        settings->importOriginalSettings();
    else if (mode == ImportMode::Default)
        settings->importDefaultSettings();
    else if (settings->allKeys().isEmpty())
        mode == ImportMode::Auto ? settings->importOriginalSettings() : settings->importDefaultSettings();
    return settings;
}

bool QuorixSettings::isValid() const {
    return m_file || m_native;
}

void QuorixSettings::setImport(ImportMode mode, const QString& organisation, const QString& application) {
    ImportState& state = importState();
    state.organisation = organisation;
    state.application = application;
    state.mode = int(mode);
}

void QuorixSettings::setAutoImport(const QString& organisation, const QString& application) {
    setImport(ImportMode::Auto, organisation, application);
}

void QuorixSettings::setForceImport(const QString& organisation, const QString& application) {
    setImport(ImportMode::Force, organisation, application);
}

void QuorixSettings::setForceDefault() {
    importState().mode = int(ImportMode::Default);
}

void QuorixSettings::setUserTypeRegistry(const UserTypeRegistry& registry) {
    XmlSettingsFormat::setUserTypeRegistry(registry);
}

void QuorixSettings::setGuiTypeRegistry(const UserTypeRegistry& registry) {
    XmlSettingsFormat::setGuiTypeRegistry(registry);
}

void QuorixSettings::importOriginalSettings() {
    const ImportState& state = importState();
    // Native settings under the names given to setAutoImport or setForceImport.
    QSettings source(state.organisation, state.application);
    if (source.allKeys().isEmpty()) {
        qWarning("%s",
                 qPrintable(QStringLiteral("No settings to import from %1/%2 - importing default settings")
                                .arg(state.organisation, state.application)));
        importDefaultSettings();
        return;
    }
    // Clearing first makes the import replace rather than merge; sync then writes it at once.
    clear();
    copyGroup(source, QString());
    sync();
}

void QuorixSettings::importDefaultSettings() {
    const QString directory = importState().directory;
    // The read-only <application>.xml.dist in the same directory takes priority; the file named by
    // defaultSettingsName is the fallback.
    FileSettings dist(m_organisation, m_application, directory, distExtension, &XmlSettingsFormat::read,
                      &XmlSettingsFormat::write);
    if (!dist.allKeys().isEmpty()) {
        clear();
        copyGroup(dist, QString());
        sync();
        return;
    }
    FileSettings defaults(m_organisation, defaultSettingsName, directory, xmlExtension,
                          &XmlSettingsFormat::read, &XmlSettingsFormat::write);
    // When neither source has keys the store is left as it was, not cleared.
    if (defaults.allKeys().isEmpty())
        return;
    clear();
    copyGroup(defaults, QString());
    sync();
}

template <typename Source>
void QuorixSettings::copyGroup(Source& source, const QString& group) {
    QString path = group;
    if (path.endsWith(QLatin1Char('/')))
        path.chop(1);
    QStringList groups;
    QMap<QString, QVariant> values;
    {
        GroupGuard<Source> guard(source, path);
        groups = source.childGroups();
        for (const QString& key : source.childKeys())
            values.insert(key, source.value(key));
    }
    for (const QString& child : groups)
        copyGroup(source, path.isEmpty() ? child : path + QLatin1Char('/') + child);
    // Keys are written under the renamed group; top-level keys (empty path) are written with no
    // group.
    const QString target = groupForViews(path);
    for (auto entry = values.cbegin(); entry != values.cend(); ++entry)
        setValue(target, entry.key(), entry.value());
}

template <typename Operation>
auto QuorixSettings::inGroup(const QString& group, Operation operation) const {
    if (m_file) {
        GroupGuard<FileSettings> guard(*m_file, group);
        return operation(*m_file);
    }
    GroupGuard<QSettings> guard(*m_native, group);
    return operation(*m_native);
}

QVariant QuorixSettings::value(const QString& group, const QString& key, const QVariant& defaultValue) const {
    return inGroup(group, [&](auto& store) { return store.value(key, defaultValue); });
}

void QuorixSettings::setValue(const QString& group, const QString& key, const QVariant& value) {
    inGroup(group, [&](auto& store) { store.setValue(key, value); });
}

bool QuorixSettings::contains(const QString& group, const QString& key) const {
    return inGroup(group, [&](auto& store) { return store.contains(key); });
}

void QuorixSettings::remove(const QString& group, const QString& key) {
    inGroup(group, [&](auto& store) { store.remove(key); });
}

QStringList QuorixSettings::childGroups(const QString& group) const {
    return inGroup(group, [](auto& store) { return store.childGroups(); });
}

QStringList QuorixSettings::childKeys(const QString& group) const {
    return inGroup(group, [](auto& store) { return store.childKeys(); });
}

QStringList QuorixSettings::allKeys() const {
    return m_file ? m_file->allKeys() : m_native->allKeys();
}

void QuorixSettings::clear() {
    m_file ? m_file->clear() : m_native->clear();
}

void QuorixSettings::sync() {
    m_file ? m_file->sync() : m_native->sync();
    // Any status but NoError after the sync, including one left from loading, emits writeFailed.
    if (status() != QSettings::NoError)
        Q_EMIT writeFailed();
}

QString QuorixSettings::applicationName() const {
    return m_application;
}

QString QuorixSettings::organizationName() const {
    return m_organisation;
}

QString QuorixSettings::fileName() const {
    return m_file ? m_file->fileName() : m_native->fileName();
}

QSettings::Scope QuorixSettings::scope() const {
    // A file store reports SystemScope whatever scope it was created with.
    return m_file ? QSettings::SystemScope : m_native->scope();
}

QSettings::Status QuorixSettings::status() const {
    if (m_file)
        return m_file->status();
    // FormatError when neither store exists.
    return m_native ? m_native->status() : QSettings::FormatError;
}

QString QuorixSettings::recoveredFileName() const {
    return m_file ? m_file->recoveredFileName() : QString();
}

QString QuorixSettings::errorString() const {
    return m_file ? m_file->errorString() : QString();
}

void QuorixSettings::inputFileVersion(int& major, int& minor) {
    // The version read when the store was created; stays 0.0 for native settings, which never read
    // it.
    major = m_inputMajor;
    minor = m_inputMinor;
}

void QuorixSettings::writeFileVersion(int& major, int& minor) {
    // The written version is fixed at 1.0.
    major = 1;
    minor = 0;
}

bool QuorixSettings::useFileSettings() {
    return true;
}

bool QuorixSettings::readXmlSettings(QIODevice& device, QMap<QString, QVariant>& map) {
    return XmlSettingsFormat::read(device, map);
}

bool QuorixSettings::writeXmlSettings(QIODevice& device, const QMap<QString, QVariant>& map) {
    return XmlSettingsFormat::write(device, map);
}

} // namespace quorix::Application::settings
