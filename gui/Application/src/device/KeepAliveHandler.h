#ifndef APPLICATION_DEVICE_KEEPALIVEHANDLER_H
#define APPLICATION_DEVICE_KEEPALIVEHANDLER_H

#include "application/application_export.h"

#include <QByteArray>
#include <QObject>
#include <QString>

#include <cstddef>

#include <log4cxx/logger.h>

namespace quorix::Application {

class KeepAliveClock;

// Watches that data keeps arriving from a unit: after one silent interval it asks for a sign of life,
// after two it declares the link broken and reports every further silent interval as a timeout.
// Data only stamps the current interval (resetTimer() costs one integer write); the thread's keep-alive
// clock ticks once per interval for all handlers and each compares its stamp, so a silence is noticed one
// to two intervals after the last data, and the first interval after start() counts from its first tick.
// Receivers may stop or delete any handler, this one included, from the signals.
class APPLICATION_EXPORT KeepAliveHandler : public QObject {
    Q_OBJECT

public:
    enum State { eUnknown = 0, eAlive = 1, eRescue = 2, eBroken = 3 };
    Q_ENUM(State)

    static const int TimeoutInterval = 1000;

    explicit KeepAliveHandler(QObject* parent = nullptr);
    ~KeepAliveHandler() override;

    void reset();
    void setDeviceIdentifier(const QString& identifier);

    State aliveState() const;
    const char* aliveStateAsString() const;
    bool isAlive() const;
    bool isBroken() const;
    int timeouts() const;
    // How long no data has come, in whole intervals of the clock; 0 while stopped.
    int silentMilliseconds() const;

    // Shortens the supervision interval for tests; start() keeps it.
    void setTimeoutIntervalForTesting(int milliseconds);

public Q_SLOTS:
    void start();
    void stop();
    void resetTimer();

Q_SIGNALS:
    void rescueFromTimeout();
    void timeout();
    void aliveStateChanged();

private Q_SLOTS:
    void onTimeout();

private:
    friend class KeepAliveClock;

    void setState(State state);
    void leaveClock();
    static const log4cxx::LoggerPtr& getLogger();

    State m_aliveState = eUnknown;
    // The identifier as the log lines print it.
    QByteArray m_deviceIdentifier;
    int m_timeouts = 0;
    // Ticks seen, and the tick count at the last data (or start()).
    quint64 m_ticks = 0;
    quint64 m_lastData = 0;
    int m_interval = TimeoutInterval;
    // Set while started, kept by the clock.
    KeepAliveClock* m_clock = nullptr;
    std::size_t m_clockIndex = 0;
};

} // namespace quorix::Application

#endif
