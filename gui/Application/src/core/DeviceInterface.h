#ifndef APPLICATION_CORE_DEVICEINTERFACE_H
#define APPLICATION_CORE_DEVICEINTERFACE_H

#include "application/application_export.h"

#include "scanlet/DeviceInfo.h"

#include <QList>
#include <QSharedPointer>

namespace quorix::Scanlet {
class StatefulScanletInterface;
}

namespace quorix::Application {

class Device;
class DeviceManager;

// What a GUI sees of the units: the device list and the discovery chain.
class APPLICATION_EXPORT DeviceInterface {
public:
    virtual unsigned getNumberDevices() = 0;
    virtual QSharedPointer<Device> getDeviceAt(int index) = 0;
    virtual QSharedPointer<Device> getDevice(unsigned id) = 0;
    virtual QList<QSharedPointer<Device>>
    findDevicesBySupportedProtocols(QFlags<Scanlet::DeviceInfo::SupportedProtocol> protocols) = 0;
    virtual DeviceManager* deviceManager() const = 0;
    // Null until the root has been initialised.
    virtual Scanlet::StatefulScanletInterface* getScanlet() = 0;

protected:
    // Never deleted through the facade.
    ~DeviceInterface() = default;
};

} // namespace quorix::Application

#endif
