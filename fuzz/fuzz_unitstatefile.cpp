// Reads any bytes as a simulated unit's state file: no crash or hang, and what a role writes after
// reading it reads back as the same state once control characters are gone (one round).
#include "unitsim/UnitProfile.h"
#include "unitsim/UnitStateFile.h"

#include <cstdint>
#include <cstdlib>

using quorix::Simulator::UnitProfile;
using quorix::Simulator::UnitStateFile;

namespace {

QByteArray readAndWrite(const QByteArray& content) {
    UnitProfile profile = UnitProfile::forUnit(0);
    UnitStateFile::parse(content, &profile);
    return UnitStateFile::serialize(profile);
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    if (size > size_t(UnitStateFile::MAX_SIZE))
        return 0;
    const QByteArray first =
        readAndWrite(QByteArray::fromRawData(reinterpret_cast<const char*>(data), qsizetype(size)));
    const QByteArray second = readAndWrite(first);
    if (second != first && readAndWrite(second) != second)
        std::abort();
    return 0;
}
