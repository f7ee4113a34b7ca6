#ifndef DEVICECONFIGURATOR_CONFIGTOOLTRANSLATIONS_H
#define DEVICECONFIGURATOR_CONFIGTOOLTRANSLATIONS_H

#include <QString>

class QObject;

namespace quorix::DeviceConfigurator {

// The catalogues of one language: the program's own, built in as ":/i18n/configtool_<id>.qm", and Qt's
// "qtbase_<language>.qm" from Qt's translations folder.
class ConfigtoolTranslations {
public:
    // Loads both for id (one of ConfigtoolCommandLine::languageIds()) and installs them on the
    // application, owned by owner. False when one of them could not be loaded (errorString() names it);
    // the other is installed all the same.
    bool install(QObject* owner, const QString& id);
    QString errorString() const { return m_error; }

private:
    QString m_error;
};

} // namespace quorix::DeviceConfigurator

#endif
