#ifndef APPLICATION_DEVICE_DEVICEMANAGER_H
#define APPLICATION_DEVICE_DEVICEMANAGER_H

#include "application/application_export.h"

#include "device/Device.h"
#include "scanlet/DeviceInfo.h"

#include <QHash>
#include <QList>
#include <QMap>
#include <QObject>
#include <QPointer>
#include <QSharedPointer>
#include <QTimer>

#include "logtap/LogRateLimiter.h"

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
    // Bounds the device list against forged search answers, unless set otherwise.
    static constexpr int DEFAULT_MAX_DEVICES = 5000;
    // New devices are created in slices of at most this many per turn of the event loop, and for no
    // longer than SLICE_BUDGET_MS once the first of a slice is made.
    static constexpr int DEVICES_PER_TURN = 64;
    static constexpr int SLICE_BUDGET_MS = 20;
    // Devices let go of per turn; each one is deleted in the turn after.
    static constexpr int RELEASES_PER_TURN = 16;

    explicit DeviceManager(QObject* parent = nullptr);
    ~DeviceManager() override;

    bool init();
    bool done();

    void setScanlet(Scanlet::StatefulScanletInterface* scanlet);
    // Its device facade goes to every new device.
    void setParentApp(Application* app);

    // The most devices the list holds; the chain's found list follows it. Units beyond it are not added.
    void setMaxDevices(int maxDevices);
    int maxDevices() const { return m_maxDevices; }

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
    void continueSlices();

private:
    static const log4cxx::LoggerPtr& getLogger();
    void traceKeys(const char* heading) const;
    static QString deviceText(const Device& device);
    // Queues a unit that has no device yet, within the bound.
    void addPending(const Scanlet::DeviceInfoPtr& info);
    // Lets go of up to one slice of removed devices and creates up to one slice of the queued ones;
    // true when it created any.
    bool runSlice();

    // A child, so that a test finds it.
    QTimer m_searchTimer{this};
    QPointer<Scanlet::StatefulScanletInterface> m_scanlet;
    Application* m_parentApp = nullptr;
    QMap<Scanlet::DeviceIdentification, QSharedPointer<Device>> m_devices;
    QList<Scanlet::DeviceIdentification> m_connectionLossCandidates;
    // Units found and not yet created, in the order found; an id whose info is gone was removed meanwhile.
    QList<Scanlet::DeviceIdentification> m_pendingOrder;
    QHash<Scanlet::DeviceIdentification, Scanlet::DeviceInfoPtr> m_pendingInfos;
    // Removed from the list and not yet let go of.
    QList<QSharedPointer<Device>> m_released;
    // Not a child: the search timer is the manager's only child timer.
    QTimer m_sliceTimer;
    int m_maxDevices = DEFAULT_MAX_DEVICES;
    log4cxx::helpers::LogRateLimiter m_fullLog{"units beyond the device list's bound"};
};

} // namespace quorix::Application

#endif
