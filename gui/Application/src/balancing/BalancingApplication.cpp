/*
 * Keeps the latest balancing values of one unit in caches guarded by a single mutex, and turns
 * protocol traffic into Qt signals. setProtocol registers this object as the protocol's values
 * receiver and connects the protocol's signals to the on... handlers. Each receive... and on...
 * handler first filters error answers through isErrorAnswer, then writes the cache through
 * store(), and emits a ...Changed signal only when the value differs. A ...Received signal goes
 * out for every message. Request and send methods go through protocolOrError, and the getCached...
 * getters return copies taken under the same mutex. Log lines pass through per-topic limiters that
 * the constructor attaches to the device's log budget.
 */
#include "balancing/BalancingApplication.h"

#include "QX5200Protocol/BalancingProtocol.h"
#include "QX5200Protocol/CProtocolMessage.h"
#include "device/Device.h"
#include "manualbalancing/ManualBalancingApplicationRemote.h"

#include "logtap/Log4CxxPrintWrapper.h"
#include "logtap/ScopedBlockIndentation.h"

#include <QMutexLocker>

using log4cxx::Level;
using log4cxx::Log4CxxPrintWrapper;
using quorix::QX5200Protocol::BalancingProtocol;
using quorix::QX5200Protocol::BalancingValuesReceiver;
namespace bal = common_messages::balancing;

