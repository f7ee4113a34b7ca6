#ifndef UNITSIM_RUNERROR_H
#define UNITSIM_RUNERROR_H

#include <QString>
#include <QStringList>

namespace auto_balancing {
class FinalizeReasonStat;
}

namespace quorix::Simulator {

// Why an automatic balancing run ends in ERROR when a test or a stdin command makes it fail.
enum class RunError {
    SensorFailure,
    SpeedFailure,
    HeadFailure,
    StrategyFailure,
    SensorOverdrive,
    OutOfLock,
};

// "sensor-failure", "speed-failure", ...
QStringList runErrorNames();
// False (and error unchanged) for an unknown name.
bool runErrorFromName(const QString& name, RunError* error);
// Marks the error for plane 0 or 1 in a run's finalize reason.
void markRunError(RunError error, int plane, auto_balancing::FinalizeReasonStat& reason);

} // namespace quorix::Simulator

#endif
