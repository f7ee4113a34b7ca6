/*
 * Tests the access-rights manager against a real settings store kept in a temporary directory,
 * covering start-up levels, passwords, detection of an edited stored state, date-based service and
 * developer logins, out-of-range levels and what reaches the log. The Installation helper pairs
 * one store with one manager and recreates both to act like a program restart, or edits the store
 * while no manager is attached. Service-login tests fix the date through the manager's test date
 * provider, which cleanup clears again. Each test reads its results from the state the manager
 * reports, the store's contents and the messages caught by an in-memory log appender.
 */
#include "cryptography/RightsManagerCryptoHelper.h"
#include "rights/RightsConstants.h"
#include "rights/RightsManager.h"
#include "settings/QuorixSettings.h"

#include "testsupport/AssertionReasons.h"
#include "testsupport/MemoryAppender.h"

#include <QCoreApplication>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QtTest>

#include <functional>
#include <memory>

using quorix::Application::RightsConstants;
using quorix::Application::RightsManager;
using quorix::Application::cryptography::CryptoHasher;
using quorix::Application::cryptography::RightsManagerCryptoHelper;
using quorix::Application::settings::QuorixSettings;

using StoreEdit = std::function<void(QuorixSettings&)>;
using LevelCall = std::function<void(RightsManager&)>;
// Registering both function types lets rows carry them in QTest data columns and be read back with
// QFETCH.
Q_DECLARE_METATYPE(StoreEdit)
Q_DECLARE_METATYPE(LevelCall)

namespace {

// The group under which every state key is read or written here; it equals the store name that
// createStore passes.
const QString stateGroup = QStringLiteral("ORVA");
// The logger name that the log counts and searches below must match exactly.
const std::string rightsLogger = "quorix.Application.RightsManager";

// A fresh store on the same directory sees whatever an earlier store there saved, which is what
// restarts rely on.
std::unique_ptr<QuorixSettings> createStore(const QString& directory) {
    return std::unique_ptr<QuorixSettings>(QuorixSettings::createQuorixSettings(
        QString(), QStringLiteral("ORVA"), QCoreApplication::instance(), directory, QSettings::UserScope));
}

// Reads one state value as text, for values compared or edited as hexadecimal strings.
QString storedText(const QuorixSettings& settings, const QString& key) {
    return settings.value(stateGroup, key).toString();
}

// The text with its first character replaced by another hexadecimal digit.
QString withFirstDigitChanged(const QString& text) {
    QString changed = text;
    // The result always differs from the input in its first character: "0…" becomes "1…", and
    // anything else, such as "a…", becomes "0…". The rest stays hexadecimal, so the edited value
    // stays well formed but no longer matches.
    changed[0] = text.at(0) == QLatin1Char('0') ? QLatin1Char('1') : QLatin1Char('0');
    return changed;
}

QString datePassword(const char* word, int number) {
    // The number is zero-padded to two digits, so 2 gives the word followed by "02" and 12 gives
    // it followed by "12".
    return QString::fromLatin1(word) + QStringLiteral("%1").arg(number, 2, 10, QLatin1Char('0'));
}

// One rights manager on the store of one directory, restartable as the program would be.
class Installation {
public:
    explicit Installation(const QString& directory)
        : m_directory(directory) {
        // The manager exists from construction on, so rights() is usable at once.
        restart();
    }

    void restart() {
        // The manager goes first because it holds a plain pointer to the store that is about to be
        // replaced.
        m_rights.reset();
        m_settings = createStore(m_directory);
        m_rights = std::make_unique<RightsManager>();
        m_rights->setQuorixSettings(m_settings.get());
    }

    // Edits the stored state while the program is not running.
    void editStore(const StoreEdit& edit) {
        // After an edit no manager exists, so callers must call restart() before using rights()
        // again.
        m_rights.reset();
        m_settings = createStore(m_directory);
        edit(*m_settings);
        // The edit is written to disk so that the store opened by the next restart() reads it.
        m_settings->sync();
    }

    RightsManager& rights() { return *m_rights; }
    QuorixSettings& settings() { return *m_settings; }

private:
    QString m_directory;
    // Declared before m_rights so that destruction removes the manager before the store it points
    // to.
    std::unique_ptr<QuorixSettings> m_settings;
    std::unique_ptr<RightsManager> m_rights;
};

} // namespace

