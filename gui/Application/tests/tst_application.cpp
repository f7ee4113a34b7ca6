// The application root in a temporary root directory: settings per scope, scope checks, languages from the
// staged catalogues, the command line, the device facade against simulated units, and logging shared by
// several roots.
#include "QX5200Protocol/messages/common/Enums.h"
#include "core/Application.h"
#include "device/DeviceManager.h"
#include "rights/RightsManager.h"
#include "settings/FileSettings.h"
#include "settings/QuorixSettings.h"

#include "testsupport/LoopbackBlock.h"
#include "testsupport/SearchPort.h"
#include "testsupport/TemporaryApplicationRoot.h"

#include "unitsim/DiscoveryResponder.h"
#include "unitsim/UnitSimulator.h"

#include <QDir>
#include <QFile>
#include <QLocale>
#include <QPointer>
#include <QScopeGuard>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTest>

#include <memory>
#include <vector>

using quorix::Application::Application;
using quorix::Application::Device;
using quorix::Application::DeviceManager;
using quorix::Application::Enums;
using quorix::Application::RightsManager;
using quorix::Application::settings::FileSettings;
using quorix::Application::settings::QuorixSettings;
using quorix::Scanlet::DeviceInfo;
using quorix::Simulator::DiscoveryResponder;
using quorix::Simulator::UnitProfile;
using quorix::Simulator::UnitSimulator;
using quorix::testsupport::LoopbackBlock;

namespace {

// A temporary root with the staged catalogues.
class TestRoot : public quorix::testsupport::TemporaryApplicationRoot {
public:
    // Builds each root from the staged tree named by the build-time macro QUORIX_STAGED_ROOT. The
    // language tests rely on the catalogues it holds for de_de, en_us, it_it and zh_cn, and on
    // German being the language a fresh root starts in.
    TestRoot()
        : TemporaryApplicationRoot(QStringLiteral(QUORIX_STAGED_ROOT)) {}
    // Gives the tests the root's log lines under a public name. The checks compare whole lines, so
    // any change of wording or level in the application's messages makes them fail.
    QStringList rootLines() const { return logLines(); }
};

// Translates a string from Qt's own QPlatformTheme context, so the result shows which Qt catalogue
// is installed. It is "Abbrechen" while German is active and the untranslated "Cancel" after
// switching to English.
QString germanCancel() {
    return QCoreApplication::translate("QPlatformTheme", "Cancel");
}

} // namespace

// Each private slot is one test. A test that needs a started application calls start, and cleanup
// tears that state down again, so no test sees another test's root, settings or language.
class tst_Application : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void initTestCase();
    void cleanup();

    void settingsFilePerScope_data();
    void settingsFilePerScope();
    void refusedScopes_data();
    void refusedScopes();
    void languages();
    void failedLanguageChangeKeepsTheOldOne();
    void optionalQtCatalogue();
    void commandLine_data();
    void commandLine();
    void rootDirectory();
    void secondInit();
    void unreadableSettingsAreReported_data();
    void unreadableSettingsAreReported();
    void devicesAgainstSimulatedUnits();
    void twoRootsShareLogging();

private:
    // Receives the native user-scope QSettings files, redirected here in initTestCase, so settings
    // written through the native format during the run land in this temporary directory.
    QTemporaryDir m_native;
    std::unique_ptr<TestRoot> m_root;
    // Started on m_root's path; cleanup releases it before m_root.
    std::unique_ptr<Application> m_app;

    // Replaces root and application with fresh ones and starts the application there. False means
    // either that the temporary root could not be created or that init failed, and the QVERIFY
    // around each call stops the test in both cases. An empty scope selects the plain ORVA.xml
    // store.
    bool start(const QString& scope = QString()) {
        m_root = std::make_unique<TestRoot>();
        if (!m_root->isValid())
            return false;
        m_app = std::make_unique<Application>();
        return m_app->init(m_root->path(), scope);
    }
};

