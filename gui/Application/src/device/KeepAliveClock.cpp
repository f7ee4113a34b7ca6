/*
 * Keeps one shared precise timer per interval and thread, plus a vector of joined handlers in
 * which each handler stores its own slot index. join() appends a handler and starts the timer.
 * Outside a sweep, leave() moves the last handler into the freed slot; during a sweep it leaves a
 * null hole instead. sweep() ticks the handlers present when it began and compacts the holes when
 * the outermost sweep ends. The timer stops whenever the list becomes empty.
 */
#include "device/KeepAliveClock.h"

#include "device/KeepAliveHandler.h"

#include <algorithm>
#include <memory>

namespace quorix::Application {

namespace {

// This thread's clocks, one per interval in use; usually one.
thread_local std::vector<std::unique_ptr<KeepAliveClock>> clocks;

} // namespace

KeepAliveClock::KeepAliveClock(int milliseconds)
    : m_timer(this) {
    // Never early: a tick marks the end of a full interval.
    m_timer.setTimerType(Qt::PreciseTimer);
    m_timer.setInterval(milliseconds);
    connect(&m_timer, &QTimer::timeout, this, &KeepAliveClock::sweep);
}

// Clocks live until the thread exits; any handler still joined then loses its clock pointer, so
// its own destructor does not call leave() on a freed clock.
KeepAliveClock::~KeepAliveClock() {
    for (KeepAliveHandler* handler : m_handlers) {
        if (handler)
            handler->m_clock = nullptr;
    }
}

KeepAliveClock* KeepAliveClock::find(int milliseconds) {
    const auto found = std::find_if(clocks.cbegin(), clocks.cend(), [milliseconds](const auto& clock) {
        return clock->interval() == milliseconds;
    });
    return found == clocks.cend() ? nullptr : found->get();
}

KeepAliveClock* KeepAliveClock::forInterval(int milliseconds) {
    if (KeepAliveClock* clock = find(milliseconds))
        return clock;
    // The clock is owned by the thread_local vector, so each thread's clocks are destroyed when
    // that thread exits.
    clocks.push_back(std::unique_ptr<KeepAliveClock>(new KeepAliveClock(milliseconds)));
    return clocks.back().get();
}

void KeepAliveClock::join(KeepAliveHandler* handler) {
    handler->m_clock = this;
    // The stored slot index lets leave() find the handler without searching.
    handler->m_clockIndex = m_handlers.size();
    m_handlers.push_back(handler);
    if (!m_timer.isActive())
        m_timer.start();
}

void KeepAliveClock::leave(KeepAliveHandler* handler) {
    const std::size_t index = handler->m_clockIndex;
    handler->m_clock = nullptr;
    if (m_sweeping) {
        // The sweep walks the indexes: nothing may move under it.
        m_handlers[index] = nullptr;
        ++m_holes;
        return;
    }
    // Swap-remove: with [A,B,C], leaving A gives [C,B] with C's index set to 0. A leaver that is
    // itself last is written onto its own slot and then popped.
    KeepAliveHandler* last = m_handlers.back();
    m_handlers[index] = last;
    last->m_clockIndex = index;
    m_handlers.pop_back();
    if (m_handlers.empty())
        m_timer.stop();
}

void KeepAliveClock::sweep() {
    ++m_sweeping;
    // Handlers that join during the sweep are appended behind the end.
    const std::size_t end = m_handlers.size();
    for (std::size_t index = 0; index < end; ++index) {
        if (KeepAliveHandler* handler = m_handlers[index])
            handler->onTimeout();
    }
    // The counter lets only the sweep that brings it back to zero compact the holes.
    if (--m_sweeping == 0 && m_holes > 0)
        closeHoles();
}

// Stable compaction keeps the order of the remaining handlers and rewrites each index: [A,null,C]
// becomes [A,C] with C at index 1.
void KeepAliveClock::closeHoles() {
    std::size_t kept = 0;
    for (KeepAliveHandler* handler : m_handlers) {
        if (!handler)
            continue;
        handler->m_clockIndex = kept;
        m_handlers[kept++] = handler;
    }
    m_handlers.resize(kept);
    m_holes = 0;
    if (m_handlers.empty())
        m_timer.stop();
}

} // namespace quorix::Application
