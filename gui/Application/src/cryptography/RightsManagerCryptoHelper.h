#ifndef APPLICATION_CRYPTOGRAPHY_RIGHTSMANAGERCRYPTOHELPER_H
#define APPLICATION_CRYPTOGRAPHY_RIGHTSMANAGERCRYPTOHELPER_H

#include "application/application_export.h"
#include "cryptography/CryptoHasher.h"

#include <QByteArray>
#include <QMap>
#include <QObject>
#include <QString>
#include <QStringList>
#include <QVariant>

namespace quorix::Application::cryptography {

// Password digests of the protected levels 1 to 3, the password record stored in the settings and the
// seals that tie the stored level to it. Each rights manager owns its helper, so two of them keep their
// own passwords.
class APPLICATION_EXPORT RightsManagerCryptoHelper : public QObject {
    Q_OBJECT

public:
    // emptyDefaults: the fallback default passwords are empty instead of random.
    // noResource: the embedded default password list is never read.
    RightsManagerCryptoHelper(bool emptyDefaults, bool noResource, QObject* parent = nullptr);

    CryptoHasher::HashAlgorithm algorithm() const;
    void setAlgorithm(CryptoHasher::HashAlgorithm algorithm);

    void resetPasswords();
    bool setPassword(int level, const QString& password);
    bool checkPassword(int level, const QString& password) const;

    // The password record as lower-case hexadecimal text; empty while a digest is missing.
    QVariant encodeProfile() const;
    QString profileDigest() const;
    QString profileDigestOf(const QVariant& profile) const;
    // levelName is the key name of the level, for example "ADMINISTRATOR".
    QString levelSeal(const QString& levelName) const;
    bool checkLevelSeal(const QString& levelName, const QString& seal) const;
    QString digestOf(const QString& text) const;
    bool checkDigest(const QString& text, const QString& digest) const;
    // A well-formed record makes its algorithm the current one; the digests are not taken.
    bool checkProfile(const QString& profile);
    // A well-formed record of the current algorithm replaces the digests.
    bool loadProfile(const QVariant& profile);

    // Entry i is the default password of level i (entry 0 is empty).
    QStringList defaultPasswords() const;

    // Reads the default list from another file instead of ":/config/passwords.txt".
    void setDefaultListPathForTesting(const QString& path);

private:
    struct ParsedProfile {
        CryptoHasher::HashAlgorithm algorithm = CryptoHasher::Sha256;
        QMap<int, QByteArray> digests;
    };

    QByteArray digest(const QByteArray& data, int saltCellar) const;
    QByteArray digest(const QString& text, int saltCellar) const;
    QByteArray record() const;
    static bool parseProfile(const QString& profile, ParsedProfile& parsed);

    const bool m_emptyDefaults;
    const bool m_noResource;
    QString m_defaultListPath;
    CryptoHasher::HashAlgorithm m_algorithm = CryptoHasher::Sha256;
    QMap<int, QByteArray> m_digests;
};

} // namespace quorix::Application::cryptography

#endif
