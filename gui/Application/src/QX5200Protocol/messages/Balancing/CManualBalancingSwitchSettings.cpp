/*
 * Builds, copies and logs the message that carries a manual_balancing::SettingsId by value. Both
 * pointer-taking constructors end in the same null check. A given id is copied into m_id, while a
 * null one leaves m_id default and raises a warning assertion. Copy and assignment carry the
 * header and the id, and log() prints the id as an integer at WARN.
 */
#include "QX5200Protocol/messages/Balancing/CManualBalancingSwitchSettings.h"

#include "QX5200Protocol/messages/common/CopyParent.h"

#include "logtap/Log4CxxPrintWrapper.h"
#include "logtap/QtAssert.h"

namespace common_messages::balancing {

CManualBalancingSwitchSettings::CManualBalancingSwitchSettings(QObject* parent)
    : QObject(parent) {}

CManualBalancingSwitchSettings::CManualBalancingSwitchSettings(const manual_balancing::SettingsId* id,
                                                               QObject* parent)
    : QObject(parent) {
    if (id)
        m_id = *id;
    else
        QX_ASSERT_WARN("CManualBalancingSwitchSettings: null id, using id 1");
}

// Casting to const Record*, which is SettingsId, routes this call to the const-pointer
// constructor, so the null check and warning live in one place and the record pointer is not kept.
CManualBalancingSwitchSettings::CManualBalancingSwitchSettings(Record* record, qx::AdoptRecord,
                                                               QObject* parent)
    : CManualBalancingSwitchSettings(static_cast<const Record*>(record), parent) {}

CManualBalancingSwitchSettings::CManualBalancingSwitchSettings(const CManualBalancingSwitchSettings& other)
    : QObject(quorix::QX5200Protocol::copyParent(other))
    , CProtocolMessage(other)
    , m_id(other.m_id) {}

CManualBalancingSwitchSettings&
CManualBalancingSwitchSettings::operator=(const CManualBalancingSwitchSettings& other) {
    m_id = other.m_id;
    CProtocolMessage::operator=(other);
    return *this;
}

const log4cxx::LoggerPtr& CManualBalancingSwitchSettings::getLogger() {
    static const log4cxx::LoggerPtr logger =
        log4cxx::Logger::getLogger("common_messages.balancing.CManualBalancingSwitchSettings");
    return logger;
}

void CManualBalancingSwitchSettings::log() const {
    log4cxx::Log4CxxPrintWrapper::print(getLogger(), log4cxx::Level::getWarn(),
                                        "CManualBalancingSwitchSettings::log(): %d", int(m_id.getId()));
}

} // namespace common_messages::balancing
