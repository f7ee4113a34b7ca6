#ifndef SCANLET_DISCOVERYINTERFACES_H
#define SCANLET_DISCOVERYINTERFACES_H

#include "scanlet/scanlet_export.h"

#include <log4cxx/logger.h>

#include <QHostAddress>
#include <QList>
#include <QNetworkInterface>
#include <QString>
#include <QStringList>

namespace quorix::Scanlet {

// The network interfaces a finder may search on. QUORIX_DISCOVERY_INTERFACES, a comma-separated list
// of interface names, restricts discovery to those interfaces; unset or empty allows every interface.
class SCANLET_EXPORT DiscoveryInterfaces {
public:
    static const char* const VARIABLE_NAME;

    // Which of the requested names are available, and which are not, each in the order requested.
    struct Selection {
        bool restricted = false;
        QStringList requested;
        QStringList used;
        QStringList unknown;
    };
    // The variable's value against the names of the host's interfaces.
    static Selection select(const QString& variable, const QStringList& availableNames);

    // Reads the variable and the host's interfaces, and logs the restriction on logger.
    explicit DiscoveryInterfaces(const log4cxx::LoggerPtr& logger);

    bool isRestricted() const { return m_restricted; }
    QList<QNetworkInterface> interfaces() const { return m_interfaces; }
    // True when address is an IPv4 address of an allowed interface; a null address (any interface) is
    // allowed only without a restriction.
    bool allowsAddress(const QHostAddress& address) const;

private:
    bool m_restricted = false;
    QList<QNetworkInterface> m_interfaces;
};

} // namespace quorix::Scanlet

#endif
