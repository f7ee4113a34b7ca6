#ifndef APPLICATION_DEVICE_KEEPALIVECLOCK_H
#define APPLICATION_DEVICE_KEEPALIVECLOCK_H

#include "application/application_export.h"

#include <QObject>
#include <QTimer>

#include <vector>

namespace quorix::Application {

class KeepAliveHandler;

// The one timer behind all started keep-alive handlers of a thread with the same interval: it ticks once
// per interval and sweeps them, so the event loop wakes once per interval whatever the number of units.
// Joining and leaving cost O(1). Handlers may start, stop or delete handlers, themselves included, from
// the signals they emit during a sweep: a handler that leaves during the sweep leaves a hole that is
// skipped and closed after it; one that joins during the sweep is not ticked before the next one.
class APPLICATION_EXPORT KeepAliveClock : public QObject {
    Q_OBJECT

public:
    ~KeepAliveClock() override;

    // The clock of this thread for the interval; made on first use, kept for the thread's life.
    static KeepAliveClock* forInterval(int milliseconds);
    // Null when this thread has none for the interval.
    static KeepAliveClock* find(int milliseconds);

    int interval() const { return m_timer.interval(); }
    // Ticking: at least one handler has joined.
    bool isActive() const { return m_timer.isActive(); }
    int handlerCount() const { return int(m_handlers.size()) - m_holes; }

    void join(KeepAliveHandler* handler);
    void leave(KeepAliveHandler* handler);

private Q_SLOTS:
    void sweep();

private:
    explicit KeepAliveClock(int milliseconds);
    void closeHoles();

    QTimer m_timer;
    // Index i holds the handler whose clock index is i; null for a handler that left during a sweep.
    std::vector<KeepAliveHandler*> m_handlers;
    int m_holes = 0;
    int m_sweeping = 0;
};

} // namespace quorix::Application

#endif
