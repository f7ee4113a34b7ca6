/*
 * Tests the XML settings store that QuorixSettings::createQuorixSettings creates over ORVA.xml in
 * a temporary directory: values by group and key, and what sync, destruction and reopening write.
 * Stores, a second process and the test itself change the file independently, and the checks look
 * at its bytes, inode, permissions and the directory listing as well as the store's content,
 * status and log lines. Further tests cover unreadable or irregular files, leftovers of
 * interrupted saves, a failed save, and the imports from ORVA.xml.dist, ORVA_Default_Settings.xml
 * and native QSettings that creation performs. init gives each test fresh directories and points
 * native user settings at one of them; cleanup switches off the forced rename failure.
 */
#include "settings/FileSettings.h"
#include "settings/QuorixSettings.h"

#include "testsupport/MemoryAppender.h"

#include <QBuffer>
#include <QCoreApplication>
#include <QProcess>
#include <QTemporaryDir>
#include <QtTest>

#include <sys/stat.h>

#include <memory>

using quorix::Application::settings::FileSettings;
using quorix::Application::settings::QuorixSettings;

using SettingsMap = QMap<QString, QVariant>;
// The alias plus this declaration let the map serve as a QTest data column; written out, the comma
// in QMap<QString, QVariant> would split the macro argument.
Q_DECLARE_METATYPE(SettingsMap)

namespace {

// Application name given to every store; the store's file ORVA.xml carries it, as
// valuesSurviveAStoreOfTheirOwn checks through fileName().
const QString application = QStringLiteral("ORVA");
// Several tests require exactly one line on this logger, however many syncs fail.
const QString fileLogger = QStringLiteral("quorix.Application.FileSettings");

// The unique_ptr lets a test end a store at a chosen point with reset, which is when the store's
// closing save happens.
std::unique_ptr<QuorixSettings> createStore(const QString& directory) {
    return std::unique_ptr<QuorixSettings>(QuorixSettings::createQuorixSettings(
        QString(), application, QCoreApplication::instance(), directory, QSettings::UserScope));
}

// Writes a map in the store's XML format straight to a file, without any store, as another writer
// would.
bool writeSettingsFile(const QString& path, const SettingsMap& map) {
    QFile file(path);
    return file.open(QIODevice::WriteOnly) && QuorixSettings::writeXmlSettings(file, map);
}

// A file that can't be opened or parsed gives a map holding only 'unreadable' with its path, so
// the following QCOMPARE fails and names the file.
SettingsMap readSettingsFile(const QString& path) {
    QFile file(path);
    SettingsMap map;
    if (!file.open(QIODevice::ReadOnly) || !QuorixSettings::readXmlSettings(file, map))
        map.insert(QStringLiteral("unreadable"), path);
    return map;
}

// Flattens a store into full keys such as 'A/x' by reading each one with an empty group.
SettingsMap contentOf(const QuorixSettings& settings) {
    SettingsMap map;
    for (const QString& key : settings.allKeys())
        map.insert(key, settings.value(QString(), key));
    return map;
}

// Empty for a missing or unopenable file.
QByteArray bytesOf(const QString& path) {
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

// 0 if stat fails. A save writes a new file and renames it over the old one, so an unchanged inode
// shows that nothing was saved.
ino_t inodeOf(const QString& path) {
    struct stat status {};
    return ::stat(QFile::encodeName(path).constData(), &status) == 0 ? status.st_ino : 0;
}

// lstat examines the path itself without following a symlink, so a link to a FIFO doesn't count as
// one.
bool isFifo(const QString& path) {
    struct stat status {};
    return ::lstat(QFile::encodeName(path).constData(), &status) == 0 && S_ISFIFO(status.st_mode);
}

// With a valid modified, the modification time is set after writing, which gives leftovers and the
// settings file controlled ages.
bool writeFile(const QString& path, const QByteArray& bytes, const QDateTime& modified = QDateTime()) {
    QFile file(path);
    if (!file.open(QIODevice::WriteOnly | QIODevice::Truncate) || file.write(bytes) != bytes.size() ||
        !file.flush())
        return false;
    return !modified.isValid() || file.setFileTime(modified, QFileDevice::FileModificationTime);
}

// A settings file nested one level deeper than a key may be.
QByteArray nestedTooDeep() {
    QByteArray document = "<Settings version=\"1.0\">";
    // Opened and closed the same number of times, so the document is well-formed and fails only on
    // depth.
    for (int level = 0; level < 65; ++level)
        document += "<a type=\"String\">x";
    for (int level = 0; level < 65; ++level)
        document += "</a>";
    return document + "</Settings>";
}

} // namespace

// Qt Test calls init before and cleanup after each test and each data row.
class tst_FileSettings : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void init();
    void cleanup();
    void valuesSurviveAStoreOfTheirOwn();
    void groupsAreExplicit();
    void removeTakesTheKeyAndWhatIsBelow();
    void readOfAMissingKeyLeavesAnInvalidNode();
    void unchangedSyncWritesNothing();
    void twoStoresKeepEachOthersChanges();
    void twoProcessesKeepEachOthersChanges();
    void permissionsOfNewAndExistingFiles();
    void inputFileVersion();
    void unreadableFileIsKeptAside_data();
    void unreadableFileIsKeptAside();
    void failedRenameLeavesTheFileUnwritten();
    void emptyFileIsAnEmptyStore();
    void directoryInPlaceOfTheFile();
    void irregularFileIsNeverWritten_data();
    void irregularFileIsNeverWritten();
    void leftoversOfInterruptedSavesAreRemoved();
    void failedSaveLeavesThePreviousFile();
    void imports_data();
    void imports();
    void fontNeedsAGuiApplication();

private:
    std::unique_ptr<QTemporaryDir> m_directory;
    // Target of QSettings::setPath in init, so the native QSettings used by imports are written
    // here.
    std::unique_ptr<QTemporaryDir> m_native;
    quorix::testsupport::MemoryAppenderPtr m_log;
    // Where a store created on m_directory keeps its file.
    QString settingsFile() const { return m_directory->filePath(QStringLiteral("ORVA.xml")); }
};

