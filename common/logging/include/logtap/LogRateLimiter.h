#ifndef LOGTAP_LOGRATELIMITER_H
#define LOGTAP_LOGRATELIMITER_H

#include "logtap/Log4CxxPrintWrapper.h"
#include "logtap/logtap_export.h"

#include <log4cxx/level.h>
#include <log4cxx/logger.h>

#include <chrono>
#include <initializer_list>

namespace log4cxx::helpers {

class LogRateLimiter;

// Lines per second that several limiters share, e.g. all the kinds of line one peer can trigger: a line
// passes its limiter only while the shared budget of the second lasts, and so do the summary lines.
// Not thread-safe: one per owner.
class LOGTAP_EXPORT LogBudget {
public:
    using Clock = std::chrono::steady_clock;

    explicit LogBudget(int linesPerSecond);
    LogBudget(const LogBudget&) = delete;
    LogBudget& operator=(const LogBudget&) = delete;

    // Makes the limiters draw on this budget.
    void attach(std::initializer_list<LogRateLimiter*> limiters);
    // True when one more line fits into the second of now.
    bool take(Clock::time_point now);

private:
    int m_linesPerSecond;
    Clock::time_point m_windowStart;
    bool m_windowOpen = false;
    int m_taken = 0;
};

// Keeps one kind of log line that outside input can trigger from flooding the log: the first lines of
// each second pass, further ones are counted, and the count is reported in one line
// "%d similar lines suppressed (<kind>)" at the level of the suppressed lines once the second is over
// (at the next line of the kind), on flush() and on destruction. Not thread-safe: one per owner.
class LOGTAP_EXPORT LogRateLimiter {
public:
    using Clock = std::chrono::steady_clock;
    static constexpr int DEFAULT_LINES_PER_SECOND = 10;

    // The summary line: "%d similar lines suppressed (<kind>)" or "%d <kind> suppressed".
    enum class Summary { SimilarLines, Kind };

    // kind must outlive the limiter (a literal).
    explicit LogRateLimiter(const char* kind, int linesPerSecond = DEFAULT_LINES_PER_SECOND,
                            Summary summary = Summary::SimilarLines);
    ~LogRateLimiter();
    LogRateLimiter(const LogRateLimiter&) = delete;
    LogRateLimiter& operator=(const LogRateLimiter&) = delete;

    // True when the caller should log its line now; false when the level is off or the line is counted.
    bool admit(const LoggerPtr& logger, const LevelPtr& level) {
        // A disabled level costs no clock reading.
        return Log4CxxPrintWrapper::isEnabled(logger, level) && admit(logger, level, Clock::now());
    }
    bool admit(const LoggerPtr& logger, const LevelPtr& level, Clock::time_point now);
    // Reports the lines suppressed so far, if any, whatever the budget.
    void flush();
    // Null: no shared budget.
    void setBudget(LogBudget* budget) { m_budget = budget; }

    const char* kind() const { return m_kind; }
    // Lines suppressed and not yet reported.
    int pendingSuppressed() const { return m_suppressed; }

private:
    const char* m_kind;
    int m_linesPerSecond;
    Summary m_summary;
    LogBudget* m_budget = nullptr;
    Clock::time_point m_windowStart;
    bool m_windowOpen = false;
    int m_linesInWindow = 0;
    int m_suppressed = 0;
    LoggerPtr m_logger;
    LevelPtr m_level;
};

} // namespace log4cxx::helpers

#endif
