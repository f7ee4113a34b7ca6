#ifndef BENCH_SUPPORT_PROCESSUSAGE_H
#define BENCH_SUPPORT_PROCESSUSAGE_H

#include <QtGlobal>

// CPU time and resident memory of a process, read from /proc.
struct ProcessUsage {
    double cpuSeconds = 0; // user and system
    qint64 residentBytes = 0;
    // Resident and not backed by a file: heap, stacks, anonymous mappings.
    qint64 anonymousBytes = 0;

    // This process, or another one by id; zeros when it cannot be read.
    static ProcessUsage of(qint64 processId = 0);
};

#endif
