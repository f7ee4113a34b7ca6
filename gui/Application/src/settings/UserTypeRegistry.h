#ifndef APPLICATION_SETTINGS_USERTYPEREGISTRY_H
#define APPLICATION_SETTINGS_USERTYPEREGISTRY_H

#include <QString>
#include <QVariant>

namespace quorix::Application::settings {

// A registry of enum types that the settings save by enumerator name, beside those of Enums. The
// rights manager hands in its static type registry (QuorixSettings::setUserTypeRegistry). The GUI side
// registers the Font and Color values the same way (QuorixSettings::setGuiTypeRegistry); that registry
// needs isTypeRegistered, variantToString and stringToVariant only.
struct UserTypeRegistry {
    bool (*isTypeRegistered)(int typeId) = nullptr;
    QString (*typeName)(int typeId) = nullptr;
    // The type id of a registered name, -1 when unknown.
    int (*registeredType)(const QString& name) = nullptr;
    QString (*variantToString)(int typeId, const QVariant& value) = nullptr;
    QVariant (*stringToVariant)(int typeId, const QString& text) = nullptr;
};

} // namespace quorix::Application::settings

#endif