namespace quorix::Application {

namespace {

// A raw plane number that names no plane.
constexpr quint8 kNoPlane = 0xFF;

} // namespace

// Index 0 of m_senderState and m_positions belongs to Plane1 and index 1 to Plane2, matching
// senderStateOf and positionsOf. Both positions start invalid until the unit reports them.
BalancingApplication::BalancingApplication(Device* device, QObject* parent)
    : QObject(parent)
    , m_device(device) {
    m_senderState[0].setActivePlane(Plane::Plane1);
    m_senderState[1].setActivePlane(Plane::Plane2);
    m_positions[0].invalidate();
    m_positions[1].invalidate();
    // With a null device the limiters stay unattached, and protocolForSending skips its connection
    // check.
    if (device)
        device->logBudget().attach({&m_errorAnswerLog, &m_parametersLog, &m_strategyStatLog,
                                    &m_systemControlLog, &m_setParametersLog, &m_currentSetLog,
                                    &m_positionsLog, &m_moduleStateLog, &m_statisticsAgeLog});
    m_manualBalancing = new ManualBalancingApplicationRemote(this, this);
}

// Unsetting the values receiver keeps the protocol from calling back into this object after it is
// gone. m_manualBalancing is deleted here explicitly.
BalancingApplication::~BalancingApplication() {
    if (m_protocol)
        m_protocol->setValuesReceiver(nullptr);
    delete m_manualBalancing;
}

ManualBalancingApplication* BalancingApplication::manualBalancing() const {
    return m_manualBalancing;
}

// Function-local static: the logger is looked up once, on first use, with thread-safe
// initialization.
const log4cxx::LoggerPtr& BalancingApplication::getLogger() {
    static const log4cxx::LoggerPtr logger =
        log4cxx::Logger::getLogger("quorix.Application.BalancingApplication");
    return logger;
}

BalancingProtocol* BalancingApplication::protocol() const {
    return m_protocol;
}

// The old protocol is fully detached first, so passing the same protocol again reconnects it
// without doubling the connections. Passing null only detaches. Rotation speed, unbalance, XY and
// status arrive through the values-receiver interface; the other values arrive through the signals
// connected below.
void BalancingApplication::setProtocol(BalancingProtocol* protocol) {
    if (m_protocol) {
        disconnect(m_protocol, nullptr, this, nullptr);
        m_protocol->setValuesReceiver(nullptr);
    }
    m_protocol = protocol;
    if (!protocol)
        return;
    protocol->setValuesReceiver(this);
    connect(protocol, &BalancingProtocol::setValueReceived, this, &BalancingApplication::onSetReceived);
    connect(protocol, &BalancingProtocol::storedSetsReceived, this,
            &BalancingApplication::onStoredSetsReceived);
    // The refusal line goes through the shared error-answer limiter, but activeSetSwitchRefused is
    // emitted even when the line is not admitted.
    connect(protocol, &BalancingProtocol::commandRefused, this, [this] {
        if (admitErrorAnswerLine())
            Log4CxxPrintWrapper::print(getLogger(), Level::getWarn(),
                                       "the unit refused to switch the active set");
        Q_EMIT activeSetSwitchRefused();
    });
    connect(protocol, &BalancingProtocol::moduleParametersValueReceived, this,
            &BalancingApplication::onModuleParametersReceived);
    connect(protocol, &BalancingProtocol::senderStateValueReceived, this,
            &BalancingApplication::onSenderStateReceived);
    connect(protocol, &BalancingProtocol::balancingHeadPositionsReceived, this,
            &BalancingApplication::onBalancingHeadPositionsReceived);
    connect(protocol, &BalancingProtocol::moduleStateReceived, this,
            &BalancingApplication::onModuleStateReceived);
    connect(protocol, &BalancingProtocol::diagnosisValueReceived, this,
            &BalancingApplication::onDiagnosisValuesReceived);
    connect(protocol, &BalancingProtocol::strategyStatReceived, this,
            &BalancingApplication::onStrategyStatReceived);
    connect(protocol, &BalancingProtocol::additionalIdentificationDataReceived, this,
            &BalancingApplication::onAdditionalIdentificationDataReceived);
}

// Logs an error but still returns null, so every caller must check the result before use.
BalancingProtocol* BalancingApplication::protocolOrError() const {
    if (!m_protocol)
        Log4CxxPrintWrapper::print(getLogger(), Level::getError(), "protocol is not present");
    return m_protocol;
}

// Returns null both without a protocol and when a known device is disconnected. In the second case
// it logs a warning naming the operation and the device identifier, or a placeholder when no
// device info exists.
BalancingProtocol* BalancingApplication::protocolForSending(const char* operation,
                                                            const log4cxx::LoggerPtr& logger) const {
    if (!m_protocol) {
        Log4CxxPrintWrapper::print(logger, Level::getError(), "protocol is not present");
        return nullptr;
    }
    if (m_device && !m_device->isConnected()) {
        const Scanlet::DeviceInfoPtr info = m_device->deviceInfo();
        Log4CxxPrintWrapper::print(
            logger, Level::getWarn(),
            QStringLiteral("%1 not sent - device %2 is not connected")
                .arg(QLatin1String(operation),
                     info ? info->getIdentifierString() : QStringLiteral("<without device info>")));
        return nullptr;
    }
    return m_protocol;
}

// Logs the request at info level, then calls the protocol member through the pointer. The && means
// the call is skipped when protocol is null. The result is false either way, and also when the
// protocol call itself returns false.
bool BalancingApplication::request(const char* text, bool (BalancingProtocol::*call)()) {
    Log4CxxPrintWrapper::print(getLogger(), Level::getInfo(), "%s", text);
    BalancingProtocol* protocol = protocolOrError();
    return protocol && (protocol->*call)();
}

bool BalancingApplication::requestRotationSpeed() {
    return request("request rotation speed", &BalancingProtocol::requestRotationSpeed);
}

bool BalancingApplication::requestUnbalance() {
    return request("request unbalance values", &BalancingProtocol::requestUnbalance);
}

bool BalancingApplication::requestXYValues() {
    return request("request xy values", &BalancingProtocol::requestXYValues);
}

bool BalancingApplication::requestModuleParameters() {
    return request("request module parameters", &BalancingProtocol::requestModuleParameters);
}

bool BalancingApplication::requestActiveSet() {
    return request("request active set", &BalancingProtocol::requestActiveSet);
}

bool BalancingApplication::requestStoredSets() {
    return request("request stored sets", &BalancingProtocol::requestStoredSets);
}

bool BalancingApplication::requestModuleState() {
    return request("request module state", &BalancingProtocol::requestModuleState);
}

bool BalancingApplication::requestStrategyStat() {
    return request("request strategy stats", &BalancingProtocol::requestStrategyStat);
}

bool BalancingApplication::requestAdditionalIdentificationData() {
    return request("request additional identification data",
                   &BalancingProtocol::requestAdditionalIdentificationData);
}

bool BalancingApplication::requestSenderState() {
    Log4CxxPrintWrapper::print(getLogger(), Level::getInfo(), "request current motor movement directions");
    BalancingProtocol* protocol = protocolOrError();
    return protocol && protocol->requestSenderState(Plane::Unknown);
}

// Goes through m_weightPositionsRequester rather than the protocol, and returns the requester's
// answer.
bool BalancingApplication::requestBalancingHeadPositions(const Plane& plane) {
    Log4CxxPrintWrapper::print(getLogger(), Level::getInfo(), "request weight positions for %s",
                               qPrintable(plane.toString()));
    return m_weightPositionsRequester.requestPositions(plane);
}

// Both planes' positions are invalidated before the requests go out, so listeners see them as
// unknown until new positions arrive. The protocol calls' return values are not checked.
// requestStatus has no wrapper of its own and is issued only here.
void BalancingApplication::requestCurrentStateAndData() {
    if (!m_protocol) {
        Log4CxxPrintWrapper::print(getLogger(), Level::getWarn(),
                                   "could not request current state and data because protocol layer is not "
                                   "initialized");
        return;
    }
    Log4CxxPrintWrapper::print(getLogger(), Level::getInfo(), "request current state and data");
    // Indents the log lines written by the requests below while this scope lasts.
    log4cxx::helpers::ScopedBlockIndentation indentation;
    invalidateBalancingHeadPositions(Plane::Unknown);
    m_protocol->requestModuleState();
    m_protocol->requestSenderState(Plane::Unknown);
    m_protocol->requestStatus();
    m_protocol->requestRotationSpeed();
    m_protocol->requestUnbalance();
    m_protocol->requestXYValues();
    m_protocol->requestModuleParameters();
    m_protocol->requestActiveSet();
    m_protocol->requestStoredSets();
    m_protocol->requestStrategyStat();
}

// The copy is made while the lock is held: the return value is built before the locker's
// destructor releases m_cacheMutex. A reader therefore never sees a value half written by a
// receive handler.
template <class Value>
Value BalancingApplication::copyOf(const Value& cache) const {
    QMutexLocker locker(&m_cacheMutex);
    return cache;
}

// All four parts come from one lock, so rotation speed, XY values and the set's two modes belong
// to the same state of the caches.
BalancingApplication::MeasurementRecords BalancingApplication::cachedMeasurementRecords() const {
    QMutexLocker locker(&m_cacheMutex);
    return {*m_rotationSpeed.impl(), *m_xyValues.impl(), m_activeSet.impl()->getBalancingMode(),
            m_activeSet.impl()->getIndependentPlanesMode()};
}

bal::CSet BalancingApplication::getCachedActiveSet() const {
    return copyOf(m_activeSet);
}

QList<int> BalancingApplication::getCachedStoredSets() const {
    return copyOf(m_storedSets);
}

bal::CModuleParameters BalancingApplication::getCachedModuleParameters() const {
    return copyOf(m_moduleParameters);
}

bal::CModuleState BalancingApplication::getCachedModuleState() const {
    return copyOf(m_moduleState);
}

bal::CXYValues BalancingApplication::getCachedXYValues() const {
    return copyOf(m_xyValues);
}

bal::CStatus BalancingApplication::getCachedStatus() const {
    return copyOf(m_status);
}

bal::CUnbalance BalancingApplication::getCachedUnbalanceValues() const {
    return copyOf(m_unbalance);
}

bal::CRotationSpeed BalancingApplication::getCachedRotationSpeedValues() const {
    return copyOf(m_rotationSpeed);
}

bal::CDiagnosisValues BalancingApplication::getCachedDiagnosisValues() const {
    return copyOf(m_diagnosisValues);
}

bal::CStrategyStat BalancingApplication::getCachedStrategyStat() const {
    return copyOf(m_strategyStat);
}

// Returns a pointer into the cache without locking; callers lock m_cacheMutex before touching the
// pointee, as store() and invalidateBalancingHeadPositions do. Null for any plane other than 1 and
// 2.
bal::CSenderState* BalancingApplication::senderStateOf(const Plane& plane) {
    return plane.isPlane1() ? &m_senderState[0] : plane.isPlane2() ? &m_senderState[1] : nullptr;
}

bal::CBalancingHeadPositions* BalancingApplication::positionsOf(const Plane& plane) {
    return plane.isPlane1() ? &m_positions[0] : plane.isPlane2() ? &m_positions[1] : nullptr;
}

// Indexes the array directly because senderStateOf is non-const. An invalid plane yields a default
// value whose active plane is kNoPlane, so it matches neither plane.
bal::CSenderState BalancingApplication::getCachedSenderState(const Plane& plane) const {
    if (plane.isPlane1() || plane.isPlane2())
        return copyOf(m_senderState[plane.isPlane1() ? 0 : 1]);
    Log4CxxPrintWrapper::print(getLogger(), Level::getError(),
                               "getCachedSenderState() with invalid plane called");
    bal::CSenderState invalid;
    invalid.impl()->setActivePlane(kNoPlane);
    return invalid;
}

bal::CBalancingHeadPositions BalancingApplication::getCachedBalancingHeadPositions(const Plane& plane) const {
    if (plane.isPlane1() || plane.isPlane2())
        return copyOf(m_positions[plane.isPlane1() ? 0 : 1]);
    Log4CxxPrintWrapper::print(getLogger(), Level::getError(),
                               "getCachedBalancingHeadPositions() with invalid plane called");
    bal::CBalancingHeadPositions invalid;
    invalid.impl()->setPlane(kNoPlane);
    return invalid;
}

// Without a protocol this returns false, after protocolOrError has logged. Unlike
// protocolForSending, these send methods do not check the device's connection.
bool BalancingApplication::sendModuleParameters(const bal::CModuleParameters& parameters) {
    BalancingProtocol* protocol = protocolOrError();
    if (!protocol)
        return false;
    Log4CxxPrintWrapper::print(getLogger(), Level::getInfo(), "change module parameters");
    return protocol->sendModuleParameters(parameters);
}

bool BalancingApplication::sendActiveSet(const bal::CSet& set) {
    BalancingProtocol* protocol = protocolOrError();
    if (!protocol)
        return false;
    Log4CxxPrintWrapper::print(getLogger(), Level::getInfo(), "change parameters of active set (nr. %d)",
                               set.getSetNumber());
    return protocol->sendActiveSet(set);
}

bool BalancingApplication::switchActiveSet(quint8 setNumber) {
    BalancingProtocol* protocol = protocolOrError();
    if (!protocol)
        return false;
    Log4CxxPrintWrapper::print(getLogger(), Level::getInfo(), "switch active set to %d", int(setNumber));
    return protocol->switchActiveSet(setNumber);
}

bool BalancingApplication::switchModuleState(const bal::CModuleState& state) {
    BalancingProtocol* protocol = protocolOrError();
    if (!protocol)
        return false;
    return protocol->sendModuleState(state);
}

// Accepts every module state; the argument is ignored.
bool BalancingApplication::canSwitchModuleState(const bal::CModuleState&) const {
    return true;
}

bool BalancingApplication::canRequestWeightPositions() const {
    return m_weightPositionsRequester.isModuleStateOkForRequest();
}

// Plane1 and Plane2 are each invalidated unless the argument equals that plane's toggled() value.
// With a plane-specific argument, only the matching plane stays in play; with Plane::Unknown, both
// are handled. positionsOf never returns null here, because each is Plane1 or Plane2.
void BalancingApplication::invalidateBalancingHeadPositions(const Plane& plane) {
    for (const Plane& each : {Plane::Plane1, Plane::Plane2}) {
        if (plane == each.toggled())
            continue;
        Log4CxxPrintWrapper::print(getLogger(), Level::getDebug(),
                                   "invalidating balancing head positions of plane %d", each.toNumber());
        {
            QMutexLocker locker(&m_cacheMutex);
            positionsOf(each)->invalidate();
        }
        // Emitted after the lock is released, so a directly connected slot that calls a getter
        // does not block on m_cacheMutex.
        Q_EMIT balancingHeadPositionsChanged(each);
    }
}

// Value needs only operator!=, which is why the test is negated. Returns true only when the cache
// was overwritten. Example: two equal rotation speeds in a row give true, then false, so
// rotationSpeedValueChanged is emitted once. Callers emit after this returns, outside the lock.
template <class Value>
bool BalancingApplication::store(Value& cache, const Value& received) {
    QMutexLocker locker(&m_cacheMutex);
    if (!(received != cache))
        return false;
    cache = received;
    return true;
}

// True for any message whose header marks an error response, and false when there is no header.
// The caller then leaves its cache alone. For a unit without balancing, each sub type is logged
// once at debug level, kept in m_expectedRefusalsLogged. Otherwise each refusal is a limited
// warning; sub type 0x102 prints as "0x0102" through %#06x.
bool BalancingApplication::isErrorAnswer(const QX5200Protocol::CProtocolMessage& message) {
    const communication::MessageHeader* header = message.headerData();
    if (!header || !header->isErrorResponse())
        return false;
    const quint16 subType = header->getMessageSubType();
    if (!m_balancingExpected) {
        if (!m_expectedRefusalsLogged.contains(subType)) {
            m_expectedRefusalsLogged.insert(subType);
            Log4CxxPrintWrapper::print(
                getLogger(), Level::getDebug(),
                "error answer for sub type %#06x from a unit without balancing function", unsigned(subType));
        }
        return true;
    }
    if (admitErrorAnswerLine())
        Log4CxxPrintWrapper::print(getLogger(), Level::getWarn(),
                                   "error answer for sub type %#06x - cache unchanged", unsigned(subType));
    return true;
}

bool BalancingApplication::admitErrorAnswerLine() {
    return m_errorAnswerLog.admit(getLogger(), Level::getWarn());
}

// The Qt signal goes out first, then the values receiver is called, if one is set.
template <class Value>
void BalancingApplication::deliver(void (BalancingApplication::*signal)(const Value&),
                                   void (BalancingValuesReceiver::*call)(const Value&), const Value& value) {
    Q_EMIT(this->*signal)(value);
    if (m_valuesReceiver)
        (m_valuesReceiver->*call)(value);
}

// Error answers pass through unchanged and are not cached. Otherwise receivers get
// m_shownRotationSpeed, the value kept at the last change. It compares equal to the received one,
// because a differing value would have replaced it just above.
void BalancingApplication::receiveRotationSpeed(const bal::CRotationSpeed& value) {
    if (isErrorAnswer(value)) {
        deliver(&BalancingApplication::rotationSpeedValueReceived,
                &BalancingValuesReceiver::receiveRotationSpeed, value);
        return;
    }
    if (store(m_rotationSpeed, value)) {
        m_shownRotationSpeed = value;
        Q_EMIT rotationSpeedValueChanged();
    }
    deliver(&BalancingApplication::rotationSpeedValueReceived, &BalancingValuesReceiver::receiveRotationSpeed,
            m_shownRotationSpeed);
}

void BalancingApplication::receiveUnbalance(const bal::CUnbalance& value) {
    if (isErrorAnswer(value)) {
        deliver(&BalancingApplication::unbalanceValueReceived, &BalancingValuesReceiver::receiveUnbalance,
                value);
        return;
    }
    if (store(m_unbalance, value)) {
        m_shownUnbalance = value;
        Q_EMIT unbalanceValueChanged();
    }
    deliver(&BalancingApplication::unbalanceValueReceived, &BalancingValuesReceiver::receiveUnbalance,
            m_shownUnbalance);
}

// The && skips store() for error answers. Receivers always get the received value itself, error
// answers included.
void BalancingApplication::receiveXYValues(const bal::CXYValues& value) {
    if (!isErrorAnswer(value) && store(m_xyValues, value))
        Q_EMIT XYValueChanged();
    deliver(&BalancingApplication::XYValueReceived, &BalancingValuesReceiver::receiveXYValues, value);
}

// Module parameters go out only through the Qt signal, never through the values receiver.
void BalancingApplication::onModuleParametersReceived(const bal::CModuleParameters& value) {
    if (!isErrorAnswer(value) && store(m_moduleParameters, value)) {
        if (m_parametersLog.admit(getLogger(), Level::getInfo()))
            Log4CxxPrintWrapper::print(getLogger(), Level::getInfo(), "module parameters changed");
        Q_EMIT moduleParametersValueChanged();
    }
    Q_EMIT moduleParametersValueReceived(value);
}

// Error answers are emitted unstamped and not cached. Other answers are copied and given a local
// creation timestamp. The backwards warning is limited on its own, separately from the
// error-answer limiter.
void BalancingApplication::onStrategyStatReceived(const bal::CStrategyStat& value) {
    if (isErrorAnswer(value)) {
        Q_EMIT strategyStatReceived(value);
        return;
    }
    if (const qint64 backwards = value.timestampsBackwardsBy();
        backwards > 0 && m_statisticsAgeLog.admit(getLogger(), Level::getWarn()))
        Log4CxxPrintWrapper::print(getLogger(), Level::getWarn(),
                                   "statistics time stamps run backwards by %lld s, age taken as 0",
                                   static_cast<long long>(backwards));
    // The stamped copy is both the value stored and the value emitted, so listeners and the cache
    // hold the same timestamp.
    bal::CStrategyStat stamped(value);
    stamped.updateLocalCreationTimestamp();
    if (store(m_strategyStat, stamped)) {
        if (m_strategyStatLog.admit(getLogger(), Level::getInfo()))
            Log4CxxPrintWrapper::print(getLogger(), Level::getInfo(), "strategy stats changed");
        Q_EMIT strategyStatChanged();
    }
    Q_EMIT strategyStatReceived(stamped);
}

// No comparison is made here: every non-error message overwrites the cache and emits
// diagnosisValueChanged, even when nothing differs.
void BalancingApplication::onDiagnosisValuesReceived(const bal::CDiagnosisValues& value) {
    if (!isErrorAnswer(value)) {
        {
            QMutexLocker locker(&m_cacheMutex);
            m_diagnosisValues = value;
        }
        Q_EMIT diagnosisValueChanged();
    }
    Q_EMIT diagnosisValueReceived(value);
}

// The comparison and hasAnySystemControlStatusChanged both run inside one lock, against the old
// m_status, before it is overwritten; the check needs the previous value. statusValueChanged
// follows any change. The log line needs a system-control change and admission by
// m_systemControlLog.
void BalancingApplication::receiveStatus(const bal::CStatus& value) {
    if (!isErrorAnswer(value)) {
        bool changed = false;
        bool systemControlChanged = false;
        {
            QMutexLocker locker(&m_cacheMutex);
            changed = value != m_status;
            if (changed) {
                systemControlChanged = value.hasAnySystemControlStatusChanged(m_status);
                m_status = value;
            }
        }
        if (changed) {
            if (systemControlChanged && m_systemControlLog.admit(getLogger(), Level::getInfo())) {
                const auto quality = [&value](const Plane& plane) {
                    return value.isSystemControlBad(plane) ? "bad" : "good";
                };
                Log4CxxPrintWrapper::print(getLogger(), Level::getInfo(),
                                           "system control changed (plane1: %s, plane2: %s)",
                                           quality(Plane::Plane1), quality(Plane::Plane2));
            }
            Q_EMIT statusValueChanged();
        }
    }
    deliver(&BalancingApplication::statusValueReceived, &BalancingValuesReceiver::receiveStatus, value);
}

// The old set number is read in the same lock as the overwrite. Example: active set 3 and a
// received set 5 give the current-set log, currentSetChanged, invalidation of both planes and
// setValueChanged. A differing set 3 gives only the parameters log and setValueChanged.
void BalancingApplication::onSetReceived(const bal::CSet& value) {
    if (!isErrorAnswer(value)) {
        bool changed = false;
        int oldNumber = 0;
        {
            QMutexLocker locker(&m_cacheMutex);
            oldNumber = m_activeSet.getSetNumber();
            changed = value != m_activeSet;
            if (changed)
                m_activeSet = value;
        }
        if (changed) {
            const int newNumber = value.getSetNumber();
            if (newNumber == oldNumber) {
                if (m_setParametersLog.admit(getLogger(), Level::getInfo()))
                    Log4CxxPrintWrapper::print(getLogger(), Level::getInfo(),
                                               "set parameters changed (nr. %d)", newNumber);
            } else {
                if (m_currentSetLog.admit(getLogger(), Level::getInfo()))
                    Log4CxxPrintWrapper::print(getLogger(), Level::getInfo(), "current set changed to %d",
                                               newNumber);
                Q_EMIT currentSetChanged();
                invalidateBalancingHeadPositions(Plane::Unknown);
            }
            Q_EMIT setValueChanged();
        }
    }
    Q_EMIT setValueReceived(value);
}

// Stored set numbers carry no header check; any differing list replaces the cache and emits
// storedSetsChanged.
void BalancingApplication::onStoredSetsReceived(const QList<int>& numbers) {
    if (store(m_storedSets, numbers))
        Q_EMIT storedSetsChanged();
}

// The plane is checked before the error test, so an error answer for a plane other than 1 or 2 is
// dropped without any signal.
void BalancingApplication::onSenderStateReceived(const bal::CSenderState& value) {
    const Plane plane = value.getActivePlane();
    bal::CSenderState* cache = senderStateOf(plane);
    if (!cache) {
        Log4CxxPrintWrapper::print(
            getLogger(), Level::getDebug(),
            "ignoring received sender state message because plane is neither PLANE1 nor "
            "PLANE2 (actual value: %d)",
            int(value.impl()->getActivePlane()));
        return;
    }
    if (isErrorAnswer(value)) {
        Q_EMIT senderStateValueReceived(value, plane);
        return;
    }
    if (store(*cache, value))
        Q_EMIT senderStateValueChanged(plane);
    Q_EMIT senderStateValueReceived(value, plane);
    // A moving sender invalidates only its own plane's positions, after its sender-state signals
    // have gone out.
    if (value.isMoving())
        invalidateBalancingHeadPositions(plane);
}

// Error answers here bypass isErrorAnswer: they always warn through the limiter, invalidate the
// plane's positions, reset the requester, and emit no balancingHeadPositionsReceived.
void BalancingApplication::onBalancingHeadPositionsReceived(const bal::CBalancingHeadPositions& value) {
    const Plane plane = value.getPlane();
    Log4CxxPrintWrapper::print(getLogger(), Level::getTrace(),
                               "onBalancingHeadPositionsReceived() for plane %s",
                               qPrintable(plane.toString()));
    const communication::MessageHeader* header = value.headerData();
    if (header && header->isErrorResponse()) {
        if (admitErrorAnswerLine())
            Log4CxxPrintWrapper::print(getLogger(), Level::getWarn(), "requesting weight positions failed");
        invalidateBalancingHeadPositions(plane);
        m_weightPositionsRequester.reset();
        return;
    }
    // Reached only for non-error answers; positions for a plane other than 1 or 2 are logged at
    // debug level and ignored.
    bal::CBalancingHeadPositions* cache = positionsOf(plane);
    if (!cache) {
        Log4CxxPrintWrapper::print(
            getLogger(), Level::getDebug(),
            "ignoring received balancing head positions message because plane is neither "
            "PLANE1 nor PLANE2 (actual value: %d)",
            int(value.impl()->getPlane()));
        return;
    }
    if (store(*cache, value)) {
        if (m_positionsLog.admit(getLogger(), Level::getInfo()))
            Log4CxxPrintWrapper::print(
                getLogger(), Level::getInfo(), "positions on %s changed to (%.1f, %.1f)",
                qPrintable(plane.toString()), value.getWeight1Position(), value.getWeight2Position());
        Q_EMIT balancingHeadPositionsChanged(plane);
    }
    Q_EMIT balancingHeadPositionsReceived(value, plane);
}

// A refusal without a record calls isErrorAnswer only for its logging; the result is ignored, and
// only moduleStateReceived is emitted. A refusal that carries a record is cached like a normal
// answer, emitted, and then followed by a fresh module-state request.
void BalancingApplication::onModuleStateReceived(const bal::CModuleState& value) {
    const communication::MessageHeader* header = value.headerData();
    const bool refused = header && header->isErrorResponse();
    if (refused && !header->hasRecord()) {
        isErrorAnswer(value);
        Q_EMIT moduleStateReceived(value);
        return;
    }
    bool changed = false;
    bool numberOrReasonChanged = false;
    {
        QMutexLocker locker(&m_cacheMutex);
        changed = value != m_moduleState;
        if (changed) {
            // Computed against the old cache before the overwrite. A change in other fields still
            // emits moduleStateChanged, but writes no log line.
            numberOrReasonChanged = value.impl()->getState() != m_moduleState.impl()->getState() ||
                                    value.getFinalizeReason() != m_moduleState.getFinalizeReason();
            m_moduleState = value;
        }
    }
    if (changed) {
        if (numberOrReasonChanged && m_moduleStateLog.admit(getLogger(), Level::getInfo())) {
            const int number = value.impl()->getState();
            const int reason = value.getFinalizeReason();
            Log4CxxPrintWrapper::print(getLogger(), Level::getInfo(), "module state changed to %s (%d)",
                                       qPrintable(bal::CModuleState::moduleStateToString(quint8(number))),
                                       number);
            // The reason line is written only together with the admitted info line above it.
            Log4CxxPrintWrapper::print(getLogger(), Level::getDebug(), "module state success reason: %s (%d)",
                                       qPrintable(bal::CModuleState::finalizeReasonToString(quint8(reason))),
                                       reason);
        }
        Q_EMIT moduleStateChanged();
    }
    Q_EMIT moduleStateReceived(value);
    if (refused) {
        if (admitErrorAnswerLine())
            Log4CxxPrintWrapper::print(
                getLogger(), Level::getWarn(),
                "module state %d refused by the unit - requesting the current module state",
                int(value.impl()->getState()));
        // not through requestModuleState(): its INFO line per refusal would bypass the limit
        if (m_protocol)
            m_protocol->requestModuleState();
    }
}

// Forwarded unchanged; identification data is not cached and has no getter here.
void BalancingApplication::onAdditionalIdentificationDataReceived(
    const bal::CBalAdditionalIdentification& value) {
    Q_EMIT additionalIdentificationDataReceived(value);
}

} // namespace quorix::Application
