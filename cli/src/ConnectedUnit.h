#ifndef CLI_CONNECTEDUNIT_H
#define CLI_CONNECTEDUNIT_H

#include "device/Device.h"
#include "scanlet/DeviceInfo.h"

#include <QObject>
#include <QSharedPointer>
#include <QTimer>

namespace quorix::Cli {

// One unit's device object, connected as one more client: the first connection within a time limit, the
// later state changes while the device reconnects by itself, and a clean disconnect at the end.
class ConnectedUnit : public QObject {
    Q_OBJECT
public:
    explicit ConnectedUnit(QObject* parent = nullptr);
    ~ConnectedUnit() override;

    // Starts connecting; connected() or connectTimedOut() follows.
    void open(const Scanlet::DeviceInfoPtr& info, int connectTimeoutMs);
    // Disconnects and releases the device; nothing is emitted afterwards.
    void close();

    Application::Device* device() const { return m_device.data(); }
    // The unit's name, or its address without one.
    QString label() const;

Q_SIGNALS:
    void connected();
    void connectTimedOut();
    // After the first connection: the connection was lost (false) or is back (true).
    void connectionChanged(bool connected);

private:
    void onStateChanged(Application::Device::CONNECT_STATE state);

    QSharedPointer<Application::Device> m_device;
    QTimer m_connectTimer;
    bool m_wasConnected = false;
};

} // namespace quorix::Cli

#endif