// Checks that discovery is restricted to the loopback interface "lo" and skips the whole case if
// the search port is taken. It then redirects native settings and registers the meta types and
// custom QSettings formats once, before any Application is created.
void tst_Application::initTestCase() {
    QCOMPARE(qEnvironmentVariable("QUORIX_DISCOVERY_INTERFACES"), QStringLiteral("lo"));
    QUORIX_SKIP_IF_SEARCH_PORT_BUSY();
    QVERIFY(m_native.isValid());
    QSettings::setPath(QSettings::NativeFormat, QSettings::UserScope, m_native.path());
    QVERIFY(Enums::registerMetaTypes());
    QVERIFY(RightsManager::registerMetaTypes());
    QVERIFY(QuorixSettings::registerCustomQSettingsFileFormats());
}

// Switches the forced rename failure off again so it cannot carry over from
// unreadableSettingsAreReported, and releases the application before its root. It then delivers
// pending deferred deletions, since no event loop runs between tests to delete objects handed to
// deleteLater.
void tst_Application::cleanup() {
    FileSettings::setRenameFailsForTesting(false);
    m_app.reset();
    m_root.reset();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
}

// The store's file is ORVA.xml for the empty scope and ORVA_<scope>.xml otherwise; for example,
// scope "line2" gives settings/ORVA_line2.xml.
void tst_Application::settingsFilePerScope_data() {
    QTest::addColumn<QString>("scope");
    QTest::addColumn<QString>("file");
    QTest::newRow("empty scope") << QString() << QStringLiteral("settings/ORVA.xml");
    QTest::newRow("line2") << QStringLiteral("line2") << QStringLiteral("settings/ORVA_line2.xml");
}

void tst_Application::settingsFilePerScope() {
    QFETCH(QString, scope);
    QFETCH(QString, file);
    QVERIFY(start(scope));
    QCOMPARE(m_app->getScope(), scope);
    // saveSettings must run before the existence check, and the failure message lists the root's
    // entries to show what was written instead.
    m_app->saveSettings();
    QVERIFY2(QFile::exists(m_root->filePath(file)), qPrintable(m_root->entries().join(QLatin1Char(' '))));
    // A fresh root starts in German, so de_de is the stored language id.
    QCOMPARE(m_app->getSettings()->value(QString(), QStringLiteral("LanguageId")).toString(),
             QStringLiteral("de_de"));

    // The same scope again changes nothing; a new one re-creates the store under its name.
    QSignalSpy scopeChanged(m_app.get(), &Application::scopeChanged);
    m_app->setScope(scope);
    QCOMPARE(scopeChanged.size(), 0);
    m_app->setScope(QStringLiteral("other"));
    QCOMPARE(scopeChanged.size(), 1);
    // Only the ending is compared, because the leading part of the file name is the temporary
    // root's path.
    QVERIFY(m_app->getSettings()->fileName().endsWith(QStringLiteral("/settings/ORVA_other.xml")));
    // The rights manager follows the store: a change is written into the new file.
    QVERIFY(m_app->rightsManager()->setAccessLevel(RightsManager::OPERATOR, QString()));
    m_app->rightsManager()->setOptionStartUpAccessLevel(RightsManager::EXPERT);
    QVERIFY(QFile::exists(m_root->filePath(QStringLiteral("settings/ORVA_other.xml"))));
}

// Each row is refused for a different reason: it climbs out of the folder, contains a path
// separator of either kind, starts with a dot, holds a tab, or is 65 characters long.
void tst_Application::refusedScopes_data() {
    QTest::addColumn<QString>("scope");
    QTest::newRow("parent") << QStringLiteral("../x");
    QTest::newRow("slash") << QStringLiteral("a/b");
    QTest::newRow("backslash") << QStringLiteral("a\\b");
    QTest::newRow("hidden") << QStringLiteral(".hidden");
    QTest::newRow("control character") << QStringLiteral("a\tb");
    QTest::newRow("65 characters") << QString(65, QLatin1Char('s'));
}

