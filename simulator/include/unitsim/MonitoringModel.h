#ifndef UNITSIM_MONITORINGMODEL_H
#define UNITSIM_MONITORINGMODEL_H

#include "unitsim/MonitoringSignalGenerator.h"
#include "unitsim/UnitFunction.h"

#include <common_types/monitoring/ErrorStatus.h>
#include <common_types/monitoring/LimitConfiguration.h>
#include <common_types/monitoring/MonitoringSet.h>
#include <common_types/monitoring/MonitoringStatus.h>
#include <common_types/monitoring/ae/AEParameters.h>

#include <QObject>
#include <QTimer>

#include <log4cxx/logger.h>
#include <logtap/LogRateLimiter.h>

#include <array>
#include <map>

namespace quorix::Simulator {

class FailureInjector;
struct UnitProfile;

// The unit's monitoring function: 0, 1 or 2 modules (MODULE_1, MODULE_2 of TModuleAssignment), each with
// its stored sets and an active one, the AE parameters, the monitoring status and the error status. It
// answers the monitoring requests and commands, refuses with the error echo, indicates changes to the
// other clients, and produces the sample blocks of the streams with their limit crossings.
class MonitoringModel : public QObject, public UnitFunction {
    Q_OBJECT
public:
    static constexpr int MODULE_COUNT = MonitoringSignalGenerator::MODULE_COUNT;
    static constexpr int DEFAULT_SET_COUNT = 4;
    static constexpr int CALIBRATION_MS = 1000;
    // A crossing counts again once the value fell this far below the threshold (1 % of full scale).
    static constexpr uint16_t LIMIT_HYSTERESIS = 20;

    MonitoringModel(const UnitProfile& profile, const FailureInjector& failures, UnitChannel& channel,
                    QObject* parent = nullptr);
    ~MonitoringModel() override;

    bool handles(quint16 subType) const override;
    void handle(const IncomingMessage& message, ClientSession& session) override;

    int moduleCount() const { return m_moduleCount; }
    bool hasModule(int module) const { return module >= 0 && module < m_moduleCount; }
    // Stored set number of a module, with its AE channel, voltages and the three default limits.
    static common_types::monitoring::MonitoringSet defaultSet(int module, int number);

    // What the unit's panel, the stdin commands and tests do; each change is indicated to all clients.
    bool setStarted(int module, bool started);
    bool setState(int state);
    bool triggerEvent(MonitoringSignalGenerator::Event event, int module);
    bool setError(quint16 key, bool error);
    void setAutomaticEvents(bool automatic) { m_generator.setAutomatic(automatic); }

    common_types::monitoring::MonitoringSet activeSet(int module) const;
    int activeSetNumber(int module) const;
    // False when the module has no set of that number.
    bool storedSet(int module, int number, common_types::monitoring::MonitoringSet* set) const;
    common_types::monitoring::ae::AEParameters parameters() const { return m_parameters; }
    common_types::monitoring::MonitoringStatus status() const { return m_status; }
    common_types::monitoring::ErrorStatus errorStatus() const { return m_errorStatus; }
    // Rising crossings of limit 1 to 10 of the module's active set since the start.
    int limitCrossings(int module, int limit) const;

    // Lifts the source of limit 1 to 10 of the module's active set above the limit's threshold for the
    // next samples samples (at least one), in whole stream messages, so the newest sample of each of those
    // messages exceeds it. Takes effect while the module is started; false when the limit is not
    // configured or its source is not streamed.
    bool pushSampleAbove(int module, int limit, int samples = 1);
    // Puts one sample above the crash limit of the module's active set into the middle of the next
    // stream message, the other samples as they are. Takes effect while the module is started; false
    // when the module or its AE channel is missing.
    bool pushCrashSample(int module);

    // The next block of samples of the started modules, compared with their active sets' limits.
    void produceBlock(uint16_t count, MonitoringSampleBlock* block);
    // Lets samples pass without producing them.
    void skipSamples(qint64 samples) { m_generator.skip(samples); }

Q_SIGNALS:
    // The state or started flags changed.
    void statusChanged();

private:
    struct Module {
        std::map<int, common_types::monitoring::MonitoringSet> sets;
        int activeSet = 1;
        std::array<int, common_types::monitoring::LimitConfiguration::LIMIT_COUNT> crossings = {};
        // A limit counts a crossing only while armed: from the start, and again once the value fell below
        // its threshold minus the hysteresis.
        std::array<bool, common_types::monitoring::LimitConfiguration::LIMIT_COUNT> armed;
        // The limit pushSampleAbove() lifts the samples above, and how many samples are still to lift.
        int pushedLimit = 0;
        int pushedSamples = 0;
        bool crashSamplePending = false;

        Module() { armed.fill(true); }
    };

    void answerSet(const IncomingMessage& message, ClientSession& session);
    void answerStoredSets(const IncomingMessage& message, ClientSession& session);
    void changeSet(const IncomingMessage& message, ClientSession& session);
    void switchSet(const IncomingMessage& message, ClientSession& session);
    void changeParameters(const IncomingMessage& message, ClientSession& session);
    void changeStatus(const IncomingMessage& message, ClientSession& session);
    void refuse(const IncomingMessage& message, ClientSession& session, const char* reason);
    // Why a set of module may not change now; null when it may.
    const char* setChangeRefusal(int module) const;

    void applyStatus(const common_types::monitoring::MonitoringStatus& status);
    void finishCalibration();
    // The configured limit of the module's active set whose source the stream carries; null otherwise.
    const common_types::monitoring::SingleLimitConfiguration* streamedLimit(int module, int limit);
    void liftPushedSamples(int module, MonitoringSampleBlock& block);
    void placeCrashSample(int module, MonitoringSampleBlock& block);
    void checkLimits(int module, const MonitoringSampleBlock& block);
    common_types::monitoring::MonitoringSet& activeSetOf(int module);

    void indicateToOthers(const communication::ProtocolMessage& message, const ClientSession& sender);
    void indicateToAll(const communication::ProtocolMessage& message);
    void indicateSet(int module);
    void indicateStatus();
    bool indicationsSuppressed() const;

    static log4cxx::LoggerPtr getLogger();

    const UnitProfile& m_profile;
    const FailureInjector& m_failures;
    int m_moduleCount;
    std::array<Module, MODULE_COUNT> m_modules;
    common_types::monitoring::ae::AEParameters m_parameters;
    common_types::monitoring::MonitoringStatus m_status;
    common_types::monitoring::ErrorStatus m_errorStatus;
    MonitoringSignalGenerator m_generator;
    QTimer m_calibration;
    log4cxx::helpers::LogRateLimiter m_limitLog{"monitoring limit crossings"};
};

} // namespace quorix::Simulator

#endif
