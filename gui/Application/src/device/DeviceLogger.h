#ifndef APPLICATION_DEVICE_DEVICELOGGER_H
#define APPLICATION_DEVICE_DEVICELOGGER_H

#include "application/application_export.h"

#include "logtap/LogRateLimiter.h"

#include <QObject>
#include <QPointer>
#include <QString>
#include <QStringView>

#include <log4cxx/logger.h>

namespace common_messages::logging {
class CLogMessage;
}

namespace quorix::Application {

class Device;

// Writes a unit's own log lines into the PC's log, at the level of their tag and labelled with the unit.
// Each unit has a budget of lines per second; lines beyond it are counted in one summary line.
class APPLICATION_EXPORT DeviceLogger : public QObject {
    Q_OBJECT

public:
    static constexpr int DEFAULT_UNIT_LINES_PER_SECOND = 20;

    // The device is also the parent; null gives lines labelled "unknown device".
    explicit DeviceLogger(Device* device, int unitLinesPerSecond = DEFAULT_UNIT_LINES_PER_SECOND);
    ~DeviceLogger() override;

    // The level of a unit's log tag ("TRACE", "DEBUG", "INFOM", "WARNG", "ERROR", "FATAL"); null for any
    // other.
    static log4cxx::LevelPtr levelForTag(QStringView tag);
    // The tag of a unit's log line "[TAG] text".
    static QStringView tagOf(const QString& text);

public Q_SLOTS:
    void onNewMessageReceived(const common_messages::logging::CLogMessage& message);

private:
    static const log4cxx::LoggerPtr& getLogger();
    QString unitLabel() const;

    QPointer<Device> m_device;
    log4cxx::helpers::LogRateLimiter m_unitLineLog;
    log4cxx::helpers::LogRateLimiter m_unknownTagLog{"unknown log levels"};
};

} // namespace quorix::Application

#endif