void tst_Application::refusedScopes() {
    QFETCH(QString, scope);
    // Saving under line2 first puts ORVA_line2.xml into the snapshot, so the comparison at the end
    // shows that none of the three refused calls created or removed a file.
    QVERIFY(start(QStringLiteral("line2")));
    m_app->saveSettings();
    const QStringList before = m_root->entries();
    QSignalSpy scopeChanged(m_app.get(), &Application::scopeChanged);

    // The refusal shows only as the exact WARN line; no scopeChanged is emitted and the old scope
    // stays.
    m_app->setScope(scope);
    QCOMPARE(scopeChanged.size(), 0);
    QCOMPARE(m_app->getScope(), QStringLiteral("line2"));
    QVERIFY2(m_root->rootLines().contains(
                 QStringLiteral("WARN invalid scope \"%1\" refused - scope stays \"line2\"").arg(scope)),
             qPrintable(m_root->rootLines().join(QLatin1Char('\n'))));

    // resetPathAndScope and setCommandLineParams must refuse the same scope. The command line is
    // given as program name plus scope, the form that commandLine parses.
    QVERIFY(!m_app->resetPathAndScope(m_root->path(), scope));
    QCOMPARE(m_app->getScope(), QStringLiteral("line2"));
    m_app->setCommandLineParams({QStringLiteral("prog"), scope});
    QCOMPARE(m_app->getScope(), QStringLiteral("line2"));
    m_app->saveSettings();
    QStringList after = m_root->entries();
    // root.log is left out of both lists because the warnings logged in between write to it; only
    // the other entries must stay as they were.
    after.removeAll(QStringLiteral("root.log"));
    QStringList expected = before;
    expected.removeAll(QStringLiteral("root.log"));
    QCOMPARE(after, expected);
    // No x.xml may appear in the root's parent directory, which is where the "../x" row points
    // when taken as a path.
    QVERIFY(!QFileInfo::exists(QFileInfo(m_root->path()).dir().filePath(QStringLiteral("x.xml"))));
}

