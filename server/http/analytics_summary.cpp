/*
 * Turns sales per day into the dashboard's JSON, working throughout in whole day numbers of the
 * shop's zone. summaryWindow gives the instants to fetch; salesSummaryJson takes the fetched days,
 * gathers them in one ordered map and sums ranges of it for the period totals and series. Both
 * build their ranges from a Calendar, so they need the same nowMs and offset: a clock read again
 * after midnight would shift the ranges off the window that was fetched.
 */
#include "server/http/analytics_summary.h"
#include "server/common/clock.h"

#include <algorithm>
#include <array>
#include <chrono>
#include <map>

#include "server/common/money.h"
#include "server/common/saturating.h"

namespace selvarinex::server {

namespace {
using Json = nlohmann::ordered_json;
using namespace std::chrono;

constexpr std::array<const char*, 7> kWeekdays = {"Monday", "Tuesday",  "Wednesday", "Thursday",
                                                  "Friday", "Saturday", "Sunday"};
constexpr std::array<const char*, 12> kMonths = {"January", "February", "March",     "April",   "May",      "June",
                                                 "July",    "August",   "September", "October", "November", "December"};

// C++ division truncates towards zero; this rounds down, so an instant before 1970 falls in the
// day it belongs to. With a = -1 and b = 10 the quotient is 0, the remainder is -1 and the signs
// differ, giving -1.
long long floorDiv(long long a, long long b) { return a / b - ((a % b != 0) && ((a < 0) != (b < 0))); }

// Days since 1970-01-01 in the shop's zone.
long long shopDay(long long ms, int utcOffsetMinutes) { return floorDiv(ms + utcOffsetMinutes * 60'000LL, kDayMs); }
long long dayStartMs(long long day, int utcOffsetMinutes) { return day * kDayMs - utcOffsetMinutes * 60'000LL; }

year_month_day dateOf(long long day) { return year_month_day{sys_days{days{day}}}; }
long long dayOf(const year_month_day& date) { return sys_days{date}.time_since_epoch().count(); }
// iso_encoding runs from 1 for Monday to 7 for Sunday, so a Monday maps to itself. Day 0 was a
// Thursday (4), which gives -3.
long long mondayOf(long long day) {
  return day - (weekday{sys_days{days{day}}}.iso_encoding() - 1);
}

// The calendar around "today".
struct Calendar {
  long long today;
  long long monday;
  long long monthStart;
  long long monthEnd;  // last day of the month
  long long yearStart;

  explicit Calendar(long long todayDay) : today(todayDay), monday(mondayOf(todayDay)) {
    const year_month_day date = dateOf(todayDay);
    monthStart = dayOf(date.year() / date.month() / 1);
    monthEnd = dayOf(year_month_day{date.year() / date.month() / last});
    yearStart = dayOf(date.year() / January / 1);
  }
};
}  // namespace

SummaryWindow summaryWindow(long long nowMs, int utcOffsetMinutes) {
  const Calendar calendar(shopDay(nowMs, utcOffsetMinutes));
  // Early in January the week can start in the old year: on Thursday 1 January 2026 its Monday is
  // 29 December 2025. The month needs no term here, as it never starts before its year.
  return {dayStartMs(std::min(calendar.monday, calendar.yearStart), utcOffsetMinutes),
          dayStartMs(calendar.today + 1, utcOffsetMinutes)};
}

Json salesSummaryJson(const SummaryFigures& figures) {
  const Calendar calendar(shopDay(figures.nowMs, figures.utcOffsetMinutes));
  std::map<long long, long long> centsOn;  // shop day -> sales
  // Entries for the same shop day are added together, not overwritten.
  for (const auto& day : figures.days) centsOn[day.day] = saturatingAdd(centsOn[day.day], day.cents);
  // Both ends are included. Days without an entry add nothing, so an empty range gives 0.
  const auto sumOver = [&](long long first, long long last) {
    long long cents = 0;
    for (auto it = centsOn.lower_bound(first); it != centsOn.end() && it->first <= last; ++it)
      cents = saturatingAdd(cents, it->second);
    return cents;
  };

  Json weekly = Json::array();
  for (long long i = 0; i < 7; ++i)
    weekly.push_back({{"totalAmount", centsToJson(sumOver(calendar.monday + i, calendar.monday + i))},
                      {"day", kWeekdays[static_cast<std::size_t>(i)]}});

  Json monthly = Json::array();
  // These weeks count from the 1st, not from Monday: a 31-day month has five, the last covering
  // only days 29 to 31, and a 28-day February has four.
  for (long long first = calendar.monthStart, week = 1; first <= calendar.monthEnd; first += 7, ++week)
    monthly.push_back({{"week", week},
                       {"total_payment", centsToJson(sumOver(first, std::min(first + 6, calendar.monthEnd)))}});

  Json yearly = Json::array();
  const year_month_day today = dateOf(calendar.today);
  for (unsigned month = 1; month <= 12; ++month) {
    const long long first = dayOf(today.year() / std::chrono::month{month} / 1);
    // The qualified name is needed: a plain "last" here would mean the variable being declared.
    const long long last = dayOf(year_month_day{today.year() / std::chrono::month{month} / std::chrono::last});
    yearly.push_back({{"month", kMonths[month - 1]}, {"total_payment", centsToJson(sumOver(first, last))}});
  }

  Json daily = Json::object();
  // The object keeps insertion order, so "10" follows "9" instead of sorting after "1".
  for (long long day = calendar.monthStart; day <= calendar.monthEnd; ++day)
    daily[std::to_string(day - calendar.monthStart + 1)] = centsToJson(sumOver(day, day));

  Json json = Json::object();
  json["total_orders"] = figures.allTime.count;
  json["total_products"] = figures.stockLines;
  json["total_sales"] = centsToJson(figures.allTime.cents);
  // Ending at today or at the month's end gives the same sum as long as the days come from
  // summaryWindow, which stops at the end of today.
  json["total_weekly_sales"] = centsToJson(sumOver(calendar.monday, calendar.today));
  json["total_monthly_sales"] = centsToJson(sumOver(calendar.monthStart, calendar.monthEnd));
  json["total_yearly_sales"] = centsToJson(sumOver(calendar.yearStart, calendar.today));
  json["total_daily_sales"] = centsToJson(sumOver(calendar.today, calendar.today));
  json["periodic_sales"] = {{"weekly_sales", std::move(weekly)},
                            {"monthly_sales", std::move(monthly)},
                            {"yearly_sales", std::move(yearly)},
                            {"daily_sales", std::move(daily)}};
  return json;
}

}  // namespace selvarinex::server