class tst_RightsManager : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void init();
    void cleanup();
    void freshStore_data();
    void freshStore();
    void tamperedStateResetsPasswords_data();
    void tamperedStateResetsPasswords();
    void serviceLogin_data();
    void serviceLogin();
    void changePasswordNeedsTheOldOneAtOrAboveTheWellKnownLevel();
    void leavingServiceModeRestoresTheUserLevel();
    void outOfRangeLevels_data();
    void outOfRangeLevels();
    void userLevelIsStoredAsUserType();
    void failedWriteIsReported();
    void twoManagersKeepTheirOwnPasswords();
    void noSecretReachesTheLog();

private:
    std::unique_ptr<QTemporaryDir> m_directory;
    quorix::testsupport::MemoryAppenderPtr m_log;
};

// Qt Test runs this before every test function and every data row, so each row starts with an
// empty directory and a log that is set up afresh.
void tst_RightsManager::init() {
    m_log = quorix::testsupport::configureQuietLogging();
    m_directory = std::make_unique<QTemporaryDir>();
    QVERIFY(m_directory->isValid());
}

void tst_RightsManager::cleanup() {
    // An empty function removes the fixed date, so later tests use the real one again.
    RightsManager::setDateProviderForTesting({});
}

void tst_RightsManager::freshStore_data() {
    QTest::addColumn<bool>("ask");
    QTest::addColumn<RightsManager::AccessLevel>("startLevel");
    // Without the option, a restart comes back at the default start-up level; with it, the restart
    // drops to OBSERVER until a password is given.
    QTest::newRow("default") << false << RightsManager::ADMINISTRATOR;
    QTest::newRow("ask for password") << true << RightsManager::OBSERVER;
}

void tst_RightsManager::freshStore() {
    QFETCH(bool, ask);
    Installation installation(m_directory->path());
    QCOMPARE(installation.rights().accessLevel(), RightsManager::ADMINISTRATOR);
    installation.rights().setOptionAskForPasswordAfterStartup(ask);
    installation.restart();
    RightsManager& rights = installation.rights();
    // The start level depends on the option that was saved before the restart, so this also checks
    // that the option persisted.
    QTEST(rights.accessLevel(), "startLevel");
    QCOMPARE(rights.optionAskForPasswordAfterStartup(), ask);

    QSignalSpy changed(&rights, &RightsManager::accessLevelChanged);
    // Every password is still at its default here, so a wrong one is refused and leaves the level
    // as it was.
    QVERIFY(!rights.setAccessLevel(RightsManager::EXPERT, QStringLiteral("x")));
    QTEST(rights.accessLevel(), "startLevel");
    for (RightsManager::AccessLevel level :
         {RightsManager::OPERATOR, RightsManager::EXPERT, RightsManager::ADMINISTRATOR}) {
        // An empty password matches the default of each level, so each step changes the level and
        // emits one signal; from either start level that makes exactly three.
        QVERIFY(rights.setAccessLevel(level, QString()));
        QCOMPARE(rights.accessLevel(), level);
    }
    QCOMPARE(changed.count(), 3);
}

void tst_RightsManager::tamperedStateResetsPasswords_data() {
    QTest::addColumn<StoreEdit>("edit");
    QTest::addColumn<bool>("reset");

    // Builds an edit that rewrites one key from its current stored text, so the tampered value
    // derives from the real one.
    const auto replace = [](const QString& key, const std::function<QVariant(const QString&)>& value) {
        return StoreEdit([key, value](QuorixSettings& settings) {
            settings.setValue(stateGroup, key, value(storedText(settings, key)));
        });
    };
    QTest::newRow("untouched") << StoreEdit([](QuorixSettings&) {}) << false;
    QTest::newRow("startUpAccessLevel 4")
        << replace(QStringLiteral("startUpAccessLevel"), [](const QString&) { return QVariant(4); }) << true;
    QTest::newRow("floor") << replace(QStringLiteral("floor"), [](const QString& text) {
        return QVariant(withFirstDigitChanged(text));
    }) << true;
    QTest::newRow("storage") << replace(QStringLiteral("storage"), [](const QString& text) {
        return QVariant(withFirstDigitChanged(text));
    }) << true;
    // Not hexadecimal, so the profile cannot even be decoded.
    QTest::newRow("profile zz") << replace(QStringLiteral("profile"), [](const QString&) {
        return QVariant(QStringLiteral("zz"));
    }) << true;
    QTest::newRow("record of MD4") << replace(QStringLiteral("profile"), [](const QString&) {
        // A well-formed record that names MD4 still counts as tampered and resets everything.
        RightsManagerCryptoHelper helper(true, true);
        helper.setAlgorithm(CryptoHasher::Md4);
        helper.resetPasswords();
        return helper.encodeProfile();
    }) << true;
}

