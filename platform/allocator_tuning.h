#pragma once
// How the process's allocator treats memory. Call keepFreedMemoryForReuse and startUpOnLargePages once
// at the very start of main, in this order, before any thread starts.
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

// For the start: the first stretch of the heap on 2 MB pages where the system offers them, blocks up
// to 32 MB (pictures, the window's backing store) taken from it. Starting up touches some 15 MB, which
// would otherwise be faulted in 4 KB at a time, and each fault costs microseconds on a virtual
// machine. Resident memory grows by at most one large page for the partly used last one.
void startUpOnLargePages();

// Once started (the first frame painted), back to how a long list is best served: blocks from 128 KB
// up get mappings of their own again, as glibc does by default, the room grown for the start is given
// back, and the rest of the stretch gets small pages. A 100,000-line list whose growing arrays came
// from the heap was copied at each growth and took twice as long to convert.
void endStartUpOnLargePages();

}  // namespace platform
