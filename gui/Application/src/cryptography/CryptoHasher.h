#ifndef APPLICATION_CRYPTOGRAPHY_CRYPTOHASHER_H
#define APPLICATION_CRYPTOGRAPHY_CRYPTOHASHER_H

#include "application/application_export.h"

#include <QByteArray>
#include <QObject>
#include <QString>

namespace quorix::Application::cryptography {

// Digest of some data followed by a salt; the salt cellar picks the salt (0: no salt).
class APPLICATION_EXPORT CryptoHasher : public QObject {
    Q_OBJECT

public:
    enum HashAlgorithm : int { Md4 = 0, Md5 = 1, Sha1 = 2, Sha256 = 3 };
    Q_ENUM(HashAlgorithm)

    CryptoHasher(HashAlgorithm algorithm, int saltCellar);

    void setSaltCellar(int saltCellar);
    void setData(const QByteArray& data);
    // UTF-8 of the text.
    void setData(const QString& text);
    // UTF-8 of the Latin-1 text of that length.
    void setData(const char* data, int length);

    // Lower-case hexadecimal digest; null for an unknown algorithm.
    QString tosString() const;
    // Raw digest; empty for an unknown algorithm.
    QByteArray toBytes() const;

    // The salt of a cellar as ASCII hexadecimal text; empty for cellar 0.
    static QByteArray salt(int saltCellar);
    // Digest length in bytes; 0 for an unknown algorithm.
    static int digestLength(HashAlgorithm algorithm);
    static bool isKnownAlgorithm(int algorithm);

private:
    HashAlgorithm m_algorithm;
    QByteArray m_data;
    int m_saltCellar;
};

} // namespace quorix::Application::cryptography

#endif