void tst_RightsManager::tamperedStateResetsPasswords() {
    QFETCH(StoreEdit, edit);
    QFETCH(bool, reset);
    const QString secret = QStringLiteral("s3cret");
    Installation installation(m_directory->path());
    // Only the ADMINISTRATOR password is set, so a reset shows as the old secret failing and the
    // empty default working.
    QVERIFY(installation.rights().changePassword(RightsManager::ADMINISTRATOR, QString(), secret));

    installation.editStore(edit);
    installation.restart();
    RightsManager& rights = installation.rights();
    QCOMPARE(rights.accessLevel(), RightsManager::ADMINISTRATOR);
    // When the state survives, only the secret works; after a reset, only the empty password does.
    QCOMPARE(rights.setAccessLevel(RightsManager::ADMINISTRATOR, secret), !reset);
    QCOMPARE(rights.setAccessLevel(RightsManager::ADMINISTRATOR, QString()), reset);
    // The fresh state keeps the strongest algorithm, whatever the edited record named.
    QVERIFY(storedText(installation.settings(), QStringLiteral("profile")).startsWith(QLatin1String("07")));
    // The stored profile after restart is checked for both rows, reset or not.
    QCOMPARE(storedText(installation.settings(), QStringLiteral("profile")).size(), 194);
}

void tst_RightsManager::serviceLogin_data() {
    QTest::addColumn<QDate>("date");
    QTest::addColumn<QString>("password");
    QTest::addColumn<RightsManager::AccessLevel>("level");

    // The number in each row is the one the manager expects for that row's date; the last three
    // rows offer a wrong number or an unpadded one.
    const QDate march9(2026, 3, 9);
    const QString service = QString::fromLatin1(RightsConstants::serviceWord);
    const QString developer = QString::fromLatin1(RightsConstants::developerWord);
    QTest::newRow("service") << march9 << datePassword(RightsConstants::serviceWord, 12)
                             << RightsManager::SERVICE;
    // Upper case is accepted, so the word match ignores case.
    QTest::newRow("service in upper case")
        << march9 << service.toUpper() + QStringLiteral("12") << RightsManager::SERVICE;
    QTest::newRow("developer") << march9 << datePassword(RightsConstants::developerWord, 13)
                               << RightsManager::DEVELOPER;
    QTest::newRow("zero-padded") << QDate(2026, 1, 1) << service + QStringLiteral("02")
                                 << RightsManager::SERVICE;
    // The developer's number with the service word is refused, which shows each word has its own
    // number.
    QTest::newRow("developer number for service")
        << march9 << service + QStringLiteral("13") << RightsManager::EXPERT;
    QTest::newRow("yesterday's") << march9 << service + QStringLiteral("11") << RightsManager::EXPERT;
    QTest::newRow("unpadded") << QDate(2026, 1, 1) << developer + QStringLiteral("3")
                              << RightsManager::EXPERT;
}

