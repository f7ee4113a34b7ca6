/*
 * Answers the balancing requests and commands a simulated unit receives, reading from and changing
 * a shared BalancingModel and replying through the unit's channel. handles() tells which message
 * subtypes belong here. handle() refuses everything when the profile has no balancing, then picks
 * a reply or a helper by subtype and base type. Each helper decodes the record and checks fault
 * flags, plane range or module state in the model before replying. Any failed check goes through
 * refuse(), which logs under the session's rate limit and sends an error response. Command helpers
 * fix their own order of replying and changing the model.
 */
#include "unitsim/BalancingResponder.h"

#include "unitsim/BalancingModel.h"
#include "unitsim/ClientSession.h"
#include "unitsim/UnitChannel.h"
#include "unitsim/UnitProfile.h"

#include "communication/balancing/BalancingAdditionalIdentificationMessage.h"
#include "communication/balancing/BalancingheadPositionsMessage.h"
#include "communication/balancing/ModuleParametersMessage.h"
#include "communication/balancing/ModuleStateMessage.h"
#include "communication/balancing/RPMMessage.h"
#include "communication/balancing/SenderStateMessage.h"
#include "communication/balancing/SetMessage.h"
#include "communication/balancing/StatsMessage.h"
#include "communication/balancing/StatusMessage.h"
#include "communication/balancing/StoredSetsMessage.h"
#include "communication/balancing/SwitchActiveSetMessage.h"
#include "communication/balancing/UnbalanceMessage.h"
#include "communication/balancing/XYValuesMessage.h"

#include <logtap/Log4CxxPrintWrapper.h>

