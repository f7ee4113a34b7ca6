#ifndef SCANLET_SCANLET_H
#define SCANLET_SCANLET_H

#include "scanlet/DevicesAddedRemovedHelper.h"
#include "scanlet/StatefulScanletInterface.h"

#include <log4cxx/logger.h>

#include <QDeadlineTimer>

namespace quorix::Scanlet {

// Keeps the units of the last search cycle of a wrapped finder and reports the units that came and
// went. Everything runs on the main thread, so it holds no lock: a slot of foundDevicesChanged may
// start the next search at once.
class SCANLET_EXPORT Scanlet : public StatefulScanletInterface, private DevicesAddedRemovedHelper {
    Q_OBJECT
public:
    explicit Scanlet(QObject* parent = nullptr);
    ~Scanlet() override;

    // The finder is not owned; set it before init().
    void setScanlet(ScanletInterface* scanlet) { m_scanlet = scanlet; }

    bool init() override;
    void done() override;
    using StatefulScanletInterface::sendSearchRequest;
    // How long after its time-out a search still counts as running when its finder has not reported.
    static constexpr int SEARCH_RESULT_GRACE_MS = 1000;

    // Starts a search cycle, or joins the one that runs: the found list becomes the previous list only
    // when a search starts.
    void sendSearchRequest(quint32 timeout) override;
    // Passed on to the finder set now.
    void setMaxFoundDevices(int maxFoundDevices) override;

    quint16 getNumberFoundDevices() const override;
    DeviceInfoPtr getDeviceAt(quint16 index) override;
    DeviceInfoPtr getDevice(DeviceIdentification id) override;

private Q_SLOTS:
    void onSearchResultReceived(const quorix::Scanlet::DeviceInfoPtrList& foundDevices);

private:
    static const log4cxx::LoggerPtr& getLogger();

    DeviceInfoPtrList m_previousDevices;
    std::vector<UnitKey> m_previousKeys;
    ScanletInterface* m_scanlet = nullptr;
    DeviceInfoPtrList m_foundDevices;
    std::vector<UnitKey> m_foundKeys;
    bool m_searchRunning = false;
    QDeadlineTimer m_searchDeadline;
};

} // namespace quorix::Scanlet

#endif