void tst_Application::languages() {
    QVERIFY(start());
    // A fresh root starts in German, and usedTranslatorIds lists every language found in the
    // staged catalogues, in this order.
    QCOMPARE(m_app->currentTranslatorId(), QStringLiteral("de_de"));
    QCOMPARE(m_app->usedTranslatorIds(), QStringList({QStringLiteral("de_de"), QStringLiteral("en_us"),
                                                      QStringLiteral("it_it"), QStringLiteral("zh_cn")}));
    // Both kinds of catalogue are installed: the library's and Qt's.
    QCOMPARE(germanCancel(), QStringLiteral("Abbrechen"));
    QCOMPARE(m_app->rightsManager()->accessLevelName(RightsManager::OPERATOR), QStringLiteral("Bediener"));

    QSignalSpy changed(m_app.get(), &Application::translationIdChanged);
    // An unknown id is refused before anything changes: the call returns false, logs the ERROR
    // with all available ids, and emits no translationIdChanged.
    QVERIFY(!m_app->setTranslationLanguage(QStringLiteral("fr_fr")));
    QVERIFY(
        m_root->rootLines().contains(QStringLiteral("ERROR provided language id \"fr_fr\" is not valid. "
                                                    "Available languages are: de_de, en_us, it_it, zh_cn")));
    QCOMPARE(changed.size(), 0);

    // A successful switch changes several things at once: the Qt catalogue, the default QLocale
    // (en_US, with an upper-case region), the application object's currentLanguageId property, and
    // an INFO line naming the language.
    QVERIFY(m_app->setTranslationLanguage(QStringLiteral("en_us")));
    QCOMPARE(m_app->currentTranslatorId(), QStringLiteral("en_us"));
    QCOMPARE(germanCancel(), QStringLiteral("Cancel"));
    QCOMPARE(QLocale().name(), QStringLiteral("en_US"));
    QCOMPARE(QCoreApplication::instance()->property("currentLanguageId").toString(), QStringLiteral("en_us"));
    QVERIFY(m_root->rootLines().contains(QStringLiteral("INFO language changed to \"English\" (id: en_us)")));
    // The new id is written to the settings at once; no saveSettings is called before the value is
    // read.
    QVERIFY(m_app->setTranslationLanguage(QStringLiteral("it_it")));
    QCOMPARE(m_app->getSettings()->value(QString(), QStringLiteral("LanguageId")).toString(),
             QStringLiteral("it_it"));

    // zh_cn is the last of the four ids, so the next language wraps round to de_de, and the one
    // after that is en_us.
    QVERIFY(m_app->setTranslationLanguage(QStringLiteral("zh_cn")));
    m_app->switchToNextLanguage();
    QCOMPARE(m_app->currentTranslatorId(), QStringLiteral("de_de"));
    m_app->switchToNextLanguage();
    QCOMPARE(m_app->currentTranslatorId(), QStringLiteral("en_us"));

    // "de" is German; the id becomes the full one.
    QVERIFY(m_app->isTranslationLanguageValid(QStringLiteral("de")));
    QVERIFY(m_app->setTranslationLanguage(QStringLiteral("de")));
    QCOMPARE(m_app->currentTranslatorId(), QStringLiteral("de_de"));
    // Six changes in all: en_us, it_it, zh_cn, then de_de and en_us from the two switches, then
    // de_de from "de". The refused fr_fr adds none.
    QCOMPARE(changed.size(), 6);
    QCOMPARE(germanCancel(), QStringLiteral("Abbrechen"));

    // The language is kept in the settings for the next start.
    m_app->saveSettings();
    m_app.reset();
    m_app = std::make_unique<Application>();
    // init on the same root with the empty scope starts in the language saved above.
    QVERIFY(m_app->init(m_root->path(), QString()));
    QCOMPARE(m_app->currentTranslatorId(), QStringLiteral("de_de"));
}

void tst_Application::failedLanguageChangeKeepsTheOldOne() {
    QVERIFY(start());
    // Overwriting Italian's library catalogue with bytes that are not a catalogue makes its load
    // fail while the file still exists. init made the root's languages directory the "languages"
    // search path, which is why the ERROR names it "languages:Panelkit_it_it".
    QFile broken(m_root->filePath(QStringLiteral("languages/Panelkit_it_it.qm")));
    QVERIFY(broken.open(QIODevice::WriteOnly | QIODevice::Truncate));
    broken.write("not a catalogue");
    broken.close();
    const QString operatorName = m_app->rightsManager()->accessLevelName(RightsManager::OPERATOR);

    // The failed switch must leave every part of the language as it was: the id, the stored
    // LanguageId, the default locale, Qt's catalogue and the library's access level names.
    QVERIFY(!m_app->setTranslationLanguage(QStringLiteral("it_it")));
    QCOMPARE(m_app->currentTranslatorId(), QStringLiteral("de_de"));
    QCOMPARE(m_app->getSettings()->value(QString(), QStringLiteral("LanguageId")).toString(),
             QStringLiteral("de_de"));
    QCOMPARE(QLocale().name(), QStringLiteral("de_DE"));
    QCOMPARE(germanCancel(), QStringLiteral("Abbrechen"));
    QCOMPARE(m_app->rightsManager()->accessLevelName(RightsManager::OPERATOR), operatorName);
    const QStringList lines = m_root->rootLines();
    QVERIFY(lines.contains(QStringLiteral(
        "ERROR could not load translation file \"languages:Panelkit_it_it\" for language \"it_it\"")));
    QVERIFY(lines.contains(
        QStringLiteral("ERROR could not load all translation files for language id \"it_it\"")));

    // setTranslator alone follows the same rule for its prefix.
    QVERIFY(!m_app->setTranslator(QStringLiteral("it_it"), QStringLiteral("Panelkit_")));
    QVERIFY(m_app->setTranslator(QStringLiteral("it_it"), QStringLiteral("Application_")));
    QCOMPARE(m_app->getSettings()->value(QString(), QStringLiteral("LanguageId")).toString(),
             QStringLiteral("it_it"));
}

