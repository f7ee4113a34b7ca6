/*
 * Answers configuration-port messages addressed to one simulated unit and returns the encoded
 * reply, or an empty byte array when nothing is to be sent. answer() checks the FailureInjector
 * and then routes IP configuration and module settings messages to their handlers. Each handler
 * decodes the request, drops it unless its MAC matches the profile, and may reply with an error
 * echo instead. Accepted commands write into the shared UnitProfile and set m_change.accepted. An
 * IP configuration command may also store a new address in m_change.address, but it does not
 * change the profile's address.
 */
#include "unitsim/ConfigurationResponder.h"

#include "unitsim/ByteArrayConversion.h"
#include "unitsim/FailureInjector.h"
#include "unitsim/UnitFunction.h"
#include "unitsim/UnitProfile.h"

#include "communication/configlet/IPConfigurationMessage.h"
#include "communication/configlet/ModuleSettingsMessage.h"

#include <logtap/Log4CxxPrintWrapper.h>

namespace quorix::Simulator {

namespace {

// Fills the common header of a reply and sets the MAC it carries. The request's transaction ID is
// copied so the client can match the reply to its request.
template <class Message>
void setupAnswer(Message& answer, const communication::MessageHeader& request, const std::string& mac,
                 communication::TMessageBaseType baseType) {
    answer.setupCommonHeader(1, baseType, request.getTransactionID(), 0);
    answer.setMAC(mac);
}

// The request's MAC address and record under the base type.
template <class Message>
QByteArray echoAnswer(const Message& request, const communication::MessageHeader& header,
                      communication::TMessageBaseType baseType) {
    Message answer;
    setupAnswer(answer, header, request.getMAC(), baseType);
    answer.setData(request.getData());
    return toByteArray(answer.encode());
}

} // namespace

ConfigurationResponder::ConfigurationResponder(UnitProfile& profile, const FailureInjector& failures)
    : m_profile(profile)
    , m_failures(failures) {}

// An empty result means no reply. This covers a sub type the injector leaves unanswered, a sub
// type with no handler, and anything a handler refuses.
QByteArray ConfigurationResponder::answer(const IncomingMessage& message) {
    const quint16 subType = message.header.getMessageSubType();
    // This check comes before any decoding, so a no-answer fault also silences messages that would
    // not decode or that carry another unit's MAC.
    if (m_failures.leavesUnanswered(subType))
        return QByteArray();
    switch (subType) {
    case communication::IP_CONFIGURATION:
        return answerNetworkConfiguration(message);
    case communication::MODULE_SETTINGS:
        return answerModuleSettings(message);
    // Sub types other than the two configuration messages are only logged at debug level.
    default:
        log4cxx::Log4CxxPrintWrapper::print(getLogger(), log4cxx::Level::getDebug(),
                                            "no configuration message: sub type %#06x", unsigned(subType));
        return QByteArray();
    }
}

// A COMMAND applies the wanted settings and then reports the current state. A REQUEST only reports
// it. Any other base type gets no reply.
QByteArray ConfigurationResponder::answerNetworkConfiguration(const IncomingMessage& message) {
    communication::configlet::IPConfigurationMessage request;
    if (!message.decodeInto(request) || !isForThisUnit(request.getMAC()))
        return QByteArray();
    const communication::MessageHeader& header = message.header;
    // The error echo comes after the MAC check, so only messages for this unit are answered with
    // an error.
    if (m_failures.answersWithError(header.getMessageSubType()))
        return echoAnswer(request, header, communication::ERROR_RESPONSE);
    if (header.getMessageBaseType() == communication::COMMAND) {
        const common_types::configlet::IPConfiguration& wanted = request.getData();
        // Any IPconfig value other than STATIC counts as DHCP. An empty subnet mask or gateway
        // keeps the value already in the profile.
        m_profile.staticAddressing = wanted.getIPconfig() == common_types::configlet::IPConfiguration::STATIC;
        if (!wanted.getSubnetMask().empty())
            m_profile.subnetMask = QString::fromStdString(wanted.getSubnetMask());
        if (!wanted.getStandardGateWay().empty())
            m_profile.gateway = QString::fromStdString(wanted.getStandardGateWay());
        // Set as soon as a command has been applied, whether or not one of the address branches
        // below records a new address.
        m_change.accepted = true;
        const QHostAddress address(QString::fromStdString(wanted.getIpAddress()));
        const QByteArray current = m_profile.address.toString().toLatin1();
        // With applyNetworkConfiguration set and DHCP asked for, the address stays and this is
        // logged. With it set and a parseable address that differs from the profile's, only
        // m_change.address is set. In every other case, such as an unparseable address string, the
        // same address, or applyNetworkConfiguration off, the change is only logged.
        if (m_profile.applyNetworkConfiguration && !m_profile.staticAddressing)
            log4cxx::Log4CxxPrintWrapper::print(getLogger(), log4cxx::Level::getInfo(),
                                                "DHCP requested - the simulated unit keeps %s",
                                                current.constData());
        else if (m_profile.applyNetworkConfiguration && !address.isNull() && address != m_profile.address)
            m_change.address = address;
        else
            log4cxx::Log4CxxPrintWrapper::print(getLogger(), log4cxx::Level::getInfo(),
                                                "network configuration of %s changed (address stays %s)",
                                                m_profile.name.toUtf8().constData(), current.constData());
    } else if (header.getMessageBaseType() != communication::REQUEST) {
        return QByteArray();
    }
    // Built from the profile after any command was applied, so the mask and gateway are the new
    // ones. The address is still m_profile.address, even when m_change.address holds another one.
    communication::configlet::IPConfigurationMessage answer;
    setupAnswer(answer, header, m_profile.macAddress.toStdString(), communication::SUCCESS_RESPONSE);
    common_types::configlet::IPConfiguration& current = answer.getData();
    current.setIPconfig(m_profile.staticAddressing ? common_types::configlet::IPConfiguration::STATIC
                                                   : common_types::configlet::IPConfiguration::DHCP);
    // A negative configAssignment leaves the real mode in place. A value of zero or more replaces
    // the reported mode, cast to uint8_t, but only in answers to a REQUEST.
    if (m_failures.configAssignment() >= 0 && header.getMessageBaseType() == communication::REQUEST)
        current.setIPconfig(uint8_t(m_failures.configAssignment()));
    current.setIpAddress(m_profile.address.toString().toStdString());
    current.setSubnetMask(m_profile.subnetMask.toStdString());
    current.setStandardGateWay(m_profile.gateway.toStdString());
    return toByteArray(answer.encode());
}

// Only a COMMAND is handled here, so a REQUEST for module settings gets no reply at all.
QByteArray ConfigurationResponder::answerModuleSettings(const IncomingMessage& message) {
    communication::configlet::ModuleSettingsMessage request;
    if (!message.decodeInto(request) || !isForThisUnit(request.getMAC()) ||
        message.header.getMessageBaseType() != communication::COMMAND)
        return QByteArray();
    if (m_failures.answersWithError(message.header.getMessageSubType()))
        return echoAnswer(request, message.header, communication::ERROR_RESPONSE);
    const common_types::configlet::ModuleSettings& settings = request.getData();
    // The name, module address and profibus address are copied unconditionally, so an empty module
    // name empties the profile's name.
    m_profile.name = QString::fromStdString(settings.getModuleName());
    m_profile.moduleAddress = settings.getModuleAddress();
    m_profile.profibusAddress = settings.getProfibusAddress();
    m_change.accepted = true;
    log4cxx::Log4CxxPrintWrapper::print(
        getLogger(), log4cxx::Level::getInfo(),
        "module settings changed: name \"%s\", address %u, profibus address %u",
        m_profile.name.toUtf8().constData(), unsigned(m_profile.moduleAddress),
        unsigned(m_profile.profibusAddress));
    // The success reply echoes the request's own MAC and settings rather than rebuilding them from
    // the profile.
    return echoAnswer(request, message.header, communication::SUCCESS_RESPONSE);
}

// The comparison ignores case, so a MAC written in upper case matches the same MAC in lower case.
// A mismatch is logged at debug level and refused.
bool ConfigurationResponder::isForThisUnit(const std::string& mac) const {
    if (QString::fromStdString(mac).compare(m_profile.macAddress, Qt::CaseInsensitive) == 0)
        return true;
    log4cxx::Log4CxxPrintWrapper::print(getLogger(), log4cxx::Level::getDebug(),
                                        "configuration message for %s ignored: this unit is %s", mac.c_str(),
                                        m_profile.macAddress.toLatin1().constData());
    return false;
}

// The logger is looked up by name on every call.
log4cxx::LoggerPtr ConfigurationResponder::getLogger() const {
    return log4cxx::Logger::getLogger("quorix.Simulator.ConfigurationResponder");
}

} // namespace quorix::Simulator
