#include "platform/allocator_tuning.h"

#include <QFile>
#include <QString>
#include <gtest/gtest.h>

#include <unistd.h>

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <optional>

namespace {

// The VmFlags line of the mapping of this process that holds `address`, if any.
std::optional<QString> flagsOfMappingHolding(const void* address) {
  QFile maps(QStringLiteral("/proc/self/smaps"));
  if (!maps.open(QIODevice::ReadOnly)) return std::nullopt;
  const auto at = reinterpret_cast<std::uintptr_t>(address);
  bool inside = false;
  // readAll: a file of /proc has no size, so atEnd() holds from the start.
  for (const QByteArray& bytes : maps.readAll().split('\n')) {
    const QString line = QString::fromLatin1(bytes).trimmed();
    const int dash = line.indexOf(QLatin1Char('-'));
    const int space = line.indexOf(QLatin1Char(' '));
    if (dash > 0 && space > dash && !line.startsWith(QLatin1String("VmFlags"))) {
      bool okFrom = false;
      bool okTo = false;
      const auto from = line.left(dash).toULongLong(&okFrom, 16);
      const auto to = line.mid(dash + 1, space - dash - 1).toULongLong(&okTo, 16);
      if (okFrom && okTo) inside = from <= at && at < to;
    } else if (inside && line.startsWith(QLatin1String("VmFlags:"))) {
      return line.mid(8).trimmed();
    }
  }
  return std::nullopt;
}

// Whether a block the size of a decoded welcome picture comes from the heap's end, on large pages
// when the system offers them; says what it found on stderr.
bool pictureSizedBlockIsOnLargeHeapPages() {
  void* picture = std::malloc(4 * 1024 * 1024);
  if (!picture) return false;
  const bool fromHeap = reinterpret_cast<std::uintptr_t>(picture) < reinterpret_cast<std::uintptr_t>(sbrk(0));
  const auto flags = flagsOfMappingHolding(static_cast<char*>(picture) + 2 * 1024 * 1024);
  std::free(picture);
  const bool systemOffersLargePages = QFile::exists(QStringLiteral("/sys/kernel/mm/transparent_hugepage/enabled"));
  const bool large = flags && flags->split(QLatin1Char(' ')).contains(QStringLiteral("hg"));
  std::fprintf(stderr, "from the heap: %d, mapping flags: %s\n", fromHeap,
               flags ? qPrintable(*flags) : "no mapping found");
  return fromHeap && (large || !systemOffersLargePages);
}

}  // namespace

TEST(AllocatorTuning, PictureSizedBlocksComeFromLargeHeapPagesOnlyWhileStarting) {
#if defined(__SANITIZE_ADDRESS__)
  GTEST_SKIP() << "the address sanitizer brings its own allocator";
#endif
  // In a process of its own, as at the start of the application: other tests leave the heap grown.
  GTEST_FLAG_SET(death_test_style, "threadsafe");
  EXPECT_EXIT(
      {
        platform::keepFreedMemoryForReuse();
        platform::startUpOnLargePages();
        const bool atStart = pictureSizedBlockIsOnLargeHeapPages();
        // Once started, large blocks get mappings of their own again, as a long list's arrays need (one
        // larger than the picture's, which may be reused where it was freed).
        platform::endStartUpOnLargePages();
        void* block = std::malloc(8 * 1024 * 1024);
        const bool mappedApart = reinterpret_cast<std::uintptr_t>(block) > reinterpret_cast<std::uintptr_t>(sbrk(0));
        std::fprintf(stderr, "once started, mapped apart: %d\n", mappedApart);
        std::free(block);
        std::exit(atStart && mappedApart ? 0 : 1);
      },
      ::testing::ExitedWithCode(0), "from the heap: 1.*\n.*once started, mapped apart: 1");
}