void tst_Application::optionalQtCatalogue() {
    QVERIFY(start());
    // Only English and Italian may go without Qt's catalogue.
    QVERIFY(m_app->setTranslator(QStringLiteral("enx"), QStringLiteral(":/qm/qt_")));
    QVERIFY(m_app->setTranslator(QStringLiteral("itx"), QStringLiteral(":/qm/qt_")));
    QVERIFY(!m_app->setTranslator(QStringLiteral("dex"), QStringLiteral(":/qm/qt_")));
    QVERIFY(m_root->rootLines().contains(
        QStringLiteral("ERROR could not load translation file \":/qm/qt_dex\" for language \"dex\"")));
    // The refused call leaves the stored language at the German default.
    QCOMPARE(m_app->getSettings()->value(QString(), QStringLiteral("LanguageId")).toString(),
             QStringLiteral("de_de"));
    // zh_cn is not exempt, so its success shows that Qt's catalogue for it is found under :/qm/.
    QVERIFY(m_app->setTranslator(QStringLiteral("zh_cn"), QStringLiteral(":/qm/qt_")));
}

// Import modes as the rows show them: 0 with no option, 1 for --import-original-settings, 2 for
// --force-original-settings and 3 for --force-default-settings. Option names match in any case,
// and when two modes are given the later one wins.
void tst_Application::commandLine_data() {
    QTest::addColumn<QStringList>("arguments");
    QTest::addColumn<QString>("scope");
    QTest::addColumn<bool>("version");
    QTest::addColumn<int>("importMode");
    const QString prog = QStringLiteral("prog");
    QTest::newRow("nothing") << QStringList{prog} << QString() << false << 0;
    QTest::newRow("scope and --VERSION")
        << QStringList{prog, QStringLiteral("line2"), QStringLiteral("--VERSION")} << QStringLiteral("line2")
        << true << 0;
    QTest::newRow("-V") << QStringList{prog, QStringLiteral("-V")} << QString() << true << 0;
    QTest::newRow("later mode wins") << QStringList{prog, QStringLiteral("--force-default-settings"),
                                                    QStringLiteral("--import-original-settings")}
                                     << QString() << false << 1;
    QTest::newRow("force original") << QStringList{prog, QStringLiteral("--Force-Original-Settings")}
                                    << QString() << false << 2;
    // The unknown option is ignored, and line3 in first position is taken as the scope.
    QTest::newRow("force default") << QStringList{prog, QStringLiteral("line3"),
                                                  QStringLiteral("--force-default-settings"),
                                                  QStringLiteral("--unknown")}
                                   << QStringLiteral("line3") << false << 3;
    // The scope is read only from the first argument after the program name. Here that argument is
    // -v, so line2 is not taken and the scope stays empty.
    QTest::newRow("option before the scope")
        << QStringList{prog, QStringLiteral("-v"), QStringLiteral("line2")} << QString() << true << 0;
    // A refused scope leaves the scope empty, and parsing still goes on to the -v after it.
    QTest::newRow("refused scope") << QStringList{prog, QStringLiteral("../up"), QStringLiteral("-v")}
                                   << QString() << true << 0;
}

void tst_Application::commandLine() {
    QFETCH(QStringList, arguments);
    QFETCH(QString, scope);
    QFETCH(bool, version);
    QFETCH(int, importMode);
    // A plain Application that was never started parses the command line, so no root is needed for
    // these checks.
    Application app;
    app.setCommandLineParams(arguments);
    QCOMPARE(app.getScope(), scope);
    QCOMPARE(app.versionRequested(), version);
    QCOMPARE(app.settingsImportMode(), importMode);
}

