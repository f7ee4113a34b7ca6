#ifndef UNITSIM_SYSTEMTIMEMODEL_H
#define UNITSIM_SYSTEMTIMEMODEL_H

#include "unitsim/UnitFunction.h"

#include <QElapsedTimer>

namespace quorix::Simulator {

class FailureInjector;

// The unit's clock: runs from a configurable start, is read by a request, set by a command (answered
// with the new time) and can be indicated on demand. It is unit state and survives reconnections.
// Under refuse-clock a set command gets an error response, under ignore-clock a success answer with the
// unchanged time.
class SystemTimeModel : public UnitFunction {
public:
    SystemTimeModel(qint64 startSecondsSinceEpoch, const FailureInjector& failures, UnitChannel& channel);

    bool handles(quint16 subType) const override;
    void handle(const IncomingMessage& message, ClientSession& session) override;

    qint64 currentSeconds() const;
    void setClock(qint64 secondsSinceEpoch);
    // A stopped clock keeps its time, so that a test can put it right before a boundary.
    void setRunning(bool running);
    bool isRunning() const { return m_running; }
    // An unsolicited indication with the current time to all clients.
    void sendIndication();

private:
    const FailureInjector& m_failures;
    qint64 m_startSeconds = 0;
    QElapsedTimer m_sinceStart;
    bool m_running = true;
};

} // namespace quorix::Simulator

#endif
