/*
 * Declares a Qt-object protocol message whose payload is one SettingsId kept in m_id rather than
 * through RecordHolder. Record aliases SettingsId so the adopting constructor has the same shape
 * as on the record-backed messages, though it only copies the id out. getId and setId read and
 * replace the id, and equality compares it alone.
 */
#ifndef QX5200PROTOCOL_MESSAGES_BALANCING_CMANUALBALANCINGSWITCHSETTINGS_H
#define QX5200PROTOCOL_MESSAGES_BALANCING_CMANUALBALANCINGSWITCHSETTINGS_H

#include "QX5200Protocol/CProtocolMessage.h"
#include "QX5200Protocol/messages/common/RecordHolder.h"
#include "application/application_export.h"

#include "manual_balancing/SettingsId.h"

#include <QObject>

#include <log4cxx/logger.h>

namespace common_messages::balancing {

// Which stored settings record is current, held as a value (id 1 when new).
class APPLICATION_EXPORT CManualBalancingSwitchSettings : public QObject,
                                                          public quorix::QX5200Protocol::CProtocolMessage {
    Q_OBJECT

public:
    using Record = manual_balancing::SettingsId;

    // Leaves m_id default-constructed.
    explicit CManualBalancingSwitchSettings(QObject* parent = nullptr);
    // Copies the id; null gives id 1.
    explicit CManualBalancingSwitchSettings(const manual_balancing::SettingsId* id,
                                            QObject* parent = nullptr);
    // Copies the id out of a decoded record.
    CManualBalancingSwitchSettings(Record* record, qx::AdoptRecord, QObject* parent = nullptr);
    // Copies the header and id; the QObject parent comes from copyParent, as QObject has no copy
    // constructor.
    CManualBalancingSwitchSettings(const CManualBalancingSwitchSettings& other);
    CManualBalancingSwitchSettings& operator=(const CManualBalancingSwitchSettings& other);

    const manual_balancing::SettingsId& getId() const { return m_id; }
    void setId(const manual_balancing::SettingsId& id) { m_id = id; }

    // "CManualBalancingSwitchSettings::log(): <id>" at WARN.
    void log() const;

    // The header is not compared; equal ids make equal messages.
    bool operator==(const CManualBalancingSwitchSettings& other) const { return m_id == other.m_id; }
    bool operator!=(const CManualBalancingSwitchSettings& other) const { return !(*this == other); }

private:
    static const log4cxx::LoggerPtr& getLogger();

    // Stays default-constructed unless a non-null id or record is given.
    manual_balancing::SettingsId m_id;
};

} // namespace common_messages::balancing

#endif
