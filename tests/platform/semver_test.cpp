/*
 * Checks how version texts are parsed, written back and ranked, and how the newer-version check
 * builds on that. Parsing returns an optional, so the tests confirm that it holds a value before
 * they dereference it.
 */
#include "platform/semver.h"

#include <gtest/gtest.h>

namespace {

using platform::SemVer;

TEST(SemVer, ParsesReleasesAndPreReleases) {
  struct Case {
    const char* text;
    const char* canonical;  // nullptr: not a version
  };
  // Missing parts become zero ("7" gives "7.0.0"), and surrounding whitespace, a leading "v" and
  // build metadata are dropped. 99999999999 does not fit in 32 bits and is refused rather than
  // wrapped.
  const Case cases[] = {
      {"1.0.5", "1.0.5"},       {" 1.0.6\n", "1.0.6"},   {"v2.3.4", "2.3.4"},
      {"1.2", "1.2.0"},         {"7", "7.0.0"},          {"1.0.0-beta.2", "1.0.0-beta.2"},
      {"1.0.0+build.5", "1.0.0"}, {"", nullptr},         {"1.0.x", nullptr},
      {"<html>", nullptr},      {"1..2", nullptr},       {"99999999999.0.0", nullptr},
  };
  for (const Case& c : cases) {
    const auto parsed = SemVer::parse(QString::fromUtf8(c.text));
    if (!c.canonical) {
      EXPECT_FALSE(parsed) << c.text;
    } else {
      ASSERT_TRUE(parsed) << c.text;
      EXPECT_EQ(parsed->toString(), c.canonical) << c.text;
    }
  }
}

TEST(SemVer, OrdersByPrecedence) {
  // Each version is newer than the one before it.
  const char* ascending[] = {"1.0.0-alpha",  "1.0.0-alpha.1", "1.0.0-alpha.beta", "1.0.0-beta", "1.0.0-beta.2",
                             "1.0.0-beta.11", "1.0.0-rc.1",   "1.0.0",            "1.0.5",      "1.0.10",
                             "1.2.0",        "2.0.0"};
  // Starts at 1 because each entry is compared with its predecessor. Numeric pre-release parts
  // rank by value, so beta.2 comes before beta.11.
  for (size_t i = 1; i < std::size(ascending); ++i) {
    const auto older = SemVer::parse(QString::fromUtf8(ascending[i - 1]));
    const auto newer = SemVer::parse(QString::fromUtf8(ascending[i]));
    ASSERT_TRUE(older && newer);
    EXPECT_LT(*older, *newer) << ascending[i - 1] << " < " << ascending[i];
  }
  EXPECT_EQ(*SemVer::parse(u"1.0.5+a"), *SemVer::parse(u"1.0.5+b"));
}

TEST(SemVer, NewerVersionCheck) {
  EXPECT_TRUE(platform::isNewerVersion(u"1.0.6", u"1.0.5"));
  EXPECT_FALSE(platform::isNewerVersion(u"1.0.5", u"1.0.5"));
  EXPECT_FALSE(platform::isNewerVersion(u"1.0.4", u"1.0.5"));
  // A text that does not parse is not an update.
  EXPECT_FALSE(platform::isNewerVersion(u"not found", u"1.0.5"));
}

}  // namespace
