// Reads any bytes as a settings file, with the store's reader and with Qt's XML stream reader: both
// accept or both refuse, and both give the same map (also the part read before a refusal).
#include "QX5200Protocol/messages/common/Enums.h"
#include "ReferenceSettingsReader.h"
#include "settings/XmlSettingsFormat.h"

#include <QBuffer>

#include <cstdint>
#include <cstdio>
#include <cstdlib>

using quorix::Application::settings::XmlSettingsFormat;

namespace {

void quiet(QtMsgType, const QMessageLogContext&, const QString&) {}

} // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    qInstallMessageHandler(quiet);
    quorix::Application::Enums::registerMetaTypes();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    QByteArray bytes = QByteArray::fromRawData(reinterpret_cast<const char*>(data), qsizetype(size));
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::ReadOnly);
    QMap<QString, QVariant> map;
    XmlSettingsFormat::resetLastReadVersion();
    const bool readable = XmlSettingsFormat::read(buffer, map);
    const ReferenceSettings reference = readReferenceSettings(bytes);
    if (readable != reference.readable || !sameSettings(map, reference.map)) {
        std::fprintf(stderr, "store reader: %s, %d values; Qt: %s, %d values\n",
                     readable ? "read" : "refused", int(map.size()), reference.readable ? "read" : "refused",
                     int(reference.map.size()));
        std::abort();
    }
    int major = 0;
    int minor = 0;
    XmlSettingsFormat::lastReadVersion(major, minor);
    const QStringList version = reference.version.split(QLatin1Char('.'));
    if (readable && (major != version.value(0).toInt() || minor != version.value(1).toInt()))
        std::abort();
    return 0;
}
