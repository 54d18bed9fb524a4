/*
 * Replaces the program's global operator new and delete with ones over malloc and free that can be
 * made to fail on demand. The forms of new defined here all end in Allocate, which tests the
 * counted failure first, then the size threshold, and only then asks malloc. The settings and
 * counters are thread-local, so arm, allocate and read the results on the same thread.
 */
#include "support/failing_allocations.h"

#include <cstdint>
#include <cstdlib>
#include <new>

namespace {

// Allocations of this size or more fail on this thread.
thread_local std::size_t t_refusedFrom = SIZE_MAX;
thread_local std::size_t t_refused = 0;
thread_local std::size_t t_firstRefusedSize = 0;
// The allocations counted on the armed thread, and the one that fails.
thread_local bool t_armed = false;
thread_local long t_count = 0;
thread_local long t_nth = -1;
thread_local bool t_failed = false;

void* Allocate(std::size_t size)
{
    // The count moves only while armed, and the old value is compared: with t_nth 2 the third
    // allocation throws, leaves t_count at 3, and later ones no longer match. A negative t_nth
    // never matches a count rising from 0.
    if (t_armed && t_count++ == t_nth) {
        t_failed = true;
        throw std::bad_alloc();
    }
    if (size >= t_refusedFrom) {
        if (t_refused++ == 0)
            t_firstRefusedSize = size;
        throw std::bad_alloc();
    }
    // malloc(0) may return null, which would pass for exhausted memory here, so an empty request
    // takes one byte.
    void* memory = std::malloc(size == 0 ? 1 : size);
    if (!memory)
        throw std::bad_alloc();
    return memory;
}

void* AllocateOrNull(std::size_t size) noexcept
{
    // An exception leaving a noexcept function would end the program, so it becomes null here.
    try {
        return Allocate(size);
    } catch (const std::bad_alloc&) {
        return nullptr;
    }
}

}  // namespace

FailingAllocations::FailingAllocations(std::size_t bytes)
{
    // The threshold belongs to the thread, not the object: a second instance replaces it, and the
    // first destructor to run lifts it.
    t_refusedFrom = bytes;
    t_refused = 0;
    t_firstRefusedSize = 0;
}

FailingAllocations::~FailingAllocations()
{
    t_refusedFrom = SIZE_MAX;
}

std::size_t FailingAllocations::Refused() const
{
    return t_refused;
}

std::size_t FailingAllocations::FirstRefusedSize() const
{
    return t_firstRefusedSize;
}

namespace uitest {

void ArmAllocations(long nth)
{
    t_count = 0;
    t_nth = nth;
    t_failed = false;
    t_armed = true;
}

void DisarmAllocations()
{
    // The count and the failure flag stay readable until the next ArmAllocations.
    t_armed = false;
}

long AllocationsCounted()
{
    return t_count;
}

bool AllocationFailed()
{
    return t_failed;
}

}  // namespace uitest

// Every form the libraries call, so that what one allocates another frees
// (the sanitizers' build checks that pairs match).
void* operator new(std::size_t size)
{
    return Allocate(size);
}

void* operator new[](std::size_t size)
{
    return Allocate(size);
}

void* operator new(std::size_t size, const std::nothrow_t&) noexcept
{
    return AllocateOrNull(size);
}

void* operator new[](std::size_t size, const std::nothrow_t&) noexcept
{
    return AllocateOrNull(size);
}

void operator delete(void* memory) noexcept
{
    std::free(memory);
}

void operator delete[](void* memory) noexcept
{
    std::free(memory);
}

void operator delete(void* memory, std::size_t) noexcept
{
    std::free(memory);
}

void operator delete[](void* memory, std::size_t) noexcept
{
    std::free(memory);
}

void operator delete(void* memory, const std::nothrow_t&) noexcept
{
    std::free(memory);
}

void operator delete[](void* memory, const std::nothrow_t&) noexcept
{
    std::free(memory);
}
