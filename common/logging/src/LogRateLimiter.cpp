#include "logtap/LogRateLimiter.h"

#include "logtap/Log4CxxPrintWrapper.h"

namespace log4cxx::helpers {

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
    if (m_linesInWindow == 0 || now - m_windowStart >= std::chrono::seconds(1)) {
        flush();
        m_windowStart = now;
        m_linesInWindow = 0;
    }
    if (m_linesInWindow < m_linesPerSecond) {
        ++m_linesInWindow;
        return true;
    }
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
    m_suppressed = 0;
    if (m_summary == Summary::Kind)
        Log4CxxPrintWrapper::print(m_logger, m_level, "%d %s suppressed", suppressed, m_kind);
    else
        Log4CxxPrintWrapper::print(m_logger, m_level, "%d similar lines suppressed (%s)", suppressed, m_kind);
    m_logger = nullptr;
    m_level = nullptr;
}

} // namespace log4cxx::helpers
