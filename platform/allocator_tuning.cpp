#include "platform/allocator_tuning.h"

#if defined(__GLIBC__)
#include <malloc.h>
#endif

namespace platform {

void keepFreedMemoryForReuse() {
#if defined(__GLIBC__)
  // Up to 256 MB of free memory at the heap's end stays with the process: a replaced list of 100,000
  // lines and some room; anything beyond is still given back.
  constexpr int kKeptFreeBytes = 256 * 1024 * 1024;
  // The heap grows 64 MB at a time: address space only, pages are faulted in as they are first used.
  constexpr int kGrowthBytes = 64 * 1024 * 1024;
  mallopt(M_ARENA_MAX, 1);
  mallopt(M_TRIM_THRESHOLD, kKeptFreeBytes);
  mallopt(M_TOP_PAD, kGrowthBytes);
#endif
}

}  // namespace platform
