/*
 * Tests two classes. CryptoHasher digests data with a chosen algorithm and an optional salt
 * selected by a cellar number. RightsManagerCryptoHelper keeps password digests for levels 1 to 3
 * and moves them in and out of a hex profile. A profile is one algorithm code byte followed by
 * three digests, and recordOf builds such records with filler digests. checkProfile switches the
 * helper's algorithm as a side effect, and a later loadProfile of another algorithm's record only
 * succeeds because of that switch.
 */
#include "cryptography/CryptoHasher.h"
#include "cryptography/RightsManagerCryptoHelper.h"

#include <QtTest>

using quorix::Application::cryptography::CryptoHasher;
using quorix::Application::cryptography::RightsManagerCryptoHelper;

namespace {

// Builds a hex record from one code byte and a number of digests of digestLength bytes each, with
// digest i filled with 0x11 * (i + 1). For example, recordOf(7, 3, 32) gives "07" followed by 64
// each of "11", "22" and "33", 194 characters in all.
QString recordOf(int code, int digests, int digestLength) {
    QByteArray bytes(1, char(code));
    for (int i = 0; i < digests; ++i)
        bytes.append(QByteArray(digestLength, char(0x11 * (i + 1))));
    return QString::fromLatin1(bytes.toHex());
}

// Toggles the case of the character at each given index, so flippedAt("ABC", {1}) is "AbC". Every
// index must lie inside name.
QString flippedAt(QString name, std::initializer_list<int> positions) {
    for (const int position : positions)
        name[position] =
            name.at(position).isUpper() ? name.at(position).toLower() : name.at(position).toUpper();
    return name;
}

} // namespace

class tst_CryptoHasher : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void digestOfAbc_data();
    void digestOfAbc();
    void goldenSalts_data();
    void goldenSalts();
    void saltedDigestIsDigestOfDataAndSalt();
    void unknownAlgorithmGivesNoDigest();
    void records_data();
    void records();
    void sha256RecordRoundTrip();
    void recordOfOtherAlgorithm();
    void levelSeal();
    void unsaltedStoredDigestAccepted();
    void defaultListFromResource();
    void defaultListMinimumSize_data();
    void defaultListMinimumSize();
    void randomFallbackRefusesEmptyPasswords();
    void helpersKeepTheirOwnPasswords();
};

void tst_CryptoHasher::digestOfAbc_data() {
    QTest::addColumn<int>("algorithm");
    QTest::addColumn<QString>("digest");
    QTest::newRow("Md4") << int(CryptoHasher::Md4) << "a448017aaf21d8525fc10ae87aa6729d";
    QTest::newRow("Md5") << int(CryptoHasher::Md5) << "900150983cd24fb0d6963f7d28e17f72";
    QTest::newRow("Sha1") << int(CryptoHasher::Sha1) << "a9993e364706816aba3e25717850c26c9cd0d89d";
    QTest::newRow("Sha256") << int(CryptoHasher::Sha256)
                            << "ba7816bf8f01cfea414140de5dae2223b00361a396177a9cb410ff61f20015ad";
}

void tst_CryptoHasher::digestOfAbc() {
    QFETCH(int, algorithm);
    QFETCH(QString, digest);
    // A cellar of 0 gives no salt, so each result is the plain digest of the data.
    CryptoHasher hasher(CryptoHasher::HashAlgorithm(algorithm), 0);
    hasher.setData(QStringLiteral("abc"));
    QCOMPARE(hasher.tosString(), digest);
    QCOMPARE(hasher.toBytes(), QByteArray::fromHex(digest.toLatin1()));
    // The three ways to give the data agree.
    hasher.setData(QByteArray("abc"));
    QCOMPARE(hasher.tosString(), digest);
    // The pointer-and-length form hashes only the first 3 bytes, so "abcdef" with 3 gives the same
    // digest as "abc".
    hasher.setData("abcdef", 3);
    QCOMPARE(hasher.tosString(), digest);
}

