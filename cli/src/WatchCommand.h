#ifndef CLI_WATCHCOMMAND_H
#define CLI_WATCHCOMMAND_H

#include "UnitCommand.h"

#include <QElapsedTimer>
#include <QList>
#include <QTimer>

#include <array>

namespace quorix::Application {
class Device;
}

namespace quorix::Cli {

class PropertyValues;

// quorix watch UNIT: one line per received live value of the chosen kinds.
class WatchCommand : public UnitCommand {
    Q_OBJECT
public:
    using UnitCommand::UnitCommand;

    QString name() const override { return QStringLiteral("watch"); }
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
    // One kind of value: its name, whether the monitoring function sends it, and how to follow it.
    struct Kind {
        const char* name;
        bool monitoring;
        void (*follow)(WatchCommand& command, int kind, Application::Device& device);
    };
    static constexpr int KIND_COUNT = 11;
    static const std::array<Kind, KIND_COUNT>& kinds();
    enum class Family { All, Balancing, Monitoring };
    static QString kindNames(Family family);

    // Prints values(signal's arguments) for every emission that --interval admits.
    template <class Sender, class... Args, class Values>
    void follow(int kind, Sender* sender, void (Sender::*signal)(Args...), Values values);
    bool admit(int kind);
    void print(int kind, const PropertyValues& values);

    QList<int> m_kinds;
    qint64 m_intervalMs = 0;
    qint64 m_count = 0;
    qint64 m_printed = 0;
    qint64 m_durationS = 0;
    QTimer m_duration;
    QElapsedTimer m_clock;
    // Per kind: when it was printed last (clock milliseconds), -1 before the first line.
    std::array<qint64, KIND_COUNT> m_lastPrinted{};
};

} // namespace quorix::Cli

#endif
