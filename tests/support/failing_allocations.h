#pragma once
// Memory that runs out on purpose: while a FailingAllocations lives, every
// operator new of at least `bytes` on its thread throws std::bad_alloc (the
// nothrow forms return null), as when the system has no more to give. The
// test programs take operator new and delete from failing_allocations.cpp:
// the C library's malloc and free, with this check before.

#include <cstddef>

class FailingAllocations {
public:
    explicit FailingAllocations(std::size_t bytes);
    ~FailingAllocations();
    FailingAllocations(const FailingAllocations&) = delete;
    FailingAllocations& operator=(const FailingAllocations&) = delete;

    // The allocations refused so far, and the size of the first.
    std::size_t Refused() const;
    std::size_t FirstRefusedSize() const;
};

// Memory that runs out at a chosen allocation: the allocations made on the
// armed thread are counted, and the one numbered `nth` throws
// std::bad_alloc; the ones after it succeed again (what the unwinding gave
// back).
namespace uitest {

// From now on the allocations on this thread are counted from 0; the one
// numbered `nth` fails (none when `nth` < 0: they are only counted).
void ArmAllocations(long nth);
void DisarmAllocations();
long AllocationsCounted();  // since armed
bool AllocationFailed();    // the armed one failed

}  // namespace uitest
