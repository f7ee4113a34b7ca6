/*
 * Tests LogRateLimiter and LogBudget by passing explicit time points, so the windows are set by
 * the test and not by the clock. The checks are that every line is either logged or counted in a
 * summary, that disabled levels are ignored, that a new second reports its summary before its
 * first line, and that a shared budget caps lines and summaries together.
 */
#include "logtap/Log4CxxPrintWrapper.h"
#include "logtap/LogRateLimiter.h"
#include "testsupport/MemoryAppender.h"

#include <QTest>

#include <regex>

using log4cxx::Level;
using log4cxx::helpers::LogRateLimiter;
using namespace std::chrono_literals;
// Declared as a metatype so the enum can be used as a QTest column.
Q_DECLARE_METATYPE(LogRateLimiter::Summary)

class tst_LogRateLimiter : public QObject {
    Q_OBJECT

private Q_SLOTS:
    // init runs before each test function and replaces m_log, at Info level.
    void init() { m_log = quorix::testsupport::configureQuietLogging(Level::getInfo()); }

    // Lines arriving at a steady rate; every line either passes or is counted in a summary.
    void floodIsCutAndCounted_data() {
        QTest::addColumn<int>("lines");
        QTest::addColumn<int>("perSecond");
        QTest::addColumn<int>("expectedPassed");
        QTest::newRow("below the limit") << 7 << 10 << 7;
        QTest::newRow("exactly the limit") << 10 << 10 << 10;
        // All 100000 lines fall within one second at steps of 10 µs, so only the default 10 pass.
        // The destructor reports the other 99990 in one summary.
        QTest::newRow("flood within one second") << 100000 << 100000 << 10;
        // Steps of 100 µs spread the lines over 3 seconds, giving 3 windows of 10 lines each.
        QTest::newRow("flood over three seconds") << 30000 << 10000 << 30;
    }

    void floodIsCutAndCounted() {
        QFETCH(int, lines);
        QFETCH(int, perSecond);
        QFETCH(int, expectedPassed);
        const auto start = LogRateLimiter::Clock::time_point() + 1h;
        // One second divided by the rate; for example, 10000 per second gives a step of 100 µs.
        const auto step = std::chrono::nanoseconds(1s) / perSecond;
        int passed = 0;
        {
            LogRateLimiter limiter("test line");
            for (int i = 0; i < lines; ++i) {
                if (limiter.admit(logger(), Level::getWarn(), start + i * step)) {
                    ++passed;
                    log4cxx::Log4CxxPrintWrapper::print(logger(), Level::getWarn(), "line %d", i);
                }
            }
        }
        QCOMPARE(passed, expectedPassed);
        int reported = 0;
        int summaries = 0;
        const std::regex summary(R"((\d+) similar lines suppressed \(test line\))");
        for (const auto& event : m_log->events()) {
            std::smatch match;
            if (std::regex_match(event.message, match, summary)) {
                QCOMPARE(event.level, std::string("WARN"));
                reported += std::stoi(match[1]);
                ++summaries;
            }
        }
        QCOMPARE(reported, lines - passed);
        // At most one summary per window, plus the one from the destructor.
        QVERIFY2(summaries <= lines / perSecond + 1, m_log->dump().c_str());
        // Every event is either an admitted line or a summary.
        QCOMPARE(int(m_log->events().size()), passed + summaries);
    }

    void disabledLevelIsNeitherLoggedNorCounted() {
        LogRateLimiter limiter("quiet");
        for (int i = 0; i < 100; ++i)
            QVERIFY(!limiter.admit(logger(), Level::getDebug()));
        QCOMPARE(limiter.pendingSuppressed(), 0);
        QVERIFY(limiter.admit(logger(), Level::getWarn()));
    }

    void nextSecondReportsBeforeItsFirstLine_data() {
        QTest::addColumn<LogRateLimiter::Summary>("summary");
        QTest::addColumn<QString>("line");
        QTest::newRow("similar lines")
            << LogRateLimiter::Summary::SimilarLines << QStringLiteral("3 similar lines suppressed (kind)");
        QTest::newRow("kind") << LogRateLimiter::Summary::Kind << QStringLiteral("3 kind suppressed");
    }

    void nextSecondReportsBeforeItsFirstLine() {
        QFETCH(LogRateLimiter::Summary, summary);
        QFETCH(QString, line);
        const auto start = LogRateLimiter::Clock::time_point() + 1h;
        LogRateLimiter limiter("kind", 2, summary);
        // With a limit of 2 and five calls at one instant, 2 are admitted and 3 are counted. The
        // test logs nothing for the admitted calls, so the log stays empty.
        for (int i = 0; i < 5; ++i)
            limiter.admit(logger(), Level::getError(), start);
        QCOMPARE(limiter.pendingSuppressed(), 3);
        QVERIFY(m_log->events().empty());
        // One second later a new window opens, and "3 …" is written at ERROR before this line is
        // admitted.
        QVERIFY(limiter.admit(logger(), Level::getError(), start + 1s));
        QVERIFY2(m_log->count("ERROR", "test", line.toStdString()) == 1, m_log->dump().c_str());
        QCOMPARE(limiter.pendingSuppressed(), 0);
        // With nothing pending, flush adds nothing.
        limiter.flush();
        QCOMPARE(int(m_log->events().size()), 1);
    }

    // Two kinds flooding over three seconds on a budget of 5 lines a second: each second gets at most 5
    // lines, summaries included, and every line is logged or counted.
    void sharedBudgetBoundsAllKinds() {
        const auto start = LogRateLimiter::Clock::time_point() + 1h;
        log4cxx::helpers::LogBudget budget(5);
        int passed = 0;
        {
            LogRateLimiter first("first");
            LogRateLimiter second("second");
            budget.attach({&first, &second});
            for (int i = 0; i < 3000; ++i) {
                LogRateLimiter& limiter = i % 2 ? second : first;
                if (limiter.admit(logger(), Level::getWarn(), start + i * 1ms)) {
                    ++passed;
                    log4cxx::Log4CxxPrintWrapper::print(logger(), Level::getWarn(), "line %d", i);
                }
            }
            // 5 lines in the first second, then 2 summaries and 3 lines in each
            QCOMPARE(passed, 11);
            QCOMPARE(int(m_log->events().size()), 15);
        }
        int reported = 0;
        const std::regex summary(R"((\d+) similar lines suppressed \((first|second)\))");
        for (const auto& event : m_log->events()) {
            std::smatch match;
            if (std::regex_match(event.message, match, summary))
                reported += std::stoi(match[1]);
        }
        // This runs after the scope ends, so the destructors' last two summaries are included in
        // the sum.
        QCOMPARE(reported, 3000 - passed);
    }

private:
    // The logger is named "test", which matches the count() lookup in
    // nextSecondReportsBeforeItsFirstLine.
    static log4cxx::LoggerPtr logger() { return log4cxx::Logger::getLogger("test"); }

    quorix::testsupport::MemoryAppenderPtr m_log;
};

QTEST_GUILESS_MAIN(tst_LogRateLimiter)
#include "tst_logratelimiter.moc"
