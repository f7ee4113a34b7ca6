#ifndef COMMUNICATION_SERIALPACKETDEFRAMER_H
#define COMMUNICATION_SERIALPACKETDEFRAMER_H

#include "communication/messages_export.h"

#include <logtap/LogRateLimiter.h>

#include <log4cxx/logger.h>

#include <cstdint>
#include <string>

namespace communication {

// Cuts a byte stream into frames: STX (0x02), the message with 0x02, 0x03 and 0x10 each preceded by DLE
// (0x10), ETX (0x03). State survives between chunks, so a frame may arrive in any number of them.
// A framing error is logged at ERROR (at most ten lines a second, then a count of the suppressed ones);
// the deframer then drops the frame under way and discards bytes up to the next unescaped STX, in the
// same chunk and in later ones, where the next frame starts.
class MESSAGES_EXPORT SerialPacketDeframer {
public:
    enum Result {
        NO_ERROR = 0,          // more input needed, or a frame is complete
        UNEXPECTED_BYTE = 1,   // a byte other than STX where a frame must start
        INVALID_ESCAPE = 2,    // DLE followed by a byte other than 0x02, 0x03 or 0x10
        FRAME_TOO_LONG = 3,    // 1024 or more unescaped bytes
        INPUT_EXHAUSTED = 4,   // the chunk is used up
        FRAME_INTERRUPTED = 5, // an unescaped STX inside a frame: the frame's end was lost, a new one starts
    };

    static constexpr uint8_t STX = 0x02;
    static constexpr uint8_t ETX = 0x03;
    static constexpr uint8_t DLE = 0x10;
    // An unescaped frame holds at most BUFFER_CAPACITY - 1 bytes.
    static constexpr size_t BUFFER_CAPACITY = 1024;

    // Errors are logged on the given logger.
    explicit SerialPacketDeframer(const std::string& loggerName = "quorix.messages.SerialPacketDeframer");
    SerialPacketDeframer(const SerialPacketDeframer&) = delete;
    SerialPacketDeframer& operator=(const SerialPacketDeframer&) = delete;

    // Starts on the next chunk; the bytes must stay valid while frames are taken from it.
    void setChunk(const uint8_t* data, size_t size);
    // The next complete frame of the chunk, then frameData() and frameSize() hold it until the next call
    // (it may point into the chunk); false when the chunk is used up (a partial frame waits for the next
    // chunk).
    bool nextFrame();
    const uint8_t* frameData() const { return m_frameData; }
    size_t frameSize() const { return m_frameSize; }
    // The result of the last step: NO_ERROR or INPUT_EXHAUSTED after nextFrame(), since errors reset.
    Result lastResult() const { return m_result; }
    // Forgets a partial frame and the rest of the current chunk: the next byte starts a new stream.
    void reset();

    // Every complete frame of the chunk, in order, as onFrame(const uint8_t*, size_t).
    template <class OnFrame>
    void processChunk(const uint8_t* data, size_t size, OnFrame&& onFrame) {
        setChunk(data, size);
        while (nextFrame())
            onFrame(m_frameData, m_frameSize);
    }

private:
    enum Phase { WAITING_FOR_START, IN_FRAME, HUNTING };

    bool step();
    bool takeRun(const uint8_t* position);
    bool exhausted(const uint8_t* position);
    bool completeFrame(const uint8_t* etx, const uint8_t* data, size_t size);
    bool fail(const uint8_t* position, Result result);
    void resetAfterError();

    // Runs are copied in whole words, which may write up to 7 bytes past the frame.
    uint8_t m_buffer[BUFFER_CAPACITY + 7];
    size_t m_buffered = 0;
    const uint8_t* m_frameData = nullptr;
    size_t m_frameSize = 0;
    const uint8_t* m_position = nullptr;
    const uint8_t* m_end = nullptr;
    Phase m_phase = WAITING_FOR_START;
    bool m_escapePending = false;
    bool m_inputExhausted = true;
    Result m_result = NO_ERROR;
    log4cxx::LoggerPtr m_logger;
    log4cxx::helpers::LogRateLimiter m_errorLimiter{"framing error"};
};

} // namespace communication

#endif
