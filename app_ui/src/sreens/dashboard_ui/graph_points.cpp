#include "app_ui/src/sreens/dashboard_ui/graph_points.h"

#include "configuration/src/common_data.h"

#include <algorithm>
#include <cmath>

namespace {

constexpr int kMonthLabelEvery = 4;
constexpr int kLastDayWhenUnknown = 30;

// The day number of the last key received, or the 30th when there is none or it is not a whole number.
int lastDayReceived(const DailySales& dailySales) {
  if (dailySales.empty()) return kLastDayWhenUnknown;
  bool ok = false;
  const int day = dailySales.back().first.toInt(&ok);
  return ok ? day : kLastDayWhenUnknown;
}

}  // namespace

int firstDayOfWeek(const QDate& today) { return today.day() - (today.dayOfWeek() - 1); }

std::vector<GraphSpot> graphSpots(GraphType type, const DailySales& dailySales, const QDate& today) {
  std::vector<GraphSpot> spots;
  if (type == GraphType::month) {
    // The series holds every day of the month; the days still to come are not sales of 0.
    spots.reserve(dailySales.size());
    for (const auto& [day, amount] : dailySales)
      if (day.toDouble() <= today.day()) spots.push_back({day.toDouble(), amount});
    return spots;
  }
  // The series holds this month only: a week that began in the previous month starts at the 1st,
  // under its own weekday.
  const int monday = firstDayOfWeek(today);
  const int last = lastDayReceived(dailySales);
  for (int day = std::max(monday, 1), x = day - monday; x < int(weekDays.size()) && day <= last; ++day, ++x)
    spots.push_back({double(x), dailyAmount(dailySales, QString::number(day)).value_or(0.0)});
  return spots;
}

bool hasNoSales(const std::vector<GraphSpot>& spots) {
  for (const GraphSpot& spot : spots)
    if (spot.y != 0) return false;
  return true;
}

QString bottomAxisLabel(GraphType type, double x) {
  if (type == GraphType::month) return QString::number(std::llround(x));
  const long long index = std::llround(x);
  return index >= 0 && index < qsizetype(weekDays.size()) ? weekDays[std::size_t(index)] : QString();
}

std::vector<double> bottomAxisLabelPositions(GraphType type, double minX, double maxX) {
  const int step = type == GraphType::month ? kMonthLabelEvery : 1;
  std::vector<double> positions;
  for (long long x = std::llround(std::ceil(minX / step)) * step; x <= maxX; x += step) positions.push_back(double(x));
  return positions;
}
