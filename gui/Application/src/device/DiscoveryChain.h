#ifndef APPLICATION_DEVICE_DISCOVERYCHAIN_H
#define APPLICATION_DEVICE_DISCOVERYCHAIN_H

#include "application/application_export.h"

#include "scanlet/Scanlet.h"

#include <QHostAddress>
#include <QObject>
#include <QPointer>

#include <log4cxx/logger.h>

namespace quorix::Scanlet {
class QX4200NetFinder;
class QX5200NetFinder;
class ScanletComposite;
} // namespace quorix::Scanlet

namespace quorix::Application {

// The discovery chain a program searches with: Scanlet -> ScanletComposite -> QX5200NetFinder, on the
// interfaces QUORIX_DISCOVERY_INTERFACES allows. Needs no application root, settings or log
// configuration, so a headless program can hand scanlet() to a DeviceManager of its own.
class APPLICATION_EXPORT DiscoveryChain : public QObject {
    Q_OBJECT

public:
    explicit DiscoveryChain(QObject* parent = nullptr);
    ~DiscoveryChain() override;

    // Binds the search sockets; false when the finder could not start (nothing is searched then).
    bool init();
    void done();

    Scanlet::Scanlet* scanlet() { return &m_scanlet; }
    // The finder under the chain: one-off searches and directed refreshes (DeviceInfoUpdater).
    Scanlet::QX5200NetFinder* finder() { return m_finder; }

    // The older family's adapter finder on the given local address, made at the first call and kept
    // beside the chain (its results are adapters, not units); null when it cannot be bound, the reason
    // in adapterErrorString().
    Scanlet::QX4200NetFinder* adapterFinder(const QHostAddress& localAddress);
    QString adapterErrorString() const { return m_adapterError; }

private:
    static const log4cxx::LoggerPtr& getLogger();

    Scanlet::Scanlet m_scanlet;
    Scanlet::ScanletComposite* m_composite = nullptr;
    Scanlet::QX5200NetFinder* m_finder = nullptr;
    QPointer<Scanlet::QX4200NetFinder> m_adapterFinder;
    QString m_adapterError;
    bool m_initialised = false;
};

} // namespace quorix::Application

#endif
