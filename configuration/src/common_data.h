#pragma once
// Fixed calendar texts of the sales graphs.

#include <QString>

#include <array>

struct MonthEntry {
  int number;  // 1 for January
  QString name;
};

// The twelve months in calendar order.
extern const std::array<MonthEntry, 12> monthsDataStore;

// Labels under the week graph, Monday first.
extern const std::array<QString, 7> weekDays;

// The name of month `number` (1 to 12); empty for any other number.
QString monthName(int number);
