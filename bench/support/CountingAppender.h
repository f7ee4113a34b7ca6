#ifndef QUORIX_BENCH_COUNTINGAPPENDER_H
#define QUORIX_BENCH_COUNTINGAPPENDER_H

#include <log4cxx/appenderskeleton.h>
#include <log4cxx/spi/loggingevent.h>

#include <cstddef>

namespace quorix::bench {

// Takes every event the enabled levels let through, and only counts it.
class CountingAppender : public log4cxx::AppenderSkeleton {
public:
    void close() override {}
    bool requiresLayout() const override { return false; }
    size_t events() const { return m_events; }

protected:
    void append(const log4cxx::spi::LoggingEventPtr&, log4cxx::helpers::Pool&) override { ++m_events; }

private:
    size_t m_events = 0;
};

} // namespace quorix::bench

#endif