namespace quorix::Simulator {

namespace {

using namespace common_types::balancing;
using namespace communication::balancing;

// The test unbalances a balancing head knows; a set with another one is refused.
bool hasKnownTestUnbalances(const Set& set) {
    // Only the values 2, 6 and 12 pass; a plane kind the set lacks is a null pointer and passes,
    // so a set with neither kind is accepted.
    const auto known = [](quint16 value) { return value == 2 || value == 6 || value == 12; };
    const TwoPlaneDeterministic* two = set.getTwoPlaneDeterministic();
    const SinglePlaneDeterministic* single = set.getSinglePlaneDeterministic();
    return (!two || known(two->getTestUnbalance())) && (!single || known(single->getTestUnbalance()));
}

template <class Message>
bool decodeRecord(const IncomingMessage& incoming, Message* message) {
    // Without a record in the header nothing is decoded and callers refuse, rather than reading a
    // default-constructed message.
    return incoming.header.hasRecord() && incoming.decodeInto(*message);
}

} // namespace

// The model and profile are held by reference and must outlive the responder.
BalancingResponder::BalancingResponder(BalancingModel& model, const UnitProfile& profile,
                                       UnitChannel& channel)
    : UnitFunction(channel)
    , m_model(model)
    , m_profile(profile) {}

// Created on the first call and shared by every instance.
const log4cxx::LoggerPtr& BalancingResponder::getLogger() {
    static const log4cxx::LoggerPtr logger =
        log4cxx::Logger::getLogger("quorix.Simulator.BalancingResponder");
    return logger;
}

// Relies on the numeric order of the subtype constants: every subtype from XY_VALUES to RPM and
// from BALANCING_SET to BALANCING_STORED_SETS is claimed, including any that no case in handle()
// answers.
bool BalancingResponder::handles(quint16 subType) const {
    return (subType >= communication::XY_VALUES && subType <= communication::RPM) ||
           subType == communication::DIAGNOSIS_VALUES ||
           (subType >= communication::BALANCING_SET && subType <= communication::BALANCING_STORED_SETS);
}

void BalancingResponder::handle(const IncomingMessage& message, ClientSession& session) {
    // A unit without balancing answers with a bare error, without the logged refusal.
    if (!m_profile.hasBalancing())
        return channel().sendErrorResponse(session, message);
    const bool request = message.header.getMessageBaseType() == communication::REQUEST;
    const bool command = message.header.getMessageBaseType() == communication::COMMAND;
    // Each case returns only for the base type it takes; any other base type breaks out, e.g. a
    // COMMAND for XY_VALUES falls through to the refusal at the end.
    switch (message.header.getMessageSubType()) {
    case communication::XY_VALUES:
        if (request)
            return reply<XYValuesMessage>(message, session, m_model.xyValues());
        break;
    case communication::UNBALANCE:
        if (request)
            return reply<UnbalanceMessage>(message, session, m_model.unbalance());
        break;
    case communication::BALANCING_STATUS:
        if (request)
            return reply<StatusMessage>(message, session, m_model.status());
        break;
    case communication::RPM:
        if (request)
            return reply<RPMMessage>(message, session, m_model.rpm());
        break;
    case communication::SENDER_STATE:
        if (request)
            return answerSenderState(message, session);
        break;
    case communication::BALANCING_SET:
        if (request)
            return reply<SetMessage>(message, session, m_model.activeSet());
        if (command)
            return changeSet(message, session);
        break;
    case communication::SWITCH_ACTIVE_SET:
        if (command)
            return changeActiveSet(message, session);
        break;
    case communication::MODULE_STATE:
        if (request)
            return reply<ModuleStateMessage>(message, session, m_model.moduleState());
        if (command)
            return changeModuleState(message, session);
        break;
    case communication::MODULE_PARAMETERS:
        if (request)
            return reply<ModuleParametersMessage>(message, session, m_model.moduleParameters());
        if (command)
            return changeModuleParameters(message, session);
        break;
    case communication::STATS:
        if (request)
            return reply<StatsMessage>(message, session, m_model.lastStatistics());
        break;
    case communication::BALANCINGHEAD_POSITIONS:
        if (request)
            return answerPositions(message, session);
        break;
    case communication::BALANCING_ADDITIONAL_IDENTIFICATION:
        if (request)
            return reply<BalancingAdditionalIdentificationMessage>(message, session,
                                                                   m_model.additionalIdentification());
        break;
    case communication::BALANCING_STORED_SETS:
        // Checked before the generic reply, so an old-firmware profile never reports stored sets.
        if (request && m_profile.oldFirmware)
            return refuse(message, session, "unknown to older firmware");
        if (request)
            return reply<StoredSetsMessage>(message, session, m_model.storedSetNumbers());
        break;
    default:
        break;
    }
    // Reached by subtypes without a case, such as DIAGNOSIS_VALUES, and by base types a case does
    // not take.
    refuse(message, session, "not a request or command the unit takes");
}

void BalancingResponder::answerSenderState(const IncomingMessage& message, ClientSession& session) {
    SenderStateMessage request;
    if (!decodeRecord(message, &request))
        return refuse(message, session, "no plane in the request");
    if (hasFault(m_model.faults(), BalancingFault::SenderFault))
        return refuse(message, session, "the sender has a fault");
    const int plane = request.getData().getActivePlane();
    // Planes at or above the model's plane count are refused; the model is caught up only once
    // every check has passed, just before the state is read.
    if (plane >= m_model.planes())
        return refuse(message, session, "no such plane");
    m_model.catchUp();
    reply<SenderStateMessage>(message, session, m_model.senderState(plane));
}

void BalancingResponder::answerPositions(const IncomingMessage& message, ClientSession& session) {
    BalancingheadPositionsMessage request;
    if (!decodeRecord(message, &request))
        return refuse(message, session, "no plane in the request");
    if (hasFault(m_model.faults(), BalancingFault::SenderFault))
        return refuse(message, session, "the sender has a fault");
    // The module-state check comes before the plane check, so outside manual control even an
    // out-of-range plane gets this reason.
    if (m_model.moduleState().getState() != ModuleState::MANUAL_CONTROL)
        return refuse(message, session, "positions only in manual control");
    const int plane = request.getData().getPlane();
    if (plane >= m_model.planes())
        return refuse(message, session, "no such plane");
    m_model.catchUp();
    reply<BalancingheadPositionsMessage>(message, session, m_model.positions(plane));
}

void BalancingResponder::changeSet(const IncomingMessage& message, ClientSession& session) {
    SetMessage command;
    // Checked before decoding, so with this fault even a malformed set is refused as "parameters
    // refused".
    if (hasFault(m_model.faults(), BalancingFault::RefuseParameters))
        return refuse(message, session, "parameters refused");
    if (!decodeRecord(message, &command) || !command.getData().isValid() ||
        !hasKnownTestUnbalances(command.getData()))
        return refuse(message, session, "not a valid set");
    // Only the set currently active may be rewritten by this command.
    if (command.getData().getSetNumber() != m_model.activeSetNumber())
        return refuse(message, session, "not the active set");
    m_model.storeSet(command.getData());
    // The reply is the set as read back from the model after storing, and the active set is
    // indicated only after the reply.
    reply<SetMessage>(message, session, m_model.activeSet());
    m_model.indicateActiveSet();
}

void BalancingResponder::changeActiveSet(const IncomingMessage& message, ClientSession& session) {
    SwitchActiveSetMessage command;
    if (!decodeRecord(message, &command))
        return refuse(message, session, "no set number");
    const int number = command.getData().getActiveSetNumber();
    // A null reason accepts the number; otherwise the text is logged as the refusal reason.
    if (const char* reason = m_model.activeSetRefusal(number))
        return refuse(message, session, reason);
    // Echoes the requested data and is sent before the model switches.
    reply<SwitchActiveSetMessage>(message, session, command.getData());
    m_model.switchActiveSet(number);
}

void BalancingResponder::changeModuleState(const IncomingMessage& message, ClientSession& session) {
    ModuleStateMessage command;
    if (!decodeRecord(message, &command))
        return refuse(message, session, "not a module state");
    m_model.catchUp();
    // a delayed manual control is acknowledged with the current state
    if (m_model.deferManualControl(command.getData()))
        return reply<ModuleStateMessage>(message, session, m_model.moduleState());
    // On acceptance the model calls the callback to send the reply; the callback captures message
    // and session by reference, so it is valid only during this call.
    const char* reason = m_model.changeModuleState(
        command.getData(), [&] { reply<ModuleStateMessage>(message, session, m_model.moduleState()); });
    // A null reason means success, and the reply has already come from the callback.
    if (reason)
        refuse(message, session, reason);
}

void BalancingResponder::changeModuleParameters(const IncomingMessage& message, ClientSession& session) {
    ModuleParametersMessage command;
    if (hasFault(m_model.faults(), BalancingFault::RefuseParameters))
        return refuse(message, session, "parameters refused");
    if (!decodeRecord(message, &command) || !command.getData().isValid())
        return refuse(message, session, "not valid module parameters");
    reply<ModuleParametersMessage>(message, session, command.getData());
    m_model.setModuleParameters(command.getData());
}

void BalancingResponder::refuse(const IncomingMessage& message, ClientSession& session, const char* reason) {
    // The debug line is written only when the session's limiter for refused commands admits it;
    // the error response is sent either way. %#06x prints each type as hex with its 0x prefix,
    // padded to six characters.
    if (session.logLimits().refusedCommands.admit(getLogger(), log4cxx::Level::getDebug()))
        log4cxx::Log4CxxPrintWrapper::print(
            getLogger(), log4cxx::Level::getDebug(), "unit %s refuses %#06x/%#06x: %s",
            m_profile.name.toUtf8().constData(), unsigned(message.header.getMessageBaseType()),
            unsigned(message.header.getMessageSubType()), reason);
    channel().sendErrorResponse(session, message);
}

} // namespace quorix::Simulator
