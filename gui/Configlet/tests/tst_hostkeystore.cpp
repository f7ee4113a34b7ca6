/*
 * Checks the store that pins SSH host keys: a text file with one "identity algorithm fingerprint"
 * line per pin, where identities are "mac:" or "ip:" strings. check() sorts an offered key into
 * first contact, verified, changed or unreadable and records new pins. accept() replaces a pin
 * with the key the operator was shown, and forget() removes one. Every test uses the same file
 * path under a "keys" folder that init deletes, and log lines are captured in memory for
 * comparison.
 */
#include "configlet/ssh/HostKeyStore.h"

#include "testsupport/MemoryAppender.h"

#include <QDir>
#include <QFile>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QTest>

using quorix::Configlet::HostKeyStore;
using Verdict = HostKeyStore::Verdict;

namespace {

// The lower-case form that macIdentity gives for the upper-case address, as initTestCase checks.
const QString mac = QStringLiteral("mac:00:1b:2c:3d:4e:5f");
const QString ip = QStringLiteral("ip:127.0.0.5");
// Two different fingerprints, so an old pin and a new one can be told apart in the file.
const QString oldKey = QStringLiteral("SHA256:oldoldoldoldoldoldoldoldoldoldoldoldoldoldo");
const QString newKey = QStringLiteral("SHA256:newnewnewnewnewnewnewnewnewnewnewnewnewnewn");
const char* const loggerName = "quorix.Configlet.HostKeyStore";

// "<missing>" cannot equal any expected contents, so a missing file fails the comparison even
// against an empty expectation.
QByteArray contentsOf(const QString& path) {
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray("<missing>");
}

bool writeFile(const QString& path, const QByteArray& bytes) {
    QFile file(path);
    return file.open(QIODevice::WriteOnly) && file.write(bytes) == bytes.size();
}

} // namespace

class tst_HostKeyStore : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void initTestCase();
    void init();
    void check_data();
    void check();
    void unreadableStoreRefuses();
    void operatorAcceptsExactlyTheShownKey();
    void forget();

private:
    // init removes the "keys" folder; tests that do not create it rely on the store to make the
    // folder when it writes.
    QString storePath() const { return m_dir.filePath(QStringLiteral("keys/unit-host-keys")); }

    quorix::testsupport::MemoryAppenderPtr m_log;
    QTemporaryDir m_dir;
};

void tst_HostKeyStore::initTestCase() {
    // Redirects QStandardPaths to test locations, so defaultPath is worked out without the user's
    // own data folders.
    QStandardPaths::setTestModeEnabled(true);
    m_log = quorix::testsupport::configureQuietLogging();
    QVERIFY2(m_dir.isValid(), qPrintable(m_dir.errorString()));
    QVERIFY(HostKeyStore::defaultPath().endsWith(QLatin1String("/quorix/unit-host-keys")));
    QCOMPARE(HostKeyStore::macIdentity(QStringLiteral("00:1B:2C:3D:4E:5F")), mac);
}

void tst_HostKeyStore::init() {
    m_log->clear();
    QDir(m_dir.filePath(QStringLiteral("keys"))).removeRecursively();
}

void tst_HostKeyStore::check_data() {
    QTest::addColumn<QByteArray>("before"); // null: no file
    QTest::addColumn<QString>("identity");
    QTest::addColumn<int>("verdict");
    QTest::addColumn<QString>("known");
    QTest::addColumn<QByteArray>("after");
    QTest::addColumn<QString>("level");
    QTest::addColumn<QString>("line");

    // "pinned" holds the old key, and "recorded" holds the new one in the form check writes it.
    const QByteArray pinned = (mac + " ssh-ed25519 " + oldKey + "\n").toUtf8();
    const QByteArray recorded = (mac + " ssh-ed25519 " + newKey + "\n").toUtf8();
    // With no file, the offered key is written as the first pin and logged at INFO.
    QTest::newRow("first contact") << QByteArray() << mac << int(Verdict::FirstContact) << QString()
                                   << recorded << "INFO"
                                   << "host key of " + mac + " recorded on first contact: ssh-ed25519 " +
                                          newKey;
    // The offered key equals the pin, so the file stays as it is and a DEBUG line confirms it.
    QTest::newRow("pinned key") << recorded << mac << int(Verdict::Verified) << newKey << recorded << "DEBUG"
                                << "host key of " + mac + " verified: " + newKey;
    // A key other than the pinned one leaves the file untouched.
    QTest::newRow("changed key") << pinned << mac << int(Verdict::Changed) << oldKey << pinned << QString()
                                 << QString();
    // pinned for the address as well: another key offered there later is a changed one
    QTest::newRow("address known under a MAC")
        << recorded << ip << int(Verdict::Verified) << QString()
        << recorded + (ip + " ssh-ed25519 " + newKey + "\n").toUtf8() << "INFO"
        << "host key of " + ip + " recorded as known for " + mac + ": ssh-ed25519 " + newKey;
    const QByteArray ipPinned = (ip + " ssh-rsa " + oldKey + "\n").toUtf8();
    // Pinned for the address with another algorithm and key, so the offered key counts as changed.
    QTest::newRow("address with another key")
        << ipPinned << ip << int(Verdict::Changed) << oldKey << ipPinned << QString() << QString();
    const QByteArray odd = "# pinned by hand\nnot a host key entry\n\n";
    // Lines it does not understand stay in the file ahead of the new pin and are warned about.
    QTest::newRow("malformed lines kept")
        << odd << mac << int(Verdict::FirstContact) << QString() << odd + recorded << "WARN"
        << "host key store " + QDir(m_dir.path()).filePath("keys/unit-host-keys") +
               ": line not understood, kept as it is: not a host key entry";
}

