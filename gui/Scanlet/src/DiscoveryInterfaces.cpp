/*
 * Limits network discovery to the interfaces named in the QUORIX_DISCOVERY_INTERFACES environment
 * variable, a comma-separated list. The constructor reads the variable once, logs the selection
 * and any unknown names, and keeps the matching interfaces. allowsAddress then tells whether a
 * local address belongs to one of the kept interfaces.
 */
#include "scanlet/DiscoveryInterfaces.h"

#include "logtap/Log4CxxPrintWrapper.h"

namespace quorix::Scanlet {

const char* const DiscoveryInterfaces::VARIABLE_NAME = "QUORIX_DISCOVERY_INTERFACES";

DiscoveryInterfaces::Selection DiscoveryInterfaces::select(const QString& variable,
                                                           const QStringList& availableNames) {
    Selection selection;
    for (const QString& item : variable.split(QLatin1Char(','))) {
        const QString name = item.trimmed();
        // Blank items and repeats are skipped, and only a non-empty name restricts discovery. With
        // eth0 present, " eth0, ,eth0,wlan9" gives requested eth0 and wlan9, used eth0 and unknown
        // wlan9. An unset variable, or one holding only commas and spaces, keeps all interfaces.
        if (name.isEmpty() || selection.requested.contains(name))
            continue;
        selection.restricted = true;
        selection.requested.append(name);
        (availableNames.contains(name) ? selection.used : selection.unknown).append(name);
    }
    return selection;
}

DiscoveryInterfaces::DiscoveryInterfaces(const log4cxx::LoggerPtr& logger) {
    const QList<QNetworkInterface> all = QNetworkInterface::allInterfaces();
    const QString variable = qEnvironmentVariable(VARIABLE_NAME);
    QStringList availableNames;
    for (const QNetworkInterface& networkInterface : all)
        availableNames.append(networkInterface.name());
    const Selection selection = select(variable, availableNames);
    m_restricted = selection.restricted;
    if (!m_restricted) {
        m_interfaces = all;
        return;
    }
    log4cxx::Log4CxxPrintWrapper::print(logger, log4cxx::Level::getInfo(),
                                        "discovery restricted to interfaces %s (QUORIX_DISCOVERY_INTERFACES)",
                                        selection.requested.join(QLatin1Char(',')).toUtf8().constData());
    for (const QString& name : selection.unknown)
        log4cxx::Log4CxxPrintWrapper::print(logger, log4cxx::Level::getWarn(),
                                            "discovery interface %s not found", name.toUtf8().constData());
    // The kept interfaces follow the system's order, not the order in the variable.
    for (const QNetworkInterface& networkInterface : all) {
        if (selection.used.contains(networkInterface.name()))
            m_interfaces.append(networkInterface);
    }
    if (m_interfaces.isEmpty())
        log4cxx::Log4CxxPrintWrapper::print(
            logger, log4cxx::Level::getWarn(),
            "no network interface left for discovery (QUORIX_DISCOVERY_INTERFACES=%s)",
            variable.toUtf8().constData());
}

bool DiscoveryInterfaces::allowsAddress(const QHostAddress& address) const {
    // Without a restriction any address passes, even a null one.
    if (!m_restricted)
        return true;
    if (address.isNull())
        return false;
    for (const QNetworkInterface& networkInterface : m_interfaces) {
        for (const QNetworkAddressEntry& entry : networkInterface.addressEntries()) {
            if (entry.ip().isEqual(address, QHostAddress::ConvertV4MappedToIPv4))
                return true;
        }
    }
    return false;
}

} // namespace quorix::Scanlet
