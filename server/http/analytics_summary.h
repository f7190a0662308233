#pragma once

#include <vector>

#include <nlohmann/json.hpp>

#include "server/store/sale_rows.h"

namespace selvarinex::server {

// The instants [fromMs, toMs) whose sales the summary needs: from the earlier of this week's Monday
// and 1 January to the end of today, in the shop's time.
struct SummaryWindow {
  long long fromMs = 0;
  long long toMs = 0;
};
SummaryWindow summaryWindow(long long nowMs, int utcOffsetMinutes);

struct SummaryFigures {
  long long nowMs = 0;
  int utcOffsetMinutes = 0;
  std::vector<DaySales> days;  // the window's sales per shop day
  SalesTotal allTime;
  long long stockLines = 0;
};

// The dashboard's summary: today's, this week's (Monday first), this month's and this year's totals,
// all-time sales and counts, and per-period series; "daily_sales" holds every day of the current
// month, "1" to its last day, in order, 0.0 where nothing was sold. Amounts are numbers with a
// fraction.
nlohmann::ordered_json salesSummaryJson(const SummaryFigures& figures);

}  // namespace selvarinex::server