void tst_RightsManager::serviceLogin() {
    QFETCH(QDate, date);
    QFETCH(QString, password);
    QFETCH(RightsManager::AccessLevel, level);
    // The captured date fixes what the manager takes to be today for the whole row.
    RightsManager::setDateProviderForTesting([date] { return date; });
    // No store is attached here, so logins only change in-memory state.
    RightsManager rights;
    rights.setAccessLevel(RightsManager::EXPERT);
    // Cleared so that the counts below only see messages from the login itself.
    m_log->clear();

    // Only SERVICE and DEVELOPER lie above ADMINISTRATOR, so the expected level tells whether the
    // login succeeds.
    QCOMPARE(rights.loginAsServiceOrDeveloper(password), level > RightsManager::ADMINISTRATOR);
    QCOMPARE(rights.accessLevel(), level);
    // A service login never changes the user level; it stays the level to return to.
    QCOMPARE(rights.userLevel(), RightsManager::EXPERT);
    const bool wrong = level == RightsManager::EXPERT;
    QCOMPARE(m_log->count("WARN", rightsLogger, "password for service/developer mode was wrong"),
             wrong ? 1 : 0);
    QCOMPARE(m_log->count("DEBUG", rightsLogger, "switched to service mode"),
             level == RightsManager::SERVICE);
    QCOMPARE(m_log->count("DEBUG", rightsLogger, "switched to developer mode"),
             level == RightsManager::DEVELOPER);
}

void tst_RightsManager::changePasswordNeedsTheOldOneAtOrAboveTheWellKnownLevel() {
    Installation installation(m_directory->path());
    QVERIFY(installation.rights().changePassword(RightsManager::ADMINISTRATOR, QString(),
                                                 QStringLiteral("admin")));
    installation.restart();
    RightsManager& rights = installation.rights();
    // Lowered first so that the ADMINISTRATOR login below must check the stored password.
    rights.setAccessLevel(RightsManager::OBSERVER);
    QVERIFY(rights.setAccessLevel(RightsManager::ADMINISTRATOR, QStringLiteral("admin")));

    // Logged in at ADMINISTRATOR, a lower level's password changes without its old one being
    // right.
    QVERIFY(rights.changePassword(RightsManager::OPERATOR, QStringLiteral("wrong"), QStringLiteral("op")));
    QVERIFY(
        !rights.changePassword(RightsManager::ADMINISTRATOR, QStringLiteral("wrong"), QStringLiteral("x")));
    QVERIFY(
        rights.changePassword(RightsManager::ADMINISTRATOR, QStringLiteral("admin"), QStringLiteral("new")));
    // Service passwords cannot be changed this way, even with the right old password of the
    // current level.
    QVERIFY(!rights.changePassword(RightsManager::SERVICE, QStringLiteral("new"), QStringLiteral("x")));

    // Logged in at OPERATOR, the passwords from there up need the old one.
    QVERIFY(rights.setAccessLevel(RightsManager::OPERATOR, QStringLiteral("op")));
    QVERIFY(!rights.changePassword(RightsManager::EXPERT, QStringLiteral("wrong"), QStringLiteral("x")));
    // EXPERT still has its empty default, so the empty old password is the right one.
    QVERIFY(rights.changePassword(RightsManager::EXPERT, QString(), QStringLiteral("expert")));

    // After the restart, each changed password must come back from the store, and the replaced
    // ADMINISTRATOR password no longer opens it.
    installation.restart();
    QVERIFY(installation.rights().setAccessLevel(RightsManager::OPERATOR, QStringLiteral("op")));
    QVERIFY(installation.rights().setAccessLevel(RightsManager::EXPERT, QStringLiteral("expert")));
    QVERIFY(!installation.rights().setAccessLevel(RightsManager::ADMINISTRATOR, QStringLiteral("admin")));
    QVERIFY(installation.rights().setAccessLevel(RightsManager::ADMINISTRATOR, QStringLiteral("new")));
}

