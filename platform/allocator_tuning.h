#pragma once
// How the process's allocator treats memory it gets back. Call once at the very start of main, before
// any thread starts.
//
// Refreshing a 100,000-line list frees one list of some 100 MB and builds the next of the same size.
// glibc would give the freed pages back to the system and then fault fresh ones in for the next list,
// one at a time; on a virtual machine that costs more than converting the answer. Kept instead, the
// next list reuses them.

namespace platform {

// One allocator arena for every thread (the list is converted on a worker and freed on another, so
// per-thread arenas would each keep their own copy of the freed memory), freed memory kept up to a
// bound instead of given back at once, and the heap grown in large steps.
void keepFreedMemoryForReuse();

}  // namespace platform