void tst_FileSettings::init() {
    m_log = quorix::testsupport::configureQuietLogging();
    m_directory = std::make_unique<QTemporaryDir>();
    m_native = std::make_unique<QTemporaryDir>();
    QVERIFY(m_directory->isValid() && m_native->isValid());
    // Applies process-wide to native user-scope QSettings created afterwards, such as
    // QSettings("Quorix", "QX5200") in imports.
    QSettings::setPath(QSettings::NativeFormat, QSettings::UserScope, m_native->path());
}

void tst_FileSettings::cleanup() {
    // The switch is process-wide in FileSettings; resetting it here also runs after a failed test,
    // so later tests rename normally.
    FileSettings::setRenameFailsForTesting(false);
}

void tst_FileSettings::valuesSurviveAStoreOfTheirOwn() {
    {
        // No sync is called: destroying the store at the end of this scope is what writes the
        // file.
        auto settings = createStore(m_directory->path());
        QVERIFY(settings);
        QCOMPARE(settings->status(), QSettings::NoError);
        QCOMPARE(settings->fileName(), settingsFile());
        QCOMPARE(settings->scope(), QSettings::SystemScope);
        settings->setValue(QStringLiteral("Page1/View2"), QStringLiteral("zoom"), 1.5);
        settings->setValue(QString(), QStringLiteral("LanguageId"), QStringLiteral("it_it"));
        // An empty group puts a key at the top level; otherwise group and key are joined with '/',
        // as expected shows.
        settings->setValue(QStringLiteral("ORVA"), QStringLiteral("askForPasswordAfterStartUp"), true);
    }
    const SettingsMap expected{{QStringLiteral("LanguageId"), QStringLiteral("it_it")},
                               {QStringLiteral("ORVA/askForPasswordAfterStartUp"), true},
                               {QStringLiteral("Page1/View2/zoom"), 1.5}};
    // Checked both in the raw file and through a new store.
    QCOMPARE(readSettingsFile(settingsFile()), expected);
    auto reopened = createStore(m_directory->path());
    QCOMPARE(contentOf(*reopened), expected);
}

void tst_FileSettings::groupsAreExplicit() {
    auto settings = createStore(m_directory->path());
    // Leading, trailing and doubled slashes don't matter: '/A/B/' and 'A//B' name the same group,
    // and the value is also reached as group 'A' with key 'B/k'.
    settings->setValue(QStringLiteral("/A/B/"), QStringLiteral("k"), 1);
    settings->setValue(QStringLiteral("A"), QStringLiteral("j"), 2);
    settings->setValue(QString(), QStringLiteral("top"), 3);
    QCOMPARE(settings->value(QStringLiteral("A//B"), QStringLiteral("k")), QVariant(1));
    QCOMPARE(settings->value(QStringLiteral("A"), QStringLiteral("B/k")), QVariant(1));
    // childGroups lists groups directly below the given one and childKeys keys directly in it: A
    // has group B and key j.
    QCOMPARE(settings->childGroups(QStringLiteral("A")), QStringList{QStringLiteral("B")});
    QCOMPARE(settings->childKeys(QStringLiteral("A")), QStringList{QStringLiteral("j")});
    QCOMPARE(settings->childGroups(QString()), QStringList{QStringLiteral("A")});
    QCOMPARE(settings->childKeys(QString()), QStringList{QStringLiteral("top")});
    // Full paths, sorted.
    QCOMPARE(settings->allKeys(), (QStringList{"A/B/k", "A/j", "top"}));
    QVERIFY(settings->contains(QStringLiteral("A/B"), QStringLiteral("k")));
    // k lives in A/B, not in A.
    QVERIFY(!settings->contains(QStringLiteral("A"), QStringLiteral("k")));
    settings->clear();
    QVERIFY(settings->allKeys().isEmpty());
}

