/*
 * Declares the Qt-object protocol message for manual_balancing::Settings, holding the record
 * through RecordHolder. The constructor chosen fixes whether the record is copied or adopted.
 * Copies and assignments then follow the other message's record and header. log() writes the
 * record, and getLogger supplies the single logger the class uses.
 */
#ifndef QX5200PROTOCOL_MESSAGES_BALANCING_CMANUALBALANCINGSETTINGS_H
#define QX5200PROTOCOL_MESSAGES_BALANCING_CMANUALBALANCINGSETTINGS_H

#include "QX5200Protocol/CProtocolMessage.h"
#include "QX5200Protocol/messages/common/RecordHolder.h"
#include "application/application_export.h"

#include "manual_balancing/Settings.h"

#include <QObject>

#include <log4cxx/logger.h>

namespace common_messages::balancing {

// The unit's current manual-balancing settings.
class APPLICATION_EXPORT CManualBalancingSettings : public QObject,
                                                    public quorix::QX5200Protocol::CProtocolMessage,
                                                    public qx::RecordHolder<manual_balancing::Settings> {
    Q_OBJECT

public:
    using RecordHolder::impl;
    using RecordHolder::ownsImpl;

    // Leaves the RecordHolder part default-constructed.
    explicit CManualBalancingSettings(QObject* parent = nullptr);
    // Copies record; null gives a default record.
    explicit CManualBalancingSettings(const Record* record, QObject* parent = nullptr);
    // Shows record without copying it; record must outlive the wrapper.
    CManualBalancingSettings(Record* record, qx::AdoptRecord, QObject* parent = nullptr);
    // The QObject part of the copy is built from copyParent(other), not copied.
    CManualBalancingSettings(const CManualBalancingSettings& other);
    CManualBalancingSettings& operator=(const CManualBalancingSettings& other);

    // The record's text form at WARN.
    void log() const;

    // Equality ignores the protocol header and the QObject part and dereferences both records to
    // compare their contents.
    bool operator==(const CManualBalancingSettings& other) const { return *m_impl == *other.m_impl; }
    bool operator!=(const CManualBalancingSettings& other) const { return !(*this == other); }

private:
    // Static, so every instance logs through the same named logger.
    static const log4cxx::LoggerPtr& getLogger();
};

} // namespace common_messages::balancing

#endif
