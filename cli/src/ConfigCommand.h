#ifndef CLI_CONFIGCOMMAND_H
#define CLI_CONFIGCOMMAND_H

#include "Command.h"

#include "configlet/DeviceConfigurator.h"
#include "scanlet/DeviceInfo.h"

namespace quorix::Cli {

class UnitResolver;

// quorix config UNIT get [KEY...] | set KEY=VALUE...: the unit's module settings (from its search record)
// and network configuration (asked on the configuration port), read or changed through the configurator
// configtool uses, with its checks; a change is verified by searching for the unit's MAC address.
class ConfigCommand : public Command {
    Q_OBJECT
public:
    using Command::Command;

    QString name() const override { return QStringLiteral("config"); }
    QString summary() const override;
    QString arguments() const override {
        return QStringLiteral("UNIT get [KEY...] | set KEY=VALUE... [--no-verify]");
    }
    QString description() const override;
    QStringList examples() const override;
    QList<QCommandLineOption> options() const override;
    void start(const QStringList& positional, const QCommandLineParser& parser) override;

    // name, address, profibus, addressing, ip, netmask, prefix, gateway
    static const QStringList& keys();

protected:
    void stop() override;

private:
    enum class Phase {
        Resolving,
        Fetching,
        Confirmed,
        ChangingModule,
        AfterModule,
        ChangingNetwork,
        Verifying
    };

    // The KEY=VALUE pairs; false after a usage error.
    bool parseChanges(const QStringList& pairs);
    void onResolved(const Scanlet::DeviceInfoPtr& info);
    void onNetworkConfiguration(const Configlet::DeviceConfigurator::NetworkConfiguration& configuration);
    void print(const Configlet::DeviceConfigurator::NetworkConfiguration& configuration);
    void startChanges();
    void changeNetwork();
    void verify();
    void onVerifySearch(const Scanlet::DeviceInfoPtrList& units);
    void requestFailed(const QString& what);
    QString unitLabel() const;

    UnitResolver* m_resolver = nullptr;
    Configlet::DeviceConfigurator* m_configurator = nullptr;
    Scanlet::DeviceInfoPtr m_unit;
    QStringList m_keys;
    bool m_set = false;
    bool m_verify = true;
    Phase m_phase = Phase::Resolving;
    QStringList m_moduleKeys;
    QStringList m_networkKeys;
    Configlet::DeviceConfigurator::ModuleSettings m_module;
    Configlet::DeviceConfigurator::NetworkConfiguration m_network;
    int m_searches = 0;
    // The unit's last answer during the verification.
    Scanlet::DeviceInfoPtr m_seen;
};

} // namespace quorix::Cli

#endif
