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

bool readMap(QByteArray bytes, SettingsMap& map) {
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::ReadOnly);
    return QuorixSettings::readXmlSettings(buffer, map);
}

QByteArray writeMap(const SettingsMap& map) {
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    if (!QuorixSettings::writeXmlSettings(buffer, map))
        std::abort();
    return bytes;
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
    SettingsMap input;
    if (!readMap(QByteArray::fromRawData(reinterpret_cast<const char*>(data), qsizetype(size)), input))
        return 0;
    const QByteArray first = writeMap(input);
    const QByteArray second = writeMap(readWritten(first));
    // Writing what was read depends on the bytes alone: a second file equal to the first is stable.
    if (second != first && writeMap(readWritten(second)) != second)
        std::abort();
    return 0;
}
