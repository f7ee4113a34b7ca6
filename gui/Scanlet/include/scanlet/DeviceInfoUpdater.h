#ifndef SCANLET_DEVICEINFOUPDATER_H
#define SCANLET_DEVICEINFOUPDATER_H

#include "scanlet/DeviceInfo.h"
#include "scanlet/scanlet_export.h"

#include "logtap/LogRateLimiter.h"

#include <log4cxx/logger.h>

#include <QObject>
#include <QTimer>

namespace quorix::Scanlet {

class QX5200NetFinder;

// Refreshes the record of one known unit with a search request sent straight to the unit's
// configuration port. Answers are collected for 200 ms from the first one; the last answer is reported
// with the paths of all of them.
class SCANLET_EXPORT DeviceInfoUpdater : public QObject {
    Q_OBJECT
public:
    static constexpr int SEARCH_TIMEOUT_IN_MS = 1000;
    static constexpr int COLLECT_RESULTS_TIMEOUT_IN_MS = 200;
    // Distinct paths kept from one window's answers; a unit has one per local network.
    static constexpr int MAX_PATHS = 64;

    // The finder is not owned.
    explicit DeviceInfoUpdater(QX5200NetFinder* finder, QObject* parent = nullptr);
    ~DeviceInfoUpdater() override;

    DeviceInfoPtr getDeviceInfo() const { return m_deviceInfo; }

public Q_SLOTS:
    void updateDeviceInfo(const quorix::Scanlet::DeviceInfoPtr& deviceInfo);

Q_SIGNALS:
    void deviceInfoUpdated(const quorix::Scanlet::DeviceInfoPtr& deviceInfo);
    void notFound();

protected Q_SLOTS:
    void sendDeviceInfoUpdated();
    void sendDeviceNotFoundError();

private Q_SLOTS:
    void onDeviceInfoReceived(const quorix::Scanlet::DeviceInfoPtr& newDeviceInfo);
    void onTimeout();

private:
    enum class State { Idle, Waiting, Collecting };

    static const log4cxx::LoggerPtr& getLogger();

    QX5200NetFinder* m_finder;
    DeviceInfoPtr m_deviceInfo;
    // The paths of the answers collected in this window, in arrival order.
    QList<SearchResponseInfo> m_paths;
    QTimer m_timer;
    State m_state = State::Idle;
    log4cxx::helpers::LogRateLimiter m_otherUnitLog{"answers of other units"};
};

} // namespace quorix::Scanlet

#endif
