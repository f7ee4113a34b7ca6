#ifndef APPLICATION_RIGHTS_ENUMACCESSLEVELSETTER_H
#define APPLICATION_RIGHTS_ENUMACCESSLEVELSETTER_H

#include "application/application_export.h"
#include "rights/RightsManager.h"

#include <QObject>

namespace quorix::Application {

// Holds one access level as a property, for code that sets enum values through the meta-object system.
class APPLICATION_EXPORT EnumAccessLevelSetter : public QObject {
    Q_OBJECT
    Q_PROPERTY(
        quorix::Application::RightsManager::AccessLevel enumProperty READ enumProperty WRITE setEnumProperty)

public:
    explicit EnumAccessLevelSetter(QObject* parent = nullptr);

    RightsManager::AccessLevel enumProperty() const;
    void setEnumProperty(RightsManager::AccessLevel level);

private:
    RightsManager::AccessLevel m_level = RightsManager::OBSERVER;
};

} // namespace quorix::Application

#endif
