/*
 * Simulates a unit's manual balancing function: it answers requests, takes commands and drives a
 * cycle of states through an initial run, one test run per balanced plane, an influence matrix
 * estimate and compensation proposals. handle sorts messages by base type, and state events pass
 * eventRefusal before applyEvent or next acts on them. afterStep moves run-up states into
 * measurement once the speed is in tolerance, then integrates residuals until the settings'
 * measurement time, when finishMeasurement stores the run. Every state change goes through enter,
 * which resets the measurement sums, sets the spindle running, indicates changed data and the
 * state to all sessions, and updates ticking. Faults come from the profile or setFault; OutOfLock,
 * TestWeightTooLight and BadIds are cleared the first time they act.
 */
#include "unitsim/ManualBalancingModel.h"

#include "unitsim/BalancingModel.h"
#include "unitsim/ClientSession.h"
#include "unitsim/CompensationPlanner.h"
#include "unitsim/SystemTimeModel.h"
#include "unitsim/UnitChannel.h"
#include "unitsim/UnitProfile.h"

#include "communication/WireWriter.h"
#include "communication/balancing/ManualBalancingChangeStateMessage.h"
#include "communication/balancing/ManualBalancingCompensationResultsMessage.h"
#include "communication/balancing/ManualBalancingCycleResultsMessage.h"
#include "communication/balancing/ManualBalancingScrewListMessage.h"
#include "communication/balancing/ManualBalancingScrewListMetaDataMessage.h"
#include "communication/balancing/ManualBalancingSettingsMessage.h"
#include "communication/balancing/ManualBalancingSmoothedXYValuesMessage.h"
#include "communication/balancing/ManualBalancingStateMessage.h"
#include "communication/balancing/ManualBalancingStatusMessage.h"
#include "communication/balancing/ManualBalancingSwitchSettingsMessage.h"
#include "communication/balancing/ManualBalancingTestUnbalanceDeltaListMessage.h"
#include "communication/balancing/ManualBalancingTestUnbalanceDeltaListMetaDataMessage.h"
#include "communication/balancing/ManualBalancingWeightPositionsFromLastCycleMessage.h"
#include "communication/balancing/ManualBalancingWeightPositionsMessage.h"

#include <common_types/balancing/ModuleState.h>
#include <manual_balancing/WeightPositionValidator.h>

#include <logtap/Log4CxxPrintWrapper.h>

#include <algorithm>
#include <cmath>

