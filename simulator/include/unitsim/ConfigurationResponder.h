#ifndef UNITSIM_CONFIGURATIONRESPONDER_H
#define UNITSIM_CONFIGURATIONRESPONDER_H

#include <QByteArray>
#include <QHostAddress>

#include <log4cxx/logger.h>

#include <utility>

namespace quorix::Simulator {

class FailureInjector;
struct IncomingMessage;
struct UnitProfile;

// The configuration port's messages (unframed): network configuration (query and change) and module
// settings (change), answered only when their MAC address is the unit's, with the same transaction id.
class ConfigurationResponder {
public:
    ConfigurationResponder(UnitProfile& profile, const FailureInjector& failures);

    // The answer datagram, or an empty array when the message is not answered.
    QByteArray answer(const IncomingMessage& message);
    // The static address the last answered change asked for, once; null when the address stays.
    QHostAddress takeRequestedAddress() { return std::exchange(m_requestedAddress, QHostAddress()); }

private:
    QByteArray answerNetworkConfiguration(const IncomingMessage& message);
    QByteArray answerModuleSettings(const IncomingMessage& message);
    bool isForThisUnit(const std::string& mac) const;
    log4cxx::LoggerPtr getLogger() const;

    UnitProfile& m_profile;
    const FailureInjector& m_failures;
    QHostAddress m_requestedAddress;
};

} // namespace quorix::Simulator

#endif