void tst_HostKeyStore::check() {
    QFETCH(QByteArray, before);
    QFETCH(QString, identity);
    QFETCH(int, verdict);
    QFETCH(QString, known);
    QFETCH(QByteArray, after);
    QFETCH(QString, level);
    QFETCH(QString, line);
    QVERIFY(QDir().mkpath(m_dir.filePath(QStringLiteral("keys"))));
    if (!before.isNull())
        QVERIFY(writeFile(storePath(), before));
    HostKeyStore store(storePath());

    // Every row offers newKey with ssh-ed25519.
    const HostKeyStore::CheckResult result = store.check(identity, QStringLiteral("ssh-ed25519"), newKey);
    QCOMPARE(int(result.verdict), verdict);
    QCOMPARE(result.knownFingerprint, known);
    QCOMPARE(contentsOf(storePath()), after);
    if (!level.isEmpty())
        QVERIFY2(m_log->contains(level.toStdString(), loggerName, line.toStdString()), m_log->dump().c_str());
    // The & 0x0fff mask drops the Owner flags, so the comparison asks for read and write for the
    // user and nothing for group or others.
    if (verdict == int(Verdict::FirstContact)) // mode 0600
        QCOMPARE(QFile::permissions(storePath()) & 0x0fff, QFile::ReadUser | QFile::WriteUser);
    // A second look reads the file again and warns about nothing twice.
    store.check(identity, QStringLiteral("ssh-ed25519"), newKey);
    // For rows whose line is INFO or DEBUG, the same text must not appear as a WARN either.
    QCOMPARE(m_log->count("WARN", loggerName, line.toStdString()), level == QLatin1String("WARN") ? 1 : 0);
}

void tst_HostKeyStore::unreadableStoreRefuses() {
    // A folder where the file belongs cannot be read, even by root.
    QVERIFY(QDir().mkpath(storePath()));
    // The store path is a directory, so reading fails and the verdict is Unreadable with the path
    // in the error text.
    HostKeyStore store(storePath());
    const HostKeyStore::CheckResult result = store.check(mac, QStringLiteral("ssh-ed25519"), newKey);
    QCOMPARE(result.verdict, Verdict::Unreadable);
    QVERIFY2(result.errorString.startsWith("host key store " + storePath() + " cannot be read: "),
             qPrintable(result.errorString));
    // accept refuses as well, so nothing is written in place of the folder.
    QVERIFY(!store.accept(mac, newKey));
}

void tst_HostKeyStore::operatorAcceptsExactlyTheShownKey() {
    HostKeyStore store(storePath());
    // The first check pins oldKey with ssh-ed25519; the second offers another algorithm and key
    // and is Changed.
    QCOMPARE(store.check(mac, QStringLiteral("ssh-ed25519"), oldKey).verdict, Verdict::FirstContact);
    QCOMPARE(store.check(mac, QStringLiteral("ssh-rsa"), newKey).verdict, Verdict::Changed);

    // Accepting what was shown pins that key with its algorithm, not whatever the unit offers next.
    QString error;
    QVERIFY2(store.accept(mac, newKey, &error), qPrintable(error));
    QVERIFY(m_log->contains(
        "INFO", loggerName,
        ("host key of " + mac + " replaced by the operator: " + newKey + " (was " + oldKey + ")")
            .toStdString()));
    // The file now holds the shown algorithm, ssh-rsa, with newKey, not the ed25519 of the first
    // pin.
    QCOMPARE(contentsOf(storePath()), (mac + " ssh-rsa " + newKey + "\n").toUtf8());
    QCOMPARE(store.check(mac, QStringLiteral("ssh-rsa"), newKey).verdict, Verdict::Verified);
    QCOMPARE(store.check(mac, QStringLiteral("ssh-ed25519"), oldKey).verdict, Verdict::Changed);
    // An invalid fingerprint is refused, and the pin stays newKey.
    QVERIFY(!store.accept(mac, QStringLiteral("not a fingerprint"), &error));
    QCOMPARE(store.knownFingerprint(mac), newKey);
}

void tst_HostKeyStore::forget() {
    HostKeyStore store(storePath());
    // Pins mac with oldKey and ip with newKey, so the file has two lines before the forget.
    store.check(mac, QStringLiteral("ssh-ed25519"), oldKey);
    store.check(ip, QStringLiteral("ssh-ed25519"), newKey);
    QString error;
    QVERIFY2(store.forget(mac, &error), qPrintable(error));
    // A second forget of the same identity reports failure.
    QVERIFY(!store.forget(mac, &error));
    QCOMPARE(contentsOf(storePath()), (ip + " ssh-ed25519 " + newKey + "\n").toUtf8());
    // With the pin gone, the next key for mac is a first contact again.
    QCOMPARE(store.check(mac, QStringLiteral("ssh-ed25519"), newKey).verdict, Verdict::FirstContact);
}

QTEST_GUILESS_MAIN(tst_HostKeyStore)
#include "tst_hostkeystore.moc"
