#include "communication/SerialPacketDeframer.h"

#include <logtap/Log4CxxPrintWrapper.h>

#include <cstring>

namespace communication {

namespace {

constexpr uint64_t kOnes = 0x0101010101010101ull;
constexpr uint64_t kHighBits = 0x8080808080808080ull;

// Flags the zero bytes of word in their high bits; the lowest flag is exact, flags above it may be false.
inline uint64_t zeroBytes(uint64_t word) {
    return (word - kOnes) & ~word & kHighBits;
}

// Flags the bytes of word that are STX, ETX or DLE; the lowest flag is exact. STX and ETX differ in the
// lowest bit only, so one test finds both.
inline uint64_t specialBytes(uint64_t word) {
    static_assert((SerialPacketDeframer::STX | 1) == SerialPacketDeframer::ETX);
    return zeroBytes((word | kOnes) ^ (kOnes * SerialPacketDeframer::ETX)) |
           zeroBytes(word ^ (kOnes * SerialPacketDeframer::DLE));
}

// The offset of the flagged byte that comes first in memory.
inline unsigned firstFlagged(uint64_t flags) {
#if defined(__BYTE_ORDER__) && __BYTE_ORDER__ == __ORDER_BIG_ENDIAN__
    return unsigned(__builtin_clzll(flags)) >> 3;
#else
    return unsigned(__builtin_ctzll(flags)) >> 3;
#endif
}

inline uint64_t load(const uint8_t* bytes) {
    uint64_t word;
    std::memcpy(&word, bytes, sizeof word);
    return word;
}

inline bool isSpecial(uint8_t byte) {
    return byte == SerialPacketDeframer::STX || byte == SerialPacketDeframer::ETX ||
           byte == SerialPacketDeframer::DLE;
}

// The first STX, ETX or DLE in [position, end), or end; eight bytes at a time.
inline const uint8_t* findSpecial(const uint8_t* position, const uint8_t* const end) {
    for (; end - position >= 8; position += 8) {
        if (const uint64_t flags = specialBytes(load(position)))
            return position + firstFlagged(flags);
    }
    while (position != end && !isSpecial(*position))
        ++position;
    return position;
}

// As findSpecial, and copies the bytes before the special one to out, whole words at a time: out must
// have room for 7 bytes more than it receives.
inline const uint8_t* copyUpToSpecial(const uint8_t* position, const uint8_t* const end, uint8_t* out) {
    for (; end - position >= 8; position += 8, out += 8) {
        const uint64_t word = load(position);
        std::memcpy(out, &word, sizeof word);
        if (const uint64_t flags = specialBytes(word))
            return position + firstFlagged(flags);
    }
    for (; position != end && !isSpecial(*position); ++position)
        *out++ = *position;
    return position;
}

} // namespace

SerialPacketDeframer::SerialPacketDeframer(const std::string& loggerName)
    : m_logger(log4cxx::Logger::getLogger(loggerName)) {}

void SerialPacketDeframer::setChunk(const uint8_t* data, size_t size) {
    m_position = data;
    m_end = data ? data + size : data;
    m_inputExhausted = false;
    m_result = NO_ERROR;
}

bool SerialPacketDeframer::nextFrame() {
    for (;;) {
        if (step())
            return true;
        if (m_result == NO_ERROR || m_result == INPUT_EXHAUSTED)
            return false;
        static const log4cxx::LevelPtr error = log4cxx::Level::getError();
        if (m_errorLimiter.admit(m_logger, error))
            log4cxx::Log4CxxPrintWrapper::print(
                m_logger, error, "error in packet framing occured: %d => reset serial packet deframer",
                int(m_result));
        resetAfterError();
    }
}

void SerialPacketDeframer::reset() {
    m_phase = WAITING_FOR_START;
    m_escapePending = false;
    m_buffered = 0;
    m_position = m_end;
    m_inputExhausted = true;
    m_result = NO_ERROR;
}

// One pass of the deframing loop; true when a frame is complete. Runs of plain bytes are found a word at
// a time; a frame that lies in the chunk without escapes is handed out in place.
bool SerialPacketDeframer::step() {
    if (m_inputExhausted) {
        m_result = INPUT_EXHAUSTED;
        return false;
    }
    const uint8_t* position = m_position;
    const uint8_t* const end = m_end;
    for (;;) {
        if (position == end)
            return exhausted(position);
        switch (m_phase) {
        case HUNTING:
            // an escaped STX is data of the frame we lost, not the start of the next one
            while (position != end) {
                if (m_escapePending) {
                    m_escapePending = false;
                    ++position;
                    continue;
                }
                position = findSpecial(position, end);
                if (position == end || *position == STX)
                    break;
                m_escapePending = *position == DLE;
                ++position;
            }
            if (position != end) {
                m_phase = IN_FRAME;
                m_buffered = 0;
                ++position;
            }
            break;
        case WAITING_FOR_START:
            if (*position != STX)
                return fail(position, UNEXPECTED_BYTE);
            m_phase = IN_FRAME;
            m_buffered = 0;
            ++position;
            break;
        case IN_FRAME:
            if (m_escapePending) {
                if (m_buffered >= BUFFER_CAPACITY)
                    return fail(position, FRAME_TOO_LONG);
                if (!isSpecial(*position))
                    return fail(position, INVALID_ESCAPE);
                m_escapePending = false;
                m_buffer[m_buffered++] = *position++;
            }
            if (position != end)
                return takeRun(position);
            break;
        }
    }
}

// Inside a frame, no escape pending, position before end: collects runs of plain bytes and escaped bytes
// up to the frame's end, an error or the chunk's end.
bool SerialPacketDeframer::takeRun(const uint8_t* position) {
    // Locals, as the byte stores below may alias any member.
    const uint8_t* const end = m_end;
    uint8_t* const buffer = m_buffer;
    size_t buffered = m_buffered;
    const auto stop = [&](bool result) {
        m_buffered = buffered;
        return result;
    };
    for (;;) {
        if (buffered >= BUFFER_CAPACITY)
            return stop(fail(position, FRAME_TOO_LONG));
        const size_t room = BUFFER_CAPACITY - buffered;
        const uint8_t* const limit = size_t(end - position) < room ? end : position + room;
        const uint8_t* const special = copyUpToSpecial(position, limit, buffer + buffered);
        const size_t run = size_t(special - position);
        if (special != limit && *special == ETX && buffered == 0)
            return completeFrame(special, position, run); // no escapes: handed out in place
        buffered += run;
        position = special;
        if (position == end)
            return stop(exhausted(position));
        if (position == limit)
            continue; // the buffer is full
        switch (*position) {
        case ETX:
            return completeFrame(position, buffer, buffered);
        case STX:
            return stop(fail(position, FRAME_INTERRUPTED));
        default: // DLE
            if (++position == end) {
                m_escapePending = true;
                return stop(exhausted(position));
            }
            if (buffered >= BUFFER_CAPACITY)
                return stop(fail(position, FRAME_TOO_LONG));
            if (!isSpecial(*position))
                return stop(fail(position, INVALID_ESCAPE));
            buffer[buffered++] = *position++;
            if (position == end)
                return stop(exhausted(position));
        }
    }
}

bool SerialPacketDeframer::exhausted(const uint8_t* position) {
    m_position = position;
    m_result = NO_ERROR;
    m_inputExhausted = true;
    return false;
}

// The frame stays readable until the next frame starts.
bool SerialPacketDeframer::completeFrame(const uint8_t* etx, const uint8_t* data, size_t size) {
    m_frameData = data;
    m_frameSize = size;
    m_buffered = 0;
    m_phase = WAITING_FOR_START;
    m_position = etx + 1;
    m_inputExhausted = m_position == m_end;
    m_result = NO_ERROR;
    return true;
}

// The offending byte stays unread; hunting discards it unless it starts a frame.
bool SerialPacketDeframer::fail(const uint8_t* position, Result result) {
    m_position = position;
    m_result = result;
    return false;
}

void SerialPacketDeframer::resetAfterError() {
    m_result = NO_ERROR;
    m_phase = HUNTING;
    m_escapePending = false;
    m_buffered = 0;
}

} // namespace communication