void tst_FileSettings::removeTakesTheKeyAndWhatIsBelow() {
    auto settings = createStore(m_directory->path());
    settings->setValue(QStringLiteral("G"), QStringLiteral("k"), 1);
    // G/k now has both a value and a key below it.
    settings->setValue(QStringLiteral("G"), QStringLiteral("k/below"), 2);
    settings->setValue(QStringLiteral("G"), QStringLiteral("other"), 3);
    settings->setValue(QStringLiteral("H"), QStringLiteral("x"), 4);
    // Removing k removes k/below with it.
    settings->remove(QStringLiteral("G"), QStringLiteral("k"));
    QCOMPARE(settings->allKeys(), (QStringList{"G/other", "H/x"}));
    // An empty key removes everything in G but leaves G listed, and its value is invalid even
    // though a default of 7 is given.
    settings->remove(QStringLiteral("G"), QString());
    QCOMPARE(settings->allKeys(), (QStringList{"G", "H/x"}));
    QVERIFY(!settings->value(QString(), QStringLiteral("G"), 7).isValid());
}

void tst_FileSettings::readOfAMissingKeyLeavesAnInvalidNode() {
    {
        auto settings = createStore(m_directory->path());
        // A missing key returns the default, but the read leaves a node G that allKeys lists and
        // sync writes as an Invalid element.
        QCOMPARE(settings->value(QStringLiteral("G"), QStringLiteral("k"), 7), QVariant(7));
        QCOMPARE(settings->allKeys(), QStringList{QStringLiteral("G")});
        settings->sync();
        QVERIFY(bytesOf(settingsFile()).contains("<G type=\"Invalid\"/>"));
    }
    // The Invalid element gives no key.
    QFile file(settingsFile());
    QVERIFY(file.open(QIODevice::ReadOnly));
    SettingsMap map;
    // Reading still succeeds; the Invalid element just gives an empty map.
    QVERIFY(QuorixSettings::readXmlSettings(file, map));
    QVERIFY(map.isEmpty());
}

void tst_FileSettings::unchangedSyncWritesNothing() {
    auto settings = createStore(m_directory->path());
    settings->setValue(QStringLiteral("A"), QStringLiteral("x"), 1);
    settings->sync();
    // Later saves replace the file, so comparing with this inode shows whether anything was
    // written.
    const ino_t first = inodeOf(settingsFile());
    QVERIFY(first != 0);
    settings->sync();
    // Setting the value the file already holds leaves the content unchanged, and the sync doesn't
    // rewrite the file.
    settings->setValue(QStringLiteral("A"), QStringLiteral("x"), 1);
    settings->sync();
    QCOMPARE(inodeOf(settingsFile()), first);

    // A different value is saved through a new file, so the inode changes.
    settings->setValue(QStringLiteral("A"), QStringLiteral("x"), 2);
    settings->sync();
    const ino_t second = inodeOf(settingsFile());
    QVERIFY(second != first);

    // A file changed behind the store's back is read again, and not written without changes of its own.
    QVERIFY(writeSettingsFile(settingsFile(), {{QStringLiteral("Other"), 1}}));
    // writeSettingsFile rewrote the file in place through QFile, so this inode may equal the last;
    // the store must notice the new content on its next sync.
    const ino_t other = inodeOf(settingsFile());
    settings->sync();
    QCOMPARE(inodeOf(settingsFile()), other);
    // The store had nothing pending, so its A/x is dropped and only the file's content remains.
    QCOMPARE(contentOf(*settings), (SettingsMap{{QStringLiteral("Other"), 1}}));
}

// Each store writes only what it changed since its last sync; the rest comes from the file.
void tst_FileSettings::twoStoresKeepEachOthersChanges() {
    auto first = createStore(m_directory->path());
    first->setValue(QStringLiteral("A"), QStringLiteral("x"), 1);
    first->setValue(QStringLiteral("A"), QStringLiteral("y"), 1);
    first->setValue(QStringLiteral("B"), QStringLiteral("z"), 1);
    // first has saved A/x, A/y and B/z = 1; second starts from that file.
    first->sync();
    auto second = createStore(m_directory->path());
    QCOMPARE(contentOf(*second), contentOf(*first));

    first->setValue(QStringLiteral("A"), QStringLiteral("x"), 2);
    first->setValue(QStringLiteral("A"), QStringLiteral("y"), 5);
    second->setValue(QStringLiteral("C"), QStringLiteral("new"), 3);
    second->remove(QString(), QStringLiteral("B"));
    // Set again with the value it had: still this store's change.
    second->setValue(QStringLiteral("A"), QStringLiteral("y"), 1);
    // first saves A/x = 2, A/y = 5 and B/z. second then applies only its own changes on top,
    // adding C/new, removing B and setting A/y to 1, which gives expected.
    first->sync();
    second->sync();
    SettingsMap expected{
        {QStringLiteral("A/x"), 2}, {QStringLiteral("A/y"), 1}, {QStringLiteral("C/new"), 3}};
    QCOMPARE(readSettingsFile(settingsFile()), expected);
    QCOMPARE(contentOf(*second), expected);
    // first picks up second's result on its next sync.
    first->sync();
    QCOMPARE(contentOf(*first), expected);

    // Closing a store without changes of its own leaves the other's change.
    second->setValue(QStringLiteral("C"), QStringLiteral("new"), 4);
    // Destruction saves second's pending C/new = 4 as a sync would.
    second.reset();
    first.reset();
    expected.insert(QStringLiteral("C/new"), 4);
    QCOMPARE(readSettingsFile(settingsFile()), expected);
}

