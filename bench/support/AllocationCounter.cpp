/*
 * Counts calls to malloc, calloc and realloc by defining those three functions over glibc's
 * internal entry points, so every allocation in the process passes through count(). start() zeroes
 * the count and turns counting on, and stop() turns it off and returns the total. Under
 * AddressSanitizer none of this is compiled: available() returns false and stop() returns 0.
 */
#include "AllocationCounter.h"

#include <atomic>

#if defined(__SANITIZE_ADDRESS__)

bool AllocationCounter::available() {
    return false;
}

void AllocationCounter::start() {}

size_t AllocationCounter::stop() {
    return 0;
}

#else

namespace {

std::atomic<bool> g_counting{false};
std::atomic<size_t> g_allocations{0};

// Relaxed ordering is enough because the counter publishes no other data. An allocation that races
// with start() or stop() on another thread may or may not be counted.
void count() {
    if (g_counting.load(std::memory_order_relaxed))
        g_allocations.fetch_add(1, std::memory_order_relaxed);
}

} // namespace

// glibc's own entry points; defining malloc and friends here routes every allocation of the process,
// Qt's and the C++ runtime's included, through the counter.
extern "C" {
void* __libc_malloc(size_t size) noexcept;
void* __libc_calloc(size_t count, size_t size) noexcept;
void* __libc_realloc(void* pointer, size_t size) noexcept;

// free is not defined here, so releases are never counted; only the three allocating calls are.
void* malloc(size_t size) noexcept {
    count();
    return __libc_malloc(size);
}

void* calloc(size_t number, size_t size) noexcept {
    count();
    return __libc_calloc(number, size);
}

void* realloc(void* pointer, size_t size) noexcept {
    count();
    return __libc_realloc(pointer, size);
}
}

bool AllocationCounter::available() {
    return true;
}

void AllocationCounter::start() {
    // The count is zeroed before the flag is set, so a total left over from an earlier run never
    // leaks into this one.
    g_allocations.store(0, std::memory_order_relaxed);
    g_counting.store(true, std::memory_order_relaxed);
}

size_t AllocationCounter::stop() {
    g_counting.store(false, std::memory_order_relaxed);
    return g_allocations.load(std::memory_order_relaxed);
}

#endif
