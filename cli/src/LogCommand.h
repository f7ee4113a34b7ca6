/*
 * Declares the log subcommand, a UnitCommand that prints a connected unit's log lines until a line
 * count, a duration or a closed stdout ends it.
 */
#ifndef CLI_LOGCOMMAND_H
#define CLI_LOGCOMMAND_H

#include "UnitCommand.h"

#include <log4cxx/level.h>

#include <QTimer>

namespace common_messages::logging {
class CLogMessage;
}

namespace quorix::Cli {

// quorix log UNIT: the unit's own log lines while connected.
class LogCommand : public UnitCommand {
    Q_OBJECT
public:
    using UnitCommand::UnitCommand;

    QString name() const override { return QStringLiteral("log"); }
    QString summary() const override;
    QString arguments() const override;
    QString description() const override;
    QStringList examples() const override;
    QList<QCommandLineOption> options() const override;
    void start(const QStringList& positional, const QCommandLineParser& parser) override;

protected:
    void unitConnected() override;
    void stop() override;

private:
    void print(const common_messages::logging::CLogMessage& message);

    // Lowest level printed, set in start.
    log4cxx::LevelPtr m_minimum;
    // Zero means no count limit.
    qint64 m_count = 0;
    qint64 m_printed = 0;
    // The --duration in seconds; zero starts no timer.
    qint64 m_durationS = 0;
    QTimer m_duration;
};

} // namespace quorix::Cli

#endif