namespace quorix::Simulator {

namespace {

using namespace manual_balancing;
using namespace communication::balancing;
using common_types::balancing::ModuleState;
using Vector = ManualBalancingModel::Vector;

// A test moves the active plane's value by at least this share of the initial one, and this much.
constexpr double TEST_SHARE = 0.1;
constexpr double TEST_MINIMUM = 20;
// strengthenTest doubles a weight test's delta up to this cap; once the cap is reached, a test
// that is still too light sends the cycle to ErrorState.
constexpr double LARGEST_TEST_DELTA = 150;
// Below this share of |a11 * a22| the estimated matrix cannot be inverted.
constexpr double SINGULAR_SHARE = 1e-6;
// Under weights-too-light plane 1's unbalance is this many times what its weights reach.
constexpr double TOO_LIGHT_FACTOR = 3;
// Id bytes that indicateBadIds sends unchecked: the first as the switch indication's whole body,
// the second over the first byte of the encoded settings.
constexpr uint8_t BAD_SWITCH_ID = 16;
constexpr uint8_t BAD_SETTINGS_ID = 0;

// Every well-formed indication the model sends gets its header here, with base type INDICATION and
// the record as its data.
template <class Message, class Record>
void setupIndication(Message& message, const Record& record) {
    message.setupCommonHeader(1, communication::INDICATION, 0, 0);
    message.setData(record);
}

// A message whose body goes out as given: the bad-ids fault's records outside their ranges.
class RawBodyMessage : public communication::ProtocolMessage {
public:
    // The header is set in the constructor, so the object can go straight to indicateToAll.
    // decodeBody returns false, so the type is only ever sent.
    RawBodyMessage(uint16_t subType, std::vector<uint8_t> body)
        : ProtocolMessage(subType)
        , m_body(std::move(body)) {
        setupCommonHeader(1, communication::INDICATION, 0, 0);
    }

protected:
    // The bytes are written one by one with no range checks, which is how ids outside their ranges
    // reach the wire.
    void encodeBody(communication::WireWriter& writer) const override {
        for (uint8_t byte : m_body)
            writer.write(byte);
    }
    bool decodeBody(communication::WireReader&) override { return false; }

private:
    std::vector<uint8_t> m_body;
};

// Fails when the header carries no record, so a command without a body is refused before getData
// is read.
template <class Message>
bool decodeRecord(const IncomingMessage& incoming, Message* message) {
    return incoming.header.hasRecord() && incoming.decodeInto(*message);
}

// Both components are checked, because dividing by a tiny test mass can give inf or NaN in either
// one.
bool isFinite(Vector value) {
    return std::isfinite(value.real()) && std::isfinite(value.imag());
}

} // namespace

// The fault flags are applied through setFault rather than set directly, so their side effects
// (plane 1's rotor unbalance, slot 3's screw list) already hold at start. m_indicatedStatus is
// seeded so that the first indicateData sends a status only if it has changed.
ManualBalancingModel::ManualBalancingModel(const UnitProfile& profile, BalancingModel& balancing,
                                           const SystemTimeModel& clock, UnitChannel& channel)
    : UnitFunction(channel)
    , m_profile(profile)
    , m_balancing(balancing)
    , m_clock(clock) {
    m_balancing.setFollower(this);
    for (const QString& name : manualBalancingFaultNames()) {
        ManualBalancingFault fault = ManualBalancingFault::None;
        if (manualBalancingFaultFromName(name, &fault) && hasFault(profile.mbFaults, fault))
            setFault(fault, true);
    }
    m_indicatedStatus = status();
}

// Unregisters, so the balancing model keeps no pointer to this object once it is destroyed.
ManualBalancingModel::~ManualBalancingModel() {
    m_balancing.setFollower(nullptr);
}

// A function-local static, so the logger is looked up once, on first use.
const log4cxx::LoggerPtr& ManualBalancingModel::getLogger() {
    static const log4cxx::LoggerPtr logger =
        log4cxx::Logger::getLogger("quorix.Simulator.ManualBalancingModel");
    return logger;
}

// Relies on every manual balancing sub type lying in one contiguous range, from change-state
// through weights-from-last-cycle.
bool ManualBalancingModel::handles(quint16 subType) const {
    return subType >= communication::MANUAL_BALANCING_CHANGE_STATE &&
           subType <= communication::MANUAL_BALANCING_WEIGHT_POSITIONS_FROM_LAST_CYCLE;
}

// A profile without balancing answers every message with an error response. Otherwise requests and
// commands are told apart by base type, and any other base type is refused.
void ManualBalancingModel::handle(const IncomingMessage& message, ClientSession& session) {
    if (!m_profile.hasBalancing())
        return channel().sendErrorResponse(session, message);
    switch (message.header.getMessageBaseType()) {
    case communication::REQUEST:
        return answerRequest(message, session);
    case communication::COMMAND:
        return runCommand(message, session);
    default:
        return refuse(message, session, "not a request or command");
    }
}

// catchUp runs before any state is read, as it does in changeState, setFault and the other entry
// points, so the answers match the model's current time.
void ManualBalancingModel::answerRequest(const IncomingMessage& message, ClientSession& session) {
    m_balancing.catchUp();
    switch (message.header.getMessageSubType()) {
    case communication::MANUAL_BALANCING_STATE: {
        ManualBalancingStateRecord record;
        record.setState(ManualBalancingState(m_state));
        return reply<ManualBalancingStateMessage>(message, session, record);
    }
    case communication::MANUAL_BALANCING_STATUS:
        return reply<ManualBalancingStatusMessage>(message, session, status());
    case communication::MANUAL_BALANCING_WEIGHT_POSITIONS:
        return reply<ManualBalancingWeightPositionsMessage>(message, session, m_positions);
    case communication::MANUAL_BALANCING_COMPENSATION_RESULTS:
        return reply<ManualBalancingCompensationResultsMessage>(message, session, m_results);
    case communication::MANUAL_BALANCING_SCREW_LIST_META_DATA:
        return reply<ManualBalancingScrewListMetaDataMessage>(message, session, m_store.screwListMetaData());
    case communication::MANUAL_BALANCING_TEST_UNBALANCE_DELTA_LIST_META_DATA:
        return reply<ManualBalancingTestUnbalanceDeltaListMetaDataMessage>(message, session,
                                                                           m_store.deltaListMetaData());
    // The id comes from the request's own record. A missing record or an unknown id both end in a
    // refusal, so *list is never read when it is null.
    case communication::MANUAL_BALANCING_SCREW_LIST: {
        ManualBalancingScrewListMessage request;
        const storage::ScrewList* list =
            decodeRecord(message, &request) ? m_store.screwList(request.getData().getId()->getId()) : nullptr;
        if (!list)
            return refuse(message, session, "no such screw list");
        return reply<ManualBalancingScrewListMessage>(message, session, *list);
    }
    case communication::MANUAL_BALANCING_TEST_UNBALANCE_DELTA_LIST: {
        ManualBalancingTestUnbalanceDeltaListMessage request;
        const TestUnbalanceDeltaList* list =
            decodeRecord(message, &request) ? m_store.deltaList(request.getData().getId()->getId()) : nullptr;
        if (!list)
            return refuse(message, session, "no such delta list");
        return reply<ManualBalancingTestUnbalanceDeltaListMessage>(message, session, *list);
    }
    case communication::MANUAL_BALANCING_SETTINGS:
        return reply<ManualBalancingSettingsMessage>(message, session, m_store.current());
    case communication::MANUAL_BALANCING_SWITCH_SETTINGS:
        // The answer is the current settings id wrapped in a SettingsId record, not the settings
        // themselves.
        return reply<ManualBalancingSwitchSettingsMessage>(message, session, SettingsId(m_store.currentId()));
    case communication::MANUAL_BALANCING_CYCLE_RESULTS:
        // Cycle results are kept per settings id; only those of the current id are answered.
        return reply<ManualBalancingCycleResultsMessage>(message, session,
                                                         m_store.cycleResults(m_store.currentId()));
    case communication::MANUAL_BALANCING_SMOOTHED_XY_VALUES:
        return reply<ManualBalancingSmoothedXYValuesMessage>(message, session, m_smoothed);
    case communication::MANUAL_BALANCING_WEIGHT_POSITIONS_FROM_LAST_CYCLE:
        return reply<ManualBalancingWeightPositionsFromLastCycleMessage>(message, session,
                                                                         m_store.positionsFromLastCycle());
    default:
        return refuse(message, session, "not a request the unit answers");
    }
}

// Change-state and weight-position commands are handled before the RefuseStorage check, so that
// fault only blocks the list and settings commands.
void ManualBalancingModel::runCommand(const IncomingMessage& message, ClientSession& session) {
    const quint16 subType = message.header.getMessageSubType();
    if (subType == communication::MANUAL_BALANCING_CHANGE_STATE)
        return changeState(message, session);
    if (subType == communication::MANUAL_BALANCING_WEIGHT_POSITIONS)
        return changePositions(message, session);
    if (hasFault(m_faults, ManualBalancingFault::RefuseStorage))
        return refuse(message, session, "storage commands refused");
    switch (subType) {
    // Add, change and delete share one decoder; changeList tells them apart by the offset of the
    // sub type.
    case communication::MANUAL_BALANCING_SCREW_LIST_ADD:
    case communication::MANUAL_BALANCING_SCREW_LIST_CHANGE:
    case communication::MANUAL_BALANCING_SCREW_LIST_DELETE: {
        ManualBalancingScrewListMessage decoded;
        return changeList<ManualBalancingScrewListMetaDataMessage>(message, session, decoded);
    }
    case communication::MANUAL_BALANCING_TEST_UNBALANCE_DELTA_LIST_ADD:
    case communication::MANUAL_BALANCING_TEST_UNBALANCE_DELTA_LIST_CHANGE:
    case communication::MANUAL_BALANCING_TEST_UNBALANCE_DELTA_LIST_DELETE: {
        ManualBalancingTestUnbalanceDeltaListMessage decoded;
        return changeList<ManualBalancingTestUnbalanceDeltaListMetaDataMessage>(message, session, decoded);
    }
    case communication::MANUAL_BALANCING_SETTINGS:
        return changeSettings(message, session);
    case communication::MANUAL_BALANCING_SWITCH_SETTINGS:
        return switchSettings(message, session);
    default:
        return refuse(message, session, "not a command the unit takes");
    }
}

// The acknowledge is sent before applyEvent, so the requester sees it ahead of the state and data
// indications that enter sends.
void ManualBalancingModel::changeState(const IncomingMessage& message, ClientSession& session) {
    ManualBalancingChangeStateMessage command;
    if (!decodeRecord(message, &command))
        return refuse(message, session, "no event");
    m_balancing.catchUp();
    const int event = command.getData().getEvent();
    if (const char* reason = eventRefusal(event))
        return refuse(message, session, reason);
    reply<ManualBalancingChangeStateMessage>(message, session, command.getData());
    applyEvent(event);
}

// The requester gets the reply and every other session gets an indication. applyPositions also
// updates m_indicatedPositions, so a later indicateData does not send the same positions to
// everyone again.
void ManualBalancingModel::changePositions(const IncomingMessage& message, ClientSession& session) {
    ManualBalancingWeightPositionsMessage command;
    if (!decodeRecord(message, &command))
        return refuse(message, session, "no positions");
    if (const char* reason = applyPositions(command.getData()))
        return refuse(message, session, reason);
    reply<ManualBalancingWeightPositionsMessage>(message, session, m_positions);
    ManualBalancingWeightPositionsMessage indication;
    setupIndication(indication, m_positions);
    for (ClientSession* other : channel().sessions()) {
        if (other != &session)
            send(*other, indication);
    }
}

// Add, change or delete by the sub type's place in its run of four; adds and deletes are followed by the
// meta data, an add's answer carries the stored id.
template <class MetaDataMessage, class List>
void ManualBalancingModel::changeList(const IncomingMessage& message, ClientSession& session, List& decoded) {
    if (!decodeRecord(message, &decoded))
        return refuse(message, session, "not a list");
    auto& list = decoded.getData();
    // The offset from the list message's own sub type picks the operation: own + 1 adds, own + 2
    // changes, and any other offset (own + 3 in the run of four) deletes.
    const int operation = message.header.getMessageSubType() - decoded.getOwnSubType();
    constexpr bool screws = std::is_same_v<List, ManualBalancingScrewListMessage>;
    const char* reason = nullptr;
    switch (operation) {
    case 1:
        if constexpr (screws)
            reason = m_store.addScrewList(list);
        else
            reason = m_store.addDeltaList(list);
        break;
    case 2:
        if constexpr (screws)
            reason = m_store.changeScrewList(list);
        else
            reason = m_store.changeDeltaList(list);
        break;
    // A delete uses only the id of the decoded record; the rest of the list is ignored.
    default:
        if constexpr (screws)
            reason = m_store.deleteScrewList(list.getId()->getId());
        else
            reason = m_store.deleteDeltaList(list.getId()->getId());
        break;
    }
    if (reason)
        return refuse(message, session, reason);
    UnitFunction::reply<List>(message, session, list);
    // A change leaves the meta data as it was, so only adds and deletes send the meta data
    // indication to all sessions.
    if (operation == 2)
        return;
    MetaDataMessage metaData;
    if constexpr (screws)
        setupIndication(metaData, m_store.screwListMetaData());
    else
        setupIndication(metaData, m_store.deltaListMetaData());
    indicateToAll(metaData);
}

// Refused while a cycle runs. On success the settings go to all sessions, then indicateData,
// because status fields such as the speed tolerance check and can-re-balance depend on the current
// settings.
void ManualBalancingModel::changeSettings(const IncomingMessage& message, ClientSession& session) {
    ManualBalancingSettingsMessage command;
    if (!decodeRecord(message, &command))
        return refuse(message, session, "no settings");
    if (isCycleRunning())
        return refuse(message, session, "a cycle runs");
    if (const char* reason = m_store.changeSettings(command.getData()))
        return refuse(message, session, reason);
    reply<ManualBalancingSettingsMessage>(message, session, m_store.current());
    indicateSettings();
    indicateData();
}

// Under BadIds the reply is sent normally, then the malformed indications replace the usual ones,
// and the fault is cleared so it affects only this one switch.
void ManualBalancingModel::switchSettings(const IncomingMessage& message, ClientSession& session) {
    ManualBalancingSwitchSettingsMessage command;
    if (!decodeRecord(message, &command))
        return refuse(message, session, "no settings id");
    if (isCycleRunning())
        return refuse(message, session, "a cycle runs");
    if (const char* reason = m_store.switchSettings(command.getData().getId()))
        return refuse(message, session, reason);
    reply<ManualBalancingSwitchSettingsMessage>(message, session, command.getData());
    if (hasFault(m_faults, ManualBalancingFault::BadIds)) {
        indicateBadIds();
        m_faults &= ~unsigned(ManualBalancingFault::BadIds);
        return;
    }
    indicateSettings();
    indicateData();
}

// Logging is rate-limited per session through its logLimits, but the error response is always
// sent. %#06x prints the types as 0x-prefixed hex padded to six characters, e.g. 0x0012.
void ManualBalancingModel::refuse(const IncomingMessage& message, ClientSession& session,
                                  const char* reason) {
    if (session.logLimits().refusedCommands.admit(getLogger(), log4cxx::Level::getDebug()))
        log4cxx::Log4CxxPrintWrapper::print(
            getLogger(), log4cxx::Level::getDebug(), "unit %s refuses %#06x/%#06x: %s",
            m_profile.name.toUtf8().constData(), unsigned(message.header.getMessageBaseType()),
            unsigned(message.header.getMessageSubType()), reason);
    channel().sendErrorResponse(session, message);
}

// Takes the same path as changeState, without a message: it returns the refusal reason, or null
// once the event has been applied.
const char* ManualBalancingModel::processEvent(int event) {
    m_balancing.catchUp();
    if (const char* reason = eventRefusal(event))
        return reason;
    applyEvent(event);
    return nullptr;
}

// Null means the event is accepted. The module must be in MANUAL_BALANCING and RefuseEvents must
// be off. The states listed for mbsevNextState are exactly those that next() has a case for;
// run-up and measurement states are left only by afterStep.
const char* ManualBalancingModel::eventRefusal(int event) const {
    if (m_balancing.moduleState().getState() != ModuleState::MANUAL_BALANCING)
        return "not in manual balancing";
    if (hasFault(m_faults, ManualBalancingFault::RefuseEvents))
        return "events refused";
    switch (event) {
    case mbsevExit:
        return m_state == Idle ? "already idle" : nullptr;
    case mbsevSaveAndExit:
        // Saving is only possible after a compensation run has stopped, or at the idle point of a
        // re-balancing run.
        return m_state == Compensation_RPMStop || m_state == ReBalancing_Idle ? nullptr : "nothing to save";
    case mbsevStartPreBalancing:
        return m_state == Idle ? nullptr : "a cycle runs";
    case mbsevStartReBalancing:
        // canReBalance needs stored cycle results with a nonzero calibration timestamp for the
        // current settings id, which saveAndExit writes.
        return m_state == Idle && status().getCanReBalance() ? nullptr : "no cycle to re-balance from";
    case mbsevCheckWeightPositions:
        return m_state == ReBalancing_Idle ? nullptr : "no re-balancing run to check";
    case mbsevNextState:
        switch (m_state) {
        case InitialPosition:
        case InitialPosition_Idle:
        case TestUnbalance:
        case TestUnbalance_CustomizeWeightPositions:
        case TestUnbalance_SetWeights:
        case TestUnbalance_RPMStop:
        case Compensation:
        case Compensation_SetWeights:
        case Compensation_RPMStop:
        case ReBalancing:
        case ReBalancing_Idle:
        case ReBalancing_RPMStopCheckWeights:
            return nullptr;
        default:
            return "no next state";
        }
    default:
        return "unknown event";
    }
}

// Assumes eventRefusal has accepted the event; any event not named here is mbsevNextState and goes
// to next().
void ManualBalancingModel::applyEvent(int event) {
    switch (event) {
    case mbsevExit:
        return enter(Idle);
    case mbsevSaveAndExit:
        return saveAndExit();
    // A fresh cycle clears the active plane, the flags, the test strengths, the runs and their
    // masses, and puts each plane's initial opposite pair on it.
    case mbsevStartPreBalancing:
        m_activePlane = 0;
        m_flags = ManualBalancingStatus();
        m_testStrength.fill(0);
        m_runs = {};
        m_runMasses = {};
        for (int plane = 0; plane < PLANES; ++plane)
            *m_positions.getPlane(AffectedPlane(plane)) = initialPositions(plane);
        return enter(InitialPosition);
    case mbsevStartReBalancing: {
        m_activePlane = 0;
        m_flags = ManualBalancingStatus();
        // Re-balancing starts from the stored matrix. The positions from the last cycle are reused
        // only when they were saved with settings equal to the current ones; otherwise each plane
        // gets its initial positions.
        const InfluenceMatrix stored = m_store.cycleResults(m_store.currentId()).getMatrix();
        for (size_t row = 0; row < PLANES; ++row) {
            for (size_t column = 0; column < PLANES; ++column)
                m_matrix[row][column] = stored.at(row, column);
        }
        const WeightPositionsFromLastCycle& last = m_store.positionsFromLastCycle();
        if (*last.getSettings() == m_store.current()) {
            m_positions = *last.getPositions();
        } else {
            for (int plane = 0; plane < PLANES; ++plane)
                *m_positions.getPlane(AffectedPlane(plane)) = initialPositions(plane);
        }
        return enter(ReBalancing);
    }
    case mbsevCheckWeightPositions:
        return enter(ReBalancing_RPMStopCheckWeights);
    default:
        return next();
    }
}

// Each case fits or proposes what the next state needs, then enters it. The *_RPMStart states
// entered here are left by afterStep once the speed is within tolerance.
void ManualBalancingModel::next() {
    switch (m_state) {
    case InitialPosition:
        // The positions in place are fitted onto the simulated rotor before the run starts, so the
        // measurement sees them.
        fitProposals(true);
        return enter(InitialPosition_RPMStart);
    case InitialPosition_Idle:
        proposeTest(m_activePlane);
        return enter(TestUnbalance);
    case TestUnbalance:
        return enter(TestUnbalance_CustomizeWeightPositions);
    case TestUnbalance_CustomizeWeightPositions:
        return enter(TestUnbalance_SetWeights);
    // TestWeightTooLight acts once. fitProposals(false) passes false to fit for the active plane
    // only, while the other planes still get true.
    case TestUnbalance_SetWeights: {
        const bool effective = !hasFault(m_faults, ManualBalancingFault::TestWeightTooLight);
        m_faults &= ~unsigned(ManualBalancingFault::TestWeightTooLight);
        fitProposals(effective);
        return enter(TestUnbalance_RPMStart);
    }
    case TestUnbalance_RPMStop:
        return afterTest();
    case Compensation:
        return enter(Compensation_SetWeights);
    case Compensation_SetWeights:
        fitProposals(true);
        return enter(Compensation_RPMStart);
    // Both cases compute a new proposal from the latest residual run and return to Compensation,
    // so the compensation loop can repeat until the user saves or exits.
    case Compensation_RPMStop:
    case ReBalancing_Idle:
        compensate(RESIDUAL_RUN);
        return enter(Compensation);
    case ReBalancing:
        fitProposals(true);
        return enter(ReBalancing_RPMStart);
    case ReBalancing_RPMStopCheckWeights:
        return enter(ReBalancing);
    default:
        break;
    }
}

// Positions are taken only in the states where the user places weights, and only if they pass
// validation against the current settings. Setting m_indicatedPositions keeps indicateData from
// sending them again.
const char* ManualBalancingModel::applyPositions(const WeightPositions& positions) {
    switch (m_state) {
    case InitialPosition:
    case TestUnbalance_CustomizeWeightPositions:
    case Compensation:
    case Compensation_SetWeights:
    case ReBalancing:
    case ReBalancing_RPMStopCheckWeights:
        break;
    default:
        return "positions not taken in this state";
    }
    if (!validate(positions).isValid())
        return "positions not valid for the settings";
    m_positions = positions;
    m_indicatedPositions = positions;
    return nullptr;
}

// Each plane's fixed weights come from its screw list; a plane without screw settings, or a
// missing plane, gets an empty list. The validator also gets the state, the active plane and the
// positions in place as context.
WeightPositionValidationResult ManualBalancingModel::validate(const WeightPositions& positions) const {
    const Settings& settings = m_store.current();
    const auto fixedWeights = [&](const PlaneSettings* plane) {
        const ScrewCompensationSettings* screws = plane ? plane->getScrewCompensationSettings() : nullptr;
        return screws ? m_store.fixedWeightsOf(screws->getScrewListId()) : FixedWeightsList();
    };
    const FixedWeightsList plane1 = fixedWeights(settings.getPlane1());
    const FixedWeightsList plane2 = fixedWeights(settings.getPlane2());
    return WeightPositionValidator::validate({settings, plane1, plane2, m_state, m_activePlane, m_positions},
                                             positions);
}

void ManualBalancingModel::advance(int ms) {
    m_balancing.advance(ms);
}

// m_flags holds the cycle flags; the speed, plane and re-balance fields are computed on each call,
// so indicateData's comparison also catches changes of speed or settings.
ManualBalancingStatus ManualBalancingModel::status() const {
    ManualBalancingStatus status = m_flags;
    status.setActivePlane(m_activePlane);
    status.setTargetRotationSpeed(int32_t(std::lround(m_balancing.spindle().nominalRpm())));
    status.setRotationSpeedValid(speedWithinTolerance());
    status.setCanReBalance(m_store.cycleResults(m_store.currentId()).getCalibrationTimestamp() != 0);
    status.setCanApplyPositionsFromLastCycle(
        (m_state == ReBalancing || m_state == ReBalancing_RPMStopCheckWeights) &&
        *m_store.positionsFromLastCycle().getSettings() == m_store.current());
    return status;
}

// The tolerance is a percentage of the nominal speed. For nominal 3000 rpm and tolerance 2, the
// band is 60 rpm, so 2940 to 3060 is valid. A nominal of 0 is never valid.
bool ManualBalancingModel::speedWithinTolerance() const {
    const double nominal = m_balancing.spindle().nominalRpm();
    const double tolerance = m_store.current().getRotationSpeedTolerance() / 100.0 * nominal;
    const double speed = m_balancing.spindle().rotationSpeed();
    return nominal > 0 && std::abs(speed - nominal) <= tolerance;
}

// Two planes only when the settings are two-plane and actually hold a plane 2.
int ManualBalancingModel::settingsPlanes() const {
    return m_store.current().isTwoPlane() && m_store.current().hasPlane2() ? 2 : 1;
}

// A unit with a single plane balances one plane whatever the settings say; otherwise the settings
// decide.
int ManualBalancingModel::balancedPlanes() const {
    return m_balancing.planes() > 1 ? settingsPlanes() : 1;
}

bool ManualBalancingModel::isRunUp() const {
    return m_state == InitialPosition_RPMStart || m_state == TestUnbalance_RPMStart ||
           m_state == Compensation_RPMStart || m_state == ReBalancing_RPMStart;
}

bool ManualBalancingModel::isMeasuring() const {
    return m_state == InitialPosition_Measurement || m_state == TestUnbalance_Measurement ||
           m_state == Compensation_Measurement || m_state == ReBalancing_Measurement;
}

// Skipped when the profile asks for explicit fitting, which then happens through fitWeights. Each
// balanced plane must have plane settings here. The scaling direction defaults to clockwise and
// the hole count to 0 when the part is missing.
void ManualBalancingModel::fitProposals(bool effective) {
    if (m_profile.mbExplicitFitting)
        return;
    const Settings& settings = m_store.current();
    for (int plane = 0; plane < balancedPlanes(); ++plane) {
        const PlaneSettings* planeSettings = plane == 0 ? settings.getPlane1() : settings.getPlane2();
        const CompensationSettings* part = planeSettings->getCompensationSettings();
        const ScrewCompensationSettings* screws = planeSettings->getScrewCompensationSettings();
        m_balancing.manualWeights().fit(plane, *m_positions.getPlane(AffectedPlane(plane)),
                                        part ? part->getScalingDirection() : eClockwise,
                                        screws ? screws->getNumberOfHoles() : 0,
                                        effective || plane != m_activePlane);
    }
}

// Planes outside the unit's range are ignored. Unlike fitProposals, missing plane settings are
// tolerated, and fit gets its default last argument.
void ManualBalancingModel::fitWeights(int plane, const PlaneWeightPositions& positions) {
    if (plane < 0 || plane >= m_balancing.planes())
        return;
    m_balancing.catchUp();
    const PlaneSettings* settings =
        plane == 0 ? m_store.current().getPlane1() : m_store.current().getPlane2();
    const CompensationSettings* part = settings ? settings->getCompensationSettings() : nullptr;
    const ScrewCompensationSettings* screws = settings ? settings->getScrewCompensationSettings() : nullptr;
    m_balancing.manualWeights().fit(plane, positions, part ? part->getScalingDirection() : eClockwise,
                                    screws ? screws->getNumberOfHoles() : 0);
}

void ManualBalancingModel::misplace(int plane, double degrees) {
    if (plane >= 0 && plane < m_balancing.planes())
        m_balancing.manualWeights().misplace(plane, degrees);
}

// The magnitude of the rotor's unbalance plus the manual weights' correction plus the head's
// compensation on that plane, which describe prints per plane.
double ManualBalancingModel::residual(int plane) const {
    return std::abs(m_balancing.spindle().rotorUnbalance(plane) +
                    m_balancing.manualWeights().corrections()[size_t(plane)] +
                    m_balancing.head().compensation(plane));
}

void ManualBalancingModel::addUnbalance(int plane, double value, double degrees) {
    if (plane < 0 || plane >= m_balancing.planes())
        return;
    m_balancing.catchUp();
    m_balancing.spindle().addUnbalance(plane, value, degrees);
}

// What a plane's weights or screws reach at most, in 0.01 um on the plane itself.
double ManualBalancingModel::capacityOf(int plane) const {
    const PlaneSettings* settings =
        plane == 0 ? m_store.current().getPlane1() : m_store.current().getPlane2();
    const ScrewCompensationSettings* screws = settings ? settings->getScrewCompensationSettings() : nullptr;
    const std::vector<double> weights = screwWeights(plane);
    // Without screws the capacity is two weights of mbWeight; with screws it is the screw count
    // times the last (heaviest) weight in the list. It is then scaled by |influence| on the plane:
    // influence 4 with mbWeight 5 gives 4 * 10 = 40.
    const double mass = !screws           ? 2 * m_profile.mbWeight
                        : weights.empty() ? 0
                                          : screws->getNumberOfScrews() * weights.back();
    return std::abs(m_balancing.manualWeights().influence(plane, plane)) * mass;
}

// Empty without screw settings. strengthenTest's upper_bound and capacityOf's back() both rely on
// the list being in ascending order.
std::vector<double> ManualBalancingModel::screwWeights(int plane) const {
    const PlaneSettings* settings =
        plane == 0 ? m_store.current().getPlane1() : m_store.current().getPlane2();
    const ScrewCompensationSettings* screws = settings ? settings->getScrewCompensationSettings() : nullptr;
    return screws ? m_store.fixedWeightsOf(screws->getScrewListId()).getWeights() : std::vector<double>();
}

// The mask is always updated, but side effects run only on an actual change. WeightsTooLight sets
// plane 1's rotor unbalance to three times its capacity, and back to the profile's unbalance when
// switched off. MissingList switches slot 3's screw list between the two ids given and re-sends
// the settings if slot 3 is current.
void ManualBalancingModel::setFault(ManualBalancingFault fault, bool on) {
    m_balancing.catchUp();
    const bool changed = hasFault(m_faults, fault) != on;
    m_faults = on ? (m_faults | fault) : (m_faults & ~unsigned(fault));
    if (!changed)
        return;
    if (fault == ManualBalancingFault::WeightsTooLight)
        m_balancing.setRotorUnbalance(0, on ? TOO_LIGHT_FACTOR * capacityOf(0) : m_profile.unbalance);
    if (fault == ManualBalancingFault::MissingList) {
        constexpr int SLOT = 3;
        m_store.setSlot3ScrewList(on ? 9 : 2);
        if (m_store.currentId() == SLOT)
            indicateSettings();
    }
}

// Every named fault is switched off through setFault, so the side effects of the active ones are
// undone as well.
void ManualBalancingModel::clearFaults() {
    for (const QString& name : manualBalancingFaultNames()) {
        ManualBalancingFault fault = ManualBalancingFault::None;
        if (manualBalancingFaultFromName(name, &fault))
            setFault(fault, false);
    }
}

// Planes are printed 1-based, and the residuals follow with one decimal each, one per plane of the
// unit.
QString ManualBalancingModel::describe() const {
    const ManualBalancingStatus current = status();
    QString line =
        QStringLiteral("state %1 (%2), active plane %3, speed %4, target %5, can re-balance %6, "
                       "faults %7, residuals")
            .arg(m_state)
            .arg(QLatin1String(manualBalancingStateName(m_state)))
            .arg(current.getActivePlane() + 1)
            .arg(current.getRotationSpeedValid() ? QStringLiteral("valid") : QStringLiteral("invalid"))
            .arg(current.getTargetUnbalanceReached() ? QStringLiteral("reached")
                                                     : QStringLiteral("not reached"))
            .arg(current.getCanReBalance() ? QStringLiteral("yes") : QStringLiteral("no"))
            .arg(manualBalancingFaultsToString(m_faults));
    for (int plane = 0; plane < m_balancing.planes(); ++plane)
        line += QStringLiteral(" %1").arg(residual(plane), 0, 'f', 1);
    return line;
}

// Does nothing outside run-up and measurement. OutOfLock acts once: the first step in such a state
// sets the flag and enters ErrorState.
void ManualBalancingModel::afterStep(double seconds) {
    if (!isRunUp() && !isMeasuring())
        return;
    if (hasFault(m_faults, ManualBalancingFault::OutOfLock)) {
        m_faults &= ~unsigned(ManualBalancingFault::OutOfLock);
        m_flags.setOutOfLockActive(true);
        return enter(ErrorState);
    }
    // During run-up nothing is integrated. When the speed falls within tolerance, the matching
    // measurement state is entered, and enter zeroes the sums.
    if (isRunUp()) {
        if (speedWithinTolerance())
            enter(m_state == InitialPosition_RPMStart ? InitialPosition_Measurement
                  : m_state == TestUnbalance_RPMStart ? TestUnbalance_Measurement
                  : m_state == Compensation_RPMStart  ? Compensation_Measurement
                                                      : ReBalancing_Measurement);
        return;
    }
    // m_sum integrates the residual vectors over time and m_magnitudeSum their magnitudes; both
    // are later divided by the measured seconds to give means.
    for (int plane = 0; plane < PLANES; ++plane) {
        const Vector value = m_balancing.spindle().residual(plane);
        m_sum[size_t(plane)] += value * seconds;
        m_magnitudeSum[size_t(plane)] += std::abs(value) * seconds;
    }
    m_measuredMs += seconds * 1000;
    m_sinceStreamMs += seconds * 1000;
    // Both sides are in milliseconds; reaching the settings' measurement time ends the run at
    // once, before any streaming.
    if (m_measuredMs >= m_store.current().getMeasurementTime())
        return finishMeasurement();
    // The period is subtracted rather than the counter zeroed, so the remainder carries over and
    // the stream keeps its average rate when steps do not divide the period evenly.
    if (m_sinceStreamMs >= STREAM_PERIOD_MS) {
        m_sinceStreamMs -= STREAM_PERIOD_MS;
        m_smoothed = meanValues();
        ManualBalancingSmoothedXYValuesMessage indication;
        setupIndication(indication, m_smoothed);
        indicateToAll(indication);
    }
}

// True in exactly the states where afterStep does any work.
bool ManualBalancingModel::needsTicks() const {
    return isRunUp() || isMeasuring();
}

void ManualBalancingModel::manualBalancingEntered() {
    m_activePlane = 0;
    m_flags = ManualBalancingStatus();
    enter(Idle);
}

// Manual balancing can only be left while idle.
const char* ManualBalancingModel::leaveRefusal() const {
    return m_state == Idle ? nullptr : "manual balancing is not idle";
}

// Time averages of the integrated vectors. The 1e-9 s floor avoids a division by zero when no time
// has been measured yet. Plane 2 is filled only when two planes are balanced.
XYValues ManualBalancingModel::meanValues() const {
    XYValues values;
    const double seconds = std::max(m_measuredMs / 1000, 1e-9);
    values.setX1(m_sum[0].real() / seconds);
    values.setY1(m_sum[0].imag() / seconds);
    if (balancedPlanes() > 1) {
        values.setX2(m_sum[1].real() / seconds);
        values.setY2(m_sum[1].imag() / seconds);
    }
    return values;
}

// The run is chosen by state, and a test run by the active plane; compensation and re-balancing
// measurements both store RESIDUAL_RUN. Each plane's mean vector and fitted mass are stored with
// the run.
void ManualBalancingModel::finishMeasurement() {
    m_smoothed = meanValues();
    const double seconds = m_measuredMs / 1000;
    const Run run = m_state == InitialPosition_Measurement ? INITIAL_RUN
                    : m_state == TestUnbalance_Measurement ? (m_activePlane == 0 ? TEST1_RUN : TEST2_RUN)
                                                           : RESIDUAL_RUN;
    for (int plane = 0; plane < PLANES; ++plane) {
        m_runs[run][size_t(plane)] = m_sum[size_t(plane)] / seconds;
        m_runMasses[run][size_t(plane)] = m_balancing.manualWeights().fittedMass(plane);
    }
    m_flags.setUnbalanceMeasurementValid(true);
    // The target counts as reached only when, on every balanced plane, the mean magnitude is at
    // most the plane's target. That mean is never smaller than the magnitude of the mean vector.
    if (run == RESIDUAL_RUN) {
        const Settings& settings = m_store.current();
        bool reached = true;
        for (int plane = 0; plane < balancedPlanes(); ++plane) {
            const PlaneSettings* planeSettings = plane == 0 ? settings.getPlane1() : settings.getPlane2();
            reached =
                reached && m_magnitudeSum[size_t(plane)] / seconds <= planeSettings->getTargetUnbalance();
        }
        m_flags.setTargetUnbalanceReached(reached);
    }
    ManualBalancingSmoothedXYValuesMessage indication;
    setupIndication(indication, m_smoothed);
    indicateToAll(indication);
    enter(m_state == InitialPosition_Measurement ? InitialPosition_Idle
          : m_state == TestUnbalance_Measurement ? TestUnbalance_RPMStop
          : m_state == Compensation_Measurement  ? Compensation_RPMStop
                                                 : ReBalancing_Idle);
}

// Two weights at 0 and 180 degrees, which cancel each other. The result is empty for screw planes
// and for planes beyond the settings.
PlaneWeightPositions ManualBalancingModel::initialPositions(int plane) const {
    PlaneWeightPositions positions;
    const PlaneSettings* settings =
        plane == 0 ? m_store.current().getPlane1() : m_store.current().getPlane2();
    if (plane < settingsPlanes() && settings && settings->getWeightCompensationSettings()) {
        positions.addPosition(WeightPosition(eWeightCompensation, 0));
        positions.addPosition(WeightPosition(eWeightCompensation, 180));
    }
    return positions;
}

// Weights leave their opposite positions by delta; a screw goes to hole 1.
PlaneWeightPositions ManualBalancingModel::testPositions(int plane) const {
    PlaneWeightPositions positions;
    const PlaneSettings* settings =
        plane == 0 ? m_store.current().getPlane1() : m_store.current().getPlane2();
    const double strength = m_testStrength[size_t(plane)];
    if (const WeightCompensationSettings* weights = settings->getWeightCompensationSettings()) {
        // never closer than the angle a weight covers
        const double largest = 180.0 - std::min(weights->getAngleCoveredByWeight(), 180u);
        const unsigned half = unsigned(std::floor(std::min(strength, largest) / 2));
        positions.addPosition(WeightPosition(eWeightCompensation, half));
        positions.addPosition(WeightPosition(eWeightCompensation, 180 - half));
    } else if (settings->getScrewCompensationSettings()) {
        // The screw's weight is the test strength itself.
        positions.addPosition(WeightPosition(eScrewCompensation, 1, strength));
    }
    return positions;
}

// The delta list's entry for the plane's initial unbalance, or the heaviest screw of the list.
void ManualBalancingModel::proposeTest(int plane) {
    const PlaneSettings* settings =
        plane == 0 ? m_store.current().getPlane1() : m_store.current().getPlane2();
    double& strength = m_testStrength[size_t(plane)];
    // A strength is only chosen while it is still 0, so a retry keeps the strengthened value. The
    // default is 30; the last entry in list order whose key is at most the initial magnitude wins.
    // With entries (0, 20), (100, 40), (500, 80) and a start of 250, the strength is 40.
    if (strength == 0) {
        if (const WeightCompensationSettings* weights = settings->getWeightCompensationSettings()) {
            strength = 30;
            const double start = std::abs(m_runs[INITIAL_RUN][size_t(plane)]);
            if (const TestUnbalanceDeltaList* list =
                    m_store.deltaList(weights->getTestUnbalanceDeltaListId())) {
                for (const TestUnbalanceDelta& entry : list->getEntries()) {
                    if (entry.getKey() <= start)
                        strength = entry.getValue();
                }
            }
        } else {
            const std::vector<double> screws = screwWeights(plane);
            strength = screws.empty() ? 0 : screws.back();
        }
    }
    // Every other plane is put back to its initial positions, so only one plane carries a test at
    // a time.
    for (int other = 0; other < PLANES; ++other)
        *m_positions.getPlane(AffectedPlane(other)) =
            other == plane ? testPositions(plane) : initialPositions(other);
}

// Weights double up to the cap: 30, 60, 120, 150, then false. Screws move to the next heavier
// weight in the list; with no heavier weight, or an empty list, this returns false.
bool ManualBalancingModel::strengthenTest(int plane) {
    const PlaneSettings* settings =
        plane == 0 ? m_store.current().getPlane1() : m_store.current().getPlane2();
    double& strength = m_testStrength[size_t(plane)];
    if (settings->getWeightCompensationSettings()) {
        if (strength >= LARGEST_TEST_DELTA)
            return false;
        strength = std::min(2 * strength, LARGEST_TEST_DELTA);
        return true;
    }
    const std::vector<double> weights = screwWeights(plane);
    const auto heavier = std::upper_bound(weights.begin(), weights.end(), strength);
    if (heavier == weights.end())
        return false;
    strength = *heavier;
    return true;
}

// A test is too light when the reading moved less than the larger of 10% of the initial magnitude
// and 20. An initial 300 gives a threshold of 30; an initial 100 gives 20.
void ManualBalancingModel::afterTest() {
    const size_t plane = size_t(m_activePlane);
    const Run run = plane == 0 ? TEST1_RUN : TEST2_RUN;
    const double moved = std::abs(m_runs[run][plane] - m_runs[INITIAL_RUN][plane]);
    const bool tooLight = moved < std::max(TEST_SHARE * std::abs(m_runs[INITIAL_RUN][plane]), TEST_MINIMUM);
    if (plane == 0)
        m_flags.setPlane1TestUnbalanceTooLight(tooLight);
    else
        m_flags.setPlane2TestUnbalanceTooLight(tooLight);
    if (tooLight) {
        if (!strengthenTest(m_activePlane))
            return enter(ErrorState);
        proposeTest(m_activePlane);
        return enter(TestUnbalance);
    }
    // After plane 1's test, plane 2 is tested whenever two planes are balanced; the matrix is
    // estimated only once every test has passed.
    if (plane == 0 && balancedPlanes() > 1) {
        m_activePlane = 1;
        proposeTest(m_activePlane);
        return enter(TestUnbalance);
    }
    // When the matrix cannot be used, both tests are flagged too light (plane 2 only if it is
    // balanced) and the cycle errors out.
    if (!estimateMatrix()) {
        m_flags.setPlane1TestUnbalanceTooLight(true);
        m_flags.setPlane2TestUnbalanceTooLight(balancedPlanes() > 1);
        return enter(ErrorState);
    }
    compensate(INITIAL_RUN);
    enter(Compensation);
}

// Columns (R1 - R0) / T1 and (R2 - R0) / T2, T being the test's change of fitted mass.
bool ManualBalancingModel::estimateMatrix() {
    m_matrix = {};
    for (int column = 0; column < balancedPlanes(); ++column) {
        const Run run = column == 0 ? TEST1_RUN : TEST2_RUN;
        const Vector test = m_runMasses[run][size_t(column)] - m_runMasses[INITIAL_RUN][size_t(column)];
        if (std::abs(test) == 0)
            return false;
        for (int row = 0; row < balancedPlanes(); ++row)
            m_matrix[size_t(row)][size_t(column)] =
                (m_runs[run][size_t(row)] - m_runs[INITIAL_RUN][size_t(row)]) / test;
    }
    if (balancedPlanes() == 1)
        return std::abs(m_matrix[0][0]) > 0 && isFinite(m_matrix[0][0]);
    const Vector determinant = m_matrix[0][0] * m_matrix[1][1] - m_matrix[0][1] * m_matrix[1][0];
    return isFinite(determinant) &&
           std::abs(determinant) >= SINGULAR_SHARE * std::abs(m_matrix[0][0] * m_matrix[1][1]);
}

// M* = M - A^-1 R of the run; proposals for M* on each balanced plane.
void ManualBalancingModel::compensate(Run run) {
    const PlaneVectors& residual = m_runs[run];
    const PlaneVectors& masses = m_runMasses[run];
    const Matrix& a = m_matrix;
    PlaneVectors correction{};
    if (balancedPlanes() == 1) {
        correction[0] = std::abs(a[0][0]) > 0 ? residual[0] / a[0][0] : Vector();
    } else {
        const Vector determinant = a[0][0] * a[1][1] - a[0][1] * a[1][0];
        if (std::abs(determinant) > 0) {
            correction[0] = (a[1][1] * residual[0] - a[0][1] * residual[1]) / determinant;
            correction[1] = (a[0][0] * residual[1] - a[1][0] * residual[0]) / determinant;
        }
    }
    const Settings& settings = m_store.current();
    m_results = CompensationResults();
    WeightPositions proposal;
    for (int plane = 0; plane < balancedPlanes(); ++plane) {
        const size_t index = size_t(plane);
        // Kept in m_compensation because saveAndExit stores these vectors with the cycle results.
        m_compensation[index] = masses[index] - correction[index];
        const PlaneSettings* planeSettings = plane == 0 ? settings.getPlane1() : settings.getPlane2();
        const CompensationSettings* part = planeSettings->getCompensationSettings();
        const Rotation direction = part ? part->getScalingDirection() : eClockwise;
        const Vector wanted = ManualWeightsModel::inPlaneFrame(m_compensation[index], direction);
        CompensationPlanner::Plan plan;
        if (const WeightCompensationSettings* weights = planeSettings->getWeightCompensationSettings())
            plan =
                CompensationPlanner::weights(wanted, m_profile.mbWeight, weights->getAngleCoveredByWeight());
        else if (const ScrewCompensationSettings* screws = planeSettings->getScrewCompensationSettings())
            plan = CompensationPlanner::screws(wanted, *screws, screwWeights(plane));
        PlaneCompensationResult& result = plane == 0 ? *m_results.getPlane1() : *m_results.getPlane2();
        result.setCompensationVectorAngle(CompensationPlanner::degreesOf(wanted));
        result.setCompensationVectorRadius(std::abs(wanted));
        result.setWeightsVectorAngle(CompensationPlanner::degreesOf(plan.mass));
        result.setWeightsVectorRadius(std::abs(plan.mass));
        result.setPositions(plan.positions);
        result.setRequiredCapacity(plan.capacity);
        *proposal.getPlane(AffectedPlane(plane)) = plan.positions;
        // The plane is flagged as too light when the planner's required capacity exceeds 1.
        if (plane == 0)
            m_flags.setPlane1WeightsTooLight(plan.capacity > 1);
        else
            m_flags.setPlane2WeightsTooLight(plan.capacity > 1);
    }
    // a plane the unit cannot measure keeps its weights opposite
    for (int plane = balancedPlanes(); plane < settingsPlanes(); ++plane)
        *proposal.getPlane(AffectedPlane(plane)) = initialPositions(plane);
    // An invalid proposal is only logged at error level; it still becomes the positions in place.
    const WeightPositionValidationResult check = validate(proposal);
    if (!check.isValid())
        log4cxx::Log4CxxPrintWrapper::print(
            getLogger(), log4cxx::Level::getError(), "unit %s proposes invalid positions (codes %d, %d)",
            m_profile.name.toUtf8().constData(), check.getCode(ePlane1), check.getCode(ePlane2));
    m_positions = proposal;
}

// Cycle results for the current settings, the positions with their settings; then idle.
void ManualBalancingModel::saveAndExit() {
    const int id = m_store.currentId();
    CycleResults results = m_store.cycleResults(id);
    results.setCalibrationTimestamp(m_clock.currentSeconds());
    results.setCalibratedRotationSpeed(uint32_t(std::lround(m_balancing.spindle().nominalRpm())));
    InfluenceMatrix matrix;
    for (size_t row = 0; row < PLANES; ++row) {
        for (size_t column = 0; column < PLANES; ++column)
            matrix.at(row, column) = m_matrix[row][column];
    }
    results.setMatrix(matrix);
    if (m_state == Compensation_RPMStop) {
        results.setPlane1StartPosition(m_runs[INITIAL_RUN][0]);
        results.setPlane1TestUnbalance1(m_runs[TEST1_RUN][0]);
        results.setPlane1TestUnbalance2(m_runs[TEST2_RUN][0]);
        results.setPlane2StartPosition(m_runs[INITIAL_RUN][1]);
        results.setPlane2TestUnbalance1(m_runs[TEST1_RUN][1]);
        results.setPlane2TestUnbalance2(m_runs[TEST2_RUN][1]);
    }
    results.setPlane1CompensationVector(m_compensation[0]);
    results.setPlane2CompensationVector(m_compensation[1]);
    m_store.saveCycleResults(id, results);
    WeightPositionsFromLastCycle last;
    last.setPositions(m_positions);
    last.setSettings(m_store.current());
    m_store.savePositionsFromLastCycle(last);

    ManualBalancingCycleResultsMessage cycle;
    setupIndication(cycle, results);
    indicateToAll(cycle);
    ManualBalancingWeightPositionsFromLastCycleMessage positions;
    setupIndication(positions, last);
    indicateToAll(positions);
    enter(Idle);
}

// State logging is rate-limited. Idle clears the active plane and out-of-lock flag. Entering a
// measurement zeroes the integrators and marks the measurement invalid until finishMeasurement.
// Outside the manual balancing module state, the spindle always runs.
void ManualBalancingModel::enter(int state) {
    if (m_stateLog.admit(getLogger(), log4cxx::Level::getDebug()))
        log4cxx::Log4CxxPrintWrapper::print(getLogger(), log4cxx::Level::getDebug(),
                                            "unit %s manual balancing %d -> %d",
                                            m_profile.name.toUtf8().constData(), m_state, state);
    m_state = state;
    if (state == Idle) {
        m_activePlane = 0;
        m_flags.setOutOfLockActive(false);
    }
    if (isMeasuring()) {
        m_sum = {};
        m_magnitudeSum = {};
        m_measuredMs = 0;
        m_sinceStreamMs = 0;
        m_flags.setUnbalanceMeasurementValid(false);
    }
    const bool manual = m_balancing.moduleState().getState() == ModuleState::MANUAL_BALANCING;
    m_balancing.spindle().setRunning(!manual || isRunUp() || isMeasuring());
    // Changed data goes out before the state indication, and updateTicking comes last, so
    // needsTicks already sees the new state.
    indicateData();
    ManualBalancingStateRecord record;
    record.setState(ManualBalancingState(state));
    ManualBalancingStateMessage indication;
    setupIndication(indication, record);
    indicateToAll(indication);
    m_balancing.updateTicking();
}

// Results, positions and status, each when it changed since it was last indicated.
void ManualBalancingModel::indicateData() {
    if (m_results != m_indicatedResults) {
        m_indicatedResults = m_results;
        ManualBalancingCompensationResultsMessage indication;
        setupIndication(indication, m_results);
        indicateToAll(indication);
    }
    if (m_positions != m_indicatedPositions) {
        m_indicatedPositions = m_positions;
        ManualBalancingWeightPositionsMessage indication;
        setupIndication(indication, m_positions);
        indicateToAll(indication);
    }
    // The status is recomputed and compared as a whole, so a change of speed validity alone is
    // enough to send it.
    const ManualBalancingStatus current = status();
    if (current != m_indicatedStatus) {
        m_indicatedStatus = current;
        ManualBalancingStatusMessage indication;
        setupIndication(indication, current);
        indicateToAll(indication);
    }
}

void ManualBalancingModel::indicateSettings() {
    ManualBalancingSettingsMessage indication;
    setupIndication(indication, m_store.current());
    indicateToAll(indication);
}

// A switch indication with id 16 and the settings with id 0, as a faulty unit sends them.
void ManualBalancingModel::indicateBadIds() {
    indicateToAll(RawBodyMessage(communication::MANUAL_BALANCING_SWITCH_SETTINGS, {BAD_SWITCH_ID}));
    ManualBalancingSettingsMessage settings;
    setupIndication(settings, m_store.current());
    // The settings are encoded into a buffer of the largest body size, cut to the encoded length,
    // and their first byte is overwritten; an empty encoding is sent as it is.
    std::vector<uint8_t> body(communication::MessageHeader::MAX_BODY_LENGTH);
    body.resize(settings.encodeNetwork(body.data(), body.size()));
    if (!body.empty())
        body[0] = BAD_SETTINGS_ID;
    indicateToAll(RawBodyMessage(communication::MANUAL_BALANCING_SETTINGS, std::move(body)));
}

// Sent over TCP to every session, including the one whose command caused it.
void ManualBalancingModel::indicateToAll(const communication::ProtocolMessage& message) {
    channel().sendTcpToAll(message);
}

} // namespace quorix::Simulator
