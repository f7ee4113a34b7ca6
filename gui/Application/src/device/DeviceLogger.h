#ifndef APPLICATION_DEVICE_DEVICELOGGER_H
#define APPLICATION_DEVICE_DEVICELOGGER_H

#include "application/application_export.h"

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
class APPLICATION_EXPORT DeviceLogger : public QObject {
    Q_OBJECT

public:
    // The device is also the parent; null gives lines labelled "unknown device".
    explicit DeviceLogger(Device* device);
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
};

} // namespace quorix::Application

#endif
