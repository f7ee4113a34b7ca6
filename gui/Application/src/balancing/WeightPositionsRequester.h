#ifndef APPLICATION_BALANCING_WEIGHTPOSITIONSREQUESTER_H
#define APPLICATION_BALANCING_WEIGHTPOSITIONSREQUESTER_H

#include "application/application_export.h"

#include "QX5200Protocol/messages/Balancing/CBalancingHeadPositions.h"
#include "QX5200Protocol/messages/common/Plane.h"

#include <QObject>
#include <QTimer>

#include <log4cxx/logger.h>

namespace quorix::Application {

class BalancingApplication;

// Fetches the balancing-head weight positions of one or both planes. The unit reports them only in
// manual control, so an idle module is switched to manual control first and back to idle afterwards.
// A single-shot timer bounds the whole request.
class APPLICATION_EXPORT WeightPositionsRequester : public QObject {
    Q_OBJECT

public:
    static constexpr int DEFAULT_TIMEOUT_MS = 10000;

    explicit WeightPositionsRequester(BalancingApplication& application, QObject* parent = nullptr);

    // False when a request is running, the module is neither idle nor in manual control, or there is no
    // protocol.
    bool requestPositions(const Plane& plane);
    void reset();
    bool isActive() const;
    bool isModuleStateOkForRequest() const;

    // Test hook: the time budget of a request.
    void setTimeoutIntervalForTesting(int milliseconds);

private Q_SLOTS:
    void resetToIdleAfterTimeout();
    void onModuleStateChanged();
    void onWeightPositionsReceived(const common_messages::balancing::CBalancingHeadPositions& positions,
                                   const Plane& plane);

private:
    enum State { eIdle = 0, eSwitchingToManualControl = 1, eRequestingPositions = 2, eSwitchingToIdle = 3 };

    static const char* stateToString(int state);
    bool isModuleStateIdle() const;
    bool isModuleStateManualControl() const;
    int cachedModuleStateNumber() const;
    void initializeRequest(const Plane& plane);
    void changeState(State state);
    void sendPositionRequest();
    void changeModuleStateToManualControl();
    void changeModuleStateToIdle();
    void switchModuleStateTo(int stateNumber);
    void resetToIdle();
    void disconnectFromApplication();
    static const log4cxx::LoggerPtr& getLogger();

    BalancingApplication& m_application;
    Plane m_plane = Plane::Invalid;
    bool m_switchedToManualControl = false;
    bool m_plane1Pending = false;
    bool m_plane2Pending = false;
    State m_state = eIdle;
    QTimer* const m_timer;
};

} // namespace quorix::Application

#endif
