#ifndef APPLICATION_SETTINGS_XMLSETTINGSFORMAT_H
#define APPLICATION_SETTINGS_XMLSETTINGSFORMAT_H

#include "application/application_export.h"
#include "settings/UserTypeRegistry.h"

#include <QMap>
#include <QString>
#include <QVariant>

class QIODevice;

namespace quorix::Application::settings {

// The XML settings file: one element per key part, the value typed by its "type" attribute. Used
// through QuorixSettings; exported for the tests.
class APPLICATION_EXPORT XmlSettingsFormat {
public:
    static bool read(QIODevice& device, QMap<QString, QVariant>& map);
    static bool write(QIODevice& device, const QMap<QString, QVariant>& map);

    // The comment written into every file (empty: none).
    static void setWriteComment(const QString& comment);
    // The comment naming the application and this build's version, build number and date; none when
    // the build's version record cannot be read.
    static void setWriteCommentFromBuildInfo(const QString& application);
    // The version of the last file read, 0.0 until one is read.
    static void lastReadVersion(int& major, int& minor);
    static void resetLastReadVersion();
    static void setUserTypeRegistry(const UserTypeRegistry& registry);
    // The text forms of the Font and Color values, which need Qt Gui (registered by the GUI side).
    static void setGuiTypeRegistry(const UserTypeRegistry& registry);

    // The value of an element with these attributes ("type", "enumerator", "overflow", "invalid") and
    // text, as read() decodes it; for tests that read a file another way.
    static QVariant decodeElement(QStringView type, const QString& enumerator, bool overflow, bool invalid,
                                  const QString& text);

    static bool isXmlName(const QString& name);
    // Removes the characters XML 1.0 cannot carry; true when there were any.
    static bool removeNonXmlCharacters(QString& text);
};

} // namespace quorix::Application::settings

#endif
