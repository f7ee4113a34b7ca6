#ifndef QX5200SIM_CONSOLECOMMANDREADER_H
#define QX5200SIM_CONSOLECOMMANDREADER_H

#include <QList>
#include <QObject>

#include <log4cxx/logger.h>

class QSocketNotifier;

namespace quorix::Simulator {

class UnitSimulator;

// Reads commands from stdin, one a line, and applies them to every unit: a failure mode name, "resume",
// "lock", "unlock", "time-indication", "log <text>", "drop-once" and the balancing ones ("balance",
// "rpm <n>", "unbalance <plane> <value>", "set <n>", "fault <name>", "clear-faults", "balancing error
// <reason>") and the monitoring ones ("monitoring start|stop|state|event|gap|fault|push|crash ..."). Each
// command is confirmed in one line, or refused in one line with the reason.
class ConsoleCommandReader : public QObject {
    Q_OBJECT
public:
    ConsoleCommandReader(const QList<UnitSimulator*>& units, QObject* parent = nullptr);

    // The commands as the help and the log list them.
    static QString commandList();
    void execute(const QString& command);

private Q_SLOTS:
    void onReadable();

private:
    void showManualBalancingStatus();
    static log4cxx::LoggerPtr getLogger();

    QList<UnitSimulator*> m_units;
    QSocketNotifier* m_notifier;
    QByteArray m_pending;
};

} // namespace quorix::Simulator

#endif
