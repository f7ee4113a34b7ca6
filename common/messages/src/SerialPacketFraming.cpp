/*
 * Turns an encoded ProtocolMessage into a serial frame: STX, then the bytes with a DLE put before
 * any STX, ETX or DLE, then ETX. Incoming bytes go to the deframer, and each complete frame is
 * passed to the client if one was given.
 */
#include "communication/SerialPacketFraming.h"

#include "communication/ISerialPacketFramingToClient.h"
#include "communication/ProtocolMessage.h"

#include <cstring>

namespace communication {

SerialPacketFraming::SerialPacketFraming(ISerialPacketFramingToClient* client)
    : m_client(client)
    , m_deframer("quorix.messages.SerialPacketFraming") {}

// On success the caller owns a buffer allocated with new[] and must release it with delete[]. On
// failure the outputs are null and 0.
bool SerialPacketFraming::prepareSendMessage(const ProtocolMessage& message, uint8_t** buffer,
                                             size_t* length) const {
    const std::vector<uint8_t> framed = prepareSendMessage(message);
    *buffer = nullptr;
    *length = 0;
    if (framed.empty())
        return false;
    *buffer = new uint8_t[framed.size()];
    std::memcpy(*buffer, framed.data(), framed.size());
    *length = framed.size();
    return true;
}

std::vector<uint8_t> SerialPacketFraming::prepareSendMessage(const ProtocolMessage& message) const {
    const std::vector<uint8_t> encoded = message.encode();
    if (encoded.empty())
        return {};
    return frame(encoded.data(), encoded.size());
}

std::vector<uint8_t> SerialPacketFraming::frame(const uint8_t* data, size_t size) {
    // Sized for the worst case, in which every byte is escaped: 3 special bytes need 2*3+2 = 8.
    // The vector is trimmed to the real length afterwards.
    std::vector<uint8_t> framed(2 * size + 2);
    uint8_t* out = framed.data();
    *out++ = SerialPacketDeframer::STX;
    for (size_t i = 0; i < size; ++i) {
        const uint8_t byte = data[i];
        if (byte == SerialPacketDeframer::STX || byte == SerialPacketDeframer::ETX ||
            byte == SerialPacketDeframer::DLE)
            *out++ = SerialPacketDeframer::DLE;
        *out++ = byte;
    }
    *out++ = SerialPacketDeframer::ETX;
    framed.resize(size_t(out - framed.data()));
    return framed;
}

void SerialPacketFraming::processReceivedData(const uint8_t* data, size_t size) {
    // Called once for each complete frame; with a null client the frames are dropped.
    m_deframer.processChunk(data, size, [this](const uint8_t* frame, size_t frameSize) {
        if (m_client)
            m_client->onSerialPacketReceived(frame, frameSize);
    });
}

} // namespace communication
