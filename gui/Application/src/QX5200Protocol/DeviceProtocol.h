/*
 * Declares the sub-protocol for the messages common to all units. It overrides five of
 * ISubProtocol's handlers, which otherwise do nothing, and declares one signal per handled kind
 * that carries the received wrapper. It also adds request and send methods that answer with a
 * bool. A dispatcher reaches the overrides only after the object has been registered with it
 * through QX5200Protocol::registerSubProtocol.
 */
#ifndef QX5200PROTOCOL_DEVICEPROTOCOL_H
#define QX5200PROTOCOL_DEVICEPROTOCOL_H

#include "application/application_export.h"

#include "QX5200Protocol/ISubProtocol.h"
#include "QX5200Protocol/messages/general/CAliveType.h"
#include "QX5200Protocol/messages/general/CIdentification.h"
#include "QX5200Protocol/messages/general/CLockHMI.h"
#include "QX5200Protocol/messages/general/CSystemTime.h"
#include "QX5200Protocol/messages/general/ClientConfiguration.h"
#include "QX5200Protocol/messages/logging/CLogMessage.h"

#include <log4cxx/logger.h>

namespace quorix::QX5200Protocol {

// The messages every unit speaks: identification, keep-alive, panel lock, system time, log messages and
// the client configuration.
class APPLICATION_EXPORT DeviceProtocol : public ISubProtocol {
    Q_OBJECT

public:
    explicit DeviceProtocol(QObject* parent = nullptr);

    // Called by the dispatcher once per decoded message of their kind. The alive, panel-lock,
    // system-time and log wrappers come from reuseAndDispatch and are refilled for the next
    // message of that kind, so a reference to them must not be kept past the call.
    void processLogMessage(common_messages::logging::CLogMessage& message) override;
    void processAliveMessage(common_messages::general::CAliveType& message) override;
    void processIdentificationMessage(common_messages::general::CIdentification& message) override;
    void processLockHMIMessage(common_messages::general::CLockHMI& message) override;
    void processSystemTimeMessage(common_messages::general::CSystemTime& message) override;

    bool requestIdentification();
    bool requestLockHMIState();
    bool requestSystemTime();
    bool sendClientConfiguration(const common_messages::general::ClientConfiguration& configuration);
    // Goes out as one UDP datagram.
    bool sendKeepAliveMessage(const common_messages::general::CAliveType& alive);
    bool sendNewSystemTime(const common_messages::general::CSystemTime& time);

Q_SIGNALS:
    void logMessageReceived(const common_messages::logging::CLogMessage& message);
    void aliveMessageReceived(const common_messages::general::CAliveType& message);
    void identificationMessageReceived(const common_messages::general::CIdentification& message);
    void lockHMIMessageReceived(const common_messages::general::CLockHMI& message);
    void systemTimeMessageReceived(const common_messages::general::CSystemTime& message);

private:
    static const log4cxx::LoggerPtr& getLogger();
};

} // namespace quorix::QX5200Protocol

#endif
