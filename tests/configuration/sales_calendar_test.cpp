/*
 * Pins the results of the calendar helpers on fixed inputs: week numbers around New Year, month
 * names by number and weekday labels.
 */
#include "configuration/src/common_data.h"
#include "configuration/src/week_number.h"

#include <gtest/gtest.h>

namespace {

TEST(WeekNumber, FollowsTheRawFormulaAtTheTurnOfTheYear) {
  struct Case {
    QDate date;
    int week;
  };
  // The expected weeks fit (day of year - weekday + 10) / 7 in whole division, with Monday as 1: 1
  // January 2021 gives (1 - 5 + 10) / 7 = 0, not the old year's last week.
  const Case cases[] = {
      {QDate(2021, 1, 1), 0},     // a Friday
      {QDate(2024, 12, 31), 53},  // a Tuesday, day 366
      {QDate(2023, 3, 15), 11},   // a Wednesday, day 74
      {QDate(2024, 1, 1), 1},     // a Monday
  };
  for (const Case& c : cases) EXPECT_EQ(weekNumber(c.date), c.week) << c.date.toString(Qt::ISODate).toStdString();
}

TEST(CalendarTexts, MonthsInOrderAndWeekLabels) {
  ASSERT_EQ(monthsDataStore.size(), 12u);
  for (std::size_t i = 0; i < monthsDataStore.size(); ++i) EXPECT_EQ(monthsDataStore[i].number, int(i) + 1);
  EXPECT_EQ(monthsDataStore.front().name, "January");
  EXPECT_EQ(monthName(9), "September");
  EXPECT_EQ(monthName(13), "");
  EXPECT_EQ(weekDays[2], "Wen");
  EXPECT_EQ(weekDays[6], "Sun");
}

}  // namespace
