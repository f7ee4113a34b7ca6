#ifndef SCANLET_STATEFULSCANLETINTERFACE_H
#define SCANLET_STATEFULSCANLETINTERFACE_H

#include "scanlet/ScanletInterface.h"

namespace quorix::Scanlet {

// A finder that keeps the units of its last search and reports which came and which went.
class SCANLET_EXPORT StatefulScanletInterface : public ScanletInterface {
    Q_OBJECT
public:
    explicit StatefulScanletInterface(QObject* parent = nullptr);
    ~StatefulScanletInterface() override;

    using ScanletInterface::sendSearchRequest;

public Q_SLOTS:
    virtual quint16 getNumberFoundDevices() const = 0;
    virtual quorix::Scanlet::DeviceInfoPtr getDeviceAt(quint16 index) = 0;
    virtual quorix::Scanlet::DeviceInfoPtr getDevice(quorix::Scanlet::DeviceIdentification id) = 0;

Q_SIGNALS:
    void foundDevicesChanged(const quorix::Scanlet::DeviceInfoPtrList& addedDevices,
                             const quorix::Scanlet::DeviceInfoPtrList& removedDevices);
};

} // namespace quorix::Scanlet

#endif
