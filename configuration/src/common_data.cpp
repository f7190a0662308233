/*
 * Holds the month names and weekday labels, and looks up a month's name by its number.
 */
#include "configuration/src/common_data.h"

const std::array<MonthEntry, 12> monthsDataStore{{
    {1, QStringLiteral("January")},
    {2, QStringLiteral("February")},
    {3, QStringLiteral("March")},
    {4, QStringLiteral("April")},
    {5, QStringLiteral("May")},
    {6, QStringLiteral("June")},
    {7, QStringLiteral("July")},
    {8, QStringLiteral("August")},
    {9, QStringLiteral("September")},
    {10, QStringLiteral("October")},
    {11, QStringLiteral("November")},
    {12, QStringLiteral("December")},
}};

// Kept exactly as the product has always printed them, "Wen" included.
const std::array<QString, 7> weekDays{QStringLiteral("Mon"), QStringLiteral("Tue"), QStringLiteral("Wen"),
                                      QStringLiteral("Thu"), QStringLiteral("Fri"), QStringLiteral("Sat"),
                                      QStringLiteral("Sun")};

// Compares the stored numbers instead of indexing, so no range check is needed: 2 gives
// "February", while 0 and 13 match no entry and fall through to the empty text.
QString monthName(int number) {
  for (const MonthEntry& month : monthsDataStore)
    if (month.number == number) return month.name;
  return {};
}
