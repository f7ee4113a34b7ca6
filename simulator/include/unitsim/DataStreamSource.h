#ifndef UNITSIM_DATASTREAMSOURCE_H
#define UNITSIM_DATASTREAMSOURCE_H

#include <functional>

namespace communication {
class ProtocolMessage;
}

namespace quorix::Simulator {

// A function that streams its own values in place of the alive indication.
class DataStreamSource {
public:
    using Send = std::function<void(const communication::ProtocolMessage&)>;

    virtual ~DataStreamSource();
    // The interval the source needs to be asked at, in ms.
    virtual int streamTickMs() const = 0;
    // Hands each message that is due after another elapsedMs to send.
    virtual void sendDueMessages(int elapsedMs, const Send& send) = 0;
};

} // namespace quorix::Simulator

#endif