void tst_CryptoHasher::goldenSalts_data() {
    QTest::addColumn<int>("cellar");
    QTest::addColumn<QByteArray>("salt");
    QTest::newRow("0 no salt") << 0 << QByteArray();
    QTest::newRow("1") << 1 << QByteArray("23b2d875");
    QTest::newRow("2") << 2 << QByteArray("765b0ea4");
    // The first rotation of cellar 3 is by 0 bits.
    QTest::newRow("3 rotation by 0") << 3 << QByteArray("b61d48ec");
    // The sign of the cellar does not change the salt.
    QTest::newRow("-3 same as 3") << -3 << QByteArray("b61d48ec");
}

void tst_CryptoHasher::goldenSalts() {
    QFETCH(int, cellar);
    QFETCH(QByteArray, salt);
    QCOMPARE(CryptoHasher::salt(cellar), salt);
}

void tst_CryptoHasher::saltedDigestIsDigestOfDataAndSalt() {
    CryptoHasher salted(CryptoHasher::Sha1, 2);
    salted.setData(QStringLiteral("pässword"));
    CryptoHasher plain(CryptoHasher::Sha1, 0);
    // The salted digest equals the plain digest of the text's UTF-8 bytes with salt(2) appended;
    // the 'ä' makes the UTF-8 encoding matter.
    plain.setData(QStringLiteral("pässword").toUtf8() + QByteArray("765b0ea4"));
    QCOMPARE(salted.tosString(), plain.tosString());
    // Changing the cellar after setData changes the next digest without setting the data again.
    salted.setSaltCellar(0);
    QVERIFY(salted.tosString() != plain.tosString());
}

void tst_CryptoHasher::unknownAlgorithmGivesNoDigest() {
    // An algorithm value outside the named ones gives a null string and empty bytes instead of a
    // digest.
    CryptoHasher hasher(CryptoHasher::HashAlgorithm(4), 0);
    hasher.setData(QStringLiteral("abc"));
    QVERIFY(hasher.tosString().isNull());
    QVERIFY(hasher.toBytes().isEmpty());
}

void tst_CryptoHasher::records_data() {
    QTest::addColumn<QString>("profile");
    QTest::addColumn<bool>("valid");
    // A record is accepted only with a known code byte, exactly three whole digests of the
    // algorithm's length and valid hex. The Md4 row passes in a Sha256 helper because checkProfile
    // switches the algorithm before loadProfile runs.
    QTest::newRow("Sha256, three digests") << recordOf(7, 3, 32) << true;
    QTest::newRow("Md4, three digests") << recordOf(1, 3, 16) << true;
    QTest::newRow("first byte 0") << recordOf(0, 3, 32) << false;
    QTest::newRow("first byte 9") << recordOf(9, 3, 32) << false;
    QTest::newRow("fourth digest") << recordOf(7, 4, 32) << false;
    QTest::newRow("two digests") << recordOf(7, 2, 32) << false;
    QTest::newRow("digest cut short") << recordOf(7, 3, 32).chopped(2) << false;
    QTest::newRow("zz") << "zz" << false;
    QTest::newRow("empty") << "" << false;
    QTest::newRow("first byte only") << "07" << false;
}

void tst_CryptoHasher::records() {
    QFETCH(QString, profile);
    QFETCH(bool, valid);
    RightsManagerCryptoHelper helper(true, true);
    // The reset gives the helper a profile, so a rejected record can be shown to leave that
    // profile unchanged.
    helper.resetPasswords();
    const QVariant before = helper.encodeProfile();
    // checkProfile must run first, because it adopts the record's algorithm and loadProfile needs
    // that for records of another algorithm.
    QCOMPARE(helper.checkProfile(profile), valid);
    QCOMPARE(helper.loadProfile(profile), valid);
    // Encoding a loaded record gives back the same text, including lowercase hex.
    QCOMPARE(helper.encodeProfile().toString() == profile, valid);
    if (!valid)
        QCOMPARE(helper.encodeProfile(), before);
}

