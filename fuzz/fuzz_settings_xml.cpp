// Reads any bytes as a settings file: no crash or hang; a map that was read writes a file that reads
// again, and after one round writing is stable byte for byte.
#include "QX5200Protocol/messages/common/Enums.h"
#include "settings/QuorixSettings.h"

#include <QBuffer>

#include <cstdint>
#include <cstdlib>

using quorix::Application::settings::QuorixSettings;

namespace {

using SettingsMap = QMap<QString, QVariant>;

// One device for every read, and one per written file, kept with their capacity: new ones per call would
// cost more than the format does.
QBuffer& readDevice() {
    static QBuffer buffer;
    return buffer;
}

bool readMap(const QByteArray& bytes, SettingsMap& map) {
    QBuffer& buffer = readDevice();
    buffer.setData(bytes);
    buffer.open(QIODevice::ReadOnly);
    const bool read = QuorixSettings::readXmlSettings(buffer, map);
    buffer.close();
    return read;
}

// Writes into the buffer, reusing its bytes' capacity; the result stays valid until the next write into it.
const QByteArray& writeMap(QBuffer& buffer, const SettingsMap& map) {
    buffer.buffer().resize(0);
    buffer.open(QIODevice::WriteOnly);
    if (!QuorixSettings::writeXmlSettings(buffer, map))
        std::abort();
    buffer.close();
    return buffer.buffer();
}

SettingsMap readWritten(const QByteArray& bytes) {
    SettingsMap map;
    if (!readMap(bytes, map))
        std::abort();
    return map;
}

void quiet(QtMsgType, const QMessageLogContext&, const QString&) {}

} // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    qInstallMessageHandler(quiet);
    quorix::Application::Enums::registerMetaTypes();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    static QBuffer firstFile;
    static QBuffer secondFile;
    static QBuffer thirdFile;
    SettingsMap input;
    if (!readMap(QByteArray::fromRawData(reinterpret_cast<const char*>(data), qsizetype(size)), input))
        return 0;
    const QByteArray& first = writeMap(firstFile, input);
    const QByteArray& second = writeMap(secondFile, readWritten(first));
    // Writing what was read depends on the bytes alone: a second file equal to the first is stable.
    if (second != first && writeMap(thirdFile, readWritten(second)) != second)
        std::abort();
    return 0;
}
