/*
 * Implements the time subcommand as a phase machine driven by the device's time messages. start
 * validates --set and prepares a single-shot answer timer, and unitConnected checks the clock
 * service and listens for readings and refusals. onTime moves from reading, through an optional
 * wait for a set-on-connect reading, to setting. print reports the last reading against the PC
 * clock, and each wait restarts the same timer.
 */
#include "TimeCommand.h"

#include "ConnectedUnit.h"
#include "Output.h"

#include "QX5200Protocol/messages/general/CSystemTime.h"
#include "device/QX5200SystemTimeSynchronizer.h"

#include <QCommandLineParser>
#include <QDateTime>
#include <QJsonObject>
#include <QRegularExpression>

namespace quorix::Cli {

using Application::Device;
using Application::QX5200SystemTimeSynchronizer;

namespace {

// Whole seconds in UTC ISO 8601, such as 2030-01-01T07:00:00Z.
QString utcText(qint64 seconds) {
    return QDateTime::fromSecsSinceEpoch(seconds, Qt::UTC).toString(Qt::ISODate);
}

} // namespace

QString TimeCommand::summary() const {
    return QStringLiteral("Read or set a unit's clock");
}

QString TimeCommand::description() const {
    return QStringLiteral(
        "Connects to the unit, waits for its clock and prints the unit's time (UTC), the PC's time and the\n"
        "difference in seconds (unit minus PC). A clock that reads before 2018-08-01 is set to the PC's "
        "time\n"
        "by every client on connecting: then both readings are given (\"set on connect\"). --set sets the\n"
        "clock to the PC's time (now) or to TIME in ISO 8601 with \"Z\" or an offset; it succeeds when the\n"
        "unit then reads that time within 2 s. Exit 1 when the unit refuses or keeps its clock, 4 without\n"
        "an answer within 5 s, 5 for a bundle without the clock service (before 6.1.0).\n"
        "With --json: one object with unit, pc, differenceSeconds and setOnConnect (and unitBefore).");
}

QStringList TimeCommand::examples() const {
    return {QStringLiteral("quorix time SIM1"), QStringLiteral("quorix time 10.0.0.5 --set now"),
            QStringLiteral("quorix time SIM1 --set 2030-01-01T08:00:00+01:00")};
}

QList<QCommandLineOption> TimeCommand::options() const {
    return QList<QCommandLineOption>{{QStringLiteral("set"),
                                      QStringLiteral("Set the clock: now, or an ISO 8601 time with a zone."),
                                      QStringLiteral("now|TIME")}} +
           UnitCommand::options();
}

void TimeCommand::start(const QStringList& positional, const QCommandLineParser& parser) {
    if (!expectArguments(positional, {QStringLiteral("UNIT")}))
        return;
    m_set = parser.isSet(QStringLiteral("set"));
    if (m_set) {
        const QString text = parser.value(QStringLiteral("set"));
        // The ISO parser also accepts times without a zone, read as local time, and dates without
        // a time; the regex and the T check refuse both.
        static const QRegularExpression zone(QStringLiteral("(Z|[+-]\\d\\d(:?\\d\\d)?)$"));
        const QDateTime time = QDateTime::fromString(text, Qt::ISODate);
        m_setNow = text == QLatin1String("now");
        if (!m_setNow &&
            (!time.isValid() || !zone.match(text).hasMatch() || !text.contains(QLatin1Char('T')))) {
            usageError(QStringLiteral("--set takes now or an ISO 8601 time with Z or an offset, not '%1'")
                           .arg(text));
            return;
        }
        // The offset is honoured: 2030-01-01T08:00:00+01:00 gives the epoch seconds of 07:00 UTC.
        // With now, afterReading replaces the value.
        m_target = time.toSecsSinceEpoch();
    }
    m_answerTimer.setSingleShot(true);
    m_answerTimer.setInterval(ANSWER_TIMEOUT_MS);
    // Fires only if no reading stopped or restarted the timer in time, failing with NoAnswer.
    connect(&m_answerTimer, &QTimer::timeout, this, [this] {
        fail(
            NoAnswer,
            QStringLiteral("no time from %1 within %2 s").arg(unit()->label()).arg(ANSWER_TIMEOUT_MS / 1000));
    });
    openUnit(positional.constFirst(), parser);
}

void TimeCommand::unitConnected() {
    Device* device = unit()->device();
    // Checked before any listener is connected, so a unit without the service fails at once as not
    // possible.
    if (!device->hasClockService()) {
        fail(NotPossible, QStringLiteral("%1 has no clock service").arg(unit()->label()),
             QStringLiteral("bundle %1, the clock came with 6.1.0")
                 .arg(device->deviceInfo()->getBundleVersionString()));
        return;
    }
    // Every time message from the device, whatever the phase, goes through onTime.
    connect(device, &Device::systemTimeMessageRecevied, this, &TimeCommand::onTime);
    connect(device, &Device::systemTimeChangeRefused, this,
            [this] { fail(Failed, QStringLiteral("%1 refused to set its clock").arg(unit()->label())); });
    m_answerTimer.start();
}

void TimeCommand::stop() {
    m_answerTimer.stop();
    UnitCommand::stop();
}

void TimeCommand::onTime(const common_messages::general::CSystemTime& time) {
    const qint64 seconds = time.getSecondsSinceEpoche();
    switch (m_phase) {
    case Phase::Reading:
        m_firstReading = m_reading = seconds;
        // A reading below the plausibility threshold means the clock gets set on connect. The
        // first reading is kept, and the command waits afresh for the next one.
        if (seconds < QX5200SystemTimeSynchronizer::PLAUSIBLE_SYSTEM_TIME_THRESHOLD) {
            m_setOnConnect = true;
            m_phase = Phase::SetOnConnect;
            m_answerTimer.start();
            return;
        }
        afterReading();
        return;
    case Phase::SetOnConnect:
        m_reading = seconds;
        afterReading();
        return;
    case Phase::Setting:
        // The next reading must lie within SET_TOLERANCE_S of the target, on either side;
        // otherwise the unit kept its clock and the run fails.
        if (qAbs(seconds - m_target) > SET_TOLERANCE_S) {
            fail(Failed, QStringLiteral("%1 kept its clock").arg(unit()->label()),
                 QStringLiteral("it reads %1 after setting %2").arg(utcText(seconds), utcText(m_target)));
            return;
        }
        print(seconds);
        return;
    }
}

void TimeCommand::afterReading() {
    if (!m_set) {
        print(m_reading);
        return;
    }
    // With now, the target is taken here rather than in start, so the wait for connection and
    // reading does not leave it behind.
    if (m_setNow)
        m_target = QDateTime::currentSecsSinceEpoch();
    common_messages::general::CSystemTime time;
    time.setSecondsSinceEpoche(m_target);
    // A false result fails at once; only a success moves on to wait for the confirming reading.
    if (!unit()->device()->changeSystemTime(time)) {
        fail(Failed, QStringLiteral("the clock of %1 cannot be set now").arg(unit()->label()),
             QStringLiteral("the device is busy with its clock"));
        return;
    }
    m_phase = Phase::Setting;
    m_answerTimer.start();
}

void TimeCommand::print(qint64 unitSeconds) {
    m_answerTimer.stop();
    // The difference is unit minus PC: a unit reading 10:00:05 against a PC at 10:00:00 gives 5,
    // and a slow unit gives a negative number.
    const qint64 pc = QDateTime::currentSecsSinceEpoch();
    if (globalOptions().json) {
        QJsonObject object{
            {QStringLiteral("unit"), utcText(unitSeconds)},
            {QStringLiteral("pc"), utcText(pc)},
            {QStringLiteral("differenceSeconds"), unitSeconds - pc},
            {QStringLiteral("setOnConnect"), m_setOnConnect},
        };
        // unitBefore appears only when the clock was set on connect, and it holds that first,
        // implausible reading.
        if (m_setOnConnect)
            object.insert(QStringLiteral("unitBefore"), utcText(m_firstReading));
        output().jsonLine(object);
    } else {
        output().line(QStringLiteral("unit        %1").arg(utcText(unitSeconds)));
        output().line(QStringLiteral("pc          %1").arg(utcText(pc)));
        output().line(QStringLiteral("difference  %1 s").arg(unitSeconds - pc));
        if (m_setOnConnect)
            output().line(
                QStringLiteral("set on connect: the unit read %1 before").arg(utcText(m_firstReading)));
    }
    // Reached after reading and after setting alike, and each ends the run as a success.
    finish(Success);
}

} // namespace quorix::Cli
