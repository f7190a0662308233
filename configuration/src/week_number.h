#pragma once
// The week number shown over the week graph.

#include <QDate>

// floor((day of the year - weekday + 10) / 7), Monday being weekday 1. Days at the turn of the year
// keep their raw value (0 or 53) rather than moving to the neighbouring year's weeks.
int weekNumber(const QDate& date);
