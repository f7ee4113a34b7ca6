#include "device/DeviceLogger.h"

#include "QX5200Protocol/messages/logging/CLogMessage.h"
#include "device/Device.h"
#include "logtap/Log4CxxPrintWrapper.h"

#include <array>

using log4cxx::Level;
using log4cxx::Log4CxxPrintWrapper;

namespace quorix::Application {

namespace {

struct TagLevel {
    QLatin1String tag;
    log4cxx::LevelPtr (*level)();
};

const std::array<TagLevel, 6> kTagLevels{{
    {QLatin1String("TRACE"), &Level::getTrace},
    {QLatin1String("DEBUG"), &Level::getDebug},
    {QLatin1String("INFOM"), &Level::getInfo},
    {QLatin1String("WARNG"), &Level::getWarn},
    {QLatin1String("ERROR"), &Level::getError},
    {QLatin1String("FATAL"), &Level::getFatal},
}};

// Control characters other than tab would let a unit's text pose as further lines of the PC's log.
QString escapeControlCharacters(const QString& text) {
    QString escaped;
    escaped.reserve(text.size());
    for (const QChar character : text) {
        if (character.unicode() < 0x20 && character != QLatin1Char('\t'))
            escaped += QStringLiteral("\\x%1").arg(character.unicode(), 2, 16, QLatin1Char('0'));
        else
            escaped += character;
    }
    return escaped;
}

} // namespace

DeviceLogger::DeviceLogger(Device* device)
    : QObject(device)
    , m_device(device) {}

DeviceLogger::~DeviceLogger() = default;

log4cxx::LevelPtr DeviceLogger::levelForTag(QStringView tag) {
    for (const TagLevel& entry : kTagLevels) {
        if (tag == entry.tag)
            return entry.level();
    }
    return {};
}

QStringView DeviceLogger::tagOf(const QString& text) {
    return QStringView(text).mid(1, 5);
}

const log4cxx::LoggerPtr& DeviceLogger::getLogger() {
    static const log4cxx::LoggerPtr logger = log4cxx::Logger::getLogger("quorix.Application.DeviceLogger");
    return logger;
}

QString DeviceLogger::unitLabel() const {
    if (!m_device)
        return QStringLiteral("unknown device");
    const QString name = m_device->deviceName();
    return QStringLiteral("device > ") + (name.isEmpty() ? QString::number(m_device->deviceId()) : name);
}

void DeviceLogger::onNewMessageReceived(const common_messages::logging::CLogMessage& message) {
    const QString text = message.getMessage();
    const QStringView tag = tagOf(text);
    log4cxx::LevelPtr level = levelForTag(tag);
    if (!level) {
        Log4CxxPrintWrapper::print(getLogger(), Level::getWarn(),
                                   QStringLiteral("unknown log level received from device: %1")
                                       .arg(escapeControlCharacters(tag.toString())));
        level = Level::getWarn();
    }
    if (Log4CxxPrintWrapper::isEnabled(getLogger(), level))
        Log4CxxPrintWrapper::print(getLogger(), level,
                                   QStringLiteral("[%1] %2").arg(unitLabel(), escapeControlCharacters(text)));
}

} // namespace quorix::Application