void tst_RightsManager::leavingServiceModeRestoresTheUserLevel() {
    const QDate date(2026, 7, 20);
    RightsManager::setDateProviderForTesting([date] { return date; });
    Installation installation(m_directory->path());
    RightsManager& rights = installation.rights();
    rights.setAccessLevel(RightsManager::EXPERT);
    QSignalSpy changed(&rights, &RightsManager::accessLevelChanged);

    // Refused because the manager is not in service mode yet.
    QVERIFY(!rights.setPasswordInServiceMode(RightsManager::OPERATOR, QStringLiteral("op")));
    QVERIFY(rights.loginAsServiceOrDeveloper(datePassword(RightsConstants::serviceWord, 27)));
    QVERIFY(rights.serviceMode());
    // No way from one service level to the other.
    QVERIFY(rights.loginAsServiceOrDeveloper(datePassword(RightsConstants::developerWord, 28)));
    QVERIFY(rights.serviceMode() && !rights.developerMode());
    QCOMPARE(changed.count(), 1);

    // In service mode a password is set without any old password.
    QVERIFY(rights.setPasswordInServiceMode(RightsManager::OPERATOR, QStringLiteral("op")));
    // Service levels are never stored.
    QCOMPARE(installation.settings()
                 .value(stateGroup, QStringLiteral("userLevel"))
                 .value<RightsManager::AccessLevel>(),
             RightsManager::EXPERT);

    // Goes back to the stored user level, emitting the second signal.
    rights.resetToLastUserAccessLevel();
    QCOMPARE(rights.accessLevel(), RightsManager::EXPERT);
    QCOMPARE(changed.count(), 2);
    QVERIFY(!rights.isWellKnownAccessLevelMorePowerfulThan(RightsManager::DEVELOPER));
    // Already at the user level, so the second reset neither signals nor logs "reset level" again.
    rights.resetToLastUserAccessLevel();
    QCOMPARE(changed.count(), 2);
    QCOMPARE(m_log->count("INFO", rightsLogger, "reset level"), 1);

    // The password set in service mode persisted, but the service level did not: the restart comes
    // back at ADMINISTRATOR.
    installation.restart();
    QCOMPARE(installation.rights().accessLevel(), RightsManager::ADMINISTRATOR);
    QVERIFY(installation.rights().setAccessLevel(RightsManager::OPERATOR, QStringLiteral("op")));
    QVERIFY(!installation.rights().setAccessLevel(RightsManager::OPERATOR, QString()));
}

void tst_RightsManager::outOfRangeLevels_data() {
    QTest::addColumn<LevelCall>("call");
    QTest::addColumn<RightsManager::AccessLevel>("level");
    QTest::addColumn<QString>("assertion");

    // Casts any number to an AccessLevel, to reach values outside the enum.
    const auto level = [](int number) { return RightsManager::AccessLevel(number); };
    QTest::newRow("set below OBSERVER") << LevelCall([=](RightsManager& rights) {
        // Raised to OBSERVER, the lowest level, so the expected level is OBSERVER.
        rights.setAccessLevel(level(-3));
    }) << RightsManager::OBSERVER << QStringLiteral("RightsManager::setAccessLevel: level -3 below OBSERVER");
    QTest::newRow("set SERVICE") << LevelCall([](RightsManager& rights) {
        // Without a password, levels above ADMINISTRATOR are refused and EXPERT stays.
        rights.setAccessLevel(RightsManager::SERVICE);
    }) << RightsManager::EXPERT
                                 << QStringLiteral(
                                        "RightsManager::setAccessLevel: level 4 above ADMINISTRATOR");
    QTest::newRow("login to SERVICE") << LevelCall([](RightsManager& rights) {
        QVERIFY(!rights.setAccessLevel(RightsManager::SERVICE, QString()));
    }) << RightsManager::EXPERT << QStringLiteral("RightsManager::setAccessLevel: level 4 is no user level");
    // The out-of-range user level is reported and the access level ends at ADMINISTRATOR.
    QTest::newRow("user level 9") << LevelCall([=](RightsManager& rights) { rights.setUserLevel(level(9)); })
                                  << RightsManager::ADMINISTRATOR
                                  << QStringLiteral(
                                         "RightsManager::setUserLevel: level 9 above ADMINISTRATOR");
    // A service level as the start-up level would fail the next start's check and reset the passwords.
    QTest::newRow("start-up DEVELOPER")
        << LevelCall([](RightsManager& rights) {
               // Refused: the start-up level stays ADMINISTRATOR and the current level is
               // untouched.
               rights.setOptionStartUpAccessLevel(RightsManager::DEVELOPER);
               QCOMPARE(rights.startUpAccessLevel(), RightsManager::ADMINISTRATOR);
           })
        << RightsManager::EXPERT
        << QStringLiteral("RightsManager::setOptionStartUpAccessLevel: level 5 is no user level");
    QTest::newRow("number 8") << LevelCall([](RightsManager&) {
        // The number passes through unchanged and only the assertion reports it; names are matched
        // case-sensitively in upper case.
        QCOMPARE(int(RightsManager::toAccessLevel(8)), 8);
        QCOMPARE(RightsManager::toAccessLevel(QStringLiteral("Expert")), RightsManager::INVALID_LEVEL);
        QCOMPARE(RightsManager::toAccessLevel(QStringLiteral("EXPERT")), RightsManager::EXPERT);
    }) << RightsManager::EXPERT
                              << QStringLiteral("RightsManager::toAccessLevel: 8 is no access level");
}

