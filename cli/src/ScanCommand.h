/*
 * Declares the scan subcommand, a Command that takes no unit argument, runs one search and prints
 * its result as a table or JSON.
 */
#ifndef CLI_SCANCOMMAND_H
#define CLI_SCANCOMMAND_H

#include "Command.h"

#include "scanlet/DeviceInfo.h"

namespace quorix::Cli {

class UnitResolver;

// quorix scan: one search, one row (or JSON object) per unit.
class ScanCommand : public Command {
    Q_OBJECT
public:
    using Command::Command;

    QString name() const override { return QStringLiteral("scan"); }
    QString summary() const override;
    QString arguments() const override { return QStringLiteral("[--wide]"); }
    QString description() const override;
    QStringList examples() const override;
    QList<QCommandLineOption> options() const override;
    void start(const QStringList& positional, const QCommandLineParser& parser) override;

protected:
    void stop() override;

private:
    void print(const Scanlet::DeviceInfoPtrList& units);

    // Created in start and deleted in stop; null before start and after stop.
    UnitResolver* m_resolver = nullptr;
    // Set from --wide; adds four table columns.
    bool m_wide = false;
};

} // namespace quorix::Cli

#endif
