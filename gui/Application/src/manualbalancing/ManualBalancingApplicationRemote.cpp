/*
 * Mirrors the manual balancing that runs on a remote unit and forwards the user's commands to it.
 * Each command becomes one protocol message, sent through the protocol that the balancing
 * application hands out, and the call returns only whether that send went through. The unit's
 * answers arrive as BalancingProtocol signals. The handlers compare each answer with the lazily
 * made Mirror and emit a change signal only when a value differs. Speed and XY values come from
 * the balancing application's cached measurement records instead. init() wires the handlers and
 * requests fresh data; it runs when the cached module state enters manual balancing, or when the
 * device connects.
 */
#include "manualbalancing/ManualBalancingApplicationRemote.h"

#include "QX5200Protocol/BalancingProtocol.h"
#include "balancing/BalancingApplication.h"
#include "device/Device.h"

#include "manual_balancing/TextForm.h"
#include "manual_balancing/WeightPositionValidator.h"

#include "logtap/Log4CxxPrintWrapper.h"
#include "logtap/QtAssert.h"
#include "logtap/ScopedBlockIndentation.h"

#include <QMetaMethod>

using log4cxx::Level;
using log4cxx::Log4CxxPrintWrapper;
using log4cxx::helpers::ScopedBlockIndentation;
using quorix::QX5200Protocol::BalancingProtocol;
namespace bal = common_messages::balancing;
namespace mb = manual_balancing;

