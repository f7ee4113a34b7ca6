#ifndef CLI_CONFIGCOMMAND_H
#define CLI_CONFIGCOMMAND_H

#include "Command.h"

#include "configlet/DeviceConfigurator.h"
#include "scanlet/DeviceInfo.h"

namespace quorix::Cli {

class UnitResolver;

// quorix config UNIT get [KEY...]: the unit's module settings (from its search record) and network
// configuration (asked on the configuration port), through the configurator configtool uses.
class ConfigCommand : public Command {
    Q_OBJECT
public:
    using Command::Command;

    QString name() const override { return QStringLiteral("config"); }
    QString summary() const override;
    QString arguments() const override { return QStringLiteral("UNIT get [KEY...]"); }
    QString description() const override;
    QStringList examples() const override;
    void start(const QStringList& positional, const QCommandLineParser& parser) override;

    // name, address, profibus, addressing, ip, netmask, prefix, gateway
    static const QStringList& keys();

protected:
    void stop() override;

private:
    void onResolved(const Scanlet::DeviceInfoPtr& info);
    void print(const Configlet::DeviceConfigurator::NetworkConfiguration& configuration);

    UnitResolver* m_resolver = nullptr;
    Configlet::DeviceConfigurator* m_configurator = nullptr;
    Scanlet::DeviceInfoPtr m_unit;
    QStringList m_keys;
};

} // namespace quorix::Cli

#endif
