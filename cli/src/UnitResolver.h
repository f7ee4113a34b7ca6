#ifndef CLI_UNITRESOLVER_H
#define CLI_UNITRESOLVER_H

#include "device/DiscoveryChain.h"
#include "scanlet/DeviceInfo.h"

#include <QObject>
#include <QString>

namespace quorix::Scanlet {
class DeviceInfoUpdater;
}

namespace quorix::Cli {

// Finds units: one search with the answers merged per unit, or the one unit a UNIT text names (an IPv4
// address, a MAC address, a serial number or a module name).
class UnitResolver : public QObject {
    Q_OBJECT
public:
    explicit UnitResolver(QObject* parent = nullptr);
    ~UnitResolver() override;

    // Binds the search sockets; false when discovery does not start.
    bool init();

    // searchFinished() after timeoutMs.
    void search(int timeoutMs);
    // An address gets a directed refresh first, and a search when that stays unanswered; any other text a
    // search matched by MAC, serial number, name, then name ignoring case. resolved() or failed().
    void resolve(const QString& unit, int timeoutMs);

    // One record per MAC address (the first answer's, with the paths of all), sorted by IP.
    static Scanlet::DeviceInfoPtrList mergedByUnit(const Scanlet::DeviceInfoPtrList& records);
    // "02:51:58:00:00:0a" for any case and ":" or "-"; empty for a text that is no MAC address.
    static QString normalisedMac(const QString& text);

Q_SIGNALS:
    void searchFinished(const quorix::Scanlet::DeviceInfoPtrList& units);
    void resolved(const quorix::Scanlet::DeviceInfoPtr& unit);
    // Exit code 3 (not found, ambiguous); what in words.
    void failed(int exitCode, const QString& what);

private:
    void onSearchResult(const Scanlet::DeviceInfoPtrList& records);
    void match(const Scanlet::DeviceInfoPtrList& units);
    void searchForUnit();

    Application::DiscoveryChain m_chain;
    Scanlet::DeviceInfoUpdater* m_updater = nullptr;
    QString m_unit;
    int m_timeoutMs = 0;
    bool m_resolving = false;
    bool m_searching = false;
};

} // namespace quorix::Cli

#endif
