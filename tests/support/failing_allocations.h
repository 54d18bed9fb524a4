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
