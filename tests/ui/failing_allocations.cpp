/*
 * Replaces the program's global new and delete: both forms of new go through one malloc-based
 * function, which throws on demand while armed, and every delete here frees with std::free to
 * match.
 */
#include "ui/failing_allocations.h"

#include <atomic>
#include <cstddef>
#include <cstdlib>
#include <new>
#include <thread>

namespace {

std::atomic<bool> g_armed{false};
std::atomic<long> g_count{0};
std::atomic<long> g_nth{-1};
std::atomic<bool> g_failed{false};
std::thread::id g_thread;

void* Allocate(std::size_t size)
{
    if (g_armed.load(std::memory_order_relaxed) && std::this_thread::get_id() == g_thread) {
        // The count goes up even on the failing call, so with nth 2 the third allocation throws
        // and the fourth no longer matches.
        if (g_count++ == g_nth) {
            g_failed = true;
            throw std::bad_alloc();
        }
    }
    // malloc(0) may return null, which would pass for exhausted memory, so an empty request takes
    // one byte.
    if (void* p = std::malloc(size ? size : 1))
        return p;
    throw std::bad_alloc();
}

}  // namespace

void* operator new(std::size_t size)
{
    return Allocate(size);
}

void* operator new[](std::size_t size)
{
    return Allocate(size);
}

void operator delete(void* p) noexcept
{
    std::free(p);
}

void operator delete[](void* p) noexcept
{
    std::free(p);
}

void operator delete(void* p, std::size_t) noexcept
{
    std::free(p);
}

void operator delete[](void* p, std::size_t) noexcept
{
    std::free(p);
}

namespace uitest {

void ArmAllocations(long nth)
{
    g_armed = false;
    g_thread = std::this_thread::get_id();
    g_count = 0;
    g_nth = nth;
    g_failed = false;
    g_armed = true;
}

void DisarmAllocations()
{
    // The count and the failure flag stay readable until the next arming.
    g_armed = false;
}

long AllocationsCounted()
{
    return g_count;
}

bool AllocationFailed()
{
    return g_failed;
}

}  // namespace uitest