void tst_Application::rootDirectory() {
    // A scope guard restores the variable because a failed QCOMPARE returns from the test early
    // and would otherwise leave the changed value to later tests.
    const QByteArray saved = qgetenv("QUORIX_ORVA_ROOT_DIR");
    const auto restore = qScopeGuard([&saved] { qputenv("QUORIX_ORVA_ROOT_DIR", saved); });
    TestRoot other;
    {
        Application app;
        // An empty variable counts as unset, so the root is the program's own directory, cleaned.
        qputenv("QUORIX_ORVA_ROOT_DIR", QByteArray());
        QCOMPARE(app.applicationRootDir(), QDir::cleanPath(QCoreApplication::applicationDirPath()));
        // Cleaning removes the trailing "/./", so the result equals other's path exactly.
        qputenv("QUORIX_ORVA_ROOT_DIR", (other.path() + QStringLiteral("/./")).toUtf8());
        QCOMPARE(app.applicationRootDir(), other.path());
    }

    // Started on m_root, the root also supplies the "languages" search path and a "plugins" entry
    // in Qt's library paths.
    QVERIFY(start(QStringLiteral("line2")));
    QCOMPARE(m_app->applicationRootDir(), m_root->path());
    QCOMPARE(QDir::searchPaths(QStringLiteral("languages")),
             QStringList{m_root->filePath(QStringLiteral("languages"))});
    QVERIFY(QCoreApplication::libraryPaths().contains(m_root->filePath(QStringLiteral("plugins"))));
    QSignalSpy rootChanged(m_app.get(), &Application::applicationRootDirChanged);
    QSignalSpy translationChanged(m_app.get(), &Application::translationIdChanged);

    // Neither the current directory nor a missing one changes anything: no signal is emitted, and
    // the missing one is logged as a WARN.
    m_app->setApplicationRootDir(m_root->path());
    m_app->setApplicationRootDir(m_root->filePath(QStringLiteral("missing")));
    QCOMPARE(rootChanged.size(), 0);
    QCOMPARE(translationChanged.size(), 0);
    QVERIFY(m_root->rootLines().contains(QStringLiteral("WARN Invalid application root directory: %1")
                                             .arg(m_root->filePath(QStringLiteral("missing")))));

    // A refused directory keeps directory, scope and settings.
    const QuorixSettings* settings = m_app->getSettings();
    // The settings object is compared by address, so an equal pointer shows the store was not
    // rebuilt either.
    QVERIFY(!m_app->resetPathAndScope(m_root->filePath(QStringLiteral("missing")), QStringLiteral("line3")));
    QCOMPARE(m_app->applicationRootDir(), m_root->path());
    QCOMPARE(m_app->getScope(), QStringLiteral("line2"));
    QCOMPARE(m_app->getSettings(), settings);

    // Moving to the other root with a new scope succeeds and emits translationIdChanged twice but
    // no applicationRootDirChanged. The root-change count stays zero until the next
    // setApplicationRootDir raises it to one.
    QVERIFY(m_app->resetPathAndScope(other.path(), QStringLiteral("line3")));
    QCOMPARE(m_app->applicationRootDir(), other.path());
    QCOMPARE(m_app->getScope(), QStringLiteral("line3"));
    QCOMPARE(translationChanged.size(), 2);
    m_app->saveSettings();
    QVERIFY(QFile::exists(other.filePath(QStringLiteral("settings/ORVA_line3.xml"))));

    m_app->setApplicationRootDir(m_root->path());
    QCOMPARE(rootChanged.size(), 1);
    QCOMPARE(m_app->applicationRootDir(), m_root->path());
}

