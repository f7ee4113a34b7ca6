#include "ConfigCommand.h"

#include "Output.h"
#include "UnitResolver.h"

#include "logtap/EscapedText.h"

#include <QJsonObject>

namespace quorix::Cli {

using Configlet::DeviceConfigurator;

QString ConfigCommand::summary() const {
    return QStringLiteral("Read a unit's module settings and network configuration");
}

QString ConfigCommand::description() const {
    return QStringLiteral(
        "get prints the unit's module settings (name, address, profibus: from its search answer) and its\n"
        "network configuration (addressing, ip, netmask, prefix, gateway: asked on the configuration\n"
        "port), as \"key value\" lines in that order, or one JSON object with --json. KEYs pick some of\n"
        "them. Exit 4 when the unit does not answer, 1 when it refuses.");
}

QStringList ConfigCommand::examples() const {
    return {QStringLiteral("quorix config SIM1 get"), QStringLiteral("quorix config 10.0.0.5 get ip gateway"),
            QStringLiteral("quorix config SIM1 get --json")};
}

const QStringList& ConfigCommand::keys() {
    static const QStringList keys{QStringLiteral("name"),     QStringLiteral("address"),
                                  QStringLiteral("profibus"), QStringLiteral("addressing"),
                                  QStringLiteral("ip"),       QStringLiteral("netmask"),
                                  QStringLiteral("prefix"),   QStringLiteral("gateway")};
    return keys;
}

void ConfigCommand::start(const QStringList& positional, const QCommandLineParser&) {
    if (positional.isEmpty()) {
        usageError(QStringLiteral("UNIT missing"));
        return;
    }
    if (positional.size() < 2) {
        usageError(QStringLiteral("get missing"));
        return;
    }
    if (positional.at(1) != QLatin1String("get")) {
        usageError(QStringLiteral("unknown action '%1' (get)").arg(positional.at(1)));
        return;
    }
    m_keys = positional.mid(2);
    for (const QString& key : std::as_const(m_keys)) {
        if (!keys().contains(key)) {
            usageError(QStringLiteral("unknown key '%1' (%2)").arg(key, keys().join(QLatin1String(", "))));
            return;
        }
    }
    if (m_keys.isEmpty())
        m_keys = keys();
    m_resolver = new UnitResolver(this);
    if (!m_resolver->init()) {
        fail(NotPossible, QStringLiteral("cannot search"), QStringLiteral("discovery does not start"));
        return;
    }
    connect(m_resolver, &UnitResolver::resolved, this, &ConfigCommand::onResolved);
    connect(m_resolver, &UnitResolver::failed, this,
            [this](int exitCode, const QString& what) { fail(exitCode, what); });
    m_resolver->resolve(positional.constFirst(), globalOptions().timeoutMs);
}

void ConfigCommand::stop() {
    if (m_resolver)
        std::exchange(m_resolver, nullptr)->deleteLater();
    if (m_configurator)
        std::exchange(m_configurator, nullptr)->deleteLater();
}

void ConfigCommand::onResolved(const Scanlet::DeviceInfoPtr& info) {
    std::exchange(m_resolver, nullptr)->deleteLater();
    m_unit = info;
    m_configurator = new DeviceConfigurator(this);
    m_configurator->setCurrentDevice(info);
    connect(m_configurator, &DeviceConfigurator::networkConfigurationReceived, this, &ConfigCommand::print);
    connect(m_configurator, &DeviceConfigurator::fetchingNetworkConfigurationFailed, this, [this] {
        const QString unit = format::escapeControlCharacters(m_unit->getDeviceName());
        if (m_configurator->lastRequestTimedOut())
            fail(NoAnswer, QStringLiteral("no network configuration from %1").arg(unit),
                 QStringLiteral("no answer within %1 ms").arg(DeviceConfigurator::fetchTimeoutMs));
        else
            fail(Failed, QStringLiteral("%1 refused to give its network configuration").arg(unit));
    });
    if (!m_configurator->fetchNetworkConfiguration())
        fail(Failed, QStringLiteral("cannot ask %1 for its network configuration")
                         .arg(format::escapeControlCharacters(m_unit->getDeviceName())));
}

void ConfigCommand::print(const DeviceConfigurator::NetworkConfiguration& configuration) {
    const bool isStatic = configuration.ipAssignment == DeviceConfigurator::STATIC_ASSIGNMENT;
    const QList<QVariant> values{
        m_unit->getDeviceName(),
        m_unit->getDeviceAddress(),
        m_unit->getProfibusAddress(),
        isStatic ? QStringLiteral("static") : QStringLiteral("dhcp"),
        configuration.ipAddress.toString(),
        configuration.subnetMask.toString(),
        qPopulationCount(configuration.subnetMask.toIPv4Address()),
        configuration.gateway.toString(),
    };
    QJsonObject object;
    for (const QString& key : std::as_const(m_keys)) {
        const QVariant& value = values.at(keys().indexOf(key));
        if (globalOptions().json)
            object.insert(key, QJsonValue::fromVariant(value));
        else
            output().line(
                QStringLiteral("%1 %2").arg(key, format::escapeControlCharacters(value.toString())));
    }
    if (globalOptions().json)
        output().jsonLine(object);
    finish(Success);
}

} // namespace quorix::Cli
