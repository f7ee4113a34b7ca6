/*
 * Keeps salted password digests for protection levels 1 to 3 under one hash algorithm and moves
 * them to and from a profile record. resetPasswords() fills the levels from defaultPasswords(),
 * setPassword() and checkPassword() replace and test single levels, and record() packs the
 * algorithm and the three digests for encodeProfile() and profileDigest(). checkProfile() adopts a
 * profile's algorithm; loadProfile() takes its digests only under the current algorithm.
 */
#include "cryptography/RightsManagerCryptoHelper.h"

#include <QFile>
#include <QRandomGenerator>

namespace quorix::Application::cryptography {

namespace {

const int firstProtectedLevel = 1;
const int lastProtectedLevel = 3;
const int randomPasswordLength = 20;
// A list must hold more bytes than this to be used.
const qint64 minimumListSize = 11;

QChar flipped(QChar character) {
    return character.isUpper() ? character.toLower() : character.toUpper();
}

QString withFlip(const QString& name, int position) {
    QString result = name;
    // Characters without case are left as they are, so flipping a digit yields the name itself.
    result[position] = flipped(result.at(position));
    return result;
}

} // namespace

RightsManagerCryptoHelper::RightsManagerCryptoHelper(bool emptyDefaults, bool noResource, QObject* parent)
    : QObject(parent)
    , m_emptyDefaults(emptyDefaults)
    , m_noResource(noResource)
    , m_defaultListPath(QStringLiteral(":/config/passwords.txt")) {}

CryptoHasher::HashAlgorithm RightsManagerCryptoHelper::algorithm() const {
    return m_algorithm;
}

void RightsManagerCryptoHelper::setAlgorithm(CryptoHasher::HashAlgorithm algorithm) {
    m_algorithm = algorithm;
}

QByteArray RightsManagerCryptoHelper::digest(const QByteArray& data, int saltCellar) const {
    CryptoHasher hasher(m_algorithm, saltCellar);
    hasher.setData(data);
    return hasher.toBytes();
}

QByteArray RightsManagerCryptoHelper::digest(const QString& text, int saltCellar) const {
    return digest(text.toUtf8(), saltCellar);
}

QStringList RightsManagerCryptoHelper::defaultPasswords() const {
    if (!m_noResource) {
        QFile list(m_defaultListPath);
        // A list of 11 bytes or fewer, or one that cannot be opened, falls back to generated
        // passwords.
        if (list.open(QIODevice::ReadOnly) && list.size() > minimumListSize) {
            QString text = QString::fromUtf8(list.readAll()).trimmed();
            text.replace(QLatin1String("\r\n"), QLatin1String("\n"));
            // The leading empty entry makes index equal level: the first line is level 1's
            // password, and missing lines read as empty through QStringList::value.
            QStringList entries{QString()};
            for (const QString& line : text.split(QLatin1Char('\n')))
                entries.append(line.trimmed());
            return entries;
        }
    }
    QStringList entries{QString()};
    for (int level = firstProtectedLevel; level <= lastProtectedLevel; ++level) {
        QString password;
        if (!m_emptyDefaults) {
            for (int i = 0; i < randomPasswordLength; ++i)
                password.append(QChar(u'0' + QRandomGenerator::global()->bounded(43)));
        }
        entries.append(password);
    }
    return entries;
}

void RightsManagerCryptoHelper::setDefaultListPathForTesting(const QString& path) {
    m_defaultListPath = path;
}

void RightsManagerCryptoHelper::resetPasswords() {
    const QStringList passwords = defaultPasswords();
    m_digests.clear();
    for (int level = firstProtectedLevel; level <= lastProtectedLevel; ++level)
        m_digests.insert(level, digest(passwords.value(level), level));
}

bool RightsManagerCryptoHelper::setPassword(int level, const QString& password) {
    const QByteArray salted = digest(password, level);
    if (salted.isEmpty())
        return false;
    m_digests.insert(level, salted);
    return true;
}

bool RightsManagerCryptoHelper::checkPassword(int level, const QString& password) const {
    const QByteArray stored = m_digests.value(level);
    // A digest stored without salt (cellar 0) matches as well as one salted with the level.
    return stored == digest(password, level) || stored == digest(password, 0);
}

QByteArray RightsManagerCryptoHelper::record() const {
    // The first byte codes the algorithm as 2 × value + 1 (Md4 1, Sha256 7); three digests follow,
    // e.g. 1 + 3 × 20 = 61 bytes for Sha1.
    QByteArray bytes(1, char(m_algorithm * 2 + 1));
    for (int level = firstProtectedLevel; level <= lastProtectedLevel; ++level) {
        const auto found = m_digests.constFind(level);
        if (found == m_digests.cend())
            return QByteArray();
        bytes.append(*found);
    }
    return bytes;
}

QVariant RightsManagerCryptoHelper::encodeProfile() const {
    return QString::fromLatin1(record().toHex());
}

QString RightsManagerCryptoHelper::profileDigest() const {
    const QByteArray bytes = record();
    if (bytes.isEmpty())
        return QString();
    return QString::fromLatin1(digest(bytes, 0).toHex());
}

QString RightsManagerCryptoHelper::profileDigestOf(const QVariant& profile) const {
    // Decodes the hex and digests it as profileDigest() does, so profileDigestOf(encodeProfile())
    // equals profileDigest() whenever the record is complete.
    return QString::fromLatin1(digest(QByteArray::fromHex(profile.toString().toLatin1()), 0).toHex());
}

QString RightsManagerCryptoHelper::digestOf(const QString& text) const {
    return QString::fromLatin1(digest(text, 0).toHex());
}

bool RightsManagerCryptoHelper::checkDigest(const QString& text, const QString& digest) const {
    return digestOf(text) == digest;
}

QString RightsManagerCryptoHelper::levelSeal(const QString& levelName) const {
    if (levelName.isEmpty())
        return QString();
    const int position = int(QRandomGenerator::global()->bounded(qint64(levelName.size())));
    return digestOf(withFlip(levelName, position));
}

bool RightsManagerCryptoHelper::checkLevelSeal(const QString& levelName, const QString& seal) const {
    if (levelName.isEmpty())
        return false;
    if (digestOf(levelName) == seal)
        return true;
    // Tries every one-character flip, one digest per position, so a seal from any levelSeal() call
    // on the same name is accepted.
    for (int position = 0; position < levelName.size(); ++position) {
        if (digestOf(withFlip(levelName, position)) == seal)
            return true;
    }
    return false;
}

bool RightsManagerCryptoHelper::parseProfile(const QString& profile, ParsedProfile& parsed) {
    const QByteArray bytes = QByteArray::fromHex(profile.toLatin1());
    if (bytes.isEmpty())
        return false;
    // Subtracting 1 in 8-bit arithmetic turns a first byte of 0 into 255, rejected below; bytes 1
    // to 8 give codes 0 to 7 and the algorithm is code / 2, so 2 decodes like 1.
    const quint8 code = quint8(quint8(bytes.at(0)) - 1u);
    if (code >= 8)
        return false;
    parsed.algorithm = CryptoHasher::HashAlgorithm(code / 2);
    const int length = CryptoHasher::digestLength(parsed.algorithm);
    int offset = 1;
    for (int level = firstProtectedLevel; level <= lastProtectedLevel && offset + length <= bytes.size();
         ++level) {
        parsed.digests.insert(level, bytes.mid(offset, length));
        offset += length;
    }
    // Trailing bytes or a short record fail: for Sha256 only exactly 97 bytes pass.
    return offset == bytes.size() && parsed.digests.size() == lastProtectedLevel;
}

bool RightsManagerCryptoHelper::checkProfile(const QString& profile) {
    ParsedProfile parsed;
    if (!parseProfile(profile, parsed))
        return false;
    // Only the algorithm is taken; the digests stay untouched until loadProfile().
    m_algorithm = parsed.algorithm;
    return true;
}

bool RightsManagerCryptoHelper::loadProfile(const QVariant& profile) {
    ParsedProfile parsed;
    // The profile must use the current algorithm, so checkProfile() on it, or setAlgorithm(), has
    // to come first.
    if (!parseProfile(profile.toString(), parsed) || parsed.algorithm != m_algorithm)
        return false;
    m_digests = parsed.digests;
    return true;
}

} // namespace quorix::Application::cryptography
