#ifndef CLI_UNITCOMMAND_H
#define CLI_UNITCOMMAND_H

#include "Command.h"

#include "scanlet/DeviceInfo.h"

namespace quorix::Cli {

class ConnectedUnit;
class UnitResolver;

// A subcommand on one connected unit: finds the UNIT, connects within --connect-timeout (exit 4
// otherwise), reports later losses on stderr while the device reconnects, and disconnects at the end.
class UnitCommand : public Command {
    Q_OBJECT
public:
    using Command::Command;

    QList<QCommandLineOption> options() const override;

protected:
    // Finds and connects the unit; unitConnected() follows, or the end with an error.
    void openUnit(const QString& unit, const QCommandLineParser& parser);
    virtual void unitConnected() = 0;
    ConnectedUnit* unit() const { return m_unit; }
    void stop() override;

private:
    void onResolved(const Scanlet::DeviceInfoPtr& info);

    UnitResolver* m_resolver = nullptr;
    ConnectedUnit* m_unit = nullptr;
    qint64 m_connectTimeoutS = 10;
};

} // namespace quorix::Cli

#endif
