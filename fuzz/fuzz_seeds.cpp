// Writes the seed corpora of the fuzzers into <directory>/fuzz_message_decoders,
// <directory>/fuzz_deframer and <directory>/fuzz_discovery.
#include "SampleMessages.h"

#include <communication/SerialPacketFraming.h>

#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <vector>

namespace {

// Creates or truncates the file and writes all bytes. The result is false if opening or writing
// failed, because the stream state is checked after the write. An empty vector gives an empty
// file.
bool writeFile(const std::filesystem::path& path, const std::vector<uint8_t>& bytes) {
    std::ofstream file(path, std::ios::binary);
    file.write(reinterpret_cast<const char*>(bytes.data()), std::streamsize(bytes.size()));
    return bool(file);
}

// The size check comes first, so messages shorter than 4 bytes are never read at indices 2 and 3
// and never count as search responses.
bool isSearchResponse(const std::vector<uint8_t>& message) {
    return message.size() >= 4 && message[2] == 0x08 && message[3] == 0x01;
}

// Rows 1 to 3 of the discovery fuzzer: an XPort adapter's 30-byte adapter record (type "X7"), its
// 120-byte setup record (10.0.0.10/24, channel 1 named "QRXF-4200") and that channel's 48-byte record.
std::vector<std::vector<uint8_t>> adapterSeeds() {
    std::vector<uint8_t> adapter(30, 0);
    adapter[3] = 0xF7;
    adapter[8] = 'X';
    adapter[9] = '7';
    const uint8_t mac[] = {0x00, 0x20, 0x4A, 0x12, 0x34, 0x56};
    std::copy(std::begin(mac), std::end(mac), adapter.begin() + 24);

    std::vector<uint8_t> channel(48, 0);
    const uint8_t settings[] = {0x4C, 0x02, 0x02, 0x00, 0x11, 0x27, 0x22, 0x4E, 10, 0, 0, 1, 0xC0, 1, 2, 30};
    std::copy(std::begin(settings), std::end(settings), channel.begin());
    const char name[] = "QRXF-4200";
    // sizeof(name) - 1 leaves out the terminating NUL, so the 9 characters fill bytes 32 to 40 and
    // the rest of the record stays zero.
    std::copy(name, name + sizeof(name) - 1, channel.begin() + 32);

    std::vector<uint8_t> setup(120, 0);
    const uint8_t head[] = {10, 0, 0, 10, 0, 0, 8, 0, 0, 0, 0, 0, 10, 0, 0, 254};
    std::copy(std::begin(head), std::end(head), setup.begin());
    // The channel record goes in at offset 16, right after the 16-byte head, filling bytes 16 to
    // 63; bytes 64 to 119 stay zero.
    std::copy(channel.begin(), channel.end(), setup.begin() + 16);

    std::vector<std::vector<uint8_t>> seeds;
    uint8_t row = 1;
    // Each seed starts with its row byte, in the order adapter, setup, channel. That gives rows 1,
    // 2, 3 and seeds of 31, 121 and 49 bytes.
    for (const std::vector<uint8_t>* record : {&adapter, &setup, &channel}) {
        std::vector<uint8_t> seed{row++};
        seed.insert(seed.end(), record->begin(), record->end());
        seeds.push_back(seed);
    }
    return seeds;
}

} // namespace

// A wrong argument count exits with 2. A failed write turns the result into 1, but the remaining
// files are still written.
int main(int argc, char** argv) {
    if (argc != 2) {
        std::fprintf(stderr, "usage: %s <directory>\n", argv[0]);
        return 2;
    }
    const std::filesystem::path root(argv[1]);
    const std::filesystem::path messages = root / "fuzz_message_decoders";
    const std::filesystem::path stream = root / "fuzz_deframer";
    std::filesystem::create_directories(messages);
    std::filesystem::create_directories(stream);
    const std::filesystem::path discovery = root / "fuzz_discovery";
    std::filesystem::create_directories(discovery);

    const auto samples = quorix::fuzz::sampleMessages();
    std::vector<uint8_t> allFramed{0x07}; // first byte: how the deframer fuzzer cuts the stream
    bool ok = true;
    for (size_t i = 0; i < samples.size(); ++i) {
        const std::string name = "sample-" + std::to_string(i);
        // The per-sample seed starts with the sample index cut to uint8_t, so the deframer fuzzer
        // cuts each sample's stream differently.
        std::vector<uint8_t> framed{uint8_t(i)};
        const auto frame = communication::SerialPacketFraming::frame(samples[i].data(), samples[i].size());
        framed.insert(framed.end(), frame.begin(), frame.end());
        allFramed.insert(allFramed.end(), frame.begin(), frame.end());
        // ok comes last so that an earlier failure does not short-circuit these writes; within the
        // chain, a failed message write skips the stream write for that sample.
        ok = writeFile(messages / name, samples[i]) && writeFile(stream / name, framed) && ok;
        if (isSearchResponse(samples[i])) {
            // entry 0 (the search response decoder): whole, cut in the body, and cut to 9 bytes
            std::vector<uint8_t> seed{0x00};
            seed.insert(seed.end(), samples[i].begin(), samples[i].end());
            ok = writeFile(discovery / name, seed) && ok;
            // For a 30-byte sample, the seed is 31 bytes, the cut seed drops the last 5 (26 bytes)
            // and the short seed keeps 10: the entry byte plus 9 message bytes.
            ok = writeFile(discovery / (name + "-cut"), {seed.begin(), seed.end() - 5}) && ok;
            ok = writeFile(discovery / (name + "-short"), {seed.begin(), seed.begin() + 10}) && ok;
        }
    }
    // The adapter seeds are named adapter-0 to adapter-2, in row order.
    int adapterSeed = 0;
    for (const std::vector<uint8_t>& seed : adapterSeeds())
        ok = writeFile(discovery / ("adapter-" + std::to_string(adapterSeed++)), seed) && ok;
    allFramed.push_back('x'); // a stray byte, then one more frame
    allFramed.insert(allFramed.end(), {0x02, 0x10, 0x10, 0x41, 0x03});
    // The file holds the 0x07 selector, every sample frame back to back, the stray byte and the
    // last hand-built frame.
    ok = writeFile(stream / "all-frames", allFramed) && ok;
    return ok ? 0 : 1;
}
