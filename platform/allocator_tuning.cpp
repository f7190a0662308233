#include "platform/allocator_tuning.h"

#include <cstdint>
#include <cstdlib>  // before the checks below: a C library header is what defines __GLIBC__

#if defined(__GLIBC__)
#include <malloc.h>
#include <sys/mman.h>
#include <unistd.h>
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

#if defined(__GLIBC__) && defined(MADV_HUGEPAGE)
namespace {
// The stretch marked for large pages at the start, unmarked once started.
std::uintptr_t largePagesFrom = 0;
std::uintptr_t largePagesTo = 0;
}  // namespace
#endif

void startUpOnLargePages() {
#if defined(__GLIBC__) && defined(MADV_HUGEPAGE)
  constexpr std::size_t kLargestHeapBlock = 32 * 1024 * 1024;
  constexpr std::uintptr_t kLargePage = 2 * 1024 * 1024;
  mallopt(M_MMAP_THRESHOLD, static_cast<int>(kLargestHeapBlock));
  // A block larger than the free room at the heap's top makes the heap grow (by the block and the
  // growth step); freed, it is the room the large pages cover.
  const std::size_t room = mallinfo2().keepcost;
  if (room >= kLargestHeapBlock / 2) return;
  void* block = std::malloc(room + kLargestHeapBlock / 2);
  if (!block) return;
  const auto begin = reinterpret_cast<std::uintptr_t>(block);
  const auto end = reinterpret_cast<std::uintptr_t>(sbrk(0));
  const std::uintptr_t from = (begin + kLargePage - 1) & ~(kLargePage - 1);
  const std::uintptr_t to = end & ~(kLargePage - 1);
  // Only when the block came from the heap's end (the heap may not be contiguous, then it was mapped
  // elsewhere). Without large pages on the system madvise fails and nothing changes.
  if (begin < end && from < to && madvise(reinterpret_cast<void*>(from), to - from, MADV_HUGEPAGE) == 0) {
    largePagesFrom = from;
    largePagesTo = to;
  }
  std::free(block);
#endif
}

void endStartUpOnLargePages() {
#if defined(__GLIBC__)
  constexpr int kGlibcDefaultThreshold = 128 * 1024;
  mallopt(M_MMAP_THRESHOLD, kGlibcDefaultThreshold);
#if defined(MADV_HUGEPAGE) && defined(MADV_NOHUGEPAGE)
  // Pages already large stay so; the rest of the stretch is faulted in 4 KB at a time again.
  if (largePagesTo > largePagesFrom) {
    madvise(reinterpret_cast<void*>(largePagesFrom), largePagesTo - largePagesFrom, MADV_NOHUGEPAGE);
    largePagesFrom = largePagesTo = 0;
  }
#endif
  // The room grown for the start is given back (untouched but for what starting used): with that much
  // room at the heap's top a long list's large blocks would come from it instead of mappings of their
  // own, and be copied each time they grow.
  malloc_trim(0);
#endif
}

}  // namespace platform
