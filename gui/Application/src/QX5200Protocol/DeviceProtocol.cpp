/*
 * Implements the general device sub-protocol. Log, alive, identification, HMI-lock and system-time
 * records from the unit are passed straight on as signals. The outgoing side builds requests and
 * commands through the QX5200Protocol dispatcher. Every sender gets the dispatcher through
 * dispatcherFor and returns false when there is none; otherwise it returns the result of the emit
 * call. All traffic goes over TCP except the keep-alive, which is sent as a UDP datagram.
 */
#include "QX5200Protocol/DeviceProtocol.h"

#include "QX5200Protocol/QX5200Protocol.h"

#include "communication/MessageSubType.h"
#include "communication/general/AliveMessage.h"
#include "communication/general/ClientConfigurationMessage.h"
#include "communication/general/IdentificationMessage.h"
#include "communication/general/LockHMIMessage.h"
#include "communication/general/SystemTimeMessage.h"

#include "logtap/Log4CxxPrintWrapper.h"

using log4cxx::Level;
using log4cxx::Log4CxxPrintWrapper;

namespace quorix::QX5200Protocol {

DeviceProtocol::DeviceProtocol(QObject* parent)
    : ISubProtocol(parent) {}

// Same pattern as the other sub-protocols: one logger per class, looked up once in a thread-safe
// function-local static.
const log4cxx::LoggerPtr& DeviceProtocol::getLogger() {
    static const log4cxx::LoggerPtr logger =
        log4cxx::Logger::getLogger("quorix.QX5200Protocol.DeviceProtocol");
    return logger;
}

// Log records from the unit are only re-emitted; this class does not write them to its own logger.
void DeviceProtocol::processLogMessage(common_messages::logging::CLogMessage& message) {
    Q_EMIT logMessageReceived(message);
}

void DeviceProtocol::processAliveMessage(common_messages::general::CAliveType& message) {
    Q_EMIT aliveMessageReceived(message);
}

void DeviceProtocol::processIdentificationMessage(common_messages::general::CIdentification& message) {
    Q_EMIT identificationMessageReceived(message);
}

void DeviceProtocol::processLockHMIMessage(common_messages::general::CLockHMI& message) {
    Q_EMIT lockHMIMessageReceived(message);
}

void DeviceProtocol::processSystemTimeMessage(common_messages::general::CSystemTime& message) {
    Q_EMIT systemTimeMessageReceived(message);
}

// The three requests ask the dispatcher for a payload-free request of the given message type.
bool DeviceProtocol::requestIdentification() {
    QX5200Protocol* dispatcher = dispatcherFor("requestIdentification", getLogger());
    return dispatcher &&
           emitTcpData(dispatcher->createRequest<communication::general::IdentificationMessage>(),
                       "requestIdentification", getLogger());
}

bool DeviceProtocol::requestLockHMIState() {
    QX5200Protocol* dispatcher = dispatcherFor("requestLockHMIState", getLogger());
    return dispatcher && emitTcpData(dispatcher->createRequest<communication::general::LockHMIMessage>(),
                                     "requestLockHMIState", getLogger());
}

bool DeviceProtocol::requestSystemTime() {
    QX5200Protocol* dispatcher = dispatcherFor("requestSystemTime", getLogger());
    return dispatcher && emitTcpData(dispatcher->createRequest<communication::general::SystemTimeMessage>(),
                                     "requestSystemTime", getLogger());
}

// Client configuration is only sent; there is no handler for an incoming configuration here.
bool DeviceProtocol::sendClientConfiguration(
    const common_messages::general::ClientConfiguration& configuration) {
    QX5200Protocol* dispatcher = dispatcherFor("sendClientConfiguration", getLogger());
    return dispatcher &&
           emitTcpData(
               dispatcher->createMessage<communication::general::ClientConfigurationMessage>(configuration),
               "sendClientConfiguration", getLogger());
}

// The other send methods pass only the record to createMessage. Here the ALIVE sub type and
// REQUEST base type are given explicitly, and the bytes go through emitUdpData rather than the TCP
// stream.
bool DeviceProtocol::sendKeepAliveMessage(const common_messages::general::CAliveType& alive) {
    QX5200Protocol* dispatcher = dispatcherFor("sendKeepAliveMessage", getLogger());
    return dispatcher && emitUdpData(dispatcher->createMessage<communication::general::AliveMessage>(
                                         alive, communication::ALIVE, communication::REQUEST),
                                     "sendKeepAliveMessage", getLogger());
}

// Uses the same message type as requestSystemTime, but it is built with createMessage and the time
// as payload, instead of as a bare request.
bool DeviceProtocol::sendNewSystemTime(const common_messages::general::CSystemTime& time) {
    QX5200Protocol* dispatcher = dispatcherFor("sendNewSystemTime", getLogger());
    return dispatcher &&
           emitTcpData(dispatcher->createMessage<communication::general::SystemTimeMessage>(time),
                       "sendNewSystemTime", getLogger());
}

} // namespace quorix::QX5200Protocol
