#ifndef APPLICATION_RIGHTS_RIGHTSMANAGER_H
#define APPLICATION_RIGHTS_RIGHTSMANAGER_H

#include "application/application_export.h"

#include <QDate>
#include <QObject>
#include <QPointer>
#include <QString>
#include <QVariant>

#include <log4cxx/logger.h>

#include <functional>

namespace quorix::Application {

namespace cryptography {
class RightsManagerCryptoHelper;
}
namespace settings {
class QuorixSettings;
}

// Decides the access level the GUI runs at: password logins to the user levels, date-derived logins to
// the service levels, and the level and password digests kept in the settings under seals that reveal
// edits by hand.
class APPLICATION_EXPORT RightsManager : public QObject {
    Q_OBJECT
    Q_PROPERTY(AccessLevel userLevel READ userLevel WRITE setUserLevel)
    Q_PROPERTY(AccessLevel startUpAccessLevel READ startUpAccessLevel WRITE setOptionStartUpAccessLevel)

public:
    enum AccessLevel : int {
        INVALID_LEVEL = -1,
        OBSERVER = 0,
        OPERATOR = 1,
        EXPERT = 2,
        ADMINISTRATOR = 3,
        SERVICE = 4,
        DEVELOPER = 5
    };
    Q_ENUM(AccessLevel)

    enum Privilege : int {
        ViewSelection = 0,
        ViewUnits = 1,
        ConnectUnits = 2,
        ViewBalancing = 3,
        SwitchBalancingSet = 4,
        ViewMonitoring = 5,
        ViewUnitLog = 6,
        SwitchLanguage = 7,
        EditAccessOptions = 8,
        RunManualBalancing = 9,
        EditManualBalancingSettings = 10,
        AcknowledgeAlarms = 11,
        OperateBalancing = 12,
        OperateMonitoring = 13,
        ExportData = 14
    };
    Q_ENUM(Privilege)

    explicit RightsManager(QObject* parent = nullptr);

    // The root's rights manager; the root becomes its parent.
    static RightsManager* createQuorixRightsManager(QObject* root);

    AccessLevel accessLevel() const;
    AccessLevel userLevel() const;
    void setUserLevel(AccessLevel level);
    AccessLevel startUpAccessLevel() const;

    bool setAccessLevel(AccessLevel level, const QString& password);
    void setAccessLevel(AccessLevel level);
    bool loginAsServiceOrDeveloper(const QString& password);
    void resetToLastUserAccessLevel();
    bool changePassword(AccessLevel level, const QString& oldPassword, const QString& newPassword);
    bool setPasswordInServiceMode(AccessLevel level, const QString& password);
    // True when Operator, Expert or Administrator has a password that is not empty.
    bool anyPasswordSet() const;

    void setOptionAskForPasswordAfterStartup(bool ask);
    bool optionAskForPasswordAfterStartup() const;
    void setOptionStartUpAccessLevel(AccessLevel level);

    bool serviceMode() const;
    bool developerMode() const;
    bool serviceModeOrAbove() const;
    bool isWellKnownAccessLevelMorePowerfulThan(AccessLevel level) const;

    QString accessLevelName(AccessLevel level) const;

    // Leaves a service level, then reads the stored state of the new store (null allowed).
    void setQuorixSettings(settings::QuorixSettings* settings);

    static int toNumber(AccessLevel level);
    static QString toString(AccessLevel level);
    static AccessLevel toAccessLevel(int number);
    // -1 for an unknown key name.
    static AccessLevel toAccessLevel(const QString& name);

    // The access level as a type the settings save by name; registerMetaTypes() also hands this
    // registry to the settings.
    static bool registerMetaTypes();
    static void unregisterMetaTypes();
    static bool isTypeRegistered(int typeId);
    static QString typeName(int typeId);
    static int registeredType(const QString& name);
    static QString variantToString(int typeId, const QVariant& value);
    static QVariant stringToVariant(int typeId, const QString& text);

    // The date the service passwords derive from; an empty function restores today's date.
    static void setDateProviderForTesting(std::function<QDate()> provider);

Q_SIGNALS:
    void accessLevelChanged();

private:
    static const log4cxx::LoggerPtr& getLogger();
    static AccessLevel levelOfVariant(const QVariant& value);
    static QString datePassword(const char* word, int offset);

    void changeLevel(int level);
    void enterServiceLevel(AccessLevel level);
    void readStoredState();
    bool storedStateChecksOut();
    void fallBackToDefaults();
    void startAtStartUpLevel();
    void writeStoredState();

    cryptography::RightsManagerCryptoHelper* const m_crypto;
    // A store deleted under the rights manager is never written to.
    QPointer<settings::QuorixSettings> m_settings;
    int m_currentLevel = OBSERVER;
    int m_lastUserLevel = OBSERVER;
    int m_wellKnownLevel = OBSERVER;
    bool m_askForPasswordAfterStartUp = false;
    int m_startUpAccessLevel = ADMINISTRATOR;
};

} // namespace quorix::Application

#endif
