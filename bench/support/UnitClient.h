#ifndef BENCH_SUPPORT_UNITCLIENT_H
#define BENCH_SUPPORT_UNITCLIENT_H

#include "device/DeviceConnection.h"

#include <QObject>

// One unit's connection as the device object drives it: it answers the connection's requests for the
// client configuration and for a sign of life, and counts what happens to the link.
class UnitClient : public QObject {
    Q_OBJECT
public:
    explicit UnitClient(const QHostAddress& address, QObject* parent = nullptr);
    ~UnitClient() override;

    quorix::Application::DeviceConnection& connection() { return m_connection; }
    bool isConnected() const { return m_connection.isConnected(); }
    bool isAlive() const { return m_connection.isAlive(); }
    // Counted since the last resetCounters().
    int disconnects() const { return m_disconnects; }
    // Connected and alive at the last resetCounters() and ever since.
    bool stayedAlive() const;
    int aliveLosses() const { return m_aliveLosses; }
    qint64 datagrams() const { return m_datagrams; }
    void resetCounters();

Q_SIGNALS:
    void connected();
    void becameAlive();

private Q_SLOTS:
    void sendClientConfiguration();
    void sendAliveRequest();
    void onStateChanged(quorix::Application::Device::CONNECT_STATE state);
    void onAliveStateChanged();

private:
    quorix::Application::DeviceConnection m_connection;
    int m_disconnects = 0;
    int m_aliveLosses = 0;
    qint64 m_datagrams = 0;
    bool m_aliveAtReset = false;
};

#endif
