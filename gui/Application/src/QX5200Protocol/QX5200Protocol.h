#ifndef QX5200PROTOCOL_QX5200PROTOCOL_H
#define QX5200PROTOCOL_QX5200PROTOCOL_H

#include "application/application_export.h"

#include "QX5200Protocol/ISubProtocol.h"

#include "communication/MessageHeader.h"
#include "communication/ProtocolMessage.h"
#include "communication/SerialPacketDeframer.h"

#include "logtap/LogRateLimiter.h"

#include <QByteArray>
#include <QList>
#include <QObject>
#include <QPointer>

#include <functional>
#include <memory>

#include <log4cxx/logger.h>

namespace quorix::QX5200Protocol {

namespace detail {
struct ReusedWrappers;
}

// How a message class reaches the record of a wrapper; wrappers that name their accessor differently
// specialise it.
template <class Wrapper>
struct WrapperRecord {
    static const auto& get(const Wrapper& wrapper) { return *wrapper.impl(); }
};

// Deframes the unit's TCP stream, decodes every message and routes it by sub type to the registered
// sub-protocols; numbers and frames the outgoing requests and commands.
//
// Handlers run inside processTcpData() and processUdpData(). An owner that tears the unit down from a
// slot deletes the dispatcher with deleteLater(); a direct delete from inside a handler is survived (the
// rest of the input is dropped). Data fed from inside a handler is queued behind the current input.
// Lines that input from the network triggers are rate-limited per dispatcher and kind.
class APPLICATION_EXPORT QX5200Protocol : public QObject {
    Q_OBJECT

public:
    explicit QX5200Protocol(QObject* parent = nullptr);
    // The budget of its device's log lines; null: none.
    void setLogBudget(log4cxx::helpers::LogBudget* budget);
    ~QX5200Protocol() override;

    // A sub-protocol belongs to one dispatcher: registering it here takes it from its previous one.
    void registerSubProtocol(ISubProtocol* subProtocol);
    void unregisterSubProtocol(ISubProtocol* subProtocol);

    // 1, 2, ..., 65535, 1, ...
    quint16 nextTransactionId();

    // The framed bytes of the message, with a transaction id attached to a fresh request or command;
    // empty when the message cannot be encoded.
    QByteArray serializeMessage(communication::ProtocolMessage& message);

    // Where framed bytes go: the device hands over its connection's send functions, which tell whether
    // the bytes left. Without them the bytes leave through sendTcpData()/sendUdpData() alone, and count as
    // sent when something is connected there.
    using Sender = std::function<bool(const QByteArray&)>;
    void setSenders(Sender tcp, Sender udp);
    bool sendTcp(const QByteArray& bytes);
    bool sendUdp(const QByteArray& bytes);

    // A bare request of the message class.
    template <class Message>
    QByteArray createRequest() {
        Message message;
        message.setupCommonHeader(0, communication::REQUEST, 0, 0);
        return serializeMessage(message);
    }

    // A message carrying the wrapper's record; a sub type of 0xFFF keeps the class's own.
    template <class Message, class Wrapper>
    QByteArray createMessage(const Wrapper& wrapper,
                             quint16 subType = communication::MessageHeader::KEEP_OWN_SUB_TYPE,
                             communication::TMessageBaseType baseType = communication::COMMAND) {
        Message message;
        message.getData() = WrapperRecord<Wrapper>::get(wrapper);
        message.setupCommonHeader(1, baseType, 0, 0);
        if (subType != communication::MessageHeader::KEEP_OWN_SUB_TYPE)
            message.getHeaderPointer()->setMessageSubType(subType);
        return serializeMessage(message);
    }

public Q_SLOTS:
    void processTcpData(const QByteArray& chunk);
    // One datagram is one unframed message.
    void processUdpData(const QByteArray& datagram);
    // A new TCP connection is a new stream: forgets a partial frame.
    void resetTcpStream();

Q_SIGNALS:
    void sendTcpData(const QByteArray& data);
    void sendUdpData(const QByteArray& data);

private:
    struct Input {
        QByteArray bytes;
        bool isTcp;
    };

    // Processes input and whatever handlers queue meanwhile; returns at once when a handler deleted this.
    void process(Input input);
    // False when a handler deleted this dispatcher.
    bool processInput(const Input& input);
    void attachTransaction(communication::MessageHeader* header);
    void deserializeMessage(const uint8_t* data, size_t size);
    static const log4cxx::LoggerPtr& getLogger();

    // Shared with the snapshot of a message being dispatched; a change during the dispatch detaches.
    QList<QPointer<ISubProtocol>> m_subProtocols;
    // The thread's, shared with the dispatch in progress, which a handler's delete must not pull away. A
    // dispatcher is used in the thread that built it.
    std::shared_ptr<detail::ReusedWrappers> m_reusedWrappers;
    communication::SerialPacketDeframer m_deframer;
    quint16 m_transactionCounter = 0;
    Sender m_tcpSender;
    Sender m_udpSender;
    bool m_processing = false;
    QList<Input> m_queued;
    log4cxx::helpers::LogRateLimiter m_shortMessageLimiter{"short message"};
    log4cxx::helpers::LogRateLimiter m_unknownSubTypeLimiter{"unknown sub type"};
    log4cxx::helpers::LogRateLimiter m_undecodableLimiter{"undecodable message"};
    log4cxx::helpers::LogRateLimiter m_handlerExceptionLimiter{"exception in handler"};
};

} // namespace quorix::QX5200Protocol

#endif
