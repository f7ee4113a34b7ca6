#ifndef APPLICATION_DEVICE_DEVICEMANAGER_H
#define APPLICATION_DEVICE_DEVICEMANAGER_H

#include "application/application_export.h"

#include "device/Device.h"
#include "scanlet/DeviceInfo.h"

#include <QList>
#include <QMap>
#include <QObject>
#include <QPointer>
#include <QSharedPointer>
#include <QTimer>

#include <log4cxx/logger.h>

namespace quorix::Scanlet {
class StatefulScanletInterface;
}

namespace quorix::Application {

class Application;

// The units the application works with: repeats the search every 30 s through the discovery chain, turns
// its added and removed notices into device objects, and drops a vanished unit at once when nobody ever
// connected to it, declares a connected one lost at the next notice unless its keep-alive still sees
// the unit, and keeps one the user asked for.
class APPLICATION_EXPORT DeviceManager : public QObject {
    Q_OBJECT

public:
    static constexpr int SEARCH_INTERVAL_MS = 30000;
    static constexpr int SEARCH_TIMEOUT_MS = 2000;

    explicit DeviceManager(QObject* parent = nullptr);
    ~DeviceManager() override;

    bool init();
    bool done();

    void setScanlet(Scanlet::StatefulScanletInterface* scanlet);
    // Its device facade goes to every new device.
    void setParentApp(Application* app);

    QSharedPointer<Device> device(Scanlet::DeviceIdentification id) const;
    QList<QSharedPointer<Device>> deviceList() const;
    unsigned int numberOfDevices() const;

public Q_SLOTS:
    void onFoundDevicesChanged(const quorix::Scanlet::DeviceInfoPtrList& addedDevices,
                               const quorix::Scanlet::DeviceInfoPtrList& removedDevices);

Q_SIGNALS:
    void devicesChanged();
    void deviceConnectionStateChanged(quorix::Application::Device::CONNECT_STATE state,
                                      quorix::Scanlet::DeviceIdentification deviceId);

private Q_SLOTS:
    void timerElapsed();

private:
    static const log4cxx::LoggerPtr& getLogger();
    void traceKeys(const char* heading) const;
    static QString deviceText(const Device& device);

    // A child, so that a test finds it.
    QTimer m_searchTimer{this};
    QPointer<Scanlet::StatefulScanletInterface> m_scanlet;
    Application* m_parentApp = nullptr;
    QMap<Scanlet::DeviceIdentification, QSharedPointer<Device>> m_devices;
    QList<Scanlet::DeviceIdentification> m_connectionLossCandidates;
};

} // namespace quorix::Application

#endif
