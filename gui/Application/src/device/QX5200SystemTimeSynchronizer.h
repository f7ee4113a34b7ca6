#ifndef APPLICATION_DEVICE_QX5200SYSTEMTIMESYNCHRONIZER_H
#define APPLICATION_DEVICE_QX5200SYSTEMTIMESYNCHRONIZER_H

#include "application/application_export.h"

#include "logtap/LogRateLimiter.h"

#include "QX5200Protocol/messages/general/CSystemTime.h"

#include <QObject>
#include <QPointer>

#include <log4cxx/logger.h>

namespace quorix::QX5200Protocol {
class DeviceProtocol;
}

namespace quorix::Application {

class Device;

// Reads a unit's clock after every connection and sets it to the PC's UTC time when it reads earlier than
// 1 August 2018; also sets it on the user's request.
class APPLICATION_EXPORT QX5200SystemTimeSynchronizer : public QObject {
    Q_OBJECT

public:
    enum State {
        Uninitialized = 0,
        WaitingForDeviceConnection = 1,
        FetchingSystemTime = 2,
        UpdatingSystemTime = 3,
        Idle = 4,
        Error = 5,
    };
    Q_ENUM(State)

    // 2018-08-01T00:00:00Z: a unit clock before it is taken as never set.
    static constexpr qint64 PLAUSIBLE_SYSTEM_TIME_THRESHOLD = 1533081600;

    explicit QX5200SystemTimeSynchronizer(QObject* parent = nullptr);
    ~QX5200SystemTimeSynchronizer() override;

    void init(Device* device, QX5200Protocol::DeviceProtocol* protocol);
    // Stops listening and drops the protocol, for a device that releases its parts.
    void detach();

    State state() const { return m_state; }
    common_messages::general::CSystemTime getSystemTime() const;
    bool changeSystemTime(const common_messages::general::CSystemTime& time);

    static const char* stateToString(State state);

Q_SIGNALS:
    void systemTimeChanged();
    void systemTimeMessageRecevied(const common_messages::general::CSystemTime& message);
    // The unit answered a command that sets its clock with an error.
    void systemTimeChangeRefused();

private Q_SLOTS:
    void onConnectionStateChanged();
    void onSystemTimeMessageReceived(const common_messages::general::CSystemTime& message);

private:
    static const log4cxx::LoggerPtr& getLogger();
    void setState(State state);
    bool isSystemTimeChangeRequired(qint64 secondsSinceEpoch) const;
    void updateSystemTime();
    void doChangeSystemTime(const common_messages::general::CSystemTime& time);
    static QString systemTimeLogString(const common_messages::general::CSystemTime& time);
    QString deviceIdentifier() const;
    void fetchSystemTime();
    void storeSystemTime(const common_messages::general::CSystemTime& message);

    QPointer<Device> m_device;
    QPointer<QX5200Protocol::DeviceProtocol> m_protocol;
    common_messages::general::CSystemTime m_systemTime;
    State m_state = Uninitialized;
    log4cxx::helpers::LogRateLimiter m_indicationLog{"system time indications"};
    log4cxx::helpers::LogRateLimiter m_answerLog{"unrequested system time answers"};
};

} // namespace quorix::Application

#endif
