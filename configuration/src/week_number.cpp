#include "configuration/src/week_number.h"

int weekNumber(const QDate& date) {
  // The numerator is at least 4 (day 1, Sunday), so integer division is the floor.
  return (date.dayOfYear() - date.dayOfWeek() + 10) / 7;
}
