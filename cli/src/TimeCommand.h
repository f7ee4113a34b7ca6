#ifndef CLI_TIMECOMMAND_H
#define CLI_TIMECOMMAND_H

#include "UnitCommand.h"

#include <QTimer>

namespace common_messages::general {
class CSystemTime;
}

namespace quorix::Cli {

// quorix time UNIT: reads the unit's clock, or sets it.
class TimeCommand : public UnitCommand {
    Q_OBJECT
public:
    static constexpr int ANSWER_TIMEOUT_MS = 5000;
    // How far the clock may read from the time set for the set to count.
    static constexpr qint64 SET_TOLERANCE_S = 2;

    using UnitCommand::UnitCommand;

    QString name() const override { return QStringLiteral("time"); }
    QString summary() const override;
    QString arguments() const override { return QStringLiteral("UNIT [--set now|TIME]"); }
    QString description() const override;
    QStringList examples() const override;
    QList<QCommandLineOption> options() const override;
    void start(const QStringList& positional, const QCommandLineParser& parser) override;

protected:
    void unitConnected() override;
    void stop() override;

private:
    enum class Phase { Reading, SetOnConnect, Setting };

    void onTime(const common_messages::general::CSystemTime& time);
    void afterReading();
    void print(qint64 unitSeconds);

    Phase m_phase = Phase::Reading;
    bool m_set = false;
    bool m_setNow = false;
    qint64 m_target = 0;
    qint64 m_firstReading = 0;
    qint64 m_reading = 0;
    bool m_setOnConnect = false;
    QTimer m_answerTimer;
};

} // namespace quorix::Cli

#endif
