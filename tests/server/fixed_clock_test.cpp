/*
 * Checks that a fixed time is read from epoch milliseconds or a zoned date-time, and that a
 * service built with such text in its environment reports that instant as now. The environment
 * belongs to the whole process, so the variable is set before each service is built and cleared at
 * the end.
 */
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <unistd.h>

#include "server/app/service.h"
#include "server/common/fixed_clock.h"

namespace selvarinex::server {
namespace {

TEST(FixedNow, ReadsEpochMillisecondsAndZonedDateTimes) {
  // 12:20 at +03:00 and 08:20 at -01:00 are both 09:20 UTC, hence one expected value. Seconds may
  // be left out, the time or zone may not.
  const std::vector<std::pair<std::string, std::optional<long long>>> cases{
      {"1742030400000", 1742030400000LL},
      {"2025-03-15T09:20:00Z", 1742030400000LL},
      {"2025-03-15T12:20:00+03:00", 1742030400000LL},
      {"2025-03-15T08:20:00-01:00", 1742030400000LL},
      {"2025-03-15T12:20+03:00", 1742030400000LL},
      {"2025-03-15", std::nullopt},
      {"2025-03-15T09:20:00", std::nullopt},
      {"2025-03-15Z", std::nullopt},
      {"2025-02-30T09:20:00Z", std::nullopt},
      {"-5", std::nullopt},
      {"tomorrow", std::nullopt},
      {"", std::nullopt},
  };
  for (const auto& [text, expected] : cases) EXPECT_EQ(parseFixedNow(text), expected) << text;
}

// The service takes its clock from the environment unless one is handed to it.
TEST(FixedNow, FixesTheServiceClockThroughTheEnvironment) {
  const auto folder =
      std::filesystem::temp_directory_path() / ("selvarinex-fixed-now-" + std::to_string(::getpid()));
  ServerOptions options;
  options.dataDir = folder;
  ::setenv("SELVARINEX_FIXED_NOW", "2025-03-15T09:20:00Z", 1);
  {
    // The inner scope destroys the service before its data folder is removed.
    Service service(options);
    service.prepare();
    EXPECT_EQ(service.context().clock.nowMs(), 1742030400000LL);
  }
  ::setenv("SELVARINEX_FIXED_NOW", "next week", 1);
  EXPECT_THROW(Service{options}, std::invalid_argument);
  ::unsetenv("SELVARINEX_FIXED_NOW");
  std::filesystem::remove_all(folder);
}

}  // namespace
}  // namespace selvarinex::server
