/*
 * Maps the bracketed tag of each unit log line to a log level and falls back to warning for tags
 * it does not know. It then writes the escaped line, labelled with the unit, through two rate
 * limiters: one for the lines and one for the unknown-tag warnings. Both limiters are attached to
 * the device's log budget when the logger is built.
 */
#include "device/DeviceLogger.h"

#include "QX5200Protocol/messages/logging/CLogMessage.h"
#include "device/Device.h"
#include "logtap/EscapedText.h"
#include "logtap/Log4CxxPrintWrapper.h"

#include <array>

using log4cxx::Level;
using log4cxx::Log4CxxPrintWrapper;
using quorix::format::escapeControlCharacters;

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

} // namespace

DeviceLogger::DeviceLogger(Device* device, int unitLinesPerSecond)
    : QObject(device)
    , m_device(device)
    , m_unitLineLog("unit log lines", unitLinesPerSecond, log4cxx::helpers::LogRateLimiter::Summary::Kind) {
    // Without a device the limiters join no budget, and lines are still logged, labelled by
    // unitLabel().
    if (device)
        device->logBudget().attach({&m_unitLineLog, &m_unknownTagLog});
}

DeviceLogger::~DeviceLogger() = default;

// Searches the six tags in turn, and the comparison is exact and case-sensitive, so "warng" or
// "WARN" give a null level.
log4cxx::LevelPtr DeviceLogger::levelForTag(QStringView tag) {
    for (const TagLevel& entry : kTagLevels) {
        if (tag == entry.tag)
            return entry.level();
    }
    return {};
}

// For "[WARNG] x" the characters at positions 1 to 5 give "WARNG"; the brackets themselves are not
// checked.
QStringView DeviceLogger::tagOf(const QString& text) {
    return QStringView(text).mid(1, 5);
}

const log4cxx::LoggerPtr& DeviceLogger::getLogger() {
    static const log4cxx::LoggerPtr logger = log4cxx::Logger::getLogger("quorix.Application.DeviceLogger");
    return logger;
}

// m_device is a QPointer, so a device deleted in the meantime also gives "unknown device"; an
// empty name falls back to the numeric id.
QString DeviceLogger::unitLabel() const {
    if (!m_device)
        return QStringLiteral("unknown device");
    const QString name = m_device->deviceName();
    return QStringLiteral("device > ") +
           (name.isEmpty() ? QString::number(m_device->deviceId()) : escapeControlCharacters(name));
}

void DeviceLogger::onNewMessageReceived(const common_messages::logging::CLogMessage& message) {
    const QString text = message.getMessage();
    const QStringView tag = tagOf(text);
    log4cxx::LevelPtr level = levelForTag(tag);
    // An unknown tag is reported through its own limiter, and the line itself is then written at
    // warning level through the line limiter.
    if (!level) {
        level = Level::getWarn();
        if (m_unknownTagLog.admit(getLogger(), level))
            Log4CxxPrintWrapper::print(getLogger(), level,
                                       QStringLiteral("unknown log level received from device: %1")
                                           .arg(escapeControlCharacters(tag)));
    }
    if (m_unitLineLog.admit(getLogger(), level))
        Log4CxxPrintWrapper::print(getLogger(), level,
                                   QStringLiteral("[%1] %2").arg(unitLabel(), escapeControlCharacters(text)));
}

} // namespace quorix::Application