void tst_CryptoHasher::sha256RecordRoundTrip() {
    RightsManagerCryptoHelper helper(true, true);
    helper.resetPasswords();
    QVERIFY(helper.setPassword(1, QStringLiteral("one")));
    QVERIFY(helper.setPassword(3, QStringLiteral("three")));
    const QString profile = helper.encodeProfile().toString();
    // 194 = 2 hex characters for the code byte + 3 SHA-256 digests of 32 bytes at 2 characters
    // each.
    QCOMPARE(profile.size(), 194);
    QVERIFY(profile.startsWith(QLatin1String("07")));
    QCOMPARE(profile, profile.toLower());
    // profileDigestOf applied to the encoded text equals the digest the helper keeps of its own
    // profile.
    QCOMPARE(helper.profileDigestOf(profile), helper.profileDigest());

    RightsManagerCryptoHelper other(true, true);
    // A helper that has been neither reset nor loaded encodes an empty profile and has no profile
    // digest.
    QVERIFY(other.encodeProfile().toString().isEmpty());
    QVERIFY(other.profileDigest().isEmpty());
    QVERIFY(other.loadProfile(profile));
    QVERIFY(other.checkPassword(1, QStringLiteral("one")));
    // Level 2 was never set after the reset, so it still takes the empty password.
    QVERIFY(other.checkPassword(2, QString()));
    QVERIFY(other.checkPassword(3, QStringLiteral("three")));
    QVERIFY(!other.checkPassword(3, QString()));
    QVERIFY(other.checkDigest(QStringLiteral("floor"), other.digestOf(QStringLiteral("floor"))));
}

void tst_CryptoHasher::recordOfOtherAlgorithm() {
    RightsManagerCryptoHelper helper(true, true);
    helper.resetPasswords();
    const QString md5Record = recordOf(3, 3, 16);
    // Another algorithm's digests are only taken once the algorithm is adopted.
    QVERIFY(!helper.loadProfile(md5Record));
    QCOMPARE(helper.algorithm(), CryptoHasher::Sha256);
    // checkProfile accepts the record and switches the helper to Md5 as it does so.
    QVERIFY(helper.checkProfile(md5Record));
    QCOMPARE(helper.algorithm(), CryptoHasher::Md5);
    QVERIFY(helper.loadProfile(md5Record));
    QCOMPARE(helper.encodeProfile().toString(), md5Record);
    // Once Md5 is adopted, digestOf uses it too.
    QCOMPARE(helper.digestOf(QStringLiteral("abc")), QStringLiteral("900150983cd24fb0d6963f7d28e17f72"));
}

void tst_CryptoHasher::levelSeal() {
    RightsManagerCryptoHelper helper(true, true);
    const QString name = QStringLiteral("ADMINISTRATOR");
    // Each of 20 calls must give a seal that checks against the name.
    for (int round = 0; round < 20; ++round)
        QVERIFY(helper.checkLevelSeal(name, helper.levelSeal(name)));
    // A plain digest of the name also passes as a seal, and so does the digest of the name with
    // any single letter's case flipped.
    QVERIFY(helper.checkLevelSeal(name, helper.digestOf(name)));
    for (int position = 0; position < name.size(); ++position)
        QVERIFY2(helper.checkLevelSeal(name, helper.digestOf(flippedAt(name, {position}))), qPrintable(name));
    // Two flipped letters are refused, whether they are adjacent or far apart.
    QVERIFY(!helper.checkLevelSeal(name, helper.digestOf(flippedAt(name, {0, 1}))));
    QVERIFY(!helper.checkLevelSeal(name, helper.digestOf(flippedAt(name, {4, 12}))));
    QVERIFY(!helper.checkLevelSeal(QStringLiteral("EXPERT"), helper.digestOf(name)));
    // An empty name is refused even with its own digest.
    QVERIFY(!helper.checkLevelSeal(QString(), helper.digestOf(QString())));
}

void tst_CryptoHasher::unsaltedStoredDigestAccepted() {
    CryptoHasher unsalted(CryptoHasher::Sha256, 0);
    unsalted.setData(QStringLiteral("secret"));
    CryptoHasher empty(CryptoHasher::Sha256, 1);
    empty.setData(QString());
    // Builds a SHA-256 record by hand. Level 1 holds the digest of the empty password with cellar
    // 1, and levels 2 and 3 hold the unsalted digest of "secret".
    QByteArray record(1, char(7));
    record += empty.toBytes() + unsalted.toBytes() + unsalted.toBytes();
    RightsManagerCryptoHelper helper(true, true);
    QVERIFY(helper.loadProfile(QString::fromLatin1(record.toHex())));
    QVERIFY(helper.checkPassword(1, QString()));
    // An unsalted stored digest still matches the right password, and letter case still counts.
    QVERIFY(helper.checkPassword(2, QStringLiteral("secret")));
    QVERIFY(!helper.checkPassword(2, QStringLiteral("Secret")));
    QVERIFY(!helper.checkPassword(2, QString()));
}

