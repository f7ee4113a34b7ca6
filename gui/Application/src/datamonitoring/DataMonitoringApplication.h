#ifndef APPLICATION_DATAMONITORING_DATAMONITORINGAPPLICATION_H
#define APPLICATION_DATAMONITORING_DATAMONITORINGAPPLICATION_H

#include "QX5200Protocol/DataMonitoringProtocol.h"
#include "QX5200Protocol/messages/DataMonitoring/CAEParameters.h"
#include "QX5200Protocol/messages/DataMonitoring/CErrorStatus.h"
#include "QX5200Protocol/messages/DataMonitoring/CMeasurementData.h"
#include "QX5200Protocol/messages/DataMonitoring/CMonitoringSet.h"
#include "QX5200Protocol/messages/DataMonitoring/CMonitoringStatus.h"
#include "QX5200Protocol/messages/DataMonitoring/CSetupData.h"
#include "QX5200Protocol/messages/common/Enums.h"
#include "application/application_export.h"

#include "logtap/LogRateLimiter.h"

#include <QObject>
#include <QPointer>

#include <log4cxx/logger.h>

namespace quorix::Application {

class DataMonitoringModule;
class Device;

// A unit's data-monitoring function as the front end sees it: the last AE parameters, monitoring status
// and error status the unit reported, its two monitoring modules, and the requests and edits sent to it.
// Every reception is announced by a ...Received signal, every change of a cached value by ...Changed.
class APPLICATION_EXPORT DataMonitoringApplication : public QObject {
    Q_OBJECT

public:
    explicit DataMonitoringApplication(Device* device);
    ~DataMonitoringApplication() override;

    Device* device() const { return m_device; }
    QX5200Protocol::DataMonitoringProtocol* protocol() const { return m_protocol; }
    DataMonitoringModule* module1() const { return m_module1; }
    DataMonitoringModule* module2() const { return m_module2; }
    // Null, after an ERROR line, for an invalid id.
    DataMonitoringModule* moduleById(Enums::MonitoringModule module) const;

    // Null is accepted and leaves the application and its modules without a protocol.
    void setProtocol(QX5200Protocol::DataMonitoringProtocol* protocol);
    // Requests the parameters, the status, the error status and both modules' active sets.
    void requestCurrentStateAndData();
    bool isSetChangeAllowed(Enums::MonitoringModule module) const;

    common_messages::monitoring::ae::CAEParameters getCachedParameters() const;
    common_messages::monitoring::CMonitoringStatus getCachedStatus() const;
    common_messages::monitoring::CErrorStatus getCachedErrorStatus() const;
    // Module 1's set, after the ERROR lines, for an invalid id.
    common_messages::monitoring::CMonitoringSet getCachedActiveSet(Enums::MonitoringModule module) const;
    // The cached status without a copy.
    const common_messages::monitoring::CMonitoringStatus& cachedStatus() const { return m_cachedStatus; }

    bool sendParameters(const common_messages::monitoring::ae::CAEParameters& parameters);
    bool sendActiveSet(const common_messages::monitoring::CMonitoringSet& set);
    bool sendStatus(const common_messages::monitoring::CMonitoringStatus& status);
    bool switchActiveSet(Enums::MonitoringModule module, quint8 setNumber);

public Q_SLOTS:
    bool requestParameters();
    bool requestActiveSet(quorix::Application::Enums::MonitoringModule module);
    bool requestStatus();
    bool requestErrorStatus();

Q_SIGNALS:
    void activeSetChanged(quorix::Application::Enums::MonitoringModule module);
    // The list of a module's stored sets changed (see DataMonitoringModule::storedSets()).
    void storedSetsChanged(quorix::Application::Enums::MonitoringModule module);
    void activeSetReceived(const common_messages::monitoring::CMonitoringSet& set,
                           quorix::Application::Enums::MonitoringModule module);
    void parametersChanged();
    void parametersReceived(const common_messages::monitoring::ae::CAEParameters& parameters);
    void statusChanged();
    void statusReceived(const common_messages::monitoring::CMonitoringStatus& status);
    void errorStatusChanged();
    void errorStatusReceived(const common_messages::monitoring::CErrorStatus& errorStatus);
    void measurementDataReceived(const common_messages::monitoring::CMeasurementData& data);
    void setupDataReceived(const common_messages::monitoring::CSetupData& data);
    // The unit refused a switch of a module's active set.
    void activeSetSwitchRefused();

private Q_SLOTS:
    void onParametersReceived(const common_messages::monitoring::ae::CAEParameters& parameters);
    void onStatusReceived(const common_messages::monitoring::CMonitoringStatus& status);
    void onErrorStatusReceived(const common_messages::monitoring::CErrorStatus& errorStatus);
    void onMeasurementDataReceived(const common_messages::monitoring::CMeasurementData& data);
    void onSetupDataReceived(const common_messages::monitoring::CSetupData& data);
    void onCommandRefused();

private:
    // Stores a received value that differs from the cache and announces the change; an error response
    // (the unit refusing a command) is announced as received only.
    template <class Message>
    void receive(const Message& message, Message& cache, const char* what,
                 void (DataMonitoringApplication::*changed)(),
                 void (DataMonitoringApplication::*received)(const Message&));
    // The protocol, or null after the ERROR line.
    QX5200Protocol::DataMonitoringProtocol* presentProtocol() const;
    static const log4cxx::LoggerPtr& getLogger();

    Device* const m_device;
    QPointer<QX5200Protocol::DataMonitoringProtocol> m_protocol;
    // The caches exist before the modules, whose exporters read the status when they are built.
    common_messages::monitoring::ae::CAEParameters m_cachedParameters;
    common_messages::monitoring::CMonitoringStatus m_cachedStatus;
    common_messages::monitoring::CErrorStatus m_cachedErrorStatus;
    DataMonitoringModule* m_module1 = nullptr;
    DataMonitoringModule* m_module2 = nullptr;
    log4cxx::helpers::LogRateLimiter m_refusedLog{"refused answers"};
};

} // namespace quorix::Application

#endif