void tst_RightsManager::outOfRangeLevels() {
    QFETCH(LevelCall, call);
    Installation installation(m_directory->path());
    // A known level before each call, so the expected level shows what the call changed.
    installation.rights().setAccessLevel(RightsManager::EXPERT);
    m_log->clear();
    call(installation.rights());
    QFETCH(QString, assertion);
    // Each row must raise exactly its one assertion and no other.
    QCOMPARE(assertionReasons(*m_log), QStringList{assertion});
    QTEST(installation.rights().accessLevel(), "level");
}

void tst_RightsManager::userLevelIsStoredAsUserType() {
    {
        // The scope ends the installation, so the store has been destroyed before its file is
        // read.
        Installation installation(m_directory->path());
        installation.rights().setAccessLevel(RightsManager::EXPERT);
    }
    // The store keeps its state in an XML file named after the store in the given directory.
    QFile file(m_directory->filePath(QStringLiteral("ORVA.xml")));
    QVERIFY2(file.open(QIODevice::ReadOnly), qPrintable(file.errorString()));
    const QByteArray text = file.readAll();
    QVERIFY2(text.contains(
                 R"(<userLevel type="UserType" enumerator="quorix::Application::RightsManager::AccessLevel">)"
                 "EXPERT</userLevel>"),
             text.constData());
    // The default start-up level is written in the same typed form, by name.
    QVERIFY2(text.contains(R"(<startUpAccessLevel type="UserType" )"
                           R"(enumerator="quorix::Application::RightsManager::AccessLevel">ADMINISTRATOR<)"),
             text.constData());

    Installation reopened(m_directory->path());
    const QVariant stored = reopened.settings().value(stateGroup, QStringLiteral("userLevel"));
    // Read back as the enum type itself, not as text or a number.
    QCOMPARE(stored.metaType(), QMetaType::fromType<RightsManager::AccessLevel>());
    QCOMPARE(stored.value<RightsManager::AccessLevel>(), RightsManager::EXPERT);
    QCOMPARE(RightsManager::registeredType(QStringLiteral("quorix::Application::RightsManager::AccessLevel")),
             stored.metaType().id());
    // The type lookup matches the full name exactly, so a namespace spelled with a different case
    // gives -1.
    QCOMPARE(RightsManager::registeredType(QStringLiteral("quorix::application::RightsManager::AccessLevel")),
             -1);
}

void tst_RightsManager::failedWriteIsReported() {
    // A folder in place of the file: the store reports an access error at every save.
    QVERIFY(QDir(m_directory->path()).mkdir(QStringLiteral("ORVA.xml")));
    Installation installation(m_directory->path());
    // Status 1 is QSettings::AccessError; opening the manager already tries one save.
    QCOMPARE(m_log->count("ERROR", rightsLogger, "could not write access rights to the settings (status 1)"),
             1);
    // The write fails again and is logged a second time, yet the change succeeds and holds for the
    // running manager.
    QVERIFY(installation.rights().changePassword(RightsManager::EXPERT, QString(), QStringLiteral("e")));
    QCOMPARE(m_log->count("ERROR", rightsLogger, "could not write access rights to the settings (status 1)"),
             2);
    QVERIFY(installation.rights().setAccessLevel(RightsManager::EXPERT, QStringLiteral("e")));
}

