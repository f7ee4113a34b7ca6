// Peer program for the blocked-console test: configures logging from the given file, then logs as fast
// as a flooding unit would bring lines while a 10 ms timer measures how long the event loop stalls.
//   logtap_flood_peer <config file> <seconds>
// Writes "longest stall: <ms> ms" to stderr and exits without shutting logging down (the console may be
// blocked for good).
#include "logtap/Log4CxxPrintWrapper.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QTimer>

#include <log4cxx/logger.h>
#include <log4cxx/xml/domconfigurator.h>

#include <cstdio>
#include <unistd.h>

int main(int argc, char** argv) {
    QCoreApplication app(argc, argv);
    if (argc != 3)
        return 2;
    log4cxx::xml::DOMConfigurator::configure(argv[1]);
    const log4cxx::LoggerPtr logger = log4cxx::Logger::getLogger("quorix.Application.DeviceLogger");
    const int seconds = QByteArray(argv[2]).toInt();

    QElapsedTimer clock;
    clock.start();
    qint64 lastTick = 0;
    qint64 longestStall = 0;
    QTimer ticker;
    QObject::connect(&ticker, &QTimer::timeout, [&] {
        const qint64 now = clock.elapsed();
        longestStall = qMax(longestStall, now - lastTick);
        lastTick = now;
    });
    ticker.start(10);
    QTimer flood;
    int line = 0;
    QObject::connect(&flood, &QTimer::timeout, [&] {
        for (int i = 0; i < 100; ++i) {
            log4cxx::Log4CxxPrintWrapper::print(logger, log4cxx::Level::getInfo(),
                                                "device log (SIM1): [INFOM] line %d of a flooding unit",
                                                ++line);
        }
        if (clock.elapsed() >= seconds * 1000) {
            std::fprintf(stderr, "longest stall: %lld ms\n", static_cast<long long>(longestStall));
            std::fflush(stderr);
            ::_exit(0);
        }
    });
    flood.start(0);
    return app.exec();
}
