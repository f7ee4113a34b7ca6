// The first byte chooses how the rest is cut into chunks. The rest is fed to the deframer as an
// arbitrary stream, then framed as one message, which must come back unchanged right after it: a frame
// cut short must not swallow the next one. One deframer serves every input and is reset between them,
// as a connection's deframer is on every new stream.
#include <communication/SerialPacketDeframer.h>
#include <communication/SerialPacketFraming.h>

#include <log4cxx/logger.h>

#include <algorithm>
#include <cstdlib>
#include <cstring>

using namespace communication;

namespace {

// Every frame ends within BUFFER_CAPACITY bytes, so two of them show whatever a longer stream can.
constexpr size_t kLongestStream = 2 * SerialPacketDeframer::BUFFER_CAPACITY;

// Counts the frames of a stream and tells whether the last one was the expected message.
struct Frames {
    const uint8_t* expected;
    size_t expectedSize;
    size_t count = 0;
    bool lastIsExpected = false;

    void add(const uint8_t* frame, size_t size) {
        ++count;
        lastIsExpected = size == expectedSize && (size == 0 || std::memcmp(frame, expected, size) == 0);
    }
};

// Feeds bytes in chunks of pseudo-random sizes and collects the frames. The cutting byte seeds the sizes
// and sets their range: 0 to 4, 8, ..., 512 bytes.
void deframeInChunks(SerialPacketDeframer& deframer, const uint8_t* data, size_t size, uint8_t cutting,
                     Frames& frames) {
    const uint32_t longestChunk = 4u << (cutting % 8);
    uint32_t state = cutting;
    size_t offset = 0;
    while (offset < size) {
        state = state * 1103515245u + 12345u;
        const size_t length = std::min<size_t>((state >> 16) % (longestChunk + 1), size - offset);
        deframer.processChunk(data + offset, length, [&frames](const uint8_t* frame, size_t frameSize) {
            if (frameSize >= SerialPacketDeframer::BUFFER_CAPACITY)
                std::abort();
            frames.add(frame, frameSize);
        });
        const SerialPacketDeframer::Result result = deframer.lastResult();
        if (result != SerialPacketDeframer::NO_ERROR && result != SerialPacketDeframer::INPUT_EXHAUSTED)
            std::abort();
        offset += length;
    }
}

SerialPacketDeframer& deframer() {
    static SerialPacketDeframer instance;
    return instance;
}

} // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    log4cxx::Logger::getRootLogger()->setLevel(log4cxx::Level::getOff());
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    if (size == 0)
        return 0;
    const uint8_t cutting = data[0];
    const uint8_t* stream = data + 1;
    const size_t streamSize = std::min(size - 1, kLongestStream);
    const std::vector<uint8_t> framed = SerialPacketFraming::frame(stream, streamSize);

    Frames frames{stream, streamSize};
    deframer().reset();
    deframeInChunks(deframer(), stream, streamSize, cutting, frames);
    const size_t arbitraryFrames = frames.count;
    // only a pending escape may swallow the next frame's start; a new stream forgets it
    if (streamSize > 0 && stream[streamSize - 1] == SerialPacketDeframer::DLE)
        deframer().reset();
    deframeInChunks(deframer(), framed.data(), framed.size(), cutting, frames);
    const bool fits = streamSize < SerialPacketDeframer::BUFFER_CAPACITY;
    if (frames.count != arbitraryFrames + (fits ? 1u : 0u) || (fits && !frames.lastIsExpected))
        std::abort();
    return 0;
}
