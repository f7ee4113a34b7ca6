/*
 * A plain getter and setter behind enumProperty. The level starts at OBSERVER and is stored
 * without any check.
 */
#include "rights/EnumAccessLevelSetter.h"

namespace quorix::Application {

EnumAccessLevelSetter::EnumAccessLevelSetter(QObject* parent)
    : QObject(parent) {}

RightsManager::AccessLevel EnumAccessLevelSetter::enumProperty() const {
    return m_level;
}

void EnumAccessLevelSetter::setEnumProperty(RightsManager::AccessLevel level) {
    m_level = level;
}

} // namespace quorix::Application
