#ifndef QX5200PROTOCOL_MESSAGES_GENERAL_CIDENTIFICATION_H
#define QX5200PROTOCOL_MESSAGES_GENERAL_CIDENTIFICATION_H

#include "QX5200Protocol/CProtocolMessage.h"
#include "QX5200Protocol/messages/Balancing/CBalIdentification.h"
#include "QX5200Protocol/messages/DataMonitoring/CAEIdentification.h"
#include "QX5200Protocol/messages/common/RecordHolder.h"
#include "QX5200Protocol/messages/common/Reflectable.h"
#include "QX5200Protocol/messages/general/CModuleIdentification.h"
#include "application/application_export.h"

#include "common_types/general/Identification.h"

#include <optional>

namespace common_messages::general {

// The unit's identification. Each child getter returns null when the record lacks that part, otherwise
// a member child, made on first use: the balancing child shows the record's own part, so a child handed
// out earlier follows later changes; the device and AE children show a copy of the part as it is at the
// call. Copies and assignment carry the balancing child's additional information. An object equals only
// itself.
class APPLICATION_EXPORT CIdentification : public Reflectable,
                                           public quorix::QX5200Protocol::CProtocolMessage,
                                           public qx::RecordHolder<common_types::general::Identification> {
    Q_OBJECT
    Q_PROPERTY(common_messages::general::CModuleIdentification* deviceInfo READ getDeviceInfo)
    Q_PROPERTY(common_messages::balancing::CBalIdentification* balancingInfo READ getBalancingInfo)
    Q_PROPERTY(common_messages::monitoring::ae::CAEIdentification* AEInfo READ getAEInfo)

public:
    using RecordHolder::impl;

    explicit CIdentification(QObject* parent = nullptr);
    // Copies record.
    explicit CIdentification(const Record* record, QObject* parent = nullptr);
    // Shows record, which the caller keeps alive for the wrapper's life; copies own their record.
    CIdentification(Record* record, qx::AdoptRecord, QObject* parent = nullptr);
    CIdentification(const CIdentification& other);
    CIdentification& operator=(const CIdentification& other);

    CModuleIdentification* getDeviceInfo();
    Q_INVOKABLE bool isDeviceInfoAvailable() const { return m_impl->hasDeviceInfo(); }
    balancing::CBalIdentification* getBalancingInfo();
    const balancing::CBalIdentification* getBalancingInfo() const;
    Q_INVOKABLE bool isBalancingInfoAvailable() const { return m_impl->hasBalancingInfo(); }
    monitoring::ae::CAEIdentification* getAEInfo();
    Q_INVOKABLE bool isAEInfoAvailable() const { return m_impl->hasAEInfo(); }

    void log() const { m_impl->log(); }

    bool operator==(const CIdentification& other) const { return m_impl == other.m_impl; }
    bool operator!=(const CIdentification& other) const { return !(*this == other); }

private:
    void takeAdditionalInfo(const CIdentification& other);

    std::optional<CModuleIdentification> m_deviceInfo;
    mutable std::optional<balancing::CBalIdentification> m_balancingInfo;
    std::optional<monitoring::ae::CAEIdentification> m_aeInfo;
};

} // namespace common_messages::general

#endif
