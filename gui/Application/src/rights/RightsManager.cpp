/*
 * Holds the GUI's current access level and stores it in the settings together with the password
 * profile. Password logins through the crypto helper lead to OBSERVER up to ADMINISTRATOR.
 * Date-derived passwords lead to SERVICE or DEVELOPER, and the manager keeps the user level it
 * came from so it can return there. Every stored change goes through writeStoredState, which
 * writes the level, the encoded profile, a floor made of the profile digest and a level seal, and
 * a digest of that floor. When a settings store is set, storedStateChecksOut checks all of these,
 * and otherwise the passwords are reset. The AccessLevel type is also registered so the settings
 * save it by name.
 */
#include "rights/RightsManager.h"

#include "cryptography/RightsManagerCryptoHelper.h"
#include "rights/RightsConstants.h"
#include "settings/QuorixSettings.h"

#include "logtap/Log4CxxPrintWrapper.h"
#include "logtap/QtAssert.h"

#include <QMetaEnum>

using log4cxx::Level;
using log4cxx::Log4CxxPrintWrapper;

namespace quorix::Application {

namespace {

// If any of the first four key names changes, no stored state passes storedStateChecksOut, and the
// next start resets every password.
const QString stateGroup = QStringLiteral("ORVA");
const QString userLevelKey = QStringLiteral("userLevel");
const QString profileKey = QStringLiteral("profile");
const QString floorKey = QStringLiteral("floor");
const QString storageKey = QStringLiteral("storage");
const QString askKey = QStringLiteral("askForPasswordAfterStartUp");
const QString startUpKey = QStringLiteral("startUpAccessLevel");

// An id of -1 and an empty name mean the type is not registered, as after unregisterMetaTypes.
struct RegisteredType {
    int id = -1;
    QString name;
};

RegisteredType& registeredAccessLevel() {
    static RegisteredType registered;
    return registered;
}

// Stays empty unless setDateProviderForTesting fills it, and while it is empty datePassword uses
// the current date.
std::function<QDate()>& dateProvider() {
    static std::function<QDate()> provider;
    return provider;
}

QMetaEnum accessLevelEnum() {
    return QMetaEnum::fromType<RightsManager::AccessLevel>();
}

// Only OBSERVER through ADMINISTRATOR pass, so SERVICE, DEVELOPER and INVALID_LEVEL fail.
bool isUserLevel(int level) {
    return level >= RightsManager::OBSERVER && level <= RightsManager::ADMINISTRATOR;
}

// The stored type must be a string exactly, so a number stored under a text key fails instead of
// being converted.
bool isText(const QVariant& value) {
    return value.metaType().id() == QMetaType::QString;
}

} // namespace

RightsManager::RightsManager(QObject* parent)
    : QObject(parent)
    , m_crypto(new cryptography::RightsManagerCryptoHelper(true, true, this)) {
    // The type is registered before any AccessLevel variant is read or written, and the passwords
    // stay at their reset state until a settings store is set.
    registerMetaTypes();
    m_crypto->resetPasswords();
}

RightsManager* RightsManager::createQuorixRightsManager(QObject* root) {
    return new RightsManager(root);
}

const log4cxx::LoggerPtr& RightsManager::getLogger() {
    static const log4cxx::LoggerPtr logger = log4cxx::Logger::getLogger("quorix.Application.RightsManager");
    return logger;
}

RightsManager::AccessLevel RightsManager::accessLevel() const {
    return AccessLevel(m_currentLevel);
}

RightsManager::AccessLevel RightsManager::userLevel() const {
    // At SERVICE or DEVELOPER this reports the user level they were entered from, so a service
    // level never shows here.
    return AccessLevel(m_currentLevel < SERVICE ? m_currentLevel : m_lastUserLevel);
}

void RightsManager::setUserLevel(AccessLevel level) {
    // Leaving a service level first makes the new level replace the level to return to. Unlike
    // setAccessLevel, this neither writes the stored state nor emits accessLevelChanged for the
    // new level.
    resetToLastUserAccessLevel();
    int accepted = level;
    if (level < OBSERVER) {
        QX_ASSERT_WARN("RightsManager::setUserLevel: level %d below OBSERVER", int(level));
        accepted = OBSERVER;
    } else if (level > ADMINISTRATOR) {
        QX_ASSERT_WARN("RightsManager::setUserLevel: level %d above ADMINISTRATOR", int(level));
        accepted = ADMINISTRATOR;
    }
    changeLevel(accepted);
    m_lastUserLevel = m_currentLevel;
}

RightsManager::AccessLevel RightsManager::startUpAccessLevel() const {
    return AccessLevel(m_startUpAccessLevel);
}

void RightsManager::changeLevel(int level) {
    // Only changes the level and logs it, so callers must emit accessLevelChanged and update
    // m_lastUserLevel themselves.
    if (level == m_currentLevel)
        return;
    m_currentLevel = level;
    Log4CxxPrintWrapper::print(getLogger(), Level::getTrace(), "access level changed to %s",
                               qPrintable(accessLevelName(AccessLevel(level))));
}

void RightsManager::setAccessLevel(AccessLevel level) {
    // The comparison comes before clamping. For example, level -3 at OBSERVER passes here and is
    // clamped to 0, so changeLevel does nothing, yet the state is still written and the signal
    // emitted.
    if (level == m_currentLevel)
        return;
    int accepted = level;
    if (level < OBSERVER) {
        QX_ASSERT_WARN("RightsManager::setAccessLevel: level %d below OBSERVER", int(level));
        accepted = OBSERVER;
    } else if (level > ADMINISTRATOR) {
        QX_ASSERT_WARN("RightsManager::setAccessLevel: level %d above ADMINISTRATOR", int(level));
        // Levels above ADMINISTRATOR are ignored rather than clamped, so this path cannot enter a
        // service level.
        return;
    }
    changeLevel(accepted);
    m_lastUserLevel = m_currentLevel;
    writeStoredState();
    Q_EMIT accessLevelChanged();
}

bool RightsManager::setAccessLevel(AccessLevel level, const QString& password) {
    if (!isUserLevel(level)) {
        QX_ASSERT_WARN("RightsManager::setAccessLevel: level %d is no user level", int(level));
        return false;
    }
    // OBSERVER needs no password, and any string is accepted for it.
    if (level > OBSERVER && !m_crypto->checkPassword(level, password))
        return false;
    setAccessLevel(level);
    // Records the level this login proved, which changePassword uses to decide whether the old
    // password must be checked. The value can also drop, for example from ADMINISTRATOR to
    // OPERATOR.
    if (level > OBSERVER)
        m_wellKnownLevel = level;
    return true;
}

QString RightsManager::datePassword(const char* word, int offset) {
    const QDate today = dateProvider() ? dateProvider()() : QDate::currentDate();
    // For example, day 7 of month 3 with offset 1 gives 7 + 3 + 1 = 11, which is appended as "11".
    // Small sums are padded, so day 1 of month 1 with offset 0 gives "02", and the largest sum,
    // 44, still fits in two digits.
    const int number = today.day() + today.month() + offset;
    return QString::fromLatin1(word) + QStringLiteral("%1").arg(number, 2, 10, QLatin1Char('0'));
}

bool RightsManager::loginAsServiceOrDeveloper(const QString& password) {
    Log4CxxPrintWrapper::print(getLogger(), Level::getTrace(), "trying to log in as service or developer");
    // Both sides are lowercased, so the password is matched without regard to case.
    const QString entered = password.toLower();
    if (entered == datePassword(RightsConstants::serviceWord, 0).toLower())
        enterServiceLevel(SERVICE);
    else if (entered == datePassword(RightsConstants::developerWord, 1).toLower())
        enterServiceLevel(DEVELOPER);
    else
        Log4CxxPrintWrapper::print(getLogger(), Level::getWarn(),
                                   "password for service/developer mode was wrong");
    // A correct password entered while already at a service level changes nothing, because
    // enterServiceLevel refuses. Both that case and a wrong password entered at a service level
    // still return true.
    return serviceModeOrAbove();
}

void RightsManager::enterServiceLevel(AccessLevel level) {
    // Entering only from a user level keeps the level to return to a user level. Switching between
    // SERVICE and DEVELOPER therefore needs resetToLastUserAccessLevel first.
    if (!isUserLevel(m_currentLevel))
        return;
    m_lastUserLevel = m_currentLevel;
    changeLevel(level);
    // Every user level lies below this, so changePassword stops asking for old passwords. The
    // value survives resetToLastUserAccessLevel until another login or startAtStartUpLevel.
    m_wellKnownLevel = level;
    Log4CxxPrintWrapper::print(getLogger(), Level::getDebug(),
                               level == SERVICE ? "switched to service mode" : "switched to developer mode");
    Q_EMIT accessLevelChanged();
}

void RightsManager::resetToLastUserAccessLevel() {
    if (!serviceModeOrAbove())
        return;
    Log4CxxPrintWrapper::print(getLogger(), Level::getInfo(), "reset level");
    // The stored state is not rewritten here, because writeStoredState already saved userLevel(),
    // which is this same level.
    changeLevel(m_lastUserLevel);
    Q_EMIT accessLevelChanged();
}

bool RightsManager::anyPasswordSet() const {
    for (const AccessLevel level : {OPERATOR, EXPERT, ADMINISTRATOR}) {
        // Each level is tested with the empty password, and the first level whose check fails
        // answers true.
        if (!m_crypto->checkPassword(level, QString()))
            return true;
    }
    return false;
}

bool RightsManager::changePassword(AccessLevel level, const QString& oldPassword,
                                   const QString& newPassword) {
    if (!isUserLevel(level)) {
        QX_ASSERT_WARN("RightsManager::changePassword: level %d is no user level", int(level));
        return false;
    }
    // The old password is needed only at or above the proven level. For example, after an EXPERT
    // login OPERATOR can be changed freely, but EXPERT and ADMINISTRATOR need their old passwords.
    if (level >= m_wellKnownLevel && !m_crypto->checkPassword(level, oldPassword))
        return false;
    if (!m_crypto->setPassword(level, newPassword))
        return false;
    // The state is written only once the helper has accepted the new password.
    writeStoredState();
    return true;
}

bool RightsManager::setPasswordInServiceMode(AccessLevel level, const QString& password) {
    if (!serviceModeOrAbove())
        return false;
    if (!isUserLevel(level)) {
        QX_ASSERT_WARN("RightsManager::setPasswordInServiceMode: level %d is no user level", int(level));
        return false;
    }
    // No old password is asked for here, because a service level has already been entered.
    m_crypto->setPassword(level, password);
    writeStoredState();
    return true;
}

void RightsManager::setOptionAskForPasswordAfterStartup(bool ask) {
    if (ask == m_askForPasswordAfterStartUp)
        return;
    m_askForPasswordAfterStartUp = ask;
    writeStoredState();
}

bool RightsManager::optionAskForPasswordAfterStartup() const {
    return m_askForPasswordAfterStartUp;
}

void RightsManager::setOptionStartUpAccessLevel(AccessLevel level) {
    if (level == m_startUpAccessLevel)
        return;
    // A service level stored here would fail the next start's check and reset every password.
    if (!isUserLevel(level)) {
        QX_ASSERT_WARN("RightsManager::setOptionStartUpAccessLevel: level %d is no user level", int(level));
        return;
    }
    m_startUpAccessLevel = level;
    writeStoredState();
}

bool RightsManager::serviceMode() const {
    return m_currentLevel == SERVICE;
}

bool RightsManager::developerMode() const {
    return m_currentLevel == DEVELOPER;
}

bool RightsManager::serviceModeOrAbove() const {
    // Only SERVICE and DEVELOPER lie above ADMINISTRATOR.
    return m_currentLevel > ADMINISTRATOR;
}

bool RightsManager::isWellKnownAccessLevelMorePowerfulThan(AccessLevel level) const {
    // Compares against the level proven by the last login or start-up, not against the current
    // level.
    return level < m_wellKnownLevel;
}

QString RightsManager::accessLevelName(AccessLevel level) const {
    switch (level) {
    case OPERATOR:
        return tr("Operator");
    case EXPERT:
        return tr("Expert");
    case ADMINISTRATOR:
        return tr("Administrator");
    case SERVICE:
        return tr("Service");
    case DEVELOPER:
        return tr("Developer");
    // OBSERVER, INVALID_LEVEL and any value outside the enum all land here.
    default:
        return tr("Observer");
    }
}

void RightsManager::setQuorixSettings(settings::QuorixSettings* settings) {
    resetToLastUserAccessLevel();
    m_settings = settings;
    readStoredState();
}

void RightsManager::readStoredState() {
    // Without a store the fallback still resets the passwords and applies the start-up level, but
    // writes nothing.
    if (!m_settings || !storedStateChecksOut())
        fallBackToDefaults();
}

bool RightsManager::storedStateChecksOut() {
    const auto stored = [this](const QString& key) { return m_settings->value(stateGroup, key); };
    const QVariant userLevelValue = stored(userLevelKey);
    const QVariant profile = stored(profileKey);
    const QVariant floor = stored(floorKey);
    const QVariant storage = stored(storageKey);
    const QVariant ask = stored(askKey);
    const QVariant startUp = stored(startUpKey);

    // levelOfVariant reads a missing value as OBSERVER, so isValid is what rejects a missing
    // level.
    const AccessLevel savedLevel = levelOfVariant(userLevelValue);
    if (!userLevelValue.isValid() || !isUserLevel(savedLevel) || !isText(profile) || !isText(floor) ||
        !isText(storage))
        return false;
    const QString profileText = profile.toString();
    const QString floorText = floor.toString();
    const QString storageText = storage.toString();
    // The floor is split into two equal halves below, the profile digest and the level seal, so an
    // odd length cannot be valid.
    if (profileText.isEmpty() || floorText.isEmpty() || floorText.size() % 2 != 0 || storageText.isEmpty())
        return false;

    // A record that parses makes its algorithm current; a state that fails later must not keep it, or an
    // edited record would downgrade the hashing of the fresh state written next.
    const cryptography::CryptoHasher::HashAlgorithm previousAlgorithm = m_crypto->algorithm();
    if (!m_crypto->checkProfile(profileText))
        return false;
    // For example, a floor of length 64 gives 32 characters of profile digest followed by 32 of
    // seal.
    const qsizetype half = floorText.size() / 2;
    const AccessLevel savedStartUp = levelOfVariant(startUp);
    // The storage must be the digest of the floor, the second half must seal the saved level's
    // name, the first half must match the stored profile's digest, and a stored start-up level
    // must be a user level.
    if (!m_crypto->checkDigest(floorText, storageText) ||
        !m_crypto->checkLevelSeal(toString(savedLevel), floorText.mid(half)) ||
        floorText.left(half) != m_crypto->profileDigestOf(profileText) ||
        (startUp.isValid() && !isUserLevel(savedStartUp))) {
        m_crypto->setAlgorithm(previousAlgorithm);
        return false;
    }

    // The options are taken over only after every check has passed, so a rejected state leaves
    // them untouched for the fallback.
    if (startUp.isValid())
        m_startUpAccessLevel = savedStartUp;
    if (ask.isValid() && ask.canConvert<bool>())
        m_askForPasswordAfterStartUp = ask.toBool();
    // This must come after the options are read, since the level it chooses depends on them.
    startAtStartUpLevel();
    m_crypto->loadProfile(profileText);
    return true;
}

void RightsManager::fallBackToDefaults() {
    // The options in force are used here. The state written afterwards replaces the rejected one
    // in the store.
    startAtStartUpLevel();
    m_crypto->resetPasswords();
    writeStoredState();
}

void RightsManager::startAtStartUpLevel() {
    // When asking after start-up is on, the start is at OBSERVER whatever the start-up level. The
    // return level and the proven level follow, so no earlier login is remembered.
    changeLevel(m_askForPasswordAfterStartUp ? int(OBSERVER) : m_startUpAccessLevel);
    m_lastUserLevel = m_currentLevel;
    m_wellKnownLevel = m_currentLevel;
}

void RightsManager::writeStoredState() {
    if (!m_settings)
        return;
    // Uses userLevel() so that a service level is never stored, only the user level it was entered
    // from.
    const AccessLevel savedLevel = userLevel();
    // Ties profile and level together in the form storedStateChecksOut takes apart, and the
    // storage key then seals the floor.
    const QString floor = m_crypto->profileDigest() + m_crypto->levelSeal(toString(savedLevel));
    m_settings->setValue(stateGroup, userLevelKey, QVariant::fromValue(savedLevel));
    m_settings->setValue(stateGroup, profileKey, m_crypto->encodeProfile());
    m_settings->setValue(stateGroup, floorKey, floor);
    m_settings->setValue(stateGroup, storageKey, m_crypto->digestOf(floor));
    m_settings->setValue(stateGroup, askKey, m_askForPasswordAfterStartUp);
    m_settings->setValue(stateGroup, startUpKey, QVariant::fromValue(startUpAccessLevel()));
    // Flushes at once so that a failed write shows up in the status checked next.
    m_settings->sync();
    if (m_settings->status() != QSettings::NoError)
        Log4CxxPrintWrapper::print(getLogger(), Level::getError(),
                                   "could not write access rights to the settings (status %d)",
                                   int(m_settings->status()));
}

int RightsManager::toNumber(AccessLevel level) {
    return level;
}

QString RightsManager::toString(AccessLevel level) {
    return QString::fromLatin1(accessLevelEnum().valueToKey(level));
}

RightsManager::AccessLevel RightsManager::toAccessLevel(int number) {
    // Only warns, and only for numbers above the key count, which is 7 here. The number is cast in
    // every case.
    if (number > accessLevelEnum().keyCount())
        QX_ASSERT_WARN("RightsManager::toAccessLevel: %d is no access level", number);
    return AccessLevel(number);
}

RightsManager::AccessLevel RightsManager::toAccessLevel(const QString& name) {
    bool known = false;
    const int value = accessLevelEnum().keyToValue(name.toLatin1().constData(), &known);
    // The known name "INVALID_LEVEL" also gives -1, which stringToVariant tells apart from an
    // unknown name.
    return known ? AccessLevel(value) : INVALID_LEVEL;
}

RightsManager::AccessLevel RightsManager::levelOfVariant(const QVariant& value) {
    // An AccessLevel variant is used as it is. Any built-in type that converts gives its number
    // unchecked, so the string "3" gives ADMINISTRATOR. User types and failed conversions give
    // OBSERVER.
    if (value.metaType() == QMetaType::fromType<AccessLevel>())
        return value.value<AccessLevel>();
    bool converted = false;
    const int number = value.userType() < QMetaType::User ? value.toInt(&converted) : 0;
    return converted ? AccessLevel(number) : OBSERVER;
}

bool RightsManager::registerMetaTypes() {
    const int id = qRegisterMetaType<AccessLevel>();
    // Keeps the id and name for the registry functions below, which recognise this one type only.
    registeredAccessLevel() = {id, QString::fromLatin1(QMetaType(id).name())};
    // Hands the static functions to the settings, which then write and read AccessLevel values as
    // key names.
    settings::QuorixSettings::setUserTypeRegistry(
        {&isTypeRegistered, &typeName, &registeredType, &variantToString, &stringToVariant});
    return id > 0;
}

void RightsManager::unregisterMetaTypes() {
    // Forgets only the local record, so the registry functions reject the type from then on while
    // the meta-object system keeps it.
    registeredAccessLevel() = {};
    Log4CxxPrintWrapper::print(getLogger(), Level::getDebug(),
                               "meta types stay registered until the process ends (%d types)", 1);
}

bool RightsManager::isTypeRegistered(int typeId) {
    return typeId > 0 && typeId == registeredAccessLevel().id;
}

QString RightsManager::typeName(int typeId) {
    return isTypeRegistered(typeId) ? registeredAccessLevel().name : QString();
}

int RightsManager::registeredType(const QString& name) {
    const RegisteredType& registered = registeredAccessLevel();
    // An empty recorded name matches nothing, so after unregisterMetaTypes every lookup gives -1.
    return !registered.name.isEmpty() && name == registered.name ? registered.id : -1;
}

QString RightsManager::variantToString(int typeId, const QVariant& value) {
    // Writes the key name, such as "ADMINISTRATOR"; a value that fails to convert is written as
    // "OBSERVER".
    return isTypeRegistered(typeId) ? toString(levelOfVariant(value)) : QString();
}

QVariant RightsManager::stringToVariant(int typeId, const QString& text) {
    if (!isTypeRegistered(typeId))
        return QVariant();
    const AccessLevel level = toAccessLevel(text);
    // Only the literal name of INVALID_LEVEL reads back as that level; any other unknown name
    // gives an invalid variant so the caller sees the failure.
    return level == INVALID_LEVEL && text != toString(INVALID_LEVEL) ? QVariant()
                                                                     : QVariant::fromValue(level);
}

void RightsManager::setDateProviderForTesting(std::function<QDate()> provider) {
    // The provider is a shared static, so it applies to every rights manager until an empty
    // function is set.
    dateProvider() = std::move(provider);
}

} // namespace quorix::Application