void tst_FileSettings::twoProcessesKeepEachOthersChanges() {
    // A helper program built next to this test; its arguments are the directory, a group, a key
    // and a value.
    const QString peer = QCoreApplication::applicationDirPath() + QStringLiteral("/settings_save_peer");
    QVERIFY2(QFileInfo(peer).isExecutable(), qPrintable(peer));
    auto mine = createStore(m_directory->path());
    mine->setValue(QStringLiteral("Mine"), QStringLiteral("k"), QStringLiteral("a"));
    mine->sync();
    QProcess process;
    process.start(peer,
                  {m_directory->path(), QStringLiteral("Peer"), QStringLiteral("k"), QStringLiteral("b")});
    QVERIFY2(process.waitForStarted(), qPrintable(process.errorString()));
    QVERIFY2(process.waitForReadyRead(30000), qPrintable(process.errorString()));
    // The peer prints 'loaded' after reading the file, then waits for 'go' on its input before it
    // saves.
    QCOMPARE(process.readLine(), QByteArray("loaded\n"));
    // Changed after the peer has read the file, saved before the peer saves.
    mine->setValue(QStringLiteral("Mine"), QStringLiteral("k2"), QStringLiteral("c"));
    mine->sync();
    process.write("go\n");
    QVERIFY2(process.waitForFinished(30000), qPrintable(process.errorString()));
    QCOMPARE(process.exitCode(), 0);
    // The peer reports 'saved' and exits 0; its save has to merge Mine/k2, which it never read,
    // with its own Peer/k.
    QCOMPARE(process.readAllStandardOutput(), QByteArray("saved\n"));
    const SettingsMap expected{{QStringLiteral("Mine/k"), QStringLiteral("a")},
                               {QStringLiteral("Mine/k2"), QStringLiteral("c")},
                               {QStringLiteral("Peer/k"), QStringLiteral("b")}};
    QCOMPARE(readSettingsFile(settingsFile()), expected);
    // mine has nothing pending, so closing it leaves the peer's key in place.
    mine.reset();
    QCOMPARE(readSettingsFile(settingsFile()), expected);
}

void tst_FileSettings::permissionsOfNewAndExistingFiles() {
    // The bits checked: owner read and write, group read and other read.
    const QFileDevice::Permissions added =
        QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ReadGroup | QFileDevice::ReadOther;
    {
        auto settings = createStore(m_directory->path());
        settings->setValue(QString(), QStringLiteral("k"), 1);
        settings->sync();
        // A new file gets at least these bits.
        QCOMPARE(QFile::permissions(settingsFile()) & added, added);
        // Narrows the existing file to owner-only access.
        QVERIFY(QFile::setPermissions(settingsFile(), QFileDevice::ReadOwner | QFileDevice::WriteOwner |
                                                          QFileDevice::ReadUser | QFileDevice::WriteUser));
    }
    auto settings = createStore(m_directory->path());
    settings->setValue(QString(), QStringLiteral("k"), 2);
    settings->sync();
    // The save replaces the file but keeps the narrower permissions instead of those a new file
    // gets.
    QCOMPARE(QFile::permissions(settingsFile()) & added, QFileDevice::ReadOwner | QFileDevice::WriteOwner);
}

