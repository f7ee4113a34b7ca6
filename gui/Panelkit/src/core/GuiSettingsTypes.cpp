/*
 * Gives the settings library three callbacks: one recognises QFont and QColor values, and the
 * other two convert them to and from text. registerWithSettings() installs all three together.
 */
#include "core/GuiSettingsTypes.h"

#include "settings/QuorixSettings.h"

#include <QColor>
#include <QFont>
#include <QGuiApplication>

namespace quorix::Panelkit {

namespace {

bool isGuiType(int typeId) {
    return typeId == QMetaType::QFont || typeId == QMetaType::QColor;
}

QString toText(int typeId, const QVariant& value) {
    if (typeId == QMetaType::QFont)
        return value.value<QFont>().toString();
    // Opaque red, ARGB 0xffff0000, is written as "#ffff0000". The width of eight with zero fill
    // keeps leading zeros, e.g. "#00ff0000" for transparent red.
    return QStringLiteral("#%1").arg(value.value<QColor>().rgba(), 8, 16, QLatin1Char('0'));
}

QVariant fromText(int typeId, const QString& text) {
    if (typeId == QMetaType::QColor) {
        const bool hexadecimal = text.startsWith(QLatin1Char('#'));
        // Text without '#' is read as a decimal ARGB number. Text that does not parse gives 0,
        // which is fully transparent black.
        return QColor::fromRgba(hexadecimal ? text.mid(1).toUInt(nullptr, 16) : text.toUInt());
    }
    // A font needs the GUI application's font database.
    if (!qobject_cast<QGuiApplication*>(QCoreApplication::instance())) {
        qWarning("Reading Font settings value needs a GUI application");
        // An invalid QVariant is returned instead of a font.
        return QVariant();
    }
    QFont font;
    font.fromString(text);
    return font;
}

} // namespace

void GuiSettingsTypes::registerWithSettings() {
    Application::settings::UserTypeRegistry registry;
    registry.isTypeRegistered = &isGuiType;
    registry.variantToString = &toText;
    registry.stringToVariant = &fromText;
    Application::settings::QuorixSettings::setGuiTypeRegistry(registry);
}

} // namespace quorix::Panelkit
