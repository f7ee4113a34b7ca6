#ifndef QUORIX_BENCH_COUNTINGAPPENDER_H
#define QUORIX_BENCH_COUNTINGAPPENDER_H

#include <log4cxx/appenderskeleton.h>
#include <log4cxx/logger.h>
#include <log4cxx/spi/loggingevent.h>

#include <cstddef>
#include <memory>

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

// The application's shipped configuration, INFO and above, with one counting appender on the root logger:
// what a benchmark's stream logs shows as events().
inline const std::shared_ptr<CountingAppender>& shippedLoggingCounter() {
    static const auto instance = [] {
        auto appender = std::make_shared<CountingAppender>();
        const log4cxx::LoggerPtr root = log4cxx::Logger::getRootLogger();
        root->setLevel(log4cxx::Level::getInfo());
        root->addAppender(appender);
        return appender;
    }();
    return instance;
}

} // namespace quorix::bench

#endif
