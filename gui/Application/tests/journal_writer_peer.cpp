// Records numbered events into a journal until it is killed: 50 events every 2 ms, texts "event 1",
// "event 2" and so on. Prints "committed N" with the running total after each commit.
#include "journal/EventJournal.h"

#include <QCoreApplication>
#include <QTimer>

#include <cstdio>

using quorix::Application::EventJournal;
using quorix::Application::JournalEvent;

int main(int argc, char** argv) {
    QCoreApplication app(argc, argv);
    if (argc != 2) {
        std::fprintf(stderr, "usage: %s <journal file>\n", argv[0]);
        return 2;
    }
    EventJournal journal;
    if (!journal.open(QString::fromLocal8Bit(argv[1]))) {
        std::fprintf(stderr, "%s\n", qPrintable(journal.errorString()));
        return 1;
    }
    qint64 total = 0;
    QObject::connect(&journal, &EventJournal::committed, [&total](int rows) {
        total += rows;
        std::printf("committed %lld\n", static_cast<long long>(total));
        std::fflush(stdout);
    });
    int next = 1;
    QTimer timer;
    QObject::connect(&timer, &QTimer::timeout, [&] {
        for (int i = 0; i < 50; ++i) {
            JournalEvent event;
            event.unit = QStringLiteral("unit");
            event.text = QStringLiteral("event %1").arg(next++);
            journal.record(std::move(event));
        }
    });
    timer.start(2);
    return app.exec();
}
