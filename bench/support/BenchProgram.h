#ifndef QUORIX_BENCH_BENCHPROGRAM_H
#define QUORIX_BENCH_BENCHPROGRAM_H

#include <QString>

// What the plain (non-Google-Benchmark) benchmark programs share.
namespace quorix::bench {

// Warnings and worse on stderr: a unit that loses its link shows up there.
void logWarningsToStderr();
// Runs the event loop for milliseconds.
void runEventLoopFor(int milliseconds);
// "<program>: <reason>" on stderr, then exit with failure.
[[noreturn]] void failProgram(const char* program, const QString& reason);

} // namespace quorix::bench

#endif
