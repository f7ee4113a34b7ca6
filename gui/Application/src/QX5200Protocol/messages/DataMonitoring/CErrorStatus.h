/*
 * Declares ErrorKey, a gadget that exposes the record's error keys as a Q_ENUM, and CErrorStatus,
 * a query wrapper around the monitoring ErrorStatus record. Queries take Enums::MonitoringModule
 * or this class's channel enums and convert them to the record's integer types before delegating:
 * modules go through toTypes, channels through a plain cast. To walk a module's errors, ask
 * getNumberOfErrorKeysForModule, then call getErrorKey for each position below that count.
 */
#ifndef QX5200PROTOCOL_MESSAGES_DATAMONITORING_CERRORSTATUS_H
#define QX5200PROTOCOL_MESSAGES_DATAMONITORING_CERRORSTATUS_H

#include "QX5200Protocol/CProtocolMessage.h"
#include "QX5200Protocol/messages/DataMonitoring/MonitoringShared.h"
#include "QX5200Protocol/messages/common/Enums.h"
#include "QX5200Protocol/messages/common/RecordHolder.h"
#include "application/application_export.h"

#include "common_types/monitoring/ErrorStatus.h"

#include <log4cxx/logger.h>

#include <QObject>

namespace common_messages::monitoring {

// The error keys of the monitoring modules: 16 × module + bit.
class APPLICATION_EXPORT ErrorKey {
    Q_GADGET

public:
    using Keys = common_types::monitoring::ErrorStatus;
    // Each value equals the record's key, so the casts in getErrorKey and getError keep the
    // numbers.
    enum Value : int {
        SYSTEM_CONTROL_BAD_M1 = Keys::SYSTEM_CONTROL_BAD_M1,
        AE_CHANNEL1_SENSOR_ERROR_M1 = Keys::AE_CHANNEL1_SENSOR_ERROR_M1,
        AE_CHANNEL2_SENSOR_ERROR_M1 = Keys::AE_CHANNEL2_SENSOR_ERROR_M1,
        AE_CHANNEL1_SHORTED_M1 = Keys::AE_CHANNEL1_SHORTED_M1,
        AE_CHANNEL2_SHORTED_M1 = Keys::AE_CHANNEL2_SHORTED_M1,
        VOLTAGE1_BAD_M1 = Keys::VOLTAGE1_BAD_M1,
        VOLTAGE2_BAD_M1 = Keys::VOLTAGE2_BAD_M1,
        VOLTAGE3_BAD_M1 = Keys::VOLTAGE3_BAD_M1,
        VOLTAGE4_BAD_M1 = Keys::VOLTAGE4_BAD_M1,
        SYSTEM_CONTROL_BAD_M2 = Keys::SYSTEM_CONTROL_BAD_M2,
        AE_CHANNEL1_SENSOR_ERROR_M2 = Keys::AE_CHANNEL1_SENSOR_ERROR_M2,
        AE_CHANNEL2_SENSOR_ERROR_M2 = Keys::AE_CHANNEL2_SENSOR_ERROR_M2,
        AE_CHANNEL1_SHORTED_M2 = Keys::AE_CHANNEL1_SHORTED_M2,
        AE_CHANNEL2_SHORTED_M2 = Keys::AE_CHANNEL2_SHORTED_M2,
        VOLTAGE1_BAD_M2 = Keys::VOLTAGE1_BAD_M2,
        VOLTAGE2_BAD_M2 = Keys::VOLTAGE2_BAD_M2,
        VOLTAGE3_BAD_M2 = Keys::VOLTAGE3_BAD_M2,
        VOLTAGE4_BAD_M2 = Keys::VOLTAGE4_BAD_M2,
        INVALID = Keys::INVALID
    };
    Q_ENUM(Value)
};

// The monitoring errors of both modules; modules are given as Enums::MonitoringModule.
class APPLICATION_EXPORT CErrorStatus : public QObject,
                                        public quorix::QX5200Protocol::CProtocolMessage,
                                        public qx::RecordHolder<common_types::monitoring::ErrorStatus> {
    Q_OBJECT
    QX_MONITORING_LIMIT_CONSTANTS
    QX_MONITORING_ENUM_TCHANNELSELECTION
    QX_MONITORING_ENUM_TVOLTAGECHANNELSELECTION

public:
    using RecordHolder::impl;
    using RecordHolder::ownsImpl;
    using Module = quorix::Application::Enums::MonitoringModule;

    CErrorStatus();
    // Copies record.
    explicit CErrorStatus(const Record* record, QObject* parent = nullptr);
    // Shows record without copying it; record must outlive the wrapper.
    CErrorStatus(Record* record, qx::AdoptRecord, QObject* parent = nullptr);
    CErrorStatus(const CErrorStatus& other);
    CErrorStatus& operator=(const CErrorStatus& other);

    // Gives the upper bound for the position passed to getErrorKey.
    quint16 getNumberOfErrorKeysForModule(Module module) const {
        return m_impl->getNumberOfErrorKeysForModule(toTypes(module));
    }
    // The position-th key set for the module, ascending; INVALID beyond the last.
    ErrorKey::Value getErrorKey(Module module, quint16 position) const {
        return ErrorKey::Value(m_impl->getErrorKey(toTypes(module), position));
    }
    // The key is narrowed to uint16_t as is.
    bool getError(ErrorKey::Value key) const { return m_impl->getError(uint16_t(key)); }
    bool doesStatusKeyBelongToModule(ErrorKey::Value key, Module module) const {
        return m_impl->doesStatusKeyBelongToModule(uint16_t(key), toTypes(module));
    }
    // The channel is cast to uint8_t, so this relies on TChannelSelection numbering matching the
    // record's.
    bool isChannelSensorError(TChannelSelection channel) const {
        return m_impl->isChannelSensorError(uint8_t(channel));
    }
    bool isChannelSensorShorted(TChannelSelection channel) const {
        return m_impl->isChannelSensorShorted(uint8_t(channel));
    }
    bool isVoltageError(TVoltageChannelSelection channel) const {
        return m_impl->isVoltageBad(uint8_t(channel));
    }
    bool isSystemControlBad(Module module) const { return m_impl->isSystemControlBad(toTypes(module)); }
    bool isAnySystemControlBad() const { return m_impl->isAnySystemControlBad(); }

    void log() const { m_impl->log(); }

    // Only the records are compared.
    bool operator==(const CErrorStatus& other) const { return *m_impl == *other.m_impl; }
    bool operator!=(const CErrorStatus& other) const { return !(*this == other); }

private:
    // Every query that takes a module converts it here.
    static uint8_t toTypes(Module module) { return quorix::Application::Enums::mapFromLocalToTypes(module); }
};

} // namespace common_messages::monitoring

#endif
