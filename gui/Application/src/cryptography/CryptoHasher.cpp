/*
 * Digests the stored bytes followed by a salt text with QCryptographicHash, recomputing on each
 * call, so setData and setSaltCellar may come in any order before toBytes or tosString. The salt
 * comes from the cellar's magnitude and RightsConstants::saltSeed through two rotations, written
 * as lowercase hexadecimal, so cellars n and -n share a salt.
 */
#include "cryptography/CryptoHasher.h"

#include "rights/RightsConstants.h"

#include <QCryptographicHash>

namespace quorix::Application::cryptography {

namespace {

quint32 rotateRight(quint32 value, quint32 bits) {
    // Masking with 31 makes a rotation by 0 a no-op instead of a shift by 32; rotateRight(1, 1) is
    // 0x80000000.
    return (value >> bits) | (value << ((32 - bits) & 31));
}

QCryptographicHash::Algorithm qtAlgorithm(CryptoHasher::HashAlgorithm algorithm) {
    switch (algorithm) {
    case CryptoHasher::Md4:
        return QCryptographicHash::Md4;
    case CryptoHasher::Md5:
        return QCryptographicHash::Md5;
    case CryptoHasher::Sha1:
        return QCryptographicHash::Sha1;
    case CryptoHasher::Sha256:
        // Sha256 and any value outside the enum map to SHA-256; public callers test
        // isKnownAlgorithm first.
        break;
    }
    return QCryptographicHash::Sha256;
}

} // namespace

CryptoHasher::CryptoHasher(HashAlgorithm algorithm, int saltCellar)
    : m_algorithm(algorithm)
    , m_saltCellar(saltCellar) {}

void CryptoHasher::setSaltCellar(int saltCellar) {
    m_saltCellar = saltCellar;
}

void CryptoHasher::setData(const QByteArray& data) {
    m_data = data;
}

void CryptoHasher::setData(const QString& text) {
    m_data = text.toUtf8();
}

void CryptoHasher::setData(const char* data, int length) {
    // Each byte becomes one Latin-1 character, so bytes from 0x80 take two UTF-8 bytes: 0xE9 is
    // stored as C3 A9.
    m_data = QString::fromLatin1(data, length).toUtf8();
}

QString CryptoHasher::tosString() const {
    if (!isKnownAlgorithm(m_algorithm))
        return QString();
    return QString::fromLatin1(toBytes().toHex());
}

QByteArray CryptoHasher::toBytes() const {
    if (!isKnownAlgorithm(m_algorithm))
        return QByteArray();
    QCryptographicHash hash(qtAlgorithm(m_algorithm));
    hash.addData(m_data);
    hash.addData(salt(m_saltCellar));
    return hash.result();
}

QByteArray CryptoHasher::salt(int saltCellar) {
    if (saltCellar == 0)
        return QByteArray();
    // Taken in unsigned arithmetic so that INT_MIN does not overflow.
    const quint32 magnitude = saltCellar < 0 ? 0u - quint32(saltCellar) : quint32(saltCellar);
    const quint32 seed = RightsConstants::saltSeed;
    const quint32 negated = 0u - magnitude;
    const quint32 firstRotated = rotateRight(seed, (negated - seed) % 19u);
    return QByteArray::number(rotateRight(firstRotated, firstRotated % 17u), 16);
}

int CryptoHasher::digestLength(HashAlgorithm algorithm) {
    if (!isKnownAlgorithm(algorithm))
        return 0;
    return QCryptographicHash::hashLength(qtAlgorithm(algorithm));
}

bool CryptoHasher::isKnownAlgorithm(int algorithm) {
    return algorithm >= Md4 && algorithm <= Sha256;
}

} // namespace quorix::Application::cryptography
