#ifndef QX5200PROTOCOL_DATAMONITORINGPROTOCOL_H
#define QX5200PROTOCOL_DATAMONITORINGPROTOCOL_H

#include "application/application_export.h"

#include "QX5200Protocol/ISubProtocol.h"
#include "QX5200Protocol/messages/DataMonitoring/CAEParameters.h"
#include "QX5200Protocol/messages/DataMonitoring/CErrorStatus.h"
#include "QX5200Protocol/messages/DataMonitoring/CMeasurementData.h"
#include "QX5200Protocol/messages/DataMonitoring/CMonitoringSet.h"
#include "QX5200Protocol/messages/DataMonitoring/CMonitoringStatus.h"
#include "QX5200Protocol/messages/DataMonitoring/CSetupData.h"
#include "QX5200Protocol/messages/common/Enums.h"

#include <log4cxx/logger.h>

namespace quorix::QX5200Protocol {

// A unit's data-monitoring function: monitoring sets, AE parameters, monitoring and error status, and the
// supervision and setup sample streams. Holds no state of its own.
class APPLICATION_EXPORT DataMonitoringProtocol : public ISubProtocol {
    Q_OBJECT

public:
    explicit DataMonitoringProtocol(QObject* parent = nullptr);

    void processMessageActiveMonitoringSet(common_messages::monitoring::CMonitoringSet& message) override;
    void processMessageStoredMonitoringSets(
        const communication::DataMonitoring::StoredMonitoringSetsMessage& message) override;
    void processMessageMonitoringParameters(common_messages::monitoring::ae::CAEParameters& message) override;
    void processMessageMonitoringStatus(common_messages::monitoring::CMonitoringStatus& message) override;
    void processMessageMonitoringErrorStatus(common_messages::monitoring::CErrorStatus& message) override;
    void
    processMessageMonitoringMeasurementData(common_messages::monitoring::CMeasurementData& message) override;
    void processMessageMonitoringSetupData(common_messages::monitoring::CSetupData& message) override;
    void processErrorAnswer(quint16 subType) override;

    bool requestActiveSet(quorix::Application::Enums::MonitoringModule module);
    // Asks for the numbers of the module's stored sets; units of older firmware refuse it.
    bool requestStoredSets(quorix::Application::Enums::MonitoringModule module);
    bool sendActiveSet(const common_messages::monitoring::CMonitoringSet& set);
    bool switchActiveSet(unsigned char setNumber, quorix::Application::Enums::MonitoringModule module);
    bool requestParameters();
    bool sendParameters(const common_messages::monitoring::ae::CAEParameters& parameters);
    bool requestStatus();
    bool sendStatus(const common_messages::monitoring::CMonitoringStatus& status);
    bool requestErrorStatus();

Q_SIGNALS:
    void activeSetReceived(const common_messages::monitoring::CMonitoringSet& message);
    // The numbers of the sets the unit has stored for module, ascending; not emitted for an error answer.
    void storedSetsReceived(quorix::Application::Enums::MonitoringModule module, const QList<int>& numbers);
    void parametersReceived(const common_messages::monitoring::ae::CAEParameters& message);
    void statusReceived(const common_messages::monitoring::CMonitoringStatus& message);
    void errorStatusReceived(const common_messages::monitoring::CErrorStatus& message);
    void measurementDataReceived(const common_messages::monitoring::CMeasurementData& message);
    void setupDataReceived(const common_messages::monitoring::CSetupData& message);
    // The unit refused a monitoring command that has no answer record (a set switch).
    void commandRefused(quint16 subType);

private:
    // A request whose record is the message's default one.
    template <class Message>
    bool sendDefaultRequest(const char* operation);
    static const log4cxx::LoggerPtr& getLogger();
};

} // namespace quorix::QX5200Protocol

#endif