void tst_FileSettings::inputFileVersion() {
    // QUORIX_TEST_DEFAULT_SETTINGS is a path given by the build; the replace below relies on its
    // root element reading <Settings version="1.0">.
    QVERIFY(QFile::copy(QStringLiteral(QUORIX_TEST_DEFAULT_SETTINGS), settingsFile()));
    QByteArray bytes =
        bytesOf(settingsFile()).replace("<Settings version=\"1.0\">", "<Settings version=\"2.7\">");
    QFile file(settingsFile());
    QVERIFY(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
    file.write(bytes);
    file.close();
    auto settings = createStore(m_directory->path());
    int major = 0;
    int minor = 0;
    // Reports the version read from the file: 2.7 gives major 2 and minor 7.
    settings->inputFileVersion(major, minor);
    QCOMPARE(major, 2);
    QCOMPARE(minor, 7);
    // Overwrites both arguments with the version the store writes, 1.0 as checked.
    QuorixSettings::writeFileVersion(major, minor);
    QCOMPARE(major, 1);
    QCOMPARE(minor, 0);
}

void tst_FileSettings::unreadableFileIsKeptAside_data() {
    QTest::addColumn<int>("earlierBackups");
    QTest::addColumn<QByteArray>("broken");
    // An empty content column means the test builds a truncated valid file itself.
    QTest::newRow("first backup") << 0 << QByteArray();
    // Three unreadable files in a row, so the later backups find the first backup name already
    // taken.
    QTest::newRow("backup name taken") << 2 << QByteArray();
    // Well-formed, but one level too deep.
    QTest::newRow("nested too deep") << 0 << nestedTooDeep();
}

void tst_FileSettings::unreadableFileIsKeptAside() {
    QFETCH(int, earlierBackups);
    QFETCH(QByteArray, broken);
    // Half of a valid file is no longer complete XML.
    if (broken.isEmpty()) {
        const SettingsMap original{{QStringLiteral("A/x"), 1}, {QStringLiteral("B"), QStringLiteral("text")}};
        QVERIFY(writeSettingsFile(settingsFile(), original));
        broken = bytesOf(settingsFile());
        broken.truncate(broken.size() / 2);
    }
    // Runs earlierBackups + 1 times, each time putting the same broken file in place and opening a
    // new store on it.
    for (int i = 0; i <= earlierBackups; ++i) {
        QFile file(settingsFile());
        QVERIFY(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
        file.write(broken);
        file.close();
        // The store emits a Qt warning with no fixed text; any non-empty message is accepted.
        QTest::ignoreMessage(QtWarningMsg, QRegularExpression(QStringLiteral(".+")));
        auto settings = createStore(m_directory->path());
        QVERIFY(settings);
        // Unreadable content gives a store with FormatError and no keys, not a missing store.
        QCOMPARE(settings->status(), QSettings::FormatError);
        QVERIFY(settings->allKeys().isEmpty());
        const QString backup = settings->recoveredFileName();
        QVERIFY2(backup.startsWith(settingsFile() + QStringLiteral(".unreadable-")), qPrintable(backup));
        QCOMPARE(bytesOf(backup), broken);
        // The broken file was moved aside, not copied.
        QVERIFY(!QFile::exists(settingsFile()));
        if (i == earlierBackups) {
            // Within one second the second and third backups are numbered.
            const QStringList backups =
                QDir(m_directory->path()).entryList({QStringLiteral("ORVA.xml.unreadable-*")}, QDir::Files);
            // One backup per iteration, none overwritten.
            QCOMPARE(backups.size(), earlierBackups + 1);
            settings->setValue(QStringLiteral("A"), QStringLiteral("x"), 2);
            // After recovery the store saves normally into a new ORVA.xml holding only its own
            // change.
            settings->sync();
            QCOMPARE(settings->status(), QSettings::NoError);
            QCOMPARE(readSettingsFile(settingsFile()), (SettingsMap{{QStringLiteral("A/x"), 2}}));
        }
    }
}

void tst_FileSettings::failedRenameLeavesTheFileUnwritten() {
    // Truncated XML, unreadable like the broken files above.
    const QByteArray broken = "<Settings version=\"1.0\"><A><x type=\"Int\">1";
    QFile file(settingsFile());
    QVERIFY(file.open(QIODevice::WriteOnly));
    file.write(broken);
    file.close();
    // Makes the rename that would keep the file aside fail.
    FileSettings::setRenameFailsForTesting(true);
    QTest::ignoreMessage(QtWarningMsg, QRegularExpression(QStringLiteral(".+")));
    auto settings = createStore(m_directory->path());
    QCOMPARE(settings->status(), QSettings::FormatError);
    // Nothing was kept aside, so there is no recovered name.
    QVERIFY(settings->recoveredFileName().isEmpty());
    settings->setValue(QStringLiteral("A"), QStringLiteral("x"), 2);
    // Every sync fails with AccessError: a file that couldn't be kept aside is not overwritten.
    for (int i = 0; i < 3; ++i) {
        settings->sync();
        QCOMPARE(settings->status(), QSettings::AccessError);
    }
    settings.reset();
    QCOMPARE(bytesOf(settingsFile()), broken);
    // Three failed syncs and the destruction still give one log line.
    QCOMPARE(m_log->countOn(fileLogger.toStdString()), 1);
    QVERIFY2(m_log->contains("ERROR", fileLogger.toStdString(),
                             "settings file \"" + settingsFile().toStdString() +
                                 "\" could not be read nor kept aside - it is not written"),
             m_log->dump().c_str());
}

void tst_FileSettings::emptyFileIsAnEmptyStore() {
    // A defaults file beside the store's file.
    QVERIFY(QFile::copy(QStringLiteral(QUORIX_TEST_DEFAULT_SETTINGS),
                        m_directory->filePath(QStringLiteral("ORVA_Default_Settings.xml"))));
    QFile file(settingsFile());
    QVERIFY(file.open(QIODevice::WriteOnly));
    // Zero bytes count as no settings, not as an unreadable file, so nothing is kept aside.
    file.close();
    auto settings = createStore(m_directory->path());
    QCOMPARE(settings->status(), QSettings::NoError);
    QVERIFY(settings->recoveredFileName().isEmpty());
    // The shipped defaults are imported into it.
    QCOMPARE(settings->allKeys(), (QStringList{"LanguageId", "LogConfigurationPath"}));
}

void tst_FileSettings::directoryInPlaceOfTheFile() {
    // A directory with content where the settings file should be.
    QVERIFY(QDir(m_directory->path()).mkpath(QStringLiteral("ORVA.xml/inside")));
    auto settings = createStore(m_directory->path());
    QVERIFY(settings);
    // Creation still returns a store, with AccessError.
    QCOMPARE(settings->status(), QSettings::AccessError);
    settings->setValue(QString(), QStringLiteral("k"), 1);
    settings->sync();
    QCOMPARE(settings->status(), QSettings::AccessError);
    settings.reset();
    QVERIFY(QFileInfo(settingsFile()).isDir());
    QCOMPARE(QDir(settingsFile()).entryList(QDir::AllEntries | QDir::NoDotAndDotDot),
             QStringList{QStringLiteral("inside")});
    // Nothing else appears in the folder, not even a hidden temporary file of a save.
    QCOMPARE(QDir(m_directory->path()).entryList(QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden),
             QStringList{QStringLiteral("ORVA.xml")});
    // Creation and the failed sync together give one log line.
    QCOMPARE(m_log->countOn(fileLogger.toStdString()), 1);
}

void tst_FileSettings::irregularFileIsNeverWritten_data() {
    QTest::addColumn<bool>("link");
    QTest::addColumn<bool>("afterStart");
    // A FIFO at the settings path; a symlink there to a FIFO elsewhere; a store that has already
    // saved a regular file, which is then replaced by such a link.
    QTest::newRow("FIFO") << false << false;
    QTest::newRow("link to a FIFO") << true << false;
    QTest::newRow("replaced by a link to a FIFO") << true << true;
}

// A FIFO stands in for a device node such as /dev/null: read as empty, it would be replaced on saving.
void tst_FileSettings::irregularFileIsNeverWritten() {
    QFETCH(bool, link);
    QFETCH(bool, afterStart);
    QTemporaryDir elsewhere;
    QVERIFY(elsewhere.isValid());
    // With link, the FIFO lives in another directory and only the link sits at the settings path.
    const QString fifo = link ? elsewhere.filePath(QStringLiteral("fifo")) : settingsFile();
    std::unique_ptr<QuorixSettings> settings;
    // The store reads and writes a regular file before the path changes under it.
    if (afterStart) {
        settings = createStore(m_directory->path());
        settings->setValue(QString(), QStringLiteral("k"), 1);
        settings->sync();
        QVERIFY(QFile::remove(settingsFile()));
    }
    QCOMPARE(::mkfifo(QFile::encodeName(fifo).constData(), 0600), 0);
    if (link)
        QVERIFY(QFile::link(fifo, settingsFile()));
    if (!settings)
        settings = createStore(m_directory->path());
    QVERIFY(settings);
    settings->setValue(QString(), QStringLiteral("k"), 2);
    settings->sync();
    // The sync is refused with AccessError and the exact message below.
    QCOMPARE(settings->status(), QSettings::AccessError);
    const QString error =
        QStringLiteral("settings file \"%1\" is not a regular file - it is not written").arg(settingsFile());
    QCOMPARE(settings->errorString(), error);
    settings.reset();
    // Still a FIFO: no regular file was put in its place.
    QVERIFY(isFifo(fifo));
    QCOMPARE(QFileInfo(settingsFile()).isSymLink(), link);
    // QDir::System also lists special files, so a FIFO or socket left behind would show; only
    // ORVA.xml, the FIFO or the link, is there.
    QCOMPARE(QDir(m_directory->path())
                 .entryList(QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden | QDir::System),
             QStringList{QStringLiteral("ORVA.xml")});
    // One log line even when the store was created and synced more than once.
    QCOMPARE(m_log->countOn(fileLogger.toStdString()), 1);
    QVERIFY2(m_log->contains("ERROR", fileLogger.toStdString(), error.toStdString()), m_log->dump().c_str());
}

// Saves killed midway leave "ORVA.xml.XXXXXX"; those older than the file are removed at start.
void tst_FileSettings::leftoversOfInterruptedSavesAreRemoved() {
    const QDateTime now = QDateTime::currentDateTime();
    QVERIFY(writeSettingsFile(settingsFile(), {{QStringLiteral("k"), 1}}));
    // Rewritten with the same bytes to set the file's modification time to now.
    QVERIFY(writeFile(settingsFile(), bytesOf(settingsFile()), now));
    const QDir directory(m_directory->path());
    const QDateTime before = now.addSecs(-60);
    // The two real leftovers: six-letter suffixes, a minute older than ORVA.xml; only these are
    // removed.
    QVERIFY(writeFile(directory.filePath(QStringLiteral("ORVA.xml.AbCdEf")), "<?xml", before));
    QVERIFY(writeFile(directory.filePath(QStringLiteral("ORVA.xml.zyxwvu")), "<?xml", before));
    // Another writer's save in progress, names that are no leftovers, another store's leftover.
    const QStringList kept{"ORVA.xml",         "ORVA.xml.Ab1dEf", "ORVA.xml.AbCdEfG",
                           "ORVA.xml.GhIjKl",  "ORVA.xml.dist",   "ORVA.xml.unreadable-20260101-000000",
                           "ORVA_x.xml.AbCdEf"};
    // mid(1) skips ORVA.xml, which already exists; GhIjKl is made a minute newer than ORVA.xml.
    for (const QString& name : kept.mid(1))
        QVERIFY(writeFile(directory.filePath(name), "<?xml",
                          name == QLatin1String("ORVA.xml.GhIjKl") ? now.addSecs(60) : before));
    auto settings = createStore(m_directory->path());
    // The settings file itself is read as usual.
    QCOMPARE(settings->value(QString(), QStringLiteral("k")), QVariant(1));
    QCOMPARE(directory.entryList(QDir::Files | QDir::Hidden, QDir::Name), kept);
    QVERIFY2(m_log->contains("INFO", fileLogger.toStdString(),
                             "settings file \"" + settingsFile().toStdString() +
                                 "\": removed 2 leftover file(s) of interrupted saves"),
             m_log->dump().c_str());
}

void tst_FileSettings::failedSaveLeavesThePreviousFile() {
    auto settings = createStore(m_directory->path());
    settings->setValue(QString(), QStringLiteral("k"), 1);
    settings->sync();
    const QByteArray saved = bytesOf(settingsFile());
    // Saving needs a new file beside the old one; a full or read-only folder refuses it the same way.
    QVERIFY(QFile::rename(m_directory->path(), m_directory->path() + QStringLiteral(".moved")));
    // With the folder moved away, this change can't be saved.
    settings->setValue(QString(), QStringLiteral("k"), 2);
    settings->sync();
    QCOMPARE(settings->status(), QSettings::AccessError);
    QVERIFY(QFile::rename(m_directory->path() + QStringLiteral(".moved"), m_directory->path()));
    // The failed save left the earlier file as it was.
    QCOMPARE(bytesOf(settingsFile()), saved);
    settings->sync();
    // The change that failed before is still pending and is saved once the folder is back.
    QCOMPARE(settings->status(), QSettings::NoError);
    QCOMPARE(readSettingsFile(settingsFile()), (SettingsMap{{QStringLiteral("k"), 2}}));
}

void tst_FileSettings::imports_data() {
    QTest::addColumn<SettingsMap>("existing");
    QTest::addColumn<SettingsMap>("dist");
    QTest::addColumn<SettingsMap>("defaults");
    QTest::addColumn<SettingsMap>("native");
    QTest::addColumn<QString>("mode");
    QTest::addColumn<SettingsMap>("expected");

    const SettingsMap mine{{QStringLiteral("Mine/k"), 1}};
    const SettingsMap dist{{QStringLiteral("Dist/k"), 2}};
    const SettingsMap defaults{{QStringLiteral("LanguageId"), QStringLiteral("de_de")}};
    // Native keys as another program stores them.
    const SettingsMap native{{QStringLiteral("Page1/5/x"), QStringLiteral("five")},
                             {QStringLiteral("Page1/5/deeper/y"), QStringLiteral("dropped level")},
                             {QStringLiteral("Page2/first/z"), QStringLiteral("kept")},
                             {QStringLiteral("Top"), QStringLiteral("top")}};
    // The import's result: a numbered group below Page1 becomes 'View' plus the number, the level
    // below it is dropped so y moves up to Page1/View5, and other keys stay as they are.
    const SettingsMap imported{{QStringLiteral("Page1/View5/x"), QStringLiteral("five")},
                               {QStringLiteral("Page1/View5/y"), QStringLiteral("dropped level")},
                               {QStringLiteral("Page2/first/z"), QStringLiteral("kept")},
                               {QStringLiteral("Top"), QStringLiteral("top")}};
    const SettingsMap none;

    // Without a mode a new store takes ORVA.xml.dist before the defaults file and imports nothing.
    QTest::newRow("new store: dist") << none << dist << defaults << native << "" << dist;
    QTest::newRow("new store: defaults") << none << none << defaults << native << "" << defaults;
    // Without a mode an existing store is left alone.
    QTest::newRow("existing store kept") << mine << dist << defaults << native << "" << mine;
    // default mode replaces an existing store with dist, else with defaults, and keeps the store
    // when neither file exists.
    QTest::newRow("force default: dist") << mine << dist << defaults << none << "default" << dist;
    QTest::newRow("force default: defaults") << mine << none << defaults << none << "default" << defaults;
    QTest::newRow("force default, no source: kept") << mine << none << none << none << "default" << mine;
    // auto imports native settings only into a new store; force imports even over an existing one.
    QTest::newRow("auto import into a new store") << none << dist << defaults << native << "auto" << imported;
    QTest::newRow("auto import, store not empty") << mine << dist << defaults << native << "auto" << mine;
    QTest::newRow("force import") << mine << dist << defaults << native << "force" << imported;
    // With no native settings, auto and force fall back to the defaults file, or keep the store
    // when there is none.
    QTest::newRow("force import, empty source: defaults")
        << mine << none << defaults << none << "force" << defaults;
    QTest::newRow("force import, empty source, no defaults: kept")
        << mine << none << none << none << "force" << mine;
    QTest::newRow("auto import, empty source: defaults")
        << none << none << defaults << none << "auto" << defaults;
}

void tst_FileSettings::imports() {
    QFETCH(SettingsMap, existing);
    QFETCH(SettingsMap, dist);
    QFETCH(SettingsMap, defaults);
    QFETCH(SettingsMap, native);
    QFETCH(QString, mode);
    QFETCH(SettingsMap, expected);

    const QDir directory(m_directory->path());
    // Only non-empty maps are written, so an empty column means that file is absent.
    if (!existing.isEmpty())
        QVERIFY(writeSettingsFile(settingsFile(), existing));
    if (!dist.isEmpty())
        QVERIFY(writeSettingsFile(directory.filePath(QStringLiteral("ORVA.xml.dist")), dist));
    if (!defaults.isEmpty())
        QVERIFY(writeSettingsFile(directory.filePath(QStringLiteral("ORVA_Default_Settings.xml")), defaults));
    {
        // In its own scope, so this QSettings writes its values out when destroyed, before the
        // store is created.
        QSettings source(QStringLiteral("Quorix"), QStringLiteral("QX5200"));
        for (auto entry = native.cbegin(); entry != native.cend(); ++entry)
            source.setValue(entry.key(), entry.value());
    }
    // Bytes and modification time of each file before the store exists, to show afterwards that
    // none was touched.
    QMap<QString, QPair<QByteArray, QDateTime>> sources;
    for (const QString& name : directory.entryList(QDir::Files | QDir::Hidden))
        sources.insert(
            name, {bytesOf(directory.filePath(name)), QFileInfo(directory.filePath(name)).lastModified()});

    // These static setters affect the next store created; an empty mode sets none.
    if (mode == QLatin1String("auto"))
        QuorixSettings::setAutoImport(QStringLiteral("Quorix"), QStringLiteral("QX5200"));
    else if (mode == QLatin1String("force"))
        QuorixSettings::setForceImport(QStringLiteral("Quorix"), QStringLiteral("QX5200"));
    else if (mode == QLatin1String("default"))
        QuorixSettings::setForceDefault();
    // auto or force with no native settings gives exactly this warning.
    if (native.isEmpty() && !mode.isEmpty() && mode != QLatin1String("default"))
        QTest::ignoreMessage(QtWarningMsg,
                             "No settings to import from Quorix/QX5200 - importing default settings");
    auto settings = createStore(m_directory->path());
    QVERIFY(settings);
    QCOMPARE(contentOf(*settings), expected);
    // When the content stays as it was the file need not be rewritten, so it is checked only when
    // it changed.
    if (expected != existing)
        QCOMPARE(readSettingsFile(settingsFile()), expected);

    // Sources are never written and no file is created besides the store's own.
    sources.remove(QStringLiteral("ORVA.xml"));
    // ORVA.xml was taken out of the map because it may have been rewritten; every other file must
    // match.
    for (auto source = sources.cbegin(); source != sources.cend(); ++source) {
        QCOMPARE(bytesOf(directory.filePath(source.key())), source.value().first);
        QCOMPARE(QFileInfo(directory.filePath(source.key())).lastModified(), source.value().second);
    }
    QStringList files = sources.keys();
    if (QFile::exists(settingsFile()))
        files.append(QStringLiteral("ORVA.xml"));
    files.sort();
    // The listing must be exactly the sources plus ORVA.xml, if it exists.
    QCOMPARE(directory.entryList(QDir::Files | QDir::Hidden, QDir::Name), files);
    QSettings source(QStringLiteral("Quorix"), QStringLiteral("QX5200"));
    // Importing reads the native settings without removing any.
    QCOMPARE(source.allKeys().size(), native.size());

    // The flags are cleared by the creation: the next store keeps what it holds.
    settings->setValue(QString(), QStringLiteral("added"), 1);
    // Destruction saves 'added'; the next store, created with no flag set, reads it back alongside
    // expected.
    settings.reset();
    expected.insert(QStringLiteral("added"), 1);
    QCOMPARE(contentOf(*createStore(m_directory->path())), expected);
}

void tst_FileSettings::fontNeedsAGuiApplication() {
    // One Font and one Int element; a Font value can't be built under a QCoreApplication.
    QByteArray bytes("<Settings version=\"1.0\"><f type=\"Font\">Sans,11,-1,5,700,0,0,0,0,0</f>"
                     "<n type=\"Int\">3</n></Settings>");
    QBuffer buffer(&bytes);
    QVERIFY(buffer.open(QIODevice::ReadOnly));
    SettingsMap map;
    QTest::ignoreMessage(QtWarningMsg, "Reading Font settings value needs a GUI application");
    // Reading still succeeds: the Font key is kept with an invalid value and the Int value is
    // read.
    QVERIFY(QuorixSettings::readXmlSettings(buffer, map));
    QCOMPARE(map.keys(), (QStringList{"f", "n"}));
    QVERIFY(!map.value(QStringLiteral("f")).isValid());
}

// Runs under a QCoreApplication, hence the Font case; applicationDirPath locates the
// settings_save_peer helper.
QTEST_GUILESS_MAIN(tst_FileSettings)
#include "tst_filesettings.moc"
