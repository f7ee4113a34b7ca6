/*
 * LogBudget counts lines across all limiters attached to it. LogRateLimiter admits up to its own
 * count per second, and it also takes one budget unit for every admitted line and for every
 * summary written when a new window opens. When lines are suppressed, the limiter keeps the logger
 * and level of the first suppressed line for its summary. flush() and the destructor report the
 * pending count without asking the budget.
 */
#include "logtap/LogRateLimiter.h"

#include "logtap/Log4CxxPrintWrapper.h"

namespace log4cxx::helpers {

// A non-positive rate becomes 1.
LogBudget::LogBudget(int linesPerSecond)
    : m_linesPerSecond(linesPerSecond > 0 ? linesPerSecond : 1) {}

void LogBudget::attach(std::initializer_list<LogRateLimiter*> limiters) {
    for (LogRateLimiter* limiter : limiters)
        limiter->setBudget(this);
}

bool LogBudget::take(Clock::time_point now) {
    // A window opens at the first call made at least one second after the previous window's start,
    // not on fixed second boundaries. For example, a call at 1.3 s after a window opened at 0.0 s
    // starts a new window at 1.3 s.
    if (!m_windowOpen || now - m_windowStart >= std::chrono::seconds(1)) {
        m_windowOpen = true;
        m_windowStart = now;
        m_taken = 0;
    }
    if (m_taken == m_linesPerSecond)
        return false;
    ++m_taken;
    return true;
}

LogRateLimiter::LogRateLimiter(const char* kind, int linesPerSecond, Summary summary)
    : m_kind(kind ? kind : "")
    , m_linesPerSecond(linesPerSecond > 0 ? linesPerSecond : 1)
    , m_summary(summary) {}

LogRateLimiter::~LogRateLimiter() {
    flush();
}

bool LogRateLimiter::admit(const LoggerPtr& logger, const LevelPtr& level, Clock::time_point now) {
    if (!Log4CxxPrintWrapper::isEnabled(logger, level))
        return false;
    if (!m_windowOpen || now - m_windowStart >= std::chrono::seconds(1)) {
        // a summary the shared budget has no room for waits for a later second
        if (m_suppressed > 0 && (!m_budget || m_budget->take(now)))
            flush();
        m_windowOpen = true;
        m_windowStart = now;
        m_linesInWindow = 0;
    }
    // The budget is asked only after the limiter's own limit allows the line, so a limiter that is
    // already full takes no budget units.
    if (m_linesInWindow < m_linesPerSecond && (!m_budget || m_budget->take(now))) {
        ++m_linesInWindow;
        return true;
    }
    // The summary uses the logger and level of the first suppressed line.
    if (m_suppressed == 0) {
        m_logger = logger;
        m_level = level;
    }
    ++m_suppressed;
    return false;
}

void LogRateLimiter::flush() {
    if (m_suppressed == 0)
        return;
    const int suppressed = m_suppressed;
    // The count is cleared before printing.
    m_suppressed = 0;
    if (m_summary == Summary::Kind)
        Log4CxxPrintWrapper::print(m_logger, m_level, "%d %s suppressed", suppressed, m_kind);
    else
        Log4CxxPrintWrapper::print(m_logger, m_level, "%d similar lines suppressed (%s)", suppressed, m_kind);
    m_logger = nullptr;
    m_level = nullptr;
}

} // namespace log4cxx::helpers