namespace quorix::Application {

// The unit's last reported values. Each handler compares an incoming message against its field so
// that repeated answers emit nothing.
struct ManualBalancingApplicationRemote::Mirror {
    mb::ManualBalancingStatus status;
    mb::WeightPositions positions;
    mb::WeightPositionsFromLastCycle positionsFromLastCycle;
    mb::CompensationResults results;
    mb::XYValues smoothedXYValues;
};

namespace {

// Needs only operator== from T, so any record that can be compared for equality can be mirrored.
template <class T>
bool differs(const T& a, const T& b) {
    return !(a == b);
}

} // namespace

// Measurement values are followed from here on, while the mirror waits for init().
ManualBalancingApplicationRemote::ManualBalancingApplicationRemote(BalancingApplication* balancingApplication,
                                                                   QObject* parent)
    : ManualBalancingApplication(balancingApplication, parent) {
    // Without a device, init() is reached only through module state changes, so a reconnection
    // never re-requests the mirror.
    if (Device* device = balancingApplication->device()) {
        connect(device, &Device::onConnectionStateChanged, this,
                &ManualBalancingApplicationRemote::onDeviceConnectionStateChanged);
        device->logBudget().attach({&m_unitWarnings, &m_initLog});
    } else {
        QX_ASSERT_WARN("manual balancing without device: connection state not followed");
    }
    connect(balancingApplication, &BalancingApplication::moduleStateChanged, this,
            &ManualBalancingApplicationRemote::onModuleStateChanged);
    connect(balancingApplication, &BalancingApplication::rotationSpeedValueChanged, this,
            &ManualBalancingApplicationRemote::updateMeasurementData);
    connect(balancingApplication, &BalancingApplication::XYValueChanged, this,
            &ManualBalancingApplicationRemote::updateMeasurementData);
    // Fills m_rotationSpeed and m_xyValues from the cache before any change signal arrives.
    // Because m_warnedModes starts at -1, an unsupported mode already warns here.
    updateMeasurementData();
}

ManualBalancingApplicationRemote::~ManualBalancingApplicationRemote() = default;

const log4cxx::LoggerPtr& ManualBalancingApplicationRemote::getLogger() {
    static const log4cxx::LoggerPtr logger =
        log4cxx::Logger::getLogger("quorix.Application.ManualBalancingApplicationRemote");
    return logger;
}

// Until init() has made the mirror, getters read a shared default Mirror, so they work without
// allocating; being const, this cannot create one.
const ManualBalancingApplicationRemote::Mirror& ManualBalancingApplicationRemote::mirrored() const {
    static const Mirror defaults;
    return m_mirror ? *m_mirror : defaults;
}

// Handlers and init() go through here, so the mirror exists before any mirrored value is written.
ManualBalancingApplicationRemote::Mirror& ManualBalancingApplicationRemote::mirror() {
    if (!m_mirror)
        m_mirror = std::make_unique<Mirror>();
    return *m_mirror;
}

// Getters ------------------------------------------------------------------------------------------------

bool ManualBalancingApplicationRemote::canRebalance() const {
    return mirrored().status.getCanReBalance();
}

mb::ManualBalancingState ManualBalancingApplicationRemote::state() const {
    return m_state;
}

QString ManualBalancingApplicationRemote::stateAsString() const {
    return stateToString(m_state);
}

QString ManualBalancingApplicationRemote::stateToString(mb::ManualBalancingState state) const {
    return QString::fromLatin1(mb::manualBalancingStateName(state));
}

mb::ManualBalancingStatus ManualBalancingApplicationRemote::status() const {
    return mirrored().status;
}

mb::WeightPositions ManualBalancingApplicationRemote::weightPositions() const {
    return mirrored().positions;
}

bool ManualBalancingApplicationRemote::canApplyWeightPositionsFromLastCycle() const {
    return mirrored().status.getCanApplyPositionsFromLastCycle();
}

mb::CompensationResults ManualBalancingApplicationRemote::compensationResults() const {
    return mirrored().results;
}

mb::RotationSpeed ManualBalancingApplicationRemote::rotationSpeed() const {
    return m_rotationSpeed;
}

// Built from the unsmoothed XY values on every call; nothing is cached.
mb::Unbalance ManualBalancingApplicationRemote::unbalance() const {
    return mb::Unbalance(m_xyValues);
}

mb::XYValues ManualBalancingApplicationRemote::xyValues() const {
    return m_xyValues;
}

mb::Unbalance ManualBalancingApplicationRemote::smoothedUnbalance() const {
    return mb::Unbalance(mirrored().smoothedXYValues);
}

mb::XYValues ManualBalancingApplicationRemote::smoothedXYValues() const {
    return mirrored().smoothedXYValues;
}

// m_ownStorage is mutable, so the const storage() overload can create it too.
ManualBalancingStorageRemote* ManualBalancingApplicationRemote::ownStorage() const {
    if (!m_ownStorage)
        m_ownStorage = std::make_unique<ManualBalancingStorageRemote>(m_balancingApplication);
    return m_ownStorage.get();
}

const ManualBalancingStorage* ManualBalancingApplicationRemote::storage() const {
    return m_storage ? m_storage : ownStorage();
}

ManualBalancingStorage* ManualBalancingApplicationRemote::storage() {
    return m_storage ? m_storage : ownStorage();
}

// A null argument selects the own storage. Choosing the storage already in use returns at once, so
// it is not initialized again.
void ManualBalancingApplicationRemote::setStorage(ManualBalancingStorage* storage) {
    if (!storage)
        storage = ownStorage();
    if (storage == this->storage())
        return;
    // m_storage stays null for the own storage, so storage() falls back to ownStorage(). Example:
    // an external storage S is set and setStorage(nullptr) is called. The own storage differs from
    // S, m_storage becomes null, and the own storage is initialized if it is not yet.
    m_storage = storage == m_ownStorage.get() ? nullptr : storage;
    if (!storage->isInitialized())
        storage->init();
}

// Combines the storage's settings and the fixed weight lists of both planes with the current
// state, the mirrored active plane and the mirrored positions. State and plane are passed as plain
// ints.
mb::WeightPositionValidationResult
ManualBalancingApplicationRemote::validateWeightPositions(const mb::WeightPositions& positions) const {
    const Mirror& values = mirrored();
    const mb::WeightPositionValidator::Input input{storage()->getSettings(),
                                                   storage()->getFixedWeightsList(mb::ePlane1),
                                                   storage()->getFixedWeightsList(mb::ePlane2),
                                                   int(m_state),
                                                   int(values.status.getActivePlane()),
                                                   values.positions};
    return mb::WeightPositionValidator::validate(input, positions);
}

// Commands -----------------------------------------------------------------------------------------------

bool ManualBalancingApplicationRemote::changeState(mb::ManualBalancingStateEvent event) {
    return sendEvent(event, "changeState");
}

// The operation name goes to protocolForSending along with the logger. The return value reports
// only the send. The unit's verdict arrives later in onManualBalancingChangeStateReceived, which
// emits changeStateRefused on an error answer.
bool ManualBalancingApplicationRemote::sendEvent(mb::ManualBalancingStateEvent event, const char* operation) {
    Log4CxxPrintWrapper::print(getLogger(), Level::getTrace(), "change state (current_state=%s, event=%s)",
                               mb::manualBalancingStateName(m_state),
                               mb::manualBalancingStateEventName(event));
    BalancingProtocol* protocol = m_balancingApplication->protocolForSending(operation, getLogger());
    if (!protocol)
        return false;
    bal::CManualBalancingChangeState change;
    change.setStateEvent(event);
    return protocol->changeManualBalancingState(change);
}

bool ManualBalancingApplicationRemote::startPreBalancing() {
    return sendEvent(mb::mbsevStartPreBalancing, "startPreBalancing");
}

bool ManualBalancingApplicationRemote::startReBalancing() {
    return sendEvent(mb::mbsevStartReBalancing, "startReBalancing");
}

bool ManualBalancingApplicationRemote::nextState() {
    return sendEvent(mb::mbsevNextState, "nextState");
}

bool ManualBalancingApplicationRemote::checkWeightPositions() {
    return sendEvent(mb::mbsevCheckWeightPositions, "checkWeightPositions");
}

bool ManualBalancingApplicationRemote::saveAndExit() {
    return sendEvent(mb::mbsevSaveAndExit, "saveAndExit");
}

bool ManualBalancingApplicationRemote::cancel() {
    return sendEvent(mb::mbsevExit, "cancel");
}

// Returns before formatting any text when the level is disabled, since toText runs for both
// planes.
void ManualBalancingApplicationRemote::logPlanes(const log4cxx::LevelPtr& level,
                                                 const mb::WeightPositions& positions) const {
    if (!Log4CxxPrintWrapper::isEnabled(getLogger(), level))
        return;
    ScopedBlockIndentation indentation;
    Log4CxxPrintWrapper::print(getLogger(), level, "plane1: %s", mb::toText(*positions.getPlane1()).c_str());
    Log4CxxPrintWrapper::print(getLogger(), level, "plane2: %s", mb::toText(*positions.getPlane2()).c_str());
}

// False when no protocol is available for sending; otherwise the result of the send call. The
// unit's acceptance comes back through onManualBalancingWeightPositionsReceived.
bool ManualBalancingApplicationRemote::updateWeightPositions(const mb::WeightPositions& positions) {
    QX_LOG_TRACE(getLogger(), "update weight positions");
    logPlanes(Level::getTrace(), positions);
    BalancingProtocol* protocol =
        m_balancingApplication->protocolForSending("updateWeightPositions", getLogger());
    return protocol &&
           protocol->sendManualBalancingWeightPositions(bal::CManualBalancingWeightPositions(&positions));
}

// A two-step command. The positions go out first. Once their answer arrives, the positions handler
// clears the flag and sends mbsevNextState only if that answer is a success response. A failed
// send leaves the flag untouched.
bool ManualBalancingApplicationRemote::nextStateWithWeightPositions(const mb::WeightPositions& info) {
    const bool sent = updateWeightPositions(info);
    if (sent)
        m_nextStateAfterPositions = true;
    return sent;
}

// Gated on the mirrored status flag. The positions themselves are read from the storage, not from
// the mirror's positionsFromLastCycle.
bool ManualBalancingApplicationRemote::applyWeightPositionsFromLastCycle() {
    Log4CxxPrintWrapper::print(getLogger(), Level::getInfo(), "applying weight positions from last cycle");
    if (!canApplyWeightPositionsFromLastCycle()) {
        Log4CxxPrintWrapper::print(getLogger(), Level::getWarn(),
                                   "could not apply weight positions from last cycle");
        return false;
    }
    // a copy: the storage's record may change while it is sent
    const mb::WeightPositions positions = *storage()->getWeightPositionsFromLastCycle().getPositions();
    return updateWeightPositions(positions);
}

// Initialization -----------------------------------------------------------------------------------------

bool ManualBalancingApplicationRemote::isInStateManualBalancing() const {
    return m_balancingApplication->getCachedModuleState().isInStateManualBalancing();
}

// Reacts only to entering manual balancing. For cached states false, true, true, false, true,
// init() runs on the second and fifth signal only. Leaving resets the flag, so the next entry
// initializes again.
void ManualBalancingApplicationRemote::onModuleStateChanged() {
    const bool entered = isInStateManualBalancing() && !m_inManualBalancing;
    m_inManualBalancing = isInStateManualBalancing();
    if (entered)
        init();
}

// Connected only when the constructor found a device, so device is not null here. Outside manual
// balancing, every connection change is ignored.
void ManualBalancingApplicationRemote::onDeviceConnectionStateChanged() {
    Device* device = m_balancingApplication->device();
    if (!isInStateManualBalancing())
        return;
    if (device->isDisconnected()) {
        m_reinitializeAfterReconnection = true;
        return;
    }
    // Connection states that are neither disconnected nor connected change nothing.
    if (!device->isConnected())
        return;
    // Connected without an earlier disconnection: the unit is initialized at once.
    if (!m_reinitializeAfterReconnection) {
        init();
        return;
    }
    // After a disconnection, init() waits until the unit reports its module state again, through
    // the one-shot connection below.
    m_reinitializeAfterReconnection = false;
    // Dropping the earlier connection first keeps at most one pending, however often the device
    // reconnects.
    disconnect(m_moduleStateConnection);
    m_moduleStateConnection = connect(m_balancingApplication, &BalancingApplication::moduleStateReceived,
                                      this, &ManualBalancingApplicationRemote::initAfterModuleStateReceived);
}

// One-shot: the first usable module state message ends the wait whatever it says, and init() runs
// only if that message reports manual balancing.
void ManualBalancingApplicationRemote::initAfterModuleStateReceived(const bal::CModuleState& moduleState) {
    const communication::MessageHeader* header = moduleState.headerData();
    // only a fresh report of the unit's module state serves; an error answer tells nothing
    if (!header || !header->isIndicationOrSuccessResponse())
        return;
    disconnect(m_moduleStateConnection);
    if (moduleState.isInStateManualBalancing())
        init();
}

// Without a sending protocol nothing happens, not even creating the mirror, so getters keep
// returning defaults.
void ManualBalancingApplicationRemote::init() {
    BalancingProtocol* protocol = m_balancingApplication->protocolForSending("init", getLogger());
    if (!protocol)
        return;
    mirror();
    // Disconnecting before connecting keeps a single connection per signal across repeated init()
    // calls; otherwise each answer would be handled, and signalled, once per call.
    const auto connectOnce = [this, protocol](auto signal, auto slot) {
        disconnect(protocol, signal, this, slot);
        connect(protocol, signal, this, slot);
    };
    using Self = ManualBalancingApplicationRemote;
    connectOnce(&BalancingProtocol::manualBalancingChangeStateReceived,
                &Self::onManualBalancingChangeStateReceived);
    connectOnce(&BalancingProtocol::manualBalancingStateReceived, &Self::onManualBalancingStateReceived);
    connectOnce(&BalancingProtocol::manualBalancingStatusReceived, &Self::onManualBalancingStatusReceived);
    connectOnce(&BalancingProtocol::manualBalancingWeightPositionsReceived,
                &Self::onManualBalancingWeightPositionsReceived);
    connectOnce(&BalancingProtocol::manualBalancingWeightPositionsFromLastCycleReceived,
                &Self::onManualBalancingWeightPositionsFromLastCycleReceived);
    connectOnce(&BalancingProtocol::manualBalancingCompensationResultsReceived,
                &Self::onManualBalancingCompensationResultsReceived);
    connectOnce(&BalancingProtocol::manualBalancingSmoothedXYValuesReceived,
                &Self::onManualBalancingSmoothedXYValuesReceived);
    // The handlers must be wired before the requests below, so that no answer arrives unhandled.
    storage()->init();
    if (m_initLog.admit(getLogger(), Level::getInfo()))
        Log4CxxPrintWrapper::print(
            getLogger(), Level::getInfo(),
            "requesting current state and data from manual balancing app running on device");
    // Each request is answered through the matching handler connected above, which updates the
    // mirror and emits on change.
    protocol->requestManualBalancingState();
    protocol->requestManualBalancingStatus();
    protocol->requestManualBalancingWeightPositions();
    protocol->requestManualBalancingCompensationResults();
    protocol->requestManualBalancingSmoothedXYValues();
}

// Handlers -----------------------------------------------------------------------------------------------

bool ManualBalancingApplicationRemote::isIgnoredErrorAnswer(
    const QX5200Protocol::CProtocolMessage& message) const {
    // A message without a header counts as no error answer. The sub type is printed as hex padded
    // to six characters, for example 0x0012.
    const communication::MessageHeader* header = message.headerData();
    if (!header || !header->isErrorResponse())
        return false;
    Log4CxxPrintWrapper::print(getLogger(), Level::getDebug(), "error answer for sub type %#06x ignored",
                               unsigned(header->getMessageSubType()));
    return true;
}

// An error answer logs a rate-limited warning and emits changeStateRefused. Any other answer is
// only traced; m_state is not changed here.
void ManualBalancingApplicationRemote::onManualBalancingChangeStateReceived(
    const bal::CManualBalancingChangeState& message) {
    const communication::MessageHeader* header = message.headerData();
    if (header && header->isErrorResponse()) {
        if (m_unitWarnings.admit(getLogger(), Level::getWarn()))
            Log4CxxPrintWrapper::print(getLogger(), Level::getWarn(),
                                       "could not process state change event (current_state=%s, event=%s)",
                                       mb::manualBalancingStateName(m_state),
                                       mb::manualBalancingStateEventName(message.stateEvent()));
        Q_EMIT changeStateRefused(message.stateEvent());
        return;
    }
    QX_LOG_TRACE(getLogger(), "change state response received (type=%s)",
                 header ? header->getMessageBaseTypeAsString() : "none");
}

void ManualBalancingApplicationRemote::onManualBalancingStateReceived(
    const bal::CManualBalancingState& message) {
    // An answer repeating the current state is dropped, so stateChanged fires once per actual
    // change.
    if (isIgnoredErrorAnswer(message) || message.state() == m_state)
        return;
    QX_LOG_TRACE(getLogger(), "state changed from %s to %s", mb::manualBalancingStateName(m_state),
                 mb::manualBalancingStateName(message.state()));
    m_state = message.state();
    Q_EMIT stateChanged(m_state);
}

void ManualBalancingApplicationRemote::onManualBalancingStatusReceived(
    const bal::CManualBalancingStatus& message) {
    if (isIgnoredErrorAnswer(message))
        return;
    Mirror& values = mirror();
    if (!differs(*message.impl(), values.status))
        return;
    QX_LOG_TRACE(getLogger(), "status changed");
    values.status = *message.impl();
    Q_EMIT statusChanged(values.status);
}

// Any positions message clears a pending next-state step, even an error answer. The next state is
// requested only for a success response.
void ManualBalancingApplicationRemote::onManualBalancingWeightPositionsReceived(
    const bal::CManualBalancingWeightPositions& message) {
    const communication::MessageHeader* header = message.headerData();
    const mb::WeightPositions& received = *message.impl();
    if (m_nextStateAfterPositions) {
        QX_LOG_TRACE(getLogger(), "change weight positions response received -> send change state request "
                                  "(evNextState)");
        m_nextStateAfterPositions = false;
        if (header && header->isSuccessResponse())
            changeState(mb::mbsevNextState);
    }
    // A refused update leaves the mirrored positions unchanged and hands the rejected positions to
    // listeners.
    if (header && header->isErrorResponse()) {
        if (m_unitWarnings.admit(getLogger(), Level::getWarn())) {
            Log4CxxPrintWrapper::print(getLogger(), Level::getWarn(), "could not change weight positions");
            logPlanes(Level::getWarn(), received);
        }
        Q_EMIT weightPositionsRefused(received);
        return;
    }
    Mirror& values = mirror();
    if (!differs(received, values.positions))
        return;
    QX_LOG_TRACE(getLogger(), "weight positions changed");
    logPlanes(Level::getTrace(), received);
    values.positions = received;
    Q_EMIT weightPositionsChanged(values.positions);
}

void ManualBalancingApplicationRemote::onManualBalancingCompensationResultsReceived(
    const bal::CManualBalancingCompensationResults& message) {
    if (isIgnoredErrorAnswer(message))
        return;
    Mirror& values = mirror();
    if (!differs(*message.impl(), values.results))
        return;
    QX_LOG_TRACE(getLogger(), "compensation results changed");
    // The message's text is split into lines and each line is traced on its own, skipping empty
    // lines.
    if (Log4CxxPrintWrapper::isEnabled(getLogger(), Level::getTrace())) {
        ScopedBlockIndentation indentation;
        const QStringList lines = message.toString().split(QLatin1Char('\n'), Qt::SkipEmptyParts);
        for (const QString& line : lines)
            Log4CxxPrintWrapper::print(getLogger(), Level::getTrace(), line);
    }
    values.results = *message.impl();
    Q_EMIT compensationResultsChanged(values.results);
}

// An error answer only warns and emits nothing. Unlike the other handlers, a success emits even
// when the value is unchanged.
void ManualBalancingApplicationRemote::onManualBalancingWeightPositionsFromLastCycleReceived(
    const bal::CManualBalancingWeightPositionsFromLastCycle& message) {
    const communication::MessageHeader* header = message.headerData();
    const mb::WeightPositionsFromLastCycle& received = *message.impl();
    if (header && header->isErrorResponse()) {
        if (m_unitWarnings.admit(getLogger(), Level::getWarn())) {
            Log4CxxPrintWrapper::print(getLogger(), Level::getWarn(),
                                       "could not load weight positions from last cycle");
            logPlanes(Level::getWarn(), *received.getPositions());
        }
        return;
    }
    Mirror& values = mirror();
    if (differs(received, values.positionsFromLastCycle)) {
        QX_LOG_TRACE(getLogger(), "weight positions from last cycle changed");
        logPlanes(Level::getTrace(), *received.getPositions());
        values.positionsFromLastCycle = received;
    }
    Q_EMIT weightPositionsFromLastCycleChanged(values.positionsFromLastCycle);
}

// Both signals carry the same data: the raw smoothed values and the unbalance derived from them.
void ManualBalancingApplicationRemote::onManualBalancingSmoothedXYValuesReceived(
    const bal::CManualBalancingSmoothedXYValues& message) {
    if (isIgnoredErrorAnswer(message))
        return;
    Mirror& values = mirror();
    if (!differs(*message.impl(), values.smoothedXYValues))
        return;
    values.smoothedXYValues = *message.impl();
    Q_EMIT smoothedXYValuesChanged(values.smoothedXYValues);
    Q_EMIT smoothedUnbalanceChanged(mb::Unbalance(values.smoothedXYValues));
}

// In two-plane independent mode only one plane is measured, so its values are copied to the other
// plane and plane 2 brings its own speed. Other balancing modes pass both planes through with the
// plane 1 speed.
void ManualBalancingApplicationRemote::updateMeasurementData() {
    using Set = bal::CSet;
    const BalancingApplication::MeasurementRecords records =
        m_balancingApplication->cachedMeasurementRecords();
    const common_types::balancing::RPM& speeds = records.rotationSpeed;
    const common_types::balancing::XYValues& xy = records.xyValues;
    auto speed = qint32(speeds.getRotationSpeedPlane1());
    double x1 = xy.getX1();
    double y1 = xy.getY1();
    double x2 = xy.getX2();
    double y2 = xy.getY2();
    int unsupportedModes = -1;
    if (records.balancingMode == Set::MODE_TWO_PLANE_INDEPENDENT) {
        if (records.independentPlanesMode == Set::PLANES_MODE_PLANE1) {
            x2 = x1;
            y2 = y1;
        } else if (records.independentPlanesMode == Set::PLANES_MODE_PLANE2) {
            x1 = x2;
            y1 = y2;
            speed = qint32(speeds.getRotationSpeedPlane2());
        } else {
            // Encodes the unsupported pair into one int for the warning check below. For example,
            // mode 2 with planes mode 7 gives 2 << 8 | 7 = 519. The values then pass through
            // unchanged.
            unsupportedModes = records.balancingMode << 8 | records.independentPlanesMode;
        }
    }
    // Warns once per distinct unsupported pair. A return to a supported mode resets the value to
    // -1, so a later recurrence warns again.
    if (unsupportedModes != m_warnedModes) {
        m_warnedModes = unsupportedModes;
        if (unsupportedModes >= 0)
            QX_LOG_LOCATED(getLogger(), Level::getWarn(), "invalid or unsupported balancing mode");
    }
    // Speed and XY values are compared separately, so a speed-only change does not emit
    // xyValuesChanged.
    if (speed != m_rotationSpeed.getSpeed()) {
        m_rotationSpeed.setSpeed(speed);
        Q_EMIT rotationSpeedChanged(m_rotationSpeed);
    }
    mb::XYValues values;
    values.setX1(x1);
    values.setY1(y1);
    values.setX2(x2);
    values.setY2(y2);
    if (differs(values, m_xyValues)) {
        m_xyValues = values;
        Q_EMIT xyValuesChanged(m_xyValues);
        // the angles cost more than the rest of the update; computed only for a listener
        static const QMetaMethod unbalanceSignal =
            QMetaMethod::fromSignal(&ManualBalancingApplication::unbalanceChanged);
        if (isSignalConnected(unbalanceSignal))
            Q_EMIT unbalanceChanged(mb::Unbalance(m_xyValues));
    }
}

} // namespace quorix::Application
