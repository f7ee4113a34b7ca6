#ifndef APPLICATION_TESTS_DISPATCHERTESTMAIN_H
#define APPLICATION_TESTS_DISPATCHERTESTMAIN_H

#include "core/EpollEventDispatcher.h"

#include <QCoreApplication>
#include <QTest>

#include <cstdio>

// QTEST_GUILESS_MAIN, on the epoll event dispatcher when QUORIX_TEST_EVENT_DISPATCHER is "epoll". A
// dispatcher that cannot be made fails the run rather than leaving it to Qt's.
#define QUORIX_TEST_GUILESS_MAIN(TestObject)                                                                 \
    int main(int argc, char* argv[]) {                                                                       \
        if (qgetenv("QUORIX_TEST_EVENT_DISPATCHER") == "epoll") {                                            \
            auto* dispatcher = new quorix::Application::EpollEventDispatcher;                                \
            if (!dispatcher->isValid()) {                                                                    \
                std::fprintf(stderr, "%s\n", qPrintable(dispatcher->errorString()));                         \
                return 1;                                                                                    \
            }                                                                                                \
            QCoreApplication::setEventDispatcher(dispatcher);                                                \
        }                                                                                                    \
        QCoreApplication app(argc, argv);                                                                    \
        TestObject tc;                                                                                       \
        QTEST_SET_MAIN_SOURCE_PATH                                                                           \
        return QTest::qExec(&tc, argc, argv);                                                                \
    }

#endif
