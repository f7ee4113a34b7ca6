#ifndef SCANLET_SCANLETINTERFACE_H
#define SCANLET_SCANLETINTERFACE_H

#include "scanlet/DeviceInfo.h"
#include "scanlet/scanlet_export.h"

#include <QObject>

namespace quorix::Scanlet {

// A finder: one way of asking the network for units.
class SCANLET_EXPORT ScanletInterface : public QObject {
    Q_OBJECT
public:
    static constexpr quint32 SEARCH_TIMEOUT_IN_MILLISECONDS = 2000;

    explicit ScanletInterface(QObject* parent = nullptr);
    ~ScanletInterface() override;

public Q_SLOTS:
    virtual bool init();
    virtual void done();
    // Collects answers for timeout milliseconds.
    virtual void sendSearchRequest(quint32 timeout) = 0;
    void sendSearchRequest();

public:
    // Bounds the records one search collects; a finder without such a list ignores it.
    virtual void setMaxFoundDevices(int maxFoundDevices);

Q_SIGNALS:
    // A search cycle has ended with every unit found in it.
    void searchResultReceived(const quorix::Scanlet::DeviceInfoPtrList& foundDevices);
};

} // namespace quorix::Scanlet

#endif