// A never-started Application answers device queries with empty results and creates nothing on
// demand. With zero devices, index 0 is already out of range.
void tst_Application::secondInit() {
    Application fresh;
    QCOMPARE(fresh.getNumberDevices(), 0u);
    QVERIFY(!fresh.getDeviceAt(0));
    QVERIFY(fresh.findDevicesBySupportedProtocols(DeviceInfo::ProtocolBit0).isEmpty());
    QVERIFY(!fresh.deviceManager());
    // No getter starts the root: a headless program chooses when, with which path and scope.
    QVERIFY(!fresh.getScanlet());
    QVERIFY(!fresh.getSettings());

    // After start the scanlet and device manager exist, and indices outside 0 to count minus one,
    // here -1 and the count itself, give null.
    QVERIFY(start());
    QVERIFY(m_app->getScanlet());
    QPointer<DeviceManager> first = m_app->deviceManager();
    QVERIFY(first);
    QVERIFY(!m_app->getDeviceAt(-1));
    QVERIFY(!m_app->getDeviceAt(int(m_app->getNumberDevices())));

    // init while running stops first and keeps the directory given.
    QVERIFY(m_app->init(m_root->path(), QString()));
    QCOMPARE(m_app->applicationRootDir(), m_root->path());
    // QPointer clears as soon as the DeviceManager is deleted, so a null pointer right after init
    // shows that init deleted the old manager at once rather than through deleteLater.
    QVERIFY(!first);
    first = m_app->deviceManager();

    // done leaves the device manager alive; only the next init deletes it and creates a new one.
    m_app->done();
    QVERIFY(first);
    QVERIFY(m_app->init(m_root->path(), QString()));
    QCOMPARE(m_app->applicationRootDir(), m_root->path());
    QVERIFY(!first);
    QVERIFY(m_app->deviceManager());
}

void tst_Application::unreadableSettingsAreReported_data() {
    QTest::addColumn<bool>("keptAside");
    QTest::newRow("kept aside") << true;
    // As in a read-only folder: the store's own line comes before logging is configured.
    QTest::newRow("not kept aside") << false;
}

// Writes an XML file cut off in the middle, which the store cannot read. In the "not kept aside"
// row renaming is made to fail, so the file cannot be moved out of the way. init still succeeds in
// both rows, and only the kept-aside case gets a recovered file name.
void tst_Application::unreadableSettingsAreReported() {
    QFETCH(bool, keptAside);
    m_root = std::make_unique<TestRoot>();
    const QString name = m_root->filePath(QStringLiteral("settings/ORVA.xml"));
    QFile file(name);
    QVERIFY(file.open(QIODevice::WriteOnly));
    file.write("<?xml version=\"1.0\"?><Settings><Page1><x type=\"Int\">1</x>");
    file.close();
    FileSettings::setRenameFailsForTesting(!keptAside);
    m_app = std::make_unique<Application>();
    QVERIFY(m_app->init(m_root->path(), QString()));
    const QString backup = m_app->getSettings()->recoveredFileName();
    QCOMPARE(!backup.isEmpty(), keptAside);
    // Both lines name the file in full. The kept-aside WARN also names the backup, so the expected
    // text is built from recoveredFileName.
    const QString line =
        keptAside
            ? QStringLiteral("WARN settings file \"%1\" could not be read - kept as \"%2\", starting from "
                             "default settings")
                  .arg(name, backup)
            : QStringLiteral(
                  "ERROR settings file \"%1\" could not be read nor kept aside - it is not written")
                  .arg(name);
    QVERIFY2(m_root->rootLines().contains(line), qPrintable(m_root->rootLines().join(QLatin1Char('\n'))));
}