void tst_CryptoHasher::defaultListFromResource() {
    // With the flags (true, false) the default list comes from the resource; entry 0 is empty and
    // entries 1 to 3 are the level passwords.
    RightsManagerCryptoHelper helper(true, false);
    const QStringList expected{QString(), QStringLiteral("OPERATOR7PASSWORD!ABC1"),
                               QStringLiteral("EXPERT7PASSWORD!ABCDE2"),
                               QStringLiteral("ADMIN7PASSWORD!ABCDEF3")};
    QCOMPARE(helper.defaultPasswords(), expected);
    helper.resetPasswords();
    for (int level = 1; level <= 3; ++level) {
        QVERIFY(helper.checkPassword(level, expected.at(level)));
        QVERIFY(!helper.checkPassword(level, QString()));
    }
    // The rights manager's flags never read the list.
    RightsManagerCryptoHelper withoutResource(true, true);
    // With (true, true) the list is four empty strings.
    QCOMPARE(withoutResource.defaultPasswords(), QStringList(4, QString()));
}

void tst_CryptoHasher::defaultListMinimumSize_data() {
    QTest::addColumn<QString>("path");
    QTest::addColumn<QStringList>("passwords");
    // A list file of 11 bytes is treated like a missing one and gives four empty strings, while 12
    // bytes is enough for the file to be read.
    QTest::newRow("11 bytes: fallback") << ":/lists/passwords-11.txt" << QStringList(4, QString());
    QTest::newRow("12 bytes: read") << ":/lists/passwords-12.txt" << QStringList{"", "AAA", "BB", "CCC"};
    QTest::newRow("missing: fallback") << ":/lists/none.txt" << QStringList(4, QString());
}

void tst_CryptoHasher::defaultListMinimumSize() {
    QFETCH(QString, path);
    QFETCH(QStringList, passwords);
    RightsManagerCryptoHelper helper(true, false);
    helper.setDefaultListPathForTesting(path);
    QCOMPARE(helper.defaultPasswords(), passwords);
}

void tst_CryptoHasher::randomFallbackRefusesEmptyPasswords() {
    // With (false, true) the helper makes its own defaults of 20 characters per level, each
    // between '0' and 'Z' in code order. That range also includes the punctuation between the
    // digits and the letters.
    RightsManagerCryptoHelper helper(false, true);
    const QStringList passwords = helper.defaultPasswords();
    QCOMPARE(passwords.size(), 4);
    for (int level = 1; level <= 3; ++level) {
        QCOMPARE(passwords.at(level).size(), 20);
        for (const QChar character : passwords.at(level))
            QVERIFY(character >= QLatin1Char('0') && character <= QLatin1Char('Z'));
    }
    // After this reset no level takes the empty password, unlike the empty lists of the other flag
    // settings.
    helper.resetPasswords();
    for (int level = 1; level <= 3; ++level)
        QVERIFY(!helper.checkPassword(level, QString()));
}

void tst_CryptoHasher::helpersKeepTheirOwnPasswords() {
    RightsManagerCryptoHelper first(true, true);
    RightsManagerCryptoHelper second(true, true);
    first.resetPasswords();
    second.resetPasswords();
    QVERIFY(first.setPassword(3, QStringLiteral("first")));
    QVERIFY(!second.checkPassword(3, QStringLiteral("first")));
    QVERIFY(second.checkPassword(3, QString()));
    // Resets, set passwords and profile checks touch only their own helper, so the Md5 switch on
    // second leaves first on Sha256.
    QVERIFY(second.checkProfile(recordOf(3, 3, 16)));
    QVERIFY(first.checkPassword(3, QStringLiteral("first")));
    QCOMPARE(first.algorithm(), CryptoHasher::Sha256);
    QCOMPARE(second.algorithm(), CryptoHasher::Md5);
}

QTEST_GUILESS_MAIN(tst_CryptoHasher)
#include "tst_cryptohasher.moc"
