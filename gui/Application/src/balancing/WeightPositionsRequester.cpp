/*
 * Drives one request for weight (balancing head) positions as a small state machine on top of
 * BalancingApplication. requestPositions checks the cached module state, starts a single-shot
 * timeout and either asks for positions at once (module already in manual control) or first
 * switches the module to manual control. Progress arrives through the application's
 * moduleStateChanged and balancingHeadPositionsReceived signals, which are connected only while a
 * step waits for them. Once every requested plane has answered, a module this object put into
 * manual control is switched back to idle. A timeout, a failed switch or reset() ends the request
 * through resetToIdle.
 */
#include "balancing/WeightPositionsRequester.h"

#include "QX5200Protocol/BalancingProtocol.h"
#include "balancing/BalancingApplication.h"

#include "logtap/Log4CxxPrintWrapper.h"
#include "logtap/ScopedBlockIndentation.h"

using common_messages::balancing::CBalancingHeadPositions;
using common_messages::balancing::CModuleState;
using log4cxx::Level;
using log4cxx::Log4CxxPrintWrapper;

namespace quorix::Application {

namespace {

constexpr int kIdle = CModuleState::IDLE;
constexpr int kManualControl = CModuleState::MANUAL_CONTROL;

// Turns the state's name into Latin-1 bytes so it can be passed to a %s format.
QByteArray moduleStateText(const CModuleState& state) {
    return CModuleState::moduleStateToString(state.impl()->getState()).toLatin1();
}

} // namespace

// The timer is a child of this object, so it is deleted with it. Being single-shot, it fires at
// most once per start.
WeightPositionsRequester::WeightPositionsRequester(BalancingApplication& application, QObject* parent)
    : QObject(parent)
    , m_application(application)
    , m_timer(new QTimer(this)) {
    m_timer->setSingleShot(true);
    m_timer->setInterval(DEFAULT_TIMEOUT_MS);
    connect(m_timer, &QTimer::timeout, this, &WeightPositionsRequester::resetToIdleAfterTimeout);
}

const log4cxx::LoggerPtr& WeightPositionsRequester::getLogger() {
    static const log4cxx::LoggerPtr logger =
        log4cxx::Logger::getLogger("quorix.Application.WeightPositionsRequester");
    return logger;
}

const char* WeightPositionsRequester::stateToString(int state) {
    switch (state) {
    case eIdle:
        return "eIdle";
    case eSwitchingToManualControl:
        return "eSwitchingToManualControl";
    case eRequestingPositions:
        return "eRequestingPositions";
    case eSwitchingToIdle:
        return "eSwitchingToIdle";
    default:
        return "???";
    }
}

void WeightPositionsRequester::setTimeoutIntervalForTesting(int milliseconds) {
    m_timer->setInterval(milliseconds);
}

// Returns true only when a request was started. It refuses while another request is running
// (including the switch back to idle), when the module is in any state but idle or manual control,
// or when there is no protocol.
bool WeightPositionsRequester::requestPositions(const Plane& plane) {
    const CModuleState moduleState = m_application.getCachedModuleState();
    Log4CxxPrintWrapper::print(getLogger(), Level::getTrace(), "requesting weight positions for %s",
                               qPrintable(plane.toString()));
    Log4CxxPrintWrapper::print(getLogger(), Level::getTrace(), "isActive: %d", int(isActive()));
    Log4CxxPrintWrapper::print(getLogger(), Level::getTrace(), "isModuleStateOkForRequest: %d",
                               int(isModuleStateOkForRequest()));
    Log4CxxPrintWrapper::print(getLogger(), Level::getTrace(), "current state: %s (%d)",
                               stateToString(m_state), int(m_state));
    Log4CxxPrintWrapper::print(getLogger(), Level::getTrace(), "current module state: %s",
                               moduleStateText(moduleState).constData());
    if (isActive()) {
        Log4CxxPrintWrapper::print(getLogger(), Level::getWarn(), "position request is already in progress");
        return false;
    }
    if (!isModuleStateOkForRequest()) {
        Log4CxxPrintWrapper::print(getLogger(), Level::getWarn(),
                                   "could not request positions - current module state is neither idle nor "
                                   "in manual control");
        return false;
    }
    if (!m_application.protocol()) {
        Log4CxxPrintWrapper::print(getLogger(), Level::getError(), "protocol is not present");
        return false;
    }
    Log4CxxPrintWrapper::print(getLogger(), Level::getDebug(), "start weight position request for plane %s",
                               qPrintable(plane.toString()));
    initializeRequest(plane);
    // Started before the first send, so an answer that completes at once stops it for good.
    m_timer->start();
    if (isModuleStateManualControl())
        sendPositionRequest();
    else
        changeModuleStateToManualControl();
    return true;
}

// Public entry to the same path a timeout takes, so it may also switch the module back to idle.
void WeightPositionsRequester::reset() {
    resetToIdle();
}

// Stays true through eSwitchingToIdle, so a new request is refused until the module has been
// confirmed idle.
bool WeightPositionsRequester::isActive() const {
    return m_state != eIdle;
}

bool WeightPositionsRequester::isModuleStateOkForRequest() const {
    return isModuleStateIdle() || isModuleStateManualControl();
}

// Always reads the application's cache, so each check sees the latest state the unit reported.
int WeightPositionsRequester::cachedModuleStateNumber() const {
    return m_application.getCachedModuleState().impl()->getState();
}

bool WeightPositionsRequester::isModuleStateIdle() const {
    return cachedModuleStateNumber() == kIdle;
}

bool WeightPositionsRequester::isModuleStateManualControl() const {
    return cachedModuleStateNumber() == kManualControl;
}

void WeightPositionsRequester::initializeRequest(const Plane& plane) {
    // This runs only while not active, so the state is already eIdle; assigning it directly keeps
    // the timer untouched.
    m_state = eIdle;
    // The protocol asks for both planes on anything but Plane1 and Plane2.
    m_plane = plane.isPlane1() || plane.isPlane2() ? plane : Plane::Unknown;
    // Plane1 leaves only plane 1 pending, Plane2 only plane 2, and any other plane leaves both
    // pending.
    m_plane1Pending = !plane.isPlane2();
    m_plane2Pending = !plane.isPlane1();
    Log4CxxPrintWrapper::print(getLogger(), Level::getTrace(), "m_switchToManualControlStateWasRequired = %d",
                               int(!isModuleStateManualControl()));
    m_switchedToManualControl = false;
    // Drops connections left over from an earlier request, for example after a late answer.
    disconnectFromApplication();
}

// Setting the same state again is a no-op without a log line. Reaching eIdle always stops the
// timeout.
void WeightPositionsRequester::changeState(State state) {
    if (state == m_state)
        return;
    Log4CxxPrintWrapper::print(getLogger(), Level::getTrace(), "changeState from %s to %s",
                               stateToString(m_state), stateToString(state));
    m_state = state;
    if (state == eIdle) {
        m_timer->stop();
        Log4CxxPrintWrapper::print(getLogger(), Level::getDebug(), "position request done.");
    }
}

void WeightPositionsRequester::sendPositionRequest() {
    Log4CxxPrintWrapper::print(getLogger(), Level::getTrace(), "sendPositionRequest()");
    changeState(eRequestingPositions);
    // UniqueConnection keeps a repeated send from connecting the slot twice, which would count
    // each answer twice.
    connect(&m_application, &BalancingApplication::balancingHeadPositionsReceived, this,
            &WeightPositionsRequester::onWeightPositionsReceived, Qt::UniqueConnection);
    if (QX5200Protocol::BalancingProtocol* protocol = m_application.protocol())
        protocol->requestBalancingHeadPositions(m_plane);
}

void WeightPositionsRequester::changeModuleStateToManualControl() {
    Log4CxxPrintWrapper::print(getLogger(), Level::getTrace(), "changeModuleStateToManualControl()");
    changeState(eSwitchingToManualControl);
    switchModuleStateTo(kManualControl);
}

void WeightPositionsRequester::changeModuleStateToIdle() {
    Log4CxxPrintWrapper::print(getLogger(), Level::getTrace(), "changeModuleStateToIdle()");
    changeState(eSwitchingToIdle);
    switchModuleStateTo(kIdle);
}

void WeightPositionsRequester::switchModuleStateTo(int stateNumber) {
    // Connected before the switch is sent, so a confirmation that arrives during switchModuleState
    // is not missed.
    connect(&m_application, &BalancingApplication::moduleStateChanged, this,
            &WeightPositionsRequester::onModuleStateChanged, Qt::UniqueConnection);
    // Starts from the cached module state so that only the state number differs from what the unit
    // last reported.
    CModuleState state = m_application.getCachedModuleState();
    state.setModuleState(CModuleState::State(stateNumber));
    m_application.switchModuleState(state);
}

void WeightPositionsRequester::onModuleStateChanged() {
    Log4CxxPrintWrapper::print(getLogger(), Level::getTrace(), "onModuleStateChanged()");
    log4cxx::helpers::ScopedBlockIndentation indentation;
    const CModuleState moduleState = m_application.getCachedModuleState();
    Log4CxxPrintWrapper::print(getLogger(), Level::getTrace(), "requester state: %s)",
                               stateToString(m_state));
    Log4CxxPrintWrapper::print(getLogger(), Level::getTrace(), "new module state: %s",
                               moduleStateText(moduleState).constData());
    const int number = moduleState.impl()->getState();
    // moduleStateChanged fires for every change of the cached module state. Only the transition
    // this object is waiting for acts; any other change is ignored.
    if (m_state == eSwitchingToManualControl && number == kManualControl) {
        const communication::MessageHeader* header = moduleState.headerData();
        // An error answer means the switch was refused, so the positions of both planes are
        // invalidated. With m_switchedToManualControl still false, resetToIdle simply ends the
        // request.
        if (header && header->isErrorResponse()) {
            Log4CxxPrintWrapper::print(getLogger(), Level::getError(),
                                       "could not request head positions (switching to manual control state "
                                       "failed)");
            m_application.invalidateBalancingHeadPositions(Plane::Unknown);
            resetToIdle();
            return;
        }
        // Recorded so the module is returned to idle afterwards; it stays false when the module
        // was already in manual control.
        m_switchedToManualControl = true;
        disconnect(&m_application, &BalancingApplication::moduleStateChanged, this,
                   &WeightPositionsRequester::onModuleStateChanged);
        sendPositionRequest();
    } else if (m_state == eSwitchingToIdle && number == kIdle) {
        disconnect(&m_application, &BalancingApplication::moduleStateChanged, this,
                   &WeightPositionsRequester::onModuleStateChanged);
        changeState(eIdle);
    }
}

void WeightPositionsRequester::onWeightPositionsReceived(const CBalancingHeadPositions&, const Plane& plane) {
    Log4CxxPrintWrapper::print(getLogger(), Level::getTrace(), "onWeightPositionsReceived(%s)",
                               qPrintable(plane.toString()));
    log4cxx::helpers::ScopedBlockIndentation indentation;
    Log4CxxPrintWrapper::print(getLogger(), Level::getTrace(), "requester state: %s)",
                               stateToString(m_state));
    // An answer for any other plane clears no flag. Example: a request for Unknown waits until
    // both a Plane1 and a Plane2 answer have arrived.
    if (plane.isPlane1())
        m_plane1Pending = false;
    else if (plane.isPlane2())
        m_plane2Pending = false;
    if (m_plane1Pending || m_plane2Pending)
        return;
    Log4CxxPrintWrapper::print(getLogger(), Level::getTrace(), "all requested positions received");
    disconnect(&m_application, &BalancingApplication::balancingHeadPositionsReceived, this,
               &WeightPositionsRequester::onWeightPositionsReceived);
    // The request ends only when onModuleStateChanged sees the idle state, so isActive stays true
    // until then.
    if (m_switchedToManualControl) {
        Log4CxxPrintWrapper::print(
            getLogger(), Level::getTrace(),
            "changing module state to idle because manual control state was changed to "
            "exlicitly");
        changeModuleStateToIdle();
    } else {
        Log4CxxPrintWrapper::print(getLogger(), Level::getTrace(),
                                   "done because module state was already in manual control state when "
                                   "positions have been requested");
        changeState(eIdle);
    }
}

// Guards against a timeout delivered after the request has already finished.
void WeightPositionsRequester::resetToIdleAfterTimeout() {
    if (m_state == eIdle)
        return;
    // Rounds up to whole seconds: 2500 ms gives (2500 + 999) / 1000 = 3, and 3000 ms gives 3.
    const int seconds = (m_timer->interval() + 999) / 1000;
    Log4CxxPrintWrapper::print(getLogger(), Level::getWarn(),
                               "timeout - weight positions not received within %d seconds (state: %s)",
                               seconds, stateToString(m_state));
    resetToIdle();
}

void WeightPositionsRequester::resetToIdle() {
    if (m_state == eIdle) {
        // A late answer: the module may be in manual control for someone else.
        m_timer->stop();
        disconnectFromApplication();
        return;
    }
    // If this object put the module into manual control and it is still there, it is switched back
    // instead of being left in manual control. Restarting the timer means an unconfirmed switch
    // back leads to another resetToIdle.
    if (m_switchedToManualControl && isModuleStateManualControl()) {
        Log4CxxPrintWrapper::print(getLogger(), Level::getTrace(), "switch module state back to idle");
        disconnectFromApplication();
        changeModuleStateToIdle();
        m_timer->start();
        return;
    }
    // Otherwise the request ends at once; the connections are dropped after the state change.
    changeState(eIdle);
    disconnectFromApplication();
}

void WeightPositionsRequester::disconnectFromApplication() {
    // Removes every connection from the application to this object, both the module state and the
    // positions slots.
    disconnect(&m_application, nullptr, this, nullptr);
}

} // namespace quorix::Application