// Two simulated units on loopback addresses 1 and 2 of this test's block answer discovery through
// the responder, which is handed each unit's profile and failures. Both have monitoringModules set
// to 0.
void tst_Application::devicesAgainstSimulatedUnits() {
    DiscoveryResponder responder;
    std::vector<std::unique_ptr<UnitSimulator>> units;
    for (int index = 0; index < 2; ++index) {
        UnitProfile profile = UnitProfile::forUnit(index);
        profile.address = LoopbackBlock::forThisTest().address(index + 1);
        profile.monitoringModules = 0;
        units.push_back(std::make_unique<UnitSimulator>(profile));
        // A unit that cannot start stops the test with its error string before it is added to the
        // responder.
        QVERIFY2(units.back()->start(), qPrintable(units.back()->errorString()));
        responder.addProfile(&units.back()->profile(), &units.back()->failures());
    }
    QVERIFY2(responder.start(), qPrintable(responder.errorString()));

    QVERIFY(start());
    QVERIFY(m_app->getScanlet());
    m_app->getScanlet()->sendSearchRequest(2000);
    // The wait allows up to 10000 ms for both units to appear as devices after the search request.
    QTRY_COMPARE_WITH_TIMEOUT(m_app->getNumberDevices(), 2u, 10000);
    for (const auto& unit : units) {
        // Devices are looked up by the unit's IPv4 address as a number. Each must report the
        // unit's name and have the Application as its device interface.
        const QSharedPointer<Device> device = m_app->getDevice(unit->profile().address.toIPv4Address());
        QVERIFY(device);
        QCOMPARE(device->deviceName(), unit->profile().name);
        QCOMPARE(device->deviceInterface(), static_cast<quorix::Application::DeviceInterface*>(m_app.get()));
    }
    // Only one of the two units supports ProtocolBit8: the one whose article number is first in
    // the list.
    const QList<QSharedPointer<Device>> balancing =
        m_app->findDevicesBySupportedProtocols(DeviceInfo::ProtocolBit8);
    QCOMPARE(balancing.size(), 1);
    QCOMPARE(balancing.first()->deviceInfo()->getArticleNumber(), UnitProfile::articleNumbers().first());
    // Index 0 of getDeviceAt is the first entry of the device manager's list.
    QCOMPARE(m_app->getDeviceAt(0), m_app->deviceManager()->deviceList().first());
    m_app->done();
}

// In this test logging outlives the first application and shuts down once, when the second one
// goes. A root made afterwards starts it again.
void tst_Application::twoRootsShareLogging() {
    TestRoot firstRoot;
    TestRoot secondRoot;
    auto first = std::make_unique<Application>();
    auto second = std::make_unique<Application>();
    QVERIFY(first->init(firstRoot.path(), QString()));
    QVERIFY(second->init(secondRoot.path(), QString()));
    // The startup line appears in the second root's log, so that log receives lines once its
    // application is started.
    QVERIFY(secondRoot.rootLines().contains(QStringLiteral("DEBUG Started up logging - using log4cxx")));

    first.reset();
    // Destroying the first application must not shut logging down while the second one still runs,
    // and the INFO line written afterwards still reaches the second root.
    QVERIFY(!secondRoot.rootLines().contains(QStringLiteral("DEBUG shutting down logging with log4cxx")));
    QVERIFY(second->setTranslationLanguage(QStringLiteral("en_us")));
    QVERIFY(
        secondRoot.rootLines().contains(QStringLiteral("INFO language changed to \"English\" (id: en_us)")));
    second.reset();
    // Exactly one shutdown line is written, when the last application goes.
    QCOMPARE(secondRoot.rootLines().count(QStringLiteral("DEBUG shutting down logging with log4cxx")), 1);

    // A root made after the shutdown configures logging again.
    TestRoot thirdRoot;
    Application third;
    QVERIFY(third.init(thirdRoot.path(), QString()));
    QVERIFY(third.setTranslationLanguage(QStringLiteral("it_it")));
    QVERIFY(
        thirdRoot.rootLines().contains(QStringLiteral("INFO language changed to \"Italian\" (id: it_it)")));
}

QTEST_GUILESS_MAIN(tst_Application)
#include "tst_application.moc"
