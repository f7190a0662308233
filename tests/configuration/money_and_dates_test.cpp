/*
 * Pins the exact text built for Ksh amounts and for long dates, including non-finite numbers and
 * absent dates.
 */
#include "configuration/src/utils.h"

#include <gtest/gtest.h>

#include <limits>

namespace {

TEST(Money, RoundsToCentsWithSeparators) {
  // Halves round away from zero: 2.125, exact in binary, becomes 2.13 rather than the even 2.12. A
  // negative amount that rounds to nothing loses its sign, so -0.004 gives 0.00.
  const std::pair<double, const char*> cases[] = {
      {0, "Ksh 0.00"},          {1000, "Ksh 1,000.00"},    {999.5, "Ksh 999.50"},
      {2.125, "Ksh 2.13"},      {0.999, "Ksh 1.00"},       {-1.25, "Ksh -1.25"},
      {1234.5, "Ksh 1,234.50"}, {-0.004, "Ksh 0.00"},      {-0.005, "Ksh -0.01"},
      {100, "Ksh 100.00"},      {123456.785, "Ksh 123,456.79"}, {-1234567.891, "Ksh -1,234,567.89"},
  };
  for (const auto& [amount, text] : cases) EXPECT_EQ(money(amount), text) << amount;
  EXPECT_EQ(moneyNumber(1234567), "1,234,567.00");
  EXPECT_EQ(moneyNumber(999999.999), "1,000,000.00");
}

TEST(Money, NonFiniteAmountsDoNotCrash) {
  EXPECT_EQ(moneyNumber(std::numeric_limits<double>::quiet_NaN()), "NaN");
  EXPECT_EQ(moneyNumber(-std::numeric_limits<double>::infinity()), "-Infinity");
}

TEST(OrderFormattedDate, LongUsEnglishDate) {
  EXPECT_EQ(orderFormattedDate(std::optional<QDateTime>(QDateTime(QDate(2024, 3, 5), QTime(23, 59)))),
            "Tuesday, March 5, 2024");
  EXPECT_EQ(orderFormattedDate(std::optional<QDate>(QDate(2023, 12, 31))), "Sunday, December 31, 2023");
  // An empty optional and a present but null QDateTime must both give empty text.
  EXPECT_EQ(orderFormattedDate(std::optional<QDateTime>()), "");
  EXPECT_EQ(orderFormattedDate(std::optional<QDateTime>(QDateTime())), "");
}

}  // namespace
