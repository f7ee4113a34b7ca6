#ifndef APPLICATION_CORE_APPLICATIONINTERFACE_H
#define APPLICATION_CORE_APPLICATIONINTERFACE_H

#include "application/application_export.h"

#include <QString>
#include <QStringList>

namespace quorix::Application {

class RightsManager;
namespace settings {
class QuorixSettings;
}

// What a GUI sees of the application: language, rights, settings, root directory and scope.
class APPLICATION_EXPORT ApplicationInterface {
public:
    virtual void switchToNextLanguage() = 0;
    virtual RightsManager* rightsManager() const = 0;
    virtual settings::QuorixSettings* getSettings() const = 0;
    virtual QString applicationRootDir() const = 0;
    virtual QString currentTranslatorId() const = 0;
    virtual QStringList usedTranslatorIds() const = 0;
    virtual void setScope(const QString& scope) = 0;
    virtual const QString& getScope() const = 0;

protected:
    // Never deleted through the facade.
    ~ApplicationInterface() = default;
};

} // namespace quorix::Application

#endif
