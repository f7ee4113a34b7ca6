#ifndef QX5200PROTOCOL_MESSAGES_DATAMONITORING_CMONITORINGSTATUS_H
#define QX5200PROTOCOL_MESSAGES_DATAMONITORING_CMONITORINGSTATUS_H

#include "QX5200Protocol/CProtocolMessage.h"
#include "QX5200Protocol/messages/common/Enums.h"
#include "QX5200Protocol/messages/common/RecordHolder.h"
#include "application/application_export.h"

#include "common_types/monitoring/MonitoringStatus.h"

#include <log4cxx/logger.h>

#include <QObject>

namespace common_messages::monitoring {

class APPLICATION_EXPORT MonitoringState {
    Q_GADGET

public:
    enum Value : int { eSupervision = 0, eSetup = 1, eCalibration = 2, eBlocked = 3, eInvalid = 4 };
    Q_ENUM(Value)
};

// "Supervision", "Setup", "Calibration"; "INVALID" for anything else, the blocked state included.
APPLICATION_EXPORT QString monitoringStateToString(MonitoringState::Value state);

// The unit's monitoring state and which modules have supervision and the AE auto offset started.
class APPLICATION_EXPORT CMonitoringStatus
    : public QObject,
      public quorix::QX5200Protocol::CProtocolMessage,
      public qx::RecordHolder<common_types::monitoring::MonitoringStatus> {
    Q_OBJECT

public:
    using RecordHolder::impl;
    using RecordHolder::ownsImpl;
    using Module = quorix::Application::Enums::MonitoringModule;

    CMonitoringStatus();
    // Copies record.
    explicit CMonitoringStatus(const Record* record, QObject* parent = nullptr);
    // Shows record without copying it; record must outlive the wrapper.
    CMonitoringStatus(Record* record, qx::AdoptRecord, QObject* parent = nullptr);
    CMonitoringStatus(const CMonitoringStatus& other);
    CMonitoringStatus& operator=(const CMonitoringStatus& other);

    MonitoringState::Value getState() const { return MonitoringState::Value(m_impl->getState()); }
    void setState(MonitoringState::Value state) { m_impl->setState(uint8_t(state)); }
    QString getStateAsString() const { return QString::fromLatin1(m_impl->getStateAsString()); }

    bool isStarted(Module module) const { return m_impl->isStarted(toTypes(module)); }
    bool isAnyStarted() const { return m_impl->isAnyStarted(); }
    bool areAllStarted() const { return m_impl->areAllStarted(); }
    void startAll() { m_impl->startAll(); }
    void stopAll() { m_impl->stopAll(); }
    void setStartedForAll(bool started) { m_impl->setStartedForAll(started); }
    bool setStarted(Module module, bool started) { return m_impl->setStarted(toTypes(module), started); }
    bool isSupervisionStarted(Module module) const { return m_impl->isSupervisionStarted(toTypes(module)); }
    bool isSupervisionForAnyModuleStarted() const { return m_impl->isSupervisionForAnyModuleStarted(); }
    bool isSetupStarted() const { return m_impl->isSetupStarted(); }
    bool isAutoOffsetStarted(Module module) const { return m_impl->isAutoOffsetStarted(toTypes(module)); }

    // True in supervision; otherwise false when blocked or any module is started.
    bool isSupervisionPossible() const;
    // Switches to supervision when needed, then marks the module started; the record's answer.
    bool setSupervisionStarted(Module module);

    void log() const { m_impl->log(); }

    bool operator==(const CMonitoringStatus& other) const { return *m_impl == *other.m_impl; }
    bool operator!=(const CMonitoringStatus& other) const { return !(*this == other); }

private:
    static uint8_t toTypes(Module module) { return quorix::Application::Enums::mapFromLocalToTypes(module); }
    static const log4cxx::LoggerPtr& getLogger();
};

} // namespace common_messages::monitoring

#endif