void tst_RightsManager::twoManagersKeepTheirOwnPasswords() {
    QTemporaryDir otherDirectory;
    QVERIFY(otherDirectory.isValid());
    Installation first(m_directory->path());
    Installation second(otherDirectory.path());
    QVERIFY(first.rights().changePassword(RightsManager::ADMINISTRATOR, QString(), QStringLiteral("first")));
    QVERIFY(
        second.rights().changePassword(RightsManager::ADMINISTRATOR, QString(), QStringLiteral("second")));

    QVERIFY(first.rights().setAccessLevel(RightsManager::ADMINISTRATOR, QStringLiteral("first")));
    QVERIFY(!first.rights().setAccessLevel(RightsManager::ADMINISTRATOR, QStringLiteral("second")));
    QVERIFY(second.rights().setAccessLevel(RightsManager::ADMINISTRATOR, QStringLiteral("second")));
    QVERIFY(!second.rights().setAccessLevel(RightsManager::ADMINISTRATOR, QStringLiteral("first")));

    // The second one going back to its defaults leaves the first one's passwords alone.
    second.rights().setQuorixSettings(nullptr);
    QVERIFY(second.rights().setAccessLevel(RightsManager::ADMINISTRATOR, QString()));
    // The first manager keeps its own password and still refuses the empty one.
    QVERIFY(!first.rights().setAccessLevel(RightsManager::ADMINISTRATOR, QString()));
    first.restart();
    // The first manager's store was left alone, so its password is read back after the restart.
    QVERIFY(first.rights().setAccessLevel(RightsManager::ADMINISTRATOR, QStringLiteral("first")));
}

void tst_RightsManager::noSecretReachesTheLog() {
    const QDate date(2026, 5, 14);
    RightsManager::setDateProviderForTesting([date] { return date; });
    const QStringList passwords{QStringLiteral("Operator-Pw-17"), QStringLiteral("Admin-Pw-42"),
                                QStringLiteral("Wrong-Pw-99"),
                                datePassword(RightsConstants::serviceWord, 19)};
    QStringList secrets = passwords;
    // Each state value at each moment counts as a secret, so neither its hashed form nor a log of
    // it may appear.
    const auto recordState = [&secrets](const QuorixSettings& settings) {
        for (const char* key : {"profile", "floor", "storage"})
            secrets << storedText(settings, QString::fromLatin1(key));
    };

    Installation installation(m_directory->path());
    recordState(installation.settings());
    RightsManager& rights = installation.rights();
    QVERIFY(rights.changePassword(RightsManager::OPERATOR, QString(), passwords[0]));
    QVERIFY(rights.changePassword(RightsManager::ADMINISTRATOR, QString(), passwords[1]));
    recordState(installation.settings());
    QVERIFY(rights.setAccessLevel(RightsManager::OPERATOR, passwords[0]));
    QVERIFY(!rights.setAccessLevel(RightsManager::ADMINISTRATOR, passwords[2]));
    QVERIFY(!rights.loginAsServiceOrDeveloper(passwords[2]));
    QVERIFY(rights.loginAsServiceOrDeveloper(passwords[3]));
    // In service mode, sets EXPERT to the password that was just refused elsewhere, so that
    // password also passes through a save.
    QVERIFY(rights.setPasswordInServiceMode(RightsManager::EXPERT, passwords[2]));
    recordState(installation.settings());
    rights.resetToLastUserAccessLevel();
    // Tampering with the floor makes the next restart take the reset path, whose messages are
    // checked too.
    installation.editStore([](QuorixSettings& settings) {
        settings.setValue(stateGroup, QStringLiteral("floor"),
                          withFirstDigitChanged(storedText(settings, QStringLiteral("floor"))));
    });
    recordState(installation.settings());
    installation.restart();
    recordState(installation.settings());

    const std::vector<quorix::testsupport::LogEvent> events = m_log->events();
    // At least one trace message must be present, or the scan below would pass on an empty log.
    QVERIFY(m_log->contains("TRACE", rightsLogger, "access level changed to Operator"));
    for (const quorix::testsupport::LogEvent& event : events) {
        const QString message = QString::fromStdString(event.message);
        for (const QString& secret : std::as_const(secrets)) {
            // Empty values are skipped because every message contains the empty string; matching
            // ignores case so that hex in either case is caught.
            QVERIFY2(secret.isEmpty() || !message.contains(secret, Qt::CaseInsensitive),
                     qPrintable(
                         QStringLiteral("%1 logged: %2").arg(QString::fromStdString(event.logger), message)));
        }
    }
}

// The macro creates the QCoreApplication that createStore passes as the store's parent.
QTEST_GUILESS_MAIN(tst_RightsManager)
#include "tst_rightsmanager.moc"
