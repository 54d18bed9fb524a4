#pragma once
// Memory that runs out at a chosen allocation: the window tests' global
// operator new counts the allocations made on the armed thread and throws
// std::bad_alloc at the chosen one, as an allocation that finds no memory
// does; the ones after it succeed again (what the unwinding gave back).

namespace uitest {

// From now on the allocations on this thread are counted from 0; the one
// numbered `nth` fails (none when `nth` < 0: they are only counted).
void ArmAllocations(long nth);
void DisarmAllocations();
long AllocationsCounted();  // since armed
bool AllocationFailed();    // the armed one failed

}  // namespace uitest
